/*
 * Drives the value dialogs as a user would and checks what comes back to the caller.
 * WhenModalShown() takes a lambda that works on the open dialog: it finds controls by object name,
 * edits them and presses a button. It must be registered before the Execute function, which blocks
 * until the dialog closes. Afterwards the test reads the returned bool and the caller's variable.
 * Message boxes do not open; the scripted screen writes them to its Calls list, where the tests
 * compare their text.
 */
#include "dialogs/EditDateDialogs.h"
#include "dialogs/EditNumberDialogs.h"
#include "dialogs/EditTextDialogs.h"
#include "dialogs/ValueDialogs.h"

#include "dates/JDateUtils.h"
#include "ui/Panel.h"
#include "core/Conversions.h"
#include "support/ModalDriver.h"
#include "support/ScriptedScreen.h"

#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

namespace {
void clickOk(QWidget *w) { Child<QPushButton>(w, "ButtonOK")->click(); }
void clickCancel(QWidget *w) { Child<QPushButton>(w, "ButtonCancel")->click(); }

using ValueDialogs = ScriptedScreenTest;
}   // namespace

TEST_F(ValueDialogs, EditFloatReadsLooseNumbers)
{
    // Accepted spellings: a plain or a no-break space between thousands, a comma or a point before
    // the decimals, and blanks around the number. So "1 234,5" gives 1234.5, and an empty text
    // gives 0.
    const struct {
        const char *text;
        double value;
    } cases[] = {{"1 234,5", 1234.5}, {"12.5", 12.5}, {"-3,25", -3.25}, {"", 0}, {"1\u00a0234,50", 1234.5}, {" 7 ", 7}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // 99 is none of the expected results, so a dialog that leaves the variable alone fails. It
        // also shows the starting format, two decimals after a comma.
        double v = 99;
        WhenModalShown([&](QWidget *w) {
            auto *edit = Child<QLineEdit>(w, "Edit1");
            EXPECT_EQ(edit->text(), QStringLiteral("99,00"));
            // Where the platform gives no window the focus, there is nothing to compare, and the
            // check passes.
            EXPECT_TRUE(edit->hasFocus() || !QApplication::focusWindow());
            edit->setText(QString::fromUtf8(c.text));
            clickOk(w);
        });
        EXPECT_TRUE(ExecuteEditFloat(v, QStringLiteral("Kwota")));
        EXPECT_DOUBLE_EQ(v, c.value);
    }
    // None of the accepted texts may bring up a message.
    EXPECT_TRUE(screen->Calls.isEmpty());
}

// A text that is no number is refused with a message and the dialog stays
// open, so that a typo never becomes a zero amount.
TEST_F(ValueDialogs, EditFloatRefusesTextThatIsNoNumber)
{
    // The refused texts are letters, a point and a comma together, a number with a unit, and more
    // than one comma.
    for (const char *typo : {"abc", "1.234,5", "12,5 zł", "1,2,3"}) {
        SCOPED_TRACE(typo);
        // The whole list is compared below, so messages of the previous text must go first.
        screen->Calls.clear();
        double v = 5;
        WhenModalShown([&](QWidget *w) {
            auto *edit = Child<QLineEdit>(w, "Edit1");
            edit->setText(QString::fromUtf8(typo));
            clickOk(w);
            EXPECT_TRUE(w->isVisible()) << "the dialog stays open";
            // Any other result would end the modal run, and the second attempt below would have no
            // dialog.
            EXPECT_EQ(static_cast<TDialogForm *>(w)->ModalResult(), mrNone);
            edit->setText(QStringLiteral("10,5"));
            clickOk(w);
        });
        EXPECT_TRUE(ExecuteEditFloat(v, QString()));
        EXPECT_DOUBLE_EQ(v, 10.5);
        // One message for two clicks on OK: the corrected "10,5" adds none. The refused text
        // follows the bar.
        EXPECT_EQ(
            screen->Calls,
            QStringList{QStringLiteral("MessageBox7:Podana wartość nie jest liczbą.|") + QString::fromUtf8(typo)});
    }
    // Cancel is never refused and leaves the value.
    double v = 5;
    // The text is as wrong as above, but Cancel does not check it, so no second attempt is needed.
    WhenModalShown([](QWidget *w) {
        Child<QLineEdit>(w, "Edit1")->setText(QStringLiteral("abc"));
        clickCancel(w);
    });
    EXPECT_FALSE(ExecuteEditFloat(v, QString()));
    EXPECT_EQ(v, 5);
}

