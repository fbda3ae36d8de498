// One order realised into a new trade document on the real server: the
// document's copy the server fills from the order (its kind, warehouses,
// counterparty and what is left of each line) compared with the order's
// lines over generated orders, the save that realises the lines, and the
// refusals a caller holding the program's account meets, each leaving the
// copy and the order as they were.

#include "orders/realisation/OrderDocumentRealisation.h"
#include "trade/editors/tests/EditCopyServerFixture.h"

#include <QRandomGenerator>

#include <thread>

#include <gtest/gtest.h>

namespace {

const QString Ewa = QStringLiteral("{00000000-0000-0000-0000-0000000014E1}");
const QString Jan = QStringLiteral("{00000000-0000-0000-0000-0000000014E2}");
const QString Buyer = QStringLiteral("{00000000-0000-0000-0000-0000000014C1}");
const QString Milk = QStringLiteral("{00000000-0000-0000-0000-0000000014F1}");
const QString Bread = QStringLiteral("{00000000-0000-0000-0000-0000000014F2}");
const QString Closed = QStringLiteral("{00000000-0000-0000-0000-0000000014A1}");

class OrderDocumentServer : public EditCopyServerSuite {
protected:
    static void SetUpTestSuite()
    {
        EditCopyServerSuite::SetUpTestSuite();
        auto admin = AdminConnection();
        admin->ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('%1', 'ODBIORCA', 'Odbiorca')")
                                 .arg(Buyer));
        admin->ExecuteDirect(QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa, vat) VALUES ('%1', 'MLEKO', 'Mleko', 15), "
                                            "('%2', 'CHLEB', 'Chleb', 15)")
                                 .arg(Milk, Bread));
        admin->ExecuteDirect(QStringLiteral("INSERT IGNORE INTO Magazyny (IdnMagazynu, Opis) VALUES (1, 'Główny'), (2, 'Sklep')"));
        admin->ExecuteDirect(QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('%1', 1, 100000), "
                                            "('%2', 1, 100000)")
                                 .arg(Milk, Bread));
    }
    void SetUp() override { st = LoggedOn(Ewa, QStringLiteral("ewa")); }

    // An order of the kind with lines of (ordered, realised) quantities:
    // goods to be issued, but for a supplier's order.
    QString order(int rodzaj, const std::vector<std::pair<double, double>> &lines, const QString &extra = QString())
    {
        auto admin = AdminConnection();
        const QString g = NewGuid();
        admin->ExecuteDirect(QStringLiteral("INSERT INTO zmng (GUID, rodzaj, kontrGUID, nrzamw, idnmagazyn, magazynwys) "
                                            "VALUES ('%1', %2, '%3', 'ZM %4', 1, 2)")
                                 .arg(g)
                                 .arg(rodzaj)
                                 .arg(Buyer, g.mid(1, 8)));
        if (!extra.isEmpty())
            admin->ExecuteDirect(QStringLiteral("UPDATE zmng SET %1 WHERE GUID = '%2'").arg(extra, g));
        int lp = 0;
        for (const auto &[q, done] : lines) {
            ++lp;
            admin->ExecuteDirect(QStringLiteral("INSERT INTO zmpo (GUID, idnng, lp, idntowr, rodzaj, MagTyp, idnmagazyn, "
                                                "ilosc, zrealizowano, towrnazwa, cenanet, rabat) VALUES ('%1', '%2', %3, '%4', "
                                                "%5, %8, 1, %6, %7, 'x', %9, %10)")
                                     .arg(NewGuid(), g)
                                     .arg(lp)
                                     .arg(lp % 2 ? Milk : Bread)
                                     .arg(rodzaj)
                                     .arg(q, 0, 'f', 4)
                                     .arg(done, 0, 'f', 4)
                                     .arg(rodzaj == 28 || rodzaj == 74 ? 0 : 2)
                                     .arg(1 + lp * 1.25, 0, 'f', 2)
                                     .arg(lp % 3 ? 0 : 10));
        }
        return g;
    }
    QString newCopy(Station &s)
    {
        const QString g = NewGuid();
        s->ExecuteDirect(QStringLiteral("CALL Opng_E_init('INSERT', '%1', '', '', '')").arg(g));
        return g;
    }
    static QString realise(Station &s, const QString &copy, const QString &orderGuid, const QString &mode = QStringLiteral("1"))
    {
        return Refused([&] {
            s->ExecuteDirect(QStringLiteral("CALL Opng_E_init_set_from_another_doc('Realizacja.ZM.Edit', '%1', '%2', '%3', '', '')")
                                 .arg(copy, orderGuid, mode));
        });
    }
    // What is left of the order's lines, as the lines hold it and as the
    // copy's positions took it.
    QString leftOnLines(const QString &o)
    {
        return Value(*AdminConnection(),
                     QStringLiteral("SELECT IFNULL(GROUP_CONCAT(CONCAT(GUID, '=', CAST(ilosc - zrealizowano AS DECIMAL(19,4))) "
                                    "ORDER BY GUID), '') FROM zmpo WHERE idnng = '%1' AND zrealizowano < ilosc")
                         .arg(o));
    }
    // The lines' prices and discounts, as the lines hold them and as the
    // copy's positions took them.
    QString linePrices(const QString &o)
    {
        return Value(*AdminConnection(),
                     QStringLiteral("SELECT GROUP_CONCAT(CONCAT(GUID, '=', CAST(cenanet AS DECIMAL(19,2)), '-', "
                                    "CAST(rabat AS DECIMAL(9,2))) ORDER BY GUID) FROM zmpo WHERE idnng = '%1' AND "
                                    "zrealizowano < ilosc")
                         .arg(o));
    }
    QString copyPrices(const QString &copy)
    {
        return Value(*AdminConnection(),
                     QStringLiteral("SELECT GROUP_CONCAT(CONCAT(GUIDzm, '=', CAST(cenanet AS DECIMAL(19,2)), '-', "
                                    "CAST(rabat AS DECIMAL(9,2))) ORDER BY GUIDzm) FROM oppo_e WHERE IdnOper_e = '%1'")
                         .arg(copy));
    }
    QString inCopy(const QString &copy)
    {
        return Value(*AdminConnection(),
                     QStringLiteral("SELECT IFNULL(GROUP_CONCAT(CONCAT(GUIDzm, '=', CAST(ilosc AS DECIMAL(19,4))) ORDER BY "
                                    "GUIDzm), '') FROM oppo_e WHERE IdnOper_e = '%1'")
                         .arg(copy));
    }

    Station st;
};

