#pragma once
// The places of the primary dictionaries (43000) and of the category
// columns (221323). Both work on the shells of TDSlownPierw: the first is
// bound to the module's clone of the definitions list and edits a
// dictionary's definition or values; the second is bound to the category
// columns' master and lets other areas reach the category-column operations
// (IDBPlacesKatColsName). At a rights update each gives the module's shells
// the levels of its rights keys, when the user has the key:
//   "Definicja_SlowPierw_modyfi"  the definitions list
//   "KatCol_Edycja"               the category columns' master and its clones
//   "Definicja_KatCol_modyfi"     the category-column names
// Without TDSlownPierw the primary-dictionaries place has no shell and
// every operation answers false.
//
// The dictionary places' data module registers both (rows 10 and 43); the
// main window's nodes 5165 and 221323 open their browse windows.

#include "bases/DBPlaces.h"
#include "dictionaries/slownpierw/CatColNames.h"

#include <QStringList>
#include <memory>

class TClientDataSet;
class TDataSet;
class TDSlownPierw;
class TFilterConteners;
class TShellECatCol;

// Right keys the places read.
inline const QString DefinicjaSlowPierwModyfi = QStringLiteral("Definicja_SlowPierw_modyfi");
inline const QString KatColEdycja = QStringLiteral("KatCol_Edycja");
inline const QString DefinicjaKatColModyfi = QStringLiteral("Definicja_KatCol_modyfi");

class IDBPlacesSlownikiPierw {
public:
    virtual ~IDBPlacesSlownikiPierw() = default;
    // Opens the definition for the key with its values and applies the
    // definition's pending changes; false when it could not be opened.
    virtual bool ApplyDefinitionEdit(const QString &key) = 0;
};

class TDBPlacesSlownikiPierw : public TDBPlaces, public IDBPlacesSlownikiPierw {
    Q_OBJECT
public:
    static constexpr int PlaceSysId = 43000;
    // The main window's node that opens the dictionaries window.
    static constexpr int NodeSysId = 5165;
    static inline const QString BrowseCaption = QStringLiteral("Słowniki");
    static inline const QString NoNewCatColText =
        QStringLiteral("Nie można tworzyć słowników będących kategoriami kolumnowymi");

    // module: the data module whose shells the place works on (not owned;
    // nullptr leaves the place without a shell).
    explicit TDBPlacesSlownikiPierw(TDSlownPierw *module);

    void RightsChanged() override;
    bool GUI_Browse() override;
    TPersistentDataSetShell *GetEditShell() override;
    bool GUI_ExecuteEditor() override;
    // The definition with its values, whatever mode is asked.
    bool OpenEditShell(const Variant &Key, int Mode, const Variant &Context, int Option) override;
    // A category-column definition: mode 4 edits its name (the names shell's
    // rights allowing) and broadcasts "CATCOLCHANGED", mode 3 is refused
    // with NoNewCatColText, mode 2 opens the values of its column (the
    // master's rights allowing); always false. Any other definition: mode 4
    // (the definitions' rights allowing) edits it, mode 3 creates one, both
    // applied and broadcast; any other mode opens its values; true.
    bool GUI_Edit(const Variant &Key, int Mode, const Variant &Context, int Option) override;
    void *GetExtraInterface() override { return static_cast<IDBPlacesSlownikiPierw *>(this); }

    bool ApplyDefinitionEdit(const QString &key) override;

private:
    bool editDefinition(int mode);

    TDSlownPierw *m_module;
};

class TDBPlacesKatColsName : public TDBPlaces, public IDBPlacesKatColsName {
    Q_OBJECT
public:
    static constexpr int PlaceSysId = 221323;
    static inline const QString BrowseCaption = QStringLiteral("Kategorie kolumnowe");

    explicit TDBPlacesKatColsName(TDSlownPierw *module);

    void RightsChanged() override;
    bool GUI_Browse() override;
    void *GetExtraInterface() override { return static_cast<IDBPlacesKatColsName *>(this); }

    QString GetCatColName(int typ, int index) override;
    void SetCatColFilterCaption(TFilterConteners *filters, int typ, int index, const QString &fieldName) override;
    void SetCatColTypeFilterCaptions(TFilterConteners *filters, int typ) override;
    void SetCatColPairFilterCaptions(TFilterConteners *filters, bool swapped) override;
    TClientDataSet *GetColumnDataSet(int typ, int index) override;
    TShellECatCol *GetColumnShell(int typ, int index) override;
    bool EditRecordCatCols(int typ, TDataSet *record, const QStringList &fieldNames) override;
    bool EditCatColsFree(int typ, QString &result) override;

private:
    TDSlownPierw *m_module;
};

// The places of the run (nullptr until registered).
TDBPlacesSlownikiPierw *PlaceSlownikiPierw();
TDBPlacesKatColsName *PlaceKatColsName();
// Make the place over the module (DSlownPierw() when nullptr), publish it,
// and give the main window's node its browse; the release undoes both.
void RegisterPlaceSlownikiPierw(TDSlownPierw *module = nullptr);
void ReleasePlaceSlownikiPierw();
// Also refreshes every category column.
void RegisterPlaceKatColsName(TDSlownPierw *module = nullptr);
void ReleasePlaceKatColsName();
// Adds both to the dictionary places' registration (rows 10 and 43).
void AddSlownPierwPlaceRegistrations();
