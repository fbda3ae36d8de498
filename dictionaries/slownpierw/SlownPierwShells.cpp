/*
 * Reads and edits the two tables of primary dictionaries: slowniki_pierwotne_def with the
 * definitions and slowniki_pierwotne with their values, tied by GUID and Slownik_GUID. The
 * definition list reads the rows, and its clone filters them by folder and takes in new
 * definitions, whose trimmed name becomes the key. The value shell follows the current row of its
 * parent shell and guards system values. A further shell reads the values for look-ups, with an
 * integer form of each. The checks sit in the before-post and before-delete hooks, where a message
 * and Abort() stop the action.
 */
#include "dictionaries/slownpierw/SlownPierwShells.h"

#include "dictionaries/common/CloneApply.h"
#include "dictionaries/common/ValueListsSql.h"
#include "dictionaries/slownpierw/SlownPierwLabels.h"

#include "datasets/JClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "filters/FilterLiterals.h"
#include "services/ScreenApplication.h"
#include "sql/SQLText.h"

#include "core/Exceptions.h"

#include "connection/ConnectSupport.h"

#include <QScopedValueRollback>

namespace {

const QString fGUID = QStringLiteral("GUID");
const QString fNazwa = QStringLiteral("Nazwa");
const QString fKategorie = QStringLiteral("Kategorie");
const QString fSlownikGUID = QStringLiteral("Slownik_GUID");
const QString fSystem = QStringLiteral("System");
// The longest dictionary key (slowniki_pierwotne_def.GUID).
constexpr int MaxDictionaryKey = 38;

}   // namespace

QString DuplicateValueMessage(const QString &value)
{
    return QStringLiteral("Wartość <%1> już znajduje się w zestawie. Proszę poprawić tę wartość!").arg(value);
}

// ------------------------------------------------------------------ definitions

TShellSlownPierwDef::TShellSlownPierwDef(TComponent *owner) : TDBAppShellModify(owner)
{
    KeyFieldName = fGUID;
    ChangeTimeFieldName = QStringLiteral("alocaltime");
}

void TShellSlownPierwDef::GetDefaultSQL(QString &sql)
{
    sql = QStringLiteral("SELECT * FROM slowniki_pierwotne_def WHERE Unvisible = 0 ORDER BY Kategorie, nazwa ");
    SQLStage = ssNone;
}

void TShellSlownPierwDef::SetKategoria(const QString &folder)
{
    if (folder == m_kategoria)
        return;
    m_kategoria = folder;
    UpdateFilter();
}

void TShellSlownPierwDef::SetKategoriaExact(const QString &value)
{
    if (value == m_kategoriaExact)
        return;
    m_kategoriaExact = value;
    UpdateFilter();
}

// The exact value wins over the folder when both are set, as it does in the clone's UpdateFilter.
QString TShellSlownPierwDef::GetKategoria() const
{
    return m_kategoriaExact.isEmpty() ? m_kategoria : m_kategoriaExact;
}

bool ShellAllowsEditing(TPersistentDataSetBrowseShell *shell)
{
    if (!shell)
        return false;
    // The rights check runs as if an edit were under way; the rollback restores the shell's real
    // action on return.
    const QScopedValueRollback action(shell->CurrentAction, TPersistentDataSetBrowseShell::saEdit);
    int level = 0;
    return shell->CheckRightLevelOfShell(level);
}

// Both the action right and the rights level must allow the edit. A refusal also clears soEdit in
// Options, and a later grant does not set it again in this method.
bool TShellSlownPierwDef::CanEdit()
{
    const QScopedValueRollback action(CurrentAction, saEdit);
    if (CheckActionRight(sakBeforeRecordAction)) {
        int level = 0;
        if (CheckRightLevelOfShell(level))
            return true;
    }
    Options.setFlag(soEdit, false);
    return false;
}

void TShellSlownPierwDef::DataSetAfterOpen(TDataSet *dataSet)
{
    TDBAppShellModify::DataSetAfterOpen(dataSet);
    ApplySlownPierwDefLabels(dataSet);
}

void TShellSlownPierwDef::DataSetNewRecord(TDataSet *dataSet)
{
    TDBAppShellModify::DataSetNewRecord(dataSet);
    dataSet->FieldByName(fNazwa)->SetAsString(QStringLiteral("Nowy słownik"));
}

