#pragma once
// TDZamowienia: the data module of the orders register. The application
// makes it at start-up (ModuleClasses registers it under its name) and
// keeps it under "DZamowienia". It owns the orders list (cdsZmNg with its
// shell ShellZamowienia and its filters FC), reads the positions of the
// current order and the documents that realise a position, and holds the
// register's roads to the server: deletion, the duplicate-number counts,
// the realisability rows of an order, the close of orders, the standing
// orders to realise. Every typed value reaches the server bound.

#include "orders/documents/OrderEditingRules.h"

#include "core/DateTime.h"
#include "ui/DataModule.h"

#include "core/Currency.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <memory>

class TClientDataSet;
class TDataSet;
class TFilterConteners;
class TJSQLClientDataSet;
class TShlZamowienia;

class TDZamowienia : public TDataModule {
public:
    explicit TDZamowienia(TComponent *Owner = nullptr);
    ~TDZamowienia() override;

    // Owned by the module (its components).
    TJSQLClientDataSet *cdsZmNg;
    TShlZamowienia *ShellZamowienia;
    TFilterConteners *FC;

    // The list opened on the work connection in the current view (nothing
    // when it is open already).
    void EnsureListsOpen();
    // The view of the list (TShlZamowienia's views), read again when open.
    void SetView(int Index);
    [[nodiscard]] int View() const { return m_view; }

    // The footer's sums of the list as it stands (every row of its
    // statement): netto, Brutto, NettoWal, BruttoWaluta by their lower-case
    // names; none while the list is closed.
    [[nodiscard]] QHash<QString, Currency> ReadFooterSums() const;
    static const QStringList &FooterFields();

    // The current list row's GUID, version and idn (empty, 0 without one).
    [[nodiscard]] QString CurrentGUID() const;
    [[nodiscard]] int CurrentInt(const QString &Field) const;

    // The positions of the order (its version): lines with goods only, the
    // stock of each line's warehouse, what is left, what is available, the
    // state text (GetRealizowalnoscInfo), the days left ("pozostalodni",
    // shown by PozostaloDniText) and the documents' realised quantity.
    // PricesVisible false (the user's level of "GlobWidocznoscCenZakupu"
    // below 1) shows 0 as the price of a purchase line (MagTyp 0). Owned by
    // the module until the next read; nullptr for an empty GUID.
    TClientDataSet *OpenPositions(const QString &OrderGUID, int Wersja, bool PricesVisible);
    // The documents that realise the position (its idn); prices of purchase
    // documents 0 without the right, as above.
    TClientDataSet *OpenDocuments(int PositionIdn, bool PricesVisible);
    [[nodiscard]] TClientDataSet *Positions() const { return m_positions.get(); }
    [[nodiscard]] TClientDataSet *Documents() const { return m_documents.get(); }
    // Whether the logged user sees purchase prices.
    static bool PurchasePricesVisible();
    static QString PositionsSQL(bool PricesVisible);
    static QString DocumentsSQL(bool PricesVisible);

    // ---------------------------------------------------------------- editing rules
    // Document positions that name a line of the order (0 when the count
    // cannot be read, -1 without a connection).
    static int DocumentLinksCount(const QString &OrderGUID);
    // Other stored orders of the kind with the same customer's or own number
    // (Column "nrzamwkontr" or "nrzamw"; any other is refused), or -1 when
    // the count failed.
    static int DuplicateNumberCount(const QString &Column, const QString &Value, int Rodzaj, const QString &OrderGUID);
    // The checks before an edited order's header is posted, in order; each
    // only warns (the post goes on):
    //  1. a counterparty with its sale blocked, with the setting
    //     "Blokuj_kontrahenta_przy_zam_i_zlecprod": told, Reported set, the
    //     rest skipped;
    //  2. a standing order (zamwpermn 1) holding goods lines, with
    //     "Zamowienia cykliczne - tylko Uslugi": told, the rest skipped;
    //  3. with "Ostrzeganie o powtorzeniu nr zamow kontrah": another order
    //     of the kind with the customer's number sets Reported and is told;
    //  4. with "Ostrzeganie o powtorzeniu numeru zamowienia": another order
    //     with the number is told once (Reported then set; a second post
    //     passes); without a duplicate, or without the setting (Reported
    //     cleared), FillDates says to fill the empty issue and receipt dates.
    // A count that cannot be read skips the steps after it. The settings
    // are read from the section "Zamowienia" (the first from the documents').
    struct THeaderPost {
        QString GUID, KontrGUID, KontrSymbol, Nrzamw, NrzamwKontr;
        int Rodzaj = 0, ZamwPermn = 0;
    };
    struct THeaderVerdict {
        QStringList Messages;
        bool FillDates = false;
    };
    static THeaderVerdict CheckHeaderBeforePost(const THeaderPost &Header, bool &Reported);

