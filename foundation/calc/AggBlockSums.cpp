#include "calc/AggBlockSums.h"

#include "core/Currency.h"
#include "db/DataSet.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <limits>

namespace {

// Deeper programs are left to the parser.
constexpr int MaxDepth = 16;

// Float sums of up to eight items, each added in row order; the items'
// chains run side by side, each in a register of its own (an array of sums
// would be kept in memory, and every add would wait for the store before).
// Scaled: each value is multiplied by its item's factor first (1 for an
// item with none: exact), rounded as a product is before it is added (no
// fused multiply-add is made for this target), so that "column * number"
// needs no pass of its own.
template <int K, bool Scaled> void addFloats(const double *const *values, const double *scales, double *sums, int n)
{
    static_assert(K >= 1 && K <= 8);
    double s0 = sums[0], s1 = K > 1 ? sums[1] : 0, s2 = K > 2 ? sums[2] : 0, s3 = K > 3 ? sums[3] : 0;
    double s4 = K > 4 ? sums[4] : 0, s5 = K > 5 ? sums[5] : 0, s6 = K > 6 ? sums[6] : 0, s7 = K > 7 ? sums[7] : 0;
    const double *v0 = values[0], *v1 = values[K > 1 ? 1 : 0], *v2 = values[K > 2 ? 2 : 0],
                 *v3 = values[K > 3 ? 3 : 0], *v4 = values[K > 4 ? 4 : 0], *v5 = values[K > 5 ? 5 : 0],
                 *v6 = values[K > 6 ? 6 : 0], *v7 = values[K > 7 ? 7 : 0];
    const double k0 = scales[0], k1 = scales[K > 1 ? 1 : 0], k2 = scales[K > 2 ? 2 : 0], k3 = scales[K > 3 ? 3 : 0],
                 k4 = scales[K > 4 ? 4 : 0], k5 = scales[K > 5 ? 5 : 0], k6 = scales[K > 6 ? 6 : 0],
                 k7 = scales[K > 7 ? 7 : 0];
    auto value = [&](const double *v, double k, int r) {
        if constexpr (Scaled)
            return v[r] * k;
        else
            return v[r];
    };
    for (int r = 0; r < n; ++r) {
        s0 += value(v0, k0, r);
        if constexpr (K > 1)
            s1 += value(v1, k1, r);
        if constexpr (K > 2)
            s2 += value(v2, k2, r);
        if constexpr (K > 3)
            s3 += value(v3, k3, r);
        if constexpr (K > 4)
            s4 += value(v4, k4, r);
        if constexpr (K > 5)
            s5 += value(v5, k5, r);
        if constexpr (K > 6)
            s6 += value(v6, k6, r);
        if constexpr (K > 7)
            s7 += value(v7, k7, r);
    }
    const double out[8] = {s0, s1, s2, s3, s4, s5, s6, s7};
    for (int k = 0; k < K; ++k)
        sums[k] = out[k];
}

template <bool Scaled>
void addFloatGroupOf(const double *const *values, const double *scales, double *sums, int k, int n)
{
    switch (k) {
    case 1: addFloats<1, Scaled>(values, scales, sums, n); break;
    case 2: addFloats<2, Scaled>(values, scales, sums, n); break;
    case 3: addFloats<3, Scaled>(values, scales, sums, n); break;
    case 4: addFloats<4, Scaled>(values, scales, sums, n); break;
    case 5: addFloats<5, Scaled>(values, scales, sums, n); break;
    case 6: addFloats<6, Scaled>(values, scales, sums, n); break;
    case 7: addFloats<7, Scaled>(values, scales, sums, n); break;
    default: addFloats<8, Scaled>(values, scales, sums, n); break;
    }
}

void addFloatGroup(const double *const *values, const double *scales, bool scaled, double *sums, int k, int n)
{
    if (scaled)
        addFloatGroupOf<true>(values, scales, sums, k, n);
    else
        addFloatGroupOf<false>(values, scales, sums, k, n);
}

}   // namespace

