// The places' work on the ledger's lines against the server: settlement
// documents made from the lines of settlement accounts (each side, sign and
// kind set, a repeated run, a posting that belongs to a document, a voided
// document replaced, the accounts a person sees), the opening balance of
// the next year (the password asked first, the accounts chosen, an
// existing BO replaced only when asked), the posting of temporary lines, a document's temporary lines, a
// line's template, the import bases, and the main window's nodes of the
// bookkeeping place. Typed text (prefixes, keys, options) never changes
// what a statement does, and the session's temporary tables stand in for
// nothing.

#include "trade/places/TradePlaceServices.h"
#include "trade/places/windows/DBPlacesRozrachunki.h"
#include "trade/places/windows/DBPlacesZapisyKsiegowe.h"
#include "trade/places/windows/E_BO_KontaDlg.h"
#include "trade/places/windows/E_ZamknijRokWizard.h"
#include "trade/places/windows/TradeServicePlaces.h"

#include "core/Exceptions.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "bases/F_DBChild.h"
#include "db/Field.h"
#include "dictionaries/slowniki/windows/FDBCSlowniki.h"
#include "mainwin/PlaceDispatcher.h"
#include "shells/PersistentDataSetBrowseShell.h"
#include "sorvan/FiscalYear.h"
#include "support/Picture.h"
#include "support/Printers.h"
#include "support/WorkFixture.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {
// Fixes the active year at 2025, so the tests do not depend on the clock: line() writes to 2025 by
// default and the opening balances land in 2026.
class FixedFiscalYear : public IFiscalYear {
public:
    int GetActiveYear() const override { return 2025; }
};

// Gives each test a small ledger of known accounts and years together with a scripted screen.
// Values in services.Screen are what prompts receive, Answers are the replies to yes/no questions,
// and Calls records what was shown as "Kind:text". An empty Values list acts as a cancelled
// prompt.
class LedgerLines : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        const QString auth = u"`%1_auth`"_s.arg(Db().Name());
        // Rows with fixed keys are deleted before they are inserted, so a test can run again on
        // the same database. The chart holds the same five accounts for 2025 and 2026, because an
        // opening balance needs its accounts in the next year too. Nowak's groups and rights are
        // removed, so a test that needs them grants them itself.
        for (const QString &sql : {
                 u"DELETE FROM opng"_s, u"DELETE FROM zapisy"_s, u"DELETE FROM plankont"_s,
                 u"DELETE FROM lata_obrachunkowe"_s, u"DELETE FROM bazy_importu_fk"_s,
                 u"DELETE FROM kontrah WHERE guid IN ('{K-1}', '{K-2}')"_s,
                 u"INSERT INTO kontrah (guid, symbol, nazwa) VALUES ('{K-1}', 'ALFA', 'Alfa sp. z o.o.'), "
                 "('{K-2}', 'BETA', 'Beta „Łąka”')"_s,
                 u"INSERT INTO plankont (guid, Rok, symbol, symbol_fmt, nazwa, obcyGUID, ugrpGUID, pozabilans) VALUES "
                 "('{A-201}', 2025, '*|201|01', '201-01', 'Alfa', '{K-1}', 'ALL', 0), "
                 "('{A-202}', 2025, '*|202|01', '202-01', 'Beta', '{K-2}', 'G-KS', 0), "
                 "('{A-100}', 2025, '*|100', '100', 'Kasa', '', 'ALL', 0), "
                 "('{A-401}', 2025, '*|401', '401', 'Zużycie materiałów', '', 'ALL', 0), "
                 "('{A-990}', 2025, '*|990', '990', 'Pozabilansowe', '', 'ALL', 1), "
                 "('{B-201}', 2026, '*|201|01', '201-01', 'Alfa', '{K-1}', 'ALL', 0), "
                 "('{B-202}', 2026, '*|202|01', '202-01', 'Beta', '{K-2}', 'G-KS', 0), "
                 "('{B-100}', 2026, '*|100', '100', 'Kasa', '', 'ALL', 0), "
                 "('{B-401}', 2026, '*|401', '401', 'Zużycie materiałów', '', 'ALL', 0), "
                 "('{B-990}', 2026, '*|990', '990', 'Pozabilansowe', '', 'ALL', 1)"_s,
                 u"INSERT INTO lata_obrachunkowe (idn, nazwa, databo, datazamkniecia, databz) VALUES (2025, '2025', '2025-01-01', NULL, '2025-12-31'), "
                 "(2026, '2026', '2026-01-01', NULL, '2026-12-31')"_s,
                 u"DELETE FROM %1._user_accounts WHERE GUID IN ('AE', 'AN')"_s.arg(auth),
                 u"INSERT INTO %1._user_accounts (GUID, osobaGUID, login, Administrator) VALUES "
                 "('AE', 'E', 'ewa', 1), ('AN', 'N', 'nowak', 0)"_s.arg(auth),
                 u"DELETE FROM %1.grupy_osob WHERE osobaGUID = 'N'"_s.arg(auth),
                 u"DELETE FROM %1.uprawnienia WHERE osobaGUID = 'N'"_s.arg(auth)})
            conn->ExecuteDirect(sql);
        // The fiscal year and the user are registered before the places are installed, and
        // TearDown starts by removing the places.
        Services::Install<IFiscalYear>(std::make_shared<FixedFiscalYear>());
        Services::Install<IUser>(std::make_shared<FakeUser>(u"ewa"_s));
        InstallTradeServicePlaces();
    }
    void TearDown() override
    {
        RemoveTradeServicePlaces();
        // These hooks are static and several tests set lambdas that capture their own local
        // variables by reference. Left in place, they would point at dead variables in the next
        // test. AskPosting is cleared by the test that sets it.
        TDBPlacesZapisyKsiegowe::PasswordValid = nullptr;
        TDBPlacesZapisyKsiegowe::ChooseAccounts = nullptr;
        TDBPlacesZapisyKsiegowe::RunYearClosing = nullptr;
        TEZamknijRokWizard::Verify = nullptr;
        Services::Install<IFiscalYear>(nullptr);
        WorkFixture::TearDown();
    }
    // A line of the ledger.
    void line(const QString &guid, const QString &posting, const QString &konto, int wn, const QString &kwota,
              int rok = 2025, int status = 1)
    {
        // The key is reused to make the other texts recognisable: {W1} gets the number "PK {W1}",
        // the template "W-{W1}" and the base "B-{W1}". The two dates differ on purpose, so an
        // expected document shows which of them each of its dates came from. The first arg call
        // fills %1 to %3 together; the following ones each fill the lowest marker left. The amount
        // is text, so 0.001 reaches the server as written.
        conn->ExecuteDirect(u"INSERT INTO zapisy (GUID, idnoper, konto, stronaWN, kwota, rok, status, data_dowodu, "
                            "data_oper, numer_dok, opis, RodzajDowodu, rodzaj_fk, wzordekr, ID_Bazy) VALUES "
                            "('%1', '%2', '%3', %4, %5, %6, %7, '2025-03-10', '2025-03-24', 'PK %1', 'Opis %1', "
                            "'PK', 3, 'W-%1', 'B-%1')"_s
                                .arg(guid, posting, konto)
                                .arg(wn)
                                .arg(kwota)
                                .arg(rok)
                                .arg(status));
    }
    // The settlement document of a line: kind|brutto|zaplacono|counterparty|payer|account|number|dates|posted.
    QString document(const QString &guid)
    {
        // The document is looked up by the key of the ledger line, because a generated document
        // takes that key. Deleted documents are filtered out, so an empty text means there is no
        // live one. Account symbols contain the separator themselves, so the tests compare whole
        // texts, beginnings or ends and do not split the result.
        return probe(u"SELECT CONCAT(rodzaj, '|', ROUND(brutto, 2), '|', ROUND(zaplacono, 2), '|', kontrGUID, '|', "
                     "platnikGUID, '|', kontofk, '|', nrdokfin, '|', datawystaw, '/', datadekretacji, '/', "
                     "dataplatnosci, '|', zaksiegowana, '|', ugrpGUID, '|', KontrNazwa) FROM opng WHERE GUID = '%1' AND deleted = 0"_s
                         .arg(guid));
    }
    // The lines that line() writes have rodzaj_fk 3, so just the opening balance's own lines of
    // 2026 are listed. The order by account keeps the text stable, for example "*|100 WN 1000.00,
    // *|201|01 MA 600.00".
    QString bo()
    {
        return probe(u"SELECT GROUP_CONCAT(CONCAT(konto, IF(stronaWN, ' WN ', ' MA '), ROUND(kwota, 2)) ORDER BY konto "
                     "SEPARATOR ', ') FROM zapisy WHERE rok = 2026 AND rodzaj_fk = 1"_s);
    }
    // The screen's log is returned by value, so a saved copy does not grow with later messages.
    QStringList calls() const { return services.Screen->Calls; }
};
}   // namespace

