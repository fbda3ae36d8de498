// The offers dialog on the goods data module's offers and the real server:
// the list of a goods, a counterparty or the pair, adding, changing and
// removing offers with the log of the removed ones, the import of a file
// through the server's procedure, the features summary, and the dialog as
// a picture.

#include "support/LinesActivityLog.h"
#include "goods/towary/D_Towary.h"
#include "goods/register/windows/EOfertyDlg.h"

#include "support/ModalDriver.h"
#include "support/Picture.h"
#include "support/SuiteRights.h"
#include "support/WorkFixture.h"

#include "appmodules/ModuleClasses.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "grids/JDBGrid.h"
#include "settings/RegKelt.h"
#include "shells/ActivityLog.h"

#include "core/DateTime.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QTemporaryDir>

namespace {

// Drives the offers dialog against a live database. SetUp empties and refills the tables, installs
// a fake user and a log that keeps its lines, and adopts a new goods module. The dialog tests
// insert offers by SQL, call Prepare with a goods, a counterparty or both, act through the dialog,
// then compare the module's cdsOferty rows with what probe reads back. That dataset belongs to the
// module, so another Prepare changes what the same ds pointer shows. Two tests leave the dialog
// out and call the server's procedures over conn, once loggedSession has given that connection a
// session row.
const QString OffersPerson = QStringLiteral("{P-OF}");

class Offers : public WorkFixture {
public:
    // The base set-up comes first, because the grant names the suite's database through Db(). The
    // person who gets the right here is the one loggedSession later writes into the session row.
    static void SetUpTestSuite()
    {
        WorkFixture::SetUpTestSuite();
        GrantSuiteRights(ConnectionParams(), Db().Name(), OffersPerson, {}, {{QStringLiteral("towrng|poziom"), 2}});
    }

protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        // Emptying the tables lets the fixed keys such as {T-A} be inserted again, and lets a
        // count over the whole of oferty stand for the rows of the current test alone.
        for (const char *sql : {"DELETE FROM TowrNg", "DELETE FROM oferty", "DELETE FROM kontrah", "DELETE FROM IReg",
                                "DELETE FROM erp_cechy", "DELETE FROM erp_cechy_def"})
            exec(sql);
        exec("INSERT INTO TowrNg (GUID, symbol, nazwa, cena_minimalna, cenazkpnet) VALUES "
             "('{T-A}', 'MLEKO', 'Mleko 3,2% 1 l', 2.10, 1.80), ('{T-B}', 'CHLEB', 'Chleb żytni', 3.00, 2.20), "
             "('{T-C}', 'MASLO', 'Masło ekstra', 6.00, 5.00)");
        exec("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('{K-1}', 'ROLNIK', 'Spółdzielnia Rolnik'), "
             "('{K-2}', 'PIEKARZ', 'Piekarnia Kłos')");
        // The services are put in place before the module is created, so a lookup made while
        // TDTowary is being built already meets the test's own objects.
        Services::Install<IRegKelt>(nullptr);
        Services::Install<IUser>(std::make_shared<FakeUser>(QStringLiteral("jan")));
        // The log is held by the fixture as well as by the service slot, so a test can read and
        // clear Entries while the dialog writes to it.
        log = std::make_shared<LinesActivityLog>();
        Services::Install<IActivityLog>(log);
        ApplicationModules().Adopt(std::make_unique<TDTowary>(), QStringLiteral("DTowary"));
    }
    void TearDown() override
    {
        // The module goes while the log service and the base fixture are still up; the base
        // TearDown must stay last.
        ApplicationModules().DestroyAll();
        Services::Install<IActivityLog>(nullptr);
        Services::Install<IRegKelt>(nullptr);
        WorkFixture::TearDown();
    }
    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    // The literals hold Polish letters in UTF-8, so they must be decoded as such; a Latin-1
    // conversion would spoil names like Chleb żytni.
    void exec(const char *sql) { exec(QString::fromUtf8(sql)); }
    // The server makes up the GUID, so tests find these rows by symbol. The values are pasted into
    // the statement text: they must hold no apostrophe, and no percent sign followed by a digit,
    // which the second arg call could take for its placeholder.
    void offer(const QString &goods, const QString &kontr, const QString &symbol, const QString &name,
               double cenazaile = 0)
    {
        exec(QStringLiteral("INSERT INTO oferty (GUID, idntowr, kontrGUID, Symbol, Nazwa, cena, cenazaile) VALUES "
                            "(CONCAT('{', UUID(), '}'), '%1', '%2', '%3', '%4', 1, %5)")
                 .arg(goods, kontr, symbol, name)
                 .arg(cenazaile));
    }
    // CONNECTION_ID() ties the row to the connection that runs this insert, so the procedures must
    // be called over that same connection to find it.
    void loggedSession()
    {
        exec(QStringLiteral("INSERT INTO `%1_auth`._db_logons (session_key_sha, server_boot, connection_id, state, "
                            "osobaGUID, login, last_seen) VALUES (SHA2(UUID(), 256), _sys_logon_boot(), "
                            "CONNECTION_ID(), 'LOGGED', '%2', 'jan', NOW())")
                 .arg(Db().Name(), OffersPerson));
    }
    // Sorting makes the result independent of the dataset's own order, so expected lists must be
    // written sorted too. The walk leaves the dataset past its last row; call Locate before
    // relying on a current record.
    QStringList column(TDataSet *ds, const char *field)
    {
        QStringList list;
        for (ds->First(); !ds->Eof(); ds->Next())
            list << ds->FieldByName(QString::fromLatin1(field))->AsString();
        list.sort();
        return list;
    }
    // A tab-separated file in the test's folder; its path.
    QString file(const QByteArray &text)
    {
        // The name is fixed, so a second call overwrites the first file: import one before making
        // the next. The file is closed, and so flushed, when f goes out of scope on return.
        const QString path = dir.filePath(QStringLiteral("oferty.txt"));
        QFile f(path);
        // Opened without text mode, so the \r\n and \n line ends reach the import exactly as the
        // literals spell them.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        return path;
    }
    std::shared_ptr<LinesActivityLog> log;
    QTemporaryDir dir;
};

