#include "body/DriveScript.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabBar>
#include <QTableView>
#include <QHeaderView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <cstdio>

namespace {
constexpr int StepPause = 120;
constexpr int WaitPoll = 100;
constexpr int WaitLimit = 30000;

void say(const QString &text)
{
    std::printf("skrypt: %s\n", qPrintable(text));
    std::fflush(stdout);
}

QString plain(QString caption)
{
    // A menu entry may show its keys after a tab.
    if (const qsizetype tab = caption.indexOf(u'\t'); tab >= 0)
        caption.truncate(tab);
    caption.remove(u'&');
    caption = caption.trimmed();
    if (caption.endsWith(u':'))
        caption.chop(1);
    return caption.trimmed();
}

// The window in front: an open menu, a modal window, the active window.
QWidget *frontWindow(QWidget *main)
{
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->isVisible())
        return modal;
    if (QWidget *active = QApplication::activeWindow(); active && active->isVisible())
        return active;
    return main;
}

// The control that takes the keys.
QWidget *keyTarget(QWidget *main)
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup;
    QWidget *front = frontWindow(main);
    if (QWidget *focus = front->focusWidget(); focus && focus->isVisible())
        return focus;
    if (QWidget *focus = QApplication::focusWidget(); focus && focus->window() == front)
        return focus;
    return front;
}

// The visible table of the front window: the focused one, else the largest.
QTableView *frontTable(QWidget *main)
{
    QWidget *front = frontWindow(main);
    for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (auto *table = qobject_cast<QTableView *>(w); table && table->window() == front && table->isVisible())
            return table;
    QTableView *best = nullptr;
    for (QTableView *table : front->findChildren<QTableView *>()) {
        if (!table->isVisible() || !table->model())
            continue;
        if (!best || table->width() * table->height() > best->width() * best->height())
            best = table;
    }
    return best;
}

int firstShownColumn(const QTableView *table)
{
    const QHeaderView *header = table->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual)
        if (const int logical = header->logicalIndex(visual); !header->isSectionHidden(logical))
            return logical;
    return 0;
}

QString rowTexts(const QTableView *table, int row)
{
    QStringList texts;
    const QHeaderView *header = table->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            texts << table->model()->index(row, logical).data().toString();
    }
    return texts.join(u'|');
}

// Every text the window says: its labels and read-only text views.
QString windowTexts(const QWidget *window)
{
    QStringList texts;
    for (const QLabel *label : window->findChildren<QLabel *>())
        if (label->isVisible() && !label->text().isEmpty())
            texts << label->text();
    for (const QTextEdit *view : window->findChildren<QTextEdit *>())
        if (view->isVisible() && view->isReadOnly())
            texts << view->toPlainText();
    for (const QPlainTextEdit *view : window->findChildren<QPlainTextEdit *>())
        if (view->isVisible() && view->isReadOnly())
            texts << view->toPlainText();
    return texts.join(u' ').replace(u'\n', u' ').replace(u'\r', u' ');
}

QList<QWidget *> shownWindows()
{
    QList<QWidget *> windows;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && !qobject_cast<QMenu *>(w))
            windows << w;
    return windows;
}

// Types the text key by key: a character outside ASCII comes as the
// keyboard gives it, a key event with its text only.
void typeText(QWidget *target, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128 && c.unicode() >= 32) {
            QTest::keyClick(target, char(c.unicode()));
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}

void clickAt(QWidget *widget, Qt::MouseButton button, const QPoint &at)
{
    // A press gives the focus to the control that takes it by a click, as
    // the window system's press does.
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (w->isWindow())
            break;
        if (w->focusPolicy() & Qt::ClickFocus) {
            w->setFocus(Qt::MouseFocusReason);
            break;
        }
    }
    QTest::mouseClick(widget, button, Qt::NoModifier, at);
}

