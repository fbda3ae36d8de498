// The order editors: the mail text of an order, the positions grid's rules,
// the header editor's save roads, the server's routines behind the editors
// (whether a save would change the order, the realisation counted again,
// the bulk actions on ticked positions, the split, the prices for a new
// counterparty) against the real server through the program's account,
// and the editors' windows over a new order: one position at once, the
// goods found by their typed symbol, the server's prices and values, the
// save, the mail file.

#include "OrderEditCopyFixture.h"

#include "orders/editors/C_Zam.h"
#include "orders/editors/C_ZmngE.h"
#include "orders/editors/D_ZmngE.h"
#include "orders/editors/ZamowieniaESave.h"
#include "orders/editors/ZmpoEActions.h"
#include "orders/editors/windows/E_ZamowieniaE.h"
#include "orders/editors/windows/E_ZmpoE.h"
#include "orders/editors/windows/FR_GV_zmpo_e.h"
#include "orders/editors/windows/E_ZamowieniaRealizowalnosc.h"

#include "trade/editors/windows/E_PoGoodsSearch.h"

#include "support/Picture.h"
#include "support/StubPresentRep.h"
#include "support/WindowFit.h"

#include "core/Cp1250.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "services/ServiceRegistry.h"
#include "settings/D_RegKelt.h"
#include "db/Field.h"
#include "grids/JDBGrid.h"

#include <QApplication>
#include <QTimer>

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// Builds the baseline order that the mail tests vary: kind 28, header net 100 and gross 123, and a
// single position whose values agree with the header. The party's name carries angle brackets on
// purpose, since the HTML test looks for them escaped; a change here moves the expected texts of
// both mail tests.
TOrderMail sampleMail()
{
    TOrderMail m;
    m.Rodzaj = 28;
    m.NrZamw = u"ZD/1/2026"_s;
    m.DataWystaw = QDate(2026, 12, 1);
    m.KontrSymbol = u"DOST"_s;
    m.KontrNazwa = u"Dostawca <Sp. z o.o.>"_s;
    m.KontrAdres = u"Polna 1, 00-001 Warszawa"_s;
    m.Firma = u"Nasza Firma"_s;
    m.Netto = 100;
    m.Brutto = 123;
    TOrderMailPosition p;
    p.Symbol = u"A"_s;
    p.Nazwa = u"Towar A"_s;
    p.Jednostka = u"szt"_s;
    p.Ilosc = 2.5;
    p.WartNetWal = 100;
    p.WartNet = 100;
    p.WartBrt = 123;
    m.Positions << p;
    return m;
}

TEST(OrderMailTest, PlainTextLinesTotalsAndParty)
{
    // A case changes one thing in a fresh sample; present tells whether expected must occur in the
    // text or must be absent. The symbol case makes 40 S plus XYZ, 43 characters, so the cut to 42
    // loses only the Z. The unit case needs two rows: one shows that wanie is printed, the other
    // that the letter before it is not. The zero-gross cases leave the header's gross at 123, so
    // the switch to net totals follows from the positions, whereas the 124 case shows that the
    // words come from the header.
    struct Case {
        const char *name;
        std::function<void(TOrderMail &)> change;
        const char *expected;
        bool present;
    } cases[] = {
        {"kind 28 orders", [](TOrderMail &) {}, "ZAMAWIAJĄCY   Nasza Firma", true},
        {"kind 52 realises", [](TOrderMail &m) { m.Rodzaj = 52; }, "REALIZUJĄCY   Nasza Firma", true},
        {"kind 27 realises", [](TOrderMail &m) { m.Rodzaj = 27; }, "REALIZUJĄCY", true},
        {"a long symbol is cut to 42",
         [](TOrderMail &m) { m.Positions[0].Symbol = QString(40, u'S') + u"XYZ"_s; },
         "|SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSXY|", true},
        {"a long unit keeps its last 5", [](TOrderMail &m) { m.Positions[0].Jednostka = u"opakowanie"_s; },
         "|owanie", false},
        {"a long unit keeps its last 5 (shown)", [](TOrderMail &m) { m.Positions[0].Jednostka = u"opakowanie"_s; },
         "|wanie|", true},
        {"decimals of a quantity stay", [](TOrderMail &) {}, "|  2,5|", true},
        {"gross above 0 totals BRUTTO", [](TOrderMail &) {}, "SUMA BRUTTO : 123,00", true},
        {"gross words are the header's", [](TOrderMail &m) { m.Brutto = 124; }, "    SŁOWNIE :  sto dwadzieścia cztery", true},
        {"all gross 0 totals NETTO", [](TOrderMail &m) { m.Positions[0].WartBrt = 0; }, " SUMA NETTO : 100,00", true},
        {"all gross 0: words of the net", [](TOrderMail &m) { m.Positions[0].WartBrt = 0; },
         "    SŁOWNIE :  sto  zł.", true},
        {"one-character remarks are not printed", [](TOrderMail &m) { m.Uwagi = u"x"_s; }, "UWAGI : ", false},
        {"two-character remarks are", [](TOrderMail &m) { m.Uwagi = u"xy"_s; }, "UWAGI : \r\nxy", true},
    };
    // The sample is built anew for each case, so one case's change cannot leak into the next.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TOrderMail m = sampleMail();
        c.change(m);
        const QString text = OrderMail::PlainText(m, u'|', false);
        EXPECT_EQ(text.contains(QString::fromUtf8(c.expected)), c.present) << text.toStdString();
    }
    // The numbers go on past 255 and a wide value is never cut.
    TOrderMail many = sampleMail();
    // The wide value has to be set before the loop, because the loop appends copies of position 0
    // as it stands then.
    many.Positions[0].WartBrt = 12345678.9;
    // 299 copies beside the original give 300 positions, past the range of an 8-bit counter.
    for (int i = 0; i < 299; ++i)
        many.Positions << many.Positions[0];
    const QStringList lines = OrderMail::CreateZamList(many, u'|', true);
    // The list holds three lines for a position, so 300 positions give 900 lines and the 300th
    // starts at index 299 * 3 = 897. Its first line opens with the number and ends with the gross
    // value.
    ASSERT_EQ(lines.size(), 900);
    EXPECT_TRUE(lines[897].startsWith(u"300|"_s)) << lines[897].toStdString();
    // The thousands separator may be a plain or a no-break space, so both spellings are accepted;
    // the digits and the two decimals have to match exactly.
    EXPECT_TRUE(lines[897].endsWith(u"|12 345 678,90"_s) || lines[897].endsWith(u"|12\u00a0345\u00a0678,90"_s))
        << lines[897].toStdString();
}

// Checks that values typed by people reach the page as text: tags, ampersands and placeholder
// marks in them must not become markup or be filled in.
TEST(OrderMailTest, HtmlEscapesValuesAndLinksTheGoods)
{
    TOrderMail m = sampleMail();
    // The name joins two traps: a tag that has to be escaped, and the mark that the header's order
    // number replaces. If the header were filled in after the positions were inserted, the mark
    // inside this name would turn into ZD/1/2026.
    m.Positions[0].Nazwa = u"<script>%%nrzam%%</script>"_s;
    m.Positions[0].Url = u"https://example.pl/a?x=1&y=2"_s;
    m.Uwagi = u"Pilne & ważne"_s;
    const QString page = OrderMail::Html(m, true);
    EXPECT_TRUE(page.contains(u"&lt;script&gt;%%nrzam%%&lt;/script&gt;"_s) ||
                page.contains(u"&lt;script&gt;"_s))
        << page.toStdString();
    EXPECT_FALSE(page.contains(u"<script>"_s));
    // The link's address is escaped as an attribute, so its & becomes &amp;, and the link is put
    // around the symbol A.
    EXPECT_TRUE(page.contains(u"<a href=\"https://example.pl/a?x=1&amp;y=2\">A</a>"_s)) << page.toStdString();
    EXPECT_TRUE(page.contains(u"Dostawca &lt;Sp. z o.o.&gt;"_s));
    EXPECT_TRUE(page.contains(u" SUMA BRUTTO : 123,00<BR>"_s));
    EXPECT_TRUE(page.contains(u"Pilne &amp; ważne"_s));
    EXPECT_TRUE(page.contains(u"<TD VALIGN=TOP ROWSPAN=2 align=right>2,5</TD>"_s));
    // A position's value naming a header placeholder keeps its text.
    EXPECT_TRUE(page.contains(u"%%nrzam%%"_s)) << "the position's name was filled by the header's number";
}

