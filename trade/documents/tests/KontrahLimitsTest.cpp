/*
 * Checks the credit, factoring, delay and insurer limits of a counterparty, the advance payments
 * and the receivables statement against the test database. A test writes the counterparty's card
 * with kontrah(), its documents with doc() and the switches with setting(), then runs a check and
 * compares the result, the code and the messages. Questions to the user are answered from a queue,
 * so the number and order of questions matter too. The limits are those of the payer, who may be
 * another counterparty. SetUp empties the tables used, so amounts add up from the rows of one test
 * only.
 */
#include "trade/documents/KontrahLimits.h"
#include "trade/documents/OPNGInfo.h"

#include "support/ServerReads.h"
#include "support/WorkFixture.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "settings/D_RegKelt.h"
#include "settings/RegKelt.h"

#include <QHash>

namespace {

// A user whose levels the test sets (0 for keys not given).
class LimitsUser : public IUser {
public:
    // The seller's limit is stored in user_account under this login, so the rows inserted by the
    // tests must use the same name.
    QString GetLogin() const override { return QStringLiteral("sprzedawca"); }
    int GetLevel(const QString &key) const override { return Levels.value(key, 0); }
    bool IsAdministrator() const override { return Admin; }
    // The levels and the flag are public because the installed object is shared: a test changes
    // them through the fixture's pointer and the next check sees it.
    QHash<QString, int> Levels;
    bool Admin = false;
};

// The SQL texts below also spell these values out as '{kK1}' and '{kPayer}', so a change here must
// be made there as well.
const QString kK1 = QStringLiteral("{kK1}");
const QString kPayer = QStringLiteral("{kPayer}");

class KontrahLimits : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        for (const char *t : {"kontrah", "opng", "oppo", "TowrNg", "platnosc", "IReg", "user_account", "zmng"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        // doc() refers to these rows by idn. Documents paid by 2 count towards credit and those
        // paid by 3 towards factoring.
        exec("INSERT INTO platnosc (idn, nazwa, dni, rodzaj) VALUES (1, 'gotówka', 0, 0), (2, 'przelew', 14, 1), "
             "(3, 'faktoring', 30, 3)");
        store = std::make_shared<TDRegKelt>();
        Services::Install<IRegKelt>(store);
        user = std::make_shared<LimitsUser>();
        Services::Install<IUser>(user);
    }
    void TearDown() override
    {
        // The settings store was installed on top of the base fixture, so it is taken away before
        // the base is torn down.
        Services::Install<IRegKelt>(nullptr);
        WorkFixture::TearDown();
    }
    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    // Plain literals hold Polish letters, as in 'gotówka', so they are read as UTF-8.
    void exec(const char *sql) { exec(QString::fromUtf8(sql)); }

    void setting(const QString &key, bool value)
    {
        // A backslash starts an escape in a MySQL string, so each one in the path is doubled
        // further down; otherwise the row would be stored under another path and the setting not
        // found.
        const QString idPath = RegKeltRoot + u'\\' + TOPNGInfo::SettingsPath;
        // A test may set the same key twice, off and then on again; the second insert then updates
        // the row instead of failing. The three texts go in with one arg call, so a percent sign
        // in a value is not taken for a placeholder.
        exec(QStringLiteral("INSERT INTO IReg (GUID, IdPath, IdKey, Rok, ValueB) VALUES (UUID(), '%1', '%2', 0, %3) "
                            "ON DUPLICATE KEY UPDATE ValueB = %3")
                 .arg(QString(idPath).replace(u'\\', QStringLiteral("\\\\")), key, QString::number(value ? 1 : 0)));
        // The store must read the table again, as the row was written past it.
        store->Reload();
    }
    void kontrah(const QString &guid, const QString &extra = QString())
    {
        // The GUID also serves as symbol and as part of the name. The extra text is pasted after
        // SET as it stands, so it must be a valid list of assignments.
        exec(QStringLiteral("INSERT INTO kontrah (GUID, Nazwa, Symbol) VALUES ('%1', 'Firma %1', '%1')").arg(guid));
        if (!extra.isEmpty())
            exec(QStringLiteral("UPDATE kontrah SET %1 WHERE GUID = '%2'").arg(extra, guid));
    }
    // An open settlement document of the payer.
    void doc(const QString &guid, const QString &payer, double amount, int payment = 2, int daysAgo = 0,
             double settled = 0, int rodzaj = 1)
    {
        // The payer is also the counterparty. The date is counted back from the server's current
        // day, so a document 40 days late stays 40 days late whenever the test runs. Amounts are
        // written with a point and two decimals, as SQL needs them.
        exec(QStringLiteral("INSERT INTO opng (GUID, rodzaj, platnikGUID, kontrGUID, CKwota, CRozliczone, CWN, "
                            "rozrachunek, sposobplatn, dataplatnosci) VALUES ('%1', %2, '%3', '%3', %4, %5, 1, 1, %6, "
                            "CURRENT_DATE - INTERVAL %7 DAY)")
                 .arg(guid, QString::number(rodzaj), payer, QString::number(amount, 'f', 2),
                      QString::number(settled, 'f', 2), QString::number(payment), QString::number(daysAgo)));
    }
    QString shown() const { return services.Screen->Calls.join(QStringLiteral("\n")); }

    std::shared_ptr<TDRegKelt> store;
    std::shared_ptr<LimitsUser> user;
};

Currency limitAmount(double v) { return Currency::FromDouble(v); }

TEST_F(KontrahLimits, ReadsThePayersLimitsAndOpenAmounts)
{
    // The credit limit is 800 + 200 temporary = 1000. Insurer 2 is chosen, so 222 counts and 111
    // does not.
    kontrah(kPayer, QStringLiteral("kredyt = 800, kredyt_tymczasowy = 200, faktoring = 50, limitopoznienia = 30, "
                                  "limitUbezpieczyciela1 = 111, limitUbezpieczyciela2 = 222, ubezpieczyciel = 2"));
    // This card has a credit of 5 of its own, but it names a payer, so the payer's limits must
    // come back.
    kontrah(kK1, QStringLiteral("PlatnikGUID = '{kPayer}', kredyt = 5"));
    // Credit keeps 500 - 100 = 400 from this document, and factoring takes the 300 of the next
    // one. The others must add nothing: one is excluded by its GUID, one is settled, one has
    // another payer and one is deleted.
    doc(QStringLiteral("{D1}"), kPayer, 500, 2, 10, 100);
    doc(QStringLiteral("{D2}"), kPayer, 300, 3, 40);
    doc(QStringLiteral("{D3}"), kPayer, 700, 2, 90);   // the excluded document
    doc(QStringLiteral("{D4}"), kPayer, 70, 2, 99, 70); // settled
    doc(QStringLiteral("{D5}"), QStringLiteral("{OTHER}"), 999, 2, 300);
    exec("INSERT INTO opng (GUID, platnikGUID, CKwota, CWN, rozrachunek, deleted) VALUES ('{D6}', '{kPayer}', 5000, 1, 1, 1)");

    TKontrahLimity l;
    GetKontrahLimity(kK1, QStringLiteral("{D3}"), l);
    EXPECT_EQ(l.LimitKredyt, limitAmount(1000)) << "the payer's card with its temporary credit";
    EXPECT_EQ(l.LimitFaktoring, limitAmount(50));
    EXPECT_EQ(l.LimitOpoznienia, 30);
    EXPECT_EQ(l.LimitUbezpieczyciela, limitAmount(222)) << "the insurer chosen on the card";
    // The field holds what is still open on the documents, not what is left of the limit, which
    // would be 1000 - 400 = 600.
    EXPECT_EQ(l.PozostaloKredyt, limitAmount(400));
    EXPECT_EQ(l.PozostaloFaktoring, limitAmount(300));
    // The longest delay among the documents that count, 10 and 40 days. The excluded one with 90
    // and the settled one with 99 would otherwise raise it.
    EXPECT_EQ(l.Dni, 40);

    // The same variable is passed again on purpose: an unknown counterparty must clear the values
    // of the earlier call.
    GetKontrahLimity(QStringLiteral("{NOBODY}"), QString(), l);
    EXPECT_EQ(l.LimitKredyt, Currency());
    EXPECT_EQ(l.Dni, 0);
}

TEST_F(KontrahLimits, CreditLimitCases)
{
    // The card allows 1000 in every case. With 900 open and 200 more paid later the sum is 1100,
    // which is 100 too much: a seller's limit of 200 covers that and gives code 3, one of 50 does
    // not. The code and the result are separate answers, since a sale allowed by the second
    // question still has code 2.
    struct Case {
        const char *name;
        int payLater;
        double outstanding;
        int sellerLevel;           // "Przekroczenie_limitu_kredytu"
        double sellerLimit;
        int despiteLevel;          // "sprzedaz_pomimo_przekroczenia_limitow"
        // Answers are used up from the front. With the right to sell despite the limits a second
        // question follows a No, hence two entries.
        std::deque<bool> answers;  // the questions in turn
        bool ok;
        int code;
        const char *message;       // a part of what was shown
    } cases[] = {
        {"over the limit, paid later, the user keeps it off", 1, 900, 0, 0, 0, {false}, false, 2,
         "Kredyt kontrahenta (1 100,00 zł) przekracza limit ustawiony na jego karcie (1 000,00 zł)"},
        {"the user assigns it anyway", 1, 900, 0, 0, 0, {true}, true, 0, "Zaległości wybranego kontrahenta"},
        {"the right to sell despite the limits, Yes", 1, 900, 0, 0, 1, {false, true}, true, 2,
         "Kontrahent przekracza jeden z limitów!"},
        {"the right to sell despite the limits, No", 1, 900, 0, 0, 1, {false, false}, false, 2,
         "Kontrahent przekracza jeden z limitów!"},
        {"the seller's limit covers it", 1, 900, 1, 200, 0, {}, true, 3, "ale limit sprzedawcy (200,00 zł)"},
        {"the seller's limit is too small", 1, 900, 1, 50, 0, {false}, false, 2, "Zaległości"},
        {"cash with nothing open passes", 0, 0, 0, 0, 0, {}, true, 0, ""},
        {"cash with open amounts asks", 0, 900, 0, 0, 0, {false, true}, true, 1, "zadeklarowano płatność gotówką"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole test, not once for each case, so the rows of the previous
        // case are removed here.
        exec("DELETE FROM kontrah");
        exec("DELETE FROM opng");
        exec("DELETE FROM user_account");
        kontrah(kK1, QStringLiteral("kredyt = 1000"));
        if (c.outstanding > 0)
            doc(QStringLiteral("{D1}"), kK1, c.outstanding);
        exec(QStringLiteral("INSERT INTO user_account (GUID, login, limit_sprzedawcy) VALUES (UUID(), 'sprzedawca', %1)")
                 .arg(c.sellerLimit));
        user->Levels = {{QStringLiteral("Przekroczenie_limitu_kredytu"), c.sellerLevel},
                        {QStringLiteral("sprzedaz_pomimo_przekroczenia_limitow"), c.despiteLevel}};
        // Without this a case could pass on a message shown by an earlier one.
        services.Screen->Calls.clear();
        services.Screen->Answers = c.answers;
        TKontrahLimity l;
        // No case expects -1, so a check that leaves the code unwritten is noticed.
        int code = -1;
        // Cash cases pass 2000, twice the credit limit, to show that a new amount paid at once is
        // not held against the credit.
        const bool ok =
            CheckKontrahLimitsCore(kK1, QString(), l, c.payLater ? limitAmount(200) : limitAmount(2000), c.payLater, false, &code);
        EXPECT_EQ(ok, c.ok) << shown().toStdString();
        EXPECT_EQ(code, c.code);
        EXPECT_TRUE(shown().contains(QString::fromUtf8(c.message))) << shown().toStdString();
        EXPECT_TRUE(services.Screen->Answers.empty()) << "every scripted question was asked";
    }
}

TEST_F(KontrahLimits, NoLimitDelayAndTheGate)
{
    kontrah(kK1, QStringLiteral("kredyt = 1000, limitopoznienia = 30"));
    // Only 100 of 1000 is used, so the credit is in order and the 40 days against the permitted 30
    // must be the sole reason for the refusal.
    doc(QStringLiteral("{D1}"), kK1, 100, 2, 40);
    TKontrahLimity l;
    int code = -1;
    EXPECT_FALSE(CheckKontrahLimitsCore(kK1, QString(), l, limitAmount(0), 1, false, &code));
    EXPECT_EQ(code, 10);
    EXPECT_TRUE(shown().contains(QStringLiteral("Kontrahent ma nierozliczone faktury powyżej 30 dni"))) << shown().toStdString();

    setting(QStringLiteral("Kontrola_limitu_opoznienia_kontrah"), false);
    services.Screen->Calls.clear();
    // Card and document are the same as before; the switch alone turns code 10 into 0.
    EXPECT_TRUE(CheckKontrahLimitsCore(kK1, QString(), l, limitAmount(0), 1, false, &code));
    EXPECT_EQ(code, 0);

    // No limit: every check passes without a word.
    setting(QStringLiteral("Kontrola_limitu_opoznienia_kontrah"), true);
    // The credit is set to 0 as well, so the 5000 passes because of no_limit and not because of a
    // high enough limit.
    exec("UPDATE kontrah SET no_limit = 1, kredyt = 0");
    services.Screen->Calls.clear();
    EXPECT_TRUE(CheckKontrahLimitsCore(kK1, QString(), l, limitAmount(5000), 1, false, &code));
    EXPECT_TRUE(shown().isEmpty()) << shown().toStdString();

    // Every control off: the gate passes without reading anything.
    exec("UPDATE kontrah SET no_limit = 0");
    // The card again has limits and a credit of 0, so any control left on would object to the
    // 5000.
    for (const char *k : {"Kontrola_limitu_opoznienia_kontrah", "Kontrola_limitu_kredytu_kontrah",
                          "Kontrola_limitu_razem_kontrah"})
        setting(QString::fromLatin1(k), false);
    // This goes through the gate and not the core used above, because it is the gate that looks at
    // the switches first.
    EXPECT_TRUE(CheckKontrahLimitsGate(kK1, QString(), limitAmount(5000), 1, true));
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(KontrahLimits, TogetherCountsFactoringAndTheInsurer)
{
    // With this control on, credit and factoring are judged as one sum, so one may use what the
    // other leaves free.
    setting(QStringLiteral("Kontrola_limitu_razem_kontrah"), true);
    kontrah(kK1, QStringLiteral("kredyt = 600, faktoring = 400, limitUbezpieczyciela1 = 300, ubezpieczyciel = 1"));
    doc(QStringLiteral("{D1}"), kK1, 500, 2);
    doc(QStringLiteral("{D2}"), kK1, 400, 3);
    user->Levels = {{QStringLiteral("Przekroczenie_limitu_kredytu"), 1}};
    exec("INSERT INTO user_account (GUID, login, limit_sprzedawcy) VALUES (UUID(), 'sprzedawca', 50)");
    TKontrahLimity l;
    int code = -1;
    // 900 open + 350 = 1 250 against 1 000; the insurer's 300 and the seller's 50 cover it.
    EXPECT_TRUE(CheckKontrahLimitsCore(kK1, QString(), l, limitAmount(350), 1, true, &code));
    EXPECT_EQ(code, 3);
    // The 1 250 is 500 + 400 open plus the new 350. The 1 300 shown as the limit is 600 credit +
    // 400 factoring + 300 of the insurer.
    EXPECT_TRUE(shown().contains(QStringLiteral("Kontrahent (1 250,00 zł) przekracza limit ustawiony na jego karcie "
                                                "(1 300,00 zł), \r\nale limit sprzedawcy (50,00 zł)")))
        << shown().toStdString();
    // An administrator has no seller's allowance: refused without the question.
    user->Admin = true;
    services.Screen->Calls.clear();
    // The right to exceed the limit still has level 1 and the seller's 50 is still stored, so the
    // administrator flag alone turns code 3 into 1.
    EXPECT_FALSE(CheckKontrahLimitsCore(kK1, QString(), l, limitAmount(350), 1, true, &code));
    EXPECT_EQ(code, 1);
}

TEST_F(KontrahLimits, TheServerDecidesWhenAsked)
{
    // This switch hands the check over to the server. Its messages write amounts without a space
    // between the thousands, 1100,00 instead of 1 100,00 zł.
    setting(QStringLiteral("TechnCheckZaleglosciE"), true);
    kontrah(kK1, QStringLiteral("kredyt = 1000, limitopoznienia = 30"));
    kontrah(QStringLiteral("{BLOCKED}"), QStringLiteral("Blokujsprzedaz = 1"));
    // 800 stays under 1000 and 5 days under 30, so the first check passes with no answer prepared.
    doc(QStringLiteral("{D1}"), kK1, 800, 2, 5);
    EXPECT_TRUE(CheckKontrahLimity(QStringLiteral("K"), kK1, QString(), limitAmount(0), 1, false));

    // This one document breaks both limits: 800 + 300 = 1100 against 1000, and 45 days against 30.
    doc(QStringLiteral("{D2}"), kK1, 300, 2, 45);
    // A single answer is enough, because the server's objections come together in one question.
    services.Screen->Answers = {false};
    EXPECT_FALSE(CheckKontrahLimity(QStringLiteral("K"), kK1, QString(), limitAmount(0), 1, false));
    EXPECT_TRUE(shown().contains(QStringLiteral("powyżej 30 dni"))) << shown().toStdString();
    EXPECT_TRUE(shown().contains(QStringLiteral("Kredyt kontrahenta (1100,00) przekracza limit (1000,00)")))
        << shown().toStdString();
    services.Screen->Answers = {true};
    EXPECT_TRUE(CheckKontrahLimity(QStringLiteral("K"), kK1, QString(), limitAmount(0), 1, false));
    // A document is checked without itself.
    EXPECT_TRUE(CheckKontrahLimity(QStringLiteral("OP"), kK1, QStringLiteral("{D2}"), limitAmount(0), 1, false));

    services.Screen->Calls.clear();
    // There are no documents for this counterparty; the block on its card refuses the sale.
    EXPECT_FALSE(CheckKontrahLimity(QStringLiteral("K"), QStringLiteral("{BLOCKED}"), QString(), limitAmount(0), 1, false));
    EXPECT_TRUE(shown().contains(QStringLiteral("Limity kontrahenta"))) << shown().toStdString();
    // The counterparty passed here exists, yet none is found: for an order it is the order's GUID
    // that has to lead to one.
    EXPECT_FALSE(CheckKontrahLimity(QStringLiteral("ZM"), kK1, QStringLiteral("{NO ORDER}"), limitAmount(0), 1, false));
    EXPECT_TRUE(shown().contains(QStringLiteral("Nie znaleziono kontrahenta"))) << shown().toStdString();
}

TEST_F(KontrahLimits, AdvancePaymentsAreMarkedGoods)
{
    setting(QStringLiteral("Kontrola_zaliczek_kontrah"), true);
    exec("INSERT INTO TowrNg (GUID, symbol, zaliczka) VALUES ('{ZAL}', 'Zaliczka', 1), ('{ZALEW}', 'Zalewa', 0)");
    exec("INSERT INTO opng (idn, GUID, kontrGUID) VALUES (1, '{D1}', '{kK1}')");
    // Both lines belong to document 1. The line of 1000 is there to spoil the sum if goods were
    // picked by name instead of by the mark.
    exec("INSERT INTO oppo (GUID, idnoper, IdnTowr, ilosc, wartbrt) VALUES (UUID(), 1, '{ZAL}', 1, 123.45), "
         "(UUID(), 1, '{ZALEW}', 1, 1000)");
    EXPECT_EQ(CheckZaliczki(kK1), limitAmount(123.45)) << "goods named Zal... but not marked are no advance payment";
    // The amount is padded on the left and has a decimal point, so the run of spaces is part of
    // the expected text.
    EXPECT_TRUE(shown().contains(QStringLiteral("Kontrahent ma nierozliczone zaliczki na kwotę     123.45")))
        << shown().toStdString();
}

TEST_F(KontrahLimits, ReceivablesStatementRunsAndQuotes)
{
    // A card may name itself as payer, and the statement must then still list each document once.
    kontrah(kPayer, QStringLiteral("PlatnikGUID = '{kPayer}'"));
    doc(QStringLiteral("{D1}"), kPayer, 250, 2, 3);
    // Fully settled, 100 of 100, so it must not appear and one row remains.
    doc(QStringLiteral("{D2}"), kPayer, 100, 2, 9, 100);
    auto r = conn->ExecuteQuery(ReceivablesSQL(kPayer));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->RowCount(), 1);
    // The quotes must stay inside the value. If they ended it, the part after OR would be true for
    // every row and the statement would not be empty.
    auto none = conn->ExecuteQuery(ReceivablesSQL(QStringLiteral("x' OR '1'='1")));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->RowCount(), 0);
}

// The limits of a payer with 1 000 open receivables among 11 000 documents
// are read through the payer's index: the rows the server reads tell it,
// which a loaded machine does not change (the times at ten times the size
// are bench/limits_bench's).
TEST_F(KontrahLimits, ABusyPayersLimitsAreReadThroughItsIndex)
{
    // Both limits are out of reach, with 10 000 open and at most 59 days of delay, so the check
    // runs to its end without asking anything.
    kontrah(kK1, QStringLiteral("kredyt = 1000000000, limitopoznienia = 100"));
    // seq_1_to_11000 is a table MariaDB makes up on the fly. Every eleventh row goes to kK1, which
    // makes 1000 documents of 10 each; the rest are spread over other payers.
    exec("INSERT INTO opng (GUID, platnikGUID, kontrGUID, CKwota, CWN, rozrachunek, sposobplatn, dataplatnosci) "
         "SELECT CONCAT('{B', seq, '}'), IF(seq % 11 = 0, '{kK1}', CONCAT('{P', seq % 500, '}')), '', 10, 1, 1, 2, "
         "CURRENT_DATE - INTERVAL (seq % 60) DAY FROM seq_1_to_11000");
    // The optimizer chooses by stored statistics, which are brought up to date after so many new
    // rows.
    exec("ANALYZE TABLE opng");
    // Rows the server reads for one check, with the index and without it.
    const auto readsOfOneCheck = [&] {
        // The counter belongs to the session and keeps growing, so the cost of one check is the
        // difference around it.
        const qint64 before = SessionRowsRead(*conn);
        // {B11} is one of the payer's own documents, so the check also has to do the work of
        // leaving one out.
        EXPECT_TRUE(CheckKontrahLimitsGate(kK1, QStringLiteral("{B11}"), limitAmount(1), 1, true));
        return SessionRowsRead(*conn) - before;
    };
    const qint64 indexedReads = readsOfOneCheck();
    TKontrahLimity l;
    // Nothing is excluded here: 1000 documents of 10 give 10 000, which proves that the index read
    // finds all the payer's rows.
    GetKontrahLimity(kK1, QString(), l);
    EXPECT_EQ(l.PozostaloKredyt, limitAmount(10000));
    // An ignored index is kept up to date but not used by the optimizer, so it can be switched
    // back at once without a rebuild.
    exec("ALTER TABLE opng ALTER INDEX ix_opng_platnik_rozrach IGNORED");
    const qint64 scanReads = readsOfOneCheck();
    // Put back before the comparison, so that the table is left as it was found whatever the
    // outcome.
    exec("ALTER TABLE opng ALTER INDEX ix_opng_platnik_rozrach NOT IGNORED");
    // The payer has one row in eleven, so a scan should read many times more. The factor of four
    // leaves room for the other rows a check reads.
    EXPECT_LT(indexedReads * 4, scanReads) << indexedReads << " rows read with the index, " << scanReads << " without";
}

} // namespace
