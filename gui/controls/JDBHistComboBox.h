#pragma once
// TDBHistComboBox: an editable combo box of a field that remembers the
// values written through it. Its list is the history record of a history
// dataset (the application data module's "historia" rows: one record per
// pair of keys, the values one per line), found by HistSysId and
// HistSubId. Every value written into the field that is not yet in the
// list is added to the history record; Ctrl+D removes the chosen entry. The
// history dataset's changes are applied by its owner, not here; a history
// source that is missing or closed leaves the list as it is.

#include "controls/FieldDataLink.h"

#include <QComboBox>

class TDataSource;
class TField;

class TDBHistComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(int HistSysId READ HistSysId WRITE SetHistSysId)
    Q_PROPERTY(int HistSubId READ HistSubId WRITE SetHistSubId)
    Q_PROPERTY(QString HistSysIdFieldName READ HistSysIdFieldName WRITE SetHistSysIdFieldName)
    Q_PROPERTY(QString HistSubIdFieldName READ HistSubIdFieldName WRITE SetHistSubIdFieldName)
    Q_PROPERTY(QString HistHistoryFieldName READ HistHistoryFieldName WRITE SetHistHistoryFieldName)
public:
    explicit TDBHistComboBox(QWidget *parent = nullptr);
    ~TDBHistComboBox() override;

    // The bound field's source (not owned).
    void SetDataSource(TDataSource *source);
    TDataSource *DataSource() const { return m_link.DataSource(); }
    const QString &DataField() const { return m_link.FieldName(); }
    void SetDataField(const QString &name);
    TField *Field() const { return m_link.Field(); }

    // The history's source (not owned; forgotten when it is freed) and keys.
    // Every change reloads the list.
    TDataSource *HistSource() const { return m_hist.DataSource(); }
    void SetHistSource(TDataSource *source);
    int HistSysId() const { return m_sysId; }
    void SetHistSysId(int value);
    int HistSubId() const { return m_subId; }
    void SetHistSubId(int value);
    const QString &HistSysIdFieldName() const { return m_sysIdName; }
    void SetHistSysIdFieldName(const QString &name);
    const QString &HistSubIdFieldName() const { return m_subIdName; }
    void SetHistSubIdFieldName(const QString &name);
    const QString &HistHistoryFieldName() const { return m_historyName; }
    void SetHistHistoryFieldName(const QString &name);

    // The list from the history record (cleared when there is none).
    virtual void LoadHistory();
    // Adds the field's value to the history record when it is new there.
    virtual void SaveHistory();
    // Removes the chosen entry from the history record.
    void DeleteHistoryItem();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void dataChanged();
    void updateData();
    void userChanged(const QString &text);
    // The history dataset moved to this combo's record; none when the
    // source is missing, closed or empty.
    TDataSet *historyDataSet() const;
    bool locateRecord() const;
    void endHistoryEdit();

    TFieldDataLink m_link;
    TDataLink m_hist;
    int m_sysId = 0;
    int m_subId = 0;
    QString m_sysIdName = QStringLiteral("SysId");
    QString m_subIdName = QStringLiteral("SubId");
    QString m_historyName = QStringLiteral("History");
    bool m_showing = false;
};
