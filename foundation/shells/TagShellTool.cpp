#include "TagShellTool.h"

TTagShellTool::TTagShellTool(TPersistentDataSetShell *shell) : TComponent(nullptr), Shell(shell) {}
