/*
 * Runs the register's server routines over the shared connection and converts batch-code lists
 * between stored text and rows. The CALL routines bind their values by name and go through
 * callMsg, which reduces the server's answer to one text. Splitting and joining touch no database,
 * so a list can be loaded, split, edited and joined before it is saved.
 */
#include "trade/documents/OperacjeRejestr.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"

using namespace Qt::StringLiterals;

namespace OperacjeRejestr {

namespace {

// Gives callers a reference they need not test. A missing connection throws, so it can't be
// mistaken for an empty answer from the server.
IConnectSupport &work()
{
    IConnectSupport *w = ConnectSupport();
    if (!w)
        throw Exception(u"Brak połączenia z bazą danych."_s);
    return *w;
}

// The MSG of the first row of a routine's answer; empty without one.
QString callMsg(const QString &sql, const TParams &p)
{
    std::unique_ptr<TClientDataSet> rows = work().OpenQueryOwned(sql, &p);
    // An answer without rows, one without a MSG column and an empty MSG all end as the same empty
    // text; callers can't tell them apart.
    if (!rows || !rows->Active() || rows->IsEmpty())
        return QString();
    TField *msg = rows->FindField(u"MSG"_s);
    return msg ? msg->AsString() : QString();
}

}   // namespace

QString DeleteOperation(const QString &Guid)
{
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(Variant(Guid));
    return callMsg(u"CALL opng_rejestr_usun(:g)"_s, p);
}

QString DeleteCorrection(const QString &Guid)
{
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(Variant(Guid));
    return callMsg(u"CALL opng_E_DeleteKorekta('', :g, '', '', '')"_s, p);
}

QString UnlockOperation(const QString &Guid)
{
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(Variant(Guid));
    return callMsg(u"CALL opng_odblokuj(:g)"_s, p);
}

QString PositionsSQL()
{
    // UNION ALL keeps duplicates, so the last condition bars a position already matched by GUIDNg
    // from the second half. The sorting uses column numbers and so depends on the column order of
    // the view.
    return u"SELECT P.* FROM v_oppo_rejestr P WHERE P.GUIDNg = :g1 "
           u"UNION ALL SELECT P.* FROM v_oppo_rejestr P WHERE P.idnwz_guid = :g2 AND P.GUIDNg <> :g3 "
           u"ORDER BY 4, 7"_s;
}

std::unique_ptr<TClientDataSet> OpenPositions(const QString &Guid)
{
    TParams p;
    for (const char16_t *name : {u"g1", u"g2", u"g3"})
        p.CreateParam(ftString, QString::fromUtf16(name)).SetValue(Variant(Guid));
    return work().OpenQueryOwned(PositionsSQL(), &p);
}

QStringList SplitBatchCodes(const QString &Stored)
{
    QStringList codes;
    QString item;
    bool quoted = false, any = false;
    auto flush = [&] {
        if (any && !item.isEmpty())
            codes << item;
        item.clear();
        any = false;
    };
    for (int i = 0; i < Stored.size(); ++i) {
        const QChar c = Stored.at(i);
        if (quoted) {
            if (c == u'"') {
                // Inside quotes a doubled quote stands for one quote character: A1, "B 2,x" "C""3"
                // gives the three items A1, B 2,x and C"3.
                if (i + 1 < Stored.size() && Stored.at(i + 1) == u'"') {
                    item += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                item += c;
            }
        } else if (c == u'"') {
            quoted = true;
            any = true;
        } else if (c == u',' || c.isSpace()) {
            flush();
        } else {
            item += c;
            any = true;
        }
    }
    // The last item has no separator behind it. An unclosed quote also ends here, with the
    // remaining text kept in one item.
    flush();
    return codes;
}

QString JoinBatchCodes(const QStringList &Codes)
{
    QStringList kept;
    for (const QString &code : Codes)
        if (!code.trimmed().isEmpty())
            kept << code.trimmed();
    QString text = kept.join(u',');
    // This can empty a code after the blank ones were dropped: A and # join to "A,#", become "A,"
    // and lose the comma in the loop below.
    text.remove(u'#');
    while (text.endsWith(u','))
        text.chop(1);
    return text;
}

QString LoadBatchCodes(const QString &PositionGuid, bool OrderPosition)
{
    // Order positions keep no list in this version (the server says so on a save).
    if (OrderPosition)
        return QString();
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(Variant(PositionGuid));
    QString text;
    work().GetString(u"SELECT nrseryjny AS kod FROM oppo WHERE GUID = :g"_s, u"kod"_s, text, &p);
    return text;
}

QString SaveBatchCodes(const QString &PositionGuid, const QString &GoodsGuid, const QString &Codes,
                       bool OrderPosition)
{
    TParams p;
    // The action text tells the server routine which kind of position the GUID in :g belongs to.
    p.CreateParam(ftString, u"a"_s)
        .SetValue(Variant(OrderPosition ? u"SCANER.Get._GUID_dostawy.for.zmpo"_s
                                        : u"SCANER.Get._GUID_dostawy.for.oppo"_s));
    p.CreateParam(ftString, u"g"_s).SetValue(Variant(PositionGuid));
    p.CreateParam(ftString, u"t"_s).SetValue(Variant(GoodsGuid));
    p.CreateParam(ftString, u"k"_s).SetValue(Variant(Codes));
    return callMsg(u"CALL C_Scan_Pack_KodPartii(:a, :g, '', :t, :k, '', '', '')"_s, p);
}

}   // namespace OperacjeRejestr
