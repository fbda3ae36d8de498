#pragma once
// The map services of addresses: "Geowww.Ini" beside the program, one
// section per service, its name what the user chooses. Keys:
//   Adr        the address with "#N" and "#E" for the coordinates
//   AdrForLoc  the address with "#L" for the address text (no coordinates)
//   Language   a language code
//   Mode       the coordinate text mode (FormatCoordinate), "0" by default
// MapServices() is the program's copy, read at start and freed at the end.
//
// A map address is opened only as an http(s) address with a host, every
// text put into it percent-encoded, so a service or an address text cannot
// make the desktop open a file or another scheme.

#include <QMap>
#include <QString>
#include <QStringList>
#include <QUrl>

class TGeoMemIniFile {
public:
    TGeoMemIniFile() = default;
    // Reads the file, as UTF-8 or else as Windows-1250 (a missing file gives
    // no services).
    explicit TGeoMemIniFile(const QString &fileName);
    // Reads the services from a text in the INI form.
    void LoadFromText(const QString &text);

    QStringList Sections() const { return m_order; }
    QString ReadString(const QString &section, const QString &key, const QString &defaultValue = QString()) const;

private:
    QStringList m_order;
    QMap<QString, QMap<QString, QString>> m_values;   // keys in upper case
};

// The program's map services; nullptr outside the program's life.
TGeoMemIniFile *MapServices();
void SetMapServices(TGeoMemIniFile *services);   // not owned

// The map address of a service for an address: with coordinates (either
// not 0) "Adr" with "&language=" and "&pagename=" appended (when the service
// has a language, when there is a caption) and "#N", "#E" replaced by the
// coordinates' texts in the service's mode (with a decimal point); without them "AdrForLoc" with
// "#L" replaced by the caption. An invalid address when the service has no
// such template or the result is not an http(s) address with a host.
QUrl MapAddress(const TGeoMemIniFile &services, const QString &service, double latitude, double longitude,
                const QString &caption);
