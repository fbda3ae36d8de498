// The edit copy's header editors against the real server: whether a save
// would change the document (the close's question), the ended sessions'
// copies swept, the copy gone on every way out of the window, the
// counterparty's and the rate's questions, the non-deductible VAT over the
// server's positions, the save; the registry office's simplified editor
// (direction, registry-book number, header paste, VAT date). The station is
// an account with the program's role; the attacks call the routines as such
// a station would.

#include "EditCopyServerFixture.h"
#include "RecordingWork.h"

#include "trade/editors/C_OpngE.h"
#include "trade/editors/OpngEHeaderRules.h"
#include "trade/editors/windows/E_OpngE.h"
#include "trade/editors/windows/F_EditNgBottom.h"
#include "trade/editors/windows/DataSetChoiceBox.h"
#include "trade/editors/windows/E_ZakupESimple.h"
#include "trade/editors/FormaOtrzymania.h"
#include "trade/editors/windows/FormaOtrzymaniaDokumentuLCB.h"
#include "trade/editors/windows/F_EditNgKontrah.h"

#include "support/FakeServices.h"
#include "support/ModalDriver.h"
#include "support/Picture.h"

#include "calc/FixedPointMoney.h"
#include "grids/JDBGrid.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "services/ShellServices.h"
#include "settings/D_RegKelt.h"
#include "settings/RegKelt.h"

#include <QDateEdit>
#include <QShortcut>
#include <QScopeGuard>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace OpngEHeader;

namespace {

Currency money(const char *text)
{
    Currency c;
    EXPECT_TRUE(Money::FromFixedText(QString::fromLatin1(text), c)) << text;
    return c;
}

// The station's rules of the non-deductible VAT and the VAT rates' filter.
TEST(EditCopyHeaderRules, NonDeductibleVatAndTheRatesFilter)
{
    const QList<TVatPosition> coded{{1, money("23.45")}, {4, money("10.01")}, {7, money("99")}};
    struct Case {
        const char *name;
        TNonDeductibleLine line;
        QList<TVatPosition> positions;
        bool byPositions;
        int percent;
        const char *expected;
    } cases[] = {
        {"no positions: the header's VAT x 50 %", ndlFuel, {}, true, 50, "11.73"},
        {"a correction: the header's VAT", ndlFuel, coded, false, 75, "17.59"},
        {"fuel: codes 1 and 4", ndlFuel, coded, true, 50, "13.73"},   // 11.73 + 2.00
        {"vehicles: code 1 only", ndlVehicle, coded, true, 50, "11.73"},
        {"the percentage does not weigh positions", ndlFuel, coded, true, 25, "13.73"},
        {"codes 2, 3, 5", ndlFuel, {{2, money("1.005")}, {3, money("3")}, {5, money("1")}}, true, 50, "3.51"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Money::ToFixed4(ByPercent(c.line, c.positions, c.byPositions, money("23.45"), c.percent)),
                  QLatin1String(c.expected) + QStringLiteral("00"))
            << c.name;
    // "Nalicz strukturę": a value times 80 % and 50 %; an empty field from the
    // positions (code 5 is no structure share), or the header's VAT.
    EXPECT_EQ(Money::ToFixed4(ByStructure(coded, true, money("23.45"), money("10.01"), 80, 50)), QStringLiteral("4.0000"));
    EXPECT_EQ(Money::ToFixed4(ByStructure({{1, money("10")}, {5, money("8")}}, true, money("23.45"), Currency(), 80, 50)),
              QStringLiteral("5.0000"));
    EXPECT_EQ(Money::ToFixed4(ByStructure(coded, false, money("23.456"), Currency(), 80, 50)), QStringLiteral("23.4600"));

    EXPECT_EQ(VatRatesFilter({{5, Currency()}, {7, Currency()}}), QStringLiteral("IdVat = 18 "));
    EXPECT_EQ(VatRatesFilter({{5, money("1")}, {9, Currency()}, {7, money("-2")}}), QStringLiteral("IdVat in (5,7, 18) "));
    EXPECT_EQ(VatRatesFilter({}), QStringLiteral("IdVat = 18 "));

    EXPECT_TRUE(KontrahentChangeQuestion(QString(), QStringLiteral("{A}"), 1).isEmpty());
    EXPECT_TRUE(KontrahentChangeQuestion(QStringLiteral("{A}"), QStringLiteral("{a}"), 1).isEmpty());
    EXPECT_TRUE(KontrahentChangeQuestion(QStringLiteral("{A}"), QStringLiteral("{B}"), 104).isEmpty());
    EXPECT_TRUE(KontrahentChangeQuestion(QStringLiteral("{A}"), QStringLiteral("{B}"), 111).isEmpty());
    EXPECT_TRUE(KontrahentChangeQuestion(QStringLiteral("{A}"), QStringLiteral("{B}"), 1).contains(
        QStringLiteral("Czy przeliczyć dla niego ceny?")));
}

const QString HdrEwa = QStringLiteral("{00000000-0000-0000-0000-0000000002E1}");
const QString HdrJan = QStringLiteral("{00000000-0000-0000-0000-0000000002A1}");
const QString HdrBuyer = QStringLiteral("{00000000-0000-0000-0000-0000000002C1}");
const QString HdrOther = QStringLiteral("{00000000-0000-0000-0000-0000000002C2}");
const QString HdrMilk = QStringLiteral("{00000000-0000-0000-0000-0000000002F1}");
const QString HdrBread = QStringLiteral("{00000000-0000-0000-0000-0000000002F2}");

class EditCopyHeaderEditor : public EditCopyServerSuite {
protected:
    static void SetUpTestSuite()
    {
        EditCopyServerSuite::SetUpTestSuite();
        auto admin = AdminConnection();
        // Without credit limits: the suite's invoices are the buyers' open receivables.
        admin->ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa, nip, no_limit) VALUES ('%1', "
                                            "'ODBIORCA', 'Odbiorca sp. z o.o.', '5260001246', 1), ('%2', 'INNY', "
                                            "'Inny sp. z o.o.', '5260001247', 1)")
                                 .arg(HdrBuyer, HdrOther));
        admin->ExecuteDirect(QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa, vat) VALUES ('%1', 'MLEKO', 'Mleko', "
                                            "15), ('%2', 'CHLEB', 'Chleb', 16)")
                                 .arg(HdrMilk, HdrBread));
        admin->ExecuteDirect(
            QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('%1', 1, 1000), ('%2', 1, 1000)")
                .arg(HdrMilk, HdrBread));
    }
    void SetUp() override
    {
        st = LoggedOn(HdrEwa, QStringLiteral("ewa"));
        work = std::make_shared<RecordingWork>();
        work->SetConnectionIfSQL(st.conn.get());
        Services::Install<IConnectSupport>(work);
        Services::Install<IUser>(std::make_shared<FakeUser>(QStringLiteral("ewa")));
    }
    void TearDown() override
    {
        TFEditNgKontrah::RowChooser() = nullptr;
        Services::Install<IConnectSupport>(nullptr);
    }
    // A new copy of the kind for the counterparty, with positions of milk
    // and bread (quantity 2 and 1) when asked.
    QString newCopy(int rodzaj, const QString &kontr, bool positions = true)
    {
        const QString g = NewGuid();
        st->ExecuteDirect(QStringLiteral("CALL Opng_E_init('INSERT', '%1', 'ewa', '', '')").arg(g));
        st->ExecuteDirect(QStringLiteral("CALL Opng_E_init_set('', '%1', %2, -1, '', 4, '%3', -1, 1, 0, 0, 'ewa', '', "
                                         "'', 0, '', '', '')")
                              .arg(g)
                              .arg(rodzaj)
                              .arg(kontr));
        if (positions) {
            addPosition(g, HdrMilk, "2", "25");
            addPosition(g, HdrBread, "1", "10");
        }
        return g;
    }
    void addPosition(const QString &g, const QString &goods, const char *ilosc, const char *cena)
    {
        st->ExecuteDirect(QStringLiteral("SET @GUID = ''"));
        const QString pos = Value(*st, QStringLiteral("CALL oppo_E_Let_Insert('IdnTowr.E', @GUID, '%1', '%2', '1', '0', "
                                                      "'', '', '', '')")
                                           .arg(g, goods));
        st->ExecuteDirect(QStringLiteral("UPDATE oppo_e SET ilosc = %1, cenanet = %2, Rodzaj_Przeliczenia = 0 WHERE GUID = "
                                         "'%3'")
                              .arg(QLatin1String(ilosc), QLatin1String(cena), pos));
        st->ExecuteDirect(QStringLiteral("CALL opng_E_Let('PO.AfterPost', '%1', '', '')").arg(g));
    }
    // A stored document: a new copy applied and dropped.
    QString saved(int rodzaj = 1)
    {
        const QString g = newCopy(rodzaj, HdrBuyer);
        st->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Apply', '%1', '', '1')").arg(g));
        st->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Clear', '%1', '', '')").arg(g));
        return g;
    }
    QString needApply(TSQLConnection &c, const QString &g)
    {
        return Value(c, QStringLiteral("CALL _ng_E_Tools('IS_need_Apply', '%1', 'OP', '')").arg(g));
    }
    QString copies(const QString &g)
    {
        return Value(*AdminConnection(), QStringLiteral("SELECT CONCAT((SELECT COUNT(*) FROM opng_e WHERE GUID = '%1'), "
                                                        "'/', (SELECT COUNT(*) FROM oppo_e WHERE IdnOper_e = '%1'), '/', "
                                                        "(SELECT COUNT(*) FROM %2._ng_e_copies WHERE GUID = '%1'))")
                                             .arg(g, Auth()));
    }
    int asked(const QString &text) const
    {
        return int(services.Screen->Calls.filter(text).size());
    }

    FakeServicesScope services;
    Station st;
    std::shared_ptr<RecordingWork> work;
};

