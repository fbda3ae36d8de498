#pragma once
// The look of a browse-content report: a style set names the font, the
// background and the frame lines of each part of the report ("Title",
// "TitleInfo", "Header", "Body", "Summary", "PageFooter"); the style sheet
// holds the sets the user can choose from. The first seven sets come with
// the program and cannot be deleted; the user copies one under a new name
// to change it. The sheet is kept in the user's profile (stored type 2111,
// "DBReport_Styles") as one text.

#include "report/ReportTemplate.h"

#include <QColor>
#include <QString>
#include <vector>

struct TDBReportStyle {
    QString Name;   // "Header", "Body", ...
    TReportFont Font;
    QColor Color = Qt::white;   // the background
    int Frame = fsLeft | fsTop | fsRight | fsBottom;
    double FrameWidth = 0.2;   // mm

    // The caption the style editor shows ("Nagłówek tabeli" for "Header").
    static QString DisplayName(const QString &name);
    // Font, background and frame onto a report's text.
    void ApplyTo(TReportItem &item) const;
};

struct TDBReportStyleSet {
    QString Name;
    std::vector<TDBReportStyle> Styles;

    // The style of the name (any letter case), or nullptr.
    TDBReportStyle *Find(const QString &name);
    const TDBReportStyle *Find(const QString &name) const;
    // The style of the name; a set that lacks it answers the standard one.
    TDBReportStyle Style(const QString &name) const;
};

class TDBReportStyleSheet {
public:
    static constexpr int BuiltInCount = 7;
    static const QStringList &StyleNames();
    static QString DefaultSetName() { return QStringLiteral("Standardowy Tarnik"); }

    std::vector<TDBReportStyleSet> Sets;

    // The seven sets delivered with the program.
    static TDBReportStyleSheet BuiltIn();
    // The set of the name, else the first; nullptr for an empty sheet.
    const TDBReportStyleSet *Find(const QString &name) const;
    int IndexOf(const QString &name) const;

    QString ToText() const;
    // A text that is not a sheet (or holds no set) answers false and
    // leaves the sheet as it was.
    bool FromText(const QString &text);

    // The user's sheet from the profile: the built-in one when nothing is
    // stored or the store cannot be read; a stored sheet gets back any
    // built-in set it lost.
    static TDBReportStyleSheet Load();
    void Save() const;
};
