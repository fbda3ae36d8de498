/*
 * Drives the windows of the dictionaries, category columns, trees and categories over a test
 * database, and checks both what they show and what reaches the tables. Most tests stand on the
 * DictionaryWindows fixture, which seeds rows and makes the module; the test of the category names
 * needs just a file in a temporary folder. Questions a window asks are answered from a prepared
 * list of inputs, and pictures checks the shown texts and saves the window at two sizes. Steps
 * within a test build on each other, so their order matters.
 */
#include "support/ValueListsFixture.h"

#include "dictionaries/slownpierw/D_SlownPierw.h"
#include "dictionaries/slownpierw/CatColShells.h"
#include "dictionaries/kategorie/Kategorie.h"
#include "dictionaries/kategorie/KategorieIni.h"
#include "dictionaries/slownpierw/SlownPierwShells.h"
#include "dictionaries/treedict/TreeDictShells.h"
#include "dictionaries/slownpierw/windows/CatColWindows.h"
#include "dictionaries/kategorie/windows/EKategorieGUI.h"
#include "dictionaries/treedict/ParentKeyTreeModel.h"
#include "dictionaries/treedict/windows/ETreeDict.h"
#include "dictionaries/treedict/windows/ETreeDictEx.h"
#include "dictionaries/kategorie/windows/KategorieIniDialogs.h"
#include "dictionaries/slownpierw/windows/SlownPierwWindows.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "grids/JDBGrid.h"
#include "settings/RegistryWin.h"
#include "support/Picture.h"
#include "support/MemoryRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTreeWidget>

namespace {

// A user below the administrator with the read-only right of the category
// columns at the given level.
class ViewerUser : public IUser {
public:
    explicit ViewerUser(int level) : m_level(level) {}
    QString GetLogin() const override { return QStringLiteral("anna"); }
    // Answers the chosen level for the one right under test and 5 for any other key. In the tests
    // below level 1 locks the category columns and level 0 lets them be edited.
    int GetLevel(const QString &key) const override { return key == KatColTylkoOgladanie ? m_level : 5; }
    bool IsAdministrator() const override { return false; }

private:
    int m_level;
};

// The texts of the nodes a tree view over a model shows (a tree widget's
// items are among WindowTexts already).
void modelTexts(const QAbstractItemModel *model, const QModelIndex &parent, QStringList &list)
{
    // Goes depth first through column 0 and appends to the caller's list; a node without children
    // ends the recursion.
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        list << index.data().toString();
        modelTexts(model, index, list);
    }
}

// Expected texts must equal a shown text whole, with its "&" marks and markup: "Nazwa:" does not
// match "&Nazwa:". A missing text is reported with the whole list of those shown, and the test
// goes on.
void pictures(QWidget *window, const QString &name, const QStringList &expected)
{
    window->show();
    QStringList shown = WindowTexts(window);
    // QTreeWidget derives from QTreeView, so findChildren returns both kinds and the cast sorts
    // the widgets out, whose items would otherwise be listed twice.
    for (auto *view : window->findChildren<QTreeView *>())
        if (!qobject_cast<QTreeWidget *>(view) && view->model())
            modelTexts(view->model(), QModelIndex(), shown);
    for (const QString &text : expected)
        EXPECT_TRUE(shown.contains(text)) << name.toStdString() << ": " << text.toStdString() << " not in "
                                          << shown.join(u'|').toStdString();
    EXPECT_TRUE(SavePicture(window, name + QStringLiteral(".png")));
    EXPECT_TRUE(SaveLargePicture(window, name + QStringLiteral("_large.png")));
}

