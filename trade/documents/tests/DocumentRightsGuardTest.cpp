// Who may change a stored document, as the server holds it against a logged
// clerk who takes his session's account out of the program, and against the
// users' read-only statements account: the kind's level (read-only at levels
// 1 and 2, own documents at 3), the register's group rule, deletion at 5, the
// marks and the posted mark only by their routines, a closed period's
// document in nothing it says. The same changes through the program's roads
// for a person with the rights.

#include "trade/documents/tests/DocumentFixture.h"
#include "trade/documents/tests/SessionAccount.h"
#include "trade/documents/tests/StoredRows.h"
#include "trade/registers/tests/ServerRights.h"

#include <unistd.h>

using namespace Qt::StringLiterals;

// Named: the suite's files are compiled together.
namespace document_rights {

const char *const ReadOnly =
    "Brak uprawnień do zmiany zapisów (opng|rodzaj|ST) - możesz wyłącznie przeglądać wprowadzone wcześniej dane";
const char *const Hidden = "Nie ma takiego dokumentu albo nie masz do niego dostępu.";
const char *const NotOwn = "Możesz tylko przeglądać dane - operacja innego użytkownika!";
const char *const NoDelete = "Brak uprawnienia do usuwania dokumentu (\"opng|rodzaj|ST\").";
const char *const MarkRoad = "Status dokumentu zmienia się tylko poleceniem zmiany statusu (z jego uprawnieniem).";
const char *const PostedRoad = "Znacznik zadekretowania ustawia i zdejmuje tylko dekretacja dokumentu (z jej uprawnieniem).";
const char *const Closed = "Dokument z zamkniętego okresu (data graniczna 2026-01-31): zmian nie zapisano.";
const char *const Posted = "Dokument ten został już zadekretowany i nie może być modyfikowany.";
const char *const NoIssue = "Nie masz uprawnień do wystawiania dokumentów tego rodzaju.\r\nMiejsce uprawnienia:\r\n"
                            "\"opng|rodzaj|ZT\"";
const char *const Settled =
    "Stan rozliczenia dokumentu zapisują tylko jego rozliczenia: nowy dokument przychodzi nierozliczony.";

class DocumentRightsGuard : public DocumentController {
protected:
    void SetUp() override
    {
        DocumentController::SetUp();
        exec("DELETE FROM zapisy");
        for (const char *p : {"E", "K", "T"})
            DropServerRights(*conn, Db().Name(), QString::fromLatin1(p));
        account = std::make_unique<TestSessionAccount>(*conn, conn->Params(), Db().Name(),
                                                       u"trights_%1"_s.arg(::getpid()), u"Prawa.Dok.1"_s);
        exec("DELETE FROM osoby WHERE GUID IN ('E', 'K', 'T')");
        exec("INSERT INTO osoby (GUID, idnuser, Nazwisko, rodzaj, user_type, ugrpGUID) VALUES "
             "('E', 'ewa', 'Ewa', 1, 1, 'G1'), ('K', 'kasia', 'Kasia', 1, 1, 'G1'), ('T', 'tomek', 'Tomek', 1, 1, 'G1')");
        // A plain clerk ("Wprowadzanie"), an editor of every document with
        // the marks' rights, an editor of his own documents; all of group G1.
        GrantServerRight(*conn, Db().Name(), u"E"_s, u"opng|rodzaj|ST"_s, 2);
        GrantServerRight(*conn, Db().Name(), u"T"_s, u"opng|rodzaj|ST"_s, 3);
        for (const auto &[key, level] : {std::pair{"opng|rodzaj|ST", 5}, {"opng|EditStatus", 1},
                                         {"opng|rodzaj|ST|status", 1}, {"Operacje_zmiana_statusu_obiegu", 1},
                                         {"Zmiana_statusu_wysylki_eDD", 1}, {"zapisyfk|poziom", 2}})
            GrantServerRight(*conn, Db().Name(), u"K"_s, QString::fromLatin1(key), level);
        exec(u"INSERT IGNORE INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('E', 'G1'), ('K', 'G1'), ('T', 'G1')"_s
                 .arg(account->Auth()));
        clerk = account->Connect("E", "ewa");
        editor = account->Connect("K", "kasia");
        own = account->Connect("T", "tomek");
        setting("Kontrola daty granicznej dok", u"ValueB"_s, u"1"_s);
        for (const char *key : {"DataZabrOperSprzedaz", "DataZabrOperZakupy", "DataZabrOper"})
            setting(key, u"ValueD"_s, u"'2026-01-31'"_s);
        exec("INSERT IGNORE INTO slowniki_pierwotne (Slownik_GUID, `Value`, DisplayValue) VALUES "
             "('STATUSY_OBIEGU', '5', 'Sprawdzony'), ('STATUSY_EDI', '2', 'Wysłany')");
        document("{OTHER}", "2026-03-10", "G1", "fryderyk");
        document("{HIDDEN}", "2026-03-10", "G2", "fryderyk");
        document("{SHUT}", "2026-03-10", "G1", "fryderyk", "status = 3");
        document("{CLOSED}", "2026-01-10", "G1", "kasia");
        document("{POSTED}", "2026-03-10", "G1", "fryderyk", "zaksiegowana = 1");
        document("{TOMEK}", "2026-03-10", "G1", "tomek");
    }
    void TearDown() override
    {
        statements.reset();
        if (!statementsUser.isEmpty())
            exec(u"DROP USER IF EXISTS '%1'@'localhost'"_s.arg(statementsUser));
        clerk.reset();
        editor.reset();
        own.reset();
        account.reset();
        DocumentController::TearDown();
    }
    void setting(const char *key, const QString &column, const QString &value)
    {
        exec(u"REPLACE INTO IReg (GUID, IdPath, IdKey, Rok, %1) VALUES (UUID(), 'Kelt\\\\SYSTEM\\\\SORVAN\\\\OPNGINFOPATH', "
             u"'%2', 0, %3)"_s.arg(column, QString::fromLatin1(key), value));
    }
    void document(const char *guid, const char *date, const char *group, const char *login, const char *more = "1 = 1")
    {
        const QString g = QString::fromLatin1(guid);
        exec(u"INSERT INTO opng SET GUID = '%1', rodzaj = 1, nrdokfin = 'FV %1', datawystaw = '%2', datasprzed = '%2', "
             u"datawplywu = '%2', netto = 10, vat = 2.3, brutto = 12.3, ugrpGUID = '%3', idnuser = '%4', "
             u"dataplatnosci = '%2', sposobplatn = 1, opis = 'opis', uwagi = 'uwagi', odpowiada = '%4', kontrGUID = '{K1}'"_s
                 .arg(g, QString::fromLatin1(date), QString::fromLatin1(group), QString::fromLatin1(login)));
        if (QByteArray(more) != "1 = 1")
            exec(u"UPDATE opng SET %1 WHERE GUID = '%2'"_s.arg(QString::fromLatin1(more), g));
        exec(u"INSERT INTO oppo SET GUID = '%1-1', GUIDNg = '%1', idnoper = (SELECT idn FROM opng WHERE GUID = '%1'), "
             u"IdnTowr = '{T1}', ilosc = 1, cenanet = 10, wartnet = 10"_s.arg(g));
    }
    // The users' statements account of the clerk's session.
    TSQLConnection &statementsAccount()
    {
        if (!statements) {
            auto r = clerk->ExecuteQuery(u"CALL _sys_statements_password()"_s);
            statementsUser = VarToStr(r->Value(0, 1));
            QStringList params;
            for (const QString &p : conn->Params()) {
                if (p.startsWith(QLatin1String("User_Name=")))
                    params << u"User_Name="_s + statementsUser;
                else if (p.startsWith(QLatin1String("Password=")))
                    params << u"Password="_s + VarToStr(r->Value(0, 0));
                else
                    params << p;
            }
            statements = std::make_unique<TSQLConnection>();
            statements->SetParams(params);
            statements->Open();
        }
        return *statements;
    }
    // Runs the statements (split at ";;") on the connection: the server's
    // refusal, or else the texts of the last answer's first row (a routine
    // that answers why it changed nothing).
    static QString answer(TSQLConnection &c, const QString &sqls)
    {
        QString last;
        for (const QString &sql : sqls.split(u";;"_s)) {
            try {
                auto r = c.ExecuteQuery(sql.trimmed());
                if (r && r->RowCount() > 0 && r->ColumnCount() > 0) {
                    QStringList cells;
                    for (int i = 0; i < r->ColumnCount(); ++i)
                        cells << VarToStr(r->Value(0, i));
                    last = cells.join(u'|');
                }
            } catch (const std::exception &e) {
                return QString::fromUtf8(e.what());
            }
        }
        return last;
    }
    // What a change could touch: the documents, their positions, the
    // movement rows, the numbers taken, the ledger lines and the activity log.
    QStringList stored()
    {
        return StoredRows(*conn, {u"SELECT GUID, rodzaj, nrdokfin, netto, brutto, deleted, status, status_obieg, statusEDI, "
                                  u"statusEmail, statusKSeF, zaksiegowana, datadekretacji, dataplatnosci, sposobplatn, "
                                  u"opis, uwagi, odpowiada, idnuser, ugrpGUID FROM opng ORDER BY GUID"_s,
                                  u"SELECT GUID, GUIDNg, IdnTowr, ilosc, cenanet, wartnet, deleted FROM oppo ORDER BY GUID"_s,
                                  u"SELECT COUNT(*) FROM oppo_mag"_s, u"SELECT COUNT(*) FROM numdok_taken"_s,
                                  u"SELECT COUNT(*) FROM zapisy"_s, u"SELECT COUNT(*) FROM log"_s});
    }
    QString idn(const char *guid) { return probe(u"SELECT idn FROM opng WHERE GUID = '%1'"_s.arg(QLatin1String(guid))); }
    std::unique_ptr<TestSessionAccount> account;
    std::unique_ptr<TSQLConnection> clerk, editor, own, statements;
    QString statementsUser;
};

// The edit copy's road to a document: opened, changed, applied; the copy
// cleared after.
QString copyRoad(const char *guid)
{
    return u"CALL Opng_E_init('EDIT', '%1', '', '', '');; UPDATE opng_e SET opis = 'zmiana' WHERE GUID = '%1';; "
           u"CALL opng_E_Let('Apply', '%1', '', '1')"_s.arg(QLatin1String(guid));
}

// Every road a clerk at level 2 ("Wprowadzanie") has to another user's or a
// hidden document, to the posted mark, the statuses and the marks, and to a
// closed period's document: each refused with its text, through his own
// session's account; the users' statements account writes nothing at all.
// The documents, positions, stock rows, numbers, ledger lines and the log
// stay as they were.
TEST_F(DocumentRightsGuard, AClerksAndTheStatementsAccountsChangesAreRefused)
{
    struct Case {
        const char *name;
        QString sql;
        QString refused;
    } cases[] = {
        // Another user's or a hidden document.
        {"the edit copy applied to another user's invoice", copyRoad("{OTHER}"), QString::fromUtf8(ReadOnly)},
        {"the edit copy applied to a hidden invoice", copyRoad("{HIDDEN}"), QString::fromUtf8(Hidden)},
        {"a hidden document closed by its GUID", u"CALL opng_zamknij('{HIDDEN}', 0, '', '')"_s,
         u"Nie ma dokumentu o identyfikatorze 0."_s},
        {"a hidden document closed by a typed idn", u"CALL opng_zamknij('', %1, '', '')"_s.arg(idn("{HIDDEN}")),
         u"Nie ma dokumentu o identyfikatorze %1."_s.arg(idn("{HIDDEN}"))},
        {"another user's document closed", u"CALL opng_zamknij('{OTHER}', 0, '', '')"_s,
         u"Nie masz uprawnień do zamykania dokumentów tego rodzaju."_s},
        {"another user's open invoice's total", u"UPDATE opng SET netto = 1 WHERE GUID = '{OTHER}'"_s,
         QString::fromUtf8(ReadOnly)},
        {"a hidden invoice's remarks", u"UPDATE opng SET uwagi = 'x' WHERE GUID = '{HIDDEN}'"_s, QString::fromUtf8(Hidden)},
        {"another user's position's quantity", u"UPDATE oppo SET ilosc = 5 WHERE GUIDNg = '{OTHER}'"_s,
         QString::fromUtf8(ReadOnly)},
        {"a position added to another user's invoice",
         u"INSERT INTO oppo SET GUID = '{X1}', GUIDNg = '{OTHER}', idnoper = %1, ilosc = 1"_s.arg(idn("{OTHER}")),
         QString::fromUtf8(ReadOnly)},
        {"another user's position deleted", u"DELETE FROM oppo WHERE GUIDNg = '{OTHER}'"_s, QString::fromUtf8(ReadOnly)},
        {"another user's invoice to the bin", u"UPDATE opng SET deleted = 1 WHERE GUID = '{OTHER}'"_s,
         QString::fromUtf8(NoDelete)},
        {"the clerk's group moved onto a hidden invoice", u"UPDATE opng SET ugrpGUID = 'G1' WHERE GUID = '{HIDDEN}'"_s,
         QString::fromUtf8(Hidden)},
        // The posted mark.
        {"the posted mark taken from a document without ledger lines",
         u"UPDATE opng SET zaksiegowana = 0 WHERE GUID = '{POSTED}'"_s, QString::fromUtf8(PostedRoad)},
        {"the posted mark set on another user's document", u"UPDATE opng SET zaksiegowana = 1 WHERE GUID = '{OTHER}'"_s,
         QString::fromUtf8(PostedRoad)},
        {"the posting date written", u"UPDATE opng SET datadekretacji = NOW() WHERE GUID = '{OTHER}'"_s,
         QString::fromUtf8(PostedRoad)},
        {"a posted document's total", u"UPDATE opng SET netto = 5 WHERE GUID = '{POSTED}'"_s, QString::fromUtf8(Posted)},
        {"the posted mark made by the routine without the right",
         u"CALL opng_status_zmien('DEKRETACJA', '{POSTED}', 1, '', '')"_s,
         u"Nie masz uprawnień do dekretacji dokumentów."_s},
        // Statuses and marks.
        {"a closed document reopened by zelto_set_status", u"CALL zelto_set_status('SET', 'opng', '{SHUT}', 0, '', '', '')"_s,
         u"Nie masz uprawnień do zmiany statusu dla tego rodzaju dokumentu!"_s},
        {"a closed document reopened by a plain update", u"UPDATE opng SET status = 0 WHERE GUID = '{SHUT}'"_s,
         QString::fromUtf8(MarkRoad)},
        {"the flow status", u"UPDATE opng SET status_obieg = 5 WHERE GUID = '{OTHER}'"_s, QString::fromUtf8(MarkRoad)},
        {"the EDI mark", u"UPDATE opng SET statusEDI = 2 WHERE GUID = '{OTHER}'"_s, QString::fromUtf8(MarkRoad)},
        {"the mail mark", u"UPDATE opng SET statusEmail = 1 WHERE GUID = '{OTHER}'"_s, QString::fromUtf8(MarkRoad)},
        {"the KSeF mark", u"UPDATE opng SET statusKSeF = 1 WHERE GUID = '{OTHER}'"_s, QString::fromUtf8(MarkRoad)},
        {"a closed period's document's status", u"UPDATE opng SET status = 3 WHERE GUID = '{CLOSED}'"_s,
         QString::fromUtf8(MarkRoad)},
        {"a closed period's document's KSeF mark", u"UPDATE opng SET statusKSeF = 2 WHERE GUID = '{CLOSED}'"_s,
         QString::fromUtf8(MarkRoad)},
        {"the status by the register's routine without the right",
         u"CALL opng_status_zmien('STATUS', '{OTHER}', 2, '', '')"_s,
         u"Nie masz uprawnień do zmiany statusu dla tego rodzaju dokumentu!"_s},
        // A closed period's document in what it says.
        {"a closed period's payment date", u"UPDATE opng SET dataplatnosci = '2026-04-01' WHERE GUID = '{CLOSED}'"_s,
         QString::fromUtf8(Closed)},
        {"a closed period's payment form", u"UPDATE opng SET sposobplatn = 2 WHERE GUID = '{CLOSED}'"_s,
         QString::fromUtf8(Closed)},
        {"a closed period's description", u"UPDATE opng SET opis = 'x' WHERE GUID = '{CLOSED}'"_s, QString::fromUtf8(Closed)},
        {"a closed period's remarks", u"UPDATE opng SET uwagi = 'x' WHERE GUID = '{CLOSED}'"_s, QString::fromUtf8(Closed)},
        {"a closed period's responsible person", u"UPDATE opng SET odpowiada = 'ewa' WHERE GUID = '{CLOSED}'"_s,
         QString::fromUtf8(Closed)},
    };
    const QStringList before = stored();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString shown = answer(*clerk, c.sql);
        EXPECT_TRUE(shown.contains(c.refused)) << shown.toStdString();
        answer(*clerk, u"CALL opng_E_Let('Clear', '{OTHER}', '', '1');; CALL opng_E_Let('Clear', '{HIDDEN}', '', '1')"_s);
        EXPECT_FALSE(answer(statementsAccount(), c.sql).isEmpty());
        EXPECT_EQ(stored(), before);
    }
}

