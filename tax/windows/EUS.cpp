/*
 * Edits one tax office, with most controls bound directly to fields of the edit shell's row. The
 * city and the bank can be taken from dictionary places: chooseFor opens the place's choice
 * window, which fills the field, and then posts the row. The bank is stored as a key but shown by
 * name in a label, which BindData fills when the data is bound and the bank button fills again
 * after a choice.
 */
#include "tax/windows/EUS.h"

#include "controls/PostalCodeEdit.h"

#include "records/DBEdit.h"

#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"

#include "db/DataSet.h"
#include "shells/PersistentDataSetBrowseShell.h"
#include "db/DataSource.h"
#include "db/Field.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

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
    // Symbols are kept in capitals as they are typed.
    EditSymbol->SetUpperCase(true);
    EditNazwa = edit(QStringLiteral("nazwa"), 48);
    EditUlica = edit(QStringLiteral("ulica"), 36);
    EditNrDomu = edit(QStringLiteral("NrDomu"), 10);
    // Made in the order the form shows them, which Tab follows.
    EditKodPocztowy = new TPostalCodeEdit(TabGeneral);
    EditKodPocztowy->SetDataSource(DS);
    EditKodPocztowy->SetDataField(QStringLiteral("KodPocztowy"));
    EditMiasto = edit(QStringLiteral("miasto"), 36);
    // Set after the city's edit is made, since the postal code needs a control to pass the focus
    // to.
    EditKodPocztowy->SetNextFocus(EditMiasto);
    EditKontoPDOF = edit(QStringLiteral("KontoPDOF"), 36);
    EditKodUrzedu = edit(QStringLiteral("kod_urzedu"), 8);
    LabelBank = new QLabel(TabGeneral);
    LabelBank->setObjectName(QStringLiteral("LabelBank"));
    const auto button = [this](const char *name, const QString &tip, int place) {
        auto *b = new QToolButton(TabGeneral);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QStringLiteral("..."));
        b->setToolTip(tip);
        // A button shows only when its dictionary place exists while the editor is being built; a
        // place registered later doesn't bring it back.
        b->setVisible(PlaceSlowniki(place) != nullptr);
        return b;
    };
    BtnMiasto = button("BtnMiasto", QStringLiteral("Wybór miasta z kartoteki miast"), CitiesPlace);
    BtnBank = button("BtnBank", QStringLiteral("Wybór banku z definicji banków"), BankDefinitionsPlace);
    connect(BtnMiasto, &QToolButton::clicked, this, [this] { chooseFor(CitiesPlace, QStringLiteral("miasto")); });
    connect(BtnBank, &QToolButton::clicked, this, [this] {
        // After a true answer the data set is open and has the Bank field, so the lines below use
        // both without testing them again.
        if (!chooseFor(BankDefinitionsPlace, QStringLiteral("Bank")))
            return;
        // The chosen bank is shown at once by its name, the register's row
        // of the chosen key.
        QString text;
        TDBPlacesSlowniki *banks = PlaceSlowniki(BankDefinitionsPlace);
        TDataSet *rows = banks && banks->BrowseShell() ? banks->BrowseShell()->GetDataSet() : nullptr;
        const Variant chosen = DS->DataSet()->FieldByName(QStringLiteral("Bank"))->Value();
        // Locate moves the bank register's own current row to the chosen bank. If that register is
        // closed or lacks the key, the label shows dashes although the field holds the choice.
        if (rows && rows->Active() && rows->Locate(QStringLiteral("GUID"), chosen))
            text = rows->FieldByName(QStringLiteral("nazwa"))->AsString();
        LabelBank->setText(text.isEmpty() ? QStringLiteral("----") : text);
    });
    // Puts a control and its button side by side in one form row. The layout makes both children
    // of the new widget, and the stretch of 1 gives the spare width to the control.
    const auto withButton = [this](QWidget *field, QToolButton *b) {
        auto *row = new QWidget(TabGeneral);
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(field, 1);
        layout->addWidget(b);
        return row;
    };

    auto *form = new QFormLayout(TabGeneral);
    AddFormRow(form, QStringLiteral("&Symbol:"), EditSymbol);
    AddFormRow(form, QStringLiteral("&Nazwa:"), EditNazwa);
    AddFormRow(form, QStringLiteral("&Ulica:"), EditUlica);
    AddFormRow(form, QStringLiteral("Nr &domu:"), EditNrDomu);
    AddFormRow(form, QStringLiteral("&Kod poczt.:"), EditKodPocztowy);
    AddFormRow(form, QStringLiteral("&Miasto:"), withButton(EditMiasto, BtnMiasto), EditMiasto);
    AddFormRow(form, QStringLiteral("Bank:"), withButton(LabelBank, BtnBank), LabelBank);
    AddFormRow(form, QStringLiteral("Konto &PDOF:"), EditKontoPDOF);
    AddFormRow(form, QStringLiteral("Kod u&rzędu:"), EditKodUrzedu);
    resize(560, 420);
}

void TEUS::BindData()
{
    TEData::BindData();
    TDataSet *ds = DS->DataSet();
    // BankLK carries the bank's name next to the key in Bank. FindField is used because it answers
    // nullptr for a field the data set lacks, where FieldByName would raise; a closed data set, a
    // missing field or an empty name all end in dashes.
    const TField *bank = ds && ds->Active() ? ds->FindField(QStringLiteral("BankLK")) : nullptr;
    LabelBank->setText(bank && !bank->AsString().isEmpty() ? bank->AsString() : QStringLiteral("----"));
}

void TEUS::AfterShowData()
{
    TEData::AfterShowData();
    // The first page shows; a new record starts at its symbol.
    PageControl->setCurrentIndex(0);
    // Put off until the event loop runs again, so that the focus set here isn't overridden by the
    // showing of the window.
    QTimer::singleShot(0, this, [this] { focusFirstField(); });
}

// A new office starts at its symbol, an existing one at its name.
void TEUS::focusFirstField()
{
    TDataSet *ds = DS->DataSet();
    if (ds && ds->State() == dsInsert)
        EditSymbol->setFocus();
    else
        EditNazwa->setFocus();
}

// Lets the user fill one field from a dictionary place; true means that a value was chosen and
// posted.
bool TEUS::chooseFor(int Place, const QString &FieldName)
{
    TDBPlacesSlowniki *place = PlaceSlowniki(Place);
    TDataSet *ds = DS->DataSet();
    TField *field = ds && ds->Active() ? ds->FindField(FieldName) : nullptr;
    // The tests run from left to right, so the choice window opens only when both the place and
    // the field are there. A cancelled choice leaves the row unposted.
    if (!place || !field || !place->GUI_ChoiceForField(field, QString()))
        return false;
    PostData();
    return true;
}
