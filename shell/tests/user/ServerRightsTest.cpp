// Rights hold on the server: a workstation account logged on through the
// logon procedures changes rights and memberships only through procedures
// that check the level of the session's person, found by the connection,
// whatever the client sets in its session variables.

#include "tests/logon/LogonSuite.h"

#include "logon/JConnectionObj.h"

#include "core/Exceptions.h"
#include "support/FakeServices.h"

namespace {

::testing::AssertionResult Holds(const QString &text, const QString &part)
{
    // Carries both texts into the failure message; a plain contains in EXPECT_TRUE would report
    // only that it was false.
    if (text.contains(part))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << '"' << text.toStdString() << "\" lacks \"" << part.toStdString() << '"';
}

// The accounts and their rights are made once for the suite, and changes to them last from test to
// test. The first test expects the clerk at level 1 of 'faktury' and the second leaves her at 3,
// so their order matters. Rows that a test adds elsewhere are deleted at its end for the same
// reason.
class ServerRights : public LogonSuite {
public:
    static void SetUpTestSuite()
    {
        // This function hides the base class's one of the same name, so the base's preparation
        // runs only because it is called here, and it must come before accounts are added.
        LogonSuite::SetUpTestSuite();
        clerk() = AddAccount(QStringLiteral("ewa"), QStringLiteral("Hasło.1"));
        manager() = AddAccount(QStringLiteral("kier"), QStringLiteral("Hasło.2"));
        auto admin = AdminConnection();
        admin->ExecuteDirect(QStringLiteral("INSERT INTO %1.uprawnienia_dict (miejsce) VALUES ('faktury')").arg(Auth()));
        // Written by the administrator, past the procedures under test. The manager gets level 4
        // on both 'uprawnienia' and 'faktury', so he may grant; the clerk gets 1 on 'faktury' and
        // no row for 'uprawnienia'.
        admin->ExecuteDirect(QStringLiteral("INSERT INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES "
                                            "('%2', 'uprawnienia', 4), ('%2', 'faktury', 4), ('%3', 'faktury', 1)")
                                 .arg(Auth(), manager(), clerk()));
        // A group of the invoices' clerks.
        admin->ExecuteDirect(QStringLiteral("INSERT INTO osoby (GUID, rodzaj, Nazwisko) VALUES ('{GRUPA-FK}', 0, 'FK')"));
        // The group is entered as a member of itself, the same kind of row that a person has and
        // that the second test finds kept.
        admin->ExecuteDirect(QStringLiteral("INSERT INTO %1.grupy_osob VALUES ('{GRUPA-FK}', '{GRUPA-FK}')").arg(Auth()));
        admin->ExecuteDirect(
            QStringLiteral("INSERT INTO %1.uprawnienia VALUES (NULL, '{GRUPA-FK}', 'faktury', 2)").arg(Auth()));
    }

protected:
    // A static inside a function, because SetUpTestSuite fills it when no fixture object exists
    // yet, and each test, with its own object, must find the same value.
    static QString &clerk()
    {
        static QString guid;
        return guid;
    }
    static QString &manager()
    {
        static QString guid;
        return guid;
    }

    // A workstation connection logged on as the login.
    std::unique_ptr<TSQLConnection> LoggedOn(const QString &login, const QString &password)
    {
        return ProgramLoggedOn(login, password);
    }

    // The server's refusal of the statement; empty when it ran.
    static QString Refusal(TSQLConnection &conn, const QString &sql)
    {
        // Turns the exception into its text, so one call serves both outcomes. A non-empty result
        // says only that the statement failed; where the reason matters, the tests compare the
        // text as well.
        try {
            conn.ExecuteDirect(sql);
        } catch (const Exception &e) {
            return e.Message();
        }
        return QString();
    }

