#include "parties/commaddr/CommAdrDlgRec.h"
#include "parties/commaddr/NameIndexGroup.h"
#include "parties/commaddr/TelList.h"

TEST(TelList, EntriesTellTheirKindLabelAndTarget)
{
    const TTelList list{
        QStringLiteral("Telefon=(058) 123 45 67"), QStringLiteral("Faks biuro=58 765 43 21"),
        QStringLiteral("Fax=58 765 43 21"),        QStringLiteral("E-mail=biuro@firma.pl"),
        QStringLiteral("Strona WWW=www.firma.pl"), QStringLiteral("Tel. komórkowy=601 234 567"),
        QStringLiteral("3Poczta=jan@firma.pl"),    QStringLiteral("bez znaku równości"),
    };
    struct Case {
        int kind;
        const char *label, *target;
    } cases[] = {
        {akTelephone, "Telefon", "(058) 123 45 67"},
        {akFax, "Faks biuro", "FAX:58 765 43 21"},
        {akTelephone, "Fax", "58 765 43 21"},   // only the Polish word tells a fax
        {akEmail, "E-mail", "SMTP:biuro@firma.pl"},
        {akWebPage, "Strona WWW", "http://www.firma.pl"},
        {akMobile, "Tel. komórkowy", ""},        // a mobile number has no target
        {akEmail, "Poczta", "SMTP:jan@firma.pl"},
        {akTelephone, "", ""},
    };
    for (int i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(list[i].toStdString());
        EXPECT_EQ(list.GetEntryKind(i), cases[i].kind);
        EXPECT_EQ(list.GetEntryLabel(i), QString::fromUtf8(cases[i].label));
        TAddrInfo info;
        BuildAddrInfo(list, i, QStringLiteral("Firma"), info);
        EXPECT_EQ(info.Kind, cases[i].kind);
        EXPECT_EQ(info.Target, QString::fromUtf8(cases[i].target));
        EXPECT_EQ(info.Owner, QStringLiteral("Firma"));
    }
    EXPECT_EQ(list.GetEntryCaption(0), QStringLiteral("Telefon: (058) 123 45 67"));
    QString label, value;
    EXPECT_FALSE(list.GetEntry(8, label, value));
    EXPECT_TRUE(list.GetEntryValue(-1).isEmpty());
}

TEST(TelList, HistoryEntriesCarryTheirOwner)
{
    const TTelList history{QStringLiteral("Kowalski i S-ka;Telefon=58 123 45 67")};
    TAddrInfo info;
    BuildAddrInfo(history, 0, QString(), info);
    EXPECT_EQ(info.Owner, QStringLiteral("Kowalski i S-ka"));
    EXPECT_EQ(info.Label, QStringLiteral("Telefon"));
    EXPECT_EQ(info.Value, QStringLiteral("58 123 45 67"));
    EXPECT_EQ(info.Entry, QStringLiteral("Kowalski i S-ka;Telefon=58 123 45 67"));
    EXPECT_EQ(info.Caption, QStringLiteral("Kowalski i S-ka Telefon:58 123 45 67"));
    const TTelList list{QStringLiteral("0Centrala=58 123 45 67")};
    BuildAddrInfo(list, 0, QStringLiteral("Firma"), info);
    EXPECT_EQ(info.Entry, QStringLiteral("Firma;0Centrala=58 123 45 67"));
    EXPECT_EQ(info.Caption, QStringLiteral("Firma Centrala:58 123 45 67"));
}

TEST(NameIndexGroup, GroupsOfTheFirstLetter)
{
    struct Case {
        const char *name, *group;
    } cases[] = {
        {"", " "},          {"ŁÓDŹ", "L"},    {"LUBLIN", "L"},  {"ĄB", "A"},     {"ĆMA", "C"},
        {"ĘX", "E-F"},      {"FIRMA", "E-F"}, {"IKAR", "H-I"},  {"ŃX", "N"},     {"QUANT", "P-Q"},
        {"ŚRODA", "S"},     {"UNIA", "T-U"},  {"XENON", "W-X-Y"}, {"ŻABA", "Z"}, {"ŹRÓDŁO", "Z"},
        {"VOLVO", ""},      {"ÓSMY", ""},     {"3M", ""},       {"\"ABC\"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NameIndexGroup(QString::fromUtf8(c.name)), QString::fromUtf8(c.group));
    }
}

TEST(CommAdrDlgRec, TheFourTextsSkipTheThirdField)
{
    const TCommAdrDlgRec r = MakeCommAdrDlgRec(true, false, QVariant(5), QStringLiteral("NazwaMiasta"),
                                               QStringLiteral("NazwaMiasta"), QStringLiteral("PRE_TEL"), QString(),
                                               QVariant(7), QVariant(0), QVariant(0));
    EXPECT_TRUE(r.Flag1);
    EXPECT_FALSE(r.Flag2);
    EXPECT_EQ(r.Text1, QStringLiteral("NazwaMiasta"));
    EXPECT_EQ(r.Text2, QStringLiteral("NazwaMiasta"));
    EXPECT_TRUE(r.Text3.isEmpty());
    EXPECT_EQ(r.Text4, QStringLiteral("PRE_TEL"));
    EXPECT_EQ(r.Data1, QVariant(7));
}
