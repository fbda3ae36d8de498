// Rows through the clipboard: the two forms a copy leaves, values that hold
// separators, and what a paste writes.

#include "controls/ClipboardRows.h"

#include "db/ClientDataSet.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>

namespace {
// ID (auto-increment), NAZWA, OPIS, KWOTA.
void defineRows(TClientDataSet &ds)
{
    // The key stands first so that its column has to be counted in a pasted line, even though its
    // value is not written.
    ds.FieldDefs().Add(QStringLiteral("ID"), ftAutoInc);
    // Wide enough for the long value of 311 characters used below.
    ds.FieldDefs().Add(QStringLiteral("NAZWA"), ftString, 400);
    ds.FieldDefs().Add(QStringLiteral("OPIS"), ftString, 40);
    ds.FieldDefs().Add(QStringLiteral("KWOTA"), ftFloat);
    ds.CreateDataSet();
}
}   // namespace

TEST(ClipboardRows, TwoRowsOfThreeFieldsInBothForms)
{
    TClientDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("A"), ftString, 20);
    ds.FieldDefs().Add(QStringLiteral("B"), ftString, 20);
    ds.FieldDefs().Add(QStringLiteral("C"), ftInteger);
    ds.CreateDataSet();
    ds.AppendRecord({QStringLiteral("Żółw"), QStringLiteral("x"), 1});
    ds.AppendRecord({QStringLiteral("b"), Variant::Null(), 2});
    ds.AppendRecord({QStringLiteral("c"), QStringLiteral("y"), 3});
    ds.First();
    ds.Next();
    // The data set is put back on its middle record, which is not copied, so that the position
    // after the copy can be checked.
    const TBookmark here = ds.GetBookmark();
    ds.First();
    const TBookmark first = ds.GetBookmark();
    ds.Last();
    const TBookmark last = ds.GetBookmark();
    ds.GotoBookmark(here);

    // The bookmarks are given last row first, and the text follows the order of the list, not that
    // of the data set.
    CopyRowsToClipboard(&ds, {last, first});

    // Each value is followed by its own tab, the last one included, while the line break stands
    // only between rows.
    const QString expected = QStringLiteral("c\ty\t3\t\r\nŻółw\tx\t1\t");
    EXPECT_EQ(ReadClipboardRowsText(), expected);
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->text(), expected);
    const QByteArray raw = QGuiApplication::clipboard()->mimeData()->data(ClipboardRowsFormat);
    EXPECT_TRUE(raw.endsWith('\0'));
    // The Polish letters take one byte each, and the one extra byte is the closing zero.
    EXPECT_EQ(raw.size(), expected.size() + 1) << "one byte a character in Windows-1250";
    EXPECT_EQ(ds.FieldByName(QStringLiteral("C"))->AsInteger(), 2) << "back on its record";
    EXPECT_FALSE(ds.ControlsDisabled());
}

TEST(ClipboardRows, ValuesWithSeparatorsAndLongValuesPasteBackWhole)
{
    TClientDataSet source;
    defineRows(source);
    // Holds both separators, a backslash followed by a t that must not come back as a tab, more
    // than 255 characters, and a sum sign that Windows-1250 cannot express. Getting it back whole
    // therefore cannot rest on the one-byte form alone.
    const QString awkward = QStringLiteral("a\tb\r\nc\\t") + QString(300, u'x') + QStringLiteral("€ ∑");
    source.AppendRecord({7, awkward, QStringLiteral("\"cudzysłów\""), 1.5});
    source.AppendRecord({8, QStringLiteral("zwykły"), QString(), 2.0});
    source.First();
    const TBookmark first = source.GetBookmark();
    source.Last();
    CopyRowsToClipboard(&source, {first, source.GetBookmark()});
    // One line feed is inside the first value and one separates the two rows.
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->text().count(u'\n'), 2)
        << "the plain text quotes the value with a line break";

    TClientDataSet target;
    defineRows(target);
    PasteRowsFromClipboard(&target);
    ASSERT_EQ(target.RecordCount(), 2);
    target.First();
    EXPECT_EQ(target.FieldByName(QStringLiteral("NAZWA"))->AsString(), awkward);
    EXPECT_EQ(target.FieldByName(QStringLiteral("OPIS"))->AsString(), QStringLiteral("\"cudzysłów\""));
    EXPECT_DOUBLE_EQ(target.FieldByName(QStringLiteral("KWOTA"))->AsFloat(), 1.5);
    EXPECT_NE(target.FieldByName(QStringLiteral("ID"))->AsInteger(), 7) << "the key is never pasted";
    target.Next();
    EXPECT_EQ(target.FieldByName(QStringLiteral("NAZWA"))->AsString(), QStringLiteral("zwykły"));
    // The source held an empty string here; an empty value is pasted as null.
    EXPECT_TRUE(target.FieldByName(QStringLiteral("OPIS"))->IsNull());
}

TEST(ClipboardRows, APastedLineFillsTheFieldsItHasValuesFor)
{
    // The first value of a line belongs to ID and is passed over, so "1", tab, "Ala", tab fills
    // NAZWA only. In the last case three empty values precede "2,5", which reaches KWOTA as 2.5:
    // the decimal comma is understood.
    struct Case {
        const char *name;
        QString line;
        Variant nazwa, opis, kwota;
    } cases[] = {
        {"fewer values than fields", QStringLiteral("1\tAla\t"), QStringLiteral("Ala"), Variant::Null(), Variant::Null()},
        {"a value without its tab is left out", QStringLiteral("1\tAla\tma"), QStringLiteral("Ala"), Variant::Null(),
         Variant::Null()},
        {"empty values clear", QStringLiteral("\t\t\t2,5\t"), Variant::Null(), Variant::Null(), 2.5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TClientDataSet ds;
        defineRows(ds);
        PasteRowText(&ds, c.line);
        // The line was added as a record of its own to an empty data set.
        ASSERT_EQ(ds.RecordCount(), 1);
        EXPECT_EQ(ds.FieldByName(QStringLiteral("NAZWA"))->AsVariant(), c.nazwa);
        EXPECT_EQ(ds.FieldByName(QStringLiteral("OPIS"))->AsVariant(), c.opis);
        EXPECT_EQ(ds.FieldByName(QStringLiteral("KWOTA"))->AsVariant(), c.kwota);
    }
}

TEST(ClipboardRows, ABadValueStopsThePasteAfterTheRowsBeforeIt)
{
    TClientDataSet ds;
    defineRows(ds);
    // Each line starts with an empty value for ID. The second line has words where KWOTA needs a
    // number, so its row is refused.
    SetClipboardRowsText(QStringLiteral("\tA\t\t1\t\r\n\tB\t\tnie liczba\t\r\n\tC\t\t3\t"), QString(), crmFormat);
    EXPECT_ANY_THROW(PasteRowsFromClipboard(&ds));
    // Row A stays, B is given up, and C is not reached: a failing paste keeps what it wrote before
    // the bad value.
    EXPECT_EQ(ds.RecordCount(), 1);
    EXPECT_EQ(ds.State(), dsBrowse) << "the refused row is not left half-made";
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->text().isEmpty()) << "mode 0 puts no plain text";
}
