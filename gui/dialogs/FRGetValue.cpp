#include "dialogs/FRGetValue.h"

#include "controls/JDubleCalendar.h"
#include "core/Conversions.h"
#include "core/Locale.h"
#include "filters/EditVariants.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

QStringList lines(const QString &text)
{
    if (text.isEmpty())
        return {};
    return text.split(QRegularExpression(QStringLiteral("\r?\n")));
}

// A value chosen from a list: the list kinds, or an integer with values.
bool isList(const TEditVarItem *item)
{
    const int t = item->GetVarType();
    return (t >= -8 && t <= -5) || (t == varInteger && !item->VarItemValues().isEmpty());
}

// The stored values of a list (its texts when it has none).
QStringList listValues(const TEditVarItem *item)
{
    const QStringList values = lines(item->VarItemValues());
    return values.isEmpty() ? lines(item->VarItemList()) : values;
}

int intOf(const QString &text)
{
    int v = 0;
    return TryStrToInt(text.trimmed(), v) ? v : -1;
}

bool isOnPage(const TEditVarItem *item, const QString &page)
{
    const QString own = item->PageName().isEmpty() ? QStringLiteral("*") : item->PageName();
    return item->VarEditItemType() == TEditVarItem::eitValue && own == page;
}

} // namespace

TFRGetValue::TFRGetValue(QWidget *parent)
    : QFrame(parent), m_values(std::make_unique<TEditVariants>()), m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("FRGetValue"));
    m_column->setContentsMargins(0, 0, 0, 0);
}

TFRGetValue::~TFRGetValue() = default;

void TFRGetValue::SetPageName(const QString &name) { m_pageName = name.isEmpty() ? QStringLiteral("*") : name; }

void TFRGetValue::SetReadOnly(bool on)
{
    if (on == m_readOnly)
        return;
    m_readOnly = on;
    for (const TRow &row : m_rows)
        row.Editor->setEnabled(!on);
}

void TFRGetValue::SetHideInvisible(bool on)
{
    if (on == m_hideInvisible)
        return;
    m_hideInvisible = on;
    applyVisibility();
}

void TFRGetValue::AssignVariants(const TEditVariants *values)
{
    m_rows.clear();
    delete m_body.data();
    m_values->Assign(values);
}

void TFRGetValue::applyVisibility()
{
    for (const TRow &row : m_rows) {
        const bool shown = !m_hideInvisible || row.Item->Visible();
        row.Editor->setVisible(shown);
        row.Label->setVisible(shown);
    }
}

QWidget *TFRGetValue::makeEditor(TEditVarItem *item, QWidget *parent) const
{
    const Variant &value = item->Value();
    const bool empty = value.IsEmpty() || value.IsNull();
    if (isList(item)) {
        auto *combo = new QComboBox(parent);
        const QStringList texts = lines(item->VarItemList());
        combo->addItems(texts);
        const int at = empty ? -1 : int(listValues(item).indexOf(QString::number(value.ToInt())));
        combo->setCurrentIndex(at < texts.size() ? at : -1);
        return combo;
    }
    switch (item->GetFieldType()) {
    case ftBoolean: {
        auto *box = new QCheckBox(parent);
        box->setChecked(!empty && value.ToBool());
        return box;
    }
    case ftDate:
    case ftDateTime: {
        auto *edit = new QDateEdit(parent);
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        InstallPopupCalendar(edit);
        edit->setDate(DateTimeToQDate(empty ? Date() : value.ToDateTime()));
        return edit;
    }
    case ftMemo: {
        auto *memo = new QPlainTextEdit(parent);
        memo->setPlainText(empty ? QString() : value.ToString());
        memo->setTabChangesFocus(true);
        return memo;
    }
    case ftSmallint:
    case ftWord:
    case ftInteger:
    case ftLargeint: {
        // Only a whole number can be typed.
        auto *edit = new QLineEdit(parent);
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,18}")), edit));
        edit->setText(empty ? QString() : QString::number(value.ToInt()));
        return edit;
    }
    case ftFloat:
    case ftBCD:
    case ftFMTBcd: {
        auto *edit = new QLineEdit(parent);
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d*([.,]\\d*)?")), edit));
        edit->setText(empty ? QString() : FloatToStr(value.ToDouble()));
        return edit;
    }
    default: {
        auto *edit = new QLineEdit(parent);
        edit->setText(empty ? QString() : value.ToString());
        return edit;
    }
    }
}

