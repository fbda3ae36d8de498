/*
 * Checks controls bound to dataset fields through a data source, in both directions. A change in
 * the dataset must show in the control at once; a value typed into an edit reaches the field when
 * the focus leaves, while the check box writes on each click. Record supplies two rows to bind to,
 * and Host puts a control in an active window beside a second edit, so that Host::leave() can
 * trigger that write. Messages raised on a refused value are read from the scripted screen. Glyph
 * labels, which follow an action instead of a field, and a capitalizing helper are tested here
 * too.
 */
#include "controls/JDBControls.h"
#include "controls/JDBHistComboBox.h"
#include "controls/JGlyphLabel.h"
#include "records/DBEdit.h"

#include "core/Exceptions.h"
#include "core/FormatDateTime.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "support/Picture.h"
#include "support/ScriptedScreen.h"
#include "support/WindowFit.h"

#include <QAction>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

#include <gtest/gtest.h>

namespace {

// One record of every kind a control binds to, with a source.
struct Record {
    TClientDataSet ds;
    TDataSource source;
    Record()
    {
        ds.FieldDefs().Add(QStringLiteral("nazwa"), ftString, 40);
        ds.FieldDefs().Add(QStringLiteral("kwota"), ftFloat);
        ds.FieldDefs().Add(QStringLiteral("termin"), ftDateTime);
        ds.FieldDefs().Add(QStringLiteral("znacznik"), ftString, 5);
        ds.FieldDefs().Add(QStringLiteral("aktywny"), ftBoolean);
        ds.FieldDefs().Add(QStringLiteral("ilosc"), ftInteger);
        ds.CreateDataSet();
        // The labels differ from the field names by their capital letter, so a test can tell
        // whether a control reports the label or the name.
        ds.FieldByName(QStringLiteral("nazwa"))->SetDisplayLabel(QStringLiteral("Nazwa"));
        ds.FieldByName(QStringLiteral("kwota"))->SetDisplayLabel(QStringLiteral("Kwota"));
        ds.AppendRecord({QStringLiteral("Wkręt"), 12.5, Variant::FromDateTime(EncodeDateTime(2024, 3, 5, 15, 59, 0, 0)),
                         QStringLiteral("t"), true, 4});
        // The awkward row: its date is null and its mark "x" is in neither value list of the check
        // box test. Tests reach it with Next(), as the cursor starts on the first row.
        ds.AppendRecord({QStringLiteral("Śruba"), 3.0, Variant::Null(), QStringLiteral("x"), false, 7});
        ds.First();
        source.SetDataSet(&ds);
    }
    TField *field(const char *name) { return ds.FieldByName(QString::fromLatin1(name)); }
};

// Types text (Polish letters too) as key presses.
void typeText(QWidget *w, const QString &text)
{
    for (const QChar c : text) {
        // The character travels as the event's text, which is what a line edit inserts, so no key
        // code for a letter such as "ż" is needed. sendEvent() delivers straight to the widget,
        // whether or not it has the focus.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &release);
    }
}

// A window holding one control and an edit to move the focus to.
struct Host {
    QWidget window;
    QLineEdit *other;
    // Takes over the control: as a child of the window it is deleted with it, so callers create it
    // with new and must not delete it. Tests declare their Record before the Host, so the control
    // goes before the data source it is bound to.
    explicit Host(QWidget *control)
    {
        auto *column = new QVBoxLayout(&window);
        control->setParent(&window);
        column->addWidget(control);
        other = new QLineEdit(&window);
        column->addWidget(other);
        window.show();
        window.activateWindow();
        // EXPECT and not ASSERT, because a fatal assertion returns from the function and
        // GoogleTest does not allow that in a constructor. The focus set below needs the window to
        // be active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        control->setFocus();
        QCoreApplication::processEvents();
    }
    // Moving the focus to the other edit gives the control its focus-out, the moment when it hands
    // its value to the field. The events are then run so that queued reactions are finished before
    // the test looks.
    void leave()
    {
        other->setFocus();
        QCoreApplication::processEvents();
    }
};

} // namespace

