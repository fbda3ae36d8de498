#pragma once
// TDBPlacesRozrachunki (4000, "Teczka rozrachunków"): the way into
// receivables and payables. Editing a settlement row goes to the place
// that owns its document: trade documents (groups 0, 1, 3, 4, 5) to the
// trade documents' place, cash (6) and bank (9) documents to the cash and
// bank places, settlement documents (11) to their editor. The settled state,
// the advance-settlement mark and the void of a settlement document work on
// opng, and an advance document is settled for its recipient; the
// settlements window, the settlement documents' editor, payments and
// the pairing belong to areas not built yet, and each of those
// operations says so. Settlement documents are made from ledger lines.

#include "bases/DBPlaces.h"

#include <functional>

class TDataSet;

class TDBPlacesRozrachunki : public TDBPlaces {
    Q_OBJECT
public:
    static constexpr int PlaceSysId = 4000;
    // Edits a trade document (the trade documents' place); set by the trade
    // module's start-up.
    static inline std::function<bool(const Variant &Key)> EditTradeDocument;

    // The settlement documents' editor (group 11): a stored document by its
    // key, a new one of the kind when the key is empty; true when saved.
    // Set by the settlements' windows while their place is registered.
    static inline std::function<bool(const QString &Key, int Rodzaj)> EditSettlementDocument;

    // The settling dialog of a document; set by the settlements' windows
    // while their place is registered (SettleDocument says the module is
    // missing without it).
    static inline std::function<bool(const QString &Key)> SettleDocumentWindow;
    // Set by the settlements' windows while their place is registered: the
    // settlements window stands at node 4000 (GUI_Browse then says nothing
    // is missing, the node's window opens).
    static inline bool SettlementsWindowRegistered = false;

    // The recipient's choice (the counterparties' place when not set).
    static inline std::function<bool(Variant &Key, const QString &Caption)> ChooseRecipient;
    static inline const QString RecipientCaption = QStringLiteral("Wybierz zaliczkobiorce ");

    bool GUI_Browse() override;
    bool GUI_Choice(Variant &, const QString &) override { return false; }
    bool GUI_Edit(const Variant &Key, int Mode, const Variant &Context, int Option) override;
    bool GUI_ExecuteEditor() override;
    bool AfterEdit() override { return true; }

    void GUI_CashReceiptsForInvoices();
    void GUI_ShowOverdue(const QString &PayerKey);
    bool CreatePayment(TDataSet *Document, bool PayRemaining, bool Second, double Amount);
    bool SettleDocument(const QString &Key);
    // Settlement documents from the ledger lines of the posting Key (or the
    // line Key) on the settlement accounts, in the progress window's report.
    bool GenerateFromEntries(const QString &Key, bool ByEntryKey, bool SecondSet);
    // Whether the document has ledger lines on a settlement account.
    bool HasSettlementEntries(const QString &Key);
    bool VoidSettlementDocument(const QString &Key);
    bool IsSettled(const QString &Key);
    // The advance document is the dataset's current row (its "GUID"); it is
    // checked as stored before anything is asked, then the recipient is chosen and the server
    // makes the two settlement documents and marks the advance.
    bool GUI_SettleAdvance(TDataSet *Advance);
    void SetAdvanceSettled(const QString &Key, bool Flag);

    static inline const QString SettlementsWindow = QStringLiteral("Okno rozrachunków (teczka należności i zobowiązań)");
    static inline const QString SettlementEditor = QStringLiteral("Edycja dokumentów rozrachunkowych (RO)");
    static inline const QString CashModule = QStringLiteral("Moduł kasy i banku (dokumenty kasowe i wyciągi)");
    static inline const QString PairingModule = QStringLiteral("Rozliczanie (parowanie) dokumentów");
    static inline const QString GenerationTitle =
        QStringLiteral("Generowanie zapisów RO MA i RO WN na podstawie dekretu");
};
