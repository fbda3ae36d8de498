// The goods card, its photo, the minimum stock editor and the goods
// register's delete guard, row colours and bulk assignments, on the real
// server: the barcode and tagging procedures, the set-based bulk changes
// with their right and column list, the stock guard per warehouse.

#include "goods/towary/D_Towary.h"
#include "goods/register/windows/E_Towary.h"
#include "goods/register/windows/FRTowrNgPhoto.h"
#include "goods/register/windows/F_EdycjaStanowMin.h"
#include "goods/register/windows/GoodsRegisterPlace.h"
#include "goods/towary/GoodsSearch.h"
#include "goods/towary/ShellETowary.h"
#include "goods/towary/ShellTowary.h"
#include "goods/towary/TowaryCard.h"
#include "goods/towary/ShlPrzeliczniki.h"
#include "goods/towary/windows/DBPlacesPrzeliczniki.h"
#include "goods/towary/windows/DBPlacesZamienniki.h"
#include "goods/towary/windows/EPrzeliczniki.h"
#include "goods/towary/windows/EZamienniki.h"
#include "controls/DBKeyCombo.h"
#include "goods/register/windows/FDBCGoodsRegister.h"

#include "support/BrowseShellFixture.h"
#include "support/StubPresentRep.h"
#include "support/Picture.h"
#include "support/SuiteRights.h"
#include "support/WorkFixture.h"

#include "appmodules/ModuleClasses.h"
#include "bases/JGuiApp.h"
#include "dialogs/DbGuiSupport.h"
#include "dialogs/EDBChoice.h"
#include "services/DbGuiSupport.h"
#include "stored/JProfile.h"
#include "controls/JPullSlide.h"
#include "grids/FR_DP.h"
#include "grids/F_GridList.h"
#include "leftpanel/FLP_Default.h"
#include "leftpanel/FLP_Zestawienia.h"
#include "mainwin/PlaceDispatcher.h"
#include "ui/Shortcuts.h"
#include "bases/F_DBChild.h"
#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"
#include "grids/JDBGrid.h"
#include "records/DBEdit.h"
#include "user/IUser60.h"

#include "core/Exceptions.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "settings/D_RegKelt.h"
#include "settings/RegKelt.h"
#include "support/ModalDriver.h"
#include "goods/towary/GoodsSearchWindows.h"
#include "goods/towary/GoodsWindows.h"
#include "goods/towary/windows/FSimilarSegmentTowr.h"
#include "goods/towary/windows/GoodsTowaryWindows.h"
#include "controls/DBMemo.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <tuple>

namespace {

// One GUID ties the parts together: the client's user object, the rights granted for the suite,
// the rows of the rights table and the server session all carry it. A test that used another
// person here would have client rights and server rights of two different people.
const QString CardPerson = QStringLiteral("{P-ME}");

// A client user with fixed levels: a key that is not in the map has level 0. These levels are the
// client's side only. What the server's procedures allow is read from the rights table and the
// session row, so a test can set the two sides apart.
class CardUser : public TIUser60 {
public:
    CardUser(QHash<QString, int> levels, bool admin) : m_levels(std::move(levels))
    {
        SetLogin(QStringLiteral("jan"));
        SetPersonGUID(CardPerson);
        SetAdministrator(admin);
    }
    int GetLevel(const QString &key) const override { return m_levels.value(key, 0); }

private:
    QHash<QString, int> m_levels;
};

// The common ground of the server tests. The suite's set-up grants the server rights once; each
// test then starts with empty goods tables and a user without any level, adds its own cards and
// stock, and opens the register or the card over the module from goodsModule(). Rows have to be
// added before the shell reads them, and places that a test registers are released by its own
// guard.
class GoodsCard : public WorkFixture {
public:
    static void SetUpTestSuite()
    {
        WorkFixture::SetUpTestSuite();
        // The method is static, so it has no test object to lean on and opens a connection of its
        // own, which closes with the local variable.
        TSQLConnection c;
        c.SetParams(ConnectionParams());
        c.Open();
        // The bulk operations' right is granted once for the whole suite, so a test that takes it
        // away has to give it back for those that follow.
        GrantSuiteRights(ConnectionParams(), Db().Name(), CardPerson, {QStringLiteral("ALL")},
                         {{QStringLiteral("towrng|poziom"), 3}, {QStringLiteral("Oper_masowe_na_kart_towar"), 1}});
        c.ExecuteDirect(QStringLiteral("INSERT IGNORE INTO Magazyny (IdnMagazynu, Opis) VALUES (1, 'Główny'), "
                                       "(2, 'Gdynia'), (3, 'Sopot')"));
    }

protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        // The tests reuse short keys such as {S1}, so the cards, the stock and the documents' rows
        // of the test before must be gone, or an insert would collide and the counts would include
        // foreign rows.
        for (const char *sql : {"DELETE FROM TowrNg", "DELETE FROM TowrPo", "DELETE FROM oppo", "DELETE FROM zmpo",
                                "DELETE FROM IReg"})
            exec(sql);
        // Level 0 for every key and no administrator is the starting point; a test that needs more
        // installs another user itself.
        user({}, false);
    }
    void TearDown() override
    {
        // The modules are destroyed before the base class takes its part down, so that the next
        // test builds a new goods module instead of meeting shells left from this one.
        ApplicationModules().DestroyAll();
        WorkFixture::TearDown();
    }
    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    void exec(const char *sql) { exec(QString::fromUtf8(sql)); }
    // The first value of the first row as text, so the expectations compare with texts such as "0"
    // or "8|7|9|6". A statement without a row gives an empty text, which looks the same as an
    // empty value.
    QString one(const QString &sql)
    {
        auto r = conn->ExecuteQuery(sql);
        return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
    }
    QString one(const char *sql) { return one(QString::fromUtf8(sql)); }
    // The new user replaces the installed one at once, so a test can change the rights between two
    // steps, as the deletion test does when it goes from level 3 to level 5.
    void user(QHash<QString, int> levels, bool admin)
    {
        Services::Install<IUser>(std::make_shared<CardUser>(std::move(levels), admin));
    }
    // The key serves as the symbol too and is repeated in the name: add("{S1}") gives the symbol
    // {S1} and the name "Towar {S1}", from which the expected captions are made. More holds
    // further assignments for the SET list, without the leading comma, for example "idn = 57,
    // jednostka = 1".
    void add(const QString &guid, const QString &more = QString())
    {
        exec(QStringLiteral("INSERT INTO TowrNg SET GUID = '%1', symbol = '%1', nazwa = 'Towar %1'%2")
                 .arg(guid, more.isEmpty() ? QString() : QStringLiteral(", ") + more));
    }
    // One row of one goods in one warehouse: stock("{N}", 1, 5, 2) is a quantity of 5 with a
    // minimum of 2. No card is needed for it, so a stock row can stand for a goods that has none.
    void stock(const QString &guid, int magazyn, double ilosc, double minimum = 0)
    {
        exec(QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc, stan_minimalny) VALUES ('%1', %2, %3, %4)")
                 .arg(guid)
                 .arg(magazyn)
                 .arg(ilosc)
                 .arg(minimum));
    }
    // CardPerson as a user whose rights table the program reads (the keys
    // a test gives him in uprawnienia become his defined keys).
    void rightsPerson()
    {
        // The rights and accounts live in a second database named after the work database with
        // "_auth" added. The inserts ignore rows that are already there, so the person can be set
        // up by more than one test.
        const QString auth = QStringLiteral("`%1_auth`").arg(Db().Name());
        exec(QStringLiteral("INSERT IGNORE INTO osoby (GUID, idnuser, rodzaj, user_type, Administrator, Nazwisko) "
                            "VALUES ('%1', 'jan', 1, 1, 0, 'Jan')")
                 .arg(CardPerson));
        exec(QStringLiteral("INSERT IGNORE INTO %1._user_accounts (GUID, osobaGUID, login, Administrator) VALUES "
                            "('A-ME', '%2', 'jan', 0)")
                 .arg(auth, CardPerson));
    }
    // A server session of CardPerson on the work connection (the procedures' rights read it).
    void loggedSession()
    {
        // CONNECTION_ID() is evaluated on the connection that runs the insert, so the session
        // belongs to the test's own connection, and procedures called through another one would
        // not find it. The random key keeps the rows of repeated calls apart.
        const QString auth = QStringLiteral("`%1_auth`").arg(Db().Name());
        exec(QStringLiteral("INSERT INTO %1._db_logons (session_key_sha, server_boot, connection_id, state, osobaGUID, "
                            "login, last_seen) VALUES (SHA2(UUID(), 256), _sys_logon_boot(), CONNECTION_ID(), "
                            "'LOGGED', '%2', 'jan', NOW())")
                 .arg(auth, CardPerson));
    }
    // The module is made at the first call and handed over to the application's modules, which own
    // it from then on. Later calls in the same test return the same object, so the pointers to its
    // shells stay good until the tear-down destroys the modules.
    TDTowary *goodsModule()
    {
        if (!DTowary())
            ApplicationModules().Adopt(std::make_unique<TDTowary>(), QStringLiteral("DTowary"));
        return DTowary();
    }
    // The register's shell opened in the view of every card.
    TShellTowary *register_()
    {
        TShellTowary *shell = goodsModule()->ShellTowary;
        shell->SetViewMode(tvmWszystkie, false);
        // Closing before the refresh makes the shell read the rows again, so cards inserted before
        // this call are in the view.
        shell->Close();
        shell->RefreshCycle(false);
        return shell;
    }
    // The register's window over the shell, as the main window opens it (the
    // caller registers the register's place).
    std::unique_ptr<TFDBChild> registerWindow(TShellTowary *shell)
    {
        // The caller owns the window and should declare it after the guard that releases the
        // register's place: locals are destroyed in reverse order, so the window then goes first,
        // while its place still exists.
        return std::unique_ptr<TFDBChild>(CreateBrowseWindow(
            GoodsRegisterSysId, shell->GetDataSet(), [] { return new TFDBCGoodsRegister(GoodsRegisterPlace()); },
            TFDBChild::bmClose, true, shell));
    }
    // Marks the rows whose key is listed and leaves the others as they are, so it adds marks and
    // clears none. The walk ends behind the last row, so a test that needs a current goods has to
    // locate it again afterwards.
    void check(TShellTowary *shell, const QStringList &keys)
    {
        TDataSet *ds = shell->GetDataSet();
        for (ds->First(); !ds->Eof(); ds->Next())
            if (keys.contains(ds->FieldByName(QStringLiteral("GUID"))->AsString())) {
                ds->Edit();
                ds->FieldByName(QStringLiteral("Checked"))->SetAsString(QStringLiteral("1"));
                ds->Post();
            }
    }
};

// ------------------------------------------------------------------ the card's rules

TEST(GoodsCardRules, NameFromSegments)
{
    // The text from "PL*" on is cut from the first segment when something stands before it:
    // "ABCPL*123" leaves "ABC", "ABC PL*1" leaves "ABC " with its space, hence two spaces before
    // X, and "PL*77" stays whole. Empty segments add no space, so "Mleko", "3,2%" and "1 l" are
    // joined by single ones.
    const struct {
        QStringList Segments;
        QString Name;
    } cases[] = {
        {{"ABCPL*123", "X", "", "", "", ""}, "ABC X"},
        {{"ABC PL*1", "X", "", "", "", ""}, "ABC  X"},
        {{"PL*77", "X", "", "", "", ""}, "PL*77 X"},
        {{"Mleko", "", "3,2%", "", "", "1 l"}, "Mleko 3,2% 1 l"},
        {{"", "", "", "", "", ""}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Segments.join(u'|').toStdString());
        EXPECT_EQ(TowarNameFromSegments(c.Segments), c.Name);
    }
}

