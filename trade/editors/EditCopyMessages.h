#pragma once
// The message rows of a server edit copy (documents' and orders'): the rows
// (Effect, MsgDlg, msg) a call answers, and the box a row shows.

#include <QString>
#include <vector>

class TParams;

// One message row as the client acts on it.
struct TEditCopyMessage {
    QString Effect, MsgDlg, Msg;
};

// The rows the statement answers, in order (through the edit copy's work
// object; its errors reach the caller).
std::vector<TEditCopyMessage> ReadEditCopyMessages(const QString &Sql, const TParams *Params = nullptr);
// "Msg", "Warning" and "Error" rows show their text; true when shown.
bool ShowEditCopyMessage(const TEditCopyMessage &Message);
