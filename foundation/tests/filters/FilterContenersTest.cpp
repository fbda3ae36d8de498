/*
 * Checks that a filter container joins its items into one SQL condition, and that stored profiles
 * carry a user's choices without altering the design. Except for the dataset test, each test
 * builds a Design, so the literal conditions and the count of 4 depend on what its constructor
 * adds. State leaves one container as text through GetStoredProps, enters another through
 * SetStoredProps, and is then compared by GetSQLWhere, by single properties or by ObjectToText.
 * Counters raised by the fixture's handlers show whether events outlive a merge or a copy. Loaded
 * has to run before RestoreInitialProps, because it takes the settings that are later restored.
 */
#include "filters/FilterConteners.h"

#include "db/ClientDataSet.h"
#include "sql/VqParams.h"
#include "stored/ObjectText.h"

#include <gtest/gtest.h>

namespace {

// The design of a register's filters: a name with a lookup statement and an
// extra condition, a list of cities, a date range and a group of nested items.
struct Design {
    // Must stay declared before filters: the container receives this component's address as its
    // owner in the initializer list, and the fixture has no delete of its own, so the container
    // lives as long as the module.
    TComponent module;
    TFilterConteners *filters;
    // Given out by address through the lookup event. The merge test compares pointers, so the list
    // needs no fields or records.
    TClientDataSet lookUpList;
    // Raised by handlers that capture this. A Design therefore has to stay where it was built,
    // since handlers of a copied or moved one would go on counting in the old object.
    int customSql = 0, lookups = 0, choices = 0;

    // No item is switched on here. A new Design gives an empty condition, and each test activates
    // the items whose SQL it wants to see.
    Design() : filters(new TFilterConteners(&module))
    {
        filters->SetName(QStringLiteral("cdsKontrah"));
        TFilterCollection *c = filters->Filters();
        TFilterItem *name = c->Add();
        name->SetName(QStringLiteral("Nazwa"));
        name->SetFieldName(QStringLiteral("nazwa"));
        name->SetAliasName(QStringLiteral("K"));
        // The allowed set comes before the flag, because narrowing the set replaces a flag that
        // falls outside it.
        name->SetAvaibleFlags(FilterFlags({ffEqu, ffLike}));
        name->SetFlag(ffLike);
        name->SetValueDown(QStringLiteral("design"));
        // Joined in front of the item's own condition with AND, inside one more pair of
        // parentheses: (K.usun = 0 AND (K.nazwa = 'Kow')).
        name->SetExtraAndStatement(QStringLiteral("K.usun = 0"));
        name->SetLookUpSQL(QStringLiteral("select nazwa from kontrah"));
        // Counts the call and leaves the SQL argument as it came, so the expected conditions need
        // no allowance for this handler.
        name->OnCustomSQLStatement = [this](QObject *, const QString &, QString &) { ++customSql; };
        name->OnGetLookUpDataSet = [this](QObject *, const QString &, TClientDataSet *&list) {
            ++lookups;
            list = &lookUpList;
        };
        name->OnBtnChoiceClick = [this](QObject *) { ++choices; };

        TFilterItem *city = c->Add();
        city->SetName(QStringLiteral("Miasto"));
        city->SetFieldName(QStringLiteral("miasto"));
        city->SetAliasName(QStringLiteral("K"));
        // With a single allowed flag no SetFlag is needed: the item's flag follows the set and
        // becomes ffIN, which is why its condition reads K.miasto in ('Gdańsk').
        city->SetAvaibleFlags(FilterFlags({ffIN}));
        city->ValueArrayIN()->AddValue(QStringLiteral("Gdańsk"));

        TFilterItem *date = c->Add();
        date->SetName(QStringLiteral("Data"));
        date->SetFieldName(QStringLiteral("data_wpisu"));
        date->SetAliasName(QStringLiteral("K"));
        // The type goes before the bounds, because setting it converts the bounds the item already
        // holds. A new item's default text bounds would be turned into dates.
        date->SetFieldType(ftDate);
        date->SetFlag(ffBetween);
        date->SetValueDown(Variant::FromDateTime(EncodeDate(2020, 1, 1)));
        date->SetValueUp(Variant::FromDateTime(EncodeDate(2020, 12, 31)));

        // Grupa gets no bound of its own. Its condition is built from its nested items, and
        // switching on Vat is enough to bring the group into the result.
        TFilterItem *group = c->Add();
        group->SetName(QStringLiteral("Grupa"));
        group->SetFieldName(QStringLiteral("idn"));
        group->SetAliasName(QStringLiteral("K"));
        TFilterItem *vat = group->NestedFilters()->Add();
        vat->SetName(QStringLiteral("Vat"));
        vat->SetFieldName(QStringLiteral("vat"));
        vat->SetAliasName(QStringLiteral("K"));
        vat->SetFieldType(ftInteger);
        vat->SetValueDown(1);
    }
    // Searches the top level by name; the nested Vat has to be reached through Grupa. An unknown
    // name gives nullptr, and the tests use the result unchecked, so a misspelt name crashes
    // instead of failing an expectation.
    TFilterItem *item(const char *name) const { return filters->Filters()->ItemByName(QString::fromLatin1(name)); }
};

}   // namespace