// Seeds two plain dictionaries and the values of two category columns, then makes the module over
// them. The counts expected in the tests follow from these rows, so a row added here changes them.
class DictionaryWindows : public ValueListsFixture {
protected:
    void SetUp() override
    {
        ValueListsFixture::SetUp();
        // Drops the plain dictionaries but keeps the category columns' definitions, which the
        // tests count and open.
        exec("DELETE FROM slowniki_pierwotne_def WHERE IsCatCol = 0");
        // The two dictionaries carry different folder keys in Kategorie, so a folder can be told
        // from the full list.
        exec("INSERT INTO slowniki_pierwotne_def (GUID, Nazwa, Kategorie, Opis) VALUES "
             "('FormaPrawna', 'Forma prawna', 'SLOWPRW 0', 'Formy prawne działalności'), "
             "('Statusy', 'Statusy zleceń', 'KategorieKolumnowe0', '')");
        exec("INSERT IGNORE INTO slowniki_pierwotne (Slownik_GUID, Value, DisplayValue, System) VALUES "
             "('FormaPrawna', '0', 'Osoba fizyczna', 1), ('FormaPrawna', '1', 'Spółka cywilna', 0)");
        // The first column of type 0 becomes "Region" with the unique rule on; the second keeps
        // the rule off, which the column editor's test compares.
        exec("UPDATE slowniki_pierwotne_def SET Nazwa = 'Region', uniqueValue = 1 WHERE GUID = 'KATCOL_0_0'");
        // Columns are counted from 0 in the windows and from 1 in colnr: column 0 has the three
        // rows of colnr 1, column 1 the single row "Hurt". "Stary" is inactive, so an editor
        // counts three values and a choice two.
        exec("INSERT INTO katcols (typ, colnr, klucz, valuex, descr, nieaktywna) VALUES "
             "(0, 1, 1, 'Północ', 'Pomorze', 0), (0, 1, 2, 'Południe', '', 0), (0, 1, 3, 'Stary', '', 1), "
             "(0, 2, 1, 'Hurt', '', 0)");
        module = std::make_unique<TDSlownPierw>();
    }
    void TearDown() override
    {
        // The module is released while the base fixture's services and connection still stand.
        module.reset();
        ValueListsFixture::TearDown();
    }
    std::unique_ptr<TDSlownPierw> module;
};

}   // namespace

