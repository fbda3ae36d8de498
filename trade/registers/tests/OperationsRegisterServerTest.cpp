// The operations register on the server: the rows a session's person sees
// through v_opng_rejestr (his user groups, never a document being built,
// profit only with its right), the positions' prices, the deletion rules of
// opng_rejestr_usun and opng_E_DeleteKorekta, and the batch codes of a
// position; each also against a caller who holds the program's account and
// sends what he likes.

#include "trade/documents/D_Operacje.h"
#include "trade/documents/OperacjeRejestr.h"
#include "trade/documents/ShellOperacje.h"
#include "trade/documents/tests/DocumentFixture.h"

#include "support/DataSetRows.h"
#include "support/TestDatabase.h"

#include "core/DateTime.h"
#include "core/Exceptions.h"
#include "filters/FilterConteners.h"
#include "filters/FilterItem.h"
#include "db/SqlResult.h"

#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>

#include <random>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

class OperationsRegisterServer : public DocumentController {
protected:
    void SetUp() override
    {
        DocumentController::SetUp();
        auth = u"`%1_auth`"_s.arg(Db().Name());
        // Ewa belongs to group G1; A and B are G1's, C another group's, T a
        // document being built; W a goods issue note with a position no
        // invoice took over, F the invoice that took over V's position.
        exec("INSERT INTO opng (idn, GUID, rodzaj, grupaoper, ugrpGUID, nrdokfin, KontrNazwa, datawystaw, netto, "
             "brutto, netto_bez_zaliczki, ewidenc, tymczasowa, FVRUdoWZ, Calc_Ver) VALUES "
             "(1, '{A}', 1, 0, '{G1}', 'FV 1', 'Odbiorca', CURDATE(), 100, 123, 100, 60, 0, 0, 1), "
             "(2, '{B}', 3, 0, '{G1}', 'KOR 1', 'Odbiorca', CURDATE(), 0, 0, 0, 0, 0, 0, 3), "
             "(3, '{C}', 1, 0, '{G2}', 'FV 9', 'Inny', CURDATE(), 10, 12, 10, 5, 0, 0, 1), "
             "(4, '{T}', 1, 0, '{G1}', 'FV T', 'Odbiorca', CURDATE(), 0, 0, 0, 0, 2, 0, 1), "
             "(5, '{W}', 10, 2, '{G1}', 'WZ 1', 'Odbiorca', CURDATE(), 0, 0, 0, 0, 0, 0, 0), "
             "(6, '{V}', 10, 2, '{G1}', 'WZ 2', 'Odbiorca', CURDATE(), 0, 0, 0, 0, 0, 0, 0), "
             "(7, '{F}', 1, 0, '{G1}', 'FV 2', 'Odbiorca', CURDATE(), 0, 0, 0, 0, 0, 1, 0), "
             "(8, '{Z}', 5, 1, '{G1}', 'FZ 1', 'Dostawca', CURDATE(), 0, 0, 0, 0, 0, 0, 0)");
        exec("INSERT INTO oppo (idn, GUID, GUIDNg, idnoper, IdnTowr, lp, ilosc, cenanet, wartnet, wartvat, wartbrt, "
             "IdnWZ, idnwz_guid, idnOperfin, nrseryjny, kod_partii) VALUES "
             "(1, '{W-1}', '{W}', 5, '{T1}', 1, 2, 10, 20, 4.6, 24.6, 0, '', 5, 'A, ,\"B C\",,', ''), "
             "(2, '{V-1}', '{V}', 6, '{T1}', 1, 1, 10, 10, 2.3, 12.3, 7, '{F}', 7, '', ''), "
             "(3, '{Z-1}', '{Z}', 8, '{T1}', 1, 5, 7, 35, 8.05, 43.05, 0, '', 8, '', 'P-7')");
        for (const QString &sql :
             {u"DELETE FROM %1.grupy_osob WHERE osobaGUID IN ('EWA', 'ADM')"_s,
              u"DELETE FROM %1.uprawnienia WHERE osobaGUID IN ('EWA', 'ADM')"_s,
              u"DELETE FROM %1._user_accounts WHERE osobaGUID = 'ADM'"_s,
              u"INSERT INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('EWA', 'EWA'), ('EWA', '{G1}')"_s,
              u"INSERT IGNORE INTO %1.uprawnienia_dict (miejsce) VALUES ('Pole_Zysk_visible'), "
              u"('GlobWidocznoscCenZakupu'), ('opng|rodzaj|ST'), ('opng|rodzaj|MG'), ('opng|rodzaj|ZT')"_s,
              u"INSERT INTO %1._user_accounts (GUID, osobaGUID, login, Administrator) VALUES "
              u"('{ADM-ACC}', 'ADM', 'adm', 1)"_s})
            exec(sql.arg(auth));
        LogProgramSession(u"EWA"_s, u"ewa"_s);
    }
    void level(const char *key, int value)
    {
        exec(u"REPLACE INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES ('EWA', '%2', %3)"_s.arg(
            auth, QString::fromLatin1(key), QString::number(value)));
    }
    QString rows(const QString &where = u"1"_s)
    {
        auto r = conn->ExecuteQuery(u"SELECT GROUP_CONCAT(nrdokfin ORDER BY idn) FROM v_opng_rejestr WHERE "_s + where);
        return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
    }
    QString one(const QString &sql)
    {
        auto r = conn->ExecuteQuery(sql);
        return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
    }
    // A connection of a new account holding the program's role, dropped at
    // the end of the test; logged as Ewa's session when asked.
    std::unique_ptr<TSQLConnection> programAccount(const QString &account, bool logged)
    {
        exec(u"DROP USER IF EXISTS '%1'@'localhost'"_s.arg(account));
        exec(u"CREATE USER '%1'@'localhost' IDENTIFIED BY 'Operacje.148'"_s.arg(account));
        exec(u"GRANT `%1_program` TO '%2'@'localhost'"_s.arg(Db().Name(), account));
        exec(u"SET DEFAULT ROLE `%1_program` FOR '%2'@'localhost'"_s.arg(Db().Name(), account));
        madeAccounts << account;
        auto c = std::make_unique<TSQLConnection>();
        QStringList params = ConnectionParams();
        for (QString &line : params) {
            if (line.startsWith(u"User_Name="_s))
                line = u"User_Name="_s + account;
            else if (line.startsWith(u"Password="_s))
                line = u"Password=Operacje.148"_s;
        }
        c->SetParams(params);
        c->Open();
        if (logged)
            exec(u"INSERT INTO %1._db_logons (session_key_sha, server_boot, connection_id, state, osobaGUID, login, "
                 u"last_seen) VALUES (SHA2(UUID(), 256), _sys_logon_boot(), %2, 'LOGGED', 'EWA', 'ewa', _sys_now())"_s
                     .arg(auth)
                     .arg(c->ConnectionId()));
        return c;
    }
    void TearDown() override
    {
        for (const QString &account : madeAccounts)
            exec(u"DROP USER IF EXISTS '%1'@'localhost'"_s.arg(account));
        DocumentController::TearDown();
    }
    QString auth;
    QStringList madeAccounts;
};

TEST_F(OperationsRegisterServer, ThePersonSeesHisGroupsDocumentsNeverOnesBeingBuilt)
{
    EXPECT_EQ(rows(), u"FV 1,KOR 1,WZ 1,WZ 2,FV 2,FZ 1"_s) << "not C (another group), not T (being built)";
    // Nothing the caller makes or says widens it.
    exec("CREATE TEMPORARY TABLE grupy_osob (osobaGUID VARCHAR(38), grupaGUID VARCHAR(38))");
    exec("INSERT INTO grupy_osob VALUES ('EWA', '{G2}')");
    exec("CREATE TEMPORARY TABLE opng LIKE oppo");
    exec("SET @osoba = 'ADM'");
    EXPECT_EQ(rows(u"ugrpGUID = '{G2}' OR tymczasowa >= 2"_s), QString());
    exec("DROP TEMPORARY TABLE opng");
    exec("DROP TEMPORARY TABLE grupy_osob");
    LogProgramSession(u"ADM"_s, u"adm"_s);
    EXPECT_EQ(rows(), u"FV 1,KOR 1,FV 9,WZ 1,WZ 2,FV 2,FZ 1"_s) << "an administrator sees every group";
    exec(u"DELETE FROM %1._db_logons WHERE connection_id = CONNECTION_ID()"_s.arg(auth));
    EXPECT_EQ(rows(), QString()) << "without a logged session nothing";
}

// A document whose access group's key two rows of persons hold is listed
// once, with the group's name from the first of them (a join listed it
// once for each); one whose group has no row shows no name.
TEST_F(OperationsRegisterServer, ADocumentIsListedOnceWhateverRowsItsGroupsKeyHas)
{
    exec("INSERT INTO osoby (GUID, Nazwisko, Imiona) VALUES ('{G1}', 'Grupa Północ', ''), ('{G1}', 'Grupa Druga', '')");
    const auto removed = qScopeGuard([&] { exec("DELETE FROM osoby WHERE GUID = '{G1}'"); });
    exec("UPDATE opng SET ugrpGUID = 'EWA' WHERE GUID = '{B}'");
    EXPECT_EQ(rows(), u"FV 1,KOR 1,WZ 1,WZ 2,FV 2,FZ 1"_s);
    EXPECT_EQ(one(u"SELECT GROUP_CONCAT(CONCAT(GUID, '=', IFNULL(GrupaDostep, 'NULL')) ORDER BY idn) FROM v_opng_rejestr "
                  u"WHERE GUID IN ('{A}', '{B}')"_s),
              u"{A}=Grupa Północ,{B}=NULL"_s);
}

// The register shows a document's last VAT-payer check from the activity
// log: the newest entry of place 2000 and action 300, its day and 44
// characters of its answer from the 18th, compressed or not; '' with none.
TEST_F(OperationsRegisterServer, TheLastVatPayerCheckShowsFromTheActivityLog)
{
    const QString answer = u"Weryfikacja VAT: podatnik VAT czynny (NIP 5260250274) – sprawdzono w rejestrze"_s;
    // The log's trigger stamps the server's time and writes plain text: the
    // days and the compressed entry (as earlier versions wrote) are set after.
    exec(u"INSERT INTO `log` (miejsce, czynnosc, GUIDlink, info) VALUES "
         u"(2000, 300, '{A}', 'starsze sprawdzenie bez znaczenia'), (2000, 300, '{A}', '%1'), "
         u"(2000, 301, '{A}', 'inna czynność'), (1000, 300, '{A}', 'kontrahent'), (2000, 300, '{B}', '%1')"_s.arg(answer));
    exec("UPDATE `log` SET czas = CASE WHEN GUIDlink = '{B}' THEN '2026-03-02 09:00:00' "
         "WHEN info LIKE 'starsze%' THEN '2026-03-01 10:00:00' ELSE '2026-03-05 11:00:00' END "
         "WHERE GUIDlink IN ('{A}', '{B}')");
    exec("UPDATE `log` SET info = COMPRESS(info), compressed = 1 WHERE GUIDlink = '{A}' AND miejsce = 2000 "
         "AND czynnosc = 300 AND info NOT LIKE 'starsze%'");
    const QString tail = answer.mid(17, 44);
    EXPECT_EQ(one(u"SELECT validvat_dateStr FROM v_opng_rejestr WHERE GUID = '{A}'"_s), u"2026-03-05 "_s + tail)
        << "the newest check, decompressed";
    EXPECT_EQ(one(u"SELECT validvat_dateStr FROM v_opng_rejestr WHERE GUID = '{B}'"_s), u"2026-03-02 "_s + tail);
    EXPECT_EQ(one(u"SELECT CONCAT('[', validvat_dateStr, ']') FROM v_opng_rejestr WHERE GUID = '{W}'"_s), u"[]"_s)
        << "no check";
    // A session's table of the log's name changes nothing the view shows.
    exec("CREATE TEMPORARY TABLE `log` LIKE oppo");
    EXPECT_EQ(one(u"SELECT validvat_dateStr FROM v_opng_rejestr WHERE GUID = '{A}'"_s), u"2026-03-05 "_s + tail);
    exec("DROP TEMPORARY TABLE `log`");
}

