#include "dialogs/E_WizardPersist.h"
#include "dialogs/SmartWizard.h"

#include "support/WindowFit.h"
#include "ui/Button.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A wizard of three pages that records its hooks.
class TRecordingWizard : public TEWizardPersist {
public:
    explicit TRecordingWizard(bool init, bool finish = true) : m_init(init), m_finish(finish)
    {
        SetCaption(QStringLiteral("Kreator"));
        for (const char *title : {"Wybór kontrahentów", "Zakres dat", "Podsumowanie"})
            AddPage(new QLabel(QString::fromUtf8(title)), QString::fromUtf8(title));
        SetupPageButtons(false);
    }
    QStringList Calls;

protected:
    bool InitWizard() override
    {
        Calls << QStringLiteral("Init");
        return m_init;
    }
    bool FinishWizard() override
    {
        Calls << QStringLiteral("Finish");
        return m_finish;
    }
    void CancelWizard() override { Calls << QStringLiteral("Cancel"); }

private:
    bool m_init, m_finish;
};

bool shown(TButton *b) { return !b->isHidden(); }

} // namespace

TEST(Wizards, RunProtocolCallsCancelForEveryRunThatDidNotSucceed)
{
    {
        TRecordingWizard w(false);
        bool appeared = false;
        QTimer::singleShot(0, &w, [&] { appeared = w.isVisible(); });
        EXPECT_FALSE(w.Execute());
        EXPECT_FALSE(appeared);
        EXPECT_EQ(w.Calls, (QStringList{QStringLiteral("Init"), QStringLiteral("Cancel")})) << "never shown";
    }
    {
        TRecordingWizard w(true, false);
        QTimer::singleShot(0, &w, [&] { w.ButtonFinish->click(); });
        EXPECT_FALSE(w.Execute());
        EXPECT_EQ(w.Calls, (QStringList{QStringLiteral("Init"), QStringLiteral("Finish"), QStringLiteral("Cancel")}));
    }
    {
        TRecordingWizard w(true);
        QTimer::singleShot(0, &w, [&] { w.ButtonFinish->click(); });
        EXPECT_TRUE(w.Execute());
        EXPECT_EQ(w.Calls, (QStringList{QStringLiteral("Init"), QStringLiteral("Finish")}));
    }
}

TEST(Wizards, PageButtonsFollowTheEnabledPages)
{
    TRecordingWizard w(true);
    w.SetCurrentPage(0);
    EXPECT_FALSE(shown(w.ButtonBack));
    EXPECT_TRUE(shown(w.ButtonNext));
    EXPECT_FALSE(shown(w.ButtonFinish));
    w.GoNext();
    EXPECT_TRUE(shown(w.ButtonBack) && shown(w.ButtonNext) && shown(w.ButtonCancel));
    w.GoLast();
    EXPECT_TRUE(shown(w.ButtonBack) && shown(w.ButtonFinish));
    EXPECT_FALSE(shown(w.ButtonNext));

    // One enabled page: Finish and Cancel only.
    w.SetPageEnabled(0, false);
    w.SetPageEnabled(2, false);
    w.SetupPageButtons(false);
    w.SetCurrentPage(1);
    EXPECT_FALSE(shown(w.ButtonBack));
    EXPECT_FALSE(shown(w.ButtonNext));
    EXPECT_TRUE(shown(w.ButtonFinish));
    EXPECT_TRUE(shown(w.ButtonCancel));
    EXPECT_FALSE(w.GoNext()) << "no enabled page after it";
    EXPECT_FALSE(w.GoPrior());
}

