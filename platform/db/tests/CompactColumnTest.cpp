// Columns that hold one value in every non-Null cell are kept compact (the
// value once, no cell per row) once a store's first rows are in: every read,
// comparison, copy and write must give what an ordinary column of the same
// values gives, and a write of another value must turn the column into an
// ordinary one without losing a cell.

#include "db/AggregateField.h"
#include "db/ClientDataSet.h"
#include "db/DataSetProvider.h"
#include "db/Field.h"
#include "db/RecordStore.h"
#include "db/SqlConnection.h"
#include "db/SqlDataSet.h"
#include "db/SqlResult.h"
#include "support/DatabaseSuite.h"

#include <QBuffer>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace {

constexpr int LoadedRows = 300;   // past the rows after which columns are looked at
// Rows of two other values at the top of the plain store, so that none of
// its columns is ever compact.
constexpr int Decoys = 2;

// One column: its kind, the value every non-Null cell of a one-valued load
// holds, another value, and how the load fills its rows.
enum class TFill { Nulls, OneValue, OneValueAndNulls, Varied };
struct TColumnCase {
    const char *name;
    TColumnKind kind;
    Variant value, other;
    TFill fill;
    bool compact;   // after the load
};

std::vector<TColumnCase> columnCases()
{
    const Variant text = QStringLiteral("ALL"), otherText = QStringLiteral("Gdańsk");
    return {
        {"int32 Null", TColumnKind::Int32, 7, 8, TFill::Nulls, true},
        {"int32 zero", TColumnKind::Int32, 0, -1, TFill::OneValue, true},
        {"int32 one value, Nulls", TColumnKind::Int32, 22, 0, TFill::OneValueAndNulls, true},
        {"int32 varied", TColumnKind::Int32, 1, 2, TFill::Varied, false},
        {"int64 one value", TColumnKind::Int64, int64_t(1) << 40, 0, TFill::OneValueAndNulls, true},
        {"amount one value", TColumnKind::Currency, Currency::FromRaw(50000), Currency::FromRaw(-1),
         TFill::OneValueAndNulls, true},
        {"float zero", TColumnKind::Double, 0.0, -0.0, TFill::OneValue, true},
        {"float zero and minus zero", TColumnKind::Double, 0.0, -0.0, TFill::Varied, false},
        {"date one day", TColumnKind::DateTime, Variant::FromDateTime(46000.0), Variant::FromDateTime(0.0),
         TFill::OneValueAndNulls, true},
        {"boolean true", TColumnKind::Boolean, true, false, TFill::OneValue, true},
        {"boolean varied", TColumnKind::Boolean, true, false, TFill::Varied, false},
        {"text empty", TColumnKind::String, QStringLiteral(""), text, TFill::OneValueAndNulls, true},
        {"text one value", TColumnKind::String, text, otherText, TFill::OneValueAndNulls, true},
        {"text varied", TColumnKind::String, text, otherText, TFill::Varied, false},
    };
}

// The value a load puts into a row of the column (Null when Null).
Variant loadedValue(const TColumnCase &c, int row)
{
    switch (c.fill) {
    case TFill::Nulls: return Variant::Null();
    case TFill::OneValue: return c.value;
    case TFill::OneValueAndNulls: return row % 3 == 1 ? Variant::Null() : c.value;
    case TFill::Varied: return row == LoadedRows - 1 ? c.other : c.value;
    }
    return {};
}

void write(TRecordStore &store, int row, int col, TColumnKind kind, const Variant &v)
{
    if (!v.HasValue()) {
        store.SetNull(row, col);
        return;
    }
    // Through the typed setters the loads use, and through SetValue.
    switch (kind) {
    case TColumnKind::Int32: store.SetInt32(row, col, int32_t(v.ToInt64())); break;
    case TColumnKind::Int64: store.SetInt64(row, col, v.ToInt64()); break;
    case TColumnKind::Currency: store.SetInt64(row, col, v.ToCurrency().Raw()); break;
    case TColumnKind::Double: store.SetDouble(row, col, v.ToDouble()); break;
    case TColumnKind::DateTime: store.SetDouble(row, col, v.ToDateTime()); break;
    case TColumnKind::Boolean: store.SetBool(row, col, v.ToBool()); break;
    case TColumnKind::String: store.SetString(row, col, v.ToString()); break;
    default: store.SetValue(row, col, v); break;
    }
}

