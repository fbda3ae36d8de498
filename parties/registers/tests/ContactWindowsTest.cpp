// The contact windows on the real server, as a user works with them: the
// mail and web actions (only mailto and http(s) reach the desktop), the
// contacts frame with its tabs, delete question and newsletter, the
// contacts editor's tabs and remembered rows, the telephone dialog and the
// counterparty information dialog following a grid.

#include "parties/commaddr/PimActions.h"
#include "parties/kontrah/ShlKontrah.h"
#include "parties/kontrah/windows/KontrahInfoFrames.h"
#include "parties/commaddr/ShellsPim.h"
#include "parties/kontrah/D_Kontrahent.h"
#include "parties/registers/windows/DBPlacesKontrahent.h"
#include "parties/commaddr/windows/EChoiceKontakt.h"
#include "parties/registers/windows/EInfoKontrahDlg.h"
#include "parties/commaddr/windows/EMediumAdressChoice.h"
#include "parties/commaddr/windows/EPimAdr.h"
#include "parties/commaddr/windows/EShowPhoneNumber.h"
#include "parties/registers/windows/FDBCKontrahent.h"
#include "parties/registers/windows/FRDetalPim.h"
#include "parties/commaddr/windows/FRPimAdr.h"

#include "support/Picture.h"
#include "support/WorkFixture.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "gridviews/GridCellEditors.h"
#include "shells/ClientDataSetBrowseShell.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QElapsedTimer>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

const QString Firm = QStringLiteral("{K-FIRMA}");
const QString Kowalski = QStringLiteral("{O-KOWALSKI}");

class ContactWindows : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        for (const char *sql : {"DELETE FROM kontakty", "DELETE FROM kontrah", "DELETE FROM osoby WHERE GUID LIKE '{O-%'"})
            exec(sql);
        exec("INSERT INTO kontrah (GUID, symbol, nazwa, kredyt, kredyt_tymczasowy) VALUES "
             "('{K-FIRMA}', 'FIRMA', 'Hurtownia Żółw sp. z o.o.', 1000, 500)");
        exec("INSERT INTO osoby (GUID, Nazwisko, imiona, kontrGUID) VALUES ('{O-KOWALSKI}', 'Kowalski', 'Jan', "
             "'{K-FIRMA}')");
        Services::Install<IUser>(std::make_shared<FakeUser>(QStringLiteral("jan")));
    }
    void exec(const char *sql) { conn->ExecuteDirect(QString::fromUtf8(sql)); }
    QString contact(const QString &kontr, const QString &osoba, int kind, const QString &adres, const QString &opis)
    {
        const QString guid = QStringLiteral("{C-%1}").arg(++m_count);
        conn->ExecuteDirect(QStringLiteral("INSERT INTO kontakty (GUID, kontrGUID, osobaGUID, typ_medium, adres, opis) "
                                           "VALUES ('%1', '%2', '%3', %4, %5, %6)")
                                .arg(guid, kontr, osoba)
                                .arg(kind)
                                .arg(conn->QuotedString(adres), conn->QuotedString(opis)));
        return guid;
    }
    QStringList calls(const QString &kind) const { return services.Screen->Calls.filter(kind + u':'); }
    int m_count = 0;
};

