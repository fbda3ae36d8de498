#pragma once
// TField and its family: the typed access to one column of a dataset's
// active record, with its display settings, text events and provider flags.
// A field reads the dataset's record store directly (data and internal
// calculated fields) or the dataset's buffer of the active record's
// calculated and lookup values. TFields is the ordered list a dataset holds.

#include "db/DBTypes.h"
#include "db/NameIndex.h"
#include "core/Variant.h"
#include "db/RecordStore.h"

#include <QByteArray>
#include "core/Component.h"
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <vector>

class TFields;

using TFieldGetTextEvent = std::function<void(TField *sender, QString &text, bool displayText)>;
using TFieldSetTextEvent = std::function<void(TField *sender, const QString &text)>;

enum TAutoRefreshFlag : uint8_t { arNone, arAutoInc, arDefault };

class TField : public TComponent {
    Q_OBJECT
public:
    explicit TField(TComponent *owner = nullptr);
    ~TField() override;

    // Identity.
    const QString &FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &name);
    TFieldType DataType() const { return m_dataType; }
    TFieldKind FieldKind() const { return m_fieldKind; }
    // The record store column of a data or internal calculated field of an
    // open dataset (-1 for others), and the kind of cell the field reads
    // inline from it (see DirectReadKind; Variant when it reads through its
    // getter): for code that reads many records from the store.
    int StoreColumn() const { return m_column; }
    TColumnKind DirectKind() const { return m_directRead; }
    void SetFieldKind(TFieldKind kind);
    bool Calculated() const { return m_fieldKind == fkCalculated; }
    void SetCalculated(bool on) { SetFieldKind(on ? fkCalculated : fkData); }
    bool Lookup() const { return m_fieldKind == fkLookup; }
    void SetLookup(bool on) { SetFieldKind(on ? fkLookup : fkData); }
    int Size() const { return m_size; }
    void SetSize(int size);
    int FieldNo() const { return m_fieldNo; }   // 1-based among data fields; 0 for others
    int Index() const;                          // position in the dataset's fields
    void SetIndex(int index);
    TDataSet *DataSet() const { return m_dataSet; }
    // Adds the field to the dataset's fields (which then own it); the
    // dataset must be closed.
    void SetDataSet(TDataSet *dataSet);
    virtual bool IsBlob() const { return false; }
    bool IsIndexField() const { return false; }
    // Whether the field may be written now: not read-only, dataset modifiable.
    bool CanModify() const;

    // Display and editing settings.
    QString DisplayLabel() const { return m_displayLabel.isEmpty() ? m_fieldName : m_displayLabel; }
    void SetDisplayLabel(const QString &label)
    {
        m_displayLabel = label;
        PropertyChanged(true);
    }
    QString DisplayName() const { return DisplayLabel(); }
    int DisplayWidth() const { return m_displayWidth > 0 ? m_displayWidth : DefaultDisplayWidth(); }
    void SetDisplayWidth(int width)
    {
        m_displayWidth = width;
        PropertyChanged(true);
    }
    bool Visible() const { return m_visible; }
    void SetVisible(bool on)
    {
        m_visible = on;
        PropertyChanged(true);
    }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool on) { m_readOnly = on; }
    bool Required() const { return m_required; }
    void SetRequired(bool on) { m_required = on; }
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment a)
    {
        m_alignment = a;
        PropertyChanged(false);
    }
    TProviderFlags ProviderFlags() const { return m_providerFlags; }
    void SetProviderFlags(TProviderFlags flags) { m_providerFlags = flags; }
    bool HasProviderFlag(TProviderFlag flag) const { return m_providerFlags & flag; }
    const QString &DefaultExpression() const { return m_defaultExpression; }
    void SetDefaultExpression(const QString &e) { m_defaultExpression = e; }
    const QString &EditMask() const { return m_editMask; }
    void SetEditMask(const QString &m) { m_editMask = m; }
    const QString &Origin() const { return m_origin; }
    void SetOrigin(const QString &o) { m_origin = o; }
    const QString &CustomConstraint() const { return m_customConstraint; }
    void SetCustomConstraint(const QString &c) { m_customConstraint = c; }
    const QString &ConstraintErrorMessage() const { return m_constraintErrorMessage; }
    void SetConstraintErrorMessage(const QString &m) { m_constraintErrorMessage = m; }
    const QString &ImportedConstraint() const { return m_importedConstraint; }
    void SetImportedConstraint(const QString &c) { m_importedConstraint = c; }
    TAutoRefreshFlag AutoGenerateValue() const { return m_autoGenerateValue; }
    void SetAutoGenerateValue(TAutoRefreshFlag f) { m_autoGenerateValue = f; }
    // Characters a control lets the user type; empty means any.
    const QString &ValidChars() const { return m_validChars; }
    void SetValidChars(const QString &chars) { m_validChars = chars; }
    bool IsValidChar(QChar c) const { return m_validChars.isEmpty() || m_validChars.contains(c); }

    // Lookup settings (fkLookup).
    const QString &KeyFields() const { return m_keyFields; }
    void SetKeyFields(const QString &names) { m_keyFields = names; }
    TDataSet *LookupDataSet() const { return m_lookupDataSet; }
    void SetLookupDataSet(TDataSet *ds) { m_lookupDataSet = ds; }
    const QString &LookupKeyFields() const { return m_lookupKeyFields; }
    void SetLookupKeyFields(const QString &names) { m_lookupKeyFields = names; }
    const QString &LookupResultField() const { return m_lookupResultField; }
    void SetLookupResultField(const QString &name) { m_lookupResultField = name; }
    bool LookupCache() const { return m_lookupCache; }
    void SetLookupCache(bool on) { m_lookupCache = on; }

    // Values of the active record. Reading a Null gives 0, "" or false in
    // the typed forms and Null in Value.
    Variant Value() const { return GetAsVariant(); }
    void SetValue(const Variant &v) { SetAsVariant(v); }
    Variant AsVariant() const { return GetAsVariant(); }
    void SetAsVariant(const Variant &v) { SetVariantValue(v); }
    // The typed reads of a field's own kind (see DirectReadKind) take the
    // cell straight from the store, inline (defined in DataSet.h); the
    // others go through the virtual getters.
    QString AsString() const { return GetAsString(); }
    // The same text without a copy: a view of the characters the dataset
    // keeps, valid while the dataset stays open and its records are not
    // read again (take it before the next move to be safe). A field whose
    // value is not kept as text (numbers, dates, calculated and lookup
    // fields) converts it into a text of its own and views that, valid
    // until the field is read so again.
    inline QStringView AsStringView() const;
    void SetAsString(const QString &v) { SetStringValue(v); }
    inline int AsInteger() const;
    void SetAsInteger(int v) { SetIntegerValue(v); }
    inline int64_t AsLargeInt() const;
    void SetAsLargeInt(int64_t v) { SetLargeIntValue(v); }
    inline double AsFloat() const;
    void SetAsFloat(double v) { SetFloatValue(v); }
    inline Currency AsCurrency() const;
    void SetAsCurrency(Currency v) { SetCurrencyValue(v); }
    bool AsBoolean() const { return GetAsBoolean(); }
    void SetAsBoolean(bool v) { SetBooleanValue(v); }
    inline TDateTime AsDateTime() const;
    void SetAsDateTime(TDateTime v) { SetDateTimeValue(v); }
    QByteArray AsBytes() const { return GetAsBytes(); }
    void SetAsBytes(const QByteArray &v) { SetBytesValue(v); }
    bool IsNull() const;
    void Clear() { SetVariantValue(Variant::Null()); }

    // The value before the record's changes (the change log's original for
    // a client dataset; the stored record while editing), the value being
    // written, and the value in the store.
    Variant OldValue() const;
    Variant NewValue() const;
    void SetNewValue(const Variant &v);
    Variant CurValue() const;

    // Edit text and display text, through OnGetText when it is set.
    QString Text() const;
    void SetText(const QString &text);
    QString DisplayText() const;

    // Checks of a value about to be stored; raises with the Polish text.
    void Validate();
    void FocusControl() {}
    // Tells the dataset's controls that a display setting changed.
    void PropertyChanged(bool layoutAffected);

    // Copies the settings (not the value) of another field.
    virtual void AssignSettings(const TField &other);

    TFieldGetTextEvent OnGetText;
    TFieldSetTextEvent OnSetText;
    TFieldNotifyEvent OnChange;
    TFieldNotifyEvent OnValidate;

