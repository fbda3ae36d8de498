/*
 * Corrects a few header fields of a stored document without opening its editor.
 * ExecuteOpngSimpleEdit reads the row into a client data set, locks the document, remembers the
 * starting values and runs the dialog, whose controls write straight into that set; only after OK
 * is the set handed to TOpngSimpleEdit for writing. The dialog builds the controls of both modes
 * and shows one of its two panels. Taking an internal number is the exception to this flow: it
 * happens while the dialog is open, so the Cancel button is then hidden.
 */
#include "trade/sales/windows/E_OpngSimpleEditDlg.h"

#include "trade/documents/OperListRoutines.h"
#include "trade/sales/D_Sprzedaz.h"
#include "trade/sales/OpngSimpleEdit.h"

#include "dictionaries/slownpierw/CatColNames.h"

#include "connection/ConnectSupport.h"
#include "controls/DBKeyCombo.h"
#include "controls/JDBControls.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "db/Params.h"
#include "records/DBEdit.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The query must name its columns k (the key stored in the field) and t (the text shown). Without
// a connection the list is empty, and the combo then has only the entries its caller adds.
QList<QPair<QString, QString>> simpleChoices(const QString &sql, const TParams *p = nullptr)
{
    QList<QPair<QString, QString>> entries;
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return entries;
    auto rows = work->OpenQueryOwned(sql, p);
    for (rows->First(); !rows->Eof(); rows->Next())
        entries.append({rows->FieldByName(u"k"_s)->AsString(), rows->FieldByName(u"t"_s)->AsString()});
    return entries;
}

// Without a settings store the answer is false, so the optional parts of the dialog stay hidden.
bool simpleSetting(const QString &Key, const QString &Path)
{
    IRegKelt *store = RegKelt();
    return store && store->ReadBool(Key, false, Path);
}

}   // namespace

