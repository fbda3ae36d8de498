// The consignment note of the operations register: the row the server
// makes for a document (delivery address or the counterparty's own with its
// country, the firm as sender, the positions' names and weights), the
// fields as the user corrects them printed on both templates and read back
// from the PDF, Anuluj printing nothing and nothing stored; reached from the
// register's print menu.

#include "trade/registers/windows/E_CMR_Edit.h"
#include "trade/registers/windows/F_DBCSprzedaz.h"
#include "trade/registers/windows/OperacjeFixedPrint.h"
#include "trade/registers/windows/OperacjeReports.h"
#include "trade/registers/tests/RegisterUserFixture.h"

#include "bases/PopupPresenterItems.h"
#include "mainwin/PlaceDispatcher.h"
#include "report/Report.h"
#include "shells/PersistentDataSetBrowseShell.h"
#include "support/ModalDriver.h"
#include "support/Picture.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Tests the note twice over: by loading TECMR_Edit directly and comparing its editors with the
// seeded rows, and by triggering the register's print menu while a callback answers the modal
// dialog. SetUp puts a hook into OperacjeFixedPrint::Output that exports each report to a PDF,
// turns it into text and appends the result to the fixture's list, which the menu test then reads.
// The hook holds the fixture's own pointer, so it must be gone before the fixture is.
struct TCmrPrinted {
    QString Name;
    int Kind = 0;
    int Copies = 0;
    QString Text;
};

