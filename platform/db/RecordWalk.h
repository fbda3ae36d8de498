#pragma once
// TRecordWalk and TColumnReader: code that reads every visible record of a
// dataset (totals, exports, prints, indexes of its own) walks them here
// instead of moving the cursor. The walk takes the view's rows once and the
// readers take their column's cells once; a read is then the cell at the
// record's row, with no check of the field's binding, the state or the
// cursor per read. The cursor does not move and no event fires.
//
// What is checked, and when:
// - A reader is bound when it is made: to its field's store column when
//   the field reads cells of the reader's kind as they stand (see
//   TField::DirectReadKind), else it reads the field itself at the
//   walked record (calculated and lookup fields, other kinds: the
//   field's own getter, through a TRecordPeek).
// - Next checks one number of the dataset (WalkVersion): when a record was
//   added, removed or posted, the view rebuilt or the store's cells moved
//   since, the walk takes the rows again and rebinds every reader before
//   the next record (it keeps its position number, as the cursor does, so
//   a record deleted at the walk's position makes it pass over the one that
//   followed). Nothing read through a walk points into freed memory.
// - A reader with no cells to read (a column held as one value, a field
//   read through its getters) has its value taken by Next for each record,
//   the getters' under a TRecordPeek of the record. A read itself never
//   calls a function: a loop summing floats keeps its sums in registers
//   (any call in the loop would make the compiler keep them in memory).
// The walk reads the records as the store holds them: a record being
// edited reads as it was posted, except through readers of fields without
// cells, which read what the field shows there. Readers are made after
// their walk and must not outlive it; a record (TWalkRecord) is good until
// the next Next, and so is a text a reader of a field's getter gives.

#include "db/DataSet.h"
#include "db/RecordStore.h"
#include "core/Currency.h"
#include "core/DateTime.h"

#include <QStringView>
#include <cstdint>
#include <span>
#include <vector>

class TColumnReaderBase;

// The walked record a reader reads: the store row, made only by the walk
// (held as a pointer-sized number, so that a read indexes cells with it as
// it stands).
class TWalkRecord {
public:
    std::ptrdiff_t Row() const { return m_row; }

private:
    friend class TRecordWalk;
    explicit TWalkRecord(std::ptrdiff_t row) : m_row(row) {}
    std::ptrdiff_t m_row;
};

class TRecordWalk {
public:
    explicit TRecordWalk(TDataSet &dataSet);
    ~TRecordWalk();
    TRecordWalk(const TRecordWalk &) = delete;
    TRecordWalk &operator=(const TRecordWalk &) = delete;

    // To the first record, then to each next one; false after the last.
    bool Next()
    {
        if (m_dataSet.WalkVersion() != m_check) [[unlikely]]
            return slowNext();
        if (m_next == m_end) [[unlikely]] {
            m_row = -1;
            return false;
        }
        m_row = *m_next++;
        return true;
    }
    // The walked record (after a Next that gave true).
    TWalkRecord Record() const { return TWalkRecord(m_row); }
    // The view position of the walked record, and how many the view holds.
    int Position() const { return int(m_next - m_rows) - 1; }
    int Count() const { return int(m_end - m_rows); }
    TDataSet &DataSet() const { return m_dataSet; }

private:
    friend class TColumnReaderBase;
    // Next when the dataset changed or readers take their values: takes
    // the rows and cells again when they may have moved, and the values
    // of the readers without cells at the new record.
    [[gnu::cold, gnu::noinline]] bool slowNext();
    void takeRows();
    // The values of the readers without cells at the walked record.
    void takeValues();
    bool onRecord() const { return m_row >= 0; }

    TDataSet &m_dataSet;
    // The dataset's WalkVersion when the rows and cells were taken, and
    // what Next compares it with: another number while readers take their
    // values, so that one comparison a record covers both.
    uint64_t m_version = 0;
    uint64_t m_check = 0;
    const int32_t *m_rows = nullptr;
    const int32_t *m_next = nullptr;
    const int32_t *m_end = nullptr;
    std::ptrdiff_t m_row = -1;
    std::vector<TColumnReaderBase *> m_readers;
};

