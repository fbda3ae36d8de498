#pragma once
// TEMediumAdressChoice ("Wybierz adres..."): an e-mail address picked from
// a shell's rows or typed. The edit "&Adres..." above the list starts with
// the given address (or the current row's `email` when that is empty),
// takes the `email` of each row the list moves to, and moves the list with
// Up and Down; it has the focus when the dialog shows. OK answers the
// edit's text.

#include "dialogs/EDBChoice.h"

class QLineEdit;
class TDataSource;

class TEMediumAdressChoice : public TEDBChoice {
    Q_OBJECT
public:
    static inline const QString DefaultCaption = QStringLiteral("Wybierz adres...");
    static inline const QString EmailField = QStringLiteral("email");
    static constexpr int ChoiceWidth = 600, ChoiceHeight = 340;

    explicit TEMediumAdressChoice(QWidget *owner = nullptr);
    ~TEMediumAdressChoice() override;

    // Runs over the shell (not owned) starting from Address; on OK Address
    // is the edit's text.
    bool ExecuteChoice(const QString &Caption, TPersistentDataSetShell *Shell, QString &Address);

    QLineEdit *EditAddress;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QString rowAddress() const;
    TDataSource *m_follow;
};

// The dialog made for one choice (caption empty: "Wybierz adres..."); true
// when accepted, with the address.
bool ChooseMediumAddress(const QString &Caption, TPersistentDataSetShell *Shell, QString &Address);
