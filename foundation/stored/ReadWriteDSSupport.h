#pragma once
// The typed value store of the preferences objects: named values kept as
// rows of a dataset with the fields Name (the search key), Value (text),
// Type (the kind of value), ValueList and ValueMemo (memos) and Adres.
// Reads with a default create the row holding the default (except memos);
// writes edit the row or append it, and post.

#include "core/DateTime.h"
#include "core/Variant.h"

#include <QString>
#include <optional>

class TDataSet;
class TPersistent;

// The kinds of value written into Type.
enum TRWValueKind : int {
    rwkInteger = 3,
    rwkFloat = 5,
    rwkDate = 7,
    rwkBool = 11,
    rwkString = 256,
    rwkMemo = 266,
    rwkInteger2 = 279,
    rwkObject = 367,
};

class IReadWriteDSSupport {
public:
    virtual ~IReadWriteDSSupport() = default;
    // Value of the row; empty when there is none.
    virtual QString ReadString(const QString &Name) = 0;
    virtual void WriteString(const QString &Name, const QString &Value) = 0;
    // Not owned.
    virtual TDataSet *GetDataSet() = 0;
    virtual void SetDataSet(TDataSet *DataSet) = 0;
    virtual QString ReadStringDef(const QString &Name, const QString &Default) = 0;
    virtual void WriteStringValue(const QString &Name, const QString &Value) = 0;
    // The default when the stored text is no integer.
    virtual int ReadIntegerDef(const QString &Name, int Default) = 0;
    virtual void WriteInteger(const QString &Name, int Value) = 0;
    virtual bool ReadBoolDef(const QString &Name, bool Default) = 0;
    virtual void WriteBool(const QString &Name, bool Value) = 0;
    // Whole days.
    virtual TDateTime ReadDateDef(const QString &Name, TDateTime Default) = 0;
    virtual void WriteDate(const QString &Name, TDateTime Value) = 0;
    virtual int ReadInteger2Def(const QString &Name, int Default) = 0;
    virtual void WriteInteger2(const QString &Name, int Value) = 0;
    // The object read from its object text in ValueMemo; without one, the
    // object's current text is written there.
    virtual void ReadObject(const QString &Name, TPersistent *Object) = 0;
    // Kind 0 stores rwkObject.
    virtual void WriteObject(const QString &Name, int Kind, TPersistent *Object) = 0;
    virtual double ReadFloatDef(const QString &Name, double Default) = 0;
    virtual void WriteFloat(const QString &Name, double Value) = 0;
    // ValueMemo of the row; the default without a row (nothing is written).
    virtual QString ReadMemoDef(const QString &Name, const QString &Default) = 0;
    virtual void WriteMemo(const QString &Name, const QString &Value) = 0;
    virtual void WriteValueList(const QString &Name, const QString &List, int Kind) = 0;
    // Sets Adres of an existing row; false (and nothing written) without one.
    virtual bool WriteAddress(const QString &Name, const QString &Address) = 0;
    virtual QString GetCaption() = 0;
    // By the kind of value: a variant type code or one of TRWValueKind
    // (see the implementation's table).
    virtual Variant ReadVariant(const QString &Name, int Kind, const Variant &Default) = 0;
    virtual void WriteVariant(const QString &Name, int Kind, const Variant &Value) = 0;
};

class IRWSupport : public IReadWriteDSSupport {};

class TReadWriteDSSupport : public IRWSupport {
public:
    explicit TReadWriteDSSupport(TDataSet *dataSet = nullptr) : m_dataSet(dataSet) {}

    QString ReadString(const QString &Name) override;
    void WriteString(const QString &Name, const QString &Value) override;
    TDataSet *GetDataSet() override { return m_dataSet; }
    void SetDataSet(TDataSet *DataSet) override { m_dataSet = DataSet; }
    QString ReadStringDef(const QString &Name, const QString &Default) override;
    void WriteStringValue(const QString &Name, const QString &Value) override;
    int ReadIntegerDef(const QString &Name, int Default) override;
    void WriteInteger(const QString &Name, int Value) override;
    bool ReadBoolDef(const QString &Name, bool Default) override;
    void WriteBool(const QString &Name, bool Value) override;
    TDateTime ReadDateDef(const QString &Name, TDateTime Default) override;
    void WriteDate(const QString &Name, TDateTime Value) override;
    int ReadInteger2Def(const QString &Name, int Default) override;
    void WriteInteger2(const QString &Name, int Value) override;
    void ReadObject(const QString &Name, TPersistent *Object) override;
    void WriteObject(const QString &Name, int Kind, TPersistent *Object) override;
    double ReadFloatDef(const QString &Name, double Default) override;
    void WriteFloat(const QString &Name, double Value) override;
    QString ReadMemoDef(const QString &Name, const QString &Default) override;
    void WriteMemo(const QString &Name, const QString &Value) override;
    void WriteValueList(const QString &Name, const QString &List, int Kind) override;
    bool WriteAddress(const QString &Name, const QString &Address) override;
    QString GetCaption() override { return QStringLiteral("Cos XXX"); }
    Variant ReadVariant(const QString &Name, int Kind, const Variant &Default) override;
    void WriteVariant(const QString &Name, int Kind, const Variant &Value) override;

private:
    bool find(const QString &name) const;
    // The row of the name in editing (appended with the name when missing),
    // the column set, then Type when a kind is given, posted.
    void writeColumn(const QString &name, const QString &column, const Variant &value, std::optional<int> kind);
    // The text of the row as an integer after making sure the row holds one.
    QString readDefText(const QString &name, const QString &def);

    TDataSet *m_dataSet;
};