void TShellSlownPierwDef::DataSetBeforePost(TDataSet *dataSet)
{
    TDBAppShellModify::DataSetBeforePost(dataSet);
    auto *source = dynamic_cast<TShellSlownPierwDef *>(GetCloneSource());
    // Only a new row in a clone of the definition list is checked and given a key; changes to
    // existing rows pass, so their GUID stays as it is.
    if (!source || dataSet->State() != dsInsert)
        return;
    const QString name = dataSet->FieldByName(fNazwa)->AsString().trimmed();
    // The key is compared as the server compares it (its collation), and
    // also among the rows of the list not yet sent.
    bool taken = name.isEmpty();
    if (!taken && source->GetDataSet() && source->GetDataSet()->Active())
        taken = !source->GetDataSet()->Lookup(fGUID, Variant(name), fGUID).IsNull();
    // The server is asked only when the local list has no match, since a dictionary may have been
    // added there after the list was read.
    if (!taken && ConnectSupport())
        taken = !SqlValue(QStringLiteral("SELECT GUID FROM slowniki_pierwotne_def WHERE GUID = %1").arg(SqlText(name)))
                     .IsNull();
    if (taken) {
        ScreenMessage(DuplicateValueMessage(name));
        Abort();
    }
    // A name of 38 characters passes and one of 39 is refused. The length is taken after trimming,
    // as the trimmed text is what goes into GUID.
    if (name.size() > MaxDictionaryKey) {
        ScreenMessage(QStringLiteral("Nazwa nowego słownika staje się jego kluczem i może mieć najwyżej %1 znaków.")
                        .arg(MaxDictionaryKey));
        Abort();
    }
    dataSet->FieldByName(fGUID)->SetAsString(name);
    // FolderAll stands for no folder, so it is stored as empty text and not as a category.
    dataSet->FieldByName(fKategorie)->SetAsString(Kategoria() == FolderAll ? QString() : Kategoria());
}

TShellSlownPierwDefClone::TShellSlownPierwDefClone(TComponent *owner) : TShellSlownPierwDef(owner)
{
    connect(this, &TShellSlownPierwDefClone::CloneStateChanged, this, &TShellSlownPierwDefClone::cloneStateChanged);
}

void TShellSlownPierwDefClone::UpdateFilter()
{
    TDataSet *dataSet = GetDataSet();
    if (!GetCloneSource() || !dataSet)
        return;
    QString condition;
    // An exact category is compared without wildcards, while a folder matches anywhere in the
    // field: folder "ABC" gives the pattern %ABC%. The % signs are added after EscapeLikeLiteral,
    // so it does not process them as part of the name.
    if (!KategoriaExact().isEmpty())
        condition = QStringLiteral("Kategorie like %1 ").arg(QuoteFilterLiteral(EscapeLikeLiteral(KategoriaExact())));
    else if (!Kategoria().isEmpty() && Kategoria() != FolderAll)
        condition = QStringLiteral("Kategorie like %1 ")
                        .arg(QuoteFilterLiteral(u'%' + EscapeLikeLiteral(Kategoria()) + u'%'));
    dataSet->SetFilter(condition);
    // An empty condition switches filtering off, which shows every row of the source.
    dataSet->SetFiltered(!condition.isEmpty());
}

void TShellSlownPierwDefClone::cloneStateChanged(bool active)
{
    // The filter is built again here because UpdateFilter does nothing while there is no clone
    // source, so a folder set earlier takes effect only now.
    if (active) {
        ApplySlownPierwDefLabels(GetDataSet());
        UpdateFilter();
    }
}

TShellESlownPierwDef::TShellESlownPierwDef(TComponent *owner) : TDBAppShellModify(owner) { KeyFieldName = fGUID; }

void TShellESlownPierwDef::DataSetAfterOpen(TDataSet *dataSet)
{
    TDBAppShellModify::DataSetAfterOpen(dataSet);
    ApplySlownPierwDefLabels(dataSet);
}

void TShellESlownPierwDef::GetDefaultSQL(QString &sql)
{
    // Unlike the list, this query does not test Unvisible, so a hidden dictionary can be found by
    // its key too.
    sql = QStringLiteral("SELECT * FROM slowniki_pierwotne_def ");
    SQLStage = ssNone;
}

// ------------------------------------------------------------------ values

TShellESlownPierw::TShellESlownPierw(TComponent *owner) : TDBAppShellModify(owner)
{
    KeyFieldName = QStringLiteral("Slownik_GUID;Value");
    RestrictToKey = false;
}

// Takes the key from the parent's current row and remembers it; while the parent has no data, the
// last remembered key is used.
QString TShellESlownPierw::GetSlownikGUID()
{
    if (TPersistentDataSetBrowseShell *master = ParentShell(); master && master->HasData())
        m_slownikGUID = master->FieldByName(fGUID)->AsString();
    return m_slownikGUID;
}

void TShellESlownPierw::GetDefaultSQL(QString &sql)
{
    sql = QStringLiteral("SELECT * FROM slowniki_pierwotne ORDER BY Slownik_GUID, DisplayValue   ");
    const QString guid = GetSlownikGUID();
    // Without a key the values of all dictionaries are read. The condition goes through
    // AddSQLWhere because the text already ends in ORDER BY, where an appended WHERE would be
    // invalid.
    if (!guid.isEmpty())
        sql = AddSQLWhere(sql, QStringLiteral("Slownik_GUID = %1 ").arg(SqlText(guid)), oaAND);
    SQLStage = ssNone;
}

