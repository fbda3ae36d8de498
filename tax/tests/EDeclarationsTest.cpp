// The declarations' e-documents on the real server: the wizard's engine
// over a VAT-UE with the local gateway (generation, the disk round of the
// signing tool, send, receipt), the gateway statuses that make a document
// sent, the history as its dialog reads it, the edit shell's read-only rule,
// the fiscal year of a quarterly declaration, and the guard as an attacker
// holding the program's account meets it.

#include "tax/declarations/DeclarationShells.h"
#include "tax/declarations/EDeclarationGateway.h"
#include "tax/declarations/EDeclarationHistory.h"
#include "tax/declarations/EDeclarationRun.h"
#include "tax/declarations/EDocText.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"

#include "support/WorkFixture.h"

#include <QDir>

#include <map>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The hex digits are read as Windows-1250 byte values, not as Unicode code points: B9 gives "ą",
// while U+00B9 would be a superscript one. Digits match in either case, B9 as b9. The last case
// marks the limits: &#x41; is a sound reference but no Polish letter, and &#xB9 lacks its
// semicolon, so both come back unchanged.
TEST(EDocText, PolishReferencesBecomeLettersWhateverTheCaseOfTheirDigits)
{
    const struct {
        const char *in, *out;
    } cases[] = {
        {"&#xB9;", "ą"},
        {"&#xb9;", "ą"},
        {"Zak&#xB3;ad &#x8C;wi&#x9F;y &#xAF;&#xF3;&#xB3;w", "Zakład Świźy Żółw"},
        {"&#xA5;&#xC6;&#xCA;&#xA3;&#xD1;&#xD3;&#x8C;&#x8F;&#xAF;", "ĄĆĘŁŃÓŚŹŻ"},
        {"&#xb9;&#xe6;&#xea;&#xb3;&#xf1;&#xf3;&#x9c;&#x9f;&#xbf;", "ąćęłńóśźż"},
        {"&#x41; &amp; &#xB9", "&#x41; &amp; &#xB9"},   // other references and a broken one stay
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(EDoc::PolishReferencesToLetters(QString::fromUtf8(c.in)), QString::fromUtf8(c.out));
    }
}

// A bare LF becomes CR LF, while a CR LF already there is not doubled, so the second text comes
// back as it went in. The closing break is added where the text lacks one. The letter "ą" must
// come out as the two UTF-8 bytes C4 85.
TEST(EDocText, DiskFilesHaveCrLfLinesAndAFinalBreakInUtf8)
{
    EXPECT_EQ(EDoc::DiskFileBytes(QStringLiteral("<a>\n<b>ą</b>\n</a>")), QByteArray("<a>\r\n<b>\xC4\x85</b>\r\n</a>\r\n"));
    EXPECT_EQ(EDoc::DiskFileBytes(QStringLiteral("x\r\ny\r\n")), QByteArray("x\r\ny\r\n"));
    // The refused names are the empty one and those with a slash of either kind, a drive colon, a
    // bare parent step or a line break. The name is joined to the target folder when a document is
    // saved, so such a name could point outside that folder.
    for (const char *bad : {"", "../x.xml", "a/b.xml", "a\\b.xml", "C:x.xml", "..", "a\nb"})
        EXPECT_FALSE(EDoc::IsPlainFileName(QString::fromLatin1(bad))) << bad;
    EXPECT_TRUE(EDoc::IsPlainFileName(QStringLiteral("VAT_UE_2026_3.xml")));
}

// A step's text depends on the process and, for GET_RESPOND, also on the status given with it:
// SENT reads as an inquiry, UPO as the fetching of the receipt, CREATE as nothing. A process or
// mode without a text gives an empty string, not its code.
TEST(EDocText, HistoryTexts)
{
    const struct {
        const char *process, *before, *shown;
    } steps[] = {{"CREATE_XML", "", "Wygenerowanie"},
                 {"SAVE_ORIG_TO_FILE", "CREATE", "Zapis na dysk deklaracji do podpisania"},
                 {"LOAD_SIGN_FROM_FILE", "CREATE", "Pobieranie podpisanych deklaracji"},
                 {"SEND_TO", "CREATE", "Wysyłanie"},
                 {"GET_RESPOND", "SENT", "Zapytanie o UPO"},
                 {"GET_RESPOND", "UPO", "Pobranie UPO"},
                 {"GET_RESPOND", "CREATE", ""},
                 {"PRINT_UPO", "", "Drukuj UPO"},
                 {"X", "", ""}};
    for (const auto &s : steps)
        EXPECT_EQ(EDoc::ProcessDisplayText(QString::fromLatin1(s.process), QString::fromLatin1(s.before)),
                  QString::fromUtf8(s.shown))
            << s.process << " " << s.before;
    EXPECT_EQ(EDoc::ModeDisplayText(QStringLiteral("ORYG")), QStringLiteral("Wygenerowany"));
    EXPECT_EQ(EDoc::ModeDisplayText(QStringLiteral("SIGN")), QStringLiteral("Podpisany"));
    EXPECT_EQ(EDoc::ModeDisplayText(QStringLiteral("GET_RESPOND")), QStringLiteral("Potwierdzony z pobranym UPO"));
    EXPECT_EQ(EDoc::ModeDisplayText(QString()), QString());
}

