// The document data module on the real server: its dictionaries, the new
// document's placeholder header from the new action to the save or to its
// drop (also as another station holding the program's account would try
// it), the checks before a new or an edited document, the header's,
// positions' and VAT table's events, the save's question and its
// follow-ups, and the operations on stored documents (a year's corrected
// document, cancelling, status flags, returns from the notebook).

#include "trade/sales/D_Sprzedaz.h"
#include "trade/documents/tests/KindMask.h"
#include "trade/sales/INgPoCOMSprzed.h"
#include "trade/sales/ShlEOpPo.h"
#include "trade/sales/windows/E_OpngJPKDlg.h"
#include "trade/sales/windows/E_Sprzedaz.h"
#include "support/RecordingPresenter.h"
#include "controls/JDBControls.h"
#include "grids/F_GridList.h"
#include "services/ListPrintService.h"
#include "records/DBEdit.h"
#include "trade/documents/NumDokSupport.h"
#include "trade/documents/OperKinds.h"
#include "trade/documents/ShellVatTable.h"
#include "trade/documents/tests/DocumentFixture.h"
#include "trade/documents/tests/SessionAccount.h"
#include "trade/documents/windows/FRVat.h"

#include "goods/delta/D_OperDelta.h"

#include "core/Conversions.h"
#include "services/AppServices.h"
#include "db/SqlConnection.h"
#include "db/SqlErrors.h"
#include "support/ModalDriver.h"
#include "support/Picture.h"
#include "sorvan/C_Sorvan.h"
#include "ui/DataSetTableModel.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QThread>

#include <random>

