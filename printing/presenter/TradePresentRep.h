#pragma once
// TRSTZTMGPresentRep: the presenter of trade, warehouse and order documents
// (what NewPresentRep(PresentRepDocuments) gives). On top of the documents'
// presenter (the datasets "Dokument" and "Pozycje") it
//  - finds the printed object's kind and sub-kind (opng, or zmng for an
//    order) and, for a request without a scenario key, the scenario linked
//    to that kind in rep_obj_links (the sub-kind's link, else the kind's
//    link of sub-kind 0); a request parameter "WymusRodzaj" replaces the kind;
//  - prints a scenario without sections through its built-in templates
//    (BuiltInTemplate): the "ORYGINAŁ" print, then the copies ("Egzemplarz" is
//    "ORYGINAŁ" or "KOPIA"), after the copies dialog when one may be shown;
//  - sends a receipt to the fiscal printer once (PrintFiscalIfDue);
//  - mails a document under its linked scenario when no key is given.
//
// Request parameters read here beside the base's: "WymusRodzaj" (an integer
// that replaces the kind), "PrintWithNoDialogs" and "NoSectionChoice" ("1":
// no copies dialog). "NoDialog" in either option suppresses the print and
// copies dialogs; OptionB holding a name with ".fr3" replaces the built-in
// template's name (not the receipt-bill templates of kinds 2 and 4).
//
// Report variables (RepGetValue), prepared for the document by
// Update_V_Values: the amount due and its words in the document's currency
// ("V_Naleznosc", "V_Slownie", "L_NaleznoscOgolem"), a correction's tax
// change ("V_PodatekNaleznosc", "V_PodatekSlownie", "L_PodatekZmniejszono")
// and its reference ("V_KorektaDotyczy"), currency and rate ("V_Waluta",
// "V_Walutowa", "V_KursWaluty", "V_DrukujKurs"), the language flag
// ("V_CurrentLang"), title and kind ("V_DocRodzaj", "V_DocRodzajNazwa",
// "V_Rodzaj"), dates and payment ("V_DataSprzedazy", "V_Termin",
// "L_PlatneDo", "V_Platnosc"), remarks ("V_Uwagi", "V_Dotyczy"), cash sides
// ("V_KasaWN", "V_KasaMA"), the seller's NIP with its country prefix where
// due ("V_NIPFirmy"), the WZ number ("V_NumerMagazynu") and the
// counterparty's receivables ("V_SaldoNaleznosci", "V_SaldoOstatniaWplata",
// "V_SaldoOstatniaDataZaplaty", "V_SaldoDoZaplaty"), the firm's bank, its
// accounts and closing text ("V_NazwaBanku", "V_NrKonta", "V_Zapraszamy"),
// the document's branch ("V_OddzialNazwa"), the sale date with the month's
// name ("V_DataSprzedazyMiesiac"), the logo file found in the report folders
// ("V_Picture", "V_PicturePath", "V_PictureWidth", "V_PictureHeight",
// "V_PictureRight"), the legal basis of a VAT-exempt sale
// ("V_PodstawaZwolnienia") and whether posting lines print
// ("V_DekretkaVisible"), the flat-rate farmer's statement and account
// ("V_OswiadczenieRR", "V_KontrahKonto"), the taxpayer ("V_Podatnik"), the
// buyer card's remarks ("V_UwagiInneKontrahenta") and the factoring or
// payment-link notice with the payer's account ("V_UwagiExtra"). A name
// that begins with "<" yields nothing; a section parameter of the same name
// wins. A text answered for a document
// in another language than Polish is translated by the program's dictionary
// into the buyer's language (with "Tlumaczenia na dokumentach" on and no
// section parameter "NoTranslate=1").
//
// Posting lines (the dataset "Dekretka"): the firm's own statement
// "Dekretka_FV_SQL" (one SELECT or CALL, the document's GUID bound where
// "[_idnoper_]" or "[_GUID_]" stands), else, with "Konta_Na_FV_Widoczne" on,
// the lines BuildAccountsOnInvoice makes.

#include "printing/presenter/DocumentPresentRep.h"
#include "printing/trade_extras/InstanceLabelsPresentData.h"
#include "printing/trade_extras/KpirPresentData.h"

class TDataSet;
class TReport;

#include <QString>
#include <memory>
#include <vector>

