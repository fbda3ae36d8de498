// The generic place over a register of the real server: the delete path of
// GUI_Edit (permission, question, relocation), the choice for a field of
// another record, and showing a position.

#include "bases/DBPlaces.h"
#include "dialogs/DbGuiSupport.h"

#include "connection/ConnectSupport.h"
#include "connection/SqlWork.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "services/DbGuiSupport.h"
#include "services/ScriptedScreenApplication.h"
#include "shells/ClientDataSetBrowseShell.h"
#include "support/ModalDriver.h"
#include "support/WorkFixture.h"
#include "ui/Form.h"

#include <QApplication>

namespace {

const QString Gdansk = QStringLiteral("{P0000000-0000-4000-8000-000000000001}");
const QString Sopot = QStringLiteral("{P0000000-0000-4000-8000-000000000002}");
const QString Gdynia = QStringLiteral("{P0000000-0000-4000-8000-000000000003}");

// A register's place: its edit shell holds every row of the register.
class TTestPlace : public TDBPlaces {
public:
    explicit TTestPlace(TClientDataSetBrowseShell *editShell) : m_editShell(editShell) {}
    bool CanDelete() override { return Deletable; }
    TPersistentDataSetShell *GetEditShell() override { return m_editShell; }
    bool OpenEditShell(const Variant &Key, int Mode, const Variant &, int) override
    {
        EditMode = Mode;
        if (!m_editShell->IsActive())
            m_editShell->RefreshCycle(false);
        const bool found = m_editShell->LocateKeyValue(Key.HasValue() ? Key : GetCurrentKey());
        return found || StaysWhereItStands;
    }
    bool Deletable = false;
    // A place whose edit shell stays on its row when the asked one is gone.
    bool StaysWhereItStands = false;

private:
    TClientDataSetBrowseShell *m_editShell;
};

class Place : public WorkFixture {
protected:

    void SetUp() override
    {
        WorkFixture::SetUp();
        conn->ExecuteDirect(QStringLiteral("DELETE FROM US WHERE GUID LIKE '{P0000000%'"));
        conn->ExecuteDirect(QStringLiteral("INSERT INTO US (GUID, symbol, nazwa) VALUES ('%1', 'A-GDA', 'Gdańsk'), "
                                          "('%2', 'B-SOP', 'Sopot'), ('%3', 'C-GDY', 'Gdynia')")
                               .arg(Gdansk, Sopot, Gdynia));
        Services::Install<IDbGuiSupport>(std::make_shared<TDbGuiSupport>());
        setupShell(browse, browseCds);
        setupShell(edit, editCds);
        place = CreatePlace<TTestPlace>(&edit);
        place->SetShell(&browse);
        browse.RefreshCycle(false);
    }

    void TearDown() override
    {
        place.reset();
        Services::Install<IDbGuiSupport>(nullptr);
        WorkFixture::TearDown();
    }

    void setupShell(TClientDataSetBrowseShell &s, TJSQLClientDataSet &c)
    {
        c.SetSQLConnection(conn.get());
        s.Setup(&c, c.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("u"), QStringLiteral("GUID"));
        s.BaseSQL = QStringLiteral("SELECT u.GUID, u.symbol, u.nazwa FROM US u WHERE u.GUID LIKE '{P0000000%' "
                                   "ORDER BY u.symbol");
    }

    int countOnServer(const QString &guid)
    {
        return probe(QStringLiteral("SELECT COUNT(*) FROM US WHERE GUID = '%1'").arg(guid)).toInt();
    }

    QString currentKey() { return VarToStr(browse.GetKeyValue()); }

    std::shared_ptr<FakeScreen> screen = services.Screen;
    TJSQLClientDataSet browseCds, editCds;
    TClientDataSetBrowseShell browse, edit;
    std::shared_ptr<TTestPlace> place;
};

}   // namespace

TEST_F(Place, DeletingAsksOnlyWhereAllowedAndRelocatesOnTheEditShellsKey)
{
    ASSERT_TRUE(browse.LocateKeyValue(Variant(Gdansk)));
    // Not allowed: no question, nothing deleted.
    EXPECT_FALSE(place->GUI_Edit(Variant(Gdansk), pemDelete, Variant(0), 0));
    EXPECT_TRUE(screen->Calls.isEmpty()) << screen->Calls.join(u'\n').toStdString();
    EXPECT_EQ(countOnServer(Gdansk), 1);

    // Allowed but answered No.
    place->Deletable = true;
    screen->Answers = {false};
    EXPECT_FALSE(place->GUI_Edit(Variant(Gdansk), pemDelete, Variant(0), 0));
    EXPECT_EQ(screen->Calls, QStringList{QStringLiteral("Question:Czy chcesz usunąć tę pozycję?")});
    EXPECT_EQ(screen->QuestionDefaults, std::vector<bool>{true});
    EXPECT_EQ(countOnServer(Gdansk), 1);

    // Confirmed: gone from the server and the register, which stands on the
    // record the edit shell moved to.
    screen->Answers = {true};
    EXPECT_TRUE(place->GUI_Edit(Variant(Gdansk), pemDelete, Variant(0), 0));
    EXPECT_EQ(countOnServer(Gdansk), 0);
    EXPECT_FALSE(browseCds.Locate(QStringLiteral("GUID"), Variant(Gdansk)));
    EXPECT_EQ(currentKey(), VarToStr(edit.GetKeyValue()));
    EXPECT_EQ(currentKey(), Sopot);
}

