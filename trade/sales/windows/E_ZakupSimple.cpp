/*
 * Builds the short purchase editor over the controller's header dataset and saves through that
 * controller. The constructor fills the choice lists, binds the controls to header fields, loads
 * the VAT table and hooks the header's BeforePost, so the currency amounts follow at each post.
 * AfterShowData does the one-time work on first showing: group rights, the default group question
 * and the first post. ApplyUpdates settles the VAT table before the inherited save. Controller,
 * header and VAT table are shared with the controller, so the steps that change the header post it
 * themselves before going on.
 */
#include "trade/sales/windows/E_ZakupSimple.h"
#include "trade/sales/windows/E_SprzedazPages.h"

#include "trade/documents/ShellVatTable.h"
#include "trade/documents/windows/FRVat.h"
#include "trade/sales/ClassicHeaderSave.h"
#include "trade/sales/INgPoCOMSprzed.h"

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
#include "services/ShellServices.h"
#include "settings/RegKelt.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLoggingCategory>
#include <QPushButton>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

Q_LOGGING_CATEGORY(lcZakupSimple, "tarnik.trade.sales")

QList<QPair<QString, QString>> simplePurchaseChoices(const QString &sql)
{
    // Without a work connection the list stays empty, so the editor still opens, only with no
    // choices to pick. Each query must name its columns k (the key kept in the bound field) and t
    // (the text shown), because the rows are read by these two names.
    QList<QPair<QString, QString>> entries;
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return entries;
    auto rows = work->OpenQueryOwned(sql);
    for (rows->First(); !rows->Eof(); rows->Next())
        entries.append({rows->FieldByName(u"k"_s)->AsString(), rows->FieldByName(u"t"_s)->AsString()});
    return entries;
}

// Makes the header writable before a field is set. A header already in edit or insert state is
// left as it is, so values not yet posted stay in the same record. Nothing is posted here; the
// caller does that.
void simplePurchaseEdit(TDataSet *h)
{
    if (h->State() != dsEdit && h->State() != dsInsert)
        h->Edit();
}

}   // namespace

