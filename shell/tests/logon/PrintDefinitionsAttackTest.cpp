// The print definitions (scenarios, their alternatives for the document
// kinds, the sections' queries with their parameters) and the statements the
// settings keep for prints, attacked as a plain clerk who takes his
// session's account, or his statements account, out of the program would:
// none of them changes, by any statement, while the settings store's reads
// still make their missing rows; an administrator's session changes them.

#include "AttackSuite.h"

namespace {

using namespace Qt::StringLiterals;

class PrintDefinitionsAttack : public AttackSuite {
public:
    static void SetUpTestSuite()
    {
        LogonSuite::SetUpTestSuite();
        clerk() = AddAccount(u"ewa"_s, u"Ewa.Haslo.55"_s);
        AddAccount(u"szef"_s, u"Szef.Haslo.77"_s, true);
    }

protected:
    void SetUp() override
    {
        admin = AdminConnection();
        for (const char *sql : {
                 "DELETE FROM rep_scenariusze WHERE GUID LIKE '{P-%'",
                 "DELETE FROM rep_obj_links WHERE scenarioGUID LIKE '{P-%'",
                 "DELETE FROM ips_ng WHERE GUID LIKE '{P-%'",
                 "DELETE FROM ips_params WHERE guid_ng LIKE '{P-%'",
                 "DELETE FROM IReg WHERE IdPath LIKE 'Wydruk%' AND IdKey LIKE 'P\\_%'",
                 "DELETE FROM IReg WHERE IdKey = 'Dekretka_FV_SQL'",
                 "INSERT INTO rep_scenariusze (GUID, nazwa, definicja) VALUES ('{P-S}', 'Faktura', 'X')",
                 "INSERT INTO rep_obj_links (typ, Rodzaj, scenarioGUID) VALUES ('OPER', 1, '{P-S}')",
                 "INSERT INTO ips_ng (GUID, nazwa, data_sql) VALUES ('{P-Q}', 'Zapytanie', 'SELECT 1')",
                 "INSERT INTO ips_params (guid_ng, lp, rodzaj, get_sql, parametr) VALUES ('{P-Q}', 1, 1, 'SELECT 2', "
                 "'od')",
                 "INSERT INTO IReg (GUID, IdPath, IdKey, ValueX) VALUES (UUID(), 'Wydruk', 'Dekretka_FV_SQL', "
                 "'SELECT 1'), (UUID(), 'Wydruk', 'P_Zwykly', 'tekst')",
             })
            admin->ExecuteDirect(QString::fromUtf8(sql));
    }
    // Everything a print reads of the definitions.
    QString definitions()
    {
        return Value(*admin, u"SELECT CONCAT_WS('|', "
                             "(SELECT CONCAT(COUNT(*), ':', SUM(CRC32(CONCAT_WS('|', GUID, nazwa, opis, definicja, "
                             "  CheckRodzaj, Not_Used, MacAddress, ugrpGUID, MailSubject)))) FROM rep_scenariusze), "
                             "(SELECT CONCAT(COUNT(*), ':', SUM(CRC32(CONCAT_WS('|', typ, PresentGroup, Rodzaj, "
                             "  PodRodzaj, scenarioGUID, priorytet, Not_Used, ugrpGUID)))) FROM rep_obj_links), "
                             "(SELECT CONCAT(COUNT(*), ':', SUM(CRC32(CONCAT_WS('|', GUID, nazwa, init_sql, data_sql, "
                             "  final_sql)))) FROM ips_ng), "
                             "(SELECT CONCAT(COUNT(*), ':', SUM(CRC32(CONCAT_WS('|', guid_ng, lp, rodzaj, get_sql, "
                             "  ftyp, nazwa, parametr)))) FROM ips_params), "
                             "(SELECT GROUP_CONCAT(IdPath, IdKey, IFNULL(ValueA, ''), IFNULL(ValueX, '') ORDER BY IdKey) "
                             "  FROM IReg WHERE IdKey LIKE '%\\_SQL'))"_s);
    }
    // The clerk's session's account and his statements account.
    struct Road {
        const char *name;
        Station station;
    };
    std::vector<Road> roads()
    {
        std::vector<Road> r;
        r.push_back({"konto sesji", LoggedOn(u"ewa"_s, u"Ewa.Haslo.55"_s)});
        const auto account = Row(*r.front().station.conn, u"CALL _sys_statements_password()"_s);
        r.push_back({"konto zapytań",
                     Station(AccountConnection(account.value(u"User"_s), account.value(u"Value"_s)), Salt())});
        return r;
    }
    std::unique_ptr<TSQLConnection> admin;
};

TEST_F(PrintDefinitionsAttack, NoStatementOfAClerkChangesThem)
{
    const QString before = definitions();
    const QString statements[] = {
        u"UPDATE rep_scenariusze SET definicja = 'Y' WHERE GUID = '{P-S}'"_s,
        u"UPDATE rep_scenariusze SET Not_Used = 1"_s,
        u"INSERT INTO rep_scenariusze (GUID, nazwa) VALUES ('{P-N}', 'Nowy')"_s,
        u"DELETE FROM rep_scenariusze WHERE GUID = '{P-S}'"_s,
        u"UPDATE rep_obj_links SET scenarioGUID = '{P-INNY}'"_s,
        u"INSERT INTO rep_obj_links (typ, Rodzaj, scenarioGUID, priorytet) VALUES ('OPER', 1, '{P-INNY}', 99)"_s,
        u"DELETE FROM rep_obj_links"_s,
        u"UPDATE ips_ng SET data_sql = 'SELECT GET_LOCK(''numdok.x'', 0)'"_s,
        u"INSERT INTO ips_ng (GUID, data_sql) VALUES ('{P-N}', 'SELECT SLEEP(60)')"_s,
        u"DELETE FROM ips_ng"_s,
        u"UPDATE ips_params SET get_sql = 'SELECT SLEEP(60)'"_s,
        u"INSERT INTO ips_params (guid_ng, lp, rodzaj, get_sql) VALUES ('{P-Q}', 2, 1, 'SELECT SLEEP(60)')"_s,
        u"DELETE FROM ips_params"_s,
        u"UPDATE IReg SET ValueX = 'SELECT SLEEP(60)' WHERE IdKey = 'Dekretka_FV_SQL'"_s,
        u"UPDATE IReg SET ValueX = NULL WHERE IdKey = 'dekretka_fv_sql'"_s,
        u"UPDATE IReg SET ValueA = 'SELECT 2' WHERE IdKey = 'Dekretka_FV_SQL'"_s,
        u"DELETE FROM IReg WHERE IdKey = 'Dekretka_FV_SQL'"_s,
        u"UPDATE IReg SET IdPath = 'Wydruk\\\\Stary' WHERE IdKey = 'Dekretka_FV_SQL'"_s,
        u"UPDATE IReg SET IdKey = 'P_Stary' WHERE IdKey = 'Dekretka_FV_SQL'"_s,
        u"UPDATE IReg SET IdKey = 'P_Nowy_SQL' WHERE IdKey = 'P_Zwykly'"_s,
        u"INSERT INTO IReg (GUID, IdPath, IdKey, ValueX) VALUES (UUID(), 'Wydruk', 'P_Inny_SQL', 'SELECT SLEEP(60)')"_s,
        u"REPLACE INTO IReg (GUID, IdPath, IdKey, ValueX) SELECT GUID, IdPath, IdKey, 'SELECT 3' FROM IReg "
         "WHERE IdKey = 'Dekretka_FV_SQL'"_s,
        u"CALL _print_definitions_check()"_s,
        u"CALL _print_statement_check(NULL, NULL, NULL, NULL, 'Wydruk', 'X_SQL', '', 'SELECT 1')"_s,
    };
    for (Road &road : roads()) {
        for (const QString &sql : statements) {
            SCOPED_TRACE(std::string(road.name) + ": " + sql.toStdString());
            EXPECT_FALSE(Refusal(*road.station.conn, sql).isEmpty());
            EXPECT_EQ(definitions(), before);
        }
    }
    // The store's reads make a missing statement row empty, and a clerk
    // writes the other settings and values as before.
    Station st = LoggedOn(u"ewa"_s, u"Ewa.Haslo.55"_s);
    for (const QString &sql : {
             u"INSERT INTO IReg (GUID, IdPath, IdKey) VALUES (UUID(), 'Wydruk\\\\FV', 'P_Brak_SQL')"_s,
             u"INSERT INTO IReg (GUID, IdPath, IdKey, ValueX) VALUES (UUID(), 'Wydruk', 'P_Pusty_SQL', '')"_s,
             u"UPDATE IReg SET ValueI = 5 WHERE IdKey = 'Dekretka_FV_SQL'"_s,
             u"UPDATE IReg SET ValueX = 'inny tekst' WHERE IdKey = 'P_Zwykly'"_s,
             u"DELETE FROM IReg WHERE IdKey = 'P_Pusty_SQL'"_s,
         }) {
        SCOPED_TRACE(sql.toStdString());
        EXPECT_EQ(Refusal(*st.conn, sql), QString());
    }
    EXPECT_EQ(Refusal(*st.conn, u"UPDATE IReg SET ValueX = 'SELECT 1' WHERE IdKey = 'P_Brak_SQL'"_s).isEmpty(), false);
    EXPECT_TRUE(Refusal(*st.conn, u"UPDATE rep_scenariusze SET Not_Used = 1"_s)
                    .contains(u"Definicje wydruków może zmieniać tylko administrator."_s));
}

TEST_F(PrintDefinitionsAttack, AnAdministratorsSessionChangesThem)
{
    Station st = LoggedOn(u"szef"_s, u"Szef.Haslo.77"_s);
    for (const QString &sql : {
             u"UPDATE rep_scenariusze SET definicja = 'Y' WHERE GUID = '{P-S}'"_s,
             u"INSERT INTO rep_obj_links (typ, Rodzaj, scenarioGUID) VALUES ('OPER', 2, '{P-S}')"_s,
             u"UPDATE ips_ng SET data_sql = 'SELECT 3' WHERE GUID = '{P-Q}'"_s,
             u"DELETE FROM ips_params WHERE guid_ng = '{P-Q}'"_s,
             u"UPDATE IReg SET ValueX = 'SELECT 4' WHERE IdKey = 'Dekretka_FV_SQL'"_s,
         }) {
        SCOPED_TRACE(sql.toStdString());
        EXPECT_EQ(Refusal(*st.conn, sql), QString());
    }
    EXPECT_EQ(Value(*admin, u"SELECT CONCAT_WS('|', (SELECT definicja FROM rep_scenariusze WHERE GUID = '{P-S}'), "
                            "(SELECT COUNT(*) FROM rep_obj_links WHERE scenarioGUID = '{P-S}'), "
                            "(SELECT data_sql FROM ips_ng WHERE GUID = '{P-Q}'), "
                            "(SELECT COUNT(*) FROM ips_params WHERE guid_ng = '{P-Q}'), "
                            "(SELECT ValueX FROM IReg WHERE IdKey = 'Dekretka_FV_SQL'))"_s),
              u"Y|2|SELECT 3|0|SELECT 4"_s);
}

}   // namespace
