#pragma once
// What the data framework asks of the windows without knowing them: the
// questions about unsaved changes, database errors told in words, and the
// debug log. The window framework installs the objects at start-up
// (InstallDbGuiServices); until then the slots are empty.

#include "services/ServiceRegistry.h"
#include "core/Variant.h"

#include <QString>
#include <QStringList>
#include <memory>

class QIcon;
class TAggFieldPropsCollection;
class TDataSet;
class TFieldPropsCollection;
class TField;
class TPersistentDataSetShell;

// Database error codes told in words by ShowDatabaseError.
enum TDatabaseErrorCode : int {
    dbeKeyViol = 9729,
    dbeRequiredField = 9732,
    dbePartNumber = 9733,
    dbeDetailRecordsExist = 9734,
    dbeRecordLocked = 10241
};

class IDbGuiSupport {
public:
    virtual ~IDbGuiSupport() = default;
    // Yes/No/Cancel questions; each answers the button (idYes 6, idNo 7,
    // idCancel 2), and idYes without asking when there is no screen service.
    // "Anulowanie dokonanych zmian!" / "Czy chcesz anulować dokonane zmiany ?"
    virtual int AskCancelChanges() = 0;
    // "Dane uległy zmianie!" / "Czy chcesz zachować dokonane zmiany ?"
    virtual int AskSaveChanges() = 0;
    // "Dokonano modyfikacji danych!" / "Czy chcesz potwierdzić zmiany na serwerze ?"
    virtual int AskConfirmOnServer() = 0;
    // Shows the code's text (DatabaseErrorText) with the system's text for
    // the code as an error, then abandons the operation silently (raises EAbort).
    [[noreturn]] virtual void ShowDatabaseError(int ErrorCode, const QString &Detail) = 0;

    // The dialogs answer true when the user closed them with OK; the dataset
    // or shell is then on the chosen record. A graphic may be nullptr.

    // The find dialog over the dataset (the field searched: the given one,
    // else the dataset's sort field), at Left and Top when either is not 0.
    virtual bool FindDialog(TDataSet *DataSet, const QString &FieldName, const QString &InitialText, bool Compact,
                            int Left, int Top) = 0;
    // The find dialog while the setting "Szukanie_inkrementalne_po_staremu"
    // is on (the default), else the incremental search.
    virtual bool FindOrSearch(TDataSet *DataSet, const QString &FieldName, const QString &InitialText, bool Compact,
                              int Left, int Top) = 0;
    // Finds a record of Source (by SearchField, Value as the initial text);
    // when one is confirmed, Target's TargetField takes its SourceField
    // (Target goes into Edit unless editing or inserting already).
    virtual bool LookupCopyField(TDataSet *Target, TDataSet *Source, const QString &TargetField,
                                 const QString &SourceField, const QString &SearchField, const QString &Value) = 0;
    virtual bool ChoiceFromDataSetEx(const QString &Caption, TDataSet *DataSet, int Width, int Height,
                                     const QIcon *Graphic, const QString &InitialText) = 0;
    virtual bool ChoiceFromShell(const QString &Caption, TPersistentDataSetShell *Shell, int Width, int Height,
                                 const QIcon *Graphic, const QString &InitialText) = 0;
    virtual bool ChoiceEditable(const QString &Caption, TPersistentDataSetShell *Shell, int Width, int Height,
                                const QIcon *Graphic, const QString &InitialText) = 0;
    virtual bool ChoiceChecked(const QString &Caption, TPersistentDataSetShell *Shell, int Width, int Height,
                               const QIcon *Graphic, const QString &InitialText) = 0;
    virtual bool ChoiceEditFields(const QString &Caption, TPersistentDataSetShell *Shell, int Width, int Height,
                                  const QString &EditableFields, const QIcon *Graphic,
                                  const QString &InitialText) = 0;
    // One row of a small dataset shown with the ";" list of fields.
    virtual bool RadioChoice(const QString &Caption, TDataSet *DataSet, const QString &FieldNames) = 0;
    // The sort dialog; false without a dataset.
    virtual bool SortDialog(TDataSet *DataSet) = 0;
    // The field properties editor over the dataset's fields, every option
    // on (the aggregates' links from AggProps); on OK the fields have taken
    // the edits. False without a dataset.
    virtual bool FieldProperties(TDataSet *DataSet, TFieldPropsCollection *Props,
                                 TAggFieldPropsCollection *AggProps) = 0;
    virtual bool ChoiceFromDataSet(const QString &Caption, TDataSet *DataSet, int Width, int Height) = 0;
    virtual bool ChoiceFromDataSetWithGraphic(const QString &Caption, TDataSet *DataSet, int Width, int Height,
                                              const QIcon *Graphic) = 0;
    // The shell's choice (700 x 500) starting on Key when it has a value; on
    // OK Key takes the chosen key. False without a shell.
    virtual bool ChoiceByKey(TPersistentDataSetShell *Shell, Variant &Key, const QString &Caption,
                             const QString &InitialText) = 0;
    // The same for a field's value; on OK the field takes the chosen key (its
    // dataset goes into Edit unless editing or inserting already).
    virtual bool ChoiceForField(TPersistentDataSetShell *Shell, TField *Field, const QString &Caption,
                                const QString &InitialText) = 0;
};

// The text of a database error code (its low 16 bits; empty for a code
// without one), followed by " \r" and the detail when one is given.
QString DatabaseErrorText(int ErrorCode, const QString &Detail);

IDbGuiSupport *DbGuiSupport();

// Timed lines collected in memory.
class IDebugMiniModul {
public:
    virtual ~IDebugMiniModul() = default;
    // "yyyy-mm-dd hh:nn:ss.zzz [name]: text" (no brackets without a name);
    // the first line starts the clock.
    virtual void AddLine(const QString &Text) = 0;
    // The lines are not written anywhere.
    virtual void Flush() = 0;
    virtual void Clear() = 0;
    // Adds "Koniec! calosc wykonana w: hh:nn:ss.zzz", the time since the first line.
    virtual void Finish() = 0;
    virtual QString GetName() const = 0;
    // "[login]" in the name becomes "_" and the logged user's login without
    // "," and ".".
    virtual void SetName(const QString &Name) = 0;
    virtual QStringList Lines() const = 0;
};

IDebugMiniModul *DebugMiniModul();
