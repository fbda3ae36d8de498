// The currencies and rate-tables places on the real server: the currency
// chosen from the list (and nothing on cancel), the rates asked through the
// place, a rate table added and renamed by its name (and nothing stored on
// cancel), and the rates shown in the rate table chosen in its window only
// while that window is open.

#include "CurrencyDay.h"

#include "dictionaries/currencies/windows/DBPlacesWaluty.h"
#include "dictionaries/currencies/D_Waluty.h"
#include "dictionaries/currencies/windows/FDBCTabelaKursow.h"

#include "dialogs/EDBChoice.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "shells/DescribedShell.h"
#include "support/ModalDriver.h"
#include "support/WorkFixture.h"
#include "ui/Button.h"

namespace {

// Tests the places that other code uses to reach currencies and rate tables, all working on one
// TDWaluty module. A test creates its place on that module and registers with WhenModalShown what
// to do in the next window. Only then does it call the method that opens the window, because that
// call returns once the window is closed. Results are checked in the answer, in the module's
// datasets and in the database.
class CurrencyPlaces : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        conn->ExecuteDirect(QStringLiteral("DELETE FROM kursy"));
        // The same currency and day in two tables with different rates, so an answer shows which
        // table was read.
        conn->ExecuteDirect(QStringLiteral("INSERT INTO kursy (idnwaluty, data, kurs, idn_tab_kurs, numer_tab_kurs) "
                                           "VALUES (978, '2026-12-11', 4.2311, 0, 'A/240'), "
                                           "(978, '2026-12-11', 4.3000, 1, 'B/1')"));
        module = std::make_unique<TDWaluty>();
        module->Today = [] { return CurrencyDay(2026, 12, 12); };
        module->AssignDBWaluty();
    }
    void TearDown() override
    {
        // The module holds datasets on the fixture's connection, so it goes before the base class
        // tears down.
        module.reset();
        WorkFixture::TearDown();
    }
    std::unique_ptr<TDWaluty> module;
};

}   // namespace

TEST_F(CurrencyPlaces, TheCurrencyIsChosenFromTheListAndCancelChoosesNothing)
{
    auto place = CreatePlace<TDBPlacesWaluty>(module.get());
    WhenModalShown([&](QWidget *w) {
        auto *choice = qobject_cast<TEDBChoice *>(w);
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(module->cdsWaluty()->FieldByName(QStringLiteral("IDN"))->AsInteger(), 978) << "on the key given";
        // Moving the list to another row is the choice itself; OK then takes the row the list
        // stands on.
        ASSERT_TRUE(module->cdsWaluty()->Locate(QStringLiteral("IDN"), Variant(840)));
        choice->BtnOK->click();
    });
    // Goes in as the key to start from and comes back as the chosen key.
    int idn = 978;
    EXPECT_TRUE(place->GUI_ChoiceIdn(idn, QStringLiteral("Wybierz walutę")));
    EXPECT_EQ(idn, 840);

    WhenModalShown([&](QWidget *w) {
        // Moves away from 840 before cancelling, so that an unchanged key proves the moved row was
        // ignored.
        ASSERT_TRUE(module->cdsWaluty()->Locate(QStringLiteral("IDN"), Variant(978)));
        qobject_cast<TDialogForm *>(w)->SetModalResult(mrCancel);
    });
    EXPECT_FALSE(place->GUI_ChoiceIdn(idn, QStringLiteral("Wybierz walutę")));
    EXPECT_EQ(idn, 840) << "a cancel keeps the key";

    // Table 1 gives 4.3; an answer of 4.2311 would mean that table 0 was read.
    EXPECT_EQ(place->GetRate(978, 1, CurrencyDay(2026, 12, 11)), 4.3);
    // The clock says 12 December and table 0 has a rate for the 11th only, so the rate answered
    // here is the one of the day before.
    EXPECT_EQ(place->GetRateToday(978, 0), 4.2311);
    EXPECT_FALSE(place->GetRate(978, 0, CurrencyDay(2026, 12, 10)).has_value()) << "no rate, never 1.0";
    EXPECT_EQ(place->GetSymbol(978), QStringLiteral("EUR"));
    // The sections are for amounts above zero, below zero and equal to zero; the last is an empty
    // text, so a zero shows as blank.
    EXPECT_EQ(place->GetDisplayFormat(), QStringLiteral("###,###,##0.00 LIT;-###,###,##0.00 LIT;\"\""));
}

