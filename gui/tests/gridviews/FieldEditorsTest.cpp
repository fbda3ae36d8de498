// The display-format editor, the column definitions editor, the format
// dialog and the field properties editor, each driven as a user does it.

#include "dialogs/DbGuiSupport.h"
#include "gridviews/E_DisplayFormat.h"
#include "gridviews/E_FieldDefsItems.h"
#include "gridviews/E_FormatField.h"
#include "gridviews/E_PropFields.h"
#include "grids/F_GridList.h"
#include "grids/JDBGrid.h"

#include "calc/VqDisplayFormat.h"
#include "core/FormatFloat.h"
#include "datasets/FieldDefsCollection.h"
#include "db/ClientDataSet.h"
#include "services/DbGuiSupport.h"
#include "support/ModalDriver.h"
#include "support/Picture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Moves the kinds' list to the kind of that type.
void ChooseKind(TEDisplayFormat *dlg, const char *type)
{
    // A failed ASSERT leaves just this helper, not the calling test, which would go on with the
    // kind that was current before.
    ASSERT_TRUE(dlg->Lista()->Locate(QStringLiteral("Type"), Variant(QString::fromLatin1(type))));
    // Lets pending events run before the caller reads or clicks anything in the dialog.
    QApplication::processEvents();
}

// Reads the dataset row and not the edit box, so it shows what has really been written, not what
// is still being typed.
QString CurrentFormat(TEDisplayFormat *dlg)
{
    return dlg->Formats()->FieldByName(QStringLiteral("DisplayFormat"))->AsString();
}

} // namespace

TEST(DisplayFormatEditor, OkAtOnceReturnsTheEmptyTextFormat)
{
    QString format = QStringLiteral("#,##0.00");
    // The handler has to be set before the editor is called: the call blocks in the modal dialog,
    // and the lambda runs inside it.
    WhenModalShown([](QWidget *w) {
        auto *dlg = qobject_cast<TEDisplayFormat *>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Edycja formatu danych"));
        // The id comes back padded with spaces to three characters, so a comparison with a bare
        // "1" would fail.
        EXPECT_EQ(dlg->Formats()->FieldByName(QStringLiteral("ID"))->AsString(), QStringLiteral("1  "));
        EXPECT_EQ(dlg->Formats()->RecordCount(), 2);   // the text kind's two rows
        EXPECT_TRUE(dlg->PanelFormat->isVisibleTo(dlg));   // the custom row
        EXPECT_TRUE(SavePicture(dlg, QStringLiteral("display-format-text.png")));
        dlg->ButtonOK->click();
    });
    EXPECT_TRUE(ExecuteDisplayFormatEditor(format));
    // The format passed in is not used to choose a row. The dialog opens on the text kind's custom
    // row, whose format is empty, and OK returns that in place of "#,##0.00".
    EXPECT_EQ(format, QString());
}