TEST_F(LedgerLines, SettlementDocumentsFollowTheSideSignAndKindSet)
{
    // Without arguments the session is logged on as ewa, an administrator in the fixture; the
    // generation refuses a session that has no logon.
    LogProgramSession();
    // The first set on posting P-1, the second on P-2; a cash line is no
    // settlement account's.
    line(u"{W1}"_s, u"{P-1}"_s, u"*|201|01"_s, 1, u"120"_s);
    // Each side gets a positive and a negative amount, since side and sign together choose the
    // kind of the document.
    line(u"{W2}"_s, u"{P-1}"_s, u"*|201|01"_s, 1, u"-100"_s);
    line(u"{M1}"_s, u"{P-1}"_s, u"*|202|01"_s, 0, u"50"_s);
    line(u"{M2}"_s, u"{P-1}"_s, u"*|202|01"_s, 0, u"-30"_s);
    line(u"{C1}"_s, u"{P-1}"_s, u"*|100"_s, 1, u"60"_s);
    line(u"{W3}"_s, u"{P-2}"_s, u"*|201|01"_s, 1, u"120"_s);
    line(u"{W4}"_s, u"{P-2}"_s, u"*|201|01"_s, 1, u"-100"_s);
    line(u"{M3}"_s, u"{P-2}"_s, u"*|202|01"_s, 0, u"50"_s);
    line(u"{M4}"_s, u"{P-2}"_s, u"*|202|01"_s, 0, u"-30"_s);

    // The prefix 20 is sought as "*|20" at the start of the account. The posting has "*|201|01",
    // so it is found; "*|3" fits none of its accounts.
    EXPECT_TRUE(TradePlaceServices::HasSettlementEntries(u"{P-1}"_s, {u"20"_s}));
    EXPECT_FALSE(TradePlaceServices::HasSettlementEntries(u"{P-1}"_s, {u"3"_s}));
    EXPECT_FALSE(TradePlaceServices::HasSettlementEntries(u"{P-9}"_s, {u"20"_s}));
    // Under LIKE these two would match accounts such as "*|201|01". They are compared as plain
    // text, so neither is found.
    EXPECT_FALSE(TradePlaceServices::HasSettlementEntries(u"{P-1}"_s, {u"%"_s, u"_0"_s})) << "text, not a pattern";

    auto first = TradePlaceServices::GenerateFromEntries(u"{P-1}"_s, false, false, {u"20"_s});
    // Four and not five: the cash line {C1} is on "*|100", outside the prefix.
    EXPECT_EQ(first.Entries, 4);
    EXPECT_EQ(first.Made, 4);
    EXPECT_EQ(first.Repeated, 0);
    // In the first set the amount goes to the first amount column and the paid one stays 0. The
    // counterparty {K-1} comes from the account's own record and serves as payer too. The issue
    // and posting dates are the line's 2025-03-10, the payment date its 2025-03-24.
    EXPECT_EQ(document(u"{W1}"_s),
              u"43|120.00|0.00|{K-1}|{K-1}|*|201|01|PK {W1}|2025-03-10/2025-03-10/2025-03-24|1|ALL|Alfa sp. z o.o."_s);
    // In the first set a debit line gives kind 43 and a negative one 48; a credit line gives 44
    // and a negative one 49. The sign stays in the amount.
    EXPECT_TRUE(document(u"{W2}"_s).startsWith(u"48|-100.00|0.00|"_s)) << document(u"{W2}"_s).toStdString();
    EXPECT_TRUE(document(u"{M1}"_s).startsWith(u"44|50.00|0.00|{K-2}|{K-2}|"_s)) << document(u"{M1}"_s).toStdString();
    // Account 202 belongs to the group G-KS while 201 has ALL, so the end of the text shows that
    // the document takes the group of its account. The name also checks that Polish letters and
    // quotation marks survive.
    EXPECT_TRUE(document(u"{M1}"_s).endsWith(u"|G-KS|Beta „Łąka”"_s)) << "the account's group";
    EXPECT_TRUE(document(u"{M2}"_s).startsWith(u"49|-30.00|0.00|"_s));
    EXPECT_TRUE(document(u"{C1}"_s).isEmpty());

    auto second = TradePlaceServices::GenerateFromEntries(u"{P-2}"_s, false, true, {u"20"_s});
    // The second set sends the same four combinations to other kinds: 56 and 89 for debit, 55 and
    // 88 for credit. The amount now stands in the paid column and the first one is 0.
    EXPECT_EQ(second.Made, 4);
    EXPECT_TRUE(document(u"{W3}"_s).startsWith(u"56|0.00|120.00|"_s)) << document(u"{W3}"_s).toStdString();
    EXPECT_TRUE(document(u"{W4}"_s).startsWith(u"89|0.00|-100.00|"_s)) << document(u"{W4}"_s).toStdString();
    EXPECT_TRUE(document(u"{M3}"_s).startsWith(u"55|0.00|50.00|"_s)) << document(u"{M3}"_s).toStdString();
    EXPECT_TRUE(document(u"{M4}"_s).startsWith(u"88|0.00|-30.00|"_s)) << document(u"{M4}"_s).toStdString();

    // A second run makes nothing and counts the lines as repeated, in the
    // place's report too.
    auto again = TradePlaceServices::GenerateFromEntries(u"{P-1}"_s, false, false, {u"20"_s});
    // A line whose document already exists is recognised by their common key; it is counted as
    // repeated and no second document appears.
    EXPECT_EQ(again.Made, 0);
    EXPECT_EQ(again.Repeated, 4);
    // The place returns false here, as a run that makes nothing is no success for its caller, and
    // it reports the same counts on the screen.
    EXPECT_FALSE(DBPlacesRozrachunki()->GenerateFromEntries(u"{P-2}"_s, false, true));
    EXPECT_TRUE(calls().last().contains(u"Zakończenie przenoszenia 4 rekordów. Zostało powtórzonych 4 rekordów"_s))
        << calls().last().toStdString();
    // Four documents from each of the two postings; the repeated runs added no row, not even a
    // deleted one, since this count does not filter.
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM opng"_s), u"8"_s);

    // A voided document is made again; one line by its own key.
    ASSERT_TRUE(TradePlaceServices::VoidSettlementDocument(u"{W2}"_s));
    // With ByEntryKey set the key names one line and not a posting, so one line is read although
    // {P-1} has four on settlement accounts.
    auto one = TradePlaceServices::GenerateFromEntries(u"{W2}"_s, true, false, {u"20"_s});
    EXPECT_EQ(one.Entries, 1);
    EXPECT_EQ(one.Made, 1);
    // The count includes deleted rows. Finding one shows that the voided document was replaced and
    // not left beside a new one with the same key.
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM opng WHERE GUID = '{W2}'"_s), u"1"_s);
    EXPECT_TRUE(document(u"{W2}"_s).startsWith(u"48|-100.00|"_s));

    // Lines of a posting that belongs to a document are that document's.
    conn->ExecuteDirect(u"INSERT INTO opng (GUID, rodzaj, deleted) VALUES ('{FV-1}', 1, 0)"_s);
    // The line's posting key equals the key of the document inserted above, and that equality is
    // what makes the posting linked.
    line(u"{F1}"_s, u"{FV-1}"_s, u"*|201|01"_s, 1, u"10"_s);
    EXPECT_TRUE(TradePlaceServices::GenerateFromEntries(u"{FV-1}"_s, false, false, {u"20"_s}).Linked);
    // Linked means nothing was made, although the account fits the prefix and would have given a
    // document otherwise.
    EXPECT_TRUE(document(u"{F1}"_s).isEmpty());
    DBPlacesRozrachunki()->GenerateFromEntries(u"{FV-1}"_s, false, false);
    EXPECT_TRUE(calls().last().contains(u"Te zapisy są już powiązane z operacją"_s)) << calls().last().toStdString();
}

