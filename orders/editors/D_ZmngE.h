#pragma once
// TDZmngE: the data module of an order's edit copy. It owns the datasets of
// the copy (the header zmng_e, the positions zmpo_e of the current
// version, the VAT table zmng_vat_e), the two shells of the protocol
// (C_ZmngE.h) and the 500 ms timer that sends the posted positions, and
// keeps the copy's rules on them: a hand-typed VAT amount (ZmngERules.h),
// the validator's marker before every post, the packages typed on a
// position and the full-packages warning of its quantity. The application
// makes it at start-up (ModuleClasses registers it) and keeps it under
// "DZmngE"; the order editors reach it through DZmngE().

#include "orders/editors/C_ZmngE.h"

#include "ui/DataModule.h"

#include <QTimer>
#include <memory>

class TField;
class TJSQLClientDataSet;

class TDZmngE : public TDataModule {
    Q_OBJECT
public:
    explicit TDZmngE(TComponent *Owner = nullptr);
    ~TDZmngE() override;

    // The copy's datasets (owned) and shells (owned).
    TJSQLClientDataSet *Header() const { return m_header.get(); }
    TJSQLClientDataSet *PositionsData() const { return m_positions.get(); }
    TJSQLClientDataSet *VatTable() const { return m_vat.get(); }
    TJSQLClientDataSet *KontrahInfo() const { return m_kontrah.get(); }
    TShellZmngE *HeaderShell() const { return m_headerShell.get(); }
    TShlZmPoE *PositionsShell() const { return m_positionsShell.get(); }
    QTimer TimerPost;

    // Opens the copy of the order (started by TShellZmngE::InitEdit).
    void OpenCopy(const QString &Guid);
    // The order the copy is of.
    [[nodiscard]] const QString &Guid() const { return m_guid; }
    // Reads the copy again from the server (after a server action).
    void RefreshAll();
    // The header's exchange rate; 1 while the header is not open.
    double GetKurs() const;
    // The counterparty's information for the header's panel.
    void LoadKontrahInfo(const QString &KontrGuid);
    // The posted positions to the server, its recount, the copy read again.
    // False when the server refused (its text shown).
    bool SendAfterPost();
    // Whether the copy's positions hold changes not sent yet.
    bool PositionsPending() const;

private:
    void installRules();
    std::unique_ptr<TJSQLClientDataSet> m_header, m_positions, m_vat, m_kontrah;
    std::unique_ptr<TShellZmngE> m_headerShell;
    std::unique_ptr<TShlZmPoE> m_positionsShell;
    QString m_guid;
    bool m_packagesBusy = false;
};

// The module of the run; nullptr until it is made or when its creation failed.
TDZmngE *DZmngE();
