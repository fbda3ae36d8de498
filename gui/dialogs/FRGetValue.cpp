/*
 * Turns a collection of edit variants into an editable page and takes the answers back. Build
 * picks one of three forms: a preview of a dataset's record, a sheet over a one-row dataset, or
 * plain rows with an editor per value. StoreValues reads the editors, or the dataset's fields,
 * into the frame's own copy, and CopyValuesTo passes that copy on, so the usual order is
 * AssignVariants, Build, StoreValues, CopyValuesTo. Rows and fields refer to the copy's items by
 * pointer or index, so the items must stay put between Build and StoreValues.
 */
#include "dialogs/FRGetValue.h"

#include "records/DBEdit.h"
#include "db/DataSource.h"

#include "controls/JDubleCalendar.h"
#include "core/Conversions.h"
#include "core/Locale.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "datasets/FieldFormats.h"
#include "dialogs/FRSectionEdit.h"
#include "filters/EditVariants.h"
#include "xmlform/XMLForm.h"

#include "db/Collation.h"

#include <QAction>
#include <QMap>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The split takes both line endings, so "a\r\nb" and "a\nb" give the same two entries. Blank lines
// stay as entries, which keeps texts and values in step by position. An empty text gives no entry
// rather than one empty one; the fallback in listValues rests on that.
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
    // The result runs parallel to the texts: entry n is what is stored when line n is chosen. With
    // the texts standing in, a line "12" stores 12.
    const QStringList values = lines(item->VarItemValues());
    return values.isEmpty() ? lines(item->VarItemList()) : values;
}

int intOf(const QString &text)
{
    int v = 0;
    return TryStrToInt(text.trimmed(), v) ? v : -1;
}

// The name of a section or page item ("*" for an empty one).
QString starred(const QString &name) { return name.isEmpty() ? QStringLiteral("*") : name; }

bool isOnPage(const TEditVarItem *item, const QString &page)
{
    // Items without a page name belong to "*", the name SetPageName gives for an empty one. Page
    // and section items are refused, as they describe the page and get no editor.
    const QString own = item->PageName().isEmpty() ? QStringLiteral("*") : item->PageName();
    return item->VarEditItemType() == TEditVarItem::eitValue && own == page;
}

} // namespace

TFRGetValue::TFRGetValue(QWidget *parent)
    : QFrame(parent), m_values(std::make_unique<TEditVariants>()), m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("FRGetValue"));
    m_column->setContentsMargins(0, 0, 0, 0);
    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("JvPopupMenu1"));
    const auto radio = [this](const char *name, const QString &text, QActionGroup *group, bool checked) {
        QAction *a = PopupMenu->addAction(text);
        a->setObjectName(QLatin1String(name));
        a->setCheckable(true);
        a->setChecked(checked);
        group->addAction(a);
        return a;
    };
    auto *sections = new QActionGroup(this);
    MenuKatNatural = radio("MenuKatNatural", QStringLiteral("Kategorie sortuj domyślnie"), sections, true);
    MenuKatAZ = radio("MenuKatAZ", QStringLiteral("Kategorie sortuj alfabetycznie"), sections, false);
    PopupMenu->addSeparator();
    auto *values = new QActionGroup(this);
    MenuItemNatural = radio("MenuItemNatural", QStringLiteral("Wartości sortuj domyślnie"), values, true);
    MenuItemAZ = radio("MenuItemAZ", QStringLiteral("Wartości sortuj alfabetycznie"), values, false);
    MenuHideUnvisibleFields = PopupMenu->addAction(QStringLiteral("Ukryj niewidoczne pola"));
    MenuHideUnvisibleFields->setObjectName(QStringLiteral("MenuHideUnvisibleFields"));
    MenuHideUnvisibleFields->setCheckable(true);
    MenuHideUnvisibleFields->setVisible(false);
    // Of each pair of orders the alphabetical action alone is connected. The group is exclusive,
    // so choosing the default order unchecks it, and its toggled signal then arrives with false.
    connect(MenuKatAZ, &QAction::toggled, this, &TFRGetValue::SetSectionsAlphabetical);
    connect(MenuItemAZ, &QAction::toggled, this, &TFRGetValue::SetValuesAlphabetical);
    connect(MenuHideUnvisibleFields, &QAction::toggled, this, &TFRGetValue::SetHideInvisible);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // A sheet orders its sections itself.
        if (!m_custom)
            PopupMenu->popup(mapToGlobal(at));
    });
}

