#pragma once
// The filters of a register. Each TFilterItem narrows the rows by one column
// or expression (a value, bounds, a list of chosen values, a LIKE pattern, a
// flag column, a design-time condition, or a group of nested items); the
// items of one window live in a TFilterCollection, which turns the active
// items into one SQL condition for the WHERE clause of the register's
// statement, tests a dataset's current record against the same items on the
// client, and describes what is filtered in words.
//
// Where values come from: bounds and chosen values are the user's, so they
// reach the condition only as escaped literals (EscapeMySQLString) or as
// numbers checked to be numbers; a bound of a numeric item that is no number
// raises EConvertError instead of being written. The SQL-bearing settings
// (field and alias names, lookup statements, logic SQL, sub-selects, extra
// conditions) and the settings that decide how values are written (field
// type, kind, join of nested items) belong to the program's design: they are
// NotFromProfile, and a stored profile never sets them (TFilterConteners).
//
// The client match agrees with the server's condition: texts compare by the
// server's collation (db/Collation.h), LIKE patterns and the ";" lists of
// ffAND are matched as the server matches them, and date bounds are the same
// dates the condition writes.

#include "core/Event.h"
#include "core/Variant.h"
#include "objects/JContnrs.h"
#include "db/DBTypes.h"
#include "datasets/FieldEnums.h"
#include "sql/ArrayIN.h"
#include "sql/SQLTextSupport.h"

#include <QObject>
#include <QStringList>
#include <initializer_list>
#include <memory>

class TClientDataSet;
class TDataSet;
class TParams;
class TFilterItem;

// The enumerations of filter items as object texts name them; the orders
// are part of the stored format.
namespace FilterEnums {
Q_NAMESPACE

// Where an item acts: on the client only, in the SQL condition only, in
// both (the two sub-select kinds too), or as a statement parameter only.
enum TKindFilter { kfLocal, kfSQL, kfBoth, kfSQLSub_A, kfSQLSub_B, kfParam };
Q_ENUM_NS(TKindFilter)

// The comparison of an item.
enum TFilterFlag { ffEqu, ffLess, ffGreater, ffBetween, ffIN, ffAND, ffLike, ffLikeBegin, ffLogic, ffLogicSQL };
Q_ENUM_NS(TFilterFlag)

// TOrAnd of sql/SQLText.h under the names object texts use for it.
enum TOrAnd { oaOR, oaAND, oaDelimiter };
Q_ENUM_NS(TOrAnd)

}   // namespace FilterEnums

using FilterEnums::TFilterFlag;
using FilterEnums::TKindFilter;
using enum FilterEnums::TFilterFlag;
using enum FilterEnums::TKindFilter;
static_assert(int(FilterEnums::oaDelimiter) == int(::oaDelimiter), "FilterEnums::TOrAnd mirrors TOrAnd");

// A set of filter flags: one bit per flag, the bit of ffEqu first.
namespace FilterFlagSet {
Q_NAMESPACE
enum TFilterFlagBit {
    ffEqu = 1 << 0,
    ffLess = 1 << 1,
    ffGreater = 1 << 2,
    ffBetween = 1 << 3,
    ffIN = 1 << 4,
    ffAND = 1 << 5,
    ffLike = 1 << 6,
    ffLikeBegin = 1 << 7,
    ffLogic = 1 << 8,
    ffLogicSQL = 1 << 9
};
Q_DECLARE_FLAGS(TSetFilterFlag, TFilterFlagBit)
Q_FLAG_NS(TSetFilterFlag)
}   // namespace FilterFlagSet
Q_DECLARE_OPERATORS_FOR_FLAGS(FilterFlagSet::TSetFilterFlag)

using TSetFilterFlag = FilterFlagSet::TSetFilterFlag;
constexpr FilterFlagSet::TFilterFlagBit FilterFlagBit(TFilterFlag flag)
{
    return FilterFlagSet::TFilterFlagBit(1 << int(flag));
}
TSetFilterFlag FilterFlags(std::initializer_list<TFilterFlag> flags);
inline bool HasFilterFlag(TSetFilterFlag set, TFilterFlag flag) { return set.testFlag(FilterFlagBit(flag)); }

