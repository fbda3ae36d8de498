#pragma once
// TDataSetProvider: hands the rows of an SQL dataset's statement to a client
// dataset, a packet at a time, and writes the client dataset's changes back
// (the resolver). The statement runs once; its result is buffered in the
// client library, so the one connection is free for other statements while
// the client dataset fetches the rest on demand.
//
// Resolving: each changed record becomes one INSERT, UPDATE or DELETE of the
// table the result comes from, its values bound as escaped literals. The
// WHERE clause follows UpdateMode and the provider flags of the source
// dataset's fields (a field the source does not have keeps the default
// flags): upWhereAll compares every pfInWhere column with its old value,
// upWhereChanged the keys and the changed columns, upWhereKeyOnly the keys
// (pfInKey, else the table's primary key). Old values compare exactly:
// texts byte for byte (case and trailing blanks count, memos included),
// bytes as bytes, FLOAT through the server's text of the value; keys compare
// plainly so the server finds the row by its index. An UPDATE or DELETE that
// finds no row is refused: another user changed or removed it meanwhile.
// Consecutive records that write the same columns go as one statement (a
// batch); a batch that finds fewer rows than records, or that the server
// refuses, leaves nothing written and is then written record by record, so
// each refused record is reported with its own error. A multi-row INSERT
// needs no savepoint for that (the server undoes a refused statement
// whole); updates and deletes, which can find fewer rows, go back to one.
//
// The whole apply is one transaction. A failure that ends the transaction on
// the server (a deadlock, a lock wait timeout the server answered with a
// rollback, a lost session) ends the apply: nothing is applied, and the
// caller gets ESQLError saying so (with the server's text, so a lost
// connection still reads as one). A deadlock victim's apply that owned its
// transaction is first run once more from its start.

#include "db/DBTypes.h"
#include "db/SqlCursor.h"
#include "db/SqlDataSet.h"
#include "core/Variant.h"

#include "core/Component.h"
#include "core/Exceptions.h"

#include <QPointer>
#include <functional>
#include <memory>

class TDataSet;
class TParams;

enum TProviderOption : uint32_t {
    poFetchBlobsOnDemand = 1u << 0,
    poFetchDetailsOnDemand = 1u << 1,
    poIncFieldProps = 1u << 2,
    poCascadeDeletes = 1u << 3,
    poCascadeUpdates = 1u << 4,
    poReadOnly = 1u << 5,
    poAllowMultiRecordUpdates = 1u << 6,
    poDisableInserts = 1u << 7,
    poDisableEdits = 1u << 8,
    poDisableDeletes = 1u << 9,
    poNoReset = 1u << 10,
    poAutoRefresh = 1u << 11,
    poPropogateChanges = 1u << 12,
    poAllowCommandText = 1u << 13,
    poRetainServerOrder = 1u << 14,
    poUseQuoteChar = 1u << 15,
    // New rows whose AUTO_INCREMENT key the server numbers go in batches
    // too: one multi-row INSERT each, the keys taken as the consecutive
    // numbers the server gives such a statement (read back and checked).
    // Only where the server numbers a statement's rows consecutively
    // (innodb_autoinc_lock_mode below 2); else such rows go one by one.
    poBatchNumberedInserts = 1u << 16
};
using TProviderOptions = uint32_t;

enum TUpdateMode : uint8_t { upWhereAll, upWhereChanged, upWhereKeyOnly };
enum TUpdateKind : uint8_t { ukModify, ukInsert, ukDelete };
enum TResolverResponse : uint8_t { rrSkip, rrAbort, rrMerge, rrApply, rrIgnore };

// A field of a delta's records.
struct TDeltaColumn {
    QString Name;
    TFieldType DataType = ftUnknown;
    bool AutoInc = false;
    bool ReadOnly = false;
    bool Hidden = false;   // not visible
    int Tag = 0;
    bool DataField = true;
};

// Where the records of a delta that keep no values of their own read them:
// the rows of the dataset the delta was made from.
class TDeltaRows {
public:
    virtual ~TDeltaRows() = default;
    // The field's value in the row (Null for a null cell).
    virtual Variant Value(int row, int field) const = 0;
    // Whether the field holds the same value in both rows.
    virtual bool Same(int rowA, int rowB, int field) const = 0;
};

// What the records of one delta share: their fields and the rows that those
// keeping no values of their own read them from.
struct TDeltaFields {
    std::vector<TDeltaColumn> Columns;
    std::unique_ptr<const TDeltaRows> Rows;
};

