// The data collector's evidence read from the file device: codes with their
// quantities, a missing file told as "Brak kolektora danych", a missing
// device reading nothing.

#include "collector/CollectorEvid.h"

#include "support/FakeServices.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The records as "code|quantity|Param0..Param15 filled" lines.
QStringList collectorRows(TCollectorEvidCodeQuantity &evid)
{
    // The rows are gathered by walking the data set itself, which leaves its cursor at the end;
    // First() makes a repeated call start over.
    QStringList rows;
    TClientDataSet *d = evid.Data();
    for (d->First(); !d->Eof(); d->Next()) {
        int filled = 0;
        // Counts the filled parameters instead of listing them, which is enough to tell an empty
        // field from a missing default.
        for (int i = 0; i < TCollectorEvidPersist::ParamCount; ++i)
            filled += d->FieldByName(QStringLiteral("Param%1").arg(i))->AsString().isEmpty() ? 0 : 1;
        rows << QStringLiteral("%1|%2|%3")
                    .arg(d->FieldByName(QStringLiteral("Code"))->AsString())
                    .arg(d->FieldByName(QStringLiteral("Quantity"))->AsFloat())
                    .arg(filled);
    }
    return rows;
}

TEST(CollectorEvidence, TheFileDevicesLinesBecomeCodesWithQuantities)
{
    FakeServicesScope services;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList twenty;
    for (int i = 0; i < 20; ++i)
        twenty << QStringLiteral("f%1").arg(i);
    // The third number in a row shows what was stored as parameters. "ABC" alone gives 2, because
    // the default quantity of 1 fills the second one, but "B;" gives 1, because its empty field
    // stays empty. B also gets quantity 1, not the 5 of the line before.
    struct Case {
        const char *Name;
        QByteArray File;
        QStringList Rows;
    };
    const QList<Case> cases = {
        {"a code with 3, then a code alone", "5900000000011;3\nABC\n", {"5900000000011|3|2", "ABC|1|2"}},
        {"an empty file", "", {}},
        {"a quantity that is no number", "X1;dużo\n", {"X1|1|2"}},
        {"a decimal quantity, comma or point", "X1;2,5\nX2;0.1250\n", {"X1|2.5|2", "X2|0.125|2"}},
        {"twenty fields fill sixteen", twenty.join(u';').toUtf8() + "\n", {"f0|1|16"}},
        {"a code and ';' after a quantity of 5", "A;5\nB;\n", {"A|5|2", "B|1|1"}},
    };
    // The device outlives the evidence objects of the loop, which hold its address.
    TSLCollectorEvidDev device(dir.filePath(QStringLiteral("TestCollector.txt")));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        QFile file(device.DeviceFileName);
        // Truncating matters because the cases share one file: a shorter one would otherwise keep
        // the tail of the case before.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.File);
        file.close();
        TCollectorEvidCodeQuantity evid;
        evid.Device = &device;
        evid.ReadFromDevice();
        EXPECT_EQ(collectorRows(evid), c.Rows);
        // Read again: the same records, not twice as many.
        evid.ReadFromDevice();
        EXPECT_EQ(collectorRows(evid), c.Rows);
    }
    // Neither an empty file nor a quantity that is no number may bring up a message.
    EXPECT_TRUE(services.Screen->Calls.isEmpty()) << services.Screen->Calls.join(u'\n').toStdString();
}

TEST(CollectorEvidence, NoFileIsNoCollectorAndNoDeviceReadsNothing)
{
    FakeServicesScope services;
    QTemporaryDir dir;
    // The directory exists but the file is never created, which stands for a collector that is not
    // connected.
    TSLCollectorEvidDev device(dir.filePath(QStringLiteral("brak.txt")));
    TCollectorEvidCodeQuantity evid;
    evid.Device = &device;
    evid.ReadFromDevice();
    EXPECT_TRUE(evid.Data()->IsEmpty());
    ASSERT_EQ(services.Screen->Calls.size(), 1);
    EXPECT_TRUE(services.Screen->Calls.at(0).contains(QStringLiteral("Brak kolektora danych")))
        << services.Screen->Calls.at(0).toStdString();

    // Cleared so that the check below sees the second read alone.
    services.Screen->Calls.clear();
    TCollectorEvidCodeQuantity none;
    // Device was not set here; reading must leave the data empty and stay silent, unlike a device
    // whose file is missing.
    none.ReadFromDevice();
    EXPECT_TRUE(none.Data()->IsEmpty());
    EXPECT_TRUE(services.Screen->Calls.isEmpty());
    // The shown columns are the code and the quantity.
    EXPECT_EQ(none.Data()->FieldByName(QStringLiteral("Code"))->DisplayLabel(), QStringLiteral("Kod"));
    EXPECT_TRUE(none.Data()->FieldByName(QStringLiteral("Quantity"))->Visible());
    EXPECT_FALSE(none.Data()->FieldByName(QStringLiteral("Param0"))->Visible());
    // The default name has no directory, so it is relative to the working directory.
    EXPECT_EQ(TestCollectorDevice().DeviceFileName, QStringLiteral("TestCollector.txt"));
}

}   // namespace
