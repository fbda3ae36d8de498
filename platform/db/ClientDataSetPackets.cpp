// The data-packet side of TClientDataSet: Data, XMLData, files and streams.
// A packet is read whole and checked before the dataset is touched, so a
// bad packet leaves the dataset as it was.

#include "db/ClientDataPacket.h"
#include "db/ClientDataSet.h"
#include "core/ScopeGuard.h"

#include <QIODevice>

TDataPacket TClientDataSet::DataPacket() const
{
    CheckActive();
    return ContentToPacket(GetContent(true));
}

void TClientDataSet::SetDataPacket(const TDataPacket &packet)
{
    TClientDataContent content = PacketToContent(packet);
    // Opening the new content may still fail (a value the store refuses):
    // then the former content comes back.
    const bool wasActive = Active();
    TClientDataContent former;
    if (wasActive) {
        CheckBrowseMode();
        former = GetContent(true);
    }
    const TOnFailure restore([&] {
        if (wasActive)
            SetContent(former);
    });
    SetContent(content);
}

Variant TClientDataSet::Data() const
{
    if (!Active())
        return Variant::Null();
    return BlobToVariant(DataPacket().ToBinary());
}

void TClientDataSet::SetData(const Variant &data)
{
    if (!data.HasValue()) {
        Close();
        FieldDefs().Clear();
        return;
    }
    SetDataPacket(TDataPacket::FromBytes(VariantToBlob(data)));
}

QString TClientDataSet::XMLData() const { return DataPacket().ToXmlText(); }

void TClientDataSet::SetXMLData(const QString &xml)
{
    if (xml.trimmed().isEmpty())
        return;
    SetDataPacket(TDataPacket::FromXmlText(xml));
}

void TClientDataSet::SaveToFile(const QString &fileName, TDataPacketFormat format) const
{
    // A name ending in ".xml" is saved as XML whatever the format says.
    if (format == dfBinary && fileName.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive))
        format = dfXML;
    DataPacket().SaveToFile(fileName, format);
}

void TClientDataSet::LoadFromFile(const QString &fileName) { SetDataPacket(TDataPacket::LoadFromFile(fileName)); }

void TClientDataSet::SaveToStream(QIODevice &stream, TDataPacketFormat format) const
{
    DataPacket().SaveToStream(stream, format);
}

void TClientDataSet::LoadFromStream(QIODevice &stream) { SetDataPacket(TDataPacket::LoadFromStream(stream)); }
