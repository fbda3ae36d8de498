/*
 * Checks that TDRegKelt::UpdateOwnerData turns the company's settings into ready texts under keys
 * that start with "O_". A test writes its input through the store, as identifiers or texts under
 * "DaneFirmy" and as older values under "Owner", then calls UpdateOwnerData and reads the outcome
 * from table IReg with plain SQL. The dictionaries that resolve the identifiers are filled once
 * for the suite, while the settings are emptied before each test. The input has to be written
 * before UpdateOwnerData runs, since the result keys are made during that call.
 */
#include "support/WorkFixture.h"
#include "settings/D_RegKelt.h"

#include "core/DateTime.h"
#include "db/SqlConnection.h"

#include <map>

namespace {

const QString NewPath = QStringLiteral("DaneFirmy");
// The result keys are written here too, beside the older input, which is why results() filters on
// their prefix.
const QString OldPath = QStringLiteral("Owner");

// A store over the suite's dictionaries, the settings table emptied.
class OwnerData : public WorkFixture {
protected:
    // Runs once for the suite, on a connection of its own that ends with the function.
    static void SetUpTestSuite()
    {
        WorkFixture::SetUpTestSuite();
        TSQLConnection c;
        c.SetParams(ConnectionParams());
        c.Open();
        // PL and DE may already be in Kraje, so that insert overwrites the name; the other inserts
        // need their keys to be free. The branch ' O/Łódź' brings its own leading space, yet a
        // single space is expected in "Bank Polski O/Łódź".
        for (const char *sql : {
                 "INSERT INTO Kraje (idn_kraju, NAZWA) VALUES ('PL', 'Polska'), ('DE', 'Niemcy') "
                 "ON DUPLICATE KEY UPDATE NAZWA = VALUES(NAZWA)",
                 "INSERT INTO Miasta (idn, NazwaMiasta) VALUES (1, 'Warszawa'), (2, 'Łódź')",
                 "INSERT INTO powiaty (idn, powiat) VALUES (3, 'łódzki wschodni')",
                 "INSERT INTO gminy (idn, Gmina) VALUES (5, 'Nowosolna')",
                 "INSERT INTO bankidef (GUID, nazwa, oddzial) VALUES ('{B1}', 'Bank Polski', ' O/Łódź')",
                 "INSERT INTO US (GUID, nazwa) VALUES ('{U1}', 'US Łódź-Widzew'), ('{U2}', 'US Zgierz')",
             })
            c.ExecuteDirect(QString::fromUtf8(sql));
    }

    void SetUp() override
    {
        WorkFixture::SetUp();
        // Only the settings go; the dictionary rows stay for the following tests.
        conn->ExecuteDirect(QStringLiteral("DELETE FROM IReg"));
    }

    // The texts of the result keys, by key.
    std::map<QString, QString> results()
    {
        // A row with IdVal 9 keeps its value in ValueD and is turned into text here; the others
        // are read from ValueA. Four backslashes in the source reach the server as two, which SQL
        // reads as one. In the LIKE pattern the backslash makes the underscore literal.
        auto r = conn->ExecuteQuery(
            QStringLiteral("SELECT IdKey, IF(IdVal = 9, DATE_FORMAT(ValueD, '%Y-%m-%d'), ValueA) FROM IReg "
                           "WHERE IdPath = 'Kelt\\\\SYSTEM\\\\SORVAN\\\\Owner' AND IdKey LIKE 'O\\_%' AND Rok = 0"));
        std::map<QString, QString> out;
        for (int i = 0; i < r->RowCount(); ++i)
            out[VarToStr(r->Value(i, 0))] = VarToStr(r->Value(i, 1));
        return out;
    }

    // A fixture object is made for each test, so no cached setting passes from one test to the
    // next.
    TDRegKelt store;
};

}   // namespace