TEOpngSimpleEditDlg::TEOpngSimpleEditDlg(TClientDataSet *Data, bool Dates, QWidget *parent)
    : QDialog(parent), m_source(std::make_unique<TDataSource>())
{
    setObjectName(u"EOpngSimpleEditDlg"_s);
    m_source->SetDataSet(Data);
    // A document without a number gets the general caption as its title.
    const QString number = Data->FieldByName(u"nrdokfin"_s)->AsString();
    setWindowTitle(number.isEmpty() ? Caption : number);
    // The length given is the most characters the user can type into the field.
    const auto edit = [this](const char *name, const char *field, int length) {
        auto *e = new TDBEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->SetDataSource(m_source.get());
        e->SetDataField(QString::fromLatin1(field));
        e->setMaxLength(length);
        return e;
    };
    const auto date = [this](const char *name, const char *field) {
        auto *e = new TJDBDateEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->SetDataSource(m_source.get());
        e->SetDataField(QString::fromLatin1(field));
        return e;
    };
    // The width is set by a fixed count of 20 characters, so a long register or category name does
    // not stretch the dialog.
    const auto combo = [this](const char *name, const QString &field, const QList<QPair<QString, QString>> &entries) {
        auto *c = new TDBKeyCombo(this);
        c->setObjectName(QString::fromLatin1(name));
        c->SetDataSource(m_source.get());
        c->SetDataField(field);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(20);
        c->SetEntries(entries);
        return c;
    };
    // The controls start as children of the dialog; the form layouts below move them into their
    // panels, which is why hiding a panel hides them all.
    ERodzajDowodu = edit("ERodzajDowodu", "RodzajDowodu", 20);
    EOpis = edit("EOpis", "opis", 250);
    EWzorDekr = edit("EWzorDekr", "wzordekr", 50);
    auto registers = simpleChoices(u"SELECT idn AS k, CONCAT(symbol, ' ', nazwa) AS t FROM rejestry_vat ORDER BY symbol"_s);
    // Key 0 stands for no register. It is not a row of the table, so it is put in by hand to be
    // both shown and chosen.
    registers.prepend({u"0"_s, u"(nie rejestrowany)"_s});
    ERejestrVat = combo("ERejestrVat", u"RV_Id"_s, registers);
    EDataVat = date("EDataVat", "data_vat");
    ENrWewn = edit("ENrWewn", "nrwewn", 50);
    BtnNrWewn = new QPushButton(u"…"_s, this);
    BtnNrWewn->setObjectName(u"BtnNrWewn"_s);
    connect(BtnNrWewn, &QPushButton::clicked, this, [this] { AssignInternalNumber(); });
    ENrDokFin = edit("ENrDokFin", "nrdokfin", 50);
    ENrListu = edit("ENrListu", "nr_list_przewozowy", 50);
    EUwagi = edit("EUwagi", "uwagi", 65535);
    EDotyczy = edit("EDotyczy", "dotyczy", 250);
    EDataPlatnosci = date("EDataPlatnosci", "dataplatnosci");
    ESposobPlatn =
        combo("ESposobPlatn", u"sposobplatn"_s, simpleChoices(u"SELECT idn AS k, nazwa AS t FROM platnosc ORDER BY nazwa, idn"_s));
    EInfo1 = edit("EInfo1", "info1", 250);
    // The box has no text of its own; its caption is the form row's label.
    CBSplitPayment = new TDBInstantCheckBox(QString(), this);
    CBSplitPayment->setObjectName(u"CBSplitPayment"_s);
    CBSplitPayment->SetDataSource(m_source.get());
    CBSplitPayment->SetDataField(u"split_payment"_s);
    CBSplitPayment->SetValueChecked(u"1"_s);
    CBSplitPayment->SetValueUnchecked(u"0"_s);
    EDataRozliczenia = date("EDataRozliczenia", "datarozliczenia");

    PanelMain = new QWidget(this);
    PanelMain->setObjectName(u"PanelMain"_s);
    auto *form = new QFormLayout(PanelMain);
    form->addRow(u"&Rodzaj dowodu:"_s, ERodzajDowodu);
    const bool proofKind = simpleSetting(u"Widoczny_rodzaj_dowodu"_s, u"FK"_s);
    ERodzajDowodu->setVisible(proofKind);
    // The label is a widget of its own and would be left standing alone if only the edit were
    // hidden. It can be found only once the row has been added.
    form->labelForField(ERodzajDowodu)->setVisible(proofKind);
    form->addRow(u"&Opis ..."_s, EOpis);
    form->addRow(u"Wzór dekretacji:"_s, EWzorDekr);
    form->addRow(u"Rejestr VAT:"_s, ERejestrVat);
    form->addRow(u"Data rozl. VAT : "_s, EDataVat);
    auto *numberRow = new QHBoxLayout;
    numberRow->addWidget(ENrWewn, 1);
    numberRow->addWidget(BtnNrWewn);
    form->addRow(u"Numer wewn.:"_s, numberRow);
    form->addRow(u"Numer dok.:"_s, ENrDokFin);
    form->addRow(u"Nr listu przew.:"_s, ENrListu);
    form->addRow(u"&Uwagi ..."_s, EUwagi);
    form->addRow(u"&Dotyczy ..."_s, EDotyczy);
    form->addRow(u"Term. pł&atn.:"_s, EDataPlatnosci);
    form->addRow(u"Sposób płatności:"_s, ESposobPlatn);
    form->addRow(u"&Info:"_s, EInfo1);
    form->addRow(u"Split payment:"_s, CBSplitPayment);
    form->addRow(u"Data rozliczenia:"_s, EDataRozliczenia);

    // The categories: each column's values of the document records (type 0).
    PanelKategorie = new QGroupBox(u"Kategorie"_s, PanelMain);
    PanelKategorie->setObjectName(u"PanelKategorie"_s);
    auto *categories = new QFormLayout(PanelKategorie);
    // Fields and control names count from 0, the category columns from 1: n = 0 edits KatCol0,
    // offers the values with colnr = 1 and is captioned "Kategoria 1:" when the column has no
    // name.
    for (int n = 0; n < 5; ++n) {
        TParams p;
        p.CreateParam(ftInteger, u"c"_s).SetValue(n + 1);
        auto values = simpleChoices(u"SELECT klucz AS k, CONCAT(valuex, ' ', descr) AS t FROM katcols WHERE typ = 0 "
                                    "AND colnr = :c ORDER BY valuex"_s,
                                    &p);
        values.prepend({u"-1"_s, u"(bez zmiany w pozycjach)"_s});
        // Added last, so it comes first: the list opens with the empty choice 0, then -1, which
        // leaves the positions as they are, then the column's values by valuex.
        values.prepend({u"0"_s, QString()});
        EKategoria[n] = combo("EKategoria", u"KatCol%1"_s.arg(n), values);
        // Gives each of the five combos a distinct name in place of the common one set by the
        // helper.
        EKategoria[n]->setObjectName(u"EKategoria%1"_s.arg(n));
        IDBPlacesKatColsName *names = CatColNames();
        const QString name = names ? names->GetCatColName(0, n + 1) : QString();
        categories->addRow(name.isEmpty() ? u"Kategoria %1:"_s.arg(n + 1) : name + u":"_s, EKategoria[n]);
    }
    // Hiding the group only takes it out of sight; its combos are still made and bound to the row.
    PanelKategorie->setVisible(simpleSetting(u"Uproszczona_korekta_danych_katcole"_s, QString()));
    form->addRow(PanelKategorie);

    // The three dates are made in either mode, so the public pointers are valid whichever panel is
    // shown.
    EDataWplywu = date("EDataWplywu", "datawplywu");
    EDataWystaw = date("EDataWystaw", "datawystaw");
    EDataSprzed = date("EDataSprzed", "datasprzed");
    PanelDates = new QWidget(this);
    PanelDates->setObjectName(u"PanelDates"_s);
    auto *dates = new QFormLayout(PanelDates);
    dates->addRow(u"Data wpływu : "_s, EDataWplywu);
    dates->addRow(u"Data wystaw : "_s, EDataWystaw);
    dates->addRow(u"Data sprzedaży : "_s, EDataSprzed);

    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    Buttons->button(QDialogButtonBox::Ok)->setText(u"OK"_s);
    Buttons->button(QDialogButtonBox::Cancel)->setText(u"Anuluj"_s);
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PanelMain);
    layout->addWidget(PanelDates);
    layout->addWidget(Buttons);
    // Exactly one of the two panels is shown.
    PanelMain->setVisible(!Dates);
    PanelDates->setVisible(Dates);
}

