// The similar search dialog, the address frame and the address wizard on the
// real server, with pictures at the normal and the large font.

#include "parties/geo/C_Geo_Kelt.h"
#include "parties/geo/windows/EAdrTypeWizard.h"
#include "parties/geo/windows/EGeoSearchMiescowosci.h"
#include "parties/geo/windows/EditMiasta.h"
#include "parties/geo/windows/ESearchSimilar.h"
#include "parties/geo/windows/FRgeo_kelt.h"
#include "parties/geo/windows/GeoAdrTypesBox.h"
#include "parties/geo/GeoMapServices.h"
#include "GeoSample.h"
#include "grids/JDBGrid.h"
#include "search/JcxLookupComboBox.h"
#include "support/Picture.h"

#include "calc/VqDisplayFormat.h"
#include "connection/SqlWork.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "ui/Button.h"
#include "services/ScriptedScreenApplication.h"
#include "support/DatabaseSuite.h"
#include "support/ModalDriver.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QTest>

namespace {

// Drives the address windows against a real database and checks them through their widgets, the
// SQL they send and the rows they store. The suite set-up imports the sample register and adds
// counterparties once, and the tests share that data, so a test that alters it has to put it back.
// Before a test the fixture opens a connection that records its statements, then installs it and a
// scripted screen application as the services the windows work with. A test fills widgets or calls
// dialog methods, then compares texts, statement counts or values read back from the tables.
// Tear-down removes the services before the fixture's members go.
class GeoWindows : public DatabaseSuite {
public:
    static void SetUpTestSuite()
    {
        // This static function hides the base's one of the same name, so the base has to be called
        // explicitly, and before the connection parameters are used.
        DatabaseSuite::SetUpTestSuite();
        TSQLConnection c;
        c.SetParams(ConnectionParams());
        c.Open();
        // Expected keys and codes in the tests come from this sample: 0933016 is Gdańsk, 0166010
        // Kolbudy, 0166020 Bąkowo, and a street key joins locality and street, as in
        // 0933016-12345.
        ImportGeoSample(c);
        // 50 counterparties of one beginning, 5 of another, one of two letters.
        c.ExecuteDirect("INSERT INTO kontrah (GUID, symbol, nazwa) SELECT CONCAT('{F', seq, '}'), CONCAT('F', seq), "
                        "CONCAT('Firma ', LPAD(seq, 2, '0')) FROM seq_1_to_50");
        // Five rows stay under the twenty the list shows, so a test can expect the exact number.
        // The numbers have no padding here, so the first name is "Zakład 1", where the other group
        // has "Firma 01".
        c.ExecuteDirect("INSERT INTO kontrah (GUID, symbol, nazwa) SELECT CONCAT('{Z', seq, '}'), CONCAT('Z', seq), "
                        "CONCAT('Zakład ', seq) FROM seq_1_to_5");
        // "AB" is shorter than a text that searches while typed, which lets a test tell opening on
        // a record from typing. The last name holds a backtick, not an apostrophe.
        c.ExecuteDirect("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('{AB}', 'AB', 'AB'), "
                        "('{OB}', 'OB', 'O`Brien')");
    }

protected:
    void SetUp() override
    {
        conn.SetParams(ConnectionParams());
        conn.Open();
        // The callback captures the fixture and appends to its list, so count() sees the
        // statements this connection has traced since here.
        conn.TraceCallback = [this](const QString &sql) { statements << sql; };
        work = std::make_shared<TSqlWork>();
        // The service gets the address of a member, so it must be uninstalled while the fixture
        // still exists; TearDown does that.
        work->SetConnectionIfSQL(&conn);
        Services::Install<IConnectSupport>(work);
        screen = std::make_shared<TScriptedScreenApplication>();
        Services::Install<TScreenApplication>(screen);
    }
    void TearDown() override
    {
        // A test may register a map services object that is local to its body. Null drops that
        // pointer, also when an ASSERT ended the test early.
        SetMapServices(nullptr);
        Services::Install<TScreenApplication>(nullptr);
        Services::Install<IConnectSupport>(nullptr);
    }
    // Counts over the whole test, set-up of the frame included, and the match is case-sensitive.
    // Tests compare the number before and after a step.
    int count(const QString &part) const { return int(statements.filter(part).size()); }
    QString one(const QString &sql)
    {
        // Takes the first column of the first row. No result and no row both give an empty string,
        // so expecting an empty text would not prove that a row exists.
        const auto r = conn.ExecuteQuery(sql);
        return r && r->RowCount() > 0 ? r->Value(0, 0).ToString() : QString();
    }
    // A search box typed into, its pause over.
    static void type(TJcxLookupComboBox *box, const QString &text)
    {
        // Key by key with its text (Polish letters have no key code here).
        for (const QChar c : text) {
            // The character travels as the event's text. sendEvent delivers at once, so the box
            // has handled the key when the call returns.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &release);
        }
        // Runs the waiting search now instead of letting the pause pass. A text that is too short
        // leaves no timer running, so nothing is searched and the tests can count zero statements.
        // A longer text typed in one call ends in one search here.
        if (box->Params()->Timer()->isActive())
            box->Params()->SearchNow();
    }
    // A new counterparty address opened in the frame.
    QString newAddress(TFRgeo_kelt &frame, const QString &table = QStringLiteral("kontrah"))
    {
        QString key;
        // InsertLink writes the new link's key into the first argument. The object GUID is the
        // same on each call, so the addresses of different tests are told apart by this key alone.
        TShellAdrList::InsertLink(key, QStringLiteral("{KONTRAH}"), table, QStringLiteral("PL"));
        frame.OpenAddress(key, true, true);
        frame.PrepareEditing();
        return key;
    }

