#pragma once
// TEZapisyKsiegowe: the posting editor ("PK"): the header of the evidence
// (dates, number with the server's numbering "…", description, evidence
// kind) and the grid of lines (account, WN, MA, description, kind, state).
// It edits through the posting edit shell (TShellEZapisyKsiegowe), which
// turns amounts into the stored amount and side, checks each line and the
// balance and saves the posting through the server; the footer shows the
// sums WN and MA. The account column chooses from the chart (analytic
// accounts of the active year); the lines' operations clone, split and
// split off 75 % of a line.

#include "bases/EData.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class TFGridList;
class TShellEZapisyKsiegowe;

class TEZapisyKsiegowe : public TEData {
    Q_OBJECT
public:
    static constexpr int PlaceSysId = 2600;
    static inline const QString LayoutName = QStringLiteral("E_ZapisyKsiegowe");
    static inline const QString ReplaceAccountQuestion = QStringLiteral("Konto nie jest puste. Czy na pewno zmienić konto?");
    static inline const QString SplitCaption = QStringLiteral("Na ile pozycji:");
    explicit TEZapisyKsiegowe(QWidget *owner = nullptr);
    ~TEZapisyKsiegowe() override;

    // "Saldo konta %s wynosi: %s ".
    static QString AccountBalanceText(const QString &Account, const QString &Balance);

    TFGridList *FGL = nullptr;
    QDateEdit *EDataDowodu = nullptr, *EDataOper = nullptr;
    QLineEdit *ENumerDok = nullptr, *ERodzajDowodu = nullptr;
    QPushButton *BtnAutoNum = nullptr, *BtnKontoKontrahenta = nullptr, *BtnPlanKont = nullptr;
    QComboBox *EOpis = nullptr;
    // The amounts the posted document offers; the chosen one goes into the
    // current line's WN, or MA when that column is current.
    QComboBox *CBKwoty = nullptr;
    QLabel *LDataKsiegowania = nullptr, *LRodzajStatus = nullptr, *LNazwaKonta = nullptr, *LSumy = nullptr;
    QCheckBox *CBDopelniaj = nullptr;
    QAction *ActionPrzepiszKonto = nullptr, *ActionKontoKontrahenta = nullptr, *ActionSaldoKonta = nullptr,
            *ActionKlonujPozycje = nullptr, *ActionRozbij = nullptr, *ActionWydziel75 = nullptr,
            *ActionWyborKonta = nullptr;

    TShellEZapisyKsiegowe *PostingShell() const;
    // The account choice of the current line (the ellipsis of the account column).
    void ChooseAccount();
    // Refreshes the header's read-only texts and the sums.
    void UpdateInfo();

protected:
    void BindData() override;
    bool ApplyUpdates() override;
    void PostData() override;

private:
    void loadHeader();
    void cancelEmptyLine();
    bool m_loadingHeader = false;
    QLabel *m_amountsLabel = nullptr;
};
