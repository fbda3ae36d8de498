// The general dictionaries module on the real server: its creation with
// the splash lines, each dictionary read at its first use (through the
// module, its shell or a grid's look-up); the payment names with their
// days; the brands' choice; new-record defaults; the forwarding texts; the
// Yes/No feature flags; and the server's document-flow groups.

#include "dictionaries/slowniki/C_Slowniki.h"
#include "dictionaries/slowniki/D_Slowniki.h"
#include "dictionaries/slowniki/PlanKontServices.h"
#include "dictionaries/currencies/D_Waluty.h"
#include "dictionaries/calendar/C_Kalendarz.h"
#include "dictionaries/currencies/C_Waluty.h"
#include "dictionaries/calendar/D_Kalendarz.h"

#include "appmodules/ModuleClasses.h"

#include "services/AppServices.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "filters/FilterConteners.h"
#include "grids/F_GridList.h"
#include "support/Picture.h"
#include "shells/ClientDataSetBrowseShell.h"
#include "shells/DescribedShell.h"
#include "support/WorkFixture.h"

#include <QAbstractItemView>
#include <QScopeGuard>

namespace {

// Stands in for the splash screen and keeps just the Step texts, in the order they arrive, so a
// test can compare them with the list the module publishes. The other calls do nothing, and the
// elapsed time is a fixed 0.
class RecordingSplash : public ISplashScreen {
public:
    void ShowSplash() override {}
    void ResetProgress() override {}
    void CloseSplash() override {}
    void Step(const QString &Text) override { Lines << Text; }
    void SetStage(int) override {}
    int ElapsedSeconds() override { return 0; }
    void SetStartTime(TDateTime) override {}
    void SetCurrentTime(TDateTime) override {}
    void ShowRemindButton() override {}
    QStringList Lines;
};

// Adds two helpers to the work fixture, whose conn is the connection to the real server. Tests
// write their rows with exec, make the module, then look at its datasets with rows.
class GeneralDictionaries : public WorkFixture {
protected:
    // Runs the statement straight on the server, past the datasets, so a dictionary that is
    // already read does not show the change until it is read again. The text is decoded as UTF-8
    // because many statements carry Polish letters.
    void exec(const char *sql) { conn->ExecuteDirect(QString::fromUtf8(sql)); }
    // Joins what a column displays, not what it stores, over the rows in dataset order. It leaves
    // the dataset at its end, so a test that then needs a certain record has to Locate it. No rows
    // give an empty string, and a value that itself holds "|" cannot be told from two rows.
    QString rows(TDataSet *ds, const QString &field)
    {
        QStringList list;
        for (ds->First(); !ds->Eof(); ds->Next())
            list << ds->FieldByName(field)->DisplayText();
        return list.join(u'|');
    }
};
}   // namespace

TEST_F(GeneralDictionaries, TheModuleReadsEachDictionaryAtItsFirstUseAndShowsItsSteps)
{
    // The recorder has to be installed before the module is made, because the steps are reported
    // during the module's creation. The test keeps its own shared pointer, so Lines can still be
    // read after the splash screen is dropped.
    auto splash = std::make_shared<RecordingSplash>();
    Services::Install<ISplashScreen>(splash);
    TDSlowniki module;
    DropSplashScreen();
    EXPECT_EQ(splash->Lines, TDSlowniki::SplashLines);

    // At creation only the warehouses and the cash desks are read (their
    // places work out the rights from their rows); the lists in memory are
    // filled; every other dictionary waits for its first ask, and a few are
    // opened only by those who use them, with a statement of their own.
    const QStringList readAtCreation = {QStringLiteral("cdsMagazyny"), QStringLiteral("cdsKasy")};
    const QStringList inMemory = {QStringLiteral("cdsSeryjneZM"), QStringLiteral("cdsTypyPlatnosci"),
                                  QStringLiteral("cdsveh_type"),  QStringLiteral("cdseng_type"),
                                  QStringLiteral("cdsTakNie"),    QStringLiteral("cdsOperStatus"),
                                  QStringLiteral("CDSRodzajeOds")};
    // These are in neither state: they do not wait for a first use, and asking for them by name
    // does not open them. A new dictionary that its users open themselves belongs in this list,
    // otherwise both loops below fail on it.
    const QStringList closed = {QStringLiteral("cdsSymbProdukcji"), QStringLiteral("cdsTreeDict"),
                                QStringLiteral("cdsOdsetkiNg"),     QStringLiteral("cdsEOdsetkiNg"),
                                QStringLiteral("cdsESpedycje"),     QStringLiteral("cdsDefDeklRV"),
                                QStringLiteral("cdsKodyPCN"),       QStringLiteral("cdsADR"),
                                QStringLiteral("cdsERachBankowe")};
    // This pass must look without asking, so it takes the dataset through the shell, since
    // DataSet(name) would itself cause the read. For example cdsMagazyny is open and not waiting,
    // cdsADR is closed and not waiting, and CDS_WOJ is closed and waiting. It has to finish before
    // the next loop, which reads them.
    for (const QString &name : module.DataSetNames()) {
        SCOPED_TRACE(name.toStdString());
        const bool open = readAtCreation.contains(name) || inMemory.contains(name);
        EXPECT_EQ(module.IsWaitingForFirstUse(name), !open && !closed.contains(name));
        // Names for which Shell gives null are skipped here; the waiting flag above is still
        // checked for them.
        if (TClientDataSetBrowseShell *shell = module.Shell(name)) {
            EXPECT_EQ(shell->GetDataSet()->Active(), open);
        }
    }
    // Asked for, each is read with the rows of its statement.
    for (const QString &name : module.DataSetNames()) {
        SCOPED_TRACE(name.toStdString());
        // This call is the first use: it makes a waiting dictionary read its rows, which is why
        // the next two checks expect it active and no longer waiting.
        ASSERT_NE(module.DataSet(name), nullptr);
        EXPECT_EQ(module.DataSet(name)->Active(), !closed.contains(name));
        EXPECT_FALSE(module.IsWaitingForFirstUse(name));
    }
    // A lower bound, so adding dictionaries does not break the test while losing some does.
    EXPECT_GE(module.DataSetNames().size(), 55);
    EXPECT_EQ(rows(module.DataSet(QStringLiteral("cdsTypyPlatnosci")), QStringLiteral("Nazwa")),
              QStringLiteral("Faktoring|Gotówka|Karta płatnicza|PayLink|Przelew"));
    EXPECT_EQ(module.DataSet(QStringLiteral("CDS_WOJ"))->RecordCount(), 16);
    EXPECT_EQ(module.DataSet(QStringLiteral("CDS_WOJ"))->FieldByName(QStringLiteral("opis"))->DisplayLabel(),
              QStringLiteral("Województwo"));
    // No First or Locate comes before this, so it checks the record on which the read itself left
    // the dataset, and that the empty name is shown as a readable text.
    EXPECT_EQ(module.DataSet(QStringLiteral("cdsMarki"))->FieldByName(QStringLiteral("nazwa"))->DisplayText(),
              QStringLiteral("  <brak marki>"))
        << "positioned on the brand with the empty name";
    EXPECT_EQ(module.Shell(QStringLiteral("cdsPlatnosc"))->PlaceNumber, 5300);
    EXPECT_TRUE(module.Shell(QStringLiteral("cdsPlatnosc"))->LogActions);
    EXPECT_NE(module.ShlMagazyny(), nullptr);

    // The JPK flags of one document kind.
    exec("INSERT IGNORE INTO slowniki_pierwotne (Slownik_GUID, Value, DisplayValue, param1) VALUES "
         "('JPKFLAGS', 'MPP', 'Split payment', '12'), ('JPKFLAGS', 'TP', 'Powiązania', '3')");
    // Of the two param1 values only '12' contains a 2, and one row comes back. The call with -1
    // puts no limit on the kind and returns both. The rows are inserted after the module was made,
    // so the flags must be read at the call.
    EXPECT_EQ(module.OpenJPKFlags(2)->RecordCount(), 1);
    EXPECT_EQ(module.OpenJPKFlags(-1)->RecordCount(), 2);
}

