#pragma once
// The settlement page of the counterparty information dialog as the trade
// documents know it: the open receivables of the counterparty's payer (the
// documents still to be paid, longest overdue first) with their count and
// sum. The settlements area replaces it with the settlement state it keeps.

#include "parties/kontrah/windows/KontrahInfoFrames.h"

#include <QWidget>
#include <memory>

class QLabel;
class TClientDataSet;
class TDataSet;
class TDataSource;
class TGridList;

class TFRKontrahNaleznosci : public QWidget {
    Q_OBJECT
public:
    static inline const QString NoneText = QStringLiteral("Płatnik kontrahenta nie ma nierozliczonych należności.");
    // "%1" the count, "%2" the amount still to be paid.
    static inline const QString SummaryText = QStringLiteral("Nierozliczone należności płatnika: %1, do zapłaty %2");

    explicit TFRKontrahNaleznosci(QWidget *parent = nullptr);
    ~TFRKontrahNaleznosci() override;

    // Reads the receivables of the counterparty's payer.
    void SetKontrGUID(const QString &KontrGUID);
    TDataSet *DataSet() const;
    QLabel *Summary = nullptr;
    TGridList *Grid = nullptr;

private:
    std::unique_ptr<TClientDataSet> m_data;
    TDataSource *m_source = nullptr;
};

// The information dialog's frames with the receivables page; the CRM tasks
// stay the local frame until the CRM area comes.
class TTradeKontrahInfoFrames : public IKontrahInfoFrames {
public:
    QWidget *CrmTasksFrame(QWidget *Parent, const QString &KontrGUID) override;
    void SetCrmTasksKey(QWidget *Frame, const QString &KontrGUID) override;
    QWidget *SettlementFrame(QWidget *Parent) override;
    void SetSettlementKey(QWidget *Frame, const QString &KontrGUID) override;

private:
    TLocalKontrahInfoFrames m_local;
};
