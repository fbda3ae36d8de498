/*
 * Tests the frames that build data editors from a form definition or from a list of values. A
 * definition first creates the fields of a dataset; a section frame then gets the form and the
 * dataset, and its Layout call creates the labels, editors and nested frames for sub-sections. The
 * value page builds such section frames itself for a custom page, or shows a preview of another
 * dataset. The tests check geometry by way of the layout object, and check data by changing an
 * editor or the current record and reading the other side.
 */
#include "datasets/DataSetRoutines.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "dialogs/FRGetValue.h"
#include "dialogs/FRSectionEdit.h"
#include "dialogs/SectionPlacement.h"
#include "filters/EditVariants.h"
#include "records/DBEdit.h"
#include "support/Picture.h"
#include "xmlform/XMLForm.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QScrollBar>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>

#include <gtest/gtest.h>

namespace {

// Each field covers one case: a required one, one with an empty label, a memo without a height, a
// list with three values but only two texts, and a combo. Top="-1" leaves the vertical position to
// the layout. The sub-section is written before its parent's own editors, yet it becomes a nested
// frame and does not count among the parent's three entries.
const char *const kSectionSheet = R"(<F><SETTINGS Title="Karta"/><FIELDS>
  <ITEM FieldName="Nr" DisplayLabel="Numer umowy" Required="-1"/>
  <ITEM FieldName="Kto" DisplayLabel=""/>
  <ITEM FieldName="Uwagi" DisplayLabel="Uwagi" DataType="ftMemo"/>
  <ITEM FieldName="Rodzaj" DisplayLabel="Rodzaj" ListValues="A;B;C" ListItems="Aaa;Bbb"/>
  <ITEM FieldName="Platnosc" DisplayLabel="Płatność" ListValues="G;P" ListItems="Gotówka;Przelew"/>
</FIELDS><SECTIONS>
  <SECTION Title="Umowa" Number="1">
    <SECTION Title="Szczegóły" Number="1.1"><EDITFIELDS>
      <EDITOR FieldName="Rodzaj" EditDataType="edtListValues" Left="8" Top="-1" Width="200"/>
      <EDITOR FieldName="Platnosc" EditDataType="edtComboValues" Left="8" Top="-1" Width="200"/>
    </EDITFIELDS></SECTION>
    <EDITFIELDS>
      <EDITOR FieldName="Nr" Left="8" Top="-1" Width="200"/>
      <EDITOR FieldName="Kto" Left="8" Top="-1" Width="200"/>
      <EDITOR FieldName="Uwagi" EditDataType="edtMemo" Left="8" Top="-1" Width="300"/>
    </EDITFIELDS>
  </SECTION>
</SECTIONS><DATA/></F>)";

// A ready frame over one posted record, shown and laid out. The order in the constructor matters:
// definition, dataset fields, record, and only then the frame.
struct Sheet {
    Sheet()
    {
        form.LoadDefinitionText(QString::fromUtf8(kSectionSheet), false);
        // Creates the dataset's fields from the definition, so it has to come before Append and
        // FieldByName.
        form.LoadValuesIntoDataSet(&values);
        values.Append();
        values.FieldByName(QStringLiteral("Nr"))->SetAsString(QStringLiteral("U/1"));
        values.FieldByName(QStringLiteral("Platnosc"))->SetAsString(QStringLiteral("P"));
        values.Post();
        frame.setFont(small());
        frame.SetForm(&form);
        frame.SetDataSet(&values);
        // Layout looks the editors' fields up in the dataset, so the form and the dataset are set
        // before it.
        frame.Layout(0, QString(), form.Sections()->GetItem(0));
        frame.resize(420, 600);
        frame.show();
        // Lets the pending show and layout events run, so the tests read final rectangles.
        QCoreApplication::processEvents();
    }
    // Labels of at most 16 pixels, as the definitions' fonts were.
    static QFont small()
    {
        QFont f;
        f.setPixelSize(11);
        return f;
    }
    // Members are destroyed in reverse order. The frame holds pointers to the form and the
    // dataset, so it is declared last and goes first.
    TXMLForm form;
    TClientDataSet values;
    TFRSectionEdit frame;
};

}   // namespace

