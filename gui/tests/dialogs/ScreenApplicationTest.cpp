#include "dialogs/COMProgress.h"
#include "dialogs/DefaultDBScreenApplication.h"
#include "dialogs/MessageForm.h"
#include "dialogs/ShowStringsDlg.h"

#include "base/AppServices.h"
#include "base/ApplicationSupport.h"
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
const QString Line = QString(57, QLatin1Char('_'));

struct ScreenService : ::testing::Test {
    std::shared_ptr<TDefaultDBScreenApplication> screen = std::make_shared<TDefaultDBScreenApplication>();
    void SetUp() override { SetScreenApplication(screen); }
    void TearDown() override { SetScreenApplication(nullptr); }
};

QString boxText(QWidget *w) { return static_cast<TMessageForm *>(w)->Text(); }
}   // namespace

TEST(ScreenTexts, ErrorReport)
{
    // Without an error the text shows once, in the middle, ended with ".".
    EXPECT_EQ(TDefaultDBScreenApplication::ErrorReportText(QStringLiteral("Nie zapisano dokumentu"), QString(),
                                                           QString(), QString()),
              QStringLiteral("wystąpił błąd...\r\n") + Line + QStringLiteral("\r\n\r\nNie zapisano dokumentu\r\n") +
                  Line + QStringLiteral("\r\n."));
    // With an error its message is in the middle and the text follows; a
    // final "." is not doubled; module and process lead.
    EXPECT_EQ(TDefaultDBScreenApplication::ErrorReportText(QStringLiteral("Spróbuj ponownie."),
                                                           QStringLiteral("Lost connection"), QStringLiteral("DMain"),
                                                           QStringLiteral("Zapis faktury")),
              QStringLiteral("Zgłasza moduł: \"DMain\"\r\nPodczas procesu: \"Zapis faktury\"\r\nwystąpił błąd...\r\n") +
                  Line + QStringLiteral("\r\n\r\nLost connection\r\n") + Line +
                  QStringLiteral("\r\nSpróbuj ponownie."));

    const struct {
        int kind, flags;
    } kinds[] = {{0, 64}, {1, 36}, {2, 35}, {3, 21}, {4, 16}, {5, 20}, {6, 21}, {7, 48}, {8, 0}, {0x84, 16}};
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.kind);
        EXPECT_EQ(MessageKindFlags(k.kind), k.flags);
    }
    EXPECT_EQ(TDefaultDBScreenApplication::JoinTexts(QString(), QStringLiteral("drugi")), QStringLiteral("drugi"));
    EXPECT_EQ(TDefaultDBScreenApplication::QtFileFilter(QStringLiteral("Pliki tekstowe|*.TXT|Wszystkie pliki|*.*")),
              QStringLiteral("Pliki tekstowe (*.TXT);;Wszystkie pliki (*.*)"));
}

TEST_F(ScreenService, ShowErrorShowsTheReport)
{
    QObject module;
    module.setObjectName(QStringLiteral("DSprzedaz"));
    screen->SetErrorContext(QStringLiteral("Zapis"), &module);
    QString shown;
    WhenModalShown([&](QWidget *w) {
        shown = boxText(w);
        QTest::keyClick(w, Qt::Key_Return);
    });
    try {
        throw EDatabaseError(QStringLiteral("Brak połączenia"));
    } catch (...) {
        screen->ShowError(QStringLiteral("Dokument nie został zapisany"), nullptr);
    }
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Zgłasza moduł: \"DSprzedaz\"\nPodczas procesu: \"Zapis\"\n")));
    EXPECT_TRUE(shown.contains(QStringLiteral("\n\nBrak połączenia\n")));
    EXPECT_TRUE(shown.endsWith(QStringLiteral("Dokument nie został zapisany.")));
    EXPECT_EQ(shown.count(QStringLiteral("Dokument nie został zapisany")), 1);
}

// Enter answers the default button: No unless the question says Yes.
TEST_F(ScreenService, AskDefaultsAndMessageKinds)
{
    for (bool defaultYes : {false, true}) {
        SCOPED_TRACE(defaultYes);
        WhenModalShown([](QWidget *w) { QTest::keyClick(w, Qt::Key_Return); });
        EXPECT_EQ(screen->Ask(QStringLiteral("Czy usunąć pozycję?"), defaultYes), defaultYes);
    }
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
        WhenModalShown([&](QWidget *w) {
            for (QPushButton *b : w->findChildren<QPushButton *>())
                buttons << b->text();
            QTest::keyClick(w, c.key);
        });
        EXPECT_EQ(screen->ShowMessageKind(QString(), QStringLiteral("Tylko drugi tekst"), c.kind), c.answer);
        EXPECT_EQ(buttons, c.buttons);
    }
}

