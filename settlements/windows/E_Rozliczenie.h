#pragma once
// The settling dialog of one document ("Rozliczenie dokumentu"): its
// payer's documents on the other side with those it settles already
// checked in their order; Space or a double click checks a row (the next
// number in order) or unchecks it; each checked row shows what it will
// settle by the pairing rule, the footer the settled sum, the document's
// amount and the difference; a payment whose amount differs from the sum
// ticked for it is warned of (twice when the sum exceeds it). "Zapisz" saves the settlement on the server
// (the pairs, the recomputation, the dates) and shows the server's
// messages; an error of the server is shown and nothing is saved.

#include "settlements/pairing/SettlingCalls.h"

#include <QAbstractTableModel>
#include <QDialog>

class QAction;
class QLabel;
class QTableView;
class TSQLConnection;

class TSettlementCandidatesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TSettlementCandidatesModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // The list and what each checked row settles (by partner's GUID).
    void SetRows(std::vector<TSettlementCandidate> Rows, const TPairingResult &Preview);
    const std::vector<TSettlementCandidate> &Rows() const { return m_rows; }

private:
    std::vector<TSettlementCandidate> m_rows;
    TPairingResult m_preview;
};

class TERozliczenie : public QDialog {
    Q_OBJECT
public:
    // The connection is not owned.
    TERozliczenie(TSQLConnection *Connection, const QString &DocGUID, QWidget *parent = nullptr);
    // False when the document is not there (the dialog then has nothing to show).
    bool Load();
    // Flips the row's check (the currency rule refuses a row of another settlement currency).
    void Toggle(int row);
    // Saves; true when the server took the settlement.
    bool Save();

    // The current row's order number typed ("Podaj numer:"; 1 when not a number).
    void ChangeLP();
    // The checked rows numbered in the list's order; the list sorted by number.
    void UpdateLP();
    void SortByLP();

    QTableView *Grid;
    QLabel *LSum, *LAmount, *LDiff, *LAlert, *LAlertSum;
    QAction *ActionChangeLP, *ActionUpdateLP, *ActionSortByLP;
    TSettlementCandidatesModel *Model;

    static inline const QString Caption = QStringLiteral("Rozliczenie dokumentu");

protected:
    // Space on the grid checks or unchecks its current row.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();
    TSettlingCalls m_calls;
    QString m_doc;
    TPairingDocument m_document;
    int m_waluta = 0;
    int m_rodzaj = 0;
    std::vector<TSettlementCandidate> m_rows;
};

// The dialog for the document, shown modally; true when a settlement was saved.
bool ShowSettlementDialog(const QString &DocGUID, QWidget *parent);