class TRSTZTMGPresentRep : public TRDocumentPresentRep {
public:
    static inline const QString CancelledMessage = QStringLiteral("Operacja wydruku została anulowana.");
    static inline const QString AlreadyFiscalMessage =
        QStringLiteral("UWAGA\rDokument ten został już zafiskalizowany i nie podlega ponownemu wydrukowi!");
    static inline const QString InUseMessage = QStringLiteral("Dokument ten jest używany!");
    static inline const QString FiscalErrorMessage = QStringLiteral("Problem w czasie wydruku fiskalnego: %1");
    static inline const QString NoPositionsMessage =
        QStringLiteral("Niniejszy dokument nie zawiera pozycji.\r\nOperacja wydruku została anulowana.");
    static inline const QString NoCorrectionPositionsNotice =
        QStringLiteral("Brak pozycji, jednak wydruk dopuszczony warunkowo (klucz IReg)");
    static inline const QString NoCertificateLinesMessage =
        QStringLiteral("W dokumencie nie znaleziono pozycji wymagającej certyfikowania.");
    static inline const QString PostingStatementMessage =
        QStringLiteral("Polecenie dekretacji na wydruku (Dekretka_FV_SQL) nie zostało wykonane: %1");
    static inline const QString UnavailableMessage = QStringLiteral(
        "Wydruk \u201e%1\u201d (%2) nie jest jeszcze dostępny w programie: program nie przygotowuje jego danych. "
        "Wydruk został anulowany.");
    static inline const QString FactoringTextDefault = QStringLiteral(
        "Sprzedający niniejszym informuje, że wierzytelności wynikające z niniejszej faktury lub z nią związane będą "
        "przedmiotem przelewu na rzecz:");
    static inline const QString FarmerStatementDefault = QStringLiteral(
        "Oświadczam, że jestem rolnikiem ryczałtowym zwolnionym od podatku od towarów i usług na podstawie art.7 "
        "ust.1 pkt.7 ustawy z dnia 6 stycznia 1993r. o podatku od towarów i usług oraz podatku akcyzowym. ");
    // The farmer's invoice (VAT RR) and its correction: the buyer's firm,
    // the farmer with the account, the flat-rate refund and the farmer's
    // statement with both signatures.
    static inline const QString FarmerTemplate = QStringLiteral("R_FakturaRR.fr3");
    static inline const QString FarmerCorrectionTemplate = QStringLiteral("R_FakturaRRKor.fr3");
    static inline const QString MissingTemplateMessage =
        QStringLiteral("Nie odnaleziono szablonu wydruku \"%1\". Wydruk został anulowany.");
    // The driver's loading summary ("OP_ZEST_DLA_KIEROWCOW").
    static inline const QString DriverScenario = QStringLiteral("OP_ZEST_DLA_KIEROWCOW");
    static inline const QString DriverDayCaption = QStringLiteral("Podaj datę");
    static inline const QString DriverChoiceCaption = QStringLiteral("Wybierz kierowcę...");
    static inline const QString NoDriversMessage = QStringLiteral(
        "Nie zdefiniowano kierowców: kierowcy to wartości trzeciej kategorii dokumentów (kategorie kontrahentów, "
        "kolumna 3).");
    static inline const QString NoDriverDocumentsMessage =
        QStringLiteral("Kierowca \u201e%1\u201d nie ma na dzień %2 dokumentów sprzedaży ani przesunięć.");
    static inline const QString DriverOverflowMessage = QStringLiteral(
        "Zestawienie mieści %1 dokumentów, a kierowca ma ich na ten dzień %2. Nie ujęto w nim dokumentów: %3");
    static inline const QString DriverGoodsErrorMessage =
        QStringLiteral("Nie odczytano towarów zestawienia dla kierowcy: %1. Wydruk został anulowany.");
    static constexpr int DriverSlots = 10;

    TRSTZTMGPresentRep();
    ~TRSTZTMGPresentRep() override;

    // Orders are the kinds of group 7 of the operation kinds' table; they
    // are read from zmng, every other kind from opng.
    static bool IsOrderKind(int Kind);
    // The invoice correction kinds, printed with the correction templates.
    static bool IsCorrectionKind(int Kind);
    // The built-in template of a scenario without sections for a document
    // kind: Simplified is the setting "WydrukFVUproszczony" (0 one-line,
    // 1 full; any other value chooses none, an empty answer), OptionB the
    // request's option. "R_RachUpr.fr3" of kinds 2 and 4 wins over OptionB.
    // The farmer's invoices ("STZTMGZM_RFV_RR", "STZTMGZM_RFV_RR2") print on
    // FarmerTemplate, their corrections ("STZTMGZM_RFV_KRR" or a correction
    // kind) on FarmerCorrectionTemplate, unless OptionB names another.
    // What a statement scenario whose data the program does not prepare yet
    // prints (the production matrices, the
    // collective correction note, the disabled-persons fund relief and the
    // revenue-and-expense book); empty for every other key.
    static QString UnavailableStatement(const QString &Key);
    static QString BuiltInTemplate(const QString &ScenarioKey, int Kind, int Simplified, const QString &OptionB);