protected:
    explicit TField(TComponent *owner, TFieldType type, int size = 0);

    // Declares another data type (the store column follows it at the next
    // open); raises on an open dataset, as SetSize does.
    void SetDataType(TFieldType type);

    virtual Variant GetAsVariant() const;
    virtual QString GetAsString() const;
    virtual int GetAsInteger() const;
    virtual int64_t GetAsLargeInt() const;
    virtual double GetAsFloat() const;
    virtual Currency GetAsCurrency() const;
    virtual bool GetAsBoolean() const;
    virtual TDateTime GetAsDateTime() const;
    virtual QByteArray GetAsBytes() const;

    virtual void SetVariantValue(const Variant &v);
    virtual void SetStringValue(const QString &v);
    // Typed text of a value field: blank clears it, other text goes through
    // ConvertValue.
    void SetTypedText(const QString &v);
    virtual void SetIntegerValue(int v) { SetVariantValue(Variant(v)); }
    virtual void SetLargeIntValue(int64_t v) { SetVariantValue(Variant(v)); }
    virtual void SetFloatValue(double v) { SetVariantValue(Variant(v)); }
    virtual void SetCurrencyValue(Currency v) { SetVariantValue(Variant(v)); }
    virtual void SetBooleanValue(bool v) { SetVariantValue(Variant(v)); }
    virtual void SetDateTimeValue(TDateTime v) { SetVariantValue(Variant::FromDateTime(v)); }
    virtual void SetBytesValue(const QByteArray &v) { SetVariantValue(Variant(QString::fromLatin1(v))); }

    // The text of the value without the events: display or edit form.
    virtual QString GetText(bool displayText) const;
    // Stores typed text (no event).
    virtual void SetTextValue(const QString &text) { SetStringValue(text); }
    virtual int DefaultDisplayWidth() const { return m_size > 0 ? m_size : 10; }

    // Converts a value to the field's natural kind (raises the Polish
    // conversion error when it does not fit).
    virtual Variant ConvertValue(const Variant &v) const { return v; }

    // The store column kind whose cell this class's typed read of its own
    // kind gives as it stands: AsInteger an Int32, AsLargeInt an Int64,
    // AsFloat a Double, AsCurrency a Currency, AsDateTime a DateTime and
    // AsStringView a String cell (a Null reads as 0 or no text). Bound to
    // such a column, the field's inline read takes the cell without the
    // virtual getter, so a class whose getter does anything else answers
    // Variant.
    virtual TColumnKind DirectReadKind() const { return TColumnKind::Variant; }

    // Direct access to the active record for the typed fast paths: the
    // store row the field reads now, or -1 when there is none or the field
    // is not stored (calculated, lookup).
    // (Defined in DataSet.h.)
    inline int ReadRow() const;
    inline const TRecordStore &Store() const;
    // The active row when the field reads cells of this kind directly, else -1.
    inline int DirectRow(TColumnKind kind) const;
    int Column() const { return m_column; }
    // Writes a value through the dataset (state checks, events).
    void WriteValue(const Variant &v);

