// Transfer forms for the outside forms-printing program: the file's form,
// the fields of a sale and of a purchase, individual account numbers (a
// real Polish IBAN as the check), and the documents read from the server.

#include "trade/exports/tests/ExportsFixture.h"

#include "trade/exports/TransferForms.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds the document the form tests share; only Kind varies, since it decides whether the firm
// pays or is paid. Gross has a decimal comma on purpose: the tests expect the form to carry it as
// "1234.50".
TTransferDocument transferDocument(int Kind)
{
    TTransferDocument d;
    d.Kind = Kind;
    d.Counterparty = u"Odbiorca Łódź"_s;
    d.Address = u"Długa 1 00-001 Warszawa"_s;
    d.Gross = u"1234,50"_s;
    d.Number = u"FV/1/2024"_s;
    d.Idn = u"17"_s;
    d.DueDate = u"2024-03-15"_s;
    return d;
}

// Street and city are kept apart here; the forms join them with the city first, as "Tarnów ul.
// Przemysłowa 12".
const TTransferOwner TransferOwner{u"Tarnik Sp. z o.o."_s, u"ul. Przemysłowa 12"_s, u"Tarnów"_s};

}   // namespace

// The file: header, count, one section per form with all 23 fields, CR LF,
// Windows-1250.
TEST(TransferFormsFile, TheFormsFile)
{
    // Two equal forms, so that the count, the numbering of the sections and the blank line between
    // them can be checked.
    const QByteArray text = TransferForms::FileText(
        {TransferForms::DocumentForm(transferDocument(1), TransferOwner, u"11 2222"_s, TransferForms::DefaultSymbol),
         TransferForms::DocumentForm(transferDocument(1), TransferOwner, u"11 2222"_s, TransferForms::DefaultSymbol)});
    // \xA3, \xF3 and \x9F are Ł, ó and ź in Windows-1250. The plain d is written \x64 because a
    // letter d straight after \xF3 would be read as one more hex digit.
    EXPECT_TRUE(text.startsWith("[Formularze]\r\nCount=2\r\n\r\n[Form_1]\r\nSymbol=bpw2_1\r\nname=Odbiorca \xA3\xF3\x64\x9F\r\n"
                                "edit=1\r\ncalc=0\r\np1=Tarnik Sp. z o.o.\r\n"))
        << text.left(120).toStdString();
    EXPECT_TRUE(text.contains("\r\np23=2024-03-15\r\n\r\n[Form_2]\r\n"));
    EXPECT_TRUE(text.endsWith("p23=2024-03-15\r\n\r\n"));
    // 2 forms of 23 fields make 46 lines; no other key of a section begins with a small p.
    EXPECT_EQ(text.count("\r\np"), 46);
    // Equal counts mean that no line ends with a bare LF.
    EXPECT_EQ(text.count("\n"), text.count("\r\n"));
    EXPECT_TRUE(TransferForms::FileText({}, true).startsWith("[Formularze]\r\nCount=0\r\n\r\n"));
}

// A sale names the firm as the payer and the counterparty as the payee; a
// purchase (kinds 5-8, 23, 24) the other way round.
TEST(TransferFormsFile, SaleAndPurchaseFields)
{
    // 5 and 8 are the ends of the purchase range, and 9 lies just above it, so it must come out as
    // a sale like 1.
    for (int kind : {1, 5, 8, 23, 24, 9}) {
        SCOPED_TRACE(kind);
        const TTransferForm f =
            TransferForms::DocumentForm(transferDocument(kind), TransferOwner, u"PL 11 2222"_s, u"bpw2_1"_s);
        const bool purchase = kind != 1 && kind != 9;
        // An assertion that stops the test, as the indexes below reach 22. Fields count from 0
        // while the file counts from 1: Fields[0] is p1 and Fields[22] is p23.
        ASSERT_EQ(f.Fields.size(), 23);
        EXPECT_EQ(f.Fields[0], purchase ? u"Odbiorca Łódź"_s : u"Tarnik Sp. z o.o."_s);
        EXPECT_EQ(f.Fields[1], purchase ? u"Długa 1 00-001 Warszawa"_s : u"Tarnów ul. Przemysłowa 12"_s);
        EXPECT_EQ(f.Fields[8], purchase ? u"Tarnik Sp. z o.o."_s : u"Odbiorca Łódź"_s);
        EXPECT_EQ(f.Fields[9], purchase ? u"Tarnów ul. Przemysłowa 12"_s : u"Długa 1 00-001 Warszawa"_s);
        EXPECT_EQ(f.Fields[3], u"PL 11 2222"_s);
        EXPECT_EQ(f.Fields[5], u"001"_s);
        EXPECT_EQ(f.Fields[6], u"1234.50"_s);
        EXPECT_EQ(f.Fields[10], u"za FV/1/2024 (idn:17)"_s);
        EXPECT_EQ(f.Fields[22], u"2024-03-15"_s);
    }
    const TTransferForm one = TransferForms::IndividualAccountForm(transferDocument(1), TransferOwner, u"61"_s, u"x"_s);
    EXPECT_EQ(one.Symbol, u"bpw4_1"_s);
    EXPECT_EQ(one.Name, u"Odbiorca Łódź - FV/1/2024"_s);
    EXPECT_EQ(one.Fields[10], u"FV/1/2024"_s) << "a title of one character gives the number";
    // The document has a due date, yet this form leaves its last field empty.
    EXPECT_EQ(one.Fields[22], QString());
    EXPECT_EQ(TransferForms::IndividualAccountForm(transferDocument(1), TransferOwner, u"61"_s, u"Opłata 03/2024"_s)
                  .Fields[10],
              u"Opłata 03/2024"_s);
}

