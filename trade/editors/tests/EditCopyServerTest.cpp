// The edit copy on the server: the calculator, VAT table and numbering
// mirrored in SQL against the shared golden cases, a document's road from
// the start of its copy to the apply, and what a station holding the
// program's account cannot do to another station's copy.

#include "EditCopyServerFixture.h"

#include "trade/documents/tests/PositionCalcCases.h"

#include <QScopeGuard>
#include <QThread>
#include <atomic>
#include <random>
#include <thread>

using Money::ToFixed4;
using namespace Qt::StringLiterals;

namespace {

const QString Ewa = QStringLiteral("{00000000-0000-0000-0000-0000000000E1}");
const QString Jan = QStringLiteral("{00000000-0000-0000-0000-0000000000A1}");
const QString Kontrah = QStringLiteral("{00000000-0000-0000-0000-00000000000C}");
const QString Goods = QStringLiteral("{00000000-0000-0000-0000-00000000000F}");

class EditCopyServer : public EditCopyServerSuite {
protected:
    static void SetUpTestSuite()
    {
        EditCopyServerSuite::SetUpTestSuite();
        auto admin = AdminConnection();
        admin->ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa, nip) VALUES ('%1', 'ODBIORCA', "
                                            "'Odbiorca sp. z o.o.', '5260001246')")
                                 .arg(Kontrah));
        admin->ExecuteDirect(QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa, vat) VALUES ('%1', 'MLEKO', "
                                            "'Mleko 3,2 proc. 1 l', 15)")
                                 .arg(Goods));
        admin->ExecuteDirect(
            QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('%1', 1, 5)").arg(Goods));
    }

    // The messages of an event for the station, as the client reads them.
    static QStringList messages(Station &st, const QString &guid, const char *event)
    {
        QStringList out;
        for (const auto &r : Rows(*st, QStringLiteral("CALL _ng_e_rec_msg_select('', '%1', '%2', '')")
                                           .arg(guid, QLatin1String(event))))
            out << r.value(QStringLiteral("Effect")) + u'/' + r.value(QStringLiteral("MsgDlg"));
        return out;
    }
    // Every test starts with 5 of the goods in warehouse 1.
    void SetUp() override { setStock(5); }
    // The goods' stock in warehouse 1.
    static void setStock(int ilosc)
    {
        AdminConnection()->ExecuteDirect(
            QStringLiteral("UPDATE TowrPo SET ilosc = %1 WHERE IdnTowr = '%2' AND Magazyn = 1").arg(ilosc).arg(Goods));
    }
    static QString stock()
    {
        return Value(*AdminConnection(),
                     QStringLiteral("SELECT ilosc FROM TowrPo WHERE IdnTowr = '%1' AND Magazyn = 1").arg(Goods));
    }
    static void let(Station &st, const char *action, const QString &guid, const char *v1 = "", const char *v2 = "")
    {
        st->ExecuteDirect(QStringLiteral("CALL opng_E_Let('%1', '%2', '%3', '%4')")
                              .arg(QLatin1String(action), guid, QLatin1String(v1), QLatin1String(v2)));
    }
    // A new invoice (kind 1) for the counterparty from warehouse 1 with one
    // position of the goods: quantity 3, net price 10.00, discount 10 %.
    static QString newInvoice(Station &st)
    {
        const QString g = NewGuid();
        st->ExecuteDirect(QStringLiteral("CALL Opng_E_init('Check.before.handle', '%1', 'ktokolwiek', '', '')").arg(g));
        EXPECT_TRUE(messages(st, g, "handle.init").isEmpty());
        st->ExecuteDirect(QStringLiteral("CALL Opng_E_init('INSERT', '%1', 'ktokolwiek', '', '')").arg(g));
        st->ExecuteDirect(QStringLiteral("CALL Opng_E_init_set('', '%1', 1, -1, '', 4, '%2', -1, 1, 0, -1, 'x', '', '', 0, "
                                         "'', '', '')")
                              .arg(g, Kontrah));
        st->ExecuteDirect(QStringLiteral("SET @GUID = ''"));
        const QString pos = Value(*st, QStringLiteral("CALL oppo_E_Let_Insert('IdnTowr.E', @GUID, '%1', '%2', '1', '0', "
                                                      "'', '', '', '')")
                                           .arg(g, Goods));
        EXPECT_FALSE(pos.isEmpty());
        // What the positions shell's apply writes, then its after-post action.
        st->ExecuteDirect(QStringLiteral("UPDATE oppo_e SET ilosc = 3, cenanet = 10, rabat = 10, Rodzaj_Przeliczenia = 0 "
                                         "WHERE GUID = '%1'")
                              .arg(pos));
        let(st, "PO.AfterPost", g);
        return g;
    }
};

// The server's calculator gives every golden case of the program's to the
// grosz (and to the 0.0001 of its prices).
TEST_F(EditCopyServer, TheCalculatorPassesTheGoldenCases)
{
    auto admin = AdminConnection();
    const auto cases = ReadCalcCases(TradeCasesDir() + QStringLiteral("/position_calc_cases.tsv"));
    ASSERT_GT(cases.size(), size_t(300));
    int differ = 0;
    for (const TCalcCase &c : cases) {
        const TCalcPosValues &v = c.In;
        const QString sql =
            QStringLiteral("SET @Q=%1, @C=%2, @W=%3, @R=%4, @CR=%5, @CNPL=0, @NW=%6, @N=%7, @VT=%8, @G=%9, @GW=%10, "
                           "@CB=%11, @CWR=0")
                .arg(ToFixed4(v.Ilosc), ToFixed4(v.CenaNet), ToFixed4(v.WspolPlatnosc), ToFixed4(v.Rabat),
                     ToFixed4(v.CenaNetWalzRab), ToFixed4(v.WartNetWal), ToFixed4(v.WartNet), ToFixed4(v.WartVat),
                     ToFixed4(v.WartBrt))
                .arg(ToFixed4(v.WartBrtWal), ToFixed4(v.CenaBrt));
        admin->ExecuteDirect(sql);
        admin->ExecuteDirect(QStringLiteral("CALL _po_e_calc(%1, %2, %3, %4, %5, %6, @Q, @C, @W, @R, @CR, @CNPL, @NW, @N, "
                                            "%7, @VT, @G, @GW, @CB, @CWR, %8, %9, %10, %11)")
                                 .arg(int(v.Mode))
                                 .arg(v.Korekta ? 1 : 0)
                                 .arg(v.ForeignCurrency ? 1 : 0)
                                 .arg(c.Settings.CenyPrecision)
                                 .arg(c.Settings.CenyPrecisionWalutowe)
                                 .arg(c.Settings.ProductFee ? 1 : 0)
                                 .arg(ToFixed4(v.Stawka), ToFixed4(v.Kurs), ToFixed4(v.KosztNabycia), ToFixed4(v.WartClo),
                                      ToFixed4(v.OplataProduktowa)));
        const QString server = Value(*admin, QStringLiteral(
                                                 "SELECT CONCAT_WS(' ', CAST(@C AS DECIMAL(30,4)), CAST(@R AS DECIMAL(30,4)), "
                                                 "CAST(@CR AS DECIMAL(30,4)), CAST(@CNPL AS DECIMAL(30,4)), "
                                                 "CAST(@NW AS DECIMAL(30,4)), CAST(@N AS DECIMAL(30,4)), "
                                                 "CAST(@VT AS DECIMAL(30,4)), CAST(@G AS DECIMAL(30,4)), "
                                                 "CAST(@GW AS DECIMAL(30,4)), CAST(@CB AS DECIMAL(30,4)), "
                                                 "CAST(@CWR AS DECIMAL(30,4)))"));
        const QString golden = CalcResultText(c.Out);
        if (server != golden && ++differ < 10)
            ADD_FAILURE() << c.Name.toStdString() << "\n server " << server.toStdString() << "\n golden "
                          << golden.toStdString();
    }
    EXPECT_EQ(differ, 0);
}

// A VAT-table row completed on the server from its sum is the golden one.
TEST_F(EditCopyServer, TheVatTablePassesTheGoldenCases)
{
    auto admin = AdminConnection();
    const auto cases = ReadVatCases();
    ASSERT_GT(cases.size(), size_t(15));
    for (const TVatCase &c : cases) {
        SCOPED_TRACE(c.Name.toStdString());
        const auto row = Row(*admin, QStringLiteral("SELECT CAST(_ng_e_vat_part('N', %1, _ng_e_vat_rate(%2), %3, %3) AS "
                                                    "DECIMAL(19,2)) AS n, CAST(_ng_e_vat_part('V', %1, _ng_e_vat_rate(%2), "
                                                    "%3, %3) AS DECIMAL(19,2)) AS v, CAST(_ng_e_vat_part('B', %1, "
                                                    "_ng_e_vat_rate(%2), %3, %3) AS DECIMAL(19,2)) AS b")
                                                 .arg(c.Gross ? 1 : 0)
                                                 .arg(c.IdVat)
                                                 .arg(c.Sum));
        // The file writes two decimals; the server's text is compared without trailing zeros.
        const auto norm = [](QString t) {
            while (t.contains(u'.') && (t.endsWith(u'0') || t.endsWith(u'.')))
                t.chop(1);
            return t;
        };
        EXPECT_EQ(row.value(QStringLiteral("n")), norm(c.Netto));
        EXPECT_EQ(row.value(QStringLiteral("v")), norm(c.Vat));
        EXPECT_EQ(row.value(QStringLiteral("b")), norm(c.Brutto));
    }
}

TEST_F(EditCopyServer, NumbersFollowTheKindsMask)
{
    auto admin = AdminConnection();
    const struct {
        const char *mask;
        int counter;
        const char *date;
        int magazyn;
        const char *number;
    } cases[] = {
        {"%NNNNNN/%YYYY", 7, "2025-01-15", 0, "000007/2025"},
        {"%YY/%MM/%NNN", 12, "2024-07-01", 3, "24/03/012"},
        {"%NNN/%WW/%YYYY", 5, "2026-11-30", 0, "005/11/2026"},
        {"%NNN", 1234567, "2024-01-01", 0, "1234567"},
        {"%DDD-%N", 4, "2025-01-01", 0, "000-4"},
        {"100% %x %N", 3, "2025-01-01", 0, "100% %x 3"},
        {"%n%N", 8, "2025-01-01", 0, "%n8"},
        {"[FV]%NN/%YY", 9, "2025-03-01", 0, "09/25"},
        {"", 1, "2025-03-01", 0, "000001/2025"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(Value(*admin, QStringLiteral("SELECT _ng_e_number('%1', %2, '%3', %4)")
                                    .arg(QLatin1String(c.mask))
                                    .arg(c.counter)
                                    .arg(QLatin1String(c.date))
                                    .arg(c.magazyn)),
                  QLatin1String(c.number));
    }
}

// A new document's road: start, fill, a position posted with mode 0,
// quantity 3, net price 10.00 and discount 10 %, the VAT table, the apply
// with its number, and the end of the copy.
TEST_F(EditCopyServer, ANewInvoiceGoesFromItsCopyToTheDocument)
{
    Station ewa = LoggedOn(Ewa, QStringLiteral("ewa"));
    const QString g = newInvoice(ewa);
    const auto pos = Row(*ewa, QStringLiteral("SELECT wartnet, wartvat, wartbrt, CenaNetWalzRab FROM oppo_e "
                                              "WHERE IdnOper_e = '%1'")
                                   .arg(g));
    EXPECT_EQ(pos.value(QStringLiteral("wartnet")), QStringLiteral("27"));
    EXPECT_EQ(pos.value(QStringLiteral("wartvat")), QStringLiteral("6.21"));
    EXPECT_EQ(pos.value(QStringLiteral("wartbrt")), QStringLiteral("33.21"));
    const auto vat = Row(*ewa, QStringLiteral("SELECT netto, vat, brutto FROM opng_vat_e WHERE IdnOper_e = '%1' AND "
                                              "idnvat = 15")
                                   .arg(g));
    EXPECT_EQ(vat.value(QStringLiteral("netto")), QStringLiteral("27"));
    EXPECT_EQ(vat.value(QStringLiteral("vat")), QStringLiteral("6.21"));
    EXPECT_EQ(vat.value(QStringLiteral("brutto")), QStringLiteral("33.21"));
    const auto head = Row(*ewa, QStringLiteral("SELECT tabwartnetto10, tabwartvat10, brutto, CKwota, KontrNazwa, zmagazynu "
                                               "FROM opng_e WHERE GUID = '%1'")
                                    .arg(g));
    EXPECT_EQ(head.value(QStringLiteral("tabwartnetto10")), QStringLiteral("27"));
    EXPECT_EQ(head.value(QStringLiteral("tabwartvat10")), QStringLiteral("6.21"));
    EXPECT_EQ(head.value(QStringLiteral("CKwota")), QStringLiteral("33.21"));
    EXPECT_EQ(head.value(QStringLiteral("KontrNazwa")), QStringLiteral("Odbiorca sp. z o.o."));
    EXPECT_EQ(head.value(QStringLiteral("zmagazynu")), QStringLiteral("1"));
    const auto state = Row(*ewa, QStringLiteral("CALL _ng_e_rec_do('select', '%1', '', '')").arg(g));
    EXPECT_EQ(state.value(QStringLiteral("handle_oper")), QStringLiteral("INSERT"));
    EXPECT_EQ(state.value(QStringLiteral("IsReadOnly")), QStringLiteral("0"));
    EXPECT_EQ(state.value(QStringLiteral("IsKorekta")), QStringLiteral("0"));

    let(ewa, "Apply", g, "", "1");
    auto admin = AdminConnection();
    const auto doc = Row(*admin, QStringLiteral("SELECT idn, nrdokfin, brutto, kontrGUID, rodzaj FROM opng WHERE GUID = '%1'")
                                     .arg(g));
    ASSERT_FALSE(doc.isEmpty());
    EXPECT_TRUE(doc.value(QStringLiteral("nrdokfin")).startsWith(QStringLiteral("000001/"))) << doc.value("nrdokfin").toStdString();
    EXPECT_EQ(doc.value(QStringLiteral("brutto")), QStringLiteral("33.21"));
    EXPECT_EQ(doc.value(QStringLiteral("kontrGUID")), Kontrah);
    const auto line = Row(*admin, QStringLiteral("SELECT idnoper, idnOperfin, ilosc, wartbrt, zmagazynu, kontrGUID FROM oppo "
                                                 "WHERE GUIDNg = '%1'")
                                      .arg(g));
    EXPECT_EQ(line.value(QStringLiteral("idnoper")), doc.value(QStringLiteral("idn")));
    // Its positions are invoiced by it, and their net is its net without
    // advance payments.
    EXPECT_EQ(line.value(QStringLiteral("idnOperfin")), doc.value(QStringLiteral("idn")));
    const QString withoutAdvances = QStringLiteral("SELECT netto_bez_zaliczki FROM opng WHERE GUID = '%1'").arg(g);
    EXPECT_EQ(Value(*admin, withoutAdvances), QStringLiteral("27"));
    EXPECT_EQ(line.value(QStringLiteral("wartbrt")), QStringLiteral("33.21"));
    EXPECT_EQ(line.value(QStringLiteral("zmagazynu")), QStringLiteral("1"));
    // The stock taken and the warehouse document numbered, as the classic save does.
    EXPECT_EQ(stock(), QStringLiteral("2"));
    EXPECT_TRUE(Value(*admin, QStringLiteral("SELECT nrdokmag FROM opng WHERE GUID = '%1'").arg(g)).startsWith(QStringLiteral("000001/")));
    // A second apply of the same copy changes nothing and draws no number.
    let(ewa, "Apply", g, "", "1");
    EXPECT_EQ(stock(), QStringLiteral("2"));
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM opng WHERE GUID = '%1'").arg(g)), QStringLiteral("1"));
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM oppo WHERE GUIDNg = '%1'").arg(g)), QStringLiteral("1"));
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT nrdokfin FROM opng WHERE GUID = '%1'").arg(g)),
              doc.value(QStringLiteral("nrdokfin")));

    let(ewa, "Clear", g, "", "1");
    for (const char *table : {"opng_e WHERE GUID", "oppo_e WHERE IdnOper_e", "opng_vat_e WHERE IdnOper_e"})
        EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM %1 = '%2'").arg(QLatin1String(table), g)),
                  QStringLiteral("0"))
            << table;

    // Edited again: the copy holds the document; a changed quantity reaches it.
    ewa->ExecuteDirect(QStringLiteral("CALL Opng_E_init('EDIT', '%1', '', '', '')").arg(g));
    EXPECT_TRUE(messages(ewa, g, "handle.init").isEmpty());
    EXPECT_EQ(Value(*ewa, QStringLiteral("SELECT brutto FROM opng_e WHERE GUID = '%1'").arg(g)), QStringLiteral("33.21"));
    ewa->ExecuteDirect(QStringLiteral("UPDATE oppo_e SET ilosc = 1 WHERE IdnOper_e = '%1'").arg(g));
    let(ewa, "PO.AfterPost", g);
    let(ewa, "Apply", g, "", "1");
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT brutto FROM opng WHERE GUID = '%1'").arg(g)), QStringLiteral("11.07"));
    EXPECT_EQ(Value(*admin, withoutAdvances), QStringLiteral("9"));
    EXPECT_EQ(stock(), QStringLiteral("4"));
    let(ewa, "Clear", g, "", "1");
}