TEST_F(Offers, TheListOfAGoodsACounterpartyOrThePair)
{
    // The three offers overlap on purpose of the cases: {T-A} has two, {K-1} has two, and R-MLEKO
    // alone belongs to both, so a filter that ignored one of the keys would show a second row for
    // the pair.
    offer("{T-A}", "{K-1}", "R-MLEKO", "Mleko od rolnika");
    offer("{T-A}", "{K-2}", "P-MLEKO", "Mleko do pieczenia");
    offer("{T-B}", "{K-1}", "R-CHLEB", "Chleb od rolnika");
    TEOfertyDlg dialog(DTowary());
    TDataSet *ds = DTowary()->cdsOferty;
    struct Case {
        const char *name, *goods, *kontr;
        // A given counterparty decides the mode even when a goods is given as well, which is why
        // the pair expects true.
        bool kontrahMode;
        QStringList symbols;
    } const cases[] = {
        {"the pair", "{T-A}", "{K-1}", true, {"R-MLEKO"}},
        {"the goods", "{T-A}", "", false, {"P-MLEKO", "R-MLEKO"}},
        {"the counterparty", "", "{K-1}", true, {"R-CHLEB", "R-MLEKO"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialog.Prepare(QString::fromLatin1(c.goods), QString::fromLatin1(c.kontr));
        EXPECT_EQ(dialog.KontrahMode(), c.kontrahMode);
        EXPECT_EQ(column(ds, "symbol"), c.symbols);
        // Import works for one counterparty, so its action shows in the first and third case. The
        // supplier column does the opposite: with the counterparty fixed it would repeat one name
        // in all rows.
        EXPECT_EQ(dialog.ActionImport->isVisible(), qstrlen(c.kontr) > 0);
        EXPECT_EQ(ds->FieldByName(QStringLiteral("dostawcaStr"))->Visible(), qstrlen(c.kontr) == 0);
        EXPECT_EQ(dialog.BoxHeader->title(), c.kontrahMode ? "Dotyczy kontrahenta" : "Dotyczy towaru...");
    }
    // The loop ended in counterparty mode, so the goods has to be prepared again before its label
    // and the supplier names are read.
    dialog.Prepare(QStringLiteral("{T-A}"), QString());
    EXPECT_EQ(dialog.LabelSymbol->text(), "MLEKO");
    // The currency is chosen by its symbol, the home one shown as PLN.
    auto *waluta = dialog.findChild<QComboBox *>(QStringLiteral("Edit_waluta"));
    ASSERT_TRUE(waluta);
    EXPECT_EQ(waluta->currentText(), "PLN");
    EXPECT_GT(waluta->count(), 1);
    EXPECT_EQ(column(ds, "dostawcaStr"), (QStringList{"Piekarnia Kłos", "Spółdzielnia Rolnik"}));
}

TEST_F(Offers, RemovedOffersAreLoggedOncePerKeyOnOk)
{
    offer("{T-A}", "{K-1}", "S1", "N1");
    offer("{T-A}", "{K-1}", "S2", "N2", 10);
    // S3 shares the goods but not the counterparty; it lies outside the prepared pair and must
    // survive the removal.
    offer("{T-A}", "{K-2}", "S3", "N3");
    TEOfertyDlg dialog(DTowary());
    dialog.Prepare(QStringLiteral("{T-A}"), QStringLiteral("{K-1}"));
    TDataSet *ds = DTowary()->cdsOferty;
    ASSERT_EQ(ds->RecordCount(), 2);
    ds->Locate(QStringLiteral("symbol"), Variant(QStringLiteral("S1")));
    // Locate stands on S1. Once that is removed the cursor rests on S2, so the second call removes
    // it with no new Locate.
    dialog.DeleteOffer();
    dialog.DeleteOffer();
    EXPECT_EQ(probe("SELECT COUNT(*) FROM oferty"), "3") << "nothing is written before OK";
    // The click is arranged beforehand because Execute does not return until the modal dialog
    // closes.
    WhenModalShown([](QWidget *w) { static_cast<TEOfertyDlg *>(w)->ButtonOK->click(); });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(probe("SELECT GROUP_CONCAT(Symbol) FROM oferty"), "S3");
    // The pair has two keys, so two entries are written, the counterparty's first, and both name
    // the two removed offers as symbol - name.
    EXPECT_EQ(log->Entries, (QStringList{"5513|4|{K-1}|Usunięto oferty dot.: S1 - N1, S2 - N2",
                                         "5513|4|{T-A}|Usunięto oferty dot.: S1 - N1, S2 - N2"}));

    // A removal text full of quotes is a value, never statement text.
    log->Entries.clear();
    // The text is escaped twice. The C++ literal a\\\\''b goes to the server as a\\''b and is
    // stored as a\'b, which the expected entry spells a\\'b.
    exec("INSERT INTO oferty (GUID, idntowr, kontrGUID, Symbol, Nazwa) VALUES ('{O-Q}', '{T-B}', '{K-2}', "
         "'x''); DROP TABLE oferty; --', 'a\\\\''b')");
    dialog.Prepare(QString(), QStringLiteral("{K-2}"));
    ds->Locate(QStringLiteral("GUID"), Variant(QStringLiteral("{O-Q}")));
    dialog.DeleteOffer();
    WhenModalShown([](QWidget *w) { static_cast<TEOfertyDlg *>(w)->ButtonOK->click(); });
    ASSERT_TRUE(dialog.Execute());
    // Only the counterparty was prepared, so there is a single entry, although the removed offer
    // also has the goods {T-B}.
    EXPECT_EQ(log->Entries, QStringList{"5513|4|{K-2}|Usunięto oferty dot.: x'); DROP TABLE oferty; -- - a\\'b"});
    // The row left is S3 from the first half.
    EXPECT_EQ(probe("SELECT COUNT(*) FROM oferty"), "1");
}

TEST_F(Offers, AddingAndChangingTakeTheChosenRecord)
{
    TEOfertyDlg dialog(DTowary());
    TDataSet *ds = DTowary()->cdsOferty;
    QStringList chosen;
    // Stands in for the choice window: an empty queue means the user cancelled, otherwise the
    // first key is handed out and used up.
    dialog.ChooseTowar = [&chosen](QString &key) {
        if (chosen.isEmpty())
            return false;
        key = chosen.takeFirst();
        return true;
    };
    // The copy still refers to the same chosen list, so both choices draw from one queue and a key
    // goes to whichever is asked first.
    dialog.ChooseKontrahent = dialog.ChooseTowar;
    dialog.Prepare(QString(), QStringLiteral("{K-1}"));
    dialog.AddOffer();
    EXPECT_EQ(ds->RecordCount(), 0) << "a cancelled choice adds nothing";
    chosen = {"{T-B}"};
    dialog.AddOffer();
    ASSERT_EQ(ds->RecordCount(), 1);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("symbol"))->AsString(), "CHLEB");
    // The minimum price 3.00 and the symbol are copied from the CHLEB row of TowrNg.
    EXPECT_EQ(ds->FieldByName(QStringLiteral("cena_minimalna"))->AsFloat(), 3.0);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("dostawcaStr"))->AsString(), "Spółdzielnia Rolnik");
    EXPECT_EQ(ds->FieldByName(QStringLiteral("dataoferty"))->AsDateTime(), QDateToDateTime(QDate::currentDate()));
    chosen = {"{T-C}"};
    // Works on the current record, which has not been saved yet, so after OK the table holds one
    // row for {T-C} and none for {T-B}.
    dialog.ChangeOffer();
    EXPECT_EQ(ds->FieldByName(QStringLiteral("idntowr"))->AsString(), "{T-C}");
    EXPECT_EQ(ds->FieldByName(QStringLiteral("nazwa"))->AsString(), "Masło ekstra");
    WhenModalShown([](QWidget *w) { static_cast<TEOfertyDlg *>(w)->ButtonOK->click(); });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(probe("SELECT CONCAT(idntowr, '|', kontrGUID, '|', Symbol, '|', waluta) FROM oferty"),
              "{T-C}|{K-1}|MASLO|0");

    // Goods mode: the counterparty is chosen, the goods' own symbol taken.
    dialog.Prepare(QStringLiteral("{T-A}"), QString());
    chosen = {"{K-2}"};
    dialog.AddOffer();
    EXPECT_EQ(ds->FieldByName(QStringLiteral("symbol"))->AsString(), "MLEKO");
    EXPECT_EQ(ds->FieldByName(QStringLiteral("kontrGUID"))->AsString(), "{K-2}");
    EXPECT_EQ(ds->FieldByName(QStringLiteral("dostawcaSymbStr"))->AsString(), "PIEKARZ");
}

