#include "stored/ReadWriteDSSupport.h"
#include "stored/PersistStoreComponent.h"

#include "base/NumberText.h"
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

QString wholeDays(TDateTime value) { return QString::number(int64_t(std::trunc(value))); }
}   // namespace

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
    if (text.isEmpty()) {
        WriteString(name, def);
        text = ReadString(name);
    }
    return text;
}

int TReadWriteDSSupport::ReadIntegerDef(const QString &Name, int Default)
{
    return StrToIntDef(readDefText(Name, QString::number(Default)), Default);
}

void TReadWriteDSSupport::WriteInteger(const QString &Name, int Value)
{
    writeColumn(Name, FValue, Variant(QString::number(Value)), rwkInteger);
}

bool TReadWriteDSSupport::ReadBoolDef(const QString &Name, bool Default)
{
    return ReadIntegerDef(Name, Default ? 1 : 0) != 0;
}

void TReadWriteDSSupport::WriteBool(const QString &Name, bool Value)
{
    writeColumn(Name, FValue, Variant(Value ? QStringLiteral("1") : QStringLiteral("0")), rwkBool);
}

TDateTime TReadWriteDSSupport::ReadDateDef(const QString &Name, TDateTime Default)
{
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
    writeColumn(Name, FValueMemo, Variant(holder.ObjectText), Kind == 0 ? int(rwkObject) : Kind);
}

double TReadWriteDSSupport::ReadFloatDef(const QString &Name, double Default)
{
    const QString text = readDefText(Name, FloatToStrDot(Default));
    try {
        return StrToFloatAny(text);
    } catch (const Exception &) {
        return Default;
    }
}

void TReadWriteDSSupport::WriteFloat(const QString &Name, double Value)
{
    writeColumn(Name, FValue, Variant(FloatToStrDot(Value)), rwkFloat);
}

QString TReadWriteDSSupport::ReadMemoDef(const QString &Name, const QString &Default)
{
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
    if (!find(Name))
        return false;
    m_dataSet->Edit();
    m_dataSet->FieldByName(FAdres)->SetAsString(Address);
    m_dataSet->Post();
    return true;
}

// The kinds: 0 and 1 nothing; 2, 3, 16..20 integers; 4..6 floats; 7, 277,
// 278, 280 dates; 11 Booleans; 266, 267 memos; 279 the second integer kind;
// 8, 12, 256 and any other kind texts.
Variant TReadWriteDSSupport::ReadVariant(const QString &Name, int Kind, const Variant &Default)
{
    const bool given = Default.HasValue();
    switch (Kind) {
    case 0:
    case 1: return Variant();
    case 2:
    case 3:
    case 16:
    case 17:
    case 18:
    case 19:
    case 20: return Variant(ReadIntegerDef(Name, given ? Default.ToInt() : 0));
    case 4:
    case 5:
    case 6: return Variant(ReadFloatDef(Name, given ? Default.ToDouble() : 0.0));
    case 7:
    case 277:
    case 278:
    case 280: return Variant::FromDateTime(ReadDateDef(Name, given ? Default.ToDateTime() : 0.0));
    case 11: return Variant(ReadBoolDef(Name, given && Default.ToBool()));
    case 266:
    case 267: return Variant(ReadMemoDef(Name, VarToStr(Default)));
    case 279: return Variant(ReadInteger2Def(Name, given ? Default.ToInt() : 0));
    default: return Variant(ReadStringDef(Name, VarToStr(Default)));
    }
}

void TReadWriteDSSupport::WriteVariant(const QString &Name, int Kind, const Variant &Value)
{
    const bool given = Value.HasValue();
    switch (Kind) {
    case 0:
    case 1: return;
    case 2:
    case 3:
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
        if (given)
            WriteInteger(Name, Value.ToInt());
        return;
    case 4:
    case 5:
    case 6:
        if (given)
            WriteFloat(Name, Value.ToDouble());
        return;
    case 7:
    case 277:
    case 278:
    case 280:
        if (given)
            WriteDate(Name, Value.ToDateTime());
        return;
    case 11:
        if (given)
            WriteBool(Name, Value.ToBool());
        return;
    case 266:
    case 267:
        if (given)
            WriteMemo(Name, VarToStr(Value));
        return;
    case 279:
        if (given)
            WriteInteger2(Name, Value.ToInt());
        return;
    default: WriteStringValue(Name, VarToStr(Value));
    }
}
