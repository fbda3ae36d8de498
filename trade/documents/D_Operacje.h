#pragma once
// TDOperacje: the data module of the operations register. The application
// makes it at start-up (ModuleClasses registers it under its name) and
// keeps it under "DOperacje". It owns the register's dataset cdsOpNgAll,
// its shell (TShellOperacje) and filter container FC; the chosen view
// belongs to the module, so a second opening of the register shows the
// same view and rows. It also gives the register's pictures: the status
// icon of a row and the kind icon.

#include "ui/DataModule.h"

#include "core/Currency.h"

#include <QHash>
#include <QStringList>

class TFilterConteners;
class TJSQLClientDataSet;
class TShellOperacje;

class TDOperacje : public TDataModule {
public:
    // Kind icons (the kind column and the positions' first column).
    enum TKindIcon : int { kiNormal = 0, kiFvRuDoWz = 1, kiCorrection = 2, kiDeliveryDifference = 3, kiNotInvoiced = 4 };

    explicit TDOperacje(TComponent *Owner = nullptr);

    // Owned by the module (its components).
    TJSQLClientDataSet *cdsOpNgAll;
    TShellOperacje *ShellOperacje;
    TFilterConteners *FC;

    // The view (0 to 3; a number outside is clamped); a change is applied
    // and the register read again when it is open.
    [[nodiscard]] int View() const { return m_view; }
    void SetView(int View);
    // Opens the register on the work connection when it is closed.
    void OpenRegister();
    // The summed money columns of the register (FooterFields).
    static const QStringList &FooterFields();
    // The footer's sums over the register's rows as its statement filters
    // them, by one aggregate statement on the server (the rows need not be
    // read): the field name in lower case to its sum; empty while the
    // register is closed.
    [[nodiscard]] QHash<QString, Currency> ReadFooterSums() const;

    // The status icon of a status value: 3 cancelled (bit 4), 2 closed
    // (bits 1 and 2), 1 sent or issued (1 or 8), 5 packing (16), else 0.
    static int GetStatusIcon(int Status);
    // The kind icon of a row: not invoiced (niefakturowana at least 1)
    // before all, then an invoice to goods notes, then a correction (the
    // delivery difference report, kind 64, its own), else the plain one.
    static int KindIcon(int Rodzaj, int FvRuDoWz, int Niefakturowana);

private:
    int m_view = 0;
};

// The module of the run; nullptr until it is made or when its creation failed.
TDOperacje *DOperacje();
