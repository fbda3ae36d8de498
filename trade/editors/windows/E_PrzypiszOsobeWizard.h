#pragma once
// TEWyborOsoby: the wizard behind "Przypisz osobę" of a document header:
// the persons and groups of persons of the header's counterparty (groups in
// bold), then, for a group with members, its persons. Finish on the first
// page takes the current member of the chosen group when it has members,
// else the chosen person or group; a counterparty without persons gives an
// empty result.

#include "dialogs/E_WizardPersist.h"

#include <memory>

class TClientDataSet;
class TDataSource;
class TGridList;

class TEWyborOsoby : public TEWizardPersist {
    Q_OBJECT
public:
    static inline const QString Page1Title = QStringLiteral("Wybierz osobę lub grupę osób z listy");
    static inline const QString Page2Title = QStringLiteral("Wybierz osobę w wybranej grupie");

    explicit TEWyborOsoby(const QString &KontrGUID, QWidget *owner = nullptr);
    ~TEWyborOsoby() override;

    // The chosen GUID after a finished run (empty when none).
    [[nodiscard]] QString Result() const { return m_result; }

    std::unique_ptr<TClientDataSet> cdsOsobyIGrupy, cdsOsobyWGrupie;
    TGridList *GLOsobyIGrupy, *GLOsobyWGrupie;

protected:
    bool InitWizard() override;
    bool FinishWizard() override;
    void ActivatePage() override;

private:
    void openPersons();
    void chosenChanged();
    QString m_kontr, m_result, m_membersOf;
    std::unique_ptr<TDataSource> m_persons, m_members;
};

// Runs the wizard for the counterparty; true with Result the chosen GUID
// when it was finished.
bool ExecuteWyborOsoby(const QString &KontrGUID, QString &Result);
