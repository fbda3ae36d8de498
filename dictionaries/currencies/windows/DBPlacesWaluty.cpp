/*
 * Joins the currency module to the dictionary places, so that other modules can browse, choose and
 * ask for rates by way of a place. The currencies place passes its questions to TDWaluty and
 * answers false or empty without a module. The rate-tables place works on the data set of its
 * browse shell, and while its window is open it lends the module its current table. The two
 * functions at the end find the places by their number.
 */
#include "dictionaries/currencies/windows/DBPlacesWaluty.h"

#include "dictionaries/currencies/D_Waluty.h"
#include "dictionaries/currencies/windows/FDBCTabelaKursow.h"
#include "dictionaries/currencies/windows/LWalutyKursy.h"

#include "bases/F_DBChild.h"
#include "dialogs/EDBChoice.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"
#include "services/screen/ValueDialogs.h"
#include "shells/DescribedShell.h"

#include <exception>
#include <utility>

// A place can be built without a module: the shell is then null, and the methods below check the
// module before using it.
TDBPlacesWaluty::TDBPlacesWaluty(TDWaluty *Module)
    : TDBPlacesSlowniki(PlaceId, Module ? Module->ShlWaluty() : nullptr, QStringLiteral("Waluty"), false),
      m_module(Module)
{}

// True means that a rate was chosen in the window; closing it in another way answers false.
bool TDBPlacesWaluty::GUI_Browse() { return m_module && BrowseCurrencyRates(m_module) == ChooseRateChosen; }