TEST_F(LedgerLines, GenerationReadsOnlyTheRealTablesAndTheLinesAPersonSees)
{
    line(u"{W1}"_s, u"{P-1}"_s, u"*|201|01"_s, 1, u"120"_s);
    line(u"{M1}"_s, u"{P-1}"_s, u"*|202|01"_s, 0, u"50"_s);
    // Without a logon, or without the right, nothing is made.
    EXPECT_THROW(TradePlaceServices::GenerateFromEntries(u"{P-1}"_s, false, false, {u"20"_s}), Exception);
    // Nowak has a logon but neither the right nor administrator status, so this run fails for the
    // missing right and the one above for the missing logon.
    LogProgramSession(u"N"_s, u"nowak"_s);
    EXPECT_THROW(TradePlaceServices::GenerateFromEntries(u"{P-1}"_s, false, false, {u"20"_s}), Exception);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM opng"_s), u"0"_s);

    // With the right, a person outside the groups of an account does not
    // reach its lines.
    const QString auth = u"`%1_auth`"_s.arg(Db().Name());
    // Nowak joins G-KS but not ALL. Account 202 belongs to G-KS and 201 to ALL, so of the two
    // lines just {M1} is within reach.
    conn->ExecuteDirect(u"INSERT INTO %1.grupy_osob VALUES ('N', 'N'), ('N', 'G-KS')"_s.arg(auth));
    conn->ExecuteDirect(u"INSERT INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES ('N', 'opng|rodzaj|RO', 4)"_s
                            .arg(auth));
    // The session's tables of the same names stand in for nothing.
    conn->ExecuteDirect(u"CREATE TEMPORARY TABLE zapisy (GUID VARCHAR(38), idnoper VARCHAR(38))"_s);
    conn->ExecuteDirect(u"CREATE TEMPORARY TABLE opng (GUID VARCHAR(38), deleted INT)"_s);
    // If the procedure read this table, {P-1} would look like a stored document and Linked would
    // come out true.
    conn->ExecuteDirect(u"INSERT INTO opng VALUES ('{P-1}', 0)"_s);
    conn->ExecuteDirect(u"CREATE TEMPORARY TABLE grupy_osob (osobaGUID VARCHAR(38), grupaGUID VARCHAR(38))"_s);
    // If this membership were honoured, the line on account 201 would become visible and two
    // entries would be counted instead of one.
    conn->ExecuteDirect(u"INSERT INTO grupy_osob VALUES ('N', 'ALL')"_s);
    auto seen = TradePlaceServices::GenerateFromEntries(u"{P-1}"_s, false, false, {u"20"_s});
    EXPECT_FALSE(seen.Linked);
    EXPECT_EQ(seen.Entries, 1);
    EXPECT_EQ(seen.Made, 1);
    // The temporary tables hide the real ones for this connection and lack most of their columns,
    // so they have to go before line() writes to zapisy again.
    for (const char *table : {"zapisy", "opng", "grupy_osob"})
        conn->ExecuteDirect(u"DROP TEMPORARY TABLE %1"_s.arg(QLatin1StringView(table)));
    EXPECT_TRUE(document(u"{M1}"_s).startsWith(u"44|"_s));
    EXPECT_TRUE(document(u"{W1}"_s).isEmpty());

    // A refused line is named and the others are made: an account symbol
    // longer than the document's account column.
    LogProgramSession();
    // The symbol is 36 characters long: "*|201|" and thirty digits. It still starts with "*|20",
    // so the line is chosen and fails later, when its document is written.
    const QString longSymbol = u"*|201|"_s + QString(30, u'7');
    conn->ExecuteDirect(u"INSERT INTO plankont (guid, Rok, symbol, symbol_fmt, nazwa, obcyGUID) VALUES "
                        "('{A-DL}', 2025, '%1', '201-77', 'Długie', '{K-1}')"_s.arg(longSymbol));
    line(u"{W5}"_s, u"{P-3}"_s, u"*|201|01"_s, 1, u"5"_s);
    line(u"{W6}"_s, u"{P-3}"_s, longSymbol, 1, u"6"_s);
    auto partly = TradePlaceServices::GenerateFromEntries(u"{P-3}"_s, false, false, {u"20"_s});
    // Both lines are counted as read. One failure neither stops the run nor takes back the
    // document made for {W5}.
    EXPECT_EQ(partly.Entries, 2);
    EXPECT_EQ(partly.Made, 1);
    // A refused line is reported by its document number, which line() builds from the key, and not
    // by the key itself.
    EXPECT_EQ(partly.Failed, QStringList{u"PK {W6}"_s});
    EXPECT_FALSE(document(u"{W5}"_s).isEmpty());
    EXPECT_TRUE(document(u"{W6}"_s).isEmpty());
}

TEST_F(LedgerLines, TemporaryLinesAndTheTemplateOfALine)
{
    LogProgramSession();
    conn->ExecuteDirect(u"INSERT INTO opng (GUID, rodzaj, zaksiegowana) VALUES ('{FV-1}', 1, 1), ('{FV-2}', 1, 1)"_s);
    // {FV-1} keeps the posted line {T2} beside its temporary one, while the only line of {FV-2} is
    // temporary. The two documents start with the same posted mark and must end with different
    // ones.
    line(u"{T1}"_s, u"{FV-1}"_s, u"*|100"_s, 1, u"10"_s, 2025, 0);
    line(u"{T2}"_s, u"{FV-1}"_s, u"*|201|01"_s, 0, u"10"_s, 2025, 1);
    line(u"{T3}"_s, u"{FV-2}"_s, u"*|100"_s, 1, u"10"_s, 2025, 0);
    DBPlacesZapisyKsiegowe()->DeleteTemporaryEntries(u"{FV-1}"_s);
    DBPlacesZapisyKsiegowe()->DeleteTemporaryEntries(u"{FV-2}"_s);
    // The text is bound as a value and matches no document. Taken as part of the statement, it
    // would have deleted {T2} as well.
    DBPlacesZapisyKsiegowe()->DeleteTemporaryEntries(u"x' OR '1'='1"_s);
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(GUID ORDER BY GUID) FROM zapisy"_s), u"{T2}"_s);
    // {FV-1} is still posted because {T2} is left; {FV-2} has no line left and loses its mark.
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(CONCAT(GUID, '=', zaksiegowana) ORDER BY GUID) FROM opng"_s),
              u"{FV-1}=1,{FV-2}=0"_s);

    QString templ, base;
    EXPECT_TRUE(DBPlacesZapisyKsiegowe()->GetEntryTemplate(u"{T2}"_s, templ, base));
    EXPECT_EQ(templ, u"W-{T2}"_s);
    EXPECT_EQ(base, u"B-{T2}"_s);
    // {T1} was deleted above. The strings still hold the values of {T2} from the previous call, so
    // the empty template below shows that a failed lookup clears them.
    EXPECT_FALSE(DBPlacesZapisyKsiegowe()->GetEntryTemplate(u"{T1}"_s, templ, base));
    EXPECT_TRUE(templ.isEmpty());
}

