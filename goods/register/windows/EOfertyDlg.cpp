/*
 * Edits the price offers that link goods with counterparties, seen from one goods item or from one
 * counterparty. ShowOfertyDlg builds the dialog, Prepare picks the mode and opens the list, and
 * the actions then change rows of cdsOferty, a dataset of the TDTowary module that feeds both the
 * grid and the fields below it. Added, changed and deleted rows wait there until ApplyResult sends
 * them to the server and logs the removals. The import writes to the server at once. Prepare has
 * to run before the actions, since it stores the mode and the GUIDs they work with.
 */
#include "goods/register/windows/EOfertyDlg.h"

#include "goods/towary/D_Towary.h"
#include "goods/register/windows/GoodsRegisterPlace.h"
#include "goods/towary/ShellETowary.h"

#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"
#include "parties/registers/windows/DBPlacesKontrahent.h"

#include "controls/DBKeyCombo.h"
#include "bases/EData.h"
#include "controls/JDBControls.h"
#include "grids/JDBGrid.h"
#include "records/DBEdit.h"

#include "connection/ConnectSupport.h"
#include "connection/VqSQLQuery.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/DbGuiSupport.h"
#include "services/ScreenApplication.h"
#include "shells/ActivityLog.h"
#include "shells/ClientDataSetBrowseShell.h"
#include "sql/DelimitedTempTable.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <memory>

namespace {

// The list's columns in their order with their captions and widths in characters.
const struct {
    const char *Field, *Label;
    int Width;
} ListColumns[] = {
    {"dostawcaStr", "Kontrahent", 24}, {"dostawcaSymbStr", "Symbol kont.", 10}, {"symbol", "Symbol", 12},
    {"nazwa", "Opis", 28},             {"cena", "Cena", 10},                    {"dataoferty", "Data oferty", 10},
    {"DataDo", "Ważne do", 10},        {"cenazaile", "min. ilość w tej cenie", 8}, {"warunek", "Warunek", 14},
    {"czy_ceny_brt", "Cena brt", 4},
};

// The two rows of the same key read with bound values; empty texts when none.
bool readTwo(const QString &SQL, const QString &Key, QString &First, QString &Second)
{
    // The SQL must name its one parameter :k and select at least two columns, which are read by
    // position and not by name.
    TParams params;
    params.CreateParam(ftString, QStringLiteral("k")).SetValue(Key);
    std::unique_ptr<TVqSQLQuery> q(ConnectSupport()->OpenSQLQuery(SQL, &params));
    // When no row comes, First and Second keep what the caller passed in; the fresh strings of
    // AddOffer and ChangeOffer thus stay empty.
    if (!q || q->Eof())
        return false;
    First = q->Fields()[0]->AsString();
    Second = q->Fields()[1]->AsString();
    return true;
}

IScreenMessages *offersMessages() { return &Screen().Messages(); }

}   // namespace

