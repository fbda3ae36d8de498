#pragma once
// The default form of the file dialogs: Qt's file dialog over the active
// window (its own, not the desktop's, when offscreen). Main thread only.

#include "services/screen/FileDialogs.h"

class TDefaultFileDialogs : public IFileDialogs {
public:
    bool SaveFileDialog(QString &FileName, const QString &DefaultExt, const QString &Filter) override;
    bool OpenFileDialog(QString &FileName, const QString &DefaultExt, const QString &Filter) override;

    // "desc|mask|desc|mask" as Qt's filter ("desc (mask);;desc (mask)").
    static QString QtFileFilter(const QString &Filter);
};
