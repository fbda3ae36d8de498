/*
 * Keeps running totals of row expressions over a dataset, one result over all rows and one over
 * the checked rows. A recalculation compiles the expressions, binds them to fields and then either
 * lets TAggBlockSums read the record store in blocks or walks the cursor row by row. Between
 * recalculations, single rows are taken away and added back, so a change to a row or its check
 * mark need not read the whole dataset again. The items share one parser, whose variable slots
 * index the collection's field and Null tables, so prepare must run before rows are loaded or
 * evaluated. A least or greatest value that lost its last holder is marked stale and read anew
 * once a row is added back.
 */
#include "calc/AggCollection.h"
#include "calc/AggBlockSums.h"

#include "objects/VariantRoutines.h"
#include "datasets/ControlsDisabled.h"
#include "datasets/DataSetRoutines.h"
#include "shells/PersistentDataSetShell.h"

#include "db/AggregateField.h"
#include "db/Field.h"

#include <QLoggingCategory>
#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcCalc, "tarnik.calc")

namespace {

// Walks the dataset's rows with its controls disabled and its detail
// datasets closed; the cursor, the controls and the details come back when
// the walk ends, however it ends.
class TWalkGuard {
public:
    explicit TWalkGuard(TDataSet *dataSet) : m_dataSet(dataSet)
    {
        DataSetDisableAndBookmark(m_dataSet, false, m_bookmark);
    }
    // Called once the guard stands, so that a failure while closing
    // restores the dataset too.
    void CloseDetails() { CloseDetailDataSets(m_dataSet, false, m_details); }
    // The restore runs on early returns and exceptions alike, since the callers hold the guard as
    // a local. The dataset gets its bookmark and controls back before the details are reopened.
    ~TWalkGuard()
    {
        DataSetRestoreAndEnable(m_dataSet, m_bookmark);
        ReopenDetailDataSets(m_dataSet, m_details);
    }
    // A copy would restore the cursor and reopen the details a second time.
    TWalkGuard(const TWalkGuard &) = delete;
    TWalkGuard &operator=(const TWalkGuard &) = delete;

private:
    TDataSet *m_dataSet;
    QString m_bookmark;
    std::vector<TDataSet *> m_details;
};

// Booleans are ordinal but are kept out, so they do not take the 64-bit integer path of the sums
// and extremes.
bool isIntegerValue(const Variant &v) { return v.IsOrdinal() && v.Type() != varBoolean; }

// acc + v (acc - v when subtract): integers stay integers while they fit,
// amounts stay amounts, everything else adds as floats.
Variant addValues(const Variant &acc, const Variant &v, bool subtract)
{
    if (acc.Type() == varDouble && v.Type() == varDouble)
        return Variant(subtract ? acc.ToDouble() - v.ToDouble() : acc.ToDouble() + v.ToDouble());
    // The overflow built-ins report a result that does not fit instead of wrapping it. Adding 1 to
    // 9223372036854775807 leaves this branch, fails the amounts test below because neither side is
    // an amount, and ends as a float sum.
    if (isIntegerValue(acc) && isIntegerValue(v)) {
        int64_t r;
        const bool overflow = subtract ? __builtin_sub_overflow(acc.ToInt64(), v.ToInt64(), &r)
                                       : __builtin_add_overflow(acc.ToInt64(), v.ToInt64(), &r);
        if (!overflow)
            return Variant(r);
    }
    // At least one side must be an amount and the other an amount or an integer; an amount with a
    // float is added in floats.
    const bool amounts = (acc.Type() == varCurrency || isIntegerValue(acc)) &&
        (v.Type() == varCurrency || isIntegerValue(v)) && (acc.Type() == varCurrency || v.Type() == varCurrency);
    if (amounts) {
        try {
            return Variant(subtract ? acc.ToCurrency() - v.ToCurrency() : acc.ToCurrency() + v.ToCurrency());
        } catch (const Exception &) {
            // Out of the amount's range: go on in floats.
        }
    }
    return Variant(subtract ? acc.ToDouble() - v.ToDouble() : acc.ToDouble() + v.ToDouble());
}

}   // namespace

