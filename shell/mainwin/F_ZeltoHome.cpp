/*
 * Shows the program's home page in a small browser of local HTML pages with an address bar. Typed
 * addresses and clicked links meet in navigate, which opens existing local files and answers
 * others with a status text. The browser's sourceChanged signal then leads to NavigationComplete,
 * which updates the address bar and runs a command carried in the address, such as #about. Anchors
 * of the built-in page change no source, so navigate calls NavigationComplete for them itself. The
 * documentation folder and the on-line setting are read once, in the constructor, so an override
 * must be set before it runs.
 */
#include "mainwin/F_ZeltoHome.h"

#include "bases/LazyIcon.h"
#include "services/ApplicationSupport.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"
#include "sorvan/windows/F_Update.h"
#include "sorvan/VersionCheck.h"
#include "ui/AlignLayout.h"
#include "ui/Panel.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QStatusBar>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {
Q_LOGGING_CATEGORY(lcHome, "tarnik.shell.home")

const QString HomeWord = QStringLiteral("home");
// NavigationComplete looks for these texts anywhere in an address, so an ordinary anchor must not
// begin with one of them: "#helpdesk" would also run "#help".
const QString AboutCommand = QStringLiteral("#about");
const QString VersionCommand = QStringLiteral("#checkKeltversion");
const QString HelpCommand = QStringLiteral("#help");
// Only the opening part of the command; its value follows, up to the next "]".
const QString CrmCommand = QStringLiteral("#[KELT_CMD_CRM_GUID=");

QString title()
{
    IApplicationSupport *support = ApplicationSupport();
    return support ? support->GetTitle() : QCoreApplication::applicationName();
}

// An address as a file name when it names a local file, for comparing.
QString expanded(const QString &Address)
{
    const QUrl url(Address);
    if (url.isLocalFile())
        return QDir::cleanPath(QFileInfo(url.toLocalFile()).absoluteFilePath());
    return Address;
}

// The page shown when the documentation folder has no start page.
QString builtInPage(const QString &Title)
{
    // The title is escaped because it goes into HTML, and arg puts it in both places marked %1.
    // The links repeat the command constants as literal text, so the two must change together.
    return QStringLiteral("<html><body><h2>%1</h2><p>Witamy w programie %1.</p>"
                          "<p>Menu <b>Nawigacja</b> i drzewo po lewej stronie otwierają rejestry i słowniki.</p>"
                          "<ul><li><a href=\"#about\">O programie</a></li>"
                          "<li><a href=\"#checkKeltversion\">Sprawdź, czy jest nowsza wersja programu</a></li>"
                          "<li><a href=\"#help\">Pomoc</a></li></ul></body></html>")
        .arg(Title.toHtmlEscaped());
}

QToolButton *toolButton(QToolBar *bar, const char *name, const QString &text, QStyle::StandardPixmap icon)
{
    auto *button = new QToolButton(bar);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setToolTip(text);
    button->setIcon(LazyStandardIcon(bar, icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->addWidget(button);
    return button;
}
}   // namespace

const QString TFZeltoHome::OnLineKey = QStringLiteral("OnLine WebPage");
const QString TFZeltoHome::StartPageName = QStringLiteral("START.HTM");
const QString TFZeltoHome::HelpMessage = QStringLiteral("Pomocy ? ;)");

// Answers a reference to a function static, so the folder is set by assigning to the result. Empty
// means the "doc" folder beside the program.
QString &TFZeltoHome::DocFolderOverride()
{
    static QString folder;
    return folder;
}

// The function can be replaced by assigning to the result. The default reads the setting at each
// call and takes a missing settings service or a failed read as on, so that the home page still
// appears.
std::function<bool()> &TFZeltoHome::OnLineSetting()
{
    static std::function<bool()> setting = [] {
        if (IRegKelt *reg = RegKelt()) {
            try {
                return reg->ReadBool(OnLineKey, true);
            } catch (const std::exception &e) {
                qCWarning(lcHome) << "the home page setting could not be read:" << e.what();
            }
        }
        return true;
    };
    return setting;
}

TFZeltoHome::TFZeltoHome(QWidget *owner) : TFChild(owner)
{
    setObjectName(QStringLiteral("FZeltoHome"));
    setWindowTitle(QStringLiteral("Strona domowa aplikacji"));
    // An empty function counts as on. It is tested first because calling an empty std::function
    // throws.
    m_onLine = !OnLineSetting() || OnLineSetting()();
    m_docFolder = DocFolderOverride().isEmpty()
        ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("doc"))
        : DocFolderOverride();
    // Without a start page m_currentPage stays empty, which LoadHome takes as the sign to show the
    // built-in page.
    if (QFileInfo::exists(QDir(m_docFolder).filePath(StartPageName)))
        m_currentPage = StartPageName;
    ShowAbout = [] { ScreenInfo(title()); };
    ShowUpdateNotice = [] {
        const QString program = QCoreApplication::applicationFilePath();
        const auto notice = CompareProgramFiles(program, NewProgramFile(program), true, QString());
        if (notice)
            ShowUpdateWindow(notice->Message, notice->Address);
        else
            ScreenInfo(QStringLiteral("Posiadana wersja programu jest najnowsza\r") + program);
    };
    buildControls();
    Initialize();
    SetSysId(HomeSysId);
    // Comes after buildControls because it needs the toolbar, the browser and the signal
    // connections made there.
    LoadHome();
}

