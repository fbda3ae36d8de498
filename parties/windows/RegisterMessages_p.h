#pragma once
// The messages the registers of this folder (counterparties, persons) show
// through the screen services; nothing is shown where there are none
// (tests without a screen).

#include "services/ScreenApplication.h"

#include <QString>

inline TScreenApplication *registerScreen() { return ScreenApplication(); }

inline void registerError(const QString &text)
{
    if (TScreenApplication *s = registerScreen())
        s->Messages().ShowErrorHelp(text, QString());
}

inline void registerMessage(const QString &text)
{
    if (TScreenApplication *s = registerScreen())
        s->Messages().ShowMessage(text);
}
