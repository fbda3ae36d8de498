#pragma once
// The simplified correction of a stored document's header ("Uproszczona
// korekta danych" and "Uproszczona korekta dat" of the operations
// register): a few header fields read into a private dataset of one row,
// edited there, and written by the server (opng_korekta_uproszczona,
// opng_korekta_uproszczona_dat), which checks the person's right on the
// kind's key and writes the header, the positions' categories or dates and
// the activity-log row in one transaction. No controller, no recalculation.

#include "core/Variant.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class TClientDataSet;
class TDataSet;

struct TOpngSimpleEdit {
    static inline const QString DatesMode = QStringLiteral("EdycjaUproszczonaDat");
    // The fields whose change makes OK write, in the dataset's order.
    static const QStringList RememberedFields;

    // The document's row (GUID, the editable fields and those the dialog
    // shows); empty when there is no such document. Owned by the caller.
    static std::unique_ptr<TClientDataSet> Read(const QString &GUID);
    // The values of RememberedFields now.
    static QList<Variant> Remember(TDataSet *Data);
    // OK writes when a remembered field changed or a category is not 0.
    static bool NeedsWrite(TDataSet *Data, const QList<Variant> &Remembered);

    // The server's answer: Wynik 1 written, 0 no such document, 3 no right.
    struct TAnswer {
        int Wynik = 0;
        QString Komunikat;
        bool Written() const { return Wynik == 1; }
    };
    // The row's fields written; CopyCategories: each category that is
    // neither 0 nor -1 into the positions too (setting
    // "Wymus_przepisywanie_katcol_do_poz", default on, when not given).
    static TAnswer Write(TDataSet *Data, bool CopyCategories);
    static bool CopyCategoriesSetting();
    // The row's three dates written into the header and its positions.
    static TAnswer WriteDates(TDataSet *Data);
};
