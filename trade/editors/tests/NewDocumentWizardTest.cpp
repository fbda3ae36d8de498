// The new-document wizard against the real server: its pages follow the
// server's switches of each kind, every choice lands in the new document's
// record and the header of its edit copy, OK leads to a numbered document,
// and a cancel drops the copy; the record and the wizard's procedure as
// another station or a hostile caller holding the program's account would
// use them.

#include "EditCopyServerFixture.h"

#include "trade/editors/C_OpngE.h"
#include "trade/editors/NgEWizard.h"

#include "support/FakeServices.h"
#include "support/ModalDriver.h"
#include "support/Picture.h"

#include "trade/editors/windows/ENgEDocument.h"
#include "trade/editors/windows/ENgE_Wizard.h"

#include "grids/JDBGrid.h"
#include "ui/Button.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTest>

#include "connection/SqlWork.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"

namespace {

const QString WizardBuyer = QStringLiteral("{00000000-0000-0000-0000-0000000000B1}");
const QString WizardBlocked = QStringLiteral("{00000000-0000-0000-0000-0000000000B2}");
const QString WizardPerson = QStringLiteral("{00000000-0000-0000-0000-0000000000B9}");

class WizardWork : public TSqlWork {
public:
    QStringList Sent;
    int ExecSQLText(const QString &sql) override
    {
        Sent << sql;
        return TSqlWork::ExecSQLText(sql);
    }
    TClientDataSet *OpenQuery(const QString &sql, const TParams *params) override
    {
        Sent << sql;
        return TSqlWork::OpenQuery(sql, params);
    }
};

class NewDocumentWizard : public EditCopyServerSuite {
protected:
    static void SetUpTestSuite()
    {
        EditCopyServerSuite::SetUpTestSuite();
        auto admin = AdminConnection();
        admin->ExecuteDirect(QStringLiteral("INSERT IGNORE INTO Magazyny (IdnMagazynu, Opis, symbol, primarymag) VALUES "
                                            "(1, 'Magazyn główny', 'MG', 1), (2, 'Magazyn Gdynia', 'GD', 0)"));
        admin->ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa, nip) VALUES ('%1', 'ODBIORCA', "
                                            "'Odbiorca sp. z o.o.', '5260001246'), ('%2', 'ZABLOK', 'Zablokowany', '')")
                                 .arg(WizardBuyer, WizardBlocked));
        admin->ExecuteDirect(QStringLiteral("UPDATE kontrah SET Blokujsprzedaz = 1 WHERE GUID = '%1'").arg(WizardBlocked));
    }
    void SetUp() override
    {
        st = LoggedOn(WizardPerson, QStringLiteral("ewa"));
        work = std::make_shared<WizardWork>();
        work->SetConnectionIfSQL(st.conn.get());
        SetConnectSupport(work);
        saved = NgEWizardDialog();
    }
    void TearDown() override
    {
        NgEWizardDialog() = saved;
        SetConnectSupport(nullptr);
        AdminConnection()->ExecuteDirect(QStringLiteral("UPDATE Magazyny SET Status = 0"));
    }
    QHash<QString, QString> header(const QString &g) const
    {
        return Row(*AdminConnection(), QStringLiteral("SELECT r.rodzaj, OpTyp, i_waluta, i_magazyn1_kasa, i_magazyn2, "
                                                      "i_kontrGUID, i_fvrudowz, i_calc_ver, h.waluta, h.zmagazynu, "
                                                      "h.domagazynu, h.kontrGUID, h.KontrNazwa, h.FVRUdoWZ, h.Calc_Ver, "
                                                      "h.rodzaj AS h_rodzaj FROM ng_e_rec r JOIN opng_e h ON h.GUID = "
                                                      "r.GUID WHERE r.GUID = '%1'")
                                           .arg(g));
    }
    static QStringList enabledPages(const TNgEWizard &w)
    {
        QStringList pages;
        for (int p = 0; p < TNgEWizard::wpCount; ++p)
            if (w.Enabled(p))
                pages << w.Title(p);
        return pages;
    }

    FakeServicesScope services;
    Station st;
    std::shared_ptr<WizardWork> work;
    std::function<bool(TNgEWizard &)> saved;
};

