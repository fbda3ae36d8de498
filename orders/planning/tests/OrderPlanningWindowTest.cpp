// The order planning wizard over the real server: its pages walked with
// the wizard's own buttons, the marks set by the keys and the popup
// entries, the build run on the client (the setting off) and on the
// server; every window class of the folder fits the small screen at both
// fonts.

#include "orders/planning/windows/E_PlanowanieWyjazdow_Wizard.h"
#include "orders/planning/windows/E_PlanowanieZamowien_Wizard.h"

#include "support/Picture.h"
#include "support/WindowFit.h"
#include "support/WorkFixture.h"
#include "trade/registers/tests/ServerRights.h"

#include "grids/DBReportService.h"
#include "grids/JDBGrid.h"
#include "trade/editors/windows/DataSetChoiceBox.h"

#include "core/DateTime.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "settings/D_RegKelt.h"
#include "settings/RegKelt.h"
#include "ui/Button.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QDateEdit>
#include <QLineEdit>
#include <QKeyEvent>
#include <QTest>
#include <QTextEdit>

using namespace Qt::StringLiterals;

namespace {

class OrderPlanningWindow : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        for (const char *sql : {"DELETE FROM zmng", "DELETE FROM zmpo", "DELETE FROM TowrNg", "DELETE FROM zmng_vat",
                                "DELETE FROM erp_area_nodes", "DELETE FROM kontrah", "DELETE FROM IReg"})
            conn->ExecuteDirect(QString::fromUtf8(sql));
        conn->ExecuteDirect(u"INSERT INTO TowrNg (GUID, symbol, nazwa, waga, kasafiskalnanazwa) VALUES "
                            "('{T1}', 'BUL-KAJZ', 'Bułka kajzerka 60 g', 0.125, 'KAJZERKA'), "
                            "('{T2}', 'MLK-3.2', 'Mleko 3,2% 1 l w kartonie', 1.03, 'MLEKO')"_s);
        conn->ExecuteDirect(u"INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('{K1}', 'SKLEP-1', 'Sklep spożywczy "
                            "„Pod Lipami” Sp. z o.o.'), ('{K2}', 'PIEKARNIA', 'Piekarnia Kaszubska s.c.'), "
                            "('{K3}', 'NOWY', 'Nowy klient')"_s);
        conn->ExecuteDirect(u"INSERT INTO erp_area_nodes (GUID, Type, Symbol, Nazwa) VALUES "
                            "('{R1}', 'REW', 'TR-GDA', 'Trasa Gdańsk - Wrzeszcz - Oliwa'), ('{R2}', 'REW', 'TR-POM', "
                            "'Trasa Kartuzy')"_s);
        conn->ExecuteDirect(u"INSERT INTO erp_area_nodes (GUID, Type, KontrGUID, Nazwa, ParentGUID, numer_na_trasie) "
                            "VALUES ('{L1}', 'LOC', '{K1}', 'Gdańsk, ul. Grunwaldzka 102', '{R1}', 1), "
                            "('{L2}', 'LOC', '{K2}', 'Kartuzy, ul. Dworcowa 7', '{R2}', 1), "
                            "('{L3}', 'LOC', '{K3}', 'Gdańsk, ul. Długa 1', '{R1}', 2)"_s);
        conn->ExecuteDirect(u"INSERT INTO zmng (idn, GUID, rodzaj, kontrGUID, nrzamw, wersja, terminrealizacji, "
                            "datawystaw, waluta, idnmagazyn, magazynwys) VALUES "
                            "(1, '{Z1}', 27, '{K1}', 'ZM OO/1', 0, CURDATE() - INTERVAL 7 DAY, CURDATE() - INTERVAL 8 DAY, "
                            "0, 1, 1), (2, '{Z2}', 27, '{K2}', 'ZM OO/2', 0, CURDATE() - INTERVAL 7 DAY, "
                            "CURDATE() - INTERVAL 8 DAY, 0, 1, 1)"_s);
        conn->ExecuteDirect(u"INSERT INTO zmpo (GUID, idnng, idntowr, towrsymb, rodzaj, wersja, lp, ilosc, MagTyp, "
                            "cenanet, wartnet, wartbrt, idnvat, idnmagazyn) VALUES "
                            "('{P1}', '{Z1}', '{T1}', 'BUL-KAJZ', 27, 0, 1, 120, 2, 0.5, 60, 64.8, 1, 1), "
                            "('{P2}', '{Z1}', '{T2}', 'MLK-3.2', 27, 0, 2, 24, 2, 3.49, 83.76, 90.46, 1, 1), "
                            "('{P3}', '{Z2}', '{T1}', 'BUL-KAJZ', 27, 0, 1, 300, 2, 0.5, 150, 162, 1, 1)"_s);
        LogProgramSession();
        GrantServerRight(*conn, Db().Name(), u"E"_s, u"zmng|rodzaj|OO"_s, 4);
        Services::Install<IRegKelt>(std::make_shared<TDRegKelt>());
    }
    void TearDown() override
    {
        DropServerRights(*conn, Db().Name(), u"E"_s);
        Services::Install<IRegKelt>(nullptr);
        WorkFixture::TearDown();
    }
    // The wizard's Next as the user presses it.
    static void next(TEplanowanieZamowienWizard &w) { w.ButtonNext->click(); }
    static void key(TGridList *grid, int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QKeyEvent e(QEvent::KeyPress, k, m);
        QApplication::sendEvent(grid, &e);
    }
    int orders() { return probe(u"SELECT COUNT(*) FROM zmng WHERE idn > 2"_s).toInt(); }
};

}   // namespace

