#pragma once
// The command kinds the framework's windows share (declared with the
// foundation's services, base/AppServices.h):
// - TGUIPresentType: the generic commands of the main window and tool bars
//   (new, edit, delete, print, panels, ...) that reach the active window
//   through its presentation table (IGUIPresentTarget).
// - TPresentMode: the output of a report (printer, preview, files, mail).
// - TDBGUIType: the commands a grid, tree or editor performs for the edit
//   actions (IDBGUIViewer).
// This header adds their counts and the picture keys and captions of the
// actions that carry them.

#include "services/AppServices.h"

#include <QString>

inline constexpr int GUIPresentTypeCount = int(vptNone) + 1;
inline constexpr int DBGUITypeCount = int(gtShowFilters) + 1;

// The picture key of a command's action; empty for the types without one.
QString GUIPresentImgId(TGUIPresentType type);
// The caption a child window gives the action of the type; empty when it
// gives none.
QString GUIPresentCaption(TGUIPresentType type);
// The picture key a viewer action of the type shows by default.
QString DBGUIImgId(TDBGUIType type);
