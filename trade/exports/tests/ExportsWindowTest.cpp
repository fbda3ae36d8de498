// The exports' windows over the suite's server: the eDD dialog and the
// positions wizard open on real rows, work, and fit the small screen at the
// normal and the large font.

#include "trade/exports/tests/ExportsFixture.h"

#include "trade/exports/EddFiles.h"
#include "trade/exports/windows/E_Generuj_eDDDlg.h"
#include "trade/exports/windows/E_OBJ_Series_Wizard.h"
#include "trade/exports/windows/E_PrzepinaniePozycjiOPNG_Wizard.h"

#include "grids/JDBGrid.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "services/PresentRep.h"
#include "services/ServiceRegistry.h"
#include "mail/ApplicationMailSender.h"
#include "settings/RegKelt.h"

#include "support/StubPresentRep.h"
#include "support/WindowFit.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Writes a document's PDF where the request's output path names it.
class SeriesPdfPresenter : public StubPresentRep {
public:
    bool PresentForGUID(const QString &, const QString &Guid, TPresentMode Mode, const Variant &, const Variant &,
                        const QString &Params) override
    {
        QString path = Params.section(u"OutputPath="_s, 1).section(u';', 0, 0);
        path.replace(u"[nrdokfin]"_s, Guid.mid(1, 2));
        QFile f(path + u".pdf"_s);
        return Mode == pmPDF && f.open(QIODevice::WriteOnly) && f.write("%PDF-1.4\n") > 0;
    }
};

class SeriesPdfPresenters : public IPresentReps {
public:
    std::unique_ptr<IPresentRep> Make(const QString &) override { return std::make_unique<SeriesPdfPresenter>(); }
};

// An EDI writer that cannot write (an installed one replaces the program's).
class SeriesFailingEdiWriter : public IEdiInvoiceWriter {
public:
    bool WriteInvoice(const QString &, const QString &, QString &Error) override
    {
        Error = u"Bramka EDI nie odpowiada."_s;
        return false;
    }
};

// The program's mail service as far as the wizard uses it: each send
// recorded with its address, subject and the names of its attachments.
class SeriesMailSender : public TApplicationMailSenderPersist {
public:
    explicit SeriesMailSender(QStringList &Sent) : m_sent(Sent) { Init(); }
    bool SendSilent(QString &) override
    {
        QStringList names;
        for (const QString &f : GetAttachments().split(u'\n', Qt::SkipEmptyParts))
            names << QFileInfo(f).fileName();
        m_sent << GetTo() + u"|"_s + GetSubject() + u"|"_s + names.join(u',');
        return true;
    }

private:
    QStringList &m_sent;
};

}   // namespace

class ExportsWindows : public ExportsFixture {
protected:
    void SetUp() override
    {
        ExportsFixture::SetUp();
        Services::Install<IRegKelt>(nullptr);
        exec(u"DELETE FROM %1.dbobj_series_attach"_s.arg(auth()));
        exec(u"DELETE FROM %1.dbobj_series"_s.arg(auth()));
        exec(u"DELETE FROM kontakty"_s);
        for (const char *sql : {
                 "INSERT INTO opng (idn, GUID, rodzaj, ugrpGUID, nrdokfin, datawystaw, kontrGUID, kontrsymbol, KontrNazwa) "
                 "VALUES (1, '{F1}', 1, '{SKLEP}', 'FV/12/2024', '2024-02-10', '{K1}', 'A-1', 'Odbiorca Ala'),"
                 "(2, '{W2}', 10, '{SKLEP}', '', '2024-02-11', '{K1}', 'A-1', 'Odbiorca Ala')",
                 "INSERT INTO oppo (GUID, GUIDNg, lp, rodzaj, towrsymb, towrnazwa, ilosc, idnvat) VALUES "
                 "('{P1}', '{F1}', 1, 1, 'G1', 'Śruba', 2, 15), ('{P2}', '{W2}', 1, 10, 'G1', 'Śruba', 2, 15)",
                 "INSERT INTO opng (idn, GUID, rodzaj, ugrpGUID, nrdokmag, kontrGUID, kontrsymbol, domagazynu, datawplywu) "
                 "VALUES (11, '{A}', 12, '{SKLEP}', 'PZ/1/2024', '{K1}', 'A-1', 1, '2024-01-05'),"
                 "(12, '{B}', 12, '{SKLEP}', 'PZ/2/2024', '{K1}', 'A-1', 1, '2024-01-06')",
                 "INSERT INTO oppo (GUID, GUIDNg, idnoper, lp, rodzaj, towrsymb, towrnazwa, ilosc, cenanet, wartnet) VALUES "
                 "('{A1}', '{A}', 11, 1, 12, 'T1', 'Wkręt do drewna 4x40 ocynkowany', 100, 0.12, 12),"
                 "('{A2}', '{A}', 11, 2, 12, 'T2', 'Kołek rozporowy 8 mm', 50, 0.2, 10)",
             })
            exec(QString::fromUtf8(sql));
        station->ExecuteDirect(u"CREATE TEMPORARY TABLE tb_opng (lp INT AUTO_INCREMENT PRIMARY KEY, idn INT, "
                               "GUID VARCHAR(38))"_s);
        station->ExecuteDirect(u"INSERT INTO tb_opng (GUID) VALUES ('{F1}'), ('{W2}')"_s);
    }
};