// A sales invoice through every page the server asks for: group, kind,
// currency, attachment, issuing warehouse and counterparty; the kind's
// pages and Finish follow its switches, every choice reaches the copy's
// header, and the copy's apply gives a numbered document.
TEST_F(NewDocumentWizard, AnInvoiceThroughItsPagesBecomesANumberedDocument)
{
    const QString g = NewGuid();
    QStringList pages;
    NgEWizardDialog() = [&](TNgEWizard &w) {
        EXPECT_TRUE(w.Enabled(TNgEWizard::wpGrupa));
        w.List(TNgEWizard::wpGrupa)->Locate(QStringLiteral("OpTyp"), Variant(0));
        EXPECT_TRUE(w.LeavePage(TNgEWizard::wpGrupa));
        EXPECT_TRUE(w.List(TNgEWizard::wpOperacje)->Locate(QStringLiteral("rodzaj"), Variant(1)));
        w.KindChanged();
        pages = enabledPages(w);
        EXPECT_EQ(w.LastPage(), int(TNgEWizard::wpKontrahent));
        EXPECT_TRUE(w.LeavePage(TNgEWizard::wpOperacje));
        w.SetForeignCurrency(true);
        EXPECT_TRUE(w.List(TNgEWizard::wpInternational)->Locate(QStringLiteral("idn"), Variant(840)));
        EXPECT_TRUE(w.LeavePage(TNgEWizard::wpInternational));
        w.SetAttachment(1);
        EXPECT_TRUE(w.LeavePage(TNgEWizard::wpZalacznik));
        EXPECT_TRUE(w.List(TNgEWizard::wpMagFrom)->Locate(QStringLiteral("idnMagazynu"), Variant(2)));
        EXPECT_TRUE(w.LeavePage(TNgEWizard::wpMagFrom));
        // A blocked counterparty keeps the wizard on its page.
        EXPECT_TRUE(w.List(TNgEWizard::wpKontrahent)->Locate(QStringLiteral("GUID"), Variant(WizardBlocked)));
        EXPECT_FALSE(w.LeavePage(TNgEWizard::wpKontrahent));
        EXPECT_TRUE(w.List(TNgEWizard::wpKontrahent)->Locate(QStringLiteral("GUID"), Variant(WizardBuyer)));
        EXPECT_TRUE(w.LeavePage(TNgEWizard::wpKontrahent));
        return true;
    };
    ASSERT_TRUE(ExecuteNgEWizard(QStringLiteral("STZTMG"), g, -1, -1));
    EXPECT_EQ(pages, (QStringList{QStringLiteral("Grupa operacji"), QStringLiteral("Wybór operacji"),
                                  QStringLiteral("Wybór waluty operacji"), QStringLiteral("Pozycje dokumentu"),
                                  QStringLiteral("Wybór magazynu rozchodowego"), QStringLiteral("Wybór kontrahenta")}));
    EXPECT_EQ(services.Screen->Calls.filter(QStringLiteral("ZABLOK")).size(), 1)
        << services.Screen->Calls.join(u'|').toStdString();
    const auto h = header(g);
    EXPECT_EQ(h.value(QStringLiteral("rodzaj")), QStringLiteral("1"));
    EXPECT_EQ(h.value(QStringLiteral("h_rodzaj")), QStringLiteral("1"));
    EXPECT_EQ(h.value(QStringLiteral("OpTyp")), QStringLiteral("0"));
    EXPECT_EQ(h.value(QStringLiteral("i_calc_ver")), QStringLiteral("4"));
    EXPECT_EQ(h.value(QStringLiteral("Calc_Ver")), QStringLiteral("4"));
    EXPECT_EQ(h.value(QStringLiteral("waluta")), QStringLiteral("840"));
    EXPECT_EQ(h.value(QStringLiteral("FVRUdoWZ")), QStringLiteral("1"));
    EXPECT_EQ(h.value(QStringLiteral("zmagazynu")), QStringLiteral("2"));
    EXPECT_EQ(h.value(QStringLiteral("kontrGUID")), WizardBuyer);
    EXPECT_EQ(h.value(QStringLiteral("KontrNazwa")), QStringLiteral("Odbiorca sp. z o.o."));

    // OK: the caller starts the copy again (kept) and the editor saves it.
    EXPECT_EQ(TShellOpngE::InitEdit(g, QStringLiteral("INSERT")), 0);
    st->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Apply', '%1', '', '1')").arg(g));
    const auto doc = Row(*AdminConnection(), QStringLiteral("SELECT rodzaj, nrdokfin, deleted, kontrGUID, waluta, zmagazynu "
                                                            "FROM opng WHERE GUID = '%1'")
                                                 .arg(g));
    ASSERT_FALSE(doc.isEmpty());
    EXPECT_FALSE(doc.value(QStringLiteral("nrdokfin")).isEmpty());
    EXPECT_EQ(doc.value(QStringLiteral("deleted")), QStringLiteral("0"));
    EXPECT_EQ(doc.value(QStringLiteral("kontrGUID")), WizardBuyer);
    EXPECT_EQ(doc.value(QStringLiteral("zmagazynu")), QStringLiteral("2"));
    TShellOpngE::Let(QStringLiteral("Clear"), g, QString(), QString());
}

