// The report entries of a window: one entry per number and kind, nesting by
// parent number, the states of a report's entries and the choice of an entry.

#include "bases/PopupPresenterItems.h"

#include "bases/JAction.h"

#include "support/ScriptedScreen.h"

#include <QAction>
#include <QMenu>

using PopupPresenterItemsTest = ScriptedScreenTest;

// The order key is the place a new entry takes in the order of kind, key
// and number, where it comes first among its kind: reports added one after
// another come by their numbers.
TEST_F(PopupPresenterItemsTest, OneEntryPerNumberAndKind)
{
    // Kinds are combined as bit flags, and each flag given makes an entry of its own: the first
    // report, with four flags, yields four entries.
    TPopupPresenterItems items;
    items.AddReport(QStringLiteral("Faktura"), QStringLiteral("Faktura VAT"), 1,
                    pkGeneral | pkPrint | pkPreview | pkMail, QString());
    EXPECT_EQ(items.Count(), 4);
    items.AddReport(QStringLiteral("Faktura"), QString(), 1, pkPrint, QString());
    EXPECT_EQ(items.Count(), 4) << "the same number and kind twice make one entry";
    EXPECT_EQ(pkPrint | pkPreview | pkMail, 22);
    items.AddReport(QStringLiteral("Zestawienie"), QString(), 7, pkPrint, QString());
    items.AddReport(QStringLiteral("Duplikat"), QString(), 3, pkPrint, QString());
    EXPECT_EQ(items.Count(), 6);
    // Entries are counted by kind: the reports 1, 7 and 3 each have one for printing, while the
    // other three entries of report 1 don't count here.
    EXPECT_EQ(items.CountAvailable(pkPrintKind), 3);

    QMenu menu;
    items.FillMenu(pkPrintKind, &menu);
    QStringList captions;
    for (QAction *a : menu.actions())
        captions << a->text();
    // Report 3 was added after 7 but stands before it, so the menu runs 1, 3, 7. The action's data
    // holds the report number, which is why item 2 answers 7.
    EXPECT_EQ(captions, (QStringList{QStringLiteral(" · Faktura"), QStringLiteral(" · Duplikat"),
                                     QStringLiteral(" · Zestawienie")}));
    EXPECT_EQ(menu.actions()[2]->data().toInt(), 7);
}

TEST_F(PopupPresenterItemsTest, AReportUnderAParentNestsThereAndTheParentRunsNothing)
{
    TPopupPresenterItems items;
    int executed = -1;
    // CurrentNo is read inside the handler, so it must already be set to the chosen entry when the
    // handler is called. The initial -1 means that nothing has run.
    items.OnPresenterExecute = [&](QObject *) { executed = items.CurrentNo(); };
    items.AddReport(QStringLiteral("Zestawienia"), QString(), 5, pkPrint, QString());
    items.AddReport(QStringLiteral("Miesięczne"), QString(), 6, pkPrint, QString(), 5);
    items.AddReport(QStringLiteral("Roczne"), QString(), 8, pkPrint | pkPreview, QString(), 5);
    items.AddReport(QStringLiteral("Lista"), QString(), 9, pkPrint, QString());
    QMenu menu;
    items.FillMenu(pkPrintKind, &menu);
    // Four print reports give two top items, 5 and 9, because 6 and 8 name 5 as their parent in
    // the last argument.
    ASSERT_EQ(menu.actions().size(), 2);
    QAction *parent = menu.actions()[0];
    ASSERT_NE(parent->menu(), nullptr) << "report 5 holds the nested ones";
    EXPECT_EQ(parent->text(), QStringLiteral("Zestawienia"));
    ASSERT_EQ(parent->menu()->actions().size(), 2);
    parent->trigger();
    EXPECT_EQ(executed, -1) << "the parent entry has no handler";
    // The nested entries are ordered by number too, so item 1 is report 8. Its CoreId joins number
    // and kind with a bar, which keeps the entries of one report apart.
    auto *entry = qobject_cast<TActionCore *>(parent->menu()->actions()[1]);
    ASSERT_NE(entry, nullptr) << "an entry is a command action";
    EXPECT_EQ(entry->CoreId(), QStringLiteral("8|1"));
    EXPECT_EQ(entry->Tag(), 8);
    entry->trigger();
    EXPECT_EQ(executed, 8);
    EXPECT_EQ(items.CurrentKind(), pkPrintKind);

    QMenu preview;
    // Nesting is settled within a kind. Report 8 has a preview entry but its parent 5 has only a
    // print entry, so the child is not moved up to the top level and the menu stays empty.
    items.FillMenu(pkPreviewKind, &preview);
    ASSERT_EQ(preview.actions().size(), 0) << "the preview entry of 8 waits under 5, which has no preview entry";
}

