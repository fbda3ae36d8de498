/*
 * Implements the list, form and message helpers on top of Qt's widgets. The list routines take a
 * plain QWidget and find out by cast whether it is a QListWidget or a QComboBox; any other control
 * counts as having no items, so the shared index check turns it away. Both embedding functions run
 * through embed, and the exception boxes build their text in ExceptionMessageText. Nothing is kept
 * between calls: all state lives in the widgets passed in.
 */
#include "controls/JVclUtil.h"

#include "services/ScreenApplication.h"
#include "ui/AlignLayout.h"
#include "ui/Form.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QStatusBar>

// --- Lists

namespace {
// The same role QComboBox uses by default in addItem and itemData, so objects in lists and combo
// boxes are stored alike.
constexpr int ObjectRole = Qt::UserRole;

QListWidget *asList(QWidget *c) { return qobject_cast<QListWidget *>(c); }
const QListWidget *asList(const QWidget *c) { return qobject_cast<const QListWidget *>(c); }
QComboBox *asCombo(QWidget *c) { return qobject_cast<QComboBox *>(c); }
const QComboBox *asCombo(const QWidget *c) { return qobject_cast<const QComboBox *>(c); }

// The 0 for other controls, null included, makes every index invalid in ListControlIndexValid.
int itemCount(const QWidget *c)
{
    if (const QListWidget *l = asList(c))
        return l->count();
    if (const QComboBox *b = asCombo(c))
        return b->count();
    return 0;
}

int selectedIndex(const QWidget *c)
{
    if (const QListWidget *l = asList(c))
        return l->currentRow();
    if (const QComboBox *b = asCombo(c))
        return b->currentIndex();
    return -1;
}
}   // namespace

int ListControlAddObject(QWidget *control, const QString &text, const QVariant &object)
{
    if (QListWidget *l = asList(control)) {
        // Giving the list as parent both inserts the item and hands over its ownership.
        auto *item = new QListWidgetItem(text, l);
        item->setData(ObjectRole, object);
        return l->count() - 1;
    }
    if (QComboBox *b = asCombo(control)) {
        b->addItem(text, object);
        return b->count() - 1;
    }
    return -1;
}

bool ListControlIndexValid(const QWidget *control, int index) { return index >= 0 && index < itemCount(control); }

int ListControlSelectIndex(QWidget *control, int index)
{
    if (!ListControlIndexValid(control, index))
        return -1;
    if (QListWidget *l = asList(control))
        l->setCurrentRow(index);
    else if (QComboBox *b = asCombo(control))
        b->setCurrentIndex(index);
    return index;
}

int ListControlSelectObject(QWidget *control, const QVariant &object)
{
    // With equal objects the first item is selected; without a match the selection stays as it
    // was.
    for (int i = 0; i < itemCount(control); ++i)
        if (ListControlItemObject(control, i) == object)
            return ListControlSelectIndex(control, i);
    return -1;
}

QVariant ListControlItemObject(const QWidget *control, int index)
{
    // With nothing selected the index is still -1 after this and fails the check below.
    if (index == -1)
        index = selectedIndex(control);
    if (!ListControlIndexValid(control, index))
        return QVariant();
    if (const QListWidget *l = asList(control))
        return l->item(index)->data(ObjectRole);
    // The cast cannot be null here: a valid index means the control is a list or a combo box, and
    // lists have returned above.
    return asCombo(control)->itemData(index);
}

QVariant ListControlSelectedObject(const QWidget *control) { return ListControlItemObject(control, -1); }

void ListBoxDragOverAccept(bool &accept) { accept = true; }

void ListBoxDropMoveItem(QWidget *listBox, int x, int y)
{
    QListWidget *l = asList(listBox);
    if (!l || l->currentRow() < 0)
        return;
    // A drop on the empty space below the items finds no target and moves nothing.
    QListWidgetItem *target = l->itemAt(x, y);
    if (!target)
        return;
    const int to = l->row(target);
    const int from = l->currentRow();
    if (to == from)
        return;
    // The row is taken before the insert, so "to" is the final row in both directions. In A B C D,
    // moving A onto C (0 to 2) gives B C A D, and moving D onto B (3 to 1) gives A D B C.
    QListWidgetItem *moved = l->takeItem(from);
    l->insertItem(to, moved);
    // Taking the item out made another row current, so the selection is put back on the moved one.
    l->setCurrentRow(to);
    l->viewport()->update();
}

// --- Controls and forms

