/*
 * Shows an open VAT register as documents with their lines, and prints from it. ShowVatRegisters
 * and ShowSideVatRegister settle the register and the filter, ShowRegister opens it, and Make lays
 * the window over its datasets. A data link on the documents calls showLinesOfCurrent, which
 * stores the current GUID in m_current; the filter on the lines compares each line with it. The
 * window borrows the register, so it has to be destroyed before the register is cleared.
 */
#include "tax/windows/registers/FDBC_Rejestry_Deklaracje.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "core/DateTime.h"
#include "core/FormatFloat.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "dialogs/EDBChoice.h"
#include "grids/DBReportService.h"
#include "grids/F_GridList.h"
#include "grids/JDBGrid.h"
#include "services/PresentRep.h"
#include "services/ScreenApplication.h"
#include "services/screen/ValueDialogs.h"
#include "settings/RegKelt.h"
#include "ui/AlignLayout.h"
#include "ui/Panel.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

using namespace Qt::StringLiterals;

namespace {

// Calls back when the documents' current row changes.
class TCurrentRowLink : public TDataLink {
public:
    std::function<void()> OnChange;

protected:
    void RecordChanged(TField *field) override
    {
        // A null field means the record as a whole changed; a change of a single field arrives
        // with that field and is passed over.
        if (!field && OnChange)
            OnChange();
    }
};

const QString SalesRegisterGroup = u"FK\\Rejestr_Sprzedaży"_s;

bool setting(const QString &key, bool fallback)
{
    IRegKelt *settings = RegKelt();
    return settings ? settings->ReadBool(key, fallback, SalesRegisterGroup) : fallback;
}

// The sums of the documents' amounts under their columns; a zero sum shows nothing.
QString columnSum(TDataSet *ds, TField *field)
{
    static const QStringList summed = {
        u"Brutto"_s,     u"Netto"_s, u"Vat"_s, u"vat_bez_odliczenia_paliwo"_s, u"vat_bez_odliczenia_pojazd"_s,
        u"bezodliczen"_s};
    // A column outside the list, or a closed dataset, gets an empty text and no walk through the
    // rows.
    if (!ds || !field || !summed.contains(field->FieldName()) || !ds->Active())
        return QString();
    Currency sum = 0;
    // The sum moves the dataset's own cursor, so the user's row is marked first and the controls
    // are disabled to keep the grid from following the walk.
    const TBookmark mark = ds->GetBookmark();
    ds->DisableControls();
    for (ds->First(); !ds->Eof(); ds->Next())
        sum += field->AsCurrency();
    ds->GotoBookmark(mark);
    // Enabled only after the bookmark is restored, so the controls wake on the row they left.
    ds->EnableControls();
    // The empty third section of the format is what blanks a zero; -1234.5 takes the second
    // section and keeps its minus sign and two decimals.
    return FormatCurr(u"###,##0.00;-###,##0.00;"_s, sum);
}

}   // namespace

