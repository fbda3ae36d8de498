#pragma once
// The base of objects whose settings are kept as XML object text (the stored
// query definitions): the text is written and read through the program's
// XML object reader and writer, with hooks around both.

#include "stored/ObjReaderWriter.h"

class TJStoredComponentPersist_ : public TVqInterfacedComponent, public IStoredObjectPersist {
    Q_OBJECT
public:
    explicit TJStoredComponentPersist_(TComponent *owner = nullptr) : TVqInterfacedComponent(owner) {}

    bool WantProperty(const QString &propertyName) override;
    // Called with true before the text is made (false stops it) and with
    // false afterwards.
    virtual bool BeforeWriteText(bool before);
    // The same around reading.
    virtual bool BeforeReadText(bool before);
    void GetStoredText(QString &text) override;
    void SetStoredText(const QString &text) override;
    TPersistent *GetObject() override { return this; }
};

class TJStoredComponentPersist : public TJStoredComponentPersist_ {
    Q_OBJECT
public:
    using TJStoredComponentPersist_::TJStoredComponentPersist_;

    void GetStoredText(QString &text) override;
    void SetStoredText(const QString &text) override;
};
