#pragma once
// Which program and build run where: the build's compile information, the
// database version, the comparison of the running program file with a newer
// copy waiting in the "new" subfolder, the start page address and the
// diagnostic report. The maker's services are reached only at addresses the
// settings give (empty by default); what cannot be reached is said so.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class TSQLConnection;

// The value of the build's compile information ("COMPILE_SIGN",
// "COMPILE_KONTRSYMBOL", "COMPILE_DATE", "CVS_DATE", ...); empty for any
// other key. "COMPILE_DATE" is the program file's time "yyyy-MM-dd hh:mm:ss".
QString GetCompileInfo(const QString &Key);
// The client's symbol and name of the build; "DEMO" stands for the default client.
QString GetClientSymbol();
QString GetClientName();

// The version numbers of a file, each "a.b.c.d". Program files here carry no
// version resource: the running program's file has the application's
// version (as file and product version), any other file none. Mode -1 sets
// Text to the file version; any other mode appends "FileVersion: ..." and
// "ProductVersion: ..." to Text, each on a line of its own (CR LF), and
// leaves it as it is for a file without a version.
void GetFileVersionText(const QString &File, int Mode, QString &Text);
// The program's name, " wersja z dnia: ", its file's date and time, " /NU" and
// the builder's sign in brackets.
QString GetProgramVersionText();
// The file's date and time "yyyy-MM-dd hh:mm:ss"; empty when it does not exist.
QString FileDateTimeText(const QString &File);

// "nr" of the database's wersja; -1 when it cannot be read.
int GetDatabaseVersion(TSQLConnection &Connection);

// The file's modification time; invalid when it does not exist.
QDateTime FileModifiedTime(const QString &File);
// True when both exist and Other is later (to the millisecond); false on any error.
bool IsFileNewer(const QString &Current, const QString &Other);
// The file of the same name in the "new" subfolder of its folder.
QString NewProgramFile(const QString &ProgramFile);
// IsFileNewer of the program file and its copy in "new".
bool IsUpdateWaiting(const QString &ProgramFile);

// What the update window shows: the message and the change-log address
// (empty: no browser panel).
struct TUpdateNotice {
    QString Message;
    QString Address;
};
// Compares the two files to the minute; nothing when a file is missing, or
// when they are equal and ShowWhenEqual is off. ServiceAddress is the
// version service's address from the settings (empty: no change log).
std::optional<TUpdateNotice> CompareProgramFiles(const QString &Current, const QString &New, bool ShowWhenEqual,
                                                 const QString &ServiceAddress);
// Whether the update window shows its browser panel for the address.
bool UpdateWindowShowsBrowser(const QString &Address);

// The start page: Url (the setting "Start WebPage", or "WebCRM" when the
// CRM page is on) with the program's parameters appended when it is not
// "about:blank" and holds a "?", "aste" or one of the maker's hosts.
struct TStartPageContext {
    QString Url;
    QStringList MakerHosts;
    QString ProgramCode;
    QString UserLogin;
    QString ClientSymbol;
    QString FileAge;
};
QString GetStartPageURL(const TStartPageContext &Context);

// The workstation's row in workstations: made when missing, then its name
// and note renewed.
void UpdateWorkstationRecord(TSQLConnection &Connection, const QString &MacAddress, const QString &ComputerName,
                             const QDateTime &Now);

// The workstation's memory in kilobytes (-1: not read): physical memory
// (MemTotal, MemAvailable), swap as the page file, the commit limit as the
// virtual memory (free: the limit less what is committed), and the load in
// per cent of the physical memory in use.
struct TMemoryStatus {
    int MemoryLoad = -1;
    qint64 TotalPhys = -1, AvailPhys = -1, TotalPageFile = -1, AvailPageFile = -1, TotalVirtual = -1,
           AvailVirtual = -1;
};
TMemoryStatus ReadMemoryStatus();
// The version of the MariaDB client library the program runs with.
QString GetClientLibraryVersion();

// What the diagnostic report reads; each source may be left empty and is
// then reported as not read.
struct TDiagnosticSources {
    QString ProgramFile;
    QString UserFullName;
    QString UserLogin;
    QString ConnectionName, DataBase, HostName, DriverName;
    // -1: the database version could not be read.
    int DatabaseVersion = -1;
    QString ReportsFolder;   // the folder of report templates ("New" beside it)
    std::function<QStringList()> PrinterNames;
};
// Sections: "MAIN", "SYSTEM", "SQL", "RTF", "SCREEN", "PRINTERS", "DLL";
// an empty name gives each once, in that order, each after a line of
// dashes and its header; any other name gives an empty text. Lines end with "\r\n".
QString BuildDiagnosticReport(const QString &Section, const TDiagnosticSources &Sources);

// The maker's information page: downloaded from Address (the information
// page's address from the settings), kept as "zelto_tmp.txt" in the
// program's cache folder and read as lines. For "SQLVersion" the value of
// the line "SQL=..." (the reference database version), for any other key
// the whole text. Empty when there is no address, the address is not
// http(s), or the page cannot be read within TimeoutMs (the reason is
// logged). Blocks until the download ends.
QString GetServerInfo(const QString &Key, const QString &Address, int TimeoutMs = 10000);

// A picture of the whole screen through the screen service: without a file
// name a fresh file in the emptied temporary folder "Kelt_Prn"; with
// AskOpen the user may open its folder. Path is the file written; false
// when nothing was written. Kind is kept for callers that pass one.
bool TakeScreenshot(int Kind, const QString &FileName, bool AskOpen, QString &Path);
