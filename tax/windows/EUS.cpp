#include "tax/windows/EUS.h"

#include "controls/PostalCodeEdit.h"

#include "records/DBEdit.h"

#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"

#include <QFormLayout>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>

TEUS::TEUS(QWidget *owner) : TEData(owner)
{
    setObjectName(QStringLiteral("EUS"));
    SetCaption(QStringLiteral("Urząd Skarbowy"));
    SetTitle(QStringLiteral("Urząd Skarbowy"));
    const auto edit = [this](const QString &field, int chars) {
        auto *e = new TDBEdit(TabGeneral);
        e->SetDataSource(DS);
        e->SetDataField(field);
        e->setMinimumWidth(e->fontMetrics().averageCharWidth() * chars);
        return e;
    };
    EditSymbol = edit(QStringLiteral("symbol"), 22);
    EditSymbol->SetUpperCase(true);
    EditNazwa = edit(QStringLiteral("nazwa"), 48);
    EditUlica = edit(QStringLiteral("ulica"), 36);
    EditNrDomu = edit(QStringLiteral("NrDomu"), 10);
    // Made in the order the form shows them, which Tab follows.
    EditKodPocztowy = new TPostalCodeEdit(TabGeneral);
    EditKodPocztowy->SetDataSource(DS);
    EditKodPocztowy->SetDataField(QStringLiteral("KodPocztowy"));
    EditMiasto = edit(QStringLiteral("miasto"), 36);
    EditKodPocztowy->SetNextFocus(EditMiasto);
    EditKontoPDOF = edit(QStringLiteral("KontoPDOF"), 36);
    EditKodUrzedu = edit(QStringLiteral("kod_urzedu"), 8);
    LabelBank = new QLabel(TabGeneral);
    LabelBank->setObjectName(QStringLiteral("LabelBank"));

    auto *form = new QFormLayout(TabGeneral);
    AddFormRow(form, QStringLiteral("&Symbol:"), EditSymbol);
    AddFormRow(form, QStringLiteral("&Nazwa:"), EditNazwa);
    AddFormRow(form, QStringLiteral("&Ulica:"), EditUlica);
    AddFormRow(form, QStringLiteral("Nr &domu:"), EditNrDomu);
    AddFormRow(form, QStringLiteral("&Kod poczt.:"), EditKodPocztowy);
    AddFormRow(form, QStringLiteral("&Miasto:"), EditMiasto);
    AddFormRow(form, QStringLiteral("Bank:"), LabelBank);
    AddFormRow(form, QStringLiteral("Konto &PDOF:"), EditKontoPDOF);
    AddFormRow(form, QStringLiteral("Kod u&rzędu:"), EditKodUrzedu);
    resize(560, 420);
}

void TEUS::BindData()
{
    TEData::BindData();
    TDataSet *ds = DS->DataSet();
    const TField *bank = ds && ds->Active() ? ds->FindField(QStringLiteral("BankLK")) : nullptr;
    LabelBank->setText(bank && !bank->AsString().isEmpty() ? bank->AsString() : QStringLiteral("----"));
}

void TEUS::AfterShowData()
{
    TEData::AfterShowData();
    // The first page shows; a new record starts at its symbol.
    PageControl->setCurrentIndex(0);
    QTimer::singleShot(0, this, [this] { focusFirstField(); });
}

void TEUS::focusFirstField()
{
    TDataSet *ds = DS->DataSet();
    if (ds && ds->State() == dsInsert)
        EditSymbol->setFocus();
    else
        EditNazwa->setFocus();
}
