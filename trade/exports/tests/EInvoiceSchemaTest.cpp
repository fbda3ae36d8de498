// The e-invoice files the program writes for generated documents, checked
// against the official FA (3) schema (and FA (2) where the setting asks
// for it) with libxml2: every VAT rate, exempt and not taxed positions,
// reverse charge, split payment, a correction, EU and non-EU buyers, a
// currency invoice and hostile texts; and the buyer's tax number, checked
// before anything is written.

#include "trade/exports/tests/ExportsFixture.h"
#include "trade/exports/tests/SchemaCheck.h"

#include "trade/exports/DocumentExports.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

// The texts of the elements of Xml by local name, in document order.
QMultiMap<QString, QString> einvoiceTexts(const QString &Xml)
{
    QMultiMap<QString, QString> texts;
    QXmlStreamReader r(Xml);
    QString name;
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType t = r.readNext();
        if (t == QXmlStreamReader::StartElement)
            name = r.name().toString();
        else if (t == QXmlStreamReader::Characters && !r.isWhitespace() && !name.isEmpty())
            texts.insert(name, r.text().toString());
        else if (t == QXmlStreamReader::EndElement)
            name.clear();
    }
    return r.hasError() ? QMultiMap<QString, QString>() : texts;
}

// The buyer's identification (Podmiot2/DaneIdentyfikacyjne but its name)
// as "element=text" joined by blanks.
QString buyerId(const QString &Xml)
{
    QStringList id;
    QXmlStreamReader r(Xml);
    bool buyer = false;
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (r.name() == u"Podmiot2"_s) {
            buyer = true;
        } else if (buyer && r.name() == u"DaneIdentyfikacyjne"_s) {
            while (r.readNextStartElement()) {
                const QString name = r.name().toString();
                const QString text = r.readElementText();
                if (name != u"Nazwa"_s)
                    id << name + u'=' + text;
            }
            break;
        }
    }
    return id.join(u' ');
}

// A position of a generated document: name, VAT id, net, VAT, service.
struct TPos {
    const char *name;
    int vat;
    double net, tax;
    int service = 0;
};

// A generated document: its GUID, header columns and positions, and what
// its e-invoice says: the rate codes of its lines (in line order) and the
// sum fields with their values.
struct TDoc {
    const char *guid, *header;
    std::vector<TPos> positions;
    QStringList rates;
    std::vector<std::pair<const char *, const char *>> sums;
};

const QString HostileName = QString::fromUtf8("O'Brien \\ 100% & <b>Zażółć \"gęślą\" jaźń</b> € „cytat” – ď\x01\t");

}   // namespace

class EInvoices : public ExportsFixture {
protected:
    void SetUp() override
    {
        ExportsFixture::SetUp();
        for (const char *sql : {
                 "INSERT INTO kontrah SET GUID = '{K3}', idn = 3, symbol = 'US-3', nazwa = 'Acme Inc.', "
                 "nip = '12-3456789', ulica = '1 Main St', zipcode = '10001', NazwaMiasta = 'New York', "
                 "IsoCountryCode = 'US'",
                 "INSERT INTO kontrah SET GUID = '{K4}', idn = 4, symbol = 'OS-4', nazwa = 'Jan Kowalski', nip = '', "
                 "ulica = 'Krótka 2', zipcode = '33-100', NazwaMiasta = 'Tarnów'",
             })
            exec(QString::fromUtf8(sql));
    }

