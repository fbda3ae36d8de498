#pragma once
// The counterparty register opened at start-up, so that its window opens at
// once: once the main window shows, its first rows are read and the rest
// follows in the background (the start-up waits for neither). With the
// command-line
// switch "-KontrahTml" and a file "Kontrah.tml" in the working folder the
// rows come from that file (a data packet of the register) instead of the
// database, and the user is told so in a warning that names the file; the
// file alone, without the switch, is ignored (and noted in the log), so a
// stray file can never put stale rows before the user unseen.

#include <QString>
#include <QStringList>

class TDBPlacesKontrahent;

inline const QString SwitchKontrahTml = QStringLiteral("KontrahTml");
inline const QString KontrahSnapshotFileName = QStringLiteral("Kontrah.tml");
inline const QString KontrahOpeningStep = QStringLiteral("Otwierana jest kartoteka kontrahentów");

// Opens the register of the place (nothing without a place or its shell),
// during a start once the main window shows (AfterStartup), else at once;
// a snapshot is read at once. Arguments are the program's command line,
// Folder the working folder.
void OpenKontrahentAtStart(TDBPlacesKontrahent *Place, const QStringList &Arguments, const QString &Folder);
// Whether the register now shows the rows of the file (until the next start).
bool KontrahFromSnapshot();
// The banner text the warning and the register show while it does.
QString KontrahSnapshotBanner(const QString &FileName);
