// The forms files for the forms-printing program: the file's layout and a
// value that cannot add a field, the individual account numbers, the
// transfer forms by the document's direction with the recipient's account
// checked, the program started only from its folder with an argument
// list, and the VAT-7 form's sums against the documents of its month.

#include "settlements/statements/AccountNumber.h"
#include "settlements/statements/FormsFile.h"
#include "settlements/statements/FormsProgram.h"
#include "settlements/statements/TransferForms.h"
#include "settlements/statements/Vat7Form.h"

#include "support/Printers.h"
#include "support/WorkFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Derives the key and document number from the kind, so expected texts can be worked out: kind 1
// gets Idn 10 and "FV 1/2026". The amount is parsed with a dot as the decimal separator.
TTransferFormRow row(int rodzaj, const char *name, const char *account, const char *amount = "100")
{
    TTransferFormRow r;
    r.Rodzaj = rodzaj;
    r.Idn = rodzaj * 10;
    r.Kontrahent = QString::fromUtf8(name);
    r.Adres = u"Długa 1, Kraków"_s;
    r.KontrahentKonto = QString::fromUtf8(account);
    r.NrDokFin = u"FV %1/2026"_s.arg(rodzaj);
    Currency::TryParse(QLatin1StringView(amount), u'.', r.Brutto);
    r.DataPlatnosci = QDate(2026, 3, 10);
    r.Opis = u"Zapłata"_s;
    return r;
}

// Returns the first field with the number. The marker text keeps a field that was never added
// distinct from one added with an empty value.
QString field(const TFilledForm &f, int n)
{
    for (const TFilledFormField &p : f.Fields)
        if (p.Number == n)
            return p.Value;
    return u"<none>"_s;
}

const TOwnCompany Own{u"Tarnik Sp. z o.o."_s, u"123-456-32-18"_s, u"Tarnów"_s, u"Krakowska 5"_s};
// The tests expect both account numbers as 26 bare digits, without prefix or spaces, so a change
// here must be repeated in those literals.
const char *OwnAccount = "PL27 1140 2004 0000 3002 0135 5387";
const char *Alfa = "61 1090 1014 0000 0712 1981 2874";

}   // namespace

TEST(FormsFiles, TheFileHoldsEachValueOnItsLine)
{
    QStringList errors;
    // The first name carries a line break followed by a p4 entry, which would become a second
    // account field if written as it stands. The second row's account differs from the valid one
    // only in its last digit, 5 instead of 4, so its check digits no longer fit.
    const TFormsFile file = TTransferForms::PrintTransferForms(
        {row(36, "Alfa\r\np4=11112222333344445555666677", Alfa), row(36, "Zła", "61 1090 1014 0000 0712 1981 2875")},
        Own, QString::fromUtf8(OwnAccount), false, true, errors);
    // The valid row still makes its form although the other is rejected with one error.
    ASSERT_EQ(file.Forms.size(), 1u);
    ASSERT_EQ(errors.size(), 1) << "an account that is no valid NRB makes no form";
    const QString text = file.Text();
    EXPECT_TRUE(text.startsWith(u"[Formularze]\r\nCount=1\r\n\r\n[Form_1]\r\nSymbol=bpw2_1\r\n"_s)) << text.toStdString();
    EXPECT_EQ(text.count(u"\r\np4="_s), 1) << "the name's line break adds no field: " << text.toStdString();
    // Only the line break is removed; the rest of the name stays on the p1 line as plain text.
    EXPECT_TRUE(text.contains(u"\r\np1=Alfap4=11112222333344445555666677\r\n"_s));
    EXPECT_TRUE(text.contains(u"\r\np4=61109010140000071219812874\r\n"_s));
    EXPECT_TRUE(text.contains(u"\r\np7=100.00\r\n"_s));
    EXPECT_TRUE(text.contains(u"\r\np8=27114020040000300201355387\r\n"_s));
    EXPECT_TRUE(text.contains(u"\r\np9=Tarnik Sp. z o.o. (123-456-32-18)\r\n"_s));
    EXPECT_TRUE(text.contains(u"\r\np23=2026-03-10\r\n"_s));
    // The letter ł is the single byte B3 in Windows-1250 but two bytes in UTF-8, so this match
    // fails if the encoding changes.
    EXPECT_TRUE(file.Encoded().contains("D\xb3uga")) << "written in Windows-1250";
}

