#pragma once
// TEWizardStanKasy ("Rozliczenie kasy - zestawienie zbiorcze wpłat od
// handlowców"): the state of a cash desk for one report. The desk and the
// report are chosen (the newest report first), the coins and banknotes
// counted in the till are typed with their sums, and the report's receipts
// and payments per salesman are listed beside the report's previous
// balance; "Zapisz do BO" keeps the count in the report's opening balance.
// The steps stand on one page, in their order.

#include "settlements/cash/CashState.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QTableView;

class TDenominationsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TDenominationsModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    void Reset(std::vector<TDenomination> Rows);
    std::vector<TDenomination> Rows;
};

class TCashStateModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TCashStateModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void Reset(std::vector<TCashStateRow> Rows);
    std::vector<TCashStateRow> Rows;
};

class TEWizardStanKasy : public QDialog {
    Q_OBJECT
public:
    // The controller is not owned; Print: the finish button prints ("Drukuj"), else "Podgląd".
    TEWizardStanKasy(TINgPoCOMKasaBank *Controller, bool Print, QWidget *parent = nullptr);

    // Reads the chosen desk's reports (the newest chosen) or the chosen
    // report's count, previous balance and summary.
    void DeskChanged();
    void ReportChanged();
    // Keeps the count in the report's opening balance.
    void StoreCounts();

    QComboBox *CBKasa, *CBRaport;
    QLabel *LPoprzedni, *LBilon, *LBanknot, *LSuma;
    QTableView *GNominaly, *GStan;
    TDenominationsModel *Nominaly;
    TCashStateModel *Stan;

private:
    void updateSums();
    // The cash mode's own controller over the given one's connection.
    std::unique_ptr<TINgPoCOMKasaBank> m_cash;
    TINgPoCOMKasaBank *m_controller;
    TCashState m_state;
};
