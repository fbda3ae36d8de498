// The trade presenter's copies, section labels, output paths, bank texts,
// overdue lists and serial runs over invoices stored on the server, each
// read back from the PDF it wrote: what the paper says against what the
// presenter and the server worked out.

#include "PrintingFixture.h"

#include "printing/dialogs/E_OpngPrint.h"
#include "printing/presenter/TradePresentRep.h"

#include "trade/documents/tests/SessionAccount.h"
#include "trade/registers/tests/ServerRights.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/SqlResult.h"
#include "report/Report.h"
#include "shells/ClientDataSetBrowseShell.h"
#include "mail/ApplicationMailSender.h"

#include <QScopeGuard>

#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <random>

#include <unistd.h>

using namespace Qt::StringLiterals;

class TradePrintCopies : public PrintingFixture {
protected:
    void SetUp() override
    {
        PrintingFixture::SetUp();
        // The settings this suite writes are put back after each test.
        exec(u"DROP TABLE IF EXISTS t189_ireg"_s);
        exec(u"CREATE TABLE t189_ireg AS SELECT * FROM IReg"_s);
        LogProgramSession(u"E"_s, u"ewa"_s);
        const QString auth = u"`%1_auth`"_s.arg(Db().Name());
        exec(u"DELETE FROM %1.grupy_osob WHERE osobaGUID = 'E'"_s.arg(auth));
        exec(u"INSERT INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('E', 'ALL')"_s.arg(auth));
        TRPresentRepPersist::StationMacAddress() = [] { return u"AA:BB:CC:00:00:09"_s; };
        presenter.Collector.ShowProgress = false;
        presenter.Collector.PrintReport = [this](TReport &, TFRCollectorItem &) {
            ++printed;
            return true;
        };
        for (const QString &name : QDir(QStringLiteral(TARNIK_REPORTS_DIR)).entryList(QDir::Files)) {
            QFile f(QStringLiteral(TARNIK_REPORTS_DIR) + u'/' + name);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            put(u"Reports"_s, name, f.readAll());
        }
        // A scenario of the document's own sections: the ORYGINAŁ, the
        // copies (as many as worked out) and the warehouse print.
        exec(u"DELETE FROM rep_sekcje WHERE scenario LIKE 'T9\\_%'"_s);
        exec(u"DELETE FROM rep_scenariusze WHERE GUID LIKE 'T9\\_%'"_s);
        exec(u"INSERT INTO rep_scenariusze (GUID, nazwa, ugrpGUID) VALUES ('T9_KOPIE', 'Faktura z kopiami', 'ALL')"_s);
        exec(u"INSERT IGNORE INTO system_files (GUID, FileName, Type) VALUES ('STZTMGZM_FV.xml', 'STZTMGZM_FV.xml', "
             "'PRN'), ('STZTMGZM_WZ.xml', 'STZTMGZM_WZ.xml', 'PRN')"_s);
        exec(u"INSERT INTO rep_sekcje (scenario, lp, file, params, Sekcja, Opis, Copies, PrintWithPrev, ShowDialog) "
             "VALUES ('T9_KOPIE', 1, 'STZTMGZM_FV.xml', '', 'ORG', 'Oryginał', 1, 0, 1), "
             "('T9_KOPIE', 2, 'STZTMGZM_FV.xml', '', 'COPY', 'Kopia', -1, 1, 0), "
             "('T9_KOPIE', 3, 'STZTMGZM_WZ.xml', 'V_MG=1', 'MAG', 'WZ', -1, 1, 0)"_s);
        exec(u"DELETE FROM kontrah WHERE GUID LIKE '{T9-%'"_s);
        exec(u"INSERT INTO kontrah (GUID, idn, symbol, nazwa, lang_id) VALUES ('{T9-K}', 9101, 'A/B', 'Kupiec Ala', "
             "'pl'), ('{T9-K2}', 9102, '..', 'Kupiec Bolek', 'pl')"_s);
        exec(u"DELETE FROM opng WHERE GUID LIKE '{T9-%'"_s);
        exec(u"DELETE FROM oppo WHERE GUIDNg LIKE '{T9-%'"_s);
        exec(u"DELETE FROM banki WHERE Idn IN (3, 4)"_s);
        exec(u"INSERT INTO banki (Idn, NazwaBanku, Konto, SWIFT, drukowac) VALUES "
             "(3, 'Bank Trzeci', '11 2222 3333 4444 5555 6666 7777', 'TRZEPLPW', 1), "
             "(4, 'Bank Czwarty', '22 3333 4444 5555 6666 7777 8888', '', 1)"_s);
        for (int i = 1; i <= 3; ++i)
            invoice(i, i == 3 ? u"{T9-K2}"_s : u"{T9-K}"_s);
        RegKelt()->WriteMemo(u"Konta"_s, u"Bank Firmowy 99 1010 1010 0000 0000 0000 0001"_s, u"DaneFirmy"_s);
        PrintCopiesDialogExec() = [this](QDialog &d) {
            dialogs << d.windowTitle();
            return QDialog::Accepted;
        };
    }
    void TearDown() override
    {
        PrintCopiesDialogExec() = [](QDialog &d) { return d.exec(); };
        exec(u"DELETE FROM IReg"_s);
        exec(u"INSERT INTO IReg SELECT * FROM t189_ireg"_s);
        exec(u"DROP TABLE t189_ireg"_s);
        PrintingFixture::TearDown();
    }
    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    QString guid(int n) const { return u"{T9-FV%1}"_s.arg(n); }
    void invoice(int n, const QString &buyer)
    {
        exec(u"INSERT INTO opng (GUID, idn, rodzaj, nrdokfin, nrdokmag, datawystaw, kontrGUID, kontridn, KontrNazwa, "
             "netto, vat, brutto, rodzajplatnosci) VALUES ('%1', %2, 1, 'FV/%3/2024', 'WZ/%3/2024', '2024-05-0%3', "
             "'%4', %5, 'Kupiec', 100.00, 23.00, 123.00, 1)"_s
                 .arg(guid(n))
                 .arg(9100 + n)
                 .arg(n)
                 .arg(buyer)
                 .arg(buyer == u"{T9-K}" ? 9101 : 9102));
        exec(u"INSERT INTO oppo (GUID, GUIDNg, lp, towrsymb, towrnazwa, jednostka, ilosc, cenanet, wartnet, wartvat, "
             "wartbrt, idnvat, deleted) VALUES ('{T9-P%1}', '%2', 1, 'MKA', 'Mąka żytnia', 'kg', 10, 10.00, 100.00, "
             "23.00, 123.00, 15, 0)"_s
                 .arg(n)
                 .arg(guid(n)));
    }
    void setting(const QString &key, int value, const QString &path = u"Wydruki"_s)
    {
        RegKelt()->WriteInteger(key, value, path);
    }
    // The request to PDF files in a folder of its own: the text of all
    // files written (in name order).
    QString pdf(const QString &scenario, const QString &document, const QString &params = QString(),
                bool *ok = nullptr)
    {
        const QString out = folder.filePath(u"pdf%1"_s.arg(++runs));
        QDir().mkpath(out);
        const bool done = presenter.PresentForGUID(scenario, document, pmPDF, Variant(), Variant(),
                                                   u"PrintWithNoDialogs=1;OutputPath=%1/Dok;%2"_s.arg(out, params));
        if (ok)
            *ok = done;
        return textOf(out);
    }
    static QString textOf(const QString &dir)
    {
        QString text;
        for (const QString &f : QDir(dir).entryList({u"*.pdf"_s}, QDir::Files, QDir::Name))
            text += pdfText(dir + u'/' + f);
        return text;
    }
    QString messages() const { return services.Screen->Calls.join(u'\n'); }

