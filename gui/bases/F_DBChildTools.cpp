/*
 * Small helpers that hold no state of their own. Two of them read sys_menu through the connection
 * passed in, with the caller's values bound as parameters, and the other two build text from their
 * arguments. Report numbers given out by ReadSysMenuReports are offset by SysMenuReportBase, and
 * ReadReportScenario takes the offset off again, so both have to use the same base.
 */
#include "bases/F_DBChildTools.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"

QString DeleteSelectedQuestion(int selectedCount)
{
    if (selectedCount < 2)
        return QStringLiteral("Czy chcesz usunąć tę pozycję?");
    return QStringLiteral("Liczba pozycji do usunięcia: %1.\rCzy napewno chcesz usunąć te pozycje?").arg(selectedCount);
}

QList<TSysMenuReport> ReadSysMenuReports(IConnectSupport &work, const QString &placeGUID)
{
    const QString sql =
        QStringLiteral("select s.*, IFNULL(s2.idn,0) as parentGUIDidn, if(r.nazwa<>'', r.nazwa, s.caption) as tytul "
                       "from sys_menu s left join rep_scenariusze r  on r.GUID=s.scenario  left join sys_menu s2 on "
                       "s2.GUID=s.parentGUID WHERE s.miejsceguid=:miejsceguid and s.Visible=1 and s.NoPresent=0 order by "
                       "parentGUIDidn, s.lp");
    TParams params;
    params.CreateParam(ftString, QStringLiteral("miejsceguid")).SetValue(placeGUID);
    QList<TSysMenuReport> reports;
    const auto rows = work.OpenQueryOwned(sql, &params);
    for (rows->First(); !rows->Eof(); rows->Next()) {
        TSysMenuReport report;
        report.Caption = rows->FieldByName(QStringLiteral("tytul"))->AsString();
        report.Number = rows->FieldByName(QStringLiteral("idn"))->AsInteger() + SysMenuReportBase;
        const int parent = rows->FieldByName(QStringLiteral("parentGUIDidn"))->AsInteger();
        // IFNULL turns a missing parent into 0, which becomes -1 here; a parent with idn 12
        // becomes 10012, the same number that its own entry gets.
        report.ParentNumber = parent >= 1 ? parent + SysMenuReportBase : -1;
        reports << report;
    }
    return reports;
}

QString ReadReportScenario(IConnectSupport &work, int reportId)
{
    QString scenario;
    TParams params;
    params.CreateParam(ftInteger, QStringLiteral("idn")).SetValue(reportId - SysMenuReportBase);
    if (!work.GetString(QStringLiteral("select scenario from sys_menu where idn=:idn"), QStringLiteral("scenario"), scenario,
                        &params))
        scenario.clear();
    return scenario;
}

QUrl ExternalInfoAddress(const QString &pattern, const QString &user, int sysId, const QString &key)
{
    // Values are taken strictly in this order, one for each %s or %S. A fourth placeholder is
    // dropped, "%%" gives one percent sign, and a percent sign before another character is copied
    // as it stands.
    const QString parts[] = {user, QString::number(sysId), key};
    QString text;
    int next = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == u'%' && i + 1 < pattern.size()) {
            const QChar c = pattern[i + 1];
            if (c == u'%') {
                text += u'%';
                ++i;
                continue;
            }
            if (c == u's' || c == u'S') {
                if (next < 3)
                    text += QString::fromLatin1(QUrl::toPercentEncoding(parts[next]));
                ++next;
                ++i;
                continue;
            }
        }
        text += pattern[i];
    }
    const QUrl address(text, QUrl::TolerantMode);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || (scheme != u"http" && scheme != u"https") || address.host().isEmpty())
        return QUrl();
    return address;
}
