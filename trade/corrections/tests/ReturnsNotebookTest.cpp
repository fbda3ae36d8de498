// The returns notebook of a counterparty and warehouse: whether it holds
// returns (a tiny remainder is none, packaging counts) and a return added
// to a goods item with or without its row, as the server stores it.

#include "trade/corrections/ShellZwroty.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"

#include "support/WorkFixture.h"

using namespace Qt::StringLiterals;

namespace {

// Starts each test from an empty notebook and two goods: {G1}, an ordinary item, and {SK}, marked
// as returnable packaging.
class ReturnsNotebook : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        for (const char *t : {"notatnik_zwrotow", "TowrNg"})
            conn->ExecuteDirect(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        conn->ExecuteDirect(u"INSERT INTO TowrNg (GUID, Symbol, Nazwa, opakowanie_zwrotne) VALUES "
                            "('{G1}', 'G1', 'Gwoździe', 0), ('{SK}', 'SK', 'Skrzynka', 1)"_s);
    }
};

TEST_F(ReturnsNotebook, ReturnsAreThoseAboveATenMillionth)
{
    // The rows text is a ready VALUES list; an empty one means that nothing is inserted for the
    // case.
    struct Case {
        const char *name;
        const char *rows;
        bool has;
    };
    // The case with a quote doubles its quotes for SQL, so the stored key is one long text that
    // merely begins with {A} and must not match it.
    const QList<Case> cases = {
        {"none", "", false},
        {"a remainder of 0,00000005", "('{A}', 1, '{G1}', 0.00000005)", false},
        {"one piece", "('{A}', 1, '{G1}', 1)", true},
        {"only returnable packaging", "('{A}', 1, '{SK}', 2)", true},
        {"given back in full", "('{A}', 1, '{G1}', 3), ('{A}', 1, '{SK}', -3)", false},
        {"another warehouse's", "('{A}', 2, '{G1}', 5)", false},
        {"another counterparty's", "('{B}', 1, '{G1}', 5)", false},
        {"a counterparty's key with a quote", "('{A}'' OR ''1''=''1', 1, '{G1}', 5)", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Rows left from the previous case would add to this one's sum.
        conn->ExecuteDirect(u"DELETE FROM notatnik_zwrotow"_s);
        if (*c.rows)
            conn->ExecuteDirect(u"INSERT INTO notatnik_zwrotow (KontrGUID, Magazyn, idnTowr, Ilosc) VALUES %1"_s.arg(
                QString::fromUtf8(c.rows)));
        EXPECT_EQ(TShellZwroty::HasReturns(u"{A}"_s, 1), c.has);
    }
    conn->ExecuteDirect(u"DELETE FROM notatnik_zwrotow"_s);
    conn->ExecuteDirect(u"INSERT INTO notatnik_zwrotow (KontrGUID, Magazyn, idnTowr, Ilosc) VALUES ('{B}', 1, '{G1}', 5)"_s);
    // Spliced into the SQL text, this key would make the condition true for the {B} row in
    // warehouse 1 and give a sum of 5; bound as a parameter it equals no stored key.
    EXPECT_FALSE(TShellZwroty::HasReturns(u"{A}' OR '1'='1"_s, 1)) << "the key is a value, not a condition";
}

TEST_F(ReturnsNotebook, AReturnIsAddedToItsGoodsRow)
{
    // The {SK} row lies in warehouse 2, outside the shell's select, so a return of {SK} in
    // warehouse 1 must get a new row and leave the 7 alone.
    conn->ExecuteDirect(u"INSERT INTO notatnik_zwrotow (KontrGUID, Magazyn, idnTowr, Ilosc) VALUES "
                        "('{A}', 1, '{G1}', 2), ('{A}', 2, '{SK}', 7)"_s);
    TJSQLClientDataSet ds;
    ds.SetSQLConnection(conn.get());
    TShellZwroty shell;
    shell.SetDataSet(&ds);
    shell.KontrGUID = u"{A}"_s;
    shell.Magazyn = 1;
    QString sql;
    shell.GetDefaultSQL(sql);
    // The select is built after KontrGUID and Magazyn are set, because GetDefaultSQL writes their
    // values into the text.
    ds.SetCommandText(sql);
    ds.Open();
    shell.AddReturn(u"{G1}"_s, 1.23456);
    shell.AddReturn(u"{SK}"_s, 3);
    // Finds the row the call before has posted: 3 - 0.5 = 2.5, still one row.
    shell.AddReturn(u"{SK}"_s, -0.5);
    ASSERT_EQ(ds.ApplyUpdates(0), 0);
    // Read from the server after ApplyUpdates, in idn order, so the appended row comes last.
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(CONCAT(KontrGUID, Magazyn, idnTowr, ':', Ilosc, ':', Status) ORDER BY idn) "
                    "FROM notatnik_zwrotow"_s),
              u"{A}1{G1}:3.2346:0,{A}2{SK}:7.0000:0,{A}1{SK}:2.5000:0"_s);
    TShellZwroty::ShowReturns(u"{A}"_s, 1);   // shows G1 only; nothing to answer headless
}

}   // namespace