// --- TAggItem ---------------------------------------------------------------------------

bool TAggItem::TLess::operator()(const Variant &a, const Variant &b) const
{
    // Gives mixed values one total order: numbers compare by value, so 9 comes before 10, while
    // two other values compare as text, so "10" comes before "9". With both kinds present, a least
    // value is thus a number and a greatest value a text.
    const bool an = a.IsNumeric(), bn = b.IsNumeric();
    if (an && bn)
        return a.ToDouble() < b.ToDouble();
    if (an != bn)
        return an;   // numbers before texts
    return VarToStr(a) < VarToStr(b);
}

// Sets the sum to 0 rather than Null, so a SUM over no rows reads 0. Products and extremes still
// read Null then, because resultOf looks at hasValue for them.
void TAggItem::TAccumulator::reset()
{
    value = Variant(0);
    hasValue = false;
    rows = 0;
    zeros = 0;
    factors = 0;
    extremeRows = 0;
    stale = false;
}

// Until the first reset the results are Null, which tells an item never calculated from one whose
// sum is 0.
TAggItem::TAggItem()
{
    m_all.value = Variant::Null();
    m_checked.value = Variant::Null();
}

TAggCollection *TAggItem::AggCollection() const { return qobject_cast<TAggCollection *>(Collection()); }

// Turns the stored state into the value callers see. The accumulator keeps the plain sum and the
// product without its zeros, because rows can be taken back out of those but not out of a finished
// average or a product that is already 0.
Variant TAggItem::resultOf(const TAccumulator &acc) const
{
    switch (m_sumFunction) {
    case sfSUM: return acc.value;
    case sfAvg:
        // The divisor counts the rows seen, Null ones included: 4, Null and 8 give 12 / 3 = 4.
        // With no rows counted, as after SetVarResult on a fresh item, the value is returned
        // undivided.
        if (acc.value.HasValue() && acc.rows != 0) {
            try {
                return Variant(acc.value.ToDouble() / acc.rows);
            } catch (const Exception &) {
                // The sum stays.
            }
        }
        return acc.value;
    case sfMul:
        // No factors but hasValue set means the value was put in through SetVarResult or
        // SetVarCheckedResult, so it is returned as it stands.
        if (acc.factors == 0)
            return acc.hasValue ? acc.value : Variant::Null();
        return acc.zeros > 0 ? Variant(0) : acc.value;
    case sfMin:
    case sfMax: return acc.hasValue ? acc.value : Variant::Null();
    }
    return acc.value;
}

Variant TAggItem::VarResult() const { return resultOf(m_all); }
Variant TAggItem::VarCheckedResult() const { return resultOf(m_checked); }

// Replaces only the value and its flag. The row and factor counts stay, so an average set this way
// is still divided by the rows already counted.
void TAggItem::SetVarResult(const Variant &value)
{
    m_all.value = value;
    m_all.hasValue = value.HasValue();
}

void TAggItem::SetVarCheckedResult(const Variant &value)
{
    m_checked.value = value;
    m_checked.hasValue = value.HasValue();
}

void TAggItem::SetAssociateField(const QString &name)
{
    m_associateField = name;
    invalidate();
}

// The parser treats AVG as its bare argument, so the averaging has to come from the sum function:
// "avg(PRICE)" compiles to the price alone and resultOf divides the sum by the rows.
void TAggItem::SetRowExpr(const QString &expr)
{
    m_rowExpr = expr;
    if (expr.trimmed().startsWith(QStringLiteral("AVG"), Qt::CaseInsensitive))
        m_sumFunction = sfAvg;
    invalidate();
}

// Needs no recompiling, because the function is read when a row is folded and when the result is
// asked for, not when the expression is compiled.
void TAggItem::SetSumFunction(TSumFunction f) { m_sumFunction = f; }

