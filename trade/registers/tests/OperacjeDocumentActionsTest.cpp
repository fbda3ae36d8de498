// The operations register's corrections and documents from documents as a
// user reaches them from node 2000: the menus, which rows they are offered
// for, and what each action asks, calls and shows.

#include "trade/registers/windows/F_DBCSprzedaz.h"
#include "trade/registers/tests/OperationsRegisterOpen.h"
#include "trade/registers/windows/OperacjeDocumentActions.h"
#include "trade/registers/tests/RegisterUserFixture.h"

#include "trade/editors/C_OpngE.h"
#include "trade/editors/tests/EditCopyWindowsStub.h"

#include "db/Field.h"
#include "grids/F_GridList.h"
#include "grids/JDBGrid.h"
#include "mainwin/PlaceDispatcher.h"
#include "shells/PersistentDataSetBrowseShell.h"
#include "support/Picture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

class OperacjeDocumentActions : public RegisterUserFixture {
protected:
    void SetUp() override
    {
        DocumentController::SetUp();
        exec("INSERT IGNORE INTO Magazyny (IdnMagazynu, Opis) VALUES (1, 'M1'), (2, 'M2')");
        exec("DELETE FROM TowrPo");
        exec("INSERT INTO kontrah (GUID, symbol, nazwa, nip) VALUES ('{K1}', 'ODB', 'Odbiorca', '5250000000')");
        exec("INSERT INTO TowrNg (GUID, symbol, nazwa, vat) VALUES ('{T1}', 'MLEKO', 'Mleko', 1)");
        exec("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('{T1}', 1, 100), ('{T1}', 2, 100)");
        exec("INSERT INTO opng (idn, GUID, rodzaj, grupaoper, ugrpGUID, nrdokfin, nrdokmag, kontrGUID, KontrNazwa, "
             "zmagazynu, domagazynu, datawystaw, datasprzed, datawplywu, Calc_Ver) VALUES "
             "(1, '{FV}', 1, 0, '{G1}', 'FV 1', '', '{K1}', 'Odbiorca', 1, 0, CURDATE(), CURDATE(), CURDATE(), 3), "
             "(2, '{KOR}', 3, 0, '{G1}', 'KOR 1', '', '{K1}', 'Odbiorca', 1, 0, CURDATE(), CURDATE(), CURDATE(), 3), "
             "(3, '{WZ}', 10, 2, '{G1}', 'WZ 1', 'WZ 1', '{K1}', 'Odbiorca', 2, 0, CURDATE(), CURDATE(), CURDATE(), 3), "
             "(4, '{PZ}', 12, 2, '{G1}', 'PZ 1', 'PZ 1', '{K1}', 'Odbiorca', 0, 1, CURDATE(), CURDATE(), CURDATE(), 3), "
             "(5, '{ZT}', 5, 1, '{G1}', 'ZT 1', '', '{K1}', 'Odbiorca', 0, 1, CURDATE(), CURDATE(), CURDATE(), 3)");
        exec("INSERT INTO oppo (GUID, GUIDNg, idnoper, rodzaj, lp, IdnTowr, towrsymb, ilosc, cenanet, wartnet, "
             "zmagazynu, domagazynu) VALUES "
             "('{FV-1}', '{FV}', 1, 1, 1, '{T1}', 'MLEKO', 2, 3, 6, 1, 0), "
             "('{WZ-1}', '{WZ}', 3, 10, 1, '{T1}', 'MLEKO', 2, 3, 6, 2, 0), "
             "('{PZ-1}', '{PZ}', 4, 12, 1, '{T1}', 'MLEKO', 5, 2, 10, 0, 1)");
        SetUpRegisterUser();
        Services::Install<IEditCopyWindows>(windows);
        savedEditor = TFDBCSprzedaz::EditCopyEditor();
        // The document window stands in: the copy as the editor got it, then
        // dropped (a cancelled editor).
        TFDBCSprzedaz::EditCopyEditor() = [this](const QString &guid, bool isNew) {
            opened << guid;
            copyHeader = probe(u"SELECT CONCAT_WS('|', rodzaj, kontrGUID, zmagazynu, domagazynu, korektaGUID) FROM opng_e "
                               "WHERE GUID = '%1'"_s.arg(guid));
            copyPositions = probe(u"SELECT COUNT(*) FROM oppo_e WHERE IdnOper_e = '%1'"_s.arg(guid)).toInt();
            copyCorrections = probe(u"SELECT COUNT(*) FROM oppo_corr_e WHERE IdnOper_corr = '%1'"_s.arg(guid)).toInt();
            EXPECT_TRUE(isNew);
            TShellOpngE::Let(u"Clear"_s, guid, QString(), QString());
            return false;
        };
    }
    void TearDown() override
    {
        TFDBCSprzedaz::EditCopyEditor() = savedEditor;
        Services::Install<IEditCopyWindows>(nullptr);
        TearDownRegisterUser();
        DocumentController::TearDown();
    }
    std::unique_ptr<TFDBCSprzedaz> open()
    {
        return OpenOperationsRegister();
    }
    static void go(TFDBCSprzedaz *w, const char *number)
    {
        ASSERT_TRUE(w->Shell()->GetDataSet()->Locate(u"nrdokfin"_s, Variant(QString::fromLatin1(number))));
    }
    static QAction *action(TFDBCSprzedaz *w, const char *name)
    {
        QAction *a = w->findChild<QAction *>(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    // The enabled state as the grid's menu shows it for the current row.
    static bool offered(TFDBCSprzedaz *w, const char *name)
    {
        emit w->PopupMenuGrid->aboutToShow();
        QAction *a = action(w, name);
        return a && a->isEnabled();
    }

    std::shared_ptr<EditCopyWindowsStub> windows = std::make_shared<EditCopyWindowsStub>();
    std::function<bool(const QString &, bool)> savedEditor;
    QStringList opened;
    QString copyHeader;
    int copyPositions = 0, copyCorrections = 0;
};

// The two menus in "Dane" and the grid's menu; each action offered for
// the kinds it works on: no correction of a correction (kind 3), notes
// from notes by the source's kind.
TEST_F(OperacjeDocumentActions, MenusAndTheRowsTheyAreOfferedFor)
{
    auto w = open();
    ASSERT_NE(w, nullptr);
    for (QMenu *menu : {w->MenuDane, w->PopupMenuGrid}) {
        QStringList titles;
        for (QAction *a : menu->actions())
            if (a->menu())
                titles << a->menu()->title();
        EXPECT_TRUE(titles.contains(u"Korekty"_s) && titles.contains(u"Dokumenty z dokumentów"_s)) << titles.join(u',').toStdString();
    }
    struct Case {
        const char *row, *action;
        bool enabled;
    };
    const Case cases[] = {
        {"FV 1", "ActionInsertKorektaE", true},       {"KOR 1", "ActionInsertKorektaE", false},
        {"WZ 1", "ActionInsertKorektaE", false},      {"WZ 1", "ActionKorektaDoDokMag", true},
        {"FV 1", "ActionKorektaDoDokMag", false},     {"PZ 1", "ActionCLONE_TO_MGWZ", true},
        {"WZ 1", "ActionCLONE_TO_MGWZ", false},       {"WZ 1", "ActionCLONE_TO_MGPZ", true},
        {"PZ 1", "ActionCLONE_TO_PZRW", true},        {"ZT 1", "ActionCLONE_TO_MGMM", true},
        {"FV 1", "ActionCLONE_TO_MGMM", false},       {"WZ 1", "ActionInsertFVdoWZ", true},
        {"FV 1", "ActionInsertFVdoWZ", true},         {"ZT 1", "ActionKlonujFVwewnzUEiIM", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.row) + " " + c.action);
        go(w.get(), c.row);
        EXPECT_EQ(offered(w.get(), c.action), c.enabled);
    }
    exec("UPDATE opng SET tymczasowa = 1 WHERE GUID = '{WZ}'");
    w->Shell()->Close();
    w->Shell()->Refresh(false);
    go(w.get(), "WZ 1");
    EXPECT_FALSE(offered(w.get(), "ActionInsertFVdoWZ")) << "not on a draft";

    // The menus as the user sees them, at the normal and a large font.
    QMenu *documents = w->findChild<QMenu *>(u"MenuDokumentyZDokumentow"_s);
    ASSERT_NE(documents, nullptr);
    documents->popup(w->mapToGlobal(QPoint(20, 20)));
    EXPECT_TRUE(SavePicture(documents, u"OperacjeDokumentyZDokumentow.png"_s));
    EXPECT_TRUE(SaveLargePicture(documents, u"OperacjeDokumentyZDokumentow_large.png"_s));
    documents->close();
    QMenu *corrections = w->findChild<QMenu *>(u"MenuKorekty"_s);
    corrections->popup(w->mapToGlobal(QPoint(20, 20)));
    EXPECT_TRUE(SavePicture(corrections, u"OperacjeKorekty.png"_s));
    EXPECT_TRUE(SaveLargePicture(corrections, u"OperacjeKorekty_large.png"_s));
    corrections->close();
}

// The correction of an invoice on the edit copy: the copy of the
// correction kind names the invoice, takes the goods back into the
// warehouse the invoice issued from and holds its positions as correction
// rows when the document window opens.
TEST_F(OperacjeDocumentActions, CorrectionOpensTheEditCopyOfTheCorrection)
{
    auto w = open();
    ASSERT_NE(w, nullptr);
    go(w.get(), "FV 1");
    action(w.get(), "ActionInsertKorektaE")->trigger();
    ASSERT_EQ(opened.size(), 1) << shown().toStdString();
    EXPECT_EQ(copyHeader, u"3|{K1}|0|1|{FV}"_s);
    EXPECT_EQ(copyCorrections, 1);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM opng_e"_s), u"0"_s) << "the cancelled copy is gone";
}

// "Stwórz FV do WZ": the new invoice's copy filled from the note opens in
// the document window; a note another invoice holds is refused with the
// server's reason, no window opens and no copy stays.
TEST_F(OperacjeDocumentActions, SaleDocumentFromTheGoodsIssueNote)
{
    auto w = open();
    ASSERT_NE(w, nullptr);
    go(w.get(), "WZ 1");
    action(w.get(), "ActionInsertFVdoWZ")->trigger();
    ASSERT_EQ(opened.size(), 1) << shown().toStdString();
    EXPECT_EQ(copyHeader, u"1|{K1}|2|0|"_s);
    EXPECT_EQ(copyPositions, 1);

    exec("UPDATE oppo SET idnwz_guid = '{FV}' WHERE GUID = '{WZ-1}'");
    action(w.get(), "ActionInsertParagondoWZ")->trigger();
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(shownCount(u"Pozycje tego dokumentu WZ są już na innej fakturze."_s), 1) << shown().toStdString();
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM opng_e"_s), u"0"_s);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM opng"_s), u"5"_s);
}

