#pragma once
// Corrections that give back to a customer what one return document
// (kind 70, "MG ZW") took back (zelto_korekty_do_zwr_tools_Tools): the
// server takes each returned goods from the customer's latest sales
// documents and saves one correction per sales document, with the reason
// and the remarks the user gave. Every argument is bound; a refusal is
// raised with the server's text.

#include <QString>

namespace ReturnCorrectionTools {

inline const QString KeyCreateForReturn = QStringLiteral("NG.CREATE.for.1.ZWR");

struct TResult {
    int Made = 0;     // corrections saved
    QString Info;     // what was made and what no sales document held
};

TResult CreateForReturn(const QString &ReturnGuid, const QString &Reason, const QString &Remarks);

}   // namespace ReturnCorrectionTools