// Builds the window once for both modes; Prepare later hides and renames what depends on the mode.
// The module must outlive the dialog, which works on its cdsOferty throughout.
TEOfertyDlg::TEOfertyDlg(TDTowary *Module, QWidget *owner) : TEOkCancelDlg(owner), m_module(Module)
{
    setObjectName(QStringLiteral("EOfertyDlg"));
    SetCaption(DialogCaption);
    // Created without an owner, so the destructor has to delete it.
    DSOferty = new TDataSource(nullptr);
    DSOferty->SetDataSet(m_module->cdsOferty);

    auto *column = new QVBoxLayout(ContentArea());
    BoxHeader = new QGroupBox(QStringLiteral("Dotyczy towaru..."), ContentArea());
    auto *header = new QGridLayout(BoxHeader);
    LabelSymbol = new QLabel(BoxHeader);
    LabelNazwa = new QLabel(BoxHeader);
    LabelNazwa->setWordWrap(true);
    LabelDostawcaCaption = new QLabel(QStringLiteral("Dostawca:"), BoxHeader);
    LabelDostawca = new QLabel(BoxHeader);
    for (QLabel *l : {LabelSymbol, LabelNazwa, LabelDostawca})
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    header->addWidget(new QLabel(QStringLiteral("Symbol:"), BoxHeader), 0, 0);
    header->addWidget(LabelSymbol, 0, 1);
    header->addWidget(new QLabel(QStringLiteral("Nazwa:"), BoxHeader), 0, 2);
    header->addWidget(LabelNazwa, 0, 3);
    header->addWidget(LabelDostawcaCaption, 0, 4);
    header->addWidget(LabelDostawca, 0, 5);
    header->setColumnStretch(3, 2);
    header->setColumnStretch(5, 1);
    header->setHorizontalSpacing(header->horizontalSpacing() + 8);
    column->addWidget(BoxHeader);

    BoxList = new QGroupBox(QStringLiteral(" Lista dostawców i ich ofert "), ContentArea());
    auto *listRow = new QHBoxLayout(BoxList);
    Grid = new TGridList(BoxList);
    Grid->setObjectName(QStringLiteral("GridOferty"));
    Grid->SetDataSource(DSOferty);
    Grid->setMinimumHeight(Grid->fontMetrics().height() * 6);
    listRow->addWidget(Grid, 1);
    auto *buttons = new QVBoxLayout;
    listRow->addLayout(buttons);
    column->addWidget(BoxList, 1);

    // Makes an action that runs one of the dialog's methods. It is also added to the dialog,
    // because a shortcut works only for an action that sits on a widget.
    const auto action = [this](const QString &text, const QKeySequence &key, void (TEOfertyDlg::*run)()) {
        auto *a = new QAction(text, this);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WindowShortcut);
        }
        addAction(a);
        connect(a, &QAction::triggered, this, [this, run] { (this->*run)(); });
        return a;
    };
    ActionAdd = action(QStringLiteral("Dodaj kontrahenta"), QKeySequence(Qt::CTRL | Qt::Key_Insert),
                       &TEOfertyDlg::AddOffer);
    ActionDelete = action(QStringLiteral("Usuń dostawcę"), QKeySequence(Qt::CTRL | Qt::Key_D),
                          &TEOfertyDlg::DeleteOffer);
    ActionChange = action(QStringLiteral("Zmień kontrahenta"), QKeySequence(Qt::ALT | Qt::Key_F),
                          &TEOfertyDlg::ChangeOffer);
    ActionSupplier = action(QStringLiteral("Ustaw dostawcę"), QKeySequence(), &TEOfertyDlg::SetSupplier);
    ActionImport = action(QStringLiteral("Pobierz oferty z pliku"), QKeySequence(), &TEOfertyDlg::ImportOffers);
    ActionFeatures = action(QStringLiteral("Zestawienie ofert wraz z cechami "), QKeySequence(),
                            &TEOfertyDlg::ShowFeatures);
    // The button copies the action's text once, and its click triggers the action, so button,
    // shortcut and menu all run the same method. Prepare therefore has to change a button's
    // caption on the button itself.
    const auto button = [&](QAction *a) {
        auto *b = new QPushButton(a->text(), BoxList);
        // Otherwise Enter pressed in one of the fields could set off this button.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        buttons->addWidget(b);
        return b;
    };
    m_buttonAdd = button(ActionAdd);
    m_buttonDelete = button(ActionDelete);
    m_buttonChange = button(ActionChange);
    m_buttonSupplier = button(ActionSupplier);
    m_buttonImport = button(ActionImport);
    buttons->addStretch(1);
    // The list's own menu holds the actions, and the features summary,
    // which has no button of its own.
    Grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (QAction *a : {ActionAdd, ActionDelete, ActionChange, ActionSupplier, ActionImport, ActionFeatures})
        Grid->addAction(a);

    // The current offer's fields.
    auto *edit = new QWidget(ContentArea());
    auto *grid = new QGridLayout(edit);
    // The object name is Edit_ plus the field's name, such as Edit_cena. The date edits, the
    // currency combo and the check box keep to the same pattern.
    const auto dbEdit = [&](const char *field) {
        return NewDBEdit(edit, DSOferty, QString::fromLatin1(field),
                         QStringLiteral("Edit_") + QString::fromLatin1(field));
    };
    const auto dateEdit = [&](const char *field) {
        auto *e = new TJDBDateEdit(edit);
        e->setObjectName(QStringLiteral("Edit_") + QString::fromLatin1(field));
        e->SetDataSource(DSOferty);
        e->SetDataField(QString::fromLatin1(field));
        return e;
    };
    // Each logical column takes two grid columns, the label's and the control's: col 1 puts the
    // label in column 2 and the control in column 3. The span widens only the control, so Nazwa
    // with span 2 covers columns 1 and 2 and leaves column 3 of row 0 to the check box.
    const auto place = [&](int row, int col, const QString &caption, QWidget *w, int span = 1) {
        auto *l = new QLabel(caption, edit);
        l->setBuddy(w);
        grid->addWidget(l, row, col * 2);
        grid->addWidget(w, row, col * 2 + 1, 1, span);
    };
    place(0, 0, QStringLiteral("Nazwa"), dbEdit("nazwa"), 2);
    place(1, 0, QStringLiteral("Symbol"), dbEdit("symbol"));
    place(1, 1, QStringLiteral("Symbol EDI"), dbEdit("symbol_edi"));
    place(2, 0, QStringLiteral("Cena"), dbEdit("cena"));
    // The currency is chosen from the currencies; its symbol is shown, the
    // home currency (0, or one without a symbol) as "PLN".
    auto *waluta = new TDBKeyCombo(edit);
    waluta->setObjectName(QStringLiteral("Edit_waluta"));
    // The home currency is put in by hand and the query leaves out IDN 0, so the key 0 is not
    // listed twice. Without a connection or a result the combo offers this entry alone.
    QList<QPair<QString, QString>> currencies{{QStringLiteral("0"), QStringLiteral("PLN")}};
    if (IConnectSupport *work = ConnectSupport())
        if (std::unique_ptr<TClientDataSet> list{work->OpenQuery(
                QStringLiteral("SELECT IDN, Symbol FROM waluty WHERE IDN <> 0 ORDER BY Symbol, IDN"))})
            for (list->First(); !list->Eof(); list->Next()) {
                const QString symbol = list->FieldByName(QStringLiteral("Symbol"))->AsString();
                currencies.append({list->FieldByName(QStringLiteral("IDN"))->AsString(),
                                   symbol.isEmpty() ? QStringLiteral("PLN") : symbol});
            }
    waluta->SetEntries(currencies);
    waluta->SetDataSource(DSOferty);
    waluta->SetDataField(QStringLiteral("waluta"));
    place(2, 1, QStringLiteral("Waluta"), waluta);
    place(3, 0, QStringLiteral("Data oferty"), dateEdit("dataoferty"));
    place(3, 1, QStringLiteral("Ważna do"), dateEdit("DataDo"));
    place(4, 0, QStringLiteral("Ilość za tę cenę"), dbEdit("cenazaile"));
    place(4, 1, QStringLiteral("Limit % zwrotu"), dbEdit("limit_zwrotu"));
    place(5, 0, QStringLiteral("Warunek"), dbEdit("warunek"));
    place(5, 1, QStringLiteral("Info"), dbEdit("info"));
    place(6, 0, QStringLiteral("Symbole alternatywne"), dbEdit("symbole_alternatywne"));
    place(6, 1, QStringLiteral("Info 2"), dbEdit("info2"));
    auto *brutto = new TDBInstantCheckBox(QStringLiteral("Cena brt"), edit);
    brutto->setObjectName(QStringLiteral("Edit_czy_ceny_brt"));
    brutto->SetValueChecked(QStringLiteral("1"));
    brutto->SetValueUnchecked(QStringLiteral("0"));
    brutto->SetDataSource(DSOferty);
    brutto->SetDataField(QStringLiteral("czy_ceny_brt"));
    grid->addWidget(brutto, 0, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    column->addWidget(edit);

    // AddOffer and ChangeOffer ask for the key through ChooseKontrahent and ChooseTowar. Both
    // answer true only with a non-empty key, so a choice that yields an empty one counts as a
    // cancel.
    ChooseKontrahent = [](QString &Key) {
        TDBPlacesKontrahent *kontrahenci = PlaceKontrahent();
        Variant key;
        if (!kontrahenci || !kontrahenci->GUI_Choice(key, QStringLiteral("Wybierz kontrahenta...")))
            return false;
        Key = VarToStr(key);
        return !Key.isEmpty();
    };
    ChooseTowar = [](QString &Key) {
        TDBPlacesSlowniki *towary = GoodsRegisterPlace();
        Variant key;
        if (!towary || !towary->GUI_Choice(key, QStringLiteral("Wybierz towar...")))
            return false;
        Key = VarToStr(key);
        return !Key.isEmpty();
    };
    resize(860, 560);
}

