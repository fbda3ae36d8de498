/*
 * Builds the built-in report style sets, turns a sheet of sets into XML text and back, and keeps
 * that text in the user's profile. Load starts from BuiltIn, reads the stored text through
 * FromText and merges the two, while Save writes what ToText gives. Both name the stored entry
 * through one helper, so a saved sheet is found again. Lookups fall back instead of failing: a set
 * falls back to the first one, a style to the standard set's. Part names are matched in any letter
 * case, but set names exactly.
 */
#include "printing/grids/DBReportStyles.h"

#include "core/Exceptions.h"
#include "stored/JProfile.h"
#include "stored/StoredContainer.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// Part of the key the sheet is stored under, so sheets saved under another value would no longer
// be found.
constexpr int styleSheetStoredType = 2111;
constexpr int dbStyleAllSides = fsLeft | fsTop | fsRight | fsBottom;

// Sets only what differs between the built-in styles. FrameWidth keeps the 0.2 mm of its
// declaration, and italic and underline keep the defaults of TReportFont.
TDBReportStyle dbStyleOf(const QString &name, double size, bool bold, QColor color, int frame)
{
    TDBReportStyle s;
    s.Name = name;
    s.Font.Family = QStringLiteral("Arial");
    s.Font.Size = size;
    s.Font.Bold = bold;
    s.Color = color;
    s.Frame = frame;
    return s;
}

// A set in the standard layout: the title and its line unframed, the table's
// parts framed by frame, the header and the sums on their backgrounds.
TDBReportStyleSet dbStyleSetOf(const QString &name, QColor header, QColor summary, int headerFrame, int bodyFrame,
                        int summaryFrame, double size = 8)
{
    // The names given here must match StyleNames and the table in DisplayName. The size argument
    // reaches the title line and the table parts only; the title stays at 13 and the page footer
    // at 7, also in the set with size 10.
    TDBReportStyleSet set;
    set.Name = name;
    set.Styles = {dbStyleOf(QStringLiteral("Title"), 13, true, Qt::white, fsNone),
                  dbStyleOf(QStringLiteral("TitleInfo"), size, false, Qt::white, fsNone),
                  dbStyleOf(QStringLiteral("Header"), size, true, header, headerFrame),
                  dbStyleOf(QStringLiteral("Body"), size, false, Qt::white, bodyFrame),
                  dbStyleOf(QStringLiteral("Summary"), size, true, summary, summaryFrame),
                  dbStyleOf(QStringLiteral("PageFooter"), 7, false, Qt::white, fsTop)};
    return set;
}

// Writes the sides in a fixed order, so equal masks give equal texts: fsTop | fsBottom becomes
// "top,bottom". A mask without sides gives an empty text, which dbStyleFrameOf reads back as
// fsNone.
QString dbStyleFrameText(int frame)
{
    QStringList sides;
    if (frame & fsLeft)
        sides << QStringLiteral("left");
    if (frame & fsTop)
        sides << QStringLiteral("top");
    if (frame & fsRight)
        sides << QStringLiteral("right");
    if (frame & fsBottom)
        sides << QStringLiteral("bottom");
    return sides.join(u',');
}

// The reverse of dbStyleFrameText, but more lenient: blanks, letter case, empty parts and the
// order of sides do not matter, and an unknown word adds no side. " Top,,middle,LEFT" gives fsTop
// | fsLeft.
int dbStyleFrameOf(const QString &text)
{
    int frame = fsNone;
    for (const QString &side : text.split(u',', Qt::SkipEmptyParts)) {
        const QString s = side.trimmed().toLower();
        frame |= s == u"left" ? fsLeft : s == u"top" ? fsTop : s == u"right" ? fsRight : s == u"bottom" ? fsBottom : 0;
    }
    return frame;
}

// Load and Save both go through here. Type, id and name have to be the same on both sides, or Load
// would look for another entry than the one Save wrote.
void bindStyleSheetContainer(TStoredContainer &c)
{
    c.setObjectName(QStringLiteral("StoredContainerStyles"));
    c.SetName(c.objectName());
    c.SetStored_Type(styleSheetStoredType);
    c.SetStored_IdStored(QStringLiteral("DBReport_Styles"));
}

}   // namespace

