// Fuzz target: a data packet (XML or binary). What a reader takes must be
// written in both formats and read again; a packet error is an answer.

#include "tests/fuzz/FuzzInput.h"

#include "db/DataPacket.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    TDataPacket p;
    try {
        p = TDataPacket::FromBytes(FuzzBytes(Data, Size));
    } catch (const EDataPacketError &) {
        return 0;
    }
    try {
        const QByteArray xml = p.ToXml();
        if (TDataPacket::FromBytes(xml).ToXml() != xml)
            std::abort();
        (void)TDataPacket::FromBytes(p.ToBinary());
    } catch (const EDataPacketError &e) {
        std::fprintf(stderr, "read, but refused when written: %s\n", qPrintable(e.Message()));
        std::abort();
    }
    return 0;
}