// The dictionaries that are a statement and a key are described shells: each
// keeps the class name its remembered record and rights texts are stored
// under, its object name, its alias and key, and the statement it had.
TEST_F(GeneralDictionaries, DescribedShellsKeepTheirNamesAndStatements)
{
    TDSlowniki module;
    TDWaluty currencies;
    TDKalendarz calendar;
    struct Case {
        TPersistentDataSetBrowseShell *shell;
        const char *className, *objectName, *alias, *key, *statement;
    };
    // The statements are compared character by character, so the trailing spaces of the
    // cdsESpedycje and Kalendarium entries are part of the expected text. The key "dzien;miesiac"
    // names two fields joined by a semicolon.
    const Case cases[] = {
        {module.Shell(QStringLiteral("cdsBanki")), "TShlBanki", "ShlBanki", "b", "Idn",
         "SELECT b.* FROM banki b order by b.NazwaKonta"},
        {module.Shell(QStringLiteral("cdsSpedycje")), "TShlSpedycje", "ShlSpedycje", "S", "GUID",
         "SELECT S.*, K.nazwa FROM spedycje S LEFT JOIN kontrah K ON S.Spedytor=K.GUID"},
        {module.Shell(QStringLiteral("cdsESpedycje")), "TShlESpedycje", "ShlESpedycje", "S", "GUID",
         "SELECT S.* FROM spedycje S "},
        {currencies.ShlWaluty(), "TShlWaluty", "ShlWaluty", "", "IDN", ""},
        {currencies.ShlTabelaKursow(), "TShlTabelaKursow", "ShlTabelaKursow", "", "IDN",
         "select * from tabele_kursowe"},
        {calendar.ShlKalendarium(), "TShlKalendarium", "ShlKalendarium", "", "dzien;miesiac",
         "SELECT * FROM Kalendarium "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.className);
        ASSERT_NE(c.shell, nullptr);
        EXPECT_EQ(ShellClassName(c.shell), QLatin1String(c.className));
        EXPECT_EQ(c.shell->objectName(), QLatin1String(c.objectName));
        EXPECT_EQ(c.shell->TableAlias, QLatin1String(c.alias));
        EXPECT_EQ(c.shell->KeyFieldName, QLatin1String(c.key));
        // Starts empty, so for the currencies' shell, whose expected statement is empty, the check
        // holds whether GetDefaultSQL leaves the text alone or clears it.
        QString sql;
        c.shell->GetDefaultSQL(sql);
        EXPECT_EQ(sql, QLatin1String(c.statement));
    }
    // The forwarding list and the banks read their rows.
    EXPECT_TRUE(module.DataSet(QStringLiteral("cdsSpedycje"))->Active());
    EXPECT_TRUE(module.DataSet(QStringLiteral("cdsBanki"))->Active());
}

