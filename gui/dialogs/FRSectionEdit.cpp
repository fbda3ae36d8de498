/*
 * Shows one section of a form as a collapsible frame whose controls edit the current record of a
 * dataset, with a nested frame per subsection. Layout goes through the section's editors,
 * makeControl makes a control to suit the kind, and the placement arranges controls, labels and
 * buttons. Plain Qt controls that hold a value get a TSectionFieldBinder, which carries it both
 * ways between control and field. The form and the dataset must be set before Layout. The height
 * is worked out again when the content, the header or the collapsed state changes.
 */
#include "dialogs/FRSectionEdit.h"

#include "controls/FieldDataLink.h"
#include "controls/JDBControls.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "dialogs/ECheckList.h"
#include "dialogs/SectionPlacement.h"
#include "records/DBEdit.h"
#include "services/ScreenApplication.h"
#include "services/screen/FileDialogs.h"
#include "xmlform/XMLForm.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStringDecoder>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A control bound to one field: shows the field's value whenever the record
// changes (unless the user's value waits to be written) and writes it
// before a post or when the focus leaves the control.
class TSectionFieldBinder : public QObject {
public:
    // The handlers are in place before the source, since attaching it may already report a change.
    // Show and Write are still empty then, so whoever makes a binder sets them and afterwards
    // calls refresh. The control is the binder's parent and deletes it.
    TSectionFieldBinder(QWidget *control, TDataSource *source, const QString &field, bool readOnly)
        : QObject(control), m_control(control)
    {
        m_link.SetReadOnly(readOnly);
        m_link.OnDataChange = [this] { refresh(); };
        m_link.OnEditingChange = [this] { refresh(); };
        m_link.OnActiveChange = [this] { refresh(); };
        m_link.OnUpdateData = [this] {
            if (m_link.Field() && Write)
                Write(m_link.Field());
        };
        m_link.SetFieldName(field);
        m_link.SetDataSource(source);
        control->installEventFilter(this);
    }
    std::function<void(TField *)> Show;    // the field's value into the control (field may be none)
    std::function<void(TField *)> Write;   // the control's value into the field

    void refresh()
    {
        // Three cases leave the control alone: an edit just being started, a user's value not yet
        // written, and a binder whose Show is not set yet.
        if (m_starting || m_link.Modified() || !Show)
            return;
        // Show uses the control's ordinary setters. With its signals blocked, a value coming from
        // the record does not arrive in changed as if the user had entered it.
        const QSignalBlocker block(m_control);
        Show(m_link.Field());
        m_control->setEnabled(m_link.Field() != nullptr);
    }
    // The user changed the control.
    void changed()
    {
        if (!m_link.Field())
            return;
        if (!m_link.Editing()) {
            // Starting the edit shows the record again: the user's value stays.
            m_starting = true;
            const bool editing = m_link.Edit();
            m_starting = false;
            if (!editing) {
                // A refused edit, as on a read-only link, puts the field's own value back into the
                // control.
                refresh();
                return;
            }
        }
        // From here on refresh keeps its hands off the control while the link counts as modified.
        m_link.SetModified();
    }
    bool CanModify() const { return m_link.CanModify(); }
    TField *Field() const { return m_link.Field(); }
    TFieldDataLink &Link() { return m_link; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Leaving the control writes its waiting value. The filter returns false, so the control
        // still handles the loss of focus itself.
        if (watched == m_control && event->type() == QEvent::FocusOut)
            UpdateRecordOnExit(m_link, m_control);
        return false;
    }

private:
    QWidget *m_control;
    TFieldDataLink m_link;
    bool m_starting = false;
};

// An empty string gives no entries, where split alone would give one empty entry. Empty places
// between semicolons stay, so items and values keep matching by position.
QStringList entries(const QString &text) { return text.isEmpty() ? QStringList() : text.split(u';'); }