// "Wyślij..." offers the addresses of a list one per line and opens a
// single one at once; only mailto and http(s) addresses, percent-encoded,
// reach the desktop; anything else is refused with a message.
TEST_F(ContactWindows, MailAndWebActionsOpenOnlySafeAddresses)
{
    EXPECT_EQ(PimMailLines(QStringLiteral("a@x.pl, b@y.pl,")), (QStringList{QStringLiteral("a@x.pl"), QStringLiteral("b@y.pl")}));
    EXPECT_EQ(PimMailLines(QStringLiteral("a@x.pl,, ,b@y.pl")).size(), 2);
    services.Screen->Values = {Variant(1)};
    EXPECT_TRUE(PimSendMail(QStringLiteral("a@x.pl, b@y.pl,")));
    EXPECT_EQ(services.Screen->Calls,
              (QStringList{QStringLiteral("RadioChoice:Wybierz adres|a@x.pl;b@y.pl"), QStringLiteral("ShellOpen:mailto:b@y.pl|")}));
    services.Screen->Calls.clear();
    EXPECT_FALSE(PimSendMail(QStringLiteral("a@x.pl, b@y.pl"))) << "cancelled";
    EXPECT_EQ(calls(QStringLiteral("ShellOpen")).size(), 0);
    services.Screen->Calls.clear();
    EXPECT_TRUE(PimSendMail(QStringLiteral(" a@x.pl ")));
    EXPECT_EQ(services.Screen->Calls, QStringList{QStringLiteral("ShellOpen:mailto:a@x.pl|")});

    const struct {
        bool mail;
        const char *value, *opened;   // nullptr: refused
    } cases[] = {
        {true, "a@x.pl?attach=/etc/passwd&cc=z", "ShellOpen:mailto:a@x.pl%3Fattach%3D%2Fetc%2Fpasswd%26cc%3Dz|"},
        {true, "a@x.pl?cc=z@q.pl", nullptr},
        {true, "\"a\"b'c%_\\@x.pl", "ShellOpen:mailto:%22a%22b%27c%25_%5C@x.pl|"},
        {true, "brak-malpy", nullptr},
        {true, "a@b@c", nullptr},
        {false, "www.firma.pl", "ShellOpen:http://www.firma.pl|"},
        {false, "https://firma.pl/a b?x=\"1\"", "ShellOpen:https://firma.pl/ab?x=%221%22|"},
        {false, "file:///etc/passwd", nullptr},
        {false, "javascript:alert(1)", nullptr},
        {false, "/usr/bin/xterm", nullptr},
        {false, "smb://serwer/udzial", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        services.Screen->Calls.clear();
        const QString value = QString::fromUtf8(c.value);
        const bool opened = c.mail ? PimSendMail(value) : PimOpenWww(value);
        EXPECT_EQ(opened, c.opened != nullptr);
        if (c.opened) {
            EXPECT_EQ(calls(QStringLiteral("ShellOpen")), QStringList{QString::fromUtf8(c.opened)});
        } else {
            EXPECT_EQ(calls(QStringLiteral("ShellOpen")).size(), 0);
            EXPECT_EQ(calls(QStringLiteral("MessageBox7")).size(), 1)
                << services.Screen->Calls.join(u'|').toStdString();
        }
    }
}

// Whose contacts the detail frame's edit opens, and the phone note's title.
TEST_F(ContactWindows, DetailEditTargetsAndTheNoteTitle)
{
    const struct {
        const char *frameKind;
        bool rows;
        const char *kontr, *osoba, *kind, *key, *mode;
    } cases[] = {
        {"K", false, "", "", "K", "{OWNER}", "KK"},
        {"K", true, "{K}", "", "K", "{K}", "KK"},
        {"K", true, "{K}", "{O}", "O", "{O}", "OK"},
        {"O", true, "", "{O}", "O", "{O}", "OO"},
        {"O", true, "{K}", "{O}", "O", "{O}", "OK"},
    };
    for (const auto &c : cases) {
        const TPimEditTarget t = PimDetalEditTarget(QString::fromLatin1(c.frameKind), QStringLiteral("{OWNER}"), c.rows,
                                                    QString::fromLatin1(c.kontr), QString::fromLatin1(c.osoba));
        EXPECT_EQ(t.Kind + u'|' + t.Key + u'|' + t.Mode,
                  QString::fromLatin1(c.kind) + u'|' + QString::fromLatin1(c.key) + u'|' + QString::fromLatin1(c.mode));
    }
    EXPECT_EQ(PhoneNoteTitle(QStringLiteral("Jan Kowalski"), QStringLiteral("+48 58 123 45 67")),
              QStringLiteral("Telefon - Jan Kowalski nr: +48 58 123 45 67"));
    EXPECT_EQ(PhoneNoteTitle(QString(), QStringLiteral("601")), QStringLiteral("Telefon - nr: 601"));
}

// The contacts frame of a counterparty: no owner tabs, the header with the
// owner, a delete that asks (No changes nothing, Yes removes), the
// newsletter toggle only on e-mail rows and stored at once.
TEST_F(ContactWindows, TheContactsFrameDeletesAfterAskingAndStoresTheNewsletter)
{
    const QString phone = contact(Firm, QString(), 0, QStringLiteral("+48581234567"), QStringLiteral("Centrala"));
    const QString mail = contact(Firm, QString(), 3, QStringLiteral("biuro@firma.pl"), QStringLiteral("Biuro"));
    contact(Firm, Kowalski, 2, QStringLiteral("+48601234567"), QStringLiteral("Komórka"));
    QWidget sheet;
    TFRPimAdr *frame = CreateContactsFrame(&sheet);
    frame->Bind(PimOwnerKontrah, Firm, QString());
    EXPECT_FALSE(frame->OwnerTabs->isVisibleTo(&sheet));
    EXPECT_EQ(frame->HeaderText(), QStringLiteral("Kontakty firmowe  -  Hurtownia Żółw sp. z o.o."));
    EXPECT_EQ(frame->DataSet->RecordCount(), 2);
    ASSERT_TRUE(frame->DataSet->Locate(QStringLiteral("GUID"), Variant(phone)));
    EXPECT_FALSE(frame->ActionNewsletter->isVisible());
    EXPECT_EQ(frame->DataSet->FieldByName(QStringLiteral("ex_Numer"))->AsString(), QStringLiteral("+48 58 123 45 67"));
    services.Screen->Answers = {false};
    frame->DeleteContact();
    ASSERT_EQ(calls(QStringLiteral("Question")).size(), 1);
    EXPECT_EQ(calls(QStringLiteral("Question"))[0],
              QStringLiteral("Question:Hurtownia Żółw sp. z o.o.\nCzy chcesz usunąć informacje kontaktowe:\n\"Centrala "
                             "+48 58 123 45 67\"?"));
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM kontakty")), QStringLiteral("3"));
    ASSERT_TRUE(frame->DataSet->Locate(QStringLiteral("GUID"), Variant(mail)));
    EXPECT_TRUE(frame->ActionNewsletter->isVisible());
    EXPECT_EQ(frame->ActionNewsletter->text(), QStringLiteral("Włącz newsletter"));
    frame->ActionNewsletter->trigger();
    EXPECT_EQ(probe(QStringLiteral("SELECT newsletter FROM kontakty WHERE GUID = '%1'").arg(mail)), QStringLiteral("1"));
    EXPECT_EQ(frame->ActionNewsletter->text(), QStringLiteral("Wyłącz newsletter"));
    sheet.resize(560, 300);
    EXPECT_TRUE(SavePicture(&sheet, QStringLiteral("kontakty_ramka.png")));
    ASSERT_TRUE(frame->DataSet->Locate(QStringLiteral("GUID"), Variant(phone)));
    services.Screen->Answers = {true};
    frame->DeleteContact();
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM kontakty WHERE GUID = '%1'").arg(phone)), QStringLiteral("0"));
    EXPECT_EQ(frame->DataSet->RecordCount(), 1);
    // The edit runs the contact editor on the current row and reads the list again.
    QString asked;
    frame->ContactEditor = [&](const QString &kind, const QString &key, const QString &current, const QString &mode) {
        asked = QStringList{kind, key, current, mode}.join(u'|');
        return true;
    };
    frame->ActionEdit->trigger();
    EXPECT_EQ(asked, QStringLiteral("K|") + Firm + u'|' + mail + QStringLiteral("|KK"));
    // A double click below the rows edits too, as the empty list says.
    asked.clear();
    sheet.show();
    QWidget *free = frame->Grid->viewport();
    QTest::mouseDClick(free, Qt::LeftButton, Qt::NoModifier, QPoint(free->width() / 2, free->height() - 3));
    EXPECT_EQ(asked, QStringLiteral("K|") + Firm + u'|' + mail + QStringLiteral("|KK"));
}

// The editor of a counterparty hides the owner tabs and opens on "KK";
// of a person it shows "Osobiste" only; each media tab returns to the row
// last current on it; a contact added from an example belongs to the owner
// and is stored by OK.
TEST_F(ContactWindows, TheContactsEditorKeepsItsTabsAndRows)
{
    const QString phone1 = contact(Firm, QString(), 0, QStringLiteral("+48581234567"), QStringLiteral("Centrala"));
    const QString phone2 = contact(Firm, QString(), 0, QStringLiteral("+48587654321"), QStringLiteral("Serwis"));
    const QString mail = contact(Firm, QString(), 3, QStringLiteral("biuro@firma.pl"), QStringLiteral("Biuro"));
    contact(QString(), Kowalski, 3, QStringLiteral("jan@dom.pl"), QString());
    {
        TEPimAdr editor;
        editor.Prepare(PimOwnerKontrah, Firm, QString(), QString());
        editor.show();
        EXPECT_FALSE(editor.OwnerTabs->isVisible());
        EXPECT_EQ(editor.Shell->RecordMode, PimModeKK);
        EXPECT_EQ(editor.HeaderText(), QStringLiteral("Kontakty firmowe  -  Hurtownia Żółw sp. z o.o."));
        ASSERT_EQ(editor.MediaTabs->currentIndex(), 0);
        EXPECT_EQ(editor.DataSet->RecordCount(), 2);
        ASSERT_TRUE(editor.DataSet->Locate(QStringLiteral("GUID"), Variant(phone2)));
        editor.MediaTabs->setCurrentIndex(1);
        EXPECT_EQ(editor.DataSet->RecordCount(), 1);
        EXPECT_EQ(editor.DataSet->FieldByName(QStringLiteral("GUID"))->AsString(), mail);
        editor.MediaTabs->setCurrentIndex(0);
        EXPECT_EQ(editor.DataSet->FieldByName(QStringLiteral("GUID"))->AsString(), phone2);
        EXPECT_TRUE(SavePicture(&editor, QStringLiteral("kontakty_edytor.png")));
        EXPECT_TRUE(SaveLargePicture(&editor, QStringLiteral("kontakty_edytor_duzy.png")));

        // A new e-mail address from an example, stored by OK.
        editor.Examples->Open();
        ASSERT_TRUE(editor.Examples->Locate(QStringLiteral("ID_Media"), Variant(3)));
        editor.MediaTabs->setCurrentIndex(1);
        editor.Shell->AddFromExample(editor.Examples, QStringLiteral("nowy@firma.pl"));
        EXPECT_TRUE(editor.DataSet->Locate(QStringLiteral("adres"), Variant(QStringLiteral("nowy@firma.pl"))));
        ASSERT_TRUE(editor.DataSet->FieldByName(QStringLiteral("kontrGUID"))->AsString() == Firm);
        EXPECT_TRUE(editor.ButtonOK->isEnabled());
        QTimer::singleShot(0, &editor, [&] { editor.ButtonOK->click(); });
        EXPECT_TRUE(editor.Execute());
        EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(kontrGUID, '|', osobaGUID, '|', typ_medium) FROM kontakty WHERE "
                                       "adres = 'nowy@firma.pl'")),
                  Firm + QStringLiteral("||3"));
        (void)phone1;
    }
    TEPimAdr person;
    person.Prepare(PimOwnerOsoba, Kowalski, QString(), QString());
    person.show();
    EXPECT_TRUE(person.OwnerTabs->isVisible());
    EXPECT_TRUE(person.OwnerTabs->isTabVisible(0));
    EXPECT_FALSE(person.OwnerTabs->isTabVisible(1));
    EXPECT_EQ(person.Shell->RecordMode, PimModeOO);
}

