#pragma once
// TEDekl_Oddzialy: the editor of a GUS workplace, a branch a CIT-ST
// attachment reports ("Miejsca zatrudnienia (GUS)"): short and full name,
// street, house number, postal code (two boxes), city, symbol, NIP, REGON,
// the day the branch began its business and its GUS commune, on the edit
// shell the workplaces' place gives it. A branch without a name, a commune
// or a city is not saved (the editor says which and stays open), nor one
// that began its business before the first day CIT-ST knows.

#include "bases/EData.h"

#include <QDate>

class QToolButton;
class TDBEdit;
class TDBKeyCombo;
class TJDBDateEdit;
class TPostalCodeEdit;

class TEDekl_Oddzialy : public TEData {
    Q_OBJECT
public:
    static inline const QString EditorCaption = QStringLiteral("Miejsca zatrudnienia (GUS)");
    static inline const QString NotSavedLine = QStringLiteral("zmiany nie zostaną zapisane");
    static inline const QString NoNameMessage = QStringLiteral("Nie wprowadzono nazwy oddziału,");
    static inline const QString NoCommuneMessage = QStringLiteral("Nie określono gminy oddziału,");
    static inline const QString NoCityMessage = QStringLiteral("Nie określono miejscowości,");
    static inline const QString EarlyStartMessage =
        QStringLiteral("Data rozpoczęcia działalności nie może być wcześniejsza niż 2013-04-01,");
    // The first day a branch's start of business may carry.
    static inline const QDate FirstStartDay = QDate(2013, 4, 1);
    static constexpr int CitiesPlace = 5100;

    explicit TEDekl_Oddzialy(QWidget *owner = nullptr);

    TDBEdit *EditNazwaSkrocona, *EditNazwa, *EditUlica, *EditNrDomu, *EditSymbol, *EditNIP, *EditREGON;
    TPostalCodeEdit *EditKodPocztowy;
    TDBKeyCombo *ComboMiejscowosc, *ComboGmina;
    QToolButton *BtnMiejscowosc;
    TJDBDateEdit *EditDataRozp;

    // The cities (key idn) and the GUS communes (key ID) offered.
    void SetCities(const QList<QPair<QString, QString>> &Entries);
    void SetCommunes(const QList<QPair<QString, QString>> &Entries);

protected:
    void AfterShowData() override;
    bool ApplyUpdates() override;

private:
    // The cities' register moved to the record's city; its OK puts the
    // chosen city into the record.
    void chooseCity();
};