    // Made anew with each fixture object, which is why each test sets the title again before it
    // logs anybody on.
    FakeServicesScope services;
};

TEST_F(ServerRights, APlainUserIsRefusedWhateverHisSessionVariablesSay)
{
    services.Support->Title = QStringLiteral("Tarnik");
    auto ewa = LoggedOn(QStringLiteral("ewa"), QStringLiteral("Hasło.1"));
    // The row was stored as 'faktury' and is found under capitals, so the case of the key does not
    // matter to the lookup.
    EXPECT_EQ(Value(*ewa, QStringLiteral("SELECT _sys_right_level('FAKTURY')")), QStringLiteral("1"));
    // The clerk tries to give herself level 5, which needs a right on 'uprawnienia' that she
    // lacks; the refusal names that key, not 'faktury'.
    const QString grant = QStringLiteral("CALL uprawnienia_set('%1', 'faktury', 5)").arg(clerk());
    EXPECT_TRUE(Holds(Refusal(*ewa, grant),
                      QStringLiteral("Nie masz uprawnień do modyfikowania tych danych.\r\nMiejsce uprawnienia:"
                                     "\r\n\"uprawnienia\"")));
    // Both variables now name the manager, who could make this grant. If the procedure read the
    // person from them, the next call would pass.
    ewa->ExecuteDirect(QStringLiteral("SET @CurrOsobaGUID = '%1', @CurrugrpGUID = '%1'").arg(manager()));
    EXPECT_FALSE(Refusal(*ewa, grant).isEmpty());

    // Nor around the procedures: the tables are only read.
    for (const QString &sql : {
             // Each table behind the procedures is tried directly. The refused INSERT into the
             // dictionary sets poziom_domyslny, a default level; the accepted registration further
             // down leaves that column out, and this is what separates the two.
             QStringLiteral("INSERT INTO uprawnienia (osobaGUID, miejsce, poziom) VALUES ('%1', 'x', 5)").arg(clerk()),
             QStringLiteral("UPDATE uprawnienia SET poziom = 5"),
             QStringLiteral("INSERT INTO grupy_osob VALUES ('%1', '%2')").arg(clerk(), manager()),
             QStringLiteral("INSERT INTO uprawnienia_dict (miejsce, poziom_domyslny) VALUES ('nowy', 5)"),
             QStringLiteral("UPDATE uprawnienia_dict SET poziom_domyslny = 5"),
         }) {
        SCOPED_TRACE(sql.toStdString());
        EXPECT_FALSE(Refusal(*ewa, sql).isEmpty());
    }
    // A new right key may be registered.
    EXPECT_EQ(Refusal(*ewa,
                      QStringLiteral("INSERT INTO uprawnienia_dict SET  miejsce = 'nowy', rodzaj = 0, "
                                     "opis = '', ValueList = '' ")),
              QString());
    // Read back at the end, so that a statement which reported an error but still changed the row
    // would be noticed.
    EXPECT_EQ(Value(*ewa,
                    QStringLiteral("SELECT poziom FROM uprawnienia WHERE miejsce = 'faktury' AND osobaGUID = '%1'")
                        .arg(clerk())),
              QStringLiteral("1"));
}

TEST_F(ServerRights, AGranterGivesNoMoreThanHeHas)
{
    services.Support->Title = QStringLiteral("Tarnik");
    auto kier = LoggedOn(QStringLiteral("kier"), QStringLiteral("Hasło.2"));
    // The manager holds 4 on 'faktury': granting 3 is within it, granting 5 is not. The refusal
    // names 'faktury', so it comes from the level being granted and not from the right to grant.
    EXPECT_EQ(Refusal(*kier, QStringLiteral("CALL uprawnienia_set('%1', 'faktury', 3)").arg(clerk())), QString());
    EXPECT_TRUE(Holds(Refusal(*kier, QStringLiteral("CALL uprawnienia_set('%1', 'faktury', 5)").arg(clerk())),
                      QStringLiteral("Nie masz uprawnień do usuwania tych danych.\r\nMiejsce uprawnienia:\r\n"
                                     "\"faktury\"")));
    // The last argument sets the membership: 1 enters it, 0 takes it away.
    EXPECT_EQ(Refusal(*kier, QStringLiteral("CALL grupy_osob_set('%1', '{GRUPA-FK}', 1)").arg(clerk())), QString());
    // Taking away a person's membership in himself raises no error, yet the row remains, as the
    // query below shows. A caller can't learn from this call that nothing was removed.
    EXPECT_EQ(Refusal(*kier, QStringLiteral("CALL grupy_osob_set('%1', '%1', 0)").arg(clerk())), QString());

    auto admin = AdminConnection();
    // Each membership row becomes 1 when it is the group's and 0 otherwise. "0,1" therefore means
    // exactly two rows, the person's own and the group's.
    EXPECT_EQ(Value(*admin,
                    QStringLiteral("SELECT GROUP_CONCAT(grupaGUID = '{GRUPA-FK}' ORDER BY grupaGUID = '{GRUPA-FK}') "
                                   "FROM grupy_osob WHERE osobaGUID = '%1'")
                        .arg(clerk())),
              QStringLiteral("0,1"))
        << "the membership in itself stays";
    // 3 is the accepted grant; the refused 5 after it left no trace.
    EXPECT_EQ(Value(*admin,
                    QStringLiteral("SELECT poziom FROM uprawnienia WHERE miejsce = 'faktury' AND osobaGUID = "
                                   "'%1'")
                        .arg(clerk())),
              QStringLiteral("3"));

    // A connection of the program's role on which nobody logged on changes nothing.
    auto bare = RoleConnection();
    // The connection may call the procedure but has no person behind it, so it is refused with its
    // own message before any level could matter. Even lowering a level, here to 1, is not let
    // through.
    EXPECT_TRUE(Holds(Refusal(*bare, QStringLiteral("CALL uprawnienia_set('%1', 'faktury', 1)").arg(clerk())),
                      QStringLiteral("Brak zalogowanej sesji programu na tym połączeniu.")));
}

}   // namespace

