#pragma once
// The preferences packet, exactly as the preferences list creates its
// dataset: the sample the packet and client dataset tests share.

inline const char *const kPreferencesPacket =
    "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
    "<FIELD attrname=\"Name\" fieldtype=\"string\" WIDTH=\"50\"/>"
    "<FIELD attrname=\"Value\" fieldtype=\"string\" WIDTH=\"250\"/>"
    "<FIELD attrname=\"Type\" fieldtype=\"i4\"/>"
    "<FIELD attrname=\"ValueList\" fieldtype=\"bin.hex\" SUBTYPE=\"Text\"/>"
    "<FIELD attrname=\"ValueList2\" fieldtype=\"string\" WIDTH=\"250\"/>"
    "<FIELD attrname=\"EditType\" fieldtype=\"i4\"/>"
    "<FIELD attrname=\"ValueMemo\" fieldtype=\"bin.hex\" SUBTYPE=\"Text\"/>"
    "<FIELD attrname=\"ValueBlob\" fieldtype=\"bin.hex\" SUBTYPE=\"Binary\"/>"
    "<FIELD attrname=\"Adres\" fieldtype=\"string\" WIDTH=\"38\"/>"
    "</FIELDS><PARAMS/></METADATA><ROWDATA></ROWDATA></DATAPACKET>";
