/*
 * Carries a person between a dataset row, a TVCardRec, the lines of a vCard 2.1 and a file. Going
 * out, PersonToVCard fills the record and SaveVCardFile writes the lines that VCardToLines makes
 * of it. Coming in, LoadVCardFile checks the raw bytes, LinesToVCard fills the record and
 * VCardToPerson writes and posts the row. The writing and reading halves share the line prefixes,
 * the order of components and the escapes, so a change to one half needs the same change in the
 * other.
 */
#include "parties/persons/VCard.h"

#include "parties/persons/FieldsByName_p.h"

#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "db/DataSet.h"
#include "db/Field.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

using persons_fields::fieldText;
using persons_fields::setField;

namespace {

// The line prefixes, matched at the start of a line.
const QString pBegin = QStringLiteral("BEGIN:VCARD"), pVersion = QStringLiteral("VERSION:2.1"),
              pN = QStringLiteral("N:"), pNick = QStringLiteral("NICKNAME:"), pOrg = QStringLiteral("ORG:"),
              pTitle = QStringLiteral("TITLE:"), pNote = QStringLiteral("NOTE:"),
              pWorkVoice = QStringLiteral("TEL;WORK;VOICE:"), pHomeVoice = QStringLiteral("TEL;HOME;VOICE:"),
              pCell = QStringLiteral("TEL;CELL;VOICE:"), pPager = QStringLiteral("TEL;PAGER;VOICE:"),
              pWorkFax = QStringLiteral("TEL;WORK;FAX:"), pHomeFax = QStringLiteral("TEL;HOME;FAX:"),
              pAdrWork = QStringLiteral("ADR;WORK:"), pGender = QStringLiteral("X-WAB-GENDER:"),
              pAdrHome = QStringLiteral("ADR;HOME:"), pUrlHome = QStringLiteral("URL;HOME:"),
              pUrlWork = QStringLiteral("URL;WORK:"), pRole = QStringLiteral("ROLE:"), pBday = QStringLiteral("BDAY:"),
              pEmailPref = QStringLiteral("EMAIL;PREF;INTERNET:"), pEmail = QStringLiteral("EMAIL;INTERNET:"),
              pRev = QStringLiteral("REV:"), pEnd = QStringLiteral("END:VCARD");

// A value on its line: a line break inside would end the line and let the
// rest be read as a line of its own, so breaks travel as "\n" and the
// backslash itself as "\\"; in a structured value (N, ORG, ADR) ";" is "\;".
QString escapeText(const QString &value, bool structured)
{
    QString out;
    out.reserve(value.size());
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == u'\r' || c == u'\n') {
            // CR LF is one break: "a", CR, LF, "b" becomes a\nb with a single escape, while a lone
            // CR or LF gives one of its own.
            if (c == u'\r' && i + 1 < value.size() && value.at(i + 1) == u'\n')
                ++i;
            out += QStringLiteral("\\n");
        } else if (c == u'\\') {
            out += QStringLiteral("\\\\");
        } else if (c == u';' && structured) {
            // In an unstructured value the semicolon stays bare, since nothing splits such a value
            // when it is read.
            out += QStringLiteral("\\;");
        } else {
            out += c;
        }
    }
    return out;
}
QString escapeValue(const QString &value) { return escapeText(value, false); }

// The components of a value, its escapes read in one pass: "\n" (or "\N") a
// line break (CR LF, as the program's memos keep it), "\\", "\;" and "\,"
// the character; another backslash stays. An unescaped ";" separates
// components when the value is structured.
QStringList splitText(const QString &value, bool structured)
{
    // Starting with one empty component keeps last() valid and the result never empty, which
    // unescapeValue relies on. Structured, the text a\;b;c gives two components, "a;b" and "c".
    QStringList parts{QString()};
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // Past the end this is a null character, which matches no escape, so a backslash at the
        // very end is kept as it is.
        const QChar next = i + 1 < value.size() ? value.at(i + 1) : QChar();
        if (c == u'\\' && (next == u'n' || next == u'N')) {
            parts.last() += QStringLiteral("\r\n");
            ++i;
        } else if (c == u'\\' && (next == u'\\' || next == u';' || next == u',')) {
            parts.last() += next;
            ++i;
        } else if (c == u';' && structured) {
            parts << QString();
        } else {
            parts.last() += c;
        }
    }
    return parts;
}
QString unescapeValue(const QString &value) { return splitText(value, false).constFirst(); }

