// The EDI invoice file: the message built from a document's values (plain
// invoices and corrections), its file name, and the values read from the
// suite's server by the program's own writer.

#include "trade/exports/tests/ExportsFixture.h"

#include "trade/exports/EdiInvoice.h"
#include "settings/RegKelt.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

TEdiRow ediRowOf(std::initializer_list<std::pair<QString, QString>> Values)
{
    TEdiRow r;
    for (const auto &[k, v] : Values)
        r.Set(k, v);
    return r;
}

// A plain invoice of two positions of one order, 23% and 0%.
TEdiInvoiceData ediPlainInvoice()
{
    TEdiInvoiceData d;
    d.Header = ediRowOf({{u"rodzaj"_s, u"1"_s},
                         {u"nrdokfin"_s, u"FV/12/2020"_s},
                         {u"datawystaw"_s, u"2024-03-01"_s},
                         {u"datasprzed"_s, u"2024-02-29"_s},
                         {u"WalutaStr"_s, u"PLN"_s},
                         {u"dataplatnosci"_s, u"2024-03-15"_s},
                         {u"GLN"_s, u"5901234567890"_s},
                         {u"nrdokmag"_s, u"WZ/7/2024"_s},
                         {u"kontrodbierajacy"_s, u"Magazyn \"Ala\" & Syn"_s},
                         {u"W_nazwamiasta"_s, u"Łódź"_s},
                         {u"EDI_Seller_CodeByBuyer"_s, u"S-77"_s}});
    const auto position = [](const QString &Q, const QString &N, const QString &V, const QString &Vat) {
        return ediRowOf({{u"nrzamwkontr"_s, u"ZAM/1"_s},
                         {u"datazamowienia"_s, u"2024-02-20"_s},
                         {u"datawystaw_pozycji"_s, u"2024-03-01"_s},
                         {u"nrdokmag"_s, u"WZ/7/2024"_s},
                         {u"kod_kreskowy"_s, u"59012345678901234"_s},
                         {u"towrsymb"_s, u"T-1"_s},
                         {u"towrnazwa"_s, u"Śruba § 5"_s},
                         {u"EDI_index"_s, u"PCE"_s},
                         {u"ilosc"_s, Q},
                         {u"wartnet"_s, N},
                         {u"wartvat"_s, V},
                         {u"idnvat"_s, Vat},
                         {u"pkwiu"_s, u"25.94"_s}});
    };
    d.Positions << position(u"2"_s, u"1234.5"_s, u"283.94"_s, u"15"_s) << position(u"3"_s, u"30"_s, u"0"_s, u"0"_s);
    d.Payer = ediRowOf({{u"GLN"_s, u"5909999999999"_s}, {u"nip"_s, u"5260001246"_s}, {u"nazwa"_s, u"Odbiorca & Syn"_s}});
    d.VatTable.insert(15, {1234.5, 283.94});
    d.VatTable.insert(0, {30, 6.6});
    d.SellerNip = u"873-000-12-46"_s;
    return d;
}

