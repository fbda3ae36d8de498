#pragma once
// TFDBCRozrachunki: the settlements window ("Teczka rozrachunków", node
// 4000): the receivables and payables list of the logged person's rows
// with its view (all, settled, unsettled, overdue; the same as at a
// chosen date) and the settling of the current row's document (the
// settling dialog); the list refreshes after a settling. Its print menus
// hold the calls to pay and the interest notes of the checked rows' payers.

#include "bases/F_DBChild.h"

#include <functional>

class QAction;
class QComboBox;
class QDate;
class QDateEdit;
class TDRozrachunki;

class TFDBCRozrachunki : public TFDBChild {
    Q_OBJECT
public:
    static constexpr int PlaceId = 4000;
    static inline const QString Title = QStringLiteral("Teczka rozrachunków");
    static inline const QString Description = QStringLiteral("Teczka zawierająca operacje podlegające rozliczeniom. ");
    // The caption bar's text for a view: the folder's description and
    // "( AKTUALNE )" for views 0..3, "( NA DZIEŃ <date> )" for views 4..7.
    static QString ViewCaption(int view, const QDate &asOf);

    // The module is not owned and must outlive the window.
    explicit TFDBCRozrachunki(TDRozrachunki *module, QWidget *owner = nullptr);
    // The window over the module's list (browsing, closed by its button), not shown; the caller owns it.
    static TFDBCRozrachunki *CreateBrowsing(TDRozrachunki *module, QWidget *owner = nullptr);

    TDRozrachunki *Module;
    QComboBox *CBView;
    QDateEdit *EAsOf;
    QAction *ActionRozlicz;
    QAction *ActionRozliczSerwer;
    QAction *ActionNotkaWindykacyjna;
    QAction *ActionUstawPlanTermZapl;
    QAction *ActionKPDoSprzedazy;
    QAction *ActionWystawionoNote;
    QAction *ActionStworzSplate;
    QAction *ActionEdytujDokument;
    QAction *ActionDekretuj;
    QAction *ActionAutoDekrForOper;

    // The view of the combo's index (0..7: view modes 0..3, then 4..7 at the date).
    void SetViewIndex(int index);
    // The caption bar follows the view shown.
    void UpdateViewCaption();
    // The planned payment date of the checked rows (or the current one).
    void SetPlannedPaymentDate();
    // The settling dialog for the current row; the list refreshes after a save.
    void SettleCurrent();
    // The server-side settling dialog for the current row; the list refreshes after OK.
    void SettleCurrentOnServer();
    // The debt-collection note for the checked rows; the list refreshes after a save.
    void DebtNoteForChecked();
    // A cash payment of the current row's whole remainder through the
    // settlement services (the cash editor opens on it); the list is read
    // again after a save. Not for registry-office documents (kind 104).
    void PayCurrent();
    // The ledger's posting of the current document, opened in the posting
    // editor; Automatic posts an unposted one by its template first. The
    // row is read again in any case.
    void PostCurrent(bool Automatic);
    static inline const QString PayCaption = QStringLiteral("Stwórz spłatę tej operacji");
    static inline const QString NoServicesText =
        QStringLiteral("Brak modułu rozrachunków: spłaty dokumentu nie utworzono.");
    // Flips the current row's interest-note mark and reads the row again.
    void FlipInterestNoteMark();
    // Edit opens the current row's document in its own editor (a trade
    // document's window or edit copy, a cash document's cash editor), by
    // EditDocument when the receivables' windows set it, else through the
    // settlements place; the list reads the row again after a save.
    void ExecuteEdit() override;
    static inline std::function<bool(const QString &GUID)> EditDocument;
    // A new settlement document (RO) in its editor; the list is read again
    // standing on it after a save.
    void ExecuteNew() override;
    QAction *ActionNowyRO;
    // The instalments of the current row's receivable or payable (the
    // wizard); the list is read again after they are made.
    QAction *ActionRaty;
    void SplitIntoInstalments();
    // "Naliczenie złych długów" and "Rozliczenie złych długów" check their
    // rights and say that the bad debts' VAT relief is not built yet.
    static inline const QString BadDebtsMissingText = QStringLiteral(
        "Ulga na złe długi (naliczenie i rozliczenie korekt VAT) nie jest jeszcze dostępna w programie: "
        "korekt nie utworzono.");


    // Transfers out: the checked payables exported to the bank's file, and
    // the hand change of the transfer status of the current row or of the
    // checked ones ("Zmień status przelewu", while the setting
    // "Rozrach_zmiana_przelewu" is on), by what the transfers' windows set.
    QAction *ActionEksportPrzelewow;
    QAction *ActionUstawStanPrzelewu;
    QAction *ActionUstawStanPrzelewuSel;
    static inline std::function<void(TFDBCRozrachunki *)> ExportTransfers;
    static inline std::function<void(TFDBCRozrachunki *, bool Checked)> ChangeTransferStatus;
    static inline const QString NoTransfersText =
        QStringLiteral("Eksport przelewów nie jest dostępny: brak modułu przelewów w programie.");
    void ShellChanged() override;
    // The calls to pay and the notes of the print menus (SettlementPrints);
    // other reports as the base window prints them.
    void ExecuteReportById(int id, int kind, const Variant &params) override;
};