// "Generuj eDD" writes the prepared file into the folder of the setting and
// the grid shows each row's status.
TEST_F(ExportsWindows, TheEddDialogWritesThePreparedFiles)
{
    QTemporaryDir dir;
    RegKelt()->WriteString(TEddFiles::FolderKey, dir.path());
    TEGeneruj_eDDDlg dialog;
    dialog.Prepare();
    ASSERT_TRUE(dialog.Rows());
    EXPECT_EQ(dialog.Rows()->RecordCount(), 2);
    EXPECT_FALSE(dialog.ButtonOK->isVisibleTo(&dialog));
    dialog.ButtonGeneruj->click();
    EXPECT_TRUE(QFile::exists(dir.path() + u"/eDD_FV_12_2024.xml"_s));
    ASSERT_TRUE(dialog.Rows()->Locate(u"guid"_s, u"{F1}"_s));
    EXPECT_EQ(dialog.Rows()->FieldByName(u"Status_xml"_s)->AsString(), TEddFiles::StatusCreated);
    EXPECT_TRUE(screen->Calls.join(u'\n').contains(u"Zapisano w dzienniku zdarzeń pliki eDD dokumentów: 1."_s))
        << screen->Calls.join(u'\n').toStdString();
}

// The wizard checks positions with Space and the actions, and moves them on
// Finish to the document chosen on the second page.
TEST_F(ExportsWindows, TheWizardMovesTheCheckedPositions)
{
    TEPrzepinaniePozycjiOpng_Wizard wizard(u"{A}"_s, u"0"_s);
    wizard.Prepare();
    ASSERT_EQ(wizard.Positions()->RecordCount(), 2);
    EXPECT_FALSE(wizard.LBrakPozycji->isVisibleTo(&wizard));
    wizard.Positions()->First();
    wizard.ToggleChecked();   // the first checked, the second current
    wizard.ActionZaznacz->trigger();
    wizard.ActionOdznacz->trigger();   // nothing left below: the second stays as it was
    wizard.ActionOdznaczWszystkie->trigger();
    wizard.Positions()->First();
    wizard.ToggleChecked();
    int targets = -1;
    QTimer::singleShot(0, &wizard, [&] {
        wizard.ButtonNext->click();
        targets = wizard.Targets() ? wizard.Targets()->RecordCount() : -1;
        wizard.ButtonFinish->click();
    });
    EXPECT_TRUE(wizard.Execute());
    EXPECT_EQ(targets, 1);
    EXPECT_EQ(value(u"SELECT GROUP_CONCAT(towrsymb ORDER BY lp) FROM oppo WHERE GUIDNg = '{B}'"_s), u"T1"_s);
    EXPECT_EQ(value(u"SELECT GROUP_CONCAT(towrsymb ORDER BY lp) FROM oppo WHERE GUIDNg = '{A}'"_s), u"T2"_s);
}

