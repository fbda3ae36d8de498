// The VAT register on the server (erp_vat_tools 'RV.*') over generated
// documents of several registers, kinds and months: the documents, their
// rate lines, the printouts' rows and the per-rate sums equal what the test
// works out from the documents it wrote; the number column follows the
// client's rule; the conditions are values, a hostile one is refused, and
// the session's tables are the server's own whatever a caller left there.

#include "tax/registers/VatRegister.h"

#include "core/Exceptions.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "support/WorkFixture.h"

#include "core/DateTime.h"

#include <QRandomGenerator>
#include <QUuid>

#include <map>

using namespace Qt::StringLiterals;

namespace {

// Compares the server's VAT register with an in-memory model of the same documents. The fixture
// empties opng, generates documents from a seed, inserts each one and returns the list, from which
// a test works out what the server should answer. Register statements run through call() on the
// fixture's one connection. That matters because a register statement leaves temporary tables in
// the session, which the footer then reads without a register or filter of its own. A footer
// therefore has to be read before another register is opened. The last test needs no database and
// checks the numbering rule and printout table directly.
struct TRvDoc {
    QString guid, number, corrected;
    int kind = 1, rv = 0;   // rv: the document's own register (0: its kind's)
    QDate issued, sold, received, vatDate;   // vatDate invalid: none stored
    qint64 net[15] = {}, vat[15] = {};       // grosze by bucket 1..14
    QString group = u"ALL"_s;
    bool deleted = false;
    // Amounts stay in whole grosze so that sums compare exactly. Index 0 is never used, which lets
    // the bucket number match the column suffix in opng.
    qint64 netSum() const
    {
        qint64 s = 0;
        for (int b = 1; b <= 14; ++b)
            s += net[b];
        return s;
    }
    qint64 vatSum() const
    {
        qint64 s = 0;
        for (int b = 1; b <= 14; ++b)
            s += vat[b];
        return s;
    }
    // Kinds 1 and 3 count as sales and everything else as a purchase; of the generated kinds, that
    // is 5 and 7.
    bool sale() const { return kind == 1 || kind == 3; }
    // A register stored on the document wins over the default of its side. Kind 5 with rv 0
    // belongs to 2020, but with rv 2026 to 2026, and it still counts as a purchase.
    int registerId() const { return rv ? rv : (sale() ? 2021 : 2020); }
    // Without a stored VAT date, a sale falls in the month of its sale date and a purchase in the
    // month of its receipt, so one issued on 30 April and received on 2 May is a May document.
    QDate vatDay() const { return vatDate.isValid() ? vatDate : (sale() ? sold : received); }
};

// The erp_vat ids of the buckets (bucket n holds the n-th built-in rate).
constexpr int RvBucketRate[15] = {-1, 0, 1, 4, 5, 2, 3, 6, 7, 8, 15, 16, 17, 18, 19};
// Buckets 13 and 14 have to stay false: write() has no VAT column for them, so tax put there would
// enter the document's total but no bucket column.
constexpr bool RvBucketHasVat[15] = {false, true, true, true, true, false, false, true, true, true, true, true, true,
                                   false, false};

// Gives SQL a plain decimal with two places, so 123456 becomes 1234.56.
QString rvMoney(qint64 gr) { return QString::number(double(gr) / 100.0, 'f', 2); }
// Rounds instead of truncating, because a decimal read as a double may lie just under its value
// and would otherwise lose a grosz.
qint64 rvGrosze(TField *f) { return qRound64(f->AsFloat() * 100.0); }

// Gives each test an empty opng and a logged session of person RV, whose only group is ALL.
// Documents of another group must then stay out of the register.
class VatRegister : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        auth = u"`%1_auth`"_s.arg(Db().Name());
        conn->ExecuteDirect(u"DELETE FROM opng"_s);
        // Removing the old membership first keeps RV in exactly one group, whatever an earlier run
        // left.
        conn->ExecuteDirect(u"DELETE FROM %1.grupy_osob WHERE osobaGUID = 'RV'"_s.arg(auth));
        conn->ExecuteDirect(u"INSERT INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('RV', 'ALL')"_s.arg(auth));
        LogProgramSession(u"RV"_s, u"rv"_s);
    }

    // Stores one document as a single row. Names and values are two parallel lists, so a column
    // added to one needs its value at the same place in the other.
    void write(const TRvDoc &d)
    {
        QStringList cols = {u"GUID"_s, u"rodzaj"_s, u"nrdokfin"_s, u"korektaGUID"_s, u"RV_Id"_s, u"datawystaw"_s,
                            u"datasprzed"_s, u"datawplywu"_s, u"data_vat"_s, u"KontrNazwa"_s, u"Kontrnip"_s,
                            u"ugrpGUID"_s, u"deleted"_s, u"tymczasowa"_s, u"netto"_s, u"vat"_s, u"brutto"_s};
        QStringList vals = {conn->QuotedString(d.guid), QString::number(d.kind), conn->QuotedString(d.number),
                            conn->QuotedString(d.corrected), QString::number(d.rv),
                            conn->QuotedString(d.issued.toString(Qt::ISODate)),
                            conn->QuotedString(d.sold.toString(Qt::ISODate)),
                            conn->QuotedString(d.received.toString(Qt::ISODate)),
                            d.vatDate.isValid() ? conn->QuotedString(d.vatDate.toString(Qt::ISODate)) : u"NULL"_s,
                            conn->QuotedString(u"Kontrahent '"_s + d.number + u"' Żółć"_s), u"'5260250995'"_s,
                            conn->QuotedString(d.group), d.deleted ? u"1"_s : u"0"_s, u"0"_s, rvMoney(d.netSum()),
                            rvMoney(d.vatSum()), rvMoney(d.netSum() + d.vatSum())};
        // Gross is not kept in the model but derived as net plus VAT, for each bucket as for the
        // whole document.
        for (int b = 1; b <= 14; ++b) {
            cols << u"tabwartnetto%1"_s.arg(b) << u"tabwartbrutto%1"_s.arg(b);
            vals << rvMoney(d.net[b]) << rvMoney(d.net[b] + d.vat[b]);
            // VAT columns are written for buckets 1 to 12 only. The comma joins both appends into
            // the one statement the condition governs, which keeps the two lists the same length.
            if (b <= 12)
                cols << u"tabwartvat%1"_s.arg(b), vals << rvMoney(d.vat[b]);
        }
        conn->ExecuteDirect(u"INSERT INTO opng (%1) VALUES (%2)"_s.arg(cols.join(u','), vals.join(u',')));
    }

    // Documents of two months around 2026-05, every side and rate.
    std::vector<TRvDoc> generate(quint32 seed, int count)
    {
        // A fixed seed repeats the same kinds, dates and amounts on every run; only the GUIDs
        // differ, as they do not come from this generator.
        QRandomGenerator rng(seed);
        std::vector<TRvDoc> docs;
        for (int i = 0; i < count; ++i) {
            TRvDoc d;
            d.guid = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
            d.kind = QList<int>{1, 1, 3, 5, 7}.at(rng.bounded(5));
            d.rv = QList<int>{0, 0, 0, 2026, 2032, 2022}.at(rng.bounded(6));
            // Mixed case and both ANUL spellings make the number column go through upper-casing as
            // well as the replacement by the corrected number.
            d.number = QList<QString>{u"FV %1/2026"_s, u"fv %1/2026"_s, u"ANUL/%1"_s, u"anul %1"_s, u"Kor %1"_s}
                           .at(rng.bounded(5))
                           .arg(i + 1);
            // Only an earlier document can be corrected, so its row already exists. It may be
            // deleted, of another group or outside the month, and its number is still expected to
            // show.
            if (!docs.empty() && rng.bounded(3) == 0)
                d.corrected = docs.at(rng.bounded(int(docs.size()))).guid;
            // Issue dates run from 20 April to 8 June 2026, so documents fall on both sides of May
            // and the month's limits are put to work.
            d.issued = QDate(2026, 4, 20).addDays(rng.bounded(50));
            d.sold = d.issued.addDays(-int(rng.bounded(3)));
            d.received = d.issued.addDays(rng.bounded(5));
            // About one document in four keeps no VAT date and so exercises the fallback in
            // vatDay().
            if (rng.bounded(4) != 0)
                d.vatDate = d.issued.addDays(rng.bounded(3));
            for (int n = 0, lines = 1 + rng.bounded(3); n < lines; ++n) {
                const int b = 1 + rng.bounded(14);
                // Lines may hit the same bucket and then add up. Kinds 3 and 7 are shifted down by
                // 100000 grosze, giving each line a net from -100000 to 99999, so negative amounts
                // occur too.
                d.net[b] += qint64(rng.bounded(200000)) - (d.kind == 3 || d.kind == 7 ? 100000 : 0);
                // Tax is worked out again from the bucket's whole net, not added line by line.
                // Every taxed bucket uses 23 %, whatever its rate, since the register must return
                // stored amounts. Division drops the fraction towards zero: 150 gives 34 and -150
                // gives -34.
                d.vat[b] = RvBucketHasVat[b] ? d.net[b] * 23 / 100 : 0;
            }
            d.group = rng.bounded(8) == 0 ? u"{OBCA}"_s : u"ALL"_s;
            d.deleted = rng.bounded(12) == 0;
            docs.push_back(d);
            write(d);
        }
        return docs;
    }

    // Opens one register action and hands the rows to the caller. A refused condition surfaces
    // here as an exception, which the refusal checks rely on.
    std::unique_ptr<TClientDataSet> call(const QString &action, const QString &reg, const QString &filter)
    {
        auto rows = std::make_unique<TJSQLClientDataSet>();
        rows->SetSQLConnection(conn.get());
        rows->SetCommandText(TShellRejestrVat2::Statement(action, reg, filter));
        rows->Open();
        return rows;
    }

    // Looks through all generated documents, not just those of the register, and returns an empty
    // string when nothing is corrected.
    QString numberOf(const std::vector<TRvDoc> &docs, const QString &guid)
    {
        for (const TRvDoc &d : docs)
            if (d.guid == guid)
                return d.number;
        return QString();
    }

    QString auth;
};

