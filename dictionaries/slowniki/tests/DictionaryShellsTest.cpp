// The general dictionaries' shells against the server: warehouses by the
// user's rights, the warehouse with movements kept, the rights of new
// warehouses and cash desks, interest tables saved with their rates; and the
// check list and rate arrays.

#include "dictionaries/slowniki/C_Slowniki.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "support/WorkFixture.h"

#include <QDate>

// Needs no server: both halves work on in-memory datasets whose columns are created here, so a
// failure points at the helper functions and not at the connection.
TEST(CheckList, ItemsWithHiddenKeysAndRateArraysWithTheirEnds)
{
    TClientDataSet list;
    CreateCheckListDataSet(&list);
    AddCheckListItem(&list, 7, QStringLiteral("Przelew"));
    EXPECT_EQ(list.RecordCount(), 1);
    // The key column stays in the dataset to identify the item but is hidden from display, and a
    // fresh item starts unchecked.
    EXPECT_FALSE(list.FieldByName(QStringLiteral("IDN"))->Visible());
    EXPECT_EQ(list.FieldByName(QStringLiteral("Checked"))->AsInteger(), 0);

    TClientDataSet rates;
    rates.FieldDefs().Add(QStringLiteral("data"), ftDate);
    rates.FieldDefs().Add(QStringLiteral("procent"), ftFloat);
    rates.CreateDataSet();
    TDateValueArrays arrays;
    // The 42 is a marker: with no rows the call must return without clearing or refilling the
    // arrays, so the marker has to survive.
    arrays.Dates = {42};
    DataSetToDateValueArrays(&rates, QStringLiteral("data"), QStringLiteral("procent"), arrays);
    EXPECT_EQ(arrays.Dates, std::vector<double>{42}) << "an empty table leaves the arrays";
    for (auto [d, p] : {std::pair{QDate(2016, 1, 1), 7.0}, {QDate(2020, 3, 18), 6.5}, {QDate(2020, 4, 9), 6.0}})
        rates.AppendRecord({Variant::FromDateTime(QDateToDateTime(d)), Variant(p)});
    DataSetToDateValueArrays(&rates, QStringLiteral("data"), QStringLiteral("procent"), arrays);
    // Three rows give five entries, because a boundary entry is put before and after them. The
    // marker 42 is gone too, so a filled table replaces the old content instead of adding to it.
    ASSERT_EQ(arrays.Dates.size(), 5u);
    EXPECT_EQ(arrays.Dates.front(), 2.0);
    EXPECT_EQ(arrays.Dates.back(), 73415.0);
    // The leading boundary shifts the rows by one: index 1 is the first row and index 2 the
    // second. Both boundaries carry the value 0, as the Values check below shows.
    EXPECT_EQ(DateTimeToQDate(arrays.Dates[2]), QDate(2020, 3, 18));
    EXPECT_EQ(arrays.Values, (std::vector<double>{0, 7.0, 6.5, 6.0, 0}));
}

// Shares the server connection inherited as conn. The tests put their rows straight into tables,
// drive a shell over a client dataset, then read the tables back with value() to see what was
// really saved.
class DictionaryShells : public WorkFixture {
protected:
    // The warehouses of the values list, opened through their shell.
    void openWarehouses(TJSQLClientDataSet &cds, TShlMagazyny &shell, const QString &rows)
    {
        // Clears the table first, so the record counts and lists in the tests depend on nothing
        // but the rows passed in.
        conn->ExecuteDirect(QStringLiteral("DELETE FROM Magazyny"));
        conn->ExecuteDirect(QStringLiteral("INSERT INTO Magazyny (IdnMagazynu, Opis) VALUES ") + rows);
        cds.SetSQLConnection(conn.get());
        shell.Setup(&cds, cds.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("m"),
                    QStringLiteral("IdnMagazynu"));
        // The dataset must have its connection and the shell its Setup before this call, which
        // opens the data. A failed opening is reported through LastErrorMessage, hence the check
        // that follows.
        shell.RefreshCycle(false);
        // A fatal assertion leaves just this helper, not the calling test, which carries on with
        // its next statement.
        ASSERT_TRUE(shell.LastErrorMessage.isEmpty()) << shell.LastErrorMessage.toStdString();
    }
    // Reads the first column of the first row as text. No row gives an empty string, so comparing
    // with a non-empty expected text also fails when the record is missing.
    QString value(const QString &sql)
    {
        auto rows = conn->ExecuteQuery(sql);
        return rows->RowCount() ? VarToStr(rows->Value(0, 0)) : QString();
    }
    // Stands in for the user interface: message boxes are recorded in Screen->Calls in order of
    // appearance, and the tests read them by index.
    FakeServicesScope services;
};

