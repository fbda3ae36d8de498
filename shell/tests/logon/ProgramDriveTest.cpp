// The whole program as a user works in it: the built tarnik on the
// offscreen platform over a fresh demo firm's database, logged on by the
// start-up script and then driven only through its windows by keys and
// clicks (the script's "drive" lines), with the program's own message boxes
// answered by clicking them. What the user did is then read from the
// database.

#include "LogonSuite.h"
#include "OwnerOnlyFile.h"
#include "SaleSteps.h"
#include "ScriptedProgram.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStringEncoder>
#include <QTemporaryDir>

namespace {

struct Drive : ProgramOutput {
    QStringList steps;      // "krok <n> <line>[ błąd: ...]"
    QStringList messages;   // what the message windows said
    QStringList states;     // "okno=... fokus=... wiersz=..."
    QStringList menus;
    bool finished = false;

    QStringList faults() const
    {
        QStringList list;
        for (const QString &s : steps)
            if (s.contains(QStringLiteral(" błąd: ")))
                list << s;
        return list;
    }
};

const QString Password = QStringLiteral("Haslo.Jazda2026");

// A sale made from the main window: the operations register (Ctrl+4), its
// New, the wizard's pages (the invoice kind, no foreign currency, own
// positions, the main warehouse, the counterparty), the document window and
// its positions form, where two goods are found by their symbols and take
// their quantities and prices; the positions form is left open.
QStringList SaleOfTwoGoods()
{
    return NewSaleSteps() + SalePositionSteps(QStringLiteral("MLK-3.2"), QStringLiteral("2"), QStringLiteral("3,49")) +
        SalePositionSteps(QStringLiteral("BLA-ST-2"), QStringLiteral("3"), QStringLiteral("12,5"));
}

}   // namespace

class ProgramDrive : public LogonSuite {
public:
    static void SetUpTestSuite()
    {
        SetUpDemoTestSuite();
        SetAdminPassword(Password);
    }

protected:
    // Runs the program on a 1024×600 screen, logged on as the administrator,
    // with the drive's lines; the pictures go to the artifacts folder.
    Drive run(const QStringList &lines, const QString &name, int dpi = 96,
              const QString &login = QStringLiteral("admin"), const QString &password = Password)
    {
        const QString screen = PrepareStation(home.path(), StationParams(), QSize(1024, 600), dpi);
        const QString pictures = QStringLiteral(TARNIK_ARTIFACTS_DIR) + QStringLiteral("/drive-") + name;
        QDir(pictures).removeRecursively();
        QDir().mkpath(pictures);
        QStringList steps = lines;
        for (QString &line : steps)
            if (line.startsWith(QStringLiteral("picture ")))
                line = QStringLiteral("picture ") + pictures + u'/' + line.mid(8);
            else if (line.startsWith(QStringLiteral("noticepicture ")))
                line = QStringLiteral("noticepicture ") + pictures + u'/' + line.mid(14);
            else if (line.startsWith(QStringLiteral("windowpicture ")))
                line.insert(line.lastIndexOf(u'=') + 1, pictures + u'/');
        steps << QStringLiteral("exit");
        const QString drive = home.filePath(QStringLiteral("drive.txt"));
        WriteOwnerOnly(drive, steps.join(u'\n') + u'\n');
        const QString script = home.filePath(QStringLiteral("drive.script"));
        WriteOwnerOnly(script, QStringLiteral("login=%1\npassword=%2\ndrive=%3\n").arg(login, password, drive));
        Drive result;
        static_cast<ProgramOutput &>(result) = RunScriptedProgram(home.path(), screen, script, 300000);
        QFile record(pictures + QStringLiteral("/drive.txt"));
        if (record.open(QIODevice::WriteOnly | QIODevice::Truncate))
            record.write(result.out.toUtf8());
        for (const QString &line : result.out.split(u'\n')) {
            if (line.startsWith(QStringLiteral("skrypt: krok ")))
                result.steps << line.mid(8);
            else if (line.startsWith(QStringLiteral("skrypt: komunikat ")))
                result.messages << line.mid(18);
            else if (line.startsWith(QStringLiteral("skrypt: stan ")))
                result.states << line.mid(13);
            else if (line.startsWith(QStringLiteral("skrypt: menu ")))
                result.menus << line.mid(13);
            else if (line == QStringLiteral("skrypt: jazda koniec"))
                result.finished = true;
        }
        return result;
    }

    static QString trace(const Drive &d) { return d.out + d.err; }

    QTemporaryDir home;
};

// The counterparty register merged into the main window (Ctrl+1) offers
// its record commands by the main window's menu, the tool bar, the keys, the
// grid's menu and Enter on a row; the counterparty card saves, a second card
// with the same NIP is refused on the question. The goods register (its node)
// opens filled, with its price panel, and F5 fills it again.
TEST_F(ProgramDrive, TheRegistersOfferTheirRecordCommandsAndTheCardsSave)
{
    const Drive d = run(
        {
            QStringLiteral("waitfront Tarnik"),
            QStringLiteral("key Ctrl+1"),
            QStringLiteral("waitrow POMHURT"),
            QStringLiteral("menus"),
            QStringLiteral("picture rejestr.png"),
            // New by the keys; a new card needs no contract number, so
            // nothing is asked on the save.
            QStringLiteral("key Ctrl+N"),
            QStringLiteral("wait Kontrahent"),
            QStringLiteral("field Symbol=JAZDA"),
            QStringLiteral("field Nazwa=Jazda Testowa Sp. z o.o."),
            QStringLiteral("field NIP=5260250274"),
            QStringLiteral("field Ulica=ul. Długa 5"),
            QStringLiteral("field Kod pocztowy=80-831"),
            QStringLiteral("field Miasto=Gdańsk"),
            QStringLiteral("picture karta.png"),
            QStringLiteral("key Ctrl+F10"),
            QStringLiteral("nowindow Kontrahent"),
            QStringLiteral("waitrow Jazda Testowa"),
            // The same NIP again, by Insert on the grid: Enter on the
            // question keeps the card unsaved.
            QStringLiteral("row 1"),
            QStringLiteral("key Insert"),
            QStringLiteral("wait Kontrahent"),
            QStringLiteral("field Symbol=JAZDA2"),
            QStringLiteral("field Nazwa=Jazda Druga"),
            QStringLiteral("field NIP=5260250274"),
            QStringLiteral("key Ctrl+F10"),
            QStringLiteral("waitmsg Istnieje kontrahent o podanym numerze NIP"),
            QStringLiteral("picture nip.png"),
            QStringLiteral("key Return"),
            QStringLiteral("waitfront Teczka kontrahentów - Kontrahent"),
            QStringLiteral("state"),
            QStringLiteral("key Escape"),
            QStringLiteral("waitfront Tarnik"),
            QStringLiteral("state"),
            QStringLiteral("picture anuluj.png"),
            QStringLiteral("click Nie"),
            QStringLiteral("nowindow Kontrahent"),
            QStringLiteral("waitrow Jazda Testowa"),
            // Edit by Enter on the row.
            QStringLiteral("rowtext JAZDA"),
            QStringLiteral("key Return"),
            QStringLiteral("wait Kontrahent"),
            QStringLiteral("field Nazwa=Jazda Poprawiona Sp. z o.o."),
            QStringLiteral("key Ctrl+F10"),
            QStringLiteral("nowindow Kontrahent"),
            QStringLiteral("waitrow Jazda Poprawiona"),
            // The goods register opens filled.
            QStringLiteral("menu Nawigacja/Kartoteki/Kartoteka towarów i usług"),
            QStringLiteral("waitrow MLK-3.2"),
            QStringLiteral("state"),
            QStringLiteral("picture towary.png"),
            // Its price panel shows the current goods' prices; F5 reads the
            // register again, the panels following.
            QStringLiteral("waitrow Detaliczna"),
            QStringLiteral("key F5"),
            QStringLiteral("waitrow MLK-3.2"),
            QStringLiteral("waitrow Detaliczna"),
        },
        QStringLiteral("kontrahenci"));
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
    for (const char *entry : {"Edycja/Nowa pozycja... Ctrl+N", "Edycja/Edytuj Ctrl+Return", "Edycja/Usuń Ctrl+D"})
        EXPECT_TRUE(d.menus.contains(QString::fromUtf8(entry))) << entry << "\n" << d.menus.join(u'\n').toStdString();

    auto admin = AdminConnection();
    const auto saved = Row(*admin, QStringLiteral("SELECT nazwa, nip, ulica, zipcode, NazwaMiasta FROM kontrah "
                                                  "WHERE symbol = 'JAZDA'"));
    EXPECT_EQ(saved.value(QStringLiteral("nazwa")), QStringLiteral("Jazda Poprawiona Sp. z o.o."));
    EXPECT_EQ(saved.value(QStringLiteral("nip")).remove(u'-'), QStringLiteral("5260250274"));
    EXPECT_EQ(saved.value(QStringLiteral("NazwaMiasta")), QStringLiteral("Gdańsk"));
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM kontrah WHERE symbol = 'JAZDA2'")), QStringLiteral("0"));
    ASSERT_FALSE(d.messages.isEmpty());

    // The goods register showed its rows at once.
    ASSERT_FALSE(d.states.isEmpty());
    EXPECT_TRUE(d.states.last().startsWith(QStringLiteral("okno=(Demo)")) &&
                !d.states.last().endsWith(QStringLiteral("wiersz=-")))
        << d.states.last().toStdString();
    // The refused card stayed open on the question's "Nie".
    EXPECT_TRUE(std::any_of(d.states.cbegin(), d.states.cend(), [](const QString &s) {
        return s.startsWith(QStringLiteral("okno=Teczka kontrahentów - Kontrahent"));
    })) << d.states.join(u'\n').toStdString();
}

// The tax offices' register, a modal window opened from the main window's
// menu: New by its tool bar, Edit by a double click on the row, Delete by
// its "Edycja" menu after the question, each through the office's editor.
TEST_F(ProgramDrive, TheTaxOfficesAreAddedEditedAndDeletedInTheirRegister)
{
    const Drive d = run(
        {
            QStringLiteral("waitfront Tarnik"),
            QStringLiteral("menu Nawigacja/Słowniki/Ogólne/Słownik US"),
            QStringLiteral("waitfront Słownik US"),
            QStringLiteral("waitrow BOLESŁAWIEC"),
            QStringLiteral("state"),
            QStringLiteral("menus"),
            QStringLiteral("tool Nowa pozycja..."),
            QStringLiteral("wait Urząd Skarbowy"),
            QStringLiteral("field Symbol=USJAZDA"),
            QStringLiteral("field Nazwa=Urząd Skarbowy Jazda"),
            QStringLiteral("field Miasto=Gdańsk"),
            QStringLiteral("key Ctrl+F10"),
            QStringLiteral("nowindow Urząd Skarbowy"),
            QStringLiteral("waitrow USJAZDA"),
            QStringLiteral("rowtext USJAZDA"),
            QStringLiteral("state"),
            QStringLiteral("rowdbl USJAZDA"),
            QStringLiteral("wait Urząd Skarbowy"),
            QStringLiteral("field Nazwa=Urząd Skarbowy Jazda Poprawiony"),
            QStringLiteral("key Ctrl+F10"),
            QStringLiteral("nowindow Urząd Skarbowy"),
            QStringLiteral("waitrow Jazda Poprawiony"),
            QStringLiteral("rowtext USJAZDA"),
            QStringLiteral("state"),
            QStringLiteral("menu Edycja/Usuń"),
            QStringLiteral("waitmsg Czy chcesz usunąć tę pozycję?"),
            QStringLiteral("state"),
            QStringLiteral("picture usun.png"),
            QStringLiteral("click Tak"),
            QStringLiteral("waitfront Słownik US"),
            QStringLiteral("waitnorow USJAZDA"),
            QStringLiteral("state"),
        },
        QStringLiteral("us"));
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
    auto admin = AdminConnection();
    // Saved, read again with its new name, then deleted after the question.
    EXPECT_TRUE(std::any_of(d.states.cbegin(), d.states.cend(), [](const QString &s) {
        return s.contains(QStringLiteral("wiersz=Urząd Skarbowy Jazda Poprawiony|USJAZDA|"));
    })) << d.states.join(u'\n').toStdString();
    EXPECT_TRUE(std::any_of(d.states.cbegin(), d.states.cend(), [](const QString &s) {
        return s.startsWith(QStringLiteral("okno=Tarnik"));
    }));
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM US WHERE symbol = 'USJAZDA'")), QStringLiteral("0"));
}

// What a user does in the registers besides adding: finds a counterparty by
// typing its symbol in the register, types a symbol too long for the
// counterparty card and for the tax office editor (each says so in Polish
// by the field's label and keeps the card open with its input), deletes a
// counterparty after the question, and edits and deletes a goods item.
TEST_F(ProgramDrive, AUserFindsEditsAndDeletesInTheRegisters)
{
    const QString longSymbol = QStringLiteral("JAZDA-KONTRAHENT-Z-SYMBOLEM-ZA-DLUGIM-X");
    const Drive d = run(
        {
            QStringLiteral("waitfront Tarnik"),
            QStringLiteral("key Ctrl+1"),
            QStringLiteral("waitrow POMHURT"),
            // Found by typing in the register.
            QStringLiteral("row 1"),
            QStringLiteral("typeahead TRANS"),
            QStringLiteral("wait Szukanie elementu w kartotece"),
            QStringLiteral("state"),
            QStringLiteral("picture szukanie.png"),
            QStringLiteral("key Return"),
            QStringLiteral("nowindow Szukanie elementu w kartotece"),
            QStringLiteral("state"),
            // A card refusing an over-long symbol, then saved and deleted.
            QStringLiteral("key Ctrl+N"),
            QStringLiteral("wait Kontrahent"),
            QStringLiteral("field Symbol=") + longSymbol,
            QStringLiteral("notice"),
            QStringLiteral("picture karta-uwaga.png"),
            QStringLiteral("field Symbol=JAZDA-USUN"),
            QStringLiteral("field Nazwa=Jazda Do Usunięcia"),
            QStringLiteral("key Ctrl+F10"),
            QStringLiteral("nowindow Kontrahent"),
            QStringLiteral("waitrow Jazda Do Usunięcia"),
            QStringLiteral("rowtext JAZDA-USUN"),
            QStringLiteral("key Ctrl+D"),
            QStringLiteral("waitmsg Czy usunąć kontrahenta „JAZDA-USUN – Jazda Do Usunięcia”?"),
            QStringLiteral("picture kontrahent-usun.png"),
            QStringLiteral("click Tak"),
            QStringLiteral("waitnorow JAZDA-USUN"),
            // A goods item added, edited by Enter on its row, deleted.
            QStringLiteral("key Ctrl+2"),
            QStringLiteral("waitrow MLK-3.2"),
            QStringLiteral("key Ctrl+N"),
            QStringLiteral("wait Karta towarowa"),
            QStringLiteral("field Symbol=JAZDA-USUN-T"),
            QStringLiteral("field Nazwa=Towar do zmiany"),
            QStringLiteral("key Ctrl+F10"),
            QStringLiteral("nowindow Karta towarowa"),
            QStringLiteral("waitrow JAZDA-USUN-T"),
            QStringLiteral("rowtext JAZDA-USUN-T"),
            QStringLiteral("key Return"),
            QStringLiteral("wait Karta towarowa"),
            QStringLiteral("field Nazwa=Towar zmieniony"),
            QStringLiteral("key Ctrl+F10"),
            QStringLiteral("nowindow Karta towarowa"),
            QStringLiteral("waitrow Towar zmieniony"),
            QStringLiteral("state"),
            QStringLiteral("rowtext JAZDA-USUN-T"),
            QStringLiteral("key Ctrl+D"),
            QStringLiteral("waitmsg usunąć"),
            QStringLiteral("picture towar-usun.png"),
            QStringLiteral("click Tak"),
            QStringLiteral("waitnorow JAZDA-USUN-T"),
            // The tax office editor refusing an over-long symbol.
            QStringLiteral("menu Nawigacja/Słowniki/Ogólne/Słownik US"),
            QStringLiteral("waitfront Słownik US"),
            QStringLiteral("waitrow BOLESŁAWIEC"),
            QStringLiteral("tool Nowa pozycja..."),
            QStringLiteral("wait Urząd Skarbowy"),
            QStringLiteral("field Symbol=US-JAZDY-ZBYT-DLUGI-SYMBOL"),
            QStringLiteral("notice"),
            QStringLiteral("picture us-uwaga.png"),
            QStringLiteral("field Symbol=USDRUGI"),
            QStringLiteral("field Nazwa=Urząd Skarbowy Drugiej Jazdy"),
            // Tab from the house number goes on to the postal code; Alt+R
            // reaches the office's code.
            QStringLiteral("field Nr domu=5"),
            QStringLiteral("key Tab"),
            QStringLiteral("state"),
            QStringLiteral("key Alt+R"),
            QStringLiteral("type 0213"),
            QStringLiteral("key Ctrl+F10"),
            QStringLiteral("nowindow Urząd Skarbowy"),
            QStringLiteral("waitrow USDRUGI"),
        },
        QStringLiteral("rejestry"));
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
    auto admin = AdminConnection();

    // The search window took every typed letter and put the register on
    // the row found.
    ASSERT_GE(d.states.size(), 3) << trace(d).toStdString();
    EXPECT_TRUE(d.states[0].contains(QStringLiteral("tekst=TRANS"))) << d.states[0].toStdString();
    EXPECT_TRUE(d.states[1].contains(QStringLiteral("TRANSBAL"))) << d.states[1].toStdString();

    // Each refusal named the field's label once; the saved rows are the
    // corrected ones.
    const QStringList notices = d.out.split(u'\n').filter(QStringLiteral("skrypt: uwaga "));
    EXPECT_EQ(notices,
              QStringList({QStringLiteral("skrypt: uwaga Tekst w polu \"Symbol\" jest za długi: mieści się najwyżej 38 "
                                          "znaków, wpisano 39."),
                           QStringLiteral("skrypt: uwaga Tekst w polu \"Symbol\" jest za długi: mieści się najwyżej 20 "
                                          "znaków, wpisano 21.")}))
        << trace(d).toStdString();
    // A deleted counterparty and goods item stay marked deleted, out of
    // every list.
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT(COUNT(*), '|', MIN(deleted <> 0)) FROM kontrah "
                                           "WHERE symbol LIKE 'JAZDA-%'")),
              QStringLiteral("1|1"));
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT(COUNT(*), '|', MIN(deleted <> 0), '|', nazwa) FROM TowrNg "
                                           "WHERE symbol = 'JAZDA-USUN-T'")),
              QStringLiteral("1|1|Towar zmieniony"));
    EXPECT_TRUE(std::any_of(d.states.cbegin(), d.states.cend(), [](const QString &s) {
        return s.contains(QStringLiteral("Towar zmieniony"));
    })) << d.states.join(u'\n').toStdString();
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT nazwa FROM US WHERE symbol = 'USDRUGI'")),
              QStringLiteral("Urząd Skarbowy Drugiej Jazdy"));
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT_WS('|', NrDomu, KodPocztowy, kod_urzedu) FROM US "
                                           "WHERE symbol = 'USDRUGI'")),
              QStringLiteral("5||0213"));
    // Tab from the house number stood in the postal code's first box.
    EXPECT_TRUE(std::any_of(d.states.cbegin(), d.states.cend(), [](const QString &s) {
        return s.startsWith(QStringLiteral("okno=Urząd Skarbowy fokus=QLineEdit:PostalCodeFirst"));
    })) << d.states.join(u'\n').toStdString();
    // Each deletion is logged once, as a deletion, and is the record's last
    // entry (its change of the mark is no change entry).
    for (const char *deleted : {"SELECT GUID FROM kontrah WHERE symbol = 'JAZDA-USUN'",
                                "SELECT GUID FROM TowrNg WHERE symbol = 'JAZDA-USUN-T'"}) {
        SCOPED_TRACE(deleted);
        const QString guid = Value(*admin, QString::fromLatin1(deleted));
        EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT(SUM(czynnosc = 4), '|', (SELECT L.czynnosc FROM log L "
                                               "WHERE L.GUIDlink = '%1' ORDER BY L.idn DESC LIMIT 1)) FROM log "
                                               "WHERE GUIDlink = '%1'")
                                    .arg(guid)),
                  QStringLiteral("1|4"));
    }
}

// The currency rates in the running program: "Waluty" opens the
// currencies with their rates; a new rate of the euro is added in the rate
// editor (letters typed into the rate and a day that is no date refused
// first), edited, and deleted.
TEST_F(ProgramDrive, ACurrencyRateIsAddedEditedAndDeleted)
{
    auto admin = AdminConnection();
    admin->ExecuteDirect(QStringLiteral("DELETE FROM kursy WHERE idnwaluty = 978 AND numer_tab_kurs LIKE 'JAZDA%'"));
    const Drive d = run(
        {
            QStringLiteral("waitfront Tarnik"),
            QStringLiteral("menu Nawigacja/Słowniki/Finanse i banki/Waluty"),
            QStringLiteral("waitfront Waluty"),
            QStringLiteral("state"),
            QStringLiteral("menus"),
            QStringLiteral("tables"),
            QStringLiteral("picture waluty.png"),
            QStringLiteral("rowtext EUR"),
            QStringLiteral("state"),
            QStringLiteral("click Nowa pozycja"),
            QStringLiteral("wait Edycja walut"),
            QStringLiteral("state"),
            QStringLiteral("menus"),
            QStringLiteral("field Kurs=abc"),
            QStringLiteral("notice"),
            QStringLiteral("field Kurs=4,3211"),
            QStringLiteral("field Numer tabeli kursowej=JAZDA/1"),
            QStringLiteral("picture kurs.png"),
            // Today's rate is in the demo: the save is refused and says why.
            QStringLiteral("key Ctrl+F10"),
            QStringLiteral("waitmsg jest już zapisany"),
            QStringLiteral("picture kurs-odmowa.png"),
            QStringLiteral("key Return"),
            QStringLiteral("waitfront Edycja walut"),
            // A day that is no date is refused on leaving the field.
            QStringLiteral("field Data=2019-13-45"),
            QStringLiteral("key Tab"),
            QStringLiteral("waitmsg nie jest poprawną datą"),
            QStringLiteral("picture data.png"),
            QStringLiteral("key Return"),
            QStringLiteral("waitfront Edycja walut"),
            QStringLiteral("field Data=2019-06-03"),
            QStringLiteral("key Ctrl+F10"),
            QStringLiteral("nowindow Edycja walut"),
            QStringLiteral("waitfront Waluty i ich kursy"),
            // Edited in the editor opened on the rates.
            QStringLiteral("click Edycja pozycji"),
            QStringLiteral("wait Edycja walut"),
            QStringLiteral("rowtext JAZDA/1"),
            QStringLiteral("field Kurs=4,4"),
            QStringLiteral("key Ctrl+F10"),
            QStringLiteral("nowindow Edycja walut"),
            QStringLiteral("waitfront Waluty i ich kursy"),
            QStringLiteral("click Edycja pozycji"),
            QStringLiteral("wait Edycja walut"),
            QStringLiteral("rowtext JAZDA/1"),
            QStringLiteral("state"),
            // Deleted there.
            QStringLiteral("key Ctrl+D"),
            QStringLiteral("waitnorow JAZDA/1"),
            QStringLiteral("key Ctrl+F10"),
            QStringLiteral("nowindow Edycja walut"),
            QStringLiteral("waitfront Waluty i ich kursy"),
        },
        QStringLiteral("waluty"));
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
    EXPECT_TRUE(d.messages.contains(QStringLiteral("Nie zapisano kursu waluty. Kurs waluty EUR na dzień %1 jest już "
                                                   "zapisany w tej tabeli kursów.")
                                        .arg(QDate::currentDate().toString(Qt::ISODate))))
        << d.messages.join(u'\n').toStdString();
    const QStringList notices = d.out.split(u'\n').filter(QStringLiteral("skrypt: uwaga "));
    EXPECT_EQ(notices, QStringList{QStringLiteral("skrypt: uwaga W polu \"Kurs\" można wpisać tylko liczbę.")});
    EXPECT_EQ(d.messages.filter(QStringLiteral("Data")),
              QStringList{QStringLiteral("Pole \"Data\": '2019-13-45' nie jest poprawną datą")});
    // The edited rate was shown before its delete; nothing of it is left.
    EXPECT_TRUE(std::any_of(d.states.cbegin(), d.states.cend(), [](const QString &s) {
        return s.contains(QStringLiteral("wiersz=2019-06-03|4,4000|JAZDA/1"));
    })) << d.states.join(u'\n').toStdString();
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM kursy WHERE idnwaluty = 978 AND numer_tab_kurs "
                                           "LIKE 'JAZDA%'")),
              QStringLiteral("0"));
}

// The counterparty register on a 1024×600 screen at the large font shows a
// list of rows, the contacts dock taking at most a third of its height.
TEST_F(ProgramDrive, TheCounterpartyRegisterKeepsItsRowsOnALowScreenAtTheLargeFont)
{
    const Drive d = run({QStringLiteral("waitfront Tarnik"), QStringLiteral("key Ctrl+1"), QStringLiteral("waitrow POMHURT"),
                         QStringLiteral("rows"), QStringLiteral("picture rejestr.png")},
                        QStringLiteral("maly-ekran"), 144);
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
    const QRegularExpression rows(QStringLiteral("^skrypt: wiersze (\\d+)$"), QRegularExpression::MultilineOption);
    const auto m = rows.match(d.out);
    ASSERT_TRUE(m.hasMatch()) << trace(d).toStdString();
    EXPECT_GE(m.captured(1).toInt(), 5);
}

// The notices of a refused input at the large font on the small screen:
// each shows whole, within the screen, under the goods card's fields.
TEST_F(ProgramDrive, TheFieldNoticesShowWholeAtTheLargeFont)
{
    const Drive d = run(
        {
            QStringLiteral("waitfront Tarnik"),
            QStringLiteral("key Ctrl+2"),
            QStringLiteral("waitrow MLK-3.2"),
            QStringLiteral("key Ctrl+N"),
            QStringLiteral("wait Karta towarowa"),
            QStringLiteral("field Symbol=JAZDA-TOWAR-Z-SYMBOLEM-DLUZSZYM-NIZ-KOLUMNA"),
            QStringLiteral("noticepicture symbol.png"),
            QStringLiteral("field Dni ważności=3a"),
            QStringLiteral("noticepicture liczba.png"),
            QStringLiteral("picture karta.png"),
        },
        QStringLiteral("uwagi-duze"), 144);
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
    const QRegularExpression shown(QStringLiteral("^skrypt: uwaga (\\d+)x(\\d+) w (-?\\d+),(-?\\d+) ekran (\\d+)x(\\d+) tekst (\\d+)$"),
                                   QRegularExpression::MultilineOption);
    int notices = 0;
    for (auto it = shown.globalMatch(d.out); it.hasNext(); ++notices) {
        const auto m = it.next();
        const int w = m.captured(1).toInt(), h = m.captured(2).toInt(), x = m.captured(3).toInt(),
                  y = m.captured(4).toInt();
        SCOPED_TRACE(m.captured(0).toStdString());
        EXPECT_GE(x, 0);
        EXPECT_GE(y, 0);
        EXPECT_LE(x + w, m.captured(5).toInt());
        EXPECT_LE(y + h, m.captured(6).toInt());
        // As wide as its line of text, or as the screen when it is wrapped.
        EXPECT_GE(w, std::min(m.captured(7).toInt(), m.captured(5).toInt()));
    }
    EXPECT_EQ(notices, 2) << trace(d).toStdString();
}

