// The posting templates' place on the real server: the lines show the
// columns of the template's kind, a new template edits its lines (none are
// inserted), a template is saved header first with its lines, a cancelled
// one stores nothing, and the lines go with a deleted template.

#include "support/ValueListsFixture.h"

#include "dictionaries/slowniki/D_Slowniki.h"
#include "dictionaries/slowniki/windows/DBPlacesWzorceDek.h"
#include "dictionaries/slowniki/windows/DBPlacesWzorceDekAlokacji.h"
#include "dictionaries/slowniki/windows/EWzorceDekPo.h"
#include "dictionaries/slowniki/PlanKontServices.h"
#include "dictionaries/slowniki/PostingTemplates.h"
#include "db/ClientDataSet.h"
#include "dictionaries/register/windows/DictionaryPlaces.h"

#include "appmodules/ModuleClasses.h"
#include "places/D_GUI_Sorvan.h"

#include "grids/JDBGrid.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "records/DBEdit.h"
#include "shells/ClientDataSetBrowseShell.h"
#include "support/ModalDriver.h"
#include "support/Picture.h"

#include <QAction>
#include <QComboBox>
#include <QTest>

namespace {

// Answers a fixed year, so the row counts and the rok values expected below stay the same whenever
// the tests run.
class Year2026 : public TLocalPlanKont {
public:
    int ActiveYear() override { return 2026; }
};

// Every test starts from the same three templates and from places built anew in SetUp. The place
// under test is fetched from the registrations made there and is not owned by the fixture.
class TemplatesPlace : public ValueListsFixture {
protected:
    void SetUp() override
    {
        ValueListsFixture::SetUp();
        // Both tables are emptied first because the tests compare exact counts. What remains is
        // two templates of 2026, kind 0 with two lines and kind 2 with one, and a 2025 template
        // without lines that the year filter has to leave out.
        for (const char *sql :
             {"DELETE FROM wzordekr", "DELETE FROM wzordekrpo",
              "INSERT INTO wzordekr (GUID, symbol, nazwa, rodzaj, rok) VALUES "
              "('{W0}', 'SPR', 'Sprzedaż', 0, 2026), ('{W2}', 'PL', 'Płace', 2, 2026), ('{W5}', 'OLD', 'Stary', 0, 2025)",
              "INSERT INTO wzordekrpo (GUID, wzordekrGUID, symbol, LP, konto, magazyn, rok) VALUES "
              "('{L1}', '{W0}', 'SPR', 1, '*|201', 1, 2026), ('{L2}', '{W0}', 'SPR', 2, '*|700', 0, 2026), "
              "('{L3}', '{W2}', 'PL', 1, '*|231', 0, 2026)"})
            exec(sql);
        // The year's service goes in before the module, the registrations and the registry, so
        // whatever these build can already ask for it.
        Services::Install<IPlanKont>(std::make_shared<Year2026>());
        ApplicationModules().Adopt(std::make_unique<TDSlowniki>(), QStringLiteral("DSlowniki"));
        AddDictionaryPlaceRegistrations();
        registry = std::make_unique<TDGUI_Sorvan>();
        place = PlaceWzorceDek();
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the places go while the module and the year's
        // service still exist, and the base fixture goes last.
        registry.reset();
        ApplicationModules().DestroyAll();
        Services::Install<IPlanKont>(nullptr);
        ValueListsFixture::TearDown();
    }
    // Reads the lines shell as the last OpenEditShell left it, so the answer belongs to the
    // template opened most recently.
    bool visible(const char *field) const
    {
        return place->LinesShell()->GetDataSet()->FieldByName(QString::fromLatin1(field))->Visible();
    }
    std::unique_ptr<TDGUI_Sorvan> registry;
    TDBPlacesWzorceDek *place = nullptr;
};

}   // namespace

