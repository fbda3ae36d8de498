#include "trade/documents/D_Operacje.h"

#include "trade/documents/OperKinds.h"
#include "trade/documents/ShellOperacje.h"

#include "appmodules/ModuleClasses.h"
#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "filters/FilterConteners.h"

using namespace Qt::StringLiterals;

TDOperacje::TDOperacje(TComponent *Owner) : TDataModule(Owner)
{
    setObjectName(u"DOperacje"_s);
    cdsOpNgAll = new TJSQLClientDataSet(this);
    cdsOpNgAll->setObjectName(u"cdsOpNgAll"_s);
    ShellOperacje = new TShellOperacje(this);
    ShellOperacje->Setup(cdsOpNgAll, cdsOpNgAll->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, u"O"_s, u"GUID"_s);
    // The register shows its first rows at once and reads the rest in the
    // background, as the goods and counterparty registers do.
    ShellOperacje->BackgroundFetch = true;
    FC = TShellOperacje::CreateFilters(this, cdsOpNgAll);
    ShellOperacje->SetFilters(FC);
}

void TDOperacje::OpenRegister()
{
    if (cdsOpNgAll->Active())
        return;
    if (IConnectSupport *work = ConnectSupport())
        cdsOpNgAll->SetSQLConnection(work->GetConnection());
    ShellOperacje->SetViewMode(m_view, false);
    ShellOperacje->OpenIfClosed(false);
}

void TDOperacje::SetView(int View)
{
    m_view = TShellOperacje::ClampView(View);
    ShellOperacje->SetViewMode(m_view, cdsOpNgAll->Active());
}

const QStringList &TDOperacje::FooterFields()
{
    static const QStringList fields = {
        u"netto"_s, u"vat"_s, u"brutto"_s, u"ewidenc"_s, u"bezodliczen"_s, u"zaplacono"_s, u"CPozostalo"_s,
        u"tabwartnetto1"_s, u"tabwartnetto2"_s, u"tabwartnetto3"_s, u"tabwartnetto4"_s, u"tabwartvat1"_s,
        u"tabwartvat2"_s, u"tabwartvat3"_s, u"tabwartvat4"_s, u"tabwartbrutto1"_s, u"tabwartbrutto2"_s,
        u"tabwartbrutto3"_s, u"tabwartbrutto4"_s, u"Zysk"_s, u"Marza"_s, u"BruttoWal"_s, u"NettoWal"_s,
        u"netto_bez_zaliczki"_s, u"koszt_nabycia"_s};
    return fields;
}

QHash<QString, Currency> TDOperacje::ReadFooterSums() const
{
    QHash<QString, Currency> sums;
    IConnectSupport *work = ConnectSupport();
    if (!work || !cdsOpNgAll->Active())
        return sums;
    QString statement;
    ShellOperacje->GetCommandText(statement);
    QStringList columns;
    // The margin of the rows is their profit over their sales' net, not a
    // sum of margins.
    for (const QString &f : FooterFields())
        columns << (f == u"Marza"
                        ? u"ROUND(IFNULL(SUM(R.`Zysk`) * 100 / NULLIF(SUM(IF(R.grupaoper = 0 OR R.rodzaj IN (10, 11), "
                          "R.`netto_bez_zaliczki`, 0)), 0), 0), 2) AS `Marza`"_s
                        : u"SUM(R.`%1`) AS `%1`"_s.arg(f));
    std::unique_ptr<TClientDataSet> row =
        work->OpenQueryOwned(u"SELECT "_s + columns.join(u", "_s) + u" FROM ("_s + statement + u") R"_s);
    if (!row || !row->Active() || row->IsEmpty())
        return sums;
    for (const QString &f : FooterFields())
        if (TField *field = row->FindField(f))
            sums.insert(f.toLower(), field->AsCurrency());
    return sums;
}

int TDOperacje::GetStatusIcon(int Status)
{
    if (Status & 4)
        return 3;
    if ((Status & 3) == 3)
        return 2;
    if (Status & (1 | 8))
        return 1;
    if (Status & 16)
        return 5;
    return 0;
}

int TDOperacje::KindIcon(int Rodzaj, int FvRuDoWz, int Niefakturowana)
{
    if (Niefakturowana >= 1)
        return kiNotInvoiced;
    if (FvRuDoWz >= 1)
        return kiFvRuDoWz;
    if (IsKorektaRodzaj(Rodzaj))
        return Rodzaj == 64 ? kiDeliveryDifference : kiCorrection;
    return kiNormal;
}

TDOperacje *DOperacje() { return ModuleReference<TDOperacje>(QStringLiteral("DOperacje")); }
