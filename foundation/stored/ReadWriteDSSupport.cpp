/*
 * Keeps named values as rows of a data set, one row per Name, with the value in the Value,
 * ValueList or ValueMemo column and its kind in Type. Nearly every write goes through writeColumn,
 * which edits the row that find locates or appends a new one. Most reads with a default also store
 * that default when the row is missing, so reading can change the data set. ReadVariant and
 * WriteVariant choose among the typed methods by a numeric kind. Objects are kept as object text,
 * made and read by a temporary TPersistStoreComponent.
 */
#include "stored/ReadWriteDSSupport.h"
#include "stored/PersistStoreComponent.h"

#include "text/NumberText.h"
#include "core/Conversions.h"
#include "db/DataSet.h"
#include "db/Field.h"

#include <cmath>

namespace {
const QString FName = QStringLiteral("Name");
const QString FValue = QStringLiteral("Value");
const QString FType = QStringLiteral("Type");
const QString FValueList = QStringLiteral("ValueList");
const QString FValueMemo = QStringLiteral("ValueMemo");
const QString FAdres = QStringLiteral("Adres");

// Drops the time of day: 45000.75 becomes "45000".
QString wholeDays(TDateTime value) { return QString::number(int64_t(std::trunc(value))); }

// How a kind of value is read and written: 0 and 1 not at all; 2, 3 and
// 16..20 as integers; 4..6 floats; 7, 277, 278, 280 dates; 11 Booleans; 266,
// 267 memos; 279 the second integer kind; 8, 12, 256 and any other kind texts.
enum class TKindRoute { None, Integer, Float, Date, Bool, Memo, Integer2, Text };

TKindRoute routeOf(int kind)
{
    switch (kind) {
    case 0:
    case 1: return TKindRoute::None;
    case 2:
    case 3:
    case 16:
    case 17:
    case 18:
    case 19:
    case 20: return TKindRoute::Integer;
    case 4:
    case 5:
    case 6: return TKindRoute::Float;
    case 7:
    case 277:
    case 278:
    case 280: return TKindRoute::Date;
    case 11: return TKindRoute::Bool;
    case 266:
    case 267: return TKindRoute::Memo;
    case 279: return TKindRoute::Integer2;
    default: return TKindRoute::Text;
    }
}
}   // namespace

// Besides answering, a successful find leaves the data set on the row, and callers read or edit
// that current row straight afterwards. It is false without an open data set.
bool TReadWriteDSSupport::find(const QString &name) const
{
    return m_dataSet && m_dataSet->Active() && m_dataSet->Locate(FName, Variant(name));
}

void TReadWriteDSSupport::writeColumn(const QString &name, const QString &column, const Variant &value,
                                      std::optional<int> kind)
{
    if (!m_dataSet)
        return;
    if (find(name)) {
        m_dataSet->Edit();
    } else {
        m_dataSet->Append();
        m_dataSet->FieldByName(FName)->SetAsString(name);
    }
    m_dataSet->FieldByName(column)->SetValue(value);
    // Without a kind an existing row keeps its Type; WriteString relies on this, so storing a
    // default does not retype the row.
    if (kind)
        m_dataSet->FieldByName(FType)->SetAsInteger(*kind);
    m_dataSet->Post();
}

QString TReadWriteDSSupport::ReadString(const QString &Name)
{
    return find(Name) ? m_dataSet->FieldByName(FValue)->AsString() : QString();
}

void TReadWriteDSSupport::WriteString(const QString &Name, const QString &Value)
{
    writeColumn(Name, FValue, Variant(Value), std::nullopt);
}

QString TReadWriteDSSupport::ReadStringDef(const QString &Name, const QString &Default)
{
    if (!find(Name))
        WriteString(Name, Default);
    // Read again after the write, so the caller gets the text as the data set holds it.
    return ReadString(Name);
}

void TReadWriteDSSupport::WriteStringValue(const QString &Name, const QString &Value)
{
    writeColumn(Name, FValue, Variant(Value), rwkString);
}

QString TReadWriteDSSupport::readDefText(const QString &name, const QString &def)
{
    if (!find(name))
        WriteString(name, def);
    QString text = ReadString(name);
    // An empty stored text is treated like a missing row and replaced by the default, because the
    // numeric readers cannot parse it.
    if (text.isEmpty()) {
        WriteString(name, def);
        text = ReadString(name);
    }
    return text;
}

int TReadWriteDSSupport::ReadIntegerDef(const QString &Name, int Default)
{
    // With a default of 5, a missing or empty row is stored as "5" and gives 5. A row holding
    // "abc" also gives 5 but keeps its text. Without a data set the text stays empty and the
    // default is returned.
    return StrToIntDef(readDefText(Name, QString::number(Default)), Default);
}

void TReadWriteDSSupport::WriteInteger(const QString &Name, int Value)
{
    writeColumn(Name, FValue, Variant(QString::number(Value)), rwkInteger);
}

bool TReadWriteDSSupport::ReadBoolDef(const QString &Name, bool Default)
{
    // Goes through the integer reader, so "7" is true, while a text that is no integer gives the
    // default.
    return ReadIntegerDef(Name, Default ? 1 : 0) != 0;
}

void TReadWriteDSSupport::WriteBool(const QString &Name, bool Value)
{
    writeColumn(Name, FValue, Variant(Value ? QStringLiteral("1") : QStringLiteral("0")), rwkBool);
}

TDateTime TReadWriteDSSupport::ReadDateDef(const QString &Name, TDateTime Default)
{
    // Dates are kept as whole day numbers, so a default of 45000.75 is stored and returned as
    // 45000.
    return TDateTime(ReadIntegerDef(Name, int(std::trunc(Default))));
}