// A counterparty's bank account added on its card: "Dane → Rachunki
// bankowe" opens the accounts editor, Ctrl+N adds an account whose number
// finds its bank, the save stores it; a double click on the card's list of
// accounts opens it again, and the renamed account is saved.
TEST_F(ProgramDrive, ACounterpartysBankAccountIsAddedOnItsCard)
{
    auto admin = AdminConnection();
    admin->ExecuteDirect(QStringLiteral("INSERT IGNORE INTO bankidef (GUID, nazwa, oddzial, miasto, idnbanku) VALUES "
                                        "('{JAZDA-BANK}', 'Bank Jazdy', 'O/1', 'Gdańsk', '10901014')"));
    admin->ExecuteDirect(QStringLiteral("DELETE FROM rachbankowe WHERE REPLACE(NrRachunku, ' ', '') = "
                                        "'61109010140000071219812874'"));
    const Drive d = run(
        {
            QStringLiteral("waitfront Tarnik"),
            QStringLiteral("key Ctrl+1"),
            QStringLiteral("waitrow POMHURT"),
            QStringLiteral("rowtext POMHURT"),
            QStringLiteral("key Return"),
            QStringLiteral("wait Kontrahent"),
            QStringLiteral("tab 3 Rozliczenia"),
            QStringLiteral("menu Dane/Rachunki bankowe"),
            QStringLiteral("waitfront Edycja rachunków bankowych"),
            QStringLiteral("key Ctrl+N"),
            QStringLiteral("field Nazwa rach.=Rachunek jazdy"),
            QStringLiteral("field Rachunek=61 1090 1014 0000 0712 1981 2874"),
            QStringLiteral("key Tab"),
            QStringLiteral("waitrow Bank Jazdy"),
            QStringLiteral("picture rachunek.png"),
            QStringLiteral("key Ctrl+F10"),
            QStringLiteral("nowindow Edycja rachunków bankowych"),
            QStringLiteral("waitfront Teczka kontrahentów - Kontrahent"),
            // The card's list shows the account; a double click on it opens
            // the editor on it again.
            QStringLiteral("waitrow Rachunek jazdy"),
            QStringLiteral("picture karta-rachunki.png"),
            QStringLiteral("rowdbl Rachunek jazdy"),
            QStringLiteral("waitfront Edycja rachunków bankowych"),
            QStringLiteral("field Nazwa rach.=Rachunek główny"),
            QStringLiteral("key Tab"),
            QStringLiteral("key Ctrl+F10"),
            QStringLiteral("nowindow Edycja rachunków bankowych"),
            QStringLiteral("waitfront Teczka kontrahentów - Kontrahent"),
            QStringLiteral("waitrow Rachunek główny"),
            QStringLiteral("key Ctrl+F10"),
            QStringLiteral("nowindow Kontrahent"),
        },
        QStringLiteral("rachunek"));
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', k.symbol, r.NazwaKonta, "
                                           "REPLACE(r.NrRachunku, ' ', ''), r.BankGUID)) FROM rachbankowe r "
                                           "JOIN kontrah k ON k.GUID = r.kontrGUID WHERE REPLACE(r.NrRachunku, ' ', '') "
                                           "= '61109010140000071219812874'")),
              QStringLiteral("POMHURT|Rachunek główny|61109010140000071219812874|{JAZDA-BANK}"));
}

// One working session of a user, each step waiting for what the window
// shows: the persons register names the administrator by his login; a
// counterparty's phone with its extension is added in its contacts; a
// goods card refuses letters in a number field and a symbol longer than its
// column, each with the field's notice, then saves with its record price and
// last purchase price; a sale of two goods to a counterparty is saved with its
// number, and its totals, VAT and the stock it moved are what the server
// holds.
TEST_F(ProgramDrive, AUserWorksThroughPersonsGoodsAndASale)
{
    const QString longSymbol = QStringLiteral("JAZDA-TOWAR-Z-SYMBOLEM-DLUZSZYM-NIZ-KOLUMNA");
    const Drive d = run(
        QStringList{
            QStringLiteral("waitfront Tarnik"),
            // The persons register: the NIK is the login.
            QStringLiteral("menu Nawigacja/Kartoteki/Ewidencja osób i grup (HR)"),
            QStringLiteral("waitrow Administrator"),
            QStringLiteral("rowtext Administrator"),
            QStringLiteral("state"),
            QStringLiteral("picture osoby.png"),
            // A counterparty's phone with its extension, added in its
            // contacts by a double click on the contacts list.
            QStringLiteral("key Ctrl+1"),
            QStringLiteral("waitrow POMHURT"),
            QStringLiteral("rowtext POMHURT"),
            QStringLiteral("key Return"),
            QStringLiteral("wait Kontrahent"),
            QStringLiteral("tab 6 Kontakty"),
            QStringLiteral("tabledbl"),
            QStringLiteral("wait Kontakty"),
            QStringLiteral("tab Telefony"),
            QStringLiteral("click Dodaj inny kontakt"),
            QStringLiteral("wait Wybierz nowy kontakt"),
            QStringLiteral("key Return"),
            QStringLiteral("nowindow Wybierz nowy kontakt"),
            QStringLiteral("cell Numer=22 123 45 67 wew. 12"),
            QStringLiteral("picture telefon.png"),
            QStringLiteral("click OK"),
            QStringLiteral("waitfront Teczka kontrahentów - Kontrahent"),
            QStringLiteral("waitrow 123 45 67"),
            QStringLiteral("state"),
            QStringLiteral("picture kontakty.png"),
            QStringLiteral("key Ctrl+F10"),
            QStringLiteral("nowindow Kontrahent"),
            // A goods card: typed input refused, then saved with its prices.
            QStringLiteral("key Ctrl+2"),
            QStringLiteral("waitrow MLK-3.2"),
            QStringLiteral("key Ctrl+N"),
            QStringLiteral("wait Karta towarowa"),
            QStringLiteral("field Symbol=") + longSymbol,
            QStringLiteral("notice"),
            QStringLiteral("field Symbol=JAZDA-T"),
            QStringLiteral("field Nazwa=Towar jazdy próbnej"),
            QStringLiteral("field Dni ważności=3a"),
            QStringLiteral("notice"),
            QStringLiteral("picture towar-uwaga.png"),
            QStringLiteral("key Alt+2"),
            QStringLiteral("field Cena ewidencyjna=12,5"),
            QStringLiteral("field Ostatnia cena nabycia w PLN=9.8"),
            QStringLiteral("picture towar-ceny.png"),
            QStringLiteral("key Ctrl+F10"),
            QStringLiteral("nowindow Karta towarowa"),
            QStringLiteral("waitrow JAZDA-T"),
            // A sale: the kind, the warehouse, the counterparty and two goods.
        } + SaleOfTwoGoods() + QStringList{
            QStringLiteral("picture pozycje.png"),
            QStringLiteral("click Zamknij"),
            QStringLiteral("waitfront Dokument"),
            QStringLiteral("waitrow BLA-ST-2"),
            QStringLiteral("state"),
            QStringLiteral("picture sprzedaz.png"),
            QStringLiteral("click Zapisz"),
            QStringLiteral("waitmsg Zapisano dokument"),
            QStringLiteral("key Return"),
            QStringLiteral("nowindow Dokument"),
            QStringLiteral("waitrow 000001/2026"),
            QStringLiteral("state"),
        },
        QStringLiteral("sesja"));
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
    auto admin = AdminConnection();

    // The administrator's NIK.
    EXPECT_TRUE(std::any_of(d.states.cbegin(), d.states.cend(), [](const QString &s) {
        return s.contains(QStringLiteral("wiersz=admin|Administrator|"));
    })) << d.states.join(u'\n').toStdString();

    // The phone is stored with its country and its extension.
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT GROUP_CONCAT(adres) FROM kontakty WHERE adres LIKE '%1234567%'")),
              QStringLiteral("+48221234567w12"));

    // The goods card's refusals, by the fields' labels, and what it saved.
    const QStringList notices = d.out.split(u'\n').filter(QStringLiteral("skrypt: uwaga "));
    EXPECT_EQ(notices,
              QStringList({QStringLiteral("skrypt: uwaga Tekst w polu \"Symbol\" jest za długi: mieści się najwyżej 38 "
                                          "znaków, wpisano 39."),
                           QStringLiteral("skrypt: uwaga W polu \"Dni ważności\" można wpisać tylko liczbę.")}))
        << trace(d).toStdString();
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT_WS('|', nazwa, dni_waznosci, cenaewid, cenazkpnet) FROM TowrNg "
                                           "WHERE symbol = 'JAZDA-T'")),
              QStringLiteral("Towar jazdy próbnej|3|12.5|9.8"));
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM TowrNg WHERE symbol LIKE 'JAZDA-TOWAR%'")),
              QStringLiteral("0"));

    // The document window showed the position's quantity, price and values
    // in the Polish format (a decimal comma, the quantity's own decimals).
    EXPECT_TRUE(std::any_of(d.states.cbegin(), d.states.cend(), [](const QString &s) {
        return s.startsWith(QStringLiteral("okno=Dokument ")) &&
            s.endsWith(QStringLiteral("wiersz=1|MLK-3.2|Mleko 3,2% 1 l|2|3,49|6,98|0,56|7,54"));
    })) << d.states.join(u'\n').toStdString();

    // The sale: its number said and stored, the totals the window showed are
    // the server's, each position's VAT is its rate of its net value, and the
    // stock went down by what was sold.
    ASSERT_TRUE(d.messages.contains(QStringLiteral("Zapisano dokument 000001/2026.")))
        << d.messages.join(u'\n').toStdString();
    const auto sale = Row(*admin, QStringLiteral("SELECT nrdokfin, kontrsymbol, FORMAT(netto, 2, 'pl_PL') AS netto, "
                                                 "FORMAT(vat, 2, 'pl_PL') AS vat, FORMAT(brutto, 2, 'pl_PL') AS brutto, "
                                                 "ABS(brutto - netto - vat) < 0.005 AS adds_up FROM opng WHERE rodzaj = 1"));
    EXPECT_EQ(sale.value(QStringLiteral("nrdokfin")), QStringLiteral("000001/2026"));
    EXPECT_EQ(sale.value(QStringLiteral("kontrsymbol")), QStringLiteral("POMHURT"));
    EXPECT_EQ(sale.value(QStringLiteral("adds_up")), QStringLiteral("1"));
    const QString shown = QStringLiteral("Netto: %1    VAT: %2    Brutto: %3")
                              .arg(sale.value(QStringLiteral("netto")), sale.value(QStringLiteral("vat")),
                                   sale.value(QStringLiteral("brutto")));
    EXPECT_TRUE(d.out.contains(shown)) << shown.toStdString() << "\n" << trace(d).toStdString();
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT(COUNT(*), '|', SUM(ABS(p.wartvat - ROUND(p.wartnet * v.`VALUE`, "
                                           "2)) >= 0.005), '|', ABS(SUM(p.wartvat) - n.vat) < 0.005) FROM oppo p "
                                           "JOIN opng n ON n.GUID = p.GUIDNg JOIN erp_vat v ON v.ID = p.idnvat "
                                           "WHERE n.rodzaj = 1")),
              QStringLiteral("2|0|1"));
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT GROUP_CONCAT(CONCAT(t.symbol, '=', ROUND(s.ilosc, 2)) ORDER BY t.symbol) "
                                           "FROM TowrPo s JOIN TowrNg t ON t.GUID = s.IdnTowr WHERE s.Magazyn = 1 AND "
                                           "t.symbol IN ('MLK-3.2', 'BLA-ST-2')")),
              QStringLiteral("BLA-ST-2=1797.00,MLK-3.2=118.00"));
    // Each issue is valued at its stock's average price: milk 282,00 for 120,
    // sheet 14 040,00 for 1 800; the document carries their sum.
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT(GROUP_CONCAT(CONCAT(t.symbol, '=', p.cenamag, '/', p.wartmag) "
                                           "ORDER BY t.symbol), '|', MAX(n.wartmag)) FROM oppo p JOIN TowrNg t ON "
                                           "t.GUID = p.IdnTowr JOIN opng n ON n.GUID = p.GUIDNg WHERE n.rodzaj = 1")),
              QStringLiteral("BLA-ST-2=7.8000/23.4000,MLK-3.2=2.3500/4.7000|28.1000"));
}

// A position added and deleted before the sale's first save moves no
// stock: the server holds the stock less only what the saved sale issues.
TEST_F(ProgramDrive, APositionDeletedBeforeTheFirstSaveMovesNoStock)
{
    auto admin = AdminConnection();
    const auto stock = [&] {
        return Value(*admin, QStringLiteral("SELECT GROUP_CONCAT(CONCAT(t.symbol, '=', ROUND(s.ilosc, 2)) ORDER BY "
                                            "t.symbol) FROM TowrPo s JOIN TowrNg t ON t.GUID = s.IdnTowr WHERE "
                                            "s.Magazyn = 1 AND t.symbol IN ('MLK-3.2', 'BLA-ST-2')"));
    };
    const QString before = stock();
    const QString documents = Value(*admin, QStringLiteral("SELECT COUNT(*) FROM opng WHERE rodzaj = 1"));
    const Drive d = run(
        QStringList{
            QStringLiteral("waitfront Tarnik"),
        } + SaleOfTwoGoods() + QStringList{
            QStringLiteral("rowtext BLA-ST-2"),
            QStringLiteral("tool Usuń"),
            QStringLiteral("waitnorow BLA-ST-2"),
            QStringLiteral("picture pozycje.png"),
            QStringLiteral("click Zamknij"),
            QStringLiteral("waitfront Dokument"),
            QStringLiteral("waitrow MLK-3.2"),
            QStringLiteral("picture sprzedaz.png"),
            QStringLiteral("click Zapisz"),
            QStringLiteral("waitmsg Zapisano dokument"),
            QStringLiteral("key Return"),
            QStringLiteral("nowindow Dokument"),
        },
        QStringLiteral("pozycja-usunieta"));
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM opng WHERE rodzaj = 1")).toInt(), documents.toInt() + 1);
    const QRegularExpression parts(QStringLiteral("^BLA-ST-2=([0-9.]+),MLK-3.2=([0-9.]+)$"));
    const auto was = parts.match(before), now = parts.match(stock());
    ASSERT_TRUE(was.hasMatch() && now.hasMatch()) << before.toStdString() << " / " << stock().toStdString();
    EXPECT_EQ(now.captured(1).toDouble(), was.captured(1).toDouble()) << "the deleted position's goods";
    EXPECT_EQ(now.captured(2).toDouble(), was.captured(2).toDouble() - 2) << "the saved position's goods";
}

// The dictionaries edited in the record editor, each as a user works it
// from the main window's menu: New by Ctrl+N (the fields typed in the
// editor's cells, saved by Ctrl+F10), Edit by Enter on the new row,
// "Właściwości" (Ctrl+Shift+V) showing the edited row's fields, and, where
// the register deletes, Delete by Ctrl+D after the question; then the
// register closes by Esc. The server holds the edited row, or no row after
// the delete. A register opened before another with a column of the same
// name (the countries before the banks) leaves its column titles to itself.
namespace {
struct RecordRegister {
    const char *menu;       // under "Nawigacja"
    const char *title;      // the register's window
    const char *cells;      // "column=text" typed into a new row, ";" between
    const char *edited;     // "column=text" typed on Edit; its text finds the row
    const char *table, *column;   // where the server keeps the edited text
    bool deletes;
};

const RecordRegister RecordRegisters[] = {
    {"Słowniki/Ogólne/Słownik krajów", "Słownik krajów", "Symb.Kraju=JZ;Nazwa Kraju ...=Jazdolandia", "Nazwa Kraju ...=Jazdolandia Nowa",
     "Kraje", "NAZWA", true},
    {"Słowniki/Ogólne/Kartoteka miast", "Kartoteka miast", "Nazwa Miasta=Jazdowo", "Nazwa Miasta=Jazdowo Nowe", "Miasta",
     "NazwaMiasta", false},
    {"Słowniki/Finanse i banki/Banki i ich oddziały (prowadzące rachunki)", "Banki i ich oddziały",
     "Nazwa banku=Bank Słownikowy", "Nazwa banku=Bank Słownikowy Nowy", "bankidef", "nazwa", false},
    {"Słowniki/Finanse i banki/Kasy", "Kasy", "Nazwa Kasy=Kasa jazdy", "Nazwa Kasy=Kasa jazdy nowa", "kasy",
     "nazwakasy", false},
    {"Słowniki/Towary, ceny i magazyny/Pojazdy", "Pojazdy", "Nr rej=GD 1234J", "Nr rej=GD 5678J", "erp_vehicles",
     "Nr_rej", false},
    {"Słowniki/Kadry i organizacja/Kategorie pracowników", "Kategorie pracowników", "Symbol=JZD;Nazwa=Kategoria jazdy",
     "Nazwa=Kategoria jazdy nowa", "kategorie_pracownikow", "nazwa", true},
    {"Słowniki/Finanse i banki/Banki (własne rachunki)", "Banki (własne rachunki)", "Nazwa Rachunku=Rachunek jazdy",
     "Nazwa Rachunku=Rachunek jazdy nowy", "banki", "NazwaKonta", true},
    {"Słowniki/Towary, ceny i magazyny/Klasy cenowe", "Klasy cenowe", "Nazwa=Klasa jazdy", "Nazwa=Klasa jazdy nowa",
     "klasycen", "nazwa", false},
};
}   // namespace

TEST_F(ProgramDrive, TheDictionariesAddEditAndDeleteInTheRecordEditor)
{
    QStringList lines{QStringLiteral("waitfront Tarnik")};
    for (const RecordRegister &r : RecordRegisters) {
        const QString edited = QString::fromUtf8(r.edited);
        const QString editedText = edited.mid(edited.indexOf(u'=') + 1);
        const QStringList cells = QString::fromUtf8(r.cells).split(u';');
        const QString firstText = cells.first().mid(cells.first().indexOf(u'=') + 1);
        lines << QStringLiteral("menu Nawigacja/") + QString::fromUtf8(r.menu)
              << QStringLiteral("waitfront ") + QString::fromUtf8(r.title) << QStringLiteral("key Ctrl+N")
              << QStringLiteral("wait rekord");
        for (const QString &cell : cells)
            lines << QStringLiteral("cell ") + cell;
        lines << QStringLiteral("key Ctrl+F10") << QStringLiteral("nowindow rekord")
              << QStringLiteral("waitrow ") + firstText << QStringLiteral("rowtext ") + firstText
              << QStringLiteral("key Return") << QStringLiteral("wait rekord") << QStringLiteral("cell ") + edited
              << QStringLiteral("key Ctrl+F10") << QStringLiteral("nowindow rekord")
              << QStringLiteral("waitrow ") + editedText << QStringLiteral("rowtext ") + editedText
              << QStringLiteral("state") << QStringLiteral("key Ctrl+Shift+V")
              << QStringLiteral("wait Podgląd rekordów") << QStringLiteral("windowrows Podgląd rekordów");
        if (r.deletes)
            lines << QStringLiteral("key Ctrl+D") << QStringLiteral("waitmsg usunąć") << QStringLiteral("click Tak")
                  << QStringLiteral("waitnorow ") + editedText;
        lines << QStringLiteral("key Escape") << QStringLiteral("waitfront Tarnik");
    }
    const Drive d = run(lines, QStringLiteral("slowniki"));
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
    // "Właściwości" showed each edited row's fields with their values.
    const QStringList shown = d.out.split(u'\n').filter(QStringLiteral("skrypt: wiersz okna "));
    auto admin = AdminConnection();
    for (const RecordRegister &r : RecordRegisters) {
        SCOPED_TRACE(r.title);
        const QString editedCell = QString::fromUtf8(r.edited);
        EXPECT_TRUE(std::any_of(shown.cbegin(), shown.cend(), [&](const QString &line) {
            return line.endsWith(u'|' + editedCell.mid(editedCell.indexOf(u'=') + 1));
        })) << shown.join(u'\n').toStdString();
        const QString edited = QString::fromUtf8(r.edited);
        const QString column = edited.left(edited.indexOf(u'='));
        QString typed;
        for (const QString &cell : QString::fromUtf8(r.cells).split(u';'))
            if (cell.startsWith(column + u'='))
                typed = cell.mid(column.size() + 1);
        // What the server keeps of the text typed first and of the edited one.
        EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT(COALESCE(SUM(`%2` = '%3'), 0), '|', COALESCE(SUM(`%2` = '%4'), 0)) FROM `%1`")
                                    .arg(QString::fromUtf8(r.table), QString::fromUtf8(r.column), typed,
                                         edited.mid(column.size() + 1))),
                  r.deletes ? QStringLiteral("0|0") : QStringLiteral("0|1"));
    }
}

// The same registers and their record editor at the large font on the small
// screen: each register and its editor for a new row are pictured (the
// artifacts folder drive-slowniki-duze) and left without saving; each
// editor fits the screen.
TEST_F(ProgramDrive, TheDictionariesAndTheirRecordEditorAtTheLargeFont)
{
    QStringList lines{QStringLiteral("waitfront Tarnik")};
    int n = 0;
    for (const RecordRegister &r : RecordRegisters) {
        ++n;
        lines << QStringLiteral("menu Nawigacja/") + QString::fromUtf8(r.menu)
              << QStringLiteral("waitfront ") + QString::fromUtf8(r.title)
              << QStringLiteral("picture rejestr-%1.png").arg(n) << QStringLiteral("key Ctrl+N")
              << QStringLiteral("wait rekord") << QStringLiteral("windows")
              << QStringLiteral("picture edycja-%1.png").arg(n) << QStringLiteral("key Escape")
              << QStringLiteral("waitmsg zachować") << QStringLiteral("click Nie") << QStringLiteral("nowindow rekord")
              << QStringLiteral("key Escape") << QStringLiteral("waitfront Tarnik");
    }
    const Drive d = run(lines, QStringLiteral("slowniki-duze"), 144);
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
    const QRegularExpression editor(QStringLiteral("^skrypt: okno \"[^\"]*rekord[^\"]*\" (\\d+)x(\\d+)"),
                                    QRegularExpression::MultilineOption);
    int editors = 0;
    for (auto it = editor.globalMatch(d.out); it.hasNext(); ++editors) {
        const auto m = it.next();
        SCOPED_TRACE(m.captured(0).toStdString());
        EXPECT_LE(m.captured(1).toInt(), 1024);
        EXPECT_LE(m.captured(2).toInt(), 600);
    }
    EXPECT_EQ(editors, n) << trace(d).toStdString();
}

// The branches' editor of "Oddziały (CIT-ST)" at the large font on the
// small screen: pictured for a new row (drive-oddzialy-duze) and within the
// screen; its "..." takes the city from the cities' register; left without
// saving.
TEST_F(ProgramDrive, TheBranchEditorFitsTheSmallScreenAtTheLargeFont)
{
    const Drive d = run(
        {
            QStringLiteral("waitfront Tarnik"),
            QStringLiteral("menu Nawigacja/Słowniki/Kadry i organizacja/Oddziały (CIT-ST)"),
            QStringLiteral("waitfront Oddziały (CIT-ST)"),
            QStringLiteral("key Ctrl+N"),
            QStringLiteral("wait Miejsca zatrudnienia (GUS)"),
            QStringLiteral("windows"),
            QStringLiteral("picture oddzial.png"),
            QStringLiteral("click BtnMiejscowosc"),
            QStringLiteral("waitfront Kartoteka miast"),
            QStringLiteral("rowtext Gdynia"),
            QStringLiteral("click Wybierz"),
            QStringLiteral("waitfront Miejsca zatrudnienia (GUS)"),
            QStringLiteral("value ComboMiejscowosc"),
            QStringLiteral("click Anuluj i zamknij"),
            QStringLiteral("waitmsg anulować"),
            QStringLiteral("click Tak"),
            QStringLiteral("waitfront Oddziały (CIT-ST)"),
            QStringLiteral("key Escape"),
            QStringLiteral("waitfront Tarnik"),
        },
        QStringLiteral("oddzialy-duze"), 144);
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
    const QRegularExpression editor(QStringLiteral("^skrypt: okno \"Miejsca zatrudnienia[^\"]*\" (\\d+)x(\\d+)"),
                                    QRegularExpression::MultilineOption);
    const auto m = editor.match(d.out);
    ASSERT_TRUE(m.hasMatch()) << trace(d).toStdString();
    EXPECT_LE(m.captured(1).toInt(), 1024);
    EXPECT_LE(m.captured(2).toInt(), 600);
    EXPECT_TRUE(d.out.contains(QStringLiteral("skrypt: pole ComboMiejscowosc=Gdynia"))) << trace(d).toStdString();
}

// A tax office added in "Słownik US" takes its town and its bank from their
// registers by the "..." buttons beside them (the bank defined first in its
// own register); the server holds the office with both.
TEST_F(ProgramDrive, ATaxOfficeTakesItsTownAndBankFromTheirRegisters)
{
    const Drive d = run(
        {
            QStringLiteral("waitfront Tarnik"),
            QStringLiteral("menu Nawigacja/Słowniki/Finanse i banki/Banki i ich oddziały (prowadzące rachunki)"),
            QStringLiteral("waitfront Banki i ich oddziały"),
            QStringLiteral("key Ctrl+N"),
            QStringLiteral("wait rekord"),
            QStringLiteral("cell Nazwa banku=Bank Urzędu Jazdy"),
            QStringLiteral("key Ctrl+F10"),
            QStringLiteral("nowindow rekord"),
            QStringLiteral("waitrow Bank Urzędu Jazdy"),
            QStringLiteral("key Escape"),
            QStringLiteral("waitfront Tarnik"),
            QStringLiteral("menu Nawigacja/Słowniki/Ogólne/Słownik US"),
            QStringLiteral("waitfront Urzędy skarbowe"),
            QStringLiteral("key Ctrl+N"),
            QStringLiteral("wait Urząd Skarbowy"),
            QStringLiteral("field Symbol=US JAZDY"),
            QStringLiteral("field Nazwa=Urząd Skarbowy Jazdy"),
            QStringLiteral("click BtnMiasto"),
            QStringLiteral("waitfront Kartoteka miast"),
            QStringLiteral("rowtext Gdańsk"),
            QStringLiteral("click Wybierz"),
            QStringLiteral("waitfront Urząd Skarbowy"),
            QStringLiteral("click BtnBank"),
            QStringLiteral("waitfront Banki i ich oddziały"),
            QStringLiteral("rowtext Bank Urzędu Jazdy"),
            QStringLiteral("click Wybierz"),
            QStringLiteral("waitfront Urząd Skarbowy"),
            QStringLiteral("value LabelBank"),
            QStringLiteral("picture urzad.png"),
            QStringLiteral("key Ctrl+F10"),
            QStringLiteral("waitrow Urząd Skarbowy Jazdy"),
            QStringLiteral("key Escape"),
            QStringLiteral("waitfront Tarnik"),
        },
        QStringLiteral("urzad"));
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
    EXPECT_EQ(Value(*AdminConnection(), QStringLiteral("SELECT CONCAT(u.miasto, '|', b.nazwa) FROM US u JOIN bankidef b "
                                                       "ON b.GUID = u.Bank WHERE u.symbol = 'US JAZDY'")),
              QStringLiteral("Gdańsk|Bank Urzędu Jazdy"));
    EXPECT_TRUE(d.out.contains(QStringLiteral("skrypt: pole LabelBank=Bank Urzędu Jazdy"))) << trace(d).toStdString();
}

// A person's feature added in "Cechy osób": New asks for its class (chosen
// by the choice window's button) and then its description; the register,
// whose list is the one a person's features are chosen from, shows it at
// once and the server holds it under that class.
TEST_F(ProgramDrive, APersonsFeatureAddedInItsRegisterIsListedAtOnce)
{
    const Drive d = run(
        {
            QStringLiteral("waitfront Tarnik"),
            QStringLiteral("menu Nawigacja/Słowniki/Kadry i organizacja/Cechy osób"),
            QStringLiteral("waitfront Cechy osób"),
            QStringLiteral("key Ctrl+N"),
            QStringLiteral("wait Wybierz klasę"),
            QStringLiteral("rowtext Uprawnienia"),
            QStringLiteral("click Wybierz"),
            QStringLiteral("wait Cechy HR"),
            QStringLiteral("type Kurs jazdy próbnej"),
            QStringLiteral("key Return"),
            QStringLiteral("nowindow Cechy HR"),
            QStringLiteral("waitrow Kurs jazdy próbnej"),
            QStringLiteral("picture cechy.png"),
        },
        QStringLiteral("cechy"));
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
    auto admin = AdminConnection();
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT GROUP_CONCAT(k.nazwa_klasy) FROM osoby_cechy c JOIN osoby_klasy_cech k "
                                           "ON k.idn = c.klasa_cech WHERE c.opis = 'Kurs jazdy próbnej'")),
              QStringLiteral("Uprawnienia"));
}

