/*
 * Tells which program, client and database are running, whether a newer program file waits in
 * folder "new", and gathers such facts with the machine's state into a text report. File times are
 * the base: FileModifiedTime feeds the compile date, the version text and both comparisons of
 * program files. BuildDiagnosticReport walks two parallel lists and lets section() write each part
 * from the caller's TDiagnosticSources and from the system. What cannot be read mostly comes back
 * as empty text, -1 or a "(nie odczytano: ...)" note instead of an exception;
 * UpdateWorkstationRecord catches nothing, so its SQL errors reach the caller.
 */
#include "sorvan/VersionCheck.h"

#include "core/Exceptions.h"
#include "core/Logging.h"
#include "db/Params.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "services/ScreenApplication.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QEventLoop>
#include <QStandardPaths>
#include <QTimer>
#include <QScreen>
#include <QSysInfo>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <mysql.h>

TARNIK_LOGGING_CATEGORY(lcVersion, "tarnik.sorvan.version")

namespace {
const QString Eol = QStringLiteral("\r\n");
const QString DateTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
// The build's constants; the default client stands behind "DEMO".
const QString DemoClient = QStringLiteral("DEMO");
const QString DefaultClientSymbol = QStringLiteral("TARNIK");
const QString DefaultClientName = QStringLiteral("Tarnik");

QString fileTimeText(const QString &file)
{
    const QDateTime t = FileModifiedTime(file);
    return t.isValid() ? t.toString(DateTimeFormat) : QString();
}

// "a.b.c.d" of a version text of up to four numbers; empty for none.
QString fourPartVersion(const QString &version)
{
    QStringList parts = version.split(u'.', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return QString();
    while (parts.size() < 4)
        parts << QStringLiteral("0");
    return parts.mid(0, 4).join(u'.');
}

QDateTime toMinute(const QDateTime &t)
{
    // Seconds are cut off, not rounded: 12:00:59 becomes 12:00.
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute()));
}

QString notRead(const QString &what) { return QStringLiteral("(nie odczytano: %1)").arg(what); }
}   // namespace

QString GetCompileInfo(const QString &Key)
{
    if (Key == QLatin1String("COMPILE_SIGN"))
        return QStringLiteral("TNK");
    if (Key == QLatin1String("COMPILE_PERSON"))
        return QStringLiteral("Tarnik");
    if (Key == QLatin1String("COMPILE_MAILCONTACT"))
        return QString();
    if (Key == QLatin1String("COMPILE_KONTRGUID") || Key == QLatin1String("COMPILE_KONTRNAME") ||
        Key == QLatin1String("COMPILE_KONTRSYMBOL"))
        return DemoClient;
    if (Key == QLatin1String("COMPILE_IFDEFS"))
        return QString();
    // The date is the modification time of the running program's file, read at each call, so it
    // changes with anything that touches that file.
    if (Key == QLatin1String("COMPILE_DATE"))
        return fileTimeText(QCoreApplication::applicationFilePath());
    if (Key == QLatin1String("CVS_DATE"))
        return QStringLiteral("2024-03-05 12:00");
    return QString();
}

void GetFileVersionText(const QString &File, int Mode, QString &Text)
{
    const QFileInfo file(File), program(QCoreApplication::applicationFilePath());
    // Only the running program has a version to tell; another file gives empty text. Canonical
    // paths let a symbolic link to the program match too. The exists() test is needed because the
    // canonical path of a missing file is empty.
    const QString version = file.exists() && file.canonicalFilePath() == program.canonicalFilePath()
        ? fourPartVersion(QCoreApplication::applicationVersion())
        : QString();
    // Mode -1 replaces Text, even with empty text. The other modes append two lines to what the
    // caller passed in, and leave it alone when there is no version.
    if (Mode == -1) {
        Text = version;
        return;
    }
    if (version.isEmpty())
        return;
    for (const QString &line : {QStringLiteral("FileVersion: ") + version, QStringLiteral("ProductVersion: ") + version})
        Text = Text.isEmpty() ? line : Text + QStringLiteral("\r\n") + line;
}

QString FileDateTimeText(const QString &File) { return fileTimeText(File); }

