#pragma once
// TDSlowniki: the data module of the general dictionaries of the whole
// program: countries, cities, districts and communes, payment methods and
// kinds, price classes, units, cash desks, the firm's banks, bank
// definitions, warehouses, interest tables, forwarding entries, brands,
// correction reasons, tax offices, guarantees, VAT registers, document
// kinds, vehicles, distinguishing marks, feature classes, statuses kept in
// primary dictionaries and a few fixed lists in memory.
//
// The application makes it at start-up (ModuleClasses registers it) and
// keeps it under "DSlowniki". Its creation makes the datasets and shells,
// showing its steps on the start-up splash, has the legal interest tables
// read at their first use and opens the currency data
// (TDWaluty::AssignDBWaluty) when that module exists (the currency look-ups
// of many registers read its list); a failure of the currency data is shown
// and the creation goes on.
// The warehouses and the cash desks are read at creation (their places work
// out the user's rights from their rows at registration); no start needs
// the other dictionaries' rows, so each is read at its first use: DataSet
// opens it when asked, and a window or place opens it through its shell
// (OpenIfClosed), with the same statement and rows as an open at creation
// gave.
//
// Every dataset is owned by the module and found by its name (DataSet); the
// editable ones have a browse shell (Shell), owned by the module too.

#include "ui/DataModule.h"

#include <QHash>
#include <functional>
#include <memory>
#include <vector>

class TClientDataSet;
class TClientDataSetBrowseShell;
class TDataSet;
class TField;
class TFilterConteners;
class TJSQLClientDataSet;
class TPersistentDataSetShell;
class TShlMagazyny;
struct TBankAccountVerificationRec;

class TDSlowniki : public TDataModule {
    Q_OBJECT
public:
    // The title of the brands' choice.
    static inline const QString ChooseBrandsTitle = QStringLiteral("Wybierz marki pasujące do tego towaru");
    // The splash lines of the creation's steps.
    static const QStringList SplashLines;
    // Place ids of the activity log.
    static constexpr int PlacePlatnosc = 5300, PlacePojazdy = 5330, PlaceJednostki = 5900, PlaceKasy = 5700,
                         PlaceBanki = 5800, PlaceMagazyny = 5500, PlaceEOdsetki = 5910, PlaceWyrozniki = 5555,
                         PlaceRejestryVat = 2019, PlaceERachBankowe = 5220;
    // The one filter of the banks: active accounts only.
    static inline const QString BankFilterActiveOnly = QStringLiteral("Tylko aktywne");
    // Data actions of cdsMagazynyRunData.
    static constexpr int ActionNew = 17, ActionEdit = 18, ActionDelete = 19, ActionApply = 26, ActionCancel = 27;

    explicit TDSlowniki(TComponent *Owner = nullptr);
    ~TDSlowniki() override;

    // The dataset of that component name ("cdsKraje", "CDS_WOJ", ...),
    // opened at its first ask when it is one the module reads (a failed
    // first open is logged, the dataset stays closed and the next ask tries
    // again); nullptr when the module has none. Owned by the module.
    TClientDataSet *DataSet(const QString &Name) const;
    // True while a dataset the module reads has not been opened at a first
    // ask yet (neither through DataSet nor through its shell).
    bool IsWaitingForFirstUse(const QString &Name) const;
    // The shell over the dataset of that name; nullptr when it has none.
    // Not opened here: its users open it (OpenIfClosed) when they read it.
    TClientDataSetBrowseShell *Shell(const QString &DataSetName) const;
    TShlMagazyny *ShlMagazyny() const;
    // The filters of the banks (owned by the module), attached to their shell.
    TFilterConteners *FCBanki() const;
    // The names of the module's datasets, in the order they were made.
    QStringList DataSetNames() const;

