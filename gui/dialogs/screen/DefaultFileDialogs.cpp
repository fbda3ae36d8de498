#include "dialogs/screen/DefaultFileDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>

namespace {
QWidget *activeWindow()
{
    if (QWidget *w = QApplication::activeModalWidget())
        return w;
    return QApplication::activeWindow();
}

// "*.TXT" and ".TXT" as "TXT".
QString bareExtension(const QString &ext)
{
    QString e = ext;
    while (e.startsWith(QLatin1Char('*')) || e.startsWith(QLatin1Char('.')))
        e.remove(0, 1);
    return e;
}

bool fileDialog(bool save, QString &FileName, const QString &DefaultExt, const QString &Filter)
{
    QFileDialog dlg(activeWindow());
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dlg.setOption(QFileDialog::DontUseNativeDialog, qEnvironmentVariable("QT_QPA_PLATFORM") == u"offscreen");
    const QStringList filters = TDefaultFileDialogs::QtFileFilter(Filter).split(QStringLiteral(";;"));
    dlg.setNameFilters(filters);
    if (!filters.isEmpty())
        dlg.selectNameFilter(filters.first());
    const QString ext = bareExtension(DefaultExt);
    if (!ext.isEmpty() && ext != u"*")
        dlg.setDefaultSuffix(ext);
    QString proposed = FileName;
    if (save && proposed.isEmpty())
        proposed = QStringLiteral("Nowy.") + ext;
    if (!proposed.isEmpty())
        dlg.selectFile(proposed);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return false;
    FileName = dlg.selectedFiles().first();
    return true;
}
}   // namespace

QString TDefaultFileDialogs::QtFileFilter(const QString &Filter)
{
    const QStringList parts = Filter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << QStringLiteral("%1 (%2)").arg(parts[i],
                                                 QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')));
    if (filters.isEmpty())
        filters << QStringLiteral("Wszystkie pliki (*)");
    return filters.join(QStringLiteral(";;"));
}

bool TDefaultFileDialogs::SaveFileDialog(QString &FileName, const QString &DefaultExt, const QString &Filter)
{
    return fileDialog(true, FileName, DefaultExt, Filter);
}

bool TDefaultFileDialogs::OpenFileDialog(QString &FileName, const QString &DefaultExt, const QString &Filter)
{
    return fileDialog(false, FileName, DefaultExt, Filter);
}