    // Declared before the services that hold its address: members are destroyed in reverse order,
    // so the connection goes last.
    TSQLConnection conn;
    QStringList statements;
    std::shared_ptr<TSqlWork> work;
    // Shared with the installed service. Tests put the replies to questions in Answers beforehand
    // and read the recorded messages and opened addresses from Calls.
    std::shared_ptr<TScriptedScreenApplication> screen;
};

// The typed text replaces %s inside a quoted SQL literal, which is why the dialog has to strip
// quotes and escape wildcards first. The by-key form below puts the record's key into the next
// argument instead.
const QString kSearch = QStringLiteral("CALL erp_search_similar('SEARCH_KONTRAH_LIKE', '%s', '', '', '', '');");
const QString kByKey = QStringLiteral("CALL erp_search_similar('SEARCH_KONTRAH_LIKE', '', '%s', '', '', '');");

}   // namespace

TEST_F(GeoWindows, SimilarSearchRunsBeyondTheMinimumLengthAndShowsAtMostTwentyRows)
{
    TESearchSimilar dialog;
    dialog.Prepare(QString(), QStringLiteral("KontrGUID"), QStringLiteral("Kontrahent;AdrSearch;KontrGUID"), 0, 0, 0,
                   nullptr, QString(), kSearch, kByKey, QString());
    dialog.show();
    TJcxLookupComboBox *box = dialog.Combo;
    type(box, QStringLiteral("F"));
    type(box, QStringLiteral("i"));
    // "F" and "Fi" are below the minimum, so no statement has run; the third letter runs the first
    // one.
    EXPECT_EQ(box->Params()->StatementsRun(), 0);
    type(box, QStringLiteral("r"));
    EXPECT_EQ(box->Params()->StatementsRun(), 1);
    EXPECT_EQ(box->Params()->LastStatement(),
              QStringLiteral("CALL erp_search_similar('SEARCH_KONTRAH_LIKE', 'Fir', '', '', '', '');"));
    // All fifty "Firma" rows match "Fir", so twenty is the list's limit and not the number of
    // matches.
    EXPECT_EQ(dialog.DropDownRows(), 20);
    EXPECT_TRUE(SavePicture(&dialog, QStringLiteral("geo-search-similar.png")));
    EXPECT_TRUE(SaveLargePicture(&dialog, QStringLiteral("geo-search-similar-large.png")));

    // Backspace on a text of the minimum length keeps it.
    box->lineEdit()->setText(QStringLiteral("Za"));
    // Deleting here would leave "Z". The text stays "Za", and the "k" typed next makes it three
    // letters and searches again.
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->lineEdit()->text(), QStringLiteral("Za"));
    type(box, QStringLiteral("k"));
    EXPECT_EQ(dialog.DropDownRows(), 5);

    // The apostrophe never reaches the statement; the wildcard goes escaped.
    box->lineEdit()->clear();
    type(box, QStringLiteral("O'Br"));
    EXPECT_EQ(box->Params()->LastStatement(),
              QStringLiteral("CALL erp_search_similar('SEARCH_KONTRAH_LIKE', 'OBr', '', '', '', '');"));
    // The quote, the apostrophe and the backslash are dropped, and each wildcard gets two
    // backslashes. The SQL literal uses up one of the two, so one is left in front of % and _ to
    // make them plain characters.
    EXPECT_EQ(TESearchSimilar::SearchTextOf(QStringLiteral("5\"0%_x'\\")), QStringLiteral("50\\\\%\\\\_x"));
}

TEST_F(GeoWindows, SimilarSearchOpensOnARecordAndChoosesWithEnter)
{
    // A two-letter text is searched whole when the dialog opens on it.
    TESearchSimilar dialog;
    // No text is given, just the key. The last statement is the search by the record's text, not
    // the one by key, so the list is filled as if "AB" had been typed.
    dialog.Prepare(QStringLiteral("{AB}"), QStringLiteral("KontrGUID"), QStringLiteral("Kontrahent;AdrSearch"), 0, 0,
                   2, nullptr, QString(), kSearch, kByKey, QString());
    EXPECT_EQ(dialog.Combo->Params()->LastStatement(),
              QStringLiteral("CALL erp_search_similar('SEARCH_KONTRAH_LIKE', 'AB', '', '', '', '');"));

    // Chosen with Enter: the key, and the caller's dataset moved to it.
    TClientDataSet list;
    // Stands for the caller's list. It starts on {F1} and has {Z3} in the middle, so a dataset
    // that stayed put or ran to its end would fail the check below.
    list.FieldDefs().Add(QStringLiteral("GUID"), ftString, 38);
    list.CreateDataSet();
    for (const char *k : {"{F1}", "{Z3}", "{F7}"})
        list.AppendRecord({QString::fromLatin1(k)});
    list.First();
    QString key = QStringLiteral("{F1}");
    // Has to be set before ShowSearchSimilar, which does not return until the dialog closes. The
    // cast relies on the next modal window being this dialog.
    WhenModalShown([](QWidget *w) {
        auto *d = static_cast<TESearchSimilar *>(w);
        // The dialog opened on {F1} and shows that record's text; without clearing it the typed
        // letters would be mixed with it.
        d->Combo->lineEdit()->clear();
        type(d->Combo, QStringLiteral("Zakład 3"));
        QTest::keyClick(d->Combo, Qt::Key_Return);
    });
    EXPECT_TRUE(ShowSearchSimilar(key, QStringLiteral("KontrGUID"), QStringLiteral("Kontrahent;AdrSearch"), 0, 0, 2,
                                  &list, QStringLiteral("GUID"), kSearch, kByKey, QString()));
    // The key goes in as {F1} and comes out as the chosen record; the dataset followed it by its
    // GUID field.
    EXPECT_EQ(key, QStringLiteral("{Z3}"));
    EXPECT_EQ(list.FieldByName(QStringLiteral("GUID"))->AsString(), QStringLiteral("{Z3}"));

    // Cancel keeps the key.
    WhenModalShown([](QWidget *w) { static_cast<TESearchSimilar *>(w)->reject(); });
    // A cancelled dialog returns false. It was opened with a starting text and without a dataset,
    // and neither changes the key.
    EXPECT_FALSE(ShowSearchSimilar(key, QStringLiteral("KontrGUID"), QStringLiteral("Kontrahent;AdrSearch"), 0, 0, 2,
                                   nullptr, QString(), kSearch, kByKey, QStringLiteral("F")));
    EXPECT_EQ(key, QStringLiteral("{Z3}"));
}