// The telephone dialog without keys has no note button and answers 0 on
// "Zamknij"; with a key the note's title names the number after its label.
TEST_F(ContactWindows, TheTelephoneDialog)
{
    {
        TEShowPhoneNumber dialog(QString(), QString(), QStringLiteral("+48 58 123 45 67"), QStringLiteral("Centrala"));
        EXPECT_TRUE(dialog.ButtonNote->isHidden());
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Numer telefonu...."));
        EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QTimer::singleShot(0, &dialog, [&] { dialog.ButtonClose->click(); });
        dialog.ShowModal();
        EXPECT_EQ(dialog.Answer(), TEShowPhoneNumber::paClose);
        TEShowPhoneNumber card(QString(), Firm, QStringLiteral("601"), QString());
        QTimer::singleShot(0, &card, [&] { card.ButtonCard->click(); });
        card.ShowModal();
        EXPECT_EQ(card.Answer(), TEShowPhoneNumber::paCard);
    }
    struct Notes : IPhoneNotes {
        bool CreateNote(const QString &Title, const QString &First, const QString &Second, const QDateTime &, int Code) override
        {
            Made << QStringList{Title, First, Second, QString::number(Code)}.join(u'|');
            return true;
        }
        QStringList Made;
    };
    auto notes = std::make_shared<Notes>();
    Services::Install<IPhoneNotes>(notes);
    TEShowPhoneNumber dialog(QString(), Firm, QStringLiteral("+48 58 123 45 67"), QStringLiteral("Centrala"));
    EXPECT_FALSE(dialog.ButtonNote->isHidden());
    dialog.ButtonNote->click();
    Services::Install<IPhoneNotes>(nullptr);
    ASSERT_EQ(notes->Made.size(), 1);
    EXPECT_TRUE(notes->Made[0].startsWith(QStringLiteral("Telefon - Centrala nr: +48 58 123 45 67|"))) << notes->Made[0].toStdString();
    EXPECT_TRUE(notes->Made[0].endsWith(u'|' + Firm + QStringLiteral("|6")));
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(SavePicture(&dialog, QStringLiteral("numer_telefonu.png")));
}

