// The statement readers: the text records' fields and what makes a line
// no record, the months and payroll titles of titles, the MT940/MT942
// lines with their details and accounts, the registry by name and the
// account numbers' checks.

#include "settlements/statements/AccountNumber.h"
#include "settlements/statements/MT940Reader.h"
#include "settlements/statements/StatementReaders.h"
#include "settlements/statements/StatementRecords.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Fields are counted from 0, so in these lines T1 is field 6. Each rejected line breaks one
// condition: the quoted words stand alone between commas, field 6 starts with T in either case,
// and the record type is 02.
TEST(StatementRecords, OnlyIncomingTransfersWithATFieldAreRecords)
{
    struct Case {
        const char *name, *line;
        bool valid;
    } cases[] = {
        {"incoming", R"(02,x,PL61109010140000071219812874,1234,12345,20240305,T1,Faktura m-c 03/2024,"Incoming Payment",x)", true},
        {"no incoming words", R"(02,x,PL611090,1234,12345,20240305,T1,"Outgoing Payment",tytul)", false},
        {"words not between commas", R"(02,x,PL611090,1234,12345,20240305,T1,x"Incoming Payment",tytul)", false},
        {"field 6 another letter", R"(02,x,PL611090,1234,12345,20240305,X1,"Incoming Payment",tytul)", false},
        {"field 6 empty", R"(02,x,PL611090,1234,12345,20240305,,"Incoming Payment",tytul)", false},
        {"lower t", R"(02,x,PL611090,1234,12345,20240305,t,tytul,"Incoming Payment",)", true},
        {"header", R"(01,x,PL611090)", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TStatementRecords::ParseIncomingPaymentRecord(QString::fromUtf8(c.line)).Valid, c.valid);
    }
    // The account comes quoted, with prefix, spaces and a dash, and must be reduced to its 26
    // digits.
    const TIncomingPayment p = TStatementRecords::ParseIncomingPaymentRecord(
        uR"(02,x,"PL61 1090-1014 0000 0712 1981 2874",1234,12345,20240305,T1,Faktura m-c 03/2024,"Incoming Payment",x)"_s);
    // 1234 loses its last character, 4, and leaves 123.
    EXPECT_EQ(p.KontrIdn, 123) << "the number less its check character";
    EXPECT_EQ(p.Kwota, Currency::FromRaw(1234500)) << "12345 hundredths are 123.45";
    EXPECT_EQ(p.Data, QDate(2024, 3, 5));
    EXPECT_EQ(p.Konto, u"61109010140000071219812874"_s);
    EXPECT_EQ(p.Tytul, u"Faktura m-c 03/2024"_s);
    // Month and year are checked in one number: 3 * 10000 + 2024 = 32024.
    EXPECT_EQ(p.Mc * 10000 + p.Rok, 32024);
    // A record whose amount is no number is no payment, and says why.
    QString error;
    // The line passes the tests for words and T field and fails only at the letter inside the
    // amount.
    EXPECT_FALSE(TStatementRecords::ParseIncomingPaymentRecord(
                     uR"(02,x,PL61,1234,12a45,20240305,T1,"Incoming Payment",t)"_s, &error)
                     .Valid);
    EXPECT_TRUE(error.contains(u"kwota"_s)) << error.toStdString();
    // A title only when the record has nine fields.
    EXPECT_TRUE(TStatementRecords::ParseIncomingPaymentRecord(uR"(02,"Incoming Payment",PL61,1234,100,20240305,T1,x)"_s)
                    .Tytul.isEmpty());
}

