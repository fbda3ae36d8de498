#pragma once
// The dispatcher's browse shells: the order lines planned for one day (all
// of them, or those not realised yet), the districts of the trips (the
// browse one over v_wyjazdy_rewiry, whose deletion marks the district, and
// the edit one over erp_area_nodes, which marks nothing) and the drivers
// (the dispatcher's list and the persons). Each answers only its statement;
// the server keeps the rows to those the session's person sees.

#include "core/DateTime.h"
#include "shells/ClientDataSetBrowseShell.h"

class TShellDyspozytor : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    // The day shown; the working date when the shell is made.
    TDateTime DispatchDate;

    explicit TShellDyspozytor(TComponent *owner = nullptr);
    void GetDefaultSQL(QString &sql) override;

protected:
    // The day as the statement's quoted 'yyyy-mm-dd' literal.
    QString dispatchDateLiteral() const;
};

class TShellDyspozytorNieZrealizowane : public TShellDyspozytor {
    Q_OBJECT
public:
    explicit TShellDyspozytorNieZrealizowane(TComponent *owner = nullptr);
    void GetDefaultSQL(QString &sql) override;
};

class TShellWyjazdyRewiry : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    explicit TShellWyjazdyRewiry(TComponent *owner = nullptr);
    void GetDefaultSQL(QString &sql) override;
    // The district's deleted mark set (1) or cleared (0) in erp_area_nodes;
    // the server refuses it without the right (erp_area_nodes_rewir_bu).
    // Whether the server changed it; a refusal is logged and answered false.
    bool MarkDeleted(const Variant &key, int mark) override;
};

class TShellEWyjazdyRewiry : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    explicit TShellEWyjazdyRewiry(TComponent *owner = nullptr);
    void GetDefaultSQL(QString &sql) override;
    // Marks nothing.
    bool MarkDeleted(const Variant &key, int mark) override;
};

class TShellDyspozytorKierowcy : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    explicit TShellDyspozytorKierowcy(TComponent *owner = nullptr);
    void GetDefaultSQL(QString &sql) override;
};

class TShellEDyspozytorKierowcy : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    explicit TShellEDyspozytorKierowcy(TComponent *owner = nullptr);
    void GetDefaultSQL(QString &sql) override;
};