TEST_F(OwnerData, NewKeysAreResolvedThroughTheDictionaries)
{
    store.WriteString(QStringLiteral("Pelna_nazwa"), QStringLiteral("Tarnik Sp. z o.o."), NewPath, 1);
    store.WriteString(QStringLiteral("NIP"), QStringLiteral("725-000-00-00"), NewPath, 1);
    store.WriteString(QStringLiteral("Kraj"), QStringLiteral("PL"), NewPath, 1);
    // Town and post office are both numbers of Miasta: 2 gives "Łódź" and 1 gives "Warszawa".
    store.WriteInteger(QStringLiteral("Miasto"), 2, NewPath, 1);
    store.WriteInteger(QStringLiteral("Poczta"), 1, NewPath, 1);
    store.WriteInteger(QStringLiteral("Powiat"), 3, NewPath, 1);
    store.WriteInteger(QStringLiteral("Gmina"), 5, NewPath, 1);
    // No province table is filled above. The number is a place in a list counted from 1, where 7
    // is "mazowieckie".
    store.WriteInteger(QStringLiteral("Wojewodztwo"), 7, NewPath, 1);
    // The bank and the tax offices are chosen by GUID instead of a number.
    store.WriteString(QStringLiteral("Bank"), QStringLiteral("{B1}"), NewPath, 1);
    store.WriteString(QStringLiteral("Urzad_skarbowy"), QStringLiteral("{U1}"), NewPath, 1);
    store.WriteString(QStringLiteral("Urzad_skarbowy_zlec_obc"), QStringLiteral("{U2}"), NewPath, 1);
    store.WriteDate(QStringLiteral("Data_rejestracji"), EncodeDate(2001, 5, 2), NewPath, 1);
    // An older key of an item chosen by count is not read when the new one exists.
    store.WriteString(QStringLiteral("Name"), QStringLiteral("stara nazwa"), OldPath, 1);

    // Had the older "Name" been preferred, O_Pelna_nazwa would come out as "stara nazwa".
    store.UpdateOwnerData();
    const auto got = results();
    // The last two items were given no input, and their keys must still be there with an empty
    // text.
    const std::pair<const char *, const char *> expected[] = {
        {"O_Pelna_nazwa", "Tarnik Sp. z o.o."},
        {"O_NIP", "725-000-00-00"},
        {"O_Kraj", "Polska"},
        {"O_Miasto", "Łódź"},
        {"O_Poczta", "Warszawa"},
        {"O_Powiat", "łódzki wschodni"},
        {"O_Gmina", "Nowosolna"},
        {"O_Wojewodztwo", "mazowieckie"},
        {"O_Bank", "Bank Polski O/Łódź"},
        {"O_Urzad_skarbowy", "US Łódź-Widzew"},
        {"O_Urzad_skarbowy_zlec_obc", "US Zgierz"},
        {"O_Data_rejestracji", "2001-05-02"},
        {"O_EKD", ""},
        {"O_Numer_w_rejestrze", ""},
    };
    for (const auto &[key, text] : expected) {
        SCOPED_TRACE(key);
        const auto it = got.find(QString::fromLatin1(key));
        // Stops the test here, since the next line would read through the end iterator.
        ASSERT_NE(it, got.end());
        EXPECT_EQ(it->second, QString::fromUtf8(text));
    }
    // The table above checks 14 texts; the count covers the remaining keys.
    EXPECT_EQ(got.size(), 28u);   // every item wrote its key
    // The default passed is 0, so getting today's date shows that the key was stored with it
    // although no input was given.
    EXPECT_EQ(store.ReadDate(QStringLiteral("O_Data_rozp_dzialalnosci"), 0, OldPath, 0), Date());
}

