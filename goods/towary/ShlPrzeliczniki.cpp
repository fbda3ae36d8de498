/*
 * Selects the unit converters of one goods and one output unit, gives new rows their defaults and
 * refuses rows that cannot convert. TowarGUID and JednWyj feed both the row condition and the
 * defaults of a new row, so an added row belongs to the set being shown. Both have to be set
 * before the query is prepared, because their values are written into its text.
 */
#include "goods/towary/ShlPrzeliczniki.h"

#include "goods/towary/GoodsCodes.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "objects/Guid.h"
#include "services/ScreenApplication.h"
#include "sql/SQLText.h"

TShlPrzeliczniki::TShlPrzeliczniki(TComponent *owner) : TClientDataSetBrowseShell(owner)
{
    setObjectName(QStringLiteral("ShlPrzeliczniki"));
    TableAlias = QStringLiteral("p");
    KeyFieldName = QStringLiteral("GUID");
}

void TShlPrzeliczniki::GetDefaultSQL(QString &sql)
{
    sql = QStringLiteral("Select (select GUID from przeliczniki limit 1) as techn, p.*,  _varDOUBLE(1.0) as ilosc_L, "
                         "_varDOUBLE(1.0) as ilosc_M from przeliczniki p ");
    SQLStage = ssNone;
}

void TShlPrzeliczniki::Data_PrepareSQLAfterFilter()
{
    TClientDataSetBrowseShell::Data_PrepareSQLAfterFilter();
    // Goes after the inherited step and joins by AND, so it narrows the filter already in
    // DefaultSQL instead of replacing it.
    SetDefaultSQL(AddSQLWhere(DefaultSQL,
                              QStringLiteral("idntowr = %1 and  jedn_wyj = %2 ")
                                  .arg(ConnectionQuotedText(TowarGUID))
                                  .arg(JednWyj),
                              oaAND));
}

void TShlPrzeliczniki::DataSetNewRecord(TDataSet *ds)
{
    // A name the dataset lacks is skipped, so the defaults also work on a narrower select.
    auto set = [ds](const char *name, const Variant &value) {
        if (TField *f = ds->FindField(QString::fromLatin1(name)))
            f->SetValue(value);
    };
    set("GUID", NewGUIDString());
    set("idntowr", TowarGUID);
    set("jedn_wyj", JednWyj);
    set("jedn_wej", 0);
    set("licz_L", 1.0);
    set("licz_M", 1.0);
    set("domyslna", 0);
    set("opis", QString());
}

void TShlPrzeliczniki::DataSetAfterOpen(TDataSet *dataSet)
{
    TClientDataSetBrowseShell::DataSetAfterOpen(dataSet);
    const struct {
        const char *Name, *Label;
    } labels[] = {{"opis", "Opis"},           {"jedn_wej", "Jedn. wejściowa"}, {"jedn_wyj", "Jedn. wyjściowa"},
                  {"licz_L", "Licznik"},      {"licz_M", "Mianownik"},         {"domyslna", "Wartość domyslna"},
                  {"uwagi", "Uwagi"}};
    for (const auto &l : labels)
        if (TField *f = dataSet->FindField(QString::fromLatin1(l.Name)))
            f->SetDisplayLabel(QString::fromUtf8(l.Label));
    for (const char *hidden : {"techn", "GUID", "idntowr", "ilosc_L", "ilosc_M"})
        if (TField *f = dataSet->FindField(QString::fromLatin1(hidden)))
            f->SetVisible(false);
}

void TShlPrzeliczniki::DataSetBeforePost(TDataSet *dataSet)
{
    TClientDataSetBrowseShell::DataSetBeforePost(dataSet);
    const TField *l = dataSet->FindField(QStringLiteral("licz_L"));
    const TField *m = dataSet->FindField(QStringLiteral("licz_M"));
    // Either part at 0 or below is enough to refuse: 1 to 0 fails, 0.5 to 2 passes. A field
    // missing from the dataset is not checked. Abort then stops the post after the message.
    if ((l && l->AsFloat() <= 0) || (m && m->AsFloat() <= 0)) {
        ScreenError(AuxUnitInvalidMessage);
        Abort();
    }
}

qint64 TShlPrzeliczniki::Factor() { return ConverterFactorOfRow(GetDataSet()); }
