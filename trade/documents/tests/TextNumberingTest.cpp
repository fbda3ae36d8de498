// The registry office's text series (auto_num_tools 'INC_NUM_TEXT') and the
// internal invoices' series ('NRFVWEWN') as two stations draw them inside
// their open transactions.

#include "core/Variant.h"
#include "db/SqlResult.h"
#include "support/WorkFixture.h"

namespace {

class TextNumbering : public WorkFixture {
protected:
    std::unique_ptr<TSQLConnection> station()
    {
        auto c = std::make_unique<TSQLConnection>();
        c->SetParams(conn->Params());
        c->Open();
        c->ExecuteDirect(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 5"));
        return c;
    }
    // The number text of the series of key and year, drawn on the connection.
    static QString textDraw(TSQLConnection &c, const char *key, int year, const char *prefix = "KP")
    {
        c.ExecuteDirect(QStringLiteral("CALL auto_num_tools('INC_NUM_TEXT', 'oper_wewn', 61, '0', '0', '0', '%1', %2, "
                                       "6, '', '', '', '%3', '', '', '', @n, @t)")
                            .arg(QLatin1String(key))
                            .arg(year)
                            .arg(QLatin1String(prefix)));
        return VarToStr(c.ExecuteQuery(QStringLiteral("SELECT @t"))->Value(0, 0));
    }
};

TEST_F(TextNumbering, TextSeriesDrawsInOpenTransactionsHoldNoSeries)
{
    conn->ExecuteDirect(QStringLiteral("DELETE FROM auto_num"));
    auto a = station();
    auto b = station();
    a->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    b->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    EXPECT_EQ(textDraw(*a, "P", 2026), QStringLiteral("KP/1/2026"));
    EXPECT_EQ(textDraw(*b, "P", 2026), QStringLiteral("KP/2/2026")) << "the open transaction's number is passed over";
    EXPECT_EQ(textDraw(*b, "P", 2027), QStringLiteral("KP/1/2027")) << "another year's series";
    a->ExecuteDirect(QStringLiteral("COMMIT"));
    b->ExecuteDirect(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(textDraw(*a, "P", 2026), QStringLiteral("KP/2/2026")) << "the rolled-back number is given again";
    EXPECT_EQ(textDraw(*a, "P", 2027), QStringLiteral("KP/1/2027"));
    EXPECT_EQ(probe(QStringLiteral("SELECT GROUP_CONCAT(Nr ORDER BY Rok, Nr) FROM auto_num WHERE Klucz = 'P'")),
              QStringLiteral("1,2,1"));
    // A series counted in one row by an older load goes on from its number.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO auto_num (Nazwa, Rodzaj, Klucz, Rok, Nr) VALUES "
                                       "('oper_wewn', 61, 'Q', 2026, 41)"));
    EXPECT_EQ(textDraw(*a, "Q", 2026, ""), QStringLiteral("42/2026"));
    EXPECT_EQ(VarToStr(a->ExecuteQuery(QStringLiteral("SELECT @n"))->Value(0, 0)), QStringLiteral("42"));
}

// The internal invoice's number: the next of the fiscal year's series for a
// document without one, in the caller's transaction; a number that stands is
// answered as it is and nothing is drawn; hostile text is only a value, and a
// session's temporary table of the counters' name hands out nothing.
TEST_F(TextNumbering, InternalInvoiceNumbersOfTheFiscalYear)
{
    conn->ExecuteDirect(QStringLiteral("DELETE FROM auto_num"));
    const auto draw = [](TSQLConnection &c, const QString &current, int year) {
        auto rows = c.ExecuteQuery(QStringLiteral("CALL auto_num_tools('NRFVWEWN', %1, 0, 0, 0, 0, '', %2, 0, '', '', "
                                                  "'', '', '', '', '', @e, @ET)")
                                       .arg(c.QuotedString(current))
                                       .arg(year));
        const QString numer = VarToStr(rows->Value(0, 0));
        rows.reset();
        // The out parameters tell the same.
        EXPECT_EQ(VarToStr(c.ExecuteQuery(QStringLiteral("SELECT @ET"))->Value(0, 0)), numer);
        return numer;
    };
    auto a = station();
    auto b = station();
    a->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    b->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    EXPECT_EQ(draw(*a, QString(), 2026), QStringLiteral("FW/1/2026"));
    EXPECT_EQ(draw(*b, QString(), 2026), QStringLiteral("FW/2/2026")) << "the open transaction's number is passed over";
    EXPECT_EQ(draw(*b, QStringLiteral("  "), 2027), QStringLiteral("FW/1/2027")) << "another year's series";
    a->ExecuteDirect(QStringLiteral("COMMIT"));
    b->ExecuteDirect(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(draw(*a, QString(), 2026), QStringLiteral("FW/2/2026")) << "the rolled-back number is given again";
    // A number that stands draws nothing, whatever it says, and comes back
    // whole up to the column's 50 characters.
    for (const QString &standing : {QStringLiteral("FW/7/2026"), QStringLiteral("x'); DELETE FROM auto_num; --"),
                                    QStringLiteral("FW/12345678/2026/ODDZIAŁ-GDAŃSK/KOREKTA-WEWNĘTRZNA")}) {
        SCOPED_TRACE(standing.toStdString());
        EXPECT_EQ(draw(*a, standing, 2026), standing);
    }
    EXPECT_EQ(probe(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(Rok, '/', Nr) ORDER BY Rok, Nr) FROM auto_num "
                                   "WHERE Nazwa = 'NRFVWEWN'")),
              QStringLiteral("2026/1,2026/2"));
    // A session's own table of the counters' name changes nothing.
    a->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE auto_num (Nazwa VARCHAR(30), Rodzaj INT, Klucz VARCHAR(50), "
                                    "Rok INT, Nr INT)"));
    a->ExecuteDirect(QStringLiteral("INSERT INTO auto_num VALUES ('NRFVWEWN', 0, '', 2026, 500)"));
    EXPECT_EQ(draw(*a, QString(), 2026), QStringLiteral("FW/3/2026"));
    a->ExecuteDirect(QStringLiteral("DROP TEMPORARY TABLE auto_num"));
    // No fiscal year: refused, nothing drawn.
    for (int year : {0, 1899, 3000}) {
        SCOPED_TRACE(year);
        EXPECT_THROW(draw(*a, QString(), year), std::exception);
    }
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM auto_num WHERE Nazwa = 'NRFVWEWN'")), QStringLiteral("3"));
}

}   // namespace
