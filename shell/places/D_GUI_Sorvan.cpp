#include "places/D_GUI_Sorvan.h"

#include "appmodules/ModuleClasses.h"
#include "places/MailGuiManager.h"

#include <map>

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
    // The mail service first, so that the places may reach it.
    auto sender = std::make_shared<TApplicationMailSender>();
    sender->Init();
    m_mailSender = sender;
    SetApplicationMailSender(m_mailSender);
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
        SetApplicationMailSender(nullptr);
}

TDGUI_Sorvan *DGUI_Sorvan() { return ModuleReference<TDGUI_Sorvan>(QStringLiteral("DGUI_Sorvan")); }

void AddPlaceRegistration(int Row, std::function<void()> Register, std::function<void()> Release)
{
    registrations()[Row] = {std::move(Register), std::move(Release)};
}

void RemovePlaceRegistration(int Row) { registrations().erase(Row); }