QString TDBReportStyle::DisplayName(const QString &name)
{
    // The captions hold Polish letters as UTF-8 bytes, hence fromUtf8 for them, while the plain
    // ASCII names can be compared as Latin-1.
    static const std::pair<const char *, const char *> names[] = {
        {"Title", "Tytuł raportu"},   {"TitleInfo", "Nagłowek inf. w tytule"}, {"Header", "Nagłówek tabeli"},
        {"Body", "Dane raportu"},     {"Summary", "Podsumowanie"},             {"PageFooter", "Stopka strony"}};
    for (const auto &[style, caption] : names)
        if (name.compare(QLatin1String(style), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(caption);
    // A style of a name the program does not use is shown by its name.
    return name;
}

// Replaces font, fill, frame and line width together, whatever the item held before; its other
// members are left alone.
void TDBReportStyle::ApplyTo(TReportItem &item) const
{
    item.Font = Font;
    // White is the paper: no background is drawn for it.
    item.Fill = Color.isValid() && Color != QColor(Qt::white) ? Color : QColor();
    item.Frame = Frame;
    item.FrameWidth = FrameWidth;
}

// The pointer leads into Styles, so adding or removing a style can make it invalid. When two
// styles share a name, the first one is found.
TDBReportStyle *TDBReportStyleSet::Find(const QString &name)
{
    for (TDBReportStyle &s : Styles)
        if (s.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

const TDBReportStyle *TDBReportStyleSet::Find(const QString &name) const
{
    // Casting const away is harmless here because the other overload only reads; it saves a second
    // copy of the search.
    return const_cast<TDBReportStyleSet *>(this)->Find(name);
}

// Looks in this set, then in the first built-in set, then makes a plain unframed 8 point style. It
// therefore answers for an unknown name too, and returns a copy that does not depend on the set's
// lifetime.
TDBReportStyle TDBReportStyleSet::Style(const QString &name) const
{
    if (const TDBReportStyle *s = Find(name))
        return *s;
    const TDBReportStyleSet standard = TDBReportStyleSheet::BuiltIn().Sets.front();
    if (const TDBReportStyle *s = standard.Find(name))
        return *s;
    return dbStyleOf(name, 8, false, Qt::white, fsNone);
}

const QStringList &TDBReportStyleSheet::StyleNames()
{
    static const QStringList names{QStringLiteral("Title"),  QStringLiteral("TitleInfo"), QStringLiteral("Header"),
                                   QStringLiteral("Body"),   QStringLiteral("Summary"),   QStringLiteral("PageFooter")};
    return names;
}

// The order and the names carry meaning. The first set is the fallback of Style, and Load matches
// stored sets by name and puts them at these positions. A renamed set would leave its stored
// version behind as a user's set. The number of sets has to agree with BuiltInCount.
TDBReportStyleSheet TDBReportStyleSheet::BuiltIn()
{
    // White stands for no background, since ApplyTo turns it into an invalid colour.
    const QColor none = Qt::white;
    TDBReportStyleSheet sheet;
    // The three frame arguments are for header, body and sums in that order. "Klasyczny" thus has
    // a line under the header, none in the body and one above the sums.
    sheet.Sets = {
        dbStyleSetOf(DefaultSetName(), QColor(0x9D, 0xFF, 0xFF), none, dbStyleAllSides, dbStyleAllSides, dbStyleAllSides),
        dbStyleSetOf(QStringLiteral("Klasyczny"), none, none, fsBottom, fsNone, fsTop),
        dbStyleSetOf(QStringLiteral("Linie poziome"), none, none, fsTop | fsBottom, fsBottom, fsTop | fsBottom),
        dbStyleSetOf(QStringLiteral("Szary"), QColor(0xD9, 0xD9, 0xD9), QColor(0xF2, 0xF2, 0xF2), dbStyleAllSides, dbStyleAllSides,
              dbStyleAllSides),
        dbStyleSetOf(QStringLiteral("Niebieski"), QColor(0xBD, 0xD7, 0xEE), QColor(0xDD, 0xEB, 0xF7), dbStyleAllSides, dbStyleAllSides,
              dbStyleAllSides),
        dbStyleSetOf(QStringLiteral("Zielony"), QColor(0xC6, 0xE0, 0xB4), QColor(0xE2, 0xEF, 0xDA), dbStyleAllSides, dbStyleAllSides,
              dbStyleAllSides),
        dbStyleSetOf(QStringLiteral("Duża czcionka"), QColor(0x9D, 0xFF, 0xFF), none, dbStyleAllSides, dbStyleAllSides, dbStyleAllSides, 10),
    };
    return sheet;
}

int TDBReportStyleSheet::IndexOf(const QString &name) const
{
    for (size_t i = 0; i < Sets.size(); ++i)
        if (Sets[i].Name == name)
            return int(i);
    return -1;
}

const TDBReportStyleSet *TDBReportStyleSheet::Find(const QString &name) const
{
    if (Sets.empty())
        return nullptr;
    // An unknown name, such as that of a set deleted since it was chosen, gives -1 and so the
    // first set.
    const int i = IndexOf(name);
    return &Sets[size_t(i < 0 ? 0 : i)];
}

QString TDBReportStyleSheet::ToText() const
{
    QString text;
    QXmlStreamWriter xml(&text);
    xml.writeStartElement(QStringLiteral("styles"));
    for (const TDBReportStyleSet &set : Sets) {
        xml.writeStartElement(QStringLiteral("set"));
        xml.writeAttribute(QStringLiteral("name"), set.Name);
        for (const TDBReportStyle &s : set.Styles) {
            xml.writeStartElement(QStringLiteral("style"));
            xml.writeAttribute(QStringLiteral("name"), s.Name);
            xml.writeAttribute(QStringLiteral("font"), s.Font.Family);
            xml.writeAttribute(QStringLiteral("size"), QString::number(s.Font.Size));
            xml.writeAttribute(QStringLiteral("bold"), s.Font.Bold ? QStringLiteral("1") : QStringLiteral("0"));
            xml.writeAttribute(QStringLiteral("italic"), s.Font.Italic ? QStringLiteral("1") : QStringLiteral("0"));
            xml.writeAttribute(QStringLiteral("underline"), s.Font.Underline ? QStringLiteral("1") : QStringLiteral("0"));
            // The name has the form #rrggbb, without the alpha channel, so a transparency would
            // not survive saving.
            xml.writeAttribute(QStringLiteral("color"), s.Color.name());
            xml.writeAttribute(QStringLiteral("frame"), dbStyleFrameText(s.Frame));
            xml.writeAttribute(QStringLiteral("pen"), QString::number(s.FrameWidth));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    return text;
}

// Unknown elements are skipped and missing attributes get usable values, so a partly readable
// sheet still loads. The sets are gathered in a local vector and moved into Sets at the very end,
// which keeps the present sheet intact on failure.
bool TDBReportStyleSheet::FromText(const QString &text)
{
    QXmlStreamReader xml(text);
    if (!xml.readNextStartElement() || xml.name() != u"styles")
        return false;
    std::vector<TDBReportStyleSet> sets;
    while (xml.readNextStartElement()) {
        if (xml.name() != u"set") {
            xml.skipCurrentElement();
            continue;
        }
        TDBReportStyleSet set;
        set.Name = xml.attributes().value(QLatin1String("name")).toString();
        while (xml.readNextStartElement()) {
            const QXmlStreamAttributes a = xml.attributes();
            if (xml.name() == u"style") {
                TDBReportStyle s;
                s.Name = a.value(QLatin1String("name")).toString();
                s.Font.Family = a.value(QLatin1String("font")).toString();
                // A missing or unreadable number converts to 0, which the clamp raises to 4
                // points; the pen below likewise becomes 0.05.
                s.Font.Size = std::clamp(a.value(QLatin1String("size")).toDouble(), 4.0, 40.0);
                s.Font.Bold = a.value(QLatin1String("bold")) == u"1";
                s.Font.Italic = a.value(QLatin1String("italic")) == u"1";
                s.Font.Underline = a.value(QLatin1String("underline")) == u"1";
                s.Color = QColor(a.value(QLatin1String("color")).toString());
                if (!s.Color.isValid())
                    s.Color = Qt::white;
                s.Frame = dbStyleFrameOf(a.value(QLatin1String("frame")).toString());
                s.FrameWidth = std::clamp(a.value(QLatin1String("pen")).toDouble(), 0.05, 2.0);
                // A style without a name or font is dropped; Style then answers for that part from
                // the standard set.
                if (!s.Name.isEmpty() && !s.Font.Family.isEmpty())
                    set.Styles.push_back(s);
            }
            // Moves to the end of this element, so the next readNextStartElement finds its sibling
            // and not a child.
            xml.skipCurrentElement();
        }
        if (!set.Name.isEmpty())
            sets.push_back(std::move(set));
    }
    // A reading error ends the loops just as the end of the text does, so it can be told apart
    // only here. A text cut off halfway is refused even if whole sets were read.
    if (xml.hasError() || sets.empty())
        return false;
    Sets = std::move(sets);
    return true;
}

TDBReportStyleSheet TDBReportStyleSheet::Load()
{
    TDBReportStyleSheet sheet = BuiltIn();
    IProfile *store = Profiles();
    if (!store)
        return sheet;
    TStoredContainer c;
    bindStyleSheetContainer(c);
    try {
        store->LoadLastUsed(&c);
    } catch (const Exception &e) {
        qWarning("DBReport_Styles: %s", qPrintable(e.Message()));
        return sheet;
    }
    TDBReportStyleSheet stored;
    if (c.ContainerText.isEmpty() || !stored.FromText(c.ContainerText))
        return sheet;
    // The user's sheet with their changes; a delivered set it lacks is put
    // back at its place, so the first seven are always the delivered ones.
    for (size_t i = 0; i < sheet.Sets.size(); ++i)
        if (const int at = stored.IndexOf(sheet.Sets[i].Name); at != int(i)) {
            // The set is copied out before the erase, which would otherwise destroy the user's
            // version of it.
            TDBReportStyleSet set = at >= 0 ? stored.Sets[size_t(at)] : sheet.Sets[i];
            if (at >= 0)
                stored.Sets.erase(stored.Sets.begin() + at);
            stored.Sets.insert(stored.Sets.begin() + std::min<std::ptrdiff_t>(std::ptrdiff_t(i), std::ptrdiff_t(stored.Sets.size())), std::move(set));
        }
    return stored;
}

// An empty sheet is not written, as FromText would refuse its text. A store that throws is only
// logged, so the caller does not learn of the failure.
void TDBReportStyleSheet::Save() const
{
    IProfile *store = Profiles();
    if (!store || Sets.empty())
        return;
    TStoredContainer c;
    bindStyleSheetContainer(c);
    c.ContainerText = ToText();
    try {
        store->SaveProfile(&c);
    } catch (const Exception &e) {
        qWarning("DBReport_Styles: %s", qPrintable(e.Message()));
    }
}
