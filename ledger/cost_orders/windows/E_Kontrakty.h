#pragma once
// TEKontrakty ("Kontrakty"): a contract's form: its number, remarks,
// description, country and counterparty. It edits a TZlecRecord of
// Rodzaj 1; saving is the caller's (the register's).

#include "ledger/cost_orders/ZlecRecord.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class TSQLConnection;

class TEKontrakty : public QDialog {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Kontrakty");

    // Connection (not owned) gives the countries and the counterparty's name.
    TEKontrakty(const TZlecRecord &Record, TSQLConnection *Connection, QWidget *parent = nullptr);
    [[nodiscard]] TZlecRecord Record() const;

    // The counterparty's choice; replaced by tests.
    std::function<bool(QString &KontrGuid)> ChooseKontrahent;

    QLineEdit *ENumer, *EOpis, *EKontrahent;
    QPlainTextEdit *EUwagi;
    QComboBox *CBKraj;

private:
    TZlecRecord m_rec;
    TSQLConnection *m_conn;
};
