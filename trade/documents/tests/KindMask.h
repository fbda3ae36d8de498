#pragma once
// A kind's number mask as a test sets it: on the server, which numbers a
// saved document by its kind's mask, and in the program's kinds, which show
// and preview it. Admin is a connection of an owner's account (the kinds'
// table is the administrator's).

#include "trade/documents/OperKinds.h"

#include "db/SqlConnection.h"

#include <QString>

inline void SetKindMask(TSQLConnection &Admin, int Kind, const QString &Mask, bool Internal = false)
{
    (Internal ? OperKinds()[Kind].mask_wewn : OperKinds()[Kind].mask) = Mask;
    Admin.ExecuteDirect(QStringLiteral("UPDATE operdoc SET %1 = %2 WHERE rodzaj = %3")
                            .arg(QLatin1String(Internal ? "mask_wewn" : "mask"), Admin.QuotedString(Mask))
                            .arg(Kind));
}