// Marks the programs of the whole collection as out of date, as they share one parser; the next
// prepare compiles them again. An item outside an aggregate collection has nothing to mark.
void TAggItem::invalidate()
{
    if (TAggCollection *c = AggCollection())
        c->m_compiled = false;
}

QString TAggItem::display(const Variant &value) const
{
    const TAggCollection *c = AggCollection();
    if (!c || !c->DataSet() || !value.HasValue())
        return QString();
    return FormatVariant(value, m_displayFormat);
}

QString TAggItem::DisplayResult() const { return display(VarResult()); }
QString TAggItem::DisplayCheckedResult() const { return display(VarCheckedResult()); }

void TAggItem::Assign(const TPersistent *source)
{
    const auto *other = qobject_cast<const TAggItem *>(source);
    if (!other) {
        TCollectionItem::Assign(source);
        return;
    }
    // The accumulators are copied whole, with their counts and stale marks, so rows can be added
    // to or taken from the copy without a recalculation.
    auto copy = [&] {
        m_all = other->m_all;
        m_checked = other->m_checked;
        m_rowExpr = other->m_rowExpr;
        m_sumFunction = other->m_sumFunction;
        invalidate();
    };
    if (Collection())
        Collection()->BatchUpdate(copy);
    else
        copy();
}

void TAggItem::ResetResults()
{
    m_all.reset();
    m_checked.reset();
}

// Borrows the format of the associated numeric field, but only while the item has none, so a
// format set by hand survives each recalculation.
void TAggItem::InitDisplayFormat()
{
    const TAggCollection *c = AggCollection();
    if (!m_displayFormat.isEmpty() || !c || !c->DataSet())
        return;
    if (auto *f = qobject_cast<TNumericField *>(c->DataSet()->FindField(m_associateField)))
        if (!f->DisplayFormat().isEmpty())
            m_displayFormat = f->DisplayFormat();
}

void TAggItem::accumulate(TAccumulator &acc, const Variant &value, bool remove) const
{
    switch (m_sumFunction) {
    case sfSUM:
    case sfAvg:
        acc.value = addValues(acc.value, value, remove);
        acc.hasValue = true;
        break;
    case sfMul: {
        // Zeros are only counted, never multiplied in, so that a zero can be taken away again.
        // Factors 2, 0 and 5 keep value 10 with zeros 1 and read as 0; removing the 0 brings zeros
        // to 0 and the result to 10, with no division by zero.
        const bool zero = value.ToDouble() == 0;
        if (remove) {
            if (acc.factors == 0)
                return;
            --acc.factors;
            if (zero)
                --acc.zeros;
            else
                acc.value = Variant(acc.value.ToDouble() / value.ToDouble());
            if (acc.factors == 0) {
                acc.value = Variant(0);
                acc.zeros = 0;
            }
        } else {
            // When all the factors so far are zeros, value holds no product yet, or a leftover
            // from factors since removed, so the first factor other than 0 replaces it instead of
            // multiplying it.
            if (zero)
                ++acc.zeros;
            else if (acc.factors == acc.zeros)   // the first factor other than 0
                acc.value = Variant(value.ToDouble());
            else
                acc.value = Variant(acc.value.ToDouble() * value.ToDouble());
            ++acc.factors;
        }
        acc.hasValue = acc.factors > 0;
        break;
    }
    case sfMin:
    case sfMax: {
        // Whole numbers are kept as 64-bit integers, as the sums keep them.
        const Variant v = isIntegerValue(value) ? Variant(value.ToInt64()) : value;
        // For a least value over 3, 3 and 5 the state is value 3, extremeRows 2, factors 3.
        // Removing both 3s leaves one factor and extremeRows 0, and the item goes stale, since the
        // 5 was counted but not remembered.
        if (remove) {
            // A value before the extreme was never added: nothing to take away.
            if (acc.factors == 0 || (!acc.stale && before(v, acc.value)))
                return;
            if (--acc.factors == 0) {
                acc.value = Variant(0);
                acc.extremeRows = 0;
                acc.stale = false;
            } else if (!acc.stale && !before(acc.value, v) && --acc.extremeRows == 0) {
                // The old value stays as a bound: no remaining value comes before it. That lets a
                // later row at or beyond the bound become the extreme without reading the dataset,
                // while one short of it, such as 4 after a lost 3, leaves the item stale.
                acc.stale = true;
            }
        } else {
            ++acc.factors;
            if (!acc.hasValue || before(v, acc.value) || (acc.stale && !before(acc.value, v))) {
                // A stale bound met by a value at least as extreme: every
                // other value is beyond it, so it is the extreme again.
                acc.value = v;
                acc.extremeRows = 1;
                acc.stale = false;
            } else if (!acc.stale && !before(acc.value, v)) {
                ++acc.extremeRows;
            }
        }
        acc.hasValue = acc.factors > 0;
        break;
    }
    }
}

