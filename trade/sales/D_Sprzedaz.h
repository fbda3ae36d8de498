#pragma once
// TDSprzedaz: the data module of the classic editor of sales, purchase and
// warehouse documents. The application makes it at start-up (ModuleClasses
// registers it under its name) and keeps it under "DSprzedaz". It owns the
// document's header and positions datasets on the work connection, the
// sales controller over them and its positions shell, made on first use.
// A counterparty written into the header is said when it is deleted, shows
// the promotional-material notice where the setting asks for it, and runs
// the controller's counterparty change, which fills the header from the
// counterparty's card (the payer, the address, the payment method...); the
// header's bank account is cleared. A counterparty the controller refuses
// while a user edits takes back the header's pending edit; one it takes
// prices the positions of a stored document again and gives a document
// edited by a user the counterparty's location as its sales area when the
// counterparty has exactly one (else none).

#include "ui/DataModule.h"

#include <QString>
#include <memory>

class TDataSet;
class TField;
class TINgPoCOMSprzed;
class TJSQLClientDataSet;
class TShlEOpPo;

class TDSprzedaz : public TDataModule {
public:
    explicit TDSprzedaz(TComponent *Owner = nullptr);
    ~TDSprzedaz() override;

    // The controller with its datasets (made on first use; owned here).
    TINgPoCOMSprzed *Controller();
    TShlEOpPo *PozycjeShell();
    // Back to the state before a document was opened: the header and the
    // positions closed, the new-document parameters cleared, this session's
    // edit copy of the positions (if any) dropped.
    void ResetController();

    static inline const QString DeletedKontrahentText = QStringLiteral("Wybrany kontrahent ma status USUNIĘTY.");

private:
    void KontrGUIDChanged(TField *Field, TDataSet *Header);

    std::unique_ptr<TJSQLClientDataSet> m_header, m_positions;
    std::unique_ptr<TINgPoCOMSprzed> m_controller;
    std::unique_ptr<TShlEOpPo> m_pozycje;
};

// The module of the run; nullptr until it is made or when its creation failed.
TDSprzedaz *DSprzedaz();