TEST_F(LedgerLines, OpeningBalanceAsksThePasswordAndReplacesOnlyWhenAsked)
{
    LogProgramSession();
    // The debit of 1000 on cash stands against credits of 600 on 201 and 400 on 401. Account 990
    // is off the balance sheet, and the 0.001 on 202 is too small to be counted or written.
    line(u"{L1}"_s, u"{P-1}"_s, u"*|100"_s, 1, u"1000"_s);
    line(u"{L2}"_s, u"{P-1}"_s, u"*|201|01"_s, 0, u"600"_s);
    line(u"{L3}"_s, u"{P-1}"_s, u"*|401"_s, 0, u"400"_s);
    line(u"{L4}"_s, u"{P-2}"_s, u"*|990"_s, 1, u"70"_s);
    line(u"{L5}"_s, u"{P-2}"_s, u"*|202|01"_s, 1, u"0.001"_s);
    QStringList typed;
    // The hook records each password it is asked about, which shows later that an empty one is not
    // passed on for checking.
    TDBPlacesZapisyKsiegowe::PasswordValid = [&typed](const QString &password) {
        typed << password;
        return password == u"Dobre-1"_s;
    };
    QString info;
    // The costs of class 4 balance the BO here; without them it would not.
    QString options = u"Z47"_s;
    // The hook stands in for the accounts dialog. It keeps the text it was given and hands back
    // the options variable as it is at that moment, so the test can change the choice between
    // runs.
    TDBPlacesZapisyKsiegowe::ChooseAccounts = [&info, &options](const QString &Info, QString &Options) {
        info = Info;
        Options = options;
        return true;
    };

    // Cancelled at the password: nothing is asked of the server.
    services.Screen->Values = {};
    DBPlacesZapisyKsiegowe()->GUI_CreateOpeningBalance();
    EXPECT_TRUE(info.isEmpty());

    // An empty password is asked again, a wrong one is refused; the text
    // of a password is never written down.
    services.Screen->Calls.clear();
    // Three prompts are answered in turn: with nothing, with a wrong password and with the right
    // one.
    services.Screen->Values = {Variant(QString()), Variant(u"złe"_s), Variant(u"Dobre-1"_s)};
    DBPlacesZapisyKsiegowe()->GUI_CreateOpeningBalance();
    // Two entries for three prompts: the empty one was asked again without being checked.
    EXPECT_EQ(typed, (QStringList{u"złe"_s, u"Dobre-1"_s}));
    EXPECT_EQ(calls().mid(0, 4), (QStringList{u"EditString:Podaj hasło użytkownika|***"_s,
                                              u"EditString:Podaj hasło użytkownika|***"_s,
                                              u"Error:Podano niepoprawne hasło"_s,
                                              u"EditString:Podaj hasło użytkownika|***"_s}));
    // The text comes from the check made before the accounts are chosen, so class 4 is still left
    // out and two accounts are counted, 100 and 201.
    EXPECT_EQ(info, u"Bilans otwarcia roku 2026 z sald kont roku 2025 na dzień 2025-12-31. Kont z saldem: 2."_s);
    EXPECT_EQ(calls().last(), u"Info:Proces kreowania BO zakończony pomyślnie"_s);
    EXPECT_EQ(bo(), u"*|100 WN 1000.00, *|201|01 MA 600.00, *|401 MA 400.00"_s);
    // The opening balance is one posting dated the first day of the new year, numbered BO, entered
    // by the logged-on user, still temporary and with its lines numbered from 1.
    EXPECT_EQ(probe(u"SELECT CONCAT(COUNT(DISTINCT idnoper), '|', MIN(data_dowodu), '|', MIN(numer_dok), '|', "
                    "MIN(uid), '|', MAX(status), '|', GROUP_CONCAT(lp ORDER BY lp)) FROM zapisy WHERE rok = 2026"_s),
              u"1|2026-01-01|BO|ewa|0|1,2,3"_s);
    // A remade balance would have the same accounts and amounts. The keys of the lines are what
    // tells an untouched one from a replaced one.
    const QString firstKeys = probe(u"SELECT GROUP_CONCAT(GUID ORDER BY konto) FROM zapisy WHERE rok = 2026"_s);

    // An existing BO stays when the question is answered No (the server
    // refuses to make a second one) ...
    services.Screen->Values = {Variant(u"Dobre-1"_s)};
    // One false answers the question about replacing the existing balance.
    services.Screen->Answers = {false};
    DBPlacesZapisyKsiegowe()->GUI_CreateOpeningBalance();
    EXPECT_TRUE(calls().contains(u"Question:Istnieją już zapisy BO na rok docelowy - czy zastapić?"_s));
    EXPECT_TRUE(calls().last().startsWith(u"Error:Proces kreowania BO zakończony niepomyślnie"_s))
        << calls().last().toStdString();
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(GUID ORDER BY konto) FROM zapisy WHERE rok = 2026"_s), firstKeys);

    // ... and is replaced on Yes, here with the off-balance accounts too
    // (990, of class 9, stays out without Z9; with it, it is written but
    // stays out of the sides' sums, having no counter-side).
    options = u"Z47;POZABILANS"_s;
    services.Screen->Values = {Variant(u"Dobre-1"_s)};
    services.Screen->Answers = {true};
    DBPlacesZapisyKsiegowe()->GUI_CreateOpeningBalance();
    EXPECT_EQ(calls().last(), u"Info:Proces kreowania BO zakończony pomyślnie"_s);
    // Asking for off-balance accounts alone does not bring in 990: it is also of class 9, and Z9
    // is missing from the options.
    EXPECT_EQ(bo(), u"*|100 WN 1000.00, *|201|01 MA 600.00, *|401 MA 400.00"_s);
    // Called directly, so USUN has to be given here; on the other path the replacement is asked of
    // the user.
    TradePlaceServices::OpeningBalance(u"BO"_s, 2025, u"Z47;POZABILANS;Z9;USUN"_s);
    EXPECT_EQ(bo(), u"*|100 WN 1000.00, *|201|01 MA 600.00, *|401 MA 400.00, *|990 WN 70.00"_s);

    // A posted BO is never replaced: every line stays as it was.
    conn->ExecuteDirect(u"UPDATE zapisy SET status = 1 WHERE rok = 2026 AND konto = '*|100'"_s);
    // Key and status are kept for each line, so the comparison after the refusal would reveal both
    // a replaced line and a changed status.
    const QString posted = probe(u"SELECT GROUP_CONCAT(CONCAT(GUID, status) ORDER BY konto) FROM zapisy WHERE rok = 2026"_s);
    const auto refused = TradePlaceServices::OpeningBalance(u"BO"_s, 2025, u"USUN"_s);
    // A business refusal comes back as Status 1 with its reason in Info and is not thrown, unlike
    // a missing right.
    EXPECT_EQ(refused.Status, 1);
    EXPECT_EQ(refused.Info, u"Bilans otwarcia roku 2026 jest już zaksięgowany: nie można go zastąpić."_s);
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(CONCAT(GUID, status) ORDER BY konto) FROM zapisy WHERE rok = 2026"_s), posted);
    // The lines are made temporary again, so the next call is not stopped by the refusal of a
    // posted balance.
    conn->ExecuteDirect(u"UPDATE zapisy SET status = 0 WHERE rok = 2026"_s);

    // Options are codes, not statement text.
    EXPECT_NO_THROW(TradePlaceServices::OpeningBalance(u"BO"_s, 2025, u"USUN'); DELETE FROM zapisy; --"_s));
    // Lines {L1} to {L5} are still there, so the text after the code was not run as a statement.
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM zapisy WHERE rok = 2025"_s), u"5"_s);
}

