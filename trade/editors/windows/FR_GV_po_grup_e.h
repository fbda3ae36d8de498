#pragma once
// TFRGV_po_grup_e: the grouping page of the positions form: the groups of
// one document's edit copy and its ungrouped positions (above), the members
// of the current group (below), the currency of the current row, and the
// actions "Stwórz grupę" (an ungrouped row), "Edytuj grupę" (a grouped
// row) and "Rozgrupuj" (a group's head). Each runs the grouping wizard or
// the server's dissolve, then reads the rows again whatever the outcome;
// a double click opens the wizard for the row's group or the row. A
// refusal of the server is shown, never lost.

#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class TClientDataSet;
class TDataSource;
class TGridList;
class TOppoGrupy;
class TShlPoE;

class TFRGV_po_grup_e : public QWidget {
    Q_OBJECT
public:
    explicit TFRGV_po_grup_e(QWidget *parent = nullptr);
    ~TFRGV_po_grup_e() override;

    // Binds the frame to the document's copy (IsDocument false: an order's)
    // and the positions shell (not owned; only tested for presence), puts
    // it on the panel and reads the rows.
    void BindToPanel(const QString &DocumentGuid, QWidget *Panel, TShlPoE *Shell, bool IsDocument);
    void SetShell(TShlPoE *Shell);
    // Reads both lists again, the current row kept by its GUID.
    void Refresh();
    // Detaches both lists from their rows (another page became active).
    void Unbind();

    // The wizard the actions run (document GUID, row or group GUID, flag);
    // TEOppo_grup_wizard::ExecuteOppoGrupWizard unless a test sets another.
    std::function<bool(const QString &, const QString &, bool)> RunWizard;

    QLabel *LabelWaluta;
    TGridList *GVpoTVNg, *GVpoTVPo;
    QAction *ActionNew, *ActionEdit, *ActionDelete;

    [[nodiscard]] TClientDataSet *Groups() const { return m_groups.get(); }
    [[nodiscard]] TClientDataSet *Members() const { return m_members.get(); }

private:
    void openWizard(const QString &guid);
    void updateActions();
    void showMembers();
    [[nodiscard]] QString current(const char *field) const;

    std::unique_ptr<TOppoGrupy> m_server;
    TShlPoE *m_shell = nullptr;
    std::unique_ptr<TClientDataSet> m_groups, m_members;
    std::unique_ptr<TDataSource> m_ds, m_dsPo;
};
