#include "db/ViewAggregate.h"

#include "core/Currency.h"

#include <QRegularExpression>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace {

enum class TFunction { Sum, Avg, Count, Min, Max };

// The cells of a compact column: one value for every row.
template <typename T> struct TOneValue {
    T value;
    T operator[](int32_t) const { return value; }
};

// The sum, average or count of the values of one typed column, as the
// expression's evaluation folds them: whole numbers add as 64-bit integers
// (a float sum once they overflow), amounts as amounts (likewise), floats
// as floats in row order; an average divides the float sum by the values.
template <typename T, typename Cells>
Variant fold(TFunction function, const Cells &cells, const TRecordStore &store, int col, TColumnKind kind,
             std::span<const int32_t> rows)
{
    int64_t count = 0;
    int64_t isum = 0;
    double dsum = 0;
    bool overflow = false;
    T best{};
    bool hasBest = false;
    // One loop per function, with the test for Null only where the column
    // has Nulls: the loop does no more per row than its function needs.
    auto each = [&](auto &&body) {
        if (store.HasNulls(col)) {
            for (const int32_t row : rows)
                if (!store.IsNull(row, col)) {
                    ++count;
                    body(cells[row]);
                }
        } else {
            count = int64_t(rows.size());
            for (const int32_t row : rows)
                body(cells[row]);
        }
    };
    switch (function) {
    case TFunction::Sum:
    case TFunction::Avg:
        if constexpr (std::is_same_v<T, double>) {
            each([&](T v) { dsum += v; });
        } else if constexpr (std::is_same_v<T, int32_t>) {
            // 32-bit values: no sum of a view's rows leaves 64 bits.
            each([&](T v) { isum += v; });
            dsum = double(isum);
        } else {
            const bool currency = kind == TColumnKind::Currency;
            each([&](T v) {
                dsum += currency ? Currency::FromRaw(v).ToDouble() : double(v);
                overflow = overflow || __builtin_add_overflow(isum, int64_t(v), &isum);
            });
        }
        break;
    case TFunction::Min:
        // A float that is no number is never less: the first value stays.
        each([&](T v) {
            if (!hasBest || v < best)
                best = v;
            hasBest = true;
        });
        break;
    case TFunction::Max:
        each([&](T v) {
            if (!hasBest || v > best)
                best = v;
            hasBest = true;
        });
        break;
    case TFunction::Count:
        each([](T) {});
        break;
    }
    auto integer = [](int64_t v) { return v >= INT32_MIN && v <= INT32_MAX ? Variant(int(v)) : Variant(v); };
    switch (function) {
    case TFunction::Count: return integer(count);
    case TFunction::Min:
    case TFunction::Max:
        if (!hasBest)
            return Variant::Null();
        if constexpr (std::is_same_v<T, double>)
            return Variant(best);
        else if (kind == TColumnKind::Currency)
            return Variant(Currency::FromRaw(int64_t(best)));
        else if (kind == TColumnKind::Int32)
            return Variant(int(best));
        else
            return Variant(int64_t(best));
    case TFunction::Sum:
        if (count == 0)
            return Variant::Null();
        if constexpr (!std::is_same_v<T, double>) {
            if (!overflow)
                return kind == TColumnKind::Currency ? Variant(Currency::FromRaw(isum)) : integer(isum);
        }
        return Variant(dsum);
    case TFunction::Avg: break;
    }
    if (count == 0)
        return Variant::Null();
    return Variant(dsum / double(count));
}

}   // namespace

std::optional<Variant> TypedViewAggregate(const QString &expression, const TRecordStore &store,
                                          const std::vector<TStoreExprData::Column> &columns,
                                          std::span<const int32_t> rows)
{
    // One call of a name without brackets (a name made of letters, digits
    // and underscores, as the expression's own reading takes it), or
    // COUNT(*).
    static const QRegularExpression form(QStringLiteral(R"(^\s*(SUM|AVG|COUNT|MIN|MAX)\s*\(\s*(\*|\w+)\s*\)\s*$)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(expression);
    if (!match.hasMatch())
        return std::nullopt;
    const QString function = match.captured(1).toUpper();
    const QString name = match.captured(2);
    if (name == u"*") {
        if (function != u"COUNT")
            return std::nullopt;
        return Variant(int(rows.size()));
    }
    // Words that are values or operators, and names that begin with a digit,
    // are not fields.
    if (name[0].isDigit())
        return std::nullopt;
    for (const char *word : {"NULL", "TRUE", "FALSE", "AND", "OR", "NOT", "IS", "LIKE"})
        if (name.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            return std::nullopt;
    const TStoreExprData::Column *column = nullptr;
    for (const TStoreExprData::Column &c : columns)
        if (c.Name.compare(name, Qt::CaseInsensitive) == 0) {
            column = &c;
            break;
        }
    // A FLOAT column's values are read as floats of seven digits: left to
    // the evaluation.
    if (!column || column->Info.Single)
        return std::nullopt;
    const TFunction f = function == u"SUM" ? TFunction::Sum
        : function == u"AVG"               ? TFunction::Avg
        : function == u"COUNT"             ? TFunction::Count
        : function == u"MIN"               ? TFunction::Min
                                           : TFunction::Max;
    const int col = column->StoreColumn;
    const TColumnKind kind = store.Kind(col);
    const void *cells = store.ColumnCells(col).cells;
    if (!cells) {
        // A compact column: every non-Null cell holds the value of the
        // first non-Null row, folded as the cells would be.
        int32_t held = -1;
        for (const int32_t row : rows)
            if (!store.IsNull(row, col)) {
                held = row;
                break;
            }
        switch (kind) {
        case TColumnKind::Int32:
            return fold<int32_t>(f, TOneValue<int32_t>{held < 0 ? 0 : store.GetInt32(held, col)}, store, col, kind,
                                 rows);
        case TColumnKind::Int64:
        case TColumnKind::Currency:
            return fold<int64_t>(f, TOneValue<int64_t>{held < 0 ? 0 : store.GetInt64(held, col)}, store, col, kind,
                                 rows);
        case TColumnKind::Double:
            return fold<double>(f, TOneValue<double>{held < 0 ? 0 : store.GetDouble(held, col)}, store, col, kind,
                                rows);
        default: return std::nullopt;
        }
    }
    switch (kind) {
    case TColumnKind::Int32: return fold<int32_t>(f, static_cast<const int32_t *>(cells), store, col, kind, rows);
    case TColumnKind::Int64:
    case TColumnKind::Currency: return fold<int64_t>(f, static_cast<const int64_t *>(cells), store, col, kind, rows);
    case TColumnKind::Double: return fold<double>(f, static_cast<const double *>(cells), store, col, kind, rows);
    default: return std::nullopt;
    }
}