// The information dialog on one counterparty: credit with the temporary
// credit, no margin without turnover, the contacts, the local frames of
// the later areas; following a grid moved fast it reads once, 500 ms after
// the last move, and not again for the same row.
TEST_F(ContactWindows, TheInformationDialogFollowsAGridOnceAfterTheLastMove)
{
    contact(Firm, QString(), 3, QStringLiteral("biuro@firma.pl"), QStringLiteral("Biuro"));
    QStringList rows;
    for (int i = 0; i < 30; ++i)
        rows << QStringLiteral("('{K-%1}', 'S%1', 'Firma %1')").arg(i, 2, 10, QChar(u'0'));
    conn->ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ") + rows.join(u','));
    {
        TEInfoKontrahDlg dialog;
        dialog.LoadKey(Firm);
        EXPECT_EQ(dialog.cdsKontrahent->FieldByName(QStringLiteral("kredyt"))->AsFloat(), 1500.0);
        EXPECT_EQ(dialog.CardText(QStringLiteral("kredyt")), QStringLiteral("1500,00"));
        EXPECT_EQ(dialog.CardText(QStringLiteral("Marza_365")), QStringLiteral("<Brak danych>"));
        EXPECT_EQ(dialog.ContactDetails->DataSet->RecordCount(), 2) << "the company's contacts and its person";
        dialog.ContactDetails->DataSet->First();
        EXPECT_EQ(dialog.ContactDetails->DataSet->FieldByName(QStringLiteral("A_Email"))->AsString(),
                  QStringLiteral("biuro@firma.pl"));
        EXPECT_TRUE(WindowTexts(&dialog).contains(TLocalKontrahInfoFrames::SettlementMissingText));
        EXPECT_TRUE(WindowTexts(&dialog).contains(TLocalKontrahInfoFrames::CrmMissingText));
        EXPECT_TRUE(SavePicture(&dialog, QStringLiteral("informacje_o_kontrahencie.png")));
        EXPECT_TRUE(SaveLargePicture(&dialog, QStringLiteral("informacje_o_kontrahencie_duzy.png")));
    }

    TJSQLClientDataSet grid;
    grid.SetSQLConnection(conn.get());
    grid.SetCommandText(QStringLiteral("SELECT GUID, symbol FROM kontrah ORDER BY symbol"));
    grid.Open();
    std::unique_ptr<TEInfoKontrahDlg> following(ShowKontrahInfoFollowing(QStringLiteral("GUID"), &grid));
    EXPECT_TRUE(following->isVisible());
    EXPECT_TRUE(following->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(following->LoadCount(), 1);
    const QString first = grid.FieldByName(QStringLiteral("GUID"))->AsString();
    EXPECT_EQ(following->Key(), first);
    // Each move restarts the wait; the row is read once the wait runs out.
    EXPECT_EQ(following->FollowTimer->interval(), TEInfoKontrahDlg::FollowDelayMs);
    for (int i = 0; i < 20; ++i) {
        grid.Next();
        EXPECT_TRUE(following->FollowTimer->isActive());
    }
    EXPECT_EQ(following->LoadCount(), 1) << "nothing while the rows move";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !following->FollowTimer->isActive(); }, 30000));
    EXPECT_EQ(following->LoadCount(), 2);
    EXPECT_EQ(following->Key(), grid.FieldByName(QStringLiteral("GUID"))->AsString());
    // Away and back to the same row: nothing is read.
    grid.Next();
    grid.Prior();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !following->FollowTimer->isActive(); }, 30000));
    EXPECT_EQ(following->LoadCount(), 2);
}