// The registers whose records are edited in a form of their own (or, for
// the position feature classes, in a name prompt), each from the main
// window's menu: New by Ctrl+N, the fields typed by their labels and saved
// (Ctrl+F10, Return in a prompt; the mail templates first take the context
// chosen by Return), Edit by Enter on the new row, Delete by
// Ctrl+D after the question where the register deletes. The register shows
// each change at once and the server holds the edited row, or none.
namespace {
struct FormRegister {
    const char *menu;       // under "Nawigacja"
    const char *title;      // the register's window
    const char *choice;     // a choice New asks first (its first row taken), or none
    const char *editor;     // the editor's window
    const char *typed;      // "label=text" typed into the form, "label>text" chosen in its list
                            // (";" between), or the prompt's text
    const char *edited;     // the same on Edit; its text finds the row
    const char *table, *column;
    bool deletes;
};

const FormRegister FormRegisters[] = {
    {"Słowniki/Towary, ceny i magazyny/Spedycje", "Spedycje", nullptr, "Sposoby dostawy", "Opis=Spedycja jazdy",
     "Opis=Spedycja jazdy nowa", "spedycje", "Opis", false},
    {"Słowniki/Finanse i banki/Tabela odsetek", "Tabela odsetek", nullptr, "Odsetki", "Nazwa tabeli=Odsetki jazdy",
     "Nazwa tabeli=Odsetki jazdy nowe", "tabeleodsetek", "nazwa", false},
    {"Słowniki/Finanse i banki/Wzorce dekretacji", "Wzorce dekretacji", nullptr, "Wzorzec dekretacji",
     "Symbol wzorca=WJZ;Nazwa wzorca=Wzorzec jazdy", "Nazwa wzorca=Wzorzec jazdy nowy", "wzordekr", "nazwa", true},
    {"Słowniki/Kadry i organizacja/Klasy cech osób", "Klasy cech osób", nullptr, "Klasa cech", "Nazwa klasy=Klasa osób jazdy",
     "Nazwa klasy=Klasa osób jazdy nowa", "osoby_klasy_cech", "nazwa_klasy", true},
    {"Słowniki/Kadry i organizacja/Klasy cech stanowisk", "Klasy cech stanowisk", nullptr, "Klasy cech stanowisk",
     "Klasa stanowisk jazdy", "Klasa stanowisk jazdy nowa", "klasy_stanowisk", "nazwa_klasy", true},
    {"Słowniki/Kadry i organizacja/Brygady robocze", "Brygady robocze", nullptr, "Brygady robocze", "Symbol=BJZ;Nazwa=Brygada jazdy",
     "Nazwa=Brygada jazdy nowa", "erp_workgroups", "nazwa", true},
    {"Słowniki kontrahentów i zestawienia/Szablon treści e-mail", "Szablon treści e-mail", "Wybierz kontekst",
     "Treść maila", "Temat=Temat jazdy", "Temat=Temat jazdy nowy", "mail_contents", "subject", true},
    {"Deklaracje i sprawozdania/Podmioty (CIT-D)", "Podmioty (CIT-D)", nullptr, "Podmioty (darczyńcy",
     "NIP=5260250274;Miejscowość>Gdańsk;Nazwa pełna=Fundacja Jazdy", "Nazwa pełna=Fundacja Jazdy Nowa", "zelto_dekl_cit_podmioty", "nazwa", true},
    {"Słowniki/Kadry i organizacja/Oddziały (CIT-ST)", "Oddziały (CIT-ST)", nullptr, "Miejsca zatrudnienia (GUS)",
     "Symbol=OJ1;Gmina>Gdańsk gmina miejska;Miejscowość>Gdańsk;Nazwa=Oddział jazdy", "Nazwa=Oddział jazdy nowy",
     "gus_miejsca_zatr", "nazwa", true},
};

// The drive's lines that type one entry of a form ("label=text"), choose
// in its list ("label>text") or type into a prompt (the text alone, over
// what the prompt holds).
QStringList TypedLines(const QString &entry)
{
    if (entry.contains(u'>'))
        return {QStringLiteral("choose ") + QString(entry).replace(u'>', u'=')};
    if (entry.contains(u'='))
        return {QStringLiteral("field ") + entry};
    return {QStringLiteral("key Ctrl+A"), QStringLiteral("type ") + entry};
}

QString TypedText(const QString &entry) { return entry.mid(entry.indexOf(u'=') + 1); }
}   // namespace

TEST_F(ProgramDrive, TheRegistersWithFormsAddEditAndDelete)
{
    QStringList lines{QStringLiteral("waitfront Tarnik")};
    for (const FormRegister &r : FormRegisters) {
        const QStringList typed = QString::fromUtf8(r.typed).split(u';');
        const QString edited = QString::fromUtf8(r.edited);
        const bool prompt = !edited.contains(u'=');
        const QString save = prompt ? QStringLiteral("key Return") : QStringLiteral("key Ctrl+F10");
        const QString last = TypedText(typed.last()), editedText = TypedText(edited);
        lines << QStringLiteral("menu Nawigacja/") + QString::fromUtf8(r.menu)
              << QStringLiteral("waitfront ") + QString::fromUtf8(r.title) << QStringLiteral("key Ctrl+N");
        if (r.choice)
            lines << QStringLiteral("waitfront ") + QString::fromUtf8(r.choice) << QStringLiteral("key Return");
        lines << QStringLiteral("wait ") + QString::fromUtf8(r.editor);
        for (const QString &entry : typed)
            lines << TypedLines(entry);
        lines << save << QStringLiteral("waitrow ") + last << QStringLiteral("rowtext ") + last
              << QStringLiteral("key Return") << QStringLiteral("wait ") + QString::fromUtf8(r.editor)
              << TypedLines(edited) << save << QStringLiteral("waitrow ") + editedText
              << QStringLiteral("rowtext ") + editedText;
        if (r.deletes)
            lines << QStringLiteral("key Ctrl+D") << QStringLiteral("waitmsg usunąć") << QStringLiteral("click Tak")
                  << QStringLiteral("waitnorow ") + editedText;
        lines << QStringLiteral("key Escape") << QStringLiteral("waitfront Tarnik");
    }
    const Drive d = run(lines, QStringLiteral("formularze"));
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
    auto admin = AdminConnection();
    for (const FormRegister &r : FormRegisters) {
        SCOPED_TRACE(r.title);
        const QString edited = QString::fromUtf8(r.edited);
        const QString column = edited.contains(u'=') ? edited.left(edited.indexOf(u'=')) : QString();
        QString typed;
        for (const QString &entry : QString::fromUtf8(r.typed).split(u';'))
            if (column.isEmpty() || entry.startsWith(column + u'='))
                typed = TypedText(entry);
        EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT(COALESCE(SUM(`%2` = '%3'), 0), '|', "
                                               "COALESCE(SUM(`%2` = '%4'), 0)) FROM `%1`")
                                    .arg(QString::fromUtf8(r.table), QString::fromUtf8(r.column), typed,
                                         TypedText(edited))),
                  r.deletes ? QStringLiteral("0|0") : QStringLiteral("0|1"));
    }
}

// The places and the organisation schema, drawn as diagrams: New by
// Ctrl+N opens the node's form, whose save draws the node and stores it.
TEST_F(ProgramDrive, ThePlacesAndTheOrganisationSchemaAddANode)
{
    const Drive d = run(
        {
            QStringLiteral("waitfront Tarnik"),
            QStringLiteral("menu Nawigacja/Słowniki/Kadry i organizacja/Edycja miejsc"),
            QStringLiteral("waitfront Edycja miejsc"),
            QStringLiteral("key Ctrl+N"),
            QStringLiteral("waitfront Miejsca"),
            QStringLiteral("field Symbol=MJZ"),
            QStringLiteral("field Nazwa=Miejsce jazdy"),
            QStringLiteral("key Ctrl+F10"),
            QStringLiteral("waitfront Edycja miejsc"),
            QStringLiteral("picture miejsca.png"),
            QStringLiteral("key Escape"),
            QStringLiteral("waitfront Tarnik"),
            QStringLiteral("menu Nawigacja/Słowniki/Kadry i organizacja/Edycja struktury organizacji"),
            QStringLiteral("waitfront Edycja struktury organizacji"),
            QStringLiteral("key Ctrl+N"),
            QStringLiteral("waitfront Lokalizacje"),
            QStringLiteral("field Symbol=LJZ"),
            QStringLiteral("field Nazwa=Lokalizacja jazdy"),
            QStringLiteral("key Ctrl+F10"),
            QStringLiteral("waitfront Edycja struktury organizacji"),
            QStringLiteral("picture struktura.png"),
            QStringLiteral("key Escape"),
            QStringLiteral("waitfront Tarnik"),
        },
        QStringLiteral("miejsca"));
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
    auto admin = AdminConnection();
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT((SELECT GROUP_CONCAT(symbol) FROM erp_area_nodes WHERE "
                                           "nazwa = 'Miejsce jazdy' AND deleted = 0), '|', (SELECT GROUP_CONCAT(symbol) "
                                           "FROM erp_division_schema WHERE nazwa = 'Lokalizacja jazdy'))")),
              QStringLiteral("MJZ|LJZ"));
}

// The parent groups are read from the persons' memberships and have no
// table to write to: their register lists them, its New, Edit and Delete
// cannot be chosen, and Ctrl+N, Enter and Ctrl+D open nothing.
TEST_F(ProgramDrive, TheParentGroupsRegisterOnlyLists)
{
    const Drive d = run(
        {
            QStringLiteral("waitfront Tarnik"),
            QStringLiteral("menu Nawigacja/Słowniki/Kadry i organizacja/Grupy macierzyste"),
            QStringLiteral("waitfront Grupy macierzyste"),
            QStringLiteral("menus"),
            QStringLiteral("key Ctrl+N"),
            QStringLiteral("key Return"),
            QStringLiteral("key Ctrl+D"),
            QStringLiteral("sleep 500"),
            QStringLiteral("windows"),
            QStringLiteral("picture grupy.png"),
        },
        QStringLiteral("grupy-macierzyste"));
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
    for (const QString &entry : {QStringLiteral("Nowa pozycja"), QStringLiteral("Edycja/Edytuj"),
                                 QStringLiteral("Edycja/Usuń")})
        for (const QString &menu : d.menus.filter(entry))
            EXPECT_TRUE(menu.endsWith(QStringLiteral("(nieaktywna)"))) << menu.toStdString();
    const QStringList shown = d.out.split(u'\n').filter(QStringLiteral("skrypt: okno "));
    EXPECT_EQ(shown.size(), 2) << shown.join(u'\n').toStdString();
    EXPECT_TRUE(d.messages.isEmpty()) << d.messages.join(u'\n').toStdString();
}

// A user whose right to the counterparties is below what a command needs:
// with the viewing level ("kontrah|poziom" 1) New and Delete in the
// counterparty register are each refused in one Polish message on top,
// naming the right; no card opens and the server keeps every counterparty.
TEST_F(ProgramDrive, AUserWithoutTheRightIsRefusedNewAndDeleteInPolish)
{
    const QString login = QStringLiteral("ogladajacy"), password = QStringLiteral("Haslo.Prawa2026");
    const QString person = AddAccount(login, password);
    auto admin = AdminConnection();
    for (const char *key : {"K_BROWSER", "kontrah|poziom"})
        admin->ExecuteDirect(QStringLiteral("INSERT INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES ('%2', '%3', 1)")
                                 .arg(Auth(), person, QString::fromLatin1(key)));
    // A member of the group the demo's counterparties belong to, so that
    // the register lists them.
    admin->ExecuteDirect(QStringLiteral("INSERT IGNORE INTO %1.grupy_osob (osobaGUID, grupaGUID) SELECT '%2', ugrpGUID "
                                        "FROM kontrah WHERE symbol = 'POMHURT'")
                             .arg(Auth(), person));
    const QString before = Value(*admin, QStringLiteral("SELECT COUNT(*) FROM kontrah"));
    const Drive d = run(
        {
            QStringLiteral("waitfront Tarnik"),
            QStringLiteral("key Ctrl+1"),
            QStringLiteral("waitrow POMHURT"),
            QStringLiteral("key Ctrl+N"),
            QStringLiteral("waitmsg Nie masz uprawnień do tworzenia tych danych"),
            QStringLiteral("windows"),
            QStringLiteral("picture nowy.png"),
            QStringLiteral("click OK"),
            QStringLiteral("waitfront Tarnik"),
            QStringLiteral("rowtext POMHURT"),
            QStringLiteral("key Ctrl+D"),
            QStringLiteral("waitmsg Brak uprawnienia do usuwania"),
            QStringLiteral("windows"),
            QStringLiteral("click OK"),
            QStringLiteral("waitfront Tarnik"),
            QStringLiteral("windows"),
        },
        QStringLiteral("prawa"), 96, login, password);
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
    // Each refusal is the active window and names the right; no card opened.
    const QStringList shown = d.out.split(u'\n').filter(QStringLiteral("skrypt: okno "));
    EXPECT_FALSE(std::any_of(shown.cbegin(), shown.cend(),
                             [](const QString &w) { return w.contains(QStringLiteral("- Kontrahent\"")); }))
        << shown.join(u'\n').toStdString();
    EXPECT_EQ(shown.filter(QRegularExpression(QStringLiteral("^skrypt: okno \"Tarnik\" .* aktywne$"))).size(), 2)
        << shown.join(u'\n').toStdString();
    EXPECT_EQ(d.messages.size(), 2) << d.messages.join(u'\n').toStdString();
    for (const QString &m : d.messages)
        EXPECT_TRUE(m.contains(QStringLiteral("kontrah|poziom"))) << m.toStdString();
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM kontrah")), before);
}

// Small things a user met: an untouched new card leaves on Escape without a
// question, the demo firms' legal forms, the goods' stock panel filled for
// the chosen row as the server holds it, a second name longer than its
// column refused by its label, an empty rate refused in a message in front,
// and the print commands' keys shown in the menu of a merged register.
TEST_F(ProgramDrive, TheCardsAnswerEscapeEmptyAndLongInputAndThePanelsFollow)
{
    auto admin = AdminConnection();
    admin->ExecuteDirect(QStringLiteral("DELETE FROM kursy WHERE numer_tab_kurs LIKE 'PUSTY%'"));
    const QString counterparties = Value(*admin, QStringLiteral("SELECT COUNT(*) FROM kontrah"));
    const QString longName = QString(60, u'x');
    const Drive d = run(
        {
            QStringLiteral("waitfront Tarnik"),
            QStringLiteral("key Ctrl+1"),
            QStringLiteral("waitrow POMHURT"),
            QStringLiteral("menus"),
            QStringLiteral("key Ctrl+N"),
            QStringLiteral("wait Kontrahent"),
            QStringLiteral("key Escape"),
            QStringLiteral("nowindow Kontrahent"),
            QStringLiteral("rowtext POMHURT"),
            QStringLiteral("key Return"),
            QStringLiteral("wait Kontrahent"),
            QStringLiteral("tab 1 Dane ogólne"),
            QStringLiteral("value Forma prawna"),
            QStringLiteral("key Escape"),
            QStringLiteral("nowindow Kontrahent"),
            QStringLiteral("rowtext BALTMET"),
            QStringLiteral("key Return"),
            QStringLiteral("wait Kontrahent"),
            QStringLiteral("tab 1 Dane ogólne"),
            QStringLiteral("value Forma prawna"),
            QStringLiteral("key Escape"),
            QStringLiteral("nowindow Kontrahent"),
            QStringLiteral("key Ctrl+2"),
            QStringLiteral("waitrow MLK-3.2"),
            QStringLiteral("rowtext MLK-3.2"),
            QStringLiteral("waitrow Magazyn główny"),
            QStringLiteral("windowrows Tarnik"),
            QStringLiteral("picture towary.png"),
            QStringLiteral("menu Nawigacja/Kartoteki/Ewidencja osób i grup (HR)"),
            QStringLiteral("waitrow Administrator"),
            QStringLiteral("rowtext Administrator"),
            QStringLiteral("key Return"),
            QStringLiteral("wait Osoby (grupy)"),
            QStringLiteral("field Drugie Imię=") + longName,
            QStringLiteral("notice"),
            QStringLiteral("picture imie.png"),
            QStringLiteral("key Tab"),
            QStringLiteral("value Drugie Imię"),
            QStringLiteral("key Escape"),
            QStringLiteral("waitmsg Dane uległy zmianie!"),
            QStringLiteral("click Nie"),
            QStringLiteral("nowindow Osoby (grupy)"),
            QStringLiteral("menu Nawigacja/Słowniki/Finanse i banki/Waluty"),
            QStringLiteral("waitfront Waluty"),
            QStringLiteral("rowtext EUR"),
            QStringLiteral("click Nowa pozycja"),
            QStringLiteral("wait Edycja walut"),
            QStringLiteral("field Kurs="),
            QStringLiteral("field Data=2019-06-04"),
            QStringLiteral("field Numer tabeli kursowej=PUSTY/1"),
            QStringLiteral("key Ctrl+F10"),
            QStringLiteral("waitmsg Kurs nie może być zerowy!"),
            QStringLiteral("windows"),
            QStringLiteral("picture pusty-kurs.png"),
            QStringLiteral("key Return"),
            QStringLiteral("waitfront Edycja walut"),
            QStringLiteral("key Escape"),
            QStringLiteral("waitmsg Dane uległy zmianie!"),
            QStringLiteral("click Nie"),
            QStringLiteral("nowindow Edycja walut"),
        },
        QStringLiteral("drobne"));
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
    // The merged register's menu shows the keys that print and preview.
    for (const char *entry : {"Plik/Drukuj... Ctrl+P", "Plik/Podgląd wydruku Ctrl+Shift+P"})
        EXPECT_TRUE(d.menus.contains(QString::fromUtf8(entry))) << entry << "\n" << d.menus.join(u'\n').toStdString();
    // The only questions were those about the typed second name and rate.
    EXPECT_EQ(d.messages.filter(QStringLiteral("Dane uległy zmianie!")).size(), 2) << d.messages.join(u'\n').toStdString();
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM kontrah")), counterparties);
    // The legal forms of a joint-stock company and a limited company.
    EXPECT_TRUE(d.out.contains(QStringLiteral("skrypt: pole Forma prawna=Spółka akcyjna\n"))) << trace(d).toStdString();
    EXPECT_TRUE(d.out.contains(QStringLiteral("skrypt: pole Forma prawna=Spółka z o.o.\n"))) << trace(d).toStdString();
    // The stock panel shows the main warehouse's quantity of the chosen goods.
    const QString stock = Value(*admin, QStringLiteral("SELECT ROUND(s.ilosc) FROM TowrPo s JOIN TowrNg t ON t.GUID = "
                                                       "s.IdnTowr WHERE s.Magazyn = 1 AND t.symbol = 'MLK-3.2'"));
    const QStringList stockRows = d.out.split(u'\n').filter(QStringLiteral("|Magazyn główny|"));
    ASSERT_EQ(stockRows.size(), 1) << trace(d).toStdString();
    EXPECT_TRUE(stockRows.first().contains(u'|' + stock + u'|')) << stock.toStdString() << " " << stockRows.first().toStdString();
    // The second name takes what its column holds and says so once, by its label.
    EXPECT_EQ(d.out.split(u'\n').filter(QStringLiteral("skrypt: uwaga ")),
              QStringList{QStringLiteral("skrypt: uwaga Tekst w polu \"Drugie Imię\" jest za długi: mieści się najwyżej "
                                         "50 znaków, wpisano 51.")});
    EXPECT_TRUE(d.out.contains(QStringLiteral("skrypt: pole Drugie Imię=X") + QString(49, u'x') + u'\n'))
        << trace(d).toStdString();
    // The empty rate was refused in a message in front of the editor, and
    // nothing was stored.
    EXPECT_TRUE(d.messages.contains(QStringLiteral("Kurs nie może być zerowy! (dla waluty PLN wynosi zawsze 1.0)")))
        << d.messages.join(u'\n').toStdString();
    EXPECT_EQ(d.out.split(u'\n').filter(QStringLiteral(" aktywne")).size(), 1) << trace(d).toStdString();
    EXPECT_TRUE(d.out.contains(QRegularExpression(QStringLiteral("skrypt: okno \"Tarnik\" \\d+x\\d+ aktywne"))))
        << trace(d).toStdString();
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM kursy WHERE numer_tab_kurs LIKE 'PUSTY%'")),
              QStringLiteral("0"));
}

// A new sale: Escape asks whether to keep what the wizard prepared and "Nie"
// closes the document; a save the checks refuse says why in a message in
// front, with no busy window left over it.
TEST_F(ProgramDrive, ARefusedSaveSaysWhyInFrontAndANewDocumentLeavesOnEscape)
{
    const QStringList sale = NewSaleWindowSteps();
    const Drive d = run(QStringList{QStringLiteral("waitfront Tarnik")} + sale + LeaveNewDocumentSteps() + sale +
                            QStringList{
                                QStringLiteral("click Zapisz"),
                                QStringLiteral("waitmsg Dokument nie ma pozycji."),
                                QStringLiteral("windows"),
                                QStringLiteral("picture odmowa.png"),
                            },
                        QStringLiteral("dokument-odmowa"));
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
    EXPECT_TRUE(d.out.contains(QStringLiteral("Dokument nie ma pozycji."))) << trace(d).toStdString();
    // When the refusal showed, its message was the active window and no
    // busy window was left.
    const QStringList shown = d.out.split(u'\n').filter(QStringLiteral("skrypt: okno \""));
    EXPECT_TRUE(shown.filter(QStringLiteral("czekać")).isEmpty()) << shown.join(u'\n').toStdString();
    const QStringList active = shown.filter(QStringLiteral(" aktywne"));
    ASSERT_EQ(active.size(), 1) << shown.join(u'\n').toStdString();
    EXPECT_TRUE(active.first().startsWith(QStringLiteral("skrypt: okno \"Tarnik\" "))) << active.first().toStdString();
}

// The chart of accounts from its node (Słowniki, Finanse i banki): the
// accounts of the demo firm's active year 2026 with their displayed
// symbols, at the normal and the large font on the small screen; the
// window's rows are the server's rows of that year.
TEST_F(ProgramDrive, TheChartOfAccountsShowsTheActiveYearsAccounts)
{
    for (const int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        const Drive d = run({QStringLiteral("waitfront Tarnik"),
                             QStringLiteral("menu Nawigacja/Słowniki/Finanse i banki/Plan kont FK"),
                             QStringLiteral("waitfront Plan kont"), QStringLiteral("waitrow Kasa główna"),
                             QStringLiteral("rowtext Kasa główna"), QStringLiteral("state"),
                             QStringLiteral("windowrows Plan kont"), QStringLiteral("picture plan-kont.png"),
                             QStringLiteral("key Return"), QStringLiteral("wait Subkonta planu kont"),
                             QStringLiteral("windows"), QStringLiteral("picture subkonta.png"), QStringLiteral("key Escape"),
                             QStringLiteral("nowindow Subkonta planu kont"), QStringLiteral("key Escape"),
                             QStringLiteral("waitfront Tarnik")},
                            dpi == 96 ? QStringLiteral("plan-kont") : QStringLiteral("plan-kont-duze"), dpi);
        ASSERT_TRUE(d.finished) << trace(d).toStdString();
        EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
        EXPECT_TRUE(std::any_of(d.states.cbegin(), d.states.cend(), [](const QString &s) {
            return s.contains(QStringLiteral("wiersz=100-01|Kasa główna|A|"));
        })) << d.states.join(u'\n').toStdString();
        auto admin = AdminConnection();
        const QStringList shown = d.out.split(u'\n').filter(QStringLiteral("skrypt: wiersz okna "));
        EXPECT_EQ(qsizetype(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM plankont WHERE Rok = 2026")).toInt()),
                  shown.size())
            << shown.join(u'\n').toStdString();
        // The sub-accounts editor fits the small screen.
        const QRegularExpression editor(QStringLiteral("^skrypt: okno \"[^\"]*Subkonta[^\"]*\" (\\d+)x(\\d+)"),
                                        QRegularExpression::MultilineOption);
        const auto m = editor.match(d.out);
        ASSERT_TRUE(m.hasMatch()) << trace(d).toStdString();
        EXPECT_LE(m.captured(1).toInt(), 1024);
        EXPECT_LE(m.captured(2).toInt(), 600);
    }
}

// The active fiscal year chosen from the main window (Opcje, "Okres
// obrachunkowy..."): the demo firm's years with their ranges, the active
// 2026 first; 2025 chosen is the active year when the choice opens again.
TEST_F(ProgramDrive, TheActiveFiscalYearIsChosenFromTheMainWindow)
{
    const Drive d = run({QStringLiteral("waitfront Tarnik"), QStringLiteral("menu Opcje/Okres obrachunkowy..."),
                         QStringLiteral("waitfront Ustawienia FK - Okres obrachunkowy"), QStringLiteral("state"),
                         QStringLiteral("picture okres-obrachunkowy.png"), QStringLiteral("rowtext Rok 2025"),
                         QStringLiteral("click Wybierz"), QStringLiteral("waitfront Tarnik"),
                         QStringLiteral("menu Opcje/Okres obrachunkowy..."),
                         QStringLiteral("waitfront Ustawienia FK - Okres obrachunkowy"), QStringLiteral("state"),
                         QStringLiteral("click Anuluj"), QStringLiteral("waitfront Tarnik")},
                        QStringLiteral("okres-obrachunkowy"), 144);
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
    ASSERT_EQ(d.states.size(), 2) << d.states.join(u'\n').toStdString();
    EXPECT_TRUE(d.states[0].contains(QStringLiteral("wiersz=Rok 2026|od 2026-01-01 do 2026-12-31|"))) << d.states[0].toStdString();
    EXPECT_TRUE(d.states[1].contains(QStringLiteral("wiersz=Rok 2025|"))) << d.states[1].toStdString();
}

// A counterparty's ledger accounts from its card ("Konta FK"): the dialog
// of the accounts linked to it in the active year opens over the card.
TEST_F(ProgramDrive, ACounterpartysLedgerAccountsOpenFromItsCard)
{
    const Drive d = run({QStringLiteral("waitfront Tarnik"), QStringLiteral("key Ctrl+1"), QStringLiteral("waitrow POMHURT"),
                         QStringLiteral("rowtext POMHURT"), QStringLiteral("key Return"), QStringLiteral("wait Kontrahent"),
                         QStringLiteral("menu Dane/Konta FK"), QStringLiteral("wait Konta dla"), QStringLiteral("state"),
                         QStringLiteral("picture konta-kontrahenta.png"), QStringLiteral("click Anuluj"),
                         QStringLiteral("nowindow Konta dla"), QStringLiteral("key Escape"), QStringLiteral("waitfront Tarnik")},
                        QStringLiteral("konta-kontrahenta"), 144);
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
    ASSERT_FALSE(d.states.isEmpty()) << trace(d).toStdString();
    EXPECT_TRUE(d.states[0].startsWith(QStringLiteral("okno=Konta dla ..."))) << d.states[0].toStdString();
}

// A sub-account added from the chart: Enter on an analytic account opens
// its parent's sub-accounts, a segment one character short is refused by
// its length and kept to be mended, and the saved account is the server's,
// counted under its parent and listed in the chart at once.
TEST_F(ProgramDrive, ASubAccountIsAddedInTheChartOfAccounts)
{
    const Drive d = run({QStringLiteral("waitfront Tarnik"),
                         QStringLiteral("menu Nawigacja/Słowniki/Finanse i banki/Plan kont FK"),
                         QStringLiteral("waitfront Plan kont"), QStringLiteral("waitrow Kasa główna"),
                         QStringLiteral("rowtext Kasa główna"), QStringLiteral("key Return"),
                         QStringLiteral("wait Subkonta planu kont"), QStringLiteral("picture subkonta.png"),
                         QStringLiteral("key Ctrl+N"), QStringLiteral("field Analityka=2"),
                         QStringLiteral("field Nazwa konta=Kasa pomocnicza"), QStringLiteral("key Ctrl+F10"),
                         QStringLiteral("waitmsg niedozwoloną długość"), QStringLiteral("state"), QStringLiteral("click OK"),
                         QStringLiteral("field Analityka=02"), QStringLiteral("key Ctrl+F10"),
                         QStringLiteral("nowindow Subkonta planu kont"), QStringLiteral("waitrow Kasa pomocnicza"),
                         QStringLiteral("rowtext Kasa pomocnicza"), QStringLiteral("state"), QStringLiteral("key Escape"),
                         QStringLiteral("waitfront Tarnik")},
                        QStringLiteral("plan-kont-subkonto"));
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
    EXPECT_TRUE(std::any_of(d.messages.cbegin(), d.messages.cend(), [](const QString &m) {
        return m.contains(QStringLiteral("Pole analityki \"2\" ma niedozwoloną długość!"));
    })) << d.messages.join(u'\n').toStdString();
    EXPECT_TRUE(std::any_of(d.states.cbegin(), d.states.cend(), [](const QString &s) {
        return s.contains(QStringLiteral("wiersz=100-02|Kasa pomocnicza|A|"));
    })) << d.states.join(u'\n').toStdString();
    auto admin = AdminConnection();
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT(symbol_fmt, '|', Poziom, '|', analityka) FROM plankont "
                                           "WHERE Rok = 2026 AND symbol = '*|1|00|02'")),
              QStringLiteral("100-02|3|02"));
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT(dzieci) FROM plankont WHERE Rok = 2026 AND symbol = '*|1|00'")),
              QStringLiteral("2"));
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT(dzieci) FROM plankont WHERE Rok = 2026 AND symbol = '*|1'")),
              QStringLiteral("5"));
}

