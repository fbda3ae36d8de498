// The chart-of-accounts place on the real server, against a small chart of
// the test (the program's own chart comes with bookkeeping) and against the
// chart that has no accounts yet: the choice that insists on an analytic
// account, the accounts checked and made by fk_konta_tools (the active year,
// the parent's rules, the numbering of an object's accounts, names taken as
// data), the counterparty's description, and a place without a chart.

#include "support/ValueListsFixture.h"

#include "dictionaries/slowniki/D_Slowniki.h"
#include "dictionaries/slowniki/windows/DBPlacesKonta.h"
#include "dictionaries/slowniki/PlanKontServices.h"
#include "dictionaries/register/windows/DictionaryPlaces.h"

#include "appmodules/ModuleClasses.h"
#include "places/D_GUI_Sorvan.h"
#include "bases/F_DBChild.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "settings/RegKelt.h"
#include "shells/ClientDataSetBrowseShell.h"

namespace {

// ActiveYear() answers this year and SetUp puts its 2026 rows under it, so a call with the year 0
// should end up here. Several expected texts and one direct CALL below spell out 2026, so a change
// here has to reach them as well.
constexpr int ChartYear = 2026;

// A chart of the test's rows of plankont in the year 2026.
class SmallChart : public IPlanKont {
public:
    // The lookup dataset gets its two symbol fields and no rows. The chart itself is read from the
    // server through m_cds, so accounts made by the server procedure appear once that dataset is
    // read again.
    explicit SmallChart(TSQLConnection *connection)
    {
        m_lookup.FieldDefs().Add(QStringLiteral("symbol"), ftString, 50);
        m_lookup.FieldDefs().Add(QStringLiteral("symbol_fmt"), ftString, 50);
        m_lookup.CreateDataSet();
        // `localtime` stands in backquotes because it is a reserved word in MySQL. The query is
        // bound to one year, so the 2025 chart that SetUp also inserts can never show in this
        // shell.
        const QString sql = QStringLiteral("SELECT P.GUID, P.Symbol, P.symbol_fmt, P.Nazwa, P.dl_potomka, P.ObcyGUID, "
                                           "P.`localtime` FROM plankont P WHERE P.Rok = %1 ORDER BY P.symbol_fmt")
                                .arg(ChartYear);
        m_cds.SetName(QStringLiteral("cdsPlanKont"));
        m_cds.SetSQLConnection(connection);
        m_cds.SetCommandText(sql);
        m_shell.Setup(&m_cds, m_cds.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("P"),
                      QStringLiteral("GUID"));
        // The shell's base text is the same SQL as the dataset's command, so whichever of the two
        // is used for a reading gives the same rows in the same order.
        m_shell.BaseSQL = sql;
    }
    TDataSet *LookupDataSet() override { return &m_lookup; }
    // No formatting here: "*|201" comes back as "*|201". The readable form "201" stands in the
    // column symbol_fmt.
    QString SymbolGetTextFormatted(const QString &Symbol) override { return Symbol; }
    bool ChooseAccount(TField *) override { return false; }
    int ActiveYear() override { return ChartYear; }
    TPersistentDataSetBrowseShell *ChartShell() override { return &m_shell; }
    // Plays the user's choice of a group. The call is counted before the cancel is decided, and a
    // cancel leaves both output arguments as they came. The GUID given back belongs to no row that
    // SetUp inserts, so a caller has to work from the symbol.
    bool ChooseSettlementGroup(QString &GUID, QString &Symbol) override
    {
        ++GroupChoices;
        if (Group.isEmpty())
            return false;
        GUID = QStringLiteral("{G}");
        Symbol = Group;
        return true;
    }
    QString Group;   // the settlement group the user "chooses"; empty: cancel
    int GroupChoices = 0;

private:
    // The order of these members matters: the shell is set up with a pointer to m_cds, and members
    // are destroyed in reverse order, so the shell goes before the dataset it points to.
    TClientDataSet m_lookup;
    TJSQLClientDataSet m_cds;
    TClientDataSetBrowseShell m_shell;
};

class AccountsPlace : public ValueListsFixture {
protected:
    void SetUp() override
    {
        // The base comes first because it provides the connection that exec() and the chart use.
        // After it come the rows, the chart service, the module, the registrations and the
        // registry, and the place is asked for last.
        ValueListsFixture::SetUp();
        Services::Install<IRegKelt>(nullptr);
        exec("DELETE FROM plankont");
        // 201 settles with counterparties (sub-accounts of 2 digits), 100 is
        // analytic; 2025 has a chart of its own.
        exec(QStringLiteral(
            "INSERT INTO plankont (guid, Rok, symbol, symbol_fmt, analityka, nazwa, Poziom, dl_potomka, rozrach) VALUES "
            "('{201}', %1, '*|201', '201', '201', 'Rozrachunki z odbiorcami', 1, 2, 1), "
            "('{20101}', %1, '*|201|01', '201-01', '01', 'Alfa', 2, 0, 0), "
            "('{100}', %1, '*|100', '100', '100', 'Kasa', 1, 0, 0), "
            "('{201-25}', 2025, '*|201', '201', '201', 'Rozrachunki 2025', 1, 2, 1)")
                 .arg(ChartYear));
        // The counter of children matches the one sub-account inserted above. A later test expects
        // it to rise from 1 to 2 when 201-07 is made.
        exec("UPDATE plankont SET dzieci = 1 WHERE guid = '{201}'");
        chart = std::make_shared<SmallChart>(conn.get());
        Services::Install<IPlanKont>(chart);
        ApplicationModules().Adopt(std::make_unique<TDSlowniki>(), QStringLiteral("DSlowniki"));
        AddDictionaryPlaceRegistrations();
        registry = std::make_unique<TDGUI_Sorvan>();
        place = PlaceKonta();
    }
    // Takes things down against the order of SetUp: the registry, the module, then both references
    // to the chart, in Services and in the fixture. The chart's dataset works on the connection of
    // the base fixture, so it has to be gone before the base's TearDown.
    void TearDown() override
    {
        registry.reset();
        ApplicationModules().DestroyAll();
        Services::Install<IPlanKont>(nullptr);
        chart.reset();
        Services::Install<IRegKelt>(nullptr);
        ValueListsFixture::TearDown();
    }
    // Marks the test's own connection as logged in. CONNECTION_ID() is worked out on the server
    // for the connection that sends the statement, so this covers the calls made through conn and
    // no other connection. The old row is deleted first, so a second call still leaves one.
    void logSession()
    {
        const QString auth = QStringLiteral("`%1_auth`").arg(Db().Name());
        exec(QStringLiteral("DELETE FROM %1._db_logons WHERE connection_id = CONNECTION_ID()").arg(auth));
        exec(QStringLiteral("INSERT INTO %1._db_logons (session_key_sha, server_boot, connection_id, state, osobaGUID, "
                            "login, last_seen) VALUES (SHA2(UUID(), 256), _sys_logon_boot(), CONNECTION_ID(), "
                            "'LOGGED', 'E', 'ewa', NOW())")
                 .arg(auth));
    }
    // One account as a single text, for example "201-07|Rozrachunki 2025|2|0|" when no object is
    // linked. CONCAT gives NULL as soon as one column is NULL, so that closing bar also shows that
    // obcyGUID was stored as an empty text. The symbol is pasted between quotes, so it must not
    // hold an apostrophe.
    QString row(const QString &symbol, int year = ChartYear)
    {
        return probe(QStringLiteral("SELECT CONCAT(symbol_fmt, '|', nazwa, '|', Poziom, '|', dl_potomka, '|', "
                                    "obcyGUID) FROM plankont WHERE Rok = %1 AND symbol = '%2'")
                         .arg(year)
                         .arg(symbol));
    }
    TDataSet *chartRows() { return chart->ChartShell()->GetDataSet(); }
    // The window "closes" with the result on the row of the symbol.
    std::function<int(int, const QString &)> closesOn(QStringList symbols, QList<int> results)
    {
        // The counter n lives inside the returned function object, hence mutable. Each showing of
        // the window takes the next pair: the cursor goes to symbols[n], results[n] is returned
        // and n moves on. Both lists therefore need an entry for every time the window is expected
        // to open.
        return [this, symbols, results, n = 0](int, const QString &) mutable {
            chartRows()->Locate(QStringLiteral("Symbol"), Variant(symbols.at(n)));
            return results.at(n++);
        };
    }
    std::shared_ptr<SmallChart> chart;
    std::unique_ptr<TDGUI_Sorvan> registry;
    // A borrowed pointer: the fixture never frees it, and it must not be used once TearDown has
    // begun.
    TDBPlacesKonta *place = nullptr;
};

}   // namespace

