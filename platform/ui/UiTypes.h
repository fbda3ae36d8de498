#pragma once
// The enumerations and colours that forms and controls of the window layer
// share: alignment of controls in their parent, bevels, modal results and the
// named colours, the system ones taken from the application's palette so that
// the native style decides how they look. Text alignment is the fields'
// TAlignment.

#include "db/DBTypes.h"

#include <QColor>
#include <QObject>

namespace UiEnums {
Q_NAMESPACE

// Where a control sits in its parent: stacked along an edge or filling what
// the edge controls leave (see TAlignLayout).
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
Q_ENUM_NS(TAlign)

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
Q_ENUM_NS(TBevelCut)

}   // namespace UiEnums
// The enumerators are the platform's global names, as the rest of the system
// uses them unqualified.
using namespace UiEnums;

// Modal results of forms and buttons (the values the message boxes answer too).
enum TModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7
};

// Named colours. The button, window, hint and caption colours follow the
// current palette, so the native style decides how they look; the others are
// the fixed colours of their names.
enum TSysColor {
    clBtnFace,
    clBtnHighlight,
    clBtnShadow,
    clWindow,
    clWindowText,
    clInfoBk,
    clInactiveCaption,
    clCaptionText,
    clBlack,
    clWhite,
    clNavy,
    clTeal,
    clOlive,
    clAqua
};
QColor ColorOf(TSysColor name);