// The same roads for a person who holds the rights: a change of another
// user's document, the edit copy's apply, the close, the register's status,
// flow, EDI, mail and posted marks through their routines; the group rule
// and the roads of the marks hold for him too, and so does the closed
// period without "opng|EditPoCzasie".
TEST_F(DocumentRightsGuard, APersonWithTheRightsChangesThroughTheRoads)
{
    answer(*editor, copyRoad("{OTHER}"));
    answer(*editor, u"CALL opng_E_Let('Clear', '{OTHER}', '', '1')"_s);
    EXPECT_EQ(answer(*editor, u"UPDATE opng SET netto = 20 WHERE GUID = '{OTHER}'"_s), QString());
    EXPECT_EQ(probe(u"SELECT CONCAT(CAST(netto AS DECIMAL(19,0)), '|', opis) FROM opng WHERE GUID = '{OTHER}'"_s),
              u"20|zmiana"_s);
    EXPECT_TRUE(answer(*editor, u"CALL opng_status_zmien('STATUS', '{SHUT}', 0, '', '')"_s).startsWith(u"1|"_s));
    EXPECT_TRUE(answer(*editor, u"CALL opng_zamknij('{OTHER}', 0, '', '')"_s).startsWith(u"1|"_s));
    EXPECT_TRUE(answer(*editor, u"CALL opng_status_zmien('OBIEG', '{OTHER}', 5, '', '')"_s).startsWith(u"1|"_s));
    EXPECT_TRUE(answer(*editor, u"CALL opng_status_edi_zmien('{OTHER}', 2)"_s).startsWith(u"1|"_s));
    EXPECT_TRUE(answer(*editor, u"CALL opng_status_zmien('EMAIL', '{OTHER}', 1, '', '')"_s).startsWith(u"1|"_s));
    EXPECT_EQ(answer(*editor, u"CALL zelto_set_status('SET', 'opng', '{SHUT}', 2, '', '', '')"_s), QString());
    EXPECT_EQ(probe(u"SELECT CONCAT_WS('|', status, status_obieg, statusEDI, statusEmail) FROM opng WHERE GUID = '{OTHER}'"_s),
              u"3|5|2|1"_s);
    EXPECT_EQ(probe(u"SELECT status FROM opng WHERE GUID = '{SHUT}'"_s), u"2"_s);
    // The posted mark follows the document's ledger lines.
    EXPECT_TRUE(answer(*editor, u"CALL opng_status_zmien('DEKRETACJA', '{POSTED}', 1, '', '')"_s).startsWith(u"1|"_s));
    EXPECT_EQ(probe(u"SELECT zaksiegowana FROM opng WHERE GUID = '{POSTED}'"_s), u"0"_s);
    exec("INSERT INTO zapisy SET GUID = UUID(), idnoper = '{OTHER}'");
    EXPECT_TRUE(answer(*editor, u"CALL opng_status_zmien('DEKRETACJA', '{OTHER}', 1, '', '')"_s).startsWith(u"1|"_s));
    EXPECT_EQ(probe(u"SELECT zaksiegowana FROM opng WHERE GUID = '{OTHER}'"_s), u"1"_s);

    // Held for him too: a hidden document, a mark by a plain update, a
    // closed period's document.
    EXPECT_TRUE(answer(*editor, u"UPDATE opng SET netto = 1 WHERE GUID = '{HIDDEN}'"_s).contains(QString::fromUtf8(Hidden)));
    EXPECT_TRUE(answer(*editor, u"UPDATE opng SET status = 1 WHERE GUID = '{SHUT}'"_s).contains(QString::fromUtf8(MarkRoad)));
    EXPECT_TRUE(answer(*editor, u"UPDATE opng SET opis = 'x' WHERE GUID = '{CLOSED}'"_s).contains(QString::fromUtf8(Closed)));
    // Marks stay free after closing through their routines.
    EXPECT_TRUE(answer(*editor, u"CALL opng_status_zmien('OBIEG', '{CLOSED}', 5, '', '')"_s).startsWith(u"1|"_s));
    GrantServerRight(*conn, Db().Name(), u"K"_s, u"opng|EditPoCzasie"_s, 1);
    EXPECT_EQ(answer(*editor, u"UPDATE opng SET opis = 'po terminie' WHERE GUID = '{CLOSED}'"_s), QString());

    // Level 3: his own documents only.
    EXPECT_EQ(answer(*own, u"UPDATE opng SET netto = 7 WHERE GUID = '{TOMEK}'"_s), QString());
    EXPECT_EQ(answer(*own, u"UPDATE oppo SET ilosc = 7 WHERE GUIDNg = '{TOMEK}'"_s), QString());
    EXPECT_TRUE(answer(*own, u"UPDATE opng SET netto = 7 WHERE GUID = '{SHUT}'"_s).contains(QString::fromUtf8(NotOwn)));
    EXPECT_TRUE(answer(*own, u"UPDATE opng SET deleted = 1 WHERE GUID = '{TOMEK}'"_s).contains(QString::fromUtf8(NoDelete)));
}