    // Inserts Doc (kind and number in its header) with its positions.
    void insert(const TDoc &Doc)
    {
        exec(u"INSERT INTO opng SET GUID = '%1', ugrpGUID = '{SKLEP}', datawystaw = '2026-02-10', "
              "dataplatnosci = '2026-02-24', %2"_s.arg(QLatin1String(Doc.guid), QString::fromUtf8(Doc.header)));
        int lp = 0;
        for (const TPos &p : Doc.positions) {
            ++lp;
            exec(u"INSERT INTO oppo SET GUID = UUID(), GUIDNg = '%1', lp = %2, rodzaj = 1, towrnazwa = %3, "
                  "jednostka = 'szt.', ilosc = 1, cenanet = %4, wartnet = %4, wartvat = %5, wartbrt = %4 + %5, "
                  "idnvat = %6, usluga = %7, wartnetWal = %4 / 4, vatWal = %5 / 4, CenaNetWalzRab = %4 / 4"_s.arg(
                      QLatin1String(Doc.guid))
                     .arg(lp)
                     .arg(hexText(QString::fromUtf8(p.name)))
                     .arg(p.net, 0, 'f', 2)
                     .arg(p.tax, 0, 'f', 2)
                     .arg(p.vat)
                     .arg(p.service));
        }
    }
    // Text as an SQL expression, whatever its characters.
    static QString hexText(const QString &Text)
    {
        return u"CONVERT(X'%1' USING utf8mb4)"_s.arg(QString::fromLatin1(Text.toUtf8().toHex()));
    }

