// "Utwórz korektę do zwrotu" as a user reaches it from node 2000's
// "Korekty": offered on a return document only, the remarks asked, the
// corrections made by the server and said; a cancelled question makes
// nothing, a refusal is shown. "Nowa kompensata": the compensation wizard
// driven as a user goes through it. "Utwórz korektę stawki Vat dla
// zaznaczonych": the checked documents' rates corrected.

#include "trade/registers/windows/F_DBCSprzedaz.h"
#include "trade/registers/tests/OperationsRegisterOpen.h"
#include "trade/registers/windows/E_Kompens3_Wizard.h"
#include "trade/registers/windows/F_UwagiDoZW.h"
#include "trade/registers/windows/OperacjeCorrectionActions.h"
#include "trade/registers/VatRateCorrection.h"

#include "trade/registers/tests/RegisterUserFixture.h"

#include "dictionaries/register/windows/DictionaryPlaces.h"
#include "dictionaries/slowniki/D_Slowniki.h"

#include "appmodules/ModuleClasses.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "grids/F_GridList.h"
#include "grids/JDBGrid.h"
#include "ui/Button.h"
#include "mainwin/PlaceDispatcher.h"
#include "shells/PersistentDataSetBrowseShell.h"
#include "support/ModalDriver.h"
#include "support/Picture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QDate>
#include <QTextEdit>

using namespace Qt::StringLiterals;

