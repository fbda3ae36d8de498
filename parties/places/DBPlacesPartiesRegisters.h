#pragma once
// The places of the counterparty and person area that node ids of the main
// window open until their own windows are in the program: the persons and
// groups (1010, browse only), the contacts and addresses (1005, browse
// only: each contact medium with its owner) and the HR dictionaries
// (positions, position classes, person features and their classes,
// employee categories, parent groups, GUS workplaces), which are edited in
// the one-record editor over their shells. Each opens in the dictionary
// browse window (TFDBCSlowniki). A place whose data module is missing is
// not made, and its node says the module is not available.

class TDBPlacesSlowniki;

// Node ids of the HR dictionaries.
enum THRDictionaryNode : int {
    hrnStanowiska = 5011,
    hrnKlasyStanowisk = 5012,
    hrnKategPracow = 5013,
    hrnCechyHR = 5014,
    hrnGrupyMacierzyste = 5015,
    hrnMiejZatrGUS = 5016,
    hrnKlasyCech = 5052,
};
inline constexpr int PersonsSysId = 1010;
inline constexpr int ContactsSysId = 1005;

// The place of a node id of this file (nullptr when not registered).
TDBPlacesSlowniki *PartiesRegisterPlace(int SysId);
void RegisterPartiesRegisterPlaces();
void ReleasePartiesRegisterPlaces();
