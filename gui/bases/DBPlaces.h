#pragma once
// Places: the one entry object of a register. Other modules reach a register
// only through its place (IDBPlacesPersistant): to open its browse window,
// to let the user choose a record for a key or for a field of another
// dataset, to find a record, to add, edit or delete one through the
// register's editor, to copy a lookup value, to refresh rows changed
// elsewhere, or to show a record in the register's window.
//
// TDBPlacesPersistant supplies the generic behaviour of every operation over
// the bound browse shell through the data framework's GUI support
// (IDbGuiSupport); TDBPlaces is the base of the registers' places, which
// override what their register needs (GUI_Browse, GUI_Choice,
// GUI_ExecuteEditor, GetEditShell, OpenEditShell, CanDelete).
//
// A place registers itself with the message bus when it is made and hears
// "UPDATEUPRAWNIENIA", "UPDATEREGSETTINGS" and "CATCOLCHANGED". Places are
// held by std::shared_ptr: the area's GUI data module makes them, binds the
// shell and publishes them; they live to the end of the program.

#include "core/Variant.h"
#include "services/PlacesActor.h"

#include <QIcon>
#include <QObject>
#include <QString>
#include <memory>

class TArrayIN;
class TDataSet;
class TField;
class TPersistentDataSetBrowseShell;
class TPersistentDataSetShell;
class IUpodobania;

// The edit modes of GUI_Edit (the edit shell interprets all but delete).
enum TPlaceEditMode : int { pemDelete = 1, pemEdit = 2, pemNew = 3 };

class IDBPlacesPersistant {
public:
    virtual ~IDBPlacesPersistant() = default;
    virtual IDBPlacesPersistant *SetRefreshMode(int Mode) = 0;
    // An image of a field of the dataset's current record; false: none.
    virtual bool GetFieldImage(TDataSet *DataSet, int &ImageIndex, QObject *&ImageList, const QString &FieldName) = 0;
    virtual QIcon GetIcon() = 0;
    virtual int GetSysId() = 0;
    virtual void SetSysId(int SysId) = 0;
    virtual TPersistentDataSetShell *GetShell() = 0;
    virtual void SetShell(TPersistentDataSetShell *Shell) = 0;
    virtual QObject *GetObjectByKind(int Kind, const Variant &Key, TDataSet *DataSet) = 0;
    virtual Variant GetCurrentKey() = 0;
    virtual bool LocateKey(const Variant &Key) = 0;
    virtual QString GetLookupFieldName() = 0;
    virtual QString GetSearchFieldName() = 0;
    virtual void SetLookupFieldName(const QString &Name) = 0;
    virtual void SetSearchFieldName(const QString &Name) = 0;
    virtual bool CanDelete() = 0;
    virtual bool GetUseEditor() = 0;
    virtual IDBPlacesPersistant *SetUseEditor(bool Flag) = 0;
    // Mode pemEdit, pemNew or pemDelete (or a mode of the register's own);
    // true when the record was saved or deleted.
    virtual bool GUI_Edit(const Variant &Key, int Mode, const Variant &Context, int Option) = 0;
    virtual bool GUI_ExecuteEditor() = 0;
    virtual bool GUI_Reserved4() = 0;
    // The register's browse window, modally; true when it closed with OK.
    virtual bool GUI_Browse() = 0;
    // The register's choice starting on Key; on OK Key takes the chosen key.
    virtual bool GUI_Choice(Variant &Key, const QString &Caption) = 0;
    virtual bool GUI_ChoiceGeneric(Variant &Key, const QString &Caption) = 0;
    virtual bool GUI_Reserved1(const QString &) = 0;
    // The choice for a field of another record; on OK the field takes the
    // chosen key (its dataset goes into Edit). Cancel changes nothing.
    virtual bool GUI_ChoiceForField(TField *Field, const QString &Caption) = 0;
    // The same, locating and assigning by the named field instead of the key.
    virtual bool GUI_ChoiceForFieldByKey(TField *Field, const QString &KeyFieldName, const QString &Caption) = 0;
    virtual bool GUI_Reserved2(const QString &) = 0;
    virtual bool GUI_Reserved3(const QString &, const QString &) = 0;
    virtual bool GUI_ChoiceList(const QString &Caption, const Variant &First, const Variant &Second,
                                bool CheckMarks) = 0;
    // "Brak danych" for an empty register, "Brak takiej pozycji w tym
    // widoku" for an unknown key; otherwise the register's node opens on it.
    virtual void GUI_ShowPosition(const Variant &Key) = 0;
    virtual void GUI_Open(int SysId) = 0;
    virtual void RefreshKey(const Variant &Key) = 0;
    virtual void RefreshKeys(const TArrayIN *Keys) = 0;
    virtual void RefreshChangedRows() = 0;
    virtual void RefreshData() = 0;
    virtual void RefreshAfterEdit(const Variant &Key, int Mode, const Variant &Context,
                                  TPersistentDataSetShell *EditShell) = 0;
    virtual bool GUI_Reserved5() = 0;
    virtual bool GUI_FindText(const QString &Text) = 0;
    virtual bool GUI_Find(TDataSet *DataSet, const QString &InitialText, bool Compact) = 0;
    virtual bool GUI_LookupToDataSet(TDataSet *Target, const QString &TargetFieldName, const QString &Value) = 0;
    virtual bool GUI_LookupToDataSetEx(TDataSet *Target, const QString &TargetFieldName, const QString &Value) = 0;
    virtual void AfterEditInShell(const Variant &HookArgument, bool HookFlag) = 0;
    virtual void GUI_EditInShell(const Variant &Key, const Variant &HookArgument, bool HookFlag, int Option) = 0;
    virtual void GUI_Reserved7() = 0;
    virtual void GUI_ExecuteCommand(const Variant &Key, int Command, const Variant &Argument) = 0;
    virtual void GetKeyDisplayText(const Variant &Key, QString &Text) = 0;
    virtual TPersistentDataSetShell *GetEditShell() = 0;
    virtual bool OpenEditShell(const Variant &Key, int Mode, const Variant &Context, int Option) = 0;
    virtual bool AfterEdit() = 0;
    virtual bool GUI_LookupByShellFields(TDataSet *Target, const QString &TargetFieldName, const QString &Value) = 0;
    virtual IUpodobania *GetPreferences() = 0;
    virtual bool SavePreferences() = 0;
    virtual QString GetSearchText() = 0;
    virtual void SetSearchText(const QString &Text) = 0;
    virtual void RightsChanged() = 0;
    virtual int GetKindCode() = 0;
    virtual void *GetExtraInterface() = 0;
};

