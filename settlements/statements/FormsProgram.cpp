/*
 * Writes the forms file into the configured folder and starts the printing program found there.
 * Save takes its path from FilePath, which refuses a bad folder or name before anything is opened.
 * Start resolves the folder by itself and does not look for the forms file, so the caller saves
 * first.
 */
#include "settlements/statements/FormsProgram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace {

bool run(const QString &program, const QStringList &arguments, bool wait)
{
    if (TFormsProgram::Runner)
        return TFormsProgram::Runner(program, arguments, wait);
    if (!wait)
        return QProcess::startDetached(program, arguments, QFileInfo(program).absolutePath());
    QProcess p;
    p.setWorkingDirectory(QFileInfo(program).absolutePath());
    p.start(program, arguments);
    if (!p.waitForStarted())
        return false;
    // Waits without a time limit and blocks the calling thread; the exit code is not read, so true
    // means only that the program started.
    p.waitForFinished(-1);
    return true;
}

}   // namespace

QString TFormsProgram::FilePath(QString *Error) const
{
    const QFileInfo folder(m_folder);
    if (m_folder.trimmed().isEmpty() || !folder.isAbsolute() || !folder.isDir()) {
        if (Error)
            *Error = u"Nie ma katalogu programu formularzy: %1"_s.arg(m_folder);
        return QString();
    }
    if (m_fileName.isEmpty() || m_fileName.contains(u'/') || m_fileName.contains(u'\\') || m_fileName.contains(u"..") ||
        m_fileName.contains(u':')) {
        if (Error)
            *Error = u"Nazwa pliku formularzy nie może wskazywać innego katalogu: %1"_s.arg(m_fileName);
        return QString();
    }
    return QDir(folder.canonicalFilePath()).filePath(m_fileName);
}

bool TFormsProgram::Save(const TFormsFile &File, QString *Error) const
{
    const QString path = FilePath(Error);
    if (path.isEmpty())
        return false;
    // FilePath has already set Error when the path is empty. Opening truncates, so an earlier
    // forms file is replaced, not appended to.
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(File.Encoded()) < 0) {
        if (Error)
            *Error = u"Nie mogę zapisać pliku: "_s + path;
        return false;
    }
    return true;
}

bool TFormsProgram::Start(const QStringList &Arguments, bool Wait, QString *Error) const
{
    const QFileInfo folder(m_folder);
    const QString canonicalFolder = folder.canonicalFilePath();
    const QFileInfo program(QDir(canonicalFolder).filePath(ProgramName));
    // A missing folder has an empty canonical path, which QDir would take as the current
    // directory. Comparing the resolved parent refuses a link that leads out of the folder.
    const bool inside = !canonicalFolder.isEmpty() && program.exists() &&
                        QFileInfo(program.canonicalFilePath()).absolutePath() == canonicalFolder;
    if (!inside || !program.isFile() || !program.isExecutable() ||
        !run(program.canonicalFilePath(), Arguments, Wait)) {
        if (Error)
            *Error = StartFailedText;
        return false;
    }
    return true;
}