// A correction removing one position (5 for 100, with a product fee) and
// adding another (2 for 40), 23%.
TEdiInvoiceData ediCorrection()
{
    TEdiInvoiceData d;
    d.Header = ediRowOf({{u"rodzaj"_s, u"3"_s},
                         {u"nrdokfin"_s, u"KFV/1/2024"_s},
                         {u"korektatytulem"_s, u"Zwrot"_s},
                         {u"korektanrdokfin"_s, u"FV/9/2024"_s},
                         {u"korektadata"_s, u"2024-01-10"_s}});
    const auto position = [](std::initializer_list<std::pair<QString, QString>> Values) {
        TEdiRow r = ediRowOf({{u"idnvat"_s, u"15"_s}, {u"idnvat_jest"_s, u"15"_s}, {u"EDI_index"_s, u"PCE"_s}});
        for (const auto &[k, v] : Values)
            r.Set(k, v);
        return r;
    };
    // Removed: 5 for 100 before, nothing after.
    d.Positions << position({{u"ilosc"_s, u"5"_s}, {u"wartnet"_s, u"100"_s}, {u"wartvat"_s, u"23"_s},
                             {u"ilosc_jest"_s, u"0"_s}, {u"wartnet_jest"_s, u"0"_s}, {u"wartvat_jest"_s, u"0"_s},
                             {u"ilosc_delta"_s, u"-5"_s}, {u"wartnet_delta"_s, u"-100"_s},
                             {u"wartvat_delta"_s, u"-23"_s}, {u"oplata_produktowa"_s, u"0.5"_s}})
                << position({{u"ilosc"_s, u"0"_s}, {u"wartnet"_s, u"0"_s}, {u"wartvat"_s, u"0"_s},
                             {u"ilosc_jest"_s, u"2"_s}, {u"wartnet_jest"_s, u"40"_s}, {u"wartvat_jest"_s, u"9.2"_s},
                             {u"ilosc_delta"_s, u"2"_s}, {u"wartnet_delta"_s, u"40"_s},
                             {u"wartvat_delta"_s, u"9.2"_s}});
    d.VatTable.insert(15, {-60, -13.8});
    d.VatRates.insert(15, 23);
    return d;
}

}   // namespace

// The plain invoice's file: its frame (two empty lines, no declaration, no
// outer element, CR LF), the header's common order and delivery, escaped
// texts with Polish letters in UTF-8, the numbers' forms and the summary
// from the VAT table.
TEST(EdiInvoiceText, APlainInvoice)
{
    const QByteArray file = EdiInvoiceText(ediPlainInvoice());
    EXPECT_TRUE(file.startsWith("\r\n\r\n  <Document-Invoice>\r\n    <Invoice-Header>\r\n")) << file.left(80).toStdString();
    EXPECT_TRUE(file.endsWith("  </Document-Invoice>\r\n\r\n"));
    EXPECT_FALSE(file.contains("<?xml"));
    EXPECT_FALSE(file.contains("DOCUMENT-INVOICE"));
    EXPECT_EQ(file.count("\n"), file.count("\r\n")) << "every line ends CR LF";
    for (const char *expected : {
             "      <InvoicePaymentTerms>14</InvoicePaymentTerms>\r\n",
             "      <DocumentFunctionCode>O</DocumentFunctionCode>\r\n",
             "      <Order>\r\n        <BuyerOrderNumber>ZAM/1</BuyerOrderNumber>\r\n        "
             "<BuyerOrderDate>2024-02-20</BuyerOrderDate>\r\n      </Order>",
             "<Name>Magazyn &quot;Ala&quot; &amp; Syn</Name>",
             "<CityName>Łódź</CityName>",
             "<EAN>5901234567890</EAN>",
             "<ItemDescription>Śruba &#xA7; 5</ItemDescription>",
             "<InvoiceQuantity>2.000</InvoiceQuantity>",
             "<InvoiceUnitNetPrice>617.25</InvoiceUnitNetPrice>",
             "<TaxRate>23.00</TaxRate>",
             "<TaxReference>\r\n            <ReferenceType>PKWIU</ReferenceType>",
             "<NetAmount>1234.50</NetAmount>",
             "<TotalLines>2</TotalLines>",
             "<TotalNetAmount>1264.50</TotalNetAmount>",
             "<TotalTaxAmount>290.54</TotalTaxAmount>",
             "<TotalGrossAmount>1555.04</TotalGrossAmount>",
             "<Name>Odbiorca &amp; Syn</Name>",
             "<CodeByBuyer>S-77</CodeByBuyer>",
             "<UtilizationRegisterNumber/>",
         })
        EXPECT_TRUE(file.contains(expected)) << expected;
    // One TaxReference (VAT id 0 has none); no line order or delivery when common.
    EXPECT_EQ(file.count("<TaxReference>"), 1);
    EXPECT_EQ(file.count("<Line-Order>"), 0);
    EXPECT_EQ(file.count("<Line-Delivery>"), 0);
    // The tax summary in its order: 23% then 22%, from the VAT table.
    const qsizetype summary = file.indexOf("<Tax-Summary>");
    const qsizetype at23 = file.indexOf("<TaxRate>23.00</TaxRate>", summary);
    const qsizetype at22 = file.indexOf("<TaxRate>22.00</TaxRate>", summary);
    EXPECT_TRUE(at22 > 0 && at23 > at22);
    EXPECT_TRUE(file.contains("<TaxAmount>6.60</TaxAmount>\r\n          <TaxableBasis>30.00</TaxableBasis>"));
    EXPECT_FALSE(file.contains("ProductFee"));
}

