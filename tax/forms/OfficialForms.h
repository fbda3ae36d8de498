#pragma once
// IOfficialForms: the process-wide official-forms service. A form
// definition of the database (ips_ng with its parameters ips_params and
// fields ips_po) is run: its parameters asked or read, its preparatory SQL,
// one form per row of its data statement, every field's value, its closing
// SQL, all written as DTA text (an INI-like list of "field=value" lines),
// which then goes to the forms program, to an own printout or to a remote
// script by the form's kind. Each run operation answers true when the run
// completed. The tax area's data module TDBusinessResults is the service.

#include "core/DateTime.h"
#include "core/Variant.h"

#include <QString>
#include <QStringList>

// What the owner of a run (the window that starts it) knows: asked with a
// variable's name and a kind, true and its value when it has one.
class IFormValueProvider {
public:
    virtual ~IFormValueProvider() = default;
    virtual bool FormValue(const QString &Name, int Kind, QString &Value) = 0;
};

// The form kinds (ips_ng.no_ips).
enum TFormKind : int {
    fkFormsProgram = 0,   // DTA file and the forms program
    fkOwnPrintout = 1,    // the own printout of the DTA text
    fkScriptPlain = 2,    // remote script, plain lines, dates yyyy-mm-dd
    fkScript = 3,         // remote script
    fkScriptAtOnce = 4,   // remote script without preparation
    fkPrepareOnly = 5     // preparation only
};

// The value types of parameters and fields (ftyp).
enum TFormValueType : int { fvText = 1, fvInteger = 3, fvAmount = 6, fvDate = 9, fvChoice = 13 };

class IOfficialForms {
public:
    virtual ~IOfficialForms() = default;
    // The user picks one of the visible forms (of the group when given); it runs.
    virtual bool ChooseAndRunForm(IFormValueProvider *Owner) = 0;
    virtual bool RunFormOfGroup(const QString &Group, IFormValueProvider *Owner) = 0;
    // The form whose symbol (guid) is Symbol.
    virtual bool RunForm(const QString &Symbol, IFormValueProvider *Owner) = 0;
    // The version of the official symbol valid at the date (after 1899-12-31), else the symbol itself.
    virtual bool RunFormValidAt(const QString &Symbol, IFormValueProvider *Owner, TDateTime At) = 0;
    // The form over the caller's statement filled with the value (a text,
    // an array of texts, or empty).
    virtual bool RunFormWithData(const QString &Symbol, const QString &Statement, IFormValueProvider *Owner,
                                 const Variant &Value) = 0;
    virtual bool RunFormWithDataValidAt(const QString &Symbol, const QString &Statement, TDateTime At,
                                        IFormValueProvider *Owner, const Variant &Value) = 0;
    // The DTA text of the last run.
    virtual QString GetDTAText() const = 0;
    // A ready DTA text to the forms program.
    virtual bool PrintDTAText(const QString &Text) = 0;
};

// The installed service; nullptr before the tax module is made.
IOfficialForms *OfficialForms();
