// Serial printing of the documents and orders ticked in a register: the
// print kinds and scenarios the server offers for them, the questions the
// user answers, what each document is handed to the presenter with, and
// what the run writes back (closed documents, the mail status). The server's
// lists are tested as a station's account holding the program's rights
// would call them.

#include "trade/documents/RPresentTools.h"

#include "trade/documents/OperKinds.h"
#include "trade/documents/tests/SerialPresenter.h"
#include "trade/documents/tests/SessionAccount.h"

#include "services/AppServices.h"
#include "services/PresentRep.h"
#include "settings/D_RegKelt.h"
#include "settings/RegKelt.h"

#include "core/Exceptions.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"

#include "support/WorkFixture.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

class SerialPrint : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        for (const char *t : {"opng", "zmng"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        // Warehouse issues print with the release's scenario, orders from
        // customers with the order's, supplier orders with none; the
        // invoices' links come with the program.
        exec("DELETE FROM rep_obj_links WHERE typ = 'STZTMGZM' AND PresentGroup = '' AND Rodzaj IN (10, 27, 28)");
        exec("INSERT INTO rep_obj_links (typ, PresentGroup, Rodzaj, PodRodzaj, scenarioGUID, priorytet) VALUES "
             "('STZTMGZM', '', 10, 0, 'STZTMGZM_WZ', 1), ('STZTMGZM', '', 27, 0, 'STZTMGZM_ZM', 1)");
        exec("INSERT INTO opng (idn, GUID, rodzaj, nrdokfin) VALUES (1, '{F1}', 1, 'FV 1'), (2, '{F2}', 1, 'FV 2'), "
             "(3, '{W1}', 10, ''), (4, '{X1}', 39, '')");
        exec("INSERT INTO zmng (GUID, rodzaj) VALUES ('{Z1}', 27), ('{Z2}', 28)");
        store = std::make_shared<TDRegKelt>();
        Services::Install<IRegKelt>(store);
        Services::Install<IPresentReps>(std::make_shared<SerialPresenters>(calls, refused));
    }
    void TearDown() override
    {
        Services::Install<IPresentReps>(nullptr);
        Services::Install<IRegKelt>(nullptr);
        WorkFixture::TearDown();
    }
    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    void exec(const char *sql) { exec(QString::fromUtf8(sql)); }
    // The register's ticked rows, in the order ticked.
    void ticked(const QString &table, const QStringList &guids)
    {
        exec(u"DROP TEMPORARY TABLE IF EXISTS %1"_s.arg(table));
        exec(u"CREATE TEMPORARY TABLE %1 (lp INT NOT NULL AUTO_INCREMENT, idn INT DEFAULT -1, GUID VARCHAR(38), "
             "PRIMARY KEY (lp), UNIQUE GUID (GUID))"_s.arg(table));
        for (const QString &g : guids)
            exec(u"INSERT INTO %1 (GUID) VALUES ('%2')"_s.arg(table, g));
    }
    // The user's answers to the list choices: the row whose visible text
    // contains the answer; an empty answer cancels. What each list showed
    // is kept by its caption.
    void answer(QStringList answers)
    {
        services.Screen->ChooseRow = [this, answers](TDataSet *ds) mutable {
            QStringList rows;
            for (ds->First(); !ds->Eof(); ds->Next()) {
                QStringList cells;
                for (TField *f : ds->Fields())
                    if (f->Visible())
                        cells << f->AsString();
                rows << cells.join(u'|');
            }
            lists << rows.join(u" / "_s);
            const QString wanted = answers.isEmpty() ? QString() : answers.takeFirst();
            if (wanted.isEmpty())
                return false;
            for (ds->First(); !ds->Eof(); ds->Next())
                for (TField *f : ds->Fields())
                    if (f->Visible() && f->AsString().contains(wanted))
                        return true;
            ADD_FAILURE() << "no row shows " << wanted.toStdString();
            return false;
        };
    }
    QStringList printed() const
    {
        QStringList out;
        for (const SerialCall &c : calls)
            out << c.GUID;
        return out;
    }
    QString column(const char *sql) { return probe(QString::fromUtf8(sql)); }

    std::shared_ptr<TDRegKelt> store;
    std::vector<SerialCall> calls;
    QSet<QString> refused;
    QStringList lists;
};