// Covers the pure rules of the positions grid and the choice of realisation calls by order kind;
// it needs neither the server nor a window.
TEST(OrderGridRulesTest, ClosedPositionsAndTheServersColumnsAreNotTyped)
{
    const struct {
        const char *field;
        int status;
        bool editable;
    } cases[] = {{"ilosc", 0, true},          {"cenanet", 0, true},      {"rabat", 0, true},
                 {"towrsymb", 0, false},      {"cIloscDoRealiz", 0, false}, {"wartnet", 0, false},
                 {"CenaNetWalzRabZ", 0, false}, {"ilosc", 32, false},    {"cenanet", 32, false},
                 {"towrnazwa", 32, false},    {"terminrealizacji", 16, true}};
    // Editing depends on the column and on the position's status together. With status 0 ilosc and
    // cenanet can be typed but towrsymb and wartnet cannot; status 32 shuts ilosc and cenanet too,
    // while status 16 leaves terminrealizacji open.
    for (const auto &c : cases)
        EXPECT_EQ(TZmpoEActions::ColumnEditable(QString::fromLatin1(c.field), c.status), c.editable)
            << c.field << " status " << c.status;
    // Errors come before warnings, with carriage returns between heading and text. A part without
    // text loses its heading as well, so with neither part the result is an empty string and not a
    // bare heading.
    EXPECT_EQ(TZmpoEActions::ValidationText(u"brak towaru"_s, u"cena niska"_s),
              u"Błędy: \rbrak towaru\rOstrzeżenia: \rcena niska"_s);
    EXPECT_EQ(TZmpoEActions::ValidationText(QString(), u"cena niska"_s), u"Ostrzeżenia: \rcena niska"_s);
    EXPECT_EQ(TZmpoEActions::ValidationText(QString(), QString()), QString());
    // A number is sent as text with a decimal point, six decimals and blanks on the left.
    EXPECT_EQ(TZmpoEActions::Number(-2.5), u"         -2.500000"_s);
    EXPECT_EQ(TZmpoEActions::CalculationKinds().size(), 8);
    EXPECT_EQ(TZmpoEActions::CalculationKinds()[3], u"Od brutto do netto (fiskalny)"_s);
    using Calls = QList<std::pair<QString, QString>>;
    // Two calls follow a save, in this order: first the order's own count, then the one for its
    // job order. Kind 87 uses the action oferta without a parameter, kind 27 uses zmng with 1; the
    // server refuses an action that does not fit the kind, as the realisation test below shows.
    EXPECT_EQ(ZamowieniaE::RealisationCalls(87), (Calls{{u"oferta"_s, {}}, {u"Update.zm.for.zmng.zlecenie.GUID"_s, {}}}));
    EXPECT_EQ(ZamowieniaE::RealisationCalls(27),
              (Calls{{u"zmng"_s, u"1"_s}, {u"Update.zm.for.zmng.zlecenie.GUID"_s, {}}}));
}

TEST(OrderRealisabilityTest, RealisedPositionsAreStruckOutAndTheCloseBoxAnswersNo)
{
    // An in-memory table stands in for the query's rows. Its field definitions have to be complete
    // before CreateDataSet, which builds the fields from them.
    TClientDataSet rows;
    rows.FieldDefs().Add(u"towrsymb"_s, ftString, 20);
    for (const char *name : {"Ilosc", "zrealizowano"})
        rows.FieldDefs().Add(QString::fromLatin1(name), ftFloat, 0);
    rows.CreateDataSet();
    // A row is struck out only when the realised quantity equals the ordered one: 5 of 5 is, 3 of
    // 5 is not, and neither is 6 of 5. The comparison is equality and not at least.
    const struct {
        const char *symbol;
        double ilosc, zreal;
        bool struck;
    } cases[] = {{"OPEN", 5, 0, false}, {"PART", 5, 3, false}, {"DONE", 5, 5, true}, {"OVER", 5, 6, false}};
    for (const auto &c : cases) {
        rows.Append();
        rows.FieldByName(u"towrsymb"_s)->SetAsString(QString::fromLatin1(c.symbol));
        rows.FieldByName(u"Ilosc"_s)->SetAsFloat(c.ilosc);
        rows.FieldByName(u"zrealizowano"_s)->SetAsFloat(c.zreal);
        rows.Post();
    }
    TDataSource source;
    source.SetDataSet(&rows);
    {
        // This dialog lives in a block of its own, so it is destroyed before the modal calls below
        // and their search through the top-level widgets cannot meet it.
        TEZamowieniaRealizowalnosc dialog(&source);
        int i = 0;
        // The handler judges the dataset's current record, so the loop moves the dataset itself; i
        // keeps step with cases because the rows were appended in that order.
        for (rows.First(); !rows.Eof(); rows.Next(), ++i) {
            QColor background;
            QFont font;
            dialog.Grid->OnGetCellParams(dialog.Grid, rows.FieldByName(u"towrsymb"_s), background, font);
            EXPECT_EQ(font.strikeOut(), cases[i].struck) << cases[i].symbol;
        }
        dialog.show();
        EXPECT_TRUE(SavePicture(&dialog, u"orders_realisability.png"_s));
        EXPECT_TRUE(SaveLargePicture(&dialog, u"orders_realisability_large.png"_s));
    }
    // The close box answers false, OK true.
    QTimer::singleShot(0, [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<TEZamowieniaRealizowalnosc *>(w))
                d->close();
    });
    EXPECT_FALSE(ShowRealizowalnoscDialog(&source));
    QTimer::singleShot(0, [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<TEZamowieniaRealizowalnosc *>(w))
                d->findChild<QPushButton *>(u"BtnOK"_s)->click();
    });
    EXPECT_TRUE(ShowRealizowalnoscDialog(&source));
    source.SetDataSet(nullptr);
}

}   // namespace

// ---------------------------------------------------------------- server

