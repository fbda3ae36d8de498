#include "sql/ArrayIN.h"

#include "db/ClientDataSet.h"
#include "db/Collation.h"
#include "core/Conversions.h"
#include "services/ApplicationSupport.h"
#include "core/ScopeGuard.h"
#include "db/DataSet.h"
#include "sql/FieldValues.h"

#include <QRegularExpression>
#include <algorithm>
#include <cstring>

namespace {

enum class Kind { Text, Number, Date, Other };

Kind kindOf(const Variant &v)
{
    if (v.IsText())
        return Kind::Text;
    if (v.Type() == varDate)
        return Kind::Date;
    if (v.IsNumeric() && v.Type() != varBoolean)
        return Kind::Number;
    return Kind::Other;
}

quint64 numberKey(double d)
{
    if (d == 0)
        d = 0;   // -0 and +0 are one key
    quint64 bits;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}

// Only a text that begins like a number can read as a number or a date:
// most keys (GUIDs, codes) are passed by without a parse.
bool mayReadAsNumber(const QString &s)
{
    for (const QChar c : s) {
        if (c.isSpace())
            continue;
        return c.isDigit() || c == u'+' || c == u'-' || c == FormatSettings().DecimalSeparator;
    }
    return false;
}

bool textAsNumber(const QString &s, double &d) { return mayReadAsNumber(s) && TryStrToFloat(s, d); }
bool textAsDate(const QString &s, double &d)
{
    return mayReadAsNumber(s) && (TryStrToDateTime(s, d) || TryStrToFloat(s, d));
}

}   // namespace

// --- TVarItem ---------------------------------------------------------------

TVarItem::~TVarItem()
{
    // The collection hears of the removal only after this part is gone.
    if (auto *owner = dynamic_cast<TArrayIN *>(Collection()))
        owner->unindexItem(this);
}

void TVarItem::SetValue(const Variant &value)
{
    Variant v = value;
    if (m_varType != 0 && v.HasValue())
        v = v.AsType(::VarType(m_varType));
    if (v.Type() == varByte)
        v = Variant(v.ToInt());
    auto *owner = dynamic_cast<TArrayIN *>(Collection());
    if (owner)
        owner->unindexItem(this);
    m_value = v;
    if (owner)
        owner->indexItem(this);
    Changed(false);
}

QString TVarItem::GetDisplayName() const { return QStringLiteral("Variant %1").arg(Index()); }

void TVarItem::Assign(const TPersistent *source)
{
    const auto *o = qobject_cast<const TVarItem *>(source);
    if (!o) {
        TCollectionItem::Assign(source);
        return;
    }
    m_varType = o->m_varType;
    m_varLabel = o->m_varLabel;
    m_varItemList = o->m_varItemList;
    m_varItemValues = o->m_varItemValues;
    SetValue(o->m_value);
}

bool TVarItem::IsPropertyStored(const char *propertyName) const
{
    if (std::strcmp(propertyName, "Value") == 0)
        return m_value.HasValue();
    return TCollectionItem::IsPropertyStored(propertyName);
}

// --- TArrayIN ---------------------------------------------------------------

TArrayIN::TArrayIN(TPersistent *owner) : TCollection(&TVarItem::staticMetaObject, FactoryOf<TVarItem>(), owner) {}

TArrayIN::TArrayIN(const QMetaObject *itemClass, ItemFactory factory, TPersistent *owner)
    : TCollection(itemClass, std::move(factory), owner)
{}

TVarItem *TArrayIN::AddItem() { return static_cast<TVarItem *>(Add()); }

TVarItem *TArrayIN::GetItem(int index) const { return static_cast<TVarItem *>(Items(index)); }

