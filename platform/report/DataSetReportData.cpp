/*
 * Walks a dataset's records by a position of its own: First and Next move the position and take a
 * peek at the record there, and the reading methods return a field's value only while that peek is
 * valid, otherwise an empty one.
 */
#include "report/DataSetReportData.h"

#include "db/DataSet.h"
#include "db/Field.h"

// Wraps the nested peek type, so the header needs only a forward declaration of TDataSet.
struct TDataSetReportData::TPeek {
    TPeek(TDataSet &dataSet, int position) : Peek(dataSet, position) {}
    TDataSet::TRecordPeek Peek;
};

TDataSetReportData::TDataSetReportData(TDataSet *DataSet) : m_dataSet(DataSet) {}
TDataSetReportData::~TDataSetReportData() = default;

void TDataSetReportData::peek()
{
    // The old peek is given up before a new one is taken, so two never overlap; past the last
    // record none is left.
    m_peek.reset();
    if (!Eof())
        m_peek = std::make_unique<TPeek>(*m_dataSet, m_position);
}

void TDataSetReportData::First()
{
    m_position = 0;
    peek();
}

void TDataSetReportData::Next()
{
    ++m_position;
    peek();
}

bool TDataSetReportData::Eof() const
{
    return !m_dataSet || !m_dataSet->Active() || m_position >= m_dataSet->RecordCount();
}

TField *TDataSetReportData::field(const QString &Name) const { return m_dataSet ? m_dataSet->FindField(Name) : nullptr; }

bool TDataSetReportData::HasField(const QString &Field) const { return field(Field) != nullptr; }

Variant TDataSetReportData::Value(const QString &Field) const
{
    const TField *f = field(Field);
    return f && m_peek && m_peek->Peek.Valid() ? f->AsVariant() : Variant();
}

QString TDataSetReportData::DisplayText(const QString &Field) const
{
    const TField *f = field(Field);
    if (!f || !m_peek || !m_peek->Peek.Valid())
        return QString();
    return f->IsBlob() ? f->AsString() : f->DisplayText();
}

QByteArray TDataSetReportData::Bytes(const QString &Field) const
{
    const TField *f = field(Field);
    return f && m_peek && m_peek->Peek.Valid() ? f->AsBytes() : QByteArray();
}
