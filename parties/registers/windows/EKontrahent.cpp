/*
 * Builds the counterparty card: tabbed pages of controls bound to one edited row, and side lists
 * read by the counterparty's key. The constructor makes pages, then actions, then applies rights;
 * binding a record later fills the lists, because no key exists before that. A link on the row's
 * data source reacts to field changes, refreshing the payer, phones and service figures and
 * looking for a deleted counterparty with the same NIP. Field edits stay in the row until
 * ApplyUpdates saves them, while persons, agreements and relations go straight to the database, so
 * several such commands first demand a saved card.
 */
#include "parties/registers/windows/EKontrahent.h"

#include "parties/geo/windows/EAreaGUIDLoc.h"
#include "parties/kontrah/windows/EKontrahRozrachInfo.h"
#include "parties/kontrah/windows/EKontrahZestaw.h"
#include "parties/registers/windows/EKontrahent_HR.h"
#include "parties/kontrah/windows/ESposobyPlatnKontrahWizard.h"
#include "parties/commaddr/windows/FRPimAdr.h"

#include "parties/kontrah/D_Kontrahent.h"
#include "parties/kontrah/KontrahAgreementForm.h"
#include "parties/kontrah/KontrahCard.h"
#include "parties/kontrah/KontrahServices.h"
#include "parties/kontrah/ShlEKontrah.h"
#include "parties/kontrah/ShlKontrah.h"
#include "parties/persons/ShellHR.h"
#include "parties/registers/windows/DBPlacesBranze.h"
#include "parties/registers/windows/DBPlacesHR.h"
#include "parties/registers/windows/DBPlacesKontrahent.h"
#include "parties/registers/windows/DBPlacesZrodlaPozyskania.h"

#include "dictionaries/slowniki/windows/DBPlacesKonta.h"
#include "dictionaries/slowniki/windows/DBPlacesMembers.h"
#include "dictionaries/slowniki/PlanKontServices.h"
#include "dictionaries/slownpierw/windows/DBPlacesSlownikiPierw.h"
#include "dictionaries/treedict/windows/ETreeDict.h"
#include "dictionaries/treedict/TreeDictShells.h"
#include "dictionaries/banks/windows/DBPlacesRachBankowe.h"
#include "dictionaries/kategorie/Kategorie.h"

#include "parties/commaddr/PartiesLogging_p.h"

#include "parties/commaddr/windows/PhoneWidgets.h"
#include "parties/commaddr/Telephony.h"
#include "controls/DBKeyCombo.h"
#include "controls/JVclUtil.h"
#include "controls/DBMemo.h"
#include "controls/FieldDataLink.h"
#include "controls/JDBControls.h"
#include "dialogs/EXMLFormEditor.h"
#include "grids/JDBGrid.h"
#include "records/DBEdit.h"

#include "connection/ConnectSupport.h"
#include "core/DateTime.h"
#include "core/FormatFloat.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/DbGuiSupport.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "settings/RegKelt.h"
#include "xmlform/RepFieldProps.h"
#include "xmlform/XMLForm.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QUuid>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Calls back when a field of the current record changes (nullptr: the record).
class TCardRowLink : public TDataLink {
public:
    // Receives the changed field, or nullptr when the record as a whole changed. It may stay
    // unset, in which case notifications are dropped.
    std::function<void(TField *)> OnChange;

protected:
    void RecordChanged(TField *field) override
    {
        if (OnChange)
            OnChange(field);
    }
};

// Reads key and text pairs for a combo with one query. Without a connection, or when either named
// column is absent, the list comes back empty and the combo simply offers nothing. An exception is
// logged, not passed on, so one unreadable dictionary does not stop the card from being built;
// rows read before the exception stay in the result.
QList<QPair<QString, QString>> entriesOf(const QString &sql, const char *key, const char *text)
{
    QList<QPair<QString, QString>> entries;
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return entries;
    try {
        auto ds = work->OpenQueryOwned(sql);
        if (!ds)
            return entries;
        TField *k = ds->FindField(QString::fromLatin1(key));
        TField *t = ds->FindField(QString::fromLatin1(text));
        if (!k || !t)
            return entries;
        // Keys are kept as text even for numeric columns, so they can be joined with the fixed
        // entries, whose keys are text as well, such as "0" for the blank choice.
        for (ds->First(); !ds->Eof(); ds->Next())
            entries.append({k->AsString(), t->AsString()});
    } catch (const std::exception &e) {
        qCWarning(lcParties) << "counterparty card list:" << e.what();
    }
    return entries;
}

// Makes the same kind of list as entriesOf from literals, so the two can be added together with +.
// Keys are plain ASCII codes, but the captions hold Polish letters and therefore have to be
// decoded as UTF-8; Latin-1 would garble them.
QList<QPair<QString, QString>> fixed(std::initializer_list<std::pair<const char *, const char *>> items)
{
    QList<QPair<QString, QString>> entries;
    for (const auto &[k, t] : items)
        entries.append({QString::fromLatin1(k), QString::fromUtf8(t)});
    return entries;
}

bool ask(const QString &text, bool defaultYes) { return ScreenQuestion(text, defaultYes); }

void inform(const QString &text) { ScreenMessage(text); }

void warn(const QString &text) { ScreenWarning(text); }

void showError(const QString &text) { ScreenError(text); }

// The current user's level for a right, 0 when nobody is logged in. Callers compare it with 0 or
// 1, so having no user means the right is absent.
int levelOf(const QString &key)
{
    const IUser *user = CurrentUser();
    return user ? user->GetLevel(key) : 0;
}

bool isAdministrator()
{
    const IUser *user = CurrentUser();
    return user && user->IsAdministrator();
}

// Makes a named, closed dataset on the program's connection. When there is no connection the
// dataset is still returned, just unconnected; reopen recognises that and leaves it alone, so the
// callers need no check of their own.
std::unique_ptr<TJSQLClientDataSet> makeList(const QString &name)
{
    auto ds = std::make_unique<TJSQLClientDataSet>();
    ds->SetName(name);
    if (IConnectSupport *work = ConnectSupport())
        ds->SetSQLConnection(work->GetConnection());
    return ds;
}

// Reads a list anew with the given statement. It does not throw on a failed open: the failure is
// logged under the dataset's name and the dataset stays closed. Callers must therefore test
// Active() before touching fields, and they detach the grid's source when the list did not open.
void reopen(TJSQLClientDataSet *ds, const QString &sql)
{
    if (!ds || !ds->SQLConnection())
        return;
    // The dataset has to be closed before its command text is replaced, since the same object
    // serves each reading of the list.
    ds->Close();
    ds->SetCommandText(sql);
    try {
        ds->Open();
    } catch (const std::exception &e) {
        qCWarning(lcParties) << "counterparty card list" << ds->Name() << e.what();
    }
}

QString quoted(const QString &text) { return ConnectionQuotedText(text); }

}   // namespace

// ===================================================================== card

TEKontrahent::TEKontrahent(QWidget *owner) : TEData(owner)
{
    setObjectName(u"EKontrahent"_s);
    SetCaption(u"Kontrahent"_s);
    SetTitle(u"Kontrahent"_s);
    SetSysId(PlaceSysId);
    SetDisplayField(u"Nazwa"_s);
    AutoAppend = false;
    RememberPageAutomatically = true;

    // The sources come before the pages because the grids are attached to them while the pages are
    // built. They have no dataset yet; BindData, through openLists, gives them one once the
    // counterparty's key is known.
    m_personsSource = new TDataSource(Components());
    m_agreementsSource = new TDataSource(Components());
    m_accountsSource = new TDataSource(Components());
    m_relationsSource = new TDataSource(Components());
    m_paymentsSource = new TDataSource(Components());
    m_form = std::make_unique<TXMLForm>();
    m_form->SetHost(this);

    // The order of these calls matters. Each page appends its tab, and buildActions later
    // addresses the tabs by number and takes their captions; ApplyRights comes last because it
    // hides and locks controls and actions that the earlier calls create.
    buildPage1();
    buildPage2();
    buildPage3();
    buildPage4();
    buildPage5();
    buildDetailPages();
    buildActions();
    ApplyRights();

    // The rules of a changed field of the edited row.
    auto *rowLink = new TCardRowLink;
    // Runs for every change on the card's data source, whichever control or command made it. That
    // is why commands such as ChoosePayer need only write the field for the dependent parts to
    // follow.
    rowLink->OnChange = [this](TField *field) {
        if (!field) {
            // Another row, or the row loaded anew.
            loadPhones();
            updateServiceLabels();
            return;
        }
        // Field names are compared in lower case, because the code spells the same column
        // differently in places, for example "Kontakty" and "kontakty".
        const QString name = field->FieldName().toLower();
        if (name == "nip"_L1 && NipTrashRule)
            NipChanged(field->AsString());
        else if (name == "dlmagazynu"_L1 && NipTrashRule) {
            // The order statistics mark a counterparty without a warehouse
            // cycle inactive; the row keeps the value when that fails.
            try {
                if (IConnectSupport *work = ConnectSupport()) {
                    TParams p;
                    // The flag is the reverse of the cycle: a dlmagazynu of 0 gives 1 (inactive),
                    // a value of 14 gives 0. The statement runs at the moment of the field change
                    // and not with the card's save.
                    p.CreateParam(ftInteger, u"i"_s).SetValue(Variant(field->AsInteger() < 1 ? 1 : 0));
                    p.CreateParam(ftString, u"g"_s).SetValue(keyText());
                    work->ExecuteWithParams(u"UPDATE zelto_kontrah_info SET zam_inactive = ? WHERE KontrGUID = ?"_s,
                                            &p);
                }
            } catch (const std::exception &e) {
                qCWarning(lcParties) << "zam_inactive:" << e.what();
            }
        } else if (name == "platnikguid"_L1)
            ReloadPayer();
        else if (name == "kontakty"_L1)
            loadPhones();
        // Run after any field change without checking which one, since the figures depend on
        // several fields and are cheap to work out.
        updateServiceLabels();
    };
    rowLink->SetDataSource(DS);
    // The link has no owner of its own, so it is deleted when the card goes. The handler captures
    // just the pointer and not the card, whose own part is already destroyed when this signal is
    // sent.
    connect(this, &QObject::destroyed, [rowLink] { delete rowLink; });

    // Both choosers are called through members, and a missing service or place counts as a
    // cancelled choice. Callers write the key back only when the answer is true.
    ChooseFromList = [](const QString &caption, TDataSet *list) {
        IDbGuiSupport *gui = DbGuiSupport();
        return gui && gui->ChoiceFromDataSet(caption, list, 600, 800);
    };
    ChooseKontrah = [](Variant &key, const QString &caption) {
        TDBPlacesKontrahent *place = PlaceKontrahent();
        return place && place->GUI_Choice(key, caption);
    };
    // UpdateActions does its own part only from here on, because it uses actions and pages that do
    // not exist earlier in the constructor.
    m_ready = true;

    resize(980, 560);
}

TEKontrahent::~TEKontrahent()
{
    try {
        // The lists' datasets are members and die before the base class deletes the child grids,
        // so the two grids are detached first. Nothing may leave a destructor as an exception,
        // hence the catch-all.
        GridOsoby->SetDataSource(nullptr);
        GridDokumenty->SetDataSource(nullptr);
    } catch (...) {}
}

TDataSet *TEKontrahent::row() const { return DS ? DS->DataSet() : nullptr; }

// Text of a column of the edited row. No row, a closed dataset and an unknown column all give an
// empty string, so callers can ask without checks, but they cannot tell these cases from an empty
// value.
QString TEKontrahent::fieldText(const char *name) const
{
    TDataSet *ds = row();
    TField *f = ds && ds->Active() ? ds->FindField(QString::fromLatin1(name)) : nullptr;
    return f ? f->AsString() : QString();
}

// Writes a column of the edited row and starts editing when the row is not being edited yet. It
// does nothing when the dataset is closed or the column is missing. The row is left unposted: a
// caller that wants the value in the pending changes at once calls Post itself, as ChoosePayer and
// ChooseForwarder do.
void TEKontrahent::setField(const char *name, const QString &value)
{
    TDataSet *ds = row();
    TField *f = ds && ds->Active() ? ds->FindField(QString::fromLatin1(name)) : nullptr;
    if (!f)
        return;
    if (ds->State() != dsEdit && ds->State() != dsInsert)
        ds->Edit();
    f->SetAsString(value);
}

// The counterparty's GUID, the key of all side lists. It is empty when no row is open, which the
// commands below take as a reason to do nothing.
QString TEKontrahent::keyText() const { return fieldText("GUID"); }

// ------------------------------------------------------------------ pages

namespace {

// Builders of bound controls in a form layout.
struct TFormBuilder {
    // The form's rows all go to one data source, so any number of forms over several pages edit
    // the same row, and a field shown twice, such as nip, follows its twin.
    TDataSource *ds;
    QWidget *parent;
    QFormLayout *form;