// The header dataset is taken from the controller once and kept as a plain pointer, so it must
// stay the same object for the window's life. Controls are created first and laid out afterwards;
// the rows of the form follow the AddFormRow calls, while the creation order does not matter to
// them.
TEZakupSimple::TEZakupSimple(TINgPoCOMSprzed *Controller, QWidget *owner)
    : TEData(owner), m_ctrl(Controller), m_header(Controller->GetDataSet())
{
    setObjectName(u"EZakupSimple"_s);
    SetCaption(EditorCaption);
    SetTitle(EditorCaption);
    const auto edit = [this](const char *name, const char *field) {
        auto *e = new TDBEdit(TabGeneral);
        e->setObjectName(QString::fromLatin1(name));
        e->SetDataSource(DS);
        e->SetDataField(QString::fromLatin1(field));
        return e;
    };
    const auto date = [this](const char *name, const char *field) {
        auto *e = new TJDBDateEdit(TabGeneral);
        e->setObjectName(QString::fromLatin1(name));
        e->SetDataSource(DS);
        e->SetDataField(QString::fromLatin1(field));
        return e;
    };
    // The width follows a minimum of 25 characters instead of the longest entry, so one long
    // counterparty name cannot stretch the whole page.
    const auto combo = [this](const char *name, const char *field, const QList<QPair<QString, QString>> &entries) {
        auto *c = new TDBKeyCombo(TabGeneral);
        c->setObjectName(QString::fromLatin1(name));
        c->SetDataSource(DS);
        c->SetDataField(QString::fromLatin1(field));
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(25);
        c->SetEntries(entries);
        return c;
    };
    EDataWystaw = date("EDataWystaw", "datawystaw");
    EDataWplywu = date("EDataWplywu", "datawplywu");
    EDataSprzed = date("EDataSprzed", "datasprzed");
    ENrDokFin = edit("ENrDokFin", "nrdokfin");
    ENrDokFin->setMaxLength(50);
    ENrWewn = edit("ENrWewn", "nrwewn");
    ENrWewn->setMaxLength(50);
    ELpKsPodawcza = edit("ELpKsPodawcza", "lp_ks_podawcza_str");
    BtnLpKsPodawcza = new QPushButton(u"..."_s, TabGeneral);
    BtnLpKsPodawcza->setObjectName(u"BtnLpKsPodawcza"_s);
    connect(BtnLpKsPodawcza, &QPushButton::clicked, this, [this] { Guarded([this] { AssignRegisterNumber(); }); });
    ECKwotaWal = edit("ECKwotaWal", "ckwotaWal");
    ENettoWal = edit("ENettoWal", "nettowal");
    // Read once and used for both the counterparty and the payer, which saves a second query over
    // the whole table and keeps the two lists identical.
    const auto parties =
        simplePurchaseChoices(u"SELECT GUID AS k, CONCAT(Symbol, ' ', Nazwa) AS t FROM kontrah ORDER BY Symbol"_s);
    EKontrahent = combo("EKontrahent", "kontrGUID", parties);
    EPlatnik = combo("EPlatnik", "platnikGUID", parties);
    // Offers persons of kind 1 with a non-zero user_type, plus the kind 0 entries whose GUID
    // starts with DOC. The group list below takes the kind 0 entries without that prefix, so the
    // two conditions must change together or an entry lands in both lists or in neither.
    EOsoba = combo("EOsoba", "osobaGUID",
                   simplePurchaseChoices(u"SELECT o.GUID AS k, CONCAT(o.Nazwisko, ' ', o.imiona, ': ', o.idnuser) AS t "
                                         "FROM osoby o WHERE ((o.rodzaj = 1 AND o.user_type <> 0) OR (o.rodzaj = 0 "
                                         "AND o.GUID LIKE 'DOC%')) AND o.deleted = 0 AND o.user_inactive = 0 "
                                         "ORDER BY o.Nazwisko"_s));
    ESposobPlatn = combo("ESposobPlatn", "sposobplatn",
                         simplePurchaseChoices(u"SELECT idn AS k, nazwa AS t FROM platnosc ORDER BY nazwa, idn"_s));
    auto groups = simplePurchaseChoices(u"SELECT GUID AS k, CONCAT(idnuser, ' ', Nazwisko) AS t FROM osoby WHERE rodzaj = 0 "
                                        "AND deleted = 0 AND GUID NOT LIKE 'DOC%' ORDER BY idnuser"_s);
    // ALL is not read from the table but is a value the header's ugrpGUID can hold (AfterShowData
    // tests for it), so it is added by hand as the first choice.
    groups.prepend({u"ALL"_s, u"ALL"_s});
    EGrupa = combo("EGrupa", "ugrpGUID", groups);
    EOpis = edit("EOpis", "opis");
    EOpis->setMaxLength(250);
    EDotyczy = edit("EDotyczy", "dotyczy");
    EDataPlatnosci = date("EDataPlatnosci", "dataplatnosci");
    EDataPlatnosciOczekiwana = date("EDataPlatnosciOczekiwana", "dataplatnosci_oczekiwana");

    auto *form = new QFormLayout(TabGeneral);
    AddFormRow(form, u"Da&ta wystaw."_s, EDataWystaw);
    AddFormRow(form, u"Data wpływu"_s, EDataWplywu);
    AddFormRow(form, u"Data sprzedaży"_s, EDataSprzed);
    AddFormRow(form, u"&Numer dokumentu"_s, ENrDokFin);
    AddFormRow(form, u"Nr wewn."_s, ENrWewn);
    auto *book = new QWidget(TabGeneral);
    auto *bookRow = new QHBoxLayout(book);
    bookRow->setContentsMargins(0, 0, 0, 0);
    bookRow->addWidget(ELpKsPodawcza, 1);
    bookRow->addWidget(BtnLpKsPodawcza);
    AddFormRow(form, u"Lp. w książce podawczej: "_s, book, ELpKsPodawcza);
    AddFormRow(form, u"&Kontrahent:"_s, EKontrahent);
    AddFormRow(form, u"&Płatnik:"_s, EPlatnik);
    // Pairs of fields share a row (the second with its caption between
    // them), so that the page fits a large font.
    const auto pair = [this](QWidget *first, const QString &caption, QWidget *second, QLabel *&label) {
        // The row widget is the parent of the caption and, through the layout, of both fields. The
        // caption goes back through the label reference, so the caller can hide it together with
        // its field.
        auto *row = new QWidget(TabGeneral);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        label = new QLabel(caption, row);
        label->setBuddy(second);
        line->addWidget(first, 1);
        line->addWidget(label);
        line->addWidget(second, 1);
        return row;
    };
    QLabel *netWal = nullptr, *expected = nullptr;
    AddFormRow(form, u"Kwota brt wal."_s, pair(ECKwotaWal, u"Kwota net. wal."_s, ENettoWal, netWal), ECKwotaWal);
    AddFormRow(form, u"Grupa upr."_s, EGrupa);
    AddFormRow(form, u"&Opis (kancelaryjny\npierwotny)..."_s, EOpis);
    AddFormRow(form, u"Dotyczy zam."_s, EDotyczy);
    AddFormRow(form, u"Osoba"_s, EOsoba);
    AddFormRow(form, u"Sposób płatności"_s, ESposobPlatn);
    AddFormRow(form, u"Term. pł&atn.:"_s,
               pair(EDataPlatnosci, u"Progn. term. płatn.:"_s, EDataPlatnosciOczekiwana, expected), EDataPlatnosci);
    IRegKelt *store = RegKelt();
    // The forecast payment date shows unless the setting turns it off; with no settings store it
    // shows too. The field and its caption are switched together, otherwise a lone caption would
    // stay in the shared row.
    const bool forecast = !store || store->ReadBool(u"prognozowany_termin_platn_widoczny"_s, true, u"E_Sprzedaz"_s);
    EDataPlatnosciOczekiwana->setVisible(forecast);
    if (expected)
        expected->setVisible(forecast);

    // The JPK box: the document type of the group and the transaction codes.
    ETypDokJpk = new TDBKeyCombo(TabGeneral);
    ETypDokJpk->setObjectName(u"ETypDokJpk"_s);
    ETypDokJpk->SetDataSource(DS);
    ETypDokJpk->SetDataField(u"jpkTyp"_s);
    ETypDokJpk->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ETypDokJpk->setMinimumContentsLength(15);
    ETypDokJpk->SetEntries(JpkTypeEntries(m_header, Controller->GetRodzajNg()));
    EJpkFlags = edit("EJpkFlags", "jpkflags");
    // The codes are not typed here: the button beside the field changes them through EditJpkFlags
    // on the same header.
    EJpkFlags->SetReadOnly(true);
    BtnKodyTransakcji = new QPushButton(u"Kody transakcji"_s, TabGeneral);
    BtnKodyTransakcji->setObjectName(u"Button9"_s);
    connect(BtnKodyTransakcji, &QPushButton::clicked, this, [this] { Guarded([this] { EditJpkFlags(m_header); }); });
    auto *jpk = new QWidget(TabGeneral);
    auto *jpkRow = new QHBoxLayout(jpk);
    jpkRow->setContentsMargins(0, 0, 0, 0);
    jpkRow->addWidget(ETypDokJpk, 1);
    jpkRow->addWidget(EJpkFlags, 1);
    jpkRow->addWidget(BtnKodyTransakcji);

    // The VAT table the user types: its amounts are the document's.
    FrameVat = new TFRVat;
    // The table is filled from the header before the frame is bound to it, so the frame starts
    // with the document's amounts. A closed or empty header has no record to load from, so the
    // step is skipped.
    if (m_header && m_header->Active() && !m_header->IsEmpty() && m_ctrl->VatTable())
        m_ctrl->VatTable()->LoadFromHeader(m_header);
    FrameVat->Bind(m_header, m_ctrl->VatTable());
    FrameVat->Recalc = [this] { m_ctrl->RecalcVatTable(); };
    // The JPK box under the VAT table: the first page keeps the document's
    // own data and fits a large font better.
    auto *vatPage = new QWidget;
    vatPage->setObjectName(u"TabVat"_s);
    auto *vatColumn = new QVBoxLayout(vatPage);
    vatColumn->setContentsMargins(0, 0, 0, 0);
    vatColumn->addWidget(FrameVat, 1);
    auto *jpkBox = new QGroupBox(u"   JPK   "_s, vatPage);
    jpkBox->setObjectName(u"GroupJPK"_s);
    auto *jpkForm = new QFormLayout(jpkBox);
    AddFormRow(jpkForm, u"Typ dokumentu:"_s, jpk, ETypDokJpk);
    vatColumn->addWidget(jpkBox);
    PageControl->addTab(vatPage, u"Tabelka VAT"_s);

    // Whenever the header is posted its currency amounts follow.
    if (m_header) {
        // The earlier handler is copied into the new one and called after the currency amounts are
        // set, so it already sees the new values. Assigning without this chain would silently drop
        // whatever the header did before a post.
        auto before = m_header->BeforePost;
        m_header->BeforePost = [before](TDataSet *ds) {
            TClassicHeaderSave::SyncCurrencyAmounts(ds);
            if (before)
                before(ds);
        };
        m_restoreBeforePost = before;
    }
    resize(640, 560);
}

