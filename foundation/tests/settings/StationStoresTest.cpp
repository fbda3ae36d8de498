/*
 * These tests pin down how station settings are stored and read back: a dataset file addressed by
 * path and key, registry-style values kept in a station file, sections of ini text, and switches
 * on the command line. The fixture points the configuration folder and the current folder into a
 * fresh temporary tree, so every store test starts without files and has to create what it later
 * reads. Several tests build a store in an inner block and open another after it, because only a
 * second object shows what really reached the disk. The ini and command-line tests work on
 * literals and need no fixture.
 */
#include "settings/CommandLine.h"
#include "settings/KeltReg.h"
#include "settings/RegistryWin.h"

#include "core/Conversions.h"
#include "core/DateTime.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The user's configuration folder and the current folder in a temporary
// place for each test.
class StationStores : public ::testing::Test {
protected:
    // The old values are saved before they are replaced, since TearDown puts them back. The work
    // folder has to be created before it becomes the current one, because QDir::setCurrent fails
    // on a missing folder.
    void SetUp() override
    {
        // A fatal failure in SetUp makes the test body be skipped, so no test writes settings
        // outside the temporary tree.
        ASSERT_TRUE(root.isValid());
        savedConfig = qgetenv("XDG_CONFIG_HOME");
        savedCurrent = QDir::currentPath();
        qputenv("XDG_CONFIG_HOME", root.filePath(QStringLiteral("config")).toUtf8());
        QDir().mkpath(root.filePath(QStringLiteral("work")));
        QDir::setCurrent(root.filePath(QStringLiteral("work")));
    }
    void TearDown() override
    {
        // The process has to leave the work folder before root is destroyed and deletes the tree,
        // as some platforms refuse to delete a current folder.
        QDir::setCurrent(savedCurrent);
        qputenv("XDG_CONFIG_HOME", savedConfig);
    }

    // The fallback file is looked for in the current folder, which SetUp makes "work".
    QString defaultStore() const { return root.filePath(QStringLiteral("work/Default.DAT")); }

    // A fixture object is built for each test, so this folder and its files vanish with the test
    // and stores never leak into the next one.
    QTemporaryDir root;
    QByteArray savedConfig;
    QString savedCurrent;
};

}   // namespace

TEST_F(StationStores, TheStoreFallsBackToTheDefaultFileAndSavesToItsOwn)
{
    // Both checks are fatal because the steps below write and delete files at these paths.
    ASSERT_TRUE(TKeltReg_::StoreFileName().startsWith(root.filePath(QStringLiteral("config"))));
    ASSERT_TRUE(TKeltReg_::StoreFileName().endsWith(QStringLiteral(".DAT")));
    {
        // The block ends the store's life before the file is looked for, so saving may happen as
        // late as its destructor.
        TKeltReg store(QStringLiteral("Raporty\\Lista\\"));
        EXPECT_EQ(store.FileName(), defaultStore());   // neither file exists yet
        store.WriteString(QStringLiteral("Title"), QStringLiteral("Zestawienie"));
    }
    ASSERT_TRUE(QFileInfo::exists(defaultStore()));
    {
        TKeltReg store(QStringLiteral("Raporty\\Lista\\"));
        // Only Default.DAT exists at this point, yet FileName already answers the store's own
        // file: the rows come from the fallback and the next save goes elsewhere. Reading "TITLE"
        // also shows that keys ignore case.
        EXPECT_EQ(store.FileName(), TKeltReg_::StoreFileName());
        EXPECT_EQ(store.ReadString(QStringLiteral("TITLE"), QString()), QStringLiteral("Zestawienie"));
        store.WriteInteger(QStringLiteral("MarginsLeft"), 15);
    }
    ASSERT_TRUE(QFileInfo::exists(TKeltReg_::StoreFileName()));
    // With the fallback gone, both values below can only come from the store's own file: Title,
    // carried over from the fallback, and MarginsLeft, added later.
    QFile::remove(defaultStore());
    // A path without the closing backslash reaches the same rows as one with it.
    TKeltReg store(QStringLiteral("Raporty\\Lista"));
    EXPECT_EQ(store.Path(), QStringLiteral("Kelt\\Raporty\\Lista"));
    EXPECT_EQ(store.ReadInteger(QStringLiteral("MarginsLeft"), 0), 15);
    EXPECT_EQ(store.ReadString(QStringLiteral("Title"), QString()), QStringLiteral("Zestawienie"));
}

