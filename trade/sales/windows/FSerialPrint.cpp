/*
 * Lists trade documents with a tick each and hands the ticked ones to the shared print tools. The
 * shell supplies the query, the window turns its print, preview and mail commands into one
 * printChecked call with a different print kind, and ShowSerialPrintWindow owns dataset and shell
 * while the window is open modally.
 */
#include "trade/sales/windows/FSerialPrint.h"

#include "trade/documents/RPresentTools.h"

#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/DataSet.h"
#include "shells/ClientDataSetBrowseShell.h"

#include <QAction>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

// The documents of the trade groups (0 to 4), the newest first.
class TShellWydrukSeryjny : public TClientDataSetBrowseShell {
public:
    explicit TShellWydrukSeryjny(TComponent *owner = nullptr) : TClientDataSetBrowseShell(owner)
    {
        setObjectName(u"ShellWydrukSeryjny"_s);
        // Must match the alias in the query below, where each row starts with '0', that is
        // unticked.
        CheckFieldName = u"checked"_s;
    }
    void GetDefaultSQL(QString &sql) override
    {
        sql = u"SELECT '0' AS checked, O.idn, O.GUID, O.nrdokfin AS `Numer`, O.nrdokmag AS `Numer magazynowy`, "
              "od.nazwa AS `Rodzaj`, O.datawystaw AS `Data wystawienia`, O.kontrnazwa AS `Kontrahent`, "
              "O.brutto AS `Brutto` FROM opng O LEFT JOIN operdoc od ON od.rodzaj = O.rodzaj "
              "WHERE O.deleted = 0 AND O.grupaoper BETWEEN 0 AND 4"_s;
        SQLStage = ssNone;
    }
    void Data_PrepareSQLAfterFilter() override
    {
        TClientDataSetBrowseShell::Data_PrepareSQLAfterFilter();
        // Ordering and limit are added after the inherited step has dealt with the filter, since
        // conditions cannot follow ORDER BY. The limit thus counts filtered rows: the 2000 with
        // the highest idn.
        SetDefaultSQL(DefaultSQL + u" ORDER BY O.idn DESC LIMIT 2000"_s);
    }
};

}   // namespace

TFDBCWydrukSeryjny::TFDBCWydrukSeryjny(QWidget *owner) : TFDBChild(owner)
{
    setObjectName(u"FDBCWydrukSeryjny"_s);
    ActionWyslij = new QAction(u"Wyślij e-mailem..."_s, this);
    ActionWyslij->setObjectName(u"ActionWyslij"_s);
    MenuPlik->addAction(ActionWyslij);
    connect(ActionWyslij, &QAction::triggered, this, [this] { ExecuteSendMail(); });
}

bool TFDBCWydrukSeryjny::GetPresentEnabled(TGUIPresentType Type) const
{
    // Print and preview need a shell with rows; other kinds keep the inherited answer.
    if (Type == vptPrint || Type == vptPreview)
        return Shell() && Shell()->HasData();
    return TFDBChild::GetPresentEnabled(Type);
}

void TFDBCWydrukSeryjny::printChecked(int PrintKind)
{
    TPersistentDataSetBrowseShell *shell = Shell();
    // The ticked documents reach the print tools through this temporary table, so nothing is
    // printed when it could not be made.
    if (!shell || !CreateCheckedTempTable(shell, TRPresentTools::DocumentsTable, true, false))
        return;
    if (TRPresentTools::PrintCheckedDocuments(PrintKind))
        shell->Refresh(false);
}

std::unique_ptr<TClientDataSetBrowseShell> CreateSerialPrintShell(TDataSet *DataSet)
{
    auto shell = std::make_unique<TShellWydrukSeryjny>();
    shell->SetDataSet(DataSet);
    return shell;
}

void ShowSerialPrintWindow()
{
    // Declared before the shell, so it is destroyed after it; the shell holds a pointer to this
    // dataset.
    TJSQLClientDataSet ds;
    if (IConnectSupport *work = ConnectSupport())
        ds.SetSQLConnection(work->GetConnection());
    std::unique_ptr<TClientDataSetBrowseShell> shell = CreateSerialPrintShell(&ds);
    shell->Refresh(false);
    // A refresh that was refused leaves no list to show, so no window opens.
    if (shell->Aborted)
        return;
    ShowBrowseWindowModal(
        TFDBCWydrukSeryjny::SysId, &ds, [] { return new TFDBCWydrukSeryjny; }, TFDBChild::bmClose, false, shell.get(),
        TFDBCWydrukSeryjny::Caption);
}
