#include "places/D_GUI_Sorvan.h"

#include "appmodules/ModuleClasses.h"
#include "places/MailGuiManager.h"
#include "places/SystemDateFormat.h"

#include "connection/ConnectSupport.h"
#include "grids/ReportPages.h"
#include "core/Logging.h"
#include "settings/RegKelt.h"

#include <map>

TARNIK_LOGGING_CATEGORY(lcGuiSorvan, "tarnik.places")

namespace {

struct TPlaceRegistration {
    std::function<void()> Register, Release;
};

std::map<int, TPlaceRegistration> &registrations()
{
    static std::map<int, TPlaceRegistration> rows;
    return rows;
}

}   // namespace

TDGUI_Sorvan::TDGUI_Sorvan(TComponent *Owner) : TDataModule(Owner)
{
    setObjectName(QStringLiteral("DGUI_Sorvan"));
    // A desktop of another date format is only warned about.
    if (const auto &format = SystemShortDateFormatSource())
        WarnAboutSystemDateFormat(format());
    // Whether printouts carry their time in the footer (the settings live in
    // the database). A setting that cannot be read keeps the flag and costs
    // no place.
    if (IRegKelt *settings = ConnectSupport() ? RegKelt() : nullptr) {
        try {
            SetPrintTimeInFooter(settings->ReadBool(PrintTimeSetting, PrintTimeInFooter(), PrintSettingsSection));
        } catch (const std::exception &) {
            LogIgnoredError(lcGuiSorvan(), QStringLiteral("Ustawienie \"%1\"").arg(PrintTimeSetting));
        }
    }
    // The mail service first, so that the places may reach it.
    auto sender = std::make_shared<TApplicationMailSender>();
    sender->Init();
    m_mailSender = sender;
    Services::Install<IApplicationMailSender>(m_mailSender);
    for (const auto &[row, registration] : registrations())
        if (registration.Register)
            registration.Register();
}

TDGUI_Sorvan::~TDGUI_Sorvan()
{
    auto &rows = registrations();
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if (it->second.Release)
            it->second.Release();
    if (ApplicationMailSender() == m_mailSender.get())
        Services::Install<IApplicationMailSender>(nullptr);
}

TDGUI_Sorvan *DGUI_Sorvan() { return ModuleReference<TDGUI_Sorvan>(QStringLiteral("DGUI_Sorvan")); }

void AddPlaceRegistration(int Row, std::function<void()> Register, std::function<void()> Release)
{
    registrations()[Row] = {std::move(Register), std::move(Release)};
}

void RemovePlaceRegistration(int Row) { registrations().erase(Row); }
