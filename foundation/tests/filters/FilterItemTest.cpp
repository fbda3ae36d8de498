/*
 * Checks how a single filter item becomes an SQL condition, a test of the current record or a
 * readable description, and how a collection combines its items. Many tests are tables of named
 * rows: a new collection gets one item through addItem, and the text it produces is compared
 * literally, parentheses and quoting included. The order of setters matters in them, since the
 * field type converts bounds already held and the allowed set can replace the flag. Date defaults
 * depend on the clock, which is fixed where they are tested. Some calls that build text also
 * change state, such as a group switching itself off or ValueDownText being filled.
 */
#include "filters/FilterItem.h"

#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "sql/SQLText.h"
#include "sql/VqParams.h"
#include "stored/ObjectText.h"

#include <QScopeGuard>
#include <gtest/gtest.h>

namespace {

const TDateTime fixedToday = EncodeDate(2024, 5, 17);
// Half past ten instead of midnight: a default bound has to come out as '2024-05-17 00:00', and a
// time that was not cut off would show up as 10:30.
TDateTime fixedNow() { return fixedToday + EncodeTime(10, 30, 0, 0); }

// Today is 2024-05-17 while the guard lives.
auto fixTheClock()
{
    SetNowProvider(fixedNow);
    // The caller has to keep the returned guard in a variable. A discarded one would clear the
    // provider at once, whereas a kept one clears it on every way out of the test, a fatal
    // assertion included.
    return qScopeGuard([] { SetNowProvider(nullptr); });
}

// An active item named <alias>_<field> unless a name is given.
TFilterItem *addItem(TFilterCollection &c, const QString &field, TFilterFlag flag, const Variant &value,
                     const QString &alias = QStringLiteral("K"), const QString &name = QString())
{
    TFilterItem *item = c.Add();
    // Widened before SetFlag, so that the requested flag lies within the allowed set. ffLikeBegin
    // need not be listed, because ffLike brings it along.
    item->SetAvaibleFlags(FilterFlags({ffEqu, ffLess, ffGreater, ffBetween, ffIN, ffAND, ffLike, ffLogic, ffLogicSQL}));
    // With an empty name the item takes one from the alias and field set next, such as K_nazwa.
    // Two items of one collection with the same alias and field therefore need an explicit name
    // for one of them, since names must be unique.
    item->SetName(name);
    item->SetAliasName(alias);
    item->SetFieldName(field);
    item->SetFlag(flag);
    item->SetValueDown(value);
    item->SetActive(true);
    return item;
}

}   // namespace

TEST(FilterItem, ConditionOfEachFlag)
{
    // The type comes last and defaults to ftString, so rows about text can leave it out. Rows with
    // an empty condition expect the item to add nothing to the WHERE clause.
    struct Case {
        const char *name;
        TFilterFlag flag;
        Variant value;
        QString condition;
        TFieldType type = ftString;
    } cases[] = {
        {"equal text", ffEqu, Variant(QStringLiteral("Nowak")), QStringLiteral("(K.f = 'Nowak')")},
        {"not greater", ffLess, Variant(QStringLiteral("M")), QStringLiteral("(K.f <= 'M')")},
        {"not less", ffGreater, Variant(QStringLiteral("M")), QStringLiteral("(K.f >= 'M')")},
        {"number of a text item as its text", ffEqu, Variant(12), QStringLiteral("(K.f = 12)")},
        {"pattern kept", ffLike, Variant(QStringLiteral("ab_c")), QStringLiteral("(K.f LIKE 'ab_c')")},
        {"percent kept", ffLike, Variant(QStringLiteral("a%c")), QStringLiteral("(K.f LIKE 'a%c')")},
        {"contained", ffLike, Variant(QStringLiteral("abc")), QStringLiteral("(K.f LIKE '%abc%')")},
        {"begins", ffLikeBegin, Variant(QStringLiteral("abc")), QStringLiteral("(K.f LIKE 'abc%')")},
        {"quote in equal", ffEqu, Variant(QStringLiteral("O'Brien")), QStringLiteral("(K.f = 'O\\'Brien')")},
        {"quote in like", ffLike, Variant(QStringLiteral("O'B")), QStringLiteral("(K.f LIKE '%O\\'B%')")},
        {"quote in begin", ffLikeBegin, Variant(QStringLiteral("x') or ('1'='1")),
         QStringLiteral("(K.f LIKE 'x\\') or (\\'1\\'=\\'1%')")},
        {"final backslash", ffEqu, Variant(QStringLiteral("a\\")), QStringLiteral("(K.f = 'a\\\\')")},
        {"flag column", ffLogic, Variant(), QStringLiteral("(K.f)")},
        {"list elements", ffAND, Variant(QStringLiteral("a;b'c;;")),
         QStringLiteral(
             "((Locate(';a;', CONCAT(';', K.f, ';')) > 0) AND (Locate(';b\\'c;', CONCAT(';', K.f, ';')) > 0))")},
        {"no list elements", ffAND, Variant(QStringLiteral(";")), QString()},
        {"integer", ffEqu, Variant(QStringLiteral(" 42 ")), QStringLiteral("(K.f = 42)"), ftInteger},
        {"float with a comma", ffGreater, Variant(QStringLiteral("1,5")), QStringLiteral("(K.f >= 1.5)"), ftFloat},
        {"float with a dot", ffGreater, Variant(QStringLiteral("-2.25")), QStringLiteral("(K.f >= -2.25)"), ftBCD},
        {"boolean", ffEqu, Variant(true), QStringLiteral("(K.f = 1)"), ftBoolean},
        {"time as an escaped text", ffEqu, Variant(QStringLiteral("10:00'")), QStringLiteral("(K.f = '10:00\\'')"),
         ftTime},
        {"memo as an escaped text", ffEqu, Variant(QStringLiteral("x")), QStringLiteral("(K.f = 'x')"), ftMemo},
    };
    // Some rules the rows fix: ffLike adds percent signs on both sides unless the value already
    // holds % or _, so abc becomes '%abc%' while ab_c stays. Apostrophes and backslashes are
    // escaped with a backslash. ffAND splits at semicolons and drops empty parts, so a;b'c;; gives
    // two Locate tests; the semicolons put around the column and each element keep a from matching
    // inside ab. Numbers are trimmed, and a decimal comma becomes a dot.
    for (const Case &c : cases) {
        // Adds the row's name to a failure message, which would otherwise show the loop's line for
        // every row.
        SCOPED_TRACE(c.name);
        TFilterCollection filters;
        TFilterItem *item = addItem(filters, QStringLiteral("f"), c.flag, Variant());
        // The type is set before the row's value, so that the value is not converted from a text
        // bound by the change of type.
        item->SetFieldType(c.type);
        item->SetValueDown(c.value);
        EXPECT_EQ(item->GetSQLText(), c.condition);
    }
}