// The month is read after the marker, so the invoice number 12 in the first title is not taken for
// it. The marker works in either case, with or without a space, and with a slash or a dot before
// the year. Without a marker, or without digits after it, both values are 0.
TEST(StatementRecords, MonthsAndPayrollTitles)
{
    struct Case {
        const char *title;
        int month, year;
    } months[] = {
        {"Faktura 12 m-c 03/2024", 3, 2024}, {"Czynsz MC:03.2024", 3, 2024}, {"Czynsz MC: 11.2023", 11, 2023},
        {"oplata mc: 01.2025", 1, 2025},     {"Faktura bez znacznika", 0, 0}, {"m-c xx/2024", 0, 0},
    };
    for (const Case &c : months) {
        SCOPED_TRACE(c.title);
        // Reset for each case, so a month found in one title cannot carry over to the next.
        int m = 0, y = 0;
        TStatementRecords::MonthFromTitle(QString::fromUtf8(c.title), m, y);
        EXPECT_EQ(m, c.month);
        EXPECT_EQ(y, c.year);
    }
    EXPECT_TRUE(TStatementRecords::IsPayrollTitle(u"Wynagr. za marzec"_s));
    EXPECT_TRUE(TStatementRecords::IsPayrollTitle(u"WYNAGRODZ. 03/2024"_s));
    EXPECT_FALSE(TStatementRecords::IsPayrollTitle(u"Wynagrodzenie za marzec"_s)) << "no dot after the prefix";
    // The second argument adds prefixes of the caller's own, ended by a semicolon and compared
    // without regard to case.
    EXPECT_TRUE(TStatementRecords::IsPayrollTitle(u"Premia"_s, u"premia;"_s));
}

TEST(StatementReaders, MT940LinesTheirSidesDetailsAndAccounts)
{
    // Two statements for different accounts share the file. In the first :61: line, 240305 is the
    // date, C marks a credit, 1230,45 is the amount and the text after the double slash is the
    // bank's reference. The second :86: runs over two lines, and RC marks a reversed credit.
    const QByteArray file = QByteArrayLiteral(
        ":20:ST240305\r\n"
        ":25:/PL27114020040000300201355387\r\n"
        ":28C:00045/001\r\n"
        ":60F:C240304PLN10000,00\r\n"
        ":61:2403050305C1230,45NTRFFV 12/2024//BR0001\r\n"
        ":86:020~00PRZELEW~20Faktura FV 12/2024~21m-c 03/2024~27KOWALSKI JAN~28UL. D\xc5\x81UGA 1~29"
        "00-001 WARSZAWA~3010901014~310000071219812874~38PL61109010140000071219812874\r\n"
        ":61:240305D200,00NTRFNONREF\r\n"
        ":86:Oplata za prowadzenie\r\n"
        " rachunku\r\n"
        ":61:240306RC15,00NTRFZWROT\r\n"
        ":62F:C240306PLN11015,45\r\n"
        "-\r\n"
        ":20:ST2\r\n"
        ":25:PL61109010140000071219812874\r\n"
        ":61:240307C1,00NTRFNONREF\r\n"
        "-\r\n");
    // The reader is found by the last part of a path, whatever folder stands before it.
    const IStatementReader *reader = TStatementReaders::Find(u"C:\\banki\\MT940"_s);
    ASSERT_NE(reader, nullptr);
    const TStatementRead all = reader->Read(file, QString());
    // Three lines come from the first statement and one from the second, since an empty account
    // asks for all.
    ASSERT_EQ(all.Lines.size(), 4u) << all.Errors.join(u'\n').toStdString();
    EXPECT_TRUE(all.Errors.isEmpty());
    const TStatementLine &a = all.Lines[0];
    EXPECT_EQ(a.DataPlatnosci, QDate(2024, 3, 5));
    EXPECT_EQ(a.Kwota, Currency::FromRaw(12304500));
    // Parts ~20 and ~21 are joined without a space, unlike the name parts ~27 to ~29, which get
    // one between them.
    EXPECT_EQ(a.Tytul, u"Faktura FV 12/2024m-c 03/2024"_s);
    EXPECT_EQ(a.KontrahNazwa, u"KOWALSKI JAN UL. DŁUGA 1 00-001 WARSZAWA"_s);
    // Part ~38 holds the whole number; ~30 and ~31 together hold the same digits without the two
    // check digits.
    EXPECT_EQ(a.KontrahNrKonta, u"61109010140000071219812874"_s);
    EXPECT_EQ(a.NrRozliczeniowy, u"BR0001"_s);
    EXPECT_EQ(a.OwnAccount, u"27114020040000300201355387"_s);
    EXPECT_EQ(all.Lines[1].Kwota, -Currency(200)) << "a debit is money out";
    EXPECT_EQ(all.Lines[1].Tytul, u"Oplata za prowadzenie rachunku"_s) << "continuation lines join the details";
    EXPECT_EQ(all.Lines[2].Kwota, -Currency(15)) << "a reversed credit is money out";
    // Only the own account's statement when the name asks for it.
    EXPECT_TRUE(TStatementReaders::MultiAccount(u"bank_mt94x_bre.dll"_s));
    // Only the second statement belongs to this account, so its single line of 1.00 is what
    // remains.
    const TStatementRead own = reader->Read(file, u"61109010140000071219812874"_s);
    ASSERT_EQ(own.Lines.size(), 1u);
    EXPECT_EQ(own.Lines[0].Kwota, Currency(1));
    // A line the reader cannot take is reported, the others are read.
    const TStatementRead bad = reader->Read(":25:/PL27\n:61:24AB05C1,00NTRF\n:61:240305C2,00NTRFX\n", QString());
    EXPECT_EQ(bad.Lines.size(), 1u);
    EXPECT_EQ(bad.Errors.size(), 1);
    // No library by any other name: the registry knows only its readers.
    EXPECT_EQ(TStatementReaders::Find(u"/tmp/evil.so"_s), nullptr);
    // The name must match as a whole: a known one followed by a further extension finds nothing.
    EXPECT_EQ(TStatementReaders::Find(u"..\\..\\bank_mt94x.dll.exe"_s), nullptr);
    EXPECT_NE(TStatementReaders::Find(u"mt942"_s), nullptr);
}

