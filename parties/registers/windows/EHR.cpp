/*
 * Builds the person editor's window and moves one person's record between its controls, a vCard
 * file and the person shell. The constructor makes the widgets and ties the plain ones to DS by
 * field name; PrepareData sets the caption, and BindData gives the frames their dataset, shell or
 * person GUID and applies the user's rights. Saving goes through ApplyUpdates, which adds the
 * sizes frame to the base class's save. The vCard actions, the Load and Save As commands and
 * dropped files end in ImportVCard or ExportVCard, which share m_card. ExecutePersonEditor runs
 * one editor and reads the outcome from the shell.
 */
#include "parties/registers/windows/EHR.h"

#include "parties/persons/windows/FRAdres.h"
#include "parties/persons/windows/FRDaneHR.h"
#include "parties/registers/windows/FRKontrGUID.h"
#include "parties/persons/windows/FROsobyInfo.h"
#include "parties/commaddr/windows/FRPimAdr.h"

#include "parties/registers/windows/DBPlacesKontrahent.h"

#include "parties/persons/D_HR.h"
#include "parties/persons/PersonLookups.h"
#include "parties/persons/ShellEHR.h"

#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"

#include "bases/Places.h"
#include "controls/DBMemo.h"
#include "controls/JDBControls.h"
#include "records/DBEdit.h"

#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "services/ErrorReporting.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The dictionary place that BtnDzial opens to choose a value for the "dzial" field.
constexpr int DepartmentsPlace = 5400;

// Without a current user the level is 0, and since BindData tests for more than 0, both rights
// then count as not granted.
int userLevel(const QString &key)
{
    const IUser *user = CurrentUser();
    return user ? user->GetLevel(key) : 0;
}

// A page that was not added to the tabs has index -1 and is skipped, so BindData may pass the
// pages that are kept outside PageControl.
void showTab(QTabWidget *tabs, QWidget *page, bool on)
{
    const int index = tabs->indexOf(page);
    if (index >= 0)
        tabs->setTabVisible(index, on);
}

}   // namespace

