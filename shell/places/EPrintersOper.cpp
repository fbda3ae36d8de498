/*
 * Shows the kept printer lines as a two-column table and turns the table back into lines. The
 * constructor and AddOperation both build the printer cell through addPrinterCell, and Lines reads
 * the choice back from the data stored with each entry of that cell. Nothing is saved here: the
 * caller takes Lines after OK.
 */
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
        const QStringList fields = TDBPlacesOperPrinter::LineFields(line);
        auto *code = new QTableWidgetItem(fields.value(0));
        // The description is what prints look the operation up by, so a listed one can't be
        // retyped; rows added by AddOperation stay editable.
        code->setFlags(code->flags() & ~Qt::ItemIsEditable);
        Table->setItem(row, 0, code);
        // The kept number is the printer's place in the system's list.
        const int byIndex = fields.value(1).toInt();
        // Entry 0 of the list is the default printer, so printer 2 of 5 is entry 3, while -1 or 7
        // selects entry 0.
        addPrinterCell(row, byIndex >= 0 && byIndex < Printers.size() ? byIndex + 1 : 0);
    }
    Table->resizeColumnToContents(0);
    Table->setColumnWidth(0, qMax(Table->columnWidth(0), fontMetrics().horizontalAdvance(u"Rodzaj wydruku opisany"_s)));
    BtnNew = new TButton(u"Nowy"_s, mrNone, this);
    connect(BtnNew, &QPushButton::clicked, this, &TEPrintersOper::AddOperation);
    auto *ok = new TButton(u"OK"_s, mrOk, this);
    ok->setDefault(true);
    auto *cancel = new TButton(u"Anuluj"_s, mrCancel, this);
    cancel->SetCancel(true);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BtnNew);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *column = new QVBoxLayout(this);
    column->addWidget(Table, 1);
    column->addLayout(buttons);
    resize(480, 320);
}

void TEPrintersOper::addPrinterCell(int Row, int Current)
{
    auto *printer = new QComboBox(Table);
    // The entry's data is the number to be saved, -1 for the default, so Lines needs no shift by
    // one.
    printer->addItem(TDBPlacesOperPrinter::DefaultPrinterName, -1);
    for (int i = 0; i < m_printers.size(); ++i)
        printer->addItem(m_printers[i], i);
    printer->setCurrentIndex(Current);
    Table->setCellWidget(Row, 1, printer);
}

void TEPrintersOper::AddOperation()
{
    const int row = Table->rowCount();
    Table->setRowCount(row + 1);
    // Lines reads the item in column 0 of every row, so a new row must get one even while its
    // description is empty.
    Table->setItem(row, 0, new QTableWidgetItem());
    addPrinterCell(row, 0);
    Table->setCurrentCell(row, 0);
    Table->editItem(Table->item(row, 0));
}

QStringList TEPrintersOper::Lines() const
{
    QStringList lines;
    for (int row = 0; row < Table->rowCount(); ++row) {
        // A new row left without a description is no operation; ";" would
        // split the description into fields.
        const QString code = Table->item(row, 0)->text().trimmed().remove(u';');
        if (code.isEmpty())
            continue;
        auto *printer = qobject_cast<QComboBox *>(Table->cellWidget(row, 1));
        // A row without a printer cell counts as the default printer.
        const int index = printer ? printer->currentData().toInt() : -1;
        // Gives "Faktura;2;Biuro" for printer 2, or "Faktura;-1;Domyślna" for the default.
        lines << code + u';' + QString::number(index) + u';' +
                     (index < 0 ? TDBPlacesOperPrinter::DefaultPrinterName : m_printers.value(index));
    }
    return lines;
}
