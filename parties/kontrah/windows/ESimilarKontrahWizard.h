#pragma once
// TESimilarKontrahWizard ("Wyszukiwanie kontrahenta"): the user types
// strings separated by blanks; the server's kontr_search lists the
// counterparties in which every string occurs (symbol, name, NIP, city,
// street or a contact address) and the wizard answers the GUID of the one
// chosen. Counterparties whose sale is blocked are written in red.

#include "dialogs/E_WizardPersist.h"

#include <memory>

class QLabel;
class QLineEdit;
class TClientDataSet;
class TDataSource;
class TGridList;

class TESimilarKontrahWizard : public TEWizardPersist {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Wyszukiwanie kontrahenta");
    // The server lists at most this many rows.
    static constexpr int ServerRowLimit = 500;

    explicit TESimilarKontrahWizard(QWidget *owner = nullptr);
    ~TESimilarKontrahWizard() override;

    QLineEdit *SearchEdit;
    TGridList *ResultGrid;
    QLabel *ResultInfo;

    [[nodiscard]] QString SearchText() const { return m_searchText; }
    [[nodiscard]] QString ChosenGUID() const { return m_chosen; }
    [[nodiscard]] TClientDataSet *Result() const { return m_result.get(); }
    // Runs kontr_search for the text (page 2 does so on entering).
    void Search(const QString &Text);

protected:
    bool NextButtonClick(int index) override;
    bool FinishWizard() override;
    void ActivatePage() override;

private:
    QString m_searchText, m_chosen;
    std::unique_ptr<TClientDataSet> m_result;
    std::unique_ptr<TDataSource> m_source;
};

// Runs the wizard; true and the chosen GUID (empty when the result had no
// row) when the user finished it.
bool ExecuteSimilarKontrahWizard(QString &GUID);
