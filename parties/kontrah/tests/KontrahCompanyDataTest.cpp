// The counterparty card's company-data operations against a local stub of
// the service and the real server: what is sent, what the card and the
// server take from each answer, the full data's procedure and its texts.

#include "support/LinesActivityLog.h"
#include "parties/kontrah/KontrahCompanyData.h"
#include "parties/kontrah/ShlEKontrah.h"

#include "companydata/CompanyDataService.h"

#include "support/CompanyDataStub.h"
#include "support/SuiteRights.h"
#include "support/WorkFixture.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "settings/RegKelt.h"
#include "shells/ActivityLog.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

// The same GUID receives the right in SetUpTestSuite and goes into the session row in
// loggedSession, so both must use this constant for the session to belong to a person with rights.
const QString CompanyDataPerson = QStringLiteral("{P-CD}");

class KontrahCompanyData : public WorkFixture {
public:
    // This static method hides the base one, so the base must be called explicitly, and first:
    // Db() and ConnectionParams() are used right after it. The setup runs on its own local
    // connection, not on conn, which the tests use.
    static void SetUpTestSuite()
    {
        WorkFixture::SetUpTestSuite();
        TSQLConnection c;
        c.SetParams(ConnectionParams());
        c.Open();
        GrantSuiteRights(ConnectionParams(), Db().Name(), CompanyDataPerson, {},
                         {{QStringLiteral("kontrah|poziom"), 4}});
        // With the next insert this forms the chain the tests rely on: postal code 80-001 gives
        // 'pomorskie', and that name gives idn 22. IGNORE keeps a row 22 that is already there.
        c.ExecuteDirect(QStringLiteral("INSERT IGNORE INTO wojewodztwa (idn, nazwa) VALUES (22, 'pomorskie')"));
        c.ExecuteDirect(QStringLiteral("INSERT INTO geo_kelt_kody (ID, ZipCode, Miejscowosc, Wojewodztwo) VALUES "
                                       "('K1', '80-001', 'Gdańsk', 'pomorskie')"));
    }

protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        // An empty table matters beyond tidiness: the full data test reads kontrah without a WHERE
        // and expects a row count of 1.
        exec("DELETE FROM kontrah");
        exec("DELETE FROM IReg");
        // Removed together with the IReg rows, so the addresses written below do not go through an
        // instance left by the previous test.
        Services::Install<IRegKelt>(nullptr);
        Services::Install<IUser>(std::make_shared<FakeUser>(QStringLiteral("jan")));
        TCompanyDataService::SetInstallationId(QStringLiteral("{INST-1}"));
        // The fixture keeps its own pointer to the installed log, so the tests can read and clear
        // its entries.
        log = std::make_shared<LinesActivityLog>();
        Services::Install<IActivityLog>(log);
        // Each mode has its own settings key, and its address on the stub is built from the mode's
        // name. That name returns as the "mode" query value, which shows the tests which address
        // was chosen.
        for (const char *mode : {"KontrahInfo", "NipStatus", "VIESData", "KontrahInfoFullToDB"})
            RegKelt()->WriteString(TCompanyDataService::SettingKey(modeOf(mode)), stub.Pattern(QString::fromLatin1(mode)));
        card.cds.SetSQLConnection(conn.get());
        card.shell.Setup(&card.cds, card.cds.GetSQLDataSet(), TPersistentDataSetShell::kkGenerated,
                         QStringLiteral("K"), QStringLiteral("GUID"));
    }
    void TearDown() override
    {
        // Installed services outlive the fixture object, so the log and the settings are withdrawn
        // before the base class tears down its part.
        Services::Install<IActivityLog>(nullptr);
        Services::Install<IRegKelt>(nullptr);
        WorkFixture::TearDown();
    }
    // An unrecognised name falls through to KontrahInfo. A mode added to the list in SetUp needs
    // its own branch here, or its address would overwrite the one for KontrahInfo.
    static TCompanyDataMode modeOf(const char *mode)
    {
        const QString m = QString::fromLatin1(mode);
        if (m == "NipStatus")
            return TCompanyDataMode::NipStatus;
        if (m == "VIESData")
            return TCompanyDataMode::VIESData;
        if (m == "KontrahInfoFullToDB")
            return TCompanyDataMode::KontrahInfoFullToDB;
        return TCompanyDataMode::KontrahInfo;
    }
    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    void exec(const char *sql) { exec(QString::fromUtf8(sql)); }
    // CONNECTION_ID() is evaluated on conn, so the row marks that very connection as logged in.
    // The procedure must then be called over conn too, as the card does, having been given the
    // same connection.
    void loggedSession()
    {
        exec(QStringLiteral("INSERT INTO `%1_auth`._db_logons (session_key_sha, server_boot, connection_id, state, "
                            "osobaGUID, login, last_seen) VALUES (SHA2(UUID(), 256), _sys_logon_boot(), "
                            "CONNECTION_ID(), 'LOGGED', '%2', 'jan', NOW())")
                 .arg(Db().Name(), CompanyDataPerson));
    }
    // The card of a new counterparty with the NIP, open for editing.
    void open(const QString &nip, const QString &extra = QString())
    {
        // The NIP is quoted, but extra is pasted as it stands into the SET list, so it must begin
        // with a comma, as in ", vat = 1". The GUID is fixed: a second call in one test needs the
        // old row deleted first.
        exec(QStringLiteral("INSERT INTO kontrah SET GUID = '{K1}', symbol = 'K1', nazwa = 'Stara', nip = %1%2")
                 .arg(ConnectionQuotedText(nip), extra));
        ASSERT_TRUE(card.shell.EditRecord(Variant(QStringLiteral("{K1}")), TPersistentDataSetBrowseShell::saEdit));
        ASSERT_FALSE(card.shell.IsEmpty());
    }
    // Reads the value held by the card, which may not be saved yet; probe reads the table instead.
    QString field(const char *name) { return card.shell.FieldByName(QString::fromLatin1(name))->AsString(); }
    // Keeps only what the user was told, so a test can compare the exact list without other
    // recorded screen calls getting in the way.
    QStringList messages() const { return services.Screen->Calls.filter(QRegularExpression("^(Message|Error|Warning):")); }

    // Members are destroyed in reverse order, so the shell goes before the data set it was set up
    // with. Keep cds declared first.
    struct Card {
        TJSQLClientDataSet cds;
        TShlEKontrah shell;
    } card;
    TCompanyDataStub stub;
    std::shared_ptr<LinesActivityLog> log;
};