// The series wizard from the register's checked invoices: the PDF of a
// counterparty taking PDF, the PDF and EDI of one taking both (not produced
// while the EDI writer fails, and it says why), the files saved into the
// folder of the macros.
TEST_F(ExportsWindows, TheSeriesWizardMakesAndSavesTheFiles)
{
    exec(u"UPDATE kontrah SET wysylacFVviaMail = 1"_s);
    exec(u"UPDATE kontrah SET wysylacFVviaEDI = 1 WHERE GUID = '{K2}'"_s);
    exec(u"INSERT INTO opng (idn, GUID, rodzaj, ugrpGUID, nrdokfin, datawystaw, kontrGUID, kontrsymbol) VALUES "
         "(5, '{F5}', 1, '{SKLEP}', 'FV/5/2024', '2024-02-12', '{K2}', 'DE-2')"_s);
    const Services::TInstalled<IPresentReps> presenters(std::make_shared<SeriesPdfPresenters>());
    auto rows = work->OpenQueryOwned(u"SELECT '{F1}' AS GUID, 1 AS checked UNION ALL SELECT '{W2}', 0 "
                                     "UNION ALL SELECT '{F5}', 1"_s);
    QTemporaryDir dir;
    QString folderLabel, edi;
    const auto run = [&](int Mode) {
        TEOBJ_Series_Wizard wizard(Mode, rows.get());
        QTimer::singleShot(0, &wizard, [&] {
            if (Mode == 0) {
                EXPECT_EQ(wizard.Documents()->RecordCount(), 2);
                wizard.ButtonNext->click();   // no duplicates: "Tworzenie dokumentów"
                EXPECT_EQ(wizard.CurrentPage(), TEOBJ_Series_Wizard::JvWP_Wstaw_END);
                wizard.ButtonNext->click();
                EXPECT_EQ(wizard.Electronic()->RecordCount(), 2);
                wizard.ButtonNext->click();   // the files are made on entering
                edi = wizard.LOpis->text();
                wizard.RGBlobEnd_Zapisz->setChecked(true);
            } else {
                EXPECT_EQ(wizard.CurrentPage(), TEOBJ_Series_Wizard::JvWP_Wstaw_Lista);
                wizard.ButtonNext->click();
                EXPECT_EQ(wizard.CurrentPage(), TEOBJ_Series_Wizard::JvWP_Wstaw_Duplikaty);
                wizard.ButtonNext->click();   // no duplicate made
                EXPECT_EQ(wizard.CurrentPage(), TEOBJ_Series_Wizard::JvWP_BLOB_END);
            }
            wizard.EPath->setText(dir.path() + u"/%K"_s);
            folderLabel = wizard.LBlobTitle->text();
            wizard.ButtonFinish->click();
        });
        wizard.Execute();
    };
    {
        const Services::TInstalled<IEdiInvoiceWriter> failing(std::make_shared<SeriesFailingEdiWriter>());
        run(0);
    }
    EXPECT_TRUE(edi.contains(u"Bramka EDI nie odpowiada."_s)) << edi.toStdString();
    EXPECT_EQ(value(u"SELECT GROUP_CONCAT(CONCAT(d.GUIDdoc, ':', d.Status) ORDER BY d.idn) FROM dbobj_series d"_s),
              u"{F1}:Wygenerowany,{F5}:Nowy"_s);
    EXPECT_TRUE(QFile::exists(dir.path() + u"/A1/FV_F1.pdf"_s));
    EXPECT_TRUE(QDir(dir.path() + u"/DE2"_s).entryList(QDir::Files).isEmpty()) << "nothing of the one not made";

    // The program's own writer: the row left new is made in the "Dokumenty
    // elektroniczne" mode, its EDI file named by the symbol and the number.
    exec(u"UPDATE opng SET status = 0, statusEDI = 0"_s);
    run(4);
    EXPECT_EQ(folderLabel, u"Dokumenty w formie elektronicznej do przeniesienia do katalogu"_s);
    EXPECT_TRUE(QFile::exists(dir.path() + u"/DE2/FV_F5.pdf"_s));
    QFile ediFile(dir.path() + u"/DE2/DE2_FV52024.xml"_s);
    ASSERT_TRUE(ediFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ediFile.readAll().contains("<InvoiceNumber>FV/5/2024</InvoiceNumber>"));
    EXPECT_EQ(value(u"SELECT CONCAT(statusEDI, ':', status) FROM opng WHERE GUID = '{F5}'"_s), u"1:1"_s);
}