// One changed record as the resolver and its hooks see it. A hook may change
// the values to be written (SetNewValue) before the record is resolved. A
// record is small (a delta may hold a record for each of many thousands of
// rows): what it shares with the other records of its delta lies in one
// shared block, and its own values and error only when it has them.
class TDeltaRecord {
public:
    using Column = TDeltaColumn;

    // A record whose values live in a block of their own.
    TDeltaRecord(std::shared_ptr<const TDeltaFields> fields, TUpdateKind kind, int recordRow);
    // A record that reads its values from the rows of fields, so that a
    // delta of many records copies no values: the old ones from oldRow (-1:
    // none, every old value reads Empty), the new ones from newRow (-1:
    // none). A modification's new value of a field that holds the same in
    // both rows reads Empty, and a changed field read as Empty reads Null.
    // The rows must stay as they are while the record reads them; a record
    // given a value (SetOldValue, SetNewValue) keeps its values from then on.
    TDeltaRecord(std::shared_ptr<const TDeltaFields> fields, TUpdateKind kind, int recordRow, int oldRow, int newRow);
    TUpdateKind Kind() const { return m_kind; }
    int RecordRow() const { return m_recordRow; }
    int FieldCount() const { return int(m_fields->Columns.size()); }
    const Column &Field(int i) const { return m_fields->Columns[size_t(i)]; }
    int IndexOf(const QString &name) const;   // case-insensitive; -1 when absent

    // Old: the value the record had when read (modify, delete). New: the
    // value to write; Empty for a field a modification did not change.
    Variant OldValue(int i) const
    {
        if (m_values)
            return (*m_values)[size_t(i)];
        return m_oldRow >= 0 ? m_fields->Rows->Value(m_oldRow, i) : Variant();
    }
    Variant NewValue(int i) const
    {
        if (m_values)
            return (*m_values)[m_fields->Columns.size() + size_t(i)];
        if (m_newRow < 0 || (m_oldRow >= 0 && m_fields->Rows->Same(m_oldRow, m_newRow, i)))
            return Variant();
        Variant v = m_fields->Rows->Value(m_newRow, i);
        return m_oldRow >= 0 && v.IsEmpty() ? Variant::Null() : v;
    }
    void SetOldValue(int i, const Variant &v)
    {
        ownValues();
        (*m_values)[size_t(i)] = v;
    }
    void SetNewValue(int i, const Variant &v)
    {
        ownValues();
        (*m_values)[m_fields->Columns.size() + size_t(i)] = v;
    }
    bool Changed(int i) const
    {
        if (!m_values && m_oldRow >= 0)
            return m_newRow >= 0 && !m_fields->Rows->Same(m_oldRow, m_newRow, i);
        return !NewValue(i).IsEmpty();
    }
    // The value the record holds now: the new one when changed, else the old.
    Variant Value(int i) const { return Changed(i) || m_kind == ukInsert ? NewValue(i) : OldValue(i); }

    // The server's error of a refused record (see Failed).
    QString ErrorMessage() const { return m_error ? m_error->Message : QString(); }
    int ErrorCode() const { return m_error ? m_error->Code : 0; }
    void SetError(const QString &message, int code);

private:
    // Gives a record that reads its values from rows a block of its own
    // with every old and new value.
    void ownValues();

    struct TError {
        QString Message;
        int Code = 0;
    };
    std::shared_ptr<const TDeltaFields> m_fields;
    std::unique_ptr<std::vector<Variant>> m_values;   // every old value, then every new one
    std::unique_ptr<TError> m_error;
    int32_t m_recordRow;
    int32_t m_oldRow = -1;
    int32_t m_newRow = -1;
    TUpdateKind m_kind;

public:
    // Set by the resolver: written, or refused with the server's error
    // (declared last, where they fill the record's last word).
    bool Applied = false;
    bool Failed = false;
};
static_assert(sizeof(TDeltaRecord) <= 48);

// The failure of one record on apply.
class EUpdateError : public EDatabaseError {
public:
    EUpdateError(QString message, int errorCode) : EDatabaseError(std::move(message)), m_errorCode(errorCode) {}
    QString ClassName() const override { return QStringLiteral("EUpdateError"); }
    int ErrorCode() const { return m_errorCode; }

private:
    int m_errorCode;
};

using TBeforeUpdateRecordEvent =
    std::function<void(TComponent *sender, TDataSet *sourceDS, TDeltaRecord &delta, TUpdateKind kind, bool &applied)>;
using TAfterUpdateRecordEvent =
    std::function<void(TComponent *sender, TDataSet *sourceDS, TDeltaRecord &delta, TUpdateKind kind)>;
