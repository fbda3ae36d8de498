// The registry office's text series (auto_num_tools 'INC_NUM_TEXT') as two
// stations draw them inside their open saves.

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

}   // namespace