// The wizard's window over the server's lists and the new document's
// window after it, as pictures at the normal and a large font.
TEST_F(NewDocumentWizard, ThePagesAndTheDocumentAsPictures)
{
    const QString g = NewGuid();
    NgEWizardDialog() = [&](TNgEWizard &w) {
        TENgE_Wizard window(w);
        window.show();
        window.SetCurrentPage(TNgEWizard::wpGrupa);
        EXPECT_TRUE(SavePicture(&window, QStringLiteral("nge_wizard_groups.png")));
        w.List(TNgEWizard::wpGrupa)->Locate(QStringLiteral("OpTyp"), Variant(0));
        window.ButtonNext->click();
        EXPECT_EQ(window.CurrentPage(), int(TNgEWizard::wpOperacje));
        EXPECT_TRUE(window.Tymczasowa->isVisible());
        EXPECT_TRUE(SavePicture(&window, QStringLiteral("nge_wizard_kinds.png")));
        window.ButtonNext->click();
        EXPECT_EQ(window.CurrentPage(), int(TNgEWizard::wpInternational));
        window.Foreign->setChecked(true);
        EXPECT_TRUE(window.Grid(TNgEWizard::wpInternational)->isVisible());
        EXPECT_TRUE(SavePicture(&window, QStringLiteral("nge_wizard_currency.png")));
        window.PlnOnly->setChecked(true);
        window.ButtonNext->click();
        window.ButtonNext->click();
        window.ButtonNext->click();
        EXPECT_EQ(window.CurrentPage(), int(TNgEWizard::wpKontrahent));
        EXPECT_TRUE(window.ButtonFinish->isVisible());
        w.List(TNgEWizard::wpKontrahent)->Locate(QStringLiteral("GUID"), Variant(WizardBuyer));
        EXPECT_TRUE(SaveLargePicture(&window, QStringLiteral("nge_wizard_counterparty_large.png")));
        window.ButtonFinish->click();
        return window.ModalResult() == mrOk;
    };
    ASSERT_TRUE(ExecuteNgEWizard(QStringLiteral("STZTMG"), g, -1, -1));
    EXPECT_EQ(header(g).value(QStringLiteral("kontrGUID")), WizardBuyer);
    EXPECT_EQ(header(g).value(QStringLiteral("waluta")), QStringLiteral("0"));
    ASSERT_EQ(TShellOpngE::InitEdit(g, QStringLiteral("INSERT")), 0);
    {
        TENgEDocument doc(g);
        doc.show();
        EXPECT_TRUE(doc.HeaderInfo->text().contains(QStringLiteral("Odbiorca sp. z o.o.")));
        EXPECT_TRUE(SavePicture(&doc, QStringLiteral("nge_document.png")));
        EXPECT_TRUE(SaveLargePicture(&doc, QStringLiteral("nge_document_large.png")));
        EXPECT_TRUE(doc.Save());
    }
    EXPECT_FALSE(Value(*AdminConnection(), QStringLiteral("SELECT nrdokfin FROM opng WHERE GUID = '%1' AND deleted = 0").arg(g))
                     .isEmpty());
}