void SetControlEnabledRecursive(QWidget *control, bool enabled)
{
    if (!control)
        return;
    control->setEnabled(enabled);
    // Each descendant gets its own flag, so after disabling, enabling just the parent later does
    // not bring them back. Enabling also turns on controls that had been disabled one by one.
    for (QWidget *w : control->findChildren<QWidget *>())
        w->setEnabled(enabled);
}

void SetControlBoxEnabled(QWidget *box, bool enabled)
{
    if (!box)
        return;
    box->setEnabled(enabled);
    // Deeper controls keep their own flag, though Qt still treats them as disabled while a parent
    // is.
    for (QWidget *w : box->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        w->setEnabled(enabled);
}

namespace {
void embed(QWidget *host, TForm *form, TAlign align, bool visible)
{
    if (!host || !form)
        return;
    form->hide();
    // Qt::Widget replaces the window flags, turning a top-level form into a plain child without a
    // frame.
    form->setParent(host, Qt::Widget);
    if (align != alNone) {
        SetControlAlign(form, align);
    } else {
        // Overwrites an alignment left from an earlier embedding, so the position set next is the
        // form's own.
        form->setProperty("Align", QVariant::fromValue(alNone));
        form->move(host->contentsRect().topLeft());
    }
    // Has to follow setParent, which leaves the form hidden.
    form->setVisible(visible);
    RealignParent(form);
}
}   // namespace

void EmbedFormInTabSheet(QWidget *page, TForm *form, TAlign align, bool visible) { embed(page, form, align, visible); }

void EmbedFormInPanel(QWidget *panel, TForm *form, TAlign align, bool visible) { embed(panel, form, align, visible); }

void CenterFormInWorkArea(QWidget *form, bool fit)
{
    if (!form)
        return;
    QScreen *screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    if (fit) {
        // In a work area 1040 high, a form of 1040 or more becomes 1038 and ends up 1 pixel from
        // the top; one of 1039 is left alone.
        if (form->height() >= area.height())
            form->resize(form->width(), area.height() - 2);
        if (form->width() >= area.width())
            form->resize(area.width() - 2, form->height());
    }
    // Sizes are read again after fitting. In an area 1920 wide a form of 800 starts 560 from its
    // left edge; one of 2000 would start at -40, which max raises to 0.
    form->move(area.left() + std::max(0, (area.width() - form->width()) / 2),
               area.top() + std::max(0, (area.height() - form->height()) / 2));
}

TForm *CreateToolDockForm(QWidget *owner, const QString &caption, const QRect &bounds)
{
    auto *form = new TForm(owner);
    // As a tool window the form floats despite having a parent, so the bounds are screen
    // coordinates. It is returned hidden for the caller to show.
    form->setWindowFlags(Qt::Tool);
    form->SetCaption(caption);
    form->setGeometry(bounds);
    return form;
}

// --- Messages

QString ExceptionMessageText(const std::exception &error, const QString &text)
{
    QString msg = text + QLatin1Char('\r') + ExceptionMessage(error);
    // Letters and digits sort above ".", so "disk full" gains a full stop, while a message ending
    // in ".", "!" or ")" stays as it is.
    if (!msg.isEmpty() && msg.back() > QLatin1Char('.'))
        msg += QLatin1Char('.');
    return msg;
}

void ShowExceptionMessageBox(const std::exception &error, const QString &text)
{
    ScreenMessageBox(ExceptionMessageText(error, text), QString(), mbkError);
}

void ShowCurrentExceptionMessage(const QString &text)
{
    try {
        // Rethrows the exception being handled to learn its type; with none active, this statement
        // ends the program. Exceptions not derived from std::exception carry no message, so the
        // text is shown alone.
        throw;
    } catch (const std::exception &e) {
        ShowExceptionMessageBox(e, text);
    } catch (...) {
        ScreenMessageBox(text, QString(), mbkError);
    }
}

void ShowException(const std::exception &error) { Screen().Errors().ShowException(error); }

void ShowCurrentException() { Screen().Errors().ShowCurrentException(); }

void StatusBarActionHint(const QString &hint, QStatusBar *statusBar, bool &handled)
{
    if (!statusBar)
        return;
    // Clears the old message when the hint is empty; showMessage below sets no timeout, so a hint
    // would otherwise stay. In that case handled keeps the caller's value.
    StatusBarActionHintPanel(hint, statusBar);
    if (!hint.isEmpty()) {
        statusBar->showMessage(hint);
        handled = true;
    }
}

void StatusBarActionHintPanel(const QString &hint, QStatusBar *statusBar)
{
    // The simple panel (the message line) is on while there is a hint.
    if (statusBar && hint.isEmpty())
        statusBar->clearMessage();
}
