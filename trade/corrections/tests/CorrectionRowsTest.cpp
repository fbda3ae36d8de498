// The rows of a correction: an invoice corrected several times (generated
// chains of corrections, with returns and delivery differences among them)
// shows as "was" the state after the earlier corrections, as the server
// sums it from the stored positions; a stored correction shows "is" from
// its own positions; a row edited back to "was" gives a zero correction
// position; a row added by hand is told apart; an earlier year's document
// is read from its year table.

#include "trade/corrections/ShellKorektaPo.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"

#include "support/WorkFixture.h"

#include <QRandomGenerator>

#include <climits>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

class CorrectionRows : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        for (const char *t : {"opng", "oppo"})
            conn->ExecuteDirect(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
    }
    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    // A position of the document idn: quantity, net price, VAT 23 %.
    void position(const QString &table, int docIdn, const QString &doc, const QString &guid, int lp, int kind,
                  double qty, double price, const QString &corrects = {})
    {
        const double net = std::round(qty * price * 100) / 100;
        const double vat = std::round(net * 23) / 100;
        exec(u"INSERT INTO %1 SET GUID = '%2', GUIDNg = '%3', idnoper = %4, idnoperfin = %4, lp = %5, rodzaj = %6, "
             "ilosc = %7, cenanet = %8, wartnet = %9, wartvat = %10, wartbrt = %11, wartnetWal = %9, kurs = 1, "
             "idnvat = 15, GUIDKorPo = '%12', towrnazwa = 'T%5'"_s.arg(table, guid, doc)
                 .arg(docIdn)
                 .arg(lp)
                 .arg(kind)
                 .arg(qty, 0, 'f', 4)
                 .arg(price, 0, 'f', 4)
                 .arg(net, 0, 'f', 2)
                 .arg(vat, 0, 'f', 2)
                 .arg(net + vat, 0, 'f', 2)
                 .arg(corrects));
    }
    // The shell's rows by GUID as "field=value" texts of the fields.
    static QHash<QString, QString> shown(TDataSet *ds, const QStringList &fields)
    {
        QHash<QString, QString> out;
        for (ds->First(); !ds->Eof(); ds->Next()) {
            QStringList v;
            for (const QString &f : fields)
                v << QString::number(ds->FieldByName(f)->AsFloat(), 'f', 4);
            out.insert(ds->FieldByName(u"GUID"_s)->AsString(), v.join(u'|'));
        }
        return out;
    }
    // The server's state of each invoice position after the corrections
    // written before idn Before, and the quantities of all corrections.
    QHash<QString, QString> stored(int Before)
    {
        QHash<QString, QString> out;
        auto r = conn->ExecuteQuery(
            u"SELECT P.GUID, CONCAT_WS('|', "
            "FORMAT(P.ilosc + IFNULL(SUM(IF(K.idn < %1, K.ilosc, 0)), 0), 4, 'en_US'), "
            "FORMAT(P.wartnet + IFNULL(SUM(IF(K.idn < %1, K.wartnet, 0)), 0), 4, 'en_US'), "
            "FORMAT(P.wartbrt + IFNULL(SUM(IF(K.idn < %1, K.wartbrt, 0)), 0), 4, 'en_US'), "
            "FORMAT(IFNULL(-SUM(K.ilosc), 0), 4, 'en_US')) "
            "FROM oppo P LEFT JOIN oppo K ON K.GUIDKorPo = P.GUID AND K.rodzaj NOT IN (65, 66, 70) "
            "WHERE P.GUIDNg = '{FV}' GROUP BY P.GUID"_s.arg(Before));
        for (int i = 0; i < r->RowCount(); ++i)
            out.insert(VarToStr(r->Value(i, 0)), VarToStr(r->Value(i, 1)).remove(u','));
        return out;
    }
    std::unique_ptr<TJSQLClientDataSet> dataSet(const QString &sql = {})
    {
        auto ds = std::make_unique<TJSQLClientDataSet>();
        ds->SetSQLConnection(conn.get());
        if (!sql.isEmpty()) {
            ds->SetCommandText(sql);
            ds->Open();
        }
        return ds;
    }
};

