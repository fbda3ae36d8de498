/*
 * Checks the routines that create field objects for a dataset, clone them to another one and copy
 * their settings between fields of the same name. The field list can be changed only while the
 * dataset is closed, so the tests build the fields first and open the dataset later, to see that
 * the same calls are then refused or limited. FieldOfClass tells a creating routine which field
 * class to make. The fields belong to owner components, which is why the tests hold plain pointers
 * and delete nothing.
 */
#include "tests/datasets/FieldOfClass.h"
#include "datasets/DataSetRoutines.h"

#include "tests/datasets/KodField.h"

#include "db/AggregateField.h"
#include "db/ClientDataSet.h"
#include "core/ObjectTextStream.h"
#include "db/SqlDataSet.h"

#include <gtest/gtest.h>

namespace {

}   // namespace

TEST(DataSetFields, CreatedFieldsAreOwnedNamedAndPlacedAtTheEnd)
{
    // Owns the dataset and, through it, the fields: a new field gets the dataset's owner, not the
    // dataset, as its own owner.
    TComponent form;
    auto *ds = new TClientDataSet(&form);
    ds->SetName("Kontr");
    TField *id = CreateDataSetField(FieldOfClass<TIntegerField>, ds, "ID", pfInKey | pfInWhere);
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(id->Owner(), &form);
    // The component name is the dataset's name followed by the field's: Kontr and ID give KontrID.
    EXPECT_EQ(id->Name(), QStringLiteral("KontrID"));
    EXPECT_EQ(id->ProviderFlags(), TProviderFlags(pfInKey | pfInWhere));
    TField *calc =
        CreateDataSetField(FieldOfClass<TStringField>, ds, "OPIS", DefaultProviderFlags, fkCalculated, "Opis");
    // Indexes count from 0, so the second field has 1.
    EXPECT_EQ(calc->Index(), 1);
    EXPECT_EQ(calc->FieldKind(), fkCalculated);
    EXPECT_EQ(calc->DisplayLabel(), QStringLiteral("Opis"));
    // A field name that makes no component name leaves the field unnamed.
    TField *spaced = CreateDataSetField(FieldOfClass<TStringField>, ds, "Nazwa firmy");
    EXPECT_EQ(spaced->Name(), QString());
    EXPECT_EQ(spaced->FieldName(), QStringLiteral("Nazwa firmy"));

    // The name is found regardless of case, and the same object comes back instead of a second
    // field.
    EXPECT_EQ(FindOrCreateField(FieldOfClass<TIntegerField>, ds, "id"), id);
    TField *added = FindOrCreateField(FieldOfClass<TFloatField>, ds, "KWOTA");
    // ID, OPIS and the spaced name hold 0 to 2, so the new field gets 3. The search for "id" added
    // nothing, which leaves four fields.
    EXPECT_EQ(added->Index(), 3);
    EXPECT_EQ(ds->FieldCount(), 4);

    // Without an owner the dataset owns its new fields.
    TClientDataSet alone;
    TField *f = CreateDataSetField(FieldOfClass<TIntegerField>, &alone, "ID");
    EXPECT_EQ(f->Owner(), &alone);

    ds->CreateDataSet();
    // An open dataset refuses the new field with an exception, whereas a null dataset just gives a
    // null field.
    EXPECT_THROW(CreateDataSetField(FieldOfClass<TIntegerField>, ds, "NOWE"), EDatabaseError);
    EXPECT_EQ(CreateDataSetField(FieldOfClass<TIntegerField>, nullptr, "ID"), nullptr);
}

