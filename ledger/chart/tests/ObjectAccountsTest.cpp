// The counterparty's accounts dialog over the chart on the server: only
// the active year's accounts linked to the counterparty are listed; an
// account chosen in the chart is linked, a new one made stands current, the
// current one is taken away when the user agrees; OK answers the current
// account. Each link is the server's row.

#include "ledger/chart/M_FK.h"
#include "ledger/chart/ObjectAccounts.h"
#include "ledger/chart/windows/EObcyGUIDKonta.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "support/FakeServices.h"
#include "ui/Button.h"
#include "support/WorkFixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {
class ObjectAccounts : public WorkFixture {
protected:
    QString linked()
    {
        auto r = conn->ExecuteQuery(u"SELECT IFNULL(GROUP_CONCAT(guid ORDER BY guid), '') FROM plankont WHERE ObcyGUID = '{K1}'"_s);
        return r->Value(0, 0).ToString();
    }
    QStringList rows(TEObcyGUIDKonta &d)
    {
        QStringList out;
        TDataSet *ds = d.Shell()->GetDataSet();
        for (ds->First(); !ds->Eof(); ds->Next())
            out << ds->FieldByName(u"symbol_fmt"_s)->AsString();
        return out;
    }
};
}   // namespace

TEST_F(ObjectAccounts, AccountsAreLinkedMadeAndTakenAwayOnTheServer)
{
    for (const QString &sql :
         {u"DELETE FROM plankont"_s, u"DELETE FROM lata_obrachunkowe"_s,
          u"INSERT INTO lata_obrachunkowe (idn, nazwa, databo, datazamkniecia, databz) VALUES "
          "(2025, 'Rok 2025', '2025-01-01', '2025-03-31', '2025-12-31'), (2026, 'Rok 2026', '2026-01-01', '2026-03-31', '2026-12-31')"_s,
          u"INSERT INTO plankont (guid, Rok, symbol, symbol_fmt, analityka, nazwa, Poziom, dl_potomka, dzieci, ObcyGUID) VALUES "
          "('{201}', 2026, '*|201', '201', '201', 'Odbiorcy', 1, 2, 3, ''), "
          "('{201-01}', 2026, '*|201|01', '201-01', '01', 'Odbiorca A', 2, 0, 0, '{K1}'), "
          "('{201-02}', 2026, '*|201|02', '201-02', '02', 'Odbiorca A bis', 2, 0, 0, ''), "
          "('{201-03}', 2026, '*|201|03', '201-03', '03', 'Odbiorca A nowy', 2, 0, 0, '{K1}'), "
          "('{201-01/25}', 2025, '*|201|01', '201-01', '01', 'Odbiorca A', 2, 0, 0, '{K1}')"_s})
        conn->ExecuteDirect(sql);
    auto fk = std::make_shared<TM_FK>(conn.get());
    fk->Start(2026);
    Services::Install<IFiscalYear>(fk);

    TEObcyGUIDKonta dialog;
    dialog.ChooseAccount = [](QString &account) {
        account = u"{201-02}"_s;
        return true;
    };
    // The account the accounts place makes on the server, here one made before.
    dialog.CreateAccount = [](QString &symbol) {
        symbol = u"201-03"_s;
        return true;
    };
    QStringList before, afterAdd, afterUnlink;
    QString currentAfterCreate;
    QTimer::singleShot(0, [&] {
        before = rows(dialog);
        dialog.BAdd->click();
        afterAdd = rows(dialog);
        dialog.BCreate->click();
        currentAfterCreate = dialog.Shell()->GetDataSet()->FieldByName(u"symbol_fmt"_s)->AsString();
        // The current one (201-03) taken away once the user agrees.
        services.Screen->Answers = {true};
        dialog.BUnlink->click();
        afterUnlink = rows(dialog);
        dialog.Shell()->GetDataSet()->Locate(u"symbol_fmt"_s, Variant(u"201-02"_s));
        dialog.BtnOK->click();
    });
    QString chosen;
    EXPECT_TRUE(dialog.ShowForObject(conn.get(), u"{K1}"_s, u"Hurtownia Żółta Gęś"_s, chosen));
    EXPECT_EQ(dialog.windowTitle(), u"Konta dla ...\"Hurtownia Żółta Gęś\""_s);
    EXPECT_EQ(before, (QStringList{u"201-01"_s, u"201-03"_s}));
    EXPECT_EQ(afterAdd, (QStringList{u"201-01"_s, u"201-02"_s, u"201-03"_s}));
    EXPECT_EQ(currentAfterCreate, u"201-03"_s);
    EXPECT_EQ(afterUnlink, (QStringList{u"201-01"_s, u"201-02"_s}));
    EXPECT_EQ(services.Screen->Calls, QStringList{u"Question:"_s + TEObcyGUIDKonta::UnlinkQuestion});
    EXPECT_EQ(chosen, u"{201-02}"_s);
    // The server's links: the other year's account stays linked.
    EXPECT_EQ(linked(), u"{201-01/25},{201-01},{201-02}"_s);
    Services::Install<IFiscalYear>(nullptr);
}
