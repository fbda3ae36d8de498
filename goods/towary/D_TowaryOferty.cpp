// TDTowary: the offers of goods to and from counterparties (table oferty),
// edited by the offers dialog.

#include "goods/towary/D_Towary.h"

#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "objects/Guid.h"
#include "shells/ClientDataSetBrowseShell.h"

#include "core/DateTime.h"

namespace {

// Joined for the list, never written: the counterparty's symbol and name
// and the goods' minimum and purchase prices.
bool isJoined(const QString &name)
{
    // These names must match the columns that OfertyStatement adds to o.*. A column joined there
    // but not listed here would get the default flags in AfterOpen and be treated as a field of
    // oferty when changes are written.
    for (const char *joined : {"dostawcaSymbStr", "dostawcaStr", "cena_minimalna", "cenazkpnet"})
        if (name.compare(QLatin1String(joined), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

}   // namespace

void TDTowary::createOferty()
{
    cdsOferty = new TJSQLClientDataSet(this);
    cdsOferty->SetName(QStringLiteral("cdsOferty"));
    if (IConnectSupport *work = ConnectSupport())
        cdsOferty->SetSQLConnection(work->GetConnection());
    // The statement reads from three tables, so the provider is told outright that changes go to
    // oferty.
    cdsOferty->VqProvider()->OnGetTableName = [](TComponent *, TDataSet *, QString &name) {
        name = QStringLiteral("oferty");
    };
    // Rows are found for update by the key alone, which is why AfterOpen must mark GUID with
    // pfInKey.
    cdsOferty->SetUpdateMode(upWhereKeyOnly);
    // The fields come from the opened result, so their flags are set after each opening. GUID
    // becomes the key, idn and the joined columns get no flags and so stay out of the writes, and
    // the rest are ordinary fields.
    cdsOferty->AfterOpen = [](TDataSet *ds) {
        for (int i = 0; i < ds->FieldCount(); ++i) {
            TField *f = ds->Fields()[i];
            const QString name = f->FieldName();
            if (name.compare(u"GUID", Qt::CaseInsensitive) == 0)
                f->SetProviderFlags(DefaultProviderFlags | pfInKey);
            else if (name.compare(u"idn", Qt::CaseInsensitive) == 0 || isJoined(name))
                f->SetProviderFlags(TProviderFlags{});
            else
                f->SetProviderFlags(DefaultProviderFlags);
        }
    };
    cdsOferty->OnNewRecord = [](TDataSet *ds) {
        // A field absent from the result is skipped, so the defaults do not depend on the exact
        // set of columns.
        const auto set = [ds](const char *name, const Variant &value) {
            if (TField *f = ds->FindField(QString::fromLatin1(name)))
                f->SetValue(value);
        };
        set("kontrGUID", Variant(QString()));
        set("idntowr", Variant(QString()));
        for (const char *zero : {"cena", "waluta", "jezyk", "status"})
            set(zero, Variant(0));
        // Only the day is stored, without the time.
        if (TField *f = ds->FindField(QStringLiteral("dataoferty")))
            f->SetAsDateTime(QDateToDateTime(QDate::currentDate()));
        set("nazwa", Variant(QStringLiteral("?")));
        set("symbol", Variant(QStringLiteral("?")));
        set("symbol_edi", Variant(QString()));
        set("GUID", Variant(NewGUIDString()));
    };
    ShlOferty = new TClientDataSetBrowseShell(this);
    ShlOferty->setObjectName(QStringLiteral("ShlOferty"));
    // The "o" is the alias that OfertyStatement gives to oferty; change the two together.
    ShlOferty->Setup(cdsOferty, cdsOferty->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("o"),
                     QStringLiteral("GUID"));
    ShlOferty->PlaceNumber = OfertyPlace;
}

QString TDTowary::OfertyStatement(const QString &towarGUID, const QString &kontrGUID)
{
    // Both joins are left joins, so an offer whose goods or counterparty is not found is still
    // listed, with those columns null. The text ends with a space so that a WHERE can follow
    // directly.
    QString sql = QStringLiteral(
        "select o.*, k.symbol as dostawcaSymbStr, k.nazwa as dostawcaStr, t.cena_minimalna as cena_minimalna, "
        "t.cenazkpnet From oferty o left JOIN TowrNg t ON t.guid = o.idntowr left join kontrah k on "
        "k.guid=o.kontrguid ");
    // Each GUID given narrows the list and an empty one does not count, so two empty GUIDs list
    // all offers. The two-argument arg() fills both places in one pass, so a percent sign in the
    // first value cannot be taken for a placeholder.
    if (!towarGUID.isEmpty() && !kontrGUID.isEmpty())
        sql += QStringLiteral("WHERE o.idntowr = %1 and o.kontrGUID = %2")
                   .arg(ConnectionQuotedText(towarGUID), ConnectionQuotedText(kontrGUID));
    else if (!towarGUID.isEmpty())
        sql += QStringLiteral("WHERE o.idntowr = %1").arg(ConnectionQuotedText(towarGUID));
    else if (!kontrGUID.isEmpty())
        sql += QStringLiteral("WHERE o.kontrGUID = %1").arg(ConnectionQuotedText(kontrGUID));
    return sql;
}

void TDTowary::OpenOferty(const QString &towarGUID, const QString &kontrGUID)
{
    // Closed first because the statement is replaced. An error in opening goes to the caller and
    // leaves the list closed.
    cdsOferty->Close();
    cdsOferty->SetCommandText(OfertyStatement(towarGUID, kontrGUID));
    cdsOferty->Open();
}