// The latest rate day of a currency is the rates' own: a workstation writes
// rates, and the server keeps the day for it.
TEST_F(ServerRights, TheLatestRateDayIsKeptByTheServerOnly)
{
    services.Support->Title = QStringLiteral("Tarnik");
    auto ewa = LoggedOn(QStringLiteral("ewa"), QStringLiteral("Hasło.1"));
    // The clerk writes only the rate. Table number 7 marks the row as this test's, and the
    // deletion at the end goes by it.
    EXPECT_EQ(Refusal(*ewa, QStringLiteral("INSERT INTO kursy (idnwaluty, data, kurs, idn_tab_kurs) "
                                           "VALUES (203, '2031-01-02', 0.17, 7)")),
              QString());
    // Read over the clerk's own connection, so the day is there for the workstation right after
    // its INSERT, and the workstation may read the table it may not write.
    EXPECT_EQ(Value(*ewa, QStringLiteral("SELECT ostdata FROM kursybiez WHERE idnwaluty = 203 AND idn_tab_kurs = 7")),
              QStringLiteral("2031-01-02"));
    // The INSERT uses 8 where the kept row has 7, so a clash with that row cannot be what stops
    // it.
    for (const char *sql : {"UPDATE kursybiez SET ostdata = '2099-01-01'", "DELETE FROM kursybiez",
                            "INSERT INTO kursybiez VALUES (203, 8, '2099-01-01')"})
        EXPECT_FALSE(Refusal(*ewa, QString::fromLatin1(sql)).isEmpty()) << sql;
    AdminConnection()->ExecuteDirect(QStringLiteral("DELETE FROM kursy WHERE idn_tab_kurs = 7"));
}