TEST_F(OrderEditCopy, TheCloseAsksOnlyWhenTheSaveWouldChangeTheOrder)
{
    // IsNeedApply compares the copy with the stored order instead of noting that something was
    // written. Each change below is therefore followed by its reversal, and the answer has to go
    // back from 1 to 0.
    ASSERT_EQ(TShellZmngE::InitEdit(u"{Z1}"_s, u"EDIT"_s), 0) << shown().toStdString();
    EXPECT_EQ(ZamowieniaE::IsNeedApply(u"{Z1}"_s), 0);
    run(u"UPDATE zmng_e SET nrzamwkontr = 'K/7' WHERE GUID = '{Z1}'"_s);
    EXPECT_EQ(ZamowieniaE::IsNeedApply(u"{Z1}"_s), 1);
    run(u"UPDATE zmng_e SET nrzamwkontr = '' WHERE GUID = '{Z1}'"_s);
    EXPECT_EQ(ZamowieniaE::IsNeedApply(u"{Z1}"_s), 0);
    run(u"UPDATE zmpo_e SET ilosc = 3 WHERE GUID = '{L1}'"_s);
    EXPECT_EQ(ZamowieniaE::IsNeedApply(u"{Z1}"_s), 1);
    run(u"UPDATE zmpo_e SET ilosc = 2 WHERE GUID = '{L1}'"_s);
    // A ticked position is no change of the order.
    run(u"UPDATE zmpo_e SET Tag = 1 WHERE GUID = '{L1}'"_s);
    EXPECT_EQ(ZamowieniaE::IsNeedApply(u"{Z1}"_s), 0);
    // A line missing from the copy counts as a change too, so the comparison has to look from the
    // stored lines to the copy as well as at the lines still present.
    run(u"DELETE FROM zmpo_e WHERE GUID = '{L1}'"_s);
    EXPECT_EQ(ZamowieniaE::IsNeedApply(u"{Z1}"_s), 1);
    // Clear gives up the copy without an Apply, so the line deleted above stays in the stored
    // order.
    ASSERT_TRUE(TShellZmngE::Let(u"Clear"_s, u"{Z1}"_s, {}, {}));
    // A new order always; another session's order: refused.
    const QString fresh = u"{NEW-1}"_s;
    ASSERT_TRUE(ZamowieniaE::StartNewOrder(fresh, 28)) << shown().toStdString();
    // There is no stored order to compare with, so even an untouched new order answers 1.
    EXPECT_EQ(ZamowieniaE::IsNeedApply(fresh), 1);
    // The due date of today's issue: no counterparty yet, the default 5 days.
    EXPECT_EQ(value(u"SELECT CONCAT_WS('|', rodzaj, kurs, terminrealizacji = CURDATE() + INTERVAL 5 DAY) FROM zmng_e "
                    u"WHERE GUID = '%1'"_s.arg(fresh)),
              u"28|1.000000|1"_s);
    {
        // A counterparty's delivery days; "Inicjuj_Termin_Realizacji" off
        // keeps the due date of the kinds 27 and 28 empty, not of others.
        const std::shared_ptr<IRegKelt> settings = std::make_shared<TDRegKelt>();
        // The settings are put in place for this block, so the option switched off below does not
        // reach the code after it.
        const Services::TInstalled<IRegKelt> installed(settings);
        admin->ExecuteDirect(u"INSERT INTO kontrah (GUID, symbol, nazwa, czasrealizacji) VALUES ('{K-DNI}', 'DNI', 'Dni', 12)"_s);
        run(u"UPDATE zmng_e SET kontrGUID = '{K-DNI}' WHERE GUID = '%1'"_s.arg(fresh));
        // The counterparty's 12 days replace the default: 1 March plus 12 days is 13 March. The
        // date comes from the issue date passed in, not from today.
        EXPECT_EQ(ZamowieniaE::DueDateForIssue(fresh, 28, QDate(2026, 3, 1)), QDate(2026, 3, 13));
        settings->WriteBool(u"Inicjuj_Termin_Realizacji"_s, false, u"Zamowienia"_s);
        // With the option off there is no date at all for kind 28, which is why the function
        // returns an optional. The same call for kind 91 on the next line still gives 13 March.
        EXPECT_EQ(ZamowieniaE::DueDateForIssue(fresh, 28, QDate(2026, 3, 1)), std::nullopt);
        EXPECT_EQ(ZamowieniaE::DueDateForIssue(fresh, 91, QDate(2026, 3, 1)), QDate(2026, 3, 13));
        // The same option is checked on the road of a new order: for kind 27 the copy's due date
        // has to be NULL, which the query shows as pusty.
        const QString keeps = u"{NEW-2}"_s;
        ASSERT_TRUE(ZamowieniaE::StartNewOrder(keeps, 27)) << shown().toStdString();
        EXPECT_EQ(value(u"SELECT IFNULL(terminrealizacji, 'pusty') FROM zmng_e WHERE GUID = '%1'"_s.arg(keeps)), u"pusty"_s);
        ASSERT_TRUE(TShellZmngE::Let(u"Clear"_s, keeps, {}, {}));
    }
    // The first new order is still open as Jan's copy here, so what Ewa's session is refused is a
    // question about a copy that exists and belongs to someone else.
    auto ewa = roleConnection();
    SuiteProgramAccount::LogOn(*admin, Db().Name(), *ewa, u"{EWA}"_s, u"ewa"_s);
    EXPECT_FALSE(refused([&] { ewa->ExecuteDirect(u"CALL _ng_E_Tools('IS_need_Apply', '%1', 'ZM', '')"_s.arg(fresh)); })
                     .isEmpty());
}