// The value editor a filter editor shows for an item (GetValueEditKind).
enum TFilterValueEditKind : int { fvekText = 0, fvekDate = 1, fvekNumber = 2, fvekLookUp = 3, fvekLogic = 4 };

// What CountItems counts besides the kind: visible items, active items.
enum TFilterCountMode : int { fcmAll = 0, fcmVisible = 1, fcmActive = 2 };

// The phrase search condition over a ";" list of column expressions: the
// phrase is split on "|" (words joined by OR), else on "&" (AND), else on
// blanks (AND); each word gives "((f1 like '%w%') OR (f2 like '%w%'))" with
// the word escaped. Empty for an empty phrase or field list.
QString BuildLikeSearchSQL(const QString &fields, const QString &phrase);

// The items of one window, or the nested items of one item. Owns its items.
class TFilterCollection : public TCustomSortCollection {
    Q_OBJECT
public:
    // owner: the container or a dataset (nullptr for a nested collection);
    // a dataset owner is also the dataset that matching and labels use.
    explicit TFilterCollection(TPersistent *owner = nullptr);
    ~TFilterCollection() override;

    TFilterItem *Add();
    // Raises EListError for an index out of range.
    TFilterItem *Item(int index) const;

    // The dataset of local matching and display labels: the owner when the
    // owner is a dataset, else the one set here (not owned; the container
    // clears it when the dataset goes away).
    TDataSet *DataSet() const;
    void SetDataSet(TDataSet *dataSet) { m_dataSet = dataSet; }
    // 0 for a top collection; a nested collection is one deeper than the
    // collection of its item.
    int Level() const;
    void SetLevel(int level) { m_level = level; }
    // The item whose nested items these are (nullptr for a top collection).
    TFilterItem *ParentItem() const { return m_parentItem; }

    // The qualified field name of the item owning a nested collection, set
    // when that item builds its condition ("#objGUID#" of sub-selects).
    QString ParentFieldName;
    // The position the next MoveToTop gives (decreasing from 0).
    int PositionCounter = 0;
    // When false and the dataset is not filtered, there is nothing to describe.
    bool DescribeUnfiltered = true;

    // --- Conditions, matching and description ---------------------------

    // "(c1 AND c2 ...)" over the items that are active and not local (an
    // item with nested items only while one of them is active), joined with
    // the word of orAnd; empty when no item contributes. Rebuilds each
    // item's condition (which switches groups on and off, see BuildSQL).
    // Raises EConvertError for a numeric bound that is no number.
    QString GetSQLWhere(TOrAnd orAnd);
    // The dataset's current record passes every active item (an empty
    // collection passes). Raises EDatabaseError for a field the dataset lacks.
    // Each call compiles the items: a loop over many rows compiles a
    // TFilterMatch once.
    bool MatchesRecord() const;
    // The descriptions of the active items whose names are not in the ";"
    // list excluded (without regard to case), joined by the separator.
    QString GetDescriptionLines(QChar separator, const QString &excluded) const;
    // With HasActiveFilters: the value texts filled from the lookup lists,
    // then the lines separated by CR; else empty.
    QString GetDescription();
    // No items, or at least one active.
    bool IsEmptyOrAnyActive() const;
    // At least one active item; false at once when DescribeUnfiltered is
    // off and the dataset is not filtered.
    bool HasActiveFilters() const;
    // Items of the kind (every item for kfBoth), and visible and/or active
    // as the TFilterCountMode bits of mode ask.
    int CountItems(TKindFilter kind, int mode) const;
    int CountActive(TKindFilter kind) const { return CountItems(kind, fcmActive); }
    int CountVisible(TKindFilter kind) const { return CountItems(kind, fcmVisible); }

    // --- Management (names compared without regard to case) ------------