// The main road on the client: tomorrow, both districts marked by
// "Zaznacz wszystkie", the new customer unmarked on entry, a quantity
// changed in the planner (its weight follows), one row unmarked by Space;
// each customer's marked rows one order, a black line per row.
TEST_F(OrderPlanningWindow, TheWizardPlansTomorrowForTwoDistrictsOnTheClient)
{
    TEplanowanieZamowienWizard w;
    w.show();
    w.DateEdit->setDate(QDate::currentDate().addDays(1));
    ASSERT_TRUE(SavePicture(&w, u"planowanie_termin.png"_s));
    next(w);
    ASSERT_EQ(w.CurrentPage(), TEplanowanieZamowienWizard::JvWP_Rewir);
    ASSERT_EQ(w.Districts()->RecordCount(), 2);
    w.ActionZaznaczWszystkie->trigger();
    ASSERT_TRUE(SavePicture(&w, u"planowanie_trasy.png"_s));
    ASSERT_TRUE(SaveLargePicture(&w, u"planowanie_trasy_large.png"_s));
    next(w);
    ASSERT_EQ(w.CurrentPage(), TEplanowanieZamowienWizard::JvWP_Kontrah);
    TClientDataSet *customers = w.Customers();
    ASSERT_TRUE(customers->Locate(u"Symbol"_s, Variant(u"NOWY"_s)));
    EXPECT_EQ(customers->FieldByName(u"Checked"_s)->AsInteger(), 0);
    ASSERT_TRUE(SavePicture(&w, u"planowanie_kontrahenci.png"_s));
    next(w);
    ASSERT_EQ(w.CurrentPage(), TEplanowanieZamowienWizard::JvWP_PlanerZam);
    TClientDataSet *planner = w.Planner();
    ASSERT_EQ(planner->RecordCount(), 3);
    ASSERT_TRUE(planner->Locate(u"GUID_zmpo"_s, Variant(u"{P3}"_s)));
    planner->Edit();
    planner->FieldByName(u"ilosc"_s)->SetAsFloat(3);
    planner->Post();
    EXPECT_DOUBLE_EQ(planner->FieldByName(u"towrwagasuma"_s)->AsFloat(), 0.375);
    ASSERT_TRUE(planner->Locate(u"GUID_zmpo"_s, Variant(u"{P2}"_s)));
    key(w.GridPlaner, Qt::Key_Space);
    EXPECT_EQ(planner->FieldByName(u"checked"_s)->AsInteger(), 0);
    ASSERT_TRUE(SavePicture(&w, u"planowanie_planer.png"_s));
    ASSERT_TRUE(SaveLargePicture(&w, u"planowanie_planer_large.png"_s));
    next(w);
    ASSERT_EQ(w.CurrentPage(), TEplanowanieZamowienWizard::JvWP_BudowanieZamowien);
    ASSERT_EQ(w.BuildLines().size(), 2);
    for (const auto &l : w.BuildLines()) {
        EXPECT_FALSE(l.Error) << l.Text.toStdString();
        EXPECT_TRUE(l.Text.startsWith(u"Stworzono zamówienie dla kontrahenta: "_s));
    }
    EXPECT_TRUE(w.CreateInfo->toPlainText().contains(u"\"PIEKARNIA\""_s));
    EXPECT_FALSE(w.ButtonBack->isVisible());
    EXPECT_TRUE(w.ButtonFinish->isVisible());
    ASSERT_TRUE(SavePicture(&w, u"planowanie_budowanie.png"_s));
    EXPECT_EQ(orders(), 2);
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(CONCAT(h.kontrGUID, ':', CAST(p.ilosc AS DECIMAL(9,2))) ORDER BY h.kontrGUID) "
                    "FROM zmng h JOIN zmpo p ON p.idnng = h.GUID WHERE h.idn > 2"_s),
              u"{K1}:120.00,{K2}:3.00"_s);
}