// Tests drive the engine through run(), which is one pass of the wizard, and then ask the database
// what the pass left behind. State passes from one run to the next through the tables and the
// files in folder, since a new engine object is made for every pass.
class EDeclarations : public WorkFixture {
protected:
    // The base goes first because the deletes run on its connection. The log and the versions
    // point at an e-document by idnNg and the positions at a declaration by deklGUID, so the
    // dependent rows leave before those they name. Tests rely on the empty tables: many of their
    // queries name no document and would otherwise pick up rows of an earlier test.
    void SetUp() override
    {
        WorkFixture::SetUp();
        LogProgramSession();
        conn->ExecuteDirect(QStringLiteral("DELETE FROM e_doc_log"));
        conn->ExecuteDirect(QStringLiteral("DELETE FROM e_doc_po"));
        conn->ExecuteDirect(QStringLiteral("DELETE FROM e_doc_ng"));
        conn->ExecuteDirect(QStringLiteral("DELETE FROM zelto_dekl_vat_ue_poz"));
        conn->ExecuteDirect(QStringLiteral("DELETE FROM zelto_dekl_vat_ue"));
        // The fixture keeps its own pointer to the gateway it installs, so a test can script the
        // answers of the same object the engine talks to.
        gateway = std::make_shared<TLocalEDeclarationGateway>(spool.path());
        SetEDeclarationGateway(gateway);
    }
    // The gateway is set by a free function and is not bound to the fixture's life. Without this
    // reset it would stay installed for later tests, with a spool folder that is deleted together
    // with the fixture.
    void TearDown() override
    {
        SetEDeclarationGateway(nullptr);
        WorkFixture::TearDown();
    }

    // A VAT-UE of the period with one delivery position, made by the server.
    QString newVatUe(int month, const QString &guid)
    {
        // EXPECT and not ASSERT, because a fatal assertion cannot stand in a function that returns
        // a value. The declaration must exist before its position is added. The server takes one
        // first VAT-UE per period, so a test that needs several must give each its own month.
        EXPECT_EQ(InsertVatUeDeclaration(guid, 2026, month, QStringLiteral("VAT-UE"), 1, QString()), QStringLiteral("OK"));
        conn->ExecuteDirect(QStringLiteral("INSERT INTO zelto_dekl_vat_ue_poz (GUID, deklGUID, grupa, kraj, nip, kwota) "
                                           "VALUES (UUID(), '%1', 'C', 'DE', '811907980', 1234)")
                                .arg(guid));
        return guid;
    }