TEOfertyDlg::~TEOfertyDlg()
{
    // The grid is a child widget and lives until the base destructor runs, after this body, so it
    // lets go of the source before the source is deleted.
    Grid->SetDataSource(nullptr);
    delete DSOferty;
}

// Works on the fields of the open dataset, so it has to follow OpenOferty, as it does in Prepare
// and ImportOffers.
void TEOfertyDlg::setupColumns()
{
    TDataSet *ds = m_module->cdsOferty;
    // Everything is hidden first, so that fields outside ListColumns, such as kontrGUID and
    // idntowr, stay out of the grid.
    for (int i = 0; i < ds->FieldCount(); ++i)
        ds->Fields()[i]->SetVisible(false);
    int index = 0;
    for (const auto &c : ListColumns) {
        TField *f = ds->FindField(QString::fromLatin1(c.Field));
        if (!f)
            continue;
        const bool kontrahColumn = qstrcmp(c.Field, "dostawcaStr") == 0 || qstrcmp(c.Field, "dostawcaSymbStr") == 0;
        // The counterparty's columns only when the offers are not of one counterparty.
        f->SetVisible(!(kontrahColumn && !m_kontrGUID.isEmpty()));
        f->SetDisplayLabel(QString::fromUtf8(c.Label));
        f->SetDisplayWidth(c.Width);
        // The index grows only for fields that were found, so a missing one leaves no gap: without
        // warunek, czy_ceny_brt takes 8 and not 9. A hidden counterparty column still takes its
        // place.
        f->SetIndex(index++);
    }
}

