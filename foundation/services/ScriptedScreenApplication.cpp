#include "services/ScriptedScreenApplication.h"

#include "services/screen/ScriptedBusyWindow.h"
#include "services/screen/ScriptedDesktop.h"
#include "services/screen/ScriptedErrorReports.h"
#include "services/screen/ScriptedFileDialogs.h"
#include "services/screen/ScriptedScreenMessages.h"
#include "services/screen/ScriptedTextViews.h"
#include "services/screen/ScriptedValueDialogs.h"

TScriptedScreenApplication::TScriptedScreenApplication()
{
    TScreenScript &script = *this;
    m_messages = std::make_unique<TScriptedScreenMessages>(script);
    m_errors = std::make_unique<TScriptedErrorReports>(script);
    m_texts = std::make_unique<TScriptedTextViews>(script);
    m_valueDialogs = std::make_unique<TScriptedValueDialogs>(script);
    m_fileDialogs = std::make_unique<TScriptedFileDialogs>(script);
    m_busy = std::make_unique<TScriptedBusyWindow>(script);
    m_desktop = std::make_unique<TScriptedDesktop>(script);
}