class TDBPlacesPersistant : public QObject, public IPlacesActor, public IDBPlacesPersistant {
    Q_OBJECT
public:
    // The refresh mode after construction: refresh the keys the edit shell
    // applied.
    static constexpr int DefaultRefreshMode = 4;
    // The question of a delete through GUI_Edit.
    static inline const QString DeleteQuestion = QStringLiteral("Czy chcesz usunąć tę pozycję?");
    // Said when the edit shell does not stand on the record GUI_Edit asked for.
    static inline const QString RecordGoneMessage =
        QStringLiteral("Wskazanej pozycji nie ma już w bazie danych (mogła zostać usunięta przez innego użytkownika).");

    TDBPlacesPersistant();
    ~TDBPlacesPersistant() override;
    // Runs InitPreferences; call once after construction (the factory
    // functions of the places do).
    void Initialize();

    // The bound shell as a browse shell (nullptr for another kind).
    TPersistentDataSetBrowseShell *BrowseShell() const;

    bool UseEditor = false;
    int RefreshMode = DefaultRefreshMode;
    QString SearchText;
    int EditMode = 0;

    // --- Virtual operations
    virtual void InitPreferences();
    virtual std::shared_ptr<IUpodobania> CreatePreferences() { return nullptr; }
    QIcon GetIcon() override;
    bool GetFieldImage(TDataSet *, int &, QObject *&, const QString &) override { return false; }
    Variant GetCurrentKey() override;
    bool LocateKey(const Variant &Key) override;
    int GetSysId() override { return m_sysId; }
    void SetSysId(int SysId) override { m_sysId = SysId; }
    virtual void ShellChanged() {}
    QObject *GetObjectByKind(int, const Variant &, TDataSet *) override { return nullptr; }
    bool CanDelete() override { return false; }
    QString GetSearchText() override { return SearchText; }
    void SetSearchText(const QString &Text) override { SearchText = Text; }
    IUpodobania *GetPreferences() override { return m_preferences.get(); }
    void RightsChanged() override {}
    virtual void SettingsChanged() {}
    virtual void CategoryColumnsChanged() {}
    int GetKindCode() override { return 5; }
    Variant GetActorId() override { return Variant(m_sysId); }
    void HandlePlacesMessage(QObject *Sender, const Variant &Message, const Variant &First, const Variant &Second,
                             bool &Handled) override;
    bool GUI_Edit(const Variant &Key, int Mode, const Variant &Context, int Option) override;
    bool GetUseEditor() override { return UseEditor; }
    IDBPlacesPersistant *SetUseEditor(bool Flag) override;
    bool GUI_ExecuteEditor() override { return false; }
    virtual bool GUI_Reserved6() { return false; }
    bool GUI_Reserved4() override { return false; }
    bool GUI_Browse() override { return false; }
    bool GUI_Choice(Variant &Key, const QString &Caption) override;
    bool GUI_ChoiceGeneric(Variant &Key, const QString &Caption) override;
    bool GUI_ChoiceForField(TField *Field, const QString &Caption) override;
    bool GUI_ChoiceForFieldByKey(TField *Field, const QString &KeyFieldName, const QString &Caption) override;
    bool GUI_ChoiceList(const QString &Caption, const Variant &First, const Variant &Second,
                        bool CheckMarks) override;
    bool GUI_Reserved5() override { return false; }
    bool GUI_Find(TDataSet *DataSet, const QString &InitialText, bool Compact) override;
    bool GUI_LookupToDataSet(TDataSet *Target, const QString &TargetFieldName, const QString &Value) override;
    bool GUI_LookupToDataSetEx(TDataSet *Target, const QString &TargetFieldName, const QString &Value) override
    {
        return GUI_LookupToDataSet(Target, TargetFieldName, Value);
    }
    void GUI_ShowPosition(const Variant &Key) override;
    void GUI_Open(int SysId) override;
    void RefreshKey(const Variant &Key) override;
    void RefreshKeys(const TArrayIN *Keys) override;
    void RefreshChangedRows() override;
    void RefreshData() override;
    void RefreshAfterEdit(const Variant &Key, int Mode, const Variant &Context,
                          TPersistentDataSetShell *EditShell) override;
    void AfterEditInShell(const Variant &, bool) override {}
    void GUI_EditInShell(const Variant &Key, const Variant &HookArgument, bool HookFlag, int Option) override;
    void GUI_Reserved7() override {}
    void GUI_ExecuteCommand(const Variant &, int, const Variant &) override {}
    void GetKeyDisplayText(const Variant &, QString &Text) override { Text.clear(); }
    TPersistentDataSetShell *GetEditShell() override { return nullptr; }
    bool OpenEditShell(const Variant &, int Mode, const Variant &, int) override
    {
        EditMode = Mode;
        return false;
    }
    bool AfterEdit() override { return true; }
    bool GUI_LookupByShellFields(TDataSet *Target, const QString &TargetFieldName, const QString &Value) override;
    bool SavePreferences() override;
    void *GetExtraInterface() override { return nullptr; }

