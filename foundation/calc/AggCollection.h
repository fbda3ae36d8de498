#pragma once
// Aggregates computed on the client by walking a dataset's records: each
// TAggItem evaluates a row expression ("Sum(wartnet)") per record with the
// collection's parser, accumulates it by its summary function, and keeps two
// results, over all rows and over the rows the user has checked. The
// collection recomputes all items at once and keeps the checked results up
// to date incrementally when rows are checked or unchecked (the check-mark
// data event of the shell's tag tool).
//
// Each recalculation compiles every row expression once and binds its names
// to the dataset's fields; a row then costs one evaluation per item. A Null
// field makes the row's value empty for the items that name it (the row
// still counts for averages); sfMul, sfMin and sfMax start from the first
// value. The parser holds at most 60 variables: an item whose names do not
// all fit takes no part (its results stay empty) and a warning is logged.
//
// A least or greatest value keeps only the extreme and how many rows hold
// it, not every value: taking away the last row that holds it leaves the
// result unknown until a value at least as extreme comes back (a row
// checked again) or the collection reads that item's rows anew after the
// change (AddCurrentRow does, without telling OnCalcEvent).

#include "calc/JParser.h"
#include "core/Collection.h"
#include "core/Event.h"
#include "core/Variant.h"
#include "db/DataSet.h"

#include <QString>
#include <QStringList>
#include <vector>

class TAggCollection;
class TField;
class TPersistentDataSetShell;
class TComponent;

class TAggItem : public TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(Variant VarResult READ VarResult WRITE SetVarResult)
    Q_PROPERTY(Variant VarCheckedResult READ VarCheckedResult WRITE SetVarCheckedResult)
    Q_PROPERTY(int FooterLevel READ FooterLevel WRITE SetFooterLevel)
    Q_PROPERTY(QString AssociateField READ AssociateField WRITE SetAssociateField)
    Q_PROPERTY(QString DisplayFormat READ DisplayFormat WRITE SetDisplayFormat)
    Q_PROPERTY(QString RowExpr READ RowExpr WRITE SetRowExpr)
    Q_PROPERTY(TSumFunction SumFunction READ SumFunction WRITE SetSumFunction)
    Q_PROPERTY(QString DisplayResult READ DisplayResult)
    Q_PROPERTY(QString DisplayCheckedResult READ DisplayCheckedResult)
    Q_PROPERTY(QString DisplayLabel READ DisplayLabel WRITE SetDisplayLabel)
    Q_CLASSINFO("Default.FooterLevel", "-1")
    Q_CLASSINFO("Default.DisplayFormat", "###,##0.00")
    Q_CLASSINFO("Default.SumFunction", "sfSUM")
public:
    enum TSumFunction { sfSUM, sfMul, sfAvg, sfMin, sfMax };
    Q_ENUM(TSumFunction)

    // Results Null, sfSUM, footer -1, "###,##0.00", field visible.
    TAggItem();

    // Over all rows; for sfAvg the sum divided by the row count (a division
    // that fails leaves the sum). Null before the first calculation and, for
    // sfMul, sfMin and sfMax, while no row gave a value.
    Variant VarResult() const;
    void SetVarResult(const Variant &value);
    // Over the checked rows; for sfAvg divided by the checked row count.
    Variant VarCheckedResult() const;
    void SetVarCheckedResult(const Variant &value);
    int FooterLevel() const { return m_footerLevel; }
    void SetFooterLevel(int level) { m_footerLevel = level; }
    QString AssociateField() const { return m_associateField; }
    void SetAssociateField(const QString &name);
    QString DisplayFormat() const { return m_displayFormat; }
    void SetDisplayFormat(const QString &format) { m_displayFormat = format; }
    QString RowExpr() const { return m_rowExpr; }
    // An expression beginning with AVG (any case) makes the item sfAvg.
    void SetRowExpr(const QString &expr);
    TSumFunction SumFunction() const { return m_sumFunction; }
    void SetSumFunction(TSumFunction f);
    // The results formatted by DisplayFormat; empty without a dataset in
    // the collection or without a result.
    QString DisplayResult() const;
    QString DisplayCheckedResult() const;
    QString DisplayLabel() const { return m_displayLabel; }
    void SetDisplayLabel(const QString &label) { m_displayLabel = label; }

    int RowCount() const { return m_all.rows; }
    int CheckedRowCount() const { return m_checked.rows; }
    int FieldIndex = -1;
    bool FieldVisible = true;
    // A row value that is not a number counts as 0.
    bool NumericOnly = false;
    // Whether the last preparation left the item out (its names did not fit
    // in the parser's 60 variables).
    bool Skipped() const { return m_skipped; }
    // Whether a least or greatest value lost the rows holding it and waits
    // to be read anew.
    bool Stale() const { return m_all.stale || m_checked.stale; }

    // Copies the two results, RowExpr and SumFunction of another item,
    // within BeginUpdate/EndUpdate of this item's collection.
    void Assign(const TPersistent *source) override;
    // Adds (or, with remove, takes away) the current record's value; with
    // checked also to the checked result. Parser errors and missing fields
    // raise.
    void AddRow(TDataSet *dataSet, bool remove, bool checked);
    // Both results integer 0, both counts 0.
    void ResetResults();
    // An empty DisplayFormat takes the display format of the associated
    // numeric field.
    void InitDisplayFormat();

    TAggCollection *AggCollection() const;