    // A run of the VAT-UE wizard's action over the declarations, as marked.
    std::unique_ptr<TEDeclarationRun> run(const QString &action, const QStringList &guids)
    {
        // A temporary table lives as long as its session, and a test calls run() several times on
        // one connection, so the table of the previous pass is dropped before it is made again.
        conn->ExecuteDirect(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS tb_zelto_dekl_vat_ue"));
        conn->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE tb_zelto_dekl_vat_ue (idn INT, GUID VARCHAR(38))"));
        for (const QString &g : guids)
            conn->ExecuteDirect(QStringLiteral("INSERT INTO tb_zelto_dekl_vat_ue VALUES (0, '%1')").arg(g));
        // The order matters: the kind, action, folder and log handler are set before the sources
        // are prepared, and the marks are laid on the opened candidates before the action runs
        // over them.
        auto r = std::make_unique<TEDeclarationRun>(VatUeDeclKind());
        r->Action = action;
        r->TargetDir = folder.path();
        r->OnLog = [this](const QString &line) { log << line; };
        r->PrepareSources();
        auto candidates = r->OpenSources();
        r->ApplyMarks(candidates.get());
        // Lines logged while the sources were prepared are thrown away. Tests compare the whole
        // log with a single expected line, so it may hold just what the action itself said.
        log.clear();
        r->RunAction();
        return r;
    }

    // Asks the database each time, so the answer is the stored status and not something the engine
    // remembers. The key is the declaration's GUID, which the e-document keeps in Src_GUID.
    QString status(const QString &guid)
    {
        return probe(QStringLiteral("SELECT status FROM e_doc_ng WHERE Src_GUID = '%1'").arg(guid));
    }

    // Two separate folders: spool receives what the gateway was sent, folder is where documents
    // are saved for signing and picked up again. Both are removed when the fixture is destroyed.
    QTemporaryDir spool, folder;
    std::shared_ptr<TLocalEDeclarationGateway> gateway;
    QStringList log;
};

// The status goes from CREATE through SENT to UPO, while the versions ORYG, SIGN and GET_RESPOND
// pile up beside it. Every action works on what the one before it stored, so the steps cannot be
// reordered or left out.
TEST_F(EDeclarations, AVatUeGoesThroughGenerationSigningSendingAndItsReceipt)
{
    const QString g = newVatUe(3, QStringLiteral("{UE-MAIN}"));
    run(EDoc::ActCreateXml, {g});
    EXPECT_EQ(log.value(0), QStringLiteral("Deklaracja za okres: 3 / 2026 r. "));
    EXPECT_EQ(status(g), QStringLiteral("CREATE"));
    const QString xml = probe(QStringLiteral("SELECT content FROM e_doc_po WHERE `Mode` = 'ORYG'"));
    // The number and the amount are those newVatUe() put into the position, so a change there must
    // be made here too. The amount 1234 is written without decimals.
    EXPECT_TRUE(xml.contains(QStringLiteral("<P_Cb>811907980</P_Cb><P_Cc>1234</P_Cc>"))) << xml.toStdString();

    // The disk round of the signing tool.
    run(EDoc::ActSaveOrig, {g});
    // The file name carries the month without a leading zero, 2026_3, while the document's number
    // in the refusal further down is written 03/2026.
    const QString file = folder.filePath(QStringLiteral("VAT_UE_2026_3.xml"));
    EXPECT_EQ(log, QStringList{QStringLiteral("Zapisano plik \"%1\" ").arg(folder.path() + u'/' + QStringLiteral("VAT_UE_2026_3.xml"))});
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    saved.close();
    EXPECT_TRUE(bytes.endsWith("</Deklaracja>\r\n"));
    EXPECT_FALSE(bytes.contains("\n\n"));
    QFile signedFile(file + QStringLiteral(".XAdES"));
    ASSERT_TRUE(signedFile.open(QIODevice::WriteOnly));
    signedFile.write(bytes + "<Podpis>Zażółć</Podpis>\r\n");
    signedFile.close();
    run(EDoc::ActLoadSign, {g});
    EXPECT_FALSE(QFile::exists(file)) << "the unsigned file leaves the folder";
    EXPECT_FALSE(QFile::exists(file + QStringLiteral(".XAdES"))) << "the signed file leaves the folder";
    EXPECT_TRUE(probe(QStringLiteral("SELECT content FROM e_doc_po WHERE `Mode` = 'SIGN'")).contains(QStringLiteral("Zażółć")));

    run(EDoc::ActSend, {g});
    EXPECT_EQ(status(g), QStringLiteral("SENT"));
    // One reference ties three places together: the e-document's Respond_No, the name of the file
    // in the gateway's spool, and, once the receipt has come, the declaration's DocumentID.
    const QString ref = probe(QStringLiteral("SELECT Respond_No FROM e_doc_ng WHERE Src_GUID = '%1'").arg(g));
    EXPECT_TRUE(ref.startsWith(QStringLiteral("LOKALNA-"))) << ref.toStdString();
    EXPECT_TRUE(QFile::exists(spool.filePath(ref + QStringLiteral(".xml"))));

    run(EDoc::ActGetRespond, {g});
    EXPECT_EQ(status(g), QStringLiteral("UPO"));
    EXPECT_EQ(probe(QStringLiteral("SELECT DocumentID FROM zelto_dekl_vat_ue WHERE GUID = '%1'").arg(g)), ref);
    EXPECT_TRUE(probe(QStringLiteral("SELECT content FROM e_doc_po WHERE `Mode` = 'GET_RESPOND'"))
                    .contains(QStringLiteral("To nie jest urzędowe poświadczenie odbioru")));

    // Final: never generated again, and the history tells the road.
    run(EDoc::ActCreateXml, {g});
    EXPECT_EQ(log, QStringList{QStringLiteral("Dla dokumentu za \"03/2026\" otrzymano już potwierdzenie UPO i nie może on być "
                                              "ponownie wygenerowany")});
    auto versions = EDeclarationHistory::OpenVersions(g);
    QStringList modes;
    for (versions->First(); !versions->Eof(); versions->Next())
        modes << versions->FieldByName(QStringLiteral("mode"))->AsString();
    // Three versions after five different steps: saving to disk and sending add none, and neither
    // does the refused second generation.
    EXPECT_EQ(modes, (QStringList{QStringLiteral("ORYG"), QStringLiteral("SIGN"), QStringLiteral("GET_RESPOND")}));
    // This log row has an empty process. It must not appear in the list below, which shows that
    // the history leaves such rows out.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO `%1_auth`.e_doc_log (idnNg, `Process`, descr) SELECT idn, '', 'x' FROM "
                                       "e_doc_ng")
                            .arg(Db().Name()));
    auto history = EDeclarationHistory::OpenLog(DeclarationEDocIdn(g));
    QStringList steps;
    for (history->First(); !history->Eof(); history->Next())
        steps << history->FieldByName(QStringLiteral("czynnosc"))->AsString() + u'|' +
                     history->FieldByName(QStringLiteral("opis"))->AsString().left(25);
    // Descriptions are cut to 25 characters, so "OK" stays whole and the longer texts end in
    // mid-word. Fetching one receipt leaves two GET_RESPOND rows, the second with the gateway's
    // description. The refused second generation is not in the list either.
    EXPECT_EQ(steps, (QStringList{QStringLiteral("CREATE_XML|OK"), QStringLiteral("SAVE_ORIG_TO_FILE|OK"),
                                  QStringLiteral("LOAD_SIGN_FROM_FILE|OK"),
                                  QStringLiteral("SEND_TO|Dokument w trakcie przetw"), QStringLiteral("GET_RESPOND|OK"),
                                  QStringLiteral("GET_RESPOND|Przetwarzanie dokumentu z")}));
}

