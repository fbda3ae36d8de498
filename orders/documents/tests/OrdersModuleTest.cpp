// The orders data module on the real server: the register's views against
// an independent count over generated orders, the positions' state text
// against the server's function, the price right, the editing rules and
// the server's close of orders, also as the program's own account calls it.

#include "orders/documents/D_Zamowienia.h"
#include "security/MessageDigest.h"
#include "orders/documents/OrderEditingRules.h"
#include "orders/documents/ShlZamowienia.h"

#include "support/WorkFixture.h"
#include "trade/documents/tests/SessionAccount.h"
#include "trade/registers/tests/ServerRights.h"

#include "core/Exceptions.h"
#include <QRegularExpression>
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "filters/FilterConteners.h"
#include "filters/FilterItem.h"
#include "settings/D_RegKelt.h"
#include "trade/documents/OPNGInfo.h"

#include <QRandomGenerator>
#include <QScopeGuard>
#include <thread>
#include <unistd.h>

namespace {

// Shared base of the tests on the real server. The conn connection prepares and inspects rows.
// Tests that need a station's rights open a second connection for user E and point work at it, so
// that the module's own calls run under that account while one() and exec() still go through conn.
class OrdersModule : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        for (const char *sql : {"DELETE FROM zmng", "DELETE FROM zmpo", "DELETE FROM TowrPo", "DELETE FROM oppo",
                                "DELETE FROM opng", "DELETE FROM log"})
            exec(sql);
        // The rights of user E are dropped before each test as well as after it, so that a run
        // that broke off midway leaves no level behind to alter the next result.
        DropServerRights(*conn, Db().Name(), QStringLiteral("E"));
    }
    void TearDown() override
    {
        // Done before the base class takes down its part, because dropping the rights still needs
        // conn.
        DropServerRights(*conn, Db().Name(), QStringLiteral("E"));
        WorkFixture::TearDown();
    }
    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    void exec(const char *sql) { exec(QString::fromUtf8(sql)); }
    // Gives the first column of the first row as text. A result with no rows comes back as an
    // empty string, so a caller cannot tell it from a stored empty text.
    QString one(const QString &sql)
    {
        auto r = conn->ExecuteQuery(sql);
        return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
    }
    QString one(const char *sql) { return one(QString::fromUtf8(sql)); }
    // The list of the module in a view, every filter off; its GUIDs sorted.
    QStringList listed(TDZamowienia &m, int view)
    {
        // Filters are switched off on every call, so that only the view decides what is listed and
        // an active default filter cannot narrow it.
        for (int i = 0; i < m.FC->Filters()->Count(); ++i)
            m.FC->Filters()->Item(i)->SetActive(false);
        m.SetView(view);
        m.EnsureListsOpen();
        QStringList guids;
        for (m.cdsZmNg->First(); !m.cdsZmNg->Eof(); m.cdsZmNg->Next())
            guids << m.cdsZmNg->FieldByName(QStringLiteral("GUID"))->AsString();
        // Sorting makes the comparison one of sets: the order in which the module lists its rows
        // is not under test here.
        guids.sort();
        return guids;
    }
};

// Generated orders of every kind and state, their lines in stock or short:
// each view lists exactly the orders its rule, worked out here, names.
TEST_F(OrdersModule, EveryViewListsTheOrdersItsRuleNames)
{
    // The fixed seed makes every run build the same 120 orders, so a view that differs can be
    // looked into again.
    QRandomGenerator rng(1701);
    struct GenOrder {
        QString Guid;
        int Kind, Status, Lines, Realised;
        int Open, Covered, Some;   // open goods lines to issue: covered in full, covered in part or more
        qint64 Grosze;             // the net value
    };
    std::vector<GenOrder> orders;
    const int kinds[] = {27, 28, 52, 74, 87, 91, 110};
    // What is free is the quantity less the reservation: 100, 1 and 0 pieces. Each generated line
    // asks for 2, so {T-FULL} covers it whole, {T-PART} covers half and {T-NONE} covers nothing.
    exec("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc, zarezerwowano) VALUES ('{T-FULL}', 1, 100, 0), "
         "('{T-PART}', 1, 2, 1), ('{T-NONE}', 1, 5, 5)");
    for (int n = 0; n < 120; ++n) {
        GenOrder o;
        o.Guid = QStringLiteral("{O-%1}").arg(n, 3, 10, QLatin1Char('0'));
        o.Kind = kinds[rng.bounded(7)];
        // Three of the six entries are 0, so about half of the orders carry no status and their
        // state depends on their lines alone.
        o.Status = QList<int>{0, 0, 0, 2, 8, 64}[rng.bounded(6)];
        // From 0 to 3 lines; the orders without lines test that an empty order does not pass as
        // realised.
        o.Lines = int(rng.bounded(4));
        o.Open = o.Covered = o.Some = 0;
        int realised = 0;
        for (int l = 0; l < o.Lines; ++l) {
            const char *goods[] = {"{T-FULL}", "{T-PART}", "{T-NONE}"};
            const int g = int(rng.bounded(3));
            const bool done = rng.bounded(3) == 0;
            const int service = rng.bounded(6) == 0 ? 1 : 0;
            realised += done ? 1 : 0;
            // Only lines that are neither realised nor services count towards the stock views. An
            // order whose unrealised lines are all services has Open 0 and belongs to none of
            // those three views.
            if (!done && !service) {
                ++o.Open;
                o.Covered += g == 0 ? 1 : 0;
                o.Some += g != 2 ? 1 : 0;
            }
            // A line orders 2 and has either 2 or 0 realised, so no line is half done. The line
            // count and the realised count kept in the order's header below therefore describe its
            // lines exactly.
            exec(QStringLiteral("INSERT INTO zmpo (GUID, idnng, idntowr, ilosc, zrealizowano, MagTyp, idnmagazyn, "
                                "wersja, usluga) VALUES ('{P-%1-%2}', '%1', '%3', 2, %4, 2, 1, 0, %5)")
                     .arg(o.Guid)
                     .arg(l)
                     .arg(QLatin1String(goods[g]))
                     .arg(done ? 2 : 0)
                     .arg(service));
        }
        o.Realised = realised;
        // Values run from -100000 to 4899999 grosze, so negative orders take part in the sums too.
        // Whole grosze are kept here and divided by 100 only in the SQL, which keeps the expected
        // total free of rounding.
        o.Grosze = qint64(rng.bounded(5000000)) - 100000;
        exec(QStringLiteral("INSERT INTO zmng (GUID, rodzaj, status, ilepoz, ilepozzreal, wersja, datawystaw, netto) "
                            "VALUES ('%1', %2, %3, %4, %5, 0, CURDATE(), %6 / 100)")
                 .arg(o.Guid)
                 .arg(o.Kind)
                 .arg(o.Status)
                 .arg(o.Lines)
                 .arg(realised)
                 .arg(o.Grosze));
        orders.push_back(o);
    }
    // An order is realised by its status alone (2 or 8), or when all its lines are. With 0 lines
    // the second condition would hold as 0 >= 0, hence the check that there are any.
    auto realised = [](const GenOrder &o) {
        return o.Status == 2 || o.Status == 8 || (o.Lines > 0 && o.Realised >= o.Lines);
    };
    auto supplier = [](const GenOrder &o) { return o.Kind == 28 || o.Kind == 74; };
    auto customer = [](const GenOrder &o) { return o.Kind == 27 || o.Kind == 52; };
    // The position in this array is the view's number, so the rules must stay in the order of the
    // views. Views 7 to 9 divide the customers' unrealised orders with open goods lines. With one
    // {T-FULL} and one {T-NONE} line, Open is 2, Covered 1 and Some 1, which is view 8. A single
    // {T-PART} line gives 1, 0 and 1, and also falls there. A view added without a rule would
    // leave an empty function, which throws when it is called.
    const std::function<bool(const GenOrder &)> rules[TShlZamowienia::ViewCount] = {
        [](const GenOrder &) { return true; },
        supplier,
        [&](const GenOrder &o) { return supplier(o) && realised(o); },
        [&](const GenOrder &o) { return supplier(o) && !realised(o); },
        customer,
        [&](const GenOrder &o) { return customer(o) && realised(o); },
        [&](const GenOrder &o) { return customer(o) && !realised(o); },
        [&](const GenOrder &o) { return customer(o) && !realised(o) && o.Open > 0 && o.Some == 0; },
        [&](const GenOrder &o) { return customer(o) && !realised(o) && o.Some > 0 && o.Covered < o.Open; },
        [&](const GenOrder &o) { return customer(o) && !realised(o) && o.Open > 0 && o.Covered == o.Open; },
        [](const GenOrder &o) { return o.Kind == 87 || o.Kind == 110; },
        [](const GenOrder &o) { return o.Status == 64; },
    };
    TDZamowienia m;
    for (int view = 0; view < TShlZamowienia::ViewCount; ++view) {
        SCOPED_TRACE(TShlZamowienia::ViewNames().at(view).toStdString());
        QStringList expected;
        qint64 grosze = 0;
        for (const GenOrder &o : orders)
            if (rules[view](o)) {
                expected << o.Guid;
                grosze += o.Grosze;
            }
        expected.sort();
        // The list and the footer are checked against the same expected orders, so a footer that
        // ignored the view would show at once.
        EXPECT_EQ(listed(m, view), expected);
        // The footer's net sum, from the server, is the views' orders' values.
        EXPECT_EQ(m.ReadFooterSums().value(QStringLiteral("netto")), Currency::FromRaw(grosze * 100));
    }
    // The captions as the selectors show them: 8 spaces a level.
    EXPECT_EQ(TShlZamowienia::IndentedViewName(8), QStringLiteral("                        Gotowe częściowo"));
    // View 10 stands at the top level and gets no indent. The space after its caption is part of
    // the expected text.
    EXPECT_EQ(TShlZamowienia::IndentedViewName(10), QStringLiteral("Oferty "));
}

