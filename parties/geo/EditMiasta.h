#pragma once
// TEditMiasta_ExecuteDlg ("Edycja miejsca"): the localities of a foreign
// country, edited in place: "Kraj" (read-only) and "Nazwa miasta". "Nowy"
// appends a locality with a new key (its own parent and address key) in the
// dialog's country. OK saves the changed and new rows and gives the current
// row's address key.

#include "ui/Form.h"

class QTableWidget;
class TButton;

class TEditMiasta_ExecuteDlg : public TDialogForm {
    Q_OBJECT
public:
    explicit TEditMiasta_ExecuteDlg(QWidget *owner = nullptr);

    // Lists the country's localities, positioned on the key's (a new row
    // when there are none).
    void Prepare(const QString &localityKey, const QString &country);
    void AppendRow();
    // Saves the changed and new rows; the current row's address key.
    QString Apply();

    QTableWidget *Grid;
    TButton *ButtonNew;

private:
    QString m_country;
};

// The dialog; true when accepted with rows, key then the chosen locality.
bool EditPlaceDialog(QString &localityKey, const QString &country);
