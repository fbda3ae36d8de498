#pragma once
// The application's support object: the window framework's, whose
// diagnostic text is the program's diagnostic report (every section once):
// the program, the station, the connection with the database's version,
// the report templates waiting in "New", the screen and the printers.

#include "dialogs/ApplicationSupport_.h"

class TApplicationSupport_Sorvan : public TApplicationSupport_ {
public:
    using TApplicationSupport_::TApplicationSupport_;
    QString GetDiagnosticText(const QString &Text, const QString &Title) override;
};
