/*
 * Runs the category service against a real database with a scripted function in place of its
 * dialog. Each test sets the answer that plays the user: it moves, edits or ticks rows in the
 * request's shell and returns true for OK or false for Cancel. The test then checks what the
 * service handed back, what reached the tables and which dialog modes were asked for. The fixture
 * reseeds the same small hierarchy before each test, so expected paths and orders can be read from
 * it.
 */
#include "support/ValueListsFixture.h"

#include "dictionaries/kategorie/Kategorie.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "filters/FilterItem.h"

namespace {

class KategorieSuite : public ValueListsFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the first statement is run; old rows of kind TEST then
        // go, so that the fixed GUIDs can be inserted again.
        ValueListsFixture::SetUp();
        exec("DELETE FROM kategorie_def WHERE Rodzaj_Kat = 'TEST'");
        // The tree is k1 Klienci > k2 Hurt > k3 Duzi, with k4 Dostawcy beside k1. Sorted by Symbol
        // the rows run k4, k3, k2, k1, which is the order the tick lists below expect.
        exec("INSERT INTO kategorie_def (GUID, ParentGUID, Symbol, Nazwa, Path, Rodzaj_Kat) VALUES "
             "('k1', 'ALL', 'Klienci', 'Klienci', 'Klienci', 'TEST'), "
             "('k2', 'k1', 'Hurt', 'Hurtowi', 'Klienci|Hurt', 'TEST'), "
             "('k3', 'k2', 'Duzi', '', 'Klienci|Hurt|Duzi', 'TEST'), "
             "('k4', 'ALL', 'Dostawcy', '', 'Dostawcy', 'TEST')");
        service = std::make_unique<TKategorieDB>();
        // The runner looks up the answer at each call, so a test can replace it between
        // operations. The mode is recorded before the answer runs, so cancelled dialogs are listed
        // too; with no answer set the dialog counts as OK.
        service->SetDialogRunner([this](TKategorieDialogRequest &r) {
            requests << KategorieModeName(r.Mode);
            return answer ? answer(r) : true;
        });
    }
    // Reads the stored Path straight from the table, so the checks don't depend on rows the
    // service holds in memory.
    QString path(const char *guid)
    {
        return probe(QStringLiteral("SELECT Path FROM kategorie_def WHERE GUID = '%1'").arg(QLatin1String(guid)));
    }
    std::unique_ptr<TKategorieDB> service;
    std::function<bool(TKategorieDialogRequest &)> answer;
    QStringList requests;
};

}   // namespace

TEST_F(KategorieSuite, ASymbolChangeRebuildsThePathsOfTheSubtreeAtApply)
{
    // Renaming the top category must change its own path and those of k2 and k3 below it, although
    // only the row of k1 is edited.
    answer = [](TKategorieDialogRequest &r) {
        TDataSet *ds = r.Shell->GetDataSet();
        EXPECT_TRUE(ds->Locate(QStringLiteral("GUID"), Variant(QStringLiteral("k1"))));
        EXPECT_TRUE(r.Shell->HasChildren());
        ds->Edit();
        ds->FieldByName(QStringLiteral("Symbol"))->SetAsString(QStringLiteral("Odbiorcy"));
        ds->Post();
        // A new category under Hurt takes its parent and its symbol as name.
        EXPECT_TRUE(ds->Locate(QStringLiteral("GUID"), Variant(QStringLiteral("k4"))));
        EXPECT_FALSE(r.Shell->HasChildren());
        // Has to be set before Append and Post, since the new row is posted under this parent.
        r.Shell->NewParentGUID = QStringLiteral("k2");
        ds->Append();
        EXPECT_EQ(ds->FieldByName(QStringLiteral("Symbol"))->AsString(), QStringLiteral("Nowa"));
        ds->FieldByName(QStringLiteral("Symbol"))->SetAsString(QStringLiteral("Mali"));
        // Nazwa is emptied on purpose: the check after the apply expects it to have been filled
        // from Symbol.
        ds->FieldByName(QStringLiteral("Nazwa"))->SetAsString(QString());
        ds->Post();
        return true;
    };
    EXPECT_TRUE(service->EditKategorie(QStringLiteral("TEST")));
    EXPECT_EQ(requests, QStringList({"EDIT"}));
    EXPECT_EQ(path("k1"), QStringLiteral("Odbiorcy"));
    EXPECT_EQ(path("k2"), QStringLiteral("Odbiorcy|Hurt"));
    EXPECT_EQ(path("k3"), QStringLiteral("Odbiorcy|Hurt|Duzi"));
    EXPECT_EQ(path("k4"), QStringLiteral("Dostawcy"));
    // Path and Nazwa are read together: the path shows the parent k2 under the renamed k1, the
    // part after "/" the name taken from Symbol.
    EXPECT_EQ(probe("SELECT CONCAT(Path, '/', Nazwa) FROM kategorie_def WHERE Symbol = 'Mali'"),
              QStringLiteral("Odbiorcy|Hurt|Mali/Mali"));
    // Another kind's paths stay as they were.
    EXPECT_EQ(path("KategorieKolumnowe0"), QStringLiteral("Kategorie kolumnowe|Kontrahenci"));

    // Cancel leaves the server alone.
    answer = [](TKategorieDialogRequest &r) {
        r.Shell->GetDataSet()->First();
        r.Shell->GetDataSet()->Edit();
        r.Shell->FieldByName(QStringLiteral("Symbol"))->SetAsString(QStringLiteral("Porzucone"));
        // The row is posted in the shell's dataset, so the count of 0 below shows that a post
        // alone sends nothing to the server; that waits for OK.
        r.Shell->GetDataSet()->Post();
        return false;
    };
    EXPECT_FALSE(service->EditKategorie(QStringLiteral("TEST")));
    EXPECT_EQ(probe("SELECT COUNT(*) FROM kategorie_def WHERE Symbol = 'Porzucone'"), QStringLiteral("0"));
}

