/*
 * Leads the register's documents through a route of pages: choosing them and their duplicates,
 * making their electronic files, signing them with an outside program and mailing them, or saving
 * them to a folder. The mode given to the constructor decides which pages stay enabled.
 * ActivatePage does the work due on entering a page and NextButtonClick the work due on leaving
 * it, mostly as named steps of m_series, so the order of pages is also the order of those steps.
 * The lists share one shape: a dataset, its data source and a grid whose Checked column picks the
 * rows for the next step.
 */
#include "trade/exports/windows/E_OBJ_Series_Wizard.h"

#include "grids/JDBGrid.h"

#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "mail/ApplicationMailSender.h"
#include "mail/MailManagerPersist.h"
#include "services/AppServices.h"
#include "services/ProgressWizard.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "services/screen/FileDialogs.h"
#include "settings/RegKelt.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Two work folders: this one holds files while they are made, the other serves both signing and
// sending. Each is emptied by its users, so nothing else should be kept there.
const QString SeriesPrnFolder = u"Kelt_Prn"_s;
const QString SeriesSignFolder = u"Kelt_Podpis"_s;

// Without an installed settings service the default is returned, so the callers need no check of
// their own.
QString seriesSetting(const QString &Key, const QString &Default, const QString &SubPath = QString())
{
    return RegKelt() ? RegKelt()->ReadString(Key, Default, SubPath) : Default;
}

// A missing dataset or field gives an empty text, which the callers' toInt turns into 0; a flag
// column absent from the result therefore counts as not set.
QString seriesField(TDataSet *Rows, const QString &Name)
{
    TField *f = Rows ? Rows->FindField(Name) : nullptr;
    return f ? f->AsString() : QString();
}

// A list grid of a page: read-only rows selected whole, Space turning the
// current row's check over.
TGridList *seriesGrid(QWidget *Page, const QString &Name, TDataSource *Source, QObject *Filter)
{
    // The filter is the wizard itself: its eventFilter is what receives the Space key pressed in
    // the grid.
    auto *grid = new TGridList(Page);
    grid->setObjectName(Name);
    grid->SetOption(dgRowSelect, true);
    grid->SetOption(dgEditing, false);
    grid->SetDataSource(Source);
    grid->installEventFilter(Filter);
    return grid;
}

QRadioButton *seriesRadio(QWidget *Box, const QString &Caption, const QString &Name)
{
    auto *radio = new QRadioButton(Caption, Box);
    radio->setObjectName(Name);
    // The box must have its layout already, which is why choicePage sets one at once. Radio
    // buttons with the same parent exclude one another, so each box is one choice.
    Box->layout()->addWidget(radio);
    return radio;
}

// The rows of the dataset with Checked above 0, walked with the position
// kept; Work gets each.
template <typename Work>
void seriesEachChecked(TDataSet *Rows, Work work)
{
    if (!Rows || !Rows->Active() || Rows->IsEmpty())
        return;
    // The guard puts the position back even when Work throws. Work reads the current row, so it
    // must not move the dataset itself.
    const TBookmark mark = Rows->GetBookmark();
    const auto back = qScopeGuard([&] { Rows->GotoBookmark(mark); });
    int n = 0;
    for (Rows->First(); !Rows->Eof(); Rows->Next()) {
        // Counts every row, not only the checked ones, so that it fits a progress bar whose
        // maximum is RecordCount: with checks 1, 0, 1 Work gets 1 and then 3.
        ++n;
        if (Rows->FieldByName(u"Checked"_s)->AsInteger() > 0)
            work(n);
    }
}

}   // namespace

