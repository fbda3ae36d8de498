#pragma once
// TEZestDlaKier2 "Uzupełnianie danych": the names a driver's loading
// summary prints at its foot (who made it, who is responsible for the
// loading, who checked, who released, the vehicle). Only an OK button:
// closing the window in any way keeps the texts as typed, and empty fields
// are allowed (they are then filled in by hand on the paper).

#include <QDialog>
#include <functional>

class QLineEdit;

class TEZestDlaKier2 : public QDialog {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Uzupełnianie danych");
    explicit TEZestDlaKier2(QWidget *parent = nullptr);
    QLineEdit *Sporzadzil;
    QLineEdit *Odpowiedzialny;
    QLineEdit *sprawdzil;
    QLineEdit *Wydal;
    QLineEdit *Pojazd;
};

// How the dialog runs (by default exec()); tests fill it instead.
std::function<void(TEZestDlaKier2 &)> &DriverSummaryDialogExec();
