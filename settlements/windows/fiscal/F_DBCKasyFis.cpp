/*
 * Lets the user browse, add, edit and delete fiscal cash registers. The window takes its list from
 * the TDKasaFis module and works on the current row; TEKasaFis edits a copy of one record and
 * writes nothing to the database. Adding and editing both go through EditForm and then SaveKasa,
 * which stores the record, refreshes the list and moves to the saved row. Deleting asks first and
 * refreshes afterwards.
 */
#include "settlements/windows/fiscal/F_DBCKasyFis.h"

#include "settlements/fiscal/D_KasaFis.h"

#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"
#include "settlements/fiscal/ShellKasyFis.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The range must be set before the value: a new QSpinBox stops at 99, so a terminal number of 1200
// would be cut to 99 if the value came first. A value beyond maximum is cut to it, and Kasa() then
// returns the cut value.
QSpinBox *number(QWidget *parent, int value, int maximum)
{
    auto *box = new QSpinBox(parent);
    box->setRange(0, maximum);
    box->setValue(value);
    return box;
}

}   // namespace

// The record's idn has no field on the form; it is kept in m_idn so that Kasa() can return it
// unchanged.
TEKasaFis::TEKasaFis(const TKasaFis &Kasa, QWidget *parent) : QDialog(parent), m_idn(Kasa.idn)
{
    setObjectName(u"EKasaFis"_s);
    setWindowTitle(Caption);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout();
    ENazwa = new QLineEdit(Kasa.nazwa, this);
    ENazwa->setMaxLength(50);
    ENazwa->setObjectName(u"nazwa"_s);
    ENrCom = number(this, Kasa.nr_com, 255);
    ENrTem = number(this, Kasa.nr_tem, 9999);
    ETypInterfejsu = number(this, Kasa.typ_interfejsu, 99);
    EKlasaCenowa = number(this, Kasa.klasa_cenowa, 99);
    EOpis = new QLineEdit(Kasa.opis, this);
    EOpis->setMaxLength(250);
    ELanInfo = new QLineEdit(Kasa.lan_info, this);
    ELanInfo->setMaxLength(150);
    EMaxDlNazwy = number(this, Kasa.max_dl_nazwy_tow, 255);
    form->addRow(u"Nazwa kasy"_s, ENazwa);
    form->addRow(u"Nr portu COM"_s, ENrCom);
    form->addRow(u"Nr terminala"_s, ENrTem);
    form->addRow(u"Typ interfejsu"_s, ETypInterfejsu);
    form->addRow(u"Klasa cenowa"_s, EKlasaCenowa);
    form->addRow(u"Opis"_s, EOpis);
    form->addRow(u"Lan info"_s, ELanInfo);
    form->addRow(u"Max długość nazwy tow."_s, EMaxDlNazwy);
    layout->addLayout(form);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(u"&Anuluj"_s);
    // A name of spaces alone counts as missing. The form then stays open with the cursor in the
    // name field, and nothing typed is lost.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (ENazwa->text().trimmed().isEmpty()) {
            ScreenWarning(TKasyFis::NameMissingText);
            ENazwa->setFocus();
            return;
        }
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(460, 320);
}

// Builds a new record from the fields on each call, so the record given to the constructor is
// never altered.
TKasaFis TEKasaFis::Kasa() const
{
    TKasaFis k;
    k.idn = m_idn;
    k.nazwa = ENazwa->text();
    k.nr_com = ENrCom->value();
    k.nr_tem = ENrTem->value();
    k.typ_interfejsu = ETypInterfejsu->value();
    k.klasa_cenowa = EKlasaCenowa->value();
    k.opis = EOpis->text();
    k.lan_info = ELanInfo->text();
    k.max_dl_nazwy_tow = EMaxDlNazwy->value();
    return k;
}

// The cast relies on the window under PlaceId being a TFDBCKasyFis, as the lambda makes it. The
// lambda copies both pointers, so it does not depend on this call's local variables.
TFDBCKasyFis *TFDBCKasyFis::CreateBrowsing(TDKasaFis *module, QWidget *owner)
{
    return static_cast<TFDBCKasyFis *>(CreateBrowseWindow(
        TKasyFis::PlaceId, module->cdsKasyFis, [module, owner] { return new TFDBCKasyFis(module, owner); },
        TFDBChild::bmClose, true, module->ShellKasyFis));
}

TFDBCKasyFis::TFDBCKasyFis(TDKasaFis *module, QWidget *owner) : TFDBChild(owner), m_module(module)
{
    setObjectName(u"FDBCKasyFis"_s);
    SetCaption(Title);
    SetStoreKey(u"FDBCKasyFis"_s);
    // The caller's record is overwritten only after OK; on Cancel it keeps its values and false
    // tells the caller not to save.
    EditForm = [this](TKasaFis &kasa) {
        TEKasaFis form(kasa, this);
        if (form.exec() != QDialog::Accepted)
            return false;
        kasa = form.Kasa();
        return true;
    };
}

// Returns false without a message when there is no connection, and with the error's text when
// saving fails; in both cases the list is left as it was.
bool TFDBCKasyFis::SaveKasa(TKasaFis &Kasa)
{
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection())
        return false;
    try {
        TKasyFis::Save(work->GetConnection(), Kasa);
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()));
        return false;
    }
    m_module->ShellKasyFis->Refresh(false);
    // Comes after the refresh, since a newly added register is not in the list before it. The
    // search goes by idn because the name may just have been changed.
    m_module->cdsKasyFis->Locate(u"idn"_s, Variant(Kasa.idn));
    return true;
}

void TFDBCKasyFis::ExecuteNew()
{
    TKasaFis kasa;
    if (EditForm(kasa))
        SaveKasa(kasa);
}

// The grid's row supplies only the idn; the record itself is loaded again, so the form starts from
// the stored values and not from a list that may be out of date. If the register has been deleted
// meanwhile, the user is told and the refresh removes the stale row.
void TFDBCKasyFis::ExecuteEdit()
{
    TDataSet *ds = m_module->cdsKasyFis;
    IConnectSupport *work = ConnectSupport();
    if (!ds->Active() || ds->IsEmpty() || !work)
        return;
    TKasaFis kasa;
    if (!TKasyFis::Load(work->GetConnection(), ds->FieldByName(u"idn"_s)->AsInteger(), kasa)) {
        ScreenWarning(u"Tej kasy nie ma już w słowniku."_s);
        m_module->ShellKasyFis->Refresh(false);
        return;
    }
    if (EditForm(kasa))
        SaveKasa(kasa);
}

// Does nothing without an open, non-empty list and a connection service. The question names the
// register so that the user can check the choice; if the deletion fails, the error is shown and
// the list is not refreshed.
void TFDBCKasyFis::ExecuteDelete()
{
    TDataSet *ds = m_module->cdsKasyFis;
    IConnectSupport *work = ConnectSupport();
    if (!ds->Active() || ds->IsEmpty() || !work)
        return;
    const QString name = ds->FieldByName(u"nazwa"_s)->AsString();
    if (!ScreenQuestion(u"Usunąć kasę fiskalną „%1”?"_s.arg(name), false))
        return;
    try {
        TKasyFis::Delete(work->GetConnection(), ds->FieldByName(u"idn"_s)->AsInteger());
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()));
        return;
    }
    m_module->ShellKasyFis->Refresh(false);
}