// The number of a saved card serves as its code, here 57. One character in the field still counts
// as empty, so "5" is replaced, while the two characters of "59" are kept and a message is given.
// A number of 0 means a card that is not saved yet.
TEST(GoodsCardRules, BarcodeOfASavedCard)
{
    // Stands for a server that gives no code.
    const auto none = [] { return QString(); };
    const struct {
        int Idn;
        QString Current, Code, Message;
    } cases[] = {
        {57, "", "57", ""},
        {57, "5", "57", ""},
        {57, "59", "", BarcodeOnlyEmptyMessage},
        {0, "", "", BarcodeNotSavedMessage},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Idn);
        const TTowarBarcodeResult r = TowarBarcode(c.Idn, c.Current, none);
        EXPECT_EQ(r.Code, c.Code);
        EXPECT_EQ(r.Message, c.Message);
    }
    // Idn 1 or less asks the server; its answer wins.
    EXPECT_EQ(TowarBarcode(1, "", [] { return QStringLiteral("2900000000019"); }).Code, "2900000000019");
    // With no answer from the server the card's own number is the fallback, even when it is 1.
    EXPECT_EQ(TowarBarcode(1, "", none).Code, "1");
    // The button follows the same border as the code itself: shown up to one character, hidden
    // from two.
    EXPECT_TRUE(TowarBarcodeButtonVisible("5"));
    EXPECT_FALSE(TowarBarcodeButtonVisible("59"));
}

TEST(GoodsCardRules, PhotoFilesAndPictures)
{
    // The ending is compared whatever its case, and it needs the dot: "jpg" alone is a name
    // without an ending.
    for (const auto &[name, ok] : {std::pair{"a.JPG", true}, std::pair{"a.jpeg", true}, std::pair{"a.Jpe", true},
                                   std::pair{"a.png", false}, std::pair{"jpg", false}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(IsPhotoFileName(QString::fromLatin1(name)), ok);
    }
    QTemporaryDir dir;
    // Writes a file of the wanted size filled with one letter. The contents are no picture, so
    // these checks rest on the name and the size alone.
    const auto file = [&dir](const char *name, qsizetype size) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(size, 'x'));
        return f.fileName();
    };
    // The limit is inclusive: 150000 bytes pass and 150001 do not, and the message names the
    // limit, not the size of the file.
    EXPECT_TRUE(ReadPhotoFile(file("limit.jpg", 150000), PhotoDefaultLimit).Ok);
    const TPhotoFile big = ReadPhotoFile(file("big.JPG", 150001), PhotoDefaultLimit);
    EXPECT_FALSE(big.Ok);
    EXPECT_EQ(big.Message, PhotoTooLargeMessage.arg(150000));
    EXPECT_EQ(ReadPhotoFile(file("a.png", 10), PhotoDefaultLimit).Message, PhotoNotJpgMessage);
    // A file that cannot be read fails without a message, so a caller has to look at Ok and not at
    // the text to know the result.
    const TPhotoFile missing = ReadPhotoFile(dir.filePath(QStringLiteral("none.jpg")), PhotoDefaultLimit);
    EXPECT_FALSE(missing.Ok);
    EXPECT_TRUE(missing.Message.isEmpty());
    // The first bytes decide the kind here: "BM" begins a bitmap, FF D8 FF a JPEG.
    EXPECT_TRUE(IsBitmapPhoto("BM\x36\x00"));
    EXPECT_FALSE(IsBitmapPhoto("\xFF\xD8\xFF"));
}

TEST(GoodsCardRules, RowColoursStylesAndWebAddresses)
{
    EXPECT_EQ(TowarRowColor(255), QColor(0, 0, 255));   // stored red-green-blue: blue in the lowest byte
    EXPECT_EQ(TowarRowColor(16711680), QColor(255, 0, 0));
    // Three different parts show the order: 0x12 is red, 0x34 green and 0x56 blue. A picture of
    // plain red or blue alone would not place the green.
    EXPECT_EQ(TowarRowColor(0x123456), QColor(0x12, 0x34, 0x56));
    // Zero means that the row has no colour of its own, so the answer is an invalid colour and not
    // black.
    EXPECT_FALSE(TowarRowColor(0).isValid());
    // The style is a number from a list and not a set of bits: 1, 2, 4 and 8 each set one
    // attribute, but 3 sets neither bold nor italic.
    for (const auto &[style, bold, italic, underline, strike] :
         {std::tuple{1, true, false, false, false}, std::tuple{2, false, true, false, false},
          std::tuple{4, false, false, true, false}, std::tuple{8, false, false, false, true},
          std::tuple{3, false, false, false, false}}) {
        SCOPED_TRACE(style);
        QFont font;
        ApplyTowarRowStyle(style, font);
        EXPECT_EQ(font.bold(), bold);
        EXPECT_EQ(font.italic(), italic);
        EXPECT_EQ(font.underline(), underline);
        EXPECT_EQ(font.strikeOut(), strike);
    }
    EXPECT_EQ(TowarWebAddress("https://sklep.pl/a?b=1").toString(), "https://sklep.pl/a?b=1");
    EXPECT_EQ(TowarWebAddress("www.sklep.pl").toString(), "http://www.sklep.pl");
    for (const char *bad : {"file:///etc/passwd", "javascript:alert(1)", "C:\\Windows\\calc.exe", "smb://x/y", ""})
        EXPECT_FALSE(TowarWebAddress(QString::fromLatin1(bad)).isValid()) << bad;
    // The second part is the reciprocal of the weight: 1 / 0.25 = 4,00 pieces in a kilogram, with
    // a decimal comma. A weight of 0 has no reciprocal, so that part is left out.
    EXPECT_EQ(TowarWeightText(0.25, "szt"), QStringLiteral("kg za 1 szt -  1kg = 4,00 szt"));
    EXPECT_EQ(TowarWeightText(0, "szt"), QStringLiteral("kg za 1 szt"));
    // The two line characters are treated differently: a line feed becomes a space and a carriage
    // return a line break, so "a\nb\rc" gives "a b<br>c" in one paragraph.
    EXPECT_EQ(TowarSkladHtml("a\nb\rc").contains(QStringLiteral("<p>a b<br>c</p>")), true);
}

// ------------------------------------------------------------------ the server

TEST_F(GoodsCard, BarcodeCreateGivesAFreeInStoreEan)
{
    add("{A}");
    const int idn = one("SELECT idn FROM TowrNg WHERE GUID = '{A}'").toInt();
    // The code is "29", the card's number padded with zeros to ten digits, and one check digit: 2
    // + 10 + 1 = 13 characters.
    const QString own = one(QStringLiteral("SELECT _towr_ean13(CONCAT('29', LPAD(%1, 10, '0')))").arg(idn));
    EXPECT_EQ(own.size(), 13);
    // The check digit by hand: the digits in odd places add up to 17, those in even places to 22,
    // taken three times 66; 17 + 66 = 83, and 7 is missing to 90.
    EXPECT_EQ(one("SELECT _towr_ean13('590123412345')"), "5901234123457");   // a published example
    EXPECT_EQ(TowarServerBarcode("{A}"), own);
    // Taken by another card: the next free number.
    add("{B}", QStringLiteral("kod_kreskowy2 = '%1'").arg(own));
    const QString next = TowarServerBarcode("{A}");
    EXPECT_NE(next, own);
    // The search for a free code goes on from the card's own number, so the second answer is the
    // code of idn + 1. The first was held in the other card's second barcode column, which
    // therefore counts as taken as well.
    EXPECT_EQ(next, one(QStringLiteral("SELECT _towr_ean13(CONCAT('29', LPAD(%1, 10, '0')))").arg(idn + 1)));
    // An unknown card gives an empty text and no exception.
    EXPECT_TRUE(TowarServerBarcode("{nie ma}").isEmpty());
}

TEST_F(GoodsCard, CompositionTaggingMarksWholeWordsWhateverTheCase)
{
    // The tagging runs in a procedure on the server, which reads the rights of the session, so the
    // session comes first.
    loggedSession();
    // The words are chosen for the edge cases: one with Polish letters, one of two words, one from
    // the other dictionary, and "font", which is also the name of the tag that the result is built
    // from.
    exec("INSERT IGNORE INTO slowniki_pierwotne (Slownik_GUID, Value, DisplayValue) VALUES "
         "('TOWR_ALERGENY', 'mleko', 'mleko'), ('TOWR_ALERGENY', 'orzechy laskowe', 'orzechy laskowe'), "
         "('TOWR_ALERGENY', 'żółtko', 'żółtko'), ('TOWR_PROD_NIE_AKCEPTOWALNY', 'E120', 'E120'), "
         "('TOWR_ALERGENY', 'font', 'font')");
    add("{S}");
    // Upper, lower and mixed case, a longer word that begins like "mleko", a line break, an
    // apostrophe and quotation marks all stand in one text.
    const QString sklad = QStringLiteral("Cukier, MLEKO odtłuszczone, mlekowy napój, ŻÓŁTKO, orzechy Laskowe 5%,\r\nE120 i "
                                         "o'Brien \"font\"");
    const TTowarSklad t = TagTowarSklad("{S}", sklad);
    // The plain composition comes back exactly as it was given; the marks are only in the tagged
    // copy.
    EXPECT_EQ(t.Sklad, sklad);
    const QString b2 = QStringLiteral("<font style=\"text-transform:uppercase;\"><b>"), e = QStringLiteral("</b></font>");
    EXPECT_TRUE(t.SkladTag.contains(b2 + "MLEKO" + e)) << t.SkladTag.toStdString();
    EXPECT_TRUE(t.SkladTag.contains(b2 + "ŻÓŁTKO" + e));
    EXPECT_TRUE(t.SkladTag.contains(b2 + "orzechy Laskowe" + e));
    EXPECT_TRUE(t.SkladTag.contains("mlekowy napój"));   // not inside a longer word
    // A word of the not accepted products gets the red colour besides the capitals, so it uses an
    // opening tag of its own.
    EXPECT_TRUE(t.SkladTag.contains("<font style=\"color:red;text-transform:uppercase;\"><b>E120" + e));
    // The tags' own letters are never taken for a word.
    EXPECT_EQ(t.SkladTag.count(QStringLiteral("<font")), 5) << t.SkladTag.toStdString();
    // The call also writes to the card: the alert mark is set there, without a separate save.
    EXPECT_EQ(one("SELECT sklad_Alert FROM TowrNg WHERE GUID = '{S}'"), "1");
}

