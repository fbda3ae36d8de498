/*
 * Answers the data framework's requests for windows by passing them to the dialog functions, and
 * supplies an in-memory debug log and a dataset search. Most methods of TDbGuiSupport only forward
 * their arguments. LookupCopyField, ChoiceByKey and ChoiceForField also carry the chosen value
 * back, and they change their target only after the user has accepted. InstallDbGuiServices
 * registers the objects through which the rest of the program reaches all this.
 */
#include "dialogs/DbGuiSupport.h"

#include "bases/GuiLogging_p.h"
#include "dialogs/EDBChoice.h"
#include "gridviews/E_PropFields.h"
#include "records/FRecord.h"
#include "search/EDBFind.h"
#include "search/ERadioChoiceDB.h"
#include "search/ESearchIncr.h"
#include "search/ESortDB.h"
#include "core/Exceptions.h"
#include "core/FormatDateTime.h"
#include "db/DataSet.h"
#include "services/ScreenApplication.h"
#include "services/ServiceRegistry.h"
#include "services/ShellServices.h"
#include "settings/RegKelt.h"
#include "shells/PersistentDataSetShell.h"

#include <QIcon>

namespace {
int askChanges(const QString &title, const QString &question)
{
    // Enter keeps the window as it is: saving or dropping the changes takes
    // a choice of its own.
    return Screen().Messages().ShowMessageFlags(title, question, MessageKindFlags(mbkQuestionCancel) | mbfDefButton3);
}

// Lets callers pass a null graphic, as ChoiceByKey does; the dialog then gets an empty icon.
QIcon iconOf(const QIcon *graphic) { return graphic ? *graphic : QIcon(); }

// An insert in progress counts as editing and is left alone, so the value lands in the new record.
void editUnlessEditing(TDataSet *dataSet)
{
    if (dataSet->State() != dsEdit && dataSet->State() != dsInsert)
        dataSet->Edit();
}

constexpr int ChoiceByKeyWidth = 700;
constexpr int ChoiceByKeyHeight = 500;
}   // namespace

// --- TDbGuiSupport

int TDbGuiSupport::AskCancelChanges()
{
    return askChanges(QStringLiteral("Anulowanie dokonanych zmian!"), QStringLiteral("Czy chcesz anulować dokonane zmiany ?"));
}

int TDbGuiSupport::AskSaveChanges()
{
    return askChanges(QStringLiteral("Dane uległy zmianie!"), QStringLiteral("Czy chcesz zachować dokonane zmiany ?"));
}

int TDbGuiSupport::AskConfirmOnServer()
{
    return askChanges(QStringLiteral("Dokonano modyfikacji danych!"),
                      QStringLiteral("Czy chcesz potwierdzić zmiany na serwerze ?"));
}

void TDbGuiSupport::ShowDatabaseError(int ErrorCode, const QString &Detail)
{
    // The text is built from the full code, but only its low 16 bits are passed on as the number:
    // 0x0001000A is passed as 10.
    Screen().Messages().ShowSystemError(DatabaseErrorText(ErrorCode, Detail), ErrorCode & 0xFFFF, mbkError);
    // The method is declared [[noreturn]], so Abort must not come back; code after a call to
    // ShowDatabaseError never runs.
    Abort();
}

bool TDbGuiSupport::FindDialog(TDataSet *DataSet, const QString &FieldName, const QString &InitialText, bool Compact,
                               int Left, int Top)
{
    // Noted before the dialog runs, so a cancelled search counts as well, and a null dataset
    // clears the name. FindOrSearch calls the dialog function directly and leaves the name as it
    // was.
    m_findDataSetName = DataSet ? DataSet->Name() : QString();
    return FindDialogOnDataSet(DataSet, FieldName, InitialText, Compact, Left, Top);
}

// The old find dialog is the fallback throughout: without a settings service, without the stored
// value, and when reading raises an Exception, which is logged and not passed on.
bool TDbGuiSupport::FindDialogPreferred()
{
    IRegKelt *settings = RegKelt();
    if (!settings)
        return true;
    try {
        return settings->ReadBool(QStringLiteral("Szukanie_inkrementalne_po_staremu"), true);
    } catch (const Exception &) {
        LogIgnoredError(lcGui(), QStringLiteral("Odczyt ustawienia Szukanie_inkrementalne_po_staremu"));
        return true;
    }
}

bool TDbGuiSupport::FindOrSearch(TDataSet *DataSet, const QString &FieldName, const QString &InitialText,
                                 bool Compact, int Left, int Top)
{
    if (FindDialogPreferred())
        return ExecuteFindDialog(DataSet, FieldName, InitialText, Compact, Left, Top);
    return ExecuteSearchIncr(DataSet, QString(), FieldName, InitialText, Compact, Left, Top);
}

