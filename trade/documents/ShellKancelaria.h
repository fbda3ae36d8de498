#pragma once
// TShellKancelaria: the registry office's list: incoming and outgoing
// correspondence, contracts and other documents kept in opng, each with
// its transfer, workflow and approvals, bank account, category values of
// the active fiscal year and counts of attached files. The view is the
// direction (kancelaria_kierunek): 0 "Wszystkie" every registry-office
// document (direction other than 0), 1 to 4 one direction; any other view
// adds nothing. Unless the user is an administrator, the list holds only
// the documents of the user groups the session's person belongs to; the
// server tells the person (_sys_session_person), so no value the station
// sends widens the list. Documents without a group are therefore shown to
// administrators only. Who described, approved and accepted a document
// comes from the server's function kancelaria_osoby_obiegu, as the
// program's role does not read the activity log.

#include "shells/ClientDataSetBrowseShell.h"

#include <QStringList>

class TShellKancelaria : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    static inline const QString GroupCondition =
        QStringLiteral("(select count(*) from grupy_osob grp where grp.grupaGUID=O.ugrpGUID and "
                       "grp.osobaGUID=_sys_session_person())>0");

    explicit TShellKancelaria(TComponent *owner = nullptr);

    void GetDefaultSQL(QString &sql) override;
    // After each open the list shows the registry office's columns, in
    // their order and with Polish captions; the statement's technical
    // columns are hidden.
    void DataSetAfterOpen(TDataSet *dataSet) override;
    void Data_PrepareSQLBeforeFilter() override;
    void Data_PrepareSQLAfterFilter() override;
    // The statement of the year (the active fiscal year when 0).
    static QString Statement(int Year = 0);
    // The views' names (0 to 3 as the window offers them).
    static const QStringList &ViewNames();
    // The condition of the view over opng O (empty for a view that adds
    // nothing).
    static QString ViewCondition(int View);
    // The view's condition and, for a user who is not an administrator, the
    // group rule: the rows the list shows of the view, as one condition.
    static QString ListCondition(int View);
    // Whether the session's user sees every document (an administrator).
    static bool SeesAllGroups();
};
