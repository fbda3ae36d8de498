#pragma once
// The save of a document's server edit copy, as a kind's description and
// named steps over a context that every edit copy uses (the trade
// document's copy; an order's copy copies the list and replaces steps by
// name). The server is the judge of the save: its apply routine checks,
// numbers and writes the stored document in its own transaction, so the
// steps hold no client transaction:
//  - Checks: the header posted into the copy, positions without quantity,
//    shortages, the counterparty the kind needs, the counterparty's credit
//    limits (the only steps that ask the user);
//  - Writes: the server's apply ("Apply"); a refusal says the server's own
//    reason;
//  - AfterCommit: the purchase prices offered to the price lists, the stored
//    number read, the print after a save that closes the editor, the copy
//    dropped (closing) or started again from the stored document (staying),
//    and the saved number said.
// The editor only calls EditCopySave and acts on its result and context.

#include "trade/documents/DocumentKind.h"

#include <QString>

class TShellOpngE;

struct TEditCopySaveContext {
    static inline const QString NoKontrahText = QStringLiteral("Kontrahent musi być określony dla tej operacji");
    static inline const QString NotSavedText = QStringLiteral("Dokument nie został zapisany.");
    static inline const QString SavedText = QStringLiteral("Zapisano dokument %1.");
    static inline const QString CashKPQuestion =
        QStringLiteral("Czy chcesz automatycznie stworzyć dokument KP\rdo tego dokumentu?");

    QString Guid;                   // the copy's key: the document's GUID
    TShellOpngE *Header = nullptr;  // the copy's header shell: its header row and state row
    bool Close = false;             // the editor closes after the save

    // What the save did.
    QString Number;                 // the stored document's number
    bool CopyDropped = false;       // saved and closing: the copy is gone on the server
    bool CopyEnded = false;         // staying, but the copy could not be started again

    // The header row's value of the field ("" when none), the state row's number.
    [[nodiscard]] QString HeaderText(const QString &Field) const;
    [[nodiscard]] int StateInt(const QString &Field, int Absent = 0) const;
};

// What a save of the copy answers.
enum TEditCopySaveResult : int {
    ecsSaved = 0,
    ecsRefused = 1,         // a check refused (or raised): nothing was sent to be saved
    ecsApplyRefused = 2,    // the server did not save: the copy is as the user left it
    ecsNotStored = 3        // the apply went through but no stored document answers
};

// The trade document's copy: its description and steps (a fresh copy each
// call, for a kind to change by name).
TDocumentKind<TEditCopySaveContext> EditCopyDocumentKind();
// Runs the steps over the context; an exception of a check or of the apply
// is shown and refuses the save.
int RunEditCopySave(const TSaveSteps<TEditCopySaveContext> &Steps, TEditCopySaveContext &Context);
// The trade document's copy saved with its own steps.
int EditCopySave(TEditCopySaveContext &Context);
