// Build information, the waiting newer program file, the start page and the
// diagnostic report.

#include "sorvan/VersionCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Writes a file, with its folders, under an exact modification time. An ASSERT in here ends only
// this helper, so the calling test goes on with its next statement.
void touch(const QString &file, const QDateTime &when, const QByteArray &content = "x")
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
    // The bytes must reach the file before its time is set; a buffered write done at close would
    // move the modification time to the present.
    f.flush();
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
}

// A one-page HTTP server on the loopback: answers every request with Body
// (or 404 when Status says so) and counts the requests.
class PageServer : public QTcpServer {
public:
    // The server lives on the test's own thread, so it answers only while the tested function runs
    // an event loop during its wait.
    explicit PageServer(QByteArray body, int status = 200) : m_body(std::move(body)), m_status(status)
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal may stand for several waiting sockets, hence the loop until
            // none is left.
            while (QTcpSocket *s = nextPendingConnection())
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    // A chunk without the blank line that ends HTTP request headers gets no answer
                    // and is not counted.
                    if (!s->readAll().contains("\r\n\r\n"))
                        return;
                    ++Requests;
                    // Content-Length is taken from the body itself, so the client can tell a whole
                    // page from a cut one.
                    s->write(QByteArray("HTTP/1.1 ") + (m_status == 200 ? "200 OK" : "404 Not Found") +
                             "\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " +
                             QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body);
                    // Qt closes the socket only after the pending bytes are written, so the answer
                    // is not lost.
                    s->disconnectFromHost();
                });
        });
        // No port is given, so the system picks a free one and tests can run side by side; Address
        // reads it back and therefore makes sense only after this call.
        listen(QHostAddress::LocalHost);
    }
    QString Address() const { return QStringLiteral("http://127.0.0.1:%1/sorvan/www/getinfo.php").arg(serverPort()); }
    int Requests = 0;

private:
    QByteArray m_body;
    int m_status;
};
}   // namespace

TEST(VersionCheck, ACopyHalfAMinuteNewerWaitsButComparesEqual)
{
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("tarnik"));
    // Starts at second 10, so that adding 30 seconds gives 10:00:40 and adding 120 gives 10:02:10.
    // The messages below can then be told apart from the program's own time.
    const QDateTime built(QDate(2026, 12, 14), QTime(10, 0, 10));
    touch(program, built);
    EXPECT_FALSE(IsUpdateWaiting(program)) << "no copy in new";
    // With no file to compare there is no result, even when the third argument says the user
    // asked.
    EXPECT_FALSE(CompareProgramFiles(program, NewProgramFile(program), true, QString()));
    touch(NewProgramFile(program), built.addSecs(30));
    // The two functions measure differently: 30 seconds are enough for a copy to be waiting, but
    // within the comparison's tolerance. Changing one limit must not silently change the other.
    EXPECT_TRUE(IsUpdateWaiting(program));
    EXPECT_FALSE(CompareProgramFiles(program, NewProgramFile(program), false, QString())) << "equal, not asked";
    // Equality is reported only when asked for; the call before, with false, gave no result.
    const auto equal = CompareProgramFiles(program, NewProgramFile(program), true, QStringLiteral("https://w.example/v1/"));
    ASSERT_TRUE(equal);
    // The time shown is that of the copy in new, 10:00:40, not the running program's 10:00:10.
    EXPECT_EQ(equal->Message, QStringLiteral("Posiadana wersja programu jest najnowsza\r(2026-12-14 10:00:40)"));
    // The copy's time is percent-encoded in the query, the space as %20 and the colons as %3A. The
    // comparison stops at datado= and leaves its value open.
    EXPECT_TRUE(equal->Address.startsWith(
        QStringLiteral("https://w.example/v1/?CMD=GETVERSIONLOG&data=2026-12-14%2010%3A00%3A40&datado=")));

    // Two minutes are past the tolerance, so the result comes even though nobody asked.
    touch(NewProgramFile(program), built.addSecs(120));
    const auto newer = CompareProgramFiles(program, NewProgramFile(program), false, QString());
    ASSERT_TRUE(newer);
    EXPECT_TRUE(newer->Message.startsWith(QStringLiteral("Dostępna jest nowsza wersja programu w katalogu new\r"
                                                         "(2026-12-14 10:02:10) !!!")));
    EXPECT_TRUE(newer->Address.isEmpty()) << "no service address set, no change log";
    // The limit lies between four and five characters: "http" hides the browser, "http:" shows it.
    EXPECT_FALSE(UpdateWindowShowsBrowser(newer->Address));
    EXPECT_FALSE(UpdateWindowShowsBrowser(QStringLiteral("http")));
    EXPECT_TRUE(UpdateWindowShowsBrowser(QStringLiteral("http:")));
}