int TAggBlockSums::inputFor(const TField *field)
{
    for (size_t i = 0; i < m_inputs.size(); ++i)
        if (m_inputs[i].column == field->StoreColumn())
            return int(i);
    TInput input;
    input.column = field->StoreColumn();
    input.kind = field->DirectKind();
    input.isFloat = input.kind == TColumnKind::Double || input.kind == TColumnKind::Currency;
    m_inputs.push_back(std::move(input));
    return int(m_inputs.size()) - 1;
}

bool TAggBlockSums::AddItem(const TJParser &parser, const TJParser::TProgram &program, const TDataSet &dataSet,
                            bool nullAsZero, TFold fold)
{
    TItem item;
    item.nullAsZero = nullAsZero;
    item.fold = fold;
    std::vector<bool> kinds;   // the compile-time stack: whether each value is a float
    for (const TJParser::TItem &pi : program) {
        switch (pi.Kind) {
        case pikVariable: {
            if (pi.Ref < 0)
                return false;
            const TField *field = dataSet.FindField(parser.GetVariableName(pi.Ref));
            if (!field || field->StoreColumn() < 0)
                return false;
            const TColumnKind kind = field->DirectKind();
            if (kind != TColumnKind::Int32 && kind != TColumnKind::Int64 && kind != TColumnKind::Double &&
                kind != TColumnKind::Currency)
                return false;
            const int input = inputFor(field);
            item.ops.push_back({opInput, m_inputs[size_t(input)].isFloat, input});
            if (std::find(item.inputs.begin(), item.inputs.end(), input) == item.inputs.end())
                item.inputs.push_back(input);
            kinds.push_back(m_inputs[size_t(input)].isFloat);
            break;
        }
        case pikInteger:
        case pikFloat: {
            const bool isFloat = pi.Kind == pikFloat;
            TConstant c;
            if (isFloat) {
                c.reals.assign(BlockRows, pi.Value.ToDouble());
            } else {
                // Widened once here: a float operation meeting the integer
                // reads these instead of converting it in every block.
                c.integers.assign(BlockRows, pi.Value.ToInt64());
                c.reals.assign(BlockRows, double(pi.Value.ToInt64()));
            }
            m_constants.push_back(std::move(c));
            item.ops.push_back({opConstant, isFloat, int(m_constants.size()) - 1});
            kinds.push_back(isFloat);
            break;
        }
        case pikFunction: {
            // A call's argument count comes just before it: one argument
            // of an identity call leaves the argument as the result.
            if (item.ops.empty() || item.ops.back().code != opConstant || item.ops.back().isFloat ||
                m_constants[size_t(item.ops.back().index)].integers[0] != 1 || !parser.IsIdentityCall(pi) ||
                kinds.size() < 2)
                return false;
            item.ops.pop_back();
            kinds.pop_back();
            break;
        }
        case pikOperator: {
            // The operator's text ("~" is the unary minus).
            TCode code;
            const QString text = pi.Value.ToString();
            if (text == u"+")
                code = opAdd;
            else if (text == u"-")
                code = opSub;
            else if (text == u"*")
                code = opMul;
            else if (text == u"/")
                code = opDiv;
            else if (text == u"~")
                code = opNeg;
            else
                return false;
            if (code == opNeg) {
                if (kinds.empty())
                    return false;
                item.ops.push_back({opNeg, kinds.back()});
                break;
            }
            if (kinds.size() < 2)
                return false;
            const bool right = kinds.back();
            kinds.pop_back();
            const bool isFloat = code == opDiv || right || kinds.back();
            kinds.back() = isFloat;
            item.ops.push_back({code, isFloat});
            break;
        }
        default: return false;   // texts and booleans
        }
        item.depth = std::max(item.depth, int(kinds.size()));
        if (item.depth > MaxDepth)
            return false;
    }
    if (kinds.size() != 1)
        return false;
    item.isFloat = kinds.back();
    item.small = item.ops.size() == 1 && item.ops[0].code == opInput &&
                 m_inputs[size_t(item.ops[0].index)].kind == TColumnKind::Int32;
    // A float column times a number (either way round), summed: the sum
    // multiplies each value as it adds it.
    if (fold == TFold::Sum && item.ops.size() == 3 && item.ops[2].code == opMul) {
        const TOp &x = item.ops[0], &y = item.ops[1];
        const TOp *input = x.code == opInput ? &x : y.code == opInput ? &y : nullptr;
        const TOp *constant = x.code == opConstant ? &x : y.code == opConstant ? &y : nullptr;
        if (input && constant && m_inputs[size_t(input->index)].isFloat) {
            item.scaledInput = input->index;
            item.scale = m_constants[size_t(constant->index)].reals[0];
        }
    }
    item.integers.assign(size_t(item.depth), std::vector<int64_t>(BlockRows));
    item.reals.assign(size_t(item.depth), std::vector<double>(BlockRows));
    item.widened.assign(size_t(item.depth) + 1, std::vector<double>(BlockRows));
    m_items.push_back(std::move(item));
    return true;
}