// The pages follow the server's switches: PLN whatever currency row is
// current; a transfer asks both warehouses and never offers the issuing one
// as receiving; a single group is written without its page; one warehouse
// makes its page a switch 2 (not asked, written at completion) and a kind
// with nothing else to ask finishes on the kinds page.
TEST_F(NewDocumentWizard, PagesFollowTheServersSwitches)
{
    {
        SCOPED_TRACE("PLN");
        const QString g = NewGuid();
        NgEWizardDialog() = [&](TNgEWizard &w) {
            w.List(TNgEWizard::wpGrupa)->Locate(QStringLiteral("OpTyp"), Variant(1));
            w.LeavePage(TNgEWizard::wpGrupa);
            w.List(TNgEWizard::wpOperacje)->Locate(QStringLiteral("rodzaj"), Variant(5));
            w.LeavePage(TNgEWizard::wpOperacje);
            w.List(TNgEWizard::wpInternational)->Locate(QStringLiteral("idn"), Variant(840));
            w.SetForeignCurrency(false);
            w.LeavePage(TNgEWizard::wpInternational);
            return true;
        };
        ASSERT_TRUE(ExecuteNgEWizard(QStringLiteral("STZTMG"), g, -1, -1));
        EXPECT_EQ(header(g).value(QStringLiteral("i_waluta")), QStringLiteral("0"));
        EXPECT_EQ(header(g).value(QStringLiteral("waluta")), QStringLiteral("0"));
        TShellOpngE::Let(QStringLiteral("Clear"), g, QString(), QString());
    }
    {
        SCOPED_TRACE("MM from orders: one group, both warehouses");
        const QString g = NewGuid();
        bool shown = false;
        NgEWizardDialog() = [&](TNgEWizard &w) {
            shown = true;
            EXPECT_FALSE(w.Enabled(TNgEWizard::wpGrupa));
            EXPECT_EQ(w.RecordValue(QStringLiteral("OpTyp")), QStringLiteral("2"));
            EXPECT_TRUE(w.LeavePage(TNgEWizard::wpOperacje));
            EXPECT_TRUE(w.Enabled(TNgEWizard::wpMagFrom));
            EXPECT_TRUE(w.Enabled(TNgEWizard::wpMagTo));
            EXPECT_FALSE(w.Enabled(TNgEWizard::wpKontrahent));
            EXPECT_EQ(w.LastPage(), int(TNgEWizard::wpMagTo));
            w.List(TNgEWizard::wpMagFrom)->Locate(QStringLiteral("idnMagazynu"), Variant(1));
            w.LeavePage(TNgEWizard::wpMagFrom);
            w.EnterMagTo();
            TClientDataSet *to = w.List(TNgEWizard::wpMagTo);
            EXPECT_EQ(to->RecordCount(), 1);
            EXPECT_EQ(to->FieldByName(QStringLiteral("idnMagazynu"))->AsInteger(), 2);
            return true;
        };
        ASSERT_TRUE(ExecuteNgEWizard(QStringLiteral("Realizacja.ZM.cTRANS_MM_FROMZamowienia"), g, -1, -1));
        EXPECT_TRUE(shown);
        const auto h = header(g);
        EXPECT_EQ(h.value(QStringLiteral("h_rodzaj")), QStringLiteral("9"));
        EXPECT_EQ(h.value(QStringLiteral("zmagazynu")), QStringLiteral("1"));
        EXPECT_EQ(h.value(QStringLiteral("domagazynu")), QStringLiteral("2"));
        TShellOpngE::Let(QStringLiteral("Clear"), g, QString(), QString());
    }
    {
        SCOPED_TRACE("one warehouse: RW finishes on its kind");
        AdminConnection()->ExecuteDirect(QStringLiteral("UPDATE Magazyny SET Status = 1 WHERE IdnMagazynu <> 2"));
        const QString g = NewGuid();
        NgEWizardDialog() = [&](TNgEWizard &w) {
            w.List(TNgEWizard::wpGrupa)->Locate(QStringLiteral("OpTyp"), Variant(2));
            w.LeavePage(TNgEWizard::wpGrupa);
            EXPECT_TRUE(w.List(TNgEWizard::wpOperacje)->Locate(QStringLiteral("rodzaj"), Variant(11)));
            w.KindChanged();
            EXPECT_EQ(w.Switch(TNgEWizard::wpMagFrom), 2);
            EXPECT_EQ(w.LastPage(), int(TNgEWizard::wpOperacje));
            EXPECT_EQ(w.NextPage(TNgEWizard::wpOperacje), -1);
            return w.LeavePage(TNgEWizard::wpOperacje);
        };
        ASSERT_TRUE(ExecuteNgEWizard(QStringLiteral("STZTMG"), g, -1, -1));
        const auto h = header(g);
        EXPECT_EQ(h.value(QStringLiteral("h_rodzaj")), QStringLiteral("11"));
        EXPECT_EQ(h.value(QStringLiteral("i_magazyn1_kasa")), QStringLiteral("2"));
        EXPECT_EQ(h.value(QStringLiteral("zmagazynu")), QStringLiteral("2"));
        TShellOpngE::Let(QStringLiteral("Clear"), g, QString(), QString());
    }
}

