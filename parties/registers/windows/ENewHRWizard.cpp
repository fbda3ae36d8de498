/*
 * Leads the user through the pages that make a person's card, all of them working on one private
 * row. Prepare inserts that row and binds the frames to it, ActivatePage copies the status
 * switches into it, and leaving the data or the addresses page starts the duplicate search. The
 * outcome is kept in m_found; together with RBChoose it decides, in the summary and in Finish
 * alike, whether the found person or the new row counts. SetArguments has to come before Prepare,
 * because the mode selects pages, captions and starting values.
 */
#include "parties/registers/windows/ENewHRWizard.h"

#include "parties/persons/windows/FRAdres.h"
#include "parties/persons/windows/FRDaneHR.h"
#include "parties/registers/windows/FRKontrGUID.h"

#include "parties/persons/PersonDuplicates.h"
#include "parties/persons/PersonRecord.h"
#include "parties/persons/ShellEHR.h"

#include "records/DBEdit.h"

#include "user/UprawnieniaList.h"

#include "connection/ConnectSupport.h"
#include "connection/WorkConnection.h"
#include "core/DateTime.h"
#include "core/ScopeGuard.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/ErrorReporting.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QVBoxLayout>

#include <iterator>

using namespace Qt::StringLiterals;

namespace {

// A switch key: visible when the key is not defined for the user, or at
// level 1 or 5.
bool switchVisible(const QString &key)
{
    const IUser *user = CurrentUser();
    if (!user)
        return true;
    // Only a TUprawnieniaList can tell an undefined key from a low level. A user object of another
    // class is judged by its level alone, so level 0 hides the switch there.
    if (const auto *rights = dynamic_cast<const TUprawnieniaList *>(user); rights && !rights->HasKey(key))
        return true;
    const int level = user->GetLevel(key);
    return level == 1 || level == 5;
}

// Gives an empty string for a null or closed dataset and for a field it does not have, so a caller
// cannot tell a missing column from an empty value.
QString text(const TDataSet *ds, const char *name)
{
    const TField *f = ds && ds->Active() ? ds->FindField(QString::fromLatin1(name)) : nullptr;
    return f ? f->AsString() : QString();
}

// Skips a field the dataset does not have. The dataset itself must not be null and its row must be
// open for editing, which is why callers put editRow before and postRow after.
void set(TDataSet *ds, const char *name, const Variant &value)
{
    if (TField *f = ds->FindField(QString::fromLatin1(name)))
        f->SetAsVariant(value);
}

// Leaves a row that is already being edited or inserted as it is, so it can be called before any
// write.
void editRow(TDataSet *ds)
{
    if (ds->State() == dsBrowse)
        ds->Edit();
}

// Does nothing in browse state, so repeated calls are harmless.
void postRow(TDataSet *ds)
{
    if (ds->State() == dsEdit || ds->State() == dsInsert)
        ds->Post();
}

// The columns of the found persons' list: caption and field.
constexpr std::pair<const char *, const char *> FoundColumns[] = {
    {"Nazwisko", "Nazwisko"},  {"Imiona", "imiona"},     {"Nazwisko panieńskie", "NazwiskoPanienskie"},
    {"Imię ojca", "ImieOjca"}, {"Adres", "AZAM_Adres"},  {"Imię matki", "ImieMatki"},
    {"PESEL", "NrPesel"},      {"Informacje", "detail"},
};
// Position of the PESEL entry in FoundColumns, counted from 0. It has to move with that entry when
// the table is reordered, and so do the column numbers hidden in Prepare.
constexpr int FoundPeselColumn = 6;

}   // namespace

