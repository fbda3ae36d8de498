/*
 * Copies a stored operation through the server, from the questions to the user down to the copy's
 * postings. CloneOperationAction leads: AskCloneDates fills the request, CloneOperation makes the
 * copy, and the ledger's place, if installed, then copies the postings. The copy comes first
 * because the postings need its GUID. CloneOperation turns errors into false and a text, while an
 * error raised during the questions goes up to the caller.
 */
#include "trade/registers/OperationClone.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "db/SqlConnection.h"
#include "services/ScreenApplication.h"

#include <QLoggingCategory>

using namespace Qt::StringLiterals;

namespace {
Q_LOGGING_CATEGORY(lcClone, "tarnik.trade.registers.clone")

IConnectSupport &cloneWork()
{
    IConnectSupport *w = ConnectSupport();
    if (!w || !w->GetConnection())
        throw EDatabaseError(u"Brak połączenia z bazą danych"_s);
    return *w;
}

// The parameter is made even without a date, since the call names all of them; a value of 0 or
// less goes as NULL. The time of day is cut off.
void cloneDateParam(TParams &p, const QString &Name, TDateTime Value)
{
    TParam &param = p.CreateParam(ftDate, Name);
    if (Value > 0)
        param.SetAsDate(DateOf(Value));
    else
        param.Clear();
}
}   // namespace

// False means that the date cannot be used: the source is missing, or its own date is later than
// the chosen one. An unknown field name is an error of the calling code and raises.
bool CheckCloneDate(const QString &FieldName, TDateTime Date, const QString &SourceGuid)
{
    static const QStringList fields{u"datawystaw"_s, u"datasprzed"_s, u"datawplywu"_s};
    // The name is compared in lower case, so callers may write it in any case; only the three
    // listed columns pass.
    const QString field = FieldName.toLower();
    if (!fields.contains(field))
        throw EDatabaseError(u"Nieznane pole daty klonowanej operacji: %1"_s.arg(FieldName));
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetAsString(SourceGuid);
    auto r = cloneWork().OpenQueryOwned(u"select datawystaw, datasprzed, datawplywu from opng where GUID = :g"_s, &p);
    if (!r || r->Eof())
        return false;
    TField *source = r->FieldByName(field);
    // Whole days are compared: a source of the 10th at 15:30 accepts the 10th at 8:00 and refuses
    // the 9th. A source without the date sets no limit.
    if (source->IsNull() || DateOf(source->AsDateTime()) <= DateOf(Date))
        return true;
    ScreenInfo(CloneDateTooEarly);
    return false;
}

// Request is both input and output: the dates in it are what the dialogs start from. On false some
// of them may already be changed, so the request should not be used further.
bool AskCloneDates(const QString &SourceGuid, TCloneRequest &Request)
{
    // Cleared first, so that no early return leaves a request asking for postings the user did not
    // confirm.
    Request.WithPostings = false;
    if (Request.DataWystaw == 0)
        return false;
    IValueDialogs &dialogs = Screen().ValueDialogs();
    // A refused issue date is asked for again until it passes or the user cancels.
    do {
        if (!dialogs.ExecuteEditDate(CloneDateCaption, Request.DataWystaw))
            return false;
    } while (!CheckCloneDate(u"datawystaw"_s, Request.DataWystaw, SourceGuid));
    // The sale date is asked for only when one was given, and just once: a cancel or a refusal
    // ends the whole cloning. Otherwise it follows the issue date.
    if (Request.DataSprzed != 0) {
        if (!dialogs.ExecuteEditDate(CloneDateCaption, Request.DataSprzed)
            || !CheckCloneDate(u"datasprzed"_s, Request.DataSprzed, SourceGuid))
            return false;
    } else {
        Request.DataSprzed = Request.DataWystaw;
    }
    // A given receipt date is kept as given, unasked (the register gives 0).
    if (Request.DataWplywu == 0)
        Request.DataWplywu = Request.DataWystaw;
    Request.Storno = ScreenQuestion(CloneStornoQuestion, true);
    Request.WithPostings = ScreenQuestion(ClonePostingsQuestion, true);
    return true;
}

// NewGuid goes to the server as given and is replaced by the GUID of the answer row; on failure it
// keeps its old value. Error may be null.
bool CloneOperation(const QString &SourceGuid, QString &NewGuid, const TCloneRequest &Request, QString *Error)
{
    try {
        TParams p;
        p.CreateParam(ftString, u"s"_s).SetAsString(SourceGuid);
        p.CreateParam(ftString, u"n"_s).SetAsString(NewGuid);
        cloneDateParam(p, u"w"_s, Request.DataWystaw);
        cloneDateParam(p, u"d"_s, Request.DataSprzed);
        cloneDateParam(p, u"r"_s, Request.DataWplywu);
        p.CreateParam(ftInteger, u"st"_s).SetAsInteger(Request.Storno ? 1 : 0);
        p.CreateParam(ftInteger, u"z"_s).SetAsInteger(Request.WithPostings ? 1 : 0);
        auto r = cloneWork().OpenQueryOwned(u"CALL opng_clone(:s, :n, :w, :d, :r, :st, :z)"_s, &p);
        // No answer row counts as a failure, as there would be no GUID to return; the throw leads
        // into the same handling as a database error.
        if (!r || r->Eof())
            throw EDatabaseError(u"Serwer nie potwierdził sklonowania operacji."_s);
        NewGuid = r->FieldByName(u"GUID"_s)->AsString();
        return true;
    } catch (const Exception &e) {
        qCWarning(lcClone) << "the operation" << SourceGuid << "was not cloned:" << e.Message();
        // The routine runs in a transaction of its own and refuses a caller's:
        // whatever of it an error left open is rolled back here.
        try {
            // The connection is looked up again and may be gone by now. The inner try keeps a
            // failed rollback from hiding the first error, which is the one reported below.
            if (IConnectSupport *w = ConnectSupport(); w && w->GetConnection())
                w->GetConnection()->ExecuteDirect(u"ROLLBACK"_s);
        } catch (const Exception &rollback) {
            qCWarning(lcClone) << "the clone's rollback failed:" << rollback.Message();
        }
        if (Error)
            *Error = e.Message();
        return false;
    }
}

// Gives the GUID of the copy, or an empty string when there was no source, the user cancelled or
// the copy failed.
QString CloneOperationAction(const QString &SourceGuid)
{
    TCloneRequest request;
    request.DataWystaw = Date();
    if (SourceGuid.isEmpty() || !AskCloneDates(SourceGuid, request))
        return QString();
    // The ledger may be null here. After the check below WithPostings is true only with a ledger
    // present, which the last step relies on.
    IOperationPostingsClone *ledger = OperationPostingsClone();
    if (request.WithPostings && !ledger) {
        // A copy marked posted without its entries would claim a posting
        // that is not there.
        ScreenInfo(NoPostingsCloneText);
        request.WithPostings = false;
    }
    QString guid;
    QString error;
    if (!CloneOperation(SourceGuid, guid, request, &error)) {
        ScreenError(u"Nie sklonowano operacji.\r\n%1"_s.arg(error));
        return QString();
    }
    // The copy is already stored at this point, so a failure of its postings is only reported and
    // the new GUID is still returned.
    if (request.WithPostings && !ledger->ClonePostings(SourceGuid, guid, error))
        ScreenError(u"Operację sklonowano, ale nie jej zapisy księgowe.\r\n%1"_s.arg(error));
    return guid;
}