// Gives the header its former handler back. The header can be used again after this window, and
// without this step each further editor on it would wrap one more handler around the last. The
// header must therefore still exist when the window is destroyed.
TEZakupSimple::~TEZakupSimple()
{
    if (m_header)
        m_header->BeforePost = m_restoreBeforePost;
}

void TEZakupSimple::AfterShowData()
{
    TEData::AfterShowData();
    // The flag is set by the first call whatever the header's state, so the steps below run at
    // most once: a first call with a closed header uses up the chance, and a later call does not
    // make up for it.
    if (std::exchange(m_shown, true) || !m_header || !m_header->Active() || m_header->IsEmpty())
        return;
    const IUser *user = CurrentUser();
    // Only a user with a level above 0 for this right may change the group; with no current user
    // the field is disabled.
    EGrupa->setEnabled(user && user->GetLevel(u"KancelariaEdycjaGrupUpr"_s) > 0);
    // A document of every group may take the firm's default group.
    IRegKelt *store = RegKelt();
    const QString group = store ? store->ReadString(u"Kancelaria_uGrpGUID_domyslna"_s, u"ALL"_s, u"E_Sprzedaz"_s)
                                : u"ALL"_s;
    TField *ugrp = m_header->FindField(u"ugrpGUID"_s);
    // The question comes only when the document still has ALL, the settings name another group and
    // the controller does not skip the save. With a default of ALL there would be nothing to
    // change.
    if (ugrp && ugrp->AsString() == u"ALL" && group != u"ALL" && !m_ctrl->SkipApply()) {
        simplePurchaseEdit(m_header);
        if (ScreenQuestion(DefaultGroupQuestion, true))
            ugrp->SetAsString(group);
    }
    // Ends the edit state opened above, also when the answer was No, and posts a record that was
    // already being inserted or edited. The post runs the BeforePost handler, so the currency
    // amounts are up to date before the VAT frame is refreshed.
    if (m_header->State() == dsEdit || m_header->State() == dsInsert)
        m_header->Post();
    FrameVat->Refresh();
}