// Chains of corrections, returns and delivery differences generated over
// an invoice of several positions; a new correction's "was" of every row
// is the server's sum of the invoice and its earlier corrections.
TEST_F(CorrectionRows, WasIsTheStateAfterTheEarlierCorrections)
{
    QRandomGenerator g(1350);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        exec(u"DELETE FROM oppo"_s);
        exec(u"DELETE FROM opng"_s);
        exec(u"INSERT INTO opng (idn, GUID, rodzaj) VALUES (1, '{FV}', 1)"_s);
        const int n = 2 + int(g.bounded(6));
        for (int i = 1; i <= n; ++i)
            position(u"oppo"_s, 1, u"{FV}"_s, u"{P%1}"_s.arg(i), i, 1, 1 + g.bounded(20), 1 + g.bounded(5000) / 100.0);
        const int chain = 1 + int(g.bounded(4));
        for (int k = 0; k < chain; ++k) {
            const int idn = 10 + k;
            const QString doc = u"{K%1}"_s.arg(k);
            static const int kinds[] = {3, 3, 3, 70, 65};
            const int kind = kinds[g.bounded(5)];
            exec(u"INSERT INTO opng (idn, GUID, rodzaj) VALUES (%1, '%2', %3)"_s.arg(idn).arg(doc).arg(kind));
            for (int i = 1; i <= n; ++i)
                if (g.bounded(2))
                    position(u"oppo"_s, idn, doc, u"{K%1P%2}"_s.arg(k).arg(i), i, kind, -double(g.bounded(3)),
                             1 + g.bounded(5000) / 100.0, u"{P%1}"_s.arg(i));
        }
        auto ds = dataSet();
        TShellKorektaPo shell;
        shell.SetDataSet(ds.get());
        shell.OpenMode = TShellKorektaPo::omNewCorrection;
        shell.CorrectedGUID = u"{FV}"_s;
        shell.CorrectionKind = 3;
        shell.OpenData();
        ASSERT_FALSE(shell.Aborted);
        EXPECT_EQ(ds->RecordCount(), n);
        EXPECT_EQ(shown(ds.get(), {u"ilosc_Bylo"_s, u"wartnet_Bylo"_s, u"wartbrt_Bylo"_s, u"bylowszystkich"_s}),
                  stored(INT_MAX));
        // "Is" starts at "was": nothing is corrected yet.
        EXPECT_EQ(shown(ds.get(), {u"ilosc"_s, u"wartnet"_s, u"wartbrt"_s}),
                  shown(ds.get(), {u"ilosc_Bylo"_s, u"wartnet_Bylo"_s, u"wartbrt_Bylo"_s}));
    }
}

// A stored correction: "was" counts only the corrections before it, "is"
// adds its own positions; a row edited back to "was" zeroes its position.
TEST_F(CorrectionRows, AStoredCorrectionShowsItsOwnChangeAndEditsBackToZero)
{
    exec(u"INSERT INTO opng (idn, GUID, rodzaj) VALUES (1, '{FV}', 1), (10, '{K0}', 3), (11, '{K1}', 3)"_s);
    position(u"oppo"_s, 1, u"{FV}"_s, u"{P1}"_s, 1, 1, 10, 5);
    position(u"oppo"_s, 1, u"{FV}"_s, u"{P2}"_s, 2, 1, 4, 2.5);
    position(u"oppo"_s, 10, u"{K0}"_s, u"{K0P1}"_s, 1, 3, -2, 5, u"{P1}"_s);
    position(u"oppo"_s, 11, u"{K1}"_s, u"{K1P1}"_s, 1, 3, -3, 5, u"{P1}"_s);
    position(u"oppo"_s, 11, u"{K1}"_s, u"{K1P2}"_s, 2, 3, -1, 2.5, u"{P2}"_s);
    const int first = VarToStr(conn->ExecuteQuery(u"SELECT MIN(idn) FROM oppo WHERE GUIDNg = '{K1}'"_s)->Value(0, 0)).toInt();

    auto cp = dataSet(u"SELECT * FROM oppo WHERE GUIDNg = '{K1}' ORDER BY lp"_s);
    auto ds = dataSet();
    TShellKorektaPo shell;
    shell.SetDataSet(ds.get());
    shell.CorrPositions = cp.get();
    shell.OpenMode = TShellKorektaPo::omStored;
    shell.CorrectionGUID = u"{K1}"_s;
    shell.CorrectionKind = 3;
    shell.OpenData();
    ASSERT_EQ(ds->RecordCount(), 2);
    EXPECT_EQ(shown(ds.get(), {u"ilosc_Bylo"_s, u"wartnet_Bylo"_s, u"wartbrt_Bylo"_s, u"bylowszystkich"_s}),
              stored(first));
    ASSERT_TRUE(ds->Locate(u"GUID"_s, Variant(u"{P1}"_s)));
    EXPECT_DOUBLE_EQ(ds->FieldByName(u"ilosc"_s)->AsFloat(), 5.0) << "10 - 2 before, then - 3 of this one";
    EXPECT_DOUBLE_EQ(ds->FieldByName(u"ilosc_Bylo"_s)->AsFloat(), 8.0);

    // The user takes the row back to what it was.
    shell.Merging = false;
    ds->Edit();
    for (const QString &f : {u"ilosc"_s, u"wartnet"_s, u"wartvat"_s, u"wartbrt"_s, u"wartnetWal"_s, u"cenanet"_s})
        ds->FieldByName(f)->SetValue(ds->FieldByName(f + u"_Bylo"_s)->AsVariant());
    ds->Post();
    ASSERT_TRUE(cp->Locate(u"GUIDKorPo"_s, Variant(u"{P1}"_s)));
    for (const QString &f : {u"ilosc"_s, u"wartnet"_s, u"wartvat"_s, u"wartbrt"_s, u"wartnetWal"_s})
        EXPECT_DOUBLE_EQ(cp->FieldByName(f)->AsFloat(), 0.0) << f.toStdString();
    // A change of quantity writes the difference.
    ASSERT_TRUE(ds->Locate(u"GUID"_s, Variant(u"{P2}"_s)));
    ds->Edit();
    ds->FieldByName(u"ilosc"_s)->SetAsFloat(1);
    ds->FieldByName(u"wartnet"_s)->SetAsFloat(2.5);
    ds->Post();
    ASSERT_TRUE(cp->Locate(u"GUIDKorPo"_s, Variant(u"{P2}"_s)));
    EXPECT_DOUBLE_EQ(cp->FieldByName(u"ilosc"_s)->AsFloat(), -3.0);
    EXPECT_DOUBLE_EQ(cp->FieldByName(u"wartnet"_s)->AsFloat(), -7.5);

    // A row added by hand.
    ds->Append();
    EXPECT_TRUE(ds->FieldByName(u"GUID"_s)->AsString().startsWith(u'-')) << ds->FieldByName(u"GUID"_s)->AsString().toStdString();
    ds->Cancel();
}