TEST(FilterItem, BetweenNegationExtraConditionAndTheOwnersWord)
{
    TFilterCollection filters;
    TFilterItem *item = addItem(filters, QStringLiteral("nazwa"), ffBetween, QStringLiteral("a"));
    item->SetValueUp(QStringLiteral("k"));
    // Both bounds are inclusive, and the pair is enclosed as a whole so that it can be negated or
    // joined with other conditions.
    EXPECT_EQ(item->GetSQLText(), QStringLiteral("((K.nazwa >= 'a') and (K.nazwa <= 'k'))"));

    TFilterItem *vat = addItem(filters, QStringLiteral("vat"), ffEqu, 1);
    vat->SetFieldType(ftInteger);
    vat->SetNeg(true);
    // The negation stands outside the item's own parentheses and so covers the whole condition.
    EXPECT_EQ(vat->GetSQLText(), QStringLiteral("not (K.vat = 1)"));
    // The extra condition is not negated. With Neg set the item still requires K.usun = 0 and
    // reverses K.vat = 1 alone.
    vat->SetExtraAndStatement(QStringLiteral("K.usun = 0"));
    EXPECT_EQ(vat->GetSQLText(), QStringLiteral("(K.usun = 0 AND not (K.vat = 1))"));

    // The owner has the last word.
    vat->OnCustomSQLStatement = [](QObject *sender, const QString &field, QString &sql) {
        // The handler receives the bare field name, without the alias K.
        EXPECT_EQ(field, QStringLiteral("vat"));
        EXPECT_NE(qobject_cast<TFilterItem *>(sender), nullptr);
        // The text arrives complete, with the negation and the extra condition in it, and whatever
        // the handler leaves in the reference is the final result. The added parentheses keep the
        // OR from spreading into conditions joined later.
        sql = QStringLiteral("(") + sql + QStringLiteral(" OR K.vat IS NULL)");
    };
    EXPECT_EQ(vat->GetSQLText(), QStringLiteral("((K.usun = 0 AND not (K.vat = 1)) OR K.vat IS NULL)"));

    TFilterItem *logic = addItem(filters, QStringLiteral("x"), ffLogicSQL, Variant());
    // For ffLogicSQL the statement itself is the condition. It is written as it stands, with no
    // field name and no parentheses added.
    logic->SetLookUpSQL(QStringLiteral("K.vat=1"));
    EXPECT_EQ(logic->GetSQLText(), QStringLiteral("K.vat=1"));
}

TEST(FilterItem, QualifiedFieldName)
{
    TFilterItem item;
    item.SetFieldName(QStringLiteral("nazwa"));
    EXPECT_EQ(item.GetQualifiedFieldName(), QStringLiteral("nazwa"));
    item.SetAliasName(QStringLiteral("K"));
    EXPECT_EQ(item.GetQualifiedFieldName(), QStringLiteral("K.nazwa"));
    // An alias that already ends with a dot gets no second one: baza.K. and nazwa give
    // baza.K.nazwa.
    item.SetAliasName(QStringLiteral("baza.K."));
    EXPECT_EQ(item.GetQualifiedFieldName(), QStringLiteral("baza.K.nazwa"));
    item.SetAliasName(QStringLiteral(".K"));   // a dot only at the start still takes one
    EXPECT_EQ(item.GetQualifiedFieldName(), QStringLiteral(".K.nazwa"));
}

