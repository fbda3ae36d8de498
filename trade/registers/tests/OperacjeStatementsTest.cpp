// The operations register's statements: the VAT register of sales and
// purchases (the documents the person sees, a cancelled number shown as the
// corrected one's), the search for goods issue notes below zero, and the
// question before a register is read with no filter switched on. Reached
// through the register's menu and pictured.

#include "trade/registers/windows/F_DBCSprzedaz.h"
#include "trade/registers/windows/NewDocumentPlaces.h"
#include "trade/registers/windows/OperacjeStatementActions.h"

#include "trade/documents/D_Operacje.h"
#include "trade/documents/OperKinds.h"
#include "trade/documents/OPNGInfo.h"
#include "trade/documents/OperListRoutines.h"
#include "trade/documents/ShellOperacje.h"
#include "trade/documents/tests/DocumentFixture.h"
#include "goods/delta/D_OperDelta.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/SqlResult.h"
#include "db/ClientDataSet.h"
#include "dialogs/EDBChoice.h"
#include "filters/FilterConteners.h"
#include "filters/FilterItem.h"
#include "grids/JDBGrid.h"
#include "mainwin/PlaceDispatcher.h"
#include "places/D_GUI_Sorvan.h"
#include "services/FiltersEditor.h"
#include "support/ModalDriver.h"
#include "support/Picture.h"

#include <QAction>
#include <QApplication>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

// The filter dialog as the user leaves it: Edit may change the filters,
// Accept says whether OK was pressed.
class TestFiltersEditor : public IFiltersEditor {
public:
    // Counts the call, lets the test's Edit change the filters, then answers with Accept. Edit
    // runs even when Accept is false, so a cancelled dialog may still have touched the filters,
    // and the code under test has to go by the returned value.
    bool EditFilters(TFilterConteners *Filters) override
    {
        ++Shown;
        if (Edit)
            Edit(Filters);
        return Accept;
    }
    bool Accept = true;
    int Shown = 0;
    // May be left empty; the filters then stay as the caller passed them.
    std::function<void(TFilterConteners *)> Edit;
};