// Each warehouse is judged by itself: +5 and -5 add up to 0, yet the goods is in stock. The
// quantities are not rounded either, so 0.9 and 0.001 count as stock, while a row with exactly 0
// does not.
TEST_F(GoodsCard, DeleteGuardComparesEachWarehouseExactly)
{
    const struct {
        const char *Name;
        std::vector<std::pair<int, double>> Rows;
        bool InStock;
    } cases[] = {
        {"no rows", {}, false},
        {"zero", {{1, 0}}, false},
        {"one", {{1, 1}}, true},
        {"0.9", {{1, 0.9}}, true},
        {"+5 and -5", {{1, 5}, {2, -5}}, true},
        {"a thousandth", {{3, 0.001}}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // The stock is emptied before each case, so the rows of the case before cannot decide this
        // one.
        exec("DELETE FROM TowrPo");
        for (const auto &[magazyn, ilosc] : c.Rows)
            stock("{D}", magazyn, ilosc);
        // The key {X} has no stock row in any case, so one goods with stock among several is
        // enough for the answer. Neither key has a card, which shows that the check reads the
        // stock alone.
        EXPECT_EQ(TowaryInStock({"{X}", "{D}"}), c.InStock);
    }
}

TEST_F(GoodsCard, BulkAssignmentIsOneBoundStatementOverTheChosenGoods)
{
    loggedSession();
    for (const char *g : {"{M1}", "{M2}", "{M3}"})
        add(QString::fromLatin1(g));
    TShellTowary *shell = register_();
    // Checked only, nothing checked: nothing changes.
    EXPECT_EQ(TowaryMassAssign(shell, "treenode", "Napoje", true), 0);
    EXPECT_EQ(one("SELECT COUNT(*) FROM TowrNg WHERE treenode = 'Napoje'"), "0");
    check(shell, {"{M1}", "{M3}"});
    // The value holds a quote, a backslash and a piece that reads like a further assignment. It
    // has to arrive in the column as plain text, and the count after it shows that no name was
    // changed to x.
    const QString tricky = QStringLiteral("Nap'oje\\', nazwa = 'x");
    EXPECT_EQ(TowaryMassAssign(shell, "treenode", tricky, true), 2);
    // The literal is escaped twice: four backslashes here are two in the statement and one in the
    // value, and a quote of the value is doubled for the server.
    EXPECT_EQ(one("SELECT GROUP_CONCAT(GUID ORDER BY GUID) FROM TowrNg WHERE treenode = 'Nap''oje\\\\'', nazwa = ''x'"),
              "{M1},{M3}");
    EXPECT_EQ(one("SELECT COUNT(*) FROM TowrNg WHERE nazwa = 'x'"), "0");
    // Every row of the view, whatever is checked.
    EXPECT_EQ(TowaryMassAssign(shell, "klasarabatowa", "7", false), 3);
    EXPECT_EQ(one("SELECT COUNT(*) FROM TowrNg WHERE klasarabatowa = 7"), "3");
    // None of the three goods had a stock row, so the call creates one for each in warehouse 3.
    // The answer is the number of goods.
    EXPECT_EQ(TowaryMassMinStock(shell, 3, 2.5, false), 3);
    EXPECT_EQ(one("SELECT COUNT(*) FROM TowrPo WHERE Magazyn = 3 AND stan_minimalny = 2.5"), "3");
    EXPECT_EQ(TowaryMassMinStock(shell, 3, 4, false), 3);   // the rows are updated, not doubled
    EXPECT_EQ(one("SELECT COUNT(*) FROM TowrPo WHERE Magazyn = 3 AND stan_minimalny = 4"), "3");
    // Refusals: a column not in the list (the client's and the server's), a
    // number column given text, the right missing.
    EXPECT_THROW(TowaryMassAssign(shell, "nazwa", "x", false), Exception);
    // The procedure takes its goods from this temporary table. It is made by hand because the next
    // two calls go straight to the server, past the column list of the client.
    exec("CREATE TEMPORARY TABLE t_towr (GUID VARCHAR(38))");
    exec("INSERT INTO t_towr VALUES ('{M1}')");
    // The column's name arrives as text too; one that tries to carry a second column with it is
    // not in the server's list and is refused.
    EXPECT_THROW(exec("CALL zelto_towr_tool('MASS_ASSIGN', 'nazwa`=1,`symbol', 'x', '', '', '')"), Exception);
    // For a number column the server accepts a number only, and "1 OR 1" is text.
    EXPECT_THROW(exec("CALL zelto_towr_tool('MASS_ASSIGN', 'klasarabatowa', '1 OR 1', '', '', '')"), Exception);
    exec("DROP TEMPORARY TABLE t_towr");
    const QString auth = QStringLiteral("`%1_auth`").arg(Db().Name());
    // The client's user has had level 0 throughout this test and the assignments above still
    // worked, so it is the row in the server's table that allows them. Without it the call has to
    // throw.
    exec(QStringLiteral("DELETE FROM %1.uprawnienia WHERE miejsce = 'Oper_masowe_na_kart_towar'").arg(auth));
    // The guard puts the right back however the test ends. The suite grants it only once, so later
    // tests would otherwise be refused.
    const auto restore = qScopeGuard([this, auth] {
        exec(QStringLiteral("INSERT INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES ('%2', "
                            "'Oper_masowe_na_kart_towar', 1)")
                 .arg(auth, CardPerson));
    });
    EXPECT_THROW(TowaryMassAssign(shell, "treenode", "Inne", false), Exception);
    // The refusal comes before any row is changed.
    EXPECT_EQ(one("SELECT COUNT(*) FROM TowrNg WHERE treenode = 'Inne'"), "0");
}

// ------------------------------------------------------------------ the windows

TEST_F(GoodsCard, RegisterRefusesToDeleteGoodsInStockAndDrawsStatusColours)
{
    add("{R1}");
    add("{R2}");
    // Less than one whole piece, so a check that rounded the quantity down would let this goods be
    // deleted.
    stock("{R1}", 1, 0.9);
    goodsModule();
    // The register's place has to exist before the window is made, since the window is built from
    // it. The guard after it runs last of the three, when the window is already gone.
    RegisterGoodsRegisterPlace();
    const auto release = qScopeGuard([] { ReleaseGoodsRegisterPlace(); });
    TShellTowary *shell = register_();
    std::unique_ptr<TFDBChild> window = registerWindow(shell);
    auto *goods = qobject_cast<TFDBCGoodsRegister *>(window.get());
    ASSERT_NE(goods, nullptr);
    ASSERT_TRUE(shell->LocateKeyValue(Variant(QStringLiteral("{R1}"))));
    // Below level 5: refused before anything.
    user({{QStringLiteral("towrng|poziom"), 3}}, false);
    // At level 3 the answer is about the right and not about the stock, though this goods has
    // some: the right is checked first. At level 5 the same call gets as far as the stock.
    goods->ExecuteDelete();
    EXPECT_EQ(services.Screen->Calls.filter("Brak uprawnienia do usuwania dokumentu").size(), 1);
    user({{QStringLiteral("towrng|poziom"), 5}}, false);
    goods->ExecuteDelete();
    EXPECT_EQ(services.Screen->Calls.filter(TowarInStockMessage).size(), 1);
    // The card is still there and unmarked. A deletion in this register sets the mark "deleted"
    // and keeps the row, which is why the tests read that column.
    EXPECT_EQ(one("SELECT deleted FROM TowrNg WHERE GUID = '{R1}'"), "0");
    // The goods without stock is marked deleted after the question, and
    // its deletion is logged once, as a deletion.
    auto log = std::make_shared<FakeActivityLog>();
    Services::Install<IActivityLog>(log);
    const auto noLog = qScopeGuard([] { Services::Install<IActivityLog>(nullptr); });
    ASSERT_TRUE(shell->LocateKeyValue(Variant(QStringLiteral("{R2}"))));
    // Answers given in advance: the screen of the tests takes them instead of showing the
    // question, so each expected question needs its answer before the call.
    services.Screen->Answers = {true};
    goods->ExecuteDelete();
    EXPECT_EQ(one("SELECT deleted FROM TowrNg WHERE GUID = '{R2}'"), "1");
    ASSERT_EQ(log->Entries.size(), 1u);
    EXPECT_EQ(log->Entries.front().Action, int(alaDelete));
    EXPECT_EQ(log->Entries.front().GUIDLink, QStringLiteral("{R2}"));
    // The log names the register by the number of its place, 1100.
    EXPECT_EQ(log->Entries.front().Place, 1100);

    // Bulk assignment with nothing checked and "only the checked": 0 goods.
    loggedSession();
    // The window asks for this right of the client's user, and the session added above serves the
    // server's part. The answer put in after it is for the question whether only the checked goods
    // are meant.
    user({{TowaryMassRight, 1}}, false);
    services.Screen->Answers = {true};
    // Zero is a finished assignment over no goods and has its own message; it is not the -1 with
    // which AssignPKWiU answers when nothing was done.
    EXPECT_EQ(goods->MassAssign("treenode", "Nic"), 0);
    EXPECT_TRUE(services.Screen->Calls.last().contains("Pomyślnie ustawiono wartość dla 0 towarów"));
    window->resize(1000, 420);
    window->show();
    EXPECT_TRUE(SavePicture(window.get(), QStringLiteral("goods_register.png")));
    EXPECT_TRUE(SaveLargePicture(window.get(), QStringLiteral("goods_register_large.png")));
}

TEST_F(GoodsCard, GoodsNodeOpensTheRegisterInTheMainWindowWithItsPanels)
{
    add("{S1}", "pkwiu = 'stary'");
    add("{S2}", "pkwiu = 'stary'");
    stock("{S1}", 1, 4);
    stock("{S1}", 2, 0.5);
    goodsModule();
    RegisterGoodsRegisterPlace();
    const auto release = qScopeGuard([] { ReleaseGoodsRegisterPlace(); });
    // The register puts no action into the dispatcher's table. The dispatcher has to open it as a
    // window of its own, unlike a node that only runs an action.
    EXPECT_EQ(TPlaceDispatcher::PlaceActions().count(GoodsRegisterSysId), 0u);
    TParentAppForm main;
    // The main window is declared after the guard that releases the place, so it is destroyed
    // first, together with the register inside it.
    TPlaceDispatcher dispatcher{&main};
    main.resize(1200, 700);
    main.show();
    dispatcher.Execute(GoodsRegisterSysId);
    // A window of the main window, not a modal one; made once.
    auto *goods = qobject_cast<TFDBCGoodsRegister *>(dispatcher.FindFormBySysId(GoodsRegisterSysId));
    ASSERT_NE(goods, nullptr);
    EXPECT_EQ(main.ActiveForm(), goods);
    EXPECT_TRUE(goods->Merged());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    dispatcher.Execute(GoodsRegisterSysId);
    // The second call finds the open window and brings no other: the pointer is the same.
    EXPECT_EQ(dispatcher.FindFormBySysId(GoodsRegisterSysId), goods);

    // The left panel's four slides, the tasks shown first; the dock's two lists.
    ASSERT_EQ(goods->Slides->Count(), 4);
    const QStringList captions = {"Filtry wewnętrzne", "Widoki filtrowane...", "Zestawienia dla towarów...",
                                  "Zadania i szczegóły"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(goods->Slides->Item(i)->Caption(), captions[i]);
    EXPECT_EQ(goods->Slides->ShownControl(), goods->PageZadania);
    ASSERT_EQ(goods->FRDP1->ItemCount(), 2);
    EXPECT_EQ(goods->FRDP1->ItemCaption(0), "Stan w magazynach");
    EXPECT_EQ(goods->FRDP1->ItemCaption(1), "Ceny towaru/usługi");
    // No two of the window's commands share a key.
    // No two of the window's commands that Qt could fire share a key (a
    // hidden one takes no key; those of a widget with its children only
    // inside it).
    QList<QAction *> live;
    // Only commands that can answer a key are compared. Hidden and disabled ones drop out, and so
    // do those bound to one widget, where the same key may be used in several places without a
    // conflict.
    for (QAction *a : goods->findChildren<QAction *>())
        if (a->isVisible() && a->isEnabled() && a->shortcutContext() != Qt::WidgetWithChildrenShortcut &&
            a->shortcutContext() != Qt::WidgetShortcut)
            live << a;
    for (const TShortcutClash &clash : FindShortcutClashes(live)) {
        QStringList names;
        for (const QAction *a : clash.Actions)
            names << a->text();
        // Each clash is reported with its key and the texts of its commands, and the loop goes on,
        // so one run lists all of them.
        ADD_FAILURE() << clash.Sequence.toString().toStdString() << ": " << names.join(", ").toStdString();
    }

    // The dock follows the current goods.
    TShellTowary *shell = goodsModule()->ShellTowary;
    shell->SetViewMode(tvmWszystkie, true);
    ASSERT_TRUE(shell->LocateKeyValue(Variant(QStringLiteral("{S1}"))));
    // The details are refreshed by a direct call, so the test does not have to wait until the
    // window follows the new row by itself.
    goods->RefreshDetails();
    EXPECT_EQ(goods->DetailKey(), "{S1}");
    // Both warehouses of {S1} are listed, also the one with only 0.5.
    EXPECT_EQ(goods->FGLTowrPo->DS->DataSet()->RecordCount(), 2);

    // A command whose area is not here yet says so.
    services.Screen->Calls.clear();
    // The command exists and can be triggered before its area does; it ends in a message and
    // leaves the register usable.
    goods->ActionReceptury->trigger();
    EXPECT_EQ(services.Screen->Calls.filter(TFDBCGoodsRegister::NotYetText("Receptury")).size(), 1);

    // PKWiU for the checked goods only; with none checked nothing is asked.
    loggedSession();
    // With nothing checked the answer is -1 before the number is asked for. No input and no answer
    // are prepared here, so a question at this point would have nothing to take.
    EXPECT_EQ(goods->AssignPKWiU(), -1);
    check(shell, {"{S2}"});
    // The spaces around the number are there on purpose: the value stored below has none.
    services.Screen->Inputs = {QStringLiteral(" 10.71.11.0 ")};
    services.Screen->Answers = {true};
    EXPECT_EQ(goods->AssignPKWiU(), 1);
    // Only {S2} was checked, so {S1} keeps its old number. The values are joined in the order of
    // the keys, which makes the expected text fixed.
    EXPECT_EQ(one("SELECT GROUP_CONCAT(pkwiu ORDER BY GUID) FROM TowrNg"), "stary,10.71.11.0");
    EXPECT_TRUE(services.Screen->Calls.last().contains("Nadano numer 10.71.11.0 zaznaczonym pozycjom"));
    // A number too long for the column is refused by the server.
    check(shell, {"{S2}"});
    // Sixteen characters do not fit the column. The server's refusal comes back as -1, and the
    // number set before stays.
    services.Screen->Inputs = {QStringLiteral("1234567890123456")};
    services.Screen->Answers = {true};
    EXPECT_EQ(goods->AssignPKWiU(), -1);
    EXPECT_EQ(one("SELECT pkwiu FROM TowrNg WHERE GUID = '{S2}'"), "10.71.11.0");

    EXPECT_TRUE(SavePicture(&main, QStringLiteral("goods_register_main.png")));
    EXPECT_TRUE(SaveLargePicture(&main, QStringLiteral("goods_register_main_large.png")));
}

TEST_F(GoodsCard, MinimumStockEditorRowsRightsAndSave)
{
    add("{N}");
    stock("{N}", 0, 0, 9);
    stock("{N}", 1, 5, 2);
    stock("{N}", 2, 0, 1);
    TFEdycjaStanowMin dialog;
    QString list = QStringLiteral("1,2,3");
    // Each warehouse carries its number, its name and two levels, one for receipts and one for
    // issues. The four cover the cases: 2 and 0, 1 and 1, 0 and 2, 1 and 0.
    const QHash<int, TFEdycjaStanowMin::TWarehouse> warehouses = {
        {1, {1, "Główny", 2, 0}}, {2, {2, "Gdynia", 1, 1}}, {3, {3, "Sopot", 0, 2}}, {4, {4, "Hel", 1, 0}}};
    // The list is captured by reference, so the test changes what the user may see between two
    // openings without setting the function again.
    dialog.WarehouseList = [&list] { return list; };
    dialog.FindWarehouse = [&warehouses](int n, TFEdycjaStanowMin::TWarehouse &w) {
        w = warehouses.value(n);
        return warehouses.contains(n);
    };
    // The choice answers with whatever number stands here at the moment of the call, so no choice
    // window opens.
    int chosen = 3;
    dialog.ChooseWarehouse = [&](TFEdycjaStanowMin::TWarehouse &w) {
        w = warehouses.value(chosen);
        return true;
    };
    TDataSet *ds = dialog.cdsStanyMin;
    // No warehouse of the user: no rows at all; warehouse 0 never.
    list.clear();
    dialog.Open("{N}");
    EXPECT_TRUE(ds->IsEmpty());
    // Warehouse 0 is in the user's list now and has a row with a minimum of 9, and it is still
    // left out: two rows come, those of warehouses 1 and 2.
    list = QStringLiteral("0,1,2,3");
    dialog.Open("{N}");
    EXPECT_EQ(ds->RecordCount(), 2);
    EXPECT_FALSE(ds->Locate("magazyn", Variant(0), {}));
    // Receipt and issue at 1: read-only; a receipt of 2: editable.
    ASSERT_TRUE(ds->Locate("magazyn", Variant(2), {}));
    EXPECT_TRUE(ds->FieldByName("stan_minimalny")->ReadOnly());
    ASSERT_TRUE(ds->Locate("magazyn", Variant(1), {}));
    EXPECT_FALSE(ds->FieldByName("stan_minimalny")->ReadOnly());
    // The row stays in edit here without a post, while the steps that follow add a warehouse and
    // then save. The value 3.5 read from the server at the end shows that it was not lost on the
    // way.
    ds->Edit();
    ds->FieldByName("stan_minimalny")->SetAsFloat(3.5);
    // A warehouse with rights below 2 is refused; warehouse 3 adds a row.
    chosen = 4;
    dialog.AddWarehouse();
    EXPECT_EQ(services.Screen->Calls.filter("Brak uprawnienia do magazynu \"Hel\"").size(), 1);
    // Warehouse 3 has 0 for receipts and 2 for issues and is accepted, so one of the two levels at
    // 2 is enough. Warehouse 4 with 1 and 0 has neither.
    chosen = 3;
    dialog.AddWarehouse();
    ds->FieldByName("stan_minimalny")->SetAsFloat(7);
    ASSERT_TRUE(dialog.SaveChanges());
    EXPECT_EQ(one("SELECT CONCAT(stan_minimalny) FROM TowrPo WHERE IdnTowr = '{N}' AND Magazyn = 1"), "3.5");
    // The new row gets the typed minimum and a quantity of 0: a minimum can be set before the
    // first delivery.
    EXPECT_EQ(one("SELECT CONCAT(stan_minimalny, '/', ilosc) FROM TowrPo WHERE IdnTowr = '{N}' AND Magazyn = 3"), "7/0");
    // Adding warehouse 3 again only moves to its row.
    dialog.Open("{N}");
    const int rows = ds->RecordCount();
    dialog.AddWarehouse();
    EXPECT_EQ(ds->RecordCount(), rows);
    EXPECT_EQ(ds->FieldByName("magazyn")->AsInteger(), 3);

    // A refused save: the row another station added meanwhile.
    exec("DELETE FROM TowrPo WHERE Magazyn = 3");
    dialog.Open("{N}");
    dialog.AddWarehouse();
    ds->FieldByName("stan_minimalny")->SetAsFloat(8);
    // The same goods and warehouse are inserted behind the editor's back. Its own new row now
    // meets an existing one, and the server refuses it.
    stock("{N}", 3, 0, 1);
    dialog.show();
    services.Screen->Calls.clear();
    // Closing with OK is what saves. When the save fails, the dialog stays open with its message,
    // so the user can correct or give up the input.
    dialog.SetModalResult(mrOk);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.LastError().isEmpty());
    EXPECT_EQ(services.Screen->Calls.filter("Nie udało się zapisać stanów minimalnych").size(), 1);
    EXPECT_GT(dialog.cdsStanyMin->ChangeCount(), 0);   // the input stays
    EXPECT_TRUE(SavePicture(&dialog, QStringLiteral("goods_minimum_stock.png")));
    EXPECT_TRUE(SaveLargePicture(&dialog, QStringLiteral("goods_minimum_stock_large.png")));
    // Ends the dialog by giving up the change that could not be saved.
    dialog.SetModalResult(mrCancel);
}

TEST_F(GoodsCard, PhotoFrameLoadsOnlyForASavedCardAndSavesOnlyOnZapisz)
{
    add("{F}");
    QTemporaryDir dir;
    QFile jpg(dir.filePath(QStringLiteral("zdjecie.JPG")));
    ASSERT_TRUE(jpg.open(QIODevice::WriteOnly));
    // Four bytes of a JPEG's beginning and 100 more make 104, the length that the server has to
    // report after the save. The length is given with the text, so the bytes are taken as they
    // are.
    jpg.write(QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(100, 'j'));
    jpg.close();
    TFRTowrNgPhoto frame;
    // No card has this key, so there is no row that could take the photo; the message comes and no
    // file is needed.
    frame.SetTowarGUID("{nowa}");
    frame.LoadPhotoFromFile();
    EXPECT_EQ(services.Screen->Calls.filter(PhotoNoCardMessage).size(), 1);
    frame.SetTowarGUID("{F}");
    // The name of the file stands ready as the answer of the file dialog.
    services.Screen->Values = {Variant(jpg.fileName())};
    frame.LoadPhotoFromFile();
    EXPECT_TRUE(frame.IsModified());
    EXPECT_FALSE(frame.ShowsBitmap());
    // Not saved until "Zapisz".
    EXPECT_EQ(one("SELECT photo IS NULL FROM TowrNg WHERE GUID = '{F}'"), "1");
    // Only this step writes to the server. The loading before it changed the frame alone, as the
    // empty column above shows.
    ASSERT_TRUE(frame.ApplyPhoto());
    EXPECT_EQ(one("SELECT LENGTH(photo) FROM TowrNg WHERE GUID = '{F}'"), "104");
    // A bitmap is shown as one.
    exec("UPDATE TowrNg SET photo = 'BM0000' WHERE GUID = '{F}'");
    frame.LoadPhoto();
    EXPECT_TRUE(frame.ShowsBitmap());
    frame.ClearPhoto();
    // Clearing is a change of the frame like loading: without ApplyPhoto the six bytes stay on the
    // server.
    EXPECT_EQ(one("SELECT LENGTH(photo) FROM TowrNg WHERE GUID = '{F}'"), "6");
}

TEST_F(GoodsCard, CardRefusesAKindChangeOfGoodsWithMovementsToANonAdministrator)
{
    add("{K}", "usluga = 0, idn = 57");
    // One row in oppo for this goods is the movement that makes its kind hard to change.
    exec("INSERT INTO oppo (idntowr) VALUES ('{K}')");
    TDTowary *module = goodsModule();
    TShellETowary *shell = module->ShellETowary;
    ASSERT_TRUE(shell->EditRecord(Variant(QStringLiteral("{K}")), TPersistentDataSetBrowseShell::saEdit));
    TETowary editor;
    // Without the modal loop Execute returns at once, and the test can work on the open editor
    // line by line.
    editor.Modal = false;
    editor.Execute(Variant(QStringLiteral("{K}")), TEData::ModeEdit, shell);
    user({}, false);
    // The refusal has to undo the choice in both places: the list shows 0 again and the field was
    // not changed. Otherwise a later save would store the refused kind.
    EXPECT_FALSE(editor.ChangeCardType(1));
    EXPECT_EQ(services.Screen->Calls.filter(TowarKindChangeRefusedLine).size(), 1);
    EXPECT_EQ(editor.ComboTyp->currentData().toInt(), 0);
    EXPECT_EQ(shell->GetDataSet()->FieldByName("usluga")->AsInteger(), 0);
    user({}, true);
    // An administrator gets a line of his own and may go on; the field then holds the new kind.
    EXPECT_TRUE(editor.ChangeCardType(1));
    EXPECT_EQ(services.Screen->Calls.filter(TowarKindChangeAdminLine).size(), 1);
    EXPECT_EQ(shell->GetDataSet()->FieldByName("usluga")->AsInteger(), 1);
    // The barcode of card 57.
    shell->GetDataSet()->FieldByName("usluga")->SetAsInteger(0);
    editor.GenerateBarcode();
    // The field was empty and the card's number is above 1, so the number itself becomes the code.
    EXPECT_EQ(shell->GetDataSet()->FieldByName("kod_kreskowy")->AsString(), "57");
    editor.resize(900, 680);
    EXPECT_TRUE(SavePicture(&editor, QStringLiteral("goods_card.png")));
    EXPECT_TRUE(SaveLargePicture(&editor, QStringLiteral("goods_card_large.png")));
    // The editor is left without saving; nothing of the changed kind or the code is meant to reach
    // the server.
    editor.CancelAndClose();
}


// The purchase prices of the card by the rights: shown, typed or read only,
// and what the server sends and keeps. A key in "defined" is in the user's
// rights table at the level given in the levels (0 when not given).
TEST_F(GoodsCard, PurchasePricesFollowTheRightsOnTheCardAndOnTheServer)
{
    // Four different prices, so the text "8|7|9|6" shows which of them was withheld and that none
    // changed places.
    add("{C}", "idn = 58, cenaewid = 8, cenazkpnet = 7, sr_cena_zakupu = 9, sr_cenazkpnet = 6, jednostka = 1");
    auto store = std::make_shared<TDRegKelt>();
    Services::Install<IRegKelt>(store);
    const auto noStore = qScopeGuard([] { Services::Install<IRegKelt>(nullptr); });
    // The number of months for the average price, which the caption has to repeat: "Śr. cena
    // nabycia za 3 msc. w PLN:".
    static_cast<IRegKelt &>(*store).WriteIntegerForYear(0, QStringLiteral("ilosc_msc_sr_cena_zakupu"), 3, QString());
    const QString auth = QStringLiteral("`%1_auth`").arg(Db().Name());
    const auto dropKeys = qScopeGuard(
        [this, auth] { exec(QStringLiteral("DELETE FROM %1.uprawnienia WHERE osobaGUID = '%2'").arg(auth, CardPerson)); });
    const QString buy = QStringLiteral("cennik|cenyzakupu"), glob = QStringLiteral("GlobWidocznoscCenZakupu");
    const struct {
        const char *Name;
        QHash<QString, int> Levels;
        QStringList Defined;
        // Ewid shown/typed, Zkp shown/typed, average shown; the card's values as read.
        bool EwidShown, EwidTyped, ZkpShown, ZkpTyped, SrShown;
        const char *Read;
    } cases[] = {
        {"every right", {{buy, 1}, {glob, 1}}, {}, true, true, true, true, true, "8|7|9|6"},
        {"no purchase prices", {{glob, 1}}, {}, false, false, false, false, false, "0|0|0|0"},
        {"no last purchase price", {{buy, 1}}, {}, true, true, false, false, true, "8|0|9|0"},
        {"prices read only", {{buy, 1}, {glob, 1}}, {"EdycjaCenyEwidencyjnej", "EdycjaOstCenyNabycia"},
         true, false, true, false, true, "8|7|9|6"},
        {"purchases hidden in the turnover", {{buy, 1}, {glob, 1}}, {"Kartoteka_obrotow_zakupy_widoczne"},
         false, false, false, false, true, "0|0|9|0"},
    };
    rightsPerson();
    TDTowary *module = goodsModule();
    TShellETowary *shell = module->ShellETowary;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // The deletion takes all keys of this person, so a case begins with only the keys it
        // lists.
        exec(QStringLiteral("DELETE FROM %1.uprawnienia WHERE osobaGUID = '%2'").arg(auth, CardPerson));
        // A listed key without a level of its own is written with 0. That is how a price becomes
        // read only here: the key of its editing is defined and stands at 0, while in the first
        // case the key is not defined and the price can be typed.
        for (const QString &key : c.Defined)
            exec(QStringLiteral("INSERT INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES ('%2', '%3', %4)")
                     .arg(auth, CardPerson, key)
                     .arg(c.Levels.value(key, 0)));
        auto cardUser = std::make_shared<CardUser>(c.Levels, false);
        // The user identifies himself again after the rows were written, so that his defined keys
        // are those of this case.
        cardUser->ReIdentify();
        Services::Install<IUser>(cardUser);
        // The shell is closed first, so the card is read again under the new rights and does not
        // keep the prices of the case before.
        shell->Close();
        ASSERT_TRUE(shell->EditRecord(Variant(QStringLiteral("{C}")), TPersistentDataSetBrowseShell::saEdit));
        TDataSet *ds = shell->GetDataSet();
        QStringList read;
        for (const char *name : {"cenaewid", "cenazkpnet", "sr_cena_zakupu", "sr_cenazkpnet"})
            read << QString::number(ds->FieldByName(QString::fromLatin1(name))->AsFloat());
        // A price that the user may not see arrives as 0: with only the purchase price right the
        // card reads "8|0|9|0".
        EXPECT_EQ(read.join(u'|'), QString::fromLatin1(c.Read));
        {
            // The editor lives in a block of its own, so it is gone before the stored row is
            // compared and before the next case closes the shell.
            TETowary editor;
            editor.Modal = false;
            editor.Execute(Variant(QStringLiteral("{C}")), TEData::ModeEdit, shell);
            // The test asks whether the field was hidden itself. Qt counts a field on a page that
            // is not shown as not visible, so isVisible() would give false for prices that are
            // allowed.
            EXPECT_EQ(!editor.EditCenaEwid->isHidden(), c.EwidShown);
            EXPECT_EQ(!editor.LabelCenaEwid->isHidden(), c.EwidShown);
            EXPECT_EQ(editor.EditCenaEwid->isEnabled(), c.EwidTyped);
            EXPECT_EQ(!editor.EditCenaZkp->isHidden(), c.ZkpShown);
            EXPECT_EQ(editor.EditCenaZkp->isEnabled(), c.ZkpTyped);
            EXPECT_EQ(!editor.EditSrCena->isHidden(), c.SrShown);
            // The average is calculated and not typed, so it is disabled in all the cases, also
            // where it is shown.
            EXPECT_FALSE(editor.EditSrCena->isEnabled());
            EXPECT_EQ(editor.LabelSrCena->text(), QStringLiteral("Śr. cena nabycia za 3 msc. w PLN:"));
            // Only the case with every right has both prices open for typing, so the pictures are
            // made once.
            if (c.EwidTyped && c.ZkpTyped) {
                editor.PageControl->setCurrentWidget(editor.PageFinanse);
                editor.resize(900, 680);
                EXPECT_TRUE(SavePicture(&editor, QStringLiteral("goods_card_prices.png")));
                EXPECT_TRUE(SaveLargePicture(&editor, QStringLiteral("goods_card_prices_large.png")));
            }
            // Another field saved: the prices the card did not get stay as stored.
            ds->Edit();
            // The name of the case is written as the goods' name, which proves below that the save
            // took place.
            ds->FieldByName(QStringLiteral("nazwa"))->SetAsString(QString::fromUtf8(c.Name));
            ds->Post();
            EXPECT_TRUE(editor.ApplyUpdates()) << services.Screen->Calls.join(u'\n').toStdString();
            editor.CancelAndClose();
        }
        // The stored prices are compared for each case. Where the card had read "0|0|0|0" a save
        // of those zeros would wipe the prices, so the row must still say 8|7|9|6.
        EXPECT_EQ(one("SELECT CONCAT_WS('|', cenaewid, cenazkpnet, sr_cena_zakupu, sr_cenazkpnet, nazwa) FROM TowrNg "
                      "WHERE GUID = '{C}'"),
                  QStringLiteral("8|7|9|6|") + QString::fromUtf8(c.Name));
    }
}