// Positions count from 1, as in the lines written by VCardToLines. A position the value does not
// reach gives an empty text, so short values need no length check.
QString part(const QStringList &parts, int oneBased) { return parts.value(oneBased - 1); }

QString joinComponents(const QStringList &parts)
{
    QStringList escaped;
    // Each component is escaped before the join, so the only bare semicolons in the result are the
    // separators.
    for (const QString &p : parts)
        escaped << escapeText(p, true);
    return escaped.join(u';');
}
QStringList splitComponents(const QString &value) { return splitText(value, true); }

int fieldInt(const TDataSet *ds, const char *name)
{
    // A dataset without the column gives 0, so queries that select fewer columns still work.
    const TField *f = ds->FindField(QString::fromLatin1(name));
    return f ? f->AsInteger() : 0;
}
// "Długa 5/3" into street, house and flat: the last word is the house
// (and flat) when it starts with a digit.
void splitStreetLine(const QString &line, TVCardAddress &address)
{
    // The greedy first group leaves only the last word for the number: "3 Maja 12a/7" gives street
    // "3 Maja", house "12a" and flat "7". A line of one word, such as "12", does not match and
    // goes whole into the street.
    static const QRegularExpression house(QStringLiteral("^(.*\\S)\\s+(\\d[^\\s/]*)(?:/(\\S+))?$"));
    const auto m = house.match(line.trimmed());
    if (m.hasMatch()) {
        address.Street = m.captured(1);
        address.HouseNumber = m.captured(2);
        address.FlatNumber = m.captured(3);
    } else {
        address.Street = line.trimmed();
    }
}

}   // namespace

// Joins the parts in the form splitStreetLine takes apart: "Długa", "5" and "3" give "Długa 5/3".
// The space is added only after a street, so a house number alone has no leading blank.
QString VCardStreetLine(const TVCardAddress &Address)
{
    QString line = Address.Street;
    if (!Address.HouseNumber.isEmpty())
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + Address.HouseNumber;
    if (!Address.FlatNumber.isEmpty())
        line += u'/' + Address.FlatNumber;
    return line;
}

void PersonToVCard(TDataSet *DataSet, TVCardRec &Card, const TVCardLookups &Lookups)
{
    // The record is reset first, so nothing of an earlier card stays in it, also when there is no
    // dataset.
    Card = TVCardRec();
    if (!DataSet)
        return;
    Card.Valid = true;
    TVCardPerson &p = Card.Person;
    p.Surname = fieldText(DataSet, "Nazwisko");
    p.FirstName = fieldText(DataSet, "Imie1");
    p.SecondName = fieldText(DataSet, "Imie2");
    p.Nickname = fieldText(DataSet, "IdnUser");
    p.Title = fieldText(DataSet, "Tytul");
    p.Company = fieldText(DataSet, "Firma");
    const TField *sex = DataSet->FindField(QStringLiteral("Plec"));
    // A missing column and a null value both mean an unknown sex, for which VCardToLines writes no
    // line.
    p.Sex = sex && !sex->IsNull() ? sex->AsInteger() : VCardSexUnknown;
    p.Department = fieldText(DataSet, "nazwa_dzialu");
    p.Position = fieldText(DataSet, "Stanowisko");
    // The one column feeds both values, which leave as two lines: TITLE from Card.Title and ROLE
    // from the person's position.
    Card.Title = p.Position;
    Card.Note = fieldText(DataSet, "uwagi_poufne");
    TVCardAddress &home = Card.HomeAddress;
    home.AddressLine = fieldText(DataSet, "AZAM_Adres");
    home.PostalCode = fieldText(DataSet, "AZAM_KodPocztowy");
    home.Locality = fieldText(DataSet, "AZAM_Miejscowosc");
    home.PostOffice = fieldText(DataSet, "AZAM_Poczta");
    home.Street = fieldText(DataSet, "AZAM_Ulica");
    home.HouseNumber = fieldText(DataSet, "AZAM_NrDomu");
    home.FlatNumber = fieldText(DataSet, "AZAM_nrMieszkania");
    home.CountryId = fieldInt(DataSet, "AZAM_Kraj");
    home.VoivodeshipId = fieldInt(DataSet, "AZAM_Wojewodztwo");
    home.CountyId = fieldInt(DataSet, "AZAM_Powiat");
    home.CommuneId = fieldInt(DataSet, "AZAM_GminaDzielnica");
    // Each lookup may be unset. The name then stays empty while the id read above is kept in the
    // record.
    if (Lookups.CountryName)
        home.CountryName = Lookups.CountryName(home.CountryId);
    if (Lookups.VoivodeshipName)
        home.VoivodeshipName = Lookups.VoivodeshipName(home.VoivodeshipId);
    if (Lookups.CountyName)
        home.CountyName = Lookups.CountyName(home.CountyId);
    if (Lookups.CommuneName)
        home.CommuneName = Lookups.CommuneName(home.CommuneId);
    const TField *birth = DataSet->FindField(QStringLiteral("DataUrodzenia"));
    // A null date becomes an invalid QDate, which gives an empty birthday text here and a cleared
    // field in VCardToPerson.
    p.BirthDate = birth && !birth->IsNull() ? DateTimeToQDate(birth->AsDateTime()) : QDate();
    // The birthday line carries the date, so that a card read back has it.
    Card.Birthday = p.BirthDate.isValid() ? p.BirthDate.toString(QStringLiteral("yyyyMMdd")) : QString();
    // The work address comes from the linked counterparty. Without a link or without the lookup it
    // stays empty, and its ADR line then carries only the company.
    const QString kontrGUID = fieldText(DataSet, "KontrGUID");
    if (!kontrGUID.isEmpty() && Lookups.CounterpartyAddress)
        Lookups.CounterpartyAddress(kontrGUID, Card.WorkAddress);
}