private:
    friend class TDataSet;
    friend class TFields;

    // The text through OnGetText when it is set.
    QString eventText(bool displayText) const;
    // The virtual getters behind the inline reads, out of the common path:
    // a call there would make a reading loop keep its running values in
    // memory around every read.
    [[gnu::cold, gnu::noinline]] QStringView slowAsStringView() const;
    [[gnu::cold, gnu::noinline]] int slowAsInteger() const;
    [[gnu::cold, gnu::noinline]] int64_t slowAsLargeInt() const;
    [[gnu::cold, gnu::noinline]] double slowAsFloat() const;
    [[gnu::cold, gnu::noinline]] Currency slowAsCurrency() const;
    [[gnu::cold, gnu::noinline]] TDateTime slowAsDateTime() const;

    QString m_fieldName;
    TFieldType m_dataType = ftUnknown;
    TFieldKind m_fieldKind = fkData;
    int m_size = 0;
    int m_fieldNo = 0;
    int m_column = -1;            // store column of data and internal calculated fields
    int m_calcIndex = -1;         // slot in the calculated buffer
    bool m_typedColumn = false;   // the column holds the field's own type
    // DirectReadKind when the field is bound to a column of that kind, and
    // where that column's cells lie (kept up to date by the dataset).
    TColumnKind m_directRead = TColumnKind::Variant;
    TRecordStore::TColumnCells m_cells;
    // m_directRead while the column has cells (a compact one has none),
    // else Variant: what the inline reads look at.
    TColumnKind m_inlineRead = TColumnKind::Variant;
    TDataSet *m_dataSet = nullptr;
    mutable QString m_viewText;   // the converted text of AsStringView

    QString m_displayLabel;
    int m_displayWidth = 0;
    bool m_visible = true;
    bool m_readOnly = false;
    bool m_required = false;
    bool m_lookupCache = false;
    TAlignment m_alignment = taLeftJustify;
    TProviderFlags m_providerFlags = DefaultProviderFlags;
    TAutoRefreshFlag m_autoGenerateValue = arNone;
    QString m_defaultExpression, m_editMask, m_origin, m_validChars;
    QString m_customConstraint, m_constraintErrorMessage, m_importedConstraint;
    QString m_keyFields, m_lookupKeyFields, m_lookupResultField;
    TDataSet *m_lookupDataSet = nullptr;
};

