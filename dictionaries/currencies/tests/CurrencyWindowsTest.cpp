// The currency windows on the real server: the rate editor (a rate of 0
#include "dictionaries/register/windows/DictionariesWindows.h"
#include "CurrencyDay.h"
// refused, a saved rate with its log entry, the bold latest day and the
// bars), the window of currencies and rates as a browser and as the rate
// chooser, the rate written into a document's fields, and the rate tables'
// window. Each window is also written as a picture at two font sizes.

#include "dictionaries/currencies/C_Waluty.h"
#include "dictionaries/currencies/D_Waluty.h"
#include "dictionaries/currencies/windows/EWaluty.h"
#include "dictionaries/currencies/windows/FDBCTabelaKursow.h"
#include "dictionaries/currencies/windows/LWalutyKursy.h"

#include "grids/JDBGrid.h"
#include "records/DBEdit.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "support/Picture.h"
#include "shells/ActivityLog.h"
#include "support/ModalDriver.h"
#include "support/WorkFixture.h"
#include "ui/Button.h"

#include <QAction>
#include <QDate>
#include <QLabel>
#include <QPointer>

namespace {

// One LogAction call as the module made it, kept so that a test can compare the place, action, key
// and text separately.
struct LoggedEntry {
    int Place, Action;
    QString Key, Info;
};

// Stands in for the program's activity log and keeps its entries in memory. LogAction drops its
// last argument, and LogDataSetChanges is ignored, so the size of Entries counts LogAction calls
// alone.
class RecordingLog : public IActivityLog {
public:
    void LogAction(int Place, int Action, const QString &Key, const QString &Info, const QString &) override
    {
        Entries.push_back({Place, Action, Key, Info});
    }
    void LogDataSetChanges(int, int, const QString &, TClientDataSet *, const QString &) override {}
    std::vector<LoggedEntry> Entries;
};

// Shows the window and writes name.png and name_large.png. Both checks are EXPECT, so a picture
// that can't be saved fails the test but lets the remaining steps run.
void pictures(QWidget *window, const QString &name)
{
    window->show();
    EXPECT_TRUE(SavePicture(window, name + QStringLiteral(".png")));
    EXPECT_TRUE(SaveLargePicture(window, name + QStringLiteral("_large.png")));
}

// Gives each test a fixed set of rates, a fixed today and a fresh currency module placed on the
// euro (IDN 978). The expected counts and rates in the tests follow from the rows inserted here,
// so a changed row means changed expectations.
class CurrencyWindows : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        // The rate editor and the rate choice, as the program sets them.
        RegisterDictionariesWindows();
        // The table is emptied first, so that record counts and the GROUP_CONCAT text depend on
        // the five rows below and nothing else.
        conn->ExecuteDirect(QStringLiteral("DELETE FROM kursy"));
        // The euro has three rates in table 0 and one in table 1. Day 2026-12-10 is in both tables
        // with different rates, 4.2250 and 4.3000, which shows whether a query keeps the tables
        // apart. Currency 840 has a single rate, two days before the fixed today.
        conn->ExecuteDirect(QStringLiteral("INSERT INTO kursy (idnwaluty, data, kurs, idn_tab_kurs, numer_tab_kurs) VALUES "
                                           "(978, '2026-12-11', 4.2311, 0, '240/A/NBP/2026'), "
                                           "(978, '2026-12-10', 4.2250, 0, '239/A/NBP/2026'), "
                                           "(978, '2026-12-09', 4.1000, 0, '238/A/NBP/2026'), "
                                           "(978, '2026-12-10', 4.3000, 1, 'B/1'), "
                                           "(840, '2026-12-10', 3.6420, 0, '239/A/NBP/2026')"));
        // The test keeps its own pointer to the log, to read the entries after the module has
        // written them.
        log = std::make_shared<RecordingLog>();
        Services::Install<IActivityLog>(log);
        module = std::make_unique<TDWaluty>();
        // Today is fixed at 2026-12-12, so yesterday is 2026-12-11: the euro has a rate for that
        // day in table 0 and currency 840 has none.
        module->Today = [] { return CurrencyDay(2026, 12, 12); };
        module->AssignDBWaluty();
        // The tests work on the current currency, so the euro must be found. A fatal failure in
        // SetUp makes GoogleTest skip the test body, though TearDown still runs.
        ASSERT_TRUE(module->cdsWaluty()->Locate(QStringLiteral("IDN"), Variant(978)));
    }
    void TearDown() override
    {
        // The module goes first, while the log and the base fixture's connection are still there;
        // the base TearDown comes last, the reverse of SetUp.
        module.reset();
        Services::Install<IActivityLog>(nullptr);
        WorkFixture::TearDown();
    }
    // The rates of a currency in table 0 as one line in day order, read from the server and not
    // from the module's data sets. Trailing zeros are gone: the inserted 4.2250 reads
    // 2026-12-10=4.225.
    QString rates(int currency)
    {
        return probe(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(data, '=', kurs) ORDER BY data) FROM kursy "
                                    "WHERE idnwaluty = %1 AND idn_tab_kurs = 0").arg(currency));
    }
    std::shared_ptr<RecordingLog> log;
    std::unique_ptr<TDWaluty> module;
};
}   // namespace