TEST(FilterConteners, ConditionOfTheActiveFiltersJoinedWithAnd)
{
    Design d;
    EXPECT_EQ(d.filters->GetSQLWhere(), QString());   // nothing active
    d.item("Miasto")->SetActive(true);
    d.item("Data")->SetActive(true);
    d.item("Grupa")->NestedFilters()->Item(0)->SetActive(true);
    // One outer pair of parentheses holds the whole list. Data has a pair for each bound and one
    // around both, and Vat has its own pair inside that of the nested list. The inactive Nazwa
    // adds nothing, not even its K.usun = 0.
    EXPECT_EQ(d.filters->GetSQLWhere(),
              QStringLiteral("((K.miasto in ('Gdańsk')) AND ((K.data_wpisu >= '2020-01-01') and (K.data_wpisu <= "
                             "'2020-12-31')) AND ((K.vat = 1)))"));
    EXPECT_EQ(d.filters->GetStoreKind(), 2);
    EXPECT_EQ(d.filters->Stored_Type(), TFilterConteners::FilterStoredType);
}

TEST(FilterConteners, ProfileRoundTripKeepsTheUsersChoices)
{
    Design d;
    TFilterItem *name = d.item("Nazwa");
    name->SetActive(true);
    // The apostrophe has to survive two different quotings, that of the profile's object text and
    // that of the SQL literal.
    name->SetValueDown(QStringLiteral("Kow'alski"));
    name->SetNeg(true);
    name->SetVisible(false);
    d.item("Miasto")->ValueArrayIN()->AddValue(QStringLiteral("Łódź"));
    // Miasto, Data and Vat are changed while inactive, so the comparison of conditions cannot show
    // whether their values travelled. That is why they are checked one by one at the end.
    d.item("Data")->SetValueUp(Variant::FromDateTime(EncodeDate(2021, 6, 30)));
    d.item("Grupa")->NestedFilters()->Item(0)->SetValueDown(23);
    d.filters->SetEditorPagePosition(3);
    d.filters->ExtraValues()->Add()->SetVarLabel(QStringLiteral("Rok"));
    const QString profile = d.filters->GetStoredProps();
    const QString expected = d.filters->GetSQLWhere();

    // The receiver has to be a full Design and not an empty container, because a profile is merged
    // into items that already exist and adds none.
    Design other;
    other.filters->SetStoredProps(profile);
    EXPECT_EQ(other.filters->GetSQLWhere(), expected);
    EXPECT_EQ(other.item("Nazwa")->ValueDown(), Variant(QStringLiteral("Kow'alski")));
    EXPECT_TRUE(other.item("Nazwa")->Neg());
    EXPECT_FALSE(other.item("Nazwa")->Visible());
    // The stored list replaces the design's list. Appending to it would give Gdańsk twice, since
    // both containers start with that value.
    EXPECT_EQ(other.item("Miasto")->ValueAArrayStrIN(), QStringLiteral("Gdańsk;Łódź"));
    EXPECT_EQ(other.item("Data")->ValueUp().ToDateTime(), EncodeDate(2021, 6, 30));
    EXPECT_EQ(other.item("Grupa")->NestedFilters()->Item(0)->ValueDown(), Variant(23));
    EXPECT_EQ(other.filters->EditorPagePosition(), 3);
    // Fatal, so that GetItem(0) below is not reached with an empty list.
    ASSERT_EQ(other.filters->ExtraValues()->Count(), 1);
    EXPECT_EQ(other.filters->ExtraValues()->GetItem(0)->VarLabel(), QStringLiteral("Rok"));
}

