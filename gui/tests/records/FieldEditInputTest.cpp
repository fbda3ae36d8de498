// What a field edit takes from the keyboard and the clipboard: a text field
// no more characters than its size, a number field only what can be a
// number, each refusal told once under the edit by the label beside it; a
// text the field still refuses on leaving is told once as a warning, never
// as an error report.

#include "records/DBEdit.h"
#include "support/TypedKeys.h"

#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "support/Picture.h"
#include "support/ScriptedScreen.h"

#include <QApplication>
#include <QClipboard>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A window of four labelled edits over one record.
struct Window {
    // The order matters when the record goes away: the window, with the edits it owns, is
    // destroyed first, then the source, then the dataset they read.
    TClientDataSet ds;
    TDataSource source;
    QWidget window;
    // Owned by the window through its layout; these pointers only give the tests a way to reach
    // them.
    TDBEdit *name, *rate, *count, *day;
    // An edit bound to no field. Moving the focus here is how the tests leave a field edit and
    // make it write its text.
    QLineEdit *other;
    Window()
    {
        // The size of 10 is the limit for typed, pasted and dropped text. For the other columns
        // the type decides what is taken.
        ds.FieldDefs().Add(QStringLiteral("Imie2"), ftString, 10);
        ds.FieldDefs().Add(QStringLiteral("kurs"), ftFloat);
        ds.FieldDefs().Add(QStringLiteral("ilosc"), ftInteger);
        ds.FieldDefs().Add(QStringLiteral("data"), ftDate);
        ds.CreateDataSet();
        ds.AppendRecord({QStringLiteral("Jan"), 4.25, 3, Variant::Null()});
        ds.First();
        source.SetDataSet(&ds);
        auto *form = new QFormLayout(&window);
        const auto edit = [&](const char *field, const char *caption) {
            auto *e = new TDBEdit;
            e->SetDataSource(&source);
            e->SetDataField(QString::fromLatin1(field));
            auto *label = new QLabel(QString::fromUtf8(caption));
            // The buddy link ties the caption to the edit. Notices call the field by that caption
            // without its ampersand and colon, so "&Drugie Imię:" is told as "Drugie Imię", and
            // the column name Imie2 does not appear.
            label->setBuddy(e);
            form->addRow(label, e);
            return e;
        };
        name = edit("Imie2", "&Drugie Imię:");
        rate = edit("kurs", "&Kurs:");
        count = edit("ilosc", "&Ilość:");
        day = edit("data", "D&ata:");
        other = new QLineEdit;
        form->addRow(QStringLiteral("Inne:"), other);
        window.show();
        window.activateWindow();
        // Focus moves only within an active window, and the tests rely on focus changes to write
        // fields and to hide notices.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

using FieldEditInput = ScriptedScreenTest;

TEST_F(FieldEditInput, EditsTakeOnlyWhatTheirFieldsHoldAndSaySoOnceByTheLabel)
{
    Window w;
    struct Case {
        const char *name;
        // A pointer to a member, so the table can name an edit without tying itself to one window;
        // it is resolved against w inside the loop.
        TDBEdit *Window::*edit;
        QString typed;
        QString shown;    // what the edit holds afterwards
        QString notice;   // empty: nothing refused
    };
    // The count of 11 is the ten characters already held plus the key being refused. Each later
    // key is refused with the same number, as the text has not grown.
    const QString tooLong =
        QStringLiteral("Tekst w polu \"Drugie Imię\" jest za długi: mieści się najwyżej 10 znaków, wpisano 11.");
    // Because a taken key clears the notice, each case that expects one ends with a refused key.
    // In "4x,25y" the x is refused, the comma and digits are taken, and the notice seen at the end
    // is the one for y. A typed point is turned into a comma, so "4.3" shows as "4,3", while a
    // count takes a minus but no separator.
    const Case cases[] = {
        {"letters in a rate", &Window::rate, QStringLiteral("abc"), QString(),
         QStringLiteral("W polu \"Kurs\" można wpisać tylko liczbę.")},
        {"a rate with a comma", &Window::rate, QStringLiteral("4,2575"), QStringLiteral("4,2575"), QString()},
        {"a rate with a point", &Window::rate, QStringLiteral("4.3"), QStringLiteral("4,3"), QString()},
        {"a rate with letters between", &Window::rate, QStringLiteral("4x,25y"), QStringLiteral("4,25"),
         QStringLiteral("W polu \"Kurs\" można wpisać tylko liczbę.")},
        {"a second separator", &Window::rate, QStringLiteral("1,23,"), QStringLiteral("1,23"),
         QStringLiteral("W polu \"Kurs\" można wpisać tylko liczbę.")},
        {"a fraction in a count", &Window::count, QStringLiteral("-12,"), QStringLiteral("-12"),
         QStringLiteral("W polu \"Ilość\" można wpisać tylko liczbę.")},
        {"a name that fits", &Window::name, QStringLiteral("Żółć Gęślą"), QStringLiteral("Żółć Gęślą"), QString()},
        // The refusal stays until a key is taken.
        {"a name longer than its column", &Window::name, QStringLiteral("Żółć Gęślą Jaźń"),
         QStringLiteral("Żółć Gęślą"), tooLong},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TDBEdit *edit = w.*c.edit;
        edit->setFocus();
        // The old text is selected and deleted first, so what the edit holds afterwards comes from
        // the typed keys alone.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        TypeText(edit, c.typed);
        EXPECT_EQ(edit->text(), c.shown);
        if (c.notice.isEmpty()) {
            EXPECT_EQ(edit->Notice(), nullptr);
        } else {
            // Asserted and not merely expected, since the next lines use the pointer.
            ASSERT_NE(edit->Notice(), nullptr);
            EXPECT_EQ(edit->Notice()->text(), c.notice);
            // The picture is numbered by the position of the case in the table. This works because
            // the loop variable is a reference into the array; with a copy the subtraction would
            // have no meaning.
            EXPECT_TRUE(SavePicture(edit->Notice(), QStringLiteral("pole_odmowa_%1.png").arg(&c - cases)));
        }
        // Leaving the edit writes what it took and hides the notice.
        w.other->setFocus();
        EXPECT_EQ(edit->Notice(), nullptr);
        // The field gives back the same text, comma included, so a rate is read and written with
        // the same decimal separator.
        EXPECT_EQ(edit->Field()->AsString(), c.shown);
    }
    // Refusals while typing appear only in the notice beside the edit. None of the cases may have
    // opened a message box.
    EXPECT_TRUE(screen->Calls.isEmpty()) << screen->Calls.join(u'\n').toStdString();

    // A paste the field cannot take whole is refused whole; one it can is pasted.
    w.name->setFocus();
    // With the whole text selected, the paste would replace it, so the length told is that of the
    // pasted text alone: 16. The refused paste leaves the old text standing.
    w.name->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("Bartłomiej-Maria"));
    QTest::keyClick(w.name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.name->text(), QStringLiteral("Żółć Gęślą"));
    ASSERT_NE(w.name->Notice(), nullptr);
    EXPECT_EQ(w.name->Notice()->text(),
              QStringLiteral("Tekst w polu \"Drugie Imię\" jest za długi: mieści się najwyżej 10 znaków, wpisano 16."));
    QApplication::clipboard()->setText(QStringLiteral("Bartłomiej"));
    // The selection has survived the refused paste, so this one replaces the text instead of
    // adding to it. "Bartłomiej" has exactly 10 characters and just fits.
    QTest::keyClick(w.name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.name->text(), QStringLiteral("Bartłomiej"));
    EXPECT_EQ(w.name->Notice(), nullptr);
    w.rate->setFocus();
    w.rate->selectAll();
    const QString rate = w.rate->text();
    // Typed key by key this text would leave "4,3". As a paste it is refused whole, and the rate
    // keeps what it had.
    QApplication::clipboard()->setText(QStringLiteral("4.3x"));
    QTest::keyClick(w.rate, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.rate->text(), rate);
    ASSERT_NE(w.rate->Notice(), nullptr);
    w.other->setFocus();
    EXPECT_EQ(w.ds.FieldByName(QStringLiteral("Imie2"))->AsString(), QStringLiteral("Bartłomiej"));

    // A text dropped with the mouse is checked as a paste: refused whole
    // where the field cannot take it, dropped where it can.
    const auto drop = [](TDBEdit *edit, const QString &text) {
        QMimeData data;
        data.setText(text);
        // A point close to the right edge lies behind a short text, so the dropped text is added
        // at its end.
        const QPointF at(edit->width() - 4, edit->height() / 2.0);
        // The drag enters the edit, then is dropped on it.
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &enter);
        QDropEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &event);
        return event.isAccepted();
    };
    // The ten characters present and the six dropped make 16, over the limit, and not even a part
    // is inserted.
    EXPECT_FALSE(drop(w.name, QStringLiteral(" Maria")));
    EXPECT_EQ(w.name->text(), QStringLiteral("Bartłomiej"));
    ASSERT_NE(w.name->Notice(), nullptr);
    EXPECT_EQ(w.name->Notice()->text(),
              QStringLiteral("Tekst w polu \"Drugie Imię\" jest za długi: mieści się najwyżej 10 znaków, wpisano 16."));
    w.name->setFocus();
    w.name->selectAll();
    QTest::keyClick(w.name, Qt::Key_Delete);
    TypeText(w.name, QStringLiteral("Jan"));
    // The same six characters now fit: 3 + 6 = 9.
    EXPECT_TRUE(drop(w.name, QStringLiteral(" Maria")));
    EXPECT_EQ(w.name->text(), QStringLiteral("Jan Maria"));
    EXPECT_EQ(w.name->Notice(), nullptr);
    w.rate->setFocus();
    w.rate->selectAll();
    QTest::keyClick(w.rate, Qt::Key_Delete);
    // The digit is refused together with the letter, so the edit stays empty.
    EXPECT_FALSE(drop(w.rate, QStringLiteral("4x")));
    EXPECT_EQ(w.rate->text(), QString());
    ASSERT_NE(w.rate->Notice(), nullptr);
    EXPECT_EQ(w.rate->Notice()->text(), QStringLiteral("W polu \"Kurs\" można wpisać tylko liczbę."));
    // Dropped text has its point turned into a comma just as typed text does.
    EXPECT_TRUE(drop(w.rate, QStringLiteral("4.5")));
    EXPECT_EQ(w.rate->text(), QStringLiteral("4,5"));
    // Leaving the edit writes dropped text like typed text, so both fields can be read from the
    // dataset.
    w.other->setFocus();
    EXPECT_EQ(w.ds.FieldByName(QStringLiteral("Imie2"))->AsString(), QStringLiteral("Jan Maria"));
    EXPECT_EQ(w.ds.FieldByName(QStringLiteral("kurs"))->AsFloat(), 4.5);
}

