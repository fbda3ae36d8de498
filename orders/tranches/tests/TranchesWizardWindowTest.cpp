// The tranches wizard over a customer's day on the server: its pages as
// pictures at both fonts, the tranches' columns and remark boxes shown as
// the settings say, the day with nothing changed, and a new tranche order.

#include "orders/tranches/windows/E_Zm_Transze_Wizard.h"

#include "support/ModalDriver.h"
#include "support/Picture.h"
#include "support/WindowFit.h"
#include "support/WorkFixture.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "grids/JDBGrid.h"
#include "ui/Button.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

class TranchesWizardWindow : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        for (const char *sql : {"DELETE FROM zmng", "DELETE FROM zmpo", "DELETE FROM TowrNg",
                                "DELETE FROM kontrah WHERE GUID IN ('{K1}', '{A1}')"})
            exec(sql);
        conn->ExecuteDirect(u"DELETE FROM `%1_auth`.kontrah_transze"_s.arg(Db().Name()));
        LogProgramSession();
        exec("INSERT IGNORE INTO Magazyny (IdnMagazynu, Opis, symbol, primarymag) VALUES (1, 'Magazyn główny', 'MG', 1)");
        exec("INSERT INTO kontrah (GUID, symbol, nazwa, odbiorca, akwizytor, NazwaMiasta) VALUES "
             "('{K1}', 'PIEKARNIA', 'Piekarnia Kaszubska s.c.', 1, 0, 'Kartuzy'), ('{A1}', 'AKW', 'Jan Nowak', 0, 1, '')");
        exec("INSERT INTO TowrNg (GUID, symbol, nazwa) VALUES ('{T1}', 'CHLEB', 'Chleb żytni 500 g')");
        exec("DELETE FROM rcng WHERE GUID = '{R1}'");
        exec("DELETE FROM rcpo WHERE idnng = '{R1}'");
        exec("INSERT INTO rcng (GUID, symbol, nazwa) VALUES ('{R1}', 'REC', 'Wypiek')");
        exec("INSERT INTO rcpo (GUID, idnng, idntowr, ilosc, przychod) VALUES ('{R1a}', '{R1}', '{T1}', 10, 1)");
        exec("INSERT INTO zmng (idn, GUID, rodzaj, kontrGUID, nrzamw, wersja, terminrealizacji, datawystaw) VALUES "
             "(10, '{Z1}', 27, '{K1}', 'ZM OO/000001/2027', 0, '2027-03-10', '2027-03-01')");
        exec("INSERT INTO zmpo (GUID, idnng, idntowr, towrsymb, towrnazwa, rodzaj, wersja, lp, ilosc, cenanet, wartnet, "
             "wartbrt, idnmagazyn) VALUES ('{P1}', '{Z1}', '{T1}', 'CHLEB', 'Chleb żytni 500 g', 27, 0, 1, 10, 3, 30, 30, 1)");
    }
    void exec(const char *sql) { conn->ExecuteDirect(QString::fromUtf8(sql)); }
    QString one(const char *sql)
    {
        auto r = conn->ExecuteQuery(QString::fromUtf8(sql));
        return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
    }
    // The columns the quantities' grid shows.
    static QStringList shownColumns(TDataSet *Ds)
    {
        QStringList shown;
        for (int i = 0; i < Ds->FieldCount(); ++i)
            if (Ds->Fields()[i]->Visible())
                shown << Ds->Fields()[i]->DisplayLabel();
        return shown;
    }
};

}   // namespace