// The base fixture supplies screen, whose Calls list holds the messages shown during a test.
class DataAwareControls : public ScriptedScreenTest {};

TEST_F(DataAwareControls, TextLabelShowsTheFormattedDisplayText)
{
    Record r;
    TDBTextEx label;
    label.SetDataSource(&r.source);
    label.SetDataField(QStringLiteral("kwota"));
    struct Case {
        // The value replaces "%s". A format without that mark, such as "Kwota" or an empty one, is
        // ignored and the bare value "12,5" is shown.
        const char *format, *expected;
    } cases[] = {{"%s", "12,5"}, {"Kwota: %s zł", "Kwota: 12,5 zł"}, {"Kwota", "12,5"}, {"", "12,5"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.format);
        label.SetFormatCaption(QString::fromUtf8(c.format));
        EXPECT_EQ(label.text(), QString::fromUtf8(c.expected));
    }
    EXPECT_EQ(label.FieldLabel(), QStringLiteral("Kwota"));
    r.ds.Edit();
    r.field("kwota")->SetAsFloat(7.25);
    EXPECT_EQ(label.text(), QStringLiteral("7,25")) << "a change through the dataset shows at once";
    r.ds.Post();
    r.ds.Next();
    EXPECT_EQ(label.text(), QStringLiteral("3"));
    // A name the dataset does not have must give an empty text and label, not an exception.
    label.SetDataField(QStringLiteral("brak"));
    EXPECT_EQ(label.text(), QString());
    EXPECT_EQ(label.FieldLabel(), QString());
    r.ds.Close();
    label.SetDataField(QStringLiteral("kwota"));
    EXPECT_EQ(label.text(), QString()) << "a closed dataset shows nothing";
}

TEST_F(DataAwareControls, TimeEditStepsThePartUnderTheCaretAndWrites)
{
    Record r;
    auto *edit = new TDBTimeEdit;
    edit->SetDataSource(&r.source);
    edit->SetDataField(QStringLiteral("termin"));
    Host host(edit);
    EXPECT_EQ(edit->text(), QStringLiteral("15:59"));
    EXPECT_TRUE(edit->isReadOnly()) << "read-only until the record is edited";
    // In "15:59" the caret at 3 stands in the minutes. A step up takes 59 to 00 without carrying
    // into the hours, so the result is 15:00 and not 16:00; the step down returns to 59 the same
    // way.
    edit->setCursorPosition(3);
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->text(), QStringLiteral("15:00"));
    EXPECT_EQ(r.ds.State(), dsEdit) << "a step starts editing";
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(edit->text(), QStringLiteral("15:59"));
    edit->setCursorPosition(0);
    // Nine steps from 15 make 24, which must show as 00 with the minutes left alone.
    for (int i = 0; i < 9; ++i)
        QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->text(), QStringLiteral("00:59")) << "hours wrap from 23 to 0";
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(edit->text(), QStringLiteral("23:59"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("hh:nn"), r.field("termin")->AsDateTime()), QStringLiteral("15:59"))
        << "the field takes the time only when the edit is left";
    host.leave();
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn"), r.field("termin")->AsDateTime()),
              QStringLiteral("2024-03-05 23:59"))
        << "the record's own day stays";

    // Letters are refused; Escape gives the field's value back.
    edit->setFocus();
    edit->setCursorPosition(0);
    // The "a" is dropped without moving the caret, so the "0" replaces the first digit and 23
    // becomes 03.
    QTest::keyClicks(edit, QStringLiteral("a0"));
    EXPECT_EQ(edit->text(), QStringLiteral("03:59"));
    // Escape returns to 23:59 and not to the original 15:59: leaving the edit earlier put 23:59
    // into the field, although the record has not been posted.
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->text(), QStringLiteral("23:59"));
}