// With the setting on, the server builds: one order per customer, its
// lines in one; a second entry builds nothing and says the server's
// silence; the marks of the district grid follow Space and the entries.
TEST_F(OrderPlanningWindow, TheServerBuildAndTheMarks)
{
    RegKelt()->WriteBool(TOrderPlanning::BuildSetting, true);
    TEplanowanieZamowienWizard w;
    w.show();
    w.DateEdit->setDate(QDate::currentDate().addDays(1));
    next(w);
    TClientDataSet *d = w.Districts();
    d->First();
    key(w.GridRewir, Qt::Key_Space);
    EXPECT_EQ(d->FieldByName(u"checked"_s)->AsInteger(), 1);
    key(w.GridRewir, Qt::Key_Space);
    EXPECT_EQ(d->FieldByName(u"checked"_s)->AsInteger(), 0);
    w.ActionZaznacz->trigger();
    EXPECT_EQ(d->FieldByName(u"checked"_s)->AsInteger(), 1);
    w.ActionOdznaczWszystkie->trigger();
    w.ActionZaznaczWszystkie->trigger();
    next(w);
    next(w);
    next(w);
    ASSERT_EQ(w.BuildLines().size(), 2);
    EXPECT_EQ(orders(), 2);
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(ilepoz ORDER BY kontrGUID) FROM zmng WHERE idn > 2"_s), u"2,1"_s);
}

