/*
 * Tests the default screen service through its parts: error reports, messages, desktop identity,
 * text and value dialogs, the busy window, timers, child processes and screenshots. The fixture
 * installs one service object for each test and removes it afterwards. Modal boxes are answered by
 * callbacks registered before the blocking call, and these copy what they saw into local variables
 * for checking once the call returns. The text builders are static and are tested first, without
 * the fixture.
 */
#include "dialogs/COMProgress.h"
#include "dialogs/DefaultDBScreenApplication.h"
#include "dialogs/screen/DefaultErrorReports.h"
#include "dialogs/screen/DefaultFileDialogs.h"
#include "dialogs/screen/DefaultScreenMessages.h"
#include "dialogs/MessageForm.h"
#include "dialogs/ShowStringsDlg.h"

#include "services/AppServices.h"
#include "services/ApplicationSupport.h"
#include "controls/JZOVEdeza.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "support/ModalDriver.h"
#include "support/Picture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QTableWidget>
#include <QTest>

namespace {
// The rule of 57 underscores that the report puts above and below its middle text.
const QString Line = QString(57, QLatin1Char('_'));

// The service is installed globally, so TearDown takes it out again and the next test starts
// without it. The fixture's own pointer keeps the object alive throughout the test body.
struct ScreenService : ::testing::Test {
    std::shared_ptr<TDefaultDBScreenApplication> screen = std::make_shared<TDefaultDBScreenApplication>();
    void SetUp() override { Services::Install<TScreenApplication>(screen); }
    void TearDown() override { Services::Install<TScreenApplication>(nullptr); }
};

// The cast is unchecked: call this only from a callback whose modal widget is a message box, not
// one of the other dialogs.
QString boxText(QWidget *w) { return static_cast<TMessageForm *>(w)->Text(); }
}   // namespace

TEST(ScreenTexts, ErrorReport)
{
    // Without an error the text shows once, in the middle, ended with ".".
    EXPECT_EQ(TDefaultErrorReports::ErrorReportText(QStringLiteral("Nie zapisano dokumentu"), QString(), QString(),
                                                    QString()),
              QStringLiteral("wystąpił błąd...\r\n") + Line + QStringLiteral("\r\n\r\nNie zapisano dokumentu\r\n") +
                  Line + QStringLiteral("\r\n."));
    // With an error its message is in the middle and the text follows; a
    // final "." is not doubled; module and process lead.
    EXPECT_EQ(
        TDefaultErrorReports::ErrorReportText(QStringLiteral("Spróbuj ponownie."), QStringLiteral("Lost connection"),
                                              QStringLiteral("DMain"), QStringLiteral("Zapis faktury")),
        QStringLiteral("Zgłasza moduł: \"DMain\"\r\nPodczas procesu: \"Zapis faktury\"\r\nwystąpił błąd...\r\n") +
            Line + QStringLiteral("\r\n\r\nLost connection\r\n") + Line + QStringLiteral("\r\nSpróbuj ponownie."));

    // Kind 0x84 gives the same flags as kind 4, so the extra 0x80 bit must not change the result.
    const struct {
        int kind, flags;
    } kinds[] = {{0, 64}, {1, 36}, {2, 35}, {3, 21}, {4, 16}, {5, 20}, {6, 21}, {7, 48}, {8, 0}, {0x84, 16}};
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.kind);
        EXPECT_EQ(MessageKindFlags(k.kind), k.flags);
    }
    // An empty first text adds no separator: the second one comes back alone.
    EXPECT_EQ(TDefaultScreenMessages::JoinTexts(QString(), QStringLiteral("drugi")), QStringLiteral("drugi"));
    // The input alternates description and mask, separated by "|". Each pair becomes Qt's
    // "description (mask)" and pairs are joined with ";;", so four parts give two filters.
    EXPECT_EQ(TDefaultFileDialogs::QtFileFilter(QStringLiteral("Pliki tekstowe|*.TXT|Wszystkie pliki|*.*")),
              QStringLiteral("Pliki tekstowe (*.TXT);;Wszystkie pliki (*.*)"));
}

