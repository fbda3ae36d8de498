/*
 * Builds the datasets and shells for primary dictionaries and category columns, links them to each
 * other and owns them until the module is destroyed. A shell gets its dataset first and is then
 * tied to the shell it clones or depends on, so the constructor's order follows those links. The
 * category-column names and their master are read at once, while the editing clones wait behind a
 * list maker. OpenDictionary later moves the definition and value shells to one dictionary, and
 * the two column queries are passed on to the names shell.
 */
#include "dictionaries/slownpierw/D_SlownPierw.h"

#include "dictionaries/slownpierw/CatColShells.h"
#include "dictionaries/slownpierw/SlownPierwShells.h"

#include "appmodules/ModuleClasses.h"
#include "services/AppServices.h"
#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"

namespace {

// Without a connect support the dataset is still made and named, but gets no connection here.
std::unique_ptr<TJSQLClientDataSet> sqlDataSet(const QString &name)
{
    auto ds = std::make_unique<TJSQLClientDataSet>();
    ds->SetName(name);
    if (IConnectSupport *support = ConnectSupport())
        ds->SetSQLConnection(support->GetConnection());
    return ds;
}

// Gets no connection, since its rows come from the dataset it clones.
std::unique_ptr<TJClientDataSet> cloneDataSet(const QString &name)
{
    auto ds = std::make_unique<TJClientDataSet>();
    ds->SetName(name);
    return ds;
}

}   // namespace

TDSlownPierw::TDSlownPierw(TComponent *Owner, bool openCategoryColumns) : TDataModule(Owner)
{
    setObjectName(QStringLiteral("DSlownPierw"));
    if (ISplashScreen *splash = SplashScreen().get())
        splash->Step(SplashStepText);

    // Primary dictionaries: the list, its folder clone, the definition
    // edit shell and the values with the definition as their master.
    m_cdsDef = sqlDataSet(QStringLiteral("cdsSlowniki_pierwotne_def"));
    m_cdsDefClone = cloneDataSet(QStringLiteral("cdsSlowniki_pierwotne_defClone"));
    m_cdsEDef = sqlDataSet(QStringLiteral("cdsESlowniki_pierwotne_def"));
    m_cdsEValues = sqlDataSet(QStringLiteral("cdsESlowniki_pierwotne"));
    m_cdsEValuesClone = cloneDataSet(QStringLiteral("cdsESlowniki_pierwotneClone"));

    m_shellDef = std::make_unique<TShellSlownPierwDef>();
    m_shellDef->Setup(m_cdsDef.get(), m_cdsDef->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QString(),
                      QStringLiteral("GUID"));
    m_shellDefClone = std::make_unique<TShellSlownPierwDefClone>();
    m_shellDefClone->SetDataSet(m_cdsDefClone.get());
    // The clone's UpdateFilter returns early until it has both a dataset and a clone source, so a
    // folder chosen before this call would filter nothing yet.
    m_shellDefClone->AddCloneShell(m_shellDef.get());
    m_shellEDef = std::make_unique<TShellESlownPierwDef>();
    m_shellEDef->Setup(m_cdsEDef.get(), m_cdsEDef->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QString(),
                       QStringLiteral("GUID"));
    m_shellEValues = std::make_unique<TShellESlownPierw>();
    m_shellEValues->Setup(m_cdsEValues.get(), m_cdsEValues->GetSQLDataSet(), TPersistentDataSetShell::kkPlain,
                          QString(), QStringLiteral("Slownik_GUID;Value"));
    m_shellEValues->SetCloneDataSet(m_cdsEValuesClone.get());
    // GetSlownikGUID of the value shell reads the key from this parent's current row, so the
    // position of m_shellEDef decides whose values are read.
    m_shellEValues->SetParentShell(m_shellEDef.get());
    m_shellEDef->WithDetails = true;

    // Category columns: names, the master of every value, the type lists
    // and the look-ups.
    m_cdsKatColsName = sqlDataSet(QStringLiteral("cdsKatColsName"));
    m_cdsCatCol = sqlDataSet(QStringLiteral("cdsCatCol"));
    m_katColsName = std::make_unique<TShlKatColsName>();
    m_katColsName->Setup(m_cdsKatColsName.get(), m_cdsKatColsName->GetSQLDataSet(), TPersistentDataSetShell::kkPlain,
                         QString(), QStringLiteral("GUID"));
    m_catCol = std::make_unique<TShellCatCol>();
    m_catCol->Setup(m_cdsCatCol.get(), m_cdsCatCol->GetSQLDataSet(), TPersistentDataSetShell::kkPlain,
                    QStringLiteral("K"), QStringLiteral("typ;colnr;klucz"));
    m_catCol->SetNamesShell(m_katColsName.get());
    m_allCatCols = std::make_unique<TAllCatCols>(m_catCol.get(), m_shellDef.get());
    // Returning here leaves m_lookups null and m_allCatCols without a list maker, so
    // CatColsLookups() answers nullptr.
    if (!openCategoryColumns)
        return;
    m_katColsName->RefreshCycle(false);
    // The structure first (no rows), then every row of the valid years.
    m_catCol->SetTyp(cctNone);
    m_catCol->RefreshCycle(false);
    m_catCol->Close();
    // On the master SetTyp only stores the type, because its UpdateFilter is empty; the rows
    // change with the next read.
    m_catCol->SetTyp(cctAll);
    m_catCol->RefreshCycle(false);
    // The editing clones of each type (81 datasets over the master) are
    // made when an editor or dialog first asks for a type's list.
    m_allCatCols->SetListMaker([this] {
        // Types 2 and 3 are not in CatColEditedTypes and get no list here. The lists are handed
        // over as plain pointers, which stay valid when the vector grows because its elements are
        // unique_ptrs.
        for (int typ : CatColEditedTypes) {
            m_typeLists.push_back(std::make_unique<TCatColTypeList>(typ));
            m_typeLists.back()->SetMaster(m_catCol.get());
            m_allCatCols->Register(m_typeLists.back().get());
        }
    });
    m_lookups = std::make_unique<TShellCatCols_LK>();
}