void TFRGetValue::SetSectionsAlphabetical(bool on)
{
    if (on == m_sectionsAZ)
        return;
    // The flag changes before the action is checked. Checking it sends toggled, which calls this
    // method again, and the test above ends that second call.
    m_sectionsAZ = on;
    (on ? MenuKatAZ : MenuKatNatural)->setChecked(true);
    rebuildKeepingValues();
}

void TFRGetValue::SetValuesAlphabetical(bool on)
{
    if (on == m_valuesAZ)
        return;
    m_valuesAZ = on;
    (on ? MenuItemAZ : MenuItemNatural)->setChecked(true);
    rebuildKeepingValues();
}

void TFRGetValue::rebuildKeepingValues()
{
    if (!m_body || m_custom)
        return;
    // What the user typed so far stays in the rows made anew.
    StoreValues();
    Build();
}

// Left to the QObject base, the child widgets would be deleted after the members are gone, and the
// section editors would outlive m_cds and m_sheet.
TFRGetValue::~TFRGetValue()
{
    // The section editors go before the dataset they show.
    delete m_body.data();
}

void TFRGetValue::SetPageName(const QString &name) { m_pageName = name.isEmpty() ? QStringLiteral("*") : name; }

void TFRGetValue::SetReadOnly(bool on)
{
    if (on == m_readOnly)
        return;
    m_readOnly = on;
    for (const TRow &row : m_rows)
        row.Editor->setEnabled(!on);
    for (TFRSectionEdit *frame : m_sectionFrames)
        frame->setEnabled(!on);
}

void TFRGetValue::SetHideInvisible(bool on)
{
    if (on == m_hideInvisible)
        return;
    m_hideInvisible = on;
    // Preview rows are not in m_rows and leave hidden fields out altogether, so they have to be
    // made again. Value rows are merely shown or hidden, which keeps what is typed in them.
    if (m_preview && m_body)
        Build();
    else
        applyVisibility();
}

// The rows hold bare pointers to items of m_values, so they are dropped, along with the widgets,
// before its contents are replaced. The frame stays blank until the next Build.
void TFRGetValue::AssignVariants(const TEditVariants *values)
{
    m_rows.clear();
    delete m_body.data();
    m_values->Assign(values);
}

void TFRGetValue::applyVisibility()
{
    // A hidden row keeps its place in m_rows, so its value is still stored and copied.
    for (const TRow &row : m_rows) {
        const bool shown = !m_hideInvisible || row.Item->Visible();
        row.Editor->setVisible(shown);
        row.Label->setVisible(shown);
    }
    // Checking the action sends toggled back to SetHideInvisible, which returns at once because
    // the flag already has that value.
    MenuHideUnvisibleFields->setChecked(m_hideInvisible);
}

