#pragma once
// Documents made from other documents on the server (zelto_clone_tools):
// warehouse notes from notes, corrections of warehouse documents, a new
// document like the current one, internal invoices of import and
// intra-community purchases, and documents from a set of checked
// documents. Every argument is bound; the server checks the session, what
// the person sees, the kinds, the rights and the warehouses, and makes each
// document in one transaction of its own (refused inside the caller's).
// Errors are raised with the server's text; the register shows them.

#include <QString>
#include <QStringList>

#include <memory>

class TClientDataSet;

namespace CloneTools {

inline const QString KeyToMgWz = QStringLiteral("CLONE_TO_MGWZ");
inline const QString KeyToMgPz = QStringLiteral("CLONE_TO_MGPZ");
inline const QString KeyToMgWzDostawy = QStringLiteral("CLONE_TO_MGWZ_DODOSTAWY");
inline const QString KeyToMgWzDostawyCheck = QStringLiteral("CLONE_TO_MGWZ_DODOSTAWY_CHECK");
inline const QString KeyToPzRw = QStringLiteral("CLONE_TO_PZRW");
inline const QString KeyToMgKor = QStringLiteral("CLONE_TO_MGKOR");
inline const QString KeyOpToOp = QStringLiteral("CLONE_OP_TO_OP");
inline const QString KeyZtToSw = QStringLiteral("CLONE_ZT_TO_SW");
inline const QString KeyOpToMgMm = QStringLiteral("CLONE_OP_TO_MGMM");
inline const QString KeyOpToMgRw = QStringLiteral("CLONE_OP_TO_MGRW");
inline const QString KeyOpToMgPw = QStringLiteral("CLONE_OP_TO_MGPW");

// The call for one document: its result row (GUID and info of the made
// document, `ile` of the check; nullptr when the server answered none).
std::unique_ptr<TClientDataSet> Call(const QString &Key, const QString &Guid, const QString &Warehouse = QString(),
                                     const QString &Kind = QString(), const QString &Date = QString());
// A text column of the call's row, empty without one.
QString CallText(const QString &Key, const QString &Guid, const QString &Column, const QString &Warehouse = QString());

// The answer of a call over a set of documents.
struct TSetResult {
    int Status = -1;   // 0 done, 1 done with remarks, -1 no answer
    QString Info;
};
// The documents listed in the session's table tmp_guidy_opng (made anew
// for the call and dropped after it, also when it fails), then the call
// with the warehouse, the kind and the date ('yyyy-mm-dd').
TSetResult CallForDocuments(const QString &Key, const QStringList &Guids, const QString &Warehouse, int Kind,
                            const QString &Date);

// The GUID of the last document the calls of this connection made.
QString LastNewGuid();

}   // namespace CloneTools
