// The orders register's print entries over orders on the server: the print
// menu of the register's place prints the chosen entry's scenario for the
// current order, tells when the place has no prints or the entry no scenario.

#include "orders/register/windows/F_DBCZamowienia.h"
#include "orders/documents/D_Zamowienia.h"
#include "orders/register/OrderTransfers.h"

#include "bases/PopupPresenterItems.h"
#include "bases/PrintMenu.h"
#include "services/PresentRep.h"
#include "support/FakeServices.h"
#include "support/StubPresentRep.h"
#include "support/WorkFixture.h"

#include "core/DateTime.h"
#include "settings/RegKelt.h"
#include "settlements/statements/FormsProgram.h"

#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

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

TEST_F(OrdersRegisterPrints, TheCheckedOrdersTransferFormsGoToTheFormsProgram)
{
    conn->ExecuteDirect(u"INSERT INTO zmng (idn, GUID, rodzaj, status, nrzamw, kontrsymbol, netto, ilepoz, idnmagazyn, "
                        "datawystaw, terminrealizacji) VALUES (2, '{O2}', 27, 0, 'ZM OO/000002/2026', 'BALTMET', 5, 1, "
                        "1, CURDATE(), CURDATE())"_s);
    conn->ExecuteDirect(u"DELETE FROM kontrah WHERE GUID = '{ORP-K}'"_s);
    conn->ExecuteDirect(u"INSERT INTO kontrah (idn, GUID, symbol, nazwa, NazwaMiasta, ulica) VALUES "
                        "(9201, '{ORP-K}', 'BALTMET', 'Baltmet sp. z o.o.', 'Gdynia', 'Portowa 3')"_s);
    conn->ExecuteDirect(u"UPDATE zmng SET kontrGUID = '{ORP-K}'"_s);
    window->Initialize();
    module->ShellZamowienia->Refresh(false);
    // Nothing checked: told, no question asked.
    EXPECT_FALSE(window->PrintOrderTransfers());
    EXPECT_TRUE(calls().contains(u"Message:"_s + TOrderTransfers::NothingCheckedText)) << calls().join(u'\n').toStdString();
    EXPECT_TRUE(calls().filter(u"EditDate:"_s).isEmpty());

    QTemporaryDir forms;
    QFile program(forms.filePath(TFormsProgram::ProgramName));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\n");
    program.close();
    program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
    QStringList started;
    TFormsProgram::Runner = [&started](const QString &p, const QStringList &a, bool) {
        started << p + u'|' + a.join(u' ');
        return true;
    };
    RegKelt()->WriteString(u"KatalogProgramyIPS"_s, forms.path(), u"Eksport"_s);
    RegKelt()->WriteString(TOrderTransfers::BaseAccountKey, u"61 1090 1014 0000 0712 1981 2874"_s,
                           TOrderTransfers::BaseAccountPath);
    for (const char *g : {"{OO}", "{O2}"}) {
        ASSERT_TRUE(module->ShellZamowienia->LocateKey(Variant(QString::fromLatin1(g))));
        module->ShellZamowienia->CheckRow(module->ShellZamowienia->CheckMode, module->ShellZamowienia->CheckFieldName);
    }
    // A cancelled question ends the run without a file.
    calls().clear();
    EXPECT_FALSE(window->PrintOrderTransfers());
    EXPECT_EQ(calls().filter(u"EditDate:"_s).size(), 1);
    EXPECT_FALSE(QFile::exists(forms.filePath(TFormsProgram::DefaultFileName)));
    // November to January: three forms for each of the two orders.
    services.Screen->Values.push_back(Variant::FromDateTime(QDateToDateTime({2026, 11, 15})));
    services.Screen->Values.push_back(Variant::FromDateTime(QDateToDateTime({2027, 1, 2})));
    EXPECT_TRUE(window->PrintOrderTransfers()) << calls().join(u'\n').toStdString();
    EXPECT_TRUE(calls().contains(u"EditDate:"_s + TOrderTransfers::FromQuestion + u'|' +
                                 QDate::currentDate().toString(u"yyyy-MM-dd"_s)))
        << calls().join(u'\n').toStdString();
    QFile file(forms.filePath(TFormsProgram::DefaultFileName));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("Count=6")) << text.constData();
    EXPECT_EQ(text.count("Symbol=bpw4_1"), 6);
    EXPECT_TRUE(text.contains("p9=Baltmet sp. z o.o.")) << text.constData();
    EXPECT_EQ(started.size(), 1);
    EXPECT_TRUE(calls().filter(u"Error:"_s).isEmpty()) << calls().join(u'\n').toStdString();
    TFormsProgram::Runner = nullptr;
    RegKelt()->WriteString(u"KatalogProgramyIPS"_s, TFormsProgram::DefaultFolder, u"Eksport"_s);
    RegKelt()->WriteString(TOrderTransfers::BaseAccountKey, QString(), TOrderTransfers::BaseAccountPath);
}