TEST(Wizards, SmartWizardValidatesEveryMove)
{
    QWidget form;
    auto *pages = new QStackedWidget(&form);
    for (int i = 0; i < 4; ++i)
        pages->addWidget(new QLabel(QStringLiteral("Strona %1").arg(i + 1)));
    auto *next = new QPushButton(&form), *prev = new QPushButton(&form), *finish = new QPushButton(&form),
         *cancel = new QPushButton(&form);
    TSmartWizard wizard;
    wizard.SetAllPages(pages);
    wizard.SetNextButton(next);
    wizard.SetPrevButton(prev);
    wizard.SetFinishButton(finish);
    wizard.SetCancelButton(cancel);
    EXPECT_EQ(next->text(), QStringLiteral("&Następny  >"));
    EXPECT_EQ(prev->text(), QStringLiteral("<  &Wróć"));
    EXPECT_TRUE(next->autoDefault());
    EXPECT_FALSE(cancel->autoDefault());

    QStringList calls;
    bool accept = true;
    wizard.OnValidation = [&](int page, int &target, TSmartWizard::TMoveKind kind, bool &ok) {
        calls << QStringLiteral("valid %1>%2 %3").arg(page).arg(target).arg(int(kind));
        ok = accept;
    };
    wizard.OnNextClick = [&](int page) { calls << QStringLiteral("next %1").arg(page); };
    wizard.OnPageChanged = [&](int page) { calls << QStringLiteral("page %1").arg(page); };
    wizard.OnFinishClick = [&] { calls << QStringLiteral("finish"); };
    wizard.OnCancelClick = [&] { calls << QStringLiteral("cancel"); };

    wizard.SetPageEnabled(0, false);
    wizard.Start();
    EXPECT_EQ(wizard.CurrentPage(), 1) << "the first enabled page";
    EXPECT_FALSE(wizard.ActionPrev->isEnabled());
    EXPECT_TRUE(wizard.ActionNext->isEnabled());
    EXPECT_FALSE(wizard.ActionFinish->isEnabled());
    EXPECT_FALSE(prev->isEnabled()) << "the button follows its action";

    calls.clear();
    accept = false;
    next->click();
    EXPECT_EQ(calls, QStringList{QStringLiteral("valid 1>2 1")}) << "a refused move changes nothing";
    EXPECT_EQ(wizard.CurrentPage(), 1);

    accept = true;
    wizard.SetPageEnabled(2, false);
    calls.clear();
    next->click();
    EXPECT_EQ(calls, (QStringList{QStringLiteral("valid 1>3 1"), QStringLiteral("next 3"), QStringLiteral("page 3")}));
    EXPECT_TRUE(wizard.ActionFinish->isEnabled());
    EXPECT_FALSE(wizard.ActionNext->isEnabled());
    EXPECT_TRUE(finish->isDefault());

    // Next on the last enabled page, accepted: the same page again.
    calls.clear();
    wizard.GoNext();
    EXPECT_EQ(calls, (QStringList{QStringLiteral("valid 3>3 1"), QStringLiteral("next 3"), QStringLiteral("page 3")}));
    calls.clear();
    wizard.ActionFinish->trigger();
    wizard.ActionCancel->trigger();
    EXPECT_EQ(calls, (QStringList{QStringLiteral("valid 3>3 2"), QStringLiteral("finish"), QStringLiteral("valid 3>3 3"),
                                  QStringLiteral("cancel")}));

    wizard.SetToggleVisible(true);
    EXPECT_FALSE(wizard.ActionNext->isVisible());
    wizard.SetAlwaysShowFinished(true);
    wizard.GoPrior();
    EXPECT_EQ(wizard.CurrentPage(), 1);
    EXPECT_TRUE(wizard.ActionFinish->isVisible());

    // With every page disabled nothing moves.
    for (int i = 0; i < 4; ++i)
        wizard.SetPageEnabled(i, false);
    calls.clear();
    wizard.GoNext();
    wizard.DoFinish();
    EXPECT_TRUE(calls.isEmpty());
}

TEST(Wizards, SmartWizardOverTabs)
{
    QTabWidget tabs;
    tabs.addTab(new QLabel(QStringLiteral("a")), QStringLiteral("Rodzaj"));
    tabs.addTab(new QLabel(QStringLiteral("b")), QStringLiteral("Dane"));
    TSmartWizard wizard;
    wizard.SetPageControl(&tabs);
    wizard.Start();
    wizard.GoNext();
    EXPECT_EQ(tabs.currentIndex(), 1);
    TSmartWizard none;
    none.GoNext();
    none.Start();
    EXPECT_FALSE(none.Started());
}

TEST(Wizards, AsPictures)
{
    TOpenedWindows opened;
    CheckWindowsFit({{"kreator",
                      []() -> std::unique_ptr<QWidget> {
                          auto w = std::make_unique<TRecordingWizard>(true);
                          w->SetCurrentPage(1);
                          return w;
                      },
                      "kreator"}},
                    opened);
}