// The state text a position shows is the server's function, over generated
// quantities, kinds of line and stock.
TEST_F(OrdersModule, ThePositionsStateTextIsTheServersOverGeneratedCases)
{
    // As with the orders above, a fixed seed keeps the 400 cases the same in every run.
    QRandomGenerator rng(99);
    QStringList rows;
    struct Case {
        int Usluga, MagTyp;
        double Zreal, Ilosc, Dostepne;
    };
    std::vector<Case> cases;
    for (int i = 0; i < 400; ++i) {
        // About one case in five or more orders nothing; the rest go up to 39.999 in steps of a
        // thousandth.
        const double ilosc = rng.bounded(5) == 0 ? 0 : rng.bounded(40000) / 1000.0;
        // Nothing realised, all of it, half, one more than ordered, and nothing again. The overrun
        // makes the remaining quantity negative: 5 ordered and 6 realised leave -1.
        const double zreal = QList<double>{0, ilosc, ilosc / 2, ilosc + 1, 0}[rng.bounded(5)];
        // The available stock runs from -10 to 49.999, so cases with less than nothing on hand are
        // included.
        const double dostepne = rng.bounded(60000) / 1000.0 - 10;
        cases.push_back({int(rng.bounded(2)), rng.bounded(3) == 0 ? 0 : 2, zreal, ilosc, dostepne});
        const Case &c = cases.back();
        // The last argument, %4 - %3, is the quantity left, worked out by the server just as the
        // client's call below works it out from Ilosc and Zreal. The kind is fixed at 27.
        rows << QStringLiteral("SELECT %1 AS n, GetRealizowalnoscInfo(%2, %3, %4, %5, 27, %6, %4 - %3) AS t")
                    .arg(i)
                    .arg(c.Usluga)
                    .arg(c.Zreal, 0, 'f', 3)
                    .arg(c.Ilosc, 0, 'f', 3)
                    .arg(c.MagTyp)
                    .arg(c.Dostepne, 0, 'f', 3);
    }
    // All cases go to the server as one query. A UNION ALL promises no row order, so the rows are
    // sorted by n, which ties row i to case i.
    auto r = conn->ExecuteQuery(rows.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY n"));
    // An assertion that stops the test, because the loop below reads row i for every case.
    ASSERT_EQ(r->RowCount(), int(cases.size()));
    for (int i = 0; i < int(cases.size()); ++i) {
        const Case &c = cases[size_t(i)];
        SCOPED_TRACE(i);
        EXPECT_EQ(VarToStr(r->Value(i, 1)),
                  RealizowalnoscInfoText(c.Usluga, c.Zreal, c.Ilosc, c.MagTyp, c.Dostepne, c.Ilosc - c.Zreal));
    }
}

// A baskets document's key is the text's MD5 in the braced 38-character
// form of every document key: the same text the same key, Polish letters
// digested as their Windows-1250 bytes.
TEST(OrderBasketKeys, TheDigestIsWrittenAsABracedGuid)
{
    const QRegularExpression braced(QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    for (const QString &text : {QStringLiteral("WYD2026-12-301{A}{B}"), QStringLiteral("ZWR2026-12-301{A}{B}"),
                                QStringLiteral("BO_KOSZE_{B}"), QStringLiteral("BO_KOSZE_żółć"), QString()}) {
        const QString key = TDZamowienia::BasketDocumentKey(text);
        // The length is 32 digits, 4 dashes and 2 braces, which makes 38.
        EXPECT_EQ(key.size(), 38);
        EXPECT_TRUE(braced.match(key).hasMatch()) << key.toStdString();
        // Without its dashes the key is a brace, 32 digits and a brace, so mid(1, 32) is the bare
        // digest. This proves that the grouping neither drops nor moves a digit.
        EXPECT_EQ(QString(key).remove(QLatin1Char('-')).mid(1, 32), StringDigestHex(2, text).toUpper());
        EXPECT_EQ(TDZamowienia::BasketDocumentKey(text), key);
    }
    EXPECT_EQ(TDZamowienia::BasketDocumentKey(QString()), QStringLiteral("{D41D8CD9-8F00-B204-E980-0998ECF8427E}"));
    // Texts that differ only in their prefix must give different keys, or the two documents would
    // share one.
    EXPECT_NE(TDZamowienia::BasketDocumentKey(QStringLiteral("WYD1")), TDZamowienia::BasketDocumentKey(QStringLiteral("ZWR1")));
}

TEST(OrderEditingRules, TextsQuantitiesAndRealisationChecks)
{
    // Days past the due date are shown as a positive count with a different wording, and day 0
    // still counts as remaining.
    EXPECT_EQ(PozostaloDniText(-3), QStringLiteral("Przekroczono 3 dni"));
    EXPECT_EQ(PozostaloDniText(0), QStringLiteral("Pozostało 0 dni"));
    EXPECT_EQ(PozostaloDniText(12), QStringLiteral("Pozostało 12 dni"));
    EXPECT_EQ(ZamwPermnText(2), QStringLiteral("Cykliczne"));
    EXPECT_EQ(RealizacjaInfoText(0, 0), QStringLiteral("ZAMKNIĘTA"));
    EXPECT_EQ(RealizacjaInfoText(5, 2), QStringLiteral("NIE ZREALIZOWANA"));
    // A quantity may fall short of the realised one by a hair: 9.99999 against 10 passes, while
    // 9.9999 is refused. The same 9.9999 passes for a service and for returnable packaging, which
    // are exempt.
    const struct {
        double Ilosc, Zreal;
        int Usluga, Opakowanie;
        bool Refused;
    } quantities[] = {{9.99999, 10, 0, 0, false}, {9.9999, 10, 0, 0, true}, {9.9999, 10, 1, 0, false},
                      {9.9999, 10, 0, 1, false},  {10, 10, 0, 0, false},    {0, 3, 0, 0, true}};
    for (const auto &q : quantities) {
        SCOPED_TRACE(q.Ilosc);
        const auto refusal = PositionQuantityRefusal(q.Ilosc, q.Zreal, q.Usluga, q.Opakowanie, QStringLiteral("Mleko"));
        EXPECT_EQ(refusal.has_value(), q.Refused);
        if (refusal) {
            EXPECT_EQ(*refusal, QStringLiteral("Ilość nie może być mniejsza niż ilość dotychczas zrealizowana! Dot. "
                                               "towaru Mleko "));
        }
    }
    // Both kinds are refused as offers even when neither of the other two arguments gives a
    // reason.
    for (int kind : {87, 108})
        EXPECT_EQ(RealisationRefusal(kind, 0, false), OffersNotRealisedText);
    EXPECT_EQ(RealisationRefusal(27, 1, false), TemporaryNotRealisedText);
    EXPECT_EQ(RealisationRefusal(27, 0, true), RealisedElsewhereText);
    EXPECT_FALSE(RealisationRefusal(27, 0, false));
    // A transfer needs two different warehouses: 1 and 1 is refused, and so is 1 with 0, where the
    // second is not chosen. 1 and 2 pass.
    EXPECT_EQ(TransferRealisationRefusal(0, 1, 1, false), TransferWarehousesText);
    EXPECT_EQ(TransferRealisationRefusal(0, 1, 0, false), TransferWarehousesText);
    EXPECT_FALSE(TransferRealisationRefusal(0, 1, 2, false));

    // A row holds what can be realised now, what is left, and whether it is a service. Thus {0, 2,
    // 0} is a goods line with 2 left and nothing on hand, and one line such as {1, 3, 0} is enough
    // for the whole order to pass. Accepting a shortage turns the refusal into a silent pass,
    // while an order of services passes with a warning.
    const struct {
        const char *Name;
        std::vector<TRealisabilityRow> Rows;
        bool Accept, Passed;
        const char *Error, *Message, *Warning;
    } checks[] = {
        {"none", {}, false, false, "Brak pozycji w zamówieniu!", "", ""},
        {"services", {{2, 2, 1}, {1, 1, 1}}, false, true, "", "",
         "UWAGA\rWszystkie pozycje w zamówieniu\rsą usługami!"},
        {"short", {{0, 2, 0}, {0, 3, 0}}, false, false, "Brak pozycji do realizacji!",
         "Żadna z 2 pozycji zamówienia nie może być realizowana\rze względu na brak w magazynie: \"Magazyn główny\".",
         ""},
        {"short accepted", {{0, 2, 0}, {0, 3, 0}}, true, true, "", "", ""},
        {"realised", {{0, 0, 0}}, false, false, "Wszystkie pozycje w zamówieniu", "są już zrealizowane!", ""},
        {"one", {{0, 2, 0}, {1, 3, 0}}, false, true, "", "", ""},
    };
    for (const auto &c : checks) {
        SCOPED_TRACE(c.Name);
        const TRealisabilityCheck r = CheckRealizowalnosc(c.Rows, c.Accept, QStringLiteral("Magazyn główny"));
        EXPECT_EQ(r.Passed, c.Passed);
        EXPECT_EQ(r.Error, QString::fromUtf8(c.Error));
        EXPECT_EQ(r.Message, QString::fromUtf8(c.Message));
        EXPECT_EQ(r.Warning, QString::fromUtf8(c.Warning));
    }
}

// The positions and the documents realising a position: purchase prices
// 0 without the right, the days left, the side 3 rows of sides 0 and 2 only.
TEST_F(OrdersModule, PositionsDocumentsAndRealisabilityRows)
{
    exec("INSERT INTO zmng (GUID, rodzaj, wersja) VALUES ('{Z1}', 27, 1)");
    exec("INSERT INTO zmpo (idn, GUID, idnng, idntowr, ilosc, zrealizowano, MagTyp, idnmagazyn, wersja, lp, cenanet, "
         "terminrealizacji) VALUES (501, '{P1}', '{Z1}', '{T1}', 4, 1, 2, 1, 1, 1, 10, CURDATE() - INTERVAL 3 DAY), "
         "(502, '{P2}', '{Z1}', '{T2}', 2, 0, 0, 1, 1, 2, 7, CURDATE()), "
         "(503, '{P3}', '{Z1}', '{T3}', 2, 0, 1, 1, 1, 3, 5, CURDATE()), "
         "(504, '{P4}', '{Z1}', '{T4}', 9, 0, 2, 1, 0, 1, 5, CURDATE())");
    exec("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc, zarezerwowano) VALUES ('{T1}', 1, 2, 0)");
    exec("INSERT INTO opng (GUID, rodzaj, grupaoper, nrdokfin) VALUES ('{D1}', 1, 0, 'FV 1'), ('{D2}', 5, 1, 'FZ 1')");
    // Both document lines point at position {P1}, one from a document of group 0 and one from
    // group 1. Only the latter's value is hidden below.
    exec("INSERT INTO oppo (GUID, GUIDNg, GUIDzm, ilosc, cenanet, wartnet) VALUES ('{O1}', '{D1}', '{P1}', 1, 10, 10), "
         "('{O2}', '{D2}', '{P1}', 1, 6, 6)");
    TDZamowienia m;
    for (const bool visible : {true, false}) {
        SCOPED_TRACE(visible);
        TClientDataSet *p = m.OpenPositions(QStringLiteral("{Z1}"), 1, visible);
        ASSERT_EQ(p->RecordCount(), 3);
        QStringList seen;
        // The days left are read through DisplayText, because the expected words are how the field
        // is shown, whereas the other columns are compared by their values.
        for (p->First(); !p->Eof(); p->Next())
            seen << QStringLiteral("%1:%2:%3:%4")
                        .arg(p->FieldByName(QStringLiteral("idn"))->AsInteger())
                        .arg(p->FieldByName(QStringLiteral("cenanet"))->AsFloat())
                        .arg(p->FieldByName(QStringLiteral("pozostalodni"))->DisplayText())
                        .arg(p->FieldByName(QStringLiteral("stan_txt"))->AsString());
        EXPECT_EQ(seen, (QStringList{QStringLiteral("501:10:Przekroczono 3 dni:Częściowo do realizacji"),
                                     QStringLiteral("502:%1:Pozostało 0 dni:Przychód").arg(visible ? 7 : 0),
                                     QStringLiteral("503:5:Pozostało 0 dni:Przychód")}));
        TClientDataSet *d = m.OpenDocuments(501, visible);
        QStringList prices;
        for (d->First(); !d->Eof(); d->Next())
            prices << d->FieldByName(QStringLiteral("nrdokfin"))->AsString() + u'=' +
                          QString::number(d->FieldByName(QStringLiteral("wartnet"))->AsFloat());
        prices.sort();
        // The value 10 of FV 1 shows in both passes, while the 6 of FZ 1 turns into 0 when
        // purchase prices are not visible.
        EXPECT_EQ(prices, (QStringList{QStringLiteral("FV 1=10"), QStringLiteral("FZ 1=%1").arg(visible ? 6 : 0)}));
    }
    // The count goes through the order's positions: {P1} has two document lines and the other
    // positions have none.
    EXPECT_EQ(TDZamowienia::DocumentLinksCount(QStringLiteral("{Z1}")), 2);
    const struct {
        int Side;
        const char *Lines;
    } sides[] = {{0, "502"}, {2, "501"}, {3, "501,502"}};
    for (const auto &s : sides) {
        auto rows = TDZamowienia::OpenRealizowalnosc(QStringLiteral("{Z1}"), s.Side);
        QStringList idns;
        for (rows->First(); !rows->Eof(); rows->Next())
            idns << rows->FieldByName(QStringLiteral("idn"))->AsString();
        idns.sort();
        EXPECT_EQ(idns.join(u','), QString::fromLatin1(s.Lines)) << s.Side;
    }
    // What the stock covers of the issue line: 2 of the 3 left.
    auto rows = TDZamowienia::OpenRealizowalnosc(QStringLiteral("{Z1}"), 2);
    EXPECT_EQ(rows->FieldByName(QStringLiteral("MogeZrealizowac"))->AsFloat(), 2.0);
}

// The duplicate counts bind what is typed: a quote or a condition in the
// number is only a number that no order has.
TEST_F(OrdersModule, DuplicateNumbersAreCountedOnTheTypedTextAsItStands)
{
    exec("INSERT INTO zmng (GUID, rodzaj, nrzamw, nrzamwkontr) VALUES ('{A}', 27, 'ZM 1', 'K/1'), "
         "('{B}', 27, 'ZM 2', ''), ('{C}', 28, 'ZM 3', 'K/1')");
    // An order does not count itself, so {A} gets 0 for its own K/1. {B} gets 1 and not 2, because
    // {C} holds the same number under another kind. An empty number gives 0 although {B} has an
    // empty one too. A column name cannot be bound like a value, so a name outside the accepted
    // ones is answered with -1.
    const struct {
        const char *Column, *Value;
        int Kind;
        const char *Guid;
        int Count;
    } cases[] = {{"nrzamwkontr", "K/1", 27, "{B}", 1},      {"nrzamwkontr", "K/1", 27, "{A}", 0},
                 {"nrzamw", "ZM 1", 27, "{NEW}", 1},       {"nrzamw", "x' OR '1'='1", 27, "{NEW}", 0},
                 {"nrzamwkontr", "", 27, "{NEW}", 0},      {"nrzamw OR 1=1 --", "ZM 1", 27, "{NEW}", -1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Value);
        EXPECT_EQ(TDZamowienia::DuplicateNumberCount(QString::fromUtf8(c.Column), QString::fromUtf8(c.Value), c.Kind,
                                                     QString::fromUtf8(c.Guid)),
                  c.Count);
    }
}

// Deleting from the register: the right, the trip, the positions and the
// net value decide before anything is sent; the server's guard then judges
// the station's deletion again.
TEST_F(OrdersModule, DeletionKeepsToTheRightsTheTripAndAnEmptyOrder)
{
    // Each order isolates one reason: {E} has none, {N} has a value but no lines, {P} has a line
    // but no value, and {W} is tied to a trip.
    exec("INSERT INTO zmng (GUID, rodzaj, netto, wyjazdGUID) VALUES ('{E}', 27, 0, ''), ('{N}', 27, 10, ''), "
         "('{P}', 27, 0, ''), ('{W}', 27, 0, '{TRIP}')");
    exec("INSERT INTO zmpo (GUID, idnng, ilosc) VALUES ('{PP}', '{P}', 1)");
    const struct {
        const char *Guid;
        const char *Refusal;
    } cases[] = {{"{E}", nullptr},
                 {"{N}", "Nie możesz usunąć tego zamówienia. Zamówienie zawiera pozycje i jego wartość jest nie zerowa."},
                 {"{P}", "Nie możesz usunąć tego zamówienia. Zamówienie zawiera pozycje i jego wartość jest nie zerowa."},
                 {"{W}", "Zamówienie jest już podpięte pod wyjazd i nie może być usunięte."}};
    // An administrator passes the check of rights, which leaves the trip, the positions and the
    // value as the only grounds for refusal.
    auto admin = std::make_shared<FakeUser>(QStringLiteral("admin"));
    Services::Install<IUser>(admin);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Guid);
        const auto refusal = TDZamowienia::DeleteRefusal(QString::fromUtf8(c.Guid));
        EXPECT_EQ(refusal.value_or(QString()), c.Refusal ? QString::fromUtf8(c.Refusal) : QString());
    }
    // A user at level 4 of both keys is refused by the name of the kind's own key.
    struct Level4 : FakeUser {
        Level4() : FakeUser(QStringLiteral("ewa")) {}
        int GetLevel(const QString &) const override { return 4; }
        bool IsAdministrator() const override { return false; }
    };
    Services::Install<IUser>(std::make_shared<Level4>());
    // {E} was deletable for the administrator a moment ago, so the right is the sole reason for
    // this refusal.
    EXPECT_EQ(TDZamowienia::DeleteRefusal(QStringLiteral("{E}")).value_or(QString()),
              QStringLiteral("Brak uprawnienia do usuwania dokumentu (\"zmng|rodzaj|OO\")."));
    // The station's own deletion meets the guard: level 4 keeps the order.
    TestSessionAccount account(*conn, conn->Params(), Db().Name(), QStringLiteral("t170del_%1").arg(::getpid()),
                               QStringLiteral("Usun.170zm"));
    auto station = account.Connect("E", "ewa");
    work->SetConnectionIfSQL(station.get());
    // Declared after station, this guard runs before the station is destroyed. Work therefore gets
    // conn back first and is not left with a connection that has gone.
    const auto restore = qScopeGuard([this] { work->SetConnectionIfSQL(conn.get()); });
    GrantServerRight(*conn, Db().Name(), QStringLiteral("E"), QStringLiteral("zmng|rodzaj|OO"), 4);
    EXPECT_TRUE(TDZamowienia::DeleteOrder(QStringLiteral("{E}")).value_or(QString()).contains(QStringLiteral("usuwania")));
    // Read through conn, and so independent of what the station may see: the row is really still
    // there.
    EXPECT_EQ(one("SELECT COUNT(*) FROM zmng WHERE GUID = '{E}'"), QStringLiteral("1"));
    // Only the server's right rises to 5, while the installed client user still reports level 4.
    // The deletion now succeeds, so DeleteOrder leaves the judgement of the right to the server.
    GrantServerRight(*conn, Db().Name(), QStringLiteral("E"), QStringLiteral("zmng|rodzaj|OO"), 5);
    EXPECT_FALSE(TDZamowienia::DeleteOrder(QStringLiteral("{E}")));
    EXPECT_EQ(one("SELECT COUNT(*) FROM zmng WHERE GUID = '{E}'"), QStringLiteral("0"));
}