TEST_F(ScreenService, IdentityTexts)
{
    EXPECT_EQ(screen->GetIniFileName(), QStringLiteral("gui_tests.ini"));
    screen->IniFileNameHook = [] { return QStringLiteral("stanowisko.ini"); };
    EXPECT_EQ(screen->GetIniFileName(), QStringLiteral("stanowisko.ini"));
    ApplicationSupport()->SetTitle(QStringLiteral("Tarnik"));
    screen->CompanyFolder = QStringLiteral("Firma");
    EXPECT_EQ(screen->GetRegistryKey(), QStringLiteral("Software\\Firma\\Tarnik"));
    screen->UseTitleInRegistryKey = false;
    screen->CompanyFolder.clear();
    EXPECT_EQ(screen->GetRegistryKey(), QStringLiteral("Software\\gui_tests"));
    ApplicationSupport()->SetTitle(QString());
}

TEST_F(ScreenService, TextViewerAndInput)
{
    WhenModalShown([](QWidget *w) {
        auto *dlg = static_cast<TShowStringsDlg *>(w);
        EXPECT_TRUE(dlg->Memo->isHidden());
        ASSERT_NE(dlg->Editor, nullptr);
        EXPECT_EQ(dlg->Lines(), (QStringList{"SELECT 1", "FROM dual"}));
        EXPECT_FALSE(dlg->ButtonPrint->isHidden());
        EXPECT_TRUE(dlg->ButtonCancel->isHidden());
        dlg->ButtonOK->click();
    });
    screen->ShowTextAs(QStringLiteral("Polecenie"), QStringLiteral("SELECT 1\r\nFROM dual"), QStringLiteral("SQL"));

    QString value = QStringLiteral("stara");
    WhenModalShown([](QWidget *w) {
        EXPECT_EQ(Child<QLabel>(w, "Prompt")->text(), QStringLiteral("Podaj nazwę:"));
        Child<QLineEdit>(w, "Edit")->setText(QStringLiteral("Profil główny"));
        Child<QPushButton>(w, "ButtonOK")->click();
    });
    EXPECT_TRUE(screen->InputQuery(QStringLiteral("Zapisz profil jako..."), QStringLiteral("Podaj nazwę:"), value));
    EXPECT_EQ(value, QStringLiteral("Profil główny"));
    WhenModalShown([](QWidget *w) { Child<QPushButton>(w, "ButtonCancel")->click(); });
    screen->InputBox(QStringLiteral("Nazwa"), QStringLiteral("Podaj nazwę:"), value, QStringLiteral("domyślna"));
    EXPECT_EQ(value, QStringLiteral("domyślna"));
}

TEST_F(ScreenService, BusyWindow)
{
    EXPECT_EQ(screen->GetBusyAnimation(), BusyAnimationNone);
    EXPECT_FALSE(screen->GetBusyCancelled());
    screen->SetBusyPosition(3, QStringLiteral("nic"));   // no window: nothing
    screen->ShowBusyProgress(AnimationKindSpakuj, QStringLiteral("Pakowanie danych"));
    TFCOMProgress *busy = screen->BusyWindow();
    ASSERT_NE(busy, nullptr);
    EXPECT_TRUE(busy->isVisible());
    EXPECT_EQ(busy->height(), TFCOMProgress::HeightWithProgress);
    EXPECT_EQ(busy->LTitle->text(), QStringLiteral("Pakowanie danych"));
    EXPECT_EQ(busy->LDescrypt->text(), TFCOMProgress::ConnectingText());
    EXPECT_EQ(screen->GetBusyAnimation(), AnimationKindSpakuj);
    EXPECT_TRUE(screen->IsBusyAnimating());

    screen->SetBusyRange(0, 20, 1);
    screen->SetBusyPosition(5, QStringLiteral("Plik 5"));
    EXPECT_EQ(busy->LProgress->text(), QStringLiteral(" 5 z 20  (25 %)"));
    EXPECT_EQ(busy->LDescrypt->text(), QStringLiteral("Plik 5"));
    screen->BusyStep(5, QStringLiteral("Plik 10"));
    EXPECT_EQ(busy->ProgressBar1->value(), 10);
    screen->SetBusyRange(0, 0, 1);
    screen->SetBusyPosition(1, QStringLiteral("Plik 10"));
    EXPECT_EQ(busy->LProgress->text(), QString()) << "no counter for maximum 0";

    screen->SetBusyCancelAllowed(true);
    EXPECT_TRUE(screen->GetBusyCancelAllowed());
    busy->btnCancel->click();
    EXPECT_TRUE(screen->GetBusyCancelled());
    screen->SetBusyProgressVisible(false);
    EXPECT_EQ(busy->height(), TFCOMProgress::HeightWithoutProgress);

    screen->CloseBusy();
    EXPECT_EQ(screen->BusyWindow(), nullptr);
    EXPECT_FALSE(screen->GetBusyCancelled());
}

