#pragma once
// TDHR: the data module of persons and groups for the whole run: the
// persons browse with its clone and counterparty filter, the edit row of
// one person with the handlers that keep it consistent (PESEL, NIP, birth
// date, postal-code masks), the employees' features and position
// classifications, leave plans with the substitutes' collision warning and
// the accounts of a person for outside services. The application makes it
// at start-up (ModuleClasses registers it under its name) and keeps it
// under "DHR"; without a database connection its datasets stay closed.
//
// Passwords of user_account never enter cdsEUserAccount: they are written
// and read through SetUserAccountPassword and UserAccountPassword only, and
// stored enciphered with the station's key (StationSecret).

#include "ui/DataModule.h"

#include <QDate>
#include <functional>
#include <memory>

class TClientDataSet;
class TDataSet;
class TField;
class TFilterConteners;
class TJSQLClientDataSet;
class TShellHR;
class TShellHRClone;
class TShellEHR;
class TShellOsobyZUprawnieniami;
class TShellPotencjalHR;
class TDescribedShell;
class TShellEPotencjalHR;
class TShellEPlanUrlopow;
class TClientDataSetBrowseShell;
class TShellViewsLookupDS;

class TDHR : public TDataModule {
    Q_OBJECT
public:
    explicit TDHR(TComponent *Owner = nullptr);
    ~TDHR() override;

    // The statement id of the employees lacking a feature.
    static constexpr int LackingFeaturesStatement = 42260;
    static const QString DateRangeMessage;
    static const QString LeaveCollisionMessage;
    static const QString LeaveCollisionSecondLine;
    // The root setting that keeps the postal-code masks of a person (default true).
    static const QString PostalCodeMaskSetting;
    // Shown when the counterparty filter's list cannot be read.
    static const QString FilterKontrahErrorMessage;

    TClientDataSet *cdsRes = nullptr, *cdsNis = nullptr;
    TJSQLClientDataSet *cdsHR = nullptr, *cdsHRClone = nullptr, *cdsEHR = nullptr, *cdsOsobyUpr = nullptr,
                       *cdsPotencjalHR = nullptr, *cdsKlasyfStanowisk = nullptr, *cdsEPotencjalHR = nullptr,
                       *cdsEUprawn = nullptr, *cdsEPlanUrlopow = nullptr, *cdsGrupyUsera = nullptr,
                       *cdsEUserAccount = nullptr, *JcdsZestBrakiCech = nullptr;
    // The counterparty filter of person lists (the server's list), read at
    // the first call, not at the module's creation (at 100 000 counterparties
    // it costs the server a good part of a second); nullptr when it could
    // not be read (the user was told). Owned by the module; later calls give
    // the list as last read: RefreshKontrahFilterIfNeeded brings it up to date.
    [[nodiscard]] TClientDataSet *cds_HR_Filter_Kontrah();
    TShellHR *ShellHR = nullptr;
    TShellHRClone *ShellHRClone = nullptr;
    TShellEHR *ShellEHR = nullptr;
    TShellOsobyZUprawnieniami *ShellOsobyUpr = nullptr;
    TShellPotencjalHR *ShellPotencjalHR = nullptr;
    TDescribedShell *ShellKlasyfStanowisk = nullptr;
    TShellEPotencjalHR *ShellEPotencjalHR = nullptr;
    TShellEPlanUrlopow *ShellEPlanUrlopow = nullptr;
    TFilterConteners *FCHR = nullptr, *FCPotencjalHR = nullptr, *FCKlasyfStanowisk = nullptr;
    // The views lookup of the persons browse: its "ID" is the browse's view
    // name, which chooses the counterparty filter ("_" at creation).
    TShellViewsLookupDS *ViewsLookupHR = nullptr;

    // The clock of new user accounts (today).
    std::function<QDate()> Today;

    // The accounts (RecType 0) of the person, without their passwords.
    void OpenUserAccounts(const QString &PersonGUID);
    // No other account has the login.
    bool IsLoginFree(const QString &Login, const QString &AccountGUID);
    // Stores the account's password enciphered by the station; false when
    // the account does not exist, the station's key cannot be had or the
    // statement failed (ErrorText, when given, says why in Polish).
    bool SetUserAccountPassword(const QString &AccountGUID, const QString &Password, QString *ErrorText = nullptr);
    // The account's password deciphered; empty when there is none, or when
    // it was changed or enciphered by another station: then ErrorText, when
    // given, asks for the password again, so an unreadable password is never
    // taken for an empty one.
    QString UserAccountPassword(const QString &AccountGUID, QString *ErrorText = nullptr);
    // The shell of a statement by its id, opened; the caller owns it. Only
    // LackingFeaturesStatement has one.
    std::unique_ptr<TClientDataSetBrowseShell> CreateStatementShell(int StatementId);
    // Reads the counterparty filter list again when the server says it
    // changed or when it holds no rows (or none was read yet).
    void RefreshKontrahFilterIfNeeded();

    // The handlers of the person's edit row (wired on every open of cdsEHR).
    void NrPeselChange(TField *Field);
    void NrNIPChange(TField *Field);
    void DataUrodzeniaChange(TField *Field);
    // The leave's start or end changed: a reversed range is corrected, a
    // collision with the substitutes' leaves is warned about.
    void UrlopChange(TField *Field);
    // The postal-code masks of the person's addresses by the setting.
    void ApplyPostalCodeMasks();

private:
    void createComponents();
    void createFilters();
    void setFilterLookUps();
    void wireEvents();
    void openData();
    void setBrowseLabels(TDataSet *DataSet);
    std::unique_ptr<TClientDataSet> m_filterKontrah;
    bool m_inNipChange = false;
    bool m_inLeaveChange = false;
};

// The module of the run; nullptr until it is made or when its creation failed.
TDHR *DHR();
