// The code pages of the bank files, the export's rows (aggregation and the
// recipient account's check), the file name and the server key of an
// account, and the Elixir-O file written by the driver, byte for byte.

#include "settlements/transfers/PolishCodePages.h"
#include "settlements/transfers/TransferDrivers.h"
#include "settlements/transfers/TransferExport.h"

#include <QStringDecoder>
#include <gtest/gtest.h>

using namespace PolishCodePages;
using namespace Qt::StringLiterals;

namespace {

// Qt finds this code page by name only when its build has a codec for it.
QByteArray win(const QString &Text) { return QStringEncoder("windows-1250")(Text); }
QString hex(const QByteArray &b) { return QString::fromLatin1(b.toHex(' ').toUpper()); }

// The name holds double quotes and a ł, so refusal texts and file bytes below depend on how both
// are treated. The country is PL, which brings in the check of the account number; tests of
// foreign accounts overwrite it.
TTransferRecord record(const char *guid, const char *kontr, const char *account, const char *amount, const char *nr)
{
    TTransferRecord r;
    r.GUID = QString::fromLatin1(guid);
    r.kontrGUID = QString::fromLatin1(kontr);
    r.kontrSymbol = u"SYM-"_s + r.kontrGUID;
    r.kontrahnazwa = u"Hurtownia \"Bałtyk\" "_s + r.kontrGUID;
    r.kontrahbankkonto = QString::fromLatin1(account);
    Currency::TryParse(QLatin1StringView(amount), u'.', r.Amount);
    r.nrdokfin = QString::fromLatin1(nr);
    r.ISOKraju = u"PL"_s;
    r.dataplatnosci = QDate(2024, 1, 31);
    return r;
}

// The check: 109010140000071219812874, then 2521 for PL, then 61, leaves 1 when divided by 97.
// With 62 in front it leaves 2, which is the wrong digit used further down.
constexpr const char *Good = "61 1090 1014 0000 0712 1981 2874";   // 26 digits, check digits right

}   // namespace

TEST(TransferCodePages, ConvertsThePolishLettersBetweenTheCodePages)
{
    // Łódź win → maz and back.
    const QByteArray lodz = win(u"Łódź"_s);
    // In Windows-1250 the word is A3 F3 64 9F; only the d (64) lies below 128 and stays.
    EXPECT_EQ(hex(ConvertPolishText(lodz, "win", "maz")), u"9C A2 64 A6"_s);
    EXPECT_EQ(ConvertPolishText(ConvertPolishText(lodz, "win", "maz"), "maz", "win"), lodz);
    // win → iso: Ś 8C → A6, Ą A5 → A1; lat → win: ź AB → 9F; iso → win unchanged.
    EXPECT_EQ(hex(ConvertPolishText(QByteArray("\x8C\xA5"), "win", "iso")), u"A6 A1"_s);
    EXPECT_EQ(hex(ConvertPolishText(QByteArray("\xAB"), "lat", "win")), u"9F"_s);
    // A pair without a table gives the input back and no error, so the caller cannot tell it from
    // a conversion that had nothing to change.
    EXPECT_EQ(ConvertPolishText(QByteArray("\xA6\xA1"), "iso", "win"), QByteArray("\xA6\xA1"));
    // lat → maz and equal codes: unchanged; bytes below 128 never change.
    EXPECT_EQ(ConvertPolishText(QByteArray("\xAB"), "lat", "maz"), QByteArray("\xAB"));
    EXPECT_EQ(ConvertPolishText(lodz, "win", "win"), lodz);
    // The box-drawing code D5 of Mazovia in Latin-2.
    EXPECT_EQ(hex(ConvertPolishText(QByteArray("\xD5"), "maz", "lat")), u"C9"_s);
    // To plain letters from any code, the text read as Windows-1250.
    for (const char *from : {"win", "maz", "lat", "iso"})
        EXPECT_EQ(ConvertPolishText(win(u"Zażółć gęślą jaźń"_s), from, "no"), QByteArray("Zazolc gesla jazn")) << from;
    // Every letter round-trips through each page pair the tables define.
    const QByteArray all = win(u"ĄąĆćĘęŁłŃńÓóŚśŹźŻż"_s);
    EXPECT_EQ(ConvertPolishText(ConvertPolishText(all, "win", "lat"), "lat", "win"), all);
    // Compared with Qt's own encoder, because iso to win changes nothing and a round trip would
    // prove nothing.
    EXPECT_EQ(ConvertPolishText(all, "win", "iso"), QStringEncoder("ISO-8859-2")(u"ĄąĆćĘęŁłŃńÓóŚśŹźŻż"_s));
}