TEST(SectionEdit, PlacesEditorsBelowEachOther)
{
    Sheet s;
    auto *layout = qobject_cast<TSectionPlacement *>(s.frame.Body()->layout());
    ASSERT_TRUE(layout);
    ASSERT_EQ(layout->EntryCount(), 3);
    // The first control starts at 20, which leaves room above it for its label.
    EXPECT_EQ(layout->ControlRect(0).top(), 20);
    for (int i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        // QRect's bottom() is the last row inside the rectangle, hence the + 1 before the gap of
        // 20. A control at top 20 and 22 high has bottom 41, so the next one starts at 62 and its
        // label at 46.
        EXPECT_EQ(layout->ControlRect(i).top(), layout->ControlRect(i - 1).bottom() + 1 + 20);
        EXPECT_EQ(layout->LabelRect(i).top(), layout->ControlRect(i).top() - 16);
    }
    EXPECT_EQ(layout->ControlRect(2).height(), 101) << "a memo without a height";
    EXPECT_EQ(s.frame.LabelSection()->text(), QStringLiteral("1. Umowa"));

    // The required field's label ends with " *"; an empty label is hidden.
    auto *nr = s.frame.findChild<QLabel *>(QStringLiteral("LNr0"));
    ASSERT_TRUE(nr);
    EXPECT_EQ(nr->text(), QStringLiteral("Numer umowy *"));
    EXPECT_TRUE(s.frame.findChild<QLabel *>(QStringLiteral("LKto1"))->isHidden());
    auto *edit = s.frame.findChild<TDBEdit *>(QStringLiteral("Nr0"));
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->text(), QStringLiteral("U/1"));
    EXPECT_TRUE(s.frame.FocusFirstEditor());
    EXPECT_EQ(QApplication::focusWidget(), edit);

    // The sub-section: a nested frame with its own list and combo.
    ASSERT_EQ(s.frame.SubFrames().size(), 1u);
    TFRSectionEdit *sub = s.frame.SubFrames()[0];
    // The nested frame's number goes on from the parent's three editors, which are counted from 0.
    EXPECT_EQ(sub->objectName(), QStringLiteral("FRSectionEdit3"));
    EXPECT_EQ(sub->Level(), 1);
    auto *list = sub->findChild<QListWidget *>(QStringLiteral("LBRodzaj0"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->count(), 2) << "three values and two texts give two pairs";
    auto *subLayout = qobject_cast<TSectionPlacement *>(sub->Body()->layout());
    // The list is five rows high, each the font height plus 2, with 4 more for the frame. A font
    // height of 14 gives 16 * 5 + 4 = 84. It does not depend on the two items present.
    EXPECT_EQ(subLayout->ControlRect(0).height(), (list->fontMetrics().height() + 2) * 5 + 4);
    auto *combo = sub->findChild<QComboBox *>(QStringLiteral("Platnosc1"));
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Przelew"));
    // The record held "P", shown as "Przelew". Item 0 is "Gotówka", whose value is "G", so the
    // dataset must end up with the value and not the text.
    combo->setCurrentIndex(0);
    s.values.Post();
    EXPECT_EQ(s.values.FieldByName(QStringLiteral("Platnosc"))->AsString(), QStringLiteral("G")) << "the value is stored";

    EXPECT_TRUE(SavePicture(&s.frame, QStringLiteral("FRSectionEdit.png")));
    // Goes back to the default font, so the second picture is not tied to the small one set in
    // Sheet.
    s.frame.setFont(QFont());
    EXPECT_TRUE(SaveLargePicture(&s.frame, QStringLiteral("FRSectionEdit_large.png")));

    // Collapsing hides the scroll area with the section's own editors and the nested frame alike;
    // expanding brings the scroll area back.
    s.frame.SetCollapsed(true);
    EXPECT_TRUE(s.frame.SB()->isHidden());
    EXPECT_TRUE(sub->isHidden());
    s.frame.SetCollapsed(false);
    EXPECT_FALSE(s.frame.SB()->isHidden());
}