// A bound of a numeric item is written only when it is a number.
TEST(FilterItem, NumericBoundThatIsNoNumberIsRefused)
{
    // The whole text has to be a number of the item's type, so a valid beginning such as 1.5 in
    // '1.5 or 1=1' is not enough. The text 1,5 is refused for ftSmallint, although a float item
    // writes it as 1.5.
    struct Case {
        const char *name;
        TFieldType type;
        Variant value;
    } cases[] = {
        {"injection into an integer", ftInteger, Variant(QStringLiteral("1) or (1=1"))},
        {"comment into an integer", ftLargeint, Variant(QStringLiteral("1 -- "))},
        {"fraction for an integer", ftSmallint, Variant(QStringLiteral("1,5"))},
        {"injection into a float", ftFloat, Variant(QStringLiteral("1.5 or 1=1"))},
        {"infinity", ftFloat, Variant(QStringLiteral("INF"))},
        {"text for a boolean", ftBoolean, Variant(QStringLiteral("tak"))},
        {"no value", ftInteger, Variant::Null()},
        {"a date for a number", ftCurrency, Variant::FromDateTime(EncodeDate(2024, 1, 1))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TFilterCollection filters;
        TFilterItem *item = addItem(filters, QStringLiteral("idn"), ffEqu, Variant());
        item->SetFieldType(c.type);
        // The setter accepts the value without complaint; the error comes when the condition is
        // built.
        item->SetValueDown(c.value);
        EXPECT_THROW(item->BuildSQL(), EConvertError);
        // The collection has to pass the error on. Leaving the item out quietly would give a query
        // that returns more rows than the user asked for.
        EXPECT_THROW(filters.GetSQLWhere(oaAND), EConvertError);
    }
}

TEST(FilterItem, DateBounds)
{
    // Kept in a variable to the end of the test, because the last expectation still needs the
    // fixed date.
    const auto clock = fixTheClock();
    TFilterCollection filters;
    TFilterItem *item = addItem(filters, QStringLiteral("data"), ffBetween, Variant());
    item->SetFieldType(ftDate);
    // An empty Variant on one side and Null on the other: both count as no bound and are replaced
    // by today.
    item->SetValueDown(Variant());
    item->SetValueUp(Variant::Null());
    // No bounds: today on both sides.
    EXPECT_EQ(item->GetSQLText(), QStringLiteral("((K.data >= '2024-05-17') and (K.data <= '2024-05-17'))"));

    // The literal is compared without the condition around it, since GetValueDownSQL gives just
    // the quoted lower bound.
    struct Case {
        const char *name;
        TFieldType type;
        Variant value;
        QString literal;
    } cases[] = {
        {"short text is today", ftDate, Variant(QStringLiteral("2003-1")), QStringLiteral("'2024-05-17'")},
        {"empty text is today", ftDate, Variant(QString()), QStringLiteral("'2024-05-17'")},
        {"date text", ftDate, Variant(QStringLiteral("2003-01-15")), QStringLiteral("'2003-01-15'")},
        {"date value drops the time", ftDate, Variant::FromDateTime(EncodeDateTime(2023, 2, 3, 18, 0, 0, 0)),
         QStringLiteral("'2023-02-03'")},
        {"date and time to the minute", ftDateTime, Variant::FromDateTime(EncodeDateTime(2023, 2, 3, 18, 7, 59, 0)),
         QStringLiteral("'2023-02-03 18:07'")},
        {"date-time text", ftDateTime, Variant(QStringLiteral("2023-02-03 18:07")),
         QStringLiteral("'2023-02-03 18:07'")},
        {"short date-time text is today", ftDateTime, Variant(QStringLiteral("18:07")),
         QStringLiteral("'2024-05-17 00:00'")},
        {"date-time without a value is today", ftDateTime, Variant(), QStringLiteral("'2024-05-17 00:00'")},
    };
    // Text too short for a full date, such as 2003-1 or 18:07, counts as no date and gives today.
    // Times are cut to the minute and not rounded: 18:07:59 is written as 18:07. An ftDate item
    // drops the time altogether, so 18:00 on 2023-02-03 gives '2023-02-03'.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TFilterCollection single;
        TFilterItem *d = addItem(single, QStringLiteral("d"), ffEqu, Variant());
        d->SetFieldType(c.type);
        d->SetValueDown(c.value);
        EXPECT_EQ(d->GetValueDownSQL(), c.literal);
    }

    // An ftDate item keeps dates: setting the type converts the bounds.
    TFilterItem *fresh = filters.Add();
    // Here the value comes before the type, the reverse of the rows above, to show that text
    // already held is converted to a date.
    fresh->SetValueDown(QStringLiteral("2022-12-31"));
    fresh->SetFieldType(ftDate);
    EXPECT_EQ(fresh->ValueDown().Type(), varDate);
    EXPECT_EQ(fresh->ValueDown().ToDateTime(), EncodeDate(2022, 12, 31));
    EXPECT_EQ(fresh->ValueUp().ToDateTime(), fixedToday);   // "z" reads as today
}