TEST_F(AccountsPlace, TheChoiceEndsOnAnAnalyticAccount)
{
    ASSERT_NE(place, nullptr);
    // OK on the synthetic 201 says so and shows the window again.
    place->ShowChartWindow = closesOn({QStringLiteral("*|201"), QStringLiteral("*|201|01")}, {mrOk, mrOk});
    // The first showing ends with OK on 201, which has sub-accounts and is refused. The second
    // ends with OK on 201-01, so the key is that row's GUID and the refusal was shown once.
    Variant key;
    EXPECT_TRUE(place->GUI_Choice(key, QString()));
    EXPECT_EQ(VarToStr(key), QStringLiteral("{20101}"));
    EXPECT_EQ(services.Screen->Calls.filter(QStringLiteral("nie jest kontem analitycznym")).size(), 1);
    EXPECT_TRUE(shown(TDBPlacesKonta::NotAnalyticMessage(QStringLiteral("201"))));

    // A cancel after a synthetic choice chooses nothing and goes back to the
    // account current before.
    chartRows()->Locate(QStringLiteral("Symbol"), Variant(QStringLiteral("*|100")));
    place->ShowChartWindow = closesOn({QStringLiteral("*|201"), QStringLiteral("*|201|01")}, {mrOk, mrCancel});
    // The key still holds {20101} from the first choice, so it is emptied to show that the
    // cancelled one writes nothing into it.
    key = Variant();
    EXPECT_FALSE(place->GUI_Choice(key, QString()));
    EXPECT_FALSE(key.HasValue());
    // The two showings moved the cursor to 201 and then to 201-01, so it can stand on 100 again
    // only because the place put it back.
    EXPECT_EQ(chartRows()->FieldByName(QStringLiteral("symbol_fmt"))->AsString(), QStringLiteral("100"));

    // The choice for a field writes the analytic account's stored symbol.
    TClientDataSet document;
    document.FieldDefs().Add(QStringLiteral("kontofk"), ftString, 50);
    document.CreateDataSet();
    document.Append();
    // Post takes the document out of its editing state, so the place has to open the row for
    // editing itself before it writes the field.
    document.Post();
    place->ShowChartWindow = closesOn({QStringLiteral("*|100")}, {mrOk});
    place->ChooseAnalyticAccountForField(document.FieldByName(QStringLiteral("kontofk")));
    EXPECT_EQ(document.FieldByName(QStringLiteral("kontofk"))->AsString(), QStringLiteral("*|100"));
    // The cursor stands on a valid analytic account when the window is cancelled, so a place that
    // looked at the row and not at the result would overwrite "*|100" here.
    place->ShowChartWindow = closesOn({QStringLiteral("*|201|01")}, {mrCancel});
    place->ChooseAnalyticAccountForField(document.FieldByName(QStringLiteral("kontofk")));
    EXPECT_EQ(document.FieldByName(QStringLiteral("kontofk"))->AsString(), QStringLiteral("*|100"))
        << "a cancel leaves the field";
}

