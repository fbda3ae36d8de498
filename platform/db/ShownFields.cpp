/*
 * Hides all fields first, then places and shows the listed ones, so unlisted fields end hidden.
 */
#include "db/ShownFields.h"

#include "db/DataSet.h"
#include "db/Field.h"

void ShowOnlyFields(TDataSet &ds, std::span<const TShownField> fields)
{
    for (TField *f : ds.Fields())
        f->SetVisible(false);
    int index = 0;
    for (const TShownField &c : fields) {
        TField *f = ds.FindField(QString::fromUtf16(c.name));
        if (!f)
            continue;
        // Advances for found fields alone, so missing names leave no gaps.
        f->SetIndex(index++);
        f->SetDisplayLabel(QString::fromUtf16(c.label));
        f->SetDisplayWidth(c.width);
        f->SetVisible(true);
    }
}