// The register window of counterparties opens the information dialog on
// its current row.
TEST_F(ContactWindows, TheRegisterWindowOpensTheInformationDialog)
{
    RegisterPlaceKontrahent();
    {
        TFDBCKontrahent window(PlaceKontrahent());
        PlaceKontrahent()->ShlKontrah()->OpenIfClosed(false);
        window.SetShell(PlaceKontrahent()->ShlKontrah());
        window.show();
        window.ActionInfo->trigger();
        ASSERT_NE(window.InfoDialog(), nullptr);
        EXPECT_EQ(window.InfoDialog()->Key(), PlaceKontrahent()->ShlKontrah()->GetKeyValueText());
        EXPECT_FALSE(window.InfoDialog()->Key().isEmpty());
        // Under the register the detail frame lists the current row's persons.
        EXPECT_TRUE(window.FRDetalPim->isVisible());
        EXPECT_EQ(window.FRDetalPim->OwnerKey(), window.CurrentKey());
        EXPECT_EQ(window.FRDetalPim->DataSet->RecordCount(), 2) << "the company's contacts and its person";
        window.InfoDialog()->close();
        EXPECT_TRUE(SavePicture(&window, QStringLiteral("teczka_kontrahentow.png")));
        // Without the persons register the persons action says so.
        services.Screen->Calls.clear();
        window.ActionPersons->trigger();
        EXPECT_EQ(services.Screen->Calls, QStringList{QStringLiteral("Message:") + TFRDetalPim::PersonsMissingMessage});
    }
    ReleasePlaceKontrahent();
}