TFDBC_Rejestry_Deklaracje::TFDBC_Rejestry_Deklaracje(TVatRegister *Register, QWidget *owner)
    : TFDBChild(owner),
      m_register(Register)
{
    setObjectName(u"FDBC_Rejestry_Deklaracje"_s);
    // The lines of the current document under the documents.
    m_linesSource = new TDataSource(Components());
    m_linesSource->SetDataSet(Register->Lines());
    GLPozycje = new TGridList(PanelTop);
    GLPozycje->setObjectName(u"GLPozycje"_s);
    GLPozycje->SetOption(dgEditing, false);
    GLPozycje->SetDataSource(m_linesSource);
    GLPozycje->setMinimumHeight(fontMetrics().height() * 6);
    GLPozycje->setMaximumHeight(fontMetrics().height() * 8);
    SetControlAlign(GLPozycje, alBottom);
    // A line passes when its IdnOper equals the GUID kept in m_current; if the field is missing,
    // no line passes. The callback reads m_current at the time of filtering, so a new value needs
    // the filter to be run again.
    Register->Lines()->OnFilterRecord = [this](TDataSet *ds, bool &accept) {
        TField *key = ds->FindField(u"IdnOper"_s);
        accept = key && key->AsString() == m_current;
    };
    Register->Lines()->SetFiltered(true);

    ActionVatPlus = new QAction(u"Vat +"_s, this);
    ActionVatPlus->setObjectName(u"ActionVatPlus"_s);
    ActionVatPlus->setCheckable(true);
    connect(ActionVatPlus, &QAction::toggled, this, [this](bool on) { showVatPlus(on); });
    ActionRefresh = new QAction(u"Odśwież"_s, this);
    ActionRefresh->setObjectName(u"ActionRefreshRV"_s);
    ActionRefresh->setShortcut(QKeySequence(Qt::Key_F5));
    // Limits F5 to this window and its child widgets. It works because the action is also added to
    // the window itself by addAction at the end of the constructor.
    ActionRefresh->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(ActionRefresh, &QAction::triggered, this, [this] {
        try {
            m_register->Refresh();
            // The column visibility and the lines are set again, since the reread may change the
            // fields and the current document.
            showVatPlus(ActionVatPlus->isChecked());
            showLinesOfCurrent();
        } catch (const Exception &e) {
            ScreenError(e.Message());
        }
    });
    MenuWydruki = new QMenu(u"Wydruki"_s, this);
    MenuWydruki->setObjectName(u"MenuWydruki"_s);
    // Read once for each window, so a changed setting shows in the next one opened. Without a
    // settings service archival printouts stay out of the menu.
    const bool archival = setting(u"Pokazuj wydruki rejestrvat dla 2010"_s, false);
    for (const TVatRegisterPrint &print : VatRegisterPrints()) {
        if (print.Archival && !archival)
            continue;
        QAction *entry = MenuWydruki->addAction(print.Caption);
        entry->setObjectName(u"ActionRV%1"_s.arg(print.Code));
        const int code = print.Code;
        // The entry keeps just the code, and RunPrint looks the printout up again, so no reference
        // into the list outlives the loop.
        connect(entry, &QAction::triggered, this, [this, code] { RunPrint(code, pmPreview); });
    }
    MenuDane->addAction(ActionRefresh);
    MenuDane->addAction(ActionVatPlus);
    MenuDane->addMenu(MenuWydruki);
    // The register opens as a window of its own: "Dane" with its printouts
    // stands in the window's menu bar after "Plik", as it stands in the main
    // window's bar for the registers shown there.
    MenuPlik->removeAction(MenuDane->menuAction());
    // value(1) gives null when the bar has fewer than two entries, and insertMenu then appends the
    // menu at the end.
    MenuBar->insertMenu(MenuBar->actions().value(1), MenuDane);
    FGL->PopupMenuGrid->addAction(ActionVatPlus);
    FGL->PopupMenuGrid->addMenu(MenuWydruki);
    addAction(ActionRefresh);
}

TFDBC_Rejestry_Deklaracje::~TFDBC_Rejestry_Deklaracje()
{
    // The filter captured this window but is stored in the register's dataset, which lives on.
    // Left in place, it would be called on a destroyed object at the next filtering.
    if (m_register && m_register->Lines())
        m_register->Lines()->OnFilterRecord = nullptr;
}

std::unique_ptr<TFDBC_Rejestry_Deklaracje> TFDBC_Rejestry_Deklaracje::Make(TVatRegister *Register,
                                                                           const QString &Caption)
{
    // The static_cast relies on the factory lambda, which creates this very class.
    std::unique_ptr<TFDBC_Rejestry_Deklaracje> window(static_cast<TFDBC_Rejestry_Deklaracje *>(CreateBrowseWindow(
        WindowKey, Register->Documents()->GetDataSet(), [Register] { return new TFDBC_Rejestry_Deklaracje(Register); },
        bmClose, false, Register->Documents())));
    window->SetStoreKey(u"FDBC_Rejestry_Deklaracje"_s);
    window->resize(1000, 600);
    window->SetSysId(WindowKey);
    window->SetTitle(Caption);
    TDataSet *docs = Register->Documents()->GetDataSet();
    // The dataset is captured as a bare pointer, which holds because the register outlives the
    // window.
    window->GL->SetColumnSummaries([docs](TField *field) { return columnSum(docs, field); });
    auto link = std::make_unique<TCurrentRowLink>();
    // The window owns the link through m_link, so the bare pointer to the window does not outlast
    // it.
    link->OnChange = [w = window.get()] { w->showLinesOfCurrent(); };
    link->SetDataSource(window->DS);
    window->m_link = std::move(link);
    // The action starts unchecked and toggled is emitted only on a change, so the first hiding of
    // the columns is asked for here.
    window->showVatPlus(false);
    window->showLinesOfCurrent();
    return window;
}

