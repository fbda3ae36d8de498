// The sales profit statement on the real server: generated documents of
// every kind that counts and of some that do not, returns and goods issues
// taken over by invoices; each grouping's rows against sums computed here
// from the generated positions. Then the postal-code prefix, the WZ-date
// setting, the row rights, the percent texts and the window.

#include "trade/profit/SprzedZyskShell.h"
#include "trade/profit/windows/F_SprzedZysk.h"
#include "trade/profit/windows/TradeProfitWindows.h"

#include "mainwin/PlaceDispatcher.h"

#include "goods/towary/ShellTowary.h"
#include "goods/towary/StatementSupport.h"

#include "settings/D_RegKelt.h"
#include "settings/RegKelt.h"
#include "user/IUser60.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"

#include "grids/JDBGrid.h"
#include "support/ModalDriver.h"
#include "support/Picture.h"
#include "support/WindowFit.h"
#include "support/WorkFixture.h"

#include <QComboBox>
#include <QDateEdit>
#include <QMap>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QTimer>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Plays the station's user object. Login is fixed; person, administrator flag and right level come
// from the test, so the station's claims can be set against what the server holds for the session.
class ProfitUser : public TIUser60 {
public:
    ProfitUser(const QString &person, bool admin, int level = 5) : m_level(level)
    {
        SetLogin(u"jan"_s);
        SetPersonGUID(person);
        SetAdministrator(admin);
    }
    // Answers the same level whatever right is asked about, so one number sets the station's side
    // of a case.
    int GetLevel(const QString &) const override { return m_level; }
    bool IsAdministrator() const override { return IsAdministratorUser(); }

private:
    int m_level;
};

// Amounts of one group. The same type carries the sums computed here and the figures read from the
// statement, so the two compare field by field.
struct Totals {
    double Zysk = 0, Netto = 0, Wartosc = 0;
    QSet<QString> Documents;
};

// One generated line of a document. Netto below zero marks a return, while Mag is given without a
// sign. Invoice is written to the server only when Attached is set, so the two are filled
// together.
struct Position {
    QString Doc, Goods;
    int Rodzaj;
    bool Attached;
    QString Invoice;   // the invoice a goods issue's position was taken over by
    double Netto, Mag;
};

struct Counterparty {
    const char *Guid, *Symbol, *Zip, *Odpowiada;
    int Wojewodztwo;
    const char *WojewodztwoName;
};

// Order matters: the generator draws customers from the first four entries only, and the last two
// appear as suppliers of the goods below. Three customers share the prefix "80-" and one has
// "81-", which the prefix test relies on.
const Counterparty counterparties[] = {
    {"{K1}", "ALFA", "80-001", "ala", 22, "pomorskie"}, {"{K2}", "BETA", "80-002", "ola", 22, "pomorskie"},
    {"{K3}", "GAMMA", "80-950", "ala", 30, "wielkopolskie"}, {"{K4}", "DELTA", "81-100", "ewa", 30, "wielkopolskie"},
    {"{K5}", "DOST1", "00-001", "ewa", 24, "śląskie"},     {"{K6}", "DOST2", "01-002", "ola", 24, "śląskie"},
};
// Each supplier has two goods, so grouping by supplier has to add up rows that grouping by goods
// keeps apart.
const struct {
    const char *Guid, *Symbol, *Supplier;
} goodsItems[] = {{"{G1}", "GWOZDZ", "{K5}"}, {"{G2}", "SRUBA", "{K5}"}, {"{G3}", "KLEJ", "{K6}"}, {"{G4}", "FARBA", "{K6}"}};

