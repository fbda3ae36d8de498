// The exports' windows over the suite's server: the eDD dialog and the
// positions wizard open on real rows, work, and fit the small screen at the
// normal and the large font.

#include "trade/exports/tests/ExportsFixture.h"

#include "trade/exports/EddFiles.h"
#include "trade/exports/windows/E_Generuj_eDDDlg.h"
#include "trade/exports/windows/E_PrzepinaniePozycjiOPNG_Wizard.h"

#include "grids/JDBGrid.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "settings/RegKelt.h"

#include "support/WindowFit.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

class ExportsWindows : public ExportsFixture {
protected:
    void SetUp() override
    {
        ExportsFixture::SetUp();
        Services::Install<IRegKelt>(nullptr);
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

// Both windows fit the small screen at both fonts.
TEST_F(ExportsWindows, EveryWindowFitsTheScreen)
{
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
    };
    TOpenedWindows opened;
    CheckWindowsFit(samples, opened);
    ExpectEveryWindowClassOpened({QStringLiteral("trade/exports")}, opened);
}