private:
    friend class TAggCollection;
    struct TLess {
        bool operator()(const Variant &a, const Variant &b) const;
    };
    // One running result and its row count.
    struct TAccumulator {
        Variant value;   // the sum, product or extreme of the values so far
        bool hasValue = false;
        int rows = 0;
        int zeros = 0;     // sfMul: factors equal to 0, kept out of value
        int factors = 0;   // sfMul, sfMin, sfMax: values that took part
        // sfMin, sfMax: the rows whose value equals value; stale once the
        // last of them went, value then being a bound every value left is
        // strictly beyond.
        int extremeRows = 0;
        bool stale = false;
        void reset();
    };
    void accumulate(TAccumulator &acc, const Variant &value, bool remove) const;
    // Whether a comes before b in the item's order (the least first for
    // sfMin, the greatest first for sfMax).
    bool before(const Variant &a, const Variant &b) const;
    Variant resultOf(const TAccumulator &acc) const;
    QString display(const Variant &value) const;
    void addValue(const Variant &value, bool remove, bool checked);
    // The value of the current row, from the loaded variables or the field.
    Variant rowValue(TAggCollection *c);
    void invalidate();

    TAccumulator m_all;
    TAccumulator m_checked;
    int m_footerLevel = -1;
    QString m_associateField;
    QString m_displayFormat = QStringLiteral("###,##0.00");
    QString m_rowExpr;
    TSumFunction m_sumFunction = sfSUM;
    QString m_displayLabel;
    // Set by the collection's preparation.
    TJParser::TProgram m_program;
    std::vector<int> m_variables;   // parser variables the expression names
    // The field whose value is the row value: the associated field
    // (UseFieldValues) or the one field of an expression such as "Sum(x)".
    TField *m_field = nullptr;
    int m_direct = -1;   // that field's variable, -1 when the expression runs
    enum TFieldKind : uint8_t { fkOther, fkFloat, fkInteger };
    TFieldKind m_fieldKind = fkOther;   // how that field is read
    bool m_skipped = false;
};

using TSumFunction = TAggItem::TSumFunction;
constexpr TSumFunction sfSUM = TAggItem::sfSUM;
constexpr TSumFunction sfMul = TAggItem::sfMul;
constexpr TSumFunction sfAvg = TAggItem::sfAvg;
constexpr TSumFunction sfMin = TAggItem::sfMin;
constexpr TSumFunction sfMax = TAggItem::sfMax;

class TAggCollection : public TCollection {
    Q_OBJECT
    Q_PROPERTY(TDataSet *DataSet READ DataSet WRITE SetDataSet)
public:
    // Owned by its container (AutoRecalc false).
    explicit TAggCollection(TComponent *container);
    // Without a container (document controllers): AutoRecalc true.
    static TAggCollection *CreateStandalone();
    ~TAggCollection() override;