TEST_F(ScreenService, ShowErrorShowsTheReport)
{
    // The report names the module by its objectName. ShowError below gets nullptr as its second
    // argument, so "DSprzedaz" can only come from the context set here, which has to precede the
    // error.
    QObject module;
    module.setObjectName(QStringLiteral("DSprzedaz"));
    screen->Errors().SetErrorContext(QStringLiteral("Zapis"), &module);
    QString shown;
    WhenModalShown([&](QWidget *w) {
        shown = boxText(w);
        QTest::keyClick(w, Qt::Key_Return);
    });
    // The error's message is not passed as an argument. The report finds it from the exception
    // being handled, which is why the call sits inside the catch block.
    try {
        throw EDatabaseError(QStringLiteral("Brak połączenia"));
    } catch (...) {
        screen->Errors().ShowError(QStringLiteral("Dokument nie został zapisany"), nullptr);
    }
    // The box holds plain "\n" breaks, while ErrorReportText builds the report with "\r\n".
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Zgłasza moduł: \"DSprzedaz\"\nPodczas procesu: \"Zapis\"\n")));
    EXPECT_TRUE(shown.contains(QStringLiteral("\n\nBrak połączenia\n")));
    EXPECT_TRUE(shown.endsWith(QStringLiteral("Dokument nie został zapisany.")));
    // With an error message in the middle, the caller's text appears only at the end. It takes the
    // middle place only when there is no error.
    EXPECT_EQ(shown.count(QStringLiteral("Dokument nie został zapisany")), 1);
}

