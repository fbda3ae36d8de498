// The register's status marks as the server changes them: the status of
// the checked rows (rows at the status skipped, unlogged), the fiscal-print
// mark by the two rights (the unlock right takes back only the mark 2 and
// never sets it, also against the program's own account), the approval of
// registry-office documents without remarks, and the routine's refusals.

#include "trade/registers/OperacjeNaglowek.h"
#include "trade/registers/OperacjeStatus.h"

#include "trade/documents/OperKinds.h"
#include "trade/documents/tests/DocumentFixture.h"
#include "trade/documents/tests/SessionAccount.h"
#include "trade/registers/tests/ServerRights.h"

#include "core/Variant.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/DBTypes.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"



#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

class OperacjeStatus : public DocumentController {
protected:
    void SetUp() override
    {
        DocumentController::SetUp();
        exec("DELETE FROM log");
        LogProgramSession();
        DropServerRights(*conn, Db().Name(), u"E"_s);
    }
    void grant(const QString &Key, int Level) { GrantServerRight(*conn, Db().Name(), u"E"_s, Key, Level); }
    void document(const char *guid, int idn, int kind, const char *extra = "")
    {
        exec(u"INSERT INTO opng SET GUID = '%1', idn = %2, rodzaj = %3, grupaoper = %4, status = 0, nrdokfin = "
             u"'%2/2026', DataWplywu = '2026-03-10', DataWystaw = '2026-03-10', DataSprzed = '2026-03-10'"_s
                 .arg(QString::fromLatin1(guid))
                 .arg(idn)
                 .arg(kind)
                 .arg(GrupaOfRodzaj(kind)));
        if (*extra)
            exec(u"UPDATE opng SET %1 WHERE GUID = '%2'"_s.arg(QString::fromUtf8(extra), QString::fromLatin1(guid)));
    }
    QString column(const char *Column)
    {
        return probe(u"SELECT GROUP_CONCAT(CONCAT(idn, ':', IFNULL(%1, 'NULL')) ORDER BY idn) FROM opng"_s.arg(
            QString::fromLatin1(Column)));
    }
    QString logRows()
    {
        return probe(u"SELECT GROUP_CONCAT(CONCAT(GUIDlink, '|', miejsce, '|', czynnosc, '|', info) ORDER BY idn) "
                     u"FROM log"_s);
    }
    std::unique_ptr<TJSQLClientDataSet> view()
    {
        auto ds = std::make_unique<TJSQLClientDataSet>();
        ds->SetSQLConnection(conn.get());
        ds->SetCommandText(
            u"SELECT GUID, idn, rodzaj, status, status_obieg, paragon_printed FROM opng ORDER BY idn"_s);
        ds->Open();
        return ds;
    }
    QList<TBookmark> everyRow(TDataSet *ds)
    {
        QList<TBookmark> marks;
        for (ds->First(); !ds->Eof(); ds->Next())
            marks << ds->GetBookmark();
        ds->First();
        return marks;
    }
};

}   // namespace

// The chosen status reaches the rows that lack it; a row at it already is
// neither sent nor logged; the position comes back.
TEST_F(OperacjeStatus, TheCheckedRowsStatusSkipsRowsAtItAndLogsOnlyChanges)
{
    grant(StatusRightKey, 1);
    grant(RightsPathOfGrupa(kgST) + u"|status"_s, 1);
    document("{A}", 1, 1);
    document("{B}", 2, 1, "status = 2");
    document("{C}", 3, 1);
    document("{Z}", 4, 5);   // a purchase: no status right on its group
    auto ds = view();
    const QList<TBookmark> marks = everyRow(ds.get());
    ds->Next();
    QStringList refused;
    EXPECT_EQ(SetStatusOfRows(ds.get(), marks, 2, refused), 2);
    EXPECT_EQ(ds->FieldByName(u"idn"_s)->AsInteger(), 2) << "the position comes back";
    EXPECT_EQ(column("status"), u"1:2,2:2,3:2,4:0"_s);
    EXPECT_EQ(logRows(), u"{A}|2000|130|Zmiana statusu operacji,{C}|2000|130|Zmiana statusu operacji"_s);
    EXPECT_EQ(refused, QStringList{StatusRefusedText});
    // Sent again the server itself skips the row at the status.
    EXPECT_EQ(SetOpngStatus(u"{A}"_s, 2).Result, 2);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM log"_s), u"2"_s);
}

