// The client of the edit copy against the real server: the start and its
// questions, the message readers, the checks before the apply and the
// positions shell, on a station logged on with the program's role.

#include "EditCopyServerFixture.h"
#include "EditCopyWindowsStub.h"

#include "trade/editors/AsortymentFill.h"
#include "trade/editors/C_OpngE.h"
#include "trade/editors/windows/ENiedoboryDlg.h"

#include "support/FakeServices.h"
#include "support/Picture.h"

#include "connection/SqlWork.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "settings/D_RegKelt.h"
#include "settings/RegKelt.h"
#include "trade/documents/OPNGInfo.h"

#include <QScopeGuard>
#include <QTableWidget>

namespace {

const QString ClientEwa = QStringLiteral("{00000000-0000-0000-0000-0000000000E2}");
const QString ClientGoods = QStringLiteral("{00000000-0000-0000-0000-00000000001F}");

// The work object of the station: every statement recorded, a hook after
// each executed one (to leave message rows as a procedure would), and the
// answers of chosen statements given in place of the server's.
class ScriptedWork : public TSqlWork {
public:
    QStringList Sent;
    std::function<void(const QString &)> AfterExec;
    // Rows (Effect, MsgDlg, msg) answered for a statement holding the key.
    QHash<QString, QList<QStringList>> FakeRows;
    QHash<QString, QString> FakeStrings;

    int ExecSQLText(const QString &sql) override
    {
        Sent << sql;
        const int r = TSqlWork::ExecSQLText(sql);
        if (AfterExec)
            AfterExec(sql);
        return r;
    }
    int ExecSQL(const QString &sql, bool direct) override
    {
        Sent << sql;
        const int r = TSqlWork::ExecSQL(sql, direct);
        if (AfterExec)
            AfterExec(sql);
        return r;
    }
    TClientDataSet *OpenQuery(const QString &sql, const TParams *params) override
    {
        Sent << sql;
        for (auto it = FakeRows.cbegin(); it != FakeRows.cend(); ++it)
            if (sql.contains(it.key())) {
                auto *ds = new TClientDataSet();
                for (const char *f : {"Effect", "MsgDlg", "msg"})
                    ds->FieldDefs().Add(QString::fromLatin1(f), ftString, 250);
                ds->CreateDataSet();
                for (const QStringList &row : it.value())
                    ds->AppendRecord({Variant(row[0]), Variant(row[1]), Variant(row[2])});
                ds->First();
                return ds;
            }
        return TSqlWork::OpenQuery(sql, params);
    }
    bool GetString(const QString &sql, const QString &field, QString &value, const TParams *params) override
    {
        Sent << sql;
        for (auto it = FakeStrings.cbegin(); it != FakeStrings.cend(); ++it)
            if (sql.contains(it.key())) {
                value = it.value();
                return true;
            }
        return TSqlWork::GetString(sql, field, value, params);
    }
    int count(const QString &part) const { return Sent.filter(part).size(); }
};

class EditCopyClient : public EditCopyServerSuite {
protected:
    static void SetUpTestSuite()
    {
        EditCopyServerSuite::SetUpTestSuite();
        auto admin = AdminConnection();
        admin->ExecuteDirect(QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa, vat) VALUES ('%1', 'CHLEB', "
                                            "'Chleb', 15)")
                                 .arg(ClientGoods));
        admin->ExecuteDirect(QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('%1', 1, 2)").arg(ClientGoods));
    }
    void SetUp() override
    {
        st = LoggedOn(ClientEwa, QStringLiteral("ewa"));
        work = std::make_shared<ScriptedWork>();
        work->SetConnectionIfSQL(st.conn.get());
        Services::Install<IConnectSupport>(work);
        savedDelta = TShellOpngE::OperDeltaVersion();
        auto windows = std::make_shared<EditCopyWindowsStub>();
        windows->OnShortages = [this](TDataSet *rows, bool listOnly) {
            dialogs << (listOnly ? QStringLiteral("lista") : QStringLiteral("popraw"));
            shortageRows = rows ? rows->RecordCount() : 0;
            return repair;
        };
        installedDialogs = std::make_unique<Services::TInstalled<IEditCopyWindows>>(windows);
        TShellOpngE::OperDeltaVersion() = [this] { return deltaVersion; };
    }
    void TearDown() override
    {
        TShellOpngE::OperDeltaVersion() = savedDelta;
        installedDialogs.reset();
        Services::Install<IRegKelt>(nullptr);
        Services::Install<IConnectSupport>(nullptr);
    }
    QStringList shown() const { return services.Screen->Calls; }
    // A message row for this session, as a procedure leaves it.
    void leave(const QString &guid, const char *event, const char *effect, const char *dlg, const char *msg)
    {
        LeaveMessage(st, guid, event, effect, dlg, msg);
    }
    // The header shell over a new copy of an invoice with one position.
    struct Header {
        TJSQLClientDataSet head, positions;
        TShellOpngE shell;
        TShlPoE po;
        explicit Header(TSQLConnection *c)
        {
            head.SetSQLConnection(c);
            positions.SetSQLConnection(c);
            shell.Setup(&head, head.GetSQLDataSet(), TPersistentDataSetShell::kkGenerated, QStringLiteral("n"),
                        QStringLiteral("GUID"));
            po.Setup(&positions, positions.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("p"),
                     QStringLiteral("GUID"));
            shell.Positions = &po;
            po.Header = &shell;
        }
    };
    QString newCopy()
    {
        const QString g = NewGuid();
        EXPECT_EQ(TShellOpngE::InitEdit(g, QStringLiteral("INSERT")), 0);
        TShellOpngE params;
        params.InitEditParams(QString(), g, 1, -1, QString(), -1, 1, 0, -1, QStringLiteral("ewa"), QString(), QString());
        return g;
    }