// The barcode button of a card without a code: hidden only when the switch
// "TW_GenerowanieKoduKreskowego" is in the user's rights at level 0.
TEST_F(GoodsCard, BarcodeButtonFollowsItsSwitch)
{
    add("{E}", "idn = 59, jednostka = 1");
    const QString auth = QStringLiteral("`%1_auth`").arg(Db().Name());
    const auto dropKeys = qScopeGuard(
        [this, auth] { exec(QStringLiteral("DELETE FROM %1.uprawnienia WHERE osobaGUID = '%2'").arg(auth, CardPerson)); });
    rightsPerson();
    TShellETowary *shell = goodsModule()->ShellETowary;
    // Level 0 alone does not hide the button: in the first case the key is missing from the table
    // and the button shows. It takes a defined key with level 0, the third case.
    for (const auto &[defined, level, shown] : {std::tuple{false, 0, true}, std::tuple{true, 1, true},
                                                std::tuple{true, 0, false}}) {
        SCOPED_TRACE(QStringLiteral("defined %1, level %2").arg(defined).arg(level).toStdString());
        exec(QStringLiteral("DELETE FROM %1.uprawnienia WHERE osobaGUID = '%2'").arg(auth, CardPerson));
        if (defined)
            exec(QStringLiteral("INSERT INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES ('%2', "
                                "'TW_GenerowanieKoduKreskowego', %3)")
                     .arg(auth, CardPerson)
                     .arg(level));
        // The same level goes into the client's user, so the table and the user object agree on
        // it, and the cases differ only in whether the key is defined.
        auto cardUser = std::make_shared<CardUser>(QHash<QString, int>{{QStringLiteral("TW_GenerowanieKoduKreskowego"), level}},
                                                   false);
        cardUser->ReIdentify();
        Services::Install<IUser>(cardUser);
        shell->Close();
        // The card is read again for each case after the user has changed, as in the test of the
        // prices.
        ASSERT_TRUE(shell->EditRecord(Variant(QStringLiteral("{E}")), TPersistentDataSetBrowseShell::saEdit));
        TETowary editor;
        editor.Modal = false;
        editor.Execute(Variant(QStringLiteral("{E}")), TEData::ModeEdit, shell);
        EXPECT_EQ(!editor.ButtonKod->isHidden(), shown);
        editor.CancelAndClose();
    }
}


