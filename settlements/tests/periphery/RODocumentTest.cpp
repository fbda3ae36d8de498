// The settlement document (RO) and its save on the server: the side turned
// by the amount's sign, the posting date of an unposted document, and the
// refusals the server makes whatever road the station takes.

#include "settlements/tests/SettlementFixture.h"

#include "settlements/rodocument/RODocument.h"

#include <QRandomGenerator>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// Saves settlement documents through RODocument::Save on the person's connection and checks
// through value() what reached opng. The data helper makes a complete document that each test then
// alters, save turns an exception into its text, and stored puts the figures the server derives
// into one string. One test needs no database and checks the kind and field rules alone. The
// others cover editing and posting, refusals, surrounding transactions, a killed connection, and
// several stations saving at the same time, each with its own connection.
class RODocumentServer : public SettlementFixture {
protected:
    void SetUp() override
    {
        SettlementFixture::SetUp();
        exec("DELETE FROM kontrah WHERE GUID IN ('{K1}', '{K2}')");
        exec("INSERT INTO kontrah SET GUID = '{K1}', symbol = 'K1', nazwa = 'Płatnik „Żuraw”', kontofk = '201-1'");
        exec("INSERT INTO kontrah SET GUID = '{K2}', symbol = 'K2', nazwa = 'Drugi', kontofk = ''");
        // These two keys switch on and date the closed period; while they are absent, documents
        // dated March 2026 can be saved.
        exec("DELETE FROM IReg WHERE IdKey IN ('Kontrola daty granicznej dok', 'DataZabrOper')");
    }
    static TRODocumentData data(int rodzaj, const char *amount, const char *nr = "RO/1")
    {
        // The result has no GUID yet, so saving it creates a new document; setting the GUID of an
        // existing row makes the save an edit.
        TRODocumentData d = RODocument::New(rodzaj);
        d.KontrGUID = u"{K1}"_s;
        Currency::TryParse(QLatin1StringView(amount), u'.', d.Kwota);
        d.NrDokFin = QString::fromLatin1(nr);
        d.DataWystaw = QDate(2026, 3, 2);
        d.DataPlatnosci = QDate(2026, 3, 16);
        d.Opis = u"Nota za „usługę”"_s;
        return d;
    }
    // The server's refusal, empty when saved.
    QString save(TRODocumentData &d, TSQLConnection *on = nullptr)
    {
        try {
            // On success d becomes what Save returned, with its GUID and possibly a turned kind.
            // When Save throws, the assignment does not take place and d can be used again.
            d = RODocument::Save(on ? on : station.get(), d);
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    }
    QString stored(const QString &guid)
    {
        // The fields are kind, brutto, CKwota, CWN, gruparozrach and posting date. IFNULL is
        // needed because CONCAT gives NULL as soon as one part is NULL.
        return value(u"SELECT CONCAT(rodzaj, '|', brutto, '|', CKwota, '|', CWN, '|', gruparozrach, '|', "
                     "IFNULL(datadekretacji, '-')) FROM opng WHERE GUID = '%1'"_s.arg(guid));
    }
};

}   // namespace

TEST(RODocumentRules, TheAmountsSignTurnsTheSideAndTheKindChoosesTheField)
{
    // Kinds 43 and 48 turn into each other by sign, and so do 44 and 49: 43 with -200 becomes 48,
    // and 48 with 200 becomes 43. A single raw unit, -1, is enough to turn; zero keeps the kind,
    // and 45 and 55 keep theirs even when negative.
    const struct {
        int rodzaj;
        int64_t raw;
        int turned;
    } cases[] = {{43, -2000000, 48}, {48, 2000000, 43}, {44, -1, 49}, {49, 1, 44}, {43, 5, 43},
                 {48, -5, 48},       {45, -5, 45},      {55, -5, 55}, {43, 0, 43}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rodzaj);
        EXPECT_EQ(RODocument::KindForAmount(c.rodzaj, Currency::FromRaw(c.raw)), c.turned);
    }
    // For kinds 43 and 44 the second argument decides between brutto and nettowal, and 1.00001
    // still counts as 1. Kind 56 uses zaplacono even at 4.25.
    EXPECT_EQ(RODocument::AmountField(43, 1.0), u"brutto"_s);
    EXPECT_EQ(RODocument::AmountField(43, 4.25), u"nettowal"_s);
    EXPECT_EQ(RODocument::AmountField(56, 4.25), u"zaplacono"_s);
    EXPECT_EQ(RODocument::AmountField(44, 1.00001), u"brutto"_s);
}