// An e-document and its version are laid down by hand because the generation marks its version
// ORYG, and here the mode has to be empty. Saving must still find it. The content passes through
// both text rules: B3, b9 and EA become "ł", "ą" and "ę", the LF becomes CR LF, and a final break
// is added.
TEST_F(EDeclarations, AVersionWithoutModeIsWrittenWithItsReferencesAsLetters)
{
    const QString g = newVatUe(8, QStringLiteral("{UE-EMPTY}"));
    // The file name stored here is the one the saved file gets, which is why the test looks for
    // exactly that name in the folder.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO `%1_auth`.e_doc_ng (Src_GUID, src_table, status, src_no, filename) VALUES "
                                       "('%2', 'zelto_dekl_vat_ue', 'CREATE', '08/2026', 'VAT_UE_2026_8.xml')")
                            .arg(Db().Name(), g));
    conn->ExecuteDirect(QStringLiteral("INSERT INTO `%1_auth`.e_doc_po (idnNg, `Mode`, content, src_guid) SELECT idn, '', "
                                       "'<a>Zak&#xB3;ad\n<b>&#xb9;&#xEA;</b></a>', Src_GUID FROM e_doc_ng WHERE Src_GUID = '%2'")
                            .arg(Db().Name(), g));
    run(EDoc::ActSaveOrig, {g});
    QFile file(folder.filePath(QStringLiteral("VAT_UE_2026_8.xml")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << log.join(u'\n').toStdString();
    EXPECT_EQ(file.readAll(), QStringLiteral("<a>Zakład\r\n<b>ąę</b></a>\r\n").toUtf8());
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM e_doc_log WHERE `Process` = 'SAVE_ORIG_TO_FILE' AND descr = 'OK'")),
              QStringLiteral("1"));
}

TEST_F(EDeclarations, OnlyGatewayStatusesFrom301To398MakeADocumentSent)
{
    // The values sit on both sides of both bounds: 300 and 399 must leave the document at CREATE,
    // 301 and 398 must make it SENT. Zero stands for a connection that fails and is turned into -1
    // when the gateway is scripted.
    const int statuses[] = {300, 301, 398, 399, 0};
    int month = 1;
    for (int s : statuses) {
        SCOPED_TRACE(s);
        // Every round takes a new month, since the period allows one first VAT-UE. The GUID is
        // numbered by the month and not by the status: {UE-S1} belongs to 300, {UE-S5} to the
        // broken connection.
        const QString g = newVatUe(month, QStringLiteral("{UE-S%1}").arg(month));
        ++month;
        run(EDoc::ActCreateXml, {g});
        // Stores a signed version straight through the server's routine in place of the disk
        // round, so that the send has a signed document to work with. The routine takes the
        // e-document's idn, not the declaration's GUID.
        conn->ExecuteDirect(QStringLiteral("CALL e_doc_tools('e_doc_po.insert.or.edit', '%1', '<s/>', 'LOAD_SIGN_FROM_FILE', "
                                           "'SIGN', '', '', '', '')")
                                .arg(DeclarationEDocIdn(g)));
        gateway->ScriptSend(s == 0 ? -1 : s, QStringLiteral("opis %1").arg(s));
        run(EDoc::ActSend, {g});
        EXPECT_EQ(status(g), s >= 301 && s <= 398 ? QStringLiteral("SENT") : QStringLiteral("CREATE"));
        // Every attempt is logged, a broken connection with its reason.
        EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(Respond_Status, '|', LEFT(Respond_Descr, 30)) FROM e_doc_log WHERE "
                                       "`Process` = 'SEND_TO' AND idnNg = %1")
                            .arg(DeclarationEDocIdn(g))),
                  s == 0 ? QStringLiteral("0|Problem z połączeniem / wysłan") : QStringLiteral("%1|opis %1").arg(s));
    }
}