TENewHRWizard::TENewHRWizard(QWidget *owner) : TEWizardPersist(owner)
{
    setObjectName(u"ENewHRWizard"_s);
    setWindowTitle(WizardCaption);

    // Status.
    QWidget *type = makePage(u"Podaj kryteria dotyczące kreowanej karty osoby ..."_s);
    auto *status = new QGroupBox(u"  Status osoby..."_s, type);
    CBToPracownik = new QCheckBox(u"Pracownik"_s, status);
    CBToPracownik->setObjectName(u"CBToPracownik"_s);
    CBToZleceniobiorca = new QCheckBox(u"Zleceniobiorca"_s, status);
    CBToZleceniobiorca->setObjectName(u"CBToZleceniobiorca"_s);
    CBPracownik = new QCheckBox(u"Z naszej firmy"_s, status);
    CBPracownik->setObjectName(u"CBPracownik"_s);
    auto *statusColumn = new QVBoxLayout(status);
    for (QCheckBox *c : {CBToPracownik, CBToZleceniobiorca, CBPracownik})
        statusColumn->addWidget(c);
    type->layout()->addWidget(status);
    // The pages are added in the order of TPage, because the handlers address them by those
    // numbers: this one is pgType, 0.
    AddPage(type, u"Kryteria wstępne"_s);

    // Names and identification, the counterparty at the bottom.
    QWidget *hr = makePage(u"Podaj podstawowe dane dotyczące osoby (dane personalne)..."_s);
    FRDaneHR = new TFRDaneHR(hr);
    FRDaneHR->OptionFlag = true;
    FRDaneHR->MovePeselToPersonBox();
    FRKontrGUID = new TFRKontrGUID(hr);
    hr->layout()->addWidget(FRDaneHR);
    static_cast<QVBoxLayout *>(hr->layout())->addStretch();
    hr->layout()->addWidget(FRKontrGUID);
    AddPage(hr, u"Podstawowe dane dotyczące osoby ..."_s);

    // Addresses.
    QWidget *addresses = makePage(u"Dane adresowe (zamieszkania, zameldowania i do korespondencji)"_s);
    FFRAdresMEL = new TFRAdres(addresses);
    FFRAdresMEL->setObjectName(u"FFRAdresMEL"_s);
    FFRAdresZAM = new TFRAdres(addresses);
    FFRAdresZAM->setObjectName(u"FFRAdresZAM"_s);
    addresses->layout()->addWidget(FFRAdresMEL);
    static_cast<QVBoxLayout *>(addresses->layout())->addSpacing(16);
    addresses->layout()->addWidget(FFRAdresZAM);
    static_cast<QVBoxLayout *>(addresses->layout())->addStretch();
    AddPage(addresses, u"Dane adresowe"_s);

    // Duplicates.
    QWidget *duplicate = makePage(u"System odnalazł w zasobach osoby o podobnym nazwisku. Wybierz właściwą opcję."_s,
                                  &LDuplicateSubtitle);
    LFound = new QLabel(duplicate);
    GridFound = new QTableWidget(0, int(std::size(FoundColumns)), duplicate);
    GridFound->setObjectName(u"GridFound"_s);
    QStringList captions;
    for (const auto &[caption, field] : FoundColumns)
        captions << QString::fromUtf8(caption);
    GridFound->setHorizontalHeaderLabels(captions);
    GridFound->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridFound->setSelectionMode(QAbstractItemView::SingleSelection);
    GridFound->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridFound->verticalHeader()->hide();
    // Room for five rows and the header.
    GridFound->setMinimumHeight(GridFound->verticalHeader()->defaultSectionSize() * 5 +
                                GridFound->horizontalHeader()->sizeHint().height());
    RBChoose = new QRadioButton(u"Wybieram osobę z listy"_s, duplicate);
    RBChoose->setObjectName(u"RBChoose"_s);
    RBNew = new QRadioButton(u"Nie jest to żadna osoba z listy"_s, duplicate);
    RBNew->setObjectName(u"RBNew"_s);
    RBChoose->setChecked(true);
    for (QWidget *w : {static_cast<QWidget *>(LFound), static_cast<QWidget *>(GridFound),
                       static_cast<QWidget *>(RBChoose), static_cast<QWidget *>(RBNew)})
        duplicate->layout()->addWidget(w);
    // The list can be used only while a person is to be taken from it. RBChoose was checked before
    // this connection was made, and a new table starts enabled, so the two agree from the
    // beginning.
    connect(RBChoose, &QRadioButton::toggled, GridFound, &QWidget::setEnabled);
    // Keeps the dataset's cursor on the grid's current row; the later steps read the chosen person
    // from the cursor, not from the grid.
    connect(GridFound, &QTableWidget::currentCellChanged, this, [this](int row) { ChooseFoundRow(row); });
    AddPage(duplicate, u"Wykryto podobieństwa"_s);

    // The end.
    QWidget *finish = makePage(u"Zakończenie procesu tworzenia karty osoby"_s);
    LSummary = new QLabel(finish);
    LSummary->setObjectName(u"LSummary"_s);
    // Plain text keeps names with characters such as < or & from being read as markup.
    LSummary->setTextFormat(Qt::PlainText);
    LSummary->setWordWrap(true);
    finish->layout()->addWidget(LSummary);
    static_cast<QVBoxLayout *>(finish->layout())->addStretch();
    AddPage(finish, u"Zakończenie"_s);

    // The wizard's own person row and shell.
    m_shellOwned = std::make_unique<TShellEHR>();
    m_shell = m_shellOwned.get();
    m_rowOwned = std::make_unique<TJSQLClientDataSet>();
    m_row = m_rowOwned.get();
    m_row->SetName(u"cdsNewHR"_s);
    m_row->SetSQLConnection(WorkConnection());
    m_shell->Setup(m_row, m_row->GetSQLDataSet(), TPersistentDataSetShell::kkGenerated, u"O"_s, u"GUID"_s);
    m_shell->SetPeselCheck(true);
    // The field is looked up after each opening, so the handler sits on the field object in use
    // even when the dataset is opened again.
    m_row->AfterOpen = [this](TDataSet *ds) {
        if (TField *f = ds->FindField(u"NrPesel"_s))
            f->OnChange = [this](TField *) { peselChanged(); };
    };

    // The own firm: the counterparty of the logged person.
    if (IConnectSupport *work = ConnectSupport(); work && work->GetConnection()) {
        // Without a connection this is skipped and m_ownFirm stays empty; the argument "__" then
        // means no counterparty, just like "_".
        TParams p;
        p.CreateParam(ftString, u"g"_s).SetAsString(LoggedOsobaGUID());
        work->GetString(u"SELECT KontrGUID FROM osoby WHERE GUID = :g"_s, u"KontrGUID"_s, m_ownFirm, &p);
    }
    SetRouteMapVisible(false);
    resize(760, 560);
}

