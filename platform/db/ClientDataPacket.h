#pragma once
// The bridge between a client dataset's content and a data packet: field
// types to packet field types and back, and the rows with their change
// states. The client dataset's Data, XMLData, files and streams go through
// it (ClientDataSetPackets.cpp).

#include "db/ClientDataSet.h"
#include "db/DataPacket.h"

// The packet description of a column: fieldtype, SUBTYPE, WIDTH, DECIMALS
// and the attribute flags. Raises EDataPacketError for a type that a packet
// cannot carry.
TPacketField PacketFieldOf(const TClientDataContent::Column &column);
TClientDataContent::Column ColumnOfPacketField(const TPacketField &field);

// A modified record's changes row carries the whole record in the packet;
// reading it back, the values equal to its old row become Empty again
// (unchanged), so the content comes back as it went out.
TDataPacket ContentToPacket(const TClientDataContent &content);
TClientDataContent PacketToContent(const TDataPacket &packet);
