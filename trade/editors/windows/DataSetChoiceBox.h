#pragma once
// TDataSetChoiceBox: a combo box whose entries are the rows of a dataset it
// owns, shown through a model over that dataset (nothing copied into
// entries). Each entry shows the text field and stands for the key field;
// an empty entry may come first (choosing it clears the value). An editable
// box lists the rows as proposals and keeps whatever is typed.

#include <QComboBox>
#include <memory>

class QConcatenateTablesProxyModel;
class QStandardItemModel;
class TClientDataSet;
class TDataSetTableModel;
class TDataSource;

class TDataSetChoiceBox : public QComboBox {
    Q_OBJECT
public:
    explicit TDataSetChoiceBox(QWidget *parent = nullptr);
    ~TDataSetChoiceBox() override;

    // Takes the rows (an open dataset, or null for none). keyField may equal
    // textField; emptyFirst puts an empty entry (key "") before the rows.
    void SetRows(std::unique_ptr<TClientDataSet> rows, const QString &textField, const QString &keyField,
                 bool emptyFirst = false);
    bool HasRows() const { return m_rows != nullptr; }
    TClientDataSet *Rows() const { return m_rows.get(); }
    // The key of an entry ("" for the empty one and outside).
    QString KeyAt(int index) const;
    // The entry of a key (keys compared ignoring case), -1 when none.
    int IndexOfKey(const QString &key) const;
    // Makes the entry of a key current (none when the key is not listed).
    void SetCurrentKey(const QString &key) { setCurrentIndex(IndexOfKey(key)); }

private:
    std::unique_ptr<TClientDataSet> m_rows;
    std::unique_ptr<TDataSource> m_source;
    TDataSetTableModel *m_model = nullptr;
    QStandardItemModel *m_empty = nullptr;
    QConcatenateTablesProxyModel *m_all = nullptr;
};