// A posting typed in the posting editor from the entries register (Ctrl+8,
// then Ctrl+N): numbered by the server's counter, the cash desk debited and
// the bank account credited with 100, chosen from the chart; a line of an
// unbalanced posting keeps the window open with the server's refusal, and
// the balanced posting lands on the server as temporary lines of the open
// month. The register then lists it with its lines in the dock, clones it,
// finds every posting balanced and deletes the clone through the server.
// At the normal and the large font on the small screen.
TEST_F(ProgramDrive, APostingIsTypedInThePostingEditor)
{
    for (const int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        auto admin = AdminConnection();
        admin->ExecuteDirect(QStringLiteral("DELETE FROM zapisy WHERE opis = 'Wpłata do banku'"));
        const Drive d = run({QStringLiteral("waitfront Tarnik"), QStringLiteral("key Ctrl+8"),
                             QStringLiteral("waitmenu Dane/Sprawdź bilans dekretów"), QStringLiteral("picture rejestr-pusty.png"),
                             QStringLiteral("key Ctrl+N"), QStringLiteral("wait Polecenie księgowania"),
                             QStringLiteral("click BtnAutoNum"), QStringLiteral("field EOpis=Wpłata do banku"),
                             QStringLiteral("key F4"), QStringLiteral("wait Wybór konta"), QStringLiteral("waitrow Kasa główna"),
                             QStringLiteral("picture konto.png"), QStringLiteral("rowtext Kasa główna"),
                             QStringLiteral("click Wybierz"),
                             QStringLiteral("waitfront Polecenie księgowania"), QStringLiteral("cell WN=100"),
                             QStringLiteral("state"), QStringLiteral("key Ctrl+N"), QStringLiteral("key F4"),
                             QStringLiteral("wait Wybór konta"), QStringLiteral("waitrow Rachunek bieżący PKO BP"),
                             QStringLiteral("rowtext Rachunek bieżący PKO BP"), QStringLiteral("click Wybierz"),
                             QStringLiteral("waitfront Polecenie księgowania"), QStringLiteral("cell MA=100"),
                             QStringLiteral("state"), QStringLiteral("picture pk.png"), QStringLiteral("windows"),
                             QStringLiteral("key Ctrl+F10"), QStringLiteral("nowindow Polecenie księgowania"),
                             QStringLiteral("waitfront Tarnik"), QStringLiteral("waitrow Wpłata do banku"),
                             QStringLiteral("rowtext Wpłata do banku"), QStringLiteral("sleep 400"),
                             QStringLiteral("tables"), QStringLiteral("picture rejestr.png"),
                             QStringLiteral("menu Dane/Klonuj polecenie księgowania"),
                             QStringLiteral("wait Wybierz date klonowanego zapisu"), QStringLiteral("click OK"),
                             QStringLiteral("waitmsg Zapis sklonowany został utworzony"), QStringLiteral("key Return"),
                             QStringLiteral("waitfront Tarnik"), QStringLiteral("state"),
                             QStringLiteral("menu Dane/Sprawdź bilans dekretów"),
                             QStringLiteral("waitmsg Wszystkie zapisy są zgodne"), QStringLiteral("key Return"),
                             QStringLiteral("waitfront Tarnik"), QStringLiteral("sleep 500"), QStringLiteral("state"),
                             QStringLiteral("key Ctrl+D"),
                             QStringLiteral("waitmsg Czy usunąć zapis"), QStringLiteral("click Tak"),
                             QStringLiteral("waitmsg Usunięto zapisów: 2."), QStringLiteral("key Return"),
                             QStringLiteral("waitfront Tarnik"), QStringLiteral("picture po-usunieciu.png")},
                            dpi == 96 ? QStringLiteral("dekret-pk") : QStringLiteral("dekret-pk-duze"), dpi);
        ASSERT_TRUE(d.finished) << trace(d).toStdString();
        EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
        EXPECT_EQ(Value(*admin, QStringLiteral("SELECT GROUP_CONCAT(CONCAT(konto, IF(stronaWN, ' WN ', ' MA '), ROUND(kwota, 2), ' ', "
                                               "status, ' ', numer_dok REGEXP '^2026/[0-9]{2}/[0-9]{4}$') ORDER BY lp) FROM zapisy "
                                               "WHERE opis = 'Wpłata do banku'")),
                  QStringLiteral("*|1|00|01 WN 100.00 0 1,*|1|30|01 MA 100.00 0 1"))
            << trace(d).toStdString();
        // The dock under the register lists the current posting's lines.
        EXPECT_TRUE(d.out.contains(QStringLiteral("skrypt: tabela  TGridList Konto FK|Nazwa konta|WN|MA|Opis\n")))
            << trace(d).toStdString();
        EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(DISTINCT idnoper) FROM zapisy WHERE opis = 'Wpłata do banku'")),
                  QStringLiteral("1"))
            << "the clone was made and deleted again" << trace(d).toStdString();
        const QRegularExpression editor(QStringLiteral("^skrypt: okno \"[^\"]*Polecenie księgowania[^\"]*\" (\\d+)x(\\d+)"),
                                        QRegularExpression::MultilineOption);
        const auto m = editor.match(d.out);
        ASSERT_TRUE(m.hasMatch()) << trace(d).toStdString();
        EXPECT_LE(m.captured(1).toInt(), 1024);
        EXPECT_LE(m.captured(2).toInt(), 600);
    }
}

// A sales invoice of the demo firm posted automatically from the entries
// register (Ctrl+8, "Dane/Dekretuj automatycznie dokument...") by its
// template: the posting on the server has the template's lines and sums.
TEST_F(ProgramDrive, ASalesInvoiceIsPostedAutomaticallyFromTheEntriesRegister)
{
    auto admin = AdminConnection();
    for (const QString &sql : {
             QStringLiteral("DELETE FROM zapisy WHERE idnoper = '{JAZDA-FS}'"), QStringLiteral("DELETE FROM opng WHERE GUID = '{JAZDA-FS}'"),
             QStringLiteral("DELETE FROM wzordekr WHERE symbol = 'JAZDA-AUTO'"),
             QStringLiteral("INSERT INTO wzordekr (GUID, symbol, nazwa, rok) VALUES ('{JAZDA-W}', 'JAZDA-AUTO', 'Sprzedaż', 2026)"),
             QStringLiteral("INSERT INTO wzordekrpo (GUID, wzordekrGUID, symbol, LP, stronaWN, rodzajkwoty, kontoposr, konto, rok) VALUES "
                            "('{JAZDA-W1}', '{JAZDA-W}', 'JAZDA-AUTO', 1, 1, 11, 0, '*|1|00|01', 2026), "
                            "('{JAZDA-W2}', '{JAZDA-W}', 'JAZDA-AUTO', 2, 0, 5, 0, '*|1|30|01', 2026), "
                            "('{JAZDA-W3}', '{JAZDA-W}', 'JAZDA-AUTO', 3, 0, 17, 0, '*|1|30|01', 2026)"),
             QStringLiteral("INSERT INTO opng (GUID, rodzaj, nrdokfin, datawystaw, data_dowodu, netto, vat, brutto, wzordekr) "
                            "SELECT '{JAZDA-FS}', 1, 'FS JAZDA/1', d, d, 1000, 230, 1230, 'JAZDA-AUTO' FROM (SELECT "
                            "DATE_ADD(IFNULL(datazamkniecia, DATE_SUB(databo, INTERVAL 1 DAY)), INTERVAL 1 DAY) AS d "
                            "FROM lata_obrachunkowe WHERE idn = 2026) y")})
        admin->ExecuteDirect(sql);
    const Drive d = run({QStringLiteral("waitfront Tarnik"), QStringLiteral("key Ctrl+8"),
                         QStringLiteral("waitmenu Dane/Dekretuj automatycznie dokument..."),
                         QStringLiteral("menu Dane/Dekretuj automatycznie dokument..."), QStringLiteral("wait Numer dokumentu"),
                         QStringLiteral("type FS JAZDA/1"), QStringLiteral("picture numer.png"), QStringLiteral("click OK"),
                         QStringLiteral("waitmsg Zadekretowano dokument FS JAZDA/1."), QStringLiteral("picture zadekretowano.png"),
                         QStringLiteral("key Return"), QStringLiteral("waitfront Tarnik")},
                        QStringLiteral("dekretacja-automatyczna"), 144);
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT GROUP_CONCAT(CONCAT(konto, IF(stronaWN, ' WN ', ' MA '), ROUND(kwota, 2)) ORDER BY lp) "
                                           "FROM zapisy WHERE idnoper = '{JAZDA-FS}'")),
              QStringLiteral("*|1|00|01 WN 1230.00,*|1|30|01 MA 1230.00"))
        << "the netto and VAT lines to one account merge" << trace(d).toStdString();
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT zaksiegowana FROM opng WHERE GUID = '{JAZDA-FS}'")), QStringLiteral("1"));
}

// A posting template made in its register (Nawigacja, "Wzorce dekretacji")
// and cloned there under a new symbol: both on the server, the copy with
// the template's line; the register and the clone's question pictured.
TEST_F(ProgramDrive, APostingTemplateIsMadeAndClonedInItsRegister)
{
    auto admin = AdminConnection();
    admin->ExecuteDirect(QStringLiteral("DELETE FROM wzordekr WHERE symbol LIKE 'JAZDA%'"));
    const Drive d = run({QStringLiteral("waitfront Tarnik"),
                         QStringLiteral("menu Nawigacja/Słowniki/Finanse i banki/Wzorce dekretacji"),
                         QStringLiteral("waitfront Wzorce dekretacji"), QStringLiteral("key Ctrl+N"),
                         QStringLiteral("wait Wzorzec dekretacji"), QStringLiteral("field EditSymbol=JAZDA"),
                         QStringLiteral("field EditNazwa=Sprzedaż towarów"), QStringLiteral("picture wzorzec.png"),
                         QStringLiteral("key Ctrl+F10"), QStringLiteral("nowindow Wzorzec dekretacji"),
                         QStringLiteral("waitrow JAZDA"), QStringLiteral("rowtext JAZDA"), QStringLiteral("picture wzorce.png"),
                         QStringLiteral("menu Plik/Dane/Klonowanie wzorca dekretacji"), QStringLiteral("wait Podaj"),
                         QStringLiteral("key Ctrl+A"), QStringLiteral("type JAZDA-KOPIA"), QStringLiteral("picture podaj.png"),
                         QStringLiteral("click OK"), QStringLiteral("waitmsg Utworzono kopię"), QStringLiteral("click OK"),
                         QStringLiteral("waitrow JAZDA-KOPIA"), QStringLiteral("state"), QStringLiteral("key Escape"),
                         QStringLiteral("waitfront Tarnik")},
                        QStringLiteral("wzorce-dekretacji"), 144);
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT GROUP_CONCAT(CONCAT(symbol, '|', nazwa, '|', rok) ORDER BY symbol) FROM wzordekr "
                                           "WHERE symbol LIKE 'JAZDA%'")),
              QStringLiteral("JAZDA|Sprzedaż towarów|2026,JAZDA-KOPIA|Sprzedaż towarów|2026"));
    EXPECT_TRUE(std::any_of(d.states.cbegin(), d.states.cend(),
                            [](const QString &s) { return s.contains(QStringLiteral("wiersz=JAZDA-KOPIA|")); }))
        << d.states.join(u'\n').toStdString();
}

// An allocation template run from its register, reached from the entries
// register (Ctrl+8, "Dane/Automatyczne przeksięgowania (alokacje)...", then
// "Plik/Dane/Wykonaj wybraną"): the month proposed,
// the preview at the large font, the posting on the server as the preview
// showed it.
TEST_F(ProgramDrive, AnAllocationTemplateIsRunWithItsPreview)
{
    auto admin = AdminConnection();
    for (const char *sql :
         {"DELETE FROM wzordekr_alokacje WHERE Symbol = 'USLUGI'",
          "DELETE FROM zapisy WHERE idnoper IN ('{JAZDA-DOK}') OR numer_dok LIKE 'A%USLUGI'",
          "INSERT INTO wzordekr_alokacje (GUID, Symbol, Opis, A_konto, B_konto, C_konto, X_konto, Y_konto, A_kwota, B_kwota, "
          "C_kwota, rok) VALUES ('{JAZDA-ALOK}', 'USLUGI', 'Usługi na materiały', '4-02', '', '', '4-01', '4-02', 0, 1, 1, 2026)",
          "INSERT INTO zapisy (GUID, idnoper, lp, konto, stronaWN, kwota, rok, status, data_dowodu, numer_dok, rodzaj_fk) VALUES "
          "('{JAZDA-Z1}', '{JAZDA-DOK}', 1, '*|4|02', 1, 300, 2026, 1, '2026-11-15', 'PK 1', 3), "
          "('{JAZDA-Z2}', '{JAZDA-DOK}', 2, '*|1|00|01', 0, 300, 2026, 1, '2026-11-15', 'PK 1', 3)"})
        admin->ExecuteDirect(QString::fromUtf8(sql));
    const Drive d = run({QStringLiteral("waitfront Tarnik"), QStringLiteral("key Ctrl+8"),
                         QStringLiteral("waitmenu Dane/Automatyczne przeksięgowania (alokacje)..."),
                         QStringLiteral("menu Dane/Automatyczne przeksięgowania (alokacje)..."),
                         QStringLiteral("waitfront Wzorce przeksięgowania"), QStringLiteral("waitrow USLUGI"),
                         QStringLiteral("rowtext USLUGI"), QStringLiteral("picture alokacje.png"),
                         QStringLiteral("menu Plik/Dane/Wykonaj wybraną"), QStringLiteral("wait Podaj datę dowodu"),
                         QStringLiteral("picture data.png"), QStringLiteral("click OK"),
                         QStringLiteral("wait podgląd"), QStringLiteral("picture podglad.png"), QStringLiteral("windows"),
                         QStringLiteral("click Zapisz"), QStringLiteral("waitmsg Zapisano"), QStringLiteral("click OK"),
                         QStringLiteral("key Escape"), QStringLiteral("waitfront Tarnik")},
                        QStringLiteral("alokacja"), 144);
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT GROUP_CONCAT(CONCAT(konto, IF(stronaWN, ' WN ', ' MA '), ROUND(kwota, 2), ' ', "
                                           "numer_dok, ' ', data_dowodu) ORDER BY lp) FROM zapisy WHERE idnoper LIKE 'JAZDAALOK%'")),
              QStringLiteral("*|4|01 WN 300.00 A11USLUGI 2026-11-30,*|4|02 MA 300.00 A11USLUGI 2026-11-30"))
        << trace(d).toStdString();
    admin->ExecuteDirect(QStringLiteral("DELETE FROM zapisy WHERE idnoper LIKE 'JAZDAALOK%' OR idnoper = '{JAZDA-DOK}'"));
    const QRegularExpression preview(QStringLiteral("^skrypt: okno \"[^\"]*podgląd[^\"]*\" (\\d+)x(\\d+)"),
                                     QRegularExpression::MultilineOption);
    const auto m = preview.match(d.out);
    ASSERT_TRUE(m.hasMatch()) << trace(d).toStdString();
    EXPECT_LE(m.captured(1).toInt(), 1024);
    EXPECT_LE(m.captured(2).toInt(), 600);
}

// A new fiscal year made from the main window (Opcje, "Nowy okres
// obrachunkowy..."): the page proposes "Rok 2027" after the demo's 2026,
// "Kreuj" makes it with the chart of 2026 copied, and the year choice
// offers it at once; at the large font.
TEST_F(ProgramDrive, ANewFiscalYearIsMadeWithItsChart)
{
    auto admin = AdminConnection();
    admin->ExecuteDirect(QStringLiteral("DELETE FROM plankont WHERE Rok = 2027"));
    admin->ExecuteDirect(QStringLiteral("DELETE FROM lata_obrachunkowe WHERE idn = 2027"));
    const Drive d = run({QStringLiteral("waitfront Tarnik"), QStringLiteral("menu Opcje/Nowy okres obrachunkowy..."),
                         QStringLiteral("waitfront Ustawienia FK - Okres obrachunkowy"), QStringLiteral("value EditNazwa"),
                         QStringLiteral("picture nowy-okres.png"), QStringLiteral("click Kreuj"),
                         QStringLiteral("waitmsg Pomyślnie zakończono tworzenie planu kont"), QStringLiteral("picture wynik.png"),
                         QStringLiteral("windows"), QStringLiteral("click Zakończ"), QStringLiteral("waitfront Tarnik"),
                         QStringLiteral("menu Opcje/Okres obrachunkowy..."),
                         QStringLiteral("waitfront Ustawienia FK - Okres obrachunkowy"), QStringLiteral("waitrow Rok 2027"),
                         QStringLiteral("click Anuluj"), QStringLiteral("waitfront Tarnik")},
                        QStringLiteral("nowy-okres"), 144);
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
    EXPECT_TRUE(d.out.contains(QStringLiteral("skrypt: pole EditNazwa=Rok 2027"))) << trace(d).toStdString();
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT(nazwa, '|', databo, '|', databz, '|', (SELECT COUNT(*) FROM plankont WHERE "
                                           "Rok = 2027) = (SELECT COUNT(*) FROM plankont WHERE Rok = 2026)) FROM lata_obrachunkowe "
                                           "WHERE idn = 2027")),
              QStringLiteral("Rok 2027|2027-01-01|2027-12-31|1"));
    // The other drives of the suite's firm know its two years only.
    admin->ExecuteDirect(QStringLiteral("DELETE FROM plankont WHERE Rok = 2027"));
    admin->ExecuteDirect(QStringLiteral("DELETE FROM lata_obrachunkowe WHERE idn = 2027"));
    const QRegularExpression page(QStringLiteral("^skrypt: okno \"Ustawienia FK[^\"]*\" (\\d+)x(\\d+)"), QRegularExpression::MultilineOption);
    const auto m = page.match(d.out);
    ASSERT_TRUE(m.hasMatch()) << trace(d).toStdString();
    EXPECT_LE(m.captured(1).toInt(), 1024);
    EXPECT_LE(m.captured(2).toInt(), 600);
}

// A cash receipt typed in the cash register (Ctrl+5) lands on the server
// with the server's number in the desk's current report; the desk's
// balance (F2) is what the server sums, and the report is closed from the
// window's "Dane" menu: its documents closed, the next report current. The
// bank statements (Ctrl+6) open beside it. At both fonts.
TEST_F(ProgramDrive, ACashReceiptIsTypedInTheCashRegisterAndItsReportClosed)
{
    for (const int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        auto admin = AdminConnection();
        const QString opis = dpi == 96 ? QStringLiteral("Wpłata z jazdy") : QStringLiteral("Wpłata z jazdy duża");
        const Drive d = run({QStringLiteral("waitfront Tarnik"), QStringLiteral("key Ctrl+5"),
                             QStringLiteral("waitfront Tarnik"), QStringLiteral("picture kasa.png"),
                             QStringLiteral("key Ctrl+N"), QStringLiteral("wait Dokument kasowy"),
                             QStringLiteral("field Kwota=123,45"), QStringLiteral("field opis=") + opis,
                             QStringLiteral("picture kp.png"), QStringLiteral("click Zapisz"),
                             QStringLiteral("nowindow Dokument kasowy"), QStringLiteral("waitrow ") + opis,
                             QStringLiteral("rowtext ") + opis, QStringLiteral("state"), QStringLiteral("key F2"),
                             // The desk's balance: every KP since its last opening balance.
                             QStringLiteral("waitmsg saldo: ") + (dpi == 96 ? QStringLiteral("123,45") : QStringLiteral("246,90")),
                             QStringLiteral("key Return"),
                             QStringLiteral("menu Dane/Zamknij Raport Kasowy"),
                             QStringLiteral("waitmsg Czy na pewno zamknąć raport kasowy ?"), QStringLiteral("key Return"),
                             QStringLiteral("waitmsg został zamknięty"), QStringLiteral("key Return"),
                             QStringLiteral("waitfront Tarnik"), QStringLiteral("picture kasa-po.png"),
                             QStringLiteral("key Ctrl+6"), QStringLiteral("waitfront Tarnik"),
                             QStringLiteral("picture bank.png"), QStringLiteral("menus")},
                            dpi == 96 ? QStringLiteral("kasa") : QStringLiteral("kasa-duze"), dpi);
        ASSERT_TRUE(d.finished) << trace(d).toStdString();
        EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
        // The bank statements' commands stand in the bank register's menu.
        for (const char *entry : {"menu Dane/Pokaż różnice kursowe ...", "menu Dane/Rozlicz zaznaczone",
                                  "menu Dane/Usuwanie dekretów z zaznaczonych operacji",
                                  "menu Dane/Generowania BO w bankach na podstawie sald z poprzedniego roku",
                                  "menu Dane/Pokaż BO w bankach na podstawie sald z poprzedniego roku"})
            EXPECT_TRUE(trace(d).contains(QString::fromUtf8(entry))) << entry;
        EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT(rodzaj, '|', zaplacono, '|', nrdokkas REGEXP "
                                               "'^KP 01/[0-9]{5}/[0-9]{4}$', '|', nrraportu REGEXP "
                                               "'^RK 01/[0-9]{4}/[0-9]{4}$', '|', status) FROM opng WHERE opis = %1")
                                    .arg(admin->QuotedString(opis))),
                  QStringLiteral("20|123.4500|1|1|3"))
            << trace(d).toStdString();
    }
}

// A posted cash receipt opened from the cash register (Ctrl+5) asks first;
// without the right to change posted documents it opens to be read only and
// nothing is saved. The register's filter dialog opens from its menu, which
// offers the status change and the document's activity log too.
TEST_F(ProgramDrive, APostedCashReceiptOpensToBeReadOnly)
{
    auto admin = AdminConnection();
    for (const QString &sql :
         {QStringLiteral("DELETE FROM opng WHERE GUID = '{JAZDA-KP-DEKR}'"),
          QStringLiteral("INSERT INTO opng (GUID, rodzaj, grupaoper, nrkasy, nrraportu, nrdokkas, datawystaw, zaplacono, "
                         "kurs, opis, zaksiegowana) VALUES ('{JAZDA-KP-DEKR}', 20, 6, 1, 'RK JAZDA/D', 'KP JAZDA/D', "
                         "CURDATE(), 75, 1, 'Wpłata zadekretowana', 1)")})
        admin->ExecuteDirect(sql);
    const Drive d = run({QStringLiteral("waitfront Tarnik"), QStringLiteral("key Ctrl+5"),
                         QStringLiteral("waitfront Tarnik"), QStringLiteral("waitrow Wpłata zadekretowana"),
                         QStringLiteral("rowtext Wpłata zadekretowana"), QStringLiteral("key Return"),
                         QStringLiteral("waitmsg zadekretowany i nie powinien"), QStringLiteral("click Tak"),
                         QStringLiteral("wait Dokument kasowy (tylko do odczytu"), QStringLiteral("picture kp-dekr.png"),
                         QStringLiteral("key Escape"), QStringLiteral("nowindow Dokument kasowy"),
                         QStringLiteral("waitfront Tarnik"), QStringLiteral("menu Dane/Filtr rejestru..."),
                         QStringLiteral("wait Filtr rejestru"), QStringLiteral("picture filtr.png"),
                         QStringLiteral("click Anuluj"), QStringLiteral("nowindow Filtr rejestru"),
                         QStringLiteral("waitfront Tarnik"), QStringLiteral("menus")},
                        QStringLiteral("kasa-dekretowany"), 144);
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
    for (const char *entry : {"menu Dane/Zmień status dokumentu", "menu Dane/Pokaż LOG systemowy dla tej operacji"})
        EXPECT_TRUE(trace(d).contains(QString::fromUtf8(entry))) << entry;
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT(zaplacono, '|', opis) FROM opng WHERE GUID = '{JAZDA-KP-DEKR}'")),
              QStringLiteral("75.0000|Wpłata zadekretowana"));
    admin->ExecuteDirect(QStringLiteral("DELETE FROM opng WHERE GUID = '{JAZDA-KP-DEKR}'"));
}

// A KP saved in the cash register's editor asks, as the firm's settings say
// (print after saving on, the kind's print setting "ask"), whether its
// voucher is printed; answered No, nothing prints and the KP stands on the
// server. The editor offers its own "Drukuj KP/KW".
TEST_F(ProgramDrive, ANewCashReceiptAsksForItsVoucherAfterItsSave)
{
    auto admin = AdminConnection();
    admin->ExecuteDirect(QStringLiteral("DELETE FROM IReg WHERE IdKey = 'Drukowac_KPKW_po_zarejestrowaniu'"));
    admin->ExecuteDirect(QStringLiteral("INSERT INTO IReg (GUID, IdPath, IdKey, Rok, IdVal, SecureLevel, ValueI) VALUES "
                                        "(UUID(), 'Kelt\\\\SYSTEM\\\\SORVAN\\\\Wydruki\\\\KPKW', "
                                        "'Drukowac_KPKW_po_zarejestrowaniu', 0, 1, 0, 1)"));
    admin->ExecuteDirect(QStringLiteral("UPDATE operdoc SET PrintAutomat = 2 WHERE rodzaj = 20"));
    const auto restore = qScopeGuard([&admin] {
        admin->ExecuteDirect(QStringLiteral("DELETE FROM IReg WHERE IdKey = 'Drukowac_KPKW_po_zarejestrowaniu'"));
        admin->ExecuteDirect(QStringLiteral("UPDATE operdoc SET PrintAutomat = 0 WHERE rodzaj = 20"));
    });
    const QString opis = QStringLiteral("Wpłata z jazdy z dowodem");
    const Drive d = run({QStringLiteral("waitfront Tarnik"), QStringLiteral("key Ctrl+5"),
                         QStringLiteral("waitfront Tarnik"), QStringLiteral("key Ctrl+N"),
                         QStringLiteral("wait Dokument kasowy"), QStringLiteral("field Kwota=45,60"),
                         QStringLiteral("field opis=") + opis, QStringLiteral("picture kp-drukuj.png"),
                         QStringLiteral("click Zapisz"), QStringLiteral("waitmsg Czy wydrukować dokument KP/KW ?"),
                         QStringLiteral("picture pytanie-kp.png"), QStringLiteral("click Nie"),
                         QStringLiteral("nowindow Dokument kasowy"), QStringLiteral("waitrow ") + opis,
                         QStringLiteral("rowtext ") + opis},
                        QStringLiteral("kasa-kp-wydruk"));
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT(rodzaj, '|', zaplacono) FROM opng WHERE opis = %1")
                                .arg(admin->QuotedString(opis))),
              QStringLiteral("20|45.6000"))
        << trace(d).toStdString();
}

// The drives over documents that count on a firm of their own: a suite, and
// so a database, apart from the drives above.
class ProgramDriveDocuments : public ProgramDrive {};

