/*
 * Edits a code such as 12-345 in two boxes bound to a dataset field. The link's callbacks fill the
 * boxes through showValue; typing runs boxEdited, which filters the digits, moves the focus on and
 * posts the record once both parts are complete. m_writing keeps the first path from disturbing
 * the second.
 */
#include "controls/PostalCodeEdit.h"

#include "db/DataSet.h"
#include "db/Field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopedValueRollback>

namespace {

QString digitsOnly(const QString &text)
{
    QString digits;
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits += c;
    return digits;
}

}   // namespace

TPostalCodeEdit::TPostalCodeEdit(QWidget *parent)
    : QWidget(parent),
      m_first(new QLineEdit(this)),
      m_second(new QLineEdit(this))
{
    m_first->setObjectName(QStringLiteral("PostalCodeFirst"));
    m_second->setObjectName(QStringLiteral("PostalCodeSecond"));
    m_first->setMaxLength(2);
    m_second->setMaxLength(3);
    const int digit = fontMetrics().horizontalAdvance(u'0');
    m_first->setFixedWidth(digit * 2 + digit * 3);
    m_second->setFixedWidth(digit * 3 + digit * 3);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_first);
    row->addWidget(new QLabel(QStringLiteral("-"), this));
    row->addWidget(m_second);
    row->addStretch();
    setFocusProxy(m_first);

    m_link.OnDataChange = [this] { showValue(); };
    m_link.OnActiveChange = [this] { showValue(); };
    // textEdited fires for typing but not for setText, so showValue and the digit filter do not
    // run boxEdited again.
    connect(m_first, &QLineEdit::textEdited, this, [this] { boxEdited(m_first); });
    connect(m_second, &QLineEdit::textEdited, this, [this] { boxEdited(m_second); });
}

TPostalCodeEdit::~TPostalCodeEdit() = default;

void TPostalCodeEdit::showValue()
{
    if (m_writing)
        return;
    const TField *field = m_link.Field();
    const QString code = field ? field->AsString() : QString();
    m_first->setText(code.left(2));
    // Skips the separator at index 2: 12-345 gives 12 and 345. Without a field both boxes are
    // empty and read-only.
    m_second->setText(code.mid(3, 3));
    const bool editable = field && m_link.CanModify();
    m_first->setReadOnly(!editable);
    m_second->setReadOnly(!editable);
}

void TPostalCodeEdit::boxEdited(QLineEdit *box)
{
    const QString digits = digitsOnly(box->text());
    if (digits != box->text())
        box->setText(digits);
    if (box == m_first && digits.size() == 2)
        m_second->setFocus();
    else if (box == m_second && digits.size() == 3 && m_next)
        m_next->setFocus();

    static const QRegularExpression firstPart(QStringLiteral("^\\d{2}$")), secondPart(QStringLiteral("^\\d{2,3}$"));
    TField *field = m_link.Field();
    const QString code = m_first->text() + u'-' + m_second->text();
    // Nothing is written for an unchanged code or an incomplete part. The second box counts with
    // two digits already, so 12 and 34 save 12-34, and a further 5 saves 12-345.
    if (!field || code == field->AsString() || !firstPart.match(m_first->text()).hasMatch() ||
        !secondPart.match(m_second->text()).hasMatch())
        return;
    // Putting the record into Edit shows it again: the boxes keep what was typed.
    const QScopedValueRollback writing(m_writing, true);
    // If the record cannot be edited the typed text stays in the boxes unsaved; the rollback
    // resets m_writing on this exit too.
    if (!m_link.Edit())
        return;
    field->SetAsString(code);
    field->DataSet()->Post();
}