TEST(TransferCodePages, ReadsUtf8AndReferencesAndWritesThemBack)
{
    // The literal is split before the d because a hex escape takes in all hex digits that follow
    // it: \xB3d would be one number.
    QByteArray t("&#x15b; &#x15B; &#x0f3; &#x0F3; \xC5\x81\xC3\xB3""d\xC5\xBA &#x2013;");
    Utf8AndEntitiesToWin1250(t);
    // Hex letters match in either case for ś, while ó is read only as &#x0F3; and its lower-case
    // form stays as text. The reference to the dash, not a Polish letter, stays too.
    EXPECT_EQ(t, QByteArray("\x9C \x9C &#x0f3; \xF3 ") + win(u"Łódź"_s) + QByteArray(" &#x2013;"));
    QByteArray u = win(u"Łódź – ś"_s);
    Win1250ToHtmlEntities(u, false);
    // Without references the result is UTF-8, and the long dash has become a plain hyphen.
    EXPECT_EQ(QString::fromUtf8(u), u"Łódź - ś"_s);
    QByteArray e = win(u"Łódź"_s);
    Win1250ToHtmlEntities(e, true);
    // With references the result is plain ASCII, and ó is written in the one form that the reader
    // above accepts.
    EXPECT_EQ(e, QByteArray("&#x141;&#x0F3;d&#x17A;"));
    // The text can grow, since ß becomes two letters; the umlauts lose their dots and gain no e.
    EXPECT_EQ(FoldGermanLetters(QByteArray("Stra\xDF""e M\xFC""ller \xC4\xD6\xDC\xE4\xF6")),
              QByteArray("Strasse Muller AOUao"));
}

// Rows merge on the counterparty and the cleaned account, so the spaced and the unspaced number of
// K1 meet in one row while K2 on the same account gets its own.
TEST(TransferExportRows, AggregatesOneCounterpartysAccountAndChecksTheAccount)
{
    TTransferExport x;
    EXPECT_EQ(x.AddRecord(record("{D1}", "K1", Good, "-100.50", "FZ 1/2024"), true), QString());
    EXPECT_EQ(x.AddRecord(record("{D2}", "K1", "61109010140000071219812874", "-20", "FZ 2/2024"), true), QString());
    // Another counterparty on the same account, and one without aggregation.
    EXPECT_EQ(x.AddRecord(record("{D3}", "K2", Good, "5", "FZ 3/2024"), true), QString());
    ASSERT_EQ(x.Rows().size(), 2u);
    // The signs are dropped before adding: 100.50 + 20 = 120.50. DefaultAmount is not summed and
    // stays that of the first document.
    EXPECT_EQ(x.Rows()[0].Amount.ToString(), u"120,5"_s);
    EXPECT_EQ(x.Rows()[0].DefaultAmount.ToString(), u"100,5"_s);
    EXPECT_EQ(x.Rows()[0].nrdokfin, u"FZ 1/2024, FZ 2/2024"_s);
    EXPECT_EQ(x.Rows()[0].Title, u"FZ 1/2024, FZ 2/2024"_s);
    EXPECT_EQ(x.Rows()[0].Documents, (QStringList{u"{D1}"_s, u"{D2}"_s}));
    EXPECT_EQ(x.Rows()[0].Account, u"61109010140000071219812874"_s);

    // A changed amount goes to the documents in order, each at most its own.
    x.Rows()[0].Amount = Currency::FromInt(110);
    // 110 is shared out in order: {D1} takes its full 100.50, {D2} gets the remaining 9.50 of its
    // 20. The third entry belongs to the untouched row of {D3}.
    const auto sent = x.DocumentAmounts();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].second.ToString(), u"100,5"_s);
    EXPECT_EQ(sent[1].second.ToString(), u"9,5"_s);

    // Without aggregation three documents are three rows; split payment never merges.
    TTransferExport y;
    for (const char *g : {"{A}", "{B}", "{C}"})
        y.AddRecord(record(g, "K1", Good, "-1", g), false);
    EXPECT_EQ(y.Rows().size(), 3u);
    TTransferExport z;
    TTransferRecord sp = record("{S1}", "K1", Good, "-1", "FZ 9");
    sp.CzySP = true;
    // The split payment comes first, so this also shows that a later plain record does not join
    // its row.
    z.AddRecord(sp, true);
    z.AddRecord(record("{S2}", "K1", Good, "-1", "FZ 10"), true);
    EXPECT_EQ(z.Rows().size(), 2u);
}