// Sets the dialog up for the given goods or counterparty and opens the list. The GUIDs and the
// mode are stored first, because the captions, the header and setupColumns depend on them.
void TEOfertyDlg::Prepare(const QString &TowarGUID, const QString &KontrGUID)
{
    m_towarGUID = TowarGUID;
    m_kontrGUID = KontrGUID;
    // The flag and the log text start anew together: DeleteOffer uses the flag to tell whether a
    // comma is due, and ApplyResult to tell whether there is anything to log.
    m_removed = false;
    m_removedText = RemovedStart;
    // Only a goods GUID on its own gives the goods mode. With goods T and counterparty K, (T,
    // empty) is false, while (empty, K), (T, K) and two empty GUIDs are true.
    m_kontrahMode = TowarGUID.isEmpty() || !KontrGUID.isEmpty();
    // The import goes by the counterparty's GUID and not by the mode, since the server procedure
    // takes that GUID as its key. The button is hidden on its own, as it does not follow the
    // visibility of its action.
    ActionImport->setVisible(!KontrGUID.isEmpty());
    m_buttonImport->setVisible(!KontrGUID.isEmpty());
    ActionSupplier->setVisible(!m_kontrahMode);
    m_buttonSupplier->setVisible(!m_kontrahMode);
    if (m_kontrahMode) {
        m_buttonAdd->setText(QStringLiteral("Dodaj towar"));
        m_buttonDelete->setText(QStringLiteral("Usuń towar"));
        m_buttonChange->setText(QStringLiteral("Zmień towar"));
        BoxHeader->setTitle(QStringLiteral("Dotyczy kontrahenta"));
        readKontrah(KontrGUID, m_headerSymbol, m_headerNazwa);
        LabelDostawcaCaption->hide();
        LabelDostawca->hide();
    } else {
        // The actions keep the captions of the goods mode, so the buttons take theirs back from
        // them.
        m_buttonAdd->setText(ActionAdd->text());
        m_buttonDelete->setText(ActionDelete->text());
        m_buttonChange->setText(ActionChange->text());
        BoxHeader->setTitle(QStringLiteral("Dotyczy towaru..."));
        LabelDostawcaCaption->show();
        LabelDostawca->show();
        QString supplierSymbol, supplierName;
        // The header texts serve more than the labels: in the goods mode AddOffer copies them into
        // the symbol and nazwa of a new offer.
        readTwo(QStringLiteral("SELECT T.symbol, T.nazwa FROM TowrNg T WHERE T.GUID = :k"), TowarGUID, m_headerSymbol,
                m_headerNazwa);
        // The inner join gives no row for goods without a supplier; supplierName then stays empty
        // and the label is blank.
        readTwo(QStringLiteral("SELECT K.symbol, K.nazwa FROM TowrNg T JOIN kontrah K ON K.GUID = T.DostawcaGUID "
                               "WHERE T.GUID = :k"),
                TowarGUID, supplierSymbol, supplierName);
        LabelDostawca->setText(supplierName);
    }
    LabelSymbol->setText(m_headerSymbol);
    LabelNazwa->setText(m_headerNazwa);
    m_module->OpenOferty(TowarGUID, KontrGUID);
    setupColumns();
}