    // The scenario linked to a document's kind (its order or document row);
    // empty when none.
    QString LinkedScenario(const QString &DocumentGUID);
    QString DefaultScenario(const QString &GUID) override { return LinkedScenario(GUID); }
    // Whether the GUID names an order (its kind, from zmng or else from
    // opng, is of group 7); false for a GUID neither table holds.
    bool IsOrderObject(const QString &GUID);
    // Sends the receipt to the fiscal printer when it is due: under the
    // scenarios "STPRN_PARAGON" and "STPRN_PARAGON_I_DOKUMENT", or when the
    // first item's parameter "V_DrukFiskalny" is "1". False (with its
    // message) for a document already fiscalised, one in use, one not
    // saved, or when the fiscal printer failed; true otherwise.
    bool PrintFiscalIfDue();
    // The posting lines printed on an invoice with "Konta_Na_FV_Widoczne" on:
    // the VAT on the credit side of the account "Konto_VAT_na_FV" (2212 by
    // default) and the gross amount on the debit side of the counterparty's
    // ledger account (kontrah.kontofk) as the active year's chart shows it,
    // "b/d" when the chart has no such account. A document without
    // positions gets none and AccountsOnInvoiceVisible false.
    void BuildAccountsOnInvoice();

    // --- Copies, labels and output preparation (TradePresentCopies.cpp)
    //
    // The counterparty card's print settings, read for the header's buyer
    // before the output is prepared: copies (-1 unread), WZ copies (0 below
    // 1, -1 unread), whether the overdue list prints, the WZ form (-1
    // unread), the default bank (0 unread) and whether it takes its invoices
    // by mail (an e-invoice).
    int CounterpartyCopies = -1;
    int CounterpartyWZCopies = -1;
    bool PrintOverdue = false;
    int WZForm = -1;
    int DefaultBank = 0;
    bool CounterpartyEInvoice = false;
    void ReadCounterpartyPrintSettings();
    // The copy counts of a scenario with sections: InvoiceCopies and
    // WarehouseCopies from the settings, the card and, for a serial run,
    // the serial settings (NoOriginal too). False when the copies dialog of
    // a scenario without sections was cancelled.
    bool ComputeSectionCopies();
    bool PrintWZ = false;
    bool NoOriginal = false;
    // The section's labels, worked out for every item at every stage.
    QString OriginalText, DuplicateText, DocNumber, SignatureLeft, SignatureRight;
    bool NoVatTable = false;
    // The title of a cash receipt section ("Dok. KS KP (Kasa) - do FV Nr: ..."),
    // printed as "V_DocRodzaj" while it is set.
    QString SectionTitle;
    // The sheet number: one per ORG or COPY item prepared (not per stage).
    int SheetNo = 0;
    // The warehouse form of "STPRN_MAGAZYNOWY" for the kind's letters and
    // the card's WydrukWZpostac (a value above 0 gives that value minus 1
    // for "WZ"), and its template: 0 "R_Mg_BC.fr3", 1 "R_Mg_CE.fr3", any
    // other "R_Mg.fr3".
    static int WarehouseForm(const QString &Letters, int Setting, int CardForm);
    static QString WarehouseFormTemplate(int Form);
    // A value put into a file or folder name: no separator, drive, wildcard
    // or way up ("." and ".." become "_").
    static QString SafePathPart(const QString &Value);
    // The export root a relative output path is resolved under: the setting
    // "PrintOutputPath" ("Wydruki"), else the program folder's "Wydruki".
    static QString ExportRoot();
    // The output path with the document's placeholders filled ("[kontridn]",
    // "[kontrsymbol]", "[nrdokfin]", "[nrzamw]", "[idn]", "[rodzaj]",
    // "[godz]", "[datawystaw]"; "[data]" is the issue date as the documents'
    // presenter fills it), under ExportRoot when relative,
    // its folder made; backslashes count as folder separators.
    QString ResolveOutputPath(const QString &Pattern);

