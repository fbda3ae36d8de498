#pragma once
// TFRodzajOperacjiDlg: the modal wizard "Wybór operacji" with which a new
// trade, warehouse, cash or bank document begins. Its pages, in order: the
// operation group, the operation kind (with "Tymczasowa?"), the kind's
// type, a foreign currency, an invoice issued for a warehouse document, the
// issuing warehouse, the receiving warehouse, the cash desk or bank account.
// A page is shown only where the kind needs it and its list offers more than
// one answer; a page skipped because it has one answer writes that answer.
// The choices go into a working copy of the new-document parameters, which
// is written back into the caller's only when the user finishes.
//
// The lists come from the dictionaries (TKindChoiceSources: the
// warehouses with the user's issue and receipt levels, cash desks, bank
// accounts and currencies), the operation types from operdoc_typy.

#include "trade/documents/D_98_Decl.h"
#include "trade/documents/INgPoCOM.h"

#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;
class TClientDataSet;
class TDataSet;
class TDataSource;
class TGridList;
class TSmartWizard;

// Where the wizard's lists come from. Copies are taken of the client
// datasets (never changed); the currencies are shown as they are.
struct TKindChoiceSources {
    TClientDataSet *Warehouses = nullptr;     // IdnMagazynu, Opis, symbol, upr_roz, upr_prz, pozabilans
    TClientDataSet *CashDesks = nullptr;      // idn, NazwaKasy, ..., nieaktywna
    TClientDataSet *BankAccounts = nullptr;   // Idn, NazwaKonta, NazwaBanku, Konto, Waluta, nieaktywna
    TDataSet *Currencies = nullptr;           // Idn, Symbol, Opis
    // The condition on Idn of the cash desks the user may take in (Receipt)
    // or pay out from; an empty text stands for none.
    std::function<QString(bool Receipt)> CashDeskCondition;
};
// The sources of the run: the general dictionaries, the currencies module
// and the cash-desk place; tests install their own.
std::function<TKindChoiceSources()> &KindChoiceSources();

class TFRodzajOperacjiDlg : public QDialog {
    Q_OBJECT
public:
    enum TPage : int {
        pgGrupaOperacji = 0,
        pgOperacje = 1,
        pgRodzajTyp = 2,
        pgInternational = 3,
        pgZalacznik = 4,
        pgMagFrom = 5,
        pgMagTo = 6,
        pgKasy = 7,
        PageCount = 8
    };
    static inline const QString NoKindsMessage = QStringLiteral(
        "Brak włączonych rodzajów operacji (sprawdź ustawienia aktywnych operacji w KeltNetCenter) !");
    static inline const QString NoVisibleKindsMessage =
        QStringLiteral("Brak włączonej widoczności operacji w KeltNetCenter! (Kliknij Pomoc ONLINE!)");
    static inline const QString NoVisibleKindsHelp = QStringLiteral("HELP_BrakUprWybOper");
    static inline const QString NoCashDeskMessage =
        QStringLiteral("Nie posiadasz uprawnień do żadnej kasy.\rTworzenie dokumentu zostało anulowane.");
    static inline const QString NoBankMessage =
        QStringLiteral("Nie posiadasz uprawnień do żadnego banku.\rTworzenie dokumentu zostało anulowane.");
    static inline const QString NonTemporaryRight = QStringLiteral("Wystawianie_Dokumentow_Nietymczasowych");

    explicit TFRodzajOperacjiDlg(QWidget *parent = nullptr);
    ~TFRodzajOperacjiDlg() override;

    // Sets the dialog up for the full choice (steps before it is shown).
    void PrepareFull(const TNgTransact &Params, TGroupSet Groups, const TKindSet &Kinds);
    // Sets the dialog up for the kinds of a set (a document from another one).
    void PrepareFromSet(const TNgTransact &Params, int Kind, const TKindSet &Kinds);
    // After an OK close: the kind chosen (or -1 when a check refused) and
    // the working copy of the parameters.
    int FinishFull(TNgTransact &Params);
    int FinishFromSet(TNgTransact &Params, int &Kind);

    const TNgTransact &WorkingCopy() const { return m_params; }
    int CurrentKind() const { return m_currentKind; }
    TSmartWizard *Wizard() const { return m_wizard; }
    bool PageEnabled(int Page) const;
    int CurrentPage() const;

    // The controls (owned by the dialog).
    QStackedWidget *NoteBook;
    QTreeWidget *LVGrupy, *LVOperacje;
    QLabel *LWybrano, *LKasy;
    QCheckBox *CBTymczasowa;
    QRadioButton *RBNotWaluta, *RBWaluta, *RBNoAtach, *RBAtach;
    TGridList *GLTypy, *GLWaluty, *GLMagFrom, *GLMagTo, *GLKasy;
    // The lists' private datasets (owned).
    TClientDataSet *cdsTypy() const { return m_types.get(); }
    TClientDataSet *cdsMagFrom() const { return m_from.get(); }
    TClientDataSet *cdsMagTo() const { return m_to.get(); }
    TClientDataSet *cdsKasy() const { return m_cash.get(); }
    TClientDataSet *cdsBanki() const { return m_banks.get(); }

    // Handlers (public for the wizard's events and for tests).
    void UpdateForKind();
    void RefreshPageStates();
    void FillKindsOfGroup(int Group);
    void PrepareCashBankList(int Group);
    void CBTymczasowaClick();
    void RBNotWalutaClick();
    void RBNoAtachClick();
    void WizardValidation(int Page, int &Target, int Kind, bool &Accept);
    void WizardNextClick(int Target);
    void WizardFinishClick();
    void WizardCancelClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildPages();
    void readSources();
    void readSettings();
    void fillGroups(TGroupSet Groups);
    void selectInitialKind();
    void preselectWarehouses();
    void skipSingleChoicePages();
    void setPage(int Page, bool On);
    void finishChoice();
    void pageChanged(int Page);
    int selectedGroup() const;
    static int rowsOf(TDataSet *DataSet);

    TSmartWizard *m_wizard = nullptr;
    std::unique_ptr<TClientDataSet> m_types, m_from, m_to, m_cash, m_banks;
    TDataSet *m_currencies = nullptr;
    std::unique_ptr<TDataSource> m_typesSource, m_currenciesSource, m_fromSource, m_toSource, m_cashBankSource;
    std::function<QString(bool)> m_cashCondition;
    TNgTransact m_params;
    TGroupSet m_groups = 0;
    int m_currentKind = -1;
    int m_chosenType = 0;
    int m_result = -1;
    int m_correctionKind = -1;
    int m_sourceKind = 0;
    int m_cashBankGroup = -1;   // the group the page 7 list was prepared for
    bool m_narrowed = false;
    bool m_kindSetGiven = false;
    bool m_askCurrencyDomestic = false, m_askFvToPz = false, m_askFvToWz = false;
};

// The full choice: the kind chosen (0..111), or -1 when the user cancelled
// or no cash desk or bank may be used. Params take the choices only on OK.
int ExecuteRodzajOperacjiDlg(TNgTransact &Params, TGroupSet Groups, const TKindSet &Kinds);
// The choice among the kinds of a set, Kind preselected: the kind taken, or
// -1 when cancelled (Params and Kind untouched then).
int ExecuteRodzajOperacjiFromSetDlg(TNgTransact &Params, int &Kind, const TKindSet &Kinds);