TEST(FormsFiles, DocumentFormsFollowTheDirectionAndSkipNonDocuments)
{
    QStringList errors;
    // The row of kind -2 stands for a summary line. It must be passed over without an error, and
    // the rows around it must keep their order.
    const TFormsFile file = TTransferForms::PrintDocumentTransferForms(
        {row(5, "Dostawca", Alfa), row(-2, "Suma", ""), row(1, "Odbiorca", "")}, Own, QString::fromUtf8(OwnAccount),
        errors);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    // ASSERT ends the test here on a wrong count, before Forms[0] and Forms[1] are indexed.
    ASSERT_EQ(file.Forms.size(), 2u);
    EXPECT_TRUE(file.Text().contains(u"Count=2\r\n"_s));
    const TFilledForm &purchase = file.Forms[0], &sale = file.Forms[1];
    EXPECT_EQ(field(purchase, 1), u"Dostawca"_s);
    EXPECT_EQ(field(purchase, 4), u"61109010140000071219812874"_s) << "a purchase pays the supplier's account";
    EXPECT_EQ(field(purchase, 9), Own.Name);
    // For a sale the roles swap: the own company is the recipient on the own account and the
    // customer is the payer. The customer's empty account therefore causes no error.
    EXPECT_EQ(field(sale, 1), Own.Name);
    EXPECT_EQ(field(sale, 4), u"27114020040000300201355387"_s);
    EXPECT_EQ(field(sale, 9), u"Odbiorca"_s);
    EXPECT_EQ(field(sale, 11), u"za FV 1/2026 (idn:10)"_s);
}

TEST(FormsFiles, IndividualAccountsAreValidNumbers)
{
    const QString base = u"1140-2004 0000."_s;   // 12 digits once the separators go
    const QString plain = TFormsFile::IndividualAccountNumber(base, 7, false);
    EXPECT_EQ(plain.size(), 26);
    // After the two check digits come the 12 base digits and the number padded with zeros to 12,
    // so 7 becomes 000000000007.
    EXPECT_EQ(plain.mid(2), u"114020040000000000000007"_s);
    EXPECT_TRUE(TAccountNumber::IsValidNrb(plain)) << plain.toStdString();
    // With the last argument true only the 12 base digits and the validity of the whole number are
    // pinned, not the digits that follow the base.
    const QString checked = TFormsFile::IndividualAccountNumber(base, 7, true);
    EXPECT_EQ(checked.mid(2, 12), u"114020040000"_s);
    EXPECT_TRUE(TAccountNumber::IsValidNrb(checked)) << checked.toStdString();
    // The last digit of the weighted sum, 8 of 28, is appended to the input.
    EXPECT_EQ(TFormsFile::AccountCheckDigit1379(u"123"_s), u"1238"_s) << "1*1 + 2*3 + 3*7 = 28";
    EXPECT_THROW(TFormsFile::AccountCheckDigit1379(u"12a"_s), std::exception);
    // A seven-digit number is padded to the same 12 places, so the total length does not depend on
    // the number.
    EXPECT_EQ(TFormsFile::IndividualAccountNumber(base, 1234567, false).right(12), u"000001234567"_s);
}