    // Makes a bound edit with the object name "E" plus the field, so "Symbol" gives "ESymbol". The
    // asked width is capped at 12 characters: 34 becomes 12, while 6 stays 6.
    TDBEdit *edit(const QString &caption, const char *field, int chars = 20)
    {
        // Short fields stay short; longer ones grow with the page.
        TDBEdit *e = NewDBEdit(parent, ds, QString::fromLatin1(field), u"E"_s + QString::fromLatin1(field),
                               qMin(chars, 12));
        AddFormRow(form, caption, e);
        return e;
    }
    // A check box that stores "1" or "0" in the field. It is named "CB" plus the field name and
    // takes a whole form row, without a separate label.
    TDBInstantCheckBox *check(const QString &caption, const char *field)
    {
        auto *c = new TDBInstantCheckBox(caption, parent);
        c->setObjectName(u"CB"_s + QString::fromLatin1(field));
        c->SetValueChecked(u"1"_s);
        c->SetValueUnchecked(u"0"_s);
        c->SetDataSource(ds);
        c->SetDataField(QString::fromLatin1(field));
        // A box spans the label column too: long captions do not widen the form.
        form->addRow(c);
        return c;
    }
    // A combo that stores the key and shows the text of its entries. It is named "CB" plus the
    // field, a prefix it shares with the check boxes.
    TDBKeyCombo *combo(const QString &caption, const char *field, const QList<QPair<QString, QString>> &entries)
    {
        auto *c = new TDBKeyCombo(parent);
        c->setObjectName(u"CB"_s + QString::fromLatin1(field));
        c->SetDataSource(ds);
        c->SetDataField(QString::fromLatin1(field));
        // The width follows the minimum contents length of 12 characters and not the longest
        // entry; otherwise a dictionary with long names would stretch the whole page.
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(12);
        c->SetEntries(entries);
        AddFormRow(form, caption, c);
        return c;
    }
    TJDBDateEdit *date(const QString &caption, const char *field)
    {
        auto *d = new TJDBDateEdit(parent);
        d->setObjectName(u"DE"_s + QString::fromLatin1(field));
        d->SetDataSource(ds);
        d->SetDataField(QString::fromLatin1(field));
        AddFormRow(form, caption, d);
        return d;
    }
    TDBMemo *memo(const QString &caption, const char *field)
    {
        auto *m = new TDBMemo(parent);
        m->setObjectName(u"M"_s + QString::fromLatin1(field));
        m->SetDataSource(ds);
        m->SetDataField(QString::fromLatin1(field));
        // Five text lines at the memo's own font, so the limit follows the font size.
        m->setMaximumHeight(m->fontMetrics().lineSpacing() * 5);
        AddFormRow(form, caption, m);
        return m;
    }
};

// The form is installed as the layout of the given widget, which must not have one yet. Fields may
// take the spare width, and a label stays on the line of its field.
QFormLayout *newForm(QWidget *parent)
{
    auto *form = new QFormLayout(parent);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setRowWrapPolicy(QFormLayout::DontWrapRows);
    return form;
}

// A group box with a form inside, placed in the grid.
QFormLayout *group(QGridLayout *grid, QWidget *page, const QString &title, int row, int column, int rowSpan = 1)
{
    // Every box takes one grid column and may span several rows; the returned form already belongs
    // to the box, so rows can be added at once.
    auto *box = new QGroupBox(title, page);
    grid->addWidget(box, row, column, rowSpan, 1);
    return newForm(box);
}

// Puts a small choice button beside a field of a form row; the field keeps
// its label and buddy. The button's tooltip says what it chooses.
// A page of the card's tabs, named for the layouts and tests that find it.
QWidget *addCardPage(QTabWidget *tabs, const QString &name, const QString &caption)
{
    // The page is made without a parent because addTab hands it over to the tab widget. Tabs are
    // appended, so the order of these calls fixes the page numbers used by the shortcuts.
    auto *page = new QWidget;
    page->setObjectName(name);
    tabs->addTab(page, caption);
    return page;
}

// Replaces the field of an existing form row with a box holding the field and a "..." button. The
// result is nullptr, and the row is untouched, when the field does not sit directly in a form
// layout. Callers connect the button only when they got one. A second call for the same field also
// gives nullptr, since its parent is by then the box.
QPushButton *attachButton(QWidget *field, const QString &toolTip, const QString &name)
{
    auto *form = qobject_cast<QFormLayout *>(field->parentWidget() ? field->parentWidget()->layout() : nullptr);
    int row = -1;
    QFormLayout::ItemRole role = QFormLayout::FieldRole;
    if (form)
        form->getWidgetPosition(field, &row, &role);
    if (!form || row < 0)
        return nullptr;
    // takeRow detaches the row and leaves its widgets alive, where removeRow would delete them.
    // The two layout items now belong to this function and are deleted below; the label and the
    // field themselves are reused.
    const QFormLayout::TakeRowResult taken = form->takeRow(row);
    QWidget *label = taken.labelItem ? taken.labelItem->widget() : nullptr;
    delete taken.labelItem;
    delete taken.fieldItem;
    auto *box = new QWidget(form->parentWidget());
    auto *line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(2);
    line->addWidget(field, 1);
    auto *button = new QPushButton(u"..."_s, box);
    button->setObjectName(name);
    // The captions come from menu texts and carry an accelerator mark, which a tooltip would show:
    // "Wybierz &miasto..." becomes "Wybierz miasto...".
    button->setToolTip(QString(toolTip).remove(u'&'));
    button->setAccessibleName(button->toolTip());
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(u"..."_s) + 16);
    line->addWidget(button);
    // Inserted at the old row number, so the order of the form does not change. Passing the
    // original label widget keeps its text and its buddy.
    if (label)
        form->insertRow(row, label, box);
    else
        form->insertRow(row, QString(), box);
    return button;
}

}   // namespace

void TEKontrahent::buildPage1()
{
    // The base class already has the first tab, so this page renames it instead of adding one.
    PageControl->setTabText(0, u" 1 Dane ogólne  "_s);
    TabGeneral->setObjectName(u"TabDaneOgolne"_s);
    // Two columns of boxes, each as tall as its own boxes.
    auto *columns = new QHBoxLayout(TabGeneral);
    auto *left = new QVBoxLayout, *right = new QVBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    const auto box = [this](QVBoxLayout *column, const QString &title) {
        auto *b = new QGroupBox(title, TabGeneral);
        column->addWidget(b);
        return newForm(b);
    };

    TFormBuilder id{DS, TabGeneral, box(left, u"Identyfikacja"_s)};
    id.edit(u"Symbol:"_s, "Symbol", 16);
    id.edit(u"Nazwa:"_s, "Nazwa", 34);
    TDBEdit *idn = id.edit(u"Numer:"_s, "idn", 8);
    // The number is shown but not typed. Other methods read an idn of 0 or less as a counterparty
    // not saved yet.
    idn->SetReadOnly(true);
    ENip = id.edit(u"NIP:"_s, "nip", 16);
    // Leaving the field strips the dashes and posts the row; the second NIP field on page 2 is
    // wired the same way.
    connect(ENip, &QLineEdit::editingFinished, this, [this] { NipExit(); });
    id.combo(
        u"Forma prawna:"_s, "forma_prawna",
        entriesOf(
            u"SELECT Value AS idn, DisplayValue AS Opis FROM slowniki_pierwotne WHERE Slownik_GUID = 'FormaPrawna'"_s,
            "idn", "Opis"));
    id.edit(u"KRS:"_s, "KRS", 12);
    id.edit(u"PESEL:"_s, "pesel", 12);

    TFormBuilder adr{DS, TabGeneral, box(left, u"Adres"_s)};
    adr.edit(u"Ulica:"_s, "Ulica", 30);
    adr.edit(u"Kod pocztowy:"_s, "zipcode", 8);
    TDBEdit *city = adr.edit(u"Miasto:"_s, "NazwaMiasta", 24);
    // The leading "0" entry with empty text lets a row without a voivodeship show a blank and lets
    // the user go back to it. The other dictionary combos with such an entry work alike, with ""
    // instead of "0" where the key is a GUID or a login.
    adr.combo(u"Województwo:"_s, "wojewodztwo",
              fixed({{"0", ""}}) + entriesOf(u"SELECT idn, nazwa FROM wojewodztwa ORDER BY nazwa"_s, "idn", "nazwa"));
    TDBEdit *iso = adr.edit(u"Kod ISO kraju:"_s, "IsoCountryCode", 4);
    adr.edit(u"Skrytka pocztowa:"_s, "skrytka_pocztowa_nr", 8);
    adr.edit(u"Kod skrytki:"_s, "skrytka_kod_pocztowy", 8);
    TDBEdit *boxCity = adr.edit(u"Poczta skrytki:"_s, "skrytka_poczta", 20);
    // Adds a choice button to a field and runs the work through Guarded. The work is copied into
    // the connection, since this helper's arguments are gone by the time of the click.
    const auto choice = [this](QWidget *field, const QString &text, const char *name, std::function<void()> work) {
        if (QPushButton *b = attachButton(field, text, QString::fromLatin1(name)))
            connect(b, &QPushButton::clicked, this, [this, work] { Guarded(work); });
    };
    choice(city, u"Wybierz &miasto..."_s, "BMiasto", [this] { ChooseForField(CitiesPlace, "NazwaMiasta"); });
    choice(boxCity, u"Wybierz &miasto..."_s, "BMiastoSkrytki",
           [this] { ChooseForField(CitiesPlace, "skrytka_poczta"); });
    // The only choice here that names a key column: the country's IDN_KRAJU is what goes to the
    // field, so ChooseForField takes its by-key branch.
    choice(iso, u"Kod ISO kraju"_s, "BKodIso",
           [this] { ChooseForField(CountriesPlace, "IsoCountryCode", QString(), u"IDN_KRAJU"_s); });

    TFormBuilder other{DS, TabGeneral, box(right, u"Pozostałe"_s)};
    other.edit(u"Kategoria:"_s, "kategoria", 20);
    // The roles two by two.
    auto *roles = new QGridLayout;
    // Counts the boxes to fill two columns row by row: number 3 lands in row 1, column 1, and
    // number 4, the last, in row 2, column 0.
    int role = 0;
    for (const auto &[caption, field] :
         std::initializer_list<std::pair<QString, const char *>>{{u"&Dostawcą"_s, "dostawca"},
                                                                 {u"&Odbiorcą"_s, "odbiorca"},
                                                                 {u"&Spedytorem"_s, "spedytor"},
                                                                 {u"&Akwizytorem"_s, "Akwizytor"},
                                                                 {u"&Grupa kontrahentów"_s, "grupakontrahentow"}}) {
        auto *c = new TDBInstantCheckBox(caption, TabGeneral);
        c->setObjectName(u"CB"_s + QString::fromLatin1(field));
        c->SetValueChecked(u"1"_s);
        c->SetValueUnchecked(u"0"_s);
        c->SetDataSource(DS);
        c->SetDataField(QString::fromLatin1(field));
        roles->addWidget(c, role / 2, role % 2);
        ++role;
    }
    other.form->addRow(roles);
    TDBEdit *tree = other.edit(u"Klasa (drzewo):"_s, "treenode", 20);
    choice(tree, u"D&rzewo"_s, "BDrzewo", [this] { ChooseTreeNode(); });
    other.date(u"Ostatni kontakt:"_s, "ostkontakt");
    other.date(u"Założona:"_s, "zalozona");
    other.combo(
        u"Grupa:"_s, "grupaGUID",
        fixed({{"", ""}}) +
            entriesOf(u"SELECT GUID, Nazwa FROM kontrah WHERE grupakontrahentow <> 0 AND deleted = 0 ORDER BY Nazwa"_s,
                      "GUID", "Nazwa"));
    // The caption is temporary; showEvent sets it according to whether the counterparty is itself
    // a group.
    BGrupa = new QPushButton(u"Grupa ..."_s, TabGeneral);
    BGrupa->setObjectName(u"BGrupa"_s);
    other.form->addRow(QString(), BGrupa);
    auto *inactive = new TDBInstantCheckBox(u"Nieaktywny"_s, TabGeneral);
    inactive->setObjectName(u"CBstatus"_s);
    inactive->SetValueChecked(u"1"_s);
    inactive->SetValueUnchecked(u"0"_s);
    inactive->SetDataSource(DS);
    inactive->SetDataField(u"status"_s);
    other.form->addRow(QString(), inactive);

    // The choices and windows of the counterparty.
    auto *buttons = new QHBoxLayout;
    const auto button = [this, buttons](const QString &text, std::function<void()> work) {
        auto *b = new QPushButton(text, TabGeneral);
        connect(b, &QPushButton::clicked, this, [this, work] { Guarded(work); });
        buttons->addWidget(b);
        return b;
    };
    button(u"Kategorie"_s, [this] {
        if (IKategorie *categories = Kategorie(); categories && row())
            categories->ChooseKategoriaPathForField(u"Kontrahent"_s, row(), true, u"Kategoria"_s);
    });
    button(u"&Branże "_s, [this] {
        // The branches are attached by the counterparty's key, so the card must be saved first.
        // The order inside the condition also means that nothing is asked when there is no
        // branches place.
        if (TDBPlacesBranze *branches = PlaceBranze(); branches && EnsureSavedBeforeDetail()) {
            branches->SetBranchPath(keyText());
            branches->GUI_Browse();
        }
    });
    button(u"R&ozrachunki"_s, [this] {
        if (!keyText().isEmpty())
            ShowSettlementInfo(keyText(), u"Rozliczenia: "_s + fieldText("Nazwa"));
    });
    button(u"O&ferty"_s, [this] {
        if (!keyText().isEmpty())
            ShowKontrahOffers(keyText());
    });
    buttons->addStretch();
    right->addLayout(buttons);

    auto *payer = new QGroupBox(u"Płatnik kontrahenta..."_s, TabGeneral);
    auto *payerLayout = new QVBoxLayout(payer);
    LPlatnik1 = new QLabel(payer);
    LPlatnik1->setObjectName(u"LPlatnik1"_s);
    // Rich text, so ReloadPayer has to escape the names it puts in; the same text goes to the
    // second payer label on page 3.
    LPlatnik1->setTextFormat(Qt::RichText);
    LPlatnik1->setWordWrap(true);
    payerLayout->addWidget(LPlatnik1);
    right->addWidget(payer);
    left->addStretch();
    right->addStretch();
}

