// Attaching warehouse documents to an invoice on its edit copy, against the
// real server: the offered documents, the ticks applied into the copy and
// through the invoice's save (the warehouse document's positions become the
// invoice's without moving stock again), the next copy of the invoice, the
// dialog from the document window as pictures, and the server routine as
// another station or a hostile caller holding the program's account would
// use it.

#include "EditCopyServerFixture.h"
#include "EditCopyWindowsStub.h"
#include "RecordingWork.h"

#include "trade/editors/C_OpngE.h"
#include "trade/editors/D_OpngE.h"
#include "trade/editors/windows/E_WZPZAttachE.h"
#include "trade/editors/windows/E_OpngE.h"

#include "support/FakeServices.h"
#include "support/ModalDriver.h"
#include "support/Picture.h"

#include "grids/JDBGrid.h"
#include "ui/Button.h"

#include "connection/SqlWork.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QThread>
#include <QLabel>
#include <QTest>

#include <mutex>
#include <thread>

namespace {

const QString AttachEwa = QStringLiteral("{00000000-0000-0000-0000-0000000000E7}");
const QString AttachJan = QStringLiteral("{00000000-0000-0000-0000-0000000000A7}");
const QString AttachBuyer = QStringLiteral("{00000000-0000-0000-0000-0000000000C7}");
const QString AttachOther = QStringLiteral("{00000000-0000-0000-0000-0000000000C8}");
const QString AttachMilk = QStringLiteral("{00000000-0000-0000-0000-0000000000F7}");

class EditCopyAttach : public EditCopyServerSuite {
protected:
    static void SetUpTestSuite()
    {
        EditCopyServerSuite::SetUpTestSuite();
        auto admin = AdminConnection();
        admin->ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa, nip) VALUES ('%1', 'ODBIORCA', "
                                            "'Odbiorca sp. z o.o.', '5260001246'), ('%2', 'INNY', 'Inny', '')")
                                 .arg(AttachBuyer, AttachOther));
        admin->ExecuteDirect(
            QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa, vat) VALUES ('%1', 'MLEKO', 'Mleko', 15)").arg(AttachMilk));
        admin->ExecuteDirect(QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('%1', 1, 1000)").arg(AttachMilk));
    }
    void SetUp() override
    {
        st = LoggedOn(AttachEwa, QStringLiteral("ewa"));
        work = std::make_shared<RecordingWork>();
        work->SetConnectionIfSQL(st.conn.get());
        Services::Install<IConnectSupport>(work);
    }
    void TearDown() override { Services::Install<IConnectSupport>(nullptr); }

    // A new copy of the kind for the counterparty from warehouse 1 in the
    // currency, with a position of milk per quantity given (net price 10).
    QString newCopy(int rodzaj, const QString &kontr, std::initializer_list<const char *> ilosci, int waluta = 0)
    {
        const QString g = NewGuid();
        st->ExecuteDirect(QStringLiteral("CALL Opng_E_init('INSERT', '%1', 'ewa', '', '')").arg(g));
        st->ExecuteDirect(QStringLiteral("CALL Opng_E_init_set('', '%1', %2, -1, '', 4, '%3', -1, 1, 0, %4, 'ewa', '', '', "
                                         "0, '', '', '')")
                              .arg(g)
                              .arg(rodzaj)
                              .arg(kontr)
                              .arg(waluta));
        for (const char *q : ilosci) {
            st->ExecuteDirect(QStringLiteral("SET @GUID = ''"));
            st->ExecuteDirect(QStringLiteral("CALL oppo_E_Let_Insert('IdnTowr.E', @GUID, '%1', '%2', '%3', '10', '', '', "
                                             "'', '')")
                                  .arg(g, AttachMilk, QLatin1String(q)));
        }
        return g;
    }
    QString savedWz(const QString &kontr, std::initializer_list<const char *> ilosci, int waluta = 0)
    {
        const QString g = newCopy(10, kontr, ilosci, waluta);
        apply(g);
        return g;
    }
    void apply(const QString &g)
    {
        st->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Apply', '%1', '', '1')").arg(g));
        st->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Clear', '%1', '', '')").arg(g));
    }
    QString stock()
    {
        return Value(*AdminConnection(),
                     QStringLiteral("SELECT ilosc FROM TowrPo WHERE IdnTowr = '%1' AND Magazyn = 1").arg(AttachMilk));
    }
    // The copy's positions taken over, as "document:quantity" in order.
    QStringList attached(const QString &g)
    {
        QStringList out;
        for (const auto &r : Rows(*st, QStringLiteral("SELECT idnoper, IdnWZ, CAST(ilosc AS DECIMAL(19,2)) AS q FROM "
                                                      "oppo_e WHERE IdnOper_e = '%1' AND idnoper <> '%1' ORDER BY lp, q")
                                           .arg(g)))
            out << r.value(QStringLiteral("idnoper")).left(9) + u':' + r.value(QStringLiteral("q")) +
                       (r.value(QStringLiteral("IdnWZ")) == g ? QString() : QStringLiteral("!"));
        return out;
    }
    static bool locate(TEWZPZAttachE &d, const QString &guid)
    {
        return d.cdsNg->Locate(QStringLiteral("GUID"), Variant(guid));
    }