// A column a later load gives opng and oppo is copied and saved by the
// apply's statements over every column (routines the load makes from the
// tables' columns): into a new document's header and positions, and into a
// saved one's from the copy of its edit; the station sees it in the copy.
TEST_F(EditCopyServer, AColumnAddedToTheDocumentsTablesIsSavedThroughTheCopy)
{
    auto admin = AdminConnection();
    // Dropped by a copy of the table: a column dropped in place still
    // counts in the row's size, and the wide header has little room left.
    auto cleanUp = qScopeGuard([&] {
        for (const char *t : {"opng", "opng_e"})
            admin->ExecuteDirect(u"ALTER TABLE %1 DROP COLUMN IF EXISTS dodatek_naglowka, ALGORITHM=COPY"_s.arg(QLatin1String(t)));
        for (const char *t : {"oppo", "oppo_e"})
            admin->ExecuteDirect(u"ALTER TABLE %1 DROP COLUMN IF EXISTS dodatek_pozycji, ALGORITHM=COPY"_s.arg(QLatin1String(t)));
        admin->ExecuteDirect(u"CALL _ng_e_tables_sync()"_s);
    });
    admin->ExecuteDirect(u"ALTER TABLE opng ADD COLUMN dodatek_naglowka VARCHAR(40) NOT NULL DEFAULT ''"_s);
    admin->ExecuteDirect(u"ALTER TABLE oppo ADD COLUMN dodatek_pozycji DECIMAL(14,4) NULL"_s);
    admin->ExecuteDirect(u"CALL _ng_e_tables_sync()"_s);

    Station ewa = LoggedOn(Ewa, u"ewa"_s);
    const QString g = newInvoice(ewa);
    ewa->ExecuteDirect(u"UPDATE opng_e SET dodatek_naglowka = 'Żółw ''nowy'' \\\\ z' WHERE GUID = '%1'"_s.arg(g));
    ewa->ExecuteDirect(u"UPDATE oppo_e SET dodatek_pozycji = 1.2345 WHERE IdnOper_e = '%1'"_s.arg(g));
    let(ewa, "Apply", g, "", "1");
    const QString stored = u"SELECT CONCAT(h.dodatek_naglowka, '|', CAST(p.dodatek_pozycji AS CHAR CHARACTER SET cp1250)) "
                           u"FROM opng h JOIN oppo p ON p.GUIDNg = h.GUID WHERE h.GUID = '%1'"_s.arg(g);
    EXPECT_EQ(Value(*admin, stored), u"Żółw 'nowy' \\ z|1.2345"_s);
    let(ewa, "Clear", g, "", "1");

    ewa->ExecuteDirect(u"CALL Opng_E_init('EDIT', '%1', '', '', '')"_s.arg(g));
    EXPECT_EQ(Value(*ewa, u"SELECT CONCAT(h.dodatek_naglowka, '|', CAST(p.dodatek_pozycji AS CHAR CHARACTER SET cp1250)) "
                          u"FROM opng_e h JOIN oppo_e p ON p.IdnOper_e = h.GUID WHERE h.GUID = '%1'"_s.arg(g)),
              u"Żółw 'nowy' \\ z|1.2345"_s);
    ewa->ExecuteDirect(u"UPDATE opng_e SET dodatek_naglowka = 'zmieniony' WHERE GUID = '%1'"_s.arg(g));
    ewa->ExecuteDirect(u"UPDATE oppo_e SET dodatek_pozycji = -7.5, ilosc = 1 WHERE IdnOper_e = '%1'"_s.arg(g));
    let(ewa, "PO.AfterPost", g);
    let(ewa, "Apply", g, "", "1");
    EXPECT_EQ(Value(*admin, stored), u"zmieniony|-7.5000"_s);
    let(ewa, "Clear", g, "", "1");
    // The routines run only inside the apply, which checked the owner.
    for (const QString &call : {u"CALL _ng_e_put_header('%1', 1)"_s, u"CALL _ng_e_put_new('%1', 1, 1)"_s,
                                u"CALL _ng_e_put_saved('%1', 1, 1)"_s})
        EXPECT_FALSE(Refused([&] { ewa->ExecuteDirect(call.arg(g)); }).isEmpty()) << call.toStdString();
}

// The new positions of a copy reach the document with their own keys
// whatever the keys hold (quotes, a backslash, the texts the routines bind
// values by, Polish letters) and take their rows' numbers in the order of
// lp, then key; each position of the copy carries its row's number after.
TEST_F(EditCopyServer, NewPositionsKeepTheirKeysAndTakeNumbersInTheirOrder)
{
    setStock(100);
    Station ewa = LoggedOn(Ewa, QStringLiteral("ewa"));
    const QString g = newInvoice(ewa);
    const QStringList keys = {QStringLiteral("{N'1}"), QStringLiteral("{N\\2}"), QStringLiteral("{N?g?i}"),
                              QStringLiteral("{Nżółć}"), QStringLiteral("{N'), (@x}"), QStringLiteral("{N@ng_e_guid}")};
    // Lp 7, 5, 5, 6, 4, 5: the order by lp and key differs from the order written and from the keys' own.
    const int lps[] = {7, 5, 5, 6, 4, 5};
    const auto literal = [](QString key) { return key.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("''")); };
    for (int i = 0; i < keys.size(); ++i)
        ewa->ExecuteDirect(QStringLiteral("INSERT INTO oppo_e (GUID, IdnOper_e, idnoper, IdnWZ, lp, IdnTowr, idnvat, ilosc, "
                                          "cenanet, rabat) VALUES ('%1', '%2', '%2', '', %3, '%4', 15, 1, 10, 0)")
                               .arg(literal(keys[i]), g)
                               .arg(lps[i])
                               .arg(Goods));
    let(ewa, "PO.AfterPost", g);
    let(ewa, "Apply", g, "", "1");
    auto admin = AdminConnection();
    const QString inOrder = QStringLiteral("SELECT GROUP_CONCAT(GUID ORDER BY %1 SEPARATOR ' | ') FROM %2");
    const QString saved = QStringLiteral("oppo WHERE GUIDNg = '%1'").arg(g);
    const QString copy = QStringLiteral("oppo_e WHERE IdnOper_e = '%1'").arg(g);
    EXPECT_EQ(Value(*admin, inOrder.arg(QStringLiteral("idn"), saved)),
              Value(*admin, inOrder.arg(QStringLiteral("lp, GUID"), copy)));
    for (const QString &key : keys)
        EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM oppo WHERE GUIDNg = '%1' AND GUID = '%2'")
                                    .arg(g, literal(key))),
                  QStringLiteral("1"))
            << key.toStdString();
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM oppo_e e JOIN oppo o ON o.GUID = e.GUID AND o.idn = e.idn "
                                           "AND o.GUIDNg = '%1' WHERE e.IdnOper_e = '%1'")
                                .arg(g)),
              QString::number(keys.size() + 1));
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT ilepoz FROM opng WHERE GUID = '%1'").arg(g)), QString::number(keys.size() + 1));
    let(ewa, "Clear", g, "", "1");
}

// The save values the stock it moves through the real tables whatever
// temporary tables the station made under their names: the save goes
// through, its positions valued, the station's tables untouched.
TEST_F(EditCopyServer, TemporaryTablesNamedLikeTheValuationsTablesChangeNoSave)
{
    AdminConnection()->ExecuteDirect(
        QStringLiteral("UPDATE TowrPo SET wartosc = 20 WHERE IdnTowr = '%1' AND Magazyn = 1").arg(Goods));
    Station ewa = LoggedOn(Ewa, QStringLiteral("ewa"));
    const QString g = newInvoice(ewa);
    for (const char *table : {"oppo", "oppo_wycena", "TowrPo", "TowrNg"})
        ewa->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE %1 (GUID VARCHAR(38), x INT)").arg(QLatin1String(table)));
    ewa->ExecuteDirect(QStringLiteral("INSERT INTO oppo (GUID, x) VALUES ('%1', 7)").arg(g));
    let(ewa, "Apply", g, "", "1");
    auto admin = AdminConnection();
    // 3 of the 5 pieces worth 20.00 leave at their average price.
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT(CAST(ilosc AS DOUBLE), '/', CAST(wartmag AS DOUBLE)) FROM oppo WHERE GUIDNg = '%1'").arg(g)),
              QStringLiteral("3/12"));
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT(CAST(ilosc AS DOUBLE), '/', CAST(wartosc AS DOUBLE)) FROM oppo_wycena "
                                           "WHERE GUIDNg = '%1'").arg(g)),
              QStringLiteral("-3/-12"));
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT wartosc FROM TowrPo WHERE IdnTowr = '%1' AND Magazyn = 1").arg(Goods)),
              QStringLiteral("8"));
    EXPECT_EQ(Value(*ewa, QStringLiteral("SELECT CONCAT(COUNT(*), '/', SUM(x)) FROM oppo")), QStringLiteral("1/7"));
    for (const char *table : {"oppo", "oppo_wycena", "TowrPo", "TowrNg"})
        ewa->ExecuteDirect(QStringLiteral("DROP TEMPORARY TABLE %1").arg(QLatin1String(table)));
    let(ewa, "Clear", g, "", "1");
    AdminConnection()->ExecuteDirect(
        QStringLiteral("UPDATE TowrPo SET wartosc = 0 WHERE IdnTowr = '%1' AND Magazyn = 1").arg(Goods));
}