TEST_F(GeneralDictionaries, PaymentNamesShowTheirDays)
{
    // The days replace a "%d" in the name, or are added as " 14 dni" when the name has no
    // placeholder and the days are not 0. Percent signs that belong to the name, as in "2%" and
    // "100%", must come through untouched, so the name cannot simply be used as a format string.
    struct Case {
        const char *name;
        int days;
        const char *shown;
    } cases[] = {
        {"Przelew", 14, "Przelew 14 dni"},
        {"Przelew %d dni", 14, "Przelew 14 dni"},
        {"Przelew", 0, "Przelew"},
        {"Rabat 2% przy przelewie %d dni", 7, "Rabat 2% przy przelewie 7 dni"},
        {"100% przedpłaty", 3, "100% przedpłaty 3 dni"},
        {"Przelew %s %d", 14, "Przelew %s %d"},   // a placeholder with no value: the name alone
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TDSlowniki::PaymentNameText(QString::fromUtf8(c.name), c.days), QString::fromUtf8(c.shown));
    }
    // The payment table is emptied first, so the joined texts below can be compared whole. The two
    // rows come back as Gotówka, Przelew, the reverse of the order they are inserted in.
    exec("DELETE FROM platnosc");
    exec("INSERT INTO platnosc (nazwa, dni, rodzaj) VALUES ('Przelew', 14, 1), ('Gotówka', 0, 0)");
    TDSlowniki module;
    TDataSet *p = module.DataSet(QStringLiteral("cdsPlatnosc"));
    EXPECT_EQ(rows(p, QStringLiteral("nazwa")), QStringLiteral("Gotówka|Przelew 14 dni"));
    EXPECT_EQ(rows(p, QStringLiteral("NazwaLong")), QStringLiteral("Gotówka|Przelew 14 dni"));
    // The kind is turned into a name of its own, 0 into Gotówka and 1 into Przelew, and unlike the
    // two columns above it carries no days.
    EXPECT_EQ(rows(p, QStringLiteral("rodzajStr")), QStringLiteral("Gotówka|Przelew"));
    // The walks above left the dataset at its end, so the record is found again before its edit
    // text is read.
    ASSERT_TRUE(p->Locate(QStringLiteral("dni"), Variant(14)));
    // DisplayText and Text differ on purpose: the grid shows "Przelew 14 dni", but an editor must
    // start from "Przelew", or saving an edit would write the days into the stored name.
    EXPECT_EQ(p->FieldByName(QStringLiteral("nazwa"))->Text(), QStringLiteral("Przelew")) << "edited as stored";
}

TEST_F(GeneralDictionaries, TheBrandsDialogOpensWithTheListedBrandsTickedAndKeepsOtherNames)
{
    // The brand with the empty name is left in place, so the dialog's list holds it along with A,
    // B and C.
    exec("DELETE FROM marki WHERE nazwa <> ''");
    exec("INSERT INTO marki (nazwa) VALUES ('A'), ('B'), ('C')");
    TDSlowniki module;
    TDataSet *brands = module.DataSet(QStringLiteral("cdsMarki"));
    QStringList tickedOnOpen;
    // Takes the place of the dialog. ChooseBrands calls it after setting the ticks and before
    // building the new list, so the function can both see the ticks on opening and change them as
    // a user would. Returning true means the choice was accepted.
    module.ChooseChecked = [&](TPersistentDataSetShell *shell, const QString &title) {
        EXPECT_EQ(title, TDSlowniki::ChooseBrandsTitle);
        EXPECT_EQ(shell, module.Shell(QStringLiteral("cdsMarki")));
        for (brands->First(); !brands->Eof(); brands->Next()) {
            const QString name = brands->FieldByName(QStringLiteral("nazwa"))->AsString();
            // The tick is noted before B is ticked below, so tickedOnOpen holds what ChooseBrands
            // set and not what this function adds.
            if (brands->FieldByName(QStringLiteral("Checked"))->AsString() == QLatin1String("1"))
                tickedOnOpen << name;
            if (name == QLatin1String("B")) {
                brands->Edit();
                brands->FieldByName(QStringLiteral("Checked"))->SetAsString(QStringLiteral("1"));
                brands->Post();
            }
        }
        return true;
    };
    QString list = QStringLiteral("A;X");
    EXPECT_TRUE(module.ChooseBrands(list));
    EXPECT_EQ(tickedOnOpen, QStringList{QStringLiteral("A")});
    // Traced from "A;X": A is a listed brand and opens ticked; X is not in the table, so it cannot
    // be ticked and is kept, moved to the front. The function ticks B, and the ticked brands
    // follow in dataset order, which gives "X;A;B".
    EXPECT_EQ(list, QStringLiteral("X;A;B"));
    // B was edited and posted inside the choice, which would normally leave a change in the client
    // dataset. The count must be back at 0, or the ticks would be taken for edits of the brands
    // themselves.
    EXPECT_EQ(static_cast<TClientDataSet *>(brands)->ChangeCount(), 0) << "ticks are no changes to save";

    module.ChooseChecked = [](TPersistentDataSetShell *, const QString &) { return false; };
    EXPECT_FALSE(module.ChooseBrands(list));
    EXPECT_EQ(list, QStringLiteral("X;A;B")) << "cancelled: unchanged";
}