// Enter answers the default button: No unless the question says Yes.
TEST_F(ScreenService, AskDefaultsAndMessageKinds)
{
    for (bool defaultYes : {false, true}) {
        SCOPED_TRACE(defaultYes);
        WhenModalShown([](QWidget *w) { QTest::keyClick(w, Qt::Key_Return); });
        EXPECT_EQ(screen->Messages().Ask(QStringLiteral("Czy usunąć pozycję?"), defaultYes), defaultYes);
    }
    // Escape does not always mean cancel. It gives idOK where OK is the only button, idCancel
    // where there is an "Anuluj", and idNo for a plain yes/no box. Return on the retry box picks
    // "&Ponów", its first button.
    const struct {
        int kind;
        Qt::Key key;
        int answer;
        QStringList buttons;
    } cases[] = {
        {mbkInformation, Qt::Key_Escape, idOK, {"OK"}},
        {mbkQuestionCancel, Qt::Key_Escape, idCancel, {"&Tak", "&Nie", "Anuluj"}},
        {mbkErrorRetry, Qt::Key_Return, idRetry, {"&Ponów", "Anuluj"}},
        {mbkErrorYesNo, Qt::Key_Escape, idNo, {"&Tak", "&Nie"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        QStringList buttons;
        QString caption;
        // The button texts are collected before the key is sent, since the key closes the box.
        // Their order is compared too, so it must match the order in which the buttons were
        // created.
        WhenModalShown([&](QWidget *w) {
            for (QPushButton *b : w->findChildren<QPushButton *>())
                buttons << b->text();
            QTest::keyClick(w, c.key);
        });
        EXPECT_EQ(screen->Messages().ShowMessageKind(QString(), QStringLiteral("Tylko drugi tekst"), c.kind), c.answer);
        EXPECT_EQ(buttons, c.buttons);
    }
}

TEST_F(ScreenService, IdentityTexts)
{
    // Without a hook the name is the test program's own with ".ini". Once set, the hook's result
    // replaces it entirely.
    EXPECT_EQ(screen->Desktop().GetIniFileName(), QStringLiteral("gui_tests.ini"));
    screen->Desktop().IniFileNameHook = [] { return QStringLiteral("stanowisko.ini"); };
    EXPECT_EQ(screen->Desktop().GetIniFileName(), QStringLiteral("stanowisko.ini"));
    ApplicationSupport()->SetTitle(QStringLiteral("Tarnik"));
    screen->Desktop().CompanyFolder = QStringLiteral("Firma");
    // The key is built from "Software", the company folder and the application title. With the
    // folder cleared and the title switched off, the folder level disappears and the program name
    // takes the title's place, giving "Software\gui_tests".
    EXPECT_EQ(screen->Desktop().GetRegistryKey(), QStringLiteral("Software\\Firma\\Tarnik"));
    screen->Desktop().UseTitleInRegistryKey = false;
    screen->Desktop().CompanyFolder.clear();
    EXPECT_EQ(screen->Desktop().GetRegistryKey(), QStringLiteral("Software\\gui_tests"));
    // The title belongs to the application support object and not to this fixture, so it is
    // emptied by hand to keep it from reaching later tests.
    ApplicationSupport()->SetTitle(QString());
}

TEST_F(ScreenService, TextViewerAndInput)
{
    // Text shown as "SQL" goes to the separate Editor, and the plain Memo stays hidden. The "\r\n"
    // in the text splits it into two lines with no stray carriage return. As a viewer it has
    // nothing to cancel, so only OK and printing are offered.
    WhenModalShown([](QWidget *w) {
        auto *dlg = static_cast<TShowStringsDlg *>(w);
        EXPECT_TRUE(dlg->Memo->isHidden());
        ASSERT_NE(dlg->Editor, nullptr);
        EXPECT_EQ(dlg->Lines(), (QStringList{"SELECT 1", "FROM dual"}));
        EXPECT_FALSE(dlg->ButtonPrint->isHidden());
        EXPECT_TRUE(dlg->ButtonCancel->isHidden());
        dlg->ButtonOK->click();
    });
    screen->Texts().ShowTextAs(QStringLiteral("Polecenie"), QStringLiteral("SELECT 1\r\nFROM dual"),
                               QStringLiteral("SQL"));

    QString value = QStringLiteral("stara");
    WhenModalShown([](QWidget *w) {
        EXPECT_EQ(Child<QLabel>(w, "Prompt")->text(), QStringLiteral("Podaj nazwę:"));
        Child<QLineEdit>(w, "Edit")->setText(QStringLiteral("Profil główny"));
        Child<QPushButton>(w, "ButtonOK")->click();
    });
    EXPECT_TRUE(screen->ValueDialogs().InputQuery(QStringLiteral("Zapisz profil jako..."),
                                                  QStringLiteral("Podaj nazwę:"), value));
    EXPECT_EQ(value, QStringLiteral("Profil główny"));
    // Cancelling InputBox still writes to the variable: it receives the default passed as the last
    // argument, and "Profil główny" from the previous dialog is lost. A caller that must tell
    // cancel from OK needs InputQuery, which returns a result.
    WhenModalShown([](QWidget *w) { Child<QPushButton>(w, "ButtonCancel")->click(); });
    screen->ValueDialogs().InputBox(QStringLiteral("Nazwa"), QStringLiteral("Podaj nazwę:"), value,
                                    QStringLiteral("domyślna"));
    EXPECT_EQ(value, QStringLiteral("domyślna"));
}

TEST_F(ScreenService, BusyWindow)
{
    EXPECT_EQ(screen->Busy().GetBusyAnimation(), BusyAnimationNone);
    EXPECT_FALSE(screen->Busy().GetBusyCancelled());
    screen->Busy().SetBusyPosition(3, QStringLiteral("nic"));   // no window: nothing
    screen->Busy().ShowBusyProgress(AnimationKindSpakuj, QStringLiteral("Pakowanie danych"));
    TFCOMProgress *busy = screen->Busy().Window();
    ASSERT_NE(busy, nullptr);
    EXPECT_TRUE(busy->isVisible());
    EXPECT_EQ(busy->height(), TFCOMProgress::HeightWithProgress);
    EXPECT_EQ(busy->LTitle->text(), QStringLiteral("Pakowanie danych"));
    EXPECT_EQ(busy->LDescrypt->text(), TFCOMProgress::ConnectingText());
    EXPECT_EQ(screen->Busy().GetBusyAnimation(), AnimationKindSpakuj);
    EXPECT_TRUE(screen->Busy().IsBusyAnimating());

    // The counter shows position, maximum and percentage: position 5 of 20 is 5 * 100 / 20 = 25 %.
    screen->Busy().SetBusyRange(0, 20, 1);
    screen->Busy().SetBusyPosition(5, QStringLiteral("Plik 5"));
    EXPECT_EQ(busy->LProgress->text(), QStringLiteral(" 5 z 20  (25 %)"));
    EXPECT_EQ(busy->LDescrypt->text(), QStringLiteral("Plik 5"));
    // BusyStep is relative, unlike SetBusyPosition: 5 added to the position 5 gives 10.
    screen->Busy().BusyStep(5, QStringLiteral("Plik 10"));
    EXPECT_EQ(busy->ProgressBar->value(), 10);
    // A maximum of 0 leaves nothing to divide by for the percentage, so the counter text has to be
    // blank while the position call still works.
    screen->Busy().SetBusyRange(0, 0, 1);
    screen->Busy().SetBusyPosition(1, QStringLiteral("Plik 10"));
    EXPECT_EQ(busy->LProgress->text(), QString()) << "no counter for maximum 0";

    screen->Busy().SetBusyCancelAllowed(true);
    EXPECT_TRUE(screen->Busy().GetBusyCancelAllowed());
    // The click only raises a flag. The window stays until CloseBusy, and the running operation is
    // expected to ask GetBusyCancelled.
    busy->btnCancel->click();
    EXPECT_TRUE(screen->Busy().GetBusyCancelled());
    screen->Busy().SetBusyProgressVisible(false);
    EXPECT_EQ(busy->height(), TFCOMProgress::HeightWithoutProgress);

    // Closing also resets the cancel flag, so the next operation does not start out cancelled. The
    // busy pointer must not be used after this call.
    screen->Busy().CloseBusy();
    EXPECT_EQ(screen->Busy().Window(), nullptr);
    EXPECT_FALSE(screen->Busy().GetBusyCancelled());
}

TEST_F(ScreenService, TimersTick)
{
    std::shared_ptr<ITimer> timer = screen->Desktop().CreateTimer();
    int ticks = 0;
    timer->SetInterval(10);
    // SetEnabled(true) is never called: an interval and a handler are enough to start the timer.
    timer->SetOnTimer([&] { ++ticks; });
    EXPECT_TRUE(timer->GetEnabled());
    // 80 ms has room for about eight ticks of 10 ms. Three are enough to pass, which leaves slack
    // for a loaded machine.
    RunEventLoopFor(80);
    EXPECT_GT(ticks, 2);
    timer->SetEnabled(false);
    const int stopped = ticks;
    RunEventLoopFor(40);
    EXPECT_EQ(ticks, stopped);
}

TEST_F(ScreenService, RunAndWait)
{
    // -1 reports that the program could not be started. Otherwise the result is the child's exit
    // code.
    EXPECT_EQ(screen->Desktop().RunAndWait(QStringLiteral("/nie/ma/takiego/programu"), QString(), swNormal, QString()),
              -1);
    // The quotes must survive as grouping, so that "exit 7" reaches the shell as one argument.
    // Split in two, "exit" alone would be the command and the code would be 0 instead of 7.
    EXPECT_EQ(
        screen->Desktop().RunAndWait(QStringLiteral("/bin/sh"), QStringLiteral("-c \"exit 7\""), swHidden, QString()),
        7);
}

// An error with a help key: OK, "&Help" and "Wyślij", which sends the
// report and leaves the box open.
TEST_F(ScreenService, ErrorWithHelpSendsReport)
{
    // Records the text of each report in place of sending it.
    struct Reporting : TApplicationSupportClass {
        int ReportError(const QString &text, const QString &) override
        {
            Reports << text;
            return 0;
        }
        QStringList Reports;
    };
    auto support = std::make_shared<Reporting>();
    Services::Install<IApplicationSupport>(support);
    QStringList buttons;
    WhenModalShown([&](QWidget *w) {
        for (QPushButton *b : w->findChildren<QPushButton *>()) {
            buttons << b->text();
            if (b->text() == QStringLiteral("Wyślij"))
                b->click();
        }
        // Checked after the click on "Wyślij" and before Return, which is what finally closes the
        // box.
        EXPECT_TRUE(w->isVisible());
        QTest::keyClick(w, Qt::Key_Return);
    });
    screen->Messages().ShowErrorHelp(QStringLiteral("Nie można zaksięgować dokumentu"), QStringLiteral("1204"));
    // The service is removed, but the local pointer still owns the object, so its Reports can be
    // read below.
    Services::Install<IApplicationSupport>(nullptr);
    EXPECT_EQ(buttons, (QStringList{"OK", "&Help", "Wyślij"}));
    EXPECT_EQ(support->Reports, QStringList{QStringLiteral("Nie można zaksięgować dokumentu")});
}

TEST_F(ScreenService, ChoiceOverADataSet)
{
    TClientDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("NAZWA"), ftString, 20);
    ds.CreateDataSet();
    for (const char *name : {"Domyślny", "Magazyn", "Księgowość"})
        ds.AppendRecord({QString::fromUtf8(name)});
    // Appending leaves the last record current. Starting from the first one shows that the final
    // position comes from the row picked in the dialog.
    ds.First();
    WhenModalShown([](QWidget *w) {
        auto *grid = Child<QTableView>(w, "Grid");
        ASSERT_NE(grid->model(), nullptr);
        EXPECT_EQ(grid->model()->rowCount(), 3);
        EXPECT_EQ(grid->model()->index(2, 0).data().toString(), QStringLiteral("Księgowość"));
        EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("NAZWA"));
        // Rows count from 0, so this is "Magazyn". Accepting the dialog moves the dataset itself
        // to that record, and the caller reads the choice from its fields.
        grid->selectRow(1);
        EXPECT_TRUE(SavePicture(w, QStringLiteral("screen-db-choice.png")));
        Child<QPushButton>(w, "ButtonOK")->click();
    });
    EXPECT_TRUE(screen->ValueDialogs().ExecuteDBChoiceEditable(QStringLiteral("Wybierz profil..."), &ds));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NAZWA"))->AsString(), QStringLiteral("Magazyn"));
}

// A screenshot of width 0 takes the whole screen.
TEST_F(ScreenService, ScreenshotOfTheWholeScreen)
{
    QWidget shown;
    shown.resize(200, 100);
    shown.show();
    QString saved;
    // The file name is left empty, so the service picks one and returns it in saved. The assertion
    // stops the test on failure, as the lines below read that file.
    ASSERT_TRUE(screen->Desktop().SaveScreenshot(QString(), saved, 100, 0, 10, 10, false));
    EXPECT_TRUE(saved.contains(QStringLiteral("Kelt_Prn")));
    EXPECT_TRUE(saved.endsWith(QStringLiteral(".jpg")));
    const QImage img(saved);
    // The saved picture has the size of the primary screen, not of the 200 by 100 widget shown
    // above.
    EXPECT_EQ(img.size(), QGuiApplication::primaryScreen()->size());
}