    // --- Accessors of the interface
    IDBPlacesPersistant *SetRefreshMode(int Mode) override;
    TPersistentDataSetShell *GetShell() override { return m_shell; }
    void SetShell(TPersistentDataSetShell *Shell) override;
    QString GetLookupFieldName() override { return m_lookupFieldName; }
    QString GetSearchFieldName() override { return m_searchFieldName; }
    void SetLookupFieldName(const QString &Name) override { m_lookupFieldName = Name; }
    void SetSearchFieldName(const QString &Name) override { m_searchFieldName = Name; }
    bool GUI_Reserved1(const QString &) override { return false; }
    bool GUI_Reserved2(const QString &) override { return false; }
    bool GUI_Reserved3(const QString &, const QString &) override { return false; }
    bool GUI_FindText(const QString &Text) override;

private:
    TPersistentDataSetShell *m_shell = nullptr;   // not owned
    int m_sysId = 0;
    QString m_searchFieldName;
    QString m_lookupFieldName;
    std::shared_ptr<IUpodobania> m_preferences;
    QString m_savedPreferences;   // the settings text last loaded or saved
};

class TDBPlaces : public TDBPlacesPersistant {
    Q_OBJECT
public:
    using TDBPlacesPersistant::TDBPlacesPersistant;
};

// Makes a place of the class and runs its Initialize.
template <class T, class... Args> std::shared_ptr<T> CreatePlace(Args &&...args)
{
    auto place = std::make_shared<T>(std::forward<Args>(args)...);
    place->Initialize();
    return place;
}