TEST_F(KategorieSuite, CheckAndChooseGiveTheirResults)
{
    // The list goes in with k4 and serves as both input and output, so the dialog must open with
    // k4 ticked.
    QString list = QStringLiteral("k4;");
    answer = [](TKategorieDialogRequest &r) {
        EXPECT_TRUE(r.Shell->Locate(QStringLiteral("GUID"), Variant(QStringLiteral("k4"))));
        EXPECT_TRUE(r.Shell->IsChecked());
        r.Shell->SetRowChecked(false);
        for (const char *g : {"k2", "k3"}) {
            // The tick applies to the current row, so each row is located first. They are ticked
            // as k2, k3 but come back as k3, k2, because the result follows the row order (Duzi
            // before Hurt).
            r.Shell->Locate(QStringLiteral("GUID"), Variant(QString::fromLatin1(g)));
            r.Shell->SetRowChecked(true);
        }
        return true;
    };
    EXPECT_TRUE(service->CheckKategorie(QStringLiteral("TEST"), list, false));
    // In the list's order (by symbol), each followed by ";".
    EXPECT_EQ(list, QStringLiteral("k3;k2;"));
    // Ticks are no changes to send.
    EXPECT_EQ(service->Shell()->GetChangeCount(), 0);

    // OK with nothing ticked gives an empty text, not a lone ";".
    answer = [](TKategorieDialogRequest &) { return true; };
    list.clear();
    EXPECT_TRUE(service->CheckKategorie(QStringLiteral("TEST"), list, false));
    EXPECT_EQ(list, QString());

    // A choice by path, and a flat list without the top level.
    answer = [](TKategorieDialogRequest &r) {
        // The path passed in is matched to its row before the dialog runs, so the shell already
        // stands on k2.
        EXPECT_EQ(r.Shell->FieldByName(QStringLiteral("GUID"))->AsString(), QStringLiteral("k2"));
        r.Shell->Locate(QStringLiteral("GUID"), Variant(QStringLiteral("k3")));
        return true;
    };
    QString path = QStringLiteral("Klienci|Hurt");
    EXPECT_TRUE(service->ChooseKategoriaPath(QStringLiteral("TEST"), path, false));
    EXPECT_EQ(path, QStringLiteral("Klienci|Hurt|Duzi"));
    answer = [](TKategorieDialogRequest &r) {
        // Flat leaves out k1 and k4, whose parent is ALL, and keeps k2 and k3.
        EXPECT_EQ(r.Shell->GetDataSet()->RecordCount(), 2);
        return true;
    };
    QString guid;
    EXPECT_TRUE(service->ChooseKategoria(QStringLiteral("TEST"), guid, true));
    EXPECT_EQ(requests, QStringList({"CHECK", "CHECK", "CHOICE", "CHOICE"}));
}