TEST_F(CurrencyWindows, TheRateEditorRefusesAZeroRateThenSavesAndLogsTheRate)
{
    // The editor may delete itself when it closes. QPointer then turns null, so the checks after
    // saving don't touch a destroyed window.
    QPointer<TEWaluty> editor = new TEWaluty(module.get());
    // Without this Execute would wait for the window to close, and the steps below could not run
    // while it is open.
    editor->Modal = false;
    // Set before Execute, because the appended row takes its day from it, as the check of the
    // field data shows.
    module->NewRateDay = CurrencyDay(2026, 12, 12);
    editor->Execute(Variant(), TEData::ModeAppend, nullptr);
    TJSQLClientDataSet *k = module->cdsKurs();
    ASSERT_EQ(k->State(), dsInsert) << "a new rate waits";
    EXPECT_EQ(k->FieldByName(QStringLiteral("data"))->AsDateTime(), CurrencyDay(2026, 12, 12));
    EXPECT_EQ(editor->LatestDay(), CurrencyDay(2026, 12, 11)) << "the server's latest day of the currency in table 0";

    // A rate of 0: the error with its help page; nothing saved, the editor stays.
    k->FieldByName(QStringLiteral("kurs"))->SetAsFloat(0);
    editor->ActionApplyUpdatesAndExit->trigger();
    EXPECT_TRUE(services.Screen->Calls.join(u'\n').contains(TDWaluty::ZeroRateMessage))
        << services.Screen->Calls.join(u'\n').toStdString();
    // A fatal check, since the next lines use the editor; had the refusal closed it, the pointer
    // could be null.
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(rates(978), QStringLiteral("2026-12-09=4.1,2026-12-10=4.225,2026-12-11=4.2311"));
    EXPECT_TRUE(log->Entries.empty());
    pictures(editor, QStringLiteral("edycja_walut"));

    ASSERT_EQ(k->State(), dsInsert) << "the refused rate waits for a correction";
    // A negative rate: refused as well, with its own message.
    services.Screen->Calls.clear();
    k->FieldByName(QStringLiteral("kurs"))->SetAsFloat(-4.2575);
    editor->ActionApplyUpdatesAndExit->trigger();
    EXPECT_TRUE(services.Screen->Calls.join(u'\n').contains(TDWaluty::NegativeRateMessage))
        << services.Screen->Calls.join(u'\n').toStdString();
    ASSERT_TRUE(editor);
    EXPECT_EQ(rates(978), QStringLiteral("2026-12-09=4.1,2026-12-10=4.225,2026-12-11=4.2311"));
    ASSERT_EQ(k->State(), dsInsert);
    // The same row, still in insert state after two refusals, now gets a valid rate. That it can
    // be saved shows that a refusal loses nothing and needs no new row.
    k->FieldByName(QStringLiteral("kurs"))->SetAsFloat(4.2575);
    k->FieldByName(QStringLiteral("numer_tab_kurs"))->SetAsString(QStringLiteral("241/A/NBP/2026"));
    editor->ActionApplyUpdatesAndExit->trigger();
    // Closing may destroy the window or just hide it, and either counts as closed.
    EXPECT_TRUE(!editor || !editor->isVisible()) << "saved and closed";
    EXPECT_EQ(rates(978), QStringLiteral("2026-12-09=4.1,2026-12-10=4.225,2026-12-11=4.2311,2026-12-12=4.2575"));
    EXPECT_EQ(probe(QStringLiteral("SELECT numer_tab_kurs FROM kursy WHERE data = '2026-12-12'")),
              QStringLiteral("241/A/NBP/2026"));
    // Exactly one entry after three attempts: the two refused rates left no trace in the log. Its
    // key is the currency's IDN, not the rate's day or number.
    ASSERT_EQ(log->Entries.size(), 1u);
    EXPECT_EQ(log->Entries[0].Place, 5610);
    EXPECT_EQ(log->Entries[0].Action, 3);
    EXPECT_EQ(log->Entries[0].Key, QStringLiteral("978"));
    EXPECT_EQ(log->Entries[0].Info, QStringLiteral("Edycja kursu waluty EUR"));
    // The latest day kept for the currency in kursybiez must move with the saved rate, from
    // 2026-12-11 to 2026-12-12.
    EXPECT_EQ(probe(QStringLiteral("SELECT ostdata FROM kursybiez WHERE idnwaluty = 978 AND idn_tab_kurs = 0")),
              QStringLiteral("2026-12-12"));
}

