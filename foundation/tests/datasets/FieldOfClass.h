#pragma once
// A field class (TFieldClass) of any field type, for tests that make fields
// by their class.

#include "db/Field.h"

template <class T> TField *FieldOfClass(TComponent *owner) { return new T(owner); }