TEST_F(TemplatesPlace, TheLinesShowTheColumnsOfTheTemplatesKind)
{
    ASSERT_NE(place, nullptr);
    place->BrowseShell()->OpenIfClosed(false);
    // {W0} and {W2} are counted; {W5} has rok 2025 and stays out.
    EXPECT_EQ(place->GetTemplatesDataSet()->RecordCount(), 2) << "the active year's templates";
    ASSERT_TRUE(place->OpenEditShell(Variant(QStringLiteral("{W0}")), pemEdit, Variant(0), 0));
    EXPECT_EQ(place->LinesShell()->GetDataSet()->RecordCount(), 2);
    EXPECT_TRUE(visible("magazyn") && visible("wyroznik"));
    // EXPECT_FALSE over an "or" demands that both columns are hidden; one visible column is enough
    // to fail.
    EXPECT_FALSE(visible("procent") || visible("nazwa_skladnika"));
    // The same place is opened again for the other kind, so columns shown for kind 0 have to be
    // hidden again and the hidden ones shown.
    ASSERT_TRUE(place->OpenEditShell(Variant(QStringLiteral("{W2}")), pemEdit, Variant(0), 0));
    EXPECT_EQ(place->LinesShell()->GetDataSet()->RecordCount(), 1);
    EXPECT_FALSE(visible("magazyn") || visible("wyroznik"));
    EXPECT_TRUE(visible("procent") && visible("nazwa_skladnika"));

    // A new template edits its (no) lines: nothing is inserted among them.
    ASSERT_TRUE(place->OpenEditShell(Variant(), pemNew, Variant(0), 0));
    EXPECT_EQ(place->HeaderShell()->GetDataSet()->State(), dsInsert);
    EXPECT_EQ(place->LinesShell()->GetDataSet()->State(), dsBrowse);
    EXPECT_TRUE(place->LinesShell()->GetDataSet()->IsEmpty());
    // Drops the header that is still in insert state, so it does not linger in the shell.
    place->HeaderShell()->CancelChanges();

    // The lines go with their template, whoever deletes it.
    exec("DELETE FROM wzordekr WHERE GUID = '{W0}'");
    // The delete above is plain SQL that bypasses the place, so {L1} and {L2} can be gone only if
    // the database removes them itself.
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM wzordekrpo WHERE wzordekrGUID = '{W0}'")), QStringLiteral("0"));
}

TEST_F(TemplatesPlace, ANewTemplateIsSavedWithItsLinesAndACancelStoresNothing)
{
    // The handler is set before GUI_Edit because that call runs the window modally and returns
    // only once the handler has closed it.
    WhenModalShown([](QWidget *w) {
        auto *editor = qobject_cast<TEEWzorceDekPo *>(w);
        ASSERT_NE(editor, nullptr);
        editor->EditSymbol->setFocus();
        QTest::keyClicks(editor->EditSymbol, QStringLiteral("PORZ"));
        editor->ActionCancelUpdatesAndExit->trigger();
    });
    EXPECT_FALSE(place->GUI_Edit(Variant(), pemNew, Variant(0), 0));
    // The count takes in all years: the three seeded headers and nothing from the cancelled one.
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM wzordekr")), QStringLiteral("3"));

    WhenModalShown([](QWidget *w) {
        auto *editor = qobject_cast<TEEWzorceDekPo *>(w);
        ASSERT_NE(editor, nullptr);
        editor->EditSymbol->setFocus();
        QTest::keyClicks(editor->EditSymbol, QStringLiteral("ZAK"));
        editor->EditNazwa->setFocus();
        // The apostrophes check that a quote in a typed text reaches the table unchanged.
        QTest::keyClicks(editor->EditNazwa, QStringLiteral("Zakup 'krajowy'"));
        // A new template's kind is chosen; its lines follow it.
        EXPECT_TRUE(editor->ComboRodzaj->isEnabled());
        editor->ComboRodzaj->setCurrentIndex(2);
        // Setting the index from code does not make a QComboBox emit activated, which stands for
        // the user's choice, so the signal is sent by hand.
        emit editor->ComboRodzaj->activated(2);
        EXPECT_TRUE(editor->GLLines->DataSource()->DataSet()->FieldByName(QStringLiteral("procent"))->Visible());
        // Back to kind 0, which is the rodzaj expected in the saved header.
        editor->ComboRodzaj->setCurrentIndex(0);
        emit editor->ComboRodzaj->activated(0);
        TDataSet *lines = editor->GLLines->DataSource()->DataSet();
        // Only the account is filled in; number, symbol and year have to come from the code under
        // test. The accounts are appended in descending order, so LP 1 for *|300 shows that
        // numbering follows entry and not the account.
        for (const char *account : {"*|300", "*|202"}) {
            lines->Append();
            lines->FieldByName(QStringLiteral("konto"))->SetAsString(QString::fromLatin1(account));
            lines->Post();
        }
        EXPECT_TRUE(SavePicture(editor, QStringLiteral("EEWzorceDekPo.png")));
        EXPECT_TRUE(SaveLargePicture(editor, QStringLiteral("EEWzorceDekPo-large.png")));
        editor->ActionApplyUpdatesAndExit->trigger();
    });
    EXPECT_TRUE(place->GUI_Edit(Variant(), pemNew, Variant(0), 0));
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(nazwa, '|', rodzaj, '|', rok) FROM wzordekr WHERE symbol = 'ZAK'")),
              QStringLiteral("Zakup 'krajowy'|0|2026"));
    // The lines are found by joining on wzordekrGUID, so the result also proves that they carry
    // the key of the new header.
    EXPECT_EQ(probe(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(P.LP, ':', P.konto, ':', P.symbol, ':', P.rok) ORDER BY "
                                   "P.LP) FROM wzordekrpo P JOIN wzordekr W ON W.GUID = P.wzordekrGUID "
                                   "WHERE W.symbol = 'ZAK'")),
              QStringLiteral("1:*|300:ZAK:2026,2:*|202:ZAK:2026"));
    // The two seeded templates of 2026 plus ZAK.
    EXPECT_EQ(place->GetTemplatesDataSet()->RecordCount(), 3) << "the list is read again";
}