// The counterparty set on a new copy brings its card's payment form and
// the due date its days give; a write that changes the form itself keeps
// its form, and a new form moves the due date. A position takes its goods' unit's name,
// added or given other goods; the saved document carries them all.
TEST_F(EditCopyServer, ThePaymentFormDueDateAndUnitReachTheSavedDocument)
{
    auto admin = AdminConnection();
    admin->ExecuteDirect(QStringLiteral("INSERT INTO platnosc (nazwa, dni, rodzaj) VALUES ('przelew 14 dni', 14, 1)"));
    const QString form14 = Value(*admin, QStringLiteral("SELECT LAST_INSERT_ID()"));
    admin->ExecuteDirect(QStringLiteral("INSERT INTO platnosc (nazwa, dni, rodzaj) VALUES ('przelew 30 dni', 30, 1)"));
    const QString form30 = Value(*admin, QStringLiteral("SELECT LAST_INSERT_ID()"));
    admin->ExecuteDirect(QStringLiteral("INSERT INTO platnosc (nazwa, dni, rodzaj) VALUES ('przelew 7 dni', 7, 1)"));
    const QString form7 = Value(*admin, QStringLiteral("SELECT LAST_INSERT_ID()"));
    admin->ExecuteDirect(QStringLiteral("INSERT INTO Jednostki (Nazwa) VALUES ('opak.')"));
    const QString unit = Value(*admin, QStringLiteral("SELECT LAST_INSERT_ID()"));
    const QString payer = NewGuid(), boxed = NewGuid(), other = NewGuid();
    admin->ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa, sposplat) VALUES ('%1', 'PLATNIK14', "
                                        "'Płatnik', %2), ('%3', 'INNY', 'Inny', %4)")
                             .arg(payer, form14, other, form30));
    admin->ExecuteDirect(QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa, vat, jednostka) VALUES ('%1', 'KARTON', "
                                        "'Karton', 15, %2)")
                             .arg(boxed, unit));
    admin->ExecuteDirect(QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('%1', 1, 10)").arg(boxed));

    Station ewa = LoggedOn(Ewa, QStringLiteral("ewa"));
    const QString g = NewGuid();
    ewa->ExecuteDirect(QStringLiteral("CALL Opng_E_init('INSERT', '%1', 'ewa', '', '')").arg(g));
    ewa->ExecuteDirect(QStringLiteral("CALL Opng_E_init_set('', '%1', 1, -1, '', 4, '%2', -1, 1, 0, -1, 'x', '', '', 0, "
                                      "'', '', '')")
                           .arg(g, payer));
    const QString due = QStringLiteral("SELECT CONCAT(sposobplatn, '/', DATEDIFF(dataplatnosci, datawystaw)) FROM %1 "
                                       "WHERE GUID = '%2'");
    EXPECT_EQ(Value(*ewa, due.arg(QStringLiteral("opng_e"), g)), form14 + QStringLiteral("/14"));
    // Another counterparty with a form typed in the same write keeps the typed form.
    ewa->ExecuteDirect(QStringLiteral("UPDATE opng_e SET kontrGUID = '%1', sposobplatn = %2 WHERE GUID = '%3'")
                           .arg(other, form7, g));
    EXPECT_EQ(Value(*ewa, due.arg(QStringLiteral("opng_e"), g)), form7 + QStringLiteral("/7"));
    // The counterparty chosen by its key alone brings its own symbol, name and NIP.
    const QString who = QStringLiteral("SELECT COUNT(*) FROM %1 h JOIN kontrah k ON k.GUID = h.kontrGUID WHERE h.GUID = '%2' "
                                       "AND k.symbol = '%3' AND h.kontrsymbol = k.symbol AND h.KontrNazwa = k.nazwa "
                                       "AND h.Kontrnip <=> k.nip");
    EXPECT_EQ(Value(*ewa, who.arg(QStringLiteral("opng_e"), g, QStringLiteral("INNY"))), QStringLiteral("1"));
    ewa->ExecuteDirect(QStringLiteral("UPDATE opng_e SET sposobplatn = %1 WHERE GUID = '%2'").arg(form30, g));
    EXPECT_EQ(Value(*ewa, due.arg(QStringLiteral("opng_e"), g)), form30 + QStringLiteral("/30"));
    // A due date typed by the user stays while the form stays.
    ewa->ExecuteDirect(QStringLiteral("UPDATE opng_e SET dataplatnosci = datawystaw + INTERVAL 3 DAY WHERE GUID = '%1'").arg(g));
    ewa->ExecuteDirect(QStringLiteral("UPDATE opng_e SET uwagi = 'x' WHERE GUID = '%1'").arg(g));
    EXPECT_EQ(Value(*ewa, due.arg(QStringLiteral("opng_e"), g)), form30 + QStringLiteral("/3"));
    ewa->ExecuteDirect(QStringLiteral("UPDATE opng_e SET kontrGUID = '%1' WHERE GUID = '%2'").arg(payer, g));
    EXPECT_EQ(Value(*ewa, due.arg(QStringLiteral("opng_e"), g)), form14 + QStringLiteral("/14"));
    EXPECT_EQ(Value(*ewa, who.arg(QStringLiteral("opng_e"), g, QStringLiteral("PLATNIK14"))), QStringLiteral("1"));

    ewa->ExecuteDirect(QStringLiteral("SET @GUID = ''"));
    const QString pos = Value(*ewa, QStringLiteral("CALL oppo_E_Let_Insert('IdnTowr.E', @GUID, '%1', '%2', '1', '5', "
                                                   "'', '', '', '')")
                                        .arg(g, boxed));
    const QString second = Value(*ewa, QStringLiteral("CALL oppo_E_Let_Insert('IdnTowr.E', @GUID, '%1', '', '1', '5', "
                                                      "'', '', '', '')")
                                           .arg(g));
    const QString unitOf = QStringLiteral("SELECT jednostka FROM %1 WHERE GUID = '%2'");
    EXPECT_EQ(Value(*ewa, unitOf.arg(QStringLiteral("oppo_e"), pos)), QStringLiteral("opak."));
    EXPECT_EQ(Value(*ewa, unitOf.arg(QStringLiteral("oppo_e"), second)), QString());
    // Goods given to a position without any bring their unit too.
    ewa->ExecuteDirect(QStringLiteral("UPDATE oppo_e SET IdnTowr = '%1' WHERE GUID = '%2'").arg(boxed, second));
    ewa->ExecuteDirect(QStringLiteral("CALL _pozycje_cenyrabat_oppo_e('', '%1', FALSE, FALSE, '', '')").arg(second));
    EXPECT_EQ(Value(*ewa, unitOf.arg(QStringLiteral("oppo_e"), second)), QStringLiteral("opak."));

    let(ewa, "Apply", g, "", "1");
    EXPECT_EQ(Value(*admin, due.arg(QStringLiteral("opng"), g)), form14 + QStringLiteral("/14"));
    EXPECT_EQ(Value(*admin, who.arg(QStringLiteral("opng"), g, QStringLiteral("PLATNIK14"))), QStringLiteral("1"));
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT GROUP_CONCAT(jednostka ORDER BY lp) FROM oppo WHERE GUIDNg = '%1'").arg(g)),
              QStringLiteral("opak.,opak."));
    let(ewa, "Clear", g, "", "1");
}

// A station's own short GROUP_CONCAT limit cuts no column off the copy or
// the apply (the column lists are joined with the server's own limit),
// and the station gets its limit back.
TEST_F(EditCopyServer, AShortGroupConcatLimitOfTheStationCutsNoColumn)
{
    Station ewa = LoggedOn(Ewa, QStringLiteral("ewa"));
    ewa->ExecuteDirect(QStringLiteral("SET SESSION group_concat_max_len = 4"));
    const QString g = newInvoice(ewa);
    EXPECT_EQ(Value(*ewa, QStringLiteral("SELECT KontrNazwa FROM opng_e WHERE GUID = '%1'").arg(g)),
              QStringLiteral("Odbiorca sp. z o.o."));
    let(ewa, "Apply", g, "", "1");
    auto admin = AdminConnection();
    const auto doc = Row(*admin, QStringLiteral("SELECT brutto, kontrGUID, KontrNazwa, rodzaj FROM opng WHERE GUID = '%1'").arg(g));
    EXPECT_EQ(doc.value(QStringLiteral("brutto")), QStringLiteral("33.21"));
    EXPECT_EQ(doc.value(QStringLiteral("kontrGUID")), Kontrah);
    EXPECT_EQ(doc.value(QStringLiteral("KontrNazwa")), QStringLiteral("Odbiorca sp. z o.o."));
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT wartbrt FROM oppo WHERE GUIDNg = '%1'").arg(g)), QStringLiteral("33.21"));
    EXPECT_EQ(Value(*ewa, QStringLiteral("SELECT @@SESSION.group_concat_max_len")), QStringLiteral("4"));
    let(ewa, "Clear", g, "", "1");
}

// A second station: the document opens read-only, the copy's rows, actions
// and messages stay the first station's, however the second one dresses up.
TEST_F(EditCopyServer, AnotherStationCannotTouchTheCopy)
{
    Station ewa = LoggedOn(Ewa, QStringLiteral("ewa"));
    Station jan = LoggedOn(Jan, QStringLiteral("jan"));
    const QString g = newInvoice(ewa);
    let(ewa, "Apply", g, "", "1");
    LeaveMessage(ewa, g, "ALL", "", "Msg", "dla Ewy");

    jan->ExecuteDirect(QStringLiteral("CALL Opng_E_init('Check.before.handle', '%1', 'ewa', '', '')").arg(g));
    EXPECT_EQ(messages(jan, g, "handle.init"), QStringList{QStringLiteral("ReadOnly/Warning")});
    jan->ExecuteDirect(QStringLiteral("CALL Opng_E_init('EDIT', '%1', 'ewa', '', '')").arg(g));
    EXPECT_EQ(messages(jan, g, "handle.init"), QStringList{QStringLiteral("ReadOnly/Warning")});
    EXPECT_EQ(Row(*jan, QStringLiteral("CALL _ng_e_rec_do('select', '%1', '', '')").arg(g)).value(QStringLiteral("IsReadOnly")),
              QStringLiteral("1"));
    // Another session's message rows are not his.
    EXPECT_TRUE(messages(jan, g, "ALL").isEmpty());
    // His own new document saved through his copy: the apply's statements
    // pass his copy's rows by the owner's check, and his session's later
    // statements are checked again.
    setStock(100);
    const QString his = newInvoice(jan);
    let(jan, "Apply", his, "", "1");
    EXPECT_FALSE(Refused([&] { jan->ExecuteDirect(QStringLiteral("DO NEXTVAL(%1.oppo_bulk_seq)").arg(Auth())); }).isEmpty());
    EXPECT_FALSE(Refused([&] { jan->ExecuteDirect(QStringLiteral("DO SETVAL(%1.oppo_bulk_seq, 1)").arg(Auth())); }).isEmpty());

    // Dressed up as Ewa: her login, the client's session variables, temporary
    // tables in place of the copies' owners, the sessions and the copy.
    jan->ExecuteDirect(QStringLiteral("SET @CurrOsobaGUID = '%1', @IdnOper = '%2', @session_idn = %3, @ng_e_bulk = 1")
                           .arg(Ewa, g)
                           .arg(ewa.session));
    jan->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE _ng_e_copies (GUID VARCHAR(38), session_idn BIGINT, "
                                      "osobaGUID VARCHAR(38), login VARCHAR(64), handle_oper VARCHAR(20), need_update "
                                      "TINYINT, started_at DATETIME)"));
    jan->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE _db_logons (idn BIGINT, connection_id BIGINT, state "
                                      "VARCHAR(20), osobaGUID VARCHAR(38), login VARCHAR(64), server_boot BIGINT, "
                                      "last_seen DATETIME, closed_at DATETIME)"));
    jan->ExecuteDirect(QStringLiteral("INSERT INTO _ng_e_copies VALUES ('%1', %2, '%3', 'jan', 'EDIT', 0, NOW())")
                           .arg(g)
                           .arg(jan.session)
                           .arg(Jan));
    const struct {
        const char *name, *sql;
    } attacks[] = {
        {"a write of the header", "UPDATE opng_e SET opis = 'jan' WHERE GUID = '%1'"},
        {"a write of a position", "UPDATE oppo_e SET ilosc = 100 WHERE IdnOper_e = '%1'"},
        {"a new position", "INSERT INTO oppo_e (GUID, IdnOper_e, idnoper) VALUES ('{JAN}', '%1', '%1')"},
        {"a deleted position", "DELETE FROM oppo_e WHERE IdnOper_e = '%1'"},
        {"the VAT table", "UPDATE opng_vat_e SET netto = 0 WHERE IdnOper_e = '%1'"},
        {"the post", "CALL opng_E_Let('Post', '%1', '', '')"},
        {"the apply", "CALL opng_E_Let('Apply', '%1', '', '1')"},
        {"the drop", "CALL opng_E_Let('Clear', '%1', '', '1')"},
        {"the insert of a position", "CALL oppo_E_Let_Insert('IdnTowr.E', @GUID, '%1', '', '1', '0', '', '', '', '')"},
        {"the fill", "CALL Opng_E_init_set('', '%1', 2, -1, '', 4, '', -1, -1, 0, -1, 'ewa', '', '', 0, '', '', '')"},
        {"the inner apply", "CALL _ng_e_apply('%1')"},
        {"the inner drop", "CALL _ng_e_clear('%1')"},
        {"a built statement", "CALL _ng_e_exec('DELETE FROM opng_e WHERE GUID = ?g', '%1', 0)"},
        {"a message for her", "CALL _ng_e_msg_add('%1', 'ALL', 'CLOSE', 'Msg', 'koniec')"},
    };
    for (const auto &a : attacks) {
        SCOPED_TRACE(a.name);
        EXPECT_FALSE(Refused([&] { jan->ExecuteDirect(QString::fromLatin1(a.sql).arg(g)); }).isEmpty());
    }
    auto admin = AdminConnection();
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM oppo_e WHERE IdnOper_e = '%1' AND ilosc = 3").arg(g)),
              QStringLiteral("1"));
    // Ewa's own messages wait for her.
    EXPECT_EQ(messages(ewa, g, "ALL"), QStringList{QStringLiteral("/Msg")});
    let(ewa, "Clear", g, "", "1");
    let(jan, "Clear", his, "", "1");
}

// A copy left by an ended session: its person is asked whether to apply
// it and may take it over; another person is asked whether to drop it and
// may drop it, but not apply it.
TEST_F(EditCopyServer, ACopyOfAnEndedSessionIsOfferedToItsPersonAndDroppedByOthers)
{
    auto admin = AdminConnection();
    Station first = LoggedOn(Ewa, QStringLiteral("ewa"));
    const QString g = newInvoice(first);
    EndSession(first);

    Station again = LoggedOn(Ewa, QStringLiteral("ewa"));
    again->ExecuteDirect(QStringLiteral("CALL Opng_E_init('Check.before.handle', '%1', '', '', '')").arg(g));
    EXPECT_EQ(messages(again, g, "handle.init"), QStringList{QStringLiteral("Stop/Ask")});
    Station jan = LoggedOn(Jan, QStringLiteral("jan"));
    jan->ExecuteDirect(QStringLiteral("CALL Opng_E_init('Check.before.handle', '%1', '', '', '')").arg(g));
    EXPECT_EQ(messages(jan, g, "handle.init"), QStringList{QStringLiteral("Clear/Ask")});
    EXPECT_FALSE(Refused([&] { let(jan, "Apply", g, "", "1"); }).isEmpty());
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM opng WHERE GUID = '%1'").arg(g)), QStringLiteral("0"));

    // Yes: the person's own changes are applied; the start goes on with them.
    let(again, "Apply", g, "", "1");
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT brutto FROM opng WHERE GUID = '%1'").arg(g)), QStringLiteral("33.21"));
    again->ExecuteDirect(QStringLiteral("CALL Opng_E_init('EDIT', '%1', '', '', '')").arg(g));
    EXPECT_TRUE(messages(again, g, "handle.init").isEmpty());
    EndSession(again);
    // Dropped by another person once its session ended.
    let(jan, "Clear", g);
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM opng_e WHERE GUID = '%1'").arg(g)), QStringLiteral("0"));
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM opng WHERE GUID = '%1'").arg(g)), QStringLiteral("1"));
}