bool TEOfertyDlg::readKontrah(const QString &GUID, QString &Symbol, QString &Nazwa) const
{
    return readTwo(QStringLiteral("SELECT symbol, nazwa FROM kontrah WHERE GUID = :k"), GUID, Symbol, Nazwa);
}

// Writes a field of the current offer, which the caller must already have put into Append or Edit.
// A name the dataset lacks is passed over silently, so a mistyped one goes unnoticed.
void TEOfertyDlg::setField(const char *Name, const Variant &Value)
{
    if (TField *f = m_module->cdsOferty->FindField(QString::fromLatin1(Name)))
        f->SetValue(Value);
}

// Adds an offer for the chosen key and takes the other side from what Prepare stored. Post leaves
// the row as a pending change of the dataset; ApplyResult is what saves it.
void TEOfertyDlg::AddOffer()
{
    TDataSet *ds = m_module->cdsOferty;
    QString key;
    // The row is made only for a chosen counterparty or goods: a cancelled
    // choice leaves nothing to save.
    if (!(m_kontrahMode ? ChooseTowar(key) : ChooseKontrahent(key)))
        return;
    ds->Append();
    if (m_kontrahMode) {
        // Despite its name, idntowr takes the goods' GUID here: the same key is matched with
        // TowrNg.GUID just below.
        setField("idntowr", Variant(key));
        TParams params;
        params.CreateParam(ftString, QStringLiteral("k")).SetValue(key);
        std::unique_ptr<TVqSQLQuery> q(ConnectSupport()->OpenSQLQuery(
            QStringLiteral("SELECT symbol, nazwa, cena_minimalna, cenazkpnet FROM TowrNg WHERE GUID = :k"), &params));
        // The offer starts with the values of the goods' own record. If the goods are not found,
        // the offer is still made, with these four fields not filled in.
        if (q && !q->Eof())
            for (const char *name : {"symbol", "nazwa", "cena_minimalna", "cenazkpnet"})
                setField(name, q->FieldByName(QString::fromLatin1(name))->Value());
        setField("kontrGUID", Variant(m_kontrGUID));
        QString symbol, nazwa;
        readKontrah(m_kontrGUID, symbol, nazwa);
        // The counterparty's symbol and name are written by hand so that the grid can show them
        // before the list is read again.
        setField("dostawcaSymbStr", Variant(symbol));
        setField("dostawcaStr", Variant(nazwa));
    } else {
        setField("kontrGUID", Variant(key));
        setField("idntowr", Variant(m_towarGUID));
        setField("symbol", Variant(m_headerSymbol));
        setField("nazwa", Variant(m_headerNazwa));
        QString symbol, nazwa;
        readKontrah(key, symbol, nazwa);
        setField("dostawcaSymbStr", Variant(symbol));
        setField("dostawcaStr", Variant(nazwa));
    }
    ds->Post();
}

