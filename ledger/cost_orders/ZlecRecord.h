#pragma once
// TZlecRecord: one row of zlec (a cost order, or a contract when Rodzaj is
// 1) as its editors hold it: the columns by name, with the kind each is
// written as. Dates are "yyyy-MM-dd" texts, empty for none.

#include <QMap>
#include <QString>
#include <QVariant>

#include <span>

struct TZlecColumn {
    enum TKind { ckText, ckInt, ckFloat, ckDate };
    const char *Name;
    TKind Kind;
    int Length;   // of a text column; longer text is cut to it
};

class TZlecRecord {
public:
    // Every column the editors write, in the table's order.
    static std::span<const TZlecColumn> Columns();
    static const TZlecColumn *FindColumn(const QString &Name);

    // A new cost order: "(brak)" as its description, the order's and the
    // ZUS account on the WN side, every amount, percentage and flag 0.
    static TZlecRecord NewCostOrder();
    // A new contract: Rodzaj 1, an empty case.
    static TZlecRecord NewContract();

    QVariant Value(const QString &Name) const { return m_values.value(Name); }
    QString Text(const QString &Name) const { return m_values.value(Name).toString(); }
    int Int(const QString &Name) const { return m_values.value(Name).toInt(); }
    double Float(const QString &Name) const { return m_values.value(Name).toDouble(); }
    void Set(const QString &Name, const QVariant &Value) { m_values.insert(Name, Value); }

    bool IsContract() const { return Int(QStringLiteral("Rodzaj")) == 1; }
    // The key; empty until the row is saved the first time.
    QString Guid() const { return Text(QStringLiteral("GUID")); }

    bool operator==(const TZlecRecord &) const = default;

private:
    QMap<QString, QVariant> m_values;
};