TEST_F(VatRegister, TheServersRegisterIsTheDocumentsOfItsRegisterMonthAndPerson)
{
    const std::vector<TRvDoc> docs = generate(20260517, 160);
    const TVatRegisterFilter may = TVatRegisterFilter::Month(QDate(2026, 5, 9));
    // S and Z pick by side across all registers, while a number picks by register across both
    // sides. A sale with rv 2026 is therefore expected under both S and 2026.
    const struct {
        const char *name;
        QString reg;
        std::function<bool(const TRvDoc &)> in;
    } registers[] = {
        {"sales registers", u"S"_s, [](const TRvDoc &d) { return d.sale(); }},
        {"purchase registers", u"Z"_s, [](const TRvDoc &d) { return !d.sale(); }},
        {"register 2021", u"2021"_s, [](const TRvDoc &d) { return d.registerId() == 2021; }},
        {"register 2026", u"2026"_s, [](const TRvDoc &d) { return d.registerId() == 2026; }},
        {"register 2020", u"2020"_s, [](const TRvDoc &d) { return d.registerId() == 2020; }},
    };
    for (const auto &r : registers) {
        SCOPED_TRACE(r.name);
        // The pointers lead into docs, which must not change while the map is in use.
        std::map<QString, const TRvDoc *> wanted;
        for (const TRvDoc &d : docs)
            if (r.in(d) && !d.deleted && d.group == u"ALL" && d.vatDay() >= may.VatFrom && d.vatDay() <= may.VatTo)
                wanted[d.guid] = &d;
        // An empty expectation would let the loops below pass without comparing anything.
        ASSERT_FALSE(wanted.empty());
        auto n = call(u"RV.print.select.n"_s, r.reg, may.Text());
        EXPECT_EQ(n->RecordCount(), int(wanted.size()));
        std::map<int, qint64> netByRate, vatByRate;
        for (n->First(); !n->Eof(); n->Next()) {
            const auto it = wanted.find(n->FieldByName(u"GUID"_s)->AsString());
            // Stops the test before the iterator is used, as a row outside the expected set has no
            // document to compare with.
            ASSERT_NE(it, wanted.end()) << n->FieldByName(u"nrdokfin"_s)->AsString().toStdString();
            const TRvDoc &d = *it->second;
            EXPECT_EQ(rvGrosze(n->FieldByName(u"Netto"_s)), d.netSum());
            EXPECT_EQ(rvGrosze(n->FieldByName(u"Vat"_s)), d.vatSum());
            EXPECT_EQ(n->FieldByName(u"RV_Id"_s)->AsInteger(), d.registerId());
            EXPECT_EQ(DateTimeToQDate(n->FieldByName(u"data_vat"_s)->AsDateTime()), d.vatDay());
            EXPECT_EQ(n->FieldByName(u"nrdokumentu"_s)->AsString(),
                      VatRegisterDocumentNumber(d.number, numberOf(docs, d.corrected)));
            for (int b = 1; b <= 14; ++b)
                netByRate[RvBucketRate[b]] += d.net[b], vatByRate[RvBucketRate[b]] += d.vat[b];
        }
        // The lines: one a rate that holds anything, equal to its bucket.
        auto p = call(u"RV.print.select.p"_s, r.reg, may.Text());
        int lines = 0;
        // A bucket whose lines cancel out to zero net and zero VAT expects no rate line, just like
        // one never used.
        for (const auto &[guid, d] : wanted)
            for (int b = 1; b <= 14; ++b)
                lines += d->net[b] != 0 || d->vat[b] != 0;
        EXPECT_EQ(p->RecordCount(), lines);
        for (p->First(); !p->Eof(); p->Next()) {
            // A line of a document outside the register makes at() throw, which fails the test.
            const TRvDoc &d = *wanted.at(p->FieldByName(u"IdnOper"_s)->AsString());
            const int rate = p->FieldByName(u"IdVat"_s)->AsInteger();
            // Turns the rate id back into its bucket by position: id 15 stands at index 10, so the
            // line is compared with net[10].
            const int bucket = int(std::find(std::begin(RvBucketRate), std::end(RvBucketRate), rate) - std::begin(RvBucketRate));
            EXPECT_EQ(rvGrosze(p->FieldByName(u"Netto"_s)), d.net[bucket]);
            EXPECT_EQ(rvGrosze(p->FieldByName(u"Vat"_s)), d.vat[bucket]);
            EXPECT_EQ(rvGrosze(p->FieldByName(u"Brutto"_s)), d.net[bucket] + d.vat[bucket]);
        }
        // The row-wise printout has the same lines; its footer the rates' sums.
        EXPECT_EQ(call(u"RV.print.select.np"_s, r.reg, may.Text())->RecordCount(), lines);
        // Register and filter are empty because the footer sums what the preceding statement left
        // in the session; another register opened in between would change the result.
        auto footer = call(u"RV.print.select.np.footer"_s, QString(), QString());
        qint64 footerNet = 0;
        for (footer->First(); !footer->Eof(); footer->Next())
            footerNet += rvGrosze(footer->FieldByName(u"Netto"_s));
        qint64 allNet = 0;
        for (const auto &[rate, sum] : netByRate)
            allNet += sum;
        EXPECT_EQ(footerNet, allNet);
        // The column-wise printout: one row a document; the 0 % column is
        // 0 in registers 2026 and 2032, the bucket's net elsewhere.
        auto columns = call(u"RV.select.print.columns"_s, r.reg, may.Text());
        EXPECT_EQ(columns->RecordCount(), int(wanted.size()));
        for (columns->First(); !columns->Eof(); columns->Next()) {
            const TRvDoc &d = *wanted.at(columns->FieldByName(u"GUID"_s)->AsString());
            const bool legacyZero = d.registerId() == 2026 || d.registerId() == 2032;
            // Bucket 5 feeds the 0 % column, so a document with net[5] of 5000 expects 5000 in
            // register 2021 but 0 in 2026.
            EXPECT_EQ(rvGrosze(columns->FieldByName(u"netto_0"_s)), legacyZero ? 0 : d.net[5]);
            EXPECT_EQ(rvGrosze(columns->FieldByName(u"netto_23"_s)), d.net[10]);
            EXPECT_EQ(rvGrosze(columns->FieldByName(u"vat_8"_s)), d.vat[11]);
        }
    }
}