// The operations register merged into the main window offers its own
// commands where the user looks for them: its "Dane" menu stands in the main
// window's menu bar and its row menu (the grid's right click) holds the
// register's row commands besides the grid's own. A saved sale is cloned
// from the row menu and corrected from "Dane".
TEST_F(ProgramDriveDocuments, TheMergedRegisterOffersItsMenuAndRowMenu)
{
    const Drive d = run(
        QStringList{QStringLiteral("waitfront Tarnik")} + NewSaleSteps() +
            SalePositionSteps(QStringLiteral("MLK-3.2"), QStringLiteral("2"), QStringLiteral("3,49")) +
            QStringList{
                QStringLiteral("click Zamknij"),
                QStringLiteral("waitfront Dokument"),
                QStringLiteral("waitrow MLK-3.2"),
                QStringLiteral("click Zapisz"),
                QStringLiteral("waitmsg Zapisano dokument"),
                QStringLiteral("key Return"),
                QStringLiteral("nowindow Dokument"),
                QStringLiteral("waitrow 000001/2026"),
                QStringLiteral("rowtext 000001/2026"),
                QStringLiteral("menus"),
                QStringLiteral("picture rejestr.png"),
                // The row menu, and the clone made from it.
                QStringLiteral("rowright 000001/2026"),
                QStringLiteral("popupmenus"),
                QStringLiteral("picture menu-wiersza.png"),
                QStringLiteral("popup Dokumenty z dokumentów/Klonuj bieżącą operację"),
                QStringLiteral("sleep 1000"),
                QStringLiteral("picture klon.png"),
                QStringLiteral("state"),
                // A correction of the sale from the main window's "Dane".
                QStringLiteral("rowtext 000001/2026"),
                QStringLiteral("menu Dane/Korekty/Nowe tworzenie korekty dokumentu..."),
                QStringLiteral("waitfront Dokument"),
                QStringLiteral("waitmsg ST-FV (Faktura korygująca VAT)"),
                QStringLiteral("picture korekta.png"),
                QStringLiteral("click Pokaż pozycje"),
                QStringLiteral("waitrow Różnica"),
                QStringLiteral("rowtext Jest"),
                QStringLiteral("cell Ilość=1"),
                QStringLiteral("waitrow -1,0000"),
                QStringLiteral("picture korekta-pozycje.png"),
                QStringLiteral("click Zamknij"),
                QStringLiteral("waitfront Dokument"),
                QStringLiteral("click Zapisz"),
                QStringLiteral("waitmsg Zapisano dokument"),
                QStringLiteral("key Return"),
                QStringLiteral("nowindow Dokument"),
                QStringLiteral("waitfront Tarnik"),
            },
        QStringLiteral("polecenia-rejestru"));
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
    // The register's own menu in the main window's menu bar, with its
    // corrections, documents from documents, statuses and exports.
    for (const char *entry : {"Dane/Korekty/Nowe tworzenie korekty dokumentu...",
                              "Dane/Dokumenty z dokumentów/Klonuj bieżącą operację", "Dane/Wydruk listy/Drukuj listę..."})
        EXPECT_TRUE(d.menus.contains(QString::fromUtf8(entry))) << entry << "\n" << d.menus.join(u'\n').toStdString();
    for (const char *menu : {"Dane/Status/", "Dane/Import / Eksport/", "Dane/KSeF/"})
        EXPECT_FALSE(d.menus.filter(QString::fromUtf8(menu)).isEmpty()) << menu << "\n" << d.menus.join(u'\n').toStdString();
    // The row menu: the record commands, the register's row commands, then
    // the grid's own entries.
    const QStringList popup = d.out.split(u'\n').filter(QStringLiteral("skrypt: popup "));
    for (const char *entry : {"skrypt: popup Edytuj", "skrypt: popup Korekty/Nowe tworzenie korekty dokumentu...",
                              "skrypt: popup Dokumenty z dokumentów/Klonuj bieżącą operację",
                              "skrypt: popup Kopiuj do schowka"})
        EXPECT_TRUE(std::any_of(popup.cbegin(), popup.cend(),
                                [&](const QString &line) { return line.startsWith(QString::fromUtf8(entry)); }))
            << entry << "\n" << popup.join(u'\n').toStdString();
    auto admin = AdminConnection();
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM opng WHERE rodzaj = 1 AND deleted = 0")),
              QStringLiteral("2"));
    // The correction, numbered, names the corrected invoice and the buyer's
    // address and takes one milk back.
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT(k.nrdokfin <> '', '|', k.korektanrdokfin, '|', k.KontrAdres, "
                                           "'|', ROUND(SUM(p.ilosc), 2)) "
                                           "FROM opng k JOIN oppo p ON p.GUIDNg = k.GUID WHERE k.rodzaj = 3 AND "
                                           "k.deleted = 0 GROUP BY k.GUID")),
              QStringLiteral("1|000001/2026|ul. Hutnicza 40, 81-061 Gdynia|-1.00"));
}

// The checked sales of the operations register previewed together: the
// register's preview menu offers the collective preview, which shows the
// checked documents' pages in one preview window.
TEST_F(ProgramDriveDocuments, TheCheckedSalesArePreviewedTogether)
{
    const Drive d = run(
        QStringList{QStringLiteral("waitfront Tarnik")} + NewSaleSteps() +
            SalePositionSteps(QStringLiteral("MLK-3.2"), QStringLiteral("2"), QStringLiteral("3,49")) +
            QStringList{
                QStringLiteral("click Zamknij"),
                QStringLiteral("waitfront Dokument"),
                QStringLiteral("waitrow MLK-3.2"),
                QStringLiteral("click Zapisz"),
                QStringLiteral("waitmsg Zapisano dokument"),
                QStringLiteral("key Return"),
                QStringLiteral("nowindow Dokument"),
                QStringLiteral("waitrow 000001/2026"),
                QStringLiteral("rowtext 000001/2026"),
                QStringLiteral("key Space"),
                QStringLiteral("rowtext 000001/2026"),
                QStringLiteral("key Ctrl+Shift+P"),
                QStringLiteral("wait Wybór raportu do podglądu"),
                QStringLiteral("sleep 300"),
                // The eighth entry of the preview's reports.
                QStringLiteral("key Down"), QStringLiteral("key Down"), QStringLiteral("key Down"),
                QStringLiteral("key Down"), QStringLiteral("key Down"), QStringLiteral("key Down"),
                QStringLiteral("key Down"),
                QStringLiteral("picture wybor-podgladu.png"),
                QStringLiteral("click Wybierz"),
                QStringLiteral("wait Podgląd zbiorczy zaznaczonych dokumentów"),
                QStringLiteral("sleep 800"),
                QStringLiteral("picture podglad-zbiorczy.png"),
                QStringLiteral("key Escape"),
                QStringLiteral("nowindow Podgląd zbiorczy zaznaczonych dokumentów"),
                QStringLiteral("waitfront Tarnik"),
            },
        QStringLiteral("podglad-zbiorczy"));
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
    EXPECT_FALSE(d.out.contains(QStringLiteral("Przed wydrukiem seryjnym"))) << trace(d).toStdString();
}

// The register's statements from its "Dane" menu: the VAT register of
// sales for the month the user picks lists the saved invoice and previews
// its column-wise register with the description typed, and the
// search for goods issue notes below zero says when it finds none.
TEST_F(ProgramDriveDocuments, TheRegistersVatRegisterAndNotesBelowZero)
{
    const Drive d = run(
        QStringList{QStringLiteral("waitfront Tarnik")} + NewSaleSteps() +
            SalePositionSteps(QStringLiteral("MLK-3.2"), QStringLiteral("2"), QStringLiteral("3,49")) +
            QStringList{
                QStringLiteral("click Zamknij"),
                QStringLiteral("waitfront Dokument"),
                QStringLiteral("waitrow MLK-3.2"),
                QStringLiteral("click Zapisz"),
                QStringLiteral("waitmsg Zapisano dokument"),
                QStringLiteral("key Return"),
                QStringLiteral("nowindow Dokument"),
                QStringLiteral("waitrow 000001/2026"),
                QStringLiteral("menu Dane/Rejestr VAT sprzedaży..."),
                QStringLiteral("waitfront Rejestr VAT za miesiąc"),
                QStringLiteral("picture rejestr-vat-miesiac.png"),
                QStringLiteral("click OK"),
                QStringLiteral("waitfront Rejestr VAT sprzedaży"),
                QStringLiteral("waitrow 000001/2026"),
                QStringLiteral("picture rejestr-vat.png"),
                // The column-wise register previewed from the window's
                // "Dane" printouts, its description asked first.
                QStringLiteral("menu Dane/Wydruki/Rejestr VAT (kolumnowy - standardowy - stawki 2011 (VAT 23%) )"),
                QStringLiteral("waitfront Wydruk rejestru"),
                QStringLiteral("type Sprzedaż krajowa"),
                QStringLiteral("picture rejestr-vat-opis.png"),
                QStringLiteral("key Return"),
                QStringLiteral("wait Podgląd wydruku:"),
                QStringLiteral("sleep 800"),
                QStringLiteral("picture rejestr-vat-podglad.png"),
                QStringLiteral("key Escape"),
                QStringLiteral("nowindow Podgląd wydruku"),
                QStringLiteral("waitfront Rejestr VAT sprzedaży"),
                QStringLiteral("click Zamknij"),
                QStringLiteral("waitfront Tarnik"),
                QStringLiteral("menu Dane/Szukaj WZ z ilością ujemną..."),
                QStringLiteral("waitfront Podaj datę od której szukasz"),
                QStringLiteral("click OK"),
                QStringLiteral("waitmsg Nie znaleziono dokumentów z ilością ujemną"),
                QStringLiteral("key Return"),
                QStringLiteral("waitfront Tarnik"),
            },
        QStringLiteral("zestawienia-rejestru"));
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
}

// The goods register's preview offers the instances' labels: chosen for
// the current goods without instances, it says there is nothing to label.
TEST_F(ProgramDriveDocuments, TheGoodsRegisterOffersTheInstancesLabels)
{
    const Drive d = run(
        {QStringLiteral("waitfront Tarnik"), QStringLiteral("key Ctrl+2"), QStringLiteral("waitrow MLK-3.2"),
         QStringLiteral("rowtext MLK-3.2"), QStringLiteral("tool Podgląd wydruku"),
         QStringLiteral("wait Wybór raportu do podglądu"), QStringLiteral("sleep 300"),
         QStringLiteral("picture wybor-raportu.png"),
         // The fourth entry is the labels' folder: "Dalej >" opens it and
         // "< Wróć" comes back to the first level.
         QStringLiteral("key Down"), QStringLiteral("key Down"), QStringLiteral("key Down"),
         QStringLiteral("click Dalej >"), QStringLiteral("sleep 200"), QStringLiteral("picture wybor-nalepek.png"),
         QStringLiteral("click < Wróć"), QStringLiteral("sleep 200"),
         // The sixth entry.
         QStringLiteral("key Down"), QStringLiteral("key Down"), QStringLiteral("key Down"), QStringLiteral("key Down"),
         QStringLiteral("key Down"), QStringLiteral("picture wybor-etykiet.png"), QStringLiteral("click Wybierz"),
         QStringLiteral("waitmsg Brak egzemplarzy"),
         QStringLiteral("key Return"),
         QStringLiteral("waitfront Tarnik")},
        QStringLiteral("etykiety-egzemplarzy"));
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
}

// The document window on a 1024×600 screen at the large font: it fits the
// screen with its save and cancel buttons, the positions' button, the
// positions grid (its header and a few rows) and the totals in sight.
TEST_F(ProgramDriveDocuments, TheDocumentWindowFitsALowScreenAtTheLargeFont)
{
    const Drive d = run(QStringList{QStringLiteral("waitfront Tarnik")} + NewSaleWindowSteps() +
                            QStringList{
                                QStringLiteral("windows"),
                                QStringLiteral("widgets"),
                                QStringLiteral("picture dokument.png"),
                            } +
                            LeaveNewDocumentSteps(),
                        QStringLiteral("dokument-duzy"), 144);
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
    const QRegularExpression window(QStringLiteral("^skrypt: okno \"Dokument\" (\\d+)x(\\d+)"), QRegularExpression::MultilineOption);
    const auto m = window.match(d.out);
    ASSERT_TRUE(m.hasMatch()) << trace(d).toStdString();
    EXPECT_LE(m.captured(1).toInt(), 1024);
    EXPECT_LE(m.captured(2).toInt(), 600);
    // Each of them lies whole inside the window as it shows.
    for (const char *name : {"BtnZapisz", "BtnAnuluj", "BtnPozycje", "LabelRazem", "GridPozycje"}) {
        const QRegularExpression shown(QStringLiteral("^skrypt: kontrolka %1 widoczna (-?\\d+),(-?\\d+) (\\d+)x(\\d+) w (\\d+)x(\\d+)$")
                                           .arg(QString::fromLatin1(name)),
                                       QRegularExpression::MultilineOption);
        const auto c = shown.match(d.out);
        ASSERT_TRUE(c.hasMatch()) << name << "\n" << trace(d).toStdString();
        EXPECT_GE(c.captured(1).toInt(), 0) << name;
        EXPECT_GE(c.captured(2).toInt(), 0) << name;
        EXPECT_LE(c.captured(1).toInt() + c.captured(3).toInt(), c.captured(5).toInt()) << name;
        EXPECT_LE(c.captured(2).toInt() + c.captured(4).toInt(), c.captured(6).toInt()) << name;
        if (QLatin1String(name) == QLatin1String("GridPozycje")) {
            EXPECT_GE(c.captured(4).toInt(), 150) << "the header and four rows at 144 dpi";
        }
    }
}

// What a card holds besides its own fields, entered the ways a user tries:
// a counterparty's phone added by a double click below the contacts and a
// second by Insert; a new goods item's price list says it waits for the
// card's save, and once saved takes a sale price by Insert in its class.
TEST_F(ProgramDriveDocuments, ContactsAndASalePriceAreEnteredOnTheCards)
{
    const Drive d = run(
        {
            QStringLiteral("waitfront Tarnik"),
            QStringLiteral("key Ctrl+1"),
            QStringLiteral("waitrow POMHURT"),
            QStringLiteral("rowtext POMHURT"),
            QStringLiteral("key Return"),
            QStringLiteral("wait Kontrahent"),
            QStringLiteral("tab 6 Kontakty"),
            QStringLiteral("tabledbl"),
            QStringLiteral("wait Kontakty"),
            QStringLiteral("tab Telefony"),
            QStringLiteral("tabledbl"),
            QStringLiteral("wait Wybierz nowy kontakt"),
            QStringLiteral("key Return"),
            QStringLiteral("nowindow Wybierz nowy kontakt"),
            QStringLiteral("cell Numer=601 234 567 wew. 12"),
            QStringLiteral("key Insert"),
            QStringLiteral("wait Wybierz nowy kontakt"),
            QStringLiteral("key Return"),
            QStringLiteral("nowindow Wybierz nowy kontakt"),
            QStringLiteral("cell Numer=58 555 44 33"),
            QStringLiteral("picture telefony.png"),
            QStringLiteral("click OK"),
            QStringLiteral("waitfront Teczka kontrahentów - Kontrahent"),
            QStringLiteral("waitrow 234 567"),
            QStringLiteral("key Ctrl+F10"),
            QStringLiteral("nowindow Kontrahent"),
            QStringLiteral("key Ctrl+2"),
            QStringLiteral("waitrow MLK-3.2"),
            QStringLiteral("key Ctrl+N"),
            QStringLiteral("wait Karta towarowa"),
            QStringLiteral("field Symbol=JAZDA-C"),
            QStringLiteral("field Nazwa=Towar z ceną"),
            QStringLiteral("key Alt+2"),
            QStringLiteral("click Pokaż pozycje cennika"),
            QStringLiteral("waitmsg Towar nie jest jeszcze zapisany w bazie."),
            QStringLiteral("picture cennik-niezapisany.png"),
            QStringLiteral("key Return"),
            QStringLiteral("waitfront Karta towarowa"),
            QStringLiteral("key Ctrl+F10"),
            QStringLiteral("nowindow Karta towarowa"),
            QStringLiteral("waitrow JAZDA-C"),
            QStringLiteral("rowtext JAZDA-C"),
            QStringLiteral("key Return"),
            QStringLiteral("wait Karta towarowa"),
            QStringLiteral("key Alt+2"),
            QStringLiteral("click Pokaż pozycje cennika"),
            QStringLiteral("waitmsg Cena zakupu jest zerowa?"),
            QStringLiteral("key Return"),
            QStringLiteral("waitfront Cennik towarów"),
            QStringLiteral("menus"),
            QStringLiteral("key Alt+2"),
            QStringLiteral("key Insert"),
            QStringLiteral("wait Wybierz klasę cenową"),
            QStringLiteral("picture klasa.png"),
            QStringLiteral("rowtext Detaliczna"),
            QStringLiteral("click Wybierz"),
            QStringLiteral("waitfront Cennik towarów"),
            QStringLiteral("waitrow Detaliczna"),
            QStringLiteral("cell Cena=9,90"),
            QStringLiteral("picture cennik.png"),
            QStringLiteral("key Ctrl+F10"),
            QStringLiteral("nowindow Cennik towarów"),
            QStringLiteral("waitfront Karta towarowa"),
            QStringLiteral("key Escape"),
            QStringLiteral("nowindow Karta towarowa"),
        },
        QStringLiteral("karty-dane"));
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
    auto admin = AdminConnection();
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT GROUP_CONCAT(adres ORDER BY adres) FROM kontakty WHERE adres LIKE "
                                           "'%601234567%' OR adres LIKE '%585554433%'")),
              QStringLiteral("+48585554433,+48601234567w12"));
    // The new goods' sale price in its class.
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT GROUP_CONCAT(CONCAT(k.nazwa, '|', ROUND(c.cena, 2), '|', c.czyzakup)) "
                                           "FROM cennik c JOIN TowrNg t ON t.GUID = c.idntowr JOIN klasycen k ON "
                                           "k.idn = c.klasa WHERE t.symbol = 'JAZDA-C'")),
              QStringLiteral("Detaliczna|9.90|0"));
    // Before the card's save the price list said why it had nothing to show.
    EXPECT_TRUE(d.messages.contains(QStringLiteral("Towar nie jest jeszcze zapisany w bazie.\nZapisz kartę (Zapisz w "
                                                   "bazie), a potem otwórz pozycje cennika, aby wpisać ceny sprzedaży.")) ||
                d.out.contains(QStringLiteral("Towar nie jest jeszcze zapisany w bazie.")))
        << d.messages.join(u'\n').toStdString();
}

// A sale and its correction settle each other from the settlements window
// (Ctrl+7): the unsettled invoice is listed with what it holds, "Dane" opens
// its settling dialog with the correction on the other side, Space checks
// it and the save lands on the server; the list then shows what the server
// stored. The server dialog then takes the settlement back and makes it
// again, and the invoice checked in the list gets a debt-collection note. On a 1024×600 screen, over a firm of its own (its documents'
// numbers and sums are the drive's).
class ProgramDriveSettlements : public ProgramDrive {};

TEST_F(ProgramDriveSettlements, AnInvoiceAndItsCorrectionAreSettledInTheSettlementsWindow)
{
    const Drive d = run(
        QStringList{QStringLiteral("waitfront Tarnik")} + NewSaleSteps() +
            SalePositionSteps(QStringLiteral("MLK-3.2"), QStringLiteral("2"), QStringLiteral("3,49")) +
            QStringList{
                QStringLiteral("click Zamknij"), QStringLiteral("waitfront Dokument"), QStringLiteral("waitrow MLK-3.2"),
                QStringLiteral("click Zapisz"), QStringLiteral("waitmsg Zapisano dokument"), QStringLiteral("key Return"),
                QStringLiteral("nowindow Dokument"), QStringLiteral("waitrow 000001/2026"),
                QStringLiteral("rowtext 000001/2026"),
                QStringLiteral("menu Dane/Korekty/Nowe tworzenie korekty dokumentu..."),
                QStringLiteral("waitfront Dokument"), QStringLiteral("click Pokaż pozycje"),
                QStringLiteral("waitrow Różnica"), QStringLiteral("rowtext Jest"), QStringLiteral("cell Ilość=1"),
                QStringLiteral("waitrow -1,0000"), QStringLiteral("click Zamknij"), QStringLiteral("waitfront Dokument"),
                QStringLiteral("click Zapisz"), QStringLiteral("waitmsg Zapisano dokument"), QStringLiteral("key Return"),
                QStringLiteral("nowindow Dokument"), QStringLiteral("waitfront Tarnik"),
                // The settlements window: the invoice and its correction, open.
                QStringLiteral("key Ctrl+7"), QStringLiteral("waitrow Faktura korygująca VAT"),
                QStringLiteral("picture rozrachunki.png"), QStringLiteral("rowtext Faktura VAT"),
                QStringLiteral("state"), QStringLiteral("menu Dane/Rozlicz dokument..."),
                QStringLiteral("wait Rozliczenie dokumentu"),
                QStringLiteral("waitrow Faktura korygująca VAT"), QStringLiteral("rowtext Faktura korygująca VAT"),
                QStringLiteral("key Space"), QStringLiteral("picture rozliczenie.png"), QStringLiteral("click Zapisz"),
                QStringLiteral("nowindow Rozliczenie dokumentu"), QStringLiteral("waitfront Tarnik"),
                QStringLiteral("rowtext Faktura VAT"), QStringLiteral("state"),
                QStringLiteral("picture rozrachunki-po.png"),
                // The server dialog: the correction unchecked and saved leaves
                // the invoice open, checked again and saved settles it anew.
                QStringLiteral("menu Dane/Rozlicz dokument (serwer)..."), QStringLiteral("wait Rozliczenia (serwer)"),
                QStringLiteral("waitrow Faktura korygująca VAT"), QStringLiteral("rowtext Faktura korygująca VAT"),
                QStringLiteral("key Space"), QStringLiteral("picture rozliczenie-serwer-bez.png"),
                QStringLiteral("click OK"), QStringLiteral("nowindow Rozliczenia (serwer)"),
                QStringLiteral("waitfront Tarnik"), QStringLiteral("rowtext Faktura VAT"), QStringLiteral("state"),
                QStringLiteral("menu Dane/Rozlicz dokument (serwer)..."), QStringLiteral("wait Rozliczenia (serwer)"),
                QStringLiteral("waitrow Faktura korygująca VAT"), QStringLiteral("rowtext Faktura korygująca VAT"),
                QStringLiteral("key Space"), QStringLiteral("picture rozliczenie-serwer.png"), QStringLiteral("click OK"),
                QStringLiteral("nowindow Rozliczenia (serwer)"), QStringLiteral("waitfront Tarnik"),
                // The invoice checked in the list (Space) gets a debt-collection note.
                QStringLiteral("rowtext Faktura VAT"), QStringLiteral("key Space"),
                QStringLiteral("menu Dane/Stwórz notatkę windykacyjną dla zaznaczonych dok..."),
                QStringLiteral("wait Notka windykacyjna"), QStringLiteral("picture notka.png"), QStringLiteral("click OK"),
                QStringLiteral("nowindow Notka windykacyjna"), QStringLiteral("waitfront Tarnik"),
                QStringLiteral("key Ctrl+0"), QStringLiteral("waitfront Tarnik")},
        QStringLiteral("rozrachunki"));
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
    auto admin = AdminConnection();
    // The pair both ways, the correction's value taken off the invoice.
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM rozrach")), QStringLiteral("2")) << trace(d).toStdString();
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT(f.CRozliczone = -k.CKwota, '|', k.CRozliczone = k.CKwota, "
                                           "'|', f.nierozliczony, '|', k.nierozliczony) FROM opng f JOIN opng k ON "
                                           "k.korektaGUID = f.GUID WHERE f.rodzaj = 1 AND k.rodzaj = 3")),
              QStringLiteral("1|1|1|0"));
    // What the window showed after the save is what the server stores.
    const QString remaining = Value(*admin, QStringLiteral("SELECT REPLACE(FORMAT(CKwota - CRozliczone, 2), ',', ' ') "
                                                           "FROM opng WHERE rodzaj = 1")).replace(u'.', u',');
    EXPECT_TRUE(std::any_of(d.states.cbegin(), d.states.cend(), [&](const QString &s) {
        return s.contains(u'|' + remaining + u'|');
    })) << remaining.toStdString() << "\n" << d.states.join(u'\n').toStdString();
    // Unsettled by the server dialog the invoice showed nothing settled (the third state), settled again it is as before.
    ASSERT_GE(d.states.size(), 3) << d.states.join(u'\n').toStdString();
    EXPECT_TRUE(d.states[1].contains(u'|' + remaining + u'|')) << d.states[1].toStdString();
    EXPECT_FALSE(d.states[2].contains(u'|' + remaining + u'|')) << d.states[2].toStdString();
    // The note: one entry for the invoice and its expected payment date today.
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT(COUNT(*), '|', MIN(o.dataplatnosci_oczekiwana) = CURRENT_DATE) "
                                           "FROM log l JOIN opng o ON o.GUID = l.GUIDlink WHERE l.miejsce = 4000 AND "
                                           "l.czynnosc = 9 AND o.rodzaj = 1")),
              QStringLiteral("1|1"))
        << trace(d).toStdString();
}

// A settlement document is typed in the settlements window (Ctrl+7): "Nowy
// dokument rozrachunkowy (RO)..." opens its editor, -200 typed into a
// receivable turns it into its correction, the save lands on the server;
// "Edycja dokumentu..." opens it again, 250 turns it back, and "Rozbij
// płatność na raty" splits it into two instalments the server makes and
// settles with it. On a 1024×600 screen, over a firm of its own.
TEST_F(ProgramDriveSettlements, ASettlementDocumentIsTypedEditedAndSplitIntoInstalments)
{
    const Drive d = run(
        QStringList{QStringLiteral("waitfront Tarnik"), QStringLiteral("key Ctrl+7"),
                    QStringLiteral("waitmenu Dane/Nowy dokument rozrachunkowy (RO)..."),
                    QStringLiteral("menu Dane/Nowy dokument rozrachunkowy (RO)..."),
                    QStringLiteral("wait Dokument rozrachunkowy"), QStringLiteral("choose kontrGUID=POMHURT"),
                    QStringLiteral("field EZaplacono=-200"), QStringLiteral("key Tab"), QStringLiteral("value rodzaj"),
                    QStringLiteral("field nrdokfin=NOTA/1"), QStringLiteral("field opis=Nota za transport"),
                    QStringLiteral("picture nota-ro.png"), QStringLiteral("click Zapisz"),
                    QStringLiteral("nowindow Dokument rozrachunkowy"), QStringLiteral("waitfront Tarnik"),
                    QStringLiteral("choose CBView=Wszystkie"), QStringLiteral("waitrow NOTA/1"),
                    QStringLiteral("rowtext NOTA/1"), QStringLiteral("state"),
                    QStringLiteral("menu Dane/Edycja dokumentu..."), QStringLiteral("wait Dokument rozrachunkowy"),
                    QStringLiteral("field EZaplacono=250"), QStringLiteral("key Tab"), QStringLiteral("value rodzaj"),
                    QStringLiteral("click Zapisz"), QStringLiteral("nowindow Dokument rozrachunkowy"),
                    QStringLiteral("waitfront Tarnik"), QStringLiteral("rowtext NOTA/1"),
                    QStringLiteral("menu Dane/Rozbij płatność na raty"), QStringLiteral("wait Rozbij płatność na raty"),
                    QStringLiteral("field EIloscRat=2"), QStringLiteral("click Dalej >"),
                    QStringLiteral("waitrow NOTA/1/2"), QStringLiteral("picture raty.png"),
                    QStringLiteral("click Zakończ"), QStringLiteral("waitmsg Utworzono rat: 2."),
                    QStringLiteral("key Return"), QStringLiteral("nowindow Rozbij płatność na raty"),
                    QStringLiteral("waitfront Tarnik"), QStringLiteral("waitrow NOTA/1/2"),
                    QStringLiteral("key Ctrl+0"), QStringLiteral("waitfront Tarnik")},
        QStringLiteral("nota-ro"));
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
    // The editor turned the kind as the amount's sign said, both times.
    EXPECT_TRUE(d.out.contains(QStringLiteral("pole rodzaj=RO-WN"))) << trace(d).toStdString();
    EXPECT_TRUE(d.out.contains(QStringLiteral("pole rodzaj=RO WN"))) << trace(d).toStdString();
    auto admin = AdminConnection();
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT(o.rodzaj, '|', o.brutto, '|', o.CRozliczone, '|', k.symbol, "
                                           "'|', o.datadekretacji = o.datawystaw) FROM opng o JOIN kontrah k ON "
                                           "k.GUID = o.kontrGUID WHERE o.nrdokfin = 'NOTA/1'")),
              QStringLiteral("43|250.0000|250.0000|POMHURT|1"))
        << trace(d).toStdString();
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT GROUP_CONCAT(CONCAT(rodzaj, ':', nrdokfin, ':', CKwota) ORDER BY "
                                           "nrdokfin) FROM opng WHERE nrdokfin LIKE 'NOTA/1/%'")),
              QStringLiteral("43:NOTA/1/1:125.0000,43:NOTA/1/2:125.0000,48:NOTA/1/R:-250.0000"));
}

// A saved sale is paid from the settlements window (Ctrl+7): "Stwórz
// spłatę tej operacji" opens the cash editor on a KP of the invoice's whole
// remainder, its save pairs them on the server, and "Edycja dokumentu" on the
// KP's row opens it again in the cash editor. Over a firm of its own.
class ProgramDriveReceivables : public ProgramDrive {};

