// The choice dialogs: options by name, hot keys, reports in a tree of
// entries, ticked entries, answers for all cases and date ranges.

#include "dialogs/ECheckList.h"
#include "dialogs/EChoicePrintReport.h"
#include "dialogs/EDateRange.h"
#include "dialogs/EYesNoAll.h"
#include "dialogs/RadioChoice.h"

#include "dates/JDateUtils.h"
#include "support/ModalDriver.h"
#include "ui/Button.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QTest>

namespace {
// Chooses the row showing the text, then presses OK.
void chooseRow(const QString &shown)
{
    // chooseRow only arms the handler and returns; the dialog opens later, inside the blocking
    // Execute call. That is why the text is captured by value: a reference would dangle by the
    // time the handler runs.
    WhenModalShown([shown](QWidget *w) {
        auto *dlg = qobject_cast<TERadioChoice *>(w);
        ASSERT_NE(dlg, nullptr);
        // Matches on part of the row text, as a row may hold more than the bare option, and takes
        // the first hit. A case must therefore name a text that occurs in one row only.
        const QList<QListWidgetItem *> found = dlg->LB->findItems(shown, Qt::MatchContains);
        ASSERT_FALSE(found.isEmpty()) << shown.toStdString();
        dlg->LB->setCurrentItem(found.first());
        dlg->SetModalResult(mrOk);
    });
}
}   // namespace

TEST(RadioChoiceName, AnswersTheChosenLinesIndexAndName)
{
    // The index counts every line, including one with an empty value: in "A=\nB=Beta\nC=Gamma\n"
    // the choice of Gamma answers 2 and "C", not 1. Line ends may be \r\n or \n, and a cancelled
    // dialog answers -1 both as the index and, in text, as the name.
    struct Case {
        const char *name;
        QString lines;
        QString choose;   // empty: Cancel
        int index;
        QString chosenName;
    } cases[] = {
        {"A=Alfa, B=Beta: Beta", QStringLiteral("A=Alfa\r\nB=Beta"), QStringLiteral("Beta"), 1, QStringLiteral("B")},
        {"an empty value keeps the places after it", QStringLiteral("A=\nB=Beta\nC=Gamma\n"), QStringLiteral("Gamma"),
         2, QStringLiteral("C")},
        {"cancelled", QStringLiteral("A=Alfa\nB=Beta"), QString(), -1, QStringLiteral("-1")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The handler has to be armed before ExecuteRadioChoiceName, which does not return until
        // something closes the dialog.
        if (c.choose.isEmpty())
            WhenModalShown([](QWidget *w) { qobject_cast<TDialogForm *>(w)->SetModalResult(mrCancel); });
        else
            chooseRow(c.choose);
        // Starts empty, so the "-1" expected after Cancel can only have been written by the call.
        QString name;
        EXPECT_EQ(ExecuteRadioChoiceName(QStringLiteral("Wybierz"), c.lines, name), c.index);
        EXPECT_EQ(name, c.chosenName);
    }
}

// Rows 0 and 2 both carry &F. One press of F must land on row 2, the last of them, and P then
// moves back up to row 1.
TEST(RadioChoiceHotKeys, ATypedHotKeySelectsTheLastOptionWithIt)
{
    TERadioChoice dlg;
    dlg.Setup(QStringLiteral("Druk"), {QStringLiteral("&Faktura"), QStringLiteral("&Paragon"),
                                       QStringLiteral("&Faktura korygująca"), QStringLiteral("Brak && nic")},
              0);
    dlg.show();
    QTest::keyClick(dlg.LB, Qt::Key_F);
    EXPECT_EQ(dlg.LB->currentRow(), 2);
    QTest::keyClick(dlg.LB, Qt::Key_P);
    EXPECT_EQ(dlg.LB->currentRow(), 1);
    // In an option "&&" stands for a literal ampersand, while a single "&" marks the hot key and
    // is not shown. Trimming keeps padding around the row text out of the comparison.
    EXPECT_EQ(dlg.LB->item(3)->text().trimmed(), QStringLiteral("Brak & nic"));
    EXPECT_EQ(dlg.LB->item(0)->text().trimmed(), QStringLiteral("Faktura"));
}

TEST(ChoicePrintReport, WalksATwoLevelTreeAndOffersOKOnlyOnReports)
{
    QMenu menu;
    auto *simple = menu.addAction(QStringLiteral("Lista"));
    // The number stored as the action's data is what ChoosePrintReport hands back as the tag: 1, 5
    // or 6 here.
    simple->setData(1);
    QMenu *sub = menu.addMenu(QStringLiteral("Zestawienia"));
    sub->addAction(QStringLiteral("Miesięczne"))->setData(5);
    sub->addAction(QStringLiteral("Roczne"))->setData(6);
    auto *hidden = menu.addAction(QStringLiteral("Ukryty"));
    hidden->setVisible(false);

    WhenModalShown([](QWidget *w) {
        auto *dlg = qobject_cast<TEChoicePrintReport *>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->LV->count(), 2) << "the hidden entry is left out";
        // The dialog opens on the first row, "Lista", which is a report, so OK is offered at once
        // and Next is not.
        EXPECT_TRUE(dlg->BtnOK->isVisible());
        EXPECT_FALSE(dlg->BtnNext->isVisible());
        dlg->LV->setCurrentRow(1);
        EXPECT_FALSE(dlg->BtnOK->isVisible()) << "a folder is no report";
        EXPECT_TRUE(dlg->BtnNext->isVisible());
        dlg->BtnNext->click();
        // Both levels have two entries, so the count alone would not show that the folder was
        // opened; the text of the second row does.
        ASSERT_EQ(dlg->LV->count(), 2);
        EXPECT_EQ(dlg->LV->item(1)->text(), QStringLiteral("Roczne"));
        EXPECT_TRUE(dlg->BtnBack->isVisible());
        dlg->BtnBack->click();
        EXPECT_EQ(dlg->LV->count(), 2);
        EXPECT_FALSE(dlg->BtnBack->isVisible());
        // Enters the folder a second time, which shows that going back left the first level
        // usable. Row 1 is the folder before the click on Next and "Roczne" after it.
        dlg->LV->setCurrentRow(1);
        dlg->BtnNext->click();
        dlg->LV->setCurrentRow(1);
        EXPECT_TRUE(dlg->LInfo->text().startsWith(QStringLiteral("Roczne")));
        // Closes the dialog with "Roczne" chosen, whose data is the 6 expected as the tag below.
        dlg->BtnOK->click();
    });
    int tag = -1;
    EXPECT_TRUE(ChoosePrintReport(tag, &menu, QStringLiteral("Wybór raportu"), nullptr));
    EXPECT_EQ(tag, 6);
    // Without a menu the answer is false. No handler is armed for this call, so a dialog opened
    // here would have nothing to close it.
    EXPECT_FALSE(ChoosePrintReport(tag, nullptr, QString(), nullptr));
}

