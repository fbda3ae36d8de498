#include "dialogs/ApplicationSupport_.h"
#include "dialogs/DefaultDBScreenApplication.h"
#include "dialogs/GuiServices.h"
#include "dialogs/WndList.h"

#include "base/ApplicationSupport.h"

#include <QCoreApplication>

TEST(GuiServices, StartAndEnd)
{
    QCoreApplication::setApplicationVersion(QStringLiteral("6.0"));
    InitGuiServices();
    EXPECT_NE(dynamic_cast<TDefaultDBScreenApplication *>(ScreenApplication()), nullptr);
    EXPECT_NE(dynamic_cast<TApplicationSupport_ *>(ApplicationSupport()), nullptr);
    ASSERT_NE(WindowList(), nullptr);
    EXPECT_TRUE(WindowList()->MdiAware());
    EXPECT_EQ(ApplicationSupport()->GetTitle(), QCoreApplication::applicationName());
    EXPECT_TRUE(ProgramVersionText().startsWith(QStringLiteral("gui_tests wersja z dnia: ")));
    DoneGuiServices();
    EXPECT_EQ(ScreenApplication(), nullptr);
    EXPECT_EQ(WindowList(), nullptr);
    SetApplicationSupport(nullptr);
    SetProgramVersionText(QString());
}