// The scripted 301 answers the receipt and not the send, which has already made the document SENT.
// Such an answer leaves the status where it was, so the receipt can be asked for again, and its
// code and text go to the log alone.
TEST_F(EDeclarations, AReceiptNotReadyStoresNoVersionButIsLogged)
{
    const QString g = newVatUe(5, QStringLiteral("{UE-R}"));
    run(EDoc::ActCreateXml, {g});
    conn->ExecuteDirect(QStringLiteral("CALL e_doc_tools('e_doc_po.insert.or.edit', '%1', '<s/>', 'LOAD_SIGN_FROM_FILE', "
                                       "'SIGN', '', '', '', '')")
                            .arg(DeclarationEDocIdn(g)));
    run(EDoc::ActSend, {g});
    gateway->ScriptReceipt(301, QStringLiteral("Dokument w trakcie przetwarzania"));
    run(EDoc::ActGetRespond, {g});
    EXPECT_EQ(status(g), QStringLiteral("SENT"));
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM e_doc_po WHERE `Mode` = 'GET_RESPOND'")), QStringLiteral("0"));
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(Respond_Status, '|', Respond_Descr) FROM e_doc_log WHERE `Process` = "
                                   "'GET_RESPOND'")),
              QStringLiteral("301|Dokument w trakcie przetwarzania"));
}

TEST_F(EDeclarations, ASentDeclarationIsReadOnlyInItsEditShellAndOnTheServer)
{
    const QString g = newVatUe(6, QStringLiteral("{UE-RO}"));
    // The data set is declared before the shell that works on it, so it is destroyed after it. The
    // alias handed to SetupOn must be the one the statement uses, n here.
    TJSQLClientDataSet cds;
    TShellEDekl shell(QStringLiteral("SELECT n.* FROM zelto_dekl_vat_ue n "));
    shell.SetupOn(&cds, conn.get(), QStringLiteral("n"));
    shell.EditRecord(Variant(g), TPersistentDataSetBrowseShell::TRecordAction(pemEdit));
    EXPECT_FALSE(shell.SkipApply()) << "no e-document: editable";
    run(EDoc::ActCreateXml, {g});
    // The shell holds the result of its last check while the record stays open, so it has to check
    // again after each action that may have moved the e-document's status.
    shell.CheckReadOnly();
    EXPECT_FALSE(shell.SkipApply()) << "CREATE stays editable";
    conn->ExecuteDirect(QStringLiteral("CALL e_doc_tools('e_doc_po.insert.or.edit', '%1', '<s/>', 'LOAD_SIGN_FROM_FILE', "
                                       "'SIGN', '', '', '', '')")
                            .arg(DeclarationEDocIdn(g)));
    run(EDoc::ActSend, {g});
    shell.CheckReadOnly();
    EXPECT_TRUE(shell.SkipApply());

    // The server refuses whatever road the change takes.
    for (const QString &sql : {QStringLiteral("UPDATE zelto_dekl_vat_ue SET tel_kontakt = '1' WHERE GUID = '%1'"),
                               QStringLiteral("UPDATE zelto_dekl_vat_ue SET deleted = 1 WHERE GUID = '%1'"),
                               QStringLiteral("DELETE FROM zelto_dekl_vat_ue WHERE GUID = '%1'"),
                               QStringLiteral("UPDATE zelto_dekl_vat_ue_poz SET kwota = 1 WHERE deklGUID = '%1'"),
                               QStringLiteral("INSERT INTO zelto_dekl_vat_ue_poz (GUID, deklGUID) VALUES (UUID(), '%1')")}) {
        // The five statements cover a plain field, the deleted flag, removal of the row, and the
        // change and addition of a position. The positions are held through the declaration they
        // name, having no e-document of their own here.
        SCOPED_TRACE(sql.toStdString());
        EXPECT_THROW(conn->ExecuteDirect(sql.arg(g)), std::exception);
    }
    // The number of the document may still be written after sending. The expected "NR-MAIL0" is
    // that number followed by the deleted flag, so it also shows that the refused update of the
    // flag left 0 in place.
    conn->ExecuteDirect(QStringLiteral("UPDATE zelto_dekl_vat_ue SET DocumentID = 'NR-MAIL' WHERE GUID = '%1'").arg(g));
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(DocumentID, deleted) FROM zelto_dekl_vat_ue WHERE GUID = '%1'").arg(g)),
              QStringLiteral("NR-MAIL0"));
}

