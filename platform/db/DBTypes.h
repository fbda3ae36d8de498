#pragma once
// The shared vocabulary of the dataset layer: field types, dataset states,
// field kinds, provider flags, update status, locate options, data events
// and bookmarks. Enumerators keep fixed ordinal values, since stored texts
// and data packets carry them as numbers.

#include <QString>
#include <cstdint>
#include <functional>

// Every field type in its fixed order, for the enumeration here, its names
// and the meta-object mirror of the field layer (X is applied to each name).
#define TARNIK_FIELD_TYPES(X) \
    X(ftUnknown) X(ftString) X(ftSmallint) X(ftInteger) X(ftWord) X(ftBoolean) X(ftFloat) X(ftCurrency) \
    X(ftBCD) X(ftDate) X(ftTime) X(ftDateTime) X(ftBytes) X(ftVarBytes) X(ftAutoInc) X(ftBlob) X(ftMemo) \
    X(ftGraphic) X(ftFmtMemo) X(ftParadoxOle) X(ftDBaseOle) X(ftTypedBinary) X(ftCursor) X(ftFixedChar) \
    X(ftWideString) X(ftLargeint) X(ftADT) X(ftArray) X(ftReference) X(ftDataSet) X(ftOraBlob) X(ftOraClob) \
    X(ftVariant) X(ftInterface) X(ftIDispatch) X(ftGuid) X(ftTimeStamp) X(ftFMTBcd) X(ftFixedWideChar) \
    X(ftWideMemo) X(ftOraTimeStamp) X(ftOraInterval) X(ftLongWord) X(ftShortint) X(ftByte) X(ftExtended) \
    X(ftConnection) X(ftParams) X(ftStream) X(ftTimeStampOffset) X(ftObject) X(ftSingle)

#define TARNIK_ENUMERATOR(name) name,

enum TFieldType : uint8_t { TARNIK_FIELD_TYPES(TARNIK_ENUMERATOR) };

// The name of a field type as stored texts spell it ("ftInteger").
QString FieldTypeName(TFieldType type);
bool IsStringFieldType(TFieldType type);    // ftString, ftWideString, ftFixedChar, ftGuid...
bool IsNumericFieldType(TFieldType type);   // integers, floats, currency, BCD
bool IsBlobFieldType(TFieldType type);      // blobs and memos
bool IsBinaryFieldType(TFieldType type);    // bytes and binary blobs (no text code page)
bool IsObjectFieldType(TFieldType type);    // ADT, array, reference, nested dataset

enum TDataSetState : uint8_t {
    dsInactive,
    dsBrowse,
    dsEdit,
    dsInsert,
    dsSetKey,
    dsCalcFields,
    dsFilter,
    dsNewValue,
    dsOldValue,
    dsCurValue,
    dsBlockRead,
    dsInternalCalc,
    dsOpening
};

enum TFieldKind : uint8_t { fkData, fkCalculated, fkLookup, fkInternalCalc, fkAggregate };

enum TProviderFlag : uint8_t { pfInUpdate = 1, pfInWhere = 2, pfInKey = 4, pfHidden = 8 };
using TProviderFlags = uint8_t;
constexpr TProviderFlags DefaultProviderFlags = pfInUpdate | pfInWhere;

enum TUpdateStatus : uint8_t { usUnmodified, usModified, usInserted, usDeleted };
// Sets of update statuses (StatusFilter), as bits 1 << status.
using TUpdateStatusSet = uint8_t;
constexpr TUpdateStatusSet UpdateStatusBit(TUpdateStatus s) { return TUpdateStatusSet(1u << s); }

enum TLocateOption : uint8_t { loCaseInsensitive = 1, loPartialKey = 2 };
using TLocateOptions = uint8_t;

enum TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };

enum TDataEvent : uint8_t {
    deFieldChange,
    deRecordChange,
    deDataSetChange,
    deDataSetScroll,
    deLayoutChange,
    deUpdateRecord,
    deUpdateState,
    deCheckBrowseMode,
    deParentScroll,
    deConnectChange,
    deReconcileError,
    deDisabledStateChange
};

// Info codes of the check-mark data event (event 7): before/after checking a
// row, unchecking a row, checking all rows and unchecking all rows.
enum TCheckMarkInfo : int {
    cmBeforeCheck = 2001,
    cmAfterCheck = 2002,
    cmBeforeUncheck = 2004,
    cmAfterUncheck = 2008,
    cmBeforeCheckAll = 2016,
    cmAfterCheckAll = 2032,
    cmBeforeUncheckAll = 2064,
    cmAfterUncheckAll = 2128
};
constexpr TDataEvent deCheckMark = TDataEvent(7);

enum TDataAction : uint8_t { daFail, daAbort, daRetry };

// A bookmark: the stable identity of a record within one open of a dataset.
// Compares for equality and order (order of identity, not of position; use
// TDataSet::CompareBookmarks for the position order) and has a text form, so
// that lists of bookmarks can be kept as texts.
class TBookmark {
public:
    TBookmark() = default;
    explicit TBookmark(int32_t id) : m_id(id) {}
    bool IsValid() const { return m_id >= 0; }
    bool IsEmpty() const { return m_id < 0; }
    int32_t Id() const { return m_id; }
    QString ToString() const { return m_id >= 0 ? QString::number(m_id) : QString(); }
    static TBookmark FromString(const QString &text);
    auto operator<=>(const TBookmark &) const = default;

private:
    int32_t m_id = -1;
};

class TDataSet;
class TField;
using TDataSetNotifyEvent = std::function<void(TDataSet *)>;
using TFieldNotifyEvent = std::function<void(TField *)>;
