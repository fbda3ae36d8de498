/*
 * Draws printouts in a fixed set of fonts by mapping the families templates name to families
 * registered from known files. The first request for a family, a font or the missing files runs
 * the registration under a once flag; later requests reuse its result. Registration also records
 * the files that could not be registered and enters the same table as Qt substitutions for fonts
 * made elsewhere. Building a font goes through the family lookup, so text measured and drawn with
 * it gets the same family.
 */
#include "report/fonts/ReportFonts.h"

#include "report/ReportTemplate.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QLoggingCategory>

#include <array>
#include <mutex>

namespace {

Q_LOGGING_CATEGORY(lcReportFonts, "tarnik.report")

const QString liberationSans = QStringLiteral("Liberation Sans");
const QString liberationSerif = QStringLiteral("Liberation Serif");
const QString liberationMono = QStringLiteral("Liberation Mono");
const QString dejaVuSans = QStringLiteral("DejaVu Sans");
const QString dejaVuCondensed = QStringLiteral("DejaVu Sans Condensed");

// Both pointers refer to data that lives as long as the program: a literal and one of the
// constants above. An entry must not point at a temporary.
struct FamilyMapping {
    const char16_t *Template;
    const QString *Chosen;
};

// The families templates name, compared without regard to case.
const std::array<FamilyMapping, 11> mappings{{
    {u"Arial", &liberationSans},
    {u"Arial CE", &liberationSans},
    {u"Helvetica", &liberationSans},
    {u"Times New Roman", &liberationSerif},
    {u"Times New Roman CE", &liberationSerif},
    {u"Times", &liberationSerif},
    {u"Courier New", &liberationMono},
    {u"Courier New CE", &liberationMono},
    {u"Courier", &liberationMono},
    {u"Tahoma", &dejaVuCondensed},
    {u"Verdana", &dejaVuSans},
}};

// Where Debian's packages (fonts-liberation2, fonts-dejavu-core,
// fonts-dejavu-extra) put the chosen fonts.
const char *const fontFiles[] = {
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Italic.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-BoldItalic.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSerif-Bold.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSerif-Italic.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSerif-BoldItalic.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationMono-Bold.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationMono-Italic.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationMono-BoldItalic.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Oblique.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-BoldOblique.ttf",
};

// Filled only by install() under the once flag and read after Install() has returned, so it needs
// no lock. A file that exists but that Qt cannot load is listed too.
QStringList &missing()
{
    static QStringList files;
    return files;
}

std::once_flag installed;

void install()
{
    for (const char *file : fontFiles) {
        const QString path = QString::fromLatin1(file);
        // A file the system's configuration already has is registered once
        // more: it then holds even under a configuration that leaves it out.
        if (!QFileInfo::exists(path) || QFontDatabase::addApplicationFont(path) < 0)
            missing() << path;
    }
    // Logged after the loop, so one warning names all the files. Missing files do not stop the
    // work: the substitutions below are still made.
    if (!missing().isEmpty())
        qCWarning(lcReportFonts).noquote()
            << "Brak czcionek wydruków (scripts/setup instaluje fonts-liberation2, fonts-dejavu-core i "
               "fonts-dejavu-extra); wydruki użyją czcionek zastępczych systemu:"
            << missing().join(QStringLiteral(", "));
    // Windows naming a template's family get the same font (a family the
    // station really has still comes first).
    for (const FamilyMapping &m : mappings)
        QFont::insertSubstitution(QString::fromUtf16(m.Template), *m.Chosen);
}

}   // namespace

void TReportFonts::Install()
{
    std::call_once(installed, install);
}

// The table is asked before the station, so a family it names is replaced even where the station
// has it: " arial ce " is trimmed, matches Arial CE and gives Liberation Sans. A blank name
// matches nothing and ends in the fallback.
QString TReportFonts::Family(const QString &TemplateFamily)
{
    Install();
    const QString family = TemplateFamily.trimmed();
    for (const FamilyMapping &m : mappings)
        if (family.compare(QString::fromUtf16(m.Template), Qt::CaseInsensitive) == 0)
            return *m.Chosen;
    if (!family.isEmpty() && QFontDatabase::hasFamily(family))
        return family;
    return liberationSans;
}

QFont TReportFonts::Font(const TReportFont &Font)
{
    QFont font(Family(Font.Family));
    // Template sizes may be fractions of a point, which setPointSize would not take.
    font.setPointSizeF(Font.Size);
    font.setBold(Font.Bold);
    font.setItalic(Font.Italic);
    font.setUnderline(Font.Underline);
    return font;
}

QStringList TReportFonts::MissingFiles()
{
    // Before the registration the list is empty, which would read as nothing missing.
    Install();
    return missing();
}