// Positions of different orders and deliveries: no header order or
// delivery, each line has its own; a document without positions: no lines,
// an empty order and tax summary.
TEST(EdiInvoiceText, OrdersDeliveriesAndNoPositions)
{
    TEdiInvoiceData d = ediPlainInvoice();
    d.Positions[1].Set(u"nrzamwkontr"_s, u"ZAM/2"_s);
    d.Positions[1].Set(u"nrdokmag"_s, u"WZ/8/2024"_s);
    QByteArray file = EdiInvoiceText(d);
    EXPECT_FALSE(file.contains("<Order>"));
    EXPECT_FALSE(file.contains("<Delivery>"));
    EXPECT_EQ(file.count("<Line-Order>"), 2);
    EXPECT_TRUE(file.contains("<DespatchNumber>WZ/8/2024</DespatchNumber>"));
    EXPECT_EQ(file.count("<Line-Delivery>"), 2);

    d.Positions.clear();
    d.VatTable.clear();
    file = EdiInvoiceText(d);
    EXPECT_FALSE(file.contains("Invoice-Lines"));
    EXPECT_TRUE(file.contains("<Order>\r\n        <BuyerOrderNumber/>\r\n        <BuyerOrderDate/>\r\n      </Order>"));
    EXPECT_TRUE(file.contains("<Delivery>"));
    EXPECT_TRUE(file.contains("<TotalLines>0</TotalLines>"));
    EXPECT_TRUE(file.contains("<Tax-Summary/>"));
}

// A correction: the values before, after and the change of each line, the
// prices of a position added and of one removed, the summary's three parts
// and the tax line from the correction's own VAT sums; a product fee.
TEST(EdiInvoiceText, ACorrection)
{
    const TEdiInvoiceData d = ediCorrection();
    const QByteArray file = EdiInvoiceText(d);
    for (const char *expected : {
             "<DocumentFunctionCode>C</DocumentFunctionCode>",
             "<CorrectionReason>Zwrot</CorrectionReason>",
             "<Reference>\r\n        <InvoiceReferenceNumber>FV/9/2024</InvoiceReferenceNumber>",
             // the removed position: its price from before
             "<InvoiceQuantity>0.000</InvoiceQuantity>\r\n          <UnitOfMeasure>PCE</UnitOfMeasure>\r\n          "
             "<InvoiceUnitNetPrice>20.00</InvoiceUnitNetPrice>",
             "<PreviousInvoiceQuantity>5.00</PreviousInvoiceQuantity>\r\n          "
             "<PreviousInvoiceUnitNetPrice>20.00</PreviousInvoiceUnitNetPrice>\r\n          "
             "<PreviousTaxRate>23.00</PreviousTaxRate>",
             "<CorrectionInvoiceQuantity>-5.00</CorrectionInvoiceQuantity>",
             // the added position: nothing before
             "<PreviousInvoiceQuantity>0.00</PreviousInvoiceQuantity>\r\n          "
             "<PreviousInvoiceUnitNetPrice>0.00</PreviousInvoiceUnitNetPrice>",
             "<CorrectionInvoiceUnitNetPrice>0.00</CorrectionInvoiceUnitNetPrice>",
             "<FeeNetAmount>2.50</FeeNetAmount>",
             "<TotalNetAmount>40.00</TotalNetAmount>",
             "<PreviousTotalNetAmount>100.00</PreviousTotalNetAmount>",
             "<PreviousTotalGrossAmount>123.00</PreviousTotalGrossAmount>",
             "<CorrectionTotalNetAmount>-60.00</CorrectionTotalNetAmount>",
             "<CorrectionTotalGrossAmount>-73.80</CorrectionTotalGrossAmount>",
             "<TaxableAmount>40.00</TaxableAmount>",
             "<PreviousTaxableAmount>100.00</PreviousTaxableAmount>",
             "<CorrectionTaxAmount>-13.80</CorrectionTaxAmount>",
             "<ProductFee-Summary>\r\n        <TotalNetAmountWithoutFee>97.50</TotalNetAmountWithoutFee>",
         })
        EXPECT_TRUE(file.contains(expected)) << expected;
    EXPECT_EQ(file.count("<Line-Reference>"), 2);
    EXPECT_EQ(file.count("<Tax-Summary-Line>"), 1);
}

