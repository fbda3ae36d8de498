// The report value store: stored texts answer the report's value requests
// as they are (an empty text, any odd text), names never stored fall through
// to the report's own fields, and values are kept per form name.

#include "printing/presenter/PresentCore.h"

#include "report/Report.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct StoreCase {
    const char *name;
    bool stored;
    const char *text;
};

}   // namespace

TEST(PresentCore, AnswersStoredTextsAndLeavesTheRestToTheReport)
{
    TPresentCore store;
    const StoreCase cases[] = {
        {"NigdyNieZapisana", false, ""},
        {"Pusta", true, ""},
        {"Tytul", true, "Raport kasowy nr 7"},
        {"Dziwna", true, "!@#$%^"},
        {"Znaki", true, "'; drop table x; --"},
    };
    for (const StoreCase &c : cases)
        if (c.stored)
            store.SetValue(QString::fromUtf8(c.name), QString::fromUtf8(c.text));
    for (const StoreCase &c : cases) {
        Variant value = u"poprzednia"_s;
        EXPECT_EQ(store.ReportGetValue(QString::fromUtf8(c.name), value), c.stored) << c.name;
        if (c.stored)
            EXPECT_EQ(VarToStr(value), QString::fromUtf8(c.text)) << c.name;
        else
            EXPECT_TRUE(VarIsEmpty(value)) << c.name;
    }
    // Names compare without regard to case; a later text replaces the earlier.
    store.SetValue(u"TYTUL"_s, u"Nowy"_s);
    Variant value;
    ASSERT_TRUE(store.ReportGetValue(u"tytul"_s, value));
    EXPECT_EQ(VarToStr(value), u"Nowy"_s);
    // Another form name sees none of the first form's values.
    store.SetFormName(u"Form_2"_s);
    EXPECT_FALSE(store.ReportGetValue(u"Tytul"_s, value));
    store.SetFormName(u"Form_1"_s);
    EXPECT_TRUE(store.ReportGetValue(u"Tytul"_s, value));
    EXPECT_TRUE(VarIsEmpty(store.GetKeyValue()));
}

TEST(PresentCore, FeedsAnAttachedReport)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"t.xml"_s);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"(<?xml version="1.0" encoding="utf-8"?>
<report name="Stan kasy" paper="A4" orientation="portrait" margins="10 10 10 10">
  <band kind="title" name="T" height="20">
    <text name="a" left="0" top="0" width="150" height="6">A=[Tytul]</text>
    <text name="b" left="0" top="6" width="150" height="6">B=[Pusta]</text>
    <text name="c" left="0" top="12" width="150" height="6">C=[Kasa]</text>
  </band>
</report>)");
    f.close();
    TReport report;
    report.LoadFromFile(path);
    TMemoryReportData data({u"Kasa"_s});
    data.AddRow({Variant(u"Kasa główna (z danych)"_s)});
    report.AddDataSet(u"Dane"_s, &data);
    TPresentCore store;
    store.SetValue(u"Tytul"_s, u"Raport kasowy"_s);
    store.SetValue(u"Pusta"_s, QString());
    store.SetReport(&report);
    report.PrepareReport();
    ASSERT_EQ(report.PageCount(), 1);
    const QStringList texts = report.PageTexts(0);
    EXPECT_TRUE(texts.contains(u"A=Raport kasowy"_s)) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(u"B="_s)) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(u"C=Kasa główna (z danych)"_s)) << texts.join(u'|').toStdString();
    // Once stored, the store's text wins over the data's field.
    store.SetValue(u"Kasa"_s, u"Kasa 2"_s);
    report.PrepareReport();
    EXPECT_TRUE(report.PageTexts(0).contains(u"C=Kasa 2"_s));
    store.SetReport(nullptr);
    EXPECT_FALSE(report.OnGetValue);
}
