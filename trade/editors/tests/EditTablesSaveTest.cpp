// The classic save of a sale whose positions are kept in the edit tables,
// on stations logged on with the program's role: the copy made at each
// record action, the positions written into it and moved into oppo in the
// save's transaction, the stock taken, a failed save leaving nothing, and
// a document another station holds opened read-only.

#include "EditCopyServerFixture.h"

#include "trade/editors/C_OpngE.h"
#include "trade/editors/EditCopySave.h"

#include "trade/sales/windows/E_Sprzedaz.h"
#include "trade/sales/INgPoCOMSprzed.h"
#include "trade/documents/NumDokSupport.h"
#include "trade/documents/OperKinds.h"
#include "trade/sales/ShlEOpPo.h"
#include "trade/sales/tests/SalesWindowSteps.h"
#include "trade/documents/tests/TestDocument.h"

#include "goods/delta/D_OperDelta.h"
#include "printing/presenter/ReceivablesBalance.h"

#include "support/FakeServices.h"
#include "support/ModalDriver.h"

#include "connection/SqlWork.h"
#include "controls/DBKeyCombo.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "settings/D_RegKelt.h"
#include "settings/RegKelt.h"
#include "sorvan/C_Sorvan.h"
#include "services/ShellServices.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTableView>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace {

const QString TablesEwa = QStringLiteral("{00000000-0000-0000-0000-0000000000A1}");
const QString TablesJan = QStringLiteral("{00000000-0000-0000-0000-0000000000A2}");

class TablesUser : public IUser {
public:
    QString GetLogin() const override { return QStringLiteral("ewa"); }
    int GetLevel(const QString &) const override { return 0; }
    bool IsAdministrator() const override { return false; }
};

// A station's work object with its statements recorded.
class TablesWork : public TSqlWork {
public:
    QStringList Sent;
    int ExecSQLText(const QString &sql) override
    {
        Sent << sql;
        return TSqlWork::ExecSQLText(sql);
    }
};

// The sales controller and its positions shell as the document data module
// binds them: the positions statement reads oppo.
struct TablesSale : TestDocument<TINgPoCOMSprzed, TShlEOpPo> {
    explicit TablesSale(TSQLConnection *c) : TestDocument(c) { ctrl.WorkingDateOverride = EncodeDate(2026, 6, 1); }
    ~TablesSale() { po.ReleaseEditCopy(); }
    bool create()
    {
        ctrl.NewParams.Rodzaj = 1;
        ctrl.NewParams.AskKind = false;
        if (!ctrl.ExecuteAction(17, Variant(), false))
            return false;
        setH("kontrGUID", QStringLiteral("{K1}"));
        setH("platnikGUID", QStringLiteral("{K1}"));
        setH("ZMagazynu", 1);
        header.Post();
        return true;
    }
    bool open(const QString &guid) { return ctrl.ExecuteAction(18, Variant(guid), false); }
    void values(double ilosc, double cena)
    {
        p("Ilosc")->SetAsFloat(ilosc);
        p("cenanet")->SetAsFloat(cena);
        p("idnvat")->SetAsInteger(15);
        const double net = std::round(ilosc * cena * 100) / 100;
        const double vat = std::round(net * 23) / 100;
        p("wartnet")->SetAsFloat(net);
        p("wartvat")->SetAsFloat(vat);
        p("wartbrt")->SetAsFloat(net + vat);
    }
    void position(const char *goods, double ilosc, double cena)
    {
        positions.Append();
        p("idntowr")->SetAsString(QString::fromLatin1(goods));
        po.ServerLookupField(p("idntowr"));
        values(ilosc, cena);
        positions.Post();
    }
    QString guid() { return h("GUID")->AsString(); }
};