TEST_F(StationStores, ReadsAddTheirDefaultsAndWritesReplace)
{
    TKeltReg store(QStringLiteral("PrintRec\\"));
    EXPECT_TRUE(store.ReadBool(QStringLiteral("ShowPrintDialog"), true));
    EXPECT_TRUE(store.ReadBool(QStringLiteral("SHOWPRINTDIALOG"), false));   // the row now holds true
    EXPECT_EQ(store.ReadInteger(QStringLiteral("PaperSizeX"), 210), 210);
    store.WriteInteger(QStringLiteral("PaperSizeX"), 297);
    store.WriteBool(QStringLiteral("ShowPrintDialog"), false);
    store.WriteString(QString(), QStringLiteral("bez klucza"));
    EXPECT_EQ(store.ReadString(QString(), QString()), QStringLiteral("bez klucza"));

    TClientDataSet *ds = store.DataSet();
    // Two rows were added by the reads of ShowPrintDialog and PaperSizeX, and the writes replaced
    // their values. The write without a key added the third, under "<DefaultKey>".
    ASSERT_EQ(ds->RecordCount(), 3);
    // The number in IdVal goes with the column that holds the value: 5 with VALUEB, 3 with VALUEI,
    // 1 with VALUEA.
    const struct {
        const char *key;
        int kind;
        const char *column, *value;
    } rows[] = {{"ShowPrintDialog", 5, "VALUEB", "False"},
                {"PaperSizeX", 3, "VALUEI", "297"},
                {"<DefaultKey>", 1, "VALUEA", "bez klucza"}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.key);
        // Locate also moves the cursor, and the field checks below read the record it stops on.
        ASSERT_TRUE(ds->Locate(QStringLiteral("IdKey"), Variant(QString::fromLatin1(r.key))));
        EXPECT_EQ(ds->FieldByName(QStringLiteral("IdPath"))->AsString(), QStringLiteral("Kelt\\PrintRec"));
        EXPECT_EQ(ds->FieldByName(QStringLiteral("IdVal"))->AsInteger(), r.kind);
        EXPECT_EQ(ds->FieldByName(QString::fromLatin1(r.column))->AsString(), QString::fromUtf8(r.value));
    }
}

TEST_F(StationStores, AStoreOverAGivenDataSetLeavesItOpenForItsOwner)
{
    TClientDataSet ds;
    {
        TKeltReg store(QStringLiteral("X"));
        store.WriteString(QStringLiteral("a"), QStringLiteral("1"));
    }
    ds.LoadFromFile(defaultStore());
    EXPECT_EQ(ds.ChangeCount(), 0);   // the file holds rows, not a change log
    {
        TKeltReg store(QStringLiteral("X"), &ds);
        EXPECT_EQ(store.ReadString(QStringLiteral("a"), QString()), QStringLiteral("1"));
        // A store over a given dataset has no file of its own, so its name is empty.
        EXPECT_EQ(store.FileName(), QString());
    }
    // The store closes the dataset when it goes, but the object still belongs to the caller.
    EXPECT_FALSE(ds.Active());
}

TEST_F(StationStores, RegistryValuesLiveInTheStationFile)
{
    const QString key = QStringLiteral("\\Software\\Tarnik\\Drukarka");
    IRegistryWin *reg = RegistryWin();
    EXPECT_EQ(reg->ReadString(HKEY_CURRENT_USER, key, QStringLiteral("Port"), QStringLiteral("COM1"), false),
              QStringLiteral("COM1"));
    EXPECT_FALSE(QFileInfo::exists(StationSettingsFileName()));   // nothing written without WriteDefault
    EXPECT_EQ(reg->ReadString(HKEY_CURRENT_USER, key, QStringLiteral("Port"), QStringLiteral("COM2"), true),
              QStringLiteral("COM2"));
    // The same value is found in spite of other letter case, a missing leading backslash and an
    // extra closing one.
    EXPECT_EQ(reg->ReadString(HKEY_CURRENT_USER, QStringLiteral("software\\TARNIK\\drukarka\\"), QStringLiteral("PORT"),
                              QStringLiteral("x"), false),
              QStringLiteral("COM2"));
    // The root is part of the address: the value written under the current user is not seen under
    // the local machine.
    EXPECT_EQ(reg->ReadString(HKEY_LOCAL_MACHINE, key, QStringLiteral("Port"), QStringLiteral("inny"), false),
              QStringLiteral("inny"));
    // An empty value counts as missing.
    reg->WriteString(HKEY_CURRENT_USER, key, QStringLiteral("Pusty"), QString());
    // With WriteDefault set, the default replaces the stored empty value, so the next read gets
    // "d" although its own default is empty.
    EXPECT_EQ(reg->ReadString(HKEY_CURRENT_USER, key, QStringLiteral("Pusty"), QStringLiteral("d"), true),
              QStringLiteral("d"));
    EXPECT_EQ(reg->ReadString(HKEY_CURRENT_USER, key, QStringLiteral("Pusty"), QString(), false), QStringLiteral("d"));

    // Each text holds something an ini file could lose or misread: line breaks, outer blanks,
    // quotes, backslashes, separators, or a tab with non-ASCII letters.
    const QString texts[] = {QStringLiteral("wiersz 1\r\nwiersz 2"),
                             QStringLiteral("  blanki  "),
                             QStringLiteral("\"cytat\""),
                             QStringLiteral("C:\\a\\b"),
                             QStringLiteral("a=b;[c]"),
                             QStringLiteral("zażółć\tgęślą")};
    for (const QString &t : texts) {
        SCOPED_TRACE(t.toStdString());
        reg->WriteString(HKEY_CURRENT_USER, key, QStringLiteral("Tekst"), t);
        EXPECT_EQ(reg->ReadString(HKEY_CURRENT_USER, key, QStringLiteral("Tekst"), QString(), false), t);
    }
}

