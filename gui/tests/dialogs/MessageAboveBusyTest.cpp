// A message the user must answer while the busy window is shown (a refused
// save): the busy window steps aside with its wait cursor, the message is in
// front and focused, and the busy window comes back once it is answered. A
// three-way question asked with its third button as the default keeps the
// window on Enter.

#include "dialogs/COMProgress.h"
#include "dialogs/MessageForm.h"
#include "dialogs/screen/DefaultBusyWindow.h"

#include "services/screen/ScreenMessages.h"
#include "support/ModalDriver.h"
#include "support/Picture.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

Qt::CursorShape cursorShape()
{
    const QCursor *c = QApplication::overrideCursor();
    return c ? c->shape() : Qt::BitmapCursor;
}

}   // namespace

TEST(MessageAboveBusy, TheBusyWindowStepsAsideWhileAMessageWaitsForItsAnswer)
{
    TDefaultBusyWindow busy;
    busy.ShowBusyProgress(3, QStringLiteral("Zapis na serwerze"));
    busy.SetBusyText(QStringLiteral("Zapisywanie zmian na serwerze"));
    QPointer<TFCOMProgress> window = busy.Window();
    ASSERT_TRUE(window && window->isVisible());
    EXPECT_EQ(cursorShape(), Qt::WaitCursor);

    bool answered = false;
    WhenModalShown([&](QWidget *w) {
        auto *box = qobject_cast<TMessageForm *>(w);
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(window->isVisible()) << "the busy window hides nothing";
        EXPECT_EQ(cursorShape(), Qt::ArrowCursor) << "no wait cursor over the question";
        EXPECT_TRUE(box->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_TRUE(QTest::qWaitForWindowActive(box));
        QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && box->isAncestorOf(focus));
        EXPECT_EQ(static_cast<QPushButton *>(focus)->text(), QStringLiteral("OK"));
        EXPECT_TRUE(SavePicture(box, QStringLiteral("komunikat_zamiast_okna_czekania.png")));
        // Work going on meanwhile does not bring the busy window back over it.
        busy.SetBusyText(QStringLiteral("Zapisywanie zmian na serwerze"));
        busy.ShowBusyTitle(QStringLiteral("Zapis na serwerze"));
        EXPECT_FALSE(window->isVisible());
        QTest::keyClick(focus, Qt::Key_Return);
        answered = true;
    });
    const int answer = TMessageForm::FromFlags(QStringLiteral("Kontrahent lub płatnik nie został wybrany"),
                                               mbfIconError | mbfOK, QStringLiteral("Tarnik"))
                           ->Execute();
    EXPECT_TRUE(answered);
    EXPECT_EQ(answer, idOK);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible()) << "the work goes on under the busy window";
    EXPECT_EQ(cursorShape(), Qt::WaitCursor);

    // Closed while a message is up, the busy window leaves no cursor behind.
    WhenModalShown([&](QWidget *w) {
        busy.CloseBusy();
        static_cast<TMessageForm *>(w)->SetModalResult(idOK);
    });
    TMessageForm::FromFlags(QStringLiteral("Zapisano dokument."), mbfOK, QStringLiteral("Tarnik"))->Execute();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(MessageAboveBusy, EnterOnAThreeWayQuestionTakesItsDefaultButton)
{
    struct Case {
        const char *name;
        int flags;
        int answer;
    };
    const int question = MessageKindFlags(mbkQuestionCancel);
    const Case cases[] = {
        {"first button", question, idYes},
        {"second button", question | mbfDefButton2, idNo},
        {"third button", question | mbfDefButton3, idCancel},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WhenModalShown([](QWidget *w) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        EXPECT_EQ(TMessageForm::FromFlags(QStringLiteral("Dane uległy zmianie!\nCzy chcesz zachować dokonane zmiany ?"),
                                          c.flags, QStringLiteral("Tarnik"))
                      ->Execute(),
                  c.answer);
    }
}
