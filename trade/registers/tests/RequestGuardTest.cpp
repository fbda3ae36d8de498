// The documents' request guard as a user meets it when he starts a new
// document or opens a stored one: what it refuses before any header
// exists, what it asks, which stored documents open read-only and which
// are refused; and the server's own refusal of a change to a fiscalised
// receipt by a station's account.

#include "trade/registers/windows/StoredDocumentOpening.h"

#include "trade/documents/OperKinds.h"
#include "trade/documents/tests/DocumentFixture.h"
#include "trade/documents/tests/SessionAccount.h"
#include "trade/sales/INgPoCOMSprzed.h"
#include "trade/sales/SprzedRequestOBJ.h"
#include "trade/sales/windows/E_Sprzedaz.h"

#include "goods/delta/D_OperDelta.h"

#include "controls/DBKeyCombo.h"
#include "support/ModalDriver.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// While it lives, a modal window that shows fails the test and is closed
// (for the actions that must show none).
class NoWindowExpected {
public:
    NoWindowExpected()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            if (QWidget *w = QApplication::activeModalWidget(); w && w->isVisible()) {
                ADD_FAILURE() << "a window showed: " << w->metaObject()->className();
                w->close();
            }
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
};

class RequestGuard : public DocumentController {
protected:
    void SetUp() override
    {
        DocumentController::SetUp();
        for (const char *t : {"TowrPo", "oppo_mag", "Magazyny"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        exec("INSERT INTO Magazyny (IdnMagazynu, Opis, symbol) VALUES (1, 'Główny', 'MG'), (2, 'Drugi', 'M2')");
        exec("INSERT INTO kontrah (GUID, Nazwa, Symbol, PlatnikGUID) VALUES ('{K1}', 'Odbiorca', 'ODB', '{K1}')");
        ResetOperKinds();
        for (int g = kgST; g <= kgZP; ++g)
            user->Levels[RightsPathOfGrupa(g)] = 5;
    }
    void TearDown() override
    {
        FreeOperDelta();
        ResetOperKinds();
        DocumentController::TearDown();
    }
    // A stored document of the kind with the header's extra assignments.
    void stored(const char *guid, int idn, int kind, const char *extra)
    {
        exec(QStringLiteral("INSERT INTO opng SET idn = %1, GUID = '%2', rodzaj = %3, grupaoper = %4, kontrGUID = '{K1}', "
                            "platnikGUID = '{K1}', zmagazynu = 1, DataWplywu = CURDATE(), DataWystaw = CURDATE(), "
                            "DataSprzed = CURDATE()%5")
                 .arg(idn)
                 .arg(QString::fromLatin1(guid))
                 .arg(kind)
                 .arg(GrupaOfRodzaj(kind))
                 .arg(QString::fromUtf8(extra)));
    }
    // Opens the stored document through the guard; the window, when it
    // shows, is looked at by Look and closed by Esc. Whether it showed.
    // Opens the stored document through the guard; when Shows, the window
    // is looked at by Look and closed by Esc, else none may show.
    void open(const char *guid, bool Shows, const std::function<void(TESprzedaz *)> &Look = {})
    {
        bool shown = false;
        TSprzedRequestOBJ guard;
        std::unique_ptr<NoWindowExpected> none;
        if (Shows)
            WhenModalShown([&](QWidget *w) {
                shown = true;
                auto *editor = qobject_cast<TESprzedaz *>(w);
                ASSERT_NE(editor, nullptr);
                if (Look)
                    Look(editor);
                closeWindow(w);
            });
        else
            none = std::make_unique<NoWindowExpected>();
        Header = [&guard] { return guard.Controller->GetDataSet(); };
        Ctrl = [&guard] { return static_cast<TINgPoCOM *>(guard.Controller); };
        EditStoredSalesDocument(QString::fromLatin1(guid), &guard);
        EXPECT_EQ(shown, Shows);
    }
    static void closeWindow(QWidget *w)
    {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(w, &esc);
        if (w->isVisible())
            w->close();
    }
    std::function<TDataSet *()> Header;
    std::function<TINgPoCOM *()> Ctrl;
};

// New documents: the MM refusal and the temporary question, each before
// the window opens.
TEST_F(RequestGuard, ANewDocumentIsCheckedBeforeItsHeaderExists)
{
    struct Case {
        const char *name;
        int kind, from, to, temporary;
        bool dontAskSetting;
        bool answer;
        bool windowShown;
        QStringList shown;
        int temporaryInHeader;
    };
    const QString question = u"Question:"_s + TSprzedRequestOBJ::TemporaryQuestion;
    const QList<Case> cases = {
        {"MM with one warehouse on both sides", 9, 1, 1, 0, false, false, false,
         {u"Message:"_s + TSprzedRequestOBJ::MMSameWarehouseText}, 0},
        {"MM between two warehouses", 9, 1, 2, 0, false, false, true, {}, 0},
        {"PZ not yet temporary, answered Yes", 5, 0, 1, 0, false, true, true, {question}, 1},
        {"PZ not yet temporary, answered No", 5, 0, 1, 0, false, false, true, {question}, 0},
        {"PZ made temporary by the defaults", 5, 0, 1, 1, false, false, true, {}, 1},
        {"PZ with the question turned off", 5, 0, 1, 0, true, false, true, {}, 0},
        {"WZ is not a receipt", 10, 1, 0, 0, false, false, true, {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM opng");
        services.Screen->Calls.clear();
        services.Screen->Answers = {c.answer};
        reg().WriteBool(u"Nie_pytaj_o_tymczasowosc"_s, c.dontAskSetting, TOPNGInfo::SettingsPath);
        TSprzedRequestOBJ guard;
        bool shown = false;
        int headerTemporary = -1;
        std::unique_ptr<NoWindowExpected> none;
        if (c.windowShown)
            WhenModalShown([&](QWidget *w) {
                shown = true;
                ASSERT_NE(qobject_cast<TESprzedaz *>(w), nullptr);
                headerTemporary = guard.Controller->GetDataSet()->FieldByName(u"tymczasowa"_s)->AsInteger();
                closeWindow(w);
            });
        else
            none = std::make_unique<NoWindowExpected>();
        // The kind and its warehouses as the node's kind choice gave them.
        TNgTransact params;
        params.AskKind = false;
        params.Rodzaj = c.kind;
        params.ZMagazynu = c.from;
        params.DoMagazynu = c.to;
        params.Tymczasowa = c.temporary;
        EditNewSalesDocument(params, &guard);
        EXPECT_EQ(shown, c.windowShown);
        EXPECT_EQ(services.Screen->Calls.filter(u"Message:"_s) + services.Screen->Calls.filter(u"Question:"_s),
                  c.shown)
            << services.Screen->Calls.join(u'\n').toStdString();
        if (c.windowShown) {
            EXPECT_EQ(headerTemporary, c.temporaryInHeader);
        }
        if (!c.windowShown) {
            EXPECT_EQ(probe(u"SELECT COUNT(*) FROM opng"_s), u"0"_s) << "refused before any header exists";
        }
    }
}

// Stored documents: read-only, refused or filled as they open.
TEST_F(RequestGuard, AStoredDocumentOpensAsItsStateAllows)
{
    stored("{PAR}", 1, 0, ", paragon_printed = 1, nrdokfin = 'PA 1'");
    stored("{ZW}", 2, 70, ", nrdokfin = '', nrdokmag = ''");
    stored("{KS}", 3, 1, ", zaksiegowana = 1, nrdokfin = 'FV 3'");
    stored("{FV}", 4, 1, ", nrdokfin = 'FV 4'");

    // A fiscalised receipt: read-only with its message.
    bool readOnly = false;
    open("{PAR}", true, [&](TESprzedaz *e) { readOnly = !e->BtnDodaj->isEnabled(); });
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(shownCount(TSprzedRequestOBJ::FiscalisedText), 1) << shown().toStdString();

    // A return with empty numbers: both read "ZWROT" in the window.
    QString fin, mag;
    open("{ZW}", true, [&](TESprzedaz *) {
        TDataSet *h = Header();
        fin = h->FieldByName(u"nrdokfin"_s)->AsString();
        mag = h->FieldByName(u"nrdokmag"_s)->AsString();
    });
    EXPECT_EQ(fin, u"ZWROT"_s);
    EXPECT_EQ(mag, u"ZWROT"_s);

    // A posted document: the question; No refuses it, Yes opens it
    // read-only, and with the setting and the right it opens for editing.
    const QString box = u"MessageBox1:%1|%2"_s.arg(TSprzedRequestOBJ::PostedText, TSprzedRequestOBJ::PostedQuestion);
    services.Screen->Calls.clear();
    services.Screen->Buttons = {idNo};
    open("{KS}", false);
    EXPECT_EQ(services.Screen->Calls.filter(u"MessageBox"_s), QStringList{box});
    struct Posted {
        const char *name;
        bool setting;
        int level;
        bool editable;
    };
    for (const Posted &p : {Posted{"default settings", false, 5, false}, Posted{"setting without the right", true, 0, false},
                            Posted{"setting and the right", true, 1, true}}) {
        SCOPED_TRACE(p.name);
        reg().WriteBool(u"MozliwoscEdycjiDokZadekretowanego"_s, p.setting, TOPNGInfo::SettingsPath);
        user->Levels[u"Mozliwosc_edycji_po_zadekr"_s] = p.level;
        services.Screen->Buttons = {idYes};
        bool editable = false;
        open("{KS}", true, [&](TESprzedaz *e) { editable = e->BtnDodaj->isEnabled(); });
        EXPECT_EQ(editable, p.editable);
    }

    // The counterparty's discount class as its card holds it now prices
    // the edited document's new positions.
    exec("UPDATE kontrah SET KlasaRabatowa = 3 WHERE GUID = '{K1}'");
    int klasa = -1;
    open("{FV}", true, [&](TESprzedaz *) { klasa = Ctrl()->KlasaRabatowa(); });
    EXPECT_EQ(klasa, 3);

    // A user without a level on the sales documents' key is refused.
    user->Levels[RightsPathOfGrupa(kgST)] = 0;
    services.Screen->Calls.clear();
    open("{FV}", false);
    EXPECT_FALSE(services.Screen->Calls.isEmpty()) << "the refusal is shown";
}

// The server keeps a fiscalised receipt as printed for the program's
// accounts, whatever the station sends; an owner may still mend it.
TEST_F(RequestGuard, TheServerRefusesToChangeAFiscalisedReceipt)
{
    stored("{PAR}", 1, 0, ", paragon_printed = 1, nrdokfin = 'PA 1', brutto = 12.30, netto = 10");
    stored("{PA2}", 2, 2, ", nrdokfin = 'PA 2', brutto = 5");
    TestSessionAccount account(*conn, conn->Params(), Db().Name(), u"h6_guard"_s, u"Haslo-1x"_s);
    auto station = account.Connect("E", "ewa");
    const QStringList refused = {
        u"UPDATE opng SET paragon_printed = 0 WHERE GUID = '{PAR}'"_s,
        u"UPDATE opng SET brutto = 1 WHERE GUID = '{PAR}'"_s,
        u"UPDATE opng SET kontrGUID = '' WHERE GUID = '{PAR}'"_s,
        u"UPDATE opng SET deleted = 1 WHERE GUID = '{PAR}'"_s,
        u"UPDATE opng SET rodzaj = 1 WHERE GUID = '{PAR}'"_s,
        u"UPDATE opng SET datasprzed = datasprzed - INTERVAL 1 DAY WHERE GUID = '{PAR}'"_s,
    };
    for (const QString &sql : refused) {
        SCOPED_TRACE(sql.toStdString());
        try {
            station->ExecuteDirect(sql);
            ADD_FAILURE() << "the change went through";
        } catch (const Exception &e) {
            EXPECT_TRUE(e.Message().contains(u"zafiskalizowany"_s)) << e.Message().toStdString();
        }
    }
    EXPECT_EQ(probe(u"SELECT CONCAT(paragon_printed, '|', CAST(brutto AS DECIMAL(19,2)), '|', deleted, '|', rodzaj) "
                    "FROM opng WHERE GUID = '{PAR}'"_s),
              u"1|12.30|0|0"_s);
    // What is not printed stays free: the settled amount, and a receipt not
    // yet printed.
    station->ExecuteDirect(u"UPDATE opng SET CRozliczone = 3 WHERE GUID = '{PAR}'"_s);
    station->ExecuteDirect(u"UPDATE opng SET brutto = 6, paragon_printed = 1 WHERE GUID = '{PA2}'"_s);
    EXPECT_EQ(probe(u"SELECT CONCAT(CAST(CRozliczone AS DECIMAL(19,0)), '|', CAST(brutto AS DECIMAL(19,2))) FROM opng "
                    "WHERE idn IN (1, 2) ORDER BY idn"_s),
              u"3|12.30"_s);
    // The owner's account is not held.
    conn->ExecuteDirect(u"UPDATE opng SET brutto = 12.31 WHERE GUID = '{PAR}'"_s);
    EXPECT_EQ(probe(u"SELECT CONCAT(CAST(brutto AS DECIMAL(19,2))) FROM opng WHERE GUID = '{PAR}'"_s), u"12.31"_s);
}

}   // namespace