// The contacts frame groups its rows by media tab after Bind (the group
// column names the tab); a click on the header turns the grouping over.
TEST_F(ContactWindows, TheContactsFrameGroupsByMediaTab)
{
    contact(Firm, QString(), 3, QStringLiteral("biuro@firma.pl"), QStringLiteral("Biuro"));
    contact(Firm, QString(), 0, QStringLiteral("+48581234567"), QStringLiteral("Centrala"));
    QWidget sheet;
    TFRPimAdr *frame = CreateContactsFrame(&sheet);
    frame->Bind(PimOwnerKontrah, Firm, QString());
    sheet.resize(560, 300);
    sheet.show();
    TField *group = frame->DataSet->FieldByName(QStringLiteral("ex_media_TAB"));
    EXPECT_TRUE(frame->Grouped());
    EXPECT_TRUE(group->Visible());
    frame->DataSet->First();
    EXPECT_EQ(group->DisplayText(), QStringLiteral("Telefony"));
    frame->DataSet->Last();
    EXPECT_EQ(group->DisplayText(), QStringLiteral("Internet"));
    EXPECT_TRUE(SavePicture(&sheet, QStringLiteral("kontakty_ramka_grupy.png")));
    QTest::mouseClick(frame->Header, Qt::LeftButton);
    EXPECT_FALSE(frame->Grouped());
    EXPECT_FALSE(group->Visible());
    QTest::mouseClick(frame->Header, Qt::LeftButton);
    EXPECT_TRUE(group->Visible());
}

// The address choice starts from the given address (or the current row's
// e-mail), follows the rows the list moves to, moves the list by Up and
// Down in its edit and answers the edited text on OK.
TEST_F(ContactWindows, TheAddressChoiceTakesARowsOrATypedAddress)
{
    TJSQLClientDataSet rows;
    rows.SetSQLConnection(conn.get());
    rows.SetCommandText(QStringLiteral("SELECT 'a@x.pl' AS email, 'Firma A' AS nazwa UNION ALL "
                                       "SELECT 'b@y.pl', 'Firma B'"));
    rows.Open();
    TClientDataSetBrowseShell shell;
    shell.Setup(&rows, rows.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QString(), QStringLiteral("email"));
    ASSERT_TRUE(rows.Active());
    ASSERT_EQ(rows.RecordCount(), 2);
    ASSERT_EQ(rows.FieldByName(QStringLiteral("email"))->AsString(), QStringLiteral("a@x.pl"));
    {
        TEMediumAdressChoice dialog;
        QString address;
        QStringList seen;
        QTimer::singleShot(0, &dialog, [&] {
            seen << dialog.EditAddress->text();
            QTest::keyClick(dialog.EditAddress, Qt::Key_Down);
            seen << dialog.EditAddress->text();
            EXPECT_EQ(dialog.focusWidget(), dialog.EditAddress);
            EXPECT_TRUE(SavePicture(&dialog, QStringLiteral("wybierz_adres.png")));
            dialog.EditAddress->setText(QStringLiteral("inny@z.pl"));
            dialog.BtnOK->click();
        });
        EXPECT_TRUE(dialog.ExecuteChoice(QString(), &shell, address));
        EXPECT_EQ(seen, (QStringList{QStringLiteral("a@x.pl"), QStringLiteral("b@y.pl")}));
        EXPECT_EQ(address, QStringLiteral("inny@z.pl"));
        EXPECT_EQ(dialog.Caption(), TEMediumAdressChoice::DefaultCaption);
    }
    TEMediumAdressChoice dialog;
    QString address = QStringLiteral("dany@adres.pl");
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_EQ(dialog.EditAddress->text(), QStringLiteral("dany@adres.pl"));
        dialog.EditButton->click();
    });
    EXPECT_FALSE(dialog.ExecuteChoice(QStringLiteral("Adres zamówienia"), &shell, address));
    EXPECT_EQ(address, QStringLiteral("dany@adres.pl"));
}