    TRSTZTMGPresentRep presenter;
    QStringList dialogs;
    int printed = 0;
    int runs = 0;
    QString paper;
};

// The copies of the document's sections: the settings' count, the card's
// count above 0 instead, -1 on the card no copies; the warehouse print by
// the WZ setting and the card's WZ count. The paper holds as many copies as
// the presenter worked out.
TEST_F(TradePrintCopies, TheCopiesOfTheSectionsFollowTheSettingsAndTheCard)
{
    struct Case {
        int setting, card, cardWZ, useCard, copies, warehouse;
    } cases[] = {
        {1, 0, 0, 1, 1, 1},    {2, 0, 0, 1, 2, 1},  {1, 3, 0, 1, 3, 1}, {1, -1, 0, 1, 0, 1},
        {2, -1, 0, 0, 2, 1},   {1, 3, 2, 1, 3, 2},  {1, 3, 2, 0, 1, 1},
    };
    for (const Case &c : cases) {
        exec(u"UPDATE kontrah SET ilosc_kopii = %1, ilosc_kopiiWZ = %2 WHERE GUID = '{T9-K}'"_s.arg(c.card).arg(c.cardWZ));
        setting(u"Liczba kopii dok. FV"_s, c.setting);
        setting(u"Uwzglednij_kopie_z_karty_kontrah_na_FV"_s, c.useCard);
        bool ok = false;
        const QString text = pdf(u"T9_KOPIE"_s, guid(1), QString(), &ok);
        SCOPED_TRACE(testing::Message() << c.setting << " " << c.card << " " << c.cardWZ << " " << c.useCard);
        EXPECT_TRUE(ok) << messages().toStdString();
        EXPECT_EQ(presenter.InvoiceCopies, c.copies);
        EXPECT_EQ(presenter.WarehouseCopies, c.warehouse);
        EXPECT_EQ(text.count(u"ORYGINAŁ"_s), 1) << text.toStdString();
        EXPECT_EQ(text.count(u"KOPIA"_s), c.copies);
        EXPECT_EQ(text.count(u"nr WZ/1/2024"_s), c.warehouse) << text.toStdString();
    }
    // The built-in invoice ignores a card's -1: the setting's one copy prints.
    exec(u"UPDATE kontrah SET ilosc_kopii = -1 WHERE GUID = '{T9-K}'"_s);
    setting(u"Liczba kopii dok. FV"_s, 1);
    setting(u"Uwzglednij_kopie_z_karty_kontrah_na_FV"_s, 1);
    exec(u"INSERT IGNORE INTO rep_scenariusze (GUID, nazwa, ugrpGUID) VALUES ('STZTMGZM_FV_DEFAULT', 'Faktura VAT', "
         "'ALL')"_s);
    exec(u"DELETE FROM rep_sekcje WHERE scenario = 'STZTMGZM_FV_DEFAULT'"_s);
    const QString builtIn = pdf(u"STZTMGZM_FV_DEFAULT"_s, guid(1));
    EXPECT_EQ(builtIn.count(u"KOPIA"_s), 1) << builtIn.toStdString();
}