TEST_F(CurrencyPlaces, ARateTableIsAddedAndRenamedByItsNameAndCancelStoresNothing)
{
    auto place = CreatePlace<TDBPlacesTabelaKursow>(module.get());
    const QString count = QStringLiteral("SELECT COUNT(*) FROM tabele_kursowe");
    const QString before = probe(count);

    // The apostrophes check that a name with quotes reaches the database unchanged.
    services.Screen->Inputs = {QStringLiteral("Kursy banku 'Północ'")};
    EXPECT_TRUE(place->GUI_Edit(Variant::Null(), pemNew, Variant(), 0));
    // The text ends with a bar and nothing after it: a new table is offered no name.
    EXPECT_TRUE(services.Screen->Calls.join(u'\n').contains(
        QStringLiteral("Input:Wprwadzenie nowej tabeli kursowej |Podaj nazwe tabeli: |")))
        << services.Screen->Calls.join(u'\n').toStdString();
    const QString added =
        probe(QStringLiteral("SELECT idn FROM tabele_kursowe WHERE nazwa = 'Kursy banku ''Północ'''"));
    // An empty key would turn into 0 further down and edit some other table.
    ASSERT_FALSE(added.isEmpty());

    // Cancelled, and a name of blanks: nothing new, nothing left pending.
    for (const std::deque<QString> &inputs : {std::deque<QString>{}, std::deque<QString>{QStringLiteral("  ")}}) {
        services.Screen->Inputs = inputs;
        EXPECT_FALSE(place->GUI_Edit(Variant::Null(), pemNew, Variant(), 0));
        EXPECT_EQ(probe(count).toInt(), before.toInt() + 1);
        // A row left pending would be stored by the next successful edit.
        EXPECT_EQ(module->ShlTabelaKursow()->GetChangeCount(), 0);
    }

    // Edit offers the name and stores the new one.
    services.Screen->Calls.clear();
    services.Screen->Inputs = {QStringLiteral("Kursy banku Południe")};
    EXPECT_TRUE(place->GUI_Edit(Variant(added.toInt()), pemEdit, Variant(), 0));
    // The old name follows the last bar, so the user edits it and does not start from nothing.
    EXPECT_TRUE(services.Screen->Calls.join(u'\n').contains(QStringLiteral("|Kursy banku 'Północ'")));
    EXPECT_EQ(probe(QStringLiteral("SELECT nazwa FROM tabele_kursowe WHERE idn = ") + added),
              QStringLiteral("Kursy banku Południe"));
    // The refusal shows only as false, which a caller has to check.
    EXPECT_FALSE(place->GUI_Edit(Variant(added.toInt()), pemDelete, Variant(), 0)) << "a table is never deleted";
}

TEST_F(CurrencyPlaces, RatesAreTheChosenTablesOnlyWhileTheTablesWindowIsOpen)
{
    auto place = CreatePlace<TDBPlacesTabelaKursow>(module.get());
    EXPECT_FALSE(module->CurrentRateTable) << "elsewhere every table's rates show";
    // Not the number expected below, so the check fails if the window's steps never ran.
    int shownTable = -1;
    QString name;
    WhenModalShown([&](QWidget *w) {
        ASSERT_NE(w->findChild<TFDBCTabelaKursow *>(), nullptr);
        // The current table follows the row of the list, so the row is moved before
        // CurrentRateTable is asked.
        ASSERT_TRUE(module->cdsTabeleKursowe()->Locate(QStringLiteral("idn"), Variant(1)));
        ASSERT_TRUE(module->CurrentRateTable);
        shownTable = module->CurrentRateTable();
        name = place->GetTableName();
        qobject_cast<TDialogForm *>(w)->SetModalResult(mrCancel);
    });
    place->GUI_Browse();
    EXPECT_EQ(shownTable, 1);
    EXPECT_EQ(name, QStringLiteral("Tabela A kursów średnich NBP"));
    // Cleared on closing, even after a cancel; otherwise rates elsewhere would stay limited to
    // table 1.
    EXPECT_FALSE(module->CurrentRateTable);

    // The choice answers the table chosen.
    WhenModalShown([&](QWidget *w) {
        ASSERT_TRUE(module->cdsTabeleKursowe()->Locate(QStringLiteral("idn"), Variant(1)));
        qobject_cast<TDialogForm *>(w)->SetModalResult(mrOk);
    });
    // Starts empty, so the 1 below can only come from the row chosen in the window.
    Variant key;
    EXPECT_TRUE(place->GUI_Choice(key, QString()));
    EXPECT_EQ(key.ToInt(), 1);
}