TEST(DisplayFormatEditor, CustomNumberIsBuiltFromDecimalsSeparatorAndTexts)
{
    QString format;
    // Filled while the dialog is open, because the example panel cannot be read once the editor
    // has returned.
    QString firstLine;
    WhenModalShown([&](QWidget *w) {
        auto *dlg = qobject_cast<TEDisplayFormat *>(w);
        ASSERT_NE(dlg, nullptr);
        ChooseKind(dlg, "FLOAT");
        // The custom rows start rebuilt with the new-row defaults.
        EXPECT_EQ(CurrentFormat(dlg), QStringLiteral("0.00;"));
        EXPECT_TRUE(dlg->PanelFormat->isVisibleTo(dlg));
        // Setting the index from code does not send activated, which Qt keeps for a choice made by
        // the user, so the test sends it itself. Index 3 stands for three decimals.
        dlg->CBPrecision->setCurrentIndex(3);
        emit dlg->CBPrecision->activated(3);
        dlg->CBSeparator->click();
        QTest::keyClicks(dlg->EPrefix, QStringLiteral("pre"));
        // Typed keys alone do not finish an edit; Qt sends editingFinished on Enter or when the
        // focus leaves, and the test does it by hand.
        emit dlg->EPrefix->editingFinished();
        // No editingFinished follows this one. The suffix therefore stays a pending change, which
        // is what enables ActionApplyChange; triggering it writes the text and disables the action
        // again.
        QTest::keyClicks(dlg->ESuffix, QStringLiteral("post"));
        EXPECT_TRUE(dlg->ActionApplyChange->isEnabled());
        dlg->ActionApplyChange->trigger();
        EXPECT_FALSE(dlg->ActionApplyChange->isEnabled());
        firstLine = dlg->PanelExampleFmt->text().section(QLatin1Char('\n'), 0, 0);
        EXPECT_TRUE(SavePicture(dlg, QStringLiteral("display-format-float.png")));
        EXPECT_TRUE(SaveLargePicture(dlg, QStringLiteral("display-format-float-large.png")));
        dlg->ButtonOK->click();
    });
    EXPECT_TRUE(ExecuteDisplayFormatEditor(format));
    // Three decimals give 0.000, the separator makes it #,##0.000, the two texts are put in quotes
    // around it so that they count as literals, and a semicolon closes the section.
    EXPECT_EQ(format, QStringLiteral("\"pre\"#,##0.000\"post\";"));
    // 87656.51 is the dialog's sample number. The expected text comes from FormatFloat too, so the
    // separators in use on the machine do not matter.
    EXPECT_EQ(firstLine, QStringLiteral("pre") + FormatFloat(QStringLiteral("#,##0.000"), 87656.51) +
                             QStringLiteral("post"));
}

TEST(DisplayFormatEditor, TypedFormatSurvivesAndRebuildingKeepsLaterSections)
{
    QString typedKept;
    QString format;
    WhenModalShown([&](QWidget *w) {
        auto *dlg = qobject_cast<TEDisplayFormat *>(w);
        ASSERT_NE(dlg, nullptr);
        ChooseKind(dlg, "FINANCE");
        dlg->EDisplayFormat->clear();
        QTest::keyClicks(dlg->EDisplayFormat, QStringLiteral("#,##0.00;-#,##0.00;\"brak\""));
        // Applying a typed format stores it letter for letter; no section is rebuilt and no
        // closing semicolon is added.
        dlg->ActionApplyChange->trigger();
        typedKept = CurrentFormat(dlg);
        // Choosing decimals rebuilds the first section from the controls. The typed "#,##0.00"
        // becomes "0.000", losing its thousands separator because that box was not ticked, while
        // the negative and zero sections stay and a closing semicolon is added.
        dlg->CBPrecision->setCurrentIndex(3);
        emit dlg->CBPrecision->activated(3);
        dlg->ButtonOK->click();
    });
    EXPECT_TRUE(ExecuteDisplayFormatEditor(format));
    EXPECT_EQ(typedKept, QStringLiteral("#,##0.00;-#,##0.00;\"brak\""));
    EXPECT_EQ(format, QStringLiteral("0.000;-#,##0.00;\"brak\";"));
}

TEST(DisplayFormatEditor, CancelLeavesTheFormat)
{
    QString format = QStringLiteral("0.00");
    WhenModalShown([](QWidget *w) {
        auto *dlg = qobject_cast<TEDisplayFormat *>(w);
        ASSERT_NE(dlg, nullptr);
        // Moves to another kind first, so that Cancel has a changed selection to throw away.
        ChooseKind(dlg, "INTEGER");
        dlg->ButtonCancel->click();
    });
    EXPECT_FALSE(ExecuteDisplayFormatEditor(format));
    EXPECT_EQ(format, QStringLiteral("0.00"));
}