void TEKontrahent::buildPage2()
{
    TabIdentyfikacja = addCardPage(PageControl, u"TabIdentyfikacja"_s, u" 2 Identyfikacja kontrahenta "_s);
    auto *grid = new QGridLayout(TabIdentyfikacja);

    TFormBuilder accounts{DS, TabIdentyfikacja, group(grid, TabIdentyfikacja, u"Konta FK"_s, 0, 0)};
    TDBEdit *receivables = accounts.edit(u"Konto FK (&odbiorca)"_s, "kontofk", 16);
    TDBEdit *payables = accounts.edit(u"Konto FK (&dostawca)"_s, "kontofk2", 16);
    // The column name is captured as a plain pointer. That is sound because the callers pass
    // string literals, which outlive the button; a temporary string must not be passed here.
    const auto account = [this](TDBEdit *field, const QString &text, const char *name, const char *column) {
        if (QPushButton *b = attachButton(field, text, QString::fromLatin1(name)))
            connect(b, &QPushButton::clicked, this,
                    [this, column] { Guarded([this, column] { ChooseLedgerAccount(column); }); });
    };
    account(receivables, u"Konto FK (&odbiorca)"_s, "BKontoFK", "kontofk");
    account(payables, u"Konto FK (&dostawca)"_s, "BKontoFK2", "kontofk2");
    auto *linkAccounts = new QPushButton(u"Konta FK"_s, TabIdentyfikacja);
    linkAccounts->setObjectName(u"BKontaFK"_s);
    connect(linkAccounts, &QPushButton::clicked, this, [this] { Guarded([this] { LinkLedgerAccounts(); }); });
    accounts.form->addRow(QString(), linkAccounts);

    TFormBuilder ident{DS, TabIdentyfikacja, group(grid, TabIdentyfikacja, u"Identyfikacja"_s, 1, 0)};
    ENip2 = ident.edit(u"NIP:"_s, "nip", 16);
    // Letters are allowed next to digits, for NIPs with a country prefix, but a dash cannot be
    // typed in this field.
    ENip2->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[a-zA-Z0-9]+"_s), ENip2));
    connect(ENip2, &QLineEdit::editingFinished, this, [this] { NipExit(); });
    // The key tells how the number is grouped when written out: "0" is 3-3-2-2 digits, "1" is
    // 3-2-2-3 and "2" is one run of digits.
    ident.combo(u"Podział NIP:"_s, "podzialnip",
                fixed({{"0", "XXX-XXX-XX-XX"}, {"1", "XXX-XX-XX-XXX"}, {"2", "bez podziału"}}));
    ident.edit(u"REGON:"_s, "regon", 14);
    ident.edit(u"Reprezentant:"_s, "reprezentant", 24);
    ident.check(u"Upoważnienie"_s, "upowaznienie");
    ident.date(u"Upoważnienie ważne do:"_s, "data_waznosci_upowaznienia");
    ident.edit(u"Kapitał zakładowy:"_s, "kapital_zakladowy", 12);
    ident.edit(u"Nr umowy:"_s, "nr_umowy", 12);
    ident.date(u"Data umowy od:"_s, "data_waznosci_umowy");
    ident.date(u"Data umowy do:"_s, "data_waznosci_umowy_do");

    TFormBuilder docs{DS, TabIdentyfikacja, group(grid, TabIdentyfikacja, u"Dokumenty i podatek"_s, 0, 1, 2)};
    docs.edit(u"Zatrudnienie:"_s, "zatrudnienie", 10);
    docs.edit(u"Odpowiada za zamówienia:"_s, "odp_za_zam", 20);
    docs.check(u"Dokument REGON"_s, "doc_regon");
    docs.check(u"Dokument NIP"_s, "doc_nip");
    docs.check(u"Dokument KRS"_s, "doc_krs");
    docs.date(u"Dokumenty ważne do:"_s, "doc_datawaznosci");
    docs.edit(u"Odbierający:"_s, "Odbierajacy", 20);
    docs.combo(u"Seryjny wydruk zam.:"_s, "seryjnyzm", fixed({{"0", "Nie"}, {"1", "Tak"}}));
    // Rates are stored as text, so they are sorted by their decimal value; in text order "10"
    // would come before "5".
    TDBKeyCombo *rate =
        docs.combo(u"Stawka podatku dz. gosp.:"_s, "stawkaPodatkuDzialGosp",
                   entriesOf(u"SELECT `Value` AS v, CONCAT(`Value`, ' %') AS t FROM slowniki_pierwotne "
                             "WHERE Slownik_GUID = 'StawkaPodatkuDzialGosp' ORDER BY CAST(`Value` AS DECIMAL(10,4))"_s,
                             "v", "t"));
    // Replaces the name made from the field. AddActivityTaxRate looks the combo up by exactly this
    // name to refresh its entries, so the two must change together.
    rate->setObjectName(u"CBStawka"_s);
    auto *addRate = new QPushButton(u" + "_s, TabIdentyfikacja);
    addRate->setObjectName(u"BStawka"_s);
    connect(addRate, &QPushButton::clicked, this, [this] { Guarded([this] { AddActivityTaxRate(); }); });
    docs.form->addRow(QString(), addRate);
    docs.combo(u"Domyślny bank:"_s, "DomyslnyBank", fixed({{"0", "(brak)"}}));
    // Deliberately not bound to the row: the typed password goes through PasswordEntered, and only
    // its digest reaches the field.
    EPasswd = new QLineEdit(TabIdentyfikacja);
    EPasswd->setObjectName(u"EPasswd"_s);
    EPasswd->setEchoMode(QLineEdit::Password);
    EPasswd->setMaxLength(64);
    connect(EPasswd, &QLineEdit::editingFinished, this, [this] { PasswordEntered(); });
    AddFormRow(docs.form, u"Hasło:"_s, EPasswd);
    docs.memo(u"Uzgodnienia dodatkowe:"_s, "uzgodnienia_dodatkowe");
    grid->setRowStretch(2, 1);
}

void TEKontrahent::buildPage3()
{
    TabRozliczenia = addCardPage(PageControl, u"TabRozliczenia"_s, u" 3 Rozliczenia "_s);
    auto *grid = new QGridLayout(TabRozliczenia);

    TFormBuilder terms{DS, TabRozliczenia, group(grid, TabRozliczenia, u"Warunki handlowe"_s, 0, 0)};
    TDBKeyCombo *priceClass = terms.combo(u"Klasa cenowa:"_s, "klasacenowa",
                                          entriesOf(u"SELECT idn, nazwa FROM klasycen ORDER BY idn"_s, "idn", "nazwa"));
    if (QPushButton *b = attachButton(priceClass, u"Wybierz &klasę"_s, u"BKlasa"_s))
        connect(b, &QPushButton::clicked, this,
                [this] { Guarded([this] { ChooseForField(PriceClassesPlace, "klasacenowa"); }); });
    terms.edit(u"Rabat:"_s, "rabat", 8);
    CBSposPlat = terms.combo(
        u"Sposób płatności:"_s, "sposplat",
        entriesOf(
            u"SELECT idn, IF(dni=0, nazwa, CONCAT(nazwa, ' ', dni, ' dni')) AS nazwa FROM platnosc ORDER BY nazwa, dni"_s,
            "idn", "nazwa"));
    // May be nullptr when the button could not be attached, which is why both this method and
    // ApplyRights test it.
    BWybierzPlatnosc = attachButton(CBSposPlat, u"Wybierz płatność"_s, u"BPlatnosc"_s);
    if (BWybierzPlatnosc)
        connect(BWybierzPlatnosc, &QPushButton::clicked, this, [this] {
            Guarded([this] { ChooseForField(TDBPlacesPlatnosc::PlaceId, "sposplat", u"Wybierz płatność"_s); });
        });
    terms.combo(u"Klasa rabatowa:"_s, "klasarabatowa",
                fixed({{"0", ""}}) +
                    entriesOf(u"SELECT idn, nazwa FROM klasyrabatowe ORDER BY nazwa"_s, "idn", "nazwa"));
    terms.edit(u"Analityka:"_s, "Analityka", 12);
    terms.edit(u"Analityka powiązanych:"_s, "Analityka_powiazanych", 10);
    terms.edit(u"Tryb fakturowania:"_s, "tryb_fakturowania", 20);
    terms.edit(u"Uwagi dot. płatności:"_s, "uwagi_dot_platnosci", 20);
    terms.edit(u"Sposób dostarczenia FV:"_s, "sposob_dost_FV", 20);
    terms.edit(u"Limit zwrotu:"_s, "limit_zwrotu", 10);
    CBNoLimit = terms.check(u"Nie podlega kontroli limitów"_s, "no_limit");
    terms.check(u"Powiazany w JPK"_s, "powiazany");
    terms.check(u"Metoda płatności kasowej (JPK)"_s, "MK");

    TFormBuilder limits{DS, TabRozliczenia, group(grid, TabRozliczenia, u"Parametry rozliczeń i limity"_s, 0, 1)};
    EKredyt = limits.edit(u"Kredyt:"_s, "kredyt", 10);
    ELimitOpoznienia = limits.edit(u"Maks.dni opóźnienia:"_s, "limitopoznienia", 6);
    limits.edit(u"Faktoring:"_s, "faktoring", 10);
    limits.check(u"Kontrahent jest płatnikem podatku VAT"_s, "vat");
    CBBlokujSprzedaz = limits.check(u"Blokada sprzedaży dla tego kontrahenta"_s, "Blokujsprzedaz");
    limits.edit(u"Zabezpieczenia:"_s, "zabezpieczenia", 16);
    limits.edit(u"Uzasadnienie blokady:"_s, "uzasadnienie_blokady", 16);
    limits.date(u"Potwierdzenie salda:"_s, "data_potw_salda");
    ELimitMinPrzelew = limits.edit(u"Min. kwota przelewu:"_s, "limit_min_przelew", 10);
    EKredytTymczasowy = limits.edit(u"Kredyt tymczasowy:"_s, "kredyt_tymczasowy", 10);
    limits.edit(u"Limit ubezpieczyciela:"_s, "limitUbezpieczyciela1", 10);
    limits.edit(u"Domyślny opis faktur ZP:"_s, "DomyslnyOpisFakturZP", 16);
    CBSplitPayment = limits.check(u"Podzielona płatność (Split Payment)"_s, "SplitPayment");
    limits.check(u"Faktura na płatnika"_s, "faktura_na_platnika");

    auto *accounts = new QGroupBox(u"Rachunki bankowe"_s, TabRozliczenia);
    auto *accountsLayout = new QVBoxLayout(accounts);
    GridRachunki = new TGridList(accounts);
    GridRachunki->setObjectName(u"GridRachunki"_s);
    // The list is for viewing; accounts are changed in their own editor, opened from the menu or
    // by a double click.
    GridRachunki->SetOption(dgEditing, false);
    GridRachunki->SetDataSource(m_accountsSource);
    GridRachunki->setMinimumHeight(GridRachunki->verticalHeader()->defaultSectionSize() * 3);
    accountsLayout->addWidget(GridRachunki);
    grid->addWidget(accounts, 1, 0);

    auto *payer = new QGroupBox(u"Płatnik"_s, TabRozliczenia);
    auto *payerLayout = new QVBoxLayout(payer);
    LPlatnik2 = new QLabel(payer);
    LPlatnik2->setObjectName(u"LPlatnik2"_s);
    LPlatnik2->setTextFormat(Qt::RichText);
    LPlatnik2->setWordWrap(true);
    payerLayout->addWidget(LPlatnik2);
    auto *choosePayer = new QPushButton(u"Wy&bierz płatnika..."_s, payer);
    choosePayer->setObjectName(u"BWybierzPlatnika"_s);
    connect(choosePayer, &QPushButton::clicked, this, [this] { Guarded([this] { ChoosePayer(); }); });
    payerLayout->addWidget(choosePayer);
    grid->addWidget(payer, 1, 1);

    // Related counterparties: kept hidden.
    BoxRelacje = new QGroupBox(u"Kontrahenci powiązani"_s, TabRozliczenia);
    // The box is hidden, yet openLists still reads its list, so it is current whenever the box is
    // shown.
    BoxRelacje->setObjectName(u"BoxRelacje"_s);
    auto *relLayout = new QVBoxLayout(BoxRelacje);
    GridRelacje = new TGridList(BoxRelacje);
    GridRelacje->setObjectName(u"GridRelacje"_s);
    GridRelacje->SetOption(dgEditing, false);
    GridRelacje->SetDataSource(m_relationsSource);
    relLayout->addWidget(GridRelacje);
    grid->addWidget(BoxRelacje, 2, 0, 1, 2);
    BoxRelacje->hide();
}

void TEKontrahent::buildPage4()
{
    // This hidden page must be added before the next one. It takes tab number 3, which the
    // shortcut table skips, so that Alt+4 reaches the page captioned " 4 Pozostałe dane i Uwagi ".
    TabKontaktPrzez = addCardPage(PageControl, u"TabKontaktPrzez"_s, u" &4 Kontakt przez... "_s);
    buildPhonePage();

    TabPozostale = addCardPage(PageControl, u"TabPozostale"_s, u" 4 Pozostałe dane i Uwagi "_s);
    auto *grid = new QGridLayout(TabPozostale);

    TFormBuilder notes{DS, TabPozostale, group(grid, TabPozostale, u"Uwagi"_s, 0, 0)};
    notes.memo(u"Uwagi na FV:"_s, "UwagiNaFV");
    notes.memo(u"Uwagi:"_s, "uwagi");
    notes.memo(u"Opis działalności:"_s, "opis_dzialalnosci");
    TFormBuilder supplier{DS, TabPozostale, group(grid, TabPozostale, u"Parametry dostawcy"_s, 1, 0)};
    // This field has effects beyond the row: with NipTrashRule on, its change updates the order
    // statistics, and the service page uses the same value as the cycle in days.
    supplier.edit(u"Długość mag.:"_s, "dlmagazynu", 6);
    supplier.edit(u"Czas realizacji:"_s, "czasrealizacji", 6);
    supplier.edit(u"Min. ilość zamówienia:"_s, "min_ord_quant", 8);
    supplier.combo(
        u"Rewir"_s, "areaGUID",
        fixed({{"", ""}}) +
            entriesOf(u"SELECT GUID, SymbolNazwa FROM v_rewiry ORDER BY SymbolNazwa"_s, "GUID", "SymbolNazwa"));

    TFormBuilder fin{DS, TabPozostale, group(grid, TabPozostale, u"Dokumenty finansowe"_s, 0, 1, 2)};
    fin.edit(u"Ilość kopii FV:"_s, "ilosc_kopii", 4);
    fin.edit(u"Ilość kopii WZ:"_s, "ilosc_kopiiWZ", 4);
    fin.combo(u"Dokument wystawiany:"_s, "rodzaj2",
              fixed({{"0", "Sprzedaż bezrachunkowa - paragon lub zestaw.sprz."},
                     {"1", "Sprzedaż - Faktura VAT"},
                     {"10", "Dokument magazynowy WZ"},
                     {"50", "Sprzedaż eksportowa - Faktura VAT Eksportowa"},
                     {"80", "Sprzedaż wewnątrz wspólnotowa - ST UE"},
                     {"2", "Faktura vat ST RU"}}));
    // The combo stores the login and shows it together with the person's name. Its label is
    // fetched as well, because ApplyRights has to hide both or an orphaned caption would remain.
    CBOdpowiada =
        fin.combo(u"Odpowiada:"_s, "odpowiada",
                  fixed({{"", ""}}) +
                      entriesOf(u"SELECT idnuser AS loginname, CONCAT(idnuser, ' ', Nazwisko, ' ', imiona) AS n "
                                "FROM osoby WHERE idnuser <> '' ORDER BY idnuser"_s,
                                "loginname", "n"));
    LOdpowiada = qobject_cast<QLabel *>(fin.form->labelForField(CBOdpowiada));
    fin.check(u"Rabat na FV"_s, "rabat_na_FV");
    fin.check(u"Rabat na ZM"_s, "rabat_na_Zm");
    fin.check(u"Wysyłać FV przez e-mail"_s, "wysylacFVviaMail");
    fin.combo(u"Postać wydruku WZ:"_s, "WydrukWZpostac",
              fixed({{"0", "Domyślne ustawienie z IRega"},
                     {"1", "Tylko ilość"},
                     {"2", "Ilość, cena, PKWiU, Wart. netto"},
                     {"3", "Ilość, cena, PKWiU, Wart. netto, Stawka vat, VAT, Wart. brutto"},
                     {"4", "Ilość, cena ew., PKWiU, Wart. ew."}}));
    fin.combo(u"Język:"_s, "lang_id", fixed({{"pl", "polski"}, {"en", "angielski"}, {"de", "niemiecki"}}));
    fin.check(u"FV na adres spedycyjny"_s, "FVnaAdresSpedycyjny");
    fin.check(u"Wysyłać FV przez EDI"_s, "wysylacFVviaEDI");
    fin.combo(u"Powiadomienia:"_s, "wysylacSMS",
              entriesOf(u"SELECT Value, DisplayValue, ParamExtra FROM `slowniki_pierwotne` "
                        "WHERE `Slownik_GUID` = 'POWIADOMIENIA_RODZAJE';"_s,
                        "Value", "ParamExtra"));
    fin.edit(u"Pole dodatkowe:"_s, "extraA", 16);
    CBTabelaKursu = fin.combo(u"Tabela kursu:"_s, "idn_tab_kurs", fixed({{"0", ""}}));
    LTabelaKursu = qobject_cast<QLabel *>(fin.form->labelForField(CBTabelaKursu));
    EMscPlanSprzed = fin.edit(u"Plan sprzedaży (mies.):"_s, "msc_plan_sprzed", 10);
    LMscPlanSprzed = qobject_cast<QLabel *>(fin.form->labelForField(EMscPlanSprzed));
    TDBEdit *source = fin.edit(u"Źródło pozyskania:"_s, "zrodlo_pozyskania", 16);
    if (QPushButton *b = attachButton(source, u"Wybierz"_s, u"BZrodlo"_s))
        connect(b, &QPushButton::clicked, this, [this] { Guarded([this] { ChooseAcquisitionSource(); }); });
    fin.date(u"Data inwentaryzacji:"_s, "data_inwent");
    grid->setRowStretch(2, 1);
}