// The close as the program's account calls it: the change right of the
// order's kind, only open offers for the offers' close, one log row per
// close even with two stations at once, refused inside a transaction.
TEST_F(OrdersModule, TheServerClosesOrdersAndOffersUnderTheirRights)
{
    exec("INSERT INTO zmng (GUID, rodzaj, status) VALUES ('{Z27}', 27, 0), ('{Z87}', 87, 0), ('{Z87S}', 87, 2), "
         "('{Z28}', 28, 0)");
    // The process number in the account's name keeps test runs going on at the same time from
    // using one another's account.
    TestSessionAccount account(*conn, conn->Params(), Db().Name(), QStringLiteral("t172close_%1").arg(::getpid()),
                               QStringLiteral("Zamknij.172"));
    auto station = account.Connect("E", "ewa");
    work->SetConnectionIfSQL(station.get());
    const auto restore = qScopeGuard([this] { work->SetConnectionIfSQL(conn.get()); });
    // Level 2 for the orders' key is too low to close {Z27}, whereas level 4 suffices for the
    // other two kinds.
    GrantServerRight(*conn, Db().Name(), QStringLiteral("E"), QStringLiteral("zmng|rodzaj|OO"), 2);
    GrantServerRight(*conn, Db().Name(), QStringLiteral("E"), QStringLiteral("zmng|rodzaj|OF"), 4);
    GrantServerRight(*conn, Db().Name(), QStringLiteral("E"), QStringLiteral("zmng|rodzaj|DD"), 4);
    // Result 3 is a refusal for want of the right, 0 means nothing was closed and 1 means closed.
    // The order of the cases matters: {Z28} is skipped by the offers' close and closed later by
    // the plain one, and {Z87} gives 1 first and then 0 because it is already closed.
    const struct {
        const char *Guid;
        bool Offers;
        int Result;
    } cases[] = {{"{Z27}", false, 3}, {"{Z28}", true, 0}, {"{Z87S}", true, 0}, {"{Z87}", true, 1},
                 {"{Z87}", false, 0}, {"{NONE}", false, 0}, {"{Z28}", false, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Guid);
        EXPECT_EQ(TDZamowienia::CloseOrder(QString::fromUtf8(c.Guid), c.Offers).Result, c.Result);
    }
    // A closed order carries status 8. {Z87S} keeps its 2, so the offers' close did not overwrite
    // a status set earlier.
    EXPECT_EQ(one("SELECT GROUP_CONCAT(GUID, ':', status ORDER BY GUID) FROM zmng"),
              QStringLiteral("{Z27}:0,{Z28}:8,{Z87S}:2,{Z87}:8"));
    // Just the two successful closes are logged, with action 3 for the order and 5 for the offer.
    // The refused and idle calls write nothing.
    EXPECT_EQ(one("SELECT GROUP_CONCAT(GUIDlink, ':', czynnosc ORDER BY GUIDlink) FROM log WHERE miejsce = 3000"),
              QStringLiteral("{Z28}:3,{Z87}:5"));
    // A caller's open transaction: refused, nothing changed.
    GrantServerRight(*conn, Db().Name(), QStringLiteral("E"), QStringLiteral("zmng|rodzaj|OO"), 4);
    station->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    EXPECT_ANY_THROW(TDZamowienia::CloseOrder(QStringLiteral("{Z27}")));
    // Ends the station's transaction; otherwise the calls that follow would be refused for the
    // same reason.
    station->ExecuteDirect(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(one("SELECT status FROM zmng WHERE GUID = '{Z27}'"), QStringLiteral("0"));
    // Tables of the routine's names in the station's session change nothing.
    for (const char *t : {"zmng", "log_entries", "log", "zmpo"})
        station->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE %1 (GUID VARCHAR(38), rodzaj INT, status INT, "
                                              "ugrpGUID VARCHAR(38), idnuser VARCHAR(50))")
                                   .arg(QLatin1String(t)));
    // The temporary row presents {Z27} as an open offer of kind 87. A routine that read it would
    // close it and answer 1; the real order is of kind 27, so the offers' close must answer 0.
    station->ExecuteDirect(QStringLiteral("INSERT INTO zmng VALUES ('{Z27}', 87, 0, '', '')"));
    EXPECT_EQ(TDZamowienia::CloseOrder(QStringLiteral("{Z27}"), true).Result, 0);
    // The temporary tables are dropped so that the station's next statements reach the real zmng
    // again; the plain update below would otherwise only touch the temporary row.
    for (const char *t : {"zmng", "log_entries", "log", "zmpo"})
        station->ExecuteDirect(QStringLiteral("DROP TEMPORARY TABLE %1").arg(QLatin1String(t)));
    // A plain status change by the station is refused by the guard.
    EXPECT_ANY_THROW(station->ExecuteDirect(QStringLiteral("UPDATE zmng SET status = 8 WHERE GUID = '{Z27}'")));
    // Two stations closing one order: one close, one log row.
    auto second = account.Connect("E", "ewa");
    // Each thread writes its own element and uses its own connection, so neither needs a lock. The
    // results are read after both joins.
    std::vector<int> results(2, -1);
    std::thread a([&] {
        auto r = station->ExecuteQuery(QStringLiteral("CALL _ZAM_Zamknij('ZAMKNIJ', '{Z27}', '', '', '')"));
        results[0] = r->Value(0, 0).ToInt();
    });
    std::thread b([&] {
        auto r = second->ExecuteQuery(QStringLiteral("CALL _ZAM_Zamknij('ZAMKNIJ', '{Z27}', '', '', '')"));
        results[1] = r->Value(0, 0).ToInt();
    });
    a.join();
    b.join();
    // One station gets 1 for the close and the other 0 for an order already closed, whichever
    // comes first.
    EXPECT_EQ(results[0] + results[1], 1);
    EXPECT_EQ(one("SELECT COUNT(*) FROM log WHERE GUIDlink = '{Z27}'"), QStringLiteral("1"));
}