void TFZeltoHome::buildControls()
{
    auto *content = new QWidget(PanelTop);
    content->setObjectName(QStringLiteral("HomeContent"));
    SetControlAlign(content, alClient);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ToolBarURL = new QToolBar(content);
    ToolBarURL->setObjectName(QStringLiteral("ToolBarURL"));
    ToolBtnWstecz = toolButton(ToolBarURL, "ToolBtnWstecz", QStringLiteral("Wstecz"), QStyle::SP_ArrowBack);
    ToolBtnDalej = toolButton(ToolBarURL, "ToolBtnDalej", QStringLiteral("Naprzód"), QStyle::SP_ArrowForward);
    auto *label = new QLabel(QStringLiteral(" &Adres..."), ToolBarURL);
    ToolBarURL->addWidget(label);
    HTMLURL = new QComboBox(ToolBarURL);
    HTMLURL->setObjectName(QStringLiteral("HTMLURL"));
    HTMLURL->setEditable(true);
    // The list is filled from m_history by SetAddressText, so Return must not add the typed text
    // on its own.
    HTMLURL->setInsertPolicy(QComboBox::NoInsert);
    HTMLURL->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    HTMLURL->setMinimumContentsLength(30);
    HTMLURL->setEditText(QStringLiteral("kelt"));
    label->setBuddy(HTMLURL);
    ToolBarURL->addWidget(HTMLURL);
    ToolBtnGo = toolButton(ToolBarURL, "ToolBtnGo", QStringLiteral("Połącz"), QStyle::SP_CommandLink);
    ToolBtnStop = toolButton(ToolBarURL, "ToolBtnStop", QStringLiteral("Stop"), QStyle::SP_BrowserStop);
    ToolBtnRefresh = toolButton(ToolBarURL, "ToolBtnRefresh", QStringLiteral("Odśwież"), QStyle::SP_BrowserReload);
    ToolBtnHome = toolButton(ToolBarURL, "ToolBtnHome", QStringLiteral("Strona domowa"), QStyle::SP_DirHomeIcon);
    AddressInfoButton = toolButton(ToolBarURL, "SpeedButton1", QStringLiteral("?"), QStyle::SP_MessageBoxInformation);
    AddressInfoButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    AddressInfoButton->setToolTip(QStringLiteral("Adres strony"));
    layout->addWidget(ToolBarURL);

    HTMLBox = new QTextBrowser(content);
    HTMLBox->setObjectName(QStringLiteral("HTMLBox"));
    // Links are followed here, so that only local pages are shown.
    HTMLBox->setOpenLinks(false);
    HTMLBox->setOpenExternalLinks(false);
    layout->addWidget(HTMLBox, 1);

    StatusText = new QLabel(QStringLiteral("Witamy w programie ") + title(), StatusBar);
    StatusText->setObjectName(QStringLiteral("StatusText"));
    StatusBar->addWidget(StatusText, 1);

    // The signals connected below report later changes only, so the state for an empty history is
    // set by hand.
    ToolBtnWstecz->setEnabled(false);
    ToolBtnDalej->setEnabled(false);
    connect(HTMLBox, &QTextBrowser::backwardAvailable, ToolBtnWstecz, &QWidget::setEnabled);
    connect(HTMLBox, &QTextBrowser::forwardAvailable, ToolBtnDalej, &QWidget::setEnabled);
    connect(HTMLBox, &QTextBrowser::sourceChanged, this, &TFZeltoHome::NavigationComplete);
    connect(HTMLBox, &QTextBrowser::anchorClicked, this, &TFZeltoHome::navigate);
    connect(ToolBtnWstecz, &QToolButton::clicked, this, [this] {
        HTMLBox->backward();
        SetAddressText(HTMLBox->source().toString());
    });
    connect(ToolBtnDalej, &QToolButton::clicked, this, [this] {
        HTMLBox->forward();
        SetAddressText(HTMLBox->source().toString());
    });
    // A local page is read at once; there is nothing to stop.
    connect(ToolBtnStop, &QToolButton::clicked, this, [] {});
    connect(ToolBtnRefresh, &QToolButton::clicked, HTMLBox, &QTextBrowser::reload);
    connect(ToolBtnHome, &QToolButton::clicked, this, [this] {
        LoadHome();
        SetAddressText(HomeCaption());
    });
    connect(ToolBtnGo, &QToolButton::clicked, this, &TFZeltoHome::Go);
    connect(HTMLURL->lineEdit(), &QLineEdit::returnPressed, this, &TFZeltoHome::Go);
    connect(HTMLURL, &QComboBox::activated, this, [this](int index) {
        if (index < 0)
            return;
        // Go reads the edit text, so the chosen item is put there first. itemText answers a copy,
        // which outlives the clearing of the list in SetAddressText.
        SetAddressText(HTMLURL->itemText(index));
        Go();
    });
    connect(AddressInfoButton, &QToolButton::clicked, this,
            [this] { ScreenMessage(HTMLBox->source().toString().toUpper() + u'\r' + HTMLURL->currentText()); });
}

