#pragma once
// IFileDialogs: the screen service's dialogs that choose a file to save or
// to open. The filter is "description|mask|description|mask". True and the
// chosen name on OK; on Cancel the name stays as it was. Its default form
// shows Qt's file dialog; the scripted one (ScriptedFileDialogs.h) answers
// from the test's script.

#include <QString>

class IFileDialogs {
public:
    virtual ~IFileDialogs() = default;

    // An empty name proposes "Nowy." and the extension.
    virtual bool SaveFileDialog(QString &FileName, const QString &DefaultExt, const QString &Filter) = 0;
    virtual bool OpenFileDialog(QString &FileName, const QString &DefaultExt, const QString &Filter) = 0;
};
