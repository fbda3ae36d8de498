#include "datasets/VqMasterDataLink.h"
#include "support/FakeServices.h"

#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"

#include <QObject>

namespace {

// A detail frame that writes down what it is told: the key, or "off:" and
// the key when the master is disabled.
class RecordingFrame : public QObject, public IMasterKeyListener {
public:
    void MasterKeyChanged(TVqMasterDataListener *, const QString &KeyValue, bool Disabled) override
    {
        Told << (Disabled ? QStringLiteral("off:") : QString()) + KeyValue;
    }
    QStringList Told;
};

// A master of three rows keyed K1..K3, reached through one data source once
// attached (attaching is how a test opens it: a closed in-memory dataset
// would lose its rows).
struct MasterFixture {
    FakeServicesScope services;
    TClientDataSet master;
    TDataSource source;
    MasterFixture()
    {
        master.FieldDefs().Add(QStringLiteral("GUID"), ftString, 38);
        master.FieldDefs().Add(QStringLiteral("Nazwa"), ftString, 20);
        master.CreateDataSet();
        for (const char *key : {"K1", "K2", "K3"})
            master.AppendRecord({Variant(QString::fromLatin1(key)), Variant(QStringLiteral("x"))});
        master.First();
    }
    void attach() { source.SetDataSet(&master); }
    TManualTimer *timer(int index = 0) const
    {
        return index < int(services.Screen->Timers.size()) ? services.Screen->Timers[index].lock().get() : nullptr;
    }
};

}   // namespace

TEST(VqMasterDataLink, FramesHearEachKeyChangeAtOnceWithoutDelay)
{
    MasterFixture f;
    std::unique_ptr<TVqMasterDataListener> listener(
        CreateMasterDataListener(nullptr, &f.source, QStringLiteral("GUID"), false, true));
    EXPECT_TRUE(listener->GetDisabled());
    EXPECT_EQ(listener->GetKeyValue(), QString());
    RecordingFrame first;
    listener->AddFrame(&first);
    EXPECT_EQ(first.Told, QStringList());   // the master was already known to be closed

    f.attach();   // the first real key counts as a change
    f.master.Next();
    f.master.Edit();   // a change of another field keeps the key
    f.master.FieldByName(QStringLiteral("Nazwa"))->SetAsString(QStringLiteral("y"));
    f.master.Post();
    EXPECT_EQ(first.Told, (QStringList{"K1", "K2"}));

    RecordingFrame second;   // a further frame without a key change tells nobody
    listener->AddFrame(&second);
    listener->AddFrame(&first);   // already registered
    EXPECT_EQ(listener->Frames(), (QList<QObject *>{&first, &second}));
    EXPECT_EQ(first.Told.size(), 2);
    EXPECT_EQ(second.Told, QStringList());

    listener->Refresh();   // tells the current key again
    f.master.Close();
    EXPECT_EQ(first.Told, (QStringList{"K1", "K2", "K2", "off:"}));
    EXPECT_EQ(second.Told, (QStringList{"K2", "off:"}));
}

TEST(VqMasterDataLink, DelayedListenerTellsTheSettledKeyOnceAndAClosedMasterAtOnce)
{
    MasterFixture f;
    TComponent owner;
    TVqMasterDataListener *listener = CreateMasterDataListener(&owner, &f.source, QStringLiteral("GUID"), true, true);
    EXPECT_EQ(listener->Owner(), &owner);
    TManualTimer *timer = f.timer();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(listener->Timer(), timer);
    EXPECT_EQ(timer->Interval, 290);
    EXPECT_FALSE(timer->Enabled);
    RecordingFrame frame;
    listener->AddFrame(&frame);
    int keyChanges = 0, changes = 0;
    listener->OnKeyChange = [&](TVqMasterDataListener *) { ++keyChanges; };
    listener->OnChange = [&](TVqMasterDataListener *) { ++changes; };

    f.attach();
    f.master.Next();   // two keys within one interval
    EXPECT_TRUE(timer->Enabled);
    EXPECT_EQ(frame.Told, QStringList());
    timer->Fire();
    timer->Fire();   // the tick stopped the timer: nothing more
    EXPECT_EQ(frame.Told, QStringList{"K2"});
    EXPECT_EQ(keyChanges, 2);
    EXPECT_EQ(changes, 1);

    f.master.Next();   // a pending key, then the master closes
    f.master.Close();
    EXPECT_EQ(frame.Told, (QStringList{"K2", "off:"}));
}