// The declaration is SENT and the attachment's own e-document is CREATE, on purpose. The shell's
// second argument names the column to look the status up by: deklGUID leads to {CIT-1} and a
// read-only record, while the attachment's own GUID would find CREATE and leave it editable.
TEST_F(EDeclarations, ACit8AttachmentFollowsItsDeclarationsStatus)
{
    conn->ExecuteDirect(QStringLiteral("INSERT INTO zelto_dekl_cit (GUID, rok) VALUES ('{CIT-1}', 2025)"));
    conn->ExecuteDirect(QStringLiteral("INSERT INTO zelto_dekl_cit_8o (GUID, deklGUID, rok) VALUES ('{CIT-O}', '{CIT-1}', 2025)"));
    conn->ExecuteDirect(QStringLiteral("INSERT INTO `%1_auth`.e_doc_ng (Src_GUID, src_table, status) VALUES "
                                       "('{CIT-1}', 'zelto_dekl_cit', 'SENT'), ('{CIT-O}', 'zelto_dekl_cit', 'CREATE')")
                            .arg(Db().Name()));
    TJSQLClientDataSet cds;
    TShellEDekl shell(QStringLiteral("SELECT v.* FROM zelto_dekl_cit_8o v "), QStringLiteral("deklGUID"));
    shell.SetupOn(&cds, conn.get(), QStringLiteral("v"));
    shell.EditRecord(Variant(QStringLiteral("{CIT-O}")), TPersistentDataSetBrowseShell::TRecordAction(pemEdit));
    EXPECT_TRUE(shell.SkipApply());
    EXPECT_THROW(conn->ExecuteDirect(QStringLiteral("UPDATE zelto_dekl_cit_8o SET ulgi_razem = 5 WHERE GUID = '{CIT-O}'")),
                 std::exception);
    // SetUp() does not empty the CIT tables, so the test clears them itself. The e-document rows
    // go first, so that the SENT status no longer holds the rows deleted after them. The % before
    // the quote is SQL's wildcard and not a place for arg().
    conn->ExecuteDirect(QStringLiteral("DELETE FROM `%1_auth`.e_doc_ng WHERE Src_GUID LIKE '{CIT%'").arg(Db().Name()));
    conn->ExecuteDirect(QStringLiteral("DELETE FROM zelto_dekl_cit_8o"));
    conn->ExecuteDirect(QStringLiteral("DELETE FROM zelto_dekl_cit"));
}

// With RodzajDekl 2 the column miesiac holds a quarter. {Q4} of 2025 starts on 2025-10-01 and
// falls into r2; read as a month, its 4 would mean April and put it into r1. The monthly {M9} and
// {M6} go by their own months, into r2 and r1.
TEST_F(EDeclarations, AQuarterlyDeclarationBelongsToTheFiscalYearHoldingItsQuartersFirstDay)
{
    conn->ExecuteDirect(QStringLiteral("DELETE FROM lata_obrachunkowe WHERE idn IN (3025, 3026)"));
    // The years run from July to June, so they split 2025 in two and cannot be mistaken for
    // calendar years. The register is asked by the year's idn, 3025 or 3026.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO lata_obrachunkowe (idn, nazwa, databo, databz) VALUES "
                                       "(3025, 'r1', '2024-07-01', '2025-06-30'), (3026, 'r2', '2025-07-01', '2026-06-30')"));
    conn->ExecuteDirect(QStringLiteral("INSERT INTO zelto_dekl_vat_ue (GUID, rok, miesiac, RodzajDekl) VALUES "
                                       "('{Q4}', 2025, 4, 2), ('{Q2}', 2025, 2, 2), ('{M9}', 2025, 9, 1), ('{M6}', 2025, 6, 1)"));
    // Takes the GUID from the third column of each row and sorts the keys, so the comparison does
    // not hang on the order of the register. A missing result gives an empty list, which fails the
    // comparison instead of being dereferenced.
    const auto yearOf = [&](int year) {
        auto r = conn->ExecuteQuery(TShellDeklRegister::RegisterStatement(QStringLiteral("zelto_dekl_vat_ue"),
                                                                          QStringLiteral("v.GUID"), year));
        QStringList keys;
        for (int i = 0; r && i < r->RowCount(); ++i)
            keys << VarToStr(r->Value(i, 2));
        keys.sort();
        return keys;
    };
    EXPECT_EQ(yearOf(3026), (QStringList{QStringLiteral("{M9}"), QStringLiteral("{Q4}")}));
    EXPECT_EQ(yearOf(3025), (QStringList{QStringLiteral("{M6}"), QStringLiteral("{Q2}")}));
    // A year the bookkeeping does not define is the calendar year.
    EXPECT_EQ(yearOf(2025), (QStringList{QStringLiteral("{M6}"), QStringLiteral("{M9}"), QStringLiteral("{Q2}"),
                                         QStringLiteral("{Q4}")}));
}

