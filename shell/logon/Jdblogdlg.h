#pragma once
// TELoginDialog: the modal login dialog for a new authorisation of a user
// (the rights modes, confirmations), and the functions that run it.

#include "ui/Form.h"

class QLabel;
class QLineEdit;
class TButton;
class TPanel;

class TELoginDialog : public TDialogForm {
    Q_OBJECT
public:
    explicit TELoginDialog(QWidget *owner = nullptr);

    // The dialog with the logged user's database and the application's title:
    // true on OK with the user name and password.
    bool Execute(QString &Login, QString &Pswd);
    // Shows the login (the password focused when there is one) and runs the
    // dialog: true on OK with both texts.
    bool Run(QString &Login, QString &Pswd);

    TPanel *PanelTop;
    QLabel *LDBName;
    QLabel *ImageLogo;
    QLabel *LOpis;
    QLabel *LUserName;
    QLineEdit *UserName;
    QLabel *LPswd;
    QLineEdit *Password;
    TButton *OKButton;
    TButton *CancelButton;
};

// The dialog with the description and the database ("Baza danych: %s", shown
// only with a name); a given login is editable only when asked.
bool ExecuteLoginDialog(const QString &Description, const QString &DatabaseName, QString &Login, bool LoginEditable,
                        QString &Password);
// The dialog without its top box, captioned Caption ("Autoryzacja dostępu"
// when empty).
bool AskCredentials(QString &Login, QString &Password, const QString &Caption);