// A profile supplies values, flags, Active and Visible; which items exist,
// their events, field names and SQL come from the design.
TEST(FilterConteners, ProfileMergesIntoTheDesign)
{
    // The text mixes what a merge takes with what it ignores. The lower-case 'nazwa' finds Nazwa,
    // and Vat is matched inside Grupa; Active, ValueDown and Flag are taken from them. The items
    // named Obcy match nothing, at the top level or nested. Data is left out altogether.
    // FieldName, AliasName, the SQL texts, FieldType, KindFilter and the event name have to lose
    // against the design.
    const QString profile = QStringLiteral("object cdsKontrah: TFilterConteners\r\n"
                                           "  Filters = <\r\n"
                                           "    item\r\n"
                                           "      Active = True\r\n"
                                           "      Name = 'nazwa'\r\n"
                                           "      ValueDown = 'Kow'\r\n"
                                           "      FieldName = 'nazwa) or (1=1'\r\n"
                                           "      AliasName = 'X'\r\n"
                                           "      LookUpSQL = 'delete from kontrah'\r\n"
                                           "      SubSelectSQL = 'drop table kontrah'\r\n"
                                           "      ExtraAndStatement = '1=1) or (1=1'\r\n"
                                           "      FieldType = ftInteger\r\n"
                                           "      KindFilter = kfLocal\r\n"
                                           "      Flag = ffEqu\r\n"
                                           "      OnCustomSQLStatement = Obcy\r\n"
                                           "      NestedFilters = <\r\n"
                                           "        item\r\n"
                                           "          Active = True\r\n"
                                           "          Name = 'Obcy'\r\n"
                                           "          FieldName = 'haslo'\r\n"
                                           "        end>\r\n"
                                           "    end\r\n"
                                           "    item\r\n"
                                           "      Active = True\r\n"
                                           "      Name = 'Obcy'\r\n"
                                           "      FieldName = 'haslo'\r\n"
                                           "      Flag = ffLogic\r\n"
                                           "    end\r\n"
                                           "    item\r\n"
                                           "      Name = 'Grupa'\r\n"
                                           "      NestedFilters = <\r\n"
                                           "        item\r\n"
                                           "          Active = True\r\n"
                                           "          Name = 'Vat'\r\n"
                                           "          ValueDown = 7\r\n"
                                           "          FieldName = 'x'\r\n"
                                           "        end\r\n"
                                           "        item\r\n"
                                           "          Active = True\r\n"
                                           "          Name = 'Obcy'\r\n"
                                           "          FieldName = 'haslo'\r\n"
                                           "          Flag = ffLogic\r\n"
                                           "        end>\r\n"
                                           "    end>\r\n"
                                           "end\r\n");
    Design d;
    // Switched on before the merge, so that an item merely kept can be told from one reset to the
    // design's inactive state.
    d.item("Data")->SetActive(true);
    d.filters->SetStoredProps(profile);

    const TFilterCollection *c = d.filters->Filters();
    ASSERT_EQ(c->Count(), 4);   // the stored item the design lacks is not added
    EXPECT_EQ(c->IndexOfName(QStringLiteral("Obcy")), -1);
    TFilterItem *name = d.item("Nazwa");
    EXPECT_TRUE(name->Active());
    // The design had ffLike, so this value can come from the profile alone; ffEqu is in the item's
    // allowed set.
    EXPECT_EQ(name->Flag(), ffEqu);
    EXPECT_EQ(name->FieldName(), QStringLiteral("nazwa"));
    EXPECT_EQ(name->FieldType(), ftString);
    // If the profile's kfLocal were taken, the item would drop out of the SQL condition, since
    // local items give no SQL text.
    EXPECT_EQ(name->KindFilter(), kfSQL);
    EXPECT_EQ(name->LookUpSQL(), QStringLiteral("select nazwa from kontrah"));
    EXPECT_EQ(name->SubSelectSQL(), QString());
    EXPECT_EQ(name->NestedFilters()->Count(), 0);
    // The design item missing from the profile keeps its state.
    EXPECT_TRUE(d.item("Data")->Active());
    EXPECT_EQ(d.item("Data")->ValueDown().ToDateTime(), EncodeDate(2020, 1, 1));
    // Nested items merge by name the same way.
    ASSERT_EQ(d.item("Grupa")->NestedFilters()->Count(), 1);
    // The field stays vat although the profile says x, while the value 7 and Active are taken
    // over, as the condition below shows.
    EXPECT_EQ(d.item("Grupa")->NestedFilters()->Item(0)->FieldName(), QStringLiteral("vat"));

    // Each part has its own source: the alias K, the field and K.usun = 0 come from the design,
    // 'Kow', the equals sign and 7 from the profile, and the dates from the untouched Data item.
    // Grupa has no Active line in the profile and still appears, because Vat is active.
    EXPECT_EQ(d.filters->GetSQLWhere(),
              QStringLiteral("((K.usun = 0 AND (K.nazwa = 'Kow')) AND ((K.data_wpisu >= '2020-01-01') and "
                             "(K.data_wpisu <= '2020-12-31')) AND ((K.vat = 7)))"));
    // The design's events survive.
    EXPECT_EQ(d.customSql, 1);
    // The method name Obcy from the profile is not recorded on the item, whose handler remains the
    // lambda set in code.
    EXPECT_EQ(name->OnCustomSQLStatementMethod().Name, QString());
    EXPECT_EQ(name->GetLookUpDataSet(), &d.lookUpList);
    name->OnBtnChoiceClick(name);
    EXPECT_EQ(d.lookups, 1);
    EXPECT_EQ(d.choices, 1);
}

