#pragma once
// The classes of the application's modules by name, and the modules the
// application made (Application.CreateForm): each area registers the classes
// of its data modules at start-up, before the program body runs, so that the
// application module creates them in its fixed order without including the
// areas that stand above the shell.
//
// A made module is kept under its reference name ("DWaluty") until the end
// of the program; a creation that raised leaves the reference empty, so
// every user of a module tests its reference.

#include "core/Exceptions.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

// "Klasa \"<name>\" nie jest zarejestrowana": a creation of a class no area registered.
TARNIK_EXCEPTION(EModuleClassNotFound, Exception)

class TModuleClasses {
public:
    // Makes a new instance (a data module or a window) without a parent;
    // the caller owns it.
    using TFactory = std::function<std::unique_ptr<QObject>()>;

    // A second registration of a name replaces the first.
    void Register(const QString &ClassName, TFactory Create);
    void Unregister(const QString &ClassName);
    bool IsRegistered(const QString &ClassName) const;
    // Raises EModuleClassNotFound for a name nobody registered; passes on
    // what the constructor raises.
    std::unique_ptr<QObject> Create(const QString &ClassName) const;
    void Clear();

private:
    QHash<QString, TFactory> m_factories;
};

// The classes of the run.
TModuleClasses &ModuleClasses();

// The modules the application owns, in the order they were made.
class TApplicationModules {
public:
    ~TApplicationModules();
    // Makes the class's instance and keeps it under the reference; what the
    // creation raises passes on and the reference stays empty. A second
    // creation under a taken reference frees the first module.
    QObject *CreateForm(const QString &ClassName, const QString &Reference);
    // Keeps an object made elsewhere (owned from now on) under the reference.
    QObject *Adopt(std::unique_ptr<QObject> Module, const QString &Reference);
    // The module of the reference; nullptr when it was never made, its
    // creation failed or it was freed.
    QObject *Reference(const QString &Name) const;
    // The references in the order their modules were made.
    QStringList Created() const;
    // Frees every module, the last made first; the references are empty afterwards.
    void DestroyAll();

private:
    struct TEntry {
        QString Reference;
        std::unique_ptr<QObject> Module;
    };
    std::vector<TEntry> m_modules;
    QHash<QString, QPointer<QObject>> m_references;
};

// The modules of the run.
TApplicationModules &ApplicationModules();

// The module of the reference as its class; nullptr when missing.
template <class T> T *ModuleReference(const QString &Name)
{
    return dynamic_cast<T *>(ApplicationModules().Reference(Name));
}

// Registers the class T (default-constructible) under its name.
template <class T> void RegisterModuleClass(const QString &ClassName)
{
    ModuleClasses().Register(ClassName, [] { return std::unique_ptr<QObject>(new T()); });
}