// True when a is more extreme than b for this item. Swapping the arguments for sfMax lets
// accumulate use one set of rules for both directions; two values are equal when neither is before
// the other.
bool TAggItem::before(const Variant &a, const Variant &b) const
{
    const TLess less;
    return m_sumFunction == sfMax ? less(b, a) : less(a, b);
}

// Adds a row to the overall result and, when checked, to the checked one. Removing must be given
// the same value and check state as the adding was, or the counts and sums drift apart.
void TAggItem::addValue(const Variant &value, bool remove, bool checked)
{
    Variant v = value;
    // Null counts as the number 0 here, so with NumericOnly a Null row enters a least value or a
    // product as 0, whereas without it the row is skipped below.
    if (NumericOnly && !v.IsNumeric())
        v = Variant(0);
    const int step = remove ? -1 : 1;
    m_all.rows += step;
    if (checked)
        m_checked.rows += step;
    // The row has been counted by now, so a Null adds to the divisor of an average but not to the
    // sum.
    if (!v.HasValue())
        return;
    accumulate(m_all, v, remove);
    if (checked)
        accumulate(m_checked, v, remove);
}

// Reads the current row in the cheapest way prepare allowed: the associated field, a lone field
// read directly, or the compiled program. The last needs loadVariables to have run for this row.
Variant TAggItem::rowValue(TAggCollection *c)
{
    if (c->m_useFieldValues)
        return m_field ? m_field->Value() : Variant::Null();
    if (m_field) {
        // A lone field: its value as the parser would have it.
        if (m_field->IsNull())
            return Variant::Null();
        switch (m_fieldKind) {
        case fkFloat: return Variant(m_field->AsFloat());
        case fkInteger: return Variant(m_field->AsLargeInt());
        default: return TJParser::Normalize(m_field->Value());
        }
    }
    // The parser still holds an earlier row's value in the slot of a Null variable, so the flags
    // must be looked at before the program runs.
    for (int i : m_variables)
        if (c->m_nullVariables[size_t(i)])
            return Variant::Null();
    return c->m_parser.Run(m_program);
}

// Adds or removes the current row for this item alone. Unlike AddCurrentRow it does not read a
// stale extreme anew.
void TAggItem::AddRow(TDataSet *dataSet, bool remove, bool checked)
{
    TAggCollection *c = AggCollection();
    if (!c || !dataSet)
        return;
    c->prepare(dataSet, false);
    if (m_skipped)
        return;
    c->loadVariables();
    addValue(rowValue(c), remove, checked);
}

// --- TAggCollection ---------------------------------------------------------------------

TAggCollection::TAggCollection(TComponent *container) : TAggCollection(container, false) {}

TAggCollection::TAggCollection(TComponent *container, bool autoRecalc)
    : TCollection(&TAggItem::staticMetaObject, FactoryOf<TAggItem>(), container),
      AutoRecalc(autoRecalc),
      m_container(container)
{}

TAggCollection *TAggCollection::CreateStandalone() { return new TAggCollection(nullptr, true); }

TAggCollection::~TAggCollection() = default;