// A colour as the definitions write it (0x00BBGGRR; system colours negative).
QColor definitionColor(int color)
{
    // The invalid colour returned here tells the callers to leave the palette as it is; a shape
    // falls back to black.
    if (color < 0)
        return {};
    // The lowest byte is red: 0x00FF8000 gives red 0, green 128 and blue 255.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// The editor's font over the widget's: the name when it is not the
// definitions' default face, the size when not the default 8 points, the styles.
void applyFont(QWidget *w, const TEditFont &f)
{
    // Only what the editor sets: the rest follows the frame's font.
    QFont font;
    const TEditFont defaults;
    if (f.Name != defaults.Name && !f.Name.isEmpty())
        font.setFamily(f.Name);
    if (f.Size != defaults.Size && f.Size > 0)
        font.setPointSize(f.Size);
    // The four styles are set even when they are off, so a bold font of the frame does not reach
    // the control. Family and size are inherited unless set above.
    font.setBold(f.Style.testFlag(TXMLFormEnums::fsBold));
    font.setItalic(f.Style.testFlag(TXMLFormEnums::fsItalic));
    font.setUnderline(f.Style.testFlag(TXMLFormEnums::fsUnderline));
    font.setStrikeOut(f.Style.testFlag(TXMLFormEnums::fsStrikeOut));
    w->setFont(font);
    if (const QColor c = definitionColor(f.Color); c.isValid()) {
        QPalette p = w->palette();
        p.setColor(QPalette::WindowText, c);
        p.setColor(QPalette::Text, c);
        w->setPalette(p);
    }
}

void flat(QFrame *frame) { frame->setFrameStyle(QFrame::StyledPanel | QFrame::Plain); }

// Loads a file's text into the field (RTF stays as its source text).
void loadFileIntoField(TSectionFieldBinder *binder, QWidget *owner)
{
    TField *field = binder->Field();
    if (!field || !binder->CanModify())
        return;
    QString name;
    if (!Screen().FileDialogs().OpenFileDialog(
            name, QStringLiteral("*.RTF"), QStringLiteral("Dokument RTF|*.RTF|Dokument Tekstowy|*.TXT|Wszystkie|*.*")))
        return;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        ScreenMessage(QStringLiteral("Nie można otworzyć pliku %1.").arg(name));
        return;
    }
    const QByteArray bytes = file.readAll();
    // Bytes that are not valid UTF-8 are read again as Latin-1, which has a character for any
    // byte, so the encoding cannot make the load fail. A lone byte 0xF3, for example, becomes ó.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    TDataSet *ds = field->DataSet();
    // Post ends the edit of the whole record, so changes under way in its other fields are written
    // along with the text.
    ds->Edit();
    field->SetAsString(text);
    ds->Post();
    Q_UNUSED(owner);
}

}   // namespace

TFRSectionEdit::TFRSectionEdit(QWidget *parent)
    : QFrame(parent), m_ds(std::make_unique<TDataSource>()), m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("FRSectionEdit"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);

    m_headerRow = new QWidget(this);
    m_headerRow->setObjectName(QStringLiteral("PanelIndicator"));
    auto *row = new QHBoxLayout(m_headerRow);
    row->setContentsMargins(BorderWidth, 2, BorderWidth, 2);
    m_toggle = new QToolButton(m_headerRow);
    m_toggle->setObjectName(QStringLiteral("BtnToggle"));
    m_toggle->setToolTip(QStringLiteral("Zamknij/otwórz sekcję"));
    m_toggle->setAutoRaise(true);
    m_toggle->setArrowType(Qt::DownArrow);
    connect(m_toggle, &QToolButton::clicked, this, [this] { SetCollapsed(!m_collapsed); });
    m_header = new QLabel(m_headerRow);
    m_header->setObjectName(QStringLiteral("LabelSection"));
    QFont bold;
    bold.setBold(true);
    m_header->setFont(bold);
    row->addWidget(m_toggle);
    row->addWidget(m_header, 1);
    m_column->addWidget(m_headerRow);

    m_sb = new QScrollArea(this);
    m_sb->setObjectName(QStringLiteral("SB"));
    m_sb->setFrameShape(QFrame::NoFrame);
    m_sb->setWidgetResizable(true);
    // Made without a parent because setWidget below hands it over to the scroll area.
    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("PanelSec"));
    m_placement = new TSectionPlacement(m_body);
    m_placement->setContentsMargins(BorderWidth, BorderWidth, BorderWidth, BorderWidth);
    m_sb->setWidget(m_body);
    m_column->addWidget(m_sb);
    // This stretch has to stay last in the column: Layout inserts the nested frames just before
    // it.
    m_column->addStretch(1);
    // The controls' area follows what its controls need (a new font, say).
    m_body->installEventFilter(this);
}