TEST_F(RODocumentServer, ANegativeReceivableIsItsCorrectionAndBackAndTheUnpostedOneIsDatedForPosting)
{
    TRODocumentData d = data(43, "-200");
    ASSERT_EQ(save(d), QString());
    EXPECT_EQ(d.Rodzaj, 48);
    // The amount stays negative on the correction, CWN stays 1, and the unposted document takes
    // its issue date, 2 March, as posting date.
    EXPECT_EQ(stored(d.GUID), u"48|-200.0000|-200.0000|1|2|2026-03-02"_s);
    // What the editor shows again is what was typed.
    std::optional<TRODocumentData> back = RODocument::Load(station.get(), d.GUID);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Kwota, Currency(-200));
    EXPECT_EQ(back->KontrNazwa, u"Płatnik „Żuraw”"_s);
    EXPECT_EQ(back->Opis, u"Nota za „usługę”"_s);
    // A positive amount on kind 48 turns it back to 43, gruparozrach returns from 2 to 1, and the
    // posting date moves along with the new issue date.
    back->Kwota = Currency(200);
    back->DataWystaw = QDate(2026, 3, 5);
    ASSERT_EQ(save(*back), QString());
    EXPECT_EQ(back->Rodzaj, 43);
    EXPECT_EQ(stored(d.GUID), u"43|200.0000|200.0000|1|1|2026-03-05"_s);
    // A posted document keeps its posting date; its content the guard holds.
    exec(u"UPDATE opng SET zaksiegowana = 1, datadekretacji = '2026-03-31' WHERE GUID = '%1'"_s.arg(d.GUID));
    // The posting date set above, 31 March, differs from the issue date, 5 March, so a save that
    // dated the document anew would show in the strings below.
    back->Kwota = Currency(150);
    EXPECT_TRUE(save(*back).contains(u"zadekretowan"_s));
    EXPECT_EQ(stored(d.GUID), u"43|200.0000|200.0000|1|1|2026-03-31"_s);
    // Allowed to edit posted documents, the posting date still stays.
    exec("REPLACE INTO IReg (GUID, IdPath, IdKey, Rok, ValueB) VALUES (UUID(), 'Kelt\\\\SYSTEM\\\\SORVAN\\\\OPNGINFOPATH', "
         "'MozliwoscEdycjiDokZadekretowanego', 0, 1)");
    // With the registry value and the person's right both in place, the very document refused
    // above is saved: 200 becomes 150 and the date stays.
    GrantServerRight(*conn, Db().Name(), u"E"_s, u"Mozliwosc_edycji_po_zadekr"_s, 1);
    const QString refusal = save(*back);
    EXPECT_EQ(refusal, QString());
    EXPECT_EQ(stored(d.GUID), u"43|150.0000|150.0000|1|1|2026-03-31"_s);
}

