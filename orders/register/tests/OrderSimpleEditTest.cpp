// The simple correction of an order's texts from the orders register, on
// the real server as the program's account calls it: OK without a change
// writes and logs nothing, a change is written with its log row, and the
// order's right, another group's order, a station's edit copy and an open
// transaction are refused with the order as it was.

#include "orders/register/OrderSimpleEdit.h"
#include "orders/register/windows/E_ZmngSimpleEditDlg.h"

#include "support/Picture.h"
#include "support/WorkFixture.h"
#include "trade/documents/tests/SessionAccount.h"
#include "trade/registers/tests/ServerRights.h"

#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "services/ScriptedScreenApplication.h"

#include <QPlainTextEdit>
#include <QTimer>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace order_simple_edit {

// Runs each test on emptied order, edit-copy and log tables with three fresh orders and a scripted
// screen. Two connections matter: conn prepares the data and reads the results, while work is what
// the tested code goes through and is pointed at the station's session by the test.
class OrderSimpleEdit : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        Services::Install<TScreenApplication>(screen);
        for (const char *sql : {"DELETE FROM zmng", "DELETE FROM zmng_e", "DELETE FROM log"})
            exec(QString::fromUtf8(sql));
        // Dropped here as well as in TearDown, so rights left by a broken run cannot change the
        // outcome.
        DropServerRights(*conn, Db().Name(), u"E"_s);
        // {S1} has texts to keep, while {S2} and {S3} start empty, which the refusals are later
        // compared with.
        exec(u"INSERT INTO zmng (GUID, rodzaj, status, warunki_dostawy, info1) VALUES ('{S1}', 27, 0, 'Franco', 'A'), "
             "('{S2}', 27, 0, '', ''), ('{S3}', 27, 0, '', '')"_s);
        exec(u"UPDATE zmng SET ugrpGUID = '{OBCA-GRUPA}' WHERE GUID = '{S3}'"_s);
    }
    void TearDown() override
    {
        // The station is a local of the test body and gone by now, so work has to be turned back
        // to the fixture's connection before the rest is taken down.
        work->SetConnectionIfSQL(conn.get());
        DropServerRights(*conn, Db().Name(), u"E"_s);
        Services::Install<TScreenApplication>(nullptr);
        WorkFixture::TearDown();
    }
    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    QString one(const QString &sql)
    {
        auto r = conn->ExecuteQuery(sql);
        return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
    }
    QString texts(const QString &g)
    {
        // CONCAT_WS leaves out NULLs, so "|||" shows four empty strings and not four missing
        // values.
        return one(u"SELECT CONCAT_WS('|', warunki_dostawy_2, warunki_dostawy, info1, info2) FROM zmng WHERE GUID = '%1'"_s
                       .arg(g));
    }
    // GROUP_CONCAT over no rows gives NULL; IFNULL makes that an empty text to compare with.
    QString logged() { return one(u"SELECT IFNULL(GROUP_CONCAT(CONCAT(GUIDlink, '|', czynnosc, '|', info)), '') FROM log"_s); }
    std::shared_ptr<TScriptedScreenApplication> screen = std::make_shared<TScriptedScreenApplication>();
};