class ProfitStatement : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        // Emptied before each test, so that the sums hold nothing but the rows the test inserts
        // itself.
        for (const char *t : {"opng", "oppo", "oppo_mag", "TowrNg", "kontrah", "IReg"})
            exec(u"DELETE FROM %1"_s.arg(QLatin1String(t)));
        Services::Install<IRegKelt>(std::make_shared<TDRegKelt>());
        Services::Install<IUser>(std::make_shared<ProfitUser>(u"{JAN}"_s, true));
        // The four-argument arg() fills %1 to %4 in one pass and the next call fills %5. As %2 is
        // used twice, symbol ALFA gets the name "Firma ALFA", which the title checks expect. Only
        // the region's number is stored; its name in the table above is the text the statement has
        // to show.
        for (const Counterparty &k : counterparties)
            exec(u"INSERT INTO kontrah SET GUID = '%1', symbol = '%2', nazwa = 'Firma %2', zipcode = '%3', "
                 "odpowiada = '%4', wojewodztwo = %5"_s.arg(QLatin1String(k.Guid), QLatin1String(k.Symbol),
                                                            QLatin1String(k.Zip), QLatin1String(k.Odpowiada))
                     .arg(k.Wojewodztwo));
        // The goods belong to the group 'ALL', so a person outside that group loses them once the
        // goods rights are switched on.
        for (const auto &g : goodsItems)
            exec(u"INSERT INTO TowrNg SET GUID = '%1', symbol = '%2', nazwa = 'Towar %2', dostawcaGUID = '%3', "
                 "ugrpGUID = 'ALL'"_s.arg(QLatin1String(g.Guid), QLatin1String(g.Symbol), QLatin1String(g.Supplier)));
        // The session's person, who holds the profit right on the server.
        auth = u"`%1_auth`"_s.arg(Db().Name());
        // The rights sit in a database of their own that the loop above does not empty.
        // Memberships left by an earlier test, such as '{SKLEP}', go here, and the person keeps
        // just the group named by his own GUID.
        exec(u"DELETE FROM %1.grupy_osob WHERE osobaGUID = '{JAN}'"_s.arg(auth));
        exec(u"INSERT INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('{JAN}', '{JAN}')"_s.arg(auth));
        profitLevel(1);
        // From here the server knows the session as {JAN}. Later tests change the user object on
        // the station, but the rows must keep following this person.
        LogProgramSession(u"{JAN}"_s, u"jan"_s);
        shell = std::make_unique<TSprzedZyskShell>();
        // The prefix length is static and so shared by all shells. It is set back both here and in
        // TearDown, or a length of 3 would merge postal codes in the next test.
        TSprzedZyskShell::ZipCodePrefixLength() = 0;
    }
    void profitLevel(int level)
    {
        // REPLACE lets a test call this again with another level: the row for the same person and
        // place is swapped instead of clashing with the one from SetUp.
        exec(u"REPLACE INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES ('{JAN}', 'Pole_Zysk_visible', %2)"_s
                 .arg(auth)
                 .arg(level));
    }
    void TearDown() override
    {
        // The shell goes first, while the services and the fixture's connection it worked with are
        // still in place.
        shell.reset();
        TSprzedZyskShell::ZipCodePrefixLength() = 0;
        Services::Install<IUser>(nullptr);
        Services::Install<IRegKelt>(nullptr);
        WorkFixture::TearDown();
    }
    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    void document(const QString &guid, int rodzaj, const QString &kontr, const QString &user, const QString &group = u"ALL"_s)
    {
        // Every document gets the same fixed day, so tests of the window have to move its date
        // range there; by default it covers the last 30 days.
        exec(u"INSERT INTO opng SET GUID = '%1', rodzaj = %2, kontrGUID = '%3', idnuser = '%4', ugrpGUID = '%5', "
             "datawystaw = '2026-05-10', datawplywu = '2026-05-10'"_s.arg(guid).arg(rodzaj).arg(kontr, user, group));
    }
    void position(const Position &p)
    {
        // The position repeats its document's kind. An unattached one gets an empty idnwz_guid,
        // which is what tells a goods issue without an invoice from one taken over. Amounts are
        // written with two decimals, the precision the generator uses.
        exec(u"INSERT INTO oppo SET GUID = UUID(), GUIDNg = '%1', idnTowr = '%2', rodzaj = %3, idnwz_guid = '%4', "
             "ilosc = 1, wartnet = %5, wartmag = %6, datawplywu = '2026-05-10'"_s.arg(p.Doc, p.Goods)
                 .arg(p.Rodzaj)
                 .arg(p.Attached ? p.Invoice : QString())
                 .arg(p.Netto, 0, 'f', 2)
                 .arg(p.Mag, 0, 'f', 2));
    }
    // The statement's rows: the group column's text against its totals.
    QMap<QString, Totals> rows(int grouping)
    {
        // The grouping has to be set before the reopen, and GroupFieldName read after it, because
        // the name changes with the grouping: "symbol" for goods, "zipcode" for postal codes.
        shell->Grouping = grouping;
        shell->ReopenAndRelocate();
        TDataSet *ds = shell->StatementDataSet();
        QMap<QString, Totals> result;
        TField *group = ds->FindField(shell->GroupFieldName);
        // An ASSERT cannot be used in a function that returns a value, so a missing column is only
        // recorded here and the loop's own check of group keeps it from being dereferenced.
        EXPECT_NE(group, nullptr) << "grouping " << grouping;
        for (int i = 0; group && i < ds->RecordCount(); ++i) {
            // Two rows with the same group text would land in one entry and the later would
            // overwrite the earlier. A group wrongly split into several rows therefore shows up as
            // a wrong sum.
            Totals &t = result[ds->DisplayTextAt(group, i)];
            t.Zysk = ds->FieldValueAt(ds->FieldByName(u"Zysk"_s), i).ToDouble();
            t.Netto = ds->FieldValueAt(ds->FieldByName(u"Wartnetto"_s), i).ToDouble();
            t.Wartosc = ds->FieldValueAt(ds->FieldByName(u"Wartosc"_s), i).ToDouble();
            t.Documents.insert(QString::number(ds->FieldValueAt(ds->FieldByName(u"IloscTrans"_s), i).ToDouble()));
        }
        return result;
    }

    // Made anew for each test. Windows get the bare pointer, so they must be gone before TearDown;
    // as locals of the test body they are.
    std::unique_ptr<TSprzedZyskShell> shell;
    // Already in backquotes, so it goes into a statement directly before ".table".
    QString auth;
};

