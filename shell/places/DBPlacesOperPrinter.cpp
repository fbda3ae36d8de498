/*
 * Keeps the printer of each operation as lines of one text value under the current user's registry
 * key, and answers look-ups by operation. ReadLines and WriteLines carry the whole list, so a
 * change means reading all the lines, altering them and writing all of them back. A look-up can
 * write too, because an operation not found is added to the list, where the dialog then shows it
 * for the user to set.
 */
#include "places/DBPlacesOperPrinter.h"

#include "places/EPrintersOper.h"

#include "services/ScreenApplication.h"
#include "settings/RegistryWin.h"

#include <QPrinterInfo>
#include <QRegularExpression>

#include <stdexcept>

using namespace Qt::StringLiterals;

const QString OperPrintersKey = u"Software\\Tarnik\\PRINTERS\\OPERACJE"_s;

namespace {

const QString LinesValue = u"SL"_s;

}   // namespace

QStringList TDBPlacesOperPrinter::LineFields(const QString &Line)
{
    // Runs of ";" are one separator and empty fields are skipped, so an empty
    // field moves the fields after it one place to the left.
    return Line.split(u';', Qt::SkipEmptyParts);
}

QStringList TDBPlacesOperPrinter::ListPrinters() const
{
    QStringList list;
    const QStringList names = QPrinterInfo::availablePrinterNames();
    for (int i = 0; i < names.size(); ++i)
        list << QString::number(i) + u"   "_s + names[i];
    return list;
}

QStringList TDBPlacesOperPrinter::ReadLines()
{
    const QString text = RegistryWin()->ReadString(HKEY_CURRENT_USER, OperPrintersKey, LinesValue, QString(), false);
    QStringList lines;
    // CR LF is tried before the single characters, so a pair counts as one break; text with bare
    // LF or CR ends reads as well.
    static const QRegularExpression breaks(u"\r\n|\n|\r"_s);
    for (const QString &line : text.split(breaks, Qt::SkipEmptyParts))
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    return lines;
}

void TDBPlacesOperPrinter::WriteLines(const QStringList &Lines)
{
    RegistryWin()->WriteString(HKEY_CURRENT_USER, OperPrintersKey, LinesValue, Lines.join(u"\r\n"_s));
}

int TDBPlacesOperPrinter::GetPrinterIndex(const QString &OperationCode)
{
    try {
        QStringList lines = ReadLines();
        // The last line of the operation wins; descriptions compare exactly.
        for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
            // In "Faktura;2;Biuro" field 0 is compared and field 1 gives 2. A missing field reads
            // as empty text, so a line with a description alone fails the number test.
            const QStringList fields = LineFields(*line);
            if (fields.value(0) != OperationCode)
                continue;
            bool ok = false;
            const int index = fields.value(1).toInt(&ok);
            if (!ok)
                throw std::runtime_error("printer number is not an integer");
            return index;
        }
        // Reached when no line matched; the lines read above are written back with the new one
        // last.
        lines << OperationCode + u";-1;"_s + DefaultPrinterName;
        WriteLines(lines);
        return -1;
    } catch (const std::exception &) {
        ScreenMessage(u"Błąd zapisu lub odczytu z rejestru systemowego!!!\rModuł: "
                      "C_PrinterOper; Proc: GetPrinterIndexFromReg"_s);
        return -1;
    }
}

bool TDBPlacesOperPrinter::EditPrinters()
{
    TEPrintersOper dialog(ReadLines(), QPrinterInfo::availablePrinterNames());
    if (dialog.ShowModal() != mrOk)
        return false;
    // The dialog's lines replace the whole list.
    WriteLines(dialog.Lines());
    return true;
}

TDBPlacesOperPrinter *PlaceOperPrinter()
{
    static TDBPlacesOperPrinter place;
    return &place;
}
