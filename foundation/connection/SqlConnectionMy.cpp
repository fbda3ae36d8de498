/*
 * Configures, copies and opens SQL connections, retries a failing connect and reopens a connection
 * that was lost. Two process-wide flags steer the recovery: HandleLostConnectionOf does nothing
 * when either is set and sets the first one for its own run, so a recovery cannot start inside
 * another. The flags are set by scope objects, whose lifetime decides how long the state holds.
 */
#include "connection/SqlConnectionMy.h"
#include "connection/ConnectionLogging_p.h"
#include "services/ApplicationSupport.h"
#include "services/ScreenApplication.h"

#include "core/MemIniFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

namespace {
bool s_lostConnectionHandling = false;
bool s_reconnectSuspended = false;
}   // namespace

bool LostConnectionHandling() { return s_lostConnectionHandling || s_reconnectSuspended; }

bool LostConnectionBeingHandled() { return s_lostConnectionHandling; }

// Keeps the earlier value instead of assuming false: when an inner object ends within an outer
// one, the flag stays true until the outer one ends.
TLostConnectionHandling::TLostConnectionHandling() : m_before(s_lostConnectionHandling)
{
    s_lostConnectionHandling = true;
}

TLostConnectionHandling::~TLostConnectionHandling() { s_lostConnectionHandling = m_before; }

TReconnectSuspended::TReconnectSuspended() : m_before(s_reconnectSuspended) { s_reconnectSuspended = true; }

TReconnectSuspended::~TReconnectSuspended() { s_reconnectSuspended = m_before; }

namespace {
std::function<int64_t()> &clockSlot()
{
    static std::function<int64_t()> clock;
    return clock;
}

int64_t monotonicMs()
{
    // The first call starts the timer, so only differences between two readings mean anything.
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}

// Ends the process; should an installed service return, the running
// operation stops without a message.
[[noreturn]] void haltProgram()
{
    ApplicationSupport()->HaltProcess(1);
    Abort();
}

const QString CRLF = QStringLiteral("\r\n");
}   // namespace

void SetMillisecondClock(std::function<int64_t()> clock) { clockSlot() = std::move(clock); }

void WaitMilliseconds(int Milliseconds)
{
    // An injected clock has to advance on its own readings, because the loop does not sleep with
    // it. Starting at 1000 with a wait of 500, the loop ends at the first reading of 1500 or
    // later; a wait of zero or less returns on the first pass.
    const auto &injected = clockSlot();
    const int64_t start = injected ? injected() : monotonicMs();
    for (;;) {
        const int64_t now = injected ? injected() : monotonicMs();
        const int64_t left = start + Milliseconds - now;
        if (left <= 0)
            return;
        // The real clock is polled in short sleeps rather than a busy loop.
        if (!injected)
            QThread::msleep(unsigned(std::min<int64_t>(left, 10)));
    }
}

void TSQLConnectionMy::DoConnect()
{
    int attemptsLeft = 5;
    while (!GetConnected() && attemptsLeft > 0) {
        // Counted down before the attempt, so the first failure leaves 4 and waits (10 - 4) * 500
        // = 3000 ms, and the fifth leaves 0 and waits 5000 ms before the loop ends. An attempt
        // that neither raises nor connects is used up without a wait.
        --attemptsLeft;
        try {
            TSQLConnection::DoConnect();
        } catch (const std::exception &) {
            LogIgnoredError(lcConnection(),
                            QStringLiteral("Łączenie z serwerem (pozostało prób: %1)").arg(attemptsLeft));
            WaitMilliseconds((10 - attemptsLeft) * 500);
        }
    }
}

QString &DriverSettingsFileName()
{
    // Worked out at the first call; the reference lets a caller put another path in its place.
    static QString name =
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/dbxdrivers.ini");
    return name;
}

