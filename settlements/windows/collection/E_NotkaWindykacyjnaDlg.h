#pragma once
// TENotkaWindykacyjnaDlg ("Notka windykacyjna"): a debt-collection note for
// the documents marked in the settlements list: how many, what is left to
// pay, the least and the most days overdue; the note's text (the setting's
// template to start with) and the expected payment date (today or later).
// OK saves the note on the server for every marked document.

#include "settlements/collection/DebtCollectionNote.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QPlainTextEdit;

class TENotkaWindykacyjnaDlg : public QDialog {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Notka windykacyjna");
    static inline const QString NoneMarkedText =
        QStringLiteral("Zaznacz dokumenty, dla których ma powstać notatka windykacyjna.");

    explicit TENotkaWindykacyjnaDlg(std::vector<TDebtNoteRow> Rows, QWidget *parent = nullptr);

    // Saves on the server; false (the server's message shown) when refused.
    bool Save();

    QLabel *LZaznaczono, *LPozostalo, *LDniMin, *LDniMax;
    QPlainTextEdit *MInfo;
    QDateEdit *EDataplatnosci_oczekiwana;

private:
    std::vector<TDebtNoteRow> m_rows;
};

// The note for the marked rows of the settlements list; a message when none
// is marked. True when a note was saved.
bool ExecuteNotkaWindykacyjna(class TDataSet *DataSet, const QString &CheckField, QWidget *parent);