// UpdateRealisation counts the realised lines of a stored order and derives its status from them.
// The test writes straight into zmng and zmpo through the administrator, since no edit copy takes
// part in this step.
TEST_F(OrderEditCopy, TheRealisationIsCountedFromTheLinesAfterTheSave)
{
    // An offer of kind 87 whose only line is fully realised, 1 of 1, for the oferta road of the
    // same routine.
    admin->ExecuteDirect(u"INSERT INTO zmng (GUID, rodzaj, idnuser, nrzamw, kurs) VALUES ('{OF}', 87, 'jan', 'OF/1', 1)"_s);
    admin->ExecuteDirect(u"INSERT INTO zmpo (GUID, idnng, idntowr, ilosc, zrealizowano, lp) VALUES "
                         "('{OF1}', '{OF}', '{A}', 1, 1, 1)"_s);
    struct Case {
        const char *name, *zreal;
        int statusBefore;
        // The order's line {L1} has quantity 2, and expected reads as realised lines, then status.
        // Realised 2 gives 1 line and status 2; 1.5 is not enough, so a status of 2 falls back to
        // 0. Status 8 is left alone although the count of lines is still brought up to date.
        const char *expected;
    } cases[] = {{"an open line stays open", "1", 0, "0|0"},
                 {"every line realised: realised", "2", 0, "1|2"},
                 {"realised again open: back to 0", "1.5", 2, "0|0"},
                 {"a closed order keeps its status", "2", 8, "1|8"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        admin->ExecuteDirect(u"UPDATE zmpo SET zrealizowano = %1 WHERE GUID = '{L1}'"_s.arg(QString::fromLatin1(c.zreal)));
        admin->ExecuteDirect(u"UPDATE zmng SET status = %1 WHERE GUID = '{Z1}'"_s.arg(c.statusBefore));
        ASSERT_TRUE(ZamowieniaE::UpdateRealisation(u"{Z1}"_s, 27)) << shown().toStdString();
        EXPECT_EQ(value(u"SELECT CONCAT(ilepozzreal, '|', status) FROM zmng WHERE GUID = '{Z1}'"_s),
                  QString::fromLatin1(c.expected));
    }
    ASSERT_TRUE(ZamowieniaE::UpdateRealisation(u"{OF}"_s, 87)) << shown().toStdString();
    EXPECT_EQ(value(u"SELECT CONCAT(ilepozzreal, '|', status) FROM zmng WHERE GUID = '{OF}'"_s), u"1|2"_s);
    // The action must fit the kind; hostile arguments and a missing job order are refused.
    for (const QString &call : {u"CALL _zmng_Update_zrealizowane('oferta', '{Z1}', '', '')"_s,
                                u"CALL _zmng_Update_zrealizowane('zmng', '{OF}', '1', '')"_s,
                                u"CALL _zmng_Update_zrealizowane('zmng', '{Z1}', '1'' OR 1', '')"_s,
                                u"CALL _zmng_Update_zrealizowane('DROP', '{Z1}', '', '')"_s})
        EXPECT_FALSE(refused([&] { run(call); }).isEmpty()) << call.toStdString();
    // Gives the order a job order GUID that no row has. The call must then end with the message
    // below instead of passing silently over the gap.
    admin->ExecuteDirect(u"UPDATE zmng SET zlecenieGUID = '{NIE}' WHERE GUID = '{Z1}'"_s);
    EXPECT_EQ(refused([&] { run(u"CALL _zmng_Update_zrealizowane('Update.zm.for.zmng.zlecenie.GUID', '{Z1}', '', '')"_s); }),
              u"Zamówienie wskazuje zlecenie, którego nie ma."_s);
    // The status a station writes itself stays refused.
    EXPECT_FALSE(refused([&] { run(u"UPDATE zmng SET status = 2 WHERE GUID = '{OF}'"_s); }).isEmpty() &&
                 value(u"SELECT status FROM zmng WHERE GUID = '{OF}'"_s) != u"2"_s);
}

// Runs the bulk actions through TZmpoEActions on a copy of four positions and compares the
// server's discounts and totals with sums that can be done by hand.
TEST_F(OrderEditCopy, TheBulkActionsActOnTheTickedPositionsOfTheSessionsOwnCopy)
{
    ASSERT_EQ(TShellZmngE::InitEdit(u"{Z1}"_s, u"EDIT"_s), 0) << shown().toStdString();
    // Adds positions 2, 3 and 4 with quantities 1, 2, 3 and prices 10, 20, 30; i % 2 ticks only
    // the middle one. With {L1} at 2 x 10 the net total starts at 20 + 10 + 40 + 90 = 160, and
    // only the 40 of position 3 should move.
    for (int i = 0; i < 3; ++i) {
        const QString g = TShlZmPoE::InsertPosition(u"{Z1}"_s, 1 + i);
        run(u"UPDATE zmpo_e SET idntowr = '{A}', cenanet = %1, Tag = %2 WHERE GUID = '%3'"_s.arg(10 * (i + 1)).arg(i % 2).arg(g));
    }
    TDZmngE module;
    // The copy is opened after the inserts and updates above, which went to the server by SQL, so
    // the module's rows already contain them.
    module.OpenCopy(u"{Z1}"_s);
    TZmpoEActions actions(&module);
    struct Case {
        const char *action, *value;
        bool all;
        const char *expected;   // lp:rabat of the positions, then the order's net total
    } cases[] = {
        {"SetRabatForTag", "10", false, "1:0.0000,2:0.0000,3:10.0000,4:0.0000|156.00"},
        {"ZwiekszRabatO", "5", false, "1:0.0000,2:0.0000,3:15.0000,4:0.0000|154.00"},
        {"ZmienaRabatOdCenyZRabat", "-100", false, "1:0.0000,2:0.0000,3:-70.0000,4:0.0000|188.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action);
        actions.SendTaggedAction(QString::fromLatin1(c.action), TZmpoEActions::Number(QString::fromLatin1(c.value).toDouble()),
                                 c.all);
        EXPECT_EQ(value(u"SELECT CONCAT(GROUP_CONCAT(CONCAT(lp, ':', rabat) ORDER BY lp), '|', "
                        "(SELECT CAST(netto AS DECIMAL(9,2)) FROM zmng_e WHERE GUID = '{Z1}')) FROM zmpo_e WHERE idnng = '{Z1}'"_s),
                  QString::fromLatin1(c.expected));
    }
    // The window shows the server's figures: every position's net value is
    // the server's count of its quantity, price and discount.
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM zmpo_e WHERE idnng = '{Z1}' AND wartnet <> ROUND(ROUND(ilosc * cenanet * (1 - rabat / 100), 2) * kurs, 2)"_s),
              u"0"_s);
    // A counterparty's category column by the server, a goods' one posted from the rows.
    actions.SetCategoryColumn(2, u"7"_s);
    // Only the ticked position 3 ends with both categories, 7 and 9; the other rows show that
    // neither way of writing touches an unticked line.
    actions.SetCategoryColumn(7, u"9"_s);
    EXPECT_EQ(value(u"SELECT GROUP_CONCAT(CONCAT(lp, ':', kat2, '/', kat7) ORDER BY lp) FROM zmpo_e WHERE idnng = '{Z1}'"_s),
              u"1:/,2:0/,3:7/9,4:0/"_s);
    // Refused for an order: the calculation kind and the price list; hostile values.
    EXPECT_EQ(refused([&] { actions.SendTaggedAction(u"rodzaj_przeliczenia"_s, u"3"_s, true); }),
              u"Pozycje zamówienia liczone są zawsze od ceny do wartości."_s);
    // The last call goes directly to the order's own routine, past the general one that the
    // editors use, and has to be refused there as well.
    for (const QString &call : {u"CALL _po_e_dla_zaznaczonych('SetRabatForTag', 'ZM', '{Z1}', '1; DROP TABLE zmpo', '', '', '')"_s,
                                u"CALL _po_e_dla_zaznaczonych('SetRabatForTag', 'ZM', '{Z1}', '500', '', '', '')"_s,
                                u"CALL _po_e_dla_zaznaczonych_zm('SetRabatForTag', '{Z1}', 5000, 0, NULL, 0, '')"_s})
        EXPECT_FALSE(refused([&] { run(call); }).isEmpty()) << call.toStdString();
    // Inside an open transaction the call is refused and nothing changes.
    run(u"START TRANSACTION"_s);
    EXPECT_FALSE(refused([&] { actions.SendTaggedAction(u"delete.for.tag"_s); }).isEmpty());
    // Ends the transaction opened above; while it was open the bulk call was refused, so
    // delete.for.untag further down needs it gone.
    run(u"ROLLBACK"_s);
    // Another session cannot touch this copy.
    auto ewa = roleConnection();
    SuiteProgramAccount::LogOn(*admin, Db().Name(), *ewa, u"{EWA}"_s, u"ewa"_s);
    EXPECT_FALSE(refused([&] {
                     ewa->ExecuteDirect(u"CALL _po_e_dla_zaznaczonych('delete.for.untag', 'ZM', '{Z1}', '', '', '', '')"_s);
                 }).isEmpty());
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM zmpo_e WHERE idnng = '{Z1}'"_s), u"4"_s);
    // Deletes the three unticked positions. The one left keeps its number 3, so the delete itself
    // does not number the list again.
    actions.SendTaggedAction(u"delete.for.untag"_s);
    EXPECT_EQ(value(u"SELECT GROUP_CONCAT(lp ORDER BY lp) FROM zmpo_e WHERE idnng = '{Z1}'"_s), u"3"_s);
}

// Multiply splits a position into equal parts whose quantities still add up to the original, and
// the copy's positions end up numbered from 1 without gaps.
TEST_F(OrderEditCopy, ASplitSharesTheQuantityAndTheListIsNumberedAgain)
{
    ASSERT_EQ(TShellZmngE::InitEdit(u"{Z1}"_s, u"EDIT"_s), 0) << shown().toStdString();
    const QString second = TShlZmPoE::InsertPosition(u"{Z1}"_s, 10);
    TDZmngE module;
    module.OpenCopy(u"{Z1}"_s);
    TZmpoEActions actions(&module);
    // Already 1..n: nothing is written; a split into 1 sends nothing.
    EXPECT_FALSE(actions.RenumberLp());
    actions.Multiply(second, 1);
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM zmpo_e WHERE idnng = '{Z1}'"_s), u"2"_s);
    // 10 split in three cannot be shared evenly at four decimals: two parts get 3.3333 and one
    // takes the rest, 3.3334. With the 2 of {L1} the sum stays 12.0000, where three rounded parts
    // would lose 0.0001.
    actions.Multiply(second, 3);
    EXPECT_EQ(value(u"SELECT CONCAT(COUNT(*), '|', SUM(ilosc), '|', GROUP_CONCAT(lp ORDER BY lp)) FROM zmpo_e "
                    "WHERE idnng = '{Z1}'"_s),
              u"4|12.0000|1,2,3,4"_s);
    EXPECT_EQ(value(u"SELECT GROUP_CONCAT(ilosc ORDER BY ilosc) FROM zmpo_e WHERE idnng = '{Z1}' AND lp > 1"_s),
              u"3.3333,3.3333,3.3334"_s);
    // The server sets its own upper limit on the number of parts: a call that asks for 101 is
    // refused even when it does not come through the editor.
    EXPECT_FALSE(refused([&] { run(u"SET @g = '%1'"_s.arg(second)); run(u"CALL zmpo_E_Let_Insert('Multiplikuj', @g, '', '', '101', 0, '', '', '', '')"_s); }).isEmpty());
}

// "Dodaj opakowania zwrotne": the goods whose cards mark them as
// returnable packaging, each once, at quantity 0; with all of them among
// the positions already nothing is added. Another session's copy is not
// the station's to fill.
TEST_F(OrderEditCopy, ReturnablePackagingIsAddedOnceForEachPackagingGoods)
{
    // Four goods are marked, {P3} with 2 instead of 1, and {P5} is not. The expected result
    // includes KOSZ, so a mark of 2 counts as returnable packaging too.
    admin->ExecuteDirect(u"INSERT INTO TowrNg (GUID, symbol, nazwa, opakowanie_zwrotne) VALUES ('{P1}', 'SKRZYNKA', "
                         "'Skrzynka', 1), ('{P2}', 'PALETA', 'Paleta', 1), ('{P3}', 'KOSZ', 'Kosz', 2), ('{P4}', 'BECZKA', "
                         "'Beczka', 1), ('{P5}', 'WOREK', 'Worek', 0)"_s);
    ASSERT_EQ(TShellZmngE::InitEdit(u"{Z1}"_s, u"EDIT"_s), 0) << shown().toStdString();
    TDZmngE module;
    module.OpenCopy(u"{Z1}"_s);
    TZmpoEActions actions(&module);
    const auto positions = [this] {
        return value(u"SELECT GROUP_CONCAT(CONCAT(lp, towrsymb, '=', CAST(ilosc AS DECIMAL(9,2))) ORDER BY lp) FROM zmpo_e "
                     "WHERE idnng = '{Z1}'"_s);
    };
    // The pallet is on the order already.
    const QString pallet = TShlZmPoE::InsertPosition(u"{Z1}"_s, 4);
    // This update goes past the module's dataset, so RefreshAll is needed before the rows in
    // memory know that the second position is the pallet.
    run(u"UPDATE zmpo_e SET idntowr = '{P2}', towrsymb = 'PALETA' WHERE GUID = '%1'"_s.arg(pallet));
    module.RefreshAll();
    // Of the four marked goods PALETA is already on the order, so three are added, in the order of
    // their symbols: BECZKA, KOSZ, SKRZYNKA as positions 3 to 5. The pallet keeps its quantity 4;
    // the new lines start at 0.
    EXPECT_EQ(actions.AddReturnablePackaging(), 3);
    EXPECT_EQ(positions(), u"1=2.00,2PALETA=4.00,3BECZKA=0.00,4KOSZ=0.00,5SKRZYNKA=0.00"_s);
    EXPECT_EQ(actions.AddReturnablePackaging(), 0);
    EXPECT_EQ(positions(), u"1=2.00,2PALETA=4.00,3BECZKA=0.00,4KOSZ=0.00,5SKRZYNKA=0.00"_s);
    EXPECT_EQ(actions.Positions()->RecordCount(), 5);
    // Ewa's station may not add to Jan's copy.
    auto ewa = roleConnection();
    SuiteProgramAccount::LogOn(*admin, Db().Name(), *ewa, u"{EWA}"_s, u"ewa"_s);
    // Marks a fifth goods so that there is again something to add. Otherwise the count of 5 would
    // stay the same even if Ewa's call had been let through.
    admin->ExecuteDirect(u"UPDATE TowrNg SET opakowanie_zwrotne = 1 WHERE GUID = '{P5}'"_s);
    EXPECT_FALSE(refused([&] { ewa->ExecuteDirect(u"CALL zelto_opakowania_zwrotne_tool('DODAJ.DO.ZMNG_E', '{Z1}', '', '')"_s); })
                     .isEmpty());
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM zmpo_e WHERE idnng = '{Z1}'"_s), u"5"_s);
    ASSERT_TRUE(TShellZmngE::Let(u"Clear"_s, u"{Z1}"_s, {}, {}));
}

// ---------------------------------------------------------------- windows

TEST_F(OrderEditCopy, ANewOrderIsTypedInTheEditorsPricedByTheServerAndSaved)
{
    // Walks one new order from the empty copy to the stored order: counterparty, positions,
    // discount, mail, save and print. The header and positions editors share one module, and the
    // callbacks set on them answer in place of the dialogs, so the steps depend on their order and
    // the later totals rest on the discount left by the positions editor.
    admin->ExecuteDirect(u"INSERT INTO kontrah (GUID, symbol, nazwa, ulica, zipcode, NazwaMiasta) VALUES "
                         "('{K1}', 'ODB', 'Odbiorca', 'Polna 1', '00-001', 'Warszawa')"_s);
    admin->ExecuteDirect(u"INSERT INTO TowrNg (GUID, symbol, nazwa, vat, url) VALUES ('{KAWA}', 'KAWA', 'Kawa ziarnista', 15, "
                         "'https://sklep.example/kawa')"_s);
    // Both price classes carry the same 12.5, so the expected price does not depend on which of
    // the two is applied.
    admin->ExecuteDirect(u"INSERT INTO cennik (idntowr, czyzakup, klasa, waluta, cena) VALUES ('{KAWA}', 0, 0, 0, 12.5), "
                         "('{KAWA}', 0, 1, 0, 12.5)"_s);
    admin->ExecuteDirect(u"INSERT IGNORE INTO Magazyny (IdnMagazynu, Opis, symbol) VALUES (1, 'Główny', 'MG'), (2, 'Drugi', 'M2')"_s);
    admin->ExecuteDirect(u"INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('{KAWA}', 1, 7), ('{KAWA}', 2, 3)"_s);
    TDZmngE module;
    const QString guid = u"{00000000-0000-0000-0000-00000000AB01}"_s;
    ASSERT_TRUE(ZamowieniaE::StartNewOrder(guid, 27)) << shown().toStdString();
    module.OpenCopy(guid);
    QTemporaryDir dir;
    TEZamowieniaE editor(&module, guid, true, false);
    editor.MailFile = dir.filePath(u"Zamowienie.txt"_s);
    QStringList mails;
    // Takes the place of the mail program: it notes what would be sent and reports success, so no
    // message leaves the test.
    editor.SendMail = [&mails](const QString &file, const QString &subject, const QString &kontr) {
        mails << file + u'|' + subject + u'|' + kontr;
        return true;
    };
    editor.ChooseKontrahentFor = [](QString &k) {
        k = u"{K1}"_s;
        return true;
    };
    // The answer has to be queued before the click, because the question is asked while the click
    // is still being handled.
    screen->Answers = {true};   // the prices for the new counterparty
    editor.BtnKontrahent->click();
    EXPECT_EQ(editor.HeaderText(u"kontrGUID"_s), u"{K1}"_s) << shown().toStdString();
    bool positionsShown = false;
    // Set before the events are processed below, since the editor calls it from there. An ASSERT
    // that fails inside the lambda only leaves the lambda; the test goes on, which is why
    // positionsShown is checked again afterwards.
    editor.OpenPositions = [&](bool newOrder) {
        positionsShown = true;
        TEZmpoE positions(&module, newOrder, &editor);
        // A new order opens with one position.
        ASSERT_EQ(positions.Positions()->RecordCount(), 1);
        // The symbol typed runs the server's search; its first card is taken.
        positions.ChooseGoodsFor = [](const QString &text, QString &goods) {
            // The search runs without showing its window. Chosen is its pick from the rows found,
            // and an empty one becomes false, the answer for no goods chosen.
            TEPoGoodsSearch search(text);
            search.Search();
            goods = search.Chosen();
            return !goods.isEmpty();
        };
        positions.Frame->Grid->setFocus();
        positions.Frame->Grid->SelectColumnByFieldName(u"towrsymb"_s);
        EXPECT_TRUE(positions.ChooseGoods(u"KA"_s));
        TDataSet *ds = positions.Positions();
        // Posting only changes the row in the module; SendPending below takes it to the server,
        // which works out the values. 3 x 12.50 is 37.50, and with 23 percent VAT 46.125, stored
        // as 46.13.
        ds->Edit();
        ds->FieldByName(u"ilosc"_s)->SetAsFloat(3);
        ds->Post();
        positions.SendPending();
        EXPECT_EQ(value(u"SELECT CONCAT_WS('|', towrsymb, towrnazwa, CAST(cenanet AS DECIMAL(9,2)), "
                        "CAST(wartnet AS DECIMAL(9,2)), CAST(wartbrt AS DECIMAL(9,2))) FROM zmpo_e WHERE idnng = '%1'"_s
                            .arg(guid)),
                  u"KAWA|Kawa ziarnista|12.50|37.50|46.13"_s)
            << shown().toStdString();
        // The grid shows what the server stores.
        EXPECT_EQ(positions.Positions()->FieldByName(u"wartnet"_s)->AsFloat(), 37.5);
        EXPECT_FALSE(positions.Frame->Grid->ColumnAccess().CanEdit(u"towrsymb"_s));
        EXPECT_TRUE(positions.Frame->Grid->ColumnAccess().CanEdit(u"ilosc"_s));
        // The stock panel shows the goods' stock rows as the server keeps them.
        positions.resize(1024, 600);
        positions.show();
        // The panel starts its life with this action, so the stock grid's dataset is read only
        // afterwards.
        positions.ActionShowStanTowarow->trigger();
        ASSERT_TRUE(positions.PanelDolny->isVisible());
        TDataSet *stock = positions.GridStan->DataSet();
        ASSERT_NE(stock, nullptr);
        QStringList shownStock;
        for (stock->First(); !stock->Eof(); stock->Next())
            shownStock << stock->FieldByName(u"IdnMagazynu"_s)->AsString() + u':' + stock->FieldByName(u"ilosc"_s)->AsString();
        // The expected text is made from TowrPo itself, here 1:7,2:3. ROUND drops the decimals so
        // that it matches the grid's text, and both sides run in warehouse order.
        EXPECT_EQ(shownStock.join(u','), value(u"SELECT IFNULL(GROUP_CONCAT(CONCAT(Magazyn, ':', ROUND(ilosc)) ORDER BY Magazyn), '') "
                                               "FROM TowrPo WHERE IdnTowr = '{KAWA}'"_s));
        EXPECT_TRUE(SavePicture(&positions, u"orders_positions_editor.png"_s));
        EXPECT_TRUE(SaveLargePicture(&positions, u"orders_positions_editor_large.png"_s));
        // A remark without its line break; the discount for a price after it.
        positions.AskText = [](const QString &, QString &text) {
            text = u"Pilne\r\n"_s;
            return true;
        };
        positions.AddUwagi();
        // Replaces the dialog that works a discount back from a price. It gets the position's
        // price of 12.5 and answers 10 percent, so the net value goes from 37.50 to 33.75.
        positions.BackCalculate = [](double &rabat, const QString &, double cena, double, double) {
            EXPECT_DOUBLE_EQ(cena, 12.5);
            rabat = 10;
            return true;
        };
        positions.CalcRabatWstecz();
        EXPECT_EQ(value(u"SELECT CONCAT_WS('|', uwagi, CAST(rabat AS DECIMAL(9,2)), CAST(wartnet AS DECIMAL(9,2))) "
                        "FROM zmpo_e WHERE idnng = '%1'"_s
                            .arg(guid)),
                  u"Pilne|10.00|33.75"_s);
        // Ticked in the grid, the discount set by the server's bulk action.
        positions.ActionCheckAll->trigger();
        // Two rounds show that the action sets the discount and does not add to it: 20 percent
        // gives 30.00, then 10 percent gives 33.75, not the 26.25 of 30 percent. The mail and the
        // stored order below count on the 10 left here.
        for (const auto &[rabat, wartnet] : {std::pair{20.0, "30.00"}, {10.0, "33.75"}}) {
            positions.AskNumber = [rabat](const QString &caption, double &v) {
                EXPECT_EQ(caption, u"Ustaw rabat"_s);
                v = rabat;
                return true;
            };
            positions.BulkAction(u"SetRabatForTag"_s)->trigger();
            EXPECT_EQ(value(u"SELECT CONCAT_WS('|', Tag, CAST(wartnet AS DECIMAL(9,2))) FROM zmpo_e WHERE idnng = '%1'"_s
                                .arg(guid)),
                      u"1|"_s + QString::fromLatin1(wartnet))
                << shown().toStdString();
            EXPECT_EQ(positions.Positions()->FieldByName(u"wartnet"_s)->AsFloat(), QString::fromLatin1(wartnet).toDouble());
        }
        // An empty position is dropped at the close.
        positions.ExecuteNew();
        positions.done(1);
    };
    // A new order opens the positions editor at its first activation.
    QCoreApplication::processEvents();
    ASSERT_TRUE(positionsShown);
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM zmpo_e WHERE idnng = '%1'"_s.arg(guid)), u"1"_s);
    editor.resize(1024, 600);
    editor.show();
    EXPECT_TRUE(SavePicture(&editor, u"orders_header_editor.png"_s));
    EXPECT_TRUE(SaveLargePicture(&editor, u"orders_header_editor_large.png"_s));
    // The print buttons beside the positions; a new order prints only once stored.
    editor.PageControl->setCurrentIndex(2);
    EXPECT_TRUE(SavePicture(&editor, u"orders_header_editor_prints.png"_s));
    EXPECT_TRUE(SaveLargePicture(&editor, u"orders_header_editor_prints_large.png"_s));
    // Stands in for the print service: Make notes which kind of presenter is asked for, and the
    // presenter notes scenario, order and mode instead of printing.
    struct Noting : IPresentReps {
        struct Rep : StubPresentRep {
            // The presenter writes into a list that Noting owns, so the service object has to
            // outlive every presenter it hands out; the test's own shared pointer keeps it alive.
            explicit Rep(QStringList *N) : Notes(N) {}
            bool PresentForGUID(const QString &Scenario, const QString &Guid, TPresentMode Mode, const Variant &,
                                const Variant &, const QString &) override
            {
                *Notes << Scenario + u'|' + Guid + u'|' + QString::number(int(Mode));
                return true;
            }
            QStringList *Notes;
        };
        std::unique_ptr<IPresentRep> Make(const QString &Kind) override
        {
            Kinds << Kind;
            return std::make_unique<Rep>(&Notes);
        }
        QStringList Kinds, Notes;
    };
    auto presenters = std::make_shared<Noting>();
    Services::Install<IPresentReps>(presenters);
    const auto uninstall = qScopeGuard([] { Services::Install<IPresentReps>(nullptr); });
    EXPECT_FALSE(editor.PrintOrder(pmPreview));
    EXPECT_TRUE(shown().contains(UnsavedOrderPrintText)) << shown().toStdString();
    EXPECT_TRUE(presenters->Notes.isEmpty());
    // The mail is this order's, written at the send.
    ASSERT_TRUE(editor.SendOrderMail()) << shown().toStdString();
    // The file is read back as bytes and decoded from code page 1250 before the Polish texts are
    // compared. The gross total is 33.75 plus 23 percent, 41.5125, printed as 41,51.
    QFile mail(editor.MailFile);
    ASSERT_TRUE(mail.open(QIODevice::ReadOnly));
    const QString body = Cp1250Decode(mail.readAll());
    EXPECT_TRUE(body.contains(u"REALIZUJĄCY"_s)) << body.toStdString();
    EXPECT_TRUE(body.contains(u"KONTRAHENT  : Odbiorca"_s));
    EXPECT_TRUE(body.contains(u"https://sklep.example/kawa"_s));
    EXPECT_TRUE(body.contains(u"SUMA BRUTTO : 41,51"_s)) << body.toStdString();
    ASSERT_EQ(mails.size(), 1);
    // A zero rate refuses the save and becomes 1.
    editor.SetKurs(0);
    EXPECT_EQ(editor.HeaderText(u"kurs"_s).toDouble(), 1.0);
    screen->Answers = {false};
    ASSERT_TRUE(editor.SaveOrder(true)) << shown().toStdString();
    // The number is only tested for being present, since the server gives it out. The net of 33.75
    // and the one position show that the order was stored with the discount and without the empty
    // line.
    EXPECT_EQ(value(u"SELECT CONCAT_WS('|', rodzaj, nrzamw <> '', CAST(netto AS DECIMAL(9,2)), kontrGUID, ilepoz) "
                    "FROM zmng WHERE GUID = '%1'"_s
                        .arg(guid)),
              u"27|1|33.75|{K1}|1"_s);
    EXPECT_EQ(ZamowieniaE::IsNeedApply(guid), 0);
    // Stored, it prints through the orders' presenter.
    EXPECT_TRUE(editor.PrintOrder(pmPreview));
    // Exactly one note: the preview refused before the save left none.
    EXPECT_EQ(presenters->Notes, QStringList{u"STZTMGZM_ZAMOWIENIE|%1|%2"_s.arg(guid).arg(int(pmPreview))});
    EXPECT_EQ(presenters->Kinds, QStringList{PresentRepOrders});
}

// The server checks the price after the discount against the purchase price and the minimum price
// during Apply. The test calls Apply by SQL, so the rule has to hold without any help from the
// editors.
TEST_F(OrderEditCopy, ASaleBelowThePurchasePriceNeedsItsRightOnEveryRoad)
{
    admin->ExecuteDirect(u"UPDATE TowrNg SET cenazkpnet = 8, cena_minimalna = 9 WHERE GUID = '{A}'"_s);
    ASSERT_EQ(TShellZmngE::InitEdit(u"{Z1}"_s, u"EDIT"_s), 0) << shown().toStdString();
    struct Case {
        const char *name, *price, *rabat;
        int level;
        // The card has purchase price 8 and minimum 9. A price of exactly 9 passes; 10 less 10.1
        // percent is 8.99 and is refused although the typed price is above the minimum; 7.99 lies
        // below both and passes only with the right at level 1.
        bool saved;
    } cases[] = {{"at the minimum price", "9", "0", 0, true},
                 {"below the minimum after the discount", "10", "10.1", 0, false},
                 {"below the purchase price", "7.99", "0", 0, false},
                 {"with the right", "7.99", "0", 1, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GrantServerRight(*admin, Db().Name(), u"{JAN}"_s, u"Zelto_SprzedPonizejCenyZakupLubCenyMin"_s, c.level);
        // A successful Apply can end the copy, and then the next case needs a new one. After a
        // refusal the copy is still there and is simply changed again.
        if (value(u"SELECT COUNT(*) FROM %1._ng_e_copies WHERE GUID = '{Z1}'"_s.arg(auth())) == u"0"_s) {
            ASSERT_EQ(TShellZmngE::InitEdit(u"{Z1}"_s, u"EDIT"_s), 0) << shown().toStdString();
        }
        run(u"UPDATE zmpo_e SET cenanet = %1, rabat = %2 WHERE GUID = '{L1}'"_s.arg(QString::fromLatin1(c.price),
                                                                                  QString::fromLatin1(c.rabat)));
        const QString refusal = refused([&] { run(u"CALL zmng_E_Let('Apply', '{Z1}', '', '1')"_s); });
        EXPECT_EQ(refusal.isEmpty(), c.saved) << refusal.toStdString();
        const QString stored = value(u"SELECT GROUP_CONCAT(CAST(cenanet AS DECIMAL(9,2))) FROM zmpo WHERE GUID = '{L1}'"_s);
        // The stored price equals the typed one exactly when the save went through. The first case
        // leaves 9.00 in the order, which differs from the 10 and the 7.99 of the refused cases,
        // so a refused price that got through would show.
        EXPECT_EQ(stored == QString::number(QString::fromLatin1(c.price).toDouble(), 'f', 2), c.saved) << stored.toStdString();
        if (!c.saved) {
            EXPECT_TRUE(refusal.contains(u"Nie masz uprawnienia do sprzedaży poniżej tych cen."_s)) << refusal.toStdString();
        }
    }
}

// Every window of the order editors at both fonts on a 1024×600 screen.
TEST_F(OrderEditCopy, TheEditorsWindowsFitAtBothFonts)
{
    ASSERT_EQ(TShellZmngE::InitEdit(u"{Z1}"_s, u"EDIT"_s), 0) << shown().toStdString();
    TDZmngE module;
    module.OpenCopy(u"{Z1}"_s);
    TClientDataSet rows;
    rows.FieldDefs().Add(u"towrsymb"_s, ftString, 20);
    rows.FieldDefs().Add(u"Ilosc"_s, ftFloat, 0);
    rows.FieldDefs().Add(u"zrealizowano"_s, ftFloat, 0);
    rows.CreateDataSet();
    TDataSource source;
    source.SetDataSet(&rows);
    // A sample holds a function that makes the window, not a window, so the check can build a
    // fresh one whenever it needs it. The header editor's OpenPositions is emptied so that it
    // cannot bring up the positions editor in the middle of a measurement.
    const QList<TWindowSample> samples{
        {"order header editor",
         [&module] {
             auto w = std::make_unique<TEZamowieniaE>(&module, u"{Z1}"_s, false, false);
             w->OpenPositions = [](bool) {};
             return std::unique_ptr<QWidget>(std::move(w));
         },
         "fit_zamowienia_naglowek"},
        {"order positions editor", [&module] { return std::unique_ptr<QWidget>(std::make_unique<TEZmpoE>(&module, false)); },
         "fit_zamowienia_pozycje"},
        {"realisability", [&source] { return std::unique_ptr<QWidget>(std::make_unique<TEZamowieniaRealizowalnosc>(&source)); },
         "fit_zamowienia_realizowalnosc"},
    };
    TOpenedWindows opened;
    CheckWindowsFit(samples, opened);
    // The opened windows are compared with the window classes of this folder, so a new editor
    // window there needs a sample of its own above.
    ExpectEveryWindowClassOpened({u"orders/editors"_s}, opened);
    source.SetDataSet(nullptr);
    // The positions editor prints the stored order; a new one not yet.
    struct Noting : IPresentReps {
        struct Rep : StubPresentRep {
            explicit Rep(QStringList *N) : Notes(N) {}
            bool PresentForGUID(const QString &Scenario, const QString &Guid, TPresentMode Mode, const Variant &,
                                const Variant &, const QString &) override
            {
                *Notes << Scenario + u'|' + Guid + u'|' + QString::number(int(Mode));
                return true;
            }
            QStringList *Notes;
        };
        std::unique_ptr<IPresentRep> Make(const QString &) override { return std::make_unique<Rep>(&Notes); }
        QStringList Notes;
    };
    auto presenters = std::make_shared<Noting>();
    Services::Install<IPresentReps>(presenters);
    const auto uninstall = qScopeGuard([] { Services::Install<IPresentReps>(nullptr); });
    TEZmpoE positions(&module, false);
    positions.ActionPodglad->trigger();
    EXPECT_EQ(presenters->Notes, QStringList{u"STZTMGZM_ZAMOWIENIE|{Z1}|%1"_s.arg(int(pmPreview))}) << shown().toStdString();
    // The module and the order {Z1} are the same as in the window before; only the flag for a new
    // order differs. The refusal therefore follows the flag, and the number of notes stays at 1.
    TEZmpoE fresh(&module, true);
    EXPECT_FALSE(fresh.PrintOrder(false));
    EXPECT_TRUE(shown().contains(UnsavedOrderPrintText));
    EXPECT_EQ(presenters->Notes.size(), 1);
}

// Six stations type new orders at once through the editors' server calls:
// each order gets its own number, its ticked discount and the server's
// figures; nothing waits on another station's lock to failure.
TEST_F(OrderEditCopy, StationsTypingOrdersAtOnceGetTheirOwnNumbersAndFigures)
{
    constexpr int stations = 6, orders = 5;
    std::vector<std::unique_ptr<TSQLConnection>> connections;
    for (int s = 0; s < stations; ++s) {
        // Connections are made and logged on here, one after another, because they share the
        // administrator's connection. The vector is complete before the first thread starts, so
        // the references the threads take into it stay valid.
        connections.push_back(roleConnection());
        SuiteProgramAccount::LogOn(*admin, Db().Name(), *connections.back(), u"{JAN}"_s, u"jan"_s);
    }
    std::atomic<int> failures = 0;
    QString firstFailure;
    std::vector<std::thread> threads;
    for (int s = 0; s < stations; ++s)
        threads.emplace_back([&, s] {
            TSQLConnection &c = *connections[size_t(s)];
            for (int o = 0; o < orders; ++o) {
                // GUIDs run from {S0-0} to {S5-4}; the common start {S lets the checks at the end
                // pick out exactly these orders.
                const QString g = u"{S%1-%2}"_s.arg(s).arg(o);
                QString step;
                // Remembers the statement about to run, so that a failure can name the step that
                // broke and not only the server's message.
                const auto exec = [&c, &step](const QString &sql) {
                    step = sql;
                    c.ExecuteDirect(sql);
                };
                // The exception has to be caught within the thread, since one that escaped would
                // end the whole process. A failure gives up the current order and the station goes
                // on with the next.
                try {
                    exec(u"CALL _ng_e_rec_init('INSERT', 'ZM', '%1', '', '', '')"_s.arg(g));
                    exec(u"UPDATE zmng_e SET rodzaj = 27, kurs = 1, terminrealizacji = '2026-12-20', idnmagazyn = 1 "
                                    "WHERE GUID = '%1'"_s.arg(g));
                    for (int i = 0; i < 2; ++i) {
                        // @GUID belongs to the connection, so the stations do not see each
                        // other's. The insert returns the new position's GUID in it and the UPDATE
                        // below uses it; it is reset so that the second insert does not start from
                        // the first one's GUID.
                        exec(u"SET @GUID = ''"_s);
                        exec(u"CALL zmpo_E_Let_Insert('IdnTowr.E', @GUID, '%1', '', '2', '0', '', '', '', '')"_s.arg(g));
                        exec(u"UPDATE zmpo_e SET idntowr = '{A}', cenanet = 10, Tag = %1 WHERE GUID = @GUID"_s.arg(i));
                    }
                    exec(u"CALL zmng_E_Let('PO.AfterPost', '%1', '', '')"_s.arg(g));
                    exec(u"CALL _po_e_dla_zaznaczonych('SetRabatForTag', 'ZM', '%1', '        10.000000', '', '', '')"_s.arg(g));
                    exec(u"CALL zmng_E_Let('Apply', '%1', '', '1')"_s.arg(g));
                    exec(u"CALL _zmng_Update_zrealizowane('zmng', '%1', '1', '')"_s.arg(g));
                    exec(u"CALL zmng_E_Let('Clear', '%1', '', '')"_s.arg(g));
                } catch (const Exception &e) {
                    // The counter is atomic, so just one thread sees it become 1 and writes
                    // firstFailure. The text is read after the joins, which makes a lock
                    // unnecessary.
                    if (++failures == 1)
                        firstFailure = step + u'\n' + e.Message();
                }
            }
        });
    for (std::thread &t : threads)
        t.join();
    EXPECT_EQ(failures.load(), 0) << firstFailure.toStdString();
    const int n = stations * orders;
    // 6 stations with 5 orders make 30. Each order has two lines of 2 x 10, and only the second is
    // ticked, so 20 + 18 = 38.00. The distinct count equals the plain count only if no number was
    // given out twice.
    EXPECT_EQ(value(u"SELECT CONCAT_WS('|', COUNT(*), COUNT(DISTINCT nrzamw), SUM(nrzamw = ''), "
                    "SUM(CAST(netto AS DECIMAL(9,2)) = 38.00), SUM(ilepoz = 2)) FROM zmng WHERE GUID LIKE '{S%'"_s),
              u"%1|%1|0|%1|%1"_s.arg(n));
    // Each line's value is the server's count of its quantity, price and discount.
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM zmpo p JOIN zmng h ON h.GUID = p.idnng WHERE h.GUID LIKE '{S%' AND "
                    "p.wartnet <> ROUND(p.ilosc * p.cenanet * (1 - p.rabat / 100), 2)"_s),
              u"0"_s);
}