TEST_F(GeoWindows, TheCaseSwitchMakesTheTypedTextMatchWithCase)
{
    TESearchSimilar dialog;
    dialog.Prepare(QString(), QStringLiteral("KontrGUID"), QStringLiteral("Kontrahent;AdrSearch"), 0, 0, 0, nullptr,
                   QString(), kSearch, kByKey, QString());
    dialog.show();
    TJcxLookupComboBox *box = dialog.Combo;
    box->setFocus();
    type(box, QStringLiteral("zak"));
    // The server finds the rows whatever the case; without case the edit
    // completes to the first.
    EXPECT_EQ(dialog.DropDownRows(), 5);
    // The edit takes the row's own spelling, so "zak" becomes "Zakład 1". The five completed
    // characters are selected, so the next key typed replaces them.
    EXPECT_EQ(box->lineEdit()->text(), QStringLiteral("Zakład 1"));
    EXPECT_EQ(box->lineEdit()->selectedText(), QStringLiteral("ład 1"));

    // The switch matches the typed text again, the dialog stays.
    box->hidePopup();
    dialog.CaseSensitive->click();
    // With this policy a mouse click does not take the focus, so the user can go on typing in the
    // box after the switch.
    EXPECT_EQ(dialog.CaseSensitive->focusPolicy(), Qt::TabFocus);
    EXPECT_TRUE(dialog.CaseSensitive->isChecked());
    EXPECT_TRUE(box->CaseSensitive());
    EXPECT_TRUE(dialog.isVisible());
    // The completion is taken back to what was typed. No name begins with a small "zak", so no row
    // is current either.
    EXPECT_EQ(box->lineEdit()->text(), QStringLiteral("zak"));
    EXPECT_EQ(box->currentIndex(), -1);
    // Enter on a text no row has in that case chooses nothing.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    // An empty key and a dialog still open show that Enter neither chose the first found row nor
    // closed the window.
    EXPECT_EQ(dialog.Key(), QString());

    box->lineEdit()->clear();
    type(box, QStringLiteral("Zak"));
    EXPECT_EQ(box->lineEdit()->text(), QStringLiteral("Zakład 1"));
    EXPECT_TRUE(SavePicture(&dialog, QStringLiteral("geo-search-similar-case.png")));
    EXPECT_TRUE(SaveLargePicture(&dialog, QStringLiteral("geo-search-similar-case-large.png")));
}

TEST_F(GeoWindows, ANewCounterpartyAddressIsACompanyAddressInPolandAndTheTypesBoxShowsIt)
{
    TFRgeo_kelt frame;
    bool wizard = false;
    // Replaces the wizard and notes that it was called: the assignment is also the returned value.
    // A counterparty address in Poland must be set up without asking.
    frame.ChooseTypesAndCountry = [&](const QString &, const QString &, QString &, QString &) { return wizard = true; };
    const QString key = newAddress(frame);
    EXPECT_FALSE(wizard);
    EXPECT_EQ(frame.Value(QStringLiteral("IDCountry")), QStringLiteral("PL"));
    EXPECT_EQ(frame.Value(QStringLiteral("AdrTyp")), QStringLiteral(";F;"));
    // The counterparty table has three types, in the order F, K, W; the positions used below rely
    // on it.
    ASSERT_EQ(frame.TypesBox->TypeCount(), 3);
    EXPECT_EQ(frame.TypesBox->CheckedValues(), QStringList({"F"}));
    EXPECT_EQ(frame.TypesBox->DisplayText(), QStringLiteral("Firmowy"));

    struct Case {
        const char *types;
        QStringList checked;
        const char *shown;
    };
    // A type counts when it stands between semicolons: ";F;K;" checks two, a bare "F" checks none.
    // The single ";" is a valid value that means no type.
    for (const Case &c : {Case{";F;K;", {"F", "K"}, "Firmowy / Korespondencyjny"}, Case{";", {}, "Brak kategorii"},
                          Case{"F", {}, "Brak kategorii"}, Case{";W;", {"W"}, "Wysyłkowy"}}) {
        SCOPED_TRACE(c.types);
        frame.SetValue(QStringLiteral("AdrTyp"), QString::fromLatin1(c.types));
        // Brings the checks in the box in line with the field just set; the box is then read for
        // both the values and the text.
        frame.FillAddressTypes();
        EXPECT_EQ(frame.TypesBox->CheckedValues(), c.checked);
        EXPECT_EQ(frame.TypesBox->DisplayText(), QString::fromUtf8(c.shown));
    }
    // Unchecking every type keeps ";", which a save does not replace.
    frame.TypesBox->SetChecked(2, false);
    EXPECT_EQ(frame.Value(QStringLiteral("AdrTyp")), QStringLiteral(";"));
    frame.SaveAddress();
    EXPECT_EQ(one("SELECT AdrTyp FROM geo_kelt_adr_link WHERE GUID = '" + key + "'"), QStringLiteral(";"));
    // An empty type is saved as the company address, in the types format.
    frame.SetValue(QStringLiteral("AdrTyp"), QString());
    frame.SaveAddress();
    EXPECT_EQ(one("SELECT AdrTyp FROM geo_kelt_adr_link WHERE GUID = '" + key + "'"), QStringLiteral(";F;"));
    frame.FillAddressTypes();
    EXPECT_EQ(frame.TypesBox->CheckedValues(), QStringList({"F"}));
}