// The flow status: a value of the dictionary only, by its right, rows at
// it skipped; the log names the status.
TEST_F(OperacjeStatus, TheFlowStatusIsADictionaryValueSetByItsRight)
{
    document("{A}", 1, 1);
    document("{B}", 2, 1, "status_obieg = 3");
    auto ds = view();
    QStringList refused;
    EXPECT_EQ(SetFlowStatusOfRows(ds.get(), everyRow(ds.get()), 3, refused), 0);
    EXPECT_EQ(refused, QStringList{u"Brak uprawnień do zmiany statusu obiegu dokumentów!"_s});
    grant(FlowStatusRightKey, 1);
    refused.clear();
    EXPECT_EQ(SetFlowStatusOfRows(ds.get(), everyRow(ds.get()), 3, refused), 1);
    EXPECT_TRUE(refused.isEmpty());
    EXPECT_ANY_THROW(SetOpngFlowStatus(u"{A}"_s, 99)) << "not a flow status";
    EXPECT_EQ(column("status_obieg"), u"1:3,2:3"_s);
    EXPECT_EQ(logRows(), u"{A}|2000|130|Zmiana statusu obiegu na: \"Sprawdzony\""_s);
    auto list = OpngFlowStatusList();
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->Locate(u"Wartosc"_s, 3));
    EXPECT_EQ(list->FieldByName(u"Opis"_s)->AsString(), u"Sprawdzony"_s);
}

// Who may set and take back the fiscal-print mark, as the server judges it
// for the program's own account, whose direct writes the receipts' guard
// refuses.
TEST_F(OperacjeStatus, TheUnlockRightTakesBackOnlyAnUnfinishedPrint)
{
    document("{P2}", 1, 0, "paragon_printed = 2");
    document("{P1}", 2, 0, "paragon_printed = 1");
    document("{P0}", 3, 0);
    TestSessionAccount account(*conn, conn->Params(), Db().Name(), u"t133fisc_%1"_s.arg(::getpid()),
                               u"Fiskalny.133"_s);
    auto station = account.Connect("E", "ewa");
    const auto call = [&](const char *guid, int value) {
        auto r = station->ExecuteQuery(
            u"CALL opng_status_zmien('FISKALNY', '%1', %2, '', '')"_s.arg(QString::fromLatin1(guid)).arg(value));
        return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
    };
    // No right: nothing.
    EXPECT_EQ(call("{P2}", 0), u"3"_s);
    // The unlock right alone: the mark 2 only, never set.
    grant(FiscalUnlockRightKey, 1);
    struct Case {
        const char *guid;
        int value;
        const char *result;
    } unlockOnly[] = {{"{P1}", 0, "2"}, {"{P0}", 1, "3"}, {"{P2}", 1, "3"}, {"{P2}", 0, "1"}, {"{P2}", 0, "2"}};
    for (const Case &c : unlockOnly) {
        SCOPED_TRACE(u"%1 -> %2"_s.arg(QString::fromLatin1(c.guid)).arg(c.value).toStdString());
        EXPECT_EQ(call(c.guid, c.value), QString::fromLatin1(c.result));
    }
    EXPECT_EQ(column("paragon_printed"), u"1:0,2:1,3:0"_s);
    // The station's own writes stay refused, also with a table of the
    // routine's name of its own.
    try {
        station->ExecuteDirect(u"CREATE TEMPORARY TABLE _opng_fiscal_unlock (connection_id BIGINT, GUID VARCHAR(38))"_s);
        station->ExecuteDirect(u"INSERT INTO _opng_fiscal_unlock VALUES (CONNECTION_ID(), '{P1}')"_s);
    } catch (...) {
    }
    EXPECT_ANY_THROW(station->ExecuteDirect(u"UPDATE opng SET paragon_printed = 0 WHERE GUID = '{P1}'"_s));
    EXPECT_ANY_THROW(station->ExecuteDirect(
        u"INSERT INTO %1._opng_fiscal_unlock VALUES (CONNECTION_ID(), '{P1}')"_s.arg(account.Auth())));
    // The full right sets and takes back any mark; the log tells each.
    grant(FiscalRightKey, 1);
    EXPECT_EQ(call("{P0}", 1), u"1"_s);
    EXPECT_EQ(call("{P1}", 0), u"1"_s);
    EXPECT_EQ(column("paragon_printed"), u"1:0,2:0,3:1"_s);
    EXPECT_EQ(logRows(), u"{P2}|2000|130|Zdjęcie statusu \"fiskalny\",{P0}|2000|130|Ustawienie statusu \"fiskalny\","
                         u"{P1}|2000|130|Zdjęcie statusu \"fiskalny\""_s);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM `%1_auth`._opng_fiscal_unlock"_s.arg(Db().Name())), u"0"_s);
    // A receipt's other columns stay held also while the mark goes back.
    exec("UPDATE opng SET paragon_printed = 2 WHERE GUID = '{P1}'");
    EXPECT_ANY_THROW(station->ExecuteDirect(u"UPDATE opng SET paragon_printed = 0, netto = 1 WHERE GUID = '{P1}'"_s));
}

