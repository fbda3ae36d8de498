// The review of an order's positions before their transfer ("Realizuj"):
// the notes written on opening and closing, a substitution, the remarks
// passed on, and the window at both fonts.

#include "orders/realisation/windows/E_CreateDokOczekZamDlg.h"
#include "orders/realisation/windows/E_RealizacjaZbiorczaZMDlg.h"
#include "orders/realisation/windows/E_RealizujaPozycjiZMDlg.h"
#include "orders/realisation/windows/FDBCRealizujMM.h"

#include "goods/towary/D_Towary.h"
#include "goods/towary/windows/DBPlacesZamienniki.h"

#include "support/ModalDriver.h"
#include "support/WindowFit.h"
#include "support/WorkFixture.h"

#include "appmodules/ModuleClasses.h"
#include "dialogs/DbGuiSupport.h"
#include "dialogs/EDBChoice.h"
#include "ui/Button.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "services/ScriptedScreenApplication.h"
#include "shells/PersistentDataSetBrowseShell.h"

#include <QCheckBox>

using namespace Qt::StringLiterals;

namespace {

// Gives each test its own goods, stock and three order rows held in memory, which the windows read
// and change through the shell. Notes and substitutions made by one test therefore never reach the
// next.
class RealizujMM : public WorkFixture {
protected:
    void SetUp() override
    {
        // The base set-up goes first, because the statements below already use the connection it
        // provides.
        WorkFixture::SetUp();
        Services::Install<TScreenApplication>(screen);
        // Emptied first, so the goods, stock and substitute pairs are just those inserted here and
        // in the tests.
        for (const char *sql : {"DELETE FROM TowrNg", "DELETE FROM TowrPo", "DELETE FROM zamienniki"})
            conn->ExecuteDirect(QString::fromLatin1(sql));
        // The names hold Polish letters, so this text can't go through Latin-1 as the deletes
        // above do.
        conn->ExecuteDirect(
            QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa) VALUES ('{A}', 'A-1', 'Wiertło 6'), "
                           "('{B}', 'B-2', 'Wiertło 6 HSS'), ('{C}', 'C-3', 'Kołek')"));
        // {B} is the substitute the tests lead to. It has 3 in warehouse 1 with 1 reserved, and
        // the 2 expected as available later on is 3 - 1.
        conn->ExecuteDirect(QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc, zarezerwowano) VALUES "
                                           "('{B}', 1, 3, 1)"));
        rows = std::make_unique<TClientDataSet>();
        for (const char *f : {"idntowr", "towrsymb", "towrnazwa", "BezKontroliIlosci"})
            rows->FieldDefs().Add(QString::fromLatin1(f), ftString, 38);
        // Notes grow: in the first test the closing adds a second note to the one written on
        // opening, so this field is far longer than the other texts.
        rows->FieldDefs().Add(QStringLiteral("ZamiennikUwagii"), ftString, 255);
        for (const char *f : {"ilosc", "ilosc_zmpo", "zrealizowano", "Dostepne", "MogeZrealizowac"})
            rows->FieldDefs().Add(QString::fromLatin1(f), ftFloat);
        for (const char *f : {"reserve", "idnmagazyn"})
            rows->FieldDefs().Add(QString::fromLatin1(f), ftInteger);
        // The field definitions have to be complete before this call, which builds the empty set
        // that row() appends to.
        rows->CreateDataSet();
        // Enough stock; short and partly realisable; short with nothing to realise.
        row("{C}", "C-3", "Kołek", 4, 4, 0, 10);
        // Ordered 5, to realise 3, available 3: the realisable quantity becomes min(3, 3) = 3,
        // short of the order by 2.
        row("{A}", "A-1", "Wiertło 6", 5, 3, 0, 3);
        // The same goods as the row above, but with nothing available. Having {A} twice shows that
        // a substitution touches the current row only: in the first test the second row keeps its
        // A-1 note while the third moves to B-2.
        row("{A}", "A-1", "Wiertło 6", 2, 0, 0, 0);
        shell.AllowRecordActions = false;
        shell.SetDataSet(rows.get());
    }
    void TearDown() override
    {
        // The service is global and would outlive the fixture, so it is taken out before the base
        // class tears down.
        Services::Install<TScreenApplication>(nullptr);
        WorkFixture::TearDown();
    }
    // Appends one position, fixed to warehouse 1 and to no reservation. ZamiennikUwagii and
    // BezKontroliIlosci are left unset, so a new row starts without a note. MogeZrealizowac is
    // derived as the smaller of the available quantity and the quantity to realise: the first row
    // gets min(10, 4) = 4.
    void row(const char *goods, const char *symbol, const char *name, double ordered, double toRealise, double realised,
             double available)
    {
        rows->Append();
        rows->FieldByName(QStringLiteral("idntowr"))->SetAsString(QString::fromLatin1(goods));
        rows->FieldByName(QStringLiteral("towrsymb"))->SetAsString(QString::fromLatin1(symbol));
        // Read as UTF-8, unlike the key and the symbol, because the names hold letters such as ł
        // that Latin-1 lacks.
        rows->FieldByName(QStringLiteral("towrnazwa"))->SetAsString(QString::fromUtf8(name));
        rows->FieldByName(QStringLiteral("ilosc"))->SetAsFloat(ordered);
        rows->FieldByName(QStringLiteral("ilosc_zmpo"))->SetAsFloat(toRealise);
        rows->FieldByName(QStringLiteral("zrealizowano"))->SetAsFloat(realised);
        rows->FieldByName(QStringLiteral("Dostepne"))->SetAsFloat(available);
        rows->FieldByName(QStringLiteral("MogeZrealizowac"))->SetAsFloat(std::min(available, toRealise));
        rows->FieldByName(QStringLiteral("reserve"))->SetAsInteger(0);
        rows->FieldByName(QStringLiteral("idnmagazyn"))->SetAsInteger(1);
        rows->Post();
    }
    // Collects the note of each row in order, with an empty string for a row without one. The walk
    // leaves the shared cursor at the end, so a test must position the rows again before it acts
    // on the current row.
    QStringList notes()
    {
        QStringList list;
        for (rows->First(); !rows->Eof(); rows->Next())
            list << rows->FieldByName(QStringLiteral("ZamiennikUwagii"))->AsString();
        return list;
    }
    // Records the calls made to the screen in Calls, where the second test looks for the message
    // shown to the user.
    std::shared_ptr<TScriptedScreenApplication> screen = std::make_shared<TScriptedScreenApplication>();
    // Owned here and lent to the shell as a plain pointer. Members are destroyed in reverse order,
    // so the shell declared below goes before the rows it points to; keep this order.
    std::unique_ptr<TClientDataSet> rows;
    TPersistentDataSetBrowseShell shell;
};