// The footer belongs to the last statement of the session; a refresh of
// another register changes it, and the window's closing drops it.
TEST_F(VatRegister, TheFooterFollowsTheLastStatementAndTheClearDropsTheTables)
{
    generate(7, 60);
    const QString may = TVatRegisterFilter::Month(QDate(2026, 5, 1)).Text();
    // Opens the footer afresh at each use, so each reading reflects the session's tables at that
    // moment.
    const auto sum = [this] {
        auto f = call(u"RV.print.select.np.footer"_s, QString(), QString());
        qint64 s = 0;
        for (f->First(); !f->Eof(); f->Next())
            s += rvGrosze(f->FieldByName(u"Netto"_s));
        return s;
    };
    auto sales = call(u"RV.print.select.n"_s, u"S"_s, may);
    qint64 salesNet = 0;
    for (sales->First(); !sales->Eof(); sales->Next())
        salesNet += rvGrosze(sales->FieldByName(u"Netto"_s));
    EXPECT_EQ(sum(), salesNet);
    auto purchases = call(u"RV.print.select.n"_s, u"Z"_s, may);
    qint64 purchasesNet = 0;
    for (purchases->First(); !purchases->Eof(); purchases->Next())
        purchasesNet += rvGrosze(purchases->FieldByName(u"Netto"_s));
    EXPECT_EQ(sum(), purchasesNet);
    conn->ExecuteDirect(u"CALL erp_vat_tools('RV.print.clear', '', '', '', '', '')"_s);
    // After the clear, the footer must still open and give no rows. Reading it before the table
    // check also shows that it does not leave the tables behind.
    EXPECT_EQ(call(u"RV.print.select.np.footer"_s, QString(), QString())->RecordCount(), 0);
    for (const char *table : {"t_rv_n", "t_rv_p", "t_rv_args"})
        EXPECT_THROW(conn->ExecuteDirect(u"SELECT COUNT(*) FROM %1"_s.arg(QLatin1String(table))), Exception) << table;
}

