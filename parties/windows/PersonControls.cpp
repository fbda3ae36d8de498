/*
 * Ties two input controls to a dataset field through a data link. Field changes reach the control
 * through showField; user changes first ask the link for edit mode and are undone on screen if it
 * refuses. Signals are blocked while a value is being shown, so that it is not mistaken for input.
 */
#include "windows/PersonControls_p.h"

#include "db/DataSet.h"
#include "db/Field.h"

#include <QHBoxLayout>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>

TPersonMemo::TPersonMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    m_link.OnDataChange = [this] { showField(); };
    m_link.OnEditingChange = [this] { showField(); };
    m_link.OnUpdateData = [this] {
        if (TField *f = m_link.Field())
            f->SetAsString(toPlainText());
    };
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // After the first accepted keystroke the link is marked modified, so later ones return
        // here; the text reaches the field in OnUpdateData.
        if (!m_link.Field() || m_link.Modified() || signalsBlocked())
            return;
        if (!m_link.Editing() && !m_link.Edit()) {
            showField();
            return;
        }
        m_link.SetModified();
    });
}

void TPersonMemo::showField()
{
    setReadOnly(!m_link.CanModify());
    // Text typed but not yet stored must not be overwritten by the field's old value.
    if (m_link.Modified())
        return;
    const QSignalBlocker block(this);
    const QString text = m_link.Field() ? m_link.Field()->AsString() : QString();
    // Setting equal text would still reset the cursor and the undo history.
    if (text != toPlainText())
        setPlainText(text);
}

void TPersonMemo::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    UpdateRecordOnExit(m_link, this);
}

TPersonSexGroup::TPersonSexGroup(QWidget *parent) : QGroupBox(QStringLiteral(" Płeć"), parent)
{
    Woman = new QRadioButton(QStringLiteral("&Kobieta"), this);
    Woman->setObjectName(QStringLiteral("RBKobieta"));
    Man = new QRadioButton(QStringLiteral("&Mężczyzna"), this);
    Man->setObjectName(QStringLiteral("RBMezczyzna"));
    auto *row = new QHBoxLayout(this);
    row->addWidget(Woman);
    row->addWidget(Man);
    row->addStretch();
    m_link.OnDataChange = [this] { showField(); };
    m_link.OnEditingChange = [this] { showField(); };
    // Switching fires toggled on both buttons, so only the one turned on counts.
    connect(Woman, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            choose(0);
    });
    connect(Man, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            choose(1);
    });
}

void TPersonSexGroup::showField()
{
    const QScopedValueRollback guard(m_showing, true);
    const TField *f = m_link.Field();
    const int sex = f && !f->IsNull() ? f->AsInteger() : -1;
    const QSignalBlocker w(Woman), m(Man);
    // An exclusive group does not let its checked button be cleared, which a null field (-1 here)
    // requires.
    Woman->setAutoExclusive(false);
    Man->setAutoExclusive(false);
    Woman->setChecked(sex == 0);
    Man->setChecked(sex == 1);
    Woman->setAutoExclusive(true);
    Man->setAutoExclusive(true);
    setEnabled(m_link.CanModify() || !f);
}

void TPersonSexGroup::choose(int Sex)
{
    TField *f = m_link.Field();
    // Choosing the stored value again does not start an edit.
    if (m_showing || !f || (!f->IsNull() && f->AsInteger() == Sex))
        return;
    if (!m_link.Editing() && !m_link.Edit()) {
        showField();
        return;
    }
    f->SetAsInteger(Sex);
}
