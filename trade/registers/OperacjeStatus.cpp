/*
 * Changes the marks of stored documents through one stored routine, for a single document or for
 * the marked rows of a dataset. The row functions share opngStatusWalk, which moves the dataset,
 * calls the single-document function for each row and gathers counts and refusals. The dataset's
 * own fields are not updated here, so a caller that shows them has to reload. The rest prepares
 * choices: which fiscal actions to offer and which statuses to list.
 */
#include "trade/registers/OperacjeStatus.h"

#include "trade/documents/DocumentDictionaries.h"
#include "trade/documents/OperRoutines.h"
#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/ShellServices.h"
#include "services/SystemInfo.h"

#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

// The routine has one signature for all actions; an action that needs no value sends 0, one that
// needs no text a null string.
TOpngStatusAnswer opngStatusCall(const QString &Action, const QString &Guid, int Value, const QString &Text)
{
    IConnectSupport *w = ConnectSupport();
    if (!w || !w->GetConnection())
        throw EDatabaseError(u"Brak połączenia z bazą danych"_s);
    TParams p;
    p.CreateParam(ftString, u"a"_s).SetValue(Action);
    p.CreateParam(ftString, u"g"_s).SetValue(Guid);
    p.CreateParam(ftInteger, u"v"_s).SetValue(Value);
    p.CreateParam(ftString, u"t"_s).SetValue(Text);
    p.CreateParam(ftString, u"ip"_s).SetValue(GetLocalIPAddress());
    std::unique_ptr<TClientDataSet> row =
        w->OpenQueryOwned(u"CALL opng_status_zmien(:a, :g, :v, :t, :ip)"_s, &p);
    TOpngStatusAnswer answer;
    // An empty answer leaves Result 0, so it is neither a change nor a refusal with a text.
    if (row && !row->IsEmpty()) {
        answer.Result = row->FieldByName(u"Wynik"_s)->AsInteger();
        answer.Message = row->FieldByName(u"Komunikat"_s)->AsString();
    }
    return answer;
}

// FindField gives null for an absent column where FieldByName would raise, so a dataset without
// the column reads as 0.
int opngStatusField(TDataSet *Rows, const QString &Name)
{
    TField *f = Rows->FindField(Name);
    return f ? f->AsInteger() : 0;
}

QString opngStatusGuid(TDataSet *Rows)
{
    TField *f = Rows->FindField(u"GUID"_s);
    return f ? f->AsString() : QString();
}

// Walks the marked rows with the position kept; Step answers the row's
// change.
template <typename Step>
int opngStatusWalk(TDataSet *Rows, const QList<TBookmark> &Marks, QStringList &Refused, Step step)
{
    // Checked before the guard is set up, as a closed or empty dataset has no position to keep.
    if (!Rows || !Rows->Active() || Rows->IsEmpty())
        return 0;
    int changed = 0;
    const TBookmark mark = Rows->GetBookmark();
    // Keeps bound controls from following each step of the walk; the guard below must enable them
    // again on every way out.
    Rows->DisableControls();
    const auto restore = qScopeGuard([&] {
        // The position is put back while the controls are still disabled, so the screen does not
        // show the jump. The bookmark is tested first because its row may be gone.
        if (Rows->BookmarkValid(mark))
            Rows->GotoBookmark(mark);
        Rows->EnableControls();
    });
    for (const TBookmark &m : Marks) {
        // A mark whose row no longer exists is passed over, neither counted nor reported.
        if (!Rows->BookmarkValid(m))
            continue;
        Rows->GotoBookmark(m);
        try {
            const TOpngStatusAnswer answer = step(Rows);
            // Refusals for lack of right are kept once per wording: of five rows, two changed and
            // three refused with the same text give 2 and one entry in Refused.
            if (answer.Changed())
                ++changed;
            else if (answer.Result == 3 && !answer.Message.isEmpty() && !Refused.contains(answer.Message))
                Refused << answer.Message;
        } catch (const Exception &e) {
            // An error ends only its own row: its text is noted and the walk goes on, so changes
            // already made stay counted.
            Refused << e.Message();
        }
    }
    return changed;
}

}   // namespace

TOpngStatusAnswer SetOpngStatus(const QString &Guid, int Status)
{
    return opngStatusCall(u"STATUS"_s, Guid, Status, QString());
}

TOpngStatusAnswer SetOpngFiscalMark(const QString &Guid, int Value)
{
    // Any value other than 0 is sent as 1, so the mark 2 of an unfinished print cannot be set from
    // here.
    return opngStatusCall(u"FISKALNY"_s, Guid, Value ? 1 : 0, QString());
}

