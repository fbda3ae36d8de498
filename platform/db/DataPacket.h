#pragma once
// The data packet of a client dataset, apart from any dataset: its field
// descriptions, its rows with their change state and the order of the
// changes. It reads and writes the XML packet (DATAPACKET Version="2.0")
// and our own binary packet, and is what Data, the XML text and the files
// and streams of a client dataset go through.
//
// Rows carry whole records. A change is a row of the packet: an inserted
// row (state 4), a new version of an earlier row (state 8, Previous naming
// the version it replaces, which has state 1 when it is the old row),
// or a deleted row (state 2, holding the record as it was before its
// changes). ChangeLog lists the changes in the order they were made.
//
// Reading never trusts its input: anything malformed or truncated raises
// EDataPacketError and yields no packet.

#include "core/Exceptions.h"
#include "core/Variant.h"

#include <QByteArray>
#include <QPair>
#include <QString>
#include <QStringList>
#include <vector>

class QIODevice;

TARNIK_EXCEPTION(EDataPacketError, EDatabaseError)

enum TDataPacketFormat { dfBinary, dfXML, dfXMLUTF8 };

// Row states as the packet writes them.
enum TPacketRowState : int {
    prsUnmodified = 0,
    prsOriginal = 1,
    prsDeleted = 2,
    prsInserted = 4,
    prsModified = 8,
};

// How a field's values are held in the packet (and in Variants).
enum class TPacketValueKind {
    Text,       // string, string.uni: a text
    Integer,    // i1, i2, i4, ui1, ui2: int
    Int64,      // i8, ui4, ui8: int64
    Float,      // r8, r4: double
    Fixed,      // fixed, fixedFMT: Currency (a double above 4 decimals)
    Boolean,    // boolean
    Date,       // date: TDateTime without time
    Time,       // time: TDateTime without date
    DateTime,   // datetime, SQLdateTime
    Memo,       // bin.hex with SUBTYPE Text, WideText, Formatted...: a text
    Blob,       // bin.hex with any other subtype: bytes (see BlobToVariant)
};

struct TPacketField {
    QString Name;
    QString FieldType;   // "string", "i4", "bin.hex", ...
    QString SubType;     // "Text", "Binary", "Money", "Autoinc", ...
    int Width = 0;       // texts and fixed numbers
    int Decimals = 0;    // fixed numbers
    bool Required = false;
    bool ReadOnly = false;
    bool Hidden = false;
    int ProvFlags = -1;   // provider flags; -1 when the packet gives none
    // Further FIELD attributes and PARAM children, kept as they came.
    QList<QPair<QString, QString>> Attributes;
    QList<QPair<QString, QString>> Params;

    TPacketValueKind ValueKind() const;
    // Whether the field type is one the packet knows.
    static bool IsKnownType(const QString &fieldType);
};

struct TPacketRow {
    int State = prsUnmodified;
    std::vector<Variant> Values;   // one per field; Null for no value
};

struct TPacketChange {
    int Row = -1;        // index in Rows
    int Previous = -1;   // index in Rows of the version a modification replaces; -1 for none
    int State = 0;       // prsInserted, prsModified or prsDeleted
};

class TDataPacket {
public:
    std::vector<TPacketField> Fields;
    // Packet parameters (PARAMS attributes) other than the change log.
    QList<QPair<QString, QString>> Params;
    std::vector<TPacketRow> Rows;
    std::vector<TPacketChange> ChangeLog;

    // Raises EDataPacketError when the rows, the changes or the fields do not
    // fit together (used before writing and after reading).
    void Validate() const;

    QByteArray ToXml() const;   // UTF-8 text
    QString ToXmlText() const;
    QByteArray ToBinary() const;
    QByteArray ToBytes(TDataPacketFormat format) const;

    static TDataPacket FromXml(const QByteArray &xml);
    static TDataPacket FromXmlText(const QString &xml);
    static TDataPacket FromBinary(const QByteArray &bytes);
    // Either format, told apart by the first bytes.
    static TDataPacket FromBytes(const QByteArray &bytes);
    static bool IsBinaryPacket(const QByteArray &bytes);

    // Files: written whole through a temporary file, so a failed save
    // leaves the old file; dfBinary unless the name ends in ".xml".
    void SaveToFile(const QString &fileName) const;
    void SaveToFile(const QString &fileName, TDataPacketFormat format) const;
    static TDataPacket LoadFromFile(const QString &fileName);
    void SaveToStream(QIODevice &stream, TDataPacketFormat format) const;
    // Reads the stream to its end.
    static TDataPacket LoadFromStream(QIODevice &stream);

    // The value of a field read from its text in the XML packet, and back.
    static Variant ValueFromXml(const TPacketField &field, const QString &text);
    static QString ValueToXml(const TPacketField &field, const Variant &value);
    // A value brought to the kind the field holds (raises on a bad value).
    static Variant Coerce(const TPacketField &field, const Variant &value);
};

// Bytes of a blob in a Variant: a text holding one character per byte, the
// way the record store keeps them.
Variant BlobToVariant(const QByteArray &bytes);
QByteArray VariantToBlob(const Variant &value);