// Needs no open dataset: the controls get a data source and a field name here, and the frames wait
// for BindData. The widgets are owned through their Qt parents, so the destructor deletes none of
// them.
TEHR::TEHR(QWidget *owner) : TEData(owner)
{
    setObjectName(QStringLiteral("EHR"));
    SetCaption(EditorCaption);
    SetTitle(EditorCaption);
    // The persons' node gives the window its icons.
    SetSysId(PlaceId);
    SetDisplayField(QStringLiteral("Nazwisko"));
    // The flag columns hold 1 and 0, so each box is told which value means ticked and which
    // unticked before it is tied to its field.
    const auto checkBox = [this](QWidget *parent, const char *name, const QString &caption, const char *field) {
        auto *c = new TDBInstantCheckBox(caption, parent);
        c->setObjectName(QString::fromLatin1(name));
        c->SetValueChecked(QStringLiteral("1"));
        c->SetValueUnchecked(QStringLiteral("0"));
        c->SetDataSource(DS);
        c->SetDataField(QString::fromLatin1(field));
        return c;
    };
    const auto edit = [this](QWidget *parent, const char *name, const char *field) {
        return NewDBEdit(parent, DS, QString::fromLatin1(field), QString::fromLatin1(name));
    };

    // The general tab: names, the login and the (hidden) country frame.
    FRDaneHR = new TFRDaneHR(TabGeneral);
    FFRAdres = new TFRAdres(TabGeneral);
    FFRAdres->setObjectName(QStringLiteral("EHR_FFRAdres"));
    ENik = edit(TabGeneral, "ENik", "idnuser");
    auto *general = new QVBoxLayout(TabGeneral);
    general->addWidget(FRDaneHR);
    auto *nikForm = new QFormLayout;
    AddFormRow(nikForm, QStringLiteral("NI&K:"), ENik);
    general->addLayout(nikForm);
    general->addWidget(FFRAdres);
    general->addStretch();

    // " Dodatkowe ": the card's flags and service data, the counterparty.
    TabDodatkowe = new QWidget;
    TabDodatkowe->setObjectName(QStringLiteral("TabDodatkowe"));
    CBNieaktywny = checkBox(TabDodatkowe, "CBNieaktywny", QStringLiteral("Karta nieaktywna"), "nieaktywny");
    CBNiewidoczna = checkBox(TabDodatkowe, "CBNiewidoczna", QStringLiteral("Osoba niewidoczna w książce adresowej"),
                             "niewidoczna_w_HR");
    CBPracownik = checkBox(TabDodatkowe, "CBPracownik", QStringLiteral("Z naszej firmy"), "pracownik");
    CBKorespondencja = checkBox(TabDodatkowe, "CBKorespondencja", QStringLiteral("Korespondencja"), "korespondencja");
    CBReprezentant = checkBox(TabDodatkowe, "CBReprezentant", QStringLiteral("Reprezentant firmy"), "reprezentant");
    EPriorytet = edit(TabDodatkowe, "EPriorytet", "priorytet");
    MUwagi = new TDBMemo(TabDodatkowe);
    MUwagi->setObjectName(QStringLiteral("MUwagi"));
    MUwagi->SetDataSource(DS);
    MUwagi->SetDataField(QStringLiteral("uwagi_poufne"));
    // Room for four lines of text: with a font height of 16 pixels the memo is at least 64 pixels
    // high.
    MUwagi->setMinimumHeight(MUwagi->fontMetrics().height() * 4);
    EStawka = edit(TabDodatkowe, "EStawka", "stawka_h");
    EStanowisko = edit(TabDodatkowe, "EStanowisko", "stanowisko");
    EDzial = edit(TabDodatkowe, "EDzial", "dzial");
    // The working department is not typed in; the button beside it writes the field from the
    // dictionary.
    EDzial->SetReadOnly(true);
    BtnDzial = new QPushButton(QStringLiteral("Nazwa rob. działu"), TabDodatkowe);
    BtnDzial->setObjectName(QStringLiteral("BtnDzial"));
    ENazwaDzialu = edit(TabDodatkowe, "ENazwaDzialu", "nazwa_dzialu");
    FRKontrGUID = new TFRKontrGUID(TabDodatkowe);
    auto *flags = new QHBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(CBNieaktywny), static_cast<QWidget *>(CBNiewidoczna),
                       static_cast<QWidget *>(CBPracownik)})
        flags->addWidget(w);
    flags->addStretch();
    auto *extra = new QFormLayout;
    auto *correspondence = new QHBoxLayout;
    correspondence->addWidget(CBKorespondencja);
    correspondence->addWidget(CBReprezentant);
    correspondence->addStretch();
    extra->addRow(correspondence);
    AddFormRow(extra, QStringLiteral("&Priorytet:"), EPriorytet);
    AddFormRow(extra, QStringLiteral("&Zakres zadań:"), MUwagi);
    AddFormRow(extra, QStringLiteral("&Stawka godz.:"), EStawka);
    AddFormRow(extra, QStringLiteral("S&tanowisko:"), EStanowisko);
    // The edit and its button must share one form row, so they sit in a container. EDzial is
    // passed to the row separately, because the container is not the control the label stands for.
    auto *department = new QWidget(TabDodatkowe);
    auto *departmentRow = new QHBoxLayout(department);
    departmentRow->setContentsMargins(0, 0, 0, 0);
    departmentRow->addWidget(EDzial, 1);
    departmentRow->addWidget(BtnDzial);
    AddFormRow(extra, QStringLiteral("Dział &roboczy:"), department, EDzial);
    AddFormRow(extra, QStringLiteral("Dział s&łużbowy:"), ENazwaDzialu);
    auto *more = new QVBoxLayout(TabDodatkowe);
    more->addLayout(flags);
    more->addLayout(extra);
    more->addStretch();
    more->addWidget(FRKontrGUID);
    // The page was made without a parent; addTab makes the tab widget its owner.
    PageControl->addTab(TabDodatkowe, QStringLiteral(" Dodatkowe "));

    // Contacts, the hidden tabs of personal and business contacts, the
    // address tabs and the sizes box.
    TabKontakty = new QWidget;
    TabKontakty->setObjectName(QStringLiteral("TabKontakty"));
    FRPimAdr = new TFRPimAdr(TabKontakty);
    (new QVBoxLayout(TabKontakty))->addWidget(FRPimAdr);
    PageControl->addTab(TabKontakty, QStringLiteral("Kontakty"));
    // The pages the editor keeps hidden are made but not put among the tabs,
    // so that they do not widen the editor.
    TabKontaktyOsobiste = new QWidget(this);
    TabKontaktyOsobiste->hide();
    TabKontaktySluzbowe = new QWidget(this);
    TabKontaktySluzbowe->hide();
    TabDaneAdresowe = new QWidget(this);
    TabDaneAdresowe->hide();
    TabDaneAdresowe->setObjectName(QStringLiteral("TabDaneAdresowe"));
    auto *addressTabs = new QTabWidget(TabDaneAdresowe);
    (new QVBoxLayout(TabDaneAdresowe))->addWidget(addressTabs);
    // Makes one page with its own address frame and returns the frame, not the page, because
    // BindData later sets the properties of each frame separately.
    const auto addressTab = [addressTabs](const char *name, const QString &caption) {
        auto *page = new QWidget;
        auto *frame = new TFRAdres(page);
        frame->setObjectName(QString::fromLatin1(name));
        auto *l = new QVBoxLayout(page);
        l->addWidget(frame);
        l->addStretch();
        addressTabs->addTab(page, caption);
        return frame;
    };
    FFRAdresZam = addressTab("FFRAdres_ADR_ZAM", QStringLiteral(" Adres domowy "));
    FFRAdresMel = addressTab("FFRAdres_ADR_MEL", QStringLiteral(" Adres zameldowania "));
    FFRAdresKor = addressTab("FFRAdres_ADR_KOR", QStringLiteral(" Adres korespondencji "));
    TabAdresy = new QWidget(this);
    TabAdresy->hide();
    // BindData hides this box and gives it another title, but the frame inside still loads the
    // person's sizes and takes part in ApplyUpdates.
    BoxAntropometria = new QGroupBox(QStringLiteral("Dane antropometryczne"), TabDodatkowe);
    FROsobyInfo = new TFROsobyInfo(BoxAntropometria);
    (new QVBoxLayout(BoxAntropometria))->addWidget(FROsobyInfo);
    more->addWidget(BoxAntropometria);

    // The vCard exchange.
    ActionLoadVCard = new QAction(QStringLiteral("&Wczytaj z pliku VCF..."), this);
    ActionLoadVCard->setObjectName(QStringLiteral("ActionLoadVCard"));
    ActionSaveVCard = new QAction(QStringLiteral("Zapisz &jako plik VCF..."), this);
    ActionSaveVCard->setObjectName(QStringLiteral("ActionSaveVCard"));
    // The two actions go before the first entry, which moves to position 2, and the separator is
    // put in front of it: a menu of X becomes Load, Save, separator, X. In an empty menu value()
    // gives null and the entries are appended in the same order.
    MenuPlik->insertActions(MenuPlik->actions().value(0), {ActionLoadVCard, ActionSaveVCard});
    MenuPlik->insertSeparator(MenuPlik->actions().value(2));
    connect(ActionLoadVCard, &QAction::triggered, this, [this] { Guarded([this] { loadVCard(); }); });
    // Files are attached to records by the documents module, which this
    // program does not have yet: the action says so rather than doing nothing.
    ActionAttach = new QAction(QStringLiteral("Załącznik"), this);
    ActionAttach->setObjectName(QStringLiteral("ActionAttach"));
    MenuDane->addAction(ActionAttach);
    connect(ActionAttach, &QAction::triggered, this, [this] { Guarded([this] { attach(); }); });
    connect(ActionSaveVCard, &QAction::triggered, this, [this] { Guarded([this] { saveVCard(); }); });
    // These two commands arrive in ExecutePresent, which leads to the same methods as the menu
    // actions.
    SetPresentSupported(vptLoad, true);
    SetPresentSupported(vptSaveAs, true);
    SetPresentEnabled(vptLoad, true);
    SetPresentEnabled(vptSaveAs, true);
    PageControl->setAcceptDrops(true);
    // The drag and drop handlers belong to the window, so it must accept drops itself as well as
    // the page control.
    setAcceptDrops(true);

    // The dataset and field are looked up at the click, not when the button is connected, since
    // the constructor runs before any person is bound. With no open dataset, no such field or no
    // dictionary place the click does nothing.
    connect(BtnDzial, &QPushButton::clicked, this, [this] {
        Guarded([this] {
            TDataSet *ds = DS->DataSet();
            TField *field = ds && ds->Active() ? ds->FindField(QStringLiteral("dzial")) : nullptr;
            if (TDBPlacesSlowniki *place = PlaceSlowniki(DepartmentsPlace); place && field)
                place->GUI_ChoiceForField(field, QString());
        });
    });
    // The clicked signal comes from the user's click and not from a state set in code, which is
    // why BindData also calls updatePriority.
    for (TDBInstantCheckBox *c : {CBKorespondencja, CBReprezentant})
        connect(c, &QCheckBox::clicked, this, [this] { updatePriority(); });
    resize(720, 560);
}

