// A row added in a dictionary's record editor, as the register's New opens
// it, and then edited and deleted in the same session: the row takes the
// key the server numbered for it, so the edit and the delete reach the
// server's row. A save the server refuses says so in Polish, and the
// editor answers that nothing was saved.

#include "support/ValueListsFixture.h"

#include "dictionaries/register/windows/DictionaryPlaces.h"
#include "dictionaries/slowniki/D_Slowniki.h"
#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"

#include "appmodules/ModuleClasses.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/SqlResult.h"
#include "dialogs/DbGuiSupport.h"
#include "places/D_GUI_Sorvan.h"
#include "records/EEditRecord.h"
#include "services/DbGuiSupport.h"
#include "settings/RegKelt.h"
#include "shells/PersistentDataSetBrowseShell.h"
#include "support/ModalDriver.h"
#include "ui/Button.h"

namespace {

class NewRowsEdited : public ValueListsFixture {
protected:
    void SetUp() override
    {
        ValueListsFixture::SetUp();
        Services::Install<IRegKelt>(nullptr);
        Services::Install<IDbGuiSupport>(std::make_shared<TDbGuiSupport>());
        ApplicationModules().Adopt(std::make_unique<TDSlowniki>(), QStringLiteral("DSlowniki"));
        AddDictionaryPlaceRegistrations();
        registry = std::make_unique<TDGUI_Sorvan>();
    }
    void TearDown() override
    {
        registry.reset();
        ApplicationModules().DestroyAll();
        Services::Install<IDbGuiSupport>(nullptr);
        Services::Install<IRegKelt>(nullptr);
        ValueListsFixture::TearDown();
    }
    QString scalar(const QString &sql)
    {
        const auto r = conn->ExecuteQuery(sql);
        return r && r->RowCount() > 0 ? VarToStr(r->Value(0, 0)) : QString();
    }
    // The place's editor for a new row (key Null) or the current one, the
    // column typed and saved by OK; what the editor answered.
    static bool editInTheEditor(TDBPlacesSlowniki *place, int mode, const QString &column, const QString &text)
    {
        WhenModalShown([=](QWidget *w) {
            auto *editor = qobject_cast<TEEditRecord *>(w);
            ASSERT_NE(editor, nullptr);
            TDataSet *ds = editor->DataSet();
            try {
                if (ds->State() == dsBrowse)
                    ds->Edit();   // as typing into the grid's cell does
                ds->FieldByName(column)->SetAsString(text);
            } catch (const Exception &e) {
                ADD_FAILURE() << e.Message().toStdString();
            }
            editor->BtnOk->click();
        });
        return place->GUI_Edit(Variant::Null(), mode, Variant(0), 0);
    }
    std::unique_ptr<TDGUI_Sorvan> registry;
};

struct NumberedRegister {
    int place;
    const char *table, *column;
};

// Registers whose rows the server numbers (an AUTO_INCREMENT key).
const NumberedRegister NumberedRegisters[] = {
    {5101, "powiaty", "powiat"}, {5102, "gminy", "Gmina"},   {5900, "Jednostki", "Nazwa"},
    {5920, "powody_korekty", "nazwa"}, {5400, "dzialy", "opis"}, {5300, "platnosc", "nazwa"},
};

}   // namespace

TEST_F(NewRowsEdited, ANewRowIsEditedAndDeletedOnTheServer)
{
    for (const NumberedRegister &r : NumberedRegisters) {
        SCOPED_TRACE(r.table);
        const QString table = QString::fromUtf8(r.table), column = QString::fromUtf8(r.column);
        TDBPlacesSlowniki *place = PlaceSlowniki(r.place);
        ASSERT_NE(place, nullptr);
        ASSERT_TRUE(editInTheEditor(place, pemNew, column, QStringLiteral("Nowy")));
        ASSERT_TRUE(editInTheEditor(place, pemEdit, column, QStringLiteral("Poprawiony")))
            << services.Screen->Calls.join(u'\n').toStdString();
        EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(SUM(`%2` = 'Nowy'), '|', SUM(`%2` = 'Poprawiony')) FROM `%1`")
                             .arg(table, column)),
                  QStringLiteral("0|1"));
        // The row found again in the register is deleted from the server.
        auto *shell = dynamic_cast<TPersistentDataSetBrowseShell *>(place->GetShell());
        ASSERT_NE(shell, nullptr);
        TDataSet *rows = shell->GetDataSet();
        ASSERT_TRUE(rows->Locate(column, Variant(QStringLiteral("Poprawiony"))));
        rows->Delete();
        EXPECT_EQ(shell->ApplyChanges(-1), 0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM `%1` WHERE `%2` IN ('Nowy', 'Poprawiony')")
                             .arg(table, column)),
                  QStringLiteral("0"));
    }
}

// Another station deleted the row meanwhile: the edit cannot be saved, the
// user is told so, and the editor answers false.
TEST_F(NewRowsEdited, AnEditTheServerRefusesIsReported)
{
    TDBPlacesSlowniki *place = PlaceSlowniki(5101);
    ASSERT_NE(place, nullptr);
    ASSERT_TRUE(editInTheEditor(place, pemNew, QStringLiteral("powiat"), QStringLiteral("Znikający")));
    exec("DELETE FROM powiaty WHERE powiat = 'Znikający'");
    services.Screen->Calls.clear();
    EXPECT_FALSE(editInTheEditor(place, pemEdit, QStringLiteral("powiat"), QStringLiteral("Poprawiony")));
    EXPECT_TRUE(shown(QStringLiteral("Zmiany nie zostały zapisane na serwerze."))) << services.Screen->Calls.join(u'\n').toStdString();
    EXPECT_TRUE(shown(QStringLiteral("Rekord nie został znaleziony"))) << services.Screen->Calls.join(u'\n').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM powiaty WHERE powiat IN ('Znikający', 'Poprawiony')")),
              QStringLiteral("0"));
}