TEST(DisplayFormatEditor, SectionsAndExamples)
{
    // The result always ends in one semicolon here, whether or not the input had one. In the last
    // row the semicolon inside "a;b" is quoted text and does not split the section: only the
    // leading 0 is replaced by 0.0.
    const struct {
        const char *format, *pattern, *expected;
    } cases[] = {
        {"", "0.00", "0.00;"},
        {"0.00;", "#,##0", "#,##0;"},
        {"#,##0.00;-#,##0.00;\"brak\"", "0", "0;-#,##0.00;\"brak\";"},
        {"0;\"a;b\"", "0.0", "0.0;\"a;b\";"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TEDisplayFormat::ReplaceFirstSection(QString::fromUtf8(c.format), QString::fromUtf8(c.pattern)),
                  QString::fromUtf8(c.expected))
            << c.format;
    EXPECT_EQ(TEDisplayFormat::ExampleLines(QStringLiteral("DATE"), QStringLiteral("yyyy-mm-dd")).size(), 2);
    EXPECT_EQ(TEDisplayFormat::ExampleLines(QStringLiteral("DATETIME"), QStringLiteral("yyyy-mm-dd hh:nn")).size(), 2);
    const QStringList duration =
        TEDisplayFormat::ExampleLines(QStringLiteral("DURATION"), QStringLiteral("TH#w#d#pd8#pw5"));
    ASSERT_EQ(duration.size(), 3);
    // The samples for a duration are 6.5 and 136. Only the end of each line is compared, which
    // leaves the text in front of the value free.
    EXPECT_TRUE(duration[0].endsWith(FormatDurationValue(QStringLiteral("TH#w#d#pd8#pw5"), 6.5)));
    EXPECT_TRUE(duration[1].endsWith(FormatDurationValue(QStringLiteral("TH#w#d#pd8#pw5"), 136)));
    // value(0) gives an empty string when the list is empty, so a missing line fails the
    // comparison instead of stopping the program.
    EXPECT_EQ(TEDisplayFormat::ExampleLines(QStringLiteral("TEXT"), QStringLiteral("Firma: %s")).value(0).left(7),
              QStringLiteral("Firma: "));
}

// ---------------------------------------------------------------- column definitions

namespace {

// Four columns, with the missing and hidden "stary" placed second, between listed ones. That is
// what lets the tests see whether it keeps its place and properties when the others are moved
// around it.
struct Defs {
    TFieldDefsCollection defs;
    Defs()
    {
        const struct {
            const char *name, *label;
            int width;
            bool visible;
            int noExists;
        } rows[] = {{"kod", "Kod", 8, true, 0},
                    {"stary", "Stara kolumna", 12, false, 1},
                    {"nazwa", "Nazwa", 30, true, 0},
                    {"cena", "Cena", 10, true, 0}};
        for (const auto &r : rows) {
            TFieldDefsItem *d = defs.Add();
            d->SetFieldName(QString::fromLatin1(r.name));
            d->SetDisplayLabel(QString::fromUtf8(r.label));
            d->SetDisplayWidth(r.width);
            d->SetVisible(r.visible);
            d->SetNoExists(r.noExists);
        }
        defs.FindItem(QStringLiteral("cena"))->SetDisplayFormat(QStringLiteral("#,##0.00"));
    }
    // Names in the order of the collection itself, not sorted by FieldIndex, so a test can check
    // that both agree.
    QStringList order() const
    {
        QStringList names;
        for (int i = 0; i < defs.Count(); ++i)
            names << defs.GetItem(i)->FieldName();
        return names;
    }
};

// Sets the current row's position as typed into the position edit.
void TypePosition(TEFieldDefsItems *dlg, const QString &name, int position)
{
    ASSERT_TRUE(dlg->Rows()->Locate(QStringLiteral("Name"), Variant(name)));
    QApplication::processEvents();
    // Setting the value does not finish the edit, so editingFinished is sent by hand; until then
    // the position is just a number in the box.
    dlg->EIndex->setValue(position);
    emit dlg->EIndex->editingFinished();
}

} // namespace

TEST(FieldDefsEditor, MissingColumnsAreNotListedAndPositionsAreRenumbered)
{
    Defs d;
    WhenModalShown([](QWidget *w) {
        auto *dlg = qobject_cast<TEFieldDefsItems *>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->Rows()->RecordCount(), 3);   // "stary" is not listed
        EXPECT_FALSE(dlg->ActionRestoreDefaultSettings->isVisible());
        EXPECT_EQ(dlg->LTitle->text(), QStringLiteral("Kolumna: \"Kod\""));
        // Moving the first row up does nothing.
        dlg->MoveRow(true);
        EXPECT_EQ(dlg->Rows()->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("kod"));
        // Two rows given the same number and one beyond the last.
        TypePosition(dlg, QStringLiteral("cena"), 0);
        TypePosition(dlg, QStringLiteral("kod"), 3);
        // TypePosition left the cursor on "kod". The label and alignment controls work on the
        // current row, so it has to move to "nazwa" first.
        dlg->Rows()->Locate(QStringLiteral("Name"), Variant(QStringLiteral("nazwa")));
        QApplication::processEvents();
        QTest::keyClicks(dlg->EDisplayLabel, QStringLiteral(" towaru"));
        emit dlg->EDisplayLabel->editingFinished();
        // A button acts at once and needs no finishing signal, unlike the edits above.
        dlg->BtnRight->click();
        EXPECT_TRUE(SavePicture(dlg, QStringLiteral("field-defs.png")));
        EXPECT_TRUE(SaveLargePicture(dlg, QStringLiteral("field-defs-large.png")));
        dlg->ButtonOK->click();
    });
    // Null defaults are allowed; the dialog then hides the action that restores them.
    EXPECT_TRUE(ExecuteFieldDefsEditor(&d.defs, nullptr));
    for (int i = 0; i < d.defs.Count(); ++i)
        EXPECT_EQ(d.defs.GetItem(i)->FieldIndex(), i);
    // "cena" (0), "stary" (1, kept where it stood among the rows), "nazwa" (2), "kod" (3).
    EXPECT_EQ(d.order(), (QStringList{"cena", "stary", "nazwa", "kod"}));
    // A column the user was not shown must come back unchanged: its number may move, but its
    // label, width and visibility stay.
    const TFieldDefsItem *old = d.defs.FindItem(QStringLiteral("stary"));
    EXPECT_EQ(old->DisplayLabel(), QStringLiteral("Stara kolumna"));
    EXPECT_EQ(old->DisplayWidth(), 12);
    EXPECT_FALSE(old->Visible());
    EXPECT_EQ(d.defs.FindItem(QStringLiteral("nazwa"))->DisplayLabel(), QStringLiteral("Nazwa towaru"));
    EXPECT_EQ(d.defs.FindItem(QStringLiteral("nazwa"))->Alignment(), taRightJustify);
}

