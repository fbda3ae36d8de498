#pragma once
// The rows of a record store as the data of an expression: filters and
// constraints read store rows directly, aggregates walk a list of rows
// (a dataset's view). Text cells are read in place, without a QString.

#include "db/Expression.h"
#include "db/RecordStore.h"

#include <vector>

class TStoreExprData : public IExprData {
public:
    struct Column {
        QString Name;
        int StoreColumn = -1;
        TExprFieldInfo Info = {};
    };

    TStoreExprData(const TRecordStore &store, std::vector<Column> columns, const std::vector<int32_t> *rows = nullptr)
        : m_store(store),
          m_columns(std::move(columns)),
          m_rows(rows)
    {}

    int ExprFieldIndex(const QString &name) const override
    {
        for (size_t i = 0; i < m_columns.size(); ++i)
            if (m_columns[i].Name.compare(name, Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    }

    Variant ExprFieldValue(int row, int field) const override
    {
        return m_store.GetValue(storeRow(row), m_columns[size_t(field)].StoreColumn);
    }

    TExprFieldInfo ExprFieldInfo(int field) const override { return m_columns[size_t(field)].Info; }

    int ExprRowCount() const override { return m_rows ? int(m_rows->size()) : m_store.RowCount(); }

    int ExprFieldText(int row, int field, QStringView &text) const override
    {
        const int col = m_columns[size_t(field)].StoreColumn;
        if (m_store.Kind(col) != TColumnKind::String)
            return -1;
        const int r = storeRow(row);
        if (m_store.IsNull(r, col))
            return 0;
        text = m_store.GetStringView(r, col);
        return 1;
    }

private:
    int storeRow(int row) const { return m_rows ? (*m_rows)[size_t(row)] : row; }

    const TRecordStore &m_store;
    std::vector<Column> m_columns;
    const std::vector<int32_t> *m_rows;
};