TEST_F(ProgramDriveReceivables, ASaleIsPaidInCashFromTheSettlementsWindowAndItsKPOpensInTheCashEditor)
{
    const Drive d = run(
        QStringList{QStringLiteral("waitfront Tarnik")} + NewSaleSteps() +
            SalePositionSteps(QStringLiteral("MLK-3.2"), QStringLiteral("2"), QStringLiteral("3,49")) +
            QStringList{QStringLiteral("click Zamknij"), QStringLiteral("waitfront Dokument"),
                        QStringLiteral("waitrow MLK-3.2"), QStringLiteral("click Zapisz"),
                        QStringLiteral("waitmsg Zapisano dokument"), QStringLiteral("key Return"),
                        QStringLiteral("nowindow Dokument"), QStringLiteral("waitfront Tarnik"),
                        QStringLiteral("key Ctrl+7"), QStringLiteral("waitrow Faktura VAT"),
                        QStringLiteral("rowtext Faktura VAT"), QStringLiteral("menu Dane/Stwórz spłatę tej operacji"),
                        QStringLiteral("wait Dokument kasowy"), QStringLiteral("picture splata.png"),
                        QStringLiteral("click Zapisz"), QStringLiteral("nowindow Dokument kasowy"),
                        QStringLiteral("waitfront Tarnik"), QStringLiteral("choose CBView=Wszystkie"),
                        QStringLiteral("waitrow Kasa przyjmie"), QStringLiteral("picture rozrachunki-kp.png"),
                        QStringLiteral("rowtext Kasa przyjmie"), QStringLiteral("menu Dane/Edycja dokumentu..."),
                        QStringLiteral("wait Dokument kasowy"), QStringLiteral("picture kp-edycja.png"),
                        QStringLiteral("click Anuluj"), QStringLiteral("nowindow Dokument kasowy"),
                        QStringLiteral("waitfront Tarnik"), QStringLiteral("key Ctrl+0"),
                        QStringLiteral("waitfront Tarnik")},
        QStringLiteral("splata"));
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
    auto admin = AdminConnection();
    // One KP of the invoice's gross, paired both ways, the invoice settled.
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT(COUNT(*), '|', MIN(k.zaplacono = f.CKwota), '|', "
                                           "MIN(f.CRozliczone = f.CKwota), '|', MIN(f.nierozliczony)) FROM opng f JOIN "
                                           "opng k ON k.rodzaj = 20 WHERE f.rodzaj = 1")),
              QStringLiteral("1|1|1|0"))
        << trace(d).toStdString();
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM rozrach r JOIN opng k ON k.GUID = r.idnoper AND "
                                           "k.rodzaj = 20 JOIN opng f ON f.GUID = r.idnoper2 AND f.rodzaj = 1")),
              QStringLiteral("1"));
}

// A cash sale typed in the document window is offered its KP before the
// save; answered Yes, the save makes the KP on the server in its own
// transaction, paired with the sale, at the desk whose report the day's
// first cash receipt opened in the cash register. The settlements window
// then lists the sale's KP. Over a firm of its own; KASZUBY pays in cash.
class ProgramDriveCashSale : public ProgramDrive {};

TEST_F(ProgramDriveCashSale, ACashSaleSavedInTheDocumentWindowGetsItsKPOnTheServer)
{
    auto admin = AdminConnection();
    admin->ExecuteDirect(QStringLiteral("DELETE FROM IReg WHERE IdKey = 'Sprzedaz rozlicz automatycznie przy zapisie'"));
    admin->ExecuteDirect(QStringLiteral("INSERT INTO IReg (GUID, IdPath, IdKey, Rok, IdVal, SecureLevel, ValueI) VALUES "
                                        "(UUID(), 'Kelt\\\\SYSTEM\\\\SORVAN\\\\Rozrachunki', "
                                        "'Sprzedaz rozlicz automatycznie przy zapisie', 0, 1, 0, 1)"));
    QStringList sale = NewSaleSteps();
    for (QString &line : sale)
        line.replace(QStringLiteral("POMHURT"), QStringLiteral("KASZUBY"));
    const Drive d = run(
        QStringList{QStringLiteral("waitfront Tarnik"), QStringLiteral("key Ctrl+5"), QStringLiteral("waitfront Tarnik"),
                    QStringLiteral("key Ctrl+N"), QStringLiteral("wait Dokument kasowy"),
                    QStringLiteral("field Kwota=10,00"), QStringLiteral("field opis=Otwarcie dnia"),
                    QStringLiteral("click Zapisz"), QStringLiteral("nowindow Dokument kasowy"),
                    QStringLiteral("waitfront Tarnik")} +
            sale + SalePositionSteps(QStringLiteral("MLK-3.2"), QStringLiteral("2"), QStringLiteral("3,49")) +
            QStringList{QStringLiteral("click Zamknij"), QStringLiteral("waitfront Dokument"),
                        QStringLiteral("waitrow MLK-3.2"), QStringLiteral("click Zapisz"),
                        QStringLiteral("waitmsg Czy chcesz automatycznie stworzyć dokument KP"),
                        QStringLiteral("picture pytanie-kp.png"), QStringLiteral("click Tak"),
                        QStringLiteral("waitmsg Zapisano dokument"), QStringLiteral("key Return"),
                        QStringLiteral("nowindow Dokument"), QStringLiteral("waitfront Tarnik"),
                        QStringLiteral("key Ctrl+7"), QStringLiteral("waitfront Tarnik"),
                        QStringLiteral("choose CBView=Wszystkie"), QStringLiteral("waitrow Kasa przyjmie"),
                        QStringLiteral("picture rozrachunki-kp.png"), QStringLiteral("key Ctrl+0"),
                        QStringLiteral("waitfront Tarnik")},
        QStringLiteral("kp-przy-zapisie"));
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
    // The sale's KP: the whole gross, paired both ways, the sale settled, at
    // the desk of the day's first receipt; no request left behind.
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT(COUNT(*), '|', MIN(k.zaplacono = f.CKwota), '|', "
                                           "MIN(f.CRozliczone = f.CKwota), '|', MIN(f.nierozliczony), '|', "
                                           "MIN(k.nrkasy = p.nrkasy), '|', MIN(k.nrraportu = p.nrraportu)) FROM opng f "
                                           "JOIN rozrach r ON r.idnoper2 = f.GUID JOIN opng k ON k.GUID = r.idnoper AND "
                                           "k.rodzaj = 20 JOIN opng p ON p.rodzaj = 20 AND p.opis = 'Otwarcie dnia' "
                                           "WHERE f.rodzaj = 1")),
              QStringLiteral("1|1|1|0|1|1"))
        << trace(d).toStdString();
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM opng WHERE rodzaj = 20")), QStringLiteral("2"));
}

// The settlements window opened and switched to a view as at a date, at the
// large font on a low screen (its caption bar names the view, see the pictures).
TEST_F(ProgramDriveCashSale, TheSettlementsWindowsCaptionNamesTheViewsDateAtTheLargeFont)
{
    const Drive d = run({QStringLiteral("waitfront Tarnik"), QStringLiteral("key Ctrl+7"),
                         QStringLiteral("waitfront Tarnik"), QStringLiteral("sleep 500"),
                         QStringLiteral("picture aktualne.png"), QStringLiteral("choose CBView=Nierozliczone na dzień"),
                         QStringLiteral("sleep 500"), QStringLiteral("picture na-dzien.png"), QStringLiteral("key Ctrl+0"),
                         QStringLiteral("waitfront Tarnik")},
                        QStringLiteral("rozrachunki-na-dzien"), 144);
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
}

// A supplier's invoice is paid by transfer from the settlements window
// (Ctrl+7): "Eksport przelewów elektronicznych..." lets the user tick it,
// asks about its account that could not be checked online, offers the
// split-payment step and the own bank account, shows the transfer for
// review and writes the Elixir-O file where the user typed; the server marks
// the invoice as sent and leaves it in settlements. Over a firm of its own.
class ProgramDriveTransfers : public ProgramDrive {};

TEST_F(ProgramDriveTransfers, ASuppliersInvoiceIsExportedToTheBanksFileFromTheSettlementsWindow)
{
    auto admin = AdminConnection();
    admin->ExecuteDirect(QStringLiteral(
        "INSERT INTO opng SET GUID = '{D1830000-0000-4000-8000-000000000001}', rodzaj = 5, CWN = 0, CKwota = 123.45, "
        "CKwotaWal = 123.45, kurs_rozliczen = 1, brutto = 123.45, netto = 100.37, vat = 23.08, nrdokfin = 'FZ/DEMO/1', "
        "datawystaw = CURRENT_DATE, dataplatnosci = CURRENT_DATE + INTERVAL 7 DAY, "
        "platnikGUID = '{D1510000-0000-4000-8000-000000000001}', kontrGUID = '{D1510000-0000-4000-8000-000000000001}', "
        "KontrNazwa = 'Bałtycki Metal Sp. z o.o.', rozrachunek = 1, nierozliczony = 2"));
    const QString file = home.filePath(QStringLiteral("przelewy.txt"));
    const QStringList steps{QStringLiteral("waitfront Tarnik"), QStringLiteral("key Ctrl+7"), QStringLiteral("waitrow FZ/DEMO/1"),
                    QStringLiteral("rowtext FZ/DEMO/1"),
                    QStringLiteral("menu Dane/Eksport przelewów elektronicznych..."),
                    QStringLiteral("wait Wybierz dokumenty do przelewów"), QStringLiteral("waitrow FZ/DEMO/1"),
                    QStringLiteral("rowtext FZ/DEMO/1"), QStringLiteral("key Space"),
                    QStringLiteral("picture wybor.png"), QStringLiteral("click OK"),
                    QStringLiteral("waitmsg nie przeszedł weryfikacji"), QStringLiteral("click Tak"),
                    QStringLiteral("waitmsg ETAP II"), QStringLiteral("key Return"),
                    QStringLiteral("wait Zaznacz dokumenty typu Split Payment"), QStringLiteral("picture split.png"),
                    QStringLiteral("click OK"), QStringLiteral("sleep 500"), QStringLiteral("picture konto.png"),
                    QStringLiteral("click OK"), QStringLiteral("wait Edycja pozycji eksportu do banku"),
                    QStringLiteral("waitrow FZ/DEMO/1"), QStringLiteral("picture edycja.png"), QStringLiteral("click OK"),
                    QStringLiteral("sleep 1500"), QStringLiteral("windows"), QStringLiteral("picture plik.png"),
                    QStringLiteral("key Ctrl+A"), QStringLiteral("type ") + file, QStringLiteral("key Return"),
                    QStringLiteral("waitmsg Dane zapisane w:"), QStringLiteral("key Return"),
                    QStringLiteral("waitfront Tarnik"), QStringLiteral("key Ctrl+0"), QStringLiteral("waitfront Tarnik")};
    // Then the invoice's transfer status is taken back by hand (Zmień status przelewu).
    const QStringList status{QStringLiteral("rowtext FZ/DEMO/1"),
                             QStringLiteral("menu Dane/Zmień status przelewu/dla wskazanego"),
                             QStringLiteral("waitmsg zmodyfikować status przelewu"), QStringLiteral("key Return"),
                             QStringLiteral("waitmsg SKASOWAĆ stan wysłania"), QStringLiteral("key Return"),
                             QStringLiteral("wait Wybierz nowy status przelewu"), QStringLiteral("picture status.png"),
                             QStringLiteral("click OK"), QStringLiteral("waitfront Tarnik")};
    QStringList first = steps;
    first.insert(first.size() - 2, status.join(u'\n'));
    const Drive d = run(first.join(u'\n').split(u'\n'), QStringLiteral("przelewy"));
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
    // The file: one Elixir-O line in Windows-1250, dated the invoice's payment date.
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << trace(d).toStdString();
    const QString due = Value(*admin, QStringLiteral("SELECT DATE_FORMAT(CURRENT_DATE + INTERVAL 7 DAY, '%Y%m%d')"));
    const QByteArray expected = QStringEncoder("windows-1250")(
        QStringLiteral("110,%1,12345,34567890,0,\"12345678901234567890123456\",\"61109010140000071219812874\","
                       "\"Tarnik Demo Sp. z o.o.|ul. Przemysłowa 12|33-100 Tarnów|\",\"Bałtycki Metal Sp. z o.o.|"
                       "ul. Grunwaldzka 102|80-244 Gdańsk|\",0,10901014,\"FZ/DEMO/1|||\",\"\",\"\",\"51\",\"\"\r\n")
            .arg(due));
    EXPECT_EQ(written.readAll(), expected);
    // Marked as sent from the own account by the server (still in
    // settlements), then taken back by hand: not sent, no bank.
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT(status_przelewu, '|', wyslano_przelew, '|', rozrachunek, '|', "
                                           "CRozliczone) FROM opng WHERE nrdokfin = 'FZ/DEMO/1'")),
              QStringLiteral("0|0|1|0.0000"));
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM log WHERE miejsce = 4000 AND czynnosc = 121")),
              QStringLiteral("1"));
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM log WHERE miejsce = 3 AND czynnosc = 3")),
              QStringLiteral("1"));
    // The same road at the large font (its pictures), the invoice not sent again.
    QFile::remove(file);
    const Drive large = run(steps, QStringLiteral("przelewy-duze"), 144);
    ASSERT_TRUE(large.finished) << trace(large).toStdString();
    EXPECT_TRUE(large.faults().isEmpty()) << trace(large).toStdString();
    written.close();
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), expected);
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT(status_przelewu, '|', wyslano_przelew) FROM opng WHERE "
                                           "nrdokfin = 'FZ/DEMO/1'")),
              QStringLiteral("2|1"));
}

// The orders register (Ctrl+3) over the demo firm's orders: the customers'
// orders not realised yet, another view chosen in the drop-down, the
// current order's remarks and counterparty card, its realisation (F9) into a
// goods issue note on the document window, saved, which realises the order's
// line on the server, and its close asked and made by the server; a new order asks its kind and is typed in
// the order editors and saved. At the normal and the large font.
class ProgramDriveOrders : public ProgramDrive {};

TEST_F(ProgramDriveOrders, TheSupplierNotebookRegistersTheSupplierOrderForTheQuantityTyped)
{
    auto admin = AdminConnection();
    const QString before = Value(*admin, QStringLiteral("SELECT COUNT(*) FROM zmng"));
    const Drive d = run(
        {QStringLiteral("waitfront Tarnik"), QStringLiteral("key Shift+Ctrl+3"), QStringLiteral("waitrow MLK-3.2"),
         QStringLiteral("picture notatnik.png"), QStringLiteral("tool Odśwież"),
         QStringLiteral("wait Notatnik zamówień - rodzaj i filtry"), QStringLiteral("picture rodzaj.png"),
         QStringLiteral("choose CBKind=Zamówienia interwencyjne"), QStringLiteral("click OK"),
         QStringLiteral("waitfront Tarnik"), QStringLiteral("waitrow MLK-3.2"), QStringLiteral("rowtext MLK-3.2"),
         QStringLiteral("cell Ilość PU=12"), QStringLiteral("key Ctrl+B"),
         QStringLiteral("waitmsg Wybierz magazyn dla zamówienia"), QStringLiteral("click OK"),
         QStringLiteral("waitmsg Zamówienie 1 z 1 do dostawcy POMHURT"), QStringLiteral("picture zamowienie.png"),
         // "Zarejestruj" saves the supplier order under the server's number.
         QStringLiteral("click Zarejestruj"), QStringLiteral("waitmsg Zarejestrowano zamówienia do dostawców"),
         QStringLiteral("key Return"), QStringLiteral("waitfront Tarnik"), QStringLiteral("picture po.png")},
        QStringLiteral("notatnik-144"), 144);
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM zmng")).toInt(), before.toInt() + 1)
        << trace(d).toStdString();
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT(N.rodzaj, '|', K.symbol, '|', P.towrsymb, '|', P.ilosc) "
                                           "FROM zmng N JOIN kontrah K ON K.GUID = N.kontrGUID JOIN zmpo P ON "
                                           "P.idnng = N.GUID ORDER BY N.idn DESC LIMIT 1")),
              QStringLiteral("28|POMHURT|MLK-3.2|12.0000"))
        << trace(d).toStdString();
    // The next run of the drive finds the demo's orders only.
    admin->ExecuteDirect(QStringLiteral("DELETE P, N FROM zmng N JOIN zmpo P ON P.idnng = N.GUID WHERE N.idn = "
                                        "(SELECT MAX(idn) FROM (SELECT idn FROM zmng) x)"));
}

// The notebook's dock shows the current item's open supplier order, and
// F8 opens the item's order turnover over the same order.
TEST_F(ProgramDriveOrders, TheSupplierNotebookShowsTheItemsOpenSupplierOrdersAndItsOrderTurnover)
{
    const Drive d = run(
        {QStringLiteral("waitfront Tarnik"), QStringLiteral("key Shift+Ctrl+3"), QStringLiteral("waitrow MLK-3.2"),
         QStringLiteral("rowtext BLA-ST-2"), QStringLiteral("waitrow ZM DD/000001/2026"),
         QStringLiteral("picture notatnik-zamowienia.png"), QStringLiteral("key F8"),
         QStringLiteral("waitfront Obroty zamówień"), QStringLiteral("waitrow ZM DD/000001/2026"),
         QStringLiteral("picture obroty-towaru.png"), QStringLiteral("key Escape"), QStringLiteral("waitfront Tarnik"),
         QStringLiteral("waitrow BLA-ST-2")},
        QStringLiteral("notatnik-obroty"), 96);
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
}

TEST_F(ProgramDriveOrders, AnOrderIsRealisedIntoADocumentAndClosedInTheOrdersRegister)
{
    for (const int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        const QString name = QStringLiteral("zamowienia-%1").arg(dpi);
        const Drive d = run(
            {QStringLiteral("waitfront Tarnik"), QStringLiteral("key Ctrl+3"),
             QStringLiteral("waitrow ZM OO/000001/2026"), QStringLiteral("picture zamowienia.png"),
             QStringLiteral("choose CBView=Wszystkie zamówienia i oferty"), QStringLiteral("waitrow ZM DD/000001/2026"),
             QStringLiteral("choose CBView=do dost. wszystkie"), QStringLiteral("waitrow ZM DD/000001/2026"),
             QStringLiteral("waitnorow ZM OF/000001/2026"), QStringLiteral("picture do-dostawcy.png"),
             QStringLiteral("choose CBView=od odb. niezrealizowane"), QStringLiteral("waitrow ZM OO/000001/2026"),
             QStringLiteral("rowtext ZM OO/000001/2026"), QStringLiteral("menu Dane/Pokaż uwagi"),
             QStringLiteral("waitmsg Dostawa do magazynu klienta"), QStringLiteral("key Return"),
             QStringLiteral("menu Dane/Przejdź na kartę kontrahenta"), QStringLiteral("waitrow BALTMET"),
             QStringLiteral("picture kontrahent.png"), QStringLiteral("key Ctrl+3"),
             QStringLiteral("waitrow ZM OO/000001/2026"), QStringLiteral("rowtext ZM OO/000001/2026"),
             // F9: the price-copy choice, the wizard's kind (a goods issue
             // note), the document filled from the order; the gloves out of
             // stock are left out and the milk is issued.
             QStringLiteral("key F9"), QStringLiteral("waitmsg Wybierz sposoby przepisywania cen"),
             QStringLiteral("picture ceny.png"), QStringLiteral("click OK"),
             QStringLiteral("waitfront Podaj datę wystawienia dokumentu"), QStringLiteral("picture data.png"),
             QStringLiteral("click OK"), QStringLiteral("waitmsg Wybór operacji"),
             QStringLiteral("waitrow MG WZ"), QStringLiteral("picture kreator.png"), QStringLiteral("click Zakończ"),
             QStringLiteral("waitfront Dokument"), QStringLiteral("waitmsg Kontrahent: BALTMET"),
             QStringLiteral("picture dokument.png"), QStringLiteral("click Pokaż pozycje"),
             QStringLiteral("waitfront Pozycje dokumentu"), QStringLiteral("waitrow RKW-ROB-L"),
             QStringLiteral("picture pozycje-realizacji.png"), QStringLiteral("rowtext RKW-ROB-L"),
             QStringLiteral("key Ctrl+Delete"), QStringLiteral("waitnorow RKW-ROB-L"), QStringLiteral("waitrow MLK-3.2"),
             QStringLiteral("click Zamknij"), QStringLiteral("waitfront Dokument"), QStringLiteral("click Zapisz"),
             QStringLiteral("waitmsg Zapisano dokument"), QStringLiteral("key Return"), QStringLiteral("nowindow Dokument"),
             QStringLiteral("waitfront Tarnik"), QStringLiteral("waitrow ZM OO/000001/2026"),
             QStringLiteral("rowtext ZM OO/000001/2026"), QStringLiteral("picture zrealizowane.png"),
             QStringLiteral("menu Dane/Zamykanie/Zamknij zamowienie"),
             QStringLiteral("waitmsg Czy chcesz zamknąć to zamówienie"), QStringLiteral("click Tak"),
             QStringLiteral("waitfront Tarnik"), QStringLiteral("key Insert"),
             QStringLiteral("waitmsg Nowe zamówienie - rodzaj"), QStringLiteral("picture rodzaj.png"),
             // The new order's editors: its first position typed by the
             // goods' symbol, found and taken, then the order saved.
             QStringLiteral("click OK"), QStringLiteral("waitfront Pozycje dokumentu"), QStringLiteral("type MLK"),
             QStringLiteral("waitfront Wybór towaru"), QStringLiteral("picture wybor-towaru.png"),
             QStringLiteral("key Return"), QStringLiteral("waitfront Pozycje dokumentu"),
             QStringLiteral("waitrow MLK-3.2"), QStringLiteral("picture nowe-pozycje.png"), QStringLiteral("click Zamknij"),
             QStringLiteral("waitfront Zamówienie"), QStringLiteral("picture nowe-zamowienie.png"),
             QStringLiteral("click BtnZapiszZamknij"), QStringLiteral("waitfront Tarnik"), QStringLiteral("picture po.png")},
            name, dpi);
        ASSERT_TRUE(d.finished) << trace(d).toStdString();
        EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
        auto admin = AdminConnection();
        // The saved goods issue note realises the milk's line whole and
        // leaves the gloves' line open.
        EXPECT_EQ(Value(*admin, QStringLiteral("SELECT GROUP_CONCAT(CONCAT(p.towrsymb, '=', CAST(p.zrealizowano AS "
                                               "DECIMAL(9,2))) ORDER BY p.towrsymb) FROM zmpo p JOIN zmng z ON z.GUID = "
                                               "p.idnng WHERE z.nrzamw = 'ZM OO/000001/2026'")),
                  QStringLiteral("MLK-3.2=5.00,RKW-ROB-L=0.00"))
            << trace(d).toStdString();
        EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT_WS('|', h.rodzaj, h.kontrsymbol, COUNT(*), "
                                               "CAST(SUM(o.ilosc) AS DECIMAL(9,2))) FROM opng h JOIN oppo o ON o.GUIDNg = "
                                               "h.GUID JOIN zmpo p ON p.GUID = o.GUIDzm JOIN zmng z ON z.GUID = p.idnng "
                                               "WHERE z.nrzamw = 'ZM OO/000001/2026' AND h.deleted = 0 GROUP BY h.GUID "
                                               "ORDER BY h.idn DESC LIMIT 1")),
                  QStringLiteral("10|BALTMET|1|5.00"))
            << trace(d).toStdString();
        // The price came from the order's line (the offered choice: its
        // price at today's rate), as the document stores it.
        EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT_WS('|', CAST(o.cenanet AS DECIMAL(9,2)), CAST(h.netto AS "
                                               "DECIMAL(9,2))) FROM opng h JOIN oppo o ON o.GUIDNg = h.GUID WHERE "
                                               "o.towrsymb = 'MLK-3.2' AND o.GUIDzm <> '' ORDER BY h.idn DESC LIMIT 1")),
                  QStringLiteral("3.49|17.45"))
            << trace(d).toStdString();
        EXPECT_EQ(Value(*admin, QStringLiteral("SELECT status FROM zmng WHERE nrzamw = 'ZM OO/000001/2026'")),
                  QStringLiteral("8"))
            << trace(d).toStdString();
        EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM log WHERE miejsce = 3000 AND info = "
                                               "'Zamknięcie zamówienia'")),
                  QStringLiteral("1"));
        // The new order is stored with its number and the server's figures.
        EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT_WS('|', COUNT(*), SUM(h.nrzamw <> ''), SUM(h.ilepoz = 1)) "
                                               "FROM zmng h WHERE h.GUID NOT REGEXP '^[{]D(1050|2131)' AND EXISTS (SELECT 1 FROM zmpo "
                                               "p WHERE p.idnng = h.GUID AND p.towrsymb = 'MLK-3.2')")),
                  QStringLiteral("1|1|1"))
            << trace(d).toStdString();
        // The next run starts from the demo's open order again.
        admin->ExecuteDirect(QStringLiteral("DELETE FROM zmng WHERE GUID NOT REGEXP '^[{]D(1050|2131)'"));
        admin->ExecuteDirect(QStringLiteral("UPDATE zmng SET status = 0 WHERE nrzamw = 'ZM OO/000001/2026'"));
        admin->ExecuteDirect(QStringLiteral("UPDATE zmpo p JOIN zmng z ON z.GUID = p.idnng SET p.zrealizowano = 0 "
                                            "WHERE z.nrzamw = 'ZM OO/000001/2026'"));
        admin->ExecuteDirect(QStringLiteral("DELETE FROM log WHERE miejsce = 3000"));
    }
}

// The partial realisation from the orders register (Dane/Realizacja
// częściowa zamówiena): the gloves left out by Space, the milk's quantity
// typed down to 3, "Stwórz dokument", the price choice, the date and the
// wizard's kind, then the document window with the chosen line only,
// saved, which realises 3 of the milk on the server. At the normal and the
// large font, on the drive's 1024×600 screen.
TEST_F(ProgramDriveOrders, AnOrderIsRealisedInPartThroughThePartialDialog)
{
    for (const int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        const QString name = QStringLiteral("czesciowa-%1").arg(dpi);
        const Drive d = run({QStringLiteral("waitfront Tarnik"),
                             QStringLiteral("key Ctrl+3"),
                             QStringLiteral("waitrow ZM OO/000001/2026"),
                             QStringLiteral("rowtext ZM OO/000001/2026"),
                             QStringLiteral("menu Dane/Realizacja częściowa zamówiena"),
                             QStringLiteral("waitfront Realizacja zaznaczonych pozycji zamówienia"),
                             QStringLiteral("waitrow RKW-ROB-L"),
                             QStringLiteral("picture pozycje.png"),
                             QStringLiteral("rowtext RKW-ROB-L"),
                             QStringLiteral("key Space"),
                             QStringLiteral("rowtext MLK-3.2"),
                             QStringLiteral("cell Do realizacji=3"),
                             QStringLiteral("picture wybrane.png"),
                             QStringLiteral("click Stwórz dokument"),
                             QStringLiteral("waitmsg Wybierz sposoby przepisywania cen"),
                             QStringLiteral("click OK"),
                             QStringLiteral("waitfront Podaj datę wystawienia dokumentu"),
                             QStringLiteral("click OK"),
                             QStringLiteral("waitmsg Wybór operacji"),
                             QStringLiteral("waitrow MG WZ"),
                             QStringLiteral("click Zakończ"),
                             QStringLiteral("waitfront Dokument"),
                             QStringLiteral("waitmsg Kontrahent: BALTMET"),
                             QStringLiteral("picture dokument.png"),
                             QStringLiteral("click Pokaż pozycje"),
                             QStringLiteral("waitfront Pozycje dokumentu"),
                             QStringLiteral("waitrow MLK-3.2"),
                             QStringLiteral("waitnorow RKW-ROB-L"),
                             QStringLiteral("picture pozycje-dokumentu.png"),
                             QStringLiteral("click Zamknij"),
                             QStringLiteral("waitfront Dokument"),
                             QStringLiteral("click Zapisz"),
                             QStringLiteral("waitmsg Zapisano dokument"),
                             QStringLiteral("key Return"),
                             QStringLiteral("nowindow Dokument"),
                             QStringLiteral("waitfront Tarnik"),
                             QStringLiteral("waitrow ZM OO/000001/2026"),
                             QStringLiteral("picture po.png")},
                            name, dpi);
        ASSERT_TRUE(d.finished) << trace(d).toStdString();
        EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
        auto admin = AdminConnection();
        EXPECT_EQ(Value(*admin,
                        QStringLiteral("SELECT GROUP_CONCAT(CONCAT(p.towrsymb, '=', CAST(p.zrealizowano AS "
                                       "DECIMAL(9,2))) ORDER BY p.towrsymb) FROM zmpo p JOIN zmng z ON z.GUID = "
                                       "p.idnng WHERE z.nrzamw = 'ZM OO/000001/2026'")),
                  QStringLiteral("MLK-3.2=3.00,RKW-ROB-L=0.00"))
            << trace(d).toStdString();
        EXPECT_EQ(Value(*admin,
                        QStringLiteral("SELECT CONCAT_WS('|', h.rodzaj, h.kontrsymbol, COUNT(*), "
                                       "CAST(SUM(o.ilosc) AS DECIMAL(9,2)), CAST(h.netto AS DECIMAL(9,2))) FROM opng h "
                                       "JOIN oppo o ON o.GUIDNg = h.GUID JOIN zmpo p ON p.GUID = o.GUIDzm JOIN zmng z "
                                       "ON z.GUID = p.idnng WHERE z.nrzamw = 'ZM OO/000001/2026' AND h.deleted = 0 "
                                       "GROUP BY h.GUID ORDER BY h.idn DESC LIMIT 1")),
                  QStringLiteral("10|BALTMET|1|3.00|10.47"))
            << trace(d).toStdString();
        // No working rows are left behind.
        EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM %1._oppo_m").arg(Auth())), QStringLiteral("0"));
        admin->ExecuteDirect(QStringLiteral("UPDATE zmpo p JOIN zmng z ON z.GUID = p.idnng SET p.zrealizowano = 0 "
                                            "WHERE z.nrzamw = 'ZM OO/000001/2026'"));
    }
}

