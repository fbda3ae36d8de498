/*
 * Lets the user fill in one sheet through a dataset and writes the values back on acceptance.
 * Prepare loads the form into the dataset, then builds one scrolled page and one tree node per
 * top-level section, with child nodes for nested sections. Clicking a node shows its frame, while
 * focus entering a frame moves the tree selection the other way. On OK, CloseQuery posts, checks
 * the required fields and only then stores into the form, so a cancelled or refused close stores
 * nothing. ExecuteXMLFormEditor shows the dialog only after Prepare has succeeded.
 */
#include "dialogs/EXMLFormEditor.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "dialogs/FRSectionEdit.h"
#include "services/ScreenApplication.h"
#include "ui/UiTypes.h"
#include "xmlform/XMLForm.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

const QString TEXML_Form_Editor::RequiredNote = QStringLiteral("  *) Pola oznaczone gwiazdką muszą być wypełnione");
const QString TEXML_Form_Editor::MissingValueText = QStringLiteral("Nie uzupełniono wartości pola:\r\n");

namespace {
constexpr int FrameRole = Qt::UserRole + 1;

// Number "2" and title "Dane" give "2. Dane"; when either is empty the other stands alone, without
// the dot.
QString sectionCaption(const TSectionItem *s)
{
    if (s->Number.isEmpty() || s->Title.isEmpty())
        return s->Number + s->Title;
    return s->Number + QStringLiteral(". ") + s->Title;
}
}   // namespace

TEXML_Form_Editor::TEXML_Form_Editor(QWidget *owner) : TDialogForm(owner)
{
    setObjectName(QStringLiteral("EXML_Form_Editor"));
    auto *column = new QVBoxLayout(this);
    auto *splitter = new QSplitter(this);
    m_tree = new QTreeWidget(splitter);
    m_tree->setObjectName(QStringLiteral("TreeSekcje"));
    m_tree->setHeaderHidden(true);
    m_tree->setMinimumWidth(160);
    m_pages = new QStackedWidget(splitter);
    m_pages->setObjectName(QStringLiteral("PageControl"));
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 520});
    column->addWidget(splitter, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(RequiredNote, this), 1);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("Akceptuj"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("BtnOK"));
    ok->setDefault(true);
    QPushButton *cancel = buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("BtnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { SetModalResult(mrOk); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { SetModalResult(mrCancel); });
    bottom->addWidget(buttons);
    column->addLayout(bottom);

    // The root node carries no frame, so its data yields null and a click on it does nothing. The
    // static_cast relies on addSectionNode, which puts nothing but TFRSectionEdit pointers under
    // FrameRole.
    auto show = [this](QTreeWidgetItem *item) {
        if (auto *frame = item ? static_cast<TFRSectionEdit *>(item->data(0, FrameRole).value<QObject *>()) : nullptr)
            ShowSection(frame);
    };
    connect(m_tree, &QTreeWidget::itemClicked, this, show);
    connect(m_tree, &QTreeWidget::itemActivated, this, show);
    resize(720, 520);
}

// Members are destroyed before the base class deletes the child widgets, so without this loop the
// frames would outlive m_own. Deleting a page also takes it out of the stack, which ends the loop.
TEXML_Form_Editor::~TEXML_Form_Editor()
{
    // The section editors go before the dataset they show.
    while (m_pages->count() > 0)
        delete m_pages->widget(0);
}

TClientDataSet *TEXML_Form_Editor::GetDataSet() const { return m_dataSet; }

bool TEXML_Form_Editor::Prepare(TXMLForm *form, TClientDataSet *dataSet)
{
    m_form = form;
    if (!form)
        return false;
    if (!dataSet) {
        m_own = std::make_unique<TClientDataSet>();
        dataSet = m_own.get();
    }
    m_dataSet = dataSet;
    form->LoadValuesIntoDataSet(dataSet);
    form->BindHostLists();
    form->PrepareValues();
    // A sheet without a host still gets its one row to fill in.
    if (dataSet->Active() && dataSet->IsEmpty()) {
        dataSet->Append();
        dataSet->Post();
    }

    SetCaption(QStringLiteral("Edytor formularzy - \"%1\"").arg(form->Title));
    auto *root = new QTreeWidgetItem(m_tree, {QStringLiteral("Sekcje edycji")});
    for (int i = 0; i < form->Sections()->Count(); ++i) {
        auto *scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto *frame = new TFRSectionEdit;
        frame->setObjectName(QStringLiteral("FRSectionEdit") + QString::number(i));
        frame->OnEditorEnter = [this](TFRSectionEdit *f) { SelectSectionNode(f); };
        frame->SetForm(form);
        frame->SetDataSet(dataSet);
        frame->Layout(0, QString::number(i), form->Sections()->GetItem(i));
        frame->BtnToggle()->hide();
        // The scroll area takes ownership of the frame, and the stack that of the scroll area;
        // m_frames merely refers to them.
        scroll->setWidget(frame);
        m_pages->addWidget(scroll);
        m_frames.push_back(frame);
        addSectionNode(root, frame);
    }
    m_tree->expandAll();
    if (!m_frames.empty())
        m_pages->setCurrentIndex(0);
    return true;
}