// Texts with characters an XML reader must read back as they were: Polish
// letters as UTF-8, other characters as references to their code points
// (never to Windows-1250 byte numbers); control characters are dropped, so
// the file stays well formed.
TEST(EdiInvoiceText, TextsAreReadBackAsTheyWere)
{
    const struct {
        const char *text, *read;
    } cases[] = {
        {"Cena 5 € „netto” – 1", "Cena 5 € „netto” – 1"},
        {"Příliš žluťoučký kůň ĺ ő ű", "Příliš žluťoučký kůň ĺ ő ű"},
        {"Zażółć gęślą jaźń ŁÓDŹ", "Zażółć gęślą jaźń ŁÓDŹ"},
        {"A\x01" "B\x1f\x0b\x0c" "C\tD", "ABC\tD"},
        {"x &#x80; <y> \"'", "x &#x80; <y> \"'"},
        {"Ж 😀", "Ж 😀"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        TEdiInvoiceData d = ediPlainInvoice();
        d.Positions[0].Set(u"towrnazwa"_s, QString::fromUtf8(c.text));
        const QByteArray file = EdiInvoiceText(d);
        QXmlStreamReader r(file);
        QStringList read;
        while (!r.atEnd()) {
            if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"ItemDescription"_s)
                read << r.readElementText();
        }
        ASSERT_FALSE(r.hasError()) << r.errorString().toStdString();
        ASSERT_EQ(read.size(), 2);
        EXPECT_EQ(read.first(), QString::fromUtf8(c.read));
    }
}

TEST(EdiInvoiceText, FileNames)
{
    const std::tuple<QString, QString, QString> cases[] = {
        {u"AB.C/1"_s, u"FV/12/2020"_s, u"ABC1_FV122020.xml"_s},
        {QString(), u"FV/1/2024"_s, u"FV12024.xml"_s},
        {u"..\\..\\x"_s, u"{1}'\"-"_s, u"x_1.xml"_s},
        {u"A\tB\x01"_s, u"FV\n1\x7f"_s, u"AB_FV1.xml"_s},
        {u"C:"_s, u"..\\FV:1 ąź§"_s, u"C_FV1.xml"_s},
        {u"Łąka"_s, u"ŻŻ"_s, u"ka_.xml"_s},
        {u"ŁĄ"_s, u"ŻŻ"_s, u"faktura_edi.xml"_s},
        {QString(300, u'x'), u"FV/1"_s, QString(EdiFileNameLength, u'x') + u".xml"_s},
    };
    for (const auto &[symbol, number, name] : cases)
        EXPECT_EQ(EdiInvoiceFileName(symbol, number), name) << symbol.toStdString();
    EXPECT_TRUE(EdiIsCorrection(3) && EdiIsCorrection(4) && !EdiIsCorrection(1));
}

