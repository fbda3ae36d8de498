/*
 * Checks how preference values pass between their stored text and the text shown to the user,
 * first through the static conversions and then through the dialog. A helper builds a five-row
 * text, which the dialog loads into a dataset and shows in a grid. An edit enters in its shown
 * form, is stored in its raw form, and comes back out through the dialog's text. The modal cases
 * drive the dialog from a handler that has to be set before the blocking call.
 */
#include "profiles/E_Upodobania.h"

#include "db/ClientDataSet.h"
#include "stored/Upodobania.h"
#include "support/ModalDriver.h"

#include <QDir>
#include <QImage>
#include <QTableView>
#include "support/Picture.h"

#include <gtest/gtest.h>

namespace {

// A preferences text with one row of each kind the cases use.
QString preferences()
{
    // The text is produced by the same stored class that holds preferences, so the test does not
    // depend on how that text is laid out.
    TUpodobaniaCDS prefs;
    TClientDataSet *ds = prefs.DataSet();
    // Adds one row. The value list is written only when there is one, so the other rows keep that
    // field unset.
    auto add = [ds](const char *name, const QString &value, int type, const QString &list = QString()) {
        ds->Append();
        ds->FieldByName(QStringLiteral("Name"))->SetAsString(QString::fromUtf8(name));
        ds->FieldByName(QStringLiteral("Value"))->SetAsString(value);
        ds->FieldByName(QStringLiteral("Type"))->SetAsInteger(type);
        if (!list.isEmpty())
            ds->FieldByName(QStringLiteral("ValueList"))->SetAsString(list);
        ds->Post();
    };
    add("Pokaż sumy", QStringLiteral("1"), TEUpodobania::ptBoolean);
    // The choices are one per line and the stored value is a position counted from zero, so "1"
    // stands for B.
    add("Układ", QStringLiteral("1"), TEUpodobania::ptIndex, QStringLiteral("A\r\nB\r\nC"));
    add("Kolor tła", QStringLiteral("255"), TEUpodobania::ptColor);
    add("Opis", QString(), TEUpodobania::ptText);
    add("Notatka", QStringLiteral("x"), TEUpodobania::ptMemo);
    return prefs.GetStoredProps();
}

TEST(PreferencesEditor, ShowsAndStoresValuesByType)
{
    const QStringList abc = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    struct Case {
        int type;
        const char *value, *shown;
    };
    // A position outside the list is shown as it is: 7 with three choices stays "7". A colour that
    // is not a number gets a fixed text, and so do an empty text, a memo and a bitmap. Dates are
    // stored as a count of days from 30 December 1899, which makes 45658 the first of January
    // 2025.
    for (const Case &c : {Case{TEUpodobania::ptBoolean, "1", "Tak"}, Case{TEUpodobania::ptBoolean, "0", "Nie"},
                          Case{TEUpodobania::ptIndex, "1", "B"}, Case{TEUpodobania::ptIndex, "7", "7"},
                          Case{TEUpodobania::ptColor, "255", "Red"}, Case{TEUpodobania::ptColor, "czerwony", "(nie znany)"},
                          Case{TEUpodobania::ptText, "", "(Pusty)"}, Case{TEUpodobania::ptMemo, "", "<Text>"},
                          Case{TEUpodobania::ptBitmap, "", "<Bitmapa>"}, Case{TEUpodobania::ptDate, "45658", "Śr 1 styczeń 2025"}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(TEUpodobania::DisplayValue(c.type, QString::fromUtf8(c.value), abc), QString::fromUtf8(c.shown));
    }
    // Reading a yes or no ignores letter case, and whatever is not "tak" becomes "0", including a
    // text that means nothing.
    for (auto [typed, stored] : {std::pair{"nie", "0"}, std::pair{"TaK", "1"}, std::pair{"Tak", "1"}, std::pair{"x", "0"}})
        EXPECT_EQ(TEUpodobania::StoredValue(TEUpodobania::ptBoolean, QString::fromUtf8(typed)), QString::fromUtf8(stored));
    EXPECT_EQ(TEUpodobania::StoredValue(TEUpodobania::ptDate, QStringLiteral("2025-01-01")), QStringLiteral("45658"));
    EXPECT_EQ(TEUpodobania::PickList(TEUpodobania::ptIndex, abc), abc);
    EXPECT_TRUE(TEUpodobania::ReadOnlyType(TEUpodobania::ptColor));
    EXPECT_FALSE(TEUpodobania::ReadOnlyType(TEUpodobania::ptText));
}

TEST(PreferencesEditor, EditsARowAndCancelLeavesTheText)
{
    const QString text = preferences();
    TEUpodobania dlg;
    ASSERT_TRUE(dlg.LoadText(text));
    const QAbstractItemModel *grid = dlg.Grid()->model();
    ASSERT_EQ(grid->rowCount(), 5);
    // The row is found by its name, so the test does not rely on the order in which the grid lists
    // the rows.
    int boolRow = -1;
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->index(r, 0).data().toString() == QStringLiteral("Pokaż sumy"))
            boolRow = r;
    ASSERT_GE(boolRow, 0);
    EXPECT_EQ(grid->index(boolRow, 1).data().toString(), QStringLiteral("Tak"));
    // An edit repaints the rows in place; the view is never rebuilt.
    int resets = 0;
    // Connected only after the text is loaded, so resets made by loading are not counted.
    QObject::connect(grid, &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    // The value is given as a user would type it. It passes through the conversion for its type,
    // so the dataset gets "0" and the grid shows "Nie".
    dlg.SetRowValue(boolRow, QStringLiteral("nie"));
    EXPECT_EQ(resets, 0);
    // The row is looked up again after the edit instead of trusting the earlier number.
    bool shownNo = false;
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->index(r, 0).data().toString() == QStringLiteral("Pokaż sumy"))
            shownNo = grid->index(r, 1).data().toString() == QStringLiteral("Nie");
    EXPECT_TRUE(shownNo);
    ASSERT_TRUE(dlg.DataSet()->Locate(QStringLiteral("Name"), QStringLiteral("Pokaż sumy"), 0));
    EXPECT_EQ(dlg.DataSet()->FieldByName(QStringLiteral("Value"))->AsString(), QStringLiteral("0"));
    EXPECT_NE(dlg.Text(), text);
    dlg.show();
    EXPECT_TRUE(SavePicture(&dlg, QStringLiteral("preferences_editor.png")));
    EXPECT_TRUE(SaveLargePicture(&dlg, QStringLiteral("preferences_editor_large.png")));
    // The caller's text changes only on OK: a cancelled editor keeps it.
    QString kept = text;
    // EditPreferences does not return until its dialog closes, so what is to be done in the dialog
    // is arranged beforehand. A row is changed before the cancel; otherwise an unchanged text
    // would prove nothing.
    WhenModalShown([](QWidget *w) {
        auto *editor = qobject_cast<TEUpodobania *>(w);
        ASSERT_NE(editor, nullptr);
        editor->SetRowValue(0, QStringLiteral("zmiana"));
        editor->reject();
    });
    EXPECT_FALSE(EditPreferences(kept));
    EXPECT_EQ(kept, text);
    WhenModalShown([](QWidget *w) { static_cast<TEUpodobania *>(w)->accept(); });
    // Nothing is edited this time: the result tells that the dialog was accepted, not that the
    // text differs.
    EXPECT_TRUE(EditPreferences(kept));
}

} // namespace