    // The first item of the field (and of the alias when one is given).
    TFilterItem *FindByFieldName(const QString &fieldName, const QString &aliasName = QString()) const;
    int IndexOfName(const QString &name) const;
    TFilterItem *ItemByName(const QString &name) const;
    // Depth first through the nested items.
    TFilterItem *FindByGUID(const QString &guid) const;
    // The item of the field (and alias) becomes an active ffEqu with the
    // value; nothing when there is no such item.
    void SetFilterValue(const QString &fieldName, const Variant &value, bool visible,
                        const QString &aliasName = QString());
    // The same with ffLikeBegin, by field name alone.
    void SetFilterLikeBegin(const QString &fieldName, const Variant &value, bool visible);
    void SetNeg(const QString &fieldName, bool neg, const QString &aliasName = QString());
    void SetAllActive(bool active);
    // Items then take new positions by MoveToTop.
    void ResetPositions() { PositionCounter = 0; }
    int CountParamItems() const;
    int CountNonParamItems() const;
    // Exchange with the parameters of a stored statement (TVqParamPersist
    // whose FilterName names an item and FilterValueKind a bound; other
    // parameters are left alone). TakeParamDefaults gives an item's empty
    // bound the parameter's editor value; PutParamValues gives each
    // parameter the bound of its item when the item is active and the bound
    // has a value, else Null.
    void TakeParamDefaults(TParams &params);
    void PutParamValues(TParams &params) const;

    // By ascending SortPosition.
    int Compare(TCollectionItem *item1, TCollectionItem *item2) const override;
    // Copies the items and the level.
    void Assign(const TPersistent *source) override;

protected:
    // A new item without a name takes "Field<count>" as its name and field
    // name unless an item already has it; its nested items are one level deeper.
    void Notify(TCollectionItem *item, TCollectionNotification action) override;

private:
    friend class TFilterItem;
    TDataSet *m_dataSet = nullptr;
    TFilterItem *m_parentItem = nullptr;
    int m_level = 0;
};

// The chosen values of an ffIN item. Its owner, for object texts and name
// paths, is the owner of the item's top collection (the container).
class TArrayINOwned : public TArrayIN {
    Q_OBJECT
public:
    explicit TArrayINOwned(TFilterItem *item);
    TPersistent *GetOwner() const override;

private:
    TFilterItem *m_item;
};

