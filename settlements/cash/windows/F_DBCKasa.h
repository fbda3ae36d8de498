#pragma once
// TFDBCKasa: the cash register ("Kasa", node 2500) and, in bank mode, the
// bank statements register ("Bank - wyciągi bankowe", node 2510), over the
// cash and bank module's list. The register and report (statement) shown
// are chosen above the list, with the current report's number and balance.
// New opens the document editor (Shift+Insert a whole report or statement
// in the collective editor), Edit the current document (its report or
// statement as a set with Shift+Enter), Delete marks it deleted after a
// question. The window's commands: closing the cash report, the desk's
// balance (F2), the report's balances (Ctrl+F2), approval and the draft
// mark, the settlement of the current document (F11) and its posting to
// the ledger (Ctrl+F12 by hand, Ctrl+Shift+F12 by its template), its
// status and its activity log.

#include "bases/F_DBChild.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class TDKasaBank;

class TFDBCKasa : public TFDBChild {
    Q_OBJECT
public:
    static constexpr int CashPlaceId = 2500;
    static constexpr int BankPlaceId = 2510;
    static inline const QString CashTitle = QStringLiteral("Kasa");
    static inline const QString BankTitle = QStringLiteral("Bank - wyciągi bankowe");

    // The module is not owned and must outlive the window.
    TFDBCKasa(TDKasaBank *module, bool Cash, QWidget *owner = nullptr);
    // The window over the module's list, not shown; the caller owns it.
    static TFDBCKasa *CreateBrowsing(TDKasaBank *module, bool Cash, QWidget *owner = nullptr);

    TDKasaBank *Module;
    const bool Cash;
    QComboBox *CBRegister, *CBReport;
    QLineEdit *EStatement;
    QLabel *LInfo;
    QAction *ActionZamknijRaportKasowy, *ActionPokazSaldo, *ActionPokazSaldoEx, *ActionZatwierdz,
        *ActionDokDoZatwierdzenia, *ActionShowRozlicz, *ActionNowyZestaw, *ActionEdytujZestaw, *ActionImport, *ActionStanKasy,
        *ActionDekretuj, *ActionAutoDekrForOper, *ActionSetStatus, *ActionShowLOGFrokKey, *ActionFiltr;

    // The print menu's cash voucher (KP, KW) of the current document and
    // the cash report of the current row ("Raporty kasowe (nowy układ)").
    static constexpr int CashVoucherReport = 30;
    static constexpr int CashReportReport = 12;
    // "Pokaż Raport Kasowy" ("Raport wyciągów bankowych" in the bank
    // register): a registered report chosen and printed (or previewed).
    QAction *ActionShowRaportKasowy = nullptr;
    void PrintChosenReport();
    // The current row's report, its description asked ("dotyczy: ").
    void PrintCurrentReport(TPresentMode Mode);
    void ExecuteReportById(int id, int kind, const Variant &params) override;

    void ExecuteNew() override;
    void ExecuteEdit() override;
    void ExecuteDelete() override;
    void Activated() override;

    // The window's commands (also reachable by their actions).
    void NewSet();
    void EditSet();
    void CloseCashReport();
    void ShowBalance();
    void ShowReportBalance();
    void SetTemporary(bool Flag);
    void ShowSettlement();
    // The current document's status chosen from the statuses' list (the
    // server changes and logs it); by the right "opng|EditStatus".
    void SetStatus();
    // The activity log of the place for the current document.
    void ShowDocumentLog();
    // The ledger's posting of the current document, opened in the posting
    // editor; Automatic posts an unposted one by its template first.
    void PostDocument(bool Automatic);
    // Bank: registers the lines of a statement package the user chooses
    // (the last one again when FileName is empty and one was read).
    void ImportStatementPackage(const QString &FileName = QString());
    // Applies the register and report chosen and reads the list again.
    void ApplyFilter();
    // The register's filter dialog, then the list read again (as F5 does).
    void EditFilters();
    // The register shown (0 every one).
    [[nodiscard]] int CurrentRegister() const;
    // The report choice read again (the current report moves on a close).
    void fillReportsForTest() { fillReports(); }

    static inline const QString PostedQuestion =
        QStringLiteral("Dokument ten został już zadekretowany i nie powinien być modyfikowany!\rCzy na pewno chcesz kontynuować ?");

private:
    QObject *m_filtersEditor = nullptr;
    // A posted document (Posted) is opened after the question; ViewOnly
    // when the user may not change it. False when the user stops.
    bool askPosted(bool Posted, bool &ViewOnly) const;
    QString m_lastPackage;
    void fillRegisters();
    void fillReports();
    void updateInfo();
    QString currentText(const char *Field) const;
    int currentInt(const char *Field) const;
    void refreshAt(const QString &GUID);
};