TEST_F(LedgerLines, OpeningBalanceIsRefusedWithItsReason)
{
    line(u"{L1}"_s, u"{P-1}"_s, u"*|100"_s, 1, u"1000"_s);
    line(u"{L2}"_s, u"{P-1}"_s, u"*|201|01"_s, 0, u"1000"_s);
    // Without the right the server refuses whatever the station holds.
    LogProgramSession(u"N"_s, u"nowak"_s);
    // A missing right raises, while the refusals further down return a status; a caller has to
    // handle both.
    EXPECT_THROW(TradePlaceServices::OpeningBalance(u"BO"_s, 2025, QString()), Exception);
    LogProgramSession();
    // Account 201 keeps its 2025 balance but has no counterpart in the 2026 chart.
    conn->ExecuteDirect(u"DELETE FROM plankont WHERE guid = '{B-201}'"_s);
    auto missing = TradePlaceServices::OpeningBalance(u"BO_CHECK"_s, 2025, QString());
    EXPECT_EQ(missing.Status, 1);
    EXPECT_EQ(missing.Info, u"Konta z saldem nie występują w planie kont roku 2026: 201-01"_s);
    // No hook for choosing the accounts is set, because the check already fails and the place
    // reports it before that dialog is due.
    TDBPlacesZapisyKsiegowe::PasswordValid = [](const QString &) { return true; };
    services.Screen->Values = {Variant(u"x"_s)};
    DBPlacesZapisyKsiegowe()->GUI_CreateOpeningBalance();
    // The place puts its own heading before the server's reason and shows the reason unchanged.
    EXPECT_EQ(calls().last(), u"Error:Wystąpił poniższy błąd:\r\n"_s + missing.Info);
    // With the whole year missing the server names the year, not the missing account, so that
    // check takes precedence over the one for accounts.
    conn->ExecuteDirect(u"DELETE FROM lata_obrachunkowe WHERE idn = 2026"_s);
    EXPECT_EQ(TradePlaceServices::OpeningBalance(u"BO"_s, 2025, QString()).Info,
              u"Brak roku obrachunkowego 2026: najpierw utwórz plan kont na kolejny rok."_s);
    // Year 0 is refused through the status as well and raises nothing.
    EXPECT_EQ(TradePlaceServices::OpeningBalance(u"BO"_s, 0, u"x"_s).Status, 1);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM zapisy WHERE rok = 2026"_s), u"0"_s);
}

TEST_F(LedgerLines, OpeningBalanceWhoseSidesDifferIsRefused)
{
    // The cases run as an administrator, so a refusal in the table comes from the amounts and not
    // from rights.
    LogProgramSession();
    // The cash's balance against the counterparty's, the difference of the
    // sides within 0.001 or above it; the costs of class 4 (left out by
    // default) unbalance it by their amount.
    struct Case {
        // The amounts are text and go into the statement as written, so thousandths are not lost
        // in a floating-point conversion on the way.
        const char *cash, *alfa, *options;
        const char *info;   // empty: made
    } cases[] = {
        {"1000", "1000", "", ""},
        {"1000.001", "1000", "", ""},
        {"1000", "1000.001", "", ""},
        {"1000.002", "1000", "", "Strony nie bilansują się! (WN=1000.00, MA=1000.00) Różnica : 0.0020"},
        {"1000", "1000.0015", "", "Strony nie bilansują się! (WN=1000.00, MA=1000.00) Różnica : 0.0015"},
        {"1000", "600", "", "Strony nie bilansują się! (WN=1000.00, MA=600.00) Różnica : 400.00"},
        {"1000", "600", "Z47", ""},
        {"1000", "600", "Z47;POZABILANS;Z9", ""},
    };
    // A difference of exactly 0.001 passes in either direction, while 0.0015 and 0.002 are
    // refused. The sums in the message have two decimals and can look equal, which is why the
    // small difference is shown with four. With Z47 the credits become 600 + 400 = 1000 and meet
    // the cash.
    for (const Case &c : cases) {
        // This also removes the balance that the previous case made for 2026, so no case has to
        // ask for a replacement.
        conn->ExecuteDirect(u"DELETE FROM zapisy"_s);
        line(u"{L1}"_s, u"{P-1}"_s, u"*|100"_s, 1, QString::fromUtf8(c.cash));
        line(u"{L2}"_s, u"{P-1}"_s, u"*|201|01"_s, 0, QString::fromUtf8(c.alfa));
        line(u"{L3}"_s, u"{P-1}"_s, u"*|401"_s, 0, u"400"_s);
        // This line is there in each case. Even when Z9 and POZABILANS bring its 70 into the
        // balance, it stays out of the compared sums and the last case passes.
        line(u"{L4}"_s, u"{P-2}"_s, u"*|990"_s, 1, u"70"_s);
        const auto made = TradePlaceServices::OpeningBalance(u"BO"_s, 2025, QString::fromUtf8(c.options));
        const QString written = probe(u"SELECT COUNT(*) FROM zapisy WHERE rok = 2026"_s);
        if (*c.info) {
            EXPECT_EQ(made.Status, 1) << c.cash << " " << c.alfa;
            EXPECT_EQ(made.Info, QString::fromUtf8(c.info));
            EXPECT_EQ(written, u"0"_s) << "nothing of an unbalanced BO is written";
        } else {
            EXPECT_EQ(made.Status, 0) << c.cash << " " << c.alfa << " " << made.Info.toStdString();
            // Just the presence of lines is checked, since their number depends on the options.
            EXPECT_NE(written, u"0"_s);
        }
    }
    // The station's dialog says why, and the books stay without a BO.
    conn->ExecuteDirect(u"DELETE FROM zapisy WHERE rok = 2026"_s);
    TDBPlacesZapisyKsiegowe::PasswordValid = [](const QString &) { return true; };
    // The lines of the last case are still in the ledger. With the options cleared, the 400 on
    // account 401 are left out, so cash of 1000 meets 600.
    TDBPlacesZapisyKsiegowe::ChooseAccounts = [](const QString &, QString &Options) {
        Options.clear();
        return true;
    };
    services.Screen->Values = {Variant(u"x"_s)};
    DBPlacesZapisyKsiegowe()->GUI_CreateOpeningBalance();
    EXPECT_EQ(calls().last(), u"Error:Proces kreowania BO zakończony niepomyślnie\r\n"
                              "Strony nie bilansują się! (WN=1000.00, MA=600.00) Różnica : 400.00"_s);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM zapisy WHERE rok = 2026"_s), u"0"_s);
}