// The collective realisation from the orders register (Dane/Realizacja
// zbiorcza  zamówień): the customer's open lines offered, the gloves out
// of stock unticked by Space, the price choice and the wizard's kind; the
// server saves the goods issue note of the milk, which opens in the
// document window and is saved again there. At the normal and the large
// font, on the drive's 1024×600 screen.
TEST_F(ProgramDriveOrders, OrdersAreRealisedTogetherThroughTheCollectiveDialog)
{
    for (const int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        const QString name = QStringLiteral("zbiorcza-%1").arg(dpi);
        const Drive d = run({QStringLiteral("waitfront Tarnik"),
                             QStringLiteral("key Ctrl+3"),
                             QStringLiteral("waitrow ZM OO/000001/2026"),
                             QStringLiteral("rowtext ZM OO/000001/2026"),
                             QStringLiteral("menu Dane/Realizacja zbiorcza  zamówień"),
                             QStringLiteral("waitfront Realizacja zbiorcza zamówień"),
                             QStringLiteral("waitrow RKW-ROB-L"),
                             QStringLiteral("picture pozycje.png"),
                             QStringLiteral("rowtext RKW-ROB-L"),
                             QStringLiteral("key Space"),
                             QStringLiteral("picture wybrane.png"),
                             QStringLiteral("click OK"),
                             QStringLiteral("waitmsg Wybierz sposoby przepisywania cen"),
                             QStringLiteral("click OK"),
                             QStringLiteral("waitmsg Wybór operacji"),
                             QStringLiteral("waitrow MG WZ"),
                             QStringLiteral("click Zakończ"),
                             QStringLiteral("waitfront Dokument"),
                             QStringLiteral("waitmsg Kontrahent: BALTMET"),
                             QStringLiteral("picture dokument.png"),
                             QStringLiteral("click Zapisz"),
                             QStringLiteral("waitmsg Zapisano dokument"),
                             QStringLiteral("key Return"),
                             QStringLiteral("nowindow Dokument"),
                             QStringLiteral("waitfront Tarnik"),
                             QStringLiteral("waitrow ZM OO/000001/2026"),
                             QStringLiteral("picture po.png")},
                            name, dpi);
        ASSERT_TRUE(d.finished) << trace(d).toStdString();
        EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
        auto admin = AdminConnection();
        EXPECT_EQ(Value(*admin,
                        QStringLiteral("SELECT GROUP_CONCAT(CONCAT(p.towrsymb, '=', CAST(p.zrealizowano AS "
                                       "DECIMAL(9,2))) ORDER BY p.towrsymb) FROM zmpo p JOIN zmng z ON z.GUID = "
                                       "p.idnng WHERE z.nrzamw = 'ZM OO/000001/2026'")),
                  QStringLiteral("MLK-3.2=5.00,RKW-ROB-L=0.00"))
            << trace(d).toStdString();
        EXPECT_EQ(Value(*admin,
                        QStringLiteral("SELECT CONCAT_WS('|', h.rodzaj, h.kontrsymbol, h.nrdokmag <> '', COUNT(*), "
                                       "CAST(SUM(o.ilosc) AS DECIMAL(9,2)), CAST(h.netto AS DECIMAL(9,2))) FROM opng h "
                                       "JOIN oppo o ON o.GUIDNg = h.GUID JOIN zmpo p ON p.GUID = o.GUIDzm JOIN zmng z "
                                       "ON z.GUID = p.idnng WHERE z.nrzamw = 'ZM OO/000001/2026' AND h.deleted = 0 "
                                       "GROUP BY h.GUID ORDER BY h.idn DESC LIMIT 1")),
                  QStringLiteral("10|BALTMET|1|1|5.00|17.45"))
            << trace(d).toStdString();
        // The carrier of the wizard's choice and every copy are gone.
        EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM %1._ng_e_copies").arg(Auth())),
                  QStringLiteral("0"));
        admin->ExecuteDirect(QStringLiteral("UPDATE zmpo p JOIN zmng z ON z.GUID = p.idnng SET p.zrealizowano = 0 "
                                            "WHERE z.nrzamw = 'ZM OO/000001/2026'"));
    }
}

// The collective edit of the order lines (Dane/Edycja zbiorcza pozycji
// zamówień): the milk's shift number typed and written into its line by
// the server; then the pending document of the open order (Dane/Tworzenie
// dok. oczekującego do zam.): the order ticked, its draft invoice made on
// the server and exported through its printout. At the normal and the
// large font.
TEST_F(ProgramDriveOrders, TheCollectiveEditAndThePendingDocumentFromTheOrdersRegister)
{
    for (const int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        const Drive d = run({QStringLiteral("waitfront Tarnik"),
                             QStringLiteral("key Ctrl+3"),
                             QStringLiteral("waitrow ZM OO/000001/2026"),
                             QStringLiteral("rowtext ZM OO/000001/2026"),
                             QStringLiteral("menu Dane/Edycja zbiorcza pozycji zamówień"),
                             QStringLiteral("waitfront Edycja zbiorcza zamówień"),
                             QStringLiteral("waitrow MLK-3.2"),
                             QStringLiteral("rowtext MLK-3.2"),
                             QStringLiteral("cell Nr zmiany=Z-7"),
                             QStringLiteral("picture edycja.png"),
                             QStringLiteral("click OK"),
                             QStringLiteral("waitfront Tarnik"),
                             QStringLiteral("menu Dane/Tworzenie dok. oczekującego do zam."),
                             QStringLiteral("waitfront Tworzenie dok. oczekującego do zam"),
                             QStringLiteral("waitrow ZM OO/000001/2026"),
                             QStringLiteral("rowtext ZM OO/000001/2026"),
                             QStringLiteral("key Space"),
                             QStringLiteral("picture oczekujace.png"),
                             QStringLiteral("click OK"),
                             QStringLiteral("waitfront Tarnik"),
                             QStringLiteral("picture po.png")},
                            QStringLiteral("oczekujace-%1").arg(dpi), dpi);
        ASSERT_TRUE(d.finished) << trace(d).toStdString();
        EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
        auto admin = AdminConnection();
        EXPECT_EQ(
            Value(*admin,
                  QStringLiteral("SELECT GROUP_CONCAT(CONCAT(p.towrsymb, '=', p.nr_zmiany) ORDER BY p.towrsymb) "
                                 "FROM zmpo p JOIN zmng z ON z.GUID = p.idnng WHERE z.nrzamw = 'ZM OO/000001/2026'")),
            QStringLiteral("MLK-3.2=Z-7,RKW-ROB-L="))
            << trace(d).toStdString();
        // The draft invoice of what is left of both lines; nothing realised.
        EXPECT_EQ(
            Value(*admin,
                  QStringLiteral("SELECT CONCAT_WS('|', h.rodzaj, h.tymczasowa, h.kontrsymbol, COUNT(*), "
                                 "CAST(SUM(o.ilosc) AS DECIMAL(9,2))) FROM opng h JOIN oppo o ON o.GUIDNg = h.GUID "
                                 "JOIN zmpo p ON p.GUID = o.GUIDzm JOIN zmng z ON z.GUID = p.idnng WHERE z.nrzamw = "
                                 "'ZM OO/000001/2026' AND h.deleted = 0 AND h.tymczasowa = 1 GROUP BY h.GUID")),
            QStringLiteral("1|1|BALTMET|2|9.00"))
            << trace(d).toStdString();
        EXPECT_EQ(Value(*admin,
                        QStringLiteral("SELECT SUM(p.zrealizowano) FROM zmpo p JOIN zmng z ON z.GUID = p.idnng WHERE "
                                       "z.nrzamw = 'ZM OO/000001/2026'"))
                      .toDouble(),
                  0.0);
        admin->ExecuteDirect(QStringLiteral("UPDATE zmpo SET nr_zmiany = ''"));
        admin->ExecuteDirect(QStringLiteral("UPDATE opng SET deleted = 1 WHERE tymczasowa = 1"));
    }
}

// The realisability of the customer's open order from the orders register
// (Dane/Sprawdź realizowalność zamówienia): both lines with the stock the
// demo holds; and the goods register's "Zamówienia towaru..." (F8) opening
// the order turnover of the milk. At the normal and the large font.
TEST_F(ProgramDriveOrders, TheRealisabilityAndTheGoodsOrderTurnoverOpenFromTheRegisters)
{
    for (const int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        const Drive d = run(
            {QStringLiteral("waitfront Tarnik"), QStringLiteral("key Ctrl+3"), QStringLiteral("waitrow ZM OO/000001/2026"),
             QStringLiteral("rowtext ZM OO/000001/2026"),
             QStringLiteral("menu Dane/Sprawdź realizowalność zamówienia"),
             QStringLiteral("waitfront Zamówienia - pozycje"), QStringLiteral("waitrow MLK-3.2"),
             QStringLiteral("waitrow RKW-ROB-L"), QStringLiteral("picture realizowalnosc.png"), QStringLiteral("click OK"),
             QStringLiteral("waitfront Tarnik"), QStringLiteral("key Ctrl+2"), QStringLiteral("waitrow MLK-3.2"),
             QStringLiteral("rowtext MLK-3.2"), QStringLiteral("key F8"), QStringLiteral("waitfront Obroty zamówień"),
             QStringLiteral("waitrow ZM OO/000001/2026"), QStringLiteral("picture obroty-zamowien.png"),
             QStringLiteral("key Escape"), QStringLiteral("nowindow Obroty zamówień"), QStringLiteral("waitfront Tarnik")},
            QStringLiteral("realizowalnosc-%1").arg(dpi), dpi);
        ASSERT_TRUE(d.finished) << trace(d).toStdString();
        EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
    }
}

// The orders register's copy (Dane/Klonowanie/Klonuj zamówienie): the
// customer's open order copied for the working day after its own, asked in
// the date dialog; the server numbers the copy (the series' next number)
// and takes its lines; the list then shows the copy beside its source.
TEST_F(ProgramDriveOrders, AnOrderIsCopiedForTheNextWorkingDayInTheOrdersRegister)
{
    auto admin = AdminConnection();
    const Drive d = run(
        {QStringLiteral("waitfront Tarnik"), QStringLiteral("key Ctrl+3"), QStringLiteral("waitrow ZM OO/000001/2026"),
         QStringLiteral("rowtext ZM OO/000001/2026"), QStringLiteral("menu Dane/Klonowanie/Klonuj zamówienie"),
         QStringLiteral("wait Podaj termin realizacji zamówienia..."), QStringLiteral("picture termin.png"),
         QStringLiteral("click OK"), QStringLiteral("waitfront Tarnik"), QStringLiteral("waitrow ZM OO/000001/2026"),
         QStringLiteral("picture kopia.png")},
        QStringLiteral("kopia-zamowienia"));
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
    // The copy: the source's kind and counterparty, its two lines, the
    // server's figures and number, due after the source.
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT_WS('|', c.rodzaj, c.kontrsymbol, c.ilepoz, c.netto = s.netto, "
                                           "c.terminrealizacji > s.terminrealizacji, c.status, (SELECT COUNT(*) FROM zmpo p "
                                           "WHERE p.idnng = c.GUID)) FROM zmng c JOIN zmng s ON s.nrzamw = "
                                           "'ZM OO/000001/2026' WHERE c.GUID NOT REGEXP '^[{]D(1050|2131)' AND c.nrzamw <> ''")),
              QStringLiteral("27|BALTMET|2|1|1|0|2"))
        << trace(d).toStdString();
    // The next run of the drive finds the demo's orders only.
    admin->ExecuteDirect(QStringLiteral("DELETE FROM zmpo WHERE idnng IN (SELECT GUID FROM zmng WHERE GUID NOT REGEXP '^[{]D(1050|2131)')"));
    admin->ExecuteDirect(QStringLiteral("DELETE FROM zmng WHERE GUID NOT REGEXP '^[{]D(1050|2131)'"));
}

// The tranches wizard from the orders register (Dane/Tworzenie zamówienia z
// transzami, F11) for the current order's customer: its day, the first
// tranche turned on, three cartons of milk typed in it; the last page shows
// the new order the server wrote in one transaction beside the basic one.
TEST_F(ProgramDriveOrders, TheTranchesWizardWritesTheDaysTrancheOrder)
{
    auto admin = AdminConnection();
    const QString day = QDate::currentDate().addDays(5).toString(QStringLiteral("yyyy-MM-dd"));
    for (const int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        const Drive d = run(
            {QStringLiteral("waitfront Tarnik"), QStringLiteral("key Ctrl+3"), QStringLiteral("waitrow ZM OO/000001/2026"),
             QStringLiteral("rowtext ZM OO/000001/2026"), QStringLiteral("menu Dane/Tworzenie zamówienia z transzami"),
             QStringLiteral("waitfront Tworzenie zamówień z transzami"), QStringLiteral("waitrow BALTMET"),
             QStringLiteral("picture kontrahent.png"), QStringLiteral("click Następny >"),
             QStringLiteral("field EDataRealizacji=") + day, QStringLiteral("picture termin.png"),
             QStringLiteral("click Następny >"), QStringLiteral("click CBActive1"), QStringLiteral("picture transze.png"),
             QStringLiteral("click Następny >"), QStringLiteral("waitrow MLK-3.2"), QStringLiteral("rowtext MLK-3.2"),
             QStringLiteral("cell Pierwsza transza=3"), QStringLiteral("picture ilosci.png"),
             QStringLiteral("click Następny >"), QStringLiteral("waitrow Nie"), QStringLiteral("picture zamowienia.png"),
             QStringLiteral("click Zakończ"), QStringLiteral("waitfront Tarnik")},
            QStringLiteral("transze-%1").arg(dpi), dpi);
        ASSERT_TRUE(d.finished) << trace(d).toStdString();
        EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
        // The first tranche's order of the day: BALTMET's, numbered by the
        // server, its milk line and figures the server's.
        EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT_WS('|', h.rodzaj, h.kontrsymbol, h.nrzamw <> '', h.ilepoz, "
                                               "h.netto = (SELECT SUM(p.wartnet) FROM zmpo p WHERE p.idnng = h.GUID), "
                                               "(SELECT GROUP_CONCAT(CONCAT(p.towrsymb, ':', CAST(p.ilosc AS DECIMAL(9,2)))) "
                                               "FROM zmpo p WHERE p.idnng = h.GUID)) FROM zmng h WHERE h.transza_zamow = 1 "
                                               "AND h.terminrealizacji = '%1'")
                                    .arg(day)),
                  QStringLiteral("27|BALTMET|1|1|1|MLK-3.2:3.00"))
            << trace(d).toStdString();
        // The next run finds the demo's orders only, the tranches unset.
        admin->ExecuteDirect(
            QStringLiteral("DELETE FROM zmpo WHERE idnng IN (SELECT GUID FROM zmng WHERE GUID NOT REGEXP '^[{]D(1050|2131)')"));
        admin->ExecuteDirect(QStringLiteral("DELETE FROM zmng WHERE GUID NOT REGEXP '^[{]D(1050|2131)'"));
        admin->ExecuteDirect(QStringLiteral("DELETE FROM %1.kontrah_transze").arg(Auth()));
    }
}

// The production order's preview from the orders register for the demo's
// customer's order: its milk and gloves have no recipe, so the preview
// has no rows and building is refused with the reason.
TEST_F(ProgramDriveOrders, TheProductionPreviewOfAnOrderWithoutRecipesSaysSo)
{
    const Drive d = run(
        {QStringLiteral("waitfront Tarnik"), QStringLiteral("key Ctrl+3"), QStringLiteral("waitrow ZM OO/000001/2026"),
         QStringLiteral("rowtext ZM OO/000001/2026"), QStringLiteral("menu Dane/Buduj zlecenie produkcyjne z zamówienia"),
         QStringLiteral("waitfront Budowanie zlecenia produkcyjnego ..."), QStringLiteral("picture podglad.png"),
         QStringLiteral("click Następny >"), QStringLiteral("picture termin.png"), QStringLiteral("click Buduj zlec."),
         QStringLiteral("waitmsg Brak pozycji do realizacji"), QStringLiteral("click OK"),
         QStringLiteral("waitfront Budowanie zlecenia produkcyjnego ..."), QStringLiteral("click Anuluj"),
         QStringLiteral("waitfront Tarnik")},
        QStringLiteral("zlecenie-produkcyjne"), 144);
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
}

// The demo's customer's order realised through a transfer from the orders
// register: the pack list reviewed (the milk packed, the gloves short),
// the issue date taken, the MM from the main warehouse to the order's
// dispatch one saved at once, then the goods issue note from there in the
// document window, whose save realises the milk's line on the server.
TEST_F(ProgramDriveOrders, AnOrderIsRealisedThroughATransferAndItsIssueNote)
{
    auto admin = AdminConnection();
    for (const int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        const Drive d = run(
            {QStringLiteral("waitfront Tarnik"), QStringLiteral("key Ctrl+3"), QStringLiteral("waitrow ZM OO/000001/2026"),
             QStringLiteral("rowtext ZM OO/000001/2026"), QStringLiteral("menu Dane/Realizuj przez MM (lista pakowania)"),
             QStringLiteral("waitfront Realizuj"), QStringLiteral("waitrow MLK-3.2"), QStringLiteral("picture lista.png"),
             QStringLiteral("click OK"), QStringLiteral("waitfront Podaj datę wystawienia dokumentu"), QStringLiteral("click OK"),
             QStringLiteral("waitmsg Wybierz sposoby przepisywania cen"), QStringLiteral("click OK"),
             QStringLiteral("waitmsg Wybór operacji"), QStringLiteral("waitrow MG WZ"), QStringLiteral("click Zakończ"),
             QStringLiteral("waitfront Dokument"), QStringLiteral("waitmsg Kontrahent: BALTMET"),
             QStringLiteral("picture wz.png"), QStringLiteral("click Zapisz"), QStringLiteral("waitmsg Zapisano dokument"),
             QStringLiteral("key Return"), QStringLiteral("nowindow Dokument"), QStringLiteral("waitfront Tarnik"),
             QStringLiteral("waitrow ZM OO/000001/2026"), QStringLiteral("picture po-mm.png")},
            QStringLiteral("zamowienia-mm-%1").arg(dpi), dpi);
        ASSERT_TRUE(d.finished) << trace(d).toStdString();
        EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
        // The transfer moved the milk to the dispatch warehouse and realises
        // nothing; the issue note from there realises the milk's line.
        EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT_WS('|', h.rodzaj, h.zmagazynu, h.domagazynu, o.towrsymb, "
                                               "CAST(o.ilosc AS DECIMAL(9,2)), o.GUIDzm) FROM opng h JOIN oppo o ON o.GUIDNg = "
                                               "h.GUID WHERE h.rodzaj = 9 AND h.deleted = 0 ORDER BY h.idn DESC LIMIT 1")),
                  QStringLiteral("9|1|2|MLK-3.2|5.00|"))
            << trace(d).toStdString();
        EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT_WS('|', h.rodzaj, h.zmagazynu, h.kontrsymbol, "
                                               "CAST(SUM(o.ilosc) AS DECIMAL(9,2))) FROM opng h JOIN oppo o ON o.GUIDNg = h.GUID "
                                               "JOIN zmpo p ON p.GUID = o.GUIDzm JOIN zmng z ON z.GUID = p.idnng WHERE "
                                               "z.nrzamw = 'ZM OO/000001/2026' AND h.deleted = 0 GROUP BY h.GUID ORDER BY "
                                               "MAX(h.idn) DESC LIMIT 1")),
                  QStringLiteral("10|2|BALTMET|5.00"))
            << trace(d).toStdString();
        EXPECT_EQ(Value(*admin, QStringLiteral("SELECT GROUP_CONCAT(CONCAT(p.towrsymb, '=', CAST(p.zrealizowano AS "
                                               "DECIMAL(9,2))) ORDER BY p.towrsymb) FROM zmpo p JOIN zmng z ON z.GUID = "
                                               "p.idnng WHERE z.nrzamw = 'ZM OO/000001/2026'")),
                  QStringLiteral("MLK-3.2=5.00,RKW-ROB-L=0.00"))
            << trace(d).toStdString();
        admin->ExecuteDirect(QStringLiteral("UPDATE zmpo p JOIN zmng z ON z.GUID = p.idnng SET p.zrealizowano = 0 "
                                            "WHERE z.nrzamw = 'ZM OO/000001/2026'"));
        admin->ExecuteDirect(QStringLiteral("UPDATE zmng SET status = 0 WHERE nrzamw = 'ZM OO/000001/2026'"));
    }
}

// The collective transfer of a day from the orders register: the demo's
// customer's order due today from the Gdynia warehouse, its lines summed
// by the server into a transfer from the main warehouse, shown in the
// document window (left unsaved: the gloves are out of stock); then the
// order's simple correction opened and left without a change.
TEST_F(ProgramDriveOrders, TheDaysOrdersMakeTheCollectiveTransferInTheDocumentWindow)
{
    auto admin = AdminConnection();
    admin->ExecuteDirect(QStringLiteral("UPDATE zmng SET terminrealizacji = CURDATE() WHERE nrzamw = 'ZM OO/000001/2026'"));
    const auto restore = qScopeGuard([&admin] {
        admin->ExecuteDirect(QStringLiteral("UPDATE zmng SET terminrealizacji = CURDATE() + INTERVAL 5 DAY WHERE nrzamw = "
                                            "'ZM OO/000001/2026'"));
    });
    const QString transfers = Value(*admin, QStringLiteral("SELECT COUNT(*) FROM opng WHERE rodzaj = 9"));
    const Drive d = run(
        {QStringLiteral("waitfront Tarnik"), QStringLiteral("key Ctrl+3"), QStringLiteral("waitrow ZM OO/000001/2026"),
         QStringLiteral("menu Dane/Dokument zbiorczy z zamówień na dzień..."),
         QStringLiteral("waitmsg Dokument zbiorczy z zamówień"), QStringLiteral("picture rodzaj.png"),
         QStringLiteral("click OK"), QStringLiteral("waitfront Termin realizacji zamówień"), QStringLiteral("click OK"),
         QStringLiteral("waitmsg Wybierz magazyn wysyłkowy zamówień"), QStringLiteral("click OK"),
         QStringLiteral("waitmsg Wybierz magazyn wydający towar"), QStringLiteral("click OK"),
         QStringLiteral("waitfront Dokument"), QStringLiteral("waitrow RKW-ROB-L"), QStringLiteral("waitrow MLK-3.2"),
         QStringLiteral("picture mm-zbiorcze.png"), QStringLiteral("click Anuluj"),
         QStringLiteral("waitmsg Czy chcesz anulować dokonane zmiany"), QStringLiteral("click Tak"),
         QStringLiteral("nowindow Dokument"), QStringLiteral("waitfront Tarnik"),
         // The simple correction of the order's texts, closed with OK
         // without a change: nothing is written.
         QStringLiteral("rowtext ZM OO/000001/2026"), QStringLiteral("menu Dane/Uproszczona korekta danych..."),
         QStringLiteral("waitfront Uproszczona korekta danych"), QStringLiteral("picture korekta.png"),
         QStringLiteral("click OK"), QStringLiteral("waitfront Tarnik")},
        QStringLiteral("zamowienia-mm-zbiorcze"), 144);
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
    // Nothing was saved: the copy went with the window.
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM opng WHERE rodzaj = 9")), transfers) << trace(d).toStdString();
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM log WHERE miejsce = 3000 AND czynnosc = 5")),
              QStringLiteral("0"));
}

// The batch realisation of the standing orders from the orders register
// (Dane/Realizuj zamówienia permanentne): the completion dates asked, the
// orders of the range chosen, each realised on the server by one call. The
// supplier's order becomes its saved receipt PZ; the customer's order,
// whose gloves are out of stock, is left whole and named in the problems
// text with the reason. At the normal and the large font.
TEST_F(ProgramDriveOrders, TheStandingOrdersAreRealisedOnTheServerFromTheOrdersRegister)
{
    auto admin = AdminConnection();
    const QString standing = QStringLiteral("nrzamw IN ('ZM OO/000001/2026', 'ZM DD/000001/2026')");
    const auto restore = qScopeGuard([&] {
        admin->ExecuteDirect(QStringLiteral("UPDATE zmng SET zamwpermn = 0, terminrealizacji = CURDATE() + INTERVAL IF(nrzamw "
                                            "LIKE 'ZM OO%', 5, 10) DAY, status = 0 WHERE %1")
                                 .arg(standing));
        admin->ExecuteDirect(QStringLiteral("UPDATE zmpo p JOIN zmng z ON z.GUID = p.idnng SET p.zrealizowano = 0 WHERE z.%1")
                                 .arg(standing));
    });
    for (const int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        admin->ExecuteDirect(
            QStringLiteral("UPDATE zmng SET zamwpermn = 1, terminrealizacji = CURDATE() - INTERVAL 1 DAY, status = 0 WHERE %1")
                .arg(standing));
        admin->ExecuteDirect(
            QStringLiteral("UPDATE zmpo p JOIN zmng z ON z.GUID = p.idnng SET p.zrealizowano = 0 WHERE z.%1").arg(standing));
        const QString receipts = Value(*admin, QStringLiteral("SELECT COUNT(*) FROM opng WHERE rodzaj = 12"));
        const Drive d = run(
            {QStringLiteral("waitfront Tarnik"), QStringLiteral("key Ctrl+3"), QStringLiteral("waitrow ZM OO/000001/2026"),
             QStringLiteral("menu Dane/Realizuj zamówienia permanentne"),
             QStringLiteral("waitfront Termin realizacji począwszy od"), QStringLiteral("picture od.png"),
             QStringLiteral("click OK"), QStringLiteral("waitfront Termin realizacji do"), QStringLiteral("click OK"),
             QStringLiteral("waitfront Pozycje zamówień do realizacji"), QStringLiteral("waitrow ZM DD/000001/2026"),
             QStringLiteral("waitrow ZM OO/000001/2026"), QStringLiteral("picture wybor.png"), QStringLiteral("click OK"),
             QStringLiteral("waitfront Realizacja zamówień - problemy"),
             QStringLiteral("waitmsg Zamówienie ZM OO/000001/2026 (BALTMET):"), QStringLiteral("picture problemy.png"),
             QStringLiteral("key Escape"), QStringLiteral("waitmsg Zakończono pomyślnie"),
             QStringLiteral("picture koniec.png"), QStringLiteral("key Return"), QStringLiteral("waitfront Tarnik"),
             QStringLiteral("picture po.png")},
            QStringLiteral("zamowienia-permanentne-%1").arg(dpi), dpi);
        ASSERT_TRUE(d.finished) << trace(d).toStdString();
        EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
        EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM opng WHERE rodzaj = 12")).toInt(), receipts.toInt() + 1)
            << trace(d).toStdString();
        EXPECT_EQ(Value(*admin, QStringLiteral("SELECT GROUP_CONCAT(CONCAT(p.towrsymb, '=', CAST(p.zrealizowano AS "
                                               "DECIMAL(9,2))) ORDER BY p.towrsymb) FROM zmpo p JOIN zmng z ON z.GUID = "
                                               "p.idnng WHERE z.%1")
                            .arg(standing)),
                  QStringLiteral("BLA-ST-2=100.00,MLK-3.2=0.00,RKW-ROB-L=0.00"))
            << trace(d).toStdString();
    }
}

// An order of the demo firm reached from the order turnover (node 2080,
// Shift+Ctrl+F5): Ctrl+Return opens it in the order editor, its positions
// show in the positions editor, a changed field is saved on the server;
// the turnover then lists the order as the server stores it.
class ProgramDriveOrderEditors : public ProgramDrive {};

