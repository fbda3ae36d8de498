#pragma once
// What the dictionaries' windows share: the key column of the tree
// dictionaries and categories and the OK/Anuluj bar of their dialogs.

#include "db/DataSet.h"
#include "db/Field.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QString>

namespace dictionary_windows {

inline const QString GuidField = QStringLiteral("GUID");

// The rows' GUIDs in the data set's order; the data set comes back to its row.
inline QStringList GuidsInOrder(TDataSet *ds)
{
    const QString current = ds->IsEmpty() ? QString() : ds->FieldByName(GuidField)->AsString();
    QStringList order;
    for (ds->First(); !ds->Eof(); ds->Next())
        order << ds->FieldByName(GuidField)->AsString();
    if (!current.isEmpty())
        ds->Locate(GuidField, Variant(current));
    return order;
}

// The dialog's OK (named `okText`) and Anuluj buttons, accepting and rejecting it.
inline QDialogButtonBox *okCancel(QDialog *dialog, const QString &okText = QStringLiteral("OK"))
{
    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    box->button(QDialogButtonBox::Ok)->setText(okText);
    box->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Anuluj"));
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return box;
}

}   // namespace dictionary_windows