// The close's question is asked only when the save would change the
// document: a new document, a changed header field or position, a deleted
// position; an unchanged copy of a stored document (after the server's own
// recalculation) and a document without a copy answer 0. Another station
// may not ask about the copy.
TEST_F(EditCopyHeaderEditor, IsNeedApplyFollowsWhatTheSaveWouldChange)
{
    const QString fresh = newCopy(1, HdrBuyer);
    EXPECT_EQ(needApply(*st, fresh), QStringLiteral("1"));
    st->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Clear', '%1', '', '')").arg(fresh));

    const QString g = saved();
    ASSERT_EQ(TShellOpngE::InitEdit(g, QStringLiteral("EDIT")), 0);
    st->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Post', '%1', '', '')").arg(g));
    EXPECT_EQ(needApply(*st, g), QStringLiteral("0"));
    const struct {
        const char *name, *change, *undo;
    } cases[] = {
        {"header text", "UPDATE opng_e SET opis = 'inny opis' WHERE GUID = '%1'",
         "UPDATE opng_e e JOIN opng o ON o.GUID = e.GUID SET e.opis = o.opis WHERE e.GUID = '%1'"},
        {"position quantity", "UPDATE oppo_e SET ilosc = ilosc + 1 WHERE IdnOper_e = '%1' AND towrsymb = 'CHLEB'",
         "UPDATE oppo_e SET ilosc = ilosc - 1 WHERE IdnOper_e = '%1' AND towrsymb = 'CHLEB'"},
    };
    for (const auto &c : cases) {
        st->ExecuteDirect(QString::fromLatin1(c.change).arg(g));
        EXPECT_EQ(needApply(*st, g), QStringLiteral("1")) << c.name;
        st->ExecuteDirect(QString::fromLatin1(c.undo).arg(g));
        EXPECT_EQ(needApply(*st, g), QStringLiteral("0")) << c.name;
    }
    auto jan = LoggedOn(HdrJan, QStringLiteral("jan"));
    EXPECT_FALSE(Refused([&] { needApply(*jan, g); }).isEmpty());
    EXPECT_FALSE(Refused([&] { needApply(*RoleConnection(), g); }).isEmpty());
    EXPECT_FALSE(Refused([&] { Value(*st, QStringLiteral("CALL _ng_E_Tools('IS_need_Apply', '%1', 'X', '')").arg(g)); })
                     .isEmpty());
    st->ExecuteDirect(QStringLiteral("DELETE FROM oppo_e WHERE IdnOper_e = '%1' AND towrsymb = 'CHLEB'").arg(g));
    EXPECT_EQ(needApply(*st, g), QStringLiteral("1"));
    st->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Clear', '%1', '', '')").arg(g));
    EXPECT_EQ(needApply(*st, g), QStringLiteral("0"));
}