// Swaps the goods or the counterparty of the current offer and leaves its other terms, such as
// cena and the dates, as they were. The choice comes before Edit, so a cancel does not touch the
// row.
void TEOfertyDlg::ChangeOffer()
{
    TDataSet *ds = m_module->cdsOferty;
    if (ds->IsEmpty())
        return;
    QString key;
    if (!(m_kontrahMode ? ChooseTowar(key) : ChooseKontrahent(key)))
        return;
    ds->Edit();
    QString symbol, nazwa;
    if (m_kontrahMode) {
        setField("idntowr", Variant(key));
        TParams params;
        params.CreateParam(ftString, QStringLiteral("k")).SetValue(key);
        std::unique_ptr<TVqSQLQuery> q(ConnectSupport()->OpenSQLQuery(
            QStringLiteral("SELECT symbol, nazwa, cena_minimalna FROM TowrNg WHERE GUID = :k"), &params));
        if (q && !q->Eof())
            for (const char *name : {"symbol", "nazwa", "cena_minimalna"})
                setField(name, q->FieldByName(QString::fromLatin1(name))->Value());
        setField("kontrGUID", Variant(m_kontrGUID));
        readKontrah(m_kontrGUID, symbol, nazwa);
    } else {
        // Here only the counterparty changes; idntowr, symbol and nazwa go on naming the same
        // goods.
        setField("kontrGUID", Variant(key));
        readKontrah(key, symbol, nazwa);
    }
    setField("dostawcaSymbStr", Variant(symbol));
    setField("dostawcaStr", Variant(nazwa));
    ds->Post();
}

void TEOfertyDlg::DeleteOffer()
{
    TDataSet *ds = m_module->cdsOferty;
    if (ds->IsEmpty())
        return;
    if (m_removed)
        m_removedText += QStringLiteral(", ");
    // The text has to be taken before Delete, after which the row is no longer the current one.
    // Removing A1 Bolt and then B2 Nut adds "A1 - Bolt, B2 - Nut" to RemovedStart.
    m_removedText += ds->FieldByName(QStringLiteral("symbol"))->AsString() + QStringLiteral(" - ") +
                     ds->FieldByName(QStringLiteral("nazwa"))->AsString();
    ds->Delete();
    m_removed = true;
}

