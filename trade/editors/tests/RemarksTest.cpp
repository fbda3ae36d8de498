// The remarks of a position: the remarks editor's memos, inserts and files,
// and the positions editor's GUI object writing them back (one trailing
// line break dropped, the second remark only with its setting), the goods
// of a batch code and the order line's first quantity, against the server.

#include "EditCopyServerFixture.h"
#include "RecordingWork.h"

#include "trade/editors/windows/E_zelto_uwagi.h"
#include "trade/editors/windows/G_OppoZmpo.h"

#include "support/FakeServices.h"
#include "support/ModalDriver.h"
#include "support/Picture.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "settings/RegKelt.h"
#include "ui/Button.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

class Remarks : public EditCopyServerSuite {
protected:
    void SetUp() override
    {
        st = LoggedOn(QStringLiteral("{00000000-0000-0000-0000-0000000002E7}"), QStringLiteral("ewa"));
        work = std::make_shared<RecordingWork>();
        work->SetConnectionIfSQL(st.conn.get());
        Services::Install<IConnectSupport>(work);
        Services::Install<IRegKelt>(nullptr);
        AdminConnection()->ExecuteDirect(QStringLiteral("DELETE FROM IReg"));
        po.FieldDefs().Add(QStringLiteral("uwagi"), ftString, 250);
        po.FieldDefs().Add(QStringLiteral("uwagi2"), ftString, 250);
        po.FieldDefs().Add(QStringLiteral("IdnTowr"), ftString, 38);
        po.FieldDefs().Add(QStringLiteral("Guid_Dostawy"), ftString, 38);
        po.FieldDefs().Add(QStringLiteral("GUIDzm"), ftString, 38);
        po.FieldDefs().Add(QStringLiteral("Ilosc"), ftFloat, 0);
        po.CreateDataSet();
        po.Append();
        po.Post();
        gui.PositionsDataSet = &po;
    }
    void TearDown() override
    {
        Services::Install<IRegKelt>(nullptr);
        Services::Install<IConnectSupport>(nullptr);
    }
    QString field(const char *name) { return po.FieldByName(QString::fromLatin1(name))->AsString(); }
    void setField(const char *name, const QString &value)
    {
        po.Edit();
        po.FieldByName(QString::fromLatin1(name))->SetAsString(value);
        po.Post();
    }
    // The remarks editor answered by the step, then OK.
    void answer(std::function<void(TEZeltoUwagi *)> step)
    {
        WhenModalShown([step](QWidget *w) {
            auto *e = qobject_cast<TEZeltoUwagi *>(w);
            ASSERT_NE(e, nullptr);
            step(e);
            e->btnZapisz->click();
        });
    }

    FakeServicesScope services;
    Station st;
    std::shared_ptr<RecordingWork> work;
    TClientDataSet po;
    TGUI_EOppoZmpo gui;
};

