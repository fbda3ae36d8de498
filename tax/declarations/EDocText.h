#pragma once
// The texts of the declarations' e-documents: what a status or a version's
// mode or a history step shows, which statuses keep a declaration from
// changing, the month names of the wizards' messages, and the conversion of
// a generated version for the outside signing tool.

#include <QString>

namespace EDoc {

inline const QString StatusCreate = QStringLiteral("CREATE");
inline const QString StatusSent = QStringLiteral("SENT");
inline const QString StatusConfirm = QStringLiteral("CONFIRM");
inline const QString StatusPdf = QStringLiteral("PDF");
inline const QString StatusUpo = QStringLiteral("UPO");

inline const QString ModeOryg = QStringLiteral("ORYG");
inline const QString ModeSign = QStringLiteral("SIGN");
inline const QString ModeRespond = QStringLiteral("GET_RESPOND");

// The wizards' actions.
inline const QString ActCreateXml = QStringLiteral("CREATE_XML");
inline const QString ActCheckXml = QStringLiteral("CHECK_XML_FILE");
inline const QString ActSaveOrig = QStringLiteral("SAVE_ORIG_TO_FILE");
inline const QString ActLoadSign = QStringLiteral("LOAD_SIGN_FROM_FILE");
inline const QString ActSend = QStringLiteral("SEND_TO");
inline const QString ActGetRespond = QStringLiteral("GET_RESPOND");
inline const QString ActPrintUpo = QStringLiteral("PRINT_UPO");

// SENT, CONFIRM, PDF and UPO: the declaration's edits are never applied.
bool IsProtectedStatus(const QString &status);

// The history dialog's texts of a version's mode and of a step (empty for
// any other value).
QString ModeDisplayText(const QString &mode);
QString ProcessDisplayText(const QString &process, const QString &statusBefore);

// The full Polish name of month 1..12 ("marzec"); empty outside.
QString MonthName(int month);

// Each reference "&#x" + the two-digit Windows-1250 code of one of the 18
// Polish letters + ";" (hexadecimal digits of either case) replaced by the
// letter; nothing else changes.
QString PolishReferencesToLetters(const QString &text);

// The text as the file for the signing tool gets it: UTF-8, every line
// ending with CR LF, a final line break added.
QByteArray DiskFileBytes(const QString &text);

// A file name the server gave that may be joined to a folder: not empty, no
// folder separators, no "..", no drive or control characters.
bool IsPlainFileName(const QString &name);

}   // namespace EDoc