TEST_F(PopupPresenterItemsTest, ReportStatesFollowTheKindsGiven)
{
    TPopupPresenterItems items;
    items.AddReport(QStringLiteral("Faktura"), QString(), 3, pkGeneral | pkPrint | pkPreview | pkMail, QString());
    items.AddReport(QStringLiteral("Lista"), QString(), 4, pkPrint | pkPreview, QString());
    // The last argument limits the change to certain kinds: printing drops to report 4 alone,
    // while both previews remain.
    items.SetReportVisible(false, 3, pkPrint);
    EXPECT_EQ(items.CountAvailable(pkPrintKind), 1);
    EXPECT_EQ(items.CountAvailable(pkPreviewKind), 2);
    // Kind 0 stands for all kinds of the report. Report 3 loses its preview, mail and general
    // entries, so just the preview of report 4 is left.
    items.SetReportVisible(false, 3, 0);
    EXPECT_EQ(items.CountAvailable(pkPreviewKind), 1);
    EXPECT_EQ(items.CountAvailable(pkMailKind), 0);
    EXPECT_EQ(items.CountAvailable(pkGeneralKind), 0);
    // Showing with 0 also brings back the print entry that was hidden on its own before, hence two
    // print entries at the end.
    items.SetReportVisible(true, 3, 0);
    // A disabled entry is left out of the available count just like a hidden one.
    items.SetReportEnabled(false, 4, pkPreview);
    EXPECT_EQ(items.CountAvailable(pkPreviewKind), 1);
    EXPECT_EQ(items.CountAvailable(pkPrintKind), 2);
}

TEST_F(PopupPresenterItemsTest, ChooseAndExecuteAsksOnlyWhenThereIsAChoice)
{
    TPopupPresenterItems items;
    QList<int> executed;
    items.OnPresenterExecute = [&](QObject *) { executed << items.CurrentNo(); };
    items.AddReport(QStringLiteral("Faktura"), QString(), 1, pkPrint | pkPreview, QString());
    items.AddReport(QStringLiteral("Kopia"), QString(), 2, pkPrint, QString());

    // Two print entries: the chooser asks; Cancel prints nothing.
    EXPECT_FALSE(items.ChooseAndExecute(pkPrintKind));
    EXPECT_EQ(screen->Calls.last(), QStringLiteral("ChoosePrintReport:Wybór raportu do wydruku ..."));
    EXPECT_TRUE(executed.isEmpty());
    // The scripted screen answers the next chooser with report 2; in the call above it had no
    // answer prepared, which counts as Cancel.
    screen->Values = {Variant(2)};
    EXPECT_TRUE(items.ChooseAndExecute(pkPrintKind));
    EXPECT_EQ(executed, QList<int>{2});

    // One preview entry: it runs without asking.
    screen->Calls.clear();
    EXPECT_TRUE(items.ChooseAndExecute(pkPreviewKind));
    EXPECT_TRUE(screen->Calls.isEmpty());
    EXPECT_EQ(executed.last(), 1);
    EXPECT_FALSE(items.ChooseAndExecute(pkMailKind)) << "no e-mail entry";

    // With no screen service installed there is nobody to ask, so the chooser answers false.
    Services::Install<TScreenApplication>(nullptr);
    int number = 0;
    EXPECT_FALSE(items.ShowChooser(number, pkPrintKind, nullptr, QString(), nullptr));
}