TEST_F(EDeclarations, AVatUesPositionsAreThePeriodsDocumentsWithEuPartnersPerPartner)
{
    // The positions are drawn from all documents of the period, so the table must hold just those
    // listed here; it is emptied again at the end because SetUp() does not touch it.
    conn->ExecuteDirect(QStringLiteral("DELETE FROM opng"));
    // (kind, partner, 0 % net, whole net, date): sales at 0 % and purchases.
    const struct {
        int rodzaj;
        const char *nip;
        const char *n0, *netto, *date;
    } docs[] = {{1, "DE811907980", "1000.40", "1000.40", "2026-04-03"}, {1, "DE811907980", "500.30", "900.00", "2026-04-20"},
                {3, "DE811907980", "-200.00", "-200.00", "2026-04-21"}, {1, "CZ27082440", "300.00", "300.00", "2026-04-09"},
                {1, "5260250995", "700.00", "700.00", "2026-04-09"},    {1, "US12345", "800.00", "800.00", "2026-04-09"},
                {1, "FR40303265045", "90.00", "90.00", "2026-05-02"},   {5, "NL820646660B01", "0", "2500.00", "2026-04-11"},
                {5, "5260250995", "0", "999.00", "2026-04-11"}};
    for (const auto &d : docs)
        conn->ExecuteDirect(QStringLiteral("INSERT INTO opng (GUID, rodzaj, Kontrnip, tabwartnetto5, netto, data_vat) VALUES "
                                           "(UUID(), %1, '%2', %3, %4, '%5')")
                                .arg(d.rodzaj)
                                .arg(QLatin1String(d.nip), QLatin1String(d.n0), QLatin1String(d.netto), QLatin1String(d.date)));
    // The declaration is made after the documents, as its positions are worked out while it is
    // inserted. No position is added by hand here, unlike in newVatUe().
    ASSERT_EQ(InsertVatUeDeclaration(QStringLiteral("{UE-POZ}"), 2026, 4, QStringLiteral("VAT-UE"), 1, QString()),
              QStringLiteral("OK"));
    // The same sums worked out here: per group and partner, whole złoty.
    std::map<QString, double> expected;
    // Kinds below 5 go to group C with their 0 % net, kind 5 to group D with the whole net. For
    // DE811907980 that is 1000.40 + 500.30 - 200.00 = 1300.70; the second document counts with
    // 500.30 and not 900.00. Numbers without a country prefix, the US one and the document of May
    // fall out.
    for (const auto &d : docs) {
        const QString nip = QLatin1String(d.nip);
        if (QLatin1String(d.date).startsWith(QLatin1String("2026-04")) && nip.at(0).isLetter() && !nip.startsWith(u"US"))
            expected[(d.rodzaj < 5 ? u"C|"_qs : u"D|"_qs) + nip] += (d.rodzaj < 5 ? QString::fromLatin1(d.n0)
                                                                                    : QString::fromLatin1(d.netto)).toDouble();
    }
    QStringList want;
    // The key "C|DE811907980" is cut after four characters into group with country and the bare
    // number, to match the server's columns. Rounding comes after the sum: 1300.70 gives 1301,
    // whereas rounding each document first would give 1300.
    for (const auto &[k, v] : expected)
        want << k.left(4) + u'|' + k.mid(4) + u'|' + QString::number(qRound64(v));
    auto r = conn->ExecuteQuery(QStringLiteral("SELECT CONCAT(grupa, '|', kraj, '|', nip, '|', CAST(kwota AS SIGNED)) FROM "
                                               "zelto_dekl_vat_ue_poz WHERE deklGUID = '{UE-POZ}' ORDER BY 1"));
    QStringList got;
    for (int i = 0; r && i < r->RowCount(); ++i)
        got << VarToStr(r->Value(i, 0));
    want.sort();
    EXPECT_EQ(got, want);
    // A second first VAT-UE of the period is refused by the server.
    EXPECT_EQ(InsertVatUeDeclaration(QStringLiteral("{UE-POZ2}"), 2026, 4, QStringLiteral("VAT-UE"), 1, QString()),
              QStringLiteral("Deklaracja za ten miesiąc już istnieje"));
    conn->ExecuteDirect(QStringLiteral("DELETE FROM opng"));
}

