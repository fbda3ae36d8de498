#pragma once
// TDSlownikiHR: the data module of the HR dictionaries: positions with their
// classes, features and classifications, person feature classes and
// features, employee categories, parent groups and GUS workplaces, with the
// four small in-memory lists their columns look up. The application makes
// it at start-up (ModuleClasses registers it under its name) and keeps it
// under "DSlownikiHR"; the splash shows each step. Without a database
// connection the datasets stay closed.

#include "ui/DataModule.h"

#include <memory>

class TClientDataSet;
class TFilterConteners;
class TJSQLClientDataSet;
class TShellEStanowiskaPo;
class TShellKlasyStanowisk;
class TDescribedShell;
class TShellKlasyCech;
class TClientDataSetBrowseShell;
class TField;

class TDSlownikiHR : public TDataModule {
    Q_OBJECT
public:
    explicit TDSlownikiHR(TComponent *Owner = nullptr);
    ~TDSlownikiHR() override;

    // The statement of the GUS workplaces list.
    static const QString MiejZatrGUSSQL;

    // The datasets and shells, owned by the module.
    TClientDataSet *CDS_Check = nullptr, *CDS_Bool = nullptr, *CDS_Serwis = nullptr, *CDS_MiastoWies = nullptr;
    TJSQLClientDataSet *cdsStanowiska = nullptr, *cdsEStanowiska = nullptr, *cdsEStanowiskaPo = nullptr,
                       *cdsKlasyStanowisk = nullptr, *cdsCechyStanowisk = nullptr, *cdsCechyHR = nullptr,
                       *cdsKlasyCech = nullptr, *cdsKategPracow = nullptr, *cdsGrupyMacierzyste = nullptr,
                       *cdsMiejZatrGUS = nullptr, *cdsEMiejZatrGUS = nullptr;
    TDescribedShell *ShellStanowiska = nullptr;
    TDescribedShell *ShellEStanowiska = nullptr;
    TShellEStanowiskaPo *ShellEStanowiskaPo = nullptr;
    TShellKlasyStanowisk *ShellKlasyStanowisk = nullptr;
    TDescribedShell *ShellCechyStanowisk = nullptr;
    TDescribedShell *ShellCechyHR = nullptr;
    TShellKlasyCech *ShellKlasyCech = nullptr;
    TDescribedShell *ShellKategPracow = nullptr;
    TDescribedShell *ShellGrupyMacierzyste = nullptr;
    TClientDataSetBrowseShell *ShellMiejZatrGUS = nullptr;
    TDescribedShell *ShellEMiejZatrGUS = nullptr;
    TFilterConteners *FCCechyHR = nullptr, *FCStanowiska = nullptr, *FCCechyStanowisk = nullptr,
                     *FCKategPracow = nullptr;

    // "TAK" for a non-zero value, else "NIE"; the text "NIE" stores 0, any other 1.
    static QString YesNoText(const TField *Field);
    static void SetYesNoText(TField *Field, const QString &Text);
    // A GUS workplace: its short name from the name while empty; the county,
    // voivodeship, TERYT symbol and town or village of its commune.
    void MiejZatrGUSNazwaChange(TField *Field);
    void MiejZatrGUSGminaChange(TField *Field);

    // The feature classes as the list of the filters of a feature class:
    // idn and nazwa_klasy shown, ma_date1, ma_date2, tekst_data1 and
    // tekst_data2 hidden (the classes' own dataset keeps its columns); read
    // on first use, nullptr without a connection.
    TClientDataSet *KlasyCechLookUp();

private:
    void fillLists();
    void createShells();
    void openShells();
    void wireEvents();
    void setFilterLookUps();
    std::unique_ptr<TClientDataSet> m_klasyCechLookUp;
};

// The module of the run; nullptr until it is made or when its creation failed.
TDSlownikiHR *DSlownikiHR();

// Shows the step's text on the start-up splash, when there is one.
void HRSplashStep(const QString &Text);