// Builds the pages in the order of the JvWP_ constants. The result of AddPage is not used, and the
// pages are later addressed by those constants, so a new page needs its constant at the same
// place.
TEOBJ_Series_Wizard::TEOBJ_Series_Wizard(int Mode, TDataSet *RegisterRows, QWidget *owner)
    : TEWizardPersist(owner), m_mode(Mode), m_registerRows(RegisterRows),
      m_docsSource(std::make_unique<TDataSource>()), m_dupsSource(std::make_unique<TDataSource>()),
      m_blobSource(std::make_unique<TDataSource>()), m_signSource(std::make_unique<TDataSource>()),
      m_sendSource(std::make_unique<TDataSource>())
{
    setObjectName(u"EOBJ_Series_Wizard"_s);
    SetCaption(u"Wizard obiektów seryjnych"_s);

    const auto listPage = [this](const QString &Name, const QString &Title, const QString &GridName,
                                 TDataSource *Source, TGridList *&Grid) {
        auto *page = new QWidget;
        page->setObjectName(Name);
        auto *l = new QVBoxLayout(page);
        l->addWidget(new QLabel(u"Zaznaczone wiersze (spacja zmienia zaznaczenie):"_s));
        Grid = seriesGrid(page, GridName, Source, this);
        l->addWidget(Grid, 1);
        auto *all = new QAction(u"Zaznacz wszystkie"_s, Grid);
        auto *none = new QAction(u"Odznacz wszystkie"_s, Grid);
        all->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T));
        none->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_U));
        for (QAction *a : {all, none}) {
            // The same two shortcuts exist on each list's grid; confined to the grid that has the
            // focus, they do not clash with one another.
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            Grid->addAction(a);
        }
        Grid->setContextMenuPolicy(Qt::ActionsContextMenu);
        TGridList *grid = Grid;
        // The dataset is asked for at each call, because setList replaces it while the grid stays.
        // After marking, the first row becomes current; the former position is not kept.
        const auto mark = [grid](bool Checked) {
            TDataSet *ds = grid->DataSet();
            if (!ds || !ds->Active() || ds->IsEmpty())
                return;
            for (ds->First(); !ds->Eof(); ds->Next()) {
                ds->Edit();
                ds->FieldByName(u"Checked"_s)->SetAsInteger(Checked ? 1 : 0);
                ds->Post();
            }
            ds->First();
        };
        connect(all, &QAction::triggered, this, [mark] { mark(true); });
        connect(none, &QAction::triggered, this, [mark] { mark(false); });
        return AddPage(page, Title);
    };
    const auto choicePage = [](QWidget *page, const QString &Name) {
        auto *box = new QGroupBox(page);
        box->setObjectName(Name);
        box->setLayout(new QVBoxLayout);
        return box;
    };

    listPage(u"JvWP_Wstaw_Lista"_s, u"Lista dokumentów do wstawienia"_s, u"GridDocuments"_s, m_docsSource.get(),
             GridDocuments);
    listPage(u"JvWP_Wstaw_Duplikaty"_s, u"Czy stworzyć duplikaty?"_s, u"GridDuplicates"_s, m_dupsSource.get(),
             GridDuplicates);

    auto *wstawEnd = new QWidget;
    wstawEnd->setObjectName(u"JvWP_Wstaw_END"_s);
    auto *wl = new QVBoxLayout(wstawEnd);
    QGroupBox *rgWstaw = choicePage(wstawEnd, u"RGWstawEnd"_s);
    RGWstawEnd_Tworz = seriesRadio(rgWstaw, u"Twórz dokumenty"_s, u"RGWstawEnd_Tworz"_s);
    RGWstawEnd_Rezygnuj = seriesRadio(rgWstaw, u"Rezygnuj"_s, u"RGWstawEnd_Rezygnuj"_s);
    RGWstawEnd_Tworz->setChecked(true);
    wl->addWidget(rgWstaw);
    wl->addStretch(1);
    AddPage(wstawEnd, u"Tworzenie dokumentów"_s);

    listPage(u"JvWP_BLOB_Lista"_s, u"Lista dokumenty do generowania w formie elektronicznej"_s, u"GridElectronic"_s,
             m_blobSource.get(), GridElectronic);

    auto *blobEnd = new QWidget;
    blobEnd->setObjectName(u"JvWP_BLOB_END"_s);
    auto *bl = new QVBoxLayout(blobEnd);
    LBlobTitle = new QLabel(u"Dokumenty w formie elektronicznej na serwerze"_s, blobEnd);
    LBlobTitle->setObjectName(u"LBlobTitle"_s);
    QFont bold = LBlobTitle->font();
    bold.setBold(true);
    LBlobTitle->setFont(bold);
    bl->addWidget(LBlobTitle);
    PanelBlobChoice = choicePage(blobEnd, u"RGBlobEnd"_s);
    RGBlobEnd_Podpis = seriesRadio(PanelBlobChoice, u"Podpis elektroniczny dokumentów"_s, u"RGBlobEnd_Podpis"_s);
    RGBlobEnd_Wyslij =
        seriesRadio(PanelBlobChoice, u"Wyślij dokumenty pocztą elektroniczną"_s, u"RGBlobEnd_Wyslij"_s);
    RGBlobEnd_Zapisz = seriesRadio(PanelBlobChoice, u"Zapisz pliki do katalogu"_s, u"RGBlobEnd_Zapisz"_s);
    RGBlobEnd_Rezygnuj = seriesRadio(PanelBlobChoice, u"Rezygnuj"_s, u"RGBlobEnd_Rezygnuj"_s);
    // Set before the toggled signal is connected further down, as the handler uses EPath, which
    // does not exist yet at this point. The buttons for this choice are set when the page is
    // entered.
    RGBlobEnd_Podpis->setChecked(true);
    bl->addWidget(PanelBlobChoice);
    LPath = new QLabel(u"Katalog docelowy:"_s, blobEnd);
    LPath->setObjectName(u"LPath"_s);
    EPath = new QLineEdit(blobEnd);
    EPath->setObjectName(u"EPath"_s);
    LPath->setBuddy(EPath);
    bl->addWidget(LPath);
    bl->addWidget(EPath);
    LLegend = new QLabel(u"Opis budowy drzewa katalogów:\n  %u - Login użytkownika\n  %k - Idn kontrajenta\n"
                         "  %K - Symbol kontrahenta\n  %m - Idn magazynu\n  %M -  Symbol magazynu"_s,
                         blobEnd);
    LLegend->setObjectName(u"LLegend"_s);
    bl->addWidget(LLegend);
    PanelProgress = new QWidget(blobEnd);
    PanelProgress->setObjectName(u"PanelProgress"_s);
    auto *pl = new QVBoxLayout(PanelProgress);
    pl->setContentsMargins(0, 0, 0, 0);
    ProgressBar = new QProgressBar(PanelProgress);
    ProgressBar->setObjectName(u"ProgressBar"_s);
    pl->addWidget(ProgressBar);
    auto *opis = new QLabel(u"Opis:"_s, PanelProgress);
    pl->addWidget(opis);
    LOpis = new QLabel(PanelProgress);
    LOpis->setObjectName(u"LOpis"_s);
    LOpis->setWordWrap(true);
    pl->addWidget(LOpis);
    PanelProgress->hide();
    bl->addWidget(PanelProgress);
    bl->addStretch(1);
    AddPage(blobEnd, u"Dokumenty w formie elektronicznej na serwerze"_s);
    for (QRadioButton *r : {RGBlobEnd_Podpis, RGBlobEnd_Wyslij, RGBlobEnd_Zapisz, RGBlobEnd_Rezygnuj})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            // A change of choice emits toggled twice, once for the button going off and once for
            // the one going on; only the second is acted on.
            if (on)
                blobChoiceChanged();
        });

    listPage(u"JvWP_Podpis_Lista"_s, u"Dokumenty gotowe do podpisu elektronicznego"_s, u"GridSign"_s,
             m_signSource.get(), GridSign);

    auto *podpisEnd = new QWidget;
    podpisEnd->setObjectName(u"JvWP_Podpis_END"_s);
    auto *pel = new QVBoxLayout(podpisEnd);
    QGroupBox *rgPodpis = choicePage(podpisEnd, u"RGPodpisEND"_s);
    RGPodpisEND_Wyslij = seriesRadio(rgPodpis, u"Wyślij dokumenty PDF"_s, u"RGPodpisEND_Wyslij"_s);
    RGPodpisEND_Rezygnuj = seriesRadio(rgPodpis, u"Rezygnuj"_s, u"RGPodpisEND_Rezygnuj"_s);
    RGPodpisEND_Wyslij->setChecked(true);
    pel->addWidget(rgPodpis);
    pel->addStretch(1);
    AddPage(podpisEnd, u"Dokumenty elektroniczne przygotowane do wysyłki"_s);

    listPage(u"JvWP_Wyslij_Lista"_s, u"Lista dokumentów gotowych do wysłania"_s, u"GridSend"_s, m_sendSource.get(),
             GridSend);

    auto *body = new QWidget;
    body->setObjectName(u"JvWP_WyslijSetBody"_s);
    auto *bdl = new QVBoxLayout(body);
    auto *lTemat = new QLabel(u"Temat:"_s, body);
    ETemat = new QLineEdit(body);
    ETemat->setObjectName(u"ETemat"_s);
    lTemat->setBuddy(ETemat);
    auto *lBody = new QLabel(u"Treść:"_s, body);
    MBody = new QPlainTextEdit(body);
    MBody->setObjectName(u"MBody"_s);
    lBody->setBuddy(MBody);
    auto *help = new QPushButton(u"Pomoc"_s, body);
    help->setObjectName(u"ButtonPomoc"_s);
    help->setShortcut(QKeySequence(Qt::Key_F1));
    connect(help, &QPushButton::clicked, this, [] { OpenHelpPage(u"HELP_SeriesMailBody"_s); });
    bdl->addWidget(lTemat);
    bdl->addWidget(ETemat);
    bdl->addWidget(lBody);
    bdl->addWidget(MBody, 1);
    bdl->addWidget(help, 0, Qt::AlignLeft);
    AddPage(body, u"Ustawienie tematu i treści maila"_s);

    auto *sendEnd = new QWidget;
    sendEnd->setObjectName(u"JvWP_Wyslij_END"_s);
    auto *sel = new QVBoxLayout(sendEnd);
    sel->addWidget(new QLabel(u"Wysyłanie dokumentów zostało zakończone."_s, sendEnd));
    sel->addStretch(1);
    AddPage(sendEnd, u"Zakończenie wysyłania"_s);

    // The general button setup comes first, and the pages with needs of their own are set after
    // it.
    SetupPageButtons(true);
    // The pages' long titles take the route map's width; each page shows its own.
    SetRouteMapVisible(false);
    SetPageButtons(JvWP_Wyslij_END, wbFinish);
    // Going on needs Next, while resigning ends the wizard here, so the choice swaps Next for
    // Finish.
    connect(RGWstawEnd_Tworz, &QRadioButton::toggled, this, [this](bool on) {
        SetPageButtons(JvWP_Wstaw_END, on ? (wbNext | wbCancel) : (wbFinish | wbCancel));
    });
    connect(RGPodpisEND_Wyslij, &QRadioButton::toggled, this, [this](bool on) {
        SetPageButtons(JvWP_Podpis_END, on ? (wbNext | wbCancel) : (wbFinish | wbCancel));
    });
    // The first choices were checked before the handlers above were connected, so their buttons
    // have to be set by hand.
    SetPageButtons(JvWP_Wstaw_END, wbNext | wbCancel);
    SetPageButtons(JvWP_Podpis_END, wbNext | wbCancel);
    resize(820, 480);
}