namespace {

using namespace Qt::StringLiterals;

// Every test works on a fresh module over tables brought to the same known state. The data is
// written before the module is made, and the controller belongs to the module, so ctrl may be used
// only while the module lives.
class DocumentModule : public DocumentController {
protected:
    void SetUp() override
    {
        DocumentController::SetUp();
        for (const char *t : {"TowrPo", "oppo_mag", "numdok_taken", "auto_num", "Magazyny"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        exec(QStringLiteral("DELETE FROM %1._opng_placeholders").arg(auth()));
        exec("INSERT INTO Magazyny (IdnMagazynu, Opis, symbol) VALUES (1, 'Główny', 'MG'), (2, 'Drugi', 'M2')");
        // Without a credit limit: the suite's sales are the buyer's open receivables.
        exec("INSERT INTO kontrah (GUID, Nazwa, Symbol, no_limit) VALUES ('{K1}', 'Odbiorca', 'ODB', 1), "
             "('{KD}', 'Usunięty', 'USU', 0)");
        exec("UPDATE kontrah SET deleted = 1 WHERE GUID = '{KD}'");
        exec("INSERT INTO TowrNg (GUID, Symbol, Nazwa, Vat, usluga, KaucjaGUID) VALUES "
             "('{G1}', 'G1', 'Gwoździe', 15, 0, '')");
        // The single stock row is the base for the stock figures below: 100 pieces of {G1} in
        // warehouse 1, so a saved sale of 3 leaves 97.
        exec("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('{G1}', 1, 100)");
        ResetOperKinds();
        // With this mask and the working date in 2026, the first numbered invoice of a test is FV
        // 1/2026. The mask is set after the kinds are reset, before the module is made.
        SetKindMask(*conn, 1, QStringLiteral("FV %N/%YYYY"));
        Services::Install<INumDokSupport>(std::make_shared<TNumDokSupport>());
        FreeOperDelta();
        module = std::make_unique<TDSprzedaz>();
        ctrl = module->Controller();
        ctrl->WorkingDateOverride = day(2026, 6, 1);
        ctrl->ShowSaveProgress = false;
    }
    void TearDown() override
    {
        module.reset();
        // The dialog function is static and outlives the test, while some tests install one that
        // refers to their own local variables. It is cleared here so that no later call reaches
        // variables that are gone.
        TDSprzedaz::KindDialog() = nullptr;
        FreeOperDelta();
        Services::Install<INumDokSupport>(nullptr);
        ResetOperKinds();
        DocumentController::TearDown();
    }
    // The second database's name comes back already in backticks, ready to be put in front of a
    // table name.
    QString auth() const { return QStringLiteral("`%1_auth`").arg(Db().Name()); }
    TDataSet *header() { return ctrl->GetDataSet(); }
    TDataSet *positions() { return ctrl->GetPoDataSet(); }
    TField *h(const char *name) { return header()->FieldByName(QString::fromLatin1(name)); }
    TField *p(const char *name) { return positions()->FieldByName(QString::fromLatin1(name)); }
    // Opens an edit only if none is open and leaves it open, so a group of fields is set in one
    // edit and the caller decides when to post or cancel.
    void setH(const char *name, const Variant &v)
    {
        if (header()->State() != dsEdit && header()->State() != dsInsert)
            header()->Edit();
        h(name)->SetValue(v);
    }
    // A new document of the kind from the module's controller, the kind
    // chosen by the caller.
    bool create(int rodzaj, int from = 1, int to = 0)
    {
        // Fresh parameters remove what an earlier document left in them, such as a source header.
        // With AskKind off no kind dialog is opened, and the checks that follow the dialog are
        // left out too.
        ctrl->NewParams = TNgTransact();
        ctrl->NewParams.AskKind = false;
        ctrl->NewParams.Rodzaj = rodzaj;
        ctrl->NewParams.ZMagazynu = from;
        ctrl->NewParams.DoMagazynu = to;
        return ctrl->ExecuteAction(17, Variant(), false);
    }
    // Appends a position of {G1} with its amounts already counted. The lookup call comes after the
    // goods' key because it fetches the data for that key, and the quantity, price and rate are
    // set after it so that the test's values are the final ones.
    void position(double ilosc, double cena)
    {
        positions()->Append();
        p("idntowr")->SetAsString(u"{G1}"_s);
        module->PozycjeShell()->ServerLookupField(p("idntowr"));
        p("Ilosc")->SetAsFloat(ilosc);
        p("cenanet")->SetAsFloat(cena);
        p("idnvat")->SetAsInteger(15);
        // Net and VAT are each rounded to cents before the gross is added. For 3 pieces at 10 the
        // net is 30.00, the VAT 30 x 23 / 100 = 6.90 and the gross 36.90.
        const double net = std::round(ilosc * cena * 100) / 100;
        const double vat = std::round(net * 23) / 100;
        p("wartnet")->SetAsFloat(net);
        p("wartvat")->SetAsFloat(vat);
        p("wartbrt")->SetAsFloat(net + vat);
        positions()->Post();
    }
    // Gives a document's two numbers and its deleted mark as one text. A fresh placeholder reads
    // "LOCKED|LOCKED|1", a saved invoice "FV 1/2026||0", and a document with no row gives an empty
    // string, which the tests use to see that it is gone.
    QString row(const QString &guid)
    {
        return probe(QStringLiteral("SELECT CONCAT(nrdokfin, '|', nrdokmag, '|', deleted) FROM opng WHERE GUID = '%1'")
                         .arg(guid));
    }
    // Runs any query that returns one value; the tests use it for statuses and keys as well as for
    // counts.
    QString count(const char *sql) { return probe(QString::fromUtf8(sql)); }

    std::unique_ptr<TDSprzedaz> module;
    TINgPoCOMSprzed *ctrl = nullptr;
};

// ---------------------------------------------------------------- made with the module

TEST_F(DocumentModule, TheModuleComesWithItsListsAndAsksBeforePrinting)
{
    // Turns a dictionary into lines of id and text in the order its records come, so the lists are
    // checked for their sequence and not only for their content.
    const auto rows = [](TClientDataSet *ds) {
        QStringList out;
        for (ds->First(); !ds->Eof(); ds->Next())
            out << QStringLiteral("%1 %2").arg(ds->FieldByName(u"idn"_s)->AsInteger()).arg(ds->FieldByName(u"opis"_s)->AsString());
        return out;
    };
    const QStringList kpr = rows(module->SlownikKPR());
    ASSERT_EQ(kpr.size(), 10);
    QStringList ids;
    for (const QString &r : kpr)
        ids << r.section(u' ', 0, 0);
    EXPECT_EQ(ids.join(u','), u"7,8,10,11,12,13,14,17,16,0"_s);
    EXPECT_EQ(kpr.first(), u"7 Przychód ze sprzedaży towarów i usług"_s);
    EXPECT_EQ(kpr.last(), u"0 Bez zapisu do książki"_s);
    EXPECT_EQ(rows(module->OdliczenieVAT()),
              (QStringList{u"0 100%"_s, u"1 50%"_s, u"2 0%"_s, u"3 75%"_s, u"4 20%"_s, u"5 25%"_s}));

    // Print mode: "ask" when made and after every document; a mode given stays.
    EXPECT_EQ(module->GetControllerMode(), 2);
    // The call sets the mode and hands back the module's one controller. Mode 0 is set next just
    // so that the return to 2 after ResetController can be seen.
    EXPECT_EQ(module->ControllerWithMode(4), ctrl);
    EXPECT_EQ(module->GetControllerMode(), 4);
    module->ControllerWithMode(0);
    module->ResetController();
    EXPECT_EQ(module->GetControllerMode(), 2);

    // The last issue date: yesterday without receipts and invoices, else the newest one's.
    EXPECT_EQ(double(module->LastIssueDate()), double(Date() - 1));
    // The warehouse document is dated 28 May, later than the invoice of 20 May, yet the expected
    // date is the 20th: kind 10 does not count. The new rows have no effect on ReadLastIssueDate
    // until ResetController makes the reading due again.
    exec("INSERT INTO opng (GUID, rodzaj, datawystaw) VALUES ('{F1}', 1, '2026-05-20'), ('{W1}', 10, '2026-05-28')");
    module->ReadLastIssueDate();
    EXPECT_EQ(double(module->LastIssueDate()), double(Date() - 1)) << "read again only when due";
    module->ResetController();
    EXPECT_EQ(double(module->LastIssueDate()), double(day(2026, 5, 20)));
}

// Made at the start, the module tells its step on the splash.
TEST_F(DocumentModule, TheModuleTellsItsStepOnTheSplash)
{
    struct StepsSplash : ISplashScreen {
        QStringList Steps;
        void ShowSplash() override {}
        void ResetProgress() override {}
        void CloseSplash() override {}
        void Step(const QString &Text) override { Steps << Text; }
        void SetStage(int) override {}
        int ElapsedSeconds() override { return 0; }
        void SetStartTime(TDateTime) override {}
        void SetCurrentTime(TDateTime) override {}
        void ShowRemindButton() override {}
    };
    auto splash = std::make_shared<StepsSplash>();
    Services::Install<ISplashScreen>(splash);
    // Services are program-wide, so the splash is taken away when the test ends, also when a check
    // fails.
    const auto drop = qScopeGuard([] { Services::Install<ISplashScreen>(nullptr); });
    // A second module is made here because the fixture's own came before the splash was installed.
    // The list therefore holds the step of this module alone.
    TDSprzedaz made;
    EXPECT_EQ(splash->Steps, QStringList{u"Wczytywanie kartoteki operacji finansowych "_s});
}

// ---------------------------------------------------------------- the placeholder header

TEST_F(DocumentModule, ANewDocumentIsAPlaceholderUntilItsSaveAndGoneWhenGivenUp)
{
    ASSERT_TRUE(create(1)) << shown().toStdString();
    // The key is known before the document is saved, because the row already exists on the server.
    // The test follows this one key through the save to show that the placeholder is turned into
    // the document and not replaced by another row.
    const QString guid = ctrl->GetKeyValue().ToString();
    EXPECT_EQ(row(guid), u"LOCKED|LOCKED|1"_s) << "stored at once";
    EXPECT_EQ(h("nrdokfin")->AsString(), QString()) << "the editor shows no number";
    EXPECT_EQ(count("SELECT COUNT(*) FROM opng WHERE deleted = 0"), u"0"_s) << "no register shows it";

    // Saved: the same row becomes the numbered document.
    setH("kontrGUID", u"{K1}"_s);
    header()->Post();
    position(3, 10);
    EXPECT_TRUE(module->SaveDocument()) << shown().toStdString();
    // The save writes the invoice number, empties the warehouse number and clears the deleted
    // mark. The count of one row that follows excludes a second row beside the placeholder.
    EXPECT_EQ(row(guid), u"FV 1/2026||0"_s);
    EXPECT_EQ(count("SELECT COUNT(*) FROM opng"), u"1"_s);
    module->ResetController();
    EXPECT_EQ(row(guid), u"FV 1/2026||0"_s) << "closing a saved document drops nothing";

    // Given up: asked, No keeps the placeholder, Yes drops it with its positions.
    ASSERT_TRUE(create(1));
    const QString second = ctrl->GetKeyValue().ToString();
    // The position and the JPK row are written straight to the server, so the editor knows nothing
    // of them. They can disappear only if the drop itself removes what belongs to the key.
    exec(QStringLiteral("INSERT INTO oppo (GUID, GUIDNg, idntowr, ilosc) VALUES ('{PX}', '%1', '{G1}', 1)").arg(second));
    exec(QStringLiteral("INSERT INTO opng_ext (guid, jpkP19) VALUES ('%1', '1')").arg(second));
    services.Screen->Calls.clear();
    // A refusal first: the call returns false and the row has to be unchanged. The second call
    // with a consent returns true and the row, its position and its JPK data are gone.
    services.Screen->Answers = {false};
    EXPECT_FALSE(module->DropAbandonedDocument());
    EXPECT_EQ(shown(), u"Question:Dokument ten nie został zaakceptowany!\rCzy na pewno chcesz z niego zrezygnować ?"_s);
    EXPECT_EQ(row(second), u"LOCKED|LOCKED|1"_s);
    services.Screen->Answers = {true};
    EXPECT_TRUE(module->DropAbandonedDocument()) << shown().toStdString();
    EXPECT_EQ(row(second), QString());
    EXPECT_EQ(count("SELECT COUNT(*) FROM oppo WHERE GUID = '{PX}'"), u"0"_s);
    EXPECT_EQ(count("SELECT COUNT(*) FROM opng_ext"), u"0"_s) << "its JPK data goes with it";
    EXPECT_EQ(probe(QStringLiteral("SELECT CAST(ilosc AS DECIMAL(19,2)) FROM TowrPo WHERE IdnTowr = '{G1}'")),
              u"97"_s)
        << "the stock is the saved sale's only";

    // Closed unsaved (the editor asked already): dropped without a question.
    ASSERT_TRUE(create(1));
    const QString third = ctrl->GetKeyValue().ToString();
    services.Screen->Calls.clear();
    // ResetController drops the placeholder without asking, since the question belongs to
    // DropAbandonedDocument. Code that needs the user's consent has to ask before it resets.
    module->ResetController();
    EXPECT_EQ(row(third), QString()) << shown().toStdString();
    EXPECT_TRUE(services.Screen->Calls.filter(u"Question"_s).isEmpty()) << shown().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM opng"), u"1"_s);
}

TEST_F(DocumentModule, WithTheEditTablesSwitchOnAStoredDocumentsPositionsAreReadFromTheCopy)
{
    // The server makes its copy for a logged program session only.
    LogProgramSession();
    ASSERT_TRUE(create(1));
    const QString guid = ctrl->GetKeyValue().ToString();
    setH("kontrGUID", u"{K1}"_s);
    header()->Post();
    position(3, 10);
    position(2, 4);
    ASSERT_TRUE(module->SaveDocument()) << shown().toStdString();
    module->ResetController();
    // Opens the stored document and returns the SQL its positions were read with, together with
    // their number. The document is still open afterwards, so the caller resets the controller in
    // every round.
    const auto open = [&] {
        EXPECT_TRUE(ctrl->ExecuteAction(18, Variant(guid), false)) << shown().toStdString();
        auto *po = dynamic_cast<TClientDataSet *>(positions());
        return std::pair{po ? po->CommandText() : QString(), positions()->RecordCount()};
    };
    // The closing word boundary keeps the two tables apart: an underscore is a word character, so
    // "oppo" followed by "_e" does not match as plain oppo, whichever alternative is tried first.
    const QRegularExpression table(u"\\bFROM\\s+(oppo_e|oppo)\\b"_s, QRegularExpression::CaseInsensitiveOption);
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "switch on" : "switch off");
        SetNewOppoTables(on);
        // The switch is shared by the whole program, so it is turned off at the end of each round,
        // also when a check stops the test early.
        auto off = qScopeGuard([] { SetNewOppoTables(false); });
        const auto [sql, rows] = open();
        EXPECT_EQ(table.match(sql).captured(1).toLower(), on ? u"oppo_e"_s : u"oppo"_s) << shown().toStdString();
        EXPECT_EQ(rows, 2);
        module->ResetController();
    }
}

// What another station holding the program's account could try on the
// placeholders through the server's routine, and the sweep of the
// placeholders of sessions that ended.
TEST_F(DocumentModule, TheServerDropsOnlyPlaceholdersAndSweepsThoseOfEndedSessions)
{
    TestSessionAccount account(*conn, conn->Params(), Db().Name(), u"h7_station"_s, u"h7-Haslo-1"_s);
    // Two sessions of the same account on different stations. The routine has to tell their
    // placeholders apart by the session, since the account gives no difference.
    auto mine = account.Connect("PA", "ala");
    auto other = account.Connect("PB", "ola");
    // Writes what a new document leaves on the server: a header marked LOCKED and deleted, and one
    // position whose key is the header's with "-P" added. The connection is a parameter because
    // the one that writes the row becomes its owner.
    const auto placeholder = [](TSQLConnection &c, const QString &guid) {
        c.ExecuteDirect(QStringLiteral("INSERT INTO opng (GUID, rodzaj, nrdokfin, nrdokmag, deleted) "
                                       "VALUES ('%1', 1, 'LOCKED', 'LOCKED', 1)")
                            .arg(guid));
        c.ExecuteDirect(QStringLiteral("INSERT INTO oppo (GUID, GUIDNg, idntowr, ilosc) VALUES ('%1-P', '%1', '{G1}', 1)")
                            .arg(guid));
    };
    // Turns a refused statement into its message and an accepted one into an empty string, so a
    // case can check either the reason for a refusal or that there was none.
    const auto fails = [](TSQLConnection &c, const QString &sql) {
        try {
            c.ExecuteDirect(sql);
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    placeholder(*other, u"{OTHER}"_s);
    placeholder(*mine, u"{MINE}"_s);
    // These two headers carry real numbers, so they are not noted as placeholders: the table has
    // four headers now, but the notes hold two.
    exec("INSERT INTO opng (GUID, rodzaj, nrdokfin, nrdokmag, deleted) VALUES ('{SAVED}', 1, 'FV 9/2026', '', 0)");
    exec("INSERT INTO opng (GUID, rodzaj, nrdokfin, nrdokmag, deleted) VALUES ('{DEL}', 1, 'FV 8/2026', '', 1)");
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM %1._opng_placeholders").arg(auth())), u"2"_s)
        << "each placeholder is noted with its session";

    // An empty refusal means that the call passes quietly and finds nothing to drop. After every
    // case all four headers and both positions still have to be there, whether the call was
    // refused or simply had no effect.
    struct Case {
        const char *name, *guid, *refusal;
    } cases[] = {
        {"a saved document", "{SAVED}", "Dokument został już zapisany"},
        {"a deleted document with a number", "{DEL}", "Dokument został już zapisany"},
        {"another open session's placeholder", "{OTHER}", "zakładany na innym stanowisku"},
        {"a quote in the key", "' OR 1=1 -- ", ""},
        {"no such document", "{NONE}", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // QuotedString makes the key a literal of the statement, so the case with a quote reaches
        // the routine as an ordinary key that matches no document.
        const QString error =
            fails(*mine, QStringLiteral("CALL opng_placeholder('Drop', %1)").arg(mine->QuotedString(QString::fromUtf8(c.guid))));
        if (*c.refusal) {
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.refusal))) << error.toStdString();
        } else {
            EXPECT_EQ(error, QString());
        }
        EXPECT_EQ(count("SELECT COUNT(*) FROM opng"), u"4"_s);
        EXPECT_EQ(count("SELECT COUNT(*) FROM oppo"), u"2"_s);
    }
    // Inside an open or an XA transaction nothing is dropped (a commit
    // of the routine would end the caller's transaction).
    mine->ExecuteDirect(u"START TRANSACTION"_s);
    EXPECT_TRUE(fails(*mine, u"CALL opng_placeholder('Drop', '{MINE}')"_s).contains(u"transakcj"_s));
    // Ends the open transaction before the next step, since MySQL does not accept XA START inside
    // one.
    mine->ExecuteDirect(u"ROLLBACK"_s);
    mine->ExecuteDirect(u"XA START 'h7'"_s);
    EXPECT_NE(fails(*mine, u"CALL opng_placeholder('Drop', '{MINE}')"_s), QString());
    // An XA transaction has to be ended before it can be rolled back. After that the session is
    // free again for the calls below.
    mine->ExecuteDirect(u"XA END 'h7'"_s);
    mine->ExecuteDirect(u"XA ROLLBACK 'h7'"_s);
    EXPECT_EQ(row(u"{MINE}"_s), u"LOCKED|LOCKED|1"_s);

    // A temporary table named like the header or positions table does not
    // stand in for them, and an unknown action is refused.
    mine->ExecuteDirect(u"CREATE TEMPORARY TABLE opng (GUID VARCHAR(38), nrdokfin VARCHAR(200), nrdokmag VARCHAR(30), "
                        "deleted INT)"_s);
    mine->ExecuteDirect(u"CREATE TEMPORARY TABLE oppo (GUID VARCHAR(38), GUIDNg VARCHAR(38))"_s);
    // A temporary table hides the real one of the same name in its session. This row claims that
    // the saved document is a placeholder; a routine that read it would take {SAVED} for
    // droppable.
    mine->ExecuteDirect(u"INSERT INTO opng VALUES ('{SAVED}', 'LOCKED', 'LOCKED', 1)"_s);
    EXPECT_NE(fails(*mine, u"CALL opng_placeholder('Drop', '{SAVED}')"_s), QString());
    EXPECT_NE(fails(*mine, u"CALL opng_placeholder('Wipe', '{MINE}')"_s), QString());
    // The temporary tables are still there, and the session's own placeholder has to be dropped
    // all the same. The checks that follow read through the fixture's connection, which sees the
    // real tables.
    EXPECT_EQ(fails(*mine, u"CALL opng_placeholder('Drop', '{MINE}')"_s), QString());
    EXPECT_EQ(row(u"{MINE}"_s), QString()) << "its own placeholder is dropped";
    EXPECT_EQ(count("SELECT COUNT(*) FROM oppo WHERE GUIDNg = '{MINE}'"), u"0"_s);
    EXPECT_EQ(row(u"{SAVED}"_s), u"FV 9/2026||0"_s);

    // The sweep leaves the placeholder of an open session; once that
    // session has logged off, its placeholder and positions go.
    EXPECT_EQ(fails(*mine, u"CALL opng_placeholder('Sweep', '')"_s), QString());
    EXPECT_EQ(row(u"{OTHER}"_s), u"LOCKED|LOCKED|1"_s);
    // The session is marked as logged off while its connection stays open. The sweep has to go by
    // the logon's state here, not by the connection, which would still be found alive.
    exec(QStringLiteral("UPDATE %1._db_logons SET state = 'OFF', closed_at = NOW() WHERE connection_id = %2")
             .arg(auth())
             .arg(other->ConnectionId()));
    EXPECT_EQ(fails(*mine, u"CALL opng_placeholder('Sweep', '')"_s), QString());
    EXPECT_EQ(row(u"{OTHER}"_s), QString());
    EXPECT_EQ(count("SELECT COUNT(*) FROM oppo WHERE GUIDNg = '{OTHER}'"), u"0"_s);
    EXPECT_EQ(count("SELECT COUNT(*) FROM opng"), u"2"_s) << "the saved and the deleted documents stay";
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM %1._opng_placeholders").arg(auth())), u"0"_s);

    // Without a logon session the connection is the owner: a connection
    // killed in the middle of its new document leaves it to the sweep.
    auto bare = account.Connect(nullptr, nullptr);
    // This connection has no station and no user, so there is no logon row whose state could tell
    // that it ended. The server's list of connections is the remaining sign, as the next checks
    // show.
    placeholder(*bare, u"{BARE}"_s);
    exec(QStringLiteral("CALL opng_placeholder('Sweep', '')"));
    EXPECT_EQ(row(u"{BARE}"_s), u"LOCKED|LOCKED|1"_s) << "its connection is still there";
    const uint64_t id = bare->ConnectionId();
    exec(QStringLiteral("KILL %1").arg(id));
    // The connection object is given up, and only the number taken above is used to look for it.
    // The loop below asks at most 1500 times with pauses of 20 ms, so it waits about 30 seconds at
    // the longest and ends as soon as the server lists the connection no more.
    bare.reset();
    // The server ends a killed connection in its own time: wait until it is gone.
    for (int i = 0; i < 1500 && probe(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = %1")
                                          .arg(id)) != u"0"_s;
         ++i)
        QThread::msleep(20);
    exec(QStringLiteral("CALL opng_placeholder('Sweep', '')"));
    EXPECT_EQ(row(u"{BARE}"_s), QString());

    // A log-off's sweep of the sessions takes the placeholders with them.
    auto leaving = account.Connect("PC", "ela");
    placeholder(*leaving, u"{LEFT}"_s);
    exec(QStringLiteral("UPDATE %1._db_logons SET state = 'OFF', closed_at = NOW() WHERE connection_id = %2")
             .arg(auth())
             .arg(leaving->ConnectionId()));
    // The placeholder routine is not called here: sweeping the sessions has to remove the row of
    // the ended one by itself.
    exec(QStringLiteral("CALL _sys_logon_sweep()"));
    EXPECT_EQ(row(u"{LEFT}"_s), QString());

    // A placeholder written before the server run had its number (its first
    // logon or sweep draws it) is not taken for one of an earlier run by the
    // sweep that draws the number.
    exec(QStringLiteral("DELETE FROM %1._server_run").arg(auth()));
    auto early = account.Connect(nullptr, nullptr);
    placeholder(*early, u"{EARLY}"_s);
    // With the run's number not drawn yet, the note carries 0. The sweep below draws a number
    // other than 0, and from then on the note and the current run differ although both belong to
    // the same run.
    EXPECT_EQ(probe(QStringLiteral("SELECT server_run FROM %1._opng_placeholders WHERE GUID = '{EARLY}'").arg(auth())),
              u"0"_s);
    exec(QStringLiteral("CALL _sys_logon_sweep()"));
    EXPECT_NE(probe(QStringLiteral("SELECT IFNULL(MAX(run_key), 0) FROM %1._server_run").arg(auth())), u"0"_s)
        << "the sweep drew the run's number";
    exec(QStringLiteral("CALL opng_placeholder('Sweep', '')"));
    // The different run number alone must not condemn the row; its connection is alive, so the new
    // document being written there is kept.
    EXPECT_EQ(row(u"{EARLY}"_s), u"LOCKED|LOCKED|1"_s) << "its connection is still there";
    // One of run 0 written before the server started is of an earlier run
    // that never drew a number (connection numbers start again with a run).
    exec(QStringLiteral("UPDATE %1._opng_placeholders SET created_at = '2000-01-01' WHERE GUID = '{EARLY}'").arg(auth()));
    // The connection is still open, as before, and only the note's time has changed. That time
    // decides: a note of run 0 older than the server's start belongs to another run, whose
    // connection numbers may have been given out again.
    exec(QStringLiteral("CALL opng_placeholder('Sweep', '')"));
    EXPECT_EQ(row(u"{EARLY}"_s), QString()) << "written before the server started";
}

// ---------------------------------------------------------------- before a new document

TEST_F(DocumentModule, ANewDocumentWhoseKindIsAskedIsCheckedBeforeItsHeaderExists)
{
    // The table pairs the dialog's answer with the message and the outcome. Kind 9 needs two
    // different warehouses, so 1 to 1 is refused and 1 to 2 passes; kind 10 needs one, and kind 23
    // passes with none.
    struct Case {
        const char *name;
        int kind, from, to;   // the dialog's answer; kind -1 cancels
        const char *shown;    // what the user is told
        bool made;
    } cases[] = {
        {"the choice cancelled", -1, 0, 0, "", false},
        {"a WZ without warehouses", 10, 0, 0, "Message:Magazyny nie zostały zdeklarowane!", false},
        {"a purchase cost needs no warehouse", 23, 0, 0, "", true},
        {"an MM within one warehouse", 9, 1, 1,
         "Message:Przy wystawianiu dokumentu przesunięcia międzymagazynowego \"MM\",\rmagazyn źródłowy musi być "
         "różny od docelowego.\rOperacja zostanie zignorowana!",
         false},
        {"an MM between two", 9, 1, 2, "", true},
        {"a WZ from one warehouse", 10, 1, 0, "", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM opng");
        services.Screen->Calls.clear();
        int asked = 0;
        // Stands for the kind dialog: it fills the parameters as a user would and returns the
        // kind, with -1 for a cancelled choice. It also checks that the six lowest groups, mask
        // 0x3F, are offered.
        TDSprzedaz::KindDialog() = [&](TNgTransact &params, TGroupSet groups) {
            ++asked;
            EXPECT_EQ(groups, TGroupSet(0x3F));
            params.Rodzaj = c.kind;
            params.ZMagazynu = c.from;
            params.DoMagazynu = c.to;
            return c.kind;
        };
        // Default parameters, unlike those of create(), leave the question about the kind on; the
        // count of one below confirms it.
        ctrl->NewParams = TNgTransact();
        EXPECT_EQ(ctrl->ExecuteAction(17, Variant(), false), c.made);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(shown(), QString::fromUtf8(c.shown));
        // A refused case has to leave no row at all. Checks made after the header would leave a
        // placeholder behind, which this count would show.
        EXPECT_EQ(count("SELECT COUNT(*) FROM opng"), QString::number(c.made ? 1 : 0));
        if (c.made) {
            EXPECT_EQ(h("rodzaj")->AsInteger(), c.kind);
        }
        // Drops the placeholder of a case that passed, so the table is empty again whichever way
        // the case went.
        module->ResetController();
        EXPECT_EQ(count("SELECT COUNT(*) FROM opng"), u"0"_s);
    }

    // A receipt into the warehouse asks whether it is temporary (Yes first).
    TDSprzedaz::KindDialog() = [](TNgTransact &params, TGroupSet) {
        params.Rodzaj = 12;
        params.DoMagazynu = 1;
        return 12;
    };
    services.Screen->Calls.clear();
    // The consent is stored in the header as Tymczasowa = 1. The question belongs to the path
    // through the dialog; the same kind given by create() below brings no question.
    services.Screen->Answers = {true};
    ctrl->NewParams = TNgTransact();
    ASSERT_TRUE(ctrl->ExecuteAction(17, Variant(), false));
    EXPECT_EQ(shown(), u"Question:"_s + TDSprzedaz::TemporaryQuestion);
    EXPECT_EQ(h("Tymczasowa")->AsInteger(), 1);
    module->ResetController();

    // A kind the caller chose is not asked again, nor checked here.
    services.Screen->Calls.clear();
    // A dialog that reports a failure if it is opened at all. It returns the cancelled answer, so
    // the document would not be made either.
    TDSprzedaz::KindDialog() = [](TNgTransact &, TGroupSet) {
        ADD_FAILURE() << "asked again";
        return -1;
    };
    ASSERT_TRUE(create(12, 0, 1));
    EXPECT_EQ(shown(), QString());
    module->ResetController();
    // Without a kind dialog a document that asks for its kind is refused.
    TDSprzedaz::KindDialog() = nullptr;
    // The parameters ask for a kind and no dialog is installed, so the action returns false before
    // a header is written.
    ctrl->NewParams = TNgTransact();
    EXPECT_FALSE(ctrl->ExecuteAction(17, Variant(), false));
    EXPECT_EQ(count("SELECT COUNT(*) FROM opng"), u"0"_s);
}

// ---------------------------------------------------------------- header and positions

TEST_F(DocumentModule, ANewHeaderTakesItsKindsDefaults)
{
    // A kolumnaKPR of -1 means that the column is not compared with a fixed number in that case;
    // its stored value is still compared with the header's below.
    struct Case {
        const char *name;
        int kind, waluta, from, to;
        bool fiscal;
        int kolumnaKPR, nettoDoRozrach, przeliczenie;
    } cases[] = {
        {"a sales invoice", 1, 0, 1, 0, false, 7, 0, 0},
        {"a receipt with a fiscal printer", 0, 0, 1, 0, true, 7, 0, 1},
        {"a purchase invoice", 5, 0, 0, 1, false, 10, 0, 0},
        {"an intra-EU acquisition", 81, 0, 0, 1, false, -1, 1, 0},
        {"a purchase cost", 23, 0, 0, 0, false, 14, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The fiscal printer is a setting of the shared OPNGInfo object, so it is written in every
        // round, and put back to false after the loop. In this table it goes with the receipt,
        // whose Przeliczenie_B_N becomes 1.
        OPNGInfo().DrukarkaFiskalna = c.fiscal;
        ASSERT_TRUE(create(c.kind, c.from, c.to)) << shown().toStdString();
        if (c.kolumnaKPR >= 0) {
            EXPECT_EQ(h("kolumnaKPR")->AsInteger(), c.kolumnaKPR);
        }
        EXPECT_EQ(h("NettoDoRozrach")->AsInteger(), c.nettoDoRozrach);
        EXPECT_EQ(h("Przeliczenie_B_N")->AsInteger(), c.przeliczenie);
        // The row was written when the document was made, and nothing has been saved since. Equal
        // values therefore show that the defaults were in the header before the placeholder was
        // stored.
        EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(kolumnaKPR, '|', CAST(NettoDoRozrach AS SIGNED)) FROM opng WHERE GUID = '%1'")
                            .arg(ctrl->GetKeyValue().ToString())),
                  QStringLiteral("%1|%2").arg(h("kolumnaKPR")->AsInteger()).arg(c.nettoDoRozrach))
            << "the placeholder stores them";
        module->ResetController();
    }
    OPNGInfo().DrukarkaFiskalna = false;
}

TEST_F(DocumentModule, HeaderFieldsKeepTheirDatesRatesAndWarnings)
{
    // The payment form's days from the issue date; the expected payment
    // later by the counterparties' setting.
    reg().WriteInteger(u"DniPowiekszeniaDatyPlatnosciOczekiwanej"_s, 3, u"Kontrah"_s);
    ASSERT_TRUE(create(1));
    // The issue date is set before the payment form, because the days of the form are counted from
    // it. Form 2 moves 1 June to 15 June, fourteen days later, and the setting of 3 days puts the
    // expected payment on 18 June.
    setH("datawystaw", Variant(day(2026, 6, 1)));
    setH("sposobplatn", 2);
    EXPECT_EQ(double(h("dataplatnosci")->AsDateTime()), double(day(2026, 6, 15)));
    EXPECT_EQ(double(h("dataplatnosci_oczekiwana")->AsDateTime()), double(day(2026, 6, 18)));

    // The settlement's rate follows the document's in the same currency only.
    setH("waluta", 978);
    setH("waluta_rozliczen", 978);
    setH("kurs", 4.25);
    EXPECT_DOUBLE_EQ(h("kurs_rozliczen")->AsFloat(), 4.25);
    // The settlement's currency now differs from the document's. The document's new rate 4.30 has
    // to leave the settlement's 1.0 alone, while above, with both currencies 978, the rate 4.25
    // was copied.
    setH("waluta_rozliczen", 0);
    setH("kurs_rozliczen", 1.0);
    setH("kurs", 4.30);
    EXPECT_DOUBLE_EQ(h("kurs_rozliczen")->AsFloat(), 1.0);

    // A VAT date before the sale is pointed out; it stays.
    services.Screen->Calls.clear();
    setH("datasprzed", Variant(day(2026, 6, 10)));
    // The VAT date of 5 June lies before the sale of 10 June, which gives the warning; 12 June
    // lies after it and gives none. The warning does not change the field, so the user may keep an
    // early date.
    setH("data_vat", Variant(day(2026, 6, 5)));
    EXPECT_EQ(shown(), u"Warning:"_s + TDSprzedaz::DataVatText);
    EXPECT_EQ(double(h("data_vat")->AsDateTime()), double(day(2026, 6, 5)));
    services.Screen->Calls.clear();
    setH("data_vat", Variant(day(2026, 6, 12)));
    EXPECT_EQ(shown(), QString());
    header()->Post();
    module->ResetController();

    // A warehouse document carries one date.
    ASSERT_TRUE(create(10));
    setH("datawystaw", Variant(day(2026, 6, 3)));
    // The date typed here is overwritten: after the Post the sale date and the date of receipt are
    // both 3 June, the issue date. The fields agree only once the header has been posted.
    setH("datasprzed", Variant(day(2026, 6, 9)));
    header()->Post();
    EXPECT_EQ(double(h("datasprzed")->AsDateTime()), double(day(2026, 6, 3)));
    EXPECT_EQ(double(h("datawplywu")->AsDateTime()), double(day(2026, 6, 3)));
    module->ResetController();

    // A deleted counterparty is said; it stays.
    ASSERT_TRUE(create(1));
    services.Screen->Calls.clear();
    // {KD} was marked deleted in SetUp. Exactly one message with this text is expected, while
    // other messages would not disturb the count.
    setH("kontrGUID", u"{KD}"_s);
    EXPECT_EQ(services.Screen->Calls.filter(TDSprzedaz::DeletedKontrahentText).size(), 1) << shown().toStdString();
}

TEST_F(DocumentModule, ATypedIssueDateUnlikeTheLastIssuedOnesIsPointedOut)
{
    // No receipt or invoice yet: the last issue date is yesterday.
    const TDateTime other = day(2026, 6, 1);
    // A case is a kind with a typed date. The message is expected only for a sale whose date
    // differs from the last issue date, here yesterday; a purchase, a warehouse document and a
    // quiet controller pass with the same date in silence.
    struct Case {
        const char *name;
        int kind, from, to;
        TDateTime typed;
        bool quiet, said;
    } cases[] = {
        {"a sale dated unlike the last ones", 1, 1, 0, other, false, true},
        {"a sale dated as the last ones", 1, 1, 0, Date() - 1, false, false},
        {"a purchase (the supplier's date)", 5, 0, 1, other, false, false},
        {"a warehouse document", 10, 1, 0, other, false, false},
        {"no user to tell", 1, 1, 0, other, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(create(c.kind, c.from, c.to)) << shown().toStdString();
        // Quiet is set after the document is made, so it applies to the typed date alone, and it
        // is taken back before the module is used again.
        ctrl->Quiet = c.quiet;
        services.Screen->Calls.clear();
        setH("datawystaw", Variant(c.typed));
        EXPECT_EQ(shown(), c.said ? u"Message:"_s + TDSprzedaz::IssueDateText.arg(DateToStr(c.typed)) : QString());
        EXPECT_EQ(double(h("datawystaw")->AsDateTime()), double(c.typed)) << "the date stays";
        ctrl->Quiet = false;
        // The typed date is cancelled rather than posted, and the reset then drops the
        // placeholder, so every case starts without an open document.
        header()->Cancel();
        module->ResetController();
    }
}

TEST_F(DocumentModule, PositionsWarnOfPartPackagesAndTakeTheirCountingFromATypedValue)
{
    reg().WriteBool(u"TylkoPelneOpakowania"_s, true, TOPNGInfo::SettingsPath);
    ASSERT_TRUE(create(1));
    // A warning is due when the quantity is not a whole number of packages: 7 by 3 leaves 1, 6 by
    // 3 leaves nothing. A package size of 0 means no check, and 2.5 by 0.5 is five packages, so
    // fractions have to be divided correctly as well.
    struct Case {
        double ilosc, pack;
        const char *shown;
    } packs[] = {{7, 3, "Warning:U W A G A  Ilość musi być wielokrotnością liczby 3 "}, {6, 3, ""}, {5, 0, ""}, {2.5, 0.5, ""}};
    positions()->Append();
    for (const auto &c : packs) {
        SCOPED_TRACE(c.ilosc);
        services.Screen->Calls.clear();
        // The package size is set before the quantity, so that the new quantity is judged by the
        // size of its own case and not by that of the one before.
        p("ilewopakowaniu")->SetAsFloat(c.pack);
        p("ilosc")->SetAsFloat(c.ilosc);
        EXPECT_EQ(shown(), QString::fromUtf8(c.shown));
        EXPECT_DOUBLE_EQ(p("ilosc")->AsFloat(), c.ilosc) << "the quantity stays";
    }

    // A typed value: the position is counted from it.
    struct Entry {
        // The entry sets how the position is counted afterwards. A typed net value turns 0 into 1
        // but leaves 2 as it is, a gross value gives 4 and a VAT amount gives 6.
        const char *field, *text;
        int before, after;
    } entries[] = {{"wartnetWal", "120,50", 0, 1}, {"wartnetWal", "99", 2, 2}, {"wartbrt", "123", 1, 4},
                   {"wartvat", "23", 1, 6}};
    for (const auto &e : entries) {
        SCOPED_TRACE(e.field);
        p("Rodzaj_Przeliczenia")->SetAsInteger(e.before);
        // SetText takes the value as typed text, with a decimal comma: "120,50" becomes 120.5. The
        // quantities above were set as numbers, which does not go through the text entry.
        p(e.field)->SetText(QString::fromUtf8(e.text));
        EXPECT_EQ(p("Rodzaj_Przeliczenia")->AsInteger(), e.after);
        EXPECT_DOUBLE_EQ(p(e.field)->AsFloat(), QString::fromUtf8(e.text).replace(u',', u'.').toDouble());
    }
    positions()->Cancel();

    // The purchase price: value by quantity, none for no quantity.
    positions()->Append();
    p("wartnet")->SetAsFloat(50);
    // Without a quantity there is nothing to divide by, and the price is 0. With 4 pieces the
    // value of 50 gives 12.5.
    p("ilosc")->SetAsFloat(0);
    EXPECT_EQ(TDSprzedaz::PurchasePriceOf(positions()), 0.0);
    p("ilosc")->SetAsFloat(4);
    EXPECT_EQ(TDSprzedaz::PurchasePriceOf(positions()), 12.5);
    positions()->Cancel();
}

// ---------------------------------------------------------------- before an edited document

TEST_F(DocumentModule, ACorrectionCorrectedAgainLaterOpensReadOnlyForAllButAdministrators)
{
    // {K1} and {K2} are documents in this test and have nothing to do with customers of the same
    // key. Both correct the invoice {F}; {S} corrects it too, but another of its positions.
    exec("INSERT INTO opng (GUID, rodzaj, nrdokfin, domagazynu, deleted) VALUES ('{F}', 1, 'FV 1/2026', 1, 0), "
         "('{K1}', 3, 'KOR 1/2026', 1, 0), ('{K2}', 3, 'KOR 2/2026', 1, 0), ('{S}', 3, 'KOR 3/2026', 1, 0)");
    // The link that counts is GUIDKorPO. The positions of {K1} and {K2} both point to {FP1}, so
    // {K2} comes later for {K1}; the position of {S} points to {FP2}, so it has no later
    // correction although it belongs to the same invoice.
    exec("INSERT INTO oppo (GUID, GUIDNg, idntowr, ilosc, GUIDKorPO, rodzaj) VALUES "
         "('{FP1}', '{F}', '{G1}', 5, '', 1), ('{FP2}', '{F}', '{G1}', 2, '', 1), "
         "('{K1P}', '{K1}', '{G1}', -1, '{FP1}', 3), ('{K2P}', '{K2}', '{G1}', -1, '{FP1}', 3), "
         "('{SP}', '{S}', '{G1}', -1, '{FP2}', 3)");
    // A user whose administrator right can be switched between the cases without installing
    // another one.
    struct AdminUser : DocumentUser {
        bool IsAdministrator() const override { return Admin; }
        bool Admin = false;
    };
    auto admin = std::make_shared<AdminUser>();
    Services::TInstalled<IUser> installed(admin);
    struct Case {
        const char *name, *guid;
        bool administrator, said, readOnly;
    } cases[] = {
        {"a correction corrected again later", "{K1}", false, true, true},
        {"the same for an administrator", "{K1}", true, true, false},
        {"the latest correction", "{K2}", false, false, false},
        {"a correction of other positions", "{S}", false, false, false},
        {"an invoice", "{F}", false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        admin->Admin = c.administrator;
        services.Screen->Calls.clear();
        ASSERT_TRUE(ctrl->ExecuteAction(18, Variant(QString::fromUtf8(c.guid)), false)) << shown().toStdString();
        EXPECT_EQ(shown(), c.said ? u"Message:"_s + TDSprzedaz::LaterCorrectionsText : QString());
        // Read-only shows as SkipApply: the document opens, but its changes are not to be applied.
        // An administrator gets the same message, yet SkipApply stays false.
        EXPECT_EQ(ctrl->SkipApply(), c.readOnly);
        module->ResetController();
    }
    // A later correction that was deleted corrects nothing.
    exec("UPDATE opng SET deleted = 1 WHERE GUID = '{K2}'");
    // Marking {K2} as deleted takes away the one later correction of {K1}, so the count drops to
    // 0. The key with quotes is compared as a value and matches nothing.
    EXPECT_EQ(TDSprzedaz::LaterCorrectionsOf(u"{K1}"_s), 0);
    EXPECT_EQ(TDSprzedaz::LaterCorrectionsOf(u"' OR 1=1 -- "_s), 0);
}

// ---------------------------------------------------------------- the save's question and the VAT table

TEST_F(DocumentModule, ADocumentWithoutPositionsIsSavedOnlyWhenTheUserSaysSo)
{
    // A sale: No keeps it unsaved before anything else is checked; Yes
    // meets the sale's own rule.
    ASSERT_TRUE(create(1));
    const QString guid = ctrl->GetKeyValue().ToString();
    setH("kontrGUID", u"{K1}"_s);
    header()->Post();
    services.Screen->Calls.clear();
    services.Screen->Answers = {false};
    // The question comes before the sale's own checks, so after a refusal the text about missing
    // positions has not been shown yet.
    EXPECT_FALSE(module->SaveDocument());
    EXPECT_EQ(services.Screen->Calls.filter(u"Question:"_s), QStringList{u"Question:"_s + TDSprzedaz::SaveWithoutPositionsQuestion})
        << shown().toStdString();
    EXPECT_TRUE(services.Screen->Calls.filter(TINgPoCOMSprzed::NoPositionsText).isEmpty()) << shown().toStdString();
    EXPECT_EQ(row(guid), u"LOCKED|LOCKED|1"_s) << "No keeps it unsaved";
    services.Screen->Calls.clear();
    services.Screen->Answers = {true};
    // The consent answers the question but does not override the rule for sales: the save still
    // returns false, this time with the message of the controller.
    EXPECT_FALSE(module->SaveDocument());
    EXPECT_EQ(services.Screen->Calls.filter(TINgPoCOMSprzed::NoPositionsText).size(), 1) << shown().toStdString();
    module->ResetController();

    // A purchase invoice: Yes saves it.
    ASSERT_TRUE(create(5, 0, 1));
    const QString cost = ctrl->GetKeyValue().ToString();
    setH("kontrGUID", u"{K1}"_s);
    // The number typed for a purchase is kept by the save. The row below reads K/7/2026 and not a
    // number made from a mask.
    setH("nrdokfin", u"K/7/2026"_s);
    header()->Post();
    services.Screen->Calls.clear();
    services.Screen->Answers = {true};
    EXPECT_TRUE(module->SaveDocument()) << shown().toStdString();
    EXPECT_EQ(services.Screen->Calls.filter(TDSprzedaz::SaveWithoutPositionsQuestion).size(), 1) << shown().toStdString();
    EXPECT_EQ(row(cost), u"K/7/2026||0"_s);
    module->ResetController();

    // With a position nothing is asked; nor for a correction, nor when no
    // user is there to answer.
    ASSERT_TRUE(create(1));
    setH("kontrGUID", u"{K1}"_s);
    header()->Post();
    position(1, 10);
    services.Screen->Calls.clear();
    EXPECT_TRUE(module->SaveDocument()) << shown().toStdString();
    EXPECT_TRUE(services.Screen->Calls.filter(TDSprzedaz::SaveWithoutPositionsQuestion).isEmpty()) << shown().toStdString();
    module->ResetController();
    for (const bool correction : {true, false}) {
        SCOPED_TRACE(correction);
        ASSERT_TRUE(create(correction ? 3 : 1));
        setH("kontrGUID", u"{K1}"_s);
        header()->Post();
        // The two rounds leave out the question for different reasons: the first is a correction
        // with a user present, the second a sale with the controller quiet. The result of the save
        // is not looked at, just the question.
        ctrl->Quiet = !correction;
        services.Screen->Calls.clear();
        module->SaveDocument();
        EXPECT_TRUE(services.Screen->Calls.filter(TDSprzedaz::SaveWithoutPositionsQuestion).isEmpty())
            << shown().toStdString();
        ctrl->Quiet = false;
        module->ResetController();
    }
}

// A net amount typed into the VAT table gives the row's VAT at its rate,
// rounded to the grosz as the server rounds it.
TEST_F(DocumentModule, ANetTypedIntoTheVatTableGivesTheVatTheServerCounts)
{
    // GROUP_CONCAT cuts its result at 1024 bytes by default, which would shorten the server's list
    // silently and make it differ from the client's.
    exec("SET SESSION group_concat_max_len = 1000000");
    ASSERT_TRUE(create(5, 0, 1));
    TShellVatTable *shell = ctrl->VatTable();
    ASSERT_NE(shell, nullptr);
    shell->LoadFromHeader(header());
    TClientDataSet *t = shell->Table();
    ASSERT_TRUE(t->Active());
    // Amounts in cents, chosen for the roundings: at 23% a net of 0.50 gives 0.115, exactly half a
    // cent, and 1.50 gives 0.345. The negative ones show in which direction such a half goes below
    // zero.
    QList<qint64> cents = {10000, 1, 5, 50, 150, 250, 350, 1050, -50, -150, 0, 999999999, 4349, 6522};
    quint32 seed = 146;
    for (int i = 0; i < 40; ++i) {
        // A generator with a fixed start, so every run checks the same amounts. The unsigned
        // product wraps at 32 bits by definition, and the result lies between -3000.00 and
        // 16999.99.
        seed = seed * 1103515245u + 12345u;
        cents << qint64(seed % 2000000) - 300000;
    }
    int checked = 0;
    for (t->First(); !t->Eof(); t->Next()) {
        const int id = t->FieldByName(u"IdVat"_s)->AsInteger();
        if (t->FieldByName(u"Stawka"_s)->AsCurrency().Raw() == 0)
            continue;
        QStringList client, server;
        for (const qint64 c : cents) {
            const QString net = QString::number(double(c) / 100, 'f', 2);
            t->Edit();
            // A Currency holds ten-thousandths, so one cent is 100 raw units. That is why the
            // cents are multiplied by 100 here and the VAT is divided by 10000 below.
            t->FieldByName(u"Netto"_s)->SetAsCurrency(Currency::FromRaw(c * 100));
            client << QStringLiteral("%1:%2").arg(net).arg(double(t->FieldByName(u"Vat"_s)->AsCurrency().Raw()) / 10000,
                                                           0, 'f', 2);
            // Builds one SELECT for each amount with its position in the list as n. The amount is
            // cast from text to DECIMAL, so the server counts without binary fractions, and the
            // later ORDER BY n puts the rows of the union back into the client's order.
            server << QStringLiteral("SELECT %1 AS n, CONCAT('%2:', CAST(ROUND(CAST('%2' AS DECIMAL(19,4)) * `VALUE`, 2) "
                                     "AS DECIMAL(19,2))) AS v FROM erp_vat WHERE ID = %3")
                          .arg(server.size())
                          .arg(net)
                          .arg(id);
            // Leaves the row as it was, so each amount is typed into the same starting state and
            // none is kept in the table.
            t->Cancel();
            ++checked;
        }
        EXPECT_EQ(client.join(u' '), probe(u"SELECT GROUP_CONCAT(v ORDER BY n SEPARATOR ' ') FROM ("_s +
                                         server.join(u" UNION ALL "_s) + u") x"_s))
            << "rate " << id;
    }
    // There are 54 amounts for each rate, so more than 100 checks mean at least two rates above
    // zero. An empty table would otherwise pass with nothing compared.
    EXPECT_GT(checked, 100);
}

// The same typed in the document window's VAT tab: the window shows the
// row's VAT and gross, and the server stores what it showed.
TEST_F(DocumentModule, ANetTypedInTheWindowsVatTabIsStoredAsShown)
{
    ASSERT_TRUE(create(5, 0, 1));
    const QString guid = ctrl->GetKeyValue().ToString();
    setH("kontrGUID", u"{K1}"_s);
    setH("nrdokfin", u"ZAK 12/2026"_s);
    header()->Post();
    TESprzedaz window(ctrl);
    TFRVat *frame = window.FrameVat;
    TClientDataSet *table = ctrl->VatTable()->Table();
    ASSERT_TRUE(table->Locate(u"IdVat"_s, Variant(15)));
    // The dataset counts its records from 1 and the model its rows from 0.
    const int row = table->RecNo() - 1;
    auto *model = qobject_cast<TDataSetTableModel *>(frame->GridVat->model());
    ASSERT_NE(model, nullptr);
    model->MoveToRow(row);
    // The text is put in through the model, as column 1, the net. No cell editor takes part, so
    // the frame is told of the typed column by the direct call that follows.
    ASSERT_TRUE(model->setData(model->index(row, 1), u"1234,57"_s));
    frame->RowTyped(1);
    // 1234.57 x 0.23 = 283.9511, shown as 283,95; together with the net this makes 1 518,52. The
    // server has to store these three amounts, although the document has no positions they could
    // be summed from.
    EXPECT_EQ(model->data(model->index(row, 2)).toString(), u"283,95 zł"_s);
    EXPECT_EQ(model->data(model->index(row, 3)).toString(), u"1 518,52 zł"_s);
    window.PageControl->setCurrentWidget(frame);
    window.resize(800, 560);
    EXPECT_TRUE(SavePicture(&window, u"trade_document_vat_net_typed.png"_s));
    EXPECT_TRUE(SaveLargePicture(&window, u"trade_document_vat_net_typed_large.png"_s));
    // The document has no positions, so the save asks its question; the consent lets it go on.
    services.Screen->Answers = {true};
    ASSERT_TRUE(module->SaveDocument()) << shown().toStdString();
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT_WS('|', CAST(netto AS DECIMAL(19,2)), CAST(vat AS DECIMAL(19,2)), "
                                   "CAST(brutto AS DECIMAL(19,2))) FROM opng WHERE GUID = '%1'")
                        .arg(guid)),
              u"1234.57|283.95|1518.52"_s);
}

// ---------------------------------------------------------------- after a new document's save

TEST_F(DocumentModule, ANewDocumentIsPrintedAfterItsSaveAsItsKindAndTheSettingsSay)
{
    RecordingPresenterScope presenter;
    // Sets the print mode of kind 1 in its dictionary row. That row is not among the tables
    // cleared by SetUp, hence the guard below that writes 0 back.
    const auto automat = [this](int value) {
        exec(QStringLiteral("UPDATE operdoc SET PrintAutomat = %1 WHERE rodzaj = 1").arg(value));
    };
    auto restore = qScopeGuard([&] { automat(0); });
    // The kind's value 0 prints nothing, unless the module is in mode 4. With -1 and mode 2 the
    // user is asked. A kind on the exception list gets the printer dialog, so the parameters
    // change; ";11;" does not contain ";1;", so the list has to be matched with its semicolons.
    struct Case {
        const char *name;
        int automat, mode;
        const char *exceptions;   // "Pytaj o drukarke powystawieniu dok wyjatki"
        bool answer;              // to the print question
        const char *params;       // what the presenter got; empty: nothing printed
        bool asked;
    } cases[] = {
        {"the kind prints nothing", 0, 2, "", true, "", false},
        {"without dialogs the kind's mode does not count", 0, 4, "", true, "aFirstPrint=1;PrintWithNoDialogs=1;", false},
        {"asked and declined", -1, 2, "", false, "", true},
        {"asked and printed", -1, 2, "", true, "aFirstPrint=1;PrintWithNoDialogs=1;", true},
        {"the kind asks", 2, 4, "", true, "aFirstPrint=1;PrintWithNoDialogs=1;", false},
        {"a kind listed for the printer dialog", -1, 4, ";5;1;", true, "aFirstPrint=1;aAutomatic=4;", false},
        {"a kind not listed", -1, 4, ";11;", true, "aFirstPrint=1;PrintWithNoDialogs=1;", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        automat(c.automat);
        reg().WriteString(u"Pytaj o drukarke powystawieniu dok wyjatki"_s, QString::fromUtf8(c.exceptions),
                          u"Wydruki\\FV"_s);
        presenter.Calls.clear();
        ASSERT_TRUE(create(1));
        const QString guid = ctrl->GetKeyValue().ToString();
        setH("kontrGUID", u"{K1}"_s);
        header()->Post();
        position(1, 10);
        // The mode is set after the document was made and before its save, which is where it is
        // used; the reset at the end of the round brings back mode 2.
        module->ControllerWithMode(c.mode);
        services.Screen->Calls.clear();
        services.Screen->Answers = {c.answer};
        ASSERT_TRUE(module->SaveDocument()) << shown().toStdString();
        EXPECT_EQ(services.Screen->Calls.filter(u"Czy chcesz teraz drukować dokument\r\""_s).size(), c.asked ? 1 : 0)
            << shown().toStdString();
        if (*c.params) {
            ASSERT_EQ(presenter.Calls.size(), size_t(1));
            EXPECT_EQ(presenter.Calls[0].Params, QString::fromUtf8(c.params));
            EXPECT_EQ(presenter.Calls[0].Guid, guid);
            EXPECT_EQ(presenter.Calls[0].Variant, c.mode == 4 ? u"NoDialog"_s : QString());
        } else {
            EXPECT_TRUE(presenter.Calls.empty());
        }
        // The saved document edited and saved again prints nothing.
        module->ResetController();
        presenter.Calls.clear();
        ASSERT_TRUE(ctrl->ExecuteAction(18, Variant(guid), false));
        // Mode 4 printed in the table above even for a kind that prints nothing. Here it must not,
        // because the document is no longer new.
        module->ControllerWithMode(4);
        setH("uwagi", u"poprawione"_s);
        EXPECT_TRUE(module->SaveDocument()) << shown().toStdString();
        EXPECT_TRUE(presenter.Calls.empty());
        module->ResetController();
    }

    // A scenario that fails is tried again with the presenter's own choice
    // and no dialogs; the document stays saved when that fails too.
    automat(-1);
    reg().WriteString(u"Pytaj o drukarke powystawieniu dok wyjatki"_s, u";-1;"_s, u"Wydruki\\FV"_s);
    for (const int failures : {1, 2}) {
        SCOPED_TRACE(failures);
        presenter.Calls.clear();
        // The presenter fails as many calls as this says. With 1 the second try succeeds and no
        // error is shown; with 2 both fail and the error appears once. There are two calls in
        // either case, so no third try is made.
        presenter.Failures = failures;
        ASSERT_TRUE(create(1));
        const QString guid = ctrl->GetKeyValue().ToString();
        setH("kontrGUID", u"{K1}"_s);
        header()->Post();
        position(1, 10);
        module->ControllerWithMode(4);
        services.Screen->Calls.clear();
        EXPECT_TRUE(module->SaveDocument()) << shown().toStdString();
        ASSERT_EQ(presenter.Calls.size(), size_t(2));
        EXPECT_EQ(presenter.Calls[1].Scenario, QString());
        EXPECT_EQ(presenter.Calls[1].Params, u"PrintWithNoDialogs=1;aFirstPrint=1;PrintWithNoDialogs=1;"_s);
        EXPECT_EQ(services.Screen->Calls.filter(u"Errorek: Brak scenariusza"_s).size(), failures == 2 ? 1 : 0)
            << shown().toStdString();
        EXPECT_EQ(probe(QStringLiteral("SELECT deleted FROM opng WHERE GUID = '%1'").arg(guid)), u"0"_s);
        module->ResetController();
    }
}

// An issued delivery prints its positions ("Raport Wysylka") on the
// station's printer when the station asks for them, as the server stores
// them; without the setting nothing is printed.
TEST_F(DocumentModule, AnIssuedDeliveryPrintsItsPositionsWhenTheStationAsks)
{
    // Notes what the printing was called with and reads the positions while the call lasts, since
    // the datasets belong to the caller and may be closed afterwards.
    struct TRecordingListPrint : IListPrintService {
        int Calls = 0, Rows = 0;
        double Sum = 0;
        QString Kind, Number;
        TPresentMode Mode = pmNone;
        bool PrintList(const TPrnListRec &, TPresentMode, const QString &, QWidget *) override { return false; }
        bool PrintDeliveryPositions(TDataSet *Header, TDataSet *Positions, const QString &KindName, TPresentMode M,
                                    const QString &, QWidget *) override
        {
            ++Calls;
            Kind = KindName;
            Mode = M;
            Number = Header->FieldByName(u"nrdokfin"_s)->AsString();
            for (Positions->First(); !Positions->Eof(); Positions->Next()) {
                ++Rows;
                Sum += Positions->FieldByName(u"ilosc"_s)->AsFloat();
            }
            return true;
        }
    };
    auto print = std::make_shared<TRecordingListPrint>();
    Services::Install<IListPrintService>(print);
    // Takes away the print service and switches both settings off again, since they are stored
    // outside the test's tables.
    const auto restore = qScopeGuard([this] {
        Services::Install<IListPrintService>(nullptr);
        reg().WriteBool(u"Wymus_druk_dok_dostawy"_s, false, TOPNGInfo::SettingsPath);
        reg().WriteBool(u"Tmp_Wymus_druk_dok_dostawy_QR"_s, false, TOPNGInfo::SettingsPath);
    });
    reg().WriteBool(u"Wymus_druk_dok_dostawy"_s, true, TOPNGInfo::SettingsPath);
    for (const bool asked : {true, false}) {
        SCOPED_TRACE(asked);
        // The other setting stays on for both rounds, so the difference between printing and not
        // printing comes from this one.
        reg().WriteBool(u"Tmp_Wymus_druk_dok_dostawy_QR"_s, asked, TOPNGInfo::SettingsPath);
        *print = TRecordingListPrint();
        ASSERT_TRUE(create(5, 0, 1));
        const QString guid = ctrl->GetKeyValue().ToString();
        setH("kontrGUID", u"{K1}"_s);
        // Each round gets its own number, D/1 and D/2, so the two purchases of the same supplier
        // do not share one.
        setH("nrdokfin", u"D/%1/2026"_s.arg(asked ? 1 : 2));
        header()->Post();
        position(2.5, 10);
        position(4, 1);
        module->ControllerWithMode(4);
        ASSERT_TRUE(module->SaveDocument()) << shown().toStdString();
        module->ResetController();
        if (!asked) {
            EXPECT_EQ(print->Calls, 0);
            continue;
        }
        ASSERT_EQ(print->Calls, 1) << shown().toStdString();
        EXPECT_EQ(print->Mode, pmPrint);
        EXPECT_EQ(print->Number, u"D/1/2026"_s);
        EXPECT_FALSE(print->Kind.isEmpty());
        EXPECT_EQ(QString::number(print->Rows),
                  probe(QStringLiteral("SELECT COUNT(*) FROM oppo WHERE GUIDNg = '%1' AND deleted = 0").arg(guid)));
        EXPECT_DOUBLE_EQ(print->Sum, 6.5);
        // The sums are compared as whole ten-thousandths, 6.5 becoming 65000, which keeps the text
        // of decimals out of the comparison.
        EXPECT_EQ(QString::number(qRound(print->Sum * 10000)),
                  probe(QStringLiteral("SELECT CAST(SUM(ilosc) * 10000 AS SIGNED) FROM oppo WHERE GUIDNg = '%1' AND deleted = 0")
                            .arg(guid)));
    }
}

TEST_F(DocumentModule, StoredDocumentsArePrintedOneByOneAndReceiptsOnTheFiscalPrinter)
{
    RecordingPresenterScope presenter;
    exec("INSERT INTO opng (GUID, rodzaj, nrdokfin, kontrGUID, zmagazynu, paragon_printed) VALUES "
         "('{P1}', 1, 'FV 5/2026', '{K1}', 1, 0), ('{P2}', 1, 'FV 6/2026', '{K1}', 1, 0), "
         "('{R0}', 0, 'PAR 1', '{K1}', 1, 0), ('{R1}', 0, 'PAR 2', '{K1}', 1, 1), ('{R2}', 2, 'RU 1', '{K1}', 1, 2)");
    // Three keys are given and two documents printed: the empty key is passed over without
    // stopping the rest, and the order of the keys is kept.
    EXPECT_TRUE(module->PrintDocuments(1, 4, {QString(), u"{P1}"_s, u"{P2}"_s}));
    ASSERT_EQ(presenter.Calls.size(), size_t(2));
    EXPECT_EQ(presenter.Calls[0].Guid, u"{P1}"_s);
    EXPECT_EQ(presenter.Calls[1].Guid, u"{P2}"_s);
    EXPECT_EQ(presenter.Calls[1].Params, u"aFirstPrint=1;PrintWithNoDialogs=1;"_s);

    // The mark paragon_printed decides for receipts: 0 is printed, 1 is refused as already
    // fiscalised and 2 as in use. An invoice and an unknown key return false without a word, so a
    // caller that wants a message has to give its own.
    struct Case {
        const char *name, *guid, *shown;
        bool printed;
    } cases[] = {
        {"an invoice prints nothing", "{P1}", "", false},
        {"a receipt", "{R0}", "", true},
        {"a fiscalised receipt", "{R1}", "Message:UWAGA\rDokument ten został już zafiskalizowany i nie podlega ponownemu "
                                         "wydrukowi!", false},
        {"a receipt in use", "{R2}", "Message:Dokument ten jest używany!", false},
        {"no such document", "{NONE}", "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        presenter.Calls.clear();
        services.Screen->Calls.clear();
        EXPECT_EQ(module->PrintFiscalReceipt(QString::fromUtf8(c.guid)), c.printed);
        EXPECT_EQ(shown(), QString::fromUtf8(c.shown));
        if (c.printed) {
            ASSERT_EQ(presenter.Calls.size(), size_t(1));
            EXPECT_EQ(presenter.Calls[0].Scenario, u"STPRN_PARAGON"_s);
            EXPECT_EQ(presenter.Calls[0].Params, u"PrintWithNoDialogs=1;"_s);
            EXPECT_EQ(presenter.Calls[0].Variant, u"NoDialog"_s);
        } else {
            EXPECT_TRUE(presenter.Calls.empty());
        }
    }
    // From a receipt's window.
    presenter.Calls.clear();
    // The window's action has to lead to the same scenario as the direct call above. The callback
    // just triggers it; the presenter's record is read after EditStoredSalesDocument has returned.
    WhenModalShown([](QWidget *w) {
        auto *e = qobject_cast<TESprzedaz *>(w);
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(e->ActionParagon->isVisible());
        e->ActionParagon->trigger();
    });
    EXPECT_TRUE(EditStoredSalesDocument(u"{R0}"_s)) << shown().toStdString();
    ASSERT_EQ(presenter.Calls.size(), size_t(1));
    EXPECT_EQ(presenter.Calls[0].Guid, u"{R0}"_s);
    EXPECT_EQ(presenter.Calls[0].Scenario, u"STPRN_PARAGON"_s);
}

TEST_F(DocumentModule, ANewDocumentPaidInCashIsOfferedItsCashDocument)
{
    // Both settings are needed for what is expected below: the first for the offer of a cash
    // document, the second for the message about the warranty that comes with either payment form.
    reg().WriteBool(u"Sprzedaz rozlicz automatycznie przy zapisie"_s, true, u"Rozrachunki"_s);
    reg().WriteInteger(u"Wydruk gwarancji za FV"_s, 2, u"Wydruki\\Gwarancja"_s);
    struct Case {
        const char *name;
        int form;   // 1 cash, 2 transfer
        bool offered;
    } cases[] = {{"paid in cash", 1, true}, {"paid by transfer", 2, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(create(1));
        setH("kontrGUID", u"{K1}"_s);
        setH("sposobplatn", c.form);
        header()->Post();
        position(1, 10);
        services.Screen->Calls.clear();
        if (c.offered) {
            // Asked before the save; the receipt is the server's work in the
            // save, and this firm has no desk with an open report: the save
            // is refused whole and the document stays in the editor.
            services.Screen->Answers = {true};
            EXPECT_FALSE(module->SaveDocument());
            // The question was asked once and agreed to, yet the save failed, so no document of
            // kind 20 may exist. The invoice is still open in the editor, which is what lets the
            // same document be saved again below.
            EXPECT_EQ(services.Screen->Calls.filter(TDSprzedaz::CashKPQuestion).size(), 1) << shown().toStdString();
            EXPECT_EQ(VarToStr(conn->ExecuteQuery(u"SELECT COUNT(*) FROM opng WHERE rodzaj = 20"_s)->Value(0, 0)), u"0"_s);
            services.Screen->Calls.clear();
        }
        // Not wanted (or not offered): saved without a receipt.
        services.Screen->Answers = {false};
        // The second attempt in the cash case, the first in the transfer case. The recorded calls
        // were cleared in between, so the question is counted once more for cash and not at all
        // for a transfer.
        ASSERT_TRUE(module->SaveDocument()) << shown().toStdString();
        EXPECT_EQ(services.Screen->Calls.filter(u"Message:"_s + TDSprzedaz::WarrantyMissingText).size(), 1)
            << shown().toStdString();
        EXPECT_EQ(services.Screen->Calls.filter(TDSprzedaz::CashKPQuestion).size(), c.offered ? 1 : 0)
            << shown().toStdString();
        EXPECT_EQ(services.Screen->Calls.filter(TDSprzedaz::CashMissingText).size(), 0);
        module->ResetController();
    }
}

// ---------------------------------------------------------------- operations on stored documents

TEST_F(DocumentModule, TheCorrectedDocumentOfAnEarlierYearIsReadFromItsYearTable)
{
    // A table left by an interrupted run would make the CREATE fail, so it is removed first; the
    // guard removes it again at the end.
    exec("DROP TABLE IF EXISTS opng2023");
    exec("CREATE TABLE opng2023 LIKE opng");
    auto drop = qScopeGuard([this] { exec("DROP TABLE IF EXISTS opng2023"); });
    exec("INSERT INTO opng (GUID, rodzaj, nrdokfin) VALUES ('{NOW}', 1, 'FV 1/2026')");
    exec("INSERT INTO opng2023 (GUID, rodzaj, nrdokfin) VALUES ('{OLD}', 1, 'FV 7/2023')");
    // Year 0 means the current table, and 2023 leads to opng2023. The same key is found in one and
    // not in the other, so the year really chooses the table. A year without a table and a
    // negative one end as "not found", not as an error.
    struct Case {
        const char *name, *guid;
        int year;
        const char *number;   // empty: not found
    } cases[] = {
        {"this year's", "{NOW}", 0, "FV 1/2026"},
        {"an earlier year's", "{OLD}", 2023, "FV 7/2023"},
        {"not in that year", "{NOW}", 2023, ""},
        {"a year without a table", "{OLD}", 2019, ""},
        {"a quote in the key", "' OR '1'='1", 2023, ""},
        {"a year that is no year", "{OLD}", -2023, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A value no case uses as a year. When nothing is found it has to be 5 still, which shows
        // that the controller is written to only after the document was found.
        ctrl->RokKorekty = 5;
        ctrl->NewParams = TNgTransact();
        const bool found = module->OpenOriginalOfYear(QString::fromUtf8(c.guid), c.year);
        EXPECT_EQ(found, *c.number != 0);
        if (found) {
            // The controller is given a pointer to the module's own dataset, not a copy, so the
            // next reading through the module also changes what the parameters point to.
            EXPECT_EQ(ctrl->NewParams.SourceHeader, module->OriginalOfYear());
            EXPECT_EQ(ctrl->NewParams.SourceHeader->FieldByName(u"nrdokfin"_s)->AsString(), QString::fromUtf8(c.number));
            EXPECT_EQ(ctrl->RokKorekty, c.year);
        } else {
            EXPECT_EQ(ctrl->NewParams.SourceHeader, nullptr) << "the controller is left as it was";
            EXPECT_EQ(ctrl->RokKorekty, 5);
        }
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM opng2023"), u"1"_s);
}

// Cancelled by a correction that takes every position back; once only.
TEST_F(DocumentModule, ADocumentIsCancelledOnceByAZeroingCorrection)
{
    // The cancelled mark is the server's, set for a logged session.
    LogProgramSession();
    ASSERT_TRUE(create(1));
    const QString guid = ctrl->GetKeyValue().ToString();
    setH("kontrGUID", u"{K1}"_s);
    header()->Post();
    position(3, 10);
    position(2, 7.5);
    ASSERT_TRUE(module->SaveDocument()) << shown().toStdString();
    module->ResetController();
    // A flag that is set already, so the cancelling can be seen to add its own: 2 with 4 added
    // makes 6.
    exec(QStringLiteral("UPDATE opng SET status = 2 WHERE GUID = '%1'").arg(guid));
    const QString stock = u"SELECT CONCAT(CAST(ilosc AS DECIMAL(19,2))) FROM TowrPo WHERE IdnTowr = '{G1}'"_s;
    EXPECT_EQ(probe(stock), u"95.00"_s);

    // No: nothing happens.
    services.Screen->Calls.clear();
    services.Screen->Answers = {false};
    EXPECT_FALSE(module->CancelDocument(guid));
    EXPECT_EQ(shown(), u"Question:"_s + TDSprzedaz::CancelQuestion);
    EXPECT_EQ(count("SELECT COUNT(*) FROM opng"), u"1"_s);

    services.Screen->Answers = {true};
    EXPECT_TRUE(module->CancelDocument(guid)) << shown().toStdString();
    // Looks for whatever document is not the original. It has to be a correction, kind 3, with the
    // original's number after "Anulowanie: " and its key in korektaGUID, and it has to be saved,
    // not left as a placeholder.
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(rodzaj, '|', nrdokfin, '|', korektaGUID, '|', deleted) FROM opng "
                                   "WHERE GUID <> '%1'")
                        .arg(guid)),
              QStringLiteral("3|Anulowanie: FV 1/2026|%1|0").arg(guid));
    // The correction reverses the sums of the original: 3 + 2 pieces become -5, 30 + 15 net
    // becomes -45, and the gross with 23% is -55.35. The stock goes from 95 back to 100.
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(CAST(SUM(P.ilosc) AS DECIMAL(19,2)), '|', CAST(SUM(P.wartnet) AS "
                                   "DECIMAL(19,2)), '|', CAST(N.brutto AS DECIMAL(19,2))) FROM oppo P JOIN opng N ON "
                                   "N.GUID = P.GUIDNg WHERE N.GUID <> '%1' GROUP BY N.GUID")
                        .arg(guid)),
              u"-5.00|-45.00|-55.35"_s);
    EXPECT_EQ(probe(QStringLiteral("SELECT status FROM opng WHERE GUID = '%1'").arg(guid)), u"6"_s)
        << "the cancelled flag added to the others";
    EXPECT_EQ(probe(stock), u"100.00"_s);

    // Twice: refused, nothing new.
    services.Screen->Calls.clear();
    // No answer is prepared and no question expected: the refusal comes before the question, and
    // the count stays at the original and its one correction.
    EXPECT_FALSE(module->CancelDocument(guid));
    EXPECT_EQ(shown(), u"Message:"_s + TDSprzedaz::CancelledAgainText);
    EXPECT_EQ(count("SELECT COUNT(*) FROM opng"), u"2"_s);
    // A document that is not there is in nobody's hands to cancel.
    services.Screen->Calls.clear();
    EXPECT_FALSE(module->CancelDocument(u"{NONE}"_s));
    EXPECT_EQ(shown(), u"Message:"_s + TDSprzedaz::InUseText);
}

TEST_F(DocumentModule, ReconcilingADocumentCountsItsValuesFromItsPositionsAgain)
{
    ASSERT_TRUE(create(1));
    const QString guid = ctrl->GetKeyValue().ToString();
    setH("kontrGUID", u"{K1}"_s);
    header()->Post();
    position(3, 10);
    position(2, 7.5);
    ASSERT_TRUE(module->SaveDocument()) << shown().toStdString();
    module->ResetController();
    const QString totals = QStringLiteral("SELECT CONCAT(CAST(netto AS DECIMAL(19,2)), '|', CAST(vat AS DECIMAL(19,2)), "
                                          "'|', CAST(brutto AS DECIMAL(19,2)), '|', ilepoz) FROM opng WHERE GUID = '%1'")
                               .arg(guid);
    const QString stored = probe(totals);
    // The positions are worth 30 and 15 net with 6.90 and 3.45 of VAT, which gives 45.00, 10.35
    // and 55.35 in two positions. The stored text is also the target after the reconciliation.
    EXPECT_EQ(stored, u"45.00|10.35|55.35|2"_s);
    // All four values are made wrong together, so each of them has to be counted again and not
    // merely left alone.
    exec(QStringLiteral("UPDATE opng SET netto = 1, vat = 2, brutto = 3, ilepoz = 7 WHERE GUID = '%1'").arg(guid));
    EXPECT_TRUE(module->ReconcileValues(guid)) << shown().toStdString();
    EXPECT_EQ(probe(totals), stored);
    EXPECT_EQ(count("SELECT COUNT(*) FROM opng"), u"1"_s);
    EXPECT_FALSE(module->ReconcileValues(u"{NONE}"_s));
}

TEST_F(DocumentModule, TheStoredDocumentsWindowRunsItsOperationsOnceItLetsTheDocumentGo)
{
    // The cancelled mark is the server's, set for a logged session.
    LogProgramSession();
    ASSERT_TRUE(create(1));
    const QString guid = ctrl->GetKeyValue().ToString();
    setH("kontrGUID", u"{K1}"_s);
    header()->Post();
    position(3, 10);
    ASSERT_TRUE(module->SaveDocument()) << shown().toStdString();
    module->ResetController();
    // A wrong net amount that the reconciliation has to put right; as long as it reads 1.00, the
    // operation has not run.
    exec(QStringLiteral("UPDATE opng SET netto = 1 WHERE GUID = '%1'").arg(guid));
    const QString netto = QStringLiteral("SELECT CONCAT(CAST(netto AS DECIMAL(19,2))) FROM opng WHERE GUID = '%1'").arg(guid);

    // A changed document is not let go: the user is told, nothing runs.
    WhenModalShown([](QWidget *w) {
        auto *e = qobject_cast<TESprzedaz *>(w);
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(e->ActionAnuluj->isVisible());
        EXPECT_TRUE(e->ActionPrzelicz->isVisible());
        EXPECT_FALSE(e->ActionDataPotw->isVisible()) << "an invoice is no correction";
        TDataSet *h = e->DS->DataSet();
        // The edit is begun and not posted, so the window holds an unsaved change when the action
        // is triggered.
        h->Edit();
        h->FieldByName(u"nrdokfin"_s)->SetAsString(u"FV 77/2026"_s);
        e->ActionPrzelicz->trigger();
        // Gives the change up before closing, so closing the window does not save the altered
        // number.
        e->CancelUpdates();
        e->close();
    });
    services.Screen->Calls.clear();
    services.Screen->Answers = {true};
    EditStoredSalesDocument(guid);
    EXPECT_TRUE(shown().contains(TESprzedaz::OperationUnsavedText)) << shown().toStdString();
    EXPECT_EQ(probe(netto), u"1.00"_s);

    // Reconciled, then cancelled from the window.
    for (const char *action : {"ActionPrzelicz", "ActionAnuluj"}) {
        // The order of the two actions matters: the net is put right first and the document
        // cancelled after it. Each action gets its own opening of the window, and a true result
        // says that the operation was carried out.
        WhenModalShown([action](QWidget *w) { w->findChild<QAction *>(QString::fromLatin1(action))->trigger(); });
        services.Screen->Answers = {true};
        EXPECT_TRUE(EditStoredSalesDocument(guid)) << action << shown().toStdString();
    }
    // 3 pieces at 10 give 30.00 again, and the flag 4 is tested by itself because other flags may
    // be set beside it. One row with korektaGUID filled means one correction.
    EXPECT_EQ(probe(netto), u"30.00"_s);
    EXPECT_EQ(probe(QStringLiteral("SELECT status & 4 FROM opng WHERE GUID = '%1'").arg(guid)), u"4"_s);
    EXPECT_EQ(count("SELECT COUNT(*) FROM opng WHERE korektaGUID <> ''"), u"1"_s);

    // The correction's window sets its confirmation date, also its VAT date.
    const QString correction = count("SELECT GUID FROM opng WHERE korektaGUID <> ''");
    WhenModalShown([](QWidget *w) {
        auto *e = qobject_cast<TESprzedaz *>(w);
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(e->ActionDataPotw->isVisible());
        e->ActionDataPotw->trigger();
    });
    // The value handed to the window when it asks for the date. It has to arrive in both columns,
    // the confirmation and the VAT date.
    services.Screen->Values = {Variant(day(2026, 6, 15))};
    EXPECT_TRUE(EditStoredSalesDocument(correction)) << shown().toStdString();
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(korekta_data_potw, '|', data_vat) FROM opng WHERE GUID = '%1'")
                        .arg(correction)),
              u"2026-06-15|2026-06-15"_s);
}