// The store against a store of the same values whose columns never become
// compact (the decoy rows at its top): every cell
// read each way, and the comparisons of neighbouring and random rows.
void expectSameCells(const TRecordStore &store, const TRecordStore &plain, const std::vector<TColumnCase> &cases,
                     std::mt19937 &random, const char *when)
{
    ASSERT_EQ(store.RowCount() + Decoys, plain.RowCount()) << when;
    for (int col = 0; col < store.ColumnCount(); ++col) {
        const TColumnCase &c = cases[size_t(col)];
        ASSERT_FALSE(plain.IsCompact(col));
        for (int row = 0; row < store.RowCount(); ++row) {
            const int p = row + Decoys;
            ASSERT_EQ(store.IsNull(row, col), plain.IsNull(p, col)) << when << ": " << c.name << " row " << row;
            ASSERT_EQ(store.GetValue(row, col), plain.GetValue(p, col)) << when << ": " << c.name << " row " << row;
            switch (c.kind) {
            case TColumnKind::Int32: ASSERT_EQ(store.GetInt32(row, col), plain.GetInt32(p, col)); break;
            case TColumnKind::Int64:
            case TColumnKind::Currency: ASSERT_EQ(store.GetInt64(row, col), plain.GetInt64(p, col)); break;
            case TColumnKind::Double:
            case TColumnKind::DateTime:
                ASSERT_EQ(store.GetDouble(row, col), plain.GetDouble(p, col));
                ASSERT_EQ(std::signbit(store.GetDouble(row, col)), std::signbit(plain.GetDouble(p, col)))
                    << when << ": " << c.name << " row " << row;
                break;
            case TColumnKind::Boolean: ASSERT_EQ(store.GetBool(row, col), plain.GetBool(p, col)); break;
            case TColumnKind::String:
                ASSERT_EQ(store.GetStringView(row, col), plain.GetStringView(p, col));
                ASSERT_EQ(store.GetString(row, col).isNull(), plain.GetString(p, col).isNull());
                ASSERT_EQ(store.GetString(row, col), plain.GetString(p, col));
                break;
            default: break;
            }
            const int other = int(random() % unsigned(store.RowCount()));
            for (const int b : {row > 0 ? row - 1 : row, other}) {
                ASSERT_EQ(store.CompareCells(row, b, col), plain.CompareCells(p, b + Decoys, col))
                    << when << ": " << c.name << " rows " << row << ", " << b;
                ASSERT_EQ(store.CellsEqual(row, b, col), plain.CellsEqual(p, b + Decoys, col));
            }
        }
    }
}