TEOBJ_Series_Wizard::~TEOBJ_Series_Wizard()
{
    // No source may point at a dataset already destroyed, whatever order the members go in.
    for (TDataSource *s : {m_docsSource.get(), m_dupsSource.get(), m_blobSource.get(), m_signSource.get(),
                           m_sendSource.get()})
        s->SetDataSet(nullptr);
}

// Puts a new result into one of the lists. Slot owns the rows and Source only points at them; null
// Rows leave the source detached and the grid empty.
void TEOBJ_Series_Wizard::setList(TGridList *Grid, TDataSource *Source, std::unique_ptr<TClientDataSet> &Slot,
                                  std::unique_ptr<TClientDataSet> Rows,
                                  const QList<std::pair<QString, QString>> &Shown)
{
    Q_UNUSED(Grid)
    Source->SetDataSet(nullptr);
    // The previous dataset is destroyed here, hence the detaching before it.
    Slot = std::move(Rows);
    if (!Slot)
        return;
    // Fields are made writable so that the check can be edited and posted, and hidden so that only
    // the columns listed in Shown appear.
    for (int i = 0; i < Slot->FieldCount(); ++i) {
        Slot->Fields()[i]->SetReadOnly(false);
        Slot->Fields()[i]->SetVisible(false);
    }
    int index = 0;
    // The check takes index 0 when the result has it, and the other columns follow in the order of
    // Shown. A name not found uses up no index, so no gap arises.
    if (TField *f = Slot->FindField(u"Checked"_s)) {
        f->SetDisplayLabel(u"✔"_s);
        f->SetDisplayWidth(3);
        f->SetVisible(true);
        f->SetIndex(index++);
        // Changes only what is displayed; the field keeps its number, and above 0 means checked,
        // as in seriesEachChecked.
        f->OnGetText = [](TField *sender, QString &text, bool) { text = sender->AsInteger() > 0 ? u"✔"_s : QString(); };
    }
    for (const auto &[name, label] : Shown)
        if (TField *f = Slot->FindField(name)) {
            f->SetDisplayLabel(label);
            // The label's length plus 2, but at least 16 for a text and 10 for other types:
            // "Status duplikatu" has 16 characters and gets 18, a text column "Opis" gets 16.
            f->SetDisplayWidth(std::max<int>(int(label.size()) + 2, f->DataType() == ftString ? 16 : 10));
            f->SetVisible(true);
            f->SetIndex(index++);
        }
    Source->SetDataSet(Slot.get());
}