void TEKontrahent::buildPage5()
{
    TabSpedycja = addCardPage(PageControl, u"TabSpedycja"_s, u" 5 Spedycja - dostarcz.przesyłek"_s);
    auto *grid = new QGridLayout(TabSpedycja);
    TFormBuilder ship{DS, TabSpedycja, group(grid, TabSpedycja, u"Adres dostawy"_s, 0, 0)};
    ship.edit(u"Ulica:"_s, "W_Ulica", 30);
    TDBEdit *city = ship.edit(u"Miasto:"_s, "W_NazwaMiasta", 24);
    if (QPushButton *b = attachButton(city, u"Wybierz &miasto..."_s, u"BMiastoDostawy"_s))
        connect(b, &QPushButton::clicked, this,
                [this] { Guarded([this] { ChooseForField(CitiesPlace, "W_NazwaMiasta"); }); });
    ship.edit(u"Kod pocztowy:"_s, "W_zipcode", 8);
    ship.edit(u"Telefon kontaktowy:"_s, "W_TelKontaktowy", 16);
    ship.edit(u"Odbierający:"_s, "Odbierajacy", 20);
    TFormBuilder route{DS, TabSpedycja, group(grid, TabSpedycja, u"Trasa"_s, 0, 1)};
    TDBKeyCombo *forwarder = route.combo(
        u"Spedycja:"_s, "Spedycja",
        fixed({{"0", ""}}) +
            entriesOf(
                u"SELECT S.Idn AS idn, IFNULL(K.nazwa, S.Opis) AS nazwa FROM spedycje S LEFT JOIN kontrah K ON K.GUID = S.Spedytor ORDER BY nazwa"_s,
                "idn", "nazwa"));
    if (QPushButton *b = attachButton(forwarder, u"&Spedycja..."_s, u"BSpedycja"_s))
        connect(b, &QPushButton::clicked, this, [this] { Guarded([this] { ChooseForwarder(); }); });
    TDBKeyCombo *agent = route.combo(
        u"Akwizytor:"_s, "AkwizytorGUID",
        fixed({{"", ""}}) +
            entriesOf(u"SELECT GUID, Nazwa FROM kontrah WHERE akwizytor <> 0 AND deleted = 0 ORDER BY Nazwa"_s, "GUID",
                      "Nazwa"));
    if (QPushButton *b = attachButton(agent, u"&Akwizytorzy..."_s, u"BAkwizytor"_s))
        connect(b, &QPushButton::clicked, this, [this] {
            Guarded([this] {
                // The choice starts from the current agent and writes the new key only when
                // confirmed. The row stays in editing until it is posted elsewhere.
                Variant key(fieldText("AkwizytorGUID"));
                if (ChooseKontrah(key, u"Wybierz akwizytora"_s))
                    setField("AkwizytorGUID", VarToStr(key));
            });
        });
    route.edit(u"Numer na trasie:"_s, "numer_na_trasie", 6);
    route.edit(u"Km:"_s, "km", 6);
    route.edit(u"Czas dostawy:"_s, "czas_dostawy", 6);
    route.edit(u"GLN:"_s, "GLN", 14);
    route.edit(u"Kod sprzedawcy u nabywcy:"_s, "EDI_Seller_CodeByBuyer", 14);
    grid->setRowStretch(1, 1);
}

void TEKontrahent::buildDetailPages()
{
    TabKontakty = addCardPage(PageControl, u"TabKontakty"_s, u" 6 Kontakty"_s);
    FRKontakty = CreateContactsFrame(TabKontakty);

    TabCRM = addCardPage(PageControl, u"TabCRM"_s, u" 7 CRM"_s);
    auto *crm = new QVBoxLayout(TabCRM);
    PageCRM = new QTabWidget(TabCRM);
    PageCRM->setObjectName(u"PageCRM"_s);
    crm->addWidget(PageCRM);
    TabDokumenty = addCardPage(PageCRM, u"TabDokumenty"_s, u"Dokumenty "_s);
    auto *docs = new QVBoxLayout(TabDokumenty);
    GridDokumenty = new TGridList(TabDokumenty);
    GridDokumenty->setObjectName(u"GridDokumenty"_s);
    GridDokumenty->SetOption(dgEditing, false);
    GridDokumenty->SetDataSource(m_agreementsSource);
    docs->addWidget(GridDokumenty);
    TabZdarzenia = addCardPage(PageCRM, u"TabZdarzenia"_s, u"Zdarzenia kontrahenta"_s);
    auto *events = new QVBoxLayout(TabZdarzenia);
    events->addWidget(new QLabel(u"Zdarzenia kontrahenta pokazuje moduł CRM, gdy jest dostępny."_s, TabZdarzenia));
    events->addStretch();
    TabStanRozliczen = addCardPage(PageCRM, u"TabStanRozliczen"_s, u"Stan rozliczeń"_s);
    // Tab visibility is set by index, so the page must already be in the tab widget; the index is
    // looked up and not written as a number.
    PageCRM->setTabVisible(PageCRM->indexOf(TabStanRozliczen), false);

    TabOsoby = addCardPage(PageControl, u"TabOsoby"_s, u" 8 Osoby"_s);
    auto *persons = new QVBoxLayout(TabOsoby);
    GridOsoby = new TGridList(TabOsoby);
    GridOsoby->setObjectName(u"GridOsoby"_s);
    GridOsoby->SetOption(dgEditing, false);
    GridOsoby->SetDataSource(m_personsSource);
    // A person whose "nieaktywny" is not 0 is struck out. Without the dataset or the column the
    // cell keeps its normal font.
    GridOsoby->OnGetCellParams = [this](TGridList *, TField *, QColor &, QFont &font) {
        TDataSet *ds = m_personsSource->DataSet();
        TField *inactive = ds ? ds->FindField(u"nieaktywny"_s) : nullptr;
        if (inactive && inactive->AsInteger() != 0)
            font.setStrikeOut(true);
    };
    persons->addWidget(GridOsoby);

    // Kept hidden: service persons, e-keys, service, locations.
    TabOsobySerwis = addCardPage(PageControl, u"TabOsobySerwis"_s, u" 9 Osoby w Serwisie"_s);
    TabEKlucze = addCardPage(PageControl, u"TabEKlucze"_s, u" 9 Ustawienia dla e-kluczy"_s);
    TabSerwis = addCardPage(PageControl, u"TabSerwis"_s, u"&Serwis Kelt"_s);
    buildServicePage();
    TabLokalizacje = addCardPage(PageControl, u"TabLokalizacje"_s, u" Lokalizacje"_s);
    // Hidden pages are still created and keep their tab numbers, so the page numbers in the
    // shortcut table hold whether or not a page is shown.
    for (QWidget *hidden : {TabKontaktPrzez, TabOsobySerwis, TabEKlucze, TabSerwis, TabLokalizacje})
        PageControl->setTabVisible(PageControl->indexOf(hidden), false);
    TabLokalizacje->setEnabled(false);

    // The persons of this card: a shell of its own, so each card loads its own.
    m_personsDs = makeList(u"cdsKontrahHR"_s);
    m_persons = std::make_unique<TShellKontrahHR>();
    // The persons go through a shell, which also detaches them from the counterparty; the plain
    // lists below are datasets filled directly by reopen. All of them stay closed until openLists
    // runs.
    m_persons->Setup(m_personsDs.get(), m_personsDs->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, u"O"_s,
                     u"GUID"_s);
    m_agreements = makeList(u"cdsKontrahUmowy"_s);
    m_accounts = makeList(u"cdsRachunkiKontrah"_s);
    m_relations = makeList(u"cdsRelacje"_s);
    m_payer = makeList(u"cdsPlatnik"_s);
    m_payments = makeList(u"cdsPlatnosc"_s);
}

void TEKontrahent::buildPhonePage()
{
    auto *layout = new QVBoxLayout(TabKontaktPrzez);
    GridTelefony = new QTableWidget(0, 2, TabKontaktPrzez);
    GridTelefony->setObjectName(u"GridTelefony"_s);
    // The grid holds the number in its first column; the kind is shown first.
    GridTelefony->setHorizontalHeaderLabels({u"numer ..."_s, u"Kontakt przez ..."_s});
    // Only the display order changes. In code column 0 is still the number and column 1 the kind.
    GridTelefony->horizontalHeader()->moveSection(1, 0);
    GridTelefony->horizontalHeader()->setStretchLastSection(true);
    GridTelefony->verticalHeader()->hide();
    GridTelefony->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridTelefony->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(GridTelefony);
    // The clicked row number is used as the position in m_phones, so the grid and that list must
    // be filled together, as loadPhones does.
    connect(GridTelefony, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { Guarded([this, row] { ExecuteAddressEntry(row, fieldText("Nazwa"), m_phones); }); });
    auto *buttons = new QHBoxLayout;
    auto *newCall = new QPushButton(u"&Nowa rozmowa..."_s, TabKontaktPrzez);
    newCall->setObjectName(u"BNowaRozmowa"_s);
    connect(newCall, &QPushButton::clicked, this, [this] { Guarded([] { StartNewCall(); }); });
    BKontaktuj = new QPushButton(u"Skontaktuj się..."_s, TabKontaktPrzez);
    BKontaktuj->setObjectName(u"BKontaktuj"_s);
    // The numbered call menu: an item per entry of the list.
    m_callMenu = new QMenu(BKontaktuj);
    // The menu items are made once, a fixed CallHistorySize of them, and loadPhones fills them
    // anew for each counterparty. An item carries PhoneListTag plus its position, and that tag,
    // not its text, tells ExecutePhoneCommand which entry was picked.
    for (int i = 0; i < CallHistorySize; ++i) {
        QAction *item = m_callMenu->addAction(QString());
        item->setData(PhoneListTag + i);
        connect(item, &QAction::triggered, this, [this, item] {
            Guarded([this, item] { ExecutePhoneCommand(MenuItemTag(item), fieldText("Nazwa"), m_phones); });
        });
    }
    BKontaktuj->setMenu(m_callMenu);
    buttons->addWidget(newCall);
    buttons->addWidget(BKontaktuj);
    buttons->addStretch();
    layout->addLayout(buttons);
}

// Rebuilds the phone list from the text field that keeps one entry per line, then refreshes the
// grid, the button and the call menu from it. All three line-ending styles are accepted and blank
// lines are dropped, so "a", a blank line and "b" give two entries.
void TEKontrahent::loadPhones()
{
    m_phones = TTelList(fieldText("Kontakty").split(QRegularExpression(u"\\r\\n|\\r|\\n"_s), Qt::SkipEmptyParts));
    FillPhoneGrid(m_phones, GridTelefony);
    // Without entries the grid disappears and the contact button is disabled, so neither can be
    // used on an empty list.
    GridTelefony->setVisible(!m_phones.isEmpty());
    BKontaktuj->setEnabled(!m_phones.isEmpty());
    FillPhoneMenu(m_callMenu->menuAction(), m_phones);
}