using TResolverErrorEvent = std::function<void(TComponent *sender, TDeltaRecord &delta, EUpdateError &e,
                                               TUpdateKind kind, TResolverResponse &response)>;
using TGetTableNameEvent = std::function<void(TComponent *sender, TDataSet *dataSet, QString &tableName)>;

class TDataSetProvider : public TComponent {
    Q_OBJECT
public:
    explicit TDataSetProvider(TComponent *owner = nullptr);
    ~TDataSetProvider() override;

    TSQLDataSet *DataSet() const { return m_dataSet.data(); }
    void SetDataSet(TSQLDataSet *dataSet);
    TProviderOptions Options() const { return m_options; }
    void SetOptions(TProviderOptions options) { m_options = options; }
    TUpdateMode UpdateMode() const { return m_updateMode; }
    void SetUpdateMode(TUpdateMode mode) { m_updateMode = mode; }

    // The client's statement for the source dataset (needs poAllowCommandText).
    void SetCommandText(const QString &text);

    // Fetching. OpenSource runs the source's statement (with the client's
    // parameters when given) and keeps the result; Cursor() then gives its
    // rows until its end; CloseSource frees what is left. Streamed, the rows
    // come from the server as they are read (for a reader that takes them
    // all at once: the connection is busy until then).
    void OpenSource(const TParams *params = nullptr, bool streamed = false);
    TSQLCursor *Cursor() const { return m_cursor.get(); }
    void CloseSource();

    // Resolving: writes every record not yet applied, in order, in one
    // transaction (unless the connection is already in one). Stops when the
    // errors exceed maxErrors (>= 0): then the transaction is rolled back and
    // no record counts as applied. Answers the number of refused records.
    // Raises, with no record applied, when a new text holds a character
    // Windows-1250 cannot hold (before anything is sent) and when the
    // server ends the transaction (see above); a deadlock that ends the
    // apply's own transaction is retried once first.
    int ApplyUpdates(std::vector<TDeltaRecord> &delta, int maxErrors);
    // The fields of inserted records of the last ApplyUpdates that the
    // server filled (a key it numbered, a column left without a value that
    // took its default), each now holding the server's value as its new
    // value: the client's row takes it, so that a later change or delete of
    // the row finds it. Valid until the delta changes or the next apply.
    struct TServerValue {
        const TDeltaRecord *Record;
        int Field;
    };
    const std::vector<TServerValue> &ServerValues() const { return m_serverValues; }
    // New rows of a batch whose keys the server numbers (poBatchNumberedInserts)
    // into Table go through a staging table instead of one INSERT: the
    // batch is written into the session's temporary table Stage (made by
    // Create when an apply first needs it), then Routine (CALLed without
    // arguments) moves the stage's rows into the table, numbering them
    // consecutively in the order written, leaves the stage empty and answers
    // one row: the first number given and the count of rows. A routine that
    // owns work the table's row triggers would do for each row does it once.
    // A refusal of the stage's insert or of the routine leaves nothing of
    // the batch (the routine empties the stage on every exit), and its
    // records are then written one by one into the table itself. A batch of
    // fewer than MinRows records goes into the table as one INSERT.
    struct TStagedInserts {
        QString Table;
        QString Stage;
        QString Create;
        QString Routine;
        size_t MinRows = 0;
    };
    void SetStagedInserts(TStagedInserts staged) { m_staged = std::move(staged); }
    const TStagedInserts &StagedInserts() const { return m_staged; }
    // The statement that would write one record (for tests and traces).
    QString UpdateSQL(const TDeltaRecord &delta, class TParams &params);