// Starts the series and cuts the route to the mode by disabling pages. An error is shown here and
// returned as false.
bool TEOBJ_Series_Wizard::InitWizard()
{
    try {
        // The series is initialised before the documents are loaded into it or any of its lists is
        // opened.
        m_series.Run(u"Init"_s);
        // "Generowanie PDF (EDI)" takes the register's checked documents
        // too, when there are any; without them it works on the series rows
        // made before and not produced yet.
        bool checked = false;
        if (m_mode == 1 && m_registerRows && m_registerRows->Active() && !m_registerRows->IsEmpty() &&
            m_registerRows->FindField(u"checked"_s)) {
            // The register belongs to the caller, so its position is restored after the search,
            // which ends at the first checked row.
            const TBookmark mark = m_registerRows->GetBookmark();
            for (m_registerRows->First(); !m_registerRows->Eof() && !checked; m_registerRows->Next())
                checked = m_registerRows->FieldByName(u"checked"_s)->AsInteger() == 1;
            m_registerRows->GotoBookmark(mark);
        }
        switch (m_mode) {
        case 0:
            // Mode 0 goes the whole way from the documents to the mail.
            SetPageButtons(JvWP_Wyslij_END, wbFinish | wbCancel);
            loadDocuments();
            break;
        case 1:
            if (checked) {
                loadDocuments();
            } else {
                // With nothing checked there are no documents to choose, so the route begins at
                // the page that creates the series rows.
                SetPageEnabled(JvWP_Wstaw_Lista, false);
                SetPageEnabled(JvWP_Wstaw_Duplikaty, false);
            }
            break;
        case 2:
            // Mode 2 begins at the list to sign: all that makes the files is left out.
            for (int i = JvWP_Wstaw_Lista; i <= JvWP_BLOB_END; ++i)
                SetPageEnabled(i, false);
            break;
        case 3:
            // Mode 3 begins at the list to send, leaving out the signing as well.
            for (int i = JvWP_Wstaw_Lista; i <= JvWP_Podpis_END; ++i)
                SetPageEnabled(i, false);
            break;
        case 4:
            // Mode 4 chooses documents and duplicates and then goes straight to the page that
            // makes the files, where it ends by saving them. The work of the skipped pages is done
            // by enterElectronicPage.
            loadDocuments();
            for (int i : {int(JvWP_Wstaw_END), int(JvWP_BLOB_Lista), int(JvWP_Podpis_Lista), int(JvWP_Podpis_END)})
                SetPageEnabled(i, false);
            SetPageButtons(JvWP_BLOB_END, wbFinish | wbCancel);
            EPath->setText(seriesSetting(EdiFolderKey, QString(), u"Wydruki"_s));
            break;
        default: break;
        }
    } catch (const Exception &e) {
        ScreenError(e.Message());
        return false;
    }
    return true;
}

