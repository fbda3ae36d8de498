#pragma once
// The places of the counterparty and person area that node ids of the main
// window open: the persons and groups (1010, the person place TDBPlacesHR,
// whose node shows the persons register merged into the main window), the
// groups of persons (1030, the local groups place TDBPlacesGrupyHR), the
// contacts and addresses (1005, browse only: each contact medium with its
// owner) and, through RegisterHRPlaces (DBPlacesSlownikiHR.h), the HR
// dictionaries. A place whose data module is missing is not made, and its
// node says the module is not available.

class TDBPlacesSlowniki;

inline constexpr int PersonsSysId = 1010;
inline constexpr int GroupsSysId = 1030;
inline constexpr int ContactsSysId = 1005;

// The place of a node id of this file or of the HR places (nullptr when
// not registered).
TDBPlacesSlowniki *PartiesRegisterPlace(int SysId);
void RegisterPartiesRegisterPlaces();
void ReleasePartiesRegisterPlaces();