void TEKontrahent::buildServicePage()
{
    auto *grid = new QGridLayout(TabSerwis);
    TFormBuilder service{DS, TabSerwis, group(grid, TabSerwis, u"Serwis"_s, 0, 0)};
    service.edit(u"Numer na trasie:"_s, "numer_na_trasie", 6);
    service.edit(u"Km:"_s, "km", 6);
    service.edit(u"Kwota ryczałtu:"_s, "kwota_ryczaltu", 10);
    // The key is the number of months and is used in arithmetic: updateServiceLabels divides the
    // lump sum by it. New entries must keep this meaning.
    service.combo(u"Okres rozliczenia:"_s, "okr_rozlicz",
                  fixed({{"0", ""},
                         {"1", "1 miesiąc"},
                         {"2", "2 miesiące"},
                         {"3", "3 miesiące"},
                         {"4", "4 miesiące"},
                         {"5", "5 miesięcy"},
                         {"6", "6 miesięcy"},
                         {"7", "7 miesięcy"},
                         {"8", "8 miesięcy"},
                         {"9", "9 miesięcy"},
                         {"10", "10 miesięcy"},
                         {"11", "11 miesięcy"},
                         {"12", "12 miesięcy"}}));
    service.date(u"Data zmiany ryczałtu:"_s, "data_zmian_rycz");
    service.check(u"Wysyłać raport godzin"_s, "wys_rap_godzin");
    TFormBuilder hours{DS, TabSerwis, group(grid, TabSerwis, u"Godziny"_s, 0, 1)};
    hours.edit(u"Nadzór zdalny:"_s, "godz_nadzor_zdalny", 6);
    hours.edit(u"Serwis:"_s, "godz_serwis", 6);
    hours.edit(u"Modyfikacje:"_s, "godz_modyfikacje", 6);
    hours.date(u"Ostatni kontakt:"_s, "ostkontakt");
    hours.edit(u"Cykl (dni):"_s, "dlmagazynu", 6);
    // Worked out from the fields above, refreshed with every change.
    m_serviceHours = new QLabel(TabSerwis);
    m_serviceHours->setObjectName(u"LSumaGodzin"_s);
    AddFormRow(hours.form, u"Razem godzin:"_s, m_serviceHours);
    m_serviceNext = new QLabel(TabSerwis);
    m_serviceNext->setObjectName(u"LNastepnyKontakt"_s);
    AddFormRow(hours.form, u"Następny kontakt:"_s, m_serviceNext);
    m_serviceMonthly = new QLabel(TabSerwis);
    m_serviceMonthly->setObjectName(u"LRyczaltMiesieczny"_s);
    AddFormRow(hours.form, u"Ryczałt miesięcznie:"_s, m_serviceMonthly);
    TFormBuilder notes{DS, TabSerwis, group(grid, TabSerwis, u"Komentarz serwisu"_s, 1, 0)};
    notes.memo(QString(), "serwis_koment");
    grid->setRowStretch(2, 1);
}

// Works out the three figures of the service page. Hours of 2, 3.5 and 1 add up to 6.5; a last
// contact on 1 March with a cycle of 14 days gives 15 March; a lump sum of 1200 settled every 3
// months gives 400 a month.
void TEKontrahent::updateServiceLabels()
{
    // Nothing to write to until the service page has made its labels.
    if (!m_serviceHours)
        return;
    TDataSet *ds = row();
    // A missing column, a closed dataset and a null all count as 0, so a partly filled row still
    // gives a sum.
    const auto number = [ds](const char *name) {
        const TField *f = ds && ds->Active() ? ds->FindField(QString::fromLatin1(name)) : nullptr;
        return f && !f->IsNull() ? f->AsFloat() : 0.0;
    };
    const QString pattern = u"###,##0.00"_s;
    m_serviceHours->setText(
        FormatFloat(pattern, number("godz_nadzor_zdalny") + number("godz_serwis") + number("godz_modyfikacje")));
    const TField *last = ds && ds->Active() ? ds->FindField(u"ostkontakt"_s) : nullptr;
    // Without a last contact there is no date to count from and the label stays empty. The cycle
    // is cut to whole days before it is added.
    m_serviceNext->setText(
        last && !last->IsNull()
            ? DateTimeToQDate(last->AsDateTime()).addDays(qint64(number("dlmagazynu"))).toString(u"yyyy-MM-dd"_s)
            : QString());
    const double period = number("okr_rozlicz");
    // The blank period has the key 0; testing it avoids a division by zero and leaves the label
    // empty.
    m_serviceMonthly->setText(period != 0 ? FormatFloat(pattern, number("kwota_ryczaltu") / period) : QString());
}

void TEKontrahent::buildActions()
{
    // Tab numbers behind Alt+1 to Alt+9. Number 3, the hidden contact page, is left out, so
    // position 3 (Alt+4) opens tab 4. UpdateActions holds the same table, and both must change
    // when a page is added or moved.
    static const int pageIndexes[9] = {0, 1, 2, 4, 5, 6, 7, 8, 9};
    QMenu *pages = MenuWidok->addMenu(u"Strony"_s);
    for (int i = 0; i < 9; ++i) {
        ActionPages[i] = new QAction(PageControl->tabText(pageIndexes[i]).trimmed(), this);
        ActionPages[i]->setShortcut(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_1 + i)));
        ActionPages[i]->setShortcutContext(Qt::WindowShortcut);
        // The action is added to the window as well as to the menu, so the shortcut belongs to the
        // card itself.
        addAction(ActionPages[i]);
        pages->addAction(ActionPages[i]);
        const int index = pageIndexes[i];
        connect(ActionPages[i], &QAction::triggered, this, [this, index] {
            // The shortcut must not open a page that is hidden, such as the one behind Alt+9.
            if (PageControl->isTabVisible(index))
                PageControl->setCurrentIndex(index);
        });
    }
    // Makes an action whose work runs through Guarded. Without a menu the action is reachable only
    // through its member, and a shortcut is set up only when a key is given.
    const auto action = [this](const QString &text, QMenu *menu, std::function<void()> work,
                               QKeySequence key = QKeySequence()) {
        auto *a = new QAction(text, this);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WindowShortcut);
            addAction(a);
        }
        if (menu)
            menu->addAction(a);
        connect(a, &QAction::triggered, this, [this, work] { Guarded(work); });
        return a;
    };
    ActionOsobyGrupy = action(u"&Osoby (grupy)"_s, MenuDane, [this] {
        if (!EnsureSavedBeforeDetail())
            return;
        if (TDBPlacesHR *persons = PlaceHR()) {
            persons->SetKontrahFilter(keyText());
            // The filter is set on the persons place itself, so it would remain after this window
            // closes. The guard clears it on every way out, an exception from the browse included.
            const auto clear = qScopeGuard([persons] { persons->SetKontrahFilter(QString()); });
            persons->GUI_Browse();
        }
    });
    ActionDomyslnaOsoba = action(u"Załóż domyślną osobę dla tego kontrahenta"_s, MenuDane, [this] {
        if (!EnsureSavedBeforeDetail())
            return;
        TDBPlacesHR *persons = PlaceHR();
        QString person;
        // The editor opens only when a representative was found or made and its key came back. The
        // list is read again in either case.
        if (persons && persons->GetRepresentative(keyText(), person) && !person.isEmpty())
            persons->GUI_Edit(Variant(person), 2, Variant(), 0);
        ReloadPersons();
    });
    ActionCentrumZestawien = action(
        u"Centrum zestawień dla kontrahenta"_s, MenuDane, [] {}, QKeySequence(Qt::CTRL | Qt::Key_I));
    MenuDane->addSeparator();
    ActionRachunki = action(u"Rachunki bankowe"_s, MenuDane, [this] { EditBankAccounts(); });
    ActionSzczegolneSposoby =
        action(u"Szczególne sposoby płatności"_s, MenuDane, [this] { EditSpecialPaymentMethods(); });
    ActionKontaFK = action(u"Konta FK"_s, MenuDane, [this] { LinkLedgerAccounts(); });
    ActionWybierzPlatnika = action(u"Wy&bierz płatnika..."_s, MenuDane, [this] { ChoosePayer(); });
    ActionKategorieKolumnowe = action(u"Ka&tegorie kolumnowe"_s, MenuDane, [this] { EditCategoryColumns(); });
    ActionOferty = action(u"O&ferty"_s, MenuDane, [this] {
        if (!keyText().isEmpty())
            ShowKontrahOffers(keyText());
    });
    ActionZestaw = action(u"Z&estaw"_s, nullptr, [this] { ShowCounterpartySummary(Shell()); });
    ActionStawka = action(u"Dodaj stawkę podatku"_s, nullptr, [this] { AddActivityTaxRate(); });
    ActionFolder = action(u"Folder kontrahenta"_s, nullptr, [this] { OpenKontrahFolder(); });
    ActionAdresWlasny = action(u"Adres kontrahenta..."_s, MenuDane, [this] { EditOwnAddress(); });

    QMenu *personsMenu = MenuDane->addMenu(u"Osoby"_s);
    ActionOsobaDodaj = action(
        u"Dodaj ..."_s, personsMenu, [this] { PersonAdd(); }, QKeySequence(Qt::CTRL | Qt::Key_N));
    ActionOsobaEdytuj = action(
        u"Edytuj..."_s, personsMenu, [this] { PersonEdit(); }, QKeySequence(Qt::CTRL | Qt::Key_Return));
    ActionOsobaUsun = action(
        u"Usuń"_s, personsMenu, [this] { PersonDetach(); }, QKeySequence(Qt::CTRL | Qt::Key_D));
    connect(GridOsoby, &QAbstractItemView::doubleClicked, this, [this] { Guarded([this] { PersonEdit(); }); });

    QMenu *docsMenu = MenuDane->addMenu(u"Dokumenty"_s);
    ActionDokNowy = action(u"Nowy dokument..."_s, docsMenu, [this] { AgreementNew(); });
    ActionDokEdytuj = action(u"Edytuj dokument"_s, docsMenu, [this] { AgreementEdit(); });
    ActionDokZapiszJako = action(u"Zapisz jako..."_s, docsMenu, [this] { AgreementSaveAs(); });
    ActionDokPodglad = action(u"Podgląd wydruku..."_s, docsMenu, [this] { AgreementPreview(); });
    connect(GridDokumenty, &QAbstractItemView::doubleClicked, this, [this] { Guarded([this] { AgreementEdit(); }); });
    connect(GridRachunki, &QAbstractItemView::doubleClicked, this, [this] {
        // A double click bypasses the menu, so the right to bank accounts is checked here through
        // the state that UpdateActions gave the action.
        if (ActionRachunki->isEnabled())
            Guarded([this] { EditBankAccounts(); });
    });

    ActionRelacjaDodaj = action(u"Dodaj"_s, nullptr, [this] { RelationAdd(); });
    ActionRelacjaUsun = action(u"Usuń"_s, nullptr, [this] { RelationDelete(); });
    ActionLokalizacjaDodaj = action(u"Dodaj lokalizację"_s, nullptr, [this] { LocationAdd(); });

    connect(BGrupa, &QPushButton::clicked, this, [this] {
        Guarded([this] {
            // Starts from the current group; a cancelled choice leaves the field as it was.
            Variant key(fieldText("grupaGUID"));
            if (ChooseKontrah(key, u"Wybierz grupe kontrahentów"_s))
                setField("grupaGUID", VarToStr(key));
        });
    });
    connect(PageControl, &QTabWidget::currentChanged, this, [this] {
        // Persons can change in other windows, so the list is read again each time its page is
        // entered.
        if (PageControl->currentWidget() == TabOsoby)
            ReloadPersons();
    });
}

// Applies the user's rights once, at the end of the constructor. Some limits hide a control,
// others only make it read-only, so the value can still be seen.
void TEKontrahent::ApplyRights()
{
    const bool admin = isAdministrator();
    const int odpowiada = levelOf(u"Edycja_odpowiada_kontrahenta"_s);
    CBOdpowiada->setVisible(admin || odpowiada > 0);
    if (LOdpowiada)
        LOdpowiada->setVisible(admin || odpowiada > 0);
    // True for an administrator or for a level of 1 and up: level 0 without administrator rights
    // hides the field, level 0 with them keeps it.
    const bool plan = !(levelOf(u"Edycja_Mies_Plan_Sprzed_kontrahenta"_s) < 1 && !admin);
    EMscPlanSprzed->setVisible(plan);
    if (LMscPlanSprzed)
        LMscPlanSprzed->setVisible(plan);
    // Here only the level counts; being an administrator is not asked about. The box is also
    // disabled, so that it looks locked as well.
    CBBlokujSprzedaz->SetReadOnly(levelOf(u"Edycja_Blokada_sprzedazy_dla_kontrahenta"_s) <= 0);
    CBBlokujSprzedaz->setEnabled(levelOf(u"Edycja_Blokada_sprzedazy_dla_kontrahenta"_s) > 0);
    // One right covers the agreements, the credit, the payment method and the exemption from
    // limits, so they are locked or opened together.
    const bool terms = levelOf(u"Edycja_Warunkow_Handlowych_kontrahenta"_s) >= 1;
    PageCRM->setTabVisible(PageCRM->indexOf(TabDokumenty), terms);
    for (QAction *a : {ActionDokNowy, ActionDokEdytuj, ActionDokZapiszJako, ActionDokPodglad})
        a->setVisible(terms);
    EKredyt->SetReadOnly(!terms);
    CBSposPlat->SetReadOnly(!terms);
    if (BWybierzPlatnosc)
        BWybierzPlatnosc->setEnabled(terms);
    CBNoLimit->SetReadOnly(!terms);
    CBNoLimit->setEnabled(terms);
    EKredytTymczasowy->SetReadOnly(!terms);
    ELimitOpoznienia->SetReadOnly(levelOf(u"Edycja_Warunkow_Handl_kontrah_dni_opoz"_s) <= 0);
    ELimitMinPrzelew->SetReadOnly(levelOf(u"Edycja_Minimalnej_Kwoty_Przelewu"_s) == 0);
    // The temporary credit is kept hidden.
    if (auto *form = qobject_cast<QFormLayout *>(EKredytTymczasowy->parentWidget()->layout()))
        form->setRowVisible(EKredytTymczasowy, false);
    ActionCentrumZestawien->setVisible(false);
    ActionCentrumZestawien->setEnabled(false);
    ActionFolder->setVisible(false);
}

// Runs at every show, so a changed program setting is seen the next time the card appears. Without
// stored values the split payment box is visible and the rate table hidden. A failed read is
// logged, and the card opens with the controls as they were.
void TEKontrahent::ApplySettingsOnShow()
{
    IRegKelt *reg = RegKelt();
    if (!reg)
        return;
    try {
        CBSplitPayment->setVisible(reg->ReadBool(u"Transakcje_SP"_s, true, u"Przelewy"_s));
        const bool rates = reg->ReadBool(u"wiele_tabel_kursow"_s, false);
        CBTabelaKursu->setVisible(rates);
        if (LTabelaKursu)
            LTabelaKursu->setVisible(rates);
    } catch (const std::exception &e) {
        qCWarning(lcParties) << "counterparty card settings:" << e.what();
    }
}

// ------------------------------------------------------------------ data

