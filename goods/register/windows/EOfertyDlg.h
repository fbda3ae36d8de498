#pragma once
// TEOfertyDlg ("Oferty cenowe"): the offers of one goods (goods mode) or of
// one counterparty (counterparty mode, also when both are given: then only
// the offers of the pair) on the goods data module's cdsOferty: the list,
// an edit panel of the current offer, adding (with the choice of a
// counterparty or a goods), changing, removing, the supplier of the goods,
// the import of a counterparty's offers from a tab-separated file and the
// summary of the offers with their features. OK applies the changes and
// logs the removed offers once per given key; Cancel leaves the changes in
// the dataset (the next opening reloads it).

#include "dialogs/E_OkCancelDlg.h"

#include "core/Variant.h"

#include <QString>
#include <functional>

class QAction;
class QGroupBox;
class QLabel;
class QPushButton;
class QPlainTextEdit;
class TDataSource;
class TDBEdit;
class TDTowary;
class TGridList;

class TEOfertyDlg : public TEOkCancelDlg {
    Q_OBJECT
public:
    static inline const QString DialogCaption = QStringLiteral("Oferty cenowe");
    static inline const QString RemovedStart = QStringLiteral("Usunięto oferty dot.: ");
    static inline const QString ImportPendingWarning =
        QStringLiteral("Przed importem ofert zapisz lub anuluj dokonane wcześniej zmiany.");
    static inline const QString ImportTable = QStringLiteral("t_import_oferty");
    static inline const QStringList ImportColumns = {QStringLiteral("Symbol"), QStringLiteral("Nazwa"),
                                                     QStringLiteral("cena"), QStringLiteral("uwagi")};
    static constexpr int LogAction = 4;

    // Module: the goods data module (not owned).
    explicit TEOfertyDlg(TDTowary *Module, QWidget *owner = nullptr);
    ~TEOfertyDlg() override;

    // Stores the keys, sets the mode, the header and the columns, and opens
    // the offers (TDTowary::OpenOferty).
    void Prepare(const QString &TowarGUID, const QString &KontrGUID);
    [[nodiscard]] bool KontrahMode() const { return m_kontrahMode; }

    // The actions' work on the current offer.
    void AddOffer();
    void ChangeOffer();
    void DeleteOffer();
    void SetSupplier();
    void ImportOffers();
    void ShowFeatures();

    // The choice of a counterparty ("Wybierz kontrahenta...") and of a goods
    // ("Wybierz towar..."): true and the key when one was chosen. By default
    // the counterparties' and the goods' places; tests set their own.
    std::function<bool(QString &Key)> ChooseKontrahent, ChooseTowar;

    [[nodiscard]] bool Removed() const { return m_removed; }
    [[nodiscard]] const QString &RemovedText() const { return m_removedText; }

    QAction *ActionAdd, *ActionDelete, *ActionChange, *ActionSupplier, *ActionImport, *ActionFeatures;
    QGroupBox *BoxHeader, *BoxList;
    QLabel *LabelSymbol, *LabelNazwa, *LabelDostawcaCaption, *LabelDostawca;
    TGridList *Grid;
    TDataSource *DSOferty;

protected:
    bool ApplyResult() override;

private:
    void setupColumns();
    // The symbol and name of a counterparty (a goods): false when there is none.
    bool readKontrah(const QString &GUID, QString &Symbol, QString &Nazwa) const;
    void setField(const char *Name, const Variant &Value);

    TDTowary *m_module;
    QString m_towarGUID, m_kontrGUID;
    QString m_headerSymbol, m_headerNazwa;
    bool m_kontrahMode = false;
    bool m_removed = false;
    QString m_removedText = RemovedStart;
    QPushButton *m_buttonAdd, *m_buttonDelete, *m_buttonChange, *m_buttonSupplier, *m_buttonImport;
};

// The dialog for a goods, a counterparty or both; true when it was closed
// with OK.
bool ShowOfertyDlg(const QString &TowarGUID, const QString &KontrGUID);