// ------------------------------------------------------------------ features, searches, settings

TEST_F(GoodsCard, FeatureExportListsTheGoodsFeaturesFeatureByFeature)
{
    add("{F1}");
    add("{F2}");
    add("{F3}");
    // Real names in place of those given by add(), because the export sorts and prints them; their
    // Polish letters also test the coding of the file.
    exec("UPDATE TowrNg SET nazwa = CASE GUID WHEN '{F1}' THEN 'Śruba M6' WHEN '{F2}' THEN 'Nakrętka' ELSE 'Podkładka' END");
    exec("INSERT IGNORE INTO Jednostki (idn, Nazwa) VALUES (1, 'szt.')");
    exec("INSERT INTO erp_cechy_def (idn, nazwa, kontekst_tabel) VALUES (71, 'Techniczne', 'TowrNg;'), "
         "(72, 'Handlowe', 'TowrNg;kontrah;')");
    // Priority and number go against each other: Stal has the higher number but priority 1, so it
    // has to come before Gwint with priority 2.
    exec("INSERT INTO erp_cechy (idn, IdnCechyDef, priorytet, opis) VALUES (711, 71, 2, 'Gwint'), (712, 71, 1, 'Stal'), "
         "(721, 72, 1, 'Promocja')");
    // A link of a counterparty with a goods' key is not a goods' feature.
    exec("INSERT INTO erp_cechy_links (IdnCechy, objTable, objGUID, `Value`) VALUES (711, 'TowrNg', '{F1}', 'M6'), "
         "(712, 'TowrNg', '{F1}', 'A2'), (712, 'TowrNg', '{F2}', 'A4'), (721, 'TowrNg', '{F3}', 'tak'), "
         "(721, 'kontrah', '{F2}', 'nie')");
    TShellTowary *shell = register_();
    // {F3} has a feature too, but it is not checked, so its class must not appear in the first
    // export.
    check(shell, {"{F1}", "{F2}"});
    // Features of one name stand together, each class's by priority.
    EXPECT_EQ(TowaryFeatureExportLines(shell),
              (QStringList{"Techniczne", "Stal", ";Nakrętka;A4;szt.", ";Śruba M6;A2;szt.", "Gwint", ";Śruba M6;M6;szt."}));
    EXPECT_EQ(one("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_NAME = 't_FDBC_TowrNg'"), "0");

    // The window writes the file the user names, in Windows-1250 with CR LF.
    goodsModule();
    RegisterGoodsRegisterPlace();
    const auto release = qScopeGuard([] { ReleaseGoodsRegisterPlace(); });
    std::unique_ptr<TFDBChild> window = registerWindow(shell);
    auto *goods = qobject_cast<TFDBCGoodsRegister *>(window.get());
    QTemporaryDir dir;
    const QString path = dir.filePath(TowaryFeaturesFileName);
    // The answer for the file dialog: the name that the user would choose.
    services.Screen->Values = {Variant(path)};
    goods->ExportFeatures();
    EXPECT_EQ(services.Screen->Calls.filter("SaveFile:CechyEksport.csv|csv|*.csv").size(), 1);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The same six lines as above, each closed by a carriage return and a line feed. In
    // Windows-1250 ę is the byte EA and Ś the byte 8C, so the comparison is made on bytes and not
    // on decoded text.
    EXPECT_EQ(file.readAll(), QByteArray("Techniczne\r\nStal\r\n;Nakr\xEA" "tka;A4;szt.\r\n;\x8C" "ruba M6;A2;szt.\r\nGwint\r\n;\x8C"
                                         "ruba M6;M6;szt.\r\n"));
    // None checked: the current goods; one without features writes nothing.
    check(shell, {});
    // The marks are cleared here by hand, because check() only sets them. The outer loop runs once
    // and merely gives the dataset a name.
    for (TDataSet *ds = shell->GetDataSet(); ds; ds = nullptr)
        for (ds->First(); !ds->Eof(); ds->Next()) {
            ds->Edit();
            ds->FieldByName("Checked")->SetAsString("0");
            ds->Post();
        }
    ASSERT_TRUE(shell->LocateKeyValue(Variant(QStringLiteral("{F3}"))));
    // The value "tak" belongs to the goods' own link. The class is also allowed for
    // counterparties, but their link does not come into the list.
    EXPECT_EQ(TowaryFeatureExportLines(shell), (QStringList{"Handlowe", "Promocja", ";Podkładka;tak;szt."}));
    exec("DELETE FROM erp_cechy_links WHERE objGUID = '{F3}'");
    services.Screen->Calls.clear();
    goods->ExportFeatures();
    EXPECT_EQ(services.Screen->Calls.filter("Wybrane towary nie mają przypisanych cech.").size(), 1);
    // The lines are collected before the name is asked for, so an empty export ends with the
    // message and no file dialog opens.
    EXPECT_EQ(services.Screen->Calls.filter("SaveFile:").size(), 0);
    // Called without the goods list the procedure says what is missing.
    try {
        // Straight to the server, without the temporary table of goods that the client prepares.
        // The line after it is reached only when no exception came, and that is the failure.
        conn->ExecuteDirect("CALL pr_receptury_cechy_tools('select.for.t_FDBC_TowrNg', '', '', '', '', '')");
        ADD_FAILURE() << "no error";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().contains("t_FDBC_TowrNg")) << e.Message().toStdString();
    }
}

