#include "user/c_User60.h"

#include "connection/ConnectSupport.h"
#include "services/ScreenApplication.h"
#include "shells/PersistentDataSetShell.h"
#include "sql/SQLText.h"

const QString AdminVerificationFailedMessage =
    QStringLiteral("Weryfikacja nie powiodła się.\r\nNie masz uprawnień administratora.");
const QString InvalidLoginMessage =
    AdminVerificationFailedMessage + QStringLiteral(" Niewłaściwa nazwa użytkownika lub niepoprawne hasło.");

namespace {
// What the needed level would have allowed, by level.
const char *const DeniedFragments[] = {"do przetwarzania tych danych.", "do oglądania tych pozycji.",
                                       "do tworzenia tych danych.",     "do modyfikowania swoich danych.",
                                       "do modyfikowania tych danych.", "do usuwania tych danych."};

void showPlain(const QString &text)
{
    if (IDBScreenApplication *screen = ScreenApplication())
        screen->ShowMessage(text);
}

// The key of the record last reported as another user's.
QString &lastForeignKey()
{
    static QString key;
    return key;
}
}   // namespace

QString RightLevelNames()
{
    return QStringLiteral(
        "Nieaktywana\r\nTylko oglądanie\r\nWprowadzanie\r\nEdycja poz.własnych\r\nEdycja\r\nUsuwanie");
}

void RegisterRightKey(const QString &Key, const QString &Description, int Kind)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return;
    int count = 0;
    if (work->GetInteger(QStringLiteral("SELECT COUNT(*) AS aCount FROM uprawnienia_dict WHERE miejsce = '%1'")
                             .arg(EscapeQuotes(Key)),
                         QStringLiteral("aCount"), count) &&
        count > 0)
        return;
    work->ExecSQL(QStringLiteral("INSERT INTO uprawnienia_dict SET  miejsce = '%1', rodzaj = %2, opis = '%3', "
                                 "ValueList = '%4' ")
                      .arg(EscapeQuotes(Key))
                      .arg(Kind)
                      .arg(EscapeQuotes(Description), EscapeQuotes(Kind == 0 ? RightLevelNames() : QString())));
}

void ShowRightDenied(int Index, const QString &Key, const QString &Prefix)
{
    const QString text =
        Prefix + QStringLiteral("Nie masz uprawnień ") + QString::fromUtf8(DeniedFragments[qBound(0, Index, 5)]);
    const QString detail = Key.isEmpty() ? QString() : QStringLiteral("Miejsce uprawnienia:\r\n\"%1\"").arg(Key);
    if (IDBScreenApplication *screen = ScreenApplication())
        screen->ShowMessageFlags(text, detail, MessageKindFlags(mbkWarning));
}

bool CheckRightLevel(int Action, int Level, const QString &Key, const QString &Prefix)
{
    int needed = -1;
    if (Level < 1)
        needed = 1;
    else if (Action == raNew && Level < 2)
        needed = 2;
    else if (Action == raDelete && Level < 5)
        needed = 5;
    if (needed < 0)
        return true;
    ShowRightDenied(needed, Key, Prefix);
    return false;
}

bool CheckRecordRight(int Action, int Level, bool ForeignRecord, const QString &Prefix, const QString &Key,
                      TPersistentDataSetShell *Shell)
{
    if (Level < 1) {
        ShowRightDenied(1, Key, Prefix);
        return false;
    }
    if (Action == raEdit) {
        if (Level <= 2) {
            if (Shell)
                Shell->SetSkipApply(true);
            showPlain(QStringLiteral("Brak uprawnień do zmiany zapisów (%1) - możesz wyłącznie przeglądać "
                                     "wprowadzone wcześniej dane")
                          .arg(Key));
        } else if (Level == 3 && Shell) {
            Shell->SetSkipApply(ForeignRecord);
            const QString recordKey = Shell->GetKeyValueText();
            if (Shell->SkipApply() && recordKey != lastForeignKey())
                showPlain(QStringLiteral("Możesz tylko przeglądać dane - operacja innego użytkownika!"));
            lastForeignKey() = recordKey;
        }
        return true;
    }
    if (Action == raNew) {
        if (Level < 2) {
            ShowRightDenied(2, Key, Prefix);
            return false;
        }
        if (Shell)
            Shell->SetSkipApply(false);
    }
    return true;
}