TEST(FieldDefsEditor, CancelKeepsTheDefinitionsAndRestoreTakesOnlyWidths)
{
    Defs d, defaults;
    for (int i = 0; i < defaults.defs.Count(); ++i) {
        // Each default width shows its position: "nazwa" is third, index 2, so it gets 42. The
        // label is changed as well, to catch a restore that takes more than the widths.
        defaults.defs.GetItem(i)->SetDisplayWidth(40 + i);
        defaults.defs.GetItem(i)->SetDisplayLabel(QStringLiteral("Domyślna"));
    }
    WhenModalShown([](QWidget *w) {
        auto *dlg = qobject_cast<TEFieldDefsItems *>(w);
        ASSERT_NE(dlg, nullptr);
        // The dialog opens on "kod", so that is the column whose visibility is checked after
        // Cancel.
        dlg->ToggleVisible(false);
        dlg->ButtonCancel->click();
    });
    EXPECT_FALSE(ExecuteFieldDefsEditor(&d.defs, &defaults.defs));
    EXPECT_TRUE(d.defs.FindItem(QStringLiteral("kod"))->Visible());

    WhenModalShown([](QWidget *w) {
        auto *dlg = qobject_cast<TEFieldDefsItems *>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_TRUE(dlg->ActionRestoreDefaultSettings->isVisible());
        dlg->RestoreDefaults(5);   // "Tylko rozmiar"
        dlg->ButtonOK->click();
    });
    EXPECT_TRUE(ExecuteFieldDefsEditor(&d.defs, &defaults.defs));
    // The width 42 comes from the defaults while the label is still "Nazwa", not "Domyślna".
    EXPECT_EQ(d.defs.FindItem(QStringLiteral("nazwa"))->DisplayWidth(), 42);
    EXPECT_EQ(d.defs.FindItem(QStringLiteral("nazwa"))->DisplayLabel(), QStringLiteral("Nazwa"));
}