// "Nadpisuj kopie tylko dla -1" keeps a section's own count; a composite
// invoice prints no warehouse section; an original left out by the serial
// settings; the copies dialog never in a preview.
TEST_F(TradePrintCopies, SectionsKeepTheirCountsAndTheCompositeInvoiceHasNoWarehousePrint)
{
    exec(u"UPDATE rep_sekcje SET Copies = 2 WHERE scenario = 'T9_KOPIE' AND Sekcja = 'COPY'"_s);
    setting(u"Liczba kopii dok. FV"_s, 1);
    setting(u"Nadpisuj kopie tylko dla -1"_s, 1);
    QString text = pdf(u"T9_KOPIE"_s, guid(1));
    EXPECT_EQ(text.count(u"KOPIA"_s), 2) << text.toStdString();
    setting(u"Nadpisuj kopie tylko dla -1"_s, 0);
    text = pdf(u"T9_KOPIE"_s, guid(1));
    EXPECT_EQ(text.count(u"KOPIA"_s), 1);

    // (Its positions are its warehouse documents'; here it has none.)
    exec(u"UPDATE opng SET FVRUdoWZ = 1 WHERE GUID = '%1'"_s.arg(guid(1)));
    setting(u"Dopuszczaj_zerowe_pozycje_na_wydrukach"_s, 1);
    bool ok = false;
    text = pdf(u"T9_KOPIE"_s, guid(1), QString(), &ok);
    EXPECT_TRUE(ok) << messages().toStdString();
    EXPECT_EQ(text.count(u"nr WZ/1/2024"_s), 0) << text.toStdString();
    EXPECT_EQ(text.count(u"ORYGINAŁ"_s), 1);

    // The copies dialog: offered on paper, never in a preview.
    presenter.Collector.ExecPreview = [](QDialog &) {};
    ASSERT_TRUE(presenter.PresentForGUID(u"T9_KOPIE"_s, guid(2), pmPreview, Variant(), Variant(), QString()));
    EXPECT_TRUE(dialogs.isEmpty()) << dialogs.join(u',').toStdString();
    ASSERT_TRUE(presenter.PresentForGUID(u"T9_KOPIE"_s, guid(2), pmPrint, Variant(), Variant(), QString()));
    EXPECT_EQ(dialogs.size(), 1);
    EXPECT_GT(printed, 0);
}

// The labels: a printed-again sale is a duplicate of today (in English for
// an English buyer, in Polish for a German one), "V_NoOriginal" prints one
// blank instead of "ORYGINAŁ", an e-invoice on paper prints only its copies.
TEST_F(TradePrintCopies, DuplicateLabelsAndTheEInvoicesCopies)
{
    const QString today = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    struct Case {
        int status;
        const char *lang, *expected;
    } cases[] = {{0, "pl", ""}, {1, "pl", "DUPLIKAT z dnia "}, {1, "en", "DUPLICATE from "}, {1, "de", "DUPLIKAT z dnia "}};
    for (const Case &c : cases) {
        exec(u"UPDATE opng SET status = %1 WHERE GUID = '%2'"_s.arg(c.status).arg(guid(1)));
        exec(u"UPDATE kontrah SET lang_id = '%1' WHERE GUID = '{T9-K}'"_s.arg(QLatin1String(c.lang)));
        const QString text = pdf(u"T9_KOPIE"_s, guid(1), u"NoTranslate=1"_s);
        SCOPED_TRACE(c.lang);
        if (*c.expected)
            EXPECT_TRUE(text.contains(QString::fromLatin1(c.expected) + today)) << text.toStdString();
        else
            EXPECT_FALSE(text.contains(u"DUPLI"_s)) << text.toStdString();
        EXPECT_FALSE(QString::fromLatin1(c.expected).startsWith(u"DUPLIKAT"_s) && text.contains(u"DUPLICATE"_s));
    }
    exec(u"UPDATE opng SET status = 0 WHERE GUID = '%1'"_s.arg(guid(1)));
    exec(u"UPDATE kontrah SET lang_id = 'pl' WHERE GUID = '{T9-K}'"_s);
    exec(u"UPDATE rep_sekcje SET params = 'V_NoOriginal=1' WHERE scenario = 'T9_KOPIE' AND Sekcja = 'ORG'"_s);
    QString text = pdf(u"T9_KOPIE"_s, guid(1));
    EXPECT_FALSE(text.contains(u"ORYGINAŁ"_s)) << text.toStdString();
    EXPECT_EQ(text.count(u"Mąka żytnia"_s), 3) << "the ORYGINAŁ still prints, unlabelled, with its copy and WZ";
    exec(u"UPDATE rep_sekcje SET params = '' WHERE scenario = 'T9_KOPIE' AND Sekcja = 'ORG'"_s);

    // An e-invoice printed on paper: its copies only, labelled as such;
    // written to PDF: its original only.
    exec(u"UPDATE opng SET wysylacFVviaMail = 1 WHERE GUID = '%1'"_s.arg(guid(1)));
    setting(u"Oryginal eFaktur tylko mailem"_s, 1, u"Wydruki\\FV"_s);
    presenter.Collector.PrintReport = [this](TReport &report, TFRCollectorItem &) {
        paper += report.PageTexts(0).join(u' ');
        return true;
    };
    ASSERT_TRUE(presenter.PresentForGUID(u"T9_KOPIE"_s, guid(1), pmPrint, Variant(), Variant(u"NoDialog"_s),
                                         QString()))
        << messages().toStdString();
    EXPECT_FALSE(paper.contains(u"ORYGINAŁ"_s)) << paper.toStdString();
    EXPECT_TRUE(paper.contains(u"Kopia eFaktury"_s)) << paper.toStdString();
    text = pdf(u"T9_KOPIE"_s, guid(1));
    EXPECT_EQ(text.count(u"Mąka żytnia"_s), 1) << text.toStdString();
    EXPECT_FALSE(text.contains(u"KOPIA"_s) || text.contains(u"Kopia eFaktury"_s)) << text.toStdString();
}