bool TArrayIN::ValuesEqual(const Variant &a, const Variant &b)
{
    if (!a.HasValue() || !b.HasValue())
        return a.Type() == b.Type();
    const Kind ka = kindOf(a), kb = kindOf(b);
    if (ka == Kind::Text && kb == Kind::Text)
        return PolishEquals(a.ToString(), b.ToString(), true);
    if (ka == Kind::Text || kb == Kind::Text) {
        const Variant &text = ka == Kind::Text ? a : b;
        const Variant &other = ka == Kind::Text ? b : a;
        const Kind ko = ka == Kind::Text ? kb : ka;
        double d;
        if (ko == Kind::Number)
            return textAsNumber(text.ToString(), d) && d == other.ToDouble();
        if (ko == Kind::Date)
            return textAsDate(text.ToString(), d) && d == other.ToDouble();
        return false;
    }
    if (a.IsArray() || b.IsArray()) {
        if (!a.IsArray() || !b.IsArray() || a.ArrayLow() != b.ArrayLow() || a.ArrayHigh() != b.ArrayHigh())
            return false;
        for (int i = a.ArrayLow(); i <= a.ArrayHigh(); ++i)
            if (!ValuesEqual(a[i], b[i]))
                return false;
        return true;
    }
    return a == b;
}

// Chains of items with the same key: the hash holds the first.
namespace {

template <class Key> void chainInsert(QHash<Key, TVarItem *> &hash, const Key &key, TVarItem *item, TVarItem **next)
{
    TVarItem *&first = hash[key];
    *next = first;
    first = item;
}

}   // namespace

void TArrayIN::indexItem(TVarItem *item)
{
    const Variant &v = item->Value();
    if (!v.HasValue())
        return;
    double d;
    switch (kindOf(v)) {
    case Kind::Text: {
        const QString s = v.ToString();
        chainInsert(m_byText, PolishKey(s), item, &item->m_sameKey[0]);
        if (textAsNumber(s, d))
            chainInsert(m_byTextAsNumber, numberKey(d), item, &item->m_sameKey[1]);
        if (textAsDate(s, d))
            chainInsert(m_byTextAsDate, numberKey(d), item, &item->m_sameKey[2]);
        break;
    }
    case Kind::Number:
    case Kind::Date: chainInsert(m_byNumber, numberKey(v.ToDouble()), item, &item->m_sameKey[0]); break;
    case Kind::Other: m_others.append(item); break;
    }
}

void TArrayIN::unindexItem(TVarItem *item)
{
    const Variant &v = item->Value();
    if (!v.HasValue())
        return;
    auto drop = [item](auto &hash, const auto &key, int chain) {
        auto it = hash.find(key);
        if (it == hash.end())
            return;
        if (*it == item) {
            if (item->m_sameKey[chain])
                *it = item->m_sameKey[chain];
            else
                hash.erase(it);
        } else {
            for (TVarItem *p = *it; p; p = p->m_sameKey[chain])
                if (p->m_sameKey[chain] == item) {
                    p->m_sameKey[chain] = item->m_sameKey[chain];
                    break;
                }
        }
        item->m_sameKey[chain] = nullptr;
    };
    double d;
    switch (kindOf(v)) {
    case Kind::Text: {
        const QString s = v.ToString();
        drop(m_byText, PolishKey(s), 0);
        if (textAsNumber(s, d))
            drop(m_byTextAsNumber, numberKey(d), 1);
        if (textAsDate(s, d))
            drop(m_byTextAsDate, numberKey(d), 2);
        break;
    }
    case Kind::Number:
    case Kind::Date: drop(m_byNumber, numberKey(v.ToDouble()), 0); break;
    case Kind::Other: m_others.removeOne(item); break;
    }
}

void TArrayIN::Notify(TCollectionItem *item, TCollectionNotification action)
{
    // Deleted items leave the indexes in their own destructor.
    if (auto *v = dynamic_cast<TVarItem *>(item)) {
        if (action == cnAdded)
            indexItem(v);
        else if (action == cnExtracting)
            unindexItem(v);
    }
    TCollection::Notify(item, action);
}