// Every test here reads one seeded set of documents as the user EWA, a member of group G1. Most
// rows exist to be left out of some list for a single reason: another group, deletion, another
// month, another warehouse or a sum above zero. Adding or changing a row can therefore alter the
// expected lists of several tests at once.
class OperacjeStatements : public DocumentController {
protected:
    void SetUp() override
    {
        DocumentController::SetUp();
        // The rights live in a second database named after the current one with _auth added; the
        // backticks are part of the string, so it can be put straight into SQL.
        auth = u"`%1_auth`"_s.arg(Db().Name());
        // Ewa sees group G1. V1 an invoice, V2 a cancelled number
        // correcting V1, V3 a number written in small letters, V4 another
        // group's, V5 deleted, V6 a purchase, V7 of an earlier VAT month.
        exec("INSERT INTO opng (idn, GUID, rodzaj, grupaoper, ugrpGUID, nrdokfin, KontrNazwa, Kontrnip, datawystaw, "
             "data_vat, netto, vat, brutto, tabwartnetto1, tabwartvat1, korektaGUID, deleted, zmagazynu, tymczasowa) "
             "VALUES "
             "(10, '{V1}', 1, 0, '{G1}', 'FV 10', 'Odbiorca', '5260001246', CURDATE(), CURDATE(), 100, 23, 123, 100, "
             "23, '', 0, 1, 0), "
             "(11, '{V2}', 1, 0, '{G1}', 'ANUL/FV 11', 'Odbiorca', '', CURDATE(), CURDATE(), -100, -23, -123, -100, "
             "-23, '{V1}', 0, 1, 0), "
             "(12, '{V3}', 1, 0, '{G1}', 'anul/fv 12', 'Odbiorca', '', CURDATE(), CURDATE(), 10, 2.3, 12.3, 10, 2.3, "
             "'', 0, 1, 0), "
             "(13, '{V4}', 1, 0, '{G2}', 'FV 13', 'Inny', '', CURDATE(), CURDATE(), 5, 0, 5, 0, 0, '', 0, 1, 0), "
             "(14, '{V5}', 1, 0, '{G1}', 'FV 14', 'Odbiorca', '', CURDATE(), CURDATE(), 5, 0, 5, 0, 0, '', 1, 1, 0), "
             "(15, '{V6}', 5, 1, '{G1}', 'FZ 15', 'Dostawca', '', CURDATE(), CURDATE(), 40, 9.2, 49.2, 40, 9.2, '', 0, "
             "1, 0), "
             "(16, '{V7}', 1, 0, '{G1}', 'FV 16', 'Odbiorca', '', CURDATE(), CURDATE() - INTERVAL 2 MONTH, 1, 0, 1, 0, "
             "0, '', 0, 1, 0), "
             // Goods issue notes: N1 in warehouse 1 and N2 in 2 with a goods
             // below zero, N3 of three weeks ago, N4 another group's, N5 a
             // note whose goods stay above zero.
             "(20, '{N1}', 10, 2, '{G1}', 'WZ 20', 'Odbiorca', '', CURDATE() - INTERVAL 2 DAY, NULL, 0, 0, 0, 0, 0, '', "
             "0, 1, 0), "
             "(21, '{N2}', 10, 2, '{G1}', 'WZ 21', 'Odbiorca', '', CURDATE() - INTERVAL 1 DAY, NULL, 0, 0, 0, 0, 0, '', "
             "0, 2, 0), "
             "(22, '{N3}', 10, 2, '{G1}', 'WZ 22', 'Odbiorca', '', CURDATE() - INTERVAL 20 DAY, NULL, 0, 0, 0, 0, 0, "
             "'', 0, 1, 0), "
             "(23, '{N4}', 10, 2, '{G2}', 'WZ 23', 'Inny', '', CURDATE() - INTERVAL 1 DAY, NULL, 0, 0, 0, 0, 0, '', 0, "
             "1, 0), "
             "(24, '{N5}', 10, 2, '{G1}', 'WZ 24', 'Odbiorca', '', CURDATE() - INTERVAL 1 DAY, NULL, 0, 0, 0, 0, 0, '', "
             "0, 1, 0), "
             // A correction taking goods back is no note.
             "(25, '{K1}', 3, 0, '{G1}', 'KOR 25', 'Odbiorca', '', CURDATE() - INTERVAL 1 DAY, NULL, 0, 0, 0, 0, 0, '', "
             "0, 1, 0)");
        // V8 has no VAT date: its VAT falls on its sale's date.
        exec("INSERT INTO opng (idn, GUID, rodzaj, grupaoper, ugrpGUID, nrdokfin, KontrNazwa, datawystaw, datasprzed, "
             "data_vat, netto, vat, brutto, zmagazynu, tymczasowa) VALUES "
             "(17, '{V8}', 1, 0, '{G1}', 'FV 17', 'Odbiorca', CURDATE(), CURDATE(), NULL, 10, 2.3, 12.3, 1, 0)");
        // The sums per note and goods decide the search below. N1 has -3 of T1 and 5 of T2, so one
        // goods is below zero. N5 has -2 and 3 of the same goods, which makes 1, so a search that
        // looked at single positions would report it wrongly.
        exec("INSERT INTO oppo (idn, GUID, GUIDNg, IdnTowr, lp, ilosc, wartnet) VALUES "
             "(1, '{N1-1}', '{N1}', '{T1}', 1, -3, -30), (2, '{N1-2}', '{N1}', '{T2}', 2, 5, 50), "
             "(3, '{N2-1}', '{N2}', '{T1}', 1, -1, -10), (4, '{N3-1}', '{N3}', '{T1}', 1, -4, -40), "
             "(5, '{N4-1}', '{N4}', '{T1}', 1, -2, -20), (6, '{N5-1}', '{N5}', '{T1}', 1, -2, -20), "
             "(7, '{N5-2}', '{N5}', '{T1}', 2, 3, 30), (8, '{K1-1}', '{K1}', '{T1}', 1, -1, -10)");
        // EWA's earlier memberships and rights are removed first, so that what she sees follows
        // from the two groups added here. This is done before her session is opened.
        for (const QString &sql :
             {u"DELETE FROM %1.grupy_osob WHERE osobaGUID = 'EWA'"_s,
              u"DELETE FROM %1.uprawnienia WHERE osobaGUID = 'EWA'"_s,
              u"INSERT INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('EWA', 'EWA'), ('EWA', '{G1}')"_s})
            exec(sql.arg(auth));
        LogProgramSession(u"EWA"_s, u"ewa"_s);
        ResetOperKinds();
        AddNewDocumentPlaceRegistrations();
        places = std::make_unique<TDGUI_Sorvan>();
        editor = std::make_shared<TestFiltersEditor>();
        // The test keeps its own pointer to the editor, so it can change the answers after the
        // installation and also put the same object back after removing it.
        Services::Install<IFiltersEditor>(editor);
    }
    void TearDown() override
    {
        // Taken down before the base fixture, the reverse of SetUp, which starts with the base.
        Services::Install<IFiltersEditor>(nullptr);
        places.reset();
        FreeOperDelta();
        ResetOperKinds();
        DocumentController::TearDown();
    }
    // The window as node 2000 opens it, shown and activated.
    std::unique_ptr<TFDBCSprzedaz> open()
    {
        // The dispatcher lives just for this call, while the window goes on in the returned
        // unique_ptr, which destroys it at the end of the test.
        TPlaceDispatcher dispatcher(nullptr);
        dispatcher.Execute(TFDBCSprzedaz::SysId);
        std::unique_ptr<TFDBCSprzedaz> w(qobject_cast<TFDBCSprzedaz *>(dispatcher.FindFormBySysId(TFDBCSprzedaz::SysId)));
        // EXPECT is used because gtest's ASSERT macros work only in functions returning void. A
        // null window is returned as it is, and the caller must check it.
        EXPECT_NE(w, nullptr);
        if (!w)
            return w;
        w->resize(1100, 700);
        w->show();
        w->Activated();
        QApplication::processEvents();
        return w;
    }
    // Reads one field of every row in the dataset's own order, so a comparison of the joined list
    // checks the sorting as well. The cursor is left at the end, and no rows give an empty list,
    // which joins to an empty string.
    static QStringList column(TDataSet *ds, const QString &name)
    {
        QStringList out;
        for (ds->First(); !ds->Eof(); ds->Next())
            out << ds->FieldByName(name)->AsString();
        return out;
    }
    QString auth;
    std::unique_ptr<TDGUI_Sorvan> places;
    std::shared_ptr<TestFiltersEditor> editor;
};

