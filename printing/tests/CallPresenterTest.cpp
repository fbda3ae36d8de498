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

// Fixture with a two-row browse list, one CALL scenario and the receipts' seed. Printing is
// intercepted: each finished report becomes one string in Printed, its pages joined by line breaks
// and the texts within a page by '|'.
class CallPresenter : public PrintingFixture {
protected:
    void SetUp() override
    {
        PrintingFixture::SetUp();
        LogProgramSession(u"EWA"_s, u"ewa"_s);
        // The backticks are part of the value because it goes into the statements as an
        // identifier; a database named abc gives `abc_auth`.
        const QString auth = u"`%1_auth`"_s.arg(Db().Name());
        exec(u"INSERT IGNORE INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('EWA', 'ALL')"_s.arg(auth));
        TRPresentRepPersist::StationMacAddress() = [] { return u"AA:BB:CC:00:22:21"_s; };
        // Rows left by an earlier run would collide with the fixed keys and upset the row count
        // checked at the end of the list test.
        exec(u"DELETE FROM TowrNg WHERE GUID LIKE '{GC%'"_s);
        exec(u"INSERT INTO TowrNg (GUID, symbol, Nazwa) VALUES ('{GC1}', 'GC-1', 'Pierwszy'), "
             "('{GC2}', 'GC-2', 'Drugi')"_s);
        // M1 prints the list and stands first, so the list's symbols open the page. M2 reads
        // frxCALLCDS3, the dataset filled by the statement given as CALL3, so the two numbers must
        // agree.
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
             "'CALL')"_s);
        // Each scenario starts with no sections: T_CALL gets its one from section(), the receipts
        // theirs from the seed below.
        exec(u"DELETE FROM rep_sekcje WHERE scenario IN ('T_CALL', 'UPO', 'UPO_Z_WERSJI_DOK')"_s);
        // The receipts' scenarios as delivered.
        QFile seed(qEnvironmentVariable("TARNIK_SOURCE_DIR") + u"/db/seed/2221_upo_print.sql"_s);
        // A failed assertion in SetUp also skips the test body, so an unset TARNIK_SOURCE_DIR
        // shows up here and not as a missing section later.
        ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
        // Only a semicolon at a line's end closes a statement; one in the middle of a line stays
        // inside it.
        for (const QString &statement : QString::fromUtf8(seed.readAll()).split(u";\n"_s, Qt::SkipEmptyParts)) {
            QString sql;
            // Only lines with the dashes in their first column are dropped. A chunk made of
            // nothing but such lines ends up empty and is skipped below.
            for (const QString &line : statement.split(u'\n'))
                if (!line.startsWith(u"--"_s))
                    sql += line + u'\n';
            // INSERT IGNORE would keep rows an earlier run left; REPLACE puts the seed's present
            // contents in their place.
            if (!sql.trimmed().isEmpty())
                exec(sql.replace(u"INSERT IGNORE"_s, u"REPLACE"_s));
        }
        cds.SetSQLConnection(conn.get());
        shell.Setup(&cds, cds.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, u"T"_s, u"GUID"_s);
        // The filter keeps other rows of TowrNg out, and the order by symbol is what lets the test
        // expect GC-1 before GC-2.
        shell.BaseSQL = u"SELECT T.GUID, T.symbol FROM TowrNg T WHERE T.GUID LIKE '{GC%' ORDER BY T.symbol"_s;
        shell.OpenIfClosed(false);
        // The automatic presenter's serving presenters print into the test.
        saved = TRAutoPresentRep::ServingPresenters();
        // Wraps the real factory: presenters of another type pass through unchanged, a
        // TRCallPresentRep gets its collector redirected. The function captures the fixture, so it
        // must not outlive the test.
        TRAutoPresentRep::ServingPresenters() = [this](const QString &kind) -> std::unique_ptr<IPresentRep> {
            std::unique_ptr<IPresentRep> made = MakePresentRep(kind);
            if (auto *rep = dynamic_cast<TRCallPresentRep *>(made.get())) {
                rep->Collector.ShowProgress = false;
                // Returning true tells the collector that the job was printed, so the presenter
                // carries on as after real output.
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
        // Put back while the fixture still exists, as the installed function points into it.
        TRAutoPresentRep::ServingPresenters() = saved;
        PrintingFixture::TearDown();
    }
    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    // Writes section 1 of T_CALL. The parameters are quoted by the connection because the
    // statements carry quotes of their own, as in 'x' AS sc.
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

// With {GC2} current, the first case becomes a search for that key and prints Drugi with sc =
// T_CALL. The third compares symbol with T_CALL, finds no row and still counts as done. Two %s
// marks, or a statement that is not a SELECT, are refused.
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
        // The second row is chosen on purpose: a presenter that took the first one would print
        // Pierwszy. It is located again for each case, so none depends on where the last print
        // left the list.
        ASSERT_TRUE(shell.LocateKeyValue(Variant(u"{GC2}"_s)));
        Printed.clear();
        services.Screen->Calls.clear();
        EXPECT_EQ(automatic.PresentForShell(u"T_CALL"_s, &shell, pmPrint, {}, {}, {}), c.Done)
            << c.Params << "\n" << messages().toStdString();
        EXPECT_EQ(automatic.ServingKind, u"CALL"_s);
        // A refused statement stops the whole report, the list included, and leaves a message.
        if (!c.Done) {
            EXPECT_TRUE(Printed.isEmpty());
            EXPECT_FALSE(messages().isEmpty());
            continue;
        }
        ASSERT_EQ(Printed.size(), 1) << c.Params;
        // The list band prints both rows although only one is current.
        EXPECT_TRUE(Printed.front().startsWith(u"GC-1|GC-2"_s)) << Printed.front().toStdString();
        // An empty Row means that the statement's band must add neither name to the page.
        if (*c.Row)
            EXPECT_TRUE(Printed.front().contains(QString::fromUtf8(c.Row))) << Printed.front().toStdString();
        else
            EXPECT_FALSE(Printed.front().contains(u"Pierwszy"_s) || Printed.front().contains(u"Drugi"_s))
                << Printed.front().toStdString();
    }
    // The DELETE case must have left both rows in place.
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM TowrNg WHERE GUID LIKE '{GC%'"_s), u"2"_s);
}