// Makes the counterparty of the current offer the supplier on the goods card. It needs one known
// goods item, hence the goods mode only.
void TEOfertyDlg::SetSupplier()
{
    TDataSet *ds = m_module->cdsOferty;
    if (m_kontrahMode || ds->IsEmpty())
        return;
    const QString supplier = ds->FieldByName(QStringLiteral("kontrGUID"))->AsString();
    TShellETowary *card = m_module->ShellETowary;
    // The goods card being edited takes it (saved with the card); without
    // one the card is opened, changed and saved here.
    const bool editing = card->IsActive() && card->GetKeyValueText() == m_towarGUID;
    // EditRecord has to bring up the card of these goods; if it answers false, nothing has been
    // changed yet.
    if (!editing && !card->EditRecord(Variant(m_towarGUID), TPersistentDataSetBrowseShell::saEdit))
        return;
    card->EnsureEdit();
    card->FieldByName(QStringLiteral("DostawcaGUID"))->SetAsString(supplier);
    card->Post();
    // A card opened here is sent to the server now and does not wait for ApplyResult.
    if (!editing)
        card->ApplyChanges(-1);
    // The label is not bound to a field, so it is refreshed by hand, from the name in the offer's
    // row.
    LabelDostawca->setText(ds->FieldByName(QStringLiteral("dostawcaStr"))->AsString());
}

