/*
 * Plays the user during start-up from a list of named values. FromEnvironment loads the file,
 * Install puts the scripted screen service in place and hooks the splash and the password dialog,
 * and MainWindowShown then runs the walk, the drive, the picture and the close in that order. The
 * hooks, the timers and the current pointer all refer to the script object without owning it, so
 * it must live as long as they can fire. Install has to precede MainWindowShown, whose closing
 * steps use the screen service created there.
 */
#include "body/StartupScript.h"

#include "body/DriveScript.h"
#include "dialogs/DefaultDBScreenApplication.h"

#include "body/F_MainZelto.h"
#include "bases/AppCenter.h"

#include "logon/E_ChangePswd.h"
#include "logon/FR_Login.h"
#include "logon/F_SorvanHello.h"
#include "bases/F_DBChild.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "core/ProcessorWait.h"
#include "ui/Button.h"
#include "services/ScriptedScreenApplication.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QPointer>
#include <QHash>
#include <QKeyEvent>
#include <QFile>
#include <QHeaderView>
#include <QTableView>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {
// Set by Install and not owned; whoever holds the script keeps it alive.
TStartupScript *current = nullptr;

// The moment the program's exit handlers reach this one, with the main
// thread's processor wait: a loaded machine delays the end without the
// program's fault, and the wait tells how much.
void printEnd()
{
    std::printf("skrypt: koniec %lld %lld\n", QDateTime::currentMSecsSinceEpoch(), ThreadProcessorWaitMs());
    std::fflush(stdout);
}

// Fills the password change dialog as soon as one is shown.
void watchPasswordDialog(const TStartupScript *script)
{
    // Polling works because a modal dialog runs its own event loop, in which this timer still
    // fires.
    auto *timer = new QTimer(qApp);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [script] {
        auto *dlg = qobject_cast<TEChangePswd *>(QApplication::activeModalWidget());
        if (!dlg || !dlg->isVisible())
            return;
        // Once refused, the dialog is given up.
        if (dlg->property("scripted").toBool()) {
            dlg->ButtonCancel->click();
            return;
        }
        // The mark sits on the dialog itself, so a new dialog is filled afresh, while one still
        // open at a later tick counts as refused and is cancelled.
        dlg->setProperty("scripted", true);
        const QString shot = script->Value(QStringLiteral("passwordscreenshot"));
        if (!shot.isEmpty() && !dlg->grab().save(shot, "PNG"))
            std::fprintf(stderr, "Nie zapisano obrazu %s\n", qPrintable(shot));
        dlg->EOldPswd->setText(script->Value(QStringLiteral("oldpassword")));
        dlg->ENewPswd->setText(script->Value(QStringLiteral("newpassword")));
        dlg->ERepeatedPswd->setText(script->Value(QStringLiteral("newpassword")));
        dlg->ButtonOK->click();
    });
    timer->start();
}
}   // namespace

TStartupScript *TStartupScript::Current() { return current; }

std::unique_ptr<TStartupScript> TStartupScript::FromEnvironment()
{
    // An unset variable and a refused file both give nullptr; only the message on the error output
    // tells them apart.
    const QString file = qEnvironmentVariable("TARNIK_SCRIPT");
    if (file.isEmpty())
        return nullptr;
    auto script = std::make_unique<TStartupScript>();
    if (!script->Load(file))
        return nullptr;
    return script;
}

bool TStartupScript::Load(const QString &FileName)
{
    QFile f(FileName);
    // Write access counts as well as read access: mode 0600 passes, while 0640 is refused for its
    // group read bit. The permissions are tested before the file is opened.
    const QFileDevice::Permissions others =
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    if (!f.exists() || (f.permissions() & others) || !f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr,
                     "Skrypt uruchomienia %s nie istnieje, nie może być odczytany albo mogą go czytać "
                     "inni niż jego właściciel.\n",
                     qPrintable(FileName));
        return false;
    }
    for (const QString &line : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        // Only the first equals sign splits the line, so "password=a=b" gives the value "a=b".
        // Lines without a name before the sign are skipped, a repeated name keeps its last value,
        // and spaces around a value are lost, also in a password.
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0)
            m_values.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    return true;
}

