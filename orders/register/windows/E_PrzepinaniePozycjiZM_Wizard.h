#pragma once
// TEPrzepinaniePozycjiZM_Wizard "Przepinianie niezrealizowanych pozycji w
// zamówieniach": the positions of an order that nothing realised yet,
// grouped by their order, then the open order of the counterparty they go
// to; Finish tells what the server moved (TEPrzepinaniePozycji_Wizard over
// TOrdersMove). The server's rows are dropped whichever way the wizard ends.

#include "trade/exports/windows/E_PrzepinaniePozycji_Wizard.h"

class TEPrzepinaniePozycjiZM_Wizard : public TEPrzepinaniePozycji_Wizard {
    Q_OBJECT
public:
    static inline const QString WizardCaption = QStringLiteral("Przepinianie niezrealizowanych pozycji w zamówieniach");
    explicit TEPrzepinaniePozycjiZM_Wizard(const QString &OrderGUID, QWidget *owner = nullptr);

    [[nodiscard]] TClientDataSet *Destinations() const { return Targets(); }
};

// Creates, prepares and runs the wizard; true when it finished.
bool ExecutePrzepinaniePozycjiZM(const QString &OrderGUID);
