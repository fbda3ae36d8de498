/*
 * Holds the rules for counterparties' bank accounts as static functions without state of their
 * own. Number checks and owner lookups go to the server through ConnectSupport, questions to the
 * user through the screen functions. CheckAccountOwner is the one that changes data: it can
 * reassign a stored account and delete the edited row.
 */
#include "dictionaries/banks/RachBankowe.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "shells/ActivityLog.h"

#include <memory>

int TRachBankowe::UserLevel()
{
    const IUser *user = CurrentUser();
    if (!user)
        return 0;
    return user->IsAdministrator() ? LevelDelete : user->GetLevel(RightsKey);
}

bool TRachBankowe::IsValidAccountNumber(const QString &Number)
{
    if (Number.isEmpty())
        return false;
    QString text = Number;
    text.remove(u' ');
    // A bare national number gets its country code, so "12 3456..." is checked as "PL123456...",
    // while "DE89..." is left as it is and passes below without a query.
    if (!text.isEmpty() && text.front().isDigit())
        text.prepend(QStringLiteral("PL"));
    if (!text.contains(QLatin1String("PL")))
        return true;
    // Starts at 0, so a query that leaves it unset makes the number invalid.
    int ok = 0;
    ConnectSupport()->GetInteger(QStringLiteral("SELECT isValidIBAN(%1) AS ok").arg(ConnectionQuotedText(text)),
                                 QStringLiteral("ok"), ok);
    return ok == 1;
}

QString TRachBankowe::SettlementNumber(const QString &Number)
{
    QString text = Number;
    text.remove(u' ');
    // Skips the two check digits: a number starting "12 3456 7890" gives "34567890". With "PL" in
    // front the length is 28 and the result is empty.
    return text.size() == 26 ? text.mid(2, 8) : QString();
}

QString TRachBankowe::WithSettlementNumber(const QString &Number, const QString &From, const QString &To)
{
    QString text = Number;
    // QString::replace with an empty search text would insert To around every character, so that
    // case returns the number unchanged.
    return From.isEmpty() ? text : text.replace(From, To);
}

QString TRachBankowe::DeleteRefusal(int ExistInDoc, const QString &Status)
{
    return IsLocked(ExistInDoc, Status) ? TextInUse.arg(ExistInDoc) : QString();
}

bool TRachBankowe::CheckAccountOwner(TDataSet *Accounts, const QString &Number, const QString &KontrGUID, bool &Moved)
{
    Moved = false;
    if (Number.isEmpty())
        return true;
    // The left join still returns an account whose counterparty row does not exist.
    std::unique_ptr<TClientDataSet> owners = ConnectSupport()->OpenQueryOwned(
        QStringLiteral("select r.*, concat(k.symbol, ' - ',k.nazwa, ' NIP:',k.nip) as wlasciciel FROM rachbankowe r "
                       "left join kontrah k on k.GUID = r.KontrGUID where r.NrRachunku = %1 ")
            .arg(ConnectionQuotedText(Number)));
    TClientDataSet *stored = owners.get();
    if (!stored || stored->IsEmpty())
        return true;
    stored->First();
    const QString owner = stored->FieldByName(QStringLiteral("KontrGUID"))->AsString();
    if (owner == KontrGUID)
        return true;

    if (ScreenQuestion(TextOwnedByOther.arg(Number, stored->FieldByName(QStringLiteral("wlasciciel"))->AsString()),
                       false)) {
        // Parameters follow the order of the question marks. If the server refuses, Accounts is
        // untouched and Moved stays false.
        TParams move;
        move.CreateParam(ftString, QStringLiteral("kontr")).SetValue(KontrGUID);
        move.CreateParam(ftString, QStringLiteral("nr")).SetValue(Number);
        try {
            ConnectSupport()->ExecuteWithParams(
                QStringLiteral("Update rachbankowe set KontrGUID = ? where NrRachunku = ? "), &move);
        } catch (const Exception &e) {
            ScreenMessageBox(e.Message(), QString(), mbkError);
            return false;
        }
        // The stored account is now this counterparty's; the edited copy goes.
        Accounts->Delete();
        Accounts->First();
        // Tells the caller that the row it was editing is gone, which the return value alone does
        // not show.
        Moved = true;
        return true;
    }
    // Reached when the user declines the move. Anyone but an administrator is refused without
    // seeing the second question.
    const IUser *user = CurrentUser();
    if (!user || !user->IsAdministrator() || !ScreenQuestion(TextForceOther, false))
        return false;
    // One entry goes under the stored owner and one under the new counterparty, so the forced
    // entry shows in both logs. Without an activity log the number is still accepted.
    if (IActivityLog *log = ActivityLog()) {
        log->LogAction(PlaceId, LogAction, owner, TextForced, QStringLiteral("rachbankowe"));
        log->LogAction(PlaceId, LogAction, KontrGUID, TextForced, QStringLiteral("rachbankowe"));
    }
    return true;
}
