// The operations register merged into the main window prints its current
// document the same way from the main window's "Plik/Drukuj..." (also
// chosen in the open menu), Ctrl+P, the tool bar's print button and the
// "Zadania" panel's print link; with the setting "Alternatywne wydruki FR3
// w Grupach" the print offers the scenarios of the document's group.

#include "trade/registers/windows/F_DBCSprzedaz.h"
#include "trade/registers/windows/NewDocumentPlaces.h"
#include "trade/registers/windows/OperacjeReports.h"
#include "trade/registers/tests/ServerRights.h"
#include "trade/documents/OperKinds.h"
#include "trade/registers/tests/RegisterUserFixture.h"
#include "trade/documents/tests/SerialPresenter.h"
#include "goods/delta/D_OperDelta.h"

#include "bases/ActionTargeter.h"
#include "bases/JAction.h"
#include "bases/JGuiApp.h"
#include "bases/PopupPresenterItems.h"
#include "controls/JGlyphLabel.h"
#include "db/Field.h"
#include "grids/F_GridList.h"
#include "mainwin/PlaceDispatcher.h"
#include "places/D_GUI_Sorvan.h"
#include "shells/PersistentDataSetBrowseShell.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

class OperacjeMainPrint : public RegisterUserFixture {
protected:
    void SetUp() override
    {
        RegisterUserFixture::SetUp();
        exec("INSERT INTO opng (idn, GUID, rodzaj, grupaoper, ugrpGUID, nrdokfin, KontrNazwa, status, datawystaw, "
             "brutto) VALUES (1, '{A}', 1, 0, '{G1}', 'FV/1/2026', 'x', 0, CURDATE(), 123), "
             "(2, '{B}', 1, 0, '{G1}', '', 'x', 0, CURDATE(), 123), "
             "(3, '{C}', 64, 1, '{G1}', 'DD/1/2026', 'x', 0, CURDATE(), 0)");
        SetUpRegisterUser();
        Services::Install<IPresentReps>(std::make_shared<SerialPresenters>(calls, refused));
    }
    void TearDown() override
    {
        Services::Install<IPresentReps>(nullptr);
        TearDownRegisterUser();
        RegisterUserFixture::TearDown();
    }
    std::vector<SerialCall> calls;
    QSet<QString> refused;
};

// The main window's print command as the program's main window has it.
struct MainWindow : TParentAppForm {
    MainWindow()
    {
        Print = new TGUIPresentAction(this, vptPrint);
        Print->setText(u"Drukuj..."_s);
        Print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
        File = new QMenu(u"&Plik"_s, this);
        File->addAction(Print);
        MainMenu()->AddMenu(File, 0);
        MergeMenus();
    }
    TGUIPresentAction *Print;
    QMenu *File;
};