// Generated orders of a customer, a supplier and an internal one, their
// lines partly realised already: the copy holds what is left of each open
// line and the header the order's side; the saved document realises every
// line whole, as the order's lines then store.
TEST_F(OrderDocumentServer, TheCopyTakesWhatIsLeftOfEachLineAndItsSaveRealisesThem)
{
    QRandomGenerator random(1460);
    const struct {
        int Order, Document;
        const char *Header;
    } kinds[] = {{27, 10, "10|1|ODBIORCA"}, {52, 10, "10|1|ODBIORCA"}, {28, 12, "12|1|ODBIORCA"},
                 {74, 12, "12|1|ODBIORCA"}, {91, 9, "9|1>2|"}};
    for (int round = 0; round < 3; ++round) {
        for (const auto &k : kinds) {
            std::vector<std::pair<double, double>> lines;
            const int n = 1 + int(random.bounded(4));
            for (int i = 0; i < n; ++i) {
                const double q = 1 + random.bounded(400) / 4.0;
                const int state = int(random.bounded(3));   // open, partly realised, realised
                lines.emplace_back(q, state == 0 ? 0 : state == 1 ? q / 4 : q);
            }
            lines.emplace_back(7.5, 0);   // one line open at least
            const QString o = order(k.Order, lines);
            const QString copy = newCopy(st);
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(k.Order).arg(round).toStdString());
            // The price-copy modes in turn: 0 and 1 take the lines' prices.
            const int mode = round;
            ASSERT_EQ(realise(st, copy, o, QString::number(mode)), QString());
            EXPECT_EQ(inCopy(copy), leftOnLines(o));
            if (mode < 2) {
                EXPECT_EQ(copyPrices(copy), linePrices(o));
            }
            // The header's net is its positions' as the calculator made them.
            EXPECT_EQ(Value(*AdminConnection(), QStringLiteral("SELECT CONCAT(h.netto > 0 OR %2 = 2, ABS(h.netto - (SELECT "
                                                               "SUM(e.wartnet) FROM oppo_e e WHERE e.IdnOper_e = h.GUID)) < "
                                                               "0.005) FROM opng_e h WHERE h.GUID = '%1'")
                                                    .arg(copy)
                                                    .arg(mode)),
                      QStringLiteral("11"));
            const QString header = Value(*AdminConnection(),
                                         QStringLiteral("SELECT CONCAT(rodzaj, '|', IF(rodzaj = 12, domagazynu, zmagazynu), "
                                                        "IF(rodzaj = 9, CONCAT('>', domagazynu), ''), '|', kontrsymbol) "
                                                        "FROM opng_e WHERE GUID = '%1'")
                                             .arg(copy));
            if (k.Document == 9)
                EXPECT_TRUE(header.startsWith(QLatin1String(k.Header))) << header.toStdString();
            else
                EXPECT_EQ(header, QLatin1String(k.Header));
            st->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Apply', '%1', '', '1')").arg(copy));
            st->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Clear', '%1', '', '')").arg(copy));
            EXPECT_EQ(leftOnLines(o), QString());
            EXPECT_EQ(Value(*AdminConnection(), QStringLiteral("SELECT COUNT(*) FROM opng WHERE GUID = '%1' AND rodzaj = %2")
                                                    .arg(copy)
                                                    .arg(k.Document)),
                      QStringLiteral("1"));
        }
    }
}