// The contacts editor adds through its example chooser: the tab of the
// chosen example's kind shows with the new row; the chooser lists the
// examples under the editor's header; the flags and priority read as words.
TEST_F(ContactWindows, TheContactsEditorAddsThroughItsChooser)
{
    contact(Firm, QString(), 0, QStringLiteral("+48581234567"), QStringLiteral("Centrala"));
    TEPimAdr editor;
    editor.Prepare(PimOwnerKontrah, Firm, QString(), QString());
    editor.show();
    EXPECT_EQ(editor.DataSet->FieldByName(QStringLiteral("priorytet"))->DisplayText(), QStringLiteral("priorytet 0"));
    EXPECT_EQ(editor.DataSet->FieldByName(QStringLiteral("newsletter"))->DisplayText(), QStringLiteral("-"));
    EXPECT_EQ(editor.DataSet->FieldByName(QStringLiteral("nieaktywny"))->DisplayText(), QString());
    QString header;
    const QString before = editor.HeaderText();
    editor.ExampleChooser = [&](TDataSet *examples, const QString &text) {
        header = text;
        return examples->Locate(QStringLiteral("ID_Media"), Variant(3));
    };
    ASSERT_TRUE(editor.AddContact());
    EXPECT_EQ(header, before);
    EXPECT_EQ(editor.MediaTabs->currentIndex(), 1);
    EXPECT_EQ(editor.DataSet->RecordCount(), 1);
    EXPECT_EQ(editor.DataSet->FieldByName(QStringLiteral("typ_medium"))->AsInteger(), 3);

    TEChoiceKontakt chooser;
    bool listed = false;
    QTimer::singleShot(0, &chooser, [&] {
        listed = chooser.List->model() && chooser.List->model()->rowCount() == editor.Examples->RecordCount();
        EXPECT_TRUE(SavePicture(&chooser, QStringLiteral("wybierz_nowy_kontakt.png")));
        chooser.ButtonOK->click();
    });
    EXPECT_TRUE(chooser.Choose(editor.Examples, editor.HeaderText()));
    EXPECT_TRUE(listed);
    EXPECT_EQ(chooser.Header->text(), editor.HeaderText());
}

// A click on the editor's header opens the example chooser; the "Opis"
// column drops down the example descriptions of the current row's kind,
// and the chosen one is the row's description.
TEST_F(ContactWindows, TheContactsEditorsHeaderAndDescriptionDropDown)
{
    contact(Firm, QString(), 0, QStringLiteral("+48581234567"), QStringLiteral("Centrala"));
    contact(Firm, QString(), 3, QStringLiteral("biuro@firma.pl"), QStringLiteral("Biuro"));
    TEPimAdr editor;
    editor.Prepare(PimOwnerKontrah, Firm, QString(), QString());
    editor.show();
    int asked = 0;
    editor.ExampleChooser = [&](TDataSet *, const QString &) {
        ++asked;
        return false;
    };
    QTest::mouseClick(editor.Header, Qt::LeftButton);
    EXPECT_EQ(asked, 1);

    const QStringList phones = {QStringLiteral("Telefon stacjonarny"), QStringLiteral("Telefon służbowy"),
                                QStringLiteral("Telefon domowy")};
    ASSERT_TRUE(editor.Descriptions->Active()) << services.Screen->Calls.join(u'\n').toStdString();
    EXPECT_EQ(editor.Descriptions->RecordCount(), 9);
    EXPECT_EQ(editor.DescriptionsOf(0), phones);
    EXPECT_EQ(editor.OpisEditor->Items, phones);
    // The banded row: the chosen description above the number, the owner
    // above the flags.
    const int row = editor.Grid->CurrentRow();
    EXPECT_EQ(editor.BandCaption(row, editor.Grid->ColumnIndexByFieldName(QStringLiteral("ex_Numer_Edit"))),
              editor.DataSet->FieldByName(QStringLiteral("ex_Descryption"))->DisplayText());
    EXPECT_EQ(editor.BandCaption(row, editor.Grid->ColumnIndexByFieldName(QStringLiteral("priorytet"))),
              QStringLiteral("Hurtownia Żółw sp. z o.o."));
    EXPECT_EQ(editor.BandCaption(row, editor.Grid->ColumnIndexByFieldName(QStringLiteral("opis"))), QString());
    EXPECT_GE(editor.Grid->verticalHeader()->defaultSectionSize(), 2 * editor.Grid->fontMetrics().height());
    EXPECT_TRUE(SavePicture(&editor, QStringLiteral("kontakty_edytor_pasma.png")));
    editor.MediaTabs->setCurrentIndex(1);
    const int mailColumn = editor.Grid->ColumnIndexByFieldName(QStringLiteral("opis"));
    ASSERT_GE(mailColumn, 0);
    EXPECT_EQ(editor.BandCaption(editor.Grid->CurrentRow(), editor.Grid->ColumnIndexByFieldName(QStringLiteral("adres"))),
              editor.DataSet->FieldByName(QStringLiteral("ex_Descryption"))->DisplayText());
    EXPECT_EQ(editor.OpisEditor->Items,
              QStringList({QStringLiteral("E-mail"), QStringLiteral("E-mail do e-faktur")}));

    // The drop-down's choice is the row's description, stored by OK.
    const QModelIndex cell = editor.Grid->model()->index(editor.Grid->CurrentRow(), mailColumn);
    editor.Grid->setCurrentIndex(cell);
    editor.Grid->edit(cell);
    auto *combo = editor.Grid->findChild<QComboBox *>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 2);
    combo->setCurrentIndex(1);
    // Enter in the combo's line (its focus) takes the choice.
    ASSERT_NE(combo->lineEdit(), nullptr);
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    QCoreApplication::processEvents();   // the view commits after the key
    EXPECT_EQ(editor.DataSet->FieldByName(QStringLiteral("opis"))->AsString(), QStringLiteral("E-mail do e-faktur"));
    EXPECT_TRUE(SavePicture(&editor, QStringLiteral("kontakty_edytor_opis.png")));
    QTimer::singleShot(0, &editor, [&] { editor.ButtonOK->click(); });
    EXPECT_TRUE(editor.Execute());
    EXPECT_EQ(probe(QStringLiteral("SELECT opis FROM kontakty WHERE adres = 'biuro@firma.pl'")),
              QStringLiteral("E-mail do e-faktur"));
}

