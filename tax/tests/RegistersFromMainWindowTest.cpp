// Registers opened from the main window's nodes as a user opens them: the
// tax offices (node 5017, a modal window) and the counterparties (node
// 1000, merged into the main window) through the dispatcher, a record added, edited and deleted in each register's window
// and editor, and what the server and the activity log then hold. The
// windows' pictures are kept under the build folder.

#include "TaxMainWindowFixture.h"
#include "tax/windows/EUS.h"

#include "parties/registers/windows/DBPlacesKontrahent.h"
#include "parties/registers/windows/EKontrahent.h"

#include "bases/AppCenter.h"
#include "bases/F_DBChild.h"
#include "body/F_MainZelto.h"
#include "dialogs/DbGuiSupport.h"
#include "mainwin/F_ZeltoHome.h"
#include "mainwin/PlaceDispatcher.h"
#include "records/DBEdit.h"
#include "records/EEditRecord.h"
#include "sorvan/SorvanLog.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "services/DbGuiSupport.h"
#include "shells/PersistentDataSetBrowseShell.h"
#include "support/ModalDriver.h"
#include "support/WorkFixture.h"
#include "gui/tests/EditorDriver.h"
#include "ui/Button.h"

#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTest>

namespace {

// Drives two registers through the main window and checks what each step leaves in the database by
// means of probe. The callback for the next editor is armed with WhenModalShown before the call
// that opens it, so the filling and saving happen while ExecuteNew or ExecuteEdit is still
// running. Each test keeps the record's key outside its steps, because the table and the log are
// queried again after the deletion. The fixture calls RegisterPlaces before it makes the window
// and ReleasePlaces once the window is gone.
class RegistersFromMainWindow : public TaxMainWindowFixture {
protected:
    // The counterparty place binds node 1000.
    void RegisterPlaces() override { RegisterPlaceKontrahent(); }
    void ReleasePlaces() override { ReleasePlaceKontrahent(); }

    // The activity-log actions of a record, in order.
    QString logged(int place, const QString &key)
    {
        // The codes come back joined by commas in idn order, so the tests can compare the whole
        // history as one string. Without the ORDER BY the server would be free to join them in
        // another order.
        return probe(QStringLiteral("SELECT GROUP_CONCAT(czynnosc ORDER BY idn) FROM log WHERE miejsce = %1 "
                                    "AND GUIDlink = '%2'")
                         .arg(place)
                         .arg(key));
    }
};

}   // namespace