// Started with a mode, only the unserved pages show and the build never
// runs: the list the server made (both customers whose orders of last week
// are not realised; the overdue one the customer whose planned next sale
// passed), its planned date typed and stored on Next.
TEST_F(OrderPlanningWindow, AModeShowsOnlyTheUnservedPages)
{
    conn->ExecuteDirect(u"DELETE FROM zelto_kontrah_info"_s);
    conn->ExecuteDirect(u"INSERT INTO zelto_kontrah_info (KontrGUID, zam_interval, zam_next_date) VALUES "
                        "('{K3}', 7, CURDATE() - INTERVAL 5 DAY)"_s);
    for (const QString &mode : {TEplanowanieZamowienWizard::UnservedMode, TEplanowanieZamowienWizard::OverdueMode}) {
        SCOPED_TRACE(mode.toStdString());
        const bool overdue = mode == TEplanowanieZamowienWizard::OverdueMode;
        TEplanowanieZamowienWizard w;
        w.SetPlanningMode(mode);
        w.show();
        EXPECT_EQ(w.CurrentPage(), TEplanowanieZamowienWizard::JvWP_Maruderzy);
        EXPECT_EQ(w.Page(TEplanowanieZamowienWizard::JvWP_Maruderzy)->windowTitle(),
                  overdue ? u"Klienci przeterminowani"_s : u"Klienci nieobsłużeni"_s);
        TClientDataSet *list = w.Unserved();
        ASSERT_NE(list, nullptr);
        QStringList symbols;
        for (list->First(); !list->Eof(); list->Next())
            symbols << list->FieldByName(u"Symbol"_s)->AsString();
        symbols.sort();
        EXPECT_EQ(symbols.join(u','), overdue ? u"NOWY"_s : u"PIEKARNIA,SKLEP-1"_s);
        EXPECT_EQ(w.GridMaruderzy->DataSet(), list);
        list->First();
        const QString guid = list->FieldByName(u"KontrGUID"_s)->AsString();
        list->Edit();
        list->FieldByName(u"zam_next_date"_s)->SetAsDateTime(QDateToDateTime(QDate::currentDate().addDays(3)));
        list->Post();
        // "Drukuj": the list as the grid shows it, in the preview under the page's title.
        auto report = std::make_shared<TLocalDBReport>();
        QString previewed;
        report->ExecPreview = [&previewed](QDialog &preview) {
            previewed = preview.windowTitle();
            preview.reject();
        };
        Services::Install<IDBReportService>(report);
        w.PrintBtn->click();
        Services::Install<IDBReportService>(nullptr);
        EXPECT_TRUE(previewed.contains(overdue ? u"Klienci przeterminowani"_s : u"Klienci nieobsłużeni"_s))
            << previewed.toStdString();
        const QString name = overdue ? u"planowanie_przeterminowani"_s : u"planowanie_maruderzy"_s;
        ASSERT_TRUE(SavePicture(&w, name + u".png"_s));
        ASSERT_TRUE(SaveLargePicture(&w, name + u"_large.png"_s));
        next(w);
        EXPECT_EQ(w.CurrentPage(), TEplanowanieZamowienWizard::JvWP_FinishMaruderzy);
        EXPECT_TRUE(w.BuildLines().isEmpty());
        EXPECT_EQ(probe(u"SELECT DATEDIFF(zam_next_date, CURDATE()) FROM zelto_kontrah_info WHERE KontrGUID = '%1'"_s
                            .arg(guid)),
                  u"3"_s);
        // A customer whose date was left as it stood gets no row.
        EXPECT_EQ(probe(u"SELECT COUNT(*) FROM zelto_kontrah_info"_s), u"2"_s);
    }
    EXPECT_EQ(orders(), 0);
}

TEST_F(OrderPlanningWindow, EveryWindowFitsTheSmallScreenAtBothFonts)
{
    const QList<TWindowSample> samples{
        {"TEplanowanieZamowienWizard", [] { return std::unique_ptr<QWidget>(new TEplanowanieZamowienWizard()); },
         "fit_planowanie_zamowien"},
        {"TEplanowanieWyjazdowWizard", [] { return std::unique_ptr<QWidget>(new TEplanowanieWyjazdowWizard()); },
         "fit_planowanie_wyjazdu"},
    };
    TOpenedWindows opened;
    CheckWindowsFit(samples, opened);
    ExpectEveryWindowClassOpened({u"orders/planning"_s}, opened);
}

