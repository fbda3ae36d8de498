#pragma once
// TPersistent: an object with published properties (Q_PROPERTY in declaration
// order) that can be copied with Assign and streamed as object text.
//
// Property attributes the meta-object system lacks are given as class infos:
//   Q_CLASSINFO("Default.Tag", "0")         declared default of an ordinal
//   Q_CLASSINFO("Type.Stored_Name", "WideString")   wide text (#nnn above 127)
//   Q_CLASSINFO("Type.Data", "TDateTime")   a double that holds a date-time
//   Q_CLASSINFO("NotFromProfile", "SQL")    never taken from a user profile
// A property whose stored flag depends on the object answers IsPropertyStored.

#include "core/Exceptions.h"

#include <QObject>
#include <QString>

class TPersistent : public QObject {
    Q_OBJECT
public:
    explicit TPersistent(QObject *parent = nullptr) : QObject(parent) {}
    ~TPersistent() override = default;

    // Copies the source's state into this object. The base asks the source to
    // AssignTo this object and raises EConvertError when neither knows how.
    virtual void Assign(const TPersistent *source);
    // The object that owns this one (the component's owner, the item's
    // collection); nullptr at the top.
    virtual TPersistent *GetOwner() const { return nullptr; }
    // The dotted path of the object for messages ("Form1.Filters[0]").
    virtual QString GetNamePath() const;
    QString ClassName() const { return QString::fromLatin1(metaObject()->className()); }
    // The stored flag of a property that depends on the object's state.
    virtual bool IsPropertyStored(const char *propertyName) const;

protected:
    virtual void AssignTo(TPersistent *dest) const;
    [[noreturn]] void AssignError(const TPersistent *source) const;
};
