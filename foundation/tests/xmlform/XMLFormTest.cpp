/*
 * Tests a form whose definition and field values travel together in one XML text. A definition is
 * loaded into collections of fields and sections, changed there, and put back into the text by
 * WriteDefinition, after which XMLText shows it. Values take a second path: a data set is built
 * from the field definitions, prepared with the help of a host, and stored as a packet under the
 * DATA element. Many tests load the written text into a second form, which checks reader and
 * writer against each other. Others cover rejected definitions, very deep nesting and the
 * stability of field order.
 */
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "xmlform/XMLForm.h"

#include <gtest/gtest.h>

namespace {

// The sample holds the irregular input that the tests rely on: FieldIndex values out of order, a
// lower-case settings element that is still read, a lower-case section that is not, an editor
// element named X, and a Left that is no number. Its empty DATA element gives stored values a
// place to go.
const char *const kSheet = R"(<?xml version="1.0"?>
<FORMULARZ>
  <settings Title="Karta" FormId="KUWH"/>
  <FIELDS>
    <ITEM FieldName="C" FieldIndex="2" DisplayLabel="Trzecie" DataType="ftInteger"/>
    <ITEM FieldName="A" FieldIndex="0" DisplayWidth="20" Required="-1" DefaultValue="x"/>
    <ITEM FieldName="B" FieldIndex="1" DataType="ftDate" EditDataType="edtDatePicker"/>
  </FIELDS>
  <SECTIONS>
    <SECTION Title="Ogólne" Number="1">
      <section Title="ignored"/>
      <SECTION Title="Pod" Number="1.1"/>
      <EDITFIELDS>
        <EDITOR FieldName="A" Font_Name="Tahoma" Font_Size="10" Font_Style="fsBold,fsItalic" Top="-1"/>
        <X FieldName="B" Left="abc" ReadOnly="True"/>
      </EDITFIELDS>
    </SECTION>
  </SECTIONS>
  <DATA/>
</FORMULARZ>)";

QStringList names(const TDataSet &ds)
{
    QStringList list;
    for (TField *f : ds.Fields())
        list << f->FieldName();
    return list;
}

// Stands in for the program around the form and records what the form asks of it. It fills field C
// only, so a value in A must come from the definition's default, and it counts the calls to show
// that preparation ran once.
struct Host : QObject, IXMLFormHost {
    void InitFormValues(TDataSet *values) override
    {
        // The data set must be in edit state before a field is given a value.
        values->Edit();
        values->FieldByName(QStringLiteral("C"))->SetAsInteger(7);
        ++inits;
    }
    void BindLookupSource(TRepFieldPropsItem *) override {}
    void BindListValues(TRepFieldPropsItem *d) override { listed << d->FieldName; }
    void PrintFormDocument() override {}
    int inits = 0;
    QStringList listed;
};

}   // namespace

