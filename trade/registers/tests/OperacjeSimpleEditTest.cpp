// The simplified correction of a stored document's header: the server
// writes the fields, the categories into the positions (not -1) and the
// dates into the positions only for a person with the kind's right who
// sees the document, in one transaction of its own with an activity-log
// row; a caller who sends what he likes gets no more. The dialog writes
// nothing on Cancel or when nothing changed, and "…" leaves only OK.

#include "trade/sales/OpngSimpleEdit.h"
#include "trade/sales/windows/E_OpngSimpleEditDlg.h"
#include "trade/documents/NumDokSupport.h"
#include "trade/documents/OperKinds.h"
#include "trade/documents/tests/DocumentFixture.h"

#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/SqlResult.h"

#include "support/ModalDriver.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

class OperacjeSimpleEdit : public DocumentController {
protected:
    void SetUp() override
    {
        DocumentController::SetUp();
        auth = u"`%1_auth`"_s.arg(Db().Name());
        // Ewa belongs to G1: A is G1's invoice with two positions, C another
        // group's, T a number's placeholder.
        exec("INSERT INTO opng (idn, GUID, rodzaj, grupaoper, ugrpGUID, nrdokfin, nrwewn, opis, datawystaw, "
             "datasprzed, datawplywu, tymczasowa, KatCol0, KatCol1, KatCol2, KatCol3, KatCol4) VALUES "
             "(1, '{A}', 1, 0, '{G1}', 'FV 1', '', 'stary opis', '2026-01-10', '2026-01-10', '2026-01-10', 0, 0, 0, "
             "0, 0, 0), "
             "(3, '{C}', 1, 0, '{G2}', 'FV 9', '', '', '2026-01-10', '2026-01-10', '2026-01-10', 0, 0, 0, 0, 0, 0), "
             "(4, '{T}', 1, 0, '{G1}', 'LOCKED', '', '', '2026-01-10', '2026-01-10', '2026-01-10', 2, 0, 0, 0, 0, 0)");
        exec("INSERT INTO oppo (idn, GUID, GUIDNg, idnoper, IdnTowr, lp, ilosc, kat0, kat1, datawystaw) VALUES "
             "(1, '{A-1}', '{A}', 1, '{T1}', 1, 1, 0, 5, '2026-01-10'), "
             "(2, '{A-2}', '{A}', 1, '{T1}', 2, 1, 0, 6, '2026-01-10')");
        for (const QString &sql :
             {u"DELETE FROM %1.grupy_osob WHERE osobaGUID = 'EWA'"_s,
              u"DELETE FROM %1.uprawnienia WHERE osobaGUID = 'EWA'"_s,
              u"INSERT INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('EWA', 'EWA'), ('EWA', '{G1}')"_s,
              u"INSERT IGNORE INTO %1.uprawnienia_dict (miejsce) VALUES ('opng|rodzaj|ST')"_s})
            exec(sql.arg(auth));
        LogProgramSession(u"EWA"_s, u"ewa"_s);
        // The log rows of this test only.
        logStart = probe(u"SELECT IFNULL(MAX(idn), 0) FROM %1.log_entries"_s.arg(auth));
    }
    void level(int value)
    {
        exec(u"REPLACE INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES ('EWA', 'opng|rodzaj|ST', %2)"_s.arg(
            auth, QString::number(value)));
    }
    QString logged()
    {
        return probe(u"SELECT GROUP_CONCAT(info ORDER BY idn SEPARATOR ' / ') FROM %1.log_entries WHERE miejsce = 2000 "
                     u"AND czynnosc = 5 AND idn > %2"_s.arg(auth, logStart));
    }
    static void put(TDataSet *d, const char *field, const Variant &value)
    {
        if (d->State() == dsBrowse)
            d->Edit();
        d->FieldByName(QString::fromLatin1(field))->SetValue(value);
        d->Post();
    }
    QString auth;
    QString logStart;
};

}   // namespace

TEST_F(OperacjeSimpleEdit, TheServerWritesTheHeaderAndCategoriesOnlyWithTheKindsRight)
{
    const QString hostile = u"x', opis = 'y'); DELETE FROM oppo; --"_s;
    std::unique_ptr<TClientDataSet> data = TOpngSimpleEdit::Read(u"{A}"_s);
    ASSERT_FALSE(data->IsEmpty());
    put(data.get(), "opis", Variant(hostile));
    put(data.get(), "KatCol0", Variant(7));
    put(data.get(), "KatCol1", Variant(-1));
    const QString state = u"SELECT CONCAT(opis, '|', KatCol0, '|', KatCol1) FROM opng WHERE GUID = '{A}'"_s;

    level(3);
    TOpngSimpleEdit::TAnswer answer = TOpngSimpleEdit::Write(data.get(), true);
    EXPECT_EQ(answer.Wynik, 3);
    EXPECT_TRUE(answer.Komunikat.contains(u"opng|rodzaj|ST"_s)) << answer.Komunikat.toStdString();
    EXPECT_EQ(probe(state), u"stary opis|0|0"_s);

    level(4);
    // Inside the caller's transaction nothing is done.
    exec("START TRANSACTION");
    EXPECT_THROW(TOpngSimpleEdit::Write(data.get(), true), Exception);
    exec("ROLLBACK");
    EXPECT_EQ(probe(state), u"stary opis|0|0"_s);
    // A temporary table of the header's name stands in for nothing.
    exec("CREATE TEMPORARY TABLE opng LIKE oppo");
    answer = TOpngSimpleEdit::Write(data.get(), true);
    exec("DROP TEMPORARY TABLE opng");
    EXPECT_EQ(answer.Wynik, 1) << answer.Komunikat.toStdString();
    EXPECT_EQ(probe(state), hostile + u"|7|-1"_s);
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(kat0, '/', kat1 ORDER BY idn) FROM oppo"_s), u"7/5,7/6"_s)
        << "category 1 is copied, -1 is not";
    EXPECT_EQ(logged(), u"Uproszczona korekta danych: opis, KatCol0, KatCol1"_s);

    // Another group's document and a number's placeholder are not found.
    for (const char *guid : {"{C}", "{T}"}) {
        SCOPED_TRACE(guid);
        put(data.get(), "GUID", Variant(QString::fromLatin1(guid)));
        EXPECT_EQ(TOpngSimpleEdit::Write(data.get(), true).Wynik, 0);
    }
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(opis ORDER BY idn) FROM opng WHERE GUID IN ('{C}', '{T}')"_s), u","_s);
}