TEST_F(GeoWindows, AStreetBringsItsLocalityAndThePostalCodeFollowsRealChanges)
{
    TFRgeo_kelt frame;
    frame.resize(640, 480);
    frame.show();
    const QString key = newAddress(frame);

    // The locality box searches from the fourth character.
    const int before = frame.CBMiejsce->Params()->StatementsRun();
    type(frame.CBMiejsce, QStringLiteral("Gda"));
    EXPECT_EQ(frame.CBMiejsce->Params()->StatementsRun(), before);
    type(frame.CBMiejsce, QStringLiteral("ń"));
    EXPECT_EQ(frame.CBMiejsce->Params()->StatementsRun(), before + 1);
    frame.CBMiejsce->lineEdit()->clear();

    // A street chosen in the box of every locality brings its locality.
    type(frame.CBUlica, QStringLiteral("Hall"));
    frame.CBUlica->Choose();
    EXPECT_EQ(frame.Street, QStringLiteral("0933016-12345"));
    EXPECT_EQ(frame.Place, QStringLiteral("0933016"));
    EXPECT_EQ(frame.Value(QStringLiteral("geo_kelt_miejsca_ID")), QStringLiteral("0933016"));
    // The street register has "Hallera" and "Józefa" in two columns, the postal list "Józefa
    // Hallera" in one. The code is found when the two forms are matched.
    EXPECT_EQ(frame.Value(QStringLiteral("ZipCode")), QStringLiteral("80-401"));
    EXPECT_EQ(frame.LabelCaption->text(), QString::fromUtf8("al. Józefa Hallera, 80-401 Gdańsk"));
    EXPECT_EQ(frame.LabelInfo->text(), QString::fromUtf8("gm. Gdańsk, pow. Gdańsk, woj. pomorskie"));
    // Setting the locality and the street together must cost one lookup, not one for each of them.
    EXPECT_EQ(count(QStringLiteral("Find_ZipCode_By_Miasto_Ulica")), 1);

    // The same locality and street again: the code is not read again.
    frame.SetPlaceAndStreet(QStringLiteral("0933016"), QStringLiteral("0933016-12345"));
    EXPECT_EQ(count(QStringLiteral("Find_ZipCode_By_Miasto_Ulica")), 1);
    // Another locality: its first street for the box's text, and its code.
    frame.SetPlaceAndStreet(QStringLiteral("0166010"), QStringLiteral("?"));
    EXPECT_EQ(count(QStringLiteral("Find_ZipCode_By_Miasto_Ulica")), 2);
    // Both Kolbudy rows of the postal list carry 80-180, so the code is the same with or without a
    // street.
    EXPECT_EQ(frame.Value(QStringLiteral("ZipCode")), QStringLiteral("80-180"));

    // setText does not send editingFinished, so the test sends it to make the frame take the
    // number.
    frame.ENrPos->setText(QStringLiteral("12"));
    emit frame.ENrPos->editingFinished();
    EXPECT_TRUE(SavePicture(&frame, QStringLiteral("geo-address-frame.png")));
    frame.SaveAddress();
    // The saved address has no street, so the locality's name stands in its place before the
    // number.
    EXPECT_EQ(one("SELECT Adres FROM geo_kelt_adr_link WHERE GUID = '" + key + "'"),
              QString::fromUtf8("Kolbudy 12, 80-180 Kolbudy"));
    EXPECT_TRUE(SaveLargePicture(&frame, QStringLiteral("geo-address-frame-large.png")));
}

// A locality whose postal code the post changed: after the new list is
// imported the frame gives the locality the current code.
TEST_F(GeoWindows, AfterANewPostalCodeListTheFrameTakesTheCurrentCode)
{
    TGeoRegisterImport import(conn);
    import.ImportData(QByteArray(kPna) + "83-333;Bąkowo;;;Kolbudy;gdański;pomorskie\r\n", QStringLiteral("PNA"));
    import.ImportData(QByteArray(kPna) + "83-334;Bąkowo;;;Kolbudy;gdański;pomorskie\r\n", QStringLiteral("PNA"));
    // The tests share one database, so the plain sample list is imported again. The guard runs
    // however the test ends, and before the import object it uses is destroyed.
    const auto restore = qScopeGuard([&] { import.ImportData(QByteArray(kPna), QStringLiteral("PNA")); });
    TFRgeo_kelt frame;
    newAddress(frame);
    // The sample has no streets in Bąkowo. The import replaced 83-333 with 83-334, and the frame
    // must not find the earlier code.
    frame.SetPlaceAndStreet(QStringLiteral("0166020"), QStringLiteral("-"));
    EXPECT_EQ(frame.Value(QStringLiteral("ZipCode")), QStringLiteral("83-334"));
    EXPECT_EQ(frame.EZipCode->text(), QStringLiteral("83-334"));
}

