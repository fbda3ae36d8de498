#pragma once
// TFDBCWzorceDekr: the register of the posting templates of the active
// year: the dictionary window with "Klonowanie wzorca dekretacji" in its
// "Dane" menu and the grid's menu, which copies the current template with
// its lines under a new symbol and stands on the copy.

#include "dictionaries/slowniki/windows/FDBCSlowniki.h"

class TDBPlacesWzorceDek;

class TFDBCWzorceDekr : public TFDBCSlowniki {
    Q_OBJECT
public:
    explicit TFDBCWzorceDekr(TDBPlacesWzorceDek *place, QWidget *owner = nullptr);

    QAction *ActionCloneTemplate;

private:
    TDBPlacesWzorceDek *m_templates;
};