QString TFZeltoHome::HomeFileAddress() const
{
    return QStringLiteral("file:///") + QDir::fromNativeSeparators(m_docFolder).remove(QRegularExpression("^/")) +
        u'/' + m_currentPage;
}

QString TFZeltoHome::HomeCaption() const
{
    return title() + QStringLiteral(" - strona domowa");
}

void TFZeltoHome::showEvent(QShowEvent *event)
{
    TFChild::showEvent(event);
    ToolBtnWstecz->setEnabled(HTMLBox->isBackwardAvailable());
    ToolBtnDalej->setEnabled(HTMLBox->isForwardAvailable());
    ToolBarURL->setVisible(m_onLine);
}

void TFZeltoHome::LoadHome()
{
    ToolBarURL->setVisible(m_onLine);
    // When off line no page is loaded and the browser keeps what it has.
    if (!m_onLine)
        return;
    if (!m_currentPage.isEmpty()) {
        HTMLBox->setSource(QUrl::fromLocalFile(QDir(m_docFolder).filePath(m_currentPage)));
        return;
    }
    // setHtml emits no sourceChanged, so the address is set here; for a file above, setSource
    // brings it about through NavigationComplete.
    HTMLBox->setHtml(builtInPage(title()));
    SetAddressText(HomeCaption());
}

void TFZeltoHome::SetAddressText(const QString &Address)
{
    // The start page's file address and the caption are one page, so both are shown as the caption
    // and take a single place in the list. An empty address is never taken for home.
    const bool home = !Address.isEmpty() &&
        (Address == HomeCaption() ||
         expanded(Address).compare(expanded(HomeFileAddress()), Qt::CaseInsensitive) == 0);
    const QString text = home ? HomeCaption() : Address;
    if (!text.isEmpty() && !m_history.contains(text, Qt::CaseInsensitive))
        m_history << text;
    const QSignalBlocker quiet(HTMLURL);
    HTMLURL->clear();
    HTMLURL->addItems(m_history);
    // Set last, because filling an empty combo box selects its first entry and would replace the
    // text.
    HTMLURL->setEditText(text);
}

void TFZeltoHome::Go()
{
    const QString text = HTMLURL->currentText().trimmed();
    if (text == HomeCaption() || text == HomeWord) {
        LoadHome();
        return;
    }
    // A bare "list.htm" is taken as a file of the documentation folder even when it does not
    // exist, so navigate can report the missing file instead of a web address.
    navigate(QUrl::fromUserInput(text, m_docFolder, QUrl::AssumeLocalFile));
}

void TFZeltoHome::navigate(const QUrl &Link)
{
    // An anchor of the shown page (the built-in page has no address).
    if (Link.isRelative() && Link.path().isEmpty() && Link.hasFragment()) {
        // Scrolling emits no sourceChanged, so NavigationComplete is called by hand; without that
        // call the command links of the built-in page would do nothing.
        HTMLBox->scrollToAnchor(Link.fragment());
        NavigationComplete(HTMLBox->source().isEmpty() ? Link : HTMLBox->source().resolved(Link));
        return;
    }
    const QUrl url = HTMLBox->source().isEmpty() ? Link : HTMLBox->source().resolved(Link);
    // toLocalFile leaves out the fragment, so "START.HTM#help" is checked as START.HTM, while
    // setSource gets the whole address and NavigationComplete can find the command in it.
    if (url.isLocalFile() && QFileInfo::exists(url.toLocalFile())) {
        HTMLBox->setSource(url);
        return;
    }
    // The shown page and the address bar stay as they are; only the status text tells why nothing
    // opened.
    StatusText->setText(url.isLocalFile() ? QStringLiteral("Nie ma pliku: ") + url.toLocalFile()
                                          : QStringLiteral("Strona spoza tego komputera nie jest otwierana: ") +
                                                url.toString());
}

void TFZeltoHome::NavigationComplete(const QUrl &Url)
{
    SetAddressText(Url.isEmpty() ? HomeCaption() : Url.toString());
    // The brackets of a command may be percent-encoded in a link, so "%5B" is turned back into "["
    // before the searches below.
    const QString address = QUrl::fromPercentEncoding(Url.toEncoded());
    if (address.contains(AboutCommand) && ShowAbout)
        ShowAbout();
    if (address.contains(VersionCommand) && ShowUpdateNotice)
        ShowUpdateNotice();
    if (address.contains(HelpCommand))
        ScreenMessage(HelpMessage);
    // "#[KELT_CMD_CRM_GUID=12]" passes "12" on; without the closing bracket an empty text is
    // passed. Nothing happens while OpenCrmRecord is not set.
    if (const qsizetype at = address.indexOf(CrmCommand); at >= 0 && OpenCrmRecord) {
        const qsizetype from = at + CrmCommand.size();
        const qsizetype end = address.indexOf(u']', from);
        OpenCrmRecord(end < 0 ? QString() : address.mid(from, end - from));
    }
}