// The output path's placeholders: the counterparty's symbol and the number
// become one folder and one file name each (no separator, no way up), the
// folder is made; a relative pattern lands under the export root.
TEST_F(TradePrintCopies, OutputPathsAreFilledSafelyUnderTheExportRoot)
{
    const QString base = folder.filePath(u"eksport"_s);
    struct Case {
        int document;
        QString pattern, expected;
    } cases[] = {
        {1, base + u"\\[kontrsymbol]\\[nrdokfin]"_s, base + u"/A_B/FV_1_2024"_s},
        {3, base + u"/[kontrsymbol]/[nrdokfin]_[kontridn]"_s, base + u"/_/FV_3_2024_9102"_s},
        {2, u"seria/Dok_[idn]_[datawystaw]"_s, folder.filePath(u"root/seria/Dok_9102_20240502"_s)},
    };
    setting(u"Liczba kopii dok. FV"_s, 0);
    setting(u"Liczba kopii dok. WZ"_s, 0);
    RegKelt()->WriteString(u"PrintOutputPath"_s, folder.filePath(u"root"_s), u"Wydruki"_s);
    for (const Case &c : cases) {
        bool ok = presenter.PresentForGUID(u"T9_KOPIE"_s, guid(c.document), pmPDF, Variant(u"NoDialog"_s), Variant(),
                                           u"PrintWithNoDialogs=1;OutputPath="_s + c.pattern);
        EXPECT_TRUE(ok) << messages().toStdString();
        const QFileInfo expected(c.expected);
        const QStringList files = QDir(expected.path()).entryList({expected.fileName() + u"_p*.pdf"_s}, QDir::Files);
        ASSERT_EQ(files.size(), 1) << c.expected.toStdString();
        EXPECT_TRUE(pdfText(expected.path() + u'/' + files.front()).contains(u"FV/%1/2024"_s.arg(c.document)));
    }
    // Nothing was written outside the folders the patterns name.
    QStringList made = QDir(base).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    made.sort();
    EXPECT_EQ(made, (QStringList{u"A_B"_s, u"_"_s}));
    EXPECT_EQ(TRSTZTMGPresentRep::SafePathPart(u"..\\..\\x:y"_s), u".._.._x_y"_s);
    EXPECT_EQ(TRSTZTMGPresentRep::SafePathPart(u"..."_s), u"_"_s);
}

// The warehouse form of a WZ: the card's WydrukWZpostac less one, else the
// setting; its template by the form.
TEST(TradeWarehouseForm, TheCardsFormLessOneElseTheSetting)
{
    EXPECT_EQ(TRSTZTMGPresentRep::WarehouseForm(u"WZ"_s, 1, 2), 1);
    EXPECT_EQ(TRSTZTMGPresentRep::WarehouseFormTemplate(1), u"R_Mg_CE.fr3"_s);
    EXPECT_EQ(TRSTZTMGPresentRep::WarehouseForm(u"WZ"_s, 2, 1), 0);
    EXPECT_EQ(TRSTZTMGPresentRep::WarehouseFormTemplate(0), u"R_Mg_BC.fr3"_s);
    EXPECT_EQ(TRSTZTMGPresentRep::WarehouseForm(u"WZ"_s, 5, 0), 5);
    EXPECT_EQ(TRSTZTMGPresentRep::WarehouseForm(u"PZ"_s, 1, 3), 1) << "the card's form is a WZ's";
    EXPECT_EQ(TRSTZTMGPresentRep::WarehouseFormTemplate(5), u"R_Mg.fr3"_s);
    for (const char *name : {"R_Mg_BC.fr3", "R_Mg_CE.fr3"})
        EXPECT_TRUE(QFile::exists(QStringLiteral(TARNIK_REPORTS_DIR) + u'/' + QLatin1String(name))) << name;
}