// Copies from the record on which Source stands after the find dialog has succeeded. Source
// therefore stays moved, also for the caller.
bool TDbGuiSupport::LookupCopyField(TDataSet *Target, TDataSet *Source, const QString &TargetField,
                                    const QString &SourceField, const QString &SearchField, const QString &Value)
{
    if (!Target || !Source || !FindDialog(Source, SearchField, Value, false, 0, 0))
        return false;
    // Comes after the dialog, so a cancelled search does not put Target into edit mode. The change
    // is not posted here; that is left to the caller.
    editUnlessEditing(Target);
    Target->FieldByName(TargetField)->SetValue(Source->FieldByName(SourceField)->Value());
    return true;
}

bool TDbGuiSupport::ChoiceFromDataSetEx(const QString &Caption, TDataSet *DataSet, int Width, int Height,
                                        const QIcon *Graphic, const QString &InitialText)
{
    return ExecuteDBChoice(Caption, DataSet, Width, Height, iconOf(Graphic), {}, InitialText);
}

bool TDbGuiSupport::ChoiceFromShell(const QString &Caption, TPersistentDataSetShell *Shell, int Width, int Height,
                                    const QIcon *Graphic, const QString &InitialText)
{
    return ExecuteDBChoiceShell(Caption, Shell, Width, Height, iconOf(Graphic), {}, InitialText);
}

bool TDbGuiSupport::ChoiceEditable(const QString &Caption, TPersistentDataSetShell *Shell, int Width, int Height,
                                   const QIcon *Graphic, const QString &InitialText)
{
    return ExecuteDBChoiceEditable(Caption, Shell, Width, Height, iconOf(Graphic), {}, InitialText);
}

bool TDbGuiSupport::ChoiceChecked(const QString &Caption, TPersistentDataSetShell *Shell, int Width, int Height,
                                  const QIcon *Graphic, const QString &InitialText)
{
    return ExecuteDBChoiceChecked(Caption, Shell, Width, Height, iconOf(Graphic), {}, InitialText);
}

bool TDbGuiSupport::ChoiceEditFields(const QString &Caption, TPersistentDataSetShell *Shell, int Width, int Height,
                                     const QString &EditableFields, const QIcon *Graphic, const QString &InitialText)
{
    return ExecuteDBChoiceEditFields(Caption, Shell, Width, Height, EditableFields, iconOf(Graphic), {}, InitialText);
}

bool TDbGuiSupport::RadioChoice(const QString &Caption, TDataSet *DataSet, const QString &FieldNames)
{
    return ExecuteRadioChoiceDB(Caption, DataSet, FieldNames);
}

bool TDbGuiSupport::SortDialog(TDataSet *DataSet) { return DataSet && ExecuteSortDialog(DataSet); }

// The editor is limited to visibility, position, label and format. Without a dataset it is not
// opened and the answer is false.
bool TDbGuiSupport::FieldProperties(TDataSet *DataSet, TFieldPropsCollection *Props, TAggFieldPropsCollection *AggProps)
{
    Q_UNUSED(Props)
    return DataSet && ExecuteFieldPropsEditor(DataSet, 0, AggProps,
                                              TEPropFields::pfVisible | TEPropFields::pfPosition |
                                                  TEPropFields::pfLabel | TEPropFields::pfFormat);
}

bool TDbGuiSupport::ChoiceFromDataSet(const QString &Caption, TDataSet *DataSet, int Width, int Height)
{
    return ExecuteDBChoice(Caption, DataSet, Width, Height);
}

bool TDbGuiSupport::ChoiceFromDataSetWithGraphic(const QString &Caption, TDataSet *DataSet, int Width, int Height,
                                                 const QIcon *Graphic)
{
    return ExecuteDBChoice(Caption, DataSet, Width, Height, iconOf(Graphic));
}

// Key goes in as the present choice and comes out as the new one. When the answer is false it
// keeps its old value, though the shell may have moved to another record.
bool TDbGuiSupport::ChoiceByKey(TPersistentDataSetShell *Shell, Variant &Key, const QString &Caption,
                                const QString &InitialText)
{
    if (!Shell)
        return false;
    // An empty key is not looked up, and the window then opens with the shell where it already
    // stands.
    if (Key.HasValue())
        Shell->LocateKeyValue(Key);
    if (!ChoiceFromShell(Caption, Shell, ChoiceByKeyWidth, ChoiceByKeyHeight, nullptr, InitialText))
        return false;
    Key = Shell->GetKeyValue();
    return true;
}

