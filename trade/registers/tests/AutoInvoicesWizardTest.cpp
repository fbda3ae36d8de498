// The automatic invoicing of goods issue notes as a user runs it from the
// operations register: the notes of the filter, the counterparties that
// may not be invoiced excluded with their messages, the invoices made with
// the working date and a number, printed only on request.

#include "trade/registers/windows/E_Auto_Wyst_WZPZ_Wizard.h"
#include "trade/registers/windows/F_DBCSprzedaz.h"
#include "trade/registers/tests/RegisterUserFixture.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "mainwin/PlaceDispatcher.h"
#include "support/ModalDriver.h"
#include "support/Picture.h"
#include "ui/Button.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

class AutoInvoicesWizard : public RegisterUserFixture {
protected:
    void SetUp() override
    {
        DocumentController::SetUp();
        exec("INSERT IGNORE INTO Magazyny (IdnMagazynu, Opis) VALUES (1, 'M1'), (2, 'M2')");
        exec("INSERT INTO kontrah (GUID, symbol, nazwa, nip) VALUES ('{K1}', 'ODB', 'Odbiorca', '5250000000'), "
             "('{K2}', 'ZERO', 'Bez ceny', ''), ('{K3}', 'BEZNIP', 'Bez NIP', '')");
        int idn = 0;
        const auto note = [&](const char *guid, const char *kontr, const char *nr, double price) {
            ++idn;
            exec(u"INSERT INTO opng (idn, GUID, rodzaj, grupaoper, ugrpGUID, nrdokfin, nrdokmag, kontrGUID, "
                 "kontrsymbol, KontrNazwa, zmagazynu, datawystaw, datasprzed, datawplywu, Calc_Ver) VALUES "
                 "(%1, '%2', 10, 2, '{G1}', '%4', '%4', '%3', 'S', 'N', 1, CURDATE(), CURDATE(), CURDATE(), 3)"_s
                     .arg(idn)
                     .arg(QLatin1String(guid), QLatin1String(kontr), QLatin1String(nr)));
            exec(u"INSERT INTO oppo (GUID, GUIDNg, idnoper, rodzaj, lp, IdnTowr, towrsymb, ilosc, cenanet, wartnet, "
                 "wartvat, wartbrt, idnvat, zmagazynu) VALUES ('%1-1', '%1', %2, 10, 1, '{T1}', 'MLEKO', 2, %3, %4, "
                 "0, %4, 1, 1)"_s.arg(QLatin1String(guid))
                     .arg(idn)
                     .arg(price)
                     .arg(2 * price));
        };
        note("{WZ1}", "{K1}", "WZ 1", 3);
        note("{WZ2}", "{K1}", "WZ 2", 4);
        note("{WZ3}", "{K2}", "WZ 3", 0);
        note("{WZ4}", "{K3}", "WZ 4", 5);
        SetUpRegisterUser();
        savedFilter = TEAuto_Wyst_WZPZ_Wizard::AskFilter();
        savedLimits = TEAuto_Wyst_WZPZ_Wizard::CheckLimits();
        savedPrint = TEAuto_Wyst_WZPZ_Wizard::PrintInvoices();
        TEAuto_Wyst_WZPZ_Wizard::AskFilter() = [this](TAutoInvoicesFilter &) {
            ++filterAsked;
            return filterAnswer;
        };
        TEAuto_Wyst_WZPZ_Wizard::CheckLimits() = [](const QString &) { return true; };
        TEAuto_Wyst_WZPZ_Wizard::PrintInvoices() = [this](int mode, const QStringList &guids) {
            printed << u"%1:%2"_s.arg(mode).arg(guids.size());
        };
    }
    void TearDown() override
    {
        TEAuto_Wyst_WZPZ_Wizard::AskFilter() = savedFilter;
        TEAuto_Wyst_WZPZ_Wizard::CheckLimits() = savedLimits;
        TEAuto_Wyst_WZPZ_Wizard::PrintInvoices() = savedPrint;
        TearDownRegisterUser();
        DocumentController::TearDown();
    }
    // The wizard run to its second page (the whole issue) and finished;
    // Before acts on the first page.
    void run(const std::function<void(TEAuto_Wyst_WZPZ_Wizard *)> &Before = {},
                                 const std::function<void(TEAuto_Wyst_WZPZ_Wizard *)> &After = {})
    {
        TEAuto_Wyst_WZPZ_Wizard wizard;
        WhenModalShown([&](QWidget *w) {
            auto *wz = qobject_cast<TEAuto_Wyst_WZPZ_Wizard *>(w);
            ASSERT_NE(wz, nullptr);
            if (Before)
                Before(wz);
            wz->GoNext();
            if (After)
                After(wz);
            wz->ButtonFinish->click();
        });
        wizard.Execute();
        documents = wizard.Documents() ? wizard.Documents()->RecordCount() : -1;
        messages = wizard.RunMessages();
        made = wizard.MadeCount();
    }

