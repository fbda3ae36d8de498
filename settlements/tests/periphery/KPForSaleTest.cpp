// A cash receipt for a sale by its number: the dialog finds the sale the
// person sees, refuses what is no unpaid sale, proposes the remainder and
// hands the receipt to the cash module (a partial payment always to its
// editor); without the cash module it says so and nothing is made.

#include "settlements/tests/SettlementFixture.h"

#include "settlements/windows/cashreceipt/E_MakeKPDoOperIdn.h"

#include "services/ScriptedScreenApplication.h"
#include "support/FakeServices.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

using namespace Qt::StringLiterals;

namespace {

// Runs the receipt dialog over the test database while a scripted screen records each message it
// raises. Both tests type a sale's idn, move to the amount panel and then read the panel index,
// the texts and the recorded calls; the second goes on to DoKP, first with no receipt maker
// installed and then with one that writes down what it is given. Apart from {SALE}, the rows set
// up here each give the number check a reason to refuse. Screen and receipt maker are reached
// through shared program-wide hooks, so TearDown must reset both.
class KPForSale : public SettlementFixture {
protected:
    void SetUp() override
    {
        SettlementFixture::SetUp();
        LogProgramSession();
        Services::Install<TScreenApplication>(screen);
        doc("{SALE}", 1, 1, "123.45", "123.45", "1");
        doc("{PAID}", 1, 1, "10", "10", "1");
        doc("{BUY}", 5, 0, "50", "50", "1");
        doc("{HID}", 1, 1, "10", "10", "1");
        // 10 of 10 is already settled, so nothing is left to pay and the dialog must answer with
        // SettledText.
        exec("UPDATE opng SET CRozliczone = 10 WHERE GUID = '{PAID}'");
        // The person must not learn that this sale exists: the first test expects the same
        // NoSuchText as for the number 999999.
        exec("UPDATE opng SET ugrpGUID = '{G9}' WHERE GUID = '{HID}'");
        exec("UPDATE opng SET KontrNazwa = 'Hurtownia „Żuraw”'");
    }
    void TearDown() override
    {
        // The second test installs a lambda that holds a reference to its local list; left in
        // place, it would outlive that list.
        TKPForSale::CreateReceipt() = nullptr;
        Services::Install<TScreenApplication>(nullptr);
        SettlementFixture::TearDown();
    }
    // Looks the number up by GUID, so no test depends on the idn a row happened to receive.
    QString idnOf(const char *g) { return value(u"SELECT idn FROM opng WHERE GUID = '%1'"_s.arg(QLatin1String(g))); }
    std::shared_ptr<TScriptedScreenApplication> screen = std::make_shared<TScriptedScreenApplication>();
};

}   // namespace

TEST_F(KPForSale, TheNumberFindsOnlyAnUnpaidSale)
{
    // Zero means the text is no number; blanks around a number are ignored.
    EXPECT_EQ(TKPForSale::IdnOf(u"abc"_s), 0);
    EXPECT_EQ(TKPForSale::IdnOf(u" 12 "_s), 12);
    const struct {
        QString typed;
        QString refusal;
    } cases[] = {
        {u"abc"_s, TKPForSale::NoSuchText},
        {u"999999"_s, TKPForSale::NoSuchText},
        {idnOf("{HID}"), TKPForSale::NoSuchText},
        {idnOf("{BUY}"), TKPForSale::NotSaleText},
        {idnOf("{PAID}"), TKPForSale::SettledText},
        {idnOf("{SALE}") + u"; DROP TABLE opng"_s, TKPForSale::NoSuchText},
    };
    TEMakeKPDoOperIdn dialog;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // The exact comparison below needs a list holding this case's message alone.
        screen->Calls.clear();
        dialog.EIdn->setText(c.typed);
        EXPECT_FALSE(dialog.GoToPanelKwota());
        EXPECT_EQ(screen->Calls, QStringList{u"Warning:"_s + c.refusal});
        EXPECT_EQ(dialog.Panels->currentIndex(), 0);
    }
    dialog.EIdn->setText(idnOf("{SALE}"));
    ASSERT_TRUE(dialog.GoToPanelKwota());
    EXPECT_EQ(dialog.Panels->currentIndex(), 1);
    // The stored remainder 123.45 is proposed with a decimal comma.
    EXPECT_EQ(dialog.EKwota->text(), u"123,45"_s);
    EXPECT_EQ(dialog.LDokument->text().contains(u"{SALE}"_s), true);
    EXPECT_TRUE(dialog.LKontrahent->text().contains(u"Hurtownia „Żuraw”"_s));
}

TEST_F(KPForSale, TheReceiptGoesToTheCashModuleAPartialOneToItsEditor)
{
    TEMakeKPDoOperIdn dialog;
    dialog.EIdn->setText(idnOf("{SALE}"));
    ASSERT_TRUE(dialog.GoToPanelKwota());
    // Without the cash module nothing is made and the cashier is told.
    screen->Calls.clear();
    EXPECT_FALSE(dialog.DoKP());
    EXPECT_EQ(screen->Calls, QStringList{u"Warning:"_s + TKPForSale::NoCashModuleText});

    QStringList made;
    // Raw() counts ten-thousandths, so 50,00 is recorded as 500000; the last figure is 1 when the
    // receipt is to be made without its editor.
    TKPForSale::CreateReceipt() = [&made](const QString &guid, Currency amount, bool atOnce) {
        made << u"%1|%2|%3"_s.arg(guid).arg(amount.Raw()).arg(atOnce);
        return true;
    };
    dialog.CBNiePokazuj->setChecked(true);
    const struct {
        const char *typed;
        bool made;
        QString call;
    } cases[] = {
        {"abc", false, QString()},
        {"50,00", true, u"{SALE}|500000|0"_s},   // partial: the editor opens though ticked
        {"123,45", true, u"{SALE}|1234500|1"_s},
        {"123.45", true, u"{SALE}|1234500|1"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        made.clear();
        // A receipt that was made returns the dialog to panel 0, so each case enters the number
        // again; the refused "abc" stays on panel 1.
        dialog.EIdn->setText(idnOf("{SALE}"));
        ASSERT_TRUE(dialog.GoToPanelKwota());
        dialog.EKwota->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(dialog.DoKP(), c.made);
        EXPECT_EQ(made, c.made ? QStringList{c.call} : QStringList());
        EXPECT_EQ(dialog.Panels->currentIndex(), c.made ? 0 : 1);
    }
}