void VCardToPerson(const TVCardRec &Card, TDataSet *DataSet, const TVCardLookups &Lookups)
{
    if (!DataSet)
        return;
    // Only a browsing dataset is put into edit. One already inserting or editing keeps its state,
    // so the same code fills a new person and an existing one.
    if (DataSet->State() == dsBrowse)
        DataSet->Edit();
    const TVCardPerson &p = Card.Person;
    // These texts are handed over even when empty, so a line the card lacks does not preserve the
    // row's old value, unlike the sex below.
    setField(DataSet, "Nazwisko", Variant(p.Surname));
    setField(DataSet, "Imie1", Variant(p.FirstName));
    setField(DataSet, "Imie2", Variant(p.SecondName));
    setField(DataSet, "IdnUser", Variant(p.Nickname));
    setField(DataSet, "Tytul", Variant(p.Title));
    setField(DataSet, "Firma", Variant(p.Company));
    if (p.Sex == VCardWoman || p.Sex == VCardMan)   // an unknown sex leaves the person's as it is
        setField(DataSet, "Plec", Variant(p.Sex));
    setField(DataSet, "nazwa_dzialu", Variant(p.Department));
    setField(DataSet, "Stanowisko", Variant(p.Position));
    // Written after the position, so a non-empty title wins over the role when the two differ; an
    // empty title leaves the role in place.
    if (!Card.Title.isEmpty())
        setField(DataSet, "Stanowisko", Variant(Card.Title));
    setField(DataSet, "uwagi_poufne", Variant(Card.Note));
    const TVCardAddress &home = Card.HomeAddress;
    setField(DataSet, "AZAM_Adres", Variant(home.AddressLine));
    setField(DataSet, "AZAM_KodPocztowy", Variant(home.PostalCode));
    setField(DataSet, "AZAM_Miejscowosc", Variant(home.Locality));
    setField(DataSet, "AZAM_Poczta", Variant(home.PostOffice));
    setField(DataSet, "AZAM_Ulica", Variant(home.Street));
    setField(DataSet, "AZAM_NrDomu", Variant(home.HouseNumber));
    setField(DataSet, "AZAM_nrMieszkania", Variant(home.FlatNumber));
    // A name that the lookup finds decides the id. With no lookup, an empty name or a result of 0,
    // the id already in the record is written. The lines carry no ids, and no names of county or
    // commune, so after an import those two keep the record's value.
    const auto located = [](const std::function<int(const QString &)> &find, const QString &name, int kept) {
        const int id = find && !name.isEmpty() ? find(name) : 0;
        return id != 0 ? id : kept;
    };
    setField(DataSet, "AZAM_Kraj", Variant(located(Lookups.CountryId, home.CountryName, home.CountryId)));
    setField(DataSet, "AZAM_Wojewodztwo", Variant(located(Lookups.VoivodeshipId, home.VoivodeshipName, home.VoivodeshipId)));
    setField(DataSet, "AZAM_Powiat", Variant(located(Lookups.CountyId, home.CountyName, home.CountyId)));
    setField(DataSet, "AZAM_GminaDzielnica", Variant(located(Lookups.CommuneId, home.CommuneName, home.CommuneId)));
    if (TField *birth = DataSet->FindField(QStringLiteral("DataUrodzenia"))) {
        if (p.BirthDate.isValid())
            birth->SetAsDateTime(QDateToDateTime(p.BirthDate));
        else
            birth->Clear();
    }
    // The row is posted here, together with any changes the caller had pending in the same edit.
    DataSet->Post();
}