class EdiInvoiceServer : public ExportsFixture {};

// The program's writer on the suite's server: the document's values read
// with its positions (returnable packaging left out, units' EDI codes, the
// buyer's offer code, the order's numbers), the payer and the company; a
// correction's before and after values; a document the person does not see,
// one of kind 105 and a hostile GUID write nothing.
TEST_F(EdiInvoiceServer, TheWriterReadsTheDocumentAndWritesItsFile)
{
    for (const char *sql : {
             "INSERT INTO opng (idn, GUID, rodzaj, ugrpGUID, nrdokfin, nrdokmag, datawystaw, datasprzed, dataplatnosci, "
             "kontrGUID, platnikGUID, kontrsymbol) VALUES "
             "(1, '{E1}', 1, '{SKLEP}', 'FV/1/2024', 'WZ/1/2024', '2024-03-01', '2024-03-01', '2024-03-31', '{K1}', '{K1}', 'A-1'),"
             "(2, '{E2}', 3, '{SKLEP}', 'KFV/1/2024', '', '2024-03-05', '2024-03-05', '2024-03-05', '{K1}', '{K1}', 'A-1'),"
             "(3, '{E3}', 1, '{BIURO}', 'FV/3/2024', '', '2024-03-01', '2024-03-01', '2024-03-01', '{K1}', '{K1}', 'A-1'),"
             "(4, '{E4}', 105, '{SKLEP}', 'KZ/1/2024', '', '2024-03-01', '2024-03-01', '2024-03-01', '{K1}', '{K1}', 'A-1')",
             "UPDATE kontrah SET GLN = '5901111111111' WHERE GUID = '{K1}'",
             "DELETE FROM TowrNg WHERE idn IN (901, 902)",
             "INSERT INTO TowrNg (GUID, idn, symbol, nazwa, opakowanie_zwrotne) VALUES ('{T901}', 901, 'T1', 'Towar', 0), "
             "('{T902}', 902, 'P1', 'Paleta', 1)",
             "DELETE FROM Jednostki WHERE Nazwa = 'szt.'",
             "INSERT INTO Jednostki (Nazwa, Opis, EDI_index) VALUES ('szt.', 'sztuka', 'PCE')",
             "DELETE FROM oferty WHERE idntowr = 901",
             "INSERT INTO oferty (GUID, idntowr, kontrGUID, symbol_edi) VALUES ('{OF1}', 901, '{K1}', 'KUP-1')",
             "INSERT INTO oppo (GUID, GUIDNg, lp, IdnTowr, towrsymb, towrnazwa, jednostka, ilosc, wartnet, wartvat, idnvat, "
             "nrzamwkontr) VALUES "
             "('{P1}', '{E1}', 1, 901, 'T1', 'Towar', 'szt.', 4, 100, 23, 15, 'Z/9'),"
             "('{P2}', '{E1}', 2, 902, 'P1', 'Paleta', 'szt.', 1, 50, 11.5, 15, 'Z/9'),"
             "('{P3}', '{E2}', 1, 901, 'T1', 'Towar', 'szt.', -1, -25, -5.75, 15, '')",
             "UPDATE oppo SET ilosc_Bylo = 4, wartnet_Bylo = 100, wartvat_Bylo = 23, idnvat_Bylo = 15 WHERE GUID = '{P3}'",
         })
        exec(QString::fromUtf8(sql));

    TEdiInvoiceData plain;
    QString error;
    ASSERT_TRUE(TEdiInvoiceWriter::ReadInvoice(u"{E1}"_s, plain, error)) << error.toStdString();
    ASSERT_EQ(plain.Positions.size(), 1) << "returnable packaging is left out";
    const TEdiRow &p = plain.Positions.first();
    EXPECT_EQ(p.Text(u"EDI_index"_s), u"PCE"_s);
    EXPECT_EQ(p.Text(u"oferty_symbol_edi"_s), u"KUP-1"_s);
    EXPECT_EQ(p.Text(u"nrzamwkontr"_s), u"Z/9"_s);
    EXPECT_EQ(p.Number(u"wartnet"_s), 100.0);
    EXPECT_EQ(plain.Payer.Text(u"GLN"_s), u"5901111111111"_s);
    EXPECT_EQ(plain.SellerNip, u"873-000-12-46"_s);
    EXPECT_EQ(plain.CounterpartySymbol, u"A-1"_s);
    EXPECT_NEAR(plain.VatTable.value(15).Net, 150.0, 1e-9) << "the VAT sums are the document's";

    TEdiInvoiceData corr;
    ASSERT_TRUE(TEdiInvoiceWriter::ReadInvoice(u"{E2}"_s, corr, error)) << error.toStdString();
    ASSERT_EQ(corr.Positions.size(), 1);
    const TEdiRow &c = corr.Positions.first();
    EXPECT_EQ(QStringList({c.Text(u"ilosc"_s), c.Text(u"ilosc_jest"_s), c.Text(u"ilosc_delta"_s)})
                  .replaceInStrings(QRegularExpression(u"\\.?0+$"_s), QString()),
              QStringList({u"4"_s, u"3"_s, u"-1"_s}));
    EXPECT_EQ(c.Number(u"wartnet_jest"_s), 75.0);

    QTemporaryDir dir;
    TEdiInvoiceWriter writer;
    ASSERT_TRUE(writer.WriteInvoice(u"{E1}"_s, dir.path() + u'/', error)) << error.toStdString();
    QFile file(dir.path() + u"/A1_FV12024.xml"_s);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains("<BuyerItemCode>KUP-1</BuyerItemCode>"));
    EXPECT_TRUE(bytes.contains("<TotalNetAmount>150.00</TotalNetAmount>"));

    for (const QString &refused : {u"{E3}"_s, u"{E4}"_s, u"' OR '1'='1"_s}) {
        EXPECT_FALSE(writer.WriteInvoice(refused, dir.path() + u'/', error)) << refused.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"A1_FV12024.xml"_s});
}

