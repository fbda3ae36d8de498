#pragma once
// The pages of the report layer's printouts (print, preview, PDF): a text
// document laid out on the pages of the device with margins of 2 cm, each
// page's footer in its bottom margin: the page number on the right and,
// while the program-wide print-time flag is on, the time of printing on the
// left.

#include <QDateTime>
#include <QString>
#include <functional>

class QPainter;
class QTextDocument;

// The print-time flag, read at start-up from the settings (section
// "Wydruki", "Drukuj czas w stopce", the flag's value as default); off until
// then.
inline const QString PrintSettingsSection = QStringLiteral("Wydruki");
inline const QString PrintTimeSetting = QStringLiteral("Drukuj czas w stopce");
bool PrintTimeInFooter();
void SetPrintTimeInFooter(bool On);

// A page's footer: Left the time of printing ("Wydrukowano: 2026-12-16
// 14:05", empty without WithTime), Right the page number.
struct TReportFooter {
    QString Left, Right;
};
TReportFooter ReportFooter(int Page, const QDateTime &PrintedAt, bool WithTime);

// Lays out a copy of Doc on the pages of the painter's device (begun by the
// caller) and paints them with their footers, the time as the flag says;
// NewPage turns the device to the next page (false stops the printout).
// Answers the number of pages painted.
int PaintReportPages(const QTextDocument &Doc, QPainter &Painter, const std::function<bool()> &NewPage,
                     const QDateTime &PrintedAt);