// The class of the widget made here decides how StoreValues reads the value back, so a new kind
// needs a branch in both. List items come first, since an integer with values would otherwise get
// an editor by its field type.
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
        // A date edit has no blank state, so an empty value starts at Date(), and StoreValues then
        // stores the date shown, touched or not.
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
        // Any number of eighteen digits fits a 64-bit integer, while some of nineteen do not. An
        // empty text or a lone minus also passes here, and StoreValues makes Null of it.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,18}")), edit));
        edit->setText(empty ? QString() : QString::number(value.ToInt()));
        return edit;
    }
    case ftFloat:
    case ftBCD:
    case ftFMTBcd: {
        auto *edit = new QLineEdit(parent);
        // Point and comma are both let through as the decimal mark, one of them at most.
        // StoreValues turns a point into the separator of the format settings before it reads the
        // number.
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

// Drops the previous rows, then picks the form: a preview source wins over the page's kind, and a
// page item of the custom kind wins over plain rows. The editors start from m_values, so typing
// that was not stored before the call is lost.
bool TFRGetValue::Build()
{
    m_rows.clear();
    m_sectionFrames.clear();
    delete m_body.data();
    if (m_preview)
        return buildPreview();
    const TEditVarItem *page = m_values->FindPage(m_pageName);
    m_custom = page && page->VarPageType() == TEditVarItem::eipPageCustom;
    if (m_custom)
        return buildCustom();
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("ValueRows"));
    auto *sections = new QVBoxLayout(m_body);
    sections->setContentsMargins(0, 0, 0, 0);
    // The page's values by section, in the values' order unless the menu
    // asks for the alphabet.
    const auto title = [](const QString &section) {
        return section == QStringLiteral("*") ? QStringLiteral("Edytuj dane...") : section;
    };
    const auto label = [](const TEditVarItem *item) {
        return item->VarLabel().isEmpty() ? item->VarId() : item->VarLabel();
    };
    // QMap iterates by key, so order keeps the sections as they first turn up among the values. A
    // section that comes back later adds to the group already made.
    QStringList order;
    QMap<QString, QList<TEditVarItem *>> bySection;
    for (int i = 0; i < m_values->Count(); ++i) {
        TEditVarItem *item = m_values->GetItem(i);
        if (!isOnPage(item, m_pageName))
            continue;
        const QString section = item->SectionName().isEmpty() ? QStringLiteral("*") : item->SectionName();
        if (!bySection.contains(section))
            order << section;
        bySection[section] << item;
    }
    // Sections are compared by the title shown, so "*" sorts as "Edytuj dane...". The stable sort
    // leaves equal titles in the values' order.
    if (m_sectionsAZ)
        std::stable_sort(order.begin(), order.end(), [&](const QString &a, const QString &b) {
            return PolishCompare(title(a), title(b), true) < 0;
        });
    for (const QString &section : order) {
        auto *box = new QGroupBox(title(section), m_body);
        box->setObjectName(QStringLiteral("Section_") + section);
        auto *form = new QFormLayout(box);
        sections->addWidget(box);
        QList<TEditVarItem *> &items = bySection[section];
        if (m_valuesAZ)
            std::stable_sort(items.begin(), items.end(), [&](const TEditVarItem *a, const TEditVarItem *b) {
                return PolishCompare(label(a), label(b), true) < 0;
            });
        for (TEditVarItem *item : items) {
            QWidget *editor = makeEditor(item, m_body);
            editor->setObjectName(item->VarId());
            editor->setEnabled(!m_readOnly);
            auto *caption = new QLabel(label(item), m_body);
            caption->setBuddy(editor);
            form->addRow(caption, editor);
            m_rows.push_back({item, editor, caption});
        }
    }
    sections->addStretch(1);
    m_column->addWidget(m_body);
    applyVisibility();
    return true;
}

// A half-typed date may not yet be the edit's value. interpretText settles it, so this belongs
// before StoreValues.
void TFRGetValue::PostEdit()
{
    // A combo or a line edit holds what is typed: nothing waits to be entered.
    if (QWidget *focused = focusWidget())
        if (auto *edit = qobject_cast<QDateEdit *>(focused))
            edit->interpretText();
}

// The rows change at the next Build, but StoreValues leaves the values alone from the moment a
// source is set.
void TFRGetValue::SetPreviewDataSource(TDataSource *source) { m_preview = source; }

TDataSource *TFRGetValue::PreviewDataSource() const { return m_preview.data(); }

bool TFRGetValue::buildPreview()
{
    m_custom = false;
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("PreviewRows"));
    auto *sections = new QVBoxLayout(m_body);
    sections->setContentsMargins(0, 0, 0, 0);
    auto *box = new QGroupBox(PreviewCaption, m_body);
    box->setObjectName(QStringLiteral("ARootCat"));
    auto *form = new QFormLayout(box);
    sections->addWidget(box);
    sections->addStretch(1);
    if (TDataSet *ds = m_preview->DataSet())
        for (TField *field : ds->Fields()) {
            if (m_hideInvisible && !field->Visible())
                continue;
            // A data-aware edit on the field: it follows the current record.
            auto *edit = new TDBEdit(m_body);
            edit->setObjectName(field->FieldName());
            edit->SetDataSource(m_preview);
            edit->SetDataField(field->FieldName());
            edit->SetReadOnly(true);
            auto *caption = new QLabel(field->DisplayLabel(), m_body);
            caption->setBuddy(edit);
            form->addRow(caption, edit);
        }
    m_column->addWidget(m_body);
    return true;
}