// Hostile conditions are refused, never run; tables a caller made under the
// register's names are replaced; a caller's open transaction stays his.
TEST_F(VatRegister, HostileConditionsAreRefusedAndTheSessionTablesAreTheServers)
{
    const std::vector<TRvDoc> docs = generate(99, 30);
    // Each entry breaks one rule: a quote or semicolon after a date, brackets in a number, a quote
    // in a counterparty, a negative id, a day that does not exist, and a key the filter does not
    // accept.
    const QString bad[] = {
        u"vat_od=2026-05-01' OR 1=1 -- "_s,
        u"vat_od=2026-05-01;1=1"_s,
        u"rodzaj=1) OR (1=1"_s,
        u"kontr=x' OR ''='"_s,
        u"magazyn=-1"_s,
        u"vat_do=2026-02-31"_s,
        u"deleted=1"_s,
    };
    for (const QString &f : bad) {
        SCOPED_TRACE(f.toStdString());
        EXPECT_THROW(call(u"RV.print.select.n"_s, u"S"_s, f), Exception);
    }
    // The filter is empty here, so the refusal can only come from the register argument.
    EXPECT_THROW(call(u"RV.print.select.n"_s, u"0"_s, QString()), Exception);
    EXPECT_THROW(call(u"RV.print.select.n"_s, u"2021 OR 1=1"_s, QString()), Exception);
    // A typed counterparty and kind narrow the register as values.
    auto none = call(u"RV.print.select.n"_s, u"S"_s, u"kontr={00000000-0000-0000-0000-000000000000}"_s);
    EXPECT_EQ(none->RecordCount(), 0);
    auto kind3 = call(u"RV.print.select.n"_s, u"S"_s, u"rodzaj=3"_s);
    for (kind3->First(); !kind3->Eof(); kind3->Next())
        EXPECT_EQ(kind3->FieldByName(u"rodzaj"_s)->AsInteger(), 3);

    // Tables of the register's names made beforehand, of another shape and
    // with rows of their own.
    conn->ExecuteDirect(u"CALL erp_vat_tools('RV.print.clear', '', '', '', '', '')"_s);
    // Creating the table works only because the clear above removed the one left by the previous
    // call. Its two columns could not hold a register row, so the server has to replace the table,
    // not just empty it.
    conn->ExecuteDirect(u"CREATE TEMPORARY TABLE t_rv_n (GUID VARCHAR(38), Netto INT)"_s);
    conn->ExecuteDirect(u"INSERT INTO t_rv_n VALUES ('{OBCY}', 999)"_s);
    conn->ExecuteDirect(u"CREATE TEMPORARY TABLE t_rv_args (reg VARCHAR(255), cond VARCHAR(255))"_s);
    conn->ExecuteDirect(u"INSERT INTO t_rv_args VALUES ('S', '')"_s);
    auto n = call(u"RV.print.select.n"_s, u"S"_s, QString());
    for (n->First(); !n->Eof(); n->Next())
        EXPECT_NE(n->FieldByName(u"GUID"_s)->AsString(), u"{OBCY}"_s);
    // Inside a caller's transaction: his row stays his to commit or undo.
    conn->ExecuteDirect(u"START TRANSACTION"_s);
    conn->ExecuteDirect(u"UPDATE opng SET KontrNazwa = 'w transakcji' WHERE GUID = %1"_s.arg(
        conn->QuotedString(docs.front().guid)));
    // Rebuilds the session tables while the update is still open. A commit anywhere in that work
    // would make the name permanent, and the rollback below could no longer undo it.
    call(u"RV.print.select.n"_s, u"S"_s, QString());
    conn->ExecuteDirect(u"ROLLBACK"_s);
    EXPECT_NE(probe(u"SELECT KontrNazwa FROM opng WHERE GUID = '%1'"_s.arg(docs.front().guid)), u"w transakcji"_s);
}