// Works as ChoiceByKey does, with the field's value as the key. The result is written into the
// field's own dataset and left unposted.
bool TDbGuiSupport::ChoiceForField(TPersistentDataSetShell *Shell, TField *Field, const QString &Caption,
                                   const QString &InitialText)
{
    if (!Shell || !Field)
        return false;
    const Variant value = Field->Value();
    if (value.HasValue())
        Shell->LocateKeyValue(value);
    if (!ChoiceFromShell(Caption, Shell, ChoiceByKeyWidth, ChoiceByKeyHeight, nullptr, InitialText))
        return false;
    // Edit mode must come before SetValue, and only after acceptance, so that cancelling leaves
    // the dataset's state alone.
    editUnlessEditing(Field->DataSet());
    Field->SetValue(Shell->GetKeyValue());
    return true;
}

QWidget *TDbGuiSupport::ShowRecord(TDataSource *Source, QWidget *Owner)
{
    return Source ? CreateRecordWindow(Source, Owner) : nullptr;
}

// --- TDebugMiniModul

void TDebugMiniModul::AddLine(const QString &Text)
{
    const TDateTime now = Now();
    QString line = FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss.zzz"), now);
    if (!m_name.isEmpty())
        line += QStringLiteral(" [%1]").arg(m_name);
    line += QStringLiteral(": ") + Text;
    // Zero means that the clock has not started. The first line after creation or Clear starts it,
    // and later lines leave it running.
    if (m_start == 0)
        m_start = now;
    m_lines << line;
}

void TDebugMiniModul::Clear()
{
    m_lines.clear();
    m_start = 0;
    m_end = 0;
}

// Needs at least one AddLine since the last Clear, because that sets the start. With the first
// line at 10:00:00.000 and the end at 10:01:30.500, the closing line gives 00:01:30.500. The start
// is kept, so a second Finish measures from the same first line.
void TDebugMiniModul::Finish()
{
    m_end = Now();
    m_lines << QStringLiteral("Koniec! calosc wykonana w: ") +
            FormatDateTime(QStringLiteral("hh:nn:ss.zzz"), m_end - m_start);
}

// Puts the user's login in place of "[login]", with an underscore before it and without commas and
// dots. For the login "a.b" the name "import[login]" becomes "import_ab"; with no current user it
// becomes "import_". The result also becomes the file name.
void TDebugMiniModul::SetName(const QString &Name)
{
    QString name = Name;
    if (name.contains(QStringLiteral("[login]"))) {
        QString login = CurrentUser() ? CurrentUser()->GetLogin() : QString();
        login.remove(u',').remove(u'.');
        name.replace(QStringLiteral("[login]"), u'_' + login);
    }
    if (Name != m_name)
        m_name = name;
    m_fileName = name;
}

// --- TDBLocateObject

bool TDBLocateObject::LocateValue(const QString &FieldName, const QString &Value, bool Exact, bool CaseSensitive)
{
    if (!m_dataSet || !m_dataSet->Active())
        return false;
    // Both flags work in reverse, because the options loosen the match. Exact and CaseSensitive
    // both true give 0, the strict search; both false set the two options together.
    TLocateOptions options = 0;
    if (!Exact)
        options |= loPartialKey;
    if (!CaseSensitive)
        options |= loCaseInsensitive;
    try {
        return m_dataSet->Locate(FieldName, Variant(Value), options);
    } catch (...) {
        LogIgnoredError(lcGui(), QStringLiteral("Szukanie \"%1\" w polu %2").arg(Value, FieldName));
        return false;
    }
}

// ---

namespace {
// Each Make gives a new object without a dataset. The caller must use SetDataSet first, or
// LocateValue answers false.
class TDBLocateObjects final : public IDBLocateObjects {
public:
    std::shared_ptr<IDBLocateObject> Make() override { return std::make_shared<TDBLocateObject>(); }
};
}   // namespace

// Makes new objects on each call, so installing again starts with an empty debug log and no
// remembered find name.
void InstallDbGuiServices()
{
    Services::Install<IDbGuiSupport>(std::make_shared<TDbGuiSupport>());
    Services::Install<IDebugMiniModul>(std::make_shared<TDebugMiniModul>());
    Services::Install<IDBLocateObjects>(std::make_shared<TDBLocateObjects>());
}

// Empties the slots in the reverse order of installing. An object still held by a shared pointer
// elsewhere lives on until that pointer is released.
void RemoveDbGuiServices()
{
    Services::Install<IDBLocateObjects>(nullptr);
    Services::Install<IDebugMiniModul>(nullptr);
    Services::Install<IDbGuiSupport>(nullptr);
}