TEST_F(ValueDialogs, YearMonthChoice)
{
    // The day of the initial date is dropped: the result is the first of the chosen month.
    const TDateTime initial = EncodeDate(2023, 7, 15);
    TDateTime date = 0;
    WhenModalShown([](QWidget *w) {
        EXPECT_TRUE(Child<QComboBox>(w, "ComboMonth")->isHidden());
        EXPECT_EQ(Child<QLabel>(w, "Label1")->text(), QStringLiteral("Wybierz rok"));
        auto *year = Child<QSpinBox>(w, "ComboYear");
        EXPECT_GE(year->width(), year->minimumSizeHint().width()) << "the year alone is shown whole";
        Child<QSpinBox>(w, "ComboYear")->setValue(2025);
        clickOk(w);
    });
    // With true only the year is asked for, and the month comes from the initial date: July 2023
    // with the year set to 2025 gives 2025-07-01.
    EXPECT_TRUE(ExecuteYearMonthChoice(date, QString(), true, initial));
    EXPECT_EQ(DateToStr(date), QStringLiteral("2025-07-01"));

    WhenModalShown([](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Okres"));
        auto *month = Child<QComboBox>(w, "ComboMonth");
        EXPECT_EQ(month->currentText(), QStringLiteral("Lipiec"));
        EXPECT_EQ(month->count(), 12);
        // The index counts from 0, so 2 is March. The year comes from the initial date again, not
        // from the 2025 still held in date, which gives 2023-03-01.
        month->setCurrentIndex(2);
        clickOk(w);
    });
    EXPECT_TRUE(ExecuteYearMonthChoice(date, QStringLiteral("Okres"), false, initial));
    EXPECT_EQ(DateToStr(date), QStringLiteral("2023-03-01"));

    // Set to 0 so that the check below proves the function itself writes the initial date, even
    // when it returns false.
    date = 0;
    WhenModalShown([](QWidget *w) { clickCancel(w); });
    EXPECT_FALSE(ExecuteYearMonthChoice(date, QString(), false, initial));
    EXPECT_EQ(date, initial) << "Cancel leaves the initial date";
}