TEST(StatementReaders, TextRecordsKeepTheirHeadersAccount)
{
    // The account in the 01 line applies to the records after it. The outgoing record is skipped,
    // leaving one line.
    const QByteArray file = QByteArrayLiteral(
        "01,H,\"PL27 1140 2004 0000 3002 0135 5387\"\n"
        "02,x,PL61109010140000071219812874,0071,5000,20240305,T1,Czynsz MC:03.2024,\"Incoming Payment\",\n"
        "02,x,PL61109010140000071219812874,0071,5000,20240305,T1,\"Outgoing Payment\",nie\n");
    const TStatementRead r = TStatementReaders::Find(u"TXT"_s)->Read(file, QString());
    ASSERT_EQ(r.Lines.size(), 1u);
    EXPECT_EQ(r.Lines[0].OwnAccount, u"27114020040000300201355387"_s);
    // 0071 less its last character is 007, read as the number 7.
    EXPECT_EQ(r.Lines[0].KontrIdn, 7);
    // 5000 hundredths are 50.00.
    EXPECT_EQ(r.Lines[0].Kwota, Currency(50));
    EXPECT_EQ(r.Lines[0].Mc, 3);
}

// A domestic number passes both checks even without its country prefix, a foreign one only the
// IBAN check. Changing the last digit, as in the numbers ending in 2875 and 3001, breaks the check
// digits. Quotes, spaces and dashes are dropped first, and empty text stays empty and fails both.
TEST(AccountNumber, NormalisedFormsAndChecks)
{
    struct Case {
        const char *text, *normalised;
        bool nrb, iban;
    } cases[] = {
        {"PL 61 1090-1014 0000 0712 1981 2874", "61109010140000071219812874", true, true},
        {"61109010140000071219812874", "61109010140000071219812874", true, true},
        {"61109010140000071219812875", "61109010140000071219812875", false, false},
        {"'6110 9010'", "61109010", false, false},
        {"GB82 WEST 1234 5698 7654 32", "GB82WEST12345698765432", false, true},
        {"DE89370400440532013000", "DE89370400440532013000", false, true},
        {"DE89370400440532013001", "DE89370400440532013001", false, false},
        {"", "", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QString t = QString::fromUtf8(c.text);
        EXPECT_EQ(TAccountNumber::Normalised(t), QString::fromUtf8(c.normalised));
        EXPECT_EQ(TAccountNumber::IsValidNrb(t), c.nrb);
        EXPECT_EQ(TAccountNumber::IsValidIban(t), c.iban);
    }
    // Carriage return, line feed and tab are removed and nothing is put in their place, so the p4
    // text can no longer start a line of its own.
    EXPECT_EQ(TAccountNumber::WithoutControls(u"Firma\r\np4=1234\tx"_s), u"Firmap4=1234x"_s);
}
