#pragma once
// TOrdersCopy: the copies of orders the orders register makes, all of them
// by the server (C_Zelto_CloneTools), which checks the person's right to
// enter orders of the new kind, gives the number and counts the figures:
//  - CloneOrder: the copy of an order for a new completion date, of its own
//    kind (-1: every position of every version with what was realised) or
//    of another one (the current version, nothing realised; an offer's
//    lines never realisable), asked and checked against the counterparty's
//    orders of the day unless silent;
//  - CloneToOtherKind: the copy into a kind the user picks;
//  - the clone actions of the register (customer orders as job, supplier or
//    import orders, offers as offers): ConversionKind;
//  - the clone of chosen positions: PrepareSelection / ApplySelection /
//    CleanSelection over the session's table t_zmpo_select.
// Every call raises the database layer's error; typed values reach the
// server bound.

#include "core/DateTime.h"

#include <QDate>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class TClientDataSet;
class TDataSet;

class TOrdersCopy {
public:
    // The kind a copy keeps: its source's, with every version.
    static constexpr int KeepKind = -1;

    // The clone actions of the register, by the kinds they convert.
    enum TConversion { cvSameKind, cvAsJobOrder, cvAsSupplierOrder, cvAsImportOrder, cvAsOffer };
    // The kind the action makes of an order of SourceKind; 0 when the action
    // does nothing for it ("Klonuj ZM OO jako ZM DD" of an internal order).
    static int ConversionKind(TConversion Action, int SourceKind);

    struct TSource {
        QString GUID, KontrGUID;
        int Rodzaj = 0;
        TDateTime TerminRealizacji = 0;
        int Positions = 0;
    };
    // The stored order (nullopt without one).
    static std::optional<TSource> ReadSource(const QString &OrderGUID);
    // The working day after the date, by the run's calendar (100 days at most).
    static TDateTime NextWorkingDay(TDateTime Day);
    // Orders of the counterparty of the kind due on the date; 0 when the
    // count cannot be read.
    static int SameDayOrders(const QString &KontrGUID, const QDate &Day, int Kind);
    static inline const QString DueDateCaption = QStringLiteral("Podaj termin realizacji zamówienia...");
    static inline const QString SameDayQuestion = QStringLiteral(
        "Jest już złożone zamówienie takiego kontrahenta z realizacją na ten dzień\rCzy chcesz utworzyć nowe?");

    // The login in the connection's variable @`session.Registration.IdnUser`,
    // which the server's copies name as their author.
    static void StoreLogin();

    struct TCopied {
        QString GUID, Number, Message;
    };
    // The server's copy of the order into the kind, due on the date (invalid:
    // the next working day after the source's). An empty GUID when the
    // source has no positions.
    static TCopied CopyOnServer(const QString &OrderGUID, int Kind, const QDate &Due);

    // The whole copy road: nothing for a missing order or one without
    // positions; the date (the next working day after the source's) asked
    // unless Silent, cancel stops; an order of the counterparty of the kind
    // (the source's for KeepKind) due that day asks SameDayQuestion (default
    // yes). NewGUID the copy's key; true when a copy was made.
    static bool CloneOrder(const QString &OrderGUID, QString &NewGUID, int Kind, bool Silent);

    // The valid kinds of the orders group (kind, name), by kind.
    static std::vector<std::pair<int, QString>> OrderKinds();
    static inline const QString KindChoiceCaption = QStringLiteral("Wybór rodzaju zamówienia");
    // The kind asked from OrderKinds() (the current one first); -1 on cancel.
    // Current: the kind offered first.
    static int AskKind(int Current);
    // The copy into a kind the user picks, due on the next working day.
    static bool CloneToOtherKind(const QString &OrderGUID, QString &NewGUID);

    // An offer into an order to a supplier (28) of the warehouse given, the
    // new order's key made here; the server's answer.
    static TCopied OfferToSupplierOrder(const QString &OfferGUID, int Warehouse);
    // An open offer into a customer's order of the kind (27 or 52) issued
    // from the warehouse; the offer is marked realised by the server.
    static TCopied OrderFromOffer(const QString &OfferGUID, int Kind, int Warehouse);
    static inline const QString OrderFromOfferQuestion =
        QStringLiteral("Zamówienie zostało skreowane.\r\nCzy chcesz je edytować?");
    // Whether the register offers the order from the offer: an offer of
    // another status than 2, 4 and 8, for a user of "ZM_TWORZ_ZAM_Z_OFERTY".
    static bool OrderFromOfferOffered(int Kind, int Status);

    // The positions of the order's current version in t_zmpo_select (the
    // server's PREPARE), read back; the caller owns them.
    static std::unique_ptr<TClientDataSet> PrepareSelection(const QString &OrderGUID, int Kind);
    // The rows' checked, terminrealizacji, ilosc, info and info2 written back
    // into t_zmpo_select by their guid.
    static void WriteSelection(TDataSet *Rows);
    // The ticked rows copied into a new order of the kind; the server's MSG.
    static QString ApplySelection(const QString &OrderGUID, int Kind);
    // The table dropped without a copy.
    static void CleanSelection(const QString &OrderGUID, int Kind);
};
