/*
 * Runs three fixed queries on the persons table, with the caller's GUID bound as the parameter k.
 * The two lists go through open(), which also hides the key columns and sets the name widths, so
 * both reach the wizard in the same form. They throw when there is no connection, while PersonName
 * checks for that itself and returns an empty text.
 */
#include "trade/editors/WyborOsoby.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"

using namespace Qt::StringLiterals;

namespace WyborOsoby {

namespace {

IConnectSupport &work()
{
    IConnectSupport *w = ConnectSupport();
    if (!w)
        throw Exception(u"Brak połączenia z bazą danych."_s);
    return *w;
}

std::unique_ptr<TClientDataSet> open(const QString &Sql, const QString &Key)
{
    // The key is bound rather than pasted into the statement, so a quote inside it cannot change
    // the SQL.
    TParams p;
    p.CreateParam(ftString, u"k"_s).SetValue(Key);
    std::unique_ptr<TClientDataSet> rows = work().OpenQueryOwned(Sql, &p);
    // The hidden columns stay in the dataset for reading by name. A column that the query does not
    // return is skipped without an error.
    for (const char *hidden : {"rodzaj", "GUID", "idnuser"})
        if (TField *f = rows->FindField(QString::fromLatin1(hidden)))
            f->SetVisible(false);
    for (const char *name : {"Imiona", "Nazwisko"})
        if (TField *f = rows->FindField(QString::fromLatin1(name)))
            f->SetDisplayWidth(24);
    return rows;
}

}   // namespace

std::unique_ptr<TClientDataSet> OpenPersonsAndGroups(const QString &KontrGUID)
{
    // The 0 and 1 repeat GroupKind and PersonKind from the header as literals, so a change there
    // has to be made in both queries too.
    return open(u"select Imiona, Nazwisko, rodzaj, GUID, idnuser from osoby where rodzaj in (0, 1) and deleted = 0 "
                "and kontrGUID = :k ORDER BY Nazwisko, Imiona"_s,
                KontrGUID);
}

std::unique_ptr<TClientDataSet> OpenGroupMembers(const QString &GroupGUID)
{
    // The conditions sit in the inner join, so a member that is deleted, or is itself a group,
    // drops out of the list.
    return open(u"select o.Imiona, o.Nazwisko, o.rodzaj, o.GUID, o.idnuser from grupy_osob g "
                "join osoby o ON o.GUID = g.osobaGUID and o.rodzaj in (1) and o.deleted = 0 "
                "WHERE g.grupaGUID = :k ORDER BY Nazwisko, Imiona"_s,
                GroupGUID);
}

QString PersonName(const QString &GUID)
{
    // Asks ConnectSupport directly because work() would throw, and a missing connection here has
    // to give an empty name.
    IConnectSupport *w = ConnectSupport();
    if (GUID.isEmpty() || !w)
        return QString();
    TParams p;
    p.CreateParam(ftString, u"k"_s).SetValue(GUID);
    QString name;
    // TRIM removes the joining space when one part is empty: '' and 'Nowak' give "Nowak". There is
    // no condition on deleted, so a deleted person still gets a name.
    w->GetString(u"select TRIM(concat(Imiona, ' ', Nazwisko)) as ImieNazwisko from osoby where GUID = :k"_s,
                     u"ImieNazwisko"_s, name, &p);
    return name;
}

}   // namespace WyborOsoby