bool TFRGetValue::Build()
{
    m_rows.clear();
    delete m_body.data();
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("ValueRows"));
    auto *sections = new QVBoxLayout(m_body);
    sections->setContentsMargins(0, 0, 0, 0);
    QMap<QString, QFormLayout *> forms;
    QStringList order;
    for (int i = 0; i < m_values->Count(); ++i) {
        TEditVarItem *item = m_values->GetItem(i);
        if (!isOnPage(item, m_pageName))
            continue;
        const QString section = item->SectionName().isEmpty() ? QStringLiteral("*") : item->SectionName();
        QFormLayout *form = forms.value(section);
        if (!form) {
            auto *box = new QGroupBox(section == QStringLiteral("*") ? QStringLiteral("Edytuj dane...") : section,
                                      m_body);
            box->setObjectName(QStringLiteral("Section_") + section);
            form = new QFormLayout(box);
            forms.insert(section, form);
            order << section;
            sections->addWidget(box);
        }
        QWidget *editor = makeEditor(item, m_body);
        editor->setObjectName(item->VarId());
        editor->setEnabled(!m_readOnly);
        auto *label = new QLabel(item->VarLabel().isEmpty() ? item->VarId() : item->VarLabel(), m_body);
        label->setBuddy(editor);
        form->addRow(label, editor);
        m_rows.push_back({item, editor, label});
    }
    sections->addStretch(1);
    m_column->addWidget(m_body);
    applyVisibility();
    return true;
}

void TFRGetValue::PostEdit()
{
    // A combo or a line edit holds what is typed: nothing waits to be entered.
    if (QWidget *focused = focusWidget())
        if (auto *edit = qobject_cast<QDateEdit *>(focused))
            edit->interpretText();
}

bool TFRGetValue::StoreValues()
{
    if (m_readOnly)
        return true;
    for (const TRow &row : m_rows) {
        TEditVarItem *item = row.Item;
        if (auto *combo = qobject_cast<QComboBox *>(row.Editor)) {
            const int at = combo->currentIndex();
            const QStringList values = listValues(item);
            if (at < 0)
                item->SetValue(Variant(QString()));
            else
                item->SetValue(Variant(at < values.size() ? intOf(values[at]) : intOf(combo->currentText())));
        } else if (auto *box = qobject_cast<QCheckBox *>(row.Editor)) {
            item->SetValue(Variant(box->isChecked()));
        } else if (auto *date = qobject_cast<QDateEdit *>(row.Editor)) {
            item->SetValue(Variant::FromDateTime(QDateToDateTime(date->date())));
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(row.Editor)) {
            item->SetValue(Variant(memo->toPlainText()));
        } else if (auto *line = qobject_cast<QLineEdit *>(row.Editor)) {
            const QString text = line->text();
            const TFieldType type = item->GetFieldType();
            if (type == ftSmallint || type == ftWord || type == ftInteger || type == ftLargeint) {
                int64_t v = 0;
                item->SetValue(TryStrToInt64(text.trimmed(), v) ? Variant(v) : Variant::Null());
            } else if (type == ftFloat || type == ftBCD || type == ftFMTBcd) {
                double v = 0;
                QString number = text.trimmed();
                number.replace(u'.', FormatSettings().DecimalSeparator);
                item->SetValue(TryStrToFloat(number, v) ? Variant(v) : Variant::Null());
            } else {
                item->SetValue(Variant(text));
            }
        }
    }
    return true;
}

void TFRGetValue::CopyValuesTo(TEditVariants *values) const
{
    if (!values)
        return;
    for (const TRow &row : m_rows)
        if (TEditVarItem *target = values->FindValue(row.Item->VarId(), row.Item->PageName()))
            target->Assign(row.Item);
}

QWidget *TFRGetValue::Editor(const QString &varId) const
{
    for (const TRow &row : m_rows)
        if (row.Item->VarId() == varId)
            return row.Editor;
    return nullptr;
}