// A register's report entries also stand in its window's menus: "Dalej >"
// and Enter on a folder open it, "< Wróć" returns to the first level and
// Enter on a report chooses it.
TEST(ChoicePrintReport, AFolderWhoseEntriesStandInAnotherMenuOpensByNextAndEnter)
{
    QMenu windowMenu;
    // The two actions live on the stack and stand in both submenus at once. addActions does not
    // take ownership, so the menus neither copy nor delete them.
    QAction current(QStringLiteral(" · * dla pozycji bieżącej"));
    current.setData(25);
    QAction inView(QStringLiteral(" · * dla pozycji w widoku"));
    inView.setData(26);
    QMenu *windowSub = windowMenu.addMenu(QStringLiteral("Wydruk nalepek towarowych"));
    windowSub->addActions({&current, &inView});

    QMenu menu;
    menu.addAction(QStringLiteral("Raport towarów"))->setData(0);
    QMenu *sub = menu.addMenu(QStringLiteral("Wydruk nalepek towarowych"));
    sub->addActions({&current, &inView});

    WhenModalShown([](QWidget *w) {
        auto *dlg = qobject_cast<TEChoicePrintReport *>(w);
        ASSERT_NE(dlg, nullptr);
        dlg->LV->setCurrentRow(1);
        dlg->BtnNext->click();
        ASSERT_EQ(dlg->LV->count(), 2);
        EXPECT_TRUE(dlg->BtnBack->isVisible());
        dlg->BtnBack->click();
        ASSERT_EQ(dlg->LV->count(), 2);
        // The first level also has two rows, so the text of row 0 is what proves the return from
        // the folder.
        EXPECT_EQ(dlg->LV->item(0)->text(), QStringLiteral("Raport towarów"));
        dlg->LV->setCurrentRow(1);
        // Row 1 is the folder here, so Enter must open it and leave the dialog running; the same
        // key two lines later falls on a report and ends the dialog.
        QTest::keyClick(dlg->LV, Qt::Key_Return);
        ASSERT_EQ(dlg->LV->count(), 2) << "Enter opens the folder";
        // Selects the second entry of the folder, whose data is 26. The test never calls
        // SetModalResult, so that last Enter alone has to accept the dialog.
        dlg->LV->setCurrentRow(1);
        QTest::keyClick(dlg->LV, Qt::Key_Return);
    });
    int tag = -1;
    EXPECT_TRUE(ChoosePrintReport(tag, &menu, QStringLiteral("Wybór raportu"), nullptr));
    EXPECT_EQ(tag, 26);
}

