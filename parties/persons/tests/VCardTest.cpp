// The vCard 2.1 card of a person: its lines, the card read from lines and
// files, and a person written out and read back into a new row.

#include "parties/persons/VCard.h"

#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Drives the vCard code in both directions: lines or a file become a TVCardRec, and a person row
// becomes a record, then lines, then a file. The record stands between the two sides, so parsing
// is tested without a data set and the round trip joins all the steps. The person rows are data
// sets in memory, and the names of countries and voivodeships come from small lookup functions, so
// no database is needed. This first test fixes the entry rule: "BEGIN:VCARD" must be the very
// first line, and one found later does not start a card.
TEST(VCard, AFirstLineThatIsNoHeaderGivesAnInvalidEmptyCard)
{
    TVCardRec card;
    LinesToVCard({QStringLiteral("VERSION:2.1"), QStringLiteral("BEGIN:VCARD"), QStringLiteral("N:Nowak;Jan;;")}, card);
    EXPECT_FALSE(card.Valid);
    EXPECT_TRUE(card.Person.Surname.isEmpty());
    EXPECT_TRUE(card.FormattedName.isEmpty());
    // An empty list has no first line to look at and must also end as an invalid card.
    LinesToVCard({}, card);
    EXPECT_FALSE(card.Valid);
}

