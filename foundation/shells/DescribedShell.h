#pragma once
// Shells described by data. A browse shell that only names its object, its
// statement, its table alias and key, and perhaps its rights key needs no class
// of its own: it is a TDescribedShell made from a TShellDescription that its
// area registers under the class name the shell is known by. That name stays
// the shell's name where a class name is a key (ShellClassName: the
// remembered record of the user's profile, the rights texts), and the object
// name stays as it was. A shell that adds behaviour (its own hooks, checks or details)
// keeps a class of its own; shells that differ from such a class only by
// data are described over it (BaseClassName, RegisterShellBase).
// docs/shells.md has the rule and an example.

#include "shells/ClientDataSetBrowseShell.h"

#include <QString>

#include <functional>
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
    // The fixed condition of the rows, for a base that takes one (the role
    // of a counterparty list); empty: none.
    QString Condition = {};
    // The class with behaviour the shell is made over (registered with
    // RegisterShellBase); empty: a TDescribedShell.
    QString BaseClassName = {};
};

// A shell made from a description answers it.
class IDescribedShell {
public:
    virtual ~IDescribedShell() = default;
    [[nodiscard]] virtual const TShellDescription &Description() const = 0;
};

class TDescribedShell : public TClientDataSetBrowseShell, public IDescribedShell {
    Q_OBJECT
public:
    explicit TDescribedShell(const TShellDescription &Description, TComponent *Owner = nullptr);

    [[nodiscard]] const TShellDescription &Description() const override { return m_description; }

private:
    TShellDescription m_description;
};

// Sets what the description gives on a shell made over a base: the object
// name, and the statement (BaseSQL), alias, key, rights key, check column
// and place number where the description has them; the base's own stay
// otherwise. The condition is the base's to take (its maker).
void ApplyShellDescription(TPersistentDataSetBrowseShell &Shell, const TShellDescription &Description);

// A described shell over a class with behaviour: the base's constructor
// runs, then the description is applied. It has no meta-object of its own,
// so qobject_cast and the stored layouts see the base; ShellClassName
// answers the described name.
template <class Base> class TDescribedShellOver : public Base, public IDescribedShell {
public:
    explicit TDescribedShellOver(const TShellDescription &Description, TComponent *Owner = nullptr)
        : Base(Owner),
          m_description(Description)
    {
        ApplyShellDescription(*this, m_description);
    }
    [[nodiscard]] const TShellDescription &Description() const override { return m_description; }

private:
    TShellDescription m_description;
};

// Makes a shell of a description whose BaseClassName names the base: a new
// TDescribedShellOver of it, owned by Owner (the caller's without one).
using TShellMaker = std::function<TClientDataSetBrowseShell *(const TShellDescription &, TComponent *Owner)>;

// The class name a shell is known by: the described name of a shell made
// from a description, else the class's own.
QString ShellClassName(const QObject *Shell);

// The registry of descriptions by class name. Registering a class name again
// replaces its description (an area registers its shells once, at first use).
void RegisterShellDescription(const TShellDescription &Description);
const TShellDescription *FindShellDescription(const QString &ClassName);
// A shell of a registered class name, set up on the dataset with a plain key
// and the described alias and key field; EListError for a name not
// registered or described over a base (CreateShell makes those).
TDescribedShell *CreateDescribedShell(const QString &ClassName, TComponent *Owner, TJSQLClientDataSet *DataSet);
// A shell of a registered class name without an owner or a dataset, for a
// module that holds its shells itself and sets them up later; EListError as
// CreateDescribedShell.
std::unique_ptr<TDescribedShell> MakeDescribedShell(const QString &ClassName);

// The maker of the shells described over the base of that name; registering
// a name again replaces its maker.
void RegisterShellBase(const QString &BaseClassName, TShellMaker Maker);
// A shell of any registered class name (over its base, else a
// TDescribedShell), owned by Owner (the caller's without one) and, with a
// dataset, set up on it with a plain key and the described alias and key
// field (the shell's own where the description has none). EListError for a
// name or base not registered.
TClientDataSetBrowseShell *CreateShell(const QString &ClassName, TComponent *Owner, TJSQLClientDataSet *DataSet);
// EListError: the shell of the class name is not of the expected class.
[[noreturn]] void ThrowShellNotOf(const QString &ClassName, const char *ExpectedClass);
// The same without an owner or a dataset, as the class the caller expects
// (EListError when the shell is not one).
template <class T = TClientDataSetBrowseShell> std::unique_ptr<T> MakeShell(const QString &ClassName)
{
    std::unique_ptr<TClientDataSetBrowseShell> shell(CreateShell(ClassName, nullptr, nullptr));
    if (!qobject_cast<T *>(shell.get()))
        ThrowShellNotOf(ClassName, T::staticMetaObject.className());
    return std::unique_ptr<T>(static_cast<T *>(shell.release()));
}
