// The declarations' server actions the windows call, as a caller holding
// the program's account would call them: the receipt number stored as typed
// on one line whatever it holds, refused when empty or for no declaration;
// a sent declaration's positions and versions stay as they are.

#include "tax/declarations/DeclarationShells.h"

#include "core/Exceptions.h"
#include "support/WorkFixture.h"

using namespace Qt::StringLiterals;

namespace {

// Every test starts from exactly two declarations, {J1} for May and {J2} for June 2026, with the
// log and version tables emptied. The tests count rows over whole tables, so a leftover row would
// break their totals.
class DeclarationActions : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        LogProgramSession();
        for (const char *t : {"e_doc_log", "e_doc_po", "e_doc_ng", "zelto_dekl_jpkv7"})
            conn->ExecuteDirect(u"DELETE FROM %1"_s.arg(QLatin1String(t)));
        // The path passes through two escapes: four backslashes in the C++ literal are two in the
        // statement, which MySQL reads as one.
        conn->ExecuteDirect(u"DELETE FROM IReg WHERE IdPath = 'Kelt\\\\SYSTEM\\\\SORVAN\\\\DaneFirmy'"_s);
        for (const auto &[key, value] : {std::pair{"NIP", "8730001246"}, std::pair{"Pelna_nazwa", "Firma"},
                                         std::pair{"Email", "biuro@firma.pl"},
                                         std::pair{"US_GUID", "{5A7C0000-0000-4000-8000-000000000202}"}})
            conn->ExecuteDirect(u"INSERT INTO IReg (GUID, IdPath, IdKey, Rok, ValueA) VALUES (UUID(), "
                                "'Kelt\\\\SYSTEM\\\\SORVAN\\\\DaneFirmy', '%1', 0, '%2')"_s.arg(QLatin1String(key),
                                                                                         QLatin1String(value)));
        conn->ExecuteDirect(u"INSERT INTO zelto_dekl_jpkv7 (GUID, rok, miesiac, e_Doc_Def_ID, P_39) VALUES "
                            "('{J1}', 2026, 5, 7, 10), ('{J2}', 2026, 6, 7, 20)"_s);
    }
};

TEST_F(DeclarationActions, AReceiptNumberIsStoredAsTypedOnOneLine)
{
    // The ends are trimmed and each run of spaces or line breaks becomes one space, while quotes,
    // backslashes and Polish letters stay.
    const struct {
        const char *typed, *stored;
    } cases[] = {{"abc'); DELETE FROM zelto_dekl_jpkv7; -- ", "abc'); DELETE FROM zelto_dekl_jpkv7; --"},
                 {"  a\\b \"c\"\r\n\r\nd   e ", "a\\b \"c\" d e"},
                 {"Żółć-123\n456", "Żółć-123 456"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case overwrites the number of {J1}; {J2} has none until the refusals below.
        AssignJpkV7Receipt(u"{J1}"_s, QString::fromUtf8(c.typed));
        EXPECT_EQ(probe(u"SELECT DocumentID FROM zelto_dekl_jpkv7 WHERE GUID = '{J1}'"_s), QString::fromUtf8(c.stored));
    }
    // Both declarations are still there, so the DELETE in the first case was stored as text and
    // not run.
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM zelto_dekl_jpkv7"_s), u"2"_s);
    // One log entry for each of the three accepted numbers, counted before the refused calls.
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM e_doc_log WHERE `Process` = 'GET_RESPOND' AND Respond_Status = 200"_s), u"3"_s);
    // Nothing typed, nothing left after trimming, and a text of 101 characters are all refused.
    for (const QString &bad : {u""_s, u" \r\n "_s, QString(101, u'x')})
        EXPECT_THROW(AssignJpkV7Receipt(u"{J2}"_s, bad), Exception);
    EXPECT_THROW(AssignJpkV7Receipt(u"{BRAK}"_s, u"123"_s), Exception);
    EXPECT_EQ(probe(u"SELECT DocumentID FROM zelto_dekl_jpkv7 WHERE GUID = '{J2}'"_s), QString());
}

TEST_F(DeclarationActions, ASentDeclarationKeepsItsPositionsAndVersions)
{
    conn->ExecuteDirect(u"INSERT INTO e_doc_ng (Src_GUID, src_table, status) VALUES ('{J1}', 'zelto_dekl_jpkv7', 'SENT'), "
                        "('{J2}', 'zelto_dekl_jpkv7', 'CREATE')"_s);
    // The idn comes from the rows just inserted, so this must follow them; each document gets one
    // ORYG content.
    conn->ExecuteDirect(u"INSERT INTO e_doc_po (idnNg, `Mode`, content, src_guid) SELECT idn, 'ORYG', '<x/>', Src_GUID "
                        "FROM e_doc_ng"_s);
    DropUnsentVersions(u"{J1}"_s);
    DropUnsentVersions(u"{J2}"_s);
    // {J2} keeps its e_doc_ng row but loses its status and its content, hence the empty part and
    // the 0; {J1} keeps both.
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(CONCAT(n.Src_GUID, ':', n.status, ':', (SELECT COUNT(*) FROM e_doc_po p "
                    "WHERE p.idnNg = n.idn)) ORDER BY n.Src_GUID) FROM e_doc_ng n"_s),
              u"{J1}:SENT:1,{J2}::0"_s);
    // The sent one's positions are not worked out again (its guard refuses).
    QString refused;
    // Caught by hand because the message is checked; if nothing is thrown, refused stays empty and
    // the check fails.
    try {
        CalculateJpkV7(u"{J1}"_s, 202201);
    } catch (const Exception &e) {
        refused = e.Message();
    }
    EXPECT_TRUE(refused.contains(u"wysłan"_s, Qt::CaseInsensitive) || refused.contains(u"status"_s)) << refused.toStdString();
    // The one not sent is worked out.
    CalculateJpkV7(u"{J2}"_s, 202201);
    // P_48 takes in the excess P_39, so the seeded 20 comes back here.
    EXPECT_EQ(probe(u"SELECT ROUND(P_48) FROM zelto_dekl_jpkv7 WHERE GUID = '{J2}'"_s), u"20"_s);
    EXPECT_EQ(probe(u"SELECT ROUND(P_39) FROM zelto_dekl_jpkv7 WHERE GUID = '{J1}'"_s), u"10"_s);
}

}   // namespace
