/*
 * Passes XML packets through files, with the folder itself as the only queue between the two
 * sides. Both directions check the folder first and report a failure in the answer's text instead
 * of raising it. Apart from the folder's name, an exchange keeps no state between calls.
 */
#include "goods/towary/SilosExchange.h"

#include "settings/RegistryWin.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

// A folder given by the caller wins over the station's setting. Without a registry service the
// name stays empty and both directions answer NoFolderText.
TFolderSilosExchange::TFolderSilosExchange(const QString &folder) : m_folder(folder)
{
    if (m_folder.isEmpty())
        if (IRegistryWin *registry = RegistryWin())
            m_folder = registry->ReadString(HKEY_CURRENT_USER, SettingsKey, QStringLiteral("Folder"), QString(), false)
                           .trimmed();
}

TSilosAnswer TFolderSilosExchange::ImportToSilos(const QString &xml)
{
    if (m_folder.isEmpty() || !QFileInfo(m_folder).isDir())
        return {false, m_folder.isEmpty() ? NoFolderText
                                          : QStringLiteral("Folder wymiany z systemem magazynowym „%1” nie istnieje.")
                                                .arg(m_folder)};
    QDir dir(m_folder);
    // Only the subfolder is created; a missing main folder has already been answered as an error
    // above.
    if (!dir.mkpath(QStringLiteral("do_silosow")))
        return {false, QStringLiteral("Nie można utworzyć folderu „%1”.").arg(dir.filePath(QStringLiteral("do_silosow")))};
    // A name of its own for every packet: the time to the millisecond and a
    // number when two come in one millisecond.
    const QString stem = QStringLiteral("zamowienia_%1").arg(
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd_hhmmss_zzz")));
    QString name = dir.filePath(QStringLiteral("do_silosow/%1.xml").arg(stem));
    // The first packet of a millisecond has no number, the second gets "_2", the third "_3".
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = dir.filePath(QStringLiteral("do_silosow/%1_%2.xml").arg(stem).arg(n));
    // QSaveFile writes to a temporary file and takes the final name only at commit, so a program
    // watching the folder does not pick up a half-written packet, and a failed write leaves none
    // behind.
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(xml.toUtf8()) < 0 || !file.commit())
        return {false, QStringLiteral("Nie można zapisać pliku „%1”: %2").arg(name, file.errorString())};
    return {true, QStringLiteral("Zapisano pozycje w pliku „%1”.").arg(QDir::toNativeSeparators(name))};
}

// The packet is emptied first, so each failed answer leaves it empty.
TSilosAnswer TFolderSilosExchange::ExportFromSilos(QString &packet)
{
    packet.clear();
    if (m_folder.isEmpty() || !QFileInfo(m_folder).isDir())
        return {false, m_folder.isEmpty() ? NoFolderText
                                          : QStringLiteral("Folder wymiany z systemem magazynowym „%1” nie istnieje.")
                                                .arg(m_folder)};
    QDir in(QDir(m_folder).filePath(QStringLiteral("z_silosow")));
    // Time alone sorts the newest first; Reversed puts the oldest in front. Subfolders are not
    // searched, so packets already in "odebrane" are not read again.
    const QFileInfoList files = in.entryInfoList({QStringLiteral("*.xml")}, QDir::Files, QDir::Time | QDir::Reversed);
    if (files.isEmpty())
        return {false, QStringLiteral("System magazynowy nie przekazał nowych danych.")};
    const QFileInfo first = files.first();
    QFile file(first.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return {false, QStringLiteral("Nie można odczytać pliku „%1”: %2").arg(first.absoluteFilePath(), file.errorString())};
    packet = QString::fromUtf8(file.readAll());
    // Closed before the move, since Windows normally refuses to rename an open file.
    file.close();
    in.mkpath(QStringLiteral("odebrane"));
    const QString done = in.filePath(QStringLiteral("odebrane/") + first.fileName());
    // QFile::rename does not overwrite, so an earlier packet of the same name has to go first;
    // "odebrane" keeps just the latest one of each name.
    QFile::remove(done);
    // Still Ok, because the packet has been read. The file stays where it was, so a later call can
    // return the same packet again.
    if (!QFile::rename(first.absoluteFilePath(), done))
        return {true, QStringLiteral("Odczytano plik „%1”, ale nie udało się go przenieść do „odebrane”.")
                          .arg(first.absoluteFilePath())};
    return {true, QStringLiteral("Odczytano plik „%1”.").arg(first.fileName())};
}

ISilosExchange *SilosExchange()
{
    if (ISilosExchange *installed = Services::Get<ISilosExchange>())
        return installed;
    // The static owns the folder exchange and the next call may destroy it, so callers use the
    // pointer at once and neither keep nor delete it.
    static std::unique_ptr<TFolderSilosExchange> local;
    local = std::make_unique<TFolderSilosExchange>();
    return local.get();
}