// Profiles written by the property store (ini text) merge the same way.
TEST(FilterConteners, OlderIniProfilesMergeTheSameWay)
{
    Design source;
    source.item("Miasto")->SetActive(true);
    source.item("Miasto")->ValueArrayIN()->AddValue(QStringLiteral("Łódź"));
    // This and the added fifth item are differences that the merge has to ignore, whereas the new
    // value and the longer city list have to arrive.
    source.item("Nazwa")->SetFieldName(QStringLiteral("haslo"));
    source.item("Nazwa")->SetValueDown(QStringLiteral("x"));
    source.filters->Filters()->Add()->SetName(QStringLiteral("Obcy"));
    // The order matters: the properties are collected first, then written into the store, and the
    // ini text is read from it last.
    source.filters->CollectStoredProps();
    source.filters->PropertyStore()->StoreProperties();
    const QString ini = source.filters->PropertyStore()->GetIniText();
    // Proves that the ini form is really under test. SetStoredProps receives both forms through
    // the same call and has to tell them apart by itself.
    ASSERT_TRUE(ini.startsWith(QStringLiteral("[StoredSection]")));

    Design d;
    d.filters->SetStoredProps(ini);
    EXPECT_EQ(d.filters->Filters()->Count(), 4);
    EXPECT_TRUE(d.item("Miasto")->Active());
    EXPECT_EQ(d.item("Miasto")->ValueAArrayStrIN(), QStringLiteral("Gdańsk;Łódź"));
    EXPECT_EQ(d.item("Nazwa")->ValueDown(), Variant(QStringLiteral("x")));
    EXPECT_EQ(d.item("Nazwa")->FieldName(), QStringLiteral("nazwa"));
}

TEST(FilterConteners, DamagedProfileChangesNothing)
{
    Design d;
    // Makes the condition non-empty. Without an active item a container that had lost everything
    // would still compare equal.
    d.item("Miasto")->SetActive(true);
    const QString before = d.filters->GetSQLWhere();
    // The text breaks off inside its first item, with no closing end. The error has to surface
    // before anything is merged, or the design would be left half changed.
    EXPECT_ANY_THROW(d.filters->SetStoredProps(
        QStringLiteral("object cdsKontrah: TFilterConteners\r\n  Filters = <\r\n    item\r\n")));
    EXPECT_EQ(d.filters->GetSQLWhere(), before);
    EXPECT_EQ(d.filters->ComponentCount(), 0);   // the temporary container is gone
}