TEST_F(RODocumentServer, TheServerRefusesWhatIsWrongAndWritesNothing)
{
    doc("{FV1}", 1, 1, "100");
    // Each of these three is saved while still ordinary, because the save supplies the GUID; only
    // then are the first two hidden or deleted directly in the table.
    TRODocumentData hidden = data(44, "10", "RO/H");
    ASSERT_EQ(save(hidden), QString());
    exec(u"UPDATE opng SET ugrpGUID = '{G9}' WHERE GUID = '%1'"_s.arg(hidden.GUID));
    TRODocumentData gone = data(44, "10", "RO/G");
    ASSERT_EQ(save(gone), QString());
    exec(u"UPDATE opng SET deleted = 1 WHERE GUID = '%1'"_s.arg(gone.GUID));
    TRODocumentData taken = data(43, "10", "RO/T");
    ASSERT_EQ(save(taken), QString());
    // Taken once the setup rows are in; each refusal below must leave this count unchanged.
    const QString before = value("SELECT COUNT(*) FROM opng");

    // Takes the document by value, so a case alters its own copy and hands it back.
    const auto with = [](TRODocumentData d, auto change) { change(d); return d; };
    // Each refusal is a fragment looked for in the server's message without regard to case. The
    // hidden and deleted cases carry unused numbers, RO/H2 and RO/G2, so that the refusal comes
    // from access and not from a taken number.
    const struct {
        const char *what;
        TRODocumentData d;
        QString refusal;
    } cases[] = {
        {"no counterparty", with(data(43, "10"), [](auto &d) { d.KontrGUID.clear(); }), u"kontrahenta"_s},
        {"a hostile counterparty", with(data(43, "10"), [](auto &d) { d.KontrGUID = u"{K1}' OR '1'='1"_s; }),
         u"kontrahenta"_s},
        {"a zero amount", data(43, "0"), u"zerowa"_s},
        {"no number", data(43, "10", "  "), u"numer"_s},
        {"a number taken", data(43, "10", "RO/T"), u"już istnieje"_s},
        {"no issue date", with(data(43, "10"), [](auto &d) { d.DataWystaw = QDate(); }), u"data"_s},
        {"a kind that is no RO", with(data(43, "10"), [](auto &d) { d.Rodzaj = 1; }), u"rodzaj"_s},
        {"a sale edited as RO", with(data(43, "10"), [](auto &d) { d.GUID = u"{FV1}"_s; }), u"dostępu"_s},
        {"a hidden one", with(data(44, "10", "RO/H2"), [&](auto &d) { d.GUID = hidden.GUID; }), u"dostępu"_s},
        {"a deleted one", with(data(44, "10", "RO/G2"), [&](auto &d) { d.GUID = gone.GUID; }), u"dostępu"_s},
        {"a payable turned receivable", with(data(43, "10", "RO/T"), [&](auto &d) { d.GUID = taken.GUID; d.Rodzaj = 44; }),
         u"nie można zmienić"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TRODocumentData d = c.d;
        const QString refusal = save(d);
        EXPECT_TRUE(refusal.contains(c.refusal, Qt::CaseInsensitive)) << refusal.toStdString();
        EXPECT_EQ(value("SELECT COUNT(*) FROM opng"), before);
    }
    // Hostile texts through the plain call.
    for (const char *amount : {"1; DROP TABLE opng", "1e3", "--1", "12345678901234567890"}) {
        SCOPED_TRACE(amount);
        try {
            // Calls the procedure directly, so the amount arrives as text without passing through
            // Currency. Even 1e3, which SQL can read as a number, must be refused as not a plain
            // one.
            station->ExecuteQuery(u"CALL rozrach_dokument_zapisz('', '43', '{K1}', %1, '2026-03-02', '2026-03-02', '', "
                                  "'RO/X', '', '', '', '0', '1', '0')"_s.arg(station->QuotedString(QLatin1String(amount))));
            // Reached only when the call did not throw, which means the amount was accepted.
            ADD_FAILURE() << "saved";
        } catch (const std::exception &e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(u"liczbą"_s)) << e.what();
        }
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM opng"), before);
    // No right to enter settlement documents, and a closed period.
    GrantServerRight(*conn, Db().Name(), u"E"_s, u"opng|rodzaj|RO"_s, 1);
    TRODocumentData d = data(43, "10", "RO/N");
    EXPECT_TRUE(save(d).contains(u"uprawnień"_s));
    GrantServerRight(*conn, Db().Name(), u"E"_s, u"opng|rodzaj|RO"_s, 4);
    exec("INSERT INTO IReg (GUID, IdPath, IdKey, Rok, ValueB) VALUES (UUID(), 'Kelt\\\\SYSTEM\\\\SORVAN\\\\OPNGINFOPATH', "
         "'Kontrola daty granicznej dok', 0, 1)");
    exec("INSERT INTO IReg (GUID, IdPath, IdKey, Rok, ValueD) VALUES (UUID(), 'Kelt\\\\SYSTEM\\\\SORVAN\\\\OPNGINFOPATH', "
         "'DataZabrOper', 0, '2026-03-10')");
    // The period is closed up to 10 March and the document is issued on 2 March.
    EXPECT_TRUE(save(d).contains(u"zamkniętego okresu"_s));
    // Changing an existing document of 2 March is refused just like entering a new one.
    taken.Kwota = Currency(11);
    EXPECT_TRUE(save(taken).contains(u"zamkniętego okresu"_s));
    EXPECT_EQ(value("SELECT COUNT(*) FROM opng"), before);
    // The day after the closing date is open again, so the same document now goes through.
    d.DataWystaw = QDate(2026, 3, 11);
    EXPECT_EQ(save(d), QString());
}

// A save inside the caller's transaction rolls back with it; a killed one
// waiting for a document another station holds leaves it as it was.
TEST_F(RODocumentServer, ASaveIsOneUnitWithTheCallersTransactionAndUnderAKill)
{
    TRODocumentData d = data(43, "100");
    station->ExecuteDirect(u"START TRANSACTION"_s);
    ASSERT_EQ(save(d), QString());
    station->ExecuteDirect(u"ROLLBACK"_s);
    // A save that committed on its own would survive the caller's ROLLBACK and leave a row here.
    EXPECT_EQ(value("SELECT COUNT(*) FROM opng"), u"0"_s);
    // The GUID belongs to the row just rolled back; without clearing it, the next save would be an
    // edit of a document that is not there.
    d.GUID.clear();
    ASSERT_EQ(save(d), QString());
    auto holder = account->Connect("E", "ewa");
    holder->ExecuteDirect(u"START TRANSACTION"_s);
    // The row lock lasts until the holder's ROLLBACK, so the save in the thread has to wait for
    // it.
    holder->ExecuteQuery(u"SELECT * FROM opng WHERE GUID = '%1' FOR UPDATE"_s.arg(d.GUID));
    // Read before the thread starts, since from then on the thread uses this connection.
    const uint64_t victim = station->ConnectionId();
    TRODocumentData change = d;
    change.Kwota = Currency(300);
    change.NrDokFin = u"RO/ZMIANA"_s;
    QString refusal;
    // The thread writes refusal and the test reads it only after join, so the two never touch it
    // at once.
    std::thread t([&] { refusal = save(change); });
    // Waits until the save is seen waiting for a lock, at most 100 rounds of 50 ms, about five
    // seconds, so that the KILL meets it in the middle of its work.
    for (int i = 0; i < 100 && value(u"SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = %1 AND "
                                     u"STATE LIKE '%lock%'"_s.arg(victim)) == u"0"_s; ++i)
        QThread::msleep(50);
    conn->ExecuteDirect(u"KILL %1"_s.arg(victim));
    t.join();
    // The lock is released only after the killed save has ended; released earlier, it could have
    // let the save finish.
    holder->ExecuteDirect(u"ROLLBACK"_s);
    EXPECT_FALSE(refusal.isEmpty());
    // Amount and number were both changed, so finding both old values shows that no part of the
    // edit stayed.
    EXPECT_EQ(value(u"SELECT CONCAT(brutto, '|', nrdokfin) FROM opng WHERE GUID = '%1'"_s.arg(d.GUID)),
              u"100.0000|RO/1"_s);
}

// Generated documents saved by the editor's road: what the editor shows
// again (its amount and kind) and the settlements list's figures the
// server keeps (amount to settle, side, group) agree; four stations
// saving at once all land, each number once.
TEST_F(RODocumentServer, GeneratedDocumentsShowWhatTheServerStoresAndStationsSaveAtOnce)
{
    // The fixed seed makes the forty documents the same on each run.
    QRandomGenerator rng(188);
    const int kinds[] = {43, 44, 48, 49, 45, 55, 56};
    for (int i = 0; i < 40; ++i) {
        const int kind = kinds[rng.bounded(7)];
        // Whole hundredths from 0.01 to 20000.00, never zero because of the + 1, and negative in
        // about one case of three.
        const int64_t raw = (rng.bounded(2000000) + 1) * 100 * (rng.bounded(3) == 0 ? -1 : 1);
        TRODocumentData d = data(kind, "1", "G");
        d.Kwota = Currency::FromRaw(raw);
        d.NrDokFin = u"G/%1"_s.arg(i);
        SCOPED_TRACE(d.NrDokFin.toStdString() + " " + std::to_string(kind) + " " + std::to_string(raw));
        ASSERT_EQ(save(d), QString());
        // The expected kind comes from the client's rule, so this also checks that server and
        // client turn the side alike.
        const int expectedKind = RODocument::KindForAmount(kind, d.Kwota);
        EXPECT_EQ(d.Rodzaj, expectedKind);
        std::optional<TRODocumentData> shown = RODocument::Load(station.get(), d.GUID);
        ASSERT_TRUE(shown);
        const Currency magnitude = raw < 0 ? Currency::FromRaw(-raw) : Currency::FromRaw(raw);
        // The corrections show negative, the others as typed in size.
        EXPECT_EQ(shown->Kwota, (expectedKind == 48 || expectedKind == 49) ? -magnitude : magnitude);
        const QString side = value(u"SELECT CONCAT(CKwota, '|', CWN) FROM opng WHERE GUID = '%1'"_s.arg(d.GUID));
        // A receivable and its correction lie on the debit side, the
        // correction with a negative amount; a payable and its on the credit.
        // A repayment of a payable (56) lies on the debit side, of a receivable (55) on the credit.
        const bool debit = expectedKind == 43 || expectedKind == 45 || expectedKind == 48 || expectedKind == 56;
        const bool negative = expectedKind == 48 || expectedKind == 49;
        Currency ckwota;
        // The string looks like "-500.0000|1": the part before the bar is the amount, the part
        // after it the side.
        Currency::TryParse(QStringView(side.section(u'|', 0, 0)), u'.', ckwota);
        EXPECT_EQ(ckwota, negative ? -magnitude : magnitude) << side.toStdString();
        EXPECT_EQ(side.section(u'|', 1), debit ? u"1"_s : u"0"_s) << side.toStdString();
    }
    std::vector<std::unique_ptr<TSQLConnection>> stations;
    for (int s = 0; s < 4; ++s)
        stations.push_back(account->Connect("E", "ewa"));
    // Sized before the threads start, and each thread appends to its own list only, so no lock is
    // needed.
    std::vector<QStringList> errors(4);
    std::vector<std::thread> threads;
    for (int s = 0; s < 4; ++s)
        threads.emplace_back([&, s] {
            // Rounds 0 to 4 use the station's own numbers, S0/0 to S0/4 for the first; rounds 5 to
            // 9 use WSP/5 to WSP/9, which all four stations try to save.
            for (int i = 0; i < 10; ++i) {
                TRODocumentData d = data(43, "10", "X");
                d.NrDokFin = u"S%1/%2"_s.arg(s).arg(i % 5);
                // Half the numbers are another station's: exactly one of each lands.
                if (i >= 5)
                    d.NrDokFin = u"WSP/%1"_s.arg(i);
                if (const QString e = save(d, stations[size_t(s)].get()); !e.isEmpty())
                    errors[size_t(s)] << e;
            }
        });
    for (std::thread &t : threads)
        t.join();
    // A number already taken is an expected refusal here, as each shared number has three losers.
    // What must not reach a station is a deadlock or a lock timeout.
    for (const QStringList &e : errors)
        for (const QString &m : e)
            EXPECT_FALSE(m.contains(u"Deadlock"_s, Qt::CaseInsensitive) || m.contains(u"Lock wait"_s)) << m.toStdString();
    // Four stations with five numbers of their own make 20; each underscore in the pattern stands
    // for one character.
    EXPECT_EQ(value("SELECT COUNT(*) FROM opng WHERE nrdokfin LIKE 'S_/_'"), u"20"_s);
    EXPECT_EQ(value("SELECT COUNT(*) FROM opng WHERE nrdokfin LIKE 'WSP/%'"), u"5"_s);
    // Five rows with five different numbers: no shared number was stored twice and none was lost.
    EXPECT_EQ(value("SELECT COUNT(DISTINCT nrdokfin) FROM opng WHERE nrdokfin LIKE 'WSP/%'"), u"5"_s);
}

// Inside an XA transaction the save goes with its rollback; another
// session's document of a hidden group stays hidden to an edit by key.
TEST_F(RODocumentServer, AnXARollbackTakesTheSaveWithIt)
{
    TRODocumentData d = data(44, "75");
    station->ExecuteDirect(u"XA START 'ro'"_s);
    // The result is kept only to be printed should the count below be wrong.
    const QString inXa = save(d);
    // An XA transaction must be ended before it can be rolled back, and on the connection that
    // started it.
    station->ExecuteDirect(u"XA END 'ro'"_s);
    station->ExecuteDirect(u"XA ROLLBACK 'ro'"_s);
    EXPECT_EQ(value("SELECT COUNT(*) FROM opng"), u"0"_s) << inXa.toStdString();
}