// The control of the window named so: by object name, or by the caption of
// the label standing for it.
QWidget *namedControl(QWidget *front, const QString &name)
{
    for (QWidget *w : front->findChildren<QWidget *>(name))
        if (w->isVisible())
            return w;
    for (QLabel *label : front->findChildren<QLabel *>()) {
        if (!label->isVisible() || plain(label->text()).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (label->buddy() && label->buddy()->isVisible())
            return label->buddy();
        // The control next in the tab order after the label's place.
        QWidget *next = label->nextInFocusChain();
        for (int guard = 0; next && guard < 50; ++guard, next = next->nextInFocusChain())
            if (next != label && next->isVisible() && next->focusPolicy() != Qt::NoFocus)
                return next;
    }
    return nullptr;
}
// Walks the open popup menus along path from its entry first on: each entry
// found visible and enabled is clicked, or its submenu opened as the
// keyboard opens it, at once, when more of the path follows (or, with
// openLast, when the last entry holds one). Answers the failure's text
// (noMenu when no menu is open), empty when the path was walked.
QString walkOpenMenus(const QStringList &path, qsizetype first, const QString &noMenu, bool openLast)
{
    for (qsizetype i = first; i < path.size(); ++i) {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return noMenu;
        QAction *entry = nullptr;
        for (QAction *a : menu->actions())
            if (a->isVisible() && plain(a->text()) == path.at(i))
                entry = a;
        if (!entry) {
            menu->close();
            return QStringLiteral("brak pozycji ") + path.at(i);
        }
        if (!entry->isEnabled()) {
            menu->close();
            return QStringLiteral("pozycja nieaktywna ") + path.at(i);
        }
        if (entry->menu() && (openLast || i + 1 < path.size())) {
            menu->setActiveAction(entry);
            QTest::keyClick(menu, Qt::Key_Right);
            continue;
        }
        clickAt(menu, Qt::LeftButton, menu->actionGeometry(entry).center());
    }
    return {};
}

}   // namespace

bool TDriveScript::Load(const QString &FileName)
{
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "Nie można odczytać pliku jazdy %s\n", qPrintable(FileName));
        return false;
    }
    for (const QString &line : QString::fromUtf8(f.readAll()).split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty() && !trimmed.startsWith(u'#'))
            m_lines << trimmed;
    }
    return true;
}

void TDriveScript::Start(QWidget *MainWindow)
{
    m_main = MainWindow;
    QTimer::singleShot(StepPause, this, [this] { step(0, 0); });
}

void TDriveScript::step(int index, int waited)
{
    if (index >= m_lines.size()) {
        say(QStringLiteral("jazda koniec"));
        return;
    }
    const QString line = m_lines.at(index);
    const qsizetype blank = line.indexOf(u' ');
    const QString command = blank < 0 ? line : line.left(blank);
    const QString argument = blank < 0 ? QString() : line.mid(blank + 1);
    const bool waits = command.startsWith(QLatin1String("wait")) || command == QLatin1String("nowindow") ||
                       command == QLatin1String("sleep");
    const QString label = QStringLiteral("krok %1 %2").arg(index + 1).arg(line);
    if (waits) {
        bool waiting = false;
        const QString fault = run(command, argument, waiting);
        if (waiting && waited < WaitLimit) {
            QTimer::singleShot(WaitPoll, this, [this, index, waited] { step(index, waited + WaitPoll); });
            return;
        }
        say(waiting ? label + QStringLiteral(" błąd: nie doczekano się") : fault.isEmpty() ? label : label + QStringLiteral(" błąd: ") + fault);
        QTimer::singleShot(StepPause, this, [this, index] { step(index + 1, 0); });
        return;
    }
    // The window in front is the active one, as the window manager makes it
    // when a window over it closes.
    if (QWidget *front = frontWindow(m_main); front && QApplication::activeWindow() != front &&
                                             !QApplication::activePopupWidget()) {
        front->activateWindow();
        QCoreApplication::processEvents();
    }
    // The next line is due even while this one holds a modal window open:
    // that window runs its own event loop, in which the next line is done.
    say(label);
    QTimer::singleShot(StepPause, this, [this, index] { step(index + 1, 0); });
    bool waiting = false;
    QString fault;
    try {
        fault = run(command, argument, waiting);
    } catch (const std::exception &e) {
        fault = QString::fromUtf8(e.what());
    }
    if (!fault.isEmpty())
        say(label + QStringLiteral(" błąd: ") + fault);
}

