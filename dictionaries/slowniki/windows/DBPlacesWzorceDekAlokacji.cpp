/*
 * Browses, edits and copies the allocation templates of the active year through two shells of one
 * class over two datasets: the browse shell lists the whole year, the edit shell serves the record
 * editor. The constructor builds both pairs or, with no connection, neither, so the shell pointers
 * can stay null for the whole life of the place. The register window and the copy work on the
 * browse shell. AllocationTemplates makes the copy over the connection, not through the browse
 * dataset, so the list has to be read again before the new row can be found.
 */
#include "dictionaries/slowniki/windows/DBPlacesWzorceDekAlokacji.h"

#include "dictionaries/slowniki/PlanKontServices.h"
#include "dictionaries/slowniki/AllocationTemplates.h"
#include "dictionaries/slowniki/windows/FDBCWzorceDekAlokacji.h"

#include "bases/F_DBChild.h"
#include "services/ScreenApplication.h"
#include "services/screen/ValueDialogs.h"

#include "records/EEditRecord.h"

#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "shells/ClientDataSetBrowseShell.h"

namespace {

// The allocation templates of the active year.
class TShellWzorceDek_alokacji : public TClientDataSetBrowseShell {
public:
    // Checked adds a constant '0' column of that name to the query. The browse shell asks for it;
    // the edit shell does not, so its rows hold only the table's own columns.
    explicit TShellWzorceDek_alokacji(bool Checked) : m_checked(Checked) {}
    void GetDefaultSQL(QString &sql) override
    {
        // With the active year 2024 the checked form reads SELECT '0' as Checked, A.* with A.rok =
        // 2024, ordered by symbol. The year is asked at each call and not kept in the shell.
        sql = QStringLiteral(" SELECT %1A.* FROM wzordekr_alokacje A WHERE A.rok = %2 ORDER BY A.Symbol")
                  .arg(m_checked ? QStringLiteral("'0' as Checked, ") : QString())
                  .arg(PlanKont()->ActiveYear());
    }
    void DataSetNewRecord(TDataSet *dataSet) override
    {
        // The base fills its defaults first, so the values set below win. rok has to equal the
        // year the query filters by, or a saved template would not show in the list.
        TClientDataSetBrowseShell::DataSetNewRecord(dataSet);
        dataSet->FieldByName(QStringLiteral("rok"))->SetAsInteger(PlanKont()->ActiveYear());
        dataSet->FieldByName(QStringLiteral("Typ_formuly"))->SetAsInteger(0);
        for (const char *amount : {"A_kwota", "B_kwota", "C_kwota"})
            dataSet->FieldByName(QString::fromLatin1(amount))->SetAsInteger(1);
    }

private:
    bool m_checked;
};

// Has to run before the dataset is opened, because the AfterOpen handler set here hides and labels
// the fields. Columns are looked up with FindField, so one that a query lacks, such as Checked in
// the edit shell, is passed over.
void setupAllocationShell(TClientDataSetBrowseShell &shell, TJSQLClientDataSet &cds, TSQLConnection *connection,
                          const QString &name, TPersistentDataSetShell::TKeyKind keyKind)
{
    cds.SetName(name);
    cds.SetSQLConnection(connection);
    shell.Setup(&cds, cds.GetSQLDataSet(), keyKind, QStringLiteral("A"), QStringLiteral("GUID"));
    shell.PlaceNumber = TDBPlacesWzorceDek_Alokacji::PlaceId;
    shell.LogActions = true;
    cds.AfterOpen = [](TDataSet *d) {
        for (const char *hidden : {"GUID", "idn", "Checked"})
            if (TField *f = d->FindField(QString::fromLatin1(hidden)))
                f->SetVisible(false);
        const std::pair<const char *, const char *> labels[] = {
            {"Typ_formuly", "Typ formuły"}, {"A_konto", "Konto A"}, {"A_kwota", "Kwota A"},
            {"A_rodzaj_kwoty", "Rodz. salda A"}, {"B_konto", "Konto B"}, {"B_kwota", "Kwota B"},
            {"B_rodzaj_kwoty", "Rodz. salda B"}, {"C_konto", "Konto C"}, {"C_kwota", "Kwota C"},
            {"C_rodzaj_kwoty", "Rodz. salda C"}, {"X_konto", "Konto X"}, {"X_strona", "Strona X"},
            {"Y_konto", "Konto Y"}, {"Y_strona", "Strona Y"}, {"rok", "Rok"}};
        for (const auto &[column, text] : labels)
            if (TField *f = d->FindField(QString::fromLatin1(column)))
                f->SetDisplayLabel(QString::fromUtf8(text));
    };
}

}   // namespace