// Hands the register's rows to the series first and then opens the list made from them; the checks
// the user changes live in m_docs until NextButtonClick writes them.
void TEOBJ_Series_Wizard::loadDocuments()
{
    m_series.LoadDocuments(m_registerRows);
    setList(GridDocuments, m_docsSource.get(), m_docs, m_series.Open(u"Insert.Select"_s),
            {{u"Symbol"_s, u"Kontrah symb"_s},
             {u"Nazwa"_s, u"Kontrah nazwa"_s},
             {u"NrDoc"_s, u"Nr dok."_s},
             {u"DateLog"_s, u"Data log"_s},
             {u"Status"_s, u"Status"_s},
             {u"Duplicate_Status"_s, u"Status duplikatu"_s},
             {u"Descr"_s, u"Opis"_s}});
}

// Does the work of the page being left. False keeps the user on it, which is also the result of
// any error, after it has been shown.
bool TEOBJ_Series_Wizard::NextButtonClick(int index)
{
    try {
        switch (index) {
        case JvWP_Wstaw_Lista:
            // The user's checks are written before the duplicates are queried, so that the query
            // comes after the choice.
            m_series.WriteChecks(m_docs.get(), false);
            setList(GridDuplicates, m_dupsSource.get(), m_dups, m_series.Open(u"Insert.Select.duplikaty"_s),
                    {{u"Symbol"_s, u"Kontrah symb"_s},
                     {u"Nazwa"_s, u"Kontrah nazwa"_s},
                     {u"NrDoc"_s, u"Nr dok."_s},
                     {u"PodRodzaj"_s, u"Pod rodzaj"_s},
                     {u"DateSend"_s, u"Data wysłania"_s},
                     {u"Status"_s, u"Status"_s},
                     {u"Duplicate_Status"_s, u"Status duplikatu"_s},
                     {u"Descr"_s, u"Opis"_s}});
            // The page of duplicates is left out when there are none, and is enabled again if a
            // later pass finds some.
            SetPageEnabled(JvWP_Wstaw_Duplikaty, m_dups && m_dups->Active() && !m_dups->IsEmpty());
            break;
        case JvWP_Wstaw_Duplikaty: m_series.WriteChecks(m_dups.get(), true); break;
        case JvWP_Wstaw_END:
            // The series rows were created when this page was entered, so the list of new ones can
            // be opened now, for the next page to show.
            setList(GridElectronic, m_blobSource.get(), m_blob, m_series.Open(u"Insert.select.Status_New"_s),
                    {{u"Symbol"_s, u"Kontrah symb"_s},
                     {u"Nazwa"_s, u"Kontrah nazwa"_s},
                     {u"wysylacFVviaMail"_s, u"PDF KiR"_s},
                     {u"wysylacFVviaEDI"_s, u"EDI"_s},
                     {u"NrDoc"_s, u"Nr dok."_s},
                     {u"Status"_s, u"Status"_s}});
            // Nothing to make: the user is told why instead of going on to
            // empty pages.
            if (!m_blob || !m_blob->Active() || m_blob->IsEmpty()) {
                ScreenInfo(NothingToMakeMessage);
                return false;
            }
            break;
        case JvWP_Podpis_Lista:
            if (checkedIdns(m_sign.get()).isEmpty()) {
                ScreenInfo(u"Brak zaznaczonych dokumentów gotowych do podpisu."_s);
                return false;
            }
            // The signing happens on leaving the list, so the next page is reached only after the
            // signed files have been stored.
            SignFiles();
            break;
        case JvWP_Wyslij_Lista:
            if (checkedIdns(m_send.get()).isEmpty()) {
                ScreenInfo(u"Brak zaznaczonych dokumentów gotowych do wysłania."_s);
                return false;
            }
            break;
        // An exception from the sending keeps the user on this page with the subject and body
        // still there.
        case JvWP_WyslijSetBody: SendFiles(); break;
        default: break;
        }
    } catch (const Exception &e) {
        ScreenError(e.Message());
        return false;
    }
    return true;
}

// Does the work of the page just entered. There is no result to return, so an error is only shown
// and the page stays open.
void TEOBJ_Series_Wizard::ActivatePage()
{
    // Shared by the lists to sign and to send, which both come from the query "30".
    static const QList<std::pair<QString, QString>> signColumns = {{u"NrDoc"_s, u"Nr dok."_s},
                                                                   {u"Rodzaj"_s, u"Rodzaj"_s},
                                                                   {u"PodRodzaj"_s, u"Pod rodzaj"_s},
                                                                   {u"KontrGUID"_s, u"ID kontrah"_s},
                                                                   {u"OsobaGUID"_s, u"ID osoby"_s},
                                                                   {u"UserGUID"_s, u"ID użytkownika"_s},
                                                                   {u"MailAddr"_s, u"Mail"_s},
                                                                   {u"DateLog"_s, u"Data log"_s},
                                                                   {u"DateDoc"_s, u"Data dok."_s},
                                                                   {u"DateSend"_s, u"Data wysłania"_s},
                                                                   {u"Status"_s, u"Status"_s},
                                                                   {u"Descr"_s, u"Opis"_s},
                                                                   {u"CountAttach"_s, u"Ilość załączników"_s},
                                                                   {u"CountAttachSigned"_s, u"Podpisane"_s}};
    try {
        switch (CurrentPage()) {
        case JvWP_Wstaw_END: m_series.Run(u"Insert.into.dbobj_series"_s); break;
        case JvWP_BLOB_END: enterElectronicPage(); break;
        case JvWP_Podpis_Lista:
            setList(GridSign, m_signSource.get(), m_sign, m_series.Open(u"30"_s), signColumns);
            break;
        case JvWP_Wyslij_Lista:
            // Runs before the list is opened, so that the query sees what this step changed.
            m_series.Run(u"33"_s);
            setList(GridSend, m_sendSource.get(), m_send, m_series.Open(u"30"_s), signColumns);
            break;
        case JvWP_WyslijSetBody:
            // Subject and body are filled from the settings on entry, replacing whatever was typed
            // here before.
            ETemat->setText(seriesSetting(u"Obj_series_mail_subject"_s, u"Dokumenty rozliczeniowe"_s));
            // Lines are divided by a CR in this text, which becomes a line feed for the editor:
            // "Szanowni Panstwa" and "Prosimy..." end up on two lines.
            MBody->setPlainText(seriesSetting(u"Obj_series_mail_body"_s,
                                              u"Szanowni Panstwa\rProsimy o zapoznanie sie z zalacznikami."_s)
                                    .replace(u'\r', u'\n'));
            break;
        default: break;
        }
    } catch (const Exception &e) {
        ScreenError(e.Message());
    }
}