class CmrNote : public RegisterUserFixture {
protected:
    void SetUp() override
    {
        RegisterUserFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        // The country may already be in the table, so an existing row is renamed instead of
        // failing on its key; the address test needs exactly "Niemcy".
        exec("INSERT INTO Kraje (idn_kraju, NAZWA) VALUES ('DE', 'Niemcy') ON DUPLICATE KEY UPDATE NAZWA = 'Niemcy'");
        exec("REPLACE INTO Miasta (idn, NazwaMiasta, IdnKraju) VALUES (501, 'Berlin', 'DE')");
        // K1 has no W_ulica and points at city 501, which leads to the country through Miasta and
        // Kraje. K2 has a W_ulica of its own and city 0, so it covers the other branch of both
        // choices.
        exec("INSERT INTO kontrah (GUID, symbol, nazwa, ulica, NazwaMiasta, miastoidn, W_ulica, odbierajacy) VALUES "
             "('{K1}', 'K1', 'Alfa GmbH', 'Hauptstr. 1', 'Berlin', 501, '', 'Hans Müller'), "
             "('{K2}', 'K2', 'Beta', 'Polna 2', 'Łódź', 0, 'Magazyn, Leśna 5', 'Ewa')");
        // Deletes by key alone, whatever the IdPath, so no earlier value of these four can compete
        // with the rows inserted next.
        exec("DELETE FROM IReg WHERE IdKey IN ('Pelna_nazwa', 'Ulica', 'Nr_domu', 'Miasto')");
        exec("INSERT INTO IReg (GUID, IdPath, IdKey, ValueA) VALUES ('{I1}', 'Firma', 'Pelna_nazwa', 'Tarnik Sp. z o.o.'), "
             "('{I2}', 'Firma', 'Ulica', 'Kwiatowa'), ('{I3}', 'Firma', 'Nr_domu', '7'), "
             "('{I4}', 'Firma', 'Miasto', 'Poznań')");
        // The dates come from CURDATE() so that they match the day the test later asks of the same
        // server. {D2} gets a weight of 4 but no oppo rows, which is the case of a document
        // without positions.
        exec("INSERT INTO opng (idn, GUID, rodzaj, grupaoper, ugrpGUID, nrdokfin, kontrGUID, KontrNazwa, datawystaw, "
             "datasprzed, datawplywu, ilosc_opak, waga) VALUES "
             "(1, '{D1}', 1, 0, '{G1}', 'FV/1/2026', '{K1}', 'Alfa GmbH', CURDATE(), CURDATE(), CURDATE(), 3, 10.6), "
             "(2, '{D2}', 1, 0, '{G1}', 'FV/2/2026', '{K2}', 'Beta', CURDATE(), CURDATE(), CURDATE(), 0, 4)");
        // The weights add up to 1.234 + 2.5 = 3.734, the positions' part of the expected 14.73 kg.
        exec("INSERT INTO oppo (GUID, GUIDNg, idnoper, lp, towrsymb, towrnazwa, jednostka, ilosc, waga) VALUES "
             "('{P1}', '{D1}', 1, 1, 'S', 'Śruba M8', 'szt', 10, 1.234), "
             "('{P2}', '{D1}', 1, 2, 'N', 'Nakrętka', 'szt', 10, 2.5)");
        SetUpRegisterUser();
        // The list's size is read before the push, so the first report becomes wydruk0.pdf and
        // CMR_0, the second wydruk1.pdf and CMR_1. Checks in here have to be EXPECT_*, because
        // ASSERT_* returns no value and this function returns a bool.
        OperacjeFixedPrint::Output() = [this](TReport &Report, int Kind, int Copies) {
            const QString pdf = dir.filePath(u"wydruk%1.pdf"_s.arg(printed.size()));
            EXPECT_TRUE(Report.ExportPdf(pdf)) << Report.ErrorText.toStdString();
            // The page as a picture to look at.
            QProcess::execute(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"80"_s, u"-singlefile"_s, pdf,
                                              QStringLiteral(TARNIK_ARTIFACTS_DIR) + u"/CMR_%1"_s.arg(printed.size())});
            // The "-" sends the text to standard output, which is read only once the process has
            // ended or 60 seconds have passed.
            QProcess text;
            text.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
            text.waitForFinished(60000);
            printed.push_back({Report.ReportName, Kind, Copies, QString::fromUtf8(text.readAllStandardOutput())});
            return true;
        };
    }
    void TearDown() override
    {
        // Cleared first, since the stored function would otherwise keep a pointer to a fixture
        // about to be destroyed.
        OperacjeFixedPrint::Output() = nullptr;
        TearDownRegisterUser();
        RegisterUserFixture::TearDown();
    }
    // Tries a one-line editor, then a multi-line one. Anything else, a date editor included, gives
    // an empty string, which is why datawystaw is read through QDateEdit in the test.
    static QString value(TECMR_Edit &d, const char *Field)
    {
        QWidget *e = d.Editor(QString::fromLatin1(Field));
        if (auto *line = qobject_cast<QLineEdit *>(e))
            return line->text();
        if (auto *text = qobject_cast<QPlainTextEdit *>(e))
            return text->toPlainText();
        return QString();
    }

    QTemporaryDir dir;
    std::vector<TCmrPrinted> printed;
};