TEST_F(TemplatesPlace, AllocationTemplatesOfTheYearAreMadeWithTheirDefaults)
{
    exec("DELETE FROM wzordekr_alokacje");
    exec("INSERT INTO wzordekr_alokacje (GUID, Symbol, Opis, rok) VALUES ('{A1}', 'K5', 'Koszty 5', 2026), "
         "('{A0}', 'K4', 'Koszty 4', 2025)");
    // From here on the test uses only the place taken from the rebuilt registry, not the fixture's
    // place, which was fetched before.
    registry.reset();
    registry = std::make_unique<TDGUI_Sorvan>();
    auto *allocations = dynamic_cast<TDBPlacesWzorceDek_Alokacji *>(PlaceSlowniki(TDBPlacesWzorceDek_Alokacji::PlaceId));
    ASSERT_NE(allocations, nullptr);
    allocations->BrowseShell()->OpenIfClosed(false);
    EXPECT_EQ(allocations->BrowseShell()->GetDataSet()->RecordCount(), 1) << "the active year's";

    ASSERT_TRUE(allocations->OpenEditShell(Variant(), pemNew, Variant(0), 0));
    TDataSet *edited = allocations->EditShell()->GetDataSet();
    // Symbol is the one field set by hand; the values read back below must come from the defaults.
    edited->FieldByName(QStringLiteral("Symbol"))->SetAsString(QStringLiteral("K6"));
    edited->Post();
    EXPECT_EQ(allocations->EditShell()->ApplyChanges(-1), 0);
    // In the order of the query: year 2026, formula type 0, A_kwota and C_kwota 1, and A_k0 -1.
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(rok, '|', Typ_formuly, '|', A_kwota, '|', C_kwota, '|', A_k0) FROM "
                                   "wzordekr_alokacje WHERE Symbol = 'K6'")),
              QStringLiteral("2026|0|1|1|-1"));
}

