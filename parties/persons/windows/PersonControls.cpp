/*
 * Two radio buttons edit one integer field through a data link. Field changes arrive in showField,
 * clicks go through choose, and m_showing keeps the first from setting off the second.
 */
#include "parties/persons/windows/PersonControls_p.h"

#include "db/DataSet.h"
#include "db/Field.h"

#include <QHBoxLayout>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>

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
    // A change of choice toggles both buttons; reacting only to the one switched on gives a single
    // write.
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
    // An exclusive button cannot be unchecked by code alone, so a null field (sex -1) could not
    // clear both without this.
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
    // Choosing the stored value again does not put the row into edit.
    if (m_showing || !f || (!f->IsNull() && f->AsInteger() == Sex))
        return;
    if (!m_link.Editing() && !m_link.Edit()) {
        // The row refused editing, so the buttons go back to the field's value.
        showField();
        return;
    }
    f->SetAsInteger(Sex);
}
