/*
 * Turns a stored NIP into its display text and edit mask by split style, and shows a
 * server-supplied notice for a counterparty; the functions share only the fourteen-position limit.
 */
#include "parties/kontrah/KontrahInfo.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/ScreenApplication.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

constexpr int KontrahNipMaskPositions = 14;

}   // namespace

QString KontrahNipDisplayText(const QString &Nip, const QString &SplitStyle)
{
    // The three styles share one mask of fourteen optional letters or digits.
    static const QStringList MaskedStyles = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")};
    // The style is trimmed first, so " 1 " counts as "1". With it "PL 123-456-78-90" becomes
    // "PL1234567890"; characters past the fourteenth are dropped.
    if (!MaskedStyles.contains(SplitStyle.trimmed()))
        return Nip;
    QString shown;
    for (const QChar c : Nip)
        if (c.isLetterOrNumber() && shown.size() < KontrahNipMaskPositions)
            shown += c;
    return shown;
}

QString KontrahNipEditMask(const QString &SplitStyle)
{
    const QString style = SplitStyle.trimmed();
    if (style != u'0' && style != u'1' && style != u'2')
        return QString();
    return QString(KontrahNipMaskPositions, u'a') + QStringLiteral(";0;_");
}

void ShowKontrahPromotionalNotice(const QString &KontrGUID)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(KontrGUID);
    std::unique_ptr<TClientDataSet> ds =
        work->OpenQueryOwned(u"CALL zelto_kontrahInfos('PokazCzyMatPropagandowe', :g,'','');"_s, &p);
    // A failed open or an empty answer stays silent; komunikat is read only when wydaj is 1.
    if (ds && !ds->IsEmpty() && ds->FieldByName(u"wydaj"_s)->AsInteger() == 1)
        ScreenMessage(ds->FieldByName(u"komunikat"_s)->AsString());
}