TEST_F(GeneralDictionaries, NewRecordsGetTheirDefaultsAndForwardingEntriesTheirTexts)
{
    // The codes that the forwarding rows refer to. IGNORE lets the test run on a database that
    // already holds some of these entries.
    exec("INSERT IGNORE INTO slowniki_pierwotne (Slownik_GUID, Value, DisplayValue) VALUES "
         "('RODZ_SPED', '0', 'Odbiór własny'), ('RODZ_SPED', '1', 'Kurier'), "
         "('TYP_TRANSPORT', '1', 'Paczka'), ('PLATNOSC_SPED', '1', 'Płaci odbiorca')");
    exec("DELETE FROM spedycje");
    // The three rows cover the cases of the texts: kind 0 with transport and payment codes set,
    // kind 1 with both set, and kind 1 with both at 0.
    exec("INSERT INTO spedycje (GUID, RodzajSpedycji, TypTransportu, PlatnoscSpedycji, Opis) VALUES "
         "('{S0}', 0, 1, 1, 'Własny'), ('{S1}', 1, 1, 1, 'Kurierem'), ('{S2}', 1, 0, 0, 'Bez typu')");
    TDSlowniki module;

    TDataSet *cities = module.DataSet(QStringLiteral("cdsMiasta"));
    // Append alone fills the defaults, so they can be checked before any Post. Cancel then drops
    // the new record, and nothing is sent to the server.
    cities->Append();
    EXPECT_EQ(cities->FieldByName(QStringLiteral("IDNKraju"))->AsString(), QStringLiteral("PL"));
    cities->Cancel();
    TDataSet *warehouses = module.DataSet(QStringLiteral("cdsMagazyny"));
    warehouses->Append();
    EXPECT_EQ(warehouses->FieldByName(QStringLiteral("upr_prz"))->AsInteger(), 5);
    EXPECT_EQ(warehouses->FieldByName(QStringLiteral("upr_roz"))->AsInteger(), 5);
    EXPECT_EQ(warehouses->FieldByName(QStringLiteral("Opis"))->AsString(), QStringLiteral("-"));
    warehouses->Cancel();

    TDataSet *forwarding = module.DataSet(QStringLiteral("cdsSpedycje"));
    // Kind 0 shows its own name only, although {S0} also has transport and payment codes of 1.
    // {S1} joins kind and transport as "Kurier,Paczka" and gives the payment in Info2. {S2} has
    // codes 0 for both, so no comma trails after "Kurier" and Info2 stays empty.
    struct Case {
        const char *guid, *info1, *info2;
    } cases[] = {{"{S0}", "Odbiór własny", ""}, {"{S1}", "Kurier,Paczka", "Płaci odbiorca"}, {"{S2}", "Kurier", ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.guid);
        ASSERT_TRUE(forwarding->Locate(QStringLiteral("GUID"), Variant(QString::fromLatin1(c.guid))));
        EXPECT_EQ(forwarding->FieldByName(QStringLiteral("Info1"))->AsString(), QString::fromUtf8(c.info1));
        EXPECT_EQ(forwarding->FieldByName(QStringLiteral("Info2"))->AsString(), QString::fromUtf8(c.info2));
    }

    // The feature flags: only "NIE" stores 0.
    for (const auto &[text, value] : {std::pair{"TAK", 1}, std::pair{"NIE", 0}, std::pair{"nie", 1}, std::pair{"", 1}})
        EXPECT_EQ(TDSlowniki::YesNoValue(QString::fromLatin1(text)), value) << text;
    EXPECT_EQ(TDSlowniki::YesNoText(0), QStringLiteral("NIE"));
    // A stored 2 also reads as TAK, so text and value do not round-trip: 2 becomes "TAK", which is
    // stored back as 1.
    EXPECT_EQ(TDSlowniki::YesNoText(2), QStringLiteral("TAK"));
}

// The forwarding entries' texts come from three lists that nothing read at
// the module's creation: the grid that shows the entries reads them.
TEST_F(GeneralDictionaries, AForwardingGridShowsTheTextsOfListsReadAtTheirFirstUse)
{
    exec("INSERT IGNORE INTO slowniki_pierwotne (Slownik_GUID, Value, DisplayValue) VALUES "
         "('RODZ_SPED', '1', 'Kurier'), ('TYP_TRANSPORT', '1', 'Paczka'), ('PLATNOSC_SPED', '1', 'Płaci odbiorca')");
    exec("DELETE FROM spedycje");
    exec("INSERT INTO spedycje (GUID, RodzajSpedycji, TypTransportu, PlatnoscSpedycji, Opis) VALUES "
         "('{S1}', 1, 1, 1, 'Kurierem')");
    TDSlowniki module;
    // A precondition of the test: were any of these read already, the texts found in the grid
    // would not show that the grid's own look-up reads the lists.
    for (const char *list : {"CDSRodzajSpedycji", "CDSTypTransportu", "CDSPlatnoscSpedycji", "cdsSpedycje"})
        ASSERT_TRUE(module.IsWaitingForFirstUse(QString::fromLatin1(list))) << list;

    // As the dictionary window over the forwarding place shows them.
    TClientDataSetBrowseShell *shell = module.Shell(QStringLiteral("cdsSpedycje"));
    // Opens the entries through their shell. The test does not ask the module for any of the three
    // lists by name, so whatever reads them is the work of the shell and the grid.
    shell->OpenIfClosed(false);
    TFGridList frame;
    frame.BindShell(shell, nullptr, QString(), 0, false);
    frame.resize(1800, 160);
    frame.show();
    QStringList shown;
    // Collects the cell texts of every item view inside the frame, so the check does not depend on
    // which view or column carries Info1 and Info2. Views without a model are passed over.
    for (const QAbstractItemView *view : frame.findChildren<QAbstractItemView *>()) {
        const QAbstractItemModel *model = view->model();
        for (int row = 0; model && row < model->rowCount(); ++row)
            for (int column = 0; column < model->columnCount(); ++column)
                shown << model->index(row, column).data().toString();
    }
    EXPECT_TRUE(shown.contains(QStringLiteral("Kurier,Paczka"))) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Płaci odbiorca"))) << shown.join(u'|').toStdString();
    // Asked last, as proof that showing the texts is what read the list: it was still waiting
    // before the shell was opened.
    EXPECT_FALSE(module.IsWaitingForFirstUse(QStringLiteral("CDSRodzajSpedycji")));
    EXPECT_TRUE(SavePicture(&frame, QStringLiteral("grid_cdsSpedycje.png")));
}