TEST_F(CmrNote, TheServersRowFillsTheNote)
{
    TECMR_Edit d;
    ASSERT_TRUE(d.Load(u"{D1}"_s));
    EXPECT_EQ(value(d, "kontr_adres"), u"Alfa GmbH Hauptstr. 1 Berlin Niemcy"_s);
    EXPECT_EQ(value(d, "adres_dostawy"), u"Alfa GmbH Hauptstr. 1 Berlin Niemcy"_s) << "no delivery street";
    EXPECT_EQ(value(d, "nrdokfinf"), u"FV/1/2026"_s);
    EXPECT_EQ(value(d, "naszedane"), u"Tarnik Sp. z o.o., Kwiatowa 7"_s);
    EXPECT_EQ(value(d, "cechy"), u"Śruba M8,Nakrętka"_s);
    EXPECT_EQ(value(d, "sztuk"), u"3"_s);
    // 10.6 rounded to 11, plus 3.734 rounded to 3.73.
    EXPECT_EQ(value(d, "waga_1"), u"14.73 kg"_s);
    EXPECT_EQ(value(d, "numercmr"), u"FV/1/2026"_s);
    // Asked of the server and not of the local clock, because the seeded dates are the server's
    // CURDATE().
    const QString today = probe(u"SELECT DATE_FORMAT(CURDATE(), '%Y-%m-%d')"_s);
    EXPECT_EQ(value(d, "data_miejsce"), today + u", Poznań"_s);
    EXPECT_EQ(value(d, "miejsce"), u"Poznań"_s);
    EXPECT_EQ(value(d, "przewoznik"), QString());
    // The delivery line here ends with the city, while adres_dostawy of the same document also
    // carries the country.
    EXPECT_EQ(value(d, "instr_nad"), u"OSOBA KONTAKTOWA:\nHans Müller\nDOSTAWA:\nAlfa GmbH Hauptstr. 1 Berlin"_s);
    EXPECT_EQ(qobject_cast<QDateEdit *>(d.Editor(u"datawystaw"_s))->date().toString(u"yyyy-MM-dd"_s), today);
    EXPECT_TRUE(qobject_cast<QLineEdit *>(d.Editor(u"kontr_adres"_s))->isReadOnly());
    d.resize(d.sizeHint());
    EXPECT_TRUE(SavePicture(&d, u"ECMR_Edit.png"_s));
    EXPECT_TRUE(SaveLargePicture(&d, u"ECMR_Edit_large.png"_s));

    // A delivery street of its own; no positions: no goods, no weight.
    TECMR_Edit other;
    ASSERT_TRUE(other.Load(u"{D2}"_s));
    EXPECT_EQ(value(other, "adres_dostawy"), u"Magazyn, Leśna 5"_s);
    EXPECT_EQ(value(other, "kontr_adres"), u"Beta Polna 2 Łódź "_s) << "no country: an empty part";
    EXPECT_EQ(value(other, "cechy"), QString());
    // The header of {D2} weighs 4, yet nothing is shown: the weight appears only when there are
    // positions.
    EXPECT_EQ(value(other, "waga_1"), QString());
    EXPECT_TRUE(value(other, "instr_nad").endsWith(u"DOSTAWA:\nMagazyn, Leśna 5"_s));

    // A place of the station's own.
    reg().WriteString(u"Miejsce_zaladunku_CMR"_s, u"Swarzędz"_s, u"Wydruki"_s);
    // A new dialog is loaded after the setting is written; the place now comes from the setting
    // instead of the firm's city, Poznań.
    TECMR_Edit placed;
    ASSERT_TRUE(placed.Load(u"{D1}"_s));
    EXPECT_EQ(value(placed, "data_miejsce"), today + u", Swarzędz"_s);

    TECMR_Edit none;
    // An unknown GUID makes Load return false and say so in a message, which the fixture records.
    EXPECT_FALSE(none.Load(u"{BRAK}"_s));
    EXPECT_TRUE(shown().contains(TECMR_Edit::NoDocument)) << shown().toStdString();
}