TEST_F(LedgerLines, YearClosingAtItsNodeMakesTheBOOnlyOfAClosedYear)
{
    LogProgramSession();
    line(u"{L1}"_s, u"{P-1}"_s, u"*|100"_s, 1, u"1000"_s);
    line(u"{L2}"_s, u"{P-1}"_s, u"*|201|01"_s, 0, u"1000"_s);
    // Asserted before the action is taken by subscript, which on a map would add an empty entry
    // for a missing id.
    ASSERT_EQ(TPlaceDispatcher::PlaceActions().count(2651), 1u);
    TYearClosing given;
    bool create = true;
    QString description = u"BO z zamknięcia 2025"_s;
    // The hook stands in for the wizard. It copies what the place prepared before it overwrites
    // the description and the flag, so the default values can be checked afterwards.
    TDBPlacesZapisyKsiegowe::RunYearClosing = [&](bool Only, const QString &Caption, TYearClosing &Closing) {
        EXPECT_FALSE(Only);
        EXPECT_EQ(Caption, u"Rok: \"2025\""_s);
        given = Closing;
        Closing.Description = description;
        Closing.Create = create;
        return true;
    };
    TDBPlacesZapisyKsiegowe::ChooseAccounts = [](const QString &, QString &Options) {
        Options.clear();
        return true;
    };
    // The log is cleared at the start, so the returned text belongs to this run even if the node
    // shows nothing.
    const auto run = [&] {
        services.Screen->Calls.clear();
        TPlaceDispatcher::PlaceActions()[2651]();
        return calls().isEmpty() ? QString() : calls().last();
    };
    const QString bo2026 = u"SELECT GROUP_CONCAT(CONCAT(konto, ' ', opis) ORDER BY konto) FROM zapisy WHERE rok = 2026"_s;

    // The next year's chart is asked about first; No ends it there.
    services.Screen->Answers = {false};
    // This is the last message of the run, so after No neither the wizard nor the server is
    // reached.
    EXPECT_EQ(run(), u"Question:Czy został już stworzony plan kont na kolejny rok?\r\nJeśli nie, to proszę to wykonać "
                     "przed operacją zamknięcia roku."_s);
    EXPECT_FALSE(given.From.isValid()) << "no wizard without Yes";

    // A year with lines not closed yet is not closed; the wizard had the
    // year's range.
    services.Screen->Answers = {true};
    // Both lines have status 1, posted but not closed, and so the count in the message is 2.
    EXPECT_EQ(run(), u"Error:Wystąpił poniższy błąd:\r\nNie wszystkie zapisy roku 2025 są zamknięte "
                     "(niezamkniętych: 2): najpierw zamknij okres księgowy."_s);
    // The range comes from the fiscal year's record in the fixture, and the suggested description
    // is the default one.
    EXPECT_EQ(given.From, QDate(2025, 1, 1));
    EXPECT_EQ(given.To, QDate(2025, 12, 31));
    EXPECT_EQ(given.Description, u"Bilans otwarcia"_s);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM zapisy WHERE rok = 2026"_s), u"0"_s);

    // Closed: without the create flag only what the BO would be is shown.
    conn->ExecuteDirect(u"UPDATE zapisy SET status = 2 WHERE rok = 2025"_s);
    // The hook reads this variable by reference, so the next run gets the wizard's result without
    // the create flag.
    create = false;
    services.Screen->Answers = {true};
    // The text tells what the balance would be, and the count below confirms that the check wrote
    // nothing.
    EXPECT_EQ(run(), u"Info:BO\r\nBilans otwarcia roku 2026 z sald kont roku 2025 na dzień 2025-12-31. Kont z saldem: 2."_s);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM zapisy WHERE rok = 2026"_s), u"0"_s);

    // With it the BO is made with the wizard's description, typed text
    // staying text.
    create = true;
    // One answer is enough here: 2026 has no opening balance yet, so the question about replacing
    // it does not come up.
    services.Screen->Answers = {true};
    EXPECT_EQ(run(), u"Info:Proces kreowania BO zakończony pomyślnie\r\nUtworzono bilans otwarcia roku 2026: zapisów 2."_s);
    EXPECT_EQ(probe(bo2026), u"*|100 BO z zamknięcia 2025,*|201|01 BO z zamknięcia 2025"_s);
    // The quotes would end the text and set two columns if the description were pasted into the
    // statement.
    description = u"x', status = 2, opis = 'y"_s;
    // The first answer is for the next year's chart, the second for replacing the balance made
    // just before.
    services.Screen->Answers = {true, true};
    run();
    EXPECT_TRUE(calls().contains(u"Question:Istnieją już zapisy BO na rok docelowy - czy zastapić?"_s));
    EXPECT_EQ(probe(bo2026), u"*|100 x', status = 2, opis = 'y,*|201|01 x', status = 2, opis = 'y"_s);
    // Status 0 shows that "status = 2" stayed part of the description and did not reach the
    // column.
    EXPECT_EQ(probe(u"SELECT MAX(status) FROM zapisy WHERE rok = 2026"_s), u"0"_s);
}

TEST_F(LedgerLines, YearClosingWizardLetsOnOnlyTheLoggedUser)
{
    // The hook replaces the real password check, so the cases depend on no stored account.
    TEZamknijRokWizard::Verify = [](const QString &Login, const QString &Password) {
        return Login == u"ewa"_s && Password == u"Dobre-1"_s;
    };
    struct Case {
        const char *login, *password;
        bool on;
    } cases[] = {{"ewa", "Dobre-1", true}, {"ewa", "złe", false}, {"nowak", "Dobre-1", false},
                 {"", "Dobre-1", false}, {"ewa", "", false}};
    // Each case gets a new wizard, so an accepted logon does not carry over to the next one.
    for (const Case &c : cases) {
        TEZamknijRokWizard wizard(false, u"Rok: \"2025\""_s, QDate(2025, 1, 1), QDate(2025, 12, 31), QString());
        wizard.show();
        // Leaving the welcome page needs no check; the password is asked on page 1, and the second
        // click is the one that verifies.
        wizard.ButtonNext->click();
        ASSERT_EQ(wizard.CurrentPage(), 1);
        wizard.ELogin->setText(QString::fromUtf8(c.login));
        wizard.EHaslo->setText(QString::fromUtf8(c.password));
        services.Screen->Calls.clear();
        wizard.ButtonNext->click();
        // A refused logon keeps the wizard on the same page, where the user can type again.
        EXPECT_EQ(wizard.CurrentPage(), c.on ? 2 : 1) << c.login << "/" << c.password;
        EXPECT_EQ(wizard.Verified(), c.on);
        // Success is silent and a refusal shows a message, so an empty log goes together with an
        // accepted logon.
        EXPECT_EQ(calls().isEmpty(), c.on);
        if (c.on) {
            // The wizard was created without a description and filled in the default one by
            // itself.
            EXPECT_EQ(wizard.EOpis->text(), u"Bilans otwarcia"_s);
            EXPECT_EQ(wizard.EOd->text(), u"2025-01-01"_s);
            EXPECT_TRUE(wizard.EDo->isReadOnly());
            EXPECT_FALSE(wizard.Create());
            wizard.CBKreuj->setChecked(true);
            EXPECT_TRUE(wizard.Create());
            // A description of spaces alone counts as empty, and the default text is used in its
            // place.
            wizard.EOpis->setText(u"  "_s);
            EXPECT_EQ(wizard.Description(), u"Bilans otwarcia"_s);
            wizard.resize(640, 420);
            EXPECT_TRUE(SavePicture(&wizard, u"zamkniecie_roku_parametry.png"_s));
            EXPECT_TRUE(SaveLargePicture(&wizard, u"zamkniecie_roku_parametry_duzy.png"_s));
        } else {
            // value(0) gives an empty text when the log is empty, so a missing message fails the
            // comparison and does not break the run.
            EXPECT_EQ(calls().value(0), u"Error:"_s + TEZamknijRokWizard::VerifyFailed);
            EXPECT_TRUE(SavePicture(&wizard, u"zamkniecie_roku_weryfikacja.png"_s));
        }
    }
    // The opening balance's own wizard always creates and hides the flag.
    TEZamknijRokWizard only(true, u"Rok: \"2025\""_s, QDate(2025, 1, 1), QDate(2025, 12, 31), u"BO"_s);
    EXPECT_EQ(only.windowTitle(), u"Kreowanie bilansu na następny okres obrachunkowy"_s);
    EXPECT_TRUE(only.Create());
    // The window has not been shown yet, so isVisible() would be false for any control; isHidden()
    // tells that this one was hidden deliberately.
    EXPECT_TRUE(only.CBKreuj->isHidden());
    EXPECT_EQ(only.Description(), u"BO"_s);
    only.show();
    EXPECT_TRUE(SavePicture(&only, u"zamkniecie_roku_powitanie.png"_s));
    EXPECT_TRUE(SaveLargePicture(&only, u"zamkniecie_roku_powitanie_duzy.png"_s));
}

