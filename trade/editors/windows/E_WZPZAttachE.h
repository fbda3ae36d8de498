#pragma once
// TEWZPZAttachE ("Wybierz dokumenty jako załączniki"): the warehouse
// documents (WZ issues, PZ receipts) an invoice on its server edit copy may
// take over as attachments, with their positions under the current one.
// The server offers them (oppo_E_Editor_WZPZ 'Init' into the session's
// t_opng_e_wzpz), the user ticks them (Space or a double click, or the
// check-all box), and on closing the ticks go back to that table and the
// server applies them ('Apply' after OK on an editable document, else
// 'Cancel'). A document in another currency than the invoice's is red but
// may be ticked; a tick of a document the saved invoice holds already
// (Istnieje_grupa 1) stays unless the check-all box clears it.

#include "ui/Form.h"

#include "core/Currency.h"

#include <memory>

class QCheckBox;
class QLabel;
class TDataSource;
class TGridList;
class TJSQLClientDataSet;

class TEWZPZAttachE : public TDialogForm {
    Q_OBJECT
public:
    TEWZPZAttachE(const QString &Guid, int Waluta, Currency Kurs, bool ReadOnly, QWidget *owner = nullptr);
    ~TEWZPZAttachE() override;

    // Ticks or clears the current document; false (and nothing changed) for
    // a read-only dialog or a tick the grid keeps.
    bool ToggleCurrent();
    // The sums of the ticked documents under the grid.
    void UpdateFooter();

    std::unique_ptr<TJSQLClientDataSet> cdsNg, cdsPo;
    TGridList *GridNg, *GridPo;
    QCheckBox *CBCheckAll;
    QLabel *LFooter;

private:
    void setupColumns();
    void showPositions();
    void checkAll(bool On);
    // What closing sends: the ticks into the session's table, then 'Apply'
    // after OK on an editable document, else 'Cancel'.
    void finish();

    QString m_guid;
    int m_waluta;
    Currency m_kurs;
    bool m_readOnly;
    bool m_finished = false;
    std::unique_ptr<TDataSource> m_ng, m_po;

    friend bool ExecuteWZPZAttachE(const QString &, const QString &, int, Currency, bool);
};

// Shows the dialog for the invoice on its copy; true when closed with OK
// (also on a read-only document, which sends 'Cancel').
bool ExecuteWZPZAttachE(const QString &Guid, const QString &Unused, int Waluta, Currency Kurs, bool ReadOnly);