TEST_F(DocumentModule, AnInternalNumberIsTheNextOfItsSeriesAndNeverGivenTwice)
{
    SetKindMask(*conn, 1, QStringLiteral("W %N/%YYYY"), true);
    // The series of kind 1 without a VAT register: 4 is the highest stored
    // number; a deleted document, another kind and another register do not count.
    ASSERT_TRUE(create(1));
    const QString guid = ctrl->GetKeyValue().ToString();
    // The register is taken from the new header, so the rows below can be put into the same
    // series, or into another one with rv + 1.
    const int rv = h("RV_Id")->AsInteger();
    exec(QStringLiteral("INSERT INTO opng (GUID, rodzaj, RV_Id, nrwewn_int, deleted, nrdokfin) VALUES "
                        "('{S1}', 1, %1, 4, 0, 'FV 1/2026'), ('{S2}', 1, %1, 9, 1, 'FV 2/2026'), "
                        "('{S3}', 2, %1, 7, 0, 'PA 1'), ('{S4}', 1, %2, 8, 0, 'FV 3/2026')")
             .arg(rv)
             .arg(rv + 1));
    {
        TESprzedaz window(ctrl);
        // Of the stored numbers 4, 9, 7 and 8 just the 4 is in the series: the 9 is on a deleted
        // document, the 7 on another kind, the 8 in another register. The next number is 5, shown
        // as W 5/2026.
        window.BtnNrWewn->click();
        EXPECT_EQ(window.LNrWewn->text(), u"wewn.: W 5/2026"_s) << shown().toStdString();
    }
    EXPECT_EQ(h("nrwewn_int")->AsInteger(), 5);
    EXPECT_EQ(probe(QStringLiteral("SELECT nrwewn_int FROM opng WHERE GUID = '%1'").arg(guid)), u"5"_s)
        << "held by the new document from the moment it was given";
    // Another station's new document takes the next one; asked again, the
    // first takes the one after it.
    exec(QStringLiteral("INSERT INTO opng (GUID, rodzaj, RV_Id, nrdokfin, nrdokmag, deleted) VALUES "
                        "('{S5}', 1, %1, 'LOCKED', 'LOCKED', 1)")
             .arg(rv));
    // The same call is used twice: here it gives 6 to the other station's document, and later it
    // is tried inside a transaction, where it has to fail and leave the 6 in place.
    const QString take = QStringLiteral("CALL opng_nrwewn_take('{S5}', 1, %1, '', 0, -1)").arg(rv);
    EXPECT_EQ(probe(take), u"6"_s);
    // The document held 5 and asks again. It gets 7, since 5 and 6 are given already; a number
    // once given is not handed back to the series.
    EXPECT_EQ(TDSprzedaz::AssignInternalNumber(header()), 7);
    // Inside an open transaction the number is not given.
    TSQLConnection other;
    other.SetParams(conn->Params());
    other.Open();
    other.ExecuteDirect(u"START TRANSACTION"_s);
    EXPECT_THROW(other.ExecuteDirect(take), std::exception);
    other.ExecuteDirect(u"ROLLBACK"_s);
    EXPECT_EQ(probe("SELECT nrwewn_int FROM opng WHERE GUID = '{S5}'"), u"6"_s);
    // A hostile key or proof kind is a value, and a kind of group 5 or above
    // is not numbered here.
    const char *numbers = "SELECT GROUP_CONCAT(GUID, '=', nrwewn_int ORDER BY GUID) FROM opng";
    const QString before = count(numbers);
    // The hostile texts form a series of their own with nothing in it, so the answer is its first
    // number, 1. No document has that key, so the list of numbers before and after is the same.
    EXPECT_EQ(probe("CALL opng_nrwewn_take('x'' OR ''1''=''1', 1, 0, 'a'' OR 1 -- ', 1, -1)"), u"1"_s);
    EXPECT_EQ(count(numbers), before);
    // Looks up the first kind above group 4 in the dictionary instead of naming one. A slot
    // without a kind gives a null pointer, hence the test before grupa is read.
    int group5 = -1;
    for (int r = 0; r < OperKindCount && group5 < 0; ++r)
        if (OperKindOf(r) && OperKindOf(r)->grupa > 4)
            group5 = r;
    ASSERT_GE(group5, 0);
    setH("rodzaj", group5);
    header()->Post();
    // The refusal is reported as -1, and the number 7 the document already had is neither cleared
    // nor raised.
    EXPECT_EQ(TDSprzedaz::AssignInternalNumber(header()), -1);
    EXPECT_EQ(probe(QStringLiteral("SELECT nrwewn_int FROM opng WHERE GUID = '%1'").arg(guid)), u"7"_s);
}