// What every reader shares: its field, its column and where its cells lie.
class TColumnReaderBase {
public:
    virtual ~TColumnReaderBase();
    TColumnReaderBase(const TColumnReaderBase &) = delete;
    TColumnReaderBase &operator=(const TColumnReaderBase &) = delete;
    // Whether the reader reads the store's cells (else its value is taken
    // at each record).
    bool ReadsCells() const { return m_cells.cells != nullptr; }

protected:
    TColumnReaderBase(TRecordWalk &walk, const TField *field, TColumnKind kind);
    // Binds the reader and, on a record, takes its value there (made in the
    // derived class's constructor, when the value has its place).
    void start();
    const TRecordStore &store() const { return m_walk.m_dataSet.Records(); }

    TRecordWalk &m_walk;
    const TField *m_field;
    // Null when the column has no cells (compact) or the field is read.
    TRecordStore::TColumnCells m_cells;
    // The store column read (with cells or not), -1 for the field's getter.
    int m_column = -1;

private:
    friend class TRecordWalk;
    void bind();
    // The value at a store row into the reader: from the store when it has
    // a column, else from the field (the record peeked by the walk).
    virtual void take(int row) = 0;
    TColumnKind m_kind;
};

// A reader of one field's values of the kind K at the walk's records, as
// the field's typed read of that kind gives them (Null as 0 or no text):
// Int32 AsInteger, Int64 AsLargeInt, Double AsFloat, Currency AsCurrency,
// DateTime AsDateTime, String AsStringView (a view good until the store
// is cleared; for a field read through its getter, until the next Next).
template <TColumnKind K> class TColumnReader final : public TColumnReaderBase {
    static_assert(K == TColumnKind::Int32 || K == TColumnKind::Int64 || K == TColumnKind::Double ||
                  K == TColumnKind::Currency || K == TColumnKind::DateTime || K == TColumnKind::String);

public:
    using Value = std::conditional_t<
        K == TColumnKind::Int32, int,
        std::conditional_t<K == TColumnKind::Int64, int64_t,
                           std::conditional_t<K == TColumnKind::Currency, Currency,
                                              std::conditional_t<K == TColumnKind::String, QStringView, double>>>>;

    TColumnReader(TRecordWalk &walk, const TField *field) : TColumnReaderBase(walk, field, K) { start(); }

    Value operator()(TWalkRecord record) const
    {
        const void *cells = m_cells.cells;
        if (!cells) [[unlikely]]
            return m_value;
        const std::ptrdiff_t row = record.Row();
        if constexpr (K == TColumnKind::Int32)
            return static_cast<const int32_t *>(cells)[row];
        else if constexpr (K == TColumnKind::Int64)
            return static_cast<const int64_t *>(cells)[row];
        else if constexpr (K == TColumnKind::Currency)
            return Currency::FromRaw(static_cast<const int64_t *>(cells)[row]);
        else if constexpr (K == TColumnKind::String)
            return TRecordStore::TextAt(m_cells, row);
        else
            return static_cast<const double *>(cells)[row];
    }

private:
    void take(int row) override
    {
        if (m_column >= 0) {
            const TRecordStore &s = store();
            if constexpr (K == TColumnKind::Int32)
                m_value = s.GetInt32(row, m_column);
            else if constexpr (K == TColumnKind::Int64)
                m_value = s.GetInt64(row, m_column);
            else if constexpr (K == TColumnKind::Currency)
                m_value = Currency::FromRaw(s.GetInt64(row, m_column));
            else if constexpr (K == TColumnKind::String)
                m_value = s.GetStringView(row, m_column);
            else
                m_value = s.GetDouble(row, m_column);
            return;
        }
        const TField &f = *m_field;
        if constexpr (K == TColumnKind::Int32)
            m_value = f.AsInteger();
        else if constexpr (K == TColumnKind::Int64)
            m_value = f.AsLargeInt();
        else if constexpr (K == TColumnKind::Currency)
            m_value = f.AsCurrency();
        else if constexpr (K == TColumnKind::String) {
            m_text = f.AsStringView().toString();
            m_value = m_text;
        } else if constexpr (K == TColumnKind::DateTime)
            m_value = f.AsDateTime();
        else
            m_value = f.AsFloat();
    }

    Value m_value{};
    QString m_text;   // String: a field's text read through its getter
};

using TIntegerReader = TColumnReader<TColumnKind::Int32>;
using TLargeIntReader = TColumnReader<TColumnKind::Int64>;
using TFloatReader = TColumnReader<TColumnKind::Double>;
using TCurrencyReader = TColumnReader<TColumnKind::Currency>;
using TDateTimeReader = TColumnReader<TColumnKind::DateTime>;
using TTextReader = TColumnReader<TColumnKind::String>;