TEST(FilterItem, ChosenValuesAndSubSelects)
{
    TFilterCollection filters;
    TFilterItem *item = addItem(filters, QStringLiteral("miasto"), ffIN, Variant());
    // No values: no condition, though the item stays active.
    EXPECT_EQ(item->GetSQLText(), QString());
    // The collection leaves out an item with an empty text; an empty in () would be a syntax error
    // in SQL.
    EXPECT_EQ(filters.GetSQLWhere(oaAND), QString());
    EXPECT_TRUE(item->Active());

    item->ValueArrayIN()->AddValue(QStringLiteral("Łódź"));
    item->ValueArrayIN()->AddValue(QStringLiteral("O'Hara"));
    // A number among the chosen values is written without quotes, because each value is written by
    // its own type and not by that of the item.
    item->ValueArrayIN()->AddValue(7);
    EXPECT_EQ(item->GetSQLText(), QStringLiteral("(K.miasto in ('Łódź', 'O\\'Hara', 7))"));
    // This is the plain list joined with semicolons. It has no SQL quoting, so O'Hara appears
    // unescaped and the text must not be put into a statement.
    EXPECT_EQ(item->ValueAArrayStrIN(), QStringLiteral("Łódź;O'Hara;7"));

    // Takes the place of #objGUID# in the sub-select and so ties the inner query to the row of the
    // outer one. #FilterItem# is replaced by the item's usual condition, its parentheses included.
    filters.ParentFieldName = QStringLiteral("D.idn");
    item->SetSubSelectSQL(QStringLiteral("exists (select 1 from adresy A where A.owner = #objGUID# and #FilterItem#)"));
    EXPECT_EQ(item->GetSQLText(),
              QStringLiteral("exists (select 1 from adresy A where A.owner = D.idn and (K.miasto in ('Łódź', "
                             "'O\\'Hara', 7)))"));
}

TEST(FilterCollection, ConditionOverActiveItems)
{
    TFilterCollection filters;
    TFilterItem *a = addItem(filters, QStringLiteral("a"), ffEqu, QStringLiteral("1"));
    TFilterItem *b = addItem(filters, QStringLiteral("b"), ffLike, QStringLiteral("x"));
    // This item, the parameter and the inactive one each lack something the SQL condition needs:
    // the first two have the wrong kind, the third is switched off.
    TFilterItem *local = addItem(filters, QStringLiteral("c"), ffEqu, QStringLiteral("3"));
    local->SetKindFilter(kfLocal);
    TFilterItem *param = addItem(filters, QStringLiteral("p"), ffEqu, QStringLiteral("4"));
    param->SetKindFilter(kfParam);
    TFilterItem *off = addItem(filters, QStringLiteral("d"), ffEqu, QStringLiteral("4"));
    off->SetActive(false);
    b->SetKindFilter(kfBoth);

    // The conditions of a, which has the default kind, and of b with kfBoth are what remains of
    // the five items. The outer parentheses let the text be joined to others by AND or OR.
    EXPECT_EQ(filters.GetSQLWhere(oaAND), QStringLiteral("((K.a = '1') AND (K.b LIKE '%x%'))"));
    EXPECT_EQ(filters.GetSQLWhere(oaOR), QStringLiteral("((K.a = '1') OR (K.b LIKE '%x%'))"));
    // A local item gives no text even when asked directly, so the kind is checked in the item and
    // not just in the collection.
    EXPECT_EQ(local->GetSQLText(), QString());
    EXPECT_EQ(param->GetSQLText(), QString());

    // Items whose conditions are all empty give nothing, not "()".
    a->SetActive(false);
    // Still active, but with ffIN and no chosen values its condition is empty, while a has none
    // because it is switched off.
    b->SetFlag(ffIN);
    EXPECT_EQ(filters.GetSQLWhere(oaAND), QString());

    // Asking for kfBoth counts items of every kind, here all five, the inactive one included.
    EXPECT_EQ(filters.CountItems(kfBoth, fcmAll), 5);
    // Asking for kfSQL counts a and the inactive item. The kfBoth item b is not among them,
    // although it also takes part in the SQL condition.
    EXPECT_EQ(filters.CountItems(kfSQL, fcmAll), 2);
    // By now a and the last item are switched off, which leaves b, the local one and the
    // parameter.
    EXPECT_EQ(filters.CountActive(kfBoth), 3);
    EXPECT_EQ(filters.CountParamItems(), 1);
    EXPECT_EQ(filters.CountNonParamItems(), 4);
}

TEST(FilterCollection, NestedItemsMakeAGroup)
{
    TFilterCollection filters;
    TFilterItem *group = addItem(filters, QStringLiteral("idn"), ffEqu, Variant(), QStringLiteral("D"));
    TFilterCollection *nested = group->NestedFilters();
    EXPECT_EQ(nested->Level(), 1);
    TFilterItem *n1 = addItem(*nested, QStringLiteral("kod"), ffEqu, QStringLiteral("A"), QStringLiteral("T"));
    // Same alias and field as the first nested item, so it needs a name of its own; both would
    // otherwise be called T_kod.
    TFilterItem *n2 = addItem(*nested, QStringLiteral("kod"), ffEqu, QStringLiteral("B"), QStringLiteral("T"),
                              QStringLiteral("kod2"));
    group->SetNestedOrAnd(oaOR);
    n1->SetActive(false);
    n2->SetActive(false);

    // No active nested item: the group switches itself off.
    EXPECT_EQ(filters.GetSQLWhere(oaAND), QString());
    // Asking for the condition has changed the group's state, so Active() can differ before and
    // after a call of GetSQLWhere.
    EXPECT_FALSE(group->Active());

    n1->SetActive(true);
    n2->SetActive(true);
    // Three levels of parentheses: each nested item, the nested list joined with OR, and the outer
    // collection. The group was not switched on by hand; its active nested items brought it back.
    EXPECT_EQ(filters.GetSQLWhere(oaAND), QStringLiteral("(((T.kod = 'A') OR (T.kod = 'B')))"));
    EXPECT_TRUE(group->Active());

    // A sub-select takes the nested condition into its WHERE, and the
    // number of active nested items in place of %d.
    group->SetLookUpSQL(QStringLiteral("select T.idn from towary T where T.n >= %d"));
    // Leaves one active nested item, so %d becomes 1 and the B condition drops out.
    n2->SetActive(false);
    const QString sql = group->GetSQLText();
    EXPECT_TRUE(sql.contains(QStringLiteral("T.n >= 1"))) << sql.toStdString();
    EXPECT_TRUE(sql.contains(QStringLiteral("(T.kod = 'A')"))) << sql.toStdString();
    // The group hands its own qualified field name down to the nested collection, where it can
    // stand for the parent's key in sub-selects.
    EXPECT_EQ(nested->ParentFieldName, QStringLiteral("D.idn"));
    // The search by identifier also goes into nested collections: n2 is found from the top level.
    EXPECT_TRUE(filters.FindByGUID(n2->ItemGUID()) == n2);
}