// The trip planning: tomorrow's district with its customer's order, the
// lines' marks each sent to the server with a summary reload, the trip's
// own start date set without a warning and a changed one with it, the trip
// saved with its vehicle and district and the marked order put on it and
// moved to the trip's day.
TEST_F(OrderPlanningWindow, TheTripWizardPutsTheMarkedOrdersOnANewTrip)
{
    conn->ExecuteDirect(u"INSERT INTO zmng (idn, GUID, rodzaj, kontrGUID, nrzamw, wersja, terminrealizacji, datawystaw, "
                        "waluta) VALUES (5, '{Z5}', 27, '{K1}', 'ZM OO/5', 0, CURDATE() + INTERVAL 1 DAY, CURDATE(), 0), "
                        "(6, '{Z6}', 27, '{K1}', 'ZM OO/6', 0, CURDATE() + INTERVAL 1 DAY, CURDATE(), 0)"_s);
    conn->ExecuteDirect(u"INSERT INTO zmpo (GUID, idnng, idntowr, towrsymb, rodzaj, wersja, lp, ilosc, MagTyp) VALUES "
                        "('{P5}', '{Z5}', '{T1}', 'BUL-KAJZ', 27, 0, 1, 80, 2), ('{P6}', '{Z6}', '{T2}', 'MLK-3.2', 27, 0, 1, 6, 2)"_s);
    conn->ExecuteDirect(u"DELETE FROM katcols WHERE typ = 7"_s);
    conn->ExecuteDirect(u"INSERT INTO katcols (typ, colnr, klucz, valuex, descr) VALUES (7, 1, 3, 'GD 12345', 'Iveco Daily')"_s);
    const QDate tomorrow = QDate::currentDate().addDays(1);
    TEplanowanieWyjazdowWizard w;
    w.show();
    w.DateEdit->setDate(tomorrow);
    w.ButtonNext->click();
    ASSERT_EQ(w.CurrentPage(), TEplanowanieWyjazdowWizard::JvWP_Rewir);
    ASSERT_EQ(w.Districts()->RecordCount(), 1);
    EXPECT_EQ(w.Districts()->FieldByName(u"IleZam"_s)->AsInteger(), 2);
    w.ButtonNext->click();
    ASSERT_EQ(w.CurrentPage(), TEplanowanieWyjazdowWizard::JvWP_PlanerZam);
    ASSERT_EQ(w.Planner()->RecordCount(), 2);
    const int loads = w.SummaryLoads();
    w.ActionOdznaczWszystkie->trigger();
    EXPECT_EQ(w.MarksSent(), 2);
    EXPECT_EQ(w.SummaryLoads(), loads + 2);
    ASSERT_TRUE(w.Planner()->Locate(u"GUID_zmpo"_s, Variant(u"{P5}"_s)));
    key(w.GridPlaner, Qt::Key_Space);
    ASSERT_TRUE(SavePicture(&w, u"wyjazd_planer.png"_s));
    ASSERT_TRUE(SaveLargePicture(&w, u"wyjazd_planer_large.png"_s));
    services.Screen->Calls.clear();
    w.ButtonNext->click();
    ASSERT_EQ(w.CurrentPage(), TEplanowanieWyjazdowWizard::JvWP_Wyjazdy);
    EXPECT_EQ(w.EStartTime->date(), tomorrow);
    EXPECT_TRUE(services.Screen->Calls.isEmpty()) << services.Screen->Calls.join(u'|').toStdString();
    EXPECT_EQ(w.CBTrasa->KeyAt(w.CBTrasa->currentIndex()), u"{R1}"_s);
    w.ENrWewn->setText(u"W/1/'x"_s);
    w.CBSamochod->SetCurrentKey(u"3"_s);
    w.EStartTime->setDate(tomorrow.addDays(1));
    EXPECT_EQ(services.Screen->Calls.size(), 1);
    EXPECT_TRUE(services.Screen->Calls.join(u'|').contains(TTripPlanning::DateChangeWarning));
    ASSERT_TRUE(SavePicture(&w, u"wyjazd_tworzenie.png"_s));
    ASSERT_TRUE(SaveLargePicture(&w, u"wyjazd_tworzenie_large.png"_s));
    w.ButtonNext->click();
    ASSERT_EQ(w.CurrentPage(), TEplanowanieWyjazdowWizard::JvWP_BudowanieWyjazdu);
    ASSERT_FALSE(w.SavedTrip().isEmpty());
    EXPECT_EQ(probe(u"SELECT CONCAT_WS('|', s.nrwewn, s.areaGUID, s.katcol0, s.nr_rej, DATE(s.DataWyjazdu) = CURDATE() + "
                    "INTERVAL 2 DAY) FROM crm_spedycje s WHERE s.commisionGUID = '%1'"_s.arg(w.SavedTrip())),
              u"W/1/'x|{R1}|3|GD 12345|1"_s);
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(CONCAT(GUID, ':', wyjazdGUID <> '', ':', terminrealizacji = CURDATE() + "
                    "INTERVAL 2 DAY) ORDER BY GUID) FROM zmng WHERE GUID IN ('{Z5}', '{Z6}')"_s),
              u"{Z5}:1:1,{Z6}:0:0"_s);
    // A district that is not there is refused by the server.
    TTripPlanning p;
    p.InitTripPlanning(tomorrow);
    EXPECT_THROW(p.SetTripDistrict(u"{R9}"_s), Exception);
}
