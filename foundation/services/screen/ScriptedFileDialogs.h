#pragma once
// The scripted form of the file dialogs: records "SaveFile:name|ext|filter"
// and "OpenFile:..."; the script's next value is the chosen name.

#include "services/screen/FileDialogs.h"
#include "services/screen/ScreenScript.h"

class TScriptedFileDialogs : public IFileDialogs {
public:
    explicit TScriptedFileDialogs(TScreenScript &Script) : m_script(Script) {}

    bool SaveFileDialog(QString &FileName, const QString &DefaultExt, const QString &Filter) override
    {
        m_script.Calls.append(QStringLiteral("SaveFile:%1|%2|%3").arg(FileName, DefaultExt, Filter));
        return m_script.TakeValue(FileName, &Variant::ToString);
    }
    bool OpenFileDialog(QString &FileName, const QString &DefaultExt, const QString &Filter) override
    {
        m_script.Calls.append(QStringLiteral("OpenFile:%1|%2|%3").arg(FileName, DefaultExt, Filter));
        return m_script.TakeValue(FileName, &Variant::ToString);
    }

private:
    TScreenScript &m_script;
};