// Texts: fixed or variable length, Unicode in any case here.
class TStringField : public TField {
    Q_OBJECT
public:
    explicit TStringField(TComponent *owner = nullptr) : TStringField(owner, ftString, 20) {}
    // The characters a text takes in its column: one per code point (the
    // server stores each in one byte of cp1250, a character the code page
    // lacks as "?").
    static int ColumnLength(const QString &text);
    // The refusal of a text longer than its field holds, naming the field
    // by the label the user knows it by.
    static QString TooLongText(const QString &label, int size, int length);
    bool FixedChar() const { return m_fixedChar; }
    void SetFixedChar(bool on) { m_fixedChar = on; }
    bool Transliterate() const { return m_transliterate; }
    void SetTransliterate(bool on) { m_transliterate = on; }
    void AssignSettings(const TField &other) override;

protected:
    TStringField(TComponent *owner, TFieldType type, int size) : TField(owner, type, size) {}
    QString GetAsString() const override;
    int GetAsInteger() const override;
    int64_t GetAsLargeInt() const override;
    double GetAsFloat() const override;
    bool GetAsBoolean() const override;
    TDateTime GetAsDateTime() const override;
    TColumnKind DirectReadKind() const override { return TColumnKind::String; }
    void SetIntegerValue(int v) override { SetStringValue(QString::number(v)); }
    void SetLargeIntValue(int64_t v) override { SetStringValue(QString::number(v)); }
    void SetBooleanValue(bool v) override;
    // A text longer than the field's size is refused (EDatabaseError naming
    // the field), never cut: what the server's strict mode does with a
    // statement, the field does on every road into the dataset. Only blanks
    // past the size are dropped, as the server drops them.
    Variant ConvertValue(const Variant &v) const override;

private:
    bool m_fixedChar = false;
    bool m_transliterate = true;
};