// The bank accounts printed: a settled sale names its bank with "IBAN ",
// an unsettled one the card's default bank without it, one line or two,
// the export kind its own accounts; an individual number from the base
// account, the firm's accounts (and a message) without a base.
TEST_F(TradePrintCopies, TheBankAccountsOfTheDocument)
{
    const auto accounts = [this](int n) {
        const QString text = pdf(u"T9_KOPIE"_s, guid(n)).simplified();
        const qsizetype at = text.indexOf(u"Rachunek bankowy:"_s);
        return at < 0 ? QString() : text.mid(at + 17, 80).trimmed();
    };
    setting(u"Liczba kopii dok. FV"_s, 0);
    setting(u"Liczba kopii dok. WZ"_s, 0);
    exec(u"UPDATE kontrah SET DomyslnyBank = 4 WHERE GUID = '{T9-K}'"_s);
    EXPECT_TRUE(accounts(1).startsWith(u"Bank Czwarty 22 3333 4444"_s)) << accounts(1).toStdString();
    exec(u"UPDATE opng SET status = 1, nrkasy = 3 WHERE GUID = '%1'"_s.arg(guid(1)));
    EXPECT_TRUE(accounts(1).startsWith(u"Bank Trzeci IBAN 11 2222 3333"_s)) << accounts(1).toStdString();
    setting(u"Wydrukuj SWIFT przy kontach na FV"_s, 1);
    EXPECT_TRUE(accounts(1).contains(u"7777 TRZEPLPW"_s)) << accounts(1).toStdString();
    // No bank applies: the firm's accounts; an export document its own.
    EXPECT_TRUE(accounts(3).startsWith(u"Bank Firmowy 99 1010"_s)) << accounts(3).toStdString();
    exec(u"UPDATE opng SET rodzaj = 50 WHERE GUID = '%1'"_s.arg(guid(3)));
    RegKelt()->WriteString(u"Konta na FV exp"_s, u"EUR PL12 3456"_s, u"Owner"_s);
    EXPECT_TRUE(accounts(3).startsWith(u"EUR PL12 3456"_s)) << accounts(3).toStdString();
    exec(u"UPDATE opng SET rodzaj = 1 WHERE GUID = '%1'"_s.arg(guid(3)));

    // Individual numbers: from the base, none from an empty base.
    setting(u"Dynamiczny numer konta"_s, 1);
    services.Screen->Calls.clear();
    EXPECT_TRUE(accounts(3).startsWith(u"Bank Firmowy"_s)) << accounts(3).toStdString();
    EXPECT_EQ(services.Screen->Calls.filter(TRSTZTMGPresentRep::MissingBaseAccountMessage).size(), 1)
        << messages().toStdString();
    RegKelt()->WriteString(u"Numer konta dla przelewow indywidualnych"_s, u"61 1090 1014 0000 0712 1981 2874"_s,
                           u"Wydruki"_s);
    const QString expected = probe(u"SELECT GetNRBbyIDN('61109010140000071219812874', 9102, FALSE)"_s);
    ASSERT_EQ(expected.size(), 26);
    EXPECT_TRUE(accounts(3).startsWith(u"BankX "_s + expected)) << accounts(3).toStdString();
}

// The individual account numbers the server builds: valid check digits
// (the IBAN's remainder 1), the bank's number and the base's prefix kept,
// the counterparty's idn at the end; nothing from a base that is no number.
TEST_F(TradePrintCopies, IndividualAccountNumbersCarryValidCheckDigits)
{
    const auto mod97 = [](const QString &digits) {
        int r = 0;
        for (const QChar c : digits)
            r = (r * 10 + c.digitValue()) % 97;
        return r;
    };
    std::mt19937 random(189);
    for (int i = 0; i < 40; ++i) {
        const int idn = int(random() % 2000000000u) + 1;
        const QString nrb = probe(u"SELECT GetNRBbyIDN('PL61 1090-1014.0000 0712 1981 2874', %1, FALSE)"_s.arg(idn));
        ASSERT_EQ(nrb.size(), 26) << idn;
        EXPECT_EQ(nrb.mid(2, 14), u"10901014000007"_s);
        EXPECT_EQ(nrb.right(10), QString::number(idn).rightJustified(10, u'0'));
        EXPECT_EQ(mod97(nrb.mid(2) + u"2521"_s + nrb.left(2)), 1) << nrb.toStdString();
    }
    EXPECT_EQ(probe(u"SELECT GetNRBbyIDN('61109010140000071219812874', 7, TRUE)"_s).count(u' '), 6);
    for (const char *bad : {"''", "'123'", "NULL", "'61109010140000071219812874X'"})
        EXPECT_EQ(probe(u"SELECT GetNRBbyIDN(%1, 7, FALSE)"_s.arg(QLatin1String(bad))), QString()) << bad;
    EXPECT_EQ(probe(u"SELECT GetNRBbyIDN('61109010140000071219812874', 0, FALSE)"_s), QString());
}

