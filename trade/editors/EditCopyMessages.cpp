/*
 * Runs a statement through the edit copy's work object, turns each answered row into three texts,
 * and picks the box for such a row by its MsgDlg.
 */
#include "trade/editors/EditCopyMessages.h"

#include "trade/editors/EditCopyCall.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"

using namespace Qt::StringLiterals;

std::vector<TEditCopyMessage> ReadEditCopyMessages(const QString &Sql, const TParams *Params)
{
    std::vector<TEditCopyMessage> rows;
    std::unique_ptr<TClientDataSet> ds = EditCopyWork().OpenQueryOwned(Sql, Params);
    // A column the answer lacks gives an empty text instead of an error.
    const auto text = [&ds](const QString &name) {
        TField *f = ds->FindField(name);
        return f ? f->AsString() : QString();
    };
    for (ds->First(); ds && !ds->Eof(); ds->Next())
        rows.push_back({text(u"Effect"_s), text(u"MsgDlg"_s), text(u"msg"_s)});
    return rows;
}

// The match is exact, case included: a row with "msg" shows nothing and answers false.
bool ShowEditCopyMessage(const TEditCopyMessage &m)
{
    if (m.MsgDlg == u"Msg"_s)
        ScreenMessage(m.Msg);
    else if (m.MsgDlg == u"Warning"_s)
        ScreenWarning(m.Msg);
    else if (m.MsgDlg == u"Error"_s)
        ScreenMessageBox(m.Msg, QString(), mbkError);
    else
        return false;
    return true;
}