// A close killed between the change and its log row leaves neither.
TEST_F(OrdersModule, AKilledCloseLeavesNothing)
{
    exec("INSERT INTO zmng (GUID, rodzaj, status) VALUES ('{K27}', 27, 0)");
    GrantServerRight(*conn, Db().Name(), QStringLiteral("E"), QStringLiteral("zmng|rodzaj|OO"), 4);
    TestSessionAccount account(*conn, conn->Params(), Db().Name(), QStringLiteral("t172kill_%1").arg(::getpid()),
                               QStringLiteral("Zamknij.172k"));
    auto victim = account.Connect("E", "ewa");
    // An empty answer means that the call was caught waiting for the log table and killed there.
    // Without this check the untouched status and the empty log below would also fit a close that
    // never got that far.
    EXPECT_EQ(KillCallWaitingForTable(*conn, *victim, QStringLiteral("log"),
                                      QStringLiteral("CALL _ZAM_Zamknij('ZAMKNIJ', '{K27}', '', '', '')")),
              QString())
        << "the close never waited for the log";
    // The status is back at 0, so the change made before the log row was undone together with it.
    EXPECT_EQ(one("SELECT status FROM zmng WHERE GUID = '{K27}'"), QStringLiteral("0"));
    EXPECT_EQ(one("SELECT COUNT(*) FROM log"), QStringLiteral("0"));
}