TEST(XMLForm, ReadsDefinition)
{
    TXMLForm form;
    form.LoadDefinitionText(QString::fromUtf8(kSheet), false);
    EXPECT_EQ(form.Title, QStringLiteral("Karta"));
    EXPECT_EQ(form.Grupa, QStringLiteral("UNKNOWN"));   // missing: kept
    EXPECT_EQ(form.FormId, QStringLiteral("KUWH"));
    // Index 2 lies beyond the one definition read so far, 0 is a new
    // definition's index: only the third moves (to position 1).
    ASSERT_EQ(form.FPC()->Count(), 3);
    EXPECT_EQ(form.FPC()->GetItem(0)->FieldName, QStringLiteral("C"));
    EXPECT_EQ(form.FPC()->GetItem(1)->FieldName, QStringLiteral("B"));
    EXPECT_EQ(form.FPC()->GetItem(2)->FieldName, QStringLiteral("A"));
    EXPECT_EQ(form.FPC()->GetItem(0)->DataType, ftInteger);
    // Required is written as "-1" in the sheet and reads as true.
    EXPECT_TRUE(form.FPC()->GetItem(2)->Required);
    EXPECT_EQ(form.FPC()->GetItem(1)->EditDataType, TEditVarItem::edtDatePicker);

    TClientDataSet values;
    form.BuildValuesDataSet(&values);
    // The data set's fields come out by the sheet's FieldIndex values, A, B, C, although the
    // collection holds them as C, B, A.
    EXPECT_EQ(names(values), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(values.FieldByName(QStringLiteral("C"))->DisplayLabel(), QStringLiteral("Trzecie"));
    EXPECT_EQ(values.FieldByName(QStringLiteral("B"))->DataType(), ftDate);

    // Only SECTION with its case is a section; the editors whatever their names.
    ASSERT_EQ(form.Sections()->Count(), 1);
    const TSectionItem *s = form.Sections()->GetItem(0);
    EXPECT_EQ(s->Title, QStringLiteral("Ogólne"));
    ASSERT_EQ(s->SubSections()->Count(), 1);
    EXPECT_EQ(s->SubSections()->GetItem(0)->Number, QStringLiteral("1.1"));
    ASSERT_EQ(s->Fields()->Count(), 2);
    // Top here is a -1 written in the sheet, while Left of the next editor is -1 because "abc"
    // could not be read; the value alone does not tell the two apart.
    const TEditFieldItem *a = s->Fields()->GetItem(0);
    EXPECT_EQ(a->Font.Name, QStringLiteral("Tahoma"));
    EXPECT_EQ(a->Font.Size, 10);
    EXPECT_EQ(a->Font.Style, TXMLFormEnums::TFontStyles(TXMLFormEnums::fsBold | TXMLFormEnums::fsItalic));
    EXPECT_EQ(a->Top, -1);
    const TEditFieldItem *b = s->Fields()->GetItem(1);
    // This editor names no font, so the default one stays.
    EXPECT_EQ(b->Font.Name, QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(b->Left, -1);   // not a whole number
    EXPECT_TRUE(b->ReadOnly);
}

// An editor writes only what differs from a new one, while SETTINGS and ITEM write their basic
// attributes even when these are empty or zero.
TEST(XMLForm, WritesOnlyWhatIsNotDefault)
{
    TXMLForm form;
    auto *def = form.FPC()->Add();
    def->FieldName = QStringLiteral("Nr");
    TSectionItem *s = form.Sections()->AddSection();
    // A new section takes its number and title from its place, so the first one is "1" and
    // "Section 1".
    EXPECT_EQ(s->Number, QStringLiteral("1"));
    EXPECT_EQ(s->Title, QStringLiteral("Section 1"));
    s->Fields()->Add()->FieldName = QStringLiteral("Nr");
    TEditFieldItem *other = s->Fields()->Add();
    other->FieldName = QStringLiteral("Y");
    other->Alignment = TFieldEnums::taCenter;
    other->Color = 255;
    // Black is 0 and still appears in the output below, so zero is not the default font colour and
    // must not be treated as unset.
    other->Font.Color = 0;
    other->Font.Style = TXMLFormEnums::fsUnderline;
    form.WriteDefinition();
    const QString xml = form.XMLText();
    EXPECT_TRUE(xml.contains(QStringLiteral("<SETTINGS Title=\"Formularz\" Grupa=\"UNKNOWN\" FormId=\"FORMULARZ\"/>")))
        << qPrintable(xml);
    EXPECT_TRUE(xml.contains(QStringLiteral("<ITEM FieldName=\"Nr\" FieldIndex=\"0\" DisplayLabel=\"\" DisplayWidth=\"0\"/>")))
        << qPrintable(xml);
    EXPECT_TRUE(xml.contains(QStringLiteral("<EDITOR FieldName=\"Nr\"/>"))) << qPrintable(xml);
    // The comparison is on the exact text, so the order of the attributes matters too: Font_Style
    // comes before Font_Color although the colour was set first.
    EXPECT_TRUE(xml.contains(QStringLiteral("<EDITOR FieldName=\"Y\" Alignment=\"taCenter\" Color=\"255\" "
                                            "Font_Style=\"fsUnderline\" Font_Color=\"0\"/>")))
        << qPrintable(xml);
    EXPECT_TRUE(xml.contains(QStringLiteral("<SECTION Title=\"Section 1\" Number=\"1\">"))) << qPrintable(xml);

    // Read back, the same.
    TXMLForm again;
    again.LoadDefinitionText(xml, false);
    ASSERT_EQ(again.Sections()->GetItem(0)->Fields()->Count(), 2);
    const TEditFieldItem *y = again.Sections()->GetItem(0)->Fields()->GetItem(1);
    EXPECT_EQ(y->Alignment, TFieldEnums::taCenter);
    EXPECT_EQ(y->Font.Style, TXMLFormEnums::TFontStyles(TXMLFormEnums::fsUnderline));
    EXPECT_EQ(y->Color, 255);
}

// Quotes, ampersands and angle brackets go through the writer and back through the reader. The
// check is on the value that returns, not on how it was escaped in between.
TEST(XMLForm, TextsAreEscaped)
{
    TXMLForm form;
    auto *def = form.FPC()->Add();
    def->FieldName = QStringLiteral("Uwagi");
    def->SetDisplayLabel(QStringLiteral("\"Ala\" & <ola> 'ż'"));
    def->ListItems = QStringLiteral("a&b;c<d");
    form.WriteDefinition();
    TXMLForm again;
    again.LoadDefinitionText(form.XMLText(), false);
    EXPECT_EQ(again.FPC()->GetItem(0)->GetDisplayLabel(), QStringLiteral("\"Ala\" & <ola> 'ż'"));
    EXPECT_EQ(again.FPC()->GetItem(0)->ListItems, QStringLiteral("a&b;c<d"));
}

TEST(XMLForm, BadDefinitionChangesNothing)
{
    TXMLForm form;
    form.LoadDefinitionText(QString::fromUtf8(kSheet), false);
    // Gives the form a packet as well as a definition, so there is something to lose when a later
    // load fails.
    form.SetDataXML(QStringLiteral("<DATAPACKET Version=\"2.0\"/>"));
    // The expected pieces come from Polish messages, where "wiersz" is the row of the definition
    // text in which the trouble was met: the unknown field kind stands after three line breaks, so
    // it is reported in row 4.
    struct Case {
        const char *name, *text, *expected;
    } cases[] = {
        {"not well-formed", "<F>\n<SETTINGS>\n<FIELDS></F>", "wiersz 3"},
        {"unknown field kind", "<F>\n<SETTINGS/>\n<FIELDS>\n<ITEM FieldName=\"X\" DataType=\"ftNumber\"/></FIELDS></F>",
         "„ftNumber” atrybutu DataType elementu ITEM (wiersz 4)"},
        {"unknown editor kind",
         "<F><SETTINGS/><SECTIONS><SECTION><EDITFIELDS>\n<E EditDataType=\"edtX\"/></EDITFIELDS></SECTION></SECTIONS></F>",
         "(wiersz 2)"},
        {"no settings", "<F><FIELDS/></F>", "SETTINGS"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // All cases load into the same form, so the checks after each one also show that
            // earlier failures left nothing behind. A loader has to finish reading and checking
            // before it replaces any part of the form.
            form.LoadDefinitionText(QString::fromUtf8(c.text), false);
            ADD_FAILURE() << "accepted";
        } catch (const EXmlFormError &e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.expected))) << qPrintable(e.Message());
        }
        EXPECT_EQ(form.FPC()->Count(), 3);
        EXPECT_EQ(form.Title, QStringLiteral("Karta"));
        EXPECT_EQ(form.GetDataXML(), QStringLiteral("<DATAPACKET Version=\"2.0\"/>"));
    }
}

