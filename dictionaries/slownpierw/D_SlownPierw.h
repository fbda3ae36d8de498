#pragma once
// TDSlownPierw: the data module of primary dictionaries and category
// columns. The application makes it at start-up (ModuleClasses registers it
// under its name) and keeps it under "DSlownPierw". It owns every dataset
// and shell below; the dictionary windows and places open the definition
// and value datasets, while the category-column names and their master are
// open from creation to the end; the type lists (the editing clones of the
// master) are made at the first ask for one, the 45 look-ups at theirs.

#include "ui/DataModule.h"

#include <memory>

class TAllCatCols;
class TCatColTypeList;
class TJClientDataSet;
class TJSQLClientDataSet;
class TShellCatCol;
class TShellCatCols_LK;
class TShellESlownPierw;
class TShellESlownPierwDef;
class TShellSlownPierwDef;
class TShellSlownPierwDefClone;
class TShlKatColsName;
class TSQLConnection;

class TDSlownPierw : public TDataModule {
    Q_OBJECT
public:
    // Makes the shells on the work object's connection; with
    // openCategoryColumns (as at start-up) the names, the master and the
    // look-ups are opened as well.
    explicit TDSlownPierw(TComponent *Owner = nullptr, bool openCategoryColumns = true);
    // The step the splash shows while the module is made.
    static inline const QString SplashStepText = QStringLiteral("Wczytywanie słowników pierwotnych ");
    ~TDSlownPierw() override;

    // Primary dictionaries.
    TShellSlownPierwDef *ShellDef() const { return m_shellDef.get(); }
    TShellSlownPierwDefClone *ShellDefClone() const { return m_shellDefClone.get(); }
    TShellESlownPierwDef *ShellEDef() const { return m_shellEDef.get(); }
    TShellESlownPierw *ShellEValues() const { return m_shellEValues.get(); }
    TJSQLClientDataSet *cdsSlowniki_pierwotne_def() const { return m_cdsDef.get(); }
    TJClientDataSet *cdsSlowniki_pierwotne_defClone() const { return m_cdsDefClone.get(); }
    TJSQLClientDataSet *cdsESlowniki_pierwotne_def() const { return m_cdsEDef.get(); }
    TJSQLClientDataSet *cdsESlowniki_pierwotne() const { return m_cdsEValues.get(); }
    TJClientDataSet *cdsESlowniki_pierwotneClone() const { return m_cdsEValuesClone.get(); }

    // Category columns.
    TShlKatColsName *KatColsName() const { return m_katColsName.get(); }
    TShellCatCol *CatColMaster() const { return m_catCol.get(); }
    TAllCatCols *AllCatCols() const { return m_allCatCols.get(); }
    TShellCatCols_LK *CatColsLookups() const { return m_lookups.get(); }

    // Opens the definition edit shell on the dictionary and its values.
    // False when there is no such dictionary.
    bool OpenDictionary(const QString &key);

    // The category-column operations other areas call.
    [[nodiscard]] QString GetCatColName(int typ, int index) const;
    [[nodiscard]] int GetCatColUnique(int typ, int index) const;

private:
    std::unique_ptr<TJSQLClientDataSet> m_cdsDef, m_cdsEDef, m_cdsEValues, m_cdsKatColsName, m_cdsCatCol;
    std::unique_ptr<TJClientDataSet> m_cdsDefClone, m_cdsEValuesClone;
    std::unique_ptr<TShellSlownPierwDef> m_shellDef;
    std::unique_ptr<TShellSlownPierwDefClone> m_shellDefClone;
    std::unique_ptr<TShellESlownPierwDef> m_shellEDef;
    std::unique_ptr<TShellESlownPierw> m_shellEValues;
    std::unique_ptr<TShlKatColsName> m_katColsName;
    std::unique_ptr<TShellCatCol> m_catCol;
    std::vector<std::unique_ptr<TCatColTypeList>> m_typeLists;
    std::unique_ptr<TAllCatCols> m_allCatCols;
    std::unique_ptr<TShellCatCols_LK> m_lookups;
};

// The module of the run; nullptr until it is made or when its creation failed.
TDSlownPierw *DSlownPierw();