TEST_F(SerialPrint, TheKindAndScenarioChosenPrintTheTickedDocumentsOfThatKind)
{
    ticked(TRPresentTools::DocumentsTable, {u"{W1}"_s, u"{F2}"_s, u"{X1}"_s, u"{F1}"_s});
    answer({u"Faktury"_s, u"tylko oryginał"_s});
    EXPECT_FALSE(TRPresentTools::PrintCheckedDocuments(2)) << "a preview without closing does not refresh";
    ASSERT_EQ(lists.size(), 2);
    EXPECT_EQ(lists[0], u"Faktury i korekty|2 / Dokumenty magazynowe|1"_s) << "the stock-taking has no scenario";
    EXPECT_TRUE(lists[1].contains(u"Faktura VAT (tylko oryginał)"_s) && lists[1].contains(u"Faktura korygująca"_s) &&
                !lists[1].contains(u"Wydanie"_s))
        << lists[1].toStdString();
    EXPECT_EQ(printed(), (QStringList{u"{F2}"_s, u"{F1}"_s})) << "the invoices, in the order ticked";
    for (const SerialCall &c : calls) {
        EXPECT_EQ(c.Scenario, u"STZTMGZM_FV_ORG"_s);
        EXPECT_EQ(c.Mode, pmPreview);
        EXPECT_EQ(c.ExportName, u"\\FV_[nrdokfin]_[idn]"_s);
        EXPECT_EQ(c.Option, u"NoDialog"_s);
        EXPECT_EQ(c.Params, u"SimplePath=1\r"_s);
    }
    EXPECT_EQ(column("SELECT GROUP_CONCAT(status, statusEmail ORDER BY idn) FROM opng"), u"00,00,00,00"_s);
}

// One print kind among the ticked documents: no kind question, the
// scenario still asked. What a print and a mail write back, and that a
// document the presenter did not present keeps its state.
TEST_F(SerialPrint, APrintClosesAndAMailMarksOnlyWhatWasPresented)
{
    struct Case {
        const char *name;
        int printKind;
        bool closeSetting, mailOriginal;
        int level;   // the session's person's on the invoices' group
        bool refresh;
        const char *states;   // status and statusEmail of F1, F2
        const char *told;
    };
    const Case cases[] = {
        {"print, closing off", 1, false, false, 4, false, "00,00", ""},
        {"print, closing on", 1, true, false, 4, true, "30,00", ""},
        {"print, closing refused", 1, true, false, 3, false, "00,00", "Nie masz uprawnień do zamykania"},
        {"mail, closing off", 4, false, false, 4, true, "01,00", ""},
        {"mail of e-invoices sent as originals", 4, false, true, 4, true, "31,00", ""},
        {"mail, closing on", 4, true, false, 4, true, "31,00", ""},
    };
    // The closes are the server's: a logged session whose person's level on
    // the kind's group decides.
    LogProgramSession();
    const QString auth = u"`%1_auth`"_s.arg(Db().Name());
    const QString key = RightsPathOfGrupa(GrupaOfRodzaj(1));
    exec(u"INSERT IGNORE INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('E', 'E')"_s.arg(auth));
    exec(u"INSERT IGNORE INTO %1.uprawnienia_dict (miejsce) VALUES (%2)"_s.arg(auth, conn->QuotedString(key)));
    exec("DELETE FROM log");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(u"REPLACE INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES ('E', %2, %3)"_s
                 .arg(auth, conn->QuotedString(key))
                 .arg(c.level));
        exec("UPDATE opng SET status = 0, statusEmail = 0");
        calls.clear();
        lists.clear();
        services.Screen->Calls.clear();
        store->WriteBool(u"ZamknijWydrukowanaOperacje"_s, c.closeSetting, u"Wydruki"_s, 0);
        store->WriteBool(u"Oryginal eFaktur tylko mailem"_s, c.mailOriginal, u"Wydruki\\FV"_s, 0);
        refused = {u"{F2}"_s};
        ticked(TRPresentTools::DocumentsTable, {u"{F1}"_s, u"{F2}"_s});
        answer({u"Faktura VAT (oryginał i kopia)"_s});
        EXPECT_EQ(TRPresentTools::PrintCheckedDocuments(c.printKind), c.refresh);
        EXPECT_EQ(lists.size(), 1) << "only the scenario is asked";
        EXPECT_EQ(printed(), (QStringList{u"{F1}"_s, u"{F2}"_s}));
        EXPECT_EQ(column("SELECT GROUP_CONCAT(status, statusEmail ORDER BY idn) FROM opng WHERE idn IN (1, 2)"),
                  QString::fromLatin1(c.states));
        const QString errors = services.Screen->Calls.join(u'\n');
        if (*c.told)
            EXPECT_TRUE(errors.contains(TRPresentTools::StatusErrorText + QString::fromUtf8(c.told)))
                << errors.toStdString();
        else
            EXPECT_FALSE(errors.contains(TRPresentTools::StatusErrorText)) << errors.toStdString();
    }
    // One log row for each close, written by the server.
    EXPECT_EQ(column("SELECT GROUP_CONCAT(CONCAT(GUIDlink, '|', miejsce, '|', czynnosc, '|', info)) FROM log"),
              QStringList(3, u"{F1}|2000|130|Zamknięcie operacji"_s).join(u',')) << "F2 was never presented";
}

