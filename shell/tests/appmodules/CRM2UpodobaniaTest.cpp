// The CRM preferences place over a profiles store that keeps one text per
// stored name.

#include "appmodules/windows/CRM2Upodobania.h"

#include "stored/ProfileInterfaces.h"
#include "support/NullProfile.h"
#include "stored/Upodobania.h"

#include <QHash>
#include <gtest/gtest.h>

namespace {

// The store's loads and saves of whole preferences; everything else unused.
class TextStore : public TNullProfile {
public:
    QHash<QString, QString> Texts;
    int Saves = 0;

    void LoadLastUsed(IProfileStored *c) override
    {
        if (Texts.contains(c->GetStored_IdStored()))
            c->SetStoredProps(Texts.value(c->GetStored_IdStored()));
    }
    void SaveProfile(IProfileStored *c) override
    {
        ++Saves;
        Texts.insert(c->GetStored_IdStored(), c->GetStoredProps());
    }

    bool HasProfileData() override { return !Texts.isEmpty(); }
    bool IsEmpty() override { return Texts.isEmpty(); }
};

TEST(CRM2UpodobaniaTest, BothAreOnWithoutStoredValuesAndOnlyAChangeIsSaved)
{
    TextStore store;
    {
        TDBPlacesCRM2Upodobania place(&store);
        EXPECT_TRUE(place.GetUseTimerLP());
        EXPECT_TRUE(place.GetAktywacjaNaRuchMyszaLP());
        place.SetUseTimerLP(true);
        EXPECT_EQ(store.Saves, 0) << "the current value writes nothing";
        place.SetAktywacjaNaRuchMyszaLP(false);
        EXPECT_EQ(store.Saves, 1);
        EXPECT_FALSE(place.GetAktywacjaNaRuchMyszaLP());
    }
    // The next place reads what was saved, under its own stored name.
    ASSERT_TRUE(store.Texts.contains(CRM2UpodobaniaStoredName));
    TDBPlacesCRM2Upodobania again(&store);
    EXPECT_TRUE(again.GetUseTimerLP());
    EXPECT_FALSE(again.GetAktywacjaNaRuchMyszaLP());
    EXPECT_EQ(again.Preferences()->GetStored_Type(), CRM2UpodobaniaType);
}

}   // namespace