// The steps build on one another: the notes expected after closing contain what the opening and
// the substitution wrote, so a step can't be moved or dropped without changing the later
// expectations.
TEST_F(RealizujMM, NotesOnOpeningASubstitutionAndTheHandChangesOnClosing)
{
    TFDBCRealizujMM window;
    QStringList asked;
    // Replaces the selection window: it records the question as goods@warehouse and answers {B}.
    // The answer travels through the reference, and returning true means that a choice was made.
    window.SubstituteChoice = [&asked](const QString &goods, int warehouse, QString &substitute) {
        asked << goods + u'@' + QString::number(warehouse);
        substitute = QStringLiteral("{B}");
        return true;
    };
    window.Open(&shell);
    // Row by row: 4 of 4 gives no note, 3 of 5 gives both numbers, and 0 of 2 gives the text for
    // nothing to realise. The trailing space of the second note counts, because the closing
    // appends to it.
    EXPECT_EQ(notes(),
              (QStringList{QString(), QStringLiteral("Z A-1 ilość 5 zrealizowano 3 "),
                           QStringLiteral("A-1 brak towaru do realizacji")}));

    // The third row takes the substitute: its goods, the ordered quantity,
    // the substitute's stock less its reservation, a note naming both.
    rows->First();
    rows->Next();
    rows->Next();
    ASSERT_TRUE(window.ChooseSubstitute());
    EXPECT_EQ(asked, QStringList{QStringLiteral("{A}@1")});
    EXPECT_EQ(rows->FieldByName(QStringLiteral("idntowr"))->AsString(), QStringLiteral("{B}"));
    EXPECT_EQ(rows->FieldByName(QStringLiteral("towrsymb"))->AsString(), QStringLiteral("B-2"));
    // The quantity to realise rises from 0 to the ordered 2, and the available quantity below
    // comes from the stock table as 3 - 1 = 2.
    EXPECT_DOUBLE_EQ(rows->FieldByName(QStringLiteral("ilosc_zmpo"))->AsFloat(), 2.0);
    EXPECT_DOUBLE_EQ(rows->FieldByName(QStringLiteral("Dostepne"))->AsFloat(), 2.0);
    EXPECT_EQ(rows->FieldByName(QStringLiteral("ZamiennikUwagii"))->AsString(),
              QStringLiteral("Z A-1 ilość 0 szt. na B-2 ilość 2 szt."));
    // A replaced row is drawn blue, the others in the text colour.
    QColor text;
    // The handler is called directly, without painting, and judges the current row, here still the
    // third. After First it is asked about an unreplaced row, where a colour that stays invalid
    // shows that the handler left it alone.
    window.GL->OnGetCellTextColor(window.GL, rows->FieldByName(QStringLiteral("towrsymb")), text);
    EXPECT_EQ(text, QColor(Qt::blue));
    rows->First();
    text = QColor();
    window.GL->OnGetCellTextColor(window.GL, rows->FieldByName(QStringLiteral("towrsymb")), text);
    EXPECT_FALSE(text.isValid());
    // The row's own goods or a cancelled choice change nothing.
    window.SubstituteChoice = [](const QString &goods, int, QString &substitute) {
        substitute = goods;
        return true;
    };
    EXPECT_FALSE(window.ChooseSubstitute());

    // Accepted with the box ticked: the hand-change notes, then the non-empty notes passed.
    window.CheckPrzeniesUwagi->setChecked(true);
    window.show();
    // Set by hand because no button is pressed; the window then closes as accepted.
    window.SetModalResult(mrOk);
    window.accept();
    // Only the second row gets the hand-change note, as its 3 to realise differs from the 5
    // ordered; the first has 4 of 4 and the third, after the substitution, 2 of 2. The new text
    // follows the opening note instead of replacing it.
    EXPECT_EQ(notes(),
              (QStringList{QString(),
                           QStringLiteral("Z A-1 ilość 5 zrealizowano 3  Z A-1 ilość 5 "
                                          "zrealizowano 3 (ręczna zmiana ilości) "),
                           QStringLiteral("Z A-1 ilość 0 szt. na B-2 ilość 2 szt.")}));
    // Two of the three rows carry a note. The box is consulted at each call, so clearing it after
    // the closing is enough to empty the list.
    EXPECT_EQ(window.PassedRemarks().size(), 2);
    window.CheckPrzeniesUwagi->setChecked(false);
    EXPECT_TRUE(window.PassedRemarks().isEmpty());
}