// The status set from the register: the status right and the order's
// change right, a status of the register's list only, once per value.
TEST_F(OrdersModule, TheStatusIsSetByTheServerUnderBothRights)
{
    exec("INSERT INTO zmng (GUID, rodzaj, status) VALUES ('{S27}', 27, 0)");
    TestSessionAccount account(*conn, conn->Params(), Db().Name(), QStringLiteral("t172st_%1").arg(::getpid()),
                               QStringLiteral("Status.172"));
    auto station = account.Connect("E", "ewa");
    work->SetConnectionIfSQL(station.get());
    const auto restore = qScopeGuard([this] { work->SetConnectionIfSQL(conn.get()); });
    // The cases build on one stored status. Lacking either right gives 3 and leaves 0. With both
    // rights, 16 is stored with result 1, the same 16 again gives 0 because nothing changes, and
    // going back to 0 gives 1.
    const struct {
        int StatusRight, KindRight, Status, Result;
        const char *Stored;
    } cases[] = {{0, 4, 16, 3, "0"}, {1, 2, 16, 3, "0"}, {1, 4, 16, 1, "16"}, {1, 4, 16, 0, "16"}, {1, 4, 0, 1, "0"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Status);
        GrantServerRight(*conn, Db().Name(), QStringLiteral("E"), QStringLiteral("Zmiana_statusu_zamowien"), c.StatusRight);
        GrantServerRight(*conn, Db().Name(), QStringLiteral("E"), QStringLiteral("zmng|rodzaj|OO"), c.KindRight);
        EXPECT_EQ(TDZamowienia::SetOrderStatus(QStringLiteral("{S27}"), c.Status).Result, c.Result);
        EXPECT_EQ(one("SELECT status FROM zmng WHERE GUID = '{S27}'"), QString::fromLatin1(c.Stored));
    }
    // Both rights are still granted from the last case, so the exception is owed to the value 5
    // alone.
    EXPECT_ANY_THROW(TDZamowienia::SetOrderStatus(QStringLiteral("{S27}"), 5));
    station->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    // Status 8 comes from a caller who already has a transaction open, which the routine refuses
    // just as the close does.
    EXPECT_ANY_THROW(TDZamowienia::SetOrderStatus(QStringLiteral("{S27}"), 8));
    station->ExecuteDirect(QStringLiteral("ROLLBACK"));
    // Two rows for the two changes that took effect, 0 to 16 and 16 to 0. The refused calls and
    // the repeated 16 add none.
    EXPECT_EQ(one("SELECT COUNT(*) FROM log WHERE GUIDlink = '{S27}' AND czynnosc = 4"), QStringLiteral("2"));
}