TEST(VersionCheck, TheStartPageGetsTheProgramsParametersOnlyWhereItShould)
{
    // Url stays empty here and is set for each case. The list names the host whose pages get the
    // parameters even without a query of their own.
    TStartPageContext c{QString(), {QStringLiteral("pomoc.example")}, QStringLiteral("TNK"), QStringLiteral("ewa"),
                        QStringLiteral("FIRMA"), QStringLiteral("2026-12-14 10:00")};
    struct Case {
        const char *url;
        const char *expected;
    };
    // An address gets the parameters when it already has a query or when its host is in the list;
    // they are joined with & in the first case and ? in the second. A foreign address without a
    // query and about:blank must come back unchanged.
    const Case cases[] = {
        {"about:blank", "about:blank"},
        {"https://inna.example/start", "https://inna.example/start"},
        {"https://inna.example/start?a=1",
         "https://inna.example/start?a=1&prog=TNK&idnuser=ewa&firma=FIRMA&fileage=2026-12-14%2010%3A00"},
        {"https://pomoc.example/faq", "https://pomoc.example/faq?prog=TNK&idnuser=ewa&firma=FIRMA&fileage=2026-12-14%2010%3A00"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.url);
        c.Url = QString::fromLatin1(k.url);
        EXPECT_EQ(GetStartPageURL(c), QString::fromLatin1(k.expected));
    }
}

TEST(VersionCheck, TheReportHoldsEachSectionOnceAndSaysWhatItCouldNotRead)
{
    QTemporaryDir dir;
    const QDateTime t(QDate(2026, 1, 2), QTime(3, 4, 5));
    // Three bytes here and four in the copy a day later; these sizes return as (3) and (4) in the
    // RTF line below.
    touch(dir.filePath(QStringLiteral("faktura.rtf")), t, "abc");
    touch(dir.filePath(QStringLiteral("New/faktura.rtf")), t.addDays(1), "abcd");
    // DatabaseVersion and PrinterNames are left unset on purpose, so that the report has something
    // it could not read.
    TDiagnosticSources s;
    s.ProgramFile = QStringLiteral("/opt/tarnik/tarnik");
    s.UserFullName = QStringLiteral("Ewa Nowak");
    s.UserLogin = QStringLiteral("ewa");
    s.DataBase = QStringLiteral("demo");
    s.ReportsFolder = dir.path();

    // An empty section name asks for the whole report; a name gives that section alone, without
    // its header.
    const QString all = BuildDiagnosticReport(QString(), s);
    for (const char *header : {"PROGRAM:", "SYSTEM:", "SQL:", "RTF:", "EKRAN:", "DRUKARKI:", "DLL:"}) {
        SCOPED_TRACE(header);
        // The dashes before and the line break after are part of the search, so the same word
        // inside a section's text is not counted as a header.
        EXPECT_EQ(all.count(QStringLiteral("------------\r\n") + QString::fromLatin1(header) + QStringLiteral("\r\n")), 1);
    }
    EXPECT_EQ(all.count(QStringLiteral("Nazwa bazy: demo\r\n")), 1);
    // A source that was not given leaves a note in its place, and the rest of the report is still
    // built.
    EXPECT_TRUE(all.contains(QStringLiteral("SQL Zmiany: (nie odczytano: wersja bazy)\r\n")));
    EXPECT_TRUE(all.contains(QStringLiteral("(nie odczytano: lista drukarek)\r\n")));
    EXPECT_TRUE(all.contains(QStringLiteral("Osoba przygotowująca maila: Ewa Nowak (login: ewa)\r\n")));
    // Compared whole, so one file makes one line: name, size and time, then the marker with the
    // size and time of the newer copy.
    EXPECT_EQ(BuildDiagnosticReport(QStringLiteral("RTF"), s),
              QStringLiteral("faktura.rtf (3) 2026-01-02 03:04:05[! nowsza wersja w NEW !] (4) 2026-01-03 03:04:05\r\n"));
    // For these sources the result is an empty string, without a header or a note.
    EXPECT_EQ(BuildDiagnosticReport(QStringLiteral("FR3"), s), QString());
    // With both sources set, the same sections now show the values in place of the notes.
    s.DatabaseVersion = 68;
    s.PrinterNames = [] { return QStringList{QStringLiteral("Biuro")}; };
    EXPECT_TRUE(BuildDiagnosticReport(QStringLiteral("SQL"), s).contains(QStringLiteral("SQL Zmiany: 68\r\n")));
    EXPECT_EQ(BuildDiagnosticReport(QStringLiteral("PRINTERS"), s), QStringLiteral("Biuro\r\n"));
}