TEHR::~TEHR()
{
    // Person lists and the logged person's values follow the change.
    try {
        // Sent whether or not anything was saved. An exception leaving a destructor would end the
        // program, so a failing listener is silenced here.
        Places().Broadcast(this, PlacesOsobaRecChanged);
    } catch (...) {}
}

// Null when there is no shell or it is of another kind; callers pass the result on as it is.
TShellEHR *TEHR::personShell() const { return dynamic_cast<TShellEHR *>(Shell()); }

// The caption is set here, after the base class has prepared the record, because it names the
// counterparty found in the shell's dataset.
void TEHR::PrepareData(const Variant &Key, int Mode)
{
    TEData::PrepareData(Key, Mode);
    SetBrowseShellOverride(personShell());
    SetDisplayField(QStringLiteral("NazwiskoImie"));
    // Without the counterparty place the caption from the constructor stays. With it, a person who
    // has no KontrGUID gets the new caption with nothing after the colon.
    if (TDBPlacesKontrahent *kontrah = PlaceKontrahent()) {
        TDataSet *ds = Shell() ? Shell()->GetDataSet() : nullptr;
        const TField *key = ds && ds->Active() ? ds->FindField(QStringLiteral("KontrGUID")) : nullptr;
        QString name;
        if (key && !key->AsString().isEmpty())
            kontrah->GetKeyDisplayText(key->Value(), name);
        SetCaption(QStringLiteral("Osoby (grupy) dla :  %1").arg(name));
    }
}