TENewHRWizard::~TENewHRWizard() = default;

// Starts a page with its subtitle on top. The layout is a QVBoxLayout, which the constructor
// relies on when it casts it to add stretches and spacing. A caller that restyles the subtitle
// later gets the label through subtitleLabel.
QWidget *TENewHRWizard::makePage(const QString &subtitle, QLabel **subtitleLabel)
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    auto *label = new QLabel(subtitle, page);
    label->setWordWrap(true);
    column->addWidget(label);
    if (subtitleLabel)
        *subtitleLabel = label;
    return page;
}

void TENewHRWizard::SetArguments(int Mode, const QString &KontrGUID, const QString &Surname, const QString &FatherName,
                                 const QString &MotherName)
{
    m_mode = Mode;
    // The persons' views: "_" all persons (no counterparty), "__" the own
    // firm (its counterparty), else a counterparty.
    m_kontrGUID = KontrGUID == NoKontrah ? QString() : KontrGUID == u"__" ? m_ownFirm : KontrGUID;
    m_surname = Surname;
    m_father = FatherName;
    m_mother = MotherName;
}

bool TENewHRWizard::RunWizard(int Mode, const QString &KontrGUID, const QString &Surname, const QString &FatherName,
                              const QString &MotherName, QString &ResultGUID)
{
    TENewHRWizard wizard;
    wizard.SetArguments(Mode, KontrGUID, Surname, FatherName, MotherName);
    const bool done = wizard.Execute();
    // After a cancelled run the caller's ResultGUID keeps the value it had.
    if (done)
        ResultGUID = wizard.ResultGUID();
    return done;
}

