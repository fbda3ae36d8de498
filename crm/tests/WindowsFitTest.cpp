// Every window class of the CRM, at the normal and at a large font: each one
// fits the screen and 1024×600, and none of its labels, buttons and edits is
// cut. The classes are found in the sources, so a new window of the area
// fails here until it is opened.

#include "crm/F_CRM2SubMain.h"

#include "support/WindowFit.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

TEST(CrmWindowsFit, EveryWindowFitsTheScreenAndShowsItsControlsWhole)
{
    FakeServicesScope services;
    services.Support->Title = QStringLiteral("Tarnik");
    const QList<TWindowSample> samples = {
        {"CRM sub-main window", [] { return std::unique_ptr<QWidget>(std::make_unique<TFCRM2SubMain>()); },
         "fit_crm"},
    };
    TOpenedWindows opened;
    CheckWindowsFit(samples, opened);
    ExpectEveryWindowClassOpened({QStringLiteral("crm")}, opened);
}
