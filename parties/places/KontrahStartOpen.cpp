/*
 * Fills the counterparty register at program start, from a snapshot file when the switch asks for
 * it and otherwise from the database. The flag set here tells later callers which source was used.
 */
#include "places/KontrahStartOpen.h"

#include "places/DBPlacesKontrahent.h"

#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "services/AppServices.h"
#include "services/ScreenApplication.h"
#include "settings/CommandLine.h"
#include "shells/PersistentDataSetBrowseShell.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcKontrahStart, "tarnik.parties.start")

namespace {
bool g_fromSnapshot = false;
}   // namespace

bool KontrahFromSnapshot() { return g_fromSnapshot; }

QString KontrahSnapshotBanner(const QString &FileName)
{
    // Both values go in with one arg call, so a "%2" inside the file name is not replaced.
    return QStringLiteral("Kartoteka kontrahentów pokazuje dane z pliku \"%1\" (przełącznik -%2), nie z bazy danych: "
                          "mogą być nieaktualne.")
        .arg(QDir::toNativeSeparators(FileName), SwitchKontrahTml);
}

void OpenKontrahentAtStart(TDBPlacesKontrahent *Place, const QStringList &Arguments, const QString &Folder)
{
    // Reset before any return, so an earlier snapshot start does not show through.
    g_fromSnapshot = false;
    auto *shell = Place ? dynamic_cast<TPersistentDataSetBrowseShell *>(Place->GetShell()) : nullptr;
    if (!shell)
        return;
    if (const auto &splash = SplashScreen())
        splash->Step(KontrahOpeningStep);
    const QString file = QDir(Folder).filePath(KontrahSnapshotFileName);
    if (QFileInfo::exists(file)) {
        auto *rows = dynamic_cast<TClientDataSet *>(shell->GetDataSet());
        // The file alone is not enough: without the switch it is skipped and the shell opens
        // normally.
        if (FindSwitch(SwitchKontrahTml, Arguments) > 0 && rows) {
            rows->LoadFromFile(file);
            g_fromSnapshot = true;
            ScreenWarning(KontrahSnapshotBanner(file));
            // Returns before OpenIfClosed, which belongs to the database path.
            return;
        }
        qCInfo(lcKontrahStart) << "Plik" << file << "pominięty: bez przełącznika -" + SwitchKontrahTml;
    }
    shell->OpenIfClosed(false);
}
