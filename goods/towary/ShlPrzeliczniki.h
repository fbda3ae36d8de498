#pragma once
// TShlPrzeliczniki: the unit converters of one goods into one output unit
// (przeliczniki): licz_L of the input unit make licz_M of the output unit;
// ilosc_L and ilosc_M are working quantities of a conversion (1 each).

#include "shells/ClientDataSetBrowseShell.h"

class TShlPrzeliczniki : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    explicit TShlPrzeliczniki(TComponent *owner = nullptr);

    // The goods and the output unit the rows belong to; set before a refresh.
    QString TowarGUID;
    int JednWyj = 0;

    void GetDefaultSQL(QString &sql) override;
    void Data_PrepareSQLAfterFilter() override;
    void DataSetNewRecord(TDataSet *dataSet) override;
    void DataSetAfterOpen(TDataSet *dataSet) override;
    // A converter whose numerator or denominator is not above 0 converts
    // nothing (or divides by zero): refused with a message.
    void DataSetBeforePost(TDataSet *dataSet) override;

    // The current row's factor in ten-thousandths (0 for no rows).
    [[nodiscard]] qint64 Factor();
};
