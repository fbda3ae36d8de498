#pragma once
// TDGUI_Sorvan: the data module of the shared dictionaries' places. The
// program body makes it after the application's data modules and keeps it
// under "DGUI_Sorvan"; the places registry fills it. It publishes the
// application's mail service (places/MailGuiManager.h, the database's mail accounts) for as long as
// it lives.
//
// The places themselves belong to the areas above the shell. Each area adds
// the registration of its places at start-up, before the program body runs,
// under the place's row in the place table; the module runs the
// registrations in row order when it is made (an error stops the rest, as
// an error of the registration does) and the releases, last row first, when
// it is freed.

#include "ui/DataModule.h"

#include <functional>
#include <memory>

class IApplicationMailSender;

class TDGUI_Sorvan : public TDataModule {
public:
    explicit TDGUI_Sorvan(TComponent *Owner = nullptr);
    ~TDGUI_Sorvan() override;

private:
    std::shared_ptr<IApplicationMailSender> m_mailSender;
};

// The module of the run; nullptr until it is made.
TDGUI_Sorvan *DGUI_Sorvan();

// A row's registration and release (either may be empty). A second
// registration under a row replaces the first.
void AddPlaceRegistration(int Row, std::function<void()> Register, std::function<void()> Release);
void RemovePlaceRegistration(int Row);