// The goods register's sale prices are kept by the server from the price
// list a workstation writes; the workstation cannot write them itself nor
// run the routines that find them.
TEST_F(ServerRights, TheGoodsRegisterPricesAreKeptByTheServerOnly)
{
    services.Support->Title = QStringLiteral("Tarnik");
    auto ewa = LoggedOn(QStringLiteral("ewa"), QStringLiteral("Hasło.1"));
    // One price row is written; the register's row for the same goods must then appear without
    // another statement.
    EXPECT_EQ(Refusal(*ewa, QStringLiteral("INSERT INTO cennik (idntowr, czyzakup, klasa, waluta, cena) VALUES "
                                           "('{TC1}', 0, 1, 0, 12.5)")),
              QString());
    // CONCAT_WS puts both columns into one text, so a single value checks the currency 0 and the
    // price 12.5 together.
    EXPECT_EQ(Value(*ewa, QStringLiteral("SELECT CONCAT_WS('|', waluta, cena) FROM towary_ceny WHERE idntowr = '{TC1}'")),
              QStringLiteral("0|12.5"));
    // The INSERT takes {TC2}, which has no row here, so its refusal cannot come from a duplicate.
    // The two CALLs show that the way through the server's routines is closed like the direct one.
    for (const char *sql : {"UPDATE towary_ceny SET cena = 1", "DELETE FROM towary_ceny",
                            "INSERT INTO towary_ceny (idntowr, klasa, waluta, cena) VALUES ('{TC2}', 1, 0, 1)",
                            "CALL _towary_ceny_waluta(NULL)", "CALL _towary_cena_refresh('{TC1}', 1)"})
        EXPECT_FALSE(Refusal(*ewa, QString::fromLatin1(sql)).isEmpty()) << sql;
    // Deleted through the price list, because the database is shared by the suite's tests.
    AdminConnection()->ExecuteDirect(QStringLiteral("DELETE FROM cennik WHERE idntowr = '{TC1}'"));
}

// The goods register's counts of each card's stock rows are kept by the
// server from the stock rows and cards a workstation writes; the
// workstation cannot write them itself.
TEST_F(ServerRights, TheGoodsStockRowCountsAreKeptByTheServerOnly)
{
    services.Support->Title = QStringLiteral("Tarnik");
    auto ewa = LoggedOn(QStringLiteral("ewa"), QStringLiteral("Hasło.1"));
    // The second stock row has the quantity 0 on purpose: the count is of rows, not of goods in
    // stock, so 2 is expected below.
    for (const char *sql : {"INSERT INTO TowrNg (GUID, symbol) VALUES ('{TW1}', 'TW1')",
                            "INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('{TW1}', 1, 2), ('{TW1}', 2, 0)"})
        EXPECT_EQ(Refusal(*ewa, QString::fromLatin1(sql)), QString()) << sql;
    EXPECT_EQ(Value(*ewa, QStringLiteral("SELECT wiersze FROM towary_stan_wiersze WHERE idntowr = '{TW1}'")),
              QStringLiteral("2"));
    // The INSERT names {TW2}, a card with no count here, so it does not fail merely as a
    // duplicate.
    for (const char *sql : {"UPDATE towary_stan_wiersze SET wiersze = 0", "DELETE FROM towary_stan_wiersze",
                            "INSERT INTO towary_stan_wiersze VALUES ('{TW2}', 0)"})
        EXPECT_FALSE(Refusal(*ewa, QString::fromLatin1(sql)).isEmpty()) << sql;
    // The stock rows go first and their card after them.
    AdminConnection()->ExecuteDirect(QStringLiteral("DELETE FROM TowrPo WHERE IdnTowr = '{TW1}'"));
    AdminConnection()->ExecuteDirect(QStringLiteral("DELETE FROM TowrNg WHERE GUID = '{TW1}'"));
}