// Generated sales, returns, goods issues with and without their invoice and
// purchases: for each grouping every group's profit, net value and stock
// value are the sums of the positions that count, each counted under the
// invoice that took it over.
TEST_F(ProfitStatement, EveryGroupingSumsThePositionsThatCount)
{
    // The fixed seed gives the same documents on each run, so a failing group can be reproduced.
    QRandomGenerator random(124);
    // Repeated entries are weights: kind 1 is drawn three times in ten and kind 10 twice. Kind 5
    // is there to be left out of the sums.
    const int kinds[] = {1, 1, 1, 0, 2, 50, 80, 5, 10, 10};
    const char *users[] = {"ala", "ola", "ewa"};
    struct Doc {
        QString Guid;
        int Rodzaj;
        int Kontr;
        QString User;
    };
    QList<Doc> docs;
    for (int d = 0; d < 40; ++d) {
        // Braced initialisers are evaluated from left to right, so kind, counterparty and salesman
        // take their random numbers in a fixed order. The bound of 4 keeps suppliers out of the
        // customers.
        Doc doc{u"{D%1}"_s.arg(d), kinds[random.bounded(int(std::size(kinds)))], random.bounded(4),
                QString::fromLatin1(users[random.bounded(3)])};
        document(doc.Guid, doc.Rodzaj, QLatin1String(counterparties[doc.Kontr].Guid), doc.User);
        docs << doc;
    }
    QList<Position> positions;
    for (const Doc &doc : docs) {
        for (int n = 1 + random.bounded(3); n > 0; --n) {
            // Net value runs from 0.00 to 249.99 and stock value from 0.00 to 149.99,
            // independently of each other, so plenty of lines can sell at a loss.
            Position p{doc.Guid, QLatin1String(goodsItems[random.bounded(4)].Guid), doc.Rodzaj, false, QString(),
                       double(random.bounded(25000)) / 100.0, double(random.bounded(15000)) / 100.0};
            if (random.bounded(7) == 0)
                p.Netto = -p.Netto;   // a return line
            if (doc.Rodzaj == 10 && random.bounded(2) == 0) {
                // Taken over by an invoice (its own document's counterparty and salesman).
                const Doc *invoice = nullptr;
                // Draws until it hits a document of kind 1, which needs at least one such document
                // in the list; otherwise the loop would not end.
                while (!invoice || invoice->Rodzaj != 1)
                    invoice = &docs[random.bounded(int(docs.size()))];
                p.Attached = true;
                p.Invoice = invoice->Guid;
            }
            position(p);
            positions << p;
        }
    }
    // Returns a copy and expects the GUID to exist, since the result of the search is dereferenced
    // unchecked. Positions only carry GUIDs taken from docs, so this holds.
    auto docOf = [&](const QString &guid) {
        return *std::find_if(docs.begin(), docs.end(), [&](const Doc &d) { return d.Guid == guid; });
    };
    auto goodsOf = [&](const QString &guid) {
        return *std::find_if(std::begin(goodsItems), std::end(goodsItems),
                             [&](const auto &g) { return QLatin1String(g.Guid) == guid; });
    };
    // Gives the whole counterparty, not just its symbol. An unknown GUID would yield the first
    // entry, ALFA; the suppliers {K5} and {K6} are both in the table.
    auto symbolOf = [&](const QString &kontrGuid) {
        for (const Counterparty &k : counterparties)
            if (QLatin1String(k.Guid) == kontrGuid)
                return k;
        return counterparties[0];
    };
    // Key works out the group text a position should appear under. Its document is the one the
    // position counts for, which is the invoice for a goods issue taken over, so counterparty and
    // salesman come from there while goods and supplier come from the position.
    const struct {
        int Grouping;
        std::function<QString(const Doc &, const Position &)> Key;
    } groupings[] = {
        {TSprzedZyskShell::zgKontrahenci, [](const Doc &d, const Position &) { return QString::fromLatin1(counterparties[d.Kontr].Symbol); }},
        {TSprzedZyskShell::zgTowary, [&](const Doc &, const Position &p) { return QString::fromLatin1(goodsOf(p.Goods).Symbol); }},
        {TSprzedZyskShell::zgDostawcy, [&](const Doc &, const Position &p) { return QString::fromLatin1(symbolOf(QLatin1String(goodsOf(p.Goods).Supplier)).Symbol); }},
        {TSprzedZyskShell::zgHandlowcy, [](const Doc &d, const Position &) { return d.User; }},
        {TSprzedZyskShell::zgKodPocztowy, [](const Doc &d, const Position &) { return QString::fromLatin1(counterparties[d.Kontr].Zip); }},
        {TSprzedZyskShell::zgOdpowiedzialny, [](const Doc &d, const Position &) { return QString::fromLatin1(counterparties[d.Kontr].Odpowiada); }},
        {TSprzedZyskShell::zgWojewodztwo, [](const Doc &d, const Position &) { return QString::fromUtf8(counterparties[d.Kontr].WojewodztwoName); }},
    };
    // Kinds that count by themselves. Kind 10 is missing because it counts only when attached,
    // which the condition below adds; kind 5 is missing altogether, so its positions must change
    // no sum.
    const QList<int> counting = {0, 1, 2, 3, 4, 50, 80, 85, 90, 105};
    for (const auto &g : groupings) {
        SCOPED_TRACE(TSprzedZyskShell::GroupingNames().at(g.Grouping - 1).toStdString());
        QMap<QString, Totals> expected;
        for (const Position &p : positions) {
            if (!(counting.contains(p.Rodzaj) || (p.Rodzaj == 10 && p.Attached)))
                continue;
            // Binding the returned copy to a const reference keeps it alive to the end of the
            // loop's pass.
            const Doc &doc = docOf(p.Attached ? p.Invoice : p.Doc);
            Totals &t = expected[g.Key(doc, p)];
            // A sale of 100 with stock value 60 gives profit 40 and stock value 60. A return of
            // -40 with stock value 30 gives -40 + 30 = -10 and stock value -30. Either way profit
            // equals net less signed stock value. A net of exactly zero takes the return branch.
            t.Zysk += p.Netto > 0 ? p.Netto - p.Mag : p.Netto + p.Mag;
            t.Netto += p.Netto;
            t.Wartosc += p.Netto > 0 ? p.Mag : -p.Mag;
        }
        const QMap<QString, Totals> shown = rows(g.Grouping);
        // QMap keeps its keys sorted, so the order of the statement's rows plays no part. This is
        // also the check that catches surplus groups, as the loop below walks the expected ones
        // only.
        EXPECT_EQ(shown.keys(), expected.keys());
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            SCOPED_TRACE(it.key().toStdString());
            // A missing group comes back as zeros and fails the comparison instead of stopping the
            // test.
            const Totals s = shown.value(it.key());
            // Half a cent: rounding noise in the doubles passes, a difference of one whole cent
            // does not.
            EXPECT_NEAR(s.Zysk, it->Zysk, 0.005);
            EXPECT_NEAR(s.Netto, it->Netto, 0.005);
            EXPECT_NEAR(s.Wartosc, it->Wartosc, 0.005);
        }
    }
}

