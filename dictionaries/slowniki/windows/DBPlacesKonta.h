#pragma once
// TDBPlacesKonta: the place of the chart of accounts (5600). It works on
// the chart service (PlanKontServices.h): the active year's accounts, their
// editor and dialogs belong to bookkeeping, which installs its chart; until
// then the place says there is no chart and chooses nothing.
//
// Every choice of an account through the place ends on an analytic account
// (dl_potomka 0): OK on a synthetic one says so and shows the window again.
// It is also the one road by which other modules check, make and choose the
// accounts of an object such as a counterparty; those accounts are made by
// the server procedure fk_konta_tools, whose answer is ErrNo, Msg,
// SymbolKonta and LastKontoGUID. Symbols and names reach the server as
// literals escaped by the connection.

#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"

#include <functional>

class TDataSet;
class TField;

class IDBPlacesKonta {
public:
    virtual ~IDBPlacesKonta() = default;
    // Chooses an analytic account for the field (its symbol); the field's
    // dataset goes into Edit. Nothing without a field.
    virtual void ChooseAnalyticAccountForField(TField *Field) = 0;
    virtual bool ChooseSettlementGroup(QString &AccountGUID) = 0;
    // Makes the object's account: with a parent symbol the next one under
    // it (or, with the setting "Tworzenie_kont_z_Analityki_kontrah" and an
    // analytic part, the account symbol|analytic when missing); without one
    // under the settlement group the user chooses, telling him why when the
    // server refuses. Symbol takes the new account's stored symbol.
    virtual bool CreateObjectAccount(const QString &ObjectGUID, int ObjectIdn, const QString &ObjectName,
                                     const QString &Analytic, QString &Symbol, const QString &ParentSymbol) = 0;
    virtual bool ShowObjectAccounts(const QString &ObjectGUID, int ObjectIdn, const QString &ObjectName,
                                    const QString &Analytic) = 0;
    // Whether the account is there and analytic (made when Create is set).
    virtual bool CheckAnalyticAccount(const QString &Symbol, bool Create, const QString &ObjectGUID) = 0;
    // Whether the account is there in the year (0: the active one); made
    // when it is missing and Create is set.
    virtual bool EnsureAccount(const QString &Symbol, int Year, bool Create, const QString &ObjectGUID) = 0;
    virtual void ChooseAccountInTree(const QString &StartGUID, QString &AccountGUID) = 0;
    virtual bool ChooseAccountIntoField(TDataSet *DataSet, const QString &FieldName, const QString &StartSymbol) = 0;
    // The setting "Format opisu w kontach kontrahenta" (section "FK",
    // "<%s> %n %m") with the first %s, %n, %m and %u replaced by the
    // counterparty's symbol, nazwa, NazwaMiasta and ulica.
    virtual void FormatCounterpartyAccountDescription(TDataSet *Counterparty, QString &Text) = 0;
    // The counterparty's accounts dialog; the symbol of the account chosen.
    virtual void ChooseCounterpartyAccount(const QString &KontrGUID, QString &Symbol) = 0;
};

class TDBPlacesKonta : public TDBPlacesSlowniki, public IDBPlacesKonta {
    Q_OBJECT
public:
    static constexpr int PlaceId = 5600;
    static inline const QString Caption = QStringLiteral("Plan kont FK");
    static inline const QString ChoiceErrorContext = QStringLiteral("Plan kont: GUI_Choice");
    static inline const QString SettlementGroupCaption = QStringLiteral("Wybierz zespół rozrachunkowy");
    static inline const QString DescriptionSetting = QStringLiteral("Format opisu w kontach kontrahenta");
    static inline const QString AnalyticSetting = QStringLiteral("Tworzenie_kont_z_Analityki_kontrah");
    // "Wybrane konto :"<symbol_fmt>"\rnie jest kontem analitycznym!..."
    static QString NotAnalyticMessage(const QString &SymbolFmt);

    TDBPlacesKonta();

    // The window shown in a mode; its modal result. TFDBCSlowniki over the
    // chart by default (the accounts' variant of the dictionary window);
    // tests put their own.
    std::function<int(int Mode, const QString &Caption)> ShowChartWindow;

    // Shown again and again until it closes with anything but OK or on an
    // analytic account; a cancel goes back to the account current before.
    int GUI_ShowDictionary(int Mode, const QString &Caption) override;
    bool GUI_Browse() override;
    bool GUI_Choice(Variant &Key, const QString &Caption) override;
    TPersistentDataSetShell *GetEditShell() override;
    // EditRecord of the chart's edit shell (the current key for an empty
    // one); true unless that action was aborted (read after it).
    bool OpenEditShell(const Variant &Key, int Mode, const Variant &Context, int Option) override;
    bool GUI_ExecuteEditor() override;
    bool GUI_Edit(const Variant &Key, int Mode, const Variant &Context, int Option) override;
    void *GetExtraInterface() override { return static_cast<IDBPlacesKonta *>(this); }

    void ChooseAnalyticAccountForField(TField *Field) override;
    bool ChooseSettlementGroup(QString &AccountGUID) override;
    bool CreateObjectAccount(const QString &ObjectGUID, int ObjectIdn, const QString &ObjectName,
                             const QString &Analytic, QString &Symbol, const QString &ParentSymbol) override;
    bool ShowObjectAccounts(const QString &ObjectGUID, int ObjectIdn, const QString &ObjectName,
                            const QString &Analytic) override;
    bool CheckAnalyticAccount(const QString &Symbol, bool Create, const QString &ObjectGUID) override;
    bool EnsureAccount(const QString &Symbol, int Year, bool Create, const QString &ObjectGUID) override;
    void ChooseAccountInTree(const QString &StartGUID, QString &AccountGUID) override;
    bool ChooseAccountIntoField(TDataSet *DataSet, const QString &FieldName, const QString &StartSymbol) override;
    void FormatCounterpartyAccountDescription(TDataSet *Counterparty, QString &Text) override;
    void ChooseCounterpartyAccount(const QString &KontrGUID, QString &Symbol) override;

private:
    // The shell of the chart installed now (bookkeeping may come later).
    TPersistentDataSetBrowseShell *chartShell();
    // ErrNo of a fk_konta_tools call; 2 when it answers no row.
    int callTools(const QString &Action, const QString &Symbol, int Year, const QString &ObjectGUID,
                  const QString &Text1, const QString &Text2, const QString &Text3, QString *Msg = nullptr,
                  QString *SymbolKonta = nullptr, QString *LastGUID = nullptr);
};

// The place of the run (nullptr when it is not registered).
TDBPlacesKonta *PlaceKonta();