class TFilterItem : public TJCollectionItem {
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(QString ValueAArrayStrIN READ ValueAArrayStrIN WRITE SetValueAArrayStrIN)
    Q_PROPERTY(Variant ValueDown READ ValueDown WRITE SetValueDown)
    Q_PROPERTY(Variant ValueUp READ ValueUp WRITE SetValueUp)
    Q_PROPERTY(FilterFlagSet::TSetFilterFlag AvaibleFlags READ AvaibleFlags WRITE SetAvaibleFlags)
    Q_PROPERTY(QString FieldName READ FieldName WRITE SetFieldName)
    Q_PROPERTY(QString DisplayLabel READ DisplayLabel WRITE SetDisplayLabel)
    Q_PROPERTY(QString AliasName READ AliasName WRITE SetAliasName)
    Q_PROPERTY(QString LookUpFieldName READ LookUpFieldName WRITE SetLookUpFieldName)
    Q_PROPERTY(QString LookUpResultFieldName READ LookUpResultFieldName WRITE SetLookUpResultFieldName)
    Q_PROPERTY(QString LookUpSQL READ LookUpSQL WRITE SetLookUpSQL)
    Q_PROPERTY(QStringList SQLLookUp READ SQLLookUp WRITE SetSQLLookUp)
    Q_PROPERTY(QString SubSelectSQL READ SubSelectSQL WRITE SetSubSelectSQL)
    Q_PROPERTY(FilterEnums::TFilterFlag Flag READ Flag WRITE SetFlag)
    Q_PROPERTY(bool Neg READ Neg WRITE SetNeg)
    Q_PROPERTY(bool LookUpEdited READ LookUpEdited WRITE SetLookUpEdited)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(bool CaseSensitive READ CaseSensitive WRITE SetCaseSensitive)
    Q_PROPERTY(TFieldEnums::TFieldType FieldType READ FieldTypeProp WRITE SetFieldTypeProp)
    Q_PROPERTY(FilterEnums::TKindFilter KindFilter READ KindFilter WRITE SetKindFilter)
    Q_PROPERTY(bool UseCustomSettings READ UseCustomSettings WRITE SetUseCustomSettings)
    Q_PROPERTY(TMethod OnGetLookUpDataSet READ OnGetLookUpDataSetMethod WRITE SetOnGetLookUpDataSetMethod)
    Q_PROPERTY(TMethod OnCustomSQLStatement READ OnCustomSQLStatementMethod WRITE SetOnCustomSQLStatementMethod)
    Q_PROPERTY(TMethod OnBtnChoiceClick READ OnBtnChoiceClickMethod WRITE SetOnBtnChoiceClickMethod)
    Q_PROPERTY(TMethod OnCustomSettings READ OnCustomSettingsMethod WRITE SetOnCustomSettingsMethod)
    Q_PROPERTY(TArrayINOwned *ValueArrayIN READ ValueArrayIN)
    Q_PROPERTY(bool IsTab_String READ IsTab_String WRITE SetIsTab_String)
    Q_PROPERTY(int LookUpDropDownWidth READ LookUpDropDownWidth WRITE SetLookUpDropDownWidth)
    Q_PROPERTY(int IdnCechyDef READ LookUpDropDownWidth WRITE SetLookUpDropDownWidth STORED false)
    Q_PROPERTY(TFilterCollection *NestedFilters READ NestedFilters)
    Q_PROPERTY(QString ExtraAndStatement READ ExtraAndStatement WRITE SetExtraAndStatement)
    Q_PROPERTY(FilterEnums::TOrAnd NestedOrAnd READ NestedOrAndProp WRITE SetNestedOrAndProp)
    Q_CLASSINFO("Default.Active", "False")
    Q_CLASSINFO("Default.AvaibleFlags", "[ffEqu, ffLess, ffGreater, ffBetween, ffLike, ffLikeBegin]")
    Q_CLASSINFO("Default.Flag", "ffEqu")
    Q_CLASSINFO("Default.Neg", "False")
    Q_CLASSINFO("Default.LookUpEdited", "False")
    Q_CLASSINFO("Default.Visible", "True")
    Q_CLASSINFO("Default.CaseSensitive", "False")
    Q_CLASSINFO("Default.FieldType", "ftString")
    Q_CLASSINFO("Default.KindFilter", "kfSQL")
    Q_CLASSINFO("Default.UseCustomSettings", "False")
    Q_CLASSINFO("Default.IsTab_String", "False")
    Q_CLASSINFO("Default.LookUpDropDownWidth", "200")
    Q_CLASSINFO("Default.NestedOrAnd", "oaAND")
    Q_CLASSINFO("NotFromProfile",
                "FieldName, AliasName, LookUpFieldName, LookUpResultFieldName, LookUpSQL, SQLLookUp, SubSelectSQL, "
                "FieldType, KindFilter, ExtraAndStatement, NestedOrAnd")

public:
    TFilterItem();
    ~TFilterItem() override;

    // --- Settings --------------------------------------------------------