// The validation mark the editor adds before every post is kept once and
// dropped by the post; the copy's start and apply refuse an open
// transaction around them.
TEST_F(EditCopyServer, TheValidationMarkDoesNotGrowAndTransactionsAroundAreRefused)
{
    Station ewa = LoggedOn(Ewa, QStringLiteral("ewa"));
    const QString g = newInvoice(ewa);
    for (int i = 0; i < 3; ++i)
        ewa->ExecuteDirect(QStringLiteral("UPDATE opng_e SET ExtFlags = CONCAT(IFNULL(ExtFlags, ''), "
                                          "'<GUI><USE_VALIDATOR>') WHERE GUID = '%1'")
                               .arg(g));
    EXPECT_EQ(Value(*ewa, QStringLiteral("SELECT ExtFlags FROM opng_e WHERE GUID = '%1'").arg(g)),
              QStringLiteral("<GUI><USE_VALIDATOR>"));
    let(ewa, "Post", g);
    EXPECT_EQ(Value(*ewa, QStringLiteral("SELECT ExtFlags FROM opng_e WHERE GUID = '%1'").arg(g)), QString());
    EXPECT_EQ(Value(*ewa, QStringLiteral("SELECT _varText(_ExtFlags('GET.Content', ExtFlags_Inf, 'War', '', '')) FROM "
                                         "opng_e WHERE GUID = '%1'")
                              .arg(g)),
              QString());

    ewa->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    EXPECT_FALSE(Refused([&] { let(ewa, "Apply", g, "", "1"); }).isEmpty());
    ewa->ExecuteDirect(QStringLiteral("ROLLBACK"));
    ewa->ExecuteDirect(QStringLiteral("XA START 'ec'"));
    EXPECT_FALSE(Refused([&] { let(ewa, "Apply", g, "", "1"); }).isEmpty());
    ewa->ExecuteDirect(QStringLiteral("XA END 'ec'"));
    ewa->ExecuteDirect(QStringLiteral("XA ROLLBACK 'ec'"));
    auto admin = AdminConnection();
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM opng WHERE GUID = '%1'").arg(g)), QStringLiteral("0"));
    let(ewa, "Clear", g, "", "1");
}

// The stock check before the apply: an issue beyond the stock is a
// blocking shortage row; the repair cuts the issue to what there is.
TEST_F(EditCopyServer, TheStockCheckFindsAndRepairsAShortage)
{
    Station ewa = LoggedOn(Ewa, QStringLiteral("ewa"));
    const QString g = newInvoice(ewa);
    ewa->ExecuteDirect(QStringLiteral("UPDATE oppo_e SET ilosc = 8 WHERE IdnOper_e = '%1'").arg(g));
    ewa->ExecuteDirect(
        QStringLiteral("CALL oper_Delta_Tools('OP.Check.`oppo_e`.`oppo`.Before.Apply', '%1', '', '', '', '', '')").arg(g));
    const auto rows = Rows(*ewa, QStringLiteral("CALL oper_Delta_Tools('OP.delta.Check.SELECT.Braki', '', '', '', '', '', '');"));
    ASSERT_EQ(rows.size(), size_t(1));
    EXPECT_EQ(rows[0].value(QStringLiteral("Symbol")), QStringLiteral("MLEKO"));
    EXPECT_EQ(rows[0].value(QStringLiteral("iloscPre")), QStringLiteral("5"));
    EXPECT_EQ(rows[0].value(QStringLiteral("Ilosc")), QStringLiteral("-3"));
    EXPECT_EQ(rows[0].value(QStringLiteral("ilosc_delta")), QStringLiteral("-8"));
    EXPECT_EQ(rows[0].value(QStringLiteral("Blokuj")), QStringLiteral("1"));
    // Another station sees no shortage of hers.
    Station jan = LoggedOn(Jan, QStringLiteral("jan"));
    EXPECT_TRUE(Rows(*jan, QStringLiteral("CALL oper_Delta_Tools('OP.delta.Check.SELECT.Braki', '', '', '', '', '', '')")).empty());
    ewa->ExecuteDirect(
        QStringLiteral("CALL oper_Delta_Tools('OP.Check.`oppo_e`.Probuj.naprawic', '%1', '', '', '', '', '')").arg(g));
    EXPECT_EQ(Value(*ewa, QStringLiteral("SELECT ilosc FROM oppo_e WHERE IdnOper_e = '%1'").arg(g)), QStringLiteral("5"));
    EXPECT_EQ(Value(*ewa, QStringLiteral("SELECT wartbrt FROM oppo_e WHERE IdnOper_e = '%1'").arg(g)), QStringLiteral("55.35"));
    let(ewa, "Clear", g, "", "1");
}

// A connection killed in the middle of the apply leaves the document as it
// was: the header written before the kill is rolled back with the positions.
TEST_F(EditCopyServer, AKillInTheMiddleOfTheApplyLeavesTheDocumentAsItWas)
{
    setStock(1000);
    auto admin = AdminConnection();
    Station ewa = LoggedOn(Ewa, QStringLiteral("ewa"));
    const QString g = newInvoice(ewa);
    // 200 more positions, applied once.
    ewa->ExecuteDirect(QStringLiteral("INSERT INTO oppo_e (GUID, IdnOper_e, idnoper, IdnWZ, lp, IdnTowr, idnvat, ilosc, "
                                      "cenanet, ng_e_dirty) WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < 200) "
                                      "SELECT CONCAT('{', UUID(), '}'), '%1', '%1', '', n + 1, '%2', 15, 1, 2, 1 FROM s")
                           .arg(g, Goods));
    let(ewa, "PO.AfterPost", g);
    let(ewa, "Apply", g, "", "1");
    const QString before = Value(*admin, QStringLiteral("SELECT CONCAT(opis, '|', brutto, '|', (SELECT SUM(ilosc) FROM "
                                                        "oppo WHERE GUIDNg = '%1')) FROM opng WHERE GUID = '%1'")
                                             .arg(g));
    ewa->ExecuteDirect(QStringLiteral("UPDATE opng_e SET opis = 'zmienione' WHERE GUID = '%1'").arg(g));
    ewa->ExecuteDirect(QStringLiteral("UPDATE oppo_e SET ilosc = 2 WHERE IdnOper_e = '%1'").arg(g));
    let(ewa, "PO.AfterPost", g);

    // Another transaction holds the last position; the apply writes the
    // header and the positions before it, then waits for that one.
    admin->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    admin->ExecuteDirect(QStringLiteral("SELECT idn FROM oppo WHERE GUIDNg = '%1' ORDER BY lp DESC LIMIT 1 FOR UPDATE").arg(g));
    const quint64 victim = ewa->ConnectionId();
    std::atomic<bool> failed{false};
    QString why;
    std::thread apply([&] {
        try {
            let(ewa, "Apply", g, "", "1");
        } catch (const Exception &e) {
            why = e.Message();
            failed = true;
        }
    });
    auto watcher = AdminConnection();
    bool waiting = false;
    for (int i = 0; i < 2400 && !waiting && !failed; ++i) {
        // The call has run for a second and a half: it holds the header and
        // waits for the held position (or is still writing before it).
        waiting = Value(*watcher, QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = %1 "
                                                 "AND COMMAND = 'Query' AND TIME_MS >= 1500")
                                      .arg(victim)) == QStringLiteral("1");
        if (!waiting)
            QThread::msleep(25);
    }
    EXPECT_TRUE(waiting) << "the apply " << (failed ? "failed" : "ended") << " before it waited: " << why.toStdString() << " "
                         << Value(*watcher, QStringLiteral("SELECT CONCAT_WS(' | ', COMMAND, STATE, INFO) FROM "
                                                           "information_schema.PROCESSLIST WHERE ID = %1")
                                                .arg(victim))
                                .toStdString();
    watcher->ExecuteDirect(QStringLiteral("KILL CONNECTION %1").arg(victim));
    apply.join();
    admin->ExecuteDirect(QStringLiteral("ROLLBACK"));
    EXPECT_TRUE(failed);
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT(opis, '|', brutto, '|', (SELECT SUM(ilosc) FROM oppo WHERE "
                                           "GUIDNg = '%1')) FROM opng WHERE GUID = '%1'")
                                .arg(g)),
              before);
    // The copy is still there with its changes.
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT opis FROM opng_e WHERE GUID = '%1'").arg(g)), QStringLiteral("zmienione"));
}

// The classic editor's positions in the edit table: the copy made on the
// record action, applied into oppo by its own session only, inside the
// document save's transaction (rolled back with it) or in one of its own.
TEST_F(EditCopyServer, TheClassicEditorsPositionsGoFromTheEditTableWithTheSave)
{
    auto admin = AdminConnection();
    Station ewa = LoggedOn(Ewa, QStringLiteral("ewa"));
    Station jan = LoggedOn(Jan, QStringLiteral("jan"));
    const QString g = NewGuid();
    auto call = [&g](Station &st, const char *action) {
        st->ExecuteDirect(QStringLiteral("CALL zelto_oppo_edit('%1', '%2', '', '0', '') ").arg(QLatin1String(action), g));
    };
    call(ewa, "before.handle");
    call(ewa, "before.handle");   // the session's copy is kept
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM %1._ng_e_copies WHERE GUID = '%2'").arg(Auth(), g)),
              QStringLiteral("1"));
    ewa->ExecuteDirect(QStringLiteral("SET @GUID = ''"));
    const QString pos = Value(*ewa, QStringLiteral("CALL oppo_E_Let_Insert('IdnTowr.E', @GUID, '%1', '%2', '1', '0', "
                                                   "'', '', '', '')")
                                        .arg(g, Goods));
    ASSERT_FALSE(pos.isEmpty());
    ewa->ExecuteDirect(QStringLiteral("UPDATE oppo_e SET ilosc = 3, cenanet = 10 WHERE GUID = '%1'").arg(pos));

    // Another station neither takes the copy nor applies it.
    EXPECT_TRUE(Refused([&] { call(jan, "before.handle"); }).contains(QStringLiteral("ewa")));
    EXPECT_FALSE(Refused([&] { call(jan, "edit.apply"); }).isEmpty());
    EXPECT_FALSE(Refused([&] { call(ewa, "nieznana"); }).isEmpty());

    // Inside the save's transaction: a rollback takes the positions back.
    ewa->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    call(ewa, "edit.apply");
    EXPECT_EQ(Value(*ewa, QStringLiteral("SELECT COUNT(*) FROM oppo WHERE GUIDNg = '%1'").arg(g)), QStringLiteral("1"));
    ewa->ExecuteDirect(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM oppo WHERE GUIDNg = '%1'").arg(g)), QStringLiteral("0"));

    // Committed with the header: changed and removed positions follow the copy.
    ewa->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    call(ewa, "edit.apply");
    ewa->ExecuteDirect(QStringLiteral("INSERT INTO opng (GUID, rodzaj, kontrGUID) VALUES ('%1', 1, '%2')").arg(g, Kontrah));
    ewa->ExecuteDirect(QStringLiteral("COMMIT"));
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT('=', CAST(ilosc AS DECIMAL(10,2))) FROM oppo WHERE GUID = '%1'")
                                .arg(pos)),
              QStringLiteral("=3.00"));
    ewa->ExecuteDirect(QStringLiteral("UPDATE oppo_e SET ilosc = 2 WHERE GUID = '%1'").arg(pos));
    call(ewa, "edit.apply");
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT(COUNT(*), '/', CAST(SUM(ilosc) AS DECIMAL(10,2))) FROM oppo "
                                           "WHERE GUIDNg = '%1'")
                                .arg(g)),
              QStringLiteral("1/2.00"));
    ewa->ExecuteDirect(QStringLiteral("DELETE FROM oppo_e WHERE GUID = '%1'").arg(pos));
    call(ewa, "edit.apply");
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM oppo WHERE GUIDNg = '%1'").arg(g)), QStringLiteral("0"));
    let(ewa, "Clear", g, "", "1");
}

}   // namespace

