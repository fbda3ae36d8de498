/*
 * Tests the set of edit items, in which pages, sections and values lie side by side in one list
 * and are told apart by their type. Items point to their page and section by name, not by pointer,
 * so lookups and copies between sets work by comparing texts. The tests build small sets through
 * addItem and then search them, copy pages or sections out of them, or refresh values from another
 * set.
 */
#include "filters/EditVariants.h"

#include "core/ObjectTextStream.h"

#include <gtest/gtest.h>

namespace {

// The type is set before the id because the id of a page item is its page name, and that of a
// section its section name. Empty page and section arguments are skipped, or they would wipe a
// name the id has just set.
TEditVarItem *addItem(TEditVariants &set, TVarEditItemType type, const QString &id, const QString &page = QString(),
                      const QString &section = QString())
{
    TEditVarItem *item = set.Add();
    item->SetVarEditItemType(type);
    item->SetVarId(id);
    if (!page.isEmpty())
        item->SetPageName(page);
    if (!section.isEmpty())
        item->SetSectionName(section);
    return item;
}

}   // namespace

TEST(EditVariants, VarIdFallsBackToLabelAndPageAndSectionNamesOfTheirItems)
{
    TEditVariants set;
    TEditVarItem *v = set.Add();
    v->SetVarLabel(QStringLiteral("Kwota"));
    EXPECT_EQ(v->VarId(), QStringLiteral("Kwota"));
    // An id that merely repeats the label is not stored, even when it was set explicitly as below,
    // because it can be had from the label again.
    EXPECT_FALSE(v->IsPropertyStored("VarId"));
    v->SetVarId(QStringLiteral("Kwota"));
    EXPECT_FALSE(v->IsPropertyStored("VarId"));
    v->SetVarId(QStringLiteral("KWOTA_NETTO"));
    EXPECT_TRUE(v->IsPropertyStored("VarId"));
    EXPECT_EQ(v->VarEditItemType(), TEditVarItem::eitValue);
    EXPECT_EQ(v->EditDataType(), TEditVarItem::edtSimpleEdit);
    EXPECT_TRUE(v->Visible());

    TEditVarItem *page = addItem(set, TEditVarItem::eitPage, QStringLiteral("P1"));
    // The page name replaces "P1" as the id: for a page item the two are one value.
    page->SetPageName(QStringLiteral("Strona"));
    EXPECT_EQ(page->VarId(), QStringLiteral("Strona"));
    TEditVarItem *section = addItem(set, TEditVarItem::eitSection, QStringLiteral("S1"), QStringLiteral("Strona"));
    section->SetSectionName(QStringLiteral("Sekcja"));
    EXPECT_EQ(section->VarId(), QStringLiteral("Sekcja"));
    EXPECT_EQ(section->PageName(), QStringLiteral("Strona"));
}

TEST(EditVariants, FindPageAndValueAnswerTheLastMatch)
{
    TEditVariants set;
    addItem(set, TEditVarItem::eitPage, QStringLiteral("Dane"));
    TEditVarItem *second = addItem(set, TEditVarItem::eitPage, QStringLiteral("Dane"));
    addItem(set, TEditVarItem::eitPage, QStringLiteral("dane"));
    // Of two equal names the later item wins, at index 1. "dane" does not count, as case matters.
    EXPECT_EQ(set.FindPage(QStringLiteral("Dane")), second);
    EXPECT_EQ(set.IndexOfPage(QStringLiteral("Dane")), 1);
    EXPECT_EQ(set.IndexOfPage(QStringLiteral("Brak")), -1);
    EXPECT_EQ(set.FindPage(QStringLiteral("Brak")), nullptr);

    addItem(set, TEditVarItem::eitValue, QStringLiteral("A"), QStringLiteral("Dane"));
    TEditVarItem *last = addItem(set, TEditVarItem::eitValue, QStringLiteral("A"), QStringLiteral("Dane"));
    addItem(set, TEditVarItem::eitValue, QStringLiteral("A"), QStringLiteral("Inne"));
    // Id and page must both agree, so the later "A" on page "Inne" is passed over.
    EXPECT_EQ(set.FindValue(QStringLiteral("A"), QStringLiteral("Dane")), last);
    EXPECT_EQ(set.FindValue(QStringLiteral("B"), QStringLiteral("Dane")), nullptr);
}

