#pragma once
// TDSprzedaz: the data module of the classic editor of sales, purchase and
// warehouse documents. The application makes it at start-up (ModuleClasses
// registers it under its name) and keeps it under "DSprzedaz". It owns the
// document's header and positions datasets on the work connection, the
// sales controller over them and its positions shell, made on first use.
// A counterparty written into the header is said when it is deleted, shows
// the promotional-material notice where the setting asks for it, and runs
// the controller's counterparty change, which fills the header from the
// counterparty's card (the payer, the address, the payment method...); the
// header's bank account is cleared. A counterparty the controller refuses
// while a user edits takes back the header's pending edit; one it takes
// prices the positions of a stored document again and gives a document
// edited by a user the counterparty's location as its sales area when the
// counterparty has exactly one (else none).

#include "trade/documents/D_98_Decl.h"

#include "core/DateTime.h"
#include "ui/DataModule.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TClientDataSet;
class TDataSet;
class TField;
class TINgPoCOMSprzed;
class TJSQLClientDataSet;
class TShlEOpPo;
struct TNgTransact;

class TDSprzedaz : public TDataModule {
public:
    explicit TDSprzedaz(TComponent *Owner = nullptr);
    ~TDSprzedaz() override;

    // The controller with its datasets (made on first use; owned here).
    TINgPoCOMSprzed *Controller();
    TShlEOpPo *PozycjeShell();
    // Back to the state before a document was opened: the header and the
    // positions closed, the new-document parameters cleared, this session's
    // edit copy of the positions (if any) dropped.
    void ResetController();

    static inline const QString DeletedKontrahentText = QStringLiteral("Wybrany kontrahent ma status USUNIĘTY.");
    // The start-up splash's step while the module is made.
    static inline const QString SplashText = QStringLiteral("Wczytywanie kartoteki operacji finansowych ");

    // ---- made with the module (D_SprzedazDocument.cpp)
    // The columns of the revenue book a document may go to (idn, opis: 7,
    // 8, 10, 11, 12, 13, 14, 17, 16, 0) and the shares of VAT a purchase
    // deducts (idn 0..5: "100%", "50%", "0%", "75%", "20%", "25%").
    TClientDataSet *SlownikKPR();
    TClientDataSet *OdliczenieVAT();
    // The print-after-save mode, kept in the controller's AutoCreation: 0
    // do not print, 2 ask, 4 print without dialogs. A mode of 0 becomes 2
    // when the module is made and whenever a document is closed.
    TINgPoCOMSprzed *ControllerWithMode(int Mode);
    int GetControllerMode();
    // The issue date of the newest receipt or invoice (kinds 1 and 2),
    // yesterday when there is none; read again only when due (at creation
    // and after every closed document).
    void ReadLastIssueDate();
    TDateTime LastIssueDate() const { return m_lastIssueDate; }
    // A user who types a sales document's issue date other than that of
    // the newest receipt or invoice is told so (the date stays), and the
    // date is read again when the document is closed.
    static inline const QString IssueDateText =
        QStringLiteral("Uwaga\rData wystawienia dokumentu %1,\rróżni się od daty ostatnio wystawianych dokumentów");

