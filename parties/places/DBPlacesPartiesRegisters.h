#pragma once
// The places of the counterparty and person area that node ids of the main
// window open until their own windows are in the program: the persons and
// groups (1010, the person place TDBPlacesHR), the groups of persons (1030,
// the local groups place TDBPlacesGrupyHR), the contacts and addresses (1005, browse
// only: each contact medium with its owner) and the HR dictionaries
// (positions, position classes, person features and their classes,
// employee categories, parent groups, GUS workplaces), which are edited in
// the one-record editor over their shells. Each opens in the dictionary
// browse window (TFDBCSlowniki). A place whose data module is missing is
// not made, and its node says the module is not available.

class TDBPlacesSlowniki;

// Node ids of the HR dictionaries.
// Node ids of the HR dictionaries: the places whose right keys the rights
// name (positions "PL_SL_STANOWISKA", position classes "PL_SL_KLAS_STANOW",
// employee categories "PL_SL_KATEG_PRACOW", person features and their
// classes), and two of the program's own.
enum THRDictionaryNode : int {
    hrnStanowiska = 5015,
    hrnKlasyStanowisk = 42120,
    hrnKategPracow = 51016,
    hrnCechyHR = 5014,
    hrnKlasyCech = 5052,
    hrnGrupyMacierzyste = 5024,
    hrnMiejZatrGUS = 5025,
};
inline constexpr int PersonsSysId = 1010;
inline constexpr int GroupsSysId = 1030;
inline constexpr int ContactsSysId = 1005;

// The place of a node id of this file (nullptr when not registered).
TDBPlacesSlowniki *PartiesRegisterPlace(int SysId);
void RegisterPartiesRegisterPlaces();
void ReleasePartiesRegisterPlaces();
