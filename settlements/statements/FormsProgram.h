#pragma once
// The outside forms-printing program: the forms file saved in its folder
// and the program started. The folder is the administrator's setting
// ("KatalogProgramyIPS", path "Eksport"), the file's name the setting
// "PlikEksportuIPS" (a name, never a path); the program is the folder's
// "drukform.exe", whose name no data chooses. It is started through
// QProcess with an argument list, never through a shell, and only when it
// is a regular executable file inside the folder (the folder and the
// program resolved without links leading elsewhere).

#include "settlements/statements/FormsFile.h"

#include <QStringList>
#include <functional>

class TFormsProgram {
public:
    TFormsProgram(const QString &Folder, const QString &FileName) : m_folder(Folder), m_fileName(FileName) {}

    // The file's path in the folder; empty (Error set) for a folder that is
    // no existing absolute folder or a name with a path or "..".
    [[nodiscard]] QString FilePath(QString *Error = nullptr) const;
    // Saves the file; false with the error text when it cannot.
    bool Save(const TFormsFile &File, QString *Error = nullptr) const;
    // Starts the folder's program with the arguments (Wait: until it ends);
    // false with StartFailedText when it is not there or does not start.
    bool Start(const QStringList &Arguments, bool Wait, QString *Error = nullptr) const;

    // Starts a program: the runner tests put in its place; by default a
    // QProcess (detached, or waited for).
    static inline std::function<bool(const QString &Program, const QStringList &Arguments, bool Wait)> Runner;

    static inline const QString ProgramName = QStringLiteral("drukform.exe");
    static inline const QString StartFailedText = QStringLiteral("Uruchomienie programu IPS nie powiodło się !!!");
    static inline const QString DefaultFolder = QStringLiteral("c:\\Formul.IPS");
    static inline const QString DefaultFileName = QStringLiteral("1IPSForm.DTA");

private:
    QString m_folder, m_fileName;
};