// A clerk at level 2 enters a new document as the saves write it (the
// placeholder, its header, positions added and changed, its totals): his
// connection finishes it; afterwards another connection of his session
// account, as a later session, only reads it.
TEST_F(DocumentRightsGuard, AClerkFinishesTheDocumentHeEnters)
{
    const QString steps[] = {
        u"INSERT INTO opng SET GUID = '{NEW}', rodzaj = 1, nrdokfin = 'LOCKED', nrdokmag = 'LOCKED', deleted = 1, "
        u"datawystaw = '2026-03-12', datasprzed = '2026-03-12', datawplywu = '2026-03-12', ugrpGUID = 'G1', "
        u"idnuser = 'ewa'"_s,
        u"INSERT INTO oppo SET GUID = '{NEW}-1', GUIDNg = '{NEW}', idnoper = LAST_INSERT_ID(), IdnTowr = '{T1}', "
        u"ilosc = 1"_s,
        u"UPDATE opng SET deleted = 0, netto = 10, brutto = 12.3 WHERE GUID = '{NEW}'"_s,
        u"INSERT INTO oppo SET GUID = '{NEW}-2', GUIDNg = '{NEW}', idnoper = (SELECT idn FROM opng WHERE GUID = '{NEW}'), "
        u"IdnTowr = '{T1}', ilosc = 2"_s,
        u"UPDATE oppo SET ilosc = 3 WHERE GUID = '{NEW}-2'"_s,
        u"UPDATE opng SET netto = 40, brutto = 49.2 WHERE GUID = '{NEW}'"_s,
    };
    for (const QString &sql : steps)
        EXPECT_EQ(answer(*clerk, sql), QString()) << sql.toStdString();
    auto later = account->Connect("E", "ewa");
    EXPECT_TRUE(answer(*later, u"UPDATE opng SET netto = 1 WHERE GUID = '{NEW}'"_s).contains(QString::fromUtf8(ReadOnly)));
    EXPECT_TRUE(answer(*later, u"UPDATE oppo SET ilosc = 9 WHERE GUIDNg = '{NEW}'"_s).contains(QString::fromUtf8(ReadOnly)));
    EXPECT_EQ(probe(u"SELECT CONCAT(CAST(netto AS DECIMAL(19,0)), '|', (SELECT CAST(SUM(ilosc) AS DECIMAL(19,0)) FROM oppo "
                    u"WHERE GUIDNg = '{NEW}')) FROM opng "
                    u"WHERE GUID = '{NEW}'"_s),
              u"40|4"_s);
}