// The menu's offer of the two fiscal actions by the rights and the mark.
TEST_F(OperacjeStatus, TheFiscalActionsAreOfferedByTheRightsAndTheMark)
{
    struct Case {
        int full, unlock, printed;
        bool visible, set, clear;
    } cases[] = {{0, 0, 0, false, false, false}, {1, 0, 0, true, true, false}, {1, 0, 2, true, false, true},
                 {0, 1, 0, true, false, false},  {0, 1, 1, true, false, false}, {0, 1, 2, true, false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(u"%1 %2 %3"_s.arg(c.full).arg(c.unlock).arg(c.printed).toStdString());
        user->Levels[FiscalRightKey] = c.full;
        user->Levels[FiscalUnlockRightKey] = c.unlock;
        const TFiscalMarkOffer offer = FiscalMarkOffer(user.get(), c.printed);
        EXPECT_EQ(offer.Visible, c.visible);
        EXPECT_EQ(offer.SetEnabled, c.set);
        EXPECT_EQ(offer.ClearEnabled, c.clear);
    }
}

// The approval writes the text as it stands (quotes too) and the flow
// status 8 on registry-office documents without remarks only.
TEST_F(OperacjeStatus, TheApprovalLeavesDocumentsWithRemarksAlone)
{
    for (int g : {GrupaOfRodzaj(23), GrupaOfRodzaj(1)})
        grant(RightsPathOfGrupa(g), 4);
    document("{R}", 1, 23, "uwagi = 'do wyjaśnienia'");
    document("{E}", 2, 23);
    document("{S}", 3, 1);
    document("{W}", 4, 23, "uwagi = ''");
    auto ds = view();
    QStringList refused;
    const QString text = u"Zatwierdzony przez kierownika O'Brien \"X\"; DROP TABLE opng; -- "_s;
    EXPECT_EQ(ApproveRows(ds.get(), everyRow(ds.get()), text, refused), 2);
    EXPECT_TRUE(refused.isEmpty()) << refused.join(u"|"_s).toStdString();
    EXPECT_EQ(column("status_obieg"), u"1:0,2:8,3:0,4:8"_s);
    EXPECT_EQ(probe(u"SELECT uwagi FROM opng WHERE GUID = '{R}'"_s), u"do wyjaśnienia"_s);
    EXPECT_EQ(probe(u"SELECT uwagi FROM opng WHERE GUID = '{E}'"_s), text);
    EXPECT_EQ(logRows(), u"{E}|2000|130|Zmiana statusu obiegu na: \"Zatwierdzony przez kierownika\","
                         u"{W}|2000|130|Zmiana statusu obiegu na: \"Zatwierdzony przez kierownika\""_s);
}

// Hostile calls: unknown actions and values, a key that is text, the
// caller's open transaction, a person who is not logged.
TEST_F(OperacjeStatus, TheRoutineRefusesWhatItDoesNotKnow)
{
    grant(StatusRightKey, 1);
    grant(RightsPathOfGrupa(kgST) + u"|status"_s, 1);
    document("{A}", 1, 1);
    TestSessionAccount account(*conn, conn->Params(), Db().Name(), u"t133bad_%1"_s.arg(::getpid()), u"Zly.133"_s);
    auto station = account.Connect("E", "ewa");
    auto stranger = account.Connect(nullptr, nullptr);
    for (const char *args : {"'DELETE', '{A}', 1, '', ''", "'FISKALNY', '{A}', 5, '', ''", "'STATUS', '{A}', NULL, '', ''",
                             "'STATUS', '{A}', -1, '', ''", "'ZATWIERDZ', '{A}', 0, '  ', ''", "NULL, '{A}', 1, '', ''"}) {
        SCOPED_TRACE(args);
        EXPECT_ANY_THROW(station->ExecuteQuery(u"CALL opng_status_zmien(%1)"_s.arg(QString::fromLatin1(args))));
    }
    auto r = station->ExecuteQuery(u"CALL opng_status_zmien('STATUS', ''' OR 1=1 -- ', 2, '', '')"_s);
    EXPECT_EQ(VarToStr(r->Value(0, 0)), u"0"_s);
    EXPECT_ANY_THROW(stranger->ExecuteQuery(u"CALL opng_status_zmien('STATUS', '{A}', 2, '', '')"_s));
    station->ExecuteDirect(u"START TRANSACTION"_s);
    EXPECT_ANY_THROW(station->ExecuteQuery(u"CALL opng_status_zmien('STATUS', '{A}', 2, '', '')"_s));
    station->ExecuteDirect(u"ROLLBACK"_s);
    EXPECT_EQ(column("status"), u"1:0"_s);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM log"_s), u"0"_s);
}

// The header corrections as the server makes them: only the kinds each
// concerns, the rights of the old and the new kind, text stored as it
// stands, a log row per change.
TEST_F(OperacjeStatus, TheHeaderCorrectionsChangeOnlyTheirKinds)
{
    grant(RightsPathOfGrupa(GrupaOfRodzaj(23)), 4);
    grant(RightsPathOfGrupa(GrupaOfRodzaj(5)), 4);
    document("{Z23}", 1, 23);
    document("{Z29}", 2, 29);
    document("{K7}", 3, 7);
    document("{FE}", 4, 50);
    document("{FV}", 5, 1);
    // Kind 29 becomes a sale: without the sales right nothing changes.
    EXPECT_EQ(ChangePurchaseInvoiceToReceipts(u"{Z29}"_s).Result, 3);
    EXPECT_EQ(ChangePurchaseInvoiceToReceipts(u"{Z23}"_s).Result, 1);
    EXPECT_EQ(ChangePurchaseInvoiceToReceipts(u"{FV}"_s).Result, 2);
    EXPECT_EQ(probe(u"SELECT CONCAT(rodzaj, '/', FVRUdoWZ, '/', domagazynu) FROM opng WHERE GUID = '{Z23}'"_s),
              u"5/1/1"_s);
    grant(RightsPathOfGrupa(kgST), 4);
    grant(RightsPathOfGrupa(GrupaOfRodzaj(29)), 4);
    EXPECT_EQ(ChangePurchaseInvoiceToReceipts(u"{Z29}"_s).Result, 1);
    EXPECT_EQ(probe(u"SELECT CONCAT(rodzaj, '/', FVRUdoWZ, '/', zmagazynu) FROM opng WHERE GUID = '{Z29}'"_s),
              u"1/1/1"_s);
    grant(RightsPathOfGrupa(GrupaOfRodzaj(7)), 4);
    EXPECT_EQ(SetConfirmationDate(u"{K7}"_s, EncodeDate(2026, 4, 2)).Result, 1);
    EXPECT_EQ(SetConfirmationDate(u"{FV}"_s, EncodeDate(2026, 4, 2)).Result, 2);
    EXPECT_EQ(probe(u"SELECT CONCAT(korekta_data_potw, '|', data_vat) FROM opng WHERE GUID = '{K7}'"_s),
              u"2026-04-02|2026-04-02"_s);
    grant(RightsPathOfGrupa(GrupaOfRodzaj(50)), 4);
    const QString remarks = u"Towar \"eksportowy\" O'Brien; -- \\ ' DROP"_s;
    EXPECT_EQ(SetExportRemarks(u"{FE}"_s, remarks).Result, 1);
    EXPECT_EQ(SetExportRemarks(u"{FV}"_s, remarks).Result, 2);
    EXPECT_EQ(probe(u"SELECT uwagi FROM opng WHERE GUID = '{FE}'"_s), remarks);
    EXPECT_EQ(probe(u"SELECT IFNULL(uwagi, '') FROM opng WHERE GUID = '{FV}'"_s), QString());
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM log WHERE miejsce = 2000 AND czynnosc = 130"_s), u"4"_s);
}

// A change killed while it waits for the activity log leaves the mark as
// it was, no log row and no trust row for the receipts' guard.
TEST_F(OperacjeStatus, AKilledUnlockLeavesNothing)
{
    grant(FiscalRightKey, 1);
    document("{P}", 1, 0, "paragon_printed = 1");
    TestSessionAccount account(*conn, conn->Params(), Db().Name(), u"t133kill_%1"_s.arg(::getpid()),
                               u"Zabij.133"_s);
    auto victim = account.Connect("E", "ewa");
    EXPECT_EQ(KillCallWaitingForTable(*conn, *victim, u"log"_s, u"CALL opng_status_zmien('FISKALNY', '{P}', 0, '', '')"_s),
              QString())
        << "the change never waited for the log";
    EXPECT_EQ(column("paragon_printed"), u"1:1"_s);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM log"_s), u"0"_s);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM `%1_auth`._opng_fiscal_unlock"_s.arg(Db().Name())), u"0"_s);
}

