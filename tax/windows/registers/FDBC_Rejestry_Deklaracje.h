#pragma once
// TFDBC_Rejestry_Deklaracje: one VAT register in a window (window key
// 2029): its documents with the column sums under them, the current
// document's lines by VAT rate below, "Vat +" showing the columns of the
// tax without deduction, F5 reading it again, and "Wydruki" with the
// register's printouts (the view itself, column-wise and row-wise). The
// register's tables on the server are dropped when the window closes.

#include "tax/registers/VatRegister.h"

#include "bases/F_DBChild.h"
#include "services/AppServices.h"

#include <memory>

class QMenu;
class TDataSource;
class TGridList;
class TDataLink;

class TFDBC_Rejestry_Deklaracje : public TFDBChild {
    Q_OBJECT
public:
    static constexpr int WindowKey = 2029;

    // The register is not owned; it outlives the window.
    explicit TFDBC_Rejestry_Deklaracje(TVatRegister *Register, QWidget *owner = nullptr);
    ~TFDBC_Rejestry_Deklaracje() override;

    // Opens the register; without documents says "Brak danych w zestawie."
    // and shows nothing, else the window modally under the caption.
    static void ShowRegister(const QString &Register, const TVatRegisterFilter &Filter, const QString &Caption);
    // The window over an open register, not shown (owned by the caller).
    static std::unique_ptr<TFDBC_Rejestry_Deklaracje> Make(TVatRegister *Register, const QString &Caption);

    // A printout of the menu in the mode (a file for pmPDF); false when
    // nothing was produced.
    bool RunPrint(int Code, TPresentMode Mode, const QString &FileName = QString());

    TGridList *GLPozycje;
    QAction *ActionVatPlus, *ActionRefresh;
    QMenu *MenuWydruki;

private:
    void showLinesOfCurrent();
    void showVatPlus(bool on);

    TVatRegister *m_register;
    TDataSource *m_linesSource;
    std::unique_ptr<TDataLink> m_link;
    QString m_current;
};

// Node 2029 "Rejestry Vat": the register chosen from the firm's registers
// and the VAT month asked, then the register's window.
void ShowVatRegisters();
// The trade register's "Rejestr VAT sprzedaży..." / "... zakupów...": every
// sales or purchase register under the conditions the user chose there.
void ShowSideVatRegister(bool Sales, const TVatRegisterFilter &Filter);
