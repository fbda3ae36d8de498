#pragma once
// TEKasaBankRodzina: the collective editor of one cash report (its KP and
// KW lines) or one bank statement (its WN and MA lines of one number and
// date). The header holds the number (a cash report's is the server's),
// the date, the register, the opening balance ("BO" of a cash report,
// "Saldo poprz." of a statement), the closing balance and the Wn minus Ma
// difference, kept in step with the lines; with
// "Kontrola_salda_w_wyciagu_bankowym" the balance the user declares must
// equal the statement's. A line's amount goes into Wn or Ma (its kind
// follows); a deleted line stays struck out with zero amounts. The grid's
// menu copies the last FK account into a line (F8) and sets one rate for
// every line. "Zapisz" saves every line through the controller in one
// transaction.

#include "settlements/cash/KasaBankController.h"

#include <QAbstractTableModel>
#include <QDialog>

class QAction;
class QCheckBox;
class QPushButton;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableView;

class TKasaBankLinesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        ColPozycja,
        ColRodzaj,
        ColData,
        ColKontrahent,
        ColOpis,
        ColWn,
        ColMa,
        ColKonto,
        ColKonto2,
        ColKat1,
        ColKat2,
        ColumnCount
    };
    explicit TKasaBankLinesModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

    std::vector<TKasaBankLine> Lines;
    bool Cash = true;
    // The category columns (the second and third are columns of the grid)
    // and the controller that remembers the last account typed (not owned).
    std::vector<TCategoryColumn> Categories;
    TINgPoCOMKasaBank *Controller = nullptr;
    // The text of a category value (its key when no longer offered).
    [[nodiscard]] QString CategoryText(int Category, int Key) const;
    void Reset(std::vector<TKasaBankLine> NewLines);
    void Append(const TKasaBankLine &Line);
    void Changed(int Row);
};

class TEKasaBankRodzina : public QDialog {
    Q_OBJECT
public:
    // The controller is not owned. The set of the register's report or
    // statement Number on Date (bank); a new set when New.
    TEKasaBankRodzina(TINgPoCOMKasaBank *Controller, int NrKasy, const QString &Number, const QDate &Date, bool New,
                      QWidget *parent = nullptr);

    // A new line at the end (the next position, the default side's kind).
    void AddLine();
    // Marks the current line deleted (its amounts leave the sums).
    void DeleteLine();
    // Checks and saves every line; true when saved.
    bool Save();
    // "Przepisz ost. edyt. konto" (F8): the last FK account into the current
    // line (after a question when it has one).
    void CopyLastAccount();
    // "Ustaw kurs dla wszystkich pozycji": the rate the user chooses for
    // the register's currency into every line with a rate.
    void SetRateForAllLines();
    // Every line gets Rate, except those whose rate is 0.
    void ApplyRate(Currency Rate);
    // Shows the set without saving it (a posted report or statement).
    void SetViewOnly();
    // The balances shown, from the lines as they stand.
    [[nodiscard]] TReportTotals Totals() const;

    QLineEdit *ENumber, *EDeclared;
    QDateEdit *EDate;
    QLabel *LRegister, *LOpeningCaption, *LOpening, *LClosing, *LDifference;
    QTableView *Grid;
    TKasaBankLinesModel *Model;
    QComboBox *CBKontrahent;
    QCheckBox *CBRozrachunek, *CBBlokadaFifo;
    // The declared balance must equal the statement's closing balance
    // ("Kontrola_salda_w_wyciagu_bankowym", bank only).
    bool DeclaredBalanceCheck = false;
    QAction *ActionCopyAccount, *ActionRateForAll;

    static inline const QString CashCaption = QStringLiteral("Raport kasowy - edycja zbiorcza");
    static inline const QString BankCaption = QStringLiteral("Wyciąg bankowy - edycja zbiorcza");

private:
    void updateTotals();
    void currentChanged();
    void takeCurrentParty();
    int currentRow() const;
    TINgPoCOMKasaBank *m_controller;
    int m_nrkasy;
    bool m_cash;
    Currency m_opening;
    std::vector<TPartyItem> m_parties;
    QPushButton *m_save = nullptr, *m_add = nullptr, *m_remove = nullptr;
    bool m_viewOnly = false;
};

// Opens the collective editor modally; true when it was saved.
bool EditKasaBankSet(TINgPoCOMKasaBank *Controller, int NrKasy, const QString &Number, const QDate &Date, bool New,
                     QWidget *parent, bool ViewOnly = false);
