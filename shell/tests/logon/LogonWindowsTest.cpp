// The logon windows: the password change dialog with its rules, the splash's
// progress and stages, and the login frame's answers.

#include "logon/E_ChangePswd.h"
#include "logon/FR_Login.h"
#include "logon/Jdblogdlg.h"
#include "logon/F_SorvanHello.h"

#include "services/ApplicationSupport.h"
#include "support/ModalDriver.h"
#include "support/ScriptedScreen.h"
#include "ui/Button.h"
#include "ui/Panel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScopeGuard>
#include <QScreen>
#include <QThread>
#include <QTimer>

using LogonWindowsTest = ScriptedScreenTest;

// The typing is registered before ExecuteChangePassword is called, because that call comes back
// only when the dialog has been closed.
TEST_F(LogonWindowsTest, TheNewPasswordMustBeRepeatedAndKeepTheRules)
{
    // A refusal is the whole text of one box, a line per broken rule, each ended by a carriage
    // return. Abcdefgh12 has ten characters and no special one, so two lines come; with eleven
    // characters only the second is left. The text abcdefgh 1. is eleven long and has its full
    // stop, so just the capital and the blank are named.
    struct Case {
        const char *name;
        QString newPswd, repeated;
        QString refusal;   // the information box; empty when accepted
    } cases[] = {
        {"ten letters and digits", "Abcdefgh12", "Abcdefgh12",
         "Ciąg jest za krótki\rCiąg nie zawiera znaku specjalnego\r"},
        {"eleven without a special character", "Abcdefghi12", "Abcdefghi12", "Ciąg nie zawiera znaku specjalnego\r"},
        {"no capital, a blank", "abcdefgh 1.", "abcdefgh 1.",
         "Ciąg nie zawiera dużej litery\rCiąg zawiera niedozwolone znaki \r"},
        {"repeated otherwise", "Abcdefgh.12", "Abcdefgh.13", "Błędnie powtórzone hasło"},
        {"kept", "Abcdefgh.12", "Abcdefgh.12", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The recording screen serves all the cases, so the calls of the case before must go
        // first.
        screen->Calls.clear();
        WhenModalShown([&](QWidget *w) {
            auto *dlg = qobject_cast<TEChangePswd *>(w);
            ASSERT_NE(dlg, nullptr);
            EXPECT_EQ(dlg->Caption(), QStringLiteral("Zmiana hasła"));
            dlg->EOldPswd->setText(QStringLiteral("Stare"));
            dlg->ENewPswd->setText(c.newPswd);
            dlg->ERepeatedPswd->setText(c.repeated);
            dlg->ButtonOK->click();
            // A refused OK leaves the dialog open, and the modal call would never return unless it
            // is cancelled here. An accepted OK has already closed it.
            if (dlg->isVisible())
                dlg->ButtonCancel->click();
        });
        // The dashes are markers: after a refusal and cancel all three must still be there, while
        // an accepted dialog overwrites each of them, the old password included.
        QString oldPswd = "-", newPswd = "-", repeated = "-";
        const bool accepted = ExecuteChangePassword(oldPswd, newPswd, repeated);
        EXPECT_EQ(accepted, c.refusal.isEmpty());
        EXPECT_EQ(screen->Calls, c.refusal.isEmpty() ? QStringList() : QStringList{"Info:" + c.refusal});
        if (accepted)
            EXPECT_EQ(QStringList({oldPswd, newPswd, repeated}), QStringList({"Stare", c.newPswd, c.repeated}));
        else
            EXPECT_EQ(QStringList({oldPswd, newPswd, repeated}), QStringList({"-", "-", "-"}));
    }
}

TEST_F(LogonWindowsTest, TheShowButtonUnmasksThePasswords)
{
    TEChangePswd dlg;
    EXPECT_EQ(dlg.ENewPswd->echoMode(), QLineEdit::Password);
    // One click switches all three fields together and turns the button's own text to x; the next
    // click masks them again and brings back N.
    dlg.BtnShowPswd->click();
    EXPECT_EQ(dlg.BtnShowPswd->text(), QStringLiteral("x"));
    for (QLineEdit *e : {dlg.EOldPswd, dlg.ENewPswd, dlg.ERepeatedPswd})
        EXPECT_EQ(e->echoMode(), QLineEdit::Normal);
    dlg.BtnShowPswd->click();
    EXPECT_EQ(dlg.BtnShowPswd->text(), QStringLiteral("N"));
    EXPECT_EQ(dlg.ERepeatedPswd->echoMode(), QLineEdit::Password);
}

TEST_F(LogonWindowsTest, SeventyFiveStepsFillTheBarAndTheStagesShowInTurn)
{
    // The title is set before the splash is built. It must come back as the product label after
    // ResetProgress and inside the text of stage 1.
    ApplicationSupport()->SetTitle(QStringLiteral("Tarnik"));
    TFSorvanHello splash;
    EXPECT_EQ(splash.LCurrInfo->text(), QStringLiteral("START systemu"));
    EXPECT_FALSE(splash.PB->isVisible());
    splash.ResetProgress();
    EXPECT_EQ(splash.LabelProduct->text(), QStringLiteral("Tarnik"));
    // The bar runs to 75 and each step adds one, so the last turn of this loop fills it exactly.
    for (int i = 1; i <= 75; ++i)
        splash.Step(QStringLiteral("Krok %1").arg(i));
    EXPECT_TRUE(splash.PB->isVisible());
    EXPECT_EQ(splash.PB->maximum(), 75);
    EXPECT_EQ(splash.PB->value(), 75);
    // Steps past the end still change the text, though the bar has no room left.
    for (int i = 0; i < 5; ++i)
        splash.Step(QStringLiteral("Dalej"));
    EXPECT_EQ(splash.PB->value(), 75) << "further steps leave the bar full";
    EXPECT_EQ(splash.LCurrInfo->text(), QStringLiteral("Dalej"));

    // Stage 0 brings no text of its own, so the last step's Dalej still stands there; the three
    // later stages each replace it.
    struct Stage {
        int stage;
        QLabel *label;
        QString info;
    } stages[] = {{0, splash.LStep1, "Dalej"},
                  {1, splash.LStep2, "Logowanie do systemu \"Tarnik\"..."},
                  {2, splash.LStep3, "Tworzone są moduły do przetwarzania danych..."},
                  {3, splash.LStep4, "Tworzone są okna aplikacji..."}};
    for (const Stage &s : stages) {
        SCOPED_TRACE(s.stage);
        // A label must stay hidden until its own stage is set, so the array has to keep the order
        // of the stages.
        EXPECT_FALSE(s.label->isVisible());
        splash.SetStage(s.stage);
        EXPECT_TRUE(s.label->isVisible());
        // The marker picture moves to the height of the current stage's label.
        EXPECT_EQ(splash.ImageCurr->y(), s.label->y());
        EXPECT_EQ(splash.LCurrInfo->text(), s.info);
    }
    EXPECT_FALSE(splash.krolik->isVisible()) << "no animation without its file";
    splash.CloseSplash();
    EXPECT_FALSE(splash.isVisible());
}

// The splash paints only what a step or a stage changed, without the event
// loop: what the screen holds must still be the whole splash as it stands,
// at the normal and at a large font.
TEST_F(LogonWindowsTest, TheScreenShowsEachPaintedStepAndStageWhole)
{
    ApplicationSupport()->SetTitle(QStringLiteral("Tarnik"));
    const QFont normal = QApplication::font();
    // The font belongs to the whole application. The guard puts it back even if the test is left
    // early, so later tests don't run with the doubled size.
    const auto restoreFont = qScopeGuard([&normal] { QApplication::setFont(normal); });
    for (qreal points : {normal.pointSizeF(), 2 * normal.pointSizeF()}) {
        SCOPED_TRACE(points);
        QFont font = normal;
        font.setPointSizeF(points);
        // The font is set before the splash is built, so the layout is made with it from the
        // start.
        QApplication::setFont(font);
        TFSorvanHello splash;
        splash.ResetProgress();
        // Lets the first full paint through. After this the test does not run the event loop again
        // for this splash, so what reaches the screen comes from the splash's own painting.
        QApplication::processEvents();
        const auto screenMatches = [&splash](const char *what) {
            SCOPED_TRACE(what);
            // This reads the pixels the screen holds, while grab below renders the widget anew; a
            // region the splash failed to repaint shows as a difference. Both go to RGB32 so that
            // only the pixels are compared.
            const QImage shown = splash.screen()->grabWindow(splash.winId()).toImage().convertToFormat(
                QImage::Format_RGB32);
            const QImage whole = splash.grab().toImage().convertToFormat(QImage::Format_RGB32);
            // A failed ASSERT leaves only this lambda; the remaining steps are still tried.
            ASSERT_EQ(shown.size(), whole.size());
            EXPECT_TRUE(shown == whole);
        };
        // A step's text that wraps to more lines, a short one after it (the
        // layout moves), the bar at its start and at its end.
        const QString steps[] = {QStringLiteral("Krok pierwszy"),
                                 QStringLiteral("Otwierane są słowniki ogólne, kursy walut, jednostki miary, "
                                                "stawki VAT i rejestry dokumentów handlowych firmy"),
                                 QStringLiteral("Krótko")};
        int stage = 0;
        for (const QString &text : steps) {
            QThread::msleep(60);   // past the shortest time between paints
            splash.Step(text);
            screenMatches("a step");
            // The three texts take stages 0, 1 and 2, which leaves stage 3 for the full bar at the
            // end.
            splash.SetStage(stage++);
            screenMatches("a stage");
        }
        // Three steps have been counted already, so eighty more carry the bar past its 75. They
        // come without a pause, and the sleep after them gives the last step its paint.
        for (int i = 0; i < 80; ++i)
            splash.Step(QStringLiteral("Krok %1").arg(i));
        QThread::msleep(60);
        splash.Step(QStringLiteral("Ostatni"));
        splash.SetStage(3);
        screenMatches("the bar full, the last stage");
    }
}

TEST_F(LogonWindowsTest, TheLoginFrameAnswersOkOrAConfirmedCancel)
{
    TFRLogin frame;
    QList<int> answers;
    // Collecting every signal, instead of reading the final answer, lets a doubled one show.
    QObject::connect(&frame, &TFRLogin::Answered, [&answers](int answer) { answers << answer; });

    // OK answers once per question.
    frame.BeginAsking(nullptr);
    frame.EPassword->setText(QStringLiteral("tajne"));
    frame.OkButton->click();
    // The question is already answered by the first click, so this one must add nothing.
    frame.OkButton->click();
    EXPECT_EQ(answers, QList<int>{TFRLogin::laOK});

    // A cancel counts only when confirmed: No keeps the frame waiting.
    screen->Answers = {false, true};
    // Starts a new question after the answered one. The scripted screen then says No to the first
    // confirmation and Yes to the second.
    frame.BeginAsking(nullptr);
    frame.CancelButton->click();
    EXPECT_EQ(frame.Answer(), TFRLogin::laWaiting);
    frame.CancelButton->click();
    EXPECT_EQ(answers, QList<int>({TFRLogin::laOK, TFRLogin::laCancel}));
    EXPECT_EQ(screen->Calls,
              QStringList({"Question:Czy chcesz zrezygnować z rejestracji ?",
                           "Question:Czy chcesz zrezygnować z rejestracji ?"}));
}

// Esc and the close box on the splash tell the program the start is over.
TEST_F(LogonWindowsTest, EscOrTheCloseBoxOnTheSplashEndTheStart)
{
    for (bool byEsc : {true, false}) {
        SCOPED_TRACE(byEsc ? "Esc" : "close box");
        TFSorvanHello splash;
        splash.ResetProgress();
        splash.SetLoginPanelVisible(true);
        int closed = 0;
        QObject::connect(&splash, &TFSorvanHello::UserClosed, [&closed] { ++closed; });
        if (byEsc) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            // The key goes to the user name field, where the focus of a typing user is, and has to
            // take effect on the splash from there.
            QApplication::sendEvent(splash.FLogin->EUserName, &esc);
        } else {
            splash.close();
        }
        // Exactly one signal is expected by either way, as a second would tell the program twice.
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(splash.isVisible());
    }
    // The program closing the splash is no user's close.
    TFSorvanHello splash;
    int closed = 0;
    QObject::connect(&splash, &TFSorvanHello::UserClosed, [&closed] { ++closed; });
    splash.ResetProgress();
    splash.CloseSplash();
    EXPECT_EQ(closed, 0);
}