// The status routine the documents' list and the mailed print call, as a
// station holding the program's account calls it: an order's status needs
// both rights, another group's order stays hidden, and only the register's
// statuses of the two tables are taken; a plain update is refused too.
TEST_F(OrdersModule, TheListsStatusRoutineJudgesAnOrderLikeTheRegister)
{
    // {Z2} belongs to a group that the user is not in; {Z1} has no group.
    exec("INSERT INTO zmng (GUID, rodzaj, status, ugrpGUID) VALUES ('{Z1}', 27, 0, ''), ('{Z2}', 27, 0, 'GRP-INNA')");
    TestSessionAccount account(*conn, conn->Params(), Db().Name(), QStringLiteral("t164zs_%1").arg(::getpid()),
                               QStringLiteral("Status.164"));
    auto station = account.Connect("E", "ewa");
    // Turns the server's error into text, with an empty string for success, so that refusals and
    // accepted calls can stand in one table.
    const auto call = [&](const QString &sql) {
        try {
            station->ExecuteDirect(sql);
            return QString();
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
    };
    // The status goes into the call without quotes, so that -16 arrives as a number, while the
    // table and the key are passed as quoted texts.
    const auto set = [](const char *guid, const char *status, const char *table = "zmng") {
        return QStringLiteral("CALL zelto_set_status('SET', '%1', '%2', %3, '', '', '')")
            .arg(QLatin1String(table), QLatin1String(guid), QLatin1String(status));
    };
    // The refused cases come first, so {Z1} must stay at 0 until the one with both rights sets 16.
    // The call with a NULL order raises no error and changes nothing, which is why 16 is still
    // expected after it.
    const struct {
        const char *Name;
        int StatusRight, KindRight;
        QString Sql;
        const char *Refused; // empty: taken
        const char *Z1;
    } cases[] = {
        {"without the status right", 0, 4, set("{Z1}", "16"), "Zmiana_statusu_zamowien", "0"},
        {"without the order's change right", 1, 2, set("{Z1}", "16"), "zmng|rodzaj|OO", "0"},
        {"another group's order", 1, 4, set("{Z2}", "16"), "nie masz do niego dostępu", "0"},
        {"a status outside the register's", 1, 4, set("{Z1}", "5"), "niedozwolona wartość", "0"},
        {"a negative status", 1, 4, set("{Z1}", "-16"), "niedozwolona wartość", "0"},
        {"a negative document status", 1, 4, set("{Z1}", "-1", "opng"), "niedozwolona wartość", "0"},
        {"a table named by the caller", 1, 4, set("{Z1}", "16", "zmng WHERE 1; --"), "tylko w opng i zmng", "0"},
        {"a plain update", 1, 4, QStringLiteral("UPDATE zmng SET status = 16 WHERE GUID = '{Z1}'"), "status", "0"},
        {"both rights", 1, 4, set("{Z1}", "16"), "", "16"},
        {"a NULL order", 1, 4, QStringLiteral("CALL zelto_set_status('SET', 'zmng', NULL, 0, '', '', '')"), "", "16"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // Both rights are set anew for each case, so none inherits a level from the one before.
        GrantServerRight(*conn, Db().Name(), QStringLiteral("E"), QStringLiteral("Zmiana_statusu_zamowien"), c.StatusRight);
        GrantServerRight(*conn, Db().Name(), QStringLiteral("E"), QStringLiteral("zmng|rodzaj|OO"), c.KindRight);
        const QString shown = call(c.Sql);
        if (*c.Refused)
            EXPECT_TRUE(shown.contains(QString::fromUtf8(c.Refused))) << shown.toStdString();
        else
            EXPECT_EQ(shown, QString());
        EXPECT_EQ(one("SELECT status FROM zmng WHERE GUID = '{Z1}'"), QString::fromLatin1(c.Z1));
        // {Z2} is checked after every case, as a call meant for one order must not reach another.
        EXPECT_EQ(one("SELECT status FROM zmng WHERE GUID = '{Z2}'"), QStringLiteral("0"));
    }
}

// The server holds a line's quantity to what was realised, on the
// station's own statement: the same bound as the client's rule.
TEST_F(OrdersModule, AStationCannotOrderLessThanWasRealised)
{
    exec("INSERT INTO zmng (GUID, rodzaj) VALUES ('{Q}', 27)");
    // All three lines order 12 with 10 realised. They differ only in being goods, a service or
    // returnable packaging.
    exec("INSERT INTO zmpo (GUID, idnng, ilosc, zrealizowano, usluga, opakowanie_zwrotne) VALUES "
         "('{Q1}', '{Q}', 12, 10, 0, 0), ('{Q2}', '{Q}', 12, 10, 1, 0), ('{Q3}', '{Q}', 12, 10, 0, 1)");
    GrantServerRight(*conn, Db().Name(), QStringLiteral("E"), QStringLiteral("zmng|rodzaj|OO"), 4);
    TestSessionAccount account(*conn, conn->Params(), Db().Name(), QStringLiteral("t170q_%1").arg(::getpid()),
                               QStringLiteral("Ilosc.170q"));
    auto station = account.Connect("E", "ewa");
    // The bound has the same tolerance as the client's rule: 9.99999 is taken and 9.9999 refused
    // for goods. The service and the packaging may go down to 1 despite the 10 realised.
    const struct {
        const char *Guid, *Ilosc;
        bool Refused;
    } cases[] = {{"{Q1}", "9.99999", false}, {"{Q1}", "9.9999", true}, {"{Q2}", "1", false}, {"{Q3}", "1", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Guid) + " " + c.Ilosc);
        const QString sql = QStringLiteral("UPDATE zmpo SET ilosc = %1 WHERE GUID = '%2'")
                                .arg(QLatin1String(c.Ilosc), QLatin1String(c.Guid));
        bool refused = false;
        try {
            station->ExecuteDirect(sql);
        } catch (const Exception &e) {
            // Only the message about the realised quantity counts as the refusal, so another error
            // cannot stand in for the expected one.
            refused = e.Message().contains(QStringLiteral("Ilość nie może być mniejsza"));
        }
        // The client's rule is then asked about the same figures. The digit at index 2 of the key,
        // as in {Q2}, tells it whether the line is a service or packaging.
        EXPECT_EQ(refused, c.Refused);
        // Both rules say the same.
        EXPECT_EQ(PositionQuantityRefusal(QString::fromLatin1(c.Ilosc).toDouble(), 10, c.Guid[2] == '2',
                                          c.Guid[2] == '3', QString()).has_value(),
                  c.Refused);
    }
    // A realising save may realise more than was ordered.
    EXPECT_NO_THROW(station->ExecuteDirect(QStringLiteral("UPDATE zmpo SET zrealizowano = 13 WHERE GUID = '{Q1}'")));
}

// The standing orders to realise: in the range, valued, with positions,
// not temporary, before the contract's end, and one counterparty's.
TEST_F(OrdersModule, TheOrdersToRealiseKeepToTheRangeAndTheContract)
{
    // Each order but {R1} and {R8} fails one condition: {R2} is not standing, {R3} has no value,
    // {R4} no positions, {R5} is temporary, the contract of {R6} ended on 1 May before its due
    // date of 12 May, and {R7} falls due in June. {R8} differs from {R1} by its counterparty.
    exec("INSERT INTO zmng (GUID, rodzaj, netto, ilepoz, Tymczasowa, zamwpermn, terminrealizacji, DataZakonczUmowy, "
         "kontrGUID) VALUES "
         "('{R1}', 27, 10, 1, 0, 1, '2026-05-10', NULL, '{K1}'), ('{R2}', 27, 10, 1, 0, 0, '2026-05-11', NULL, '{K1}'), "
         "('{R3}', 27, 0, 1, 0, 1, '2026-05-12', NULL, '{K1}'), ('{R4}', 27, 10, 0, 0, 1, '2026-05-12', NULL, '{K1}'), "
         "('{R5}', 27, 10, 1, 1, 1, '2026-05-12', NULL, '{K1}'), ('{R6}', 27, 10, 1, 0, 1, '2026-05-12', '2026-05-01', "
         "'{K1}'), ('{R7}', 27, 10, 1, 0, 1, '2026-06-12', NULL, '{K1}'), ('{R8}', 27, 10, 1, 0, 1, '2026-05-13', NULL, "
         "'{K2}')");
    // The lambda takes over the data set, which is freed on return. The keys are joined in the
    // order delivered, so the sequence is compared too.
    auto guids = [](std::unique_ptr<TClientDataSet> rows) {
        QStringList list;
        for (rows->First(); !rows->Eof(); rows->Next())
            list << rows->FieldByName(QStringLiteral("GUID"))->AsString();
        return list.join(u',');
    };
    const QDate from(2026, 5, 1), to(2026, 5, 31);
    // The third argument limits the list to standing orders; with false, {R2} joins it. An empty
    // counterparty means no limit.
    EXPECT_EQ(guids(TDZamowienia::OpenOrdersToRealise(from, to, true, QString())), QStringLiteral("{R1},{R8}"));
    EXPECT_EQ(guids(TDZamowienia::OpenOrdersToRealise(from, to, false, QString())), QStringLiteral("{R1},{R2},{R8}"));
    EXPECT_EQ(guids(TDZamowienia::OpenOrdersToRealise(from, to, false, QStringLiteral("{K2}"))), QStringLiteral("{R8}"));
    // The typed text is compared as a key, which no counterparty has, so the list is empty instead
    // of full.
    EXPECT_EQ(guids(TDZamowienia::OpenOrdersToRealise(from, to, false, QStringLiteral("' OR '1'='1"))), QString());
}

}   // namespace