TFRSectionEdit::~TFRSectionEdit() = default;

// The controls hang on m_ds, so giving it another dataset moves them over without making them
// again. Nested frames have a source of their own and are told in turn.
void TFRSectionEdit::SetDataSet(TDataSet *dataSet)
{
    m_dataSet = dataSet;
    m_ds->SetDataSet(dataSet);
    for (TFRSectionEdit *sub : m_subFrames)
        sub->SetDataSet(dataSet);
}

void TFRSectionEdit::SetHeaderVisible(bool visible)
{
    // The room left for the controls depends on the header, so the height has to follow.
    m_headerRow->setVisible(visible);
    applyHeight();
}

// The editor's own label wins over the definition's, and the mark of a required field is added to
// either. A label that ends up without text is hidden.
QLabel *TFRSectionEdit::makeLabel(const TEditFieldItem *ed, const TRepFieldPropsItem *def, const QString &name)
{
    QString text = !ed->DisplayLabel.isEmpty() ? ed->DisplayLabel : (def ? def->GetDisplayLabel() : QString());
    if (def && def->Required)
        text += QStringLiteral(" *");
    auto *label = new QLabel(text, m_body);
    label->setObjectName(QStringLiteral("L") + name);
    label->setAlignment(ed->Alignment == TFieldEnums::taLeftJustify ? Qt::AlignLeft | Qt::AlignVCenter
                                                                     : Qt::AlignRight | Qt::AlignVCenter);
    applyFont(label, ed->Font);
    label->setVisible(!text.isEmpty());
    return label;
}