TEST(FilterItem, PhraseSearch)
{
    // The fields are a list separated by semicolons; blanks around a name and empty names are
    // dropped, so ' K.nazwa ; ' means one field.
    struct Case {
        const char *name;
        QString fields, phrase, condition;
    } cases[] = {
        {"words joined by AND", QStringLiteral("K.nazwa;K.miasto"), QStringLiteral("abc def"),
         QStringLiteral("((K.nazwa like '%abc%') OR (K.miasto like '%abc%')) AND ((K.nazwa like '%def%') OR "
                        "(K.miasto like '%def%'))")},
        {"bar means OR", QStringLiteral(" K.nazwa ; "), QStringLiteral("ab|c d"),
         QStringLiteral("((K.nazwa like '%ab%')) OR ((K.nazwa like '%c d%'))")},
        {"ampersand means AND", QStringLiteral("n"), QStringLiteral("a&&b"),
         QStringLiteral("((n like '%a%')) AND ((n like '%b%'))")},
        {"escaped word", QStringLiteral("n"), QStringLiteral("O'B"), QStringLiteral("((n like '%O\\'B%'))")},
        {"empty phrase", QStringLiteral("n"), QStringLiteral("  "), QString()},
        {"no fields", QStringLiteral(";"), QStringLiteral("abc"), QString()},
    };
    // Each word gives one group that tries all fields with OR, and the groups are then joined.
    // Spaces join with AND unless the phrase has an operator: ab|c d is split at the bar alone,
    // and c d stays one search text with its space. The doubled ampersand in a&&b leaves no empty
    // word behind. With no words or no fields the result is empty, not a pair of empty
    // parentheses.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BuildLikeSearchSQL(c.fields, c.phrase), c.condition);
    }
}

TEST(FilterItem, NamesFlagsAndDefaults)
{
    TFilterCollection filters;
    TFilterItem *first = filters.Add();
    EXPECT_EQ(first->Name(), QStringLiteral("Field1"));
    EXPECT_EQ(first->FieldName(), QStringLiteral("Field1"));
    TFilterItem *second = filters.Add();
    EXPECT_EQ(second->Name(), QStringLiteral("Field2"));
    // Takes the name that the third item would get by default, to show that Add leaves the item
    // nameless instead of throwing.
    first->SetName(QStringLiteral("Field3"));
    TFilterItem *third = filters.Add();   // "Field3" is taken: no name
    EXPECT_EQ(third->Name(), QString());
    third->SetAliasName(QStringLiteral("K"));
    // A nameless item gets its name once alias and field are known, joined with an underscore. The
    // items named Field2 and Field3 keep theirs.
    third->SetFieldName(QStringLiteral("nazwa"));
    EXPECT_EQ(third->Name(), QStringLiteral("K_nazwa"));

    try {
        // Differs from K_nazwa in case alone, so the exception shows that names are compared
        // without regard to case.
        second->SetName(QStringLiteral("k_NAZWA"));
        FAIL() << "a duplicate name was taken";
    } catch (const EListError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("String list does not allow duplicates"));
    }
    // The refused rename leaves the old name in place, so the item stays usable after the
    // exception.
    EXPECT_EQ(second->Name(), QStringLiteral("Field2"));

    // Allowed flags: never empty, ffLike brings ffLikeBegin, the flag follows.
    second->SetFlag(ffBetween);
    // ffBetween is not in the new set, so the flag moves to ffIN, which the set contains.
    second->SetAvaibleFlags(FilterFlags({ffIN, ffLike}));
    EXPECT_EQ(second->AvaibleFlags(), FilterFlags({ffIN, ffLike, ffLikeBegin}));
    EXPECT_EQ(second->Flag(), ffIN);
    // An empty set would leave the item without a usable flag; it is replaced by ffEqu, and the
    // flag changes with it.
    second->SetAvaibleFlags({});
    EXPECT_EQ(second->AvaibleFlags(), FilterFlags({ffEqu}));
    EXPECT_EQ(second->Flag(), ffEqu);

    second->SetLookUpEdited(true);
    EXPECT_TRUE(second->LookUpEdited());
    // Changing the field type clears the mark that the lookup was edited.
    second->SetFieldType(ftInteger);
    EXPECT_FALSE(second->LookUpEdited());

    // A group is visible when one of its items is.
    first->SetVisible(true);
    TFilterItem *nested = first->NestedFilters()->Add();
    // The nested item's state overrides the true set on the group itself a moment ago. Once an
    // item has nested filters, its own visibility setting no longer decides.
    nested->SetVisible(false);
    EXPECT_FALSE(first->Visible());
    nested->SetVisible(true);
    EXPECT_TRUE(first->Visible());

    // Lookup statement and its lines are one text.
    first->SetLookUpSQL(QStringLiteral("select idn, nazwa\r\nfrom kontrah\r\n"));
    // The statement is split at the line breaks, and the break at its end produces no empty third
    // line.
    EXPECT_EQ(first->SQLLookUp(), QStringList({QStringLiteral("select idn, nazwa"), QStringLiteral("from kontrah")}));
    EXPECT_EQ(first->SQLTextSupport()->GetSQLTextOf(sqkFinal), QStringLiteral("select idn, nazwa\r\nfrom kontrah"));

    // Positions: MoveToTop puts an item before the others.
    third->MoveToTop();
    // The later call wins: third moves up first and second after it, so the order after Sort is
    // second, third, first.
    second->MoveToTop();
    filters.Sort();
    EXPECT_EQ(filters.Item(0), second);
    EXPECT_EQ(filters.Item(1), third);
    EXPECT_EQ(filters.Item(2), first);
}

