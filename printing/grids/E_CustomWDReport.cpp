#include "printing/grids/E_CustomWDReport.h"

#include "db/DataSet.h"
#include "db/Field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QDoubleSpinBox *customWdCentimetres(QWidget *parent)
{
    auto *e = new QDoubleSpinBox(parent);
    e->setRange(0, 10);
    e->setDecimals(2);
    e->setSingleStep(0.1);
    e->setSuffix(u" cm"_s);
    return e;
}

QWidget *customWdTab(QTabWidget *tabs, const QString &caption)
{
    auto *page = new QWidget(tabs);
    tabs->addTab(page, caption);
    return page;
}

}   // namespace

TECustomWDReport::TECustomWDReport(QWidget *owner) : TEOkCancelDlg(owner)
{
    setWindowTitle(u"Ustawienia dotyczące raportu"_s);
    auto *layout = new QVBoxLayout(ContentArea());
    Tabs = new QTabWidget(ContentArea());
    // Every tab's caption shown whole: the dialog is as wide as they need.
    Tabs->setUsesScrollButtons(false);
    layout->addWidget(Tabs);

    QWidget *general = customWdTab(Tabs, u" &1 Ustawienia ogólne "_s);
    auto *g = new QVBoxLayout(general);
    auto *titleRow = new QFormLayout();
    ETytulRaportu = new QComboBox(general);
    ETytulRaportu->setObjectName(u"ETytulRaportu"_s);
    ETytulRaportu->setEditable(true);
    ETytulRaportu->setMinimumContentsLength(40);
    titleRow->addRow(u"Tytuł raportu:"_s, ETytulRaportu);
    g->addLayout(titleRow);
    auto *orientation = new QGroupBox(u"Orientacja"_s, general);
    auto *o = new QHBoxLayout(orientation);
    RBPionowa = new QRadioButton(u"Pionowa"_s, orientation);
    RBPozioma = new QRadioButton(u"Pozioma"_s, orientation);
    o->addWidget(RBPionowa);
    o->addWidget(RBPozioma);
    o->addStretch();
    g->addWidget(orientation);
    auto *margins = new QGroupBox(u"Marginesy"_s, general);
    auto *m = new QFormLayout(margins);
    ELeft = customWdCentimetres(margins);
    ERight = customWdCentimetres(margins);
    ETop = customWdCentimetres(margins);
    EBottom = customWdCentimetres(margins);
    m->addRow(u"Lewy:"_s, ELeft);
    m->addRow(u"Prawy:"_s, ERight);
    m->addRow(u"Górny:"_s, ETop);
    m->addRow(u"Dolny:"_s, EBottom);
    g->addWidget(margins);
    g->addStretch();

    QWidget *table = customWdTab(Tabs, u" &2 Układ tabelaryczny "_s);
    auto *t = new QVBoxLayout(table);
    CBPageNo = new QCheckBox(u"Drukować numery stron?"_s, table);
    CBDateStamp = new QCheckBox(u"Drukować datę i czas?"_s, table);
    CBShowLP = new QCheckBox(u"Drukuj liczbę porządkową"_s, table);
    CBFitLastColumn = new QCheckBox(u"Ostatnia kolumna do szerokości strony"_s, table);
    CBNumericAsSummary = new QCheckBox(u"Drukować sumy wszystkich pól ?"_s, table);
    CBNumericAsSummary->setToolTip(
        u"Jeśli opcja nie jest zaznaczona, podsumowane zostaną kolumny zgodne z widokiem kartoteki."_s);
    for (QCheckBox *c : {CBPageNo, CBDateStamp, CBShowLP, CBFitLastColumn, CBNumericAsSummary})
        t->addWidget(c);
    t->addStretch();

    QWidget *grouping = customWdTab(Tabs, u"  &3 Grupowanie"_s);
    auto *gr = new QVBoxLayout(grouping);
    CBGroupActive = new QCheckBox(u"Grupowanie aktywne"_s, grouping);
    CBGroupFooter = new QCheckBox(u"Pokaż podsumowanie grupy"_s, grouping);
    auto *fieldRow = new QFormLayout();
    CBGroupField = new QComboBox(grouping);
    auto *fieldLabel = new QLabel(u"&Pole grupowane:"_s, grouping);
    fieldLabel->setBuddy(CBGroupField);
    fieldRow->addRow(fieldLabel, CBGroupField);
    CBFieldInHeader = new QCheckBox(u"Pokazuj wartość pola w nagłówku grupy"_s, grouping);
    CBLabelInHeader = new QCheckBox(u"Pokazuj etykietę pola w nagłówku grupy"_s, grouping);
    CBSumAgg = new QCheckBox(u"Pokaż sumy narastające (narastające po każdej stronie)"_s, grouping);
    CBSumFolio = new QCheckBox(u"Pokaż sumy \"folio\" (sumowanie dla każdej strony)"_s, grouping);
    gr->addWidget(CBGroupActive);
    gr->addWidget(CBGroupFooter);
    gr->addLayout(fieldRow);
    gr->addWidget(CBFieldInHeader);
    gr->addWidget(CBLabelInHeader);
    gr->addWidget(CBSumAgg);
    gr->addWidget(CBSumFolio);
    gr->addStretch();
    connect(CBGroupActive, &QCheckBox::clicked, this, &TECustomWDReport::groupingClicked);
}