bool TAggBlockSums::evaluate(TItem &item, int n)
{
    struct TValue {
        bool isFloat;
        const int64_t *integers;
        const double *reals;
        bool constant = false;   // the same value in every row (its reals hold it widened)
    };
    TValue stack[MaxDepth];
    int top = 0;
    // The float values of a stack entry, widened into the level's buffer.
    auto reals = [&](const TValue &v, int level) -> const double * {
        if (v.isFloat || v.constant)
            return v.reals;
        double *out = item.widened[size_t(level)].data();
        for (int r = 0; r < n; ++r)
            out[r] = double(v.integers[r]);
        return out;
    };
    for (const TOp &op : item.ops) {
        switch (op.code) {
        case opInput: {
            const TInput &in = m_inputs[size_t(op.index)];
            stack[top++] = {in.isFloat, in.integers.data(), in.blockReals};
            break;
        }
        case opConstant: {
            const TConstant &c = m_constants[size_t(op.index)];
            stack[top++] = {op.isFloat, c.integers.data(), c.reals.data(), true};
            break;
        }
        case opNeg: {
            TValue &v = stack[top - 1];
            const int level = top - 1;
            v.constant = false;   // its values are the block's own from here
            if (v.isFloat) {
                double *out = item.reals[size_t(level)].data();
                for (int r = 0; r < n; ++r)
                    out[r] = -v.reals[r];
                v.reals = out;
            } else {
                int64_t *out = item.integers[size_t(level)].data();
                bool overflow = false;
                for (int r = 0; r < n; ++r) {
                    const bool lowest = v.integers[r] == std::numeric_limits<int64_t>::min();
                    overflow |= lowest;
                    out[r] = lowest ? 0 : -v.integers[r];
                }
                if (overflow)
                    return false;
                v.integers = out;
            }
            break;
        }
        default: {
            const TValue b = stack[--top];
            TValue &a = stack[top - 1];
            const int level = top - 1;
            if (!op.isFloat) {
                int64_t *out = item.integers[size_t(level)].data();
                bool overflow = false;
                // One loop per operation, the constant of "column op
                // constant" held in a register.
                const auto apply = [&](auto f) {
                    if (b.constant) {
                        const int64_t k = b.integers[0];
                        for (int r = 0; r < n; ++r)
                            overflow |= f(a.integers[r], k, &out[r]);
                    } else {
                        for (int r = 0; r < n; ++r)
                            overflow |= f(a.integers[r], b.integers[r], &out[r]);
                    }
                };
                switch (op.code) {
                case opAdd:
                    apply([](int64_t x, int64_t y, int64_t *v) { return __builtin_add_overflow(x, y, v); });
                    break;
                case opSub:
                    apply([](int64_t x, int64_t y, int64_t *v) { return __builtin_sub_overflow(x, y, v); });
                    break;
                default: apply([](int64_t x, int64_t y, int64_t *v) { return __builtin_mul_overflow(x, y, v); }); break;
                }
                if (overflow)
                    return false;
                a = {false, out, nullptr};
                break;
            }
            const double *x = reals(a, level);
            double *out = item.reals[size_t(level)].data();
            if (b.constant && op.code != opDiv) {
                const double k = b.reals[0];
                switch (op.code) {
                case opAdd:
                    for (int r = 0; r < n; ++r)
                        out[r] = x[r] + k;
                    break;
                case opSub:
                    for (int r = 0; r < n; ++r)
                        out[r] = x[r] - k;
                    break;
                default:
                    for (int r = 0; r < n; ++r)
                        out[r] = x[r] * k;
                    break;
                }
                a = {true, nullptr, out};
                break;
            }
            const double *y = reals(b, level + 1);
            switch (op.code) {
            case opAdd:
                for (int r = 0; r < n; ++r)
                    out[r] = x[r] + y[r];
                break;
            case opSub:
                for (int r = 0; r < n; ++r)
                    out[r] = x[r] - y[r];
                break;
            case opMul:
                for (int r = 0; r < n; ++r)
                    out[r] = x[r] * y[r];
                break;
            default: {
                bool zero = false;
                for (int r = 0; r < n; ++r) {
                    zero |= y[r] == 0;
                    out[r] = x[r] / y[r];
                }
                if (zero)
                    return false;
                break;
            }
            }
            a = {true, nullptr, out};
            break;
        }
        }
    }
    item.resultIntegers = stack[0].integers;
    item.resultReals = stack[0].reals;
    return true;
}

