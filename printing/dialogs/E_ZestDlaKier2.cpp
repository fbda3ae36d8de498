/*
 * Collects five free texts for a driver's loading summary; the dialog's public line edits hold the
 * answers, and DriverSummaryDialogExec holds the replaceable function that runs it.
 */
#include "printing/dialogs/E_ZestDlaKier2.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

std::function<void(TEZestDlaKier2 &)> &DriverSummaryDialogExec()
{
    // The function returns nothing, so a caller cannot tell from it how the window was closed.
    // Assigning through the reference changes it for the whole process.
    static std::function<void(TEZestDlaKier2 &)> exec = [](TEZestDlaKier2 &d) { d.exec(); };
    return exec;
}

TEZestDlaKier2::TEZestDlaKier2(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"EZestDlaKier2"_s);
    setWindowTitle(Caption);
    auto *column = new QVBoxLayout(this);
    auto *note = new QLabel(u"Prosimy wypełnić poniższe pola lub zostawić je czyste jeśli wypełnienie nastąpi w "
                            "sposób ręczny"_s,
                            this);
    note->setWordWrap(true);
    column->addWidget(note);
    auto *form = new QFormLayout;
    // Each field gets the dialog as its parent at once, since the form layout joins the dialog
    // only later. With characters averaging 7 pixels, a field is at least 252 pixels wide.
    const auto edit = [this, form](const QString &label, const QString &name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(name);
        e->setMinimumWidth(fontMetrics().averageCharWidth() * 36);
        form->addRow(label, e);
        return e;
    };
    // The order of these calls sets both the order of the rows and the Tab order.
    Sporzadzil = edit(u"Sporządził:"_s, u"Sporzadzil"_s);
    Odpowiedzialny = edit(u"Odpowiedzialny za załadunek:"_s, u"Odpowiedzialny"_s);
    sprawdzil = edit(u"Sprawdził:"_s, u"sprawdzil"_s);
    Wydal = edit(u"Wydał:"_s, u"Wydal"_s);
    Pojazd = edit(u"Pojazd:"_s, u"Pojazd"_s);
    column->addLayout(form);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(u"OK"_s, QDialogButtonBox::AcceptRole);
    ok->setObjectName(u"ButtonOK"_s);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    column->addWidget(buttons);
}