template <class F> bool TArrayIN::anyCandidate(const Variant &value, F f) const
{
    auto walk = [&f](const auto &hash, const auto &key, int chain) {
        for (TVarItem *p = hash.value(key); p; p = p->m_sameKey[chain])
            if (f(p))
                return true;
        return false;
    };
    double d, dd;
    switch (kindOf(value)) {
    case Kind::Text: {
        const QString s = value.ToString();
        if (walk(m_byText, PolishKey(s), 0))
            return true;
        const bool asNumber = textAsNumber(s, d);
        if (asNumber && walk(m_byNumber, numberKey(d), 0))
            return true;
        return textAsDate(s, dd) && !(asNumber && dd == d) && walk(m_byNumber, numberKey(dd), 0);
    }
    case Kind::Number:
        d = value.ToDouble();
        return walk(m_byNumber, numberKey(d), 0) || walk(m_byTextAsNumber, numberKey(d), 1);
    case Kind::Date:
        d = value.ToDouble();
        return walk(m_byNumber, numberKey(d), 0) || walk(m_byTextAsDate, numberKey(d), 2);
    case Kind::Other:
        for (TVarItem *p : m_others)
            if (f(p))
                return true;
        return false;
    }
    return false;
}

int TArrayIN::IndexOf(const Variant &value) const
{
    if (!value.HasValue())
        return -1;
    int found = -1;
    anyCandidate(value, [&](TVarItem *item) {
        if (ValuesEqual(item->Value(), value))
            found = std::max(found, item->Index());
        return false;
    });
    return found;
}

Variant TArrayIN::GetValue(int index) const { return IsValidIndex(index) ? GetItem(index)->Value() : Variant(); }

void TArrayIN::SetValue(int index, const Variant &value)
{
    if (value.HasValue() && IsValidIndex(index))
        GetItem(index)->SetValue(value);
}

TVarItem *TArrayIN::AddValue(const Variant &value)
{
    if (!value.HasValue() || Contains(value))
        return nullptr;
    TVarItem *item = AddItem();
    const TOnFailure drop([item] { delete item; });
    item->SetValue(value);
    return item;
}

void TArrayIN::RemoveValue(const Variant &value)
{
    const int i = IndexOf(value);
    if (i >= 0)
        Delete(i);
}

void TArrayIN::ToggleValue(const Variant &value)
{
    const int i = IndexOf(value);
    if (i >= 0)
        Delete(i);
    else
        AddValue(value);
}

bool TArrayIN::Contains(const Variant &value) const
{
    if (m_mode == amDuplicates || !value.HasValue())
        return false;
    // Any equal item will do: no need for its position.
    return anyCandidate(value, [&](TVarItem *item) { return ValuesEqual(item->Value(), value); });
}

QString TArrayIN::GetText() const { return JoinLiterals(oaDelimiter); }

QString TArrayIN::JoinLiterals(TOrAnd join) const
{
    QStringList literals;
    for (int i = 0; i < Count(); ++i)
        literals.append(VariantToSQLLiteral(GetItem(i)->Value(), u'\''));
    return literals.join(SQLListWord(join));
}

QString TArrayIN::GetSQLCondition(const QString &field, const QString &op, int &last, int &first, TOrAnd join) const
{
    if (Count() == 0)
        return QString();
    if (last >= Count())
        last = Count() - 1;
    QString result;
    int used = 0;
    for (int i = std::max(first, 0); i <= last; ++i) {
        result = JoinWithWord(result, MakeSQLCondition(field, GetItem(i)->Value(), op, u'\''), join);
        ++used;
    }
    const int oldLast = last;
    first = last + 1;
    last = oldLast + used;
    return result;
}

void TArrayIN::AddValuesFromText(const QString &text, const QString &separator)
{
    QStringList parts;
    if (separator == u"\r\n")
        parts = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    else if (separator.isEmpty())
        parts = QStringList{text};
    else
        parts = text.split(separator);
    for (const QString &p : parts)
        AddValue(Variant(p));
}

