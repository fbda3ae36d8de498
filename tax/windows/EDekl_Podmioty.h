#pragma once
// TEDekl_Podmioty: the editor of a declaration entity, a donor or recipient
// a CIT-D attachment names ("Podmioty (darczyńcy / obdarowani)"): full name,
// street, house number, postal code, tax number and the GUS locality, on the
// edit shell the entities' place gives it. An entity without a name, a tax
// number or a locality is not saved (the editor says which and stays open).

#include "bases/EData.h"

class TDBEdit;
class TDBKeyCombo;
class TPostalCodeEdit;

class TEDekl_Podmioty : public TEData {
    Q_OBJECT
public:
    static inline const QString EditorCaption = QStringLiteral("Podmioty (darczyńcy / obdarowani)");
    static inline const QString NotSavedLine = QStringLiteral("zmiany nie zostaną zapisane");
    static inline const QString NoNameMessage = QStringLiteral("Nie wprowadzono nazwy podmiotu,");
    static inline const QString NoTaxIdMessage = QStringLiteral("Nie wprowadzono nr NIP,");
    static inline const QString NoPlaceMessage = QStringLiteral("Nie określono miejscowości,");

    explicit TEDekl_Podmioty(QWidget *owner = nullptr);

    TDBEdit *EditNazwa, *EditUlica, *EditNrDomu, *EditTaxID;
    TPostalCodeEdit *EditKodPocztowy;
    TDBKeyCombo *ComboMiejsce;

    // The GUS localities offered (key ID, the name with its commune,
    // district and voivodeship): read from the dictionaries module's list.
    void SetLocalities(const QList<QPair<QString, QString>> &Entries);

protected:
    void AfterShowData() override;
    bool ApplyUpdates() override;
};