TEST_F(OperationsRegisterServer, ProfitAndPurchasePricesShowOnlyWithTheirRights)
{
    EXPECT_EQ(one(u"SELECT CONCAT(Zysk, '/', Marza, '/', ewidenc) FROM v_opng_rejestr WHERE GUID = '{A}'"_s),
              u"0.00/0.00/0.00"_s);
    level("Pole_Zysk_visible", 1);
    EXPECT_EQ(one(u"SELECT CONCAT(Zysk, '/', Marza, '/', ewidenc) FROM v_opng_rejestr WHERE GUID = '{A}'"_s),
              u"40.00/40.00/60.00"_s);
    // A saved sale's cost is the stock value its save wrote; a purchase has
    // neither profit nor margin.
    exec("UPDATE opng SET ewidenc = 0, wartmag = 28.10 WHERE GUID = '{A}'");
    exec("UPDATE opng SET netto = 35, netto_bez_zaliczki = 35, wartmag = 35 WHERE GUID = '{Z}'");
    EXPECT_EQ(one(u"SELECT GROUP_CONCAT(CONCAT(GUID, '=', Zysk, '/', Marza, '/', ewidenc) ORDER BY idn) "
                  "FROM v_opng_rejestr WHERE GUID IN ('{A}', '{Z}')"_s),
              u"{A}=71.90/71.90/28.10,{Z}=0.00/0.00/35.00"_s);
    const QString prices = u"SELECT GROUP_CONCAT(guid, '=', ROUND(wartnet) ORDER BY idn) FROM v_oppo_rejestr"_s;
    EXPECT_EQ(one(prices), u"{W-1}=20,{V-1}=10,{Z-1}=0"_s) << "a purchase invoice's prices are hidden";
    level("GlobWidocznoscCenZakupu", 1);
    EXPECT_EQ(one(prices), u"{W-1}=20,{V-1}=10,{Z-1}=35"_s);
    EXPECT_EQ(one(u"SELECT GROUP_CONCAT(guid, '=', idnwz ORDER BY idn) FROM v_oppo_rejestr"_s),
              u"{W-1}=,{V-1}=FV 2,{Z-1}="_s)
        << "an open goods note's position is no marked one";
}

// The category values by their names (the chosen fiscal year's name before
// the one of every year), the number of attached files, the addresses (the
// payer card's, or with "DOC_with_AdrLink" the document's linked ones) and
// the e-mail invoices go to, each checked against the rows the server keeps;
// a session's tables of the same names change none of them.
TEST_F(OperationsRegisterServer, CategoryValuesFilesAndAddressesComeFromTheirTables)
{
    exec(u"INSERT INTO %1.katcols (typ, colnr, klucz, rok, valuex) VALUES (0, 1, 7, 0, 'Północ'), "
         u"(0, 1, 7, 2031, 'Północ 2031'), (0, 3, 2, 0, 'Hurt'), (1, 1, 7, 0, 'Towarowa')"_s.arg(auth));
    exec("UPDATE opng SET katcol0 = 7, katcol2 = 2, kontrGUID = '{K1}', platnikGUID = '{P1}' WHERE GUID = '{A}'");
    exec("INSERT INTO kontrah (GUID, symbol, nazwa, ulica, zipcode, NazwaMiasta, wysylacFVviaMail) VALUES "
         "('{P1}', 'PLAT', 'Płatnik', 'Długa 5', '80-827', 'Gdańsk', 1), ('{K1}', 'ODB', 'Odbiorca', '', '', '', 0)");
    exec("INSERT INTO kontakty (kontrGUID, typ_medium, rodzaj, adres) VALUES ('{K1}', 0, 0, '58 111 22 33'), "
         "('{K1}', 3, 1, 'inny@firma.pl'), ('{K1}', 3, 0, 'faktury@firma.pl'), ('{K1}', 3, 0, 'drugi@firma.pl')");
    exec("INSERT INTO dokumenty (GUID, Tabela, PoleKlucz, Klucz) VALUES ('{D1}', 'opng', 'GUID', '{A}'), "
         "('{D2}', 'opng', 'GUID', '{A}'), ('{D3}', 'kontrah', 'GUID', '{A}'), ('{D4}', 'opng', 'GUID', '{B}')");
    exec("INSERT INTO geo_kelt_adr_link (GUID, objGUID, objTable, AdrTyp, ulica_not_GUS, NrPos, NrLoc, ZipCode) VALUES "
         "('{L1}', '{A}', 'opng', 'Dost', 'Krótka', '1', '', '00-001'), "
         "('{L2}', '{A}', 'opng', 'DostDodatkowa', 'Boczna', '9', '', '00-009'), "
         "('{L3}', '{A}', 'opng', 'Odbior', 'Polna', '3', '4', '80-100'), "
         "('{L4}', '{A}', 'opng', 'Kontr', 'Rynek', '12', '', '30-001'), "
         "('{L5}', '{A}', 'kontrah', 'Plat', 'Obca', '1', '', '11-111')");
    const QString columns = u"SELECT CONCAT_WS('|', katcol0, katcol1, katcol2, katcol_0, katcol_2, IleDoc, Adres_D, "
                            u"Adres_OD, Adres_P, Adres, Adres_K, email_eFaktura) FROM v_opng_rejestr WHERE GUID = '{A}'"_s;
    const QString year = one(u"SELECT YEAR(_sys_now())"_s);
    ASSERT_NE(year, u"2031"_s);
    EXPECT_EQ(one(columns), u"Północ||Hurt|7|2|2||||Długa 5|Długa 5, 80-827 Gdańsk|faktury@firma.pl"_s)
        << "without the flag the payer card's address";
    exec(u"REPLACE INTO %1._db_globals (`Key`, `Value`) VALUES ('DOC_with_AdrLink', '1')"_s.arg(auth));
    const auto flagOff = qScopeGuard(
        [&] { exec(u"DELETE FROM %1._db_globals WHERE `Key` = 'DOC_with_AdrLink'"_s.arg(auth)); });
    const QString linked =
        u"Północ||Hurt|7|2|2|%1|%2||Rynek 12|%3|faktury@firma.pl"_s.arg(
            one(u"SELECT Adres FROM geo_kelt_adr_link WHERE GUID = '{L1}'"_s),
            one(u"SELECT Adres FROM geo_kelt_adr_link WHERE GUID = '{L3}'"_s),
            one(u"SELECT Adres FROM geo_kelt_adr_link WHERE GUID = '{L4}'"_s));
    EXPECT_EQ(one(columns), linked) << "the shortest matching type; another object's link not taken";
    EXPECT_TRUE(linked.contains(u"Krótka 1, 00-001"_s)) << linked.toStdString();
    exec("SET @opng_rejestr_rok = 2031");
    EXPECT_TRUE(one(columns).startsWith(u"Północ 2031||Hurt|"_s)) << "the chosen year's name first";
    exec("SET @opng_rejestr_rok = '2031'' OR 1'");
    EXPECT_TRUE(one(columns).startsWith(u"Północ||Hurt|"_s)) << "no year from a text that is none";
    exec("SET @opng_rejestr_rok = NULL");
    EXPECT_EQ(one(u"SELECT CONCAT_WS('|', katcol0, IleDoc, Adres_D, Adres, email_eFaktura) FROM v_opng_rejestr "
                  u"WHERE GUID = '{B}'"_s),
              u"|1|||"_s)
        << "nothing linked, no payer";
    // What a session makes of the same names is not read.
    for (const char *table : {"katcols", "dokumenty", "geo_kelt_adr_link", "kontakty", "_db_globals"})
        exec(u"CREATE TEMPORARY TABLE `%1` (x INT)"_s.arg(QString::fromLatin1(table)));
    EXPECT_EQ(one(columns), linked);
    for (const char *table : {"katcols", "dokumenty", "geo_kelt_adr_link", "kontakty", "_db_globals"})
        exec(u"DROP TEMPORARY TABLE `%1`"_s.arg(QString::fromLatin1(table)));
}

// The register's further columns of a document: the payer card's data, the
// counterparty's REGON, the agent's symbol, the bank of the transfer and the
// account, the positions' volume, the dictionaries' names, the days of the
// payment; a document without any of them shows the empty answers.
TEST_F(OperationsRegisterServer, TheFurtherColumnsComeFromThePayerCardTheDictionariesAndThePositions)
{
    exec("INSERT INTO kontrah (GUID, symbol, nazwa, nip, regon, pesel, vat, NazwaMiasta, uwagi, TreeNode, nr_umowy) VALUES "
         "('{P1}', 'PLAT', 'Płatnik Sp. z o.o.', '5260250274', '', '80010112345', 1, 'Testowo Górne', 'Płaci w terminie', "
         "'HURT', 'U/7'), ('{K1}', 'ODB', 'Odbiorca', '', '123456785', '', 0, '', '', '', ''), "
         "('{AK}', 'AKW', 'Akwizytor', '', '', '', 0, '', '', '', '')");
    exec("INSERT INTO Miasta (NazwaMiasta, IdnKraju) VALUES ('Testowo Górne', 616)");
    exec("INSERT IGNORE INTO banki (Idn, NazwaKonta, NazwaBanku, Konto) VALUES (7, 'Główne', 'PKO', '1111')");
    exec("INSERT IGNORE INTO rachbankowe (idn, GUID, kontrGUID, NrRachunku, NazwaKonta, waluta) VALUES "
         "(9, '{R9}', '{P1}', '22 3333', 'Rachunek EUR', 978)");
    exec("INSERT INTO TowrNg (GUID, symbol, nazwa, objetosc) VALUES ('{T1}', 'T1', 'Towar', 0.25)");
    exec("INSERT INTO oppo (GUID, GUIDNg, idnoper, IdnTowr, lp, ilosc) VALUES ('{A-1}', '{A}', 1, '{T1}', 1, 4), "
         "('{A-2}', '{A}', 1, '{T1}', 2, 2)");
    exec("INSERT IGNORE INTO slowniki_pierwotne (Slownik_GUID, `Value`, DisplayValue) VALUES ('STATUSY_KSef', '2', 'Wysłany'), "
         "('Status_EDI', '3', 'Odebrany'), ('UBEZPIECZYCIELE', '{U}', 'Ubezpieczyciel A'), "
         "('JPK_TYP_S', '4', 'RO'), ('STATUSY_EMAIL_S', '1', 'Poczta'), ('STATUSY_EMAIL_Z', '1', 'Kurier')");
    exec("INSERT IGNORE INTO zlec (GUID, nr_zlecenia) VALUES ('{ZL}', 'ZL/1/2026')");
    exec("INSERT IGNORE INTO osoby (GUID, Nazwisko, Imiona) VALUES ('{OS}', 'Nowak', 'Jan')");
    exec("INSERT IGNORE INTO klasycen (idn, nazwa) VALUES (5, 'Hurtowa')");
    exec("INSERT IGNORE INTO rejestry_vat (idn, nazwa) VALUES (6, 'Sprzedaż krajowa')");
    exec("REPLACE INTO operdoc_typy (rodzaj, typ, nazwa, opis) VALUES (1, 7, 'FV-T', 'faktura testowa')");
    exec("UPDATE opng SET platnikGUID = '{P1}', kontrGUID = '{K1}', AkwizytorGUID = '{AK}', wyslano_przelew = 7, "
         "IdnRachunku = 9, statusKSeF = 2, statusEDI = 3, ubezpieczyciel = '{U}', jpkTyp = 4, statusEmail = 1, "
         "zlecenieGUID = '{ZL}', osobaGUID = '{OS}', kontrklasacenowa = 5, RV_Id = 6, rodzaj_typ = 7, "
         "waluta_rozliczen = 978, opis = 'Opis', dotyczy = 'umowy', info3 = 'trzecia', nierozliczony = 1, "
         "dataplatnosci = CURDATE() - INTERVAL 5 DAY WHERE GUID = '{A}'");
    exec("UPDATE opng SET dataplatnosci = '2026-01-10', datarozliczenia = '2026-01-13', nierozliczony = 0, "
         "rodzaj = 36, nrkasy = 4 WHERE GUID = '{Z}'");
    const char *columns[] = {"SymbolPlatnika", "NazwaPlatnika", "platniknip", "pesel", "platnikPodatkuVat", "nr_umowy",
                             "UwagiKontrah", "TreeNodeK", "idnkraju", "regon", "AkwizytorSymb", "przelew_przez",
                             "rachbank", "SymbolWalutyRachBank", "objetosc", "statusKSeFStr", "statusEDD",
                             "ubezpieczycielStr", "TypDokumentu", "FormaOtrzymaniaDok", "nr_zlecenia",
                             "OsobaOdpowiedzialna", "KlasyCen", "RV_Nazwa", "rodzaj_typ_str", "SymbWalRozlicz",
                             "opis_dotyczy", "info3s", "Dni", "bankX", "Rewir_Nazwa"};
    QStringList list;
    for (const char *c : columns)
        list << u"IFNULL(%1, 'NULL')"_s.arg(QString::fromLatin1(c));
    const auto row = [&](const char *guid) {
        return one(u"SELECT CONCAT_WS('|', %1) FROM v_opng_rejestr WHERE GUID = '%2'"_s.arg(list.join(u", "_s),
                                                                                             QString::fromLatin1(guid)));
    };
    EXPECT_EQ(row("{A}"), u"PLAT|Płatnik Sp. z o.o.|5260250274|80010112345|1|U/7|Płaci w terminie|HURT|616|123456785|"
                           u"AKW|Główne PKO 1111|Rachunek EUR 22 3333|EUR|1.5|Wysłany|Odebrany|Ubezpieczyciel A|RO|"
                           u"Poczta|ZL/1/2026|Nowak Jan|Hurtowa|Sprzedaż krajowa|FV-T - faktura testowa|EUR|"
                           u"Opis umowy|trzecia|5|0|."_s);
    // A purchase group's mail status; a bank document's cash; settled days.
    EXPECT_EQ(one(u"SELECT CONCAT_WS('|', IFNULL(FormaOtrzymaniaDok, 'NULL'), przelew_przez, SymbolWalutyRachBank, "
                  u"objetosc, statusKSeFStr, AkwizytorSymb, OsobaOdpowiedzialna, Dni, bankX) FROM v_opng_rejestr "
                  u"WHERE GUID = '{Z}'"_s),
              u"NULL|brak|Brak rach.|1.25||||3|4"_s);
    // What a session makes of the same names is not read.
    for (const char *table : {"kontrah", "rachbankowe", "oppo", "TowrNg", "osoby", "operdoc_typy"})
        exec(u"CREATE TEMPORARY TABLE `%1` (x INT)"_s.arg(QString::fromLatin1(table)));
    const auto dropped = qScopeGuard([&] {
        for (const char *table : {"kontrah", "rachbankowe", "oppo", "TowrNg", "osoby", "operdoc_typy"})
            exec(u"DROP TEMPORARY TABLE IF EXISTS `%1`"_s.arg(QString::fromLatin1(table)));
    });
    EXPECT_TRUE(row("{A}").contains(u"|AKW|Główne PKO 1111|Rachunek EUR 22 3333|EUR|1.5|"_s)) << row("{A}").toStdString();
}

