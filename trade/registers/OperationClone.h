#pragma once
// Cloning an operation of the register with its positions, plain or as a
// storno record (the register's action "Klonuj"). The copy is made by the
// server routine opng_clone in one transaction of its own: it checks the
// session, the caller's view of the source, the kind's right, the closing
// dates and that no date is earlier than the source's, and writes the
// activity log. Nothing of a failed copy stays.
//
// A register window calls CloneOperationAction with the current row's GUID,
// then refreshes and locates the GUID it answers.

#include "core/DateTime.h"
#include "services/ServiceRegistry.h"

#include <QString>

// The dates and answers of one clone.
struct TCloneRequest {
    TDateTime DataWystaw = 0;
    TDateTime DataSprzed = 0;
    TDateTime DataWplywu = 0;
    bool Storno = false;
    bool WithPostings = false;
};

inline const QString CloneDateCaption = QStringLiteral("Wybierz date wystawienia klonowanej operacji");
inline const QString CloneDateTooEarly = QStringLiteral("Data nie może być starsza niż bazowa.\rProszę wybrać ponownie...");
inline const QString CloneStornoQuestion = QStringLiteral("Czy tworzyć jako zapis stornujący?");
inline const QString ClonePostingsQuestion = QStringLiteral("Czy klonować operację razem z zapisami?");

// Whether Date may be the copy's date of the field ("datawystaw",
// "datasprzed" or "datawplywu"): the source's date of that field is not
// after it. False with the message CloneDateTooEarly when it is; false with
// no message when the source is missing. Any other field name raises.
bool CheckCloneDate(const QString &FieldName, TDateTime Date, const QString &SourceGuid);

// Settles the copy's dates and answers. An issue date of 0 answers false.
// The issue date is asked (CloneDateCaption) until CheckCloneDate accepts
// it; a non-zero sale date is asked once and checked (refused: false), a
// zero one takes the issue date; a zero receipt date takes the issue date.
// Then the two questions (Yes preselected): storno, with postings. False
// when a date dialog is cancelled.
bool AskCloneDates(const QString &SourceGuid, TCloneRequest &Request);

// The copy on the server. NewGuid in: the copy's GUID, or empty for a new
// one; out: the copy's GUID. False with the server's reason in Error when it
// refused or failed (nothing is then written).
bool CloneOperation(const QString &SourceGuid, QString &NewGuid, const TCloneRequest &Request,
                    QString *Error = nullptr);

// The ledger's part of a clone with postings: the source's ledger entries
// copied to the copy. Installed by the ledger's area; while none is, a clone
// "with postings" is made without them, unposted, and the user is told.
class IOperationPostingsClone {
public:
    virtual ~IOperationPostingsClone() = default;
    // True when the entries were copied; false with the reason in Error.
    virtual bool ClonePostings(const QString &SourceGuid, const QString &CopyGuid, QString &Error) = 0;
};
inline IOperationPostingsClone *OperationPostingsClone() { return Services::Get<IOperationPostingsClone>(); }

inline const QString NoPostingsCloneText =
    QStringLiteral("Klonowanie zapisów księgowych nie jest jeszcze dostępne w tej wersji programu: operacja zostanie "
                   "sklonowana bez zapisów, jako niezaksięgowana.");

// The register's action: AskCloneDates with the issue date today, then
// CloneOperation and, with postings, the ledger's part (above); a refusal
// is shown to the user. The copy's GUID, or empty when nothing was copied.
QString CloneOperationAction(const QString &SourceGuid);