// By default "Zamienniki" goes through the substitutes place: the goods'
// substitutes with the row's warehouse's stock; the row takes the chosen
// one with its stock as the server holds it. Without the place (no goods
// data module) the user is told so and the row stays.
TEST_F(RealizujMM, TheSubstituteIsChosenThroughTheSubstitutesPlace)
{
    // The pair names {B} first and {A} second, and the list opened for {A} has to find {B} through
    // it.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO zamienniki (idntowr, idntowr2, opis, priorytet) VALUES "
                                       "('{B}', '{A}', 'ten sam rozmiar', 1)"));
    // A decoy: a list that took the wrong warehouse, or added the warehouses up, would show 40 or
    // 43 instead of 3.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc, zarezerwowano) VALUES "
                                       "('{B}', 2, 40, 0)"));
    TFDBCRealizujMM window;
    window.Open(&shell);
    rows->First();
    rows->Next();
    // SubstituteChoice is not set in this test, so the action takes the default way, and at this
    // point no place is registered for it.
    window.ActionZamienniki->trigger();
    EXPECT_EQ(screen->Calls.filter(TDBPlacesZamienniki::UnavailableMessage).size(), 1)
        << screen->Calls.join(u'|').toStdString();
    EXPECT_EQ(rows->FieldByName(QStringLiteral("idntowr"))->AsString(), QStringLiteral("{A}"));

    // The goods module and the dialog support are put in place before the substitutes place is
    // registered. The same action on the same row now opens the list instead of giving the
    // message.
    ApplicationModules().Adopt(std::make_unique<TDTowary>(), QStringLiteral("DTowary"));
    Services::Install<IDbGuiSupport>(std::make_shared<TDbGuiSupport>());
    RegisterPlaceZamienniki();
    // Runs on every way out of the test, including a failed ASSERT, so the global registrations
    // don't leak into other tests. The place is released before the support and the modules.
    const auto release = qScopeGuard([] {
        ReleasePlaceZamienniki();
        Services::Install<IDbGuiSupport>(nullptr);
        ApplicationModules().DestroyAll();
    });
    QString caption;
    // Stays at -1 if the dialog never appears, so the later comparison with 3 fails instead of
    // passing by chance.
    double listed = -1;
    // Has to be set up before the trigger, which does not return until the dialog is closed. A
    // failed ASSERT inside leaves this lambda only, not the test.
    WhenModalShown([&](QWidget *dialog) {
        auto *choice = qobject_cast<TEDBChoice *>(dialog);
        ASSERT_NE(choice, nullptr);
        caption = dialog->windowTitle();
        TDataSet *ds = PlaceZamienniki()->GetShell()->GetDataSet();
        // Besides checking that {B} is listed, this makes it the current row, which is the one OK
        // then takes.
        ASSERT_TRUE(ds->Locate(QStringLiteral("GUID"), Variant(QStringLiteral("{B}")), {}));
        listed = ds->FieldByName(QStringLiteral("Dostepne"))->AsFloat();
        choice->BtnOK->click();
    });
    window.ActionZamienniki->trigger();
    EXPECT_EQ(caption, QStringLiteral("Wybierz zamiennik towaru...\"A-1 - Wiertło 6\""));
    EXPECT_DOUBLE_EQ(listed, 3.0) << "the list shows the row's warehouse (1), not warehouse 2";
    // The row takes the substitute's stock less its reservations (the
    // position does not reserve).
    EXPECT_EQ(rows->FieldByName(QStringLiteral("idntowr"))->AsString(), QStringLiteral("{B}"));
    EXPECT_DOUBLE_EQ(rows->FieldByName(QStringLiteral("Dostepne"))->AsFloat(), 2.0);
    // The whole ordered 5 becomes the quantity to realise although only 2 are available. The note
    // below gives that 2 for B-2, not the 5, and for A-1 the 3 the row had before.
    EXPECT_DOUBLE_EQ(rows->FieldByName(QStringLiteral("ilosc_zmpo"))->AsFloat(), 5.0);
    EXPECT_EQ(rows->FieldByName(QStringLiteral("ZamiennikUwagii"))->AsString(),
              QStringLiteral("Z A-1 ilość 3 szt. na B-2 ilość 2 szt."));

    // Cancelled: the row keeps its goods.
    rows->Next();
    WhenModalShown([](QWidget *dialog) { qobject_cast<TEDBChoice *>(dialog)->EditButton->click(); });
    window.ActionZamienniki->trigger();
    EXPECT_EQ(rows->FieldByName(QStringLiteral("idntowr"))->AsString(), QStringLiteral("{A}"));
}