// The lines' commands of the editor over a document template: a new line's
// defaults and side rule, the opposite line, the clone of a line, the
// renumbering in the grid's order (refused while sorted by LP), the texts
// of amount kinds and sides.
TEST_F(TemplatesPlace, TheLinesCommandsKeepTheirNumbersAndSides)
{
    ASSERT_TRUE(place->OpenEditShell(Variant(QStringLiteral("{W0}")), pemEdit, Variant(0), 0));
    TDataSet *lines = place->LinesShell()->GetDataSet();
    // One line as LP:side:amount kind:account:opposite line:warehouse. An empty account leaves two
    // colons together, as in "3:1:5::4:0".
    const auto row = [lines] {
        QStringList f;
        for (const char *n : {"LP", "stronaWN", "rodzajkwoty", "konto", "lp_konto_przeciw", "magazyn"})
            f << lines->FieldByName(QString::fromLatin1(n))->AsString();
        return f.join(u':');
    };
    // Walks the dataset in its current index order and moves the cursor to the end, so a step that
    // needs a certain line must position itself afterwards.
    const auto all = [&] {
        QStringList out;
        for (lines->First(); !lines->Eof(); lines->Next())
            out << row();
        return out.join(u' ');
    };
    lines->Append();
    // Two lines are seeded, so the new one gets LP 3, and its opposite line is preset to 3 + 1 =
    // 4.
    EXPECT_EQ(row(), QStringLiteral("3:1:5::4:0")) << "WN, Netto - Razem, one past the last";
    EXPECT_EQ(lines->FieldByName(QStringLiteral("procent"))->AsFloat(), 100);
    EXPECT_EQ(lines->FieldByName(QStringLiteral("rodzajkwoty"))->DisplayText(), QStringLiteral("Netto - Razem"));
    lines->FieldByName(QStringLiteral("kontoposr"))->SetAsInteger(5);
    EXPECT_EQ(lines->FieldByName(QStringLiteral("kontoposr"))->DisplayText(), QStringLiteral("konto wg wzorca"));
    EXPECT_EQ(lines->FieldByName(QStringLiteral("okres"))->DisplayText(), QStringLiteral("Dowolny"));
    // The side drives the opposite number: switching to 0 clears it, and switching back to 1
    // computes LP + 1 again, here 4.
    lines->FieldByName(QStringLiteral("stronaWN"))->SetAsInteger(0);
    EXPECT_EQ(lines->FieldByName(QStringLiteral("lp_konto_przeciw"))->AsInteger(), 0) << "MA has no opposite line";
    EXPECT_EQ(lines->FieldByName(QStringLiteral("stronaWN"))->DisplayText(), QStringLiteral("MA"));
    lines->FieldByName(QStringLiteral("stronaWN"))->SetAsInteger(1);
    EXPECT_EQ(lines->FieldByName(QStringLiteral("lp_konto_przeciw"))->AsInteger(), 4);
    // SetText takes what the user would type; the field finds the number behind the text. The 58
    // stored here appears in the later listings of this line.
    lines->FieldByName(QStringLiteral("rodzajkwoty"))->SetText(QStringLiteral("VAT - 23%"));
    EXPECT_EQ(lines->FieldByName(QStringLiteral("rodzajkwoty"))->AsInteger(), 58) << "a typed text is kept as its number";
    lines->Post();

    lines->First();   // LP 1, *|201, warehouse 1
    // Starts from the current line, LP 1: the new one takes the next number 4, flips side 1 to 0,
    // keeps warehouse 1 and leaves the account empty.
    PostingTemplates::AddOppositeLine(lines);
    EXPECT_EQ(row(), QStringLiteral("4:0:0::0:1")) << "the other side, no account";
    // The current line is now the one just added, so the clone repeats LP 4 under number 5.
    PostingTemplates::CloneLine(lines);
    EXPECT_EQ(row(), QStringLiteral("5:0:0::0:1"));
    EXPECT_EQ(all(), QStringLiteral("1:1:0:*|201:4:1 2:1:0:*|700:0:0 3:1:58::4:0 4:0:0::0:1 5:0:0::0:1"));

    // A non-empty answer is the refusal text; an empty one means that the lines were renumbered.
    EXPECT_FALSE(PostingTemplates::RenumberLines(lines, QStringLiteral("lp")).isEmpty());
    auto *cds = dynamic_cast<TClientDataSet *>(lines);
    ASSERT_NE(cds, nullptr);
    // Renumbering follows the order of the rows, so the dataset has to be sorted by account before
    // the call. Sorting by LP again afterwards lists the result by the new numbers.
    cds->SetIndexFieldNames(QStringLiteral("konto"));
    EXPECT_EQ(PostingTemplates::RenumberLines(lines, QStringLiteral("konto")), QString());
    cds->SetIndexFieldNames(QStringLiteral("LP"));
    EXPECT_EQ(all(), QStringLiteral("1:1:58::4:0 2:0:0::0:1 3:0:0::0:1 4:1:0:*|201:4:1 5:1:0:*|700:0:0"));
    place->LinesShell()->CancelChanges();
    place->HeaderShell()->CancelChanges();
}