class TWideStringField : public TStringField {
    Q_OBJECT
public:
    explicit TWideStringField(TComponent *owner = nullptr) : TStringField(owner, ftWideString, 20) {}

protected:
    TWideStringField(TComponent *owner, TFieldType type, int size) : TStringField(owner, type, size) {}
};

class TGuidField : public TStringField {
    Q_OBJECT
public:
    explicit TGuidField(TComponent *owner = nullptr) : TStringField(owner, ftGuid, 38) {}
};

// Numbers: display and edit formats in FormatFloat patterns.
class TNumericField : public TField {
    Q_OBJECT
public:
    const QString &DisplayFormat() const { return m_displayFormat; }
    void SetDisplayFormat(const QString &f)
    {
        m_displayFormat = f;
        PropertyChanged(false);
    }
    const QString &EditFormat() const { return m_editFormat; }
    void SetEditFormat(const QString &f)
    {
        m_editFormat = f;
        PropertyChanged(false);
    }
    void AssignSettings(const TField &other) override;

protected:
    TNumericField(TComponent *owner, TFieldType type, int size = 0);
    // The pattern for the text: the display format, or for editing the edit
    // format when there is one.
    QString NumberFormat(bool displayText) const;
    QString FormatNumber(double v, bool displayText) const;

private:
    QString m_displayFormat, m_editFormat;
};

class TIntegerField : public TNumericField {
    Q_OBJECT
public:
    explicit TIntegerField(TComponent *owner = nullptr) : TIntegerField(owner, ftInteger) {}
    int MinValue() const { return m_minValue; }
    void SetMinValue(int v) { m_minValue = v; }
    int MaxValue() const { return m_maxValue; }
    void SetMaxValue(int v) { m_maxValue = v; }
    void AssignSettings(const TField &other) override;

protected:
    TIntegerField(TComponent *owner, TFieldType type);
    QString GetAsString() const override;
    int GetAsInteger() const override;
    TColumnKind DirectReadKind() const override { return TColumnKind::Int32; }
    int64_t GetAsLargeInt() const override { return GetAsInteger(); }
    double GetAsFloat() const override { return GetAsInteger(); }
    Currency GetAsCurrency() const override { return Currency(GetAsInteger()); }
    bool GetAsBoolean() const override { return GetAsInteger() != 0; }
    void SetStringValue(const QString &v) override { SetTypedText(v); }
    void SetIntegerValue(int v) override;
    void SetLargeIntValue(int64_t v) override;
    void SetFloatValue(double v) override;
    QString GetText(bool displayText) const override;
    Variant ConvertValue(const Variant &v) const override;
    void CheckRange(int64_t v) const;

private:
    int m_minValue = 0;
    int m_maxValue = 0;
};

class TSmallintField : public TIntegerField {
    Q_OBJECT
public:
    explicit TSmallintField(TComponent *owner = nullptr);
};

class TShortintField : public TIntegerField {
    Q_OBJECT
public:
    explicit TShortintField(TComponent *owner = nullptr);
};

class TByteField : public TIntegerField {
    Q_OBJECT
public:
    explicit TByteField(TComponent *owner = nullptr);
};

class TWordField : public TIntegerField {
    Q_OBJECT
public:
    explicit TWordField(TComponent *owner = nullptr);
};

class TAutoIncField : public TIntegerField {
    Q_OBJECT
public:
    explicit TAutoIncField(TComponent *owner = nullptr);
};

class TLargeintField : public TNumericField {
    Q_OBJECT
public:
    explicit TLargeintField(TComponent *owner = nullptr) : TLargeintField(owner, ftLargeint) {}

protected:
    TLargeintField(TComponent *owner, TFieldType type);
    QString GetAsString() const override;
    int GetAsInteger() const override;
    int64_t GetAsLargeInt() const override;
    TColumnKind DirectReadKind() const override { return TColumnKind::Int64; }
    double GetAsFloat() const override { return double(GetAsLargeInt()); }
    Currency GetAsCurrency() const override { return Currency::FromInt(GetAsLargeInt()); }
    void SetStringValue(const QString &v) override { SetTypedText(v); }
    void SetLargeIntValue(int64_t v) override;
    void SetFloatValue(double v) override;
    QString GetText(bool displayText) const override;
    Variant ConvertValue(const Variant &v) const override;
};

