#pragma once
// TEDziennikNarast: the cumulative journal of a period (TShellDziennikNarast)
// with its three pairs of totals: carried forward from the fiscal year's
// first day, the period's, and their sum. "Drukuj" ends it with OK (the
// caller prints), "Zamknij" without.

#include "ledger/entries/ShellDziennikNarast.h"

#include <QDialog>

class QLabel;
class QPushButton;
class TFGridList;

class TEDziennikNarast : public QDialog {
    Q_OBJECT
public:
    // "%s (%s %d) - %s": title, the year's name on prints, the year, the filters.
    static QString CaptionText(const QString &YearName, int Year, const QString &Filters);
    TEDziennikNarast(TShellDziennikNarast *Shell, int Year, QWidget *parent = nullptr);

    TFGridList *FGL = nullptr;
    QLabel *LCarried = nullptr, *LPeriod = nullptr, *LTotal = nullptr;
    QLabel *WN_BO = nullptr, *MA_BO = nullptr, *WN_S = nullptr, *MA_S = nullptr, *WN_Total = nullptr, *MA_Total = nullptr;
    QPushButton *BtnDrukuj = nullptr, *BtnZamknij = nullptr;
};

// Shows the journal modally at nearly the screen's size; true on "Drukuj".
bool ShowCumulativeJournalDialog(TShellDziennikNarast *Shell, int Year);
