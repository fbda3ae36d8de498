#pragma once
// The object text operations of stored settings: a component to its object
// text and back, reading one object out of a text holding several, and
// making a text saved by another component read into this one.

#include "core/ObjectTextStream.h"

// The object text of the component, with its child components unless
// withoutChildren. Never raises: an error ends the text where it happened.
QString ObjectToText(const TComponent *component, bool withoutChildren = false);

// Reads the object text into the component: the properties the text names
// are set, the others keep their values. Raises EParserError or EReadError
// (and changes nothing) when the text does not read.
TObjectTextReadResult TextToObject(TComponent *component, const QString &text,
                                   const TObjectTextReadOptions &options = {});

// Reads the component from the text that begins at the first "object "
// followed by the whole objectName (the component's Name when objectName is empty);
// nothing happens when the text holds no such object.
TObjectTextReadResult ReadObjectByName(const QString &text, const QString &objectName, TComponent *component,
                                       const TObjectTextReadOptions &options = {});

// Where "object " followed by the whole name first stands in the text; -1 when nowhere.
qsizetype FindObjectHeader(const QString &text, const QString &name);

// The text with its first line replaced by the component's header
// "object Name: Class", unless that line already holds the header.
QString SetObjectHeader(const QString &text, const TComponent *component);
