// The copies dialogs: what OK and cancel give back, the rows of the
// sections' dialog and their switches, and its height bound.

#include "printing/collector/JFRCollector.h"
#include "printing/dialogs/E_OpngPrint.h"

#include "support/Picture.h"

#include <QCheckBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Runs the dialogs through the action instead of their modal loop.
struct PrintDialogsAnswer {
    // Assigns the process-wide function that the dialogs call in place of exec(). While this
    // object lives, a dialog is handed to the action, and the action's return value is taken as
    // the dialog's result.
    explicit PrintDialogsAnswer(std::function<int(QDialog &)> action) { PrintCopiesDialogExec() = std::move(action); }
    ~PrintDialogsAnswer()
    {
        // Puts back the modal loop and not the function that was set before, so two of these
        // objects must not be nested. Tests may assign the function again directly, as this still
        // resets it at the end of the scope.
        PrintCopiesDialogExec() = [](QDialog &d) { return d.exec(); };
    }
};

void addSections(TFRCollector &collector, const std::vector<std::tuple<QString, int, bool>> &sections)
{
    for (const auto &[descr, copies, active] : sections) {
        // The count before the insertion is passed as the position, so the sections get 0, 1, 2 in
        // list order. The tests rely on that when they pair Item(n) with the row's "CheckBoxn".
        TFRCollectorItem &item = collector.AddSectionItem(nullptr, nullptr, collector.Count(), QString(), copies, false);
        item.Descr = descr;
        item.SetActive(active);
    }
}

}   // namespace

TEST(PrintDialogs, DocumentCopiesGiveTheCountsOfTheCheckedBoxesOnOk)
{
    int copies = 3, warehouse = 2;
    bool document = true, stock = true;
    {
        PrintDialogsAnswer answer([](QDialog &d) {
            // The cast is unchecked: it holds only because AskDocumentCopies runs a TEOpngPrint.
            auto &dialog = static_cast<TEOpngPrint &>(d);
            EXPECT_EQ(dialog.SEDokument->value(), 3);
            EXPECT_EQ(dialog.SEMagazyn->value(), 2);
            EXPECT_TRUE(dialog.CBDokument->isChecked() && dialog.CBMagazyn->isChecked());
            // Only the boxes are cleared and the counters are left at 3 and 2, so the zeros
            // expected after OK come from the unchecked boxes.
            dialog.CBDokument->setChecked(false);
            dialog.CBMagazyn->setChecked(false);
            return int(QDialog::Accepted);
        });
        EXPECT_TRUE(AskDocumentCopies(copies, warehouse, document, stock));
    }
    EXPECT_EQ(copies, 0);
    EXPECT_EQ(warehouse, 0);
    EXPECT_FALSE(document);
    EXPECT_FALSE(stock);

    // Cancelled: the values stay as they came.
    copies = 4;
    {
        PrintDialogsAnswer answer([](QDialog &d) {
            static_cast<TEOpngPrint &>(d).SEDokument->setValue(9);
            return int(QDialog::Rejected);
        });
        EXPECT_FALSE(AskDocumentCopies(copies, warehouse, document, stock));
    }
    // The counter was set to 9 before the cancel, so 4 shows that nothing was written back.
    EXPECT_EQ(copies, 4);
    EXPECT_FALSE(document);
}

TEST(PrintDialogs, SectionRowsSwitchTheirSectionsAndTheirCopies)
{
    TFRCollector collector;
    // The rows cover copies without the active flag, the flag without copies, and both together.
    addSections(collector, {{u"Oryginał"_s, 1, false}, {u"Kopia"_s, 0, true}, {u"WZ"_s, 2, true}});
    PrintDialogsAnswer answer([](QDialog &d) {
        auto box = [&d](int n) { return d.findChild<QCheckBox *>(u"CheckBox%1"_s.arg(n)); };
        auto spin = [&d](int n) { return d.findChild<QSpinBox *>(u"JvSpinEdit%1"_s.arg(n)); };
        // Checked for copies above 0 or an active section; the row's counter follows its box.
        EXPECT_TRUE(box(0)->isChecked() && box(1)->isChecked() && box(2)->isChecked());
        EXPECT_EQ(spin(1)->value(), 0);
        // Clearing the box takes the counter from 2 to 0 and disables it. Checking it again does
        // not bring the 2 back, so section 2 ends active with 0 copies.
        box(2)->setChecked(false);
        EXPECT_FALSE(spin(2)->isEnabled());
        EXPECT_EQ(spin(2)->value(), 0);
        box(2)->setChecked(true);
        EXPECT_EQ(spin(2)->value(), 0) << "the copies stay 0 until the counter is changed";
        box(0)->setChecked(false);
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(EditSectionCopies(collector));
    EXPECT_EQ(collector.Item(0).Copies, 0);
    EXPECT_FALSE(collector.Item(0).ActiveFlag());
    EXPECT_EQ(collector.Item(1).Copies, 0) << "active with no copies stays so";
    EXPECT_TRUE(collector.Item(1).ActiveFlag());
    EXPECT_EQ(collector.Item(2).Copies, 0);
    EXPECT_TRUE(collector.Item(2).ActiveFlag());

    // Cancelled: the collector is as it was.
    PrintCopiesDialogExec() = [](QDialog &d) {
        // This action replaces the first one while the answer object is still alive, and its
        // destructor resets the function.
        d.findChild<QSpinBox *>(u"JvSpinEdit1"_s)->setValue(5);
        return int(QDialog::Rejected);
    };
    EXPECT_FALSE(EditSectionCopies(collector));
    EXPECT_EQ(collector.Item(1).Copies, 0);
}

TEST(PrintDialogs, ManySectionsScrollInADialogOfAtMost550Pixels)
{
    TFRCollector collector;
    std::vector<std::tuple<QString, int, bool>> many;
    // The remainders mix the cases: row 3 has 0 copies and is inactive, row 6 has 0 copies and is
    // active.
    for (int i = 1; i <= 30; ++i)
        many.emplace_back(u"Sekcja %1"_s.arg(i), i % 3, i % 2 == 0);
    addSections(collector, many);
    PrintDialogsAnswer answer([](QDialog &d) {
        // The dialog has to be shown first, because the scroll bar gets its range when the layout
        // is applied.
        d.show();
        EXPECT_LE(d.height(), TSTZTMGPrintPresentDlg::MaxHeight);
        auto *scroll = d.findChild<QScrollArea *>(u"ScrollBox"_s);
        EXPECT_TRUE(scroll && scroll->verticalScrollBar()->maximum() > 0) << "the rows scroll";
        EXPECT_TRUE(SavePicture(&d, u"kopie-sekcji-30.png"_s));
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(EditSectionCopies(collector));
    // Few sections: the dialog is no taller than its rows need.
    TFRCollector two;
    addSections(two, {{u"Oryginał"_s, 1, true}, {u"Kopia"_s, 1, true}});
    PrintCopiesDialogExec() = [](QDialog &d) {
        EXPECT_LT(d.height(), TSTZTMGPrintPresentDlg::MaxHeight);
        return int(QDialog::Rejected);
    };
    EXPECT_FALSE(EditSectionCopies(two));
}
