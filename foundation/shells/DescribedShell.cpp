#include "shells/DescribedShell.h"

#include "datasets/TervoSQLClientDataSet.h"

#include "core/Exceptions.h"

#include <QHash>

namespace {
QHash<QString, TShellDescription> &registry()
{
    static QHash<QString, TShellDescription> descriptions;
    return descriptions;
}
}   // namespace

TDescribedShell::TDescribedShell(const TShellDescription &Description, TComponent *Owner)
    : TClientDataSetBrowseShell(Owner),
      m_description(Description)
{
    setObjectName(Description.ObjectName);
    BaseSQL = Description.Statement;
    TableAlias = Description.TableAlias;
    KeyFieldName = Description.KeyFieldName;
    RightsKey = Description.RightsKey;
    CheckFieldName = Description.CheckFieldName;
    PlaceNumber = Description.PlaceNumber;
}

QString ShellClassName(const QObject *Shell)
{
    if (const auto *described = qobject_cast<const TDescribedShell *>(Shell))
        return described->Description().ClassName;
    return Shell ? QString::fromLatin1(Shell->metaObject()->className()) : QString();
}

void RegisterShellDescription(const TShellDescription &Description)
{
    registry().insert(Description.ClassName, Description);
}

const TShellDescription *FindShellDescription(const QString &ClassName)
{
    const auto it = registry().constFind(ClassName);
    return it == registry().constEnd() ? nullptr : &it.value();
}

std::unique_ptr<TDescribedShell> MakeDescribedShell(const QString &ClassName)
{
    const TShellDescription *description = FindShellDescription(ClassName);
    if (!description)
        throw EListError(QStringLiteral("Nieznana klasa powłoki: %1").arg(ClassName));
    return std::make_unique<TDescribedShell>(*description);
}

TDescribedShell *CreateDescribedShell(const QString &ClassName, TComponent *Owner, TJSQLClientDataSet *DataSet)
{
    const TShellDescription *description = FindShellDescription(ClassName);
    if (!description)
        throw EListError(QStringLiteral("Nieznana klasa powłoki: %1").arg(ClassName));
    auto *shell = new TDescribedShell(*description, Owner);
    if (DataSet)
        shell->Setup(DataSet, DataSet->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, description->TableAlias,
                     description->KeyFieldName);
    return shell;
}
