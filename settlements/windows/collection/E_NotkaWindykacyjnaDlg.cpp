/*
 * Builds the note dialog from the rows it is given and passes the edited text and date to
 * TDebtCollectionNote. ExecuteNotkaWindykacyjna collects the marked rows first and opens the
 * dialog only when there are some. The dialog keeps those rows for its whole life: the constructor
 * sums them up for the labels, and Save sends the same rows, so the totals shown and the documents
 * saved agree. OK closes the dialog only after Save succeeds.
 */
#include "settlements/windows/collection/E_NotkaWindykacyjnaDlg.h"

#include "connection/ConnectSupport.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TENotkaWindykacyjnaDlg::TENotkaWindykacyjnaDlg(std::vector<TDebtNoteRow> Rows, QWidget *parent)
    : QDialog(parent), m_rows(std::move(Rows))
{
    setObjectName(u"ENotkaWindykacyjnaDlg"_s);
    setWindowTitle(Caption);
    // Reads m_rows and not Rows, which the initializer list has already moved from.
    const TDebtNoteSummary s = TDebtCollectionNote::Summarize(m_rows);
    const bool any = s.Count > 0;
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout();
    LZaznaczono = new QLabel(QString::number(s.Count), this);
    LPozostalo = new QLabel(QLocale(QLocale::Polish).toString(s.Remaining.ToDouble(), 'f', 2), this);
    // With no rows there is no least or greatest delay, so both labels say "Brak" instead of a
    // number that could pass for a real count of days.
    LDniMin = new QLabel(any ? QString::number(s.MinDays) : u"Brak"_s, this);
    LDniMax = new QLabel(any ? QString::number(s.MaxDays) : u"Brak"_s, this);
    LZaznaczono->setObjectName(u"LZaznaczono"_s);
    LPozostalo->setObjectName(u"LPozostalo"_s);
    LDniMin->setObjectName(u"LDniMin"_s);
    LDniMax->setObjectName(u"LDniMax"_s);
    form->addRow(u"Zaznaczono: "_s, LZaznaczono);
    form->addRow(u"Pozostało do zapłaty:"_s, LPozostalo);
    form->addRow(u"Dni opóźnienia min:"_s, LDniMin);
    form->addRow(u"Dni opóźnienia max:"_s, LDniMax);
    layout->addLayout(form);

    auto *box = new QGroupBox(u" Informacja:   "_s, this);
    auto *boxLayout = new QVBoxLayout(box);
    MInfo = new QPlainTextEdit(box);
    MInfo->setObjectName(u"MInfo"_s);
    // Without the settings object the built-in template is used; the same template is the fallback
    // handed to ReadString.
    IRegKelt *reg = RegKelt();
    MInfo->setPlainText(reg ? reg->ReadString(TDebtCollectionNote::TemplateSetting, TDebtCollectionNote::DefaultTemplate)
                            : TDebtCollectionNote::DefaultTemplate);
    boxLayout->addWidget(MInfo);
    layout->addWidget(box, 1);

    auto *dateRow = new QFormLayout();
    EDataplatnosci_oczekiwana = new QDateEdit(QDate::currentDate(), this);
    EDataplatnosci_oczekiwana->setObjectName(u"EDataplatnosci_oczekiwana"_s);
    EDataplatnosci_oczekiwana->setCalendarPopup(true);
    EDataplatnosci_oczekiwana->setDisplayFormat(u"yyyy-MM-dd"_s);
    // QDateEdit holds typed dates to this minimum too, so Save cannot receive a day earlier than
    // the one on which the dialog was opened.
    EDataplatnosci_oczekiwana->setMinimumDate(QDate::currentDate());
    dateRow->addRow(u"Oczekiwana data płatności:"_s, EDataplatnosci_oczekiwana);
    layout->addLayout(dateRow);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(u"&Anuluj"_s);
    // accept() depends on Save: after a refusal the dialog stays open with the text and date
    // intact, and the user can try again or cancel.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (Save())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(480, 400);
}

// Returns false without a message when there is no connection; an exception from the save is shown
// and also gives false. Nothing is thrown on to the button's handler.
bool TENotkaWindykacyjnaDlg::Save()
{
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection())
        return false;
    try {
        TDebtCollectionNote::Save(work->GetConnection(), m_rows, EDataplatnosci_oczekiwana->date(), MInfo->toPlainText());
        return true;
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()));
        return false;
    }
}

bool ExecuteNotkaWindykacyjna(TDataSet *DataSet, const QString &CheckField, QWidget *parent)
{
    // The rows are copied out of the data set before the dialog exists, and an empty result ends
    // here with a message, so the dialog opened below has at least one row.
    std::vector<TDebtNoteRow> rows = TDebtCollectionNote::MarkedRows(DataSet, CheckField);
    if (rows.empty()) {
        ScreenInfo(TENotkaWindykacyjnaDlg::NoneMarkedText);
        return false;
    }
    TENotkaWindykacyjnaDlg dialog(std::move(rows), parent);
    return dialog.exec() == QDialog::Accepted;
}