// Entries are split at semicolons as well as at line breaks: Faktura is 0, Kopia 1 and Etykiety 2.
// The answer is this position in the list.
TEST(ChoicePrintReport, EntriesFromTextAreNumberedFromZero)
{
    WhenModalShown([](QWidget *w) {
        auto *dlg = qobject_cast<TEChoicePrintReport *>(w);
        ASSERT_EQ(dlg->LV->count(), 3);
        EXPECT_EQ(dlg->LV->item(2)->text(), QStringLiteral("Etykiety"));
        dlg->LV->setCurrentRow(2);
        dlg->SetModalResult(mrOk);
    });
    int number = -1;
    EXPECT_TRUE(ChoosePrintReportFromText(number, QStringLiteral("Faktura=2;Kopia=x\r\nEtykiety"), QString(), nullptr));
    EXPECT_EQ(number, 2);
    // An empty text leaves nothing to choose from and answers false, again with no handler armed.
    EXPECT_FALSE(ChoosePrintReportFromText(number, QString(), QString(), nullptr));
}

TEST(CheckList, TicksTheGivenEntriesAndAnswersTheTickedInListOrder)
{
    WhenModalShown([](QWidget *w) {
        auto *dlg = qobject_cast<TECheckList *>(w);
        ASSERT_NE(dlg, nullptr);
        ASSERT_EQ(dlg->LBCategory->count(), 3);
        // The preset is "Gamma,Alfa,Omega". Omega is not in the list and drops out, and the other
        // two come back in the order of the list, not of the preset.
        EXPECT_EQ(dlg->TickedEntries(), (QStringList{QStringLiteral("Alfa"), QStringLiteral("Gamma")}));
        EXPECT_FALSE(dlg->EditCategoryBtn->isVisible());
        dlg->LBCategory->item(0)->setCheckState(Qt::Unchecked);
        dlg->LBCategory->item(1)->setCheckState(Qt::Checked);
        // TickedText ends every entry with a semicolon, the last one too, whereas the answer of
        // ExecuteCheckList below uses the separator passed in and has none at the end.
        EXPECT_EQ(dlg->TickedText(), QStringLiteral("Beta;Gamma;"));
        // An entry of one's own through Ctrl+Insert.
        dlg->ECategory->setText(QStringLiteral("Delta"));
        QTest::keyClick(dlg->ECategory, Qt::Key_Insert, Qt::ControlModifier);
        EXPECT_TRUE(dlg->ECategory->text().isEmpty());
        // The list then holds the added entries and the ticked ones.
        ASSERT_EQ(dlg->LBCategory->count(), 3);
        // The count is 3 as before, but the content has changed: Alfa, unticked above, is gone and
        // Delta stands first, ahead of the ticked Beta and Gamma.
        EXPECT_EQ(dlg->LBCategory->item(0)->text(), QStringLiteral("Delta"));
        dlg->SetModalResult(mrOk);
    });
    // Serves as input and output: the preset ticks go in and the ticked entries come out in the
    // same variable.
    QString ticked = QStringLiteral("Gamma,Alfa,Omega");
    // The comma separates the ticked entries and the last argument, "|", the entries of the list.
    EXPECT_TRUE(ExecuteCheckList(ticked, QStringLiteral("Alfa|Beta|Gamma"), QStringLiteral(","), false, true,
                                 QString(), QStringLiteral("|")));
    EXPECT_EQ(ticked, QStringLiteral("Beta,Gamma")) << "the added entry starts unticked";
}

