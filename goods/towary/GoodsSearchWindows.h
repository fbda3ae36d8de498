#pragma once
// The dialogs the goods place's searches ask the window layer for: the
// name-segment pattern dialog and the instance choice window. The goods
// windows' registration installs them; without them the pattern is typed
// and the instance is chosen in the general choice dialog.

#include "services/ServiceRegistry.h"

class QString;
class TDataSet;

class IGoodsSearchWindows {
public:
    virtual ~IGoodsSearchWindows() = default;
    // "Podaj szukany wzorzec" with the name segments: true on OK, the
    // pattern then composed of them.
    virtual bool AskSegmentPattern(QString &pattern) = 0;
    // "Wybór konkretnej instancji" over the rows (their current row chosen
    // on OK).
    virtual bool ChooseInstance(TDataSet *rows, int width, int height) = 0;
};

inline IGoodsSearchWindows *GoodsSearchWindows() { return Services::Get<IGoodsSearchWindows>(); }