QString ReadDriverIniValue(const QString &Section, const QString &Key, const QString &FileName)
{
    QFile f(FileName);
    // An empty section name, an unreadable file and an absent key all end in an empty string, so
    // the caller cannot tell them apart.
    if (Section.isEmpty() || !f.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    TMemIniFile ini;
    ini.SetText(QString::fromUtf8(f.readAll()));
    return ini.ReadString(Section, Key, QString()).trimmed();
}

void ApplyDriverSettings(TSQLConnection *Connection, QString DriverName, const QStringList *Params)
{
    Connection->Close();
    // The parameters go in before the driver name is looked up, because ParamValue reads them from
    // the connection. With neither a name nor a parameter list the driver name stays empty, and
    // the three library values become empty with it.
    if (Params)
        Connection->SetParams(*Params);
    if (DriverName.isEmpty() && Params)
        DriverName = Connection->ParamValue(QStringLiteral("DriverName"));
    Connection->SetDriverName(DriverName);
    const QString file = DriverSettingsFileName();
    Connection->SetVendorLib(ReadDriverIniValue(DriverName, QStringLiteral("VendorLib"), file));
    Connection->SetLibraryName(ReadDriverIniValue(DriverName, QStringLiteral("LibraryName"), file));
    Connection->SetGetDriverFunc(ReadDriverIniValue(DriverName, QStringLiteral("GetDriverFunc"), file));
}

void SetConnectionParams(TSQLConnection *Connection, const QString &ConnectionName, const QString &ParamsText)
{
    QString text = ParamsText;
    // Folded to plain line feeds first, or each value would keep a carriage return at its end.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    Connection->SetConnectionName(ConnectionName);
    ApplyDriverSettings(Connection, QString(), &lines);
}

std::unique_ptr<TSQLConnectionMy> CloneSQLConnection(TSQLConnection *Source)
{
    if (!Source)
        return nullptr;
    auto copy = std::make_unique<TSQLConnectionMy>();
    // The copy takes its parameters from the source below, so it must not load them by connection
    // name.
    copy->SetLoadParamsOnConnect(false);
    copy->SetLoginPrompt(false);
    copy->SetDriverName(Source->DriverName());
    copy->SetConnectionName(Source->ConnectionName());
    copy->SetName(Source->Name() + QStringLiteral("Clone1"));
    copy->Params().append(Source->Params());
    copy->SetGetDriverFunc(Source->GetDriverFunc());
    copy->SetLibraryName(Source->LibraryName());
    copy->SetVendorLib(Source->VendorLib());
    copy->SetKeepConnection(false);
    try {
        copy->SetConnected(Source->Connected());
    } catch (const std::exception &) {
        LogIgnoredError(lcConnection(), QStringLiteral("Łączenie kopii połączenia %1").arg(Source->Name()));
        if (Source->Connected() && !copy->Connected())
            return nullptr;
    }
    // Needed without an exception too: DoConnect gives up quietly after its last attempt, and a
    // copy of a connected source must not be returned unconnected.
    if (Source->Connected() && !copy->Connected())
        return nullptr;
    return copy;
}

void HandleLostConnectionOf(TSQLConnection *Connection)
{
    if (!Connection || LostConnectionHandling())
        return;
    const TLostConnectionHandling handling;

    // Taken before the first reopen, which may move the connection to another server; the end of
    // the function compares against them.
    const size_t lostIndex = Connection->CurrentServerIndex();
    const QString lostServer = Connection->CurrentServer();
    int attemptsLeft = 3;
    bool breakReported = false;
    QString leadLine;
    bool reconnected = false;
    while (!reconnected && attemptsLeft > 0) {
        QString failure;
        bool failed = false;
        try {
            Connection->Close();
            Connection->Open();
            reconnected = Connection->Connected();
            // A reopen that neither raises nor connects uses up its attempt.
            if (!reconnected)
                --attemptsLeft;
        } catch (const Exception &e) {
            failed = true;
            failure = e.Message();
        } catch (const std::exception &e) {
            failed = true;
            failure = QString::fromUtf8(e.what());
        }
        if (!failed)
            continue;
        --attemptsLeft;
        // Other failures use up their attempt and are retried at once, without a message or a
        // question.
        if (!failure.contains(QLatin1String("10061")))
            continue;
        // Holds only when the very first attempt was refused (3 - 1 = 2). If a different failure
        // came first, a refusal on the second attempt gets the other lead line and breakReported
        // stays false.
        if (attemptsLeft == 2) {
            breakReported = true;
            ScreenWarning(QStringLiteral("Połączenie z serwerem uległo zerwaniu! Sprawdź swoje połączenia sieciowe "
                                         "lub skontaktuj się z administratorem sieci."));
            leadLine = QStringLiteral("Połączenie z serwerem uległo zerwaniu!");
        } else {
            leadLine = QStringLiteral("Nadal brak dostępu do serwera!");
        }
        // A refusal on the third attempt ends the program without asking; the question below comes
        // only after the first two.
        if (attemptsLeft == 0) {
            ScreenWarning(QStringLiteral("Nadal brak dostępu do serwera zatem aplikacja zostanie zamknięta!"));
            haltProgram();
        }
        const QString question = leadLine + CRLF + QStringLiteral("Sugeruje się aby zakończyć działanie programu lub") +
            CRLF +
            QStringLiteral("po usunięciu problemów upewnić się że jest już połączenie z "
                           "serwerem i kontynuować pracę.") +
            CRLF + CRLF + QStringLiteral("Czy zakończyć aplikację?");
        if (ScreenQuestion(question, true))
            haltProgram();
    }
    // Reached unconnected when the last attempt failed for a reason other than a refusal, or
    // reopened without connecting.
    if (!reconnected)
        haltProgram();
    // This reopen stands outside the loop's try: an exception from it leaves the function, and the
    // handling object restores its flag on the way.
    if (breakReported) {
        Connection->Close();
        Connection->Open();
    }
    // Another server of the connection's list took the station: what the
    // broken session had not committed is not saved, and the logon session
    // belonged to the server that went.
    if (Connection->CurrentServerIndex() != lostIndex)
        ScreenWarning(QStringLiteral("Połączenie z serwerem %1 zostało zerwane. Program połączył się z serwerem %2.\n"
                                     "Zmiana, której zapisu nie zakończono, nie została zapisana: sprawdź ją i zapisz "
                                     "ponownie. Jeśli program poprosi, zaloguj się ponownie (Plik, „Zaloguj się "
                                     "ponownie”).")
                          .arg(lostServer, Connection->CurrentServer()));
}