class EditTablesSave : public EditCopyServerSuite {
protected:
    static void SetUpTestSuite()
    {
        EditCopyServerSuite::SetUpTestSuite();
        auto admin = AdminConnection();
        for (const char *sql :
             {"INSERT INTO Magazyny (IdnMagazynu, Opis, symbol) VALUES (1, 'Główny', 'MG')",
              // Without a credit limit: the suite's invoices are the buyer's open receivables.
              "INSERT INTO kontrah (GUID, Nazwa, Symbol, Nip, no_limit) VALUES ('{K1}', 'Odbiorca', 'ODB', '5260250274', 1)",
              "INSERT INTO TowrNg (GUID, Symbol, Nazwa, Vat, usluga, KaucjaGUID) VALUES "
              "('{G1}', 'G1', 'Gwoździe', 15, 0, ''), ('{G2}', 'G2', 'Śruby', 15, 0, '')",
              "INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('{G1}', 1, 100), ('{G2}', 1, 10)"})
            admin->ExecuteDirect(QString::fromUtf8(sql));
    }
    void SetUp() override
    {
        ewa = LoggedOn(TablesEwa, QStringLiteral("ewa"));
        jan = LoggedOn(TablesJan, QStringLiteral("jan"));
        for (auto *s : {&ewa, &jan})
            (*s)->TraceCallback = [this](const QString &sql) { Trace.append(sql); };
        ewaWork = std::make_shared<TablesWork>();
        ewaWork->SetConnectionIfSQL(ewa.conn.get());
        janWork = std::make_shared<TablesWork>();
        janWork->SetConnectionIfSQL(jan.conn.get());
        Services::Install<IConnectSupport>(ewaWork);
        Services::Install<IRegKelt>(std::make_shared<TDRegKelt>());
        Services::Install<IUser>(std::make_shared<TablesUser>());
        ResetOperKinds();
        // The server numbers by its kinds' masks; the program shows them.
        AdminConnection()->ExecuteDirect(QStringLiteral(
            "UPDATE operdoc SET mask = CASE rodzaj WHEN 1 THEN 'FV %N/%YYYY' ELSE 'WZ %N/%YYYY' END WHERE rodzaj IN (1, 10)"));
        OperKinds()[1].mask = QStringLiteral("FV %N/%YYYY");
        OperKinds()[10].mask = QStringLiteral("WZ %N/%YYYY");
        Services::Install<INumDokSupport>(std::make_shared<TNumDokSupport>());
        FreeOperDelta();
        SetNewOppoTables(true);
    }
    void TearDown() override
    {
        SetNewOppoTables(false);
        FreeOperDelta();
        Services::Install<INumDokSupport>(nullptr);
        ResetOperKinds();
        Services::Install<IUser>(nullptr);
        Services::Install<IRegKelt>(nullptr);
        Services::Install<IConnectSupport>(nullptr);
    }
    QString value(const QString &sql) { return Value(*AdminConnection(), sql); }
    double stockOf(const char *goods)
    {
        return value(QStringLiteral("SELECT ilosc FROM TowrPo WHERE IdnTowr = '%1' AND Magazyn = 1")
                         .arg(QString::fromLatin1(goods)))
            .toDouble();
    }
    int traced(const QString &part) const { return Trace.filter(part).size(); }
    int traceIndex(const QString &part) const
    {
        for (int i = 0; i < Trace.size(); ++i)
            if (Trace[i].contains(part))
                return i;
        return -1;
    }
    QString copies(const QString &guid)
    {
        return value(QStringLiteral("SELECT CONCAT(COUNT(*), ':', IFNULL(MAX(login), '')) FROM %1._ng_e_copies "
                                    "WHERE GUID = '%2'")
                         .arg(Auth(), guid));
    }
    QString stored(const QString &guid)
    {
        return value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(lp, ':', towrsymb, ':', CAST(ilosc AS DECIMAL(9,1)), "
                                    "':', idnoper = (SELECT idn FROM opng WHERE GUID = '%1')) ORDER BY lp) "
                                    "FROM oppo WHERE GUIDNg = '%1'")
                         .arg(guid));
    }

    // The copy saved by the edit copy's save steps on the station (its work
    // object installed meanwhile), as the document's editor saves and
    // closes it: saved, its number the stored document's, the copy dropped.
    void SaveCopyThroughSteps(const Station &st, const std::shared_ptr<TablesWork> &work, const QString &copy)
    {
        Services::Install<IConnectSupport>(work);
        TJSQLClientDataSet header;
        header.SetSQLConnection(st.conn.get());
        TShellOpngE shell;
        shell.Setup(&header, header.GetSQLDataSet(), TPersistentDataSetShell::kkGenerated, QStringLiteral("n"),
                    QStringLiteral("GUID"));
        shell.EditorOpen = true;
        ASSERT_TRUE(shell.EditRecord(Variant(copy), TPersistentDataSetBrowseShell::saEdit));
        shell.GetRecordRights();
        TEditCopySaveContext save;
        save.Guid = copy;
        save.Header = &shell;
        save.Close = true;
        EXPECT_EQ(EditCopySave(save), ecsSaved) << services.Screen->Calls.join(u'\n').toStdString();
        EXPECT_TRUE(save.CopyDropped);
        // A warehouse document has its warehouse number only.
        EXPECT_FALSE(save.Number.isEmpty());
        EXPECT_EQ(save.Number,
                  value(QStringLiteral("SELECT IF(nrdokfin <> '', nrdokfin, nrdokmag) FROM opng WHERE GUID = '%1'").arg(copy)));
        EXPECT_EQ(copies(copy), QStringLiteral("0:"));
        Services::Install<IConnectSupport>(ewaWork);
    }

    FakeServicesScope services;
    Station ewa, jan;
    std::shared_ptr<TablesWork> ewaWork, janWork;
    QStringList Trace;
};