void TAggCollection::SetDataSet(TDataSet *dataSet)
{
    if (dataSet == m_dataSet)
        return;
    m_dataSet = dataSet;
    m_compiled = false;
}

void TAggCollection::Notification(TComponent *component, TOperation operation)
{
    if (operation == opRemove && component && component == m_dataSet)
        SetDataSet(nullptr);
}

void TAggCollection::SetUseFieldValues(bool on)
{
    m_useFieldValues = on;
    m_compiled = false;
}

// Any change to the list of items makes the compiled state out of date, as prepare fills it for
// all items in one pass.
void TAggCollection::Notify(TCollectionItem *item, TCollectionNotification action)
{
    m_compiled = false;
    TCollection::Notify(item, action);
}

void TAggCollection::ResetResults()
{
    for (int i = 0; i < Count(); ++i)
        GetItem(i)->ResetResults();
}

void TAggCollection::InitDisplayFormats()
{
    for (int i = 0; i < Count(); ++i)
        GetItem(i)->InitDisplayFormat();
}

// Works in two stages: compiling, done only when asked for or when something changed, and binding
// to field objects, done on every call. Items that read a field directly get no program variables
// loaded, which keeps loadVariables to the fields that running programs need.
void TAggCollection::prepare(TDataSet *dataSet, bool compile)
{
    if (compile || !m_compiled) {
        QStringList skipped;
        for (int i = 0; i < Count(); ++i) {
            TAggItem *item = GetItem(i);
            item->m_program.clear();
            item->m_variables.clear();
            item->m_direct = -1;
            item->m_skipped = false;
            if (m_useFieldValues)
                continue;
            item->m_program = m_parser.Compile(item->RowExpr());
            for (const TJParser::TItem &pi : item->m_program) {
                if (pi.Kind != pikVariable)
                    continue;
                // A negative reference means the parser had no slot left for the field. The whole
                // item is then skipped, and after a reset its sum stays 0 instead of being
                // computed from part of the expression.
                if (pi.Ref < 0)
                    item->m_skipped = true;
                else
                    item->m_variables.push_back(pi.Ref);
            }
            // An expression such as A * A + B names A twice; with duplicates removed, rowValue
            // tests each Null flag once.
            std::sort(item->m_variables.begin(), item->m_variables.end());
            item->m_variables.erase(std::unique(item->m_variables.begin(), item->m_variables.end()),
                                    item->m_variables.end());
            if (item->m_skipped) {
                item->m_program.clear();
                skipped << item->RowExpr();
            } else {
                item->m_direct = m_parser.DirectVariable(item->m_program);
            }
        }
        if (!skipped.isEmpty())
            qCWarning(lcCalc).noquote() << QStringLiteral("Sumy: ponad %1 różnych pól w wyrażeniach, pominięto: %2")
                                               .arg(TJParser::MaxVariables)
                                               .arg(skipped.join(QStringLiteral("; ")));
        m_compiled = true;
    }
    // Fields are bound at every preparation: a reopened dataset may have new
    // field objects.
    m_fields.assign(size_t(m_parser.VariableCount()), nullptr);
    m_nullVariables.assign(m_fields.size(), 0);
    m_items.clear();
    for (int i = 0; i < Count(); ++i) {
        TAggItem *item = GetItem(i);
        m_items.push_back(item);
        item->m_fieldKind = TAggItem::fkOther;
        if (m_useFieldValues) {
            item->m_field = dataSet->FindField(item->AssociateField());
            continue;
        }
        // An expression that is just one field bypasses the parser. Float and integer fields are
        // read with typed getters; other types go through TJParser::Normalize in rowValue.
        if (item->m_direct >= 0) {
            item->m_field = dataSet->FieldByName(m_parser.GetVariableName(item->m_direct));
            switch (item->m_field->DataType()) {
            case ftFloat: item->m_fieldKind = TAggItem::fkFloat; break;
            case ftSmallint:
            case ftInteger:
            case ftWord:
            case ftAutoInc:
            case ftLargeint: item->m_fieldKind = TAggItem::fkInteger; break;
            default: break;
            }
            continue;
        }
        item->m_field = nullptr;
        for (int v : item->m_variables)
            if (!m_fields[size_t(v)])
                m_fields[size_t(v)] = dataSet->FieldByName(m_parser.GetVariableName(v));
    }
}