// The settlements' interest arrays are read when an interest calculation
// first asks, so a rate written after the module was made is in them.
TEST_F(GeneralDictionaries, TheLegalInterestTablesAreReadAtTheirFirstUse)
{
    // Earlier rates would add entries to the arrays and shift the indexes used below, so both
    // tables start empty.
    exec("DELETE FROM tabodsetki WHERE tabelaGUID IN ('{ODSETKI}', '{ODSETKI KUPIECKIE}')");
    {
        // The inner block sets the module's lifetime: it has to be destroyed before the last
        // check, which looks at the arrays after it is gone.
        TDSlowniki module;
        // Written after the module exists, so arrays filled at creation would miss these rows. The
        // two rates differ, which would show up a swap between the two tables.
        exec("INSERT INTO tabodsetki (tabelaGUID, data, procent) VALUES ('{ODSETKI}', '2024-01-01', 11.25), "
             "('{ODSETKI KUPIECKIE}', '2024-01-01', 15.75)");
        ASSERT_EQ(CommercialInterest().Values.size(), 3u) << "the first day, the one rate and the last day";
        // Index 1 is the stored rate, because the array puts an entry for the first day before it
        // and one for the last day after it.
        EXPECT_DOUBLE_EQ(CommercialInterest().Values[1], 15.75);
        ASSERT_EQ(StatutoryInterest().Values.size(), 3u);
        EXPECT_DOUBLE_EQ(StatutoryInterest().Values[1], 11.25);
        EXPECT_EQ(StatutoryInterest().Dates[1], EncodeDate(2024, 1, 1));
    }
    // With the module gone, asking again gives an empty array and does not read the tables anew,
    // although their rows are still on the server.
    EXPECT_TRUE(StatutoryInterest().Values.empty()) << "cleared with the module";
}

TEST_F(GeneralDictionaries, TheServerListsTheGroupsAndThePersonsSharingAPersonsGroup)
{
    // One group (kind 0) and three persons (kind 1). {P3} gets no membership below, so it must be
    // absent from the list of persons sharing a group.
    exec("INSERT INTO osoby (GUID, idnuser, Nazwisko, Imie1, rodzaj) VALUES "
         "('{G1}', 'Handel', 'Dział handlowy', '', 0), ('{P1}', 'anna', 'Nowak', 'Anna', 1), "
         "('{P2}', 'jan', 'Kowalski', 'Jan', 1), ('{P3}', 'ewa', 'Lis', 'Ewa', 1)");
    // The persons' groups live in the logon schema: the test writes them there as its owner.
    const QString auth = probe(QStringLiteral("SELECT CONCAT(DATABASE(), '_auth')"));
    // The group is also entered as a member of itself; the later check expects only persons, so
    // this row must not bring the group into their list.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO `%1`.grupy_osob (osobaGUID, grupaGUID) VALUES "
                                       "('{P1}', '{G1}'), ('{P2}', '{G1}'), ('{G1}', '{G1}')")
                            .arg(auth));
    auto groups = conn->ExecuteQuery(QStringLiteral("CALL ostrel_tools('GET_GRUPY','','','','','','','','')"));
    bool found = false;
    // The GUID is in the third column. The result may hold other groups besides this one, so the
    // loop looks for the group and does not count rows.
    for (int i = 0; i < groups->RowCount(); ++i)
        found |= VarToStr(groups->Value(i, 2)) == QLatin1String("{G1}");
    EXPECT_TRUE(found);
    auto persons =
        conn->ExecuteQuery(QStringLiteral("CALL ostrel_tools('GET_OSOBY_Z_GRUPY','','{P1}','','','','','','')"));
    QStringList names;
    for (int i = 0; i < persons->RowCount(); ++i)
        names << VarToStr(persons->Value(i, 1));
    // The full comparison fixes three things: the person asked about is listed too, each name is
    // given name then surname, and Anna comes before Jan.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Anna Nowak"), QStringLiteral("Jan Kowalski")}));
    // A command the procedure does not know must reach the caller as an exception and not as an
    // empty result.
    EXPECT_THROW(conn->ExecuteQuery(QStringLiteral("CALL ostrel_tools('DROP','','','','','','','','')")), Exception);
}