// The flow status's name is the dictionary's value that the document's
// status equals as a number, as the join on the text found it: values
// written as other texts of the same number (every one of them joined, the
// document listed once for each), texts that are no number (0), a status
// the dictionary lacks, negative, large and fractional values; the column
// keeps its type. The server judges: the view's rows against the join on
// the text over the same documents.
TEST_F(OperationsRegisterServer, TheFlowStatusNameIsTheValueItEqualsAsANumber)
{
    exec("INSERT IGNORE INTO slowniki_pierwotne (Slownik_GUID, `Value`, DisplayValue) VALUES "
         "('STATUSY_OBIEGU', '01', 'Jeden zerem'), ('STATUSY_OBIEGU', ' 2', 'Dwa spacją'), "
         "('STATUSY_OBIEGU', '3abc', 'Trzy z literami'), ('STATUSY_OBIEGU', 'x', 'Żaden'), "
         "('STATUSY_OBIEGU', '1e1', 'Dziesięć'), ('STATUSY_OBIEGU', '-4', 'Minus cztery'), "
         "('STATUSY_OBIEGU', '5.5', 'Pięć i pół'), ('STATUSY_OBIEGU', '2147483647', 'Największy')");
    // The dictionary outlives the test's documents.
    const auto restored = qScopeGuard([&] {
        exec("DELETE FROM slowniki_pierwotne WHERE Slownik_GUID = 'STATUSY_OBIEGU' AND `Value` IN ('01', ' 2', "
             "'3abc', 'x', '1e1', '-4', '5.5', '2147483647')");
    });
    const int statuses[] = {0, 1, 2, 3, 5, 6, 7, 10, -4, 99, 2147483647};
    int idn = 100;
    for (const int status : statuses) {
        exec(u"INSERT INTO opng (idn, GUID, rodzaj, grupaoper, ugrpGUID, nrdokfin, datawystaw, status_obieg, "
             u"tymczasowa) VALUES (%1, '{S%1}', 1, 0, '{G1}', 'FV S%1', CURDATE(), %2, 0)"_s.arg(idn).arg(status));
        ++idn;
    }
    const QString shown = one(u"SELECT GROUP_CONCAT(CONCAT(GUID, '=', IFNULL(status_obiegu, 'NULL')) ORDER BY GUID, "
                              u"status_obiegu SEPARATOR ', ') FROM v_opng_rejestr"_s);
    const QString judged = one(u"SELECT GROUP_CONCAT(CONCAT(O.GUID, '=', IFNULL(SP.DisplayValue, 'NULL')) ORDER BY "
                               u"O.GUID, SP.DisplayValue SEPARATOR ', ') FROM (SELECT DISTINCT GUID FROM v_opng_rejestr) "
                               u"V JOIN opng O ON O.GUID = V.GUID LEFT JOIN slowniki_pierwotne SP ON O.status_obieg = "
                               u"SP.value AND SP.Slownik_GUID = 'STATUSY_OBIEGU'"_s);
    EXPECT_TRUE(shown.contains(u"{S100}=Żaden"_s) && shown.contains(u"{S101}=Jeden zerem"_s)) << shown.toStdString();
    EXPECT_EQ(shown, judged);
    const QString type = u"SELECT CONCAT_WS(' ', COLUMN_TYPE, CHARACTER_SET_NAME, COLLATION_NAME) FROM "
                         u"information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = '%1' AND "
                         u"COLUMN_NAME = '%2'"_s;
    EXPECT_EQ(one(type.arg(u"v_opng_rejestr"_s, u"status_obiegu"_s)),
              one(type.arg(u"slowniki_pierwotne"_s, u"DisplayValue"_s)));
}

namespace {

// The register's view as it joined every dictionary and the agent's card,
// asked the counterparty's REGON in a subquery per document, summed each
// document's volume from its positions, counted its attached files, asked
// the log for its newest VAT-payer check, joined the access group and
// asked each category value by its subquery whether the document's key is
// set or not: the view's text with today's parts put back as they were,
// made under another name. Every part must still be found, so the judge
// cannot silently become the view it judges.
QString viewAskingPerDocument(const QString &auth, const QString &name)
{
    QFile f(TestDatabase::SourceDir() + u"/db/procedures/trade/v_opng_rejestr.sql"_s);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    QString sql = QString::fromUtf8(f.readAll());
    const struct {
        const char *ours, *before;
    } parts[] = {
        {"IF(O.zmagazynu = 0, s.magazyn0,\n"
         "            (SELECT M1.Opis FROM Magazyny M1 WHERE M1.IdnMagazynu = O.zmagazynu)) AS zmagazynuStr,\n"
         "         IF(O.domagazynu = 0, s.magazyn0,\n"
         "            (SELECT M2.Opis FROM Magazyny M2 WHERE M2.IdnMagazynu = O.domagazynu)) AS domagazynuStr, O.waluta,\n"
         "         IF(O.waluta = 0, s.waluta0, (SELECT W.Symbol FROM waluty W WHERE W.IDN = O.waluta)) AS SymbolWaluty,",
         "M1.Opis AS zmagazynuStr, M2.Opis AS domagazynuStr, O.waluta, W.Symbol AS SymbolWaluty,"},
        {"IF(O.sposobplatn = 0, s.platnosc0, (SELECT P.nazwa FROM platnosc P WHERE P.idn = O.sposobplatn))\n"
         "           AS nazwaplatnosci,\n"
         "         IF(O.sposobplatn = 0, s.platnosc0_rodzaj, (SELECT P.rodzaj FROM platnosc P WHERE P.idn = O.sposobplatn))\n"
         "           AS rodzajplatnosci,",
         "P.nazwa AS nazwaplatnosci, P.rodzaj AS rodzajplatnosci,"},
        {"LEFT(IF(O.dzial = 0, s.dzial0, (SELECT D.opis FROM dzialy D WHERE D.idn = O.dzial)), 15) AS NazwaDzialu,\n"
         "         LEFT(IF(O.nrkasy = 0, s.kasa0, (SELECT S.NazwaBanku FROM banki S WHERE S.Idn = O.nrkasy)), 20) AS NazwaKasy,",
         "LEFT(D.opis, 15) AS NazwaDzialu, LEFT(S.NazwaBanku, 20) AS NazwaKasy,"},
        {"IF(O.kontrGUID = O.platnikGUID, K.regon, Kr.regon) AS regon,\n"
         "         IFNULL(IF(O.AkwizytorGUID = '', s.akwizytor0,\n"
         "                   (SELECT Ak.symbol FROM @AUTH@.kontrah Ak WHERE Ak.GUID = O.AkwizytorGUID)), '') AS AkwizytorSymb,",
         "(SELECT Kr.regon FROM @AUTH@.kontrah Kr WHERE Kr.GUID = O.kontrGUID LIMIT 1) AS regon, "
         "IFNULL(Ak.symbol, '') AS AkwizytorSymb,"},
        {"IFNULL((SELECT CONCAT(Bn.NazwaKonta, ' ', Bn.NazwaBanku, ' ', Bn.Konto) FROM banki Bn\n"
         "                                            WHERE Bn.Idn = O.wyslano_przelew), '')",
         "IFNULL(CONCAT(Bn.NazwaKonta, ' ', Bn.NazwaBanku, ' ', Bn.Konto), '')"},
        {"IFNULL(IF(O.IdnRachunku = 0, s.rachunek0,\n"
         "                   (SELECT CONCAT(Rb.NazwaKonta, ' ', Rb.NrRachunku) FROM @AUTH@.rachbankowe Rb WHERE Rb.idn = O.IdnRachunku)),\n"
         "                '') AS rachbank,",
         "IFNULL(CONCAT(Rb.NazwaKonta, ' ', Rb.NrRachunku), '') AS rachbank,"},
        {"IF(O.IdnRachunku > 0, IFNULL((SELECT Wb.Symbol FROM @AUTH@.rachbankowe Rb JOIN @AUTH@.waluty Wb ON Wb.IDN = Rb.waluta\n"
         "                                         WHERE Rb.idn = O.IdnRachunku), ''), 'Brak rach.')",
         "IF(O.IdnRachunku > 0, IFNULL(Wb.Symbol, ''), 'Brak rach.')"},
        {"IF(O.waluta_rozliczen = 0, s.waluta0, (SELECT WR.Symbol FROM waluty WR WHERE WR.IDN = O.waluta_rozliczen))\n"
         "           AS SymbWalRozlicz,",
         "WR.Symbol AS SymbWalRozlicz,"},
        {"(SELECT CONCAT(Ot.nazwa, ' - ', Ot.opis) FROM @AUTH@.operdoc_typy Ot WHERE Ot.rodzaj = O.rodzaj AND Ot.typ = O.rodzaj_typ)\n"
         "           AS rodzaj_typ_str,",
         "CONCAT(Ot.nazwa, ' - ', Ot.opis) AS rodzaj_typ_str,"},
        {"IF(O.kontrklasacenowa = 0, s.klasa0, (SELECT Kc.nazwa FROM klasycen Kc WHERE Kc.idn = O.kontrklasacenowa))\n"
         "           AS KlasyCen,\n"
         "         IF(O.RV_Id = 0, s.rejestr0, (SELECT Rv.nazwa FROM rejestry_vat Rv WHERE Rv.idn = O.RV_Id)) AS RV_Nazwa",
         "Kc.nazwa AS KlasyCen, Rv.nazwa AS RV_Nazwa"},
        {"IFNULL(IF(O.katcol0 = -1, s.katcol0_brak,\n"
         "                   (SELECT C.valuex FROM @AUTH@.katcols C WHERE C.typ = 0 AND C.colnr = 1 AND C.klucz = O.katcol0\n"
         "                       AND C.rok IN (0, s.rok) ORDER BY C.rok DESC LIMIT 1)), '') AS katcol0,",
         "IFNULL((SELECT C.valuex FROM @AUTH@.katcols C WHERE C.typ = 0 AND C.colnr = 1 AND C.klucz = O.katcol0 "
         "AND C.rok IN (0, s.rok) ORDER BY C.rok DESC LIMIT 1), '') AS katcol0,"},
        {"IFNULL(IF(O.katcol1 = -1, s.katcol1_brak,\n"
         "                   (SELECT C.valuex FROM @AUTH@.katcols C WHERE C.typ = 0 AND C.colnr = 2 AND C.klucz = O.katcol1\n"
         "                       AND C.rok IN (0, s.rok) ORDER BY C.rok DESC LIMIT 1)), '') AS katcol1,",
         "IFNULL((SELECT C.valuex FROM @AUTH@.katcols C WHERE C.typ = 0 AND C.colnr = 2 AND C.klucz = O.katcol1 "
         "AND C.rok IN (0, s.rok) ORDER BY C.rok DESC LIMIT 1), '') AS katcol1,"},
        {"IFNULL(IF(O.katcol2 = -1, s.katcol2_brak,\n"
         "                   (SELECT C.valuex FROM @AUTH@.katcols C WHERE C.typ = 0 AND C.colnr = 3 AND C.klucz = O.katcol2\n"
         "                       AND C.rok IN (0, s.rok) ORDER BY C.rok DESC LIMIT 1)), '') AS katcol2,",
         "IFNULL((SELECT C.valuex FROM @AUTH@.katcols C WHERE C.typ = 0 AND C.colnr = 3 AND C.klucz = O.katcol2 "
         "AND C.rok IN (0, s.rok) ORDER BY C.rok DESC LIMIT 1), '') AS katcol2,"},
        {"IFNULL(IF(O.katcol3 = -1, s.katcol3_brak,\n"
         "                   (SELECT C.valuex FROM @AUTH@.katcols C WHERE C.typ = 0 AND C.colnr = 4 AND C.klucz = O.katcol3\n"
         "                       AND C.rok IN (0, s.rok) ORDER BY C.rok DESC LIMIT 1)), '') AS katcol3,",
         "IFNULL((SELECT C.valuex FROM @AUTH@.katcols C WHERE C.typ = 0 AND C.colnr = 4 AND C.klucz = O.katcol3 "
         "AND C.rok IN (0, s.rok) ORDER BY C.rok DESC LIMIT 1), '') AS katcol3,"},
        {"IFNULL(IF(O.katcol4 = -1, s.katcol4_brak,\n"
         "                   (SELECT C.valuex FROM @AUTH@.katcols C WHERE C.typ = 0 AND C.colnr = 5 AND C.klucz = O.katcol4\n"
         "                       AND C.rok IN (0, s.rok) ORDER BY C.rok DESC LIMIT 1)), '') AS katcol4,",
         "IFNULL((SELECT C.valuex FROM @AUTH@.katcols C WHERE C.typ = 0 AND C.colnr = 5 AND C.klucz = O.katcol4 "
         "AND C.rok IN (0, s.rok) ORDER BY C.rok DESC LIMIT 1), '') AS katcol4,"},
        {"CAST(IFNULL(VO.objetosc, 0) AS DOUBLE) AS objetosc,",
         "(SELECT CAST(IFNULL(SUM(Po.ilosc * CAST(Tw.objetosc AS DECIMAL(30,10))), 0) AS DOUBLE) FROM @AUTH@.oppo Po "
         "JOIN @AUTH@.TowrNg Tw ON Tw.GUID = Po.IdnTowr WHERE Po.GUIDNg = O.GUID) AS objetosc,"},
        {"    LEFT JOIN @AUTH@.opng_objetosc VO ON VO.GUIDNg = O.GUID\n", ""},
        {"CAST(IFNULL(VO.ile_dok, 0) AS DOUBLE) AS IleDoc,",
         "CAST((SELECT COUNT(*) FROM @AUTH@.dokumenty Dk WHERE Dk.Klucz = O.GUID AND Dk.Tabela = 'opng') AS DOUBLE) "
         "AS IleDoc,"},
        {"IFNULL(CONCAT(LEFT(L.czas, 10), ' ',\n"
         "                       SUBSTRING(IF(L.compressed, CONVERT(UNCOMPRESS(L.info) USING cp1250), L.info), 18, 44)), '')\n"
         "           AS validvat_dateStr,",
         "IFNULL((SELECT CONCAT(LEFT(L.czas, 10), ' ', SUBSTRING(IF(L.compressed, CONVERT(UNCOMPRESS(L.info) USING "
         "cp1250), L.info), 18, 44)) FROM @AUTH@.log_entries L WHERE L.GUIDlink = O.GUID AND L.miejsce = 2000 AND "
         "L.czynnosc = 300 ORDER BY L.idn DESC LIMIT 1), '') AS validvat_dateStr,"},
        {"    LEFT JOIN @AUTH@.log_entries L ON L.idn = VO.vat_log_idn\n", ""},
        {"(SELECT OO.nazwisko FROM @AUTH@.osoby OO WHERE OO.GUID = O.ugrpGUID ORDER BY OO.idn LIMIT 1) AS GrupaDostep,",
         "OO.nazwisko AS GrupaDostep,"},
        // The dictionaries' joins, the access group's and the agent's.
        {"    LEFT JOIN @AUTH@.kontrah K ON K.GUID = O.platnikGUID\n",
         "    LEFT JOIN @AUTH@.kontrah K ON K.GUID = O.platnikGUID\n"
         "    LEFT JOIN banki S ON O.nrkasy = S.Idn\n    LEFT JOIN @AUTH@.osoby OO ON O.ugrpGUID = OO.GUID\n"
         "    LEFT JOIN dzialy D ON O.dzial = D.idn\n    LEFT JOIN platnosc P ON O.sposobplatn = P.idn\n"
         "    LEFT JOIN Magazyny M1 ON M1.IdnMagazynu = O.zmagazynu\n"
         "    LEFT JOIN Magazyny M2 ON M2.IdnMagazynu = O.domagazynu\n"
         "    LEFT JOIN waluty W ON O.waluta = W.IDN\n    LEFT JOIN waluty WR ON O.waluta_rozliczen = WR.IDN\n"
         "    LEFT JOIN @AUTH@.kontrah Ak ON Ak.GUID = O.AkwizytorGUID\n"
         "    LEFT JOIN banki Bn ON Bn.Idn = O.wyslano_przelew\n"
         "    LEFT JOIN @AUTH@.rachbankowe Rb ON Rb.idn = O.IdnRachunku\n"
         "    LEFT JOIN @AUTH@.waluty Wb ON Wb.IDN = Rb.waluta\n"
         "    LEFT JOIN @AUTH@.operdoc_typy Ot ON Ot.rodzaj = O.rodzaj AND Ot.typ = O.rodzaj_typ\n"
         "    LEFT JOIN klasycen Kc ON Kc.idn = O.kontrklasacenowa\n    LEFT JOIN rejestry_vat Rv ON Rv.idn = O.RV_Id\n"},
        {"    LEFT JOIN @AUTH@.kontrah Kr ON Kr.GUID = O.kontrGUID AND O.kontrGUID <> O.platnikGUID\n", ""},
    };
    for (const auto &p : parts) {
        if (!sql.contains(QLatin1String(p.ours)))
            return QString();
        sql.replace(QLatin1String(p.ours), QLatin1String(p.before));
    }
    sql.replace(u"VIEW v_opng_rejestr AS"_s, u"VIEW %1 AS"_s.arg(name));
    return sql.replace(u"@AUTH@"_s, auth);
}

}   // namespace

