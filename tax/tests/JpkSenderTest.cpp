// The JPK wrapper over the local JPK library: a file sent in a session and
// reported back, the registry's faults (an extra report, a session nobody
// holds), the receipt fetch (the "test:" prefix, a second fetch while one
// runs), the test mode of a sender and its file, the texts of nothing to
// send, and the library's schema check.

#include "tax/jpk_send/JpkLibrary.h"
#include "tax/jpk_send/JpkXmlSender.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

// Each test gets its own TLocalJpkLibrary over a fresh temporary directory, installed as the
// process-wide library before the body runs and taken out again in TearDown. The tests keep their
// own pointer to it, so they can set up faults on it and read what it recorded.
class JpkSender : public ::testing::Test {
protected:
    void SetUp() override
    {
        library = std::make_shared<TLocalJpkLibrary>(spool.path());
        SetJpkLibrary(library);
    }
    void TearDown() override { SetJpkLibrary(nullptr); }

    // A JPK_V7M with no sales or purchase rows that passes the library's schema check. Tests that
    // need a refused text cut an element out of this one, so every element it holds must stay
    // valid.
    static QString minimalJpk()
    {
        return QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><tns:JPK xmlns:tns=\"http://crd.gov.pl/wzor/2025/12/19/14090/\">"
            "<tns:Naglowek><tns:KodFormularza kodSystemowy=\"JPK_V7M (3)\" wersjaSchemy=\"1-0E\">JPK_VAT</tns:KodFormularza>"
            "<tns:WariantFormularza>3</tns:WariantFormularza><tns:DataWytworzeniaJPK>2026-03-05T10:00:00Z"
            "</tns:DataWytworzeniaJPK><tns:CelZlozenia poz=\"P_7\">1</tns:CelZlozenia><tns:KodUrzedu>1219</tns:KodUrzedu>"
            "<tns:Rok>2026</tns:Rok><tns:Miesiac>2</tns:Miesiac></tns:Naglowek><tns:Podmiot1 rola=\"Podatnik\">"
            "<tns:OsobaNiefizyczna><tns:NIP>8730001246</tns:NIP><tns:PelnaNazwa>Zakład Łódź</tns:PelnaNazwa>"
            "<tns:Email>a@b.pl</tns:Email></tns:OsobaNiefizyczna></tns:Podmiot1><tns:Ewidencja><tns:SprzedazCtrl>"
            "<tns:LiczbaWierszySprzedazy>0</tns:LiczbaWierszySprzedazy><tns:PodatekNalezny>0.00</tns:PodatekNalezny>"
            "</tns:SprzedazCtrl><tns:ZakupCtrl><tns:LiczbaWierszyZakupow>0</tns:LiczbaWierszyZakupow>"
            "<tns:PodatekNaliczony>0.00</tns:PodatekNaliczony></tns:ZakupCtrl></tns:Ewidencja></tns:JPK>");
    }

    // Members are destroyed in reverse order, so the fixture's hold on the library ends before its
    // directory is removed.
    QTemporaryDir spool;
    std::shared_ptr<TLocalJpkLibrary> library;
};

TEST_F(JpkSender, AFileIsSentReportedAndItsReceiptFetched)
{
    TJPKXMLOneFileSender sender;
    auto *file = new TJPKXML;
    sender.SetJPKXML(file);
    file->XML = minimalJpk();
    file->FileName = QStringLiteral("JPKV7_2026_2.xml");
    sender.SyncOnFinisch = true;
    TCustomJPKXMLSender::SetParentWindow(77);
    int reports = 0;
    // Runs inside Send, while the sender is still registered: the count is 1 here and 0 once Send
    // has returned.
    sender.OnFinishSend = [&](TCustomJPKXMLSender *s, TCustomJPKXML *f) {
        ++reports;
        EXPECT_EQ(s, &sender);
        EXPECT_EQ(f, file);
        EXPECT_EQ(TCustomJPKXMLSender::RunningSenders(), 1) << "the sender is in the registry while it reports";
    };
    // With true, Send returns after the session has ended, so the report count and the file's
    // status can be read straight away.
    sender.Send(true);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(library->ParentWindow(), quintptr(77));
    EXPECT_EQ(file->Status, 120);
    EXPECT_TRUE(file->ReferenceNumber.startsWith(QStringLiteral("LOKALNA-JPK-")));
    EXPECT_EQ(sender.SessionHandle, 0);
    EXPECT_EQ(TCustomJPKXMLSender::RunningSenders(), 0);
    // The receipt fetch moves the same file from status 120 to 200 and fills UPO.
    file->FetchUPO(false);
    EXPECT_EQ(file->Status, 200);
    EXPECT_TRUE(file->UPO.contains(QStringLiteral("To nie jest urzędowe poświadczenie odbioru")));
}