    // ---- before a new or an edited document
    // A test's own answer to the kind choice of a new document whose
    // parameters ask for the kind, with the groups of KindGroups: the chosen
    // kind, negative when cancelled. Without it the installed
    // IKindChoiceWindow (trade/documents/KindChoiceWindow.h) asks; without
    // either such a document is refused.
    static std::function<int(TNgTransact &Params, TGroupSet Groups)> &KindDialog();
    TGroupSet KindGroups = 0x3F;   // sales, purchase, warehouse, other sales, other purchase, internal
    static inline const QString FullEditRightKey = QStringLiteral("PelnaEdycjaOperacji");
    static inline const QString FullEditRefusedText = QStringLiteral(
        "Wyłączone uprawnienie \"PelnaEdycjaOperacji\" - wymuszony tryb zakładania tylko dokumentów ZP NN z poziomu "
        "kartoteki Kancelarii.");
    static inline const QString NoWarehousesText = QStringLiteral("Magazyny nie zostały zdeklarowane!");
    static inline const QString MMSameWarehouseText =
        QStringLiteral("Przy wystawianiu dokumentu przesunięcia międzymagazynowego \"MM\",\rmagazyn źródłowy musi być "
                       "różny od docelowego.\rOperacja zostanie zignorowana!");
    static inline const QString TemporaryQuestion =
        QStringLiteral("Kreujesz dokument przyjęcia na magazyn!\rCzy dokument ten ma być tymczasowy ?");
    static inline const QString PlaceholderFailedText =
        QStringLiteral("Nie udało się założyć nowego dokumentu na serwerze:\r%1");
    static inline const QString AbandonText = QStringLiteral("Dokument ten nie został zaakceptowany!");
    static inline const QString AbandonQuestion = QStringLiteral("Czy na pewno chcesz z niego zrezygnować ?");
    static inline const QString TemporaryFailedText = QStringLiteral("TymczasowaNaNormalna: %1");
    // A correction opened for editing whose positions a later correction
    // corrects again is said and opens read-only (administrators may edit).
    static inline const QString LaterCorrectionsText =
        QStringLiteral("Dokument ten posiada późniejsze korekty i nie może być modyfikowany!");
    // The corrections saved after the correction whose positions they correct again.
    static int LaterCorrectionsOf(const QString &GUID);
    // Before a save: a document of a kind with positions saved without any
    // (not a correction, a delivery difference or an invoice for warehouse
    // documents) is asked about, No preselected; No keeps it unsaved.
    static inline const QString SaveWithoutPositionsQuestion = QStringLiteral("Czy na pewno zapisać?");
    // A new document's header is stored at once as a placeholder (numbers
    // "LOCKED", deleted 1), which the save turns into the document. A new
    // document left unsaved is given up: its placeholder and positions are
    // deleted by the server (opng_placeholder 'Drop'), after the question
    // when Ask. Whether it was deleted. Resetting the controller gives up a
    // new document without asking: the editor asked before it closed.
    bool DropAbandonedDocument(bool Ask = true);
    // The temporary flag of the stored document and of its positions set to
    // Value and saved; nothing is saved when it has it already. Whether the
    // document has the value afterwards.
    bool SetTemporary(const QString &GUID, int Value);
    bool ConvertTemporaryToNormal(const QString &GUID) { return SetTemporary(GUID, 0); }
    // Posts what is being edited, saves the document through the controller
    // and, with the setting "Uaktualniaj_ost_kontakt_po_wystawianiu_dok",
    // brings the counterparty's last contact up to date. Whether it was saved.
    bool SaveDocument();

    // ---- after a new document's save
    // The printout after issue (print codes: 0 none, 2 ask, 4 without
    // dialogs, others passed on; PrintKind 1 print, 2 preview, 3 picture,
    // 4 mail) of the open document; whether it printed.
    bool PrintAfterIssue(int Code, int PrintKind);
    static inline const QString DeliveryQuestion = QStringLiteral("Czy drukować dokument dostawy?");
    static inline const QString DeliveryPZQuestion = QStringLiteral("Czy drukować dokument PZ?");
    static inline const QString WarrantyQuestion = QStringLiteral("Czy drukować dokument gwarancyjny ?");
    static inline const QString WarrantyMissingText =
        QStringLiteral("Wydruk kart gwarancyjnych nie jest jeszcze dostępny w programie.");
    static inline const QString CashKWQuestion =
        QStringLiteral("Czy chcesz automatycznie stworzyć dokument KW\rdo tego dokumentu?");
    static inline const QString CashKPQuestion =
        QStringLiteral("Czy chcesz automatycznie stworzyć dokument KP\rdo tego dokumentu?");
    static inline const QString CashMissingText =
        QStringLiteral("Dokumenty kasowe KP i KW nie są jeszcze dostępne w programie; rozlicz dokument w kasie ręcznie.");