// Notes from notes: the warehouse asked, the note made, "Zakończono
// tworzenie dokumentu"; a delivery cloned before is refused before the
// warehouse is asked; the internal invoice only of ZT UE and ZT IM, asked
// of a ZT FV row without a call; a failure is shown, not swallowed.
TEST_F(OperacjeDocumentActions, NotesFromNotesAndTheirRefusals)
{
    auto w = open();
    ASSERT_NE(w, nullptr);
    QStringList asked;
    windows->OnChooseWarehouse = [&](const QString &caption, int &warehouse) {
        asked << caption;
        warehouse = 1;
        return true;
    };
    go(w.get(), "PZ 1");
    action(w.get(), "ActionCLONE_TO_MGWZ_Z_DOSTAW")->trigger();
    EXPECT_EQ(asked, QStringList{u"Wybór magazynu "_s});
    EXPECT_EQ(shownCount(u"Zakończono tworzenie dokumentu"_s), 1) << shown().toStdString();
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM opng WHERE rodzaj = 10 AND zmagazynu = 1"_s), u"1"_s);
    EXPECT_EQ(w->Shell()->GetDataSet()->FieldByName(u"rodzaj"_s)->AsInteger(), 10) << "the register on the new WZ";

    go(w.get(), "PZ 1");
    asked.clear();
    action(w.get(), "ActionCLONE_TO_MGWZ_Z_DOSTAW")->trigger();
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(shownCount(u"Był już sklonowany MGWZ z tej dostawy."_s), 1);

    go(w.get(), "ZT 1");
    Trace.clear();
    action(w.get(), "ActionKlonujFVwewnzUEiIM")->trigger();
    EXPECT_EQ(shownCount(u"Operacja dostępna tylko da dokumentów ZT UE oraz ZT IM."_s), 1);
    EXPECT_EQ(traced(u"zelto_clone_tools"_s), 0);

    // A shortage refuses the WZ: the server's reason is shown.
    exec("UPDATE TowrPo SET ilosc = 0");
    go(w.get(), "PZ 1");
    const int before = services.Screen->Calls.size();
    action(w.get(), "ActionCLONE_TO_MGWZ")->trigger();
    EXPECT_GT(services.Screen->Calls.size(), before + 0);
    EXPECT_EQ(shownCount(u"Zakończono tworzenie dokumentu"_s), 1) << "no success after the refusal";
}