// Rows of the named fields (texts, but for the numbers named), each row
// its values in the fields' order.
std::unique_ptr<TClientDataSet> dialogRows(const QStringList &Fields, const QStringList &Numbers,
                                           const QList<QStringList> &Values)
{
    // Builds an in-memory set for the dialogs' ShowRows, so they can be tested without their
    // server queries. The caller receives ownership and hands it on to the dialog.
    auto rows = std::make_unique<TClientDataSet>();
    // A field in Numbers becomes a float, except Tag, IsWrong and checked, which are integers
    // because the dialogs compare them with whole values. The names are matched with regard to
    // case.
    for (const QString &f : Fields)
        if (Numbers.contains(f))
            rows->FieldDefs().Add(f, f == u"Tag"_s || f == u"IsWrong"_s || f == u"checked"_s ? ftInteger : ftFloat);
        else
            rows->FieldDefs().Add(f, ftString, 120);
    rows->CreateDataSet();
    for (const QStringList &v : Values) {
        rows->Append();
        // A row may be shorter than the field list, and its remaining fields then stay unset;
        // surplus values are ignored.
        for (int i = 0; i < Fields.size() && i < v.size(); ++i)
            rows->FieldByName(Fields[i])->SetAsString(v[i]);
        rows->Post();
    }
    return rows;
}

