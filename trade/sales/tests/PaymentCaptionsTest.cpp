// The payment captions of a document's header as the classic window's page
// "Dane dokumentu" shows them: the due date in words (an export kind the
// date alone), the rate with its currency and day for a foreign currency
// only, kept in step with the header as the user changes it.

#include "trade/sales/D_Sprzedaz.h"
#include "trade/sales/INgPoCOMSprzed.h"
#include "trade/sales/windows/E_SprzedazPages.h"
#include "trade/documents/OperKinds.h"
#include "trade/documents/tests/DocumentFixture.h"

#include "goods/delta/D_OperDelta.h"

#include "db/DataSource.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

class PaymentCaptions : public DocumentController {
protected:
    void SetUp() override
    {
        DocumentController::SetUp();
        exec("INSERT INTO kontrah (GUID, Nazwa, Symbol, PlatnikGUID) VALUES ('{K1}', 'Sklep Oliwa', 'SKLEP', '{K1}')");
        exec("INSERT INTO opng (idn, GUID, rodzaj, nrdokfin, kontrGUID, datawystaw, datasprzed, datawplywu, "
             "dataplatnosci, datawaluty, waluta, WalutaSymbol, kurs, sposobplatn) VALUES "
             "(1, '{FV}', 1, 'FV 1/2026', '{K1}', '2026-12-12', '2026-12-12', '2026-12-12', '2027-01-05', NULL, 0, "
             "'', 1, 2), "
             "(2, '{EX}', 50, 'FE 1/2026', '{K1}', '2026-12-12', '2026-12-12', '2026-12-12', '2027-02-01', "
             "'2026-12-11', 978, 'EUR', 4.2311, 2)");
        ResetOperKinds();
        FreeOperDelta();
    }
    void TearDown() override
    {
        FreeOperDelta();
        ResetOperKinds();
        DocumentController::TearDown();
    }
};

}   // namespace

TEST_F(PaymentCaptions, ThePageShowsTheDueDateAndTheRateOfTheHeader)
{
    TDSprzedaz sales;
    TINgPoCOMSprzed *ctrl = sales.Controller();
    ASSERT_TRUE(ctrl->ExecuteAction(18, Variant(u"{FV}"_s), false));
    TDataSource source;
    source.SetDataSet(ctrl->GetDataSet());
    TESprzedazPages page(ctrl, &source);
    page.ApplyKind();
    EXPECT_EQ(page.LPlatneDo->text(), u"płatne do 5 stycznia 2027"_s);
    EXPECT_TRUE(page.LKursDnia->isHidden()) << "a document in the home currency shows no rate";

    // A changed due date is shown at once; none leaves the caption empty.
    TDataSet *h = ctrl->GetDataSet();
    h->Edit();
    h->FieldByName(u"dataplatnosci"_s)->SetAsDateTime(EncodeDate(2027, 3, 31));
    EXPECT_EQ(page.LPlatneDo->text(), u"płatne do 31 marca 2027"_s);
    h->FieldByName(u"dataplatnosci"_s)->Clear();
    EXPECT_EQ(page.LPlatneDo->text(), QString());
    h->Cancel();
    EXPECT_EQ(page.LPlatneDo->text(), u"płatne do 5 stycznia 2027"_s);

    // An export sale in euro: the date alone, the rate with its day.
    ctrl->ResetInitialState();
    ASSERT_TRUE(ctrl->ExecuteAction(18, Variant(u"{EX}"_s), false));
    page.ApplyKind();
    const QString due = page.LPlatneDo->text();
    EXPECT_FALSE(due.contains(u"płatne"_s)) << due.toStdString();
    EXPECT_TRUE(due.contains(u"2027"_s)) << due.toStdString();
    EXPECT_FALSE(page.LKursDnia->isHidden());
    EXPECT_TRUE(page.LKursDnia->text().startsWith(u"Kurs EUR z dnia "_s)) << page.LKursDnia->text().toStdString();
    EXPECT_TRUE(page.LKursDnia->text().contains(u"2026"_s)) << page.LKursDnia->text().toStdString();
    EXPECT_TRUE(page.LKursDnia->text().endsWith(h->FieldByName(u"kurs"_s)->DisplayText()))
        << page.LKursDnia->text().toStdString();
    h->Edit();
    h->FieldByName(u"kurs"_s)->SetAsFloat(4.5);
    EXPECT_TRUE(page.LKursDnia->text().endsWith(h->FieldByName(u"kurs"_s)->DisplayText()))
        << page.LKursDnia->text().toStdString();
    h->Cancel();
    ctrl->ResetInitialState();
}