// Sets up a run in a fixed order: pages by mode, the inserted row with its starting values, the
// frames bound to it, then the rights. An employee run starts with pages 0, 1, 2 and 4 enabled,
// the other modes with 1 and 4; page 3 joins only when a search finds somebody. False means that
// the row could not be inserted.
bool TENewHRWizard::Prepare()
{
    SetPageEnabled(pgType, m_mode == nhmEmployee);
    SetPageEnabled(pgDuplicate, false);
    const bool employee = m_mode == nhmEmployee;
    SetPageEnabled(pgAdresy, employee);
    CBToPracownik->setVisible(employee);
    CBToZleceniobiorca->setVisible(employee);
    FFRAdresMEL->setVisible(employee);
    FFRAdresZAM->setVisible(employee);
    FRDaneHR->SetAddressVisible(m_mode == nhmHiddenWithAddress);
    if (m_mode == nhmKontrah) {
        FRDaneHR->SetAdditionalVisible(false);
        FRDaneHR->LPesel->setVisible(false);
        FRDaneHR->EPesel->setVisible(false);
        // The list names the counterparty instead of the PESEL.
        GridFound->horizontalHeaderItem(FoundPeselColumn)->setText(u"Kontrahent"_s);
        // Counted in FoundColumns these are the maiden name, the father's name, the address and
        // the mother's name. Surname, first names, counterparty and details remain.
        for (int column : {2, 3, 4, 5})
            GridFound->setColumnHidden(column, true);
        GridFound->setColumnWidth(FoundPeselColumn, 500);
    }

    // The new row.
    if (!m_shell->EditRecord(Variant(), TPersistentDataSetBrowseShell::saInsert))
        return false;
    editRow(m_row);
    // Outside the employee mode the status page is skipped and ActivatePage leaves this field
    // alone, so it gets its value here. A 1 left in it would make enterDataPage put the own firm
    // on the row.
    if (!employee)
        set(m_row, "ToPracownik", Variant(0));
    if (!m_surname.isEmpty())
        set(m_row, "Nazwisko", Variant(m_surname));
    if (!m_father.isEmpty())
        set(m_row, "ImieOjca", Variant(m_father));
    if (!m_mother.isEmpty())
        set(m_row, "ImieMatki", Variant(m_mother));
    set(m_row, "KontrGUID", Variant(m_kontrGUID));
    postRow(m_row);
    FRDaneHR->Bind(m_shell);
    FRKontrGUID->Bind(m_row, u"KontrGUID"_s, u"KontrNazwa"_s);
    CBPracownik->setChecked(false);

    // Rights.
    CBToZleceniobiorca->setVisible(employee && switchVisible(ContractorRight));
    const bool employeeShown = switchVisible(EmployeeRight);
    CBToPracownik->setVisible(employee && employeeShown);
    // Hiding the box is not enough: in employee mode ActivatePage copies its state into the row,
    // so box and field are cleared together.
    if (!employeeShown) {
        CBToPracownik->setChecked(false);
        editRow(m_row);
        set(m_row, "ToPracownik", Variant(0));
        postRow(m_row);
    }

    // Addresses.
    const QString residenceCaption = m_mode == nhmHiddenWithAddress
        ? u"Adres zamieszkania - (nie wypełniać jeśli jest identyczny z adresem pracownika) "_s
        : u" Adres zamieszkania - można pominąć gdy jest zgodny z adresem zameldowania"_s;
    // The wizard's frames edit the parts; the one-line address is composed.
    TAdresCtrlProps residence = PersonAddressProps(u"AZAM_"_s, m_row, residenceCaption);
    residence.AdresField.clear();
    FFRAdresZAM->SetProps(residence);
    // The addresses page is off in this mode, so the data page's own address box edits the same
    // residence fields.
    if (m_mode == nhmHiddenWithAddress)
        FRDaneHR->SetAddressProps(residence);
    TAdresCtrlProps registration =
        PersonAddressProps(u"AMEL_"_s, m_row, u"Adres zameldowania - należy wypełnić wszystkie pola"_s);
    registration.AdresField.clear();
    FFRAdresMEL->SetProps(registration);
    FRDaneHR->SetAdditionalVisible(employee);
    SetupPageButtons(false);
    return true;
}

// Runs whenever the row's PESEL changes: first the shell's check, then the birth date taken from
// the number if the row has none yet.
void TENewHRWizard::peselChanged()
{
    if (m_inPesel)
        return;
    // A change of the PESEL made further down would call this method again. The flag turns that
    // inner call away, and the rollback restores it on every way out.
    const QScopedValueRollback guard(m_inPesel, true);
    if (m_shell->GetPeselCheck()) {
        m_shell->SetPeselCheck(false);
        // The shell's automatic check is off just while CheckPesel runs; the guard turns it on
        // again at the end of this block, even after an exception.
        const auto back = qScopeGuard([this] { m_shell->SetPeselCheck(true); });
        m_shell->CheckPesel(true);
    }
    const QString pesel = text(m_row, "NrPesel");
    TField *birth = m_row->FindField(u"DataUrodzenia"_s);
    // Only a number of full length is read, and a birth date already in the row is never
    // overwritten.
    if (pesel.size() != 11 || !birth || !birth->IsNull())
        return;
    // Every century the number defines (1800-2299) by its month code.
    const QDate date = PeselBirthDate(pesel);
    // A number beginning with 850312 gives 12 March 1985; one beginning with 052312 gives 12 March
    // 2005, since month 23 is 20 + 3.
    if (date.isValid()) {
        editRow(m_row);
        birth->SetAsDateTime(QDateToDateTime(date));
    } else {
        // The message shows the six date digits. The birth date stays empty and the number is not
        // changed here.
        ShowErrorText(u"'%1' nie jest poprawną datą urodzenia"_s.arg(pesel.left(6)));
    }
}