// Spaces, dashes and a leading PL do not count towards the 26 digits. A bad number is refused
// under the payer's quoted name, a missing one under the symbol, and a refused record leaves no
// row.
TEST(TransferExportRows, RefusesAPolishAccountThatIsNotTwentySixDigits)
{
    struct Case {
        const char *account, *iso;
        QString refusal;
    };
    const QString name = u"'Hurtownia \"Bałtyk\" K1'"_s;
    const std::vector<Case> cases = {
        {"6110901014000007121981287", "PL", name + TTransferExport::BadLengthText},      // 25
        {"611090101400000712198128745", "PL", name + TTransferExport::BadLengthText},    // 27
        {"PL61109010140000071219812874", "PL", QString()},                               // PL + 26
        {"61-1090-1014-0000-0712-1981-2874", "PL", QString()},
        {"62109010140000071219812874", "PL", name + TTransferExport::BadCheckText},      // a digit wrong
        {"", "PL", u"SYM-K1"_s + TTransferExport::NoAccountText},
        {"DE89370400440532013000", "DE", QString()},                                     // foreign: not judged here
    };
    // A new export for each case, so that the row count is 0 or 1 and no earlier row can take the
    // record in.
    for (const Case &c : cases) {
        TTransferExport x;
        TTransferRecord r = record("{D1}", "K1", c.account, "-10", "FZ 1");
        r.ISOKraju = QString::fromLatin1(c.iso);
        EXPECT_EQ(x.AddRecord(r, true), c.refusal) << c.account;
        EXPECT_EQ(x.Rows().size(), c.refusal.isEmpty() ? 1u : 0u) << c.account;
    }
    TTransferExport x;
    x.AddRecord(record("{D1}", "K1", "PL61109010140000071219812874", "-10", "FZ 1"), true);
    // PL is ignored in the check but kept in the row, so code that reads Account has to expect 28
    // characters as well as 26.
    EXPECT_EQ(x.Rows()[0].Account, u"PL61109010140000071219812874"_s);
}

TEST(TransferExportRows, MovesAPaymentDateInThePastToToday)
{
    const QDate today(2024, 3, 5);
    using X = TTransferExport;
    EXPECT_EQ(X::PaymentDate(QDate(2024, 3, 1), today, X::drDocument), today);
    EXPECT_EQ(X::PaymentDate(QDate(2024, 3, 9), today, X::drDocument), QDate(2024, 3, 9));
    // A document without a date is paid today.
    EXPECT_EQ(X::PaymentDate(QDate(), today, X::drDocument), today);
    EXPECT_EQ(X::PaymentDate(QDate(2024, 3, 9), today, X::drToday), today);
    // By the sending date: yesterday stays, next week becomes today.
    EXPECT_EQ(X::PaymentDate(QDate(2024, 3, 4), today, X::drBySendingDate), QDate(2024, 3, 4));
    EXPECT_EQ(X::PaymentDate(QDate(2024, 3, 12), today, X::drBySendingDate), today);
}

// A driver is found whatever the case of its name and with or without .dll; another name, a path
// included, gives a null pointer.
TEST(TransferDrivers, FindsTheBuiltInDriversByNameAndNamesTheFiles)
{
    EXPECT_NE(TransferDrivers::Find(u"elixir"_s), nullptr);
    EXPECT_NE(TransferDrivers::Find(u"ELIXIR.dll"_s), nullptr);
    EXPECT_EQ(TransferDrivers::Find(u"../../lib/evil.so"_s), nullptr);
    // A name as short as two letters counts as no driver at all, and "-" as no file name; only a
    // longer unknown name is quoted back in the refusal.
    EXPECT_EQ(TransferDrivers::CheckNames(u"el"_s, u"przelewy.txt"_s), TransferDrivers::NoLibraryText);
    EXPECT_EQ(TransferDrivers::CheckNames(u"elixir"_s, u"-"_s), TransferDrivers::NoLibraryText);
    EXPECT_EQ(TransferDrivers::CheckNames(u"bank_x.dll"_s, u"przelewy.txt"_s),
              TransferDrivers::UnknownDriverText + u"bank_x.dll"_s);
    EXPECT_EQ(TransferDrivers::CheckNames(u"elixir"_s, u"przelewy.txt"_s), QString());
    // Elixir-O is for domestic transfers.
    TTransferRecord foreign = record("{F}", "K1", "DE89370400440532013000", "-1", "R 1");
    foreign.ISOKraju = u"DE"_s;
    EXPECT_FALSE(TransferDrivers::Find(u"elixir"_s)->Refusal(foreign).isEmpty());
    EXPECT_EQ(TransferDrivers::Find(u"elixir"_s)->Refusal(record("{P}", "K1", Good, "-1", "R 2")), QString());
    // %t becomes the date and time to the second: 31 January 2024, 15:45:01 gives 20240131_154501.
    EXPECT_EQ(TransferDrivers::ExpandFileName(u"przelewy_%t.txt"_s, QDateTime(QDate(2024, 1, 31), QTime(15, 45, 1))),
              u"przelewy_20240131_154501.txt"_s);
    // The key is the driver's name without .dll, then .kb when the account's name contains KB,
    // then .export.data. ServerPrepare and ServerExport add their own last part to it.
    EXPECT_EQ(TransferDrivers::ServerExportKey(u"bank_x.dll"_s, u"Rachunek KB główny"_s), u"bank_x.kb.export.data"_s);
    EXPECT_EQ(TransferDrivers::ServerExportKey(u"bank_x.dll"_s, u"Rachunek główny"_s), u"bank_x.export.data"_s);
    EXPECT_EQ(TransferDrivers::ServerExportKey(u"bank_x.dll"_s, u"Rachunek KB"_s) + u".prepare"_s,
              u"bank_x.kb.export.data.prepare"_s);
}