TEST_F(DocumentModule, TheStatusFlagIsAddedOrClearedWithTheRight)
{
    exec("INSERT INTO opng (GUID, rodzaj, nrdokfin, kontrGUID, domagazynu, zmagazynu, status) VALUES "
         "('{S1}', 1, 'FV 3/2026', '{K1}', 0, 1, 6)");
    exec("INSERT INTO oppo (GUID, GUIDNg, idntowr, ilosc, cenanet, wartnet, wartvat, wartbrt, idnvat, rodzaj, zmagazynu) "
         "VALUES ('{S1P}', '{S1}', '{G1}', 1, 10, 10, 2.3, 12.3, 15, 1, 1)");
    // The level of this right decides: 5 allows the change, and with 0 further down the same call
    // returns false and the status stays.
    user->Levels[u"opng|EditStatus"_s] = 5;
    // The status 6 gets the flag 1 added and becomes 7; the two flags it had are kept.
    EXPECT_TRUE(module->SetSentStatus(u"{S1}"_s, 1)) << shown().toStdString();
    EXPECT_EQ(count("SELECT status FROM opng WHERE GUID = '{S1}'"), u"7"_s);
    // A value of 0 is not a flag to add but clears the whole status: 7 becomes 0, not 6.
    EXPECT_TRUE(module->SetSentStatus(u"{S1}"_s, 0)) << shown().toStdString();
    EXPECT_EQ(count("SELECT status FROM opng WHERE GUID = '{S1}'"), u"0"_s);
    user->Levels[u"opng|EditStatus"_s] = 0;
    EXPECT_FALSE(module->SetSentStatus(u"{S1}"_s, 8));
    EXPECT_EQ(count("SELECT status FROM opng WHERE GUID = '{S1}'"), u"0"_s);
    // From the document's window: marked sent, then cleared.
    user->Levels[u"opng|EditStatus"_s] = 5;
    // The window's two actions have to do the same as the direct calls, in this order, because the
    // second needs something to clear.
    for (const auto &[action, status] : {std::pair{"ActionWyslany", "1"}, std::pair{"ActionWyczyscStatus", "0"}}) {
        WhenModalShown([action](QWidget *w) { w->findChild<QAction *>(QString::fromLatin1(action))->trigger(); });
        EXPECT_TRUE(EditStoredSalesDocument(u"{S1}"_s)) << action << shown().toStdString();
        EXPECT_EQ(count("SELECT status FROM opng WHERE GUID = '{S1}'"), QString::fromLatin1(status)) << action;
    }
}