// Grouping 7 with a prefix of 3: codes sharing their first three characters
// are one group; a return line lowers the profit; the WZ-date setting counts
// a taken-over goods issue under its own document (its salesman here).
TEST_F(ProfitStatement, PrefixReturnsAndTheWzDateSetting)
{
    document(u"{F1}"_s, 1, u"{K1}"_s, u"ala"_s);
    document(u"{F2}"_s, 1, u"{K2}"_s, u"ala"_s);
    document(u"{F3}"_s, 1, u"{K4}"_s, u"ala"_s);
    // The goods issue belongs to GAMMA (80-950) and ewa, while the invoice that takes it over,
    // {F3}, belongs to DELTA (81-100) and ala. Whichever document it is counted under is thus
    // visible in both groupings.
    document(u"{W1}"_s, 10, u"{K3}"_s, u"ewa"_s);
    position({u"{F1}"_s, u"{G1}"_s, 1, false, {}, 100, 60});
    position({u"{F2}"_s, u"{G1}"_s, 1, false, {}, 50, 20});
    position({u"{F2}"_s, u"{G1}"_s, 1, false, {}, -40, 30});   // a return: -40 + 30 = -10
    position({u"{F3}"_s, u"{G2}"_s, 1, false, {}, 10, 4});
    position({u"{W1}"_s, u"{G2}"_s, 10, true, u"{F3}"_s, 30, 10});

    TSprzedZyskShell::ZipCodePrefixLength() = 3;
    QMap<QString, Totals> byPrefix = rows(TSprzedZyskShell::zgKodPocztowy);
    EXPECT_EQ(byPrefix.keys(), (QStringList{u"80-"_s, u"81-"_s}));
    // ALFA brings 100 - 60 = 40 and BETA 50 - 20 = 30 less the return's 10, together 60. Counted
    // under its own counterparty, the goods issue would raise this to 80.
    EXPECT_NEAR(byPrefix[u"80-"_s].Zysk, 40 + 30 - 10, 0.005);
    // The invoice's own line gives 10 - 4 = 6 and the goods issue 30 - 10 = 20.
    EXPECT_NEAR(byPrefix[u"81-"_s].Zysk, 6 + 20, 0.005) << "the WZ counts under its invoice's counterparty";

    QMap<QString, Totals> bySalesman = rows(TSprzedZyskShell::zgHandlowcy);
    EXPECT_EQ(bySalesman.keys(), QStringList{u"ala"_s});
    // Written while the shell is already in use: the next reopen has to take the setting up,
    // without a new shell.
    RegKelt()->WriteBoolForYear(0, TSprzedZyskShell::ByWzDateSetting, true, TowarySettingsPath);
    bySalesman = rows(TSprzedZyskShell::zgHandlowcy);
    EXPECT_EQ(bySalesman.keys(), (QStringList{u"ala"_s, u"ewa"_s}));
    EXPECT_NEAR(bySalesman[u"ewa"_s].Zysk, 20, 0.005);

    // The restriction to one value of a grouping, written as a literal.
    shell->FilterKind = TSprzedZyskShell::zgKontrahenci;
    // The quotes belong to the value. It must be compared as one text that equals no
    // counterparty's GUID, so no rows come back; were the quote to end the literal, the OR would
    // let every counterparty's goods through.
    shell->FilterValue = Variant(u"{K2}' OR '1'='1"_s);
    EXPECT_TRUE(rows(TSprzedZyskShell::zgTowary).isEmpty());
    shell->FilterValue = Variant(u"{K2}"_s);
    const QMap<QString, Totals> oneCounterparty = rows(TSprzedZyskShell::zgTowary);
    EXPECT_EQ(oneCounterparty.keys(), QStringList{u"GWOZDZ"_s});
    // BETA's two lines are both GWOZDZ: 30 from the sale and -10 from the return.
    EXPECT_NEAR(oneCounterparty[u"GWOZDZ"_s].Zysk, 20, 0.005);
    EXPECT_EQ(shell->FilterDescription(), u"BETA - Firma BETA..."_s);
}

