#pragma once
// A settings text holding the object texts of several components, one block
// each ("object Name: Class" ... "end"): wizards and grid lists keep their
// parts' settings in one profile this way.

#include "stored/PersistStoredComponent.h"

class TStoredContainer : public TPersistStoredComponent {
    Q_OBJECT
public:
    using TPersistStoredComponent::TPersistStoredComponent;

    QString ContainerText;    // the settings text: a sequence of object texts
    QString LastObjectText;   // the object text written last

    QString GetPropsText() override { return ContainerText; }
    void SetPropsText(const QString &text) override { ContainerText = text; }

    // Reads the component from its block (objectName, or the component's
    // Name when empty). The text comes from a user profile, so properties
    // marked NotFromProfile are not set. Every error is swallowed: the
    // component keeps what it had. Answers whether the block was read.
    bool LoadObject(const QString &objectName, TComponent *component);
    // The settings text becomes the component's object text alone.
    void StoreObject(TComponent *component);
    // Replaces the component's block (or adds it at the end).
    void AddOrReplaceObject(TComponent *component);

    // The properties the last LoadObject left out.
    QStringList Skipped;
};