// Key is written after the user confirms, so a cancel or an error leaves the caller's key as it
// was.
bool TDBPlacesWaluty::GUI_Choice(Variant &Key, const QString &Caption)
{
    if (!m_module)
        return false;
    try {
        TDataSet *list = m_module->cdsWaluty();
        if (!list->Active())
            list->Open();
        // The result of Locate isn't needed: with an unknown key the list still opens, on whatever
        // row is current.
        if (!IsEmptyPlaceKey(Key))
            list->Locate(QStringLiteral("IDN"), Key);
        // A local copy lets the drawing callback capture the module itself and not the place.
        TDWaluty *module = m_module;
        if (!ExecuteDBChoice(Caption, list, ChoiceWidth, ChoiceHeight, {},
                             [module](TGridList *, int Column, TAlignBmp &, QPixmap &Graphic) {
                                 module->GetFlagGraphic(Column, Graphic);
                             }))
            return false;
        Key = Variant(list->FieldByName(QStringLiteral("IDN"))->AsInteger());
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool TDBPlacesWaluty::GUI_ChoiceIdn(int &Idn, const QString &Caption)
{
    Variant key(Idn);
    if (!GUI_Choice(key, Caption))
        return false;
    // Idn changes only after a confirmed choice that gave a value; until then it keeps the number
    // that was passed in.
    if (key.HasValue())
        Idn = key.ToInt();
    return true;
}

bool TDBPlacesWaluty::EnsureTodayRate() { return m_module && m_module->LocateYesterdayRate(); }

std::optional<double> TDBPlacesWaluty::GetRate(int Currency, int Table, TDateTime Day)
{
    return m_module ? m_module->GetKurs(Currency, Table, Day) : std::nullopt;
}

std::optional<double> TDBPlacesWaluty::GetRateToday(int Currency, int Table)
{
    return m_module ? m_module->GetKursYesterday(Currency, Table) : std::nullopt;
}

QString TDBPlacesWaluty::GetSymbol(int Currency)
{
    QString symbol;
    if (m_module)
        m_module->GetSymbol(Currency, symbol);
    return symbol;
}

// ------------------------------------------------------------------ rate tables

TDBPlacesTabelaKursow::TDBPlacesTabelaKursow(TDWaluty *Module)
    : TDBPlacesSlowniki(PlaceId, Module ? Module->ShlTabelaKursow() : nullptr, Caption, false),
      m_module(Module)
{}

// Both callers check the module and the shell first; here they are used without a check. Mode
// selects browsing or choosing, and an empty caption falls back to the place's own.
int TDBPlacesTabelaKursow::showWindow(int Mode, const QString &WindowCaption)
{
    TPersistentDataSetBrowseShell *shell = BrowseShell();
    TDWaluty *module = m_module;
    // While the tables' window is open, the rates opened from it are the
    // current table's; elsewhere the rates window shows every table's.
    std::function<int()> previous = std::exchange(module->CurrentRateTable, [this] { return CurrentTable(); });
    // Puts the previous table source back when the function is left, also by an exception.
    // Otherwise the rates window would go on showing one table's rates after this window has
    // closed.
    struct Restore {
        TDWaluty *Module;
        std::function<int()> Previous;
        ~Restore() { Module->CurrentRateTable = std::move(Previous); }
    } restore{module, std::move(previous)};
    return ShowBrowseWindowModal(
        PlaceId, shell->GetDataSet(), [module] { return new TFDBCTabelaKursow(module); }, Mode, true, shell,
        WindowCaption.isEmpty() ? Caption : WindowCaption);
}

bool TDBPlacesTabelaKursow::GUI_Browse()
{
    TPersistentDataSetBrowseShell *shell = BrowseShell();
    if (!m_module || !shell)
        return false;
    // Browsing keeps rows that are already loaded; GUI_Choice closes the data set and reads it
    // again.
    shell->OpenIfClosed(false);
    return showWindow(TFDBChild::bmClose, QString()) == mrOk;
}

bool TDBPlacesTabelaKursow::GUI_Choice(Variant &Key, const QString &WindowCaption)
{
    TPersistentDataSetBrowseShell *shell = BrowseShell();
    if (!m_module || !shell)
        return false;
    // Read again: another station may have added a table.
    shell->GetDataSet()->Close();
    shell->RefreshCycle(false);
    if (!IsEmptyPlaceKey(Key))
        shell->LocateKeyValue(Key);
    if (showWindow(TFDBChild::bmChoice, WindowCaption) != mrOk)
        return false;
    // Taken after mrOk, from the row on which the window was left.
    Key = GetCurrentKey();
    return true;
}

bool TDBPlacesTabelaKursow::GUI_ExecuteEditor()
{
    TPersistentDataSetBrowseShell *shell = BrowseShell();
    if (!shell)
        return false;
    TDataSet *tables = shell->GetDataSet();
    if (!tables || !tables->Active())
        return false;
    QString name = tables->FieldByName(QStringLiteral("nazwa"))->AsString();
    // A cancelled question and a name of blanks end alike: CancelChanges drops the appended row,
    // so no nameless table stays behind.
    if (!Screen().ValueDialogs().InputQuery(NewTableCaption, NewTablePrompt, name) || name.trimmed().isEmpty()) {
        shell->CancelChanges();
        return false;
    }
    // A new table's row is already in insert state and must stay so; calling Edit is needed just
    // for a stored row.
    if (tables->State() != dsInsert && tables->State() != dsEdit)
        tables->Edit();
    tables->FieldByName(QStringLiteral("nazwa"))->SetAsString(name.trimmed());
    tables->Post();
    // Post keeps the row in the data set, and ApplyChanges sends it on. With a result other than 0
    // the method answers false and skips the reading below.
    if (shell->ApplyChanges(0) != 0)
        return false;
    // Read again, so that a new table carries the number the server gave it.
    shell->RefreshCycle(false);
    // The reading may leave another row current, so the table is found again by its trimmed name,
    // for example "Kursy" when " Kursy " was typed.
    tables->Locate(QStringLiteral("nazwa"), Variant(name.trimmed()));
    return true;
}

QString TDBPlacesTabelaKursow::GetTableName()
{
    TPersistentDataSetBrowseShell *shell = BrowseShell();
    TDataSet *tables = shell ? shell->GetDataSet() : nullptr;
    if (!tables || !tables->Active() || tables->IsEmpty())
        return QString();
    return tables->FieldByName(QStringLiteral("nazwa"))->AsString();
}

// Used as the module's CurrentRateTable while the window is open, so it is asked again as the user
// moves between tables. A closed or empty list is answered without reading a field.
int TDBPlacesTabelaKursow::CurrentTable()
{
    TPersistentDataSetBrowseShell *shell = BrowseShell();
    TDataSet *tables = shell ? shell->GetDataSet() : nullptr;
    if (!tables || !tables->Active() || tables->IsEmpty())
        return 0;
    return tables->FieldByName(QStringLiteral("idn"))->AsInteger();
}

// The cast gives nullptr both when no place has this number and when the place is of another type,
// so callers must check the result.
IDBPlacesWaluty *PlaceWaluty() { return dynamic_cast<TDBPlacesWaluty *>(PlaceSlowniki(TDBPlacesWaluty::PlaceId)); }

TDBPlacesTabelaKursow *PlaceTabelaKursow()
{
    return dynamic_cast<TDBPlacesTabelaKursow *>(PlaceSlowniki(TDBPlacesTabelaKursow::PlaceId));
}