namespace {

// The shared data is one sale and one return of the same milk. FV 1, two days old, sells 10 pieces
// at 3, which is 30 net and 6.9 VAT. ZW 1, dated today, brings 4 of them back. The expected
// corrections in the tests all follow from these numbers.
class OperacjeCorrectionActions : public RegisterUserFixture {
protected:
    void SetUp() override
    {
        DocumentController::SetUp();
        for (const char *t : {"TowrPo", "oppo_mag", "Magazyny", "numdok_taken", "powody_korekty"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        exec("INSERT INTO Magazyny (IdnMagazynu, Opis, symbol) VALUES (1, 'M1', 'M1')");
        // Inserted against the alphabet on purpose of the later check: the dialog must list them
        // by name, so Błędna cena has to come out first.
        exec("INSERT INTO powody_korekty (nazwa) VALUES ('Zwrot towaru'), ('Błędna cena')");
        exec("INSERT INTO kontrah (GUID, symbol, nazwa, nip, PlatnikGUID) VALUES "
             "('{K1}', 'ODB', 'Odbiorca', '5260250274', '{K1}')");
        // Vat holds a rate's code, not a percentage. Code 15 goes with 23 % here, as the invoice
        // line shows: 30 net and 6.9 VAT.
        exec("INSERT INTO TowrNg (GUID, Symbol, Nazwa, Vat) VALUES ('{T1}', 'MLEKO', 'Mleko', 15)");
        exec("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('{T1}', 1, 100)");
        // An invoice of milk and a return of part of it.
        exec("INSERT INTO opng (idn, GUID, rodzaj, grupaoper, ugrpGUID, nrdokfin, nrdokmag, kontrGUID, platnikGUID, "
             "KontrNazwa, zmagazynu, domagazynu, datawystaw, datasprzed, datawplywu, kurs, netto, vat, brutto, "
             "Calc_Ver) VALUES "
             "(1, '{FV1}', 1, 0, '{G1}', 'FV 1', '', '{K1}', '{K1}', 'Odbiorca', 1, 0, CURDATE() - INTERVAL 2 DAY, "
             "CURDATE() - INTERVAL 2 DAY, CURDATE() - INTERVAL 2 DAY, 1, 30, 6.9, 36.9, 0), "
             "(2, '{ZW}', 70, 2, '{G1}', 'ZW 1', 'ZW 1', '{K1}', '{K1}', 'Odbiorca', 0, 1, CURDATE(), CURDATE(), "
             "CURDATE(), 1, 0, 0, 0, 0)");
        // The return line has a quantity of 4 but no price or value. A correction worth -12 can
        // therefore only get its price of 3 from the invoice line.
        exec("INSERT INTO oppo (GUID, GUIDNg, idnoper, rodzaj, lp, IdnTowr, towrsymb, towrnazwa, ilosc, cenanet, "
             "wartnet, wartvat, wartbrt, wartnetWal, kurs, idnvat, zmagazynu, domagazynu, datawystaw) VALUES "
             "('{P1}', '{FV1}', 1, 1, 1, '{T1}', 'MLEKO', 'Mleko', 10, 3, 30, 6.9, 36.9, 30, 1, 15, 1, 0, "
             "CURDATE() - INTERVAL 2 DAY), "
             "('{Z1}', '{ZW}', 2, 70, 1, '{T1}', 'MLEKO', 'Mleko', 4, 0, 0, 0, 0, 0, 1, 15, 0, 1, CURDATE())");
        // The correction reasons' place, as the program's start registers it.
        ApplicationModules().Adopt(std::make_unique<TDSlowniki>(), u"DSlowniki"_s);
        AddDictionaryPlaceRegistrations();
        SetUpRegisterUser();
        // Keeps the real question, which opens the dialog. Tests swap in their own answers, and
        // one of them puts this back midway to drive the dialog itself.
        saved = AskReturnRemarksHook();
    }
    void TearDown() override
    {
        // The hook outlives the fixture, so a stub left in it would answer for the tests that
        // follow.
        AskReturnRemarksHook() = saved;
        TearDownRegisterUser();
        ApplicationModules().DestroyAll();
        DocumentController::TearDown();
    }
    // Opens the register and moves it to the document with this number. A failed search is
    // recorded with EXPECT, because a fatal assertion cannot be used in a function that returns a
    // value; the window is returned all the same. It is null when the register did not open.
    std::unique_ptr<TFDBCSprzedaz> open(const QString &Number)
    {
        auto w = OpenOperationsRegister();
        if (w) {
            EXPECT_TRUE(w->Shell()->GetDataSet()->Locate(u"nrdokfin"_s, Variant(Number)));
        }
        return w;
    }
    std::function<bool(QString &, QString &)> saved;
};

TEST_F(OperacjeCorrectionActions, ACorrectionForAReturnIsMadeFromTheRegister)
{
    auto w = open(u"FV 1"_s);
    ASSERT_NE(w, nullptr);
    QMenu *corrections = w->findChild<QMenu *>(u"MenuKorekty"_s);
    ASSERT_NE(corrections, nullptr);
    auto *action = w->findChild<QAction *>(u"ActionKorektaDoZwrotu"_s);
    ASSERT_NE(action, nullptr);
    emit corrections->aboutToShow();
    // The state follows the current row, so the signal is sent again after moving from the invoice
    // to the return.
    EXPECT_FALSE(action->isEnabled()) << "an invoice is no return";
    ASSERT_TRUE(w->Shell()->GetDataSet()->Locate(u"nrdokfin"_s, Variant(u"ZW 1"_s)));
    emit corrections->aboutToShow();
    EXPECT_TRUE(action->isEnabled());

    // Cancelled: nothing is made.
    AskReturnRemarksHook() = [](QString &, QString &) { return false; };
    action->trigger();
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM opng WHERE rodzaj = 3"_s), u"0"_s);

    // The dialog as the user fills it: its reasons are the dictionary's, by name.
    QStringList reasons;
    // The handler has to be set up before the trigger, as the modal dialog holds up the code after
    // it. The reasons are copied out while the dialog is still alive and compared once it has
    // closed.
    WhenModalShown([&](QWidget *window) {
        auto *dialog = qobject_cast<TFUwagiDoZW *>(window);
        ASSERT_NE(dialog, nullptr);
        for (int i = 0; i < dialog->CBPowod->count(); ++i)
            reasons << dialog->CBPowod->itemText(i);
        dialog->MemoUwagi->setPlainText(u"Uszkodzone\nopakowanie"_s);
        dialog->CBPowod->setCurrentIndex(dialog->CBPowod->findText(u"Zwrot towaru"_s));
        EXPECT_TRUE(SavePicture(dialog, u"FUwagiDoZW.png"_s));
        EXPECT_TRUE(SaveLargePicture(dialog, u"FUwagiDoZW_large.png"_s));
        dialog->ButtonOK->click();
    });
    // The cancelling stub is still in place up to here; without this line the dialog would never
    // appear.
    AskReturnRemarksHook() = saved;
    action->trigger();
    EXPECT_EQ(reasons, (QStringList{u"Błędna cena"_s, u"Zwrot towaru"_s}));
    EXPECT_EQ(shownCount(QString::fromUtf8(OperacjeCorrectionTexts::Done)), 1) << shown().toStdString();
    // The action ran on the return, yet the correction names the invoice {FV1}. Its line takes
    // back 4 pieces at the invoice's price: -4 x 3 = -12. The reason becomes the title, and the
    // line break in the remarks is kept.
    EXPECT_EQ(probe(u"SELECT CONCAT_WS('|', N.korektaGUID, N.korektatytulem, N.uwagi, CAST(P.ilosc AS DOUBLE), "
                    "CAST(P.wartnet AS DOUBLE)) FROM opng N JOIN oppo P ON P.GUIDNg = N.GUID WHERE N.rodzaj = 3"_s),
              u"{FV1}|Zwrot towaru|Uszkodzone\nopakowanie|-4|-12"_s);

    // Again: nothing left to give back, the server's refusal is shown.
    AskReturnRemarksHook() = [](QString &, QString &) { return true; };
    // This stub accepts at once with the texts untouched, so the refusal comes from the return
    // itself: all 4 pieces were corrected by the first run.
    action->trigger();
    EXPECT_EQ(shownCount(u"Ten zwrot został już w całości skorygowany."_s), 1) << shown().toStdString();
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM opng WHERE rodzaj = 3"_s), u"1"_s);
}

// "Nowa kompensata": today's return of 4 milk set off against the invoice
// of two days ago; the counterparties checked with Ctrl+Shift+T; the
// report names the correction made.
TEST_F(OperacjeCorrectionActions, TheCompensationWizardCorrectsTheCheckedCounterpartiesSales)
{
    auto w = open(u"FV 1"_s);
    ASSERT_NE(w, nullptr);
    auto *action = w->findChild<QAction *>(u"ActionNowaKompensata"_s);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), u"Nowa kompensata"_s);
    QString report;
    // -1 cannot be a record count, so a wizard that never appeared is not mistaken for an empty
    // list.
    int listed = -1;
    WhenModalShown([&](QWidget *window) {
        auto *wizard = qobject_cast<TEKompens3_Wizard *>(window);
        ASSERT_NE(wizard, nullptr);
        EXPECT_EQ(wizard->windowTitle(), TEKompens3_Wizard::Caption);
        // The proposed periods are checked first, since SetPeriods overwrites them below.
        const Kompensata3::TPeriods defaults = Kompensata3::DefaultPeriods(QDate::currentDate());
        EXPECT_EQ(wizard->Periods().ReturnsFrom, defaults.ReturnsFrom);
        EXPECT_EQ(wizard->Periods().SalesTo, defaults.SalesTo);
        EXPECT_TRUE(SavePicture(wizard, u"EKompens3_Termin.png"_s));
        EXPECT_TRUE(SaveLargePicture(wizard, u"EKompens3_Termin_large.png"_s));
        const QDate today = QDate::currentDate();
        // The first pair of dates bounds the returns, the second the sales. Today alone takes in
        // ZW 1, and the five days back take in FV 1, which is two days old.
        wizard->SetPeriods({today, today, today.addDays(-5), today});
        wizard->ButtonNext->click();
        ASSERT_EQ(wizard->CurrentPage(), TEKompens3_Wizard::JvWPKontrah);
        // Read inside the handler, while the wizard and its dataset are open, and compared after
        // the action has returned.
        listed = wizard->Counterparties()->RecordCount();
        wizard->GridKontrahenci->setFocus();
        auto *all = wizard->findChild<QAction *>(u"ActionZaznaczWszystkie"_s);
        ASSERT_NE(all, nullptr);
        EXPECT_EQ(all->shortcut(), QKeySequence(u"Ctrl+Shift+T"_s));
        all->trigger();
        EXPECT_EQ(wizard->Counterparties()->FieldByName(u"checked"_s)->AsString(), u"1"_s);
        EXPECT_TRUE(SavePicture(wizard, u"EKompens3_Kontrah.png"_s));
        EXPECT_TRUE(SaveLargePicture(wizard, u"EKompens3_Kontrah_large.png"_s));
        wizard->ButtonNext->click();
        // The report has to be taken before Finish closes the wizard.
        report = wizard->Raport->toPlainText();
        EXPECT_TRUE(SavePicture(wizard, u"EKompens3_Raport.png"_s));
        wizard->ButtonFinish->click();
    });
    action->trigger();
    EXPECT_EQ(listed, 1);
    // The correction's number is given out during the run, so the expected report line is built
    // from the database rather than from a fixed text.
    const QString number = probe(u"SELECT nrdokfin FROM opng WHERE rodzaj = 3"_s);
    EXPECT_EQ(report, Kompensata3::MadeLine(number, u"Odbiorca"_s)) << shown().toStdString();
    // The same sum as for a single return, -4 x 3 = -12 against {FV1}. In addition GUID_orig ties
    // the correction's line to the return it came from, {ZW}.
    EXPECT_EQ(probe(u"SELECT CONCAT_WS('|', N.korektaGUID, N.korektatytulem, CAST(P.ilosc AS DOUBLE), "
                    "CAST(P.wartnet AS DOUBLE), P.GUID_orig) FROM opng N JOIN oppo P ON P.GUIDNg = N.GUID "
                    "WHERE N.rodzaj = 3"_s),
              u"{FV1}|Kompensata zwrotów|-4|-12|{ZW}"_s);
}

// Cancelled on the periods page, or with nobody checked: nothing is made.
TEST_F(OperacjeCorrectionActions, TheCompensationWizardMakesNothingUnasked)
{
    auto w = open(u"FV 1"_s);
    ASSERT_NE(w, nullptr);
    auto *action = w->findChild<QAction *>(u"ActionNowaKompensata"_s);
    ASSERT_NE(action, nullptr);
    // The first run is cancelled on the opening page; the second, below, goes through to the end
    // with no counterparty checked.
    WhenModalShown([](QWidget *window) {
        auto *wizard = qobject_cast<TEKompens3_Wizard *>(window);
        ASSERT_NE(wizard, nullptr);
        wizard->ButtonCancel->click();
    });
    action->trigger();
    // Starts as a question mark so that the empty report expected below proves the report page was
    // read.
    QString report = u"?"_s;
    WhenModalShown([&](QWidget *window) {
        auto *wizard = qobject_cast<TEKompens3_Wizard *>(window);
        ASSERT_NE(wizard, nullptr);
        const QDate today = QDate::currentDate();
        // A backward period is refused and the page stays.
        wizard->SetPeriods({today, today.addDays(-1), today.addDays(-5), today});
        // The returns would end a day before they begin. The wizard stays open on the same page,
        // so the handler can correct the dates and go on.
        wizard->ButtonNext->click();
        EXPECT_EQ(wizard->CurrentPage(), TEKompens3_Wizard::JvWPTermin);
        wizard->SetPeriods({today, today, today.addDays(-5), today});
        wizard->ButtonNext->click();
        ASSERT_EQ(wizard->CurrentPage(), TEKompens3_Wizard::JvWPKontrah);
        // Next is pressed with the list left unchecked: the report page still comes, but without a
        // line.
        wizard->ButtonNext->click();
        report = wizard->Raport->toPlainText();
        wizard->ButtonFinish->click();
    });
    action->trigger();
    EXPECT_EQ(report, QString());
    EXPECT_EQ(shownCount(u"Początek okresu nie może być późniejszy niż jego koniec."_s), 1) << shown().toStdString();
    // One count covers both runs, the cancelled one and the one with nobody checked.
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM opng WHERE rodzaj = 3"_s), u"0"_s);
}

// The checked invoice gets a correction to its milk's card rate (8 %): its
// 30 net taken off at 23 % and put on at 8 %; with nothing checked the user
// is told and nothing is made.
TEST_F(OperacjeCorrectionActions, TheCheckedDocumentsRatesAreCorrectedFromTheRegister)
{
    // The card moves to code 16 while the invoice line keeps 15. This difference is what the
    // correction has to make up.
    exec("UPDATE TowrNg SET Vat = 16 WHERE GUID = '{T1}'");
    auto w = open(u"FV 1"_s);
    ASSERT_NE(w, nullptr);
    auto *action = w->findChild<QAction *>(u"ActionKorektaStawkiVatDlaZaznaczonych"_s);
    ASSERT_NE(action, nullptr);
    QMenu *corrections = w->findChild<QMenu *>(u"MenuKorekty"_s);
    ASSERT_NE(corrections, nullptr);
    EXPECT_TRUE(corrections->actions().contains(action)) << "offered under \"Korekty\"";
    // The register stands on FV 1, but being the current row does not count as being checked.
    action->trigger();
    EXPECT_EQ(shownCount(QString::fromUtf8(OperacjeCorrectionTexts::NothingChecked)), 1) << shown().toStdString();
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM opng WHERE rodzaj = 3"_s), u"0"_s);

    // Checks the current row, FV 1.
    w->FGL->ToggleCheck(false);
    action->trigger();
    // Quantity and net stay 0 because only the tax changes: 30 x 8 % = 2.4 replaces 30 x 23 % =
    // 6.9, a difference of -4.5. The header shows both halves, -30 and -6.9 in the columns ending
    // in 10, 30 and 2.4 in those ending in 11.
    EXPECT_EQ(probe(u"SELECT CONCAT_WS('|', N.korektaGUID, N.korektatytulem, P.idnvat, CAST(P.ilosc AS DOUBLE), "
                    "CAST(P.wartnet AS DOUBLE), CAST(P.wartvat AS DOUBLE), CAST(N.vat AS DOUBLE), "
                    "CAST(N.tabwartnetto10 AS DOUBLE), CAST(N.tabwartvat10 AS DOUBLE), CAST(N.tabwartnetto11 AS DOUBLE), "
                    "CAST(N.tabwartvat11 AS DOUBLE)) FROM opng N JOIN oppo P ON P.GUIDNg = N.GUID WHERE N.rodzaj = 3"_s),
              u"{FV1}|Korekta stawki VAT|16|0|0|-4.5|-4.5|-30|-6.9|30|2.4"_s)
        << shown().toStdString();
    EXPECT_EQ(w->Shell()->GetDataSet()->FieldByName(u"nrdokfin"_s)->AsString(), u"FV 1"_s) << "the row it stood on";
}

}   // namespace