class TLongWordField : public TLargeintField {
    Q_OBJECT
public:
    explicit TLongWordField(TComponent *owner = nullptr) : TLargeintField(owner, ftLongWord) {}
};

class TFloatField : public TNumericField {
    Q_OBJECT
public:
    explicit TFloatField(TComponent *owner = nullptr) : TFloatField(owner, ftFloat) {}
    bool IsCurrency() const { return m_currency; }   // shown as an amount
    void SetCurrency(bool on) { m_currency = on; }
    int Precision() const { return m_precision; }
    void SetPrecision(int p) { m_precision = p; }
    double MinValue() const { return m_minValue; }
    void SetMinValue(double v) { m_minValue = v; }
    double MaxValue() const { return m_maxValue; }
    void SetMaxValue(double v) { m_maxValue = v; }
    void AssignSettings(const TField &other) override;

protected:
    TFloatField(TComponent *owner, TFieldType type);
    QString GetAsString() const override;
    int GetAsInteger() const override;
    int64_t GetAsLargeInt() const override;
    double GetAsFloat() const override;
    TColumnKind DirectReadKind() const override { return TColumnKind::Double; }
    Currency GetAsCurrency() const override { return Currency::FromDouble(GetAsFloat()); }
    void SetStringValue(const QString &v) override;
    void SetFloatValue(double v) override;
    void SetIntegerValue(int v) override { SetFloatValue(v); }
    void SetLargeIntValue(int64_t v) override { SetFloatValue(double(v)); }
    void SetCurrencyValue(Currency v) override { SetFloatValue(v.ToDouble()); }
    QString GetText(bool displayText) const override;
    Variant ConvertValue(const Variant &v) const override;

private:
    bool m_currency = false;
    int m_precision = 15;
    double m_minValue = 0;
    double m_maxValue = 0;
};

class TCurrencyField : public TFloatField {
    Q_OBJECT
public:
    explicit TCurrencyField(TComponent *owner = nullptr);
};

class TSingleField : public TFloatField {
    Q_OBJECT
public:
    explicit TSingleField(TComponent *owner = nullptr) : TFloatField(owner, ftSingle) { SetPrecision(7); }
};

class TExtendedField : public TFloatField {
    Q_OBJECT
public:
    explicit TExtendedField(TComponent *owner = nullptr) : TFloatField(owner, ftExtended) { SetPrecision(18); }
};

// Fixed point values kept as Currency (four decimals); Size is the number
// of decimals, Precision the number of digits.
class TBCDField : public TNumericField {
    Q_OBJECT
public:
    explicit TBCDField(TComponent *owner = nullptr) : TBCDField(owner, ftBCD) {}
    bool IsCurrency() const { return m_currency; }
    void SetCurrency(bool on) { m_currency = on; }
    int Precision() const { return m_precision; }
    void SetPrecision(int p) { m_precision = p; }
    void AssignSettings(const TField &other) override;

protected:
    TBCDField(TComponent *owner, TFieldType type);
    QString GetAsString() const override;
    int GetAsInteger() const override;
    int64_t GetAsLargeInt() const override;
    double GetAsFloat() const override { return GetAsCurrency().ToDouble(); }
    Currency GetAsCurrency() const override;
    TColumnKind DirectReadKind() const override { return TColumnKind::Currency; }
    void SetStringValue(const QString &v) override { SetTypedText(v); }
    void SetCurrencyValue(Currency v) override;
    void SetFloatValue(double v) override { SetCurrencyValue(Currency::FromDouble(v)); }
    void SetIntegerValue(int v) override { SetCurrencyValue(Currency(v)); }
    void SetLargeIntValue(int64_t v) override { SetCurrencyValue(Currency::FromInt(v)); }
    QString GetText(bool displayText) const override;
    Variant ConvertValue(const Variant &v) const override;

private:
    bool m_currency = false;
    int m_precision = 18;
};

