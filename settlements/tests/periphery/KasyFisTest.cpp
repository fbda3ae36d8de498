// The fiscal registers' dictionary: a register saved, changed and deleted
// through its window lands on the server as typed (any text, its key only
// in WHERE), and the window lists what the server holds.

#include "settlements/tests/SettlementFixture.h"

#include "settlements/fiscal/D_KasaFis.h"
#include "settlements/windows/fiscal/F_DBCKasyFis.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "services/ScriptedScreenApplication.h"

using namespace Qt::StringLiterals;

namespace {

// Drives the register window's new, edit and delete commands and checks each result both in the
// module's dataset and in the kasy_fis table. The EditForm hook takes the place of the person
// typing, and the scripted screen answers the delete questions and records the errors. The steps
// build on one another: the idn read after the first save is the one used to load the row again
// after the edit.
class KasyFis : public SettlementFixture {
protected:
    void SetUp() override
    {
        SettlementFixture::SetUp();
        LogProgramSession();
        // The test compares whole-table counts, so it must start from an empty table.
        exec("DELETE FROM kasy_fis");
        Services::Install<TScreenApplication>(screen);
    }
    void TearDown() override
    {
        Services::Install<TScreenApplication>(nullptr);
        SettlementFixture::TearDown();
    }
    std::shared_ptr<TScriptedScreenApplication> screen = std::make_shared<TScriptedScreenApplication>();
};

}   // namespace

TEST_F(KasyFis, TheWindowSavesChangesAndDeletesARegisterOnTheServer)
{
    TDKasaFis module;
    std::unique_ptr<TFDBCKasyFis> window(TFDBCKasyFis::CreateBrowsing(&module));
    TKasaFis typed;
    // The quote, the dashes and the %2 mean something to SQL or to QString::arg; the checks below
    // want them back character for character.
    typed.nazwa = u"Kasa „Żuraw” %2' OR 1=1 --"_s;
    typed.nr_com = 3;
    typed.nr_tem = 12;
    typed.opis = u"Sklep przy ul. Długiej %1"_s;
    typed.lan_info = u"192.168.1.20:6001"_s;
    typed.max_dl_nazwy_tow = 40;
    // Everything but idn is overwritten: typed never receives the row's key, and an edit without
    // it could not find its row. The capture is by reference, so later changes to typed reach the
    // next command.
    window->EditForm = [&typed](TKasaFis &k) {
        const int idn = k.idn;
        k = typed;
        k.idn = idn;
        return true;
    };
    window->ExecuteNew();
    TDataSet *ds = module.cdsKasyFis;
    ASSERT_EQ(ds->RecordCount(), 1);
    EXPECT_EQ(ds->FieldByName(u"nazwa"_s)->AsString(), typed.nazwa);
    const int idn = ds->FieldByName(u"idn"_s)->AsInteger();
    TKasaFis stored;
    ASSERT_TRUE(TKasyFis::Load(conn.get(), idn, stored));
    EXPECT_EQ(stored.nazwa, typed.nazwa);
    EXPECT_EQ(stored.opis, typed.opis);
    EXPECT_EQ(stored.lan_info, typed.lan_info);
    EXPECT_EQ(QList<int>({stored.nr_com, stored.nr_tem, stored.max_dl_nazwy_tow}), QList<int>({3, 12, 40}));

    typed.nazwa = u"Kasa 2"_s;
    typed.klasa_cenowa = 2;
    window->ExecuteEdit();
    ASSERT_TRUE(TKasyFis::Load(conn.get(), idn, stored));
    EXPECT_EQ(stored.nazwa, u"Kasa 2"_s);
    EXPECT_EQ(stored.klasa_cenowa, 2);
    // The edit must change the existing row, so the count stays at 1.
    EXPECT_EQ(value("SELECT COUNT(*) FROM kasy_fis"), u"1"_s);
    EXPECT_EQ(ds->FieldByName(u"nazwa"_s)->AsString(), u"Kasa 2"_s);

    // A register without a name is refused, nothing saved.
    typed.nazwa = u"  "_s;
    window->ExecuteNew();
    EXPECT_EQ(value("SELECT COUNT(*) FROM kasy_fis"), u"1"_s);
    EXPECT_EQ(screen->Calls.last(), u"Error:"_s + TKasyFis::NameMissingText);

    // One answer is used per question: the first delete is declined and leaves the row, the second
    // is confirmed and removes it.
    screen->Answers = {false, true};
    window->ExecuteDelete();
    EXPECT_EQ(value("SELECT COUNT(*) FROM kasy_fis"), u"1"_s);
    window->ExecuteDelete();
    EXPECT_EQ(value("SELECT COUNT(*) FROM kasy_fis"), u"0"_s);
    EXPECT_EQ(ds->RecordCount(), 0);
}