// With the rights settings on, a user who is not an administrator sees the
// documents and goods of his session person's groups only; an administrator
// sees everything whatever the settings say.
TEST_F(ProfitStatement, RowRightsFollowTheSessionsPerson)
{
    // '{SKLEP}' opens the first document below, and 'ALL' is needed for the goods, which SetUp put
    // in that group. No membership covers '{BIURO}', the second document's group.
    exec(u"INSERT INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('{JAN}', '{SKLEP}'), ('{JAN}', 'ALL')"_s.arg(auth));
    document(u"{F1}"_s, 1, u"{K1}"_s, u"ala"_s, u"{SKLEP}"_s);
    document(u"{F2}"_s, 1, u"{K2}"_s, u"ala"_s, u"{BIURO}"_s);
    position({u"{F1}"_s, u"{G1}"_s, 1, false, {}, 100, 60});
    position({u"{F2}"_s, u"{G1}"_s, 1, false, {}, 50, 20});
    RegKelt()->WriteBoolForYear(0, DocumentRightsSetting, true, TowarySettingsPath);
    RegKelt()->WriteBoolForYear(0, GoodsRightsSetting, true, TowarySettingsPath);

    // Both rights settings are on already, so seeing both counterparties here is due to the
    // administrator flag alone.
    EXPECT_EQ(rows(TSprzedZyskShell::zgKontrahenci).keys(), (QStringList{u"ALFA"_s, u"BETA"_s})) << "administrator";
    Services::Install<IUser>(std::make_shared<ProfitUser>(u"{JAN}"_s, false));
    EXPECT_EQ(rows(TSprzedZyskShell::zgKontrahenci).keys(), QStringList{u"ALFA"_s});
    // The person is the server's: a station naming another person in its
    // user object sees no more.
    Services::Install<IUser>(std::make_shared<ProfitUser>(u"{BOSS}"_s, false));
    EXPECT_EQ(rows(TSprzedZyskShell::zgKontrahenci).keys(), QStringList{u"ALFA"_s});
    // Goods of a group outside the person's are left out too.
    exec(u"UPDATE TowrNg SET ugrpGUID = '{MAGAZYN}' WHERE GUID = '{G1}'"_s);
    // The document itself is still in the person's group, but its only line is for {G1}, now in a
    // group he does not belong to.
    EXPECT_TRUE(rows(TSprzedZyskShell::zgKontrahenci).isEmpty());
}

