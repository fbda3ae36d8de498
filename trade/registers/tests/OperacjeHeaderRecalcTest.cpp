// The header values of stored documents counted again from their positions
// from the operations register's "Dane": the current document and every
// document of the view, a classic one by the sales data module, an
// edit-copy one on its copy; the sums the server keeps of the positions
// judge.

#include "trade/registers/tests/OperationsRegisterOpen.h"
#include "trade/registers/tests/RegisterUserFixture.h"
#include "trade/registers/windows/F_DBCSprzedaz.h"
#include "trade/registers/windows/OperacjeHeaderRecalc.h"
#include "trade/sales/D_Sprzedaz.h"

#include "appmodules/ModuleClasses.h"
#include "db/Field.h"
#include "dialogs/FProgressWizard.h"
#include "services/ProgressWizard.h"
#include "support/ModalDriver.h"

#include <QAction>
#include <QDialog>
#include <QListWidget>
#include <QMenu>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

// Fixture for recounting headers. SetUp and TearDown call DocumentController directly and put the
// register user's part in between by hand, because the warehouse, counterparty and goods have to
// be inserted after the base is ready and before the user is set up. Whoever changes one of the
// two methods must keep the other its mirror image.
class OperacjeHeaderRecalc : public RegisterUserFixture {
protected:
    void SetUp() override
    {
        DocumentController::SetUp();
        for (const char *t : {"Magazyny", "oppo_mag"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        exec("INSERT INTO Magazyny (IdnMagazynu, Opis, symbol) VALUES (1, 'Główny', 'MG')");
        exec("INSERT INTO kontrah (GUID, Nazwa, Symbol, nip) VALUES ('{K1}', 'Odbiorca Sp. z o.o.', 'ODB', "
             "'5250000000')");
        exec("INSERT INTO TowrNg (GUID, Symbol, Nazwa, Vat, usluga, deleted) VALUES "
             "('{G1}', 'A1', 'Gwoździe', 15, 0, 0), ('{G2}', 'A2', 'Śruby', 15, 0, 0)");
        SetUpRegisterUser();
    }
    void TearDown() override
    {
        // The data modules go first, while the connection they work on still exists.
        ApplicationModules().DestroyAll();
        TearDownRegisterUser();
        DocumentController::TearDown();
    }
    // Makes the sales data module on the first call and hands it to ApplicationModules(), which
    // owns it from then on; later calls give the same one. The caller must not delete it.
    TDSprzedaz *module()
    {
        if (!DSprzedaz())
            ApplicationModules().Adopt(std::make_unique<TDSprzedaz>(), u"DSprzedaz"_s);
        return DSprzedaz();
    }
    std::unique_ptr<TFDBCSprzedaz> open() { return OpenOperationsRegister(); }
};

}   // namespace

// "Uzgodnij wartości operacji" and "Przelicz nagłówki operacji w widoku,":
// the header's net, VAT and gross counted again from the positions and
// saved, a classic document by the sales data module, an edit-copy one on
// its copy (dropped after); the view's run lists what it could not do.
TEST_F(OperacjeHeaderRecalc, HeaderValuesAreCountedAgainFromThePositions)
{
    // Both headers are wrong on purpose, 999 and 555 net, so that a correct value can only come
    // from a recount. Calc_Ver is what sets the two apart: 0 for the classic {H1}, 3 for {H2},
    // which is recounted on a copy.
    exec("INSERT INTO opng (idn, GUID, rodzaj, ugrpGUID, nrdokfin, kontrGUID, kontrsymbol, zmagazynu, datawystaw, kurs, "
         "netto, vat, brutto, Calc_Ver, deleted) VALUES "
         "(31, '{H1}', 1, '{G1}', 'FV 31', '{K1}', 'ODB', 1, CURDATE(), 1, 999, 0, 999, 0, 0), "
         "(32, '{H2}', 1, '{G1}', 'FV 32', '{K1}', 'ODB', 1, CURDATE(), 1, 555, 1, 556, 3, 0)");
    // The sums to be reached: {H1} has 20 + 15 = 35 net, 4.60 + 3.45 = 8.05 VAT and 24.60 + 18.45
    // = 43.05 gross; {H2} has 10, 2.30 and 12.30.
    exec("INSERT INTO oppo (GUID, GUIDNg, idnoper, idnOperfin, lp, rodzaj, idntowr, towrsymb, ilosc, cenanet, idnvat, "
         "kurs, wartnet, wartvat, wartbrt, zmagazynu) VALUES "
         "('{H1a}', '{H1}', 31, 31, 1, 1, '{G1}', 'A1', 2, 10, 15, 1, 20, 4.6, 24.6, 1), "
         "('{H1b}', '{H1}', 31, 31, 2, 1, '{G2}', 'A2', 3, 5, 15, 1, 15, 3.45, 18.45, 1), "
         "('{H2a}', '{H2}', 32, 32, 1, 1, '{G1}', 'A1', 1, 10, 15, 1, 10, 2.3, 12.3, 1)");
    const auto totals = [this](const char *guid) {
        return probe(u"SELECT CONCAT_WS('|', netto, vat, brutto) FROM opng WHERE GUID = '%1'"_s.arg(
            QString::fromLatin1(guid)));
    };
    // Gives the sums in the same text form as totals, so the two can be compared directly and the
    // server's own addition is the judge.
    const auto positions = [this](const char *guid) {
        return probe(u"SELECT CONCAT_WS('|', SUM(wartnet), SUM(wartvat), SUM(wartbrt)) FROM oppo WHERE GUIDNg = '%1'"_s
                         .arg(QString::fromLatin1(guid)));
    };
    // The classic document is recounted by this module, so it has to exist before the action is
    // triggered.
    module();
    auto w = open();
    ASSERT_NE(w, nullptr);
    QAction *current = nullptr, *view = nullptr;
    // Looks through the actions of the "Dane" menu itself, so the test also fails when an action
    // exists but is not offered there.
    for (QAction *a : w->MenuDane->actions()) {
        if (a->objectName() == u"ActionUzgodnijWartosciOperacji"_s)
            current = a;
        else if (a->objectName() == u"ActionUzgodnijWartosciOperacjiwWidoku"_s)
            view = a;
    }
    ASSERT_TRUE(current && view);
    ASSERT_TRUE(w->LocateDocument(u"{H1}"_s));
    current->trigger();
    EXPECT_EQ(totals("{H1}"), u"35.0000|8.0500|43.0500"_s) << shown().toStdString();
    EXPECT_EQ(totals("{H1}"), positions("{H1}"));
    EXPECT_EQ(w->Shell()->GetDataSet()->FieldByName(u"GUID"_s)->AsString(), u"{H1}"_s) << "back on the row";
    EXPECT_EQ(totals("{H2}"), u"555.0000|1.0000|556.0000"_s) << "only the current document";

    // Spoils the header that was just put right; otherwise the run over the view would have
    // nothing to prove on {H1}.
    exec("UPDATE opng SET netto = 1, vat = 1, brutto = 1 WHERE GUID = '{H1}'");
    InstallProgressWizards();
    // A scope guard, because a failed ASSERT leaves the test early and the installed wizards would
    // otherwise stay for the next test.
    const auto uninstall = qScopeGuard([] {
        ResetProgressWizard();
        Services::Install<IProgressWizards>(nullptr);
    });
    QStringList lines;
    // Set before the run, which waits for its modal window. It copies the listed lines while the
    // window still exists and then accepts it, so that the run can finish.
    WhenModalShown([&lines](QWidget *d) {
        if (auto *list = d->findChild<QListWidget *>())
            for (int i = 0; i < list->count(); ++i)
                lines << list->item(i)->text();
        if (auto *dialog = qobject_cast<QDialog *>(d))
            dialog->done(QDialog::Accepted);
    });
    QStringList errors;
    // Read before the run, which has to report as many recounted documents as the view has rows.
    const int rows = w->Shell()->GetDataSet()->RecordCount();
    EXPECT_EQ(RecalculateViewHeaders(w.get(), &errors), rows) << errors.join(u'\n').toStdString();
    EXPECT_EQ(totals("{H1}"), u"35.0000|8.0500|43.0500"_s);
    EXPECT_EQ(totals("{H2}"), u"10.0000|2.3000|12.3000"_s);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM opng_e"_s), u"0"_s) << "no copy left";
    // The line is expected for document 32 of ODB. The date is asked of the server, as its
    // CURDATE() also dated the document, so a different local clock does no harm.
    EXPECT_TRUE(lines.join(u'\n').contains(RecalcViewLine.arg(probe(u"SELECT CURDATE()"_s), u"32"_s, u"ODB"_s)))
        << lines.join(u'\n').toStdString();
}
