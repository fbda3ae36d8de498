#pragma once
// TFDBCWyborKonkretnejInstancji: "Wybór konkretnej instancji", the choice
// among the instances a scanned code may name; rows found by an old code
// (do_poprwaki 0) are painted red, rows whose present code is to be
// corrected in the window text colour.

#include "dialogs/EDBChoice.h"

class TFDBCWyborKonkretnejInstancji : public TEDBChoice {
    Q_OBJECT
public:
    explicit TFDBCWyborKonkretnejInstancji(QWidget *owner = nullptr);

    // The window run modally over the rows; true on OK (the rows then
    // stand on the chosen one).
    static bool ShowInstanceChoice(TDataSet *rows, int width, int height);
};
