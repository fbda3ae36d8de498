#pragma once
// TShellRozrachunki: the browse shell of the receivables and payables list
// (TRozrachunkiStatement) over its client dataset: the view mode, the
// as-of date of modes 4..7 and one payer's filter; the settings it reads
// at every refresh (the bucket bounds, the due-date column, the as-of date
// column) and the logged person's row rights. After each open the bucket
// columns carry their captions ("od 1-30" ...), an empty bucket is hidden,
// and the money columns show two decimals.

#include "settlements/state/RozrachunkiStatement.h"

#include "shells/ClientDataSetBrowseShell.h"

#include <QDate>

class TShellRozrachunki : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    explicit TShellRozrachunki(TComponent *owner = nullptr);

    QDate AsOfDate;
    QString PayerFilterGUID;

    // The options of the next statement (settings, rights, quoting).
    [[nodiscard]] TRozrachunkiOptions Options() const;
    void GetDefaultSQL(QString &sql) override;
    void DataSetAfterOpen(TDataSet *dataSet) override;

    static inline const QString DueDateSetting = QStringLiteral("StrukturaRozrachunkowWgDataPlatnosciOczekiwana");
    static inline const QString AsOfColumnSetting = QStringLiteral("Rozrach_na_dzien_wg_daty");
};
