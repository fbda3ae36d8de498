/*
 * Builds the list of documents a correction can point to, from the current table opng or a year's
 * archive table. LoadCorrectedDocuments joins the pieces: ArchiveYears vouches for the table's
 * name, CorrectedKindsCondition narrows the kinds, and the counterparty is bound as a parameter.
 */
#include "trade/registers/CorrectedDocuments.h"

#include "trade/documents/OperKinds.h"
#include "trade/documents/OperListRoutines.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"

using namespace Qt::StringLiterals;

namespace {

IConnectSupport &correctedWork()
{
    IConnectSupport *w = ConnectSupport();
    if (!w || !w->GetConnection())
        throw EDatabaseError(u"Brak połączenia z bazą danych"_s);
    return *w;
}

}   // namespace

// The text is appended to a finished WHERE, hence the leading " and". It consists of fixed
// literals, with no input put into it.
QString CorrectedKindsCondition(int CorrectionKind)
{
    switch (CorrectionKind) {
    case 7: return u" and rodzaj = 5"_s;
    case 8: return u" and rodzaj = 6"_s;
    case 25:
    case 26:
    case 78: return u" and rodzaj in (23, 24,75)"_s;
    case 86: return u" and rodzaj in (81, 62)"_s;
    default: return QString();
    }
}

bool CorrectionMayNameNoDocument(int CorrectionKind)
{
    return CorrectionKind == 25 || CorrectionKind == 26 || CorrectionKind == 78;
}

QList<int> ArchiveYears()
{
    // The pattern admits exactly four digits after "opng", so the text from the fifth character on
    // is a year: opng2019 gives 2019.
    std::unique_ptr<TClientDataSet> rows = correctedWork().OpenQueryOwned(
        u"SELECT CAST(SUBSTRING(TABLE_NAME, 5) AS UNSIGNED) AS rok FROM information_schema.TABLES "
        u"WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME REGEXP '^opng[0-9]{4}$' ORDER BY rok"_s,
        nullptr);
    QList<int> years;
    if (rows)
        for (rows->First(); !rows->Eof(); rows->Next())
            years << rows->FieldByName(u"rok"_s)->AsInteger();
    return years;
}

std::unique_ptr<TClientDataSet> LoadCorrectedDocuments(bool Now, int Year, int CorrectionKind,
                                                       const QString &KontrGuid)
{
    // The table's name is made of a number from the archive list only.
    QString suffix;
    // Now takes precedence over Year. With Now false and Year 0 the current table is read, but
    // with the groups and the unnarrowed kinds of an archive year.
    if (!Now && Year != 0) {
        // A table name can't be bound, so the year must be one the database itself listed; any
        // other gives nullptr before a statement is built.
        if (!ArchiveYears().contains(Year))
            return nullptr;
        suffix = QString::number(Year);
    }
    // One bit per group, at the position of the group's number.
    const uint32_t groups = Now ? (1u << kgST) | (1u << kgZT) | (1u << kgZP) : (1u << kgST) | (1u << kgZT);
    TParams p;
    p.CreateParam(ftString, u"k"_s).SetValue(KontrGuid);
    return correctedWork().OpenQueryOwned(
        u"SELECT rodzaj, datawystaw, nrdokfin, kontrsymbol, kontrnazwa, brutto, netto, vat, GUID FROM opng%1 "
        u"WHERE %2 and kontrGUID = :k and deleted = 0 and nrdokfin <> 'LOCKED' %3 "
        u"ORDER BY datawystaw DESC, nrdokfin"_s.arg(suffix, RodzajeOfGroupsSQL(groups, QString()),
                                                    Now ? CorrectedKindsCondition(CorrectionKind) : QString()),
        &p);
}