// The payer's overdue receivables: the client's statement and the server's
// list over generated receivables (open ones more than 0.009 left, past
// due by more than the days, debit side, settling, not deleted) are one
// list, and the paper's total is their sum; a card without the overdue flag
// prints none.
TEST_F(TradePrintCopies, TheOverdueListOfTheClientAndOfTheServerAgreeWithThePaper)
{
    std::mt19937 random(1890);
    exec(u"DELETE FROM opng WHERE GUID LIKE '{T9-R%'"_s);
    for (int i = 0; i < 60; ++i) {
        const double amount = double(random() % 100000) / 100.0;
        const double settled = random() % 3 == 0 ? amount - 0.005 : random() % 2 ? amount : double(random() % 5000) / 100.0;
        exec(u"INSERT INTO opng (GUID, idn, rodzaj, nrdokfin, PlatnikGUID, kontrGUID, CWN, CKwota, CRozliczone, "
             "deleted, rozrachunek, nierozliczony, dataplatnosci, datawystaw) VALUES ('{T9-R%1}', %2, 1, 'R/%1', "
             "'%3', '%3', %4, %5, %6, %7, %8, 1, CURRENT_DATE - INTERVAL %9 DAY, CURRENT_DATE - INTERVAL 60 DAY)"_s
                 .arg(i)
                 .arg(9200 + i)
                 .arg(random() % 5 == 0 ? u"{T9-K2}"_s : u"{T9-K}"_s)
                 .arg(random() % 6 == 0 ? 0 : 1)
                 .arg(amount, 0, 'f', 2)
                 .arg(settled, 0, 'f', 3)
                 .arg(random() % 8 == 0 ? 1 : 0)
                 .arg(random() % 7 == 0 ? 0 : 1)
                 .arg(int(random() % 40) - 10));
    }
    for (const auto &[onlyPastDue, days] : {std::pair{true, 0}, std::pair{true, 7}, std::pair{false, 0}}) {
        SCOPED_TRACE(testing::Message() << onlyPastDue << " " << days);
        auto client = conn->ExecuteQuery(
            TRSTZTMGPresentRep::OverdueStatement(onlyPastDue, days).replace(u"?"_s, u"'{T9-K}'"_s));
        auto server = conn->ExecuteQuery(u"CALL fr_zelto_OP('OP_NG_ZALEGLOSCI', '%1', 'T9_KOPIE', '%2', %3, '', '', "
                                         "'', '')"_s.arg(guid(1), onlyPastDue ? u"1"_s : u"0"_s)
                                             .arg(days));
        ASSERT_TRUE(client && server);
        ASSERT_EQ(client->RowCount(), server->RowCount());
        ASSERT_GT(client->RowCount(), 0);
        for (int r = 0; r < client->RowCount(); ++r) {
            EXPECT_EQ(VarToStr(client->Value(r, 0)), VarToStr(server->Value(r, 0)));
            EXPECT_GT(std::abs(server->Value(r, client->IndexOf(u"CPozostalo"_s)).ToDouble()), 0.009);
        }
    }
    EXPECT_EQ(probe(u"CALL fr_zelto_OP('OP_NG_ZALEGLOSCI_TEST', '', '', '', 0, '', '', '', '')"_s), u"1"_s);
    // Hostile arguments are values: a GUID of no document lists nothing, a
    // day count that is no number counts as 0.
    EXPECT_EQ(probe(u"CALL fr_zelto_OP('OP_NG_ZALEGLOSCI', 'x'' OR ''1''=''1', '', '1', 0, '', '', '', '')"_s),
              QString());
    const auto count = [this](const QString &days) {
        auto r = conn->ExecuteQuery(u"CALL fr_zelto_OP('OP_NG_ZALEGLOSCI', '%1', '', '1', '%2', '', '', '', '')"_s.arg(
            guid(1), days));
        return r ? r->RowCount() : -1;
    };
    EXPECT_EQ(count(u"0); DROP TABLE opng; --"_s), count(u"0"_s));
    EXPECT_EQ(probe(u"SELECT COUNT(*) > 0 FROM opng"_s), u"1"_s);

    setting(u"Liczba kopii dok. FV"_s, 1);
    setting(u"Liczba kopii dok. WZ"_s, 0);
    const QString sum = probe(u"SELECT REPLACE(FORMAT(SUM(CKwota - CRozliczone), 2, 'de_DE'), '.', '') FROM opng "
                              "WHERE PlatnikGUID = '{T9-K}' AND CWN = 1 AND CKwota > 0 AND deleted = 0 AND "
                              "rozrachunek = 1 AND ABS(CKwota - CRozliczone) > 0.009 AND "
                              "TO_DAYS(CURRENT_DATE) - TO_DAYS(dataplatnosci) > 0"_s);
    QString text = pdf(u"T9_KOPIE"_s, guid(1));
    EXPECT_FALSE(text.contains(u"Zaległe płatności"_s)) << "the card does not ask for it";
    exec(u"UPDATE kontrah SET Druk_zaleglosci_na_FV = 1 WHERE GUID = '{T9-K}'"_s);
    for (const int server : {1, 0}) {
        setting(u"OP_NG_ZALEGLOSCI_TEST"_s, server);
        text = pdf(u"T9_KOPIE"_s, guid(1));
        const QRegularExpression total(u"Razem zaległości: ([0-9\\s\u00a0]+,[0-9]{2})"_s);
        const auto m = total.match(text);
        ASSERT_TRUE(m.hasMatch()) << text.toStdString();
        EXPECT_EQ(m.captured(1).remove(QRegularExpression(u"[\\s\u00a0]"_s)), sum) << server;
        EXPECT_EQ(text.count(u"Razem zaległości"_s), 2) << "on the ORYGINAŁ and its copy";
        // The page as printed, kept to be looked at.
        const QString dir = folder.filePath(u"pdf%1"_s.arg(runs));
        for (const QString &f : QDir(dir).entryList({u"*.pdf"_s}, QDir::Files)) {
            QDir().mkpath(QStringLiteral(TARNIK_ARTIFACTS_DIR));
            QFile::remove(QStringLiteral(TARNIK_ARTIFACTS_DIR) + u"/TradeInvoice_Overdue.pdf"_s);
            QFile::copy(dir + u'/' + f, QStringLiteral(TARNIK_ARTIFACTS_DIR) + u"/TradeInvoice_Overdue.pdf"_s);
        }
    }
}