TEST_F(CurrencyWindows, TheHistoryBarsMeasureTheRateAgainstTheHighestAndTheLatestDayIsBold)
{
    auto editor = std::make_unique<TEWaluty>(module.get());
    editor->Modal = false;
    // The unique_ptr owns this editor, so closing must not delete it as well. The attribute is
    // cleared again after Execute, so that it is off whatever Execute did with it.
    editor->setAttribute(Qt::WA_DeleteOnClose, false);
    TEData *base = editor.get();
    base->Execute(Variant(), TEData::ModeEdit, nullptr);
    editor->setAttribute(Qt::WA_DeleteOnClose, false);
    // The highest rate is taken within table 0: the euro's 4.3000 in table 1 is higher but doesn't
    // count.
    EXPECT_DOUBLE_EQ(module->HighestRate, 4.2311);
    // The bar keeps a margin of 4 at the left and right and 2 above and below: 108 - 8 = 100 wide,
    // 20 - 4 = 16 high, starting at (4, 2). Half the highest rate, 2.11555 / 4.2311, gives 50 of
    // the 100.
    const QRect cell(0, 0, 108, 20);   // inner 100 x 16
    struct Case {
        const char *name;
        double rate;
        int length;
    } cases[] = {{"the highest fills the cell", 4.2311, 100}, {"half", 4.2311 / 2, 50}, {"none", 0, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QRect bar = editor->RateBar(cell, c.rate);
        EXPECT_EQ(bar.width(), c.length);
        // With a rate of 0 just the width is checked; the position of an empty bar is left open.
        if (c.length) {
            EXPECT_EQ(bar, QRect(4, 2, c.length, 16));
        }
    }
    // The highest rate would fill the cell, so an empty bar here can come from the edit state
    // alone. Cancel puts the data set back to browsing before the rows are searched below.
    module->cdsKurs()->Edit();
    EXPECT_TRUE(editor->RateBar(cell, 4.2311).isEmpty()) << "no bars while a rate is edited";
    module->cdsKurs()->Cancel();

    // The latest day's row is bold, another is not.
    TGridList *grid = editor->GLKurs;
    // The handler is called directly below, and calling an empty std::function would throw, so its
    // presence is checked first.
    ASSERT_TRUE(grid->OnGetCellParams);
    ASSERT_TRUE(module->cdsKurs()->Locate(QStringLiteral("data"), Variant::FromDateTime(CurrencyDay(2026, 12, 11))));
    QColor background;
    QFont font;
    // The column is passed as nullptr: the font depends on the data set's current row, which
    // Locate has just chosen.
    grid->OnGetCellParams(grid, nullptr, background, font);
    EXPECT_TRUE(font.bold());
    ASSERT_TRUE(module->cdsKurs()->Locate(QStringLiteral("data"), Variant::FromDateTime(CurrencyDay(2026, 12, 9))));
    // The handler changes the font it is given, so the second row starts with a fresh one;
    // otherwise the bold of the first row could carry over.
    font = QFont();
    grid->OnGetCellParams(grid, nullptr, background, font);
    EXPECT_FALSE(font.bold());
    EXPECT_GE(grid->ColumnIndexByFieldName(QStringLiteral("Factor")), 0);
    pictures(editor.get(), QStringLiteral("edycja_walut_historia"));
}

TEST_F(CurrencyWindows, TheRateChooserHandsBackTheChosenRateAndTheBrowserShowsTheTable)
{
    // Choosing a rate of one currency: the list hidden, the history of every table.
    {
        TLWalutyKursy window(module.get());
        window.Prepare(TLWalutyKursy::lmChooseRate, 978, CurrencyDay(2026, 12, 10));
        EXPECT_EQ(window.ChoiceBtn->text(), QStringLiteral("Wybierz"));
        EXPECT_FALSE(window.LTabKurs->isVisibleTo(&window)) << "no rate-tables place";
        // With no CurrentRateTable set, the history covers every table: three euro rates of table
        // 0 and one of table 1.
        EXPECT_EQ(module->qrSubKursy()->RecordCount(), 4);
        EXPECT_EQ(window.LOpis->text(), QStringLiteral("euro"));
        EXPECT_EQ(window.LSymbol->text(), QStringLiteral("EUR"));
        pictures(&window, QStringLiteral("waluty_kursy_wybor"));
    }
    int currency = 978;
    // This day has a single euro rate, in table 0, so the expected rate and number are unambiguous
    // even though all tables are listed.
    TDateTime chosenDay = CurrencyDay(2026, 12, 9);
    QString number;
    double rate = 0;
    // The handler is set before the call, because ShowCurrencyRatesWindow returns only once the
    // modal window is closed. It clicks at once, so the result is the row on which the window
    // opened.
    WhenModalShown([](QWidget *w) { static_cast<TLWalutyKursy *>(w)->ChoiceBtn->click(); });
    EXPECT_EQ(ShowCurrencyRatesWindow(TLWalutyKursy::lmChooseRate, currency, chosenDay, number, rate, module.get()),
              ChooseRateChosen);
    EXPECT_EQ(currency, 978);
    EXPECT_EQ(chosenDay, CurrencyDay(2026, 12, 9)) << "the row of the given day";
    EXPECT_DOUBLE_EQ(rate, 4.1);
    EXPECT_EQ(number, QStringLiteral("238/A/NBP/2026"));
    WhenModalShown([](QWidget *w) { static_cast<TLWalutyKursy *>(w)->CloseCancelBtn->click(); });
    EXPECT_EQ(ShowCurrencyRatesWindow(TLWalutyKursy::lmChooseRate, currency, chosenDay, number, rate, module.get()),
              ChooseRateCancelled);

    // Browsing in a rate table: its name and only its rates.
    module->CurrentRateTable = [] { return 1; };
    TLWalutyKursy window(module.get());
    window.Prepare(TLWalutyKursy::lmBrowse, 978, 0);
    EXPECT_EQ(window.ChoiceBtn->text(), QStringLiteral("OK"));
    EXPECT_TRUE(window.LTabKurs->isVisibleTo(&window));
    EXPECT_EQ(window.LTabKurs->text(), QStringLiteral("Tabelka kursów: Tabela A kursów średnich NBP"));
    EXPECT_EQ(module->qrSubKursy()->RecordCount(), 1);
    EXPECT_DOUBLE_EQ(module->qrSubKursy()->FieldByName(QStringLiteral("kurs"))->AsFloat(), 4.3);
    EXPECT_EQ(module->qrSubKursy()->FieldByName(QStringLiteral("data"))->DisplayText(),
              QStringLiteral("na dzień 10-12-2026"));
    EXPECT_TRUE(window.ActionNew->isEnabled());
    pictures(&window, QStringLiteral("waluty_kursy"));

    // The base currency has no rates to add.
    module->CurrentRateTable = nullptr;
    // IDN 0 is the base currency; neither adding nor editing a rate is offered for it.
    window.Prepare(TLWalutyKursy::lmBrowse, 0, 0);
    EXPECT_FALSE(window.ActionNew->isEnabled());
    EXPECT_FALSE(window.ActionEdit->isEnabled());

    // Yesterday's rate missing: the user is asked; No leaves the history as it was.
    window.Prepare(TLWalutyKursy::lmBrowse, 840, 0);
    services.Screen->Calls.clear();
    window.GoToCurrentRate();
    // Currency 840 has a rate for 2026-12-10 but none for yesterday, 2026-12-11, so exactly one
    // question appears. The record count stays 1, which shows that no row was added.
    ASSERT_EQ(services.Screen->Calls.size(), 1);
    EXPECT_TRUE(services.Screen->Calls[0].startsWith(QStringLiteral("MessageBox1:Błąd w słowniku walut!")));
    EXPECT_EQ(module->qrSubKursy()->RecordCount(), 1);
}

TEST_F(CurrencyWindows, TheChosenRateGoesIntoTheDocumentsFields)
{
    // A small data set in memory plays the document. Its rate day is 2026-12-11, the day on which
    // the chooser should open.
    TClientDataSet doc;
    doc.FieldDefs().Add(QStringLiteral("data_kursu"), ftDate);
    doc.FieldDefs().Add(QStringLiteral("numer"), ftString, 38);
    doc.FieldDefs().Add(QStringLiteral("kurs"), ftFloat);
    doc.CreateDataSet();
    doc.Append();
    doc.FieldByName(QStringLiteral("data_kursu"))->SetAsDateTime(CurrencyDay(2026, 12, 11));
    doc.Post();

    WhenModalShown([](QWidget *w) { static_cast<TLWalutyKursy *>(w)->ChoiceBtn->click(); });
    EXPECT_TRUE(module->ChooseKursToFields(978, doc.FieldByName(QStringLiteral("data_kursu")),
                                           doc.FieldByName(QStringLiteral("numer")),
                                           doc.FieldByName(QStringLiteral("kurs"))));
    // The method puts the document into edit state and fills the fields but doesn't post, so the
    // caller decides whether to keep them. Cancel below uses that and returns the document to
    // browsing.
    EXPECT_EQ(doc.State(), dsEdit);
    EXPECT_DOUBLE_EQ(doc.FieldByName(QStringLiteral("kurs"))->AsFloat(), 4.2311);
    EXPECT_EQ(doc.FieldByName(QStringLiteral("numer"))->AsString(), QStringLiteral("240/A/NBP/2026"));
    doc.Cancel();

    // The base currency: its information, nothing chosen, the fields untouched.
    services.Screen->Calls.clear();
    // The number field may be left out here: the call answers false before any field is written,
    // and the document stays in browse state.
    EXPECT_FALSE(module->ChooseKursToFields(0, doc.FieldByName(QStringLiteral("data_kursu")), nullptr,
                                            doc.FieldByName(QStringLiteral("kurs"))));
    ASSERT_EQ(services.Screen->Calls.size(), 1);
    EXPECT_TRUE(services.Screen->Calls[0].contains(QStringLiteral("waluta podstawowa")));
    EXPECT_EQ(doc.State(), dsBrowse);
}

TEST_F(CurrencyWindows, CurrenciesShowTheirFlags)
{
    // Changed before AssignDBWaluty, so that the currencies are read with the flag of 203 already
    // switched off.
    conn->ExecuteDirect(QStringLiteral("UPDATE waluty SET Flaga = 0 WHERE IDN = 203"));
    module->AssignDBWaluty();
    // The image list runs parallel to FlagCountries: a country's index there is the index of its
    // picture.
    ASSERT_EQ(module->IL().size(), TDWaluty::FlagCountries.size());
    EXPECT_FALSE(module->IL()[TDWaluty::FlagCountries.indexOf(QStringLiteral("PL"))].isNull()) << "from Kraje";
    struct Case {
        int currency;
        bool flag;
    } cases[] = {{978, true}, {840, true}, {826, true}, {0, true}, {756, true}, {203, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.currency);
        ASSERT_TRUE(module->cdsWaluty()->Locate(QStringLiteral("IDN"), Variant(c.currency)));
        QPixmap graphic;
        module->GetFlagGraphic(1, graphic);
        ASSERT_EQ(graphic.size(), QSize(TDWaluty::FlagWidth, TDWaluty::FlagHeight));
        const QImage image = graphic.toImage();
        EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white)) << "the flag starts a pixel down";
        bool coloured = false;
        // Rows 1 to 12 and columns 0 to 17 are searched for a pixel that isn't white. One is
        // enough to prove a drawn flag; currency 203 must give a wholly white area.
        for (int y = 1; y < 13; ++y)
            for (int x = 0; x < 18; ++x)
                coloured |= image.pixelColor(x, y) != QColor(Qt::white);
        EXPECT_EQ(coloured, c.flag);
        // The same graphic, filled a moment ago, is passed for column 2 and must come back null,
        // so the method clears what it was given.
        module->GetFlagGraphic(2, graphic);
        EXPECT_TRUE(graphic.isNull()) << "only the flag's column";
    }
}