TEST_F(KontrahCompanyData, FillTakesTheFirmsDataDecoded)
{
    stub.Answer = [](const QHash<QString, QString> &) {
        return TCompanyDataStub::TReply{
            R"({"Nazwa": "&quot;Kowalski &amp; Syn&quot; Sp. z o.o.", "Kod": "80-001", "Miasto": "Gda\u0144sk",
                "Ulica": "ul. D&#322;uga &lt;5&gt;"})"};
    };
    open(QStringLiteral("PL 584-27-39-841"));
    TKontrahCompanyData data(&card.shell);
    ASSERT_TRUE(data.FillCompanyData());
    // The decoded name has quotation marks around "Kowalski & Syn", and the card takes it without
    // them. The symbol also loses the blanks, the ampersand and the dots.
    EXPECT_EQ(field("nazwa"), "Kowalski & Syn Sp. z o.o.");
    EXPECT_EQ(field("symbol"), "KowalskiSynSpzoo");
    EXPECT_EQ(field("zipcode"), "80-001");
    EXPECT_EQ(field("wojewodztwo"), "22");
    EXPECT_EQ(field("NazwaMiasta"), "Gdańsk");
    // Named entities such as &lt; are decoded, while the numeric &#322; stays as it came.
    EXPECT_EQ(field("ulica"), "ul. D&#322;uga <5>");
    ASSERT_EQ(stub.Requests.size(), 1);
    const auto query = stub.LastQuery();
    // The number travels as typed, with its prefix and hyphens; nothing is normalised before
    // sending.
    EXPECT_EQ(query.value("nip"), "PL 584-27-39-841");
    EXPECT_EQ(query.value("IdInst"), "{INST-1}");
    EXPECT_TRUE(stub.Requests[0].contains("nip=PL%20584-27-39-841")) << stub.Requests[0].toStdString();
    EXPECT_FALSE(stub.Requests[0].contains("Session", Qt::CaseInsensitive));

    // An error answer changes nothing; a postal code the post does not know
    // leaves the voivodeship as it is.
    card.shell.ApplyChanges(-1);
    stub.Answer = [](const QHash<QString, QString> &) { return TCompanyDataStub::TReply{"Błąd: nie znaleziono"}; };
    EXPECT_FALSE(data.FillCompanyData());
    EXPECT_TRUE(services.Screen->Calls.contains("Error:Błąd: nie znaleziono"));
    EXPECT_EQ(field("nazwa"), "Kowalski & Syn Sp. z o.o.");
    // 00-999 is absent from geo_kelt_kody, yet the fill still succeeds. The 22 expected below is
    // the value left by the first fill.
    stub.Answer = [](const QHash<QString, QString> &) {
        return TCompanyDataStub::TReply{R"({"Nazwa": "X", "Kod": "00-999", "Miasto": "Y", "Ulica": "Z"})"};
    };
    EXPECT_TRUE(data.FillCompanyData());
    EXPECT_EQ(field("wojewodztwo"), "22");
}

