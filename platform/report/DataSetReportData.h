#pragma once
// The rows of a dataset for a report: the visible records in the dataset's
// order, read through record peeks, so the dataset's cursor, state and data
// sources stay as they are and no event fires while the report prepares.
// The dataset is not owned and must stay open while the report prepares.

#include "report/Report.h"

class TDataSet;
class TField;

class TDataSetReportData : public IReportData {
public:
    explicit TDataSetReportData(TDataSet *DataSet);
    ~TDataSetReportData() override;
    void First() override;
    void Next() override;
    bool Eof() const override;
    bool HasField(const QString &Field) const override;
    Variant Value(const QString &Field) const override;
    QString DisplayText(const QString &Field) const override;
    QByteArray Bytes(const QString &Field) const override;

private:
    TField *field(const QString &Name) const;
    void peek();
    TDataSet *m_dataSet;
    int m_position = 0;
    struct TPeek;
    std::unique_ptr<TPeek> m_peek;
};