// A document a station inserts whole, not as a new document's placeholder,
// or a placeholder it makes a document, is judged as a change of a stored
// one as it would become: the kind's right to enter it, the closed period,
// no posted mark, status mark or settlement figure of its own. Each insert
// refused with its text for the clerk; the users' statements account
// writes nothing; no row stays behind (a statement of many rows takes them
// all back).
TEST_F(DocumentRightsGuard, AStationsInsertOfAFinishedDocumentIsJudged)
{
    GrantServerRight(*conn, Db().Name(), u"E"_s, u"opng|rodzaj|ZT"_s, 1);
    // A sale as the clerk may enter it, with one column added.
    const auto sale = [](const char *guid, const char *more) {
        return u"INSERT INTO opng SET GUID = '%1', rodzaj = 1, datawystaw = '2026-03-12', datasprzed = '2026-03-12', "
               u"datawplywu = '2026-03-12', netto = 10, brutto = 12.3, ugrpGUID = 'G1', idnuser = 'ewa', %2"_s
            .arg(QLatin1String(guid), QLatin1String(more));
    };
    // A placeholder the clerk makes a document with the columns given.
    const auto completed = [](const char *set) {
        return u"INSERT INTO opng SET GUID = '{PH}', rodzaj = 1, nrdokfin = 'LOCKED', nrdokmag = 'LOCKED', deleted = 1, "
               u"datawystaw = '2026-03-12', datasprzed = '2026-03-12', datawplywu = '2026-03-12', ugrpGUID = 'G1';; "
               u"UPDATE opng SET deleted = 0, nrdokfin = '', nrdokmag = '', %1 WHERE GUID = '{PH}'"_s
            .arg(QLatin1String(set));
    };
    struct Case {
        const char *name;
        QString sql;
        QString refused;
    } cases[] = {
        {"a purchase invoice at the kind's level 1",
         u"INSERT INTO opng SET GUID = '{N}', rodzaj = 5, nrdokfin = 'ZK 1', datawystaw = '2026-03-12', "
         u"datasprzed = '2026-03-12', datawplywu = '2026-03-12', brutto = 12.3"_s,
         QString::fromUtf8(NoIssue)},
        {"a sale of a closed period", sale("{N}", "opis = 'x'").replace(u"2026-03-12"_s, u"2026-01-10"_s),
         QString::fromUtf8(Closed)},
        {"a sale posted", sale("{N}", "zaksiegowana = 1"), QString::fromUtf8(PostedRoad)},
        {"a sale dated for posting", sale("{N}", "datadekretacji = '2026-03-12'"), QString::fromUtf8(PostedRoad)},
        {"a sale closed", sale("{N}", "status = 3"), QString::fromUtf8(MarkRoad)},
        {"a sale with a flow status", sale("{N}", "status_obieg = 5"), QString::fromUtf8(MarkRoad)},
        {"a sale sent by EDI", sale("{N}", "statusEDI = 2"), QString::fromUtf8(MarkRoad)},
        {"a sale sent by mail", sale("{N}", "statusEmail = 1"), QString::fromUtf8(MarkRoad)},
        {"a sale sent to KSeF", sale("{N}", "statusKSeF = 1"), QString::fromUtf8(MarkRoad)},
        {"a sale with its transfer sent", sale("{N}", "status_przelewu = 1, wyslano_przelew = 1"),
         QString::fromUtf8(MarkRoad)},
        {"a sale settled in full", sale("{N}", "CRozliczone = 12.3, CRozliczoneWal = 12.3"), QString::fromUtf8(Settled)},
        {"a sale marked settled", sale("{N}", "rozliczone = 1, datarozliczenia = '2026-03-12'"),
         QString::fromUtf8(Settled)},
        {"a sale with interest charged", sale("{N}", "odsetki = 4, wystawiono_note_ods = 1"), QString::fromUtf8(Settled)},
        {"a sale marked as its advance settled", sale("{N}", "Is_RO = 1"), QString::fromUtf8(Settled)},
        {"a copy of a posted document by INSERT ... SELECT",
         u"INSERT INTO opng (GUID, rodzaj, datawystaw, datasprzed, datawplywu, netto, brutto, ugrpGUID, zaksiegowana, "
         u"datadekretacji) SELECT '{N}', rodzaj, datawystaw, datasprzed, datawplywu, netto, brutto, ugrpGUID, "
         u"zaksiegowana, datawystaw FROM opng WHERE GUID = '{POSTED}'"_s,
         QString::fromUtf8(PostedRoad)},
        {"a plain sale beside a posted one in one statement",
         u"INSERT INTO opng (GUID, rodzaj, datawystaw, ugrpGUID, zaksiegowana) VALUES "
         u"('{N2}', 1, '2026-03-12', 'G1', 0), ('{N3}', 1, '2026-03-12', 'G1', 1)"_s,
         QString::fromUtf8(PostedRoad)},
        {"a posted sale by REPLACE", sale("{N}", "zaksiegowana = 1").replace(u"INSERT"_s, u"REPLACE"_s),
         QString::fromUtf8(PostedRoad)},
        {"a closed sale by an insert that would update a duplicate",
         sale("{N}", "status = 3") + u" ON DUPLICATE KEY UPDATE opis = 'x'"_s, QString::fromUtf8(MarkRoad)},
        {"a placeholder made a purchase at level 1", completed("rodzaj = 5"), QString::fromUtf8(NoIssue)},
        {"a placeholder made a posted sale", completed("zaksiegowana = 1"), QString::fromUtf8(PostedRoad)},
        {"a placeholder made a settled sale", completed("CRozliczone = 12.3, rozliczone = 1"),
         QString::fromUtf8(Settled)},
        {"a placeholder made a sale of a closed period", completed("datawystaw = '2026-01-10', datasprzed = '2026-01-10'"),
         QString::fromUtf8(Closed)},
    };
    const QStringList before = stored();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString shown = answer(*clerk, c.sql);
        EXPECT_TRUE(shown.contains(c.refused)) << shown.toStdString();
        exec("DELETE FROM opng WHERE GUID = '{PH}'");
        EXPECT_FALSE(answer(statementsAccount(), c.sql).isEmpty());
        EXPECT_EQ(stored(), before);
    }
}