TEST_F(ScreenService, TimersTick)
{
    std::shared_ptr<ITimer> timer = screen->CreateTimer();
    int ticks = 0;
    timer->SetInterval(10);
    timer->SetOnTimer([&] { ++ticks; });
    EXPECT_TRUE(timer->GetEnabled());
    RunEventLoopFor(80);
    EXPECT_GT(ticks, 2);
    timer->SetEnabled(false);
    const int stopped = ticks;
    RunEventLoopFor(40);
    EXPECT_EQ(ticks, stopped);
}

TEST_F(ScreenService, RunAndWait)
{
    EXPECT_EQ(screen->RunAndWait(QStringLiteral("/nie/ma/takiego/programu"), QString(), swNormal, QString()), -1);
    EXPECT_EQ(screen->RunAndWait(QStringLiteral("/bin/sh"), QStringLiteral("-c \"exit 7\""), swHidden, QString()), 7);
}

// An error with a help key: OK, "&Help" and "Wyślij", which sends the
// report and leaves the box open.
TEST_F(ScreenService, ErrorWithHelpSendsReport)
{
    struct Reporting : TApplicationSupportClass {
        int ReportError(const QString &text, const QString &) override
        {
            Reports << text;
            return 0;
        }
        QStringList Reports;
    };
    auto support = std::make_shared<Reporting>();
    SetApplicationSupport(support);
    QStringList buttons;
    WhenModalShown([&](QWidget *w) {
        for (QPushButton *b : w->findChildren<QPushButton *>()) {
            buttons << b->text();
            if (b->text() == QStringLiteral("Wyślij"))
                b->click();
        }
        EXPECT_TRUE(w->isVisible());
        QTest::keyClick(w, Qt::Key_Return);
    });
    screen->ShowErrorHelp(QStringLiteral("Nie można zaksięgować dokumentu"), QStringLiteral("1204"));
    SetApplicationSupport(nullptr);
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
    ds.First();
    WhenModalShown([](QWidget *w) {
        auto *grid = Child<QTableView>(w, "Grid");
        ASSERT_NE(grid->model(), nullptr);
        EXPECT_EQ(grid->model()->rowCount(), 3);
        EXPECT_EQ(grid->model()->index(2, 0).data().toString(), QStringLiteral("Księgowość"));
        EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("NAZWA"));
        grid->selectRow(1);
        EXPECT_TRUE(SavePicture(w, QStringLiteral("screen-db-choice.png")));
        Child<QPushButton>(w, "ButtonOK")->click();
    });
    EXPECT_TRUE(screen->ExecuteDBChoiceEditable(QStringLiteral("Wybierz profil..."), &ds));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NAZWA"))->AsString(), QStringLiteral("Magazyn"));
}

// A screenshot of width 0 takes the whole screen.
TEST_F(ScreenService, ScreenshotOfTheWholeScreen)
{
    QWidget shown;
    shown.resize(200, 100);
    shown.show();
    QString saved;
    ASSERT_TRUE(screen->SaveScreenshot(QString(), saved, 100, 0, 10, 10, false));
    EXPECT_TRUE(saved.contains(QStringLiteral("Kelt_Prn")));
    EXPECT_TRUE(saved.endsWith(QStringLiteral(".jpg")));
    const QImage img(saved);
    EXPECT_EQ(img.size(), QGuiApplication::primaryScreen()->size());
}