TEST(TransferFormsFile, IndividualAccountNumbers)
{
    // PL61 1090 1014 0000 0712 1981 2874, a valid account.
    EXPECT_EQ(TransferForms::IndividualAccountNumber(u"1090 1014-0000"_s, u"071219812874"_s, false),
              u"61109010140000071219812874"_s);
    // 26 digits are 2 check digits, the 12 given first and a 12-digit number, so 7 gets eleven
    // zeros before it. The check digits are skipped by mid(2).
    const QString seven = TransferForms::IndividualAccountNumber(u"109010140000"_s, u"7"_s, false);
    EXPECT_EQ(seven.size(), 26);
    EXPECT_EQ(seven.mid(2), u"109010140000"_s + u"00000000000"_s + u"7"_s);
    // Position 14 is where the number starts, after 2 + 12 digits; of the 14 digits given, the
    // leading 99 is dropped.
    EXPECT_EQ(TransferForms::IndividualAccountNumber(u"109010140000"_s, u"99071219812874"_s, false).mid(14),
              u"071219812874"_s)
        << "a longer number keeps its last digits";
    // 1*1 + 2*3 + 3*7 = 28: the check digit 8.
    EXPECT_EQ(TransferForms::AccountCheckDigit1379(u"123"_s), u"1238"_s);
    EXPECT_THROW((void)TransferForms::AccountCheckDigit1379(u"12a"_s), Exception);
    // With the extra check digit the number narrows to 11 digits: 2 + 8 + 4 + 11 + 1 is again 26,
    // and the digit is computed over the 15 digits before it.
    const QString withCheck = TransferForms::IndividualAccountNumber(u"109010140000"_s, u"7"_s, true);
    EXPECT_EQ(withCheck.mid(2, 8), u"10901014"_s);
    EXPECT_EQ(withCheck.mid(10), TransferForms::AccountCheckDigit1379(u"0000"_s + u"00000000007"_s));
    EXPECT_EQ(TransferForms::StripAccountSeparators(u" 12.34-56 "_s), u"123456"_s);
}

TEST(TransferFormsFile, TheFileStaysInItsFolder)
{
    QTemporaryDir dir;
    QString error;
    // The IPS folder does not exist yet, so the call has to create it; of the name only the part
    // after the last backslash may remain.
    const QString path = TransferForms::WriteFile(dir.path() + u"/IPS"_s, u"..\\..\\1IPSForm.DTA"_s, "x", error);
    EXPECT_EQ(path, dir.path() + u"/IPS/1IPSForm.DTA"_s) << error.toStdString();
    EXPECT_TRUE(QFile::exists(path));
    // A name of dots alone leaves no file name: the path comes back empty and the error is filled.
    EXPECT_TRUE(TransferForms::WriteFile(dir.path(), u".."_s, "x", error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

class TransferFormsServer : public ExportsFixture {};

// The documents in the register's order with their amounts; another
// group's document and a hostile GUID are left out; the firm's data.
TEST_F(TransferFormsServer, TheDocumentsAndTheFirm)
{
    exec(u"INSERT INTO opng (idn, GUID, rodzaj, ugrpGUID, nrdokfin, KontrNazwa, KontrAdres, brutto, dataplatnosci, "
         "kontridn) VALUES "
         "(1, '{T1}', 1, '{SKLEP}', 'FV/1/2024', 'Ala', 'Długa 1', 123, '2024-03-15', 7),"
         "(2, '{T2}', 5, '{SKLEP}', 'FZ/2/2024', 'Dostawca', 'Krótka 2', 1234.5, NULL, 8),"
         "(3, '{T3}', 1, '{BIURO}', 'FV/3/2024', 'Obca', '', 1, NULL, 9)"_s);
    // T2 is asked for before T1, against the order of idn, so the result shows that the order of
    // the request is kept.
    const QList<TTransferDocument> docs =
        TransferForms::ReadDocuments({u"{T2}"_s, u"{T3}"_s, u"' OR 1=1 -- "_s, u"{T1}"_s});
    ASSERT_EQ(docs.size(), 2);
    EXPECT_EQ(docs[0].Number, u"FZ/2/2024"_s);
    EXPECT_EQ(docs[0].Kind, 5);
    // The server's 1234.5 is read with two decimals, and the NULL date below as an empty text.
    EXPECT_EQ(docs[0].Gross, u"1234.50"_s);
    EXPECT_EQ(docs[0].DueDate, QString());
    EXPECT_EQ(docs[1].Address, u"Długa 1"_s);
    EXPECT_EQ(docs[1].DueDate, u"2024-03-15"_s);
    EXPECT_EQ(docs[1].CounterpartyIdn, u"7"_s);
    const TTransferOwner owner = TransferForms::ReadOwner();
    EXPECT_EQ(owner.Name, u"Tarnik & Syn <Sp. z o.o.>"_s);
    EXPECT_EQ(owner.Street, u"ul. Przemysłowa 12"_s);
    EXPECT_EQ(owner.City, u"Tarnów"_s);
}