TEST_F(OwnerData, OlderKeysFillWhatTheNewOnesLack)
{
    // Numbers 1 to 16 name a province. 0 and 17 fall outside, so the older key decides, and its 3
    // is "lubelskie".
    const struct {
        const char *name;
        int province;   // "Wojewodztwo" under "DaneFirmy"
        const char *expected;
    } cases[] = {
        {"a province of the list", 7, "mazowieckie"},
        {"no province", 0, "lubelskie"},
        {"past the list", 17, "lubelskie"},
        {"the last one", 16, "zachodniopomorskie"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        conn->ExecuteDirect(QStringLiteral("DELETE FROM IReg"));
        // The DELETE went past the store. Closing it drops the cached rows, which would otherwise
        // still answer for the previous case.
        store.Close();
        store.WriteString(QStringLiteral("Name"), QStringLiteral("Stara Firma"), OldPath, 1);
        store.WriteString(QStringLiteral("Address"), QStringLiteral("ul. Piotrkowska 1"), OldPath, 1);
        // The older town is the name itself and is taken as it is, unlike the number under
        // "DaneFirmy".
        store.WriteString(QStringLiteral("Miasto"), QStringLiteral("Pabianice"), OldPath, 1);
        store.WriteString(QStringLiteral("Kraj"), QStringLiteral("Polska (stary klucz)"), OldPath, 1);
        // The older "Gmina" is a number, so it still goes through the dictionary: 5 gives
        // "Nowosolna".
        store.WriteInteger(QStringLiteral("Gmina"), 5, OldPath, 1);
        store.WriteInteger(QStringLiteral("Wojewodztwo"), 3, OldPath, 1);
        store.WriteString(QStringLiteral("Urzad_skarbowy"), QStringLiteral("US stary"), OldPath, 1);
        store.WriteInteger(QStringLiteral("Miasto"), 99, NewPath, 1);   // no such town
        // The post office has no older value to fall back on, so it ends up empty, while the town
        // becomes "Pabianice".
        store.WriteInteger(QStringLiteral("Poczta"), 99, NewPath, 1);
        store.WriteInteger(QStringLiteral("Wojewodztwo"), c.province, NewPath, 1);

        store.UpdateOwnerData();
        auto got = results();
        EXPECT_EQ(got[QStringLiteral("O_Wojewodztwo")], QString::fromUtf8(c.expected));
        EXPECT_EQ(got[QStringLiteral("O_Pelna_nazwa")], QStringLiteral("Stara Firma"));
        EXPECT_EQ(got[QStringLiteral("O_Ulica")], QStringLiteral("ul. Piotrkowska 1"));
        EXPECT_EQ(got[QStringLiteral("O_Miasto")], QStringLiteral("Pabianice"));
        EXPECT_EQ(got[QStringLiteral("O_Poczta")], QString());
        EXPECT_EQ(got[QStringLiteral("O_Kraj")], QStringLiteral("Polska (stary klucz)"));
        EXPECT_EQ(got[QStringLiteral("O_Gmina")], QStringLiteral("Nowosolna"));
        EXPECT_EQ(got[QStringLiteral("O_Powiat")], QString());
        EXPECT_EQ(got[QStringLiteral("O_Urzad_skarbowy")], QStringLiteral("US stary"));
        // One older key serves both tax offices.
        EXPECT_EQ(got[QStringLiteral("O_Urzad_skarbowy_zlec_obc")], QStringLiteral("US stary"));
    }
    // The reads made the new keys of the items with the new key only, with
    // their defaults and the secure level 1.
    auto r = conn->ExecuteQuery(QStringLiteral(
        "SELECT COUNT(*) FROM IReg WHERE IdPath = 'Kelt\\\\SYSTEM\\\\SORVAN\\\\DaneFirmy' AND IdKey IN ('EKD', "
        "'Teleks', 'Numer_konta') AND ValueA = '' AND SecureLevel = 1"));
    // The table was emptied at the start of each case, so these are the rows of the last one: one
    // for each of the three keys.
    EXPECT_EQ(r->Value(0, 0).ToInt(), 3);
}

TEST_F(OwnerData, AMissingDictionaryStopsTheItemsAfterIt)
{
    conn->ExecuteDirect(QStringLiteral("RENAME TABLE gminy TO gminy_away"));
    // The other tests share this database, so the table gets its name back however the test ends.
    const auto back = qScopeGuard([this] { conn->ExecuteDirect(QStringLiteral("RENAME TABLE gminy_away TO gminy")); });
    store.WriteInteger(QStringLiteral("Miasto"), 1, NewPath, 1);
    EXPECT_ANY_THROW(store.UpdateOwnerData());
    auto got = results();
    // The town was written before the failure and stays: the items are stored one by one and not
    // taken back.
    EXPECT_EQ(got[QStringLiteral("O_Miasto")], QStringLiteral("Warszawa"));
    // Asked with count, because operator[] would itself add the missing key to the map.
    EXPECT_EQ(got.count(QStringLiteral("O_Gmina")), 0u);
    EXPECT_EQ(got.count(QStringLiteral("O_Wojewodztwo")), 0u);
}
