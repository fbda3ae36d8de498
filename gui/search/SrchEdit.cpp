/*
 * Searches a sorted dataset for the text typed into a line edit and completes that text in place.
 * A text change restarts a single-shot timer; when it runs out, Search moves the dataset, then
 * either completes the edit or takes the dataset back to where it was. While m_busy is set, text
 * changes come from this object and start no timer; m_skip, set by the event filter on a deleting
 * key, does the same for one change.
 */
#include "search/SrchEdit.h"

#include "core/Exceptions.h"
#include "datasets/DataSetRoutines.h"
#include "db/DataSet.h"
#include "db/DataSource.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTimer>

namespace {

bool isNumeric(const TField *f)
{
    switch (f->DataType()) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftLargeint:
    case ftAutoInc:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd: return true;
    default: return false;
    }
}

bool startsWith(const QString &text, const QString &prefix, bool caseSensitive)
{
    return text.startsWith(prefix, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

} // namespace

TSrchEdit::TSrchEdit(QObject *parent) : QObject(parent), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(DefaultInterval);
    // A coarse timer may fire up to 5 % early; the pause after typing is a promise.
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &TSrchEdit::Search);
}

TSrchEdit::~TSrchEdit() = default;

int TSrchEdit::Interval() const { return m_timer->interval(); }

void TSrchEdit::SetInterval(int ms) { m_timer->setInterval(ms); }

void TSrchEdit::SetEditControl(QLineEdit *edit)
{
    // The old edit gives up both the filter and its connections, so setting the same edit twice
    // does not run the handlers twice.
    if (m_edit) {
        m_edit->removeEventFilter(this);
        disconnect(m_edit, nullptr, this, nullptr);
    }
    m_edit = edit;
    if (!edit)
        return;
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textChanged, this, &TSrchEdit::textChanged);
}

// For "NAZWA; KOD" this gives "NAZWA"; an empty setting gives an empty name.
QString TSrchEdit::fieldName() const { return SrchFieldName.section(QLatin1Char(';'), 0, 0).trimmed(); }

QColor TSrchEdit::EditColor() const
{
    return m_edit ? m_edit->palette().color(QPalette::Base) : QColor();
}

void TSrchEdit::setEditColor(bool matched)
{
    if (!m_edit)
        return;
    QPalette pal = m_edit->palette();
    pal.setColor(QPalette::Base, matched ? QApplication::palette().color(QPalette::Base)
                                         : QApplication::palette().color(QPalette::Button));
    m_edit->setPalette(pal);
}

void TSrchEdit::textChanged()
{
    ++m_changes;
    if (m_busy)
        return;
    if (m_skip) {
        m_skip = false;
        return;
    }
    // Starting a running timer begins its interval again: with 200 ms, keys at 0 and 150 ms give
    // one search, at 350 ms.
    m_timer->start();
}

void TSrchEdit::Search()
{
    // A direct call also cancels the pending pause, or the same text would be searched again.
    m_timer->stop();
    TDataSet *ds = m_source ? m_source->DataSet() : nullptr;
    if (!ds || !m_edit)
        return;
    // Restored on every way out, exceptions included; the setText below raises textChanged, which
    // must not start another search.
    const QScopedValueRollback busy(m_busy, true);
    const QString name = fieldName();
    TField *field = ds->Active() ? ds->FindField(name) : nullptr;
    if (!field)
        return;
    const QString typed = m_edit->text();
    if (isNumeric(field)) {
        // For a numeric field only digits are searched: "12" goes on, while "-5", "1.5" and an
        // empty text leave dataset and colour as they are.
        bool digits = !typed.isEmpty();
        for (QChar c : typed)
            digits = digits && c.isDigit();
        if (!digits)
            return;
    }
    const TBookmark position = ds->GetBookmark();
    QString found;
    try {
        // The dataset is sorted by the field: a binary search of the prefix.
        LocateTextSortedCI(ds, typed, name, found, CaseSensitive);
    } catch (const EConvertError &) {
        m_edit->selectAll();
    }
    // Every value begins with an empty text, so that case counts as no match; it still gets the
    // normal colour.
    m_found = !typed.isEmpty() && startsWith(found, typed, CaseSensitive);
    if (m_found || typed.isEmpty()) {
        setEditColor(true);
        if (ShowSelection && m_found) {
            m_edit->setText(found);
            // Typed "Kow" and found "Kowalski": the selection starts at 3 and covers 5 characters,
            // so the next key replaces the completion.
            m_edit->setSelection(int(typed.size()), int(found.size() - typed.size()));
            m_edit->setModified(false);
        }
        return;
    }
    if (ds->BookmarkValid(position))
        ds->GotoBookmark(position);
    setEditColor(false);
    if (ShowSelection) {
        m_edit->setCursorPosition(int(m_edit->text().size()));
        ++m_beeps;
        QApplication::beep();
    }
}

void TSrchEdit::SearchIfChanged()
{
    TDataSet *ds = m_source ? m_source->DataSet() : nullptr;
    if (!ds || !m_edit || fieldName().isEmpty() || !ds->Active())
        return;
    TField *field = ds->FindField(fieldName());
    if (!field)
        return;
    if (field->AsString().compare(m_edit->text(), CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) != 0)
        Search();
}

void TSrchEdit::EditWordReset(const QString &text)
{
    if (!m_edit)
        return;
    const QScopedValueRollback busy(m_busy, true);
    setEditColor(true);
    m_edit->setText(text);
    m_edit->setSelection(int(text.size()), 1);
}

void TSrchEdit::SetSearchText(const QString &text)
{
    if (!m_edit)
        return;
    // Unlike EditWordReset this does not set m_busy, so a text that differs starts the timer as
    // typing does.
    m_edit->setText(text);
    m_edit->setCursorPosition(int(text.size()));
}

bool TSrchEdit::eventFilter(QObject *watched, QEvent *event)
{
    // The event kind first: the edit's own end sends events here while it is
    // no QLineEdit any more, and reading the guarded pointer then is a bad cast.
    if (event->type() == QEvent::KeyPress && watched == m_edit) {
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Up:
        case Qt::Key_Down:
            // The grid gets its own copy of the event; returning true then keeps the key from the
            // edit, with or without a grid.
            if (m_grid) {
                QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers());
                QApplication::sendEvent(m_grid, &copy);
            }
            return true;
        case Qt::Key_Backspace:
            // The edit itself removes the completed (selected) part.
            setEditColor(true);
            // A pending search could complete the text again right after the deletion.
            m_timer->stop();
            m_skip = true;
            break;
        case Qt::Key_Delete:
            m_timer->stop();
            m_skip = true;
            break;
        default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}
