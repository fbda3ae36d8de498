#pragma once
// The aggregate of one number field over a dataset's visible rows, read
// from the record store's typed cells: the common footer expressions
// "SUM(f)", "AVG(f)", "COUNT(f)", "MIN(f)", "MAX(f)" and "COUNT(*)" over an
// integer, large integer, float or amount column. It gives what the
// expression's own evaluation gives (the same kinds of results, the same
// order of float additions, the first of equal extremes), without a
// Variant per row; any other expression or column kind is left to that
// evaluation.

#include "db/RecordStore.h"
#include "db/StoreExprData.h"
#include "core/Variant.h"

#include <QString>
#include <optional>
#include <span>
#include <vector>

// The result, or nothing when the expression is not of that form or its
// field is not such a column (the caller evaluates it then).
std::optional<Variant> TypedViewAggregate(const QString &expression, const TRecordStore &store,
                                          const std::vector<TStoreExprData::Column> &columns,
                                          std::span<const int32_t> rows);