namespace {

// The invoicing mark of goods notes: set and taken back with its log rows,
// refused for a note an invoice took over, without the kind's right or for
// a document the person does not see; the marked note is what the
// register shows as not to be invoiced, and the attach road refuses it.
TEST_F(OperacjeStatus, TheInvoicingMarkOfGoodsNotes)
{
    const QString auth = u"`%1_auth`"_s.arg(Db().Name());
    exec(u"DELETE FROM %1.grupy_osob WHERE osobaGUID = 'E'"_s.arg(auth));
    exec(u"INSERT INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('E', 'E'), ('E', '{G1}')"_s.arg(auth));
    grant(RightsPathOfGrupa(GrupaOfRodzaj(10)), 4);
    grant(RightsPathOfGrupa(GrupaOfRodzaj(1)), 4);
    document("{W}", 1, 10, "ugrpGUID = '{G1}'");
    document("{V}", 2, 10, "ugrpGUID = '{G1}'");
    document("{S}", 3, 1, "ugrpGUID = '{G1}'");
    document("{H}", 4, 10, "ugrpGUID = '{INNA}'");
    document("{F}", 5, 1, "ugrpGUID = '{G1}', nrdokfin = 'FV 5'");
    exec("INSERT INTO oppo (GUID, GUIDNg, idnoper, rodzaj, lp, ilosc, idnwz_guid) VALUES "
         "('{W-1}', '{W}', 1, 10, 1, 1, ''), ('{W-2}', '{W}', 1, 10, 2, 1, ''), "
         "('{V-1}', '{V}', 2, 10, 1, 1, '{F}'), ('{V-2}', '{V}', 2, 10, 2, 1, ''), "
         "('{H-1}', '{H}', 4, 10, 1, 1, '')");
    const auto marks = [this] {
        return probe(u"SELECT GROUP_CONCAT(GUID, '=', idnwz_guid ORDER BY GUID) FROM oppo"_s);
    };
    const QString open = marks();
    const struct {
        const char *Name, *Guid;
        int Result;
        const char *Message, *Positions;
    } cases[] = {
        {"an open note is marked", "{W}", 1, "",
         "{H-1}=,{V-1}={F},{V-2}=,{W-1}=niefakturowana,{W-2}=niefakturowana"},
        {"a marked note is taken back", "{W}", 1, "", ""},
        {"an attached note", "{V}", 4, "Dokument jest już podpięty.", ""},
        {"an invoice is no goods note", "{S}", 2, "", ""},
        {"another group's note", "{H}", 3, "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const TOpngStatusAnswer answer = SwitchOpngNotInvoiced(QString::fromLatin1(c.Guid));
        EXPECT_EQ(answer.Result, c.Result);
        if (*c.Message) {
            EXPECT_EQ(answer.Message, QString::fromUtf8(c.Message));
        }
        EXPECT_EQ(marks(), *c.Positions ? QString::fromLatin1(c.Positions) : open);
    }
    EXPECT_EQ(logRows(), u"{W}|3|3|Status = Niefakturowana,{W}|3|3|Status = Fakturowana"_s);
    grant(RightsPathOfGrupa(GrupaOfRodzaj(10)), 3);
    EXPECT_EQ(SwitchOpngNotInvoiced(u"{W}"_s).Result, 3) << "below level 4 of the kind";
    grant(RightsPathOfGrupa(GrupaOfRodzaj(10)), 4);

    // Marked: the register shows it and its positions as not to be
    // invoiced (an open note's positions show nothing), and no invoice
    // takes it over. The register's views are read in the logged session.
    ASSERT_EQ(SwitchOpngNotInvoiced(u"{W}"_s).Result, 1);
    const auto own = [this](const QString &sql) { return VarToStr(conn->ExecuteQuery(sql)->Value(0, 0)); };
    EXPECT_EQ(own(u"SELECT GROUP_CONCAT(GUID, '=', niefakturowana ORDER BY idn) FROM v_opng_rejestr "
                    u"WHERE rodzaj = 10"_s),
              u"{W}=1,{V}=-1"_s);
    EXPECT_EQ(own(u"SELECT GROUP_CONCAT(guid, '=', idnwz ORDER BY guid) FROM v_oppo_rejestr"_s),
              u"{V-1}=FV 5,{V-2}=,{W-1}=niefakturowana,{W-2}=niefakturowana"_s);
    exec("START TRANSACTION");
    try {
        conn->ExecuteDirect(u"CALL opng_wzpz_attach('Check', '{F}', '{W}')"_s);
        ADD_FAILURE() << "the marked note was taken";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().contains(u"jest oznaczony jako niefakturowany"_s)) << e.Message().toStdString();
    }
    exec("ROLLBACK");
}

}   // namespace