TEST_F(KontrahCompanyData, VatVerificationByTheNumbersForm)
{
    // A number with no letters or with PL goes to NipStatus, another country's prefix to VIESData.
    // Status 2 gives vat 1 and status "1", sent here as text, gives 0; for VIESData the valid flag
    // decides. A single character counts as no number.
    struct Case {
        const char *name, *nip, *mode;
        QByteArray answer;
        int vat;   // -1: no request
    } const cases[] = {
        {"empty", "", "", {}, -1},
        {"one character", "7", "", {}, -1},
        {"digits, status 2", "5842739841", "NipStatus",
         R"({"nip": "5842739841", "name": "Firma", "status": 2, "result": "Czynny", "date": "2026-12-15", "source": "KAS"})",
         1},
        {"PL with blanks, status 1", "PL 584 273", "NipStatus", R"({"status": "1", "name": "F"})", 0},
        {"another country, valid", "DE123456789", "VIESData",
         R"({"countryCode": "DE", "vatNumber": "123456789", "valid": true, "traderName": "GmbH",
             "traderCompanyType": "---", "traderAddress": "Str. 1\\nBerlin"})",
         1},
        {"another country, not valid", "DE1", "VIESData", R"({"countryCode": "DE", "valid": false})", 0},
    };
    // The resets let each case assert exact counts, and the delete is required because open
    // inserts {K1} again.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM kontrah");
        stub.Requests.clear();
        services.Screen->Calls.clear();
        log->Entries.clear();
        // The row starts with the opposite of the expected vat, for example 0 when 1 is expected,
        // so a match proves the verification wrote the field.
        open(QString::fromUtf8(c.nip), QStringLiteral(", vat = %1").arg(c.vat == 1 ? 0 : 1));
        const QByteArray answer = c.answer;
        stub.Answer = [answer](const QHash<QString, QString> &) { return TCompanyDataStub::TReply{answer}; };
        TKontrahCompanyData data(&card.shell);
        const QString message = data.VerifyVatPayer();
        if (c.vat < 0) {
            EXPECT_TRUE(stub.Requests.isEmpty());
            EXPECT_EQ(messages(), QStringList{"Message:Brak Nip-u!"});
            // open left the card in editing, so it is released before the next case deletes its
            // row.
            card.shell.CancelChanges();
            continue;
        }
        ASSERT_EQ(stub.Requests.size(), 1);
        EXPECT_EQ(stub.LastQuery().value("mode"), QString::fromLatin1(c.mode));
        EXPECT_EQ(stub.LastQuery().value("nip"), QString::fromUtf8(c.nip));
        // The trailing ampersand closes the value, so a longer number that merely begins with the
        // expected one would not pass.
        EXPECT_TRUE(stub.Requests[0].contains(
            "nip=" + QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(c.nip))) + '&'))
            << "blanks reach the service encoded: " << stub.Requests[0].toStdString();
        EXPECT_EQ(field("vat"), QString::number(c.vat));
        // The text returned to the caller is also the only message shown.
        EXPECT_EQ(messages(), QStringList{"Message:" + message});
        ASSERT_EQ(log->Entries.size(), 1);
        EXPECT_TRUE(log->Entries[0].startsWith("1000|300|{K1}|")) << log->Entries[0].toStdString();
        // The message separates its lines with CR LF; the log entry must not carry that pair.
        EXPECT_FALSE(log->Entries[0].contains("\r\n"));
        card.shell.CancelChanges();
    }
    QString message;
    int vat = -1;
    // VatResult needs no card: it turns an answer into the message and the vat value. Its first
    // argument selects the layout, false for the NipStatus answer and true for the VIESData one.
    ASSERT_TRUE(TKontrahCompanyData::VatResult(
        false, R"({"nip": "1", "name": "N", "status": 2, "result": "R", "date": "D", "source": "S"})", "1", message, vat));
    EXPECT_EQ(message, "Nip: 1\r\nN\r\nStatus: 2\r\nR\r\nData: D\r\nŹródło: S");
    // Inside the raw string, \\n is a JSON-escaped backslash followed by the letter n, not a line
    // break. Both characters are dropped, so "A\\nB" is shown as "AB".
    ASSERT_TRUE(TKontrahCompanyData::VatResult(
        true, R"({"countryCode": "DE", "vatNumber": "9", "valid": true, "traderName": "T", "traderCompanyType": "C",
                  "traderAddress": "A\\nB"})",
        "DE9", message, vat));
    EXPECT_EQ(message, " Kod kraju: DE\r\n Numer:     9\r\n Spr:       Poprawny\r\n Nazwa:     T\r\n Typ:       C\r\n"
                       " Adres:     AB\r\n");
    EXPECT_FALSE(TKontrahCompanyData::VatResult(false, "nie JSON", "1", message, vat));
}

