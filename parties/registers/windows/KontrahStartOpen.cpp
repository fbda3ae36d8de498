#include "parties/registers/windows/KontrahStartOpen.h"

#include "parties/registers/windows/DBPlacesKontrahent.h"

#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "services/AfterStartup.h"
#include "services/AppServices.h"
#include "services/ScreenApplication.h"
#include "settings/CommandLine.h"
#include "shells/ClientDataSetBrowseShell.h"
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
    return QStringLiteral("Kartoteka kontrahentów pokazuje dane z pliku \"%1\" (przełącznik -%2), nie z bazy danych: "
                          "mogą być nieaktualne.")
        .arg(QDir::toNativeSeparators(FileName), SwitchKontrahTml);
}

void OpenKontrahentAtStart(TDBPlacesKontrahent *Place, const QStringList &Arguments, const QString &Folder)
{
    g_fromSnapshot = false;
    auto *shell = Place ? dynamic_cast<TPersistentDataSetBrowseShell *>(Place->GetShell()) : nullptr;
    if (!shell)
        return;
    const QString file = QDir(Folder).filePath(KontrahSnapshotFileName);
    if (QFileInfo::exists(file)) {
        auto *rows = dynamic_cast<TClientDataSet *>(shell->GetDataSet());
        if (FindSwitch(SwitchKontrahTml, Arguments) > 0 && rows) {
            if (const auto &splash = SplashScreen())
                splash->Step(KontrahOpeningStep);
            rows->LoadFromFile(file);
            g_fromSnapshot = true;
            ScreenWarning(KontrahSnapshotBanner(file));
            return;
        }
        qCInfo(lcKontrahStart) << "Plik" << file << "pominięty: bez przełącznika -" + SwitchKontrahTml;
    }
    // The first rows as soon as the main window shows, the rest in the
    // background: the start-up waits for neither the statement nor the
    // whole register.
    if (auto *client = dynamic_cast<TClientDataSetBrowseShell *>(shell))
        client->BackgroundFetch = true;
    AfterStartup(shell, [shell] {
        if (const auto &splash = SplashScreen())
            splash->Step(KontrahOpeningStep);
        shell->OpenIfClosed(false);
        MarkStartupStage(QStringLiteral("kontrah"));
        auto *rows = dynamic_cast<TClientDataSet *>(shell->GetDataSet());
        if (!rows || !rows->Fetching()) {
            MarkStartupStage(QStringLiteral("kontrah_all"));
            return;
        }
        rows->OnFetchProgress = [told = rows->OnFetchProgress](TClientDataSet *d) {
            if (told)
                told(d);
            if (!d->Fetching())
                MarkStartupStage(QStringLiteral("kontrah_all"));
        };
    });
}