bool TAggBlockSums::addBlock(const int32_t *rows, int n, const TRecordStore &store, int checkColumn)
{
    // Rows that follow each other in the store (a dataset read and not
    // reordered) let float columns be read where they lie, without a copy.
    int32_t apart = 0;
    for (int r = 0; r < n; ++r)
        apart |= rows[r] ^ (rows[0] + r);
    const bool contiguous = apart == 0;
    for (TInput &in : m_inputs) {
        // The column's cells as one array, so that the loops read them directly.
        const void *cells = store.ColumnCells(in.column).cells;
        int64_t *integers = in.integers.data();
        double *reals = in.reals.data();
        in.blockReals = reals;
        if (!cells) {
            // A compact column (one value): read through the store.
            for (int r = 0; r < n; ++r) {
                if (in.kind == TColumnKind::Int32)
                    integers[r] = store.GetInt32(rows[r], in.column);
                else if (in.kind == TColumnKind::Int64)
                    integers[r] = store.GetInt64(rows[r], in.column);
                else if (in.kind == TColumnKind::Currency)
                    reals[r] = Currency::FromRaw(store.GetInt64(rows[r], in.column)).ToDouble();
                else
                    reals[r] = store.GetDouble(rows[r], in.column);
            }
            continue;
        }
        if (contiguous && in.kind == TColumnKind::Double) {
            in.blockReals = static_cast<const double *>(cells) + rows[0];
            continue;
        }
        switch (in.kind) {
        case TColumnKind::Int32:
            for (int r = 0; r < n; ++r)
                integers[r] = static_cast<const int32_t *>(cells)[rows[r]];
            break;
        case TColumnKind::Int64:
            for (int r = 0; r < n; ++r)
                integers[r] = static_cast<const int64_t *>(cells)[rows[r]];
            break;
        case TColumnKind::Currency:
            for (int r = 0; r < n; ++r)
                reals[r] = Currency::FromRaw(static_cast<const int64_t *>(cells)[rows[r]]).ToDouble();
            break;
        default:
            for (int r = 0; r < n; ++r)
                reals[r] = static_cast<const double *>(cells)[rows[r]];
            break;
        }
    }
    for (TItem &item : m_items) {
        if (item.fused) {
            item.resultReals = m_inputs[size_t(item.scaledInput)].blockReals;
            continue;
        }
        if (!evaluate(item, n))
            return false;
    }

    // Items whose rows all have values: float sums side by side, integer
    // sums one by one (an integer add does not wait long), the other folds
    // block by block.
    const double *floatValues[8];
    double floatScales[8];
    double floatSums[8];
    TSum *floatTargets[8];
    int group = 0;
    bool scaled = false;
    auto flush = [&] {
        addFloatGroup(floatValues, floatScales, scaled, floatSums, group, n);
        for (int k = 0; k < group; ++k)
            floatTargets[k]->real = floatSums[k];
        group = 0;
        scaled = false;
    };
    for (TItem &item : m_items) {
        TSum &all = item.result.all;
        all.rows += n;
        if (item.mayBeNull)
            continue;
        if (item.fold != TFold::Sum) {
            if (!foldBlock(item, n))
                return false;
            continue;
        }
        all.values += n;
        if (item.isFloat) {
            all.floats += n;
            floatValues[group] = item.resultReals;
            floatScales[group] = item.fused ? item.scale : 1.0;
            scaled = scaled || item.fused;
            floatSums[group] = all.real;
            floatTargets[group] = &all;
            if (++group == 8)
                flush();
        } else if (item.small) {
            // Values of 32 bits: a block's sum cannot leave 64 bits.
            int64_t block = 0;
            for (int r = 0; r < n; ++r)
                block += item.resultIntegers[r];
            if (__builtin_add_overflow(all.integer, block, &all.integer))
                return false;
        } else {
            bool overflow = false;
            int64_t sum = all.integer;
            for (int r = 0; r < n; ++r)
                overflow |= __builtin_add_overflow(sum, item.resultIntegers[r], &sum);
            if (overflow)
                return false;
            all.integer = sum;
        }
    }
    if (group > 0)
        flush();

    // Rows one by one: items with Null values, and the checked rows.
    bool nulls[BlockRows];
    bool checked[BlockRows];
    if (checkColumn >= 0)
        for (int r = 0; r < n; ++r)
            checked[r] = store.GetInt32(rows[r], checkColumn) != 0;
    for (TItem &item : m_items) {
        if (!item.mayBeNull && checkColumn < 0)
            continue;
        for (int r = 0; r < n; ++r) {
            nulls[r] = false;
            if (item.mayBeNull)
                for (int input : item.inputs)
                    nulls[r] = nulls[r] || store.IsNull(rows[r], m_inputs[size_t(input)].column);
        }
        for (int r = 0; r < n; ++r) {
            if (item.mayBeNull && !foldRow(item, item.result.all, r, nulls[r]))
                return false;
            if (checkColumn >= 0 && checked[r]) {
                ++item.result.checked.rows;
                if (!foldRow(item, item.result.checked, r, nulls[r]))
                    return false;
            }
        }
    }
    return true;
}