TEST(XMLForm, DataUnderDATA)
{
    TXMLForm form;   // a new form's document has no DATA
    form.SetDataXML(QStringLiteral("<DATAPACKET Version=\"2.0\"/>"));
    // The packet has no element to go under, so it is dropped without an error.
    EXPECT_EQ(form.GetDataXML(), QString());

    form.LoadDefinitionText(QString::fromUtf8(kSheet), false);
    form.SetDataXML(QStringLiteral("<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA/></DATAPACKET>"));
    // The packet becomes an element inside the document, so its own XML declaration is taken off
    // and the text starts at DATAPACKET.
    EXPECT_TRUE(form.GetDataXML().startsWith(QStringLiteral("<DATAPACKET Version=\"2.0\">")));
    form.SetDataXML(QString());
    EXPECT_EQ(form.GetDataXML(), QString());

    // With StoreDataPacket off the text is kept as it is and not parsed: this one is not XML and
    // still comes back unchanged.
    form.StoreDataPacket = false;
    form.SetDataXML(QStringLiteral("cokolwiek <"));
    EXPECT_EQ(form.GetDataXML(), QStringLiteral("cokolwiek <"));
}

TEST(XMLForm, ValuesThroughThePacket)
{
    TXMLForm form;
    form.LoadDefinitionText(QString::fromUtf8(kSheet), false);
    TClientDataSet values;
    // The form also remembers this data set: PrepareValues takes no argument and yet fills it
    // further down. With no packet stored it is opened empty.
    form.LoadValuesIntoDataSet(&values);
    EXPECT_TRUE(values.Active());
    EXPECT_EQ(values.RecordCount(), 0);

    // Without a host nothing is prepared, not even the defaults.
    form.PrepareValues();
    EXPECT_EQ(values.RecordCount(), 0);

    Host host;
    form.SetHost(&host);
    // Preparation adds one record, with "x" in A from the definition's default and 7 in C from the
    // host.
    form.PrepareValues();
    ASSERT_EQ(values.RecordCount(), 1);
    EXPECT_EQ(values.FieldByName(QStringLiteral("A"))->AsString(), QStringLiteral("x"));
    EXPECT_EQ(values.FieldByName(QStringLiteral("C"))->AsInteger(), 7);
    EXPECT_EQ(host.inits, 1);

    // A read-only field keeps its stored value through the packet.
    form.FPC()->FindDefinition(QStringLiteral("A"))->ReadOnly = true;
    // The changed ReadOnly reaches the XML only through WriteDefinition, and the values are stored
    // after it; the other form then gets both from one text.
    form.WriteDefinition();
    form.StoreValuesFromDataSet(&values);
    TXMLForm other;
    other.LoadDefinitionText(form.XMLText(), false);
    TClientDataSet again;
    other.LoadValuesIntoDataSet(&again);
    ASSERT_EQ(again.RecordCount(), 1);
    // Loading has to fill the field although it is read-only, and the mark must be in force again
    // afterwards.
    EXPECT_TRUE(again.FieldByName(QStringLiteral("A"))->ReadOnly());
    EXPECT_EQ(again.FieldByName(QStringLiteral("A"))->AsString(), QStringLiteral("x"));
    EXPECT_EQ(again.FieldByName(QStringLiteral("C"))->AsInteger(), 7);

    // Keeping the values while the definition is loaded again.
    other.LoadDefinitionText(QString::fromUtf8(kSheet), true);
    // The reloaded sheet has an empty DATA element, so the packet is still there only because the
    // second argument asked to keep it; with false it is gone.
    EXPECT_FALSE(other.GetDataXML().isEmpty());
    other.LoadDefinitionText(QString::fromUtf8(kSheet), false);
    EXPECT_TRUE(other.GetDataXML().isEmpty());
}