// Loads, then random writes of the column's own value (it stays compact),
// of another value (it becomes ordinary), Nulls, row copies, new rows,
// cleared rows and rows taken off the end, checked against the plain store
// after the load and after every few hundred steps.
TEST(CompactColumns, ReadWhatAnOrdinaryColumnReadsThroughEveryChange)
{
    const auto cases = columnCases();
    std::vector<TColumnKind> kinds;
    for (const auto &c : cases)
        kinds.push_back(c.kind);
    std::mt19937 random(5);
    TRecordStore store, plain;
    store.Define(kinds);
    plain.Define(kinds);
    for (int decoy = 0; decoy < Decoys; ++decoy) {
        plain.AppendRow();
        for (int col = 0; col < int(cases.size()); ++col) {
            const TColumnKind kind = cases[size_t(col)].kind;
            write(plain, decoy, col, kind, kind == TColumnKind::Boolean ? Variant(decoy == 0)
                      : kind == TColumnKind::String                     ? Variant(QStringLiteral("decoy %1").arg(decoy))
                                                                        : Variant(12345 + decoy));
        }
    }
    auto both = [&](auto &&f) {
        f(store, 0);
        f(plain, Decoys);
    };
    for (int r = 0; r < LoadedRows; ++r)
        both([&](TRecordStore &s, int shift) {
            const int row = s.AppendRow();
            for (int col = 0; col < int(cases.size()); ++col)
                write(s, row, col, cases[size_t(col)].kind, loadedValue(cases[size_t(col)], row - shift));
        });
    store.CompactColumns();
    plain.CompactColumns();
    for (int col = 0; col < int(cases.size()); ++col)
        EXPECT_EQ(store.IsCompact(col), cases[size_t(col)].compact) << cases[size_t(col)].name;
    expectSameCells(store, plain, cases, random, "after the load");
    const size_t loadedBytes = store.MemoryUsage();

    // The column's own value, a Null and copies keep a compact column so.
    for (int step = 0; step < 400; ++step) {
        const int col = int(random() % cases.size());
        const int row = int(random() % unsigned(store.RowCount()));
        const unsigned op = random() % 3;
        if (op == 0) {
            const Variant v = cases[size_t(col)].fill == TFill::Nulls ? Variant::Null() : cases[size_t(col)].value;
            both([&](TRecordStore &s, int shift) { write(s, row + shift, col, cases[size_t(col)].kind, v); });
        } else if (op == 1) {
            both([&](TRecordStore &s, int shift) { s.SetNull(row + shift, col); });
        } else {
            const int src = int(random() % unsigned(store.RowCount()));
            both([&](TRecordStore &s, int shift) { s.CopyRowInto(src + shift, row + shift); });
        }
    }
    for (int col = 0; col < int(cases.size()); ++col)
        EXPECT_EQ(store.IsCompact(col), cases[size_t(col)].compact) << cases[size_t(col)].name;
    EXPECT_EQ(store.MemoryUsage(), loadedBytes);
    expectSameCells(store, plain, cases, random, "after writes of the held value");

    for (int step = 0; step < 3000; ++step) {
        const int col = int(random() % cases.size());
        const TColumnCase &c = cases[size_t(col)];
        const int row = int(random() % unsigned(store.RowCount()));
        const unsigned op = random() % 10;
        if (op < 3) {
            const Variant v = random() % 2 ? c.other : c.value;
            both([&](TRecordStore &s, int shift) { write(s, row + shift, col, c.kind, v); });
        } else if (op < 5) {
            const Variant v = random() % 2 ? c.other : c.value;
            both([&](TRecordStore &s, int shift) { s.SetValue(row + shift, col, v); });
        } else if (op < 6) {
            both([&](TRecordStore &s, int shift) { s.SetNull(row + shift, col); });
        } else if (op < 8) {
            const int src = int(random() % unsigned(store.RowCount()));
            both([&](TRecordStore &s, int shift) { s.CopyRowInto(src + shift, row + shift); });
        } else if (op < 9) {
            both([&](TRecordStore &s, int) {
                const int added = s.AppendRow();
                for (int k = 0; k < s.ColumnCount(); ++k)
                    if (k % 2 == 0)
                        write(s, added, k, cases[size_t(k)].kind, cases[size_t(k)].value);
            });
        } else if (random() % 4 == 0) {
            both([&](TRecordStore &s, int) { s.RemoveLastRows(2); });
        } else {
            both([&](TRecordStore &s, int shift) { s.ClearRow(row + shift); });
        }
        if (step % 500 == 499)
            expectSameCells(store, plain, cases, random, "after mixed changes");
    }
    expectSameCells(store, plain, cases, random, "at the end");
    for (int col = 0; col < int(cases.size()); ++col)
        EXPECT_FALSE(store.IsCompact(col) && cases[size_t(col)].fill == TFill::Varied) << cases[size_t(col)].name;
}

// The client dataset over the server's rows, with columns the program
// leaves Null, zero, at one text, amount, date or flag beside columns that
// vary: what the fields read, an index, a filter, sums, a packet saved and
// read again, edits and new records applied to the server, and the rows read
// again all give what the server holds.
class CompactColumnsServer : public DatabaseSuite {
protected:
    class Probe : public TClientDataSet {
    public:
        bool Compact(const QString &field)
        {
            TField *f = FieldByName(field);
            return Store().IsCompact(FieldStoreColumn(f));
        }
    };
};