void TFDBC_Rejestry_Deklaracje::showLinesOfCurrent()
{
    TDataSet *docs = m_register->Documents()->GetDataSet();
    // A closed or empty dataset gives an empty GUID, and the filter then hides the lines of real
    // documents.
    TField *key = docs && docs->Active() && !docs->IsEmpty() ? docs->FindField(u"GUID"_s) : nullptr;
    const QString current = key ? key->AsString() : QString();
    TClientDataSet *lines = m_register->Lines();
    // For the same document the filter's result stands, and closed lines cannot be filtered; in
    // both cases noting the key is enough.
    if (current == m_current || !lines->Active()) {
        m_current = current;
        return;
    }
    m_current = current;
    // Switching the filter off and on makes the dataset test its lines again. m_current has to be
    // set before this, or the lines of the previous document would pass.
    lines->SetFiltered(false);
    lines->SetFiltered(true);
}

void TFDBC_Rejestry_Deklaracje::showVatPlus(bool on)
{
    TDataSet *docs = m_register->Documents()->GetDataSet();
    if (!docs || !docs->Active())
        return;
    // A column that the documents do not have is passed over, so the same code serves registers
    // without it.
    for (const char *name : {"bezodliczen", "vat_bez_odliczenia_paliwo", "vat_bez_odliczenia_pojazd"})
        if (TField *f = docs->FindField(QString::fromLatin1(name)))
            f->SetVisible(on);
}

bool TFDBC_Rejestry_Deklaracje::RunPrint(int Code, TPresentMode Mode, const QString &FileName)
{
    const TVatRegisterPrint *print = VatRegisterPrint(Code);
    if (!print)
        return false;
    try {
        // A printout without an action key is the grid itself, which needs no presenter and no
        // conditions.
        if (print->ActionKey.isEmpty())
            return DBReportService()->PrintGrid(u"FDBC_Rejestry_Deklaracje"_s, GL, Mode, FileName, this, Title(),
                                                QString());
        // The register's scenario through its presenter, over the shell of
        // the printout's statement; the conditions travel as its text.
        std::unique_ptr<IPresentRep> presenter = NewPresentRep(PresentRepVatRegister);
        if (!presenter) {
            ScreenInfo(PresentRepMissingMessage);
            return false;
        }
        // The request's text is split at ";" and line breaks: the conditions
        // travel as one line, " | " between them.
        QStringList conditions = m_register->Conditions().Description();
        // For example "A;B" becomes "A,B"; left as it was, "B" would be cut off from V_Filtr and
        // read as a parameter of its own.
        for (QString &c : conditions)
            c.replace(u';', u',').replace(u'\r', u' ').replace(u'\n', u' ');
        QString params = u"V_Filtr="_s + conditions.join(u" | "_s);
        QString base;
        if (Mode == pmPDF && !FileName.isEmpty()) {
            // For /tmp/rej.pdf the base is "rej" and the folder /tmp, and the presenter writes
            // rej_p1.pdf there.
            const QFileInfo file(FileName);
            base = file.completeBaseName();
            // Both values go into one arg call, so a "%1" or "%2" inside the path is not taken for
            // a placeholder.
            params += u";PrintMode=PDF;OutputPath=%1;ExportFilename=%2"_s.arg(file.absolutePath(), base);
            // QFile::rename does not overwrite, so an earlier file of that name has to go before
            // the new one can take it.
            QFile::remove(FileName);
        }
        const bool done = presenter->PresentForShell(print->ReportName, m_register->PrintShell(print->ActionKey), Mode,
                                                     print->Extra.isEmpty() ? Variant() : Variant(print->Extra),
                                                     Variant(Title()), params);
        // A file named by the caller: the presenter writes "<name>_p<n>.pdf"
        // beside it (n its section), which takes the caller's name.
        if (done && !base.isEmpty()) {
            const QDir folder = QFileInfo(FileName).absoluteDir();
            // Sorted by name, and the first match is renamed: with rej_p1.pdf and rej_p2.pdf, the
            // first becomes rej.pdf and the second stays.
            const QStringList written = folder.entryList({base + u"_p*.pdf"_s}, QDir::Files, QDir::Name);
            if (!written.isEmpty())
                QFile::rename(folder.filePath(written.front()), FileName);
        }
        return done;
    } catch (const Exception &e) {
        ScreenError(e.Message());
        return false;
    }
}

