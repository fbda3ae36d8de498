/*
 * Creates a program database as a copy of a template and prepares it for logon. Create cleans the
 * name, checks the server's list, creates the database, copies it table by table through
 * callNewDatabase and finally calls CompleteNewDatabase. That last step runs an external loader on
 * the server's own computer and writes the new station account into the connections file. Failures
 * of the server calls arrive as exceptions, which Create turns into ndb result codes and lines of
 * the report; ActionNewDBExecute asks for the name and shows the outcome.
 */
#include "admin/NewDatabase.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "db/SqlConnection.h"
#include "services/ProgressWizard.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "user/IUser60.h"
#include "user/c_User60.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSysInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QProcessEnvironment>

Q_LOGGING_CATEGORY(lcNewDatabase, "tarnik.shell.newdatabase")

namespace {

constexpr int MaxNameLength = 15;
// The loader makes a database of the project's files in seconds; a hung one is stopped.
constexpr int LoaderTimeoutMs = 300000;
const QString Caption = QStringLiteral("Tworzenie nowej bazy danych");
// Bound by name for a query, by position for a statement.
const QString CallSQL = QStringLiteral("CALL _sys_new_database(:act, :name, :tpl, :tbl)");
const QString CallStatement = QStringLiteral("CALL _sys_new_database(?, ?, ?, ?)");

// Writes the section [Section] with the lines into the connections file,
// in place of one of that name (the other sections kept), readable and
// writable by its owner only, as the program requires of it; false with the
// reason in Why.
bool writeConnectionSection(const QString &FileName, const QString &Section, const QStringList &Lines, QString &Why)
{
    // A file that does not exist counts as empty, but one that exists and cannot be read ends the
    // work: going on would replace its other sections with the new one alone.
    QString text;
    if (QFile in(FileName); in.exists()) {
        if (!in.open(QIODevice::ReadOnly)) {
            Why = in.errorString();
            return false;
        }
        text = QString::fromUtf8(in.readAll());
    }
    QStringList kept;
    // Each header line decides anew whether the lines from it on are dropped, so every section of
    // that name goes, whatever its case. For Section "abc" the lines [x], a=1, [ABC], b=2, [y],
    // c=3 leave [x], a=1, [y], c=3. Lines before the first header are kept.
    bool skip = false;
    for (const QString &line : text.split(u'\n')) {
        const QString t = line.trimmed();
        if (t.startsWith(u'[') && t.endsWith(u']'))
            skip = t.mid(1, t.size() - 2).compare(Section, Qt::CaseInsensitive) == 0;
        if (!skip)
            kept << line;
    }
    // Blank lines at the end are removed so that they do not pile up with each rewrite; the empty
    // string added last makes the file end with a line break.
    while (!kept.isEmpty() && kept.last().trimmed().isEmpty())
        kept.removeLast();
    kept << u'[' + Section + u']' << Lines << QString();
    QDir().mkpath(QFileInfo(FileName).absolutePath());
    // QSaveFile writes to a temporary file and puts it in place of the old one only at commit, so
    // a failure at any step leaves the old connections as they were. The permissions are narrowed
    // before the write because the lines hold a password.
    QSaveFile out(FileName);
    if (!out.open(QIODevice::WriteOnly) ||
        !out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        out.write(kept.join(u'\n').toUtf8()) < 0 || !out.commit()) {
        Why = out.errorString();
        return false;
    }
    return true;
}

// Sends one action to the server's procedure. DATABASES and TABLES return rows, the other actions
// run as a statement and return null. A missing connection is thrown as an Exception too, so
// callers have one way of failure to handle.
std::unique_ptr<TClientDataSet> callNewDatabase(const QString &Action, const QString &Name = QString(),
                                                const QString &Template = QString(), const QString &Table = QString())
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
    // The order act, name, tpl, tbl must stay as it is: CallStatement binds by position, while
    // CallSQL finds the parameters by these names.
    TParams p;
    p.CreateParam(ftString, QStringLiteral("act")).SetValue(Variant(Action));
    p.CreateParam(ftString, QStringLiteral("name")).SetValue(Variant(Name));
    p.CreateParam(ftString, QStringLiteral("tpl")).SetValue(Variant(Template));
    p.CreateParam(ftString, QStringLiteral("tbl")).SetValue(Variant(Table));
    if (Action == QLatin1String("DATABASES") || Action == QLatin1String("TABLES"))
        return work->OpenQueryOwned(CallSQL, &p);
    work->ExecuteWithParams(CallStatement, &p);
    return nullptr;
}

