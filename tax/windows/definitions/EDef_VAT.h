#pragma once
// The definition editors of the summary returns: TEDef_VAT27
// ("Parametryzacja danych do deklaracji VAT-27") and TEDef_VAT_UE
// ("Parametryzacja danych do deklaracji VAT-UE"). Each is its return's
// description over TEDefVatRegisters: the date the definition holds from
// and, per part of the return, drop-downs of the VAT registers feeding it
// (Delete clears one). They only edit the definition; the server reads it
// when it works a return out.

#include "bases/EData.h"

class QComboBox;
class TDBKeyCombo;
class TJDBDateEdit;

// One register field of a definition and its label.
struct TDefRegisterField {
    QString Field;
    QString Label;
};
// A part of the return: its caption and its register fields.
struct TDefPart {
    QString Caption;
    QList<TDefRegisterField> Fields;
};
struct TDefDescription {
    QString Caption;
    QStringList Explanation;
    QList<TDefPart> Parts;
};

class TEDefVatRegisters : public TEData {
    Q_OBJECT
public:
    static inline const QString ClearHint = QStringLiteral("(Delete = usunięcie)");

    TEDefVatRegisters(const TDefDescription &Description, QWidget *owner);

    TJDBDateEdit *EditDateFrom;
    // The register drop-downs by field name.
    QHash<QString, TDBKeyCombo *> Registers;
    // The registers offered (idn, name); "" leads as no register.
    void SetRegisters(const QList<QPair<QString, QString>> &Entries);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

class TEDef_VAT27 : public TEDefVatRegisters {
    Q_OBJECT
public:
    static TDefDescription Description();
    explicit TEDef_VAT27(QWidget *owner = nullptr) : TEDefVatRegisters(Description(), owner) {}
};

class TEDef_VAT_UE : public TEDefVatRegisters {
    Q_OBJECT
public:
    static TDefDescription Description();
    explicit TEDef_VAT_UE(QWidget *owner = nullptr) : TEDefVatRegisters(Description(), owner) {}
};