// The dialogs' choice marks: the partial dialog's Tag 0 is chosen and
// Space makes any other value 0 (and 0 into 1), the header box chooses
// every row; the collective dialog's Space leaves a wrong row as it is
// and does nothing in the edit mode.
TEST_F(RealizujMM, TheDialogsChoiceMarksFollowSpaceAndTheHeaderBox)
{
    // The three rows start with Tag 2, 0 and 1, one for each case of the toggle.
    TERealizujaPozycjiZMDlg partial;
    partial.ShowRows(dialogRows({u"GUID"_s, u"Tag"_s, u"TowrSymb"_s, u"zamowiono"_s, u"Zrealizowano"_s, u"Ilosc"_s},
                                {u"Tag"_s, u"zamowiono"_s, u"Zrealizowano"_s, u"Ilosc"_s},
                                {{u"{1}"_s, u"2"_s, u"A"_s, u"5"_s, u"0"_s, u"5"_s},
                                 {u"{2}"_s, u"0"_s, u"B"_s, u"5"_s, u"0"_s, u"5"_s},
                                 {u"{3}"_s, u"1"_s, u"C"_s, u"5"_s, u"0"_s, u"5"_s}}));
    // Borrowed from the dialog, which owns the rows, so it is valid only while partial lives and
    // no other rows are shown.
    TClientDataSet *chosen = partial.Rows();
    // Joins the Tag values of all rows into one text. It returns to the first row at the end, so
    // the next toggle starts from the top.
    const auto tags = [](TDataSet *ds) {
        QStringList t;
        for (ds->First(); !ds->Eof(); ds->Next())
            t << ds->FieldByName(u"Tag"_s)->AsString();
        ds->First();
        return t.join(u',');
    };
    chosen->First();
    // No Next is needed between the calls, because each toggle also moves on one row: 2 becomes 0,
    // then 0 becomes 1, then 1 becomes 0.
    partial.ToggleCurrent();
    partial.ToggleCurrent();
    partial.ToggleCurrent();
    EXPECT_EQ(tags(chosen), u"0,1,0"_s);
    // The mark is inverted in this dialog: checking all writes 0 and unchecking all writes 1.
    partial.CheckAll(true);
    EXPECT_EQ(tags(chosen), u"0,0,0"_s);
    partial.CheckAll(false);
    EXPECT_EQ(tags(chosen), u"1,1,1"_s);

    for (const QString &mode : {u"Realizacja"_s, u"Edycja"_s}) {
        SCOPED_TRACE(mode.toStdString());
        TERealizacjaZbiorczaZMDlg collective(mode, u"{O}"_s);
        // The first row is wrong and the second is not, both unticked, so one pass covers the
        // refused and the accepted toggle.
        collective.ShowRows(dialogRows({u"GUID"_s, u"Tag"_s, u"IsWrong"_s}, {u"Tag"_s, u"IsWrong"_s},
                                       {{u"{1}"_s, u"0"_s, u"1"_s}, {u"{2}"_s, u"0"_s, u"0"_s}}));
        collective.Rows()->First();
        collective.ToggleCurrent();
        if (mode == u"Edycja"_s) {
            // In the edit mode the toggle returns before it changes or moves anything.
            EXPECT_EQ(tags(collective.Rows()), u"0,0"_s);
            continue;
        }
        // The first call left the wrong row alone but still moved on, so this one ticks the second
        // row.
        collective.ToggleCurrent();
        EXPECT_EQ(tags(collective.Rows()), u"0,1"_s);
    }
}