TEST_F(FieldEditInput, ATextTheFieldRefusesOnLeavingIsToldOnceAsAWarning)
{
    Window w;
    struct Case {
        const char *name;
        TDBEdit *Window::*edit;
        QString typed;
        QString label;
    };
    // Both texts get past the check on typing: a date edit takes letters, and a lone minus may be
    // the start of a number. Only on leaving does it show that they are not values.
    const Case cases[] = {
        {"a date that is no date", &Window::day, QStringLiteral("abc"), QStringLiteral("Data")},
        {"a number that is only a sign", &Window::rate, QStringLiteral("-"), QStringLiteral("Kurs")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The calls are counted from zero for each case, as the checks below expect exactly one.
        screen->Calls.clear();
        TDBEdit *edit = w.*c.edit;
        // The field's own text is kept aside to show that a refused value does not reach the
        // dataset.
        const QString before = edit->Field()->AsString();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        TypeText(edit, c.typed);
        w.other->setFocus();
        // Events still waiting are run before the checks, so a message or a return of focus that
        // is put off has taken place.
        QCoreApplication::processEvents();
        ASSERT_EQ(screen->Calls.size(), 1) << screen->Calls.join(u'\n').toStdString();
        // The recorded call starts with the kind of the box, which has to be a warning, followed
        // by the label's text as the name of the field.
        EXPECT_TRUE(screen->Calls[0].startsWith(QStringLiteral("MessageBox%1:Pole \"%2\": ").arg(mbkWarning).arg(c.label)))
            << screen->Calls[0].toStdString();
        EXPECT_TRUE(screen->Calls[0].contains(c.typed)) << screen->Calls[0].toStdString();
        EXPECT_TRUE(edit->hasFocus()) << "the focus comes back to the mistake";
        EXPECT_EQ(edit->text(), c.typed) << "the typed text stays";
        EXPECT_EQ(edit->Field()->AsString(), before);

        // Leaving again with the same text says nothing more and lets the focus go.
        w.other->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(screen->Calls.size(), 1) << screen->Calls.join(u'\n').toStdString();
        // Letting go the second time keeps the user from being trapped in the edit by a text that
        // is still wrong.
        EXPECT_TRUE(w.other->hasFocus());

        // Mended, the text is written.
        edit->setFocus();
        edit->selectAll();
        // An emptied edit is valid. It writes null, even over the rate that held 4.25, and brings
        // no further message.
        QTest::keyClick(edit, Qt::Key_Delete);
        w.other->setFocus();
        EXPECT_TRUE(edit->Field()->IsNull());
        EXPECT_EQ(screen->Calls.size(), 1);
    }
}

}   // namespace