TEST(VqMasterDataLink, ALinkOverTwoFieldsReportsChangesButKeepsItsKey)
{
    MasterFixture f;
    f.attach();
    TVqMasterDataLink link;
    const QString initial = link.KeyValue();
    EXPECT_EQ(initial.size(), 38);
    EXPECT_TRUE(initial.startsWith(QLatin1Char('{')));
    int changes = 0, scrolls = 0;
    link.OnMasterChange = [&](TVqMasterDataLink *) { ++changes; };
    link.OnScrolled = [&](TVqDataLink *sender) {
        EXPECT_EQ(sender, &link);
        ++scrolls;
    };
    link.SetDataSource(&f.source);
    link.SetFieldNames(QStringLiteral("GUID;Nazwa"));
    EXPECT_FALSE(link.SingleField());
    EXPECT_TRUE(link.Fields().empty());   // not enabled yet
    link.SetEnabled(true);
    ASSERT_EQ(link.Fields().size(), 2u);
    EXPECT_EQ(link.Fields()[1]->FieldName(), QStringLiteral("Nazwa"));
    f.master.Next();
    f.master.Next();
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(scrolls, 2);
    EXPECT_EQ(link.KeyValue(), initial);
    EXPECT_FALSE(link.Disabled());
}

TEST(VqMasterDataLink, ADisabledLinkReportsNothingAndEnablingReEvaluates)
{
    MasterFixture f;
    f.attach();
    std::unique_ptr<TVqMasterDataListener> listener(
        CreateMasterDataListener(nullptr, &f.source, QStringLiteral("GUID"), false, false));
    RecordingFrame frame;
    listener->AddFrame(&frame);
    f.master.Next();
    listener->Refresh();
    EXPECT_EQ(frame.Told, QStringList());
    EXPECT_EQ(listener->GetKeyValue().size(), 38);   // still the key of its creation

    listener->SetEnabled(true);   // the first frame hears the open master's key at once
    EXPECT_EQ(frame.Told, QStringList{"K2"});
    EXPECT_FALSE(listener->GetDisabled());
}

TEST(VqMasterDataLink, AMissingFieldRaisesAndLeavesNoFields)
{
    MasterFixture f;
    f.attach();
    TComponent owner;
    EXPECT_THROW(CreateMasterDataListener(&owner, &f.source, QStringLiteral("Brak"), false, true), EDatabaseError);
    EXPECT_EQ(owner.ComponentCount(), 0);   // the failed listener is freed

    TVqMasterDataListener listener;
    listener.Setup(&f.source, QStringLiteral("GUID"), false, true);
    EXPECT_THROW(listener.SetFieldNames(QStringLiteral("GUID;Brak")), EDatabaseError);
    EXPECT_TRUE(listener.Link()->Fields().empty());
}

TEST(VqMasterDataLink, FramesAndListenersThatGoAwayAreToldNothingMore)
{
    MasterFixture f;
    f.attach();
    auto listener = std::make_unique<TVqMasterDataListener>();
    auto gone = std::make_unique<RecordingFrame>();
    RecordingFrame stays;
    listener->AddFrame(gone.get());
    listener->Setup(&f.source, QStringLiteral("GUID"), false, true);
    listener->AddFrame(&stays);
    gone.reset();
    EXPECT_EQ(listener->Frames(), QList<QObject *>{&stays});
    f.master.Next();
    EXPECT_EQ(stays.Told, QStringList{"K2"});

    listener.reset();   // the link goes first: the frame hears no disabled master
    f.master.Close();
    EXPECT_EQ(stays.Told, QStringList{"K2"});
}