TDSlownPierw::~TDSlownPierw()
{
    // Clones and details let go of their sources before the sources go.
    m_lookups.reset();
    // Goes before m_typeLists, because it refers to the lists by plain pointer and its maker adds
    // to that vector.
    m_allCatCols.reset();
    m_typeLists.clear();
    m_shellEValues.reset();
    m_shellDefClone.reset();
}

bool TDSlownPierw::OpenDictionary(const QString &key)
{
    if (!m_shellEDef->IsActive())
        m_shellEDef->RefreshCycle(false);
    // The rows already read are tried first. Only a miss reads the definitions again, which finds
    // a dictionary added since; a second miss returns false and leaves the value shell as it was.
    if (!m_shellEDef->LocateKey(Variant(key))) {
        m_shellEDef->RefreshCycle(false);
        if (!m_shellEDef->LocateKey(Variant(key)))
            return false;
    }
    // The definition shell already stands on this key, and its row takes precedence over the key
    // stored here, which serves when the parent has no data.
    m_shellEValues->SetSlownikGUID(key);
    m_shellEValues->Close();
    m_shellEValues->RefreshCycle(false);
    return true;
}

QString TDSlownPierw::GetCatColName(int typ, int index) const
{
    return m_katColsName ? m_katColsName->ColumnName(typ, index) : QString();
}

int TDSlownPierw::GetCatColUnique(int typ, int index) const
{
    return m_katColsName ? m_katColsName->ColumnUnique(typ, index) : 0;
}

TDSlownPierw *DSlownPierw() { return ModuleReference<TDSlownPierw>(QStringLiteral("DSlownPierw")); }