// The counterparty register's lists of branches, accounts, attachments and
// e-invoice addresses are kept by the server from the rows a workstation
// writes; the workstation cannot write them itself.
TEST_F(ServerRights, TheCounterpartyListsAreKeptByTheServerOnly)
{
    services.Support->Title = QStringLiteral("Tarnik");
    auto ewa = LoggedOn(QStringLiteral("ewa"), QStringLiteral("Hasło.1"));
    // One row for each source of the list: branch, bank account, attachment and e-invoice address.
    // The attachment is tied to the counterparty by table name, key field and key value, and the
    // address by its medium type and description.
    for (const char *sql : {"INSERT INTO kontrah_branze (kontrGUID, treenode) VALUES ('{KL1}', '*|Handel')",
                            "INSERT INTO rachbankowe (kontrGUID, NrRachunku) VALUES ('{KL1}', '11 2222')",
                            "INSERT INTO dokumenty (Tabela, PoleKlucz, Klucz) VALUES ('kontrah', 'GUID', '{KL1}')",
                            "INSERT INTO kontakty (kontrGUID, typ_medium, adres, opis) "
                            "VALUES ('{KL1}', 3, 'f@firma.pl', 'e-faktury')"})
        EXPECT_EQ(Refusal(*ewa, QString::fromLatin1(sql)), QString()) << sql;
    // The first bar belongs to the branch '*|Handel' itself; the separators of CONCAT_WS follow
    // it, giving the account 11 2222, one attachment and the address.
    EXPECT_EQ(Value(*ewa,
                    QStringLiteral("SELECT CONCAT_WS('|', branze, konta_bankowe, ile_doc, mail_efaktura) "
                                   "FROM kontrah_listy WHERE KontrGUID = '{KL1}'")),
              QStringLiteral("*|Handel|11 2222|1|f@firma.pl"));
    // The INSERT is for {KL2}, which has no rows here, so no existing row can be the cause of its
    // refusal.
    for (const char *sql : {"UPDATE kontrah_listy SET ile_doc = 5", "DELETE FROM kontrah_listy",
                            "INSERT INTO kontrah_listy (KontrGUID, branze) VALUES ('{KL2}', '*|Obca')"})
        EXPECT_FALSE(Refusal(*ewa, QString::fromLatin1(sql)).isEmpty()) << sql;
    // The bulk road is the workstation's too, and makes the same lists; the
    // sequence that defers the rows' work in it is the load's alone, so no
    // statement of the workstation can leave its rows out of the lists.
    const QString seq = QStringLiteral("`%1_auth`.kontrah_bulk_seq").arg(Db().Name());
    // Advancing, setting and reading the last value are separate functions, so each is tried by
    // itself.
    for (const QString &sql : {QStringLiteral("SELECT NEXTVAL(%1)").arg(seq), QStringLiteral("SELECT SETVAL(%1, 1)").arg(seq),
                               QStringLiteral("SELECT LASTVAL(%1)").arg(seq)})
        EXPECT_FALSE(Refusal(*ewa, sql).isEmpty()) << sql.toStdString();
    // The order matters: prepare comes before the rows are put into the _bulk tables, and the load
    // takes them over. The plain INSERT after the load shows that the same connection is back to
    // having its lists kept row by row; if the deferring outlasted the load, account 33 4444 would
    // be missing below.
    for (const char *sql : {"CALL kontrah_bulk_prepare()",
                            "INSERT INTO kontrah_branze_bulk (kontrGUID, treenode) VALUES ('{KL1}', '*|Wsad')",
                            "INSERT INTO kontakty_bulk (kontrGUID, typ_medium, adres, opis) "
                            "VALUES ('{KL1}', 3, 'w@firma.pl', 'e-faktury')",
                            "CALL kontrah_bulk_load()",
                            "INSERT INTO rachbankowe (kontrGUID, NrRachunku) VALUES ('{KL1}', '33 4444')"})
        EXPECT_EQ(Refusal(*ewa, QString::fromLatin1(sql)), QString()) << sql;
    // Rows from both roads stand in the same lists, joined by commas: the earlier branch and
    // address with the loaded ones, and the earlier account with the one added after the load. The
    // attachment count stays 1, since no document was added.
    EXPECT_EQ(Value(*ewa,
                    QStringLiteral("SELECT CONCAT_WS('|', branze, konta_bankowe, ile_doc, mail_efaktura) "
                                   "FROM kontrah_listy WHERE KontrGUID = '{KL1}'")),
              QStringLiteral("*|Handel,*|Wsad|11 2222,33 4444|1|f@firma.pl,w@firma.pl"));
    // All three tables name the counterparty in the kontrGUID column, so one statement fits them;
    // attachments hold it in Klucz and are deleted apart.
    for (const char *table : {"kontrah_branze", "rachbankowe", "kontakty"})
        AdminConnection()->ExecuteDirect(
            QStringLiteral("DELETE FROM %1 WHERE kontrGUID = '{KL1}'").arg(QLatin1String(table)));
    AdminConnection()->ExecuteDirect(QStringLiteral("DELETE FROM dokumenty WHERE Klucz = '{KL1}'"));
    // Doubles as a check that deletions are followed too: the list row stays, with empty lists and
    // the count 0. IFNULL is needed because CONCAT_WS skips NULL values, and the result would
    // shrink to "0" without showing which lists were empty.
    EXPECT_EQ(Value(*AdminConnection(),
                    QStringLiteral("SELECT CONCAT_WS('|', IFNULL(branze, '-'), IFNULL(konta_bankowe, '-'), "
                                   "ile_doc, IFNULL(mail_efaktura, '-')) FROM kontrah_listy "
                                   "WHERE KontrGUID = '{KL1}'")),
              QStringLiteral("-|-|0|-"));
}

