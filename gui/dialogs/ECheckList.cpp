#include "dialogs/ECheckList.h"
#include "dialogs/E_OkCancelDlg.h"

#include "controls/ControlBox.h"
#include "ui/AlignLayout.h"
#include "ui/Button.h"
#include "ui/Panel.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {
QStringList splitAt(const QString &text, const QString &separator)
{
    if (text.isEmpty())
        return {};
    QStringList parts = separator.isEmpty() ? QStringList{text} : text.split(separator);
    if (parts.last().isEmpty())
        parts.removeLast();
    return parts;
}
}   // namespace

TECheckList::TECheckList(QWidget *owner) : TDialogForm(owner)
{
    setObjectName(QStringLiteral("ECheckList"));
    SetCaption(QStringLiteral("Kategorie"));
    SetPosition(poScreenCenter);
    resize(340, 380);
    auto *column = new QVBoxLayout(this);

    TopPanel = new TPanel(this);
    TopPanel->setObjectName(QStringLiteral("TopPanel"));
    auto *topColumn = new QVBoxLayout(TopPanel);
    topColumn->setContentsMargins(0, 0, 0, 0);
    auto *topLabel = new QLabel(QStringLiteral(" &Kategorie   "), TopPanel);
    ECategory = new QLineEdit(TopPanel);
    ECategory->setObjectName(QStringLiteral("ECategory"));
    ECategory->setToolTip(QStringLiteral("Nazwa kategorii ... \n___________________\nCtrl + Ins - dodaj do listy"));
    ECategory->installEventFilter(this);
    topLabel->setBuddy(ECategory);
    AddBtn = new TButton(QStringLiteral("&Dodaj do listy"), mrNone, TopPanel);
    AddBtn->setObjectName(QStringLiteral("AddBtn"));
    AddBtn->setEnabled(false);
    auto *addRow = new QHBoxLayout;
    addRow->addWidget(ECategory, 1);
    addRow->addWidget(AddBtn);
    topColumn->addWidget(topLabel);
    topColumn->addLayout(addRow);
    column->addWidget(TopPanel);

    CategoryBox = new TControlBox(this);
    CategoryBox->setObjectName(QStringLiteral("ControlBox2"));
    auto *listColumn = new QVBoxLayout(CategoryBox);
    listColumn->setContentsMargins(0, 0, 0, 0);
    auto *listLabel = new QLabel(QStringLiteral(" &Dostępne kategorie   "), CategoryBox);
    LBCategory = new QListWidget(CategoryBox);
    LBCategory->setObjectName(QStringLiteral("LBCategory"));
    listLabel->setBuddy(LBCategory);
    listColumn->addWidget(listLabel);
    listColumn->addWidget(LBCategory, 1);
    column->addWidget(CategoryBox, 1);

    QHBoxLayout *buttons = TEOkCancelDlg::AddOkCancelRow(this, column, ButtonOK, ButtonCancel);
    EditCategoryBtn = new TButton(QStringLiteral("&Wszystkie kategorie"), mrNone, this);
    EditCategoryBtn->setObjectName(QStringLiteral("EditCategoryBtn"));
    buttons->insertWidget(0, EditCategoryBtn);

    connect(ECategory, &QLineEdit::textChanged, this,
            [this](const QString &text) { AddBtn->setEnabled(!text.isEmpty()); });
    connect(AddBtn, &QAbstractButton::clicked, this, [this] { addCategory(); });
    connect(LBCategory, &QListWidget::itemChanged, this, [this] { rebuildTickedText(); });
}

void TECheckList::SetEntries(const QStringList &Entries, const QStringList &Ticked)
{
    {
        const QSignalBlocker quiet(LBCategory);
        LBCategory->clear();
        for (const QString &e : Entries) {
            auto *item = new QListWidgetItem(e, LBCategory);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Ticked.contains(e) ? Qt::Checked : Qt::Unchecked);
        }
    }
    rebuildTickedText();
    // The dialog widens to its longest entry, within the screen, so that a
    // long entry or a large font is not cut at the list's edge.
    const int needed = LBCategory->sizeHintForColumn(0) + 2 * LBCategory->frameWidth() +
                       LBCategory->verticalScrollBar()->sizeHint().width() + width() - LBCategory->width();
    const QScreen *screen = this->screen();
    const int limit = screen ? screen->availableGeometry().width() * 9 / 10 : needed;
    if (needed > width())
        resize(qMin(needed, limit), height());
}

QStringList TECheckList::TickedEntries() const
{
    QStringList ticked;
    for (int i = 0; i < LBCategory->count(); ++i)
        if (LBCategory->item(i)->checkState() == Qt::Checked)
            ticked << LBCategory->item(i)->text();
    return ticked;
}

void TECheckList::SetAddPanelVisible(bool visible) { TopPanel->setVisible(visible); }

void TECheckList::rebuildTickedText()
{
    m_tickedText.clear();
    for (const QString &e : TickedEntries())
        m_tickedText += e + u';';
}

void TECheckList::addCategory()
{
    const QString text = ECategory->text();
    if (text.isEmpty() || m_added.contains(text))
        return;
    m_added << text;
    ECategory->clear();
    // The list then holds the added entries and the ticked ones, each once.
    QStringList entries = m_added;
    const QStringList ticked = splitAt(m_tickedText, QStringLiteral(";"));
    for (const QString &t : ticked)
        if (!entries.contains(t))
            entries << t;
    // An entry stays ticked when it was; the newly added one starts unticked.
    SetEntries(entries, ticked);
}

void TECheckList::showEvent(QShowEvent *event)
{
    ECategory->clear();
    TDialogForm::showEvent(event);
    if (TopPanel->isVisible())
        ECategory->setFocus();
    else
        LBCategory->setFocus();
}

bool TECheckList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ECategory && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::ControlModifier) {
            if (AddBtn->isEnabled())
                addCategory();
            return true;
        }
    }
    return TDialogForm::eventFilter(watched, event);
}

bool ExecuteCheckList(QString &Ticked, const QString &EntriesText, const QString &Separator, bool ShowAll,
                      bool ShowAdd, const QString &Caption, const QString &EntriesSeparator)
{
    TECheckList dlg;
    if (!Caption.isEmpty())
        dlg.SetCaption(Caption);
    dlg.EditCategoryBtn->setVisible(ShowAll);
    dlg.SetAddPanelVisible(ShowAdd);
    dlg.SetEntries(splitAt(EntriesText, EntriesSeparator), splitAt(Ticked, Separator));
    if (dlg.ShowModal() != mrOk)
        return false;
    Ticked = dlg.TickedEntries().join(Separator);
    return true;
}