// Makes the files as soon as the page opens, then turns it from a progress display into a choice
// of what to do next, or, in mode 4, into the choice of a folder.
void TEOBJ_Series_Wizard::enterElectronicPage()
{
    // In mode 4 the pages that create the series rows and open their list are disabled, so both
    // happen here. No columns are named because the grid's page is not shown either.
    if (m_mode == 4) {
        m_series.Run(u"Insert.into.dbobj_series"_s);
        setList(GridElectronic, m_blobSource.get(), m_blob, m_series.Open(u"Insert.select.Status_New"_s), {});
    }
    if (!m_blob || !m_blob->Active())
        return;
    for (QWidget *w : std::initializer_list<QWidget *>{PanelBlobChoice, EPath, LPath, LLegend})
        w->hide();
    PanelProgress->show();
    LBlobTitle->setText(u"Generowanie dok. PDF"_s);
    // No buttons while the files are being made, so the page cannot be left halfway.
    SetPageButtons(JvWP_BLOB_END, 0);
    // Restores the page on every way out, including an exception from the making of the files;
    // without it the wizard would stay without buttons.
    const auto after = qScopeGuard([this] {
        PanelProgress->hide();
        LPath->show();
        EPath->show();
        LLegend->show();
        if (m_mode == 4) {
            LBlobTitle->setText(u"Dokumenty w formie elektronicznej do przeniesienia do katalogu"_s);
            // The choice box remains hidden in this mode, but FinishWizard looks at this very
            // button to decide whether to save.
            RGBlobEnd_Zapisz->setChecked(true);
            SetPageButtons(JvWP_BLOB_END, wbFinish | wbCancel);
        } else {
            LBlobTitle->setText(u"Dokumenty w formie elektronicznej na serwerze"_s);
            PanelBlobChoice->show();
            // Sets the buttons and the signing pages by the current choice, which may not have
            // changed and so would emit no signal.
            blobChoiceChanged();
        }
    });
    // Going back and entering the page again does not make the files twice.
    if (!m_produced)
        ProduceFiles();
}

void TEOBJ_Series_Wizard::blobChoiceChanged()
{
    const bool sign = RGBlobEnd_Podpis->isChecked();
    // The signing pages belong to the route only for the signing choice; with sending chosen, Next
    // leads past them to the list to send.
    SetPageEnabled(JvWP_Podpis_Lista, sign && m_mode != 4);
    SetPageEnabled(JvWP_Podpis_END, sign && m_mode != 4);
    if (RGBlobEnd_Zapisz->isChecked()) {
        // Reads the folder from the settings each time saving is chosen, so a path typed earlier
        // is replaced.
        EPath->setText(seriesSetting(EdiFolderKey, QString(), u"Wydruki"_s));
        SetPageButtons(JvWP_BLOB_END, wbFinish | wbCancel);
    } else if (RGBlobEnd_Rezygnuj->isChecked()) {
        SetPageButtons(JvWP_BLOB_END, wbFinish | wbCancel);
    } else {
        SetPageButtons(JvWP_BLOB_END, wbNext | wbCancel);
    }
}

// Makes the files of each checked row in a work folder and stores them with the series row.
// Returns the number of documents made, 0 when there is no open list.
int TEOBJ_Series_Wizard::ProduceFiles()
{
    TDataSet *rows = m_blob.get();
    if (!rows || !rows->Active())
        return 0;
    m_series.Kind = u"FV"_s;
    ProgressBar->setMaximum(rows->RecordCount());
    ProgressBar->setValue(0);
    LOpis->setText(u"Przygotowanie dok."_s);
    const QString folder = TObjSeries::WorkFolder(SeriesPrnFolder);
    int produced = 0;
    seriesEachChecked(rows, [&](int n) {
        ProgressBar->setValue(n);
        const QString number = seriesField(rows, u"NrDoc"_s);
        LOpis->setText(u"Generowanie PDF: "_s + number);
        // Lets the label and the bar repaint during the long loop, while clicks and keys are held
        // back so that nothing can start in the middle of it.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QString error;
        // The row's two flags say which forms of the document are wanted, mail and EDI.
        const bool made = TObjSeries::ProduceDocument(seriesField(rows, u"GUIDDoc"_s),
                                                      seriesField(rows, u"wysylacFVviaMail"_s).toInt() > 0,
                                                      seriesField(rows, u"wysylacFVviaEDI"_s).toInt() > 0, folder, error);
        if (made) {
            const int idn = seriesField(rows, u"idn"_s).toInt();
            TObjSeries::StoreFiles(idn, folder);
            // Run only after the files have been stored, so a failed store does not reach this
            // step.
            m_series.Run(u"Insert.select.Status_New.check"_s, QString::number(idn), u"opng"_s);
            ++produced;
        } else if (!error.isEmpty()) {
            // A document that cannot be made does not stop the others; its message stands until
            // the next checked row replaces it.
            LOpis->setText(number + u": "_s + error);
        }
    });
    TObjSeries::EmptyFolder(folder);
    // Set at the very end: when something throws, it stays false and the next entry to the page
    // tries again.
    m_produced = true;
    return produced;
}

