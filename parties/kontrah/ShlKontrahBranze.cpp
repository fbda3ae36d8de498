/*
 * Lists the branches of a counterparty and edits them. The editing shell keeps no counterparty key
 * of its own: it reads the one held by the linked list shell, so the link and that key have to be
 * set before it opens. The same key selects the rows and fills the owner of a new record. Posting
 * a row compares its share with the sum on the server and stops above 100 percent; applying the
 * changes then rewrites the parent links of the branch tree in TreeDict.
 */
#include "parties/kontrah/ShlKontrahBranze.h"

#include "connection/ConnectSupport.h"
#include "core/ScopeGuard.h"
#include "core/Exceptions.h"
#include "core/FormatFloat.h"
#include "services/ScreenApplication.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "sql/SQLText.h"
#include "parties/commaddr/PartiesLogging_p.h"

namespace {
// Gives an empty text when the dataset has no such column; the dataset itself must not be null.
QString fieldTextOf(TDataSet *ds, const char *name)
{
    const TField *f = ds->FindField(QString::fromLatin1(name));
    return f ? f->AsString() : QString();
}
// Sums of shares are floating point: a hundredth of a per mille is no excess.
constexpr double BranchShareTolerance = 0.00001;
// The parent of a path is the path without its last "|" segment; a path
// without "|" (only the root is such) has none, so no node becomes its own
// parent.
const QString BranchParentsSteps[] = {
    QStringLiteral(" DROP TEMPORARY TABLE IF EXISTS tmptd "),
    QStringLiteral(" create temporary table tmptd  select guid,symbol,  (select guid from TreeDict tp where tp.id=600 "
                   "and tp.symbol=reverse(substring(reverse(t.symbol),locate('|',reverse(t.symbol))+1,250)) limit 1) "
                   "as parentguid  from TreeDict t where id=600 and symbol<>'*' and locate('|', t.symbol) > 0 "),
    QStringLiteral(" alter table tmptd add index (guid) "),
    QStringLiteral(" update TreeDict td, tmptd tp set td.parentGUID=tp.parentguid where td.guid=tp.guid and "
                   "tp.parentguid is not null and td.parentGUID <> tp.parentguid "),
};
const QString DropBranchParents = QStringLiteral(" DROP TEMPORARY TABLE IF EXISTS tmptd ");
}   // namespace

TShlKontrahBranze::TShlKontrahBranze(TComponent *owner) : TClientDataSetBrowseShell(owner)
{
    setObjectName(QStringLiteral("ShlKontrahBranze"));
    TableAlias = QStringLiteral("B");
    KeyFieldName = QStringLiteral("idn");
}

void TShlKontrahBranze::GetDefaultSQL(QString &sql)
{
    sql = DefaultSQLText;
    SQLStage = ssNone;
}

void TShlKontrahBranze::Data_PrepareSQLAfterFilter()
{
    TClientDataSetBrowseShell::Data_PrepareSQLAfterFilter();
    // An empty key leaves the list unrestricted, unlike the editing shell, which puts its key
    // condition in even when the key is empty.
    if (!KontrGUID.isEmpty())
        SetDefaultSQL(AddSQLWhere(DefaultSQL, QStringLiteral("kontrGUID=%1 ").arg(ConnectionQuotedText(KontrGUID)),
                                  oaAND));
}

TShlEKontrahBranze::TShlEKontrahBranze(TComponent *owner) : TDBAppShellModify(owner)
{
    setObjectName(QStringLiteral("ShlEKontrahBranze"));
    KeyFieldName = QStringLiteral("idn");
}

void TShlEKontrahBranze::SetBranzeShell(TShlKontrahBranze *shell)
{
    if (m_branze == shell)
        return;
    // The old list is released before the pointer moves, so its later destruction no longer
    // concerns this shell; the new one then announces its own through Notification.
    if (m_branze)
        m_branze->RemoveFreeNotification(this);
    m_branze = shell;
    if (m_branze)
        m_branze->FreeNotification(this);
}

void TShlEKontrahBranze::Notification(TComponent *component, TOperation operation)
{
    TDBAppShellModify::Notification(component, operation);
    if (operation == opRemove && component == m_branze)
        m_branze = nullptr;
}

// Read from the list at each call, so a changed key there shows up in the next statement or new
// record without linking again.
QString TShlEKontrahBranze::MasterKontrGUID() const { return m_branze ? m_branze->KontrGUID : QString(); }

void TShlEKontrahBranze::GetDefaultSQL(QString &sql)
{
    // Without a counterparty the statement selects no row: a new branch
    // needs its owner.
    sql = AddSQLWhere(DefaultSQLText, QStringLiteral("KontrGuid = %1 ").arg(ConnectionQuotedText(MasterKontrGUID())),
                      oaAND);
    SQLStage = ssNone;
}