// The same new documents entered by the roads that may: the clerk's plain
// sale and the placeholder he makes one; the marks a routine that checked
// its right writes into its new document (a copy keeps the source's flow
// and mail marks, a settlement document is dated for posting); a closed
// period's document with "opng|EditPoCzasie"; the owners' loads as given.
TEST_F(DocumentRightsGuard, NewDocumentsEnteredByTheirRoads)
{
    EXPECT_EQ(answer(*clerk, u"INSERT INTO opng SET GUID = '{N}', rodzaj = 1, datawystaw = '2026-03-12', "
                             u"datasprzed = '2026-03-12', datawplywu = '2026-03-12', netto = 10, brutto = 12.3, "
                             u"ugrpGUID = 'G1', idnuser = 'ewa', nierozliczony = 2, datadekretacji = '0000-00-00'"_s),
              QString());
    EXPECT_EQ(answer(*clerk, u"UPDATE opng SET netto = 20 WHERE GUID = '{N}'"_s), QString());
    EXPECT_EQ(answer(*clerk, u"INSERT INTO opng SET GUID = '{PH}', rodzaj = 1, nrdokfin = 'LOCKED', nrdokmag = 'LOCKED', "
                             u"deleted = 1, status = 3, ugrpGUID = 'G1';; "
                             u"UPDATE opng SET deleted = 0, nrdokfin = '', nrdokmag = '', datawystaw = '2026-03-12', "
                             u"status = 1 WHERE GUID = '{PH}'"_s),
              QString());
    EXPECT_EQ(probe(u"SELECT CONCAT_WS('|', CAST(netto AS DECIMAL(19,0)), (SELECT status FROM opng WHERE GUID = '{PH}')) "
                    u"FROM opng WHERE GUID = '{N}'"_s),
              u"20|1"_s);

    exec("UPDATE opng SET status_obieg = 5, statusEmail = 1 WHERE GUID = '{OTHER}'");
    const QString copied =
        answer(*editor, u"CALL opng_clone('{OTHER}', '{C0000000-0000-0000-0000-000000000001}', '2026-03-20', NULL, "
                        u"NULL, 0, 0)"_s);
    EXPECT_TRUE(copied.startsWith(u"{C0000000-0000-0000-0000-000000000001}|"_s)) << copied.toStdString();
    EXPECT_EQ(probe(u"SELECT CONCAT_WS('|', status_obieg, statusEmail, zaksiegowana) FROM opng "
                    u"WHERE GUID = '{C0000000-0000-0000-0000-000000000001}'"_s),
              u"5|1|0"_s);
    exec("INSERT IGNORE INTO kontrah (GUID, symbol, nazwa) VALUES ('{K1}', 'K1', 'Kontrahent K1')");
    GrantServerRight(*conn, Db().Name(), u"K"_s, u"opng|rodzaj|RO"_s, 2);
    const QString ro = answer(*editor, u"CALL rozrach_dokument_zapisz('', '43', '{K1}', '100', '2026-03-12', "
                                       u"'2026-03-26', '', 'RO 1', '', '', '', '0', '1', '0')"_s);
    EXPECT_TRUE(ro.endsWith(u"|43|RO 1"_s)) << ro.toStdString();
    EXPECT_EQ(probe(u"SELECT CONCAT_WS('|', zaksiegowana, datadekretacji) FROM opng WHERE nrdokfin = 'RO 1'"_s),
              u"0|2026-03-12"_s);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM %1._opng_mark_roads"_s.arg(account->Auth())), u"0"_s);

    const char *closed = "INSERT INTO opng SET GUID = '{SHUT2}', rodzaj = 1, datawystaw = '2026-01-10', "
                         "datasprzed = '2026-01-10', datawplywu = '2026-01-10', ugrpGUID = 'G1'";
    EXPECT_TRUE(answer(*editor, QString::fromLatin1(closed)).contains(QString::fromUtf8(Closed)));
    GrantServerRight(*conn, Db().Name(), u"K"_s, u"opng|EditPoCzasie"_s, 1);
    EXPECT_EQ(answer(*editor, QString::fromLatin1(closed)), QString());
    // The owners' own loads stand as given.
    exec("INSERT INTO opng SET GUID = '{LOAD}', rodzaj = 1, datawystaw = '2026-01-10', zaksiegowana = 1, status = 3, "
         "CRozliczone = 5");
    EXPECT_EQ(probe(u"SELECT CONCAT_WS('|', zaksiegowana, status) FROM opng WHERE GUID = '{LOAD}'"_s), u"1|3"_s);
}