TEST_F(GeneralDictionaries, TreesTranchesFlagsAndTheWarehousesDataActions)
{
    // Two entries of tree 7 and one of tree 8, so opening tree 7 must leave {T3} out.
    exec("INSERT INTO TreeDict (GUID, Id, Symbol, Opis) VALUES ('{T1}', 7, 'A', 'a'), ('{T2}', 7, 'A|B', 'b'), "
         "('{T3}', 8, 'C', 'c')");
    exec("INSERT IGNORE INTO slowniki_pierwotne (Slownik_GUID, Value, DisplayValue) VALUES ('ZM_TRANSZE', '2', 'Druga')");
    exec("DELETE FROM Magazyny");
    exec("INSERT INTO Magazyny (IdnMagazynu, Opis) VALUES (1, 'Główny'), (2, 'Zewnętrzny')");
    exec("INSERT INTO erp_cechy_def (nazwa, ma_DataOd) VALUES ('Gwarancja', 1)");
    // Made only after the rows above are written: the warehouses are read at the module's
    // creation, so rows inserted later would not be in cdsMagazyny.
    TDSlowniki module;

    module.OpenTreeDict(7);
    // The joined text stands for two rows, "A" and "A|B"; the second "|" belongs to the symbol
    // itself.
    EXPECT_EQ(rows(module.DataSet(QStringLiteral("cdsTreeDict")), QStringLiteral("Symbol")), QStringLiteral("A|A|B"));

    // An in-memory dataset with just the two fields the label needs. Its record is never posted,
    // so the label is worked out from the values being edited.
    TClientDataSet order;
    order.FieldDefs().Add(QStringLiteral("LabelInfo1"), ftString, 50);
    order.FieldDefs().Add(QStringLiteral("transza_zamow"), ftString, 10);
    order.CreateDataSet();
    order.Append();
    order.FieldByName(QStringLiteral("LabelInfo1"))->SetAsString(QStringLiteral("Zamówienie"));
    order.FieldByName(QStringLiteral("transza_zamow"))->SetAsString(QStringLiteral("2"));
    // The tranche code 2 is looked up in ZM_TRANSZE, gives "Druga", and is added to LabelInfo1.
    // Code 9 below finds no entry, and LabelInfo1 comes back with nothing added.
    EXPECT_EQ(module.GetTrancheLabel(&order), QStringLiteral("Zamówienie   \"Transza - Druga\""));
    order.FieldByName(QStringLiteral("transza_zamow"))->SetAsString(QStringLiteral("9"));
    EXPECT_EQ(module.GetTrancheLabel(&order), QStringLiteral("Zamówienie")) << "no such tranche";

    // The feature classes' flags read "TAK"/"NIE".
    TDataSet *classes = module.DataSet(QStringLiteral("cdsERP_cechy_def"));
    ASSERT_TRUE(classes->Locate(QStringLiteral("nazwa"), Variant(QStringLiteral("Gwarancja"))));
    EXPECT_EQ(classes->FieldByName(QStringLiteral("ma_DataOd"))->DisplayText(), QStringLiteral("TAK"));
    // The INSERT did not set this column, so what is shown as NIE is the value the table gave it.
    EXPECT_EQ(classes->FieldByName(QStringLiteral("ma_DataDo"))->DisplayText(), QStringLiteral("NIE"));

    // Delete, then cancel; delete, then apply.
    auto *warehouses = module.DataSet(QStringLiteral("cdsMagazyny"));
    // The action works on the current record, so the warehouse has to be located before each
    // delete.
    ASSERT_TRUE(warehouses->Locate(QStringLiteral("IdnMagazynu"), Variant(2)));
    module.cdsMagazynyRunData(TDSlowniki::ActionDelete);
    EXPECT_EQ(warehouses->RecordCount(), 1);
    // The delete was only held in the dataset, so cancelling brings the row back and the count
    // goes from 1 to 2.
    module.cdsMagazynyRunData(TDSlowniki::ActionCancel);
    EXPECT_EQ(warehouses->RecordCount(), 2);
    ASSERT_TRUE(warehouses->Locate(QStringLiteral("IdnMagazynu"), Variant(2)));
    module.cdsMagazynyRunData(TDSlowniki::ActionDelete);
    module.cdsMagazynyRunData(TDSlowniki::ActionApply);
    // Asks the server and not the dataset: after the apply, warehouse 2 must be gone from the
    // table itself.
    EXPECT_EQ(probe(QStringLiteral("SELECT GROUP_CONCAT(IdnMagazynu) FROM Magazyny")), QStringLiteral("1"));
}