namespace {

// The header's checks before a post: a duplicate number is told once and
// the dates stay empty, the second post passes without filling them; a
// blocked counterparty and a standing order of goods are told first.
TEST_F(OrdersModule, TheHeaderChecksWarnOnceAndFillTheDatesOnlyWithoutADuplicate)
{
    const std::shared_ptr<IRegKelt> settings = std::make_shared<TDRegKelt>();
    Services::Install<IRegKelt>(settings);
    // The settings service is shared by the whole program, so it is taken out again at the end,
    // even when an assertion stops the test early.
    const auto restore = qScopeGuard([] { Services::Install<IRegKelt>(nullptr); });
    exec("INSERT INTO zmng (GUID, rodzaj, nrzamw, nrzamwkontr) VALUES ('{A}', 27, 'ZM 7', 'K/7')");
    // The line belongs to {NEW}, whose header exists only in the structure below. The check for
    // goods in a standing order can thus find it before the order is stored.
    exec("INSERT INTO zmpo (GUID, idnng, usluga) VALUES ('{PA}', '{NEW}', 0)");
    exec("INSERT INTO kontrah (GUID, symbol, nazwa, Blokujsprzedaz) VALUES ('{KB}', 'ZABLOK', 'Zablokowany', 1)");
    TDZamowienia::THeaderPost header;
    header.GUID = QStringLiteral("{NEW}");
    header.Rodzaj = 27;
    header.Nrzamw = QStringLiteral("ZM 7");
    // This flag is passed by reference and carries the memory of a warning from one check to the
    // next.
    bool reported = false;
    // Without the settings: the dates are filled, nothing told.
    auto verdict = TDZamowienia::CheckHeaderBeforePost(header, reported);
    EXPECT_TRUE(verdict.Messages.isEmpty());
    EXPECT_TRUE(verdict.FillDates);
    settings->WriteBool(QStringLiteral("Ostrzeganie o powtorzeniu numeru zamowienia"), true, QStringLiteral("Zamowienia"));
    verdict = TDZamowienia::CheckHeaderBeforePost(header, reported);
    EXPECT_EQ(verdict.Messages, QStringList{QStringLiteral("Zamówienie o numerze \"ZM 7\" już istnieje")});
    // A duplicate also holds back the dates, so that the user can correct the number first.
    EXPECT_FALSE(verdict.FillDates);
    EXPECT_TRUE(reported);
    verdict = TDZamowienia::CheckHeaderBeforePost(header, reported);
    EXPECT_TRUE(verdict.Messages.isEmpty());
    // The message is not repeated because reported is already true, but the number is still a
    // duplicate, so the dates stay unfilled.
    EXPECT_FALSE(verdict.FillDates);
    // A number no other order has, typed with a quote: the dates are filled.
    header.Nrzamw = QStringLiteral("ZM 7' OR '1'='1");
    EXPECT_TRUE(TDZamowienia::CheckHeaderBeforePost(header, reported).FillDates);
    // The customer's number told; a standing order of goods; a blocked counterparty first.
    settings->WriteBool(QStringLiteral("Ostrzeganie o powtorzeniu nr zamow kontrah"), true, QStringLiteral("Zamowienia"));
    header.NrzamwKontr = QStringLiteral("K/7");
    // Without this reset the flag from the first duplicate would keep the warning about the
    // customer's number silent.
    reported = false;
    EXPECT_EQ(TDZamowienia::CheckHeaderBeforePost(header, reported).Messages,
              QStringList{QStringLiteral("Zamówienie o numerze kontrahenta \"K/7\" już istnieje")});
    settings->WriteBool(QStringLiteral("Zamowienia cykliczne - tylko Uslugi"), true, QStringLiteral("Zamowienia"));
    // The duplicate has already been reported by now, so the standing order's text stands alone in
    // the list.
    header.ZamwPermn = 1;
    EXPECT_EQ(TDZamowienia::CheckHeaderBeforePost(header, reported).Messages,
              QStringList{QStringLiteral("Uwaga - zamówienie cykliczne!!\rWśród pozycji są pozycje towarowe!")});
    settings->WriteBool(QStringLiteral("Blokuj_kontrahenta_przy_zam_i_zlecprod"), true, TOPNGInfo::SettingsPath);
    header.KontrGUID = QStringLiteral("{KB}");
    header.KontrSymbol = QStringLiteral("ZABLOK");
    const auto blocked = TDZamowienia::CheckHeaderBeforePost(header, reported);
    // The order is still a standing one with a goods line, yet only one message comes back: the
    // blocked counterparty ends the check before the others.
    ASSERT_EQ(blocked.Messages.size(), 1);
    EXPECT_TRUE(blocked.Messages.first().startsWith(QStringLiteral("Kontrahent: ZABLOK\rMa zablokowaną sprzedaż")));
}

}   // namespace

