/*
 * Checks the records a session object makes for itself and the locate object that searches
 * datasets. The session tests read start values and let a descendant change them through
 * CreateSessionRecords. The locate tests use a small subclass that hands its dataset back while
 * the search stays the base one, which finds nothing, so the fallback move is what shows. The last
 * test swaps the maker in the service registry and checks that NewDBLocateObject follows it.
 */
#include "db/ClientDataSet.h"
#include "services/ServiceRegistry.h"
#include "stored/JDBIntf.h"

#include <gtest/gtest.h>

namespace {

TEST(SessionRecords, StartValuesAndOwnRecords)
{
    TDBSessionPersist s;
    ASSERT_NE(s.Registration(), nullptr);
    ASSERT_NE(s.User(), nullptr);
    EXPECT_EQ(s.Registration()->LogonVersion, QStringLiteral("0"));
    EXPECT_EQ(s.Registration()->InputSaltDigest, QStringLiteral("X"));
    EXPECT_EQ(s.Registration()->Status, QStringLiteral("?"));
    EXPECT_FALSE(s.User()->Administrator);
}

class OwnRecords : public TDBSessionPersist {
protected:
    void CreateSessionRecords() override
    {
        // The inherited step runs first, since the next line writes through m_registration.
        TDBSessionPersist::CreateSessionRecords();
        m_registration->ApplicationName = QStringLiteral("tarnik");
    }
};

TEST(SessionRecords, ADescendantMakesItsOwnRecords)
{
    OwnRecords s;
    EXPECT_EQ(s.Registration()->ApplicationName, QStringLiteral("tarnik"));
}

// A locate object over a dataset that finds nothing, so the move is seen.
class KeepingLocate : public TDBLocateObjectPersist {
public:
    TDataSet *GetDataSet() override { return DataSet; }
    TDataSet *DataSet = nullptr;
};

TEST(LocateObject, NotFoundMovesAnOpenDatasetToItsEnd)
{
    TClientDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("id"), ftInteger);
    ds.CreateDataSet();
    for (int i = 1; i <= 3; ++i)
        ds.AppendRecord({Variant(i)});
    ds.SetRecNo(2);

    KeepingLocate l;
    l.DataSet = &ds;
    // The last argument picks where a failed search goes: true lands on record 3 of 3, false on
    // record 1. The result is false either way, so callers can't take the move for a hit.
    EXPECT_FALSE(l.LocateOrMoveToEnd(QStringLiteral("id"), QStringLiteral("9"), true, false, true));
    EXPECT_EQ(ds.RecNo(), 3);
    EXPECT_FALSE(l.LocateOrMoveToEnd(QStringLiteral("id"), QStringLiteral("9"), true, false, false));
    EXPECT_EQ(ds.RecNo(), 1);

    // A closed dataset or none is left alone.
    ds.Close();
    EXPECT_FALSE(l.LocateOrMoveToEnd(QStringLiteral("id"), QStringLiteral("9"), true, false, true));
    EXPECT_FALSE(ds.Active());
    l.DataSet = nullptr;
    EXPECT_FALSE(l.LocateOrMoveToEnd(QStringLiteral("id"), QStringLiteral("9"), true, false, true));
}

TEST(LocateObject, TheBaseFindsNothingAndTheFactoryMakesIt)
{
    auto l = NewDBLocateObject();
    ASSERT_TRUE(l);
    EXPECT_TRUE(l->CanLocate());
    EXPECT_EQ(l->GetDataSet(), nullptr);
    TClientDataSet ds;
    l->SetDataSet(&ds);
    // The base object does not give back the dataset it was handed, so a descendant that works on
    // one overrides GetDataSet.
    EXPECT_EQ(l->GetDataSet(), nullptr);
    EXPECT_FALSE(l->LocateValue(QStringLiteral("a"), QStringLiteral("b"), false, false));

    struct CountingMaker : IDBLocateObjects {
        int Made = 0;
        std::shared_ptr<IDBLocateObject> Make() override
        {
            ++Made;
            return std::make_shared<KeepingLocate>();
        }
    };
    auto maker = std::make_shared<CountingMaker>();
    {
        // The maker is in force only inside this block. Afterwards the base object is made again,
        // so Made stays at 1.
        const Services::TInstalled<IDBLocateObjects> installed(maker);
        EXPECT_TRUE(std::dynamic_pointer_cast<KeepingLocate>(NewDBLocateObject()));
    }
    EXPECT_EQ(maker->Made, 1);
    EXPECT_FALSE(std::dynamic_pointer_cast<KeepingLocate>(NewDBLocateObject()));
}

}   // namespace