// The MM of the checked documents: the target warehouse asked, the
// server's answer shown as information (status 0) or a notice (1), the
// checked rows' table dropped.
TEST_F(OperacjeDocumentActions, MmOfTheCheckedDocuments)
{
    auto w = open();
    ASSERT_NE(w, nullptr);
    windows->OnChooseWarehouse = [&](const QString &, int &warehouse) {
        warehouse = 2;
        return true;
    };
    go(w.get(), "PZ 1");
    w->FGL->ToggleCheck(false);
    action(w.get(), "ActionCLONE_TO_MGMM")->trigger();
    EXPECT_EQ(probe(u"SELECT CONCAT_WS('|', zmagazynu, domagazynu) FROM opng WHERE rodzaj = 9"_s), u"1|2"_s)
        << shown().toStdString();
    EXPECT_EQ(shownCount(u"Info:Utworzono dokumentów: 1."_s), 1) << shown().toStdString();
    EXPECT_ANY_THROW(conn->ExecuteQuery(u"SELECT 1 FROM tmp_guidy_opng"_s));

    // Only documents of other kinds checked: the server's remark (status 1)
    // is a notice, and nothing is made.
    const auto checkOnly = [&](const char *number) {
        for (const TBookmark &mark : w->CheckedBookmarks()) {
            w->Shell()->GetDataSet()->GotoBookmark(mark);
            w->FGL->ToggleCheck(false);
        }
        go(w.get(), number);
        w->FGL->ToggleCheck(false);
        ASSERT_EQ(w->CheckedBookmarks().size(), 1);
    };
    checkOnly("WZ 1");
    services.Screen->Calls.clear();
    action(w.get(), "ActionCLONE_TO_MGMM")->trigger();
    EXPECT_EQ(shown(), u"Warning:Nie zaznaczono żadnego dokumentu, z którego można utworzyć dokument."_s);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM opng WHERE rodzaj = 9"_s), u"1"_s);

    // A call the server refuses: its reason is shown, the checked rows'
    // table goes all the same and the register is read again.
    windows->OnChooseWarehouse = [&](const QString &, int &warehouse) {
        warehouse = 77;
        return true;
    };
    checkOnly("PZ 1");
    services.Screen->Calls.clear();
    action(w.get(), "ActionCLONE_TO_MGMM")->trigger();
    EXPECT_EQ(shown(), u"Error:Nie wybrano magazynu docelowego."_s);
    EXPECT_ANY_THROW(conn->ExecuteQuery(u"SELECT 1 FROM tmp_guidy_opng"_s)) << "dropped after the refusal too";
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM opng WHERE rodzaj = 9"_s), u"1"_s);
    EXPECT_EQ(w->Shell()->GetDataSet()->FieldByName(u"nrdokfin"_s)->AsString(), u"PZ 1"_s) << "on the row it stood on";
}

