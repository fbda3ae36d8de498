#pragma once
// An activity log for tests that keeps each action as one line
// "place|action|key|info", in order; the dataset changes are not kept.

#include "shells/ActivityLog.h"

#include <QStringList>

class LinesActivityLog : public IActivityLog {
public:
    void LogAction(int Place, int Action, const QString &GUIDLink, const QString &Info, const QString &) override
    {
        Entries << QStringLiteral("%1|%2|%3|%4").arg(Place).arg(Action).arg(GUIDLink, Info);
    }
    void LogDataSetChanges(int, int, const QString &, TClientDataSet *, const QString &) override {}
    QStringList Entries;
};