TEST(EditVariants, AssignPagesSectionsAndUpdateValues)
{
    TEditVariants source;
    addItem(source, TEditVarItem::eitPage, QStringLiteral("P1"));
    addItem(source, TEditVarItem::eitSection, QStringLiteral("S1"), QStringLiteral("P1"));
    addItem(source, TEditVarItem::eitSection, QStringLiteral("S*"), QStringLiteral("*"));
    addItem(source, TEditVarItem::eitPage, QStringLiteral("P2"));
    TEditVarItem *value =
        addItem(source, TEditVarItem::eitValue, QStringLiteral("X"), QStringLiteral("P1"), QStringLiteral("S1"));
    value->SetValue(Variant(42));
    value->SetEditDataType(TEditVarItem::edtCombo);
    addItem(source, TEditVarItem::eitValue, QStringLiteral("NEW"), QStringLiteral("P1"));

    TEditVariants pages;
    // An entry already there has to vanish: AssignPages replaces the content of the set.
    addItem(pages, TEditVarItem::eitValue, QStringLiteral("old"));
    pages.AssignPages(&source);
    ASSERT_EQ(pages.Count(), 2);
    EXPECT_EQ(pages.GetItem(0)->PageName(), QStringLiteral("P1"));
    EXPECT_EQ(pages.GetItem(1)->PageName(), QStringLiteral("P2"));

    TEditVariants sections;
    // An empty page name selects the sections meant for "*".
    sections.AssignSections(&source, QString());
    ASSERT_EQ(sections.Count(), 1);
    EXPECT_EQ(sections.GetItem(0)->SectionName(), QStringLiteral("S*"));
    // A named page gets its own sections alone, without those of "*", and the previous result is
    // dropped.
    sections.AssignSections(&source, QStringLiteral("P1"));
    ASSERT_EQ(sections.Count(), 1);
    EXPECT_EQ(sections.GetItem(0)->SectionName(), QStringLiteral("S1"));

    TEditVariants target;
    addItem(target, TEditVarItem::eitValue, QStringLiteral("X"), QStringLiteral("P1"));
    // Items are matched by id and page. The target has no section of its own and takes over that
    // of the source along with value and editor type.
    target.UpdateValues(&source, QStringLiteral("P1"));
    ASSERT_EQ(target.Count(), 1);   // NEW is not added
    EXPECT_EQ(target.GetItem(0)->Value(), Variant(42));
    EXPECT_EQ(target.GetItem(0)->EditDataType(), TEditVarItem::edtCombo);
    EXPECT_EQ(target.GetItem(0)->SectionName(), QStringLiteral("S1"));
}

TEST(EditVariants, FieldTypeOfVarType)
{
    // Negative codes follow the table and are not derived by a rule: -5 is a string type while its
    // neighbour -4 is unknown.
    const struct {
        int varType;
        TFieldType expected;
    } cases[] = {
        {-256, ftMemo},         {-13, ftString},         {-8, ftString},
        {-5, ftString},         {varInteger, ftInteger}, {varDouble, ftFloat},
        {varDate, ftDateTime},  {varBoolean, ftBoolean}, {varUString, ftWideString},
        {varInt64, ftLargeint}, {0, ftUnknown},          {-4, ftUnknown},
    };
    TEditVariants set;
    // One item serves all cases, so the field type has to follow the latest VarType and must not
    // stick from the first call.
    TEditVarItem *item = set.Add();
    for (const auto &c : cases) {
        item->SetVarType(c.varType);
        EXPECT_EQ(item->GetFieldType(), c.expected) << c.varType;
    }
}