// What the server refuses: each refusal leaves the copy without positions,
// its header as it was, and the order's lines untouched.
TEST_F(OrderDocumentServer, RefusalsLeaveTheCopyAndTheOrderAsTheyWere)
{
    auto admin = AdminConnection();
    Station jan = LoggedOn(Jan, QStringLiteral("jan"));
    const QString open = order(27, {{5, 0}});
    struct Case {
        const char *Name;
        QString Order;
        std::function<QString(const QString &copy, const QString &order)> Run;
        const char *Refusal;
    };
    const auto plain = [this](const QString &copy, const QString &o) { return realise(st, copy, o); };
    const std::vector<Case> cases = {
        {"no such order", NewGuid(), plain, "Nie ma takiego zamówienia albo nie masz do niego dostępu."},
        {"a quote in the key", QStringLiteral("x'' OR ''1''=''1"), plain,
         "Nie ma takiego zamówienia albo nie masz do niego dostępu."},
        {"another group's order", order(27, {{5, 0}}, QStringLiteral("ugrpGUID = '%1'").arg(Closed)), plain,
         "Nie ma takiego zamówienia albo nie masz do niego dostępu."},
        {"an offer", order(87, {{5, 0}}), plain, "Tego rodzaju zamówienia nie realizuje się dokumentem handlowym."},
        {"a draft", order(27, {{5, 0}}, QStringLiteral("Tymczasowa = 1")), plain,
         "Zamówienie tymczasowe nie może być realizowane."},
        {"realised", order(27, {{5, 0}}, QStringLiteral("status = 2")), plain,
         "Zamówienie posiada status uniemożliwiający realizację."},
        {"cancelled", order(27, {{5, 0}}, QStringLiteral("status = 4")), plain,
         "Zamówienie posiada status uniemożliwiający realizację."},
        {"closed", order(27, {{5, 0}}, QStringLiteral("status = 8")), plain,
         "Zamówienie posiada status uniemożliwiający realizację."},
        {"no counterparty", order(27, {{5, 0}}, QStringLiteral("kontrGUID = ''")), plain,
         "Zamówienie nie ma kontrahenta: nie można go zrealizować."},
        {"one warehouse for a transfer", order(91, {{5, 0}}, QStringLiteral("magazynwys = 1")), plain,
         "Zamówienie wewnętrzne musi mieć różne magazyny: realizujący i wysyłkowy."},
        {"every line realised", order(27, {{5, 5}, {2, 3}}), plain, "Zamówienie nie ma pozycji do realizacji."},
        {"a hostile price mode", open,
         [this](const QString &copy, const QString &o) { return realise(st, copy, o, QStringLiteral("1'' OR ''1")); },
         "Niepoprawny sposób przepisywania cen z zamówienia."},
        {"another station's copy", open, [&jan](const QString &copy, const QString &o) { return realise(jan, copy, o); },
         nullptr},
    };
    const QString lines = Value(*admin, QStringLiteral("SELECT GROUP_CONCAT(CONCAT(GUID, zrealizowano)) FROM zmpo"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString copy = newCopy(st);
        const QString why = c.Run(copy, c.Order);
        if (c.Refusal)
            EXPECT_EQ(why, QString::fromUtf8(c.Refusal));
        else
            EXPECT_FALSE(why.isEmpty());
        EXPECT_EQ(inCopy(copy), QString());
        EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT(rodzaj, '|', kontrGUID) FROM opng_e WHERE GUID = '%1'").arg(copy)),
                  Value(*admin, QStringLiteral("SELECT CONCAT(rodzaj, '|', kontrGUID) FROM opng_e WHERE GUID = '%1'").arg(newCopy(st))));
    }
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT GROUP_CONCAT(CONCAT(GUID, zrealizowano)) FROM zmpo")), lines);

    // Inside the caller's transaction the whole goes with its rollback; a
    // copy that has positions already takes no order.
    const QString copy = newCopy(st);
    st->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    EXPECT_EQ(realise(st, copy, open), QString());
    st->ExecuteDirect(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(inCopy(copy), QString());
    EXPECT_EQ(realise(st, copy, open), QString());
    EXPECT_EQ(realise(st, copy, open), QStringLiteral("Dokument ma już pozycje: zamówienie realizuje się w nowym dokumencie."));

    // An XA transaction around the call: rolled back, nothing stays.
    const QString xa = newCopy(st);
    st->ExecuteDirect(QStringLiteral("XA START 'realizacja'"));
    EXPECT_EQ(realise(st, xa, open), QString());
    st->ExecuteDirect(QStringLiteral("XA END 'realizacja'"));
    st->ExecuteDirect(QStringLiteral("XA ROLLBACK 'realizacja'"));
    EXPECT_EQ(inCopy(xa), QString());

    // The caller's temporary tables of the orders' names stand in for
    // nothing: an order only they hold is unknown, a line only they hold is
    // not taken.
    const QString fake = NewGuid();
    st->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE zmng AS SELECT * FROM zmng WHERE GUID = '%1'").arg(open));
    st->ExecuteDirect(QStringLiteral("UPDATE zmng SET GUID = '%1'").arg(fake));
    st->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE zmpo AS SELECT * FROM zmpo WHERE idnng = '%1'").arg(open));
    st->ExecuteDirect(QStringLiteral("UPDATE zmpo SET GUID = '{FAKE-LINE}', ilosc = 1000"));
    EXPECT_EQ(realise(st, newCopy(st), fake), QStringLiteral("Nie ma takiego zamówienia albo nie masz do niego dostępu."));
    const QString real = newCopy(st);
    EXPECT_EQ(realise(st, real, open), QString());
    st->ExecuteDirect(QStringLiteral("DROP TEMPORARY TABLE zmng"));
    st->ExecuteDirect(QStringLiteral("DROP TEMPORARY TABLE zmpo"));
    EXPECT_EQ(inCopy(real), leftOnLines(open));
}

// Two stations realise one order at once while a third transaction holds
// the order: both wait for it and then take every open line whole, with
// no lock error; their saves realise the lines by both documents.
TEST_F(OrderDocumentServer, TwoStationsRealisingOneOrderAtOnceBothTakeItWhole)
{
    const QString o = order(27, {{4, 0}, {6, 1}});
    const QString left = leftOnLines(o);
    Station jan = LoggedOn(Jan, QStringLiteral("jan"));
    const QString a = newCopy(st), b = newCopy(jan);
    auto holder = AdminConnection();
    holder->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    holder->ExecuteDirect(QStringLiteral("SELECT idn FROM zmng WHERE GUID = '%1' FOR UPDATE").arg(o));
    QString whyA, whyB;
    std::thread first([&] { whyA = realise(st, a, o); });
    std::thread second([&] { whyB = realise(jan, b, o); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    holder->ExecuteDirect(QStringLiteral("COMMIT"));
    first.join();
    second.join();
    EXPECT_EQ(whyA, QString());
    EXPECT_EQ(whyB, QString());
    EXPECT_EQ(inCopy(a), left);
    EXPECT_EQ(inCopy(b), left);
    for (auto *s : {&st, &jan}) {
        const QString copy = s == &st ? a : b;
        (*s)->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Apply', '%1', '', '1')").arg(copy));
        (*s)->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Clear', '%1', '', '')").arg(copy));
    }
    EXPECT_EQ(Value(*AdminConnection(), QStringLiteral("SELECT GROUP_CONCAT(CAST(zrealizowano AS DECIMAL(9,2)) ORDER BY lp) "
                                                       "FROM zmpo WHERE idnng = '%1'")
                                            .arg(o)),
              QStringLiteral("8.00,11.00"));
}

// A supplier's order is offered two price-copy choices, any other three;
// an internal order goes through the transfer's wizard.
TEST(OrderDocumentChoices, PriceCopyChoicesAndTheWizardFollowTheOrdersKind)
{
    const struct {
        int Kind;
        qsizetype Choices;
        const char *Wizard;
    } cases[] = {{27, 3, "Realizacja.ZM.Edit"}, {52, 3, "Realizacja.ZM.Edit"}, {28, 2, "Realizacja.ZM.Edit"},
                 {74, 2, "Realizacja.ZM.Edit"}, {91, 3, "Realizacja.ZM.cTRANS_MM_FROMZamowienia"}};
    for (const auto &c : cases) {
        EXPECT_EQ(PriceCopyChoices(c.Kind).size(), c.Choices) << c.Kind;
        EXPECT_EQ(RealisationWizardMode(c.Kind), QLatin1String(c.Wizard)) << c.Kind;
    }
    EXPECT_EQ(PriceCopyChoices(27).last(), QStringLiteral("Cena walutowa zostaje naliczona od poczatku dla tego towaru"));
}

}   // namespace
