// The main of every test executable: widgets tests need a QApplication, and
// the offscreen platform lets them run with no display.
#include "report/fonts/ReportFonts.h"

#include <QApplication>
#include <QFont>
#include <clocale>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Nothing may depend on the machine's locale.
    std::setlocale(LC_ALL, "C");
    // Nor on its fonts: printouts and windows naming a template's family use
    // the fonts the project installs, and the windows' own font is DejaVu
    // Sans (registered from its file with them) at the platform's size,
    // whatever family the machine's configuration calls its default.
    TReportFonts::Install();
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("DejaVu Sans")});
    QApplication::setFont(font);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
