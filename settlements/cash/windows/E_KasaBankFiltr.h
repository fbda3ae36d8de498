#pragma once
// TEKasaBankFiltr: the filter dialog of the cash register and the bank
// statements ("Filtr rejestru"): each filter of the register's container on
// one row, ticked to take part, with its value (a date range, a value from
// its list, the beginning of a text) or only the tick for a mark. OK takes
// the rows into the container; "Wyczyść" unticks every row.
// TKasaBankFiltersEditor answers the register shell's filter dialog (F5)
// with it.

#include "services/FiltersEditor.h"

#include <QDialog>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class TFilterConteners;
class TFilterItem;
class TSQLConnection;

class TEKasaBankFiltr : public QDialog {
    Q_OBJECT
public:
    // Neither is owned.
    TEKasaBankFiltr(TFilterConteners *Filters, TSQLConnection *Connection, QWidget *parent = nullptr);

    // The rows into the container.
    void Apply();
    void ClearAll();

    struct TRow {
        TFilterItem *Item = nullptr;
        QCheckBox *Active = nullptr;
        QDateEdit *From = nullptr, *To = nullptr;
        QComboBox *Choice = nullptr;
        QLineEdit *Text = nullptr;
    };
    std::vector<TRow> Rows;

    static inline const QString Caption = QStringLiteral("Filtr rejestru");

private:
    TFilterConteners *m_filters;
};

class TKasaBankFiltersEditor : public QObject, public IFiltersEditor {
    Q_OBJECT
public:
    TKasaBankFiltersEditor(TSQLConnection *Connection, QWidget *Window);
    bool EditFilters(TFilterConteners *Filters) override;

private:
    TSQLConnection *m_connection;
    QWidget *m_window;
};