QString GetProgramVersionText()
{
    const QString program = QCoreApplication::applicationFilePath();
    // completeBaseName cuts only the last suffix, so "app.2.exe" shows as "app.2".
    return QFileInfo(program).completeBaseName() + QStringLiteral(" wersja z dnia: ") + FileDateTimeText(program) +
        QStringLiteral(" /NU [") + GetCompileInfo(QStringLiteral("COMPILE_SIGN")) + u']';
}

QString GetClientSymbol()
{
    const QString s = GetCompileInfo(QStringLiteral("COMPILE_KONTRSYMBOL"));
    // A build for "DEMO" shows the default client instead. The start page and update addresses get
    // their client from this symbol, so "DEMO" itself does not appear there unless a caller puts
    // it in.
    return s == DemoClient ? DefaultClientSymbol : s;
}

QString GetClientName()
{
    const QString s = GetCompileInfo(QStringLiteral("COMPILE_KONTRNAME"));
    return s == DemoClient ? DefaultClientName : s;
}

int GetDatabaseVersion(TSQLConnection &Connection)
{
    try {
        auto result = Connection.ExecuteQuery(QStringLiteral("select nr from wersja"));
        // No result, an empty table and an SQL NULL all answer -1, as do a text that is not a
        // number and a failed query below. Only the first row counts.
        if (!result || result->RowCount() == 0 || !result->Raw(0, 0))
            return -1;
        bool ok = false;
        const int nr = QString::fromLatin1(*result->Raw(0, 0)).toInt(&ok);
        return ok ? nr : -1;
    } catch (const Exception &e) {
        qCWarning(lcVersion) << "Wersja bazy danych:" << e.Message();
        return -1;
    }
}

QDateTime FileModifiedTime(const QString &File)
{
    const QFileInfo info(File);
    return info.exists() ? info.lastModified() : QDateTime();
}

bool IsFileNewer(const QString &Current, const QString &Other)
{
    const QDateTime a = FileModifiedTime(Current), b = FileModifiedTime(Other);
    // True when the second file is the newer one, so the order of the arguments matters. A missing
    // file on either side answers false, as its time is invalid. Times are compared in full here,
    // while CompareProgramFiles cuts them to the minute.
    return a.isValid() && b.isValid() && b > a;
}

QString NewProgramFile(const QString &ProgramFile)
{
    const QFileInfo info(ProgramFile);
    // For "/opt/app/prog" this is "/opt/app/new/prog": the same file name in a folder beside the
    // program. Whether it exists is not checked here; IsFileNewer does that by its time.
    return info.dir().filePath(QStringLiteral("new/") + info.fileName());
}

bool IsUpdateWaiting(const QString &ProgramFile) { return IsFileNewer(ProgramFile, NewProgramFile(ProgramFile)); }