// A serial request by GUID: its parameters, its file under the export
// root, and no serial state after it (a later single print prints its
// original again); the order labels' key leaves the serial state alone.
TEST_F(TradePrintCopies, ASerialRequestByGuidEndsItsSerialState)
{
    exec(u"UPDATE rep_sekcje SET file = 'STZTMGZM_FV.xml' WHERE scenario = 'T9_KOPIE'"_s);
    exec(u"INSERT IGNORE INTO rep_scenariusze (GUID, nazwa, ugrpGUID) VALUES ('STZTMGZM_FV_SERYJNA', 'Seryjna', "
         "'ALL')"_s);
    exec(u"DELETE FROM rep_sekcje WHERE scenario = 'STZTMGZM_FV_SERYJNA'"_s);
    exec(u"INSERT INTO rep_sekcje (scenario, lp, file, params, Sekcja, Opis, Copies, PrintWithPrev, ShowDialog) "
         "SELECT 'STZTMGZM_FV_SERYJNA', lp, file, params, Sekcja, Opis, Copies, PrintWithPrev, ShowDialog FROM "
         "rep_sekcje WHERE scenario = 'T9_KOPIE'"_s);
    setting(u"Liczba kopii dok. WZ"_s, 0);
    setting(u"Niestandardowa_kopie_dok_seryjnych"_s, 1, u"Wydruki\\FV"_s);
    setting(u"dok_seryjne_drukuj_oryginal"_s, 0, u"Wydruki\\FV"_s);
    setting(u"dok_seryjne_ilosc_kopii"_s, 1, u"Wydruki\\FV"_s);
    const QString root = folder.filePath(u"root"_s);
    RegKelt()->WriteString(u"PrintOutputPath"_s, root, u"Wydruki"_s);
    ASSERT_TRUE(presenter.PresentForGUID(TRSTZTMGPresentRep::SerialKey, guid(2), pmPDF, Variant(), Variant(), QString()))
        << messages().toStdString();
    EXPECT_TRUE(presenter.Params.contains(u"Seryjna=1"_s)) << presenter.Params.join(u';').toStdString();
    EXPECT_TRUE(presenter.Params.contains(u"OutputPath=Dok_[idn]"_s));
    const QStringList written = QDir(root).entryList({u"Dok_9102_p*.pdf"_s}, QDir::Files);
    ASSERT_EQ(written.size(), 1) << QDir(root).entryList().join(u',').toStdString();
    const QString file = root + u'/' + written.front();
    const QString serialText = pdfText(file);
    EXPECT_FALSE(serialText.contains(u"ORYGINAŁ"_s)) << "the serial settings leave the ORYGINAŁ out";
    EXPECT_TRUE(serialText.contains(u"KOPIA"_s));
    EXPECT_FALSE(presenter.SerialRun);
    EXPECT_EQ(presenter.GetRequestTag(), 0);
    // The next single print is no serial one.
    EXPECT_TRUE(pdf(u"T9_KOPIE"_s, guid(2)).contains(u"ORYGINAŁ"_s));

    presenter.SetRequestTag(777);
    services.Screen->Calls.clear();
    EXPECT_FALSE(presenter.PresentForGUID(u"TOWR_NALEPKI_ZMNG"_s, guid(2), pmPrint, Variant(), Variant(), QString()));
    EXPECT_EQ(presenter.GetRequestTag(), 777);
    EXPECT_FALSE(presenter.SerialRun);
    EXPECT_TRUE(messages().contains(u"nie jest jeszcze dostępny"_s)) << messages().toStdString();
}

// The serial run over a shell of documents: one file per document, each
// printed; none marked is told; the run leaves no serial state.
TEST_F(TradePrintCopies, TheSerialRunPrintsEveryDocumentOfTheShell)
{
    RegKelt()->WriteString(u"PrintSeryjnyScenariuszDomyslny"_s, u"T9_KOPIE"_s, u"Wydruki"_s);
    setting(u"Liczba kopii dok. WZ"_s, 0);
    TJSQLClientDataSet cds;
    cds.SetSQLConnection(conn.get());
    TClientDataSetBrowseShell shell;
    shell.Setup(&cds, cds.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, u"O"_s, u"idn"_s);
    shell.BaseSQL = u"SELECT O.idn, O.GUID, O.nrdokfin FROM opng O WHERE O.GUID LIKE '{T9-FV%' ORDER BY O.idn"_s;
    shell.RefreshCycle(false);
    ASSERT_TRUE(cds.Active());
    const QString out = folder.filePath(u"seria"_s);
    ASSERT_TRUE(presenter.PresentForShell(TRSTZTMGPresentRep::SerialKey, &shell, pmPDF, Variant(u"NoDialog"_s),
                                          Variant(), u"PrintWithNoDialogs=1;OutputPath=%1/[nrdokfin]"_s.arg(out)))
        << messages().toStdString();
    EXPECT_EQ(presenter.SerialPrinted, (QStringList{guid(1), guid(2), guid(3)}));
    const QStringList files = QDir(out).entryList({u"*.pdf"_s}, QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 3);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_TRUE(files[n - 1].startsWith(u"FV_%1_2024_p"_s.arg(n))) << files[n - 1].toStdString();
        EXPECT_TRUE(pdfText(out + u'/' + files[n - 1]).contains(u"nr FV/%1/2024"_s.arg(n)));
    }
    EXPECT_FALSE(presenter.SerialRun);

    shell.BaseSQL = u"SELECT O.idn, O.GUID, O.nrdokfin FROM opng O WHERE 0 = 1"_s;
    shell.RefreshCycle(false);
    services.Screen->Calls.clear();
    EXPECT_FALSE(presenter.PresentForShell(TRSTZTMGPresentRep::SerialKey, &shell, pmPDF, Variant(), Variant(), QString()));
    EXPECT_TRUE(messages().contains(TRSTZTMGPresentRep::NothingMarkedMessage)) << messages().toStdString();
}

