/*
 * Checks that sections survive a round trip through a temporary INI file independently of each
 * other, and that the text helpers split, join and compare names as records need.
 */
#include "dictionaries/kategorie/KategorieIni.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(KategorieIni, SectionsReadAndWritten)
{
    QTemporaryDir dir;
    SetKategorieIniPath(dir.filePath(QStringLiteral("Ulvo_DICT.INI")));
    // The path override is static and outlives the test, so it is reset even when the test ends
    // early.
    const auto restore = qScopeGuard([] { SetKategorieIniPath(QString()); });
    // A missing file or section is an empty list.
    EXPECT_TRUE(LoadKategorieIni(QStringLiteral("Kontrahent")).isEmpty());

    // The names include non-ASCII letters and a ";", which must come back as part of the name and
    // not cut it short.
    SaveKategorieIni(QStringLiteral("Kontrahent"), {QStringLiteral("Hurt"), QStringLiteral("Łódzkie"),
                                                     QStringLiteral("Z; średnikiem")});
    SaveKategorieIni(QStringLiteral("Towary"), {QStringLiteral("Chemia")});
    EXPECT_EQ(LoadKategorieIni(QStringLiteral("Kontrahent")),
              QStringList({"Hurt", "Łódzkie", "Z; średnikiem"}));
    // A shorter list replaces the section whole; the other stays.
    SaveKategorieIni(QStringLiteral("Kontrahent"), {QStringLiteral("Detal")});
    EXPECT_EQ(LoadKategorieIni(QStringLiteral("Kontrahent")), QStringList({"Detal"}));
    EXPECT_EQ(LoadKategorieIni(QStringLiteral("Towary")), QStringList({"Chemia"}));

    EXPECT_EQ(SplitKategorieText(QStringLiteral("A;;B;")), QStringList({"A", "B"}));
    EXPECT_EQ(JoinKategorieText({QStringLiteral("A"), QStringLiteral("B")}), QStringLiteral("A;B;"));
    EXPECT_TRUE(KategorieListHas({QStringLiteral("Hurt")}, QStringLiteral("HURT")));
}
