#pragma once
// The control files' verification window: one grid over a view's rows with
// a footer row of the view's sums under their columns, the grid's layout
// stored under "FDBC_JPK" + the view's window key, the view's caption as
// its title. Shown modally; the view keeps the rows.

#include "tax/jpk/JpkStatement.h"

#include "bases/F_DBChild.h"

class TFDBC_JPK : public TFDBChild {
    Q_OBJECT
public:
    explicit TFDBC_JPK(QWidget *owner = nullptr);

    // The window over the view, modally; freed when it closes.
    static void ShowView(TJpkView &View);
    // The window over the view, not shown (owned by the caller): the pictures' tests.
    static std::unique_ptr<TFDBC_JPK> Make(TJpkView &View);
};
