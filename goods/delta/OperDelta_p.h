#pragma once
// What the stock checker's files share: a position as the check reads it,
// field reads that tolerate fields a dataset lacks, and the dialogs.

#include "goods/delta/D_OperDelta.h"

#include "db/DataSet.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcOperDelta)

// Keys sent in one statement when loading stock rows and order lines: a few
// statements even for thousands of goods.
inline constexpr qsizetype OperDeltaKeysPerStatement = 1000;

// One version (current or previous) of a position.
struct TDOperDelta::TVersion {
    int Kind = 0;
    TStockDirection Direction = sdNone;
    QString Towr, Nazwa, Symb, GuidZm, GuidDostawy;
    double Ilosc = 0;
    bool Usluga = false, Draft = false;
    int ZMag = 0, DoMag = 0, Reserve = 0, IdnMagazyn = 0, MagTyp = 0;
};

struct TDOperDelta::TPosition {
    TUpdateStatus Status = usUnmodified;   // deleted also for a quantity set to zero
    TBookmark Bookmark;
    QString GUID, IdnOper;
    int LP = 0;
    TVersion Cur, Prev;
    bool AffectsStock = false;
    int Reaction = 0;
    QString Description;
};

// The positions dataset walked or changed by the checker: its filter off
// and its controls disabled for the scope, its record and filter restored.
class TOperDeltaPositionsWalk {
public:
    explicit TOperDeltaPositionsWalk(TDataSet *positions);
    ~TOperDeltaPositionsWalk();
    TOperDeltaPositionsWalk(const TOperDeltaPositionsWalk &) = delete;
    TOperDeltaPositionsWalk &operator=(const TOperDeltaPositionsWalk &) = delete;

private:
    TDataSet *m_ds;
    bool m_filtered;
    TBookmark m_mark;
};

// A field's current (or old) value; Null/0/"" when the dataset has no such field.
Variant OperDeltaValue(const TDataSet *ds, const char *name, bool old);
int OperDeltaInt(const TDataSet *ds, const char *name, bool old);
double OperDeltaNumber(const TDataSet *ds, const char *name, bool old);
QString OperDeltaText(const TDataSet *ds, const char *name, bool old);
// A date field as "yyyy-MM-dd" (empty for none).
QString OperDeltaDate(const TDataSet *ds, const char *name);

// The dialogs (goods/delta/windows/E_TowaryDelta.cpp, E_OperDelta.cpp).
bool ShowStockShortageReport(TDOperDelta &delta);
bool ShowStockNotebook(TDOperDelta &delta);

// Display texts of the report.
QString OperDeltaStatusText(int status, double ilosc);
QString OperDeltaReactionText(int reaction);