// A document of an earlier year is read from its year table, and every
// correction there counts as earlier.
TEST_F(CorrectionRows, AnEarlierYearsDocumentIsReadFromItsYearTable)
{
    exec(u"DROP TABLE IF EXISTS oppo2025, opng2025"_s);
    exec(u"CREATE TABLE oppo2025 LIKE oppo"_s);
    exec(u"CREATE TABLE opng2025 LIKE opng"_s);
    exec(u"INSERT INTO opng2025 (idn, GUID, rodzaj) VALUES (1, '{FV}', 1), (2, '{K0}', 3)"_s);
    position(u"oppo2025"_s, 1, u"{FV}"_s, u"{Y1}"_s, 1, 1, 7, 3);
    position(u"oppo2025"_s, 2, u"{K0}"_s, u"{Y1K}"_s, 1, 3, -2, 3, u"{Y1}"_s);
    // The current year's table holds a document of the same key: not read.
    exec(u"INSERT INTO opng (idn, GUID, rodzaj) VALUES (1, '{FV}', 1)"_s);
    position(u"oppo"_s, 1, u"{FV}"_s, u"{C1}"_s, 1, 1, 99, 1);
    auto ds = dataSet();
    TShellKorektaPo shell;
    shell.SetDataSet(ds.get());
    shell.OpenMode = TShellKorektaPo::omNewCorrection;
    shell.CorrectedGUID = u"{FV}"_s;
    shell.CorrectedYear = 2025;
    shell.OpenData();
    ASSERT_EQ(ds->RecordCount(), 1);
    EXPECT_EQ(ds->FieldByName(u"GUID"_s)->AsString(), u"{Y1}"_s);
    EXPECT_DOUBLE_EQ(ds->FieldByName(u"ilosc_Bylo"_s)->AsFloat(), 5.0);
    exec(u"DROP TABLE oppo2025, opng2025"_s);
}

// A new correction of no document shows why and opens nothing.
TEST_F(CorrectionRows, ANewCorrectionWithoutItsDocumentIsRefused)
{
    auto ds = dataSet();
    TShellKorektaPo shell;
    shell.SetDataSet(ds.get());
    shell.OpenMode = TShellKorektaPo::omNewCorrection;
    shell.OpenData();
    EXPECT_TRUE(shell.Aborted);
    EXPECT_FALSE(ds->Active());
    EXPECT_EQ(services.Screen->Calls, QStringList{u"Message:"_s + TShellKorektaPo::NoPositionsText});
}

}   // namespace
