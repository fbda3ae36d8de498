#pragma once
// The resolution of a report template's name to a file in the program's
// report folders, and its registration in table system_files.
//
// The folders lie under the program's data folder (ProgramDataFolder):
// "Reports", "Reports/PL" and "Reports/Zelto" (created when missing) and
// "New" (new templates delivered with an update; never created here). The
// data folder itself stands where templates without a report folder lie.
// The templates delivered with the program are built into it as resources
// under DeliveredReportsFolder (the printing area adds them), so they are
// found wherever the program is installed or started from; a file of the
// same name in one of the user's folders comes first.

#include <QString>

// The template type of a file name by its extension, any case: ".fr3" "PRN",
// ".frf" "FRF", ".xml" "XML", ".rtf" "RTF", ".jpg" "jpg", ".bmp" "bmp",
// anything else "???".
QString ReportFileType(const QString &FileName);

// The full path of the template to use for FileName (only its name part
// counts). With RegisterFile the name is registered in system_files (a new
// row, or Last_Use set on the existing one; database errors are logged and
// passed over) and "RTF" and "PRN" templates are looked for in Reports/PL,
// Reports/Zelto, Reports and then the data folder; otherwise (and for other
// types) the data folder comes first. A template found only in New is copied
// into Reports and the copy is used. After the user's folders, before New,
// comes the template delivered with the program (as if in the data folder:
// a newer one in New then replaces it only through the report sections'
// question). When none is found the answer is the name in the data folder,
// with the message "Nie odnaleziono pliku raportu: " and the name when
// ShowMissing. Raises nothing.
QString ResolveReportFile(const QString &FileName, bool ShowMissing, bool RegisterFile);

// The resource folder of the templates delivered with the program.
inline const QString DeliveredReportsFolder = QStringLiteral(":/reports/");
// The delivered template of FileName's name part (the case must match), or
// an empty text when the program delivers none of that name.
QString DeliveredReportFile(const QString &FileName);
// Whether Path is a delivered template's (read-only, not on disk).
bool IsDeliveredReportFile(const QString &Path);
