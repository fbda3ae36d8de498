// The orders register's copy commands and their windows over orders on the
// server: the plain copy from the register's menu, the clone of chosen
// positions (confirmed with a kind, confirmed and the kind cancelled,
// cancelled), and the move wizard.

#include "orders/register/windows/E_KlonowaniePozycjiZMDlg.h"
#include "orders/register/windows/E_PrzepinaniePozycjiZM_Wizard.h"
#include "orders/register/windows/F_DBCZamowienia.h"

#include "orders/documents/D_Zamowienia.h"
#include "orders/documents/ShlZamowienia.h"

#include "support/ModalDriver.h"
#include "support/Picture.h"
#include "support/WorkFixture.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "ui/Button.h"
#include "datasets/TervoSQLClientDataSet.h"

#include <QAction>
#include <QCheckBox>

using namespace Qt::StringLiterals;

namespace {

class OrdersCopyWindows : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        for (const char *sql : {"DELETE FROM zmng", "DELETE FROM zmpo", "DELETE FROM TowrNg"})
            exec(sql);
        LogProgramSession();
        Services::Install<IUser>(std::make_shared<FakeUser>(u"ewa"_s));
        exec("INSERT INTO TowrNg (GUID, symbol, nazwa) VALUES ('{MLK}', 'MLK-3.2', 'Mleko 3,2% 1 l'), "
             "('{RKW}', 'RKW-ROB-L', 'Rękawice robocze L')");
        exec("INSERT INTO zmng (idn, GUID, rodzaj, status, nrzamw, kontrGUID, kontrsymbol, datawystaw, terminrealizacji) "
             "VALUES (1, '{OO}', 27, 0, 'ZM OO/000001/2026', '{K}', 'BALTMET', CURDATE(), '2027-03-06'), "
             "(2, '{OO2}', 27, 0, 'ZM OO/000002/2026', '{K}', 'BALTMET', CURDATE(), '2027-03-20')");
        exec("INSERT INTO zmpo (GUID, idnng, idntowr, towrsymb, towrnazwa, rodzaj, ilosc, MagTyp, idnmagazyn, wersja, lp, "
             "cenanet, wartnet, wartbrt) VALUES "
             "('{P1}', '{OO}', '{MLK}', 'MLK-3.2', 'Mleko 3,2% 1 l', 27, 5, 2, 1, 0, 1, 3.49, 17.45, 21.46), "
             "('{P2}', '{OO}', '{RKW}', 'RKW-ROB-L', 'Rękawice robocze L', 27, 4, 2, 1, 0, 2, 18.5, 74, 91.02)");
    }
    void TearDown() override
    {
        Services::Install<IUser>(nullptr);
        WorkFixture::TearDown();
    }
    void exec(const char *sql) { conn->ExecuteDirect(QString::fromUtf8(sql)); }
    QString one(const char *sql)
    {
        auto r = conn->ExecuteQuery(QString::fromUtf8(sql));
        return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
    }
    QStringList &calls() { return services.Screen->Calls; }
};

}   // namespace

// "Dane/Klonowanie/Klonuj zamówienie" on the current order: the date asked
// (the Monday after its Saturday), the copy made by the server, the list
// standing on it; "Klonuj ZM OO jako ZM DD" is offered for a customer's
// order, "Klonuj jako ofertę" is not.
TEST_F(OrdersCopyWindows, TheRegistersCopyCommandCopiesTheCurrentOrder)
{
    TDZamowienia module;
    module.cdsZmNg->SetSQLConnection(conn.get());
    module.SetView(0);
    TFDBCZamowienia window(&module);
    window.SetShell(module.ShellZamowienia);
    window.resize(1000, 560);
    window.show();
    window.Activated();
    ASSERT_TRUE(module.ShellZamowienia->LocateKey(Variant(u"{OO}"_s)));
    QMenu *menu = window.findChild<QMenu *>(u"MenuKlonowanie"_s);
    ASSERT_TRUE(menu);
    QMetaObject::invokeMethod(menu, "aboutToShow");
    EXPECT_TRUE(window.ActionKlonujZMOOjakoZMDD->isEnabled());
    EXPECT_FALSE(window.ActionKlonujZMOF->isEnabled());
    services.Screen->Values = {Variant(QDateToDateTime(QDate(2027, 3, 9)))};
    window.ActionKopiowanieZM->trigger();
    ASSERT_FALSE(calls().isEmpty());
    EXPECT_EQ(calls().first(), u"EditDate:Podaj termin realizacji zamówienia...|2027-03-08"_s);
    EXPECT_EQ(one("SELECT CONCAT_WS('|', COUNT(*), MIN(h.terminrealizacji), MIN(h.ilepoz), MIN(h.nrzamw <> '')) FROM zmng h "
                  "WHERE h.GUID NOT IN ('{OO}', '{OO2}')"),
              u"1|2027-03-09|2|1"_s);
    EXPECT_EQ(module.CurrentGUID(), one("SELECT GUID FROM zmng WHERE GUID NOT IN ('{OO}', '{OO2}')"));
}