TEST(XMLForm, HostListsAndFieldReading)
{
    TXMLForm form;
    auto *list = form.FPC()->Add();
    list->FieldName = QStringLiteral("L");
    list->EditDataType = TEditVarItem::edtListValues;
    form.FPC()->Add()->FieldName = QStringLiteral("S");
    form.BindHostLists();   // no host: nothing
    Host host;
    form.SetHost(&host);
    form.BindHostLists();
    // S has no list editor, so the host is asked about L alone.
    EXPECT_EQ(host.listed, QStringList{QStringLiteral("L")});

    TClientDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("D"), ftDateTime);
    // Fields are made from the field definitions at this point, so FieldByName can be used only
    // after it.
    ds.CreateDataSet();
    TRepFieldPropsItem def;
    def.ReadFromField(ds.FieldByName(QStringLiteral("D")));
    EXPECT_EQ(def.DataType, ftDateTime);
    // The editor kind is derived from the field's type: a date and time field gets a date picker.
    EXPECT_EQ(def.EditDataType, TEditVarItem::edtDatePicker);
}

// Sections nested very deep read, write and free without recursion, and the
// written text grows with the sections, not with the square of the depth.
TEST(XMLForm, DeeplyNestedSectionsReadWriteAndFree)
{
    // Deep enough that any recursion per level would overflow the stack.
    constexpr int Depth = 100000;
    QString text = QStringLiteral("<F><SETTINGS Title=\"Głęboki\"/><SECTIONS>");
    // One level takes 29 characters, 19 to open and 10 to close, so 40 leaves room and the text is
    // not moved while it grows.
    text.reserve(Depth * 40);
    for (int i = 0; i < Depth; ++i)
        text += QStringLiteral("<SECTION Title=\"s\">");
    text += QStringLiteral("<EDITFIELDS><EDITOR FieldName=\"A\"/></EDITFIELDS>");
    for (int i = 0; i < Depth; ++i)
        text += QStringLiteral("</SECTION>");
    text += QStringLiteral("</SECTIONS></F>");
    {
        // A bare tree of that depth is freed and copied as well.
        std::unique_ptr<TXmlNode> tree = TXmlNode::Parse(text);
        EXPECT_EQ(tree->Clone()->ToXml().size(), tree->ToXml().size());
    }
    TXMLForm form;
    form.LoadDefinitionText(text, false);
    // Goes down with a loop, since a recursive walk would itself run out of stack at this depth.
    // It returns the number of levels and the editor count of the last section, or -1 when there
    // is no section at all.
    const auto deepest = [](const TXMLForm &f) {
        int depth = 0;
        const TRepSections *level = f.Sections();
        const TSectionItem *last = nullptr;
        while (level->Count() == 1) {
            last = level->GetItem(0);
            level = last->SubSections();
            ++depth;
        }
        return std::make_pair(depth, last ? last->Fields()->Count() : -1);
    };
    EXPECT_EQ(deepest(form), std::make_pair(Depth, 1));
    {
        // A section copied with everything below it.
        TRepSections copy;
        // Assign must bring over the title, the editors and the whole chain of subsections; the
        // walk below checks the depth and the last section of the copy.
        copy.AddSection()->Assign(form.Sections()->GetItem(0));
        int depth = 0;
        const TSectionItem *last = nullptr;
        for (const TRepSections *level = &copy; level->Count() == 1; level = last->SubSections(), ++depth)
            last = level->GetItem(0);
        EXPECT_EQ(depth, Depth);
        EXPECT_EQ(last->Fields()->Count(), 1);
        EXPECT_EQ(last->Title, QStringLiteral("s"));
    }
    form.WriteDefinition();
    const QString written = form.XMLText();
    // The limit is 60 characters a level, 6 million in all. Indenting by even one blank per level
    // would add about 5 billion for the opening tags alone, so indentation cannot follow the depth
    // without end.
    EXPECT_LT(written.size(), qsizetype(Depth) * 60);
    TXMLForm again;
    again.LoadDefinitionText(written, false);
    EXPECT_EQ(deepest(again), std::make_pair(Depth, 1));
}

