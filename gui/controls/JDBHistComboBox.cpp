/*
 * Binds an editable combo box to one field and fills its list from a history record found by two
 * keys. What the user types or picks goes through userChanged, which puts the dataset into Edit
 * and marks the link modified; updateData later writes the text to the field and lets SaveHistory
 * add it to the history. locateRecord moves the cursor of the history dataset, so reading or
 * editing the record always comes after it. m_showing is raised while code fills the control, and
 * userChanged ignores what arrives then.
 */
#include "controls/JDBHistComboBox.h"

#include "core/Exceptions.h"
#include "db/DataSet.h"
#include "db/Field.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QToolTip>

TDBHistComboBox::TDBHistComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMouseTracking(true);
    setMinimumContentsLength(12);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_link.OnDataChange = [this] { dataChanged(); };
    m_link.OnUpdateData = [this] { updateData(); };
    connect(lineEdit(), &QLineEdit::textEdited, this, &TDBHistComboBox::userChanged);
    connect(this, &QComboBox::textActivated, this, &TDBHistComboBox::userChanged);
}

TDBHistComboBox::~TDBHistComboBox() = default;

void TDBHistComboBox::SetDataSource(TDataSource *source) { m_link.SetDataSource(source); }

void TDBHistComboBox::SetDataField(const QString &name) { m_link.SetFieldName(name); }

void TDBHistComboBox::SetHistSource(TDataSource *source)
{
    m_hist.SetDataSource(source);
    LoadHistory();
}

void TDBHistComboBox::SetHistSysId(int value)
{
    m_sysId = value;
    LoadHistory();
}

void TDBHistComboBox::SetHistSubId(int value)
{
    m_subId = value;
    LoadHistory();
}

void TDBHistComboBox::SetHistSysIdFieldName(const QString &name)
{
    m_sysIdName = name;
    LoadHistory();
}

void TDBHistComboBox::SetHistSubIdFieldName(const QString &name)
{
    m_subIdName = name;
    LoadHistory();
}

void TDBHistComboBox::SetHistHistoryFieldName(const QString &name)
{
    m_historyName = name;
    LoadHistory();
}

// Gives the dataset only when it is open and has all three configured fields, so callers may use
// FieldByName on them without further checks.
TDataSet *TDBHistComboBox::historyDataSet() const
{
    TDataSet *ds = m_hist.DataSet();
    return ds && ds->Active() && ds->FindField(m_sysIdName) && ds->FindField(m_subIdName) &&
                   ds->FindField(m_historyName)
               ? ds
               : nullptr;
}

bool TDBHistComboBox::locateRecord() const
{
    TDataSet *ds = historyDataSet();
    return ds && !ds->IsEmpty() &&
           ds->Locate(m_sysIdName + u';' + m_subIdName, VarArrayOf({Variant(m_sysId), Variant(m_subId)}));
}

// A missing, closed or empty history dataset leaves the list alone; an open one without a record
// for the keys clears it.
void TDBHistComboBox::LoadHistory()
{
    TDataSet *ds = historyDataSet();
    if (!ds || ds->IsEmpty())
        return;
    const QScopedValueRollback<bool> showing(m_showing, true);
    const QString shown = currentText();
    clear();
    if (locateRecord()) {
        static const QRegularExpression lineBreak(QStringLiteral("\r?\n"));
        for (const QString &line : ds->FieldByName(m_historyName)->AsString().split(lineBreak, Qt::SkipEmptyParts))
            addItem(line);
    }
    // Filling the list can select an entry and replace the edit text, so the selection is dropped
    // and the text shown before is put back.
    setCurrentIndex(-1);
    setEditText(shown);
}

// Ends the edit either way: an unchanged record is cancelled instead of posted.
void TDBHistComboBox::endHistoryEdit()
{
    TDataSet *ds = historyDataSet();
    if (!ds || ds->State() == dsBrowse)
        return;
    if (ds->Modified())
        ds->Post();
    else
        ds->Cancel();
}

void TDBHistComboBox::SaveHistory()
{
    TDataSet *ds = historyDataSet();
    const TField *field = m_link.Field();
    if (!ds || !field)
        return;
    const QString value = field->AsString();
    // The test is against the loaded list and respects case: "Abc" is added even when "abc" is
    // there.
    if (value.isEmpty() || findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0)
        return;
    if (locateRecord()) {
        ds->Edit();
    } else {
        ds->Append();
        ds->FieldByName(m_sysIdName)->SetAsInteger(m_sysId);
        ds->FieldByName(m_subIdName)->SetAsInteger(m_subId);
    }
    TField *history = ds->FieldByName(m_historyName);
    const QString old = history->AsString();
    // One value per line, newest last: "a\nb" and the value "c" give "a\nb\nc".
    history->SetAsString(old.isEmpty() ? value : old + u'\n' + value);
    endHistoryEdit();
    LoadHistory();
}

// Rewrites the whole history text from the entries left in the list. Text that matches no chosen
// entry (index -1) removes nothing.
void TDBHistComboBox::DeleteHistoryItem()
{
    const int index = currentIndex();
    if (index < 0 || !locateRecord())
        return;
    TDataSet *ds = historyDataSet();
    removeItem(index);
    QStringList lines;
    for (int i = 0; i < count(); ++i)
        lines << itemText(i);
    ds->Edit();
    ds->FieldByName(m_historyName)->SetAsString(lines.join(u'\n'));
    endHistoryEdit();
    LoadHistory();
}

void TDBHistComboBox::dataChanged()
{
    const QScopedValueRollback<bool> showing(m_showing, true);
    const TField *field = m_link.Field();
    setEditText(field ? field->Text() : QString());
    // Without a field the edit is not read-only, but userChanged then ignores what is typed.
    lineEdit()->setReadOnly(field && !m_link.CanModify());
}

void TDBHistComboBox::userChanged(const QString &text)
{
    if (m_showing || !m_link.Field())
        return;
    if (!m_link.Editing()) {
        const int at = lineEdit()->cursorPosition();
        // When the dataset refuses to edit, the field's own text replaces what was typed.
        if (!m_link.Edit()) {
            dataChanged();
            return;
        }
        // Starting the edit showed the field again: the typed text stays.
        const QScopedValueRollback<bool> showing(m_showing, true);
        setEditText(text);
        lineEdit()->setCursorPosition(at);
    }
    m_link.SetModified();
}

void TDBHistComboBox::updateData()
{
    TField *field = m_link.Field();
    const QString text = currentText();
    // Text the field refuses through SetText is written as its raw string value. If that throws
    // too, the history is not touched.
    try {
        field->SetText(text);
    } catch (const Exception &) {
        field->SetAsString(text);
    }
    // Comes after the write because SaveHistory takes the value from the field, not from the edit.
    SaveHistory();
}

void TDBHistComboBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_D && (event->modifiers() & Qt::ControlModifier))
        DeleteHistoryItem();
    // Escape is used up here only while there is a change to undo; otherwise it goes on to the
    // base class.
    if (event->key() == Qt::Key_Escape && m_link.Modified()) {
        m_link.Reset();
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void TDBHistComboBox::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    // The list dropping down takes the focus without leaving the combo.
    if (event->reason() != Qt::PopupFocusReason)
        UpdateRecordOnExit(m_link, this);
}

// The full text becomes the tooltip only when it is wider than the edit.
void TDBHistComboBox::mouseMoveEvent(QMouseEvent *event)
{
    const bool wide = lineEdit()->fontMetrics().horizontalAdvance(currentText()) > lineEdit()->width();
    setToolTip(wide ? currentText() : QString());
    QComboBox::mouseMoveEvent(event);
}
