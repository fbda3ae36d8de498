#pragma once
// The history of a declaration's e-document as its history dialog reads it:
// the versions (idn, mode, time) in time order, the log rows a user should
// see (those with a process; the description is 'OK' where the server's
// step went through, else the gateway's text), and the text of the file a
// log row relates to.

#include <QString>

#include <memory>

class TClientDataSet;

namespace EDeclarationHistory {

// Owned by the caller; nullptr without a connection.
std::unique_ptr<TClientDataSet> OpenVersions(const QString &guid);
std::unique_ptr<TClientDataSet> OpenLog(int idnNg);
// show_related_file's Content; empty when the row relates to no file.
QString RelatedFileText(int logIdn);
// The receipt version's text.
QString VersionText(int versionIdn);

}   // namespace EDeclarationHistory