TEST_F(LogonWindowsTest, TheReminderNeedsALogin)
{
    TFRLogin frame;
    // The name field is still empty, so the reminder ends with this message and nothing else is
    // shown.
    frame.RemindPassword();
    EXPECT_EQ(screen->Calls, QStringList{"Message:Login użytkownika musi być uzupełniony"});
}

TEST_F(LogonWindowsTest, TheLoginDialogShowsItsDatabaseAndAnswersOnOkOnly)
{
    // The description and the database; a given login stays unless editable.
    WhenModalShown([](QWidget *w) {
        auto *dlg = qobject_cast<TELoginDialog *>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->Caption(), QStringLiteral("Logowanie..."));
        EXPECT_EQ(dlg->LDBName->text(), QStringLiteral("Baza danych: Demo"));
        EXPECT_EQ(dlg->LOpis->text(), QStringLiteral("Autoryzacja dostępu do zasobów systemu: \"Zamknięcie roku\""));
        // The login was passed with editing off, so only the password can be typed.
        EXPECT_TRUE(dlg->UserName->isReadOnly());
        dlg->Password->setText(QStringLiteral("tajne"));
        dlg->OKButton->click();
    });
    QString login = QStringLiteral("jan"), password;
    EXPECT_TRUE(ExecuteLoginDialog(QStringLiteral("Zamknięcie roku"), QStringLiteral("Demo"), login, false, password));
    EXPECT_EQ(password, QStringLiteral("tajne"));

    // The credentials prompt of the rights modes: no top box, its own caption.
    WhenModalShown([](QWidget *w) {
        auto *dlg = qobject_cast<TELoginDialog *>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->Caption(), QStringLiteral("Ustawianie trybu Administratora... "));
        EXPECT_FALSE(dlg->PanelTop->isVisible());
        EXPECT_FALSE(dlg->UserName->isReadOnly());
        dlg->UserName->setText(QStringLiteral("szef"));
        dlg->Password->setText(QStringLiteral("x"));
        dlg->CancelButton->click();
    });
    // The typed szef and x must not come out of a cancelled prompt: the login stays empty and the
    // password keeps its marker text.
    login.clear();
    password = QStringLiteral("bez zmian");
    EXPECT_FALSE(AskCredentials(login, password, QStringLiteral("Ustawianie trybu Administratora... ")));
    EXPECT_EQ(login, QString());
    EXPECT_EQ(password, QStringLiteral("bez zmian"));
}