TEST_F(Offers, ImportMatchesTheGoodsAndTakesPolishPrices)
{
    loggedSession();
    // {K-1} already offers the goods MASLO under its own symbol R-MASLO, so that line of the file
    // must change this row, not add another.
    offer("{T-C}", "{K-1}", "R-MASLO", "Masło od rolnika");
    TEOfertyDlg dialog(DTowary());
    dialog.Prepare(QString(), QStringLiteral("{K-1}"));

    // The path is queued as the screen's next answer, which ImportOffers takes when it asks for
    // the file. The prices mix both spellings: 1 234,50 has a space for thousands and a comma, 2.5
    // has a point.
    services.Screen->Values.push_back(Variant(file("Symbol\tNazwa\tcena\tuwagi\r\n"
                                                   "MLEKO\tMleko\t1 234,50\tod 10 szt.\r\n"
                                                   "R-MASLO\tMasło\t7,25\t\r\n"
                                                   "\"BRAK\"\tNieznany\t1\tx\r\n"
                                                   "XX\tChleb żytni\t2.5\t\r\n")));
    dialog.ImportOffers();
    EXPECT_EQ(probe("SELECT CONCAT(cena, '|', Nazwa, '|', info) FROM oferty WHERE idntowr = '{T-A}'"),
              "1234.5|Mleko|od 10 szt.");
    EXPECT_EQ(probe("SELECT CONCAT(cena) FROM oferty WHERE idntowr = '{T-C}'"), "7.25") << "by the counterparty's own symbol";
    EXPECT_EQ(probe("SELECT CONCAT(cena) FROM oferty WHERE idntowr = '{T-B}'"), "2.5") << "by the one goods of that name";
    EXPECT_EQ(probe("SELECT COUNT(*) FROM oferty"), "3");
    // MLEKO and XX give the two new offers, R-MASLO the changed one, and BRAK matches nothing. Its
    // number 3 counts data rows; with the heading it is the fourth line of the file.
    EXPECT_TRUE(services.Screen->Calls.contains(
        "Info:Zaimportowano oferty: 3 (nowe: 2, zmienione: 1).\r\nNie dopasowano do towarów wierszy: 1 (pierwszy: "
        "wiersz 3: BRAK - Nieznany)."));
    EXPECT_EQ(DTowary()->cdsOferty->RecordCount(), 3);
    EXPECT_EQ(probe("SELECT COUNT(*) FROM information_schema.tables WHERE table_name = 't_import_oferty'"), "0");

    // Where a bad line follows a good MLEKO line, the price must still be 1234.5 afterwards, which
    // shows that the file is refused as a whole. Messages count differently: "Wiersz 3 pliku"
    // includes the heading, "wierszu danych 2" does not, yet both point at the CHLEB line.
    struct Refused {
        const char *name;
        QByteArray text;
        const char *says;
    } const refused[] = {
        {"a line with a field too many", "Symbol\tNazwa\tcena\tuwagi\nMLEKO\tM\t1\t\nCHLEB\tC\t2\t\tnadmiar\n",
         "Wiersz 3 pliku ma 5 pól zamiast 4"},
        {"a quotation left open", "Symbol\tNazwa\tcena\tuwagi\nMLEKO\t\"M\t1\t\n", "Wiersz 2 pliku ma niezamknięty"},
        {"a column missing", "Symbol\tNazwa\tcena\nMLEKO\tM\t1\n", "nie nazywa kolumn: uwagi"},
        {"a price that is no number", "Symbol\tNazwa\tcena\tuwagi\nMLEKO\tM\t9\t\nCHLEB\tC\tdwa\t\n",
         "cena \"dwa\" w wierszu danych 2 nie jest liczbą"},
    };
    for (const Refused &r : refused) {
        SCOPED_TRACE(r.name);
        services.Screen->Calls.clear();
        services.Screen->Values.push_back(Variant(file(r.text)));
        dialog.ImportOffers();
        // says is just a fragment of the message, so the calls are filtered by it; exactly one
        // must contain it.
        EXPECT_EQ(services.Screen->Calls.filter(QString::fromUtf8(r.says)).size(), 1) << services.Screen->Calls.join('\n').toStdString();
        EXPECT_EQ(probe("SELECT CONCAT(cena) FROM oferty WHERE idntowr = '{T-A}'"), "1234.5") << "nothing of the file";
    }

    // Pending changes first.
    services.Screen->Calls.clear();
    DTowary()->cdsOferty->Edit();
    DTowary()->cdsOferty->FieldByName(QStringLiteral("cena"))->SetAsFloat(9);
    dialog.ImportOffers();
    // Comparing the whole list shows that the import stops at the warning, with no other screen
    // call recorded.
    EXPECT_EQ(services.Screen->Calls, QStringList{"Warning:" + TEOfertyDlg::ImportPendingWarning});
}

