/*
 * Chains field settings behind a dataset's AfterOpen handler; calls stack, so a caption given by a
 * later call wins.
 */
#include "datasets/FieldCaptions.h"

#include "db/DataSet.h"
#include "db/Field.h"

#include <QString>

void SetFieldCaptionsOnOpen(TDataSet *DataSet, std::vector<TFieldCaption> Captions)
{
    if (!DataSet)
        return;
    // The closure owns the list but not the texts: Field and Caption are plain pointers that must
    // outlive the handler.
    const auto apply = [Captions = std::move(Captions)](TDataSet *d) {
        for (const TFieldCaption &c : Captions) {
            TField *f = d->FindField(QString::fromLatin1(c.Field));
            if (!f)
                continue;
            if (c.Caption)
                f->SetDisplayLabel(QString::fromUtf8(c.Caption));
            if (c.Width > 0)
                f->SetDisplayWidth(c.Width);
            if (!c.Visible)
                f->SetVisible(false);
        }
    };
    TDataSetNotifyEvent previous = DataSet->AfterOpen;
    DataSet->AfterOpen = [previous, apply](TDataSet *d) {
        if (previous)
            previous(d);
        apply(d);
    };
    if (DataSet->Active())
        apply(DataSet);
}
