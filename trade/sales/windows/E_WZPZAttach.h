#pragma once
// TEWZPZAttach ("Wybierz dokumenty jako załączniki"): the warehouse
// documents an invoice of the classic editor may take over (TWZPZAttach):
// the list with a check mark each (Space or a double click ticks and
// clears), the current document's positions in the bottom panel ("Pokaż
// dolny panel" shows and hides it). OK is refused while a document the
// user ticked is in another currency than the invoice's; on a read-only
// document the list only shows.

#include "trade/sales/WZPZAttach.h"

#include "ui/Form.h"

#include <functional>
#include <memory>

class QCheckBox;
class TDataSource;
class TGridList;
class TShlEOpPo;

// The list of warehouse documents of an attach dialog (this one and the
// edit copy's): a document in another currency than the invoice's is drawn
// red; Space and a double click tick or clear the current one.
void WireWarehouseDocumentsList(TGridList *Grid, std::function<bool()> OtherCurrency, std::function<void()> Toggle);

class TEWZPZAttach : public TDialogForm {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Wybierz dokumenty jako załączniki");
    static inline const QString ReadOnlyText =
        QStringLiteral("Dokument tylko do odczytu: wybór dokumentów nie zostanie zapisany.");

    // Positions: the invoice's positions shell (not owned).
    TEWZPZAttach(const TWZPZAttach::TParams &Params, TShlEOpPo *Positions, QWidget *owner = nullptr);
    ~TEWZPZAttach() override;

    // Ticks or clears the current document; false on a read-only run.
    bool ToggleCurrent();

    TWZPZAttach &Attach() { return *m_attach; }
    TGridList *GridNg, *GridPo;
    QCheckBox *CBDolnyPanel;

protected:
    bool CloseQuery() override;

private:
    void setupColumns();

    std::unique_ptr<TWZPZAttach> m_attach;
    std::unique_ptr<TDataSource> m_ng, m_po;
};

// The dialog for the invoice; with Apply the choice is applied after OK
// (see TWZPZAttach::Apply). True when OK closed it.
bool ExecuteWZPZAttach(const TWZPZAttach::TParams &Params, TShlEOpPo *Positions, bool Apply);