// Chooses the row whose column holds the value; records the captions.
class PickingGuiSupport : public TDbGuiSupport {
public:
    // Takes the place of the list window. An empty Pick plays a cancelled choice; otherwise the
    // dataset is put on the wanted row, from which the caller reads the chosen key. The answer is
    // also false when the row is not in the list.
    bool ChoiceFromDataSet(const QString &caption, TDataSet *ds, int, int) override
    {
        Captions << caption;
        Rows = ds->RecordCount();
        return !Pick.isEmpty() && ds->Locate(Column, Variant(Pick));
    }
    QString Column = QStringLiteral("guid"), Pick;
    QStringList Captions;
    int Rows = 0;
};

TEST_F(GoodsCard, PatternAndSerialNumberSearchesFindGoodsLiterally)
{
    // The second goods is the trap: as wildcards, "50%_" would fit "A50abx" too. The third has the
    // word only in its info text, in lower case, and the fourth is marked deleted.
    for (const char *sql : {"INSERT INTO TowrNg SET GUID = '{P1}', symbol = 'A50%_x', nazwa = 'Olej 50% 1l'",
                            "INSERT INTO TowrNg SET GUID = '{P2}', symbol = 'A50abx', nazwa = 'Olej 5l'",
                            "INSERT INTO TowrNg SET GUID = '{P3}', symbol = 'B1', nazwa = 'Smar', info = 'olej'",
                            "INSERT INTO TowrNg SET GUID = '{P4}', symbol = 'B2', nazwa = 'Olej usunięty', deleted = 1"})
        exec(sql);
    stock("{P1}", 1, 7);
    stock("{P1}", 2, 3);
    // The numbers overlap: SN-100 is contained in SN-1001, and SN-10 in three numbers of two
    // goods.
    exec("INSERT INTO oppo (idntowr, nrseryjny, towrsymb, towrnazwa) VALUES ('{P1}', 'SN-100', 'A50%_x', 'Olej'), "
         "('{P2}', 'SN-1001', 'A50abx', 'Olej'), ('{P2}', 'XSN-10', 'A50abx', 'Olej'), ('{P3}', 'ZZ-9', 'B1', 'Smar')");
    auto gui = std::make_shared<PickingGuiSupport>();
    Services::Install<IDbGuiSupport>(gui);
    const auto noGui = qScopeGuard([] { Services::Install<IDbGuiSupport>(nullptr); });

    // The wildcards of the pattern are taken literally (the server judges).
    const struct {
        const char *Pattern;
        QStringList Symbols;
    } cases[] = {{"50%_", {"A50%_x"}}, {"olej", {"A50%_x", "A50abx", "B1"}}, {"olej 5l", {"A50abx"}}, {"x'y", {}}};
    // The word "olej" is found in two names and one info text whatever the case, without the
    // deleted goods. "olej 5l" fits one name, and the apostrophe in "x'y" gives no rows and no
    // error.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Pattern);
        TGoodsPatternQuery query;
        query.Pattern = QString::fromUtf8(c.Pattern);
        query.Warehouses = QStringLiteral("1");
        auto r = conn->ExecuteQuery(GoodsPatternStatement(query, GoodsPatternRowLimit));
        // The symbols are compared as a list, so their order is part of the expectation.
        QStringList symbols;
        for (int i = 0; r && i < r->RowCount(); ++i)
            symbols << VarToStr(r->Value(i, 0));
        EXPECT_EQ(symbols, c.Symbols);
    }
    // The stock of the warehouse asked for; the chosen goods' key.
    services.Screen->Inputs = {QStringLiteral("50%")};
    gui->Pick = QStringLiteral("{P1}");
    QString guid;
    EXPECT_TRUE(GoodsFindByPattern(guid, 2, true));
    EXPECT_EQ(guid, "{P1}");
    // One row shows that the percent sign was taken literally here as well: as a wildcard it would
    // have let in the second goods.
    EXPECT_EQ(gui->Rows, 1);
    EXPECT_EQ(GoodsLastPattern(), "50%");
    // Nothing found: " Brak pozycji ".
    services.Screen->Inputs = {QStringLiteral("nie ma takiego")};
    // When nothing is found a message takes the place of an empty list.
    EXPECT_FALSE(GoodsFindByPattern(guid, 2, true));
    EXPECT_EQ(services.Screen->Calls.filter(" Brak pozycji ").size(), 1);

    // Serial numbers: exact first, else the goods whose numbers contain it.
    guid.clear();
    // SN-1001 contains the number too, but the exact one wins and decides without a choice.
    EXPECT_TRUE(GoodsFindBySerialNumber(QStringLiteral("SN-100"), guid));
    EXPECT_EQ(guid, "{P1}");
    gui->Column = QStringLiteral("idntowr");
    gui->Pick = QStringLiteral("{P2}");
    EXPECT_TRUE(GoodsFindBySerialNumber(QStringLiteral("SN-10"), guid));
    EXPECT_EQ(guid, "{P2}");
    EXPECT_EQ(gui->Captions.last(), "Wybierz towar: ");
    // Three numbers contain SN-10 but they belong to two goods, and the list shows each goods
    // once.
    EXPECT_EQ(gui->Rows, 2);
    EXPECT_TRUE(GoodsFindBySerialNumber(QStringLiteral("Z-"), guid));
    EXPECT_EQ(guid, "{P3}");
    // No number contains a percent sign. As a wildcard it would have matched all four.
    EXPECT_FALSE(GoodsFindBySerialNumber(QStringLiteral("%"), guid));

    // In the register: located, filtered out, unknown.
    goodsModule();
    RegisterGoodsRegisterPlace();
    const auto release = qScopeGuard([] { ReleaseGoodsRegisterPlace(); });
    TShellTowary *shell = register_();
    std::unique_ptr<TFDBChild> window = registerWindow(shell);
    auto *goods = qobject_cast<TFDBCGoodsRegister *>(window.get());
    services.Screen->Inputs = {QStringLiteral("ZZ-9")};
    EXPECT_TRUE(goods->SearchBySerialNumber());
    EXPECT_EQ(goods->CurrentKey(), "{P3}");
    // The goods with this number is marked deleted: the number is known, but the register's rows
    // do not include the goods. The user gets another message than for a number nobody has.
    exec("INSERT INTO oppo (idntowr, nrseryjny) VALUES ('{P4}', 'DEL-1')");
    services.Screen->Inputs = {QStringLiteral("DEL-1")};
    EXPECT_FALSE(goods->SearchBySerialNumber());
    EXPECT_EQ(services.Screen->Calls.filter("Brak towaru w filtrowanym zestawie danych ").size(), 1);
    services.Screen->Inputs = {QStringLiteral("QQ")};
    EXPECT_FALSE(goods->SearchBySerialNumber());
    EXPECT_EQ(services.Screen->Calls.filter("Brak towaru o numerze seryjnym <QQ>").size(), 1);
    // "Szukaj podobnych" offers the current goods' name as the pattern.
    gui->Column = QStringLiteral("guid");
    gui->Pick = QStringLiteral("{P3}");
    services.Screen->Inputs = {QStringLiteral("Smar")};
    EXPECT_TRUE(goods->SearchByPattern(true));
    // The third part of the recorded call is the text offered in the field: the name of the
    // current goods.
    EXPECT_EQ(services.Screen->Calls.filter("Input:Podaj szukany wzorzec|Wzorzec:|Smar").size(), 1);
    EXPECT_EQ(goods->CurrentKey(), "{P3}");
}

TEST_F(GoodsCard, RegisterKeepsItsViewAndDockAndPausesTheStockList)
{
    add("{V1}");
    add("{V2}");
    stock("{V1}", 1, 2);
    // The profile is where the window keeps its state between two openings; without this service
    // the second window would have nothing to read.
    auto store = std::make_shared<TDProfile>();
    store->SetUserIdn(QStringLiteral("1"));
    store->SetOwnerGUID(CardPerson);
    Services::Install<IProfile>(store);
    const auto noStore = qScopeGuard([] { Services::Install<IProfile>(nullptr); });
    goodsModule();
    RegisterGoodsRegisterPlace();
    const auto release = qScopeGuard([] { ReleaseGoodsRegisterPlace(); });
    TShellTowary *shell = register_();
    const auto open = [this, shell] { return registerWindow(shell); };
    {
        // The first window lives in this block only, so it is hidden and destroyed before the
        // second one is made, and what the second shows can come only from the store.
        auto window = open();
        auto *goods = qobject_cast<TFDBCGoodsRegister *>(window.get());
        window->resize(1000, 600);
        window->show();
        const int withdrawn = goods->ComboWidok->findData(int(tvmWycofane));
        goods->ComboWidok->setCurrentIndex(withdrawn);
        // Setting the index from code does not send this signal; Qt sends it for a choice made by
        // the user. The window follows the signal, so it is sent by hand.
        emit goods->ComboWidok->activated(withdrawn);
        goods->FRDP1->resize(goods->FRDP1->width(), 230);
        window->hide();
    }
    // Another view meanwhile; the stored one comes back with the window.
    shell->SetViewMode(tvmWszystkie, true);
    auto window = open();
    auto *goods = qobject_cast<TFDBCGoodsRegister *>(window.get());
    window->resize(1000, 600);
    window->show();
    // Both the list of views and the shell itself have to follow the stored view, or the caption
    // and the rows would disagree.
    EXPECT_EQ(goods->ComboWidok->currentData().toInt(), int(tvmWycofane));
    EXPECT_EQ(shell->GetViewMode(), int(tvmWycofane));
    EXPECT_EQ(goods->FRDP1->height(), 230);

    // Paused, the dock keeps its goods; resumed, it reads the current one.
    shell->SetViewMode(tvmWszystkie, true);
    ASSERT_TRUE(shell->LocateKeyValue(Variant(QStringLiteral("{V1}"))));
    goods->RefreshDetails();
    EXPECT_EQ(goods->DetailKey(), "{V1}");
    // While this is checked, the refresh asked for below is ignored and the dock still shows {V1},
    // though the current row is {V2}.
    goods->ActionWstrzymajStany->setChecked(true);
    ASSERT_TRUE(shell->LocateKeyValue(Variant(QStringLiteral("{V2}"))));
    goods->RefreshDetails();
    EXPECT_EQ(goods->DetailKey(), "{V1}");
    // Switching the pause off reads the current goods at once: no refresh is called before the
    // next expectation.
    goods->ActionWstrzymajStany->setChecked(false);
    EXPECT_EQ(goods->DetailKey(), "{V2}");
    window->hide();
}