// A program killed while editing leaves its copy: the sweep of ended
// sessions drops it with its rows; a live session's copy stays.
TEST_F(EditCopyHeaderEditor, AnEndedSessionsCopyIsSweptWithItsRows)
{
    auto jan = LoggedOn(HdrJan, QStringLiteral("jan"));
    const QString left = newCopy(1, HdrBuyer);
    const QString g = NewGuid();
    jan->ExecuteDirect(QStringLiteral("CALL Opng_E_init('INSERT', '%1', 'jan', '', '')").arg(g));
    jan->ExecuteDirect(QStringLiteral("CALL Opng_E_init_set('', '%1', 1, -1, '', 4, '%2', -1, 1, 0, 0, 'jan', '', '', 0, "
                                      "'', '', '')")
                           .arg(g, HdrBuyer));
    ASSERT_EQ(copies(left), QStringLiteral("1/2/1"));
    EndSession(st);
    // A station's own call inside its transaction sweeps nothing.
    jan->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    jan->ExecuteDirect(QStringLiteral("CALL _ng_e_sweep()"));
    jan->ExecuteDirect(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(copies(left), QStringLiteral("1/2/1"));
    jan->ExecuteDirect(QStringLiteral("CALL _ng_e_sweep()"));
    EXPECT_EQ(copies(left), QStringLiteral("0/0/0"));
    EXPECT_EQ(copies(g), QStringLiteral("1/0/1"));
    jan->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Clear', '%1', '', '')").arg(g));
}

// The document window's "Podsumowanie" shows the server's summary lines of
// the copy as they stand: the kind with its number, the warehouse, the key
// (none before the first save), the buyer and, for a currency, its rate;
// each line is what the state row answers, and what the test works out
// from the stored kind, warehouse and counterparty.
TEST_F(EditCopyHeaderEditor, TheSummaryShowsTheServersLinesOfTheCopy)
{
    const QString g = newCopy(1, HdrBuyer);
    auto admin = AdminConnection();
    const QString warehouse = Value(*admin, QStringLiteral("SELECT CONCAT(h.zmagazynu, '|', IFNULL(m.Opis, '')) FROM opng_e h "
                                                           "LEFT JOIN Magazyny m ON m.IdnMagazynu = h.zmagazynu "
                                                           "WHERE h.GUID = '%1'").arg(g));
    const QStringList wh = warehouse.split(u'|');
    TEOpngE doc(g);
    const auto shown = [&doc] {
        QStringList out;
        for (QLabel *l : doc.FEditNgBottom->LabelInfo)
            out << (l->isVisibleTo(&doc) ? l->text() : QStringLiteral("-"));
        return out;
    };
    const auto served = [&] {
        const auto row = Row(*st, QStringLiteral("CALL _ng_e_rec_do('select', '%1', '', '')").arg(g));
        QStringList out;
        for (int i = 1; i <= 5; ++i) {
            const QString text = row.value(QStringLiteral("LabelInfo%1").arg(i));
            out << (text.isEmpty() ? QStringLiteral("-") : text);
        }
        return out;
    };
    const QString line2 = QStringLiteral("Z magazynu \"%1\" (%2 ->)").arg(wh.value(1), wh.value(0));
    const QString buyer = QStringLiteral("Nabywca: (ODBIORCA) \"Odbiorca sp. z o.o.\"");
    EXPECT_EQ(shown(), QStringList({QStringLiteral("Dok: ST FV (Sprzedaż towarów i usług)  Faktura VAT  -  Nr: "), line2,
                                    QStringLiteral("Id: ?"), buyer, QStringLiteral("-")}));
    EXPECT_EQ(shown(), served());
    SavePicture(&doc, QStringLiteral("dokument-podsumowanie.png"));

    ASSERT_TRUE(doc.SaveDocument(false));
    const auto stored = Row(*admin, QStringLiteral("SELECT idn, nrdokfin FROM opng WHERE GUID = '%1'").arg(g));
    ASSERT_FALSE(stored.value(QStringLiteral("nrdokfin")).isEmpty());
    EXPECT_EQ(shown(), QStringList({QStringLiteral("Dok: ST FV (Sprzedaż towarów i usług)  Faktura VAT  -  Nr: ") +
                                        stored.value(QStringLiteral("nrdokfin")),
                                    line2, QStringLiteral("Id: %1.").arg(stored.value(QStringLiteral("idn"))), buyer,
                                    QStringLiteral("-")}));
    EXPECT_EQ(shown(), served());

    st->ExecuteDirect(QStringLiteral("UPDATE opng_e SET waluta = 978, kurs = 4.3 WHERE GUID = '%1'").arg(g));
    doc.ReloadAfterAction();
    EXPECT_EQ(shown().value(4), QStringLiteral("EUR (kurs: 4,3000)"));
    EXPECT_EQ(shown(), served());
    SaveLargePicture(&doc, QStringLiteral("dokument-podsumowanie-duzy.png"));
}

// Every way out of the window drops the copy: the close box over an
// unchanged copy asks nothing; "Anuluj" asks and No keeps the window;
// a failed save keeps it and the close after drops the copy.
TEST_F(EditCopyHeaderEditor, EveryWayOutDropsTheCopy)
{
    const QString g = saved();
    ASSERT_EQ(TShellOpngE::InitEdit(g, QStringLiteral("EDIT")), 0);
    {
        TEOpngE doc(g);
        WhenModalShown([](QWidget *w) { w->close(); });
        doc.ShowModal();
        EXPECT_EQ(services.Screen->Calls.filter(QStringLiteral("Ask")).size(), 0) << services.Screen->Calls.join(u'\n').toStdString();
    }
    EXPECT_EQ(copies(g), QStringLiteral("0/0/0"));

    ASSERT_EQ(TShellOpngE::InitEdit(g, QStringLiteral("EDIT")), 0);
    {
        TEOpngE doc(g);
        services.Screen->Answers = {false, true};
        WhenModalShown([&doc](QWidget *) {
            doc.BtnAnuluj->click();
            EXPECT_TRUE(doc.isVisible());
            doc.BtnAnuluj->click();
        });
        EXPECT_EQ(doc.ShowModal(), mrCancel);
        EXPECT_EQ(asked(QStringLiteral("Czy chcesz anulować dokonane zmiany")), 2);
    }
    EXPECT_EQ(copies(g), QStringLiteral("0/0/0"));

    // A save the server refuses (a sale needs its counterparty) keeps the
    // window; the copy goes when it is left.
    const QString bare = newCopy(1, QString(), true);
    {
        TEOpngE doc(bare);
        EXPECT_FALSE(doc.SaveDocument(true));
        EXPECT_NE(doc.ModalResult(), mrOk);
    }
    EXPECT_EQ(copies(bare), QStringLiteral("0/0/0"));
    EXPECT_EQ(Value(*AdminConnection(), QStringLiteral("SELECT COUNT(*) FROM opng WHERE GUID = '%1' AND deleted = 0").arg(bare)),
              QStringLiteral("0"));
}

// A document another user edits opens read-only: the start says so, the
// window shows that copy with nothing to change or save, and leaving it
// keeps the other user's copy.
TEST_F(EditCopyHeaderEditor, ADocumentAnotherUserEditsOpensReadOnly)
{
    const QString g = saved();
    auto jan = LoggedOn(HdrJan, QStringLiteral("jan"));
    jan->ExecuteDirect(QStringLiteral("CALL Opng_E_init('EDIT', '%1', 'jan', '', '')").arg(g));
    jan->ExecuteDirect(QStringLiteral("UPDATE opng_e SET opis = 'zmiana Jana' WHERE GUID = '%1'").arg(g));
    bool shown = false;
    WhenModalShown([&](QWidget *w) {
        auto *doc = qobject_cast<TEOpngE *>(w);
        ASSERT_TRUE(doc);
        shown = true;
        EXPECT_EQ(doc->windowTitle(), QStringLiteral("Dokument (tylko do odczytu: edytuje użytkownik jan)"));
        EXPECT_EQ(doc->EOpis->text(), QStringLiteral("zmiana Jana"));
        EXPECT_TRUE(doc->EOpis->isReadOnly());
        EXPECT_FALSE(doc->BtnZapisz->isEnabled());
        EXPECT_FALSE(doc->BtnPozycje->isEnabled());
        EXPECT_EQ(doc->BtnAnuluj->text(), QStringLiteral("Zamknij"));
        // The save's key says why nothing is saved.
        for (QShortcut *key : doc->findChildren<QShortcut *>())
            if (key->key() == QKeySequence(QStringLiteral("Ctrl+F10")))
                emit key->activated();
        EXPECT_TRUE(SavePicture(doc, QStringLiteral("opnge_readonly.png")));
        EXPECT_TRUE(SaveLargePicture(doc, QStringLiteral("opnge_readonly_large.png")));
        doc->BtnAnuluj->click();
    });
    EXPECT_FALSE(ExecuteEditCopyDocument(g, false));
    EXPECT_TRUE(shown);
    const QString calls = services.Screen->Calls.join(u'\n');
    EXPECT_TRUE(calls.contains(QStringLiteral("Dokument jest edytowany przez użytkownika jan"))) << calls.toStdString();
    EXPECT_TRUE(calls.contains(TEOpngE::ReadOnlyCopyText)) << calls.toStdString();
    EXPECT_EQ(asked(QStringLiteral("Czy chcesz anulować")), 0);
    EXPECT_EQ(Value(*AdminConnection(), QStringLiteral("SELECT opis FROM opng_e WHERE GUID = '%1'").arg(g)),
              QStringLiteral("zmiana Jana"))
        << "the other user's copy stays";
    jan->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Clear', '%1', '', '')").arg(g));
}

// The first counterparty asks nothing; a change asks about the prices
// (Yes: the positions priced again on the server); a changed rate asks its
// question once and the positions take the rate; a zero rate becomes 1.
TEST_F(EditCopyHeaderEditor, CounterpartyAndRateQuestions)
{
    // The counterparties searched are those of the person's groups.
    AdminConnection()->ExecuteDirect(
        QStringLiteral("INSERT IGNORE INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('%2', 'ALL')").arg(Auth(), HdrEwa));
    const auto leaveAll = qScopeGuard([] {
        AdminConnection()->ExecuteDirect(
            QStringLiteral("DELETE FROM %1.grupy_osob WHERE osobaGUID = '%2' AND grupaGUID = 'ALL'").arg(Auth(), HdrEwa));
    });
    const QString g = newCopy(1, QString());
    TEOpngE doc(g);
    QString next = HdrBuyer;
    TFEditNgKontrah::RowChooser() = [&next](const QString &, TDataSet *, QString &Guid) {
        Guid = next;
        return true;
    };
    EXPECT_TRUE(doc.FrameKontrah->FindKontrahBySymbol(QStringLiteral("ODB")));
    RunEventLoopFor(50);
    EXPECT_EQ(Value(*st, QStringLiteral("SELECT kontrGUID FROM opng_e WHERE GUID = '%1'").arg(g)), HdrBuyer)
        << services.Screen->Calls.join(u'\n').toStdString();
    EXPECT_EQ(asked(QStringLiteral("Czy przeliczyć dla niego ceny?")), 0);
    EXPECT_TRUE(doc.HeaderInfo->text().contains(QStringLiteral("Kontrahent: ODBIORCA"))) << doc.HeaderInfo->text().toStdString();
    next = HdrOther;
    services.Screen->Answers = {true};
    EXPECT_TRUE(doc.FrameKontrah->FindKontrahBySymbol(QStringLiteral("INN")));
    RunEventLoopFor(50);
    EXPECT_EQ(Value(*st, QStringLiteral("SELECT kontrsymbol FROM opng_e WHERE GUID = '%1'").arg(g)), QStringLiteral("INNY"));
    EXPECT_EQ(asked(QStringLiteral("Czy przeliczyć dla niego ceny?")), 1);
    EXPECT_TRUE(doc.HeaderInfo->text().contains(QStringLiteral("Kontrahent: INNY"))) << doc.HeaderInfo->text().toStdString();

    services.Screen->Answers = {true};
    doc.EKurs->setText(QStringLiteral("4,5"));
    emit doc.EKurs->editingFinished();
    EXPECT_EQ(asked(QStringLiteral("Dokonano modyfikacji kursu!")), 1);
    EXPECT_EQ(Value(*st, QStringLiteral("SELECT CONCAT(MIN(kurs), '/', MAX(kurs)) FROM oppo_e WHERE IdnOper_e = '%1'").arg(g)),
              QStringLiteral("4.5000/4.5000"));
    services.Screen->Answers = {false};
    doc.SetKurs(Currency());
    EXPECT_EQ(asked(QStringLiteral("Kurs waluty nie może być zerowy.")), 1);
    EXPECT_EQ(asked(QStringLiteral("Dokonano modyfikacji kursu!")), 2);
    EXPECT_EQ(Value(*st, QStringLiteral("SELECT kurs FROM opng_e WHERE GUID = '%1'").arg(g)), QStringLiteral("1"));
}

// The payment form and the group's person are chosen among the server's
// rows, shown through a model over them: each entry stands for its key, the
// copy's value is the current entry, a choice writes the key and the
// person's empty entry clears it.
TEST_F(EditCopyHeaderEditor, ShortChoicesListTheServersRows)
{
    const QString g = newCopy(1, HdrBuyer, false);
    {
        TEOpngE doc(g);
        const QString count = Value(*st, QStringLiteral("SELECT COUNT(*) FROM platnosc"));
        ASSERT_EQ(QString::number(doc.CBPlatnosc->count()), count);
        const QString form = Value(*st, QStringLiteral("SELECT sposobplatn FROM opng_e WHERE GUID = '%1'").arg(g));
        EXPECT_EQ(doc.CBPlatnosc->currentIndex(), doc.CBPlatnosc->IndexOfKey(form)) << form.toStdString();
        const int other = doc.CBPlatnosc->IndexOfKey(form == QStringLiteral("2") ? QStringLiteral("1") : QStringLiteral("2"));
        ASSERT_GE(other, 0);
        doc.CBPlatnosc->setCurrentIndex(other);
        emit doc.CBPlatnosc->activated(other);
        EXPECT_EQ(Value(*st, QStringLiteral("SELECT CONCAT(p.idn, '|', p.nazwa) FROM opng_e e JOIN platnosc p ON p.idn = "
                                            "e.sposobplatn WHERE e.GUID = '%1'")
                                 .arg(g)),
                  doc.CBPlatnosc->KeyAt(other) + u'|' + doc.CBPlatnosc->itemText(other));
        EXPECT_EQ(doc.CBPlatnosc->currentIndex(), other);
    }
    const QString person = NewGuid();
    AdminConnection()->ExecuteDirect(
        QStringLiteral("INSERT INTO osoby (GUID, Imie1, Nazwisko, rodzaj, deleted) VALUES ('%1', 'Adam', 'Wybrany', 1, 0)")
            .arg(person));
    AdminConnection()->ExecuteDirect(QStringLiteral("INSERT IGNORE INTO %1.grupy_osob (grupaGUID, osobaGUID) VALUES "
                                                    "('{GRP-WYBOR}', '%2'), ('{GRP-WYBOR}', '%3')")
                                         .arg(Auth(), HdrEwa, person));
    const QString r = newCopy(104, QString(), false);
    services.Screen->Values = {Variant(0)};
    TEZakupESimple doc(r);
    ASSERT_GE(doc.CBOsoba->count(), 2);
    EXPECT_EQ(doc.CBOsoba->itemText(0), QString());
    const int chosen = doc.CBOsoba->IndexOfKey(person);
    ASSERT_GT(chosen, 0);
    EXPECT_EQ(doc.CBOsoba->itemText(chosen), QStringLiteral("Adam Wybrany"));
    doc.CBOsoba->setCurrentIndex(chosen);
    emit doc.CBOsoba->activated(chosen);
    EXPECT_EQ(Value(*st, QStringLiteral("SELECT osobaGUID FROM opng_e WHERE GUID = '%1'").arg(r)), person);
    doc.CBOsoba->setCurrentIndex(0);
    emit doc.CBOsoba->activated(0);
    EXPECT_EQ(Value(*st, QStringLiteral("SELECT IFNULL(osobaGUID, '') FROM opng_e WHERE GUID = '%1'").arg(r)), QString());
}

// The fuel and vehicle lines over the server's positions coded 1 and 4:
// the fuel line R(w1/2) + R(w4 x 0.2), the vehicles R(w1/2), the 100 %
// button the whole VAT; saved with the document.
TEST_F(EditCopyHeaderEditor, NonDeductibleVatOverTheServersPositions)
{
    const QString g = newCopy(5, HdrBuyer);
    st->ExecuteDirect(QStringLiteral("UPDATE oppo_e SET odliczenieVAT = IF(towrsymb = 'MLEKO', 1, 4) WHERE IdnOper_e = '%1'")
                          .arg(g));
    TEOpngE doc(g);
    EXPECT_TRUE(doc.VATBox->isVisibleTo(&doc));
    const QString expectedFuel = Value(*st, QStringLiteral("SELECT SUM(IF(odliczenieVAT = 1, ROUND(wartvat / 2, 2), "
                                                          "ROUND(wartvat * 0.2, 2))) FROM oppo_e WHERE IdnOper_e = '%1'")
                                                .arg(g));
    const QString expectedCar = Value(*st, QStringLiteral("SELECT SUM(IF(odliczenieVAT = 1, ROUND(wartvat / 2, 2), 0)) FROM "
                                                         "oppo_e WHERE IdnOper_e = '%1'")
                                               .arg(g));
    doc.NonDeductibleVat(ndlFuel, 50);
    doc.NonDeductibleVat(ndlVehicle, 50);
    EXPECT_EQ(Value(*st, QStringLiteral("SELECT CONCAT(ROUND(vat_bez_odliczenia_paliwo, 2), '/', "
                                        "ROUND(vat_bez_odliczenia_pojazd, 2)) FROM opng_e WHERE GUID = '%1'")
                             .arg(g)),
              expectedFuel + u'/' + expectedCar)
        << services.Screen->Calls.join(u'\n').toStdString();
    doc.NonDeductibleVat(ndlVehicle, 100);
    EXPECT_EQ(Value(*st, QStringLiteral("SELECT vat_bez_odliczenia_pojazd = vat FROM opng_e WHERE GUID = '%1'").arg(g)),
              QStringLiteral("1"));
    EXPECT_TRUE(SavePicture(&doc, QStringLiteral("opnge_purchase.png")));
    EXPECT_TRUE(SaveLargePicture(&doc, QStringLiteral("opnge_purchase_large.png")));
    // An internal number longer than its column is refused: the typed text
    // stays in its field and the save does not start while it stands.
    const QString tooLong(60, u'W');
    doc.ENrWewn->setText(tooLong);
    emit doc.ENrWewn->editingFinished();
    EXPECT_EQ(doc.ENrWewn->text(), tooLong);
    const qsizetype told = services.Screen->Calls.size();
    ASSERT_GT(told, 0);
    QCoreApplication::processEvents();
    doc.BtnZapisz->click();
    EXPECT_EQ(Value(*AdminConnection(), QStringLiteral("SELECT COUNT(*) FROM opng WHERE GUID = '%1'").arg(g)),
              QStringLiteral("0"));
    EXPECT_GT(services.Screen->Calls.size(), told) << "the refusal is told again on the save";
    EXPECT_TRUE(services.Screen->Calls.filter(QStringLiteral("Zapisano dokument")).isEmpty());
    doc.ENrWewn->setText(QStringLiteral("W/1"));
    emit doc.ENrWewn->editingFinished();
    // A purchase invoice is saved only under its supplier's number, asked
    // for by the field's name.
    EXPECT_FALSE(doc.SaveDocument(true));
    EXPECT_FALSE(services.Screen->Calls.filter(QStringLiteral("Podaj numer faktury dostawcy w polu \"Nr dokumentu\"")).isEmpty())
        << services.Screen->Calls.join(u'\n').toStdString();
    doc.ENrDokFin->setText(QStringLiteral("FZ/77/2026"));
    emit doc.ENrDokFin->editingFinished();
    ASSERT_TRUE(doc.SaveDocument(true)) << services.Screen->Calls.join(u'\n').toStdString();
    EXPECT_EQ(Value(*AdminConnection(), QStringLiteral("SELECT CONCAT(nrdokfin, '|', nrwewn) FROM opng WHERE GUID = '%1'").arg(g)),
              QStringLiteral("FZ/77/2026|W/1"));
    EXPECT_EQ(Value(*AdminConnection(),
                    QStringLiteral("SELECT ROUND(vat_bez_odliczenia_paliwo, 2) FROM opng WHERE GUID = '%1'").arg(g)),
              expectedFuel);
    EXPECT_EQ(copies(g), QStringLiteral("0/0/0"));
}

// With "Rejestr_vat_struktura_naliczenie_by_call" the server counts the
// structure by the firm's coefficients (80 % and 50 % here; the station's
// own are 0): an empty line from the positions' codes, a filled one
// R(value x 0.8 x 0.5). Another station gets the header's VAT only, a
// temporary table of the globals' name changes nothing, and a field or
// action it does not know is refused.
TEST_F(EditCopyHeaderEditor, TheServerCountsTheStructureWhenTheFirmSaysSo)
{
    auto admin = AdminConnection();
    admin->ExecuteDirect(QStringLiteral("REPLACE INTO %1._db_globals (`Key`, `Value`) VALUES "
                                        "('Rejestr_vat_struktura_pre_wspolczynnik', '80'), "
                                        "('Rejestr_vat_struktura_wspolczynnik', '50')")
                             .arg(Auth()));
    auto globalsGone = qScopeGuard([&] {
        admin->ExecuteDirect(QStringLiteral("DELETE FROM %1._db_globals WHERE `Key` LIKE 'Rejestr_vat_struktura%'").arg(Auth()));
        Services::Install<IRegKelt>(nullptr);
    });
    auto store = std::make_shared<TDRegKelt>();
    Services::Install<IRegKelt>(store);
    store->WriteBool(QStringLiteral("Rejestr_vat_struktura_naliczenie_by_call"), true, QString(), 0);

    const QString g = newCopy(5, HdrBuyer);
    st->ExecuteDirect(QStringLiteral("UPDATE oppo_e SET odliczenieVAT = IF(towrsymb = 'MLEKO', 1, 4) WHERE IdnOper_e = '%1'")
                          .arg(g));
    st->ExecuteDirect(QStringLiteral("CALL opng_E_Let('PO.AfterPost', '%1', '', '')").arg(g));
    const QString byCodes = Value(*st, QStringLiteral("SELECT SUM(IF(odliczenieVAT = 1, ROUND(wartvat / 2, 2), "
                                                     "ROUND(wartvat * 0.2, 2))) FROM oppo_e WHERE IdnOper_e = '%1'")
                                           .arg(g));
    TEOpngE doc(g);
    const QString lines = QStringLiteral("SELECT CONCAT(ROUND(vat_bez_odliczenia_paliwo, 2), '/', "
                                         "ROUND(vat_bez_odliczenia_pojazd, 2)) FROM opng_e WHERE GUID = '%1'")
                              .arg(g);
    doc.NonDeductibleVat(ndlFuel, 0);
    doc.NonDeductibleVat(ndlVehicle, 0);
    EXPECT_EQ(Value(*st, lines), byCodes + u'/' + byCodes) << services.Screen->Calls.join(u'\n').toStdString();
    const QString scaled = Value(*st, QStringLiteral("SELECT ROUND(%1 * 0.8 * 0.5, 2)").arg(byCodes));
    doc.NonDeductibleVat(ndlFuel, 0);
    EXPECT_EQ(Value(*st, lines), scaled + u'/' + byCodes);

    // A temporary table of the globals' name is not read.
    st->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE _db_globals (`Key` VARCHAR(64) PRIMARY KEY, `Value` TEXT)"));
    st->ExecuteDirect(QStringLiteral("INSERT INTO _db_globals VALUES ('Rejestr_vat_struktura_pre_wspolczynnik', '100'), "
                                     "('Rejestr_vat_struktura_wspolczynnik', '100')"));
    const QString call = QStringLiteral("CALL zelto_vat_struktura('%1', '%2', 77.77, %3, '%4', '', '', '')");
    EXPECT_EQ(Value(*st, call.arg(QStringLiteral("NALICZ"), QStringLiteral("vat_bez_odliczenia_pojazd"),
                                  QStringLiteral("10"), g)),
              QStringLiteral("4"));
    st->ExecuteDirect(QStringLiteral("DROP TEMPORARY TABLE _db_globals"));
    // Another station: not its copy, not a stored document: the VAT alone.
    auto jan = LoggedOn(HdrJan, QStringLiteral("jan"));
    EXPECT_EQ(Value(*jan, call.arg(QStringLiteral("NALICZ"), QStringLiteral("vat_bez_odliczenia_paliwo"), QStringLiteral("0"),
                                   g)),
              QStringLiteral("77.77"));
    for (const auto &[action, field] : {std::pair{"NALICZ", "vat"}, std::pair{"NALICZ", "vat_bez_odliczenia_paliwo;x"},
                                        std::pair{"USUN", "vat_bez_odliczenia_paliwo"}})
        EXPECT_FALSE(Refused([&] {
                         Value(*st, call.arg(QLatin1String(action), QLatin1String(field), QStringLiteral("0"), g));
                     }).isEmpty())
            << field;
}

// On a 1024x600 screen, at the normal and the large font, the positions
// grid under the pages keeps its header and a few rows; the document page
// scrolls instead.
TEST_F(EditCopyHeaderEditor, ThePositionsKeepTheirRoomOnASmallScreenAtBothFonts)
{
    const QString g = newCopy(1, HdrBuyer);
    TEOpngE doc(g);
    const QFont normal = doc.font();
    for (const double scale : {1.0, 1.5}) {
        SCOPED_TRACE(scale);
        QFont f = normal;
        f.setPointSizeF(normal.pointSizeF() * scale);
        doc.setFont(f);
        doc.show();
        QCoreApplication::processEvents();
        doc.resize(1024, 600);
        QCoreApplication::processEvents();
        EXPECT_LE(doc.minimumSizeHint().height(), 600);
        EXPECT_EQ(doc.height(), 600);
        const int row = std::max(doc.PositionsGrid->verticalHeader()->defaultSectionSize(),
                                 doc.PositionsGrid->fontMetrics().height() + 6);
        EXPECT_GE(doc.PositionsGrid->viewport()->height(), 3 * row) << doc.PositionsGrid->height();
        EXPECT_TRUE(SavePicture(&doc, scale > 1 ? QStringLiteral("opnge_1024x600_large.png")
                                                : QStringLiteral("opnge_1024x600.png")));
    }
}

// "Zapisz w bazie" keeps the window on the saved document (its copy now a
// stored document's, unchanged); the internal number is taken under the
// server's lock even for a document not yet stored.
TEST_F(EditCopyHeaderEditor, SaveInTheBaseKeepsTheWindowAndNumbersAreTaken)
{
    const QString g = newCopy(1, HdrBuyer);
    const QString other = newCopy(1, HdrBuyer, false);
    TEOpngE doc(g);
    st->ExecuteDirect(QStringLiteral("UPDATE opng_e SET nrwewn_int = 41 WHERE GUID = '%1'").arg(other));
    doc.AssignInternalNumber();
    EXPECT_EQ(Value(*st, QStringLiteral("SELECT nrwewn_int FROM opng_e WHERE GUID = '%1'").arg(g)), QStringLiteral("42"));
    EXPECT_TRUE(doc.ENrWewn->text().startsWith(QStringLiteral("42/")))
        << doc.ENrWewn->text().toStdString() << services.Screen->Calls.join(u'\n').toStdString();
    doc.show();
    EXPECT_TRUE(SavePicture(&doc, QStringLiteral("opnge_sale.png")));
    EXPECT_TRUE(SaveLargePicture(&doc, QStringLiteral("opnge_sale_large.png")));
    ASSERT_TRUE(doc.SaveDocument(false));
    EXPECT_EQ(doc.ModalResult(), mrNone);
    EXPECT_FALSE(Value(*AdminConnection(), QStringLiteral("SELECT nrdokfin FROM opng WHERE GUID = '%1' AND deleted = 0").arg(g))
                     .isEmpty());
    EXPECT_EQ(needApply(*st, g), QStringLiteral("0"));
    EXPECT_EQ(copies(g), QStringLiteral("1/2/1"));
    st->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Clear', '%1', '', '')").arg(other));
}

// The registry office's editor: a new document's direction "Umowa" is kept
// as 3 and the number is labelled "Nr umowy"; the registry-book number is
// given once; a paste from a document that no longer exists changes
// nothing, one from a stored document takes its header data; kind 111
// copies the receipt date into the VAT date without asking.
TEST_F(EditCopyHeaderEditor, RegistryOfficeEditor)
{
    // A stored document of a group of the user's (another person's group's
    // document is not pasted: the register would not show it).
    const QString source = saved();
    const QString hidden = saved();
    AdminConnection()->ExecuteDirect(QStringLiteral("UPDATE opng SET opis = 'Opis wzorcowy', ugrpGUID = '{GRP-EWA}' WHERE "
                                                    "GUID IN ('%1', '%2')")
                                         .arg(source, hidden));
    AdminConnection()->ExecuteDirect(QStringLiteral("UPDATE opng SET ugrpGUID = '{GRP-INNA}' WHERE GUID = '%1'").arg(hidden));
    AdminConnection()->ExecuteDirect(
        QStringLiteral("INSERT IGNORE INTO %1.grupy_osob (grupaGUID, osobaGUID) VALUES ('{GRP-EWA}', '%2')")
            .arg(Auth(), HdrEwa));
    const QString g = newCopy(104, QString(), false);
    // The firm's lists of how documents come and go.
    AdminConnection()->ExecuteDirect(QStringLiteral(
        "REPLACE INTO slowniki_pierwotne (Slownik_GUID, `Value`, DisplayValue) VALUES ('STATUSY_EMAIL_Z', '0', "
        "'Papierowo'), ('STATUSY_EMAIL_Z', '1', 'E-mail'), ('STATUSY_EMAIL_Z', '2', 'KSeF'), "
        "('STATUSY_EMAIL_S', '1', 'Wysłany e-mailem')"));
    {
        services.Screen->Values = {Variant(2)};
        TEZakupESimple doc(g);
        EXPECT_FALSE(doc.DirectionCancelled);
        EXPECT_EQ(Value(*st, QStringLiteral("SELECT kancelaria_kierunek FROM opng_e WHERE GUID = '%1'").arg(g)),
                  QStringLiteral("3"));
        EXPECT_EQ(doc.LNrDokFin->text(), QStringLiteral("Nr umowy"));
        EXPECT_FALSE(doc.PositionsGrid->isVisibleTo(&doc));
        doc.AssignRegistryNumber();
        const QString number = Value(*st, QStringLiteral("SELECT CONCAT(lp_ks_podawcza, '|', lp_ks_podawcza_str) FROM opng_e "
                                                         "WHERE GUID = '%1'")
                                              .arg(g));
        EXPECT_TRUE(number.contains(u'|') && !number.endsWith(u'|') && !number.startsWith(u'0')) << number.toStdString();
        doc.AssignRegistryNumber();
        EXPECT_EQ(asked(QStringLiteral("Nadanie nowego numeru jest możliwe tylko dla pustego pola")), 1);
        EXPECT_EQ(Value(*st, QStringLiteral("SELECT CONCAT(lp_ks_podawcza, '|', lp_ks_podawcza_str) FROM opng_e WHERE GUID "
                                            "= '%1'")
                                 .arg(g)),
                  number);
        for (const QString &from : {NewGuid(), hidden}) {
            TEZakupESimple::CopiedHeaderGuid() = from;
            doc.PasteHeader();
            EXPECT_EQ(Value(*st, QStringLiteral("SELECT opis FROM opng_e WHERE GUID = '%1'").arg(g)), QString());
        }
        TEZakupESimple::CopiedHeaderGuid() = source;
        doc.PasteHeader();
        EXPECT_EQ(Value(*st, QStringLiteral("SELECT CONCAT(opis, '|', kontrGUID) FROM opng_e WHERE GUID = '%1'").arg(g)),
                  QStringLiteral("Opis wzorcowy|") + HdrBuyer);
        // How the document came: the purchases' list by its texts, the
        // choice into the header's statusEmail.
        QStringList forms;
        for (int i = 0; i < doc.FormaOtrzymania->DBEFOD->count(); ++i)
            forms << doc.FormaOtrzymania->DBEFOD->itemText(i);
        EXPECT_EQ(forms, (QStringList{QStringLiteral("E-mail"), QStringLiteral("KSeF"), QStringLiteral("Papierowo")}));
        const int email = doc.FormaOtrzymania->DBEFOD->IndexOfKey(QStringLiteral("1"));
        ASSERT_GE(email, 0);
        doc.FormaOtrzymania->DBEFOD->setCurrentIndex(email);
        emit doc.FormaOtrzymania->DBEFOD->activated(email);
        EXPECT_EQ(Value(*st, QStringLiteral("SELECT statusEmail FROM opng_e WHERE GUID = '%1'").arg(g)), QStringLiteral("1"));
        EXPECT_TRUE(SavePicture(&doc, QStringLiteral("zakupesimple.png")));
        EXPECT_TRUE(SaveLargePicture(&doc, QStringLiteral("zakupesimple_large.png")));
    }
    EXPECT_EQ(copies(g), QStringLiteral("0/0/0"));
    TEZakupESimple::CopiedHeaderGuid().clear();

    // A cancelled direction: the window ends at once, the copy with it.
    const QString cancelled = newCopy(104, QString(), false);
    {
        services.Screen->Values = {};
        TEZakupESimple doc(cancelled);
        EXPECT_TRUE(doc.DirectionCancelled);
        EXPECT_EQ(doc.ShowModal(), mrCancel);
    }
    EXPECT_EQ(copies(cancelled), QStringLiteral("0/0/0"));

    const QString kn = newCopy(111, QString(), false);
    {
        services.Screen->Values = {Variant(0)};
        TEZakupESimple doc(kn);
        EXPECT_FALSE(doc.EUmowaOd->isHidden());
        const int before = int(services.Screen->Calls.size());
        doc.EDataWplywu->setDate(QDate(2026, 12, 3));
        emit doc.EDataWplywu->editingFinished();
        EXPECT_EQ(Value(*st, QStringLiteral("SELECT data_vat FROM opng_e WHERE GUID = '%1'").arg(kn)).left(10),
                  QStringLiteral("2026-12-03"));
        EXPECT_EQ(services.Screen->Calls.mid(before).filter(QStringLiteral("Ask")).size(), 0);
        EXPECT_TRUE(SavePicture(&doc, QStringLiteral("zakupesimple_111.png")));
    }
    EXPECT_EQ(copies(kn), QStringLiteral("0/0/0"));
}

}   // namespace

// Purchases (groups 1 and 4) list how a document was received, the other
// groups how it was sent.
TEST(FormaOtrzymania, ThePurchaseGroupsListTheReceivedStatuses)
{
    const struct {
        int group;
        const char *view;
    } cases[] = {{0, "v_statusy_email_s"}, {1, "v_statusy_email_z"}, {2, "v_statusy_email_s"},
                 {3, "v_statusy_email_s"}, {4, "v_statusy_email_z"}, {5, "v_statusy_email_s"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.group);
        EXPECT_TRUE(FormaOtrzymania::StatusesStatement(c.group).contains(QLatin1String(c.view)));
    }
}

