#pragma once
// A list of rows read from the server in which the user ticks some (its check
// column "Checked"), for actions run over a chosen set of warehouses, goods
// and the like.

#include <QString>
#include <QStringList>

// The values of KeyField of the rows ticked in the list SQL reads (a column
// "Checked" holding '0' or '1' among its columns; the Hidden fields are not
// shown), in the list's order. Confirmed says whether the user accepted the
// list; empty when cancelled or nothing ticked.
QStringList ChooseTickedKeys(const QString &Caption, const QString &SQL, const QString &KeyField,
                             const QStringList &Hidden, bool &Confirmed);