    // --- Banks and the overdue list (TradePresentBanks.cpp)
    //
    // "V_KontaBankowe": the accounts printed on the document.
    QString BankAccountsText;
    QString BankAccounts();
    // The payer's overdue receivables shown on copies ("frxDBZalegleFV").
    int ViewOverdue = 0;
    double OverdueAmount = 0.0;
    void PrepareOverdueList();
    TMemoryReportData *OverdueData() const { return m_overdue.get(); }
    // The client's own statement of the overdue list (used when the
    // server's list is switched off or cannot be read).
    static QString OverdueStatement(bool OnlyPastDue, int Days);
    static inline const QString MissingBaseAccountMessage = QStringLiteral(
        "Proszę uzupełnić klucz \"Numer konta dla przelewow indywidualnych\"\rw rejestrze KeltNetCenter");
    static inline const QString ChooseBankCaption = QStringLiteral("Wybierz bank, który ma pokazać się na wydruku");

    // --- Serial printing (TradePresentSerial.cpp)
    static inline const QString SerialKey = QStringLiteral("STZTMGZM_FV_SERYJNA");
    static inline const QString SerialTitle = QStringLiteral("Wydruk seryjny zaznaczonych dokumentów");
    static inline const QString NothingMarkedMessage = QStringLiteral(
        "Przed wydrukiem seryjnym należy zaznaczyć pozycje, które mają zostać wydrukowane.");
    static inline const QString SerialDoneText = QStringLiteral("Wydruk został wykonany");
    // A serial run is under way; the request tag is 777 while it is.
    bool SerialRun = false;
    void SetSerialRun(bool Value);
    bool ResetMailModeOnFinish = true;
    // The mail subject of the shell's current row: "Domyslny_temat_maila"
    // and the row's nrdokfin (else nrzamw).
    void SetMailSubjectFromRow(TDataSet *DataSet);
    bool PresentForShell(const QString &Scenario, TClientDataSetBrowseShell *Shell, TPresentMode Mode,
                         const Variant &OptionA, const Variant &OptionB, const QString &Params) override;
    bool PresentForGUID(const QString &Scenario, const QString &ObjectGUID, TPresentMode Mode,
                        const Variant &OptionA, const Variant &OptionB, const QString &Params) override;
    bool PresentForShellVar(const QString &Scenario, TClientDataSetBrowseShell *Shell, TPresentMode Mode,
                            const Variant &OptionA, const Variant &OptionB, const QString &Params) override;
    bool RunSerialPrint();
    // The GUIDs the last serial run printed, in order.
    QStringList SerialPrinted;
    // The status a document (1) or an order (16) takes after it was sent,
    // moved by the server for what the person may change; false (told) when
    // the server refused.
    bool MarkSentOnServer(const QString &GUID, bool Document, bool Order);
    bool CollectivePreviewOfMarked(const QString &Key, TClientDataSetBrowseShell *Shell);
    // The documents' pages one after another in one preview (the pages
    // shown counted in CollectivePages).
    bool CollectivePreviewOfGUIDs(const QString &Key, const QStringList &GUIDs);
    int CollectivePages = 0;
    // The pages of a collective preview: every document's sections append
    // to this report while it is set.
    std::shared_ptr<TReport> CollectiveReport;

    // --- Overrides
    void DoCollectorEvent(TFRCollectorItem &Item, int Stage) override;
    bool PrepareExportFileNames() override;
    bool FinishPresent() override;
    bool UpdateRodzaj() override;
    bool BuildCollector() override;
    bool Present_() override;
    bool CheckScenario() override;
    void CleanAfterAll() override;
    bool MailDocument(const QString &Scenario, const QString &ObjectGUID) override;
    void RepGetValue(const QString &Name, Variant &Value) override;
    bool GetReportValue(const QString &Name, Variant &Value) override;
    void ReadValuesFromIReg() override;
    void Update_V_Values() override;
    void BeforePrepareSection(TFRCollectorItem &Item) override;

    // The language flag of a language code: 0 Polish, -1 Russian or
    // German, 1 any other.
    static int LanguageFlagOf(const QString &Lang);
    // The two letters of a warehouse kind ("WZ" for 10 and 16), empty for
    // other kinds.
    static QString WarehouseLettersOf(int Kind);
    // The names this presenter answers (even when empty).
    static const QStringList &TradeVariableNames();

