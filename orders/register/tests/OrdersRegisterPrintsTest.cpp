// The orders register's print entries over orders on the server: the print
// menu of the register's place prints the chosen entry's scenario for the
// current order, tells when the place has no prints or the entry no scenario.

#include "orders/register/windows/F_DBCZamowienia.h"
#include "orders/documents/D_Zamowienia.h"

#include "bases/PopupPresenterItems.h"
#include "bases/PrintMenu.h"
#include "services/PresentRep.h"
#include "support/FakeServices.h"
#include "support/StubPresentRep.h"
#include "support/WorkFixture.h"

#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

// Notes the scenario, key and mode of each request.
class NotingPresenter : public StubPresentRep {
public:
    explicit NotingPresenter(QStringList *Notes) : m_notes(Notes) {}
    bool PresentForGUID(const QString &Scenario, const QString &GUID, TPresentMode Mode, const Variant &,
                        const Variant &, const QString &) override
    {
        *m_notes << Scenario + u'|' + GUID + u'|' + QString::number(int(Mode));
        return true;
    }

private:
    QStringList *m_notes;
};

class NotingPresenters : public IPresentReps {
public:
    std::unique_ptr<IPresentRep> Make(const QString &Kind) override
    {
        Kinds << Kind;
        return std::make_unique<NotingPresenter>(&Notes);
    }
    QStringList Kinds, Notes;
};

class OrdersRegisterPrints : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        for (const char *sql : {"DELETE FROM zmng", "DELETE FROM zmpo",
                                "DELETE FROM sys_menu WHERE miejsceguid = '{B7C3F0A2-3000-4E21-9C1D-5A0D0E2A3000}'"})
            conn->ExecuteDirect(QString::fromUtf8(sql));
        LogProgramSession();
        Services::Install<IUser>(std::make_shared<FakeUser>(u"ewa"_s));
        conn->ExecuteDirect(u"INSERT INTO zmng (idn, GUID, rodzaj, status, nrzamw, kontrsymbol, netto, ilepoz, "
                            "idnmagazyn, datawystaw, terminrealizacji) VALUES (1, '{OO}', 27, 0, "
                            "'ZM OO/000001/2026', 'BALTMET', 10, 1, 1, CURDATE(), CURDATE())"_s);
        module = std::make_unique<TDZamowienia>();
        module->cdsZmNg->SetSQLConnection(conn.get());
        module->SetView(0);
        window = std::make_unique<TFDBCZamowienia>(module.get());
        window->SetShell(module->ShellZamowienia);
        window->resize(1000, 560);
        window->show();
        window->Activated();
        Services::Install<IPresentReps>(presenters);
    }
    void TearDown() override
    {
        Services::Install<IPresentReps>(nullptr);
        window.reset();
        module.reset();
        conn->ExecuteDirect(u"DELETE FROM sys_menu WHERE idn IN (930001, 930002)"_s);
        WorkFixture::TearDown();
    }
    QStringList &calls() { return services.Screen->Calls; }

    std::shared_ptr<NotingPresenters> presenters = std::make_shared<NotingPresenters>();
    std::unique_ptr<TDZamowienia> module;
    std::unique_ptr<TFDBCZamowienia> window;
};

}   // namespace

TEST_F(OrdersRegisterPrints, ThePlacesPrintMenuPrintsTheChosenScenarioForTheCurrentOrder)
{
    window->Initialize();
    // The entry stands in the register's print and preview menus.
    QMenu preview;
    window->PresenterItems->FillMenu(pkPreviewKind, &preview);
    QStringList captions;
    for (QAction *a : preview.actions())
        captions << a->text();
    EXPECT_TRUE(captions.filter(u"Wydruki zamówień..."_s).size() == 1) << captions.join(u'|').toStdString();
    // No rows for the place yet: told, nothing printed.
    window->ExecuteReportById(TFDBCZamowienia::PlacePrintsReport, pkPreviewKind, Variant());
    EXPECT_TRUE(calls().contains(u"Info:"_s + TPrintMenu::NoRowsMessage)) << calls().join(u'\n').toStdString();
    EXPECT_TRUE(presenters->Notes.isEmpty());
    conn->ExecuteDirect(u"INSERT INTO sys_menu (idn, GUID, parentGUID, miejsceguid, caption, scenario, lp) VALUES "
                        "(930001, '{ZM-M1}', '', '{B7C3F0A2-3000-4E21-9C1D-5A0D0E2A3000}', 'Zamówienie', "
                        "'STZTMGZM_ZM', 1), (930002, '{ZM-M2}', '', '{B7C3F0A2-3000-4E21-9C1D-5A0D0E2A3000}', "
                        "'Bez scenariusza', '', 2)"_s);
    const QString current = window->Module()->CurrentGUID();
    ASSERT_EQ(current, u"{OO}"_s);
    services.Screen->Values.push_back(Variant(930001));
    window->ExecuteReportById(TFDBCZamowienia::PlacePrintsReport, pkPreviewKind, Variant());
    EXPECT_TRUE(calls().contains(u"ChoosePrintReport:Wybierz podgląd wydruku"_s)) << calls().join(u'\n').toStdString();
    EXPECT_EQ(presenters->Kinds.value(0), PresentRepDocuments);
    EXPECT_EQ(presenters->Notes, QStringList{u"STZTMGZM_ZM|{OO}|"_s + QString::number(int(pmPreview))});
    // An entry without a scenario says so and prints nothing.
    services.Screen->Values.push_back(Variant(930002));
    window->ExecuteReportById(TFDBCZamowienia::PlacePrintsReport, pkPrintKind, Variant());
    EXPECT_EQ(presenters->Notes.size(), 1);
    EXPECT_EQ(calls().filter(u"nie ma przypisanego scenariusza"_s).size(), 1) << calls().join(u'\n').toStdString();
}
