#pragma once
// TEScalenieKontrahWizard: "Scalenie kontrahentów", the replacement of one
// counterparty (the source) by another with the same NIP (the target). One
// page, "Zamień na kontrahenta", lists the other live counterparties with
// the source's NIP by symbol ("Brak pozycji" without any); the current row
// is the target. Finish asks "Czy napewno scalić?" and has the server merge
// the two (zelto_kontrah_tools: every table naming the source moves to the
// target in one transaction, the source is deleted, the activity log notes
// it); the server's verdict, when it refused, is shown as a warning.
//
// The merge needs level 5 of "kontrah|poziom" (checked here before the
// wizard shows, and again by the server).

#include "dialogs/E_WizardPersist.h"

#include <memory>

class TClientDataSet;
class TDataSource;
class TGridList;

class TEScalenieKontrahWizard : public TEWizardPersist {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Scalenie kontrahentów");
    static inline const QString PageTitle = QStringLiteral("Zamień na kontrahenta");
    static inline const QString PageSubtitle = QStringLiteral("Zamień wybranego kontrahenta na kontrahenta z listy");
    static inline const QString Question = QStringLiteral("Czy napewno scalić?");
    static inline const QString NoNipMessage = QStringLiteral("Brak nip-u. Kontrahent nie może być scalony");
    static inline const QString NothingMergedMessage =
        QStringLiteral("Nie scalono kontrahentów: nie wybrano kontrahenta z listy.");
    static inline const QString NoRightMessage =
        QStringLiteral("Brak uprawnienia do scalania kontrahentów (\"kontrah|poziom\").");

    explicit TEScalenieKontrahWizard(QWidget *owner = nullptr);
    ~TEScalenieKontrahWizard() override;

    QString SourceGUID, SourceNip;
    // Binds the candidates to the shared connection and reads them.
    void Prepare();
    void LoadCandidates();
    TClientDataSet *Candidates() const { return m_candidates.get(); }
    // The finish handler: asks, merges with the current candidate. True
    // when the merge was done; false when nothing was sent (no candidate,
    // the answer No) or the server refused (its text shown).
    bool MergeWithCurrent();
    // Whether the last run merged.
    bool Merged() const { return m_merged; }

    TGridList *Grid;

protected:
    bool FinishWizard() override;

private:
    std::unique_ptr<TClientDataSet> m_candidates;
    TDataSource *m_source;
    bool m_merged = false;
};

// The wizard for the source; true when the counterparties were merged.
// False (and nothing shown) when cancelled; with an empty NIP, without the
// right, or when Finish sent nothing, false with a message that says so.
bool ExecuteMergeKontrahWizard(const QString &SourceGUID, const QString &SourceNip);