void TEKontrahent::BindData()
{
    // Done before the base class binds, so that BrowseShell and the saving work on the shell this
    // card was opened with. A shell of another kind leaves the setting as it was.
    if (auto *browse = dynamic_cast<TPersistentDataSetBrowseShell *>(Shell()))
        SetBrowseShellOverride(browse);
    TEData::BindData();
    // A new card starts on its first page, whatever page the last one left.
    if (const TDataSet *ds = DS->DataSet(); ds && ds->State() == dsInsert)
        PageControl->setCurrentIndex(0);
    // Needs the row bound by the base class above, since every list is read by its key.
    openLists();
    // The loaded number becomes the reference for NipChanged, so a counterparty is not checked
    // against the deleted ones for a NIP it already had.
    m_lastNip = fieldText("nip");
    loadPhones();
    updateServiceLabels();
    // Text typed for an earlier record must not reach this one. The placeholder tells only that a
    // password is set; the stored digest is not shown.
    EPasswd->clear();
    EPasswd->setPlaceholderText(fieldText("passwd").isEmpty() ? QString() : u"(hasło ustawione)"_s);
    // Category columns: an undefined key counts as level 1 here.
    const IUser *user = CurrentUser();
    const int level = user ? user->GetLevel(u"Kontrahent-modyfikacja_kategorii_kolumnowych"_s) : 1;
    ActionKategorieKolumnowe->setEnabled(level > 0);
    // Possible only after openLists, which opens the persons; the fields looked for here exist
    // only in an open dataset.
    if (TDataSet *persons = m_persons->GetDataSet(); persons && persons->Active())
        for (const auto &[field, caption] :
             std::initializer_list<std::pair<const char *, const char *>>{{"wzrost", "Atrybut 1"},
                                                                          {"obw_kl_piers", "Atrybut 2"},
                                                                          {"obw_pasa", "Atrybut 3"},
                                                                          {"obw_bioder", "Atrybut 4"}})
            if (TField *f = persons->FindField(QString::fromLatin1(field)))
                f->SetDisplayLabel(QString::fromLatin1(caption));
}

// Reads every side list for the current key. It is called when a record is bound and again after
// an agreement is written, so it must be repeatable at any time.
void TEKontrahent::openLists()
{
    const QString key = keyText();
    if (FRKontakty)
        FRKontakty->Bind(u"K"_s, key, QString());
    ReloadPayer();
    LoadBankAccounts();
    ReloadPersons();
    reopen(m_agreements.get(),
           u"SELECT GUID, Nazwa, data_utw, dokument FROM kontrah_umowy WHERE KontrGUID = %1 ORDER BY data_utw, Nazwa"_s
               .arg(quoted(key)));
    // A list that did not open is taken off its source, so the grid goes empty and does not keep
    // pointing at a closed dataset.
    m_agreementsSource->SetDataSet(m_agreements->Active() ? m_agreements.get() : nullptr);
    // The document text and the GUID are hidden but must stay in the query: AgreementEdit and
    // AgreementSaveAs read them from the current row.
    if (TField *f = m_agreements->Active() ? m_agreements->FindField(u"dokument"_s) : nullptr)
        f->SetVisible(false);
    if (TField *f = m_agreements->Active() ? m_agreements->FindField(u"GUID"_s) : nullptr)
        f->SetVisible(false);
    LoadRelations();
}

// Writes the payer's description on both pages. With another payer it shows that one's symbol,
// name and address; with no payer, or with the counterparty's own key as payer, it says that the
// counterparty pays itself. When the card has no key, or the other payer cannot be read, the
// labels are cleared.
void TEKontrahent::ReloadPayer()
{
    const QString payer = fieldText("PlatnikGUID");
    QString text;
    if (!payer.isEmpty() && payer != keyText()) {
        reopen(m_payer.get(),
               u"Select Symbol, SubString(Nazwa,1,50) as Nazwa, Concat(ulica, ' ', ', ',zipcode, ' ', "
               "NazwaMiasta) as Adres FROM kontrah WHERE GUID = %1"_s.arg(quoted(payer)));
        if (m_payer->Active() && !m_payer->IsEmpty())
            text = u"<b>%1</b><br>%2<br>%3"_s.arg(m_payer->FieldByName(u"Symbol"_s)->AsString().toHtmlEscaped(),
                                                  m_payer->FieldByName(u"Nazwa"_s)->AsString().toHtmlEscaped(),
                                                  m_payer->FieldByName(u"Adres"_s)->AsString().toHtmlEscaped());
    } else if (!keyText().isEmpty())
        text = u"<b>%1</b><br>%2"_s.arg(fieldText("Symbol").toHtmlEscaped(), u"(płatnikiem jest sam kontrahent)"_s);
    LPlatnik1->setText(text);
    LPlatnik2->setText(text);
}

// Lists the bank accounts of this counterparty. The left join keeps an account whose bank is
// unknown, with an empty bank name, so it is not lost from view.
void TEKontrahent::LoadBankAccounts()
{
    reopen(
        m_accounts.get(),
        u"SELECT IFNULL(B.nazwa, '') AS BankNazwa, R.NazwaKonta, R.NrRachunku, R.idn, R.BankGUID, R.kontrGUID AS "
        u"KontrGUID, "
        "IFNULL(B.miasto, '') AS BankMiasto, R.rodzaj FROM rachbankowe R LEFT JOIN bankidef B ON B.GUID = R.BankGUID "
        "WHERE R.kontrGUID = %1 ORDER BY R.idn"_s.arg(quoted(keyText())));
    if (!m_accounts->Active()) {
        m_accountsSource->SetDataSet(nullptr);
        return;
    }
    // Not shown, but still needed: EditBankAccounts takes idn from the current row to open its
    // editor on the same account.
    for (const char *hidden : {"idn", "BankGUID", "KontrGUID", "BankMiasto", "rodzaj"})
        if (TField *f = m_accounts->FindField(QString::fromLatin1(hidden)))
            f->SetVisible(false);
    for (const auto &[name, width] :
         std::initializer_list<std::pair<const char *, int>>{{"BankNazwa", 30}, {"NazwaKonta", 20}, {"NrRachunku", 30}})
        if (TField *f = m_accounts->FindField(QString::fromLatin1(name)))
            f->SetDisplayWidth(width);
    m_accountsSource->SetDataSet(m_accounts.get());
}

void TEKontrahent::ReloadPersons()
{
    // A card not saved yet lists nobody.
    const QString key = keyText().isEmpty() ? u"{--}"_s : keyText();
    try {
        // The same counterparty needs only a refresh. For another one the list is closed first and
        // the key changed while it is closed, so that opening it reads the new counterparty's
        // persons.
        if (m_persons->IsActive() && m_persons->KontrahGUID == key)
            m_persons->RefreshWithDetails();
        else {
            m_persons->Close();
            m_persons->KontrahGUID = key;
            m_persons->OpenIfClosed(false);
        }
    } catch (const std::exception &e) {
        qCWarning(lcParties) << "persons of the counterparty:" << e.what();
    }
    m_personsSource->SetDataSet(m_persons->GetDataSet());
}

void TEKontrahent::LoadRelations()
{
    reopen(m_relations.get(),
           u"CALL erp_kontrah_self_links_tools('select.relacje', %1, '', '', '', '')"_s.arg(quoted(keyText())));
    m_relationsSource->SetDataSet(m_relations->Active() ? m_relations.get() : nullptr);
}

void TEKontrahent::showEvent(QShowEvent *event)
{
    // The base class shows the window first; settings and the button's caption follow, because
    // they depend on the bound row.
    TEData::showEvent(event);
    ApplySettingsOnShow();
    BGrupa->setText(fieldText("grupakontrahentow").toInt() != 0 ? u"Grupa zawiera"_s : u"Grupa ..."_s);
}

void TEKontrahent::UpdateActions()
{
    TEData::UpdateActions();
    // The base class may call this while the card is still being built, before the actions exist.
    if (!m_ready)
        return;
    // "Zachowaj i stwórz nowy" is the card's.
    ActionApplyAndInsert->setVisible(true);
    ActionRachunki->setEnabled(levelOf(u"K_RACHUNKI_BN"_s) > 0);
    const IUser *user = CurrentUser();
    ActionSzczegolneSposoby->setEnabled(user && user->GetLevel(u"SzczegolneSposobyPlatnosci"_s) > 0);
    for (int i = 0; i < 9; ++i) {
        static const int pageIndexes[9] = {0, 1, 2, 4, 5, 6, 7, 8, 9};
        const bool visible = PageControl->isTabVisible(pageIndexes[i]);
        // An action follows the visibility of its tab, so the menu offers no hidden page and its
        // shortcut is off.
        ActionPages[i]->setVisible(visible);
        ActionPages[i]->setEnabled(visible);
    }
    const bool onPersons = PageControl->currentWidget() == TabOsoby;
    // Ctrl+N adds a person only while the persons page is in front.
    ActionOsobaDodaj->setEnabled(onPersons);
}

// ------------------------------------------------------------------ rules

void TEKontrahent::NipChanged(const QString &Nip)
{
    // Skips a number that is empty or was already handled, and calls that arrive while a check is
    // running: the questions below keep the event loop going, so the field may report again.
    if (m_checkingNip || Nip.isEmpty() || Nip == m_lastNip)
        return;
    const QScopedValueRollback guard(m_checkingNip, true);
    // Remembered before anything is asked, so a declined question is not repeated for the same
    // number.
    m_lastNip = Nip;
    const QString deleted = FindDeletedKontrahByNip(Nip, keyText());
    if (deleted.isEmpty())
        return;
    // The user is told about the deleted counterparty even without the right to restore it; the
    // card then goes on with the typed number.
    if (!CanRestoreDeletedKontrah()) {
        warn(TrashNoRight);
        return;
    }
    if (!ask(TrashQuestion, false))
        return;
    try {
        RestoreDeletedKontrah(deleted);
    } catch (const std::exception &e) {
        showError(QString::fromUtf8(e.what()));
        return;
    }
    inform(RestoredMessage);
    m_restored = true;
    // The card's changes are dropped and the card closes once the field's
    // change is over.
    QMetaObject::invokeMethod(
        this, [this] { closeAfterRestore(); }, Qt::QueuedConnection);
}

void TEKontrahent::closeAfterRestore()
{
    // The edit in progress is dropped first, then the pending changes, and only then does the card
    // close, as a cancelled one. There is nothing left to save, because the restored counterparty
    // takes the place of this row.
    TDataSet *ds = row();
    if (ds && (ds->State() == dsEdit || ds->State() == dsInsert))
        ds->Cancel();
    CancelUpdates();
    SetModalResult(mrCancel);
    close();
}

// Normalises the number when the field is left: "123-456-78-90" becomes "1234567890". The row is
// then posted, which ends the edit but does not save the card; a row that is not being edited is
// left alone.
void TEKontrahent::NipExit()
{
    TDataSet *ds = row();
    if (!ds || !ds->Active())
        return;
    const QString nip = fieldText("nip");
    if (nip.contains(u'-')) {
        setField("nip", QString(nip).remove(u'-'));
    }
    if (ds->State() == dsEdit || ds->State() == dsInsert)
        ds->Post();
}

// Tells whether the card may be saved with its current contacts. It passes at once when the rule
// is switched off or the setting is 0. The message and the verdict are separate results, so a
// setting can warn and still let the save through.
bool TEKontrahent::CheckContactsFilled()
{
    if (!ContactsRule)
        return true;
    IRegKelt *reg = RegKelt();
    const int setting = reg ? reg->ReadInteger(u"sprawdzaj_kontakty_kontrah"_s, 0) : 0;
    if (setting == 0)
        return true;
    const QString filter = reg->ReadString(u"sprawdzaj_kontakty_kontrah_rodzaj"_s, u"rodzaj = 0"_s);
    // The leading :: is required; without it the name would mean this method and not the free
    // function. The filter from the settings selects which contacts count.
    const TContactsCheck check = ::CheckContactsFilled(FRKontakty ? FRKontakty->DataSet : nullptr, setting, filter);
    if (check.ShowError)
        showError(ContactsMissingMessage);
    return check.Passed;
}

// Posts an open edit before saving, so that what was typed last is part of the saved changes.
bool TEKontrahent::saveCard()
{
    TDataSet *ds = row();
    if (ds && (ds->State() == dsEdit || ds->State() == dsInsert))
        ds->Post();
    return ApplyUpdates();
}

// Commands that write rows pointing at this counterparty call this first and go on only with true.
// The result is true when nothing was changed or the save succeeded; a refused contact check, the
// answer "no" or a failed save gives false. Contacts are checked even on an unchanged card.
bool TEKontrahent::EnsureSavedBeforeDetail()
{
    if (!CheckContactsFilled())
        return false;
    TPersistentDataSetBrowseShell *browse = BrowseShell();
    TDataSet *ds = row();
    // An unposted edit and a posted but unsaved change both count, so both the row's state and the
    // shell's change count are looked at.
    const bool changed =
        (ds && (ds->State() == dsEdit || ds->State() == dsInsert)) || (browse && browse->GetChangeCount() > 0);
    if (!changed)
        return true;
    if (!ask(SaveBeforeDetailQuestion, true))
        return false;
    return saveCard();
}

// Saves in a fixed order: contact check, the base class's save, queued discount copies, then a
// refresh. The copies wait because their target may be a row that this very save writes.
bool TEKontrahent::ApplyUpdates()
{
    if (!CheckContactsFilled()) {
        AgreeClose = false;
        return false;
    }
    const bool saved = TEData::ApplyUpdates();
    if (!saved)
        return false;
    runMatrixCopies();
    if (TPersistentDataSetBrowseShell *browse = BrowseShell())
        try {
            // The data is already saved here, so a failed refresh is only logged and the result
            // stays true.
            browse->RefreshWithDetails();
        } catch (const std::exception &e) {
            qCWarning(lcParties) << "refresh after save:" << e.what();
        }
    return true;
}

void TEKontrahent::runMatrixCopies()
{
    // The queue is emptied before the first copy runs, so no pair is copied twice by a later save.
    // A pair that fails is reported, and the remaining ones still run.
    const QList<QPair<QString, QString>> copies = std::exchange(m_matrixCopies, {});
    for (const auto &[from, to] : copies) {
        try {
            CopyDiscountMatrix(from, to);
        } catch (const std::exception &e) {
            showError(u"Nie skopiowano matrycy rabatów:\n%1"_s.arg(QString::fromUtf8(e.what())));
        }
    }
}

void TEKontrahent::CancelUpdates()
{
    // Queued copies point at rows that are being dropped with the other changes, so they must go
    // too.
    m_matrixCopies.clear();
    TEData::CancelUpdates();
}

void TEKontrahent::ApplyAndInsert()
{
    if (!ask(NewItemQuestion, true))
        return;
    // Taken before the copy is appended, since the current row may be the new one afterwards and
    // its key would then be the target's.
    const QString from = keyText();
    const QString created = AppendKontrahCopy(row());
    if (created.isEmpty())
        return;
    // The matrix rows are written once the new row is saved with the card.
    if (ask(CopyMatrixQuestion, true))
        m_matrixCopies.append({from, created});
    EPasswd->clear();
}

