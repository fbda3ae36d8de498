/*
 * Gives other windows one access point to a shared converters shell: getters read it and setters
 * write it, so a change made here shows to every user of that shell. A caller sets the goods key
 * and output unit first, then reads the factor or opens the editor. The shell must outlive the
 * registered place, which keeps a plain pointer to it.
 */
#include "goods/towary/windows/DBPlacesPrzeliczniki.h"

#include "goods/towary/D_Towary.h"
#include "goods/towary/ShlPrzeliczniki.h"
#include "goods/towary/windows/EPrzeliczniki.h"

#include "services/ServiceRegistry.h"

TDBPlacesPrzeliczniki::TDBPlacesPrzeliczniki(TShlPrzeliczniki *Converters) : m_converters(Converters)
{
    SetSysId(PlaceSysId);
    SetShell(Converters);
}

qint64 TDBPlacesPrzeliczniki::GetFactor() const { return m_converters ? m_converters->Factor() : 0; }

QString TDBPlacesPrzeliczniki::GetGoodsKey() const { return m_converters ? m_converters->TowarGUID : QString(); }

int TDBPlacesPrzeliczniki::GetOutputUnit() const { return m_converters ? m_converters->JednWyj : 0; }

void TDBPlacesPrzeliczniki::SetGoodsKey(const QString &Key)
{
    if (!m_converters || m_converters->TowarGUID == Key)
        return;
    m_converters->TowarGUID = Key;
    m_converters->Close();
}

void TDBPlacesPrzeliczniki::SetOutputUnit(int Unit)
{
    // With JednWyj at 2, passing 2 leaves the shell open on its current row; passing 3 stores 3
    // and closes it.
    if (!m_converters || m_converters->JednWyj == Unit)
        return;
    m_converters->JednWyj = Unit;
    m_converters->Close();
}

bool TDBPlacesPrzeliczniki::GUI_ExecuteEditor()
{
    if (m_converters) {
        // What other stations saved meanwhile is listed too.
        m_converters->Close();
        m_converters->RefreshCycle(false);
    }
    ExecuteEditor([] { return new TEPrzeliczniki; }, Variant(), TEData::ModeEdit, m_converters);
    return true;
}

TPersistentDataSetShell *TDBPlacesPrzeliczniki::GetEditShell() { return m_converters; }

bool TDBPlacesPrzeliczniki::OpenEditShell(const Variant &, int Mode, const Variant &, int)
{
    // Only the mode is kept, since goods and unit already sit in the shell.
    EditMode = Mode;
    return true;
}

// ---------------------------------------------------------------- registration

TDBPlacesPrzeliczniki *PlacePrzeliczniki() { return Services::Get<TDBPlacesPrzeliczniki>(); }

void RegisterPlacePrzeliczniki()
{
    TDTowary *module = DTowary();
    // Returning here installs nothing, so PlacePrzeliczniki() answers as before.
    if (!module || !module->ShlPrzeliczniki)
        return;
    Services::Install<TDBPlacesPrzeliczniki>(CreatePlace<TDBPlacesPrzeliczniki>(module->ShlPrzeliczniki));
}

void ReleasePlacePrzeliczniki() { Services::Install<TDBPlacesPrzeliczniki>(nullptr); }