// The clone of chosen positions: Space ticks the first line, its quantity
// typed; "Klonuj pozycje" and the kind chosen copy that line only; confirmed
// and the kind cancelled, or cancelled, the server's rows are dropped and
// no order made.
TEST_F(OrdersCopyWindows, TheChosenPositionsDialogCopiesTheTickedLines)
{
    {
        TEKlonowaniePozycjiZMDlg dialog(u"{OO}"_s, 27);
        dialog.Prepare();
        ASSERT_EQ(dialog.Rows()->RecordCount(), 2);
        ASSERT_TRUE(SavePicture(&dialog, u"klonowanie_pozycji.png"_s));
        ASSERT_TRUE(SaveLargePicture(&dialog, u"klonowanie_pozycji_large.png"_s));
        dialog.Rows()->First();
        dialog.ToggleCurrent();
        dialog.Rows()->First();
        dialog.Rows()->Edit();
        dialog.Rows()->FieldByName(u"ilosc"_s)->SetAsFloat(2);
        dialog.Rows()->Post();
        // The kinds' list offers the order kinds; the offer (87) is taken.
        services.Screen->Values = {Variant(u"87 - ZM OF"_s)};
        WhenModalShown([&dialog](QWidget *) { dialog.ButtonOK->click(); });
        EXPECT_TRUE(dialog.Execute());
        EXPECT_TRUE(dialog.Applied());
    }
    EXPECT_EQ(one("SELECT CONCAT_WS('|', h.rodzaj, p.towrsymb, CAST(p.ilosc AS DECIMAL(9,2)), p.MagTyp) FROM zmng h JOIN "
                  "zmpo p ON p.idnng = h.GUID WHERE h.rodzaj = 87"),
              u"87|MLK-3.2|2.00|3"_s);
    EXPECT_TRUE(calls().filter(u"Utworzono zamówienie"_s).size() == 1) << calls().join(u'|').toStdString();
    // A line whose goods are gone is not available: the header box and
    // Space leave it as it is.
    exec("UPDATE TowrNg SET deleted = 1 WHERE GUID = '{RKW}'");
    {
        TEKlonowaniePozycjiZMDlg dialog(u"{OO}"_s, 27);
        dialog.Prepare();
        dialog.CheckAll(true);
        ASSERT_TRUE(dialog.Rows()->Locate(u"towrsymb"_s, Variant(u"RKW-ROB-L"_s)));
        dialog.ToggleCurrent();
        ASSERT_TRUE(dialog.Rows()->Locate(u"towrsymb"_s, Variant(u"RKW-ROB-L"_s)));
        EXPECT_EQ(dialog.Rows()->FieldByName(u"checked"_s)->AsInteger(), TEKlonowaniePozycjiZMDlg::NotAvailable);
        EXPECT_TRUE(dialog.Rows()->FieldByName(u"ilosc"_s)->ReadOnly());
        ASSERT_TRUE(dialog.Rows()->Locate(u"towrsymb"_s, Variant(u"MLK-3.2"_s)));
        EXPECT_EQ(dialog.Rows()->FieldByName(u"checked"_s)->AsInteger(), 1);
        EXPECT_FALSE(dialog.Rows()->FieldByName(u"ilosc"_s)->ReadOnly());
    }
    const QString before = one("SELECT COUNT(*) FROM zmng");
    for (const bool kindCancelled : {true, false}) {
        SCOPED_TRACE(kindCancelled);
        TEKlonowaniePozycjiZMDlg dialog(u"{OO}"_s, 27);
        dialog.Prepare();
        dialog.CheckAll(true);
        services.Screen->Values.clear();
        WhenModalShown([&dialog, kindCancelled](QWidget *) {
            (kindCancelled ? dialog.ButtonOK : dialog.ButtonCancel)->click();
        });
        EXPECT_EQ(dialog.Execute(), kindCancelled);
        EXPECT_FALSE(dialog.Applied());
        EXPECT_ANY_THROW(conn->ExecuteQuery(u"SELECT * FROM t_zmpo_select"_s));
    }
    EXPECT_EQ(one("SELECT COUNT(*) FROM zmng"), before);
}

// The move wizard: the first line ticked, Next lists the counterparty's
// other open order, Finish moves the line there and tells so.
TEST_F(OrdersCopyWindows, TheMoveWizardMovesTheTickedLine)
{
    TEPrzepinaniePozycjiZM_Wizard wizard(u"{OO}"_s);
    wizard.Prepare();
    ASSERT_EQ(wizard.Positions()->RecordCount(), 2);
    ASSERT_TRUE(SavePicture(&wizard, u"przepinanie_zm.png"_s));
    ASSERT_TRUE(SaveLargePicture(&wizard, u"przepinanie_zm_large.png"_s));
    wizard.Positions()->First();
    wizard.ActionZaznacz->trigger();
    WhenModalShown([&wizard](QWidget *) {
        wizard.ButtonNext->click();
        wizard.ButtonFinish->click();
    });
    EXPECT_TRUE(wizard.Execute());
    EXPECT_EQ(wizard.Moved(), u"Przeniesiono pozycji: 1."_s);
    EXPECT_EQ(one("SELECT GROUP_CONCAT(CONCAT(GUID, '>', idnng) ORDER BY GUID) FROM zmpo"), u"{P1}>{OO2},{P2}>{OO}"_s);
}