TEST(FilterItem, AssignCopiesEverythingAndObjectTextsKeepIt)
{
    TFilterCollection source;
    TFilterItem *item = addItem(source, QStringLiteral("miasto"), ffIN, Variant());
    item->SetName(QStringLiteral("Miasto"));
    item->ValueArrayIN()->AddValue(QStringLiteral("Kraków"));
    item->SetFieldType(ftDate);
    // The item already has the type ftDate, so this text is held as a date and the copy can be
    // compared by ToDateTime.
    item->SetValueDown(QStringLiteral("2024-02-01"));
    item->SetNeg(true);
    int calls = 0;
    item->OnCustomSettings = [&calls](QObject *) { ++calls; };
    addItem(*item->NestedFilters(), QStringLiteral("kod"), ffLike, QStringLiteral("x"));

    TFilterCollection copy;
    copy.Assign(&source);
    TFilterItem *c = copy.Item(0);
    EXPECT_EQ(c->Name(), QStringLiteral("Miasto"));
    // The identifier is copied too, not made anew, so an identifier taken from the source also
    // finds the item in the copy.
    EXPECT_EQ(c->ItemGUID(), item->ItemGUID());
    EXPECT_EQ(c->ValueAArrayStrIN(), QStringLiteral("Kraków"));
    EXPECT_EQ(c->ValueDown().ToDateTime(), EncodeDate(2024, 2, 1));
    EXPECT_TRUE(c->Neg());
    EXPECT_EQ(c->NestedFilters()->Count(), 1);
    // Runs the copied handler, which still counts in this test's local variable. Handlers are
    // copied with what they captured, so that must outlive the copy as well.
    c->DoCustomSettings();
    EXPECT_EQ(calls, 1);

    // Stored bounds: a text item's "a" and "z" are left out, others kept.
    EXPECT_FALSE(TFilterItem().IsPropertyStored("ValueDown"));
    // The lower bound is now a date and no longer the default text, so it has to be written to the
    // stored text.
    EXPECT_TRUE(c->IsPropertyStored("ValueDown"));
}

TEST(FilterItem, ClientMatchOfNullsLogicAndKinds)
{
    TClientDataSet ds;
    ds.FieldDefs().Add("nazwa", ftString, 30);
    ds.FieldDefs().Add("vat", ftInteger);
    ds.CreateDataSet();
    // A single record with a Null name, which stays the current one for all the checks below.
    ds.AppendRecord({Variant::Null(), Variant(1)});

    TFilterCollection filters(&ds);
    TFilterItem *name = addItem(filters, QStringLiteral("nazwa"), ffEqu, QStringLiteral("x"));
    name->SetKindFilter(kfBoth);
    // A Null value fails even a negated filter.
    EXPECT_FALSE(name->MatchesCurrentRecord());
    // As in SQL, where not (NULL = 'x') is not true either. A client filter that let the row pass
    // would show rows that the server leaves out.
    name->SetNeg(true);
    EXPECT_FALSE(name->MatchesCurrentRecord());
    EXPECT_FALSE(filters.MatchesRecord());
    // An item that makes no condition narrows nothing, a Null row included.
    name->SetFlag(ffIN);
    EXPECT_TRUE(name->MatchesCurrentRecord());
    name->SetFlag(ffAND);
    // Holds no list elements, so like ffIN without values it makes no SQL condition, and the
    // client check agrees by letting the row pass.
    name->SetValueDown(QStringLiteral(";"));
    EXPECT_TRUE(name->MatchesCurrentRecord());
    // Back to a comparison that the Null value fails. When the collection passes below, that is
    // due to the kind kfSQL alone.
    name->SetFlag(ffEqu);

    // SQL-only items pass; logic items never do on the client.
    name->SetKindFilter(kfSQL);
    EXPECT_TRUE(filters.MatchesRecord());
    TFilterItem *logic = addItem(filters, QStringLiteral("vat"), ffLogic, Variant());
    logic->SetKindFilter(kfBoth);
    // Negation does not turn the failure into a match: a logic item makes the record fail on the
    // client with or without it.
    logic->SetNeg(true);
    EXPECT_FALSE(filters.MatchesRecord());

    // A field the dataset lacks is the dataset's error.
    logic->SetFieldName(QStringLiteral("brak"));
    // The error is passed on and not taken for a record that does not match, so a misspelt field
    // name is noticed.
    EXPECT_THROW(filters.MatchesRecord(), EDatabaseError);
}