// A DECIMAL of its own places. With more than four places (Size, at most
// 18) its values are exact decimals at those places (a Variant of kind
// varFMTBcd): read, shown, typed and written back with every digit; a value
// given with more places is rounded half away from zero, as the server
// rounds it. With four places or fewer it keeps amounts, as TBCDField.
class TFMTBCDField : public TBCDField {
    Q_OBJECT
public:
    explicit TFMTBCDField(TComponent *owner = nullptr) : TBCDField(owner, ftFMTBcd) {}
    bool HoldsDecimals() const;

protected:
    QString GetAsString() const override;
    double GetAsFloat() const override;
    Currency GetAsCurrency() const override;
    void SetCurrencyValue(Currency v) override;
    void SetFloatValue(double v) override;
    void SetLargeIntValue(int64_t v) override;
    QString GetText(bool displayText) const override;
    Variant ConvertValue(const Variant &v) const override;
};

class TBooleanField : public TField {
    Q_OBJECT
public:
    explicit TBooleanField(TComponent *owner = nullptr);
    // "True text;False text"; empty gives "True;False".
    const QString &DisplayValues() const { return m_displayValues; }
    void SetDisplayValues(const QString &v);
    void AssignSettings(const TField &other) override;

protected:
    QString GetAsString() const override;
    bool GetAsBoolean() const override;
    int GetAsInteger() const override { return GetAsBoolean() ? 1 : 0; }
    void SetBooleanValue(bool v) override;
    QString GetText(bool displayText) const override { return GetAsString(); }
    Variant ConvertValue(const Variant &v) const override;

private:
    QString m_displayValues;
    QString m_trueText = QStringLiteral("True"), m_falseText = QStringLiteral("False");
};

class TDateTimeField : public TField {
    Q_OBJECT
public:
    explicit TDateTimeField(TComponent *owner = nullptr) : TDateTimeField(owner, ftDateTime) {}
    const QString &DisplayFormat() const { return m_displayFormat; }
    void SetDisplayFormat(const QString &f)
    {
        m_displayFormat = f;
        PropertyChanged(false);
    }
    void AssignSettings(const TField &other) override;

protected:
    TDateTimeField(TComponent *owner, TFieldType type);
    QString GetAsString() const override { return GetText(false); }
    TDateTime GetAsDateTime() const override;
    TColumnKind DirectReadKind() const override { return TColumnKind::DateTime; }
    double GetAsFloat() const override { return GetAsDateTime(); }
    void SetStringValue(const QString &v) override { SetTypedText(v); }
    void SetDateTimeValue(TDateTime v) override;
    void SetFloatValue(double v) override { SetDateTimeValue(v); }
    QString GetText(bool displayText) const override;
    Variant ConvertValue(const Variant &v) const override;
    virtual TDateTime ParseText(const QString &v) const;

private:
    QString m_displayFormat;
};

class TDateField : public TDateTimeField {
    Q_OBJECT
public:
    explicit TDateField(TComponent *owner = nullptr) : TDateTimeField(owner, ftDate) {}

protected:
    TDateTime ParseText(const QString &v) const override;
};

class TTimeField : public TDateTimeField {
    Q_OBJECT
public:
    explicit TTimeField(TComponent *owner = nullptr) : TDateTimeField(owner, ftTime) {}

protected:
    TDateTime ParseText(const QString &v) const override;
};

class TSQLTimeStampField : public TDateTimeField {
    Q_OBJECT
public:
    explicit TSQLTimeStampField(TComponent *owner = nullptr) : TDateTimeField(owner, ftTimeStamp) {}
};

// Binary values and memos. Memos keep text, blobs keep bytes.
class TBinaryField : public TField {
    Q_OBJECT
protected:
    TBinaryField(TComponent *owner, TFieldType type, int size) : TField(owner, type, size) {}
    QString GetAsString() const override;
    QByteArray GetAsBytes() const override;
    void SetStringValue(const QString &v) override { SetBytesValue(v.toLatin1()); }
    void SetBytesValue(const QByteArray &v) override;
    void SetVariantValue(const Variant &v) override;
};