// The edit copy's new document is judged by its own kind: a storekeeper
// who enters warehouse documents and only reads sales saves a new goods
// receipt through the copy, and is refused a new sale there as on any road.
TEST_F(DocumentRightsGuard, TheEditCopysNewDocumentIsJudgedByItsOwnKind)
{
    GrantServerRight(*conn, Db().Name(), u"E"_s, u"opng|rodzaj|ST"_s, 1);
    GrantServerRight(*conn, Db().Name(), u"E"_s, u"opng|rodzaj|MG"_s, 2);
    const auto road = [](const char *guid, int kind) {
        return u"CALL Opng_E_init('INSERT', '%1', '', '', '');; UPDATE opng_e SET rodzaj = %2, datawystaw = '2026-03-12', "
               u"datasprzed = '2026-03-12', datawplywu = '2026-03-12', kontrGUID = '{K1}' WHERE GUID = '%1';; "
               u"CALL opng_E_Let('Apply', '%1', '', '1')"_s
            .arg(QLatin1String(guid))
            .arg(kind);
    };
    answer(*clerk, road("{PZ}", 10));
    EXPECT_EQ(probe(u"SELECT CONCAT_WS('|', rodzaj, deleted) FROM opng WHERE GUID = '{PZ}'"_s), u"10|0"_s);
    const QString sale = answer(*clerk, road("{FS}", 1));
    EXPECT_TRUE(sale.contains(u"opng|rodzaj|ST"_s)) << sale.toStdString();
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM opng WHERE GUID = '{FS}'"_s), u"0"_s);
    answer(*clerk, u"CALL opng_E_Let('Clear', '{PZ}', '', '1');; CALL opng_E_Let('Clear', '{FS}', '', '1')"_s);
}

