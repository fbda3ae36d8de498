#pragma once
// TRDefaultPresentRep: the printouts of no business area (what
// NewPresentRep(PresentRepDefault) gives):
//  - "ZELTO_WAZENIE", the weighing sheet of the weighing lists,
//    asked for with the weighing row's number (its IDN as text): three
//    parts of fr_zelto_fv_spec('SPEC29', <IDN>, '', '', <part>) under
//    "frxDBUniversalOne" (also "frDBNg", "frxDBNalepki",
//    "frxDBTowrPres_UniversalOne", "frxDBTowrPres_UniversalTwo"),
//    "frxDBUniversalTwo" and "frxDBUniversalThree";
//  - "SL_ZLEC_KOSZTOWE", the cost statement of a job order, which needs the
//    cost orders' statements: the user is told it is not available yet.
// The first section's statements CALL1..CALL3 fill "frDBTowrCallValue",
// "frDBTowrCallValue2" and "frDBTowrCallValue3" for either scenario. Any
// other scenario prints nothing.
//
// Variables: Firma (the firm's name), V_Scenario, V_UserName (the logged
// person), V_DataWykonania and V_NumerMagazynu (empty); a section
// parameter of a variable's name overrides its answer.

#include "printing/presenter/AreaPresentRep.h"

inline const QString WeighingScenario = QStringLiteral("ZELTO_WAZENIE");
inline const QString JobOrderCostScenario = QStringLiteral("SL_ZLEC_KOSZTOWE");

class TRDefaultPresentRep : public TRAreaPresentRep {
public:
    TRDefaultPresentRep();
    void RepGetValue(const QString &Name, Variant &Value) override;
    bool GetReportValue(const QString &Name, Variant &Value) override;

protected:
    bool ActivateData() override;
};
