/*
 * Checks the base behaviour of a persistent form: its title and icon follow the node with its
 * SysId, a table of supported and enabled operations steers actions and commands, and activation
 * tells the first time from later ones. The forms are probes that record the virtual calls they
 * receive, so a test compares lists of calls. The node list must be published before an id is set,
 * because the form looks its node up there.
 */
#include "bases/Window_DB.h"
#include "ColourIcon.h"

#include "bases/AppCenter.h"

#include <QAction>
#include <QPixmap>

namespace {
// Replaces the operations with entries in Calls. A report carries its mode as a number, so
// printing gives "Report0" and preview "Report1".
class Probe : public TPersistForm {
public:
    QStringList Calls;
    int Captions = 0;
    int FirstActivations = 0;

    void RefreshData() override { Calls << QStringLiteral("RefreshData"); }
    void ExecuteNew() override { Calls << QStringLiteral("New"); }
    void ExecuteEdit() override { Calls << QStringLiteral("Edit"); }
    void ExecuteDelete() override { Calls << QStringLiteral("Delete"); }
    void ExecuteReport(TPresentMode mode) override { Calls << QStringLiteral("Report%1").arg(int(mode)); }

protected:
    void CaptionUpdated() override { ++Captions; }
    void FirstActivate() override
    {
        ++FirstActivations;
        // The base step still runs, so the count is added to the normal activation and does not
        // replace it.
        TPersistForm::FirstActivate();
    }
};


// Offers one node with caption and small icon (1000) and one with neither (2000), and withdraws
// the list after each test, as it points into this fixture's centre.
struct FormFixture : ::testing::Test {
    TAppCenter centre;
    Probe form;
    void SetUp() override
    {
        TAppNode *node = centre.AppItems()->Add();
        node->SetSysId(1000);
        node->SetCaption(QStringLiteral("Teczka kontrahentów"));
        node->SetIcon16(ColourIcon(Qt::red));
        TAppNode *bare = centre.AppItems()->Add();
        bare->SetSysId(2000);
        SetCurrentAppItems(centre.AppItems());
    }
    void TearDown() override { SetCurrentAppItems(nullptr); }
};
}   // namespace

TEST_F(FormFixture, CaptionFollowsTheNodeAndTheTitle)
{
    form.SetTitle(QStringLiteral("Firma ABC"));
    EXPECT_EQ(form.Captions, 0) << "no node yet";
    form.SetSysId(1000);
    EXPECT_EQ(form.windowTitle(), "Teczka kontrahentów - Firma ABC");
    EXPECT_EQ(form.Captions, 1);
    // The node has no large icon: the small one becomes the large icon.
    EXPECT_EQ(form.GetLargeIcon().pixmap(16).toImage().pixelColor(2, 2), QColor(Qt::red));

    form.SetSysId(1000);
    form.SetSysId(-5);
    EXPECT_EQ(form.SysId(), 1000);
    EXPECT_EQ(form.Captions, 1) << "the same id and a negative one change nothing";

    form.SetTitle(QString());
    EXPECT_EQ(form.windowTitle(), "Teczka kontrahentów");
    form.SetTitle(QStringLiteral("Faktury"));
    form.SetSysId(2000);
    EXPECT_EQ(form.windowTitle(), "Faktury") << "a node without caption drops the separator";
    // No node has this id, so the title built earlier simply stays.
    form.SetSysId(4242);
    EXPECT_EQ(form.windowTitle(), "Faktury") << "no node: nothing";
}

TEST_F(FormFixture, PresentationTableDrivesActionsAndCommands)
{
    QAction action;
    // With false as last argument the call only updates the action; with true, as in the table
    // below, it also executes the operation.
    form.UpdatePresentAction(&action, nullptr, vptEdit, false);
    EXPECT_FALSE(action.isVisible());
    EXPECT_FALSE(action.isEnabled());
    form.SetPresentEnabled(vptEdit, true);
    EXPECT_TRUE(form.IsPresentSupported(vptEdit)) << "enabling marks supported";
    form.SetPresentEnabled(vptEdit, false);
    form.UpdatePresentAction(&action, nullptr, vptEdit, false);
    EXPECT_TRUE(action.isVisible());
    EXPECT_FALSE(action.isEnabled());

    struct Case {
        TGUIPresentType Type;
        bool Supported, Enabled;
        QString Expected;
    } const cases[] = {
        {vprNew, true, true, "New"},         {vptEdit, true, true, "Edit"},
        {vptDelete, true, true, "Delete"},   {vptPrint, true, true, "Report0"},
        {vptPreview, true, true, "Report1"}, {vptSendMail, true, true, ""},
        {vptCopy, true, true, ""},           {vptDelete, true, false, ""},
        {vptPrint, false, true, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 supported %2 enabled %3").arg(int(c.Type)).arg(c.Supported).arg(c.Enabled).toStdString());
        Probe target;
        target.SetPresentEnabled(c.Type, c.Enabled);   // supported too when enabled
        // Must follow SetPresentEnabled, which marks the type as supported by itself. In the other
        // order the case "enabled but not supported" could not be set up.
        target.SetPresentSupported(c.Type, c.Supported);
        target.UpdatePresentAction(&action, nullptr, c.Type, true);
        EXPECT_EQ(target.Calls.join(','), c.Expected);
    }
}

TEST_F(FormFixture, RefreshCommandAndFirstActivation)
{
    // The three commands together cause a single refresh.
    form.ProcessCommand(QStringLiteral("refresh"));
    form.ProcessCommand(QStringLiteral("REFRESH "));
    form.ProcessCommand(QStringLiteral("CLOSE"));
    EXPECT_EQ(form.Calls, QStringList{"RefreshData"});

    // The second activation must not repeat the work of the first, so the counter stays at 1.
    form.DoActivate();
    form.DoActivate();
    EXPECT_EQ(form.FirstActivations, 1);
    EXPECT_TRUE(form.FirstActivated());

    // The agent tells its host; an empty id is not accepted.
    EXPECT_FALSE(form.TVAppAgent()->Navigate(QString(), true));
    EXPECT_TRUE(form.TVAppAgent()->Navigate(QStringLiteral("1000"), true));
    EXPECT_EQ(PersistFormOf(&form), &form);
}