TEST_F(StationStores, RegistryValuesReadAsIniKinds)
{
    const QString key = QStringLiteral("\\Software\\Tarnik");
    // Values are written under the joined path, while the reads below pass "Waga" separately, so a
    // section is just one more level of the key.
    auto put = [&](const char *name, const char *value) {
        RegistryWin()->WriteString(HKEY_CURRENT_USER, key + QStringLiteral("\\Waga"), QString::fromLatin1(name),
                                   QString::fromUtf8(value));
    };
    put("Liczba", "12");
    put("Ulamek", "2.5");
    put("Przecinek", "2,5");
    put("Data", "2024-02-29");
    put("Chwila", "2024-02-29 13:45:00");
    put("Tak", "1");
    put("Nie", "0");
    put("Tekst", "COM3");
    put("Zle", "abc");
    const TDateTime day = EncodeDate(2024, 2, 29);
    // Two rows deserve notice: a missing integer turns its text default "7" into the number 7, and
    // the unreadable "abc" gives the default 4 instead of an error.
    const struct {
        const char *name;
        int kind;
        const char *ident;
        Variant def, expected;
    } cases[] = {
        {"integer", rvInteger, "Liczba", Variant(0), Variant(12)},
        {"float with a point", rvDouble, "Ulamek", Variant(0.0), Variant(2.5)},
        {"float with a comma", rvDouble, "Przecinek", Variant(0.0), Variant(2.5)},
        {"date", rvDate, "Data", Variant(0), Variant::FromDateTime(day)},
        {"date and time", rvDateTime, "Chwila", Variant(0), Variant::FromDateTime(day + EncodeTime(13, 45, 0, 0))},
        {"true", rvBoolean, "Tak", Variant(false), Variant(true)},
        {"false", rvBoolean, "Nie", Variant(true), Variant(false)},
        {"text", rvString, "Tekst", Variant(""), Variant("COM3")},
        {"missing text", rvString, "Brak", Variant("COM1"), Variant("COM1")},
        {"missing integer", rvInteger, "Brak", Variant("7"), Variant(7)},
        {"not a number", rvInteger, "Zle", Variant(4), Variant(4)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Variant got = ReadRegistryValue(c.kind, key, QStringLiteral("Waga"), QString::fromLatin1(c.ident), c.def);
        // The type is compared too, because as text the string "7" and the number 7 look the same.
        EXPECT_EQ(got.Type(), c.expected.Type());
        EXPECT_EQ(VarToStr(got), VarToStr(c.expected));
    }
    // Kind 8 gives a Variant without a value, not the default passed in.
    EXPECT_FALSE(ReadRegistryValue(8, key, QStringLiteral("Waga"), QStringLiteral("Liczba"), Variant(1)).HasValue());
    EXPECT_EQ(ReadRegistryString(key, QStringLiteral("Waga"), QStringLiteral("Tekst"), QString()),
              QStringLiteral("COM3"));
}

TEST(StationIni, SectionValuesOfIniText)
{
    const QStringList lines{QStringLiteral("[Ogólne]"),      QStringLiteral("Baza=demo"), QStringLiteral("[Serwer]"),
                            QStringLiteral("Host=10.0.0.1"), QStringLiteral("port=3306"), QString(),
                            QStringLiteral("[Inna]"),        QStringLiteral("x=1")};
    // The old entry shows that the list is replaced, not extended.
    QStringList dest{QStringLiteral("stare")};
    // The section is found in spite of letter case, its blank line is left out, and reading stops
    // at the next header.
    ReadIniSectionValues(lines, QStringLiteral("serwer"), dest);
    EXPECT_EQ(dest, (QStringList{QStringLiteral("Host=10.0.0.1"), QStringLiteral("port=3306")}));
    ReadIniSectionValues(lines, QStringLiteral("Brak"), dest);
    EXPECT_TRUE(dest.isEmpty());
}

TEST(CommandLine, SwitchesAreFoundByNameIgnoringCase)
{
    // The answer is the position in args, and 0 means not found, which is free because position 0
    // holds the program's name. "-debug" after "-localexe" gives 2. The whole name must follow a
    // single dash, and of two matches the first one counts.
    const struct {
        const char *name;
        QStringList args;
        int expected;
    } cases[] = {
        {"debug", {"tarnik", "-DEBUG"}, 1},
        {"debug", {"tarnik", "-localexe", "-debug"}, 2},
        {"debug", {"tarnik", "/debug", "debug", "--debug", "-debugx"}, 0},
        {"StartKontrah", {"tarnik", "-startkontrah"}, 1},
        {"debug", {"-debug"}, 0},   // the program's own name is no switch
        {"linux", {"tarnik", "-linux", "-LINUX"}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        EXPECT_EQ(FindSwitch(QString::fromLatin1(c.name), c.args), c.expected);
    }
}