// A return takes back what the notebook holds, at most what was issued to
// the customer and not invoiced, and the notebook keeps the rest.
TEST_F(DocumentModule, AReturnTakesBackWhatTheNotebookHoldsUpToWhatWasIssued)
{
    exec("DELETE FROM notatnik_zwrotow");
    exec("INSERT INTO TowrNg (GUID, Symbol, Nazwa, Vat, usluga, KaucjaGUID) VALUES "
         "('{G2}', 'G2', 'Śruby', 15, 0, ''), ('{G3}', 'G3', 'Nity', 15, 0, '')");
    exec("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('{G2}', 1, 100), ('{G3}', 1, 100)");
    exec("INSERT INTO kontrah (GUID, Nazwa, Symbol) VALUES ('{K2}', 'Drugi', 'DRU')");
    // WZ documents: to K1 3 x G1 and 8 x G2; to K2 4 x G1, all invoiced.
    exec("INSERT INTO opng (GUID, rodzaj, kontrGUID, zmagazynu, deleted) VALUES ('{W1}', 10, '{K1}', 1, 0), "
         "('{W2}', 10, '{K2}', 1, 0)");
    // The last two columns mark a position as invoiced. They are empty for what K1 was issued and
    // filled for K2, so K2 has nothing left that could be returned.
    exec("INSERT INTO oppo (GUID, GUIDNg, idntowr, ilosc, cenanet, idnvat, rodzaj, zmagazynu, IdnWZ, idnwz_guid) VALUES "
         "('{W1a}', '{W1}', '{G1}', 3, 10, 15, 10, 1, 0, ''), ('{W1b}', '{W1}', '{G2}', 8, 4, 15, 10, 1, 0, ''), "
         "('{W2a}', '{W2}', '{G1}', 4, 10, 15, 10, 1, 7, '{FV}')");
    exec("INSERT INTO notatnik_zwrotow (KontrGUID, Magazyn, idnTowr, Ilosc) VALUES ('{K1}', 0, '{G1}', 5), "
         "('{K1}', 0, '{G2}', 5), ('{K1}', 0, '{G3}', 2), ('{K2}', 0, '{G1}', 1)");

    // The result is the number of documents made. K2 has a piece in the notebook, but nothing
    // issued and not invoiced, so there is none.
    EXPECT_EQ(module->CreateReturnDocument(u"{K2}"_s), 0) << "all of K2's WZ were invoiced";
    // From the window of a WZ of the counterparty.
    WhenModalShown([](QWidget *w) {
        auto *e = qobject_cast<TESprzedaz *>(w);
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(e->ActionZwrot->isVisible());
        e->ActionZwrot->trigger();
    });
    EXPECT_TRUE(EditStoredSalesDocument(u"{W1}"_s)) << shown().toStdString();
    // For each goods item the smaller amount counts: 5 noted and 3 issued give 3, 5 noted and 8
    // issued give 5. {G3} was not issued and is missing from the return. Quantities are negative
    // in a document of kind 70.
    EXPECT_EQ(probe("SELECT CONCAT(N.rodzaj, '|', N.domagazynu, '|', GROUP_CONCAT(CONCAT(P.idntowr, ':', "
                    "CAST(P.ilosc AS DECIMAL(9,1))) ORDER BY P.idntowr)) FROM opng N JOIN oppo P ON P.GUIDNg = N.GUID "
                    "WHERE N.rodzaj = 70 GROUP BY N.GUID"),
              u"70|1|{G1}:-3.0,{G2}:-5.0"_s);
    // What was taken is subtracted and the rest stays: 5 - 3 = 2 of {G1}, 5 - 5 = 0 of {G2}. A row
    // that reaches 0 is kept, not deleted.
    EXPECT_EQ(probe("SELECT GROUP_CONCAT(CONCAT(KontrGUID, idnTowr, ':', CAST(Ilosc AS DECIMAL(9,1))) ORDER BY "
                    "KontrGUID, idnTowr) FROM notatnik_zwrotow"),
              u"{K1}{G1}:2.0,{K1}{G2}:0.0,{K1}{G3}:2.0,{K2}{G1}:1.0"_s)
        << "never-issued goods stay in the notebook";
    // The delivery rows above were inserted directly and did not move the stock, so it still stood
    // at 100 and rises by the 3 and 5 that came back.
    EXPECT_EQ(probe("SELECT GROUP_CONCAT(CONCAT(IdnTowr, ':', CAST(ilosc AS DECIMAL(9,1))) ORDER BY IdnTowr) FROM TowrPo "
                    "WHERE Magazyn = 1"),
              u"{G1}:103.0,{G2}:105.0,{G3}:100.0"_s)
        << "the goods are back in the warehouse they were issued from";
    // What came back no longer counts as issued: nothing more to return.
    EXPECT_EQ(module->CreateReturnDocument(u"{K1}"_s), 0);
}

