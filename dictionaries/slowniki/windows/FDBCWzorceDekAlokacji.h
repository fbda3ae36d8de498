#pragma once
// TFDBCWzorceDek_alokacji: the register of the allocation templates of the
// active year: the dictionary window with "Wykonaj wybraną" (the current
// template's run with its preview), "Wykonaj zanaczone" (the runs of the
// checked templates, the current one when none is checked) and "Klonuj
// pozycję" in "Dane", on the extra tool bar and in the grid's menu. The
// runs are the bookkeeping area's (IAllocationCommands).

#include "dictionaries/slowniki/windows/FDBCSlowniki.h"

class TDBPlacesWzorceDek_Alokacji;

class TFDBCWzorceDek_alokacji : public TFDBCSlowniki {
    Q_OBJECT
public:
    explicit TFDBCWzorceDek_alokacji(TDBPlacesWzorceDek_Alokacji *place, QWidget *owner = nullptr);

    QAction *ActionAutoPrzeksiegowanie, *ActionPrzeksiegowanieWybranych, *ActionCloneCurrentRec;

private:
    void runSelected();
    void runMarked();
    TDBPlacesWzorceDek_Alokacji *m_templates;
};
