/*
 * Builds the modal window about the program: version details on top, then tabs with change
 * history, memory figures, build options and four database grids, and buttons for help, mail and
 * copying. The constructor only creates the widgets and closed datasets; the version queries run
 * from FormShow at the first show. Changing tabs goes through pageChanged, which closes the logged
 * persons and templates lists when they are left and runs the query of a grid page when it is
 * entered. The queries share m_connection, which may be null: the header values are then empty and
 * the grids stay closed. Settings are read through settingText, where a missing settings object
 * and a blank value both give an empty text.
 */
#include "appdata/F_About.h"

#include "logon/D_Main.h"
#include "sorvan/ReportMail.h"
#include "sorvan/VersionCheck.h"

#include "connection/WorkConnection.h"
#include "core/FormatFloat.h"
#include "core/Logging.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "db/Params.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "grids/JDBGrid.h"
#include "mail/ApplicationMailSender.h"
#include "services/ApplicationSupport.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "services/SystemInfo.h"
#include "settings/RegKelt.h"
#include "ui/Button.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcAbout, "tarnik.shell.about")

const QString TFAbout::SystemSettingsPath = QStringLiteral("System");
const QString TFAbout::HelpFileKey = QStringLiteral("Plik_pomocy");
const QString TFAbout::VersionServiceKey = QStringLiteral("Adres_serwisu_wersji");
const QString TFAbout::InfoServiceKey = QStringLiteral("Adres_strony_informacyjnej");
const QString TFAbout::DeltaSqlKey = QStringLiteral("Informuj_o_delta_SQL_Zmian");
const QString TFAbout::TestMailAddressesKey = QStringLiteral("Test_maila_adresy");
const QString TFAbout::TestMailRightKey = QStringLiteral("System_test_maila");
const QString TFAbout::CopiedMessage = QStringLiteral("Informacja o wersji została skopiowana do schowka.");
const QString TFAbout::PrintersUpdatedMessage =
    QStringLiteral("Stan drukarek dla stanowiska został zaktualizowany w bazie.");
const QString TFAbout::PrintersUpdatedHelp = QStringLiteral("HELP_FillStationPrinters");