TEST_F(DataAwareControls, TimeEditOfAnEmptyFieldFillsTheMomentWhenEditingStarts)
{
    Record r;
    // A fixed clock makes the filled-in moment predictable. The provider is global, so the guard
    // below puts the default back even if the test ends early.
    SetNowProvider([] { return EncodeDateTime(2026, 12, 15, 8, 30, 0, 0); });
    auto restore = qScopeGuard([] { SetNowProvider(nullptr); });
    auto *edit = new TDBTimeEdit;
    edit->SetDataSource(&r.source);
    edit->SetDataField(QStringLiteral("termin"));
    // The second row has no date, and it is made current before the control gets the focus.
    r.ds.Next();
    Host host(edit);
    EXPECT_EQ(edit->text(), TJDBDateEdit::NoValueText());
    edit->setCursorPosition(0);
    QTest::keyClick(edit, Qt::Key_Up);
    // One key press does two things: it starts the edit, which fills the field with 08:30, and
    // then steps the hour in the control. The field still holds 08:30 while the control shows
    // 09:30, since the step is written on leaving.
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn"), r.field("termin")->AsDateTime()),
              QStringLiteral("2026-12-15 08:30"));
    EXPECT_EQ(edit->text(), QStringLiteral("09:30"));
}

TEST_F(DataAwareControls, InstantCheckBoxReadsEveryListedValueAndWritesTheFirst)
{
    Record r;
    TDBInstantCheckBox box(QStringLiteral("Znacznik"));
    // Values are separated by semicolons. Any of them may be read, and "t" below matches "T", so
    // case is ignored; a click writes the first of the list. A value in neither list, or null,
    // shows as partially checked.
    box.SetValueChecked(QStringLiteral("1;T"));
    box.SetValueUnchecked(QStringLiteral("0;N"));
    box.SetDataSource(&r.source);
    box.SetDataField(QStringLiteral("znacznik"));
    struct Case {
        const char *value;
        Qt::CheckState state;
    } cases[] = {{"t", Qt::Checked}, {"1", Qt::Checked}, {"n", Qt::Unchecked}, {"0", Qt::Unchecked},
                 {"x", Qt::PartiallyChecked}, {nullptr, Qt::PartiallyChecked}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value ? c.value : "null");
        r.ds.Edit();
        if (c.value)
            r.field("znacznik")->SetAsString(QString::fromLatin1(c.value));
        else
            r.field("znacznik")->Clear();
        EXPECT_EQ(box.checkState(), c.state);
        // Drops the edit so that each case starts from the stored row.
        r.ds.Cancel();
    }
    r.ds.Edit();
    r.field("znacznik")->SetAsString(QStringLiteral("n"));
    r.ds.Post();
    box.click();
    // The posted "n" left the box unchecked and the dataset browsing, so this click had to start
    // the edit itself. It writes "1", the first checked value, and not "T".
    EXPECT_EQ(r.field("znacznik")->AsString(), QStringLiteral("1")) << "written at once";
    EXPECT_EQ(r.ds.State(), dsEdit);
    box.click();
    EXPECT_EQ(r.field("znacznik")->AsString(), QStringLiteral("0"));

    // A Boolean field takes the state itself.
    box.SetDataField(QStringLiteral("aktywny"));
    // The first row holds true here, which is in neither list, so the lists play no part for a
    // Boolean field.
    EXPECT_EQ(box.checkState(), Qt::Checked);
    box.click();
    EXPECT_FALSE(r.field("aktywny")->AsBoolean());

    // A read-only box never writes.
    r.ds.Cancel();
    box.SetReadOnly(true);
    box.click();
    EXPECT_TRUE(r.field("aktywny")->AsBoolean());
    EXPECT_EQ(r.ds.State(), dsBrowse);
}