// Writes the lines in a fixed order, with an empty value where the record has none; only the sex
// and the further e-mail addresses are left out when absent.
void VCardToLines(const TVCardRec &Card, QStringList &Lines)
{
    const TVCardPerson &p = Card.Person;
    // The seven components in vCard order: post box, extended address, street, locality, region,
    // postal code, country. The second holds the company for the work address and is not read
    // back.
    const auto adr = [](const TVCardAddress &a, const QString &second) {
        return joinComponents(
            {a.POBox, second, VCardStreetLine(a), a.Locality, a.VoivodeshipName, a.PostalCode, a.CountryName});
    };
    Lines.clear();
    Lines << pBegin << pVersion;
    // LinesToVCard picks these by position, surname first and title fourth, so the order must not
    // change.
    Lines << pN + joinComponents({p.Surname, p.FirstName, p.SecondName, p.Title});
    Lines << pNick + escapeValue(p.Nickname);
    Lines << pOrg + joinComponents({p.Company, p.Department});
    Lines << pTitle + escapeValue(Card.Title);
    Lines << pNote + escapeValue(Card.Note);
    Lines << pWorkVoice + escapeValue(Card.WorkVoice) << pHomeVoice + escapeValue(Card.HomeVoice)
          << pCell + escapeValue(Card.Cell) << pPager + escapeValue(Card.Pager) << pWorkFax + escapeValue(Card.WorkFax)
          << pHomeFax + escapeValue(Card.HomeFax);
    Lines << pAdrWork + adr(Card.WorkAddress, p.Company);
    // A sex the person does not have recorded is no line at all.
    if (p.Sex == VCardWoman || p.Sex == VCardMan)
        Lines << pGender + QString::number(p.Sex + 1);
    Lines << pAdrHome + adr(Card.HomeAddress, QString());
    Lines << pUrlHome + escapeValue(Card.HomeURL) << pUrlWork + escapeValue(Card.WorkURL);
    Lines << pRole + escapeValue(p.Position);
    Lines << pBday + escapeValue(Card.Birthday);
    Lines << pEmailPref + escapeValue(Card.PreferredEmail);
    // Each address gets a line of its own. The test for "@" also drops the single empty piece that
    // an empty list splits into.
    for (const QString &mail : Card.OtherEmails.split(QRegularExpression(QStringLiteral("[\r\n]+"))))
        if (mail.contains(u'@'))
            Lines << pEmail + escapeValue(mail);
    Lines << pRev + escapeValue(Card.Revision);
    Lines << pEnd;
}