// Null rows give an empty list; otherwise the data set is left standing at its end.
QStringList firstColumn(TClientDataSet *Rows)
{
    QStringList list;
    if (!Rows)
        return list;
    for (Rows->First(); !Rows->Eof(); Rows->Next())
        list << Rows->Fields()[0]->AsString();
    return list;
}

// Polish letters and their plain forms.
const QString PolishLetters = QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");
// The two strings are paired by position and must keep the same length and order: "ł" stands at
// index 3 and so becomes "l".
const QString PlainLetters = QStringLiteral("acelnoszzACELNOSZZ");

}   // namespace

// The reference lets a caller set another template; the name is shared by the whole process and
// read by Create at its start.
QString &TemplateDatabaseName()
{
    static QString name = QStringLiteral("wzorzec");
    return name;
}

// For example "Żółta Firma_2" becomes "zoltafirma2". The result may be empty, and cleaning a clean
// name changes nothing, which CompleteNewDatabase uses to test a name.
QString CleanDatabaseName(const QString &Name)
{
    QString clean;
    for (QChar c : Name) {
        if (const qsizetype i = PolishLetters.indexOf(c); i >= 0)
            c = PlainLetters.at(i);
        c = c.toLower();
        // Only what a database name may hold unquoted anywhere: the blanks,
        // punctuation and "_" the name is typed with go, and so does every
        // quote, back-quote or other character.
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            clean += c;
    }
    return clean.left(MaxNameLength);
}

QString ListProgramDatabases() { return firstColumn(callNewDatabase(QStringLiteral("DATABASES")).get()).join(u','); }

QString ListTemplateTables(const QString &Template)
{
    return firstColumn(callNewDatabase(QStringLiteral("TABLES"), QString(), Template).get()).join(u',');
}

// The line is kept in m_lines even when there is no progress wizard to show it.
void TNewDatabaseFromTemplate::step(const QString &Text)
{
    m_lines << Text;
    if (m_progress)
        m_progress->AddStep(Text);
}

// An error goes into both lists: m_lines keeps it in its place among the steps, m_errors serves
// the messages shown when there is no wizard.
void TNewDatabaseFromTemplate::error(const QString &Text)
{
    m_lines << Text;
    m_errors << Text;
    if (m_progress)
        m_progress->AddError(Text);
}