TDBPlacesWzorceDek_Alokacji::TDBPlacesWzorceDek_Alokacji()
    : TDBPlacesSlowniki(PlaceId, nullptr, BrowseCaption, true)
{
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection())
        return;
    m_cds = std::make_unique<TJSQLClientDataSet>();
    m_editCds = std::make_unique<TJSQLClientDataSet>();
    m_shell = std::make_unique<TShellWzorceDek_alokacji>(true);
    m_editShell = std::make_unique<TShellWzorceDek_alokacji>(false);
    m_shell->setObjectName(QStringLiteral("ShellWzorceDek_alokacji"));
    m_editShell->setObjectName(QStringLiteral("ShellEWzorceDek_alokacji"));
    setupAllocationShell(*m_shell, *m_cds, work->GetConnection(), QStringLiteral("cdsWzorceDek_alokacji"),
                         TPersistentDataSetShell::kkPlain);
    // The edit shell opens exactly the edited template; a new one gets a GUID.
    setupAllocationShell(*m_editShell, *m_editCds, work->GetConnection(), QStringLiteral("cdsEWzorceDek_alokacji"),
                         TPersistentDataSetShell::kkGenerated);
    SetShell(m_shell.get());
    SetSearchFieldName(QStringLiteral("Opis"));
    SetLookupFieldName(QStringLiteral("Symbol"));
}

TDBPlacesWzorceDek_Alokacji::~TDBPlacesWzorceDek_Alokacji()
{
    // The base lets go of the browse shell before that shell is destroyed. Both shells go while
    // their datasets still live: m_cds and m_editCds are destroyed only after this body.
    SetShell(nullptr);
    m_editShell.reset();
    m_shell.reset();
}

TPersistentDataSetShell *TDBPlacesWzorceDek_Alokacji::GetEditShell() { return m_editShell.get(); }

bool TDBPlacesWzorceDek_Alokacji::OpenEditShell(const Variant &Key, int Mode, const Variant &, int)
{
    return OpenOwnEditShell(m_editShell.get(), Key, Mode);
}

bool TDBPlacesWzorceDek_Alokacji::GUI_ExecuteEditor()
{
    return m_editShell && ExecuteRecordEditorShell(m_editShell.get(), BrowseCaption, true);
}

int TDBPlacesWzorceDek_Alokacji::GUI_ShowDictionary(int Mode, const QString &Caption)
{
    return ShowBrowseWindowModal(
        GetSysId(), m_shell->GetDataSet(), [this] { return new TFDBCWzorceDek_alokacji(this); }, Mode, true,
        m_shell.get(), Caption.isEmpty() ? BrowseCaption : Caption);
}

bool TDBPlacesWzorceDek_Alokacji::GUI_CloneCurrent()
{
    TDataSet *ds = m_shell ? m_shell->GetDataSet() : nullptr;
    IConnectSupport *work = ConnectSupport();
    if (!ds || !ds->Active() || ds->IsEmpty() || !work || !work->GetConnection())
        return false;
    // The current symbol is the text first proposed; the same variable then carries the user's
    // answer to the copy.
    QString symbol = ds->FieldByName(QStringLiteral("Symbol"))->AsString();
    if (!Screen().ValueDialogs().InputQuery(QStringLiteral("Klonowanie..."), QStringLiteral("Podaj symbol"), symbol))
        return false;
    QString message;
    const QString key = AllocationTemplates::CloneTemplate(work->GetConnection(), ds->FieldByName(QStringLiteral("GUID"))->AsString(),
                                                           symbol, message);
    // An empty key means that nothing was copied. The message then holds the reason, and the list
    // keeps its rows and position.
    if (key.isEmpty()) {
        ScreenError(message);
        return false;
    }
    // Closed first, so that OpenIfClosed really reads the rows again and LocateKeyValue can find
    // the copy among them.
    ds->Close();
    m_shell->OpenIfClosed(false);
    m_shell->LocateKeyValue(Variant(key));
    // The editor's result is not looked at: the copy exists by now, so leaving the editor without
    // saving still answers true.
    GUI_Edit(Variant(key), pemEdit, Variant(0), 0);
    return true;
}
