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

#include <QString>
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
    static inline const QString IssueDateText =
        QStringLiteral("Uwaga\rData wystawienia dokumentu %1,\rróżni się od daty ostatnio wystawianych dokumentów");

    // ---- before a new or an edited document
    // The kind dialog of a new document whose parameters ask for the kind
    // (set by the windows; without one such a document is refused), with
    // the groups of KindGroups: the chosen kind, negative when cancelled.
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

    // ---- header and position events
    static inline const QString DataVatText = QStringLiteral("Data vat nie może być mniejsza od daty sprzed.");
    static inline const QString PackageText = QStringLiteral("U W A G A  Ilość musi być wielokrotnością liczby %1 ");
    // The purchase price a position shows: its net value by its quantity, 0
    // for no quantity.
    static double PurchasePriceOf(TDataSet *Position);

private:
    void KontrGUIDChanged(TField *Field, TDataSet *Header);
    void makeDictionaries();
    void bindDocumentEvents();
    void beforeNewDocument();
    void beforeEditDocument();
    void afterDocumentClosed();
    void headerNewRecord(TDataSet *Header);
    void headerBeforePost(TDataSet *Header);
    void bindHeaderFields(TDataSet *Header);
    void bindPositionFields(TDataSet *Positions);
    // The header written by its key alone (On) or as before.
    void writeByKey(TClientDataSet *Header, bool On);

    std::unique_ptr<TJSQLClientDataSet> m_header, m_positions;
    std::unique_ptr<TINgPoCOMSprzed> m_controller;
    std::unique_ptr<TShlEOpPo> m_pozycje;
    std::unique_ptr<TClientDataSet> m_slownikKPR, m_odliczenieVAT;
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