TEST_F(SerialPrint, NothingIsPrintedWithoutAKindOrAChoice)
{
    // Only documents without a scenario, or no ticked table at all.
    ticked(TRPresentTools::DocumentsTable, {u"{X1}"_s});
    answer({u"Faktury"_s});
    EXPECT_FALSE(TRPresentTools::PrintCheckedDocuments(1));
    exec("DROP TEMPORARY TABLE t_prn_sprzed");
    EXPECT_FALSE(TRPresentTools::PrintCheckedDocuments(1));
    EXPECT_EQ(services.Screen->Calls.filter(u"Error:Brak rodzaju do wydruku"_s).size(), 2)
        << services.Screen->Calls.join(u'\n').toStdString();
    // A cancelled kind or scenario question.
    ticked(TRPresentTools::DocumentsTable, {u"{F1}"_s, u"{W1}"_s});
    answer({QString()});
    EXPECT_FALSE(TRPresentTools::PrintCheckedDocuments(1));
    answer({u"Faktury"_s, QString()});
    EXPECT_FALSE(TRPresentTools::PrintCheckedDocuments(1));
    EXPECT_TRUE(calls.empty());
}

TEST_F(SerialPrint, OrdersPrintByTheirKindOrAllWithTheRequestForEveryOrder)
{
    ticked(TRPresentTools::OrdersTable, {u"{Z2}"_s, u"{Z1}"_s});
    answer({u"Zamówienie"_s});
    EXPECT_FALSE(TRPresentTools::PrintCheckedOrders(1, -1));
    EXPECT_EQ(printed(), QStringList{u"{Z1}"_s});
    EXPECT_EQ(calls.front().Scenario, u"STZTMGZM_ZM"_s);
    EXPECT_EQ(calls.front().ExportName, QString());
    calls.clear();
    answer({u"Zamówienie"_s});
    EXPECT_TRUE(TRPresentTools::PrintCheckedOrders(4, TRPresentTools::AllOrdersRequest));
    EXPECT_EQ(printed(), (QStringList{u"{Z2}"_s, u"{Z1}"_s})) << "every ticked order, in the order ticked";
    EXPECT_EQ(column("SELECT COUNT(*) FROM zmng WHERE status <> 0"), u"0"_s) << "orders are not closed";
}

// The lists as a station's account calls them: a scenario kept for a group
// is offered only to a session whose person belongs to it (no session
// variable makes it so), another session's ticked rows are not seen, and
// hostile arguments change nothing.
TEST_F(SerialPrint, TheServerListsFollowTheSessionsPersonAndTicks)
{
    exec("UPDATE rep_scenariusze SET ugrpGUID = '{GRP}' WHERE GUID = 'STZTMGZM_FV_ORG'");
    exec(u"INSERT INTO `%1_auth`.grupy_osob (osobaGUID, grupaGUID) VALUES ('E', '{GRP}')"_s.arg(Db().Name()));
    TestSessionAccount account(*conn, conn->Params(), Db().Name(), u"h6_serial"_s, u"Haslo-1x"_s);
    const auto scenarios = [](TSQLConnection &c) {
        auto r = c.ExecuteQuery(u"CALL zelto_oper_pres_tools('Chk_CheckScenario', '', '1','0','','')"_s);
        QStringList out;
        for (int i = 0; i < r->RowCount(); ++i)
            out << VarToStr(r->Value(i, 2));
        return out;
    };
    auto ewa = account.Connect("E", "ewa");
    auto jan = account.Connect("J", "jan");
    EXPECT_TRUE(scenarios(*ewa).contains(u"STZTMGZM_FV_ORG"_s));
    jan->ExecuteDirect(u"SET @SYSTEM.Client.Session.log_USER_GUID = 'E', @osoba = 'E'"_s);
    EXPECT_FALSE(scenarios(*jan).contains(u"STZTMGZM_FV_ORG"_s));
    EXPECT_TRUE(scenarios(*jan).contains(u"STZTMGZM_FV"_s));

    // Ewa's ticks are hers: Jan's call sees none of them.
    ewa->ExecuteDirect(u"CREATE TEMPORARY TABLE t_prn_sprzed (lp INT AUTO_INCREMENT PRIMARY KEY, GUID VARCHAR(38))"_s);
    ewa->ExecuteDirect(u"INSERT INTO t_prn_sprzed (GUID) VALUES ('{F1}')"_s);
    const auto count = [](TSQLConnection &c, const QString &args) {
        auto r = c.ExecuteQuery(u"CALL zelto_oper_pres_tools(%1)"_s.arg(args));
        return r ? r->RowCount() : -1;
    };
    EXPECT_EQ(count(*ewa, u"'Get_GUIDsForRodzaj', '', '1','0','',''"_s), 1);
    EXPECT_EQ(count(*jan, u"'Get_GUIDsForRodzaj', '', '1','0','',''"_s), 0);

    // Hostile arguments: refused with a message, nothing written.
    for (const QString &args : {u"'Chk_CheckScenario', '', '1 OR 1=1','0','',''"_s,
                                u"'Get_GUIDsForRodzaj', '', '1','0); DELETE FROM opng; --','',''"_s,
                                u"'DROP', '', '','','',''"_s}) {
        SCOPED_TRACE(args.toStdString());
        EXPECT_THROW(count(*ewa, args), Exception);
    }
    EXPECT_EQ(column("SELECT COUNT(*) FROM opng"), u"4"_s);
}

}   // namespace