TEST(DataSetFields, AggregateFieldsLiveBesideTheRecords)
{
    TClientDataSet ds;
    ds.SetName("Poz");
    ds.FieldDefs().Add("KWOTA", ftFloat);
    ds.FieldDefs().Add("NAZWA", ftString, 20);
    // Creates the objects for KWOTA and NAZWA before the aggregate is added, so the three fields
    // counted at the end are these two and the sum.
    CreatePersistentFields(&ds, false);
    TAggregateField *sum = CreateAggregateField(&ds, "SUMKWOTA", "Razem", "SUM(KWOTA)");
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(sum->FieldKind(), fkAggregate);
    EXPECT_EQ(sum->Owner(), &ds);
    EXPECT_EQ(sum->Name(), QStringLiteral("PozSUMKWOTA"));
    EXPECT_EQ(sum->Expression(), QStringLiteral("SUM(KWOTA)"));
    EXPECT_EQ(sum->DisplayLabel(), QStringLiteral("Razem"));
    // A new aggregate is not active; a caller that wants its value has to switch it on.
    EXPECT_FALSE(sum->Active());

    ds.CreateDataSet();
    // Two values serve three fields, since the aggregate is not stored in the record; KWOTA still
    // reads back its own value.
    ds.AppendRecord({Variant(2.5), Variant(QStringLiteral("a"))});
    EXPECT_EQ(ds.FieldByName("KWOTA")->AsFloat(), 2.5);
    EXPECT_EQ(ds.FieldCount(), 3);
}

TEST(DataSetFields, PersistentFieldsComeFromTheUsableDefinitions)
{
    TClientDataSet ds;
    ds.FieldDefs().Add("A", ftString, 10);
    // B is hidden, C is a structured type and D has no known type, so the first pass makes fields
    // for A and E only.
    ds.FieldDefs().Add("B", ftInteger).SetAttributes(faHiddenCol);
    ds.FieldDefs().Add("C", ftADT);
    ds.FieldDefs().Add("D", ftUnknown);
    ds.FieldDefs().Add("E", ftDate);
    CreatePersistentFields(&ds, false);
    QStringList names;
    ds.GetFieldNames(names);
    EXPECT_EQ(names.join(u';'), QStringLiteral("A;E"));
    EXPECT_EQ(ds.FieldByName("A")->Size(), 10);

    // Fields already there stay unless cleared.
    ds.FieldDefs().SetHiddenFields(true);
    CreatePersistentFields(&ds, false);
    EXPECT_EQ(ds.FieldCount(), 2);
    CreatePersistentFields(&ds, true);
    ds.GetFieldNames(names);
    EXPECT_EQ(names.join(u';'), QStringLiteral("A;B;E"));

    // Without definitions, the field objects are what CreateDataSet has to go by.
    ds.FieldDefs().Clear();
    ds.CreateDataSet();
    EXPECT_THROW(CreatePersistentFields(&ds, true), EDatabaseError);
    // The refusal comes before the clearing, so the three fields are still there after the
    // exception.
    EXPECT_EQ(ds.FieldCount(), 3);
}