// Writes the stored files of the checked documents into folders built from the pattern in EPath.
// The result counts files, not documents. The progress window may be missing, so each use of it is
// tested.
int TEOBJ_Series_Wizard::SaveFilesToFolder()
{
    TDataSet *rows = m_blob.get();
    if (!rows || !rows->Active())
        return 0;
    std::unique_ptr<IProgressWizard> progress = NewProgressWizard();
    if (progress) {
        progress->Start(true, false, u"Zapis dokumentów do katalogu"_s, u"Przygotowanie plików do zapisu"_s);
        progress->SetProgressMax(rows->RecordCount());
        progress->SetSubProgressVisible(true);
    }
    // Declared after progress, so it runs while the window still exists, also when a folder cannot
    // be created.
    const auto close = qScopeGuard([&] {
        if (progress)
            progress->Close();
    });
    const QString login = CurrentUser() ? CurrentUser()->GetLogin() : QString();
    int written = 0;
    seriesEachChecked(rows, [&](int n) {
        if (progress) {
            progress->SetProgressPosition(n);
            progress->AddStep(u"Dokument nr: \"%1\""_s.arg(seriesField(rows, u"NrDoc"_s)));
        }
        // The values go in the order of the page's legend: %u, %k, %K, %m, %M. The folder is
        // worked out for each row, as the counterparty and the warehouse may differ.
        const QString folder = TObjSeries::TargetFolder(
            EPath->text(), {login, seriesField(rows, u"KontrIdn"_s), seriesField(rows, u"Symbol"_s),
                            seriesField(rows, u"MagIdn"_s), seriesField(rows, u"MagSymbol"_s)});
        // mkpath also succeeds when the folder is already there, so documents may share one. A
        // failure ends the whole saving; files written before it remain.
        if (!QDir().mkpath(folder))
            throw Exception(u"Nie można utworzyć katalogu %1"_s.arg(QDir::toNativeSeparators(folder)));
        QStringList skipped;
        const QStringList files = TObjSeries::WriteDocumentFiles(seriesField(rows, u"GUIDDoc"_s), folder, &skipped);
        for (const QString &f : files) {
            ++written;
            if (progress)
                progress->AddStep(u"     Plik: \"%1\""_s.arg(f));
        }
        for (const QString &f : std::as_const(skipped))
            if (progress)
                progress->AddWarning(u"Pominięto plik o niedozwolonej nazwie: \"%1\""_s.arg(f));
    });
    return written;
}

QList<int> TEOBJ_Series_Wizard::checkedIdns(TDataSet *Rows) const
{
    QList<int> idns;
    // An empty list is what NextButtonClick takes as nothing chosen.
    seriesEachChecked(Rows, [&](int) { idns << seriesField(Rows, u"idn"_s).toInt(); });
    return idns;
}

// Writes the checked documents' files into the signing folder, tells the user to run the signing
// program there and afterwards stores the signed files back on the server.
void TEOBJ_Series_Wizard::SignFiles()
{
    TDataSet *rows = m_sign.get();
    const QString folder = TObjSeries::WorkFolder(SeriesSignFolder);
    std::unique_ptr<IProgressWizard> progress = NewProgressWizard();
    if (progress)
        progress->Start(false, false, u"Podpis elektroniczny"_s, u"Przygotowanie plików do podpisu"_s);
    // Emptied first, so that files left from an earlier signing or sending are not mixed with
    // these.
    TObjSeries::EmptyFolder(folder);
    // Taken before the files are written, so the same documents are handed to StoreSignedFiles
    // afterwards.
    const QList<int> idns = checkedIdns(rows);
    {
        const auto close = qScopeGuard([&] {
            if (progress)
                progress->Close();
        });
        seriesEachChecked(rows, [&](int) {
            if (progress)
                progress->AddStep(u"Dokument nr: \"%1\""_s.arg(seriesField(rows, u"NrDoc"_s)));
            TObjSeries::WriteRowFiles(seriesField(rows, u"idn"_s).toInt(), folder);
        });
    }
    const QString wait = u"Uruchom zewnętrzny program do elektronicznego podpisu"_s;
    if (progress) {
        progress->SetTitle(wait);
        progress->AddStep(wait);
        progress->AddStep(QDir::toNativeSeparators(folder));
        // The signed files are looked for as soon as this returns, so the outside signing has to
        // be done by then.
        progress->Finish();
        progress->Start(false, false, u"Podpis elektroniczny"_s, u"Aktualizacja dokumentów na serwerze"_s);
    }
    for (const QString &name : TObjSeries::StoreSignedFiles(idns, folder))
        if (progress)
            progress->AddStep(u"Plik: \"%1\""_s.arg(name));
    if (progress)
        progress->Finish();
}

