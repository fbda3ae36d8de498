#pragma once
// Shells described by data. A browse shell that only names its object, its
// statement, its table alias and key, and perhaps its rights key needs no class
// of its own: it is a TDescribedShell made from a TShellDescription that its
// area registers under the class name the shell is known by. That name stays
// the shell's name where a class name is a key (ShellClassName: the
// remembered record of the user's profile, the rights texts), and the object
// name stays as it was. A shell that adds behaviour (its own hooks, checks or details)
// keeps a class of its own. docs/shells.md has the rule and an example.

#include "shells/ClientDataSetBrowseShell.h"

#include <QString>

#include <memory>

class TJSQLClientDataSet;

struct TShellDescription {
    // The class name the shell is known by ("TShellKategPracow").
    QString ClassName;
    // The shell's object name ("ShellKategPracow").
    QString ObjectName = {};
    // The default statement (BaseSQL).
    QString Statement = {};
    // The table alias of the statement's key and filters, and the key field
    // (the shell starts with them; a Setup may give others).
    QString TableAlias = {};
    QString KeyFieldName = {};
    // The rights key of the record actions; empty: none.
    QString RightsKey = {};
    // The column of the check marks; empty: rows are not checked.
    QString CheckFieldName = {};
    // The place number the activity log names; 0: none.
    int PlaceNumber = 0;
};

class TDescribedShell : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    explicit TDescribedShell(const TShellDescription &Description, TComponent *Owner = nullptr);

    const TShellDescription &Description() const { return m_description; }

private:
    TShellDescription m_description;
};

// The class name a shell is known by: the described name of a described
// shell, else the class's own.
QString ShellClassName(const QObject *Shell);

// The registry of descriptions by class name. Registering a class name again
// replaces its description (an area registers its shells once, at first use).
void RegisterShellDescription(const TShellDescription &Description);
const TShellDescription *FindShellDescription(const QString &ClassName);
// A shell of a registered class name, set up on the dataset with a plain key
// and the described alias and key field; EListError for a name not registered.
TDescribedShell *CreateDescribedShell(const QString &ClassName, TComponent *Owner, TJSQLClientDataSet *DataSet);
// A shell of a registered class name without an owner or a dataset, for a
// module that holds its shells itself and sets them up later; EListError for
// a name not registered.
std::unique_ptr<TDescribedShell> MakeDescribedShell(const QString &ClassName);