TEST_F(GeneralDictionaries, BanksAndCashDesksWithoutAChartOfAccountsAndTheBanksFilter)
{
    exec("DELETE FROM banki");
    // The two accounts differ in each thing checked below: the currency code (0 and 978) and the
    // inactive flag. Only '131-1' is in the test's chart later on.
    exec("INSERT INTO banki (NazwaKonta, NazwaBanku, KontoFK, Waluta, nieaktywna) VALUES "
         "('Główny', 'Bank A', '131-1', 0, 0), ('Stary', 'Bank B', '131-2', 978, 1)");
    exec("DELETE FROM kasy");
    exec("INSERT INTO kasy (nazwakasy, kontoFK) VALUES ('Kasa główna', '101')");
    exec("INSERT INTO rachbankowe (kontrGUID, NazwaKonta, NrRachunku, rodzaj, nieaktywny) VALUES "
         "('{K9}', 'Firmowy', '1', 1, 1)");
    // The currencies module gives the currency symbols.
    ApplicationModules().Adopt(std::make_unique<TDWaluty>(), QStringLiteral("DWaluty"));
    // Declared before the module, so it runs after the module's destruction, and the currencies
    // stay available for as long as the dictionaries use them. It also runs when an ASSERT leaves
    // the test early.
    const auto dropModules = qScopeGuard([] { ApplicationModules().DestroyAll(); });
    TDSlowniki module;

    // No chart of accounts yet: the account's look-up is empty, the symbol
    // is shown as stored, and the choice tells the user and changes nothing.
    TDataSet *banks = module.DataSet(QStringLiteral("cdsBanki"));
    TDataSet *cash = module.DataSet(QStringLiteral("cdsKasy"));
    ASSERT_TRUE(banks->Locate(QStringLiteral("NazwaKonta"), Variant(QStringLiteral("Główny"))));
    EXPECT_EQ(banks->FieldByName(QStringLiteral("KontoFKLK"))->DisplayText(), QString());
    EXPECT_EQ(banks->FieldByName(QStringLiteral("KontoFK"))->DisplayText(), QStringLiteral("131-1"));
    EXPECT_EQ(banks->FieldByName(QStringLiteral("KontoFKLK"))->DisplayLabel(), QStringLiteral("Konto FK"));
    EXPECT_FALSE(banks->FieldByName(QStringLiteral("KontoFK"))->Visible());
    EXPECT_EQ(cash->FieldByName(QStringLiteral("KontoFKLK"))->DisplayText(), QString());
    EXPECT_EQ(cash->FieldByName(QStringLiteral("NazwaKasy"))->AsString(), QStringLiteral("Kasa główna"));
    for (TDataSet *ds : {banks, cash}) {
        SCOPED_TRACE(ds->Name().toStdString());
        // Cleared for each dataset, so that exactly one message can be counted for this choice.
        services.Screen->Calls.clear();
        TClientDataSetBrowseShell::FireChoiceForField(ds, ds->FieldByName(QStringLiteral("KontoFK")),
                                                      ds->FieldByName(QStringLiteral("KontoFKLK")));
        ASSERT_EQ(services.Screen->Calls.size(), 1);
        EXPECT_TRUE(services.Screen->Calls.front().contains(QStringLiteral("Plan kont nie zawiera jeszcze kont")));
        // A choice that could not be made must not leave the dataset in edit state.
        EXPECT_EQ(ds->State(), dsBrowse);
    }

    // Only the account columns offer the chart's choice.
    services.Screen->Calls.clear();
    TClientDataSetBrowseShell::FireChoiceForField(banks, banks->FieldByName(QStringLiteral("NazwaKonta")), nullptr);
    EXPECT_TRUE(services.Screen->Calls.isEmpty());
    // Currency: the symbol; an entered text stored as it is.
    ASSERT_TRUE(banks->Locate(QStringLiteral("NazwaKonta"), Variant(QStringLiteral("Stary"))));
    // The stored code 978 is shown as its symbol, which comes from the currencies module adopted
    // above.
    EXPECT_EQ(banks->FieldByName(QStringLiteral("WalutaLK"))->DisplayText(), QStringLiteral("EUR"));

    // Bookkeeping installs its chart after the module was made: the account
    // columns show it (no field is left on the replaced chart's dataset).
    class TestChart : public IPlanKont {
    public:
        TestChart()
        {
            Accounts.FieldDefs().Add(QStringLiteral("symbol"), ftString, 50);
            Accounts.FieldDefs().Add(QStringLiteral("symbol_fmt"), ftString, 50);
            Accounts.CreateDataSet();
            Accounts.AppendRecord({Variant(QStringLiteral("131-1")), Variant(QStringLiteral("131-01 Rachunek"))});
        }
        TDataSet *LookupDataSet() override { return &Accounts; }
        QString SymbolGetTextFormatted(const QString &Symbol) override { return Symbol; }
        bool ChooseAccount(TField *) override { return false; }
        TClientDataSet Accounts;
    };
    Services::Install<IPlanKont>(std::make_shared<TestChart>());
    // Services outlive the test, so the chart is taken out however the test ends; a failed ASSERT
    // returns early and would otherwise leave it for the next test.
    const auto localChart = qScopeGuard([] { Services::Install<IPlanKont>(nullptr); });
    // Reopening is the point at which the account columns pick up the installed chart. The look-up
    // goes from the stored '131-1' to the account's formatted symbol, "131-01 Rachunek".
    module.Shell(QStringLiteral("cdsBanki"))->ReopenAndRelocate();
    ASSERT_TRUE(banks->Locate(QStringLiteral("NazwaKonta"), Variant(QStringLiteral("Główny"))));
    EXPECT_EQ(banks->FieldByName(QStringLiteral("KontoFKLK"))->DisplayText(), QStringLiteral("131-01 Rachunek"));
    // The way back matters as much: with no chart installed and the shell reopened, the look-up is
    // empty again, as it was at the start.
    Services::Install<IPlanKont>(nullptr);
    module.Shell(QStringLiteral("cdsBanki"))->ReopenAndRelocate();
    ASSERT_TRUE(banks->Locate(QStringLiteral("NazwaKonta"), Variant(QStringLiteral("Główny"))));
    EXPECT_EQ(banks->FieldByName(QStringLiteral("KontoFKLK"))->DisplayText(), QString());

    EXPECT_EQ(banks->FieldByName(QStringLiteral("byCall"))->DisplayLabel(), QStringLiteral("Eksport przez CALL"));
    EXPECT_EQ(banks->FieldByName(QStringLiteral("drukowac"))->DisplayLabel(), QStringLiteral("Drukowac"));
    // No grid of the three shows two columns under one caption.
    for (const char *name : {"cdsBanki", "cdsKasy", "cdsRachBankowe", "cdsERachBankowe"}) {
        SCOPED_TRACE(name);
        QStringList captions;
        // Hidden fields are left out, since only columns a user can see next to each other may not
        // share a caption.
        for (TField *f : module.DataSet(QString::fromLatin1(name))->Fields())
            if (f->Visible()) {
                EXPECT_FALSE(captions.contains(f->DisplayLabel())) << f->DisplayLabel().toStdString();
                captions << f->DisplayLabel();
            }
    }

    // The banks' filter: stored for the banks' dataset, "Tylko aktywne" reads the active accounts.
    TFilterConteners *filters = module.FCBanki();
    ASSERT_NE(filters, nullptr);
    EXPECT_EQ(module.Shell(QStringLiteral("cdsBanki"))->GetFilters(), filters);
    EXPECT_EQ(filters->Stored_Type(), 200);
    EXPECT_EQ(filters->Stored_IdStored(), QStringLiteral("cdsBanki"));
    EXPECT_TRUE(filters->SaveProfileAfterDlg());
    ASSERT_EQ(filters->Filters()->Count(), 1);
    EXPECT_EQ(banks->RecordCount(), 2);
    TFilterItem *active = filters->Filters()->Item(0);
    EXPECT_EQ(active->DisplayLabel(), QStringLiteral("Tylko aktywne"));
    active->SetActive(true);
    // The switched-on filter is applied by reading again: its condition goes into the statement,
    // and of the two accounts only Główny, with the inactive flag 0, remains.
    module.Shell(QStringLiteral("cdsBanki"))->ReopenAndRelocate();
    EXPECT_EQ(rows(banks, QStringLiteral("NazwaKonta")), QStringLiteral("Główny"));
    EXPECT_TRUE(module.Shell(QStringLiteral("cdsBanki"))->DefaultSQL.contains(QStringLiteral("b.nieaktywna=0")));

    // Counterparties' accounts: the kind's name, the inactive flag as TAK/NIE;
    // an edited account is marked changed when posted.
    TDataSet *accounts = module.DataSet(QStringLiteral("cdsRachBankowe"));
    ASSERT_TRUE(accounts->Active());
    ASSERT_TRUE(accounts->Locate(QStringLiteral("KontrGUID"), Variant(QStringLiteral("{K9}"))));
    EXPECT_EQ(accounts->FieldByName(QStringLiteral("rodzajStr"))->DisplayText(), QStringLiteral("Przelew"));
    EXPECT_EQ(accounts->FieldByName(QStringLiteral("nieaktywny"))->DisplayText(), QStringLiteral("TAK"));
    EXPECT_EQ(accounts->FieldByName(QStringLiteral("walutaStr"))->AsString(), QStringLiteral("PLN"));
    // The concrete class is needed for the counterparty filter set below, which the test calls on
    // TShlERachBankowe itself.
    auto *editShell = qobject_cast<TShlERachBankowe *>(module.Shell(QStringLiteral("cdsERachBankowe")));
    ASSERT_NE(editShell, nullptr);
    EXPECT_EQ(editShell->PlaceNumber, 5220);
    EXPECT_EQ(editShell->LogKeyFieldName, QStringLiteral("kontrguid"));
    // This dataset is one of those the module leaves closed, so the user of the shell sets the
    // counterparty first and then refreshes; only that counterparty's single account is read.
    editShell->SetKontrahFilter(true)->SetKontrGUID(QStringLiteral("{K9}"));
    editShell->RefreshCycle(false);
    TDataSet *edited = module.DataSet(QStringLiteral("cdsERachBankowe"));
    ASSERT_EQ(edited->RecordCount(), 1);
    EXPECT_EQ(edited->FieldByName(QStringLiteral("IsChange"))->AsInteger(), 0);
    edited->Edit();
    edited->FieldByName(QStringLiteral("NazwaKonta"))->SetAsString(QStringLiteral("Firmowy 2"));
    edited->Post();
    // The flag turns from 0 to 1 through Post alone; the test sets only the account's name.
    EXPECT_EQ(edited->FieldByName(QStringLiteral("IsChange"))->AsInteger(), 1);
    EXPECT_EQ(editShell->ApplyChanges(-1), 0);
    // Read from the table, to show that the new name reached the server and did not just stay in
    // the dataset.
    EXPECT_EQ(probe(QStringLiteral("SELECT NazwaKonta FROM rachbankowe WHERE kontrGUID = '{K9}'")),
              QStringLiteral("Firmowy 2"));

    // The three as a browse grid shows them (their columns and labels).
    for (const char *name : {"cdsBanki", "cdsKasy", "cdsERachBankowe"}) {
        // Made anew for each dictionary, so each picture starts from a fresh frame, and the frame
        // is gone before the module whose shell it shows.
        TFGridList frame;
        frame.BindShell(module.Shell(QString::fromLatin1(name)), nullptr, QString(), 0, false);
        frame.resize(900, 220);
        frame.show();
        EXPECT_TRUE(SavePicture(&frame, QStringLiteral("grid_%1.png").arg(QString::fromLatin1(name))));
        EXPECT_TRUE(SaveLargePicture(&frame, QStringLiteral("grid_%1_large.png").arg(QString::fromLatin1(name))));
    }
}