// The rows' mark-up texts as the grid shows them: no stock value gives "-",
// a mark-up of 12345 % "N/A", a plain one its percent.
TEST_F(ProfitStatement, RowsShowTheirMarkUpTexts)
{
    document(u"{F1}"_s, 1, u"{K1}"_s, u"ala"_s);
    // The mark-up is profit over stock value, not over net: (124.45 - 1) / 1 gives 12345 %, and
    // (150 - 100) / 100 gives 50 %, where dividing by net would give 33.33 %.
    position({u"{F1}"_s, u"{G1}"_s, 1, false, {}, 50, 0});        // no stock value
    position({u"{F1}"_s, u"{G2}"_s, 1, false, {}, 124.45, 1});    // 12345 %
    position({u"{F1}"_s, u"{G3}"_s, 1, false, {}, 150, 100});     // 50 %
    shell->Grouping = TSprzedZyskShell::zgTowary;
    shell->ReopenAndRelocate();
    TDataSet *ds = shell->StatementDataSet();
    QMap<QString, QString> markUps;
    for (int i = 0; i < ds->RecordCount(); ++i)
        markUps[ds->DisplayTextAt(ds->FieldByName(u"symbol"_s), i)] = ds->DisplayTextAt(ds->FieldByName(u"Narzut"_s), i);
    EXPECT_EQ(markUps.value(u"GWOZDZ"_s), u"-"_s);
    EXPECT_EQ(markUps.value(u"SRUBA"_s), u"N/A"_s);
    EXPECT_EQ(markUps.value(u"KLEJ"_s), u"50,00 %"_s);
}