TEST(SectionEdit, ManyEditorsScrollWithinTheSection)
{
    TXMLForm form;
    TSectionItem *section = form.Sections()->AddSection();
    for (int i = 0; i < 50; ++i) {
        auto *def = form.FPC()->Add();
        def->FieldName = QStringLiteral("P%1").arg(i);
        TEditFieldItem *ed = section->Fields()->Add();
        // An editor finds its field by name, so both get the same one, from P0 to P49.
        ed->FieldName = def->FieldName;
        ed->Top = -1;
    }
    TClientDataSet values;
    form.LoadValuesIntoDataSet(&values);
    TFRSectionEdit frame;
    frame.SetForm(&form);
    frame.SetDataSet(&values);
    frame.Layout(0, QString(), section);
    frame.show();
    QCoreApplication::processEvents();
    // The frame caps its own height while its body keeps the full height of 50 editors. The
    // difference is what must be scrolled.
    EXPECT_LE(frame.sizeHint().height(), TFRSectionEdit::MaxHeight);
    EXPECT_GT(frame.Body()->sizeHint().height(), TFRSectionEdit::MaxHeight);
    // Either sign will do: a visible bar, or a range above 0 where the bar itself is not reported
    // as visible.
    EXPECT_TRUE(frame.SB()->verticalScrollBar()->isVisible() || frame.SB()->verticalScrollBar()->maximum() > 0);
}

TEST(SectionEdit, EditorOfAMissingFieldStopsTheLayout)
{
    TXMLForm form;
    form.FPC()->Add()->FieldName = QStringLiteral("A");
    TSectionItem *section = form.Sections()->AddSection();
    // The dataset only has the field "A". An editor naming another field must raise an error from
    // Layout and not be skipped silently.
    section->Fields()->Add()->FieldName = QStringLiteral("Brak");
    TClientDataSet values;
    form.LoadValuesIntoDataSet(&values);
    TFRSectionEdit frame;
    frame.SetForm(&form);
    frame.SetDataSet(&values);
    EXPECT_THROW(frame.Layout(0, QString(), section), EDatabaseError);
}

TEST(SectionEdit, CustomValuePage)
{
    TEditVariants v;
    // The list is flat: items are tied together by name only. A section gives its page's name, and
    // a value gives both its page and its section.
    TEditVarItem *page = v.Add();
    page->SetVarEditItemType(TEditVarItem::eitPage);
    page->SetVarId(QStringLiteral("Umowa"));
    page->SetVarPageType(TEditVarItem::eipPageCustom);
    TEditVarItem *section = v.Add();
    section->SetVarEditItemType(TEditVarItem::eitSection);
    section->SetVarId(QStringLiteral("Warunki"));
    section->SetPageName(QStringLiteral("Umowa"));
    auto value = [&](const char *id, const char *label, int type, const Variant &initial) {
        TEditVarItem *i = v.Add();
        i->SetVarId(QString::fromUtf8(id));
        i->SetPageName(QStringLiteral("Umowa"));
        i->SetSectionName(QStringLiteral("Warunki"));
        i->SetVarLabel(QString::fromUtf8(label));
        i->SetVarType(type);
        i->SetValue(initial);
        return i;
    };
    TEditVarItem *yes = value("Zgoda", "Zgoda klienta", varInteger, Variant(2));
    // Texts and values are paired line by line: "tak" is 1 and "nie" is 2. The initial 2 therefore
    // shows "nie", and picking item 0 later stores 1.
    yes->SetVarItemList(QStringLiteral("tak\nnie"));
    yes->SetVarItemValues(QStringLiteral("1\n2"));
    value("Nazwa", "Nazwa", varUString, Variant(QStringLiteral("Kowalski")));
    value("Kwota", "Kwota", varDouble, Variant(1.5));

    TFRGetValue frame;
    frame.SetPageName(QStringLiteral("Umowa"));
    frame.AssignVariants(&v);
    ASSERT_TRUE(frame.Build());
    EXPECT_TRUE(frame.IsCustomPage());
    // The page itself is the single top frame, and the section "Warunki" is nested in it.
    ASSERT_EQ(frame.SectionFrames().size(), 1u);
    TFRSectionEdit *top = frame.SectionFrames()[0];
    ASSERT_EQ(top->SubFrames().size(), 1u);
    EXPECT_EQ(top->SubFrames()[0]->LabelSection()->text(), QStringLiteral("Warunki"));
    frame.resize(420, 400);
    frame.show();
    auto *combo = frame.findChild<QComboBox *>();
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->currentText(), QStringLiteral("nie")) << "the value 2 shows its text";
    combo->setCurrentIndex(0);
    EXPECT_TRUE(SavePicture(&frame, QStringLiteral("FRGetValue_custom.png")));
    // Moves the editors' contents into the frame's variants. The values are read from there, so
    // this has to come first.
    ASSERT_TRUE(frame.StoreValues());
    const TEditVarItem *stored = frame.Variants()->FindValue(QStringLiteral("Zgoda"), QStringLiteral("Umowa"));
    EXPECT_EQ(stored->Value().ToInt(), 1) << "tak stores the integer 1";
    EXPECT_EQ(frame.Variants()->FindValue(QStringLiteral("Nazwa"), QStringLiteral("Umowa"))->Value().ToString(),
              QStringLiteral("Kowalski"));
    TEditVariants target;
    // The target starts out with the items of v and then takes over the frame's values, so it ends
    // with the edited 1 and not the initial 2.
    target.Assign(&v);
    frame.CopyValuesTo(&target);
    EXPECT_EQ(target.FindValue(QStringLiteral("Zgoda"), QStringLiteral("Umowa"))->Value().ToInt(), 1);
}