    FakeServicesScope services;
    Station st;
    std::shared_ptr<RecordingWork> work;
};

// The buyer's saved WZ documents are offered (not another counterparty's,
// not a draft); the ticked one's positions become the invoice's in its
// copy, its totals count them, and its save moves no stock for them; the
// next copy of the invoice holds them, ticked and kept by the grid, and the
// check-all box gives them back to their WZ.
TEST_F(EditCopyAttach, TickedDocumentsBecomeTheInvoicesAndGoBack)
{
    const QString wz1 = savedWz(AttachBuyer, {"2", "3"});
    const QString wz2 = savedWz(AttachBuyer, {"4"});
    const QString foreign = savedWz(AttachOther, {"1"});
    const QString before = stock();
    EXPECT_EQ(before, QStringLiteral("990"));
    const QString fv = newCopy(1, AttachBuyer, {});
    {
        TEWZPZAttachE d(fv, 0, Currency::FromInt(1), false);
        EXPECT_EQ(d.cdsNg->RecordCount(), 2);
        EXPECT_FALSE(locate(d, foreign));
        ASSERT_TRUE(locate(d, wz1));
        EXPECT_EQ(d.cdsPo->RecordCount(), 2);
        EXPECT_TRUE(d.ToggleCurrent());
        EXPECT_TRUE(d.LFooter->text().contains(QStringLiteral("Netto 50,00"))) << d.LFooter->text().toStdString();
        d.show();
        Child<TButton>(&d, "BtnOK")->click();
    }
    EXPECT_EQ(attached(fv), (QStringList{wz1.left(9) + QStringLiteral(":2"), wz1.left(9) + QStringLiteral(":3")}));
    EXPECT_EQ(Value(*st, QStringLiteral("SELECT CONCAT(netto, '/', FVRUdoWZ) FROM opng_e WHERE GUID = '%1'").arg(fv)),
              QStringLiteral("50.0000/1"));
    apply(fv);
    EXPECT_EQ(stock(), before);
    EXPECT_EQ(Value(*AdminConnection(), QStringLiteral("SELECT COUNT(*) FROM oppo WHERE GUIDNg = '%1' AND idnwz_guid = '%2'")
                                            .arg(wz1, fv)),
              QStringLiteral("2"));
    // The WZ's positions are invoiced by the invoice, whose net without
    // advances is theirs.
    const QString invoiced = QStringLiteral("SELECT CONCAT((SELECT COUNT(*) FROM oppo p JOIN opng n ON n.GUID = '%1' "
                                            "WHERE p.GUIDNg = '%2' AND p.idnOperfin = n.idn), '/', (SELECT "
                                            "netto_bez_zaliczki FROM opng WHERE GUID = '%1'))");
    EXPECT_EQ(Value(*AdminConnection(), invoiced.arg(fv, wz1)), QStringLiteral("2/50.0000"));

    // The next copy of the invoice: the WZ's positions with it, its tick kept.
    st->ExecuteDirect(QStringLiteral("CALL Opng_E_init('EDIT', '%1', 'ewa', '', '')").arg(fv));
    EXPECT_EQ(attached(fv).size(), 2);
    {
        TEWZPZAttachE d(fv, 0, Currency::FromInt(1), false);
        ASSERT_TRUE(locate(d, wz1));
        EXPECT_EQ(d.cdsNg->FieldByName(QStringLiteral("Checked"))->AsInteger(), 1);
        EXPECT_EQ(d.cdsNg->FieldByName(QStringLiteral("Istnieje_grupa"))->AsInteger(), 1);
        EXPECT_FALSE(d.ToggleCurrent());
        ASSERT_TRUE(locate(d, wz2));
        EXPECT_TRUE(d.ToggleCurrent());
        d.CBCheckAll->click();   // on: both stay ticked
        d.CBCheckAll->click();   // off: both cleared, the kept one too
        ASSERT_TRUE(locate(d, wz2));
        EXPECT_TRUE(d.ToggleCurrent());
        d.show();
        Child<TButton>(&d, "BtnOK")->click();
    }
    EXPECT_EQ(attached(fv), (QStringList{wz2.left(9) + QStringLiteral(":4")}));
    apply(fv);
    EXPECT_EQ(stock(), before);
    const auto links = Row(*AdminConnection(), QStringLiteral("SELECT (SELECT COUNT(*) FROM oppo WHERE GUIDNg = '%1' AND "
                                                              "idnwz_guid <> '') AS a, (SELECT COUNT(*) FROM oppo WHERE "
                                                              "GUIDNg = '%2' AND idnwz_guid = '%3') AS b")
                                                   .arg(wz1, wz2, fv));
    EXPECT_EQ(links.value(QStringLiteral("a")), QStringLiteral("0"));
    EXPECT_EQ(links.value(QStringLiteral("b")), QStringLiteral("1"));
    // The WZ let go is its own invoice's again; the kept one's net counts.
    EXPECT_EQ(Value(*AdminConnection(), invoiced.arg(fv, wz1)).section(u'/', 0, 0), QStringLiteral("0"));
    EXPECT_EQ(Value(*AdminConnection(), QStringLiteral("SELECT COUNT(*) FROM oppo p JOIN opng n ON n.GUID = '%1' WHERE "
                                                       "p.GUIDNg = '%1' AND p.idnOperfin = n.idn")
                                            .arg(wz1)),
              QStringLiteral("2"));
    EXPECT_EQ(Value(*AdminConnection(), invoiced.arg(fv, wz2)).section(u'/', 0, 0), QStringLiteral("1"));

    // Another invoice is not offered a WZ the first one holds.
    const QString fv2 = newCopy(1, AttachBuyer, {});
    {
        TEWZPZAttachE d(fv2, 0, Currency::FromInt(1), false);
        EXPECT_FALSE(locate(d, wz2));
        EXPECT_TRUE(locate(d, wz1));
    }
    st->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Clear', '%1', '', '')").arg(fv2));
}