TEST_F(KontrahCompanyData, VatVerificationFailuresChangeNothing)
{
    // Starting from vat 1 makes a failure that is mistaken for "not a payer" visible as a 0.
    open(QStringLiteral("5842739841"), QStringLiteral(", vat = 1"));
    TKontrahCompanyData data(&card.shell);
    stub.Answer = [](const QHash<QString, QString> &) { return TCompanyDataStub::TReply{{}, 200, 0, false, true}; };
    EXPECT_TRUE(data.VerifyVatPayer().isEmpty());
    stub.Answer = [](const QHash<QString, QString> &) { return TCompanyDataStub::TReply{"Błąd: limit zapytań"}; };
    // An error text from the service is shown as an error and yields this fixed message, whereas
    // the previous reply yields an empty string.
    EXPECT_EQ(data.VerifyVatPayer(), TKontrahCompanyData::NoConnectionMessage);
    EXPECT_TRUE(services.Screen->Calls.contains("Error:Błąd: limit zapytań"));
    EXPECT_EQ(field("vat"), "1");
    EXPECT_TRUE(log->Entries.isEmpty());
    // Without an address nothing is sent.
    RegKelt()->WriteString(TCompanyDataService::KeyNipStatus, QString());
    // Earlier calls in this test have already reached the stub, so the count is compared with its
    // value here, not with zero.
    const int before = int(stub.Requests.size());
    EXPECT_TRUE(data.VerifyVatPayer().isEmpty());
    EXPECT_EQ(stub.Requests.size(), before);
}

