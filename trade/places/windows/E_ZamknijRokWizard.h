#pragma once
// TEZamknijRokWizard: the year closing's (or only the opening balance's)
// wizard. A welcome page says what the closing does; "Weryfikacja
// użytkownika" takes the login and password again and lets the user on
// only when they are the logged user's; "Ustawienie parametrów" gives the
// BO lines' description, shows the active year's range (not editable) and,
// for the closing, whether to create the BO or only see what it would be.

#include "dialogs/E_WizardPersist.h"

#include <QDate>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;

class TEZamknijRokWizard : public TEWizardPersist {
    Q_OBJECT
public:
    static inline const QString VerifyFailed = QStringLiteral(
        "Weryfikacja nie powiodła się.\r\nNie masz uprawnień administratora. "
        "Niewłaściwa nazwa użytkownika lub niepoprawne hasło.\r\nMusisz podać poprawne hasło.");

    // OnlyOpeningBalance: the wizard of "Kreuj BO" (the create flag is
    // always set); YearCaption names the active year, From and To are its
    // first and last days.
    TEZamknijRokWizard(bool OnlyOpeningBalance, const QString &YearCaption, const QDate &From, const QDate &To,
                       const QString &Description, QWidget *owner = nullptr);

    // Whether the typed pair is the logged user's (the server's
    // authorisation of the logged session when not set).
    static inline std::function<bool(const QString &Login, const QString &Password)> Verify;

    QString Description() const;
    bool Create() const;
    bool Verified() const { return m_verified; }

    QLineEdit *ELogin;
    QLineEdit *EHaslo;
    QLineEdit *EOpis;
    QLineEdit *EOd;
    QLineEdit *EDo;
    QCheckBox *CBKreuj;

protected:
    bool NextButtonClick(int index) override;
    bool FinishWizard() override { return m_verified; }
    void ActivatePage() override;

private:
    bool m_only;
    bool m_verified = false;
};