TEST_F(DictionaryShells, TheWarehouseListFollowsTheRightsWhateverTheLocalFilter)
{
    TJSQLClientDataSet cds;
    TShlMagazyny shell;
    openWarehouses(cds, shell, QStringLiteral("(1, 'A'), (2, 'B'), (3, 'C')"));
    // The warehouse place fills the levels: 1 issue 1; 2 issue 0, receipt 3; 3 issue 5.
    for (auto [n, issue, receipt] : {std::tuple{1, 1, 0}, {2, 0, 3}, {3, 5, 0}}) {
        // The levels are posted to the local dataset and never applied to the server; the shell's
        // answers below come from these local values.
        ASSERT_TRUE(cds.Locate(QStringLiteral("IdnMagazynu"), Variant(n)));
        cds.Edit();
        cds.FieldByName(QStringLiteral("upr_roz"))->SetAsFloat(issue);
        cds.FieldByName(QStringLiteral("upr_prz"))->SetAsFloat(receipt);
        cds.Post();
    }
    // Hides warehouse 3 from the view. The lists must still contain it where its rights allow,
    // since a user's filter must not change what he may use.
    cds.OnFilterRecord = [](TDataSet *ds, bool &accept) { accept = ds->FieldByName(QStringLiteral("IdnMagazynu"))->AsInteger() != 3; };
    cds.SetFiltered(true);
    // Mode 1 asks for an issue level above zero (1 and 3), mode 2 for a receipt level (2), and
    // mode 0 for no right at all. Mode 3 yields an empty list, as no warehouse here has both
    // levels.
    const std::pair<int, const char *> cases[] = {{1, "1,3"}, {0, "1,2,3"}, {2, "2"}, {3, ""}};
    for (auto [mode, list] : cases) {
        QString got;
        shell.GetWarehouseList(mode, got);
        EXPECT_EQ(got, QString::fromLatin1(list)) << mode;
    }
    EXPECT_TRUE(cds.Filtered()) << "the filter comes back";
    EXPECT_EQ(cds.RecordCount(), 2);
    // The mode comes first, then the warehouse: 3 has issue level 5 but receipt level 0. Warehouse
    // 9 is not in the table, so even mode 0, which asks for no level, refuses it.
    EXPECT_TRUE(shell.HasWarehouseRight(1, 3));
    EXPECT_FALSE(shell.HasWarehouseRight(2, 3));
    EXPECT_FALSE(shell.HasWarehouseRight(0, 9));
}