// The direct sale and a correction show nothing and answer true; a cancel
// always drops the copy with 'clear'; without the wizard's window nothing
// is made.
TEST_F(NewDocumentWizard, WithoutPagesAndCancelled)
{
    int shown = 0;
    NgEWizardDialog() = [&](TNgEWizard &) {
        ++shown;
        return false;
    };
    const QString paragon = NewGuid();
    EXPECT_TRUE(ExecuteNgEWizard(QStringLiteral("Short.Paragon"), paragon, -1, -1));
    EXPECT_EQ(header(paragon).value(QStringLiteral("h_rodzaj")), QStringLiteral("0"));
    EXPECT_EQ(header(paragon).value(QStringLiteral("zmagazynu")), QStringLiteral("1"));
    TShellOpngE::Let(QStringLiteral("Clear"), paragon, QString(), QString());

    const QString korekta = NewGuid();
    ASSERT_EQ(TShellOpngE::InitEdit(korekta, QStringLiteral("INSERT")), 0);
    st->ExecuteDirect(QStringLiteral("CALL Opng_E_init_set('', '%1', 3, -1, '', 0, '', -1, -1, 0, -1, '', '', '', 0, '', '', "
                                     "'')")
                          .arg(korekta));
    EXPECT_TRUE(ExecuteNgEWizard(QStringLiteral("KOREKTA"), korekta, -1, -1));
    EXPECT_EQ(header(korekta).value(QStringLiteral("h_rodzaj")), QStringLiteral("3"));
    TShellOpngE::Let(QStringLiteral("Clear"), korekta, QString(), QString());
    EXPECT_EQ(shown, 0);

    const QString cancelled = NewGuid();
    work->Sent.clear();
    EXPECT_FALSE(ExecuteNgEWizard(QStringLiteral("STZTMG"), cancelled, -1, -1));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(work->Sent.filter(QStringLiteral("CALL opng_E_Let('clear', '%1'").arg(cancelled)).size(), 1);
    EXPECT_EQ(Value(*AdminConnection(), QStringLiteral("SELECT COUNT(*) FROM %1._ng_e_copies WHERE GUID = '%2'")
                                            .arg(Auth(), cancelled)),
              QStringLiteral("0"));
}

// As a hostile holder of the program's account: another station can neither
// start the wizard on the copy nor write its record; a session's temporary
// table of a list's name changes nothing; an unknown mode or action is
// refused; a GUID with a quote cannot end its literal.
TEST_F(NewDocumentWizard, TheRecordIsTheCopysOwnersOnly)
{
    const QString g = NewGuid();
    NgEWizardDialog() = [&](TNgEWizard &) { return true; };
    ASSERT_TRUE(ExecuteNgEWizard(QStringLiteral("STZTMG"), g, -1, -1));
    Station jan = LoggedOn(QStringLiteral("{00000000-0000-0000-0000-0000000000BA}"), QStringLiteral("jan"));
    EXPECT_FALSE(Refused([&] {
                     jan->ExecuteDirect(
                         QStringLiteral("CALL _ng_E_Wizard('Init.wizard', '%1', 1, 'STZTMG', '', '', '')").arg(g));
                 }).isEmpty());
    EXPECT_FALSE(Refused([&] {
                     jan->ExecuteDirect(QStringLiteral("UPDATE ng_e_rec SET i_kontrGUID = '%1' WHERE GUID = '%2'")
                                            .arg(WizardBlocked, g));
                 }).isEmpty());
    EXPECT_TRUE(header(g).value(QStringLiteral("kontrGUID")).isEmpty());

    jan->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE operdoc (rodzaj INT, nazwa VARCHAR(10), opis VARCHAR(10), "
                                      "grupa INT, valid INT)"));
    jan->ExecuteDirect(QStringLiteral("INSERT INTO operdoc VALUES (99, 'X', 'X', 0, 1)"));
    jan->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE kasy (idn INT, nazwakasy VARCHAR(10), nieaktywna INT)"));
    const auto kinds = Rows(*jan, QStringLiteral("CALL _ng_E_Wizard('select.rodzaje', '', 0, 'STZTMG', '', '', '')"));
    ASSERT_FALSE(kinds.empty());
    for (const auto &k : kinds)
        EXPECT_NE(k.value(QStringLiteral("rodzaj")), QStringLiteral("99"));

    EXPECT_FALSE(Refused([&] {
                     jan->ExecuteDirect(QStringLiteral("CALL _ng_E_Wizard('select.rodzaje', '', 0, 'DROP', '', '', '')"));
                 }).isEmpty());
    EXPECT_FALSE(Refused([&] {
                     jan->ExecuteDirect(QStringLiteral("CALL _ng_E_Wizard('delete.all', '', 0, 'STZTMG', '', '', '')"));
                 }).isEmpty());
    const QString hostile = QStringLiteral("{X'); DELETE FROM ng_e_rec; --}");
    NgEWizardDialog() = [&](TNgEWizard &) { return false; };
    // The server refuses the identifier; nothing is written.
    EXPECT_ANY_THROW(ExecuteNgEWizard(QStringLiteral("STZTMG"), hostile, -1, -1));
    EXPECT_EQ(Value(*AdminConnection(), QStringLiteral("SELECT COUNT(*) FROM ng_e_rec WHERE GUID = '%1'").arg(g)),
              QStringLiteral("1"));
    TShellOpngE::Let(QStringLiteral("Clear"), g, QString(), QString());
}