    FakeServicesScope services;
    Station st;
    std::shared_ptr<ScriptedWork> work;
    std::function<int()> savedDelta;
    std::unique_ptr<Services::TInstalled<IEditCopyWindows>> installedDialogs;
    QStringList dialogs;
    int shortageRows = 0;
    bool repair = false;
    int deltaVersion = 2021;
};

// The start's first row Stop + Ask: Yes applies (value 2 "1") and the start
// goes on with its second call, answering 0; No answers 1 and calls no more.
// A question after the second call is not asked.
TEST_F(EditCopyClient, TheStartAsksOnlyItsFirstRow)
{
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        const QString g = NewGuid();
        work->Sent.clear();
        services.Screen->Calls.clear();
        services.Screen->Answers = {yes};
        work->AfterExec = [&](const QString &sql) {
            if (sql.contains(QStringLiteral("Check.before.handle")))
                leave(g, "handle.init", "Stop", "Ask", "Zapisać zmiany z poprzedniej sesji?");
            if (sql.contains(QStringLiteral("'INSERT'")))
                leave(g, "handle.init", "", "Ask", "Pytanie po starcie");
        };
        EXPECT_EQ(TShellOpngE::InitEdit(g, QStringLiteral("INSERT")), yes ? 0 : 1);
        work->AfterExec = nullptr;
        EXPECT_EQ(work->count(QStringLiteral("CALL opng_E_Let('Apply', '%1', '', '1')").arg(g)), yes ? 1 : 0);
        EXPECT_EQ(work->count(QStringLiteral("CALL Opng_E_init('INSERT'")), yes ? 1 : 0);
        EXPECT_EQ(shown(), QStringList{QStringLiteral("Question:Zapisać zmiany z poprzedniej sesji?")});
        if (yes)
            TShellOpngE::Let(QStringLiteral("Clear"), g, QString(), QStringLiteral("1"));
    }
}