// Generated customers, each issued some of a goods item and holding it in
// the notebook in one to three rows: the return takes the rows' sum up to
// what was issued, the stock rises by that, and the notebook keeps the
// rest. The smallest case that took back more first: 8 issued, 5 + 5 noted.
TEST_F(DocumentModule, AReturnTakesAtMostWhatWasIssuedSummedPerGoods)
{
    exec("DELETE FROM notatnik_zwrotow");
    struct Case {
        int issued;
        std::vector<int> noted;
    };
    // Both rows fit under the 8 issued when looked at one by one, yet together they are 10. The
    // limit has to apply to the sum: 8 come back, 2 stay in the notebook and the stock becomes
    // 108.
    std::vector<Case> cases{{8, {5, 5}}};
    // A fixed start repeats the same cases with the same library. The distributions are not
    // prescribed in detail by the standard, so another library may draw other numbers; the checks
    // are therefore counted from the case and not written down.
    std::mt19937 rng(163);
    for (int i = 0; i < 5; ++i) {
        Case c{std::uniform_int_distribution<int>(1, 12)(rng), {}};
        for (int n = std::uniform_int_distribution<int>(1, 3)(rng); n > 0; --n)
            c.noted.push_back(std::uniform_int_distribution<int>(1, 8)(rng));
        cases.push_back(c);
    }
    int n = 0;
    for (const Case &c : cases) {
        ++n;
        // Every case has its own customer and its own goods, so the sums below need no cleaning
        // between the rounds.
        const QString k = u"{ZK%1}"_s.arg(n), g = u"{ZG%1}"_s.arg(n);
        SCOPED_TRACE(QStringLiteral("issued %1, noted %2 rows").arg(c.issued).arg(c.noted.size()).toStdString());
        exec(u"INSERT INTO kontrah (GUID, Nazwa, Symbol) VALUES ('%1', 'Zwracający %2', 'ZW%2')"_s.arg(k).arg(n));
        exec(u"INSERT INTO TowrNg (GUID, Symbol, Nazwa, Vat, usluga, KaucjaGUID) VALUES ('%1', 'ZG%2', 'Skrzynka', 15, 0, '')"_s
                 .arg(g)
                 .arg(n));
        exec(u"INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('%1', 1, 100)"_s.arg(g));
        exec(u"INSERT INTO opng (GUID, rodzaj, kontrGUID, zmagazynu, deleted) VALUES ('{ZW%1}', 10, '%2', 1, 0)"_s.arg(n).arg(k));
        exec(u"INSERT INTO oppo (GUID, GUIDNg, idntowr, ilosc, cenanet, idnvat, rodzaj, zmagazynu, IdnWZ, idnwz_guid) "
             "VALUES ('{ZW%1P}', '{ZW%1}', '%2', %3, 4, 15, 10, 1, 0, '')"_s.arg(n).arg(g).arg(c.issued));
        int noted = 0;
        for (const int q : c.noted) {
            exec(u"INSERT INTO notatnik_zwrotow (KontrGUID, Magazyn, idnTowr, Ilosc) VALUES ('%1', 0, '%2', %3)"_s.arg(k, g).arg(q));
            noted += q;
        }
        // The one figure all three checks rest on: the return has it as a negative quantity, the
        // stock grows by it and the notebook loses it, so no piece is lost or counted twice.
        const int back = std::min(noted, c.issued);
        EXPECT_EQ(module->CreateReturnDocument(k), 1) << shown().toStdString();
        EXPECT_EQ(probe(u"SELECT CAST(SUM(P.ilosc) AS DECIMAL(9,1)) FROM opng N JOIN oppo P ON P.GUIDNg = N.GUID "
                        "WHERE N.rodzaj = 70 AND N.kontrGUID = '%1'"_s.arg(k))
                      .toDouble(),
                  -back);
        EXPECT_EQ(probe(u"SELECT CAST(ilosc AS DECIMAL(9,1)) FROM TowrPo WHERE IdnTowr = '%1' AND Magazyn = 1"_s.arg(g))
                      .toDouble(),
                  100 + back);
        EXPECT_EQ(probe(u"SELECT CAST(SUM(Ilosc) AS DECIMAL(9,1)) FROM notatnik_zwrotow WHERE KontrGUID = '%1'"_s.arg(k))
                      .toDouble(),
                  noted - back);
    }
}

