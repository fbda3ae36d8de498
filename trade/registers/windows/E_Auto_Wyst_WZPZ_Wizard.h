#pragma once
// TEAuto_Wyst_WZPZ_Wizard ("Automatycznie wystawianie dok. do WZ PZ"):
// invoices for the goods issue and receipt notes that have none yet. The
// first page lists the notes of the filter, all checked; entering the
// second page runs the whole issue in one go: the checks go to the server,
// the counterparties that may not be invoiced are excluded (zero-price
// positions, no NIP, the credit limits) one by one with a message, the
// invoices are prepared, made, dated with the working date and saved (each
// error shown and the run going on), printed on request, and the list of
// what was made is shown. The register's command "Automatyczne generowanie
// FV do WZ" runs it (ExecuteAutoInvoicesWizard).

#include "trade/registers/AutoInvoicesWZPZ.h"

#include "dialogs/E_WizardPersist.h"

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;
class TClientDataSet;
class TDataSource;
class TGridList;

class TEAuto_Wyst_WZPZ_Wizard : public TEWizardPersist {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Automatycznie wystawianie dok. do WZ PZ");
    enum TPage : int { JvWP_DokWZPZChecked = 0, JvWP_KontrahList = 1 };

    explicit TEAuto_Wyst_WZPZ_Wizard(QWidget *owner = nullptr);
    ~TEAuto_Wyst_WZPZ_Wizard() override;

    // The filter dialog; false when not confirmed. Tests may replace it.
    static std::function<bool(TAutoInvoicesFilter &Filter)> &AskFilter();
    // The counterparty's credit limits (true: may be invoiced); by default
    // the limits check of the documents. Tests may replace it.
    static std::function<bool(const QString &KontrGuid)> &CheckLimits();
    // The serial print of the made invoices with the print mode; by default
    // the sales data module's PrintDocuments. Tests may replace it.
    static std::function<void(int PrintMode, const QStringList &Guids)> &PrintInvoices();

    // F5: the filter asked again and the notes read anew (the list stays
    // when the filter is not confirmed).
    void Refresh();
    // The notes' list and the result's (nullptr before they are read).
    TClientDataSet *Documents() const { return m_documents.get(); }
    TClientDataSet *Result() const { return m_result.get(); }
    // The messages of the run (excluded counterparties, failed invoices).
    const QStringList &RunMessages() const { return m_messages; }
    int MadeCount() const { return m_made; }

    QCheckBox *CBDrukuj, *CBMagazyny;
    QPushButton *BOdswiez;
    TGridList *GridDokumenty, *GridKontrahenci;
    QWidget *PanelPostep;
    QProgressBar *Postep;
    QLabel *LOpis;

protected:
    bool InitWizard() override;
    void ActivatePage() override;

private:
    bool openDocuments();
    void runIssue();
    void progress(int Position, int Maximum, const QString &Text);
    void showCounterparties(TClientDataSet *Rows);
    void showResult();

    TAutoInvoicesWZPZ m_engine;
    std::unique_ptr<TClientDataSet> m_documents, m_counterparties, m_result;
    std::unique_ptr<TDataSource> m_documentsSource, m_listSource;
    QStringList m_messages;
    bool m_issued = false;
    int m_made = 0;
};

// The wizard made, run and freed; its answer.
bool ExecuteAutoInvoicesWizard();