// The poll of the editor: CLOSE with a question answered No is 1, not 2;
// CLOSE alone 2; no row 0. Another session never reads the row.
TEST_F(EditCopyClient, TheEditorsPollReadsItsOwnFirstRow)
{
    const QString g = newCopy();
    leave(g, "ALL", "CLOSE", "Ask", "Zamknąć edycję?");
    services.Screen->Answers = {false};
    EXPECT_EQ(TShellOpngE::HandleServerMessage(g, QStringLiteral("ALL")), 1);
    leave(g, "ALL", "CLOSE", "Msg", "Dokument zamknięty.");
    EXPECT_EQ(TShellOpngE::HandleServerMessage(g, QStringLiteral("ALL")), 2);
    EXPECT_EQ(TShellOpngE::HandleServerMessage(g, QStringLiteral("ALL")), 0);
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("Question:Zamknąć edycję?"), QStringLiteral("Message:Dokument zamknięty.")}));
    TShellOpngE::Let(QStringLiteral("Clear"), g, QString(), QStringLiteral("1"));
}

// handle.BEFORE: ReadOnly turns the skip-apply switch on and the editor
// works on; Stop refuses the action and sends "Cancel".
TEST_F(EditCopyClient, RecordOperationsFollowTheBeforeRows)
{
    const QString g = newCopy();
    Header h(st.conn.get());
    work->AfterExec = [&](const QString &sql) {
        if (sql.contains(QStringLiteral("'before.run'")))
            leave(g, "handle.BEFORE", "ReadOnly", "", "");
    };
    EXPECT_TRUE(h.shell.EditRecord(Variant(g), TPersistentDataSetBrowseShell::saEdit));
    EXPECT_TRUE(h.shell.SkipApply());
    EXPECT_FALSE(h.shell.Aborted);
    EXPECT_EQ(h.shell.StateInt(QStringLiteral("IsKorekta"), -1), 0);
    EXPECT_EQ(h.positions.RecordCount(), 0);

    work->Sent.clear();
    work->AfterExec = [&](const QString &sql) {
        if (sql.contains(QStringLiteral("'before.run'")))
            leave(g, "handle.BEFORE", "Stop", "Error", "Dokument jest zablokowany.");
    };
    EXPECT_FALSE(h.shell.EditRecord(Variant(g), TPersistentDataSetBrowseShell::saEdit));
    EXPECT_TRUE(h.shell.Aborted);
    EXPECT_EQ(work->count(QStringLiteral("CALL opng_E_Let('Cancel', '%1'").arg(g)), 1);
    EXPECT_TRUE(shown().contains(QStringLiteral("MessageBox4:Dokument jest zablokowany.|")));
    work->AfterExec = nullptr;
    TShellOpngE::Let(QStringLiteral("Clear"), g, QString(), QStringLiteral("1"));
}

// The check of zero positions: an Error + Stop row then an Ask row: nothing
// is asked and the answer is false; a lone Ask row's answer is the answer.
TEST_F(EditCopyClient, TheCheckBeforeTheApplyStopsAtAStopRow)
{
    const QString g = newCopy();
    Header h(st.conn.get());
    ASSERT_TRUE(h.shell.EditRecord(Variant(g), TPersistentDataSetBrowseShell::saEdit));
    work->FakeRows.insert(QStringLiteral("'CheckBeforeApply', '%1', '', '1'").arg(g),
                          {{"Stop", "Error", "Brak kontrahenta."}, {"", "Ask", "Zapisać mimo to?"}});
    services.Screen->Answers = {true};
    EXPECT_FALSE(h.shell.CheckZeroPozycjeBeforeApply());
    EXPECT_EQ(shown().filter(QStringLiteral("Question:")).size(), 0);
    work->FakeRows.insert(QStringLiteral("'CheckBeforeApply', '%1', '', '1'").arg(g), {{"", "Ask", "Zapisać mimo to?"}});
    services.Screen->Answers = {false};
    EXPECT_FALSE(h.shell.CheckZeroPozycjeBeforeApply());
    // The real server's check: the copy has a counterparty-less invoice.
    work->FakeRows.clear();
    services.Screen->Calls.clear();
    EXPECT_FALSE(h.shell.CheckZeroPozycjeBeforeApply());
    EXPECT_EQ(shown().value(0), QStringLiteral("MessageBox4:Dokument wymaga kontrahenta.|"));
    TShellOpngE::Let(QStringLiteral("Clear"), g, QString(), QStringLiteral("1"));
}