// Definitions that share a FieldIndex keep their order through any number of saves.
TEST(XMLForm, SharedFieldIndexKeepsTheOrderThroughSaves)
{
    TXMLForm form;
    // A and B share index 1 between X at 0 and C at 2, so the index alone cannot decide which of
    // them comes first.
    form.LoadDefinitionText(QStringLiteral("<F><SETTINGS/><FIELDS><ITEM FieldName=\"X\" FieldIndex=\"0\"/>"
                                           "<ITEM FieldName=\"A\" FieldIndex=\"1\"/><ITEM FieldName=\"B\" "
                                           "FieldIndex=\"1\"/><ITEM FieldName=\"C\" FieldIndex=\"2\"/></FIELDS></F>"),
                            false);
    const auto order = [](const TXMLForm &f) {
        QStringList list;
        for (int i = 0; i < f.FPC()->Count(); ++i)
            list << f.FPC()->GetItem(i)->FieldName;
        return list;
    };
    const QStringList first = order(form);
    // Only the order of A and B is fixed here; whatever order the first load gave is then the
    // measure for the saves.
    EXPECT_LT(first.indexOf(QStringLiteral("A")), first.indexOf(QStringLiteral("B")));
    for (int save = 0; save < 3; ++save) {
        form.WriteDefinition();
        TXMLForm again;
        again.LoadDefinitionText(form.XMLText(), false);
        EXPECT_EQ(order(again), first) << save;
        // The form loads its own output again, so a small shift in one save would add up over the
        // three rounds, while the new form checks each written text separately.
        form.LoadDefinitionText(form.XMLText(), false);
    }
}
