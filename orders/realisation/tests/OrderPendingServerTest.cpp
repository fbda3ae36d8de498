// The pending financial documents of orders on the real server: the orders
// offered against the rule over generated orders, each chosen order's
// draft invoice holding what is left of its lines and realising nothing,
// the offer kept per session and taken by its document.

#include "trade/editors/tests/EditCopyServerFixture.h"

#include <gtest/gtest.h>

namespace order_pending_test {

const QString Ewa = QStringLiteral("{00000000-0000-0000-0000-0000000021E7}");
const QString Jan = QStringLiteral("{00000000-0000-0000-0000-0000000021E8}");
const QString Buyer = QStringLiteral("{00000000-0000-0000-0000-0000000021C7}");
const QString Milk = QStringLiteral("{00000000-0000-0000-0000-0000000021F7}");
const QString Closed = QStringLiteral("{00000000-0000-0000-0000-0000000021A7}");

class OrderPendingServer : public EditCopyServerSuite {
protected:
    static void SetUpTestSuite()
    {
        EditCopyServerSuite::SetUpTestSuite();
        auto admin = AdminConnection();
        admin->ExecuteDirect(
            QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('%1', 'ODBIORCA', 'Odbiorca')")
                .arg(Buyer));
        admin->ExecuteDirect(
            QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa, vat) VALUES ('%1', 'MLEKO', 'Mleko', 15)")
                .arg(Milk));
        admin->ExecuteDirect(QStringLiteral("INSERT IGNORE INTO Magazyny (IdnMagazynu, Opis) VALUES (1, 'Główny')"));
    }
    void SetUp() override { st = LoggedOn(Ewa, QStringLiteral("ewa")); }

    QString order(int rodzaj, double q, double done, const QString &extra = QString())
    {
        auto admin = AdminConnection();
        const QString g = NewGuid();
        admin->ExecuteDirect(
            QStringLiteral("INSERT INTO zmng (GUID, rodzaj, kontrGUID, nrzamw, idnmagazyn, terminrealizacji) "
                           "VALUES ('%1', %2, '%3', 'ZM %4', 1, '2026-03-01')")
                .arg(g)
                .arg(rodzaj)
                .arg(Buyer, g.mid(1, 8)));
        if (!extra.isEmpty())
            admin->ExecuteDirect(QStringLiteral("UPDATE zmng SET %1 WHERE GUID = '%2'").arg(extra, g));
        admin->ExecuteDirect(
            QStringLiteral("INSERT INTO zmpo (GUID, idnng, lp, idntowr, towrsymb, rodzaj, MagTyp, idnmagazyn, "
                           "ilosc, zrealizowano, towrnazwa, cenanet) VALUES ('%1', '%2', 1, '%3', 'MLEKO', %4, 2, "
                           "1, %5, %6, 'x', 3.49)")
                .arg(NewGuid(), g, Milk)
                .arg(rodzaj)
                .arg(q, 0, 'f', 4)
                .arg(done, 0, 'f', 4));
        return g;
    }
    static std::vector<QHash<QString, QString>> offer(Station &s)
    {
        return Rows(
            *s,
            QStringLiteral("CALL C_Zelto_TE_Proc('ZM->FIN.SELECT.ZM', '', 'OP', '', '', '', '', '', '' , @Params)"));
    }
    static QString create(Station &s, const QString &o)
    {
        return Refused([&] {
            s->ExecuteDirect(
                QStringLiteral("CALL C_Zelto_TE_Proc('ZM->FIN.Create.Tymczasowa', '', 'OP', '', %1, '', '', '', "
                               "'1' , @Params)")
                    .arg(s->QuotedString(o)));
        });
    }

    Station st;
};

