#pragma once
// The screen service for tests: nothing is shown; every call of every role is
// recorded as a line of Calls ("Kind:texts") and answered from the script
// (TScreenScript), so that a test can run code that asks the user and check
// what it showed.
//   auto screen = std::make_shared<TScriptedScreenApplication>();
//   Services::Install<TScreenApplication>(screen);
//   screen->Answers = {true};                  // the first question: Yes
//   screen->Values = {Variant(1234.5)};        // the first value dialog: OK with 1234,5
//   ... run the code ...
//   EXPECT_EQ(screen->Calls, (QStringList{"Question:Usunąć?", "EditFloat:Kwota|0"}));

#include "services/ScreenApplication.h"
#include "services/screen/ManualTimer.h"
#include "services/screen/ScreenScript.h"

class TScriptedScreenApplication : public TScreenScript, public TScreenApplication {
public:
    TScriptedScreenApplication();
};