TEST_F(CurrencyWindows, TheRateTablesWindowAddsATableAndOpensTheRates)
{
    TFDBCTabelaKursow window(module.get());
    window.Initialize();
    window.Activated();
    EXPECT_EQ(window.SysId(), TFDBCTabelaKursow::WindowKey);
    EXPECT_TRUE(window.GetPresentEnabled(vprNew));
    EXPECT_TRUE(window.GetPresentEnabled(vptDelete));
    int edits = 0;
    // The window leaves opening the rates and asking for a new table to these two callbacks, so
    // the test can count one and replace the other without a dialog.
    window.EditRates = [&] { ++edits; };
    // Answers whether the table was stored. The quotes and the Polish letter in the name check
    // that both reach the server unchanged.
    window.NewTable = [&] {
        TDataSet *tables = module->ShlTabelaKursow()->GetDataSet();
        tables->Append();
        tables->FieldByName(QStringLiteral("nazwa"))->SetAsString(QStringLiteral("Kursy banku \"Północ\""));
        tables->Post();
        module->ShlTabelaKursow()->ApplyChanges(-1);
        return module->ShlTabelaKursow()->ApplySucceeded;
    };
    window.ExecuteNew();
    // Table 1 was there before, so the one row with another idn is the new table.
    EXPECT_EQ(probe(QStringLiteral("SELECT nazwa FROM tabele_kursowe WHERE idn <> 1")),
              QStringLiteral("Kursy banku \"Północ\""));
    EXPECT_EQ(module->cdsTabeleKursowe()->RecordCount(), 2);
    window.ExecuteEdit();
    EXPECT_EQ(edits, 1);
    window.ExecuteDelete();
    // The delete command leaves both tables on the server: table 1 and the one just added.
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM tabele_kursowe")), QStringLiteral("2"));
    pictures(&window, QStringLiteral("tabelki_kursowe"));
}

