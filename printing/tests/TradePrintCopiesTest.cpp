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

#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <random>

#include <unistd.h>

using namespace Qt::StringLiterals;

class TradePrintCopies : public PrintingFixture {
protected:
    void SetUp() override
    {
        PrintingFixture::SetUp();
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
        // A scenario of the document's own sections: the original, the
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
    EXPECT_EQ(text.count(u"Mąka żytnia"_s), 3) << "the original still prints, unlabelled, with its copy and WZ";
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