TEST(VCard, LinesGiveTheirFields)
{
    // Each row pairs one line with a reader that turns the affected fields into text. The gender
    // code is one higher than the stored sex: 2 gives 1 and 1 gives 0. A birth date is accepted
    // plain, with spaces or with dashes, while "maj" leaves a null date, which prints as an empty
    // text.
    const struct {
        const char *line;
        std::function<QString(const TVCardRec &)> read;
        const char *expected;
    } cases[] = {
        {"X-WAB-GENDER:2", [](const TVCardRec &c) { return QString::number(c.Person.Sex); }, "1"},
        {"X-WAB-GENDER:1", [](const TVCardRec &c) { return QString::number(c.Person.Sex); }, "0"},
        {"BDAY:19800501", [](const TVCardRec &c) { return c.Person.BirthDate.toString(Qt::ISODate); }, "1980-05-01"},
        {"BDAY:1980 05 01", [](const TVCardRec &c) { return c.Person.BirthDate.toString(Qt::ISODate); }, "1980-05-01"},
        {"BDAY:1980-05-01", [](const TVCardRec &c) { return c.Person.BirthDate.toString(Qt::ISODate); }, "1980-05-01"},
        {"BDAY:maj", [](const TVCardRec &c) { return c.Person.BirthDate.toString(Qt::ISODate); }, ""},
        {"N:Nowak;Jan;Piotr;dr", [](const TVCardRec &c) {
             // The parts are taken by position: surname, first name, second name, title. When the
             // line ends early, as in "N:Nowak", the rest stay empty.
             return QStringList{c.Person.Surname, c.Person.FirstName, c.Person.SecondName, c.Person.Title}.join(u'|');
         }, "Nowak|Jan|Piotr|dr"},
        {"N:Nowak", [](const TVCardRec &c) { return c.Person.Surname + u'|' + c.Person.FirstName; }, "Nowak|"},
        {"ORG:Firma;Księgowość", [](const TVCardRec &c) { return c.Person.Company + u'|' + c.Person.Department; },
         "Firma|Księgowość"},
        {"ROLE:Kierownik", [](const TVCardRec &c) { return c.Person.Position; }, "Kierownik"},
        {"ADR;HOME:;;Długa 5/3;Kraków;małopolskie;30-001;Polska", [](const TVCardRec &c) {
             // The first two parts of the address are empty here. The third, "Długa 5/3", is split
             // into street, house 5 and flat 3, and is also kept whole in HomeAddressLine.
             const TVCardAddress &a = c.HomeAddress;
             return QStringList{a.Street, a.HouseNumber, a.FlatNumber, a.Locality, a.VoivodeshipName, a.PostalCode,
                                a.CountryName, c.HomeAddressLine}
                 .join(u'|');
         }, "Długa|5|3|Kraków|małopolskie|30-001|Polska|Długa 5/3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        // A new record for each line keeps a field read in one case from satisfying the next.
        TVCardRec card;
        LinesToVCard({QStringLiteral("BEGIN:VCARD"), QString::fromUtf8(c.line), QStringLiteral("END:VCARD")}, card);
        EXPECT_TRUE(card.Valid);
        EXPECT_EQ(c.read(card), QString::fromUtf8(c.expected));
    }
    // The preferred address empties the others read before it.
    TVCardRec card;
    LinesToVCard({QStringLiteral("BEGIN:VCARD"), QStringLiteral("EMAIL;INTERNET:a@x.pl"),
                  QStringLiteral("EMAIL;PREF;INTERNET:p@x.pl"), QStringLiteral("EMAIL;INTERNET:b@x.pl"),
                  QStringLiteral("EMAIL;INTERNET:c@x.pl")},
                 card);
    EXPECT_EQ(card.PreferredEmail, QStringLiteral("p@x.pl"));
    EXPECT_EQ(card.OtherEmails, QStringLiteral("b@x.pl\rc@x.pl"));
}

// A person row of the columns the card uses.
void makePersonDataSet(TClientDataSet &ds)
{
    for (const char *name : {"Nazwisko", "Imie1", "Imie2", "IdnUser", "Tytul", "Firma", "nazwa_dzialu", "Stanowisko",
                             "AZAM_Adres", "AZAM_KodPocztowy", "AZAM_Miejscowosc", "AZAM_Poczta", "AZAM_Ulica",
                             "AZAM_NrDomu", "AZAM_nrMieszkania", "KontrGUID"})
        ds.FieldDefs().Add(QString::fromLatin1(name), ftString, 150);
    // The confidential remarks are a memo because they hold several lines; the card carries them
    // as its note.
    ds.FieldDefs().Add(QStringLiteral("uwagi_poufne"), ftMemo);
    for (const char *name : {"Plec", "AZAM_Kraj", "AZAM_Wojewodztwo", "AZAM_Powiat", "AZAM_GminaDzielnica"})
        ds.FieldDefs().Add(QString::fromLatin1(name), ftInteger);
    ds.FieldDefs().Add(QStringLiteral("DataUrodzenia"), ftDate);
    // Comes after all the definitions, because the fields are built from them.
    ds.CreateDataSet();
}

TEST(VCard, APersonWrittenToAFileAndReadBackIsTheSamePerson)
{
    TClientDataSet source;
    makePersonDataSet(source);
    // The same table fills the source and later names the columns to compare. It holds the
    // difficult values: Polish letters, a ";" inside the company name, a line break in the remarks
    // and a house number with a letter. A column left out of it is not compared.
    const std::pair<const char *, Variant> values[] = {
        {"Nazwisko", Variant(QStringLiteral("Żółkiewska"))}, {"Imie1", Variant(QStringLiteral("Anna"))},
        {"Imie2", Variant(QStringLiteral("Maria"))}, {"IdnUser", Variant(QStringLiteral("azolk"))},
        {"Tytul", Variant(QStringLiteral("mgr"))}, {"Firma", Variant(QStringLiteral("Firma; Sp. z o.o."))},
        {"nazwa_dzialu", Variant(QStringLiteral("Kadry"))}, {"Stanowisko", Variant(QStringLiteral("Specjalistka"))},
        {"uwagi_poufne", Variant(QStringLiteral("pierwsza linia\r\ndruga linia"))},
        {"AZAM_KodPocztowy", Variant(QStringLiteral("30-001"))}, {"AZAM_Miejscowosc", Variant(QStringLiteral("Kraków"))},
        {"AZAM_Ulica", Variant(QStringLiteral("Długa"))}, {"AZAM_NrDomu", Variant(QStringLiteral("5a"))},
        {"AZAM_nrMieszkania", Variant(QStringLiteral("3"))}, {"Plec", Variant(0)}, {"AZAM_Kraj", Variant(1)},
        {"AZAM_Wojewodztwo", Variant(6)},
        {"DataUrodzenia", Variant::FromDateTime(QDateToDateTime(QDate(1980, 5, 1)))},
    };
    source.Append();
    for (const auto &[name, value] : values)
        source.FieldByName(QString::fromLatin1(name))->SetAsVariant(value);
    source.Post();

    // The row stores numbers and the card stores names, so each pair of functions must be the
    // reverse of the other: 1 and "Polska", 6 and "małopolskie". An unknown number gives an empty
    // name, and an unknown name gives 0.
    TVCardLookups lookups;
    lookups.CountryName = [](int id) { return id == 1 ? QStringLiteral("Polska") : QString(); };
    lookups.CountryId = [](const QString &name) { return name == QLatin1String("Polska") ? 1 : 0; };
    lookups.VoivodeshipName = [](int id) { return id == 6 ? QStringLiteral("małopolskie") : QString(); };
    lookups.VoivodeshipId = [](const QString &name) { return name == QStringLiteral("małopolskie") ? 6 : 0; };
    TVCardRec card;
    PersonToVCard(&source, card, lookups);
    QStringList lines;
    VCardToLines(card, lines);
    EXPECT_EQ(lines.first(), QStringLiteral("BEGIN:VCARD"));
    EXPECT_TRUE(lines.contains(QStringLiteral("N:Żółkiewska;Anna;Maria;mgr")));
    // The sex stored as 0 is written as code 1.
    EXPECT_TRUE(lines.contains(QStringLiteral("X-WAB-GENDER:1")));
    EXPECT_TRUE(lines.contains(QStringLiteral("BDAY:19800501")));
    // The street line is put together from three columns: "Długa", "5a" and "3" become "Długa
    // 5a/3".
    EXPECT_TRUE(lines.contains(QStringLiteral("ADR;HOME:;;Długa 5a/3;Kraków;małopolskie;30-001;Polska")));
    EXPECT_EQ(lines.last(), QStringLiteral("END:VCARD"));

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("osoba.vcf"));
    ASSERT_TRUE(SaveVCardFile(card, file));
    QFile raw(file);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // The raw bytes are searched for the Windows-1250 form of the surname, since a round trip
    // alone would also succeed if both sides used another encoding.
    EXPECT_TRUE(raw.readAll().contains(Cp1250Encode(QStringLiteral("Żółkiewska"))));
    TVCardRec back;
    ASSERT_TRUE(LoadVCardFile(back, file));
    ASSERT_TRUE(back.Valid);

    TClientDataSet target;
    makePersonDataSet(target);
    // An empty record is posted first, so that VCardToPerson has a current row to fill.
    target.Append();
    target.Post();
    VCardToPerson(back, &target, lookups);
    for (const auto &[name, value] : values) {
        SCOPED_TRACE(name);
        // Both sides are compared as text, which lets one loop cover strings, the memo, numbers
        // and the date.
        EXPECT_EQ(target.FieldByName(QString::fromLatin1(name))->AsString(),
                  source.FieldByName(QString::fromLatin1(name))->AsString());
    }
}