namespace {

// The least (or greatest) of a block's values and how many rows hold it,
// folded into the running extreme of the values seen before. Four chains of
// comparisons run side by side (one would wait for each before it); the
// count of equal rows and the test for a float that is no number run in one
// pass the compiler makes wide. False when a value is no number.
template <bool Least, typename T> bool foldExtreme(const T *values, int n, T &extreme, int &extremeRows, int seen)
{
    auto better = [](T a, T b) { return (Least ? a < b : a > b) ? a : b; };
    T b0 = values[0], b1 = values[0], b2 = values[0], b3 = values[0];
    int r = 0;
    for (; r + 4 <= n; r += 4) {
        b0 = better(values[r], b0);
        b1 = better(values[r + 1], b1);
        b2 = better(values[r + 2], b2);
        b3 = better(values[r + 3], b3);
    }
    for (; r < n; ++r)
        b0 = better(values[r], b0);
    const T best = better(better(b0, b1), better(b2, b3));
    int equal = 0;
    bool nan = false;
    for (r = 0; r < n; ++r) {
        equal += values[r] == best;
        if constexpr (std::is_floating_point_v<T>) {
            const T v = values[r];
            nan |= !(v == v);
        }
    }
    if (nan)
        return false;
    if (seen == 0 || (Least ? best < extreme : best > extreme)) {
        extreme = best;
        extremeRows = equal;
    } else if (best == extreme) {
        extremeRows += equal;
    }
    return true;
}

}   // namespace