TEST_F(GeoWindows, PostalCodeSearchStartsFromWhatIsKnown)
{
    TFRgeo_kelt frame;
    newAddress(frame);
    QStringList started;
    QString answer;
    // Stands for the search dialog: it keeps the text it was started with and gives back the
    // prepared answer. An empty answer acts as a cancelled dialog.
    frame.SearchZipCode = [&](QString &key, const QString &text) {
        started << text;
        key = answer;
        return !answer.isEmpty();
    };
    frame.FindAddressByZipCode();
    EXPECT_EQ(started.value(0), QStringLiteral("80-"));

    // A chosen code of another address asks before it takes that address.
    answer = one("SELECT ID FROM geo_kelt_kody WHERE ZipCode = '80-401'");
    // Set before the call, since the question is asked and answered inside it. The reply is yes,
    // so the address of the code is taken over.
    screen->Answers = {true};
    frame.FindAddressByZipCode();
    EXPECT_EQ(screen->Calls.filter(QStringLiteral("Question:")),
              QStringList({QString::fromUtf8("Question:Czy przepisać odpowiadający kodowi adres: \r\n\r\n"
                                             "Józefa Hallera, 80-401 Gdańsk")}));
    EXPECT_EQ(frame.Street, QStringLiteral("0933016-12345"));
    EXPECT_EQ(frame.Value(QStringLiteral("ZipCode")), QStringLiteral("80-401"));
    // With a street, the search starts from that street's code.
    frame.FindAddressByZipCode();
    // The third start, after the cancelled and the accepted one. value() gives an empty text when
    // there was no such start, so the test fails without a crash.
    EXPECT_EQ(started.value(2), QString::fromUtf8("80-401 Gdańsk, Józefa Hallera"));
}

// Coordinates typed as people write them are stored, shown back in the
// frame's style and kept when the user only passes through the edits; a text
// off the globe is refused with a message and changes nothing.
TEST_F(GeoWindows, CoordinatesTypedInTheFrameAreStoredAndShownBack)
{
    // The frame lives just inside the lambda. The later frames open the address by its key and so
    // show what was stored, not what this one still held.
    const QString key = [&] {
        TFRgeo_kelt frame;
        return newAddress(frame);
    }();
    const QString where = " FROM geo_kelt_adr_link WHERE GUID = '" + key + "'";
    // The expected values are rounded to four decimals: 54°21'06'' is 54 + 21/60 + 6/3600 =
    // 54.35167, stored as 54.3517. South and west turn negative, so 33° 54' S gives -33.9. The
    // last pair mixes a minus sign with a hemisphere letter.
    struct Case {
        const char *latitude, *longitude;
        double north, east;
    } cases[] = {
        {"54,5 N", "18,65 E", 54.5, 18.65},
        {"54.3517", "18.6467", 54.3517, 18.6467},
        {"54°21'06'' N", "18°38'48\" E", 54.3517, 18.6467},
        {"33° 54' S", "151° 12' E", -33.9, 151.2},
        {"-34,6037", "58° 22' 54'' W", -34.6037, -58.3817},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.latitude);
        {
            TFRgeo_kelt frame;
            frame.OpenAddress(key, false, true);
            frame.PrepareEditing();
            for (const auto &[edit, text] : {std::pair{frame.ELatitude, c.latitude}, std::pair{frame.ELongitude, c.longitude}}) {
                edit->setText(QString::fromUtf8(text));
                // setText clears the modified flag, and the frame uses that flag to tell typing
                // from passing through. Without this line the text would be ignored.
                edit->setModified(true);   // as typed
                emit edit->editingFinished();
            }
            frame.SaveAddress();
        }
        EXPECT_NEAR(one("SELECT CAST(latitude AS CHAR)" + where).toDouble(), c.north, 1e-9);
        EXPECT_NEAR(one("SELECT CAST(longitude AS CHAR)" + where).toDouble(), c.east, 1e-9);
        // Opened again: shown in degrees, minutes and seconds; leaving the
        // edits keeps the value, typing what they show keeps it to the
        // second, hemisphere included.
        TFRgeo_kelt frame;
        frame.OpenAddress(key, false, true);
        frame.PrepareEditing();
        EXPECT_EQ(frame.ELatitude->text(), FormatCoordinate(false, 3, c.north));
        EXPECT_EQ(frame.ELongitude->text(), FormatCoordinate(true, 3, c.east));
        // The flag is not set here, so the edits' texts, which are coarser than the stored
        // numbers, are not read back.
        for (QLineEdit *edit : {frame.ELatitude, frame.ELongitude})
            emit edit->editingFinished();
        frame.SaveAddress();
        EXPECT_NEAR(one("SELECT CAST(latitude AS CHAR)" + where).toDouble(), c.north, 1e-9);
        EXPECT_NEAR(one("SELECT CAST(longitude AS CHAR)" + where).toDouble(), c.east, 1e-9);
        for (QLineEdit *edit : {frame.ELatitude, frame.ELongitude}) {
            // Now the shown text counts as typed and is read again. Half a second is about 0.00014
            // degrees and rounding to four decimals adds up to 0.00005, so the value may move by
            // less than the 0.0002 allowed below.
            edit->setModified(true);
            emit edit->editingFinished();
        }
        frame.SaveAddress();
        EXPECT_NEAR(one("SELECT CAST(latitude AS CHAR)" + where).toDouble(), c.north, 2e-4);
        EXPECT_NEAR(one("SELECT CAST(longitude AS CHAR)" + where).toDouble(), c.east, 2e-4);
    }
    // Read back instead of taken from the table of cases, because retyping the shown text may have
    // moved the value slightly.
    const double stored = one("SELECT CAST(latitude AS CHAR)" + where).toDouble();
    // Off the globe, or no number: a warning, and the stored value stays.
    TFRgeo_kelt frame;
    frame.OpenAddress(key, false, true);
    frame.PrepareEditing();
    // A latitude just past 90, a number far out of range, and a word that is no number at all.
    for (const char *text : {"91", "1e300", "pięćdziesiąt"}) {
        SCOPED_TRACE(text);
        const qsizetype before = screen->Calls.size();
        frame.ELatitude->setText(QString::fromUtf8(text));
        frame.ELatitude->setModified(true);
        emit frame.ELatitude->editingFinished();
        EXPECT_EQ(screen->Calls.size(), before + 1);
        EXPECT_TRUE(screen->Calls.last().startsWith(QStringLiteral("MessageBox"))) << screen->Calls.last().toStdString();
        // The dataset is checked before any save, so a refused text has not even reached the
        // record in memory.
        EXPECT_NEAR(frame.Shell()->GetDataSet()->FieldByName(QStringLiteral("latitude"))->AsFloat(), stored, 1e-9);
    }
    frame.SaveAddress();
    EXPECT_NEAR(one("SELECT CAST(latitude AS CHAR)" + where).toDouble(), stored, 1e-9);
}