TEST_F(CurrencyWindows, AMissingRateIsAddedInTheRateEditorAndThenAnswered)
{
    // Scripts the user's Yes to the question about the missing rate, which leads on to the rate
    // editor.
    services.Screen->Buttons = {idYes};
    bool edited = false;
    // Plays the user while GetKurs waits in the modal editor: fills in the rate and saves. The
    // flag edited is set last, so it proves that the handler ran to its end.
    WhenModalShown([&](QWidget *w) {
        auto *editor = qobject_cast<TEWaluty *>(w);
        ASSERT_NE(editor, nullptr);
        TJSQLClientDataSet *k = module->cdsKurs();
        EXPECT_EQ(k->State(), dsInsert);
        EXPECT_EQ(k->FieldByName(QStringLiteral("data"))->AsDateTime(), CurrencyDay(2026, 12, 12)) << "the asked day";
        k->FieldByName(QStringLiteral("kurs"))->SetAsFloat(4.3);
        editor->ActionApplyUpdatesAndExit->trigger();
        edited = true;
    });
    // The day must match exactly: table 0 has a euro rate for 2026-12-11, yet the question for
    // 2026-12-12 is not answered with it. The rate just saved, 4.3, comes back from the same call.
    EXPECT_EQ(module->GetKurs(978, 0, CurrencyDay(2026, 12, 12)), 4.3);
    EXPECT_TRUE(edited);
    EXPECT_EQ(module->NewRateDay, CurrencyDay(2026, 12, 12));
}