// A counterparty's bank account moves to another counterparty only for
// level 3 of "K_RACHUNKI_BN", whatever statement the workstation sends, and
// every move is logged under both counterparties by the server; a verified
// account that documents name is not deleted, also when a temporary table
// of the documents' name is empty.
TEST_F(ServerRights, BankAccountsMoveWithTheRightAndStayWhileDocumentsNameThem)
{
    services.Support->Title = QStringLiteral("Tarnik");
    auto admin = AdminConnection();
    // Each account has one part: R-MOVE has an owner and is to change him, R-FREE has none, R-USED
    // is verified and will be named by documents, R-NEW is neither verified nor used.
    admin->ExecuteDirect(QStringLiteral("INSERT INTO rachbankowe (kontrGUID, NrRachunku, status_weryfikacji) VALUES "
                                        "('{KL1}', 'R-MOVE', ''), ('', 'R-FREE', ''), ('{KL1}', 'R-USED', 'OK: IdFM: 1 W'), "
                                        "('{KL1}', 'R-NEW', '')"));
    const QString used = Value(*admin, QStringLiteral("SELECT idn FROM rachbankowe WHERE NrRachunku = 'R-USED'"));
    // Three documents name the account by the number the server gave it, and this is the 3 in the
    // refusal expected later.
    admin->ExecuteDirect(
        QStringLiteral("INSERT INTO opng (GUID, IdnRachunku) VALUES ('{D1}', %1), ('{D2}', %1), ('{D3}', %1)").arg(used));
    // Sets the clerk's level for the key. The old row is deleted first, so calling it again
    // replaces the level and does not leave two rows.
    const auto level = [&](int poziom) {
        admin->ExecuteDirect(QStringLiteral("DELETE FROM %1.uprawnienia WHERE osobaGUID = '%2' AND miejsce = "
                                            "'K_RACHUNKI_BN'")
                                 .arg(Auth(), clerk()));
        admin->ExecuteDirect(QStringLiteral("INSERT INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES ('%2', "
                                            "'K_RACHUNKI_BN', %3)")
                                 .arg(Auth(), clerk())
                                 .arg(poziom));
    };
    // Counts log rows of moves only, by place, action and text, so other entries in the log do not
    // disturb the expected numbers.
    const QString moves = QStringLiteral("SELECT COUNT(*) FROM log WHERE miejsce = 5220 AND czynnosc = 3 AND info = "
                                         "'Zmiana kontrahenta w rachunku bankowym'");
    const QString move = QStringLiteral("UPDATE rachbankowe SET kontrGUID = '{KL2}' WHERE NrRachunku = 'R-MOVE'");

    // One below the level that a move needs, to show that the limit lies exactly between 2 and 3.
    level(2);
    auto ewa = LoggedOn(QStringLiteral("ewa"), QStringLiteral("Hasło.1"));
    EXPECT_TRUE(Holds(Refusal(*ewa, move), QStringLiteral("Nie masz uprawnień do modyfikowania swoich danych.\r\n"
                                                          "Miejsce uprawnienia:\r\n\"K_RACHUNKI_BN\"")));
    // The variable keeps the manager's GUID for the rest of the test, which also makes the log
    // check further down meaningful.
    ewa->ExecuteDirect(QStringLiteral("SET @CurrOsobaGUID = '%1'").arg(manager()));
    EXPECT_FALSE(Refusal(*ewa, move).isEmpty()) << "session variables change nothing";
    EXPECT_FALSE(Refusal(*RoleConnection(), move).isEmpty()) << "nor a connection without a logged session";
    // The right guards taking an account from an owner. Giving one to an account whose owner is
    // empty passes at level 2.
    EXPECT_EQ(Refusal(*ewa, QStringLiteral("UPDATE rachbankowe SET kontrGUID = '{KL2}' WHERE NrRachunku = 'R-FREE'")),
              QString())
        << "an account without owner gets its first one";
    // The same row can be changed in other columns at level 2; only the change of owner is held
    // back.
    EXPECT_EQ(Refusal(*ewa, QStringLiteral("UPDATE rachbankowe SET NazwaKonta = 'Główny' WHERE NrRachunku = 'R-MOVE'")),
              QString());
    // Nothing so far counts as a move: not the refused attempts, not the first owner, not the new
    // name.
    EXPECT_EQ(Value(*admin, moves), QStringLiteral("0"));

    // Raised while the clerk stays logged on. The next statement passes on the same connection, so
    // the level is read when the statement runs and not remembered from the logon.
    level(3);
    EXPECT_EQ(Refusal(*ewa, move), QString());
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT kontrGUID FROM rachbankowe WHERE NrRachunku = 'R-MOVE'")),
              QStringLiteral("{KL2}"));
    // One move writes two rows, the old owner's first and the new owner's second. Both carry the
    // clerk's GUID although the session variable still names the manager.
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT GROUP_CONCAT(GUIDlink, '/', osobaguid ORDER BY idn) FROM log WHERE "
                                           "miejsce = 5220 AND czynnosc = 3")),
              QStringLiteral("{KL1}/%1,{KL2}/%1").arg(clerk()))
        << "both owners, and the person the server knows";

    // The documents' account stays, also behind a temporary table of their name.
    const QString refusal = QStringLiteral("Rachunek używany (w 3 dok). Nie można usunąć rachunku.");
    EXPECT_TRUE(Holds(Refusal(*ewa, QStringLiteral("DELETE FROM rachbankowe WHERE NrRachunku = 'R-USED'")), refusal));
    // In MariaDB a temporary table hides the real one of the same name for its own connection.
    // This one is empty, so a check that looked up the plain name would find no documents; the
    // refusal must still say 3.
    ewa->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE opng (idn INT, IdnRachunku INT)"));
    EXPECT_TRUE(Holds(Refusal(*ewa, QStringLiteral("DELETE FROM rachbankowe WHERE NrRachunku = 'R-USED'")), refusal));
    // Shows that the refusal depends on the account and does not block deletion as such, even with
    // the temporary table in place.
    EXPECT_EQ(Refusal(*ewa, QStringLiteral("DELETE FROM rachbankowe WHERE NrRachunku = 'R-NEW'")), QString())
        << "an account no document names goes";

    // The documents go before the accounts, since an account they still name could be refused.
    admin->ExecuteDirect(QStringLiteral("DELETE FROM opng"));
    admin->ExecuteDirect(QStringLiteral("DELETE FROM rachbankowe"));
    // The log is cleared last, after the deletions above, so that entries for this place don't
    // reach another test's count.
    admin->ExecuteDirect(QStringLiteral("DELETE FROM log WHERE miejsce = 5220"));
}