TEST(FormsFiles, TheProgramRunsOnlyFromItsFolderWithArguments)
{
    QTemporaryDir dir, elsewhere;
    QStringList started;
    // The static hook is replaced by one that records the program and its arguments joined by a
    // bar and starts nothing.
    TFormsProgram::Runner = [&](const QString &program, const QStringList &args, bool) {
        started << program + u'|' + args.join(u'|');
        return true;
    };
    // The lambda refers to the local list, so the hook must be cleared on every way out of the
    // test, including a failed ASSERT. The guard is declared after the list and is therefore
    // destroyed before it.
    const auto guard = qScopeGuard([] { TFormsProgram::Runner = nullptr; });
    // Names that climb out of the folder, enter a subfolder, name the parent, carry a drive prefix
    // or are empty must each give an empty path and an error text.
    for (const char *bad : {"../x.dta", "sub/x.dta", "..", "c:x.dta", ""}) {
        SCOPED_TRACE(bad);
        QString error;
        EXPECT_TRUE(TFormsProgram(dir.path(), QString::fromUtf8(bad)).FilePath(&error).isEmpty());
        EXPECT_FALSE(error.isEmpty());
    }
    // A plain file name is not enough: the folder itself must be an absolute path.
    EXPECT_TRUE(TFormsProgram(u"relative"_s, u"a.dta"_s).FilePath().isEmpty());
    const TFormsProgram program(dir.path(), u"1IPSForm.DTA"_s);
    TFormsFile file;
    file.Forms.push_back({u"bpw2_1"_s, u"x"_s, false, {{1, u"a"_s}}});
    ASSERT_TRUE(program.Save(file));
    EXPECT_TRUE(QFile::exists(dir.filePath(u"1IPSForm.DTA"_s)));
    // No program in the folder: not started, the file stays.
    QString error;
    EXPECT_FALSE(program.Start({dir.path(), u"/DRUK"_s}, false, &error));
    EXPECT_EQ(error, TFormsProgram::StartFailedText);
    // A link to a program elsewhere is not the folder's program.
    QFile outside(elsewhere.filePath(u"drukform.exe"_s));
    // The outside file is made executable, so the refusal below cannot be put down to missing
    // permissions.
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.close();
    outside.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    ASSERT_TRUE(QFile::link(outside.fileName(), dir.filePath(u"drukform.exe"_s)));
    EXPECT_FALSE(program.Start({dir.path(), u"/DRUK"_s}, false));
    // Removing the link leaves its target alone and frees the name for a real file in the folder.
    QFile::remove(dir.filePath(u"drukform.exe"_s));
    QFile inside(dir.filePath(u"drukform.exe"_s));
    ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    inside.close();
    EXPECT_FALSE(program.Start({}, false)) << "not executable";
    // Only the permissions change between the refused start and the accepted one, so the
    // executable bit alone decides here.
    inside.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_TRUE(program.Start({dir.path() + u" /DRUK; rm -rf /"_s, u"/DRUK"_s}, false));
    // One recorded start shows that none of the refused attempts above reached the runner.
    ASSERT_EQ(started.size(), 1);
    // The program is expected by its canonical path, since the temporary folder may itself be
    // reached through a link. The spaces and the semicolon stay inside the first argument because
    // no shell line is built.
    EXPECT_EQ(started[0], QFileInfo(inside.fileName()).canonicalFilePath() + u'|' + dir.path() +
                              u" /DRUK; rm -rf /|/DRUK"_s)
        << "one argument stays one argument";
}

namespace {

// Adds a shortcut for inserting documents to the database fixture. The rows are written to the
// real opng table, so each test clears it before inserting its own.
class Vat7Forms : public WorkFixture {
protected:
    void doc(const char *guid, int rodzaj, const char *date, const char *sets)
    {
        // The one date serves as both VAT date and issue date. The last call fills %3 and %4
        // together, so text inside the column assignments is not searched for markers again.
        conn->ExecuteDirect(u"INSERT INTO opng SET GUID = '%1', rodzaj = %2, data_vat = '%3', datawystaw = '%3', %4"_s
                                .arg(QLatin1String(guid))
                                .arg(rodzaj)
                                .arg(QLatin1String(date), QString::fromUtf8(sets)));
    }
};

}   // namespace

