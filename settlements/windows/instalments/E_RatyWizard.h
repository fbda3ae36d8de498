#pragma once
// TERatyWizard ("Rozbij płatność na raty"): splits one receivable or
// payable into instalments. Page 1 asks the count; "Dalej" has the server
// propose the rows; page 2 edits their amounts, dates and descriptions,
// the last instalment taking whatever keeps the sum equal to the amount (a
// grosz of difference is kept), the sum shown below the grid; "Zakończ"
// writes the rows back and the server makes the documents. Cancel makes
// nothing.

#include "settlements/instalments/Instalments.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTableView;
class TSQLConnection;
class TInstalmentsModel;

class TERatyWizard : public QDialog {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Rozbij płatność na raty");
    // The connection is not owned.
    TERatyWizard(TSQLConnection *Connection, const QString &GUID, const Currency &Amount, QWidget *parent = nullptr);

    // Page 1 to page 2: the server's proposal; false (the refusal shown) when refused.
    bool Next();
    // Applies the rows; true when the server made the documents.
    bool Finish();
    [[nodiscard]] const std::vector<TInstalmentRow> &Rows() const;
    // Sets an instalment's amount as the grid's edit does (then balanced).
    void SetAmount(int Row, const Currency &Amount);

    QStackedWidget *Pages;
    QSpinBox *EIloscRat;
    QTableView *Grid;
    QLabel *LSuma, *LTitle, *LSubtitle;
    QPushButton *BtnBack, *BtnNext, *BtnFinish;

private:
    void showPage(int Page);

    TSQLConnection *m_connection;
    QString m_guid;
    Currency m_amount;
    TInstalmentsModel *m_model;
};

// The wizard for the document; true when the instalments were made.
bool ExecuteRatyWizard(const QString &GUID, const Currency &Amount, QWidget *parent);
