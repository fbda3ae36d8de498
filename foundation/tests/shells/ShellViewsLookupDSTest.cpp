#include "db/DataSet.h"
#include "shells/ClientDataSetBrowseShell.h"
#include "shells/ShellViewsLookupDS.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"

namespace {

class ViewShell : public TClientDataSetBrowseShell {
public:
    ViewShell()
    {
        connect(this, &TClientDataSetBrowseShell::ViewNameChanged, this, [this] { Views << ViewName; });
    }
    QStringList Views;
};

}   // namespace

TEST(ShellViewsLookupDS, TheOneRecordChoosesTheShellsView)
{
    ViewShell shell;
    TShellViewsLookupDS lookup;
    TClientDataSet *ds = lookup.DataSet();
    ASSERT_NE(ds, nullptr);
    EXPECT_TRUE(ds->Active());
    EXPECT_EQ(lookup.GetViewID(), QString());   // no record yet

    lookup.SetViewID(QStringLiteral("Bez shella"));   // no shell: only the record
    EXPECT_EQ(ds->RecordCount(), 1);
    lookup.SetShell(&shell);
    lookup.SetViewID(QStringLiteral("Zaległe płatności"));
    lookup.SetViewID(QStringLiteral("Zaległe płatności"));   // unchanged: the shell hears nothing
    EXPECT_EQ(ds->RecordCount(), 1);                         // edited, not appended
    EXPECT_EQ(ds->State(), dsBrowse);
    EXPECT_EQ(lookup.GetViewID(), QStringLiteral("Zaległe płatności"));
    EXPECT_EQ(shell.ViewName, QStringLiteral("Zaległe płatności"));

    // A control bound to the dataset edits the record itself.
    ds->Edit();
    ds->FieldByName(QStringLiteral("ID"))->SetAsString(QStringLiteral("Wszystkie"));
    ds->Post();
    EXPECT_EQ(shell.Views, (QStringList{"Zaległe płatności", "Wszystkie"}));
}

TEST(ShellViewsLookupDS, AFreedShellIsForgotten)
{
    TShellViewsLookupDS lookup;
    auto shell = std::make_unique<ViewShell>();
    lookup.SetShell(shell.get());
    shell.reset();
    EXPECT_EQ(lookup.Shell(), nullptr);
    lookup.SetViewID(QStringLiteral("Widok"));
    EXPECT_EQ(lookup.GetViewID(), QStringLiteral("Widok"));
}