// Each row of the table sets the side, the dialog's answer and the month filter, and names the
// documents expected in order. V2 corrects V1, so it is listed as A/FV 10. V3 corrects nothing and
// keeps its number, in capitals. KOR 25 was given neither a VAT date nor a sale date: it comes
// first when every month is read and drops out once the month filter is on. FV 13 and FV 14 appear
// nowhere, being another group's and deleted.
TEST_F(OperacjeStatements, TheVatRegisterListsTheSeenDocumentsOfItsSideAndMonth)
{
    TDOperacje module;
    const struct {
        const char *name;
        bool sales, accept, monthOnly;
        const char *numbers;   // nrdokumentu in the statement's order
    } cases[] = {
        {"the dialog cancelled", true, false, true, ""},
        {"sales of every month", true, true, false, "KOR 25,FV 16,A/FV 10,ANUL/FV 12,FV 10,FV 17"},
        {"purchases of the month", false, true, true, "FZ 15"},
        {"sales of the month", true, true, true, "A/FV 10,ANUL/FV 12,FV 10,FV 17"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Closed before each turn, so that Active() below speaks of this call and not of the one
        // before.
        module.cdsRejVat->Close();
        editor->Accept = c.accept;
        // Holds the table's row by reference; this is valid because the table lives until the end
        // of the test, longer than any call of the editor made here.
        editor->Edit = [&c](TFilterConteners *f) {
            f->Filters()->ItemByName(u"data_vat"_s)->SetActive(c.monthOnly);
        };
        const bool opened = module.OpenVatRegister(c.sales);
        // The return value has to follow the dialog: true when the filters were accepted, false
        // when it was cancelled, and then nothing is opened.
        EXPECT_EQ(opened, c.accept);
        if (!c.accept) {
            EXPECT_FALSE(module.cdsRejVat->Active());
            continue;
        }
        ASSERT_TRUE(module.cdsRejVat->Active()) << shown().toStdString();
        EXPECT_EQ(column(module.cdsRejVat, u"nrdokumentu"_s).join(u','), QString::fromUtf8(c.numbers));
    }
    // Without a filter dialog in the program the VAT month is asked: the
    // month two months back holds FV 16 alone; a cancel reads nothing.
    Services::Install<IFiltersEditor>(nullptr);
    // The answer prepared for the month question: a day 62 days back, which is usually, but not
    // always, in the month two months back.
    services.Screen->Values = {Variant::FromDateTime(DateOf(Now()) - 62)};
    // On 15 March 62 days back falls in January, the same month as two months back. On 1 August it
    // is 31 May, while two months back is 1 June. The list is compared only when the months agree,
    // so the test does not depend on the day it runs.
    auto r = conn->ExecuteQuery(u"SELECT DATE_FORMAT(CURDATE() - INTERVAL 62 DAY, '%Y-%m') = "
                                "DATE_FORMAT(CURDATE() - INTERVAL 2 MONTH, '%Y-%m')"_s);
    const bool sameMonth = r && r->RowCount() && VarToStr(r->Value(0, 0)) == u"1"_s;
    ASSERT_TRUE(module.OpenVatRegister(true));
    if (sameMonth) {
        EXPECT_EQ(column(module.cdsRejVat, u"nrdokumentu"_s).join(u','), u"FV 16"_s);
    }
    EXPECT_TRUE(shown().contains(u"ChooseMonthYear:Rejestr VAT za miesiąc"_s)) << shown().toStdString();
    // With no value prepared the month question counts as cancelled, and the register must report
    // that it was not opened.
    services.Screen->Values = {};
    EXPECT_FALSE(module.OpenVatRegister(true));
    Services::Install<IFiltersEditor>(editor);
    services.Screen->Values = {};
    // Replaces the last table row's handler and switches the month filter off, so the labels are
    // checked on the sales of every month.
    editor->Edit = [](TFilterConteners *f) { f->Filters()->ItemByName(u"data_vat"_s)->SetActive(false); };
    ASSERT_TRUE(module.OpenVatRegister(true));
    // The kind shows as its symbol; the net of the first rate is labelled.
    module.cdsRejVat->First();
    // The field keeps the number of the kind and changes just its displayed text. The second
    // comparison shows that the text really differs from the stored value.
    TField *kind = module.cdsRejVat->FieldByName(u"rodzaj"_s);
    EXPECT_EQ(kind->DisplayText(), RodzajToSymbol(kind->AsInteger()));
    EXPECT_NE(kind->DisplayText(), kind->AsString());
    EXPECT_EQ(module.cdsRejVat->FieldByName(u"tabwartnetto1"_s)->DisplayLabel(), u"Netto st. 1"_s);
}

// A warehouse of -1 means any. The rows come by date of issue: WZ 22 is 20 days old, so it is
// absent for a week and first for a month, before WZ 20 and WZ 21. WZ 23 belongs to another group,
// WZ 24 adds up to 1 and KOR 25 is a correction, so none of them is listed. Every note is older
// than today, which leaves the last case empty.
TEST_F(OperacjeStatements, NotesBelowZeroAreThoseSeenAfterTheDayInTheWarehouse)
{
    TDOperacje module;
    const struct {
        const char *name;
        int daysBack, warehouse;
        const char *numbers;
    } cases[] = {
        {"a week, any warehouse", 7, -1, "WZ 20,WZ 21"},
        {"a week, warehouse 1", 7, 1, "WZ 20"},
        {"a month, any warehouse", 30, -1, "WZ 22,WZ 20,WZ 21"},
        {"from today", 0, -1, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Subtracting a whole number from a date goes back that many days; DateOf removes the
        // time, so the limit is the start of the day.
        auto rows = module.OpenNegativeWZ(DateOf(Now()) - c.daysBack, c.warehouse);
        QStringList got = column(rows.get(), u"nrdokfin"_s);
        EXPECT_EQ(got.join(u','), QString::fromLatin1(c.numbers));
    }
    // A row per goods below zero: WZ 20's other goods is above zero.
    auto rows = module.OpenNegativeWZ(DateOf(Now()) - 7, 1);
    // With warehouse 1 this leaves WZ 20 alone, and in it T1 with -3; the 5 of T2 must not add a
    // row or raise the sum to 2.
    ASSERT_EQ(rows->RecordCount(), 1);
    EXPECT_EQ(rows->FieldByName(u"SumIlosc"_s)->AsFloat(), -3.0);
    EXPECT_EQ(rows->FieldByName(u"SumIlosc"_s)->DisplayLabel(), u"Ilość na (-)"_s);
    // The identifier stays in the dataset for code that needs it, but is not shown as a column.
    EXPECT_FALSE(rows->FieldByName(u"GUID"_s)->Visible());
}

TEST_F(OperacjeStatements, TheRegistersMenuShowsTheVatRegisterAndFindsANoteBelowZero)
{
    auto w = open();
    ASSERT_NE(w, nullptr);
    QAction *vat = w->findChild<QAction *>(u"ActionRejestrVatSprzedazy"_s);
    ASSERT_NE(vat, nullptr);
    EXPECT_TRUE(w->MenuDane->actions().contains(vat));
    // The register's window is the tax area's: the command hands it the
    // side and the filters the user chose; without it the user is told.
    vat->trigger();
    EXPECT_TRUE(shown().contains(u"Rejestry VAT prowadzi moduł podatkowy"_s)) << shown().toStdString();
    // The missing window is noticed before the filters are asked for, so the user does not fill in
    // a dialog for nothing.
    EXPECT_EQ(editor->Shown, 0);
    int opened = 0;
    // VatRegisterWindow gives access to a replaceable handler shared by the whole class. The
    // lambda refers to local variables, so it is taken out right after the command; left in place
    // it would outlive them.
    TDOperacje::VatRegisterWindow() = [&](bool sales, TFilterConteners *filters) {
        ++opened;
        EXPECT_TRUE(sales);
        // The same object is expected, not an equal copy, so the window receives the filters as
        // the user left them in the dialog.
        EXPECT_EQ(filters, w->Module()->FCRejVat);
    };
    vat->trigger();
    TDOperacje::VatRegisterWindow() = nullptr;
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(editor->Shown, 1);

    // The notes below zero: the day asked, the note chosen, the register on it.
    QAction *negative = w->findChild<QAction *>(u"ActionSzukajUjemnychWZ"_s);
    ASSERT_NE(negative, nullptr);
    // The answer to the date question and the handler for the choice dialog are both prepared
    // before the command is triggered, because the trigger returns only after the dialogs are
    // closed.
    services.Screen->Values = {Variant::FromDateTime(DateOf(Now()) - 7)};
    WhenModalShown([&](QWidget *dialog) {
        auto *choice = qobject_cast<TEDBChoice *>(dialog);
        ASSERT_NE(choice, nullptr);
        EXPECT_TRUE(SavePicture(dialog, u"WybierzUjemneWZ.png"_s));
        EXPECT_TRUE(SaveLargePicture(dialog, u"WybierzUjemneWZ_large.png"_s));
        // WZ 21 is the second of the two notes found, so a register that simply went to the first
        // one would fail the check below.
        choice->GL->DataSet()->Locate(u"nrdokfin"_s, Variant(u"WZ 21"_s));
        choice->accept();
    });
    negative->trigger();
    EXPECT_TRUE(shown().contains(u"EditDate:Podaj datę od której szukasz"_s)) << shown().toStdString();
    EXPECT_EQ(w->Shell()->GetDataSet()->FieldByName(u"nrdokfin"_s)->AsString(), u"WZ 21"_s);
    // Nothing after today: said, the register stays.
    services.Screen->Values = {Variant::FromDateTime(DateOf(Now()))};
    negative->trigger();
    EXPECT_TRUE(shown().contains(u"Nie znaleziono dokumentów z ilością ujemną"_s)) << shown().toStdString();
    EXPECT_EQ(w->Shell()->GetDataSet()->FieldByName(u"nrdokfin"_s)->AsString(), u"WZ 21"_s);
}

// A document's trip is shown when the trip belongs to the person's group and is not deleted. The
// seeded cases cover a visible trip, one of group G2, a deleted one, an identifier that matches no
// trip, and a document without a trip.
TEST_F(OperacjeStatements, TheRegistersTripIsTheDocumentsTripAsThePersonsGroupsSeeIt)
{
    exec("DELETE FROM crm_spedycje");
    exec("DELETE FROM crm_commisions WHERE GUID IN ('{TR1}', '{TR2}', '{TR3}')");
    exec("INSERT INTO crm_commisions (GUID, temat, deleted) VALUES ('{TR1}', 'Trasa 1', 0), ('{TR2}', 'Obca', 0), "
         "('{TR3}', 'Usunięta', 1)");
    exec("INSERT INTO crm_spedycje (commisionGUID, nrwewn, ugrpguid) VALUES ('{TR1}', 'WYJ 1/2026', '{G1}'), "
         "('{TR2}', 'WYJ 2/2026', '{G2}'), ('{TR3}', 'WYJ 3/2026', '{G1}')");
    // The ELSE branch clears the trip of each remaining document, so FZ 15 stands for a document
    // without one.
    exec("UPDATE opng SET wyjazdGUID = CASE GUID WHEN '{V1}' THEN '{TR1}' WHEN '{V2}' THEN '{TR2}' "
         "WHEN '{V3}' THEN '{TR3}' WHEN '{N1}' THEN '{BRAK}' ELSE '' END");
    const struct {
        const char *number, *trip;
    } cases[] = {{"FV 10", "WYJ 1/2026"}, {"ANUL/FV 11", ""}, {"anul/fv 12", ""}, {"WZ 20", ""}, {"FZ 15", ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        auto r = conn->ExecuteQuery(
            u"SELECT Wyjazd FROM v_opng_rejestr WHERE nrdokfin = '%1'"_s.arg(QString::fromLatin1(c.number)));
        // Exactly one row is required even where the trip is hidden: an unseen trip empties the
        // column but must not remove the document from the register.
        ASSERT_TRUE(r && r->RowCount() == 1);
        EXPECT_EQ(VarToStr(r->Value(0, 0)), QString::fromLatin1(c.trip));
    }
    // The register shows the column.
    TDOperacje module;
    // This module is created without a window, so the dataset gets its connection here, before the
    // register is opened.
    module.cdsOpNgAll->SetSQLConnection(conn.get());
    module.OpenRegister();
    TField *trip = module.cdsOpNgAll->FindField(u"Wyjazd"_s);
    ASSERT_NE(trip, nullptr);
    EXPECT_TRUE(trip->Visible());
    EXPECT_EQ(trip->DisplayLabel(), u"Wyjazd"_s);
}

// The question should come only when the setting is on and no filter is active, and then the
// answer decides whether the register is read. In the first and last rows the prepared answer is
// no, yet the register opens, which shows that nothing was asked.
TEST_F(OperacjeStatements, WithTheSettingTheRegisterAsksBeforeReadingWithoutAFilter)
{
    const struct {
        const char *name;
        bool setting, filterOn, yes;
        bool asked, opened;
    } cases[] = {
        {"setting off", false, false, false, false, true},
        {"no filter, the user says no", true, false, false, true, false},
        {"no filter, the user says yes", true, false, true, true, true},
        {"a filter on", true, true, false, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        reg().WriteBool(TDOperacje::EmptyFilterSetting, c.setting, TOPNGInfo::SettingsPath);
        // Cleared on every turn, so that a message shown for an earlier row is not taken for this
        // one's.
        services.Screen->Calls.clear();
        services.Screen->Answers = {c.yes};
        TDOperacje module;
        // Every filter is switched off first, whatever state a new module starts with; then the
        // issue date filter alone follows the table's row.
        for (int i = 0; i < module.FC->Filters()->Count(); ++i)
            module.FC->Filters()->Item(i)->SetActive(false);
        module.FC->Filters()->ItemByName(u"datawystaw"_s)->SetActive(c.filterOn);
        module.OpenRegister();
        EXPECT_EQ(shown().contains(u"Nie został włączony żaden filtr!"_s), c.asked) << shown().toStdString();
        // A refusal has to leave the dataset closed, not open with no rows.
        EXPECT_EQ(module.cdsOpNgAll->Active(), c.opened);
    }
}

}   // namespace
