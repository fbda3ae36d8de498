#pragma once
// The printout of a document right after it was issued, shared by the
// classic document module and the edit copy's module.
//
// The mode is the print code of the save: 0 prints nothing, 2 asks, 4 prints
// without any dialog; other codes go to the presenter as they are. With the
// setting "Domyslny tryb druku z operdoc" (Wydruki\FV, on) a mode other than
// 4 is replaced by the kind's PrintAutomat of operdoc when it has one (0 or
// more). Mode 2 asks "Czy chcesz teraz drukować dokument" with the document's
// caption unless "Pytaj o wydruk powystawieniu FV old" is off (and prints
// nothing when "Pytaj o wydruk powystawieniu FV" is off).
//
// The presenter runs the scenario of the kind (a receipt's and an ST RU's
// from their settings, "STPRN_PARAGON_I_DOKUMENT" by default; any other the
// setting "Domyslny wydruk FV", empty for the presenter's own choice) with
// "aFirstPrint=1" and "aAutomatic=<mode>", or, unless the printer is asked
// for ("Pytaj o drukarke powystawieniu FV", or the kind listed between
// semicolons in "Pytaj o drukarke powystawieniu dok wyjatki"), with
// "PrintWithNoDialogs=1" in its place; "SimplePath=1" with "Szybki wydruk
// operacji po zapisie". A failure is tried again without the scenario and
// without dialogs; a second failure is shown with "Errorek: ". A printout
// closes the document with "ZamknijWydrukowanaOperacje" (the caller's
// ClosePrinted) and every attempt is logged as the print after issue.
//
// Without the scenario printouts ("Drukuj FV w FR3" off, or no presenter)
// the user is told "Wydruk niedostępny (QR)"; a warehouse document counts
// as handled unless its printout is the two-line one; a receipt (kinds 0
// and 2) with "WydrukujParagonFiskalnyZamiastDokumentu" goes to the fiscal
// receipt's scenario "STPRN_PARAGON"; the WZ of a purchase or sale whose
// printout is the uniform one (kinds 62, 81 and 50, 80) counts as handled,
// after the question "Czy ma zostać wydrukowany dokument WZ ???" when the
// setting asks for it.

#include <QString>

#include <functional>

struct TIssuedDocument {
    int Kind = 0;
    int Group = 0;       // the kind's group (2: warehouse documents)
    QString Guid;
    QString Caption;     // the document's caption for the question
};

// A scenario of the trade documents' presenter: scenario, document, print
// kind (1 print, 2 preview, 3 picture, 4 mail), print variant ("NoDialog"
// for mode 4), options (lines ending with "\r"); whether it printed; raises
// on failure.
using TIssuePresenter = std::function<bool(const QString &Scenario, const QString &Guid, int PrintKind,
                                           const QString &Variant, const QString &Options)>;

// The printing area's presenter of trade documents; empty without one.
TIssuePresenter DocumentsIssuePresenter();

// Whether a printout was made (or its road ended as handled). Presenter
// empty: DocumentsIssuePresenter().
bool PrintAfterIssue(const TIssuedDocument &Doc, int Mode, int PrintKind, TIssuePresenter Presenter,
                     const std::function<void()> &ClosePrinted);
