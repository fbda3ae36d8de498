// The update window: the message, the change-log link only for an address
// of more than four characters, and the window at two font sizes.

#include "sorvan/windows/F_Update.h"

#include "support/Picture.h"

#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <gtest/gtest.h>

TEST(UpdateWindow, TheChangeLogLinkShowsOnlyForARealAddress)
{
    TFUpdate window;
    // "http" has exactly four characters, the longest address that still hides the panel.
    window.SetNotice(QStringLiteral("Dostępna jest nowsza wersja programu w katalogu new\r(2026-12-14 10:00:00) !!!"),
                     QStringLiteral("http"));
    window.show();
    EXPECT_FALSE(window.BrowserPanel->isVisible()) << "four characters";
    // The notice breaks its line with a lone \r, and the label's text must hold \n in its place.
    EXPECT_TRUE(window.MessageLabel->text().contains(u'\n'));
    EXPECT_FALSE(window.BtnSwap->isVisible());
    // The same open window gets a second notice, so SetNotice has to decide the panel's visibility
    // anew at each call and not only before the first show.
    window.SetNotice(QStringLiteral("Posiadana wersja programu jest najnowsza\r(2026-12-14 10:00:00)"),
                     QStringLiteral("https://wersje.example/webserv/v1/?CMD=GETVERSIONLOG&prog=Zelto"));
    EXPECT_TRUE(window.BrowserPanel->isVisible());
    EXPECT_TRUE(window.WB->toHtml().contains(QStringLiteral("https://wersje.example/webserv/v1/")));
    EXPECT_TRUE(SavePicture(&window, QStringLiteral("update-window.png")));
    EXPECT_TRUE(SaveLargePicture(&window, QStringLiteral("update-window-large.png")));
    // Length alone does not admit an address: this one is longer than four characters, yet the
    // browser shows a refusal text in place of the file.
    window.SetNotice(QStringLiteral("x"), QStringLiteral("file:///etc/passwd"));
    EXPECT_TRUE(window.WB->toPlainText().contains(QStringLiteral("nie jest adresem http(s)")));
}