// PercentText is static and needs no data, so this runs without the fixture and its database.
TEST(ProfitPercentText, NoneHugeAndPlain)
{
    // Together the cases fence the limit: 10000 still prints as a percent and 12345 does not, with
    // the sign making no difference. Decimals use a comma, are rounded to two places (-3.456
    // becomes -3,46), and thousands are not separated.
    const struct {
        Variant Value;
        const char *Text;
    } cases[] = {
        {Variant::Null(), "-"},     {Variant(12345.0), "N/A"}, {Variant(-12345.0), "N/A"},
        {Variant(10000.0), "10000,00 %"}, {Variant(12.5), "12,50 %"}, {Variant(-3.456), "-3,46 %"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(TSprzedZyskShell::PercentText(c.Value), QString::fromUtf8(c.Text));
    }
}

// The profit right: the server gives the statement's rows to a session
// whose person holds "Pole_Zysk_visible" above 0, whatever the station's
// user object claims; the window refuses a user without it before it opens.
TEST_F(ProfitStatement, ProfitRightGuardsTheStatementAndItsWindow)
{
    document(u"{F1}"_s, 1, u"{K1}"_s, u"ala"_s);
    position({u"{F1}"_s, u"{G1}"_s, 1, false, {}, 100, 55});
    // Rows depends on the server's level alone and Opens on the station's alone; the four cases
    // pair them in every way. Level 2 shows that anything above 0 counts, not just 1.
    const struct {
        const char *Name;
        int ServerLevel;
        int StationLevel;
        bool Rows, Opens;
    } cases[] = {
        {"held on both sides", 1, 1, true, true},
        {"station claims it, server denies", 0, 5, false, true},
        {"denied on both sides", 0, 0, false, false},
        {"held on the server only", 2, 0, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        profitLevel(c.ServerLevel);
        Services::Install<IUser>(std::make_shared<ProfitUser>(u"{JAN}"_s, false, c.StationLevel));
        // The shell dates from SetUp, before the level changed, so the right has to be judged at
        // each reopen.
        const QMap<QString, Totals> shown = rows(TSprzedZyskShell::zgKontrahenci);
        EXPECT_EQ(!shown.isEmpty(), c.Rows);
        if (c.Rows) {
            EXPECT_NEAR(shown.value(u"ALFA"_s).Zysk, 45, 0.005);
        }
        // Whatever modal window opens is closed at once; a refusal opens none.
        bool opened = false;
        // ShowStatement blocks while its window is open, so the closing has to come from a timer
        // that fires inside the modal loop. Declared after opened, which its handler refers to,
        // the timer is destroyed first.
        QTimer closer;
        closer.setInterval(10);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w || !w->isVisible())
                return;
            opened = true;
            auto *modal = qobject_cast<TFSprzedZysk *>(w);
            // The active modal widget may be a frame around the statement's window, so its
            // children are searched too.
            if (!modal)
                modal = w->findChild<TFSprzedZysk *>();
            if (modal)
                modal->SetModalResult(mrCancel);
            else
                w->close();
        });
        closer.start();
        // Drops the messages of earlier cases, or an old refusal would be found again below.
        services.Screen->Calls.clear();
        TFSprzedZysk::ShowStatement();
        closer.stop();
        EXPECT_EQ(opened, c.Opens);
        EXPECT_EQ(services.Screen->Calls.join(u"\n"_s).contains(TSprzedZyskShell::ProfitRefusal), !c.Opens);
    }
}

