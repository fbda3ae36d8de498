/*
 * Exercises the text form of components in both directions: WriteObjectText turns published
 * properties into lines, and ReadObjectText applies such lines to an existing component. Results
 * are compared with literal text or by reading the text into a second object. The failure tests
 * take the written text of a component before a bad read and compare it afterwards, so the writer
 * doubles as the equality check there and says nothing about properties it leaves out. Tests that
 * need the reader to create a child object call RegisterComponentClass first.
 */
#include "core/tests/ObjectTextSamples.h"
#include "core/ObjectTextStream.h"
#include "core/PropertyInfo.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Ends the last line too, as the writer does: the lines "a" and "b" give "a\r\nb\r\n".
QString crlf(const QStringList &lines) { return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"); }

// A sample with every kind of property away from its default.
void fill(TSample &s, TComponent *link)
{
    s.SetName(QStringLiteral("Sample1"));
    s.SetTag(-7);
    s.SetCount(0);   // no declared default: written even when zero
    // Lies below the 32-bit minimum of -2147483648, so a reader that went through int would lose
    // it.
    s.SetBig(Q_INT64_C(-9000000000));
    s.SetSmall(-300);
    s.SetActive(false);
    s.SetAlign(TSample::alClient);
    s.SetOptions(TSample::soSecond | TSample::soThird);
    // 0.1 has no exact binary form, so the writer must pick digits that are short and still read
    // back to the same double.
    s.SetRatio(0.1);
    s.SetScale(2.5f);
    // The raw value counts ten-thousandths: -1234567 stands for -123.4567.
    s.SetAmount(Currency::FromRaw(-1234567));
    s.SetWhen(45000.25);
    // Combines quotes, a line break and letters outside ASCII, each of which needs its own
    // handling in a quoted text.
    s.SetCaption(QStringLiteral("Faktura 'VAT' zażółć\r\nnowa linia"));
    s.SetTitle(QStringLiteral("zażółć gęślą jaźń"));
    s.SetValue(Variant(3.75));
    s.SetData(QByteArray::fromHex("00FF10203040"));
    // The empty middle entry must survive as a line of its own, or the list would come back with
    // two entries.
    s.SetSQL({QStringLiteral("select * from kontrah"), QString(), QStringLiteral("where idn = 'x'")});
    s.Font()->SetName(QStringLiteral("Tahoma"));
    s.Font()->SetSize(10);
    s.SetLink(link);
    s.SetOnChangeMethod({QStringLiteral("SampleChange")});
    auto *item = static_cast<TFltItem *>(s.Items()->Add());
    item->SetName(QStringLiteral("Data"));
    item->SetSQL(QStringLiteral("a.data >= :od"));
    // The second item changes only Visible, so its empty Name and SQL are left out of the text and
    // must read back as empty.
    item = static_cast<TFltItem *>(s.Items()->Add());
    item->SetVisible(false);
    s.SetHidden(QStringLiteral("never written"));
}

}   // namespace

// The end of an item and the end of the list share the line "end>", which is how the example comes
// to seven lines. SQL is empty and Visible is at its default, so the item shows only its Name.
TEST(ObjectText, WorkedExampleHasSevenLines)
{
    TFilterConteners fc;
    fc.SetName(QStringLiteral("FC"));
    fc.SetTag(3);
    static_cast<TFltItem *>(fc.Filters()->Add())->SetName(QStringLiteral("Data"));
    const QString text = WriteObjectText(&fc);
    EXPECT_EQ(text,
              crlf({QStringLiteral("object FC: TFilterConteners"), QStringLiteral("  Tag = 3"),
                    QStringLiteral("  Filters = <"), QStringLiteral("    item"), QStringLiteral("      Name = 'Data'"),
                    QStringLiteral("    end>"), QStringLiteral("end")}));
    // The text ends in a line break, so a plain split would give an empty eighth part.
    EXPECT_EQ(text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).size(), 7);
}

