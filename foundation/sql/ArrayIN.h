#pragma once
// TArrayIN: an ordered collection of distinct values that filters, checked
// rows and multi-record actions write as IN and OR lists; the shells keep
// their checked, changed, inserted and deleted keys in it. Lookups go
// through hash indexes, so filling it with many keys stays linear.

#include "core/Collection.h"
#include "sql/SQLText.h"
#include "core/Variant.h"

#include <QHash>
#include <QList>
#include <cstdint>

class TArrayIN;
class TBookmark;
class TClientDataSet;
class TDataSet;

// One value of a TArrayIN.
class TVarItem : public TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(Variant Value READ Value WRITE SetValue)
    Q_PROPERTY(QString VarLabel READ VarLabel WRITE SetVarLabel)
    Q_PROPERTY(int VarType READ GetVarType WRITE SetVarType)
    Q_PROPERTY(QString VarItemList READ VarItemList WRITE SetVarItemList)
    Q_PROPERTY(QString VarItemValues READ VarItemValues WRITE SetVarItemValues)
    Q_CLASSINFO("Default.VarType", "0")
public:
    TVarItem() = default;
    ~TVarItem() override;

    const Variant &Value() const { return m_value; }
    // Converted to VarType when that is set; a byte value is kept as an integer.
    void SetValue(const Variant &value);
    QString VarLabel() const { return m_varLabel; }
    void SetVarLabel(const QString &v) { m_varLabel = v; }
    int GetVarType() const { return m_varType; }
    void SetVarType(int v) { m_varType = v; }
    QString VarItemList() const { return m_varItemList; }
    void SetVarItemList(const QString &v) { m_varItemList = v; }
    QString VarItemValues() const { return m_varItemValues; }
    void SetVarItemValues(const QString &v) { m_varItemValues = v; }

    QString GetDisplayName() const override;   // "Variant %d"
    void Assign(const TPersistent *source) override;
    bool IsPropertyStored(const char *propertyName) const override;

private:
    friend class TArrayIN;
    Variant m_value;
    // Next item with the same key in each of the collection's indexes.
    TVarItem *m_sameKey[3] = {nullptr, nullptr, nullptr};
    QString m_varLabel;
    int m_varType = 0;
    QString m_varItemList;
    QString m_varItemValues;
};

class TArrayIN : public TCollection {
    Q_OBJECT
public:
    enum : uint8_t { amDistinct = 0, amDuplicates = 1 };
    // Which values AddChangedValues takes (bits, combined with "|").
    enum : uint8_t { cvValueBefore = 1, cvCurrentValue = 2 };

    explicit TArrayIN(TPersistent *owner = nullptr);
    // A collection of another item class (a descendant of TVarItem).
    TArrayIN(const QMetaObject *itemClass, ItemFactory factory, TPersistent *owner = nullptr);

    // 0: distinct values; 1: duplicates allowed (Contains is then always false).
    uint8_t Mode() const { return m_mode; }
    void SetMode(uint8_t mode) { m_mode = mode; }

    TVarItem *AddItem();
    TVarItem *GetItem(int index) const;
    bool IsValidIndex(int index) const { return index >= 0 && index < Count(); }
    // The index of the last equal item, -1 when none (see ValuesEqual).
    int IndexOf(const Variant &value) const;
    // Unassigned for an invalid index.
    Variant GetValue(int index) const;
    // Sets it when the value is not empty and the index is valid.
    void SetValue(int index, const Variant &value);
    // nullptr for an empty value or, in the distinct mode, one already contained.
    TVarItem *AddValue(const Variant &value);
    void RemoveValue(const Variant &value);
    void ToggleValue(const Variant &value);
    bool Contains(const Variant &value) const;

    // Every value's literal joined with ", "; empty for an empty collection.
    QString GetText() const;
    QString JoinLiterals(TOrAnd join) const;
    // The conditions of the items first..last joined with the list word; then
    // first moves past the page and last by the page size, so that repeated
    // calls walk the collection in pages.
    QString GetSQLCondition(const QString &field, const QString &op, int &last, int &first, TOrAnd join) const;
    // Each part of the text (split at line breaks when the separator is CR LF)
    // added as a text value.
    void AddValuesFromText(const QString &text, const QString &separator);

    // The field's value of the current record (when withCurrent) and of each
    // bookmarked record, with the dataset's controls disabled and pending
    // window messages processed between records; the dataset is left on the
    // last bookmark. RemoveBookmarkedValues removes them instead.
    void AddBookmarkedValues(TDataSet *dataSet, const QString &fieldName, bool withCurrent,
                             const QList<TBookmark> &bookmarks);
    void RemoveBookmarkedValues(TDataSet *dataSet, const QString &fieldName, bool withCurrent,
                                const QList<TBookmark> &bookmarks);
    // For every record from the first: FieldValueToVariant of the field; an
    // empty text of a string field counts as empty.
    void AddFieldValues(TDataSet *dataSet, const QString &fieldName, bool current);
    // For every record of a client dataset (only the changed ones when
    // changedOnly): the value before the changes (which bit 0) and the
    // current value (which bit 1): cvValueBefore, cvCurrentValue or both;
    // empty texts of string fields are left out.
    void AddChangedValues(TClientDataSet *dataSet, const QString &fieldName, bool changedOnly, uint8_t which);
    // For each value that the dataset locates in the key field, deletes that record.
    static void DeleteMatchingRecords(const TArrayIN *collection, TDataSet *dataSet, const QString &keyField);

    static void AddAllValues(TArrayIN *target, const TArrayIN *source);
    // Removes every item whose value is empty or the empty text.
    static void RemoveEmptyValues(TArrayIN *collection);

    // The comparison of IndexOf: a text against a number or a date is read as
    // one (else they differ); texts compare as the server compares them,
    // without regard to case (db/Collation.h); arrays
    // element by element over equal bounds; other values by value.
    static bool ValuesEqual(const Variant &a, const Variant &b);

protected:
    void Notify(TCollectionItem *item, TCollectionNotification action) override;

private:
    friend class TVarItem;
    void indexItem(TVarItem *item);
    void unindexItem(TVarItem *item);
    // Calls f for every item that may equal the value, until f answers true.
    template <class F> bool anyCandidate(const Variant &value, F f) const;
    void forBookmarks(TDataSet *dataSet, const QString &fieldName, bool withCurrent, const QList<TBookmark> &bookmarks,
                      bool add);

    uint8_t m_mode = amDistinct;
    // Each index maps a key to the first item with it; the others with the
    // same key follow through TVarItem::m_sameKey.
    QHash<QByteArray, TVarItem *> m_byText;        // texts by PolishKey (chain 0)
    QHash<quint64, TVarItem *> m_byNumber;         // numbers and dates (chain 0)
    QHash<quint64, TVarItem *> m_byTextAsNumber;   // texts that read as a number (chain 1)
    QHash<quint64, TVarItem *> m_byTextAsDate;     // texts that read as a date (chain 2)
    QList<TVarItem *> m_others;                    // booleans and arrays
};
