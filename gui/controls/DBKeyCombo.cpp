/*
 * Keeps a combo box and a data field in step: link events select the entry whose key equals the
 * field's text, and a user's choice writes its key back.
 */
#include "controls/DBKeyCombo.h"

#include "db/Field.h"

TDBKeyCombo::TDBKeyCombo(QWidget *parent) : QComboBox(parent)
{
    m_link.OnDataChange = [this] { showValue(); };
    m_link.OnActiveChange = [this] { showValue(); };
    // activated comes only from the user, so showValue does not lead back into choose.
    connect(this, &QComboBox::activated, this, [this](int index) { choose(index); });
}

TDBKeyCombo::~TDBKeyCombo() = default;

void TDBKeyCombo::SetEntries(const QList<QPair<QString, QString>> &Entries)
{
    const QSignalBlocker block(this);
    clear();
    for (const auto &[key, text] : Entries)
        addItem(text, key);
    showValue();
}

void TDBKeyCombo::SetReadOnly(bool on)
{
    m_link.SetReadOnly(on);
    setEnabled(!on);
}

void TDBKeyCombo::showValue()
{
    const QSignalBlocker block(this);
    TField *field = m_link.Field();
    setCurrentIndex(field ? findData(field->AsString()) : -1);
}

void TDBKeyCombo::choose(int index)
{
    TField *field = m_link.Field();
    // Edit is tried last, so a choice that cannot be written does not start editing.
    if (!field || index < 0 || !m_link.Edit())
        return;
    field->SetAsString(itemData(index).toString());
}
