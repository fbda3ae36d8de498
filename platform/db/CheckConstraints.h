#pragma once
// Record constraints of a client dataset: each an expression of the dataset
// expression language that a record must satisfy when it is posted, with
// the message shown when it does not.

#include "core/Collection.h"

class TCheckConstraint : public TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(QString CustomConstraint READ CustomConstraint WRITE SetCustomConstraint)
    Q_PROPERTY(QString ErrorMessage READ ErrorMessage WRITE SetErrorMessage)
    Q_PROPERTY(bool FromDictionary READ FromDictionary WRITE SetFromDictionary)
    Q_PROPERTY(QString ImportedConstraint READ ImportedConstraint WRITE SetImportedConstraint)
public:
    TCheckConstraint() = default;
    explicit TCheckConstraint(TCollection *collection) : TCollectionItem(collection) {}

    const QString &CustomConstraint() const { return m_customConstraint; }
    void SetCustomConstraint(const QString &v);
    const QString &ErrorMessage() const { return m_errorMessage; }
    void SetErrorMessage(const QString &v);
    bool FromDictionary() const { return m_fromDictionary; }
    void SetFromDictionary(bool v) { m_fromDictionary = v; }
    const QString &ImportedConstraint() const { return m_importedConstraint; }
    void SetImportedConstraint(const QString &v);

    void Assign(const TPersistent *source) override;
    QString GetDisplayName() const override;

private:
    QString m_customConstraint;
    QString m_errorMessage;
    bool m_fromDictionary = true;
    QString m_importedConstraint;
};

class TCheckConstraints : public TCollection {
    Q_OBJECT
public:
    explicit TCheckConstraints(TPersistent *owner = nullptr)
        : TCollection(&TCheckConstraint::staticMetaObject, FactoryOf<TCheckConstraint>(), owner)
    {}
    // For descendants whose items are of a class of their own.
    TCheckConstraints(const QMetaObject *itemClass, ItemFactory factory, TPersistent *owner = nullptr)
        : TCollection(itemClass, std::move(factory), owner)
    {}

    TCheckConstraint *Add() { return static_cast<TCheckConstraint *>(TCollection::Add()); }
    TCheckConstraint *Items(int index) const { return static_cast<TCheckConstraint *>(TCollection::Items(index)); }
    // Raised when the collection changes, so a dataset can drop what it compiled.
    std::function<void()> OnChange;

protected:
    void Update(TCollectionItem *item) override;
};