// Everything that can be refused beforehand is checked before CREATE, so a bad name, an existing
// database or a missing template leaves the server unchanged. After CREATE nothing is taken back:
// a later failure leaves the new database in place, and the result code tells how far it came.
int TNewDatabaseFromTemplate::Create(QString &Name)
{
    step(QStringLiteral("Sprawdzanie poprawności nazwy bazy danych"));
    const QString clean = CleanDatabaseName(Name);
    if (clean.isEmpty()) {
        error(QStringLiteral("Błędna lub za krótka nazwa bazy danych"));
        return ndbBadName;
    }
    // The caller gets the cleaned name back, so its messages name the real database; with
    // ndbBadName the name stays as typed.
    Name = clean;
    const QString templ = TemplateDatabaseName();

    step(QStringLiteral("Sprawdzanie czy nie istnieje już baza danych o podanej nazwie"));
    QStringList databases;
    try {
        // Without SkipEmptyParts an empty list would come back as one empty name.
        databases = ListProgramDatabases().split(u',', Qt::SkipEmptyParts);
    } catch (const Exception &e) {
        error(e.Message());
        return ndbRefused;
    }
    if (databases.contains(clean)) {
        error(QStringLiteral("Baza o podanej nazwie już istnieje"));
        return ndbExists;
    }
    if (!databases.contains(templ)) {
        error(QStringLiteral("Nie istnieje baza wzorcowa"));
        return ndbNoTemplate;
    }

    step(QStringLiteral("Tworzenie bazy danych o nazwie \"%1\"").arg(clean));
    try {
        callNewDatabase(QStringLiteral("CREATE"), clean, templ);
    } catch (const Exception &e) {
        qCWarning(lcNewDatabase) << "CREATE DATABASE" << clean << e.Message();
        error(QStringLiteral("Błąd przy tworzeniu bazy danych"));
        error(e.Message());
        return ndbCreateFailed;
    }

    step(QStringLiteral("Tworzenie tabel w bazie danych \"%1\"").arg(clean));
    int failures = 0;
    try {
        const QStringList tables = ListTemplateTables(templ).split(u',', Qt::SkipEmptyParts);
        const int n = int(tables.size());
        if (m_progress)
            m_progress->SetProgressMax(n);
        for (int i = 0; i < n; ++i) {
            // Cancelling is looked at only between tables, so a table once begun is also filled.
            // The tables copied so far remain, and neither FINISH nor the loader follows.
            if (m_progress && m_progress->GetCancelled()) {
                error(QStringLiteral("Przerwano tworzenie tabel: baza \"%1\" jest niepełna.").arg(clean));
                return ndbCopyError;
            }
            const QString &table = tables.at(i);
            if (m_progress) {
                // The text shows the tables already dealt with: the first of 40 appears as " 0 z
                // 40 ".
                m_progress->SetProgressText(QStringLiteral(" %1 z %2 ").arg(i).arg(n));
                m_progress->StepBy(1);
            }
            step(QStringLiteral("Tworzenie tabeli \"%1\"").arg(table));
            try {
                callNewDatabase(QStringLiteral("TABLE.CREATE"), clean, templ, table);
            } catch (const Exception &e) {
                qCWarning(lcNewDatabase) << "CREATE TABLE" << table << e.Message();
                // A table that fails does not stop the others, so one run reports all the failing
                // tables. The continue skips the filling, as there is no table to fill.
                error(QStringLiteral("problem z utworzeniem tabeli: ") + table);
                ++failures;
                continue;
            }
            step(QStringLiteral("Uzupełnianie tabeli \"%1\" danymi").arg(table));
            try {
                callNewDatabase(QStringLiteral("TABLE.FILL"), clean, templ, table);
            } catch (const Exception &e) {
                qCWarning(lcNewDatabase) << "INSERT" << table << e.Message();
                error(QStringLiteral("problem z wypełnieniem tabeli: ") + table);
                ++failures;
                continue;
            }
            // Only a table both created and filled is counted.
            ++m_copied;
        }
        // Sent also when single tables have failed; an exception from it, or from reading the
        // table list, ends in the catch below.
        callNewDatabase(QStringLiteral("FINISH"), clean, templ);
    } catch (const Exception &e) {
        error(QStringLiteral("Błąd podczas przetwarzania danych"));
        error(e.Message());
        return ndbCopyError;
    }
    // A copy with gaps is not completed: the loader runs only when every table was created and
    // filled.
    if (failures > 0)
        return ndbCopyError;

    step(QStringLiteral("Dodawanie procedur serwera, schematu logowania i uprawnień programu do bazy \"%1\"")
             .arg(clean));
    QString why;
    if (!CompleteNewDatabase(clean, why)) {
        qCWarning(lcNewDatabase).noquote() << "loader" << clean << why;
        error(why);
        return ndbNotCompleted;
    }
    return ndbCreated;
}

// Builds the station's part of an account name from small letters a to z and digits. Host
// "Kasa-01.local" with user "Biuro 2" gives "kasa01local_biuro2". An empty host becomes "stacja",
// an empty user is left out with its underscore; since cleaning drops underscores, the one in the
// key marks the border between host and user.
QString StationKeyOf(const QString &HostName, const QString &OsUser)
{
    const auto clean = [](const QString &text) {
        QString out;
        for (QChar c : text.toLower())
            if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
                out += c;
        return out;
    };
    const QString host = clean(HostName), user = clean(OsUser);
    QString key = host.isEmpty() ? QStringLiteral("stacja") : host;
    if (!user.isEmpty())
        key += u'_' + user;
    return key;
}

QString StationAccountOf(const QString &Name, const QString &StationKey)
{
    // At most 80 characters, the length every server version takes; a key
    // cut to fit keeps a digest of the whole, so two stations whose names
    // begin alike do not share (and renew) one account.
    const QString account = Name + QStringLiteral("_st_") + StationKey;
    if (account.size() <= 80)
        return account;
    const QString digest = QString::fromLatin1(
        QCryptographicHash::hash(StationKey.toUtf8(), QCryptographicHash::Sha256).toHex().left(8));
    // 71 characters of the account, "_" and 8 digits of the digest make exactly 80. With a name of
    // 15 characters and "_st_" a key of up to 61 characters fits uncut; a longer one keeps its
    // first 52.
    return account.left(80 - 9) + u'_' + digest;
}

