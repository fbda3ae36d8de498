#pragma once
// What the browse window (TFDBChild) asks of the server and of the desktop
// without a window of its own: the delete question, the report entries of
// a register's place in sys_menu, a report's scenario, and the address of
// the external information link.

#include <QList>
#include <QString>
#include <QUrl>

class IConnectSupport;

// The number of a sys_menu report is its idn plus this.
inline constexpr int SysMenuReportBase = 10000;
// The number of the default data report of a browse window.
inline constexpr int DefaultDataReportId = 0;

// "Czy chcesz usunąć tę pozycję?" for fewer than two rows, else the count
// question.
QString DeleteSelectedQuestion(int selectedCount);

// One report entry of a place: its caption (the scenario's name when it has
// one), its number and its parent's number (-1 for none).
struct TSysMenuReport {
    QString Caption;
    int Number = 0;
    int ParentNumber = -1;
    bool operator==(const TSysMenuReport &) const = default;
};

// The visible report entries of the place, parents before their children,
// each level in its order (lp). The place's GUID is bound to the statement. Raises the server's error.
QList<TSysMenuReport> ReadSysMenuReports(IConnectSupport &work, const QString &placeGUID);
// The scenario of a report entry (its number less SysMenuReportBase); empty
// when there is no such entry.
QString ReadReportScenario(IConnectSupport &work, int reportId);

// The information link: the pattern with its three "%s" replaced by the
// user's identifier, the SysId and the key, each percent-encoded. Only an
// http or https address is answered; any other gives an empty address.
QUrl ExternalInfoAddress(const QString &pattern, const QString &user, int sysId, const QString &key);