TEST_F(GeneralDictionaries, DictionariesReadFromTheirStatementsShowTheirCaptions)
{
    TDSlowniki module;
    struct Case {
        const char *DataSet, *Field, *Caption;
    } cases[] = {
        {"cdsKraje", "IDN_KRAJU", "Symb.Kraju"},      {"cdsKraje", "NAZWA_2", "Nazwa alternatywna"},
        {"cdsMiasta", "NazwaMiasta", "Nazwa Miasta"}, {"cdsUS", "NrDomu", "Nr domu"},
        {"cdsMarki", "nazwa", "Nazwa marki"},         {"cdsPojazdy", "Nr_rej", "Nr rej"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.DataSet) + "." + c.Field);
        TClientDataSet *ds = module.DataSet(QString::fromLatin1(c.DataSet));
        ASSERT_NE(ds, nullptr);
        // The fields have to be there before a caption can be checked, so a dataset still closed
        // after being asked for is opened here.
        if (!ds->Active())
            ds->Open();
        TField *f = ds->FindField(QString::fromLatin1(c.Field));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->DisplayLabel(), QString::fromUtf8(c.Caption));
    }
    TClientDataSet *countries = module.DataSet(QStringLiteral("cdsKraje"));
    EXPECT_FALSE(countries->FindField(QStringLiteral("PRE_TLX"))->Visible());
    // Read again, the captions stay.
    countries->Close();
    countries->Open();
    // The field is looked up afresh after the reopening and not kept from before, so the check
    // holds even if reading again makes new field objects.
    EXPECT_EQ(countries->FindField(QStringLiteral("IDN_KRAJU"))->DisplayLabel(), QStringLiteral("Symb.Kraju"));
}