    // ---- operations on stored documents (D_SprzedazOperations.cpp)
    // The corrected document of a year (0 the current one, else the year's
    // table opng<year>) as the source of the next correction, with the
    // controller's correction year; false (nothing changed) when there is
    // no such document or table.
    bool OpenOriginalOfYear(const QString &GUID, int Year);
    TDataSet *OriginalOfYear() const;
    // Cancels a document by a correction that takes all its positions back
    // (numbered "Anulowanie: <its number>") and marks it cancelled (status
    // flag 4). Refused for a document in use elsewhere or cancelled before;
    // asked first (Yes preselected). Whether the correction was saved.
    bool CancelDocument(const QString &GUID);
    static inline const QString InUseText =
        QStringLiteral("Dokument ten jest już używany przez innego użytkownika systemu");
    static inline const QString CancelledAgainText = QStringLiteral("Nie można ponownie anulować tego dokumentu!");
    static inline const QString CancelQuestion = QStringLiteral("Czy na pewno chcesz anulować tę operację?");
    static inline const QString CancelNumberText = QStringLiteral("Anulowanie: %1");
    // The status flag of the document added (0 clears every flag) and saved,
    // with the right "opng|EditStatus" and the kind's status right.
    bool SetSentStatus(const QString &GUID, int Flag);
    static inline const QString StatusRightText =
        QStringLiteral("Nie masz uprawnień do zmiany statusu dla tego rodzaju dokumentu!");
    // The stored document opened and saved again, which counts its values
    // (totals, VAT table, stock valuation) from its positions anew; a
    // document that opens read-only is not saved. Whether it was saved.
    bool ReconcileValues(const QString &GUID);
    static inline const QString ReconcileReadOnlyText =
        QStringLiteral("Dokumentu nie można przeliczyć: jest otwierany tylko do odczytu.");
    // The editor's numbering button: the header's next internal number
    // (nrwewn; the number nrdokfin for a kind of group 3) from the highest
    // counter of its series (the kind and VAT register, or with
    // "nrwewn_polautomat_wg_rodzaju_dowodu" the proof kind; with
    // "nrwewn_polautomat_wg_magazynu" also the sum of its two warehouses),
    // formatted by the kind's mask; nrwewn_int takes the counter. The server
    // gives the counter and writes it into the document's row at once, so
    // two stations never take one number. Nothing for kinds of groups 5 and
    // above. The counter given, -1 when none.
    static int AssignInternalNumber(TDataSet *Header);
    static int AutoNumber(TDataSet *Header) { return AssignInternalNumber(Header); }
    // The correction's confirmation date (and its VAT date) asked and stored.
    bool ChangeConfirmationDate(const QString &GUID);
    static inline const QString ConfirmationDateCaption = QStringLiteral("Zmiana daty otrzymania potwierdzenia");
    // A return (kind 70) of what the customer's notebook holds, at most what
    // was issued to him on WZ documents not invoiced yet (less earlier
    // returns), into the warehouse the goods were issued from (or the one
    // given); saved, then the notebook lowered by what it took. 1 saved, 0
    // nothing to return, -1 refused or not saved.
    int CreateReturnDocument(const QString &KontrGUID, int Warehouse = 0);
    static inline const QString ReturnNotebookText =
        QStringLiteral("Zwrot został zapisany, ale notatnik zwrotów nie został zmniejszony: popraw go ręcznie.");
    static inline const QString ReturnWarehouseText =
        QStringLiteral("Towary do zwrotu zostały wydane z różnych magazynów: wskaż magazyn przyjęcia zwrotu.");

    // Prints the documents of the list one by one (empty keys skipped) as
    // after their issue (PrintAfterIssue with the code); a printed one is
    // closed with "ZamknijWydrukowanaOperacje" unless its counterparty gets
    // invoices by mail and "EFaktury_pomin_przy_wydrukach_seryjnych" is on.
    // Whether any was printed.
    bool PrintDocuments(int PrintKind, int Code, const QStringList &Keys);
    // One document, without dialogs.
    bool PrintDocument(const QString &GUID);
    // A receipt (kinds 0 and 2) on the fiscal printer through the scenario
    // "STPRN_PARAGON"; a fiscalised or busy receipt is refused, any other
    // kind prints nothing.
    bool PrintFiscalReceipt(const QString &GUID);
    static inline const QString FiscalisedReceiptText =
        QStringLiteral("UWAGA\rDokument ten został już zafiskalizowany i nie podlega ponownemu wydrukowi!");
    static inline const QString ReceiptInUseText = QStringLiteral("Dokument ten jest używany!");