// The information dialog shows the NIP through its split style's mask and
// makes one page per statement function, told every counterparty shown.
TEST_F(ContactWindows, TheInformationDialogsNipAndStatementPages)
{
    const struct {
        const char *nip, *style, *shown;
    } cases[] = {{"123-456-78-90", "0", "1234567890"},
                 {"PL 123-456-78-90", "2", "PL1234567890"},
                 {"123-45-67-890", "1", "1234567890"},
                 {"123-456-78-90", "7", "123-456-78-90"},
                 {"1234567890123456", "0", "12345678901234"}};
    for (const auto &c : cases)
        EXPECT_EQ(KontrahNipDisplayText(QString::fromLatin1(c.nip), QString::fromLatin1(c.style)),
                  QString::fromLatin1(c.shown))
            << c.nip << " " << c.style;

    TEInfoKontrahDlg empty;
    empty.LoadKey(Firm);
    EXPECT_TRUE(WindowTexts(&empty).contains(TEInfoKontrahDlg::NoStatementsText));

    TEInfoKontrahDlg dialog;
    QStringList opened;
    dialog.StatementFunctions.push_back(
        {[](QWidget *parent) {
             auto *page = new QWidget(parent);
             page->setWindowTitle(QStringLiteral("Obroty"));
             return page;
         },
         [&](QWidget *page, const QString &key) { opened << page->objectName() + u'|' + key; }});
    dialog.StatementFunctions.push_back({});
    dialog.LoadKey(Firm);
    dialog.LoadKey(QStringLiteral("{K-INNY}"));
    EXPECT_EQ(dialog.StatementPages->count(), 1);
    EXPECT_EQ(dialog.StatementPages->tabText(0), QStringLiteral("Obroty"));
    EXPECT_EQ(opened, (QStringList{QStringLiteral("Function0|") + Firm, QStringLiteral("Function0|{K-INNY}")}));
}

// The detail frame's person actions: a row of a person opens the persons
// register on that person filtered to the counterparty, the company's row
// the counterparty's card, and the view's persons action the register for
// the counterparty alone.
TEST_F(ContactWindows, TheDetailFrameOpensPersonsAndTheCard)
{
    contact(Firm, QString(), 0, QStringLiteral("+48581234567"), QStringLiteral("Centrala"));
    contact(Firm, Kowalski, 3, QStringLiteral("jan@firma.pl"), QString());
    TFRDetalPim frame;
    QStringList opened;
    frame.PersonsEditor = [&](const QString &kontrah, const QString &osoba) { opened << kontrah + u'|' + osoba; };
    frame.KontrahEditor = [&](const QString &kontrah) { opened << QStringLiteral("card|") + kontrah; };
    frame.SetOwnerKey(Firm);
    ASSERT_EQ(frame.DataSet->RecordCount(), 2);
    frame.DataSet->First();
    frame.ActionEditPerson->trigger();
    ASSERT_TRUE(frame.DataSet->Locate(QStringLiteral("OsobaGUID"), Variant(Kowalski)));
    frame.ActionEditPerson->trigger();
    frame.ActionEditPersons->trigger();
    EXPECT_EQ(opened, (QStringList{QStringLiteral("card|") + Firm, Firm + u'|' + Kowalski, Firm + u'|'}));
}

}   // namespace