// ---------------------------------------------------------------- the header's JPK data and code lists

TEST_F(DocumentModule, TheJpkDataOfADocumentIsItsRowMadeOnOpeningAndStoredOnOK)
{
    // Cleared so that the count of rows further down speaks of this test alone.
    exec("DELETE FROM opng_ext");
    exec("INSERT INTO opng (GUID, rodzaj, nrdokfin) VALUES ('{J1}', 1, 'FV 4/2026')");
    // Cancelled: the row is there, empty.
    WhenModalShown([](QWidget *w) {
        auto *dlg = qobject_cast<TEOpngJPKDlg *>(w);
        ASSERT_NE(dlg, nullptr);
        // The text is set and announced as typed, then the dialog is rejected. The row that
        // opening the dialog created has to stay empty, so nothing typed may reach the server
        // before OK.
        dlg->EP19a->setText(u"art. 43 ust. 1 pkt 37"_s);
        emit dlg->EP19a->textEdited(u"art. 43 ust. 1 pkt 37"_s);
        dlg->reject();
    });
    EXPECT_FALSE(ExecuteOpngJPKDlg(u"{J1}"_s, module.get()));
    EXPECT_EQ(probe("SELECT CONCAT(jpkP19, '|', jpkP19a) FROM opng_ext WHERE guid = '{J1}'"), u"0|"_s);
    // OK: what was typed is stored; opened again, it is shown.
    WhenModalShown([](QWidget *w) {
        auto *dlg = qobject_cast<TEOpngJPKDlg *>(w);
        ASSERT_NE(dlg, nullptr);
        dlg->CBP19->click();
        const QString typed = u"art. 43 ust. 1 pkt 37 – usługi ubezpieczeniowe"_s;
        dlg->EP19a->setText(typed);
        emit dlg->EP19a->textEdited(typed);
        dlg->accept();
    });
    EXPECT_TRUE(ExecuteOpngJPKDlg(u"{J1}"_s, module.get())) << shown().toStdString();
    EXPECT_EQ(probe("SELECT CONCAT(jpkP19, '|', jpkP19a) FROM opng_ext WHERE guid = '{J1}'"),
              u"1|art. 43 ust. 1 pkt 37 – usługi ubezpieczeniowe"_s);
    // The data was opened twice and there is still one row: the second opening found the row of
    // the first.
    EXPECT_EQ(count("SELECT COUNT(*) FROM opng_ext"), u"1"_s);
    // The key with quotes gets a row of its own. If it were read as a condition, it would match
    // the row of {J1} too, and more than one record would come back.
    TClientDataSet *ext = module->OpenDocumentExt(u"' OR '1'='1"_s);
    ASSERT_NE(ext, nullptr);
    EXPECT_EQ(ext->RecordCount(), 1) << "a key with a quote is a key";
    EXPECT_EQ(count("SELECT COUNT(*) FROM opng_ext WHERE guid = '{J1}'"), u"1"_s);
    // From the document window's "Dane do JPK...", for a new document too.
    ASSERT_TRUE(create(1));
    const QString guid = ctrl->GetKeyValue().ToString();
    {
        TESprzedaz window(ctrl);
        // Registered before the click, since the click opens the dialog and returns only after it
        // has closed. The document is still a placeholder, and its row of JPK data is stored at
        // once, before the document is saved.
        WhenModalShown([](QWidget *w) {
            auto *dlg = qobject_cast<TEOpngJPKDlg *>(w);
            ASSERT_NE(dlg, nullptr);
            dlg->EP22b->setText(u"12 500 km"_s);
            emit dlg->EP22b->textEdited(u"12 500 km"_s);
            dlg->accept();
        });
        window.BtnDaneJPK->click();
    }
    EXPECT_EQ(probe(QStringLiteral("SELECT jpkP22b FROM opng_ext WHERE guid = '%1'").arg(guid)), u"12 500 km"_s);
    TEOpngJPKDlg dialog(module->OpenDocumentExt(u"{J1}"_s));
    EXPECT_TRUE(SavePicture(&dialog, u"trade_document_jpk.png"_s));
    EXPECT_TRUE(SaveLargePicture(&dialog, u"trade_document_jpk_large.png"_s));
}

