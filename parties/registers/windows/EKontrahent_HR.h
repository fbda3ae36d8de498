#pragma once
// TEKontrahent_HR: the reduced counterparty card that the counterparty
// place's second editor entry opens from the persons side: page
// " &1 Dane ogólne  " shown but not editable, "&2 Kontakty" and "&3 Osoby".
// It asks no deleted-NIP question, runs no contacts check before a save,
// detaches a person at once (business contacts or not) and offers the bin
// without the employee test; Ctrl+F8 saves and starts an empty row.

#include "parties/registers/windows/EKontrahent.h"

class TEKontrahent_HR : public TEKontrahent {
    Q_OBJECT
public:
    explicit TEKontrahent_HR(QWidget *owner = nullptr);

    // The shell's apply-and-append: saved, then a new empty row.
    void ApplyAndInsert() override;

protected:
    void UpdateActions() override;
};

// A new variant card (the caller owns it).
TEKontrahent *MakeKontrahentHR();
