/*
 * Reads map services from INI text and builds the web address that shows a place in one of them.
 * LoadFromText fills the ordered section list and the upper-case value map, ReadString looks
 * values up in any letter case, and MapAddress fills a service's template from them. The global
 * pointer only hands one shared instance around; this code neither creates nor deletes it.
 */
#include "parties/geo/GeoMapServices.h"

#include "parties/geo/GeoRegisterImport.h"

#include "calc/VqDisplayFormat.h"

#include <QFile>
#include <QRegularExpression>

namespace {
TGeoMemIniFile *g_services = nullptr;

// A text for a query or path of the address, every reserved character
// percent-encoded.
QString Encoded(const QString &text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }
}   // namespace

TGeoMemIniFile::TGeoMemIniFile(const QString &fileName)
{
    QFile file(fileName);
    if (file.open(QIODevice::ReadOnly))
        LoadFromText(TGeoRegisterImport::DecodeText(file.readAll()));   // UTF-8, else Windows-1250
}

// Replaces what was loaded before. Lines ahead of the first section are dropped, and a key
// repeated within a section keeps its last value.
void TGeoMemIniFile::LoadFromText(const QString &text)
{
    m_order.clear();
    m_values.clear();
    QString section;
    for (const QString &raw : text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.mid(1, line.size() - 2).trimmed();
            if (!m_order.contains(section))
                m_order << section;
            continue;
        }
        // Only the first "=" separates, so a template may hold more of them, as in "Adr=...?q=#N".
        // A line that starts with "=" has no key and is skipped.
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0 && !section.isEmpty())
            m_values[section.toUpper()][line.left(eq).trimmed().toUpper()] = line.mid(eq + 1).trimmed();
    }
}

QString TGeoMemIniFile::ReadString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const auto s = m_values.constFind(section.toUpper());
    if (s == m_values.cend())
        return defaultValue;
    return s->value(key.toUpper(), defaultValue);
}

TGeoMemIniFile *MapServices() { return g_services; }
void SetMapServices(TGeoMemIniFile *services) { g_services = services; }

QUrl MapAddress(const TGeoMemIniFile &services, const QString &service, double latitude, double longitude,
                const QString &caption)
{
    QString address;
    // The pair 0, 0 stands for no coordinates; a place with just one of them 0 still counts as
    // located.
    if (latitude != 0 || longitude != 0) {
        address = services.ReadString(service, QStringLiteral("Adr"));
        if (address.isEmpty())
            return QUrl();
        // Both additions start with "&", so they rely on the template having its own "?" part.
        const QString language = services.ReadString(service, QStringLiteral("Language"));
        if (!language.isEmpty())
            address += QStringLiteral("&language=") + Encoded(language);
        if (!caption.isEmpty())
            address += QStringLiteral("&pagename=") + Encoded(caption);
        const int mode = services.ReadString(service, QStringLiteral("Mode"), QStringLiteral("0")).toInt();
        // A web address takes the decimal point, not the Polish comma.
        auto text = [mode](bool isLongitude, double value) {
            // The comma must become a point before encoding, since afterwards it would be "%2C"
            // and no longer found.
            return Encoded(FormatCoordinate(isLongitude, mode, value).replace(u',', u'.'));
        };
        // The caption is already in the address, but encoded: a "#N" in it reads "%23N" and is not
        // taken for a placeholder.
        address.replace(QStringLiteral("#N"), text(false, latitude));
        address.replace(QStringLiteral("#E"), text(true, longitude));
    } else {
        address = services.ReadString(service, QStringLiteral("AdrForLoc"));
        if (address.isEmpty())
            return QUrl();
        address.replace(QStringLiteral("#L"), Encoded(caption));
    }
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) ||
        url.host().isEmpty())
        return QUrl();
    return url;
}