TEST_F(AccountsPlace, EnsureAccountUsesTheActiveYearAndMakesAMissingAccount)
{
    logSession();
    // The year 0 means the active year, which the chart answers as 2026. The account exists there,
    // so no create flag is needed.
    EXPECT_TRUE(place->EnsureAccount(QStringLiteral("*|201|01"), 0, false, QString()));
    EXPECT_FALSE(place->EnsureAccount(QStringLiteral("*|201|07"), 0, false, QString()));
    EXPECT_EQ(row(QStringLiteral("*|201|07")), QString()) << "nothing made without the flag";
    // The trace is emptied so that the two counts below cover just the next call: one EXIST and
    // then one CREATE, both with 2026 in place of the 0 passed in.
    Trace.clear();
    EXPECT_TRUE(place->EnsureAccount(QStringLiteral("*|201|07"), 0, true, QStringLiteral("{KA}")));
    EXPECT_EQ(traced(QStringLiteral("fk_konta_tools('EXIST', '*|201|07', 2026")), 1);
    EXPECT_EQ(traced(QStringLiteral("fk_konta_tools('CREATE', '*|201|07', 2026")), 1);
    // With no name given, the new account takes the name of its parent 201. It is on level 2, has
    // no segment length for children, and carries the GUID passed in as its object.
    EXPECT_EQ(row(QStringLiteral("*|201|07")), QStringLiteral("201-07|Rozrachunki z odbiorcami|2|0|{KA}"));
    EXPECT_EQ(probe(QStringLiteral("SELECT dzieci FROM plankont WHERE guid = '{201}'")), QStringLiteral("2"));
    EXPECT_TRUE(place->EnsureAccount(QStringLiteral("*|201|07"), ChartYear, true, QString())) << "there already";

    // The parent's rules: the segment's length, a synthetic parent, a parent
    // in that year.
    EXPECT_FALSE(place->EnsureAccount(QStringLiteral("*|201|123"), 0, true, QString()));
    EXPECT_FALSE(place->EnsureAccount(QStringLiteral("*|100|01"), 0, true, QString()));
    EXPECT_FALSE(place->EnsureAccount(QStringLiteral("*|300|01"), 0, true, QString()));
    EXPECT_TRUE(place->EnsureAccount(QStringLiteral("*|201|07"), 2025, true, QString()));
    // The name "Rozrachunki 2025" shows that the parent was looked up in the year asked for. The
    // same symbol made earlier in 2026 did not count as already there.
    EXPECT_EQ(row(QStringLiteral("*|201|07"), 2025), QStringLiteral("201-07|Rozrachunki 2025|2|0|"));

    EXPECT_TRUE(place->CheckAnalyticAccount(QStringLiteral("*|201|01"), false, QString()));
    // CheckAnalyticAccount is stricter than EnsureAccount: 201 exists but has sub-accounts, so the
    // answer is no. A missing account is refused without the flag and made with it, as 201-09
    // shows in the next two lines.
    EXPECT_FALSE(place->CheckAnalyticAccount(QStringLiteral("*|201"), false, QString())) << "synthetic";
    EXPECT_FALSE(place->CheckAnalyticAccount(QStringLiteral("*|201|09"), false, QString()));
    EXPECT_TRUE(place->CheckAnalyticAccount(QStringLiteral("*|201|09"), true, QString()));
}