    // The e-invoice of Guid as the program writes it into a folder, read back.
    QByteArray written(const QString &Guid, QString *Xml = nullptr)
    {
        const TDocumentExports::TKsefXml xml = TDocumentExports::CreateKsefXml(Guid);
        EXPECT_TRUE(xml.Made()) << xml.Xml.toStdString();
        if (Xml)
            *Xml = xml.Xml;
        QFile file(TDocumentExports::WriteKsefFile(folder.path(), xml.Name, xml.Xml));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    QTemporaryDir folder;
};

// Every kind of document the program makes is valid against FA (3), its
// lines carry the rate codes FA (3) requires and its sums stand in the
// fields of their kind of supply; with the setting "FA (2)" the same
// documents are valid against FA (2).
TEST_F(EInvoices, GeneratedDocumentsAreValidAgainstTheOfficialSchema)
{
    const std::vector<TDoc> docs = {
        {"{D1}",
         "rodzaj = 1, nrdokfin = 'FV/1/2026', kontrGUID = '{K1}', KontrNazwa = 'Odbiorca Ala', "
         "Kontrnip = 'PL 526-000-12-46', split_payment = 1",
         {{"Towar 23", 15, 100, 23}, {"Towar 8", 16, 100, 8}, {"Towar 5", 8, 100, 5}, {"Kurs taksówką", 17, 100, 4},
          {"Towar 0", 2, 100, 0}, {"Usługa zwolniona", 3, 100, 0}, {"Usługa za granicą", 5, 100, 0, 1}},
         {u"23"_s, u"8"_s, u"5"_s, u"4"_s, u"0 KR"_s, u"zw"_s, u"np I"_s},
         {{"P_13_1", "100.00"}, {"P_14_1", "23.00"}, {"P_13_2", "100.00"}, {"P_13_3", "100.00"}, {"P_13_4", "100.00"},
          {"P_13_6_1", "100.00"}, {"P_13_7", "100.00"}, {"P_13_8", "100.00"}, {"P_18A", "1"}, {"P_19", "1"},
          {"P_15", "740.00"}}},
        {"{D2}", "rodzaj = 1, nrdokfin = 'FV/2/2026', kontrGUID = '{K1}', KontrNazwa = 'Odbiorca Ala', Kontrnip = '5260001246'",
         {{"Złom stalowy", 19, 1000, 0}},
         {u"oo"_s},
         {{"P_13_10", "1000.00"}, {"P_18", "1"}, {"P_18A", "2"}, {"P_19N", "1"}}},
        {"{D3}", "rodzaj = 1, nrdokfin = 'FV/3/2026', kontrGUID = '{K2}', KontrNazwa = 'Kunde GmbH', Kontrnip = 'DE123456789'",
         {{"Maszyna", 2, 5000, 0}, {"Montaż u klienta", 5, 700, 0, 1}},
         {u"0 WDT"_s, u"np II"_s},
         {{"P_13_6_2", "5000.00"}, {"P_13_9", "700.00"}, {"KodUE", "DE"}, {"NrVatUE", "123456789"}}},
        {"{D4}",
         "rodzaj = 1, nrdokfin = 'FV/4/2026', kontrGUID = '{K3}', KontrNazwa = 'Acme Inc.', Kontrnip = '12-3456789', "
         "waluta = 1, WalutaSymbol = 'USD', kurs = 4",
         {{"Maszyna", 2, 4000, 0}, {"Szkolenie", 15, 400, 92}},
         {u"0 EX"_s, u"23"_s},
         {{"KodWaluty", "USD"}, {"P_13_6_3", "1000.00"}, {"P_13_1", "100.00"}, {"P_14_1", "23.00"},
          {"P_14_1W", "92.00"}, {"KursWaluty", "4.000000"}, {"NrID", "12-3456789"}, {"P_15", "1123.00"}}},
        {"{D5}",
         "rodzaj = 3, nrdokfin = 'FVK/1/2026', korektaGUID = '{D1}', kontrGUID = '{K1}', KontrNazwa = 'Odbiorca Ala', "
         "Kontrnip = '5260001246'",
         {{"Towar 23", 15, -50, -11.5}, {"Usługa zwolniona", 3, -100, 0}},
         {u"23"_s, u"zw"_s},
         {{"RodzajFaktury", "KOR"}, {"NrFaKorygowanej", "FV/1/2026"}, {"P_13_1", "-50.00"}, {"P_13_7", "-100.00"},
          {"P_15", "-161.50"}}},
        {"{D6}", "rodzaj = 1, nrdokfin = 'FV/6/2026', kontrGUID = '{K4}', Kontrnip = ''",
         {{"", 15, 10, 2.3}, {"x", 15, 10, 2.3}},
         {u"23"_s, u"23"_s},
         {{"BrakID", "1"}}},
    };
    for (const TDoc &d : docs)
        insert(d);
    // Hostile texts in the buyer's and a position's name: quotes, backslash,
    // per cent, markup, Polish letters and control characters. Letters that
    // Windows-1250 does not hold never reach the document: the database
    // refuses them.
    EXPECT_THROW(exec(u"UPDATE opng SET KontrNazwa = %1 WHERE GUID = '{D6}'"_s.arg(hexText(HostileName + u" Ж😀"_s))),
                 Exception);
    exec(u"UPDATE opng SET KontrNazwa = %1 WHERE GUID = '{D6}'"_s.arg(hexText(HostileName)));
    exec(u"UPDATE oppo SET towrnazwa = %1 WHERE GUIDNg = '{D6}' AND lp = 2"_s.arg(hexText(HostileName)));

    TSchemaCheck fa3(u"schemat_FA(3)_v1-0E.xsd"_s);
    ASSERT_TRUE(fa3.Loaded());
    for (const TDoc &d : docs) {
        SCOPED_TRACE(d.guid);
        QString xml;
        const QByteArray file = written(QString::fromLatin1(d.guid), &xml);
        EXPECT_EQ(fa3.Check(file), QStringList()) << file.toStdString();
        const QMultiMap<QString, QString> e = einvoiceTexts(xml);
        QStringList rates = e.values(u"P_12"_s);
        std::reverse(rates.begin(), rates.end());
        EXPECT_EQ(rates, d.rates);
        for (const auto &[field, text] : d.sums)
            EXPECT_EQ(e.value(QString::fromLatin1(field)), QString::fromUtf8(text)) << field;
        EXPECT_EQ(e.value(u"JST"_s), u"2"_s);
        EXPECT_EQ(e.value(u"GV"_s), u"2"_s);
    }
    // The hostile texts come back as stored, control characters dropped.
    const QMultiMap<QString, QString> hostile = einvoiceTexts(QString::fromUtf8(written(u"{D6}"_s)));
    QString expected = HostileName;
    expected.remove(QChar(1));
    EXPECT_TRUE(hostile.values(u"P_7"_s).contains(expected)) << hostile.values(u"P_7"_s).join(u'|').toStdString();
    EXPECT_TRUE(hostile.values(u"Nazwa"_s).contains(expected)) << hostile.values(u"Nazwa"_s).join(u'|').toStdString();

    exec(u"INSERT INTO IReg (GUID, IdPath, IdKey, Rok, IdVal, SecureLevel, ValueA) VALUES "
          "(UUID(), 'Kelt\\\\SYSTEM\\\\SORVAN', 'Generuj_KSEF_struktura', 0, 0, 1, 'FA (2)')"_s);
    TSchemaCheck fa2(u"schemat_FA(2)_v1-0E.xsd"_s);
    ASSERT_TRUE(fa2.Loaded());
    for (const TDoc &d : docs) {
        SCOPED_TRACE(d.guid);
        const QByteArray file = written(QString::fromLatin1(d.guid));
        EXPECT_TRUE(file.contains("kodSystemowy=\"FA (2)\""));
        EXPECT_EQ(fa2.Check(file), QStringList()) << file.toStdString();
    }
    exec(u"DELETE FROM IReg WHERE IdKey = 'Generuj_KSEF_struktura'"_s);
}

// The buyer's tax number is checked before anything is written: a Polish
// NIP with or without its prefix and check digit, an EU VAT number by its
// prefix or the counterparty's EU country, another country's number for a
// buyer outside the EU, none for a buyer without one; anything else is
// refused with a reason naming the counterparty.
TEST_F(EInvoices, TheBuyersTaxNumberIsCheckedBeforeItIsWritten)
{
    const struct {
        const char *number, *country, *id;   // id: the identification written, or the refusal's words
        bool made;
    } cases[] = {
        {"PL 526-000-12-46", "PL", "NIP=5260001246", true},
        {"526 000 12 46", "", "NIP=5260001246", true},
        {"", "PL", "BrakID=1", true},
        {"DE 123456789", "DE", "KodUE=DE NrVatUE=123456789", true},
        {"ATU12345678", "AT", "KodUE=AT NrVatUE=U12345678", true},
        {"123456789", "DE", "KodUE=DE NrVatUE=123456789", true},
        {"094123456", "GR", "KodUE=EL NrVatUE=094123456", true},
        {"CHE-123.456.789", "CH", "KodKraju=CH NrID=CHE-123.456.789", true},
        {"52600012", "PL", "NIP „52600012” ma 8 cyfr zamiast 10", false},
        {"PL526000124", "PL", "NIP „PL526000124” ma 9 cyfr zamiast 10", false},
        {"5260001247", "PL", "błędna cyfra kontrolna", false},
        {"0260001246", "PL", "błędna cyfra kontrolna", false},
        {"XX12", "PL", "„XX” numeru „XX12” nie jest przedrostkiem kraju Unii Europejskiej", false},
        {"GB123456789", "GB", "„GB” numeru „GB123456789” nie jest przedrostkiem kraju Unii Europejskiej", false},
        {"brak", "PL", "numer podatkowy „brak” jest niepoprawny", false},
        {"DE1", "DE", "numer VAT UE „DE1” jest niepoprawny", false},
        {"12345", "", "NIP „12345” ma 5 cyfr", false},
        {"5260001246", "POL", "kraj „POL” nie jest dwuliterowym kodem kraju ISO", false},
    };
    exec(u"INSERT INTO opng SET GUID = '{N1}', idn = 11, rodzaj = 1, ugrpGUID = '{SKLEP}', nrdokfin = 'FV/11/2026', "
          "datawystaw = '2026-02-10', kontrGUID = '{K1}', KontrNazwa = 'Hurtownia „Pod Lipą”'"_s);
    exec(u"INSERT INTO oppo SET GUID = '{N11}', GUIDNg = '{N1}', lp = 1, towrnazwa = 'Towar', ilosc = 1, cenanet = 10, "
          "wartnet = 10, wartvat = 2.3, wartbrt = 12.3, idnvat = 15"_s);
    TSchemaCheck fa3(u"schemat_FA(3)_v1-0E.xsd"_s);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        exec(u"UPDATE opng SET Kontrnip = %1 WHERE GUID = '{N1}'"_s.arg(hexText(QString::fromUtf8(c.number))));
        exec(u"UPDATE kontrah SET IsoCountryCode = '%1' WHERE GUID = '{K1}'"_s.arg(QLatin1String(c.country)));
        const TDocumentExports::TKsefXml xml = TDocumentExports::CreateKsefXml(u"{N1}"_s);
        ASSERT_TRUE(xml.Answered);
        EXPECT_EQ(xml.Made(), c.made) << xml.Xml.toStdString();
        if (!c.made) {
            EXPECT_TRUE(xml.Xml.startsWith(u"Kontrahent „Hurtownia „Pod Lipą””: "_s)) << xml.Xml.toStdString();
            EXPECT_TRUE(xml.Xml.contains(QString::fromUtf8(c.id))) << xml.Xml.toStdString();
            continue;
        }
        EXPECT_EQ(fa3.Check(xml.Xml.toUtf8()), QStringList());
        EXPECT_EQ(buyerId(xml.Xml), QString::fromUtf8(c.id));
    }
}