TEST_F(GeoWindows, AForeignAddressHasAFreeStreetAndMapsOpenOnlyWebAddresses)
{
    TFRgeo_kelt frame;
    frame.resize(640, 480);
    frame.show();
    newAddress(frame, QStringLiteral("erp_area_nodes"));
    // Asks whether the control would be seen if the frame is, so the answer does not depend on the
    // frame's own window.
    EXPECT_TRUE(frame.CBUlica->isVisibleTo(&frame));
    EXPECT_FALSE(frame.EUlicaNotGUS->isVisibleTo(&frame));
    frame.CHWymus->setChecked(true);
    EXPECT_FALSE(frame.CBUlica->isVisibleTo(&frame));
    EXPECT_TRUE(frame.EUlicaNotGUS->isVisibleTo(&frame));
    frame.CHWymus->setChecked(false);

    // Stands for the wizard opened for the country page alone; the choice goes back through the
    // last argument.
    frame.ChooseTypesAndCountry = [](const QString &mode, const QString &, QString &, QString &country) {
        EXPECT_EQ(mode, QStringLiteral("COUNTRY"));
        country = QStringLiteral("DE");
        return true;
    };
    frame.ActChangeCountry->trigger();
    EXPECT_EQ(frame.Value(QStringLiteral("IDCountry")), QStringLiteral("DE"));
    EXPECT_FALSE(frame.CBUlica->isVisibleTo(&frame));
    EXPECT_FALSE(frame.BFindPlace->isVisibleTo(&frame));
    EXPECT_FALSE(frame.CHWymus->isVisibleTo(&frame));
    EXPECT_TRUE(frame.EUlicaNotGUS->isVisibleTo(&frame));
    EXPECT_TRUE(frame.BEditPlace->isVisibleTo(&frame));
    // The country code is part of the locality box's search statement, so the statement has to be
    // rebuilt when the country changes.
    EXPECT_TRUE(frame.CBMiejsce->Params()->SimilarStatementFormat.contains(QStringLiteral("'DE'")));
    // The spaces and the "&" are there for the map address below, where an unencoded "&" would end
    // the query's parameter.
    frame.EUlicaNotGUS->setText(QStringLiteral("Unter den Linden 7 & Co"));
    emit frame.EUlicaNotGUS->editingFinished();
    EXPECT_TRUE(SavePicture(&frame, QStringLiteral("geo-address-frame-foreign.png")));
    EXPECT_TRUE(SaveLargePicture(&frame, QStringLiteral("geo-address-frame-foreign-large.png")));

    // Registered by address a few lines below, so it has to live as long as the frame may ask for
    // a map. Its sections cover a normal service, one with other schemes than web ones, one
    // without an address, and one with coordinates in degrees and minutes.
    TGeoMemIniFile services;
    services.LoadFromText(QStringLiteral("[OSM]\nAdr=https://www.openstreetmap.org/?mlat=#N&mlon=#E\n"
                                         "AdrForLoc=https://www.openstreetmap.org/search?query=#L\n"
                                         "[Zły]\nAdr=file:///etc/passwd?#N\nAdrForLoc=javascript:alert(#L)\n"
                                         "[Bez adresu]\nLanguage=pl\n[Stopnie]\nAdr=https://mapy.example.pl/?q=#N,#E\nMode=1\nLanguage=pl\n"));
    SetMapServices(&services);
    // No coordinates: the address text in "AdrForLoc", percent-encoded.
    EXPECT_TRUE(frame.ShowMap(QStringLiteral("OSM")));
    EXPECT_EQ(screen->Calls.filter(QStringLiteral("ShellOpen:")),
              QStringList({"ShellOpen:https://www.openstreetmap.org/search?query=Unter%20den%20Linden%207%20%26%20Co|"}));
    EXPECT_FALSE(frame.ShowMap(QStringLiteral("Zły")));
    EXPECT_FALSE(frame.ShowMap(QStringLiteral("Bez adresu")));
    // With coordinates: "Adr" with the coordinates in the service's mode.
    EXPECT_EQ(MapAddress(services, QStringLiteral("OSM"), 54.35, 18.65, QStringLiteral("Długa 1"))
                  .toString(QUrl::FullyEncoded),
              QStringLiteral("https://www.openstreetmap.org/?mlat=54.35&mlon=18.65&pagename=D%C5%82uga%201"));
    // Mode 1 writes degrees and minutes: 0.35 × 60 = 21 and 0.65 × 60 = 39. The service's language
    // is added as a parameter, and with an empty name there is no "pagename".
    EXPECT_EQ(MapAddress(services, QStringLiteral("Stopnie"), 54.35, 18.65, QString()).toString(QUrl::FullyEncoded),
              QStringLiteral("https://mapy.example.pl/?q=54%C2%B0%2021%27%20N,18%C2%B0%2039%27%20E&language=pl"));
    EXPECT_FALSE(MapAddress(services, QStringLiteral("Zły"), 54.35, 18.65, QString()).isValid());
    // Still the one address opened for OSM: the refused services opened nothing, and MapAddress
    // builds an address without opening it.
    EXPECT_EQ(screen->Calls.filter(QStringLiteral("ShellOpen:")).size(), 1);
}