TEST_F(EDeclarations, TheProgramsAccountMovesAnEDocumentOnlyThroughItsRoutines)
{
    const QString g = newVatUe(7, QStringLiteral("{UE-ATT}"));
    run(EDoc::ActCreateXml, {g});
    const QString idn = QString::number(DeclarationEDocIdn(g));
    // The name is cut from the front, so the ending that tells this account apart survives a long
    // database name. Dropping the account first clears one left by an interrupted run, on which
    // CREATE USER would fail.
    const QString user = QStringLiteral("%1_d201").arg(Db().Name()).right(60);
    conn->ExecuteDirect(QStringLiteral("DROP USER IF EXISTS '%1'@'localhost'").arg(user));
    conn->ExecuteDirect(QStringLiteral("CREATE USER '%1'@'localhost' IDENTIFIED BY 'Dekl.201x'").arg(user));
    conn->ExecuteDirect(QStringLiteral("GRANT `%1_program` TO '%2'@'localhost'").arg(Db().Name(), user));
    // A granted role is not active in a new session by itself. As the default role it takes effect
    // when the station connects, so this must come before Open().
    conn->ExecuteDirect(QStringLiteral("SET DEFAULT ROLE `%1_program` FOR '%2'@'localhost'").arg(Db().Name(), user));
    TSQLConnection station;
    QStringList params = ConnectionParams();
    for (QString &line : params) {
        if (line.startsWith(QStringLiteral("User_Name=")))
            line = QStringLiteral("User_Name=") + user;
        else if (line.startsWith(QStringLiteral("Password=")))
            line = QStringLiteral("Password=Dekl.201x");
    }
    station.SetParams(params);
    station.Open();
    // The logon row is tied to the server's id of this connection, which is known only once it is
    // open. It makes the station count as a logged-in session, so the refusals below are not
    // simply those of a stranger.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO `%1_auth`._db_logons (session_key_sha, server_boot, connection_id, state, "
                                       "osobaGUID, login, last_seen) VALUES (SHA2(UUID(), 256), _sys_logon_boot(), %2, "
                                       "'LOGGED', 'E', 'ewa', _sys_now())")
                            .arg(Db().Name())
                            .arg(station.ConnectionId()));
    const auto refused = [&](const QString &sql) {
        try {
            station.ExecuteDirect(sql);
        } catch (const std::exception &) {
            return true;
        }
        return false;
    };
    // The e-documents' tables are read, never written.
    for (const QString &sql :
         {QStringLiteral("UPDATE e_doc_ng SET status = 'UPO' WHERE idn = %1"),
          QStringLiteral("INSERT INTO e_doc_po (idnNg, `Mode`, content) VALUES (%1, 'GET_RESPOND', 'x')"),
          QStringLiteral("DELETE FROM e_doc_log WHERE idnNg = %1"),
          // A receipt for a document never sent, a status no step gives, a
          // table name of the caller's choosing.
          QStringLiteral("CALL e_doc_tools('e_doc_po.insert.or.edit', '%1', '<upo/>', '', 'GET_RESPOND', 'UPO', '', '', '')"),
          QStringLiteral("CALL e_doc_tools('add.log', '%1', '', 'SEND_TO', 'UPO', '', '', '200', '')"),
          QStringLiteral("CALL e_doc_tools('add.log', '%1', '', 'SEND_TO', 'SENT', '', '', '302', '')"),
          QStringLiteral("CALL e_doc_tools('t_src_e_doc_ng.prepare.from.any.tb', '', '', 'CREATE_XML', 'e_doc_ng`; DROP "
                         "TABLE x; --', 'tb_x', 'GUID', '', '')")}) {
        SCOPED_TRACE(sql.toStdString());
        // The call with the made-up table name has no place for the idn, and arg() on such a text
        // would only print a warning, so it is sent as it stands.
        EXPECT_TRUE(refused(sql.contains(QStringLiteral("%1")) ? sql.arg(idn) : sql));
    }
    // None of the refused statements may have left a part of its work behind.
    EXPECT_EQ(status(g), QStringLiteral("CREATE"));
    // A temporary table of the status's name stands in for nothing, a
    // session's clock moves no logged time, and a call inside the caller's
    // transaction goes with it.
    station.ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE e_doc_ng (idn INT, Src_GUID VARCHAR(38), status VARCHAR(20))"));
    // Eleven hours is far beyond the five minutes allowed in the check of log_time below, so a
    // time taken from this session's zone would show up there.
    station.ExecuteDirect(QStringLiteral("SET time_zone = '-11:00'"));
    station.ExecuteDirect(QStringLiteral("START TRANSACTION"));
    station.ExecuteDirect(QStringLiteral("CALL e_doc_tools('e_doc_po.insert.or.edit', '%1', '<s/>', 'LOAD_SIGN_FROM_FILE', "
                                         "'SIGN', '', '', '', '')")
                              .arg(idn));
    // The signed version must vanish with the transaction, which shows that the routine does not
    // commit on its own. The same call is then repeated outside a transaction and stays.
    station.ExecuteDirect(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM e_doc_po WHERE `Mode` = 'SIGN'")), QStringLiteral("0"));
    station.ExecuteDirect(QStringLiteral("CALL e_doc_tools('e_doc_po.insert.or.edit', '%1', '<s/>', 'LOAD_SIGN_FROM_FILE', "
                                         "'SIGN', '', '', '', '')")
                              .arg(idn));
    // The like call was refused above. By now a signed version is stored and the call brings the
    // reference R-1, so it is taken and moves the status to SENT.
    station.ExecuteDirect(QStringLiteral("CALL e_doc_tools('add.log', '%1', '', 'SEND_TO', 'SENT', 'x', 'R-1', '302', '')").arg(idn));
    EXPECT_EQ(status(g), QStringLiteral("SENT"));
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM e_doc_log WHERE ABS(TIMESTAMPDIFF(MINUTE, log_time, NOW())) > 5")),
              QStringLiteral("0"));
    // The station's empty temporary e_doc_ng still hides the real table's name in its session, yet
    // the update must be refused by the stored status SENT.
    EXPECT_TRUE(refused(QStringLiteral("UPDATE zelto_dekl_vat_ue SET CelZlozenia = 2 WHERE GUID = '%1'").arg(g)));
    station.Close();
    conn->ExecuteDirect(QStringLiteral("DROP USER IF EXISTS '%1'@'localhost'").arg(user));
}

}   // namespace
