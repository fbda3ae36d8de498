#pragma once
// TFDBCZlecenie ("Kartoteka zleceń", place 5090): the cost orders' register
// over TDZlecKontrakt's list, its view list (" Widok  ": "Wszystkie ",
// "Aktywne"; each activation goes back to the active ones), New, Edit and
// Delete through the form TEZlecenie and the server, and "Kontrakty..."
// (place 5095). The window asks the rights key's level first and says
// why it refuses; the server judges every write again.

#include "ledger/cost_orders/ZlecRecord.h"

#include "bases/F_DBChild.h"

#include <functional>

class QComboBox;
class TDZlecKontrakt;

class TFDBCZlecenie : public TFDBChild {
    Q_OBJECT
public:
    static inline const QString Title = QStringLiteral("Kartoteka zleceń");
    static inline const QString NoRightText =
        QStringLiteral("Brak uprawnienia do zmiany zleceń kosztowych (\"slow_zlecenie|poziom\").");

    // The module is not owned and must outlive the window.
    explicit TFDBCZlecenie(TDZlecKontrakt *module, QWidget *owner = nullptr);
    // The window over the module's list in the mode, not shown; the caller owns it.
    static TFDBCZlecenie *CreateBrowsing(TDZlecKontrakt *module, int Mode = bmClose, QWidget *owner = nullptr);

    void ExecuteNew() override;
    void ExecuteEdit() override;
    void ExecuteDelete() override;
    // Saves the order on the server and stands on it in the list; false
    // (the server's message shown) when refused.
    bool SaveZlecenie(TZlecRecord &Record);
    // The current row's key, empty on an empty list.
    QString CurrentKey() const;

    // The form to fill, shown modally; replaced by tests.
    std::function<bool(TZlecRecord &)> EditForm;

    // Each activation goes back to the active orders.
    void Activated() override;

    QComboBox *CBViewChange;
    QAction *ActionKontrakty;

private:
    void fillViews();
    bool allowed(int Level) const;

    TDZlecKontrakt *m_module;
};
