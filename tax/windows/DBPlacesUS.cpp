/*
 * Keeps the tax offices register with two shells of its own: one lists the offices, the other
 * holds the record being edited, so editing doesn't disturb the list. OpenEditShell loads the edit
 * shell first, and GUI_ExecuteEditor then opens the editor on the key found there. The single
 * instance sits in a static pointer that RegisterPlaceUS fills and ReleasePlaceUS empties.
 */
#include "tax/windows/DBPlacesUS.h"

#include "tax/windows/EUS.h"
#include "tax/windows/FDBCUS.h"

#include "bases/F_DBChild.h"
#include "sorvan/C_Sorvan.h"

#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "sql/MySQLEscape.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"

namespace {

// Gives both shells the same table alias, key field, place number and action logging; they differ
// in data set name and key kind.
void setupShell(TShellUS &shell, TJSQLClientDataSet &cds, TSQLConnection *connection, const QString &name,
                TPersistentDataSetShell::TKeyKind keyKind)
{
    cds.SetName(name);
    cds.SetSQLConnection(connection);
    shell.Setup(&cds, cds.GetSQLDataSet(), keyKind, QStringLiteral("U"), QStringLiteral("GUID"));
    shell.PlaceNumber = TDBPlacesUS::PlaceSysId;
    shell.LogActions = true;
}

}   // namespace

TDBPlacesUS::TDBPlacesUS(TSQLConnection *connection)
    : m_cds(std::make_unique<TJSQLClientDataSet>()), m_editCds(std::make_unique<TJSQLClientDataSet>()),
      m_shell(std::make_unique<TShellUS>()), m_editShell(std::make_unique<TShellUS>())
{
    SetSysId(PlaceSysId);
    setupShell(*m_shell, *m_cds, connection, QStringLiteral("cdsUS"), TPersistentDataSetShell::kkPlain);
    m_shell->BaseSQL = TShellUS::DefaultSQLText + QStringLiteral("ORDER BY U.symbol");
    // The edit shell opens exactly the edited office; a new one gets a GUID.
    setupShell(*m_editShell, *m_editCds, connection, QStringLiteral("cdsEUS"), TPersistentDataSetShell::kkGenerated);
    // The base class gets a plain pointer; the unique_ptr members stay the owners.
    SetShell(m_shell.get());
    SetSearchFieldName(QStringLiteral("nazwa"));
    SetLookupFieldName(QStringLiteral("nazwa"));
}

// Defined here because the header just declares the shell and data set classes, and unique_ptr
// needs the full types to delete them. The shells, declared after the data sets, are destroyed
// before them.
TDBPlacesUS::~TDBPlacesUS() = default;

TPersistentDataSetShell *TDBPlacesUS::GetEditShell() { return m_editShell.get(); }

bool TDBPlacesUS::OpenEditShell(const Variant &Key, int Mode, const Variant &, int)
{
    EditMode = Mode;
    if (!m_editShell)
        return false;
    Variant key = Key;
    // A null key and an empty text both mean that no key was given: a new record then starts with
    // Null, other modes take the current office of the list.
    if (!key.HasValue() || (key.IsText() && key.ToString().isEmpty()))
        key = Mode == pemNew ? Variant::Null() : GetCurrentKey();
    // The mode is cast by its number, so the pem values and TRecordAction have to stay in step.
    m_editShell->EditRecord(key, TPersistentDataSetBrowseShell::TRecordAction(Mode));
    return !m_editShell->Aborted;
}

bool TDBPlacesUS::GUI_ExecuteEditor()
{
    ExecuteEditor([] { return new TEUS; }, m_editShell->GetKeyValue(), TEData::ModeEdit, m_editShell.get());
    return true;
}

bool TDBPlacesUS::GUI_Browse()
{
    try {
        // A shell that is already active is not refreshed, so opening the window again shows the
        // rows loaded earlier.
        if (!m_shell->IsActive())
            m_shell->RefreshCycle(false);
        const int result = ShowBrowseWindowModal(
            PlaceSysId, m_shell->GetDataSet(), [this] { return new TFDBCUS(this); }, TFDBChild::bmClose, true,
            m_shell.get(), RegisterCaption);
        return result == mrOk;
    } catch (const std::exception &e) {
        // The cast gives nullptr for an exception that isn't of the Exception class; the report is
        // made in that case too.
        ScreenErrorReport(RegisterCaption + QStringLiteral(": GUI_Browse"), dynamic_cast<const Exception *>(&e));
        return false;
    }
}

void TDBPlacesUS::GetKeyDisplayText(const Variant &Key, QString &Text)
{
    Text.clear();
    // The key becomes part of the SQL text here, so it is escaped to keep a quote from ending the
    // literal.
    if (IConnectSupport *connect = ConnectSupport(); connect && Key.HasValue())
        connect->GetString(QStringLiteral("SELECT nazwa FROM US WHERE GUID = '%1'").arg(EscapeMySQLString(VarToStr(Key))),
                           QStringLiteral("nazwa"), Text);
}

namespace {
std::shared_ptr<TDBPlacesUS> &placeUS()
{
    static std::shared_ptr<TDBPlacesUS> place;
    return place;
}
}   // namespace

TDBPlacesUS *PlaceUS() { return placeUS().get(); }

void RegisterPlaceUS(TSQLConnection *connection) { placeUS() = CreatePlace<TDBPlacesUS>(connection); }

void ReleasePlaceUS() { placeUS().reset(); }