TEST_F(DocumentModule, ACodeListOpensCheckedAndIsStoredJoinedBySemicolons)
{
    TClientDataSet codes;
    codes.FieldDefs().Add(u"value"_s, ftString, 20);
    codes.FieldDefs().Add(u"opis"_s, ftString, 100);
    codes.CreateDataSet();
    for (const auto &[value, opis] : {std::pair{"GTU_01", "Napoje alkoholowe"}, std::pair{"GTU_02", "Paliwa"},
                                      std::pair{"GTU_06", "Urządzenia elektroniczne"}, std::pair{"GTU_12", "Usługi"}})
        codes.AppendRecord({Variant(QString::fromUtf8(value)), Variant(QString::fromUtf8(opis))});
    // The stored text may be separated by semicolons or commas and have blanks around the codes.
    // Unknown codes are dropped, as GTU_99 here, and the saved text follows the order of the list:
    // "GTU_12,GTU_02" comes back as "GTU_02;GTU_12".
    struct Case {
        const char *stored, *checked, *saved;
    } cases[] = {
        {"GTU_02;GTU_12", "GTU_02 GTU_12", "GTU_02;GTU_12"},
        {"GTU_12,GTU_02", "GTU_02 GTU_12", "GTU_02;GTU_12"},
        {" GTU_06 ; GTU_99,", "GTU_06", "GTU_06"},
        {"", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        // The dialog gets the list by pointer and marks its checks in the dataset of its own grid,
        // which is why that one is walked below. The caller's list must still have its four
        // records afterwards.
        TEMultiCheckedDlg dialog(QString::fromUtf8(c.stored), &codes);
        QStringList checked;
        TDataSet *shown = dialog.FGLMC->GetDataSet();
        for (shown->First(); !shown->Eof(); shown->Next())
            if (shown->FieldByName(u"checked"_s)->AsInteger() == 1)
                checked << shown->FieldByName(u"value"_s)->AsString();
        EXPECT_EQ(checked.join(u' '), QString::fromUtf8(c.checked));
        EXPECT_EQ(dialog.Text(), QString::fromUtf8(c.saved));
    }
    EXPECT_EQ(codes.RecordCount(), 4) << "the caller's list is left as it is";

    // From the document window's "Kody GTU...": the new check is added, an
    // unknown code dropped, Cancel keeps the field.
    ASSERT_TRUE(create(1));
    // One unknown and one known code, so the cancelled dialog can be seen to leave even the
    // unknown one, while OK below removes it.
    setH("jpkgtu", u"GTU_99;GTU_01"_s);
    header()->Post();
    TESprzedaz window(ctrl);
    WhenModalShown([](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); });
    window.BtnKodyGTU->click();
    EXPECT_EQ(h("jpkgtu")->AsString(), u"GTU_99;GTU_01"_s);
    WhenModalShown([](QWidget *w) {
        auto *dlg = qobject_cast<TEMultiCheckedDlg *>(w);
        ASSERT_NE(dlg, nullptr);
        // GTU_06 checked on the grid by its "Zaznacz" command (run on the
        // frame itself: the action goes to the focused grid, and a dialog
        // just shown may not hold the focus yet).
        ASSERT_TRUE(dlg->Codes()->Locate(u"value"_s, Variant(u"GTU_06"_s)));
        dlg->FGLMC->ExecuteDBGUIType(gtCheck);
        dlg->accept();
    });
    window.BtnKodyGTU->click();
    EXPECT_EQ(h("jpkgtu")->AsString(), u"GTU_01;GTU_06"_s);
    // The window posts the header after writing the codes; an edit left open here would have to be
    // ended by every caller.
    EXPECT_EQ(header()->State(), dsBrowse);
    TEMultiCheckedDlg dialog(u"GTU_01;GTU_06"_s, &codes);
    EXPECT_TRUE(SavePicture(&dialog, u"trade_document_codes.png"_s));
    EXPECT_TRUE(SaveLargePicture(&dialog, u"trade_document_codes_large.png"_s));
}

TEST_F(DocumentModule, SettingTheTemporaryFlagSavesOnlyAChange)
{
    ASSERT_TRUE(create(1));
    const QString guid = ctrl->GetKeyValue().ToString();
    setH("kontrGUID", u"{K1}"_s);
    header()->Post();
    position(1, 10);
    ASSERT_TRUE(module->SaveDocument()) << shown().toStdString();
    module->ResetController();

    // The recorded SQL is cleared so that the next count covers one call. The flag is 0 already,
    // so setting 0 has to succeed without a single UPDATE.
    Trace.clear();
    EXPECT_TRUE(module->SetTemporary(guid, 0));
    EXPECT_EQ(traced(u"UPDATE"_s), 0) << Trace.join(u'\n').toStdString();
    EXPECT_TRUE(module->SetTemporary(guid, 1)) << shown().toStdString();
    // The flag is kept on the header and on the positions, and both have to change together; the
    // join reads them side by side as "1|1".
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(N.Tymczasowa, '|', P.Tymczasowa) FROM opng N JOIN oppo P ON "
                                   "P.GUIDNg = N.GUID WHERE N.GUID = '%1'")
                        .arg(guid)),
              u"1|1"_s);
    EXPECT_TRUE(module->ConvertTemporaryToNormal(guid)) << shown().toStdString();
    EXPECT_EQ(probe(QStringLiteral("SELECT Tymczasowa FROM opng WHERE GUID = '%1'").arg(guid)), u"0"_s);
}

}   // namespace