// The window over the statement: the grouping's column first, the totals
// under the grid, the curve with one point per group; pictures at the
// normal and a large font; every window class of the folder opened.
TEST_F(ProfitStatement, WindowShowsTheStatementAndItsCurve)
{
    document(u"{F1}"_s, 1, u"{K1}"_s, u"ala"_s);
    document(u"{F2}"_s, 1, u"{K2}"_s, u"ola"_s);
    // Profits of 40 and 50 - 80 = -30, so the curve in the pictures has to cross its zero line.
    position({u"{F1}"_s, u"{G1}"_s, 1, false, {}, 100, 60});
    position({u"{F2}"_s, u"{G3}"_s, 1, false, {}, 50, 80});
    std::unique_ptr<TFSprzedZysk> window(TFSprzedZysk::CreateBrowsing(shell.get()));
    // The window's editors overwrite the shell's dates on every refresh, so the range is set here
    // and not on the shell.
    window->EDateFrom->setDate(QDate(2026, 5, 1));
    window->EDateTo->setDate(QDate(2026, 5, 31));
    window->CBGrouping->setCurrentIndex(TSprzedZyskShell::zgTowary - 1);
    window->resize(1000, 560);
    // A child widget reports itself visible only once its window is shown, which the checks on
    // SEPrefix depend on.
    window->show();
    window->RefreshStatement();
    TDataSet *ds = shell->StatementDataSet();
    ASSERT_TRUE(ds->Active());
    EXPECT_EQ(ds->RecordCount(), 2);
    EXPECT_EQ(shell->GroupFieldName, u"symbol"_s);
    EXPECT_EQ(ds->FieldByName(u"symbol"_s)->DisplayLabel(), u"Symbol Towaru"_s);
    EXPECT_TRUE(ds->FieldByName(u"NazwaTowaru"_s)->Visible());
    EXPECT_FALSE(ds->FieldByName(u"zipcode"_s)->Visible());
    EXPECT_EQ(window->Curve->Points().size(), 2);
    EXPECT_FALSE(window->SEPrefix->isVisible()) << "the prefix belongs to postal codes";
    EXPECT_TRUE(SavePicture(window.get(), u"profit_statement_100.png"_s));
    // Choosing a grouping only switches the prefix controls; fields and rows change with the
    // refresh that follows.
    window->CBGrouping->setCurrentIndex(TSprzedZyskShell::zgKodPocztowy - 1);
    window->RefreshStatement();
    EXPECT_TRUE(window->SEPrefix->isVisible());
    EXPECT_EQ(shell->GroupFieldName, u"zipcode"_s);
    EXPECT_TRUE(ds->FieldByName(u"zipcode"_s)->Visible());
    EXPECT_FALSE(ds->FieldByName(u"symbol"_s)->Visible());
    {
        QStringList shown;
        for (int c = 0; c < window->GL->model()->columnCount(); ++c)
            shown << window->GL->model()->headerData(c, Qt::Horizontal).toString();
        // The first header proves that the grid took over the new column order, and not just the
        // new rows.
        EXPECT_EQ(shown.value(0), u"Kod pocztowy"_s) << shown.join(u"|"_s).toStdString();
    }
    EXPECT_TRUE(SaveLargePicture(window.get(), u"profit_statement_150.png"_s));

    // Node 2030 runs the statement's window.
    RegisterTradeProfitWindows();
    EXPECT_TRUE(TPlaceDispatcher::PlaceActions().count(TFSprzedZysk::PlaceId));
    // The register of places is shared by the whole program run, so the entry is taken out again
    // for the sake of other tests.
    TPlaceDispatcher::PlaceActions().erase(TFSprzedZysk::PlaceId);
    // From a register's row: one counterparty's goods, named in the title.
    QString title;
    // Starts at -1 so that a window that never opened differs from one that opened without rows.
    int rowsShown = -1;
    // Has to be set up before ShowStatementFor, which does not return until the window is closed.
    WhenModalShown([&](QWidget *w) {
        auto *modal = qobject_cast<TFSprzedZysk *>(w);
        if (!modal)
            modal = w->findChild<TFSprzedZysk *>();
        if (!modal) {
            ADD_FAILURE() << "no statement window in " << w->metaObject()->className();
            // Closing whatever did open lets the blocked call return, so the failure is reported
            // instead of the test hanging.
            w->close();
            return;
        }
        modal->EDateFrom->setDate(QDate(2026, 5, 1));
        modal->RefreshStatement();
        // Read after the refresh, as that is what puts the counterparty's description into the
        // title.
        title = modal->windowTitle();
        // This window works on the shell that ShowStatementFor made for it, not on the fixture's,
        // hence the way through ProfitShell.
        rowsShown = modal->ProfitShell->StatementDataSet()->RecordCount();
        modal->SetModalResult(mrCancel);
    });
    TFSprzedZysk::ShowStatementFor(TSprzedZyskShell::zgTowary, TSprzedZyskShell::zgKontrahenci, Variant(u"{K1}"_s));
    EXPECT_EQ(title, TFSprzedZysk::Title + u" dla ALFA - Firma ALFA..."_s);
    EXPECT_EQ(rowsShown, 1);

    TOpenedWindows opened;
    // Takes a function that builds the window rather than a finished one, and notes what it opened
    // in the list that the last check holds against the folder's window classes.
    CheckWindowsFit({{"profit statement",
                      [this] { return std::unique_ptr<QWidget>(TFSprzedZysk::CreateBrowsing(shell.get())); },
                      "fit_profit_statement"}},
                    opened);
    ExpectEveryWindowClassOpened({u"trade/profit"_s}, opened);
}

}   // namespace