namespace {

// The register's filters: a number's beginning typed with quotes and a
// condition lists only the orders whose number begins so; a counterparty's
// category filters through the joined card.
TEST_F(OrdersModule, TheFiltersTakeTypedTextAsText)
{
    exec("INSERT INTO kontrah (GUID, symbol, nazwa, kategoria) VALUES ('{KF1}', 'HURT', 'Hurtownia', 'HURT'), "
         "('{KF2}', 'DET', 'Detal', 'DETAL')");
    // In the number of {F4} the doubled quotes are SQL's way of writing one, so the stored text is
    // ZM' OR '1'='1.
    exec("INSERT INTO zmng (GUID, rodzaj, nrzamw, kontrGUID, datawystaw) VALUES "
         "('{F1}', 27, 'ZM OO/1', '{KF1}', CURDATE()), ('{F2}', 27, 'ZM OO/2', '{KF2}', CURDATE()), "
         "('{F3}', 28, 'ZM DD/1', '{KF1}', CURDATE()), ('{F4}', 27, 'ZM'' OR ''1''=''1', '{KF2}', CURDATE())");
    TDZamowienia m;
    // Sets one filter to "begins with" the given text and returns the listed keys, sorted and
    // joined, with all other filters off.
    auto rows = [&m](const char *filter, const char *value) {
        for (int i = 0; i < m.FC->Filters()->Count(); ++i)
            m.FC->Filters()->Item(i)->SetActive(false);
        TFilterItem *item = m.FC->Filters()->ItemByName(QString::fromLatin1(filter));
        item->SetFlag(ffLikeBegin);
        item->SetValueDown(Variant(QString::fromUtf8(value)));
        item->SetActive(true);
        m.SetView(0);
        // The list is already open from an earlier call, so it is closed first; the refresh then
        // fetches the rows under the new filter.
        m.ShellZamowienia->Close();
        m.ShellZamowienia->Refresh(false);
        QStringList guids;
        for (m.cdsZmNg->First(); !m.cdsZmNg->Eof(); m.cdsZmNg->Next())
            guids << m.cdsZmNg->FieldByName(QStringLiteral("GUID"))->AsString();
        guids.sort();
        return guids.join(u',');
    };
    m.EnsureListsOpen();
    // {F3} begins with "ZM DD" and {F4} with "ZM'", so neither matches "ZM OO".
    EXPECT_EQ(rows("nrzamw", "ZM OO"), QStringLiteral("{F1},{F2}"));
    // Taken as a condition this text would list every order; taken as text it is the beginning of
    // one number only.
    EXPECT_EQ(rows("nrzamw", "ZM' OR '1'='1"), QStringLiteral("{F4}"));
    // The category is stored on the counterparty's card. {F1} and {F3} share {KF1}, so both are
    // listed although their kinds differ.
    EXPECT_EQ(rows("kategoria", "HURT"), QStringLiteral("{F1},{F3}"));
}

}   // namespace