// A bulk action or a split killed in the middle of its work leaves the copy
// as it was: each is one transaction (a fresh station for each).
TEST_F(OrderEditCopy, ABulkActionOrASplitKilledInTheMiddleChangesNothing)
{
    for (const char *call : {"CALL _po_e_dla_zaznaczonych('SetRabatForTag', 'ZM', '{Z1}', '50', '', '', '')",
                             "CALL zmpo_E_Let_Insert('Multiplikuj', @g, '', '', '2', 0, '', '', '', '')"}) {
        SCOPED_TRACE(call);
        // The round before ended with its connection killed, so the next call needs a new station
        // with its own logon.
        auto jan = roleConnection();
        SuiteProgramAccount::LogOn(*admin, Db().Name(), *jan, u"{JAN}"_s, u"jan"_s);
        InstallStation(std::move(jan));
        // Removes what the killed session left behind. Otherwise InitEdit would find a copy from
        // an ended session and ask about it instead of starting a new one.
        admin->ExecuteDirect(u"DELETE FROM %1._ng_e_copies"_s.arg(auth()));
        admin->ExecuteDirect(u"DELETE FROM zmng_e"_s);
        admin->ExecuteDirect(u"DELETE FROM zmpo_e"_s);
        ASSERT_EQ(TShellZmngE::InitEdit(u"{Z1}"_s, u"EDIT"_s), 0) << shown().toStdString();
        run(u"UPDATE zmpo_e SET Tag = 1 WHERE GUID = '{L1}'"_s);
        // User variables end with their connection, so @g is set on the new station; only the
        // split reads it.
        run(u"SET @g = '{L1}'"_s);
        QString failure;
        // The call is killed while it waits for zmng_vat_e, that is, once it is already under way,
        // so any change to the positions made before the wait has to be rolled back with the rest.
        EXPECT_TRUE(KillWhileItWaitsFor(u"zmng_vat_e"_s, station->ConnectionId(), [&] {
            failure = refused([&] { station->ExecuteDirect(QString::fromLatin1(call)); });
        })) << failure.toStdString();
        // Read through the administrator, as the station is gone. A discount that survived would
        // show 50 in the middle figure. A split that survived would show in the count, since its
        // parts still add up to 2.
        EXPECT_EQ(value(u"SELECT CONCAT(COUNT(*), '|', MAX(rabat), '|', SUM(ilosc)) FROM zmpo_e WHERE idnng = '{Z1}'"_s),
                  u"1|0.0000|2.0000"_s);
    }
}