TEST(DataSetFields, CloneFieldDefinitionsCopiesClassesAndSettingsOfDataFields)
{
    // The clone has to create objects of the source's own classes, so this class is registered
    // before the cloning starts.
    RegisterComponentClass<TKodField>();
    TComponent owner;
    TClientDataSet source, lookup;
    auto *id = new TIntegerField(&source);
    id->SetFieldName("ID");
    id->SetProviderFlags(pfInKey | pfInWhere);
    id->SetReadOnly(true);
    id->SetAutoGenerateValue(arAutoInc);
    id->SetDataSet(&source);
    auto *kod = new TKodField(&source);
    kod->SetFieldName("KOD");
    kod->SetSize(12);
    kod->SetAlignment(taRightJustify);
    kod->SetDisplayLabel("Kod towaru");
    kod->SetDisplayWidth(15);
    // The field remains a data field although it carries lookup settings. They must be copied with
    // it and must not make it count as a lookup field.
    kod->SetLookupDataSet(&lookup);
    kod->SetLookupCache(true);
    kod->SetLookupKeyFields("ID");
    kod->SetLookupResultField("NAZWA");
    kod->SetKeyFields("KOD");
    kod->SetDataSet(&source);
    auto *cena = new TBCDField(&source);
    cena->SetFieldName("CENA");
    cena->SetPrecision(12);
    cena->SetSize(2);
    cena->SetDataSet(&source);
    // This field and the next are calculated and lookup fields, which hold no data of their own;
    // the clone leaves both out.
    auto *calc = new TStringField(&source);
    calc->SetFieldName("OPIS");
    calc->SetFieldKind(fkCalculated);
    calc->SetDataSet(&source);
    auto *look = new TStringField(&source);
    look->SetFieldName("GRUPA");
    look->SetFieldKind(fkLookup);
    look->SetLookupDataSet(&lookup);
    look->SetDataSet(&source);

    // The query lives on the stack but has an owner. Declared after the owner, it is destroyed
    // first, before the owner could free it.
    TSQLQuery target(&owner);
    target.SetName("Q");
    // A field from before the cloning, which must be gone afterwards.
    auto *old = new TStringField(&target);
    old->SetFieldName("STARE");
    old->SetDataSet(&target);

    CloneFieldDefinitions(&owner, &source, &target);
    QStringList names;
    target.GetFieldNames(names);
    EXPECT_EQ(names.join(u';'), QStringLiteral("ID;KOD;CENA"));

    TField *tid = target.FieldByName("ID");
    EXPECT_NE(qobject_cast<TIntegerField *>(tid), nullptr);
    EXPECT_EQ(tid->Owner(), &owner);
    // Named after the target: Q and ID give QID.
    EXPECT_EQ(tid->Name(), QStringLiteral("QID"));
    EXPECT_EQ(tid->ProviderFlags(), TProviderFlags(pfInKey | pfInWhere));
    EXPECT_TRUE(tid->ReadOnly());
    EXPECT_EQ(tid->AutoGenerateValue(), arAutoInc);

    TField *tkod = target.FieldByName("KOD");
    EXPECT_NE(qobject_cast<TKodField *>(tkod), nullptr);
    EXPECT_EQ(tkod->Size(), 12);
    EXPECT_EQ(tkod->Alignment(), taRightJustify);
    EXPECT_EQ(tkod->DisplayLabel(), QStringLiteral("Kod towaru"));
    EXPECT_EQ(tkod->DisplayWidth(), 15);
    // The clone refers to the same lookup dataset, which must therefore outlive both fields.
    EXPECT_EQ(tkod->LookupDataSet(), &lookup);
    EXPECT_TRUE(tkod->LookupCache());
    EXPECT_EQ(tkod->LookupKeyFields(), QStringLiteral("ID"));
    EXPECT_EQ(tkod->LookupResultField(), QStringLiteral("NAZWA"));
    EXPECT_EQ(tkod->KeyFields(), QStringLiteral("KOD"));

    auto *tcena = qobject_cast<TBCDField *>(target.FieldByName("CENA"));
    // Stops the test here, because the next lines use the pointer.
    ASSERT_NE(tcena, nullptr);
    EXPECT_EQ(tcena->Precision(), 12);
    EXPECT_EQ(tcena->Size(), 2);

    // Cloning again replaces the fields; an open target is refused.
    CloneFieldDefinitions(&owner, &source, &target);
    EXPECT_EQ(target.FieldCount(), 3);
    TClientDataSet open;
    open.FieldDefs().Add("X", ftInteger);
    open.CreateDataSet();
    EXPECT_THROW(CloneFieldDefinitions(&owner, &source, &open), EDatabaseError);
    // The open target is refused before its fields are touched, so X survives.
    EXPECT_EQ(open.FieldCount(), 1);
}