TEST(ObjectText, TextRule)
{
    // The last four letters have the codes 380, 243, 322 and 263, which the wide form below spells
    // out in decimal.
    const QString z = QStringLiteral("za\u017C\u00F3\u0142\u0107");
    struct Case {
        QString value;
        bool wide;
        QString expected;
    } cases[] = {
        {QString(), false, QStringLiteral("''")},
        {QStringLiteral("'"), false, QStringLiteral("#39")},
        {QStringLiteral("a'b"), true, QStringLiteral("'a'#39'b'")},
        {z, true, QStringLiteral("'za'#380#243#322#263")},
        // 8-bit texts keep the letters of the code page as they are.
        {z, false, QStringLiteral("'za\u017C\u00F3\u0142\u0107'")},
        {QStringLiteral("a\r\nb\t"), false, QStringLiteral("'a'#13#10'b'#9")},
        // A character outside Windows-1250 is coded rather than lost.
        {QStringLiteral("\u4E2D"), false, QStringLiteral("#20013")},
        {QString(64, u'x'), false, u'\'' + QString(64, u'x') + u'\''},
    };
    // Level 1 is the depth of a property directly under the root. No case is longer than 64
    // characters, so no result may contain a line break; the 64 letters "x" are the longest text
    // that stays on the property's line.
    for (const Case &c : cases)
        EXPECT_EQ(ObjectTextQuote(c.value, c.wide, 1), c.expected) << c.value.toStdString();
}

TEST(ObjectText, LongTextsStartOnNewLineAndAreCutIntoRuns)
{
    // The indent is two spaces per level, so a continuation of level 1 stands at four spaces.
    const QString nl = QStringLiteral("\r\n    ");   // one level deeper than level 1
    // One character over the limit moves the whole text to a new line and cuts it into runs of 64
    // and 1.
    EXPECT_EQ(ObjectTextQuote(QString(65, u'a'), false, 1),
              nl + u'\'' + QString(64, u'a') + QStringLiteral("' +") + nl + QStringLiteral("'a'"));
    // 130 characters make runs of 64, 64 and 2, which need two joining signs.
    const QString runs = ObjectTextQuote(QString(130, u'b'), false, 1);
    EXPECT_EQ(runs,
              nl + u'\'' + QString(64, u'b') + QStringLiteral("' +") + nl + u'\'' + QString(64, u'b') +
                  QStringLiteral("' +") + nl + QStringLiteral("'bb'"));
    EXPECT_EQ(runs.count(QStringLiteral(" +")), 2);
    // Codes count one per character towards the 64 of a line.
    const QString coded = ObjectTextQuote(QString(63, u'c') + QStringLiteral("\r\n"), false, 0);
    // The 63 letters and #13 fill the 64 places, so #10 moves to the next line. A line break in
    // the value may thus be split between two runs, and the reader must join them without adding
    // anything.
    EXPECT_EQ(coded, QStringLiteral("\r\n  '") + QString(63, u'c') + QStringLiteral("'#13 +\r\n  #10"));

    TSample s;
    s.SetCaption(QString(130, u'q'));
    TSample back;
    // Reading must undo the cutting: the three runs come back as one text of 130 characters.
    ReadObjectText(WriteObjectText(&s), &back);
    EXPECT_EQ(back.Caption(), s.Caption());
}

TEST(ObjectText, BinaryOfThirtyTwoBytesStartsANewLine)
{
    TSample s;
    // 31 bytes are the most that stay on the property's line. The expected digits are built by
    // turning each of 31 letters "A" into "AB".
    s.SetData(QByteArray(31, '\xAB'));
    EXPECT_TRUE(WriteObjectText(&s).contains(QStringLiteral("  Data = {") +
                                             QString(31, u'A').replace(u"A"_qs, u"AB"_qs) + u'}'));
    // With 32 bytes, or 64 digits, the data starts on a line of its own.
    s.SetData(QByteArray(32, '\x01'));
    QString expected = QStringLiteral("  Data = {\r\n    ");
    for (int i = 0; i < 32; ++i)
        expected += QStringLiteral("01");
    EXPECT_TRUE(WriteObjectText(&s).contains(expected + u'}'));
    // 70 bytes need more than one row of 32. The check covers the first full row and the break
    // after it, and the read below covers the rest.
    s.SetData(QByteArray(70, '\x02'));
    const QString text = WriteObjectText(&s);
    EXPECT_TRUE(text.contains(QStringLiteral("{\r\n    ") + QString(64, u'0').replace(u"00"_qs, u"02"_qs) +
                              QStringLiteral("\r\n    ")));
    TSample back;
    ReadObjectText(text, &back);
    EXPECT_EQ(back.Data(), s.Data());
}