void TShellESlownPierw::CheckNotSystem()
{
    TField *system = FindField(fSystem);
    if (!system)
        return;
    // The old value counts as well, so a system row cannot be freed by editing the flag: changing
    // System from 1 to 0 gives AsInteger 0 but OldValue 1, and is refused. A new row has no stored
    // value to compare.
    const bool wasSystem = GetDataSet()->State() != dsInsert && system->OldValue().ToInt() == 1;
    if (system->AsInteger() == 1 || wasSystem) {
        ScreenMessage(SystemValueMessage);
        Abort();
    }
}

void TShellESlownPierw::DataSetNewRecord(TDataSet *dataSet)
{
    TDBAppShellModify::DataSetNewRecord(dataSet);
    dataSet->FieldByName(fSlownikGUID)->SetAsString(GetSlownikGUID());
    // Starting at 0 lets a new row pass CheckNotSystem when it is posted.
    dataSet->FieldByName(fSystem)->SetAsInteger(0);
}

void TShellESlownPierw::DataSetBeforePost(TDataSet *dataSet)
{
    TDBAppShellModify::DataSetBeforePost(dataSet);
    CheckNotSystem();
}

void TShellESlownPierw::DataSetBeforeDelete(TDataSet *dataSet)
{
    TDBAppShellModify::DataSetBeforeDelete(dataSet);
    CheckNotSystem();
}

void TShellESlownPierw::DataSetAfterOpen(TDataSet *dataSet)
{
    TDBAppShellModify::DataSetAfterOpen(dataSet);
    ApplySlownPierwValueLabels(dataSet);
    if (m_clone)
        if (auto *cds = dynamic_cast<TClientDataSet *>(dataSet)) {
            // The clone is attached again at each open of the values and labelled separately,
            // because it has field objects of its own.
            m_clone->CloneCursor(cds, false, true);
            ApplySlownPierwValueLabels(m_clone);
        }
}

bool TShellESlownPierw::EditRecordWithDetails(const Variant &key, TRecordAction action, bool callAfterHook)
{
    // Called for its side effect: the parent's current key is remembered before the base method
    // starts the edit.
    GetSlownikGUID();
    return TDBAppShellModify::EditRecordWithDetails(key, action, callAfterHook);
}

// ------------------------------------------------------------------ look-up values

TShlValueLookupsSlownikPierw::TShlValueLookupsSlownikPierw(TComponent *owner) : TFlatCDSShell(owner)
{
    KeyFieldName = QStringLiteral("Slownik_GUID;Value");
}

void TShlValueLookupsSlownikPierw::GetDefaultSQL(QString &sql)
{
    // "Value=0" would compare the text as a number, which warns for "7x" and
    // fails under the session's strict mode once the result goes on to a
    // routine: _VarNumber reads it as the server does, without the warning.
    sql = QStringLiteral("SELECT *,  _VarInt(IF(Value!='0' AND _VarNumber(Value)=0, NULL, _VarInt(Value))) AS ValueINT,    "
                         "_VarStr(IF(Value!='0' AND _VarNumber(Value)=0, 'Wart. nieznana', DisplayValue)) AS DisplayValueINT "
                         "FROM slowniki_pierwotne ORDER BY Slownik_GUID, DisplayValue   ");
    if (!m_slownik.isEmpty())
        sql = AddSQLWhere(sql, QStringLiteral("Slownik_GUID = %1 ").arg(SqlText(m_slownik)), oaAND);
    SQLStage = ssNone;
}

void TShlValueLookupsSlownikPierw::SetSlownik(const QString &key)
{
    // Asking for the current key again does not read the values anew.
    if (key == m_slownik)
        return;
    m_slownik = key;
    Close();
    RefreshCycle(false);
    // Must follow the refresh, since SetupColumns needs an open dataset and sets up the fields
    // made by that open.
    SetupColumns();
}

void TShlValueLookupsSlownikPierw::SetupColumns()
{
    TDataSet *dataSet = GetDataSet();
    if (!dataSet || !dataSet->Active())
        return;
    // Everything is hidden first, so ValueINT and DisplayValueINT stay out of sight while
    // remaining readable; DisplayValue then comes first and Value second.
    for (int i = 0; i < dataSet->FieldCount(); ++i)
        dataSet->Fields()[i]->SetVisible(false);
    if (TField *display = dataSet->FindField(QStringLiteral("DisplayValue"))) {
        display->SetVisible(true);
        display->SetIndex(0);
        display->SetDisplayLabel(QStringLiteral("Wartość"));
    }
    if (TField *value = dataSet->FindField(QStringLiteral("Value"))) {
        value->SetVisible(true);
        value->SetIndex(1);
    }
}

int TShellSlownPierwDefClone::DoApplyUpdates(int maxErrors)
{
    const int errors = ApplyCloneChanges(this, maxErrors);
    // A negative answer from ApplyCloneChanges hands the changes to the shell's inherited apply; 0
    // or more is returned as it is.
    return errors < 0 ? TShellSlownPierwDef::DoApplyUpdates(maxErrors) : errors;
}
