/*
 * Builds the branch datasets and the branch tree of the counterparty module. Each dataset is
 * created with the module as its owner and then passed to a shell through Setup, together with its
 * alias and key field. The browse dataset also gets its fields and a sum in code, and the editing
 * shell is tied to the browse shell.
 */
#include "counterparties/D_Kontrahent.h"

#include "kontrah/ShlKontrahBranze.h"

#include "dictionaries/treedict/TreeDictShells.h"

#include "appmodules/ModuleClasses.h"
#include "connection/ConnectSupport.h"
#include "datasets/DataSetRoutines.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/AggregateField.h"
#include "db/Field.h"

namespace {

TJSQLClientDataSet *makeDataSet(TComponent *owner, const QString &name)
{
    auto *ds = new TJSQLClientDataSet(owner);
    ds->SetName(name);
    // Without connection support the dataset is still created, so the shells can be set up, but it
    // has no connection to open on.
    if (IConnectSupport *work = ConnectSupport())
        ds->SetSQLConnection(work->GetConnection());
    return ds;
}

TField *addField(TDataSet *ds, TFieldType type, const QString &name, int size, const QString &label)
{
    TField *f = CreateDataSetField(DefaultFieldClass(type), ds, name, DefaultProviderFlags, fkData, label);
    // Size 0 leaves the field class's own size alone, as the integer and float fields here need.
    if (size > 0)
        f->SetSize(size);
    return f;
}

// The browse's fields as the branch list shows them, with the sum of the
// shares for the footer.
void createBranchFields(TDataSet *ds)
{
    // Hidden but required: it is the key field named in the shell's Setup.
    addField(ds, ftInteger, QStringLiteral("idn"), 0, QStringLiteral("idn"))->SetVisible(false);
    TField *node = addField(ds, ftString, QStringLiteral("treenode"), 150, QStringLiteral("Branża"));
    node->SetDisplayWidth(40);
    addField(ds, ftString, QStringLiteral("kontrGUID"), 38, QStringLiteral("kontrGUID"))->SetVisible(false);
    // The cast holds only while the type maps to a numeric field class; a string type here would
    // make the format calls invalid.
    auto *share = static_cast<TNumericField *>(addField(ds, ftFloat, QStringLiteral("procent"), 0,
                                                         QStringLiteral("Procent")));
    share->SetDisplayFormat(TShlKontrahBranze::ProcentDisplayFormat);
    share->SetEditFormat(TShlKontrahBranze::ProcentEditFormat);
    share->SetDisplayWidth(12);
    addField(ds, ftString, QStringLiteral("Opis"), 255, QStringLiteral("Opis branży..."))->SetDisplayWidth(40);
    // Sums the field created above, so "procent" must match its name. Shares of 40 and 25 give 65
    // in the footer.
    TAggregateField *sum = CreateAggregateField(ds, TDKontrahent::ProcentSumField, QStringLiteral("Procent"),
                                                QStringLiteral("Sum(procent)"));
    sum->SetDisplayFormat(TShlKontrahBranze::ProcentSumFormat);
    sum->SetActive(true);
}

}   // namespace

TDKontrahent::TDKontrahent(TComponent *Owner) : TDataModule(Owner)
{
    setObjectName(QStringLiteral("DKontrahent"));

    cdsKontrahBranze = makeDataSet(this, QStringLiteral("cdsKontrahBranze"));
    createBranchFields(cdsKontrahBranze);
    ShlKontrahBranze = new TShlKontrahBranze(this);
    ShlKontrahBranze->Setup(cdsKontrahBranze, cdsKontrahBranze->GetSQLDataSet(), TPersistentDataSetShell::kkPlain,
                            QStringLiteral("B"), QStringLiteral("idn"));
    // Gives "procent;ProcentS", pairing the column with the aggregate that totals it.
    ShlKontrahBranze->AggLinks() << QStringLiteral("procent;") + ProcentSumField;

    cdsEKontrahBranze = makeDataSet(this, QStringLiteral("cdsEKontrahBranze"));
    ShlEKontrahBranze = new TShlEKontrahBranze(this);
    ShlEKontrahBranze->Setup(cdsEKontrahBranze, cdsEKontrahBranze->GetSQLDataSet(), TPersistentDataSetShell::kkPlain,
                             QString(), QStringLiteral("idn"));
    // Needs both shells, so the browse shell is created first.
    ShlEKontrahBranze->SetBranzeShell(ShlKontrahBranze);

    cdsTreeDictEx = makeDataSet(this, QStringLiteral("cdsTreeDictEx"));
    ShlTreeDictEx = new TShlTreeDictEx(this);
    ShlTreeDictEx->DictId = tdBranze;
    ShlTreeDictEx->Setup(cdsTreeDictEx, cdsTreeDictEx->GetSQLDataSet(), TPersistentDataSetShell::kkPlain,
                         QStringLiteral("T"), QStringLiteral("GUID"));
}

TDKontrahent *DKontrahent() { return ModuleReference<TDKontrahent>(QStringLiteral("DKontrahent")); }