void TEXML_Form_Editor::addSectionNode(QTreeWidgetItem *parent, TFRSectionEdit *frame)
{
    auto *node = new QTreeWidgetItem(parent, {sectionCaption(frame->Section())});
    node->setData(0, FrameRole, QVariant::fromValue<QObject *>(frame));
    for (TFRSectionEdit *sub : frame->SubFrames())
        addSectionNode(node, sub);
}

// The frame must not be null. The page is switched before the focus is set, because a control on a
// hidden page cannot take it at once.
void TEXML_Form_Editor::ShowSection(TFRSectionEdit *frame)
{
    // The page of the top-level section that holds the frame.
    QWidget *w = frame;
    while (w && m_pages->indexOf(w) < 0)
        w = w->parentWidget();
    if (w)
        m_pages->setCurrentWidget(w);
    if (auto *scroll = qobject_cast<QScrollArea *>(w))
        scroll->ensureWidgetVisible(frame);
    frame->FocusFirstEditor();
}

void TEXML_Form_Editor::SelectSectionNode(TFRSectionEdit *frame)
{
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if ((*it)->data(0, FrameRole).value<QObject *>() == frame) {
            // This does not bounce back into ShowSection: the tree is connected through
            // itemClicked and itemActivated, not through a change of the current item. Otherwise
            // entering any editor would throw the focus to the section's first one.
            m_tree->setCurrentItem(*it);
            return;
        }
}

TFRSectionEdit *TEXML_Form_Editor::frameOf(const TSectionItem *section) const
{
    return section ? qobject_cast<TFRSectionEdit *>(section->Frame.data()) : nullptr;
}

// Goes depth first: the section's own fields in order, then its subsections, stopping at the first
// missing value so that the user gets one warning at a time.
bool TEXML_Form_Editor::CheckRequired(TSectionItem *section)
{
    if (!section || !m_dataSet)
        return true;
    TEditFields *editors = section->Fields();
    for (int i = 0; i < editors->Count(); ++i) {
        const TEditFieldItem *ed = editors->GetItem(i);
        TField *field = m_dataSet->FindField(ed->FieldName);
        const TRepFieldPropsItem *def = m_form->FPC()->FindDefinition(ed->FieldName);
        // Fields the user could not fill in are passed over: read-only ones, and those that are
        // not plain data fields of the dataset.
        if (!field || !def || !def->Required || def->ReadOnly || field->FieldKind() != fkData)
            continue;
        // An empty string counts as missing just like NULL; nothing is trimmed here.
        if (!field->IsNull() && !field->AsString().isEmpty())
            continue;
        ScreenWarning(MissingValueText + QStringLiteral("\"%1\"").arg(field->DisplayLabel()), QString());
        if (TFRSectionEdit *frame = frameOf(section)) {
            ShowSection(frame);
            // ShowSection has just focused the section's first editor, so this must come after it.
            // The control is found by field name plus position: a field "Waga" at index 2 is
            // looked up as "Waga2".
            for (QWidget *w : frame->Body()->findChildren<QWidget *>())
                if (w->objectName() == ed->FieldName + QString::number(i)) {
                    w->setFocus(Qt::OtherFocusReason);
                    break;
                }
        }
        return false;
    }
    TRepSections *subs = section->SubSections();
    for (int i = 0; i < subs->Count(); ++i)
        if (!CheckRequired(subs->GetItem(i)))
            return false;
    return true;
}

bool TEXML_Form_Editor::CloseQuery()
{
    if (ModalResult() != mrOk || !m_form || !m_dataSet)
        return true;
    // A record still being edited is posted first, so the check and the store below work on what
    // was typed last.
    if (m_dataSet->State() == dsEdit || m_dataSet->State() == dsInsert)
        m_dataSet->Post();
    // Every top-level section is checked, not only the first.
    for (int i = 0; i < m_form->Sections()->Count(); ++i)
        if (!CheckRequired(m_form->Sections()->GetItem(i)))
            return false;
    m_form->StoreValuesFromDataSet(m_dataSet);
    return true;
}

bool ExecuteXMLFormEditor(TXMLForm *form, TClientDataSet *dataSet)
{
    TEXML_Form_Editor editor;
    if (!editor.Prepare(form, dataSet))
        return false;
    // Queued, so that it runs in the event loop of ShowModal, when the window can already take the
    // focus; called directly, it would come before the dialog is shown.
    if (!editor.Frames().empty())
        QMetaObject::invokeMethod(&editor, [&editor] { editor.ShowSection(editor.Frames().front()); },
                                  Qt::QueuedConnection);
    return editor.ShowModal() == mrOk;
}