// Turns the typed text into a digest and writes that to the row. An empty field changes nothing,
// so passing through it keeps the present password.
void TEKontrahent::PasswordEntered()
{
    const QString typed = EPasswd->text();
    if (typed.isEmpty())
        return;
    setField("passwd", KontrahPasswordDigest(typed));
    // Cleared at once, so the plain text does not linger and a second signal for the same entry
    // finds the field empty and does nothing.
    EPasswd->clear();
    EPasswd->setPlaceholderText(u"(hasło ustawione)"_s);
}

// Asks for a missing rate, stores it and refills the combo. A cancelled or unreadable entry ends
// without a change. The query repeats the one in buildPage2, so that the refilled list has the
// same order and captions.
void TEKontrahent::AddActivityTaxRate()
{
    QString typed;
    if (!Screen().ValueDialogs().InputQuery(u"Stawka podatku"_s, u"Wprowadź brakującą stawkę"_s, typed))
        return;
    QString value;
    if (!ParseActivityTaxRate(typed, value))
        return;
    InsertActivityTaxRate(value);
    if (auto *combo = findChild<TDBKeyCombo *>(u"CBStawka"_s))
        combo->SetEntries(
            entriesOf(u"SELECT `Value` AS v, CONCAT(`Value`, ' %') AS t FROM slowniki_pierwotne "
                      "WHERE Slownik_GUID = 'StawkaPodatkuDzialGosp' ORDER BY CAST(`Value` AS DECIMAL(10,4))"_s,
                      "v", "t"));
}

void TEKontrahent::EditBankAccounts()
{
    TPersistentDataSetBrowseShell *browse = BrowseShell();
    TDataSet *ds = row();
    // New means a row being inserted or one without a positive number. Only for such a row with
    // something unsaved is the save demanded, because the accounts refer to the counterparty's
    // key; an already saved card opens the editor without a question.
    const bool isNew = ds && (ds->State() == dsInsert || fieldText("idn").toInt() <= 0);
    if (isNew && ((browse && browse->GetChangeCount() > 0) || ds->State() == dsInsert)) {
        if (!ask(BankSaveQuestion, true) || !saveCard())
            return;
    }
    // The editor opens on the account chosen in the card's list.
    int current = 0;
    if (m_accounts->Active() && !m_accounts->IsEmpty())
        if (const TField *idn = m_accounts->FindField(u"idn"_s))
            current = idn->AsInteger();
    // A current account of 0 means that the list had none to point at. The list is read again
    // afterwards, whatever the editor did.
    ExecuteBankAccountsEditor(keyText(), current);
    LoadBankAccounts();
}

void TEKontrahent::ChoosePayer()
{
    Variant key(fieldText("PlatnikGUID"));
    if (!ChooseKontrah(key, u"Wybierz płatnika..."_s))
        return;
    setField("PlatnikGUID", VarToStr(key));
    // Posted straight away, so the payer is among the pending changes. The card itself still has
    // to be saved.
    row()->Post();
    ReloadPayer();
}

// Shows the ledger accounts of this counterparty and then copies their symbols to the receiver and
// supplier fields. It needs a saved counterparty, because the dialog is given its number, and a
// chart of accounts.
void TEKontrahent::LinkLedgerAccounts()
{
    if (fieldText("idn").toInt() <= 0) {
        inform(NotSavedMessage);
        return;
    }
    TDBPlacesKonta *place = PlaceKonta();
    if (!place) {
        inform(TLocalPlanKont::NoAccountsMessage);
        return;
    }
    // The accounts of this counterparty, through the chart's own dialog.
    QString description;
    place->FormatCounterpartyAccountDescription(row(), description);
    const bool shown =
        place->ShowObjectAccounts(keyText(), fieldText("idn").toInt(), description, fieldText("Analityka"));
    TPersistentDataSetBrowseShell *chart = PlanKont()->ChartShell();
    // Without a chart the dialog has said so; there is nothing to write.
    if (!chart && !shown)
        return;
    // Asked only when both fields are filled. With at least one of them empty the accounts are
    // written without a question, the filled one included.
    if (!fieldText("kontofk").isEmpty() && !fieldText("kontofk2").isEmpty() &&
        !ask(u"Czy ponownie przepisać konto dostawcy i odbiorcy?"_s, true))
        return;
    if (!chart)
        return;
    chart->OpenIfClosed(false);
    TDataSet *accounts = chart->GetDataSet();
    if (!accounts || !accounts->Active())
        return;
    IRegKelt *reg = RegKelt();
    struct TAccountKind {
        const char *setting, *def, *field;
    };
    // The analytic accounts made for this counterparty under the two
    // synthetic ones; the chart's current account stays where it was.
    const TField *guidField = accounts->FindField(u"GUID"_s);
    // The loop below moves the chart's cursor, which other windows may be using, so the position
    // is kept by GUID and restored at the end.
    const Variant current = guidField ? guidField->Value() : Variant();
    for (const TAccountKind &kind : {TAccountKind{"konto_syntetyczne_odbiorcy", "200", "kontofk"},
                                     TAccountKind{"konto_syntetyczne_dostawcy", "210", "kontofk2"}}) {
        // The prefix of the synthetic account comes from the settings, with 200 for receivers and
        // 210 for suppliers when nothing is set.
        const QString prefix = reg
            ? reg->ReadString(QString::fromLatin1(kind.setting), QString::fromLatin1(kind.def), u"FK"_s)
            : QString::fromLatin1(kind.def);
        QString symbol;
        // Takes the first account that starts with the prefix and belongs to this counterparty.
        // With prefix "200" its "200-15" is found in the first pass and "210-15" passed over; the
        // second pass finds the latter. The formatted symbol is compared, but the plain one is
        // stored.
        for (accounts->First(); !accounts->Eof(); accounts->Next()) {
            const TField *formatted = accounts->FindField(u"symbol_fmt"_s);
            const TField *owner = accounts->FindField(u"ObcyGUID"_s);
            if (formatted && owner && formatted->AsString().startsWith(prefix) && owner->AsString() == keyText()) {
                symbol = accounts->FieldByName(u"Symbol"_s)->AsString();
                break;
            }
        }
        // When no account is found, the field keeps its old value. Each find is posted separately,
        // and setField starts a new edit for the next one.
        if (!symbol.isEmpty()) {
            setField(kind.field, symbol);
            row()->Post();
        }
    }
    if (guidField && !current.IsNull())
        accounts->Locate(u"GUID"_s, current);
}

// Lets the user pick an account for one of the two fields. The chart writes into the field itself,
// so nothing is read back here.
void TEKontrahent::ChooseLedgerAccount(const char *Field)
{
    TDataSet *ds = row();
    TField *field = ds && ds->Active() ? ds->FindField(QString::fromLatin1(Field)) : nullptr;
    if (!field)
        return;
    if (TDBPlacesKonta *place = PlaceKonta())
        place->ChooseAnalyticAccountForField(field);
    else
        inform(TLocalPlanKont::NoAccountsMessage);
}

// Common path of the dictionary buttons: the place writes the chosen value into the field. Without
// a key column the place decides what it writes; with one, that column's value is asked for. A
// missing dictionary gives a warning naming the caption, or the field when the caption is empty.
void TEKontrahent::ChooseForField(int PlaceId, const char *Field, const QString &Caption, const QString &KeyField)
{
    TDataSet *ds = row();
    TField *field = ds && ds->Active() ? ds->FindField(QString::fromLatin1(Field)) : nullptr;
    if (!field)
        return;
    TDBPlacesSlowniki *place = PlaceSlowniki(PlaceId);
    if (!place) {
        warn(NoDictionaryMessage.arg(Caption.isEmpty() ? QString::fromLatin1(Field) : Caption));
        return;
    }
    if (KeyField.isEmpty())
        place->GUI_ChoiceForField(field, Caption);
    else
        place->GUI_ChoiceForFieldByKey(field, KeyField, Caption);
}

void TEKontrahent::ChooseTreeNode()
{
    // Owns the dataset made here, which lasts only for this choice. The shell is declared after it
    // and is therefore destroyed first, while the dataset it works on still exists.
    TComponent owner;
    auto *ds = new TJSQLClientDataSet(&owner);
    if (IConnectSupport *work = ConnectSupport())
        ds->SetSQLConnection(work->GetConnection());
    TShlTreeDict shell(&owner);
    // The tree must be chosen before the refresh, which reads the dictionary with this id.
    shell.DictId = ClassesTree;
    shell.Setup(ds, ds->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, u"T"_s, u"GUID"_s);
    shell.RefreshCycle(false);
    QString path = fieldText("TreeNode");
    // The dialog starts on the present path and changes the local copy; the row is touched only
    // when the choice was confirmed.
    if (ChooseTreeDictNode(ClassesTreeCaption, u"Wszystkie"_s, &shell, path))
        setField("TreeNode", path);
}

void TEKontrahent::ChooseForwarder()
{
    TDBPlacesSlowniki *place = PlaceSlowniki(ForwardersPlace);
    if (!place) {
        warn(NoDictionaryMessage.arg(u"Spedycja"_s));
        return;
    }
    // An empty field becomes 0, the key of the combo's blank entry.
    Variant key(fieldText("Spedycja").toInt());
    if (!place->GUI_Choice(key, u"Spedycja"_s))
        return;
    setField("Spedycja", VarToStr(key));
    row()->Post();
}

void TEKontrahent::ChooseAcquisitionSource()
{
    TDBPlacesZrodlaPozyskania *place = PlaceZrodlaPozyskania();
    if (!place) {
        warn(NoDictionaryMessage.arg(TDBPlacesZrodlaPozyskania::Caption));
        return;
    }
    const QString text = place->ChooseSourceText(fieldText("zrodlo_pozyskania"));
    // An empty answer counts as no choice, so the present text cannot be cleared by this button.
    if (!text.isEmpty())
        setField("zrodlo_pozyskania", text);
}

void TEKontrahent::EditCategoryColumns()
{
    IDBPlacesKatColsName *names = PlaceKatColsName();
    TDataSet *ds = row();
    if (!ds || !ds->Active())
        return;
    if (!names) {
        warn(NoDictionaryMessage.arg(u"Kategorie kolumnowe"_s));
        return;
    }
    names->EditRecordCatCols(TShlKontrah::CatColTyp, ds,
                             {u"katcol0"_s, u"katcol1"_s, u"katcol2"_s, u"katcol3"_s, u"katcol4"_s});
}

void TEKontrahent::EditSpecialPaymentMethods()
{
    if (keyText().isEmpty())
        return;
    ExecuteSposobyPlatnKontrah(keyText(), fieldText("Nazwa"));
}

void TEKontrahent::OpenKontrahFolder()
{
    IRegKelt *reg = RegKelt();
    const QString base = reg ? reg->ReadString(u"KatalogiKontrahentow"_s, QString(), u"Katalogi"_s) : QString();
    const QString path = KontrahFolderPath(base, fieldText("idn").toInt());
    // Only an existing folder, handed to the desktop's file manager.
    const QFileInfo info(path);
    // The checks run left to right, so the desktop is asked only for an existing folder under a
    // configured base. All failures end in the same message with the path.
    if (base.isEmpty() || !info.isDir() || !Screen().Desktop().ShellOpen(info.absoluteFilePath(), QString(), QString()))
        showError(FolderFailure.arg(path));
}

// ------------------------------------------------------------------ persons

void TEKontrahent::PersonAdd()
{
    // The new person is tied to the counterparty's key, so the card has to be saved first.
    if (!EnsureSavedBeforeDetail())
        return;
    TDBPlacesHR *persons = PlaceHR();
    if (persons && persons->GUI_NewPersonFor(keyText()))
        ReloadPersons();
}

void TEKontrahent::PersonEdit()
{
    TDataSet *ds = m_persons->GetDataSet();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    // Remembered before the editor opens, because the reload moves the list; afterwards the cursor
    // returns to the same person.
    const QString person = ds->FieldByName(u"GUID"_s)->AsString();
    if (TDBPlacesHR *persons = PlaceHR())
        persons->GUI_Edit(Variant(person), 2, Variant(), 0);
    ReloadPersons();
    if (TDataSet *again = m_persons->GetDataSet(); again && again->Active())
        again->Locate(u"GUID"_s, Variant(person));
}

// Takes a person off this counterparty and then offers to mark that person as deleted. With
// NipTrashRule on, contacts recorded for the pair block the whole step, and a person found among
// the employees is not offered for deletion. With the rule off neither count is made.
void TEKontrahent::PersonDetach()
{
    TDataSet *ds = m_persons->GetDataSet();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    if (!ask(DetachQuestion, true))
        return;
    // Kept for the whole method: after ReloadPersons the current row is a different one.
    const QString person = ds->FieldByName(u"GUID"_s)->AsString();
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return;
    if (NipTrashRule) {
        TParams p;
        p.CreateParam(ftString, u"o"_s).SetValue(person);
        p.CreateParam(ftString, u"k"_s).SetValue(keyText());
        int contacts = 0;
        work->GetInteger(u"select count(*) as ile from kontakty where osobaguid = :o and kontrguid = :k"_s, u"ile"_s,
                         contacts, &p);
        if (contacts > 0) {
            Screen().Messages().ShowInfoOnlineHelp(HasContactsMessage, u"HELP_DeleteOsoba"_s, mtWarning);
            return;
        }
    }
    if (!m_persons->DetachFromKontrah(person))
        return;
    ReloadPersons();
    int employee = 0;
    if (NipTrashRule) {
        TParams p;
        p.CreateParam(ftString, u"g"_s).SetValue(person);
        work->GetInteger(u"select count(*) as ile from Pracownicy where guid = :g"_s, u"ile"_s, employee, &p);
    }
    // The question is separate from the detaching, which is already done; answering "no" keeps the
    // person without this counterparty. "Yes" only sets the deleted mark.
    if (employee == 0 && ask(BinQuestion, true)) {
        TParams p;
        p.CreateParam(ftString, u"g"_s).SetValue(person);
        work->ExecuteWithParams(u"UPDATE osoby SET deleted = 1 WHERE GUID = ?"_s, &p);
        ReloadPersons();
    }
}

// ------------------------------------------------------------------ agreements