void TArrayIN::forBookmarks(TDataSet *dataSet, const QString &fieldName, bool withCurrent,
                            const QList<TBookmark> &bookmarks, bool add)
{
    if (!dataSet)
        return;
    const TField *field = dataSet->FieldByName(fieldName);
    auto take = [&] {
        if (add)
            AddValue(field->Value());
        else
            RemoveValue(field->Value());
    };
    if (withCurrent)
        take();
    if (bookmarks.isEmpty())
        return;
    dataSet->DisableControls();
    const TFinally enable([&] { dataSet->EnableControls(); });
    for (const TBookmark &b : bookmarks) {
        dataSet->GotoBookmark(b);
        take();
        // Long selections must not freeze the window.
        if (IApplicationSupport *app = ApplicationSupport())
            app->ProcessMessages();
    }
}

void TArrayIN::AddBookmarkedValues(TDataSet *dataSet, const QString &fieldName, bool withCurrent,
                                   const QList<TBookmark> &bookmarks)
{
    forBookmarks(dataSet, fieldName, withCurrent, bookmarks, true);
}

void TArrayIN::RemoveBookmarkedValues(TDataSet *dataSet, const QString &fieldName, bool withCurrent,
                                      const QList<TBookmark> &bookmarks)
{
    forBookmarks(dataSet, fieldName, withCurrent, bookmarks, false);
}

void TArrayIN::AddFieldValues(TDataSet *dataSet, const QString &fieldName, bool current)
{
    if (!dataSet)
        return;
    const TField *field = dataSet->FieldByName(fieldName);
    const bool stringField = IsStringFieldType(field->DataType());
    for (dataSet->First(); !dataSet->Eof(); dataSet->Next()) {
        const Variant v = FieldValueToVariant(field, current);
        if (stringField && v.IsText() && v.ToString().isEmpty())
            continue;
        AddValue(v);
    }
}

void TArrayIN::AddChangedValues(TClientDataSet *dataSet, const QString &fieldName, bool changedOnly, uint8_t which)
{
    if (!dataSet || !dataSet->Active())
        return;
    const TField *field = dataSet->FieldByName(fieldName);
    const bool stringField = IsStringFieldType(field->DataType());
    auto add = [&](const Variant &v) {
        if (stringField && v.IsText() && v.ToString().isEmpty())
            return;
        AddValue(v);
    };
    const TBookmark here = dataSet->GetBookmark();
    dataSet->DisableControls();
    const TFinally enable([&] { dataSet->EnableControls(); });
    for (dataSet->First(); !dataSet->Eof(); dataSet->Next()) {
        if (changedOnly && dataSet->UpdateStatus() == usUnmodified)
            continue;
        if (which & cvValueBefore) {
            // An inserted record has no value before the changes.
            const Variant old = dataSet->UpdateStatus() == usInserted ? Variant() : field->OldValue();
            add(old);
        }
        if (which & cvCurrentValue)
            add(field->Value());
    }
    if (dataSet->BookmarkValid(here))
        dataSet->GotoBookmark(here);
}

void TArrayIN::DeleteMatchingRecords(const TArrayIN *collection, TDataSet *dataSet, const QString &keyField)
{
    if (!collection || !dataSet)
        return;
    for (int i = 0; i < collection->Count(); ++i)
        if (dataSet->Locate(keyField, collection->GetItem(i)->Value()))
            dataSet->Delete();
}

void TArrayIN::AddAllValues(TArrayIN *target, const TArrayIN *source)
{
    if (!target || !source || target == source)
        return;
    for (int i = 0; i < source->Count(); ++i)
        target->AddValue(source->GetItem(i)->Value());
}

void TArrayIN::RemoveEmptyValues(TArrayIN *collection)
{
    if (!collection)
        return;
    for (int i = collection->Count() - 1; i >= 0; --i) {
        const Variant &v = collection->GetItem(i)->Value();
        if (!v.HasValue() || (v.IsText() && v.ToString().isEmpty()))
            collection->Delete(i);
    }
}