void TStartupScript::Install()
{
    current = this;
    m_screen = std::make_shared<TScriptedScreenApplication>();
    if (m_values.contains(QStringLiteral("database")))
        m_screen->Values.push_back(Variant(Value(QStringLiteral("database"))));
    Services::Install<TScreenApplication>(m_screen);
    watchPasswordDialog(this);
    // Runs at each login prompt; the prompt count is what tells a first attempt from a refused
    // one.
    TFSorvanHello::OnLoginShown() = [this](TFSorvanHello *splash) {
        ++m_loginPrompts;
        const QString abandon = Value(QStringLiteral("abandon"));
        // With a login given, the first prompt is filled in and the second is abandoned; without
        // one, the first is abandoned already.
        if (!abandon.isEmpty() && (m_loginPrompts > 1 || !m_values.contains(QStringLiteral("login")))) {
            std::printf("skrypt: porzucenie %lld %lld\n", QDateTime::currentMSecsSinceEpoch(), ThreadProcessorWaitMs());
            std::fflush(stdout);
            // Registered only on this path, so other runs print no end line. Exit handlers run in
            // reverse order, so this one comes before those registered earlier.
            std::atexit(printEnd);
            if (abandon == QStringLiteral("esc")) {
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(splash->FLogin->EPassword, &esc);
            } else {
                splash->close();
            }
            return;
        }
        if (m_loginPrompts == 1) {
            const QString shot = Value(QStringLiteral("screenshot"));
            splash->FLogin->EUserName->setText(Value(QStringLiteral("login")));
            splash->FLogin->EPassword->setText(Value(QStringLiteral("password")));
            // Taken after the fields are filled and before the click, which may take the splash
            // away.
            if (!shot.isEmpty() && !splash->grab().save(shot, "PNG"))
                std::fprintf(stderr, "Nie zapisano obrazu %s\n", qPrintable(shot));
            splash->FLogin->OkButton->click();
            return;
        }
        // A second prompt: the script's credentials were refused; give up.
        m_screen->Answers.push_back(true);
        splash->FLogin->CancelButton->click();
    };
}

void TStartupScript::MainWindowShown(QWidget *MainWindow)
{
    // The zero timer puts the work off until the event loop runs, and naming the window as context
    // drops it if the window is destroyed first.
    QTimer::singleShot(0, MainWindow, [this, MainWindow] {
        if (Value(QStringLiteral("walknodes")) == QStringLiteral("1"))
            walkNodes(MainWindow);
        // A drive puts the user's own message boxes in front of the script;
        // its end closes the program as the script's close does.
        if (const QString drive = Value(QStringLiteral("drive")); !drive.isEmpty()) {
            auto *driver = new TDriveScript;
            // The window owns the driver, which therefore outlives this function and also stays
            // until the window goes if its file does not load.
            driver->setParent(MainWindow);
            if (driver->Load(drive)) {
                // The services are swapped only after the file has loaded; otherwise the scripted
                // one stays and goes on answering.
                Services::Install<TScreenApplication>(std::make_shared<TDefaultDBScreenApplication>());
                // Set before Start so that no end can be missed. The scripted service returns
                // first, because the closing question must find the queued Yes instead of waiting
                // for a user.
                driver->OnExit = [this, MainWindow] {
                    Services::Install<TScreenApplication>(m_screen);
                    m_screen->Answers.push_back(true);
                    MainWindow->close();
                };
                driver->Start(MainWindow);
            }
        }
        const QString shot = Value(QStringLiteral("mainscreenshot"));
        if (!shot.isEmpty() && !MainWindow->grab().save(shot, "PNG"))
            std::fprintf(stderr, "Nie zapisano obrazu %s\n", qPrintable(shot));
        if (Value(QStringLiteral("close")) == QStringLiteral("1")) {
            m_screen->Answers.push_back(true);
            MainWindow->close();
        }
    });
}