    TAggItem *Add() { return static_cast<TAggItem *>(TCollection::Add()); }
    TAggItem *GetItem(int index) const { return static_cast<TAggItem *>(Items(index)); }
    TComponent *Container() const { return m_container; }
    TJParser &Parser() { return m_parser; }

    TDataSet *DataSet() const { return m_dataSet; }
    void SetDataSet(TDataSet *dataSet);
    // Clears the dataset when it is the one going away.
    void Notification(TComponent *component, TOperation operation);

    bool AutoRecalc = false;
    TEvent<TDataSet *> OnCalcEvent;
    // The shell that owns the checked rows (not owned); its CheckFieldName
    // names the check field when OnlyChecked is set.
    TPersistentDataSetShell *Shell = nullptr;
    bool OnlyChecked = false;
    // The check field: taken from the shell at each recalculation.
    QString CheckFieldName;
    // A row value is the associated field's value instead of the row
    // expression's.
    bool UseFieldValues() const { return m_useFieldValues; }
    void SetUseFieldValues(bool on);

    void ResetResults();
    void InitDisplayFormats();
    // The row counts as checked when useCheck and the check field is not 0.
    void AddCurrentRow(TDataSet *dataSet, bool remove, bool useCheck);
    // The same, then OnCalcEvent with the dataset.
    void AddCurrentRowAndNotify(TDataSet *dataSet, bool remove, bool useCheck);
    // Walks every record with the controls disabled and open details closed;
    // the position, controls and details are restored however it ends.
    void Recalculate(TDataSet *dataSet);
    void Recalculate() { Recalculate(m_dataSet); }

    // Lines "field;aggregate field" of DataSet: an item per pair found.
    void AddFromAggregateFields(const QStringList &lines);
    // An item for each field of the ";" list (expression and field its name).
    void AddFieldItems(const QString &fieldList);
    void SetDataSetFields(TDataSet *dataSet, const QString &fieldList);
    // The last item associated with the field (case-insensitive), or -1.
    int IndexOfField(const QString &name) const;
    // Null (empty text) when no item is associated with the field.
    Variant GetResult(const QString &name, bool checked) const;
    QString GetDisplayResult(const QString &name, bool checked) const;

    // Check-mark events (kind 7 with a positive info) while a check field is known.
    void HandleDataEvent(TDataSet *dataSet, int event, intptr_t info);
    void HandleCheckChange(TDataSet *dataSet, intptr_t info);

protected:
    void Notify(TCollectionItem *item, TCollectionNotification action) override;

private:
    friend class TAggItem;
    explicit TAggCollection(TComponent *container, bool autoRecalc);
    // Compiles the row expressions (when they changed or compile is asked)
    // and binds their names to the dataset's fields.
    void prepare(TDataSet *dataSet, bool compile);
    void loadVariables();
    void addRow(TDataSet *dataSet, bool remove, bool checked);
    // The results of a recalculation taken from the record store in blocks
    // (calc/AggBlockSums.h) when that gives what the walk would: every
    // function over number expressions, nothing to tell per row (no calc
    // event, nothing watching the cursor move), a check field read inline.
    // False (results untouched) when the walk must run. Only the given
    // items (whatever listens: their rows are not told), or all when none
    // are given.
    bool sumInBlocks(TDataSet *dataSet, const TField *checkField, const std::vector<TAggItem *> &only = {});
    // Reads anew the results of the items whose extremes went stale, in
    // blocks or else by a walk that tells no one.
    void refreshStale(TDataSet *dataSet, bool useCheck);

    TComponent *m_container = nullptr;
    TJParser m_parser;
    TDataSet *m_dataSet = nullptr;
    bool m_useFieldValues = false;
    bool m_compiled = false;
    // The items as of the last preparation.
    std::vector<TAggItem *> m_items;
    // Per parser variable: its field (none when no running expression names
    // it) and whether the current row holds Null.
    std::vector<TField *> m_fields;
    std::vector<char> m_nullVariables;
};
