#pragma once
// "Dodatkowe dane do JPK": the additional JPK data of a document (its
// opng_ext row through the document data module): the exemption mark and
// its three legal bases, and the data of a new means of transport. OK
// stores the row; Cancel stores nothing (the row made on opening stays).
//
// TEMultiCheckedDlg: a list of codes kept in one text field (GTU codes,
// VAT registers) edited as check marks on a grid of the known codes (a copy
// of the caller's list with the field "checked"); OK writes the checked
// codes joined with ";" into the field.

#include <QDialog>

#include <memory>

class TDataSet;
class TDataSource;
class TDBEdit;
class TDBInstantCheckBox;
class TDSprzedaz;
class TField;
class TJDBDateEdit;
class TClientDataSet;
class TClientDataSetBrowseShell;
class TFGridList;

class TEOpngJPKDlg : public QDialog {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Dodatkowe dane do JPK");
    explicit TEOpngJPKDlg(TDataSet *Ext, QWidget *parent = nullptr);
    ~TEOpngJPKDlg() override;

    TDBInstantCheckBox *CBP19;
    TDBEdit *EP19a, *EP19b, *EP19c, *EP22b, *EP22c;
    TJDBDateEdit *EP22a;

private:
    std::unique_ptr<TDataSource> m_source;
};

// The dialog for the document (Module: the application's document data
// module when null); true when the user pressed OK and the data was stored.
bool ExecuteOpngJPKDlg(const QString &GUID, TDSprzedaz *Module = nullptr);

class TEMultiCheckedDlg : public QDialog {
    Q_OBJECT
public:
    // The list's rows (field "value", with "opis" or "nazwa" shown beside
    // it when the list has one), those of the text checked.
    TEMultiCheckedDlg(const QString &Text, TDataSet *Values, QWidget *parent = nullptr);
    ~TEMultiCheckedDlg() override;
    // The checked codes in the list's order, joined with ";".
    [[nodiscard]] QString Text() const;
    // The grid of the codes (a click on a row's check mark or the space key
    // checks it) and the copy of the list it shows.
    TFGridList *FGLMC;
    TClientDataSet *Codes() const { return m_codes.get(); }

private:
    std::unique_ptr<TClientDataSet> m_codes;
    std::unique_ptr<TClientDataSetBrowseShell> m_shell;
};

// The dialog over the field's text; on OK the field (its dataset put into
// edit) takes the checked codes. Whether OK was pressed.
bool ExecuteMultiCheckedDlg(TField *Field, TDataSet *Values);