namespace {
// One window met while a node was walked.
struct TWalkedWindow {
    QString ClassName, Title;
    QSize Size;
    QString ClosedBy;   // "esc", "close" or "nothing"
    QStringList Columns;   // the visible column titles of its tables, "|" between tables' titles
    // Guarded pointers, since the window may have taken its datasets with it by the time the node
    // is reported. Those still alive then show whether an edit was left open.
    QList<QPointer<TDataSet>> DataSets;
};

QString walkPictureName(const QString &folder, int sysId, int index)
{
    // The first window of node 12 gives "node-12.png", the second "node-12-2.png".
    return QStringLiteral("%1/node-%2%3.png")
        .arg(folder)
        .arg(sysId)
        .arg(index == 0 ? QString() : QStringLiteral("-%1").arg(index + 1));
}
}   // namespace

void TStartupScript::walkNodes(QWidget *MainWindow)
{
    // Any other kind of main window, such as an empty one, is left unwalked without a message.
    auto *main = qobject_cast<TFMainZelto *>(MainWindow);
    if (!main)
        return;
    TAppItems *items = main->AppCenter1()->AppItems();
    const QString pictures = Value(QStringLiteral("walkpictures"));
    if (!pictures.isEmpty())
        QDir().mkpath(pictures);
    // A node whose place shows a modal window holds the walk: each modal
    // window shown meanwhile is noted, pictured and closed, by Esc or by its
    // close box in turn; a window that neither closes is rejected.
    int currentNode = -1;
    // Counts over the whole walk, not per node, so nodes that show one window each still get Esc
    // and the close box alternately.
    int closedCount = 0;
    // Filled by the timer while the dispatch below is blocked in a modal window, and cleared
    // before each node.
    QList<TWalkedWindow> windows;
    // Turns null when the dialog is destroyed, so a new dialog at the same address is not mistaken
    // for the old one.
    QPointer<QDialog> pending;
    QTimer closer;
    closer.setInterval(30);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        if (dialog == pending) {
            // Still there after Esc or the close box.
            windows.last().ClosedBy = QStringLiteral("nothing");
            dialog->reject();
            return;
        }
        TWalkedWindow met;
        QWidget *inner = dialog;
        // A register window shown modally sits in a dialog frame of its own.
        for (QWidget *child : dialog->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (child->inherits("TFChild"))
                inner = child;
        met.ClassName = QString::fromLatin1(inner->metaObject()->className());
        met.Title = dialog->windowTitle();
        met.Size = dialog->frameGeometry().size().expandedTo(dialog->size());
        for (TDataSet *ds : dialog->findChildren<TDataSet *>())
            met.DataSets << ds;
        if (auto *browse = dialog->findChild<TFDBChild *>())
            if (browse->DS && browse->DS->DataSet())
                met.DataSets << browse->DS->DataSet();
        for (QTableView *table : dialog->findChildren<QTableView *>()) {
            if (!table->isVisible() || !table->model())
                continue;
            const QHeaderView *header = table->horizontalHeader();
            for (int visual = 0; visual < header->count(); ++visual) {
                // Going by visual position lists the titles as they stand on the screen, even when
                // columns have been moved.
                const int logical = header->logicalIndex(visual);
                if (!header->isSectionHidden(logical))
                    met.Columns << table->model()->headerData(logical, Qt::Horizontal).toString();
            }
        }
        if (!pictures.isEmpty())
            dialog->grab().save(walkPictureName(pictures, currentNode, int(windows.size())), "PNG");
        const bool byEsc = closedCount++ % 2 == 0;
        met.ClosedBy = byEsc ? QStringLiteral("esc") : QStringLiteral("close");
        // Recorded before the closing, which can destroy the dialog or bring up another window.
        windows << met;
        pending = dialog;
        if (byEsc) {
            // The key goes where a user's would, to the focused widget, which may handle it before
            // the dialog does.
            QWidget *target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(target, &press);
        } else {
            dialog->close();
        }
    });
    closer.start();
    int walked = 0;
    QHash<int, bool> done;
    for (int i = 0; i < items->Count(); ++i) {
        const TAppNode *node = items->Items(i);
        // The exchange returns the old mark and sets the new one, so a node listed twice is
        // dispatched once. A hidden entry is not marked, and a later visible one with the same id
        // is still walked.
        if (!node->Visible() || std::exchange(done[node->SysId()], true))
            continue;
        currentNode = node->SysId();
        windows.clear();
        // Remembers how many screen calls came before, so that only those made during this node
        // are reported for it.
        const qsizetype said = m_screen ? m_screen->Calls.size() : 0;
        try {
            main->AppCenter1()->DispatchSysId(node->SysId());
            ++walked;
        } catch (const std::exception &e) {
            // A node that raises is not counted as walked, but the windows and messages it
            // produced before that are still printed.
            std::printf("skrypt: błąd węzła %d: %s\n", node->SysId(), e.what());
        }
        // Work the dispatch left in the event queue runs here, so its effects are reported under
        // this node.
        QApplication::processEvents();
        QStringList outcome;
        for (const TWalkedWindow &w : windows) {
            QStringList editing;
            for (const QPointer<TDataSet> &ds : w.DataSets)
                if (ds && (ds->State() == dsEdit || ds->State() == dsInsert))
                    editing << ds->Name();
            outcome << QStringLiteral("okno %1 \"%2\" %3x%4 %5%6")
                           .arg(w.ClassName, w.Title)
                           .arg(w.Size.width())
                           .arg(w.Size.height())
                           .arg(w.ClosedBy,
                                editing.isEmpty() ? QString() : QStringLiteral(" w edycji: ") + editing.join(u','));
        }
        for (const TWalkedWindow &w : windows)
            if (!w.Columns.isEmpty())
                std::printf("skrypt: kolumny %d %s\n", node->SysId(), qPrintable(w.Columns.join(u'|')));
        // Reported only when the node's form is also the active one; a form merely kept open does
        // not count.
        if (TFormMerge *merged = main->Dispatcher().FindFormBySysId(node->SysId()); merged && main->ActiveForm() == merged)
            outcome << QStringLiteral("okno scalone %1").arg(QString::fromLatin1(merged->metaObject()->className()));
        if (m_screen)
            for (qsizetype c = said; c < m_screen->Calls.size(); ++c)
                outcome << QStringLiteral("komunikat ") +
                        QString(m_screen->Calls.at(c)).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        // Gives every dispatched node at least one line, even when nothing visible happened.
        if (outcome.isEmpty())
            outcome << QStringLiteral("nic");
        for (const QString &line : outcome)
            std::printf("skrypt: węzeł %d %s\n", node->SysId(), qPrintable(line));
    }
    closer.stop();
    main->GoHome();
    std::printf("skrypt: węzły %d\n", walked);
    std::fflush(stdout);
}

void TStartupScript::Mark(const QString &Stage) const
{
    if (Value(QStringLiteral("timings")) != QStringLiteral("1"))
        return;
    std::printf("skrypt: etap %s %lld\n", qPrintable(Stage), QDateTime::currentMSecsSinceEpoch());
    // Flushed at once so that whoever reads the output through a pipe gets the moment when it
    // happens.
    std::fflush(stdout);
}

void TStartupScript::PrintScreenCalls() const
{
    if (!m_screen)
        return;
    // Line breaks inside a message become spaces, in a copy, to keep one output line per call.
    for (const QString &call : m_screen->Calls)
        std::printf("ekran: %s\n", qPrintable(QString(call).replace(QStringLiteral("\r\n"), QStringLiteral(" "))));
    std::fflush(stdout);
}
