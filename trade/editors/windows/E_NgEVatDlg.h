#pragma once
// TENgEVatDlg ("Edycja tabelki vat"): the VAT table of a document's edit
// copy (opng_vat_e) typed by the user, with the header amounts that go with
// it. A typed amount completes its row by the dialog's rules
// (EditVatDialogTyped) and records what was typed (Fixed: 1 an amount in
// currency, 2 a PLN amount); the server completes every row the same way
// and keeps a typed row as typed when the positions change. OK writes the
// header and then the rows; "Zapisz" (Ctrl+S) writes them and makes the
// table the header's at once ('vat.to.ng'); Cancel drops the rows' changes.

#include "ui/Form.h"

#include <memory>

class QAbstractItemDelegate;
class QAction;
class QLabel;
class TDataSource;
class TDBEdit;
class TField;
class TGridList;
class TJSQLClientDataSet;

class TENgEVatDlg : public TDialogForm {
    Q_OBJECT
public:
    explicit TENgEVatDlg(const QString &Guid, QWidget *owner = nullptr);
    ~TENgEVatDlg() override;

    // The texts of Fixed as the grid shows them.
    static QString FixedText(int Fixed);

    // (Re)opens both datasets from the server; a copy whose table has no
    // rows gets a row of every offered rate first.
    void OpenData();
    // "Zapisz": the rows, then the header, written; the table made the
    // header's; both opened again on the rows they stood on.
    void Zapisz();

    std::unique_ptr<TJSQLClientDataSet> CdsEOpNg, cds_edit_ng_vat;
    TGridList *GridVat;
    QLabel *BandFirst, *BandSecond, *LSumy;
    TDBEdit *EKosztNabycia, *EWartClo;
    QAction *ActionZapisz;

    // Wide enough for every column of the grid and high enough for its rows.
    QSize sizeHint() const override;
    // The width the grid's columns take with its frame, indicator, room for
    // a vertical scroll bar and the dialog's margins.
    int ColumnsWidth() const;
    // Whether the rates' names and the ways ("Sposób") are shown in two
    // lines, which a narrow screen or a large font asks for.
    bool TwoLineWays() const { return m_twoLineWays; }

protected:
    void changeEvent(QEvent *event) override;
    // OK writes the header and then the rows (a refused write keeps the
    // dialog open with the server's reason); Cancel drops the rows' changes.
    bool CloseQuery() override;

private:
    void setupFields();
    void showBands();
    void placeBands();
    void fitColumns();
    void typed(TField *Sender, const QString &Text);
    void updateState();
    bool apply(TJSQLClientDataSet &Data);

    QString m_guid;
    std::unique_ptr<TDataSource> m_header, m_rows;
    QWidget *m_bandBar = nullptr;
    QAbstractItemDelegate *m_twoLineDelegate = nullptr;
    bool m_typing = false;
    bool m_twoLineWays = false;
    bool m_fitQueued = false;
};

// Shows the dialog over the copy of the document; true when closed with OK.
bool ExecuteNgEVatDlg(const QString &Guid);
