#pragma once
// TDBPlacesSlowniki: the place of a simple dictionary. Its browse and choice
// show the dictionary window TFDBCSlowniki over the place's shell; its edit
// shell is that shell itself, and New and Edit open the one-record editor
// over it (the record is applied through the shell, which writes its
// activity-log entries). Delete asks, then deletes the record on the server,
// only where the dictionary allows it (CanDelete).
//
// The places are registered by node id in DictionaryPlaceMap and found by
// PlaceSlowniki; the area's registration fills the map
// (dictionaries/register/windows/DictionaryPlaces.h).

#include "bases/DBPlaces.h"

#include <map>
#include <memory>

class TClientDataSetBrowseShell;
class TJSQLClientDataSet;
class TPersistentDataSetBrowseShell;

// Node ids of the places the registration makes beside the general dictionaries.
inline constexpr int CalendarSysId = 5120;
inline constexpr int LanguagesSysId = 5180;
inline constexpr int DemoRegisterSysId = 2040;
inline const QString CalendarCaption = QStringLiteral("Kalendarz dni wolnych i świąt");
inline const QString DemoRegisterCaption = QStringLiteral("Rejestr demonstracyjny");

// Whether the place is a dictionary marked ReadOnly (browse only).
bool IsReadOnlyDictionary(const IDBPlacesPersistant *place);
// Whether the place is a dictionary marked EditOnly (no New).
bool IsEditOnlyDictionary(const IDBPlacesPersistant *place);

class TDBPlacesSlowniki : public TDBPlaces {
    Q_OBJECT
public:
    // The shell is not owned; it outlives the place.
    TDBPlacesSlowniki(int SysId, TPersistentDataSetBrowseShell *Shell, const QString &Caption, bool Deletable);
    ~TDBPlacesSlowniki() override;

    // A place over a dataset of its own: the statement's rows, keyed by Key,
    // read through the program's connection; the place owns the dataset and
    // its shell. A LogPlace above 0 writes the edits to the activity log
    // under that place. Without a connection the place has no shell.
    static std::shared_ptr<TDBPlacesSlowniki> OverStatement(int SysId, const QString &SQL, const QString &Key,
                                                            const QString &Caption, bool Deletable, int LogPlace);

    // Browse only: New, Edit and Delete are not offered.
    bool ReadOnly = false;
    // Edit only: the rows are the program's, so New is not offered (nor
    // Delete, with Deletable false).
    bool EditOnly = false;

    static inline const QString EditorDefaultTitle = QStringLiteral("Edycja");

    QString Caption() const { return m_caption; }
    // The title of the one-record editor: the caption of the tax offices,
    // the HR positions and features, countries, cities, payment methods,
    // price classes, units, cash desks, banks, interest tables, correction
    // reasons, forwarding, departments, districts, communes, work groups,
    // the organisation schema and the document kinds; "Edycja" for the rest.
    QString EditorTitle();

    // The dictionary window over the shell in the mode (TFDBChild's
    // bmChoice or bmClose) with the caption; the modal result.
    virtual int GUI_ShowDictionary(int Mode, const QString &Caption);

    bool CanDelete() override { return m_deletable; }
    TPersistentDataSetShell *GetEditShell() override;
    bool OpenEditShell(const Variant &Key, int Mode, const Variant &Context, int Option) override;
    bool GUI_ExecuteEditor() override;
    bool GUI_Browse() override;
    bool GUI_Choice(Variant &Key, const QString &Caption) override;
    // The dictionary is read at its first use: what reads its rows opens
    // the shell first.
    bool LocateKey(const Variant &Key) override;
    bool GUI_ChoiceList(const QString &Caption, const Variant &First, const Variant &Second,
                        bool CheckMarks) override;
    bool GUI_Find(TDataSet *DataSet, const QString &InitialText, bool Compact) override;
    bool GUI_LookupToDataSet(TDataSet *Target, const QString &TargetFieldName, const QString &Value) override;
    bool GUI_LookupByShellFields(TDataSet *Target, const QString &TargetFieldName, const QString &Value) override;
    void GUI_ShowPosition(const Variant &Key) override;

protected:
    // Opens the browse shell when it is closed; true when it is open.
    bool OpenShell();
    // The key an edit shell of the place is opened on: none for a new
    // record, else the given key or, without one, the current record's;
    // false when an edit or a delete has no key.
    bool EditKeyFor(const Variant &Key, int Mode, Variant &Result);
    // OpenEditShell of a place over an edit shell of its own: EditRecord
    // of that shell for the key and mode; true unless the action was
    // aborted (read after it).
    bool OpenOwnEditShell(TPersistentDataSetBrowseShell *EditShell, const Variant &Key, int Mode);

private:
    QString m_caption;
    bool m_deletable;
    std::unique_ptr<TJSQLClientDataSet> m_ownDataSet;
    std::unique_ptr<TClientDataSetBrowseShell> m_ownShell;
};

// A key with no value or an empty text.
bool IsEmptyPlaceKey(const Variant &Key);

// The place of a node id (nullptr when it is not registered).
TDBPlacesSlowniki *PlaceSlowniki(int SysId);
// The registered places by node id.
std::map<int, std::shared_ptr<TDBPlacesSlowniki>> &DictionaryPlaceMap();