QString StationAccountOf(const QString &Name)
{
    // USERNAME is read only where USER is not set at all. The same computer and user give the same
    // account at every call, so the advice to the administrator and the loader's argument agree.
    return StationAccountOf(Name, StationKeyOf(QSysInfo::machineHostName(),
                                               qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"))));
}

bool CompleteNewDatabase(const QString &Name, QString &Why)
{
    // Only a name that cleaning leaves unchanged goes on, because it becomes a program argument, a
    // part of the account name and a section header. The empty name needs its own test, as it also
    // equals its cleaned form.
    if (CleanDatabaseName(Name) != Name || Name.isEmpty()) {
        Why = QStringLiteral("Nazwa bazy jest niewłaściwa");
        return false;
    }
    QString loader;
    for (const char *variable : {"TARNIK_ROOT", "TARNIK_SOURCE_DIR"}) {
        const QString root = qEnvironmentVariable(variable);
        const QFileInfo file(QDir(root).filePath(QStringLiteral("scripts/db-create")));
        // The first root holding an executable loader wins. An unset variable must be ruled out
        // here, since QDir takes an empty path for the current directory, and a relative root
        // would likewise depend on where the program was started.
        if (!root.isEmpty() && QDir::isAbsolutePath(root) && file.isFile() && file.isExecutable()) {
            loader = file.canonicalFilePath();
            break;
        }
    }
    // What the server's administrator does where the program cannot.
    const QString byHand =
        QStringLiteral(" Administrator serwera uzupełni bazę programem ładującym: scripts/db-create %1 --station "
                       "%2 (z hasłem konta w zmiennej TARNIK_STATION_PASSWORD; każde stanowisko dostaje własne "
                       "konto, np. %1_st_<nazwa stanowiska>, z opcją --station-host <adres stanowiska>, gdy łączy się "
                       "przez sieć) i wpisze to konto w sekcji [%1] pliku połączeń stanowiska.")
            .arg(Name, StationAccountOf(Name));
    if (loader.isEmpty()) {
        Why = QStringLiteral("Na tym stanowisku nie ma programu ładującego bazy danych (scripts/db-create).") + byHand;
        return false;
    }
    IConnectSupport *work = ConnectSupport();
    const TSQLConnection *connection = work ? work->GetConnection() : nullptr;
    const QString socket = connection ? connection->ParamValue(QStringLiteral("Socket")) : QString();
    // A connection through a socket file with an absolute path shows that the server runs on this
    // computer; anything else is treated as a connection over the network.
    if (socket.isEmpty() || !QFileInfo(socket).isAbsolute()) {
        Why = QStringLiteral("Program łączy się z serwerem przez sieć, a program ładujący bazy danych działa tylko "
                             "na komputerze serwera.") +
              byHand;
        return false;
    }
    // The station's own account of the new database (its gate to the logon),
    // made by the loader with a new random password and written into the
    // station's connections file, so that the new database can be chosen at
    // the next logon.
    const QString station = StationAccountOf(Name);
    // The alphabet leaves out I, O, l, 0 and 1, which are easily mistaken for one another, and has
    // no characters with a meaning of their own in the connections file.
    QString password;
    static const QString letters = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789");
    for (int i = 0; i < 24; ++i)
        password += letters[int(QRandomGenerator::system()->bounded(quint32(letters.size())))];
    QProcess process;
    // The password reaches the loader through its environment and so does not appear among its
    // arguments. Only the copy given to the child is changed, not this program's own environment.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TARNIK_DB_SOCKET"), socket);
    environment.insert(QStringLiteral("TARNIK_STATION_PASSWORD"), password);
    process.setProcessEnvironment(environment);
    // Error output joins the normal output, so readAll below returns both in one text for the
    // report.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // A loader that asks for input reads the end of the file at once instead of waiting for an
    // answer nobody can give.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(loader, {Name, QStringLiteral("--station"), station});
    // This blocks the caller until the loader ends or the time runs out. False also comes back
    // when the loader could not be started.
    const bool finished = process.waitForFinished(LoaderTimeoutMs);
    if (!finished)
        process.kill();
    const QString output = QString::fromLocal8Bit(process.readAll()).trimmed();
    // The exit code means something only after a normal exit, so both are tested. The section is
    // written only after the loader's success; after its failure the connections file stays
    // untouched.
    if (finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0) {
        QString written;
        if (writeConnectionSection(ConnectionsFileName(), Name,
                                   {QStringLiteral("Socket=") + socket, QStringLiteral("Database=") + Name,
                                    QStringLiteral("User_Name=") + station, QStringLiteral("Password=") + password},
                                   written))
            return true;
        // The generated password is kept nowhere else, so when the file cannot be written the
        // account needs a new one, as the message says.
        Why = QStringLiteral("Baza danych ma już procedury, schemat logowania i konto stanowiska \"%1\", ale pliku "
                             "połączeń \"%2\" nie udało się zapisać (%3). Administrator serwera nada kontu nowe "
                             "hasło i wpisze w tym pliku sekcję [%4] z parametrami Socket, Database, User_Name "
                             "i Password.")
                  .arg(station, ConnectionsFileName(), written, Name);
        return false;
    }
    Why = QStringLiteral("Program ładujący bazy danych zakończył się błędem.") + byHand;
    const QStringList lines = output.split(u'\n', Qt::SkipEmptyParts);
    // The last five lines of the output are added: of 12 lines those from index 7 on, of 3 lines
    // all, since qMax keeps the start from going below 0.
    if (!lines.isEmpty())
        Why += u'\n' + lines.mid(qMax<qsizetype>(0, lines.size() - 5)).join(u'\n');
    return false;
}

// Uses the progress wizard if there is one, but asks and announces nothing itself; the caller
// reads the result code and the cleaned name.
int CreateDatabaseFromTemplate(QString &Name)
{
    TNewDatabaseFromTemplate creation(ProgressWizard());
    return creation.Create(Name);
}

void ActionNewDBExecute()
{
    // The right is tested before the name is asked for; a user object of another class counts as
    // no administrator.
    const auto *user = dynamic_cast<const TIUser60 *>(CurrentUser());
    if (!user || !user->IsAdministratorUser()) {
        ScreenMessageBox(QStringLiteral("Nową bazę danych może utworzyć tylko administrator."), QString(), mbkError);
        return;
    }
    QString name;
    if (!Screen().ValueDialogs().InputQuery(Caption, QStringLiteral("Podaj nazwe: (bez polskich liter)"), name))
        return;
    IProgressWizard *progress = ProgressWizard();
    TNewDatabaseFromTemplate creation(progress);
    if (progress)
        progress->Start(true, true, Caption, Caption);
    // From here on name holds the cleaned form, which the messages below show, unless the result
    // is ndbBadName.
    const int result = creation.Create(name);
    // A database copied whole that the loader could not complete.
    const QString notCompleted =
        QStringLiteral("Baza danych \"%1\" została skopiowana ze wzorca, ale nie została uzupełniona, więc nie "
                       "można się jeszcze do niej zalogować.")
            .arg(name);
    if (progress) {
        // The report stays until the user closes it, so that every table
        // that failed is read.
        if (result == ndbCreated)
            progress->FinishInfo(QStringLiteral("Została stworzona nowa baza danych o nazwie: %1").arg(name));
        else if (result == ndbNotCompleted)
            progress->FinishError(notCompleted);
        else
            progress->FinishError(result == ndbCopyError
                                      ? QStringLiteral("Błąd podczas zakładania tabel w bazie \"%1\"").arg(name)
                                      : QStringLiteral("Nowa baza danych nie została utworzona."));
        return;
    }
    // Without a wizard the user has seen no steps, so the collected errors go along with the
    // message where the result code alone does not give the reason.
    switch (result) {
    case ndbCreated:
        ScreenMessageBox(QStringLiteral("Została stworzona nowa baza danych o nazwie: ") + name, QString(),
                         mbkInformation);
        break;
    case ndbNotCompleted:
        ScreenMessageBox(notCompleted, creation.Errors().join(QStringLiteral("\r\n")), mbkError);
        break;
    case ndbBadName: ScreenMessageBox(QStringLiteral("Nazwa bazy jest niewłaściwa"), QString(), mbkError); break;
    case ndbExists:
        ScreenMessageBox(QStringLiteral("Baza danych \"%1\" już istnieje!").arg(name), QString(), mbkInformation);
        break;
    case ndbCopyError:
        ScreenMessageBox(QStringLiteral("Błąd podczas zakładania tabel w bazie \"%1\"").arg(name),
                         creation.Errors().join(QStringLiteral("\r\n")), mbkInformation);
        break;
    default:
        // The template missing, CREATE DATABASE refused, or the server's refusal.
        ScreenMessageBox(QStringLiteral("Nowa baza danych nie została utworzona."),
                         creation.Errors().join(QStringLiteral("\r\n")), mbkError);
        break;
    }
}