TEST_F(DictionaryWindows, TheDictionariesWindowShowsAFolderAndTheTopFolderShowsAll)
{
    TFSlownPierw window(module.get(), QStringLiteral("Słowniki"), QString(), true, false);
    // The two dictionaries seeded by the fixture and the 35 category columns.
    EXPECT_EQ(window.DictionaryCount(), 2 + 35);
    window.ShowFolder(QStringLiteral("SLOWPRW 0"));
    EXPECT_EQ(window.DictionaryCount(), 2 + 35);   // a top folder shows every dictionary
    window.ShowFolder(QStringLiteral("KategorieKolumnowe0"));
    // Five category columns of this folder and "Statusy", the one seeded dictionary filed under
    // the same key.
    EXPECT_EQ(window.DictionaryCount(), 5 + 1);
    pictures(&window, QStringLiteral("slowniki"),
             {"Słowniki", "Kliknij dwukrotnie na folder wybranej kategorii aby wyświetlić jej słowniki",
              "Modyfikuj", "Nowy słownik...", "Zmień kategorie tego słownika", "Kategorie kolumnowe",
              "Kontrahenci - Kontrahenci i dokumenty"});

    // With the two flags the other way round the window offers category columns alone, so the
    // folder of general dictionaries must be missing.
    TFSlownPierw catcols(module.get(), QStringLiteral("Kategorie kolumnowe"), QString(), false, true);
    const QStringList shown = WindowTexts(&catcols);
    EXPECT_FALSE(shown.contains(QStringLiteral("Słowniki - Słowniki ogólne")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Towary")));
}

TEST_F(DictionaryWindows, ValueEditorAndDefinitionDialog)
{
    // An assertion that ends the test, since the editors below work on the dictionary opened here.
    ASSERT_TRUE(module->OpenDictionary(QStringLiteral("FormaPrawna")));
    TESlownPierw editor(module.get(), nullptr);
    EXPECT_EQ(editor.Grid()->DataSet()->RecordCount(), 2);
    pictures(&editor, QStringLiteral("slownik_pozycje"),
             {"Edytor pozycji słownka", "Pozycje słownika <b>\"Forma prawna\"</b>"});

    // The dialog edits the definition through the data set of the module's own shell, which is why
    // the change can be applied through that shell afterwards.
    TESlownPierwDef def(module->ShellEDef()->GetDataSet(), nullptr, true, spmDefinition, false);
    EXPECT_EQ(def.NazwaEdit()->text(), QStringLiteral("Forma prawna"));
    pictures(&def, QStringLiteral("slownik_definicja"),
             {"Edycja definicji słownika", "&Nazwa:", "O&pis:", "Unikalne wartości słownika"});
    def.NazwaEdit()->setText(QStringLiteral("Formy prawne"));
    def.UniqueBox()->setChecked(true);
    def.accept();
    // Accepting the dialog leaves the change in the shell; this call sends it to the server and
    // returns 0 for no errors.
    EXPECT_EQ(module->ShellEDef()->ApplyChanges(-1), 0);
    // Joins both changed columns into one text: the name "Formy prawne" and the rule 1 give "Formy
    // prawne1".
    EXPECT_EQ(probe("SELECT CONCAT(Nazwa, uniqueValue) FROM slowniki_pierwotne_def WHERE GUID = 'FormaPrawna'"),
              QStringLiteral("Formy prawne1"));
}

TEST_F(DictionaryWindows, CategoryColumnEditorSwitchesTheUniqueRuleWithTheColumn)
{
    // The type and column are set before the editor is made, because it opens on the current ones.
    module->AllCatCols()->CurrentTyp = 0;
    module->AllCatCols()->CurrentColumn = 0;
    TESlownPierw editor(module.get(), module->AllCatCols());
    EXPECT_FALSE(editor.ReadOnly());
    // Inactive values show in the editor.
    EXPECT_EQ(editor.Grid()->DataSet()->RecordCount(), 3);
    // The cast holds because the editor was given the category columns, whose shell is a
    // TShellECatCol.
    EXPECT_EQ(static_cast<TShellECatCol *>(editor.Shell())->UniqueValue, 1);
    pictures(&editor, QStringLiteral("kategorie_kolumnowe_edytor"),
             {"Edytor pozycji słownka", "Zmień nazwę słownika (F7)", "Status nieaktywna?"});
    // Changing the column must exchange the rule together with the rows: column 1 has no unique
    // rule and one value. A rule left over from "Region" would show here as 1.
    editor.SelectColumn(1);
    EXPECT_EQ(static_cast<TShellECatCol *>(editor.Shell())->UniqueValue, 0);
    EXPECT_EQ(editor.Grid()->DataSet()->RecordCount(), 1);
}

TEST_F(DictionaryWindows, AReadOnlyUserNeitherSeesEditButtonsNorApplies)
{
    // Replaces the user before the windows are made, so they are built with the viewer's rights.
    Services::Install<IUser>(std::make_shared<ViewerUser>(1));
    TECatColOfRecord dialog(module.get(), 0, nullptr, {}, true);
    // isVisibleTo asks whether the button would show along with the dialog. The dialog itself is
    // never shown, so isVisible would be false for any button and prove nothing.
    EXPECT_FALSE(dialog.EditValuesButton()->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.EditNamesButton()->isVisibleTo(&dialog));

    module->AllCatCols()->CurrentTyp = 0;
    TESlownPierw editor(module.get(), module->AllCatCols());
    EXPECT_TRUE(editor.ReadOnly());
    EXPECT_FALSE(editor.RenameButton()->isEnabled());
    EXPECT_FALSE(editor.InactiveBox()->isEnabled());
    // Even a change made past the grid does not reach the server.
    TDataSet *ds = editor.Grid()->DataSet();
    // Writes straight to the data set behind the grid, the way round the disabled controls.
    ds->First();
    ds->Edit();
    ds->FieldByName(QStringLiteral("valuex"))->SetAsString(QStringLiteral("Zmienione"));
    // Post leaves the change in the client data set; Save is the step that could send it, and the
    // query after it asks the server itself.
    ds->Post();
    editor.Save();
    EXPECT_EQ(probe("SELECT COUNT(*) FROM katcols WHERE valuex = 'Zmienione'"), QStringLiteral("0"));
    editor.reject();

    // Level 0 edits.
    Services::Install<IUser>(std::make_shared<ViewerUser>(0));
    // A fresh dialog is made for the new user, and the same button that was hidden at level 1 must
    // now be there.
    TECatColOfRecord editable(module.get(), 0, nullptr, {}, true);
    EXPECT_TRUE(editable.EditValuesButton()->isVisibleTo(&editable));
}

TEST_F(DictionaryWindows, TheRecordDialogInFreeModeReturnsTheTickedColumns)
{
    TECatColOfRecord dialog(module.get(), 0, nullptr, {}, true);
    // Column 0 is labelled with 1, as the labels count from one, and takes its name from the
    // seeded definition.
    EXPECT_EQ(dialog.Label(0)->text(), QStringLiteral("Kategoria &1 : Region"));
    // In free mode a list stays disabled until its column is ticked; the ticked dialog below shows
    // the other state.
    EXPECT_FALSE(dialog.List(0)->isEnabled());
    pictures(&dialog, QStringLiteral("kategorie_rekordu"),
             {"Edycja kategorii", "Kategoria &1 : Region", "&Edycja kategorii", "Edycja &nazw kategorii"});
    // Nothing ticked: OK and an empty text.
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ResultText(), QString());

    TECatColOfRecord ticked(module.get(), 0, nullptr, {}, true);
    ticked.Tick(0)->setChecked(true);
    EXPECT_TRUE(ticked.List(0)->isEnabled());
    // Key 2 is "Południe" in the first column.
    ticked.SetValue(0, QStringLiteral("2"));
    ticked.Tick(1)->setChecked(true);
    ticked.accept();
    // A line for each ticked column: its index, "=" and the key. Column 1 is ticked without a
    // value and gives "1="; columns without a tick are left out.
    EXPECT_EQ(ticked.ResultText(), QStringLiteral("0=2\n1="));

    // A record's own fields take the chosen keys.
    TClientDataSet record;
    // Makes the five integer fields katcol0 to katcol4, whose names the dialog is given below.
    for (int i = 0; i < 5; ++i)
        record.FieldDefs().Add(QStringLiteral("katcol%1").arg(i), ftInteger);
    record.CreateDataSet();
    // One value for five fields: katcol0 is 1 and the others stay null.
    record.AppendRecord({Variant(1)});
    TECatColOfRecord own(module.get(), 0, &record, {"katcol0", "katcol1", "katcol2", "katcol3", "katcol4"}, false);
    // The list starts from the record's own key, without a tick being set by the test.
    EXPECT_EQ(own.List(0)->currentData().toString(), QStringLiteral("1"));
    own.SetValue(1, QStringLiteral("1"));
    own.accept();
    // Accepting writes the chosen key into the field named for that column.
    EXPECT_EQ(record.FieldByName(QStringLiteral("katcol1"))->AsInteger(), 1);

    // The search text moves the lookup itself, so the row found can be read from the shared data
    // set right after the dialog is made.
    TEKatColDBChoice choice(QStringLiteral("Kategoria kolumnowa"), module->AllCatCols()->FindTypeList(0),
                            module->CatColsLookups()->GetLookup(0, 1), 650, 500, QStringLiteral("Połu"));
    EXPECT_EQ(module->CatColsLookups()->GetLookup(0, 1)->FieldByName(QStringLiteral("valuex"))->AsString(),
              QStringLiteral("Południe"));
    // Two positions and not three: the inactive "Stary" is not offered. "Południe" sorts before
    // "Północ" and is therefore the first.
    pictures(&choice, QStringLiteral("kategoria_wybor"), {"Kategoria kolumnowa", "Pozycja 1 z 2", "OK", "Anuluj"});
    // The list shows the value's name, description and key, not the record type and column.
    TDataSet *lookup = module->CatColsLookups()->GetLookup(0, 1);
    QStringList shown;
    // Hidden fields stay in the data set, so the visible ones are gathered by their labels; their
    // order is checked as well.
    for (int i = 0; i < lookup->FieldCount(); ++i)
        if (lookup->Fields()[i]->Visible())
            shown << lookup->Fields()[i]->DisplayLabel();
    EXPECT_EQ(shown, QStringList({"Wartość", "Nazwa", "Opis"}));
}

TEST_F(DictionaryWindows, TreeDialogKeepsAFailedApply)
{
    // Declared before the shell that is set up over it, and so destroyed after it.
    TJSQLClientDataSet cds;
    cds.SetName(QStringLiteral("cdsTreeDict"));
    cds.SetSQLConnection(conn.get());
    TShlTreeDict shell;
    shell.Setup(&cds, cds.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("T"),
                QStringLiteral("GUID"));
    shell.DictId = 300;

    // An empty tree gets its root.
    TETreeDict dialog(&shell, false, QString(), QString(), QString());
    // No rows exist for dictionary 300, so making the dialog is what adds "Wszystkie".
    EXPECT_EQ(shell.Paths(), QStringList({"Wszystkie"}));
    EXPECT_FALSE(WindowTexts(&dialog).contains(QStringLiteral("Usuń pozycję")) &&
                 dialog.findChildren<QPushButton *>().isEmpty());
    // The answers are taken in order, one for each InsertChild: "Chemia" is added, the name with
    // "|" is refused, "Farby" is added.
    services.Screen->Inputs = {QStringLiteral("Chemia"), QStringLiteral("Zła|nazwa"), QStringLiteral("Farby")};
    dialog.InsertChild();
    dialog.InsertChild();   // a name with "|" is refused
    EXPECT_TRUE(shown(QStringLiteral("Niedozwolone użycie znaku \"|\"!")));
    // The new node becomes the current one and the refusal does not move it, so "Farby" lands
    // below "Chemia" and not below the root.
    EXPECT_EQ(dialog.CurrentPath(), QStringLiteral("Wszystkie|Chemia"));
    dialog.InsertChild();
    pictures(&dialog, QStringLiteral("drzewo_slownika"),
             {"Edycja drzewa wyboru", "&Wstaw potomka", "&Dodaj pozycję", "&Edytuj pozycję", "Usuń pozycję",
              "Opis pozycji...", "Wszystkie|Chemia|Farby", "Chemia"});
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The root, "Chemia" and "Farby".
    EXPECT_EQ(probe("SELECT COUNT(*) FROM TreeDict WHERE Id = 300"), QStringLiteral("3"));

    // Another user removes a node meanwhile: the apply fails, the dialog
    // stays open and the rename is still there to save or drop.
    TETreeDict again(&shell, false, QStringLiteral("Drzewo"), QString(), QStringLiteral("Wszystkie|Chemia"));
    services.Screen->Inputs = {QStringLiteral("Chemikalia")};
    again.EditNode();
    // One rename counts as two changes: the paths of "Chemia" and of "Farby" below it both contain
    // the new name.
    EXPECT_EQ(shell.GetChangeCount(), 2);
    // Removes the row behind the dialog's back, so the pending update of "Farby" finds no row on
    // the server.
    exec("DELETE FROM TreeDict WHERE Symbol = 'Wszystkie|Chemia|Farby'");
    again.accept();
    EXPECT_NE(again.result(), QDialog::Accepted);
    // The pending changes must survive the failure; if they were dropped, the user would lose the
    // rename without having cancelled.
    EXPECT_GT(shell.GetChangeCount(), 0);
    EXPECT_TRUE(shell.PathExists(QStringLiteral("Wszystkie|Chemikalia|Farby")));
    again.reject();
    // Cancelling is what discards them, which leaves the shell ready for the next dialog over it.
    EXPECT_EQ(shell.GetChangeCount(), 0);

    // In edit mode too the root gets no sibling and is not deleted, whatever name is typed.
    TETreeDict edit(&shell, false, QStringLiteral("Drzewo"), QString(), QStringLiteral("Wszystkie"));
    // Names are on offer for both commands, so a sibling that does not appear was refused and did
    // not just lack an answer.
    services.Screen->Inputs = {QStringLiteral("Obok"), QStringLiteral("Obok")};
    edit.SelectPath(QStringLiteral("Wszystkie"));
    edit.AddSibling();
    edit.DeleteNode();
    EXPECT_EQ(shell.GetChangeCount(), 0);
    EXPECT_TRUE(shell.PathExists(QStringLiteral("Wszystkie")));
    edit.reject();

    // Choice mode: "Wybierz" and no commands; the root has no sibling.
    QString path = QStringLiteral("Wszystkie|Chemia");
    // The second argument, true, opens the dialog for choosing; it starts on the path it was
    // given.
    TETreeDict choice(&shell, true, QStringLiteral("Wybór"), QString(), path);
    EXPECT_EQ(choice.CurrentPath(), path);
    EXPECT_TRUE(WindowTexts(&choice).contains(QStringLiteral("Wybierz")));
    choice.SelectPath(QStringLiteral("Wszystkie"));
    choice.AddSibling();
    choice.DeleteNode();
    // The commands are called directly here, past the buttons, and still must leave the tree
    // unchanged.
    EXPECT_EQ(shell.GetChangeCount(), 0);
}

TEST_F(DictionaryWindows, CategoriesDialogInItsModes)
{
    // "w1" has a child and "w3" has none, the two cases that decide whether a category may be
    // deleted.
    exec("DELETE FROM kategorie_def WHERE Rodzaj_Kat = 'OKNO'");
    exec("INSERT INTO kategorie_def (GUID, ParentGUID, Symbol, Nazwa, Path, Rodzaj_Kat) VALUES "
         "('w1', 'ALL', 'Klienci', 'Klienci firmy', 'Klienci', 'OKNO'), "
         "('w2', 'w1', 'Hurt', 'Hurt', 'Klienci|Hurt', 'OKNO'), ('w3', 'ALL', 'Dostawcy', '', 'Dostawcy', 'OKNO')");
    TKategorieDB service;
    for (TKategorieMode mode : {TKategorieMode::Edit, TKategorieMode::Choice, TKategorieMode::Check}) {
        // Adds the mode's name to a failure message, as the checks below run once for each mode.
        SCOPED_TRACE(KategorieModeName(mode).toStdString());
        // Editing works over a shell of its own, while choosing and ticking share the other.
        TShellKategorie_def *shell = mode == TKategorieMode::Edit ? service.EditShell() : service.Shell();
        // Sets the type before the refresh, so that the shell reads the categories of OKNO.
        service.Prepare(QStringLiteral("OKNO"), true, false);
        if (!shell->IsActive())
            shell->RefreshCycle(false);
        TKategorieDialogRequest request{mode, shell, false};
        TEKategorieGUI dialog(request, &service);
        const QString name = QStringLiteral("kategorie_%1").arg(KategorieModeName(mode).toLower());
        if (mode == TKategorieMode::Edit) {
            // Locate moves the shell's row, and Rebuild brings the dialog to it before CanDelete
            // is asked.
            shell->Locate(QStringLiteral("GUID"), Variant(QStringLiteral("w1")));
            dialog.Rebuild();
            EXPECT_FALSE(dialog.CanDelete());   // it has a child
            pictures(&dialog, name,
                     {"Kategorie...", "Dodaj", "Dodaj potomny", "Zmień nazwę", "Usuń", "&Zastosuj",
                      "Klienci - Klienci firmy", "Hurt"});
            shell->Locate(QStringLiteral("GUID"), Variant(QStringLiteral("w3")));
            dialog.Rebuild();
            EXPECT_TRUE(dialog.CanDelete());
        } else {
            pictures(&dialog, name,
                     {"Kategorie...", "Wybierz", "&Edytuj kategorie",
                      mode == TKategorieMode::Check ? "Zaznacz kategorie" : "Wybierz kategorię"});
        }
    }
}

TEST(KategorieIniDialogs, TickingAndEditingNames)
{
    QTemporaryDir dir;
    SetKategorieIniPath(dir.filePath(QStringLiteral("Ulvo_DICT.INI")));
    // Restores the global path on every way out, including the early return of a failed ASSERT.
    const auto restore = qScopeGuard([] { SetKategorieIniPath(QString()); });
    // "AB" begins with "A", so a search for part of the text instead of a whole name would be
    // caught.
    SaveKategorieIni(QStringLiteral("Kontrahent"), {QStringLiteral("A"), QStringLiteral("AB")});

    // A and AB listed, the text "A;" ticks only A; a name of the text that
    // is not in the file joins the list and the file on OK.
    TSelectKategorieDlg select(QStringLiteral("Kontrahent"), QStringLiteral("A;Nowa;"));
    ASSERT_EQ(select.List()->count(), 3);
    EXPECT_EQ(select.List()->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(select.List()->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(select.List()->item(2)->checkState(), Qt::Checked);
    select.NameEdit()->setText(QStringLiteral("ab"));
    select.AddName();   // differs from a listed name only by case
    EXPECT_EQ(select.List()->count(), 3);
    pictures(&select, QStringLiteral("kategorie_ini_wybor"),
             {"Kategorie", "&Kategorie", "&Dostępne kategorie", "&Dodaj do listy", "&Wszystkie kategorie"});
    select.List()->item(1)->setCheckState(Qt::Checked);
    // Ticked names come in the order of the list, each closed by ";", the last one too.
    EXPECT_EQ(select.Text(), QStringLiteral("A;AB;Nowa;"));
    select.accept();
    EXPECT_EQ(LoadKategorieIni(QStringLiteral("Kontrahent")), QStringList({"A", "AB", "Nowa"}));

    // Cancel changes neither the file nor the text.
    QString text = QStringLiteral("A;");
    {
        // The inner block ends the cancelled dialog before the file is read, so its destruction is
        // covered as well.
        TSelectKategorieDlg cancelled(QStringLiteral("Kontrahent"), QStringLiteral("Inna;"));
        cancelled.reject();
    }
    EXPECT_EQ(LoadKategorieIni(QStringLiteral("Kontrahent")), QStringList({"A", "AB", "Nowa"}));

    // Removing a name and OK: it does not come back.
    TKategorieDlg edit(QStringLiteral("Kontrahent"));
    pictures(&edit, QStringLiteral("kategorie_ini_lista"), {"Kategorie", "&Nowa kategoria", "&Dodaj", "&Usuń"});
    // Both the current row and the selection are set, so the removal has the name "A" either way.
    edit.List()->setCurrentRow(0);
    edit.List()->currentItem()->setSelected(true);
    edit.RemoveName();
    edit.NameEdit()->setText(QStringLiteral("Zet"));
    edit.AddName();
    edit.accept();
    // "A" is gone, the others keep their order and the added name stands last.
    EXPECT_EQ(LoadKategorieIni(QStringLiteral("Kontrahent")), QStringList({"AB", "Nowa", "Zet"}));
}

TEST_F(DictionaryWindows, TheBranchTreeRebuildsSymbolsOfAMovedNode)
{
    // "Detal" starts under "Handel", with "Usługi" beside it as the parent it will be moved to.
    exec("INSERT INTO TreeDict (idn, GUID, Id, Symbol, subsymbol, parentGUID) VALUES "
         "(201, 'r', 600, '*', '*', ''), (202, 'h', 600, '*|Handel', 'Handel', 'r'), "
         "(203, 'u', 600, '*|Usługi', 'Usługi', 'r'), (204, 'd', 600, '*|Handel|Detal', 'Detal', 'h')");
    TJSQLClientDataSet cds;
    cds.SetName(QStringLiteral("cdsTreeDictEx"));
    cds.SetSQLConnection(conn.get());
    TShlTreeDictEx shell;
    shell.Setup(&cds, cds.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("T"),
                QStringLiteral("GUID"));
    shell.DictId = 600;
    auto registry = std::make_shared<TMemoryRegistry>();
    Services::Install<IRegistryWin>(registry);
    // Takes the registry service out again even when an ASSERT leaves the test early.
    const auto restore = qScopeGuard([] { Services::Install<IRegistryWin>(nullptr); });
    TETreeDictEx dialog(&shell, QStringLiteral("Branże"), QStringLiteral("d"), true);
    EXPECT_EQ(dialog.CurrentKey(), QStringLiteral("d"));
    pictures(&dialog, QStringLiteral("branze_drzewo"),
             {"Branże", "Włączony tryb edycji", "Nowa pozycja", "Nowa podpozycja", "Usuń pozycję", "Zachowaj",
              "Zachowaj w bazie", "Odśwież wszystko", "Symbol całkowity pozycji w drzewie:", "Klasyfikacja",
              "Handel", "Detal"});
    // True asks for a node below the current one, here "Detal"; the last symbol expected at the
    // end bears this out.
    dialog.AddNode(true);
    // The new node's name is typed into the details panel.
    QLineEdit *name = nullptr;
    // The field has no name known to the test and is found by the default text of a new node. A
    // button with the same caption is no QLineEdit and is not met.
    for (QLineEdit *e : dialog.findChildren<QLineEdit *>())
        if (e->text() == QStringLiteral("Nowa pozycja"))
            name = e;
    // Ends the test before the null pointer would be used.
    ASSERT_NE(name, nullptr);
    name->setText(QStringLiteral("Kioski"));
    // Saves the new node first, so that the move below also has a stored child to carry along.
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_TRUE(cds.Locate(QStringLiteral("GUID"), Variant(QStringLiteral("d"))));
    cds.Edit();
    // The parent is changed in the data set, not through the tree; Symbol still holds the old path
    // until the second accept rebuilds it.
    cds.FieldByName(QStringLiteral("parentGUID"))->SetAsString(QStringLiteral("u"));
    cds.Post();
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted)
        << services.Screen->Calls.join(u'\n').toStdString();
    // Moving "Detal" from "Handel" to "Usługi" renews two symbols, its own and that of "Kioski"
    // below it, while "Handel" remains without children.
    EXPECT_EQ(probe("SELECT GROUP_CONCAT(Symbol ORDER BY Symbol SEPARATOR ', ') FROM TreeDict WHERE Id = 600"),
              QStringLiteral("*, *|Handel, *|Usługi, *|Usługi|Detal, *|Usługi|Detal|Kioski"));
}


TEST_F(DictionaryWindows, ACategoryDraggedUnderAnotherParentMovesWithItsPath)
{
    exec("DELETE FROM kategorie_def WHERE Rodzaj_Kat = 'OKNO'");
    exec("INSERT INTO kategorie_def (GUID, ParentGUID, Symbol, Nazwa, Path, Rodzaj_Kat) VALUES "
         "('w1', 'ALL', 'Klienci', 'Klienci firmy', 'Klienci', 'OKNO'), "
         "('w2', 'w1', 'Hurt', 'Hurt', 'Klienci|Hurt', 'OKNO'), ('w3', 'ALL', 'Dostawcy', '', 'Dostawcy', 'OKNO')");
    TKategorieDB service;
    service.Prepare(QStringLiteral("OKNO"), true, false);
    TShellKategorie_def *shell = service.EditShell();
    if (!shell->IsActive())
        shell->RefreshCycle(false);
    TKategorieDialogRequest request{TKategorieMode::Edit, shell, false};
    TEKategorieGUI dialog(request, &service);
    TParentKeyTreeModel *model = dialog.Model();
    EXPECT_EQ(dialog.Tree()->model(), model);
    // The text of the parent node as the model sees it, so the checks follow the tree and not the
    // table.
    const auto parentText = [&](const char *guid) { return model->IndexOf(QString::fromLatin1(guid)).parent().data(); };
    EXPECT_EQ(dialog.Tree()->dragDropMode(), QAbstractItemView::InternalMove);
    // Under its own child, or under its own parent: refused, nothing changes.
    EXPECT_FALSE(dialog.MoveCategory(QStringLiteral("w1"), QStringLiteral("w2")));
    EXPECT_FALSE(dialog.MoveCategory(QStringLiteral("w2"), QStringLiteral("w1")));
    EXPECT_EQ(model->rowCount(), 2);
    EXPECT_EQ(parentText("w2").toString(), QStringLiteral("Klienci - Klienci firmy"));
    // The moved row keeps its model index's identity: no reset.
    const QPersistentModelIndex moved = model->IndexOf(QStringLiteral("w3"));
    ASSERT_TRUE(dialog.MoveCategory(QStringLiteral("w3"), QStringLiteral("w2")));
    EXPECT_EQ(QString(model->IndexOf(QStringLiteral("w3")).parent().data(TParentKeyTreeModel::GuidRole).toString()),
              QStringLiteral("w2"));
    EXPECT_EQ(moved, model->IndexOf(QStringLiteral("w3")));
    // Only "w1" is left at the top; "w3" now stands below "w2".
    EXPECT_EQ(model->rowCount(), 1);
    dialog.ApplyEdits();
    // The path is the new parent's path, "|" and the category's own symbol: "Klienci|Hurt" and
    // "Dostawcy".
    EXPECT_EQ(probe("SELECT CONCAT(ParentGUID, ' ', Path) FROM kategorie_def WHERE GUID = 'w3'"),
              QStringLiteral("w2 Klienci|Hurt|Dostawcy"));
    // Back to the top level.
    ASSERT_TRUE(dialog.MoveCategory(QStringLiteral("w3"), QString()));
    EXPECT_EQ(model->rowCount(), 2);
    dialog.ApplyEdits();
    EXPECT_EQ(probe("SELECT CONCAT(ParentGUID, ' ', Path) FROM kategorie_def WHERE GUID = 'w3'"),
              QStringLiteral("ALL Dostawcy"));
}