TEST_F(ProgramDriveOrderEditors, AnOrderFromTheTurnoverIsEditedInTheOrderEditors)
{
    const Drive d = run(
        QStringList{QStringLiteral("waitfront Tarnik"), QStringLiteral("key Shift+Ctrl+F5"),
                    QStringLiteral("waitrow ZM OO/000001/2026"), QStringLiteral("picture obroty.png"),
                    QStringLiteral("rowtext ZM OO/000001/2026"), QStringLiteral("key Ctrl+Return"),
                    QStringLiteral("waitfront Zamówienie ZM OO/000001/2026"), QStringLiteral("picture naglowek.png"),
                    QStringLiteral("field nrzamwkontr=K/77"), QStringLiteral("key F12"),
                    QStringLiteral("waitfront Pozycje dokumentu"), QStringLiteral("waitrow MLK-3.2"),
                    QStringLiteral("picture pozycje.png"), QStringLiteral("click Zamknij"),
                    QStringLiteral("waitfront Zamówienie ZM OO/000001/2026"), QStringLiteral("click BtnZapiszZamknij"),
                    QStringLiteral("nowindow Zamówienie ZM OO/000001/2026"), QStringLiteral("waitfront Tarnik"),
                    QStringLiteral("waitrow ZM OO/000001/2026"), QStringLiteral("key Ctrl+0"), QStringLiteral("waitfront Tarnik")},
        QStringLiteral("zamowienia"));
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
    auto admin = AdminConnection();
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT_WS('|', nrzamwkontr, CAST(netto AS DECIMAL(9,2)), ilepoz) FROM zmng "
                                           "WHERE nrzamw = 'ZM OO/000001/2026'")),
              QStringLiteral("K/77|91.45|2"))
        << trace(d).toStdString();
}

// The year's closing from the main window, on a firm of its own with the
// next year's chart made: node 2651 (the question about that chart, the
// wizard's verification with the administrator's login and password, a
// wrong password refused first, the BO's description typed and its
// creation ticked, the accounts dialog) makes the next year's opening
// balance from the closed year's balances on the server.
class ProgramDriveYearClosing : public ProgramDrive {};

TEST_F(ProgramDriveYearClosing, TheYearIsClosedIntoTheNextYearsOpeningBalance)
{
    auto admin = AdminConnection();
    admin->ExecuteDirect(QStringLiteral(
        "INSERT INTO zapisy (GUID, idnoper, lp, konto, stronaWN, kwota, rok, status, data_dowodu, data_oper, numer_dok, "
        "opis, rodzaj_fk) VALUES ('{JAZDA-ZR-1}', '{JAZDA-ZR}', 1, '*|1|00|01', 1, 250, 2026, 2, '2026-03-10', "
        "'2026-03-10', 'PK 1', 'Wpłata jazdy', 3), ('{JAZDA-ZR-2}', '{JAZDA-ZR}', 2, '*|1|30|01', 0, 250, 2026, 2, "
        "'2026-03-10', '2026-03-10', 'PK 1', 'Wpłata jazdy', 3)"));
    // The next year with its chart, as the chart's creation leaves them.
    admin->ExecuteDirect(QStringLiteral(
        "INSERT INTO lata_obrachunkowe (idn, nazwa, databo, datazamkniecia, databz, miesiace_otwarte) "
        "VALUES (2027, 'Rok 2027', '2027-01-01', NULL, '2027-12-31', 2)"));
    admin->ExecuteDirect(QStringLiteral(
        "INSERT INTO plankont (guid, Rok, symbol, symbol_fmt, analityka, nazwa, Poziom, dl_potomka, rozrach, pozabilans) "
        "SELECT CONCAT('{', UUID(), '}'), 2027, symbol, symbol_fmt, analityka, nazwa, Poziom, dl_potomka, rozrach, "
        "pozabilans FROM plankont WHERE Rok = 2026"));
    const Drive d = run(
        {QStringLiteral("waitfront Tarnik"),
         QStringLiteral("menu Nawigacja/Kasa, bank i księgowość/Zamknięcie roku obrachunkowego"),
         QStringLiteral("waitmsg Czy został już stworzony plan kont na kolejny rok?"), QStringLiteral("click Tak"),
         QStringLiteral("wait Zamknięcie okresu obrachunkowego"), QStringLiteral("picture powitanie.png"),
         QStringLiteral("click Następny >"), QStringLiteral("field ELogin=admin"), QStringLiteral("field EHaslo=zle"),
         QStringLiteral("click Następny >"), QStringLiteral("waitmsg Musisz podać poprawne hasło."),
         QStringLiteral("key Return"), QStringLiteral("wait Zamknięcie okresu obrachunkowego"),
         QStringLiteral("field EHaslo=") + Password, QStringLiteral("click Następny >"),
         QStringLiteral("field EOpis=BO z jazdy"), QStringLiteral("click CBKreuj"), QStringLiteral("picture parametry.png"),
         QStringLiteral("click Zakończ"), QStringLiteral("wait Kreowanie BO na nowy okres"), QStringLiteral("click OK"),
         QStringLiteral("waitmsg Proces kreowania BO zakończony pomyślnie"), QStringLiteral("key Return"),
         QStringLiteral("waitfront Tarnik")},
        QStringLiteral("zamkniecie-roku"), 144);
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT GROUP_CONCAT(CONCAT(konto, IF(stronaWN, ' WN ', ' MA '), ROUND(kwota, 2), "
                                           "' ', opis, ' ', data_dowodu, ' ', status) ORDER BY konto) FROM zapisy "
                                           "WHERE rok = 2027 AND rodzaj_fk = 1")),
              QStringLiteral("*|1|00|01 WN 250.00 BO z jazdy 2027-01-01 0,*|1|30|01 MA 250.00 BO z jazdy 2027-01-01 0"))
        << trace(d).toStdString();
}

// A cash report of the demo firm's main desk posted from the main window
// (Nawigacja, "Dekretacja wyciągów bankowych i raportów kasowych"): the
// kind, the desk and the report chosen, the question answered; on the
// server each document has its two lines against the desk's account and
// the posted mark.
TEST_F(ProgramDrive, ACashReportIsPostedFromTheMainWindow)
{
    auto admin = AdminConnection();
    for (const QString &sql : {
             QStringLiteral("DELETE FROM zapisy WHERE idnoper LIKE '{JAZDA-RK%'"),
             QStringLiteral("DELETE FROM opng WHERE GUID LIKE '{JAZDA-RK%'"),
             QStringLiteral("UPDATE kasy SET kontoFK = '100-01' WHERE idn = 1"),
             QStringLiteral("INSERT INTO opng (GUID, rodzaj, nrkasy, nrraportu, nrdokkas, datawystaw, zaplacono, kurs, kontofk, dotyczy) "
                            "SELECT CONCAT('{JAZDA-RK', n, '}'), IF(n = 1, 20, 21), 1, 'RK JAZDA/1', CONCAT('K JAZDA/', n), "
                            "DATE_ADD(datazamkniecia, INTERVAL n DAY), IF(n = 1, 150, -80), 1, IF(n = 1, '*|7|30', '*|4|02'), "
                            "CONCAT('Jazda ', n) FROM lata_obrachunkowe, (SELECT 1 AS n UNION ALL SELECT 2) k WHERE idn = 2026")})
        admin->ExecuteDirect(sql);
    const Drive d = run({QStringLiteral("waitfront Tarnik"),
                         QStringLiteral("menu Nawigacja/Kasa, bank i księgowość/Dekretacja wyciągów bankowych i raportów kasowych"),
                         QStringLiteral("waitmsg Dekretacji ulegną"), QStringLiteral("key Down"),
                         QStringLiteral("picture rodzaj.png"), QStringLiteral("click OK"), QStringLiteral("waitmsg Wybierz..."),
                         QStringLiteral("picture kasa.png"), QStringLiteral("click OK"),
                         QStringLiteral("wait Wybierz raporty kasowe do dekretacji... (Kasa główna)"),
                         QStringLiteral("tick RK JAZDA/1"),
                         QStringLiteral("picture raporty.png"), QStringLiteral("click OK"),
                         QStringLiteral("waitmsg Czy chcesz dekretować te operacje?"), QStringLiteral("click Tak"),
                         QStringLiteral("waitfront Zakończono pomyślnie!"), QStringLiteral("picture koniec.png"),
                         QStringLiteral("click OK"), QStringLiteral("waitfront Tarnik")},
                        QStringLiteral("dekretacja-kasa-bank"), 144);
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT GROUP_CONCAT(CONCAT(idnoper, ' ', konto, IF(stronaWN, ' WN ', ' MA '), "
                                           "ROUND(kwota, 2)) ORDER BY idnoper, lp) FROM zapisy WHERE idnoper LIKE '{JAZDA-RK%'")),
              QStringLiteral("{JAZDA-RK1} *|1|00|01 WN 150.00,{JAZDA-RK1} *|7|30 MA 150.00,"
                             "{JAZDA-RK2} *|1|00|01 MA 80.00,{JAZDA-RK2} *|4|02 WN 80.00"))
        << trace(d).toStdString();
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT SUM(zaksiegowana) FROM opng WHERE GUID LIKE '{JAZDA-RK%'")), QStringLiteral("2"));
}

// Grouped positions of a sale, over a firm of its own: in the positions
// form's page "3 Grupowane" the sheet is made the head of a group, the
// transport of its rate ticked in the wizard (the milk of another rate stays
// out), the group shows with its members' sums; the document window's
// summary names the sale and its buyer; the save stores the group with the
// sale. At the normal and the large font.
class ProgramDriveGrouping : public ProgramDrive {};

TEST_F(ProgramDriveGrouping, PositionsOfASaleAreGroupedInThePositionsForm)
{
    const QStringList steps =
        QStringList{QStringLiteral("waitfront Tarnik")} + NewSaleSteps() +
        SalePositionSteps(QStringLiteral("BLA-ST-2"), QStringLiteral("2"), QStringLiteral("12,5")) +
        SalePositionSteps(QStringLiteral("TRANS-KM"), QStringLiteral("10"), QStringLiteral("3,2")) +
        SalePositionSteps(QStringLiteral("MLK-3.2"), QStringLiteral("1"), QStringLiteral("3,49")) +
        QStringList{
            QStringLiteral("tab 3 Grupowane"),
            QStringLiteral("waitrow BLA-ST-2"),
            QStringLiteral("rowtext BLA-ST-2"),
            QStringLiteral("tool Stwórz grupę"),
            QStringLiteral("wait Grupowanie pozycji dokumentu"),
            QStringLiteral("waitrow TRANS-KM"),
            QStringLiteral("field grp_TowrSymb=BLACHA-DOST"),
            QStringLiteral("field grp_TowrNazwa=Blacha z dostawą"),
            QStringLiteral("rowtext TRANS-KM"),
            QStringLiteral("key Space"),
            QStringLiteral("picture kreator.png"),
            QStringLiteral("click Zapisz"),
            QStringLiteral("waitfront Pozycje dokumentu"),
            QStringLiteral("waitrow BLACHA-DOST"),
            QStringLiteral("rowtext BLACHA-DOST"),
            QStringLiteral("state"),
            QStringLiteral("picture grupowane.png"),
            QStringLiteral("click Zamknij"),
            QStringLiteral("waitfront Dokument"),
            QStringLiteral("waitmsg Nabywca: (POMHURT)"),
            QStringLiteral("picture dokument.png"),
            QStringLiteral("click Zapisz"),
            QStringLiteral("waitmsg Zapisano dokument"),
            QStringLiteral("key Return"),
            QStringLiteral("nowindow Dokument"),
        };
    auto admin = AdminConnection();
    for (const int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        const Drive d = run(steps, QStringLiteral("grupowanie-%1").arg(dpi), dpi);
        ASSERT_TRUE(d.finished) << trace(d).toStdString();
        EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
        // The newest sale: the sheet and the transport in one group, the milk
        // alone; the group's head as the wizard named it.
        const QString sale = Value(*admin, QStringLiteral("SELECT GUID FROM opng WHERE rodzaj = 1 ORDER BY idn DESC LIMIT 1"));
        EXPECT_EQ(Value(*admin, QStringLiteral("SELECT GROUP_CONCAT(CONCAT(t.symbol, '=', p.grp_GUID <> '') ORDER BY p.lp) "
                                               "FROM oppo p JOIN TowrNg t ON t.GUID = p.IdnTowr WHERE p.GUIDNg = '%1'")
                                    .arg(sale)),
                  QStringLiteral("BLA-ST-2=1,TRANS-KM=1,MLK-3.2=0"));
        const auto head = Row(*admin, QStringLiteral("SELECT g.TowrSymb, g.TowrNazwa, g.ilosc, g.Jednostka, "
                                                     "COUNT(DISTINCT p.grp_GUID) AS groups, "
                                                     "REPLACE(FORMAT(SUM(p.wartnet), 2), '.', ',') AS net "
                                                     "FROM %1.oppo_grp g JOIN oppo p ON p.grp_GUID = g.GUID "
                                                     "WHERE g.GUIDNg = '%2' GROUP BY g.GUID")
                                          .arg(Auth(), sale));
        EXPECT_EQ(head.value(QStringLiteral("TowrSymb")), QStringLiteral("BLACHA-DOST"));
        EXPECT_EQ(head.value(QStringLiteral("TowrNazwa")), QStringLiteral("Blacha z dostawą"));
        EXPECT_EQ(head.value(QStringLiteral("ilosc")).toDouble(), 2.0);
        EXPECT_EQ(head.value(QStringLiteral("groups")), QStringLiteral("1"));
        // The group's row the form showed carries the sum the server keeps.
        const QString net = head.value(QStringLiteral("net"));
        EXPECT_FALSE(net.isEmpty());
        EXPECT_TRUE(std::any_of(d.states.cbegin(), d.states.cend(), [&net](const QString &s) {
            return s.startsWith(QStringLiteral("okno=Pozycje dokumentu ")) && s.contains(QStringLiteral("wiersz=BLACHA-DOST|")) &&
                s.contains(u'|' + net + u'|');
        })) << net.toStdString() << "\n" << d.states.join(u'\n').toStdString();
    }
}

// The orders register's prints: its print menus hold the place's prints
// and the transfer forms of the checked orders, the place's prints open the
// choice of the demo firm's sys_menu entries, and the station's printers
// per operation open from the options menu.
// The order planning from the orders register (Dane/Dyspozytor/Dyspozytor
// - planowanie): tomorrow, both demo districts marked with Ctrl+Shift+T,
// their customers (the furniture shop that never ordered unmarked), the
// proposal of last week's lines, built on the client: one order per
// customer holding its planned lines, numbered by the server; at both fonts.
TEST_F(ProgramDriveOrders, TomorrowsOrdersArePlannedForTwoDistrictsFromTheOrdersRegister)
{
    auto admin = AdminConnection();
    const QString tomorrow = QDate::currentDate().addDays(1).toString(Qt::ISODate);
    for (const int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        const Drive d = run(
            {QStringLiteral("waitfront Tarnik"), QStringLiteral("key Ctrl+3"), QStringLiteral("waitrow ZM OO/000001/2026"),
             QStringLiteral("menu Dane/Dyspozytor/Dyspozytor - planowanie"), QStringLiteral("wait Planowanie zleceń"),
             QStringLiteral("type ") + QString(tomorrow).remove(u'-'), QStringLiteral("value DateEdit"), QStringLiteral("picture termin.png"),
             QStringLiteral("click Następny >"), QStringLiteral("waitrow Trasa Gdańsk"), QStringLiteral("key Ctrl+Shift+T"),
             QStringLiteral("picture trasy.png"), QStringLiteral("click Następny >"), QStringLiteral("waitrow STAREMEB"),
             QStringLiteral("picture kontrahenci.png"), QStringLiteral("click Następny >"),
             QStringLiteral("waitrow MLK-3.2"), QStringLiteral("picture planer.png"), QStringLiteral("click Następny >"),
             QStringLiteral("sleep 1500"), QStringLiteral("picture budowanie.png"), QStringLiteral("click Zakończ"),
             QStringLiteral("waitfront Tarnik")},
            QStringLiteral("planowanie-%1").arg(dpi), dpi);
        ASSERT_TRUE(d.finished) << trace(d).toStdString();
        EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
        // An order for each of the three customers that ordered last week,
        // due tomorrow, numbered, each line at last week's quantity.
        EXPECT_EQ(Value(*admin, QStringLiteral("SELECT GROUP_CONCAT(CONCAT(k.symbol, ':', p.towrsymb, ':', "
                                               "CAST(p.ilosc AS DECIMAL(9,0))) ORDER BY k.symbol, p.towrsymb) "
                                               "FROM zmng h JOIN zmpo p ON p.idnng = h.GUID JOIN kontrah k ON k.GUID = "
                                               "h.kontrGUID WHERE h.GUID NOT REGEXP "
                                               "'^[{]D(1050|2131)' AND h.nrzamw <> '' AND h.terminrealizacji = '%1'")
                                    .arg(tomorrow)),
                  QStringLiteral("KASZUBY:CHL-500:60,KASZUBY:MLK-3.2:40,NOWAKP:MLK-3.2:12,POMHURT:CHL-500:80,"
                                 "POMHURT:MLK-3.2:120"))
            << trace(d).toStdString();
        EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM zmng WHERE GUID NOT REGEXP '^[{]D(1050|2131)'")),
                  QStringLiteral("3"));
        admin->ExecuteDirect(QStringLiteral("DELETE FROM zmpo WHERE idnng IN (SELECT GUID FROM zmng WHERE GUID NOT "
                                            "REGEXP '^[{]D(1050|2131)')"));
        admin->ExecuteDirect(QStringLiteral("DELETE FROM zmng WHERE GUID NOT REGEXP '^[{]D(1050|2131)'"));
    }
}

// The unserved customers from the orders register (Dane/Dyspozytor/
// Dyspozytor - planowanie klienci nieobsłużeni): the three demo customers
// whose orders of last week are not realised, by route; Next stores
// nothing that was not changed; at both fonts.
TEST_F(ProgramDriveOrders, TheUnservedCustomersAreListedFromTheOrdersRegister)
{
    auto admin = AdminConnection();
    const QString before = Value(*admin, QStringLiteral("SELECT COUNT(*) FROM zelto_kontrah_info"));
    for (const int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        const Drive d = run(
            {QStringLiteral("waitfront Tarnik"), QStringLiteral("key Ctrl+3"), QStringLiteral("waitrow ZM OO/000001/2026"),
             QStringLiteral("menu Dane/Dyspozytor/Dyspozytor - planowanie klienci nieobsłużeni"),
             QStringLiteral("wait Planowanie zleceń"), QStringLiteral("waitrow KASZUBY"), QStringLiteral("waitrow NOWAKP"),
             QStringLiteral("waitrow POMHURT"), QStringLiteral("picture maruderzy.png"),
             QStringLiteral("click Następny >"), QStringLiteral("sleep 500"), QStringLiteral("picture koniec.png"),
             QStringLiteral("click Zakończ"), QStringLiteral("waitfront Tarnik")},
            QStringLiteral("maruderzy-%1").arg(dpi), dpi);
        ASSERT_TRUE(d.finished) << trace(d).toStdString();
        EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
        EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM zelto_kontrah_info")), before);
    }
}

TEST_F(ProgramDriveOrders, TheOrdersRegistersPrintsAndThePrintersPerOperation)
{
    const Drive d = run(
        {QStringLiteral("waitfront Tarnik"), QStringLiteral("key Ctrl+3"), QStringLiteral("waitrow ZM OO/000001/2026"),
         QStringLiteral("key Ctrl+Shift+P"), QStringLiteral("wait Wybór raportu do podglądu wydruku ..."),
         QStringLiteral("picture wybor.png"), QStringLiteral("key Down"), QStringLiteral("click Wybierz"),
         QStringLiteral("wait Wybierz podgląd wydruku"), QStringLiteral("picture menu-miejsca.png"),
         QStringLiteral("click Anuluj"), QStringLiteral("waitfront Tarnik"), QStringLiteral("menus")},
        QStringLiteral("wydruki-zamowien"));
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
    EXPECT_TRUE(d.menus.contains(QStringLiteral("Opcje/Ustawienie drukarek zdalnych"))) << d.menus.join(u'\n').toStdString();
}

class ProgramDriveCostOrders : public ProgramDrive {};

// A cost order entered in its register (node 5090 under the finance
// dictionaries): the number left to the server, the demo contract and an
// account chosen, purchase costs following the materials on "Parametry";
// the contracts open from the register's Dane menu. At both fonts; what
// the form showed is what the server stores.
TEST_F(ProgramDriveCostOrders, ACostOrderIsEnteredWithItsContractAndParameters)
{
    auto admin = AdminConnection();
    const QString year = QString::number(QDate::currentDate().year());
    for (const int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        const QString opis = QStringLiteral("Remont hali %1").arg(dpi);
        const Drive d = run({QStringLiteral("waitfront Tarnik"), QStringLiteral("menu Nawigacja/Słowniki/Finanse i banki/Zlecenia kosztowe"),
                             QStringLiteral("waitmenu Dane/Kontrakty..."), QStringLiteral("waitrow ZL/000001/2026"),
                             QStringLiteral("picture zlecenia.png"), QStringLiteral("key Ctrl+N"),
                             QStringLiteral("wait Edycja kartoteki zleceń"), QStringLiteral("field opis=") + opis,
                             QStringLiteral("choose KontraktGUID=KONTRAKT 2026/01"),
                             QStringLiteral("choose konto_zlecenia=Zużycie materiałów"), QStringLiteral("picture zlecenie.png"),
                             QStringLiteral("tab 2 Parametry"), QStringLiteral("field p_koszty_zakupu_proc=3"),
                             QStringLiteral("field p_materialy=2000"), QStringLiteral("value p_koszty_zakupu"),
                             QStringLiteral("picture parametry.png"), QStringLiteral("click Zapisz"),
                             QStringLiteral("nowindow Edycja kartoteki zleceń"), QStringLiteral("waitrow ") + opis,
                             QStringLiteral("rowtext ") + opis, QStringLiteral("state"), QStringLiteral("menu Dane/Kontrakty..."),
                             QStringLiteral("waitfront Kontrakty"), QStringLiteral("waitrow KONTRAKT 2026/01"),
                             QStringLiteral("picture kontrakty.png"), QStringLiteral("key Escape"),
                             QStringLiteral("nowindow Kontrakty"), QStringLiteral("key Escape"), QStringLiteral("waitfront Tarnik")},
                            QStringLiteral("zlecenia-%1").arg(dpi), dpi);
        ASSERT_TRUE(d.finished) << trace(d).toStdString();
        EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
        EXPECT_TRUE(d.out.contains(QStringLiteral("skrypt: pole p_koszty_zakupu=60,00"))) << trace(d).toStdString();
        EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT_WS('|', ROUND(p_koszty_zakupu, 2), nr_zlecenia LIKE 'ZL/%/%1', KontraktGUID, "
                                               "konto_zlecenia) FROM zlec WHERE opis = '%2'").arg(year, opis)),
                  QStringLiteral("60.00|1|{D2200000-0000-4000-8000-000000000001}|*|4|01"))
            << trace(d).toStdString();
        EXPECT_TRUE(std::any_of(d.states.cbegin(), d.states.cend(), [&](const QString &s) { return s.contains(opis); }))
            << d.states.join(u'\n').toStdString();
    }
}

// A sales invoice posted by hand from the settlements window (Ctrl+7,
// "Dane/Dekretuj tę operację"): the posting editor starts with the
// invoice's number and described text and offers its amounts; the gross
// amount picked for the cash line's WN and the revenue line's MA lands on
// the server. At the large font.
TEST_F(ProgramDriveCostOrders, AnInvoiceIsPostedByHandWithTheAmountsItOffers)
{
    auto admin = AdminConnection();
    for (const QString &sql :
         {QStringLiteral("DELETE FROM zapisy WHERE idnoper = '{JAZDA-RECZNA}'"), QStringLiteral("DELETE FROM opng WHERE GUID = '{JAZDA-RECZNA}'"),
          QStringLiteral("INSERT INTO opng (GUID, rodzaj, nrdokfin, datawystaw, netto, vat, brutto, CKwota, CKwotaWal, rozrachunek, "
                         "kontrGUID, platnikGUID, dotyczy, opis) SELECT '{JAZDA-RECZNA}', 1, 'FS RECZNA/1', d, 1000, 230, 1230, 1230, "
                         "1230, 1, '{D1510000-0000-4000-8000-000000000001}', '{D1510000-0000-4000-8000-000000000001}', 'hala', "
                         "'Sprzedaż' FROM (SELECT DATE_ADD(IFNULL(datazamkniecia, DATE_SUB(databo, INTERVAL 1 DAY)), INTERVAL 1 DAY) "
                         "AS d FROM lata_obrachunkowe WHERE idn = 2026) y")})
        admin->ExecuteDirect(sql);
    const Drive d = run({QStringLiteral("waitfront Tarnik"), QStringLiteral("key Ctrl+7"), QStringLiteral("waitrow FS RECZNA/1"),
                         QStringLiteral("rowtext FS RECZNA/1"), QStringLiteral("menu Dane/Dekretuj tę operację"),
                         QStringLiteral("wait Polecenie księgowania"), QStringLiteral("value EOpis"), QStringLiteral("value ENumerDok"),
                         QStringLiteral("key F4"), QStringLiteral("wait Wybór konta"), QStringLiteral("waitrow Kasa główna"),
                         QStringLiteral("rowtext Kasa główna"), QStringLiteral("click Wybierz"),
                         QStringLiteral("waitfront Polecenie księgowania"), QStringLiteral("choose CBKwoty=Brutto"),
                         QStringLiteral("picture kwoty.png"), QStringLiteral("key Ctrl+N"), QStringLiteral("key F4"),
                         QStringLiteral("wait Wybór konta"), QStringLiteral("waitrow Przychody ze sprzedaży towarów"),
                         QStringLiteral("rowtext Przychody ze sprzedaży towarów"), QStringLiteral("click Wybierz"),
                         QStringLiteral("waitfront Polecenie księgowania"), QStringLiteral("cell MA="),
                         QStringLiteral("choose CBKwoty=Brutto"), QStringLiteral("state"), QStringLiteral("picture pk.png"),
                         QStringLiteral("key Ctrl+F10"), QStringLiteral("nowindow Polecenie księgowania"),
                         QStringLiteral("waitfront Tarnik")},
                        QStringLiteral("dekretacja-reczna"), 144);
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
    EXPECT_TRUE(d.out.contains(QStringLiteral("skrypt: pole EOpis=Sprzedaż hala"))) << trace(d).toStdString();
    EXPECT_TRUE(d.out.contains(QStringLiteral("skrypt: pole ENumerDok=FS RECZNA/1"))) << trace(d).toStdString();
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT GROUP_CONCAT(CONCAT(konto, IF(stronaWN, ' WN ', ' MA '), ROUND(kwota, 2), ' ', numer_dok) "
                                           "ORDER BY lp) FROM zapisy WHERE idnoper = '{JAZDA-RECZNA}'")),
              QStringLiteral("*|1|00|01 WN 1230.00 FS RECZNA/1,*|7|30 MA 1230.00 FS RECZNA/1"))
        << trace(d).toStdString();
}

// The current order previewed from the orders register's preview menu
// ("Dokument", the order with its prices and values through the orders'
// presenter), looked at, and closed; the export menu is there too.
TEST_F(ProgramDriveOrders, TheCurrentOrderIsPreviewedFromTheRegister)
{
    const Drive d = run(
        {QStringLiteral("waitfront Tarnik"), QStringLiteral("key Ctrl+3"), QStringLiteral("waitrow ZM OO/000001/2026"),
         QStringLiteral("key Ctrl+Shift+P"), QStringLiteral("wait Wybór raportu do podglądu wydruku ..."),
         QStringLiteral("sleep 300"), QStringLiteral("key Down"), QStringLiteral("key Down"),
         QStringLiteral("picture wybor-dokument.png"), QStringLiteral("click Wybierz"),
         QStringLiteral("wait Podgląd wydruku"), QStringLiteral("sleep 800"), QStringLiteral("picture podglad-zamowienia.png"),
         QStringLiteral("windows"), QStringLiteral("key Escape"), QStringLiteral("nowindow Podgląd wydruku"),
         QStringLiteral("waitfront Tarnik"), QStringLiteral("menus")},
        QStringLiteral("podglad-zamowienia"));
    ASSERT_TRUE(d.finished) << trace(d).toStdString();
    EXPECT_TRUE(d.faults().isEmpty()) << trace(d).toStdString();
    EXPECT_TRUE(d.out.contains(QStringLiteral("Podgląd wydruku: Zamówienie"))) << trace(d).toStdString();
    EXPECT_TRUE(d.menus.contains(QStringLiteral("Dane/Eksport/Eksport Pardex"))) << d.menus.join(u'\n').toStdString();
}
