#pragma once
// The dataset layer's field enumerations as the meta-object system knows
// them, so that published properties of those types are written and read
// by name ("DataType = ftString"). The values mirror db/DBTypes.h one to
// one (the field types come from its one list); convert with static_cast.

#include "db/DBTypes.h"
#include "db/Field.h"

#include <QObject>

class TFieldEnums {
    Q_GADGET
public:
    enum TFieldType { TARNIK_FIELD_TYPES(TARNIK_ENUMERATOR) };
    Q_ENUM(TFieldType)
    enum TFieldKind { fkData, fkCalculated, fkLookup, fkInternalCalc, fkAggregate };
    Q_ENUM(TFieldKind)
    enum TAlignment { taLeftJustify, taRightJustify, taCenter };
    Q_ENUM(TAlignment)
    enum TAutoRefreshFlag { arNone, arAutoInc, arDefault };
    Q_ENUM(TAutoRefreshFlag)
    enum TProviderFlag { pfInUpdate = 1, pfInWhere = 2, pfInKey = 4, pfHidden = 8 };
    Q_DECLARE_FLAGS(TProviderFlags, TProviderFlag)
    Q_FLAG(TProviderFlags)
};

static_assert(int(TFieldEnums::ftSingle) == int(::ftSingle), "TFieldEnums::TFieldType mirrors TFieldType");
static_assert(int(TFieldEnums::fkAggregate) == int(::fkAggregate), "TFieldEnums::TFieldKind mirrors TFieldKind");
static_assert(int(TFieldEnums::taCenter) == int(::taCenter), "TFieldEnums::TAlignment mirrors TAlignment");
static_assert(int(TFieldEnums::arDefault) == int(::arDefault), "TFieldEnums::TAutoRefreshFlag mirrors it");
static_assert(int(TFieldEnums::pfHidden) == int(::pfHidden), "TFieldEnums::TProviderFlag mirrors it");
Q_DECLARE_OPERATORS_FOR_FLAGS(TFieldEnums::TProviderFlags)