// An intra-EU supply at 0 % to a buyer with an EU VAT number is a WDT
// (P_13_6_2, "0 WDT"); the same goods to a domestic buyer are a domestic
// 0 % supply (P_13_6_1, "0 KR"), to a buyer outside the EU an export
// (P_13_6_3, "0 EX"); not taxed services to an EU VAT payer are "np II".
TEST_F(EInvoices, ZeroRatedSuppliesFollowTheBuyer)
{
    const struct {
        const char *kontr, *nip, *rate0, *field0, *rateNp, *fieldNp;
    } cases[] = {
        {"{K1}", "5260001246", "0 KR", "P_13_6_1", "np I", "P_13_8"},
        {"{K2}", "DE123456789", "0 WDT", "P_13_6_2", "np II", "P_13_9"},
        {"{K3}", "12-3456789", "0 EX", "P_13_6_3", "np I", "P_13_8"},
    };
    exec(u"INSERT INTO opng SET GUID = '{Z1}', idn = 21, rodzaj = 1, ugrpGUID = '{SKLEP}', nrdokfin = 'FV/21/2026', "
          "datawystaw = '2026-02-10'"_s);
    exec(u"INSERT INTO oppo SET GUID = '{Z11}', GUIDNg = '{Z1}', lp = 1, towrnazwa = 'Towar', ilosc = 1, cenanet = 10, "
          "wartnet = 10, wartbrt = 10, idnvat = 2"_s);
    exec(u"INSERT INTO oppo SET GUID = '{Z12}', GUIDNg = '{Z1}', lp = 2, towrnazwa = 'Usługa', ilosc = 1, cenanet = 7, "
          "wartnet = 7, wartbrt = 7, idnvat = 5, usluga = 1"_s);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kontr);
        exec(u"UPDATE opng SET kontrGUID = '%1', Kontrnip = '%2' WHERE GUID = '{Z1}'"_s.arg(QLatin1String(c.kontr),
                                                                                            QLatin1String(c.nip)));
        const TDocumentExports::TKsefXml xml = TDocumentExports::CreateKsefXml(u"{Z1}"_s);
        ASSERT_TRUE(xml.Made()) << xml.Xml.toStdString();
        const QMultiMap<QString, QString> e = einvoiceTexts(xml.Xml);
        EXPECT_EQ(e.values(u"P_12"_s), (QStringList{QString::fromUtf8(c.rateNp), QString::fromUtf8(c.rate0)}));
        EXPECT_EQ(e.value(QString::fromLatin1(c.field0)), u"10.00"_s);
        EXPECT_EQ(e.value(QString::fromLatin1(c.fieldNp)), u"7.00"_s);
        for (const char *other : {"P_13_6_1", "P_13_6_2", "P_13_6_3"}) {
            if (QLatin1String(other) != QLatin1String(c.field0)) {
                EXPECT_FALSE(e.contains(QString::fromLatin1(other))) << other;
            }
        }
    }
}
