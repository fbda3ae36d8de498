#pragma once
// Drives a window's own modal loop from a test: the action runs on the
// modal window as soon as it is shown (polled every 10 ms), so a test can
// fill a dialog and press its buttons while the code under test waits in
// exec(). A window that is still open a minute after its action, or one
// that never appears within half a minute, fails the test and is closed,
// so that a broken dialog never hangs the run; the bounds only end a hang
// (a loaded machine takes seconds where a quiet one takes milliseconds).

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Acts on the next active modal window other than Other (the window already
// open beneath it, for a box shown over a dialog).
inline void WhenModalShown(std::function<void(QWidget *)> action, QWidget *other = nullptr)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QPointer<QWidget> otherGuard(other);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, action, otherGuard, other] {
        QWidget *w = QApplication::activeModalWidget();
        const bool isOther = other && otherGuard && w == other;
        if (w && w->isVisible() && !isOther) {
            timer->stop();
            timer->deleteLater();
            QPointer<QWidget> shown(w);
            action(w);
            QTimer::singleShot(60000, [shown] {
                if (shown && shown->isVisible()) {
                    ADD_FAILURE() << "the modal window " << shown->metaObject()->className() << " stayed open";
                    if (auto *d = qobject_cast<QDialog *>(shown.data()))
                        d->done(QDialog::Rejected);
                    else
                        shown->hide();
                }
            });
            return;
        }
        if (clock->elapsed() > 30000) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal window appeared";
        }
    });
    timer->start();
}

// Lets the event loop run for the given time (timers, posted events, idle).
inline void RunEventLoopFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// A child of the window by its name; fails the test when it is missing.
template <class T> T *Child(QWidget *window, const char *name)
{
    T *w = window->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}