// Copies the current row into the parser's slots, once for all items. Slots without a bound field
// are left out, and a Null only sets its flag.
void TAggCollection::loadVariables()
{
    for (size_t i = 0; i < m_fields.size(); ++i) {
        TField *f = m_fields[i];
        if (!f)
            continue;
        const Variant v = f->Value();
        m_nullVariables[i] = v.IsNull();
        if (!v.IsNull())
            m_parser.SetVariableAt(int(i), v);
    }
}

void TAggCollection::addRow(TDataSet *dataSet, bool remove, bool checked)
{
    if (!m_useFieldValues)
        loadVariables();
    for (TAggItem *item : m_items)
        if (!item->m_skipped)
            item->addValue(item->rowValue(this), remove, checked);
}

// For a changed row, call with remove while the old values are current and again without it once
// the new ones are in place. The check field is read on both calls, so a row leaves the checked
// result by its old mark and enters it by its new one.
void TAggCollection::AddCurrentRow(TDataSet *dataSet, bool remove, bool useCheck)
{
    if (!dataSet)
        return;
    const bool checked = useCheck && dataSet->FieldByName(CheckFieldName)->AsInteger() != 0;
    prepare(dataSet, false);
    addRow(dataSet, remove, checked);
    // A row added back completes a change: an extreme it did not restore
    // is read anew (a row taken away may yet come back, as when a check
    // mark changes).
    if (!remove)
        refreshStale(dataSet, useCheck);
}

// Rebuilds only the items whose extreme was lost and leaves the others as they are. It relies on
// the bindings its caller has just prepared.
void TAggCollection::refreshStale(TDataSet *dataSet, bool useCheck)
{
    std::vector<TAggItem *> stale;
    for (TAggItem *item : m_items)
        if (!item->m_skipped && item->Stale())
            stale.push_back(item);
    // This return also matters to sumInBlocks, where an empty list stands for all items.
    if (stale.empty())
        return;
    const TField *checkField = useCheck ? dataSet->FieldByName(CheckFieldName) : nullptr;
    // Both results are cleared even if only one was stale, because the pass below fills the
    // overall and the checked result together.
    for (TAggItem *item : stale)
        item->ResetResults();
    if (sumInBlocks(dataSet, checkField, stale))
        return;
    for (TAggItem *item : stale)
        item->ResetResults();
    TWalkGuard walk(dataSet);
    walk.CloseDetails();
    for (dataSet->First(); !dataSet->Eof(); dataSet->Next()) {
        if (!m_useFieldValues)
            loadVariables();
        const bool checked = checkField && checkField->AsInteger() != 0;
        for (TAggItem *item : stale)
            item->addValue(item->rowValue(this), false, checked);
    }
}

void TAggCollection::AddCurrentRowAndNotify(TDataSet *dataSet, bool remove, bool useCheck)
{
    AddCurrentRow(dataSet, remove, useCheck);
    OnCalcEvent(dataSet);
}

// Computes everything from scratch. An inactive or missing dataset leaves the results reset.
void TAggCollection::Recalculate(TDataSet *dataSet)
{
    ResetResults();
    if (!dataSet || !dataSet->Active())
        return;
    InitDisplayFormats();
    TWalkGuard walk(dataSet);
    walk.CloseDetails();
    // The row loop below has no First of its own, so it depends on the cursor standing on the
    // first record when the block pass declines.
    dataSet->First();
    ResetResults();
    if (Shell && OnlyChecked)
        CheckFieldName = Shell->CheckFieldName;
    const bool useCheck = Shell && OnlyChecked && !CheckFieldName.isEmpty();
    const TField *checkField = useCheck ? dataSet->FieldByName(CheckFieldName) : nullptr;
    // Must come before sumInBlocks, which reads the programs, the item list and the field bindings
    // set here.
    prepare(dataSet, true);
    if (sumInBlocks(dataSet, checkField))
        return;
    for (; !dataSet->Eof(); dataSet->Next()) {
        addRow(dataSet, false, checkField && checkField->AsInteger() != 0);
        OnCalcEvent(dataSet);
    }
}