// The window's rows, every field of them, are those of the view that asked
// each look-up by a unique key per document: documents naming a
// counterparty and an agent with and without a card, a cash desk, a
// department, a payment, warehouses and currencies, payers that are the
// counterparty (in its key's other letters too) and that are not, a bank of the
// transfer, an account with its currency, with a currency the dictionary
// lacks and missing, a kind's type, a price class and a VAT register each
// present, missing and none, texts with quotes, backslashes and Polish
// letters, positions of goods with a volume, without one and without a card,
// keys left unset (an agent's blank too) while no dictionary row names the
// unset key and again once each does; another group's documents are not
// shown by either.
TEST_F(OperationsRegisterServer, TheWindowShowsWhatTheViewAskingPerDocumentShowed)
{
    const QString judgeView = viewAskingPerDocument(auth, u"v_opng_rejestr_sedzia"_s);
    ASSERT_FALSE(judgeView.isEmpty()) << "a part of the view the judge puts back is gone";
    // Made in the loader's character set (the view's text is ASCII), so its
    // texts' collations are the view's.
    exec("SET NAMES utf8mb4");
    exec(judgeView);
    exec("SET NAMES cp1250");
    const auto dropped = qScopeGuard([&] { exec("DROP VIEW IF EXISTS v_opng_rejestr_sedzia"); });
    const QString texts[] = {u"O'Brien"_s, u"Back\\slash"_s, u"Żółć gęślą jaźń"_s, u"100% _procent"_s};
    exec(u"INSERT INTO kontrah (GUID, symbol, nazwa, regon) VALUES ('{K1}', %1, 'Jeden', '123456785'), "
         u"('{K2}', %2, 'Dwa', ''), ('{K3}', %3, 'Trzy', '987654321')"_s.arg(
             SqlTextLiteral(texts[0]), SqlTextLiteral(texts[1]), SqlTextLiteral(texts[2])));
    exec(u"INSERT IGNORE INTO banki (Idn, NazwaKonta, NazwaBanku, Konto) VALUES (7, %1, 'PKO', '1111'), "
         u"(8, 'Pomocnicze', %2, '')"_s.arg(SqlTextLiteral(texts[2]), SqlTextLiteral(texts[0])));
    exec("DELETE FROM rachbankowe WHERE idn IN (9, 10)");
    exec(u"INSERT INTO rachbankowe (idn, GUID, kontrGUID, NrRachunku, NazwaKonta, waluta) VALUES "
         u"(9, '{R9}', '{K1}', '22 3333', %1, 978), (10, '{R10}', '{K2}', '44 5555', 'Bez waluty', 555)"_s.arg(
             SqlTextLiteral(texts[1])));
    exec(u"REPLACE INTO operdoc_typy (rodzaj, typ, nazwa, opis) VALUES (1, 7, %1, 'faktura'), (10, 7, 'WZ-T', %2)"_s
             .arg(SqlTextLiteral(texts[3]), SqlTextLiteral(texts[2])));
    exec("INSERT IGNORE INTO klasycen (idn, nazwa) VALUES (5, 'Hurtowa')");
    exec(u"INSERT IGNORE INTO rejestry_vat (idn, nazwa) VALUES (6, %1)"_s.arg(SqlTextLiteral(texts[2])));
    // Cash desks, departments, warehouses and currencies, names longer than
    // the columns that cut them among them.
    exec(u"INSERT IGNORE INTO banki (Idn, NazwaKonta, NazwaBanku, Konto) VALUES (11, 'Kasa', %1, '')"_s.arg(
        SqlTextLiteral(u"Bank Spółdzielczy w Żółkiewce, oddział 2"_s)));
    exec(u"INSERT IGNORE INTO dzialy (idn, opis) VALUES (3, %1), (4, 'Serwis')"_s.arg(
        SqlTextLiteral(u"Dział sprzedaży hurtowej – północ"_s)));
    exec(u"INSERT IGNORE INTO Magazyny (IdnMagazynu, Opis) VALUES (1, %1), (2, 'Sklep')"_s.arg(SqlTextLiteral(texts[2])));
    exec("INSERT INTO TowrNg (GUID, symbol, nazwa, objetosc) VALUES ('{T1}', 'T1', 'Towar', 0.25), "
         "('{T2}', 'T2', 'Bez objętości', 0), ('{T3}', 'T3', 'Drobny', 0.001)");
    const char *parties[] = {"'{K1}'", "'{K2}'", "'{KX}'", "''", "'{K3}'"};
    const int transfers[] = {0, 7, 8, 99};
    const int accounts[] = {0, 9, 10, 99, -1};
    const int types[] = {0, 7, 8};
    const int classes[] = {0, 5, 66};
    const int registers[] = {0, 6, 66};
    const char *goods[] = {"{T1}", "{T2}", "{T3}", "{TX}"};
    // Present, missing and none, in orders that repeat a key and change it.
    const int desks[] = {0, 7, 11, 99};
    const int departments[] = {3, 0, 4, 3, 77};
    const int payments[] = {1, 2, 0, 9};
    const int stores[] = {1, 0, 2, 5};
    const int currencies[] = {0, 978, 840, 555, 978};
    for (int i = 0; i < 60; ++i) {
        exec(u"INSERT INTO opng (idn, GUID, rodzaj, grupaoper, ugrpGUID, nrdokfin, KontrNazwa, datawystaw, "
             u"tymczasowa, kontrGUID, AkwizytorGUID, wyslano_przelew, IdnRachunku, rodzaj_typ, kontrklasacenowa, "
             u"RV_Id, opis) VALUES (%1, '{J%1}', %2, %3, '%4', 'FV J%1', %5, CURDATE() - INTERVAL %6 DAY, 0, %7, %8, "
             u"%9, %10, %11, %12, %13, %14)"_s.arg(100 + i)
                 .arg(i % 3 == 2 ? 10 : 1)
                 .arg(i % 3 == 2 ? 2 : 0)
                 .arg(i % 7 == 6 ? u"{G2}"_s : i % 7 == 5 ? u"EWA"_s : u"{G1}"_s)
                 .arg(SqlTextLiteral(texts[i % 4]))
                 .arg(i * 40)
                 .arg(QLatin1String(parties[i % 5]), QLatin1String(parties[(i / 5) % 5]))
                 .arg(transfers[i % 4])
                 .arg(accounts[(i / 2) % 5])
                 .arg(types[i % 3 == 2 ? (i / 3) % 3 : i % 3])
                 .arg(classes[(i / 4) % 3])
                 .arg(registers[(i / 3) % 3])
                 .arg(SqlTextLiteral(texts[(i + 1) % 4])));
        exec(u"UPDATE opng SET nrkasy = %1, dzial = %2, sposobplatn = %3, zmagazynu = %4, domagazynu = %5, waluta = %6, "
             u"waluta_rozliczen = %7 WHERE idn = %8"_s.arg(desks[(i / 3) % 4])
                 .arg(departments[i % 5])
                 .arg(payments[(i / 2) % 4])
                 .arg(stores[i % 4])
                 .arg(stores[(i / 4) % 4])
                 .arg(currencies[(i / 2) % 5])
                 .arg(currencies[(i + 1) % 5])
                 .arg(100 + i));
        for (int p = 0; p < i % 4; ++p)
            exec(u"INSERT INTO oppo (GUID, GUIDNg, idnoper, IdnTowr, lp, ilosc) VALUES ('{J%1-%2}', '{J%3}', %3, "
                 u"'%4', %2, %5)"_s.arg(i).arg(p + 1).arg(100 + i)
                     .arg(QLatin1String(goods[(i + p) % 4]))
                     .arg(QString::number(1.5 + p * i * 0.125)));
        // Files attached: the table's name and the key in other letter
        // cases or with a trailing blank (equal to the document's in the
        // key's collation), and a counterparty's file of the same key.
        for (int k = 0; k < i % 5; ++k)
            exec(u"INSERT INTO dokumenty (GUID, Tabela, PoleKlucz, Klucz) VALUES ('{DJ%1-%2}', '%3', 'GUID', '%4')"_s
                     .arg(i).arg(k)
                     .arg(k == 1 ? u"OPNG"_s : u"opng"_s)
                     .arg(k == 2 ? u"{j%1}"_s.arg(100 + i) : k == 3 ? u"{J%1} "_s.arg(100 + i) : u"{J%1}"_s.arg(100 + i)));
        if (i % 7 == 3)
            exec(u"INSERT INTO dokumenty (GUID, Tabela, PoleKlucz, Klucz) VALUES ('{DK%1}', 'kontrah', 'GUID', '{J%1}')"_s
                     .arg(100 + i));
        // VAT-payer checks, one to three, and newer entries of another
        // place or action; some keys in other letters.
        if (i % 6 != 0) {
            for (int c = 0; c <= i % 3; ++c)
                exec(u"INSERT INTO `log` (miejsce, czynnosc, GUIDlink, info) VALUES (2000, 300, '%1', "
                     u"'Weryfikacja VAT %2: podatnik czynny – źródło gęś %3')"_s
                         .arg(c == 1 ? u"{j%1}"_s.arg(100 + i) : u"{J%1}"_s.arg(100 + i))
                         .arg(c).arg(i));
            exec(u"INSERT INTO `log` (miejsce, czynnosc, GUIDlink, info) VALUES (2000, 301, '{J%1}', 'inna czynność'), "
                 u"(1000, 300, '{J%1}', 'kontrahent')"_s.arg(100 + i));
        }
    }
    // Payers: the counterparty itself, its key in other letters or with a
    // trailing blank (the same card in the keys' collation), another card,
    // none and a missing card.
    exec("UPDATE opng SET platnikGUID = ELT(1 + (idn DIV 2) % 6, kontrGUID, LOWER(kontrGUID), CONCAT(kontrGUID, ' '), "
         "'{K2}', '', '{KX}') WHERE idn BETWEEN 100 AND 159");
    // Files moved to another document, to another table and deleted; a
    // check compressed, one deleted, one moved to another document.
    exec("UPDATE dokumenty SET Klucz = '{J101}' WHERE Klucz = '{J102}' AND Tabela = 'opng' LIMIT 1");
    exec("UPDATE dokumenty SET Tabela = 'kontrah' WHERE Klucz = '{J103}' LIMIT 1");
    exec("UPDATE dokumenty SET Tabela = 'opng' WHERE Klucz = '{J110}' AND Tabela = 'kontrah'");
    exec("DELETE FROM dokumenty WHERE Klucz = '{J104}' LIMIT 2");
    exec("UPDATE `log` SET info = COMPRESS(info), compressed = 1 WHERE GUIDlink IN ('{J105}', '{J111}') AND czynnosc = 300");
    exec("DELETE FROM `log` WHERE GUIDlink = '{J108}' AND miejsce = 2000 AND czynnosc = 300 ORDER BY idn DESC LIMIT 1");
    exec("UPDATE `log` SET GUIDlink = '{J113}' WHERE GUIDlink = '{J114}' AND miejsce = 2000 AND czynnosc = 300 "
         "ORDER BY idn DESC LIMIT 1");
    exec("UPDATE `log` SET czynnosc = 300 WHERE GUIDlink = '{J116}' AND miejsce = 2000 AND czynnosc = 301");
    exec("INSERT IGNORE INTO osoby (GUID, Nazwisko, Imiona) VALUES ('{G1}', 'Grupa Żółta', '')");
    // Agents' keys left blank (the unset key in the key's collation) and
    // the documents' categories unset, none and named.
    exec("UPDATE opng SET AkwizytorGUID = ' ' WHERE idn IN (125, 126, 150)");
    exec("UPDATE opng SET katcol0 = ELT(1 + idn % 3, -1, 0, 8), katcol1 = ELT(1 + idn % 4, 8, -1, -1, 3), "
         "katcol2 = -1, katcol3 = ELT(1 + idn % 2, -1, 8), katcol4 = -1 WHERE idn BETWEEN 100 AND 159");
    exec(u"INSERT INTO %1.katcols (typ, colnr, klucz, rok, valuex) VALUES (0, 1, 8, 0, 'Północ'), "
         u"(0, 2, 8, 0, 'Stary'), (0, 2, 8, YEAR(CURDATE()), 'Nowy'), (0, 4, 8, YEAR(CURDATE()) - 1, 'Zeszły')"_s
             .arg(auth));
    const auto compare = [&] {
        TDOperacje module;
        module.cdsOpNgAll->SetSQLConnection(conn.get());
        module.ShellOperacje->BackgroundFetch = false;
        TFilterItem *date = module.ShellOperacje->GetFilters()->Filters()->FindByFieldName(u"datawystaw"_s);
        ASSERT_NE(date, nullptr);
        date->SetValueDown(Variant::FromDateTime(DateOf(Now()) - 4000));
        module.OpenRegister();
        QString sent;
        module.ShellOperacje->GetCommandText(sent);
        ASSERT_TRUE(sent.contains(u" v_opng_rejestr O "_s)) << sent.toStdString();
        // The judge's rows in a dataset of the register's own fields.
        TDOperacje judge;
        judge.cdsOpNgAll->SetSQLConnection(conn.get());
        judge.cdsOpNgAll->SetCommandText(QString(sent).replace(u" v_opng_rejestr O "_s, u" v_opng_rejestr_sedzia O "_s));
        judge.cdsOpNgAll->Open();
        const QStringList shown = ShownRows(*module.cdsOpNgAll), judged = ShownRows(*judge.cdsOpNgAll);
        EXPECT_EQ(shown.size(), 1 + 60 - 8 + 6) << "the generated documents of the group and the fixture's own";
        EXPECT_EQ(shown.first(), judged.first()) << "fields";
        EXPECT_EQ(shown, judged);
        // Every column of the view, the ones the window has no field for too,
        // of the same type and collation.
        const QString columns = u"SELECT GROUP_CONCAT(CONCAT_WS(' ', COLUMN_NAME, COLUMN_TYPE, COLLATION_NAME, IS_NULLABLE) "
                                u"ORDER BY ORDINAL_POSITION SEPARATOR ', ') FROM information_schema.COLUMNS WHERE "
                                u"TABLE_SCHEMA = DATABASE() AND TABLE_NAME = '%1'"_s;
        ASSERT_EQ(one(columns.arg(u"v_opng_rejestr"_s)), one(columns.arg(u"v_opng_rejestr_sedzia"_s)));
        // Every cell as the server sends it, sorted by row.
        const auto served = [&](const char *view) {
            QStringList rows;
            const auto r = conn->ExecuteQuery(u"SELECT * FROM %1"_s.arg(QLatin1String(view)));
            for (int row = 0; r && row < r->RowCount(); ++row) {
                QStringList cells;
                for (int c = 0; c < r->ColumnCount(); ++c)
                    cells << (r->Raw(row, c) ? QString::fromLatin1(r->Raw(row, c)->toHex()) : u"N"_s);
                rows << cells.join(u'|');
            }
            rows.sort();
            return rows;
        };
        const QStringList all = served("v_opng_rejestr");
        EXPECT_EQ(all.size(), shown.size() - 1);
        EXPECT_EQ(all, served("v_opng_rejestr_sedzia"));
    };
    {
        SCOPED_TRACE("no dictionary names an unset key");
        compare();
    }
    // Every dictionary names the unset key too (0, -1 for the categories,
    // '' for the agent's card), of every year or of the bookkeeping year.
    exec("INSERT IGNORE INTO Magazyny (IdnMagazynu, Opis) VALUES (0, 'Magazyn zerowy')");
    exec("INSERT IGNORE INTO waluty (IDN, Symbol) VALUES (0, 'ZER')");
    exec("INSERT IGNORE INTO platnosc (idn, nazwa, rodzaj) VALUES (0, 'Płatność zero', 3)");
    exec("INSERT IGNORE INTO dzialy (idn, opis) VALUES (0, 'Dział zerowy o nazwie dłuższej niż kolumna')");
    exec("INSERT IGNORE INTO banki (Idn, NazwaKonta, NazwaBanku, Konto) VALUES (0, 'Kasa 0', "
         "'Kasa zerowa o nazwie dłuższej niż kolumna', '')");
    exec("INSERT IGNORE INTO rachbankowe (idn, GUID, kontrGUID, NrRachunku, NazwaKonta, waluta) VALUES "
         "(0, '{R0}', '', '00 0000', 'Rachunek zerowy', 0)");
    exec("INSERT IGNORE INTO klasycen (idn, nazwa) VALUES (0, 'Klasa zero')");
    exec("INSERT IGNORE INTO rejestry_vat (idn, nazwa) VALUES (0, 'Rejestr zero')");
    exec("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('', 'PUSTY', 'Karta bez klucza')");
    exec(u"INSERT INTO %1.katcols (typ, colnr, klucz, rok, valuex) VALUES (0, 1, -1, 0, 'Brak'), "
         u"(0, 2, -1, 0, 'Brak dawny'), (0, 2, -1, YEAR(CURDATE()), 'Brak tego roku'), "
         u"(0, 3, -1, YEAR(CURDATE()), 'Brak 3'), (0, 4, -1, YEAR(CURDATE()) - 1, 'Brak zeszły'), "
         u"(0, 5, 0, 0, 'Zero')"_s.arg(auth));
    {
        SCOPED_TRACE("every dictionary names the unset key");
        compare();
    }
}

