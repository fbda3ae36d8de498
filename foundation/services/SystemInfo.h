#pragma once
// Plain routines over the operating system: the workstation's identity on
// the network, starting a program or document and waiting for it, the
// system texts and message boxes of the folder checks, small file and folder
// routines, and the program's folders.
//
// Folders follow the XDG layout: the program folder is the executable's
// (read-only when installed); the data folder is the user's writable
// application data folder (~/.local/share/tarnik), under which the report
// template folders lie (see ReportFiles.h).
//
// The network routines never raise: they answer the failure texts below.

#include "core/DateTime.h"

#include <QString>
#include <QStringList>

// --- Network identity ----------------------------------------------------------

// The official name of the system host name as the name service resolves
// it; "Nieznany" when it cannot be resolved.
QString GetLocalHostName();
// Name as GetLocalHostName; IP the first IPv4 address of the local host
// (empty when it cannot be resolved).
void GetLocalHostNameAndIP(QString &Name, QString &IP);
QString GetLocalIPAddress();
// The computer's short name (at most 15 characters); empty when unknown.
QString GetLocalComputerNameText();
// The first network adapter address as "xx-xx-xx-xx-xx-xx" (lower-case
// hexadecimal); an empty Machine means this computer, the only one asked
// here. Empty when no adapter is listed.
QString GetFirstMACAddress(const QString &Machine);
// GetFirstMACAddress; "Nieznany" when the query fails.
QString GetMACAddressText(const QString &Machine);
// Name: the official name of the system host name; IP: the first address of
// the answer; both "nieznany" when the lookup fails.
void GetHostNameAndIP(QString &Name, QString &IP);
QString GetHostNameText();
QString GetHostIPText();
// "IP: [<ip>], alias:"<name>"".
QString GetHostAliasText();
// For tests: the host name the routines above look up instead of the
// system's (an empty text cannot be resolved); a null text puts the
// system's back.
void SetSystemHostNameOverride(const QString &name);

// --- Programs --------------------------------------------------------------------

// Starts FileName and waits until it ends, without a shell: an executable
// file is started with Parameters split into an argument list (quotes group
// words as in a command line); any other file is handed to the desktop's
// opener ("xdg-open") as one argument, which returns once the document went
// to its program. Window events are processed while waiting, and the wait
// ends when the application quits. A file that cannot be started returns at
// once without a message.
void RunAndWait(const QString &FileName, const QString &Parameters);
// Starts Program with the given arguments (never through a shell), in Folder
// when one is given, and waits for its end as RunAndWait does; answers its
// exit code, or -1 when it could not start or did not end normally.
int RunProgramAndWait(const QString &Program, const QStringList &Arguments, const QString &Folder = QString());
// Lets the busy window repaint and take its cancel click (the screen
// service's guarded processing); nothing else runs inside work.
void RepaintMainAndActiveForm();

// --- System texts and messages -----------------------------------------------

// Numbers of the system texts.
enum : int {
    stCreateFolderQuestion = 4128,   // whether to create a missing folder; %1 the path
    stDeviceNotReady = 4226,         // a device that is not ready; %1 the path
};
// The text of that number with its first "%" followed by a digit made "%s",
// so that it serves as a format with one text argument; empty when none.
QString GetSystemString(int Number);
void SetSystemString(int Number, const QString &Text);
// The application's name ("Tarnik" when it has none).
QString MessageCaption();
// A box with Text, a line break and Detail in the style of Kind (the
// screen service's kinds); answers the button (1 OK, 2 Cancel, 4 Retry,
// 6 Yes, 7 No).
int ShowSystemMessage(const QString &Text, const QString &Detail, int Kind);
// ShowSystemMessage with the system's text for the error number as Detail.
int ShowSystemError(const QString &Text, int ErrorCode, int Kind);

// --- Files and folders --------------------------------------------------------------

// The folder part unchanged; in the name part tab, line feed, carriage
// return, blank, ! # $ % & ' * / : ; < > ? \ | and the double quote become "_".
QString SanitizeFileName(const QString &Path);
// Special folder numbers understood by GetSpecialFolder.
enum : int {
    sfDesktop = 0x0000,
    sfPersonal = 0x0005,
    sfMyMusic = 0x000d,
    sfMyVideo = 0x000e,
    sfFonts = 0x0014,
    sfAppData = 0x001a,
    sfLocalAppData = 0x001c,
    sfInternetCache = 0x0020,
    sfMyPictures = 0x0027,
    sfProfile = 0x0028,
};
// The user's folder of that number (not created); empty for an unknown one.
QString GetSpecialFolder(int FolderId);
// The size in bytes, hidden files included; -1 when there is no such file.
qint64 GetFileSizeByName(const QString &FileName);
// The time of the file's last change; EConvertError for a missing file.
TDateTime GetFileDateTime(const QString &FileName);
// The name part up to its first "." (the whole name without one).
QString FileNameWithoutExt(const QString &FileName);
// Whether the path lies on a file system that can be reached: an absolute
// local path. A relative path or a network path ("//host/...") gives false.
bool CheckDriveReady(const QString &Path);
// Whether the folder exists; a missing one, with Ask, after the question
// (system text 4128) and a Yes, is created.
bool EnsureFolderExists(const QString &Folder, bool Ask);
// CheckDriveReady, then the creation of the one folder level.
bool CreateFolderOnReadyDrive(const QString &Folder);
// Appends Folder + name of every entry of Folder (hidden ones and subfolders
// included, "." and ".." left out) to List; Folder ends with a separator.
void ListFolderFiles(const QString &Folder, QStringList *List);
// Paths have one form only here: Path unchanged.
QString GetLongPathText(const QString &Path);
// The temporary folder (ending with a separator) followed by Subfolder;
// every missing level is created.
QString GetTempSubfolder(const QString &Subfolder);
// Deletes the files of GetTempSubfolder(Subfolder); what cannot be deleted stays.
void ClearTempSubfolder(const QString &Subfolder);

// --- The program's folders ---------------------------------------------------------

// The folder of the running executable, without a trailing separator.
QString ProgramFolder();
// The user's writable data folder of the program, without a trailing
// separator; SetProgramDataFolder replaces it (an empty text restores it).
QString ProgramDataFolder();
void SetProgramDataFolder(const QString &Folder);