TEST_F(OrderSimpleEdit, OnlyAChangedTextIsWrittenAndLoggedByAStationThatMayChangeTheOrder)
{
    TestSessionAccount account(*conn, conn->Params(), Db().Name(), u"t175simple_%1"_s.arg(::getpid()), u"Korekta.175"_s);
    auto station = account.Connect("E", "ewa");
    work->SetConnectionIfSQL(station.get());
    // Level 4 lets the station change orders of this kind; level 1, granted further down, is
    // refused.
    GrantServerRight(*conn, Db().Name(), u"E"_s, u"zmng|rodzaj|OO"_s, 4);

    // The dialog: OK without a change sends nothing; a typed text goes.
    {
        TEZmngSimpleEditDlg dialog;
        dialog.SetTexts(u"{S1}"_s, *ReadOrderSimpleTexts(u"{S1}"_s));
        // Execute blocks until the dialog closes, so the click is queued beforehand and fires once
        // the dialog's event loop runs.
        QTimer::singleShot(0, &dialog, [&dialog] { dialog.ButtonOK->click(); });
        EXPECT_FALSE(dialog.Execute());
    }
    EXPECT_EQ(texts(u"{S1}"_s), u"|Franco|A|"_s);
    EXPECT_EQ(logged(), QString());
    {
        TEZmngSimpleEditDlg dialog;
        dialog.SetTexts(u"{S1}"_s, *ReadOrderSimpleTexts(u"{S1}"_s));
        dialog.EInfo2->setPlainText(u"Dostawa rano"_s);
        // 300 characters are typed and 255 are expected in the table, which covers the cut to
        // length.
        dialog.EWarunkiDostawy2->setPlainText(QString(300, u'x'));
        dialog.resize(1024, 600);
        dialog.show();
        EXPECT_TRUE(SavePicture(&dialog, u"orders_simple_edit.png"_s));
        EXPECT_TRUE(SaveLargePicture(&dialog, u"orders_simple_edit_large.png"_s));
        QTimer::singleShot(0, &dialog, [&dialog] { dialog.ButtonOK->click(); });
        EXPECT_TRUE(dialog.Execute()) << screen->Calls.join(u'|').toStdString();
    }
    EXPECT_EQ(texts(u"{S1}"_s), QString(255, u'x') + u"|Franco|A|Dostawa rano"_s);
    // The log names just the two texts that changed, although the dialog holds four.
    EXPECT_EQ(logged(), u"{S1}|5|Uproszczona korekta danych: warunki_dostawy_2, info2"_s);

    // The refusals: each leaves the order and the log as they were.
    exec(u"DELETE FROM log"_s);
    const TOrderSimpleTexts typed{u"w2"_s, u"w"_s, u"i1"_s, u"i2"_s};
    // A row in zmng_e under the order's key marks it as being edited; it is removed again so that
    // the next refusals have their own cause.
    exec(u"INSERT INTO zmng_e (GUID) VALUES ('{S2}')"_s);
    EXPECT_EQ(SaveOrderSimpleTexts(u"{S2}"_s, typed).Message, u"Zamówienie to jest edytowane przez innego użytkownika."_s);
    exec(u"DELETE FROM zmng_e"_s);
    EXPECT_EQ(SaveOrderSimpleTexts(u"{S3}"_s, typed).Message, u"Nie ma takiego zamówienia albo nie masz do niego dostępu."_s);
    // The quotes stay part of the key's value, so it matches no order and the result is 0.
    EXPECT_EQ(SaveOrderSimpleTexts(u"x' OR '1'='1"_s, typed).Result, 0);
    // Opened on the station because the save runs on that connection; a transaction on conn would
    // not be seen by it. The rollback clears the way for the next check.
    station->ExecuteDirect(u"START TRANSACTION"_s);
    EXPECT_EQ(SaveOrderSimpleTexts(u"{S2}"_s, typed).Message,
              u"Danych zamówienia nie koryguje się wewnątrz otwartej transakcji."_s);
    station->ExecuteDirect(u"ROLLBACK"_s);
    GrantServerRight(*conn, Db().Name(), u"E"_s, u"zmng|rodzaj|OO"_s, 1);
    const TOrderSimpleEditAnswer noRight = SaveOrderSimpleTexts(u"{S2}"_s, typed);
    EXPECT_EQ(noRight.Result, 3);
    EXPECT_FALSE(noRight.Message.isEmpty());
    // Compared after all the refusals, so a write by any of them would show here or in the log.
    EXPECT_EQ(texts(u"{S2}"_s), u"|||"_s);
    EXPECT_EQ(texts(u"{S3}"_s), u"|||"_s);
    EXPECT_EQ(logged(), QString());
    // With the right back the same texts are written.
    GrantServerRight(*conn, Db().Name(), u"E"_s, u"zmng|rodzaj|OO"_s, 4);
    // The same order and texts now succeed, which shows that the refusals came from the conditions
    // set up and not from the data.
    EXPECT_EQ(SaveOrderSimpleTexts(u"{S2}"_s, typed).Result, 1);
    EXPECT_EQ(texts(u"{S2}"_s), u"w2|w|i1|i2"_s);
}

}   // namespace order_simple_edit