    // Reopens the tree dictionary for the dictionary id.
    void OpenTreeDict(int Id);
    // Lets the user tick the brands of a good: List is a ";" list of names;
    // the dialog opens with the listed brands ticked; when confirmed the
    // ticked brands are appended to the names that are no brands and the
    // list joined with ";" again. False (List unchanged) when cancelled.
    bool ChooseBrands(QString &List);
    // The field LabelInfo1 of the dataset, followed by the tranche's name
    // ("   \"Transza - <name>\"") when its transza_zamow is a listed tranche.
    QString GetTrancheLabel(TDataSet *DataSet) const;
    // The JPK flags of the document kind (every flag for -1).
    TClientDataSet *OpenJPKFlags(int Kind);
    // Accepted and left alone (a module may offer its own dictionary here).
    void EditDictionary(TDataSet *, int, const QString &) {}
    // Checks the counterparty's account on the company-data service and
    // stores the answer on the account's row (TBankAccountVerifier); the
    // result's date and status. Raises only for a database error.
    void VerifyBankAccount(int Idn, const QString &KontrGUID, const QString &Number,
                           TBankAccountVerificationRec &Result);
    // The warehouses' data actions: 17 and 18 edit the current warehouse in
    // the record editor, 19 deletes it, 26 applies, 27 cancels.
    void cdsMagazynyRunData(int Action);

    // The ticked-rows choice over a shell with a title; true when confirmed.
    // The framework's choice dialog by default.
    std::function<bool(TPersistentDataSetShell *, const QString &)> ChooseChecked;
    // The record editor over a shell with a title; true when saved. The
    // dictionaries' windows' editor by default (DictionaryWindows(); without
    // them nothing is edited).
    std::function<bool(TPersistentDataSetShell *, const QString &)> EditRecord;

    // --- Texts of the handlers
    // A payment method's name as shown: "<name> <days> dni" when the name
    // has no "%d" and the days are above 0; with "%d" the days go into the
    // name and any other percent sign stays; the name alone otherwise (and
    // when the name holds another placeholder).
    static QString PaymentNameText(const QString &Name, int Days);
    // Info1 and Info2 of a forwarding entry from the texts of its kind,
    // transport type and payment (the last two only for a kind not 0).
    static void ForwardingInfo(int Kind, const QString &KindText, const QString &TransportText,
                               const QString &PaymentText, QString &Info1, QString &Info2);
    // "TAK" for a non-zero value, else "NIE"; and back: only "NIE" is 0.
    static QString YesNoText(int Value);
    static int YesNoValue(const QString &Text);

private:
    void create();
    void step(int Line);
    // The dataset of the name without opening it.
    TClientDataSet *find(const QString &Name) const;
    // The shell's dataset is opened through the shell at its first ask.
    void openAtFirstUse(TClientDataSetBrowseShell *Shell);
    // The shell's dataset is opened at creation (a failure stops it).
    void openNow(TClientDataSetBrowseShell *Shell);
    void openPending(const QString &Key) const;
    TJSQLClientDataSet *makeDataSet(const QString &Name, const QString &SQL, bool Open);
    TClientDataSet *makeList(const QString &Name);
    TClientDataSetBrowseShell *attach(TJSQLClientDataSet *DataSet, std::unique_ptr<TClientDataSetBrowseShell> Shell,
                                      const QString &Alias, const QString &Key, const QString &DefaultSQL,
                                      int LogPlace, bool Open);
    TClientDataSetBrowseShell *genericShell(TJSQLClientDataSet *DataSet, const QString &Key, bool Open,
                                            int LogPlace = 0, const QString &DefaultSQL = QString());
    void defineFields();
    // Captions of the fields the statements give (set on every open).
    void labelFields();
    void defineForwardingFields(TDataSet *DataSet, bool WithForwarder);
    void defineBankFields(TJSQLClientDataSet *DataSet);
    void defineCashDeskFields(TJSQLClientDataSet *DataSet);
    void defineBankAccountFields(TJSQLClientDataSet *DataSet, bool Editing);
    void createBankFilters(TClientDataSetBrowseShell *Banks);
    void fillFixedLists();

    std::vector<std::unique_ptr<TClientDataSet>> m_dataSets;
    std::vector<std::unique_ptr<TClientDataSetBrowseShell>> m_shells;
    QHash<QString, TClientDataSet *> m_byName;
    QHash<QString, TClientDataSetBrowseShell *> m_shellByName;
    // The first opening of each dataset read at its first ask, by lower-case
    // name; taken when it runs.
    mutable QHash<QString, std::function<void()>> m_firstOpen;
    QStringList m_names;
    TFilterConteners *m_fcBanki = nullptr;
};

// The module of the run; nullptr until it is made or when its creation failed.
TDSlowniki *DSlowniki();
