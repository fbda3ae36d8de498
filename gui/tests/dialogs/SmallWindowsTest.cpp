// The hint box, the one-line cell editor, the HTML message and the SQL monitor.

#include "controls/HintBox.h"
#include "dialogs/DefaultDBScreenApplication.h"
#include "dialogs/SmallWindows.h"

#include "support/ModalDriver.h"
#include "ui/Panel.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

TEST(HintBox, StaysWhollyOnTheScreenAndHidesAfterItsDelay)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    THintBox hint;
    hint.SetHideDelay(50);
    // The rectangle starts 20 pixels from the right edge and 10 from the bottom but measures 200
    // by 40, so most of it lies outside. The hint has to be moved, not cut: its size is checked
    // too.
    hint.ActivateHint(QRect(screen.right() - 20, screen.bottom() - 10, 200, 40), QStringLiteral("Podpowiedź"));
    EXPECT_TRUE(hint.isVisible());
    EXPECT_TRUE(screen.contains(hint.geometry()));
    EXPECT_EQ(hint.geometry().size(), QSize(200, 40));
    // A start left of and above the screen is pulled to the corner itself.
    hint.ActivateHint(QRect(-30, -5, 100, 20), QStringLiteral("Lewy górny róg"));
    EXPECT_EQ(hint.geometry().topLeft(), screen.topLeft());
    // qWaitFor() returns as soon as the hint is gone; the 30 seconds only bound the wait on a slow
    // machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !hint.isVisible(); }, 30000));
    EXPECT_FALSE(hint.Shown());

    // The 100 ms wait below is twice the earlier delay of 50, long enough for a timer left over
    // from it to show itself.
    hint.SetHideDelay(0);
    hint.ActivateHint(QRect(10, 10, 100, 20), QStringLiteral("Bez końca"));
    QTest::qWait(100);
    EXPECT_TRUE(hint.isVisible()) << "a delay of 0 keeps it until hidden";
    hint.HideHint();
    EXPECT_FALSE(hint.isVisible());
}

TEST(CalcFieldEdit, TheCaretEndsTheTextUnlessAllIsSelected)
{
    for (bool selectAll : {false, true}) {
        SCOPED_TRACE(selectAll ? "select all" : "caret at the end");
        // Registered before the call that opens the dialog, because ExecuteCalcFieldEdit() does
        // not return until the dialog is closed.
        WhenModalShown([selectAll](QWidget *w) {
            auto *dlg = qobject_cast<TECalcFieldEdit *>(w);
            ASSERT_NE(dlg, nullptr);
            EXPECT_EQ(dlg->LCaption->text(), QStringLiteral("Rabat"));
            EXPECT_EQ(dlg->EField->hasSelectedText(), selectAll);
            // "12,5" has four characters, so the caret stands at 4 in both runs.
            EXPECT_EQ(dlg->EField->cursorPosition(), 4);
            // The cell's top is at 200. The dialog starts higher by the height of its label panel,
            // which leaves the edit field over the cell.
            EXPECT_EQ(dlg->pos(), QPoint(100, 200 - dlg->PanelLablel->sizeHint().height()));
            // Types a cent sign and then 5. The 5 replaces a selected text, or is added to "12,5"
            // to give "12,55".
            QTest::keyClicks(dlg->EField, QString(QChar(162)) + QStringLiteral("5"));
            dlg->SetModalResult(mrOk);
        });
        QString text = QStringLiteral("12,5");
        EXPECT_TRUE(ExecuteCalcFieldEdit(QStringLiteral("Rabat"), QRect(100, 200, 80, 18), text, selectAll));
        EXPECT_EQ(text, selectAll ? QStringLiteral("5") : QStringLiteral("12,55")) << "the cent sign is refused";
    }
}

TEST(ShowMessageHTML, ThePageIsBuiltAndNothingOutsideItIsLoaded)
{
    // The line break \r\n in the message becomes "<br> ", with a space after the tag.
    EXPECT_EQ(TEShowMessageHTML::PageText(QStringLiteral("<b>A</b>\r\nB")),
              QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">"
                             "</head><body lang=\"pl-PL\"><b>A</b><br> B</body></html>"));
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("obraz.png"));
    // The picture really exists and its folder is a search path, so a refusal cannot come from a
    // missing file.
    QImage(8, 8, QImage::Format_RGB32).save(picture);
    TEShowMessageHTML dlg;
    dlg.HTMLSkladnikBox->setSearchPaths({dir.path()});
    dlg.SetMessage(QStringLiteral("<p>Stan konta</p><img src=\"file://%1\"><img src=\"obraz.png\">"
                                  "<img src=\"https://example.com/x.png\"><a href=\"https://example.com\">link</a>")
                       .arg(picture));
    dlg.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(dlg.HTMLSkladnikBox->toPlainText().contains(QStringLiteral("Stan konta")));
    // Three images are asked for: by file address, by bare name and over https. The document may
    // ask for one again, hence "at least".
    EXPECT_GE(dlg.HTMLSkladnikBox->Refused.size(), 3);
    for (const QUrl &u : dlg.HTMLSkladnikBox->Refused) {
        const QVariant r = dlg.HTMLSkladnikBox->document()->resource(QTextDocument::ImageResource, u);
        EXPECT_TRUE(r.toByteArray().isEmpty() && qvariant_cast<QImage>(r).isNull()) << u.toString().toStdString();
    }
}

TEST(SQLMonitor, TheScreenServiceMakesItOnce)
{
    TDefaultDBScreenApplication screen;
    EXPECT_EQ(screen.Texts().SQLMonitor(), nullptr);
    // The monitor is created by the first call; the second must give back the same object.
    screen.Texts().ShowSQLMonitor();
    TEShowSQLMonitor *made = screen.Texts().SQLMonitor();
    ASSERT_NE(made, nullptr);
    screen.Texts().ShowSQLMonitor();
    EXPECT_EQ(screen.Texts().SQLMonitor(), made);
    EXPECT_FALSE(made->isVisible());
    EXPECT_EQ(made->windowTitle(), QStringLiteral("SQLMonitor"));
    EXPECT_TRUE(made->CheckBoxActive->isChecked());
    // The box is checked and the interval is set, yet the timer stands still while the window is
    // not visible.
    EXPECT_FALSE(made->Timer->isActive());
    EXPECT_EQ(made->Timer->interval(), 3000);
}
