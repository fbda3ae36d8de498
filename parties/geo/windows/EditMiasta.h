#pragma once
// TEditMiasta_ExecuteDlg ("Edycja miejsca"): the localities of a foreign
// country, edited in place: "Kraj" (read-only) and "Nazwa miasta". "Nowy"
// appends a locality with a new key (its own parent and address key) in the
// dialog's country. OK saves the changed and new rows and gives the current
// row's address key.
//
// The grid shows the rows where the query read them (a model over the
// dataset); the dataset's change log tells which rows were typed or added.

#include "ui/Form.h"

#include <memory>

class TButton;
class TClientDataSet;
class TDataSource;
class TGridList;

class TEditMiasta_ExecuteDlg : public TDialogForm {
    Q_OBJECT
public:
    explicit TEditMiasta_ExecuteDlg(QWidget *owner = nullptr);
    ~TEditMiasta_ExecuteDlg() override;

    // Lists the country's localities, positioned on the key's (a new row
    // when there are none).
    void Prepare(const QString &localityKey, const QString &country);
    void AppendRow();
    // Saves the changed and new rows; the current row's address key.
    QString Apply();

    // The localities listed (ID, ParentIDMiasto, IDCountry, Nazwa), null
    // before Prepare.
    TClientDataSet *Localities() const { return m_localities.get(); }
    int RowCount() const;

    TGridList *Grid;
    TButton *ButtonNew;

private:
    // Posts a typed name; false when the field refused it.
    bool postEdit();

    QString m_country;
    std::unique_ptr<TClientDataSet> m_localities;
    std::unique_ptr<TDataSource> m_source;
};

// The dialog; true when accepted with rows, key then the chosen locality.
bool EditPlaceDialog(QString &localityKey, const QString &country);
