/*
 * Fills the dialog's settings record from the arguments and returns it by value; the record holds
 * its own copies, so the caller's strings and variants need not outlive it.
 */
#include "parties/commaddr/CommAdrDlgRec.h"

TCommAdrDlgRec MakeCommAdrDlgRec(bool Flag1, bool Flag2, const QVariant &Value, const QString &Text1,
                                 const QString &Text2, const QString &Text4, const QString &Text5,
                                 const QVariant &Data1, const QVariant &Data2, const QVariant &Data3)
{
    TCommAdrDlgRec r;
    r.Flag1 = Flag1;
    r.Flag2 = Flag2;
    r.Value = Value;
    r.Text1 = Text1;
    r.Text2 = Text2;
    r.Text4 = Text4;
    r.Text5 = Text5;
    r.Data1 = Data1;
    r.Data2 = Data2;
    r.Data3 = Data3;
    return r;
}