TEST_F(DictionaryShells, AWarehouseWithMovementsStaysAndNewOnesGetTheirRights)
{
    // Warehouse 4 appears just as the destination of a movement, with 0 as the source; being on
    // one side is enough to block its removal.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO oppo (zmagazynu, domagazynu) VALUES (0, 4)"));
    TJSQLClientDataSet cds;
    TShlMagazyny shell;
    openWarehouses(cds, shell, QStringLiteral("(4, 'Z obrotami')"));
    ASSERT_TRUE(cds.Locate(QStringLiteral("IdnMagazynu"), Variant(4)));
    // The deletion is stopped by an exception after the message has been shown, so the record
    // remains in the dataset.
    EXPECT_THROW(cds.Delete(), EAbort);
    EXPECT_EQ(services.Screen->Calls.value(0),
              QStringLiteral("MessageBox7:Wskazanego magazynu nie można usunąć,|gdyż zarejestrowano na nim obroty!"));
    EXPECT_EQ(cds.RecordCount(), 1);

    cds.Append();
    cds.FieldByName(QStringLiteral("IdnMagazynu"))->SetAsInteger(5);
    // Both kinds of quotes are in the name to prove that it reaches the server unchanged.
    cds.FieldByName(QStringLiteral("Opis"))->SetAsString(QStringLiteral("Nowy \"magazyn\" 'B'"));
    cds.Post();
    // The result is 0 when the save goes through; where a check refuses the save, the tests below
    // expect 1.
    EXPECT_EQ(shell.ApplyChanges(-1), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT Opis FROM Magazyny WHERE IdnMagazynu = 5")), QStringLiteral("Nowy \"magazyn\" 'B'"));
    // Saving a new warehouse also registers its two rights, receipt and issue, in the separate
    // database named after the working one with the suffix _auth. Ordering by miejsce keeps the
    // joined text stable, and arg() replaces %1 but leaves the closing % of the LIKE pattern
    // alone.
    EXPECT_EQ(value(QStringLiteral("SELECT GROUP_CONCAT(opis ORDER BY miejsce) FROM `%1_auth`.uprawnienia_dict "
                                   "WHERE miejsce LIKE 'magazyny|5|%'").arg(Db().Name())),
              QStringLiteral("Magazyny 5 - przychód,Magazyny 5 - rozchód"));
}

TEST_F(DictionaryShells, ADepreciationTableNeedsRatesOfRealMonths)
{
    TJSQLClientDataSet tables, rates;
    tables.SetSQLConnection(conn.get());
    rates.SetSQLConnection(conn.get());
    TShlOdsetkiNg list;
    // The kind chosen on the list shell is passed on through ListShell: a table appended later
    // gets it as its rodzaj.
    list.KindFilter = ikDepreciation;
    TShlEOdsetkiNg table;
    table.ListShell = &list;
    table.BaseSQL = QStringLiteral("SELECT * FROM tabeleodsetek");
    table.Setup(&tables, tables.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QString(), QStringLiteral("GUID"));
    table.RefreshCycle(false);
    TShlOdsetki shell;
    shell.TableShell = &table;
    shell.Setup(&rates, rates.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QString(), QStringLiteral("idn"));
    tables.Append();
    tables.FieldByName(QStringLiteral("nazwa"))->SetAsString(QStringLiteral("Amortyzacja"));
    EXPECT_EQ(tables.FieldByName(QStringLiteral("rodzaj"))->AsInteger(), int(ikDepreciation));
    // The rates belong to a table that is not saved yet, so its GUID has to be handed over before
    // the rates are opened.
    shell.TableGUID = tables.FieldByName(QStringLiteral("GUID"))->AsString();
    shell.RefreshCycle(false);
    ASSERT_TRUE(shell.LastErrorMessage.isEmpty()) << shell.LastErrorMessage.toStdString();

    // The table has a name but no rates, which is enough to refuse the save.
    EXPECT_EQ(shell.ApplyChanges(-1), 1);
    EXPECT_EQ(services.Screen->Calls.value(0), QStringLiteral("MessageBox4:Należy podać przynajmniej jedną wartość stawki!|"));
    // Month 0 is appended second so that Last() below lands on the wrong record and can correct
    // it.
    for (int month : {1, 0}) {
        rates.Append();
        rates.FieldByName(QStringLiteral("Miesiac"))->SetAsInteger(month);
        rates.FieldByName(QStringLiteral("procent"))->SetAsFloat(10);
        rates.Post();
    }
    EXPECT_EQ(shell.ApplyChanges(-1), 1);
    EXPECT_EQ(services.Screen->Calls.value(1), QStringLiteral("MessageBox4:Pole 'Miesiąc' nie może przyjmować wartości zerowej!|"));
    // A refused save must leave nothing behind, not even the table's own row without its rates.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM tabeleodsetek WHERE nazwa = 'Amortyzacja'")), QStringLiteral("0"));
    rates.Last();
    rates.Edit();
    rates.FieldByName(QStringLiteral("Miesiac"))->SetAsInteger(2);
    rates.Post();
    EXPECT_EQ(shell.ApplyChanges(-1), 0);
    // The join counts rates whose tabelaGUID matches the saved table, so 2 proves that months 1
    // and 2 were both stored and linked, and that the kind was stored with the table.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM tabodsetki o JOIN tabeleodsetek t ON t.GUID = o.tabelaGUID "
                                   "WHERE t.nazwa = 'Amortyzacja' AND t.rodzaj = 2")),
              QStringLiteral("2"));
}