// Returns nullptr for the two kinds at the end, which Layout then skips. Data-aware controls take
// the source and the field name directly, while plain Qt ones go through bind. Those branches keep
// one order: fill the choices, set Show and Write, connect the change signal, then refresh to show
// the first value.
QWidget *TFRSectionEdit::makeControl(const TEditFieldItem *ed, const TRepFieldPropsItem *def, const QString &name)
{
    const QString field = ed->FieldName;
    auto bind = [&](QWidget *w) {
        auto *b = new TSectionFieldBinder(w, m_ds.get(), field, ed->ReadOnly);
        return b;
    };
    switch (ed->EditDataType) {
    case TEditVarItem::edtDBText: {
        auto *text = new TDBTextEx(m_body);
        text->SetDataSource(m_ds.get());
        text->SetDataField(field);
        applyFont(text, ed->Font);
        return text;
    }
    case TEditVarItem::edtSimpleEdit: {
        auto *edit = new TDBEdit(m_body);
        edit->SetDataSource(m_ds.get());
        edit->SetDataField(field);
        edit->SetReadOnly(ed->ReadOnly);
        return edit;
    }
    case TEditVarItem::edtMemo:
    case TEditVarItem::edtMemoRTF:
    case TEditVarItem::edtCheckList: {
        auto *memo = new QPlainTextEdit(m_body);
        flat(memo);
        memo->setTabChangesFocus(true);
        auto *b = bind(memo);
        b->Show = [memo](TField *f) { memo->setPlainText(f ? f->AsString() : QString()); };
        b->Write = [memo](TField *f) { f->SetAsString(memo->toPlainText()); };
        connect(memo, &QPlainTextEdit::textChanged, memo, [b] { b->changed(); });
        memo->setReadOnly(ed->ReadOnly);
        b->refresh();
        return memo;
    }
    case TEditVarItem::edtList: {
        auto *list = new QListWidget(m_body);
        if (def)
            list->addItems(entries(def->ListItems));
        auto *b = bind(list);
        b->Show = [list](TField *f) {
            // This kind stores the text of the line itself. A field value that is not among the
            // entries leaves no line chosen.
            const auto found = f ? list->findItems(f->AsString(), Qt::MatchExactly) : QList<QListWidgetItem *>();
            list->setCurrentItem(found.isEmpty() ? nullptr : found.first());
        };
        b->Write = [list](TField *f) { f->SetAsString(list->currentItem() ? list->currentItem()->text() : QString()); };
        connect(list, &QListWidget::currentRowChanged, list, [b] { b->changed(); });
        b->refresh();
        return list;
    }
    case TEditVarItem::edtListValues: {
        auto *list = new QListWidget(m_body);
        list->setObjectName(QStringLiteral("LB") + name);
        const QStringList values = def ? entries(def->ListValues) : QStringList();
        const QStringList items = def ? entries(def->ListItems) : QStringList();
        // A line needs both a text and a value here, so three texts with two values make two
        // lines.
        const int pairs = int(std::min(values.size(), items.size()));
        for (int i = 0; i < pairs; ++i) {
            auto *item = new QListWidgetItem(items[i], list);
            item->setData(Qt::UserRole, values[i]);
        }
        auto *b = bind(list);
        b->Show = [list](TField *f) {
            list->setCurrentRow(-1);
            // The loop runs on after a match, so of several lines with the same value the last one
            // ends up chosen.
            for (int i = 0; f && i < list->count(); ++i)
                if (list->item(i)->data(Qt::UserRole).toString() == f->AsString())
                    list->setCurrentRow(i);
        };
        b->Write = [list](TField *f) {
            f->SetAsString(list->currentItem() ? list->currentItem()->data(Qt::UserRole).toString() : QString());
        };
        connect(list, &QListWidget::currentRowChanged, list, [b] { b->changed(); });
        b->refresh();
        return list;
    }
    case TEditVarItem::edtComboValues:
    case TEditVarItem::edtLookUp: {
        auto *combo = new QComboBox(m_body);
        combo->setMaxVisibleItems(30);
        if (ed->EditDataType == TEditVarItem::edtComboValues && def) {
            // An item without a value of its own stores its text: the items "A;B" with the single
            // value "1" store 1 and B.
            const QStringList values = entries(def->ListValues), items = entries(def->ListItems);
            for (int i = 0; i < items.size(); ++i)
                combo->addItem(items[i], i < values.size() ? values[i] : items[i]);
        } else if (def && def->LookupDataSource && def->LookupDataSource->DataSet()) {
            // The host's dictionary: its rows as they are now.
            TDataSet *lookup = def->LookupDataSource->DataSet();
            const TField *key = lookup->FindField(def->LookUpField);
            const TField *shown = lookup->FindField(def->LookUpDisplay);
            if (lookup->Active() && key) {
                // The rows are copied into the combo once, so later changes to the dictionary do
                // not show. The loop moves the dataset's cursor, which is left on the first row.
                // Without a display field the key itself is shown.
                for (lookup->First(); !lookup->Eof(); lookup->Next())
                    combo->addItem(shown ? shown->AsString() : key->AsString(), key->AsString());
                lookup->First();
            }
        }
        // Adding items to an empty combo selects the first one. The choice is cleared before the
        // change signal is connected, so it does not count as the user's.
        combo->setCurrentIndex(-1);
        auto *b = bind(combo);
        b->Show = [combo](TField *f) { combo->setCurrentIndex(f ? combo->findData(f->AsString()) : -1); };
        b->Write = [combo](TField *f) {
            f->SetAsString(combo->currentIndex() < 0 ? QString() : combo->currentData().toString());
        };
        connect(combo, &QComboBox::currentIndexChanged, combo, [b] { b->changed(); });
        combo->setEnabled(!ed->ReadOnly);
        b->refresh();
        return combo;
    }
    case TEditVarItem::edtDatePicker: {
        auto *date = new TJDBDateEdit(m_body);
        date->SetDataSource(m_ds.get());
        date->SetDataField(field);
        date->SetReadOnly(ed->ReadOnly);
        return date;
    }
    case TEditVarItem::edtRadioPanel: {
        auto *panel = new QWidget(m_body);
        auto *grid = new QGridLayout(panel);
        grid->setContentsMargins(2, 2, 2, 2);
        auto *group = new QButtonGroup(panel);
        const QStringList values = def ? entries(def->ListValues) : QStringList();
        const QStringList items = def ? entries(def->ListItems) : QStringList();
        for (int i = 0; i < items.size(); ++i) {
            auto *radio = new QRadioButton(items[i], panel);
            radio->setProperty("StoredValue", i < values.size() ? values[i] : items[i]);
            group->addButton(radio, i);
            // Three buttons go to a row: the fifth, with i = 4, stands in row 1, column 1.
            grid->addWidget(radio, i / 3, i % 3);
        }
        auto *b = bind(panel);
        b->Show = [group](TField *f) {
            // An exclusive group does not let its checked button be unchecked, so without this a
            // value that matches no button could not clear the panel.
            group->setExclusive(false);
            for (QAbstractButton *r : group->buttons())
                r->setChecked(f && r->property("StoredValue").toString() == f->AsString());
            group->setExclusive(true);
        };
        b->Write = [group](TField *f) {
            QAbstractButton *r = group->checkedButton();
            f->SetAsString(r ? r->property("StoredValue").toString() : QString());
        };
        // idClicked answers to clicks and not to setChecked, so Show does not come back as a
        // change. The signal block in refresh would not help, as it covers the panel and not the
        // group.
        connect(group, &QButtonGroup::idClicked, panel, [b] { b->changed(); });
        panel->setEnabled(!ed->ReadOnly);
        b->refresh();
        return panel;
    }
    case TEditVarItem::edtCheckBox: {
        QString text = !ed->DisplayLabel.isEmpty() ? ed->DisplayLabel : (def ? def->GetDisplayLabel() : QString());
        auto *box = new TDBInstantCheckBox(text, m_body);
        box->SetDataSource(m_ds.get());
        box->SetDataField(field);
        box->SetReadOnly(ed->ReadOnly);
        // One entry is the checked value (unchecked: empty); none: "0" and "1".
        const QStringList values = def ? entries(def->ListValues) : QStringList();
        // The unchecked value comes first: "N;T" stores N for an empty box and T for a ticked one.
        box->SetValueUnchecked(values.size() >= 2 ? values[0] : (values.size() == 1 ? QString() : QStringLiteral("0")));
        box->SetValueChecked(values.size() >= 2 ? values[1] : (values.size() == 1 ? values[0] : QStringLiteral("1")));
        box->setLayoutDirection(ed->Alignment == TFieldEnums::taLeftJustify ? Qt::LeftToRight : Qt::RightToLeft);
        applyFont(box, ed->Font);
        return box;
    }
    case TEditVarItem::edtLabel: {
        QLabel *label = makeLabel(ed, def, name);
        // makeLabel hides a label without text; as an editor of its own it is shown all the same.
        label->setVisible(true);
        return label;
    }
    case TEditVarItem::etShape: {
        auto *shape = new QFrame(m_body);
        shape->setObjectName(QStringLiteral("SHP") + name);
        shape->setFrameStyle(QFrame::Box | QFrame::Plain);
        // White, which would vanish on the frame's white background, is drawn as black.
        const QColor pen = ed->Color == clWhiteColor ? QColor(Qt::black) : definitionColor(ed->Color);
        // The style is tied to the object name, so the name has to be set first, and the border
        // stays with this one shape.
        shape->setStyleSheet(QStringLiteral("QFrame#%1 { border: 1px solid %2; background: transparent; }")
                                 .arg(shape->objectName(), pen.isValid() ? pen.name() : QStringLiteral("black")));
        return shape;
    }
    case TEditVarItem::edtCombo:
    case TEditVarItem::edtDatePickerAndTime: break;
    }
    return nullptr;
}

