#pragma once
// TDOperacje: the data module of the operations register. The application
// makes it at start-up (ModuleClasses registers it under its name) and
// keeps it under "DOperacje". It owns the register's dataset cdsOpNgAll,
// its shell (TShellOperacje) and filter container FC; the chosen view
// belongs to the module, so a second opening of the register shows the
// same view and rows. It also gives the register's pictures: the status
// icon of a row and the kind icon, and two statements over the documents
// the session's person may see (his user groups, an administrator's all;
// never a document being built): the VAT register of sales or purchases and
// the goods issue notes with a goods' quantity below zero.

#include "ui/DataModule.h"

#include "core/Currency.h"

#include "core/DateTime.h"

#include <QHash>
#include <QStringList>

#include <memory>

#include <functional>

class TClientDataSet;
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
    // The VAT register statement and its filters (data VAT of the current
    // month switched on, the issue date, kind, counterparty and warehouse).
    TJSQLClientDataSet *cdsRejVat;
    TFilterConteners *FCRejVat;

    // The setting that makes the register ask before it reads every
    // document when no filter is switched on (read at each opening).
    static inline const QString EmptyFilterSetting = QStringLiteral("KontrolaPustegoFiltra");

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

    // --- The VAT register statement ---------------------------------------
    // The statement of sales (kind groups 0 and 3) or purchases (1 and 4):
    // the documents not deleted that the session's person sees, by VAT date
    // (for a document without one a sale's delivery date, a purchase's
    // receipt: the date its VAT falls on) and number; nrdokumentu is the number in upper case, for a number
    // holding "ANUL" (a cancelled document) "A/" and the corrected
    // document's number.
    static QString VatRegisterStatement(bool Sales);
    // Shows the filter dialog (the global filters editor; while the program
    // has none, the VAT month is asked: ChooseVatRegisterMonth); false when
    // it was cancelled, the statement untouched. Otherwise the
    // statement is read again with the filters' condition and true
    // answered; an error of reading is shown as "cdsRejVat.Open" with its
    // text (the statement stays closed) and answers true all the same.
    bool OpenVatRegister(bool Sales);
    // The filter dialog (or the month question) alone: false when cancelled;
    // FCRejVat then holds the conditions of the VAT register.
    bool ChooseVatRegisterConditions();
    // The VAT register window the tax area installs: every sales (Sales) or
    // purchase register under the conditions of the filters.
    static std::function<void(bool Sales, TFilterConteners *Filters)> &VatRegisterWindow();
    [[nodiscard]] bool VatRegisterSales() const { return m_vatSales; }
    // "Rejestr VAT za miesiąc": the filter's VAT date becomes the chosen
    // month, switched on; false when cancelled.
    bool ChooseVatRegisterMonth();

    // --- Goods issue notes below zero ------------------------------------
    // The day after which notes are sought (today less 7 days at first) and
    // the salesman's warehouse chosen last (0: none yet), both kept for the
    // next search.
    TDateTime NegativeWZFrom;
    int NegativeWZWarehouse = 0;
    // The goods issue notes (kind 10) issued after the day whose positions
    // of one goods sum to a
    // quantity below zero, one row per note and goods, by issue date;
    // Warehouse above -1 keeps to the notes from that warehouse.
    static QString NegativeWZStatement(TDateTime From, int Warehouse);
    // The statement opened (GUID and ZMagazynu hidden, the others labelled);
    // the caller owns it. Raises what the server raises.
    [[nodiscard]] std::unique_ptr<TClientDataSet> OpenNegativeWZ(TDateTime From, int Warehouse) const;

private:
    int m_view = 0;
    bool m_vatSales = true;
};

// The module of the run; nullptr until it is made or when its creation failed.
TDOperacje *DOperacje();
