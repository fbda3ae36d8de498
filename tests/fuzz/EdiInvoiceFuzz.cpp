// Fuzz target: the texts of a document as the EDI invoice file and the
// e-invoice file name take them. The input's parts (split at 0x1E) become
// the header's, a position's and the payer's values in turn; the file must
// always be well formed XML that reads back the texts without control
// characters, and the file names must stay plain names in their folder.

#include "tests/fuzz/FuzzInput.h"

#include "trade/exports/DocumentExports.h"
#include "trade/exports/EdiInvoice.h"

#include <QXmlStreamReader>

#include <cstdio>
#include <cstdlib>

namespace {

const char *const HeaderNames[] = {"nrdokfin", "datawystaw", "kontrodbierajacy", "W_ulica", "W_nazwamiasta",
                                   "W_zipcode", "kontrPanstwo", "GLN", "nrdokmag", "rodzaj", "WalutaStr"};
const char *const PositionNames[] = {"towrnazwa", "towrsymb", "kod_kreskowy", "ilosc", "wartnet", "wartvat",
                                     "idnvat", "pkwiu", "nrzamwkontr", "EDI_index"};
const char *const PayerNames[] = {"GLN", "nip", "nazwa", "ulica", "NazwaMiasta", "zipcode", "Kraj"};

[[noreturn]] void finding(const char *what, const QString &detail)
{
    std::fprintf(stderr, "%s: %s\n", what, qPrintable(detail));
    std::abort();
}

void checkFileName(const QString &Name)
{
    if (Name.contains(u'/') || Name.contains(u'\\') || Name.startsWith(u'.') || Name.size() > 130)
        finding("file name leaves its folder or is too long", Name);
    for (QChar c : Name)
        if (c.unicode() < 0x20)
            finding("control character in a file name", Name);
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    const QStringList parts = FuzzText(Data, Size).split(QChar(0x1E));
    TEdiInvoiceData d;
    TEdiRow position;
    qsizetype i = 0;
    const auto next = [&] { return i < parts.size() ? parts[i++] : QString(); };
    for (const char *name : HeaderNames)
        d.Header.Set(QLatin1String(name), next());
    for (const char *name : PositionNames)
        position.Set(QLatin1String(name), next());
    for (const char *name : PayerNames)
        d.Payer.Set(QLatin1String(name), next());
    d.CounterpartySymbol = next();
    d.SellerNip = next();
    d.Positions << position << position;
    d.VatTable.insert(position.Integer(QStringLiteral("idnvat")), {position.Number(QStringLiteral("wartnet")), 1});

    const QByteArray file = EdiInvoiceText(d);
    QXmlStreamReader r(file);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isCharacters())
            for (QChar c : r.text())
                if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
                    finding("control character in the file", r.text().toString());
    }
    if (r.hasError())
        finding("the EDI file is not well formed", r.errorString());
    checkFileName(EdiInvoiceFileName(d.CounterpartySymbol, d.Header.Text(QStringLiteral("nrdokfin"))));
    checkFileName(TDocumentExports::KsefFileName(d.Header.Text(QStringLiteral("nrdokfin"))));
    return 0;
}