bool TENewHRWizard::LeaveDataPage()
{
    // Takes the focus off the editor in use, so one that writes its value on leaving does so
    // before the row is posted.
    FRDaneHR->setFocus();
    postRow(m_row);
    // A surname of spaces alone counts as empty.
    if (text(m_row, "Nazwisko").trimmed().isEmpty()) {
        ScreenWarning(EmptySurnameMessage);
        FRDaneHR->ENazwisko->setFocus();
        return false;
    }
    // With the addresses page enabled the search waits until that page is left, so one pass
    // forward searches once. Finding somebody does not hold the user here; it only enables the
    // duplicates page.
    if (!IsPageEnabled(pgAdresy))
        SearchDuplicates();
    return true;
}

bool TENewHRWizard::SearchDuplicates()
{
    postRow(m_row);
    // The new result replaces and frees the one of an earlier search. A null dataset counts as
    // nobody found.
    m_duplicates = OpenPersonDuplicates(text(m_row, "Nazwisko"), text(m_row, "NrPesel"));
    m_found = m_duplicates && !m_duplicates->IsEmpty();
    SetPageEnabled(pgDuplicate, m_found);
    fillFoundList();
    return m_found;
}

void TENewHRWizard::fillFoundList()
{
    // Grid row i has to stand for record i of m_duplicates, because ChooseFoundRow turns the row
    // number straight into a cursor position. Sorting or filtering only one of the two would pick
    // the wrong person.
    GridFound->setRowCount(0);
    if (!m_duplicates)
        return;
    GridFound->setRowCount(m_duplicates->RecordCount());
    int row = 0;
    for (m_duplicates->First(); !m_duplicates->Eof(); m_duplicates->Next(), ++row) {
        int column = 0;
        for (const auto &[caption, field] : FoundColumns) {
            const char *shown = column == FoundPeselColumn && m_mode == nhmKontrah ? "nazwa" : field;
            GridFound->setItem(row, column++, new QTableWidgetItem(text(m_duplicates.get(), shown)));
        }
    }
    // The loop leaves the cursor at the end; this brings it back to the record that matches the
    // row selected below.
    m_duplicates->First();
    GridFound->resizeColumnsToContents();
    // Fitting the columns to their contents has just undone the width given in Prepare.
    if (m_mode == nhmKontrah)
        GridFound->setColumnWidth(FoundPeselColumn, 500);
    if (row > 0)
        GridFound->selectRow(0);
}

// Radio buttons with one parent exclude each other, so checking one clears the other, and the
// toggled signal enables or disables the list.
void TENewHRWizard::SetChooseFound(bool Choose) { (Choose ? RBChoose : RBNew)->setChecked(true); }

void TENewHRWizard::ChooseFoundRow(int Row)
{
    // The grid reports row -1 when it loses its current cell, for instance on being emptied; the
    // cursor then stays where it is.
    if (!m_duplicates || Row < 0 || Row >= m_duplicates->RecordCount())
        return;
    // Counting starts from the first record: row 3 is First and three steps on, the fourth person.
    m_duplicates->First();
    m_duplicates->MoveBy(Row);
}

bool TENewHRWizard::LeaveDuplicatePage()
{
    if (!m_found || !RBChoose->isChecked() || m_mode == nhmEmployee)
        return true;
    const QString chosenKontrah = text(m_duplicates.get(), "kontrGUID");
    // For a run with counterparty A, a found person with A or with none passes and one with B is
    // refused. A run without a counterparty refuses every person who has one.
    if (!chosenKontrah.isEmpty() && chosenKontrah != m_kontrGUID) {
        ScreenMessage(OtherKontrahMessage);
        return false;
    }
    return true;
}

bool TENewHRWizard::NextButtonClick(int index)
{
    switch (index) {
    case pgHR: return LeaveDataPage();
    // The search result is not the answer here: finding nobody must not keep the user on the page.
    case pgAdresy: SearchDuplicates(); return true;
    case pgDuplicate: return LeaveDuplicatePage();
    default: return true;
    }
}