// Read-only: OK sends 'Cancel' and answers true, nothing is taken; a
// document in another currency is red and may be ticked; Cancel takes
// nothing either.
TEST_F(EditCopyAttach, ReadOnlyCancelAndAnotherCurrency)
{
    const QString wz = savedWz(AttachBuyer, {"1"});
    const QString eur = savedWz(AttachBuyer, {"1"}, 978);
    const QString fv = newCopy(1, AttachBuyer, {});
    WhenModalShown([&](QWidget *w) {
        auto *d = qobject_cast<TEWZPZAttachE *>(w);
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(locate(*d, wz));
        EXPECT_FALSE(d->ToggleCurrent());
        EXPECT_FALSE(d->CBCheckAll->isEnabled());
        Child<TButton>(w, "BtnOK")->click();
    });
    work->Sent.clear();
    EXPECT_TRUE(ExecuteWZPZAttachE(fv, QString(), 0, Currency::FromInt(1), true));
    EXPECT_EQ(work->Sent.filter(QStringLiteral("'Cancel'")).size(), 1) << work->Sent.join(u'\n').toStdString();
    EXPECT_TRUE(work->Sent.filter(QStringLiteral("'Apply'")).isEmpty());
    WhenModalShown([&](QWidget *w) {
        auto *d = qobject_cast<TEWZPZAttachE *>(w);
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(locate(*d, eur));
        QColor text;
        d->GridNg->OnGetCellTextColor(d->GridNg, d->cdsNg->FieldByName(QStringLiteral("nrdokmag")), text);
        EXPECT_EQ(text, QColor(Qt::red));
        EXPECT_TRUE(d->ToggleCurrent());
        ASSERT_TRUE(locate(*d, wz));
        text = QColor();
        d->GridNg->OnGetCellTextColor(d->GridNg, d->cdsNg->FieldByName(QStringLiteral("nrdokmag")), text);
        EXPECT_FALSE(text.isValid());
        Child<TButton>(w, "BtnAnuluj")->click();
    });
    EXPECT_FALSE(ExecuteWZPZAttachE(fv, QString(), 0, Currency::FromInt(1), false));
    EXPECT_TRUE(attached(fv).isEmpty());
    st->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Clear', '%1', '', '')").arg(fv));
}