namespace {

// The documents' volumes as kept, and as summed anew from the positions and
// cards (the documents whose sum is not 0).
const char *KeptVolumes = "SELECT IFNULL(GROUP_CONCAT(CONCAT(GUIDNg, '=', objetosc) ORDER BY GUIDNg), '') FROM "
                          "%1.opng_objetosc WHERE objetosc <> 0";
const char *SummedVolumes =
    "SELECT IFNULL(GROUP_CONCAT(CONCAT(GUIDNg, '=', CAST(s AS DECIMAL(65,14))) ORDER BY GUIDNg), '') FROM (SELECT "
    "Po.GUIDNg, SUM(Po.ilosc * CAST(Tw.objetosc AS DECIMAL(30,10))) AS s FROM oppo Po JOIN TowrNg Tw ON Tw.GUID = "
    "Po.IdnTowr GROUP BY Po.GUIDNg) D WHERE s <> 0";
// The positions' movement rows as kept, and as the positions give them.
const char *KeptMovements = "SELECT IFNULL(GROUP_CONCAT(CONCAT_WS(' ', guid, idntowr, magazyn, ilosc, przychod, "
                            "tymczasowa) ORDER BY guid, przychod), '') FROM oppo_mag";
const char *PositionMovements =
    "SELECT IFNULL(GROUP_CONCAT(CONCAT_WS(' ', guid, idntowr, magazyn, ilosc, przychod, tymczasowa) ORDER BY guid, "
    "przychod), '') FROM (SELECT GUID AS guid, IdnTowr AS idntowr, domagazynu AS magazyn, ABS(ilosc) AS ilosc, 1 AS "
    "przychod, tymczasowa FROM oppo WHERE domagazynu > 0 UNION ALL SELECT GUID, IdnTowr, zmagazynu, -ABS(ilosc), 0, "
    "tymczasowa FROM oppo WHERE zmagazynu > 0) M";

}   // namespace