// The collective preview: the documents' pages one after another in one
// preview, nothing printed.
TEST_F(TradePrintCopies, TheCollectivePreviewJoinsTheDocuments)
{
    RegKelt()->WriteString(u"PrintSeryjnyScenariuszDomyslny"_s, u"T9_KOPIE"_s, u"Wydruki"_s);
    setting(u"Liczba kopii dok. WZ"_s, 0);
    setting(u"Liczba kopii dok. FV"_s, 1);
    int previews = 0;
    presenter.Collector.ExecPreview = [&previews](QDialog &) { ++previews; };
    ASSERT_TRUE(presenter.CollectivePreviewOfGUIDs(TRSTZTMGPresentRep::SerialKey, {guid(1)}));
    EXPECT_EQ(presenter.CollectivePages, 2) << messages().toStdString();
    ASSERT_TRUE(presenter.CollectivePreviewOfGUIDs(TRSTZTMGPresentRep::SerialKey, {guid(1), guid(2), guid(3)}))
        << messages().toStdString();
    EXPECT_EQ(previews, 2);
    EXPECT_EQ(presenter.CollectivePages, 6) << "each document's original and copy";
    EXPECT_EQ(printed, 0);
    EXPECT_FALSE(presenter.SerialRun);
    services.Screen->Calls.clear();
    EXPECT_FALSE(presenter.CollectivePreviewOfGUIDs(TRSTZTMGPresentRep::SerialKey, {}));
    EXPECT_TRUE(messages().contains(TRSTZTMGPresentRep::NothingMarkedMessage));
}

// The status after a mail, as the program's own account moves it: only
// with the status rights, 0 to 1, never back from a closed document; the
// chosen bank stored only for a bank marked for printing.
TEST_F(TradePrintCopies, TheServerMovesTheSentStatusAndTheBankByItsRules)
{
    TestSessionAccount account(*conn, conn->Params(), Db().Name(), u"t189prn_%1"_s.arg(::getpid()), u"Druk.189"_s);
    auto station = account.Connect("E", "ewa");
    exec(u"UPDATE opng SET status = 3 WHERE GUID = '%1'"_s.arg(guid(3)));
    const auto status = [this](int n) { return probe(u"SELECT status FROM opng WHERE GUID = '%1'"_s.arg(guid(n))); };
    EXPECT_ANY_THROW(station->ExecuteDirect(u"CALL print_mark_sent('%1', 1, 0)"_s.arg(guid(1))));
    EXPECT_EQ(status(1), u"0"_s);
    EXPECT_ANY_THROW(station->ExecuteDirect(u"UPDATE opng SET status = 1 WHERE GUID = '%1'"_s.arg(guid(1))));
    GrantServerRight(*conn, Db().Name(), u"E"_s, u"opng|EditStatus"_s, 1);
    GrantServerRight(*conn, Db().Name(), u"E"_s, probe(u"SELECT _opng_rodzaj_klucz(1)"_s) + u"|status"_s, 1);
    station->ExecuteDirect(u"CALL print_mark_sent('%1', 1, 0)"_s.arg(guid(1)));
    station->ExecuteDirect(u"CALL print_mark_sent('%1', 1, 0)"_s.arg(guid(3)));
    EXPECT_EQ(status(1), u"1"_s);
    EXPECT_EQ(status(3), u"3"_s) << "a closed document stays closed";
    exec(u"UPDATE banki SET drukowac = 0 WHERE Idn = 4"_s);
    EXPECT_ANY_THROW(station->ExecuteDirect(u"CALL print_document_bank('%1', 4)"_s.arg(guid(2))));
    const QString kindKey = probe(u"SELECT _opng_rodzaj_klucz(1)"_s);
    GrantServerRight(*conn, Db().Name(), u"E"_s, kindKey, 1);
    EXPECT_ANY_THROW(station->ExecuteDirect(u"CALL print_document_bank('%1', 3)"_s.arg(guid(2))))
        << "without the right to change the document";
    EXPECT_EQ(probe(u"SELECT nrkasy FROM opng WHERE GUID = '%1'"_s.arg(guid(2))), u"0"_s);
    GrantServerRight(*conn, Db().Name(), u"E"_s, kindKey, 4);
    station->ExecuteDirect(u"CALL print_document_bank('%1', 3)"_s.arg(guid(2)));
    EXPECT_EQ(probe(u"SELECT nrkasy FROM opng WHERE GUID = '%1'"_s.arg(guid(2))), u"3"_s);
}

// The mail subject of each document of a serial mail: the default subject
// and the row's number (nrdokfin, else nrzamw), the subject alone without
// either.
TEST_F(TradePrintCopies, EachMailOfASeriesNamesItsDocument)
{
    auto sender = std::make_shared<TApplicationMailSenderPersist>();
    sender->Init();
    Services::Install<IApplicationMailSender>(sender);
    const auto reset = qScopeGuard([] { Services::Install<IApplicationMailSender>(nullptr); });
    const auto subjects = [this, &sender](const QString &columns) {
        TJSQLClientDataSet cds;
        cds.SetSQLConnection(conn.get());
        TClientDataSetBrowseShell shell;
        shell.Setup(&cds, cds.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, u"O"_s, u"idn"_s);
        shell.BaseSQL = u"SELECT O.idn, O.GUID%1 FROM opng O WHERE O.GUID LIKE '{T9-FV%' ORDER BY O.idn"_s.arg(columns);
        shell.RefreshCycle(false);
        QStringList out;
        for (cds.First(); !cds.Eof(); cds.Next()) {
            presenter.SetMailSubjectFromRow(&cds);
            out << sender->GetSubject();
        }
        return out;
    };
    EXPECT_EQ(subjects(u", O.nrdokfin"_s), (QStringList{u"Wysłanie dokumentu  FV/1/2024"_s,
                                                        u"Wysłanie dokumentu  FV/2/2024"_s,
                                                        u"Wysłanie dokumentu  FV/3/2024"_s}));
    RegKelt()->WriteString(u"Domyslny_temat_maila"_s, u"Faktura"_s, QString());
    EXPECT_EQ(subjects(u", O.nrdokmag AS nrzamw"_s).value(1), u"Faktura WZ/2/2024"_s);
    EXPECT_EQ(subjects(QString()).value(2), u"Faktura"_s);
}