TEST_F(Offers, ServerImportGuardsItsTable)
{
    const auto call = [this](const char *action, const QString &guid = QString()) {
        exec(QStringLiteral("CALL zelto_oferty_cenowe('%1', '%2', '', '', '')").arg(QString::fromLatin1(action), guid));
    };
    // This has to run before loggedSession, since the refusal depends on the connection having no
    // session row.
    EXPECT_THROW(call("IMPORT_CREATE_TEMP"), std::exception) << "no logged session";
    loggedSession();
    // A table of that name left in the session by anybody is replaced.
    exec("CREATE TEMPORARY TABLE t_oferty (x INT)");
    call("IMPORT_CREATE_TEMP");
    exec("INSERT INTO t_oferty (Symbol, Nazwa, Cena, uwagi) VALUES ('MLEKO', 'M', '1', NULL)");
    // An unknown counterparty and an unknown action are both refused without losing the table: the
    // row inserted above is still there for the import that follows.
    EXPECT_THROW(call("IMPORT_FOR_KONTRAH", "{NIE-MA}"), std::exception);
    EXPECT_THROW(call("NIEZNANA"), std::exception);
    // This action answers with a row holding its summary, so it is run as a query and not through
    // the call helper.
    auto r = conn->ExecuteQuery(QStringLiteral("CALL zelto_oferty_cenowe('IMPORT_FOR_KONTRAH', '{K-2}', '', '', '')"));
    ASSERT_TRUE(r && r->RowCount() == 1);
    EXPECT_EQ(VarToStr(r->Value(0, 0)), "Zaimportowano oferty: 1 (nowe: 1, zmienione: 0).");
    call("IMPORT_DROP_TEMP");
    EXPECT_THROW(exec("SELECT * FROM t_oferty"), std::exception);
}