// The routines that answer a document's number and positions answer none of
// a document the register's group rule hides: the mail's subject, and the
// positions of a planted list of warehouse documents to take over.
TEST_F(DocumentRightsGuard, RoutinesAnswerNothingOfAHiddenDocument)
{
    EXPECT_TRUE(answer(*clerk, u"CALL zelto_document_by_mail_tool('INFO', '{OTHER}', '', '', '', '', '')"_s)
                    .contains(u"FV {OTHER}"_s));
    EXPECT_EQ(answer(*clerk, u"CALL zelto_document_by_mail_tool('INFO', '{HIDDEN}', '', '', '', '', '')"_s), u"||1"_s);
    exec("UPDATE opng SET rodzaj = 10 WHERE GUID IN ('{HIDDEN}', '{TOMEK}')");
    ASSERT_EQ(answer(*clerk, u"CALL Opng_E_init('INSERT', '{FV}', '', '', '');; "
                             u"UPDATE opng_e SET rodzaj = 1, kontrGUID = '{K1}' WHERE GUID = '{FV}'"_s),
              QString());
    answer(*clerk, u"CALL oppo_E_Editor_WZPZ('Init', '{FV}', '', '')"_s);
    answer(*clerk, u"DELETE FROM t_opng_e_wzpz;; INSERT INTO t_opng_e_wzpz (GUID) VALUES ('{HIDDEN}'), ('{TOMEK}')"_s);
    auto r = clerk->ExecuteQuery(u"CALL oppo_E_Editor_WZPZ('select.detail', '{FV}', '', '')"_s);
    QStringList seen;
    for (int i = 0; i < r->RowCount(); ++i)
        seen << VarToStr(r->Value(i, 0));
    EXPECT_EQ(seen, QStringList{u"{TOMEK}-1"_s});
    answer(*clerk, u"CALL opng_E_Let('Clear', '{FV}', '', '1')"_s);
}