bool TAggBlockSums::foldBlock(TItem &item, int n)
{
    TSum &all = item.result.all;
    const bool least = item.fold == TFold::Min;
    switch (item.fold) {
    case TFold::Product: {
        double product = all.real;
        int zeros = 0;
        for (int r = 0; r < n; ++r) {
            const double d = item.isFloat ? item.resultReals[r] : double(item.resultIntegers[r]);
            if (d == 0)
                ++zeros;
            else
                product *= d;
        }
        all.real = product;
        all.zeros += zeros;
        break;
    }
    case TFold::Min:
    case TFold::Max: {
        const bool folded = item.isFloat
            ? (least ? foldExtreme<true>(item.resultReals, n, all.real, all.extremeRows, all.values)
                     : foldExtreme<false>(item.resultReals, n, all.real, all.extremeRows, all.values))
            : (least ? foldExtreme<true>(item.resultIntegers, n, all.integer, all.extremeRows, all.values)
                     : foldExtreme<false>(item.resultIntegers, n, all.integer, all.extremeRows, all.values));
        if (!folded)
            return false;
        break;
    }
    case TFold::Sum: break;
    }
    all.values += n;
    if (item.isFloat)
        all.floats += n;
    return true;
}

bool TAggBlockSums::foldRow(const TItem &item, TSum &sum, int r, bool isNull)
{
    if (isNull) {
        if (!item.nullAsZero)
            return true;
        ++sum.values;   // an integer 0 changes no sum
        if (item.fold == TFold::Product)
            ++sum.zeros;
        // A 0 that may be the extreme would be an integer among floats:
        // left to the walk (Run does not take such items).
        return true;
    }
    const bool first = sum.values == 0;
    ++sum.values;
    if (item.isFloat)
        ++sum.floats;
    switch (item.fold) {
    case TFold::Sum:
        if (item.isFloat) {
            sum.real += item.resultReals[r];
            return true;
        }
        return !__builtin_add_overflow(sum.integer, item.resultIntegers[r], &sum.integer);
    case TFold::Product: {
        const double d = item.isFloat ? item.resultReals[r] : double(item.resultIntegers[r]);
        if (d == 0)
            ++sum.zeros;
        else
            sum.real *= d;
        return true;
    }
    case TFold::Min:
    case TFold::Max: {
        const bool least = item.fold == TFold::Min;
        auto fold = [&](auto v, auto &extreme) {
            if (first || (least ? v < extreme : v > extreme)) {
                extreme = v;
                sum.extremeRows = 1;
            } else if (v == extreme) {
                ++sum.extremeRows;
            }
        };
        if (item.isFloat) {
            if (std::isnan(item.resultReals[r]))
                return false;
            fold(item.resultReals[r], sum.real);
        } else {
            fold(item.resultIntegers[r], sum.integer);
        }
        return true;
    }
    }
    return true;
}

bool TAggBlockSums::Run(const TDataSet &dataSet, int checkColumn)
{
    const TRecordStore &store = dataSet.Records();
    for (TInput &in : m_inputs) {
        in.mayBeNull = store.HasNulls(in.column);
        if (in.isFloat)
            in.reals.assign(BlockRows, 0);
        else
            in.integers.assign(BlockRows, 0);
    }
    for (TItem &item : m_items) {
        item.result = {};
        item.mayBeNull = std::any_of(item.inputs.begin(), item.inputs.end(),
                                     [&](int input) { return m_inputs[size_t(input)].mayBeNull; });
        // A Null taken as the integer 0 may be the extreme of floats: the
        // walk keeps its kind.
        if ((item.fold == TFold::Min || item.fold == TFold::Max) && item.mayBeNull && item.nullAsZero)
            return false;
        if (item.fold == TFold::Product)
            item.result.all.real = item.result.checked.real = 1;
        // The rows one by one (Nulls, checked rows) read an item's values
        // as evaluated: the multiply is folded into the sum only without them.
        item.fused = item.scaledInput >= 0 && !item.mayBeNull && checkColumn < 0;
    }
    const std::span<const int32_t> rows = dataSet.ViewRows();
    for (size_t at = 0; at < rows.size(); at += BlockRows) {
        const int n = int(std::min<size_t>(BlockRows, rows.size() - at));
        if (!addBlock(rows.data() + at, n, store, checkColumn))
            return false;
    }
    return true;
}
