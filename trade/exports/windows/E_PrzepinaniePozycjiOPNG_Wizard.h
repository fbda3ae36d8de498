#pragma once
// TEPrzepinaniePozycjiOpng_Wizard "Przepinianie pozycji do innego
// dokumentu": the positions of a goods receipt note, then the document
// they go to (TEPrzepinaniePozycji_Wizard over TMovePositions).

#include "trade/exports/windows/E_PrzepinaniePozycji_Wizard.h"

class TEPrzepinaniePozycjiOpng_Wizard : public TEPrzepinaniePozycji_Wizard {
    Q_OBJECT
public:
    TEPrzepinaniePozycjiOpng_Wizard(const QString &SourceGuid, const QString &CalcVer, QWidget *owner = nullptr);
};

// Creates, prepares and runs the wizard; its result (true when finished).
bool ExecuteMovePositionsWizard(const QString &SourceGuid, const QString &CalcVer);
