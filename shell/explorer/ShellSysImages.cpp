#include "explorer/ShellSysImages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QStyle>

namespace {
const QStringList StandardExtensions = {
    QStringLiteral(".txt"), QStringLiteral(".eml"), QStringLiteral(".jpg"), QStringLiteral(".jpeg"),
    QStringLiteral("gif"),  QStringLiteral(".vcf"), QStringLiteral(".xml"), QStringLiteral(".doc"),
    QStringLiteral(".xls"), QStringLiteral(".odt"), QStringLiteral(".rtf"), QStringLiteral(".htm"),
    QStringLiteral(".html")};
const QString SamplePrefix = QStringLiteral("File_Type_image_file");

bool containsIgnoringCase(const QStringList &list, const QString &text)
{
    return list.contains(text, Qt::CaseInsensitive);
}
}   // namespace

QString TShellSysImages::SampleFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
        .filePath(QStringLiteral("img_ext"));
}

void TShellSysImages::RegisterExtensions(const QString &Extensions)
{
    QStringList entries = Extensions.split(u';', Qt::SkipEmptyParts);
    for (const QString &standard : StandardExtensions)
        if (!containsIgnoringCase(entries, standard))
            entries << standard;
    const QString folder = SampleFolder();
    QDir().mkpath(folder);
    for (QString extension : entries) {
        extension = extension.trimmed();
        if (!extension.contains(u'.'))
            extension.prepend(u'.');
        if (IconIndexOf(extension) >= 0)
            continue;
        const QString sample = QDir(folder).filePath(SamplePrefix + extension);
        QFile file(sample);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write((QFileInfo(sample).fileName() + QLatin1Char('\n')).toUtf8());
        m_items.append({extension, -1});
    }
    for (TItem &item : m_items)
        item.IconIndex = IconIndexOfFile(QDir(folder).filePath(SamplePrefix + item.Extension));
}

int TShellSysImages::IconIndexOfFile(const QString &FilePath)
{
    // The desktop's icon of the file's type (by name, then by contents),
    // else the style's plain file icon.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(FilePath);
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(type.genericIconName());
    if (icon.isNull())
        icon = QFileIconProvider().icon(QFileInfo(FilePath));
    return indexOfIcon(icon);
}

int TShellSysImages::indexOfIcon(const QIcon &Icon)
{
    for (int i = 0; i < m_icons.size(); ++i)
        if (m_icons[i].cacheKey() == Icon.cacheKey() || (!Icon.name().isEmpty() && m_icons[i].name() == Icon.name()))
            return i;
    m_icons.append(Icon);
    return m_icons.size() - 1;
}

int TShellSysImages::IconIndexOf(const QString &Extension) const
{
    for (const TItem &item : m_items)
        if (item.Extension.compare(Extension, Qt::CaseInsensitive) == 0)
            return item.IconIndex;
    return -1;
}

QIcon TShellSysImages::SmallIcon(int Index) const { return Index >= 0 && Index < m_icons.size() ? m_icons[Index] : QIcon(); }

TShellImges::TShellImges()
{
    QStyle *style = QApplication::style();
    QFileIconProvider provider;
    m_items = {
        {KeyFirst, style->standardIcon(QStyle::SP_FileIcon)},
        {KeyLeaf, style->standardIcon(QStyle::SP_FileIcon)},
        {KeyOther, style->standardIcon(QStyle::SP_DirIcon)},
        {KeyOpenFolder, QIcon::fromTheme(QStringLiteral("folder-open"), style->standardIcon(QStyle::SP_DirOpenIcon))},
        {KeyClosedFolder, QIcon::fromTheme(QStringLiteral("folder"), style->standardIcon(QStyle::SP_DirClosedIcon))},
        {KeyLeaf, QIcon::fromTheme(QStringLiteral("text-plain"), provider.icon(QFileIconProvider::File))},
    };
}

QIcon TShellImges::Lookup(int Key) const
{
    for (auto it = m_items.crbegin(); it != m_items.crend(); ++it)
        if (it->Key == Key)
            return it->Icon;
    return m_items.isEmpty() ? QIcon() : m_items.front().Icon;
}

TShellSysImages &ShellSysImages()
{
    static TShellSysImages images;
    return images;
}

TShellImges &ShellImges()
{
    static TShellImges images;
    return images;
}
