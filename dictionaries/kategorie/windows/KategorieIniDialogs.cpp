/*
 * Loads the category names of a section into m_names, shows them in a list and saves them on OK.
 * In both dialogs m_names is the master copy: a change goes there first and fill then builds the
 * list widget from it. The ticking dialog also holds the record's text, rebuilt from the check
 * marks when one changes, and can open the editing dialog on the same section and read the names
 * again. The two functions at the end run the dialogs modally.
 */
#include "dictionaries/kategorie/windows/KategorieIniDialogs.h"

#include "dictionaries/kategorie/KategorieIni.h"
#include "dictionaries/treedict/windows/DictWindows_p.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString NameHint = QStringLiteral("Nazwa kategorii ... \n――――――――――\nCtrl + Ins - dodaj do listy");

// The modifiers must match exactly, so Ctrl+Shift+Ins does not count as Ctrl+Ins. The type is
// tested first because the cast is valid only for key events.
bool isKey(QEvent *event, int key, Qt::KeyboardModifiers modifiers)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *k = static_cast<QKeyEvent *>(event);
    return k->key() == key && k->modifiers() == modifiers;
}

}   // namespace

using dictionary_windows::okCancel;

// ------------------------------------------------------------------ ticking names

TSelectKategorieDlg::TSelectKategorieDlg(const QString &section, const QString &text, QWidget *parent)
    : QDialog(parent), m_section(section), m_text(text)
{
    setWindowTitle(QStringLiteral("Kategorie"));
    auto *layout = new QGridLayout(this);
    auto *nameLabel = new QLabel(QStringLiteral("&Kategorie"), this);
    m_edit = new QLineEdit(this);
    m_edit->setToolTip(NameHint);
    nameLabel->setBuddy(m_edit);
    m_add = new QPushButton(QStringLiteral("&Dodaj do listy"), this);
    auto *listLabel = new QLabel(QStringLiteral("&Dostępne kategorie"), this);
    m_list = new QListWidget(this);
    listLabel->setBuddy(m_list);
    m_all = new QPushButton(QStringLiteral("&Wszystkie kategorie"), this);
    layout->addWidget(nameLabel, 0, 0, 1, 2);
    layout->addWidget(m_edit, 1, 0);
    layout->addWidget(m_add, 1, 1);
    layout->addWidget(listLabel, 2, 0, 1, 2);
    layout->addWidget(m_list, 3, 0, 1, 2);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_all);
    bottom->addStretch();
    bottom->addWidget(okCancel(this));
    layout->addLayout(bottom, 4, 0, 1, 2);
    m_edit->installEventFilter(this);

    connect(m_edit, &QLineEdit::textChanged, this, [this] { m_add->setEnabled(!m_edit->text().isEmpty()); });
    connect(m_add, &QPushButton::clicked, this, &TSelectKategorieDlg::AddName);
    connect(m_all, &QPushButton::clicked, this, &TSelectKategorieDlg::EditAll);
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { m_edit->setText(item->text()); });
    // Each tick made by the user rebuilds the text at once; fill blocks this signal while it sets
    // the check marks itself.
    connect(m_list, &QListWidget::itemChanged, this, [this] { rebuildText(); });

    // Names found only in the text are appended after those of the section. With A and B in the
    // section and B and C in the text, the list becomes A, B, C with B and C ticked, and OK then
    // saves C to the section too.
    m_names = LoadKategorieIni(section);
    const QStringList parts = SplitKategorieText(text);
    for (const QString &p : parts)
        if (!KategorieListHas(m_names, p))
            m_names << p;
    fill(parts);
    // The box has been empty from the start, so textChanged has not fired and the button must be
    // disabled by hand.
    m_add->setEnabled(false);
    resize(360, 380);
}

void TSelectKategorieDlg::fill(const QStringList &ticked)
{
    // Without the blocker, setting a check mark would call rebuildText on a half-filled list, and
    // m_text would lose the ticked names not yet added.
    const QSignalBlocker block(m_list);
    m_list->clear();
    for (const QString &name : m_names) {
        auto *item = new QListWidgetItem(name, m_list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(ticked.contains(name) ? Qt::Checked : Qt::Unchecked);
    }
}

// The text follows the order of the list, not of the ticking: in a list A, B, C, ticking C and
// then A gives A and C.
void TSelectKategorieDlg::rebuildText()
{
    QStringList ticked;
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->checkState() == Qt::Checked)
            ticked << m_list->item(i)->text();
    m_text = JoinKategorieText(ticked);
}

// A new name joins unticked, because fill restores the ticks from m_text, which does not contain
// it yet. For a name already present only the box is cleared, which also disables the button.
void TSelectKategorieDlg::AddName()
{
    const QString name = m_edit->text();
    if (name.isEmpty())
        return;
    if (!KategorieListHas(m_names, name))
        m_names << name;
    m_edit->clear();
    fill(SplitKategorieText(m_text));
}