// The receipts of the marked e-documents print what each receipt says;
// a document without its receipt, a version of another kind or a hostile
// number print nothing; the page read back from the PDF.
TEST_F(CallPresenter, TheReceiptsOfTheMarkedDeclarationsPrint)
{
    exec(u"DELETE FROM e_doc_po"_s);
    exec(u"DELETE FROM e_doc_ng"_s);
    const QString receipt =
        u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<PotwierdzenieLokalne>\r\n  <Uwaga>To nie jest urzędowe "
        "poświadczenie odbioru.</Uwaga>\r\n  <NumerReferencyjny>%1</NumerReferencyjny>\r\n  <SkrotDokumentu "
        "algorytm=\"SHA-256\">q1w2e3</SkrotDokumentu>\r\n  <DataPrzyjecia>2026-02-%2T10:00:00</DataPrzyjecia>\r\n"
        "</PotwierdzenieLokalne>\r\n"_s;
    // Documents 1 and 2 get a GET_RESPOND version below; document 3 is only sent and has just its
    // ORYG version.
    exec(u"INSERT INTO e_doc_ng (idn, Src_GUID, src_table, status, src_no, Respond_No) VALUES "
         "(1, '{D1}', 'zelto_dekl_jpkv7', 'UPO', '01/2026', 'REF-1'), (2, '{D2}', 'zelto_dekl_vat_ue', 'UPO', '02/2026', "
         "'REF-2'), (3, '{D3}', 'zelto_dekl_jpkv7', 'SENT', '03/2026', 'REF-3')"_s);
    // Both receipts go in through one arg call, so a percent mark inside the first would not be
    // taken for the second's place.
    exec(u"INSERT INTO e_doc_po (idn, idnNg, `Mode`, content) VALUES (11, 1, 'GET_RESPOND', %1), "
         "(12, 2, 'ORYG', '<x/>'), (13, 2, 'GET_RESPOND', %2), (14, 3, 'ORYG', '<x/>')"_s
             .arg(conn->QuotedString(receipt.arg(u"REF-1"_s, u"11"_s)), conn->QuotedString(receipt.arg(u"REF-2"_s, u"22"_s))));
    exec(u"DROP TEMPORARY TABLE IF EXISTS t_e_doc_ng"_s);
    // A temporary table is visible only on the connection that made it, so the marks must be
    // written on the one the presenter reads through.
    exec(u"CREATE TEMPORARY TABLE t_e_doc_ng (idn INT PRIMARY KEY)"_s);
    exec(u"INSERT INTO t_e_doc_ng VALUES (1), (2), (3)"_s);
    // Taken from the wrapped factory, not made directly, so that its pages arrive in Printed.
    std::unique_ptr<IPresentRep> call = TRAutoPresentRep::ServingPresenters()(PresentRepCall);
    // No key is passed: the documents come from the marks in t_e_doc_ng.
    ASSERT_TRUE(call->PresentForGUID(CallScenario::Upo, QString(), pmPrint, {}, {}, {})) << messages().toStdString();
    ASSERT_EQ(Printed.size(), 1);
    // A reference into Printed, valid only until the clear() below.
    const QString &page = Printed.front();
    EXPECT_TRUE(page.contains(u"Formularz: JPK_V7 za 01/2026"_s)) << page.toStdString();
    EXPECT_TRUE(page.contains(u"Numer referencyjny: REF-1"_s) && page.contains(u"Data przyjęcia: 2026-02-11T10:00:00"_s))
        << page.toStdString();
    EXPECT_TRUE(page.contains(u"Formularz: VAT-UE za 02/2026"_s) && page.contains(u"2026-02-22"_s));
    EXPECT_TRUE(page.contains(u"To nie jest urzędowe poświadczenie odbioru."_s));
    // Document 3 is marked too, but without a receipt it is left out and the others still print.
    EXPECT_FALSE(page.contains(u"03/2026"_s));
    // One version's receipt; another kind of version or a hostile number prints nothing.
    Printed.clear();
    // Here the key is a version's idn in e_doc_po, not a document's: 13 belongs to document 2,
    // hence REF-2.
    ASSERT_TRUE(call->PresentForGUID(CallScenario::UpoZWersjiDok, u"13"_s, pmPrint, {}, {}, {}));
    ASSERT_EQ(Printed.size(), 1);
    EXPECT_TRUE(Printed.front().contains(u"REF-2"_s) && !Printed.front().contains(u"REF-1"_s));
    // 12 and 14 exist but are ORYG versions, 999 does not exist, and the remaining one is not a
    // plain number.
    for (const QString &bad : {u"12"_s, u"14"_s, u"13 OR 1=1"_s, u"999"_s}) {
        Printed.clear();
        services.Screen->Calls.clear();
        EXPECT_FALSE(call->PresentForGUID(CallScenario::UpoZWersjiDok, bad, pmPrint, {}, {}, {})) << bad.toStdString();
        EXPECT_TRUE(Printed.isEmpty());
        EXPECT_FALSE(messages().isEmpty());
    }
    // Nothing marked: nothing printed, and the user is told.
    exec(u"DROP TEMPORARY TABLE t_e_doc_ng"_s);
    // The table of marks is now absent, not just empty, and this too must end in the message.
    services.Screen->Calls.clear();
    EXPECT_FALSE(call->PresentForGUID(CallScenario::Upo, QString(), pmPrint, {}, {}, {}));
    EXPECT_TRUE(messages().contains(TRCallPresentRep::NoReceiptsMessage)) << messages().toStdString();
    // Read back from the PDF, and its page drawn.
    exec(u"CREATE TEMPORARY TABLE t_e_doc_ng (idn INT PRIMARY KEY)"_s);
    exec(u"INSERT INTO t_e_doc_ng VALUES (2)"_s);
    const QString out = folder.filePath(u"pdf-upo"_s);
    QDir().mkpath(out);
    ASSERT_TRUE(call->PresentForGUID(CallScenario::Upo, QString(), pmPDF, {}, {}, u"PrintMode=PDF;OutputPath="_s + out));
    const QStringList files = QDir(out).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    // simplified() turns line breaks and runs of spaces into single spaces, so the layout of the
    // extracted text does not matter.
    EXPECT_TRUE(pdfText(out + u'/' + files.front()).simplified().contains(u"Numer referencyjny: REF-2"_s));
    QDir().mkpath(QStringLiteral(TARNIK_ARTIFACTS_DIR));
    // Draws the first page as upo.png for viewing. The exit code is ignored, so a station without
    // pdftoppm still passes.
    QProcess::execute(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"80"_s, u"-f"_s, u"1"_s, u"-singlefile"_s,
                                      out + u'/' + files.front(), QStringLiteral(TARNIK_ARTIFACTS_DIR) + u"/upo"_s});
}
