/*
 * Feeds a combo box from two stacked models: an optional blank row, then a table model over the
 * owned dataset, with the text in column 0 and the key in column 1. SetRows swaps the dataset,
 * while KeyAt and IndexOfKey count entries over both models, so a blank entry shifts the rows by
 * one.
 */
#include "trade/editors/windows/DataSetChoiceBox.h"

#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "ui/DataSetTableModel.h"

#include <QConcatenateTablesProxyModel>
#include <QStandardItemModel>

TDataSetChoiceBox::TDataSetChoiceBox(QWidget *parent)
    : QComboBox(parent), m_source(std::make_unique<TDataSource>()), m_model(new TDataSetTableModel(this)),
      m_empty(new QStandardItemModel(this)), m_all(new QConcatenateTablesProxyModel(this))
{
    m_model->SetRowHeaderChanges(false);
    m_model->SetDataSource(m_source.get());
    m_all->addSourceModel(m_empty);
    m_all->addSourceModel(m_model);
    setModel(m_all);
    setModelColumn(0);
    setInsertPolicy(QComboBox::NoInsert);
}

TDataSetChoiceBox::~TDataSetChoiceBox()
{
    // The model lets go of the source before the rows go.
    m_model->SetDataSource(nullptr);
}

void TDataSetChoiceBox::SetRows(std::unique_ptr<TClientDataSet> rows, const QString &textField,
                                const QString &keyField, bool emptyFirst)
{
    // Rebinding and clearing the index would wipe what was typed, so it is kept and put back at
    // the end.
    const QString typed = isEditable() ? currentText() : QString();
    m_source->SetDataSet(nullptr);
    m_rows = std::move(rows);
    m_model->SetColumnFieldNames({textField, keyField});
    m_empty->clear();
    // clear() drops the columns too, and the joined model offers only as many columns as its
    // narrowest source, so without this the key column would vanish.
    m_empty->setColumnCount(2);
    if (emptyFirst)
        m_empty->appendRow({new QStandardItem(), new QStandardItem()});
    m_source->SetDataSet(m_rows.get());
    setCurrentIndex(-1);
    if (isEditable())
        setEditText(typed);
}

QString TDataSetChoiceBox::KeyAt(int index) const
{
    if (index < 0 || index >= m_all->rowCount())
        return {};
    return m_all->index(index, 1).data(Qt::DisplayRole).toString();
}

int TDataSetChoiceBox::IndexOfKey(const QString &key) const
{
    // With duplicate keys the first entry wins.
    for (int i = 0; i < m_all->rowCount(); ++i)
        if (KeyAt(i).compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