    bool Active() const { return m_active; }
    void SetActive(bool v) { m_active = v; }
    QString Name() const { return m_name; }
    // Raises EListError "String list does not allow duplicates" when another
    // item of the collection has the name (without regard to case).
    void SetName(const QString &name);
    // The chosen values as text joined by ";" (values without content
    // skipped); setting it changes nothing.
    QString ValueAArrayStrIN() const;
    void SetValueAArrayStrIN(const QString &) {}
    // The single value or the lower bound; the upper bound of ffBetween.
    // An ftDate item keeps dates: a float, a date or a text (today for an
    // empty or short one) becomes a date value.
    const Variant &ValueDown() const { return m_valueDown; }
    void SetValueDown(const Variant &value);
    const Variant &ValueUp() const { return m_valueUp; }
    void SetValueUp(const Variant &value);
    // An empty set becomes [ffEqu]; ffLike brings ffLikeBegin; a Flag no
    // longer allowed becomes the first allowed one.
    TSetFilterFlag AvaibleFlags() const { return m_avaibleFlags; }
    void SetAvaibleFlags(TSetFilterFlag flags);
    // The column or expression filtered; naming the field of an item without
    // a name names the item AliasName_FieldName.
    QString FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &name);
    // The caption: this, else the label of the dataset's field, else FieldName.
    QString DisplayLabel() const;
    void SetDisplayLabel(const QString &v) { m_displayLabel = v; }
    QString AliasName() const { return m_aliasName; }
    void SetAliasName(const QString &v) { m_aliasName = v; }
    QString LookUpFieldName() const { return m_lookUpFieldName; }
    void SetLookUpFieldName(const QString &v) { m_lookUpFieldName = v; }
    QString LookUpResultFieldName() const { return m_lookUpResultFieldName; }
    void SetLookUpResultFieldName(const QString &v) { m_lookUpResultFieldName = v; }
    // The lookup statement (for ffLogicSQL the condition itself): the lines
    // of SQLLookUp when there are any; setting it sets both.
    QString LookUpSQL() const;
    void SetLookUpSQL(const QString &sql);
    QStringList SQLLookUp() const { return m_sqlLookUp; }
    void SetSQLLookUp(const QStringList &lines) { m_sqlLookUp = lines; }
    // Wraps an ffIN condition: "#FilterItem#" stands for the condition,
    // "#objGUID#" for the parent item's qualified field name.
    QString SubSelectSQL() const { return m_subSelectSQL; }
    void SetSubSelectSQL(const QString &v) { m_subSelectSQL = v; }
    TFilterFlag Flag() const { return m_flag; }
    void SetFlag(TFilterFlag v) { m_flag = v; }
    bool Neg() const { return m_neg; }
    void SetNeg(bool v) { m_neg = v; }
    // True only when set and the item's values are texts (ftString).
    bool LookUpEdited() const { return m_lookUpEdited && m_fieldType == ftString; }
    void SetLookUpEdited(bool v) { m_lookUpEdited = v; }
    // An item with nested items is visible when one of them is.
    bool Visible() const;
    void SetVisible(bool v) { m_visible = v; }
    // Text comparison on the client respects case (the server's never does).
    bool CaseSensitive() const { return m_caseSensitive; }
    void SetCaseSensitive(bool v) { m_caseSensitive = v; }
    // The type of the values: how bounds are written and compared.
    // Setting ftDate converts both bounds to dates.
    TFieldType FieldType() const { return m_fieldType; }
    void SetFieldType(TFieldType type);
    TKindFilter KindFilter() const { return m_kindFilter; }
    void SetKindFilter(TKindFilter v) { m_kindFilter = v; }
    bool UseCustomSettings() const { return m_useCustomSettings; }
    void SetUseCustomSettings(bool v) { m_useCustomSettings = v; }
    // The chosen values of ffIN; owned by the item.
    TArrayINOwned *ValueArrayIN() const { return m_valueArrayIN.get(); }
    bool IsTab_String() const { return m_isTabString; }
    void SetIsTab_String(bool v) { m_isTabString = v; }
    int LookUpDropDownWidth() const { return m_lookUpDropDownWidth; }
    void SetLookUpDropDownWidth(int v) { m_lookUpDropDownWidth = v; }
    // The nested items; owned by the item, always present.
    TFilterCollection *NestedFilters() const { return m_nestedFilters.get(); }
    // Always joined with AND to the item's own condition.
    QString ExtraAndStatement() const { return m_extraAndStatement; }
    void SetExtraAndStatement(const QString &v) { m_extraAndStatement = v; }
    TOrAnd NestedOrAnd() const { return m_nestedOrAnd; }
    void SetNestedOrAnd(TOrAnd v) { m_nestedOrAnd = v; }

    // Supplies the lookup list (the dataset stays its giver's).
    TEvent<QObject *, const QString &, TClientDataSet *&> OnGetLookUpDataSet;
    // Has the last word on the item's condition.
    TEvent<QObject *, const QString &, QString &> OnCustomSQLStatement;
    TEvent<QObject *> OnBtnChoiceClick;
    TEvent<QObject *> OnCustomSettings;
    TARNIK_EVENT_ACCESSORS(OnGetLookUpDataSet)
    TARNIK_EVENT_ACCESSORS(OnCustomSQLStatement)
    TARNIK_EVENT_ACCESSORS(OnBtnChoiceClick)
    TARNIK_EVENT_ACCESSORS(OnCustomSettings)

    // --- State that is not a setting -------------------------------------

    // Display texts of the bounds, filled from the lookup list.
    QString ValueDownText;
    QString ValueUpText;
    // The order given by MoveToTop (lower first).
    int SortPosition = 0;
    // A GUID text made for the item, kept by Assign: finds it in nested trees.
    const QString &ItemGUID() const { return m_itemGUID; }
    // When the item last changed (MarkChanged); now at creation.
    TDateTime ChangeTime() const { return m_changeTime; }
    // The condition built last.
    const QString &SQLText() const { return m_sqlText; }

    // --- Conditions --------------------------------------------------------

    // FieldName, with "AliasName." before it (AliasName alone when the
    // alias already holds a "." after its first character).
    QString GetQualifiedFieldName() const;
    // A bound as the condition writes it: a text item's as an escaped
    // literal, a date item's as 'yyyy-mm-dd' ('yyyy-mm-dd hh:nn' for
    // ftDateTime; today when the bound has no value or is a text shorter
    // than 7 characters), a numeric item's as a number. Raises EConvertError
    // for a bound of a numeric item that is no number.
    QString GetValueDownSQL() const;
    QString GetValueUpSQL() const;
    // The display text of a bound, else the bound as text.
    QString GetValueDownText() const;
    QString GetValueUpText() const;
    // Rebuilds SQLText (empty for kfLocal and kfParam items); an item with
    // nested items switches itself on when one of them is active, else off.
    void BuildSQL();
    const QString &GetSQLText();
    // Builds only when SQLText is empty.
    const QString &GetCachedSQLText();

    // --- Client matching and description ---------------------------------

    // Whether the dataset's current record passes the item as its condition
    // passes it on the server (filters/FilterMatch.h: an item that makes no
    // condition passes; a Null value never does, whatever Neg says; a group
    // matches its nested items). Raises EDatabaseError when the dataset
    // lacks the field. Each call compiles the item: a loop over many rows
    // compiles a TFilterMatch once.
    bool MatchesRecord(const TDataSet *dataSet) const;
    // Against the collection's dataset.
    bool MatchesCurrentRecord() const;
    // One line " • label = "value"" (by Flag); empty without a field name.
    QString GetDescription() const;

    // --- Lookup list --------------------------------------------------------

    // The cached list; else OnGetLookUpDataSet's; else, for an item without
    // nested items and with a LookUpSQL (ffLogicSQL aside), the statement
    // opened through the work object and cached (owned by the item).
    TDataSet *GetLookUpDataSet();
    // TFilterValueEditKind; asking may open the lookup list.
    int GetValueEditKind();
    virtual bool IsLookUpBySQL() const { return false; }
    bool HasCustomSettings() const { return m_useCustomSettings && bool(OnCustomSettings); }
    void DoCustomSettings() { OnCustomSettings(this); }
    // With a lookup list (edit kind 3): the display texts of the chosen
    // values (ffIN: of the first 25 at most) or of ValueDown.
    void FillValueTexts();
    // Snaps a bound to the lookup list: a non-number for a numeric key
    // becomes -9999 (lower) or 9999 (upper); a value the list does not hold
    // becomes the key of the list's current record.
    void CheckBoundInLookUp(bool lower);

    void MoveToTop();
    void MarkChanged();
    bool HasNestedFilters() const { return m_nestedFilters->Count() > 0; }
    int GetLevel() const;
    TFilterCollection *FilterCollection() const { return qobject_cast<TFilterCollection *>(Collection()); }

    // The SQLLookUp lines as ISQLTextSupport, whatever kind is asked for.
    ISQLTextSupport *SQLTextSupport() { return &m_sqlTextSupport; }

    // Takes every setting, event and state of another item (nested items
    // and chosen values too, not the cached lookup list).
    void Assign(const TPersistent *source) override;
    // Takes what a stored profile may set from an item read from it: the
    // settings not marked NotFromProfile (values, flags, Active, Visible,
    // labels), the chosen values and display texts; nested items by name,
    // the same way (stored nested items the design lacks are dropped).
    // Events, the GUID and the design settings stay.
    void TakeStoredSettings(const TFilterItem &stored);

    QString GetDisplayName() const override { return m_name; }
    bool IsPropertyStored(const char *propertyName) const override;