// Every column of a document's header that a clerk's statement could change
// is held: a change of each, on another user's document, is refused and the
// row stays; only the columns other documents and checks write stay free.
TEST_F(DocumentRightsGuard, EveryHeaderColumnButTheFreeOnesIsHeld)
{
    const QSet<QString> free = {
        u"idn"_s, u"guid"_s, u"localtime"_s, u"lockflag"_s, u"creatorguid"_s, u"create_at"_s, u"nrwewn_int"_s,
        u"nrdokfin_norm"_s, u"nrwewn_norm"_s, u"nrdokfin_uq"_s, u"crozliczone"_s, u"crozliczonewal"_s, u"rozliczone"_s,
        u"nierozliczony"_s, u"datarozliczenia"_s, u"zaplacono"_s, u"is_ro"_s,
        u"wystawiono_note_ods"_s, u"odsetki"_s, u"odsetki_kredyt"_s, u"blokadadatyrozlicz"_s,
        u"data_vat_wg_rozlicz"_s, u"fvrudowz"_s, u"netto_bez_zaliczki"_s, u"wartmag"_s, u"ewidenc"_s,
        u"koszt_nabycia"_s, u"ilepoz"_s, u"ilepozzreal"_s, u"objetosc"_s, u"calc_ver"_s, u"validvat_date"_s,
        u"data_weryfikacji"_s, u"lp_ks_podawcza"_s, u"lp_ks_podawcza_str"_s, u"paragon_printed"_s,
        u"korekta_data_potw"_s, u"poletechniczne"_s};
    auto columns = conn->ExecuteQuery(
        u"SELECT COLUMN_NAME, DATA_TYPE, IFNULL(CHARACTER_MAXIMUM_LENGTH, 0) FROM information_schema.COLUMNS "
        u"WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'opng' AND EXTRA NOT LIKE '%%GENERATED%%' "
        u"ORDER BY ORDINAL_POSITION"_s);
    const QStringList before = StoredRows(*conn, {u"SELECT * FROM opng WHERE GUID = '{OTHER}'"_s});
    for (int i = 0; i < columns->RowCount(); ++i) {
        const QString name = VarToStr(columns->Value(i, 0));
        if (free.contains(name.toLower()))
            continue;
        const QString type = VarToStr(columns->Value(i, 1)).toLower();
        const QString col = u"`%1`"_s.arg(name);
        QString value;
        if (type.contains(u"char"_s) || type.contains(u"text"_s))
            value = u"LEFT(CONCAT('x', IFNULL(%1, '')), %2)"_s.arg(col).arg(qMax(1, VarToStr(columns->Value(i, 2)).toInt()));
        else if (type == u"date"_s || type.startsWith(u"datetime"_s) || type.startsWith(u"timestamp"_s))
            value = u"IFNULL(%1, '2026-01-01') + INTERVAL 1 DAY"_s.arg(col);
        else if (type.contains(u"blob"_s))
            value = u"CONCAT('x', IFNULL(%1, ''))"_s.arg(col);
        else
            value = u"IF(IFNULL(%1, 0) = 0, 1, 0)"_s.arg(col);
        SCOPED_TRACE(name.toStdString());
        // The rights' refusal, a mark's or the posted mark's road, or the
        // numbers' own guard.
        const QString shown = answer(*clerk, u"UPDATE opng SET %1 = %2 WHERE GUID = '{OTHER}'"_s.arg(col, value));
        EXPECT_TRUE(shown.contains(QString::fromUtf8(ReadOnly)) || shown.contains(QString::fromUtf8(NoDelete))
                    || shown.contains(QString::fromUtf8(MarkRoad)) || shown.contains(QString::fromUtf8(PostedRoad))
                    || (name.startsWith(u"nr"_s, Qt::CaseInsensitive) && shown.contains(u"umer"_s)))
            << shown.toStdString();
    }
    EXPECT_EQ(StoredRows(*conn, {u"SELECT * FROM opng WHERE GUID = '{OTHER}'"_s}), before);
}

}   // namespace document_rights
