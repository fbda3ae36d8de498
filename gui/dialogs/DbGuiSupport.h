#pragma once
// The window framework's side of the data framework's services: the
// questions about unsaved changes and the database errors (TDbGuiSupport),
// the debug log (TDebugMiniModul) and the locate object that searches a
// dataset by a field value (TDBLocateObject). InstallDbGuiServices puts them
// into the foundation's slots (InitGuiServices calls it);
// RemoveDbGuiServices empties the slots again.

#include "core/DateTime.h"
#include "services/DbGuiSupport.h"
#include "stored/JDBIntf.h"

class QWidget;
class TDataSource;

class TDbGuiSupport : public IDbGuiSupport {
public:
    int AskCancelChanges() override;
    int AskSaveChanges() override;
    int AskConfirmOnServer() override;
    [[noreturn]] void ShowDatabaseError(int ErrorCode, const QString &Detail) override;
    bool FindDialog(TDataSet *DataSet, const QString &FieldName, const QString &InitialText, bool Compact, int Left,
                    int Top) override;
    bool FindOrSearch(TDataSet *DataSet, const QString &FieldName, const QString &InitialText, bool Compact, int Left,
                      int Top) override;
    bool LookupCopyField(TDataSet *Target, TDataSet *Source, const QString &TargetField, const QString &SourceField,
                         const QString &SearchField, const QString &Value) override;
    bool ChoiceFromDataSetEx(const QString &Caption, TDataSet *DataSet, int Width, int Height, const QIcon *Graphic,
                             const QString &InitialText) override;
    bool ChoiceFromShell(const QString &Caption, TPersistentDataSetShell *Shell, int Width, int Height,
                         const QIcon *Graphic, const QString &InitialText) override;
    bool ChoiceEditable(const QString &Caption, TPersistentDataSetShell *Shell, int Width, int Height,
                        const QIcon *Graphic, const QString &InitialText) override;
    bool ChoiceChecked(const QString &Caption, TPersistentDataSetShell *Shell, int Width, int Height,
                       const QIcon *Graphic, const QString &InitialText) override;
    bool ChoiceEditFields(const QString &Caption, TPersistentDataSetShell *Shell, int Width, int Height,
                          const QString &EditableFields, const QIcon *Graphic, const QString &InitialText) override;
    bool RadioChoice(const QString &Caption, TDataSet *DataSet, const QString &FieldNames) override;
    bool SortDialog(TDataSet *DataSet) override;
    bool FieldProperties(TDataSet *DataSet, TFieldPropsCollection *Props, TAggFieldPropsCollection *AggProps) override;
    bool ChoiceFromDataSet(const QString &Caption, TDataSet *DataSet, int Width, int Height) override;
    bool ChoiceFromDataSetWithGraphic(const QString &Caption, TDataSet *DataSet, int Width, int Height,
                                      const QIcon *Graphic) override;
    bool ChoiceByKey(TPersistentDataSetShell *Shell, Variant &Key, const QString &Caption,
                     const QString &InitialText) override;
    bool ChoiceForField(TPersistentDataSetShell *Shell, TField *Field, const QString &Caption,
                        const QString &InitialText) override;

    // The record window over the data source, owned by the owner (a Qt
    // parent); not shown. Nothing without a data source.
    QWidget *ShowRecord(TDataSource *Source, QWidget *Owner);

    // The name of the dataset the find dialog last ran over (FindDialog).
    const QString &LastFindDataSetName() const { return m_findDataSetName; }
    // Which dialog FindOrSearch opens: the setting, true when it is missing.
    static bool FindDialogPreferred();

private:
    QString m_findDataSetName;
};

class TDebugMiniModul : public IDebugMiniModul {
public:
    void AddLine(const QString &Text) override;
    void Flush() override {}
    void Clear() override;
    void Finish() override;
    QString GetName() const override { return m_name; }
    void SetName(const QString &Name) override;
    QStringList Lines() const override { return m_lines; }
    QString FileName() const { return m_fileName; }

private:
    TDateTime m_start = 0;
    TDateTime m_end = 0;
    QString m_name;
    QString m_fileName = QStringLiteral("debug.txt");
    QStringList m_lines;
};

class TDBLocateObject : public TDBLocateObjectPersist {
public:
    TDataSet *GetDataSet() override { return m_dataSet; }
    void SetDataSet(TDataSet *DataSet) override { m_dataSet = DataSet; }
    // Moves an open dataset to the first record whose field holds the value
    // (the whole value when Exact, else one starting with it; with or
    // without regard to case) and answers whether one was found. A search
    // that raises (no such field, a value the field cannot hold) is logged
    // and answers false.
    bool LocateValue(const QString &FieldName, const QString &Value, bool Exact, bool CaseSensitive) override;

private:
    TDataSet *m_dataSet = nullptr;   // not owned
};

void InstallDbGuiServices();
void RemoveDbGuiServices();