// The volume kept per document is its positions' quantities by their cards'
// volume summed anew, after each of random statements: positions added one
// and several at a time, their quantities, goods and documents changed
// (one and many rows), deleted, added and rolled back; cards' volumes
// changed to and from 0, a card's key changed, a card deleted and one made
// after positions naming it; UPDATE IGNORE moving positions and cards to
// keys taken (the server runs the row's triggers also when it skips the
// row). The positions' movement rows follow them the same way. The
// program's account cannot write the kept rows.
TEST_F(OperationsRegisterServer, TheKeptVolumeIsThePositionsSumThroughEveryChange)
{
    const char *docs[] = {"'{A}', 1", "'{B}', 2", "'{W}', 5", "'{Z}', 8"};
    const char *volumes[] = {"0.25", "0", "0.001", "0.333333333333", "12.5", "1e-12", "7"};
    std::mt19937 rnd(116);
    const auto pick = [&](int n) { return int(rnd() % unsigned(n)); };
    const auto card = [&] { return u"'{T%1}'"_s.arg(pick(6)); };
    const auto quantity = [&] { return QString::number(pick(200) * 0.0625 - 3, 'f', 4); };
    const auto positions = [&] { return u"GUID IN ('{X%1}', '{X%2}', '{X%3}')"_s.arg(pick(40)).arg(pick(40)).arg(pick(40)); };
    for (int t = 0; t < 5; ++t)
        exec(u"INSERT INTO TowrNg (GUID, symbol, nazwa, objetosc) VALUES ('{T%1}', 'T%1', 'Towar', %2)"_s.arg(t).arg(
            QLatin1String(volumes[t])));
    int next = 0;
    QStringList done;
    for (int step = 0; step < 150; ++step) {
        QString sql;
        switch (pick(14)) {
        case 0:
        case 1:
        case 2: {
            QStringList rows;
            for (int i = 0, n = 1 + pick(4); i < n; ++i, ++next)
                rows << u"('{X%1}', %2, %3, %4, %5)"_s.arg(next).arg(QLatin1String(docs[pick(4)]), card(), quantity())
                            .arg(pick(3));
            sql = u"INSERT INTO oppo (GUID, GUIDNg, idnoper, IdnTowr, ilosc, zmagazynu) VALUES "_s + rows.join(u", "_s);
            break;
        }
        case 3: sql = u"UPDATE oppo SET ilosc = %1 WHERE %2"_s.arg(quantity(), positions()); break;
        case 4: sql = u"UPDATE oppo SET IdnTowr = %1 WHERE %2"_s.arg(card(), positions()); break;
        case 5:
            sql = u"UPDATE oppo SET GUIDNg = '{%1}'%2 WHERE %3"_s.arg(QLatin1String("ABWZQ").mid(pick(5), 1),
                                                                   pick(2) ? u", ilosc = ilosc * 2"_s : QString(),
                                                                   positions());
            break;
        case 6: sql = u"DELETE FROM oppo WHERE %1"_s.arg(positions()); break;
        case 7: sql = u"UPDATE TowrNg SET objetosc = %1 WHERE GUID = %2"_s.arg(QLatin1String(volumes[pick(7)]), card()); break;
        case 8: sql = u"UPDATE TowrNg SET GUID = %1 WHERE GUID = %2"_s.arg(card(), card()); break;
        case 9: sql = u"DELETE FROM TowrNg WHERE GUID = %1"_s.arg(card()); break;
        case 10:
            sql = u"INSERT IGNORE INTO TowrNg (GUID, symbol, nazwa, objetosc) VALUES (%1, 'N', 'Nowy', %2)"_s.arg(
                card(), QLatin1String(volumes[pick(7)]));
            break;
        case 11:
            sql = u"UPDATE IGNORE oppo SET idn = %1, GUIDNg = '{B}', ilosc = %2, zmagazynu = 2 WHERE %3"_s.arg(
                1 + pick(next + 1)).arg(quantity(), positions());
            break;
        case 12:
            sql = u"UPDATE IGNORE TowrNg SET %1, objetosc = %2 WHERE GUID = %3"_s.arg(
                pick(2) ? u"GUID = "_s + card() : u"idn = %1"_s.arg(1 + pick(8)), QLatin1String(volumes[pick(7)]), card());
            break;
        default:
            exec("START TRANSACTION");
            exec(u"UPDATE oppo SET ilosc = ilosc + 1 WHERE GUIDNg = '{A}'"_s);
            exec(u"UPDATE TowrNg SET objetosc = objetosc + 1"_s);
            sql = u"ROLLBACK"_s;
        }
        SCOPED_TRACE((done.mid(done.size() - 3).join(u"; "_s) + u"; "_s + sql).toStdString());
        try {
            exec(sql);
        } catch (const std::exception &) {
            continue;   // a key taken twice: nothing written
        }
        done << sql;
        ASSERT_EQ(one(QString::fromLatin1(KeptVolumes).arg(auth)), one(QString::fromLatin1(SummedVolumes)));
        ASSERT_EQ(one(QString::fromLatin1(KeptMovements)), one(QString::fromLatin1(PositionMovements)));
    }
    EXPECT_GT(one(QString::fromLatin1(SummedVolumes)).count(u'='), 2) << "documents with a volume";
    const auto program = programAccount(u"t116ob_%1"_s.arg(::getpid()), true);
    for (const QString &sql : {u"INSERT INTO %1.opng_objetosc (GUIDNg, objetosc) VALUES ('{C}', 1)"_s,
                               u"UPDATE %1.opng_objetosc SET objetosc = 0"_s, u"DELETE FROM %1.opng_objetosc"_s})
        EXPECT_ANY_THROW(program->ExecuteDirect(sql.arg(auth))) << sql.toStdString();
    program->ExecuteDirect(u"INSERT INTO oppo (GUID, GUIDNg, idnoper, IdnTowr, ilosc) VALUES ('{P1}', '{A}', 1, '{T0}', 3)"_s);
    EXPECT_EQ(one(QString::fromLatin1(KeptVolumes).arg(auth)), one(QString::fromLatin1(SummedVolumes)));
}

// Two stations at once, in either isolation level: a position added to a
// document while another station changes its card's volume, whichever
// comes first, waits for the other's commit (here refused at the end of a
// short lock wait, nothing of it written) instead of summing with the
// volume the other is changing; a card changed in a transaction whose
// snapshot is older than a position added meanwhile counts that position.
// Once both committed the kept volume is the positions' sum by the card's
// volume as committed.
TEST_F(OperationsRegisterServer, TheKeptVolumeHoldsWhenAStationChangesTheCardMeanwhile)
{
    exec("INSERT INTO TowrNg (GUID, symbol, nazwa, objetosc) VALUES ('{T1}', 'T1', 'Towar', 0.5)");
    exec("INSERT INTO oppo (GUID, GUIDNg, idnoper, IdnTowr, ilosc) VALUES ('{P0}', '{A}', 1, '{T1}', 2)");
    // A document whose kept row sorts after every other, so no lock the
    // card's change takes on the others' kept rows reaches it.
    exec("INSERT INTO opng (idn, GUID, rodzaj, grupaoper, ugrpGUID, nrdokfin, datawystaw, tymczasowa) VALUES "
         "(50, '{ZZZ}', 1, 0, '{G1}', 'FV ZZZ', CURDATE(), 0)");
    const auto other = programAccount(u"t116oc_%1"_s.arg(::getpid()), true);
    enum Order { PositionFirst, CardFirst, OlderSnapshot };
    int added = 0;
    for (const char *isolation : {"REPEATABLE READ", "READ COMMITTED"})
        for (const Order order : {PositionFirst, CardFirst, OlderSnapshot}) {
            SCOPED_TRACE(QString::fromLatin1(isolation).toStdString() + ", case " + std::to_string(int(order)));
            // A document the card's change finds no positions of yet.
            const QString position = u"INSERT INTO oppo (GUID, GUIDNg, idnoper, IdnTowr, ilosc) VALUES ('{P%1}', '{ZZZ}', "
                                     u"50, '{T1}', 3)"_s.arg(++added);
            const QString volume = u"UPDATE TowrNg SET objetosc = %1 WHERE GUID = '{T1}'"_s.arg(0.125 * added);
            exec("DELETE FROM oppo WHERE GUIDNg = '{ZZZ}'");
            for (TSQLConnection *c : {conn.get(), other.get()})
                c->ExecuteDirect(u"SET SESSION TRANSACTION ISOLATION LEVEL "_s + QLatin1String(isolation));
            TSQLConnection &first = order == PositionFirst ? *conn : *other;
            TSQLConnection &second = order == PositionFirst ? *other : *conn;
            const QString &firstSql = order == PositionFirst ? position : volume;
            const QString &secondSql = order == PositionFirst ? volume : position;
            if (order == OlderSnapshot) {
                other->ExecuteDirect(u"START TRANSACTION WITH CONSISTENT SNAPSHOT"_s);
                other->ExecuteDirect(u"SELECT COUNT(*) FROM oppo"_s);
                exec(position);
                other->ExecuteDirect(volume);
                other->ExecuteDirect(u"COMMIT"_s);
            } else {
                first.ExecuteDirect(u"START TRANSACTION"_s);
                first.ExecuteDirect(firstSql);
                second.ExecuteDirect(u"SET SESSION innodb_lock_wait_timeout = 1"_s);
                EXPECT_ANY_THROW(second.ExecuteDirect(secondSql)) << "the second did not wait";
                first.ExecuteDirect(u"COMMIT"_s);
                second.ExecuteDirect(secondSql);
            }
            for (TSQLConnection *c : {conn.get(), other.get()})
                c->ExecuteDirect(u"SET SESSION innodb_lock_wait_timeout = DEFAULT, SESSION tx_isolation = DEFAULT"_s);
            EXPECT_EQ(one(QString::fromLatin1(KeptVolumes).arg(auth)), one(QString::fromLatin1(SummedVolumes)));
            EXPECT_EQ(one(u"SELECT CONCAT(objetosc) FROM v_opng_rejestr WHERE GUID = '{ZZZ}'"_s),
                      QString::number(3 * 0.125 * added));
        }
}

namespace {

// Every key a document's files or log entries name, with its kept count of
// files and newest VAT-payer check, and the same made anew from the rows
// (keys equal in the collation are one key, as the register finds them).
const char *KeptFilesAndChecks =
    "SELECT IFNULL(GROUP_CONCAT(CONCAT(D.k, '=', IFNULL(V.ile_dok, 0), '/', IFNULL(V.vat_log_idn, '-')) ORDER BY D.k), "
    "'') FROM (SELECT Klucz AS k FROM dokumenty UNION SELECT GUIDlink FROM `log`) D LEFT JOIN %1.opng_objetosc V ON "
    "V.GUIDNg = D.k";
const char *CountedFilesAndChecks =
    "SELECT IFNULL(GROUP_CONCAT(CONCAT(D.k, '=', (SELECT COUNT(*) FROM dokumenty Dk WHERE Dk.Klucz = D.k AND Dk.Tabela "
    "= 'opng'), '/', IFNULL((SELECT MAX(L.idn) FROM `log` L WHERE L.GUIDlink = D.k AND L.miejsce = 2000 AND L.czynnosc "
    "= 300), '-')) ORDER BY D.k), '') FROM (SELECT Klucz AS k FROM dokumenty UNION SELECT GUIDlink FROM `log`) D";

}   // namespace