TEST_F(GoodsCard, HashOnTheRegisterSearchesTheScannedBarcodeOnTheServer)
{
    // One card holds its code in the first barcode column, the other in the second and is marked
    // deleted, so the search has to look at both columns.
    add("{K1}", "kod_kreskowy = '5900001'");
    add("{K2}", "kod_kreskowy2 = '5900002', deleted = 1");
    goodsModule();
    RegisterGoodsRegisterPlace();
    const auto release = qScopeGuard([] { ReleaseGoodsRegisterPlace(); });
    Services::Install<IDbGuiSupport>(std::make_shared<TDbGuiSupport>());
    const auto noGui = qScopeGuard([] { Services::Install<IDbGuiSupport>(nullptr); });
    TShellTowary *shell = goodsModule()->ShellTowary;
    // The view of the active goods is essential here: the deleted card exists on the server but is
    // not among these rows.
    shell->SetViewMode(tvmAktywne, false);
    shell->Close();
    shell->RefreshCycle(false);
    std::unique_ptr<TFDBChild> window = registerWindow(shell);
    window->show();
    // The reader's "#" typed on the list (shifted, as on a keyboard).
    const auto type = [&window] {
        // The event is sent and not queued, so the whole search, with the confirmed code, has run
        // when type() returns.
        QKeyEvent hash(QEvent::KeyPress, Qt::Key_NumberSign, Qt::ShiftModifier, QStringLiteral("#"));
        QApplication::sendEvent(window->GL, &hash);
    };
    // The goods' name for its key; nothing for another text.
    QString name;
    // The same variable is used for all the keys. The first fills it, so the empty texts expected
    // afterwards also show that it is cleared for a key without a goods.
    for (const char *key : {"{K1}", "{K1}' OR '1'='1", ""}) {
        GoodsRegisterPlace()->GetKeyDisplayText(Variant(QString::fromLatin1(key)), name);
        EXPECT_EQ(name, *key == '{' && QByteArray(key).size() == 4 ? QStringLiteral("Towar {K1}") : QString()) << key;
    }
    // The code is confirmed, searched on the server and located.
    services.Screen->Inputs = {QStringLiteral("5900001")};
    type();
    EXPECT_EQ(services.Screen->Calls.filter(QStringLiteral("Szukany kod kreskowy")).size(), 1)
        << services.Screen->Calls.join(u'|').toStdString();
    EXPECT_EQ(shell->GetKeyValue().ToString(), QStringLiteral("{K1}"));
    // A deleted card holds the code but the active view does not show it.
    services.Screen->Inputs = {QStringLiteral("5900002")};
    type();
    EXPECT_EQ(services.Screen->Calls.filter(QStringLiteral("Brak podanego kodu w filtrowanym zestawie danych.")).size(), 1);
    // A code no card holds; a pattern is not a code.
    for (const char *code : {"59000", "5900%"}) {
        services.Screen->Inputs = {QString::fromLatin1(code)};
        type();
    }
    EXPECT_EQ(services.Screen->Calls.filter(QStringLiteral("Brak podanego kodu w bazie.")).size(), 2);
    window->hide();
}

TEST_F(GoodsCard, NameSegmentsComposeThePatternWhenTheSettingShowsThem)
{
    // The info text holds "Olej 5W30" as one piece, so the pattern made of the two segments finds
    // this card and not the second.
    add("{G1}", "nazwa_segment1 = 'Olej', nazwa_segment2 = '5W30', info = 'Olej 5W30 1l'");
    add("{G2}", "nazwa_segment1 = 'Smar', info = 'Smar ŁT'");
    goodsModule();
    auto store = std::make_shared<TDRegKelt>();
    Services::Install<IRegKelt>(store);
    const auto noStore = qScopeGuard([] { Services::Install<IRegKelt>(nullptr); });
    // The switch that puts the window with the segments in place of the typed pattern; it has to
    // be stored before the search starts.
    static_cast<IRegKelt &>(*store).WriteBoolForYear(0, QStringLiteral("WidoczneSegmentyNazw"), true, TowarySettingsPath);
    RegisterGoodsTowaryWindows();
    // The registration installed two services and both are taken away, so later tests do not meet
    // these windows.
    const auto noWindows = qScopeGuard([] {
        Services::Install<IGoodsSearchWindows>(nullptr);
        Services::Install<IGoodsWindows>(nullptr);
    });
    auto gui = std::make_shared<PickingGuiSupport>();
    gui->Pick = QStringLiteral("{G1}");
    Services::Install<IDbGuiSupport>(gui);
    const auto noGui = qScopeGuard([] { Services::Install<IDbGuiSupport>(nullptr); });
    QStringList offered;
    // The step is prepared before the search, because the search waits in the modal window until
    // this code has closed it. The values needed later are copied out, as the dialog does not
    // outlive the call.
    WhenModalShown([&offered](QWidget *w) {
        auto *dialog = qobject_cast<TFSimilarSegmentTowr *>(w);
        ASSERT_NE(dialog, nullptr);
        for (int i = 0; i < dialog->Segments[0]->count(); ++i)
            offered << dialog->Segments[0]->itemText(i);
        dialog->Segments[0]->setCurrentText(QStringLiteral("Olej"));
        dialog->Segments[1]->setCurrentText(QStringLiteral("5W30"));
        dialog->ButtonOK->click();
    });
    QString guid;
    EXPECT_TRUE(GoodsFindByPattern(guid, 0, true));
    EXPECT_EQ(guid, QStringLiteral("{G1}"));
    // The chosen segments are joined by a space, and the result is remembered like a pattern typed
    // by hand.
    EXPECT_EQ(GoodsLastPattern(), QStringLiteral("Olej 5W30"));
    EXPECT_TRUE(offered.contains(QStringLiteral("Olej")) && offered.contains(QStringLiteral("Smar")))
        << offered.join(u'|').toStdString();
    EXPECT_TRUE(services.Screen->Calls.filter(QStringLiteral("Wzorzec:")).isEmpty()) << "no typed pattern asked";
    // Cancelled: no search.
    WhenModalShown([](QWidget *w) { qobject_cast<TFSimilarSegmentTowr *>(w)->ButtonCancel->click(); });
    // The captions are emptied, so that an empty list afterwards means that no choice was offered
    // after the cancelled window.
    gui->Captions.clear();
    EXPECT_FALSE(GoodsFindByPattern(guid, 0, true));
    EXPECT_TRUE(gui->Captions.isEmpty());
}

// ------------------------------------------------------------------ substitutes and converters

TEST_F(GoodsCard, TheRegistersSubstitutesGoThroughTheSubstitutesPlaceAndItsEditor)
{
    add("{S1}");
    add("{S2}");
    add("{S3}");
    // Two different quantities, 4 and 9, tell later which warehouse the list was read for.
    stock("{S2}", 1, 4);
    stock("{S2}", 2, 9);
    // A pair stored from the other side: this goods is its second goods.
    exec("INSERT INTO zamienniki (idntowr, idntowr2, opis, priorytet) VALUES ('{S3}', '{S1}', 'stary', 1)");
    goodsModule();
    Services::Install<IDbGuiSupport>(std::make_shared<TDbGuiSupport>());
    const auto noGui = qScopeGuard([] { Services::Install<IDbGuiSupport>(nullptr); });
    RegisterGoodsRegisterPlace();
    RegisterPlaceZamienniki();
    RegisterPlacePrzeliczniki();
    // The places are released in the reverse order of their registration.
    const auto release = qScopeGuard([] {
        ReleasePlacePrzeliczniki();
        ReleasePlaceZamienniki();
        ReleaseGoodsRegisterPlace();
    });
    // The goods place and the substitutes place answer the goods' node.
    TDBPlacesZamienniki *place = PlaceZamienniki();
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(GoodsRegisterPlace()->GetSysId(), 1100);
    // Two places answer the same number, so the number alone does not identify the substitutes'
    // place; the test takes it from PlaceZamienniki().
    EXPECT_EQ(place->GetSysId(), 1100);
    EXPECT_EQ(PlacePrzeliczniki()->GetSysId(), 123456);

    TShellTowary *shell = register_();
    std::unique_ptr<TFDBChild> window = registerWindow(shell);
    auto *goods = qobject_cast<TFDBCGoodsRegister *>(window.get());
    ASSERT_TRUE(shell->LocateKeyValue(Variant(QStringLiteral("{S1}"))));

    // The goods choice of the editor: the register as a modal choice.
    // (Over the editor: the editor is the modal window beneath it.)
    const auto pickGoods = [](QWidget *editor, const char *key) {
        // The action is tied to the editor, since a modal window is already open when the next one
        // appears and must not be taken for the awaited one. It puts the register inside the
        // dialog on the wanted goods and confirms.
        WhenModalShown(
            [key](QWidget *dialog) {
                auto *choice = dialog->findChild<TFDBChild *>();
                ASSERT_NE(choice, nullptr);
                EXPECT_TRUE(choice->Shell()->LocateKeyValue(Variant(QString::fromLatin1(key))));
                choice->BtnOk->click();
            },
            editor);
    };
    // Results are copied into these variables inside the callback and checked after the editor has
    // closed, because the editor's widgets cannot be read then.
    QString title;
    bool enabledOnPair = false;
    QStringList chosen;
    WhenModalShown([&](QWidget *w) {
        auto *editor = qobject_cast<TEZamienniki *>(w);
        ASSERT_NE(editor, nullptr);
        title = editor->TitleCaption->text();
        enabledOnPair = editor->ActionWybierzZamiennik->isEnabled();
        // The pair's first goods is not this one: it takes the substitute.
        pickGoods(editor, "{S2}");
        EXPECT_TRUE(editor->ChooseSubstitute());
        TDataSet *ds = editor->DS->DataSet();
        // The edited goods {S1} stands second in this pair, so the substitute goes into the first
        // column: {S3} becomes {S2} and {S1} stays. The substitute's name and symbol change along
        // with the key.
        chosen << ds->FieldByName(QStringLiteral("idntowr"))->AsString()
               << ds->FieldByName(QStringLiteral("idntowr2"))->AsString()
               << ds->FieldByName(QStringLiteral("ZamiennikNazwa"))->AsString()
               << ds->FieldByName(QStringLiteral("symbol"))->AsString();
        // A goods cannot be its own substitute: the pair keeps its goods.
        pickGoods(editor, "{S1}");
        // The choice is refused although the dialog was confirmed, and the pair still holds {S2}.
        EXPECT_FALSE(editor->ChooseSubstitute());
        EXPECT_EQ(ds->FieldByName(QStringLiteral("idntowr"))->AsString(), QStringLiteral("{S2}"));
        // A new pair asks for its substitute at once; cancelled, no pair.
        WhenModalShown([](QWidget *dialog) { dialog->findChild<TFDBChild *>()->BtnCancel->click(); }, editor);
        editor->ActionvprNew->trigger();
        // The cancelled choice takes the started row away again; one pair is left, not a second
        // one without a goods.
        EXPECT_EQ(ds->RecordCount(), 1);
        pickGoods(editor, "{S3}");
        editor->ActionvprNew->trigger();
        // In a pair made here the edited goods stands first and the substitute second, the other
        // way round than in the stored pair. {S3} is free again, since the first pair now holds
        // {S2}.
        EXPECT_EQ(ds->FieldByName(QStringLiteral("idntowr2"))->AsString(), QStringLiteral("{S3}"));
        ds->FieldByName(QStringLiteral("opis"))->SetAsString(QStringLiteral("nowy 'opis'"));
        editor->resize(640, 440);
        EXPECT_TRUE(SavePicture(editor, QStringLiteral("goods_substitutes_editor.png")));
        EXPECT_TRUE(SaveLargePicture(editor, QStringLiteral("goods_substitutes_editor_large.png")));
        editor->ActionApplyUpdatesAndExit->trigger();
    });
    // The call returns only when the editor has been closed by the callback above, so the
    // expectations after it see its results.
    goods->ActionZamienniki->trigger();
    EXPECT_EQ(title, QStringLiteral("Zamienniki towaru...{S1} - Towar {S1}"));
    EXPECT_TRUE(enabledOnPair);
    EXPECT_EQ(chosen, QStringList({"{S2}", "{S1}", "Towar {S2}", "{S2}"}));
    // Both changes were saved together: the old pair has its new goods and kept its note, and the
    // new one carries its note with the quotes unharmed.
    auto r = conn->ExecuteQuery(QStringLiteral("SELECT idntowr, idntowr2, opis FROM zamienniki ORDER BY idn"));
    ASSERT_TRUE(r);
    ASSERT_EQ(r->RowCount(), 2);
    EXPECT_EQ(VarToStr(r->Value(0, 0)) + u'/' + VarToStr(r->Value(0, 1)) + u'/' + VarToStr(r->Value(0, 2)),
              QStringLiteral("{S2}/{S1}/stary"));
    EXPECT_EQ(VarToStr(r->Value(1, 0)) + u'/' + VarToStr(r->Value(1, 1)) + u'/' + VarToStr(r->Value(1, 2)),
              QStringLiteral("{S1}/{S3}/nowy 'opis'"));

    // The choice of a substitute shows the warehouse's stock and answers
    // the other goods of the chosen pair, also of a pair stored from the
    // other side; cancelled, it answers false and keeps the key.
    int rows = 0;
    QString caption, available;
    WhenModalShown([&](QWidget *dialog) {
        auto *choice = qobject_cast<TEDBChoice *>(dialog);
        ASSERT_NE(choice, nullptr);
        caption = dialog->windowTitle();
        TDataSet *ds = PlaceZamienniki()->GetShell()->GetDataSet();
        rows = ds->RecordCount();
        ds->Locate(QStringLiteral("GUID"), Variant(QStringLiteral("{S2}")), {});
        available = ds->FieldByName(QStringLiteral("Dostepne"))->DisplayText();
        choice->BtnOK->click();
    });
    Variant substitute;
    // Warehouse 2 is asked for, hence the stock of 9,00. The chosen pair holds {S2} in its first
    // column and {S1} in its second, and the answer is the one that is not the goods asked about.
    EXPECT_TRUE(place->GUI_ChooseSubstitute(Variant(QStringLiteral("{S1}")), substitute, QString(), 2));
    EXPECT_EQ(VarToStr(substitute), QStringLiteral("{S2}"));
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(caption, QStringLiteral("Wybierz zamiennik towaru...\"{S1} - Towar {S1}\""));
    EXPECT_EQ(available, QStringLiteral("9,00"));
    // The place's own choice always shows warehouse 1.
    WhenModalShown([&](QWidget *dialog) {
        TDataSet *ds = PlaceZamienniki()->GetShell()->GetDataSet();
        ds->Locate(QStringLiteral("GUID"), Variant(QStringLiteral("{S2}")), {});
        available = ds->FieldByName(QStringLiteral("Dostepne"))->DisplayText();
        // This button ends the list without a choice, so the answer below is false and the key
        // passed in stays {S3}.
        qobject_cast<TEDBChoice *>(dialog)->EditButton->click();
    });
    Variant kept(QStringLiteral("{S3}"));
    EXPECT_FALSE(place->GUI_Choice(kept, QStringLiteral("Zamiennik")));
    EXPECT_EQ(VarToStr(kept), QStringLiteral("{S3}"));
    EXPECT_EQ(available, QStringLiteral("4,00"));
    // The warehouse 2 of the call before does not stick to the place.
    EXPECT_EQ(place->GetWarehouse(), 1);
}