TEST(YesNoAll, TheMaskChoosesTheButtonsAndCancelKeepsTheAnswer)
{
    // The mask is a sum of bits: 1 Tak, 2 Nie, 4 Tak na wszystkie, 8 Nie na wszystkie. So 3 shows
    // the first two, 5 = 1 + 4 shows both forms of Tak, and 15 shows all four.
    struct Case {
        const char *name;
        int mask;
        const char *press;   // nullptr: Cancel
        int answer;
        QStringList shown;
    } cases[] = {
        {"mask 3: Tak and Nie", 3, "BtnNo", ynaAnswerNo, {QStringLiteral("&Tak"), QStringLiteral("&Nie")}},
        {"all four", 15, "BtnYesToAll", ynaAnswerYesToAll,
         {QStringLiteral("&Tak"), QStringLiteral("&Nie"), QStringLiteral("Tak na wszystkie"),
          QStringLiteral("Nie na wszystkie")}},
        {"Cancel keeps the preset answer", 5, nullptr, ynaAnswerNoToAll,
         {QStringLiteral("&Tak"), QStringLiteral("Tak na wszystkie")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TEYesNoAll> q = CreateYesNoAll(c.mask, QStringLiteral("Usuwanie"), QString());
        // Preset to an answer that no case reaches by a button, so an unchanged value can only
        // mean that Cancel left it alone.
        q->Answer = ynaAnswerNoToAll;
        // Stays -1 unless OnAnswer is called; Cancel must not call it.
        int told = -1;
        q->OnAnswer = [&told](int a) { told = a; };
        QStringList shown;
        // Capturing by reference works here because Ask runs the handler before it returns, while
        // the locals of this pass are still alive.
        WhenModalShown([&](QWidget *w) {
            auto *dlg = qobject_cast<TEYesNoAll *>(w);
            for (TButton *b : {dlg->BtnYes, dlg->BtnNo, dlg->BtnYesToAll, dlg->BtnNoToAll})
                if (b->isVisible())
                    shown << b->text();
            EXPECT_EQ(dlg->InfoCaption->text(), QStringLiteral("Usunąć dokument FV 1/2024?"));
            // Buttons are looked up by object name, so the names in the table must match those
            // given in the dialog.
            if (c.press)
                dlg->findChild<TButton *>(QString::fromLatin1(c.press))->click();
            else
                dlg->BtnCancel->click();
        });
        q->Ask(QStringLiteral("Usunąć dokument FV 1/2024?"));
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(q->Answer, c.answer);
        EXPECT_EQ(told, c.press ? c.answer : -1);
    }
}

TEST(DateRange, EachTabGivesItsRange)
{
    TEDateRange dlg;
    // Both ends are the same day, 10 February 2024; Recalculate then widens them to the whole
    // month that contains it.
    dlg.SetRange(drkMonth, EncodeDate(2024, 2, 10), EncodeDate(2024, 2, 10));
    dlg.Recalculate(drkMonth);
    EXPECT_EQ(dlg.DateFrom(), EncodeDate(2024, 2, 1));
    EXPECT_EQ(dlg.DateTo(), EncodeDate(2024, 2, 29)) << "February of a leap year";
    EXPECT_EQ(dlg.LTypeRange->text(), QStringLiteral("Wybierz zakres dat ... w przeciągu lutego 2024 roku"));
    EXPECT_EQ(dlg.LRange->text(), DateRangeText(false, EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 29)));

    // The tab index doubles as the range kind, so changing the tab is enough to recalculate.
    // February lies in the first quarter, which gives 1 January to 31 March.
    dlg.PC->setCurrentIndex(drkQuarter);
    EXPECT_EQ(dlg.Kind(), drkQuarter);
    EXPECT_EQ(dlg.DateFrom(), EncodeDate(2024, 1, 1));
    EXPECT_EQ(dlg.DateTo(), EncodeDate(2024, 3, 31));
    EXPECT_EQ(dlg.LTypeRange->text(), QStringLiteral("Wybierz zakres dat ... w przeciągu I kwartału 2024 roku"));

    dlg.CBYear->setCurrentIndex(0);   // "(Brak)": the current year
    dlg.PC->setCurrentIndex(drkYear);
    int y = 0, m = 0, d = 0;
    DecodeDate(Date(), y, m, d);
    EXPECT_EQ(dlg.DateFrom(), EncodeDate(y, 1, 1));
    EXPECT_EQ(dlg.DateTo(), EncodeDate(y, 12, 31));
    // After the calculation the year box no longer shows its empty choice but the year that was
    // used.
    EXPECT_EQ(dlg.CBYear->currentText(), QStringLiteral("rok %1").arg(y));
}

TEST(DateRange, ExecuteAnswersTheRangeShownOnOK)
{
    WhenModalShown([](QWidget *w) {
        auto *dlg = qobject_cast<TEDateRange *>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_FALSE(dlg->RBTimeRange->isVisible());
        EXPECT_EQ(dlg->PC->currentIndex(), drkDates);
        // Quarters are indexed from zero, so 3 is the fourth, October to December. It is set
        // before the tab is changed, so the quarter is already chosen when that tab comes up.
        dlg->CBKwartal->setCurrentIndex(3);
        dlg->PC->setCurrentIndex(drkQuarter);
        dlg->SetModalResult(mrOk);
    });
    // Kind and both dates are read and written by the call. They open the dialog on the dates tab
    // and supply the year 2023, which the quarter chosen inside keeps.
    int kind = drkDates;
    TDateTime from = EncodeDate(2023, 5, 3), to = EncodeDate(2023, 5, 20);
    EXPECT_EQ(ExecuteDateRange(QStringLiteral("Okres"), kind, from, to), mrOk);
    EXPECT_EQ(kind, drkQuarter);
    EXPECT_EQ(from, EncodeDate(2023, 10, 1));
    EXPECT_EQ(to, EncodeDate(2023, 12, 31));
}