class TBytesField : public TBinaryField {
    Q_OBJECT
public:
    explicit TBytesField(TComponent *owner = nullptr) : TBinaryField(owner, ftBytes, 16) {}

protected:
    TBytesField(TComponent *owner, TFieldType type, int size) : TBinaryField(owner, type, size) {}
};

class TVarBytesField : public TBytesField {
    Q_OBJECT
public:
    explicit TVarBytesField(TComponent *owner = nullptr) : TBytesField(owner, ftVarBytes, 16) {}
};

class TBlobField : public TBinaryField {
    Q_OBJECT
public:
    explicit TBlobField(TComponent *owner = nullptr) : TBlobField(owner, ftBlob) {}
    bool IsBlob() const override { return true; }
    int BlobSize() const { return int(GetAsBytes().size()); }
    bool Modified() const { return false; }

protected:
    TBlobField(TComponent *owner, TFieldType type) : TBinaryField(owner, type, 0) {}
    QString GetText(bool displayText) const override;
};

class TGraphicField : public TBlobField {
    Q_OBJECT
public:
    explicit TGraphicField(TComponent *owner = nullptr) : TBlobField(owner, ftGraphic) {}
};

class TMemoField : public TBlobField {
    Q_OBJECT
public:
    explicit TMemoField(TComponent *owner = nullptr) : TMemoField(owner, ftMemo) {}

protected:
    TMemoField(TComponent *owner, TFieldType type) : TBlobField(owner, type) {}
    QString GetAsString() const override;
    TColumnKind DirectReadKind() const override { return TColumnKind::String; }
    QByteArray GetAsBytes() const override { return GetAsString().toUtf8(); }
    void SetStringValue(const QString &v) override;
    void SetBytesValue(const QByteArray &v) override { SetStringValue(QString::fromUtf8(v)); }
    void SetVariantValue(const Variant &v) override;
    QString GetText(bool displayText) const override;
};

class TWideMemoField : public TMemoField {
    Q_OBJECT
public:
    explicit TWideMemoField(TComponent *owner = nullptr) : TMemoField(owner, ftWideMemo) {}
};

class TVariantField : public TField {
    Q_OBJECT
public:
    explicit TVariantField(TComponent *owner = nullptr) : TField(owner, ftVariant) {}
};

// The factory of field classes by type.
using TFieldClass = TField *(*)(TComponent *owner);
// The platform's class for a type; nullptr for types without one.
TFieldClass DefaultFieldClass(TFieldType type);

// The ordered fields of a dataset. The list owns its fields.
class TFields {
public:
    explicit TFields(TDataSet *dataSet) : m_dataSet(dataSet) {}
    ~TFields();
    TFields(const TFields &) = delete;
    TFields &operator=(const TFields &) = delete;

    TDataSet *DataSet() const { return m_dataSet; }
    int Count() const { return int(m_items.size()); }
    TField *Fields(int index) const;   // raises EListError when out of range
    TField *operator[](int index) const { return Fields(index); }
    TField *FindField(const QString &name) const;     // without regard to case; nullptr when none
    TField *FieldByName(const QString &name) const;   // raises EDatabaseError naming the field
    TField *FieldByNumber(int fieldNo) const;         // nullptr when none
    int IndexOf(const TField *field) const;
    void GetFieldNames(QStringList &list) const;
    void Add(TField *field);
    void Remove(TField *field);   // without freeing it
    void Clear();                 // frees every field
    void SetFieldIndex(TField *field, int index);
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    friend class TField;   // a renamed field makes the names' index forget
    TDataSet *m_dataSet;
    std::vector<TField *> m_items;
    TNameIndex m_names;
};

// The inline reads of TField need the complete dataset.
#include "db/DataSet.h"