TOpngStatusAnswer SetOpngFlowStatus(const QString &Guid, int FlowStatus)
{
    return opngStatusCall(u"OBIEG"_s, Guid, FlowStatus, QString());
}

TOpngStatusAnswer ApproveOpng(const QString &Guid, const QString &Text)
{
    return opngStatusCall(u"ZATWIERDZ"_s, Guid, 0, Text);
}

TOpngStatusAnswer SwitchOpngNotInvoiced(const QString &Guid)
{
    return opngStatusCall(u"NIEFAKTUROWANA"_s, Guid, 0, QString());
}

// Without a user nothing is offered. The full right wins over the unlocking one: for the mark 0 it
// enables setting, for 1 or 2 clearing. With the unlocking right alone the actions are visible,
// but only the mark 2 enables clearing; at 0 and 1 both stay disabled.
TFiscalMarkOffer FiscalMarkOffer(const IUser *User, int ParagonPrinted)
{
    TFiscalMarkOffer offer;
    if (!User)
        return offer;
    const bool full = User->IsAdministrator() || User->GetLevel(FiscalRightKey) >= 1;
    const bool unlock = User->GetLevel(FiscalUnlockRightKey) >= 1;
    offer.Visible = full || unlock;
    if (full) {
        offer.SetEnabled = ParagonPrinted == 0;
        offer.ClearEnabled = ParagonPrinted != 0;
    } else if (unlock) {
        offer.ClearEnabled = ParagonPrinted == 2;
    }
    return offer;
}

std::unique_ptr<TClientDataSet> OpngStatusList(int Rodzaj)
{
    IDocumentDictionaries *dictionaries = DocumentDictionaries();
    // Only a null list leads to the built-in statuses; a list that is there but empty is returned
    // as it is.
    std::unique_ptr<TClientDataSet> list = dictionaries ? dictionaries->StatusList(u"opng"_s, Rodzaj) : nullptr;
    if (list)
        return list;
    list = std::make_unique<TClientDataSet>();
    // The columns must be defined before CreateDataSet, and the dataset created before rows are
    // appended.
    list->FieldDefs().Add(u"idn"_s, ftInteger);
    list->FieldDefs().Add(u"opis"_s, ftString, 60);
    list->CreateDataSet();
    // The statuses combine as bits, so "sent and realised" is an entry of its own next to the two
    // single ones.
    for (int status : {0, int(osSent), int(osRealised), osSent | osRealised, int(osPacking), int(osCancelled)})
        list->AppendRecord({status, OperStatusText(status)});
    return list;
}

int SetStatusOfRows(TDataSet *Rows, const QList<TBookmark> &Marks, int Status, QStringList &Refused)
{
    // The made-up Result 2 for a skipped row is neither counted nor added to Refused, just like
    // the same answer from the server.
    return opngStatusWalk(Rows, Marks, Refused, [Status](TDataSet *row) {
        // A row at the chosen status is not sent; the server skips it too.
        if (opngStatusField(row, u"status"_s) == Status)
            return TOpngStatusAnswer{2, QString()};
        return SetOpngStatus(opngStatusGuid(row), Status);
    });
}

std::unique_ptr<TClientDataSet> OpngFlowStatusList()
{
    IConnectSupport *w = ConnectSupport();
    if (!w || !w->GetConnection())
        throw EDatabaseError(u"Brak połączenia z bazą danych"_s);
    // The value is converted the same way in the column and in the ordering, so the list is sorted
    // by what Wartosc shows.
    return w->OpenQueryOwned(u"SELECT DisplayValue AS Opis, _VarInt(`VALUE`) AS Wartosc FROM slowniki_pierwotne "
                             u"WHERE Slownik_GUID = 'STATUSY_OBIEGU' ORDER BY _VarInt(`VALUE`)"_s,
                             nullptr);
}

int SetFlowStatusOfRows(TDataSet *Rows, const QList<TBookmark> &Marks, int FlowStatus, QStringList &Refused)
{
    return opngStatusWalk(Rows, Marks, Refused, [FlowStatus](TDataSet *row) {
        if (opngStatusField(row, u"status_obieg"_s) == FlowStatus)
            return TOpngStatusAnswer{2, QString()};
        return SetOpngFlowStatus(opngStatusGuid(row), FlowStatus);
    });
}

int ApproveRows(TDataSet *Rows, const QList<TBookmark> &Marks, const QString &Text, QStringList &Refused)
{
    // No row is skipped here beforehand: whether a document may be approved is left to the server.
    // Text can be captured by reference, as the walk is over before this function returns.
    return opngStatusWalk(Rows, Marks, Refused,
                          [&Text](TDataSet *row) { return ApproveOpng(opngStatusGuid(row), Text); });
}