namespace {

// The copy's VAT table by the rule the server's count of a saved document
// follows: receipts (kinds 0 and 2) from gross only with a fiscal printer,
// an invoice from net either way. Three positions of 0.07 net at 23 %,
// applied through the copy, give the same totals the server's own count of
// the saved document gives (0.21 / 0.05 / 0.26 from net, 0.22 / 0.05 / 0.27
// from gross).
TEST_F(EditCopyServer, TheCopysGrossRuleIsTheSavedDocumentsRule)
{
    setStock(1000);
    Station ewa = LoggedOn(Ewa, QStringLiteral("ewa"));
    auto admin = AdminConnection();
    admin->ExecuteDirect(QStringLiteral("SET NAMES cp1250"));
    admin->ExecuteDirect(QStringLiteral("INSERT IGNORE INTO operdoc (rodzaj, nazwa, opis, grupa, mask, mask_wewn) VALUES "
                                        "(0, 'ST ZS', 'Paragon', 0, 'P %N/%YYYY', ''), (2, 'ST RU', 'Rachunek "
                                        "uproszczony', 0, 'R %N/%YYYY', '')"));
    const auto totals = [&admin](const QString &g) {
        return Value(*admin, QStringLiteral("SELECT CONCAT_WS('/', CAST(netto AS DECIMAL(19,2)), CAST(vat AS DECIMAL(19,2)), "
                                            "CAST(brutto AS DECIMAL(19,2))) FROM opng WHERE GUID = '%1'")
                                 .arg(g));
    };
    for (const bool printer : {false, true}) {
        admin->ExecuteDirect(QStringLiteral("DELETE FROM IReg WHERE IdKey = 'DrukarkaFiskalna'"));
        admin->ExecuteDirect(QStringLiteral("INSERT INTO IReg (GUID, IdPath, IdKey, Rok, ValueB) VALUES (UUID(), "
                                            "'Kelt\\\\SYSTEM\\\\SORVAN\\\\OPNGINFOPATH', 'DrukarkaFiskalna', 0, %1)")
                                 .arg(printer ? 1 : 0));
        for (const int kind : {0, 2, 1}) {
            SCOPED_TRACE(QStringLiteral("kind %1, printer %2").arg(kind).arg(printer).toStdString());
            const QString g = NewGuid();
            ewa->ExecuteDirect(QStringLiteral("CALL Opng_E_init('INSERT', '%1', '', '', '')").arg(g));
            ewa->ExecuteDirect(QStringLiteral("CALL Opng_E_init_set('', '%1', %2, -1, '', 4, '%3', -1, 1, 0, -1, '', '', "
                                              "'', 0, '', '', '')")
                                   .arg(g)
                                   .arg(kind)
                                   .arg(Kontrah));
            for (int i = 0; i < 3; ++i)
                ewa->ExecuteDirect(QStringLiteral("CALL oppo_E_Let_Insert('IdnTowr.E', @p, '%1', '%2', '1', '0.07', '', "
                                                  "'', '', '')")
                                       .arg(g, Goods));
            let(ewa, "PO.AfterPost", g);
            let(ewa, "Apply", g, "", "1");
            let(ewa, "Clear", g, "", "1");
            const QString saved = totals(g);
            EXPECT_EQ(saved, printer && kind != 1 ? QStringLiteral("0.22/0.05/0.27") : QStringLiteral("0.21/0.05/0.26"));
            admin->ExecuteDirect(QStringLiteral("CALL erp_vat_tools('Update.oper', '%1', '', '', '', '')").arg(g));
            EXPECT_EQ(totals(g), saved) << "the server's count of the saved document";
        }
    }
    admin->ExecuteDirect(QStringLiteral("DELETE FROM IReg WHERE IdKey = 'DrukarkaFiskalna'"));
}

// The apply's positions step as it stood while every row of its insert and
// its update asked the guard and made its movement rows in the triggers,
// and (with p_header) the positions then took their header's values in an
// update of their own (the rows of a rolled-back run of each form
// compared).
const char *const RowwiseApplyPositions = R"SQL(
CREATE OR REPLACE PROCEDURE _ng_e_apply_positions_rowwise(IN p_guid VARCHAR(38), IN p_idn INT, IN p_header TINYINT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE v_rows LONGTEXT;
  DECLARE v_h_rodzaj, v_h_typ, v_h_tymcz, v_h_deleted, v_h_zmag, v_h_domag INT;
  DECLARE v_h_wystaw, v_h_sprzed, v_h_wplyw DATE;
  DECLARE v_h_kontr VARCHAR(38);
  DECLARE v_max_len BIGINT UNSIGNED DEFAULT @@session.group_concat_max_len;
  DECLARE v_join_cache INT DEFAULT @@session.join_cache_level;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    SET SESSION join_cache_level = v_join_cache;
    SET SESSION group_concat_max_len = v_max_len;
    RESIGNAL;
  END;
  DELETE FROM @AUTH@.oppo_core
   WHERE GUIDNg = p_guid
     AND NOT EXISTS (SELECT 1 FROM @AUTH@.oppo_e_core e WHERE e.GUID = oppo_core.GUID AND e.IdnOper_e = p_guid);
  UPDATE @AUTH@.oppo_core SET idnwz_guid = '', idnOperfin = idnoper
   WHERE idnwz_guid = p_guid AND GUIDNg <> p_guid
     AND NOT EXISTS (SELECT 1 FROM @AUTH@.oppo_e_core e WHERE e.GUID = oppo_core.GUID AND e.IdnOper_e = p_guid);
  SET SESSION group_concat_max_len = 1073741824;
  SELECT GROUP_CONCAT(CONCAT('(', QUOTE(GUID), ', @ng_e_guid, @ng_e_idn)') ORDER BY lp, GUID SEPARATOR ',')
    INTO v_rows
    FROM @AUTH@.oppo_e_core WHERE IdnOper_e = p_guid AND idnoper IN (p_guid, '') AND idn = 0;
  IF v_rows IS NOT NULL THEN
    SET @ng_e_guid = p_guid, @ng_e_idn = p_idn;
    SET @ng_e_sql = CONCAT('INSERT INTO @AUTH@.oppo (GUID, GUIDNg, idnoper) VALUES ', v_rows);
    PREPARE ng_e_rows FROM @ng_e_sql;
    EXECUTE ng_e_rows;
    DEALLOCATE PREPARE ng_e_rows;
    SET @ng_e_sql = NULL;
  END IF;
  DROP TEMPORARY TABLE IF EXISTS _ng_e_apply_keys;
  CREATE TEMPORARY TABLE _ng_e_apply_keys (GUID VARCHAR(38) NOT NULL PRIMARY KEY) ENGINE=InnoDB;
  SELECT JSON_ARRAYAGG(GUID) INTO v_rows FROM @AUTH@.oppo_e_core WHERE IdnOper_e = p_guid;
  INSERT IGNORE INTO _ng_e_apply_keys (GUID)
    SELECT j.guid FROM JSON_TABLE(IFNULL(v_rows, '[]'), '$[*]' COLUMNS (guid VARCHAR(38) PATH '$')) j;
  SET SESSION group_concat_max_len = v_max_len;
  SET SESSION join_cache_level = 0;
  UPDATE _ng_e_apply_keys k STRAIGHT_JOIN @AUTH@.oppo_e_core e ON e.GUID = k.GUID
    STRAIGHT_JOIN @AUTH@.oppo_core o ON o.GUID = k.GUID AND o.GUIDNg = p_guid
     SET e.idn = o.idn, e.idnoper = p_guid
   WHERE e.IdnOper_e = p_guid AND e.idn = 0 AND e.idnoper IN (p_guid, '');
  CALL _ng_e_exec(CONCAT('UPDATE _ng_e_apply_keys k STRAIGHT_JOIN @AUTH@.oppo_e s ON s.GUID = k.GUID AND s.IdnOper_e = ?g ',
                         'STRAIGHT_JOIN @AUTH@.oppo d ON d.GUID = k.GUID SET ',
                         _ng_e_cols('oppo_e', 'oppo', 'set', 'idn,GUID,idnoper,IdnWZ,GUIDNg,idnwz_guid'),
                         ', d.idnwz_guid = s.IdnWZ WHERE d.GUIDNg = s.idnoper AND d.GUIDNg <> '''''), p_guid, p_idn);
  SET SESSION join_cache_level = v_join_cache;
  DROP TEMPORARY TABLE IF EXISTS _ng_e_apply_keys;
  IF p_header AND p_idn > 0 THEN
    SELECT rodzaj, rodzaj_typ, datawystaw, datasprzed, datawplywu, kontrGUID, tymczasowa, deleted, zmagazynu, domagazynu
      INTO v_h_rodzaj, v_h_typ, v_h_wystaw, v_h_sprzed, v_h_wplyw, v_h_kontr, v_h_tymcz, v_h_deleted, v_h_zmag, v_h_domag
      FROM @AUTH@.opng_core WHERE idn = p_idn;
    UPDATE @AUTH@.oppo o
       SET o.idnoper = p_idn, o.rodzaj = v_h_rodzaj, o.rodzaj_typ = v_h_typ, o.datawystaw = v_h_wystaw,
           o.datasprzed = v_h_sprzed, o.datawplywu = v_h_wplyw, o.kontrGUID = v_h_kontr,
           o.tymczasowa = v_h_tymcz, o.deleted = v_h_deleted,
           o.zmagazynu = IF(o.zmagazynu = 0, v_h_zmag, o.zmagazynu),
           o.domagazynu = IF(o.domagazynu = 0, v_h_domag, o.domagazynu),
           o.idnOperfin = IF(o.idnOperfin = 0, p_idn, o.idnOperfin)
     WHERE o.GUIDNg = p_guid;
  END IF;
END
)SQL";

// The positions step of the apply leaves the guard and the movement rows of
// its insert and update to itself and does that work once for all of them:
// over generated copies (new documents and documents saved before with
// positions changed, added and dropped; two warehouses, returns, services,
// drafts, deleted positions; goods with and without a volume), every stored
// row of the document, its positions' movement rows and its kept volume
// come out as the row-by-row form wrote them, and a document of a closed
// period is refused by both; with the header's values taken as well (the
// apply of a whole copy: headers of either kind, drafts, deleted ones, with
// and without a receiving warehouse, and a saved position whose key names
// no header yet).
TEST_F(EditCopyServer, ThePositionsStepStoresWhatItsRowByRowFormStored)
{
    auto admin = AdminConnection();
    admin->ExecuteDirect(QString::fromUtf8(RowwiseApplyPositions).replace(u"@AUTH@"_s, Auth()));
    Station ewa = LoggedOn(Ewa, u"ewa"_s);
    const QString user = Value(*ewa, u"SELECT SUBSTRING_INDEX(USER(), '@', 1)"_s);
    for (const char *proc : {"_ng_e_apply_positions", "_ng_e_apply_positions_rowwise"})
        admin->ExecuteDirect(u"GRANT EXECUTE ON PROCEDURE `%1`.%2 TO '%3'@'localhost'"_s.arg(Db().Name(), QLatin1String(proc), user));
    admin->ExecuteDirect(u"GRANT SELECT ON %1.opng_objetosc TO '%2'@'localhost'"_s.arg(Auth(), user));
    admin->ExecuteDirect("INSERT INTO TowrNg (GUID, symbol, nazwa, usluga, objetosc) VALUES "
                         "('{J1}', 'J1', 'Jeden', 0, 0.5), ('{J2}', 'J2', 'Dwa', 0, 0), ('{J3}', 'J3', 'Trzy', 0, 1.25), "
                         "('{JS}', 'JS', 'Usługa', 1, 0)");
    admin->ExecuteDirect("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc, wartosc) VALUES ('{J1}', 1, 50, 100), "
                         "('{J2}', 1, 50, 75), ('{J3}', 1, 9, 27), ('{J1}', 2, 5, 10), ('{J3}', 2, 4, 12)");
    auto cleanUp = qScopeGuard([&] {
        admin->ExecuteDirect("DELETE FROM IReg WHERE IdKey IN ('Kontrola daty granicznej dok', 'DataZabrOperSprzedaz')");
        admin->ExecuteDirect("DELETE FROM TowrPo WHERE IdnTowr IN ('{J1}', '{J2}', '{J3}')");
        admin->ExecuteDirect("DELETE FROM TowrNg WHERE GUID IN ('{J1}', '{J2}', '{J3}', '{JS}')");
        admin->ExecuteDirect("DROP PROCEDURE IF EXISTS _ng_e_apply_positions_rowwise");
        admin->ExecuteDirect(u"REVOKE SELECT ON %1.opng_objetosc FROM '%2'@'localhost'"_s.arg(Auth(), user));
    });
    // Every row the step writes, as the station's transaction sees them; the
    // new positions' keys are drawn anew by each run, so positions are shown
    // by GUID in their keys' order.
    const auto stored = [&](const QString &g) {
        QStringList out;
        for (const QString &sql :
             {u"SELECT * FROM oppo WHERE GUIDNg = '%1' ORDER BY idn"_s.arg(g),
              u"SELECT M.guid, M.idntowr, M.magazyn, M.ilosc, M.przychod, M.tymczasowa FROM oppo_mag M JOIN oppo_e e "
              u"ON e.GUID = M.guid AND e.IdnOper_e = '%1' ORDER BY M.guid, M.przychod, M.magazyn"_s.arg(g),
              u"SELECT objetosc FROM %1.opng_objetosc WHERE GUIDNg = '%2'"_s.arg(Auth(), g),
              u"SELECT e.GUID, e.idnoper, e.idn = o.idn FROM oppo_e e LEFT JOIN oppo o ON o.GUID = e.GUID "
              u"WHERE e.IdnOper_e = '%1' ORDER BY e.GUID"_s.arg(g)}) {
            for (auto row : Rows(*ewa, sql)) {
                row.remove(u"idn"_s);
                row.remove(u"localtime"_s);
                QStringList cells;
                for (auto it = row.cbegin(); it != row.cend(); ++it)
                    cells << it.key() + u'=' + it.value();
                cells.sort();
                out << cells.join(u'|');
            }
            out << u"--"_s;
        }
        return out;
    };
    const auto run = [&](const QString &call) {
        return Refused([&] { ewa->ExecuteDirect(call); });
    };
    int judged = 0, refused = 0, withHeader = 0;
    const auto judge = [&](const QString &g) {
        SCOPED_TRACE(g.toStdString());
        const QString idn = Value(*ewa, u"SELECT IFNULL(MAX(idn), 0) FROM opng WHERE GUID = '%1'"_s.arg(g));
        for (const int header : {0, 1}) {
            SCOPED_TRACE(header ? "with the header's values" : "positions only");
            ewa->ExecuteDirect(u"START TRANSACTION"_s);
            const QStringList before = stored(g);
            const QString oldRefusal = run(u"CALL _ng_e_apply_positions_rowwise('%1', %2, %3)"_s.arg(g, idn).arg(header));
            const QStringList oldRows = stored(g);
            ewa->ExecuteDirect(u"ROLLBACK"_s);
            ewa->ExecuteDirect(u"START TRANSACTION"_s);
            const QString newRefusal = run(u"CALL _ng_e_apply_positions('%1', %2, %3)"_s.arg(g, idn).arg(header));
            const QStringList newRows = stored(g);
            ewa->ExecuteDirect(u"ROLLBACK"_s);
            EXPECT_EQ(newRefusal, oldRefusal);
            EXPECT_EQ(newRows, oldRows);
            if (!newRefusal.isEmpty()) {
                EXPECT_EQ(newRows, before);
            }
            ++judged;
            refused += !newRefusal.isEmpty();
            withHeader += header && idn != u"0"_s;
        }
    };

    std::mt19937 rnd(1219);
    const auto pick = [&](int n) { return int(rnd() % unsigned(n)); };
    const char *goods[] = {"{J1}", "{J2}", "{J3}", "{JS}"};
    for (int d = 0; d < 10; ++d) {
        const QString g = newInvoice(ewa);
        const bool saved = d % 2 == 1;
        const bool transfer = d % 3 == 2;
        const QString key = u"{P%1-"_s.arg(g.mid(1, 8));
        if (saved || d % 4 == 2) {
            // The header as the apply has just written it: of a saved
            // document or of a new one (its positions all new).
            admin->ExecuteDirect(u"INSERT INTO opng SET GUID = '%1', rodzaj = %2, zmagazynu = 1, domagazynu = %3, "
                                 u"datawystaw = '2026-03-10', datasprzed = '2026-03-09', datawplywu = '2026-03-11', "
                                 u"kontrGUID = '%4', tymczasowa = %5, deleted = %6"_s.arg(g)
                                     .arg(transfer ? 9 : 1)
                                     .arg(transfer ? 2 : 0)
                                     .arg(Kontrah)
                                     .arg(pick(3) == 0 ? 1 : 0)
                                     .arg(d == 5 ? 1 : 0));
        }
        if (saved) {
            // A document saved before: positions the copy holds with other
            // values, and one the copy dropped.
            admin->ExecuteDirect(u"INSERT INTO oppo (GUID, GUIDNg, idnoper, lp, IdnTowr, ilosc, zmagazynu, wartnet) "
                                 u"SELECT GUID, '%1', (SELECT idn FROM opng WHERE GUID = '%1'), lp, '{J1}', 2, 1, 8 "
                                 u"FROM oppo_e WHERE IdnOper_e = '%1' UNION ALL "
                                 u"SELECT '%2gone}', '%1', (SELECT idn FROM opng WHERE GUID = '%1'), 9, '{J3}', 1, 1, 3"_s.arg(g, key));
            // Their movement rows as the insert's triggers made them, once.
            admin->ExecuteDirect(u"DELETE M FROM oppo_mag M JOIN oppo o ON o.GUID = M.guid WHERE o.GUIDNg = '%1'"_s.arg(g));
            admin->ExecuteDirect(u"INSERT INTO oppo_mag (guid, idntowr, magazyn, ilosc, przychod, tymczasowa) "
                                 u"SELECT GUID, IdnTowr, zmagazynu, -ABS(ilosc), 0, 0 FROM oppo WHERE GUIDNg = '%1'"_s.arg(g));
            ewa->ExecuteDirect(u"UPDATE oppo_e e JOIN oppo o ON o.GUID = e.GUID SET e.idn = o.idn WHERE e.IdnOper_e = '%1'"_s.arg(g));
            if (d % 4 == 3) {
                // A saved position whose key names no header.
                admin->ExecuteDirect(u"UPDATE oppo SET idnoper = 0 WHERE GUIDNg = '%1' AND GUID <> '%2gone}'"_s.arg(g, key));
            }
        }
        const int n = 2 + pick(6);
        for (int i = 1; i <= n; ++i) {
            const char *t = goods[pick(4)];
            const double qty = (pick(5) == 0 ? -1 : 1) * (1 + pick(6)) * (pick(3) == 0 ? 0.5 : 1);
            // Texts with Polish letters, quotes and a backslash, keys of
            // order lines and deliveries, and exact decimals go into the
            // new rows as the copy holds them.
            ewa->ExecuteDirect(u"INSERT INTO oppo_e (GUID, IdnOper_e, idnoper, IdnWZ, lp, IdnTowr, usluga, idnvat, ilosc, cenanet, "
                               u"wartnet, zmagazynu, domagazynu, tymczasowa, deleted, towrnazwa, uwagi, GUIDzm, Guid_Dostawy, "
                               u"GUID_orig, kurs, cenabrt) VALUES ('%14%2}', '%1', '%3', '', %4, '%5', %6, "
                               u"15, %7, %8, %9, %10, %11, %12, %13, 'Żółć \"%2\" ąę', 'O''Brien \\\\ %2', '{ZM%2}', "
                               u"IF(MOD(%2, 2) = 1, '{D%2}', ''), '{O%2}', 4.1235, 12.3456)"_s.arg(g)
                                   .arg(i)
                                   .arg(pick(2) ? g : QString())
                                   .arg(i + 1)
                                   .arg(QLatin1String(t))
                                   .arg(QByteArray(t) == "{JS}" ? 1 : 0)
                                   .arg(qty)
                                   .arg(2 + pick(9))
                                   .arg(qty * (2 + pick(9)))
                                   .arg(pick(3) == 0 ? 0 : 1)
                                   .arg(transfer && pick(2) ? 2 : 0)
                                   .arg(pick(8) == 0 ? 1 : 0)
                                   .arg(pick(8) == 0 ? 1 : 0)
                                   .arg(key));
        }
        if (d % 4 == 1) {
            // A saved position that only becomes a draft's.
            ewa->ExecuteDirect(u"UPDATE oppo_e e JOIN oppo o ON o.GUID = e.GUID SET e.IdnTowr = o.IdnTowr, e.ilosc = o.ilosc, "
                               u"e.zmagazynu = o.zmagazynu, e.domagazynu = o.domagazynu, e.tymczasowa = 1 - o.tymczasowa "
                               u"WHERE e.IdnOper_e = '%1'"_s.arg(g));
        } else {
            // The copy's first position moves to warehouse 2 and another quantity.
            ewa->ExecuteDirect(u"UPDATE oppo_e SET ilosc = ilosc + 1, zmagazynu = 2 WHERE IdnOper_e = '%1' AND lp = 1"_s.arg(g));
        }
        judge(g);
        if (d == 9) {
            // Only a saved position's price changed: nothing added or dropped.
            ewa->ExecuteDirect(u"DELETE FROM oppo_e WHERE IdnOper_e = '%1' AND idn = 0"_s.arg(g));
            ewa->ExecuteDirect(u"UPDATE oppo_e SET cenanet = cenanet + 1 WHERE IdnOper_e = '%1'"_s.arg(g));
            admin->ExecuteDirect(u"DELETE FROM oppo WHERE GUID = '%1gone}'"_s.arg(key));
            // The same document in a closed period: both forms refuse it.
            admin->ExecuteDirect("REPLACE INTO IReg (GUID, IdPath, IdKey, Rok, ValueB) VALUES (UUID(), "
                                 "'Kelt\\\\SYSTEM\\\\SORVAN\\\\OPNGINFOPATH', 'Kontrola daty granicznej dok', 0, 1)");
            admin->ExecuteDirect("REPLACE INTO IReg (GUID, IdPath, IdKey, Rok, ValueD) VALUES (UUID(), "
                                 "'Kelt\\\\SYSTEM\\\\SORVAN\\\\OPNGINFOPATH', 'DataZabrOperSprzedaz', 0, '2026-03-31')");
            judge(g);
        }
        let(ewa, "Clear", g, "", "1");
    }
    EXPECT_EQ(judged, 22);
    EXPECT_EQ(refused, 2);
    EXPECT_EQ(withHeader, 8);
}


// The header's totals as the copy's totals wrote them while each column
// read the rate rows in a subquery of its own (the document's GUID and
// whether its table is typed given by the test).
const char *const SubqueryTotals = R"SQL(
  UPDATE @AUTH@.opng_e h
     SET
         tabwartnetto1 = IFNULL((SELECT SUM(netto) FROM @AUTH@.opng_vat_e WHERE IdnOper_e = @judge_guid AND bucket = 0), 0),
         tabwartbrutto1 = IFNULL((SELECT SUM(brutto) FROM @AUTH@.opng_vat_e WHERE IdnOper_e = @judge_guid AND bucket = 0), 0),
         tabwartvat1 = IFNULL((SELECT SUM(vat) FROM @AUTH@.opng_vat_e WHERE IdnOper_e = @judge_guid AND bucket = 0), 0),
         tabwartnetto2 = IFNULL((SELECT SUM(netto) FROM @AUTH@.opng_vat_e WHERE IdnOper_e = @judge_guid AND bucket = 1), 0),
         tabwartbrutto2 = IFNULL((SELECT SUM(brutto) FROM @AUTH@.opng_vat_e WHERE IdnOper_e = @judge_guid AND bucket = 1), 0),
         tabwartvat2 = IFNULL((SELECT SUM(vat) FROM @AUTH@.opng_vat_e WHERE IdnOper_e = @judge_guid AND bucket = 1), 0),
         tabwartnetto3 = IFNULL((SELECT SUM(netto) FROM @AUTH@.opng_vat_e WHERE IdnOper_e = @judge_guid AND bucket = 2), 0),
         tabwartbrutto3 = IFNULL((SELECT SUM(brutto) FROM @AUTH@.opng_vat_e WHERE IdnOper_e = @judge_guid AND bucket = 2), 0),
         tabwartvat3 = IFNULL((SELECT SUM(vat) FROM @AUTH@.opng_vat_e WHERE IdnOper_e = @judge_guid AND bucket = 2), 0),
         tabwartnetto4 = IFNULL((SELECT SUM(netto) FROM @AUTH@.opng_vat_e WHERE IdnOper_e = @judge_guid AND bucket = 3), 0),
         tabwartbrutto4 = IFNULL((SELECT SUM(brutto) FROM @AUTH@.opng_vat_e WHERE IdnOper_e = @judge_guid AND bucket = 3), 0),
         tabwartvat4 = IFNULL((SELECT SUM(vat) FROM @AUTH@.opng_vat_e WHERE IdnOper_e = @judge_guid AND bucket = 3), 0),
         tabwartnetto5 = IFNULL((SELECT SUM(netto) FROM @AUTH@.opng_vat_e WHERE IdnOper_e = @judge_guid AND bucket = 4), 0),
         tabwartbrutto5 = IFNULL((SELECT SUM(brutto) FROM @AUTH@.opng_vat_e WHERE IdnOper_e = @judge_guid AND bucket = 4), 0),
         tabwartvat5 = IFNULL((SELECT SUM(vat) FROM @AUTH@.opng_vat_e WHERE IdnOper_e = @judge_guid AND bucket = 4), 0),
         tabwartnetto6 = IFNULL((SELECT SUM(netto) FROM @AUTH@.opng_vat_e WHERE IdnOper_e = @judge_guid AND bucket = 5), 0),
         tabwartbrutto6 = IFNULL((SELECT SUM(brutto) FROM @AUTH@.opng_vat_e WHERE IdnOper_e = @judge_guid AND bucket = 5), 0),
         tabwartvat6 = IFNULL((SELECT SUM(vat) FROM @AUTH@.opng_vat_e WHERE IdnOper_e = @judge_guid AND bucket = 5), 0),
         tabwartnetto7 = IFNULL((SELECT SUM(netto) FROM @AUTH@.opng_vat_e WHERE IdnOper_e = @judge_guid AND bucket = 6), 0),
         tabwartbrutto7 = IFNULL((SELECT SUM(brutto) FROM @AUTH@.opng_vat_e WHERE IdnOper_e = @judge_guid AND bucket = 6), 0),
         tabwartvat7 = IFNULL((SELECT SUM(vat) FROM @AUTH@.opng_vat_e WHERE IdnOper_e = @judge_guid AND bucket = 6), 0),
         tabwartnetto8 = IFNULL((SELECT SUM(netto) FROM @AUTH@.opng_vat_e WHERE IdnOper_e = @judge_guid AND bucket = 7), 0),
         tabwartbrutto8 = IFNULL((SELECT SUM(brutto) FROM @AUTH@.opng_vat_e WHERE IdnOper_e = @judge_guid AND bucket = 7), 0),
         tabwartvat8 = IFNULL((SELECT SUM(vat) FROM @AUTH@.opng_vat_e WHERE IdnOper_e = @judge_guid AND bucket = 7), 0),
         tabwartnetto9 = IFNULL((SELECT SUM(netto) FROM @AUTH@.opng_vat_e WHERE IdnOper_e = @judge_guid AND bucket = 8), 0),
         tabwartbrutto9 = IFNULL((SELECT SUM(brutto) FROM @AUTH@.opng_vat_e WHERE IdnOper_e = @judge_guid AND bucket = 8), 0),
         tabwartvat9 = IFNULL((SELECT SUM(vat) FROM @AUTH@.opng_vat_e WHERE IdnOper_e = @judge_guid AND bucket = 8), 0),
         tabwartnetto10 = IFNULL((SELECT SUM(netto) FROM @AUTH@.opng_vat_e WHERE IdnOper_e = @judge_guid AND bucket = 9), 0),
         tabwartbrutto10 = IFNULL((SELECT SUM(brutto) FROM @AUTH@.opng_vat_e WHERE IdnOper_e = @judge_guid AND bucket = 9), 0),
         tabwartvat10 = IFNULL((SELECT SUM(vat) FROM @AUTH@.opng_vat_e WHERE IdnOper_e = @judge_guid AND bucket = 9), 0),
         tabwartnetto11 = IFNULL((SELECT SUM(netto) FROM @AUTH@.opng_vat_e WHERE IdnOper_e = @judge_guid AND bucket = 10), 0),
         tabwartbrutto11 = IFNULL((SELECT SUM(brutto) FROM @AUTH@.opng_vat_e WHERE IdnOper_e = @judge_guid AND bucket = 10), 0),
         tabwartvat11 = IFNULL((SELECT SUM(vat) FROM @AUTH@.opng_vat_e WHERE IdnOper_e = @judge_guid AND bucket = 10), 0),
         tabwartnetto12 = IFNULL((SELECT SUM(netto) FROM @AUTH@.opng_vat_e WHERE IdnOper_e = @judge_guid AND bucket = 11), 0),
         tabwartbrutto12 = IFNULL((SELECT SUM(brutto) FROM @AUTH@.opng_vat_e WHERE IdnOper_e = @judge_guid AND bucket = 11), 0),
         tabwartvat12 = IFNULL((SELECT SUM(vat) FROM @AUTH@.opng_vat_e WHERE IdnOper_e = @judge_guid AND bucket = 11), 0),
         tabwartnetto13 = IFNULL((SELECT SUM(netto) FROM @AUTH@.opng_vat_e WHERE IdnOper_e = @judge_guid AND bucket = 12), 0),
         tabwartbrutto13 = IFNULL((SELECT SUM(brutto) FROM @AUTH@.opng_vat_e WHERE IdnOper_e = @judge_guid AND bucket = 12), 0),
         tabwartnetto14 = IFNULL((SELECT SUM(netto) FROM @AUTH@.opng_vat_e WHERE IdnOper_e = @judge_guid AND bucket = 13), 0),
         tabwartbrutto14 = IFNULL((SELECT SUM(brutto) FROM @AUTH@.opng_vat_e WHERE IdnOper_e = @judge_guid AND bucket = 13), 0),
         netto = IFNULL((SELECT SUM(netto) FROM @AUTH@.opng_vat_e WHERE IdnOper_e = @judge_guid), 0),
         vat = IFNULL((SELECT SUM(vat) FROM @AUTH@.opng_vat_e WHERE IdnOper_e = @judge_guid), 0),
         brutto = IFNULL((SELECT SUM(brutto) FROM @AUTH@.opng_vat_e WHERE IdnOper_e = @judge_guid), 0),
         nettowal = IFNULL((SELECT SUM(IF(@judge_typed, NettoWal, sum_nettowal)) FROM @AUTH@.opng_vat_e WHERE IdnOper_e = @judge_guid), 0),
         blokada_przeliczenia_tab_vat = @judge_typed,
         CKwota = IFNULL((SELECT SUM(brutto) FROM @AUTH@.opng_vat_e WHERE IdnOper_e = @judge_guid), 0),
         ilepoz = (SELECT COUNT(*) FROM @AUTH@.oppo_e WHERE IdnOper_e = @judge_guid)
   WHERE h.GUID = @judge_guid;
)SQL";

// The copy's header takes its VAT-table columns and totals from the rate
// rows read once: over generated copies (rates of every bucket, empty
// buckets, positions dropped, no positions, rows typed in currency or in
// PLN, a currency document) the header the posts leave is what the
// statement with a subquery per column makes of it, unchanged.
TEST_F(EditCopyServer, TheHeadersTotalsAreWhatASubqueryPerColumnMakesOfTheRateRows)
{
    Station ewa = LoggedOn(Ewa, u"ewa"_s);
    std::mt19937 rnd(1707);
    const auto pick = [&](int n) { return int(rnd() % unsigned(n)); };
    const int rates[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 15, 16, 17, 18, 19};
    int judged = 0, typed = 0;
    for (int d = 0; d < 12; ++d) {
        SCOPED_TRACE(d);
        const QString g = newInvoice(ewa);
        if (d % 4 == 3)
            ewa->ExecuteDirect(u"UPDATE opng_e SET waluta = 1, kurs = 4.3117 WHERE GUID = '%1'"_s.arg(g));
        const int n = d == 5 ? 0 : 1 + pick(9);
        if (d == 5)
            ewa->ExecuteDirect(u"DELETE FROM oppo_e WHERE IdnOper_e = '%1'"_s.arg(g));
        for (int i = 0; i < n; ++i)
            ewa->ExecuteDirect(u"INSERT INTO oppo_e (GUID, IdnOper_e, idnoper, IdnWZ, lp, IdnTowr, idnvat, ilosc, cenanet, rabat) "
                               u"VALUES ('{T%1-%2}', '%3', '%3', '', %4, '%5', %6, %7, %8, %9)"_s.arg(d)
                                   .arg(i)
                                   .arg(g)
                                   .arg(i + 2)
                                   .arg(Goods)
                                   .arg(rates[pick(14)])
                                   .arg(1 + pick(5))
                                   .arg(QString::number(0.37 + pick(900) / 7.0, 'f', 4))
                                   .arg(pick(3) * 5));
        let(ewa, "PO.AfterPost", g);
        if (d % 3 == 1 && n > 0) {
            // One rate row typed: in currency, or in PLN.
            const int fixed = 1 + pick(2);
            ewa->ExecuteDirect(u"UPDATE opng_vat_e SET Fixed = %1, netto = netto + 1.03, vat = vat + 0.21, NettoWal = NettoWal + "
                               u"0.5, VatWal = VatWal + 0.11 WHERE IdnOper_e = '%2' ORDER BY idnvat LIMIT 1"_s.arg(fixed).arg(g));
            ++typed;
        }
        if (d % 4 == 2 && n > 1)
            ewa->ExecuteDirect(u"DELETE FROM oppo_e WHERE IdnOper_e = '%1' ORDER BY lp LIMIT 1"_s.arg(g));
        let(ewa, "PO.AfterPost", g);
        const QString row = u"SELECT * FROM opng_e WHERE GUID = '%1'"_s.arg(g);
        // The station's own statement on its copy, rolled back.
        ewa->ExecuteDirect(u"START TRANSACTION"_s);
        const auto before = Rows(*ewa, row);
        ewa->ExecuteDirect(u"SET @judge_typed = (SELECT IFNULL(MAX(Fixed > 0), 0) FROM opng_vat_e WHERE IdnOper_e = '%1')"_s.arg(g));
        ewa->ExecuteDirect(QString::fromUtf8(SubqueryTotals)
                               .replace(u"@AUTH@."_s, QString())
                               .replace(u"@judge_guid"_s, u'\'' + g + u'\''));
        const auto after = Rows(*ewa, row);
        ewa->ExecuteDirect(u"ROLLBACK"_s);
        ASSERT_EQ(before.size(), 1u);
        EXPECT_EQ(before, after);
        EXPECT_NE(before.front().value(u"ilepoz"_s), QString()) << "no header";
        ++judged;
        let(ewa, "Clear", g, "", "1");
    }
    EXPECT_EQ(judged, 12);
    EXPECT_GT(typed, 1);
}

// A currency document's VAT table in its currency is the server's: the
// apply stores the copy's rate rows (a row typed in currency as typed), the
// document's storno copy negates them, and the program's account reads the
// table but cannot write it nor run the routine that writes it.
TEST_F(EditCopyServer, ACurrencyDocumentsRateRowsInItsCurrencyAreKeptByTheServer)
{
    Station ewa = LoggedOn(Ewa, u"ewa"_s);
    const QString g = newInvoice(ewa);
    ewa->ExecuteDirect(u"UPDATE opng_e SET waluta = 1, kurs = 4.3117 WHERE GUID = '%1'"_s.arg(g));
    ewa->ExecuteDirect(u"INSERT INTO oppo_e (GUID, IdnOper_e, idnoper, IdnWZ, lp, IdnTowr, idnvat, ilosc, cenanet, rabat) "
                       u"VALUES ('{TW-163}', '%1', '%1', '', 2, '%2', 16, 2, 0.07, 0)"_s.arg(g, Goods));
    let(ewa, "PO.AfterPost", g);
    // The 8 % row typed in currency.
    ewa->ExecuteDirect(u"UPDATE opng_vat_e SET Fixed = 1, NettoWal = NettoWal + 0.5, VatWal = VatWal + 0.04 "
                       u"WHERE IdnOper_e = '%1' AND idnvat = 16"_s.arg(g));
    let(ewa, "PO.AfterPost", g);
    const QString copyRows = Value(*ewa, u"SELECT GROUP_CONCAT(CONCAT_WS('|', idnvat, NettoWal + 0, VatWal + 0, BruttoWal + 0) "
                                         u"ORDER BY idnvat) FROM opng_vat_e WHERE IdnOper_e = '%1' "
                                         u"AND (NettoWal <> 0 OR VatWal <> 0 OR BruttoWal <> 0)"_s.arg(g));
    EXPECT_FALSE(copyRows.isEmpty());
    let(ewa, "Apply", g, "", "1");
    const auto stored = [&](const QString &guid) {
        return Value(*ewa, u"SELECT GROUP_CONCAT(CONCAT_WS('|', idnvat, NettoWal + 0, VatWal + 0, BruttoWal + 0) "
                           u"ORDER BY idnvat) FROM opng_vat_wal WHERE GUIDNg = '%1'"_s.arg(guid));
    };
    EXPECT_EQ(stored(g), copyRows);
    let(ewa, "Clear", g, "", "1");
    // The storno copy of the document negates them with its other amounts.
    auto admin = AdminConnection();
    admin->ExecuteDirect(u"INSERT IGNORE INTO %1.grupy_osob (osobaGUID, grupaGUID) SELECT '%2', ugrpGUID FROM opng "
                         u"WHERE GUID = '%3'"_s.arg(Auth(), Ewa, g));
    const QString storno = NewGuid();
    ewa->ExecuteDirect(u"CALL opng_clone('%1', '%2', DATE(_sys_now()), NULL, NULL, 1, 0)"_s.arg(g, storno));
    QStringList negated;
    for (const QString &row : copyRows.split(u','))
        negated << u"%1|-%2|-%3|-%4"_s.arg(row.section(u'|', 0, 0), row.section(u'|', 1, 1), row.section(u'|', 2, 2),
                                           row.section(u'|', 3, 3));
    EXPECT_EQ(stored(storno), negated.join(u','));
    for (const QString &sql : {u"UPDATE opng_vat_wal SET VatWal = 0 WHERE GUIDNg = '%1'"_s,
                               u"DELETE FROM opng_vat_wal WHERE GUIDNg = '%1'"_s,
                               u"INSERT INTO opng_vat_wal (GUIDNg, idnvat) VALUES ('%1', 0)"_s,
                               u"CALL _opng_vat_wal_write('%1', 0)"_s})
        EXPECT_FALSE(Refused([&] { ewa->ExecuteDirect(sql.arg(g)); }).isEmpty()) << sql.toStdString();
    EXPECT_EQ(stored(g), copyRows);
}

// The apply's stock step as it stood while it moved each stock row in a
// statement of its own (the rows and refusals of a rolled-back run of each
// form compared).
const char *const RowwiseApplyStock = R"SQL(
CREATE OR REPLACE PROCEDURE _ng_e_apply_stock_rowwise(IN p_guid VARCHAR(38), IN v_prec INT, IN v_accept INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE v_done INT DEFAULT 0;
  DECLARE v_towr VARCHAR(38);
  DECLARE v_stock_mag INT;
  DECLARE v_delta, v_have, v_zam, v_oo, v_rez DOUBLE;
  DECLARE v_held INT DEFAULT 0;
  DECLARE v_symbol VARCHAR(50);
  DECLARE v_name VARCHAR(250);
  DECLARE v_msg VARCHAR(1000);
  DECLARE c_stock CURSOR FOR
    SELECT m.IdnTowr, m.Magazyn, SUM(m.q), ROUND(SUM(m.zam), v_prec), ROUND(SUM(m.oo), v_prec),
           ROUND(SUM(m.rez), v_prec) FROM (
      SELECT e.IdnTowr, IF(e.zmagazynu = 0, h.zmagazynu, e.zmagazynu) AS Magazyn, -ABS(e.ilosc) AS q, 0 AS zam, 0 AS oo, 0 AS rez
        FROM @AUTH@.oppo_e_core e JOIN @AUTH@.opng_e_core h ON h.GUID = e.IdnOper_e
        JOIN @AUTH@._ng_e_kinds k ON k.rodzaj = h.rodzaj
       WHERE e.IdnOper_e = p_guid AND e.idnoper IN (p_guid, '') AND h.tymczasowa = 0 AND e.usluga = 0 AND e.IdnTowr <> '' AND k.kierunek_mag IN (1, 2)
      UNION ALL
      SELECT e.IdnTowr, IF(e.domagazynu = 0, h.domagazynu, e.domagazynu), ABS(e.ilosc), 0, 0, 0
        FROM @AUTH@.oppo_e_core e JOIN @AUTH@.opng_e_core h ON h.GUID = e.IdnOper_e
        JOIN @AUTH@._ng_e_kinds k ON k.rodzaj = h.rodzaj
       WHERE e.IdnOper_e = p_guid AND e.idnoper IN (p_guid, '') AND h.tymczasowa = 0 AND e.usluga = 0 AND e.IdnTowr <> '' AND k.kierunek_mag IN (0, 1)
      UNION ALL
      SELECT o.IdnTowr, o.zmagazynu, ABS(o.ilosc), 0, 0, 0
        FROM @AUTH@.oppo_core o JOIN @AUTH@._ng_e_kinds k ON k.rodzaj = o.rodzaj
       WHERE o.GUIDNg = p_guid AND o.tymczasowa = 0 AND o.deleted = 0 AND o.usluga = 0 AND o.IdnTowr <> ''
         AND k.kierunek_mag IN (1, 2)
      UNION ALL
      SELECT o.IdnTowr, o.domagazynu, -ABS(o.ilosc), 0, 0, 0
        FROM @AUTH@.oppo_core o JOIN @AUTH@._ng_e_kinds k ON k.rodzaj = o.rodzaj
       WHERE o.GUIDNg = p_guid AND o.tymczasowa = 0 AND o.deleted = 0 AND o.usluga = 0 AND o.IdnTowr <> ''
         AND k.kierunek_mag IN (0, 1)
      UNION ALL
      SELECT towr, idnmagazyn, 0,
             CASE WHEN rodzaj IN (28, 74) THEN -q WHEN MagTyp = 2 THEN 0 ELSE -IF(ABS(q) > ABS(line_ilosc), SIGN(q) * ABS(line_ilosc), q) END,
             IF(rodzaj IN (28, 74) OR MagTyp <> 2, 0, IF(ABS(q) > ABS(line_ilosc), SIGN(q) * ABS(line_ilosc), q)),
             IF(rodzaj IN (28, 74) OR reserve = 0, 0, IF(MagTyp = 2, 1, -1) * IF(ABS(q) > ABS(line_ilosc), SIGN(q) * ABS(line_ilosc), q))
        FROM _ng_e_apply_lines
       WHERE usl = 0 AND mag > 0 AND towr <> '' AND idnmagazyn > 0
         AND (rodzaj <> 91 OR mag = idnmagazyn) AND rodzaj IN (27, 52, 73, 91, 28, 74)) m
     WHERE m.Magazyn > 0
     GROUP BY m.IdnTowr, m.Magazyn
     ORDER BY m.IdnTowr, m.Magazyn;

  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;
  SET v_done = 0;
  OPEN c_stock;
  stock: LOOP
    FETCH c_stock INTO v_towr, v_stock_mag, v_delta, v_zam, v_oo, v_rez;
    IF v_done THEN
      LEAVE stock;
    END IF;
    IF v_delta = 0 AND v_zam = 0 AND v_oo = 0 AND v_rez = 0 THEN
      SELECT COUNT(*) INTO v_held FROM @AUTH@.TowrPo WHERE IdnTowr = v_towr AND Magazyn = v_stock_mag FOR UPDATE;
      ITERATE stock;
    END IF;
    UPDATE @AUTH@.TowrPo SET ilosc = ROUND(ilosc + v_delta, v_prec), zamowiono = zamowiono + v_zam,
                             zamowiono_OO = zamowiono_OO + v_oo, zarezerwowano = zarezerwowano + v_rez
     WHERE IdnTowr = v_towr AND Magazyn = v_stock_mag
       AND (v_delta >= 0 OR v_accept <> 0 OR ROUND(ilosc + v_delta, v_prec) >= 0);
    IF ROW_COUNT() = 0 THEN
      SET v_have = NULL;
      SELECT ilosc INTO v_have FROM @AUTH@.TowrPo WHERE IdnTowr = v_towr AND Magazyn = v_stock_mag FOR UPDATE;
      SET v_done = 0;
      IF v_have IS NULL AND (v_delta > 0 OR (v_accept <> 0 AND v_delta <> 0)) THEN
        INSERT INTO @AUTH@.TowrPo (IdnTowr, Magazyn, ilosc) VALUES (v_towr, v_stock_mag, ROUND(v_delta, v_prec))
          ON DUPLICATE KEY UPDATE ilosc = ROUND(ilosc + v_delta, v_prec);
      ELSEIF v_delta < 0 AND v_accept = 0 AND (v_have IS NULL OR ROUND(v_have + v_delta, v_prec) < 0) THEN
        SELECT LEFT(IFNULL(MAX(symbol), v_towr), 50), LEFT(IFNULL(MAX(nazwa), v_towr), 250) INTO v_symbol, v_name
          FROM @AUTH@.TowrNg WHERE GUID = v_towr;
        SET v_msg = LEFT(CONCAT('Nie zapisano stanu towaru "', v_name, '" (', v_symbol, ') w magazynie ', v_stock_mag,
                                   ': na stanie jest ', FORMAT(IFNULL(v_have, 0), 2, 'pl_PL'), ', a dokument zabiera ',
                                   FORMAT(-v_delta, 2, 'pl_PL'), '. Dokument nie został zapisany.'), 500);
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_msg;
      END IF;
    END IF;
  END LOOP;
  CLOSE c_stock;
END
)SQL";

// The stock step moves every stock row in one update where no row is
// missing or short, and one by one otherwise: over generated copies (sales,
// receipts, transfers and kinds that move nothing; drafts; services;
// returns and fractional quantities at 0, 2 and 3 places; positions naming
// their own warehouses or the header's; positions taken over from other
// documents; documents saved before; the order lines' counters; missing
// rows and shortages with and without "Akceptuj niedobor") the stock rows,
// the refusal and the rows held to the commit come out as the row-by-row
// form left them.
TEST_F(EditCopyServer, TheStockStepMovesWhatItsRowByRowFormMoved)
{
    auto admin = AdminConnection();
    admin->ExecuteDirect(QString::fromUtf8(RowwiseApplyStock).replace(u"@AUTH@"_s, Auth()));
    Station ewa = LoggedOn(Ewa, u"ewa"_s);
    const QString user = Value(*ewa, u"SELECT SUBSTRING_INDEX(USER(), '@', 1)"_s);
    for (const char *proc : {"_ng_e_apply_stock", "_ng_e_apply_stock_rowwise"})
        admin->ExecuteDirect(u"GRANT EXECUTE ON PROCEDURE `%1`.%2 TO '%3'@'localhost'"_s.arg(Db().Name(), QLatin1String(proc), user));
    admin->ExecuteDirect("INSERT INTO TowrNg (GUID, symbol, nazwa, usluga) VALUES ('{Q1}', 'Q1', 'Jeden', 0), "
                         "('{Q2}', 'Q2', 'Dwa', 0), ('{Q3}', 'Q3', 'Trzy', 0), ('{Q4}', 'Q4', 'Cztery', 0), "
                         "('{QS}', 'QS', 'Usługa', 1)");
    admin->ExecuteDirect("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc, zamowiono, zamowiono_OO, zarezerwowano) VALUES "
                         "('{Q1}', 1, 50, 4, 1, 2), ('{Q1}', 2, 5, 0, 0, 0), ('{Q2}', 1, 2, 1, 0, 0), "
                         "('{Q3}', 1, 10.3333, 0, 0, 0), ('{Q3}', 2, 0, 3, 0, 1)");
    auto cleanUp = qScopeGuard([&] {
        admin->ExecuteDirect("DELETE FROM TowrPo WHERE IdnTowr IN ('{Q1}', '{Q2}', '{Q3}', '{Q4}', '{QS}')");
        admin->ExecuteDirect("DELETE FROM TowrNg WHERE GUID IN ('{Q1}', '{Q2}', '{Q3}', '{Q4}', '{QS}')");
        admin->ExecuteDirect("DROP PROCEDURE IF EXISTS _ng_e_apply_stock_rowwise");
    });
    const QString goodsList = u"'{Q1}', '{Q2}', '{Q3}', '{Q4}', '%1'"_s.arg(Goods);
    const auto stockRows = [&] {
        QStringList out;
        for (const auto &row : Rows(*ewa, u"SELECT IdnTowr, Magazyn, ilosc, zamowiono, zamowiono_OO, zarezerwowano FROM TowrPo "
                                           u"WHERE IdnTowr IN (%1) ORDER BY IdnTowr, Magazyn"_s.arg(goodsList)))
            out << QStringList(row.values()).join(u'|');
        return out;
    };
    // The stock rows another connection cannot take now.
    const auto heldRows = [&] {
        QStringList out;
        for (const auto &row : Rows(*admin, u"SELECT idn, IdnTowr, Magazyn FROM TowrPo WHERE IdnTowr IN (%1) ORDER BY idn"_s.arg(goodsList)))
            if (!Refused([&] {
                     admin->ExecuteDirect(u"SELECT idn FROM TowrPo WHERE idn = %1 FOR UPDATE NOWAIT"_s.arg(row.value(u"idn"_s)));
                 }).isEmpty())
                out << row.value(u"IdnTowr"_s) + u'/' + row.value(u"Magazyn"_s);
        return out;
    };
    std::mt19937 rnd(2012);
    const auto pick = [&](int n) { return int(rnd() % unsigned(n)); };
    const char *goods[] = {"{Q1}", "{Q2}", "{Q3}", "{Q4}", "{QS}", ""};
    const int kinds[] = {1, 5, 9, 20};
    const double quantities[] = {1, 2, 0.5, 1.25, 0.3333, 3, 7};
    int judged = 0, refused = 0, held = 0;
    for (int d = 0; d < 24; ++d) {
        const QString g = newInvoice(ewa);
        SCOPED_TRACE(u"document %1 %2"_s.arg(d).arg(g).toStdString());
        // The last documents change nothing of a saved position: its stock
        // row is moved by nothing and only held.
        const bool unchanged = d >= 21;
        const int kind = unchanged ? 1 : kinds[pick(4)];
        ewa->ExecuteDirect(u"UPDATE opng_e SET rodzaj = %2, zmagazynu = 1, domagazynu = %3, tymczasowa = %4 WHERE GUID = '%1'"_s
                               .arg(g)
                               .arg(kind)
                               .arg(kind == 5 || kind == 9 ? 2 : 0)
                               .arg(!unchanged && pick(6) == 0 ? 1 : 0));
        const QString key = u"{Q%1-"_s.arg(g.mid(1, 8));
        if (unchanged) {
            ewa->ExecuteDirect(u"INSERT INTO oppo_e (GUID, IdnOper_e, idnoper, IdnWZ, lp, IdnTowr, idnvat, ilosc, zmagazynu) "
                               u"VALUES ('%1u}', '%2', '%2', '', 2, '{Q3}', 15, 2, 1)"_s.arg(key, g));
            admin->ExecuteDirect(u"INSERT INTO oppo (GUID, GUIDNg, lp, rodzaj, IdnTowr, ilosc, zmagazynu) "
                                 u"VALUES ('%1u}', '%2', 2, 1, '{Q3}', 2, 1)"_s.arg(key, g));
        }
        for (int i = 1, n = unchanged ? 0 : 1 + pick(6); i <= n; ++i) {
            const char *t = goods[pick(6)];
            const double qty = (pick(4) == 0 ? -1 : 1) * quantities[pick(7)];
            const int taken = pick(8);
            ewa->ExecuteDirect(u"INSERT INTO oppo_e (GUID, IdnOper_e, idnoper, IdnWZ, lp, IdnTowr, usluga, idnvat, ilosc, "
                               u"zmagazynu, domagazynu) VALUES ('%1c%2}', '%3', '%4', '', %5, '%6', %7, 15, %8, %9, %10)"_s.arg(key)
                                   .arg(i)
                                   .arg(g)
                                   .arg(taken == 0 ? u"{ANOTHER}"_s : taken < 4 ? g : QString())
                                   .arg(i + 1)
                                   .arg(QLatin1String(t))
                                   .arg(QByteArray(t) == "{QS}" ? 1 : 0)
                                   .arg(qty)
                                   .arg(pick(3) == 0 ? 0 : 1 + pick(2))
                                   .arg(pick(3) == 0 ? 2 : 0));
        }
        if (d % 2 == 1 && !unchanged) {
            // What the saved document moved before.
            for (int i = 1, n = 1 + pick(4); i <= n; ++i)
                admin->ExecuteDirect(u"INSERT INTO oppo (GUID, GUIDNg, lp, rodzaj, IdnTowr, usluga, ilosc, zmagazynu, domagazynu, "
                                     u"tymczasowa, deleted) VALUES ('%1s%2}', '%3', %2, %4, '%5', %6, %7, %8, %9, %10, %11)"_s.arg(key)
                                         .arg(i)
                                         .arg(g)
                                         .arg(pick(2) ? kind : kinds[pick(4)])
                                         .arg(QLatin1String(goods[pick(5)]))
                                         .arg(pick(6) == 0 ? 1 : 0)
                                         .arg(quantities[pick(7)])
                                         .arg(pick(4) == 0 ? 0 : 1)
                                         .arg(pick(2) ? 2 : 0)
                                         .arg(pick(6) == 0 ? 1 : 0)
                                         .arg(pick(6) == 0 ? 1 : 0));
        }
        // The order lines the changed positions realise, as the apply reads them.
        ewa->ExecuteDirect(u"DROP TEMPORARY TABLE IF EXISTS _ng_e_apply_lines"_s);
        ewa->ExecuteDirect(u"CREATE TEMPORARY TABLE _ng_e_apply_lines (towr VARCHAR(38), mag INT, usl INT, q DECIMAL(19,4), "
                           u"line INT, rodzaj INT, MagTyp INT, permanentne INT, line_ilosc DOUBLE, idnmagazyn INT, reserve INT) "
                           u"ENGINE=InnoDB"_s);
        const int orderKinds[] = {27, 52, 73, 91, 28, 74};
        for (int i = 0, n = unchanged ? 0 : pick(4); i < n; ++i)
            ewa->ExecuteDirect(u"INSERT INTO _ng_e_apply_lines VALUES ('%1', %2, 0, %3, %4, %5, %6, 0, %7, %8, %9)"_s
                                   .arg(QLatin1String(goods[pick(4)]))
                                   .arg(1 + pick(2))
                                   .arg((pick(2) ? -1 : 1) * quantities[pick(7)])
                                   .arg(100 + i)
                                   .arg(orderKinds[pick(6)])
                                   .arg(1 + pick(2))
                                   .arg(quantities[pick(7)])
                                   .arg(1 + pick(2))
                                   .arg(pick(2)));
        const int places[] = {0, 2, 3};
        const int prec = places[pick(3)];
        const int accept = pick(3) == 0 ? 1 : 0;
        QString refusal[2];
        QStringList rows[2], locks[2];
        const char *forms[] = {"_ng_e_apply_stock_rowwise", "_ng_e_apply_stock"};
        for (int f = 0; f < 2; ++f) {
            ewa->ExecuteDirect(u"SET TRANSACTION ISOLATION LEVEL READ COMMITTED"_s);
            ewa->ExecuteDirect(u"START TRANSACTION"_s);
            refusal[f] = Refused([&] {
                ewa->ExecuteDirect(u"CALL %1('%2', %3, %4)"_s.arg(QLatin1String(forms[f]), g).arg(prec).arg(accept));
            });
            rows[f] = stockRows();
            locks[f] = heldRows();
            ewa->ExecuteDirect(u"ROLLBACK"_s);
        }
        EXPECT_EQ(refusal[1], refusal[0]);
        EXPECT_EQ(rows[1], rows[0]);
        // A refused save is rolled back whole; the rows it held before the
        // refusal differ by the road.
        if (refusal[0].isEmpty()) {
            EXPECT_EQ(locks[1], locks[0]);
        }
        ++judged;
        refused += !refusal[0].isEmpty();
        held += !locks[0].isEmpty() && refusal[0].isEmpty();
        if (unchanged) {
            EXPECT_TRUE(locks[1].contains(u"{Q3}/1"_s)) << "a row moved by nothing is held";
        }
        admin->ExecuteDirect(u"DELETE FROM oppo WHERE GUIDNg = '%1'"_s.arg(g));
        let(ewa, "Clear", g, "", "1");
    }
    EXPECT_EQ(judged, 24);
    EXPECT_GE(refused, 2);
    EXPECT_GE(held, 8);
}

}   // namespace