// Every text of a card, each holding line breaks, backslashes, ";" and
// what would read as a line of its own, comes back exactly, and no value
// makes a line that is not its own.
TEST(VCard, ValuesWithBreaksAndBackslashesComeBackExactly)
{
    // If the breaks were written raw, the second line would replace the surname and the third
    // would end the card early.
    const QString hostile = QStringLiteral("Kierownik\r\nN:Obcy;Ktoś\r\nEND:VCARD");
    TVCardRec card;
    // This is a backslash followed by the letter n, not a line break, and it must not return as
    // one.
    card.Person.Surname = QStringLiteral("Nowak;\\n");
    card.Person.FirstName = QStringLiteral("Jan\\");
    card.Person.Company = QStringLiteral("A;B\\C");
    card.Person.Department = QStringLiteral("dział\r\nX-WAB-GENDER:2");
    card.Person.Nickname = hostile;
    card.Person.Position = hostile;
    card.Title = QStringLiteral("tekst \\n nie jest podziałem\r\nale to jest");
    // Covers a backslash directly before a real break, before ";" and before ",", and two in a row
    // at the end, so the escape character must itself be escaped.
    card.Note = QStringLiteral("a\\\r\nb\\;c\\,d\\\\");
    card.WorkVoice = card.HomeVoice = card.Cell = card.Pager = card.WorkFax = card.HomeFax = hostile;
    card.HomeURL = card.WorkURL = QStringLiteral("http://x.pl/\r\nEMAIL;PREF;INTERNET:zly@x.pl");
    card.PreferredEmail = QStringLiteral("p@x.pl\\");
    card.Revision = hostile;
    card.HomeAddress.Street = QStringLiteral("Długa;\r\nN:Obcy");
    card.HomeAddress.Locality = QStringLiteral("Kraków\\");
    QStringList lines;
    VCardToLines(card, lines);
    // The first filter keeps every line that contains "N:" anywhere; the expression then keeps
    // those that begin with it. One must remain, the card's own name line.
    EXPECT_EQ(lines.filter(QStringLiteral("N:")).filter(QRegularExpression(QStringLiteral("^N:"))).size(), 1);
    for (const QString &line : lines) {
        EXPECT_FALSE(line.contains(u'\r') || line.contains(u'\n')) << line.toStdString();
        // "END:" may open only the last line, because a reader could stop at an earlier one and
        // lose what follows.
        EXPECT_FALSE(line.startsWith(QStringLiteral("END:")) && line != lines.last()) << line.toStdString();
    }
    TVCardRec back;
    LinesToVCard(lines, back);
    ASSERT_TRUE(back.Valid);
    EXPECT_EQ(back.Person.Surname, card.Person.Surname);
    EXPECT_EQ(back.Person.FirstName, card.Person.FirstName);
    EXPECT_EQ(back.Person.Company, card.Person.Company);
    EXPECT_EQ(back.Person.Department, card.Person.Department);
    EXPECT_EQ(back.Person.Nickname, hostile);
    EXPECT_EQ(back.Person.Position, hostile);
    EXPECT_EQ(back.Title, card.Title);
    EXPECT_EQ(back.Note, card.Note);
    for (const QString *phone : {&back.WorkVoice, &back.HomeVoice, &back.Cell, &back.Pager, &back.WorkFax, &back.HomeFax})
        EXPECT_EQ(*phone, hostile);
    EXPECT_EQ(back.HomeURL, card.HomeURL);
    EXPECT_EQ(back.WorkURL, card.WorkURL);
    // The value ends in a backslash, which must not be taken for the start of an escape running
    // into whatever comes next.
    EXPECT_EQ(back.PreferredEmail, card.PreferredEmail);
    EXPECT_EQ(back.Revision, hostile);
    EXPECT_EQ(back.HomeAddress.Street, card.HomeAddress.Street);
    EXPECT_EQ(back.HomeAddress.Locality, card.HomeAddress.Locality);
    // The card never got a sex, yet its department holds the text "X-WAB-GENDER:2". An unknown sex
    // here proves that this text was not read as a line.
    EXPECT_EQ(back.Person.Sex, VCardSexUnknown);
}