// A value page over a preview data source shows that dataset's fields,
// read-only, following its current record, and stores nothing.
TEST(SectionEdit, PreviewValuePage)
{
    TClientDataSet data;
    CreateDataSetField(DefaultFieldClass(ftString), &data, QStringLiteral("Nazwa"), DefaultProviderFlags, fkData,
                       QStringLiteral("Nazwa kontrahenta"))
        ->SetSize(40);
    TField *hidden = CreateDataSetField(DefaultFieldClass(ftInteger), &data, QStringLiteral("idn"),
                                        DefaultProviderFlags, fkData, QStringLiteral("idn"));
    hidden->SetVisible(false);
    data.CreateDataSet();
    data.AppendRecord({Variant(QStringLiteral("Hurtownia")), Variant(1)});
    data.AppendRecord({Variant(QStringLiteral("Piekarnia")), Variant(2)});
    TDataSource source;
    source.SetDataSet(&data);

    TEditVariants v;
    TFRGetValue frame;
    // The list is empty, so the rows come from the preview source alone.
    frame.AssignVariants(&v);
    frame.SetPreviewDataSource(&source);
    ASSERT_TRUE(frame.Build());
    auto *root = frame.findChild<QGroupBox *>(QStringLiteral("ARootCat"));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->title(), TFRGetValue::PreviewCaption);
    auto *name = frame.findChild<TDBEdit *>(QStringLiteral("Nazwa"));
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->isReadOnly());
    // Appending left the second record current, so its name is shown first.
    EXPECT_EQ(name->text(), QStringLiteral("Piekarnia"));
    data.First();
    EXPECT_EQ(name->text(), QStringLiteral("Hurtownia")) << "the row follows the current record";
    // By default a field marked invisible still gets an editor. SetHideInvisible takes it away
    // without another call to Build, and the lookup then finds no such child at all.
    EXPECT_NE(frame.findChild<TDBEdit *>(QStringLiteral("idn")), nullptr);
    frame.SetHideInvisible(true);
    EXPECT_EQ(frame.findChild<TDBEdit *>(QStringLiteral("idn")), nullptr) << "an invisible field is hidden";
    EXPECT_TRUE(frame.StoreValues());
    frame.resize(380, 200);
    frame.show();
    EXPECT_TRUE(SavePicture(&frame, QStringLiteral("FRGetValue_preview.png")));
}