TEST_F(CompactColumnsServer, FieldsIndexesFiltersPacketsAndAppliesGiveWhatTheServerHolds)
{
    TSQLConnection conn;
    conn.SetParams(ConnectionParams());
    conn.Open();
    conn.ExecuteDirect(QStringLiteral(
        "CREATE OR REPLACE TABLE zwarte (id INT PRIMARY KEY, nic INT NULL, zero INT NOT NULL DEFAULT 0, "
        "stala VARCHAR(10) NOT NULL DEFAULT 'ALL', kwota DECIMAL(12,2) NULL, dzien DATE NULL, "
        "ile DOUBLE NOT NULL DEFAULT 0, opis VARCHAR(20) NULL, nazwa VARCHAR(40) NOT NULL, n INT NOT NULL) "
        "ENGINE=InnoDB"));
    conn.ExecuteDirect(QStringLiteral(
        "INSERT INTO zwarte (id, kwota, dzien, opis, nazwa, n) SELECT seq, IF(seq MOD 7 = 0, NULL, 5.25), "
        "'2026-03-01', IF(seq MOD 5 = 0, NULL, ''), CONCAT('Firma żółta ', seq), seq MOD 97 FROM seq_1_to_3000"));
    const QString sql = QStringLiteral("SELECT * FROM zwarte");
    TSQLDataSet source;
    source.SetSQLConnection(&conn);
    source.SetCommandText(sql);
    TDataSetProvider provider;
    provider.SetDataSet(&source);
    provider.SetUpdateMode(upWhereKeyOnly);
    Probe client;
    client.SetProvider(&provider);
    // The fields of the statement made once, so that the sums join them.
    client.Open();
    client.Close();
    for (int i = 0; i < client.FieldDefs().Count(); ++i)
        client.FieldDefs()[i].CreateField(&client);
    // The footer's sums, each against the server's own over the same rows.
    const std::vector<std::pair<QString, QString>> sums = {
        {QStringLiteral("Sum(kwota)"), QStringLiteral("SUM(kwota)")},
        {QStringLiteral("Max(kwota)"), QStringLiteral("MAX(kwota)")},
        {QStringLiteral("Sum(zero)"), QStringLiteral("SUM(zero)")},
        {QStringLiteral("Min(zero)"), QStringLiteral("MIN(zero)")},
        {QStringLiteral("Avg(ile)"), QStringLiteral("AVG(ile)")},
        {QStringLiteral("Count(nic)"), QStringLiteral("COUNT(nic)")},
        {QStringLiteral("Sum(nic)"), QStringLiteral("SUM(nic)")},
        {QStringLiteral("Sum(zero + ile)"), QStringLiteral("SUM(zero + ile)")},
    };
    std::vector<TAggregateField *> aggregates;
    for (const auto &[expression, server] : sums) {
        auto *a = new TAggregateField;
        a->SetFieldName(QStringLiteral("Agg%1").arg(aggregates.size()));
        a->SetExpression(expression);
        a->SetActive(true);
        a->SetDataSet(&client);
        aggregates.push_back(a);
    }
    QStringList serverSums;
    for (const auto &[expression, server] : sums)
        serverSums << server;
    client.Open();
    ASSERT_EQ(client.RecordCount(), 3000);
    for (const char *f : {"nic", "zero", "stala", "kwota", "dzien", "ile", "opis"})
        EXPECT_TRUE(client.Compact(QString::fromLatin1(f))) << f;
    for (const char *f : {"id", "nazwa", "n"})
        EXPECT_FALSE(client.Compact(QString::fromLatin1(f))) << f;

    const QStringList names = {QStringLiteral("id"),    QStringLiteral("nic"),   QStringLiteral("zero"),
                               QStringLiteral("stala"), QStringLiteral("kwota"), QStringLiteral("dzien"),
                               QStringLiteral("ile"),   QStringLiteral("opis"),  QStringLiteral("nazwa"),
                               QStringLiteral("n")};
    // Every record the dataset shows against the server's rows in the same order.
    auto compare = [&](TClientDataSet &ds, const QString &order, const char *when) {
        auto server = conn.ExecuteQuery(QStringLiteral("SELECT id, nic, zero, stala, kwota, dzien, ile, opis, "
                                                       "nazwa, n FROM zwarte ") +
                                        order);
        int row = 0;
        for (ds.First(); !ds.Eof(); ds.Next(), ++row) {
            ASSERT_LT(row, server->RowCount()) << when;
            for (int col = 0; col < names.size(); ++col) {
                const Variant want = server->Value(row, col);
                TField *f = ds.FieldByName(names[col]);
                ASSERT_EQ(f->IsNull(), !want.HasValue()) << when << " row " << row << " " << names[col].toStdString();
                if (!want.HasValue())
                    continue;
                if (col == 3 || col == 7 || col == 8) {
                    ASSERT_EQ(f->AsString(), want.ToString()) << when << " row " << row << " " << names[col].toStdString();
                    ASSERT_EQ(f->AsStringView(), want.ToString()) << when << " row " << row;
                } else if (col == 4) {
                    ASSERT_EQ(f->AsCurrency(), want.ToCurrency()) << when << " row " << row;
                } else if (col == 5) {
                    ASSERT_EQ(f->AsDateTime(), want.ToDateTime()) << when << " row " << row;
                } else if (col == 6) {
                    ASSERT_EQ(f->AsFloat(), want.ToDouble()) << when << " row " << row;
                } else {
                    ASSERT_EQ(f->AsInteger(), want.ToInt64()) << when << " row " << row << " " << names[col].toStdString();
                }
            }
        }
        ASSERT_EQ(row, server->RowCount()) << when;
        auto folded = conn.ExecuteQuery(QStringLiteral("SELECT ") + serverSums.join(u',') +
                                        QStringLiteral(" FROM zwarte"));
        for (size_t k = 0; k < aggregates.size(); ++k) {
            const Variant want = folded->Value(0, int(k));
            EXPECT_EQ(aggregates[k]->Value().HasValue(), want.HasValue()) << when << " " << serverSums[int(k)].toStdString();
            if (want.HasValue()) {
                EXPECT_DOUBLE_EQ(aggregates[k]->Value().ToDouble(), want.ToDouble())
                    << when << " " << serverSums[int(k)].toStdString();
            }
        }
    };
    compare(client, QStringLiteral("ORDER BY id"), "opened");

    // An index and a filter over compact columns.
    client.SetIndexFieldNames(QStringLiteral("kwota;id"));
    compare(client, QStringLiteral("ORDER BY kwota, id"), "indexed");
    client.SetIndexFieldNames(QString());
    client.SetFilter(QStringLiteral("kwota = 5.25 and stala = 'ALL' and zero = 0"));
    client.SetFiltered(true);
    EXPECT_EQ(client.RecordCount(), 3000 - 3000 / 7);
    client.SetFiltered(false);

    // Edits: the held value again (no change), another value in a compact
    // column, Nulls, new records; then applied and compared with the server.
    client.First();
    client.Edit();
    client.FieldByName(QStringLiteral("stala"))->SetAsString(QStringLiteral("ALL"));
    client.Post();
    EXPECT_EQ(client.ChangeCount(), 0);
    EXPECT_TRUE(client.Compact(QStringLiteral("stala")));
    for (int id : {2, 1500, 3000}) {
        ASSERT_TRUE(client.Locate(QStringLiteral("id"), id));
        client.Edit();
        client.FieldByName(QStringLiteral("stala"))->SetAsString(QStringLiteral("Łódź %1").arg(id));
        client.FieldByName(QStringLiteral("kwota"))->SetAsCurrency(Currency::FromRaw(int64_t(id) * 100));
        client.FieldByName(QStringLiteral("zero"))->SetAsInteger(id);
        client.FieldByName(QStringLiteral("nic"))->SetAsInteger(-id);
        client.FieldByName(QStringLiteral("ile"))->SetAsFloat(0.5);
        client.FieldByName(QStringLiteral("opis"))->Clear();
        client.Post();
    }
    client.AppendRecord({3001, 1, 2, QStringLiteral("ALL"), Currency::FromRaw(52500), Variant::Null(), 0.0,
                         QStringLiteral(""), QStringLiteral("Nowa"), 5});
    EXPECT_FALSE(client.Compact(QStringLiteral("stala")));
    EXPECT_TRUE(client.Compact(QStringLiteral("dzien")));

    // A packet saved and read again holds the same records and changes.
    QBuffer packet;
    packet.open(QIODevice::ReadWrite);
    client.SaveToStream(packet);
    packet.seek(0);
    TClientDataSet copy;
    copy.LoadFromStream(packet);
    EXPECT_EQ(copy.ChangeCount(), client.ChangeCount());
    ASSERT_EQ(copy.RecordCount(), client.RecordCount());
    for (client.First(), copy.First(); !client.Eof(); client.Next(), copy.Next())
        for (const QString &n : names)
            ASSERT_EQ(copy.FieldByName(n)->Value(), client.FieldByName(n)->Value()) << n.toStdString();

    ASSERT_EQ(client.ApplyUpdates(0), 0);
    compare(client, QStringLiteral("ORDER BY id"), "applied");
    // Another station's change, read again: a column takes its form anew.
    conn.ExecuteDirect(QStringLiteral("UPDATE zwarte SET dzien = NULL, opis = 'x' WHERE id = 10"));
    client.Close();
    client.Open();
    EXPECT_TRUE(client.Compact(QStringLiteral("dzien")));
    EXPECT_FALSE(client.Compact(QStringLiteral("opis")));
    EXPECT_FALSE(client.Compact(QStringLiteral("stala")));
    compare(client, QStringLiteral("ORDER BY id"), "read again");
}

}   // namespace
