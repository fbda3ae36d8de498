// "Ustawienie drukarki": the station keeps the chosen printer and
// orientation; a printer the system no longer has is shown as missing and
// stands for the system's default.

#include "dialogs/PrinterSetup.h"

#include "support/MemoryRegistry.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {
class PrinterSetup : public ::testing::Test {
protected:
    void SetUp() override { Services::Install<IRegistryWin>(registry); }
    void TearDown() override { Services::Install<IRegistryWin>(nullptr); }
    std::shared_ptr<TMemoryRegistry> registry = std::make_shared<TMemoryRegistry>();
};
}   // namespace

TEST_F(PrinterSetup, TheChoiceIsKeptByTheStationAndAMissingPrinterMeansTheDefault)
{
    EXPECT_EQ(ReadStationPrinter().Name, QString()) << "nothing chosen: the system's default";
    WriteStationPrinter({QStringLiteral("Magazyn Zebra"), true});
    EXPECT_EQ(registry->Value(QStringLiteral("\\Software\\Tarnik\\Drukarka"), QStringLiteral("Nazwa")),
              QStringLiteral("Magazyn Zebra"));
    TStationPrinter kept = ReadStationPrinter();
    EXPECT_EQ(kept.Name, QStringLiteral("Magazyn Zebra"));
    EXPECT_TRUE(kept.Landscape);

    const QStringList printers{QStringLiteral("Biuro"), QStringLiteral("Magazyn Zebra")};
    TEPrinterSetup dlg;
    dlg.Setup(printers, QStringLiteral("Biuro"), kept);
    EXPECT_EQ(dlg.CBPrinter->itemText(0), QStringLiteral("<drukarka domyślna systemu: Biuro>"));
    EXPECT_EQ(dlg.CBPrinter->currentText(), QStringLiteral("Magazyn Zebra"));
    EXPECT_TRUE(dlg.RBLandscape->isChecked());
    EXPECT_TRUE(dlg.LNoPrinter->isHidden());
    dlg.CBPrinter->setCurrentIndex(1);
    dlg.RBPortrait->setChecked(true);
    EXPECT_EQ(dlg.Choice().Name, QStringLiteral("Biuro"));
    EXPECT_FALSE(dlg.Choice().Landscape);

    // The chosen printer was removed from the system.
    dlg.Setup({QStringLiteral("Biuro")}, QStringLiteral("Biuro"), kept);
    EXPECT_EQ(dlg.CBPrinter->currentText(), QStringLiteral("Magazyn Zebra (brak w systemie)"));
    EXPECT_EQ(dlg.Choice().Name, QString());

    // No printer at all: the dialog says so.
    dlg.Setup({}, QString(), {});
    EXPECT_FALSE(dlg.LNoPrinter->isHidden());
    EXPECT_EQ(dlg.CBPrinter->currentText(), QStringLiteral("<drukarka domyślna systemu>"));
}