void TECustomWDReport::groupingClicked()
{
    const bool on = CBGroupActive->isChecked();
    CBGroupFooter->setEnabled(on);
    CBGroupField->setEnabled(on);
}

void TECustomWDReport::SetOptions(const TDBReportOptions &options, TDataSet *dataSet)
{
    ETytulRaportu->clear();
    const QString title = options.Title.trimmed().isEmpty() ? u"Zawartość przeglądarki"_s : options.Title;
    ETytulRaportu->addItem(title);
    ETytulRaportu->setCurrentText(title);
    RBPionowa->setChecked(!options.Landscape);
    RBPozioma->setChecked(options.Landscape);
    ELeft->setValue(options.Margins.left() / 10);
    ERight->setValue(options.Margins.right() / 10);
    ETop->setValue(options.Margins.top() / 10);
    EBottom->setValue(options.Margins.bottom() / 10);
    CBPageNo->setChecked(options.PrintPageNo);
    CBDateStamp->setChecked(options.PrintDateStamp);
    CBShowLP->setChecked(options.ShowLP);
    CBFitLastColumn->setChecked(options.FitLastColumn);
    CBNumericAsSummary->setChecked(options.PrintNumericFieldAsSummary);
    CBGroupActive->setChecked(options.GroupActive);
    // The group's footer shows only with grouping on.
    CBGroupFooter->setChecked(options.GroupActive && options.GroupShowFooter);
    CBGroupField->clear();
    CBGroupField->addItem(QString());
    if (dataSet)
        for (TField *f : dataSet->Fields())
            if (f->FieldKind() == fkData &&
                (IsNumericFieldType(f->DataType()) || IsStringFieldType(f->DataType()) ||
                 f->DataType() == ftDate || f->DataType() == ftTime || f->DataType() == ftDateTime ||
                 f->DataType() == ftTimeStamp))
                CBGroupField->addItem(f->DisplayLabel(), f->FieldName());
    CBGroupField->setCurrentIndex(std::max(0, CBGroupField->findData(options.GroupField)));
    CBFieldInHeader->setChecked(options.GroupShowFieldInHeader);
    CBLabelInHeader->setChecked(options.GroupShowFieldLabelInHeader);
    CBSumAgg->setChecked(options.SumAgg);
    CBSumFolio->setChecked(options.SumFolio);
    groupingClicked();
}

TDBReportOptions TECustomWDReport::Options(TDBReportOptions options) const
{
    options.Title = ETytulRaportu->currentText();
    options.Landscape = RBPozioma->isChecked();
    options.Margins = QMarginsF(ELeft->value() * 10, ETop->value() * 10, ERight->value() * 10, EBottom->value() * 10);
    options.PrintPageNo = CBPageNo->isChecked();
    options.PrintDateStamp = CBDateStamp->isChecked();
    options.ShowLP = CBShowLP->isChecked();
    options.FitLastColumn = CBFitLastColumn->isChecked();
    options.PrintNumericFieldAsSummary = CBNumericAsSummary->isChecked();
    options.GroupActive = CBGroupActive->isChecked();
    options.GroupShowFooter = options.GroupActive && CBGroupFooter->isChecked();
    options.GroupField = CBGroupField->currentData().toString();
    options.GroupShowFieldInHeader = CBFieldInHeader->isChecked();
    options.GroupShowFieldLabelInHeader = CBLabelInHeader->isChecked();
    options.SumAgg = CBSumAgg->isChecked();
    options.SumFolio = CBSumFolio->isChecked();
    return options;
}