// The stock check: with the server's version 2022 a silent check sends
// nothing; with 2021 it runs and lists the shortages only; asked for the
// repair, the server cuts the issue. "ERROR" from the check on the day
// refuses and shows the text without its first five characters.
TEST_F(EditCopyClient, TheStockCheckBeforeTheApply)
{
    const QString g = newCopy();
    Header h(st.conn.get());
    ASSERT_TRUE(h.shell.EditRecord(Variant(g), TPersistentDataSetBrowseShell::saEdit));
    h.po.DocumentGuid = g;
    st->ExecuteDirect(QStringLiteral("SET @GUID = ''"));
    const QString pos = Value(*st, QStringLiteral("CALL oppo_E_Let_Insert('IdnTowr.E', @GUID, '%1', '%2', '5', '3', '', "
                                                  "'', '', '')")
                                       .arg(g, ClientGoods));
    ASSERT_FALSE(pos.isEmpty());

    deltaVersion = 2022;
    work->Sent.clear();
    EXPECT_TRUE(h.shell.CheckShortagesBeforeApply(true));
    EXPECT_EQ(work->count(QStringLiteral("oper_Delta_Tools")), 0);

    deltaVersion = 2021;
    EXPECT_FALSE(h.shell.CheckShortagesBeforeApply(true));
    EXPECT_EQ(dialogs, QStringList{QStringLiteral("lista")});
    EXPECT_EQ(shortageRows, 1);
    EXPECT_TRUE(shown().contains(QStringLiteral("Warning:Stwierdzono niedobory\r\nDokument nie może być zapisany")));

    repair = true;
    EXPECT_TRUE(h.shell.CheckShortagesBeforeApply(false));
    EXPECT_EQ(Value(*st, QStringLiteral("SELECT ilosc FROM oppo_e WHERE GUID = '%1'").arg(pos)), QStringLiteral("2"));

    auto store = std::make_shared<TDRegKelt>();
    Services::Install<IRegKelt>(store);
    store->WriteInteger(QStringLiteral("KontrolaStanowNaDzien"), 1, TOPNGInfo::SettingsPath, 0);
    work->FakeStrings.insert(QStringLiteral("Braki.Na.Dzien"), QStringLiteral("ERRORBrak towaru CHLEB na dzień."));
    services.Screen->Calls.clear();
    EXPECT_FALSE(h.shell.CheckShortagesBeforeApply(false));
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Strings:Uwaga|Brak towaru CHLEB na dzień.")});
    TShellOpngE::Let(QStringLiteral("Clear"), g, QString(), QStringLiteral("1"));
}