// The services file is read as UTF-8, and as Windows-1250 when it is not.
TEST(GeoMapServices, TheFileIsReadAsUtf8OrElseWindows1250)
{
    QTemporaryDir dir;
    const QString text = QStringLiteral("[Mapa Łódź]\nAdr=https://mapy.example.pl/?q=#N,#E&opis=żółć\n");
    for (const bool utf8 : {true, false}) {
        SCOPED_TRACE(utf8);
        // The same name is used in both rounds; Truncate removes the first round's bytes.
        QFile file(dir.filePath(QStringLiteral("Geowww.Ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(utf8 ? text.toUtf8() : QStringEncoder("windows-1250").encode(text));
        // Closing writes out the buffered bytes before the file is opened again for reading.
        file.close();
        const TGeoMemIniFile services(file.fileName());
        EXPECT_EQ(services.Sections(), QStringList{QStringLiteral("Mapa Łódź")});
        // The value has "=" signs of its own, so the line is split at the first one and the rest
        // is kept whole.
        EXPECT_EQ(services.ReadString(QStringLiteral("Mapa Łódź"), QStringLiteral("Adr")),
                  QStringLiteral("https://mapy.example.pl/?q=#N,#E&opis=żółć"));
    }
}

namespace {
// Makes the finishing step callable from a test, so the choices can be collected without running
// the wizard as a modal window.
class Wizard : public TEAdrTypeWizard {
public:
    using TEAdrTypeWizard::FinishWizard;
};
}   // namespace

TEST_F(GeoWindows, AddressWizardPagesTypesAndCountry)
{
    Wizard wizard;
    // The mode, table, types and country are inputs that Prepare reads to build the pages, so they
    // are set before it.
    wizard.Mode = QStringLiteral("ALL");
    wizard.ObjectTable = QStringLiteral("kontrah");
    wizard.Types = QStringLiteral(";K;");
    wizard.Country = QStringLiteral("DE");
    ASSERT_TRUE(wizard.Prepare());
    ASSERT_EQ(wizard.TypeList->count(), 3);
    EXPECT_EQ(wizard.TypeList->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(wizard.TypeList->item(0)->checkState(), Qt::Unchecked);
    // The grid opens on the row of the country passed in, here DE.
    EXPECT_EQ(wizard.CountryText(wizard.CountryGrid->currentIndex().row(), 0), QStringLiteral("Niemcy"));
    wizard.show();
    EXPECT_TRUE(SavePicture(&wizard, QStringLiteral("geo-wizard-types.png")));
    EXPECT_TRUE(SaveLargePicture(&wizard, QStringLiteral("geo-wizard-types-large.png")));
    wizard.GoNext();
    EXPECT_TRUE(wizard.ButtonFinish->isVisible());
    EXPECT_TRUE(SavePicture(&wizard, QStringLiteral("geo-wizard-country.png")));
    EXPECT_TRUE(SaveLargePicture(&wizard, QStringLiteral("geo-wizard-country-large.png")));

    // Typing in the grid searches the countries; the chosen one is selected.
    QString typed;
    // Stands for the country search. It keeps the text that started it and answers France,
    // whatever was typed.
    wizard.SearchSimilar = [&](QString &key, const QString &text) {
        typed = text;
        key = QStringLiteral("FR");
        return true;
    };
    QTest::keyClick(wizard.CountryGrid, Qt::Key_F);
    EXPECT_EQ(typed, QStringLiteral("f"));
    wizard.TypeList->item(0)->setCheckState(Qt::Checked);
    ASSERT_TRUE(wizard.FinishWizard());
    // The types are put together in the order of the list, not of checking: K was there first and
    // F was added, yet F leads.
    EXPECT_EQ(wizard.Types, QStringLiteral(";F;K;"));
    EXPECT_EQ(wizard.Country, QStringLiteral("FR"));
    // The two-letter and the three-letter code are both filled from the chosen country, so a
    // caller may use either.
    EXPECT_EQ(wizard.CountryISO, QStringLiteral("FRA"));

    // One page alone finishes on it; the ISO mode finds the country by ISO.
    Wizard country;
    country.Mode = QStringLiteral("Iso_COUNTRY");
    country.CountryISO = QStringLiteral("CZE");
    ASSERT_TRUE(country.Prepare());
    // The types page is skipped, and the country page is both the first and the last one, so it
    // has to offer Finish.
    EXPECT_EQ(country.CurrentPage(), 1);
    EXPECT_EQ(country.PageButtons(1) & TEWizardPersist::wbFinish, TEWizardPersist::wbFinish);
    EXPECT_EQ(country.CountryText(country.CountryGrid->currentIndex().row(), 0), QStringLiteral("Czechy"));
}

TEST_F(GeoWindows, LocalitySearchDialogWithinTheChosenUnits)
{
    TEGeoSearchMiescowosci dialog;
    dialog.Prepare(QString(), QStringLiteral("Gdańsk"));
    EXPECT_EQ(dialog.CBWoj->itemText(dialog.CBWoj->count() - 1), QStringLiteral("(brak)"));
    // "Gdańska Wola" begins with the same letters, but the dialog settles on the city whose name
    // is the whole text.
    EXPECT_EQ(dialog.ID_Miejsca, QStringLiteral("0933016"));
    // Three characters search nothing, the fourth does.
    dialog.SearchLocalities(QStringLiteral("Bąk"));
    EXPECT_EQ(dialog.ID_Miejsca, QStringLiteral("0933016"));
    dialog.SearchLocalities(QStringLiteral("Bąko"));
    EXPECT_EQ(dialog.ID_Miejsca, QStringLiteral("0166020"));
    // A county typed with no voivodeship is sought by name.
    dialog.SearchCounties(QStringLiteral("gd"));
    EXPECT_EQ(dialog.CBPow->count(), 3);
    // The keys are made of the register's codes: W22 is the voivodeship, P2204 adds county 04, and
    // G2204032 adds commune 03 of kind 2. They are chosen from the largest unit down.
    dialog.ChooseVoivodeship(QStringLiteral("W22"));
    dialog.ChooseCounty(QStringLiteral("P2204"));
    // A name left in the edit would narrow the list. Without it the commune alone decides, and its
    // three sample localities are shown.
    dialog.EMiejsce->clear();
    dialog.ChooseCommune(QStringLiteral("G2204032"));
    ASSERT_NE(dialog.Localities->model(), nullptr);
    EXPECT_EQ(dialog.Localities->model()->rowCount(), 3);
    EXPECT_EQ(dialog.Localities->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Województwo"));
    dialog.show();
    EXPECT_TRUE(SavePicture(&dialog, QStringLiteral("geo-find-place.png")));
    EXPECT_TRUE(SaveLargePicture(&dialog, QStringLiteral("geo-find-place-large.png")));

    // The localities of a foreign country, edited in place.
    TEditMiasta_ExecuteDlg edit;
    edit.Prepare(QString(), QStringLiteral("DE"));
    // No German locality is stored yet, so the one row is an empty one ready for typing.
    ASSERT_EQ(edit.RowCount(), 1);
    // This pointer is used again after a later Prepare, so the grid has to keep the same model
    // when it is filled anew.
    QAbstractItemModel *cells = edit.Grid->model();
    EXPECT_EQ(cells->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Kraj"));
    EXPECT_FALSE(cells->flags(cells->index(0, 0)) & Qt::ItemIsEditable);
    ASSERT_TRUE(cells->setData(cells->index(0, 1), QStringLiteral("Berlin")));
    const QString key = edit.Apply();
    const auto placeOf = [&](const QString &id) {
        // The last part is 1 when the locality is its own parent, which is how a new one has to be
        // saved.
        return one("SELECT CONCAT(Nazwa, '|', IDCountry, '|', ParentIDMiasto = ID) FROM geo_kelt_miejsca WHERE ID = '" +
                   id + "'");
    };
    EXPECT_EQ(placeOf(key), QStringLiteral("Berlin|DE|1"));
    // A second row added and a name typed again: both are saved, the added
    // row is the current one.
    edit.Prepare(key, QStringLiteral("DE"));
    ASSERT_EQ(edit.RowCount(), 1);
    EXPECT_EQ(edit.Grid->currentIndex().row(), 0);
    ASSERT_TRUE(cells->setData(cells->index(0, 1), QStringLiteral("Berlin-Mitte")));
    edit.AppendRow();
    ASSERT_EQ(edit.RowCount(), 2);
    ASSERT_TRUE(cells->setData(cells->index(1, 1), QStringLiteral("Hamburg")));
    // Apply saves both changed rows but returns one key, that of the current row, here the added
    // one.
    const QString added = edit.Apply();
    EXPECT_NE(added, key);
    EXPECT_EQ(placeOf(key), QStringLiteral("Berlin-Mitte|DE|1"));
    EXPECT_EQ(placeOf(added), QStringLiteral("Hamburg|DE|1"));
    edit.Prepare(key, QStringLiteral("DE"));
    EXPECT_EQ(edit.RowCount(), 2);
    // With two rows to choose from, the dialog must stand on the one whose key was passed in.
    EXPECT_EQ(edit.Localities()->FieldByName(QStringLiteral("ID"))->AsString(), key);
    edit.show();
    EXPECT_TRUE(SavePicture(&edit, QStringLiteral("geo-edit-place.png")));
    EXPECT_TRUE(SaveLargePicture(&edit, QStringLiteral("geo-edit-place-large.png")));
}
