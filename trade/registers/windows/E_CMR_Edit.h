#pragma once
// TECMR_Edit ("Edycja CMR"): the data of an international consignment note
// for one document of the operations register, read by one statement of
// the server (counterparty, its delivery address and country, the firm's
// name and address from IReg, the positions' names and weights, the
// packages), shown for correction and printed on OK on the templates
// "R_CMR.xml" and "R_CMR2.xml" (the data set "CMR", one row of the fields
// as edited). The corrections live in the dialog only: nothing is written
// to the database. The loading place is the setting "Miejsce_zaladunku_CMR"
// ("Wydruki"), by default the firm's city (IReg "Miasto").

#include <QDialog>
#include <QString>

#include <map>

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

class TECMR_Edit : public QDialog {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Edycja CMR");
    static inline const QString NoDocument = QStringLiteral("Nie odnaleziono dokumentu do wydruku CMR.");
    static inline const QStringList Templates = {QStringLiteral("R_CMR.xml"), QStringLiteral("R_CMR2.xml")};

    explicit TECMR_Edit(QWidget *Parent = nullptr);
    // Reads the document's row; false (the user told) when there is none.
    bool Load(const QString &GUID);
    // The field's editor (the names of the data set "CMR").
    QWidget *Editor(const QString &Field) const;
    // The values as edited, by field name.
    std::map<QString, QString> Values() const;
    // Prints the templates in the print command's kind (1 print, 2 preview).
    bool PrintCmr(int Kind);

private:
    std::map<QString, QWidget *> m_editors;
    QDateEdit *m_date = nullptr;
};

// Makes the dialog for the document, shows it and prints on OK. Always false.
bool ExecuteCmrDialog(const QString &GUID, int Kind);