// An edit standing in a row with other controls, whose label names the
// row: the notice names the label, not the column.
TEST_F(FieldEditInput, AnEditInALabelledRowIsNamedByTheRowsLabel)
{
    TClientDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("dni_waznosci"), ftInteger);
    ds.CreateDataSet();
    ds.AppendRecord({0});
    TDataSource source;
    source.SetDataSet(&ds);
    QWidget window;
    auto *form = new QFormLayout(&window);
    auto *row = new QWidget;
    // The edit is a child of the row widget, and the label's buddy is the row. The name has to be
    // found through the edit's parent, as no label points at the edit itself.
    auto *days = new TDBEdit(row);
    days->SetDataSource(&source);
    days->SetDataField(QStringLiteral("dni_waznosci"));
    auto *beside = new QHBoxLayout(row);
    beside->addWidget(days);
    // A second label in the same row. It is nobody's buddy and must not be mistaken for the name
    // of the field.
    beside->addWidget(new QLabel(QStringLiteral("2026-12-17")));
    auto *label = new QLabel(QStringLiteral("Dni ważności:"));
    label->setBuddy(row);
    form->addRow(label, row);
    window.show();
    days->setFocus();
    // The column is an integer, so the letters are refused, and the notice must read "Dni
    // ważności", without the colon, and not dni_waznosci.
    TypeText(days, QStringLiteral("abc"));
    ASSERT_NE(days->Notice(), nullptr);
    EXPECT_EQ(days->Notice()->text(), QStringLiteral("W polu \"Dni ważności\" można wpisać tylko liczbę."));
}