// Repeats for the bound record what the constructor could not know: the dataset, the person's GUID
// and the user's rights. The base class binds first, as DS is read right after it.
void TEHR::BindData()
{
    TEData::BindData();
    TShellEHR *shell = personShell();
    TDataSet *ds = DS->DataSet();
    // Hides the control alone; the flag's value in the record is left as it is.
    CBNiewidoczna->setVisible(userLevel(InvisibleRight) > 0);
    FRDaneHR->Bind(shell);
    FRKontrGUID->Bind(ds, QStringLiteral("KontrGUID"), QStringLiteral("KontrNazwa"));
    SetDisplayField(QStringLiteral("Nazwisko"));
    SetDisplayField(QStringLiteral("NazwiskoImie"));
    // This frame on the general tab is given just the country field of the home address, and is
    // then hidden.
    TAdresCtrlProps country;
    country.KrajField = QStringLiteral("AZAM_Kraj");
    country.ShowKraj = true;
    country.DataSet = ds;
    FFRAdres->SetProps(country);
    FFRAdres->setVisible(false);
    // The three frames work on the same dataset; the prefix tells which group of the person's
    // address columns a frame uses, as in AZAM_Kraj above.
    FFRAdresZam->SetProps(PersonAddressProps(QStringLiteral("AZAM_"), ds, QStringLiteral(" Adres zamieszkania ")));
    FFRAdresMel->SetProps(PersonAddressProps(QStringLiteral("AMEL_"), ds, QStringLiteral("Adres zameldowania")));
    FFRAdresKor->SetProps(PersonAddressProps(QStringLiteral("AKOR_"), ds, QStringLiteral(" Adres do korespondencji ")));
    // Stays empty when no dataset is open, and the outside accounts are then not read.
    const QString guid = ds && ds->Active() ? ds->FieldByName(QStringLiteral("GUID"))->AsString() : QString();
    const bool secure = userLevel(SecureDataRight) > 0;
    // Hiding the tab would still load the contacts, so without the right the frame is not given
    // the person's GUID at all.
    if (secure)
        FRPimAdr->Bind(QStringLiteral("O"), guid, QString());
    const TField *userType = ds && ds->Active() ? ds->FindField(QStringLiteral("User_Type")) : nullptr;
    // The login can be edited for User_Type 0 or when the field is not there; a User_Type of 1,
    // for example, disables it.
    ENik->setEnabled(!userType || userType->AsInteger() == 0);
    FROsobyInfo->SetBasicVisible(false);
    FROsobyInfo->Bind(shell);
    FROsobyInfo->LoadSizes(guid);
    // The person's accounts of outside services (their box is kept hidden).
    if (TDHR *hr = DHR(); hr && !guid.isEmpty())
        try {
            // A failure here is reported and no more, so the rest of the binding, including the
            // hiding of tabs below, still runs.
            hr->OpenUserAccounts(guid);
        } catch (const std::exception &e) {
            ShowErrorText(QStringLiteral("Nie można odczytać kont użytkownika osoby."), QString::fromUtf8(e.what()));
        }
    BoxAntropometria->setVisible(false);
    BoxAntropometria->setTitle(QStringLiteral("Cechy osób"));
    updatePriority();
    // Of these four pages only TabKontakty was put among the tabs, so it is the one this loop
    // shows or hides.
    for (QWidget *tab : {TabKontakty, TabKontaktyOsobiste, TabKontaktySluzbowe, TabDaneAdresowe})
        showTab(PageControl, tab, secure);
    FRDaneHR->SetShortForm();
    // These three pages are to stay out of view whatever the right is, so their calls come after
    // the loop.
    showTab(PageControl, TabKontaktyOsobiste, false);
    showTab(PageControl, TabKontaktySluzbowe, false);
    showTab(PageControl, TabDaneAdresowe, false);
}