// "Generowanie PDF (EDI)" with no checked invoices and no series rows left
// to make, signing and sending with nothing ready: the user is told so and
// stays on the page.
TEST_F(ExportsWindows, TheSeriesWizardSaysWhenThereIsNothingToMake)
{
    TEOBJ_Series_Wizard wizard(1, nullptr);
    int page = -1;
    QTimer::singleShot(0, &wizard, [&] {
        EXPECT_EQ(wizard.CurrentPage(), TEOBJ_Series_Wizard::JvWP_Wstaw_END);
        wizard.ButtonNext->click();
        page = wizard.CurrentPage();
        wizard.ButtonCancel->click();
    });
    wizard.Execute();
    EXPECT_EQ(page, TEOBJ_Series_Wizard::JvWP_Wstaw_END);
    // Nothing to sign or to send: said, and the list page stays.
    for (int mode : {2, 3}) {
        TEOBJ_Series_Wizard other(mode, nullptr);
        QTimer::singleShot(0, &other, [&] {
            const int list = other.CurrentPage();
            other.ButtonNext->click();
            EXPECT_EQ(other.CurrentPage(), list) << mode;
            other.ButtonCancel->click();
        });
        other.Execute();
    }
    EXPECT_TRUE(screen->Calls.join(u'\n').contains(u"Brak zaznaczonych dokumentów gotowych do podpisu."_s));
    EXPECT_TRUE(screen->Calls.join(u'\n').contains(u"Brak zaznaczonych dokumentów gotowych do wysłania."_s));
    EXPECT_TRUE(screen->Calls.join(u'\n').contains(u"Brak dokumentów serii do wygenerowania."_s))
        << screen->Calls.join(u'\n').toStdString();
}