    // The register's deletion rules of the order, in order: the right (level
    // 5 on "zmng|poziom", else on the kind's own key), not on a trip, no
    // positions and a net value of exactly 0. The refusal's text, nullopt
    // when it may be deleted.
    static std::optional<QString> DeleteRefusal(const QString &OrderGUID);
    // Deletes the order and its positions in one transaction (the server's
    // guard judges the right again); the server's text when refused.
    static std::optional<QString> DeleteOrder(const QString &OrderGUID);
    // The counterparty's last contact, when the setting
    // "Uaktualniaj_ost_kontakt_po_wystawianiu_dok" is on.
    static void UpdateLastContact(const QString &KontrGUID);
    // Whether the order's edit copy is held (by another station's session).
    static bool EditedElsewhere(const QString &OrderGUID);
    static QString OrderRemarks(const QString &OrderGUID);

    // ---------------------------------------------------------------- realisation
    // The realisability rows of the order's positions of the side (0
    // receipts, 2 issues, 3 both); MogeZrealizowac is what the available
    // stock covers of what is left (all of it for a service). The caller owns it.
    static std::unique_ptr<TClientDataSet> OpenRealizowalnosc(const QString &OrderGUID, int Side);
    // The realisability of both sides of the order as the realisability
    // dialog shows it (labelled columns, the state text "Stan"); nullptr and
    // the reason in Refusal when the order does not exist or belongs to a
    // group the session's person does not see. The caller owns it.
    static std::unique_ptr<TClientDataSet> ShowRealizowalnosc(const QString &OrderGUID, QString &Refusal);
    // The pack list of a realisation through a warehouse transfer: the
    // goods lines still to issue, the quantity to pack now ("ilosc_zmpo",
    // what is left cut to what is available), the fields the transfer's
    // review writes (BezKontroliIlosci, ZamiennikUwagii). Caller owns.
    static std::unique_ptr<TClientDataSet> OpenPackList(const QString &OrderGUID);
    // The check of those rows (OrderEditingRules' CheckRealizowalnosc) with
    // the document setting "Akceptuj niedobor" and the order's warehouse name.
    static TRealisabilityCheck CheckRealizowalnosc(TDataSet *Rows, const QString &OrderGUID);
    // The side an order of the kind is realised from: 0 for orders to
    // suppliers (28, 74), 2 otherwise.
    static int RealisationSide(int Rodzaj);

    // A temporary order made normal: Tymczasowa 0 and the dispatch warehouse
    // on the header and every position, in one transaction (the server's
    // guard judges the change). The refusal ("TymczasowaNaNormalna: " and
    // the server's text), nullopt when done.
    static std::optional<QString> ConvertTemporaryToNormal(const QString &OrderGUID, int MagazynWys);
    // The kinds a new order may take (kind, description), by kind.
    static std::vector<std::pair<int, QString>> NewOrderKinds();
    // The receiving warehouse of an order to a supplier or an internal order
    // cleared on the header and its positions, in one transaction (the
    // server's guard judges the change right); the refusal, nullopt when done.
    static std::optional<QString> ClearReceivingWarehouse(const QString &OrderGUID);
    // The warehouses to choose from (idn, name), by name.
    static std::vector<std::pair<int, QString>> Warehouses();
    // The key of a returnable-baskets document: the MD5 digest of the text
    // (its Windows-1250 bytes) written as a braced upper-case GUID, the
    // 38-character form every document key has, so that the same text
    // always reaches the same document.
    static QString BasketDocumentKey(const QString &Text);
    // Whether a document (opng) of the key is stored.
    static bool DocumentExists(const QString &Guid);
    // The off-balance warehouses (pozabilans 1), the deposit's choice.
    static std::vector<std::pair<int, QString>> OffBalanceWarehouses();
    // The deposit of the realised order into the off-balance warehouse,
    // due on the day, made by the server (_ZAM_Kopiuj 'DEPOZYT'); the new
    // order's key in *NewGuid, or the server's refusal.
    static std::optional<QString> CreateDeposit(const QString &OrderGUID, int Warehouse, const QDate &Due,
                                                QString *NewGuid);

    // ---------------------------------------------------------------- closing
    struct TCloseAnswer {
        int Result = 0;   // 1 closed, 0 not (told why), 3 refused
        QString Message;
    };
    // The server's close of the order (_ZAM_Zamknij 'ZAMKNIJ'); OffersOnly
    // closes only an open offer ('ZAMKNIJ.OFERTE').
    static TCloseAnswer CloseOrder(const QString &OrderGUID, bool OffersOnly = false);

    // The order's status set by the server (zmng_status_set): one of
    // StatusChoices' values, under "Zmiana_statusu_zamowien" and the
    // order's change right; Result as CloseOrder's.
    static TCloseAnswer SetOrderStatus(const QString &OrderGUID, int Status);
    // The statuses the register offers, in order.
    static const QList<int> &StatusChoices();

    // ---------------------------------------------------------------- standing orders
    // The orders to realise by their completion date in the range: valued,
    // not deleted, with positions, not temporary, before their contract's
    // end; standing orders only (zamwpermn 1) when PermanentOnly; only the
    // counterparty's when KontrGUID is not empty. Caller owns.
    static std::unique_ptr<TClientDataSet> OpenOrdersToRealise(const QDate &From, const QDate &To, bool PermanentOnly,
                                                               const QString &KontrGUID);

private:
    int m_view;
    std::unique_ptr<TClientDataSet> m_positions, m_documents;
};

// The module of the run; nullptr until it is made or when its creation failed.
TDZamowienia *DZamowienia();