void TEKontrahent::FillAgreementDefaults(TDataSet *Sheet)
{
    if (!Sheet || !Sheet->Active())
        return;
    if (Sheet->IsEmpty())
        Sheet->Append();
    else if (Sheet->State() != dsEdit && Sheet->State() != dsInsert)
        Sheet->Edit();
    IRegKelt *reg = RegKelt();
    // Fills only fields that are still empty, so values already in the sheet are kept, and a sheet
    // without such a field is accepted.
    const auto put = [Sheet](const char *name, const Variant &value) {
        TField *f = Sheet->FindField(QString::fromLatin1(name));
        if (f && (f->IsNull() || f->AsString().isEmpty()))
            f->SetValue(value);
    };
    // Skips empty card values, so they do not count as filled. A single space is not empty and is
    // written, which the price terms below make use of.
    const auto text = [&put](const char *name, const QString &value) {
        if (!value.isEmpty())
            put(name, Variant(value));
    };
    text("Nr_KUWH", fieldText("nr_umowy"));
    put("DataWystaw", Variant::FromDateTime(QDateToDateTime(QDate::currentDate())));
    // Valid for 365 days from today, as a proposal that an already filled field overrides.
    put("DataWaznosci", Variant::FromDateTime(QDateToDateTime(QDate::currentDate().addDays(365))));
    text("Kredyt_Kupiecki", fieldText("kredyt"));
    // The card holds the method's number, but the sheet wants its name, so it is looked up. A
    // number of 0 means no method and leaves the field alone.
    if (const int method = fieldText("sposplat").toInt(); method > 0)
        if (IConnectSupport *work = ConnectSupport()) {
            TParams p;
            p.CreateParam(ftInteger, u"i"_s).SetValue(Variant(method));
            QString name;
            work->GetString(u"SELECT nazwa FROM platnosc WHERE idn = :i"_s, u"nazwa"_s, name, &p);
            text("Platnosc", name);
        }
    text("OsobaZam", fieldText("odp_za_zam"));
    text("Warunki_transportu",
         reg ? reg->ReadMemo(u"Koszty transportu"_s,
                             u"dla dostaw o wartości netto powyżej PLN 3000 Dostawca pokrywa koszty transportu\n"
                             "dla dostaw o wartości poniżej PLN 3000 Odbiorca płaci ryczałt netto PLN 30"_s,
                             u"Karta uzgodnien"_s)
             : QString());
    text("Uwagi", reg ? reg->ReadMemo(u"Warunki Handlowe - Uwagi"_s, u" "_s, u"Karta uzgodnien"_s) : u" "_s);
    text("Zabezpieczenia", fieldText("zabezpieczenia"));
    text("Warunki_Cenowe", u" "_s);
    text("Uzgodnienia_Dod", fieldText("uzgodnienia_dodatkowe"));
    const IUser *user = CurrentUser();
    text("Reprezentuje", user ? user->GetLogin() : QString());
    Sheet->Post();
}

// Gives the sheet's payment field its list of methods. Definitions naming another source are left
// untouched; the name is compared without regard to case.
void TEKontrahent::BindLookupSource(TRepFieldPropsItem *Definition)
{
    if (!Definition || Definition->LookUpSource.compare(KontrahAgreementPaymentLookup, Qt::CaseInsensitive) != 0)
        return;
    // The payment methods of their dictionary's place, else read here.
    TDataSet *methods = nullptr;
    if (TDBPlacesSlowniki *place = PlaceSlowniki(TDBPlacesPlatnosc::PlaceId))
        if (TPersistentDataSetBrowseShell *browse = place->BrowseShell()) {
            try {
                if (!browse->IsActive())
                    browse->RefreshCycle(false);
            } catch (const std::exception &e) {
                qCWarning(lcParties) << "payment methods place:" << e.what();
            }
            methods = browse->GetDataSet();
        }
    // Falls back to a query of its own when the dictionary has no place, or its list could not be
    // opened. Should that fail too, the source gets no dataset and the lookup is empty.
    if (!methods || !methods->Active()) {
        reopen(m_payments.get(), u"SELECT idn, nazwa, dni FROM platnosc ORDER BY nazwa, dni"_s);
        methods = m_payments->Active() ? m_payments.get() : nullptr;
    }
    m_paymentsSource->SetDataSet(methods);
    Definition->LookupDataSource = m_paymentsSource;
}

namespace {

// Opens the sheet for filling and tells whether it was accepted; callers write nothing on false.
// An editor set from outside replaces the dialog, and the check for a missing template with it.
bool runSheetEditor(const std::function<bool(TXMLForm *, TDataSet *)> &editor, TXMLForm *form)
{
    if (editor)
        return editor(form, nullptr);
    // The firm's sheet definition is a template file; without it there is nothing to fill.
    if (!form->FPC() || form->FPC()->Count() == 0) {
        showError(TEKontrahent::MissingFormMessage.arg(TEKontrahent::AgreementFormFile));
        return false;
    }
    return ExecuteXMLFormEditor(form);
}

}   // namespace

void TEKontrahent::AgreementNew()
{
    if (keyText().isEmpty())
        return;
    QString name = u"Dokument..."_s;
    if (!Screen().ValueDialogs().InputQuery(u"Podaj nazwę dokumentu"_s, u"Nazwa:"_s, name))
        return;
    LoadKontrahAgreementForm(m_form.get());
    // The form object is shared by all agreements of the card, so the content of the document
    // edited before has to be cleared.
    m_form->SetDataXML(QString());
    if (!runSheetEditor(SheetEditor, m_form.get()))
        return;
    TParams p;
    // A new key in upper case with braces. The question marks of the statement are filled by
    // position, so the parameters are created in the order of its columns.
    p.CreateParam(ftString, u"g"_s).SetValue(QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
    p.CreateParam(ftString, u"k"_s).SetValue(keyText());
    p.CreateParam(ftString, u"n"_s).SetValue(name);
    p.CreateParam(ftString, u"d"_s).SetValue(m_form->GetDataXML());
    ConnectSupport()->ExecuteWithParams(
        u"INSERT INTO kontrah_umowy (GUID, KontrGUID, Nazwa, dokument) VALUES (?, ?, ?, ?)"_s, &p);
    // The row was inserted directly, apart from the card's pending changes, so the lists are read
    // again to show it.
    openLists();
}

void TEKontrahent::AgreementEdit()
{
    TDataSet *docs = m_agreements.get();
    if (!docs->Active() || docs->IsEmpty())
        return;
    // Both are read before the editor opens, so the write does not depend on where the list's
    // cursor is afterwards.
    const QString guid = docs->FieldByName(u"GUID"_s)->AsString();
    const QString name = docs->FieldByName(u"Nazwa"_s)->AsString();
    LoadKontrahAgreementForm(m_form.get());
    m_form->SetDataXML(docs->FieldByName(u"dokument"_s)->AsString());
    if (!runSheetEditor(SheetEditor, m_form.get()))
        return;
    TParams p;
    // "Yes" keeps the old document and inserts the new text as another row with the same name;
    // "no" overwrites the document that was opened.
    if (ask(VersionQuestion, true)) {
        p.CreateParam(ftString, u"g"_s).SetValue(QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
        p.CreateParam(ftString, u"k"_s).SetValue(keyText());
        p.CreateParam(ftString, u"n"_s).SetValue(name);
        p.CreateParam(ftString, u"d"_s).SetValue(m_form->GetDataXML());
        ConnectSupport()->ExecuteWithParams(
            u"INSERT INTO kontrah_umowy (GUID, KontrGUID, Nazwa, dokument) VALUES (?, ?, ?, ?)"_s, &p);
    } else {
        // The text comes first and the key second, matching the question marks of the UPDATE;
        // swapping them would break the statement.
        p.CreateParam(ftString, u"d"_s).SetValue(m_form->GetDataXML());
        p.CreateParam(ftString, u"g"_s).SetValue(guid);
        ConnectSupport()->ExecuteWithParams(u"UPDATE kontrah_umowy SET dokument = ? WHERE GUID = ?"_s, &p);
    }
    openLists();
}

// Copies the stored document under another name without opening it. The source row stays as it is.
void TEKontrahent::AgreementSaveAs()
{
    TDataSet *docs = m_agreements.get();
    if (!docs->Active() || docs->IsEmpty())
        return;
    QString name = u"Dokument..."_s;
    if (!Screen().ValueDialogs().InputQuery(u"Podaj nazwę dokumentu"_s, u"Nazwa:"_s, name))
        return;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
    p.CreateParam(ftString, u"k"_s).SetValue(keyText());
    p.CreateParam(ftString, u"n"_s).SetValue(name);
    p.CreateParam(ftString, u"d"_s).SetValue(docs->FieldByName(u"dokument"_s)->AsString());
    ConnectSupport()->ExecuteWithParams(
        u"INSERT INTO kontrah_umowy (GUID, KontrGUID, Nazwa, dokument) VALUES (?, ?, ?, ?)"_s, &p);
    openLists();
}

void TEKontrahent::AgreementPreview()
{
    // Prints by the counterparty's key; the agreement selected in the list plays no part.
    if (TDKontrahent *module = DKontrahent())
        module->PrintKontrahKUWH(keyText(), 1);
}

// ------------------------------------------------------------------ hidden parts

void TEKontrahent::RelationAdd()
{
    IConnectSupport *work = ConnectSupport();
    if (!work || keyText().isEmpty())
        return;
    // The chooser works on this open query and leaves it on the chosen row, from which the
    // relation's id is then read.
    auto kinds = work->OpenQueryOwned(u"SELECT LP, ID_rel, Opis FROM `kontrah_self_links_def`"_s);
    if (!kinds || !ChooseFromList(u"Wybierz: "_s, kinds.get()))
        return;
    const QString rel = kinds->FieldByName(u"ID_rel"_s)->AsString();
    Variant other;
    if (!ChooseKontrah(other, QString()))
        return;
    TParams p;
    p.CreateParam(ftString, u"b"_s).SetValue(VarToStr(other));
    p.CreateParam(ftString, u"r"_s).SetValue(rel);
    p.CreateParam(ftString, u"a"_s).SetValue(keyText());
    // Called once: the procedure answers why a relation was not added.
    Variant answer;
    work->GetFieldValue(u"CALL erp_kontrah_self_links_tools('insert.relacje', :b, :r, :a, '', '')"_s, u"Msg"_s, answer,
                        &p);
    // An empty answer means that there is nothing to report; any text is shown as a warning. The
    // list is read again in both cases.
    const QString msg = VarToStr(answer);
    if (!msg.isEmpty())
        warn(msg);
    LoadRelations();
}

void TEKontrahent::RelationDelete()
{
    TDataSet *rel = m_relations.get();
    if (!rel->Active() || rel->IsEmpty() || !ask(u"Czy napewno usunąć?"_s, false))
        return;
    // The three values come from the selected row and identify the relation from its own two
    // sides, so it does not matter which of them this card shows.
    TParams p;
    p.CreateParam(ftString, u"a"_s).SetValue(rel->FieldByName(u"kontrGUID_A"_s)->AsString());
    p.CreateParam(ftString, u"r"_s).SetValue(rel->FieldByName(u"Rel"_s)->AsString());
    p.CreateParam(ftString, u"b"_s).SetValue(rel->FieldByName(u"kontrGUID_B"_s)->AsString());
    Variant removed;
    ConnectSupport()->GetFieldValue(u"CALL erp_kontrah_self_links_tools('delete.relacje', :a, :r, :b, '', '')"_s,
                                    u"usunieto"_s, removed, &p);
    LoadRelations();
}

// Adds a location. For a counterparty without any, it first offers to copy the firm's address, and
// that copy completes the command. When locations exist, or the offer is declined, the address
// dialog opens instead.
void TEKontrahent::LocationAdd()
{
    IConnectSupport *work = ConnectSupport();
    if (!work || keyText().isEmpty())
        return;
    TParams p;
    p.CreateParam(ftString, u"k"_s).SetValue(keyText());
    int existing = 0;
    work->GetInteger(
        u" SELECT COUNT(*) AS aLokalizacjeExist FROM erp_area_nodes WHERE kontrGUID = :k  AND  `Type`='LOC' "_s,
        u"aLokalizacjeExist"_s, existing, &p);
    if (existing == 0 && ask(u"Czy przepisać adres firmy do lokalizacji?"_s, true)) {
        TParams q;
        q.CreateParam(ftString, u"g"_s).SetValue(QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
        q.CreateParam(ftString, u"k"_s).SetValue(keyText());
        Variant made;
        work->GetFieldValue(u" CALL Uzupelnij_Addr_Dostawy(:g, :k)"_s, u"utworzono"_s, made, &q);
        return;
    }
    // The call is made to prepare the street search before the dialog opens; its answer is not
    // looked at.
    int ready = 0;
    work->GetInteger(u"CALL geo_kelt_tools('search.ulice.miejsca.initialize', '', '', '', '', '')"_s, u"gotowe"_s,
                     ready);
    // A dialog set from outside takes precedence. The empty second argument goes with a new
    // location, where EditOwnAddress passes the counterparty's key in both places.
    if (LocationDialog)
        LocationDialog(keyText(), QString(), u"erp_area_nodes"_s, true);
    else
        ExecuteAreaGUIDLoc(keyText(), QString(), u"erp_area_nodes"_s, true);
}

void TEKontrahent::EditOwnAddress()
{
    // The dialog works on the stored row of the counterparty, so unsaved changes are settled
    // first.
    if (!EnsureSavedBeforeDetail() || keyText().isEmpty())
        return;
    if (LocationDialog)
        LocationDialog(keyText(), keyText(), u"kontrah"_s, false);
    else
        ExecuteAreaGUIDLoc(keyText(), keyText(), u"kontrah"_s, false);
}

// ------------------------------------------------------------------ entry

bool ExecuteKontrahentCard(TPersistentDataSetShell *Shell, bool Reduced)
{
    // The card needs a shell that browses and saves; with any other kind it does not open and the
    // result is false.
    auto *browse = dynamic_cast<TPersistentDataSetBrowseShell *>(Shell);
    if (!browse)
        return false;
    // Both variants are used through the same base pointer. The card lives only for this call and
    // is destroyed on return.
    std::unique_ptr<TEKontrahent> card;
    if (Reduced)
        card.reset(MakeKontrahentHR());
    else
        card = std::make_unique<TEKontrahent>();
    card->Modal = true;
    const Variant key = Shell->GetKeyValue();
    card->ExecuteWithoutAppend(key, TEData::ModeEdit, Shell);
    // Reports whether changes were applied through the shell, not which button closed the card.
    return browse->ApplySucceeded;
}