// The session's table names only what the server offered: a forged row of
// another counterparty's WZ or of a table of another shape takes nothing;
// another station cannot prepare or apply on this copy; an apply inside an
// open transaction is refused and leaves nothing.
TEST_F(EditCopyAttach, ForgedTicksOtherStationsAndTransactions)
{
    const QString wz = savedWz(AttachBuyer, {"1"});
    const QString foreign = savedWz(AttachOther, {"1"});
    const QString fv = newCopy(1, AttachBuyer, {});
    const auto sp = [&](const char *action) {
        st->ExecuteDirect(QStringLiteral("CALL oppo_E_Editor_WZPZ('%1', '%2', '', '')").arg(QLatin1String(action), fv));
    };
    sp("Init");
    st->ExecuteDirect(QStringLiteral("INSERT INTO t_opng_e_wzpz (Checked, GUID) VALUES (1, '%1')").arg(foreign));
    sp("Apply");
    EXPECT_TRUE(attached(fv).isEmpty());

    st->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE t_opng_e_wzpz (GUID VARCHAR(38))"));
    st->ExecuteDirect(QStringLiteral("INSERT INTO t_opng_e_wzpz VALUES ('%1')").arg(wz));
    EXPECT_FALSE(Refused([&] { sp("Apply"); }).isEmpty());
    EXPECT_TRUE(attached(fv).isEmpty());
    sp("Cancel");

    Station jan = LoggedOn(AttachJan, QStringLiteral("jan"));
    for (const char *action : {"Init", "Apply", "select.detail"}) {
        SCOPED_TRACE(action);
        EXPECT_FALSE(Refused([&] {
                         jan->ExecuteDirect(QStringLiteral("CALL oppo_E_Editor_WZPZ('%1', '%2', '', '')")
                                                .arg(QLatin1String(action), fv));
                     }).isEmpty());
    }
    EXPECT_FALSE(Refused([&] { sp("Remove"); }).isEmpty());

    sp("Init");
    st->ExecuteDirect(QStringLiteral("UPDATE t_opng_e_wzpz SET Checked = 1 WHERE GUID = '%1'").arg(wz));
    st->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    EXPECT_FALSE(Refused([&] { sp("Apply"); }).isEmpty());
    st->ExecuteDirect(QStringLiteral("ROLLBACK"));
    EXPECT_TRUE(attached(fv).isEmpty());
    sp("Apply");
    EXPECT_EQ(attached(fv).size(), 1);
    st->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Clear', '%1', '', '')").arg(fv));
}

// From the document window: the dialog with its documents and positions,
// at the normal and a large font; OK takes the ticked one.
TEST_F(EditCopyAttach, FromTheDocumentWindowAsPictures)
{
    const QString wz = savedWz(AttachBuyer, {"2", "5"});
    savedWz(AttachBuyer, {"1"}, 978);
    const QString fv = newCopy(1, AttachBuyer, {});
    TEOpngE doc(fv);
    doc.show();
    WhenModalShown([&](QWidget *w) {
        auto *d = qobject_cast<TEWZPZAttachE *>(w);
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(locate(*d, wz));
        d->GridNg->setFocus();
        QTest::keyClick(d->GridNg, Qt::Key_Space);
        EXPECT_EQ(d->cdsNg->FieldByName(QStringLiteral("Checked"))->AsInteger(), 1);
        EXPECT_TRUE(SavePicture(w, QStringLiteral("nge_attach_dialog.png")));
        EXPECT_TRUE(SaveLargePicture(w, QStringLiteral("nge_attach_dialog_large.png")));
        Child<TButton>(w, "BtnOK")->click();
    });
    Child<TButton>(&doc, "BtnZalaczniki")->click();
    EXPECT_EQ(attached(fv).size(), 2);
    EXPECT_TRUE(doc.Totals->text().contains(QStringLiteral("70,00"))) << doc.Totals->text().toStdString();
    st->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Clear', '%1', '', '')").arg(fv));
}

