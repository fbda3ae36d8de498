// The settlement services the document controllers call and the road a
// settlements row's document is edited by, against the suite's server.

#include "settlements/cash/tests/CashBankFixture.h"

#include "settlements/receivables/RozliczeniaGUIEx.h"
#include "settlements/receivables/SettlementEditRoute.h"

#include "services/ScriptedScreenApplication.h"

using namespace Qt::StringLiterals;

namespace {

class Receivables : public CashBankFixture {
protected:
    void SetUp() override
    {
        CashBankFixture::SetUp();
        Services::Install<TScreenApplication>(screen);
        TRozliczeniaGUIEx::CashController = cash.get();
    }
    void TearDown() override
    {
        TRozliczeniaGUIEx::CashController = nullptr;
        Services::Install<TScreenApplication>(nullptr);
        CashBankFixture::TearDown();
    }
    QString count(const char *where)
    {
        return value(u"SELECT COUNT(*) FROM opng WHERE deleted = 0 AND %1"_s.arg(QLatin1String(where)));
    }
    std::shared_ptr<TScriptedScreenApplication> screen = std::make_shared<TScriptedScreenApplication>();
    TRozliczeniaGUIEx gui;
};

}   // namespace

TEST(SettlementEditRoute, GroupAndCalculationVersionChooseTheEditor)
{
    using R = TSettlementEditRoute;
    const struct {
        int grupa, calcVer;
        R route;
    } cases[] = {
        // cash, bank, settlement documents: the place unless made on the edit copy
        {6, 0, R::Place}, {6, 1, R::ServerCopy}, {6, 3, R::Place}, {9, 2, R::Place}, {9, 1, R::ServerCopy},
        {11, 3, R::Place}, {11, 4, R::Place}, {11, 1, R::ServerCopy},
        // any other: the edit copy (with its refusal) for 1 and from 3 on
        {0, 0, R::Place}, {0, 1, R::ServerCopyChecked}, {0, 2, R::Place}, {0, 3, R::ServerCopyChecked},
        {1, 4, R::ServerCopyChecked}, {4, 2, R::Place}, {3, 3, R::ServerCopyChecked}, {5, 0, R::Place},
        {-1, 3, R::None},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.grupa << '/' << c.calcVer);
        EXPECT_EQ(SettlementEditRoute::Of(c.grupa, c.calcVer), c.route);
    }
}

// The road read from the stored row: its kind's group and Calc_Ver; a
// deleted or missing document, or a typed key, finds nothing.
TEST_F(Receivables, TheEditRoadIsReadFromTheStoredDocument)
{
    doc("{S3}", 1, 1, "100");
    doc("{K3}", 20, 1, "100");
    doc("{Z0}", 5, 0, "100");
    doc("{GONE}", 1, 1, "100");
    exec("UPDATE opng SET Calc_Ver = 3 WHERE GUID IN ('{S3}', '{K3}')");
    exec("UPDATE opng SET Calc_Ver = 0 WHERE GUID = '{Z0}'");
    exec("UPDATE opng SET deleted = 1 WHERE GUID = '{GONE}'");
    using R = TSettlementEditRoute;
    const struct {
        QString guid;
        bool found;
        R route;
    } cases[] = {{u"{S3}"_s, true, R::ServerCopyChecked},
                 {u"{K3}"_s, true, R::Place},
                 {u"{Z0}"_s, true, R::Place},
                 {u"{GONE}"_s, false, R::None},
                 {u"' OR '1'='1"_s, false, R::None}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.guid.toStdString());
        const TSettlementEditTarget t = SettlementEditRoute::ForDocument(station.get(), c.guid);
        EXPECT_EQ(t.Found, c.found);
        EXPECT_EQ(t.Route, c.route);
    }
}

// A payment settling a document: the whole remainder in a KP for a
// receivable, a KW for a payable, each paired on the server; a document
// with nothing left says so and nothing is made; no payment group but cash
// and bank.
TEST_F(Receivables, SettlingADocumentMakesItsCashPaymentOnceThroughThePairing)
{
    doc("{F}", 1, 1, "250");
    doc("{Z}", 5, 0, "80");
    EXPECT_EQ(gui.GetDocumentController(2), nullptr);
    EXPECT_EQ(gui.GetDocumentController(7), nullptr);
    for (int group : {2, 7, 11})
        EXPECT_EQ(gui.SettleDocument(group, u"{F}"_s, nullptr), 0) << group;
    EXPECT_EQ(count("rodzaj IN (20, 21)"), u"0"_s);

    ASSERT_EQ(gui.SettleDocument(6, u"{F}"_s, nullptr), 1) << screen->Calls.join(u'\n').toStdString();
    EXPECT_EQ(settled("{F}"), u"250.0000/0"_s);
    EXPECT_EQ(count("rodzaj = 20 AND zaplacono = 250"), u"1"_s);
    ASSERT_EQ(gui.SettleDocument(6, u"{Z}"_s, nullptr), 1) << screen->Calls.join(u'\n').toStdString();
    EXPECT_EQ(settled("{Z}"), u"-80.0000/0"_s);
    EXPECT_EQ(count("rodzaj = 21 AND zaplacono = -80"), u"1"_s);

    screen->Calls.clear();
    EXPECT_EQ(gui.SettleDocument(6, u"{F}"_s, nullptr), 0);
    EXPECT_EQ(screen->Calls, QStringList{u"Message:"_s + TRozliczeniaGUIEx::SettledText});
    EXPECT_EQ(count("rodzaj IN (20, 21)"), u"2"_s);
}

