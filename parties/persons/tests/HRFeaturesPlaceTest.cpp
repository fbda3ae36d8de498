// The persons' features (node 5014) through their place as the dictionary
// window's New, Edit and Delete reach it: a feature made from a chosen class
// and a typed description, the description changed, the feature deleted;
// cancelling any question stores nothing.

#include "PersonsSuite.h"

#include "parties/persons/D_SlownikiHR.h"
#include "parties/persons/windows/DBPlacesCechyHR.h"
#include "parties/registers/windows/DBPlacesPartiesRegisters.h"
#include "parties/persons/windows/DBPlacesSlownikiHR.h"

#include "appmodules/ModuleClasses.h"
#include "bases/F_DBChild.h"
#include "shells/PersistentDataSetBrowseShell.h"
#include "support/ModalDriver.h"
#include "ui/Form.h"

#include "db/DataSet.h"
#include "db/Field.h"

#include <QScopeGuard>

namespace {

class HRFeaturesPlace : public PersonsSuite {
protected:
    void SetUp() override
    {
        PersonsSuite::SetUp();
        // Features are deleted before the classes their klasa_cech points at, so no feature is
        // left without its class in between.
        conn->ExecuteDirect(QStringLiteral("DELETE FROM osoby_cechy"));
        conn->ExecuteDirect(QStringLiteral("DELETE FROM osoby_klasy_cech"));
        // The ids are fixed so that a test can name the stored row in full, as in "71:Badanie
        // słuchu".
        conn->ExecuteDirect(QStringLiteral("INSERT INTO osoby_klasy_cech (idn, nazwa_klasy, ma_date1, tekst_data1) "
                                           "VALUES (71, 'Badania okresowe', 1, 'Ważne do'), (72, 'Szkolenia', 0, '')"));
        ApplicationModules().Adopt(std::make_unique<TDSlownikiHR>(), QStringLiteral("DSlownikiHR"));
        RegisterPartiesRegisterPlaces();
        // The cast gives null when the place is not registered or is of another type.
        place = dynamic_cast<TDBPlacesCechyHR *>(PartiesRegisterPlace(hrpCechyHR));
    }
    void TearDown() override
    {
        // This undoes SetUp in reverse: the places, then the modules, then the suite's own state.
        ReleasePartiesRegisterPlaces();
        ApplicationModules().DestroyAll();
        PersonsSuite::TearDown();
    }

    // The class window of the next choice: OK on the named class, or cancel.
    void chooseClass(const QString &name)
    {
        // The handler must be set before GUI_Edit, which does not return until the window is
        // closed. The name is captured by value because chooseClass has ended by the time the
        // handler runs.
        WhenModalShown([name](QWidget *dialog) {
            auto *browse = dialog->findChild<TFDBChild *>();
            ASSERT_NE(browse, nullptr);
            // An empty name skips the search and cancels. A name that is not in the list cancels
            // too, so the window does not stay open waiting.
            const bool found = !name.isEmpty() &&
                browse->Shell()->GetDataSet()->Locate(QStringLiteral("nazwa_klasy"), Variant(name));
            qobject_cast<TDialogForm *>(dialog)->SetModalResult(found ? mrOk : mrCancel);
        });
    }

    QString features()
    {
        // GROUP_CONCAT over no rows gives NULL, which IFNULL turns into the empty text the tests
        // compare with.
        return one(QStringLiteral("SELECT IFNULL(GROUP_CONCAT(CONCAT(klasa_cech, ':', opis) ORDER BY idn), '') "
                                  "FROM osoby_cechy"));
    }

    TDBPlacesCechyHR *place = nullptr;
};

}   // namespace

TEST_F(HRFeaturesPlace, AFeatureIsMadeFromItsClassRenamedAndDeleted)
{
    ASSERT_NE(place, nullptr);
    auto &screen = *services.Screen;

    // New: the class, then the description.
    chooseClass(QStringLiteral("Badania okresowe"));
    // The dash, the apostrophe and the backslash must reach the table unchanged.
    screen.Inputs = {QStringLiteral("Badanie wzroku – O'Neil \\ okulista")};
    EXPECT_TRUE(place->GUI_Edit(Variant::Null(), pemNew, Variant(0), 0));
    EXPECT_EQ(screen.Calls.filter(QStringLiteral("Input:")),
              QStringList{QStringLiteral("Input:Cechy HR|Wprowadź opis cechy : |")});
    EXPECT_EQ(features(), QStringLiteral("71:Badanie wzroku – O'Neil \\ okulista"));
    TDataSet *list = place->GetShell()->GetDataSet();
    EXPECT_EQ(list->FieldByName(QStringLiteral("nazwa_klasy"))->AsString(), QStringLiteral("Badania okresowe"))
        << "the list stands on the new feature";
    // The row's flag comes from its class: 71 was inserted with ma_date1 = 1.
    EXPECT_EQ(list->FieldByName(QStringLiteral("czy_data1"))->AsInteger(), 1);

    // Edit: the description shown and replaced.
    screen.Calls.clear();
    screen.Inputs = {QStringLiteral("Badanie słuchu")};
    EXPECT_TRUE(place->GUI_Edit(place->GetCurrentKey(), pemEdit, Variant(0), 0));
    // The whole call list is compared here, so editing asks for the description only and offers no
    // class window question through the screen.
    EXPECT_EQ(screen.Calls, QStringList{QStringLiteral("Input:Cechy HR|Nowy opis cechy : |Badanie wzroku – "
                                                       "O'Neil \\ okulista")});
    EXPECT_EQ(features(), QStringLiteral("71:Badanie słuchu"));

    // Delete after the question.
    screen.Calls.clear();
    screen.Answers = {true};
    EXPECT_TRUE(place->GUI_Edit(place->GetCurrentKey(), pemDelete, Variant(0), 0));
    EXPECT_EQ(features(), QString());
}

TEST_F(HRFeaturesPlace, CancellingAnyQuestionStoresNothing)
{
    ASSERT_NE(place, nullptr);
    auto &screen = *services.Screen;
    // No class chosen: no description is asked.
    chooseClass(QString());
    EXPECT_FALSE(place->GUI_Edit(Variant::Null(), pemNew, Variant(0), 0));
    EXPECT_TRUE(screen.Calls.filter(QStringLiteral("Input:")).isEmpty());
    // The description cancelled.
    chooseClass(QStringLiteral("Szkolenia"));
    // With no prepared input the screen answers the question as cancelled.
    screen.Inputs = {};
    EXPECT_FALSE(place->GUI_Edit(Variant::Null(), pemNew, Variant(0), 0));
    EXPECT_EQ(features(), QString());
    // An insert given up halfway would leave the dataset in insert state, and the next user of the
    // list would post its row.
    EXPECT_EQ(place->GetShell()->GetDataSet()->State(), dsBrowse);
}