TEST_F(DictionaryShells, MarksOfThePayrollProgramAndFeatureClassesWithTheirFeatures)
{
    conn->ExecuteDirect(QStringLiteral("INSERT INTO wyrozniki (symbol, nazwa, app) VALUES ('P1', 'płacowy', 'Pl'), "
                                       "('T1', 'nasz', 'ta')"));
    // The first two characters of the program file name select the marks: "Place.exe" gives "Pl"
    // and sees P1, "tarnik" gives "ta" and sees T1.
    for (auto [file, marks] : {std::pair{"Place.exe", "P1"}, {"tarnik", "T1"}}) {
        TJSQLClientDataSet cds;
        cds.SetSQLConnection(conn.get());
        TShellWyrozniki shell;
        shell.ProgramFileName = QString::fromLatin1(file);
        shell.Setup(&cds, cds.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QString(), QStringLiteral("symbol"));
        shell.RefreshCycle(false);
        ASSERT_EQ(cds.RecordCount(), 1) << file;
        EXPECT_EQ(cds.FieldByName(QStringLiteral("symbol"))->AsString(), QString::fromLatin1(marks));
        // A new mark gets the same two characters as its app. Cancel then drops it, so the second
        // pass starts from the same two rows.
        cds.Append();
        EXPECT_EQ(cds.FieldByName(QStringLiteral("app"))->AsString(), QString::fromLatin1(file).left(2));
        cds.Cancel();
    }

    TJSQLClientDataSet defs, features;
    defs.SetSQLConnection(conn.get());
    features.SetSQLConnection(conn.get());
    TShellERP_cechy_def classes;
    classes.TableContext = QStringLiteral("Pracownicy");
    classes.Setup(&defs, defs.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QString(), QStringLiteral("idn"));
    classes.RefreshCycle(false);
    defs.Append();
    EXPECT_EQ(defs.FieldByName(QStringLiteral("tekst_DataDo"))->AsString(), QStringLiteral("data ważności"));
    // The refused class stays in the dataset, so the missing name can be filled in afterwards
    // without appending it again.
    EXPECT_EQ(classes.ApplyChanges(-1), 1);
    EXPECT_EQ(services.Screen->Calls.value(0), QStringLiteral("MessageBox7:Nie podano nazwy klasy!|"));
    defs.Edit();
    defs.FieldByName(QStringLiteral("nazwa"))->SetAsString(QStringLiteral("Uprawnienia SEP"));
    // No Post comes before this call: the save takes the open edit along.
    EXPECT_EQ(classes.ApplyChanges(-1), 0);
    // The class is read back from the server before features are attached, because they refer to
    // it by its idn.
    classes.ReopenAndRelocate();
    ASSERT_EQ(defs.RecordCount(), 1);
    TShellERP_cechy shell;
    // Links the two shells: an appended feature takes the idn of the class on which the
    // definitions dataset stands.
    shell.Definitions = &classes;
    shell.Setup(&features, features.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QString(), QStringLiteral("idn"));
    shell.RefreshCycle(false);
    features.Append();
    EXPECT_EQ(features.FieldByName(QStringLiteral("IdnCechyDef"))->AsInteger(),
              defs.FieldByName(QStringLiteral("idn"))->AsInteger());
    features.FieldByName(QStringLiteral("opis"))->SetAsString(QStringLiteral("do 1 kV"));
    features.Post();
    EXPECT_EQ(shell.ApplyChanges(-1), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM erp_cechy c JOIN erp_cechy_def d ON d.idn = c.IdnCechyDef "
                                   "WHERE d.nazwa = 'Uprawnienia SEP' AND d.kontekst_tabel = 'Pracownicy'")),
              QStringLiteral("1"));
}