    // ---- register actions (D_SprzedazRegisterActions.cpp)
    // The stock-taking of chosen goods: the warehouses and goods are ticked
    // in lists, the date asked; for each ticked warehouse the server makes a
    // temporary stock-taking document of those goods with their book stock
    // (C_Zelto_Inwentaryzacja_Tools over the goods' keys in the temporary
    // table tmp_inwentaryzacja_towary). Its lines, or "Błąd zapytania SQL."
    // with the server's text for a warehouse it refused, are shown in the
    // progress window, which stays until the user closes it. Whether the
    // choices were confirmed.
    bool StockTakingForTag();
    static inline const QString StockWarehousesCaption = QStringLiteral("Wybierz magazyny");
    static inline const QString StockGoodsCaption = QStringLiteral("Wybierz towary do inwentaryzacji");
    static inline const QString StockDateQuestion = QStringLiteral("Podaj datę inwentaryzacji");
    static inline const QString StockProgressText = QStringLiteral("Ustalenie stanów magazynowych");
    static inline const QString StockProgressTitle = QStringLiteral(" Inwentaryzacja   ");
    static inline const QString StockFailedText = QStringLiteral("Błąd zapytania SQL.");
    // The server's line for one warehouse (the goods' keys bound into the
    // session's temporary table first); raises what the server refused.
    static QString StockTakingOfGoods(int Warehouse, TDateTime Date, const QStringList &Goods);
    // A WZ that already issued a receipt's goods attached to it (the server's
    // opng_paragon_wz): chosen from the WZ it may take, after the question.
    // Whether it was attached.
    bool AttachWZToReceipt(const QString &ReceiptGUID);
    static inline const QString NoWZText = QStringLiteral("Brak dokumentów WZ");
    static inline const QString AttachWZCaption = QStringLiteral("Dokumenty WZ do podpięcia");
    static inline const QString AttachWZQuestion = QStringLiteral("Czy podłączyć wskazaną WZ o numerze  %1?");
    // The invoice for a receipt (kinds 0 and 2): the counterparty chosen by
    // Choose (empty or false: none) becomes the receipt's; a classic receipt
    // (calc_ver below 3) takes it through the controller with the payer, the
    // payment form ("FV do paragonu - zostaw sposoby platnosci") and the
    // kind and number ("FV_do_ZS_ze_zmiana_numeracji") in one save; a later
    // one through the server's opng_Make_Paragon_to_STRU, when one is
    // chosen. A change that fails is shown, leaves the receipt as it was
    // and prints nothing. Then the invoice is printed ("Faktura VAT do
    // paragonu"). Whether it printed.
    bool PrintInvoiceForReceipt(const QString &GUID, int PrintKind, const std::function<bool(QString &)> &Choose);
    static inline const QString NotReceiptText = QStringLiteral("Wskazany dokument nie jest paragonem.");
    static inline const QString InvoiceForReceiptFailedText =
        QStringLiteral("Nie udało się przypisać paragonu kontrahentowi; paragon pozostał bez zmian:\r%1");
    // The goods' selling prices from a document's positions belong to the
    // prices module, which has no such step yet: said so, nothing changed.
    bool SetPrices(const QString &GUID);
    static inline const QString SetPricesMissingText = QStringLiteral(
        "Ustalanie cen sprzedaży towarów na podstawie pozycji dokumentu nie jest jeszcze dostępne w programie.");
    // Returns from the notebooks of the customers of a sales representative
    // (Choose gives his key) with WZ documents not invoiced since a date:
    // one return document each (CreateReturnDocument), progress counted.
    // Whether any return was saved.
    bool RegisterReturns(const std::function<bool(QString &)> &Choose);
    static inline const QString ReturnsDateQuestion = QStringLiteral("Dla WZ-tek od dnia...");
    static inline const QString ReturnsStepText = QStringLiteral("Rejestracja dokumentów zwrotu (%1 z %2) \"%3\"");
    // A new return correction ("ZWROT") without positions filled from the
    // counterparty's returns notebook: a position per noted goods with the
    // noted quantity negated into the receiving warehouse. False (the
    // correction refused, with the reason) without a warehouse or noted goods.
    bool FillReturnCorrection(TDataSet *Positions, int Warehouse, const QString &KontrGUID);
    static inline const QString ReturnCorrectionWarehouseText =
        QStringLiteral("Zwrot wymaga magazynu przyjęcia: wskaż magazyn dokumentu.");
    static inline const QString ReturnCorrectionEmptyText =
        QStringLiteral("Notatnik zwrotów kontrahenta nie zawiera towarów do zwrotu.");
    // The open positions of the orders that fit the open document's kind
    // (sales kinds: the counterparty's customer orders 27 and 52; purchase
    // kinds 5, 12, 62, 81: its orders to suppliers 28 and 74; MM: transfer
    // orders 91 between its warehouses; any other kind: nothing), not locked
    // and not standing orders, taken into the document's positions: all of
    // them (or those of the orders listed) or, with Choose, those ticked.
    // The number of order positions taken; 0 with the message when none fit.
    int RealizeOrderPositions(bool Choose, const QStringList &OrderGUIDs = {});
    static inline const QString NoOrderPositionsText =
        QStringLiteral("Brak pozycji zamówień możliwych\rdo zrealizowania tym dokumentem.");
    static inline const QString OrderPositionsCaption = QStringLiteral("Pozycje zamówień do realizacji");
    // The WZ documents no invoice took yet; the chosen one's key in GUID.
    bool ShowWZWithoutInvoice(QString &GUID);
    static inline const QString WZWithoutInvoiceCaption = QStringLiteral("Dokumenty magazynowe bez dok. finansowych");
    // The print positions of the open document (grouped: one row per goods,
    // price, discount and rate, goods whose summed quantity is 0 or less
    // left out), deposits apart in PrintDeposits(); currency values in the
    // document's currency for kinds 50, 62, 80 and 81 unless Plain or the
    // rate is 1.
    TClientDataSet *OpenPrintPositions(bool Grouped, bool Plain, const QString &UnitSuffix = QString());
    TClientDataSet *PrintPositions() const { return m_printPositions.get(); }
    TClientDataSet *PrintDeposits() const { return m_printDeposits.get(); }
    // The deposits (usluga 2) of the dataset copied into PrintDeposits().
    void FilterDeposits(TDataSet *DataSet);
    // The additional JPK data of a document (table opng_ext): its row is
    // made when missing (also when the user then cancels), then read into
    // DocumentExt(); ApplyDocumentExt stores what was edited.
    TClientDataSet *OpenDocumentExt(const QString &GUID);
    TClientDataSet *DocumentExt() const;
    bool ApplyDocumentExt();