std::optional<TUpdateNotice> CompareProgramFiles(const QString &Current, const QString &New, bool ShowWhenEqual,
                                                 const QString &ServiceAddress)
{
    const QDateTime current = FileModifiedTime(Current), fresh = FileModifiedTime(New);
    // With either file missing there is nothing to compare, and no notice is made even with
    // ShowWhenEqual.
    if (!current.isValid() || !fresh.isValid())
        return std::nullopt;
    QString address;
    if (!ServiceAddress.isEmpty()) {
        auto enc = [](const QString &v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
        address = ServiceAddress +
            QStringLiteral("?CMD=GETVERSIONLOG&data=%1&datado=%2&prog=%3&tryb=newto&ifdef=%4")
                .arg(enc(fresh.toString(DateTimeFormat)), enc(current.toString(DateTimeFormat)),
                     QStringLiteral("Zelto"), enc(GetClientSymbol()));
    }
    const QString stamp = QStringLiteral("(") + fresh.toString(DateTimeFormat) + QStringLiteral(")");
    // Compared by the minute: 12:00:05 and 12:00:50 count as the same version, while 12:00:59 and
    // 12:01:00 do not. The notice and the address still carry the seconds.
    const QDateTime a = toMinute(current), b = toMinute(fresh);
    if (a < b)
        return TUpdateNotice{QStringLiteral("Dostępna jest nowsza wersja programu w katalogu new\r%1 !!!\r\rAby ją "
                                            "uruchomić należy wyjść z bieżącej sesji,\rpodmienić pliki EXE a "
                                            "następnie zalogowac się ponownie")
                                 .arg(stamp),
                             address};
    if (a > b)
        return TUpdateNotice{QStringLiteral("Posiadana wersja programu jest nowsza od dostępnej w katalogu new - "
                                            "hmmm dziwne..."),
                             address};
    if (ShowWhenEqual)
        return TUpdateNotice{QStringLiteral("Posiadana wersja programu jest najnowsza\r%1").arg(stamp), address};
    return std::nullopt;
}

// Five characters are the least that count as an address. CompareProgramFiles leaves the address
// empty when it got no service address, which answers false here.
bool UpdateWindowShowsBrowser(const QString &Address) { return Address.size() > 4; }

QString GetStartPageURL(const TStartPageContext &Context)
{
    QString url = Context.Url;
    if (url == QLatin1String("about:blank"))
        return url;
    // The program, login, client and file age are added only to an address that has a query
    // already, contains "aste" or contains one of the maker's hosts. Other addresses go back
    // unchanged.
    bool decorate = url.contains(u'?') || url.contains(QLatin1String("aste"));
    // Empty hosts must be left out, because contains() is true for an empty text and would
    // decorate every address. The host is looked for anywhere in the address, not just in its host
    // part.
    for (const QString &host : Context.MakerHosts)
        decorate = decorate || (!host.isEmpty() && url.contains(host));
    if (!decorate)
        return url;
    auto enc = [](const QString &v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
    // An address that has a query is continued with "&", one without gets its "?" here. The values
    // are encoded, so an "&" in a login cannot start a new parameter.
    url += url.contains(u'?') ? QStringLiteral("&") : QStringLiteral("?");
    url += QStringLiteral("prog=") + enc(Context.ProgramCode) + QStringLiteral("&idnuser=") + enc(Context.UserLogin) +
        QStringLiteral("&firma=") + enc(Context.ClientSymbol) + QStringLiteral("&fileage=") + enc(Context.FileAge);
    return url;
}

void UpdateWorkstationRecord(TSQLConnection &Connection, const QString &MacAddress, const QString &ComputerName,
                             const QDateTime &Now)
{
    // The station's values are bound: a name may hold any character.
    const QString now = Now.toString(DateTimeFormat);
    // The placeholders are plain question marks, so the parameters must be created in the order of
    // the marks: the address comes first for the INSERT and last for the UPDATE.
    TParams made;
    made.CreateParam(ftString, QStringLiteral("mac")).SetValue(Variant(MacAddress));
    made.CreateParam(ftString, QStringLiteral("name")).SetValue(Variant(ComputerName));
    made.CreateParam(ftString, QStringLiteral("note"))
        .SetValue(Variant(QStringLiteral("<rekord założony automatycznie: ") + now + QStringLiteral(">")));
    // IGNORE makes this do nothing for a station whose row would break a unique key. The UPDATE
    // below then finds a row whether it is new or old, and refreshes name and note.
    Connection.Execute(QStringLiteral("INSERT IGNORE INTO workstations SET MacAddress=?, Nazwa=?, Opis=?"), &made);
    TParams renewed;
    renewed.CreateParam(ftString, QStringLiteral("name")).SetValue(Variant(ComputerName));
    renewed.CreateParam(ftString, QStringLiteral("note"))
        .SetValue(Variant(QStringLiteral("<rekord uaktual. automatycznie: ") + now + QStringLiteral(">")));
    renewed.CreateParam(ftString, QStringLiteral("mac")).SetValue(Variant(MacAddress));
    Connection.Execute(QStringLiteral("UPDATE workstations SET Nazwa=?, Opis=? WHERE MacAddress=? "), &renewed);
}

namespace {
// Values of /proc/meminfo in kB by name; empty when it cannot be read.
QHash<QString, qint64> memInfo()
{
    QHash<QString, qint64> values;
    QFile f(QStringLiteral("/proc/meminfo"));
    if (!f.open(QIODevice::ReadOnly))
        return values;
    // Files in /proc report size 0, so a loop that asks atEnd() would stop at once; readAll reads
    // on to the real end.
    for (const QByteArray &line : f.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        // "MemTotal:    16384 kB" is simplified to three parts and stored as "MemTotal" with
        // 16384, the colon chopped off. The empty text after the last line break has one part and
        // is skipped.
        if (parts.size() >= 2)
            values.insert(QString::fromLatin1(parts[0]).chopped(1), parts[1].toLongLong());
    }
    return values;
}

qint64 ownMemoryKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // The line holds tabs and runs of blanks; simplified() makes them single blanks, so the number
    // is part 1. The unit is kB, and -1 stands for not read.
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.simplified().split(' ').value(1).toLongLong();
    return -1;
}

}   // namespace

TMemoryStatus ReadMemoryStatus()
{
    const auto mem = memInfo();
    TMemoryStatus m;
    // A name the system does not list gives -1, so that it can be told from a true 0, such as
    // SwapTotal on a machine without swap.
    auto value = [&mem](const char *key) { return mem.value(QLatin1String(key), -1); };
    m.TotalPhys = value("MemTotal");
    m.AvailPhys = value("MemAvailable");
    m.TotalPageFile = value("SwapTotal");
    m.AvailPageFile = value("SwapFree");
    m.TotalVirtual = value("CommitLimit");
    // Committed memory may exceed the limit when the system overcommits: a limit of 8000 kB with
    // 9500 kB committed gives 0, not -1500. When either value is missing, the field keeps its
    // default.
    if (m.TotalVirtual >= 0 && mem.contains(QStringLiteral("Committed_AS")))
        m.AvailVirtual = std::max<qint64>(0, m.TotalVirtual - mem.value(QStringLiteral("Committed_AS")));
    // The percentage in use, cut to a whole number: 16000 kB with 4000 kB available gives 75. The
    // test for a total above 0 also keeps the division from failing.
    if (m.TotalPhys > 0 && m.AvailPhys >= 0)
        m.MemoryLoad = int((m.TotalPhys - m.AvailPhys) * 100 / m.TotalPhys);
    return m;
}

// This asks the library itself, so it needs no connection.
QString GetClientLibraryVersion() { return QString::fromLatin1(mysql_get_client_info()); }

namespace {

QString describeTemplate(const QFileInfo &file, const QString &newFolder)
{
    auto sizeAndTime = [](const QFileInfo &f) {
        return QStringLiteral("(%1) %2").arg(f.size()).arg(f.lastModified().toString(DateTimeFormat));
    };
    QString text = file.fileName() + QStringLiteral(" ") + sizeAndTime(file);
    const QFileInfo fresh(QDir(newFolder).filePath(file.fileName()));
    // The caller may pass a file that already lies in the new folder; comparing the paths keeps it
    // from being compared with itself. Equal times add no note.
    if (fresh.exists() && fresh.absoluteFilePath() != file.absoluteFilePath()) {
        if (fresh.lastModified() > file.lastModified())
            text += QStringLiteral("[! nowsza wersja w NEW !] ") + sizeAndTime(fresh);
        else if (file.lastModified() > fresh.lastModified())
            text += QStringLiteral("[! nowsza wersja w CURRENT !] ") + sizeAndTime(file);
    }
    return text;
}

QString section(const QString &name, const TDiagnosticSources &s)
{
    QString t;
    // Writes into t by reference and ends each line with CR LF, so a section can be appended to
    // the report as it is. An unknown name matches no branch and leaves t empty.
    auto line = [&t](const QString &text) { t += text + Eol; };
    if (name == QLatin1String("MAIN")) {
        const QFileInfo program(s.ProgramFile);
        line(QStringLiteral("Program: ") + program.fileName());
        line(QStringLiteral("Uruchamiany z: ") + program.absolutePath());
        line(QStringLiteral("Plik przygotowano: ") + GetCompileInfo(QStringLiteral("COMPILE_DATE")));
        line(QStringLiteral("Plik kompilowal: ") + GetCompileInfo(QStringLiteral("COMPILE_SIGN")));
        line(QStringLiteral("Wersja dla: ") + GetClientSymbol());
        line(QString());
        line(QStringLiteral("Osoba przygotowująca maila: ") + s.UserFullName + QStringLiteral(" (login: ") +
             s.UserLogin + QStringLiteral(")"));
        line(QString());
    } else if (name == QLatin1String("SYSTEM")) {
        const auto mem = memInfo();
        // The name is looked up with contains() first, as value() alone would show a missing entry
        // as 0 MB. The division cuts off: 2047 kB shows as 1 MB.
        auto mb = [&mem](const char *key) {
            return mem.contains(QLatin1String(key)) ? QStringLiteral("%1 MB").arg(mem.value(QLatin1String(key)) / 1024)
                                                    : notRead(QStringLiteral("/proc/meminfo"));
        };
        const qint64 own = ownMemoryKb();
        line(QStringLiteral("Uzyta pamiec: ") +
             (own >= 0 ? QStringLiteral("%1 MB").arg(own / 1024) : notRead(QStringLiteral("/proc/self/status"))));
        line(QStringLiteral("Max pamiec fizyczna: ") + mb("MemTotal"));
        line(QStringLiteral("Wolna pamiec fizyczna: ") + mb("MemAvailable"));
        line(QStringLiteral("Max pamiec strony: ") + mb("SwapTotal"));
        line(QStringLiteral("Wolna pamiec strony: ") + mb("SwapFree"));
        line(QStringLiteral("Max pamiec wirtualna: ") + mb("CommitLimit"));
        line(QStringLiteral("Wolna pamiec wirtualna: ") +
             (mem.contains(QStringLiteral("CommitLimit")) && mem.contains(QStringLiteral("Committed_AS"))
                  ? QStringLiteral("%1 MB").arg((mem.value(QStringLiteral("CommitLimit")) -
                                                 mem.value(QStringLiteral("Committed_AS"))) /
                                                1024)
                  : notRead(QStringLiteral("/proc/meminfo"))));
        line(QStringLiteral("System: ") + QSysInfo::prettyProductName());
    } else if (name == QLatin1String("SQL")) {
        line(QStringLiteral("Nazwa połączenia: ") + s.ConnectionName);
        line(QStringLiteral("Nazwa bazy: ") + s.DataBase);
        line(QStringLiteral("Host bazy: ") + s.HostName);
        line(QStringLiteral("Sterownik: ") + s.DriverName);
        // A negative number is what GetDatabaseVersion answers on failure, and is shown as not
        // read.
        line(QStringLiteral("SQL Zmiany: ") +
             (s.DatabaseVersion >= 0 ? QString::number(s.DatabaseVersion) : notRead(QStringLiteral("wersja bazy"))));
        line(QString());
    } else if (name == QLatin1String("RTF")) {
        if (s.ReportsFolder.isEmpty() || !QFileInfo(s.ReportsFolder).isDir()) {
            line(notRead(QStringLiteral("folder szablonów wydruków")));
        } else {
            const QString newFolder = QDir(s.ReportsFolder).filePath(QStringLiteral("New"));
            // The new folder decides what is listed: a template that lies only in the reports
            // folder does not appear, and a missing or empty new folder gives no lines.
            const QFileInfoList files =
                QDir(newFolder).entryInfoList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name);
            for (const QFileInfo &f : files) {
                // The copy in use is described when there is one, with a note on which of the two
                // is newer; otherwise the new file stands alone.
                const QFileInfo current(QDir(s.ReportsFolder).filePath(f.fileName()));
                line(describeTemplate(current.exists() ? current : f, newFolder));
            }
        }
    } else if (name == QLatin1String("SCREEN")) {
        // Screens exist only under a QGuiApplication. The cast keeps a run with a bare
        // QCoreApplication from asking for them, and even a GUI run may have no primary screen.
        const QScreen *screen = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
            ? QGuiApplication::primaryScreen()
            : nullptr;
        if (!screen) {
            line(notRead(QStringLiteral("ekran")));
        } else {
            line(QStringLiteral("Rozdzielczosc ekranu: %1x%2").arg(screen->size().width()).arg(screen->size().height()));
            line(QStringLiteral("Ilosc monitorów: %1").arg(QGuiApplication::screens().size()));
            line(QStringLiteral("Ilosc pikseli na cal: %1").arg(qRound(screen->logicalDotsPerInch())));
        }
    } else if (name == QLatin1String("PRINTERS")) {
        // The printer list comes from a function the caller may leave unset, and calling an empty
        // std::function would throw. A set function that finds no printers gives an empty section.
        if (!s.PrinterNames)
            line(notRead(QStringLiteral("lista drukarek")));
        else
            for (const QString &p : s.PrinterNames())
                line(p);
    } else if (name == QLatin1String("DLL")) {
        line(QStringLiteral("Qt - ") + QString::fromLatin1(qVersion()));
        line(QStringLiteral("MariaDB Connector/C - ") + GetClientLibraryVersion());
    }
    return t;
}

const QStringList &sectionNames()
{
    // These names must match the comparisons in section() exactly, including case. Their order is
    // the order of the full report.
    static const QStringList names{QStringLiteral("MAIN"),   QStringLiteral("SYSTEM"),   QStringLiteral("SQL"),
                                   QStringLiteral("RTF"),    QStringLiteral("SCREEN"),   QStringLiteral("PRINTERS"),
                                   QStringLiteral("DLL")};
    return names;
}
const QStringList &sectionHeaders()
{
    // Paired with sectionNames() by index, so a new section needs an entry at the same place in
    // both lists, and a branch in section().
    static const QStringList headers{QStringLiteral("PROGRAM:"), QStringLiteral("SYSTEM:"),   QStringLiteral("SQL:"),
                                     QStringLiteral("RTF:"),     QStringLiteral("EKRAN:"),    QStringLiteral("DRUKARKI:"),
                                     QStringLiteral("DLL:")};
    return headers;
}
}   // namespace