// Adds controls without removing earlier ones, so a second call on the same frame would show its
// editors beside the first set. With no section the frame stays empty.
void TFRSectionEdit::Layout(int level, const QString &number, TSectionItem *section)
{
    m_section = section;
    m_level = level;
    m_number = number;
    if (!section)
        return;
    section->Frame = this;
    // The number 1 and the title Data give "1. Data". If either is empty the other stands alone,
    // without the dot.
    const QString caption = section->Number.isEmpty() || section->Title.isEmpty()
                                ? section->Number + section->Title
                                : section->Number + QStringLiteral(". ") + section->Title;
    m_header->setText(caption);

    TEditFields *editors = section->Fields();
    for (int i = 0; i < editors->Count(); ++i) {
        const TEditFieldItem *ed = editors->GetItem(i);
        const int counter = m_counter++;
        const TEditDataType kind = ed->EditDataType;
        const bool decoration = kind == TEditVarItem::edtLabel || kind == TEditVarItem::etShape;
        // An editor of a field the values lack cannot bind: the dataset's error.
        if (!decoration && m_dataSet && m_dataSet->Active() && kind != TEditVarItem::edtCombo
            && kind != TEditVarItem::edtDatePickerAndTime)
            m_dataSet->FieldByName(ed->FieldName);
        // The definition may be missing, without a form or for an unknown field; the control is
        // then made from the editor item alone.
        const TRepFieldPropsItem *def = m_form ? m_form->FPC()->FindDefinition(ed->FieldName) : nullptr;
        // The counter keeps the names apart when one field has several editors in the section.
        const QString name = ed->FieldName + QString::number(counter);
        QWidget *control = makeControl(ed, def, name);
        if (!control)
            continue;
        if (control->objectName().isEmpty())
            control->setObjectName(name);
        control->installEventFilter(this);
        // Kept for FocusFirstEditor; labels and shapes take no input and are passed over.
        if (!m_first && !decoration)
            m_first = control;

        TSectionPlacement::TEntry entry;
        entry.Control = control;
        entry.Left = ed->Left;
        entry.Top = ed->Top;
        entry.Width = ed->Width;
        entry.Height = ed->Height;
        if (kind == TEditVarItem::edtMemo || kind == TEditVarItem::edtMemoRTF || kind == TEditVarItem::edtCheckList)
            entry.Height = ed->Height > 0 ? ed->Height : 101;
        if (kind == TEditVarItem::edtListValues && ed->Height <= 0) {
            auto *list = static_cast<QListWidget *>(control);
            const int rowHeight = list->fontMetrics().height();
            // Leaves room for at least five lines, up to 160 pixels. With a font height of 16,
            // three lines give 18 * 5 + 4 = 94, and ten give 184, which is cut to 160.
            entry.Height = std::min((rowHeight + 2) * std::max(list->count(), 5) + 4, 160);
        }
        if (kind == TEditVarItem::edtLabel || kind == TEditVarItem::etShape)
            entry.Top = std::max(ed->Top, 0);   // as given, kept on the area
        // A check box carries its text itself, and an editor without a definition gets no label.
        if (def && !decoration && kind != TEditVarItem::edtCheckBox)
            entry.Label = makeLabel(ed, def, name);
        if (kind == TEditVarItem::edtMemoRTF || kind == TEditVarItem::edtCheckList) {
            auto *button = new QPushButton(kind == TEditVarItem::edtMemoRTF ? QStringLiteral("Otwórz")
                                                                              : QStringLiteral("Edytuj"),
                                           m_body);
            button->setObjectName(QStringLiteral("Btn") + name);
            auto *binder = control->findChild<TSectionFieldBinder *>(QString(), Qt::FindDirectChildrenOnly);
            if (kind == TEditVarItem::edtMemoRTF) {
                connect(button, &QPushButton::clicked, this, [binder, this] { loadFileIntoField(binder, this); });
            } else {
                // The handler keeps the pointer to the definition, so the form must live as long
                // as this frame.
                connect(button, &QPushButton::clicked, this, [this, binder, def] {
                    if (OnEditorEnter)
                        OnEditorEnter(this);
                    TField *f = binder->Field();
                    if (!def || !f || !binder->CanModify())
                        return;
                    QString ticked = f->AsString();
                    if (!ExecuteCheckList(ticked, def->ListItems, QStringLiteral("\r\n"), false, false,
                                          def->GetDisplayLabel(), QStringLiteral(";")))
                        return;
                    f->DataSet()->Edit();
                    f->SetAsString(ticked);
                    f->DataSet()->Post();
                });
            }
            entry.Button = button;
        }
        // White counts as no colour set, so the control keeps its usual background.
        if (const QColor c = definitionColor(ed->Color); c.isValid() && ed->Color != clWhiteColor && !decoration) {
            QPalette p = control->palette();
            p.setColor(QPalette::Base, c);
            control->setPalette(p);
        }
        m_placement->AddEntry(entry);
        // A shape goes to the back, so that a box drawn around controls does not cover them,
        // whatever their order in the section.
        if (kind == TEditVarItem::etShape)
            control->lower();
        else if (entry.Label)
            entry.Label->raise();
    }
    applyHeight();

    TRepSections *subs = section->SubSections();
    for (int i = 0; i < subs->Count(); ++i) {
        auto *sub = new TFRSectionEdit(this);
        sub->setObjectName(QStringLiteral("FRSectionEdit") + QString::number(m_counter++));
        // The handler is copied at this moment, so it must be set before Layout to reach the
        // nested frames.
        sub->OnEditorEnter = OnEditorEnter;
        sub->SetForm(m_form);
        sub->SetDataSet(m_dataSet);
        sub->Layout(level + 1, m_number, subs->GetItem(i));
        // The last place in the column is the stretch, so count() - 1 puts the new frame above it
        // and below the earlier ones.
        m_column->insertWidget(m_column->count() - 1, sub);
        m_subFrames.push_back(sub);
    }
}