private:
    // Property forms of the enumerations that live outside the meta-object system.
    TFieldEnums::TFieldType FieldTypeProp() const { return TFieldEnums::TFieldType(m_fieldType); }
    void SetFieldTypeProp(TFieldEnums::TFieldType v) { SetFieldType(::TFieldType(v)); }
    FilterEnums::TOrAnd NestedOrAndProp() const { return FilterEnums::TOrAnd(m_nestedOrAnd); }
    void SetNestedOrAndProp(FilterEnums::TOrAnd v) { m_nestedOrAnd = ::TOrAnd(v); }

    // The value a bound stands for in the condition and in client matching
    // (see GetValueDownSQL); raises EConvertError as it does.
    Variant effectiveBound(const Variant &bound) const;
    QString boundToSQL(const Variant &bound) const;
    Variant dateBound(const Variant &value) const;
    QString flagCondition(const QString &field);
    // The values of ffAND: the pieces of the lower bound's display text
    // between ";" and line breaks, empty ones left out.
    QStringList andValues() const;
    // The text a LIKE pattern is made of: a text value itself, any other
    // value in SQL notation (numbers with ".", dates as yyyy-mm-dd).
    QString likeText() const;
    void checkName(const QString &name) const;

    // Gives a new item its default name.
    friend class TFilterCollection;
    // Compiles the item's values as its condition writes them.
    friend class TFilterMatch;

    class TSQLLookUpText : public ISQLTextSupport {
    public:
        explicit TSQLLookUpText(TFilterItem *item) : m_item(item) {}
        QStringList GetSQL() const override { return m_item->m_sqlLookUp; }
        void SetSQL(const QStringList &lines) override { m_item->m_sqlLookUp = lines; }
        QStringList GetSQLOf(int) const override { return GetSQL(); }
        void SetSQLOf(const QStringList &lines, int) override { SetSQL(lines); }
        QString GetSQLText() const override { return m_item->m_sqlLookUp.join(QStringLiteral("\r\n")); }
        void SetSQLText(const QString &text) override { m_item->SetLookUpSQL(text); }
        QString GetSQLTextOf(int) const override { return GetSQLText(); }
        void SetSQLTextOf(const QString &text, int) override { SetSQLText(text); }

    private:
        TFilterItem *m_item;
    };

    bool m_active = false;
    QString m_name;
    Variant m_valueDown = Variant(QStringLiteral("a"));
    Variant m_valueUp = Variant(QStringLiteral("z"));
    TSetFilterFlag m_avaibleFlags;
    QString m_fieldName;
    QString m_displayLabel;
    QString m_aliasName;
    QString m_lookUpFieldName;
    QString m_lookUpResultFieldName;
    QString m_lookUpSQL;
    QStringList m_sqlLookUp;
    QString m_subSelectSQL;
    TFilterFlag m_flag = ffEqu;
    bool m_neg = false;
    bool m_lookUpEdited = false;
    bool m_visible = true;
    bool m_caseSensitive = false;
    TFieldType m_fieldType = ftString;
    TKindFilter m_kindFilter = kfSQL;
    bool m_useCustomSettings = false;
    std::unique_ptr<TArrayINOwned> m_valueArrayIN;
    bool m_isTabString = false;
    int m_lookUpDropDownWidth = 200;
    std::unique_ptr<TFilterCollection> m_nestedFilters;
    QString m_extraAndStatement;
    TOrAnd m_nestedOrAnd = oaAND;

    QString m_itemGUID;
    TDateTime m_changeTime = 0;
    QString m_sqlText;
    std::unique_ptr<TClientDataSet> m_lookUpDataSet;
    TSQLLookUpText m_sqlTextSupport{this};
};
