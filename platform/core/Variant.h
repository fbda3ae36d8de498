#pragma once
// Variant: the dynamically typed value that datasets, parameters and settings
// hand around. Empty (Unassigned) and Null are kept apart; kinds carry
// fixed type codes so that stored texts and tests can name them.

#include "core/Currency.h"
#include "core/DateTime.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

enum VarType : uint16_t {
    varEmpty = 0x0000,
    varNull = 0x0001,
    varSmallint = 0x0002,
    varInteger = 0x0003,
    varSingle = 0x0004,
    varDouble = 0x0005,
    varCurrency = 0x0006,
    varDate = 0x0007,
    varOleStr = 0x0008,
    varBoolean = 0x000B,
    varVariant = 0x000C,
    varShortInt = 0x0010,
    varByte = 0x0011,
    varWord = 0x0012,
    varLongWord = 0x0013,
    varInt64 = 0x0014,
    varUInt64 = 0x0015,
    varString = 0x0100,
    varFMTBcd = 0x0111,   // an exact decimal (core/Decimal.h): a DECIMAL of more than four places
    varUString = 0x0102,
    varArray = 0x2000,
};

class Variant {
public:
    Variant() = default;   // Empty (Unassigned)
    Variant(int v) : m_type(varInteger) { m_int = v; }
    Variant(int64_t v) : m_type(varInt64) { m_int = v; }
    Variant(double v) : m_type(varDouble) { m_dbl = v; }
    Variant(bool v) : m_type(varBoolean) { m_int = v ? 1 : 0; }
    Variant(Currency v) : m_type(varCurrency) { m_int = v.Raw(); }
    Variant(const QString &v) : m_type(varUString), m_str(v) {}
    Variant(QString &&v) : m_type(varUString), m_str(std::move(v)) {}
    Variant(const char *v) : m_type(varUString), m_str(QString::fromUtf8(v)) {}
    Variant(const char16_t *v) : m_type(varUString), m_str(QString::fromUtf16(v)) {}

    static Variant Null()
    {
        Variant v;
        v.m_type = varNull;
        return v;
    }
    static Variant Unassigned() { return Variant(); }
    static Variant FromDateTime(TDateTime v)
    {
        Variant r;
        r.m_type = varDate;
        r.m_dbl = v;
        return r;
    }
    static Variant FromSingle(float v)
    {
        Variant r;
        r.m_type = varSingle;
        r.m_dbl = v;
        return r;
    }
    // An integer of one of the integer kinds (varSmallint, varByte, ...).
    static Variant FromInteger(int64_t v, VarType kind);
    // A text of one of the text kinds (varString, varOleStr, varUString).
    static Variant FromText(const QString &v, VarType kind);
    // An exact decimal: the unscaled digits and the places (0 .. 18).
    static Variant FromDecimal(int64_t unscaled, int places)
    {
        Variant r;
        r.m_type = varFMTBcd;
        r.m_places = uint8_t(places);
        r.m_int = unscaled;
        return r;
    }
    int64_t DecimalUnscaled() const { return m_int; }
    int DecimalPlaces() const { return m_places; }
    // A one-dimensional array of Empty values with the given bounds.
    static Variant CreateArray(int low, int high);
    static Variant FromArray(std::vector<Variant> values, int low = 0);

    VarType Type() const { return m_type; }
    bool IsEmpty() const { return m_type == varEmpty; }
    bool IsNull() const { return m_type == varNull; }
    bool IsArray() const { return m_type == varArray; }
    bool HasValue() const { return m_type != varEmpty && m_type != varNull; }
    bool IsOrdinal() const;   // integer kinds and boolean
    bool IsFloat() const;     // single, double, currency, exact decimal
    bool IsNumeric() const { return IsOrdinal() || IsFloat(); }
    bool IsText() const { return m_type == varString || m_type == varOleStr || m_type == varUString; }

    // Conversions: Empty gives 0 or "", Null raises
    // EVariantTypeCastError, a text is read under the Polish settings and
    // raises EVariantTypeCastError when it does not read.
    int ToInt() const;
    int64_t ToInt64() const;
    double ToDouble() const;
    Currency ToCurrency() const;
    TDateTime ToDateTime() const;
    bool ToBool() const;
    QString ToString() const;
    // The value changed to the given kind: raises EVariantTypeCastError when
    // it cannot be, EVariantOverflowError when the integer kind cannot hold
    // it (Int64 5 000 000 000 as Integer, -3 or true as Byte).
    Variant AsType(VarType kind) const;

    // Arrays.
    int ArrayLow() const;
    int ArrayHigh() const;
    int ArrayCount() const { return ArrayHigh() - ArrayLow() + 1; }
    const Variant &operator[](int index) const;   // raises EVariantBoundsError
    Variant &operator[](int index);               // copy-on-write
    void ArrayRedim(int high);

    // Same kind family and the same value: numbers compare by value, texts
    // case-sensitively, Empty equals Empty and Null equals Null.
    bool operator==(const Variant &other) const;
    bool operator!=(const Variant &other) const { return !(*this == other); }

    // The name of a kind as the conversion errors show it ("Null", "Integer").
    static QString TypeName(VarType kind);

private:
    struct ArrayData {
        int low = 0;
        std::vector<Variant> items;
    };
    [[noreturn]] void castError(VarType to) const;
    [[noreturn]] static void overflowError();
    void detach();

    VarType m_type = varEmpty;
    uint8_t m_places = 0;   // of an exact decimal
    union {
        int64_t m_int = 0;
        double m_dbl;
    };
    QString m_str;
    std::shared_ptr<ArrayData> m_array;
};

// Global helpers over variants.
inline Variant Null() { return Variant::Null(); }
inline Variant Unassigned() { return Variant(); }
inline bool VarIsNull(const Variant &v) { return v.IsNull(); }
inline bool VarIsEmpty(const Variant &v) { return v.IsEmpty(); }
inline bool VarIsArray(const Variant &v) { return v.IsArray(); }
inline VarType VarType_(const Variant &v) { return v.Type(); }
// VarToStr: Null and Empty give the empty text.
inline QString VarToStr(const Variant &v) { return v.HasValue() ? v.ToString() : QString(); }
Variant VarArrayOf(std::initializer_list<Variant> values);
