// Typing into the rate editor on the real server: letters in the rate are
// refused as they are typed, told once under the field by its label, with
// no error report; a rate left empty is refused on saving with its message;
// a rate typed with the keypad's point is saved.

#include "CurrencyDay.h"
#include "support/TypedKeys.h"

#include "dictionaries/currencies/D_Waluty.h"
#include "dictionaries/currencies/windows/EWaluty.h"

#include "records/DBEdit.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "support/Picture.h"
#include "support/WorkFixture.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTest>

namespace {

class RateEditorInput : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        conn->ExecuteDirect(QStringLiteral("DELETE FROM kursy"));
        conn->ExecuteDirect(QStringLiteral("INSERT INTO kursy (idnwaluty, data, kurs, idn_tab_kurs, numer_tab_kurs) "
                                           "VALUES (978, '2026-12-11', 4.2311, 0, '240/A/NBP/2026')"));
        module = std::make_unique<TDWaluty>();
        module->Today = [] { return CurrencyDay(2026, 12, 12); };
        module->AssignDBWaluty();
        ASSERT_TRUE(module->cdsWaluty()->Locate(QStringLiteral("IDN"), Variant(978)));
    }
    void TearDown() override
    {
        module.reset();
        WorkFixture::TearDown();
    }
    std::unique_ptr<TDWaluty> module;
};

}   // namespace

TEST_F(RateEditorInput, LettersAreRefusedAsTypedAnEmptyRateIsToldAndATypedRateIsSaved)
{
    QPointer<TEWaluty> editor = new TEWaluty(module.get());
    editor->Modal = false;
    module->NewRateDay = CurrencyDay(2026, 12, 12);
    editor->Execute(Variant(), TEData::ModeAppend, nullptr);
    QCoreApplication::processEvents();
    TDBEdit *rate = qobject_cast<TDBEdit *>(editor->EKurs);
    ASSERT_NE(rate, nullptr);

    TypeText(rate, QStringLiteral("abc"));
    EXPECT_EQ(rate->text(), QString());
    ASSERT_NE(rate->Notice(), nullptr);
    EXPECT_EQ(rate->Notice()->text(), QStringLiteral("W polu \"Kurs\" można wpisać tylko liczbę."));
    EXPECT_TRUE(SavePicture(rate->Notice(), QStringLiteral("kurs_litery.png")));
    EXPECT_TRUE(services.Screen->Calls.isEmpty()) << services.Screen->Calls.join(u'\n').toStdString();

    // Saved empty: the rate's own message, nothing stored, the editor stays.
    editor->ActionApplyUpdatesAndExit->trigger();
    EXPECT_EQ(services.Screen->Calls, QStringList{QStringLiteral("Error:") + TDWaluty::ZeroRateMessage});
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM kursy")), QStringLiteral("1"));

    // The keypad's point types the decimal comma.
    TypeText(rate, QStringLiteral("4.2575"));
    EXPECT_EQ(rate->text(), QStringLiteral("4,2575"));
    EXPECT_EQ(rate->Notice(), nullptr);
    editor->ActionApplyUpdatesAndExit->trigger();
    EXPECT_TRUE(!editor || !editor->isVisible()) << services.Screen->Calls.join(u'\n').toStdString();
    EXPECT_EQ(probe(QStringLiteral("SELECT CAST(kurs AS CHAR) FROM kursy WHERE data = '2026-12-12'")),
              QStringLiteral("4.2575"));
    EXPECT_FALSE(services.Screen->Calls.join(u'\n').contains(QStringLiteral("Zgłasza moduł")));
    delete editor.data();
}
