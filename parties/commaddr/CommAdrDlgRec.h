#pragma once

#include <QString>
#include <QVariant>

// The settings of a communication-address dialog of the counterparty editors.
struct TCommAdrDlgRec {
    bool Flag1 = false;
    bool Flag2 = false;
    QVariant Value;
    QString Text1, Text2, Text3, Text4, Text5;
    QVariant Data1, Data2, Data3;   // references or integers the dialog hands back to its caller
};
// The four texts go to Text1, Text2, Text4 and Text5; Text3 stays empty.
TCommAdrDlgRec MakeCommAdrDlgRec(bool Flag1, bool Flag2, const QVariant &Value, const QString &Text1,
                                 const QString &Text2, const QString &Text4, const QString &Text5,
                                 const QVariant &Data1, const QVariant &Data2, const QVariant &Data3);
