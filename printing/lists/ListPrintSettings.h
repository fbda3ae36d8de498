#pragma once
// The settings of a list print kept in the station's settings under its
// root followed by "PrintRec\": the titles used (most recent first), the
// last title, the margins in whole millimetres and whether the print dialog
// is shown first. "ShowPrintDialog" is read once and stored off.

#include <QString>
#include <QStringList>

class TListPrintSettings {
public:
    QString Root;
    QStringList TitleHistory;
    QString Title;
    bool ShowPrintDialog = true;
    int MarginLeft = 10, MarginTop = 10, MarginRight = 10, MarginBottom = 10;
    int PaperSizeX = 0, PaperSizeY = 0;   // 0: the print's own paper
    QString BmpFile;

    // Both do nothing without a root.
    void Load();
    void Save() const;
    // The title first in the history, once.
    void MoveTitleToTop();
    // A margin typed as text: its whole number, 10 when it is none.
    static int MarginFromText(const QString &Text);
};
