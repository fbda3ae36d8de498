// The browse window's New, Edit and Delete follow the user's level on the
// window's core through the cores catalogue.

#include "appdata/JAppModule.h"
#include "CoresPacket.h"

#include "bases/F_DBChild.h"

#include <QCoreApplication>

TEST(BrowseWindowRights, LevelOfTheCoreGatesNewEditAndDelete)
{
    TDAppModule catalogue;
    catalogue.HasLoggedUser = [] { return true; };
    // The catalogue lives on the stack, so the shared pointer gets a deleter that does nothing.
    // The service must be emptied at the end of the test, before the catalogue is destroyed.
    Services::Install<ICoresCatalogue>(std::shared_ptr<ICoresCatalogue>(&catalogue, [](ICoresCatalogue *) {}));
    // Level 1 gives Edit alone, level 2 adds New and level 5 adds Delete. NIEZNANY is not in the
    // cores data, so nothing is held back there, even at level 0.
    struct Case {
        const char *core;
        int level;
        bool newVisible, editVisible, deleteVisible;
    } const cases[] = {
        {"DEMO", 1, false, true, false},
        {"DEMO", 2, true, true, false},
        {"DEMO", 5, true, true, true},
        {"NIEZNANY", 0, true, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.core) + " level " + std::to_string(c.level));
        catalogue.SetCoresData(coresPacket({{"DEMO", "", "", "", 0, 0, 0, c.level, 0}}));
        TFDBChild window;
        // The casts give the list one common element type.
        for (TActionKeltNET *a : {static_cast<TActionKeltNET *>(window.ActionvprNew),
                                  static_cast<TActionKeltNET *>(window.ActionvptEdit),
                                  static_cast<TActionKeltNET *>(window.ActionvptDelete)})
            a->SetCoreId(QString::fromUtf8(c.core));
        // All three actions are declared supported, so that a hidden one can only be the work of
        // the rights.
        for (TGUIPresentType type : {vprNew, vptEdit, vptDelete})
            window.SetPresentSupported(type, true);
        window.EnableEditPresents();
        window.Initialize();
        window.show();
        // Lets the pending events of the show be handled before visibility is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(window.ActionvprNew->isVisible(), c.newVisible);
        EXPECT_EQ(window.ActionvptEdit->isVisible(), c.editVisible);
        EXPECT_EQ(window.ActionvptDelete->isVisible(), c.deleteVisible);
        // A refused action is disabled too (an allowed one follows its target).
        if (!c.deleteVisible) {
            EXPECT_FALSE(window.ActionvptDelete->isEnabled());
        }
    }
    Services::Install<ICoresCatalogue>(nullptr);
}