void TFDBC_Rejestry_Deklaracje::ShowRegister(const QString &Register, const TVatRegisterFilter &Filter,
                                             const QString &Caption)
{
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection())
        return;
    // Declared outside the try block, so the register outlives the window made inside it and can
    // still be cleared after a failure.
    TVatRegister reg(work->GetConnection());
    try {
        QString message;
        // A false result has two meanings: with a message it is shown as a warning, without one
        // the register had no documents.
        if (!reg.OpenRegister(Register, Filter, &message)) {
            if (!message.isEmpty())
                ScreenWarning(message);
            else
                ScreenInfo(u"Brak danych w zestawie."_s);
            // The return below skips the Clear at the end of the method, so the tables are dropped
            // here.
            reg.Clear();
            return;
        }
        std::unique_ptr<TFDBC_Rejestry_Deklaracje> window = Make(&reg, Caption);
        window->PrepareModalShow();
        window->ShowModal();
        // The window goes first because its destructor still reaches for the register's Lines().
        window.reset();
    } catch (const Exception &e) {
        ScreenError(e.Message());
    }
    // The server's tables of the register go with the window.
    try {
        // Reached after a reported error as well, since the catch above does not return. A failure
        // to drop the tables is kept from the user.
        reg.Clear();
    } catch (const Exception &) {}
}

void ShowVatRegisters()
{
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection())
        return;
    try {
        std::unique_ptr<TClientDataSet> registers = VatRegistersList(work->GetConnection());
        if (registers->IsEmpty()) {
            ScreenInfo(u"Nie zdefiniowano rejestrów VAT."_s);
            return;
        }
        if (!ExecuteDBChoice(u"Rejestry VAT"_s, registers.get(), 640, 360))
            return;
        // The dialog leaves the chosen register as the current row, so its id and name are read
        // from the dataset after it closes.
        const QString id = registers->FieldByName(u"idn"_s)->AsString();
        const QString name = registers->FieldByName(u"nazwa"_s)->AsString();
        const TDateTime today = DateOf(Now());
        TDateTime chosen = today;
        if (!Screen().ValueDialogs().ChooseMonthYear(chosen, u"Rejestr VAT za miesiąc"_s, today))
            return;
        int y = 0, m = 0, d = 0;
        DecodeDate(chosen, y, m, d);
        // The day is replaced by 1: a choice of 17 May asks for the month that starts on 1 May.
        TFDBC_Rejestry_Deklaracje::ShowRegister(id, TVatRegisterFilter::Month(QDate(y, m, 1)), name);
    } catch (const Exception &e) {
        ScreenError(e.Message());
    }
}

void ShowSideVatRegister(bool Sales, const TVatRegisterFilter &Filter)
{
    // The letter goes where ShowVatRegisters passes a register's idn, so both ways lead to the
    // same window.
    TFDBC_Rejestry_Deklaracje::ShowRegister(Sales ? u"S"_s : u"Z"_s, Filter,
                                            Sales ? u"Rejestr VAT sprzedaży"_s : u"Rejestr VAT zakupów"_s);
}
