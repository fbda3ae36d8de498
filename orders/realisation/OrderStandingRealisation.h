#pragma once
// The batch realisation of standing orders on the server: each chosen order
// realised into its saved document by one call (whole or absent, judged
// there), then the problems the calls left for the session, read once.
// Every call goes through the edit copy's connection, whose session holds
// the copies and the problems; a refusal of the whole call (no session, an
// open transaction) raises the database layer's error.

#include <QString>
#include <QStringList>
#include <functional>

struct TStandingOrder {
    QString GUID, Number;
};

struct TStandingOutcome {
    bool Realised = false;
    QString Document;
};

class TOrderStandingRealisation {
public:
    // "Realizacja zamówień - problemy": the caption of the problems' text.
    static const QString ProblemsCaption;

    // The order realised into a new document of the given braced key.
    static TStandingOutcome RealiseOne(const QString &DocumentGUID, const QString &OrderGUID);
    // The problems of this session's realisations not read yet, one line
    // each (empty when none); reading takes them.
    static QString TakeProblems();
    // Every order in turn, each under a new key; Step is told the order's
    // place (from 1) before its call. The saved documents' keys.
    static QStringList RealiseAll(const QList<TStandingOrder> &Orders,
                                  const std::function<void(int Index, const TStandingOrder &Order)> &Step = {});
};
