// The print controller: the document of its PrintGUID opened without a
// key, and no save of any kind reaching the server.

#include "trade/sales/INgPoCOMSprzedPrint.h"
#include "trade/sales/INgPoCOMSprzed.h"
#include "trade/documents/OperKinds.h"
#include "trade/documents/tests/DocumentFixture.h"

using namespace Qt::StringLiterals;

namespace {

class PrintController : public DocumentController {};

TEST_F(PrintController, OpensItsDocumentAndNeverWrites)
{
    ResetOperKinds();
    exec("INSERT INTO opng SET idn = 1, GUID = '{D1}', rodzaj = 1, nrdokfin = 'FV 1', brutto = 12.30, "
         "dataplatnosci = '2026-03-05'");
    exec("INSERT INTO opng SET idn = 2, GUID = '{D2}', rodzaj = 1, nrdokfin = 'FV 2', brutto = 1");
    TestDocument<TINgPoCOMSprzedPrint, TShlPo> doc(conn.get());
    doc.ctrl.PrintGUID = u"{D1}'; DELETE FROM opng; --"_s;
    doc.ctrl.ExecuteAction(18, Variant(), false);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM opng"_s), u"2"_s) << "the key is a value";
    EXPECT_TRUE(!doc.header.Active() || doc.header.IsEmpty());

    doc.ctrl.PrintGUID = u"{D1}"_s;
    ASSERT_TRUE(doc.ctrl.ExecuteAction(18, Variant(), false));
    EXPECT_EQ(doc.h("nrdokfin")->AsString(), u"FV 1"_s);
    doc.setH("brutto", 99.0);
    doc.header.Post();
    EXPECT_EQ(doc.ctrl.ApplyRecord(-1), -1);
    EXPECT_EQ(doc.ctrl.ApplyChanges(-1), -1);
    EXPECT_EQ(probe(u"SELECT CONCAT(CAST(brutto AS DECIMAL(19,2))) FROM opng WHERE GUID = '{D1}'"_s), u"12.30"_s);

    // The payment caption of the print header.
    doc.header.Edit();
    TINgPoCOMSprzed::FillPaymentLabels(&doc.header);   // no caption fields: nothing to write, no failure
    doc.header.Cancel();
    ResetOperKinds();
}

}   // namespace