// The header is asked for isHidden because isVisible is also false before the window is shown, and
// the header's height would then be left out.
void TFRSectionEdit::applyHeight()
{
    // The controls' area grows with them, up to the frame's 400 pixels; past
    // that it scrolls.
    const int header = m_headerRow->isHidden() ? 0 : m_headerRow->sizeHint().height();
    const int wanted = m_placement->sizeHint().height();
    // Equal minimum and maximum fix the height. With a header of 24 pixels, 600 wanted pixels give
    // 376, while 100 stay 100.
    m_sb->setMinimumHeight(std::min(wanted, MaxHeight - header));
    m_sb->setMaximumHeight(std::min(wanted, MaxHeight - header));
    // A section without controls of its own hides the area, leaving the header and the nested
    // frames.
    m_sb->setVisible(m_placement->EntryCount() > 0 && !m_collapsed);
}

// Goes through this section first and then the nested frames in order. In a section just the first
// editor is tried: if it is disabled, the search moves on to the nested frames. False means that
// no frame took the focus.
bool TFRSectionEdit::FocusFirstEditor()
{
    if (m_first && m_first->isEnabled()) {
        m_sb->ensureWidgetVisible(m_first);
        m_first->setFocus(Qt::OtherFocusReason);
        return true;
    }
    for (TFRSectionEdit *sub : m_subFrames)
        if (sub->FocusFirstEditor())
            return true;
    return false;
}

void TFRSectionEdit::SetCollapsed(bool collapsed)
{
    m_collapsed = collapsed;
    m_toggle->setArrowType(collapsed ? Qt::RightArrow : Qt::DownArrow);
    applyHeight();
    // Nested frames are hidden as a whole, so their own collapsed state is still there when this
    // section opens again.
    for (TFRSectionEdit *sub : m_subFrames)
        sub->setVisible(!collapsed);
}

bool TFRSectionEdit::eventFilter(QObject *watched, QEvent *event)
{
    // The body is dealt with first, so focus on the bare area does not count as entering an
    // editor.
    if (watched == m_body) {
        if (event->type() == QEvent::LayoutRequest)
            applyHeight();
        return QFrame::eventFilter(watched, event);
    }
    // The handler is looked up at the time of the event, so for this frame's own controls it may
    // also be set after Layout.
    if (event->type() == QEvent::FocusIn && OnEditorEnter)
        OnEditorEnter(this);
    return QFrame::eventFilter(watched, event);
}
