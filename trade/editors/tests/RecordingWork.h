#pragma once
// A statement runner that keeps every statement it sends, so a test can
// tell what a dialog asked of the server.

#include "connection/SqlWork.h"

#include <QStringList>

class RecordingWork : public TSqlWork {
public:
    QStringList Sent;
    int ExecSQLText(const QString &sql) override
    {
        Sent << sql;
        return TSqlWork::ExecSQLText(sql);
    }
};