// Each sample pairs a label with a function that builds a filled window. The dialogs get their
// rows through ShowRows instead of Prepare, so the texts that have to fit are fixed here.
TEST_F(RealizujMM, TheWindowFitsAtBothFonts)
{
    const QStringList partialFields{
        u"GUID"_s,       u"Tag"_s,      u"TerminRealizacji"_s, u"nr_zmiany"_s, u"nrseryjny_lista"_s, u"data_dod_1"_s,
        u"data_dod_2"_s, u"TowrSymb"_s, u"TowrNazwa"_s,        u"zamowiono"_s, u"Zrealizowano"_s,    u"Ilosc"_s,
        u"Jedn"_s,       u"WartNet"_s};
    const QStringList collectiveFields{u"GUID"_s,
                                       u"Tag"_s,
                                       u"Nrzamw"_s,
                                       u"nrzamwkontr"_s,
                                       u"TerminRealizacji"_s,
                                       u"data_dod_1"_s,
                                       u"data_dod_2"_s,
                                       u"data_dod_3"_s,
                                       u"TowrSymb"_s,
                                       u"towrnazwa"_s,
                                       u"nrseryjny_lista"_s,
                                       u"nr_zmiany"_s,
                                       u"info"_s,
                                       u"info2"_s,
                                       u"info3"_s,
                                       u"info4"_s,
                                       u"ilosc"_s,
                                       u"Zrealizowano"_s,
                                       u"WartNetStr"_s,
                                       u"Magazyn"_s,
                                       u"IsWrong"_s,
                                       u"ExtFlags_Inf"_s,
                                       u"komentarz"_s};
    const QList<TWindowSample> dialogs{
        {"partial realisation",
         [&] {
             auto w = std::make_unique<TERealizujaPozycjiZMDlg>();
             w->ShowRows(dialogRows(partialFields,
                                    {u"Tag"_s, u"zamowiono"_s, u"Zrealizowano"_s, u"Ilosc"_s, u"WartNet"_s},
                                    {{u"{P1}"_s, u"0"_s, u"2026-03-01"_s, u"Z1"_s, u""_s, u""_s, u""_s, u"MLK-3.2"_s,
                                      u"Mleko 3,2% 1 l"_s, u"5"_s, u"1"_s, u"4"_s, u"l"_s, u"13,96"_s},
                                     {u"{P2}"_s, u"1"_s, u"2026-03-01"_s, u""_s, u""_s, u""_s, u""_s, u"RKW-ROB-L"_s,
                                      u"Rękawice robocze L"_s, u"4"_s, u"0"_s, u"4"_s, u"para"_s, u"31,60"_s}}));
             // Converted to the base pointer explicitly, so that the lambda's return type is the
             // QWidget pointer and not one to the dialog class.
             return std::unique_ptr<QWidget>(std::move(w));
         },
         "fit_realizacja_czesciowa"},
        {"collective realisation",
         [&] {
             auto w = std::make_unique<TERealizacjaZbiorczaZMDlg>(u"Realizacja"_s, u"{O}"_s);
             // The first row gives five values of 23 and leaves the rest unset. The second is a
             // wrong row with a reason for its block, which brings the warning colour and the
             // reason column into the check.
             w->ShowRows(dialogRows(collectiveFields, {u"Tag"_s, u"ilosc"_s, u"Zrealizowano"_s, u"IsWrong"_s},
                                    {{u"{C1}"_s, u"1"_s, u"ZM OO/000001/2026"_s, u"ZAM-14/2026"_s, u"2026-03-01"_s},
                                     {u"{C2}"_s,
                                      u"0"_s,
                                      u"ZM OO/000002/2026"_s,
                                      u""_s,
                                      u"2026-03-02"_s,
                                      u""_s,
                                      u""_s,
                                      u""_s,
                                      u"MLK-3.2"_s,
                                      u"Mleko"_s,
                                      u""_s,
                                      u""_s,
                                      u""_s,
                                      u""_s,
                                      u""_s,
                                      u""_s,
                                      u"2"_s,
                                      u"0"_s,
                                      u"6,98"_s,
                                      u"1 Główny"_s,
                                      u"1"_s,
                                      u"Zamówienie tymczasowe."_s}}));
             return std::unique_ptr<QWidget>(std::move(w));
         },
         "fit_realizacja_zbiorcza"},
        {"collective edit",
         [&] {
             // The same fields in the other mode, where the tick and the reason are hidden and the
             // editable columns are coloured.
             auto w = std::make_unique<TERealizacjaZbiorczaZMDlg>(u"Edycja"_s, u"{O}"_s);
             w->ShowRows(dialogRows(collectiveFields, {u"Tag"_s, u"ilosc"_s, u"Zrealizowano"_s, u"IsWrong"_s},
                                    {{u"{C1}"_s, u"0"_s, u"ZM OO/000001/2026"_s, u"ZAM-14/2026"_s, u"2026-03-01"_s}}));
             return std::unique_ptr<QWidget>(std::move(w));
         },
         "fit_edycja_zbiorcza"},
        {"pending documents",
         [&] {
             auto w = std::make_unique<TECreateDokOczekZamDlg>();
             w->ShowRows(dialogRows(
                 {u"IdnNg"_s, u"IdnOper"_s, u"checked"_s, u"nrzamw"_s, u"terminrealizacji"_s, u"kontrsymbol"_s},
                 {u"checked"_s},
                 {{u"{O}"_s, u"{D}"_s, u"1"_s, u"ZM OO/000001/2026"_s, u"2026-03-01"_s, u"BALTMET"_s}}));
             return std::unique_ptr<QWidget>(std::move(w));
         },
         "fit_dokumenty_oczekujace"},
    };
    // Kept apart from the dialogs because this window is opened on the fixture's shell, hence the
    // captured this.
    const QList<TWindowSample> samples{
        {"transfer realisation",
         [this] {
             auto w = std::make_unique<TFDBCRealizujMM>();
             w->Open(&shell);
             return std::unique_ptr<QWidget>(std::move(w));
         },
         "fit_realizuj_mm"},
    };
    // Both calls below add to the same record, which is then compared with the windows of
    // orders/realisation. A window class added there needs a sample here.
    TOpenedWindows opened;
    CheckWindowsFit(dialogs, opened);
    CheckWindowsFit(samples, opened);
    ExpectEveryWindowClassOpened({QStringLiteral("orders/realisation")}, opened);
}

}   // namespace