TEST(FilterItem, DescriptionOfEachFlag)
{
    // Each description starts with a blank, a bullet and a blank, followed by the label, the
    // flag's word and the quoted value. The ffLogic row has no value and so ends after its
    // wording.
    struct Case {
        const char *name;
        TFilterFlag flag;
        bool neg;
        QString description;
    } cases[] = {
        {"equal", ffEqu, false, QStringLiteral(" • Miasto = \"Łódź\"")},
        {"negated", ffEqu, true, QStringLiteral(" • neg. Miasto = \"Łódź\"")},
        {"less", ffLess, false, QStringLiteral(" • Miasto <= \"Łódź\"")},
        {"greater", ffGreater, false, QStringLiteral(" • Miasto >= \"Łódź\"")},
        {"between", ffBetween, false, QStringLiteral(" • Miasto od \"Łódź\" do \"Ż\"")},
        {"values", ffIN, false, QStringLiteral(" • Miasto zawiera \"Łódź\"")},
        {"elements", ffAND, false, QStringLiteral(" • Miasto i \"Łódź\"")},
        {"like", ffLike, false, QStringLiteral(" • Miasto zawiera się w \"Łódź\"")},
        {"begins", ffLikeBegin, false, QStringLiteral(" • Miasto zaczyna się na \"Łódź\"")},
        {"logic", ffLogic, false, QStringLiteral(" • Miasto spełnia warunek ")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TFilterCollection filters;
        TFilterItem *item = addItem(filters, QStringLiteral("miasto"), c.flag, QStringLiteral("Łódź"));
        item->SetDisplayLabel(QStringLiteral("Miasto"));
        // Set for every row, but just the between row writes it; the other descriptions must not
        // show an upper bound.
        item->SetValueUp(QStringLiteral("Ż"));
        item->SetNeg(c.neg);
        EXPECT_EQ(item->GetDescription(), c.description);
    }

    // Labels come from the dataset's field when the item has none; excluded
    // and inactive items are left out.
    TClientDataSet ds;
    ds.FieldDefs().Add("miasto", ftString, 30);
    ds.FieldDefs().Add("kod", ftString, 30);
    ds.CreateDataSet();
    ds.FieldByName(QStringLiteral("miasto"))->SetDisplayLabel(QStringLiteral("Miejscowość"));
    TFilterCollection filters(&ds);
    addItem(filters, QStringLiteral("miasto"), ffEqu, QStringLiteral("Łódź"));
    addItem(filters, QStringLiteral("kod"), ffLikeBegin, QStringLiteral("90"));
    // Switched off at once, so that the expected text shows two items and not three.
    addItem(filters, QStringLiteral("inny"), ffEqu, QStringLiteral("x"))->SetActive(false);
    // Descriptions are joined with a carriage return. The first label comes from the dataset's
    // field, while kod, which was given no label, is shown by its field name.
    EXPECT_EQ(filters.GetDescription(), QStringLiteral(" • Miejscowość = \"Łódź\"\r • kod zaczyna się na \"90\""));
    // The names to leave out are one text separated by semicolons and are compared without regard
    // to case, so K_MIASTO removes the item K_miasto. The unknown x has no effect.
    EXPECT_EQ(filters.GetDescriptionLines(u';', QStringLiteral("x;K_MIASTO")),
              QStringLiteral(" • kod zaczyna się na \"90\""));
    filters.DescribeUnfiltered = false;   // the dataset is not filtered
    EXPECT_EQ(filters.GetDescription(), QString());
}

TEST(FilterItem, DescribedValuesComeFromTheLookupList)
{
    // Declared before the collection, whose item refers to it through the handler, so it is still
    // there when the items are destroyed.
    TClientDataSet lookup;
    lookup.FieldDefs().Add("idn", ftInteger);
    lookup.FieldDefs().Add("nazwa", ftString, 30);
    lookup.CreateDataSet();
    for (int i = 1; i <= 30; ++i)
        lookup.AppendRecord({Variant(i), Variant(QStringLiteral("K%1").arg(i))});

    TFilterCollection filters;
    TFilterItem *item = addItem(filters, QStringLiteral("idn_kontrah"), ffIN, Variant());
    item->SetLookUpFieldName(QStringLiteral("idn"));
    // The lookup list has no field miasto, and the expected texts come from nazwa, the first name
    // listed.
    item->SetLookUpResultFieldName(QStringLiteral("nazwa;miasto"));
    item->OnGetLookUpDataSet = [&lookup](QObject *, const QString &, TClientDataSet *&ds) { ds = &lookup; };
    EXPECT_EQ(item->GetValueEditKind(), fvekLookUp);
    // Added from 30 down to 1, the reverse of the list's order, to show that the names follow the
    // chosen values and not the lookup list.
    for (int i = 30; i >= 1; --i)
        item->ValueArrayIN()->AddValue(i);
    item->ValueArrayIN()->AddValue(99);   // not in the list: adds nothing

    // Called for its side effect: describing the items fills ValueDownText, which is then read
    // directly.
    filters.GetDescription();
    const QStringList names = item->ValueDownText.split(u',');
    // The number of names is limited to 25 of the 30 found. Counting down from K30, the
    // twenty-fifth is K6.
    EXPECT_EQ(names.size(), 25);
    EXPECT_EQ(names.first(), QStringLiteral("K30"));
    EXPECT_EQ(names.last(), QStringLiteral("K6"));

    item->SetFlag(ffEqu);
    item->SetValueDown(7);
    // Fills the text without building a description. Key 7 is looked up in idn and gives K7 from
    // the result field.
    item->FillValueTexts();
    EXPECT_EQ(item->ValueDownText, QStringLiteral("K7"));
    EXPECT_EQ(item->GetDescription(), QStringLiteral(" • idn_kontrah = \"K7\""));
}

TEST(FilterCollection, ManagementByNameFieldAndParameters)
{
    TFilterCollection filters;
    TFilterItem *a = addItem(filters, QStringLiteral("kod"), ffLike, QStringLiteral("x"), QStringLiteral("K"));
    TFilterItem *b = addItem(filters, QStringLiteral("kod"), ffLike, QStringLiteral("y"), QStringLiteral("T"));
    b->SetActive(false);

    // Without an alias the first item with that field is returned, here a, though both have the
    // field kod.
    EXPECT_EQ(filters.FindByFieldName(QStringLiteral("KOD")), a);
    EXPECT_EQ(filters.FindByFieldName(QStringLiteral("kod"), QStringLiteral("t")), b);
    EXPECT_EQ(filters.IndexOfName(QStringLiteral("t_KOD")), 1);
    EXPECT_EQ(filters.ItemByName(QStringLiteral("brak")), nullptr);

    // An alias that no item has changes nothing.
    filters.SetFilterValue(QStringLiteral("kod"), QStringLiteral("z"), false, QStringLiteral("X"));
    EXPECT_EQ(a->Flag(), ffLike);
    EXPECT_EQ(a->ValueDown(), Variant(QStringLiteral("x")));
    EXPECT_TRUE(a->Visible());
    // One call does four things: it sets the flag to ffEqu, stores the value, switches the item on
    // and sets its visibility, which is the third argument.
    filters.SetFilterValue(QStringLiteral("kod"), QStringLiteral("z"), false, QStringLiteral("T"));
    EXPECT_EQ(b->Flag(), ffEqu);
    EXPECT_EQ(b->ValueDown(), Variant(QStringLiteral("z")));
    EXPECT_TRUE(b->Active());
    EXPECT_FALSE(b->Visible());
    filters.SetFilterLikeBegin(QStringLiteral("kod"), QStringLiteral("q"), true);
    EXPECT_EQ(a->Flag(), ffLikeBegin);
    // The alias limits the change to b; a has the same field and must stay as it is.
    filters.SetNeg(QStringLiteral("kod"), true, QStringLiteral("T"));
    EXPECT_TRUE(b->Neg());
    EXPECT_FALSE(a->Neg());

    // Parameters of a stored statement tied to the items' bounds.
    TParams params;
    // The collection takes over the new parameter, so the returned pointer stays valid for as long
    // as params holds it. The filter name ties the parameter to an item by name, and k_kod finds
    // K_kod whatever the case.
    auto addParam = [&params](const QString &name, const QString &filter, TParamFilterValueKind kind) {
        auto p = std::make_unique<TVqParamPersist>(name, ftString);
        p->SetFilterName(filter);
        p->SetFilterValueKind(kind);
        p->SetValue(QStringLiteral("domyślna"));
        return static_cast<TVqParamPersist *>(&params.AddParam(std::move(p)));
    };
    TVqParamPersist *pa = addParam(QStringLiteral("pa"), QStringLiteral("k_kod"), pfvkFilterDownValue);
    TVqParamPersist *pb = addParam(QStringLiteral("pb"), QStringLiteral("t_kod"), pfvkFilterDownValue);
    TVqParamPersist *pu = addParam(QStringLiteral("pu"), QStringLiteral("k_kod"), pfvkFilterUpValue);
    TVqParamPersist *none = addParam(QStringLiteral("none"), QStringLiteral("brak"), pfvkFilterDownValue);
    // Not a TVqParamPersist and so without a filter name. Both calls below have to pass over it.
    params.CreateParam(ftString, QStringLiteral("plain"));

    // Makes room for the default. A bound that has a value keeps it, so the lower bound stays q
    // while the empty upper one takes the value of pu.
    a->SetValueUp(Variant());
    filters.TakeParamDefaults(params);
    EXPECT_EQ(a->ValueDown(), Variant(QStringLiteral("q")));   // had a value
    EXPECT_EQ(a->ValueUp(), Variant(QStringLiteral("domyślna")));

    b->SetActive(false);
    // The other direction: the items' bounds become the filter values of the parameters tied to
    // them, the lower or the upper one according to each parameter's kind.
    filters.PutParamValues(params);
    EXPECT_EQ(pa->FilterValue(), Variant(QStringLiteral("q")));
    EXPECT_TRUE(pb->FilterValue().IsNull());   // its item is switched off
    EXPECT_EQ(pu->FilterValue(), Variant(QStringLiteral("domyślna")));
    // Empty, not Null as for pb. A parameter whose filter has no item here is left untouched,
    // whereas a switched-off item writes Null.
    EXPECT_TRUE(none->FilterValue().IsEmpty());

    filters.SetAllActive(false);
    EXPECT_FALSE(a->Active());
    // False because the collection has items and none of them is active; an empty collection would
    // count as true by the method's name and this result cannot show it.
    EXPECT_TRUE(filters.IsEmptyOrAnyActive() == false);
}
