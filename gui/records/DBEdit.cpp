#include "records/DBEdit.h"

#include "core/Exceptions.h"
#include "db/DataSet.h"
#include "db/Field.h"

#include <QFocusEvent>
#include <QSignalBlocker>

TDBEdit::TDBEdit(QWidget *parent) : QLineEdit(parent)
{
    m_link.OnDataChange = [this] { showField(); };
    m_link.OnEditingChange = [this] { showField(); };
    m_link.OnUpdateData = [this] { writeField(); };
    connect(this, &QLineEdit::textEdited, this, &TDBEdit::textTyped);
    setMinimumWidth(fontMetrics().averageCharWidth() * 12);
    showField();
}

TDBEdit::~TDBEdit() = default;

QString TDBEdit::TooLongText(const TField *field, int length)
{
    return QStringLiteral("Tekst w polu \"%1\" jest za długi: mieści się najwyżej %2 znaków, wpisano %3.")
        .arg(field->DisplayLabel())
        .arg(field->Size())
        .arg(length);
}

void TDBEdit::showField()
{
    TField *field = Field();
    setReadOnly(!m_link.CanModify());
    // A text the user typed stays until it is written or dropped.
    if (m_link.Modified())
        return;
    const QSignalBlocker block(this);
    setText(field ? field->AsString() : QString());
}

void TDBEdit::textTyped(const QString &text)
{
    if (m_upperCase && text != text.toUpper()) {
        const int at = cursorPosition();
        const QSignalBlocker block(this);
        setText(text.toUpper());
        setCursorPosition(at);
    }
    if (!Field())
        return;
    if (!m_link.Editing()) {
        const QString typed = this->text();
        const int at = cursorPosition();
        if (!m_link.Edit()) {
            showField();
            return;
        }
        // Starting the edit showed the field again: the typed text stays.
        const QSignalBlocker block(this);
        setText(typed);
        setCursorPosition(at);
    }
    m_link.SetModified();
}

void TDBEdit::writeField()
{
    TField *field = Field();
    const QString value = text();
    if (field->Size() > 0 && value.size() > field->Size())
        throw EDatabaseError(TooLongText(field, int(value.size())));
    field->SetAsString(value);
}

void TDBEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    UpdateRecordOnExit(m_link, this);
}