// Draws the next number from the database procedure and writes its text and numeric forms to the
// header. A number already present is never replaced; the user gets a message and no number is
// drawn.
void TEZakupSimple::AssignRegisterNumber()
{
    if (!m_header || !m_header->Active() || m_header->IsEmpty())
        return;
    if (!m_header->FieldByName(u"lp_ks_podawcza_str"_s)->AsString().isEmpty()) {
        ScreenMessage(RegisterNumberTakenText);
        return;
    }
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return;
    TField *issued = m_header->FindField(u"datawystaw"_s);
    // The year and month of the issue date go to the numbering call; without an issue date today's
    // are used. A document issued on 15 March 2024 passes 2024 and 3, even when it is entered in
    // April.
    const QDate d = issued && !issued->IsNull() ? DateTimeToQDate(issued->AsDateTime()) : QDate::currentDate();
    const QString proof = m_header->FieldByName(u"RodzajDowodu"_s)->AsString();
    // The placeholders in the call are bare question marks, so the parameters are created in the
    // order of the marks: kind, proof, year, month, proof again. The proof value is needed twice
    // and therefore has two parameters.
    TParams p;
    p.CreateParam(ftInteger, u"r"_s).SetValue(m_ctrl->GetRodzajNg());
    p.CreateParam(ftString, u"o"_s).SetValue(proof);
    p.CreateParam(ftInteger, u"y"_s).SetValue(d.year());
    p.CreateParam(ftInteger, u"m"_s).SetValue(d.month());
    p.CreateParam(ftString, u"o2"_s).SetValue(proof);
    work->ExecuteWithParams(u"CALL auto_num_tools('INC_NUM_TEXT', 'oper_wewn', ?, '0', '0', '0', ?, ?, ?, '', '', '', "
                            "?, '', '', '', @_Numer, @_NumerText)"_s,
                            &p);
    // The procedure returns its results in session variables, which exist only on the connection
    // that made the call, so they are read through the same one. If no row comes back, the header
    // is left untouched.
    Variant row;
    if (!work->GetRowValues(u"SELECT @_Numer AS nr, @_NumerText AS nrtxt"_s, row) || !row.IsArray())
        return;
    simplePurchaseEdit(m_header);
    // The columns follow the SELECT: the first is the number, the second its text. The text field
    // must exist in the header, while the numeric one is filled only if present.
    m_header->FieldByName(u"lp_ks_podawcza_str"_s)->SetValue(row[row.ArrayLow() + 1]);
    if (TField *nr = m_header->FindField(u"lp_ks_podawcza"_s))
        nr->SetValue(row[row.ArrayLow()]);
    m_header->Post();
}

