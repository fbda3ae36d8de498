/*
 * Realises standing orders one after another on the server and collects the keys of the documents
 * that were really saved. RealiseAll makes a new key for each order and RealiseOne passes it to
 * the server, then looks for a document under that key to learn the outcome. TakeProblems is
 * called separately after the batch, on the same connection, to fetch the messages about orders
 * that failed.
 */
#include "orders/realisation/OrderStandingRealisation.h"

#include "trade/editors/EditCopyCall.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"

#include <QUuid>

using namespace Qt::StringLiterals;

const QString TOrderStandingRealisation::ProblemsCaption = u"Realizacja zamówień - problemy"_s;

TStandingOutcome TOrderStandingRealisation::RealiseOne(const QString &DocumentGUID, const QString &OrderGUID)
{
    TParams p;
    p.CreateParam(ftString, u"d"_s).SetValue(DocumentGUID);
    p.CreateParam(ftString, u"o"_s).SetValue(OrderGUID);
    IConnectSupport &work = EditCopyWork();
    work.ExecuteWithParams(
        u"CALL C_Zelto_TE_Proc('CREATE', 'Realizacja.ZM.From.zmng', 'OP', ?, ?, '', '', '', '' , '');"_s, &p);
    // The server saved the document whole or not at all.
    TParams q;
    // The call itself returns no outcome, so the key is looked up: a count of 1 means the document
    // exists, 0 that the order was not realised.
    q.CreateParam(ftString, u"d"_s).SetValue(DocumentGUID);
    QString found;
    work.GetString(u"SELECT COUNT(*) AS ile FROM opng WHERE GUID = :d"_s, u"ile"_s, found, &q);
    TStandingOutcome outcome;
    outcome.Realised = found == u"1"_s;
    // Document stays empty for an order that was not realised, so a key without a document does
    // not reach the caller.
    if (outcome.Realised)
        outcome.Document = DocumentGUID;
    return outcome;
}

QString TOrderStandingRealisation::TakeProblems()
{
    std::unique_ptr<TClientDataSet> row = EditCopyWork().OpenQueryOwned(
        u"CALL C_Zelto_OPZM_Proc('Sys_Msg.SELECT.RealizacjaZM', '', '', '', '', '', '', '', '', '', @Params);"_s);
    return row && !row->IsEmpty() ? row->FieldByName(u"Msg"_s)->AsString() : QString();
}

QStringList TOrderStandingRealisation::RealiseAll(
    const QList<TStandingOrder> &Orders, const std::function<void(int Index, const TStandingOrder &Order)> &Step)
{
    QStringList documents;
    int index = 0;
    for (const TStandingOrder &order : Orders) {
        if (Step)
            Step(++index, order);
        // The key is chosen here, before the call, so that RealiseOne can find the document
        // afterwards. A fresh one for each order keeps an earlier document from passing for this
        // one.
        const QString key = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
        const TStandingOutcome outcome = RealiseOne(key, order.GUID);
        if (outcome.Realised)
            documents << outcome.Document;
    }
    return documents;
}