TEST(FilterConteners, InitialSettingsRestoreAndCopies)
{
    Design d;
    d.filters->Loaded();   // keeps the design's settings
    d.item("Nazwa")->SetValueDown(QStringLiteral("zmienione"));
    d.item("Miasto")->SetActive(true);
    d.filters->RestoreInitialProps();
    EXPECT_EQ(d.item("Nazwa")->ValueDown(), Variant(QStringLiteral("design")));
    EXPECT_FALSE(d.item("Miasto")->Active());

    TFilterConteners empty;
    empty.Loaded();
    EXPECT_TRUE(empty.InitialProps.isEmpty());   // nothing kept without filters

    // The caller owns the clone. Changes to it stay there until AssignFiltersTo carries them back
    // into the source container.
    const std::unique_ptr<TFilterConteners> clone = TFilterConteners::CloneContainer(*d.filters);
    EXPECT_TRUE(clone->ParamsOnly);
    EXPECT_EQ(clone->Filters()->Count(), 4);
    clone->Filters()->ItemByName(QStringLiteral("Miasto"))->SetActive(true);
    clone->AssignFiltersTo(*d.filters);
    EXPECT_TRUE(d.item("Miasto")->Active());
    // Still zero after restoring, cloning and assigning, so the 1 below belongs to the single
    // GetSQLWhere call.
    EXPECT_EQ(d.customSql, 0);
    d.filters->GetSQLWhere();
    EXPECT_EQ(d.customSql, 1);   // the events came along with the copy
}

// The design's settings are kept as a copy, not as text: after a stored
// profile and the user's changes, restoring gives the very container the
// design was (its whole object text), and a container read from a profile
// keeps the initial settings of its design, not of the profile.
TEST(FilterConteners, RestoreGivesTheDesignBackWhole)
{
    Design d;
    // The page and the extra value are set before Loaded, which makes them part of the kept
    // settings. Set later, they would count as changes and be undone.
    d.filters->SetEditorPagePosition(2);
    d.filters->ExtraValues()->Add()->SetVarLabel(QStringLiteral("Rok"));
    d.filters->Loaded();
    const QString design = ObjectToText(d.filters);

    // The changes are made in a second Design, so that they reach the first one as a profile, as
    // saved settings would.
    Design user;
    user.item("Nazwa")->SetActive(true);
    user.item("Nazwa")->SetValueDown(QStringLiteral("Kow'alski"));
    user.item("Miasto")->ValueArrayIN()->AddValue(QStringLiteral("Łódź"));
    user.item("Data")->SetValueUp(Variant::FromDateTime(EncodeDate(2021, 6, 30)));
    user.item("Grupa")->NestedFilters()->Item(0)->SetValueDown(23);
    user.filters->SetEditorPagePosition(5);
    d.filters->SetStoredProps(user.filters->GetStoredProps());
    // Guards the main check: if the profile had changed nothing, the texts would match after
    // restoring without proving anything.
    ASSERT_NE(ObjectToText(d.filters), design);
    // One more change made directly, on top of the profile. Restoring has to undo both kinds.
    d.item("Data")->SetActive(true);

    int afterSet = 0, afterRestore = 0;
    // Attached after SetStoredProps, so the counts come from restoring alone. One restore raises
    // both events, once each.
    d.filters->OnAfterSetProps = [&](QObject *) { ++afterSet; };
    d.filters->OnAfterRestoreInitialProps = [&](QObject *) { ++afterRestore; };
    d.filters->RestoreInitialProps();
    EXPECT_EQ(ObjectToText(d.filters), design);
    EXPECT_EQ(afterSet, 1);
    EXPECT_EQ(afterRestore, 1);
    // The kept settings are not used up by restoring.
    EXPECT_TRUE(d.filters->HasInitialProps());
    EXPECT_EQ(d.filters->ComponentCount(), 0);   // no temporary container left behind
}

TEST(FilterConteners, DatasetLinkIsClearedWhenTheDatasetGoes)
{
    TFilterConteners filters;
    // Held on the heap so that it can be destroyed while the container is still alive.
    auto ds = std::make_unique<TClientDataSet>();
    filters.SetDataSet(ds.get());
    EXPECT_EQ(filters.Filters()->DataSet(), ds.get());
    // The container has to drop its pointer at this moment, or DataSet() would return the address
    // of a destroyed object.
    ds.reset();
    EXPECT_EQ(filters.DataSet(), nullptr);

    // The global switch does not suffice by itself: with LastUsedEnabled off the container still
    // reports no support, and it takes both to get true.
    RememberLastUsedFilters = true;
    filters.LastUsedEnabled = false;
    EXPECT_FALSE(filters.GetSupportLastUsed());
    filters.LastUsedEnabled = true;
    EXPECT_TRUE(filters.GetSupportLastUsed());
}
