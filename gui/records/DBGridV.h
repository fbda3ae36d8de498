#pragma once
// TDBGridV: a vertical grid listing the fields of the current record of a
// data source (or its aggregate fields, or the items of an aggregate
// collection) as label/value rows. Column 0 holds the labels, column 1 the
// values; a memo field's row is three rows high and wraps.
//
// It follows its data source: a change of one field refreshes that field's
// row only, a scroll or a change of the records refreshes the values, and
// opening, closing or a change of the fields rebuilds the rows.

#include "calc/AggCollection.h"

#include <QPointer>
#include <QTableWidget>
#include <memory>
#include <vector>

class TDataSet;
class TDataSource;
class TField;
class TPersistentDataSetShell;

// What the record views share: the shell they show, and whether they show
// display texts or plain values.
class IRecordViewer {
public:
    virtual ~IRecordViewer() = default;
    virtual TPersistentDataSetShell *GetShell() const = 0;
    virtual void SetShell(TPersistentDataSetShell *shell) = 0;
    virtual bool GetUseDisplayText() const = 0;
    virtual void SetUseDisplayText(bool on) = 0;
    virtual bool GetDialogMode() const = 0;
    virtual void SetDialogMode(bool on) = 0;
};

class TDBGridV : public QTableWidget, public IRecordViewer {
    Q_OBJECT
public:
    // What the rows list.
    enum TContentKind { ckFields = 0, ckAggregateFields = 1, ckAggCollection = 2 };
    static constexpr int LabelPadding = 20;   // CopyAll pads labels to this many characters
    static constexpr int MemoRowSpan = 3;

    explicit TDBGridV(QWidget *parent = nullptr);
    ~TDBGridV() override;

    void SetDataSource(TDataSource *source);   // not owned
    TDataSource *DataSource() const;
    TDataSet *DataSet() const;
    void SetShowOnlyVisible(bool on);
    bool ShowOnlyVisible() const { return m_onlyVisible; }
    // The items of an aggregate collection instead of the fields (not owned).
    void SetAggCollection(TAggCollection *collection);
    void SetContentKind(TContentKind kind);
    TContentKind ContentKind() const { return m_kind; }

    // The row listing a field (or aggregate item), -1 when none.
    int RowOfObject(const QObject *object) const;
    // Makes that object's row current and highlighted.
    void SelectObject(const QObject *object);
    int HighlightedRow() const { return m_highlighted; }
    bool IsEmpty() const { return m_empty; }

    // The rows as text, the header first: the label padded to 20 characters,
    // "=" and the value; a row with an empty value gives the label alone.
    QString AllText() const;
    void CopyAll() const;
    void CopyCurrentValue() const;

    void Rebuild();
    void RefreshValues();

    // IRecordViewer.
    TPersistentDataSetShell *GetShell() const override { return m_shell; }
    void SetShell(TPersistentDataSetShell *shell) override { m_shell = shell; }
    bool GetUseDisplayText() const override { return m_useDisplayText; }
    void SetUseDisplayText(bool on) override;
    bool GetDialogMode() const override { return false; }
    void SetDialogMode(bool) override {}

    // How many times a row's value was read since the counter was reset
    // (tests watch that a change refreshes one row only).
    int RowRefreshCount(int row) const;
    void ResetRefreshCounts();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    class Link;
    friend class Link;
    void refreshRow(int row);
    void fitColumns();
    QString valueText(const QObject *object) const;
    QString labelText(const QObject *object) const;

    std::unique_ptr<Link> m_link;
    std::vector<QPointer<QObject>> m_objects;   // per row
    std::vector<int> m_refreshCounts;
    TContentKind m_kind = ckFields;
    QPointer<TAggCollection> m_aggCollection;
    TPersistentDataSetShell *m_shell = nullptr;
    bool m_useDisplayText = true;
    bool m_onlyVisible = false;
    bool m_empty = true;
    int m_highlighted = -1;
    bool m_fitting = false;
};