// A new sale: the copy is made when the positions are opened, the positions
// are read from and written to it, and the save moves them into oppo in its
// transaction, counts the VAT table from them, numbers the document and
// takes the stock; the copy is made again from the saved document. Another
// station meanwhile opens it read-only from oppo; once the copy is dropped
// it edits the document through its own copy.
TEST_F(EditTablesSave, ASaleKeptInTheEditTablesIsSavedThroughItsCopy)
{
    TablesSale s(ewa.conn.get());
    ASSERT_TRUE(s.create());
    const QString guid = s.guid();
    EXPECT_TRUE(s.po.EditTables());
    EXPECT_EQ(ewaWork->Sent.filter(QStringLiteral("zelto_oppo_edit('before.handle', '%1'").arg(guid)).size(), 1);
    EXPECT_EQ(ewaWork->Sent.filter(QStringLiteral("erp_vat_tools('t_edit_ng_vat.Create'")).size(), 1);
    EXPECT_EQ(copies(guid), QStringLiteral("1:ewa"));
    EXPECT_GT(Trace.filter(QStringLiteral("oppo_e P WHERE P.IdnOper_e='%1'").arg(guid)).size(), 0)
        << Trace.join(u'\n').toStdString();

    s.position("{G1}", 3, 10);
    s.position("{G2}", 2, 10);
    Trace.clear();
    ASSERT_EQ(s.ctrl.ApplyChanges(-1), 0) << s.ctrl.FailureText.toStdString() << services.Screen->Calls.join(u'\n').toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT(nrdokfin, '|', nrdokmag, '|', CAST(brutto AS CHAR), '|', ilepoz) "
                                   "FROM opng WHERE GUID = '%1'")
                        .arg(guid)),
              QStringLiteral("FV 1/2026|WZ 1/2026|61.5000|2"));
    EXPECT_EQ(stored(guid), QStringLiteral("1:G1:3.0:1,2:G2:2.0:1"));
    EXPECT_EQ(stockOf("{G1}"), 97.0);
    EXPECT_EQ(stockOf("{G2}"), 8.0);
    // Into the copy, then into oppo before the header; the VAT table from the
    // edit tables' positions.
    const int intoCopy = traceIndex(QStringLiteral("INSERT INTO `oppo_e`"));
    const int apply = traceIndex(QStringLiteral("zelto_oppo_edit('edit.apply'"));
    const int header = traceIndex(QStringLiteral("INSERT INTO `opng`"));
    const int vat = traceIndex(QStringLiteral("erp_vat_tools('Update.oper', '%1', '1'").arg(guid));
    EXPECT_TRUE(intoCopy >= 0 && apply > intoCopy && header > apply && vat > header)
        << Trace.join(u'\n').toStdString();
    EXPECT_EQ(traced(QStringLiteral("INSERT INTO `oppo`")), 0) << "the client writes no position into oppo";
    EXPECT_EQ(traced(QStringLiteral("OPNG.after.apply")), 1);
    // The copy holds the saved positions again, and the dataset reads it.
    EXPECT_EQ(copies(guid), QStringLiteral("1:ewa"));
    EXPECT_EQ(s.positions.RecordCount(), 2);
    EXPECT_EQ(value(QStringLiteral("SELECT GROUP_CONCAT(lp ORDER BY lp) FROM oppo_e WHERE IdnOper_e = '%1'").arg(guid)),
              QStringLiteral("1,2"));

    // Opened again by the same station, the document keeps its copy and a
    // changed position goes through it.
    ASSERT_TRUE(s.open(guid));
    EXPECT_TRUE(s.po.EditTables());
    EXPECT_EQ(s.positions.RecordCount(), 2);
    ASSERT_TRUE(s.positions.Locate(QStringLiteral("IdnTowr"), Variant(QStringLiteral("{G1}"))));
    s.positions.Edit();
    s.values(4, 10);
    s.positions.Post();
    ASSERT_EQ(s.ctrl.ApplyChanges(-1), 0) << s.ctrl.FailureText.toStdString();
    EXPECT_EQ(stored(guid), QStringLiteral("1:G1:4.0:1,2:G2:2.0:1"));
    EXPECT_EQ(stockOf("{G1}"), 96.0);

    // Jan meanwhile: read-only, from oppo, told who edits it.
    {
        Services::Install<IConnectSupport>(janWork);
        TablesSale j(jan.conn.get());
        ASSERT_TRUE(j.open(guid));
        EXPECT_FALSE(j.po.EditTables());
        EXPECT_TRUE(j.ctrl.SkipApply());
        EXPECT_EQ(j.positions.RecordCount(), 2);
        EXPECT_TRUE(services.Screen->Calls.join(u'\n').contains(QStringLiteral("ewa")))
            << services.Screen->Calls.join(u'\n').toStdString();
        Services::Install<IConnectSupport>(ewaWork);
    }

    // Ewa closes the document: the copy goes; Jan edits it through his own.
    s.po.ReleaseEditCopy();
    EXPECT_EQ(copies(guid), QStringLiteral("0:"));
    Services::Install<IConnectSupport>(janWork);
    {
        TablesSale j(jan.conn.get());
        ASSERT_TRUE(j.open(guid));
        EXPECT_TRUE(j.po.EditTables());
        EXPECT_FALSE(j.ctrl.SkipApply());
        EXPECT_EQ(copies(guid), QStringLiteral("1:jan"));
        ASSERT_TRUE(j.positions.Locate(QStringLiteral("IdnTowr"), Variant(QStringLiteral("{G2}"))));
        j.positions.Delete();
        ASSERT_EQ(j.ctrl.ApplyChanges(-1), 0) << j.ctrl.FailureText.toStdString();
        EXPECT_EQ(stored(guid), QStringLiteral("1:G1:4.0:1"));
        EXPECT_EQ(stockOf("{G2}"), 10.0) << "the deleted position gives its goods back";
        EXPECT_EQ(value(QStringLiteral("SELECT CAST(brutto AS CHAR) FROM opng WHERE GUID = '%1'").arg(guid)),
                  QStringLiteral("49.2")) << "the fixture writes decimals without trailing zeros";
    }
    EXPECT_EQ(copies(guid), QStringLiteral("0:")) << "the closed window leaves no copy";
    Services::Install<IConnectSupport>(ewaWork);
}

