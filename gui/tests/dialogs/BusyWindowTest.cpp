// The busy window's event processing inside work: its cancel button's click
// gets through, other windows' clicks are dropped while the work runs.

#include "dialogs/COMProgress.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>

namespace {
void postClick(QWidget *w)
{
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(
            w, new QMouseEvent(type, at, w->mapToGlobal(at), Qt::LeftButton,
                               type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier));
}
}   // namespace

TEST(BusyWindow, ProcessingLetsOnlyItsOwnCancelThrough)
{
    TFCOMProgress busy;
    busy.SetCancelAllowed(true);
    busy.ShowBusy();
    QPushButton other(QStringLiteral("Zapisz"));
    other.show();
    int otherClicks = 0;
    QObject::connect(&other, &QPushButton::clicked, [&otherClicks] { ++otherClicks; });
    QCoreApplication::processEvents();

    postClick(&other);
    postClick(busy.btnCancel);
    busy.ProcessEvents();
    EXPECT_TRUE(busy.Cancelled());
    EXPECT_EQ(otherClicks, 0) << "no second command starts inside the work";

    // Hidden, the window processes nothing.
    busy.SetCancelled(false);
    busy.hide();
    postClick(busy.btnCancel);
    busy.ProcessEvents();
    EXPECT_FALSE(busy.Cancelled());
}
