#pragma once
// Keeps a whole persistent object in one object text: each published
// property of SomeObject becomes a line "SomeObject.Property = ...".

#include "core/ObjectTextStream.h"
#include "objects/VqInterfacedComponent.h"

class TPersistStoreComponent : public TVqInterfacedComponent {
    Q_OBJECT
    Q_PROPERTY(TPersistent *SomeObject READ SomeObject WRITE SetSomeObject)
public:
    using TVqInterfacedComponent::TVqInterfacedComponent;

    TPersistent *SomeObject() const { return m_someObject; }
    void SetSomeObject(TPersistent *obj) { m_someObject = obj; }

    QString ObjectText;

    void SaveObjectText();
    // Raises EParserError or EReadError when the text does not read.
    TObjectTextReadResult LoadObjectText(const TObjectTextReadOptions &options = {});

private:
    TPersistent *m_someObject = nullptr;
};
