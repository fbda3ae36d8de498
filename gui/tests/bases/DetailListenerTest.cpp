// A browse window's detail listener: the frames that register with it
// follow the key of the window's current record.

#include "bases/F_DBChild.h"

#include "datasets/VqMasterDataLink.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"

#include <gtest/gtest.h>

namespace {
// Each notification adds one entry to Told, so a test can check how many arrived and in which
// order, not just the last key.
class RecordingFrame : public QObject, public IMasterKeyListener {
public:
    void MasterKeyChanged(TVqMasterDataListener *, const QString &KeyValue, bool Disabled) override
    {
        // The "off:" prefix keeps a disabled master visible even when its key is empty: closing
        // the dataset is told as "off:" alone.
        Told << (Disabled ? QStringLiteral("off:") + KeyValue : KeyValue);
    }
    QStringList Told;
};
}   // namespace

TEST(DetailListener, FramesFollowTheWindowsCurrentRecord)
{
    TClientDataSet master;
    master.FieldDefs().Add(QStringLiteral("GUID"), ftString, 10);
    master.CreateDataSet();
    master.AppendRecord({QStringLiteral("K1")});
    master.AppendRecord({QStringLiteral("K2")});
    master.First();
    TDataSource source;
    source.SetDataSet(&master);

    TFDBChild window;
    TVqMasterDataListener *listener = window.AttachDetailListener(&source, QStringLiteral("GUID"), false, true);
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(window.DetailListener(), listener);
    EXPECT_EQ(listener->GetKeyValue(), QStringLiteral("K1"));
    RecordingFrame frame;
    listener->AddFrame(&frame);
    master.Next();
    // The list holds K2 and no K1, so AddFrame itself told the frame nothing; the one entry comes
    // from Next.
    EXPECT_EQ(frame.Told, QStringList{QStringLiteral("K2")});
    // Attaching again with the same arguments must return the same listener, or the frame
    // registered above would miss the Close below.
    EXPECT_EQ(window.AttachDetailListener(&source, QStringLiteral("GUID"), false, true), listener) << "kept";
    master.Close();
    EXPECT_EQ(frame.Told.last(), QStringLiteral("off:"));
}