// A number containing "anul" in any case becomes "A/" and the corrected number in capitals,
// leaving a bare "A/" when nothing is corrected. Other numbers are only upper-cased and ignore the
// corrected one: "FV ANU" lacks the full word and stays as it is.
TEST(VatRegisterNumber, ANumberHoldingAnulShowsTheCorrectedNumber)
{
    const struct {
        const char *number, *corrected, *shown;
    } cases[] = {{"fv 1/2026", "", "FV 1/2026"},
                 {"ANUL/3", "fv 2/2026", "A/FV 2/2026"},
                 {"anul", "kor 5", "A/KOR 5"},
                 {"Anulowana 4", "", "A/"},
                 {"FV ANU", "x", "FV ANU"}};
    for (const auto &c : cases)
        EXPECT_EQ(VatRegisterDocumentNumber(QString::fromUtf8(c.number), QString::fromUtf8(c.corrected)),
                  QString::fromUtf8(c.shown))
            << c.number;
    // Printouts 111 and 112 share one report and differ in the extra value, so changing that
    // report affects both.
    EXPECT_EQ(VatRegisterPrint(112)->Extra, u"23"_s);
    EXPECT_TRUE(VatRegisterPrint(111)->Extra.isEmpty());
    EXPECT_EQ(VatRegisterPrint(112)->ReportName, VatRegisterPrint(111)->ReportName);
}

}   // namespace