// The list-only shortage dialog offers "Zamknij" alone.
TEST_F(EditCopyClient, TheListOnlyShortageDialogOffersOnlyClose)
{
    TENiedoboryDlg dialog;
    dialog.SetListOnly(true);
    EXPECT_FALSE(dialog.ButtonOK->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.ButtonCancel->text(), QStringLiteral("Zamknij"));
    TENiedoboryDlg full;
    EXPECT_EQ(full.ButtonOK->text(), QStringLiteral("Popraw au&tomatycznie"));
    // Two shortage rows, as pictures at the normal and a large font.
    TClientDataSet rows;
    for (const char *f : {"Symbol", "Nazwa", "MagazynStr", "iloscPre", "Ilosc", "ilosc_delta"})
        rows.FieldDefs().Add(QString::fromLatin1(f), ftString, 60);
    rows.CreateDataSet();
    rows.AppendRecord({Variant(QStringLiteral("CHLEB")), Variant(QStringLiteral("Chleb żytni krojony 500 g")),
                       Variant(QStringLiteral("Magazyn główny")), Variant(QStringLiteral("2")), Variant(QStringLiteral("-3")),
                       Variant(QStringLiteral("-5"))});
    rows.AppendRecord({Variant(QStringLiteral("MLEKO")), Variant(QStringLiteral("Mleko 3,2 proc. 1 l")),
                       Variant(QStringLiteral("Magazyn główny")), Variant(QStringLiteral("0")), Variant(QStringLiteral("-12")),
                       Variant(QStringLiteral("-12"))});
    full.SetRows(&rows);
    EXPECT_EQ(full.Grid->rowCount(), 2);
    EXPECT_EQ(full.Grid->item(0, 0)->text(), QStringLiteral("CHLEB\nChleb żytni krojony 500 g"));
    full.show();
    EXPECT_TRUE(SavePicture(&full, QStringLiteral("edit_copy_shortages.png")));
    EXPECT_TRUE(SaveLargePicture(&full, QStringLiteral("edit_copy_shortages_large.png")));
}

// The positions shell: an append while another row has unsent changes sends
// those first and the server makes the new position with quantity 1; a
// deleted position sends "Post", not "PO.AfterPost"; an invoice made from
// warehouse documents lists their positions too.
TEST_F(EditCopyClient, PositionsAreMadeAndPostedOnTheServer)
{
    const QString g = newCopy();
    Header h(st.conn.get());
    ASSERT_TRUE(h.shell.EditRecord(Variant(g), TPersistentDataSetBrowseShell::saEdit));
    ASSERT_TRUE(h.positions.Active());
    const QString first = h.po.InsertPosition();
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(h.positions.RecordCount(), 1);
    EXPECT_EQ(h.positions.FieldByName(QStringLiteral("GUID"))->AsString(), first);
    EXPECT_EQ(h.positions.FieldByName(QStringLiteral("ilosc"))->AsFloat(), 1.0);

    h.positions.Edit();
    h.positions.FieldByName(QStringLiteral("ilosc"))->SetAsFloat(4);
    h.positions.Post();
    const QString second = h.po.InsertPosition();
    EXPECT_EQ(Value(*st, QStringLiteral("SELECT ilosc FROM oppo_e WHERE GUID = '%1'").arg(first)), QStringLiteral("4"));
    EXPECT_EQ(h.positions.RecordCount(), 2);
    EXPECT_EQ(h.positions.FieldByName(QStringLiteral("GUID"))->AsString(), second);

    // A posted price reaches the server and the calculator there.
    h.positions.Locate(QStringLiteral("GUID"), Variant(first));
    h.positions.Edit();
    h.positions.FieldByName(QStringLiteral("cenanet"))->SetAsFloat(10);
    h.positions.FieldByName(QStringLiteral("rabat"))->SetAsFloat(10);
    h.positions.FieldByName(QStringLiteral("ilosc"))->SetAsFloat(3);
    h.positions.Post();
    h.po.SendAfterPost();
    EXPECT_EQ(Value(*st, QStringLiteral("SELECT wartbrt FROM oppo_e WHERE GUID = '%1'").arg(first)), QStringLiteral("33.21"));
    EXPECT_EQ(h.positions.FieldByName(QStringLiteral("GUID"))->AsString(), first);

    work->Sent.clear();
    h.positions.Locate(QStringLiteral("GUID"), Variant(second));
    h.positions.Delete();
    EXPECT_EQ(work->count(QStringLiteral("CALL opng_E_Let('Post', '%1'").arg(g)), 1);
    EXPECT_EQ(work->count(QStringLiteral("PO.AfterPost")), 0);
    EXPECT_EQ(Value(*st, QStringLiteral("SELECT COUNT(*) FROM oppo_e WHERE IdnOper_e = '%1'").arg(g)), QStringLiteral("1"));

    // fvrudowz 2 of kind 1: the positions by Idnwz or IdnOper.
    h.po.FvRuDoWz = 2;
    h.po.Rodzaj = 1;
    QString sql;
    h.po.GetDefaultSQL(sql);
    EXPECT_TRUE(sql.contains(QStringLiteral("where true and (p.Idnwz = '%1' or p.IdnOper = '%1')").arg(g))) << sql.toStdString();
    h.po.Rodzaj = 39;
    h.po.GetDefaultSQL(sql);
    EXPECT_TRUE(sql.contains(QStringLiteral("where p.IdnOper_e = '%1'").arg(g)));
    EXPECT_TRUE(sql.contains(QStringLiteral("AS nrZlecenia")));
    TShellOpngE::Let(QStringLiteral("Clear"), g, QString(), QStringLiteral("1"));
}