// Reads the lines up to the end line, skipping those with unknown prefixes. The comparison is
// case-sensitive. Without the begin line first, the card stays in its reset state.
void LinesToVCard(const QStringList &Lines, TVCardRec &Card)
{
    Card = TVCardRec();
    if (Lines.isEmpty() || !Lines.first().startsWith(pBegin))
        return;
    Card.Valid = true;
    QString n, org, adrWork, adrHome;
    // These values are copied raw and decoded after the loop. N, ORG and the two ADR values wait
    // in local texts, because splitting them must still see which semicolons are escaped. The
    // colon is part of each prefix, so "N:" does not catch NOTE or NICKNAME. If a key is repeated,
    // the last line wins.
    const std::pair<const QString *, QString *> simple[] = {
        {&pN, &n},
        {&pNick, &Card.Nickname},
        {&pOrg, &org},
        {&pTitle, &Card.Title},
        {&pNote, &Card.Note},
        {&pWorkVoice, &Card.WorkVoice},
        {&pHomeVoice, &Card.HomeVoice},
        {&pCell, &Card.Cell},
        {&pPager, &Card.Pager},
        {&pWorkFax, &Card.WorkFax},
        {&pHomeFax, &Card.HomeFax},
        {&pAdrWork, &adrWork},
        {&pAdrHome, &adrHome},
        {&pUrlHome, &Card.HomeURL},
        {&pUrlWork, &Card.WorkURL},
        {&pRev, &Card.Revision},
    };
    for (const QString &raw : Lines) {
        QString line = raw;
        // Lines handed in by a caller may still end with their own break, which must not become
        // part of the value.
        while (line.endsWith(u'\r') || line.endsWith(u'\n'))
            line.chop(1);
        // Whatever follows the end line is ignored, so of several cards in one file only the first
        // is read.
        if (line.startsWith(pEnd))
            break;
        bool matched = false;
        for (const auto &[prefix, target] : simple) {
            if (line.startsWith(*prefix)) {
                *target = line.mid(prefix->size());
                matched = true;
                break;
            }
        }
        if (matched)
            continue;
        if (line.startsWith(pBday)) {
            // The text is kept as it came and the date is read from a copy. "1980-05-17T00:00" is
            // cut to "1980-05-17" and becomes 19800517; a plain "19800517T000000" is cut to its
            // first eight characters. Text that is no date gives an invalid QDate.
            Card.Birthday = line.mid(pBday.size());
            QString digits = Card.Birthday;
            digits.remove(u' ');
            // yyyymmdd; a dashed yyyy-mm-dd is read too.
            if (QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}")).match(digits).hasMatch())
                digits = digits.left(10).remove(u'-');
            Card.Person.BirthDate = QDate::fromString(digits.left(8), QStringLiteral("yyyyMMdd"));
        } else if (line.startsWith(pEmailPref)) {
            Card.PreferredEmail = unescapeValue(line.mid(pEmailPref.size()));
            Card.OtherEmails.clear();
        } else if (line.startsWith(pEmail)) {
            const QString mail = unescapeValue(line.mid(pEmail.size()));
            // The carriage return is one of the separators at which VCardToLines splits the list
            // again.
            Card.OtherEmails = Card.OtherEmails.isEmpty() ? mail : Card.OtherEmails + u'\r' + mail;
        } else if (line.startsWith(pRole)) {
            Card.Role = unescapeValue(line.mid(pRole.size()));
            Card.Person.Position = Card.Role;
        } else if (line.startsWith(pGender)) {
            // Only the two codes the key has; anything else says nothing of the sex.
            Card.GenderCode = line.mid(pGender.size());
            // "1" gives 0 and "2" gives 1, undoing the + 1 of VCardToLines.
            const QString code = Card.GenderCode.trimmed();
            if (code == u"1" || code == u"2")
                Card.Person.Sex = code.toInt() - 1;
        }
    }
    // Each value is decoded exactly once. A second pass would take a literal backslash followed by
    // "n" for a line break. The e-mail addresses and the role are missing here because the loop
    // has already decoded them.
    for (QString *text : {&Card.Nickname, &Card.Title, &Card.Note, &Card.WorkVoice, &Card.HomeVoice, &Card.Cell,
                          &Card.Pager, &Card.WorkFax, &Card.HomeFax, &Card.HomeURL, &Card.WorkURL, &Card.Revision})
        *text = unescapeValue(*text);
    Card.FormattedName = n;
    Card.Organisation = org;
    const QStringList names = splitComponents(n);
    Card.Person.Surname = part(names, 1);
    Card.Person.FirstName = part(names, 2);
    Card.Person.SecondName = part(names, 3);
    Card.Person.Title = part(names, 4);
    Card.Person.Nickname = Card.Nickname;
    const QStringList orgParts = splitComponents(org);
    Card.Person.Company = part(orgParts, 1);
    Card.Person.Department = part(orgParts, 2);
    // An absent or empty ADR value leaves the address as it was reset. Otherwise the third
    // component is kept whole, as the address line, and also split: "Długa 5/3" fills AddressLine
    // with that text and street, house and flat with "Długa", "5" and "3".
    const auto readAddress = [](const QString &text, TVCardAddress &a, QString &line) {
        if (text.isEmpty())
            return;
        const QStringList parts = splitComponents(text);
        a.POBox = part(parts, 1);
        line = part(parts, 3);
        a.AddressLine = line;
        splitStreetLine(line, a);
        a.Locality = part(parts, 4);
        a.VoivodeshipName = part(parts, 5);
        a.PostalCode = part(parts, 6);
        a.CountryName = part(parts, 7);
    };
    readAddress(adrWork, Card.WorkAddress, Card.WorkAddressLine);
    readAddress(adrHome, Card.HomeAddress, Card.HomeAddressLine);
}