TEST_F(DataAwareControls, HistoryComboAddsAValueOnceAndDeletesTheChosenOne)
{
    Record r;
    // One row holds one list: sysid and subid together name it, and the memo keeps its values one
    // per line. The row 2000/15 belongs to another list and is there to show that the combo leaves
    // it alone.
    TClientDataSet history;
    history.FieldDefs().Add(QStringLiteral("sysid"), ftInteger);
    history.FieldDefs().Add(QStringLiteral("subid"), ftInteger);
    history.FieldDefs().Add(QStringLiteral("history"), ftMemo);
    history.CreateDataSet();
    history.AppendRecord({2000, 15, QStringLiteral("inna lista")});
    TDataSource historySource;
    historySource.SetDataSet(&history);

    auto *combo = new TDBHistComboBox;
    combo->SetDataSource(&r.source);
    combo->SetDataField(QStringLiteral("nazwa"));
    combo->SetHistSysIdFieldName(QStringLiteral("sysid"));
    combo->SetHistSubIdFieldName(QStringLiteral("subid"));
    combo->SetHistHistoryFieldName(QStringLiteral("history"));
    combo->SetHistSysId(2000);
    combo->SetHistSubId(16);
    // No row exists yet for 2000/16, so the list starts empty, while the text still comes from the
    // bound field.
    combo->SetHistSource(&historySource);
    Host host(combo);
    EXPECT_EQ(combo->count(), 0);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Wkręt"));

    // Replaces the whole text as a user would, leaves the combo so that the value reaches the
    // field, and posts so that the next round starts from a browsing dataset.
    const auto type = [&](const QString &text) {
        combo->setFocus();
        combo->lineEdit()->selectAll();
        typeText(combo->lineEdit(), text);
        host.leave();
        r.ds.Post();
    };
    type(QStringLiteral("Gwóźdź"));
    EXPECT_EQ(r.field("nazwa")->AsString(), QStringLiteral("Gwóźdź"));
    type(QStringLiteral("Nit"));
    type(QStringLiteral("Gwóźdź"));
    ASSERT_TRUE(history.Locate(QStringLiteral("sysid;subid"), VarArrayOf({Variant(2000), Variant(16)})));
    // Three entries were typed but "Gwóźdź" twice, so the memo holds two lines. The row count of 2
    // below shows that the combo created the row for 2000/16 once and then reused it.
    EXPECT_EQ(history.FieldByName(QStringLiteral("history"))->AsString(), QStringLiteral("Gwóźdź\nNit"));
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(history.RecordCount(), 2);

    combo->setFocus();
    combo->setCurrentIndex(0);
    // Ctrl+D deletes the entry chosen in the list, here index 0, "Gwóźdź", from both the memo and
    // the drop-down list.
    QTest::keyClick(combo, Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(history.Locate(QStringLiteral("sysid;subid"), VarArrayOf({Variant(2000), Variant(16)})));
    EXPECT_EQ(history.FieldByName(QStringLiteral("history"))->AsString(), QStringLiteral("Nit"));
    EXPECT_EQ(combo->count(), 1);
    ASSERT_TRUE(history.Locate(QStringLiteral("sysid;subid"), VarArrayOf({Variant(2000), Variant(15)})));
    EXPECT_EQ(history.FieldByName(QStringLiteral("history"))->AsString(), QStringLiteral("inna lista"));

    // A closed history leaves the list as it was.
    history.Close();
    combo->SetHistSubId(15);
    EXPECT_EQ(combo->count(), 1);
}

TEST_F(DataAwareControls, DateEditKeepsThePartItDoesNotShow)
{
    Record r;
    auto *edit = new TJDBDateEdit;
    edit->SetDataSource(&r.source);
    edit->SetDataField(QStringLiteral("termin"));
    Host host(edit);
    EXPECT_EQ(edit->text(), QStringLiteral("2024-03-05"));
    // The control shows just the date, so on leaving it must join the new day with the 15:59
    // already in the field.
    edit->setDate(QDate(2024, 4, 1));
    EXPECT_EQ(r.ds.State(), dsEdit);
    host.leave();
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn"), r.field("termin")->AsDateTime()),
              QStringLiteral("2024-04-01 15:59"));
    r.ds.Post();

    // The same control now edits the other half: the time changes to 07:05 and the day,
    // 2024-04-01, has to stay.
    edit->SetKind(TJDBDateEdit::dtkTime);
    r.ds.First();
    EXPECT_EQ(edit->text(), QStringLiteral("15:59"));
    edit->setFocus();
    edit->setTime(QTime(7, 5));
    host.leave();
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn"), r.field("termin")->AsDateTime()),
              QStringLiteral("2024-04-01 07:05"));
    r.ds.Post();

    r.ds.Next();
    EXPECT_EQ(edit->text(), TJDBDateEdit::NoValueText());
    r.ds.First();
    edit->setFocus();
    // Though the control shows only the time, Delete clears the whole value, so the field becomes
    // null and does not keep its date.
    QTest::keyClick(edit, Qt::Key_Delete);
    host.leave();
    EXPECT_TRUE(r.field("termin")->IsNull()) << "no value clears the field";
}