// Generated orders: only the customers' open orders with a line left that
// the person sees are offered; a chosen one gets a draft sale invoice of
// what is left of its lines, which realises nothing and takes it off the
// next offer; the others stay offered.
TEST_F(OrderPendingServer, OnlyOpenCustomersOrdersAreOfferedAndEachChosenGetsADraftInvoice)
{
    auto admin = AdminConnection();
    std::map<QString, bool> expected;
    int n = 0;
    for (const int kind : {27, 52, 28, 91})
        for (const char *extra :
             {"", "status = 8", "status = 2", "Tymczasowa = 1", "ugrpGUID = '{00000000-0000-0000-0000-0000000021A7}'"})
            for (const double done : {0.0, 2.0, 5.0}) {
                const QString o = order(kind, 5, done, QString::fromLatin1(extra));
                expected[o] = (kind == 27 || kind == 52) && !*extra && done < 5;
                ++n;
            }
    const auto rows = offer(st);
    std::map<QString, QString> offered;
    for (const auto &row : rows) {
        EXPECT_EQ(row[QStringLiteral("checked")], QStringLiteral("0"));
        EXPECT_EQ(row[QStringLiteral("kontrsymbol")], QStringLiteral("ODBIORCA"));
        offered[row[QStringLiteral("IdnNg")]] = row[QStringLiteral("IdnOper")];
    }
    for (const auto &[o, shown] : expected)
        EXPECT_EQ(offered.count(o) == 1, shown) << o.toStdString();
    // Two of them chosen: their drafts under the offered keys.
    int made = 0;
    for (const auto &[o, doc] : offered) {
        if (made == 2)
            break;
        ASSERT_EQ(create(st, o), QString());
        EXPECT_EQ(
            Value(
                *admin,
                QStringLiteral("SELECT CONCAT_WS('|', h.rodzaj, h.tymczasowa, h.kontrGUID = '%2', COUNT(p.idn), "
                               "CAST(SUM(p.ilosc) AS DECIMAL(9,2)), MIN(p.GUIDzm = z.GUID)) FROM opng h JOIN oppo p ON "
                               "p.GUIDNg = h.GUID JOIN zmpo z ON z.idnng = '%3' WHERE h.GUID = '%1' GROUP BY h.GUID")
                    .arg(doc, Buyer, o)),
            Value(*admin,
                  QStringLiteral("SELECT CONCAT_WS('|', 1, 1, 1, 1, CAST(ilosc - zrealizowano AS DECIMAL(9,2)), 1) "
                                 "FROM zmpo WHERE idnng = '%1'")
                      .arg(o)));
        EXPECT_EQ(Value(*admin, QStringLiteral("SELECT zrealizowano FROM zmpo WHERE idnng = '%1'").arg(o)).toDouble() <
                      5,
                  true);
        ++made;
    }
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM %1._ng_e_copies").arg(Auth())), QStringLiteral("0"));
    // The next offer leaves the two out, keeps the rest.
    EXPECT_EQ(offer(st).size(), offered.size() - 2);
}

// Refused whole, leaving no document and no copy: an order not offered to
// this session (never listed, or listed to another station), the same
// order twice, a hostile key.
TEST_F(OrderPendingServer, OnlyAnOrderOfferedToThisSessionGetsItsDocumentOnce)
{
    auto admin = AdminConnection();
    Station jan = LoggedOn(Jan, QStringLiteral("jan"));
    const QString o = order(27, 4, 0), unlisted = order(27, 3, 0);
    offer(st);
    const QString documents = Value(*admin, QStringLiteral("SELECT COUNT(*) FROM opng"));
    const QString notOffered = QStringLiteral("Tego zamówienia nie ma na liście zamówień do dokumentu oczekującego.");
    admin->ExecuteDirect(QStringLiteral("DELETE FROM %1._zm_fin_oferta WHERE IdnNg = '%2'").arg(Auth(), unlisted));
    EXPECT_EQ(create(st, unlisted), notOffered);
    EXPECT_EQ(create(jan, o), notOffered);
    EXPECT_EQ(create(st, QStringLiteral("x' OR '1'='1")), notOffered);
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM opng")), documents);
    EXPECT_EQ(create(st, o), QString());
    EXPECT_EQ(create(st, o), notOffered);
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM opng")).toInt(), documents.toInt() + 1);
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM %1._ng_e_copies").arg(Auth())), QStringLiteral("0"));
    Q_UNUSED(Closed);
}

}   // namespace order_pending_test
