#pragma once
// TEZlecenie ("Edycja kartoteki zleceń"): the cost order's form on two
// pages, "Dane ogólne" (number, description, type, closing date, the
// contract and counterparty, the accounts with their sides, the posting
// templates, the free texts) and "Parametry" (the controlling amounts,
// which follow each other by TZlecControlling's rules as they are typed).
// It edits a TZlecRecord; saving is the caller's (the register's).

#include "ledger/cost_orders/ZlecRecord.h"

#include <QDialog>
#include <QMap>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class TSQLConnection;

class TEZlecenie : public QDialog {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Edycja kartoteki zleceń");

    // Connection (not owned) gives the lists of the year's accounts and
    // templates and of the contracts; Rate is the RBH rate of the rules.
    TEZlecenie(const TZlecRecord &Record, TSQLConnection *Connection, int Year, double Rate, QWidget *parent = nullptr);

    // The order as the form holds it.
    [[nodiscard]] TZlecRecord Record() const { return m_rec; }
    // Types Value into the field Name's widget as a user would (tests, drive).
    void SetValue(const QString &Name, const QVariant &Value);
    // "Domyślne stawki %": the percentages from the settings, the rules after.
    void ApplyDefaultRates();

    // Choices asked of other places; replaced by tests.
    std::function<bool(QString &KontrGuid)> ChooseKontrahent;
    std::function<bool(QString &KontraktGuid)> ChooseKontrakt;

    QTabWidget *Pages;
    QLineEdit *ENumer, *EOpis, *ENrKontraktu, *EKontrahent;
    QComboBox *CBTyp, *CBKontrakt;
    QDateEdit *EDataZamk;
    QCheckBox *CBNieaktywne, *CBWycena;

private:
    void refresh();
    void changed(const QString &Name, const QVariant &Value);
    QComboBox *accountBox(const QString &Name);
    QComboBox *templateBox(const QString &Name);
    QDoubleSpinBox *amount(const QString &Name, bool Enabled = true);

    TZlecRecord m_rec;
    TSQLConnection *m_conn;
    int m_year;
    double m_rate;
    bool m_refreshing = false;
    QMap<QString, QWidget *> m_widgets;
    QMap<QString, QRadioButton *> m_wn;
};