// What every control shares: a change made through the dataset shows at
// once, a typed value reaches the field on leaving, and a value the field
// refuses keeps the control, its focus and shows the message.
TEST_F(DataAwareControls, EveryControlFollowsItsField)
{
    // Describes one control for the shared steps below: make binds it to a field, shown reads its
    // text, type enters the value, and written is the text expected both in the control and in the
    // field. The casts in shown and type rely on getting the widget that make of the same case
    // returned.
    struct Case {
        const char *name, *field;
        std::function<QWidget *(TDataSource *, const QString &)> make;
        std::function<QString(QWidget *)> shown;
        std::function<void(QWidget *)> type;   // gives the control the value "9"/09:00
        const char *written;
    };
    const QList<Case> cases = {
        {"TDBEdit", "ilosc",
         [](TDataSource *s, const QString &f) {
             auto *c = new TDBEdit;
             c->SetDataSource(s);
             c->SetDataField(f);
             return c;
         },
         [](QWidget *w) { return static_cast<TDBEdit *>(w)->text(); },
         [](QWidget *w) {
             auto *c = static_cast<TDBEdit *>(w);
             c->selectAll();
             QTest::keyClicks(c, QStringLiteral("9"));
         },
         "9"},
        {"TDBHistComboBox", "ilosc",
         [](TDataSource *s, const QString &f) {
             auto *c = new TDBHistComboBox;
             c->SetDataSource(s);
             c->SetDataField(f);
             return c;
         },
         [](QWidget *w) { return static_cast<TDBHistComboBox *>(w)->currentText(); },
         [](QWidget *w) {
             auto *c = static_cast<TDBHistComboBox *>(w);
             c->lineEdit()->selectAll();
             QTest::keyClicks(c->lineEdit(), QStringLiteral("9"));
         },
         "9"},
        {"TDBTimeEdit", "termin",
         [](TDataSource *s, const QString &f) {
             auto *c = new TDBTimeEdit;
             c->SetDataSource(s);
             c->SetDataField(f);
             return c;
         },
         [](QWidget *w) { return static_cast<TDBTimeEdit *>(w)->text(); },
         [](QWidget *w) {
             auto *c = static_cast<TDBTimeEdit *>(w);
             c->setCursorPosition(0);
             // Four digits are enough: typing from the start overwrites 15:59 and the caret passes
             // over the colon.
             QTest::keyClicks(c, QStringLiteral("0900"));
         },
         "09:00"},
        {"TJDBDateEdit", "termin",
         [](TDataSource *s, const QString &f) {
             auto *c = new TJDBDateEdit;
             c->SetDataSource(s);
             c->SetDataField(f);
             return c;
         },
         [](QWidget *w) { return static_cast<TJDBDateEdit *>(w)->text(); },
         [](QWidget *w) { static_cast<TJDBDateEdit *>(w)->setDate(QDate(2025, 1, 9)); }, "2025-01-09"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Record r;
        TField *field = r.field(c.field);
        QWidget *control = c.make(&r.source, QString::fromLatin1(c.field));
        Host host(control);
        const QString before = c.shown(control);
        r.ds.Edit();
        // The new values differ from the first row's 4 and 2024-03-05 15:59. Both the day and the
        // time change, so the shown text must differ whether a control displays the date or the
        // time.
        if (field->DataType() == ftInteger)
            field->SetAsInteger(42);
        else
            field->SetAsDateTime(EncodeDateTime(2023, 6, 7, 11, 22, 0, 0));
        EXPECT_NE(c.shown(control), before) << "shows the dataset's change at once";
        r.ds.Cancel();
        EXPECT_EQ(c.shown(control), before);

        control->setFocus();
        c.type(control);
        EXPECT_EQ(c.shown(control), QString::fromLatin1(c.written));
        EXPECT_EQ(field->Text(), r.ds.FieldByName(QString::fromLatin1(c.field))->Text());
        host.leave();
        // The third character tells a time from a date: "09:00" has a colon there, "2025-01-09"
        // has a digit. The integer test must come first, because "9" is too short to have a third
        // character.
        const QString fieldText = field->DataType() == ftInteger
                                      ? field->AsString()
                                      : FormatDateTime(c.written[2] == ':' ? QStringLiteral("hh:nn")
                                                                           : QStringLiteral("yyyy-mm-dd"),
                                                       field->AsDateTime());
        EXPECT_EQ(fieldText, QString::fromLatin1(c.written)) << "written on leaving";
        r.ds.Cancel();

        // The field refuses what it is given.
        field->OnValidate = [](TField *) { throw EDatabaseError(QStringLiteral("Wartość spoza zakresu.")); };
        // The validator above now throws on each write to the field. Clearing the list first means
        // that the single call expected below comes from this refusal.
        screen->Calls.clear();
        control->setFocus();
        QCoreApplication::processEvents();
        c.type(control);
        host.leave();
        QCoreApplication::processEvents();
        EXPECT_EQ(c.shown(control), QString::fromLatin1(c.written)) << "the control keeps the value";
        EXPECT_TRUE(control->hasFocus()) << "and the focus";
        ASSERT_EQ(screen->Calls.size(), 1);
        EXPECT_TRUE(screen->Calls.first().contains(QStringLiteral("Wartość spoza zakresu."))) << screen->Calls.first().toStdString();
        // The validator goes before the edit is cancelled, so the case ends with a field that
        // accepts values and a record out of edit mode.
        field->OnValidate = nullptr;
        r.ds.Cancel();
    }
}

TEST_F(DataAwareControls, GlyphLabelFollowsItsAction)
{
    QWidget box;
    QAction first(QStringLiteral("&Nowe zadanie"));
    QAction second(QStringLiteral("Usuń"));
    QPixmap picture(16, 16);
    picture.fill(Qt::darkGreen);
    second.setIcon(QIcon(picture));
    int ran = 0;
    QObject::connect(&first, &QAction::triggered, [&ran] { ++ran; });
    // The null entry gets no label, so three entries give two labels and labels[1] belongs to the
    // second action.
    const QList<TGlyphLabel *> labels = CreateGlyphLabels(&box, {&first, nullptr, &second});
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(labels[0]->Caption(), QStringLiteral("&Nowe zadanie"));
    EXPECT_TRUE(labels[0]->CurrentGlyph().isNull()) << "an action without a picture shows none";
    EXPECT_FALSE(labels[1]->CurrentGlyph().isNull());
    box.show();
    // The box is shown first; without that the visibility check further down would pass for a
    // hidden parent too.
    QTest::mouseClick(labels[0], Qt::LeftButton);
    EXPECT_EQ(ran, 1);
    first.setEnabled(false);
    QTest::mouseClick(labels[0], Qt::LeftButton);
    EXPECT_EQ(ran, 1) << "a disabled action does not run";
    second.setVisible(false);
    EXPECT_FALSE(labels[1]->isVisible());
    // Adds two more labels to the same box, so their places are compared with each other and not
    // with fixed indexes. The list is walked from its end: reversed[0] belongs to the second
    // action and sits directly above the first one's label.
    const QList<TGlyphLabel *> reversed = CreateGlyphLabelsReversed(&box, {&first, &second});
    auto *column = static_cast<QVBoxLayout *>(box.layout());
    EXPECT_EQ(column->indexOf(reversed[0]), column->indexOf(reversed[1]) - 1);
    EXPECT_EQ(reversed[0]->Action(), &second) << "the last action on top";
}

TEST_F(DataAwareControls, CapitalizeTheFirstLetterTyped)
{
    QLineEdit edit;
    QObject::connect(&edit, &QLineEdit::textChanged, [&edit] { CapitalizeMaskEditStart(&edit); });
    // The handler runs after each key. After "ż" the caret is at 1 and the letter becomes "Ż"; for
    // the later letters the caret is further on and the text is left alone.
    typeText(&edit, QStringLiteral("żółw"));
    EXPECT_EQ(edit.text(), QStringLiteral("Żółw"));
    // setText() also emits textChanged and leaves the caret at the end, so the handler has already
    // run once on "abc" before the direct call.
    edit.setText(QStringLiteral("abc"));
    edit.setCursorPosition(3);
    CapitalizeMaskEditStart(&edit);
    EXPECT_EQ(edit.text(), QStringLiteral("abc")) << "only right after the first letter";
}

TEST_F(DataAwareControls, WindowOfControlsAsPictures)
{
    // Shared with the factory lambda, because the controls it creates stay bound to this record's
    // source.
    auto record = std::make_shared<Record>();
    TOpenedWindows opened;
    CheckWindowsFit({{"kontrolki danych",
                      [record]() -> std::unique_ptr<QWidget> {
                          auto w = std::make_unique<QWidget>();
                          w->setWindowTitle(QStringLiteral("Kontrolki danych"));
                          auto *form = new QFormLayout(w.get());
                          auto *label = new TDBTextEx;
                          label->SetDrawBorder(true);
                          label->SetDrawLabel(true);
                          label->SetWidthLabel(60);
                          label->SetFormatCaption(QStringLiteral("%s zł"));
                          label->SetDataSource(&record->source);
                          label->SetDataField(QStringLiteral("kwota"));
                          form->addRow(label);
                          auto *date = new TJDBDateEdit;
                          date->SetDataSource(&record->source);
                          date->SetDataField(QStringLiteral("termin"));
                          form->addRow(QStringLiteral("Termin:"), date);
                          // Bound to the same field as the date edit above: one shows the day of
                          // the value, the other its time.
                          auto *time = new TDBTimeEdit;
                          time->SetDataSource(&record->source);
                          time->SetDataField(QStringLiteral("termin"));
                          form->addRow(QStringLiteral("Godzina:"), time);
                          auto *combo = new TDBHistComboBox;
                          combo->SetDataSource(&record->source);
                          combo->SetDataField(QStringLiteral("nazwa"));
                          form->addRow(QStringLiteral("Nazwa:"), combo);
                          auto *check = new TDBInstantCheckBox(QStringLiteral("Aktywny"));
                          check->SetDataSource(&record->source);
                          check->SetDataField(QStringLiteral("aktywny"));
                          form->addRow(check);
                          // The window owns the action, as the label is merely told which action
                          // to follow.
                          auto *action = new QAction(QStringLiteral("&Pokaż szczegóły"), w.get());
                          auto *glyph = new TGlyphLabel;
                          glyph->SetAction(action);
                          glyph->SetLayout(TGlyphLabel::tlCenter);
                          form->addRow(glyph);
                          return w;
                      },
                      "kontrolki_danych"}},
                    opened);
}