// The number of files kept per document and its newest VAT-payer check are
// those counted anew from dokumenty and the log after each of random
// statements: files and entries added one and several at a time, moved to
// other documents (keys in other letter cases and with trailing blanks),
// tables, places and actions, deleted, UPDATE IGNORE moving rows to keys
// taken (the server runs the row's triggers also when it skips the row), a
// transaction rolled back and XA branches rolled back and committed. The
// program's account cannot write the kept rows, and its own check is kept.
TEST_F(OperationsRegisterServer, TheKeptFilesAndChecksAreTheRowsCountedThroughEveryChange)
{
    const char *keys[] = {"{A}", "{a}", "{B}", "{B} ", "{W}", "{ZZ}"};
    // The files and entries made here go with the test.
    const auto cleared = qScopeGuard([&] {
        exec("DELETE FROM dokumenty WHERE GUID LIKE '{F%'");
        exec("DELETE FROM `log` WHERE info LIKE 'e%' OR info = 'stacja'");
    });
    const char *tables[] = {"opng", "OPNG", "kontrah"};
    std::mt19937 rnd(1160);
    const auto pick = [&](int n) { return int(rnd() % unsigned(n)); };
    const auto key = [&] { return u"'%1'"_s.arg(QLatin1String(keys[pick(6)])); };
    int files = 0, entries = 0;
    const auto someFiles = [&] {
        return u"GUID IN ('{F%1}', '{F%2}', '{F%3}')"_s.arg(pick(files + 1)).arg(pick(files + 1)).arg(pick(files + 1));
    };
    const auto someEntries = [&] {
        return u"info IN ('e%1', 'e%2', 'e%3')"_s.arg(pick(entries + 1)).arg(pick(entries + 1)).arg(pick(entries + 1));
    };
    const auto addFiles = [&] {
        QStringList rows;
        for (int i = 0, n = 1 + pick(3); i < n; ++i)
            rows << u"('{F%1}', '%2', 'GUID', %3)"_s.arg(files++).arg(QLatin1String(tables[pick(3)]), key());
        return u"INSERT INTO dokumenty (GUID, Tabela, PoleKlucz, Klucz) VALUES "_s + rows.join(u", "_s);
    };
    const auto addEntries = [&] {
        QStringList rows;
        for (int i = 0, n = 1 + pick(3); i < n; ++i)
            rows << u"(%1, %2, %3, 'e%4')"_s.arg(pick(4) ? 2000 : 1000).arg(pick(4) ? 300 : 301).arg(key()).arg(entries++);
        return u"INSERT INTO `log` (miejsce, czynnosc, GUIDlink, info) VALUES "_s + rows.join(u", "_s);
    };
    QStringList done;
    for (int step = 0; step < 160; ++step) {
        QStringList sql;
        switch (pick(15)) {
        case 0:
        case 1: sql << addFiles(); break;
        case 2: sql << u"UPDATE dokumenty SET Klucz = %1 WHERE %2"_s.arg(key(), someFiles()); break;
        case 3: sql << u"UPDATE dokumenty SET Tabela = '%1' WHERE %2"_s.arg(QLatin1String(tables[pick(3)]), someFiles()); break;
        case 4: sql << u"DELETE FROM dokumenty WHERE %1"_s.arg(someFiles()); break;
        case 5: sql << u"UPDATE IGNORE dokumenty SET idn = idn + 1, Klucz = %1, Tabela = 'opng' WHERE %2"_s.arg(key(), someFiles()); break;
        case 6:
        case 7: sql << addEntries(); break;
        case 8: sql << u"UPDATE `log` SET GUIDlink = %1 WHERE %2"_s.arg(key(), someEntries()); break;
        case 9: sql << u"UPDATE `log` SET miejsce = %1, czynnosc = %2 WHERE %3"_s.arg(pick(2) ? 2000 : 1000).arg(pick(2) ? 300 : 301).arg(someEntries()); break;
        case 10: sql << u"DELETE FROM `log` WHERE %1"_s.arg(someEntries()); break;
        case 11: sql << u"UPDATE IGNORE `log` SET idn = idn + 1, GUIDlink = %1, miejsce = 2000, czynnosc = 300 WHERE %2"_s.arg(key(), someEntries()); break;
        case 12:
            sql << u"START TRANSACTION"_s << addFiles() << addEntries() << u"DELETE FROM dokumenty WHERE %1"_s.arg(someFiles())
                << u"DELETE FROM `log` WHERE %1"_s.arg(someEntries()) << u"ROLLBACK"_s;
            break;
        default: {
            const bool commit = pick(2);
            sql << u"XA START 'kept116'"_s << addFiles() << addEntries() << u"UPDATE dokumenty SET Klucz = %1 WHERE %2"_s.arg(key(), someFiles())
                << u"XA END 'kept116'"_s << u"XA PREPARE 'kept116'"_s << (commit ? u"XA COMMIT 'kept116'"_s : u"XA ROLLBACK 'kept116'"_s);
        }
        }
        SCOPED_TRACE((done.mid(done.size() - 3).join(u"; "_s) + u"; "_s + sql.join(u"; "_s)).toStdString());
        try {
            for (const QString &s : sql)
                exec(s);
        } catch (const std::exception &) {
            ASSERT_EQ(sql.size(), 1) << "a transaction's statement failed";
            continue;   // a key taken twice: nothing written
        }
        done << sql.join(u"; "_s);
        ASSERT_EQ(one(QString::fromLatin1(KeptFilesAndChecks).arg(auth)), one(QString::fromLatin1(CountedFilesAndChecks)));
    }
    const QString counted = one(QString::fromLatin1(CountedFilesAndChecks));
    EXPECT_TRUE(counted.contains(QRegularExpression(u"=[2-9]/[0-9]"_s))) << "keys with several files and a check: " << counted.toStdString();
    const auto program = programAccount(u"t116od_%1"_s.arg(::getpid()), true);
    for (const QString &sql : {u"INSERT INTO %1.opng_objetosc (GUIDNg, ile_dok) VALUES ('{C}', 1)"_s,
                               u"INSERT INTO %1.opng_objetosc (GUIDNg) VALUES ('{A}') ON DUPLICATE KEY UPDATE ile_dok = 7"_s,
                               u"UPDATE %1.opng_objetosc SET vat_log_idn = 1"_s, u"DELETE FROM %1.opng_objetosc"_s})
        EXPECT_ANY_THROW(program->ExecuteDirect(sql.arg(auth))) << sql.toStdString();
    program->ExecuteDirect(u"INSERT INTO `log` (miejsce, czynnosc, GUIDlink, info) VALUES (2000, 300, '{A}', 'stacja')"_s);
    program->ExecuteDirect(u"INSERT INTO dokumenty (GUID, Tabela, PoleKlucz, Klucz) VALUES ('{FP}', 'opng', 'GUID', '{A}')"_s);
    EXPECT_EQ(one(QString::fromLatin1(KeptFilesAndChecks).arg(auth)), one(QString::fromLatin1(CountedFilesAndChecks)));
}

// Two stations at once, in either isolation level: a file attached to a
// document while another station moves another of its files away, and a
// check logged while another deletes the document's newest check; the
// second waits for the first's commit (here refused at the end of a short
// lock wait) instead of counting without it, and once both committed the
// kept values are the rows counted anew.
TEST_F(OperationsRegisterServer, TheKeptFilesAndChecksHoldWhenTwoStationsChangeThemAtOnce)
{
    const auto other = programAccount(u"t116oe_%1"_s.arg(::getpid()), true);
    const auto cleared = qScopeGuard([&] {
        exec("DELETE FROM dokumenty WHERE GUID LIKE '{S%'");
        exec("DELETE FROM `log` WHERE GUIDlink = '{A}' AND info LIKE 's%'");
    });
    int n = 0;
    for (const char *isolation : {"REPEATABLE READ", "READ COMMITTED"}) {
        SCOPED_TRACE(isolation);
        for (TSQLConnection *c : {conn.get(), other.get()})
            c->ExecuteDirect(u"SET SESSION TRANSACTION ISOLATION LEVEL "_s + QLatin1String(isolation));
        exec(u"INSERT INTO dokumenty (GUID, Tabela, PoleKlucz, Klucz) VALUES ('{S%1}', 'opng', 'GUID', '{A}')"_s.arg(++n));
        exec(u"INSERT INTO `log` (miejsce, czynnosc, GUIDlink, info) VALUES (2000, 300, '{A}', 's%1')"_s.arg(n));
        const struct {
            QString first, second;
        } cases[] = {
            {u"INSERT INTO dokumenty (GUID, Tabela, PoleKlucz, Klucz) VALUES ('{S%1x}', 'opng', 'GUID', '{A}')"_s.arg(n),
             u"UPDATE dokumenty SET Klucz = '{B}' WHERE GUID = '{S%1}'"_s.arg(n)},
            {u"INSERT INTO `log` (miejsce, czynnosc, GUIDlink, info) VALUES (2000, 300, '{A}', 's%1x')"_s.arg(n),
             u"DELETE FROM `log` WHERE info = 's%1'"_s.arg(n)},
        };
        for (const auto &c : cases) {
            other->ExecuteDirect(u"START TRANSACTION"_s);
            other->ExecuteDirect(c.first);
            exec("SET SESSION innodb_lock_wait_timeout = 1");
            EXPECT_ANY_THROW(exec(c.second)) << "the second did not wait";
            other->ExecuteDirect(u"COMMIT"_s);
            exec(c.second);
            exec("SET SESSION innodb_lock_wait_timeout = DEFAULT");
            EXPECT_EQ(one(QString::fromLatin1(KeptFilesAndChecks).arg(auth)), one(QString::fromLatin1(CountedFilesAndChecks)));
        }
        for (TSQLConnection *c : {conn.get(), other.get()})
            c->ExecuteDirect(u"SET SESSION tx_isolation = DEFAULT"_s);
    }
    EXPECT_EQ(one(u"SELECT CONCAT(IleDoc, '/', LENGTH(validvat_dateStr) > 0) FROM v_opng_rejestr WHERE GUID = '{A}'"_s),
              one(u"SELECT CONCAT(COUNT(*), '/1') FROM dokumenty WHERE Klucz = '{A}' AND Tabela = 'opng'"_s));
}

// The ledger lines of a document: only those of accounts in the chart of
// their year, of the person's groups ('ALL' for an account without one),
// with the account's displayed symbol, the side's amount and the category
// names by the line's year; an administrator sees every account.
TEST_F(OperationsRegisterServer, TheLedgerLinesShowByTheAccountsGroups)
{
    const QString year = one(u"SELECT YEAR(CURDATE())"_s);
    exec(u"INSERT INTO %1.katcols (typ, colnr, klucz, rok, valuex) VALUES (4, 1, 3, 0, 'Projekt'), "
         u"(4, 1, 3, %2, 'Projekt %2'), (6, 2, 5, 0, 'Koszt')"_s.arg(auth, year));
    exec(u"INSERT INTO plankont (guid, Rok, symbol, symbol_fmt, ugrpGUID) VALUES ('{PK1}', %1, '*|201|01', '201-01', "
         u"'ALL'), ('{PK2}', %1, '*|701', '701', '{G2}'), ('{PK3}', %1, '*|130', '130', ''), "
         u"('{PK4}', %1 - 1, '*|999', '999', 'ALL')"_s.arg(year));
    exec(u"INSERT INTO zapisy (GUID, idnoper, lp, status, konto, stronaWN, kwota, rok, katcol0, katcol6) VALUES "
         u"('{Z1}', '{A}', 1, 1, '*|201|01', 1, 123, %1, 3, 5), ('{Z2}', '{A}', 2, 1, '*|701', 0, 100, %1, 0, 0), "
         u"('{Z3}', '{A}', 3, 0, '*|130', 0, 23, %1, 0, 0), ('{Z4}', '{A}', 4, 0, '*|999', 1, 5, %1, 0, 0), "
         u"('{Z5}', '{B}', 1, 0, '*|201|01', 1, 7, %1, 0, 0)"_s.arg(year));
    const QString lines = u"SELECT GROUP_CONCAT(CONCAT_WS('/', KontoStr, WN, MA, katLK0, katLK6) ORDER BY lp "
                          u"SEPARATOR ' ; ') FROM v_opng_dekrety WHERE idnoper = '{A}'"_s;
    EXPECT_EQ(one(lines), QString()) << "Ewa is in no group of these accounts";
    exec(u"INSERT INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('EWA', 'ALL')"_s.arg(auth));
    EXPECT_EQ(one(lines), u"201-01/123.0000/0.0000/Projekt %1/Koszt ; 130/0.0000/23.0000//"_s.arg(year))
        << "not 701 (another group's), not *|999 (no chart of the line's year)";
    exec("CREATE TEMPORARY TABLE plankont LIKE oppo");
    exec("CREATE TEMPORARY TABLE zapisy LIKE oppo");
    exec("CREATE TEMPORARY TABLE grupy_osob (osobaGUID VARCHAR(38), grupaGUID VARCHAR(38))");
    exec("INSERT INTO grupy_osob VALUES ('EWA', '{G2}')");
    EXPECT_EQ(one(u"SELECT GROUP_CONCAT(KontoStr ORDER BY lp) FROM v_opng_dekrety WHERE idnoper = '{A}'"_s),
              u"201-01,130"_s);
    exec("DROP TEMPORARY TABLE plankont");
    exec("DROP TEMPORARY TABLE zapisy");
    exec("DROP TEMPORARY TABLE grupy_osob");
    LogProgramSession(u"ADM"_s, u"adm"_s);
    EXPECT_EQ(one(u"SELECT GROUP_CONCAT(KontoStr ORDER BY lp) FROM v_opng_dekrety WHERE idnoper = '{A}'"_s),
              u"201-01,701,130"_s);
    exec(u"DELETE FROM %1._db_logons WHERE connection_id = CONNECTION_ID()"_s.arg(auth));
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM v_opng_dekrety"_s), u"0"_s) << "without a logged session nothing";
}

