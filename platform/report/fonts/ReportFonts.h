#pragma once
// TReportFonts: the fonts printouts are laid out and drawn in. A template
// names the families of the stations it was designed on (Arial, Times New
// Roman, Courier New, Tahoma, Verdana); each is drawn in a metric-compatible
// font the set-up installs (scripts/setup), registered from its file, so a
// template fits the same on every station whatever other fonts it has. Left
// to the system, "Arial" became whatever the station's font configuration
// offered (Nimbus Sans where the URW fonts are installed: taller lines, so
// wrapped cells grew and rows moved).
//
//   Arial, Arial CE, Helvetica               -> Liberation Sans
//   Times New Roman, Times New Roman CE, Times -> Liberation Serif
//   Courier New, Courier New CE, Courier     -> Liberation Mono
//   Tahoma                                   -> DejaVu Sans Condensed
//   Verdana                                  -> DejaVu Sans
//
// A family outside the table is used as the station has it; one the station
// lacks falls back to Liberation Sans rather than the system's choice.

#include <QFont>
#include <QString>
#include <QStringList>

struct TReportFont;

class TReportFonts {
public:
    // Registers the chosen fonts' files (once) and makes the table's
    // families resolve to them for every font of the program, so windows
    // naming them draw in the same fonts. Needs the GUI application; the
    // other functions call it themselves.
    static void Install();
    // The family a template's family is drawn in.
    static QString Family(const QString &TemplateFamily);
    // The font a template's text is measured and drawn in.
    static QFont Font(const TReportFont &Font);
    // The chosen fonts' files that were not found (the set-up not run):
    // their families then come from the system's configuration.
    static QStringList MissingFiles();
};