bool SaveVCardFile(const TVCardRec &Card, const QString &FileName)
{
    QStringList lines;
    VCardToLines(Card, lines);
    QFile file(FileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // The last line gets its break too. No byte order mark is written, so LoadVCardFile reads the
    // file back as code page 1250.
    const QByteArray bytes = Cp1250Encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    return file.write(bytes) == bytes.size();
}

bool LoadVCardFile(TVCardRec &Card, const QString &FileName, QString *Reason)
{
    // Cleared before any check, so a refused file leaves no data of an earlier card behind.
    Card = TVCardRec();
    // Gives each refusal its reason, when the caller wants one, and the false to return.
    const auto refuse = [Reason](const QString &why) {
        if (Reason)
            *Reason = why;
        return false;
    };
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(QStringLiteral("Nie można odczytać pliku %1: %2").arg(FileName, file.errorString()));
    // One byte more than allowed tells a file that is too large without
    // reading all of it.
    QByteArray bytes = file.read(MaxVCardFileSize + 1);
    if (bytes.size() > MaxVCardFileSize)
        return refuse(QStringLiteral("Plik jest większy niż %1 KB.").arg(MaxVCardFileSize / 1024));
    // The UTF-8 byte order mark decides how the text is decoded; without it the bytes are read as
    // code page 1250. It is removed before the checks, so it does not count towards the length of
    // the first line.
    const bool utf8 = bytes.startsWith("\xEF\xBB\xBF");
    if (utf8)
        bytes.remove(0, 3);
    // The length is counted in bytes before decoding, so a letter that takes two bytes in UTF-8
    // counts twice. A line of exactly MaxVCardLineLength bytes passes, and the next byte is
    // refused.
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes.at(i));
        if (c == '\n' || c == '\r') {
            lineStart = i + 1;
            continue;
        }
        // Of the characters below 0x20 only tab and the line breaks pass. A zero byte is refused
        // as well, which also turns away Latin text saved as UTF-16.
        if (c < 0x20 && c != '\t')
            return refuse(QStringLiteral("Plik zawiera znaki sterujące (plik binarny)."));
        if (i - lineStart >= MaxVCardLineLength)
            return refuse(QStringLiteral("Wiersz pliku jest dłuższy niż %1 znaków.").arg(MaxVCardLineLength));
    }
    const QString text = utf8 ? QString::fromUtf8(bytes) : Cp1250Decode(bytes);
    // CR LF has to come first in the pattern; otherwise each such pair would split twice and give
    // an empty line in between.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (lines.isEmpty() || !lines.first().startsWith(pBegin))
        return refuse(QStringLiteral("Plik nie zaczyna się od wiersza \"BEGIN:VCARD\"."));
    // LinesToVCard would accept lines that simply stop, so a file cut short has to be refused
    // here, before the card is filled.
    if (std::none_of(lines.begin(), lines.end(), [](const QString &l) { return l.startsWith(pEnd); }))
        return refuse(QStringLiteral("Brak wiersza \"END:VCARD\" (plik jest niepełny)."));
    LinesToVCard(lines, Card);
    return Card.Valid;
}