// Defined here because the header only declares TDataSource, which unique_ptr must know in full to
// delete.
TEOpngSimpleEditDlg::~TEOpngSimpleEditDlg() = default;

TDataSet *TEOpngSimpleEditDlg::Data() const { return m_source->DataSet(); }

// Takes the next internal number for the row being edited. If the question is declined or no
// number can be given, the dialog stays as it was and Cancel remains.
void TEOpngSimpleEditDlg::AssignInternalNumber()
{
    if (!ScreenQuestion(NumberQuestion, true))
        return;
    TDataSet *record = m_source->DataSet();
    // A negative result means that no number was assigned.
    if (TDSprzedaz::AssignInternalNumber(record) < 0) {
        ScreenMessage(NoNumberText);
        return;
    }
    // The number is the document's now: the dialog ends with OK only.
    Buttons->button(QDialogButtonBox::Cancel)->hide();
    // A second click would take another number for the same document.
    BtnNrWewn->setEnabled(false);
}

// Returns true only after a successful write, which tells the caller to read its row again. Any
// Mode other than DatesMode opens the main panel.
bool ExecuteOpngSimpleEdit(const QString &Mode, const QString &GUID)
{
    if (GUID.isEmpty())
        return false;
    std::unique_ptr<TClientDataSet> data = TOpngSimpleEdit::Read(GUID);
    if (!data || data->IsEmpty()) {
        ScreenMessage(u"Nie znaleziono dokumentu."_s);
        return false;
    }
    // No other station edits the document while the dialog is open.
    if (!LockDocumentRecord(GUID))
        return false;
    // Made only after the lock was obtained, so a refused lock is never released here. It then
    // frees the document on every way out below, an exception included, and after the dialog has
    // been destroyed.
    auto unlock = qScopeGuard([&GUID] { UnlockDocumentRecord(GUID); });
    const bool dates = Mode == TOpngSimpleEdit::DatesMode;
    // Has to be taken before the dialog runs, as the controls change this same data set and the
    // old values would be gone.
    const QList<Variant> remembered = TOpngSimpleEdit::Remember(data.get());
    TEOpngSimpleEditDlg dialog(data.get(), dates);
    const bool ok = dialog.exec() == QDialog::Accepted;
    // The field typed last may still be in the open edit; it must be in the row before the
    // comparison and the write. After Cancel this touches only the local copy.
    if (data->State() == dsEdit)
        data->Post();
    // Cancel writes nothing (the dates typed before it included).
    if (!ok)
        return false;
    // OK without a change ends quietly with false and no call for writing. In the dates mode this
    // test is skipped, so OK always writes.
    if (!dates && !TOpngSimpleEdit::NeedsWrite(data.get(), remembered))
        return false;
    const TOpngSimpleEdit::TAnswer answer = dates
        ? TOpngSimpleEdit::WriteDates(data.get())
        : TOpngSimpleEdit::Write(data.get(), TOpngSimpleEdit::CopyCategoriesSetting());
    // The server's own message is preferred; the general text stands in when it sent none.
    if (!answer.Written()) {
        ScreenWarning(answer.Komunikat.isEmpty() ? u"Dokument nie został zmieniony."_s : answer.Komunikat);
        return false;
    }
    return true;
}
