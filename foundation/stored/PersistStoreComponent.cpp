/*
 * Writes the component itself to ObjectText and reads it back, and does neither while SomeObject
 * is null.
 */
#include "stored/PersistStoreComponent.h"

#include "stored/ObjectText.h"

void TPersistStoreComponent::SaveObjectText()
{
    if (m_someObject)
        ObjectText = ObjectToText(this);
}

TObjectTextReadResult TPersistStoreComponent::LoadObjectText(const TObjectTextReadOptions &options)
{
    if (!m_someObject)
        return {};
    return TextToObject(this, ObjectText, options);
}
