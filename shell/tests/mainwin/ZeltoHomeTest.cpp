// The home page: the local start page or the program's own, the address
// history without letter-case twins, "home" typed into the address box, the
// address commands in their order, and the window at two font sizes.

#include "mainwin/F_ZeltoHome.h"

#include "support/FakeServices.h"

#include "support/Picture.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QTextBrowser>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

class ZeltoHomeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        services.Support->Title = QStringLiteral("Tarnik");
        TFZeltoHome::DocFolderOverride() = doc.path();
        saved = TFZeltoHome::OnLineSetting();
    }
    void TearDown() override
    {
        TFZeltoHome::DocFolderOverride().clear();
        TFZeltoHome::OnLineSetting() = saved;
    }
    void WriteStartPage(const QString &html)
    {
        QFile f(doc.filePath(QStringLiteral("START.HTM")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(html.toUtf8());
    }

    FakeServicesScope services;
    QTemporaryDir doc;
    std::function<bool()> saved;
};

TEST_F(ZeltoHomeTest, TheStartPageOfTheDocFolderIsShownAndHomeTypedLoadsItAgain)
{
    WriteStartPage(QStringLiteral("<html><body><h1>Start firmy</h1><a href=\"druga.htm\">dalej</a></body></html>"));
    QFile second(doc.filePath(QStringLiteral("druga.htm")));
    ASSERT_TRUE(second.open(QIODevice::WriteOnly));
    second.write("<html><body><h1>Druga</h1></body></html>");
    second.close();

    TFZeltoHome home;
    EXPECT_EQ(home.SysId(), 0);
    EXPECT_EQ(home.CurrentPage(), QStringLiteral("START.HTM"));
    EXPECT_TRUE(home.HTMLBox->toPlainText().contains(QStringLiteral("Start firmy")));
    EXPECT_EQ(home.HTMLURL->currentText(), QStringLiteral("Tarnik - strona domowa"));

    home.HTMLBox->anchorClicked(QUrl(QStringLiteral("druga.htm")));
    EXPECT_TRUE(home.HTMLBox->toPlainText().contains(QStringLiteral("Druga")));
    for (const QString &typed : {QStringLiteral("home"), QStringLiteral("Tarnik - strona domowa")}) {
        SCOPED_TRACE(typed.toStdString());
        home.HTMLBox->anchorClicked(QUrl(QStringLiteral("druga.htm")));
        home.HTMLURL->setEditText(typed);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(home.HTMLURL->lineEdit(), &enter);
        EXPECT_TRUE(home.HTMLBox->toPlainText().contains(QStringLiteral("Start firmy")));
    }
    // An address outside this computer is not fetched.
    home.HTMLURL->setEditText(QStringLiteral("https://example.com/"));
    home.Go();
    EXPECT_TRUE(home.HTMLBox->toPlainText().contains(QStringLiteral("Start firmy")));
}

TEST_F(ZeltoHomeTest, TheHistoryHoldsEachAddressOnceWhateverItsCase)
{
    TFZeltoHome home;
    EXPECT_TRUE(home.HTMLBox->toPlainText().contains(QStringLiteral("Witamy w programie Tarnik")));
    home.SetAddressText(QStringLiteral("file:///tmp/Cennik.htm"));
    home.SetAddressText(QStringLiteral("FILE:///TMP/CENNIK.HTM"));
    home.SetAddressText(QStringLiteral("file:///tmp/inny.htm"));
    EXPECT_EQ(home.History(), (QStringList{QStringLiteral("Tarnik - strona domowa"),
                                           QStringLiteral("file:///tmp/Cennik.htm"),
                                           QStringLiteral("file:///tmp/inny.htm")}));
    EXPECT_EQ(home.HTMLURL->count(), 3);
    // The home file in another spelling shows the home caption.
    home.SetAddressText(home.HomeFileAddress().toUpper());
    EXPECT_EQ(home.HTMLURL->currentText(), QStringLiteral("Tarnik - strona domowa"));
}

TEST_F(ZeltoHomeTest, AddressCommandsActInTheirOrder)
{
    TFZeltoHome home;
    QStringList done;
    home.ShowAbout = [&] { done << QStringLiteral("about"); };
    home.ShowUpdateNotice = [&] { done << QStringLiteral("version"); };
    home.OpenCrmRecord = [&](const QString &key) { done << QStringLiteral("crm:") + key; };
    struct Case {
        const char *address;
        QStringList expected;
    } cases[] = {
        {"file:///x.htm#help#about", {QStringLiteral("about")}},
        {"file:///x.htm#checkKeltversion", {QStringLiteral("version")}},
        {"file:///x.htm#[KELT_CMD_CRM_GUID={A1-B2}]", {QStringLiteral("crm:{A1-B2}")}},
        {"file:///x.htm#[KELT_CMD_CRM_GUID={A1-B2}", {QStringLiteral("crm:")}},
        {"file:///x.htm#nothing", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.address);
        done.clear();
        services.Screen->Calls.clear();
        home.NavigationComplete(QUrl(QString::fromLatin1(c.address)));
        EXPECT_EQ(done, c.expected);
    }
    services.Screen->Calls.clear();
    done.clear();
    home.NavigationComplete(QUrl(QStringLiteral("file:///x.htm#about#help")));
    EXPECT_EQ(done, QStringList{QStringLiteral("about")});
    EXPECT_EQ(services.Screen->Calls, QStringList{QStringLiteral("Message:Pomocy ? ;)")});

    // A link of the built-in page reaches the commands too.
    done.clear();
    home.HTMLBox->anchorClicked(QUrl(QStringLiteral("#about")));
    EXPECT_EQ(done, QStringList{QStringLiteral("about")});
}

TEST_F(ZeltoHomeTest, OffLineTheToolBarIsHiddenAndTheBrowserEmpty)
{
    WriteStartPage(QStringLiteral("<html><body>Start</body></html>"));
    TFZeltoHome::OnLineSetting() = [] { return false; };
    TFZeltoHome home;
    home.resize(700, 400);
    home.show();
    EXPECT_FALSE(home.ToolBarURL->isVisible());
    EXPECT_TRUE(home.HTMLBox->toPlainText().isEmpty());
}

TEST_F(ZeltoHomeTest, TheWindowAsAPicture)
{
    TFZeltoHome home;
    home.resize(800, 500);
    home.show();
    EXPECT_TRUE(home.ToolBarURL->isVisible());
    EXPECT_TRUE(SavePicture(&home, QStringLiteral("home-page.png")));
    EXPECT_TRUE(SaveLargePicture(&home, QStringLiteral("home-page-large.png")));
}

}   // namespace