void TEHR::attach() { ScreenMessage(AttachUnavailableMessage); }

// Priority applies to correspondence, so the edit is open only while that box is ticked. Unticking
// disables the edit but does not clear the stored priority.
void TEHR::updatePriority() { EPriorytet->setEnabled(CBKorespondencja->isChecked()); }

// Saves in two steps: the person's record through the base class, then the sizes. If the first
// fails, the sizes are not tried.
bool TEHR::ApplyUpdates()
{
    if (!TEData::ApplyUpdates())
        return false;
    if (!FROsobyInfo->Apply()) {
        // The record itself has been applied by now and is not taken back. Clearing AgreeClose
        // refuses the closing, so the user can correct the sizes and save again.
        AgreeClose = false;
        return false;
    }
    return true;
}

void TEHR::ExecutePresent(QObject *Sender, TGUIPresentType Type)
{
    if (Type == vptLoad)
        loadVCard();
    else if (Type == vptSaveAs)
        saveVCard();
    else
        TEData::ExecutePresent(Sender, Type);
}

// Cancelling the dialog leaves both remembered names alone. A chosen name is kept for loading and
// saving alike, even if the import then fails, so the next save offers the file last picked.
void TEHR::loadVCard()
{
    QString name = OpenFileName;
    if (!Screen().FileDialogs().OpenFileDialog(name, QStringLiteral("*.vcf"), VCardFilter))
        return;
    OpenFileName = name;
    SaveFileName = name;
    ImportVCard(name);
}

// The first save offers "nowy.vcf" unless a card was loaded before; later ones offer the last name
// picked in either dialog.
void TEHR::saveVCard()
{
    QString name = SaveFileName;
    if (!Screen().FileDialogs().SaveFileDialog(name, QStringLiteral("*.vcf"), VCardFilter))
        return;
    SaveFileName = name;
    OpenFileName = name;
    ExportVCard(name);
}

// Fills the dataset's fields but does not apply them; that is left to the editor's save. It also
// returns false, without a message, when no dataset is open.
bool TEHR::ImportVCard(const QString &FileName)
{
    // A dropped file comes from another program's window, so the editor is brought forward before
    // any message or question appears.
    activateWindow();
    raise();
    QString reason;
    // The file is read before the question, so the user is not asked about a file that cannot be
    // used. This also means m_card has been touched even when the answer is no.
    if (!LoadVCardFile(m_card, FileName, &reason)) {
        ShowErrorText(NotVCardMessage, reason);
        return false;
    }
    if (!ScreenQuestion(ImportVCardQuestion, true))
        return false;
    TDataSet *ds = DS->DataSet();
    if (!ds || !ds->Active())
        return false;
    VCardToPerson(m_card, ds, PersonVCardLookups());
    return true;
}

bool TEHR::ExportVCard(const QString &FileName)
{
    TDataSet *ds = DS->DataSet();
    if (!ds || !ds->Active())
        return false;
    // Values still being edited are posted first, so that the card is built from what the user has
    // entered.
    if (ds->State() == dsEdit || ds->State() == dsInsert)
        ds->Post();
    PersonToVCard(ds, m_card, PersonVCardLookups());
    if (!SaveVCardFile(m_card, FileName)) {
        ShowErrorText(QStringLiteral("Nie można zapisać pliku %1").arg(FileName));
        return false;
    }
    return true;
}

// Looks no further than the presence of links; whether the first one is a local file is decided at
// the drop.
void TEHR::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TEHR::dropEvent(QDropEvent *event)
{
    // One person takes one card: of three files dropped together the first is imported and the
    // other two are ignored.
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    // Accepted before the import, which may stop at a question to the user.
    event->acceptProposedAction();
    const QString name = urls.first().toLocalFile();
    Guarded([this, name] { ImportVCard(name); });
}

bool ExecutePersonEditor(TShellEHR *Shell, const Variant &Key)
{
    TEHR editor;
    editor.Execute(Key, TEData::ModeEdit, Shell);
    // Success is read from the shell, not from Execute: an apply that succeeded with 0 rows gives
    // false, and so does a null shell. The result is worked out before the editor is destroyed and
    // sends its broadcast.
    return Shell && Shell->ApplySucceeded && Shell->AppliedTotal > 0;
}
