/*
 * Reads all of operdoc in one query, indexes its rows by kind number, then walks the in-memory
 * table once from kind 0 upwards. A kind with a row takes its columns from that row; a kind
 * without one is inserted from its built-in values. OperKinds() is changed in place, so when a
 * later kind raises, the kinds before it keep what they already took.
 */
#include "trade/documents/OperKindsSync.h"

#include "trade/documents/OperKinds.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"

#include <QHash>
#include <QLoggingCategory>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(lcKindsSync, "tarnik.trade.kinds")

QString StripMaskLabel(const QString &Mask)
{
    if (!Mask.startsWith(u'['))
        return Mask;
    const qsizetype close = Mask.indexOf(u']');
    // "[A]%NNN" gives close = 2 and the result "%NNN"; a bracket that is never closed leaves an
    // empty text.
    return close < 0 ? QString() : Mask.mid(close + 1);
}

namespace {

void addRow(IConnectSupport *work, int rodzaj, const TOperKind &k, TKindsSyncForm form)
{
    TParams p;
    const auto add = [&p](TFieldType type, const char *name, const Variant &v) {
        p.CreateParam(type, QString::fromLatin1(name)).SetValue(v);
    };
    // The statement has bare "?" marks, so values bind by position and these calls must keep the
    // order of its columns. KPR can come last because valid and numdok_automat before it are
    // literals.
    add(ftInteger, "rodzaj", rodzaj);
    add(ftInteger, "grupa", int(k.grupa));
    add(ftString, "nazwa", k.nazwa);
    add(ftString, "opis", k.opis);
    add(ftInteger, "RV_Id", k.RV_Id);
    add(ftString, "mask", DefaultKindMask);
    add(ftString, "mask_wewn", DefaultKindMask);
    add(ftInteger, "rodzaj_op_numeracji", k.rodzaj_op_numeracji);
    add(ftString, "ugrpGUID", k.ugrpGUID);
    QString sql = u"INSERT INTO operdoc (rodzaj, grupa, nazwa, opis, RV_Id, mask, mask_wewn, rodzaj_op_numeracji, "
                  u"ugrpGUID, valid, numdok_automat"_s;
    if (form == skfTradeModule) {
        add(ftInteger, "KPR", k.KPR);
        sql += u", KPR, Wspolna) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 1, ?, 0)"_s;
    } else {
        sql += u", DocFinPrintDupl, DocMagPrintDupl) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 1, 1, 1)"_s;
    }
    work->ExecuteWithParams(sql, &p);
}

}   // namespace

int SyncOperKinds(IConnectSupport *Work, TKindsSyncForm Form)
{
    auto rows = Work->OpenQueryOwned(u"SELECT * FROM operdoc ORDER BY grupa, rodzaj"_s);
    QHash<int, int> rowOf;   // kind -> record number
    int n = 0;
    TField *fRodzaj = rows->FieldByName(u"rodzaj"_s);
    // Should a kind occur twice, insert replaces the earlier entry and the later row counts.
    for (rows->First(); !rows->Eof(); rows->Next(), ++n)
        rowOf.insert(fRodzaj->AsInteger(), n);
    TField *fAutomat = rows->FindField(u"numdok_automat"_s);
    TField *fWewnAutomat = rows->FindField(u"NumWewn_automat"_s);
    TField *fKPR = Form == skfTradeModule ? rows->FindField(u"KPR"_s) : nullptr;
    const auto text = [&rows](const char *name) { return rows->FieldByName(QString::fromLatin1(name))->AsString(); };
    const auto number = [&rows](const char *name) { return rows->FieldByName(QString::fromLatin1(name))->AsInteger(); };
    const auto mask = [Form](const QString &m) { return Form == skfDataModule ? StripMaskLabel(m) : m; };

    int added = 0;
    auto &kinds = OperKinds();
    for (int i = 0; i < OperKindCount; ++i) {
        TOperKind &k = kinds[i];
        if (!k.valid)
            continue;
        const auto found = rowOf.constFind(i);
        if (found != rowOf.constEnd()) {
            // The index counts from 0 but record numbers from 1: the third row is stored as 2 and
            // reached as record 3.
            rows->SetRecNo(*found + 1);
            k.nazwa = text("nazwa").left(6);
            k.opis = text("opis").left(50);
            k.RV_Id = number("RV_Id");
            k.rodzaj_op_numeracji = number("rodzaj_op_numeracji");
            k.ugrpGUID = text("ugrpGUID").left(50);
            if (fKPR)
                k.KPR = fKPR->AsInteger();
            // Only a numdok_automat column that exists and holds less than 1 empties the mask;
            // without the column the mask is taken. The internal mask below doesn't depend on it.
            k.mask = (fAutomat && fAutomat->AsInteger() < 1) ? QString() : mask(text("mask"));
            if (fWewnAutomat)
                k.NumWewn_automat = fWewnAutomat->AsInteger();
            k.mask_wewn = mask(text("mask_wewn"));
            k.valid = number("valid") != 0;
            continue;
        }
        try {
            addRow(Work, i, k, Form);
            ++added;
        } catch (const std::exception &e) {
            if (Form == skfTradeModule)
                throw;
            qCWarning(lcKindsSync) << "operdoc row of kind" << i << "not added:" << e.what();
            continue;
        }
        // The rows were read before the insert, so the masks just written are set here by hand.
        k.mask = k.mask_wewn = DefaultKindMask;
    }
    return added;
}