// The assortment filling through the server's new positions: every row the
// window holds afterwards is the server's row (each column, in the order of
// the numbers), it stands on the last one, the list is never read again
// whole on the way, and the copy's totals are what summing it all again
// gives.
TEST_F(EditCopyClient, AFillShowsThePositionsTheServerStores)
{
    const QString g = newCopy();
    Header h(st.conn.get());
    ASSERT_TRUE(h.shell.EditRecord(Variant(g), TPersistentDataSetBrowseShell::saEdit));
    ASSERT_TRUE(h.positions.Active());
    // The first position gives its price to the ones after it.
    h.po.InsertPosition();
    h.positions.Edit();
    h.positions.FieldByName(QStringLiteral("cenanet"))->SetAsFloat(12.37);
    h.positions.FieldByName(QStringLiteral("rabat"))->SetAsFloat(3);
    h.positions.Post();

    auto deliveries = std::make_unique<TClientDataSet>();
    for (const char *f : {"GUID", "Checked", "nazwa", "nrseryjny", "info"})
        deliveries->FieldDefs().Add(QString::fromLatin1(f), ftString, 40);
    deliveries->FieldDefs().Add(QStringLiteral("dostepne"), ftFloat, 0);
    deliveries->FieldDefs().Add(QStringLiteral("dostepne_do_zwrotu"), ftFloat, 0);
    deliveries->CreateDataSet();
    const int n = 25;
    for (int i = 0; i < n; ++i)
        deliveries->AppendRecord({Variant(QStringLiteral("{D-%1}").arg(i)), Variant(i % 4 == 3 ? "0" : "1"),
                                  Variant(QStringLiteral("Chleb %1").arg(i)), Variant(QStringLiteral("S%1").arg(i)),
                                  Variant(QString()), Variant(0.5 + (i % 5) * 1.125), Variant(i % 3 == 0 ? 0.3333 : 0.0)});
    int opens = 0;
    const TDataSetNotifyEvent afterOpen = h.positions.AfterOpen;
    h.positions.AfterOpen = [&](TDataSet *ds) {
        ++opens;
        if (afterOpen)
            afterOpen(ds);
    };
    auto restore = qScopeGuard([&] { h.positions.AfterOpen = afterOpen; });
    TAsortymentFill fill;
    fill.GoodsGUID = ClientGoods;
    fill.Needed = Currency::FromInt(1000);
    fill.Rodzaj = 10;
    fill.FillCurrent = true;
    fill.AppendPosition = [&h] { h.po.InsertPosition(); };
    const int written = fill.Fill(&h.head, &h.positions, deliveries.get());
    h.po.SendAfterPost();
    EXPECT_EQ(opens, 0);
    EXPECT_EQ(written, n - n / 4);

    QString sql;
    h.po.GetDefaultSQL(sql);
    std::unique_ptr<TClientDataSet> stored = work->OpenQueryOwned(sql + QStringLiteral(" ORDER BY p.lp"));
    ASSERT_EQ(h.positions.RecordCount(), stored->RecordCount());
    ASSERT_EQ(stored->RecordCount(), written);
    stored->Last();
    EXPECT_EQ(h.positions.FieldByName(QStringLiteral("GUID"))->AsString(), stored->FieldByName(QStringLiteral("GUID"))->AsString());
    EXPECT_NE(stored->FieldByName(QStringLiteral("wartnet"))->AsFloat(), 0.0);
    const QString current = h.positions.FieldByName(QStringLiteral("GUID"))->AsString();
    h.positions.First();
    for (stored->First(); !stored->Eof(); stored->Next(), h.positions.Next()) {
        SCOPED_TRACE(stored->FieldByName(QStringLiteral("lp"))->AsString().toStdString());
        for (TField *f : h.positions.Fields()) {
            if (f->FieldKind() != fkData)
                continue;
            TField *s = stored->FindField(f->FieldName());
            ASSERT_NE(s, nullptr) << f->FieldName().toStdString();
            EXPECT_EQ(f->AsString(), s->AsString()) << f->FieldName().toStdString();
        }
    }
    EXPECT_EQ(h.positions.ChangeCount(), 0);
    h.positions.Locate(QStringLiteral("GUID"), Variant(current));

    const QString totals = QStringLiteral("SELECT CONCAT_WS('/', netto, vat, brutto, ilepoz) FROM opng_e WHERE GUID = '%1'").arg(g);
    const QString rates = QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('/', idnvat, sum_netto, sum_vat, sum_brutto, netto, vat, brutto) ORDER BY idnvat) "
                                         "FROM opng_vat_e WHERE IdnOper_e = '%1'").arg(g);
    // The same rows written at once into another copy and summed there.
    const QString other = newCopy();
    for (const QString &statement :
         {QStringLiteral("CREATE TEMPORARY TABLE fill_rows AS SELECT * FROM oppo_e WHERE IdnOper_e = '%1'").arg(g),
          QStringLiteral("UPDATE fill_rows SET GUID = CONCAT('{', UUID(), '}'), IdnOper_e = '%1', idnoper = '%1', "
                         "ng_e_dirty = 1, ng_e_vat_dirty = 1, e_vat_id = 0, e_net = 0, e_vat = 0, e_brt = 0, e_netwal = 0")
              .arg(other),
          QStringLiteral("INSERT INTO oppo_e SELECT * FROM fill_rows"),
          QStringLiteral("DROP TEMPORARY TABLE fill_rows"),
          QStringLiteral("CALL opng_E_Let('PO.AfterPost', '%1', '', '')").arg(other)})
        st.conn->ExecuteDirect(statement);
    EXPECT_EQ(Value(*st, totals), Value(*st, QString(totals).replace(g, other)));
    EXPECT_EQ(Value(*st, rates), Value(*st, QString(rates).replace(g, other)));
    EXPECT_NE(Value(*st, totals), QStringLiteral("0.0000/0.0000/0.0000/0"));
    for (const QString &copy : {g, other})
        TShellOpngE::Let(QStringLiteral("Clear"), copy, QString(), QStringLiteral("1"));
}

// Texts reach the server as escaped literals: a quote in a value cannot end
// it and add a statement.
TEST_F(EditCopyClient, ValuesCannotChangeTheStatement)
{
    const QString g = newCopy();
    const QString hostile = QStringLiteral("x', ''); DELETE FROM opng_e; -- '\\");
    EXPECT_FALSE(TShellOpngE::Let(QStringLiteral("SetTymczasowa"), hostile, QStringLiteral("1"), QString()));
    EXPECT_TRUE(TShellOpngE::Let(QStringLiteral("SetTymczasowa"), g, hostile, QString()));
    EXPECT_EQ(Value(*st, QStringLiteral("SELECT COUNT(*) FROM opng_e WHERE GUID = '%1'").arg(g)), QStringLiteral("1"));
    TShellOpngE::Let(QStringLiteral("Clear"), g, QString(), QStringLiteral("1"));
}

}   // namespace