TEST_F(GoodsCard, TheRegistersConvertersGoThroughTheConvertersPlaceAndAZeroPartIsRefused)
{
    // The card's own unit is 1; a new converter has to take it over as its output unit.
    add("{U1}", "jednostka = 1");
    goodsModule();
    RegisterGoodsRegisterPlace();
    RegisterPlacePrzeliczniki();
    const auto release = qScopeGuard([] {
        ReleasePlacePrzeliczniki();
        ReleaseGoodsRegisterPlace();
    });
    TDBPlacesPrzeliczniki *place = PlacePrzeliczniki();
    ASSERT_NE(place, nullptr);
    TShellTowary *shell = register_();
    std::unique_ptr<TFDBChild> window = registerWindow(shell);
    auto *goods = qobject_cast<TFDBCGoodsRegister *>(window.get());
    ASSERT_TRUE(shell->LocateKeyValue(Variant(QStringLiteral("{U1}"))));
    // First a zero denominator: refused, the editor stays with the row;
    // then the row mended and saved.
    QString unitText;
    bool stayed = false;
    WhenModalShown([&](QWidget *w) {
        auto *editor = qobject_cast<TEPrzeliczniki *>(w);
        ASSERT_NE(editor, nullptr);
        TDataSet *ds = editor->DS->DataSet();
        EXPECT_EQ(ds->RecordCount(), 0);
        // Without a converter the factor is 0, which a caller has to tell from a real one before
        // multiplying or dividing by it.
        EXPECT_EQ(place->GetFactor(), 0);
        editor->ActionvprNew->trigger();
        ASSERT_EQ(ds->State(), dsInsert);
        EXPECT_EQ(ds->FieldByName(QStringLiteral("jedn_wyj"))->AsInteger(), 1);
        const int kit = editor->CBJednWej->findText(QStringLiteral("kg kilogram"));
        editor->CBJednWej->setCurrentIndex(kit);
        // The new index is followed by the signal that Qt sends for a user's choice, since setting
        // the index in code does not send it.
        emit editor->CBJednWej->activated(kit);
        unitText = editor->CBJednWyj->currentText();
        ds->FieldByName(QStringLiteral("licz_L"))->SetAsFloat(1);
        // With 1 over 0 there is no ratio to store. The save has to stop before the server, with
        // the row still in its insert state, so that the user can mend it.
        ds->FieldByName(QStringLiteral("licz_M"))->SetAsFloat(0);
        editor->ActionApplyUpdatesAndExit->trigger();
        // Noted now, inside the callback, because after the second attempt the editor is closed.
        stayed = editor->isVisible() && ds->State() == dsInsert;
        ds->FieldByName(QStringLiteral("licz_M"))->SetAsFloat(3);
        EXPECT_TRUE(SavePicture(editor, QStringLiteral("goods_converters_editor.png")));
        EXPECT_TRUE(SaveLargePicture(editor, QStringLiteral("goods_converters_editor_large.png")));
        // The same command as before, now with 1 over 3: it saves the row and closes the editor,
        // which lets the trigger below return.
        editor->ActionApplyUpdatesAndExit->trigger();
    });
    goods->ActionPrzeliczniki->trigger();
    EXPECT_TRUE(stayed);
    EXPECT_EQ(unitText, QStringLiteral("szt. sztuka"));
    EXPECT_EQ(services.Screen->Calls.filter(QStringLiteral("Nieprawidłowo zdefiniowany przelicznik")).size(), 1);
    // One kilogram, unit 2, against three pieces, unit 1. The zero tried first left no trace.
    EXPECT_EQ(one("SELECT CONCAT(licz_L, '/', licz_M, '/', jedn_wej, '/', jedn_wyj) FROM przeliczniki "
                  "WHERE idntowr = '{U1}'"),
              "1/3/2/1");
    // The factor of the current converter, in ten-thousandths.
    const struct {
        // The factor is L / M times 10000 as a whole number: 12 / 1 gives 120000, and 1 / 3 gives
        // 3333 with the rest cut off.
        double L, M;
        qint64 Factor;
    } factors[] = {{12, 1, 120000}, {1, 3, 3333}};
    for (const auto &f : factors) {
        SCOPED_TRACE(f.Factor);
        exec(QStringLiteral("UPDATE przeliczniki SET licz_L = %1, licz_M = %2").arg(f.L).arg(f.M));
        // The row was changed directly on the server, so the shell has to be read again before the
        // place can give the new factor.
        goodsModule()->ShlPrzeliczniki->Close();
        goodsModule()->ShlPrzeliczniki->RefreshCycle(false);
        EXPECT_EQ(place->GetFactor(), f.Factor);
    }
    // Another goods: the shell is closed until it is read for that goods.
    place->SetGoodsKey(QStringLiteral("{INNY}"));
    EXPECT_FALSE(place->GetEditShell()->IsActive());
    EXPECT_EQ(place->GetGoodsKey(), QStringLiteral("{INNY}"));
}

}   // namespace

namespace {

// Notes each request the register makes of the goods presenter.
class GoodsNotingPresenter : public StubPresentRep {
public:
    // The list of notes is only borrowed: it belongs to the object that makes the presenters, so
    // the notes outlast a presenter that is destroyed after its request.
    explicit GoodsNotingPresenter(QStringList *Notes) : m_notes(Notes) {}
    bool PresentForGUID(const QString &Scenario, const QString &GUID, TPresentMode Mode, const Variant &,
                        const Variant &B, const QString &) override
    {
        *m_notes << QStringLiteral("GUID|%1|%2|%3|%4").arg(Scenario, GUID).arg(int(Mode)).arg(VarToStr(B));
        return true;
    }
    // The list is noted as "lista" whatever its rows, so a request without a shell would show as
    // an empty part in the note.
    bool PresentForShell(const QString &Scenario, TClientDataSetBrowseShell *Shell, TPresentMode Mode, const Variant &,
                         const Variant &B, const QString &) override
    {
        *m_notes << QStringLiteral("Shell|%1|%2|%3|%4").arg(Scenario, Shell ? QStringLiteral("lista") : QString())
                        .arg(int(Mode))
                        .arg(VarToStr(B));
        return true;
    }

private:
    QStringList *m_notes;
};

class GoodsNotingPresenters : public IPresentReps {
public:
    // Each request gets a presenter of its own, and all of them write into the one list in the
    // order of the calls. The kind asked for is noted too.
    std::unique_ptr<IPresentRep> Make(const QString &Kind) override
    {
        Kinds << Kind;
        return std::make_unique<GoodsNotingPresenter>(&Notes);
    }
    QStringList Kinds, Notes;
};

}   // namespace

// The register's stocktaking sheet and labels go to the goods presenter
// with the register's list or the current card, in the menu's mode.
TEST_F(GoodsCard, TheRegistersSheetAndLabelsGoToTheGoodsPresenter)
{
    add("{S1}");
    add("{S2}");
    goodsModule();
    RegisterGoodsRegisterPlace();
    const auto release = qScopeGuard([] { ReleaseGoodsRegisterPlace(); });
    TParentAppForm main;
    TPlaceDispatcher dispatcher{&main};
    main.resize(1200, 700);
    main.show();
    dispatcher.Execute(GoodsRegisterSysId);
    auto *goods = qobject_cast<TFDBCGoodsRegister *>(dispatcher.FindFormBySysId(GoodsRegisterSysId));
    ASSERT_NE(goods, nullptr);
    TShellTowary *shell = goodsModule()->ShellTowary;
    shell->SetViewMode(tvmWszystkie, true);
    // The labels of a single card are printed for the current goods, so {S2} has to appear in the
    // note, though it is not the first card.
    ASSERT_TRUE(shell->LocateKeyValue(Variant(QStringLiteral("{S2}"))));
    // The test keeps its own pointer besides the installed one, in order to read the notes
    // afterwards.
    auto presenters = std::make_shared<GoodsNotingPresenters>();
    Services::Install<IPresentReps>(presenters);
    const auto uninstall = qScopeGuard([] { Services::Install<IPresentReps>(nullptr); });
    // The second argument is the menu's mode: 2 previews, 1 prints and 4 sends by mail. Report 22
    // takes the whole list, 25 the current card, and 26 the whole list again with the word
    // SERYJNIE added to the same labels.
    goods->ExecuteReportById(22, 2, Variant());
    goods->ExecuteReportById(25, 1, Variant());
    goods->ExecuteReportById(26, 4, Variant());
    EXPECT_EQ(presenters->Kinds, QStringList(3, PresentRepGoods));
    EXPECT_EQ(presenters->Notes,
              (QStringList{QStringLiteral("Shell|STPRN_TW_ARKUSZ_SPISOWY|lista|%1|").arg(int(pmPreview)),
                           QStringLiteral("GUID|TOWR_NALEPKI_TW|{S2}|%1|").arg(int(pmPrint)),
                           QStringLiteral("Shell|TOWR_NALEPKI_TW|lista|%1|SERYJNIE").arg(int(pmMail))}));
    // Without the printing area the user is told.
    Services::Install<IPresentReps>(nullptr);
    services.Screen->Calls.clear();
    goods->ExecuteReportById(22, 2, Variant());
    EXPECT_TRUE(services.Screen->Calls.join(u'\n').contains(PresentRepMissingMessage));
}
