#pragma once
// What the program adds around the report engine: finding a template file
// (and registering it in system_files), the standard page footer of every
// scenario report, the report signature, and the station's printers with the
// network addresses of their ports, so that a printer alias follows a network
// printer to whatever name it has on a station.

#include <QString>
#include <vector>

class TReport;
class TReportBand;
class TReportTemplate;

// The full path of a template, picture or RTF file by the program's folder
// rules, registered in system_files when Register (see services/ReportFiles.h:
// the user's report folders, then the templates built into the program).
QString FindReportFile(const QString &FileName, bool ShowMissing, bool Register);

// The width of the template's page between the margins less 2.5 mm, in mm.
double GetUsableWidth(const TReportTemplate &Template);

// Builds the standard page footer in Band, or in the template's band
// "PageFooter1" when Band is nullptr (without one nothing is built): the
// footer text "[FooterText]", the page cell "Strona %s z %s" with the page
// variables (two passes: [Page#] of [TotalPages#], with LocalPageEnum [Page]
// of [TotalPages]; one pass: "Strona [Page]", with LocalPageEnum "Strona
// [Page#]") and the signature "[Report_Signature]" below. The objects are
// taken by name (MFooterText, MPageCell, MReport_Signature) when the band has
// them. Sizes in mm: Top is the objects' top in the band, Width 0 means
// GetUsableWidth. Language is the language of the texts: the page text is
// translated by the language service ("PL", empty or untranslated: Polish).
void BuildPageFooter(TReportTemplate &Template, TReportBand *Band, bool LocalPageEnum, const QString &Language,
                     double Top, double Width = 0);

// The text of [Report_Signature]: the template's file name.
QString GetReportSignature(const TReport &Report);

// One printer of the station.
struct TLocalPrinter {
    QString ServerName;
    QString PrinterName;
    QString PortName;
    QString DriverName;
    QString Location;
    QString Comment;
    QString IPAddress;   // of the port's TCP/IP monitor, empty when it has none
    bool IsDefault = false;
};

// The station's printers. The printers come from the system (Qt's list);
// the port of a printer and the address of a port from the station
// settings file, keys PrintersRegistryKey + the printer's name (value
// "Port") and PortsRegistryKey + the port's name (value "IPAddress") of the
// local machine root (the keys are below). A printer without a stored port has its own name as port.
class TLocalPrinters {
public:
    void Refresh();
    void Clear() { m_items.clear(); }
    // Adds a printer; its port's address is read from the station settings.
    int AddPrinter(const QString &PrinterName, const QString &ServerName, const QString &PortName);
    // The last printer whose port has the address (any case), -1 when none.
    int IndexOfAddress(const QString &Address) const;
    int IndexOfName(const QString &PrinterName) const;
    int Count() const { return int(m_items.size()); }
    const TLocalPrinter &Item(int Index) const { return m_items.at(size_t(Index)); }

private:
    std::vector<TLocalPrinter> m_items;
};

// The program-wide list (made on first use, refreshed by its users).
TLocalPrinters &LocalPrinters();

inline const QString PrintersRegistryKey = QStringLiteral("\\SYSTEM\\CurrentControlSet\\Control\\Print\\Printers\\");
inline const QString PortsRegistryKey =
    QStringLiteral("\\SYSTEM\\CurrentControlSet\\Control\\Print\\Monitors\\Standard TCP/IP Port\\Ports\\");