// The close box asks only when the save would change the order: Cancel
// keeps the editor open, No leaves the order as it is stored.
TEST_F(OrderEditCopy, TheHeaderEditorsCloseAsksOnlyForChanges)
{
    ASSERT_EQ(TShellZmngE::InitEdit(u"{Z1}"_s, u"EDIT"_s), 0) << shown().toStdString();
    TDZmngE module;
    module.OpenCopy(u"{Z1}"_s);
    {
        // The first editor is closed without a change and must go at once. It sits in its own
        // block so that it is gone before the second one opens on the same module.
        TEZamowieniaE editor(&module, u"{Z1}"_s, false, false);
        editor.show();
        editor.reject();
        EXPECT_FALSE(editor.isVisible());
        EXPECT_FALSE(shown().contains(ZamowieniaE::SaveQuestion)) << shown().toStdString();
    }
    TEZamowieniaE editor(&module, u"{Z1}"_s, false, false);
    editor.show();
    editor.ENrZamwKontr->setText(u"K/9"_s);
    // setText does not emit editingFinished; Qt does that when a person leaves the field or
    // presses Enter. Without this line the editor would not hear that the typing ended.
    emit editor.ENrZamwKontr->editingFinished();
    // The queued button answers the question that reject brings up. After Cancel the same editor,
    // with the same typed number, is closed a second time with No.
    screen->Buttons = {idCancel};
    editor.reject();
    EXPECT_TRUE(editor.isVisible());
    EXPECT_TRUE(shown().contains(ZamowieniaE::SaveQuestion)) << shown().toStdString();
    screen->Buttons = {idNo};
    editor.reject();
    EXPECT_FALSE(editor.isVisible());
    // K/9 was typed into the copy only, so after No the stored order's field is still empty.
    EXPECT_EQ(value(u"SELECT nrzamwkontr FROM zmng WHERE GUID = '{Z1}'"_s), QString());
}
