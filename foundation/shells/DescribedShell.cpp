/*
 * Turns registered descriptions into working shells. Two tables shared by the whole program hold
 * the descriptions by class name and the makers by base class name. CreateShell looks up the
 * description and then either builds a plain TDescribedShell or calls the maker of the named base,
 * and sets the shell up when a dataset is given. Both registrations must be done before a shell is
 * asked for; an unknown name raises EListError.
 */
#include "shells/DescribedShell.h"

#include "datasets/TervoSQLClientDataSet.h"

#include "core/Exceptions.h"

#include <QHash>

namespace {
QHash<QString, TShellDescription> &registry()
{
    // A local static is made at the first call, so shells can be registered from static
    // initialisers in other source files, whatever order those run in.
    static QHash<QString, TShellDescription> descriptions;
    return descriptions;
}

QHash<QString, TShellMaker> &bases()
{
    static QHash<QString, TShellMaker> makers;
    return makers;
}

const TShellDescription &described(const QString &ClassName)
{
    const TShellDescription *description = FindShellDescription(ClassName);
    if (!description)
        throw EListError(QStringLiteral("Nieznana klasa powłoki: %1").arg(ClassName));
    return *description;
}

// A description without a base: what CreateDescribedShell can make.
const TShellDescription &plainDescribed(const QString &ClassName)
{
    const TShellDescription &description = described(ClassName);
    if (!description.BaseClassName.isEmpty())
        throw EListError(
            QStringLiteral("Klasa powłoki %1 jest opisana na %2").arg(ClassName, description.BaseClassName));
    return description;
}

void setUp(TClientDataSetBrowseShell *shell, const TShellDescription &description, TJSQLClientDataSet *DataSet)
{
    if (!DataSet)
        return;
    // Setup takes the alias and key as arguments, so where the description leaves one empty the
    // value the base gave the shell is passed on.
    const QString alias = description.TableAlias.isEmpty() ? shell->TableAlias : description.TableAlias;
    const QString key = description.KeyFieldName.isEmpty() ? shell->KeyFieldName : description.KeyFieldName;
    shell->Setup(DataSet, DataSet->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, alias, key);
}
}   // namespace

TDescribedShell::TDescribedShell(const TShellDescription &Description, TComponent *Owner)
    : TClientDataSetBrowseShell(Owner),
      m_description(Description)
{
    // Every value is taken, empty ones too: there is no base class with settings of its own to
    // preserve, unlike in ApplyShellDescription.
    setObjectName(Description.ObjectName);
    BaseSQL = Description.Statement;
    TableAlias = Description.TableAlias;
    KeyFieldName = Description.KeyFieldName;
    RightsKey = Description.RightsKey;
    CheckFieldName = Description.CheckFieldName;
    PlaceNumber = Description.PlaceNumber;
}

void ApplyShellDescription(TPersistentDataSetBrowseShell &Shell, const TShellDescription &Description)
{
    Shell.setObjectName(Description.ObjectName);
    // An empty text means "not given", so a description can replace a base's value but not clear
    // it. The same goes for a place number of 0.
    const auto take = [](QString &target, const QString &value) {
        if (!value.isEmpty())
            target = value;
    };
    take(Shell.BaseSQL, Description.Statement);
    take(Shell.TableAlias, Description.TableAlias);
    take(Shell.KeyFieldName, Description.KeyFieldName);
    take(Shell.RightsKey, Description.RightsKey);
    take(Shell.CheckFieldName, Description.CheckFieldName);
    if (Description.PlaceNumber != 0)
        Shell.PlaceNumber = Description.PlaceNumber;
}

QString ShellClassName(const QObject *Shell)
{
    // The interface is asked first because the meta-object knows only the C++ class: two shells
    // described under different names would both answer "TDescribedShell". A null shell fails the
    // cast and gives an empty name.
    if (const auto *described = dynamic_cast<const IDescribedShell *>(Shell))
        return described->Description().ClassName;
    return Shell ? QString::fromLatin1(Shell->metaObject()->className()) : QString();
}

void RegisterShellDescription(const TShellDescription &Description)
{
    // The base class name is not checked here, so a description may be registered before its base;
    // CreateShell is where a missing base shows.
    registry().insert(Description.ClassName, Description);
}

// The pointer leads into the table, and a later registration may move or replace the entry. Code
// that keeps a description copies it, as TDescribedShell does.
const TShellDescription *FindShellDescription(const QString &ClassName)
{
    const auto it = registry().constFind(ClassName);
    return it == registry().constEnd() ? nullptr : &it.value();
}

std::unique_ptr<TDescribedShell> MakeDescribedShell(const QString &ClassName)
{
    return std::make_unique<TDescribedShell>(plainDescribed(ClassName));
}

TDescribedShell *CreateDescribedShell(const QString &ClassName, TComponent *Owner, TJSQLClientDataSet *DataSet)
{
    const TShellDescription &description = plainDescribed(ClassName);
    auto *shell = new TDescribedShell(description, Owner);
    if (DataSet)
        shell->Setup(DataSet, DataSet->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, description.TableAlias,
                     description.KeyFieldName);
    return shell;
}

// CreateShell calls the maker without testing it, so it must hold a callable that returns a shell.
void RegisterShellBase(const QString &BaseClassName, TShellMaker Maker)
{
    bases().insert(BaseClassName, std::move(Maker));
}

TClientDataSetBrowseShell *CreateShell(const QString &ClassName, TComponent *Owner, TJSQLClientDataSet *DataSet)
{
    const TShellDescription &description = described(ClassName);
    if (description.BaseClassName.isEmpty())
        return CreateDescribedShell(ClassName, Owner, DataSet);
    const auto maker = bases().constFind(description.BaseClassName);
    if (maker == bases().constEnd())
        throw EListError(
            QStringLiteral("Nieznana klasa bazowa powłoki %1: %2").arg(ClassName, description.BaseClassName));
    TClientDataSetBrowseShell *shell = (*maker)(description, Owner);
    // Without an owner nobody else would delete the shell if the set-up threw, so it is held until
    // that is done. With an owner held is empty, since the owner deletes the shell and a second
    // deletion must not happen.
    std::unique_ptr<TClientDataSetBrowseShell> held(Owner ? nullptr : shell);
    setUp(shell, description, DataSet);
    held.release();
    return shell;
}

// Called by the MakeShell template, whose unique_ptr still holds the shell at that point and frees
// it as the exception passes.
void ThrowShellNotOf(const QString &ClassName, const char *ExpectedClass)
{
    throw EListError(QStringLiteral("Powłoka %1 nie jest klasy %2").arg(ClassName, QString::fromLatin1(ExpectedClass)));
}