namespace {
// A user whose level for the bank account right is set by the test; other keys get 5, so no other
// right gets in the way.
class RightsUser : public IUser {
public:
    explicit RightsUser(int level) : Level(level) {}
    QString GetLogin() const override { return QStringLiteral("jan"); }
    int GetLevel(const QString &key) const override { return key == TShlERachBankowe::RightsKeyRachunki ? Level : 5; }
    bool IsAdministrator() const override { return false; }
    int Level;
};
}   // namespace

TEST_F(DictionaryShells, BankAccountsOfOneCounterpartyWithTheirBankCurrencyAndDocuments)
{
    conn->ExecuteDirect(QStringLiteral("DELETE FROM rachbankowe"));
    conn->ExecuteDirect(QStringLiteral(
        "INSERT INTO bankidef (GUID, nazwa, oddzial, miasto) VALUES ('{B1}', 'Bank Pomorski', 'O/Gdańsk', "
        "'Gdańsk-Wrzeszcz Dolny i Górny')"));
    // Account 12 has no bank and must still be listed, while 13 belongs to another counterparty
    // and shows whether the filter works.
    conn->ExecuteDirect(QStringLiteral(
        "INSERT INTO rachbankowe (idn, kontrGUID, BankGUID, NazwaKonta, NrRachunku, waluta) VALUES "
        "(11, '{K1}', '{B1}', 'Bieżący', '61 1090 1014', 0), (12, '{K1}', '', 'Walutowy', '12 3456', 978), "
        "(13, '{K2}', '{B1}', 'Inny', '99 0000', 0)"));
    // Two documents name account 11 and none names 12; the third document names no account of this
    // test.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO opng (GUID, IdnRachunku) VALUES ('{D1}', 11), ('{D2}', 11), ('{D3}', 0)"));

    TJSQLClientDataSet cds;
    cds.SetSQLConnection(conn.get());
    TShlRachBankowe browse;
    browse.Setup(&cds, cds.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("R"), QStringLiteral("idn"));
    // Sets the filter, then closes and reopens the dataset so that the new setting takes effect,
    // and returns the keys sorted, independent of the server's row order. The check inside is
    // non-fatal, as a fatal one cannot be used in a function returning a value.
    const auto keys = [&](const char *guid, bool on) {
        browse.SetKontrahFilter(on)->SetKontrGUID(QString::fromUtf8(guid));
        cds.Close();
        browse.RefreshCycle(false);
        EXPECT_TRUE(browse.LastErrorMessage.isEmpty()) << browse.LastErrorMessage.toStdString();
        QStringList list;
        for (cds.First(); !cds.Eof(); cds.Next())
            list << cds.FieldByName(QStringLiteral("idn"))->AsString();
        list.sort();
        return list.join(u',');
    };
    EXPECT_EQ(keys("{K1}", true), QStringLiteral("11,12"));
    EXPECT_EQ(keys("{K1}", false), QStringLiteral("11,12,13")) << "the filter off";
    EXPECT_EQ(keys("", true), QStringLiteral("11,12,13")) << "no counterparty set";
    EXPECT_EQ(keys("x' OR '1'='1", true), QString()) << "the counterparty is a value, never SQL";
    // Called for its effect: it leaves the dataset open on the two accounts of {K1} for the field
    // checks.
    keys("{K1}", true);
    ASSERT_TRUE(cds.Locate(QStringLiteral("idn"), Variant(11)));
    // The bank's name and branch are joined with a space. The city is cut to 20 characters,
    // counted as letters and not bytes, so the accented one counts once.
    EXPECT_EQ(cds.FieldByName(QStringLiteral("BankNazwa"))->AsString(), QStringLiteral("Bank Pomorski O/Gdańsk"));
    EXPECT_EQ(cds.FieldByName(QStringLiteral("BankMiasto"))->AsString(), QStringLiteral("Gdańsk-Wrzeszcz Doln")) << "20 characters";
    EXPECT_EQ(cds.FieldByName(QStringLiteral("walutaStr"))->AsString(), QStringLiteral("PLN"));
    ASSERT_TRUE(cds.Locate(QStringLiteral("idn"), Variant(12)));
    EXPECT_EQ(cds.FieldByName(QStringLiteral("walutaStr"))->AsString(), QStringLiteral("EUR"));

    // The editing shell counts the documents naming an account; a new
    // account is the filtered counterparty's, active, of kind 1, in złoty.
    TJSQLClientDataSet ecds;
    ecds.SetSQLConnection(conn.get());
    TShlERachBankowe edit;
    // The editing shell starts with the filter off; it has to be switched on and given a
    // counterparty before opening.
    EXPECT_FALSE(edit.KontrahFilter());
    edit.Setup(&ecds, ecds.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("R"), QStringLiteral("idn"));
    edit.SetKontrahFilter(true)->SetKontrGUID(QStringLiteral("{K1}"));
    edit.RefreshCycle(false);
    ASSERT_TRUE(edit.LastErrorMessage.isEmpty()) << edit.LastErrorMessage.toStdString();
    EXPECT_EQ(ecds.RecordCount(), 2);
    for (auto [idn, documents] : {std::pair{11, 2}, std::pair{12, 0}}) {
        SCOPED_TRACE(idn);
        ASSERT_TRUE(ecds.Locate(QStringLiteral("idn"), Variant(idn)));
        EXPECT_EQ(ecds.FieldByName(QStringLiteral("ExistInDoc"))->AsInteger(), documents);
        EXPECT_EQ(ecds.FieldByName(QStringLiteral("tech"))->AsInteger(), 1);
        EXPECT_EQ(ecds.FieldByName(QStringLiteral("IsChange"))->AsInteger(), 0);
    }
    ecds.Append();
    EXPECT_EQ(ecds.FieldByName(QStringLiteral("rodzaj"))->AsInteger(), 1);
    EXPECT_EQ(ecds.FieldByName(QStringLiteral("KontrGUID"))->AsString(), QStringLiteral("{K1}"));
    EXPECT_EQ(ecds.FieldByName(QStringLiteral("nieaktywny"))->AsInteger(), 0);
    EXPECT_EQ(ecds.FieldByName(QStringLiteral("IsChange"))->AsInteger(), 1);
    EXPECT_EQ(ecds.FieldByName(QStringLiteral("waluta"))->AsInteger(), 0);
    ecds.FieldByName(QStringLiteral("NazwaKonta"))->SetAsString(QStringLiteral("Nowy"));
    ecds.FieldByName(QStringLiteral("NrRachunku"))->SetAsString(QStringLiteral("10 2000"));
    ecds.Post();

    // Below level 2 of the right the changes stay in the dataset; from 2 on
    // they reach the server.
    Services::Install<IUser>(std::make_shared<RightsUser>(1));
    // The right is looked at again in this call, so it must follow the change of user before
    // SkipApply or the save is asked.
    edit.DoAfterRecordAction();
    EXPECT_TRUE(edit.SkipApply());
    edit.ApplyChanges(-1);
    // Still the two accounts inserted at the start: the new one has not reached the server.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM rachbankowe WHERE kontrGUID = '{K1}'")), QStringLiteral("2"));
    EXPECT_GT(ecds.ChangeCount(), 0) << "kept for a later save";
    Services::Install<IUser>(std::make_shared<RightsUser>(2));
    edit.DoAfterRecordAction();
    EXPECT_FALSE(edit.SkipApply());
    // The account entered under the lower level is saved now without being typed again, together
    // with the defaults it got when appended.
    EXPECT_EQ(edit.ApplyChanges(-1), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT(NazwaKonta, '/', rodzaj, '/', nieaktywny, '/', waluta) FROM "
                                   "rachbankowe WHERE kontrGUID = '{K1}' AND NrRachunku = '10 2000'")),
              QStringLiteral("Nowy/1/0/0"));
}
