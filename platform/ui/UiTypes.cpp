/*
 * Translates the colour names into actual colours, either from the application's palette or as
 * fixed values.
 */
#include "ui/UiTypes.h"

#include <QApplication>
#include <QPalette>

QColor ColorOf(TSysColor name)
{
    // The palette is read at every call, so a changed one shows at the next request; a caller that
    // keeps the answer keeps the old colour.
    const QPalette pal = QApplication::palette();
    switch (name) {
    case clBtnFace: return pal.color(QPalette::Button);
    case clBtnHighlight: return pal.color(QPalette::Light);
    case clBtnShadow: return pal.color(QPalette::Dark);
    case clWindow: return pal.color(QPalette::Base);
    case clWindowText: return pal.color(QPalette::WindowText);
    case clInfoBk: return pal.color(QPalette::ToolTipBase);
    case clInactiveCaption: return pal.color(QPalette::Inactive, QPalette::Highlight);
    case clCaptionText: return pal.color(QPalette::HighlightedText);
    case clBlack: return QColor(0, 0, 0);
    case clWhite: return QColor(255, 255, 255);
    case clNavy: return QColor(0, 0, 128);
    case clTeal: return QColor(0, 128, 128);
    case clOlive: return QColor(128, 128, 0);
    case clAqua: return QColor(0, 255, 255);
    }
    // Reached by a value outside the enumeration; the answer is an invalid colour, which isValid()
    // tells apart from black.
    return QColor();
}