QString TDriveScript::run(const QString &command, const QString &argument, bool &waiting)
{
    QWidget *front = frontWindow(m_main);
    if (command == QLatin1String("key")) {
        const QKeySequence keys = QKeySequence::fromString(argument, QKeySequence::PortableText);
        if (keys.isEmpty())
            return QStringLiteral("nieznane klawisze");
        for (int i = 0; i < keys.count(); ++i)
            QTest::keyClick(keyTarget(m_main), keys[i].key(), keys[i].keyboardModifiers());
        return {};
    }
    if (command == QLatin1String("type")) {
        typeText(keyTarget(m_main), argument);
        return {};
    }
    if (command == QLatin1String("typeahead")) {
        QWidget *target = keyTarget(m_main);
        for (const QChar c : argument) {
            const QString text(c);
            const int key = QKeySequence(text).isEmpty() ? 0 : QKeySequence(text)[0].key();
            QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
            QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
        }
        return {};
    }
    if (command == QLatin1String("click")) {
        for (QAbstractButton *button : front->findChildren<QAbstractButton *>()) {
            if (!button->isVisible() || !button->isEnabled())
                continue;
            if (plain(button->text()) == argument || button->objectName() == argument ||
                (button->text().isEmpty() && button->toolTip() == argument)) {
                clickAt(button, Qt::LeftButton, button->rect().center());
                return {};
            }
        }
        return QStringLiteral("brak przycisku");
    }
    if (command == QLatin1String("menu")) {
        const QStringList path = argument.split(u'/');
        QMenuBar *bar = nullptr;
        for (QMenuBar *b : front->findChildren<QMenuBar *>())
            if (b->isVisible())
                bar = b;
        if (!bar)
            return QStringLiteral("okno nie ma menu");
        QAction *top = nullptr;
        for (QAction *a : bar->actions())
            if (a->isVisible() && plain(a->text()) == path.first())
                top = a;
        if (!top)
            return QStringLiteral("brak menu ") + path.first();
        clickAt(bar, Qt::LeftButton, bar->actionGeometry(top).center());
        return walkOpenMenus(path, 1, QStringLiteral("menu się nie otwarło"), true);
    }
    if (command == QLatin1String("popup"))
        return walkOpenMenus(argument.split(u'/'), 0, QStringLiteral("brak otwartego menu"), false);
    if (command == QLatin1String("tool")) {
        for (QToolButton *button : front->findChildren<QToolButton *>()) {
            QAction *action = button->defaultAction();
            if (!button->isVisible() || !action || plain(action->text()) != argument)
                continue;
            if (!button->isEnabled())
                return QStringLiteral("przycisk nieaktywny");
            clickAt(button, Qt::LeftButton, button->rect().center());
            return {};
        }
        return QStringLiteral("brak przycisku");
    }
    if (command == QLatin1String("tabledbl")) {
        // A double click on the free space of the table named so (its object
        // name), else of the front window's table: a list without rows.
        QTableView *table = nullptr;
        for (QTableView *t : front->findChildren<QTableView *>(argument))
            if (t->isVisible())
                table = t;
        if (argument.isEmpty() || !table)
            table = frontTable(m_main);
        if (!table)
            return QStringLiteral("brak tabeli");
        const QPoint at(table->viewport()->width() / 2, table->viewport()->height() - 4);
        table->setFocus(Qt::MouseFocusReason);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        return {};
    }
    if (command == QLatin1String("cell")) {
        // Types into the cell of the current row under the column's title and
        // leaves it by Return, as a user edits a list in place.
        const qsizetype eq = argument.indexOf(u'=');
        QTableView *table = frontTable(m_main);
        if (eq <= 0 || !table || !table->currentIndex().isValid())
            return QStringLiteral("brak komórki");
        int column = -1;
        for (int c = 0; c < table->model()->columnCount() && column < 0; ++c)
            if (!table->isColumnHidden(c) &&
                plain(table->model()->headerData(c, Qt::Horizontal).toString()) == argument.left(eq).trimmed())
                column = c;
        if (column < 0)
            return QStringLiteral("brak kolumny");
        const QModelIndex cell = table->model()->index(table->currentIndex().row(), column);
        table->setCurrentIndex(cell);
        table->scrollTo(cell);
        table->setFocus(Qt::MouseFocusReason);
        table->edit(cell);
        QWidget *editor = QApplication::focusWidget();
        if (!editor || editor == table)
            return QStringLiteral("komórka nie do edycji");
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            line->selectAll();
        typeText(editor, argument.mid(eq + 1));
        QTest::keyClick(editor, Qt::Key_Return);
        return {};
    }
    if (command == QLatin1String("tables")) {
        // Each shown table of the front window with its shown columns' titles.
        for (const QTableView *t : front->findChildren<QTableView *>()) {
            if (!t->isVisible())
                continue;
            QStringList titles;
            const QHeaderView *header = t->horizontalHeader();
            for (int visual = 0; t->model() && visual < header->count(); ++visual)
                if (const int logical = header->logicalIndex(visual); !header->isSectionHidden(logical))
                    titles << plain(t->model()->headerData(logical, Qt::Horizontal).toString());
            say(QStringLiteral("tabela %1 %2 %3")
                    .arg(t->objectName(), QString::fromLatin1(t->metaObject()->className()), titles.join(u'|')));
        }
        return {};
    }
    if (command == QLatin1String("row") || command == QLatin1String("rowdbl") || command == QLatin1String("rowright") ||
        command == QLatin1String("rowtext")) {
        QTableView *table = frontTable(m_main);
        if (!table)
            return QStringLiteral("brak tabeli");
        int row = -1;
        bool numbered = false;
        argument.toInt(&numbered);
        if (command == QLatin1String("rowtext") ||
            ((command == QLatin1String("rowdbl") || command == QLatin1String("rowright")) && !numbered)) {
            for (int r = 0; r < table->model()->rowCount() && row < 0; ++r)
                if (rowTexts(table, r).contains(argument))
                    row = r;
        } else {
            row = argument.toInt() - 1;
        }
        if (row < 0 || row >= table->model()->rowCount())
            return QStringLiteral("brak wiersza");
        const QModelIndex cell = table->model()->index(row, firstShownColumn(table));
        table->scrollTo(cell);
        const QPoint at = table->visualRect(cell).center();
        if (command == QLatin1String("rowdbl")) {
            // As the window system gives a double click: a press and a
            // release, then the double click and its release (a view takes
            // a double click only on the row its press was on).
            clickAt(table->viewport(), Qt::LeftButton, at);
            QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseRelease(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        } else if (command == QLatin1String("rowright")) {
            clickAt(table->viewport(), Qt::LeftButton, at);
            clickAt(table->viewport(), Qt::RightButton, at);
            QContextMenuEvent menu(QContextMenuEvent::Mouse, at, table->viewport()->mapToGlobal(at));
            QCoreApplication::sendEvent(table->viewport(), &menu);
        } else {
            clickAt(table->viewport(), Qt::LeftButton, at);
        }
        return {};
    }
    if (command == QLatin1String("field")) {
        const qsizetype eq = argument.indexOf(u'=');
        if (eq <= 0)
            return QStringLiteral("zapis pola: nazwa=tekst");
        QWidget *control = namedControl(front, argument.left(eq).trimmed());
        if (!control)
            return QStringLiteral("brak pola");
        if (auto *combo = qobject_cast<QComboBox *>(control); combo && combo->lineEdit())
            control = combo->lineEdit();
        else if (QLineEdit *inner = control->findChild<QLineEdit *>(); inner && !qobject_cast<QLineEdit *>(control))
            control = inner;
        clickAt(control, Qt::LeftButton, control->rect().center());
        QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(control, Qt::Key_Delete);
        typeText(control, argument.mid(eq + 1));
        return {};
    }
    if (command == QLatin1String("value")) {
        // What the control named so shows: "skrypt: pole <name>=<text>".
        QWidget *control = namedControl(front, argument);
        if (!control)
            return QStringLiteral("brak pola");
        QString shown;
        if (auto *combo = qobject_cast<QComboBox *>(control))
            shown = combo->currentText();
        else if (auto *edit = qobject_cast<QLineEdit *>(control))
            shown = edit->text();
        else if (QLineEdit *inner = control->findChild<QLineEdit *>())
            shown = inner->text();
        else if (auto *label = qobject_cast<QLabel *>(control))
            shown = label->text();
        else
            return QStringLiteral("pole bez tekstu");
        say(QStringLiteral("pole %1=%2").arg(argument, shown));
        return {};
    }
    if (command == QLatin1String("tick")) {
        for (QListWidget *list : front->findChildren<QListWidget *>()) {
            if (!list->isVisible())
                continue;
            for (int i = 0; i < list->count(); ++i) {
                QListWidgetItem *item = list->item(i);
                if ((item->flags() & Qt::ItemIsUserCheckable) && item->text().contains(argument)) {
                    list->scrollToItem(item);
                    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
                    return {};
                }
            }
        }
        return QStringLiteral("brak pozycji na liście");
    }
    if (command == QLatin1String("choose")) {
        // A list's entry picked as a click in its drop-down does: the first
        // entry whose text holds the given one.
        const qsizetype eq = argument.indexOf(u'=');
        if (eq <= 0)
            return QStringLiteral("zapis pola: nazwa=tekst");
        auto *combo = qobject_cast<QComboBox *>(namedControl(front, argument.left(eq).trimmed()));
        if (!combo)
            return QStringLiteral("brak listy");
        const int i = combo->findText(argument.mid(eq + 1), Qt::MatchContains);
        if (i < 0)
            return QStringLiteral("brak pozycji na liście");
        combo->setFocus(Qt::MouseFocusReason);
        combo->setCurrentIndex(i);
        emit combo->activated(i);
        return {};
    }
    if (command == QLatin1String("tab")) {
        // A click on the tab of that caption.
        for (QTabBar *bar : front->findChildren<QTabBar *>()) {
            if (!bar->isVisible())
                continue;
            for (int i = 0; i < bar->count(); ++i)
                if (plain(bar->tabText(i)) == argument) {
                    clickAt(bar, Qt::LeftButton, bar->tabRect(i).center());
                    bar->setCurrentIndex(i);
                    return {};
                }
        }
        return QStringLiteral("brak zakładki");
    }
    if (command == QLatin1String("notice")) {
        // The notices shown under the fields (the refusals of typed input).
        for (const QWidget *w : QApplication::topLevelWidgets())
            if (const auto *label = qobject_cast<const QLabel *>(w);
                label && label->isVisible() && label->objectName() == QLatin1String("FieldNotice"))
                say(QStringLiteral("uwaga ") + label->text());
        return {};
    }
    if (command == QLatin1String("noticepicture")) {
        // The picture of the notice shown under a field (a window of its own).
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *label = qobject_cast<QLabel *>(w);
                label && label->isVisible() && label->objectName() == QLatin1String("FieldNotice")) {
                say(QStringLiteral("uwaga %1x%2 w %3,%4 ekran %5x%6 tekst %7")
                        .arg(label->width())
                        .arg(label->height())
                        .arg(label->x())
                        .arg(label->y())
                        .arg(label->screen()->availableGeometry().width())
                        .arg(label->screen()->availableGeometry().height())
                        .arg(label->sizeHint().width()));
                return label->grab().save(argument, "PNG") ? QString() : QStringLiteral("nie zapisano obrazu");
            }
        return QStringLiteral("brak uwagi");
    }
    if (command == QLatin1String("waitrow")) {
        // A table of the front window shows a row holding the text (a window
        // may show several tables, the largest not always the one awaited).
        for (const QTableView *table : front->findChildren<QTableView *>()) {
            if (!table->isVisible() || !table->model())
                continue;
            for (int r = 0; r < table->model()->rowCount(); ++r)
                if (rowTexts(table, r).contains(argument))
                    return {};
        }
        waiting = true;
        return {};
    }
    if (command == QLatin1String("waitnorow")) {
        // The front window's table shows no row holding the text.
        if (const QTableView *table = frontTable(m_main))
            for (int r = 0; r < table->model()->rowCount(); ++r)
                if (rowTexts(table, r).contains(argument)) {
                    waiting = true;
                    return {};
                }
        return {};
    }
    if (command == QLatin1String("waitmenu")) {
        // The entry of the front window's menu bar is shown and enabled.
        const QStringList path = argument.split(u'/');
        QList<QAction *> actions;
        for (QMenuBar *bar : front->findChildren<QMenuBar *>())
            if (bar->isVisible())
                actions = bar->actions();
        QAction *entry = nullptr;
        for (const QString &name : path) {
            entry = nullptr;
            for (QAction *a : actions)
                if (a->isVisible() && plain(a->text()) == name)
                    entry = a;
            if (!entry)
                break;
            actions = entry->menu() ? entry->menu()->actions() : QList<QAction *>();
        }
        waiting = !entry || !entry->isEnabled();
        return {};
    }
    if (command == QLatin1String("waitfront")) {
        // The window in front (a modal one, else the active one) has the title.
        if (front->windowTitle().contains(argument))
            return {};
        waiting = true;
        return {};
    }
    if (command == QLatin1String("wait")) {
        for (const QWidget *w : shownWindows())
            if (w->windowTitle().contains(argument))
                return {};
        waiting = true;
        return {};
    }
    if (command == QLatin1String("nowindow")) {
        for (const QWidget *w : shownWindows())
            if (w->windowTitle().contains(argument)) {
                waiting = true;
                return {};
            }
        return {};
    }
    if (command == QLatin1String("waitmsg")) {
        for (const QWidget *w : shownWindows()) {
            if (w == m_main)
                continue;
            const QString said = windowTexts(w);
            if (said.contains(argument)) {
                say(QStringLiteral("komunikat ") + said);
                return {};
            }
        }
        waiting = true;
        return {};
    }
    if (command == QLatin1String("sleep")) {
        // Comes back each poll until its time has passed.
        static QHash<const TDriveScript *, qint64> started;
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        qint64 &since = started[this];
        if (since == 0)
            since = now;
        if (now - since < argument.toInt()) {
            waiting = true;
            return {};
        }
        since = 0;
        return {};
    }
    if (command == QLatin1String("rows")) {
        // How many rows of the front window's table are seen whole.
        const QTableView *table = frontTable(m_main);
        if (!table)
            return QStringLiteral("brak tabeli");
        int seen = 0;
        const int column = firstShownColumn(table);
        for (int r = 0; r < table->model()->rowCount(); ++r) {
            const QRect cell = table->visualRect(table->model()->index(r, column));
            if (cell.isValid() && table->viewport()->rect().contains(cell.adjusted(1, 1, -1, -1)))
                ++seen;
        }
        say(QStringLiteral("wiersze %1").arg(seen));
        return {};
    }
    if (command == QLatin1String("state")) {
        QWidget *focus = QApplication::focusWidget();
        const QTableView *table = frontTable(m_main);
        const int row = table && table->currentIndex().isValid() ? table->currentIndex().row() : -1;
        QString typed;
        if (auto *edit = qobject_cast<QLineEdit *>(focus))
            typed = edit->text();
        else if (auto *combo = qobject_cast<QComboBox *>(focus))
            typed = combo->currentText();
        if (front != m_main)
            say(QStringLiteral("mówi %1").arg(windowTexts(front).left(400)));
        say(QStringLiteral("stan okno=%1 fokus=%2 tekst=%3 wiersz=%4")
                .arg(front->windowTitle(),
                     focus ? QString::fromLatin1(focus->metaObject()->className()) + u':' + focus->objectName()
                           : QStringLiteral("-"),
                     typed, table && row >= 0 ? rowTexts(table, row) : QStringLiteral("-")));
        return {};
    }
    if (command == QLatin1String("menus") || command == QLatin1String("popupmenus")) {
        // Every entry of the front window's menu bar (or of the open context
        // menu) as a path, with its keys and "(nieaktywna)" for one that
        // cannot be chosen now.
        const QString kind = command == QLatin1String("menus") ? QStringLiteral("menu") : QStringLiteral("popup");
        std::function<void(const QString &, const QList<QAction *> &)> list = [&](const QString &path,
                                                                                  const QList<QAction *> &actions) {
            for (QAction *a : actions) {
                if (a->isSeparator() || !a->isVisible())
                    continue;
                const QString here = path.isEmpty() ? plain(a->text()) : path + u'/' + plain(a->text());
                if (a->menu()) {
                    emit a->menu()->aboutToShow();
                    list(here, a->menu()->actions());
                    continue;
                }
                // The keys the entry shows: its own, or those written after
                // a tab in its caption (an entry that stands for a command
                // whose keys another action holds).
                const qsizetype tab = a->text().indexOf(u'\t');
                const QString keys = !a->shortcut().isEmpty() ? a->shortcut().toString()
                                     : tab >= 0              ? a->text().mid(tab + 1)
                                                             : QString();
                say(QStringLiteral("%1 %2%3%4")
                        .arg(kind, here, keys.isEmpty() ? QString() : u' ' + keys,
                             a->isEnabled() ? QString() : QStringLiteral(" (nieaktywna)")));
            }
        };
        if (kind == QLatin1String("popup")) {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return QStringLiteral("brak otwartego menu");
            list(QString(), menu->actions());
            return {};
        }
        for (QMenuBar *bar : front->findChildren<QMenuBar *>())
            if (bar->isVisible())
                list(QString(), bar->actions());
        return {};
    }
    if (command == QLatin1String("widgets")) {
        // Every named control the front window shows: where it lies in the
        // window and the window's size.
        for (const QWidget *w : front->findChildren<QWidget *>()) {
            if (w->objectName().isEmpty() || !w->isVisibleTo(front) || w->objectName().startsWith(u"qt_"))
                continue;
            const QPoint at = w->mapTo(front, QPoint(0, 0));
            say(QStringLiteral("kontrolka %1 widoczna %2,%3 %4x%5 w %6x%7")
                    .arg(w->objectName())
                    .arg(at.x())
                    .arg(at.y())
                    .arg(w->width())
                    .arg(w->height())
                    .arg(front->width())
                    .arg(front->height()));
        }
        return {};
    }
    if (command == QLatin1String("windows")) {
        // Every shown window: its title, size and whether it is the active one.
        for (const QWidget *w : shownWindows())
            say(QStringLiteral("okno \"%1\" %2x%3%4")
                    .arg(w->windowTitle())
                    .arg(w->width())
                    .arg(w->height())
                    .arg(w == QApplication::activeWindow() ? QStringLiteral(" aktywne") : QString()));
        return {};
    }
    if (command == QLatin1String("windowrows")) {
        // The rows of the tables of the shown window whose title holds the
        // text, each as its shown cells.
        for (QWidget *w : shownWindows()) {
            if (!w->windowTitle().contains(argument))
                continue;
            for (const QTableView *t : w->findChildren<QTableView *>())
                for (int r = 0; t->isVisible() && t->model() && r < t->model()->rowCount(); ++r)
                    say(QStringLiteral("wiersz okna ") + rowTexts(t, r));
            return {};
        }
        return QStringLiteral("brak okna");
    }
    if (command == QLatin1String("windowpicture")) {
        // The picture of the shown window whose title holds the text given
        // before the file's name: "windowpicture <title>=<file>".
        const qsizetype eq = argument.lastIndexOf(u'=');
        for (QWidget *w : shownWindows())
            if (eq > 0 && w->windowTitle().contains(argument.left(eq)))
                return w->grab().save(argument.mid(eq + 1), "PNG") ? QString() : QStringLiteral("nie zapisano obrazu");
        return QStringLiteral("brak okna");
    }
    if (command == QLatin1String("picture")) {
        return front->grab().save(argument, "PNG") ? QString() : QStringLiteral("nie zapisano obrazu");
    }
    if (command == QLatin1String("exit")) {
        say(QStringLiteral("jazda koniec"));
        if (OnExit)
            OnExit();
        return {};
    }
    return QStringLiteral("nieznane polecenie");
}