void TShlEKontrahBranze::DataSetNewRecord(TDataSet *dataSet)
{
    TDBAppShellModify::DataSetNewRecord(dataSet);
    if (TField *owner = dataSet->FindField(QStringLiteral("KontrGUID")))
        owner->SetAsString(MasterKontrGUID());
    // A new row starts at 0 rather than null, so the sum check has a number to add.
    if (TField *share = dataSet->FindField(QStringLiteral("procent")))
        share->SetAsFloat(0);
}

void TShlEKontrahBranze::DataSetBeforePost(TDataSet *dataSet)
{
    TDBAppShellModify::DataSetBeforePost(dataSet);
    const TField *share = dataSet->FindField(QStringLiteral("procent"));
    const TField *idn = dataSet->FindField(QStringLiteral("idn"));
    IConnectSupport *work = ConnectSupport();
    // A share outside 0..100 is the editor's and the table's to refuse, with their own message.
    if (!share || !work || share->AsFloat() < 0 || share->AsFloat() > 100)
        return;
    // The shares of the counterparty's other branches on the server, with this one.
    double others = 0;
    // A row without a number yet is compared as idn 0, while an edited row leaves out its stored
    // share, which would otherwise count twice.
    work->GetFloat(QStringLiteral("Select Sum(Procent) as SumProcent from kontrah_branze where KontrGuid = %1 and idn <> %2")
                       .arg(ConnectionQuotedText(fieldTextOf(dataSet, "KontrGUID")))
                       .arg(idn && !idn->IsNull() ? idn->AsInteger() : 0),
                   QStringLiteral("SumProcent"), others);
    // With 70 on the other branches and 35.5 here the total is 105.5, and the warning names an
    // excess of 5.5. A total of 100.000005 passes, being within the tolerance.
    const double total = others + share->AsFloat();
    if (total > 100 + BranchShareTolerance) {
        ScreenWarning(BranchShareExceededMessage + FormatFloat(QStringLiteral("0.####"), total - 100) +
                          QStringLiteral("%"),
                      QString());
        // Leaves by an exception, so the row is not posted and stays in editing.
        Abort();
    }
}

void TShlEKontrahBranze::DataSetAfterOpen(TDataSet *dataSet)
{
    TDBAppShellModify::DataSetAfterOpen(dataSet);
    if (TField *node = dataSet->FindField(QStringLiteral("treenode")))
        node->SetDisplayLabel(QStringLiteral("Branża"));
    // Display and edit formats exist only on numeric fields; a column of another type keeps its
    // own look.
    if (auto *share = dynamic_cast<TNumericField *>(dataSet->FindField(QStringLiteral("procent")))) {
        share->SetDisplayLabel(QStringLiteral("Procent"));
        share->SetDisplayFormat(TShlKontrahBranze::ProcentDisplayFormat);
        share->SetEditFormat(TShlKontrahBranze::ProcentEditFormat);
    }
}

int TShlEKontrahBranze::ApplyChanges(int maxErrors)
{
    // Looked up before the base applies the changes, since afterwards the delta may no longer hold
    // the inserted rows. The reopening below also waits for an empty change count, so rows not yet
    // accepted are not lost.
    bool inserts = false;
    if (auto *ds = dynamic_cast<TClientDataSet *>(GetDataSet()); ds && ds->Active())
        for (const TClientDataContent::Row &row : ds->Delta().Rows)
            inserts = inserts || row.Status == usInserted;
    const int answer = TDBAppShellModify::ApplyChanges(maxErrors);
    // Added rows take their numbers from the server: the share check of a
    // later edit leaves the edited row out by its number.
    if (inserts && answer == 0 && GetChangeCount() == 0)
        ReopenAndRelocate();
    // Runs whatever the answer was, and the caller still receives the answer of the apply.
    RebuildBranchParents();
    return answer;
}

// Each node's parent is found by its path: for "A|B|C" the reversed text is cut after its first
// "|", giving "A|B", and the node with that symbol becomes the parent. Where none is found, the
// old link stays.
void TShlEKontrahBranze::RebuildBranchParents()
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return;
    // Set up before the first step, so the temporary table goes even when a step throws. Errors of
    // the drop are caught here because one escaping during unwinding would end the program.
    const TFinally drop([work] {
        try {
            work->ExecSQL(DropBranchParents, true);
        } catch (const std::exception &e) {
            qCWarning(lcParties) << "tmptd:" << e.what();
        }
    });
    // The order matters: a leftover table is dropped, the pairs are collected and indexed, and
    // only then is TreeDict updated from them.
    for (const QString &step : BranchParentsSteps)
        work->ExecSQL(step, true);
}