// A save refused inside its transaction (the header's number is taken)
// leaves no header, no position in oppo or in the copy and no stock change;
// the next save sends everything again.
TEST_F(EditTablesSave, AFailedSaveLeavesNeitherTheDocumentNorItsCopyChanged)
{
    TablesSale first(ewa.conn.get());
    ASSERT_TRUE(first.create());
    first.position("{G1}", 1, 10);
    ASSERT_EQ(first.ctrl.ApplyChanges(-1), 0) << first.ctrl.FailureText.toStdString();
    const QString taken = first.h("nrdokfin")->AsString();
    const double before = stockOf("{G1}");

    TablesSale s(ewa.conn.get());
    ASSERT_TRUE(s.create());
    const QString guid = s.guid();
    s.position("{G1}", 2, 10);
    s.setH("nrdokfin", taken);
    s.header.Post();
    EXPECT_NE(s.ctrl.ApplyChanges(-1), 0);
    EXPECT_FALSE(s.ctrl.FailureText.isEmpty());
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM opng WHERE GUID = '%1'").arg(guid)), QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM oppo WHERE GUIDNg = '%1'").arg(guid)), QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM oppo_e WHERE IdnOper_e = '%1'").arg(guid)), QStringLiteral("0"));
    EXPECT_EQ(stockOf("{G1}"), before);
    EXPECT_EQ(s.positions.RecordCount(), 1) << "the user's position stays";

    s.setH("nrdokfin", QString());
    s.header.Post();
    ASSERT_EQ(s.ctrl.ApplyChanges(-1), 0) << s.ctrl.FailureText.toStdString();
    EXPECT_EQ(stored(guid), QStringLiteral("1:G1:2.0:1"));
    EXPECT_EQ(stockOf("{G1}"), before - 2);
}

// The document window with the switch on: the user's sale goes through the
// station's copy into oppo, and closing the window leaves no copy behind.
TEST_F(EditTablesSave, TheDocumentWindowSavesASaleThroughTheCopy)
{
    TNgTransact params;
    params.Rodzaj = 1;
    params.AskKind = false;
    WhenSalesWindowShown([this](TESprzedaz *editor) {
        editor->ETowar->setCurrentIndex(editor->ETowar->findText(QStringLiteral("G2"), Qt::MatchStartsWith));
        editor->EIlosc->setValue(1);
        editor->ECena->setValue(20);
        editor->BtnDodaj->click();
        EXPECT_EQ(editor->GridPozycje->model()->rowCount(), 1);
        editor->ApplyAndClose();
        EXPECT_FALSE(editor->isVisible()) << services.Screen->Calls.join(u'\n').toStdString();
    });
    const double before = stockOf("{G2}");
    Trace.clear();
    EXPECT_TRUE(EditNewSalesDocument(params)) << services.Screen->Calls.join(u'\n').toStdString();
    const QString guid = value(QStringLiteral("SELECT GUID FROM opng ORDER BY idn DESC LIMIT 1"));
    EXPECT_EQ(stored(guid), QStringLiteral("1:G2:1.0:1"));
    EXPECT_EQ(stockOf("{G2}"), before - 1);
    EXPECT_GT(traced(QStringLiteral("zelto_oppo_edit('edit.apply'")), 0);
    EXPECT_EQ(copies(guid), QStringLiteral("0:")) << "the closed window leaves no copy";
}