// A record another user deleted meanwhile: an edit shell that still stands
// on some other row neither edits nor deletes that row in its place.
TEST_F(Place, ARecordGoneMeanwhileIsNeitherEditedNorDeletedInPlaceOfAnother)
{
    const QString gone = QStringLiteral("{P0000000-0000-4000-8000-000000000099}");
    place->Deletable = true;
    place->StaysWhereItStands = true;
    for (const int mode : {int(pemDelete), int(pemEdit)}) {
        SCOPED_TRACE(mode);
        screen->Calls.clear();
        screen->Answers = {true};
        EXPECT_FALSE(place->GUI_Edit(Variant(gone), mode, Variant(0), 0));
        EXPECT_EQ(screen->Calls, QStringList{QStringLiteral("Warning:") + TDBPlacesPersistant::RecordGoneMessage});
        EXPECT_EQ(countOnServer(Gdansk), 1);
    }
}

TEST_F(Place, ChoosingForAFieldOfAnotherRecord)
{
    TClientDataSet other;
    other.FieldDefs().Add(QStringLiteral("idn"), ftInteger);
    other.FieldDefs().Add(QStringLiteral("US_GUID"), ftString, 38);
    other.CreateDataSet();
    other.AppendRecord({1, Variant::Null()});
    TField *target = other.FieldByName(QStringLiteral("US_GUID"));
    ASSERT_TRUE(browse.LocateKeyValue(Variant(Gdynia)));

    // A Null field: the choice opens where the register stands; Cancel
    // changes nothing.
    QString shownOn;
    WhenModalShown([&](QWidget *w) {
        shownOn = currentKey();
        qobject_cast<TDialogForm *>(w)->SetModalResult(mrCancel);
    });
    EXPECT_FALSE(place->GUI_ChoiceForField(target, QStringLiteral("Urząd skarbowy")));
    EXPECT_TRUE(screen->ErrorProcess.isEmpty()) << "the error context ends with the cancelled choice";
    EXPECT_EQ(shownOn, Gdynia);
    EXPECT_TRUE(target->IsNull());
    EXPECT_EQ(other.State(), dsBrowse);

    // A chosen office goes into the field, the record into Edit.
    WhenModalShown([&](QWidget *w) {
        browse.LocateKeyValue(Variant(Sopot));
        qobject_cast<TDialogForm *>(w)->SetModalResult(mrOk);
    });
    EXPECT_TRUE(place->GUI_ChoiceForField(target, QStringLiteral("Urząd skarbowy")));
    EXPECT_EQ(target->AsString(), Sopot);
    EXPECT_EQ(other.State(), dsEdit);
    other.Post();

    // A field with a value opens on its office.
    ASSERT_TRUE(browse.LocateKeyValue(Variant(Gdansk)));
    WhenModalShown([&](QWidget *w) {
        shownOn = currentKey();
        qobject_cast<TDialogForm *>(w)->SetModalResult(mrCancel);
    });
    EXPECT_FALSE(place->GUI_ChoiceForField(target, QString()));
    EXPECT_EQ(shownOn, Sopot);
    EXPECT_EQ(target->AsString(), Sopot);
}

TEST_F(Place, ShowingAPosition)
{
    place->GUI_ShowPosition(Variant(QStringLiteral("{BRAK}")));
    EXPECT_EQ(screen->Calls, QStringList{QStringLiteral("Message:Brak takiej pozycji w tym widoku")});

    screen->Calls.clear();
    browseCds.Close();
    place->GUI_ShowPosition(Variant(Gdansk));
    EXPECT_EQ(screen->Calls, QStringList{QStringLiteral("Message:Brak danych")});

    screen->Calls.clear();
    conn->ExecuteDirect(QStringLiteral("DELETE FROM US WHERE GUID LIKE '{P0000000%'"));
    browse.RefreshCycle(false);
    ASSERT_TRUE(browseCds.IsEmpty());
    place->GUI_ShowPosition(Variant(Gdansk));
    EXPECT_EQ(screen->Calls, QStringList{QStringLiteral("Message:Brak danych")});
}