// Through every page to the orders: the customer the wizard was given is
// current, the second tranche turned on shows its column and its remark box
// (the others stay hidden), two loaves typed into it become a new order.
TEST_F(TranchesWizardWindow, TheWizardWritesTheDaysNewTrancheOrder)
{
    TEZm_Transze_Wizard wizard(u"{K1}"_s);
    bool shown = false;
    WhenModalShown([&](QWidget *) {
        shown = true;
        EXPECT_EQ(wizard.Customers()->FieldByName(u"GUID"_s)->AsString(), u"{K1}"_s);
        EXPECT_TRUE(SavePicture(&wizard, u"transze_kontrahent.png"_s));
        wizard.ButtonNext->click();
        wizard.EDataRealizacji->setText(u"2027-03-10"_s);
        EXPECT_TRUE(SavePicture(&wizard, u"transze_termin.png"_s));
        wizard.ButtonNext->click();
        ASSERT_EQ(wizard.CurrentPage(), int(TEZm_Transze_Wizard::PageTransze));
        EXPECT_TRUE(wizard.CBActive[0]->isChecked());
        EXPECT_EQ(wizard.CBActive[0]->text(), u"Zamówienie podstawowe"_s);
        wizard.CBActive[1]->setChecked(true);
        EXPECT_TRUE(SavePicture(&wizard, u"transze_ustawienia.png"_s));
        wizard.ButtonNext->click();
        ASSERT_EQ(wizard.CurrentPage(), int(TEZm_Transze_Wizard::PageEditor));
        TClientDataSet *editor = wizard.Editor();
        ASSERT_EQ(editor->RecordCount(), 1);
        EXPECT_EQ(shownColumns(editor), (QStringList{u"Symbol"_s, u"T o w a r"_s, u"Zamówienie podstawowe"_s,
                                                      u"Transza 1"_s}));
        EXPECT_FALSE(wizard.EUwagi[0]->isHidden());
        EXPECT_FALSE(wizard.EUwagi[1]->isHidden());
        EXPECT_TRUE(wizard.EUwagi[2]->isHidden()) << "an inactive tranche hides its remark box";
        EXPECT_TRUE(wizard.LUwagi[3]->isHidden());
        editor->Edit();
        editor->FieldByName(u"tr1_ilosc"_s)->SetAsFloat(2);
        editor->Post();
        EXPECT_EQ(editor->FieldByName(u"tr0_ilosc"_s)->Text(), u"10"_s);
        // The basic tranche's recipe chosen and detached again.
        services.Screen->ChooseRow = [](TDataSet *) { return true; };
        wizard.ActionRcNgChoice->trigger();
        EXPECT_EQ(editor->FieldByName(u"tr0_RecepturaGUID"_s)->AsString(), u"{R1}"_s);
        EXPECT_EQ(editor->FieldByName(u"tr0_towrnazwa"_s)->AsString(), u"Chleb żytni 500 g-Wypiek"_s);
        wizard.ActionRcNgOdlacz->trigger();
        EXPECT_EQ(editor->FieldByName(u"tr0_RecepturaGUID"_s)->AsString(), QString());
        EXPECT_EQ(editor->FieldByName(u"tr0_towrnazwa"_s)->AsString(), u"Chleb żytni 500 g"_s);
        // The new position of goods with a free cell moves to its row; a
        // remark typed for the basic tranche shows in its box.
        wizard.ActionNew->trigger();
        EXPECT_EQ(editor->RecordCount(), 2) << "the loaves' basic cell is taken: a second row";
        EXPECT_EQ(editor->RecNo(), 2);
        editor->First();
        wizard.ActionNew->trigger();
        EXPECT_EQ(editor->RecordCount(), 2) << "the second row's basic cell is free: no third row";
        EXPECT_EQ(editor->RecNo(), 2);
        services.Screen->Inputs = {u" do 8:00"_s};
        wizard.ActionUwagi->trigger();
        EXPECT_EQ(editor->FieldByName(u"tr0_uwagi"_s)->AsString(), u" do 8:00"_s);
        EXPECT_EQ(wizard.EUwagi[0]->text(), u" do 8:00"_s);
        EXPECT_TRUE(SavePicture(&wizard, u"transze_ilosci.png"_s));
        EXPECT_TRUE(SaveLargePicture(&wizard, u"transze_ilosci_large.png"_s));
        wizard.ButtonNext->click();
        ASSERT_EQ(wizard.CurrentPage(), int(TEZm_Transze_Wizard::PageZamowienia));
        EXPECT_TRUE(wizard.LBrakPozycji->isHidden());
        ASSERT_TRUE(wizard.Orders());
        EXPECT_EQ(wizard.Orders()->RecordCount(), 1);
        EXPECT_TRUE(SavePicture(&wizard, u"transze_zamowienia.png"_s));
        EXPECT_TRUE(SaveLargePicture(&wizard, u"transze_zamowienia_large.png"_s));
        wizard.ButtonFinish->click();
    });
    EXPECT_TRUE(wizard.Execute());
    EXPECT_TRUE(shown);
    EXPECT_EQ(one("SELECT GROUP_CONCAT(CONCAT(h.transza_zamow, ':', h.nrzamw <> '', ':', p.towrsymb, ':', "
                  "CAST(p.ilosc AS DECIMAL(9,2))) ORDER BY h.transza_zamow) FROM zmng h JOIN zmpo p ON p.idnng = h.GUID"),
              u"0:1:CHLEB:10.00,1:1:CHLEB:2.00"_s);
}

// A day whose grid nothing changed: the last page says so, hides the
// orders' grid and nothing is written.
TEST_F(TranchesWizardWindow, ADayWithNothingChangedWritesNothing)
{
    TEZm_Transze_Wizard wizard(u"{K1}"_s);
    WhenModalShown([&](QWidget *) {
        wizard.ButtonNext->click();
        wizard.EDataRealizacji->setText(u"2027-03-10"_s);
        wizard.ButtonNext->click();
        EXPECT_TRUE(SaveLargePicture(&wizard, u"transze_ustawienia_large.png"_s));
        wizard.ButtonNext->click();
        wizard.ButtonNext->click();
        EXPECT_FALSE(wizard.LBrakPozycji->isHidden());
        EXPECT_EQ(wizard.LBrakPozycji->text(), u"Brak zmodyfikowanych pozycji"_s);
        EXPECT_TRUE(wizard.GridZamowienia->isHidden());
        EXPECT_TRUE(SavePicture(&wizard, u"transze_brak.png"_s));
        wizard.ButtonCancel->click();
    });
    EXPECT_FALSE(wizard.Execute());
    EXPECT_EQ(one("SELECT CONCAT(COUNT(*), MAX(ilepoz)) FROM zmng"), u"10"_s);
}

// The wizard on its customer fits the small screen at both fonts, and it
// is the folder's only window.
TEST_F(TranchesWizardWindow, TheWizardFitsAtBothFonts)
{
    const QList<TWindowSample> samples{
        {"tranches wizard", [] { return std::unique_ptr<QWidget>(std::make_unique<TEZm_Transze_Wizard>(u"{K1}"_s)); },
         "fit_transze"},
    };
    TOpenedWindows opened;
    CheckWindowsFit(samples, opened);
    ExpectEveryWindowClassOpened({QStringLiteral("orders/tranches")}, opened);
}
