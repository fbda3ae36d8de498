// One goods item's positions split by the counterparty's people: the rules
// on a table of cases, and the dialog over the server's persons.

#include "EditCopyServerFixture.h"
#include "RecordingWork.h"

#include "trade/editors/ZmpoToOsoba.h"
#include "trade/editors/windows/E_ZmpoToOsoba.h"

#include "support/FakeServices.h"
#include "support/ModalDriver.h"
#include "support/Picture.h"

#include "grids/JDBGrid.h"
#include "ui/Button.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"

namespace {

// Builds an in-memory positions table. Each row gets the goods `{T}`, the same value the tests put
// in GoodsGUID, so all rows belong to the goods being split. An empty person stands for a free
// position, as in `{"", 5}`.
std::unique_ptr<TClientDataSet> positions(std::initializer_list<std::pair<const char *, double>> rows)
{
    auto ds = std::make_unique<TClientDataSet>();
    ds->FieldDefs().Add(u"idntowr"_qs, ftString, 38);
    ds->FieldDefs().Add(u"osobaGUID"_qs, ftString, 38);
    ds->FieldDefs().Add(u"ilosc"_qs, ftFloat, 0);
    ds->CreateDataSet();
    for (const auto &[person, q] : rows) {
        ds->Append();
        ds->FieldByName(u"idntowr"_qs)->SetAsString(u"{T}"_qs);
        ds->FieldByName(u"osobaGUID"_qs)->SetAsString(QString::fromLatin1(person));
        ds->FieldByName(u"ilosc"_qs)->SetAsFloat(q);
        ds->Post();
    }
    return ds;
}

// Builds the list of people with the tick derived from the quantity: 3 gives Checked "1", 0 gives
// "0". A case therefore can't describe a ticked person with quantity 0.
std::unique_ptr<TClientDataSet> persons(std::initializer_list<std::pair<const char *, double>> rows)
{
    auto ds = std::make_unique<TClientDataSet>();
    ds->FieldDefs().Add(u"GUID"_qs, ftString, 38);
    ds->FieldDefs().Add(u"Checked"_qs, ftString, 1);
    ds->FieldDefs().Add(u"ilosc"_qs, ftFloat, 0);
    ds->CreateDataSet();
    for (const auto &[person, q] : rows) {
        ds->Append();
        ds->FieldByName(u"GUID"_qs)->SetAsString(QString::fromLatin1(person));
        ds->FieldByName(u"Checked"_qs)->SetAsString(q > 0 ? u"1"_qs : u"0"_qs);
        ds->FieldByName(u"ilosc"_qs)->SetAsFloat(q);
        ds->Post();
    }
    return ds;
}

// Flattens positions to "person:quantity" in dataset order, so a comparison also checks the order
// of rows. QString::number drops a trailing ".0", hence "A:3", and a position without a person
// reads ":0". The walk leaves the cursor at the end of the dataset.
QStringList rows(TDataSet *ds)
{
    QStringList out;
    for (ds->First(); !ds->Eof(); ds->Next())
        out << ds->FieldByName(u"osobaGUID"_qs)->AsString() + u':' + QString::number(ds->FieldByName(u"ilosc"_qs)->AsFloat());
    return out;
}

TEST(PersonsSplit, PositionsFollowThePersons)
{
    struct Case {
        const char *name;
        std::unique_ptr<TClientDataSet> before, list;
        QStringList after;
    };
    // The last case pins down the order of work: A comes first and takes the free position despite
    // quantity 0, ending as ":0", so B needs a new row. Were A skipped, B would take the free row
    // and the result would be "B:2" alone.
    Case cases[] = {
        {"own positions take their quantities", positions({{"A", 1}, {"B", 2}}), persons({{"A", 3}, {"B", 2}}),
         {u"A:3"_qs, u"B:2"_qs}},
        {"a free position is taken over", positions({{"", 5}}), persons({{"A", 4}}), {u"A:4"_qs}},
        {"a ticked person without one gets a new one", positions({{"A", 1}}), persons({{"A", 1}, {"B", 2}}),
         {u"A:1"_qs, u"B:2"_qs}},
        {"quantity 0 leaves a position without a person", positions({{"A", 1}}), persons({{"A", 0}}), {u":0"_qs}},
        {"an unticked first person takes the free one, then gives it up", positions({{"", 5}}),
         persons({{"A", 0}, {"B", 2}}), {u":0"_qs, u"B:2"_qs}},
    };
    // Taken by reference because Case owns its datasets through unique_ptr and can't be copied.
    for (Case &c : cases) {
        SCOPED_TRACE(c.name);
        TZmpoToOsoba split;
        split.GoodsGUID = u"{T}"_qs;
        // The list of people comes first and the positions second; the positions are changed in
        // place, so `before` holds the result from here on.
        split.ApplyPersonQuantities(c.list.get(), c.before.get());
        EXPECT_EQ(rows(c.before.get()), c.after);
    }
    // Opening for goods with positions of two persons ticks those two.
    auto before = positions({{"A", 1.5}, {"B", 2}});
    // C has no position and stands between A and B, so the result shows that quantities are
    // matched by GUID and not by row number.
    auto list = persons({{"A", 0}, {"C", 0}, {"B", 0}});
    TZmpoToOsoba split;
    split.GoodsGUID = u"{T}"_qs;
    split.LoadQuantities(list.get(), before.get());
    QStringList ticked;
    for (list->First(); !list->Eof(); list->Next())
        ticked << list->FieldByName(u"GUID"_qs)->AsString() + list->FieldByName(u"Checked"_qs)->AsString() + u':' +
                      QString::number(list->FieldByName(u"ilosc"_qs)->AsFloat());
    // Each entry is GUID, tick, colon, quantity: "A1:1.5" is person A, ticked, with 1.5.
    EXPECT_EQ(ticked, (QStringList{u"A1:1.5"_qs, u"C0:0"_qs, u"B1:2"_qs}));
}

class PersonsSplitDialog : public EditCopyServerSuite {
protected:
    void SetUp() override
    {
        // `work` gets only a raw pointer to this station's connection, so `st` has to stay alive
        // as long as `work` is in use.
        st = LoggedOn(QStringLiteral("{00000000-0000-0000-0000-0000000005E7}"), QStringLiteral("ewa"));
        work = std::make_shared<RecordingWork>();
        work->SetConnectionIfSQL(st.conn.get());
        Services::Install<IConnectSupport>(work);
        // A and B belong to `{KO}`, C to `{INNY}`. IGNORE lets SetUp run again over rows that are
        // already there.
        AdminConnection()->ExecuteDirect(QStringLiteral(
            "INSERT IGNORE INTO osoby (GUID, Nazwisko, Imiona, kontrGUID, info1, info2) VALUES ('A', 'Nowak', 'Anna', "
            "'{KO}', '12', 'S4'), ('B', 'Kowal', 'Jan', '{KO}', '13', 'S5'), ('C', 'Obcy', 'Piotr', '{INNY}', '', '')"));
    }
    // Withdraws the recording work from the services before the station and its connection are
    // destroyed with the fixture.
    void TearDown() override { Services::Install<IConnectSupport>(nullptr); }
    FakeServicesScope services;
    Station st;
    std::shared_ptr<RecordingWork> work;
};

// The counterparty's people only; a typed quantity ticks and OK applies;
// Cancel changes nothing.
TEST_F(PersonsSplitDialog, TypedQuantitiesBecomePositions)
{
    auto po = positions({{"A", 1}});
    // Registered before the call, because ExecuteZmpoToOsoba doesn't return until the dialog
    // closes. A failed ASSERT leaves only the lambda, not the test.
    WhenModalShown([](QWidget *w) {
        auto *d = qobject_cast<TEZmpoToOsoba *>(w);
        ASSERT_NE(d, nullptr);
        // A and B; C is left out as another counterparty's person.
        EXPECT_EQ(d->cdsListaOsob->RecordCount(), 2);
        ASSERT_TRUE(d->cdsListaOsob->Locate(u"GUID"_qs, Variant(u"B"_qs)));
        d->cdsListaOsob->Edit();
        d->cdsListaOsob->FieldByName(u"ilosc"_qs)->SetAsFloat(4);
        // Checked before Post, so the tick has to come from the change of quantity itself.
        EXPECT_EQ(d->cdsListaOsob->FieldByName(u"Checked"_qs)->AsString(), u"1"_qs);
        d->cdsListaOsob->Post();
        EXPECT_TRUE(SavePicture(w, u"zmpo_to_osoba.png"_qs));
        EXPECT_TRUE(SaveLargePicture(w, u"zmpo_to_osoba_large.png"_qs));
        // The 4 is already posted in the dialog's own list, yet `po` must still read "A:1"
        // afterwards.
        d->BtnAnuluj->click();
    });
    EXPECT_FALSE(ExecuteZmpoToOsoba(u"{KO}"_qs, po.get()));
    EXPECT_EQ(rows(po.get()), QStringList{u"A:1"_qs});
    WhenModalShown([](QWidget *w) {
        auto *d = qobject_cast<TEZmpoToOsoba *>(w);
        ASSERT_TRUE(d->cdsListaOsob->Locate(u"GUID"_qs, Variant(u"B"_qs)));
        d->cdsListaOsob->Edit();
        d->cdsListaOsob->FieldByName(u"ilosc"_qs)->SetAsFloat(4);
        // Clicked with the edit still unposted, unlike in the first run, so OK has to take in the
        // pending 4 as well.
        d->BtnOK->click();
    });
    // rows() left the cursor at the end; this puts it back on a position before the dialog opens.
    po->First();
    EXPECT_TRUE(ExecuteZmpoToOsoba(u"{KO}"_qs, po.get()));
    EXPECT_EQ(rows(po.get()), (QStringList{u"A:1"_qs, u"B:4"_qs}));
}

}   // namespace