// Signing ("Podpisywanie PDF") and then sending ("Wysylanie PDF") a series
// made before: the files go out to the signing folder and come back signed,
// the row is then ready to send and its files are mailed to the
// counterparty's address with the subject of the settings.
TEST_F(ExportsWindows, TheSeriesWizardSignsAndMailsTheFiles)
{
    exec(u"INSERT INTO kontakty (GUID, kontrGUID, typ_medium, adres, priorytet) VALUES "
         "('{SM1}', '{K1}', 3, 'faktury@ala.pl', 1)"_s);
    auto rows = work->OpenQueryOwned(u"SELECT '{F1}' AS GUID, 1 AS checked"_s);
    TObjSeries series;
    series.Run(u"Init"_s);
    series.LoadDocuments(rows.get());
    series.Run(u"Insert.into.dbobj_series"_s);
    const int idn = value(u"SELECT MAX(idn) FROM dbobj_series"_s).toInt();
    QTemporaryDir prn;
    for (const char *name : {"FV_1.pdf", "FV_1.xml"}) {
        QFile f(prn.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(name);
    }
    TObjSeries::StoreFiles(idn, prn.path());
    series.Run(u"Insert.select.Status_New.check"_s, QString::number(idn), u"opng"_s);

    {
        TEOBJ_Series_Wizard wizard(2, nullptr);
        int listed = -1;
        QTimer::singleShot(0, &wizard, [&] {
            listed = wizard.ToSign() ? wizard.ToSign()->RecordCount() : -1;
            wizard.ButtonNext->click();   // out to sign and back
            wizard.RGPodpisEND_Rezygnuj->setChecked(true);
            wizard.ButtonFinish->click();
        });
        wizard.Execute();
        EXPECT_EQ(listed, 1);
    }
    EXPECT_EQ(value(u"SELECT GROUP_CONCAT(Status) FROM %1.dbobj_series_attach WHERE idnNg = %2"_s.arg(auth()).arg(idn)),
              u"Podpisany,Podpisany"_s);

    QStringList sent;
    const Services::TInstalled<IApplicationMailSender> mail(std::make_shared<SeriesMailSender>(sent));
    {
        TEOBJ_Series_Wizard wizard(3, nullptr);
        QString status;
        QTimer::singleShot(0, &wizard, [&] {
            EXPECT_EQ(wizard.CurrentPage(), TEOBJ_Series_Wizard::JvWP_Wyslij_Lista);
            status = wizard.ToSend() && !wizard.ToSend()->IsEmpty()
                         ? wizard.ToSend()->FieldByName(u"Status"_s)->AsString()
                         : QString();
            wizard.ButtonNext->click();
            EXPECT_EQ(wizard.ETemat->text(), u"Dokumenty rozliczeniowe"_s);
            wizard.ButtonNext->click();   // sends
            EXPECT_EQ(wizard.CurrentPage(), TEOBJ_Series_Wizard::JvWP_Wyslij_END);
            wizard.ButtonFinish->click();
        });
        wizard.Execute();
        EXPECT_EQ(status, u"Podpisany"_s);
    }
    EXPECT_EQ(sent.join(u'\n'), u"faktury@ala.pl|Dokumenty rozliczeniowe|FV_1.pdf,FV_1.xml"_s);
    EXPECT_EQ(value(u"SELECT CONCAT(Status, ':', DateSend IS NOT NULL) FROM dbobj_series WHERE idn = %1"_s.arg(idn)),
              u"Wysłany:1"_s)
        << "a sent row leaves the list";
}

// Both windows fit the small screen at both fonts.
TEST_F(ExportsWindows, EveryWindowFitsTheScreen)
{
    std::unique_ptr<TClientDataSet> rows;
    const QList<TWindowSample> samples = {
        {"eDD",
         [] {
             auto d = std::make_unique<TEGeneruj_eDDDlg>();
             d->Prepare();
             return std::unique_ptr<QWidget>(std::move(d));
         },
         "fit_generuj_edd"},
        {"move positions",
         [] {
             auto w = std::make_unique<TEPrzepinaniePozycjiOpng_Wizard>(u"{A}"_s, u"0"_s);
             w->Prepare();
             return std::unique_ptr<QWidget>(std::move(w));
         },
         "fit_przepinanie_pozycji"},
        {"series wizard",
         [this, &rows] {
             rows = work->OpenQueryOwned(u"SELECT '{F1}' AS GUID, 1 AS checked"_s);
             auto w = std::make_unique<TEOBJ_Series_Wizard>(0, rows.get());
             w->Prepare();
             return std::unique_ptr<QWidget>(std::move(w));
         },
         "fit_series_wizard"},
        {"series wizard, the electronic documents' choice",
         [] {
             auto w = std::make_unique<TEOBJ_Series_Wizard>(2, nullptr);
             w->SetPageEnabled(TEOBJ_Series_Wizard::JvWP_BLOB_END, true);
             w->SetCurrentPage(TEOBJ_Series_Wizard::JvWP_BLOB_END);
             return std::unique_ptr<QWidget>(std::move(w));
         },
         "fit_series_wizard_blob"},
        {"series wizard, the mail's subject and text",
         [] {
             auto w = std::make_unique<TEOBJ_Series_Wizard>(3, nullptr);
             w->SetCurrentPage(TEOBJ_Series_Wizard::JvWP_WyslijSetBody);
             return std::unique_ptr<QWidget>(std::move(w));
         },
         "fit_series_wizard_mail"},
    };
    TOpenedWindows opened;
    CheckWindowsFit(samples, opened);
    ExpectEveryWindowClassOpened({QStringLiteral("trade/exports")}, opened,
                                 {{QStringLiteral("TEPrzepinaniePozycji_Wizard"), QStringLiteral("the positions moves' base")}});
}
