#include "collector/CollectorEvid.h"

#include "services/ScreenApplication.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"

#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <cmath>

bool TDeviceCollectorEvidPersist::ReadRecord(TCollectorValues &, int, bool &End)
{
    End = true;
    return false;
}

bool TSLCollectorEvidDev::OpenDevice()
{
    LinePosition = 0;
    Lines.clear();
    QFile file(DeviceFileName);
    if (DeviceFileName.isEmpty() || !file.exists())
        return false;
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&file);
        while (!in.atEnd())
            Lines << in.readLine();
    }
    return true;
}

bool TSLCollectorEvidDev::ReadRecord(TCollectorValues &Values, int HighIndex, bool &End)
{
    if (End)
        return false;
    if (LinePosition >= Lines.size()) {
        End = true;
        return false;
    }
    if (int(Values.size()) < HighIndex + 1)
        Values.resize(HighIndex + 1);
    const QString line = Lines.at(LinePosition);
    if (!line.contains(u';')) {
        Values[0] = line;
        if (HighIndex >= 1)
            Values[1] = QStringLiteral("1");
    } else {
        const QStringList fields = line.split(u';');
        for (int i = 0; i < fields.size() && i <= HighIndex; ++i)
            Values[i] = fields.at(i);
    }
    ++LinePosition;
    End = LinePosition >= Lines.size();
    return true;
}

TSLCollectorEvidDev &TestCollectorDevice()
{
    static TSLCollectorEvidDev device(QStringLiteral("TestCollector.txt"));
    return device;
}

TCollectorEvidPersist::TCollectorEvidPersist()
{
    Init();
}

TCollectorEvidPersist::~TCollectorEvidPersist() = default;

void TCollectorEvidPersist::Init()
{
    m_data = std::make_unique<TClientDataSet>();
    DefineFields();
    m_data->CreateDataSet();
    SetupFields();
}

void TCollectorEvidPersist::DefineFields()
{
    m_data->IndexDefs().Clear();
    for (int i = 0; i < ParamCount; ++i)
        m_data->FieldDefs().Add(QStringLiteral("Param%1").arg(i), ftString, 250);
}

void TCollectorEvidPersist::SetupFields()
{
    for (int i = 0; i < m_data->FieldCount(); ++i)
        m_data->Fields()[i]->SetVisible(false);
}

void TCollectorEvidPersist::Clear()
{
    m_data->EmptyDataSet();
    if (!m_data->Active())
        m_data->Open();
}

bool TCollectorEvidPersist::AddRecord(const TCollectorValues &Values, int HighIndex)
{
    m_data->Append();
    for (int i = 0; i <= HighIndex && i < int(Values.size()) && i < ParamCount; ++i)
        if (Values[i])
            m_data->FieldByName(QStringLiteral("Param%1").arg(i))->SetAsString(*Values[i]);
    AfterRecord();
    m_data->Post();
    return true;
}

bool TCollectorEvidPersist::ReadFromDevice()
{
    if (!Device)
        return false;
    Clear();
    constexpr int high = ParamCount - 1;
    TCollectorValues values(ParamCount);
    if (!Device->OpenDevice()) {
        ScreenError(NoCollectorMessage);
        return false;
    }
    bool end = false;
    while (!end) {
        std::fill(values.begin(), values.end(), std::nullopt);
        if (Device->ReadRecord(values, high, end))
            AddRecord(values, high);
    }
    Device->CloseDevice();
    return true;
}

TCollectorEvidCodeQuantity::TCollectorEvidCodeQuantity()
{
    Init();
}

void TCollectorEvidCodeQuantity::DefineFields()
{
    TCollectorEvidPersist::DefineFields();
    Data()->FieldDefs().Add(QStringLiteral("Code"), ftString, 250);
    Data()->FieldDefs().Add(QStringLiteral("Quantity"), ftFloat);
}

void TCollectorEvidCodeQuantity::SetupFields()
{
    TCollectorEvidPersist::SetupFields();
    TField *code = Data()->FieldByName(QStringLiteral("Code"));
    code->SetVisible(true);
    code->SetDisplayLabel(QStringLiteral("Kod"));
    TField *quantity = Data()->FieldByName(QStringLiteral("Quantity"));
    quantity->SetVisible(true);
    quantity->SetDisplayLabel(QStringLiteral("Ilość"));
}

void TCollectorEvidCodeQuantity::AfterRecord()
{
    const auto column = [this](int index) {
        return Data()->FieldByName(QStringLiteral("Param%1").arg(index))->AsString();
    };
    if (CodeColumn >= 0 && CodeColumn < ParamCount)
        Data()->FieldByName(QStringLiteral("Code"))->SetAsString(column(CodeColumn));
    if (QuantityColumn >= 0 && QuantityColumn < ParamCount) {
        QString text = column(QuantityColumn).trimmed();
        text.replace(u',', u'.');
        bool number = false;
        double quantity = text.toDouble(&number);
        if (!number || !std::isfinite(quantity))
            quantity = DefaultQuantity.ToDouble();
        Data()->FieldByName(QStringLiteral("Quantity"))->SetAsFloat(std::round(quantity * 10000.0) / 10000.0);
    }
}
