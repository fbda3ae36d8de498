/*
 * Checks fitting, saving and restoring of windows against the real available screen area. The
 * restore test replaces the shared window state store with a map for its duration, so it needs no
 * settings behind it.
 */
#include "ui/WindowPlacement.h"

#include <QLabel>
#include <QMap>
#include <QScopeGuard>
#include <QVBoxLayout>

// A window grows to what its layout asks for and stays inside the screen.
TEST(WindowPlacement, FitWindowGrowsToTheContentAndKeepsItOnTheScreen)
{
    QWidget window;
    auto *text = new QLabel(QStringLiteral("Nazwa użytkownika (login) i hasło do bazy danych"), &window);
    auto *column = new QVBoxLayout(&window);
    column->addWidget(text);
    window.resize(40, 20);
    window.move(-500, -500);
    // poDesigned skips centring, so only the clamp brings the window back from -500, -500.
    FitWindow(&window, poDesigned);
    EXPECT_GE(window.width(), text->sizeHint().width());
    const QRect area = AvailableArea(&window);
    EXPECT_TRUE(area.contains(window.geometry())) << "moved back onto the screen";

    window.resize(area.width() * 2, area.height() * 2);
    FitWindow(&window, poScreenCenter);
    // Equality holds where the frame margins are zero, as on the offscreen platform; a framed
    // window would be smaller by its frame.
    EXPECT_EQ(window.size(), area.size()) << "never larger than the screen";
}

// A kept geometry comes back clamped to the screen; nothing kept, nothing restored.
TEST(WindowPlacement, KeptGeometryComesBackInsideTheScreen)
{
    QMap<QString, QByteArray> kept;
    WindowStateStore().Read = [&kept](const QString &key) { return kept.value(key); };
    WindowStateStore().Write = [&kept](const QString &key, const QByteArray &value) { kept.insert(key, value); };
    // Declared after the map, the guard runs before the map is destroyed, so the store never keeps
    // callbacks that refer to a dead map.
    const auto reset = qScopeGuard([] { WindowStateStore() = TWindowStateStore(); });

    QWidget shown;
    const QRect area = AvailableArea(&shown);
    shown.setGeometry(area.left() + 30, area.top() + 40, 300, 200);
    SaveWindowPlacement(&shown, QStringLiteral("Okno"));
    QWidget again;
    ASSERT_TRUE(RestoreWindowPlacement(&again, QStringLiteral("Okno")));
    EXPECT_EQ(again.geometry(), shown.geometry());

    // A missing key reads as an empty byte array, which RestoreWindowPlacement takes as nothing
    // stored.
    EXPECT_FALSE(RestoreWindowPlacement(&again, QStringLiteral("Inne")));

    // Kept where this screen has no room: brought inside it.
    for (const QRect &far : {QRect(area.right() + 400, area.top() + 10, 300, 200),
                             QRect(area.left(), area.top(), area.width() + 500, area.height() + 300)}) {
        QWidget elsewhere;
        elsewhere.setGeometry(far);
        SaveWindowPlacement(&elsewhere, QStringLiteral("Daleko"));
        QWidget back;
        ASSERT_TRUE(RestoreWindowPlacement(&back, QStringLiteral("Daleko")));
        EXPECT_TRUE(area.contains(back.geometry())) << back.geometry().x() << "," << back.geometry().y();
    }
}