TEST_F(LedgerLines, OpeningBalanceAccountsDialogGivesTheCheckedCodes)
{
    TEBO_KontaDlg dialog(u"Bilans otwarcia roku 2026"_s);
    EXPECT_EQ(dialog.windowTitle(), u"Kreowanie BO na nowy okres"_s);
    EXPECT_EQ(dialog.Options(), QString());
    // The boxes are ticked in another order than the codes come out: 9 first and off-balance
    // second still give "POZABILANS;Z9". The order is fixed by the dialog, so the text can be
    // compared as a whole.
    dialog.CBKonta9->setChecked(true);
    dialog.CBPozabilans->setChecked(true);
    EXPECT_EQ(dialog.Options(), u"POZABILANS;Z9"_s);
    dialog.CBKonta47->setChecked(true);
    dialog.CBKonta5->setChecked(true);
    EXPECT_EQ(dialog.Options(), u"POZABILANS;Z47;Z5;Z9"_s);
}

TEST_F(LedgerLines, ImportBasesKeepNoPasswordsAndGiveTheirAddress)
{
    conn->ExecuteDirect(u"INSERT INTO bazy_importu_fk (GUID, Nazwa, Adres, wersja, dbparams) VALUES "
                        "('{B-1}', 'Księgi 2025', 'fk.firma.local:3306/ksiegi', '4.0', 'Profil FK'), "
                        "('{B-2}', 'Stara', '', '3.1', 'Profil stary')"_s);
    // Each text supplies the address and the connection profile of one row. The insert itself has
    // to fail, so the table's own rules and not the program keep credentials out of both columns.
    for (const char *values : {"'fk', 'user=jan;password=tajne'", "'fk', 'Hasło = tajne'",
                               "'mysql://jan:tajne@fk/ksiegi', ''", "'fk;pwd=1', ''"})
        EXPECT_THROW(conn->ExecuteDirect(u"INSERT INTO bazy_importu_fk (GUID, Adres, dbparams) VALUES (UUID(), %1)"_s
                                             .arg(QString::fromUtf8(values))),
                     std::exception)
            << values;
    QString address;
    // Just {B-1} has version 4.0, so the base is taken without a choice on the screen.
    EXPECT_TRUE(DBPlacesBazyImportuFK()->GUI_ChooseBase(address, u"4.0"_s)) << "the only base of the version";
    EXPECT_EQ(address, u"fk.firma.local:3306/ksiegi"_s);
    EXPECT_TRUE(DBPlacesBazyImportuFK()->GetBaseAddress(u"{B-2}"_s, address));
    // {B-2} exists without an address, which is still a successful lookup; the variable no longer
    // holds the address found before.
    EXPECT_EQ(address, QString());
    // The key is compared as text and fits no base, so the lookup reports failure and does not
    // return the first row.
    EXPECT_FALSE(DBPlacesBazyImportuFK()->GetBaseAddress(u"x' OR '1'='1"_s, address));
    EXPECT_TRUE(DBPlacesBazyImportuFK()->GetBaseAddress(QString(), address));
}

TEST_F(LedgerLines, MainWindowNodesRunTheBookkeepingPlace)
{
    // The same list of ids is checked again after the places are removed, so a new node of this
    // place belongs in both loops.
    for (int id : {2605, 2615, 2616, 2650, 2651, 2652, 2661, 5602})
        EXPECT_EQ(TPlaceDispatcher::PlaceActions().count(id), 1u) << id;
    services.Screen->Calls.clear();
    TPlaceDispatcher::PlaceActions()[2616]();
    EXPECT_TRUE(calls().last().contains(u"Automatyczna dekretacja operacji"_s)) << calls().last().toStdString();
    // The opening balance asks for the password first.
    services.Screen->Values = {};
    TPlaceDispatcher::PlaceActions()[2652]();
    // With no value scripted the prompt counts as cancelled, so it is also the last thing shown.
    EXPECT_EQ(calls().last(), u"EditString:Podaj hasło użytkownika|***"_s);
    // The next year's chart is made by the server.
    LogProgramSession();
    TPlaceDispatcher::PlaceActions()[5602]();
    // The last year in the chart is 2026, so the new one is 2027, with a copy of its five
    // accounts.
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM plankont WHERE Rok = 2027"_s), u"5"_s);
    RemoveTradeServicePlaces();
    for (int id : {2605, 2615, 2616, 2650, 2651, 2652, 2661, 5602})
        EXPECT_EQ(TPlaceDispatcher::PlaceActions().count(id), 0u) << id;
    // Installed again, so that TearDown removes a set that is really there.
    InstallTradeServicePlaces();
}

TEST_F(LedgerLines, TwoStationsAndTheCallersTransaction)
{
    LogProgramSession();
    line(u"{W1}"_s, u"{P-1}"_s, u"*|201|01"_s, 1, u"120"_s);
    line(u"{M1}"_s, u"{P-1}"_s, u"*|202|01"_s, 0, u"50"_s);
    // A second station logged on as the same person.
    TSQLConnection other;
    // The second connection uses the same settings but is a session of its own on the server, with
    // its own transaction and locks.
    other.SetParams(conn->Params());
    other.Open();
    const QString auth = u"`%1_auth`"_s.arg(Db().Name());
    // The row is tied to the new connection through CONNECTION_ID(), which is evaluated on that
    // connection; logging on the first one does not cover it.
    other.ExecuteDirect(u"INSERT INTO %1._db_logons (session_key_sha, server_boot, connection_id, state, osobaGUID, "
                        "login, last_seen) VALUES (SHA2(UUID(), 256), _sys_logon_boot(), CONNECTION_ID(), 'LOGGED', "
                        "'E', 'ewa', NOW())"_s.arg(auth));
    // A blocked call gives up after about a second, so the expected failure below does not hold up
    // the test.
    other.ExecuteDirect(u"SET SESSION innodb_lock_wait_timeout = 1"_s);

    // The first station's run inside its own open transaction holds the
    // lines: the second one's run waits and gives up, making nothing.
    conn->ExecuteDirect(u"START TRANSACTION"_s);
    // This row is the caller's own work inside the transaction. It shows later whether a refused
    // call undid more than its own part.
    conn->ExecuteDirect(u"INSERT INTO lata_obrachunkowe (idn, nazwa, databo, datazamkniecia, databz) VALUES (2030, '2030', NULL, NULL, NULL)"_s);
    // The two documents are made but not committed, so the locks stay with the first station.
    EXPECT_EQ(TradePlaceServices::GenerateFromEntries(u"{P-1}"_s, false, false, {u"20"_s}).Made, 2);
    // The call has the same arguments the service would send: the posting's key, not a line's, the
    // first set and the prefix 20. It fails on the wait for the lock.
    EXPECT_THROW(other.ExecuteDirect(u"CALL fk_ro_z_zapisow('{P-1}', 0, 0, '20')"_s), std::exception);
    // A refused run inside the caller's transaction undoes only its own part.
    EXPECT_THROW(TradePlaceServices::OpeningBalance(u"XX"_s, 2025, QString()), Exception);
    conn->ExecuteDirect(u"COMMIT"_s);
    // Two documents, although both stations ran the generation; the refused opening balance in
    // between did not take them back.
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM opng"_s), u"2"_s);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM lata_obrachunkowe WHERE idn = 2030"_s), u"1"_s) << "the caller's own work";

    // After the first station's commit the second one finds them made.
    auto result = other.ExecuteQuery(u"CALL fk_ro_z_zapisow('{P-1}', 0, 0, '20')"_s);
    ASSERT_TRUE(result && result->RowCount() == 1);
    // The lines are now free and their documents committed, so the second station counts both as
    // repeated.
    EXPECT_EQ(VarToStr(result->Value(0, result->IndexOf(u"Powtorzone"_s))), u"2"_s);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM opng"_s), u"2"_s);

    // A rolled-back caller's transaction takes the documents back with it.
    line(u"{W9}"_s, u"{P-9}"_s, u"*|201|01"_s, 1, u"9"_s);
    conn->ExecuteDirect(u"START TRANSACTION"_s);
    // The line {W9} was written before the transaction began, so the rollback takes back the
    // document but not the line.
    EXPECT_EQ(TradePlaceServices::GenerateFromEntries(u"{P-9}"_s, false, false, {u"20"_s}).Made, 1);
    conn->ExecuteDirect(u"ROLLBACK"_s);
    // The document would still be here if the procedure committed by itself, which would also end
    // the caller's transaction.
    EXPECT_TRUE(document(u"{W9}"_s).isEmpty());
}

