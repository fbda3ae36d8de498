// The person's names typed in the new-person wizard on the real server: a
// name takes no more characters than its column holds, and the refusal
// names the field as the window labels it.

#include "PersonsSuite.h"
#include "support/TypedKeys.h"

#include "parties/registers/windows/ENewHRWizard.h"
#include "parties/persons/windows/FRDaneHR.h"

#include "records/DBEdit.h"
#include "support/Picture.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"

#include <QKeyEvent>
#include <QLabel>

namespace {

using PersonNameLength = PersonsSuite;

}   // namespace

TEST_F(PersonNameLength, ASecondNameTakesWhatItsColumnHoldsAndTheRefusalNamesItsLabel)
{
    TENewHRWizard wizard;
    wizard.SetArguments(TENewHRWizard::nhmEmployee, TENewHRWizard::NoKontrah, QString(), QString(), QString());
    ASSERT_TRUE(wizard.Prepare());
    wizard.show();
    TDBEdit *second = wizard.FRDaneHR->EImie2;
    const int size = wizard.PersonRow()->FieldByName(QStringLiteral("Imie2"))->Size();
    EXPECT_EQ(size, 50) << "the column's size";

    // 240 characters typed, Polish letters among them: the first 50 are taken.
    QString typed;
    while (typed.size() < 240)
        typed += QStringLiteral("Żaneta-Łucja ");
    typed.truncate(240);
    TypeText(second, typed);
    EXPECT_EQ(second->text(), typed.left(size));
    ASSERT_NE(second->Notice(), nullptr);
    EXPECT_EQ(second->Notice()->text(),
              QStringLiteral("Tekst w polu \"Drugie Imię\" jest za długi: mieści się najwyżej 50 znaków, wpisano 51."));
    EXPECT_TRUE(SavePicture(second->Notice(), QStringLiteral("drugie_imie_za_dlugie.png")));
    second->UpdateRecord();
    EXPECT_EQ(wizard.PersonRow()->FieldByName(QStringLiteral("Imie2"))->AsString(), typed.left(size));
    EXPECT_TRUE(services.Screen->Calls.filter(QStringLiteral("Imie2")).isEmpty())
        << services.Screen->Calls.join(u'\n').toStdString();
}
