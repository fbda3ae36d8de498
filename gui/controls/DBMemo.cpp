/*
 * Binds a multi-line memo and an editable combo box to a text field through a TFieldDataLink, both
 * by the same scheme. Link events call showField, user input calls typed, and OnUpdateData writes
 * the control's text to the field. The link's Modified flag decides which text wins: once it is
 * set, showField leaves the typed text alone. m_showing marks text set by the code, so that typed
 * ignores it.
 */
#include "controls/DBMemo.h"

#include "core/Exceptions.h"
#include "db/DataSet.h"
#include "db/Field.h"

#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>

namespace {

// Puts the link's dataset into Edit for a typed change; false when it may not.
bool startEditing(TFieldDataLink &link)
{
    if (!link.Field())
        return false;
    if (!link.Editing() && !link.Edit())
        return false;
    link.SetModified();
    return true;
}

// The length is checked before the field is touched, so a refused text leaves it unchanged. With a
// Size of 10, 10 characters pass and 11 throw; a Size of 0 means no limit.
void writeText(TField *field, const QString &value)
{
    if (field->Size() > 0 && value.size() > field->Size())
        throw EDatabaseError(QStringLiteral("Tekst w polu \"%1\" jest za długi: mieści się najwyżej %2 znaków, wpisano %3.")
                                 .arg(field->DisplayLabel())
                                 .arg(field->Size())
                                 .arg(value.size()));
    field->SetAsString(value);
}

}   // namespace

TDBMemo::TDBMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    m_link.OnDataChange = [this] { showField(); };
    m_link.OnEditingChange = [this] { showField(); };
    m_link.OnUpdateData = [this] { writeText(Field(), toPlainText()); };
    connect(this, &QPlainTextEdit::textChanged, this, &TDBMemo::typed);
    setTabChangesFocus(true);
    showField();
}

TDBMemo::~TDBMemo() = default;

void TDBMemo::SetReadOnly(bool on)
{
    m_link.SetReadOnly(on);
    showField();
}

void TDBMemo::showField()
{
    QPlainTextEdit::setReadOnly(!m_link.CanModify());
    if (m_link.Modified())
        return;
    const QScopedValueRollback<bool> guard(m_showing, true);
    const QString text = Field() ? Field()->AsString() : QString();
    // setPlainText resets the cursor and the undo history, so an equal text is not set again.
    if (text != toPlainText())
        setPlainText(text);
}

void TDBMemo::typed()
{
    if (m_showing)
        return;
    const QString text = toPlainText();
    // A refused change is undone by showing the field's text again.
    if (!startEditing(m_link)) {
        showField();
        return;
    }
    // Edit can run showField before Modified is set and bring back the field's text. Typing "abcd"
    // over "abc" would then lose the "d", so the saved text is put back.
    if (toPlainText() != text) {
        const QScopedValueRollback<bool> guard(m_showing, true);
        setPlainText(text);
        moveCursor(QTextCursor::End);
    }
}

void TDBMemo::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    UpdateRecordOnExit(m_link, this);
}

TDBTextCombo::TDBTextCombo(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    m_link.OnDataChange = [this] { showField(); };
    m_link.OnEditingChange = [this] { showField(); };
    m_link.OnUpdateData = [this] { writeText(Field(), currentText()); };
    connect(lineEdit(), &QLineEdit::textEdited, this, &TDBTextCombo::typed);
    connect(this, &QComboBox::activated, this, &TDBTextCombo::typed);
    showField();
}

TDBTextCombo::~TDBTextCombo() = default;

void TDBTextCombo::SetValues(const QStringList &values)
{
    // clear and addItems change the edit text, so it is saved first and put back afterwards.
    const QString text = currentText();
    const QSignalBlocker block(this);
    clear();
    addItems(values);
    setEditText(text);
}

void TDBTextCombo::showField()
{
    lineEdit()->setReadOnly(!m_link.CanModify());
    if (m_link.Modified())
        return;
    const QScopedValueRollback<bool> guard(m_showing, true);
    const QSignalBlocker block(this);
    setEditText(Field() ? Field()->AsString() : QString());
}

void TDBTextCombo::typed()
{
    if (m_showing)
        return;
    const QString text = currentText();
    if (!startEditing(m_link)) {
        showField();
        return;
    }
    if (currentText() != text) {
        const QSignalBlocker block(this);
        setEditText(text);
    }
}

void TDBTextCombo::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    UpdateRecordOnExit(m_link, this);
}