namespace {
const QString ZalogOsobySQL = QStringLiteral(
    "CALL _sys_connection_Tool('tool/Select active connections', '', '', 'SELECT', '', '', '', '', '') ");
const QString LastSzablonSQL =
    QStringLiteral("SELECT  FileName,  Last_Use, Type, GUID FROM system_files ORDER BY Last_Use DESC");
// The marker has no quotes around it because TSPrinterShow fills it with the result of
// QuotedString. Putting in a bare address would break the statement.
const QString StationPrinterSQL = QStringLiteral("select * from station_printers where MacAddress=%1 ");
// The alias keeps the shortened column under the name "nazwa", by which FieldShapes finds it to
// set its caption and width.
const QString IpsSQL =
    QStringLiteral("select guid, wazne_od, left(nazwa,200) as nazwa from  ips_ng where no_ips=0 order by guid");
// Stands in for an empty MAC address both when printers are written and when they are read, so
// rows stored without an address are found again. Stations without an address therefore share one
// set of rows.
const QString UnknownMac = QStringLiteral("Nieznany");
// Start date of the history tab only; the tab with update information starts at the program's
// CVS_DATE.
const QString HistoryStart = QStringLiteral("2014-01-01");
// The four markers are filled by one arg call with four values. Chained single calls could take a
// percent code inside an encoded value for the next marker.
const QString VersionLogQuery = QStringLiteral("?CMD=GETVERSIONLOG&data=%1&prog=%2&tryb=%3&ifdef=%4");
constexpr int ModListRowHeight = 16;
constexpr int ZalogOsobyPage = 4;

// Field name, caption, display width; an empty caption hides the field.
struct FieldShape {
    const char *name;
    const char *caption;
    int width;
};
// One table serves the datasets of all four grids: shapeFields looks up each name and skips those
// the dataset lacks. A name that occurs in two queries would therefore get the same caption and
// width in both.
const FieldShape FieldShapes[] = {
    {"Zalogowany_na", "Użytkownik", 30},   {"Ile_logowan_na", "Ile zalogowań?", 8},
    {"Aplikacje", "Aplikacje", 30},        {"USER_CALL", "Login", 15},
    {"LAST_USED_AT", "Zalogowany od...", 18}, {"INFO_MEMO", "", 0},
    {"FileName", "Nazwa pliku", 40},       {"Type", "Typ", 8},
    {"Last_Use", "Ostatnio użyto...", 18}, {"GUID", "GUID", 30},
    {"Printer_Alias", "", 0},              {"MacAddress", "", 0},
    {"Printer_Name", "Lista drukarek na stanowisku", 60}, {"guid", "Symbol", 20},
    {"wazne_od", "Ważne od...", 12},       {"nazwa", "Nazwa", 60},
};

QPixmap optionPicture(bool set)
{
    QPixmap p(ModListRowHeight, ModListRowHeight);
    // A new pixmap has undefined content, so it is cleared before the mark is drawn.
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    if (set) {
        painter.setPen(QPen(QColor(0, 128, 0), 2.5));
        painter.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
    } else {
        painter.setPen(QPen(Qt::darkGray, 2.5));
        painter.drawLine(QPointF(4, 8), QPointF(12, 8));
    }
    return p;
}

// The value is printed as it comes, without division, so it must already be in kilobytes. A
// negative value means unknown and becomes "?".
QString kilobytes(qint64 value)
{
    return value < 0 ? QStringLiteral("?") : FormatFloat(QStringLiteral("#,##0"), double(value)) + QStringLiteral(" KB");
}

// Falls back to the application name when there is no support object or its title is empty.
QString programTitle()
{
    IApplicationSupport *support = ApplicationSupport();
    const QString title = support ? support->GetTitle() : QString();
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

QString fileVersion()
{
    QString text;
    GetFileVersionText(QCoreApplication::applicationFilePath(), -1, text);
    return text;
}

// An address from the settings is used only when it is a web address.
QString webAddress(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    return url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")) &&
                   !url.host().isEmpty()
               ? url.toString()
               : QString();
}

IRegKelt *settings() { return RegKelt(); }

QString settingText(const QString &key, const QString &path)
{
    // The second argument of ReadString is the value for a missing key and the path comes last,
    // the reverse of what the parameter order of this function might suggest.
    IRegKelt *s = settings();
    return s ? s->ReadString(key, QString(), path).trimmed() : QString();
}
}   // namespace

// The list is built on the first call and then shared by reference. The flags are literals, so an
// option that changes has to be changed here as well; fillOptions shows them in this order.
const QList<TFAbout::TBuildOption> &TFAbout::BuildOptions()
{
    static const QList<TBuildOption> options = {
        {QStringLiteral("Obsługa zamówień"), true},
        {QStringLiteral("Obsługa funkcji OLAP"), false},
        {QStringLiteral("Kontrola cen sprzedaży"), true},
        {QStringLiteral("Obsługa OPEN_KONTRAH"), true},
        {QStringLiteral("Obsługa funkcji TymczasowaTylkoDlaZT"), false},
        {QStringLiteral("Obsługa cen netto w tabeli jako \"Read Only\""), false},
        {QStringLiteral("Obsługa cen jednostkowych na FV jako niewidocznych"), false},
        {QStringLiteral("Obsługa wyłączenia rabatu na FV"), false},
        {QStringLiteral("Obsługa stawki niepodlegającej"), false},
        {QStringLiteral("Obsługa cen tylko z klasy 2"), true},
        {QStringLiteral("Obsługa funkcji rozrachunkowych"), true},
        {QStringLiteral("Obsługa funkcji IdKlasa"), true},
        {QStringLiteral("Obsługa funkcji IdBank"), true},
        {QStringLiteral("Obsługa walut"), true},
        {QStringLiteral("Obsługa zamówień walutowych ZAMDOFIWALUTY"), false},
        {QStringLiteral("Obsługa funkcji obliczania prowizji"), false},
        {QStringLiteral("Obsługa funkcji obsługi rachunków obcych"), true},
        {QStringLiteral("Obsługa funkcji Finansowo-Księgowych"), true},
        {QStringLiteral("Obsługa paczek"), false},
        {QStringLiteral("Obsługa faktoringu"), false},
        {QStringLiteral("Wyłączenie czasu w stopkach na wydruku"), true},
        {QStringLiteral("Obsługa CRM/Zgłoszeń"), true},
        {QStringLiteral("Obsługa logów systemowych"), true},
        {QStringLiteral("Obsługa eksportu sald do formatu MS EXCEL"), false},
        {QStringLiteral("Obsługa produkcji"), true},
        {QStringLiteral("Obsługa zarządzania dokumentami"), true},
        {QStringLiteral("Obsługa spedycji"), true},
    };
    return options;
}

TFAbout::TFAbout(QWidget *owner, TSQLConnection *connection) : TDialogForm(owner), m_connection(connection)
{
    setObjectName(QStringLiteral("FAbout"));
    SetCaption(QStringLiteral("O systemie..."));
    SetPosition(poScreenCenter);
    // A connection passed in wins, then that of the main module, and the general work connection
    // is used only when there is no main module. The result may still be null, so each use below
    // tests it.
    if (!m_connection)
        m_connection = DMain() ? DMain()->MainSQLConnection : WorkConnection();
    // The three station lookups are kept as callables that can be replaced, and the code that uses
    // them tests that they are set before calling.
    MacAddress = [] { return GetMACAddressText(QString()); };
    HostName = [] {
        const QString name = GetLocalComputerNameText();
        return name.isEmpty() ? GetLocalHostName() : name;
    };
    LocalPrinters = [] { return QPrinterInfo::availablePrinterNames(); };

    auto makeDataSet = [this](const char *name) {
        auto *ds = new TJSQLClientDataSet(Components());
        ds->setObjectName(QLatin1String(name));
        return ds;
    };
    // The datasets must exist before buildPages runs, because gridPage ties each one to its grid
    // through a data source. They stay closed until their page is shown.
    CDSZalogOsoby = makeDataSet("CDSZalogOsoby");
    cdsLastSzablon = makeDataSet("cdsLastSzablon");
    cdsStationPrinter = makeDataSet("cdsStationPrinter");
    cdsIPSNg = makeDataSet("cdsIPSNg");

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *header = new QWidget(this);
    buildHeader(header);
    column->addWidget(header);
    LWersja = new QLabel(this);
    LWersja->setObjectName(QStringLiteral("LWersja"));
    LWersja->setAutoFillBackground(true);
    QPalette band = LWersja->palette();
    band.setColor(QPalette::Window, QColor(0, 0, 128));
    band.setColor(QPalette::WindowText, Qt::white);
    LWersja->setPalette(band);
    LWersja->setMargin(4);
    LWersja->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(LWersja);
    buildPages();
    column->addWidget(Tabs, 1);
    // Appends to the layout installed above, so it has to come after the tabs for the buttons and
    // the status bar to stand below them.
    buildButtons();
    writeLogo();
    fillOptions();
    resize(780, 600);
}

TFAbout::~TFAbout()
{
    // The grids are child widgets and are destroyed only after this body, while the data sources
    // have no parent and are deleted here. Detaching the grids first keeps them from holding
    // pointers to deleted sources.
    for (TGridList *grid : {GLZalogOsoby, GLSzablon, GLPrinter, GLIPS})
        grid->SetDataSource(nullptr);
    qDeleteAll(m_sources);
}

void TFAbout::buildHeader(QWidget *page)
{
    page->setAutoFillBackground(true);
    QPalette white = page->palette();
    white.setColor(QPalette::Window, Qt::white);
    page->setPalette(white);
    auto *row = new QHBoxLayout(page);
    VersionInfo = new QPlainTextEdit(page);
    VersionInfo->setObjectName(QStringLiteral("Memo1"));
    VersionInfo->setReadOnly(true);
    VersionInfo->setFrameShape(QFrame::NoFrame);
    VersionInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The minimum height fits eleven lines. FormShow writes at least fifteen (fourteen in the list
    // and the server time), so at this height the rest is reached by scrolling.
    VersionInfo->setMinimumHeight(VersionInfo->fontMetrics().lineSpacing() * 11);
    Logo = new QTextBrowser(page);
    Logo->setObjectName(QStringLiteral("Logo"));
    Logo->setFrameShape(QFrame::NoFrame);
    Logo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Logo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Logo->setMinimumWidth(Logo->fontMetrics().averageCharWidth() * 24);
    row->addWidget(VersionInfo, 3);
    row->addWidget(Logo, 1);
}

// Returns the page without a parent, since adding it to the tabs gives it one, and hands the new
// grid back through the reference. The data source goes into m_sources, from which the destructor
// frees it.
QWidget *TFAbout::gridPage(TGridList *&grid, TJSQLClientDataSet *dataSet, const char *gridName)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    grid = new TGridList(page);
    grid->setObjectName(QLatin1String(gridName));
    grid->SetOptions(dgTitles | dgColumnResize | dgColLines | dgRowLines | dgRowSelect | dgAlwaysShowSelection);
    auto *source = new TDataSource();
    source->SetDataSet(dataSet);
    m_sources << source;
    grid->SetDataSource(source);
    layout->addWidget(grid, 1);
    return page;
}

void TFAbout::addCopyItem(TGridList *grid, const QString &caption, const QString &field, bool withShortcut)
{
    auto *menu = new QMenu(grid);
    auto *action = menu->addAction(caption);
    if (withShortcut) {
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
        action->setShortcutContext(Qt::WidgetShortcut);
        grid->addAction(action);
    }
    // The dataset and the field are looked up at the moment of the click, because the datasets are
    // closed and reopened while the menu lives on. With a closed or empty dataset, or without the
    // field, the clipboard keeps its content.
    connect(action, &QAction::triggered, this, [grid, field] {
        TDataSet *ds = grid->DataSource() ? grid->DataSource()->DataSet() : nullptr;
        TField *f = ds && ds->Active() && !ds->IsEmpty() ? ds->FindField(field) : nullptr;
        if (f)
            QApplication::clipboard()->setText(f->AsString());
    });
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position in the coordinates of its viewport, so the viewport has
    // to map it; mapping through the grid would shift the menu by the header and frame.
    connect(grid, &QWidget::customContextMenuRequested, menu,
            [grid, menu](const QPoint &at) { menu->popup(grid->viewport()->mapToGlobal(at)); });
}

void TFAbout::buildPages()
{
    Tabs = new QTabWidget(this);
    Tabs->setObjectName(QStringLiteral("PageControl1"));
    Tabs->setTabPosition(QTabWidget::South);

    AllZmiany = new QWidget;
    HistoryBrowser = new QTextBrowser(AllZmiany);
    HistoryBrowser->setObjectName(QStringLiteral("WebBrowser2"));
    (new QVBoxLayout(AllZmiany))->addWidget(HistoryBrowser);

    tsUpdateInfo = new QWidget;
    // The order of adding fixes the indexes: 0 is the update information, 1 the authors, 2 the
    // picture. eventFilter selects pages 1 and 2 by number, so a page put between them would
    // change what it shows.
    Pages = new QStackedWidget(tsUpdateInfo);
    Pages->setObjectName(QStringLiteral("Pages"));
    UpdateInfoBrowser = new QTextBrowser;
    UpdateInfoBrowser->setObjectName(QStringLiteral("WebBrowser1"));
    UpdateInfoBrowser->setProperty("page", QStringLiteral("updateinfo"));
    Pages->addWidget(UpdateInfoBrowser);
    // The single arg call replaces both occurrences of the marker, so the title appears twice.
    auto *authors = new QLabel(QStringLiteral("%1\n\nAutorzy programu: zespół %1.").arg(programTitle()));
    authors->setObjectName(QStringLiteral("Authors"));
    authors->setAlignment(Qt::AlignCenter);
    Pages->addWidget(authors);
    auto *humor = new QLabel;
    humor->setObjectName(QStringLiteral("Humor"));
    humor->setAlignment(Qt::AlignCenter);
    humor->setPixmap(QApplication::windowIcon().pixmap(96, 96));
    Pages->addWidget(humor);
    (new QVBoxLayout(tsUpdateInfo))->addWidget(Pages);
    for (QTextBrowser *browser : {UpdateInfoBrowser, HistoryBrowser}) {
        // With open links on, the browser would try to load the target itself. Turned off, a click
        // only emits anchorClicked, and the address is handed to the desktop.
        browser->setOpenLinks(false);
        connect(browser, &QTextBrowser::anchorClicked, this,
                [](const QUrl &url) { Screen().Desktop().ShellOpen(url.toString(), QString(), QString()); });
    }

    SystemPage = new QWidget;
    SystemPage->setObjectName(QStringLiteral("TabSheet2"));
    SystemPage->setAutoFillBackground(true);
    QPalette gradient = SystemPage->palette();
    // The gradient runs over a fixed 400 units from the top; a taller page keeps the second colour
    // below that.
    QLinearGradient fill(0, 0, 0, 400);
    fill.setColorAt(0, Qt::white);
    fill.setColorAt(1, QColor(200, 215, 240));
    gradient.setBrush(QPalette::Window, QBrush(fill));
    SystemPage->setPalette(gradient);
    auto *labels = new QHBoxLayout(SystemPage);
    MemoryCaptionsLabel = new QLabel(SystemPage);
    MemoryCaptionsLabel->setObjectName(QStringLiteral("Label1"));
    MemoryCaptionsLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    MemoryValuesLabel = new QLabel(SystemPage);
    MemoryValuesLabel->setObjectName(QStringLiteral("Label2"));
    MemoryValuesLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    labels->addWidget(MemoryCaptionsLabel, 1);
    labels->addWidget(MemoryValuesLabel, 1);

    OptionsPage = new QWidget;
    ModList = new QListWidget(OptionsPage);
    ModList->setObjectName(QStringLiteral("ModList"));
    ModList->setIconSize(QSize(ModListRowHeight, ModListRowHeight));
    // Key events reach the list and mouse events reach its viewport, so eventFilter needs to be
    // installed on both to combine a key with a double click.
    ModList->installEventFilter(this);
    ModList->viewport()->installEventFilter(this);
    (new QVBoxLayout(OptionsPage))->addWidget(ModList);

    LoggedPersonsPage = gridPage(GLZalogOsoby, CDSZalogOsoby, "GLZalogOsoby");
    MemoInfo = new QPlainTextEdit(LoggedPersonsPage);
    MemoInfo->setObjectName(QStringLiteral("MemoInfo"));
    MemoInfo->setReadOnly(true);
    MemoInfo->setMaximumHeight(MemoInfo->fontMetrics().lineSpacing() * 7);
    // Goes into the vertical layout made by gridPage, which puts the memo below the grid.
    LoggedPersonsPage->layout()->addWidget(MemoInfo);
    addCopyItem(GLZalogOsoby, QStringLiteral("Kopuj login do schowka"), QStringLiteral("USER_CALL"), true);
    // The memo follows the current row. It is also written after opening, so that an empty result
    // clears it.
    CDSZalogOsoby->AfterScroll = [this](TDataSet *) { updateInfoMemo(); };
    CDSZalogOsoby->AfterOpen = [this](TDataSet *) { updateInfoMemo(); };

    LastTemplatesPage = gridPage(GLSzablon, cdsLastSzablon, "GLSzablon");
    addCopyItem(GLSzablon, QStringLiteral("Kopiuj do schowka nazwę pliku"), QStringLiteral("FileName"), false);

    TSPrinter = gridPage(GLPrinter, cdsStationPrinter, "GLPrinter");
    ButtonRefreshPrinters = new TButton(QStringLiteral("Odśwież"), 0, TSPrinter);
    ButtonRefreshPrinters->setObjectName(QStringLiteral("Button5"));
    ButtonRefreshPrinters->setToolTip(QStringLiteral("Uzupełnia w bazie informacje o drukarkan na tym stanowisku..."));
    ButtonRefreshPrinters->setAutoDefault(false);
    connect(ButtonRefreshPrinters, &QPushButton::clicked, this, &TFAbout::ButtonRefreshPrintersClick);
    auto *printerRow = new QHBoxLayout;
    printerRow->addStretch(1);
    printerRow->addWidget(ButtonRefreshPrinters);
    // The cast holds because gridPage installs a QVBoxLayout on the page it returns. A different
    // layout there would make this line undefined behaviour.
    static_cast<QVBoxLayout *>(TSPrinter->layout())->addLayout(printerRow);
    addCopyItem(GLPrinter, QStringLiteral("Kopiuj do schowka"), QStringLiteral("Printer_Name"), false);

    IPSNG = gridPage(GLIPS, cdsIPSNg, "GLIPS");

    Tabs->addTab(AllZmiany, QStringLiteral("&Historia zmian"));
    Tabs->addTab(tsUpdateInfo, QStringLiteral("Informacje o &zmianach"));
    Tabs->addTab(SystemPage, QStringLiteral("&Informacje systemowe"));
    Tabs->addTab(OptionsPage, QStringLiteral("Opcje &kompilacji"));
    Tabs->addTab(LoggedPersonsPage, QStringLiteral("Zalogowane &osoby"));
    Tabs->addTab(LastTemplatesPage, QStringLiteral("Ostatnio uzyte &szablony wydruków"));
    Tabs->addTab(TSPrinter, QStringLiteral("&Drukarki"));
    Tabs->addTab(IPSNG, QStringLiteral("Formularze \"I&PS\""));
    Tabs->setCurrentWidget(tsUpdateInfo);
    // The first page and m_previousPage are set before the signal is connected. In the other
    // order, adding and selecting tabs would already call pageChanged while the window is being
    // built.
    m_previousPage = tsUpdateInfo;
    connect(Tabs, &QTabWidget::currentChanged, this, &TFAbout::pageChanged);
}

void TFAbout::buildButtons()
{
    auto *bottom = new QWidget(this);
    auto *row = new QHBoxLayout(bottom);
    // Only OK passes a modal result; the other buttons keep 0 and act through their clicked
    // handlers. The buttons stand in the order of these calls, with the stretch between the mail
    // test and the rest.
    auto button = [bottom, row](const QString &caption, const char *name, int result = 0) {
        auto *b = new TButton(caption, result, bottom);
        b->setObjectName(QLatin1String(name));
        // An auto-default button takes over Enter while it has the focus. Switching this off
        // leaves Enter to OK, the default button.
        b->setAutoDefault(false);
        row->addWidget(b);
        return b;
    };
    ButtonTestMail = button(QStringLiteral("Test maila"), "Button4");
    // Stays hidden until FormShow has found the user's right to it.
    ButtonTestMail->hide();
    row->addStretch(1);
    ButtonOk = button(QStringLiteral("&OK"), "Button1", mrOk);
    ButtonOk->setDefault(true);
    btnPomoc = button(QStringLiteral("&Pomoc"), "btnPomoc");
    ButtonSendReport = button(QStringLiteral("&Wyślij"), "Button2");
    ButtonPrepareMail = button(QStringLiteral("Przygotuj &maila"), "Button3");
    btnKopiuj = button(QStringLiteral("&Kopiuj..."), "btnKopiuj");
    btnKopiuj->setToolTip(QStringLiteral("Kopiuj informacje do schowka"));
    connect(btnPomoc, &QPushButton::clicked, this, [] {
        // The path is read again at the click, not kept from FormShow, so a setting changed in the
        // meantime counts. If the file no longer exists, nothing happens.
        const QString file = settingText(HelpFileKey, SystemSettingsPath);
        if (QFileInfo::exists(file))
            Screen().Desktop().ShellOpen(file, QString(), QString());
    });
    connect(ButtonSendReport, &QPushButton::clicked, this, &TFAbout::ButtonSendReportClick);
    connect(ButtonPrepareMail, &QPushButton::clicked, this, &TFAbout::ButtonPrepareMailClick);
    connect(btnKopiuj, &QPushButton::clicked, this, &TFAbout::ActionCopyClipboardExecute);
    connect(ButtonTestMail, &QPushButton::clicked, this, &TFAbout::ButtonTestMailClick);
    auto *copy = new QAction(this);
    copy->setObjectName(QStringLiteral("ActionCopyClipboard"));
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    copy->setShortcutContext(Qt::WindowShortcut);
    connect(copy, &QAction::triggered, this, &TFAbout::ActionCopyClipboardExecute);
    addAction(copy);
    layout()->addWidget(bottom);
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    layout()->addWidget(StatusBar);
}

// Title and version are escaped before they enter the HTML, so characters such as "&" or "<" in
// them appear as written.
void TFAbout::writeLogo()
{
    // The families of the station's fonts: a named family it lacks would
    // fall back to a font of other letters.
    Logo->setHtml(QStringLiteral("<p align=\"center\"><span style=\"color:blue; font-size:18pt; "
                                 "font-weight:bold\">%1</span></p>"
                                 "<p align=\"center\" style=\"font-size:8pt; color:black\">wersja %2</p>")
                      .arg(programTitle().toHtmlEscaped(), fileVersion().toHtmlEscaped()));
}

void TFAbout::fillOptions()
{
    // This runs from the constructor and again from FormShow; without clearing, each option would
    // be listed twice.
    ModList->clear();
    const QIcon tick(optionPicture(true)), minus(optionPicture(false));
    for (const TBuildOption &o : BuildOptions()) {
        // Passing the list as the parent already adds the item, so there is no separate call to
        // add it.
        auto *item = new QListWidgetItem(o.Set ? tick : minus, o.Caption, ModList);
        item->setData(Qt::UserRole, o.Set);
        // A row is at least as high as the icon and otherwise follows the font: a font height of
        // 12 gives max(16, 14) = 16, a height of 20 gives 22. The width of 0 leaves the horizontal
        // size to the list.
        item->setSizeHint(QSize(0, std::max(ModListRowHeight, ModList->fontMetrics().height() + 2)));
    }
}

// Seven captions in the order of the seven entries of MemoryValues. The two texts stand in
// separate labels side by side, so a line added to one needs its partner in the other.
QString TFAbout::MemoryCaptions()
{
    return QStringLiteral("Pamięć używana:\rCałkowita pamięć fizyczna:\rWolna pamięć fizyczna:\r"
                          "Całkowita pamięć stronicowana:\rWolna pamięć stronicowana:\rCałkowita pamięć "
                          "wirtualna:\rWolna pamięć wirtualna:");
}

// The entries are joined with carriage returns, as in the captions, and FormShow turns them into
// line feeds for the label. A load of 42 gives "42 %", and a negative one gives "?".
QString TFAbout::MemoryValues()
{
    const TMemoryStatus m = ReadMemoryStatus();
    return QStringList{m.MemoryLoad < 0 ? QStringLiteral("?") : QString::number(m.MemoryLoad) + QStringLiteral(" %"),
                       kilobytes(m.TotalPhys),
                       kilobytes(m.AvailPhys),
                       kilobytes(m.TotalPageFile),
                       kilobytes(m.AvailPageFile),
                       kilobytes(m.TotalVirtual),
                       kilobytes(m.AvailVirtual)}
        .join(u'\r');
}

// Gives the named column of the first row as text. No connection, no result, no rows, an unknown
// column and a NULL value all come back as an empty text, so a caller can't tell them apart.
QString TFAbout::scalar(const QString &sql, const QString &field) const
{
    if (!m_connection)
        return QString();
    std::unique_ptr<TSQLResult> result = m_connection->ExecuteQuery(sql);
    if (!result || result->RowCount() == 0)
        return QString();
    const int column = result->IndexOf(field);
    // Numbers, a time and the server's version: plain ASCII.
    return column >= 0 && result->Raw(0, column) ? QString::fromLatin1(*result->Raw(0, column)) : QString();
}

// Loads nothing itself: it writes a page with a link, and the address is opened only when the user
// clicks it. Without a valid service address it says which setting is missing.
void TFAbout::showHistory(QTextBrowser *browser, const QString &from)
{
    const QString service = webAddress(settingText(VersionServiceKey, SystemSettingsPath));
    if (service.isEmpty()) {
        browser->setPlainText(QStringLiteral("Historia zmian programu jest prowadzona w serwisie wersji producenta.\n"
                                             "Adres serwisu nie został ustawiony (ustawienie \"%1\" w sekcji \"%2\").")
                                  .arg(VersionServiceKey, SystemSettingsPath));
        return;
    }
    auto enc = [](const QString &v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
    // The query is appended as plain text, so the setting must hold an address without a query of
    // its own. For the date 2014-01-01 it starts "?CMD=GETVERSIONLOG&data=2014-01-01&prog=Zelto",
    // since hyphens and digits need no encoding.
    const QString address = service + VersionLogQuery.arg(enc(from), QStringLiteral("Zelto"), QStringLiteral("newto"),
                                                          enc(GetClientSymbol()));
    // The address is escaped because its "&" signs stand inside an HTML attribute. The link shows
    // only the service address, while its target carries the whole query.
    browser->setHtml(QStringLiteral("<p>Historia zmian programu od %1 jest w serwisie wersji producenta:</p>"
                                    "<p><a href=\"%2\">%3</a></p>")
                         .arg(from.toHtmlEscaped(), address.toHtmlEscaped(), service.toHtmlEscaped()));
}

// Fills what depends on the user, the settings and the database, all of which may be unavailable
// when the window is constructed. showEvent calls it once for each window.
void TFAbout::FormShow()
{
    IUser *user = CurrentUser();
    ButtonTestMail->setVisible(user && user->GetLevel(TestMailRightKey) > 0);
    const QString help = settingText(HelpFileKey, SystemSettingsPath);
    // The button is hidden when the setting is empty, the file is missing or the path leads to a
    // folder.
    btnPomoc->setVisible(!help.isEmpty() && QFileInfo(help).isFile());

    const QString suffix = QStringLiteral(" /NU [") + GetCompileInfo(QStringLiteral("COMPILE_SIGN")) + u']';
    const QString nr = scalar(QStringLiteral("select nr from wersja"), QStringLiteral("nr"));
    const QString nr51 = scalar(QStringLiteral("select nr51 from wersja"), QStringLiteral("nr51"));
    const QString serverTime = scalar(QStringLiteral("select NOW() as nr"), QStringLiteral("nr"));

    m_deltaWarning.clear();
    IRegKelt *s = settings();
    // The check asks another server for its version, so it runs only when the setting turns it on.
    // With no valid address or no answer the reference is empty and there is no warning.
    if (s && s->ReadBool(DeltaSqlKey, false, SystemSettingsPath)) {
        const QString address = webAddress(settingText(InfoServiceKey, SystemSettingsPath));
        const QString reference = address.isEmpty() ? QString() : GetServerInfo(QStringLiteral("SQLVersion"), address);
        // The numbers are compared as texts, and only the difference shown is computed: reference
        // 1250 and local 1245 give 5. A text that is not a number counts as 0 in the subtraction.
        if (!reference.isEmpty() && reference != nr)
            m_deltaWarning =
                QStringLiteral("UWAGA Wykryto nieaktualną definicję SQL Zmian !\r\rwzorcowa (zalecana): ") + reference +
                QStringLiteral("\rlokalna wersja:") + nr + QStringLiteral("\rróżnica: ") +
                QString::number(reference.toInt() - nr.toInt()) +
                QStringLiteral("\r\rNieaktualna wersja SQL Zmian może powodować błędy w działaniu programu.\r"
                               "Prosimy o kontakt z administratorem systemu.");
    }

    // The clipboard text and the support mail both take their version from this label, so a change
    // of its wording changes them too. It has no text before FormShow has run.
    LWersja->setText(QCoreApplication::applicationName() + QStringLiteral(" wersja z dnia: ") +
                     GetCompileInfo(QStringLiteral("CVS_DATE")) + u' ' + suffix);
    auto param = [this](const char *name) {
        return m_connection ? m_connection->ParamValue(QLatin1String(name)) : QString();
    };
    QStringList lines{
        QStringLiteral(" Nazwa aplikacji: ") + programTitle(),
        QStringLiteral(" Właściciel praw: ") + QCoreApplication::organizationName(),
        QStringLiteral(" Wersja produktu: ") + fileVersion(),
        QStringLiteral(" Wersja dla: ") + GetCompileInfo(QStringLiteral("COMPILE_KONTRNAME")),
        QStringLiteral(" "),
        QStringLiteral(" Wersja SQL_Zmian: ") + nr,
        QStringLiteral(" Wersja SQL_Zmian(51): ") + nr51,
        QStringLiteral(" Wersja bazy MySQL: ") + scalar(QStringLiteral("select version() as V"), QStringLiteral("V")),
        QStringLiteral(" Aktywna baza: [%1]").arg(m_connection ? m_connection->ConnectionName() : QString()),
        QStringLiteral(" Nazwa bazy: %1").arg(param("DataBase")),
        QStringLiteral(" Host bazy: %1").arg(param("HostName")),
        QStringLiteral(" Sterownik: %1").arg(m_connection ? m_connection->DriverName() : QString()),
        QStringLiteral(" Wersja Qt: ") + QString::fromLatin1(qVersion()),
        QStringLiteral(" Wersja MariaDB Connector/C: ") + GetClientLibraryVersion(),
    };
    MemoryCaptionsLabel->setText(MemoryCaptions().replace(u'\r', u'\n'));
    MemoryValuesLabel->setText(MemoryValues().replace(u'\r', u'\n'));
    fillOptions();
    lines << QStringLiteral(" Data na serwerze SQL: ") + serverTime;
    if (!m_deltaWarning.isEmpty()) {
        // The replacement changes the text in place, so it works on a copy and m_deltaWarning
        // keeps its carriage returns. The empty entry before it sets the warning apart by a blank
        // line.
        lines << QString() << QString(m_deltaWarning).replace(u'\r', u'\n');
        StatusBar->showMessage(QStringLiteral("UWAGA Wykryto nieaktualną definicję SQL Zmian !"));
    }
    VersionInfo->setPlainText(lines.join(u'\n'));
    showHistory(UpdateInfoBrowser, GetCompileInfo(QStringLiteral("CVS_DATE")));
    showHistory(HistoryBrowser, HistoryStart);
    // This grid is filled already when the window opens, and again each time its tab is selected.
    IPSNGShow();
}

void TFAbout::showEvent(QShowEvent *event)
{
    TDialogForm::showEvent(event);
    if (!m_shown) {
        // Show events come again when a hidden window is shown once more. The flag is set before
        // the call, so a show event arriving during FormShow can't start it a second time.
        m_shown = true;
        FormShow();
    }
}

// Must run after the dataset is opened, when its fields can be found. Fields that are not in the
// table keep their own caption and visibility.
void TFAbout::shapeFields(TJSQLClientDataSet *dataSet)
{
    for (const FieldShape &shape : FieldShapes) {
        TField *f = dataSet->FindField(QLatin1String(shape.name));
        if (!f)
            continue;
        f->SetVisible(*shape.caption != 0);
        if (*shape.caption) {
            // The captions are narrow literals in UTF-8; reading them as Latin-1, as is done for
            // the names, would spoil the Polish letters.
            f->SetDisplayLabel(QString::fromUtf8(shape.caption));
            f->SetDisplayWidth(shape.width);
        }
    }
}

void TFAbout::reopen(TJSQLClientDataSet *dataSet, const QString &sql)
{
    // Closing comes first, so the command is changed on a closed dataset and the rows are fetched
    // anew. Without a connection the dataset simply stays closed, and sql may then be empty.
    dataSet->Close();
    if (!m_connection)
        return;
    dataSet->SetSQLConnection(m_connection);
    dataSet->SetCommandText(sql);
    dataSet->Open();
    shapeFields(dataSet);
}

// Called on every scroll and opening of the list; with no current row or no such field the memo
// becomes empty.
void TFAbout::updateInfoMemo()
{
    TField *f = CDSZalogOsoby->Active() && !CDSZalogOsoby->IsEmpty()
                    ? CDSZalogOsoby->FindField(QStringLiteral("INFO_MEMO"))
                    : nullptr;
    MemoInfo->setPlainText(f ? f->AsString() : QString());
}

void TFAbout::LoggedPersonsPageShow() { reopen(CDSZalogOsoby, ZalogOsobySQL); }
void TFAbout::LoggedPersonsPageHide()
{
    CDSZalogOsoby->Close();
    // Clears the memo along with the list, so it does not go on showing details of a person from a
    // closed dataset.
    MemoInfo->clear();
}
void TFAbout::LastTemplatesPageShow() { reopen(cdsLastSzablon, LastSzablonSQL); }
void TFAbout::LastTemplatesPageExit() { cdsLastSzablon->Close(); }
void TFAbout::IPSNGShow() { reopen(cdsIPSNg, IpsSQL); }

void TFAbout::TSPrinterShow()
{
    QString mac = MacAddress ? MacAddress() : QString();
    if (mac.isEmpty())
        mac = UnknownMac;
    // Quoting needs the connection, so without one an empty text is passed; reopen returns before
    // it would use it.
    reopen(cdsStationPrinter, m_connection ? StationPrinterSQL.arg(m_connection->QuotedString(mac)) : QString());
}

// The signal brings only the new index, so m_previousPage remembers which page is being left. The
// printer and form datasets are not closed on leaving; they are closed and opened again at the
// next visit. With no current tab the page is null and matches none of the cases.
void TFAbout::pageChanged(int index)
{
    QWidget *page = Tabs->widget(index);
    if (m_previousPage == LoggedPersonsPage)
        LoggedPersonsPageHide();
    else if (m_previousPage == LastTemplatesPage)
        LastTemplatesPageExit();
    m_previousPage = page;
    if (page == LoggedPersonsPage)
        LoggedPersonsPageShow();
    else if (page == LastTemplatesPage)
        LastTemplatesPageShow();
    else if (page == TSPrinter)
        TSPrinterShow();
    else if (page == IPSNG)
        IPSNGShow();
}

// The label text is followed by "|" and three bracketed parts, as in
// "...|[DBName:x][Usr:y][Firm:z]". Without a connection or a user the value is empty, but its
// brackets remain, so the shape of the text stays the same.
QString TFAbout::VersionClipboardText() const
{
    IUser *user = CurrentUser();
    return LWersja->text() + u'|' + QStringLiteral("[DBName:") +
           (m_connection ? m_connection->ParamValue(QStringLiteral("DataBase")) : QString()) + u']' +
           QStringLiteral("[Usr:") + (user ? user->GetLogin() : QString()) + u']' + QStringLiteral("[Firm:") +
           GetClientSymbol() + u']';
}

void TFAbout::ActionCopyClipboardExecute()
{
    QApplication::clipboard()->setText(VersionClipboardText());
    ScreenMessage(CopiedMessage);
}

// An empty result means that no report address is set; ButtonPrepareMailClick relies on this to
// show a message instead of opening a mail.
QString TFAbout::SupportMailUrl() const
{
    const QString address = settingText(ReportMailKey, MailSettingsPath);
    if (address.isEmpty())
        return QString();
    // The two version numbers come joined from one query: 120 and 7 give "120/7". If either is
    // NULL, concat gives NULL and scalar turns it into an empty text.
    const QString body = QStringLiteral("Wersja programu: ") + LWersja->text() + QStringLiteral("\nSQL Zmiany: ") +
                         scalar(QStringLiteral("select concat(nr,\"/\",nr51) as nr from wersja"), QStringLiteral("nr")) +
                         QStringLiteral("\n--------\n\n");
    // Every character outside the unreserved ones is percent-encoded, so a
    // blank becomes "%20" and nothing in the texts can end the body early.
    return QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(address, "@+")) +
           QStringLiteral("?subject=problem&body=") + QString::fromLatin1(QUrl::toPercentEncoding(body));
}

void TFAbout::ButtonPrepareMailClick()
{
    const QString url = SupportMailUrl();
    if (url.isEmpty()) {
        ScreenMessage(NoReportAddressText());
        return;
    }
    Screen().Desktop().ShellOpen(url, QString(), QString());
}

void TFAbout::ButtonSendReportClick() { SendDiagnosticReport(); }

void TFAbout::ButtonTestMailClick()
{
    IApplicationMailSender *sender = ApplicationMailSender();
    if (!sender)
        return;
    const QString addresses = settingText(TestMailAddressesKey, MailSettingsPath);
    // The receivers come only from the settings; without them the user is told which setting to
    // fill in, and the mail manager is left untouched.
    if (addresses.isEmpty()) {
        ScreenMessage(QStringLiteral("Nie ustawiono adresów maila testowego (ustawienie \"%1\" w sekcji \"%2\").")
                          .arg(TestMailAddressesKey, MailSettingsPath));
        return;
    }
    TMAIL_GUI_ManagerPersist *manager = sender->GetManager();
    // The manager comes from the sender and is not created here, so it is cleared before the
    // fields are set. Clearing later would drop the values below.
    manager->Clear();
    manager->SetSenderMode(QStringLiteral("ORG;"));
    manager->Subject = QStringLiteral("TEST maila!");
    manager->Body = QStringLiteral("TO OPIS maila");
    manager->Attachments.clear();
    manager->SerialMode = smPerRecipient;
    manager->ToAddresses = addresses;
    QString error;
    // The error text comes back through the argument. Only a failure is reported to the user; when
    // the text is empty, nothing is shown.
    manager->SendSilentDirect(error);
    if (!error.isEmpty())
        ScreenMessage(error);
}

// Writes the station's record, then its printers, and only then reads the grid again, so that the
// list shows the new rows. Without a connection it does nothing.
void TFAbout::ButtonRefreshPrintersClick()
{
    if (!m_connection)
        return;
    QString mac = MacAddress ? MacAddress() : QString();
    if (mac.isEmpty())
        mac = UnknownMac;
    UpdateWorkstationRecord(*m_connection, mac, HostName ? HostName() : QString(), QDateTime::currentDateTime());
    QStringList printers;
    try {
        if (LocalPrinters)
            printers = LocalPrinters();
    } catch (const std::exception &e) {
        // A failure to list the printers is only logged. The list then stays empty, no printer is
        // inserted, and the grid is still read again.
        qCWarning(lcAbout) << "Lista drukarek stanowiska:" << e.what();
    }
    for (const QString &printer : printers) {
        TParams params;
        // The statement has question marks and no names, so the parameters must be created in the
        // order of the marks: address first, then printer.
        params.CreateParam(ftString, QStringLiteral("mac")).SetValue(Variant(mac));
        params.CreateParam(ftString, QStringLiteral("printer")).SetValue(Variant(printer));
        // With IGNORE, a row that would break a unique key is skipped without an error, so a
        // printer already stored under such a key does not stop the loop.
        m_connection->Execute(QStringLiteral("INSERT IGNORE INTO station_printers SET MacAddress=?, Printer_Name=?"),
                              &params);
    }
    TSPrinterShow();
    ScreenInfo(PrintersUpdatedMessage, PrintersUpdatedHelp);
}

// Watches the options list for a double click combined with the H or C key, which opens one of the
// two extra pages of the update tab. Other events go on to the base class.
bool TFAbout::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ModList || watched == ModList->viewport()) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_H)
                m_keyH = true;
            else if (key == Qt::Key_C)
                m_keyC = true;
        } else if (event->type() == QEvent::KeyRelease) {
            // A key held down may send automatic releases between its repeats. They are ignored,
            // so m_keyH is cleared only when the key is really let go.
            if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_H && !static_cast<QKeyEvent *>(event)->isAutoRepeat())
                m_keyH = false;
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            if (m_keyH || m_keyC) {
                // H leads to the authors at index 1, C to the picture at index 2, and H wins when
                // both flags are set. The page is chosen before the tab, so the tab appears with
                // the right content.
                Pages->setCurrentIndex(m_keyH ? 1 : 2);
                Tabs->setCurrentWidget(tsUpdateInfo);
                return true;
            }
        }
    }
    return TDialogForm::eventFilter(watched, event);
}

void ShowAbout(QWidget *owner)
{
    // The window lives on the stack for the length of the modal call, so every call builds a new
    // one and reads the version data again. No connection is passed, which leaves the choice to
    // the constructor.
    TFAbout window(owner);
    window.ShowModal();
}