// All steps run inside the callback of inRegisterWindow, while the register is open as a modal
// window; each editor opens on top of it. The final checks wait until that window has closed.
TEST_F(RegistersFromMainWindow, ATaxOfficeIsAddedEditedAndDeletedFromItsNode)
{
    QString key;
    inRegisterWindow(5017, [&](QWidget *dialog, TFDBChild *browse) {
        EXPECT_TRUE(dialog->windowTitle().endsWith(QStringLiteral("Urzędy skarbowe"))) << dialog->windowTitle().toStdString();
        EXPECT_TRUE(dialog->grab().save(RegisterPicture(QStringLiteral("tax-offices.png"))));
        // Add.
        WhenModalShown(
            [&](QWidget *w) {
                // A failed ASSERT leaves this callback only, not the test, so the code after
                // ExecuteNew still runs and reports its own failures.
                auto *editor = qobject_cast<TEUS *>(w);
                ASSERT_NE(editor, nullptr);
                // Typed in lower case on purpose: the row is later expected to read ELBLĄG-2, so
                // the conversion must also cover the Polish letter.
                TypeInto(editor->EditSymbol, QStringLiteral("elbląg-2"));
                TypeInto(editor->EditNazwa, QStringLiteral("Drugi Urząd Skarbowy w Elblągu"));
                TypeInto(editor->EditMiasto, QStringLiteral("Elbląg"));
                TypeInto(editor->EditKodUrzedu, QStringLiteral("2899"));
                editor->grab().save(RegisterPicture(QStringLiteral("tax-office-editor.png")));
                editor->ActionApplyUpdatesAndExit->trigger();
            },
            dialog);
        browse->ExecuteNew();
        // The key is read from the register's current row, which relies on the register standing
        // on the new office once ExecuteNew returns.
        key = VarToStr(browse->Shell()->GetKeyValue());
        // The history so far is kept as a prefix. The check after the edit then needs exactly one
        // more code, whatever the adding itself has logged.
        const QString afterAdd = logged(5017, key);
        // Edit: one edit, one entry of its changes.
        WhenModalShown(
            [&](QWidget *w) {
                auto *editor = qobject_cast<TEUS *>(w);
                ASSERT_NE(editor, nullptr);
                TypeInto(editor->EditNazwa, QStringLiteral("Drugi Urząd Skarbowy w Elblągu (Zatorze)"));
                editor->ActionApplyUpdatesAndExit->trigger();
            },
            dialog);
        browse->ExecuteEdit();
        EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT_WS('|', symbol, nazwa, miasto) FROM US WHERE GUID = '%1'").arg(key)),
                  QStringLiteral("ELBLĄG-2|Drugi Urząd Skarbowy w Elblągu (Zatorze)|Elbląg"));
        EXPECT_EQ(logged(5017, key), QStringLiteral("%1,%2").arg(afterAdd).arg(slaChanges));
        // The inner MAX(idn) picks the record's newest log entry, which is the edit only as long
        // as this runs before the deletion. A single name in the result shows that the untouched
        // symbol and town were not logged as changes.
        EXPECT_EQ(probe(QStringLiteral("SELECT GROUP_CONCAT(c.fld_name ORDER BY c.fld_name) FROM logpo c "
                                       "JOIN log l ON l.idn = c.idnng WHERE l.GUIDlink = '%1' AND l.idn = "
                                       "(SELECT MAX(idn) FROM log WHERE GUIDlink = '%1')")
                            .arg(key)),
                  QStringLiteral("nazwa"))
            << "the entry holds the field changed";
        // Delete.
        services.Screen->Answers = {true};
        // The yes must already be waiting in Answers when the deletion starts, since the call does
        // not return in between.
        browse->ExecuteDelete();
    });
    // The key stays empty if the steps never ran or stopped early. This ASSERT is in the test
    // body, so it ends the test before the queries below run with an empty GUID.
    ASSERT_FALSE(key.isEmpty());
    // The office's row is really removed, whereas a counterparty's row stays and is only marked.
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM US WHERE GUID = '%1'").arg(key)), QStringLiteral("0"));
    // Created (the new record's values as its changes), changed once, deleted.
    EXPECT_EQ(logged(5017, key), QStringLiteral("%1,%2,%2,%3").arg(slaCreated).arg(slaChanges).arg(slaDeleted));
    EXPECT_EQ(window->History().Entries().value(window->History().Entries().size() - 1), 5017)
        << "the node is in the window's history";
}

