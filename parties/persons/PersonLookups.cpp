#include "parties/persons/PersonLookups.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"

using namespace Qt::StringLiterals;

namespace {

struct TDictionaryDef {
    const char *Table, *Key, *Name;
};

TDictionaryDef definition(TPersonDictionary Dictionary)
{
    switch (Dictionary) {
    // The countries' numbers are kept beside their codes.
    case TPersonDictionary::Countries:
        return {"Kraje K JOIN kraje_numery KN ON KN.idn_kraju = K.idn_kraju", "KN.IDN", "K.NAZWA"};
    case TPersonDictionary::Voivodeships: return {"wojewodztwa", "idn", "nazwa"};
    case TPersonDictionary::Districts: return {"powiaty", "idn", "powiat"};
    case TPersonDictionary::Communes: return {"gminy", "idn", "Gmina"};
    case TPersonDictionary::Cities: return {"Miasta", "idn", "NazwaMiasta"};
    // Urban, rural and mixed communes only, as the localities' register has them.
    case TPersonDictionary::GusCommunes:
        return {"(SELECT ID, pelna_nazwa FROM v_geo_kelt_adm_gmi WHERE Typ_GMI IN (1, 2, 3)) G", "G.ID",
                "G.pelna_nazwa"};
    }
    return {"wojewodztwa", "idn", "nazwa"};
}

std::unique_ptr<TClientDataSet> open(const QString &sql, const TParams *params = nullptr)
{
    IConnectSupport *work = ConnectSupport();
    return work ? work->OpenQueryOwned(sql, params) : nullptr;
}

}   // namespace

QList<QPair<QString, QString>> PersonDictionaryEntries(TPersonDictionary Dictionary)
{
    const TDictionaryDef d = definition(Dictionary);
    QList<QPair<QString, QString>> entries;
    // The table and column names are the program's own constants.
    auto rows = open(u"SELECT %1 AS k, %2 AS n FROM %3 ORDER BY %2, %1"_s.arg(
        QString::fromLatin1(d.Key), QString::fromLatin1(d.Name), QString::fromLatin1(d.Table)));
    if (!rows)
        return entries;
    for (rows->First(); !rows->Eof(); rows->Next())
        entries.append({rows->FieldByName(u"k"_s)->AsString(), rows->FieldByName(u"n"_s)->AsString()});
    return entries;
}

QString PersonDictionaryName(TPersonDictionary Dictionary, int Id)
{
    const TDictionaryDef d = definition(Dictionary);
    TParams p;
    p.CreateParam(ftInteger, u"id"_s).SetValue(Variant(Id));
    auto row = open(u"SELECT %1 AS n FROM %2 WHERE %3 = :id LIMIT 1"_s.arg(
                        QString::fromLatin1(d.Name), QString::fromLatin1(d.Table), QString::fromLatin1(d.Key)),
                    &p);
    return row && !row->IsEmpty() ? row->FieldByName(u"n"_s)->AsString() : QString();
}

int PersonDictionaryId(TPersonDictionary Dictionary, const QString &Name)
{
    if (Name.trimmed().isEmpty())
        return 0;
    const TDictionaryDef d = definition(Dictionary);
    TParams p;
    p.CreateParam(ftString, u"n"_s).SetAsString(Name.trimmed());
    auto row = open(u"SELECT %1 AS k FROM %2 WHERE %3 = :n ORDER BY %1 LIMIT 1"_s.arg(
                        QString::fromLatin1(d.Key), QString::fromLatin1(d.Table), QString::fromLatin1(d.Name)),
                    &p);
    return row && !row->IsEmpty() ? row->FieldByName(u"k"_s)->AsInteger() : 0;
}

TVCardLookups PersonVCardLookups()
{
    TVCardLookups l;
    l.CountryName = [](int id) { return PersonDictionaryName(TPersonDictionary::Countries, id); };
    l.VoivodeshipName = [](int id) { return PersonDictionaryName(TPersonDictionary::Voivodeships, id); };
    l.CountyName = [](int id) { return PersonDictionaryName(TPersonDictionary::Districts, id); };
    l.CommuneName = [](int id) { return PersonDictionaryName(TPersonDictionary::Communes, id); };
    l.CountryId = [](const QString &n) { return PersonDictionaryId(TPersonDictionary::Countries, n); };
    l.VoivodeshipId = [](const QString &n) { return PersonDictionaryId(TPersonDictionary::Voivodeships, n); };
    l.CountyId = [](const QString &n) { return PersonDictionaryId(TPersonDictionary::Districts, n); };
    l.CommuneId = [](const QString &n) { return PersonDictionaryId(TPersonDictionary::Communes, n); };
    l.CounterpartyAddress = [](const QString &kontrGUID, TVCardAddress &a) {
        TParams p;
        p.CreateParam(ftString, u"k"_s).SetAsString(kontrGUID);
        auto row = open(u"SELECT K.ulica AS Ulica, K.ZipCode AS KodPocztowy, K.NazwaMiasta AS Miejscowosc, "
                        "KR.NAZWA AS Kraj FROM kontrah K LEFT JOIN Miasta M ON M.NazwaMiasta = K.NazwaMiasta "
                        "LEFT JOIN Kraje KR ON KR.idn_kraju = M.IdnKraju WHERE K.GUID = :k LIMIT 1"_s,
                        &p);
        if (!row || row->IsEmpty())
            return;
        a.Street = row->FieldByName(u"Ulica"_s)->AsString();
        a.PostalCode = row->FieldByName(u"KodPocztowy"_s)->AsString();
        a.Locality = row->FieldByName(u"Miejscowosc"_s)->AsString();
        a.CountryName = row->FieldByName(u"Kraj"_s)->AsString();
    };
    return l;
}