TEST(FormatFieldDialog, BuildsTheFormatOfTheKind)
{
    // A kind is a row number in the dialog's list; decimals of -1 or a null currency leave that
    // control alone. Row 2 writes positive, negative and zero sections, the zero one a quoted
    // space. Row 0 gives an empty format even though decimals are chosen.
    const struct {
        int kind, decimals;
        const char *currency;
        const char *expected;
    } cases[] = {
        {2, 2, "zł", "#,##0.00\"zł \";-#,##0.00\"zł \";\" \""},
        {4, -1, nullptr, "0\"% \""},
        {0, 3, nullptr, ""},
        {3, -1, nullptr, "dd-mm-yyyy\"\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected);
        // Starts as something no case expects, so the empty result of kind 0 proves that the
        // dialog wrote it.
        QString format = QStringLiteral("x");
        WhenModalShown([&](QWidget *w) {
            auto *dlg = qobject_cast<TEFormatField *>(w);
            ASSERT_NE(dlg, nullptr);
            dlg->LB->setCurrentRow(c.kind);
            // No activated signal is sent here, unlike in the display-format editor's tests: the
            // chosen decimals still reach the result through the index alone.
            if (c.decimals >= 0)
                dlg->CBPrecision->setCurrentIndex(c.decimals);
            if (c.currency)
                dlg->CBWaluta->setCurrentText(QString::fromUtf8(c.currency));
            if (c.kind == 3)
                dlg->CBDate->setCurrentIndex(0);
            if (c.kind == 2) {
                // The separator is on from the start for this kind, which is why the expected
                // format has #,##0 without a click.
                EXPECT_TRUE(dlg->CBSeparator->isChecked());
                EXPECT_TRUE(SavePicture(dlg, QStringLiteral("format-field.png")));
                EXPECT_TRUE(SaveLargePicture(dlg, QStringLiteral("format-field-large.png")));
            }
            dlg->ButtonOK->click();
        });
        EXPECT_TRUE(EditFieldFormat(format));
        EXPECT_EQ(format, QString::fromUtf8(c.expected));
    }
}

// ---------------------------------------------------------------- field properties

namespace {

struct EditorGoods {
    TClientDataSet ds;
    EditorGoods()
    {
        ds.FieldDefs().Add(QStringLiteral("nazwa"), ftString, 30);
        ds.FieldDefs().Add(QStringLiteral("cena"), ftFloat);
        ds.FieldDefs().Add(QStringLiteral("data"), ftDate);
        ds.CreateDataSet();
        // Just "nazwa" gets a label. "cena" is left without one and its DisplayLabel reads as the
        // field name, which the Cancel test relies on.
        ds.FieldByName(QStringLiteral("nazwa"))->SetDisplayLabel(QStringLiteral("Nazwa"));
        // The display format belongs to the numeric field class, hence the cast; it holds because
        // "cena" was defined as ftFloat.
        static_cast<TFloatField *>(ds.FieldByName(QStringLiteral("cena")))->SetDisplayFormat(QStringLiteral("0.00"));
        ds.AppendRecord({QStringLiteral("Śruba"), 2.5, Variant()});
    }
};

} // namespace

TEST(FieldPropsEditor, FlagsChooseTheControlsAndCancelChangesNothing)
{
    EditorGoods g;
    // Carries the first dialog's width into the second run, where it must be smaller.
    int fullWidth = 0;
    WhenModalShown([&](QWidget *w) {
        auto *dlg = qobject_cast<TEPropFields *>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Edycja pól..."));
        for (QWidget *c : std::initializer_list<QWidget *>{dlg->CBVisible, dlg->EIndex, dlg->EDisplayLabel,
                                                           dlg->EDisplayWidth, dlg->GroupAlignment})
            EXPECT_TRUE(c->isVisibleTo(dlg)) << c->metaObject()->className();
        EXPECT_TRUE(dlg->GL->HasIndicator(ikCheck));
        // The string field's row has no format group; the float's has.
        EXPECT_FALSE(dlg->GroupFormat->isVisibleTo(dlg));
        dlg->Rows()->Locate(QStringLiteral("Name"), Variant(QStringLiteral("cena")));
        QApplication::processEvents();
        EXPECT_TRUE(dlg->GroupFormat->isVisibleTo(dlg));
        EXPECT_EQ(dlg->EDisplayFormat->text(), QStringLiteral("0.00"));
        fullWidth = dlg->width();
        EXPECT_TRUE(SavePicture(dlg, QStringLiteral("field-props.png")));
        EXPECT_TRUE(SaveLargePicture(dlg, QStringLiteral("field-props-large.png")));
        // Changes a label and a visibility before Cancel, so that both would show in the dataset's
        // fields if the dialog wrote to them directly.
        QTest::keyClicks(dlg->EDisplayLabel, QStringLiteral(" netto"));
        emit dlg->EDisplayLabel->editingFinished();
        dlg->ToggleVisible(false);
        dlg->ButtonCancel->click();
    });
    // The last argument is a set of bits: 15 is 1 + 2 + 4 + 8 and brings all the controls checked
    // above.
    EXPECT_FALSE(ExecuteFieldPropsEditor(&g.ds, 0, nullptr, 15));
    EXPECT_EQ(g.ds.FieldByName(QStringLiteral("cena"))->DisplayLabel(), QStringLiteral("cena"));
    EXPECT_TRUE(g.ds.FieldByName(QStringLiteral("cena"))->Visible());

    WhenModalShown([&](QWidget *w) {
        auto *dlg = qobject_cast<TEPropFields *>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_FALSE(dlg->GroupSettings->isVisibleTo(dlg));
        // With the settings group hidden the dialog shrinks instead of leaving an empty area.
        EXPECT_LT(dlg->width(), fullWidth);
        // Without the position bit the rows do not move.
        dlg->MoveRow(false);
        EXPECT_EQ(dlg->Rows()->RecNo(), 1);
        dlg->ButtonOK->click();
    });
    // Of the first run's four bits just the lowest is left, joined by 4096.
    EXPECT_TRUE(ExecuteFieldPropsEditor(&g.ds, 0, nullptr, 1 | 4096));
}

TEST(FieldPropsEditor, TheGridListsColumnEditorWritesIntoTheFields)
{
    // Installed before the command runs, since the grid list has to find its column editor; taken
    // out again at the end so that later tests do not inherit it.
    Services::Install<IDbGuiSupport>(std::make_shared<TDbGuiSupport>());
    // Declared before the frame, so the dataset outlives the frame bound to it.
    EditorGoods g;
    TFGridList frame;
    frame.DS->SetDataSet(&g.ds);
    WhenModalShown([](QWidget *w) {
        auto *dlg = qobject_cast<TEPropFields *>(w);
        ASSERT_NE(dlg, nullptr);
        dlg->Rows()->Locate(QStringLiteral("Name"), Variant(QStringLiteral("cena")));
        QApplication::processEvents();
        dlg->EDisplayLabel->clear();
        QTest::keyClicks(dlg->EDisplayLabel, QStringLiteral("Cena netto"));
        emit dlg->EDisplayLabel->editingFinished();
        // "cena" is the second field, index 1; one step up makes it 0.
        dlg->MoveRow(true);
        dlg->ButtonOK->click();
    });
    // Blocks until the dialog closes, so the fields can be checked right after it. The new label
    // and index are in the dataset's own fields, not just in the grid.
    frame.ExecuteCommand(gtEditorColumns);
    EXPECT_EQ(g.ds.FieldByName(QStringLiteral("cena"))->DisplayLabel(), QStringLiteral("Cena netto"));
    EXPECT_EQ(g.ds.FieldByName(QStringLiteral("cena"))->Index(), 0);
    Services::Install<IDbGuiSupport>(nullptr);
}
