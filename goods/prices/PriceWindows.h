#pragma once
// What the prices' module asks of its windows: the yes/no/all question and
// the choice with check marks over the price classes. The prices' windows
// install it (RegisterGoodsPricesWindows); while none is installed the
// question is asked through the screen service with yes and no only and no
// price class is chosen.

#include "services/ServiceRegistry.h"

class QString;

class IPriceWindows {
public:
    virtual ~IPriceWindows() = default;
    // The question with "&Tak", "&Nie", "Tak na wszystkie" and "Nie na
    // wszystkie" under the caption, Answer preselected; the new answer
    // (TDCenyRabaty::TAnswer; "Anuluj" keeps Answer).
    virtual int YesNoAll(const QString &Caption, const QString &Question, int Answer) = 0;
    // The list choice with check marks over the price classes dictionary;
    // true on OK, the dictionary's rows then marked and standing on the
    // chosen class.
    virtual bool ChoosePriceClasses(const QString &Caption) = 0;
};

// The installed windows; nullptr when none are.
inline IPriceWindows *PriceWindows() { return Services::Get<IPriceWindows>(); }