// One trailing line break goes, a second one and one in the middle stay;
// with the setting off nothing goes; the second remark is written only
// with its setting (its box hidden without it, its text handed back).
TEST_F(Remarks, WrittenBackByTheSettings)
{
    struct Case {
        const char *name;
        bool noCrLf, uwagi2;
        const char *typed1, *typed2, *stored1, *stored2;
    };
    const Case cases[] = {
        {"two breaks lose the last", true, false, "a\nb\n\n", "x", "a\r\nb\r\n", "stare2"},
        {"setting off keeps them", false, false, "a\n", "x", "a\r\n", "stare2"},
        {"second remark with its setting", true, true, "a", "x\n", "a", "x"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setField("uwagi2", QStringLiteral("stare2"));
        RegKelt()->WriteBool(TGUI_EOppoZmpo::NoCrLfSetting, c.noCrLf);
        RegKelt()->WriteBool(TGUI_EOppoZmpo::Uwagi2Setting, c.uwagi2);
        answer([&c](TEZeltoUwagi *e) {
            EXPECT_EQ(e->PanelUwagi2->isVisible(), c.uwagi2);
            e->Memo1->setPlainText(QString::fromUtf8(c.typed1));
            e->Memo2->setPlainText(QString::fromUtf8(c.typed2));
        });
        ASSERT_TRUE(gui.EditPozycjaUwagi());
        EXPECT_EQ(field("uwagi"), QString::fromUtf8(c.stored1));
        EXPECT_EQ(field("uwagi2"), QString::fromUtf8(c.stored2));
    }
    // Cancel writes nothing.
    WhenModalShown([](QWidget *w) {
        qobject_cast<TEZeltoUwagi *>(w)->Memo1->setPlainText(QStringLiteral("inne"));
        qobject_cast<TEZeltoUwagi *>(w)->BtnAnuluj->click();
    });
    EXPECT_FALSE(gui.EditPozycjaUwagi());
    EXPECT_EQ(field("uwagi"), QStringLiteral("a"));
}

// Inserts go to the caret of the memo that has the focus and nowhere
// while a button has it; a file replaces the active memo's text, a missing
// file changes nothing; the save writes the memo.
TEST_F(Remarks, InsertsAndFiles)
{
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.txt")), out = dir.filePath(QStringLiteral("out.txt"));
    {
        QFile f(in);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("z pliku\r\nłąka");
    }
    QString t1 = QStringLiteral("ab"), t2 = QStringLiteral("drugie");
    answer([&](TEZeltoUwagi *e) {
        e->activateWindow();
        e->btnZapisz->setFocus();
        EXPECT_FALSE(e->InsertText(QStringLiteral("X")));
        e->Memo1->setFocus();
        QCoreApplication::processEvents();
        QTextCursor c = e->Memo1->textCursor();
        c.setPosition(1);
        e->Memo1->setTextCursor(c);
        e->InsertDateTime();
        EXPECT_TRUE(e->Memo1->toPlainText().startsWith(u'a'));
        EXPECT_EQ(e->Memo1->toPlainText().size(), 2 + 19);
        EXPECT_EQ(e->Memo1->textCursor().position(), 20);
        EXPECT_TRUE(SavePicture(e, QStringLiteral("uwagi_editor.png")));
        EXPECT_TRUE(SaveLargePicture(e, QStringLiteral("uwagi_editor_large.png")));
        services.Screen->Values = {Variant(dir.filePath(QStringLiteral("brak.txt")))};
        e->OpenFromFile();
        EXPECT_EQ(e->Memo1->toPlainText().size(), 21);
        services.Screen->Values = {Variant(in)};
        e->OpenFromFile();
        EXPECT_EQ(e->Memo1->toPlainText(), QStringLiteral("z pliku\nłąka"));
        services.Screen->Values = {Variant(out)};
        e->SaveToFile();
    });
    EXPECT_EQ(ExecuteUwagi(t1, t2), mrOk);
    EXPECT_EQ(t1, QStringLiteral("z pliku\r\nłąka"));
    EXPECT_EQ(t2, QStringLiteral("drugie"));
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), QStringLiteral("z pliku\r\nłąka"));
}

// The order line's first quantity, only where it was recorded; the goods
// of a batch code (a position's number), nothing for an unknown one.
TEST_F(Remarks, OrderQuantityAndBatchCode)
{
    auto admin = AdminConnection();
    admin->ExecuteDirect(QStringLiteral("DELETE FROM zmpo"));
    admin->ExecuteDirect(QStringLiteral("INSERT INTO zmpo (GUID, ilosc, ilosc_pierwotna) VALUES ('{ZL-1}', 3, 7.5), "
                                        "('{ZL-2}', 3, NULL)"));
    setField("Ilosc", QStringLiteral("2"));
    EXPECT_FALSE(gui.UpdateTakeOrderQuantity());
    for (const char *line : {"{ZL-2}", "{ZL-X}"}) {
        setField("GUIDzm", QString::fromLatin1(line));
        EXPECT_TRUE(gui.UpdateTakeOrderQuantity());
        EXPECT_FALSE(gui.TakeOrderOriginalQuantity());
        EXPECT_EQ(field("Ilosc"), QStringLiteral("2"));
    }
    setField("GUIDzm", QStringLiteral("{ZL-1}"));
    EXPECT_TRUE(gui.TakeOrderOriginalQuantity());
    EXPECT_EQ(po.FieldByName(QStringLiteral("Ilosc"))->AsFloat(), 7.5);

    admin->ExecuteDirect(QStringLiteral("INSERT INTO oppo (GUID, IdnTowr) VALUES ('{PO-B}', '{TOWAR-B}')"));
    const QString idn = Value(*admin, QStringLiteral("SELECT idn FROM oppo WHERE GUID = '{PO-B}'"));
    services.Screen->Inputs = {QStringLiteral("999999999"), idn, QStringLiteral("1 OR 1=1")};
    EXPECT_FALSE(gui.InsertBatchCode());
    EXPECT_TRUE(gui.InsertBatchCode());
    EXPECT_EQ(field("IdnTowr"), QStringLiteral("{TOWAR-B}"));
    EXPECT_EQ(field("Guid_Dostawy"), QStringLiteral("{PO-B}"));
    EXPECT_FALSE(gui.InsertBatchCode());
    admin->ExecuteDirect(QStringLiteral("DELETE FROM oppo WHERE GUID = '{PO-B}'"));
    admin->ExecuteDirect(QStringLiteral("DELETE FROM zmpo"));
}

}   // namespace