TEST_F(Vat7Forms, TheFormsSumsAreTheMonthsRoundedSums)
{
    conn->ExecuteDirect(u"DELETE FROM opng"_s);
    // Kind 6 is added, if missing, in group 1, which belongs to the purchase kinds. Its document
    // can then be left out only by the explicit kind exclusion.
    conn->ExecuteDirect(u"INSERT IGNORE INTO operdoc (rodzaj, nazwa, opis, grupa) VALUES (6, 'ZT PA', 'Paragon', 1)"_s);
    conn->ExecuteDirect(u"REPLACE INTO US (GUID, nazwa, KodPocztowy, miasto, ulica, NrDomu) VALUES "
                        "('{US1}', 'Urząd Skarbowy w Tarnowie', '33-100', 'Tarnów', 'Targowa', '3')"_s);
    doc("{S1}", 1, "2026-03-05", "tabwartnetto1 = 1234.99, tabwartvat1 = 284.05");
    doc("{S2}", 1, "2026-03-20", "tabwartnetto6 = 10.50");
    // A negative document lowers the month's sums before rounding: tax is 284.05 - 23.09 = 260.96,
    // written as 261.
    doc("{S3}", 3, "2026-03-21", "tabwartnetto1 = -100.40, tabwartvat1 = -23.09");
    // Dated the first day of the next month, it must not reach field 31.
    doc("{S4}", 1, "2026-04-01", "tabwartnetto1 = 5000");
    doc("{P1}", 5, "2026-03-07", "netto = 500.49, vat = 115.11, tabwartnetto6 = 100");
    doc("{P6}", 6, "2026-03-07", "netto = 999, vat = 229.77");
    // It matches by kind and month, so only its deleted flag keeps the 777 out.
    doc("{X1}", 1, "2026-03-08", "tabwartnetto1 = 777, deleted = 1");
    // Settings left at their defaults matter too: payer kind 0 is what gives "01" in field 7.
    TVat7Settings s;
    s.Nip = u"1234563218"_s;
    s.NipPattern = u"3322"_s;
    s.TaxOffice = u"{US1}"_s;
    // Only the month and year of the date count, so the last day selects the documents of the 5th
    // as well.
    const TFormsFile file = TVat7Form::Build(conn.get(), QDate(2026, 3, 31), s);
    ASSERT_EQ(file.Forms.size(), 1u);
    const TFilledForm &f = file.Forms[0];
    const struct {
        int p;
        const char *value;
    } expected[] = {
        {1, "123-456-32-18"}, {4, "3"}, {5, "2026"}, {6, "Urząd Skarbowy w Tarnowie, 33-100 Tarnów, Targowa 3"},
        {7, "01"},            {19, "11"},   // 10.50 rounds up to whole złoty
        {31, "1135"},         // 1234.99 - 100.40 = 1134.59
        {32, "261"},          {34, "1146"}, // 11 + 1135: the sum of the rounded lines
        {35, "261"},          {50, "400"},  // 500.49 - 100, the receipt (kind 6) left out
        {51, "115"},          {56, "0"},
    };
    for (const auto &e : expected) {
        SCOPED_TRACE(e.p);
        EXPECT_EQ(field(f, e.p), QString::fromUtf8(e.value));
    }
    EXPECT_TRUE(file.Text().startsWith(u"[Formularze]\r\nCount=1\r\n\r\n[Form_1]\r\nSymbol=vat7_7\r\nname=Formularz VAT7\r\n"
                                       "edit=1\r\ncalc=1\r\np1=123-456-32-18\r\n"_s));
    // A month without documents writes 0 everywhere; a pattern of three leaves the NIP.
    s.NipPattern = u"332"_s;
    // The form is copied, not bound by reference, because the file returned by Build is gone at
    // the end of the statement.
    const TFilledForm empty = TVat7Form::Build(conn.get(), QDate(2025, 1, 1), s).Forms[0];
    EXPECT_EQ(field(empty, 1), u"1234563218"_s);
    for (int p : {19, 20, 22, 24, 25, 31, 32, 34, 35, 46, 47, 50, 51})
        EXPECT_EQ(field(empty, p), u"0"_s) << p;
    // Raw -5000 is -0.50: its magnitude plus 5000 is 10000, which gives one whole and then the
    // sign. Raw 4999 reaches only 9999 and gives 0.
    EXPECT_EQ(TVat7Form::WholeZloty(Currency::FromRaw(-5000)), u"-1"_s) << "half away from zero";
    EXPECT_EQ(TVat7Form::WholeZloty(Currency::FromRaw(4999)), u"0"_s);
}

// The trade documents' rows as the server holds them: a purchase pays its
// supplier's stored account, a sale the own one; a key not there is left out.
TEST_F(Vat7Forms, DocumentRowsCarryTheCounterpartysAccount)
{
    conn->ExecuteDirect(u"DELETE FROM opng"_s);
    // Clears accounts left for this key by an earlier run, so the one inserted next is the only
    // candidate.
    conn->ExecuteDirect(u"DELETE FROM rachbankowe WHERE kontrGUID = '{KZ}'"_s);
    conn->ExecuteDirect(u"INSERT INTO rachbankowe (kontrGUID, NrRachunku, rodzaj) VALUES ('{KZ}', '%1', 1)"_s.arg(
        QString::fromUtf8(Alfa)));
    doc("{Z1}", 5, "2026-03-05", "KontrGUID = '{KZ}', KontrNazwa = 'Dostawca', brutto = 123.45, nrdokfin = 'FZ 1'");
    doc("{S1}", 1, "2026-03-06", "KontrGUID = '{KO}', KontrNazwa = 'Odbiorca', brutto = 50, nrdokfin = 'FV 1'");
    // Three keys are asked for and two rows must come back, in the order of the keys, with the
    // unknown one in the middle dropped.
    const auto rows = TTransferForms::DocumentRows(conn.get(), {u"{Z1}"_s, u"{NONE}"_s, u"{S1}"_s});
    ASSERT_EQ(rows.size(), 2u);
    QStringList errors;
    const TFormsFile file = TTransferForms::PrintDocumentTransferForms(rows, Own, QString::fromUtf8(OwnAccount), errors);
    ASSERT_EQ(file.Forms.size(), 2u) << errors.join(u'\n').toStdString();
    EXPECT_EQ(field(file.Forms[0], 4), u"61109010140000071219812874"_s);
    EXPECT_EQ(field(file.Forms[0], 7), u"123.45"_s);
    // No account was stored for the sale's customer, and none is needed: the form carries the own
    // account.
    EXPECT_EQ(field(file.Forms[1], 4), u"27114020040000300201355387"_s);
}
