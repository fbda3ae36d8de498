#include "orders/realisation/OrderDocumentRealisation.h"

#include "trade/editors/C_OpngE.h"
#include "trade/editors/EditCopyCall.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/Params.h"

#include <QLoggingCategory>

using namespace Qt::StringLiterals;

namespace {
Q_LOGGING_CATEGORY(lcOrderDocument, "tarnik.orders.realisation.document")
}

QStringList PriceCopyChoices(int OrderKind)
{
    QStringList choices{u"Cena walutowa i kurs z zamowienia"_s,
                        u"Cena walutowa pobierana z zamowienia, ale kurs dzisiejszy"_s};
    if (OrderKind != 28 && OrderKind != 74)
        choices << u"Cena walutowa zostaje naliczona od poczatku dla tego towaru"_s;
    return choices;
}

int OrderKindOf(const QString &OrderGuid)
{
    int kind = -1;
    TParams params;
    params.CreateParam(ftString, u"g"_s).SetValue(OrderGuid);
    EditCopyWork().GetInteger(u"SELECT rodzaj FROM zmng WHERE GUID = :g"_s, u"rodzaj"_s, kind, &params);
    return kind;
}

QString RealisationWizardMode(int OrderKind)
{
    return OrderKind == 91 ? u"Realizacja.ZM.cTRANS_MM_FROMZamowienia"_s : u"Realizacja.ZM.Edit"_s;
}

std::optional<QString> StartOrderRealisationCopy(const QString &DocumentGuid, const QString &OrderGuid, int PriceMode)
{
    try {
        EditCopyWork().ExecSQLText(u" set @IdnOper = %1 "_s.arg(TEditCopyCall::Quoted(DocumentGuid)));
    } catch (const Exception &e) {
        return e.Message();
    }
    if (TShellOpngE::InitEdit(DocumentGuid, u"INSERT"_s) != 0)
        return QString();
    {
        TShellOpngE params;
        params.InitEditParams(QString(), DocumentGuid, -1, -1, QString(), -1, -1, -1, -1, QString(), QString(),
                              QString());
    }
    try {
        EditCopyWork().ExecSQLText(TEditCopyCall(u"Opng_E_init_set_from_another_doc"_s)
                                       .Text(u"Realizacja.ZM.Edit"_s)
                                       .Text(DocumentGuid)
                                       .Text(OrderGuid)
                                       .Text(QString::number(qBound(0, PriceMode, 2)))
                                       .Text(QString())
                                       .Text(QString())
                                       .Sql());
    } catch (const Exception &e) {
        // The refused document's copy goes: nothing is made.
        qCInfo(lcOrderDocument) << "the order was not taken into a document:" << e.Message();
        TShellOpngE::Let(u"Clear"_s, DocumentGuid, QString(), QString());
        return e.Message();
    }
    if (TShellOpngE::HandleServerMessage(DocumentGuid, u"BeforeInit"_s) != 0) {
        TShellOpngE::Let(u"Clear"_s, DocumentGuid, QString(), QString());
        return QString();
    }
    return std::nullopt;
}