// A register opened before a document was saved lists it after a refresh,
// and shows a document changed since, whatever road wrote the row: the
// row's change time is the server's.
TEST_F(OperationsRegisterServer, ARefreshShowsTheDocumentsSavedAndChangedSinceTheRegisterOpened)
{
    TDOperacje module;
    module.cdsOpNgAll->SetSQLConnection(conn.get());
    module.SetView(0);
    module.OpenRegister();
    module.ShellOperacje->Refresh(false);
    const auto numbers = [&] {
        QStringList got;
        TDataSet *ds = module.cdsOpNgAll;
        for (ds->First(); !ds->Eof(); ds->Next())
            got << ds->FieldByName(u"nrdokfin"_s)->AsString();
        got.sort();
        return got.join(u',');
    };
    const QString before = numbers();
    ASSERT_FALSE(before.contains(u"FV 3"_s));
    // Change times are kept to the second: the saves come a second later.
    sleep(2);
    exec("INSERT INTO opng (idn, GUID, rodzaj, grupaoper, ugrpGUID, nrdokfin, KontrNazwa, datawystaw, tymczasowa) "
         "VALUES (20, '{N}', 1, 0, '{G1}', 'FV 3', 'Nowy', CURDATE(), 0)");
    // A row written whole with an old change time, as an edit copy's apply writes it.
    exec("UPDATE opng SET nrdokfin = 'FV 1/Z', `localtime` = '2020-01-01 00:00:00' WHERE GUID = '{A}'");
    module.ShellOperacje->RefreshChangedRows();
    const QString after = numbers();
    EXPECT_EQ(after, u"FV 1/Z,FV 2,FV 3,FZ 1,KOR 1,WZ 1,WZ 2"_s);
    // The newest change time each open and refresh asks for is the change
    // times' index's last entry, not a walk through every header.
    const auto plan = conn->ExecuteQuery(u"EXPLAIN "_s + module.ShellOperacje->BuildMaxTimeSQL());
    ASSERT_EQ(plan->RowCount(), 1);
    EXPECT_EQ(VarToStr(plan->Value(0, plan->IndexOf(u"Extra"_s))), u"Select tables optimized away"_s);
}

TEST_F(OperationsRegisterServer, TheShellsViewsAndDefaultFilter)
{
    TDOperacje module;
    module.cdsOpNgAll->SetSQLConnection(conn.get());
    const struct {
        int view;
        const char *numbers;
    } cases[] = {{0, "FV 1,KOR 1,WZ 1,WZ 2,FV 2,FZ 1"}, {3, "WZ 1"}, {5, "WZ 1"}, {-1, "FV 1,KOR 1,WZ 1,WZ 2,FV 2,FZ 1"},
                 {1, "FV 1,KOR 1,WZ 1,WZ 2,FV 2,FZ 1"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.view);
        module.SetView(c.view);
        module.OpenRegister();
        module.ShellOperacje->Refresh(false);
        QStringList got;
        TDataSet *ds = module.cdsOpNgAll;
        for (ds->First(); !ds->Eof(); ds->Next())
            got << ds->FieldByName(u"nrdokfin"_s)->AsString();
        got.sort();
        QStringList want = QString::fromLatin1(c.numbers).split(u',');
        want.sort();
        EXPECT_EQ(got, want);
        EXPECT_EQ(module.View(), TShellOperacje::ClampView(c.view));
    }
    TFilterItem *date = module.FC->Filters()->ItemByName(u"datawystaw"_s);
    ASSERT_NE(date, nullptr);
    EXPECT_TRUE(date->Active());
    EXPECT_EQ(date->ValueUp().ToDateTime() - date->ValueDown().ToDateTime(), 31.0);
}

TEST_F(OperationsRegisterServer, DeletionFollowsTheRulesOnTheServer)
{
    using namespace OperacjeRejestr;
    const QString refused = u"Brak uprawnienia do usuwania dokumentu (\"opng|rodzaj|ST\")."_s;
    EXPECT_EQ(DeleteOperation(u"{F}"_s), refused);
    level("opng|rodzaj|ST", 5);
    level("opng|rodzaj|MG", 5);
    level("opng|rodzaj|ZT", 5);
    const struct {
        const char *guid, *answer;
    } cases[] = {
        {"{F}", "Dokument posiada podpięte dokumenty magazynowe i nie może być usunięty!"},
        {"{A}", "Nie mogę usunąć tej operacji, gdyż jej wartość jest niezerowa lub jest zadekretowana."},
        {"{W}", "Dokument ma pozycje: nie można go usunąć."},
        {"{C}", "Nie znaleziono dokumentu w rejestrze operacji."},
        {"{T}", "Nie znaleziono dokumentu w rejestrze operacji."},
        {"{B}", "OK"},
        {"{B}", "Nie znaleziono dokumentu w rejestrze operacji."},
        {"' OR 1=1 -- ", "Nie znaleziono dokumentu w rejestrze operacji."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.guid);
        EXPECT_EQ(DeleteOperation(QString::fromLatin1(c.guid)), QString::fromUtf8(c.answer));
    }
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(nrdokfin ORDER BY idn) FROM opng WHERE deleted <> 0"_s), u"KOR 1"_s);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM %1.log_entries WHERE miejsce = 2000 AND czynnosc = 4 AND GUIDlink = '{B}'"_s
                        .arg(auth)),
              u"1"_s);
    exec("UPDATE opng SET zaksiegowana = 1 WHERE GUID = '{Z}'");
    EXPECT_EQ(DeleteOperation(u"{Z}"_s),
              u"Nie mogę usunąć tej operacji, gdyż jej wartość jest niezerowa lub jest zadekretowana."_s);
    // Inside the caller's transaction nothing is done.
    exec("UPDATE opng SET deleted = 0, brutto = 0 WHERE GUID = '{B}'");
    exec("START TRANSACTION");
    EXPECT_THROW(DeleteOperation(u"{B}"_s), Exception);
    exec("ROLLBACK");
    EXPECT_EQ(probe(u"SELECT deleted FROM opng WHERE GUID = '{B}'"_s), u"0"_s);
}

TEST_F(OperationsRegisterServer, AnEditCopyCorrectionIsDeletedWhateverItsValues)
{
    using namespace OperacjeRejestr;
    level("opng|rodzaj|ST", 5);
    exec("UPDATE opng SET brutto = -50 WHERE GUID = '{B}'");
    EXPECT_EQ(DeleteOperation(u"{B}"_s),
              u"Nie mogę usunąć tej operacji, gdyż jej wartość jest niezerowa lub jest zadekretowana."_s);
    EXPECT_EQ(DeleteCorrection(u"{A}"_s), u"Dokument nie jest korektą kopii edycyjnej."_s);
    EXPECT_EQ(DeleteCorrection(u"{B}"_s), u"OK"_s);
    EXPECT_EQ(probe(u"SELECT deleted FROM opng WHERE GUID = '{B}'"_s), u"1"_s);
}

TEST_F(OperationsRegisterServer, AnEditingLockIsClearedOnlyWithTheKindsRight)
{
    using namespace OperacjeRejestr;
    exec("UPDATE opng SET LockFlag = NOW() WHERE GUID IN ('{A}', '{C}')");
    EXPECT_EQ(UnlockOperation(u"{A}"_s), u"Brak uprawnienia do odblokowania dokumentu (\"opng|rodzaj|ST\")."_s);
    level("opng|rodzaj|ST", 5);
    EXPECT_EQ(UnlockOperation(u"{C}"_s), u"Nie znaleziono dokumentu w rejestrze operacji."_s) << "another group's";
    EXPECT_EQ(UnlockOperation(u"{A}"_s), u"OK"_s);
    EXPECT_EQ(UnlockOperation(u"{A}"_s), u"Dokument nie jest zablokowany."_s);
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(GUID ORDER BY idn) FROM opng WHERE LockFlag IS NOT NULL"_s), u"{C}"_s);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM %1.log_entries WHERE miejsce = 2000 AND czynnosc = 3 AND GUIDlink = '{A}'"_s
                        .arg(auth)),
              u"1"_s);
}

TEST_F(OperationsRegisterServer, BatchCodesAreSplitJoinedAndStoredAsValues)
{
    using namespace OperacjeRejestr;
    EXPECT_EQ(SplitBatchCodes(u"A, ,\"B C\",,"_s), (QStringList{u"A"_s, u"B C"_s}));
    EXPECT_EQ(SplitBatchCodes(QString()), QStringList());
    EXPECT_EQ(JoinBatchCodes({u"#123"_s, QString(), u"X#1"_s, u" "_s}), u"123,X1"_s);
    EXPECT_EQ(LoadBatchCodes(u"{W-1}"_s, false), u"A, ,\"B C\",,"_s);
    // Without the right to change the document nothing is stored.
    EXPECT_EQ(SaveBatchCodes(u"{W-1}"_s, u"{T1}"_s, u"P-7"_s, false),
              u"Brak uprawnienia do zmiany dokumentu (\"opng|rodzaj|MG\")."_s);
    level("opng|rodzaj|MG", 4);
    EXPECT_EQ(SaveBatchCodes(u"{W-1}"_s, u"{T1}"_s, u"P-7"_s, false), QString());
    EXPECT_EQ(probe(u"SELECT CONCAT(nrseryjny, '|', Guid_Dostawy) FROM oppo WHERE GUID = '{W-1}'"_s), u"P-7|{Z-1}"_s);
    const QString hostile = u"x'); DELETE FROM oppo; --"_s;
    EXPECT_EQ(SaveBatchCodes(u"{W-1}"_s, u"{T1}"_s, hostile, false), u"Nie znaleziono dostaw partii: x'); DELETE FROM oppo; --"_s);
    EXPECT_EQ(probe(u"SELECT CONCAT(COUNT(*), '|', MAX(IF(GUID = '{W-1}', nrseryjny, ''))) FROM oppo"_s),
              u"3|"_s + hostile);
    EXPECT_EQ(SaveBatchCodes(u"{W-1}"_s, u"{T1}"_s, QString(), false), QString());
    EXPECT_EQ(probe(u"SELECT nrseryjny FROM oppo WHERE GUID = '{W-1}'"_s), QString());
    EXPECT_EQ(SaveBatchCodes(u"{W-1}"_s, u"{INNY}"_s, u"A"_s, false), u"Nie znaleziono pozycji dokumentu."_s)
        << "another goods' key";
    EXPECT_EQ(SaveBatchCodes(u"{W-1}"_s, u"{T1}"_s, QString(60, u'x'), false),
              u"Lista kodów partii jest za długa (najwyżej 50 znaków)."_s);
}

// A logged user who takes his session's account (the program's role) out of
// the program: the view, the deletions and the batch codes answer him as
// they answer the program.
TEST_F(OperationsRegisterServer, TheProgramsAccountGetsNoMoreThanTheProgram)
{
    const auto program = programAccount(u"t148op_%1"_s.arg(::getpid()), false);
    TSQLConnection &c = *program;
    auto value = [&c](const QString &sql) {
        auto r = c.ExecuteQuery(sql);
        return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
    };
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM v_opng_rejestr"_s), u"0"_s) << "no logged session yet";
    exec(u"INSERT INTO %1._db_logons (session_key_sha, server_boot, connection_id, state, osobaGUID, login, "
         u"last_seen) VALUES (SHA2(UUID(), 256), _sys_logon_boot(), %2, 'LOGGED', 'EWA', 'ewa', _sys_now())"_s
             .arg(auth)
             .arg(c.ConnectionId()));
    c.ExecuteDirect(u"CREATE TEMPORARY TABLE grupy_osob (osobaGUID VARCHAR(38), grupaGUID VARCHAR(38))"_s);
    c.ExecuteDirect(u"INSERT INTO grupy_osob VALUES ('EWA', '{G2}')"_s);
    c.ExecuteDirect(u"CREATE TEMPORARY TABLE _opng_kinds (rodzaj INT, grupa INT, klasa INT)"_s);
    EXPECT_EQ(value(u"SELECT GROUP_CONCAT(nrdokfin ORDER BY idn) FROM v_opng_rejestr"_s),
              u"FV 1,KOR 1,WZ 1,WZ 2,FV 2,FZ 1"_s);
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM v_oppo_rejestr WHERE GUIDNg = '{C}'"_s), u"0"_s);
    c.ExecuteDirect(u"CALL _opng_rejestr_usun('{C}', 1, @m)"_s);
    EXPECT_EQ(value(u"SELECT @m"_s), u"Nie znaleziono dokumentu w rejestrze operacji."_s);
    level("opng|rodzaj|ST", 5);
    c.ExecuteDirect(u"CALL _opng_rejestr_usun('{A}', 1, @m)"_s);
    EXPECT_EQ(value(u"SELECT @m"_s), u"Dokument nie jest korektą kopii edycyjnej."_s)
        << "the inner routine's correction mode is for corrections only";
    EXPECT_EQ(value(u"CALL opng_rejestr_usun('{C}')"_s), u"Nie znaleziono dokumentu w rejestrze operacji."_s);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM opng WHERE deleted <> 0"_s), u"0"_s);
}

}   // namespace