void TReadWriteDSSupport::WriteDate(const QString &Name, TDateTime Value)
{
    writeColumn(Name, FValue, Variant(wholeDays(Value)), rwkDate);
}

int TReadWriteDSSupport::ReadInteger2Def(const QString &Name, int Default) { return ReadIntegerDef(Name, Default); }

void TReadWriteDSSupport::WriteInteger2(const QString &Name, int Value)
{
    writeColumn(Name, FValue, Variant(QString::number(Value)), rwkInteger2);
}

void TReadWriteDSSupport::ReadObject(const QString &Name, TPersistent *Object)
{
    TPersistStoreComponent holder;
    holder.SetSomeObject(Object);
    holder.ObjectText = find(Name) ? m_dataSet->FieldByName(FValueMemo)->AsString() : QString();
    // Stored text is loaded into the object; a missing row or empty memo instead takes the
    // object's present state, so the next read finds it. The holder lives only for this call and
    // Object remains the caller's.
    if (!holder.ObjectText.isEmpty()) {
        holder.LoadObjectText();
        return;
    }
    holder.SaveObjectText();
    WriteMemo(Name, holder.ObjectText);
}

void TReadWriteDSSupport::WriteObject(const QString &Name, int Kind, TPersistent *Object)
{
    TPersistStoreComponent holder;
    holder.SetSomeObject(Object);
    holder.SaveObjectText();
    // Kind 0 stands for the ordinary object kind; any other number is stored in Type as given.
    writeColumn(Name, FValueMemo, Variant(holder.ObjectText), Kind == 0 ? int(rwkObject) : Kind);
}

double TReadWriteDSSupport::ReadFloatDef(const QString &Name, double Default)
{
    const QString text = readDefText(Name, FloatToStrDot(Default));
    try {
        return StrToFloatAny(text);
    } catch (const Exception &) {
        // A text that does not parse gives the default and stays in the row unchanged.
        return Default;
    }
}

void TReadWriteDSSupport::WriteFloat(const QString &Name, double Value)
{
    writeColumn(Name, FValue, Variant(FloatToStrDot(Value)), rwkFloat);
}

QString TReadWriteDSSupport::ReadMemoDef(const QString &Name, const QString &Default)
{
    // Unlike the other readers with a default, this one stores nothing, and an empty memo in an
    // existing row is returned as empty.
    return find(Name) ? m_dataSet->FieldByName(FValueMemo)->AsString() : Default;
}

void TReadWriteDSSupport::WriteMemo(const QString &Name, const QString &Value)
{
    writeColumn(Name, FValueMemo, Variant(Value), rwkMemo);
}

void TReadWriteDSSupport::WriteValueList(const QString &Name, const QString &List, int Kind)
{
    writeColumn(Name, FValueList, Variant(List), Kind);
}

bool TReadWriteDSSupport::WriteAddress(const QString &Name, const QString &Address)
{
    // An address is only added to an existing row; an unknown name gives false and no row is
    // appended.
    if (!find(Name))
        return false;
    m_dataSet->Edit();
    m_dataSet->FieldByName(FAdres)->SetAsString(Address);
    m_dataSet->Post();
    return true;
}

Variant TReadWriteDSSupport::ReadVariant(const QString &Name, int Kind, const Variant &Default)
{
    // An Empty or Null default is not converted but replaced by 0, 0.0 or false. Kind 3 with no
    // default thus reads as ReadIntegerDef(Name, 0), which also stores "0" for a missing row.
    const bool given = Default.HasValue();
    switch (routeOf(Kind)) {
    case TKindRoute::None: return Variant();
    case TKindRoute::Integer: return Variant(ReadIntegerDef(Name, given ? Default.ToInt() : 0));
    case TKindRoute::Float: return Variant(ReadFloatDef(Name, given ? Default.ToDouble() : 0.0));
    case TKindRoute::Date: return Variant::FromDateTime(ReadDateDef(Name, given ? Default.ToDateTime() : 0.0));
    case TKindRoute::Bool: return Variant(ReadBoolDef(Name, given && Default.ToBool()));
    case TKindRoute::Memo: return Variant(ReadMemoDef(Name, VarToStr(Default)));
    case TKindRoute::Integer2: return Variant(ReadInteger2Def(Name, given ? Default.ToInt() : 0));
    case TKindRoute::Text: break;
    }
    return Variant(ReadStringDef(Name, VarToStr(Default)));
}

// Only a value that is neither Empty nor Null is written, except texts.
void TReadWriteDSSupport::WriteVariant(const QString &Name, int Kind, const Variant &Value)
{
    const TKindRoute route = routeOf(Kind);
    // Texts are handled before the HasValue test, so an Empty or Null value still reaches the row
    // as the text VarToStr gives, while other kinds leave the row as it was.
    if (route == TKindRoute::Text) {
        WriteStringValue(Name, VarToStr(Value));
        return;
    }
    if (!Value.HasValue())
        return;
    switch (route) {
    // Type receives the kind of the method called, not the Kind passed in: 17 and 20 are both
    // recorded as rwkInteger.
    case TKindRoute::Integer: WriteInteger(Name, Value.ToInt()); break;
    case TKindRoute::Float: WriteFloat(Name, Value.ToDouble()); break;
    case TKindRoute::Date: WriteDate(Name, Value.ToDateTime()); break;
    case TKindRoute::Bool: WriteBool(Name, Value.ToBool()); break;
    case TKindRoute::Memo: WriteMemo(Name, VarToStr(Value)); break;
    case TKindRoute::Integer2: WriteInteger2(Name, Value.ToInt()); break;
    case TKindRoute::None:
    case TKindRoute::Text: break;
    }
}