TEST_F(AccountsPlace, ObjectAccountsAreNumberedUnderTheirSettlementGroup)
{
    // Without a logged session the server makes nothing.
    QString symbol;
    // This has to run before logSession(), since it shows that the server refuses a connection
    // without a logon row and that the refusal reaches the caller as an exception.
    EXPECT_THROW(place->CreateObjectAccount(QStringLiteral("{KA}"), 7, QStringLiteral("x"), QString(), symbol,
                                            QStringLiteral("*|201")),
                 Exception);
    logSession();
    // The object's number when it is free; a name with an apostrophe and a
    // backslash arrives as it was typed.
    const QString name = QStringLiteral("<O'Brien \\ Syn> Kraków");
    symbol.clear();
    EXPECT_TRUE(place->CreateObjectAccount(QStringLiteral("{KA}"), 7, name, QString(), symbol, QStringLiteral("*|201")));
    // The number 7 is padded with a zero to the parent's segment length of two and becomes "07".
    EXPECT_EQ(symbol, QStringLiteral("*|201|07"));
    EXPECT_EQ(row(symbol), QStringLiteral("201-07|") + name + QStringLiteral("|2|0|{KA}"));
    // Taken, or longer than the segment: the number after the highest.
    for (const auto &[idn, expected] : {std::pair{7, "*|201|08"}, std::pair{12345, "*|201|09"}, std::pair{0, "*|201|10"}}) {
        SCOPED_TRACE(idn);
        // The symbol goes in as well as out, so the result of the round before is cleared first.
        symbol.clear();
        EXPECT_TRUE(place->CreateObjectAccount(QStringLiteral("{KB}"), idn, QStringLiteral("Beta"), QString(), symbol,
                                               QStringLiteral("*|201")));
        EXPECT_EQ(symbol, QString::fromLatin1(expected));
    }

    // Without a parent the user chooses the group; a refusal is shown.
    chart->Group = QStringLiteral("*|201");
    symbol.clear();
    EXPECT_TRUE(place->CreateObjectAccount(QStringLiteral("{KC}"), 3, QStringLiteral("Gamma"), QString(), symbol,
                                           QString()));
    // 03 lies below the highest number, which is 10 by now, and is still given: an object's own
    // number counts whenever it is free and fits.
    EXPECT_EQ(symbol, QStringLiteral("*|201|03"));
    EXPECT_EQ(chartRows()->FieldByName(QStringLiteral("Symbol"))->AsString(), symbol) << "the new account is current";
    // The chosen group is now the analytic account 100, which can have no children. The call
    // answers false and shows the reason; it does not throw.
    chart->Group = QStringLiteral("*|100");
    EXPECT_FALSE(place->CreateObjectAccount(QStringLiteral("{KC}"), 3, QStringLiteral("Gamma"), QString(), symbol,
                                            QString()));
    EXPECT_TRUE(shown(QStringLiteral("jest kontem analitycznym")));
    chart->Group.clear();
    EXPECT_FALSE(place->CreateObjectAccount(QStringLiteral("{KC}"), 3, QStringLiteral("Gamma"), QString(), symbol,
                                            QString()))
        << "the choice cancelled";

    // With the setting, the analytic part given makes symbol|analytic.
    RegKelt()->WriteBool(TDBPlacesKonta::AnalyticSetting, true, QStringLiteral("FK"));
    // With the setting on, the given analytic part "55" is joined to this symbol and the object's
    // number 4 is not used: "*|201" and "55" make "*|201|55".
    symbol = QStringLiteral("*|201");
    EXPECT_TRUE(place->CreateObjectAccount(QStringLiteral("{KD}"), 4, QStringLiteral("Delta"), QStringLiteral("55"),
                                           symbol, QStringLiteral("*|201")));
    EXPECT_EQ(symbol, QStringLiteral("*|201|55"));
    EXPECT_EQ(row(symbol), QStringLiteral("201-55|Delta|2|0|{KD}"));
}

