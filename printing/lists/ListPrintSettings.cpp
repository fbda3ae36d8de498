/*
 * Moves a list print's settings between the object's fields and the station's settings, under one
 * path made from Root. Load offers the present field values as defaults, except for
 * ShowPrintDialog, so a value not stored yet leaves its field as it was. The value names have to
 * stay the same in Load and Save.
 */
#include "printing/lists/ListPrintSettings.h"

#include "settings/KeltReg.h"

namespace {
QString recPath(const QString &root)
{
    // Root may come with or without its closing backslash: "A" and "A\" both give "A\PrintRec\".
    QString path = root;
    if (!path.endsWith(u'\\'))
        path += u'\\';
    return path + QStringLiteral("PrintRec\\");
}
}   // namespace

void TListPrintSettings::Load()
{
    if (Root.isEmpty())
        return;
    TKeltReg reg(recPath(Root));
    // One string holds the whole history, with line feeds between the titles. Skipping empty parts
    // turns an empty string into an empty list instead of one blank title.
    TitleHistory =
        reg.ReadString(QStringLiteral("TitleHistory"), TitleHistory.join(u'\n')).split(u'\n', Qt::SkipEmptyParts);
    Title = reg.ReadString(QStringLiteral("Title"), Title);
    BmpFile = reg.ReadString(QStringLiteral("BmpFile"), BmpFile);
    PaperSizeX = reg.ReadInteger(QStringLiteral("PaperSizeX"), PaperSizeX);
    PaperSizeY = reg.ReadInteger(QStringLiteral("PaperSizeY"), PaperSizeY);
    ShowPrintDialog = reg.ReadBool(QStringLiteral("ShowPrintDialog"), false);
    MarginLeft = reg.ReadInteger(QStringLiteral("MarginsLeft"), MarginLeft);
    MarginTop = reg.ReadInteger(QStringLiteral("MarginsTop"), MarginTop);
    MarginRight = reg.ReadInteger(QStringLiteral("MarginsRight"), MarginRight);
    MarginBottom = reg.ReadInteger(QStringLiteral("MarginsBottom"), MarginBottom);
}

void TListPrintSettings::Save() const
{
    if (Root.isEmpty())
        return;
    TKeltReg reg(recPath(Root));
    reg.WriteString(QStringLiteral("TitleHistory"), TitleHistory.join(u'\n'));
    reg.WriteString(QStringLiteral("Title"), Title);
    reg.WriteString(QStringLiteral("BmpFile"), BmpFile);
    reg.WriteInteger(QStringLiteral("PaperSizeX"), PaperSizeX);
    reg.WriteInteger(QStringLiteral("PaperSizeY"), PaperSizeY);
    reg.WriteBool(QStringLiteral("ShowPrintDialog"), false);
    reg.WriteInteger(QStringLiteral("MarginsLeft"), MarginLeft);
    reg.WriteInteger(QStringLiteral("MarginsTop"), MarginTop);
    reg.WriteInteger(QStringLiteral("MarginsRight"), MarginRight);
    reg.WriteInteger(QStringLiteral("MarginsBottom"), MarginBottom);
}

void TListPrintSettings::MoveTitleToTop()
{
    if (Title.isEmpty())
        return;
    // Removed first, so a title used again moves up instead of appearing twice: B with the history
    // A, B, C gives B, A, C.
    TitleHistory.removeAll(Title);
    TitleHistory.prepend(Title);
}

int TListPrintSettings::MarginFromText(const QString &Text)
{
    bool ok = false;
    // " 12 " gives 12, while "12.5" and an empty text do not convert and give 10. A sign is
    // accepted, so "-5" gives -5.
    const int v = Text.trimmed().toInt(&ok);
    return ok ? v : 10;
}