// "Pokaż korekty tego dokumentu": none said; a chosen correction opens in
// the editor of its calculation version. "Sprzedaż bezpośrednia" (Ctrl+B):
// the receipt's copy in the document window.
TEST_F(OperacjeDocumentActions, CorrectionsOfTheDocumentAndTheDirectSale)
{
    auto w = open();
    ASSERT_NE(w, nullptr);
    go(w.get(), "FV 1");
    action(w.get(), "ActionShowKorektyDoDoc")->trigger();
    EXPECT_EQ(shownCount(u"Ten dokument nie był korygowany."_s), 1) << shown().toStdString();

    exec("UPDATE opng SET korektaGUID = '{FV}' WHERE GUID = '{KOR}'");
    services.Screen->ChooseRow = [](TDataSet *ds) { return ds->Locate(u"GUID"_s, Variant(u"{KOR}"_s)); };
    QStringList edited;
    const auto editor = TFDBCSprzedaz::EditCopyEditor();
    TFDBCSprzedaz::EditCopyEditor() = [&](const QString &guid, bool isNew) {
        edited << (isNew ? u"new "_s : u"edit "_s) + guid;
        if (isNew)
            return editor(guid, isNew);
        return false;
    };
    go(w.get(), "FV 1");
    action(w.get(), "ActionShowKorektyDoDoc")->trigger();
    EXPECT_TRUE(shown().contains(u"Choice:Wybierz OK aby obejrzeć daną korektę dokumentu."_s)) << shown().toStdString();
    EXPECT_EQ(edited, QStringList{u"edit {KOR}"_s});

    QAction *sale = action(w.get(), "ActionSTZS");
    EXPECT_EQ(sale->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_B));
    sale->trigger();
    ASSERT_EQ(edited.size(), 2);
    EXPECT_TRUE(edited[1].startsWith(u"new {"_s));
    EXPECT_TRUE(copyHeader.startsWith(u"0|"_s)) << copyHeader.toStdString();
}

