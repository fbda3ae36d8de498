#include "places/EPrintersOper.h"

#include "places/DBPlacesOperPrinter.h"

#include "ui/Button.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TEPrintersOper::TEPrintersOper(const QStringList &Lines, const QStringList &Printers, QWidget *owner)
    : TDialogForm(owner), Table(new QTableWidget(this)), m_printers(Printers)
{
    setObjectName(u"EPrintersOper"_s);
    SetCaption(u"Edycja drukarek..."_s);
    SetPosition(poScreenCenter);
    Table->setColumnCount(2);
    Table->setHorizontalHeaderLabels({u"Operacja"_s, u"Drukarka"_s});
    Table->horizontalHeader()->setStretchLastSection(true);
    Table->verticalHeader()->setVisible(false);
    Table->setRowCount(int(Lines.size()));
    for (int row = 0; row < Lines.size(); ++row) {
        const QString &line = Lines[row];
        auto *code = new QTableWidgetItem(line.section(u';', 0, 0));
        code->setFlags(code->flags() & ~Qt::ItemIsEditable);
        Table->setItem(row, 0, code);
        auto *printer = new QComboBox(Table);
        printer->addItem(TDBPlacesOperPrinter::DefaultPrinterName, -1);
        for (int i = 0; i < Printers.size(); ++i)
            printer->addItem(Printers[i], i);
        // A printer kept by name is found again when the indexes moved.
        const int byName = int(Printers.indexOf(line.section(u';', 2)));
        const int byIndex = line.section(u';', 1, 1).toInt();
        printer->setCurrentIndex(byName >= 0 ? byName + 1 : (byIndex >= 0 && byIndex < Printers.size() ? byIndex + 1 : 0));
        Table->setCellWidget(row, 1, printer);
    }
    Table->resizeColumnToContents(0);
    auto *ok = new TButton(u"OK"_s, mrOk, this);
    ok->setDefault(true);
    auto *cancel = new TButton(u"Anuluj"_s, mrCancel, this);
    cancel->SetCancel(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *column = new QVBoxLayout(this);
    column->addWidget(Table, 1);
    column->addLayout(buttons);
    resize(480, 320);
}

QStringList TEPrintersOper::Lines() const
{
    QStringList lines;
    for (int row = 0; row < Table->rowCount(); ++row) {
        auto *printer = qobject_cast<QComboBox *>(Table->cellWidget(row, 1));
        const int index = printer ? printer->currentData().toInt() : -1;
        lines << Table->item(row, 0)->text() + u';' + QString::number(index) + u';' +
                     (index < 0 ? TDBPlacesOperPrinter::DefaultPrinterName : m_printers.value(index));
    }
    return lines;
}