TEST_F(ValueDialogs, ValueListButtonsAndLines)
{
    // Bit 0x1 shows the panel, 0x10 the open button and 0x100 the save button. The buttons depend
    // on the panel: 0x10 alone shows nothing, 0x11 shows the panel with the open button.
    const struct {
        int flags;
        bool panel, open, save;
    } cases[] = {{0x10, false, false, false},
                 {0x1, true, false, false},
                 {0x11, true, true, false},
                 {0x101, true, false, true},
                 {0x111, true, true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.flags);
        TEEditValueList dlg;
        dlg.SetButtonFlags(c.flags);
        // isHidden() tells whether the widget itself was hidden, so it works on a dialog that is
        // never shown; isVisible() would be false throughout.
        EXPECT_EQ(!dlg.PanelFiles->isHidden(), c.panel);
        EXPECT_EQ(!dlg.BtnOpen->isHidden(), c.open);
        EXPECT_EQ(!dlg.BtnSave->isHidden(), c.save);
    }

    QString text = QStringLiteral("Host=serwer\r\nPort=3306\r\n");
    WhenModalShown([](QWidget *w) {
        auto *grid = Child<QTableWidget>(w, "ValueListEditor1");
        EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Klucz"));
        EXPECT_EQ(grid->rowCount(), 2);
        EXPECT_FALSE(grid->item(0, 0)->flags() & Qt::ItemIsEditable) << "keys not editable without 0x1";
        // Row 1 is Port; only its value changes, from 3306 to 3307.
        grid->item(1, 1)->setText(QStringLiteral("3307"));
        // Insert adds a row (0x10), Ctrl+Delete removes one (0x100).
        grid->setCurrentCell(1, 1);
        QTest::keyClick(grid, Qt::Key_Insert);
        // The new row comes after the last one, at index 2. Its key can be filled in here although
        // keys are not editable, because setText() on an item does not go through the cell editor.
        EXPECT_EQ(grid->rowCount(), 3);
        grid->item(2, 0)->setText(QStringLiteral("Baza"));
        grid->item(2, 1)->setText(QStringLiteral("demo"));
        // Row 0 is Host, so it is the one removed.
        grid->setCurrentCell(0, 1);
        QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
        clickOk(w);
    });
    // 0x110 joins 0x10 and 0x100, which permit adding and removing rows, and leaves out 0x1, which
    // would make the keys editable.
    EXPECT_TRUE(ExecuteEditValueList(text, 0, QString(), 0, QStringLiteral("Klucz\r\nWartość"), 0x110));
    // Lines are joined by \r\n with no break after the last, although the text passed in ended
    // with one.
    EXPECT_EQ(text, QStringLiteral("Port=3307\r\nBaza=demo"));

    // Unique keys: a key taken by another row is refused and put back.
    TEEditValueList dlg;
    dlg.SetLines({QStringLiteral("A=1"), QStringLiteral("B=2")});
    dlg.SetKeyOptions(TEEditValueList::keyEdit | TEEditValueList::keyUnique);
    // "a" collides with "A" in the other row, so keys are compared without regard to case. The
    // check runs on the change of the item, with no need for the dialog to be open.
    dlg.ValueListEditor->item(1, 0)->setText(QStringLiteral("a"));
    EXPECT_EQ(dlg.ValueListEditor->item(1, 0)->text(), QStringLiteral("B"));
    // value(0) gives an empty text for an empty list, so a missing message fails the comparison
    // instead of stopping the program.
    EXPECT_EQ(screen->Calls.value(0), QStringLiteral("MessageBox7:Klucz \"a\" już istnieje.|"));
}

TEST_F(ValueDialogs, IntegerStringAndMonth)
{
    // An empty hint hides the hint box and keeps the dialog at DesignHeight; the run with a hint
    // below uses HintHeight.
    int n = 3;
    WhenModalShown([](QWidget *w) {
        EXPECT_TRUE(Child<QPlainTextEdit>(w, "MHint")->isHidden());
        EXPECT_EQ(w->height(), TEEditInteger::DesignHeight);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Ilość"));
        Child<QSpinBox>(w, "eValue")->setValue(12);
        clickOk(w);
    });
    EXPECT_TRUE(ExecuteEditInteger(n, QStringLiteral("Ilość"), QString()));
    EXPECT_EQ(n, 12);
    WhenModalShown([](QWidget *w) {
        EXPECT_FALSE(Child<QPlainTextEdit>(w, "MHint")->isHidden());
        EXPECT_EQ(w->height(), TEEditInteger::HintHeight);
        clickCancel(w);
    });
    EXPECT_FALSE(ExecuteEditInteger(n, QString(), QStringLiteral("Liczba kopii\r\nwydruku")));
    // Still the 12 from the first run, since Cancel writes nothing.
    EXPECT_EQ(n, 12);

    QString s = QStringLiteral("tajne");
    WhenModalShown([](QWidget *w) {
        auto *edit = Child<QLineEdit>(w, "eValue");
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
        // The old text is selected as a whole, so typing replaces it. selectedText() returns the
        // real characters even in password mode.
        EXPECT_EQ(edit->selectedText(), QStringLiteral("tajne"));
        EXPECT_EQ(w->windowTitle(), QString()) << "the caption is always replaced";
        edit->setText(QStringLiteral("nowe hasło"));
        clickOk(w);
    });
    EXPECT_TRUE(ExecuteEditString(s, QString(), true));
    EXPECT_EQ(s, QStringLiteral("nowe hasło"));

    // 0 means no month yet and selects nothing (index -1). Otherwise the month is the index plus
    // 1: index 2 gives 3, and index 9 is October.
    int month = 0;
    WhenModalShown([](QWidget *w) {
        auto *combo = Child<QComboBox>(w, "EMonth");
        EXPECT_EQ(combo->currentIndex(), -1);
        EXPECT_EQ(combo->itemText(9), QStringLiteral("październik"));
        combo->setCurrentIndex(2);
        clickOk(w);
    });
    EXPECT_TRUE(ExecuteEditMonth(month, QStringLiteral("Miesiąc")));
    EXPECT_EQ(month, 3);
}