// "Czyszczenie stanu magazynu": an MM needs two warehouses (said, nothing
// called); an RW issues the whole stock of the chosen warehouse.
TEST_F(OperacjeDocumentActions, ClearingAWarehousesStock)
{
    auto w = open();
    ASSERT_NE(w, nullptr);
    QStringList asked;
    windows->OnChooseWarehouse = [&](const QString &caption, int &warehouse) {
        asked << caption;
        warehouse = 1;
        return true;
    };
    services.Screen->Values = {Variant(2)};
    Trace.clear();
    action(w.get(), "ActionCzyszczenieStanuMagazynu")->trigger();
    EXPECT_EQ(asked, (QStringList{u"Wybierz magazyn źródłowy"_s, u"Wybierz magazyn docelowowy"_s}));
    EXPECT_EQ(shownCount(u"Magazyny muszą być różne!"_s), 1) << shown().toStdString();
    EXPECT_EQ(traced(u"zelto_clone_tools"_s), 0);
    EXPECT_TRUE(shown().contains(u"RadioChoice:Wybierz rodzaj dokumentu|MG RW - Rozchód wewnętrzny;MG WZ;MG MM"_s));

    asked.clear();
    services.Screen->Values = {Variant(0)};
    action(w.get(), "ActionCzyszczenieStanuMagazynu")->trigger();
    EXPECT_EQ(asked, QStringList{u"Wybierz magazyn źródłowy"_s}) << "no target for an RW";
    EXPECT_EQ(probe(u"SELECT ilosc FROM TowrPo WHERE IdnTowr = '{T1}' AND Magazyn = 1"_s), u"0"_s) << shown().toStdString();
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM opng WHERE rodzaj = 11 AND zmagazynu = 1"_s), u"1"_s);
    EXPECT_TRUE(shown().contains(u"czyszczący stan magazynu 1."_s));
}

}   // namespace