TEST_F(KategorieSuite, LinksOfARecord)
{
    // The apostrophe in the record's GUID checks that it is quoted properly in the SQL. The same
    // link is added twice, yet one row is expected below.
    service->AddKategoriaLink(QStringLiteral("{REC'1}"), QStringLiteral("k1"));
    service->AddKategoriaLink(QStringLiteral("{REC'1}"), QStringLiteral("k1"));
    auto links = service->OpenKategorieLinks(QStringLiteral("{REC'1}"), QStringLiteral("TEST"));
    EXPECT_EQ(links->Name(), QStringLiteral("TempCDS"));
    ASSERT_EQ(links->RecordCount(), 1);
    EXPECT_EQ(links->FieldByName(QStringLiteral("Symbol"))->DisplayLabel(), QStringLiteral("Kategoria"));

    // Ticking k2 and unticking k1 adds one link and removes the other.
    answer = [](TKategorieDialogRequest &r) {
        EXPECT_TRUE(r.Shell->Locate(QStringLiteral("GUID"), Variant(QStringLiteral("k1"))));
        EXPECT_TRUE(r.Shell->IsChecked());
        r.Shell->SetRowChecked(false);
        r.Shell->Locate(QStringLiteral("GUID"), Variant(QStringLiteral("k2")));
        r.Shell->SetRowChecked(true);
        return true;
    };
    // No links dataset is passed, so the service works from the record's GUID alone and the
    // outcome is read from the table.
    EXPECT_TRUE(service->CheckKategorieLinks(QStringLiteral("TEST"), nullptr, false, false, QStringLiteral("{REC'1}")));
    EXPECT_EQ(probe("SELECT GROUP_CONCAT(GUID_Kat) FROM kategorie_links WHERE GUID_Link = '{REC''1}'"),
              QStringLiteral("k2"));

    // A record without a link row gets one.
    auto none = service->OpenKategorieLinks(QStringLiteral("{REC2}"), QString());
    // The result of Locate doubles as the dialog's answer: if k4 were not found, the dialog would
    // count as cancelled and the check below would fail.
    answer = [](TKategorieDialogRequest &r) {
        return r.Shell->Locate(QStringLiteral("GUID"), Variant(QStringLiteral("k4")));
    };
    EXPECT_TRUE(service->ChooseKategoriaLink(QStringLiteral("TEST"), none.get(), false, QStringLiteral("{REC2}")));
    ASSERT_EQ(none->RecordCount(), 1);
    EXPECT_EQ(none->FieldByName(QStringLiteral("GUID_Kat"))->AsString(), QStringLiteral("k4"));

    // A path read for a category that has none is rebuilt on the server.
    exec("UPDATE kategorie_def SET Path = '' WHERE GUID = 'k3'");
    // The call without rebuilding comes first and must return the empty path as stored; the second
    // call then derives it from k3's ancestors.
    EXPECT_EQ(service->GetKategoriaPath(QStringLiteral("k3"), false), QString());
    EXPECT_EQ(service->GetKategoriaPath(QStringLiteral("k3"), true), QStringLiteral("Klienci|Hurt|Duzi"));
}

TEST_F(KategorieSuite, AFilterItemTakesTheTickedOrTheChosenCategories)
{
    // A list item: its values go ticked to the dialog and are replaced by the ticked ones.
    TFilterItem list;
    list.SetFlag(FilterEnums::ffIN);
    list.ValueArrayIN()->AddValue(Variant(QStringLiteral("k1")));
    list.ValueArrayIN()->AddValue(Variant(QStringLiteral("k4")));
    answer = [](TKategorieDialogRequest &r) {
        // The values were added as k1, k4 but are read back in row order, Dostawcy before Klienci.
        EXPECT_EQ(r.Shell->GetCheckedText(false), QStringLiteral("k4;k1;"));
        // Replaces the whole set of ticks: k1 and k4 are unticked because they are not in the new
        // list.
        r.Shell->SetCheckedText(QStringLiteral("k2;k3"), false);
        return true;
    };
    EXPECT_TRUE(service->EditFilterKategorie(&list, QStringLiteral("TEST"), false, false));
    // The item's text has no trailing ";", unlike the shell's list, and the count below shows that
    // no empty value was added.
    EXPECT_EQ(list.ValueAArrayStrIN(), QStringLiteral("k3;k2"));
    EXPECT_EQ(list.ValueArrayIN()->Count(), 2);

    // A single value by path: the dialog stands on it, the chosen path replaces it.
    TFilterItem single;
    single.SetValueDown(Variant(QStringLiteral("Klienci|Hurt")));
    answer = [](TKategorieDialogRequest &r) {
        EXPECT_EQ(r.Shell->FieldByName(QStringLiteral("GUID"))->AsString(), QStringLiteral("k2"));
        return r.Shell->Locate(QStringLiteral("GUID"), Variant(QStringLiteral("k3")));
    };
    EXPECT_TRUE(service->EditFilterKategorie(&single, QStringLiteral("TEST"), false, true));
    EXPECT_EQ(VarToStr(single.ValueDown()), QStringLiteral("Klienci|Hurt|Duzi"));

    // Cancel keeps both items as they were.
    answer = [](TKategorieDialogRequest &r) {
        // The ticks are cleared before cancelling, so a service that copied them back regardless
        // would empty the list item.
        r.Shell->SetCheckedText(QString(), false);
        return false;
    };
    EXPECT_FALSE(service->EditFilterKategorie(&list, QStringLiteral("TEST"), false, false));
    EXPECT_FALSE(service->EditFilterKategorie(&single, QStringLiteral("TEST"), false, true));
    EXPECT_EQ(list.ValueAArrayStrIN(), QStringLiteral("k3;k2"));
    EXPECT_EQ(VarToStr(single.ValueDown()), QStringLiteral("Klienci|Hurt|Duzi"));

    // OK on an empty choice clears the single value.
    answer = [](TKategorieDialogRequest &) { return true; };
    // No rows of kind PUSTY are seeded here, so there is nothing to choose; the empty answer is
    // shorter than 2 characters and the value becomes Null.
    EXPECT_TRUE(service->EditFilterKategorie(&single, QStringLiteral("PUSTY"), false, true));
    EXPECT_TRUE(single.ValueDown().IsNull());
    // The ffIN item opened CHECK and the single value CHOICE, cancelled calls included.
    EXPECT_EQ(requests, QStringList({"CHECK", "CHOICE", "CHECK", "CHOICE", "CHOICE"}));
}
