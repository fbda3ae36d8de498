// The record store's texts shared between equal values: every cell must
// still read what was written last, and repeated values must take their
// characters once.

#include "db/ClientDataSet.h"
#include "db/DataSetProvider.h"
#include "db/Field.h"
#include "db/RecordStore.h"
#include "db/SqlConnection.h"
#include "db/SqlDataSet.h"
#include "db/SqlResult.h"
#include "support/DatabaseSuite.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>

namespace {

// Texts that share their first and last characters, their length or
// everything but one character in the middle, Polish letters, texts of one
// to three characters, texts past the length the store looks for repeats,
// the empty text and Null.
std::vector<std::optional<QString>> storeTextPool()
{
    std::vector<std::optional<QString>> pool = {
        std::nullopt,
        QStringLiteral(""),
        QStringLiteral("a"),
        QStringLiteral("ab"),
        QStringLiteral("ą"),
        QStringLiteral("PLN"),
        QStringLiteral("szt."),
        QStringLiteral("Gdańsk"),
        QStringLiteral("Łódź"),
        QStringLiteral("Zażółć gęślą jaźń"),
        QStringLiteral("abcdXabcd"),
        QStringLiteral("abcdYabcd"),
        QStringLiteral("abcdabcd"),
        QStringLiteral("abcdXXabcd"),
        QStringLiteral("Firma handlowa 1 Sp. z o.o."),
        QStringLiteral("Firma handlowa 2 Sp. z o.o."),
        QString(64, u'x'),
        QString(64, u'x') + u'y',
        QString(63, u'x') + u'y',
        QString(300, u'ż'),
        QString(300, u'ż') + u'a',
    };
    for (int n = 0; n < 40; ++n)
        pool.emplace_back(QStringLiteral("Kowalski %1").arg(n));
    return pool;
}

void expectText(const TRecordStore &store, int row, int col, const std::optional<QString> &want)
{
    if (!want) {
        ASSERT_TRUE(store.IsNull(row, col)) << "row " << row << " col " << col;
        ASSERT_TRUE(store.GetString(row, col).isNull());
        return;
    }
    ASSERT_FALSE(store.IsNull(row, col)) << "row " << row << " col " << col;
    ASSERT_EQ(store.GetStringView(row, col), *want) << "row " << row << " col " << col;
    ASSERT_EQ(store.GetString(row, col), *want) << "row " << row << " col " << col;
}

// Random appends, overwrites, row copies and Nulls over three text columns,
// checked cell by cell against a plain table of the same values; texts read
// before a later change keep what they read.
TEST(RecordStore, SharedTextsReadWhatWasWrittenLast)
{
    const auto pool = storeTextPool();
    std::mt19937 random(11);
    TRecordStore store;
    store.Define({TColumnKind::String, TColumnKind::Int32, TColumnKind::String, TColumnKind::String});
    const int textCols[] = {0, 2, 3};
    std::vector<std::array<std::optional<QString>, 4>> plain;
    auto set = [&](int row, int col, const std::optional<QString> &v) {
        if (v)
            store.SetString(row, col, *v);
        else
            store.SetNull(row, col);
        plain[size_t(row)][size_t(col)] = v;
    };
    std::vector<std::pair<QString, QString>> kept;   // a text read, and what it read
    for (int step = 0; step < 60000; ++step) {
        const unsigned op = random() % 10;
        if (op < 5 || plain.empty()) {
            const int row = store.AppendRow();
            plain.emplace_back();
            store.SetInt32(row, 1, row);
            for (int col : textCols)
                set(row, col, pool[random() % pool.size()]);
        } else if (op < 8) {
            const int row = int(random() % plain.size());
            const int col = textCols[random() % 3];
            if (random() % 50 == 0) {
                const QString read = store.GetString(row, col);
                kept.emplace_back(read, read.isNull() ? QString() : QString(read.constData(), read.size()));
            }
            set(row, col, random() % 7 == 0 ? std::optional<QString>(QStringLiteral("edit %1").arg(step))
                                            : pool[random() % pool.size()]);
        } else {
            const int src = int(random() % plain.size()), dst = int(random() % plain.size());
            store.CopyRowInto(src, dst);
            plain[size_t(dst)] = plain[size_t(src)];
        }
    }
    ASSERT_EQ(store.RowCount(), int(plain.size()));
    for (int row = 0; row < store.RowCount(); ++row)
        for (int col : textCols)
            expectText(store, row, col, plain[size_t(row)][size_t(col)]);
    for (const auto &[read, copy] : kept)
        ASSERT_EQ(read, copy);
    // After a clear the store starts again with nothing remembered.
    store.Clear();
    const int row = store.AppendRow();
    plain.assign(1, {});
    for (int col : textCols)
        set(row, col, QStringLiteral("Gdańsk"));
    for (int col : textCols)
        expectText(store, row, col, QStringLiteral("Gdańsk"));
}

// A column of a hundred thousand rows of five towns takes a reference per
// row, not the towns' characters each time.
TEST(RecordStore, RepeatedTextsTakeTheirCharactersOnce)
{
    const QString towns[] = {QStringLiteral("Gdańsk"), QStringLiteral("Gdynia"), QStringLiteral("Sopot"),
                             QStringLiteral("Kraków"), QStringLiteral("Łódź")};
    constexpr int rows = 100000;
    TRecordStore store;
    store.Define({TColumnKind::String});
    store.Reserve(rows);
    const size_t empty = store.MemoryUsage();
    for (int n = 0; n < rows; ++n)
        store.SetString(store.AppendRow(), 0, towns[n % 5]);
    // The references and null bits were reserved before: a chunk and the
    // remembered texts come on top; each town's characters every time would
    // add 12 to 14 bytes a row.
    EXPECT_LT(store.MemoryUsage() - empty, size_t(64 * 1024));
    for (int n = 0; n < rows; n += 997)
        ASSERT_EQ(store.GetStringView(n, 0), towns[n % 5]);
}

// Rows of the server whose texts repeat (towns, units, texts alike at both
// ends), never repeat, run past the length the store looks for repeats,
// hold Polish letters, are empty or NULL, beside numbers, amounts and
// dates: the client dataset holds every cell as the server reads it back
// through a plain result, also after edits that write repeated texts.
class RecordStoreServer : public DatabaseSuite {};

TEST_F(RecordStoreServer, RepeatedAndUniqueTextsReadAsTheServerHasThem)
{
    TSQLConnection conn;
    conn.SetParams(ConnectionParams());
    conn.Open();
    const QString sql = QStringLiteral(
        "SELECT seq AS id, ELT(1 + seq MOD 5, 'Gdańsk', 'Gdynia', 'Sopot', 'Kraków', 'Łódź') AS miasto, "
        "IF(seq MOD 13 = 0, NULL, IF(seq MOD 17 = 0, '', CONCAT('Firma żółta ', seq))) AS nazwa, "
        "ELT(1 + seq MOD 3, 'szt.', 'kg', 'PLN') AS jm, CONCAT('abcd', CHAR(65 + seq MOD 4), 'abcd') AS podobne, "
        "IF(seq MOD 9 = 0, REPEAT(CONCAT('ź', seq MOD 4), 40 + seq MOD 3), NULL) AS dlugi, "
        "seq * 0.01 AS kwota, IF(seq MOD 6 = 0, NULL, seq MOD 100) AS liczba, "
        "CAST('2026-01-01' + INTERVAL seq MOD 400 DAY AS DATE) AS data FROM seq_1_to_20000");
    TSQLDataSet source;
    source.SetSQLConnection(&conn);
    source.SetCommandText(sql);
    TDataSetProvider provider;
    provider.SetDataSet(&source);
    TClientDataSet client;
    client.SetProvider(&provider);
    client.Open();
    ASSERT_EQ(client.RecordCount(), 20000);
    auto compare = [&](const TSQLResult &server) {
        int row = 0;
        for (client.First(); !client.Eof(); client.Next(), ++row) {
            for (int col = 0; col < server.ColumnCount(); ++col) {
                const Variant want = server.Value(row, col);
                TField *f = client.Fields()[col];
                ASSERT_EQ(f->IsNull(), !want.HasValue()) << "row " << row << " " << f->FieldName().toStdString();
                if (!want.HasValue())
                    continue;
                // Texts in columns 1 to 5, numbers and the date as numbers.
                if (col >= 1 && col <= 5)
                    ASSERT_EQ(f->AsString(), want.ToString()) << "row " << row << " " << f->FieldName().toStdString();
                else
                    ASSERT_EQ(f->Value().ToDouble(), want.ToDouble()) << "row " << row << " col " << col;
            }
        }
        ASSERT_EQ(row, server.RowCount());
    };
    compare(*conn.ExecuteQuery(sql + QStringLiteral(" ORDER BY id")));
    // Edits write texts that are already held many times and new ones.
    TField *miasto = client.FieldByName(QStringLiteral("miasto"));
    TField *nazwa = client.FieldByName(QStringLiteral("nazwa"));
    client.SetLogChanges(false);
    for (client.First(); !client.Eof(); client.Next()) {
        const int id = client.FieldByName(QStringLiteral("id"))->AsInteger();
        if (id % 4 != 0)
            continue;
        client.Edit();
        miasto->SetAsString(id % 8 == 0 ? QStringLiteral("Sopot") : QStringLiteral("Łódź %1").arg(id % 3));
        nazwa->SetAsString(QStringLiteral("Firma żółta %1").arg(id + 1));
        client.Post();
    }
    compare(*conn.ExecuteQuery(
        QStringLiteral("SELECT id, IF(id MOD 4 <> 0, miasto, IF(id MOD 8 = 0, 'Sopot', CONCAT('Łódź ', id MOD 3))), "
                       "IF(id MOD 4 <> 0, nazwa, CONCAT('Firma żółta ', id + 1)), jm, podobne, dlugi, kwota, "
                       "liczba, data FROM (") +
        sql + QStringLiteral(") t ORDER BY id")));
}

}   // namespace