TEST(TransferDrivers, WritesTheElixirFileByteForByte)
{
    TTransferExport x;
    TTransferRecord a = record("{D1}", "K1", Good, "-1234.56", "FZ 1/2024");
    a.kontrahulica = u"ul. Długa 5"_s;
    a.kontrahZipcode = u"80-001"_s;
    a.kontrahNazwaMiasta = u"Gdańsk"_s;
    x.AddRecord(a, true);
    // This record takes the split payment form: code 53 instead of 51, the tax number without its
    // dashes, the VAT with a comma and two decimals. It has no address, so the name is followed by
    // empty parts.
    TTransferRecord b = record("{D2}", "K2", "PL 60 1020 1026 0000 0422 7020 1111", "-100", "FZ 2/2024");
    b.CzySP = true;
    b.nip = u"584-025-35-26"_s;
    b.Vat = Currency::FromDouble(18.7);
    x.AddRecord(b, true);
    // The answers of AddRecord are not looked at here, so the row count is what shows a refused
    // account before the bytes are compared.
    ASSERT_EQ(x.Rows().size(), 2u) << "an account of the second case is not valid";
    const TOwnTransferData own{u"60 1020 1026 0000 0422 7020 1111"_s, u"Tarnik \"Demo\" Sp. z o.o."_s,
                               u"ul. Przemysłowa 12"_s, u"33-100"_s, u"Tarnów"_s, u"Bank"_s, QString()};
    const QByteArray bytes = TransferDrivers::Find(u"elixir"_s)->Write(x.Rows(), own);
    // Amounts are in hundredths: 1234.56 is written 123456. The bank numbers are digits 3 to 10 of
    // the accounts, 10201026 and 10901014. Each double quote becomes one space, hence the double
    // spaces. The title is cut into four parts of 35 characters: "/VAT/18,70/IDC/5840253526/INV/FZ
    // 2/" is exactly 35, so 2024 opens the second part.
    const QByteArray expected =
        win(u"110,20240131,123456,10201026,0,\"60102010260000042270201111\",\"61109010140000071219812874\","
            "\"Tarnik  Demo  Sp. z o.o.|ul. Przemysłowa 12|33-100 Tarnów|\",\"Hurtownia  Bałtyk  K1|ul. Długa 5|"
            "80-001 Gdańsk|\",0,10901014,\"FZ 1/2024|||\",\"\",\"\",\"51\",\"\"\r\n"
            "110,20240131,10000,10201026,0,\"60102010260000042270201111\",\"60102010260000042270201111\","
            "\"Tarnik  Demo  Sp. z o.o.|ul. Przemysłowa 12|33-100 Tarnów|\",\"Hurtownia  Bałtyk  K2|||\",0,10201026,"
            "\"/VAT/18,70/IDC/5840253526/INV/FZ 2/|2024/TXT/FZ 2/2024||\",\"\",\"\",\"53\",\"\"\r\n"_s);
    EXPECT_EQ(bytes, expected) << bytes.toStdString();
    // The Mazovia form: the same lines, the letters in Mazovia.
    QByteArray maz = expected;
    // Works in place on a copy; separators and digits lie below 128, so only the Polish letters
    // differ.
    Win1250ToMazovia(maz);
    EXPECT_EQ(TransferDrivers::Find(u"elixir_maz"_s)->Write(x.Rows(), own), maz);
    // A quote, "|" or a line break in a name cannot open another field or line.
    TTransferExport h;
    TTransferRecord evil = record("{E}", "K9", Good, "-1", "FZ\r\n110,\"|x");
    evil.kontrahnazwa = u"A\"|\r\nB"_s;
    h.AddRecord(evil, true);
    const QByteArray line = TransferDrivers::Find(u"elixir"_s)->Write(h.Rows(), own);
    // The one line end is the record's own. Nine quoted fields make 18 quotes, so a nineteenth
    // would mean that one from the data got through.
    EXPECT_EQ(line.count("\r\n"), 1);
    EXPECT_EQ(line.count('"'), 18);
    // The quote, the bar, the CR and the LF each became one space, which makes the four between A
    // and B.
    EXPECT_TRUE(line.contains("\"A    B|||\"")) << line.toStdString();
}