// The document window's VAT table shows the rates that hold an amount: a
// rate left empty (a position given its goods at another rate) shows no
// row, such as the old 22 % of a blank position.
TEST_F(EditCopyAttach, TheVatTableShowsNoEmptyRate)
{
    const QString wz = savedWz(AttachBuyer, {"2"});
    const QString fv = newCopy(1, AttachBuyer, {});
    st->ExecuteDirect(QStringLiteral("INSERT INTO opng_vat_e (IdnOper_e, idnvat, bucket, stawka) VALUES ('%1', 0, 0, 0.22)")
                          .arg(fv));
    TEOpngE doc(fv);
    doc.show();
    QAbstractItemModel *m = doc.GridVat->model();
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c)
            EXPECT_NE(m->index(r, c).data().toString(), QStringLiteral("22 %")) << r;
    st->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Clear', '%1', '', '')").arg(fv));
    (void)wz;
}

}   // namespace

namespace {

// Order lines come into the copy through the order-linking choice: a line
// of the buyer's customer order takes what is left to realise and names
// its line; another counterparty's line, or the same line again, is
// refused by the server.
TEST_F(EditCopyAttach, OrderLinesComeInThroughTheirChoice)
{
    auto admin = AdminConnection();
    const QString order = NewGuid(), line = NewGuid(), otherOrder = NewGuid(), otherLine = NewGuid();
    admin->ExecuteDirect(QStringLiteral("INSERT INTO zmng (GUID, rodzaj, kontrGUID, nrzamw) VALUES ('%1', 27, '%2', 'ZO 1'), "
                                        "('%3', 27, '%4', 'ZO 2')")
                             .arg(order, AttachBuyer, otherOrder, AttachOther));
    admin->ExecuteDirect(QStringLiteral("INSERT INTO zmpo (GUID, idnng, idntowr, rodzaj, ilosc, zrealizowano, towrnazwa) VALUES "
                                        "('%1', '%2', '%3', 27, 5, 2, 'Mleko'), ('%4', '%5', '%3', 27, 5, 0, 'Mleko')")
                             .arg(line, order, AttachMilk, otherLine, otherOrder));
    const QString fv = newCopy(1, AttachBuyer, {});
    TDOpngE module;
    module.Attach(st.conn.get());
    ASSERT_TRUE(module.Header->EditRecord(Variant(fv), TPersistentDataSetBrowseShell::saEdit));
    int offered = 0;
    auto windows = std::make_shared<EditCopyWindowsStub>();
    const Services::TInstalled<IEditCopyWindows> installed(windows);
    windows->OnChooseChecked = [&offered](const QString &, TPersistentDataSetShell *shell) {
        TDataSet *rows = shell->GetDataSet();
        for (rows->First(); !rows->Eof(); rows->Next()) {
            ++offered;
            rows->Edit();
            rows->FieldByName(QStringLiteral("Selected"))->SetAsString(QStringLiteral("1"));
            rows->Post();
        }
        return true;
    };
    module.LinkOrders(true, QString());
    EXPECT_EQ(offered, 1);
    EXPECT_EQ(Value(*st, QStringLiteral("SELECT CONCAT(CAST(ilosc AS DECIMAL(19,2)), '/', GUIDzm) FROM oppo_e WHERE "
                                        "IdnOper_e = '%1'")
                             .arg(fv)),
              QStringLiteral("3.00/") + line);
    const auto insert = [&](const QString &o, const QString &l) {
        return Refused([&] {
            st->ExecuteDirect(QStringLiteral("CALL oppo_E_Let_Insert('From.zmng.NEW', @p, '%1', '', '0', '0', '%2', 0, '%3', "
                                             "'')")
                                  .arg(fv, o, l));
        });
    };
    EXPECT_EQ(insert(order, line), QStringLiteral("Tej pozycji zamówienia nie można zrealizować tym dokumentem."));
    EXPECT_EQ(insert(otherOrder, otherLine), QStringLiteral("Tej pozycji zamówienia nie można zrealizować tym dokumentem."));
    EXPECT_EQ(insert(QStringLiteral("x'' OR ''1''=''1"), line),   // the text x' OR '1'='1
              QStringLiteral("Tej pozycji zamówienia nie można zrealizować tym dokumentem."));
    st->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Clear', '%1', '', '')").arg(fv));
}

}   // namespace