// A symbol another template of the year holds is refused at the save and
// the editor stays open; a symbol of another year only is saved.
TEST_F(TemplatesPlace, ASymbolOfAnotherTemplateOfTheYearIsRefused)
{
    // PL belongs to {W2} of 2026 and must be refused; OLD belongs only to {W5} of 2025 and may be
    // used again.
    for (const auto &[symbol, saved] : {std::pair{"PL", false}, std::pair{"OLD", true}}) {
        services.Screen->Calls.clear();
        bool stayed = false;
        // The symbol is copied into s because C++17 does not let a lambda capture a structured
        // binding directly. The flag stayed is captured by reference and is read after GUI_Edit
        // returns.
        WhenModalShown([&, s = symbol](QWidget *w) {
            auto *editor = qobject_cast<TEEWzorceDekPo *>(w);
            ASSERT_NE(editor, nullptr);
            editor->EditSymbol->setFocus();
            QTest::keyClicks(editor->EditSymbol, QString::fromLatin1(s));
            editor->ActionApplyUpdatesAndExit->trigger();
            // A refused save leaves the window open, so it is cancelled here; otherwise the modal
            // call would not return.
            stayed = editor->isVisible();
            if (stayed)
                editor->ActionCancelUpdatesAndExit->trigger();
        });
        EXPECT_EQ(place->GUI_Edit(Variant(), pemNew, Variant(0), 0), saved) << symbol;
        EXPECT_EQ(stayed, !saved) << symbol;
        EXPECT_EQ(services.Screen->Calls.filter(QStringLiteral("już istnieje")).size(), saved ? 0 : 1) << symbol;
        // For PL only the seeded row remains, giving 1; for OLD the 2025 row and the new one make
        // 2.
        EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM wzordekr WHERE symbol = '%1'").arg(QString::fromLatin1(symbol))),
                  saved ? QStringLiteral("2") : QStringLiteral("1"))
            << symbol;
    }
}

// A payroll line's amount kind decides whether it keeps a pay component or
// a distinguisher.
TEST_F(TemplatesPlace, APayrollLinesAmountKindClearsWhatItDoesNotTake)
{
    ASSERT_TRUE(place->OpenEditShell(Variant(QStringLiteral("{W2}")), pemEdit, Variant(0), 0));   // kind 2
    TDataSet *lines = place->LinesShell()->GetDataSet();
    lines->First();
    lines->Edit();
    // Both fields are filled first, so that each clearing below can be seen.
    lines->FieldByName(QStringLiteral("GUID_definicja_skladnika_placy"))->SetAsString(QStringLiteral("{S1}"));
    lines->FieldByName(QStringLiteral("wyroznik"))->SetAsString(QStringLiteral("W1"));
    // Kind 16 empties the pay component and keeps the distinguisher; kind 1 then empties the
    // distinguisher as well.
    lines->FieldByName(QStringLiteral("rodzajkwoty"))->SetAsInteger(16);
    EXPECT_EQ(lines->FieldByName(QStringLiteral("GUID_definicja_skladnika_placy"))->AsString(), QString());
    EXPECT_EQ(lines->FieldByName(QStringLiteral("wyroznik"))->AsString(), QStringLiteral("W1"));
    EXPECT_EQ(lines->FieldByName(QStringLiteral("rodzajkwoty"))->DisplayText(), QStringLiteral("składniki zlecenia - wyróżniki"));
    lines->FieldByName(QStringLiteral("rodzajkwoty"))->SetAsInteger(1);
    EXPECT_EQ(lines->FieldByName(QStringLiteral("wyroznik"))->AsString(), QString());
    // The open row edit is given up first, then the pending changes of lines and header, so
    // nothing of this test is stored.
    lines->Cancel();
    place->LinesShell()->CancelChanges();
    place->HeaderShell()->CancelChanges();
}
