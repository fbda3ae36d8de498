// Fuzz target: a report template's XML. What the reader takes must be
// written and read again to the same file; a template error is an answer.

#include "tests/fuzz/FuzzInput.h"

#include "report/ReportTemplate.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    TReportTemplate t;
    try {
        t = TReportTemplate::LoadFromXml(FuzzBytes(Data, Size), QStringLiteral("fuzz.xml"));
    } catch (const ERepTemplateError &) {
        return 0;
    }
    // Read, so it must write and read back as itself.
    const QByteArray written = t.ToXml();
    if (TReportTemplate::LoadFromXml(written).ToXml() != written)
        std::abort();
    return 0;
}