TEST_F(LedgerLines, PostingPostsTheTemporaryLinesUpToTheDate)
{
    LogProgramSession();
    // {A1} to {B2} can be posted. {C1} is later moved past the end date, and {D1} carries the year
    // 2024 although its document date is 2025-03-10, so the year and not the date has to keep it
    // out.
    line(u"{A1}"_s, u"{P-1}"_s, u"*|100"_s, 1, u"10"_s, 2025, 0);
    line(u"{A2}"_s, u"{P-1}"_s, u"*|201|01"_s, 0, u"10"_s, 2025, 0);
    line(u"{B1}"_s, u"{P-2}"_s, u"*|100"_s, 1, u"20"_s, 2025, 0);
    line(u"{B2}"_s, u"{P-2}"_s, u"*|201|01"_s, 0, u"20"_s, 2025, 0);
    line(u"{C1}"_s, u"{P-3}"_s, u"*|100"_s, 1, u"30"_s, 2025, 0);
    line(u"{D1}"_s, u"{P-4}"_s, u"*|100"_s, 1, u"40"_s, 2024, 0);
    // line() gives each line a number of its own; both lines of the posting get one here, so
    // choosing a number posts the whole posting.
    conn->ExecuteDirect(u"UPDATE zapisy SET numer_dok = 'PK 1' WHERE idnoper = '{P-1}'"_s);
    conn->ExecuteDirect(u"UPDATE zapisy SET numer_dok = 'PK {B1}' WHERE idnoper = '{P-2}'"_s);
    conn->ExecuteDirect(u"UPDATE zapisy SET data_dowodu = '2025-05-02' WHERE GUID = '{C1}'"_s);
    // The plus sign means that the posting date is set, so "{A1}=1+" shows that status and date
    // changed together.
    const auto status = [this] {
        return probe(u"SELECT GROUP_CONCAT(CONCAT(GUID, '=', status, IF(data_ksiegowania IS NULL, '', '+')) "
                     "ORDER BY GUID) FROM zapisy"_s);
    };
    bool all = false;
    // The hook stands in for the question about the range. It leaves the first date as it was
    // given and sets the last one to 31 March, which excludes {C1} of 2 May. The flag all turns
    // the choice by number off.
    TDBPlacesZapisyKsiegowe::AskPosting = [&all](bool, bool &Chosen, QDate &, QDate &To) {
        Chosen = !all;
        To = QDate(2025, 3, 31);
        return true;
    };
    // The chosen postings: the evidence numbers with temporary lines up to
    // the date are offered, the ticked one is posted.
    services.Screen->Values = {Variant(u"PK 1"_s)};
    // Each number is offered once although it covers two lines. Those of {C1} and {D1} are absent
    // because of the date and the year.
    TPlaceDispatcher::PlaceActions()[2615]();
    EXPECT_TRUE(calls().contains(u"CheckList:Księgowanie zapisów księgowych|PK 1\nPK {B1}|"_s))
        << calls().join(u" / "_s).toStdString();
    // The two lines of "PK 1" are counted, not the one posting they form.
    EXPECT_EQ(calls().last(), u"Info:Zaksięgowano zapisów: 2."_s);
    EXPECT_EQ(status(), u"{A1}=1+,{A2}=1+,{B1}=0,{B2}=0,{C1}=0,{D1}=0"_s);
    // All of them up to the date, only of the active year.
    all = true;
    TPlaceDispatcher::PlaceActions()[2615]();
    // Again 2: the lines posted before are no longer temporary, which leaves {B1} and {B2}.
    EXPECT_EQ(calls().last(), u"Info:Zaksięgowano zapisów: 2."_s);
    EXPECT_EQ(status(), u"{A1}=1+,{A2}=1+,{B1}=1+,{B2}=1+,{C1}=0,{D1}=0"_s);
    // A person without the right posts nothing, whatever the station says.
    LogProgramSession(u"N"_s, u"nowak"_s);
    // These lines are made temporary again, so there is something to post and the refusal cannot
    // be mistaken for an empty range.
    conn->ExecuteDirect(u"UPDATE zapisy SET status = 0 WHERE idnoper = '{P-2}'"_s);
    TPlaceDispatcher::PlaceActions()[2615]();
    EXPECT_TRUE(calls().last().startsWith(u"Error:Księgowanie nie powiodło się."_s)) << calls().last().toStdString();
    // The place turns the refusal into a message, while the service lets it through as an
    // exception. The invalid first date means no lower limit.
    EXPECT_THROW(TradePlaceServices::PostEntries(true, QDate(), QDate(2025, 12, 31), 2025, QString()), Exception);
    EXPECT_EQ(probe(u"SELECT status FROM zapisy WHERE GUID = '{B1}'"_s), u"0"_s);
    // The hook captures a local variable of this test and has to be cleared before that variable
    // goes away.
    TDBPlacesZapisyKsiegowe::AskPosting = nullptr;
}

// The import bases' dictionary window shows the bases under Polish titles,
// without their keys, at both fonts.
TEST_F(LedgerLines, ImportBasesWindowAsAPicture)
{
    conn->ExecuteDirect(u"INSERT INTO bazy_importu_fk (GUID, Nazwa, Adres, wersja, dbparams) VALUES "
                        "('{B-1}', 'Księgi 2025', 'fk.firma.local:3306/ksiegi', '4.0', 'Profil FK'), "
                        "('{B-2}', 'Archiwum „Łąka”', 'archiwum:3306/fk', '3.1', 'Profil archiwum')"_s);
    TDBPlacesSlowniki *dictionary = DBPlacesBazyImportuFK()->Dictionary();
    ASSERT_NE(dictionary, nullptr);
    TPersistentDataSetBrowseShell *shell = dictionary->BrowseShell();
    // The data set is read through the shell before the window exists, and the same set is then
    // handed to the window.
    shell->OpenIfClosed(false);
    ASSERT_EQ(shell->GetDataSet()->RecordCount(), 2);
    // The window comes from the general browse function, with the dictionary's own form supplied
    // by the lambda; the unique_ptr destroys it at the end of the test.
    std::unique_ptr<TFDBChild> window(CreateBrowseWindow(
        TDBPlacesBazyImportuFK::PlaceSysId, shell->GetDataSet(), [dictionary] { return new TFDBCSlowniki(dictionary); },
        TFDBChild::bmClose, true, shell));
    window->setWindowTitle(TDBPlacesBazyImportuFK::ImportBases);
    window->resize(760, 320);
    window->show();
    QStringList titles;
    // Just visible fields are collected, so the key column would appear as an extra title if it
    // were shown. The list also fixes the order of the columns.
    for (TField *field : shell->GetDataSet()->Fields())
        if (field->Visible())
            titles << field->DisplayLabel();
    EXPECT_EQ(titles, (QStringList{u"Nazwa"_s, u"Adres bazy"_s, u"Wersja"_s, u"Profil połączenia"_s}));
    EXPECT_TRUE(SavePicture(window.get(), u"bazy_importu_fk.png"_s));
    EXPECT_TRUE(SaveLargePicture(window.get(), u"bazy_importu_fk_duzy.png"_s));
}