// The same generated documents saved twice: by the classic save from
// warehouse 1 and through the server's edit copy (start, positions, the
// editor's save steps) from warehouse 2, each warehouse with its own stock and number series. New
// sales and changes of saved ones (a quantity changed, a position removed, a
// position added) leave both warehouses' stock equal after every document,
// and give the pair the same sales, warehouse and internal numbers but for the
// counter, which the classic series (used by the tests before) runs ahead of
// the other by a fixed offset.
TEST_F(EditTablesSave, TheEditCopysSaveMovesStockAndNumbersAsTheClassicSave)
{
    auto admin = AdminConnection();
    admin->ExecuteDirect(QStringLiteral("INSERT IGNORE INTO Magazyny (IdnMagazynu, Opis, symbol) VALUES (2, 'Drugi', 'M2')"));
    admin->ExecuteDirect(QStringLiteral("REPLACE INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('{G1}', 1, 500), "
                                        "('{G2}', 1, 500), ('{G1}', 2, 500), ('{G2}', 2, 500)"));
    admin->ExecuteDirect(QStringLiteral("UPDATE operdoc SET mask = 'FV %N/%YYYY' WHERE rodzaj = 1"));
    admin->ExecuteDirect(QStringLiteral("UPDATE operdoc SET mask = 'WZ %N/%YYYY' WHERE rodzaj = 10"));
    // Sales draw their internal number on saving too.
    admin->ExecuteDirect(QStringLiteral("UPDATE operdoc SET numwewn_automat = 1, mask_wewn = 'W %N/%YYYY' WHERE rodzaj = 1"));
    OperKinds()[1].NumWewn_automat = 1;
    OperKinds()[1].mask_wewn = QStringLiteral("W %N/%YYYY");
    auto stockAt = [&](const char *goods, int magazyn) {
        return value(QStringLiteral("SELECT ilosc FROM TowrPo WHERE IdnTowr = '%1' AND Magazyn = %2")
                         .arg(QString::fromLatin1(goods))
                         .arg(magazyn));
    };
    auto numbers = [&](const QString &guid) {
        return value(QStringLiteral("SELECT CONCAT_WS('|', nrdokfin, nrdokmag, nrwewn) FROM opng WHERE GUID = '%1'").arg(guid));
    };
    // The numbers with their counters taken out, and the counters.
    std::map<int, int> offsets;
    auto sameNumbers = [&](const QString &copy, const QString &classic) {
        static const QRegularExpression counter(QStringLiteral("^(\\D*)(\\d+)(/\\d{4})$"));
        const QStringList a = numbers(copy).split(u'|'), b = numbers(classic).split(u'|');
        ASSERT_EQ(a.size(), 3);
        ASSERT_EQ(b.size(), 3);
        for (int i = 0; i < 3; ++i) {
            const auto ma = counter.match(a[i]), mb = counter.match(b[i]);
            ASSERT_TRUE(ma.hasMatch() && mb.hasMatch()) << a[i].toStdString() << " " << b[i].toStdString();
            EXPECT_EQ(ma.captured(1) + ma.captured(3), mb.captured(1) + mb.captured(3));
            const int offset = mb.captured(2).toInt() - ma.captured(2).toInt();
            EXPECT_EQ(offsets.try_emplace(i, offset).first->second, offset) << a[i].toStdString() << " " << b[i].toStdString();
        }
    };
    auto server = [&](const QString &sql) { jan->ExecuteDirect(sql); };
    // The copy saved as its editor saves it, on Jan's station: the save's
    // steps (the checks, the server's apply, the stored number read, the
    // copy dropped).
    auto saveCopy = [&](const QString &copy) { SaveCopyThroughSteps(jan, janWork, copy); };

    struct Pair {
        std::unique_ptr<TablesSale> classic;
        QString copy;
    };
    std::vector<Pair> saved;
    QRandomGenerator rnd(2026);
    const char *goods[] = {"{G1}", "{G2}"};
    for (int step = 0; step < 10; ++step) {
        SCOPED_TRACE(step);
        const int what = saved.empty() ? 0 : int(rnd.bounded(4));
        if (what == 0) {
            Pair p{std::make_unique<TablesSale>(ewa.conn.get()), NewGuid()};
            ASSERT_TRUE(p.classic->create());
            server(QStringLiteral("CALL Opng_E_init('INSERT', '%1', '', '', '')").arg(p.copy));
            server(QStringLiteral("CALL Opng_E_init_set('', '%1', 1, -1, '', 4, '{K1}', -1, 2, 0, -1, '', '', '', 0, '', '', "
                                  "'')")
                       .arg(p.copy));
            for (int i = 0, n = 1 + int(rnd.bounded(3)); i < n; ++i) {
                const char *g = goods[rnd.bounded(2)];
                const int q = 1 + int(rnd.bounded(5));
                p.classic->position(g, q, 10);
                server(QStringLiteral("CALL oppo_E_Let_Insert('IdnTowr.E', @p, '%1', '%2', '%3', '10', '', '', '', '')")
                           .arg(p.copy, QString::fromLatin1(g))
                           .arg(q));
            }
            ASSERT_EQ(p.classic->ctrl.ApplyChanges(-1), 0) << p.classic->ctrl.FailureText.toStdString();
            saveCopy(p.copy);
            sameNumbers(p.copy, p.classic->guid());
            saved.push_back(std::move(p));
        } else {
            Pair &p = saved[size_t(rnd.bounded(int(saved.size())))];
            TablesSale &c = *p.classic;
            ASSERT_TRUE(c.open(c.guid()));
            server(QStringLiteral("CALL Opng_E_init('EDIT', '%1', '', '', '')").arg(p.copy));
            // The position with the lowest number of both changed or removed.
            const QString lowest = value(QStringLiteral("SELECT MIN(lp) FROM oppo WHERE GUIDNg = '%1'").arg(c.guid()));
            ASSERT_TRUE(c.positions.Locate(QStringLiteral("lp"), Variant(lowest.toInt())));
            const QString firstCopy =
                Value(*jan, QStringLiteral("SELECT GUID FROM oppo_e WHERE IdnOper_e = '%1' ORDER BY lp LIMIT 1").arg(p.copy));
            if (what == 1) {
                const int q = 1 + int(rnd.bounded(6));
                c.positions.Edit();
                c.values(q, 10);
                c.positions.Post();
                server(QStringLiteral("UPDATE oppo_e SET ilosc = %1 WHERE GUID = '%2'").arg(q).arg(firstCopy));
            } else if (what == 2 && c.positions.RecordCount() > 1) {
                c.positions.Delete();
                server(QStringLiteral("DELETE FROM oppo_e WHERE GUID = '%1'").arg(firstCopy));
            } else {
                const char *g = goods[rnd.bounded(2)];
                const int q = 1 + int(rnd.bounded(5));
                c.position(g, q, 10);
                server(QStringLiteral("CALL oppo_E_Let_Insert('IdnTowr.E', @p, '%1', '%2', '%3', '10', '', '', '', '')")
                           .arg(p.copy, QString::fromLatin1(g))
                           .arg(q));
            }
            server(QStringLiteral("CALL opng_E_Let('PO.AfterPost', '%1', '', '')").arg(p.copy));
            ASSERT_EQ(c.ctrl.ApplyChanges(-1), 0) << c.ctrl.FailureText.toStdString();
            saveCopy(p.copy);
            sameNumbers(p.copy, c.guid());
        }
        for (const char *g : goods)
            EXPECT_EQ(stockAt(g, 2), stockAt(g, 1)) << g;
    }
    EXPECT_NE(stockAt("{G1}", 1), QStringLiteral("500"));

    // A goods issue note saved through the steps is told by its warehouse
    // number.
    const QString wz = NewGuid();
    server(QStringLiteral("CALL Opng_E_init('INSERT', '%1', '', '', '')").arg(wz));
    server(QStringLiteral("CALL Opng_E_init_set('', '%1', 10, -1, '', 4, '{K1}', -1, 1, 0, -1, '', '', '', 0, '', '', '')")
               .arg(wz));
    server(QStringLiteral("CALL oppo_E_Let_Insert('IdnTowr.E', @p, '%1', '{G1}', '1', '10', '', '', '', '')").arg(wz));
    saveCopy(wz);
    EXPECT_TRUE(value(QStringLiteral("SELECT nrdokmag FROM opng WHERE GUID = '%1'").arg(wz)).startsWith(QStringLiteral("WZ ")));
}