TEST_F(ValueDialogs, MemoComboAndDate)
{
    QString text = QStringLiteral("pierwsza");
    WhenModalShown([](QWidget *w) {
        auto *memo = Child<QPlainTextEdit>(w, "Memo");
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Edytuj"));
        memo->appendPlainText(QStringLiteral("druga"));
        // Ctrl+F2 ends the dialog with OK (a window shortcut: the dialog must be active).
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w, Qt::Key_F2, Qt::ControlModifier);
    });
    // The memo gives its lines back joined by \n, not by the \r\n of the value list.
    EXPECT_TRUE(ExecuteEditMemo(text, QString()));
    EXPECT_EQ(text, QStringLiteral("pierwsza\ndruga"));

    // A null list must return false without opening the dialog: no lambda is registered here, so
    // nothing would close it.
    EXPECT_FALSE(ExecuteEditStrings(nullptr, QString()));
    QStringList list{QStringLiteral("a"), QStringLiteral("b")};
    WhenModalShown([](QWidget *w) {
        Child<QPlainTextEdit>(w, "Memo")->setPlainText(QStringLiteral("x\ny\nz"));
        // This button also ends the dialog with OK.
        Child<QPushButton>(w, "ChoiceBtn")->click();
    });
    EXPECT_TRUE(ExecuteEditStrings(&list, QStringLiteral("Lista")));
    EXPECT_EQ(list, (QStringList{"x", "y", "z"}));

    QString choice = QStringLiteral("Gdańsk");
    WhenModalShown([](QWidget *w) {
        auto *combo = Child<QComboBox>(w, "cxCB");
        EXPECT_EQ(combo->currentText(), QStringLiteral("Gdańsk"));
        EXPECT_EQ(combo->count(), 3);
        EXPECT_EQ(combo->itemText(2), QStringLiteral("Zielona Góra"));
        // The combo box takes a text that is not in its list. The starting "Gdańsk" is not in it
        // either, and the count stays 3.
        combo->setEditText(QStringLiteral("Łódź"));
        clickOk(w);
    });
    // The list is split at commas, and the quotation marks keep a name with a space in one piece.
    EXPECT_TRUE(
        ExecuteEditComboBox(QStringLiteral("Miasto"), choice, QStringLiteral("Kraków,Poznań,\"Zielona Góra\"")));
    EXPECT_EQ(choice, QStringLiteral("Łódź"));

    TDateTime date = EncodeDate(2024, 2, 28);
    WhenModalShown([](QWidget *w) {
        auto *cal = Child<QCalendarWidget>(w, "MonthCalendar1");
        auto *label = Child<QLabel>(w, "Label1");
        EXPECT_EQ(label->text(), LongDateText(true, false, EncodeDate(2024, 2, 28)));
        // 2024 is a leap year, so the 29th exists. The label must follow the selection at once,
        // before OK.
        cal->setSelectedDate(QDate(2024, 2, 29));
        EXPECT_EQ(label->text(), LongDateText(true, false, EncodeDate(2024, 2, 29)));
        clickOk(w);
    });
    EXPECT_TRUE(ExecuteEditDate(QStringLiteral("Data"), date));
    EXPECT_EQ(DateToStr(date), QStringLiteral("2024-02-29"));
}
