/*
 * Fills a combo box with checkable items and shows the checked captions in its read-only edit
 * line. The check states live in the item model, which drives the rest: a click in the open list
 * or a call to SetChecked changes an item, the model reports it, and the handler set in the
 * constructor rebuilds the text and calls OnChange. Filling goes round that path by blocking the
 * model's signals.
 */
#include "parties/geo/windows/GeoAdrTypesBox.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStandardItemModel>

const QString TGeoAdrTypesBox::EmptyText = QStringLiteral("Brak kategorii");
const QString TGeoAdrTypesBox::Separator = QStringLiteral(" / ");

TGeoAdrTypesBox::TGeoAdrTypesBox(QWidget *parent) : QComboBox(parent), m_model(new QStandardItemModel(this))
{
    setModel(m_model);
    setEditable(true);
    lineEdit()->setReadOnly(true);
    setInsertPolicy(QComboBox::NoInsert);
    view()->viewport()->installEventFilter(this);
    // A change reaches this handler when the state really differs; setting an item to the state it
    // has stays silent.
    connect(m_model, &QStandardItemModel::itemChanged, this, [this] {
        updateText();
        if (OnChange)
            OnChange();
    });
    updateText();
}

void TGeoAdrTypesBox::ClearTypes()
{
    const QSignalBlocker block(m_model);
    m_model->clear();
    updateText();
}

void TGeoAdrTypesBox::AddType(const QString &value, const QString &caption, bool checked)
{
    // With the signals blocked the handler can't run, so updateText is called directly.
    const QSignalBlocker block(m_model);
    auto *item = new QStandardItem(caption);
    item->setData(value, Qt::UserRole);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    m_model->appendRow(item);
    updateText();
}

int TGeoAdrTypesBox::TypeCount() const { return m_model->rowCount(); }
QString TGeoAdrTypesBox::TypeValue(int index) const { return m_model->item(index)->data(Qt::UserRole).toString(); }
bool TGeoAdrTypesBox::IsChecked(int index) const { return m_model->item(index)->checkState() == Qt::Checked; }
void TGeoAdrTypesBox::SetChecked(int index, bool checked)
{
    m_model->item(index)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

QStringList TGeoAdrTypesBox::CheckedValues() const
{
    QStringList values;
    for (int i = 0; i < TypeCount(); ++i)
        if (IsChecked(i))
            values << TypeValue(i);
    return values;
}

QString TGeoAdrTypesBox::DisplayText() const { return lineEdit()->text(); }

bool TGeoAdrTypesBox::eventFilter(QObject *watched, QEvent *event)
{
    // The release is swallowed, even off the items, because the combo box would otherwise take it
    // as a selection and close the list.
    if (watched == view()->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const QModelIndex index = view()->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        if (index.isValid())
            SetChecked(index.row(), !IsChecked(index.row()));
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

void TGeoAdrTypesBox::updateText()
{
    QStringList captions;
    for (int i = 0; i < TypeCount(); ++i)
        if (IsChecked(i))
            captions << m_model->item(i)->text();
    // Clearing the index also clears the edit line, so the text must be set afterwards.
    setCurrentIndex(-1);
    lineEdit()->setText(captions.isEmpty() ? EmptyText : captions.join(Separator));
}