// The receivables balance an invoice prints, over documents of one firm
// saved through both roads: sales (each counted at its gross), an
// intra-Community acquisition from the same firm (at its net, the VAT being
// the buyer's own). The
// balance is what the documents' own figures give, counted apart from the
// program; each document's settled amount is that figure on either road.
TEST_F(EditTablesSave, TheReceivablesBalanceCountsWhatBothRoadsSaved)
{
    auto admin = AdminConnection();
    const QString firm = NewGuid(), service = NewGuid();
    admin->ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, Nazwa, Symbol, no_limit, odbiorca, dostawca) VALUES "
                                        "('%1', 'Saldo sp. z o.o.', 'SALDO', 1, 1, 1)")
                             .arg(firm));
    admin->ExecuteDirect(QStringLiteral("INSERT INTO TowrNg (GUID, Symbol, Nazwa, Vat, usluga) VALUES ('%1', 'USL', "
                                        "'Usługa montażu', 15, 1)")
                             .arg(service));
    admin->ExecuteDirect(QStringLiteral("REPLACE INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('{G1}', 1, 1000)"));
    admin->ExecuteDirect(QStringLiteral("SET NAMES cp1250"));
    admin->ExecuteDirect(QStringLiteral("INSERT IGNORE INTO operdoc (rodzaj, nazwa, opis, grupa, mask, mask_wewn) VALUES "
                                        "(81, 'ZT UE', 'Wewnątrzwspólnotowe nabycie towarów', 1, 'WNT %N/%YYYY', ''), "
                                        "(20, 'KS KP', 'KP', 6, 'KP %N/%YYYY', '')"));
    const auto grosze = [](double v) { return qRound64(v * 100); };
    const auto settled = [&](const QString &guid) {
        return grosze(value(QStringLiteral("SELECT IF(CWN, CKwota, -CKwota) FROM opng WHERE GUID = '%1'").arg(guid)).toDouble());
    };
    // A classic document of the kind for the firm, as the window makes it.
    const auto classic = [&](int kind) {
        auto d = std::make_unique<TablesSale>(ewa.conn.get());
        d->ctrl.NewParams.Rodzaj = kind;
        d->ctrl.NewParams.AskKind = false;
        EXPECT_TRUE(d->ctrl.ExecuteAction(17, Variant(), false));
        d->setH("kontrGUID", firm);
        d->setH("platnikGUID", firm);
        d->setH("ZMagazynu", 1);
        d->header.Post();
        return d;
    };
    // A copy of the kind for the firm, its one position, saved as its window saves it.
    const auto copy = [&](int kind, const QString &goods, int quantity, double price) {
        const QString g = NewGuid();
        jan->ExecuteDirect(QStringLiteral("CALL Opng_E_init('INSERT', '%1', '', '', '')").arg(g));
        jan->ExecuteDirect(QStringLiteral("CALL Opng_E_init_set('', '%1', %2, -1, '', 4, '%3', -1, 1, 0, -1, '', '', '', 0, "
                                          "'', '', '')")
                               .arg(g)
                               .arg(kind)
                               .arg(firm));
        jan->ExecuteDirect(QStringLiteral("CALL oppo_E_Let_Insert('IdnTowr.E', @p, '%1', '%2', '%3', '%4', '', '', '', '')")
                               .arg(g, goods)
                               .arg(quantity)
                               .arg(QString::number(price, 'f', 2)));
        // A purchase is saved under the supplier's number.
        if (kind == 81)
            jan->ExecuteDirect(QStringLiteral("UPDATE opng_e SET nrdokfin = 'UE/%1' WHERE GUID = '%2'").arg(kind).arg(g));
        SaveCopyThroughSteps(jan, janWork, g);
        return g;
    };
    QRandomGenerator rnd(12);
    qint64 expected = 0;
    for (int i = 0; i < 8; ++i) {
        const int quantity = 1 + int(rnd.bounded(5));
        const double price = double(100 + rnd.bounded(9900)) / 100;
        const qint64 net = qRound64(quantity * price * 100), gross = net + qRound64(net * 0.23);
        SCOPED_TRACE(QStringLiteral("%1: %2 x %3").arg(i % 2 ? QStringLiteral("copy") : QStringLiteral("classic")).arg(quantity).arg(price).toStdString());
        QString guid;
        if (i % 2 == 0) {
            auto d = classic(1);
            d->position("{G1}", quantity, price);
            ASSERT_EQ(d->ctrl.ApplyChanges(-1), 0) << d->ctrl.FailureText.toStdString();
            guid = d->guid();
        } else {
            guid = copy(1, QStringLiteral("{G1}"), quantity, price);
        }
        EXPECT_EQ(settled(guid), gross);
        expected += gross;
    }
    {
        SCOPED_TRACE("an intra-Community acquisition: its net");
        const QString wnt = copy(81, service, 2, 150.25);
        EXPECT_EQ(settled(wnt), -30050);
        expected -= 30050;
    }
    const QString day = QDate::currentDate().addDays(1).toString(Qt::ISODate);
    const TReceivablesBalance b = ReadReceivablesBalance(firm, day, 10);
    EXPECT_EQ(grosze(b.Before), expected);
    EXPECT_EQ(grosze(b.ToPay), expected + 1000);
    EXPECT_EQ(grosze(b.LastPayment), 0);
    EXPECT_EQ(b.LastPaymentDate, QString());
}

