/*
 * Checks an INI store held in memory: values are written, read back, turned into text and parsed
 * again, with section and key names matched regardless of case.
 */
#include "core/MemIniFile.h"

#include <gtest/gtest.h>

TEST(MemIniFile, ReadsWritesAndKeepsOrder)
{
    TMemIniFile ini;
    ini.WriteString(QStringLiteral("StoredSection"), QStringLiteral("FC.Tag"), QStringLiteral("3"));
    ini.WriteString(QStringLiteral("StoredSection"), QStringLiteral("FC.Name"), QStringLiteral("a=b"));
    // Same key in other letter case: the value is replaced, but the first spelling and position
    // remain.
    ini.WriteString(QStringLiteral("storedsection"), QStringLiteral("fc.tag"), QStringLiteral("4"));
    ini.WriteString(QStringLiteral("Other"), QStringLiteral("X"), QString());
    EXPECT_EQ(ini.GetText(), QStringLiteral("[StoredSection]\r\nFC.Tag=4\r\nFC.Name=a=b\r\n[Other]\r\nX=\r\n"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("STOREDSECTION"), QStringLiteral("FC.NAME"), QString()),
              QStringLiteral("a=b"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Other"), QStringLiteral("Y"), QStringLiteral("def")),
              QStringLiteral("def"));
    // X was stored with an empty value, which still counts as existing.
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("Other"), QStringLiteral("x")));

    TMemIniFile back;
    // Lines before the first section, comments, blank lines and lines without an equals sign are
    // dropped. Either line ending is read, and a value may itself contain an equals sign.
    back.SetText(QStringLiteral(
        "garbage before\n[StoredSection]\r\n; comment\nFC.Tag=4\nFC.Name=a=b\n\n[Other]\nX=\nno equals sign\n"));
    EXPECT_EQ(back.GetText(), ini.GetText());
    back.EraseSection(QStringLiteral("storedSECTION"));
    EXPECT_EQ(back.ReadSections(), QStringList{QStringLiteral("Other")});
    back.DeleteKey(QStringLiteral("Other"), QStringLiteral("X"));
    EXPECT_TRUE(back.ReadSection(QStringLiteral("Other")).isEmpty());
}
