#pragma once
// The printing tests' fixture: a work object on the suite's database, the
// program's folder in a temporary folder, the settings store anew for each
// test, and helpers to write templates and read PDFs back.

#include "support/WorkFixture.h"
#include "services/SystemInfo.h"
#include "settings/RegKelt.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

class PrintingFixture : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        SetProgramDataFolder(folder.path());
        Services::Install<IRegKelt>(nullptr);
    }
    void TearDown() override
    {
        Services::Install<IRegKelt>(nullptr);
        SetProgramDataFolder(QString());
        WorkFixture::TearDown();
    }
    // A file under the program folder with the text.
    QString put(const QString &subFolder, const QString &name, const QByteArray &text)
    {
        QDir().mkpath(folder.filePath(subFolder));
        const QString path = QDir::cleanPath(folder.path() + u'/' + subFolder + u'/' + name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            ADD_FAILURE() << "cannot write " << path.toStdString();
        f.write(text);
        return path;
    }
    QString path(const QString &subFolder, const QString &name) const
    {
        return QDir::cleanPath(folder.path() + u'/' + subFolder + u'/' + name);
    }
    static QString pdfText(const QString &file)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    QTemporaryDir folder;
};