// The bank road of the same: a receivable's remainder comes in on the first
// account (WN), a payable's goes out (MA), each on its day's statement and
// paired; settled, nothing more is made.
TEST_F(Receivables, SettlingADocumentByBankMakesItsStatementLineOnce)
{
    doc("{F}", 1, 1, "250");
    doc("{Z}", 5, 0, "80");
    ASSERT_EQ(gui.SettleDocument(9, u"{F}"_s, nullptr), 1) << screen->Calls.join(u'\n').toStdString();
    EXPECT_EQ(settled("{F}"), u"250.0000/0"_s);
    const QString statement = u"WB:"_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    EXPECT_EQ(count(u"rodzaj = 36 AND zaplacono = 250 AND nrkasy = 1 AND nrraportu = '%1'"_s.arg(statement).toUtf8().constData()),
              u"1"_s);
    ASSERT_EQ(gui.SettleDocument(9, u"{Z}"_s, nullptr), 1) << screen->Calls.join(u'\n').toStdString();
    EXPECT_EQ(settled("{Z}"), u"-80.0000/0"_s);
    EXPECT_EQ(count("rodzaj = 37 AND zaplacono = -80"), u"1"_s);
    screen->Calls.clear();
    EXPECT_EQ(gui.SettleDocument(9, u"{Z}"_s, nullptr), 0);
    EXPECT_EQ(screen->Calls, QStringList{u"Message:"_s + TRozliczeniaGUIEx::SettledText});
    EXPECT_EQ(count("rodzaj IN (36, 37)"), u"2"_s);
}

// A payment by code: a part of the remainder or, with no amount, all of
// it, saved at once and paired; the settled sum is the server's.
TEST_F(Receivables, ACashPaymentByCodeIsPairedForItsAmount)
{
    doc("{F}", 1, 1, "300");
    TPaymentRequest r;
    r.DocumentGuid = u"{F}"_s;
    r.Account = 2;
    r.Amount = Currency(300);
    ASSERT_EQ(gui.CreateCashPayment(r), 1) << screen->Calls.join(u'\n').toStdString();
    EXPECT_EQ(settled("{F}"), u"300.0000/0"_s);
    EXPECT_EQ(value("SELECT CONCAT(nrkasy, '|', zaplacono) FROM opng WHERE rodzaj = 20"), u"2|300.0000"_s);
    doc("{G}", 1, 1, "40");
    r.DocumentGuid = u"{G}"_s;
    r.Account = 0;
    r.Amount = Currency();
    ASSERT_EQ(gui.CreateCashPayment(r), 1);
    EXPECT_EQ(settled("{G}"), u"40.0000/0"_s);
    r.DocumentGuid = u"{NONE}"_s;
    EXPECT_EQ(gui.CreateCashPayment(r), 0);
    EXPECT_EQ(count("rodzaj = 20"), u"2"_s);
}

// A bank payment of a payer: WN for money in, MA for money out, unnamed
// without a payer, numbered by its date.
TEST_F(Receivables, ABankPaymentByCodeTakesItsSideFromTheSign)
{
    TPaymentRequest r;
    r.PlatnikGuid = u"{K1}"_s;
    r.Amount = Currency(120);
    r.Date = QDateToDateTime(QDate(2026, 3, 5));
    ASSERT_EQ(gui.CreateBankPayment(r), 1) << screen->Calls.join(u'\n').toStdString();
    r.PlatnikGuid.clear();
    r.Amount = Currency(-30);
    ASSERT_EQ(gui.CreateBankPayment(r), 1) << screen->Calls.join(u'\n').toStdString();
    EXPECT_EQ(textValue(u"SELECT GROUP_CONCAT(CONCAT(rodzaj, '|', zaplacono, '|', nrraportu, '|', kontrnazwa) "
                        "ORDER BY rodzaj SEPARATOR ';') FROM opng WHERE rodzaj IN (36, 37)"_s),
              u"36|120.0000|WB:2026-03-05|;37|-30.0000|WB:2026-03-05|NIEZIDENTYFIKOWANY PŁATNIK!"_s);
}

// The record lock of a document: not taken while another holds it, taken
// again once released; a key with quotes names only its own row.
TEST_F(Receivables, ARecordLockIsTakenOnlyWhereNoneStands)
{
    doc("{A''1}", 1, 1, "10");
    doc("{B}", 1, 1, "10");
    const QString t = u"opng"_s, k = u"GUID"_s, f = u"LockFlag"_s;
    EXPECT_FALSE(gui.IsRecordLocked(t, k, f, u"{A'1}"_s));
    EXPECT_TRUE(gui.LockRecord(t, k, f, u"{A'1}"_s));
    EXPECT_TRUE(gui.IsRecordLocked(t, k, f, u"{A'1}"_s));
    EXPECT_FALSE(gui.IsRecordLocked(t, k, f, u"{B}"_s));
    EXPECT_FALSE(gui.LockRecord(t, k, f, u"{A'1}"_s));
    EXPECT_EQ(gui.UnlockRecord(t, k, f, u"{A'1}"_s), 1);
    EXPECT_TRUE(gui.LockRecord(t, k, f, u"{A'1}"_s));
    EXPECT_EQ(gui.UnlockRecord(t, k, f, u"{A'1}"_s), 1);
}