QString BuildDiagnosticReport(const QString &Section, const TDiagnosticSources &Sources)
{
    // A single section comes without the dashes and the header; an unknown name gives empty text.
    // An empty name asks for the whole report.
    if (!Section.isEmpty())
        return sectionNames().contains(Section) ? section(Section, Sources) : QString();
    QString text;
    for (qsizetype i = 0; i < sectionNames().size(); ++i)
        text += QStringLiteral("------------") + Eol + sectionHeaders()[i] + Eol + section(sectionNames()[i], Sources);
    return text;
}

QString GetServerInfo(const QString &Key, const QString &Address, int TimeoutMs)
{
    const QUrl url(Address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // Only a full http or https address is fetched. An empty one is taken as not configured and
    // gives no warning.
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        if (!Address.isEmpty())
            qCWarning(lcVersion) << "Adres strony informacyjnej nie jest adresem http(s):" << Address;
        return QString();
    }
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setTransferTimeout(TimeoutMs);
    // The reply must be declared after the manager, which is its parent: it is then destroyed
    // first and leaves the parent. The other way round it would be deleted twice.
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The transfer timeout above ends a transfer that stalls; this timer limits the whole wait,
    // even while bytes still trickle in. It is bound to the loop, so nothing fires once the
    // function has returned.
    QTimer::singleShot(TimeoutMs, &loop, &QEventLoop::quit);
    // The call blocks until the reply ends or time runs out. A reply that has already finished
    // would not signal again, hence the test. User input waits meanwhile, so the user cannot start
    // another action from inside this loop.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // A reply still unfinished here means that the timer ended the loop. The error text is read
    // before abort(), which would change it.
    if (!reply->isFinished() || reply->error() != QNetworkReply::NoError) {
        qCWarning(lcVersion) << "Nie odczytano strony informacyjnej" << url.toDisplayString() << ":"
                             << (reply->isFinished() ? reply->errorString() : QStringLiteral("przekroczony czas"));
        reply->abort();
        return QString();
    }
    const QByteArray page = reply->readAll();
    // The raw page is also kept in the cache folder, replacing the last one. This is a by-product:
    // if the file cannot be written, the answer is the same.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    QDir().mkpath(folder);
    QFile copy(QDir(folder).filePath(QStringLiteral("zelto_tmp.txt")));
    if (copy.open(QIODevice::WriteOnly | QIODevice::Truncate))
        copy.write(page);
    const QString text = QString::fromUtf8(page);
    // Any other key answers the whole page.
    if (Key != QLatin1String("SQLVersion"))
        return text;
    for (const QString &line : text.split(QRegularExpression(QStringLiteral("\\r\\n|\\n|\\r")))) {
        const qsizetype eq = line.indexOf(u'=');
        // " sql = 1234 " answers "1234". The first matching line wins, the value may itself hold a
        // "=", and a line that starts with "=" is passed over.
        if (eq > 0 && line.left(eq).trimmed().compare(QLatin1String("SQL"), Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1).trimmed();
    }
    // A page without the line answers the same empty text as a failed fetch; only the fetch leaves
    // a warning in the log.
    return QString();
}

bool TakeScreenshot(int Kind, const QString &FileName, bool AskOpen, QString &Path)
{
    Q_UNUSED(Kind);
    QString saved;
    // The path goes through a local, so the caller's Path changes only when the picture was saved.
    if (!Screen().Desktop().SaveScreenshot(FileName, saved, 0, 0, 0, 0, AskOpen))
        return false;
    Path = saved;
    return true;
}