// From the register's print menu: the user's corrections reach both pages
// (read back from the PDF) and nothing of them reaches the database;
// Anuluj prints nothing.
TEST_F(CmrNote, TheRegistersMenuPrintsTheCorrectedNote)
{
    // A snapshot of the stored values to compare at the end; ilosc_opak is 3 here, while the user
    // types 5 into the dialog.
    const QString before = probe(u"SELECT CONCAT(nrdokfin, '|', ilosc_opak, '|', waga) FROM opng WHERE GUID = '{D1}'"_s);
    TPlaceDispatcher dispatcher(nullptr);
    dispatcher.Execute(TFDBCSprzedaz::SysId);
    // The pointer takes over the window and, being declared after the dispatcher, is destroyed
    // before it.
    std::unique_ptr<TFDBCSprzedaz> w(qobject_cast<TFDBCSprzedaz *>(dispatcher.FindFormBySysId(TFDBCSprzedaz::SysId)));
    ASSERT_NE(w, nullptr);
    w->resize(1100, 700);
    w->show();
    w->Activated();
    QApplication::processEvents();
    // The menu entry works on the current row, so the cursor must stand on the seeded invoice
    // before anything is chosen.
    ASSERT_TRUE(w->Shell()->GetDataSet()->Locate(u"nrdokfin"_s, Variant(u"FV/1/2026"_s)));
    // Fills a fresh menu of the given kind and triggers the first entry ending with the caption,
    // so text in front of it does not matter. When none fits, the failure lists the captions seen.
    auto choose = [&w](int Kind) {
        QMenu menu;
        w->PresenterItems->FillMenu(Kind, &menu);
        QStringList captions;
        for (QAction *a : menu.actions()) {
            captions << a->text();
            if (a->text().endsWith(u"List przewozowy CMR"_s)) {
                a->trigger();
                return true;
            }
        }
        ADD_FAILURE() << captions.join(u'|').toStdString();
        return false;
    };
    // Has to be set before the menu entry is triggered, because the dialog is answered while that
    // call is still running.
    WhenModalShown([](QWidget *shownWindow) {
        auto *d = qobject_cast<TECMR_Edit *>(shownWindow);
        ASSERT_NE(d, nullptr);
        qobject_cast<QLineEdit *>(d->Editor(u"przewoznik"_s))->setText(u"Trans-Pol Kraków"_s);
        qobject_cast<QLineEdit *>(d->Editor(u"sztuk"_s))->setText(u"5"_s);
        // The same corrections are typed as in the second run, so the button pressed is the only
        // difference between them.
        d->findChild<QPushButton *>(u"BtnCancel"_s)->click();
    });
    ASSERT_TRUE(choose(pkPrintKind));
    EXPECT_TRUE(printed.empty()) << "Anuluj prints nothing";

    WhenModalShown([](QWidget *shownWindow) {
        auto *d = qobject_cast<TECMR_Edit *>(shownWindow);
        ASSERT_NE(d, nullptr);
        qobject_cast<QLineEdit *>(d->Editor(u"przewoznik"_s))->setText(u"Trans-Pol Kraków"_s);
        qobject_cast<QLineEdit *>(d->Editor(u"sztuk"_s))->setText(u"5"_s);
        d->findChild<QPushButton *>(u"BtnOK"_s)->click();
    });
    ASSERT_TRUE(choose(pkPreviewKind));
    // Exactly two reports, one per template. It is an ASSERT because the lines below index both
    // entries.
    ASSERT_EQ(printed.size(), 2u) << shown().toStdString();
    EXPECT_EQ(printed[0].Name, u"List przewozowy CMR"_s);
    EXPECT_EQ(printed[1].Name, u"Potwierdzenie odbioru CMR"_s);
    for (const TCmrPrinted &p : printed) {
        SCOPED_TRACE(p.Name.toStdString());
        EXPECT_EQ(p.Kind, pkPreviewKind);
        // The carrier is empty in the loaded note, so this text can only have come from the
        // dialog.
        EXPECT_TRUE(p.Text.contains(u"Trans-Pol Kraków"_s)) << p.Text.toStdString();
        EXPECT_TRUE(p.Text.contains(u"FV/1/2026"_s));
        EXPECT_TRUE(p.Text.contains(u"14.73 kg"_s));
        EXPECT_TRUE(p.Text.contains(u"Śruba M8,Nakrętka"_s));
    }
    EXPECT_TRUE(printed[0].Text.contains(u"Tarnik Sp. z o.o., Kwiatowa 7"_s)) << printed[0].Text.toStdString();
    EXPECT_EQ(probe(u"SELECT CONCAT(nrdokfin, '|', ilosc_opak, '|', waga) FROM opng WHERE GUID = '{D1}'"_s), before)
        << "nothing written back";
}

}   // namespace
