// The sources a counterparty was acquired from, on the real server: the
// sources' list of the counterparty module shows their number and name, a
// new source takes the next number counted as a number (past the ninth
// one), and the place's choice gives the chosen source's name or, on a
// cancel, nothing.

#include "parties/kontrah/D_Kontrahent.h"
#include "parties/registers/windows/DBPlacesZrodlaPozyskania.h"

#include "dialogs/DbGuiSupport.h"
#include "dialogs/EDBChoice.h"

#include "support/ModalDriver.h"
#include "support/WorkFixture.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "parties/persons/PersonRecord.h"
#include "services/DbGuiSupport.h"
#include "settings/RegKelt.h"
#include "shells/ClientDataSetBrowseShell.h"
#include "ui/Button.h"
#include "ui/Form.h"

namespace {

// Both tests run against the same eleven rows, numbered 1 to 11, which are written anew before
// each test.
class ZrodlaPozyskania : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        // Clears this one dictionary only. Rows left in the table would upset the count of 11 and
        // could change which number comes next.
        conn->ExecuteDirect(QStringLiteral("DELETE FROM slowniki_pierwotne WHERE Slownik_GUID = 'K_ZrodloPozyskania'"));
        // Nine sources and a tenth: as text "9" is the highest number.
        QStringList rows;
        // Both %1 marks take the same number, so i = 3 gives Value '3' with the name 'Źródło 3',
        // the row the choice test starts from.
        for (int i = 1; i <= 10; ++i)
            rows << QStringLiteral("('K_ZrodloPozyskania', '%1', 'Źródło %1', 0)").arg(i);
        rows << QStringLiteral("('K_ZrodloPozyskania', '11', 'Targi w Poznaniu', 0)");
        conn->ExecuteDirect(QStringLiteral("INSERT INTO slowniki_pierwotne (Slownik_GUID, Value, DisplayValue, System) "
                                           "VALUES ") +
                            rows.join(u','));
        Services::Install<IRegKelt>(nullptr);
        Services::Install<IUser>(std::make_shared<FakeUser>(QStringLiteral("jan")));
        Services::Install<IDbGuiSupport>(std::make_shared<TDbGuiSupport>());
        // The tests never open the list themselves, so the rows and services have to be in place
        // before the module is built.
        module = std::make_unique<TDKontrahent>();
        place = CreatePlace<TDBPlacesZrodlaPozyskania>(module.get());
    }
    void TearDown() override
    {
        // The place was made from the module's raw pointer, so it is released first, and the
        // module goes before the services are withdrawn.
        place.reset();
        module.reset();
        Services::Install<IDbGuiSupport>(nullptr);
        Services::Install<IRegKelt>(nullptr);
        WorkFixture::TearDown();
    }
    std::unique_ptr<TDKontrahent> module;
    std::shared_ptr<TDBPlacesZrodlaPozyskania> place;
};

}   // namespace

// The highest of 1 to 11 is "9" as text, which would lead to 10, a number already taken. Compared
// as numbers it is 11, so the new row must get 12.
TEST_F(ZrodlaPozyskania, ANewSourceTakesTheNextNumberCountedAsANumber)
{
    TJSQLClientDataSet *ds = module->cdsZrodlaPozyskania;
    ASSERT_TRUE(ds->Active());
    EXPECT_EQ(ds->RecordCount(), 11);
    QStringList visible;
    // Hidden fields are skipped, and the list comparison checks the order of the columns as well
    // as their labels.
    for (TField *f : ds->Fields())
        if (f->Visible())
            visible << f->DisplayLabel();
    EXPECT_EQ(visible, (QStringList{QStringLiteral("Nr"), QStringLiteral("Źródło pozyskania")}));

    // Value is left unset on purpose: the number has to come from the code under test.
    ds->Append();
    ds->FieldByName(QStringLiteral("DisplayValue"))->SetAsString(QStringLiteral("Polecenie klienta"));
    ds->Post();
    // Post only stores the row in the client dataset; it must be applied before the query below
    // can find it in the table.
    module->ShlZrodlaPozyskania->ApplyChanges(-1);
    EXPECT_EQ(probe(QStringLiteral("SELECT Value FROM slowniki_pierwotne WHERE Slownik_GUID = 'K_ZrodloPozyskania' "
                                   "AND DisplayValue = 'Polecenie klienta'")),
              QStringLiteral("12"));
}

TEST_F(ZrodlaPozyskania, TheChoiceGivesTheChosenSourcesNameAndCancelGivesNothing)
{
    // The handler is set up first because ChooseSourceText does not return until the dialog
    // closes.
    WhenModalShown([&](QWidget *w) {
        auto *choice = qobject_cast<TEDBChoice *>(w);
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(module->cdsZrodlaPozyskania->FieldByName(QStringLiteral("Value"))->AsString(), QStringLiteral("3"))
            << "the list stands on the field's source";
        // Moving the list's cursor is what makes the selection, so OK returns the name from row 11
        // and not from row 3.
        ASSERT_TRUE(module->cdsZrodlaPozyskania->Locate(QStringLiteral("Value"), Variant(QStringLiteral("11"))));
        choice->BtnOK->click();
    });
    EXPECT_EQ(place->ChooseSourceText(QStringLiteral("Źródło 3")), QStringLiteral("Targi w Poznaniu"));

    // On a cancel the result is empty, not the name that was passed in, even though that source
    // exists.
    WhenModalShown([&](QWidget *w) { qobject_cast<TDialogForm *>(w)->SetModalResult(mrCancel); });
    EXPECT_EQ(place->ChooseSourceText(QStringLiteral("Targi w Poznaniu")), QString());

    TDBPlacesZrodlaPozyskania bare(nullptr);
    EXPECT_EQ(bare.ChooseSourceText(QString()), QString()) << "without the module nothing is offered";
}