// Sales made from orders, saved twice as above: each road realises its own
// order lines, which name its warehouse (customer orders with and without a
// reservation, one of goods to be issued to a customer, a supplier order and
// a permanent line), each in an order of its own. New sales and quantities
// changed, positions removed and added, partly, fully and over realising
// their lines, leave both warehouses with the same ordered and reserved
// quantities, both roads' lines realised alike and their orders with the same
// counts and status, an order whose lines are all realised being closed.
TEST_F(EditTablesSave, TheEditCopysSaveMovesOrdersAsTheClassicSave)
{
    auto admin = AdminConnection();
    admin->ExecuteDirect(QStringLiteral("INSERT IGNORE INTO Magazyny (IdnMagazynu, Opis, symbol) VALUES (2, 'Drugi', 'M2')"));
    admin->ExecuteDirect(QStringLiteral("REPLACE INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('{G1}', 1, 500), "
                                        "('{G2}', 1, 500), ('{G1}', 2, 500), ('{G2}', 2, 500)"));
    admin->ExecuteDirect(QStringLiteral(
        "REPLACE INTO IReg (GUID, IdPath, IdKey, Rok, ValueB) VALUES ('{ZM-CLOSE}', "
        "'Kelt\\\\SYSTEM\\\\SORVAN\\\\OPNGINFOPATH', 'Zmiana_statusu_zm_po_zrealizowaniu_pozycji', 0, 1)"));
    struct Line {
        const char *goods;
        int rodzaj, magTyp, reserve, permanent;
        double ilosc;
    };
    const Line lines[] = {{"{G1}", 27, 0, 1, 0, 4}, {"{G2}", 27, 0, 0, 0, 3}, {"{G1}", 27, 2, 1, 0, 5},
                          {"{G2}", 28, 0, 0, 0, 2}, {"{G1}", 27, 0, 1, 1, 3}};
    const int lineCount = int(std::size(lines));
    auto lineGuid = [](int road, int i) { return QStringLiteral("{ZM%1-%2}").arg(road).arg(i); };
    for (int road = 1; road <= 2; ++road) {
        // Each line in an order of its own, so that an order can be closed.
        for (int i = 0; i < lineCount; ++i) {
            admin->ExecuteDirect(QStringLiteral("INSERT INTO zmng (GUID, rodzaj) VALUES ('{ZN%1-%2}', %3)")
                                     .arg(road)
                                     .arg(i)
                                     .arg(lines[i].rodzaj));
            admin->ExecuteDirect(QStringLiteral("INSERT INTO zmpo (GUID, idnng, idntowr, rodzaj, MagTyp, reserve, "
                                                "permanentne, ilosc, idnmagazyn) VALUES ('%1', '{ZN%2-%9}', '%3', %4, "
                                                "%5, %6, %7, %8, %2)")
                                     .arg(lineGuid(road, i))
                                     .arg(road)
                                     .arg(QString::fromLatin1(lines[i].goods))
                                     .arg(lines[i].rodzaj)
                                     .arg(lines[i].magTyp)
                                     .arg(lines[i].reserve)
                                     .arg(lines[i].permanent)
                                     .arg(lines[i].ilosc)
                                     .arg(i));
        }
    }
    auto counters = [&](const char *goods, int magazyn) {
        return value(QStringLiteral("SELECT CONCAT_WS('|', ilosc, zamowiono, zamowiono_OO, zarezerwowano) FROM TowrPo "
                                    "WHERE IdnTowr = '%1' AND Magazyn = %2")
                         .arg(QString::fromLatin1(goods))
                         .arg(magazyn));
    };
    auto realised = [&](int road) {
        return value(QStringLiteral("SELECT GROUP_CONCAT(zrealizowano ORDER BY GUID) FROM zmpo WHERE GUID LIKE '{ZM%1-%'")
                         .arg(road));
    };
    auto order = [&](int road) {
        return value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', ilepoz, ilepozzreal, status) ORDER BY GUID) "
                                    "FROM zmng WHERE GUID LIKE '{ZN%1-%'")
                         .arg(road));
    };
    auto server = [&](const QString &sql) { jan->ExecuteDirect(sql); };
    // A position realising line i on both roads.
    auto add = [&](TablesSale &c, const QString &copy, int i, int q) {
        c.position(lines[i].goods, q, 10);
        c.positions.Edit();
        c.p("GUIDzm")->SetAsString(lineGuid(1, i));
        c.positions.Post();
        server(QStringLiteral("SET @p = ''"));
        server(QStringLiteral("CALL oppo_E_Let_Insert('IdnTowr.E', @p, '%1', '%2', '%3', '10', '', '', '', '')")
                   .arg(copy, QString::fromLatin1(lines[i].goods))
                   .arg(q));
        server(QStringLiteral("UPDATE oppo_e SET GUIDzm = '%1' WHERE GUID = @p").arg(lineGuid(2, i)));
    };

    struct Pair {
        std::unique_ptr<TablesSale> classic;
        QString copy;
    };
    // The lines a document's positions realise: one position per line, so
    // that both roads change the same one.
    auto used = [&](const QString &guid) {
        std::vector<int> on;
        for (int i = 0; i < lineCount; ++i)
            if (value(QStringLiteral("SELECT COUNT(*) FROM oppo WHERE GUIDNg = '%1' AND GUIDzm = '%2'")
                          .arg(guid, lineGuid(1, i))) != u"0")
                on.push_back(i);
        return on;
    };
    auto freeLine = [&](const std::vector<int> &on, QRandomGenerator &rnd) {
        std::vector<int> free;
        for (int i = 0; i < lineCount; ++i)
            if (std::find(on.begin(), on.end(), i) == on.end())
                free.push_back(i);
        return free.empty() ? -1 : free[rnd.bounded(int(free.size()))];
    };
    std::vector<Pair> saved;
    bool closed = false;
    QRandomGenerator rnd(114);
    for (int step = 0; step < 16; ++step) {
        SCOPED_TRACE(step);
        int what = saved.empty() ? 0 : int(rnd.bounded(4));
        SCOPED_TRACE(what);
        if (what == 0) {
            Pair p{std::make_unique<TablesSale>(ewa.conn.get()), NewGuid()};
            ASSERT_TRUE(p.classic->create());
            server(QStringLiteral("CALL Opng_E_init('INSERT', '%1', '', '', '')").arg(p.copy));
            server(QStringLiteral("CALL Opng_E_init_set('', '%1', 1, -1, '', 4, '{K1}', -1, 2, 0, -1, '', '', '', 0, '', '', "
                                  "'')")
                       .arg(p.copy));
            const int first = int(rnd.bounded(lineCount));
            add(*p.classic, p.copy, first, 1 + int(rnd.bounded(6)));
            if (rnd.bounded(2))
                add(*p.classic, p.copy, (first + 1 + int(rnd.bounded(lineCount - 1))) % lineCount, 1 + int(rnd.bounded(6)));
            ASSERT_EQ(p.classic->ctrl.ApplyChanges(-1), 0) << p.classic->ctrl.FailureText.toStdString();
            server(QStringLiteral("CALL opng_E_Let('Apply', '%1', '', '1')").arg(p.copy));
            server(QStringLiteral("CALL opng_E_Let('Clear', '%1', '', '1')").arg(p.copy));
            saved.push_back(std::move(p));
        } else {
            Pair &p = saved[size_t(rnd.bounded(int(saved.size())))];
            TablesSale &c = *p.classic;
            ASSERT_TRUE(c.open(c.guid()));
            server(QStringLiteral("CALL Opng_E_init('EDIT', '%1', '', '', '')").arg(p.copy));
            const std::vector<int> on = used(c.guid());
            ASSERT_FALSE(on.empty());
            const int free = freeLine(on, rnd);
            if (what == 3 && free < 0)
                what = 1;
            if (what == 2 && on.size() < 2)
                what = 1;
            if (what == 3) {
                add(c, p.copy, free, 1 + int(rnd.bounded(6)));
            } else {
                const int i = on[size_t(rnd.bounded(int(on.size())))];
                ASSERT_TRUE(c.positions.Locate(QStringLiteral("GUIDzm"), Variant(lineGuid(1, i))));
                const QString copyPosition = Value(*jan, QStringLiteral("SELECT GUID FROM oppo_e WHERE IdnOper_e = '%1' AND "
                                                                        "GUIDzm = '%2'")
                                                             .arg(p.copy, lineGuid(2, i)));
                if (what == 1) {
                    const int q = 1 + int(rnd.bounded(6));
                    c.positions.Edit();
                    c.values(q, 10);
                    c.positions.Post();
                    server(QStringLiteral("UPDATE oppo_e SET ilosc = %1 WHERE GUID = '%2'").arg(q).arg(copyPosition));
                } else {
                    c.positions.Delete();
                    server(QStringLiteral("DELETE FROM oppo_e WHERE GUID = '%1'").arg(copyPosition));
                }
            }
            server(QStringLiteral("CALL opng_E_Let('PO.AfterPost', '%1', '', '')").arg(p.copy));
            ASSERT_EQ(c.ctrl.ApplyChanges(-1), 0) << c.ctrl.FailureText.toStdString();
            server(QStringLiteral("CALL opng_E_Let('Apply', '%1', '', '1')").arg(p.copy));
            server(QStringLiteral("CALL opng_E_Let('Clear', '%1', '', '1')").arg(p.copy));
        }
        for (const char *g : {"{G1}", "{G2}"})
            EXPECT_EQ(counters(g, 2), counters(g, 1)) << g;
        EXPECT_EQ(realised(2), realised(1));
        EXPECT_EQ(order(2), order(1));
        closed = closed || order(1).contains(QStringLiteral("|2"));
    }
    EXPECT_TRUE(closed) << "no order was closed";
    EXPECT_NE(realised(1), QStringLiteral("0.0000,0.0000,0.0000,0.0000,0.0000"));
    EXPECT_NE(value(QStringLiteral("SELECT zamowiono FROM TowrPo WHERE IdnTowr = '{G1}' AND Magazyn = 1")),
              QStringLiteral("0"));
}

}   // namespace