// The special buyers are settings: the first one's payer gets the
// supplier's order number and, in a correction, quantities in pieces for a
// unit other than PCE; no special buyer set (or an empty one) turns on
// nothing, also for a payer without a GLN.
TEST(EdiInvoiceText, SpecialBuyersComeFromTheSettings)
{
    TEdiInvoiceData d = ediPlainInvoice();
    for (TEdiRow &p : d.Positions)
        p.Set(u"SupplierOrderNumber"_s, u"ZS/5"_s);
    EXPECT_FALSE(EdiInvoiceText(d).contains("SupplierOrderNumber"));
    d.SpecialBuyers = {u"5909999999999"_s, u"5900000000015"_s};
    EXPECT_TRUE(EdiInvoiceText(d).contains("<SupplierOrderNumber>ZS/5</SupplierOrderNumber>"));
    d.SpecialBuyers = {u"5900000000015"_s, u"5909999999999"_s};
    EXPECT_FALSE(EdiInvoiceText(d).contains("SupplierOrderNumber")) << "only the first buyer";
    d.Payer.Set(u"GLN"_s, QString());
    d.SpecialBuyers = {QString(), QString()};
    EXPECT_FALSE(EdiInvoiceText(d).contains("SupplierOrderNumber"));

    TEdiInvoiceData c = ediCorrection();
    c.Payer.Set(u"GLN"_s, u"5900000000015"_s);
    for (TEdiRow &p : c.Positions) {
        p.Set(u"EDI_index"_s, u"KGM"_s);
        p.Set(u"t_przelicz"_s, u"10"_s);
    }
    EXPECT_TRUE(EdiInvoiceText(c).contains("<PreviousInvoiceQuantity>5.00</PreviousInvoiceQuantity>"));
    c.SpecialBuyers = {u"5900000000008"_s, u"5900000000015"_s};
    EXPECT_TRUE(EdiInvoiceText(c).contains("<PreviousInvoiceQuantity>50.00</PreviousInvoiceQuantity>"));
}