void TSelectKategorieDlg::EditAll()
{
    if (!EditKategorieIni(m_section))
        return;
    // The names are replaced, not merged: those that came only from the record's text or were
    // added here without being saved are gone.
    m_names = LoadKategorieIni(m_section);
    fill({});
    // fill sends no signals, so the text has to be emptied by this call.
    rebuildText();
}

// The text is built before the dialog closes because SelectKategorie reads it after exec returns.
void TSelectKategorieDlg::accept()
{
    SaveKategorieIni(m_section, m_names);
    rebuildText();
    QDialog::accept();
}

void TSelectKategorieDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_edit->clear();
    m_edit->setFocus();
}

bool TSelectKategorieDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && isKey(event, Qt::Key_Insert, Qt::ControlModifier)) {
        AddName();
        // The key ends here; otherwise the line edit would take Ctrl+Ins as its own copy command.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ------------------------------------------------------------------ editing names

TKategorieDlg::TKategorieDlg(const QString &section, QWidget *parent) : QDialog(parent), m_section(section)
{
    setWindowTitle(QStringLiteral("Kategorie"));
    auto *layout = new QGridLayout(this);
    auto *nameLabel = new QLabel(QStringLiteral("&Nowa kategoria"), this);
    m_edit = new QLineEdit(this);
    m_edit->setToolTip(NameHint);
    nameLabel->setBuddy(m_edit);
    m_add = new QPushButton(QStringLiteral("&Dodaj"), this);
    m_remove = new QPushButton(QStringLiteral("&Usuń"), this);
    m_list = new QListWidget(this);
    // The rows on screen are in another order than m_names, so a row number must not be used as an
    // index into it; RemoveName goes by the text.
    m_list->setSortingEnabled(true);
    m_list->setToolTip(QStringLiteral("Lista aktualnie\ndostępnych\nkategorii\n――――――――――\nShift + Del - usuń"));
    layout->addWidget(nameLabel, 0, 0, 1, 2);
    layout->addWidget(m_edit, 1, 0);
    layout->addWidget(m_add, 1, 1);
    layout->addWidget(m_list, 2, 0);
    auto *side = new QVBoxLayout;
    side->addWidget(m_remove);
    side->addStretch();
    layout->addLayout(side, 2, 1);
    layout->addWidget(okCancel(this), 3, 0, 1, 2);
    m_edit->installEventFilter(this);
    m_list->installEventFilter(this);

    connect(m_edit, &QLineEdit::textChanged, this, [this] { m_add->setEnabled(!m_edit->text().isEmpty()); });
    connect(m_add, &QPushButton::clicked, this, &TKategorieDlg::AddName);
    connect(m_remove, &QPushButton::clicked, this, &TKategorieDlg::RemoveName);
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { m_edit->setText(item->text()); });

    m_names = LoadKategorieIni(section);
    fill();
    m_add->setEnabled(false);
    // Stays disabled until the list receives the focus, which eventFilter watches for.
    m_remove->setEnabled(false);
    resize(360, 360);
}

// Clearing the list also drops the selection, so after a removal the user has to pick a name again
// before the next one.
void TKategorieDlg::fill()
{
    m_list->clear();
    m_list->addItems(m_names);
}

void TKategorieDlg::AddName()
{
    const QString name = m_edit->text();
    if (name.isEmpty())
        return;
    if (!KategorieListHas(m_names, name)) {
        m_names << name;
        fill();
    }
    m_edit->clear();
}

void TKategorieDlg::RemoveName()
{
    QListWidgetItem *item = m_list->currentItem();
    // A list that receives the focus can make an item current without selecting it, so being
    // current is not enough for a removal.
    if (!item || !item->isSelected())
        return;
    // The text must be read before fill, whose clear deletes the item.
    m_names.removeOne(item->text());
    fill();
}

void TKategorieDlg::accept()
{
    SaveKategorieIni(m_section, m_names);
    QDialog::accept();
}

bool TKategorieDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && isKey(event, Qt::Key_Insert, Qt::ControlModifier)) {
        AddName();
        return true;
    }
    if (watched == m_list && isKey(event, Qt::Key_Delete, Qt::ShiftModifier)) {
        RemoveName();
        return true;
    }
    // The list's focus enables the button and the edit box's focus disables it. Other widgets are
    // not watched, so the button stays enabled when the focus moves from the list to it.
    if (event->type() == QEvent::FocusIn)
        m_remove->setEnabled(watched == m_list);
    return QDialog::eventFilter(watched, event);
}

// On Cancel the caller's text is left untouched, even if names were ticked meanwhile.
bool SelectKategorie(const QString &section, QString &text)
{
    TSelectKategorieDlg dialog(section, text);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    text = dialog.Text();
    return true;
}

bool EditKategorieIni(const QString &section)
{
    TKategorieDlg dialog(section);
    return dialog.exec() == QDialog::Accepted;
}