// Tells the kind of value by the class of its editor, mirroring makeEditor. A read-only page and a
// preview report success without touching the copy.
bool TFRGetValue::StoreValues()
{
    if (m_readOnly || m_preview)
        return true;
    if (m_custom)
        return storeCustom();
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
                // Text that cannot be read as a number, an empty one included, is stored as Null
                // and not as zero.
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

// Hands over the copy as it stands; edits on screen get there through StoreValues, which must run
// first. Items the target lacks are passed over. A preview copies nothing because it has no rows.
void TFRGetValue::CopyValuesTo(TEditVariants *values) const
{
    if (!values)
        return;
    if (m_custom) {
        for (int i = 0; i < m_values->Count(); ++i) {
            const TEditVarItem *item = m_values->GetItem(i);
            if (isOnPage(item, m_pageName))
                if (TEditVarItem *target = values->FindValue(item->VarId(), item->PageName()))
                    target->Assign(item);
        }
        return;
    }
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

// ---------------------------------------------------------------- custom pages

namespace {

// The item's index in m_values is the tie between an item and its field, so building and storing
// must see the same items in the same order.
QString cdsName(int index) { return QStringLiteral("CDS") + QString::number(index); }

// The item's value into its field. A list value is kept as the stored value
// the sheet's list editor shows by its text; a number not among the values
// shows as itself.
void valueToField(const TEditVarItem *item, TField *field)
{
    const Variant &value = item->Value();
    // An empty text counts as empty because fieldToValue stores a Null field as one. A cleared
    // field is thus cleared again when the sheet is next built.
    const bool empty = value.IsEmpty() || value.IsNull() || (value.IsText() && value.ToString().isEmpty());
    if (!isList(item)) {
        if (empty)
            field->Clear();
        else
            field->SetAsVariant(value);
        return;
    }
    if (empty) {
        field->SetAsString(QString());
        return;
    }
    const QString number = QString::number(value.ToInt());
    field->SetAsString(number);
}

// A field back into its item's value: a list's text is looked up among the
// texts, then among the values; the value's number is kept (-1 when the
// text is no number).
void fieldToValue(TEditVarItem *item, const TField *field)
{
    if (!isList(item)) {
        item->SetValue(field->IsNull() ? Variant(QString()) : field->AsVariant());
        return;
    }
    if (field->IsNull() || field->AsString().isEmpty()) {
        item->SetValue(Variant(QString()));
        return;
    }
    const QString text = field->AsString();
    const QStringList items = lines(item->VarItemList());
    const QStringList values = listValues(item);
    int at = int(items.indexOf(text));
    if (at < 0)
        at = int(values.indexOf(text));
    item->SetValue(Variant(at >= 0 && at < values.size() ? intOf(values[at]) : intOf(text)));
}

}   // namespace

// Works in three steps: a dataset holding the values in one posted row, a sheet describing
// sections and editors, and the frames that show it. The old dataset and sheet can be replaced at
// the start because Build has already deleted the frames that used them.
bool TFRGetValue::buildCustom()
{
    m_cds = std::make_unique<TClientDataSet>();
    m_sheet = std::make_unique<TXMLForm>();
    for (int i = 0; i < m_values->Count(); ++i) {
        const TEditVarItem *item = m_values->GetItem(i);
        if (item->VarEditItemType() != TEditVarItem::eitValue)
            continue;
        const TFieldType type = item->GetFieldType();
        // Values of other pages get a field too. Page and section items get none and leave gaps in
        // the numbering: items 0 (page), 1 (section) and 2 (value) give the one field CDS2.
        m_cds->FieldDefs().Add(cdsName(i), type, IsStringFieldType(type) ? 250 : 0);
    }
    m_cds->CreateDataSet();
    for (int i = 0; i < m_values->Count(); ++i) {
        const TEditVarItem *item = m_values->GetItem(i);
        if (TField *field = m_cds->FindField(cdsName(i))) {
            field->SetDisplayLabel(item->VarLabel().isEmpty() ? item->VarId() : item->VarLabel());
            field->SetTag(item->GetVarType());
            // The three parts format positive, negative and zero numbers in turn, so a zero shows
            // as (brak).
            if (field->DataType() == ftFloat)
                SetFieldDisplayFormat(field, QStringLiteral("###,##0.00;-###,##0.00;\"(brak)\""));
        }
    }
    m_cds->Append();
    for (int i = 0; i < m_values->Count(); ++i)
        if (TField *field = m_cds->FindField(cdsName(i)))
            valueToField(m_values->GetItem(i), field);
    m_cds->Post();

    // The sheet: "Edycja" with a section per section of the page.
    TSectionItem *top = m_sheet->Sections()->AddSection();
    top->Title = QStringLiteral("Edycja");
    top->Number.clear();
    QMap<QString, TSectionItem *> sections;
    for (int i = 0; i < m_values->Count(); ++i) {
        const TEditVarItem *item = m_values->GetItem(i);
        if (item->VarEditItemType() != TEditVarItem::eitSection || starred(item->PageName()) != m_pageName)
            continue;
        const QString name = starred(item->SectionName());
        if (sections.contains(name))
            continue;
        TSectionItem *sub = top->SubSections()->AddSection();
        sub->Number.clear();
        sub->Title = name == QStringLiteral("*") ? QStringLiteral("Edytuj dane...") : name;
        sections.insert(name, sub);
    }
    // A value of a section the page lacks goes where the value before it
    // went (at first the last section made, the sheet itself without any).
    TSectionItem *previous = top->SubSections()->Count() > 0
                                 ? top->SubSections()->GetItem(top->SubSections()->Count() - 1)
                                 : top;
    // For a page with the sections A and B, a first value naming an unknown C goes to B. After a
    // value of A, one naming an unknown D goes to A.
    for (int i = 0; i < m_values->Count(); ++i) {
        const TEditVarItem *item = m_values->GetItem(i);
        TField *field = m_cds->FindField(cdsName(i));
        if (!field || !isOnPage(item, m_pageName))
            continue;
        field->SetVisible(item->Visible());
        // A value skipped here keeps its field in the dataset, so storeCustom still finds it.
        if (m_hideInvisible && !item->Visible())
            continue;
        auto *def = m_sheet->FPC()->Add();
        def->EditDataType = item->EditDataType();
        def->ReadFromField(field);
        if (!item->VarItemValues().isEmpty()) {
            // The section editor splits these strings at the semicolons again, so a line must not
            // hold one itself. A plain edit becomes a combo below, as it would show the bare
            // stored number.
            def->ListItems = lines(item->VarItemList()).join(u';');
            def->ListValues = lines(item->VarItemValues()).join(u';');
            if (def->EditDataType == TEditVarItem::edtSimpleEdit)
                def->EditDataType = TEditVarItem::edtComboValues;
        }
        TSectionItem *section = sections.value(starred(item->SectionName()), previous);
        previous = section;
        TEditFieldItem *ed = section->Fields()->Add();
        ed->FieldName = field->FieldName();
        ed->DisplayLabel = field->DisplayLabel();
        ed->Left = 8;
        ed->Top = -1;
        ed->Width = 300;
        ed->Height = def->EditDataType == TEditVarItem::edtList || def->EditDataType == TEditVarItem::edtListValues ? 0 : 26;
        ed->Alignment = TFieldEnums::TAlignment(field->Alignment());
        ed->ReadOnly = field->ReadOnly();
        ed->EditDataType = def->EditDataType;
    }

    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("ValueSheet"));
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < m_sheet->Sections()->Count(); ++i) {
        auto *frame = new TFRSectionEdit(m_body);
        frame->setObjectName(QStringLiteral("FRSectionEdit") + QString::number(i));
        // The form and the dataset go in before Layout, which looks up definitions and binds
        // controls while it makes them.
        frame->SetForm(m_sheet.get());
        frame->SetDataSet(m_cds.get());
        frame->Layout(0, QString(), m_sheet->Sections()->GetItem(i));
        frame->SetHeaderVisible(false);
        frame->setEnabled(!m_readOnly);
        column->addWidget(frame);
        m_sectionFrames.push_back(frame);
    }
    column->addStretch(1);
    m_column->addWidget(m_body);
    return true;
}

bool TFRGetValue::storeCustom()
{
    if (!m_cds || !m_cds->Active())
        return true;
    // The row must leave its edit state before the fields are read, so that a value still waiting
    // in a control reaches its field first.
    m_cds->CheckBrowseMode();
    if (m_cds->State() == dsEdit || m_cds->State() == dsInsert)
        m_cds->Post();
    // The values of all pages pass through here, not just those the sheet shows.
    for (int i = 0; i < m_values->Count(); ++i)
        if (const TField *field = m_cds->FindField(cdsName(i)))
            fieldToValue(m_values->GetItem(i), field);
    return true;
}