TEST_F(AccountsPlace, TheCounterpartysDescriptionFollowsTheFormat)
{
    TClientDataSet counterparty;
    for (const char *f : {"symbol", "nazwa", "NazwaMiasta", "ulica"})
        counterparty.FieldDefs().Add(QString::fromLatin1(f), ftString, 50);
    counterparty.CreateDataSet();
    counterparty.Append();
    counterparty.FieldByName(QStringLiteral("symbol"))->SetAsString(QStringLiteral("ALFA"));
    counterparty.FieldByName(QStringLiteral("nazwa"))->SetAsString(QStringLiteral("Alfa sp. z o.o."));
    counterparty.FieldByName(QStringLiteral("NazwaMiasta"))->SetAsString(QStringLiteral("Łódź"));
    counterparty.FieldByName(QStringLiteral("ulica"))->SetAsString(QStringLiteral("Długa 1"));
    counterparty.Post();
    // The order of the cases matters. The one with nullptr writes no setting and so sees the
    // built-in format; the later ones store a format that stays for the rest of the test. The "%s
    // %s" case shows that a mark is replaced once: the second %s stays in the text.
    const struct {
        const char *format;
        QString text;
    } cases[] = {{nullptr, QStringLiteral("<ALFA> Alfa sp. z o.o. Łódź")},
                 {"%s %s", QStringLiteral("ALFA %s")},
                 {"%u, %m", QStringLiteral("Długa 1, Łódź")},
                 {"", QString()}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.format ? c.format : "default");
        if (c.format)
            RegKelt()->WriteString(TDBPlacesKonta::DescriptionSetting, QString::fromUtf8(c.format), QStringLiteral("FK"));
        // The text starts as "x", so a call that left it untouched would not pass.
        QString text = QStringLiteral("x");
        place->FormatCounterpartyAccountDescription(&counterparty, text);
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(AccountsPlace, WithoutAChartThePlaceSaysSoAndChoosesNothing)
{
    // The service is taken away after the place was made. The fixture's own pointer keeps the
    // chart object alive, so the place can notice the change only by asking Services at each call.
    Services::Install<IPlanKont>(nullptr);
    services.Screen->Calls.clear();
    EXPECT_FALSE(place->GUI_Browse());
    // The key names an account that is in the table, so the refusal comes from the missing chart
    // and not from an unknown key.
    Variant key = QStringLiteral("{100}");
    EXPECT_FALSE(place->GUI_Choice(key, QString()));
    EXPECT_FALSE(place->GUI_Edit(Variant(), pemNew, Variant(0), 0));
    QString symbol;
    EXPECT_FALSE(place->CreateObjectAccount(QStringLiteral("{KA}"), 1, QStringLiteral("A"), QString(), symbol, QString()));
    // Four calls are refused above with two different messages: three say that the chart has no
    // accounts yet, one that its node is not available.
    EXPECT_EQ(services.Screen->Calls.filter(QStringLiteral("Plan kont nie zawiera jeszcze kont")).size(), 3);
    EXPECT_EQ(services.Screen->Calls.filter(QStringLiteral("„Plan kont FK” nie jest jeszcze dostępny")).size(), 1)
        << "the node of the chart";
    EXPECT_EQ(place->GetShell(), nullptr);
}

// A second station making an account under the same parent holds the
// parent until its transaction ends: the first never takes its number.
TEST_F(AccountsPlace, TwoStationsNeverTakeOneNumber)
{
    logSession();
    TSQLConnection other;
    // The second connection has the same parameters but its own CONNECTION_ID(), so the logon row
    // of the first does not cover it and it needs one of its own.
    other.SetParams(conn->Params());
    other.Open();
    const QString auth = QStringLiteral("`%1_auth`").arg(Db().Name());
    other.ExecuteDirect(QStringLiteral("INSERT INTO %1._db_logons (session_key_sha, server_boot, connection_id, state, "
                                       "osobaGUID, login, last_seen) VALUES (SHA2(UUID(), 256), _sys_logon_boot(), "
                                       "CONNECTION_ID(), 'LOGGED', 'E', 'ewa', NOW())")
                            .arg(auth));
    // Without an open transaction the procedure's locks would be gone once the call had finished.
    // Here they last until the COMMIT further down.
    other.ExecuteDirect(QStringLiteral("START TRANSACTION"));
    auto made = other.ExecuteQuery(QStringLiteral(
        "CALL fk_konta_tools('CREATE_NEW_FOR_OBCY_GUID', '*|201', 2026, '{KB}', '-', 'Beta', '5')"));
    ASSERT_TRUE(made && made->RowCount() == 1);
    // The third column of the row returned by the procedure is the symbol of the new account. The
    // number 5 was free, so it becomes "05".
    EXPECT_EQ(VarToStr(made->Value(0, 2)), QStringLiteral("*|201|05"));

    // InnoDB waits 50 seconds for a lock by default. One second for this session makes the blocked
    // call fail soon, and the other connection keeps its own setting.
    exec("SET SESSION innodb_lock_wait_timeout = 1");
    QString symbol;
    EXPECT_THROW(place->CreateObjectAccount(QStringLiteral("{KA}"), 5, QStringLiteral("Alfa"), QString(), symbol,
                                            QStringLiteral("*|201")),
                 Exception)
        << "the parent is held by the other station";
    other.ExecuteDirect(QStringLiteral("COMMIT"));
    symbol.clear();
    EXPECT_TRUE(place->CreateObjectAccount(QStringLiteral("{KA}"), 5, QStringLiteral("Alfa"), QString(), symbol,
                                           QStringLiteral("*|201")));
    // Both stations asked for 5. Once the other's 05 is committed, the first sees it as taken and
    // gets the number after the highest.
    EXPECT_EQ(symbol, QStringLiteral("*|201|06")) << "05 is the other station's";
    // The three are 01 from SetUp, 05 and 06, so the call that failed on the lock left no row. The
    // closing bar in the pattern keeps 201 itself out of the count.
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM plankont WHERE Rok = 2026 AND symbol LIKE '*|201|%'")),
              QStringLiteral("3"));
}