TEST_F(JpkSender, TheRegistryRefusesAnExtraReportAndASessionNobodyHolds)
{
    TJPKXMLOneFileSender sender;
    auto *file = new TJPKXML;
    sender.SetJPKXML(file);
    file->XML = minimalJpk();
    // One file was sent in the session, so a single additional report is already one too many.
    library->ExtraReports = 1;
    try {
        sender.Send(true);
        ADD_FAILURE() << "an extra report went through";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Bład krytyczny - Ilość FinishProc przekracza ilość plików XML wysłanych w "
                                              "jednej sesji!"));
    }
    // The registry has to be emptied on the throwing path too, or the failed sender would still be
    // counted.
    EXPECT_EQ(TCustomJPKXMLSender::RunningSenders(), 0);
    // A report of a session no sender holds.
    TJPKXMLOneFileSender other;
    auto *second = new TJPKXML;
    other.SetJPKXML(second);
    second->XML = minimalJpk();
    other.Send(false);   // registered, not waited for
    // Kept before the handle is changed, since the library still knows the session by this number
    // while the sender no longer answers to it.
    const int held = other.SessionHandle;
    other.SessionHandle = held + 1000;   // nobody holds the session any more
    EXPECT_THROW(library->WaitForEnd(held, nullptr), Exception);
}

TEST_F(JpkSender, ATestPrefixedNumberAsksTheTestGatewayAndASecondFetchReturnsAtOnce)
{
    TJPKXMLOneFileSender sender;
    auto *file = new TJPKXML;
    sender.SetJPKXML(file);
    sender.SetTestMode(true);
    EXPECT_TRUE(file->TestMode) << "the sender's test mode is its file's";
    file->XML = minimalJpk();
    sender.Send(true);
    const QString number = file->ReferenceNumber;

    TJPKXMLOneFileSender later;
    auto *asked = new TJPKXML;
    later.SetJPKXML(asked);
    // The prefix alone picks the gateway: TestMode is never set on this file, yet it reads true
    // after the fetch.
    asked->ReferenceNumber = QStringLiteral("TEST:") + number;
    int inner = 0;
    // Called from within the running fetch. Without the FetchingUPO guard the inner call would
    // reach the library again and GetUPOCalls would grow by more than 1.
    library->OnGetUPO = [&] {
        ++inner;
        asked->FetchUPO(false);   // while the first runs: returns at once
    };
    const int before = library->GetUPOCalls;
    asked->FetchUPO(false);
    EXPECT_EQ(library->GetUPOCalls - before, 1);
    EXPECT_EQ(inner, 1);
    EXPECT_TRUE(asked->TestMode);
    EXPECT_EQ(asked->Status, 200);
    EXPECT_TRUE(asked->UPO.contains(QStringLiteral("<BramkaTestowa>tak</BramkaTestowa>")));
    EXPECT_TRUE(asked->UPO.contains(number));
    EXPECT_FALSE(asked->FetchingUPO);
    // The lambda refers to locals of this test, and the fetches below would run it again.
    library->OnGetUPO = nullptr;

    // The production gateway does not hold a test file; Break only cancels.
    asked->ReferenceNumber = number;
    asked->TestMode = false;
    asked->FetchUPO(false);
    EXPECT_EQ(asked->Status, 404);
    asked->FetchUPO(true);
    EXPECT_EQ(library->Broken().back(), number);
}

TEST_F(JpkSender, NothingToSendIsNamed)
{
    {
        TJPKXMLOneFileSender sender;
        try {
            sender.Send(true);
            ADD_FAILURE();
        } catch (const TJPKXMLNoXMLJPKException &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Brak property JPKXML!"));
        }
    }
    TJPKXMLOneFileSender sender;
    sender.SetJPKXML(new TJPKXML);
    try {
        sender.Send(true);
        ADD_FAILURE();
    } catch (const TJPKXMLNoXMLJPKException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Brak XML!"));
    }
    // A text against its schema: the library refuses it with the reasons.
    auto *file = sender.JPKXML();
    // JPKXML() returns the base type, hence the cast to reach XML. KodUrzedu is required by the
    // schema, so cutting it makes the text invalid.
    static_cast<TJPKXML *>(file)->XML = minimalJpk().replace(QStringLiteral("<tns:KodUrzedu>1219</tns:KodUrzedu>"), QString());
    EXPECT_THROW(sender.Send(true), Exception);
    QString report;
    // Zero means valid; for anything else the report names the element at fault.
    EXPECT_NE(sender.ValidateXML(static_cast<TJPKXML *>(file)->XML, report), 0);
    EXPECT_TRUE(report.contains(QStringLiteral("KodUrzedu"))) << report.toStdString();
    EXPECT_EQ(sender.ValidateXML(minimalJpk(), report), 0) << report.toStdString();
}

}   // namespace