TEST(ObjectText, DefaultsAndUnstoredPropertiesAreLeftOut)
{
    TSample s;
    s.SetHidden(QStringLiteral("x"));
    // The object has no name, so the header holds only the class. Count and Small are written
    // although they are zero, whereas a zero Big is not; an empty collection still appears as
    // "<>".
    EXPECT_EQ(WriteObjectText(&s),
              crlf({QStringLiteral("object TSample"), QStringLiteral("  Count = 0"), QStringLiteral("  Small = 0"),
                    QStringLiteral("  Items = <>"), QStringLiteral("end")}));
}

TEST(ObjectText, WriteThenReadReproducesEveryProperty)
{
    // The link belongs to the form and not to the sample, so the text has to name it by a path
    // that starts at the form.
    TComponent form;
    form.SetName(QStringLiteral("Form1"));
    auto *link = new TComponent(&form);
    link->SetName(QStringLiteral("cdsKontrah"));
    auto *s = new TSample(&form);
    fill(*s, link);
    const QString text = WriteObjectText(s);
    // The suffix keeps the kind of a number: none for a double, "s" for a single, "c" for a
    // currency and "d" for a date.
    EXPECT_TRUE(text.contains(QStringLiteral("  Ratio = 0.1\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("  Scale = 2.5s\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("  Amount = -123.4567c\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("  When = 45000.25d\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("  Options = [soSecond, soThird]\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("  Font.Name = 'Tahoma'\r\n  Font.Size = 10\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("  Link = Form1.cdsKontrah\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("  OnChange = SampleChange\r\n")));
    // The closing parenthesis follows the last entry on the same line, and quotes inside an entry
    // become #39.
    EXPECT_TRUE(text.contains(QStringLiteral(
        "  SQL.Strings = (\r\n    'select * from kontrah'\r\n    ''\r\n    'where idn = '#39'x'#39)\r\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("Hidden")));

    // The second form repeats the names of the first, so that the path Form1.cdsKontrah can be
    // resolved there. The first form is still alive, and the link must still end up at link2.
    TComponent form2;
    form2.SetName(QStringLiteral("Form1"));
    auto *link2 = new TComponent(&form2);
    link2->SetName(QStringLiteral("cdsKontrah"));
    auto *back = new TSample(&form2);
    // This item must disappear: the read replaces the contents of the collection and does not
    // append, so two items are expected later and not three.
    static_cast<TFltItem *>(back->Items()->Add())->SetName(QStringLiteral("old"));
    ReadObjectText(text, back);
    EXPECT_EQ(back->Name(), QStringLiteral("Sample1"));
    EXPECT_EQ(back->Tag(), -7);
    EXPECT_EQ(back->Big(), Q_INT64_C(-9000000000));
    EXPECT_EQ(back->Small(), -300);
    EXPECT_FALSE(back->Active());
    EXPECT_EQ(back->Align(), TSample::alClient);
    EXPECT_EQ(back->Options(), TSample::soSecond | TSample::soThird);
    EXPECT_EQ(back->Ratio(), 0.1);
    EXPECT_EQ(back->Scale(), 2.5f);
    EXPECT_EQ(back->Amount(), Currency::FromRaw(-1234567));
    EXPECT_EQ(back->When(), 45000.25);
    EXPECT_EQ(back->Caption(), s->Caption());
    EXPECT_EQ(back->Title(), s->Title());
    EXPECT_EQ(back->Value(), Variant(3.75));
    EXPECT_EQ(back->Data(), s->Data());
    EXPECT_EQ(back->SQL(), s->SQL());
    EXPECT_EQ(back->Font()->Name(), QStringLiteral("Tahoma"));
    EXPECT_EQ(back->Font()->Size(), 10);
    EXPECT_EQ(back->Link(), link2);
    EXPECT_EQ(back->OnChangeMethod().Name, QStringLiteral("SampleChange"));
    ASSERT_EQ(back->Items()->Count(), 2);
    EXPECT_EQ(back->Items()->ItemAs<TFltItem>(0)->Name(), QStringLiteral("Data"));
    EXPECT_FALSE(back->Items()->ItemAs<TFltItem>(1)->Visible());
    EXPECT_EQ(back->Hidden(), QString());
    // Loaded must run once for the whole read, not once per property or item.
    EXPECT_EQ(back->loadedCalls, 1);
    // Writing the copy again covers stored properties that have no check of their own above.
    EXPECT_EQ(WriteObjectText(back), text);
}

TEST(ObjectText, VariantValuesKeepTheirKinds)
{
    // The values are chosen so that a reader which guesses the kind from the digits would go
    // wrong: 1 << 40 does not fit in 32 bits, the currency is 0.0015, and -1.5e-7 may need an
    // exponent.
    const Variant values[] = {Variant::Null(),
                              Variant(42),
                              Variant(int64_t(1) << 40),
                              Variant(true),
                              Variant(QStringLiteral("tekst \u017C")),
                              Variant(Currency::FromRaw(15)),
                              Variant::FromDateTime(45000.5),
                              Variant(-1.5e-7)};
    for (const Variant &v : values) {
        TSample s, back;
        s.SetValue(v);
        ReadObjectText(WriteObjectText(&s), &back);
        EXPECT_EQ(back.Value(), v) << WriteObjectText(&s).toStdString();
        // Null is checked by type as well, so the test does not depend on how Variant compares
        // null with other values.
        EXPECT_EQ(back.Value().Type() == varNull, v.Type() == varNull);
    }
}

TEST(ObjectText, PropertiesTheTextDoesNotNameKeepTheirValues)
{
    TSample s;
    s.SetCount(5);
    s.SetCaption(QStringLiteral("keep"));
    // Reading stops at the "end" of the first object. The second object is malformed, yet it
    // raises nothing and changes nothing.
    ReadObjectText(QStringLiteral("object X: TSample\r\n  Count = 9\r\nend\r\nobject Y: TSample\r\n  garbage"), &s);
    EXPECT_EQ(s.Count(), 9);
    EXPECT_EQ(s.Caption(), QStringLiteral("keep"));
    // The name in the header is applied to the root component.
    EXPECT_EQ(s.Name(), QStringLiteral("X"));
    // An empty collection in the text empties the collection.
    s.Items()->Add();
    ReadObjectText(QStringLiteral("object X: TSample\r\n  Items = <>\r\nend"), &s);
    EXPECT_EQ(s.Items()->Count(), 0);
}

TEST(ObjectText, ReaderAcceptsInheritedHeadersAnyCaseAndHexNumbers)
{
    TSample s;
    // Covers forms accepted on input that differ from the tested output: bare line feeds,
    // positions in square brackets, a doubled quote inside a text, and an "end" that stands apart
    // from the closing bracket.
    ReadObjectText(QStringLiteral("inherited Sample: TSample [2]\n"
                                  "  count = $1F\n"   // names of keywords in any case, hex numbers
                                  "  Caption = 'ab'#13#10'cd''e' +\n     'f'\n"
                                  "  Align = ALTOP\n"
                                  "  Options = []\n"
                                  "  Ratio = 1.5E3\n"
                                  "  Items = <\n    item [0]\n      Name = 'x'\n    end\n    item\n    end>\n"
                                  "END"),
                   &s);
    // $1F is 1 * 16 + 15 = 31.
    EXPECT_EQ(s.Count(), 31);
    // The doubled quote gives one quote, and the plus sign joins 'f' from the next line directly
    // to the text before it.
    EXPECT_EQ(s.Caption(), QStringLiteral("ab\r\ncd'ef"));
    EXPECT_EQ(s.Align(), TSample::alTop);
    // The sample starts with soFirst set, so this shows that an empty set is really assigned.
    EXPECT_EQ(s.Options(), TSample::TOptions());
    EXPECT_EQ(s.Ratio(), 1500.0);
    EXPECT_EQ(s.Items()->Count(), 2);
}

TEST(ObjectText, BadTextRaisesAndLeavesTheComponentAsItWas)
{
    // The flag separates two kinds of failure. Text that breaks the grammar must raise
    // EParserError; text that is well formed but names something unknown or holds an unfit value
    // must raise EFilerError.
    struct Case {
        const char *text;
        bool parseError;
    } cases[] = {
        {"", true},
        {"objekt X: TSample\r\nend", true},
        {"object X: TSample\r\n  Count = 5\r\n", true},           // truncated
        {"object X: TSample\r\n  Caption = 'abc\r\nend", true},   // unterminated text
        {"object X: TSample\r\n  Data = {ABC}\r\nend", true},     // odd number of digits
        {"object X: TSample\r\n  Count = \r\nend", true},
        {"object X: TSample\r\n  Items = <\r\n    item\r\n  end", true},
        {"object X: TSample\r\n  Count = 5\r\n  Nope = 1\r\nend", false},   // unknown property
        {"object X: TSample\r\n  Count = 'abc'\r\nend", false},
        {"object X: TSample\r\n  Small = 70000\r\nend", false},                      // out of range
        {"object X: TSample\r\n  Tag = 1\r\n  Count = 1001\r\nend", false},         // past its declared range
        {"object X: TSample\r\n  Count = -1\r\nend", false},
        {"object X: TSample\r\n  Count = 5\r\n  Font.Mark = 70000\r\nend", false},   // no such character
        {"object X: TSample\r\n  Align = alLeft\r\nend", false},
        {"object X: TSample\r\n  Options = [soFirst, soFourth]\r\nend", false},
        {"object X: TSample\r\n  Font.Nope = 1\r\nend", false},
        {"object X: TSample\r\n  Items = <\r\n    item\r\n      Name = 'a'\r\n    end\r\n    item\r\n      Visible = "
         "3\r\n    end>\r\nend",
         false},
        {"object X: TSample\r\n  Count = 1\r\n  object Child: TNoSuchClass\r\n  end\r\nend", false},
        // Names the component cannot take: not identifiers, or a sibling's.
        {"object X: TSample\r\n  Tag = 5\r\n  Name = '1x'\r\nend", false},
        {"object X: TSample\r\n  Tag = 5\r\n  Name = 'Inny'\r\nend", false},
        {"object X: TSample\r\n  object C: TSample\r\n    Tag = 5\r\n    Name = 'a b'\r\n  end\r\nend", false},
    };
    // The last case contains a child TSample, which the reader can create only once the class is
    // registered. TNoSuchClass stays unregistered on purpose.
    RegisterComponentClass<TSample>();
    for (const Case &c : cases) {
        // Each case gets a new form, so nothing left by one case can affect the next. The sibling
        // named "Inny" is there for the case that tries to take its name.
        TComponent form;
        (new TComponent(&form))->SetName(QStringLiteral("Inny"));
        auto *s = new TSample(&form);
        // The stored properties start away from the values in the cases, so a partly applied read
        // would show. For example, Count is 0 here, and "Count = 5" followed by an unknown
        // property must leave it at 0.
        fill(*s, nullptr);
        const QString before = WriteObjectText(s);
        if (c.parseError)
            EXPECT_THROW(ReadObjectText(QString::fromUtf8(c.text), s), EParserError) << c.text;
        else
            EXPECT_THROW(ReadObjectText(QString::fromUtf8(c.text), s), EFilerError) << c.text;
        EXPECT_EQ(WriteObjectText(s), before) << c.text;
        // The number of owned components is checked separately, so a child object from a failed
        // text cannot stay behind unnoticed.
        EXPECT_EQ(s->ComponentCount(), 0) << c.text;
        // The state flags must be cleared on the error path too, or the component would go on
        // behaving as if it were still being loaded.
        EXPECT_EQ(s->ComponentState() & (csLoading | csReading), 0);
    }
    // A value that does not fit names the property.
    TSample s;
    // The declared range of Count is 0 to 1000, so 1001 is the first value above it. The message
    // must give both the property and the refused value.
    try {
        ReadObjectText(QStringLiteral("object X: TSample\r\n  Count = 1001\r\nend"), &s);
        ADD_FAILURE() << "no error";
    } catch (const EReadError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Nieprawidłowa wartość właściwości Count: 1001"));
    }
}

TEST(ObjectText, ParserErrorNamesTheLine)
{
    TSample s;
    try {
        ReadObjectText(QStringLiteral("object X: TSample\r\n  Count = 1\r\n  Caption = 'a\r\nend"), &s);
        FAIL();
    } catch (const EParserError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Nieprawidłowy tekst w wierszu 3"));
    }
}

TEST(ObjectText, ProfileTextsNeverSetStatementProperties)
{
    TSample s;
    // These values are set in advance to tell a skipped property, which keeps its value, from one
    // that was read.
    s.SetCaption(QStringLiteral("kept"));
    auto *item = static_cast<TFltItem *>(s.Items()->Add());
    item->SetSQL(QStringLiteral("kept"));
    const QString text = QStringLiteral("object S: TSample\r\n  Count = 4\r\n  Caption = 'x'\r\n"
                                        "  SQL.Strings = (\r\n    'drop table profile')\r\n"
                                        "  Items = <\r\n    item\r\n      Name = 'n'\r\n      SQL = '1=1'\r\n"
                                        "      Visible = False\r\n    end>\r\nend");
    TObjectTextReadOptions options;
    options.RespectNotFromProfile = true;
    const TObjectTextReadResult result = ReadObjectText(text, &s, options);
    EXPECT_EQ(s.Count(), 4);
    EXPECT_EQ(s.Caption(), QStringLiteral("kept"));
    EXPECT_TRUE(s.SQL().isEmpty());
    ASSERT_EQ(s.Items()->Count(), 1);
    EXPECT_EQ(s.Items()->ItemAs<TFltItem>(0)->Name(), QStringLiteral("n"));
    EXPECT_FALSE(s.Items()->ItemAs<TFltItem>(0)->Visible());
    EXPECT_EQ(s.Items()->ItemAs<TFltItem>(0)->SQL(), QString());   // the items are made afresh
    // Skipped properties are reported in text order, and one inside a collection is given with the
    // index of its item.
    EXPECT_EQ(result.Skipped,
              (QStringList{QStringLiteral("Caption"), QStringLiteral("SQL"), QStringLiteral("Items[0].SQL")}));

    // SkipProperties works apart from the profile marks: with only Count listed, Caption is now
    // read although it is marked NotFromProfile.
    TObjectTextReadOptions byName;
    byName.SkipProperties = {QStringLiteral("Count")};
    EXPECT_EQ(ReadObjectText(text, &s, byName).Skipped, QStringList{QStringLiteral("Count")});
    EXPECT_EQ(s.Caption(), QStringLiteral("x"));
}

TEST(ObjectText, ChildObjectsAreWrittenAndReadBack)
{
    RegisterComponentClass<TSample>();
    TSampleModule module;
    module.SetName(QStringLiteral("dm"));
    auto *a = new TSample(&module);
    a->SetName(QStringLiteral("A"));
    a->SetCount(1);
    auto *b = new TSample(&module);
    b->SetName(QStringLiteral("B"));
    b->SetLink(a);
    const QString text = WriteObjectText(&module);
    EXPECT_TRUE(text.startsWith(QStringLiteral("object dm: TSampleModule\r\n  object A: TSample\r\n")));
    // Both components belong to the module being written, so the link is a bare name without a
    // path.
    EXPECT_TRUE(text.contains(QStringLiteral("    Link = A\r\n")));
    // The second argument set to false leaves out the child objects.
    EXPECT_FALSE(WriteObjectText(&module, false).contains(QStringLiteral("object A")));

    TSampleModule other;
    // A child in the text is matched by name with an existing component. A is therefore updated in
    // place and keeps its address, while B is missing and has to be created, which makes two
    // components and not three.
    auto *existing = new TSample(&other);
    existing->SetName(QStringLiteral("A"));
    ReadObjectText(text, &other);
    ASSERT_EQ(other.ComponentCount(), 2);
    EXPECT_EQ(other.Components(0), existing);
    EXPECT_EQ(existing->Count(), 1);
    auto *made = qobject_cast<TSample *>(other.FindComponent(QStringLiteral("B")));
    ASSERT_NE(made, nullptr);
    // The link of the new component must point to the existing A in this module, not to the one
    // the text was written from.
    EXPECT_EQ(made->Link(), existing);
    EXPECT_EQ(made->loadedCalls, 1);
    EXPECT_EQ(WriteObjectText(&other), text);
}

TEST(ObjectText, RootTakesAUniqueNameAmongItsSiblings)
{
    TComponent form;
    auto *taken = new TComponent(&form);
    taken->SetName(QStringLiteral("FC"));
    auto *s = new TSample(&form);
    // A taken name in the header is not an error: the root gets a numbered variant. A "Name" line
    // with a sibling's name, by contrast, is refused in the bad text cases.
    ReadObjectText(QStringLiteral("object FC: TSample\r\nend"), s);
    EXPECT_EQ(s->Name(), QStringLiteral("FC_1"));
}

// Random damage to valid texts must end in success or in a stream error,
// and a failed read must leave the component as it was.
TEST(ObjectText, FuzzedTextsNeverCrash)
{
    TComponent form;
    auto *link = new TComponent(&form);
    link->SetName(QStringLiteral("cdsKontrah"));
    TSample source;
    fill(source, link);
    // 40 bytes and a caption of over 150 characters exceed the one-line limits, so the seed also
    // contains the forms that run over several lines.
    source.SetData(QByteArray(40, '\x5A'));
    source.SetCaption(QString(150, u'w') + QStringLiteral("\u017C'"));
    const QString seed = WriteObjectText(&source);
    // Mostly characters with a meaning in the grammar and letters of its keywords, so that an edit
    // is likely to damage the structure and not just a value.
    const QString alphabet = QStringLiteral("'#+=<>[](){}.,:-$0123456789 \r\nobjectendiEsdcx\u017C");
    // The fixed seed gives the same damage on each run, so a failure can be repeated.
    std::mt19937 rng(20261213);
    int successes = 0, failures = 0;
    for (int round = 0; round < 3000; ++round) {
        QString text = seed;
        const int edits = 1 + int(rng() % 4);
        // The loop stops once the text is empty, because the next position would be taken modulo
        // zero.
        for (int e = 0; e < edits && !text.isEmpty(); ++e) {
            const int at = int(rng() % text.size());
            switch (rng() % 4) {
            case 0: text.truncate(at); break;
            case 1: text.remove(at, 1 + int(rng() % 8)); break;
            case 2: text.insert(at, alphabet.at(int(rng() % alphabet.size()))); break;
            default: text[at] = alphabet.at(int(rng() % alphabet.size())); break;
            }
        }
        // The target is deleted at the end of its round; otherwise the form would fill up with
        // siblings whose names affect later reads.
        auto *target = new TSample(&form);
        const QString before = WriteObjectText(target);
        try {
            ReadObjectText(text, target);
            ++successes;
        } catch (const EStreamError &) {
            // Only stream errors are expected. An exception of another type leaves the loop and
            // fails the test.
            ++failures;
            EXPECT_EQ(WriteObjectText(target), before);
        }
        delete target;
    }
    // Both outcomes must occur, or the damage would be too light or too heavy to test both paths.
    EXPECT_GT(failures, 0);
    EXPECT_GT(successes, 0);
}

// A reader that calls itself once per level would exhaust the stack at 100000 levels, so the depth
// has to be limited with an ordinary parser error. Lists, objects and collection items are tried
// separately, since each can nest in its own way.
TEST(ObjectText, DeepNestingIsRefusedNotFollowed)
{
    TSample s;
    const QString lists = QStringLiteral("object X: TSample\r\n  SQL.Strings = ") + QString(100000, u'(');
    EXPECT_THROW(ReadObjectText(lists, &s), EParserError);
    QString objects;
    for (int i = 0; i < 100000; ++i)
        objects += QStringLiteral("object A: TSample\r\n");
    EXPECT_THROW(ReadObjectText(objects, &s), EParserError);
    QString items = QStringLiteral("object X: TSample\r\n  Items = <");
    for (int i = 0; i < 100000; ++i)
        items += QStringLiteral("item Items = <");
    EXPECT_THROW(ReadObjectText(items, &s), EParserError);
}
