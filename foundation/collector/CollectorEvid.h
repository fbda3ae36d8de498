#pragma once
// The data collector: a hand-held device that records codes (barcodes or
// serial numbers) with quantities, and the evidence, an in-memory record set
// into which a device's records are read.
//
// ICollectorDevice is what the evidence reads; TDeviceCollectorEvidPersist
// is the base of the devices (it opens nothing: a serial device has no
// implementation here); TSLCollectorEvidDev reads its records from a text
// file, a record a line ("code" or "code;quantity;..."). The program keeps
// one such device, TestCollectorDevice(), over "TestCollector.txt" in the
// current folder, for the whole run.
//
// TCollectorEvidPersist owns its dataset `Data` (text fields Param0 to
// Param15); TCollectorEvidCodeQuantity adds Code and Quantity, taken from
// the columns CodeColumn and QuantityColumn of each record.

#include "core/Currency.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class TClientDataSet;

// A record as a device gives it: one entry per column, an entry without a
// value left empty.
using TCollectorValues = std::vector<std::optional<QString>>;

class ICollectorDevice {
public:
    virtual ~ICollectorDevice() = default;
    // False when the device offers no data (no device, no file).
    virtual bool OpenDevice() = 0;
    virtual void CloseDevice() = 0;
    virtual void ResetDevice() = 0;
    virtual void GetDeviceText(QString &Text) = 0;
    // Fills Values[0..HighIndex] with the next record's columns; true when a
    // record was read. End becomes true once no record is left.
    virtual bool ReadRecord(TCollectorValues &Values, int HighIndex, bool &End) = 0;
};

// The base of the devices: opens nothing, reads nothing. The serial
// port's settings are kept for a device on a port (none is implemented).
class TDeviceCollectorEvidPersist : public ICollectorDevice {
public:
    QString Port = QStringLiteral("Com1");
    QString BoundRate = QStringLiteral("9600");
    QString DataBits = QStringLiteral("8");
    QString StopBits = QStringLiteral("1");
    QString Parity = QStringLiteral("N");
    int TimeOut = 200;

    bool OpenDevice() override { return false; }
    void CloseDevice() override {}
    void ResetDevice() override {}
    void GetDeviceText(QString &Text) override { Text.clear(); }
    bool ReadRecord(TCollectorValues &Values, int HighIndex, bool &End) override;
};

// The device of a text file: a line without ";" is a code with quantity
// "1"; a line with ";" gives its fields in order.
class TSLCollectorEvidDev : public TDeviceCollectorEvidPersist {
public:
    explicit TSLCollectorEvidDev(const QString &FileName = QString()) : DeviceFileName(FileName) {}

    QStringList Lines;
    int LinePosition = 0;
    QString DeviceFileName;

    // Loads the file's lines; false when the file does not exist.
    bool OpenDevice() override;
    bool ReadRecord(TCollectorValues &Values, int HighIndex, bool &End) override;
};

// The program's file device over "TestCollector.txt" (relative to the
// current folder); lives for the whole run.
TSLCollectorEvidDev &TestCollectorDevice();

// The evidence: the records of one reading. Reading again empties it first.
class TCollectorEvidPersist {
public:
    static constexpr int ParamCount = 16;

    TCollectorEvidPersist();
    virtual ~TCollectorEvidPersist();

    // The device to read; not owned. Null reads nothing.
    ICollectorDevice *Device = nullptr;

    // The records; owned.
    [[nodiscard]] TClientDataSet *Data() const { return m_data.get(); }

    // Reads every record of Device into Data; true when the device was
    // read. A device that cannot be opened shows the error "Brak kolektora
    // danych" and leaves Data empty; no device reads nothing.
    bool ReadFromDevice();
    // Empties Data and leaves it open.
    void Clear();
    // Appends a record: Param<i> from each entry that holds a value, up to
    // Param15 (entries beyond are ignored); then AfterRecord; then posted.
    bool AddRecord(const TCollectorValues &Values, int HighIndex);

    static inline const QString NoCollectorMessage = QStringLiteral("Brak kolektora danych");

protected:
    // Construction's hooks: the fields of Data (Param0..Param15; a
    // subclass adds its own after them), then their display (every field
    // hidden).
    virtual void DefineFields();
    virtual void SetupFields();
    // Called for each appended record before it is posted.
    virtual void AfterRecord() {}

    // Makes Data afresh, defines its fields and opens it. Each class's
    // constructor calls it, so that Data has that class's fields.
    void Init();

private:
    std::unique_ptr<TClientDataSet> m_data;
};

// The code-and-quantity evidence: Code from column CodeColumn and Quantity
// from column QuantityColumn (DefaultQuantity when its text is not a
// number), kept with four decimals. A column below 0 is not read.
class TCollectorEvidCodeQuantity : public TCollectorEvidPersist {
public:
    TCollectorEvidCodeQuantity();

    int QuantityColumn = 1;
    int CodeColumn = 0;
    Currency DefaultQuantity = Currency::FromInt(1);

protected:
    void DefineFields() override;
    void SetupFields() override;
    void AfterRecord() override;
};