TEST(VersionCheck, CompileInformation)
{
    EXPECT_EQ(GetCompileInfo(QStringLiteral("COMPILE_KONTRSYMBOL")), QStringLiteral("DEMO"));
    EXPECT_EQ(GetClientSymbol(), QStringLiteral("TARNIK")) << "DEMO stands for the default client";
    EXPECT_EQ(GetCompileInfo(QStringLiteral("CVS_DATE")), QStringLiteral("2024-03-05 12:00"));
    EXPECT_EQ(GetCompileInfo(QStringLiteral("NIEZNANY")), QString());
    // Only the length is checked, because the value changes with each build; 19 is the length of a
    // text such as 2026-12-14 10:00:00.
    EXPECT_EQ(GetCompileInfo(QStringLiteral("COMPILE_DATE")).size(), 19);
}

TEST(VersionCheck, TheInformationPageIsReadOnlyFromAnHttpAddress)
{
    PageServer page("Wersja=2.4\r\nSQL=68\r\nUwagi=brak\r\n");
    ASSERT_TRUE(page.isListening());
    // SQLVersion picks the value out of the page's "SQL=68" line, while a name without such
    // treatment gets the whole page back.
    EXPECT_EQ(GetServerInfo(QStringLiteral("SQLVersion"), page.Address()), QStringLiteral("68"));
    EXPECT_EQ(GetServerInfo(QStringLiteral("Inne"), page.Address()), QStringLiteral("Wersja=2.4\r\nSQL=68\r\nUwagi=brak\r\n"));
    // Two questions made two requests, so the page is read afresh each time and not kept.
    EXPECT_EQ(page.Requests, 2);

    PageServer missing("brak", 404);
    EXPECT_EQ(GetServerInfo(QStringLiteral("Inne"), missing.Address()), QString()) << "an error page is no information";
    // An empty address, other schemes and plain text all give an empty answer, the same one a
    // failed page gives, so a caller cannot tell the cases apart.
    for (const char *address : {"", "file:///etc/passwd", "ftp://127.0.0.1/x", "nie adres"})
        EXPECT_EQ(GetServerInfo(QStringLiteral("Inne"), QString::fromLatin1(address)), QString()) << address;
    QTcpServer silent;   // accepts and never answers
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    // The server never replies, so only the limit passed as the third argument can end this call.
    EXPECT_EQ(GetServerInfo(QStringLiteral("SQLVersion"), QStringLiteral("http://127.0.0.1:%1/").arg(silent.serverPort()), 300),
              QString()) << "a page that never comes ends at the time limit";
}

TEST(VersionTexts, TheProgramFileHasTheApplicationsVersionAndOtherFilesNone)
{
    const QString savedVersion = QCoreApplication::applicationVersion();
    // The version belongs to the whole process; the guard puts it back however this test ends, so
    // that later tests don't see 6.0.1.
    const auto restore = qScopeGuard([savedVersion] { QCoreApplication::setApplicationVersion(savedVersion); });
    QCoreApplication::setApplicationVersion(QStringLiteral("6.0.1"));
    const QString program = QCoreApplication::applicationFilePath();

    QString text = QStringLiteral("stare");
    // The old text shows that -1 replaces what is there, while 0 below adds lines after it. The
    // three-part version comes out with a fourth part, 6.0.1.0.
    GetFileVersionText(program, -1, text);
    EXPECT_EQ(text, QStringLiteral("6.0.1.0"));
    text = QStringLiteral("Plik: tarnik");
    GetFileVersionText(program, 0, text);
    EXPECT_EQ(text, QStringLiteral("Plik: tarnik\r\nFileVersion: 6.0.1.0\r\nProductVersion: 6.0.1.0"));
    text = QStringLiteral("Plik: inny");
    // For a file without a version, 0 leaves the text as it was, but -1 in the next call empties
    // it.
    GetFileVersionText(QStringLiteral("/etc/hostname"), 0, text);
    EXPECT_EQ(text, QStringLiteral("Plik: inny")) << "no version information";
    GetFileVersionText(QStringLiteral("/nie/ma/takiego"), -1, text);
    EXPECT_EQ(text, QString());

    const QString when = FileDateTimeText(program);
    EXPECT_EQ(when, QFileInfo(program).lastModified().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    EXPECT_EQ(FileDateTimeText(QStringLiteral("/nie/ma/takiego")), QString());
    // The expected text is put together from the file's own name, time and sign, as these differ
    // between builds; only the fixed words and their order are written out.
    EXPECT_EQ(GetProgramVersionText(), QFileInfo(program).completeBaseName() + QStringLiteral(" wersja z dnia: ") + when +
                                           QStringLiteral(" /NU [") + GetCompileInfo(QStringLiteral("COMPILE_SIGN")) +
                                           QStringLiteral("]"));
}
