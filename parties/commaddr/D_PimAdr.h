#pragma once
// TDPimAdr: the data module of contact addresses. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DPimAdr".
//
//   cdsMediaTypes      v_pim_media_types: the medium kinds as the server knows them
//   cdsMediaExamples   v_pim_media_examples: the example descriptions of new contacts
//   cdsEKontakty       ShellEPim: single contacts (kontakty, as in TDKontakty)
//   cdsCountryCodes    the country calling codes (PIM_E_Tool 'SELECT_COUNTRY_CODES')
// No start needs the three lists: each is read at its first ask through its accessor
// (MediaTypes, MediaExamples, CountryCodes). Without a database connection the datasets
// stay closed; a list that cannot be read is logged, stays closed and is tried again at
// the next ask.

#include "ui/DataModule.h"

class TJSQLClientDataSet;
class TShellEPim;

class TDPimAdr : public TDataModule {
public:
    explicit TDPimAdr(TComponent *Owner = nullptr);

    // The datasets (owned by the module); the three lists are closed until
    // their accessors below are first asked.
    TJSQLClientDataSet *cdsMediaTypes, *cdsMediaExamples, *cdsEKontakty, *cdsCountryCodes;
    TShellEPim *ShellEPim;

    // The lists, read when first asked.
    TJSQLClientDataSet *MediaTypes();
    TJSQLClientDataSet *MediaExamples();
    TJSQLClientDataSet *CountryCodes();
};

// The module of the run; nullptr until it is made or when its creation failed.
TDPimAdr *DPimAdr();