TEST_F(KontrahCompanyData, FullDataGoesToTheProcedureAsData)
{
    // The procedure refuses a connection without a logged session, so this must come before the
    // full data is written.
    loggedSession();
    open(QStringLiteral("5842739841"));
    card.shell.CancelChanges();
    TKontrahCompanyData data(&card.shell);

    // 38 characters carry no data: no procedure, no reload.
    stub.Answer = [](const QHash<QString, QString> &) { return TCompanyDataStub::TReply{QByteArray(38, 'x')}; };
    // Clears the statements traced while opening the card, so the counts below cover only this
    // call.
    Trace.clear();
    EXPECT_FALSE(data.PutFullCompanyData());
    EXPECT_EQ(traced("kontrah_ruvex_tools"), 0);
    EXPECT_EQ(traced("SELECT K.*"), 0) << "the card is not reloaded when nothing was written";
    EXPECT_TRUE(stub.Heads.last().toLower().contains("content-language: pl-pl"));

    // Every field full of quotes, backslashes and semicolons is stored as it came.
    const QString nasty = QStringLiteral("O'Brien \\' \\\\ \"; DROP TABLE kontrah; --");
    // Line ends are mixed on purpose, CR LF and bare LF. Eight keys are recognised, from Nazwa to
    // StatusVAT; Nieznany and the line without an equals sign are passed over, hence "pól: 8" in
    // the message.
    const QByteArray body = QStringLiteral("Nazwa=%1\r\nNazwaSkrocona=%2\nUlica=%1\nMiasto=Łódź;'\\\nKod=80-001\n"
                                           "Regon=123'\\;\nKRS=\\;'\nStatusVAT=2\nNieznany=x\nbez rownosci\n")
                               .arg(nasty, QStringLiteral("SYM'\\;"))
                               .toUtf8();
    stub.Answer = [body](const QHash<QString, QString> &) { return TCompanyDataStub::TReply{body}; };
    Trace.clear();
    EXPECT_TRUE(data.PutFullCompanyData());
    EXPECT_EQ(probe("SELECT nazwa FROM kontrah WHERE GUID = '{K1}'"), nasty);
    EXPECT_EQ(probe("SELECT symbol FROM kontrah WHERE GUID = '{K1}'"), "SYM'\\;");
    // nasty has 39 characters, so left(50) is the whole text here; the cut would matter only for a
    // longer one.
    EXPECT_EQ(probe("SELECT ulica FROM kontrah WHERE GUID = '{K1}'"), nasty.left(50));
    EXPECT_EQ(probe("SELECT NazwaMiasta FROM kontrah WHERE GUID = '{K1}'"), "Łódź;'\\");
    // The voivodeship is not in the answer: 22 follows from code 80-001. StatusVAT=2 becomes vat
    // 1, the same mapping as in the verification.
    EXPECT_EQ(probe("SELECT CONCAT(zipcode, '|', wojewodztwo, '|', regon, '|', KRS, '|', vat) FROM kontrah"),
              "80-001|22|123'\\;|\\;'|1");
    // The table still exists with its single row, so the DROP TABLE inside the name was stored and
    // not executed.
    EXPECT_EQ(probe("SELECT COUNT(*) FROM kontrah"), "1");
    EXPECT_EQ(field("nazwa"), nasty) << "the card shows what the procedure wrote";
    EXPECT_TRUE(services.Screen->Calls.contains("Message:Zapisano dane kontrahenta z usługi (pól: 8)."));
    EXPECT_EQ(traced("kontrah_ruvex_tools"), 1);

    // Pending changes first: refused, nothing sent.
    const int before = int(stub.Requests.size());
    card.shell.Edit();
    card.shell.FieldByName(QStringLiteral("uwagi"))->SetAsString(QStringLiteral("zmiana"));
    EXPECT_FALSE(data.PutFullCompanyData());
    EXPECT_TRUE(services.Screen->Calls.contains("Warning:" + TKontrahCompanyData::UnsavedMessage));
    EXPECT_EQ(stub.Requests.size(), before);
}

TEST_F(KontrahCompanyData, TheProcedureChecksTheSessionAndTheCounterparty)
{
    exec("INSERT INTO kontrah SET GUID = '{K2}', symbol = 'K2', nazwa = 'N'");
    const QString call = QStringLiteral(
        "CALL kontrah_ruvex_tools('CLIENT.NIP.PUT.RUVEX.amd.ADR', '', '', '%1', '', 'Nazwa=Nowa nazwa firmy sp. z o.o.')");
    // This must run before loggedSession. The same call succeeds at the end, which shows that the
    // missing session was the reason for the refusal.
    EXPECT_THROW(exec(call.arg("{K2}")), std::exception) << "no logged session";
    loggedSession();
    // With a session in place, the unknown GUID alone makes the call fail rather than quietly
    // update no row.
    EXPECT_THROW(exec(call.arg("{NIE-MA}")), std::exception);
    exec(call.arg("{K2}"));
    EXPECT_EQ(probe("SELECT nazwa FROM kontrah WHERE GUID = '{K2}'"), "Nowa nazwa firmy sp. z o.o.");
}

}   // namespace