// Typing in the counterparty list finds the counterparties like the text
// on the server (a "%" in it taken literally) to choose from, and the
// chosen one is located in the list; typing in the warehouse list opens
// the list's own search.
TEST_F(NewDocumentWizard, TypingInAListSearchesIt)
{
    const QString g = NewGuid();
    NgEWizardDialog() = [&](TNgEWizard &w) -> bool {
        TENgE_Wizard window(w);
        window.show();
        w.List(TNgEWizard::wpGrupa)->Locate(QStringLiteral("OpTyp"), Variant(0));
        EXPECT_TRUE(w.LeavePage(TNgEWizard::wpGrupa));
        EXPECT_TRUE(w.List(TNgEWizard::wpOperacje)->Locate(QStringLiteral("rodzaj"), Variant(1)));
        w.KindChanged();
        for (int page : {int(TNgEWizard::wpOperacje), int(TNgEWizard::wpInternational), int(TNgEWizard::wpZalacznik),
                         int(TNgEWizard::wpMagFrom)})
            EXPECT_TRUE(w.LeavePage(page)) << page;
        TClientDataSet *buyers = w.List(TNgEWizard::wpKontrahent);
        EXPECT_NE(buyers, nullptr);
        if (!buyers)
            return false;
        buyers->First();
        QStringList offered;
        WhenModalShown([&offered](QWidget *choice) {
            auto *grid = choice->findChild<TGridList *>();
            ASSERT_NE(grid, nullptr);
            for (grid->DataSet()->First(); !grid->DataSet()->Eof(); grid->DataSet()->Next())
                offered << grid->DataSet()->FieldByName(QStringLiteral("Kontrahent"))->AsString();
            grid->DataSet()->First();
            EXPECT_TRUE(SavePicture(choice, QStringLiteral("nge_wizard_search.png")));
            for (TButton *b : choice->findChildren<TButton *>())
                if (b->text() == QStringLiteral("OK"))
                    b->click();
        });
        window.SearchList(TNgEWizard::wpKontrahent, QStringLiteral("Odbior"));
        EXPECT_EQ(offered, QStringList{QStringLiteral("Odbiorca sp. z o.o.")});
        EXPECT_EQ(buyers->FieldByName(QStringLiteral("GUID"))->AsString(), WizardBuyer);
        services.Screen->Calls.clear();
        window.SearchList(TNgEWizard::wpKontrahent, QStringLiteral("Odb%"));
        EXPECT_EQ(services.Screen->Calls.filter(QStringLiteral("Nie znaleziono kontrahenta")).size(), 1)
            << services.Screen->Calls.join(u'|').toStdString();
        return false;
    };
    EXPECT_FALSE(ExecuteNgEWizard(QStringLiteral("STZTMG"), g, -1, -1));
}

}   // namespace
