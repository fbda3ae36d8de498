#pragma once
// A field class of the program's own for the tests, known by name to the
// object texts once registered.

#include "db/Field.h"

class TKodField : public TStringField {
    Q_OBJECT
public:
    explicit TKodField(TComponent *owner = nullptr) : TStringField(owner) {}
};