TEST_F(OperacjeSimpleEdit, TheDatesGoIntoTheHeaderAndItsPositions)
{
    level(4);
    std::unique_ptr<TClientDataSet> data = TOpngSimpleEdit::Read(u"{A}"_s);
    put(data.get(), "datawystaw", Variant(EncodeDate(2026, 2, 3)));
    put(data.get(), "datasprzed", Variant(EncodeDate(2026, 2, 1)));
    put(data.get(), "datawplywu", Variant(EncodeDate(2026, 2, 4)));
    const TOpngSimpleEdit::TAnswer answer = TOpngSimpleEdit::WriteDates(data.get());
    EXPECT_EQ(answer.Wynik, 1) << answer.Komunikat.toStdString();
    EXPECT_EQ(probe(u"SELECT CONCAT(datawystaw, '|', datasprzed, '|', datawplywu) FROM opng WHERE GUID = '{A}'"_s),
              u"2026-02-03|2026-02-01|2026-02-04"_s);
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(DISTINCT CONCAT(datawystaw, '|', datasprzed, '|', datawplywu)) FROM oppo"_s),
              u"2026-02-03|2026-02-01|2026-02-04"_s);
    // An empty date is refused whole.
    put(data.get(), "datawystaw", Variant::Null());
    EXPECT_THROW(TOpngSimpleEdit::WriteDates(data.get()), Exception);
    EXPECT_EQ(probe(u"SELECT datawystaw FROM opng WHERE GUID = '{A}'"_s), u"2026-02-03"_s);
}

// The dialog: OK with nothing changed and no category writes nothing;
// Cancel in the dates mode writes nothing; after "…" only OK is left.
TEST_F(OperacjeSimpleEdit, TheDialogWritesOnlyWhatOkConfirms)
{
    level(4);
    // OK, nothing changed.
    WhenModalShown([&](QWidget *w) {
        auto *dlg = qobject_cast<TEOpngSimpleEditDlg *>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), u"FV 1"_s);
        EXPECT_TRUE(dlg->PanelMain->isVisible());
        EXPECT_FALSE(dlg->PanelDates->isVisible());
        dlg->accept();
    });
    EXPECT_FALSE(ExecuteOpngSimpleEdit(QString(), u"{A}"_s));
    EXPECT_EQ(logged(), QString());
    // The dates typed, then Cancel.
    WhenModalShown([&](QWidget *w) {
        auto *dlg = qobject_cast<TEOpngSimpleEditDlg *>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_TRUE(dlg->PanelDates->isVisible());
        put(dlg->Data(), "datawystaw", Variant(EncodeDate(2026, 3, 3)));
        dlg->reject();
    });
    EXPECT_FALSE(ExecuteOpngSimpleEdit(TOpngSimpleEdit::DatesMode, u"{A}"_s));
    EXPECT_EQ(probe(u"SELECT datawystaw FROM opng WHERE GUID = '{A}'"_s), u"2026-01-10"_s);
    EXPECT_EQ(logged(), QString());
    // A changed description with OK is written; the lock is let go after.
    WhenModalShown([&](QWidget *w) {
        auto *dlg = qobject_cast<TEOpngSimpleEditDlg *>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(probe(u"SELECT LockFlag IS NOT NULL FROM opng WHERE GUID = '{A}'"_s), u"1"_s);
        put(dlg->Data(), "opis", Variant(u"nowy opis"_s));
        dlg->accept();
    });
    EXPECT_TRUE(ExecuteOpngSimpleEdit(QString(), u"{A}"_s)) << shown().toStdString();
    EXPECT_EQ(probe(u"SELECT CONCAT(opis, '|', IFNULL(LockFlag, 0) = 0) FROM opng WHERE GUID = '{A}'"_s), u"nowy opis|1"_s);
    // "…": the internal number taken, Cancel gone.
    ResetOperKinds();
    OperKinds()[1].mask_wewn = u"W %N"_s;
    Services::Install<INumDokSupport>(std::make_shared<TNumDokSupport>());
    const auto numbering = qScopeGuard([] {
        Services::Install<INumDokSupport>(nullptr);
        ResetOperKinds();
    });
    bool cancelGone = false;
    WhenModalShown([&](QWidget *w) {
        auto *dlg = qobject_cast<TEOpngSimpleEditDlg *>(w);
        ASSERT_NE(dlg, nullptr);
        services.Screen->Answers = {true};
        dlg->BtnNrWewn->click();
        cancelGone = !dlg->Buttons->button(QDialogButtonBox::Cancel)->isVisible();
        dlg->accept();
    });
    ExecuteOpngSimpleEdit(QString(), u"{A}"_s);
    EXPECT_TRUE(cancelGone) << shown().toStdString();
    EXPECT_EQ(shownCount(TEOpngSimpleEditDlg::NumberQuestion), 1) << shown().toStdString();
    EXPECT_FALSE(probe(u"SELECT nrwewn FROM opng WHERE GUID = '{A}'"_s).isEmpty()) << shown().toStdString();
}
