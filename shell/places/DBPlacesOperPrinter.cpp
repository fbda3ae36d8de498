#include "places/DBPlacesOperPrinter.h"

#include "places/EPrintersOper.h"

#include "services/ScreenApplication.h"
#include "settings/RegistryWin.h"

#include <QPrinterInfo>

using namespace Qt::StringLiterals;

const QString OperPrintersKey = u"Software\\Tarnik\\PRINTERS\\OPERACJE"_s;

namespace {

const QString LinesValue = u"SL"_s;

QString codeOf(const QString &line) { return line.section(u';', 0, 0); }

}   // namespace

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
    for (const QString &line : text.split(u'\n', Qt::SkipEmptyParts))
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    return lines;
}

void TDBPlacesOperPrinter::WriteLines(const QStringList &Lines)
{
    RegistryWin()->WriteString(HKEY_CURRENT_USER, OperPrintersKey, LinesValue, Lines.join(u'\n'));
}

int TDBPlacesOperPrinter::GetPrinterIndex(const QString &OperationCode)
{
    try {
        QStringList lines = ReadLines();
        for (const QString &line : std::as_const(lines))
            if (codeOf(line).compare(OperationCode, Qt::CaseInsensitive) == 0) {
                bool ok = false;
                const int index = line.section(u';', 1, 1).toInt(&ok);
                return ok ? index : -1;
            }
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
    WriteLines(dialog.Lines());
    return true;
}

TDBPlacesOperPrinter *PlaceOperPrinter()
{
    static TDBPlacesOperPrinter place;
    return &place;
}