TEST(DataSetFields, FieldPropertiesAndDisplaySettingsGoToSameNamedFields)
{
    TClientDataSet source, target;
    for (TClientDataSet *ds : {&source, &target}) {
        ds->FieldDefs().Add("GUID", ftString, 38);
        ds->FieldDefs().Add("KWOTA", ftFloat);
        ds->FieldDefs().Add("DATA", ftDate);
        // The sizes differ, 40 against 20, so that a copied size can be seen.
        ds->FieldDefs().Add("NAZWA", ftString, ds == &source ? 40 : 20);
        CreatePersistentFields(ds, false);
    }
    // The definitions still give NAZWA a size of 20, which would disagree with the field once 40
    // is copied to it. Without them the fields alone describe the table when it is created below.
    target.FieldDefs().Clear();
    // Has no partner in the target and must be skipped without an error.
    auto *extra = new TStringField(&source);
    extra->SetFieldName("TYLKO_ZRODLO");
    extra->SetDataSet(&source);
    auto *kwota = qobject_cast<TFloatField *>(source.FieldByName("KWOTA"));
    kwota->SetDisplayFormat("0.00");
    kwota->SetEditFormat("0.0000");
    kwota->SetDisplayLabel("Kwota");
    kwota->SetVisible(false);
    qobject_cast<TDateTimeField *>(source.FieldByName("DATA"))->SetDisplayFormat("yyyy-mm-dd");
    TField *nazwa = source.FieldByName("NAZWA");
    nazwa->SetProviderFlags(pfInUpdate);
    nazwa->SetReadOnly(true);
    nazwa->SetDefaultExpression("'?'");
    nazwa->SetAlignment(taCenter);
    nazwa->SetDisplayWidth(33);
    nazwa->SetKeyFields("GUID");
    nazwa->SetLookupResultField("NAZWA");

    // The target is closed: sizes follow; formats only when asked.
    CopyFieldProperties(&source, &target, false);
    // This pointer and tkwota are used across several copies, which works because the settings are
    // written into the existing fields and no field is replaced.
    TField *tnazwa = target.FieldByName("NAZWA");
    EXPECT_EQ(tnazwa->Size(), 40);
    EXPECT_EQ(tnazwa->ProviderFlags(), TProviderFlags(pfInUpdate));
    EXPECT_TRUE(tnazwa->ReadOnly());
    EXPECT_EQ(tnazwa->DefaultExpression(), QStringLiteral("'?'"));
    EXPECT_EQ(tnazwa->Alignment(), taCenter);
    EXPECT_EQ(tnazwa->DisplayWidth(), 33);
    EXPECT_EQ(tnazwa->KeyFields(), QStringLiteral("GUID"));
    EXPECT_EQ(tnazwa->LookupResultField(), QStringLiteral("NAZWA"));
    auto *tkwota = qobject_cast<TFloatField *>(target.FieldByName("KWOTA"));
    EXPECT_EQ(tkwota->DisplayFormat(), QString());
    EXPECT_TRUE(tkwota->Visible());   // visibility is a display setting
    // The same copy with the flag on now brings the display formats, for numbers and dates alike.
    CopyFieldProperties(&source, &target, true);
    EXPECT_EQ(tkwota->DisplayFormat(), QStringLiteral("0.00"));
    EXPECT_EQ(qobject_cast<TDateTimeField *>(target.FieldByName("DATA"))->DisplayFormat(),
              QStringLiteral("yyyy-mm-dd"));

    // On an open target the kinds and sizes stay and the rest is copied.
    target.CreateDataSet();
    nazwa->SetDisplayLabel("Nazwa kontrahenta");
    source.FieldByName("GUID")->SetDisplayWidth(40);
    // Key fields belong to what an open target keeps: the source now says KWOTA and the target
    // stays at GUID, while the label and the width changed beside it do follow.
    nazwa->SetKeyFields("KWOTA");
    CopyFieldProperties(&source, &target, true);
    EXPECT_EQ(tnazwa->DisplayLabel(), QStringLiteral("Nazwa kontrahenta"));
    EXPECT_EQ(tnazwa->KeyFields(), QStringLiteral("GUID"));
    EXPECT_EQ(target.FieldByName("GUID")->DisplayWidth(), 40);

    CopyFieldDisplaySettings(&source, &target);
    EXPECT_EQ(tkwota->DisplayLabel(), QStringLiteral("Kwota"));
    // Visibility, left alone by CopyFieldProperties, is copied by this routine.
    EXPECT_FALSE(tkwota->Visible());
    EXPECT_EQ(tkwota->EditFormat(), QStringLiteral("0.0000"));
    // A null on either side makes the call do nothing.
    CopyFieldProperties(nullptr, &target, true);
    CopyFieldDisplaySettings(&source, nullptr);
}
