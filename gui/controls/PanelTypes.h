#pragma once
// The enumerations of the framework's panels, in their stored order.

#include <QObject>

namespace PanelEnums {
Q_NAMESPACE

// The edge of a resizable panel that carries its drag handle.
enum THandlePosition { hpLeft, hpRight, hpTop, hpBottom };
Q_ENUM_NS(THandlePosition)
// stLine: a bar follows the mouse and the size changes on release; stFull: live.
enum TSlideType { stLine, stFull };
Q_ENUM_NS(TSlideType)
// tkExplode: folding shrinks a header panel to its header; tkHide: hides it.
enum TToggleKind { tkExplode, tkHide };
Q_ENUM_NS(TToggleKind)
enum TAlignPos { apNone, apLeft, apTop, apRight, apBottom, apClient };
Q_ENUM_NS(TAlignPos)
// The container a left main panel shows.
enum TLeftConteners { lcMain, lcViewData, lcCustom };
Q_ENUM_NS(TLeftConteners)
// Sides that get a frame line; a set of them is their bits or'ed (TFrameKinds).
enum TFrameKind { fkLeft = 1, fkTop = 2, fkRight = 4, fkBottom = 8 };
Q_ENUM_NS(TFrameKind)
// The shape a control box keeps (its painting does not depend on it).
enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
Q_ENUM_NS(TBevelShape)

// How a splitter shows a drag: not at all, a line, live, a patterned line.
enum TResizeStyle { rsNone, rsLine, rsUpdate, rsPattern };
Q_ENUM_NS(TResizeStyle)

}   // namespace PanelEnums
using namespace PanelEnums;
using TFrameKinds = int;
