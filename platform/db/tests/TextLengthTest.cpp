// A text longer than its column is refused by the field on every road into a
// client dataset, as the server's strict mode refuses it in a statement: the
// server judges generated texts of several lengths, Polish letters included.

#include "db/ClientDataSet.h"
#include "db/DataSetProvider.h"
#include "db/SqlDataSet.h"
#include "core/Exceptions.h"
#include "support/DatabaseSuite.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

class TextLength : public DatabaseSuite {
protected:
    void SetUp() override
    {
        conn.SetParams(ConnectionParams());
        conn.Open();
        conn.ExecuteDirect(QStringLiteral("CREATE OR REPLACE TABLE dlugosc (id INT PRIMARY KEY, "
                                          "v VARCHAR(5) NOT NULL DEFAULT '', c CHAR(5) NOT NULL DEFAULT '') "
                                          "ENGINE=InnoDB"));
    }

    // What the server's strict mode makes of the text in the column: the
    // stored text, or nothing when it refuses it.
    std::optional<QString> serverStores(const char *column, const QString &text)
    {
        conn.ExecuteDirect(QStringLiteral("DELETE FROM dlugosc"));
        TParams p;
        p.CreateParam(ftString, QStringLiteral("t")).SetAsString(text);
        try {
            conn.Execute(QStringLiteral("INSERT INTO dlugosc (id, %1) VALUES (1, ?)").arg(QLatin1String(column)), &p);
        } catch (const ESQLError &) {
            return std::nullopt;
        }
        return stored(column);
    }

    QString stored(const char *column)
    {
        auto r = conn.ExecuteQuery(QStringLiteral("SELECT %1 FROM dlugosc WHERE id = 1").arg(QLatin1String(column)));
        return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
    }

    TSQLConnection conn;
};

TEST_F(TextLength, TheFieldRefusesWhatStrictModeRefusesAndStoresWhatItStores)
{
    // Lengths around the column's five characters, in ASCII, in Polish
    // letters (one byte each in cp1250) and with blanks past the end, which
    // the server drops instead of refusing.
    const QString pieces[] = {QStringLiteral("abcdefg"), QStringLiteral("ŻółćĘąŚ"), QStringLiteral("ab   "),
                              QStringLiteral("źdźbło"), QStringLiteral("ą b ć ")};
    QStringList texts;
    for (const QString &piece : pieces)
        for (int n = 0; n <= piece.size(); ++n)
            texts << piece.left(n);
    texts << QStringLiteral("abcde   ") << QStringLiteral("ąęść  x") << QStringLiteral("  ąę   ");
    for (const char *column : {"v", "c"})
        for (const QString &text : std::as_const(texts)) {
            SCOPED_TRACE(QStringLiteral("%1 \"%2\"").arg(QLatin1String(column), text).toStdString());
            const std::optional<QString> server = serverStores(column, text);
            conn.ExecuteDirect(QStringLiteral("DELETE FROM dlugosc"));

            TSQLDataSet source;
            source.SetSQLConnection(&conn);
            source.SetCommandText(QStringLiteral("SELECT id, v, c FROM dlugosc"));
            TDataSetProvider provider;
            provider.SetDataSet(&source);
            TClientDataSet cds;
            cds.SetProvider(&provider);
            cds.Open();
            TField *field = cds.FieldByName(QString::fromLatin1(column));
            field->SetDisplayLabel(QStringLiteral("Nazwa skrócona"));
            cds.Append();
            cds.FieldByName(QStringLiteral("id"))->SetAsInteger(1);
            try {
                field->SetAsString(text);
            } catch (const EDatabaseError &e) {
                EXPECT_FALSE(server.has_value()) << "the server stores \"" << server->toStdString() << "\"";
                EXPECT_EQ(e.Message(),
                          QStringLiteral("Tekst w polu \"Nazwa skrócona\" jest za długi: mieści się najwyżej 5 "
                                         "znaków, wpisano %1.")
                              .arg(text.size()));
                EXPECT_TRUE(field->IsNull());
                continue;
            }
            ASSERT_TRUE(server.has_value()) << "the field took what the server refuses";
            cds.Post();
            ASSERT_EQ(cds.ApplyUpdates(0), 0);
            EXPECT_EQ(stored(column), *server);
        }
}

TEST_F(TextLength, AValueTooLongIsRefusedOnTheDatasetsOtherRoads)
{
    TSQLDataSet source;
    source.SetSQLConnection(&conn);
    source.SetCommandText(QStringLiteral("SELECT id, v FROM dlugosc"));
    TDataSetProvider provider;
    provider.SetDataSet(&source);
    TClientDataSet cds;
    cds.SetProvider(&provider);
    cds.Open();
    cds.Append();
    TField *v = cds.FieldByName(QStringLiteral("v"));
    // A variant, typed text and a number turned into text are refused alike
    // and leave the value as it was.
    v->SetAsString(QStringLiteral("ąę"));
    EXPECT_THROW(v->SetAsVariant(Variant(QStringLiteral("REGON1234"))), EDatabaseError);
    EXPECT_THROW(v->SetText(QStringLiteral("Kraków")), EDatabaseError);
    EXPECT_THROW(v->SetAsInteger(123456), EDatabaseError);
    EXPECT_EQ(v->AsString(), QStringLiteral("ąę"));
    v->SetAsInteger(12345);
    EXPECT_EQ(v->AsString(), QStringLiteral("12345"));
}

}   // namespace