    // The answers of the last request.
    bool IsOrder = false;
    QString BuiltInTemplateName;
    int InvoiceCopies = 1;
    int WarehouseCopies = 0;
    // Prepared for the printed document.
    int LanguageFlag = 0;
    bool PrintRateOnExport = false;
    // "Tlumaczenia na dokumentach": the variables' texts of a document in
    // another language go through the program's dictionary.
    bool TranslateDocuments = true;
    bool DomesticCurrency = true;
    double WordsAmount = 0.0;
    QString WordsCurrency, DueText, DueLabel;
    double TaxAmount = 0.0;
    QString TaxText, TaxLabel;
    // The counterparty's receivables before the document: what stood to be
    // paid before its date, the last cash or bank receipt and its date, and
    // the balance with the document.
    QString BalanceWithout, LastPayment, LastPaymentDate, BalanceToPay;
    // The buyer's company-level contacts (telephone and fax formatted by the
    // server) and the descriptions of the document's target and source
    // warehouses.
    QString BuyerPhone, BuyerFax, BuyerMail, TargetWarehouse, SourceWarehouse;
    // Whether posting lines were built for the document.
    bool AccountsOnInvoiceVisible = false;
    // The logo: its file name and folder when the file is found, its size
    // in the settings' hundredths.
    QString LogoFile, LogoFolder;
    double LogoWidth = 0.0, LogoHeight = 0.0;
    // The person who issued the document (by the document's user, else its
    // creator): name, position and the contacts of mail, telephone, mobile
    // and fax (active ones, highest priority first, joined, at most 150
    // characters each); read once per document.
    struct TIssuer {
        QString Document, Name, Position, Mail, Phone, Mobile, Fax;
    };
    const TIssuer &Issuer();

    // The driver's loading summary, asked and read before its sections are
    // prepared: the day, the driver (a value of the documents' third
    // category), the names of the completion dialog, and the day's sales
    // documents (kinds 0, 1, 10) and transfers (9) of that driver, at most
    // DriverSlots of them (the rest named in a message). The sections see the
    // documents as "frxDBUniversalOne" and their goods, one row each with the
    // packages and quantities per document (ilosc1.., ilosc_litry1..) and
    // their totals, as "frxDBUniversalTwo". False (with a message where the
    // user did not cancel) when there is nothing to print.
    bool PrepareDriverSummary();
    struct TDriverDocument {
        QString GUID, Number, Name, Town;
    };
    std::vector<TDriverDocument> DriverDocuments;
    // The GUIDs of slots 1..15: the summary's documents, "-1" in every other slot.
    QStringList DriverDocGUIDs() const;
    QString DriverDay, DriverSporzadzil, DriverPojazd, DriverSprawdzil, DriverWydal, DriverOdpowiedzialny;

    // A label scenario prints its list, not a document.
    bool CanPresent() override;

protected:
    bool HasBuiltInOutput() const override;
    bool PrintsOrder() const override { return IsOrder; }

private:
    int linkedScenarioIndex(int Kind, int SubKind, QString &Scenario);
    int kindSetting(const QString &Key, int Default, const QString &Path) const;
    bool buildBuiltInItems();
    bool driverValue(const QString &Name, Variant &Value);
    std::unique_ptr<TMemoryReportData> m_universalOne, m_universalTwo;
    // The revenue and expense book's scenarios (printing/trade_extras).
    bool isKpirScenario() const;
    bool prepareKpir();
    std::unique_ptr<TKpirPresentData> m_kpir;
    // The goods instances' labels (printing/trade_extras): the list's rows,
    // no document.
    TInstanceLabelsPresentData m_labels;
    bool tradeValue(const QString &Name, Variant &Value);
    void sectionLabels(TFRCollectorItem &Item, int Stage);
    bool copiesValue(const QString &Name, Variant &Value);
    QString bankLine(int Idn, bool WithIban, const QString &Separator);
    std::unique_ptr<TMemoryReportData> m_overdue;
    bool m_missingBaseTold = false;
    QString m_overdueKey;
    int m_serverOverdue = -1;
    void sumOverdue(int Kind);
    bool warehouseSectionsOfComposite();
    void buildBalanceOfReceivables();
    void readContactsAndWarehouses();
    bool positionsCheck();
    // The RW/PW printout of the requested document (TradePresentRWPW.cpp).
    bool presentRWPW();
    void buildPostingLines();
    void readLogo();
    TIssuer m_issuer;
};