// Tries to fill the items from the record store without moving the cursor. It is all or nothing:
// on false no item has been touched, so the caller can go on with the row walk.
bool TAggCollection::sumInBlocks(TDataSet *dataSet, const TField *checkField, const std::vector<TAggItem *> &only)
{
    // A recalculation tells each row to the calc event and to whoever
    // watches the cursor; reading some items anew tells no one.
    if (m_useFieldValues || (only.empty() && (OnCalcEvent || dataSet->ScrollObserved())))
        return false;
    // The block pass reads check marks as 32-bit cells straight from a store column, so a check
    // field of another kind, or one without a column, needs the walk.
    if (checkField && (checkField->StoreColumn() < 0 || checkField->DirectKind() != TColumnKind::Int32))
        return false;
    // Every row loads the variables of all running expressions: each must
    // be read plainly from its column.
    for (const TField *f : m_fields)
        if (f && (f->StoreColumn() < 0 || f->DirectKind() == TColumnKind::Variant))
            return false;
    TAggBlockSums sums;
    std::vector<TAggItem *> items;
    for (TAggItem *item : only.empty() ? m_items : only) {
        if (item->m_skipped)
            continue;
        using TFold = TAggBlockSums::TFold;
        const TFold fold = item->m_sumFunction == sfMul ? TFold::Product
            : item->m_sumFunction == sfMin              ? TFold::Min
            : item->m_sumFunction == sfMax              ? TFold::Max
                                                        : TFold::Sum;
        // One expression the blocks cannot do sends all items to the walk, since the rows would
        // have to be visited for it anyway.
        if (!sums.AddItem(m_parser, item->m_program, *dataSet, item->NumericOnly, fold))
            return false;
        items.push_back(item);
    }
    if (!sums.Run(*dataSet, checkField ? checkField->StoreColumn() : -1))
        return false;
    // Translates a block result into the accumulator the row path would have left, counts
    // included, so that later single-row changes can carry on from it.
    auto take = [](TAggItem &item, TAggItem::TAccumulator &acc, const TAggBlockSums::TSum &sum) {
        acc.rows = sum.rows;
        // Nothing but Nulls was seen: the row count is kept and the rest stays as the reset left
        // it, so a sum reads 0 and a product or extreme Null.
        if (sum.values == 0)
            return;
        switch (item.m_sumFunction) {
        case sfMul:
            acc.factors = sum.values;
            acc.zeros = sum.zeros;
            // With zeros only, as in 0 and 0, there is no product of other factors to take over,
            // so the value is 0 as after a reset.
            acc.value = sum.zeros == sum.values ? Variant(0) : Variant(sum.real);
            break;
        case sfMin:
        case sfMax:
            acc.factors = sum.values;
            acc.extremeRows = sum.extremeRows;
            acc.value = sum.floats > 0 ? Variant(sum.real) : Variant(sum.integer);
            break;
        default: acc.value = sum.floats > 0 ? Variant(sum.real) : Variant(sum.integer); break;
        }
        acc.hasValue = true;
    };
    for (size_t i = 0; i < items.size(); ++i) {
        take(*items[i], items[i]->m_all, sums.Result(int(i)).all);
        take(*items[i], items[i]->m_checked, sums.Result(int(i)).checked);
    }
    return true;
}

