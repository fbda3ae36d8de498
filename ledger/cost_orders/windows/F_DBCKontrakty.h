#pragma once
// TFDBCKontrakty ("Kontrakty", place 5095): the contracts' register over
// TDZlecKontrakt's list; New, Edit and Delete through the form TEKontrakty
// and the server, under the cost orders' rights key (the server judges
// contracts by it too). In choice mode OK returns the current contract.

#include "ledger/cost_orders/ZlecRecord.h"

#include "bases/F_DBChild.h"

#include <functional>

class TDZlecKontrakt;

class TFDBCKontrakty : public TFDBChild {
    Q_OBJECT
public:
    static inline const QString Title = QStringLiteral("Kontrakty");

    // The module is not owned and must outlive the window.
    explicit TFDBCKontrakty(TDZlecKontrakt *module, QWidget *owner = nullptr);
    // The window over the module's list in the mode, not shown; the caller owns it.
    static TFDBCKontrakty *CreateBrowsing(TDZlecKontrakt *module, int Mode = bmClose, QWidget *owner = nullptr);
    // The contracts' choice, modally, starting on Key; on OK Key takes the chosen one.
    static bool Choose(TDZlecKontrakt *module, QString &Key, QWidget *owner = nullptr);

    void ExecuteNew() override;
    void ExecuteEdit() override;
    void ExecuteDelete() override;
    // Saves the contract on the server and stands on it; false (message shown) when refused.
    bool SaveKontrakt(TZlecRecord &Record);
    QString CurrentKey() const;

    // The form to fill, shown modally; replaced by tests.
    std::function<bool(TZlecRecord &)> EditForm;

private:
    TDZlecKontrakt *m_module;
};

// The counterparty's choice of the counterparties' place (false without it).
bool ChooseZlecKontrahent(QString &KontrGuid);
