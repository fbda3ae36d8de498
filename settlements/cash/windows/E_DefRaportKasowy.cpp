/*
 * Offers a list of registered reports and answers with the row its dataset stands on. The
 * constructor builds the controls, Load fills the list, and the Chosen methods read the current
 * row. Call Load before showing the dialog, and read the choice while the dialog exists, since it
 * owns the dataset. Before the first successful Load the answers are 0, an empty text and a null
 * date.
 */
#include "settlements/cash/windows/E_DefRaportKasowy.h"

#include "settlements/cash/CashReportPrint.h"

#include "grids/JDBGrid.h"

#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TEDefRaportKasowy::TEDefRaportKasowy(bool PreviewOnly, bool Bank, QWidget *parent) : QDialog(parent), m_bank(Bank)
{
    setObjectName(u"EDefRaportKasowy"_s);
    setWindowTitle(Caption);
    m_source = std::make_unique<TDataSource>();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(Bank ? CashReportPrint::BankChoiceCaption : CashReportPrint::ChoiceCaption, this));
    GridRaporty = new TGridList(this);
    GridRaporty->setObjectName(u"GridRaporty"_s);
    GridRaporty->SetOption(dgEditing, false);
    GridRaporty->SetDataSource(m_source.get());
    layout->addWidget(GridRaporty, 1);
    ChkPodglad = new QCheckBox(u"Generuj tylko podgląd wydruku."_s, this);
    ChkPodglad->setObjectName(u"ChkPodglad"_s);
    ChkPodglad->setChecked(PreviewOnly);
    layout->addWidget(ChkPodglad);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(u"OK"_s, QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(u"&Anuluj"_s, QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(560, 360);
}

// The grid is a child widget, deleted by the base class after the members m_source and m_reports
// are gone, so the links are cut here first. Exceptions are swallowed because one leaving a
// destructor would end the program.
TEDefRaportKasowy::~TEDefRaportKasowy()
{
    try {
        GridRaporty->SetDataSource(nullptr);
        m_source->SetDataSet(nullptr);
    } catch (...) {}
}

bool TEDefRaportKasowy::Load()
{
    // Unbound before m_reports is replaced: a second Load destroys the earlier dataset, and the
    // source must not point to it then.
    m_source->SetDataSet(nullptr);
    try {
        m_reports = CashReportPrint::OpenReports(m_bank);
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()));
        return false;
    }
    if (!m_reports || m_reports->IsEmpty()) {
        ScreenMessage(CashReportPrint::NoRowText);
        return false;
    }
    m_source->SetDataSet(m_reports.get());
    return true;
}

int TEDefRaportKasowy::ChosenDesk() const
{
    return m_reports && !m_reports->IsEmpty() ? m_reports->FieldByName(u"nrkasy"_s)->AsInteger() : 0;
}

QString TEDefRaportKasowy::ChosenReport() const
{
    return m_reports && !m_reports->IsEmpty() ? m_reports->FieldByName(u"nrraportu"_s)->AsString() : QString();
}

QDate TEDefRaportKasowy::ChosenDate() const
{
    return m_reports && !m_reports->IsEmpty() ? DateTimeToQDate(m_reports->FieldByName(u"datawystaw"_s)->AsDateTime())
                                              : QDate();
}