// Each line pairs a field with an aggregate field, as in "PRICE;TOTAL": the expression comes from
// the second, while the label, format, position and visibility come from the first. Lines without
// a semicolon, or with a name that does not resolve to the right kind of field, are passed over.
void TAggCollection::AddFromAggregateFields(const QStringList &lines)
{
    if (!m_dataSet)
        return;
    for (const QString &line : lines) {
        const int sep = line.indexOf(u';');
        if (sep < 0)
            continue;
        TField *field = m_dataSet->FindField(line.left(sep).trimmed());
        auto *agg = qobject_cast<TAggregateField *>(m_dataSet->FindField(line.mid(sep + 1).trimmed()));
        if (!field || !agg)
            continue;
        TAggItem *item = Add();
        item->SetRowExpr(agg->Expression());
        item->SetAssociateField(field->FieldName());
        item->SetDisplayLabel(field->DisplayLabel());
        item->FieldIndex = field->Index();
        item->FieldVisible = field->Visible();
        // Decided by the displayed field's type, not by the aggregate's, so rows without a number
        // count as 0 when the column itself is numeric.
        item->NumericOnly = IsNumericFieldType(field->DataType());
        if (auto *numeric = qobject_cast<TNumericField *>(field))
            item->SetDisplayFormat(numeric->DisplayFormat());
    }
}

void TAggCollection::AddFieldItems(const QString &fieldList)
{
    if (!m_dataSet)
        return;
    for (const QString &name : fieldList.split(u';', Qt::SkipEmptyParts)) {
        TField *field = m_dataSet->FindField(name.trimmed());
        if (!field)
            continue;
        TAggItem *item = Add();
        item->SetRowExpr(field->FieldName());
        item->SetAssociateField(field->FieldName());
        item->SetDisplayLabel(field->DisplayLabel());
    }
}

void TAggCollection::SetDataSetFields(TDataSet *dataSet, const QString &fieldList)
{
    SetDataSet(dataSet);
    AddFieldItems(fieldList);
}

// Searches from the end, so when several items share an associated field the one added last
// answers for it.
int TAggCollection::IndexOfField(const QString &name) const
{
    for (int i = Count() - 1; i >= 0; --i)
        if (GetItem(i)->AssociateField().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// An unknown name gives Null, the same as an item without a result, so the caller cannot tell the
// two apart.
Variant TAggCollection::GetResult(const QString &name, bool checked) const
{
    const int i = IndexOfField(name);
    if (i < 0)
        return Variant::Null();
    return checked ? GetItem(i)->VarCheckedResult() : GetItem(i)->VarResult();
}

QString TAggCollection::GetDisplayResult(const QString &name, bool checked) const
{
    const int i = IndexOfField(name);
    if (i < 0)
        return QString();
    return checked ? GetItem(i)->DisplayCheckedResult() : GetItem(i)->DisplayResult();
}

// The check field must be known first, as the handler looks it up by name for every row it moves.
void TAggCollection::HandleDataEvent(TDataSet *dataSet, int event, intptr_t info)
{
    if (event == deCheckMark && info > 0 && !CheckFieldName.isEmpty())
        HandleCheckChange(dataSet, info);
}

void TAggCollection::HandleCheckChange(TDataSet *dataSet, intptr_t info)
{
    // A single mark is handled as a pair of events. Checking a row worth 10 first takes 10 from
    // the overall result, then adds 10 to both, so the overall sum ends unchanged and the checked
    // one grows by 10.
    switch (info) {
    case cmBeforeCheck:
    case cmBeforeUncheck: AddCurrentRowAndNotify(dataSet, true, true); break;
    case cmAfterCheck:
    case cmAfterUncheck: AddCurrentRowAndNotify(dataSet, false, true); break;
    case cmAfterCheckAll:
        // With every row checked the two results are equal, so the copy saves a walk. It takes the
        // counts along, which later unchecking of single rows needs.
        for (int i = 0; i < Count(); ++i)
            GetItem(i)->m_checked = GetItem(i)->m_all;
        break;
    case cmAfterUncheckAll:
        for (int i = 0; i < Count(); ++i)
            GetItem(i)->m_checked.reset();
        break;
    default: break;
    }
}