    // The decimals of the positions' quantities and prices (setting
    // "Dopusc_wieksza_precyzje"; trade/documents/QuantityPrecision.h), set
    // whenever the positions open: prices with the document currency's.
    void ApplyQuantityPrecision();

    // ---- header and position events
    static inline const QString DataVatText = QStringLiteral("Data vat nie może być mniejsza od daty sprzed.");
    static inline const QString PackageText = QStringLiteral("U W A G A  Ilość musi być wielokrotnością liczby %1 ");
    // The purchase price a position shows: its net value by its quantity, 0
    // for no quantity.
    static double PurchasePriceOf(TDataSet *Position);

    // ---- header services (D_SprzedazHeaderEvents.cpp)
    // A changed acquisition cost (koszt_nabycia) or declared duty (wartclo)
    // of a header being edited: the positions take their shares of both
    // (TSubOper_Pozycje::SpreadCosts; a duty far from the positions' own is
    // pointed out), then the VAT table and the totals are counted again.
    // Not again while it runs.
    void OnKosztNabyciaChange(TField *Field);
    // The document's warehouse (zmagazynu or domagazynu) changed by the
    // user on a header being edited: every position takes it, so the stock
    // moves in the warehouse the header names.
    void WarehouseChanged(TField *Field);

private:
    void KontrGUIDChanged(TField *Field, TDataSet *Header);
    // The symbol of a currency (none for the base currency 0), read once.
    QString currencySymbol(int Currency);
    QHash<int, QString> m_currencySymbols;
    void makeDictionaries();
    void bindDocumentEvents();
    void beforeNewDocument();
    void beforeEditDocument();
    void beforeSave();
    // The follow-ups of a new document's committed save: the counterparty's
    // last contact, the printout after issue with the warranty cards, or a
    // purchase's delivery document, and the cash document of a cash payment.
    void afterSave();
    bool m_printedAfterIssue = false;
    // The VAT table's typed net amount gives its VAT at the row's rate.
    void bindVatTable();
    void afterDocumentClosed();
    void headerNewRecord(TDataSet *Header);
    void headerBeforePost(TDataSet *Header);
    void bindHeaderFields(TDataSet *Header);
    void bindPositionFields(TDataSet *Positions);
    void bindHeaderServices(TDataSet *Header);
    void spreadCostsOver(TDataSet *Positions, bool Warn);
    // Before a save: the typed cost and duty spread again over every
    // position (also those added after they were typed), without warning.
    void spreadCostsBeforeSave();
    // The header's waga from the server: the weight of its positions (of the
    // WZ positions of an invoice for WZ documents).
    void storeWeight(TDataSet *Header);
    // The header written by its key alone (On) or as before.
    void writeByKey(TClientDataSet *Header, bool On);

    std::unique_ptr<TJSQLClientDataSet> m_header, m_positions;
    std::unique_ptr<TINgPoCOMSprzed> m_controller;
    std::unique_ptr<TShlEOpPo> m_pozycje;
    std::unique_ptr<TClientDataSet> m_slownikKPR, m_odliczenieVAT;
    std::unique_ptr<TJSQLClientDataSet> m_yearOriginal, m_documentExt;
    std::unique_ptr<TClientDataSet> m_printPositions, m_printDeposits;
    TDateTime m_lastIssueDate = 0;
    bool m_lastIssueDateDue = true;
    // The key of the new document whose placeholder this module stored.
    QString m_newDocumentKey;
    // The module asked the new document's kind itself.
    bool m_kindAsked = false;
    // The header's update mode and key flags while it is written by its key.
    bool m_byKey = false;
    int m_savedUpdateMode = 0;
    int m_savedKeyFlags = 0;
};

// The module of the run; nullptr until it is made or when its creation failed.
TDSprzedaz *DSprzedaz();