    std::function<bool(TAutoInvoicesFilter &)> savedFilter;
    std::function<bool(const QString &)> savedLimits;
    std::function<void(int, const QStringList &)> savedPrint;
    int filterAsked = 0;
    bool filterAnswer = true;
    QStringList printed, messages;
    int documents = 0, made = 0;
};

// The plan's checks: a counterparty with zero-price notes and no NIP gets
// only the zero-price message, one without NIP the NIP message; both are
// excluded; the other's two notes become one invoice with the working date
// and a number; unchecked "Drukować" prints nothing.
TEST_F(AutoInvoicesWizard, ExcludesAndIssuesNumberedInvoices)
{
    run([](TEAuto_Wyst_WZPZ_Wizard *w) {
        w->CBDrukuj->setChecked(false);
        EXPECT_TRUE(SavePicture(w, u"EAuto_Wyst_WZPZ_Wizard.png"_s));
        EXPECT_TRUE(SaveLargePicture(w, u"EAuto_Wyst_WZPZ_Wizard_large.png"_s));
    }, [](TEAuto_Wyst_WZPZ_Wizard *w) {
        EXPECT_TRUE(SavePicture(w, u"EAuto_Wyst_WZPZ_Wizard_wynik.png"_s));
        EXPECT_TRUE(SaveLargePicture(w, u"EAuto_Wyst_WZPZ_Wizard_wynik_large.png"_s));
    });
    EXPECT_EQ(filterAsked, 1);
    EXPECT_EQ(documents, 4);
    EXPECT_EQ(messages, (QStringList{u" Brak nip-u dla kontrahenta: \"BEZNIP Bez NIP\". Faktura nie zostanie wystawiona. "_s,
                                     u"WZ-ki kontrahenta \"ZERO Bez ceny\" zawierają pozycje z ceną zerową. Faktura nie "
                                     "zostanie wystawiona."_s}))
        << shown().toStdString();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(probe(u"SELECT CONCAT_WS('|', COUNT(*), MIN(kontrGUID), MIN(nrdokfin) <> '', MIN(datawystaw) = CURDATE(), "
                    "MIN(FVRUdoWZ)) FROM opng WHERE rodzaj = 1 AND deleted = 0"_s),
              u"1|{K1}|1|1|1"_s);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM oppo o JOIN opng f ON f.GUID = o.idnwz_guid AND f.rodzaj = 1"_s), u"2"_s);
    EXPECT_TRUE(printed.isEmpty());
}

// Printing on request; a second run finds no note left to invoice but those
// excluded; a cancelled filter opens nothing.
TEST_F(AutoInvoicesWizard, PrintsOnRequestAndFindsNothingTwice)
{
    run();
    EXPECT_EQ(printed, QStringList{u"4:1"_s});
    printed.clear();
    run([](TEAuto_Wyst_WZPZ_Wizard *w) {
        TClientDataSet *ds = w->Documents();
        for (ds->First(); !ds->Eof(); ds->Next()) {
            ds->Edit();
            ds->FieldByName(u"Checked"_s)->SetValue(Variant(0));
            ds->Post();
        }
    });
    EXPECT_EQ(documents, 2) << "the invoiced notes are no more offered";
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(printed.isEmpty());
    filterAnswer = false;
    TEAuto_Wyst_WZPZ_Wizard wizard;
    EXPECT_FALSE(wizard.Execute());
}

// The register's command runs the wizard.
TEST_F(AutoInvoicesWizard, TheRegisterRunsIt)
{
    filterAnswer = false;
    TPlaceDispatcher dispatcher(nullptr);
    dispatcher.Execute(TFDBCSprzedaz::SysId);
    std::unique_ptr<TFDBCSprzedaz> w(qobject_cast<TFDBCSprzedaz *>(dispatcher.FindFormBySysId(TFDBCSprzedaz::SysId)));
    ASSERT_NE(w, nullptr);
    w->show();
    w->Activated();
    QAction *a = w->findChild<QAction *>(u"ActionDokWZPZDoFin"_s);
    ASSERT_NE(a, nullptr);
    a->trigger();
    EXPECT_EQ(filterAsked, 1);
}

}   // namespace