// The files of a plain invoice and of a correction, byte for byte as the
// buyer's exchange takes them (TARNIK_EDI_WRITE_GOLDEN=1 writes them anew).
TEST(EdiInvoiceText, FilesMatchTheGoldenFiles)
{
    TEdiInvoiceData plain = ediPlainInvoice();
    plain.Payer.Set(u"ulica"_s, u"ul. Piotrkowska 1 <lok. 2>"_s);
    plain.Payer.Set(u"NazwaMiasta"_s, u"Łódź"_s);
    plain.SellerGln = u"5907777777777"_s;
    plain.SellerAccount = u"12 1020 1097 0000 7102 0004 2721"_s;
    plain.WasteRegisterNumber = u"000012345"_s;
    TEdiInvoiceData correction = ediCorrection();
    for (const auto &[name, value] : {std::pair{u"datawystaw"_s, u"2024-03-05"_s}, {u"datasprzed"_s, u"2024-03-05"_s},
                                      {u"dataplatnosci"_s, u"2024-03-04"_s}, {u"WalutaStr"_s, u"PLN"_s},
                                      {u"GLN"_s, u"5901234567890"_s}, {u"nrdokmag"_s, u"WZK/1/2024"_s}})
        correction.Header.Set(name, value);
    correction.Payer = plain.Payer;
    const std::pair<const char *, TEdiInvoiceData> files[] = {{"ABC1_FV122020.xml", plain},
                                                              {"ABC1_KFV12024.xml", correction}};
    for (const auto &[name, data] : files) {
        SCOPED_TRACE(name);
        const QByteArray bytes = EdiInvoiceText(data);
        const QString path = QStringLiteral(TARNIK_EDI_GOLDEN_DIR "/") + QLatin1String(name);
        QFile golden(path);
        if (qEnvironmentVariableIntValue("TARNIK_EDI_WRITE_GOLDEN") == 1) {
            ASSERT_TRUE(golden.open(QIODevice::WriteOnly));
            golden.write(bytes);
            continue;
        }
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_EQ(bytes.toStdString(), golden.readAll().toStdString());
        QXmlStreamReader r(bytes);
        while (!r.atEnd())
            r.readNext();
        EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    }
}

// The writer takes the special buyers from the settings of the station.
TEST_F(EdiInvoiceServer, TheSpecialBuyersAreReadFromTheSettings)
{
    exec(u"INSERT INTO opng (idn, GUID, rodzaj, ugrpGUID, nrdokfin, datawystaw, kontrGUID, platnikGUID) VALUES "
         "(11, '{E11}', 1, '{SKLEP}', 'FV/11/2024', '2024-03-01', '{K1}', '{K1}')"_s);
    RegKelt()->WriteString(EdiSpecialBuyerKeys[0], u"5900000000008"_s, EdiSettingsPath);
    RegKelt()->WriteString(EdiSpecialBuyerKeys[1], u" 5900000000015 "_s, EdiSettingsPath);
    TEdiInvoiceData d;
    QString error;
    ASSERT_TRUE(TEdiInvoiceWriter::ReadInvoice(u"{E11}"_s, d, error)) << error.toStdString();
    EXPECT_EQ(d.SpecialBuyers, QStringList({u"5900000000008"_s, u"5900000000015"_s}));
    RegKelt()->WriteString(EdiSpecialBuyerKeys[0], QString(), EdiSettingsPath);
    RegKelt()->WriteString(EdiSpecialBuyerKeys[1], QString(), EdiSettingsPath);
}