TEST_F(Offers, FeaturesOfTheCounterpartysOffers)
{
    loggedSession();
    offer("{T-A}", "{K-1}", "R-MLEKO", "Mleko od rolnika");
    // Definition 7 lists oferty in kontekst_tabel and definition 8 does not, so of the three
    // features below only 31 and 32 may turn up for offers.
    exec("INSERT INTO erp_cechy_def (idn, nazwa, kontekst_tabel, EditValue) VALUES (7, 'Jakość', 'kontrah;oferty;', 2), "
         "(8, 'Inne', 'kontrah;', 0)");
    exec("INSERT INTO erp_cechy (idn, IdnCechyDef, opis) VALUES (31, 7, 'Klasa `a'''), (32, 7, 'Tłuszcz'), "
         "(33, 8, 'Nie dla ofert')");
    auto r = conn->ExecuteQuery(
        QStringLiteral("CALL erp_cechy_links_do('select.cechy.ofert.kontrahenta', '{K-1}', '', '', '', '')"));
    ASSERT_TRUE(r);
    ASSERT_EQ(r->RowCount(), 1);
    QStringList names;
    for (const TSQLColumn &c : r->Columns())
        names << c.Name;
    // Each feature becomes a column named cecha plus its idn: 31 gives cecha31. Feature 33 has no
    // column because its definition is not meant for offers.
    EXPECT_EQ(names, (QStringList{"guid_oferty", "nazwa", "symbol", "cena", "cecha31", "cecha32"}));
    // Read over the same connection after the call. The backtick and the quote in the first name
    // must come through intact, and typ_edycji_danych carries the definition's EditValue, 2.
    auto d = conn->ExecuteQuery(QStringLiteral("SELECT idn_cechy, nazwa_cechy, typ_edycji_danych FROM t_baza_cech "
                                               "ORDER BY idn_cechy"));
    ASSERT_EQ(d->RowCount(), 2);
    EXPECT_EQ(VarToStr(d->Value(0, 1)), "Klasa `a'");
    EXPECT_EQ(VarToStr(d->Value(1, 2)), "2");
}

TEST_F(Offers, TheDialogAsAPicture)
{
    offer("{T-A}", "{K-1}", "R-MLEKO", "Mleko od rolnika z gospodarstwa ekologicznego");
    offer("{T-A}", "{K-2}", "P-MLEKO", "Mleko do pieczenia");
    for (const bool kontrah : {false, true}) {
        // A new dialog for each mode, so the second picture takes over no state from the first.
        TEOfertyDlg dialog(DTowary());
        dialog.Prepare(kontrah ? QString() : QStringLiteral("{T-A}"), kontrah ? QStringLiteral("{K-1}") : QString());
        dialog.show();
        const QString name = kontrah ? QStringLiteral("oferty_kontrahenta") : QStringLiteral("oferty_towaru");
        EXPECT_TRUE(SavePicture(&dialog, name + QStringLiteral(".png")));
        EXPECT_TRUE(SaveLargePicture(&dialog, name + QStringLiteral("_duza.png")));
    }
}

}   // namespace