// The register is merged into the main window, so DispatchSysId returns with it open and the steps
// need no outer modal callback. The closing log check is looser than for tax offices: one or more
// change entries may stand between the creation and the deletion.
TEST_F(RegistersFromMainWindow, ACounterpartyIsAddedEditedAndDeletedFromItsNode)
{
    QString key;
    // Node 1000 opens the register merged into the main window.
    window->AppCenter1()->DispatchSysId(1000);
    // The cast gives null both when no form is open for the node and when the form is of another
    // type; the recorded screen calls then help to tell why.
    auto *register_ = dynamic_cast<TFDBChild *>(window->Dispatcher().FindFormBySysId(1000));
    ASSERT_NE(register_, nullptr) << services.Screen->Calls.join(u'\n').toStdString();
    // An active modal widget here would mean that the register opened as a window of its own
    // instead of being merged.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The steps form a lambda called on the spot, with the same parameters as the steps of
    // inRegisterWindow. A failed ASSERT inside leaves just the lambda, which is why the key is
    // checked again after it.
    [&](QWidget *dialog, TFDBChild *browse) {
        EXPECT_TRUE(browse->Title().endsWith(QStringLiteral("Teczka kontrahentów"))) << browse->Title().toStdString();
        EXPECT_TRUE(dialog->grab().save(RegisterPicture(QStringLiteral("counterparties.png"))));
        // Add in the counterparty card over the counterparty's edit shell.
        WhenModalShown(
            [&](QWidget *w) {
                // The card may sit inside the window shown or be that window itself, so both are
                // tried.
                auto *editor = w->findChild<TEKontrahent *>();
                if (!editor)
                    editor = qobject_cast<TEKontrahent *>(w);
                ASSERT_NE(editor, nullptr);
                // Values go straight into the data set, not through the edits. A new record may
                // already be in the insert state, so Edit is called only when the set is in
                // neither state.
                TDataSet *ds = editor->DS->DataSet();
                if (ds->State() != dsEdit && ds->State() != dsInsert)
                    ds->Edit();
                ds->FieldByName(QStringLiteral("Symbol"))->SetAsString(QStringLiteral("ŻURAW-7"));
                ds->FieldByName(QStringLiteral("Nazwa"))->SetAsString(QStringLiteral("Żuraw Łódź sp. z o.o."));
                // The number has a valid check digit: the weights 6, 5, 7, 2, 3, 4, 5, 6, 7 give
                // 199, and 199 mod 11 is 1, its last digit.
                ds->FieldByName(QStringLiteral("NIP"))->SetAsString(QStringLiteral("7251234561"));
                editor->grab().save(RegisterPicture(QStringLiteral("counterparty-editor.png")));
                editor->ApplyAndClose();
            },
            dialog);
        browse->ExecuteNew();
        key = probe(QStringLiteral("SELECT GUID FROM kontrah WHERE Symbol = 'ŻURAW-7'"));
        ASSERT_FALSE(key.isEmpty()) << services.Screen->Calls.join(u'\n').toStdString();
        // Editing and deleting work on the register's current row, so it is placed on the new
        // record before either of them.
        ASSERT_TRUE(browse->Shell()->LocateKeyValue(Variant(key))) << "the register shows the new counterparty";
        // Edit.
        WhenModalShown(
            [&](QWidget *w) {
                auto *editor = w->findChild<TEKontrahent *>();
                if (!editor)
                    editor = qobject_cast<TEKontrahent *>(w);
                ASSERT_NE(editor, nullptr);
                TDataSet *ds = editor->DS->DataSet();
                if (ds->State() != dsEdit && ds->State() != dsInsert)
                    ds->Edit();
                ds->FieldByName(QStringLiteral("Nazwa"))->SetAsString(QStringLiteral("Żuraw Łódź S.A."));
                editor->ApplyAndClose();
            },
            dialog);
        browse->ExecuteEdit();
        EXPECT_EQ(probe(QStringLiteral("SELECT Nazwa FROM kontrah WHERE GUID = '%1'").arg(key)),
                  QStringLiteral("Żuraw Łódź S.A."));
        // Delete: marked deleted, no longer in the register.
        services.Screen->Answers = {true};
        browse->ExecuteDelete();
        // The register must no longer find the record although its row is still in the table, as
        // the query for the deleted column shows below.
        EXPECT_FALSE(browse->Shell()->GetDataSet()->Locate(QStringLiteral("GUID"), Variant(key)));
    }(window.get(), register_);
    ASSERT_FALSE(key.isEmpty());
    EXPECT_EQ(probe(QStringLiteral("SELECT deleted FROM kontrah WHERE GUID = '%1'").arg(key)), QStringLiteral("1"));
    // Made, changed, and deleted once as a deletion.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1(,%2)+,%3$").arg(slaCreated).arg(slaChanges).arg(slaDeleted))
                    .match(logged(1000, key))
                    .hasMatch())
        << logged(1000, key).toStdString();
}