namespace {

const QString RealiseBread = QStringLiteral("{00000000-0000-0000-0000-0000000000F8}");

// The order a document realises follows it: the order's counts of lines and
// of realised lines are taken again from its lines by _ZM_Update_Realizacja,
// which another station may run too (it only counts) and which is refused
// without a logged session, inside the caller's transaction or an XA one,
// and for an unknown action; the order-linking insert takes only the
// realisation modes 0, 1 and 2.
TEST_F(EditCopyAttach, TheOrdersFollowTheDocumentThatRealisesThem)
{
    auto admin = AdminConnection();
    const QString order = NewGuid(), line = NewGuid(), done = NewGuid();
    admin->ExecuteDirect(QStringLiteral("INSERT INTO zmng (GUID, rodzaj, kontrGUID, nrzamw) VALUES ('%1', 27, '%2', 'ZO 7')")
                             .arg(order, AttachBuyer));
    admin->ExecuteDirect(QStringLiteral("INSERT INTO zmpo (GUID, idnng, idntowr, rodzaj, MagTyp, ilosc, zrealizowano, "
                                        "towrnazwa) VALUES ('%1', '%2', '%3', 27, 2, 4, 0, 'Mleko'), ('%4', '%2', '%3', 27, "
                                        "2, 2, 2, 'Mleko')")
                             .arg(line, order, AttachMilk, done));
    const QString fv = newCopy(1, AttachBuyer, {});
    const auto insert = [&](const QString &mode) {
        return Refused([&] {
            st->ExecuteDirect(QStringLiteral("CALL oppo_E_Let_Insert('From.zmng.NEW', @p, '%1', '', '0', '0', '%2', %3, '%4', "
                                             "'')")
                                  .arg(fv, order, mode, line));
        });
    };
    for (const char *hostile : {"3", "'1 OR 1'", "''", "NULL"})
        EXPECT_EQ(insert(QLatin1String(hostile)), QStringLiteral("oppo_E_Let_Insert: niepoprawny tryb realizacji zamówienia."))
            << hostile;
    EXPECT_TRUE(insert(QStringLiteral("1")).isEmpty());
    apply(fv);
    const auto heads = [&] {
        return Value(*admin, QStringLiteral("SELECT CONCAT(ilepoz, '/', ilepozzreal, ' ', (SELECT CAST(zrealizowano AS "
                                            "DECIMAL(19,2)) FROM zmpo WHERE GUID = '%2')) FROM zmng WHERE GUID = '%1'")
                                 .arg(order, line));
    };
    EXPECT_EQ(heads(), QStringLiteral("2/2 4.00"));

    const QString call = QStringLiteral("CALL _ZM_Update_Realizacja('UPDATE.for.opng', '%1', '', '')").arg(fv);
    const auto stale = [&] { admin->ExecuteDirect(QStringLiteral("UPDATE zmng SET ilepoz = 9, ilepozzreal = 0 WHERE GUID = '%1'").arg(order)); };
    Station jan = LoggedOn(AttachJan, QStringLiteral("jan"));
    auto anonymous = RoleConnection();
    struct Case {
        const char *name;
        std::function<QString()> run;
        const char *refusal;
    };
    const std::vector<Case> cases = {
        {"unknown action",
         [&] { return Refused([&] { st->ExecuteDirect(QStringLiteral("CALL _ZM_Update_Realizacja('DELETE', '%1', '', '')").arg(fv)); }); },
         "_ZM_Update_Realizacja: nieznana akcja."},
        {"no logged session", [&] { return Refused([&] { anonymous->ExecuteDirect(call); }); },
         "Brak zalogowanej sesji programu na tym połączeniu."},
        {"the caller's transaction",
         [&] {
             st->ExecuteDirect(QStringLiteral("START TRANSACTION"));
             const QString why = Refused([&] { st->ExecuteDirect(call); });
             st->ExecuteDirect(QStringLiteral("ROLLBACK"));
             return why;
         },
         "Operacji na kopii edycyjnej nie można wykonać wewnątrz otwartej transakcji."},
        {"an XA transaction",
         [&] {
             st->ExecuteDirect(QStringLiteral("XA START 'realizacja'"));
             const QString why = Refused([&] { st->ExecuteDirect(call); });
             st->ExecuteDirect(QStringLiteral("XA END 'realizacja'"));
             st->ExecuteDirect(QStringLiteral("XA ROLLBACK 'realizacja'"));
             return why;
         },
         "Operacji na kopii edycyjnej nie można wykonać wewnątrz otwartej transakcji."},
    };
    for (const Case &c : cases) {
        stale();
        EXPECT_EQ(c.run(), QString::fromUtf8(c.refusal)) << c.name;
        EXPECT_EQ(heads(), QStringLiteral("9/0 4.00")) << c.name;
    }
    // Another station's call only counts what the lines hold.
    jan->ExecuteDirect(call);
    EXPECT_EQ(heads(), QStringLiteral("2/2 4.00"));
    stale();
    TDOpngE module;
    module.Attach(st.conn.get());
    module.SaveTemporary(fv, 0);
    EXPECT_EQ(heads(), QStringLiteral("2/2 4.00"));
    EXPECT_EQ(work->Sent.filter(QStringLiteral("CALL _ZM_Update_Realizacja('UPDATE.for.opng', '%1'").arg(fv)).size(), 1);
}

// Two stations save at once documents that realise two lines of one order
// (the order held by a third transaction until both wait for it): both
// lines are counted in the order; and the same line taken by both at once
// is realised by both quantities.
TEST_F(EditCopyAttach, TwoStationsRealisingOneOrderAtOnceAreBothCounted)
{
    auto admin = AdminConnection();
    admin->ExecuteDirect(
        QStringLiteral("INSERT IGNORE INTO TowrNg (GUID, symbol, nazwa, vat) VALUES ('%1', 'CHLEB', 'Chleb', 15)").arg(RealiseBread));
    admin->ExecuteDirect(
        QStringLiteral("INSERT IGNORE INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('%1', 1, 1000)").arg(RealiseBread));
    const QString order = NewGuid(), milkLine = NewGuid(), breadLine = NewGuid();
    admin->ExecuteDirect(QStringLiteral("INSERT INTO zmng (GUID, rodzaj, kontrGUID, nrzamw) VALUES ('%1', 27, '%2', 'ZO 8')")
                             .arg(order, AttachBuyer));
    admin->ExecuteDirect(QStringLiteral("INSERT INTO zmpo (GUID, idnng, idntowr, rodzaj, MagTyp, ilosc, towrnazwa) VALUES "
                                        "('%1', '%2', '%3', 27, 2, 3, 'Mleko'), ('%4', '%2', '%5', 27, 2, 5, 'Chleb')")
                             .arg(milkLine, order, AttachMilk, breadLine, RealiseBread));
    Station jan = LoggedOn(AttachJan, QStringLiteral("jan"));
    // A copy of the station realising the line.
    const auto copyOf = [&](Station &s, const QString &l) {
        const QString g = NewGuid();
        s->ExecuteDirect(QStringLiteral("CALL Opng_E_init('INSERT', '%1', '%2', '', '')").arg(g, s.login));
        s->ExecuteDirect(QStringLiteral("CALL Opng_E_init_set('', '%1', 1, -1, '', 4, '%2', -1, 1, 0, 0, '%3', '', '', 0, '', "
                                        "'', '')")
                             .arg(g, AttachBuyer, s.login));
        s->ExecuteDirect(QStringLiteral("CALL oppo_E_Let_Insert('From.zmng.NEW', @p, '%1', '', '0', '0', '%2', 1, '%3', '')")
                             .arg(g, order, l));
        return g;
    };
    // Both stations save at once; Hold keeps the order until both wait.
    const auto together = [&](const QString &ewaCopy, const QString &janCopy, bool hold) {
        if (hold) {
            admin->ExecuteDirect(QStringLiteral("START TRANSACTION"));
            admin->ExecuteDirect(QStringLiteral("SELECT GUID FROM zmng WHERE GUID = '%1' FOR UPDATE").arg(order));
        }
        QString failures;
        std::mutex guard;
        const auto save = [&](Station &s, const QString &g) {
            try {
                // A save waiting for the order, or for the other save that
                // waits for it, outlasts the watch below: the server's own
                // lock wait (50 s) may not end it first on a busy machine.
                s->ExecuteDirect(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 600"));
                s->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Apply', '%1', '', '1')").arg(g));
                s->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Clear', '%1', '', '')").arg(g));
                s->ExecuteDirect(QStringLiteral("SET SESSION innodb_lock_wait_timeout = DEFAULT"));
            } catch (const Exception &e) {
                const std::lock_guard lock(guard);
                failures += e.Message();
            }
        };
        std::thread a([&] { save(st, ewaCopy); });
        std::thread b([&] { save(jan, janCopy); });
        if (hold) {
            auto watcher = AdminConnection();
            bool waiting = false;
            for (int i = 0; i < 2400 && !waiting; ++i) {
                // A save stands at the order when its transaction waits for a
                // lock (a row's, or the thread waits for any other lock) or
                // its statement is the order's locking read (the server does
                // not always list the waiting transaction yet).
                waiting = Value(*watcher, QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST p LEFT JOIN "
                                                         "information_schema.INNODB_TRX t ON t.trx_mysql_thread_id = p.ID "
                                                         "WHERE p.ID IN (%1, %2) AND (t.trx_state = 'LOCK WAIT' OR "
                                                         "p.STATE LIKE 'Waiting for%lock' OR p.STATE = 'User lock' OR "
                                                         "(p.INFO LIKE '%zmng%' AND p.INFO LIKE '%FOR UPDATE%'))")
                                              .arg(st->ConnectionId())
                                              .arg(jan->ConnectionId())) == QStringLiteral("2");
                if (!waiting)
                    QThread::msleep(25);
            }
            QString doing;
            if (!waiting)
                doing = Value(*watcher, QStringLiteral("SELECT GROUP_CONCAT(CONCAT(p.ID, ' ', IFNULL(p.STATE, ''), ' ', "
                                                       "IFNULL(t.trx_state, '-'), ' ', LEFT(IFNULL(p.INFO, ''), 200)) "
                                                       "SEPARATOR ' | ') FROM information_schema.PROCESSLIST p LEFT JOIN "
                                                       "information_schema.INNODB_TRX t ON t.trx_mysql_thread_id = p.ID "
                                                       "WHERE p.ID IN (%1, %2)")
                                            .arg(st->ConnectionId())
                                            .arg(jan->ConnectionId()));
            EXPECT_TRUE(waiting) << "both saves wait for the order: " << doing.toStdString();
            admin->ExecuteDirect(QStringLiteral("COMMIT"));
        }
        a.join();
        b.join();
        EXPECT_TRUE(failures.isEmpty()) << failures.toStdString();
    };
    together(copyOf(st, milkLine), copyOf(jan, breadLine), true);
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT(ilepoz, '/', ilepozzreal) FROM zmng WHERE GUID = '%1'").arg(order)),
              QStringLiteral("2/2"));

    admin->ExecuteDirect(QStringLiteral("UPDATE zmpo SET zrealizowano = 0 WHERE GUID = '%1'").arg(breadLine));
    together(copyOf(st, breadLine), copyOf(jan, breadLine), false);
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CAST(zrealizowano AS DECIMAL(19,2)) FROM zmpo WHERE GUID = '%1'").arg(breadLine)),
              QStringLiteral("10"));
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT(ilepoz, '/', ilepozzreal) FROM zmng WHERE GUID = '%1'").arg(order)),
              QStringLiteral("2/2"));
}

}   // namespace
