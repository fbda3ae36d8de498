#pragma once
// TETestAlokacji: the preview of an allocation run before it is written:
// four read-only pages, the balance sets A, B and C (their grouped segments
// and category values and four turnovers) and the lines of the posting
// ("&4 Wynik": account, side, amount, categories) with their WN and MA sums.
// OK writes the posting, Cancel writes nothing.

#include "ui/Form.h"

#include "ledger/allocation/AllocationRun.h"

class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;

class TETestAlokacji : public TDialogForm {
    Q_OBJECT
public:
    static inline const QString CaptionText = QStringLiteral("Automatyczne przeksięgowanie - podgląd");
    TETestAlokacji(const TAllocationPreview &Preview, QWidget *owner = nullptr);

    QTabWidget *Pages;
    QTableView *GridA, *GridB, *GridC, *GridWynik;
    QLabel *LSums;
    QPushButton *BOk, *BCancel;
};

// The account as the chart shows it ("*|5|01" as "5-01").
QString AllocationAccountText(const QString &Stored);
