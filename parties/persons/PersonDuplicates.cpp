#include "parties/persons/PersonDuplicates.h"

#include "parties/persons/PersonPrivateData.h"

#include "filters/FilterLiterals.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/Params.h"

using namespace Qt::StringLiterals;

QString PersonDuplicatesSQL(bool WithPesel, const QString &PersonColumns)
{
    // Each branch reads its own index by prefix; UNION gives a person found
    // by both once. The PESEL is read from osoby_poufne, so only a user with
    // the right to the persons' confidential data finds or sees it.
    QString keys = u"SELECT idn FROM osoby WHERE deleted = 0 AND Nazwisko LIKE CONCAT(:surname, '%')"_s;
    if (WithPesel)
        keys += u" UNION SELECT idn FROM osoby_poufne WHERE deleted = 0 AND NrPesel LIKE CONCAT(:peselPrefix, '%')"_s;
    return u"SELECT "_s + PersonColumns + u", "_s + PersonPrivateSelect(u"P"_s) +
        u", IFNULL(CONCAT(I.info, IF(I.info <> '' AND I.kontrah_info <> '', '; ', ''), "
        "I.kontrah_info), '') AS detail, concat(K.symbol, ' - ', K.nazwa) AS nazwa, "_s +
        (WithPesel ? u"CAST(IF(P.NrPesel = :pesel, '1', '0') AS CHAR(20)) AS IsPesel "_s
                   : u"CAST('0' AS CHAR(20)) AS IsPesel "_s) +
        u"FROM ("_s + keys + u") F JOIN osoby O ON O.idn = F.idn"_s + PersonPrivateJoin(u"O"_s, u"P"_s) +
        u" LEFT JOIN kontrah K ON K.GUID = O.kontrGUID AND O.kontrGUID <> '' "
        "LEFT JOIN osoby_info I ON O.GUID = I.GUID ORDER BY O.Nazwisko, O.imiona, O.idn"_s;
}

std::unique_ptr<TClientDataSet> OpenPersonDuplicates(const QString &Surname, const QString &Pesel)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return nullptr;
    const QString surname = Surname.trimmed(), pesel = Pesel.trimmed();
    const bool withPesel = !pesel.isEmpty();
    TParams p;
    // An empty surname matches no surname (the pattern needs a character).
    p.CreateParam(ftString, u"surname"_s).SetAsString(surname.isEmpty() ? u"\x01"_s : EscapeLikeLiteral(surname));
    if (withPesel) {
        p.CreateParam(ftString, u"pesel"_s).SetAsString(pesel);
        p.CreateParam(ftString, u"peselPrefix"_s).SetAsString(EscapeLikeLiteral(pesel));
    }
    return work->OpenQueryOwned(PersonDuplicatesSQL(withPesel, PersonPublicColumns(work, u"O"_s)), &p);
}

bool BindPersonToKontrah(const QString &PersonGUID, const QString &KontrGUID)
{
    IConnectSupport *work = ConnectSupport();
    if (!work || PersonGUID.isEmpty() || KontrGUID.isEmpty())
        return false;
    TParams p;
    p.CreateParam(ftString, u"k"_s).SetAsString(KontrGUID);
    p.CreateParam(ftString, u"g"_s).SetAsString(PersonGUID);
    return work->ExecuteWithParams(u"update osoby set kontrGUID = ? where GUID = ? and kontrGUID = ''"_s, &p) > 0;
}