// When the controller skips the save, the inherited method runs alone, without touching the VAT
// table or the flow status. Otherwise the order matters: pending VAT row, recalculation, status,
// then the inherited save, whose result is returned.
bool TEZakupSimple::ApplyUpdates()
{
    if (m_ctrl->SkipApply())
        return TEData::ApplyUpdates();
    // A pending row of the VAT table is posted; its failure does not stop the save.
    if (TShellVatTable *vat = m_ctrl->VatTable())
        if (TDataSet *rows = vat->GetDataSet(); rows && (rows->State() == dsEdit || rows->State() == dsInsert)) {
            try {
                rows->Post();
            } catch (const std::exception &e) {
                qCInfo(lcZakupSimple) << "the VAT table's pending row was not posted:" << e.what();
            }
        }
    AgreeClose = true;
    // Runs after the pending row was posted, so that the amounts just typed are counted too.
    m_ctrl->RecalcVatTable();
    // Only a new document gets the starting flow status; an edited one keeps the status it has
    // reached. The header may be in browse state by now, so it is put into edit first and posted
    // before the save.
    if (m_ctrl->CurrentAction == TPersistentDataSetBrowseShell::saInsert) {
        simplePurchaseEdit(m_header);
        m_header->FieldByName(u"status_obieg"_s)->SetAsInteger(NewDocumentFlowStatus);
        m_header->Post();
    }
    return TEData::ApplyUpdates();
}