void TENewHRWizard::enterDataPage()
{
    // The user may have come back to change the surname, so the earlier search no longer counts
    // and the duplicates page stays off until the next one.
    m_found = false;
    SetPageEnabled(pgDuplicate, false);
    editRow(m_row);
    // Either flag makes the person one of the own firm, whose counterparty then replaces the
    // wizard's. Unchecking the boxes and entering the page again restores m_kontrGUID.
    const bool ours = text(m_row, "pracownik") == u"1" || text(m_row, "ToPracownik") == u"1";
    set(m_row, "KontrGUID", Variant(ours ? m_ownFirm : m_kontrGUID));
    postRow(m_row);
    FRKontrGUID->setVisible(m_mode == nhmKontrah);
    // Comes after the counterparty has been written, so the name shown belongs to the new value.
    FRKontrGUID->RefreshName();
    FRDaneHR->ENazwisko->setFocus();
}

void TENewHRWizard::ActivatePage()
{
    switch (CurrentPage()) {
    case pgType:
        m_found = false;
        (m_mode == nhmEmployee ? CBToPracownik : CBPracownik)->setFocus();
        break;
    case pgHR:
        // The status page's switches reach the row before it is shown.
        editRow(m_row);
        set(m_row, "pracownik", Variant(CBPracownik->isChecked() ? 1 : 0));
        // The other modes do not show these two boxes, so their state must not reach the row.
        if (m_mode == nhmEmployee) {
            set(m_row, "ToPracownik", Variant(CBToPracownik->isChecked() ? 1 : 0));
            set(m_row, "ToZleceniobiorca", Variant(CBToZleceniobiorca->isChecked() ? 1 : 0));
        }
        postRow(m_row);
        // Has to follow the writes above, because it reads the status flags back from the row to
        // choose the counterparty.
        enterDataPage();
        break;
    case pgAdresy: m_found = false; break;
    case pgDuplicate:
        // The red heading and the count are for modes 0 and 1; in the hidden modes the subtitle
        // keeps its plain look.
        if (m_found && (m_mode == nhmKontrah || m_mode == nhmEmployee)) {
            LDuplicateSubtitle->setStyleSheet(u"color: #b00000; font-weight: bold;"_s);
            LFound->setText(u"%1 Znaleziono pozycji: %2"_s.arg(u"  Odnalezione osoby o podanym w kreatorze nazwisku."_s)
                                .arg(m_duplicates ? m_duplicates->RecordCount() : 0));
            RBNew->setFocus();
        }
        break;
    case pgFinish: fillSummary(); break;
    default: break;
    }
}

void TENewHRWizard::fillSummary()
{
    // The same choice as in Finish, so the user sees the person whose GUID will be returned.
    const TDataSet *shown = m_found && RBChoose->isChecked() ? static_cast<TDataSet *>(m_duplicates.get()) : m_row;
    const QStringList lines = {
        u"  Proces zakładania nowej karty został zakończony."_s,
        QString(),
        u"Nazwisko: "_s + text(shown, "Nazwisko"),
        u"Imiona: "_s + text(shown, "imiona"),
        u"Nazwisko panieńskie: "_s + text(shown, "NazwiskoPanienskie"),
        u"Imię ojca: "_s + text(shown, "ImieOjca"),
        u"Adres zamieszkania: "_s + text(shown, "AZAM_Adres"),
        u"Imię matki: "_s + text(shown, "ImieMatki"),
        u"PESEL: "_s + text(shown, "NrPesel"),
    };
    LSummary->setText(lines.join(u'\n'));
}

bool TENewHRWizard::Finish()
{
    // Taking a found person returns that person's GUID and leaves the wizard's own row unsaved.
    if (m_found && RBChoose->isChecked() && m_duplicates && !m_duplicates->IsEmpty()) {
        m_resultGUID = text(m_duplicates.get(), "GUID");
        // Only a person without a counterparty is bound, and only when the wizard has one to give;
        // an existing binding is not replaced.
        if (m_mode == nhmKontrah && text(m_duplicates.get(), "kontrGUID").isEmpty() && !m_kontrGUID.isEmpty())
            BindPersonToKontrah(m_resultGUID, m_kontrGUID);
        return true;
    }
    if (m_mode == nhmHidden || m_mode == nhmHiddenWithAddress) {
        editRow(m_row);
        set(m_row, "niewidoczna_w_HR", Variant(1));
    }
    postRow(m_row);
    // Read before the save, so the result does not depend on where the dataset stands afterwards.
    const QString guid = text(m_row, "GUID");
    // Both the error count and the shell's flag must report success; otherwise no result is set
    // and the wizard is told that it has not finished.
    if (m_shell->ApplyChanges(-1) != 0 || !m_shell->ApplySucceeded)
        return false;
    m_resultGUID = guid;
    return true;
}
