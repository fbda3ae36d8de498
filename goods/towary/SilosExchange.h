#pragma once
// The outside warehouse system ("silosy"): it takes the order positions
// chosen for it as XML text and hands back a data packet as text. The
// program has no outside library here: the local exchange writes and reads
// data packets in a folder that the station's settings name
// ("Software\Tarnik\Silosy", value "Folder"): positions go to
// "<folder>/do_silosow" as one new file each time, and the packets the
// outside system leaves in "<folder>/z_silosow" are read oldest first and
// moved to "<folder>/z_silosow/odebrane". It does not talk to any outside
// program itself; whatever picks the files up does.

#include "services/ServiceRegistry.h"

#include <QString>
#include <memory>

// The answer of one exchange.
struct TSilosAnswer {
    bool Ok = false;
    // What to tell the user (the reason of a failure, or where the data went).
    QString Text;
};

class ISilosExchange {
public:
    virtual ~ISilosExchange() = default;
    // Hands the positions' XML to the outside system; Ok only when it took them.
    virtual TSilosAnswer ImportToSilos(const QString &xml) = 0;
    // The next data packet of the outside system; Ok false when there is none.
    virtual TSilosAnswer ExportFromSilos(QString &packet) = 0;
};

class TFolderSilosExchange : public ISilosExchange {
public:
    static inline const QString SettingsKey = QStringLiteral("Software\\Tarnik\\Silosy");
    static inline const QString NoFolderText =
        QStringLiteral("Nie wskazano folderu wymiany z systemem magazynowym (ustawienie stanowiska "
                       "\"Software\\Tarnik\\Silosy\", wartość \"Folder\").");
    // An empty folder: the one the station's settings name.
    explicit TFolderSilosExchange(const QString &folder = QString());
    TSilosAnswer ImportToSilos(const QString &xml) override;
    TSilosAnswer ExportFromSilos(QString &packet) override;
    [[nodiscard]] QString Folder() const { return m_folder; }

private:
    QString m_folder;
};

// Never nil: the installed exchange (Services::Install<ISilosExchange>), else
// a folder exchange of the station's settings (made anew at each call, so a
// changed setting counts).
ISilosExchange *SilosExchange();
