// The statement-driven presenter reached through the automatic one: the
// section's statements run for the browse list's current row with its key,
// the scenario's key bound, only the statements the section names; the
// list itself printed beside them; the receipts' keys say they are not
// available.

#include "PrintingFixture.h"

#include "printing/presenter/AutoPresentRep.h"
#include "printing/presenter/CallPresentRep.h"
#include "printing/presenter/DocumentPresentRep.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "report/Report.h"
#include "shells/ClientDataSetBrowseShell.h"
#include "support/FakeServices.h"

using namespace Qt::StringLiterals;

class CallPresenter : public PrintingFixture {
protected:
    void SetUp() override
    {
        PrintingFixture::SetUp();
        LogProgramSession(u"EWA"_s, u"ewa"_s);
        const QString auth = u"`%1_auth`"_s.arg(Db().Name());
        exec(u"INSERT IGNORE INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('EWA', 'ALL')"_s.arg(auth));
        TRPresentRepPersist::StationMacAddress() = [] { return u"AA:BB:CC:00:22:21"_s; };
        exec(u"DELETE FROM TowrNg WHERE GUID LIKE '{GC%'"_s);
        exec(u"INSERT INTO TowrNg (GUID, symbol, Nazwa) VALUES ('{GC1}', 'GC-1', 'Pierwszy'), "
             "('{GC2}', 'GC-2', 'Drugi')"_s);
        put(QString(), u"T_CALL.xml"_s,
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<report name=\"T\" paper=\"A4\" orientation=\"portrait\" "
            "margins=\"10 10 10 10\">\n"
            "  <band kind=\"data\" name=\"M1\" dataset=\"frxCALLSHELL\" height=\"6\">\n"
            "    <field name=\"A\" left=\"0\" top=\"0\" width=\"60\" height=\"5\">symbol</field>\n  </band>\n"
            "  <band kind=\"data\" name=\"M2\" dataset=\"frxCALLCDS3\" height=\"6\">\n"
            "    <field name=\"B\" left=\"0\" top=\"0\" width=\"60\" height=\"5\">Nazwa</field>\n"
            "    <field name=\"C\" left=\"60\" top=\"0\" width=\"60\" height=\"5\">sc</field>\n  </band>\n</report>\n");
        exec(u"REPLACE INTO system_files (GUID, FileName, Type) VALUES ('T_CALL.xml', 'T_CALL.xml', 'PRN')"_s);
        exec(u"REPLACE INTO rep_scenariusze (GUID, nazwa, ugrpGUID, Prezenter) VALUES ('T_CALL', 'Zestawienie', 'ALL', "
             "'CALL'), ('UPO', 'UPO', 'ALL', 'CALL')"_s);
        exec(u"DELETE FROM rep_sekcje WHERE scenario IN ('T_CALL', 'UPO')"_s);
        exec(u"INSERT INTO rep_sekcje (scenario, lp, file, params, Sekcja, Opis, Copies) VALUES ('UPO', 1, "
             "'T_CALL.xml', '', 'U', 'UPO', 1)"_s);
        cds.SetSQLConnection(conn.get());
        shell.Setup(&cds, cds.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, u"T"_s, u"GUID"_s);
        shell.BaseSQL = u"SELECT T.GUID, T.symbol FROM TowrNg T WHERE T.GUID LIKE '{GC%' ORDER BY T.symbol"_s;
        shell.OpenIfClosed(false);
        // The automatic presenter's serving presenters print into the test.
        saved = TRAutoPresentRep::ServingPresenters();
        TRAutoPresentRep::ServingPresenters() = [this](const QString &kind) -> std::unique_ptr<IPresentRep> {
            std::unique_ptr<IPresentRep> made = MakePresentRep(kind);
            if (auto *rep = dynamic_cast<TRCallPresentRep *>(made.get())) {
                rep->Collector.ShowProgress = false;
                rep->Collector.PrintReport = [this](TReport &report, TFRCollectorItem &) {
                    QStringList pages;
                    for (int i = 0; i < report.PageCount(); ++i)
                        pages << report.PageTexts(i).join(u'|');
                    Printed << pages.join(u"\n"_s);
                    return true;
                };
            }
            return made;
        };
    }
    void TearDown() override
    {
        TRAutoPresentRep::ServingPresenters() = saved;
        PrintingFixture::TearDown();
    }
    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    void section(const QString &params)
    {
        exec(u"REPLACE INTO rep_sekcje (scenario, lp, file, params, Sekcja, Opis, Copies) VALUES ('T_CALL', 1, "
             "'T_CALL.xml', %1, 'C', 'Zestawienie', 1)"_s.arg(conn->QuotedString(params)));
    }
    QString messages() const { return services.Screen->Calls.join(u'\n'); }

    std::function<std::unique_ptr<IPresentRep>(const QString &)> saved;
    TJSQLClientDataSet cds;
    TClientDataSetBrowseShell shell;
    QStringList Printed;
};

TEST_F(CallPresenter, TheSectionsStatementsRunForTheListsCurrentRow)
{
    TRAutoPresentRep automatic;
    const struct {
        const char *Params;
        const char *Row;   // what the third statement printed for the current row
        bool Done;
    } cases[] = {
        {"CALL3=SELECT Nazwa, [Scenario] AS sc FROM TowrNg WHERE GUID = %s", "Drugi|T_CALL", true},
        {"CALL3=SELECT Nazwa, [Scenario] AS sc FROM TowrNg WHERE GUID = [GUID] OR symbol = [GUID]", "Drugi|T_CALL", true},
        // The key and the scenario are values, never statement text.
        {"CALL3=SELECT Nazwa, 'x' AS sc FROM TowrNg WHERE symbol = [Scenario]", "", true},
        {"CALL3=SELECT Nazwa, 'x' AS sc FROM TowrNg WHERE GUID = %s OR GUID = %s", "", false},
        {"CALL3=DELETE FROM TowrNg", "", false},
        // No statement: the list alone.
        {"", "", true},
    };
    for (const auto &c : cases) {
        section(QString::fromUtf8(c.Params));
        ASSERT_TRUE(shell.LocateKeyValue(Variant(u"{GC2}"_s)));
        Printed.clear();
        services.Screen->Calls.clear();
        EXPECT_EQ(automatic.PresentForShell(u"T_CALL"_s, &shell, pmPrint, {}, {}, {}), c.Done)
            << c.Params << "\n" << messages().toStdString();
        EXPECT_EQ(automatic.ServingKind, u"CALL"_s);
        if (!c.Done) {
            EXPECT_TRUE(Printed.isEmpty());
            EXPECT_FALSE(messages().isEmpty());
            continue;
        }
        ASSERT_EQ(Printed.size(), 1) << c.Params;
        EXPECT_TRUE(Printed.front().startsWith(u"GC-1|GC-2"_s)) << Printed.front().toStdString();
        if (*c.Row)
            EXPECT_TRUE(Printed.front().contains(QString::fromUtf8(c.Row))) << Printed.front().toStdString();
        else
            EXPECT_FALSE(Printed.front().contains(u"Pierwszy"_s) || Printed.front().contains(u"Drugi"_s))
                << Printed.front().toStdString();
    }
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM TowrNg WHERE GUID LIKE '{GC%'"_s), u"2"_s);
    // The receipts say they are not here yet.
    services.Screen->Calls.clear();
    EXPECT_FALSE(automatic.PresentForShell(CallScenario::Upo, &shell, pmPrint, {}, {}, {}));
    EXPECT_TRUE(messages().contains(TRCallPresentRep::UpoNotYetMessage)) << messages().toStdString();
}
