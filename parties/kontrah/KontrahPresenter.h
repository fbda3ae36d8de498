#pragma once
// The counterparty presenter that the printing area installs: it prints,
// previews or mails a report scenario of the counterparty register for the
// rows of a shell or for one counterparty. Until one is installed the
// register says that its printouts are not in the program yet.

#include "services/ServiceRegistry.h"

#include <QString>
#include <memory>

class TPersistentDataSetBrowseShell;
class Variant;

class IKontrahPresenter {
public:
    virtual ~IKontrahPresenter() = default;
    // The scenario over the shell's rows (the shell as it stands, filters
    // included); mode 1 print, 2 preview, 3 picture, 4 e-mail.
    virtual void PresentForShell(const QString &Scenario, TPersistentDataSetBrowseShell *Shell, const QString &Params,
                                 const Variant &Extra1, const Variant &Extra2, int Mode) = 0;
    // The scenario for one counterparty.
    virtual void PresentForGUID(const QString &Scenario, const QString &GUID, int Mode) = 0;
};

// nullptr until the printing area installs one
// (Services::Install<IKontrahPresenter>).
inline IKontrahPresenter *KontrahPresenter() { return Services::Get<IKontrahPresenter>(); }
inline const QString KontrahPresenterMissingMessage =
    QStringLiteral("Wydruki kartoteki kontrahentów nie są jeszcze dostępne w tej wersji programu.");