void TEOfertyDlg::ImportOffers()
{
    TJSQLClientDataSet *ds = m_module->cdsOferty;
    // The import ends by reading the list from the server again, so changes still waiting in the
    // dataset have to be settled first.
    if (ds->ChangeCount() > 0 || ds->State() != dsBrowse) {
        ScreenWarning(ImportPendingWarning);
        return;
    }
    // The file into the server's temporary table in one statement; a file
    // refused, cancelled or without rows ends here.
    bool loaded = false;
    if (!ImportDelimitedFileToTempTable(true, u'\t', ImportTable, ImportColumns, &loaded) || !loaded)
        return;
    IConnectSupport *work = ConnectSupport();
    // From here on every way out drops both temporary tables, and on the full path only after the
    // list has been reopened. Such tables last as long as the connection, so without this the next
    // import could meet leftovers.
    const auto dropTables = qScopeGuard([work] {
        work->ExecSQL(QStringLiteral("CALL zelto_oferty_cenowe('IMPORT_DROP_TEMP','','','','')"));
        work->ExecSQL(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS t_import_oferty"));
    });
    // Has to run before the INSERT into t_oferty. In that INSERT a price of "1 234,50" first loses
    // its blank and then has the comma replaced, which gives "1234.50".
    work->ExecSQL(QStringLiteral("CALL zelto_oferty_cenowe('IMPORT_CREATE_TEMP','','','','')"));
    // Blanks (also non-breaking ones) out of the price, a decimal comma as a point.
    work->ExecSQL(QStringLiteral("INSERT INTO t_oferty (Symbol,Nazwa,Cena,uwagi) SELECT Symbol,Nazwa, "
                                 "REPLACE(REPLACE(REPLACE(cena, ' ',''), CHAR(160 USING cp1250), ''),',','.') ,uwagi "
                                 "FROM t_import_oferty "));
    TParams params;
    params.CreateParam(ftString, QStringLiteral("k")).SetValue(m_kontrGUID);
    QString status;
    {
        // The inner block frees the query before the message is shown and the list is reopened.
        // Without a row from the procedure, status stays empty.
        std::unique_ptr<TVqSQLQuery> q(work->OpenSQLQuery(
            QStringLiteral("CALL zelto_oferty_cenowe('IMPORT_FOR_KONTRAH', :k, '', '', '')"), &params));
        if (q && !q->Eof())
            status = q->FieldByName(QStringLiteral("status"))->AsString();
    }
    if (IScreenMessages *m = offersMessages())
        m->ShowInfoHelp(status, QString());
    // The import went past the dataset straight to the server's tables, so the list is opened
    // again, and its columns are set up once more.
    m_module->OpenOferty(m_towarGUID, m_kontrGUID);
    setupColumns();
}

// Shows the counterparty's offers together with their features. The feature columns come from the
// server, so their captions are looked up at run time and not listed in the code.
void TEOfertyDlg::ShowFeatures()
{
    IConnectSupport *work = ConnectSupport();
    TParams params;
    params.CreateParam(ftString, QStringLiteral("k")).SetValue(m_kontrGUID);
    std::unique_ptr<TClientDataSet> offers(work->OpenQuery(
        QStringLiteral("CALL erp_cechy_links_do('select.cechy.ofert.kontrahenta', :k, '', '', '', '');"), &params));
    if (!offers || offers->IsEmpty()) {
        ScreenMessage(QStringLiteral("Kontrahent nie ma ofert."));
        return;
    }
    // Read after the procedure call above and over the same connection; keep that order.
    std::unique_ptr<TClientDataSet> features(work->OpenQuery(QStringLiteral("select * from t_baza_cech")));
    // Without a list of features the offers are still shown, with the captions and widths they
    // came with.
    if (features && !features->IsEmpty()) {
        if (TField *f = offers->FindField(QStringLiteral("guid_oferty")))
            f->SetVisible(false);
        if (TField *f = offers->FindField(QStringLiteral("nazwa")))
            f->SetDisplayWidth(37);
        if (TField *f = offers->FindField(QStringLiteral("symbol")))
            f->SetDisplayWidth(14);
        // The first four fields are not feature columns. From index 4 on, the field's name without
        // its first five characters is compared with idn_cechy: a five-letter prefix followed by
        // 12 matches the feature 12. A field without a match keeps its caption and gets only the
        // width.
        for (int i = 4; i < offers->FieldCount(); ++i) {
            TField *f = offers->Fields()[i];
            f->SetDisplayWidth(20);
            for (features->First(); !features->Eof(); features->Next())
                if (f->FieldName().mid(5) == features->FieldByName(QStringLiteral("idn_cechy"))->AsString()) {
                    f->SetDisplayLabel(features->FieldByName(QStringLiteral("nazwa_cechy"))->AsString());
                    if (features->FieldByName(QStringLiteral("typ_edycji_danych"))->AsInteger() == 2)
                        f->SetAlignment(taRightJustify);
                }
        }
    }
    QString symbol, nazwa;
    readKontrah(m_kontrGUID, symbol, nazwa);
    // The dataset stays owned by this method and is freed when it returns.
    if (IDbGuiSupport *support = DbGuiSupport())
        support->ChoiceFromDataSet(QStringLiteral("Cechy ofert kontrahenta ") + nazwa, offers.get(), 800, 300);
}

// Sends the pending changes to the server, then logs the removals and reopens the list. False
// means the save did not succeed; the method then stops before the log and the reopening, so the
// list is not read over the user's changes.
bool TEOfertyDlg::ApplyResult()
{
    TJSQLClientDataSet *ds = m_module->cdsOferty;
    // A row still being edited is posted first, so that it is among the changes sent.
    if (ds->State() != dsBrowse)
        ds->Post();
    m_module->ShlOferty->ApplyChanges(-1);
    if (!m_module->ShlOferty->ApplySucceeded)
        return false;
    // Logged only after the save went through, so the log does not name removals that the server
    // did not take. With both GUIDs given, the same text is written twice, once under each.
    if (m_removed)
        if (IActivityLog *log = ActivityLog()) {
            // The removed offers' text is a bound value of the log's entry.
            if (!m_kontrGUID.isEmpty())
                log->LogAction(TDTowary::OfertyPlace, LogAction, m_kontrGUID, m_removedText, QStringLiteral("oferty"));
            if (!m_towarGUID.isEmpty())
                log->LogAction(TDTowary::OfertyPlace, LogAction, m_towarGUID, m_removedText, QStringLiteral("oferty"));
        }
    m_module->OpenOferty(m_towarGUID, m_kontrGUID);
    return true;
}

// Runs the whole dialog for a goods GUID, a counterparty GUID or both. Without the module it
// answers false and opens no window; otherwise the answer is that of Execute. Prepare must come
// first, as it opens the list the dialog shows.
bool ShowOfertyDlg(const QString &TowarGUID, const QString &KontrGUID)
{
    TDTowary *module = DTowary();
    if (!module)
        return false;
    TEOfertyDlg dialog(module);
    dialog.Prepare(TowarGUID, KontrGUID);
    return dialog.Execute();
}