TEST_F(OperacjeMainPrint, CtrlPTheFileMenuAndTheToolBarPrintTheCurrentDocument)
{
    MainWindow main;
    main.resize(1100, 700);
    main.show();
    // A widget of the main window's own (as the system tree is).
    auto *own = new QLineEdit(main.LeftContainer());
    own->show();
    TPlaceDispatcher dispatcher(&main);
    dispatcher.Execute(TFDBCSprzedaz::SysId);
    auto *w = qobject_cast<TFDBCSprzedaz *>(dispatcher.FindFormBySysId(TFDBCSprzedaz::SysId));
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(main.ActiveForm(), w);
    QApplication::setActiveWindow(&main);
    // Without the report choice the default entry, "Dokument", prints.
    w->PresenterItems->ShowChooserFlag = false;
    QApplication::processEvents();
    ASSERT_TRUE(w->PresenterButtons());
    // The report menus are filled more than once: the keys stay with the
    // presenter commands.
    EXPECT_EQ(w->ActionPaPrint->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_EQ(w->ActionPaPreview->shortcut(), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_P));
    ASSERT_TRUE(w->Shell()->GetDataSet()->Locate(u"GUID"_s, Variant(u"{A}"_s)));
    for (QWidget *focus : {static_cast<QWidget *>(w->GL), static_cast<QWidget *>(own)}) {
        SCOPED_TRACE(focus->metaObject()->className());
        calls.clear();
        focus->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), focus);
        TActionTargeter::Instance().UpdateAll();
        EXPECT_TRUE(main.Print->isVisible());
        EXPECT_TRUE(main.Print->isEnabled());
        QTest::keyClick(focus, Qt::Key_P, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(calls.size(), 1u) << "Ctrl+P";
        main.Print->trigger();
        QApplication::processEvents();
        EXPECT_EQ(calls.size(), 2u) << "Plik/Drukuj...";
        w->paPrintBtn->click();
        QApplication::processEvents();
        EXPECT_EQ(calls.size(), 3u) << "the tool bar's button";
        for (const SerialCall &c : calls) {
            EXPECT_EQ(c.GUID, u"{A}"_s);
            EXPECT_EQ(c.Mode, pmPrint);
        }
    }
    // The "Zadania" panel's print link.
    calls.clear();
    TGlyphLabel *link = nullptr;
    for (TGlyphLabel *label : w->findChildren<TGlyphLabel *>())
        if (label->Action() == w->ActionPaPrint)
            link = label;
    ASSERT_NE(link, nullptr);
    EXPECT_FALSE(link->isHidden());
    EXPECT_TRUE(link->isEnabled());
    QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, link->rect().center());
    QApplication::processEvents();
    ASSERT_EQ(calls.size(), 1u) << "the Zadania panel's link";
    EXPECT_EQ(calls.front().GUID, u"{A}"_s);
    // "Plik/Drukuj..." chosen in the open menu, the focus on the main
    // window's own widget: the merged form is the command's target.
    own->setFocus();
    QApplication::processEvents();
    QMenuBar *bar = nullptr;
    for (QMenuBar *b : main.findChildren<QMenuBar *>())
        if (b->isVisible() && b->actions().contains(main.File->menuAction()))
            bar = b;
    ASSERT_NE(bar, nullptr);
    const QPoint fileAt = bar->actionGeometry(main.File->menuAction()).center();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, fileAt);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activePopupWidget(), main.File);
    EXPECT_TRUE(main.Print->isEnabled());
    QTest::mouseClick(main.File, Qt::LeftButton, Qt::NoModifier, main.File->actionGeometry(main.Print).center());
    QApplication::processEvents();
    ASSERT_EQ(calls.size(), 2u) << "Plik/Drukuj... chosen in the open menu";
    EXPECT_EQ(calls.back().GUID, u"{A}"_s);
    // Where the platform makes the open menu the active window, its print
    // command stays enabled while it is shown.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, fileAt);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activePopupWidget(), main.File);
    QApplication::setActiveWindow(main.File);
    TActionTargeter::Instance().UpdateAll();
    EXPECT_TRUE(main.Print->isVisible());
    EXPECT_TRUE(main.Print->isEnabled());
    main.File->close();
    QApplication::setActiveWindow(&main);
    delete w;
}

TEST_F(OperacjeMainPrint, WithScenarioGroupsASalesDocumentGoesByTheSalesWindowsGroup)
{
    TPlaceDispatcher dispatcher(nullptr);
    dispatcher.Execute(TFDBCSprzedaz::SysId);
    std::unique_ptr<TFDBCSprzedaz> w(qobject_cast<TFDBCSprzedaz *>(dispatcher.FindFormBySysId(TFDBCSprzedaz::SysId)));
    ASSERT_NE(w, nullptr);
    w->resize(1100, 700);
    w->show();
    w->Activated();
    QApplication::processEvents();
    // Document, the scenario without groups and with them: a numbered sale
    // by the invoice's group, an unnumbered one by the release's, a
    // purchase by its kind as before.
    const struct {
        const char *Guid, *Plain, *Grouped;
    } cases[] = {{"{A}", "", "STZTMGZM_FV"}, {"{B}", "", "STZTMGZM_WZ"}, {"{C}", "", ""}};
    for (const bool groups : {false, true}) {
        reg().WriteBool(u"Alternatywne wydruki FR3 w Grupach"_s, groups, u"Wydruki\\FR"_s);
        for (const auto &c : cases) {
            const QString guid = QString::fromLatin1(c.Guid);
            SCOPED_TRACE(guid.toStdString() + (groups ? " groups" : ""));
            ASSERT_TRUE(w->Shell()->GetDataSet()->Locate(u"GUID"_s, Variant(guid)));
            for (const int kind : {1, 2}) {
                calls.clear();
                ExecuteOperacjeReport(w.get(), OperacjeReports::Dokument, kind);
                ASSERT_EQ(calls.size(), 1u);
                EXPECT_EQ(calls[0].GUID, guid);
                EXPECT_EQ(calls[0].Scenario, QString::fromLatin1(groups ? c.Grouped : c.Plain));
            }
        }
    }
}

}   // namespace