// Sends one message for each checked document, with that document's files attached, and marks
// those that went out.
void TEOBJ_Series_Wizard::SendFiles()
{
    TDataSet *rows = m_send.get();
    const QString folder = TObjSeries::WorkFolder(SeriesSignFolder);
    IApplicationMailSender *mail = ApplicationMailSender();
    // Tested before any window opens; the exception is shown by NextButtonClick.
    if (!mail)
        throw Exception(u"Wysyłanie poczty nie jest dostępne w tej instalacji."_s);
    std::unique_ptr<IProgressWizard> progress = NewProgressWizard();
    if (progress)
        progress->Start(false, false, u"Wysłanie dokumentów pocztą elektroniczną"_s,
                        u"Przygotowanie plików do wysłania"_s);
    {
        const auto close = qScopeGuard([&] {
            // Closes the window only while an exception is passing through; after a normal run it
            // stays open for the closing line at the end.
            if (!std::uncaught_exceptions())
                return;
            if (progress)
                progress->Close();
        });
        seriesEachChecked(rows, [&](int) {
            // Emptied for each document, because everything found in the folder is attached:
            // without this, the second recipient would also get the first one's files.
            TObjSeries::EmptyFolder(folder);
            if (progress)
                progress->AddStep(u"Załącznik do dok. nr: \"%1\""_s.arg(seriesField(rows, u"NrDoc"_s)));
            TObjSeries::WriteRowFiles(seriesField(rows, u"idn"_s).toInt(), folder);
            if (TMAIL_GUI_ManagerPersist *m = mail->GetManager()) {
                // The manager is cleared and set up again for each message, so nothing of the
                // previous one carries over.
                m->Clear();
                m->SetSenderMode(u"ORG;"_s);
                m->SerialMode = smPerRecipient;
                m->ShowProgress = false;
            }
            mail->SetSubject(ETemat->text());
            mail->SetBody(MBody->toPlainText());
            mail->SetTo(seriesField(rows, u"MailAddr"_s));
            // One a line: the mail manager's form of a list of files.
            mail->SetAttachments(TObjSeries::FolderFiles(folder).join(u'\n'));
            // Fresh for each document, so an earlier failure is not reported again. If the second
            // of three fails, the first and third are still marked as sent and the second stays to
            // be sent.
            QString errors;
            mail->SendSilent(errors);
            if (!errors.trimmed().isEmpty()) {
                ScreenError(errors.trimmed());
                if (progress)
                    progress->AddError(errors.trimmed());
            } else {
                // Sent: the row leaves the list of documents to send.
                m_series.Run(u"Wyslano"_s, seriesField(rows, u"idn"_s));
            }
        });
    }
    TObjSeries::EmptyFolder(folder);
    if (progress)
        progress->FinishInfo(u"Koniec wysyłania"_s);
}

bool TEOBJ_Series_Wizard::FinishWizard()
{
    // Finish also ends other pages and choices, so both the page and the choice are tested; only
    // this pair saves files.
    if (CurrentPage() == JvWP_BLOB_END && RGBlobEnd_Zapisz->isChecked()) {
        try {
            SaveFilesToFolder();
        } catch (const Exception &e) {
            // The error is shown, but the wizard ends all the same.
            ScreenError(e.Message());
        }
    }
    return true;
}

bool TEOBJ_Series_Wizard::eventFilter(QObject *watched, QEvent *event)
{
    auto *grid = qobject_cast<TGridList *>(watched);
    if (grid && event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
        ToggleChecked(grid->DataSet());
        // The key is used up here, so the grid does not act on it as well.
        return true;
    }
    return TEWizardPersist::eventFilter(watched, event);
}

void TEOBJ_Series_Wizard::ToggleChecked(TDataSet *Rows)
{
    if (!Rows || !Rows->Active() || Rows->IsEmpty())
        return;
    TField *f = Rows->FieldByName(u"Checked"_s);
    Rows->Edit();
    // Any value above 0 counts as checked and becomes 0, for example 2; otherwise the row gets 1.
    f->SetAsInteger(f->AsInteger() > 0 ? 0 : 1);
    Rows->Post();
    // Moves on to the next row, so that pressing Space repeatedly goes down the list.
    Rows->Next();
}

// RegisterRows stays the caller's and must remain alive throughout the call; mode 1 accepts null
// and then works without checked documents.
void ExecuteObjSeriesWizard(int Mode, TDataSet *RegisterRows)
{
    TEOBJ_Series_Wizard wizard(Mode, RegisterRows);
    wizard.Execute();
}

QString ChooseSignedInvoiceFile()
{
    QString name;
    // A cancelled dialog gives an empty name, which the caller has to take as no choice.
    if (!Screen().FileDialogs().OpenFileDialog(name, u".XAdES"_s, u"podpisany plik XML (*.XAdES)|*.XAdES"_s))
        return QString();
    return name;
}
