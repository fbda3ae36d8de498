/*
 * Turns class names into owned module objects: the registry runs a stored factory, and the module
 * list keeps the result under a reference name. Ownership sits in the vector, whose order is the
 * order of creation, while the hash beside it holds guarded pointers that own nothing and serve
 * lookups by name. Both registries of the run are built on first use.
 */
#include "appmodules/ModuleClasses.h"

#include <QStringList>

void TModuleClasses::Register(const QString &ClassName, TFactory Create)
{
    m_factories.insert(ClassName, std::move(Create));
}

void TModuleClasses::Unregister(const QString &ClassName) { m_factories.remove(ClassName); }

bool TModuleClasses::IsRegistered(const QString &ClassName) const { return m_factories.contains(ClassName); }

std::unique_ptr<QObject> TModuleClasses::Create(const QString &ClassName) const
{
    const auto found = m_factories.constFind(ClassName);
    // A name registered with an empty function counts as missing, since calling it would raise
    // std::bad_function_call instead.
    if (found == m_factories.constEnd() || !*found)
        throw EModuleClassNotFound(QStringLiteral("Klasa \"%1\" nie jest zarejestrowana").arg(ClassName));
    return (*found)();
}

void TModuleClasses::Clear() { m_factories.clear(); }

TModuleClasses &ModuleClasses()
{
    static TModuleClasses classes;
    return classes;
}

TApplicationModules::~TApplicationModules() { DestroyAll(); }

QObject *TApplicationModules::CreateForm(const QString &ClassName, const QString &Reference)
{
    // Dropped before the factory runs, so a creation that raises leaves nullptr here even when an
    // earlier module had the name.
    m_references.remove(Reference);
    return Adopt(ModuleClasses().Create(ClassName), Reference);
}

QObject *TApplicationModules::Adopt(std::unique_ptr<QObject> Module, const QString &Reference)
{
    for (auto it = m_modules.begin(); it != m_modules.end(); ++it)
        if (it->Reference == Reference) {
            m_modules.erase(it);
            break;
        }
    QObject *made = Module.get();
    if (made && made->objectName().isEmpty())
        made->setObjectName(Reference);
    m_modules.push_back({Reference, std::move(Module)});
    m_references.insert(Reference, made);
    return made;
}

QObject *TApplicationModules::Reference(const QString &Name) const { return m_references.value(Name).data(); }

QStringList TApplicationModules::Created() const
{
    QStringList names;
    for (const TEntry &entry : m_modules)
        names << entry.Reference;
    return names;
}

void TApplicationModules::DestroyAll()
{
    // The references go first, so a module's destructor that looks up another module gets nullptr.
    m_references.clear();
    while (!m_modules.empty()) {
        std::unique_ptr<QObject> last = std::move(m_modules.back().Module);
        m_modules.pop_back();
        last.reset();
    }
}

TApplicationModules &ApplicationModules()
{
    static TApplicationModules modules;
    return modules;
}