    TBeforeUpdateRecordEvent BeforeUpdateRecord;
    TAfterUpdateRecordEvent AfterUpdateRecord;
    TResolverErrorEvent OnUpdateError;
    TGetTableNameEvent OnGetTableName;

protected:
    // Called with every new cursor before its rows are read.
    virtual void PrepareCursor(TSQLCursor &cursor);
    virtual void DoBeforeUpdateRecord(TDataSet *sourceDS, TDeltaRecord &delta, TUpdateKind kind, bool &applied);

private:
    // How a column's old value is compared in a WHERE clause.
    enum class TCompare : uint8_t {
        Plain,            // col = value: numbers, dates, keys
        Text,             // byte for byte: case and trailing blanks count
        Binary,           // bytes as a hexadecimal literal
        FloatText,        // FLOAT: the server's text of the stored value
        DecimalRounded,   // DECIMAL of more than four decimals: as the amount read
        None              // never compared (spatial values)
    };
    struct Target {
        QString column;   // column in the table ("" when not written)
        TProviderFlags flags = DefaultProviderFlags;
        bool key = false;
        bool primary = false;   // part of the table's primary key
        bool autoIncrement = false;   // the table's AUTO_INCREMENT column
        TCompare compare = TCompare::Plain;
    };
    static TCompare compareOf(const TSQLColumn &column);
    void resolveTargets(const TDeltaRecord &delta);
    QString tableName();
    void resolveRecord(TDeltaRecord &delta);
    // The field of an insert whose value the server numbers (its
    // AUTO_INCREMENT column left without a value or given 0); -1 for none.
    int serverNumberedField(const TDeltaRecord &delta) const;
    // After an insert written alone: reads back the fields the server
    // filled, by the row's key (numbered: the key given).
    void readServerValues(TSQLConnection &conn, TDeltaRecord &delta, int numbered, uint64_t key);
    // The same after an insert batch (its rows' keys given), in one read.
    void readBatchServerValues(TSQLConnection &conn, const std::vector<TDeltaRecord *> &batch);
    // The same after an insert batch whose keys the server numbered from
    // first on (poBatchNumberedInserts): every row read back by its number
    // in one read, in the batch's order; raises when the rows found are not
    // the batch's (nothing is then known of which row is which).
    void readNumberedBatchValues(TSQLConnection &conn, const std::vector<TDeltaRecord *> &batch, int numbered,
                                 uint64_t first);
    // Whether a new record whose key the server numbers may join a batch.
    bool numberedInsertBatches(TSQLConnection &conn, const TDeltaRecord &delta, int numbered);
    // The WHERE conditions of one record (keys first), each value written by
    // value(); column names prefixed with qualifier.
    QStringList whereConditions(const TDeltaRecord &delta, const QString &qualifier,
                                const std::function<QString(const Variant &, TFieldType)> &value);

    // Batches: records of one kind writing the same columns go to the
    // server as one statement. The group a record
    // joins, or "" when it is written alone.
    QString batchGroup(const TDeltaRecord &delta);
    // Whether a batch can find the record's row by its old key values
    // (textKeys: also text keys, compared as literals rather than joined).
    bool keyJoinable(const TDeltaRecord &delta, bool textKeys) const;
    // Deletes of a batch go by a list of keys rather than a join.
    bool keyListDeletes() const;
    // One run of ApplyUpdates, in one transaction.
    int applyOnce(TSQLConnection &conn, std::vector<TDeltaRecord> &delta, int maxErrors);
    // Whether the table takes batches: a transactional engine (a short
    // update or delete batch is rolled back to its savepoint) and a key that is its whole primary
    // key (so each record finds at most one row). Asked once per source.
    bool tableTakesBatches(TSQLConnection &conn);
    // Writes the records as one statement; true when every record found its
    // row. Otherwise nothing of the batch stays written (a refused INSERT
    // undone by the server, an update or delete batch and a batch sent in
    // parts rolled back to a savepoint) and the caller writes the records
    // one by one.
    // An insert batch whose keys the server numbers tells, for each
    // statement sent, its first record and the number the server gave it
    // (firstNumbers); the caller reads the rows back once all are written.
    bool writeBatch(TSQLConnection &conn, const std::vector<TDeltaRecord *> &batch,
                    std::vector<std::pair<size_t, uint64_t>> *firstNumbers = nullptr);
    // into: the table the statement writes ("" for the provider's own).
    QString batchSQL(TSQLConnection &conn, const std::vector<TDeltaRecord *> &batch, const QString &into = {});
    // A staged insert batch (see SetStagedInserts): true with the first
    // number given when every record was written.
    bool writeStagedBatch(TSQLConnection &conn, const std::vector<TDeltaRecord *> &batch, uint64_t &first);
    TStagedInserts m_staged;
    uint64_t m_stagedRun = 0;   // the apply run the stage was made in
    int m_takesBatches = -1;   // unknown until asked
    bool m_consecutiveNumbers = false;   // known with m_takesBatches
    std::vector<TServerValue> m_serverValues;

    QPointer<TSQLDataSet> m_dataSet;
    TProviderOptions m_options = 0;
    TUpdateMode m_updateMode = upWhereAll;
    std::unique_ptr<TSQLCursor> m_cursor;
    std::vector<TSQLColumn> m_columns;
    QStringList m_originNames;
    std::vector<Target> m_targets;
    QString m_table;
};