// Only "1" and "2" say the sex; any other code, no line or a key in other
// letters leave the person's sex as it was.
TEST(VCard, OnlyAKnownGenderCodeChangesTheSex)
{
    // The second column is the sex expected after the import. Every person starts as a man, so
    // VCardWoman shows a change. The key in small letters changes nothing, so keys are matched by
    // exact case.
    const struct {
        const char *line;
        int sex;
    } cases[] = {
        {"X-WAB-GENDER:1", VCardWoman}, {"X-WAB-GENDER:2", VCardMan}, {"X-WAB-GENDER: 2 ", VCardMan},
        {"X-WAB-GENDER:0", VCardMan},   {"X-WAB-GENDER:3", VCardMan}, {"X-WAB-GENDER:99", VCardMan},
        {"X-WAB-GENDER:", VCardMan},    {"X-WAB-GENDER:x", VCardMan}, {"x-wab-gender:1", VCardMan},
        {"NOTE:brak płci", VCardMan},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        TClientDataSet person;
        makePersonDataSet(person);
        person.Append();
        person.FieldByName(QStringLiteral("Plec"))->SetAsInteger(VCardMan);
        person.Post();
        TVCardRec card;
        LinesToVCard({QStringLiteral("BEGIN:VCARD"), QString::fromUtf8(c.line), QStringLiteral("END:VCARD")}, card);
        // The lookups are left empty, and these cards carry no address that would need a name
        // resolved.
        VCardToPerson(card, &person, TVCardLookups());
        EXPECT_EQ(person.FieldByName(QStringLiteral("Plec"))->AsInteger(), c.sex);
    }
    // A person without a recorded sex writes no gender line.
    TClientDataSet person;
    makePersonDataSet(person);
    person.Append();
    // The sex is never set, so the column stays null. That must be told apart from 0, which means
    // a woman and would be written as code 1.
    person.Post();
    TVCardRec card;
    PersonToVCard(&person, card, TVCardLookups());
    QStringList lines;
    VCardToLines(card, lines);
    EXPECT_TRUE(lines.filter(QStringLiteral("X-WAB-GENDER")).isEmpty());
}

}   // namespace
