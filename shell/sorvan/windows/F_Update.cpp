/*
 * Tells the user in a modal window about a newer program file and links its change log.
 * CheckNewVersion compares the two program files, and a notice from that comparison goes through
 * ShowUpdateWindow into SetNotice, which fills the label and decides whether the link panel shows.
 * The same http(s) test is applied when the link is written and again when it is clicked.
 */
#include "sorvan/windows/F_Update.h"

#include "sorvan/VersionCheck.h"

#include "services/ApplicationSupport.h"
#include "services/ScreenApplication.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {
bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}
}   // namespace

// Member initialisers run in declaration order, so BrowserPanel must stay declared before WB,
// which takes it as its parent.
TFUpdate::TFUpdate(QWidget *parent)
    : QDialog(parent),
      MessageLabel(new QLabel(this)),
      BrowserPanel(new QWidget(this)),
      WB(new QTextBrowser(BrowserPanel)),
      BtnClose(new QPushButton(QStringLiteral("Zamknij"), this)),
      BtnHelp(new QPushButton(QStringLiteral("Pomoc"), this)),
      BtnSwap(new QPushButton(QStringLiteral("Podmień wersję"), this))
{
    setObjectName(QStringLiteral("FUpdate"));
    const QString title = ApplicationSupport() ? ApplicationSupport()->GetTitle() : QString();
    setWindowTitle((title.isEmpty() ? QStringLiteral("Tarnik") : title) + QStringLiteral(" Direct"));
    MessageLabel->setObjectName(QStringLiteral("Label1"));
    MessageLabel->setWordWrap(true);
    BrowserPanel->setObjectName(QStringLiteral("Panel1"));
    WB->setObjectName(QStringLiteral("WB"));
    // Keeps QTextBrowser from loading a clicked address as its own document; anchorClicked is
    // still emitted and does the opening.
    WB->setOpenLinks(false);
    connect(WB, &QTextBrowser::anchorClicked, this, [](const QUrl &url) {
        if (isWebAddress(url))
            QDesktopServices::openUrl(url);
    });
    auto *panel = new QVBoxLayout(BrowserPanel);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(WB);
    BrowserPanel->hide();

    BtnClose->setDefault(true);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnHelp, &QPushButton::clicked, this, [] {
        Screen().Messages().ShowInfoOnlineHelp(
            QStringLiteral("Pomoc znajduje się w na serwerze online. Kliknij \"Pomoc\" po więcej informacji."),
            QStringLiteral("HELP_PodmianaWersji"), mbkInformation);
    });
    // Swapping the program file while it runs is not offered.
    BtnSwap->setEnabled(false);
    BtnSwap->hide();

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BtnSwap);
    buttons->addStretch();
    buttons->addWidget(BtnHelp);
    buttons->addWidget(BtnClose);
    auto *column = new QVBoxLayout(this);
    column->addWidget(MessageLabel);
    column->addWidget(BrowserPanel, 1);
    column->addLayout(buttons);
    // Wide enough for a message line and an address at any font.
    setMinimumWidth(fontMetrics().averageCharWidth() * 64);
}

void TFUpdate::SetNotice(const QString &Message, const QString &Address)
{
    // The messages break lines with "\r".
    QString text = Message;
    MessageLabel->setText(text.replace(u'\r', u'\n'));
    const bool browser = UpdateWindowShowsBrowser(Address);
    BrowserPanel->setVisible(browser);
    if (browser) {
        // Strict parsing does not repair a malformed address: it gives an invalid URL, which is
        // then shown as plain text.
        const QUrl url(Address, QUrl::StrictMode);
        // Both values go in by one arg call, so a "%2F" in the encoded address is not taken for
        // the placeholder %2, as it would be by a second chained arg. Escaping keeps quotes and
        // "&" from breaking the markup.
        WB->setHtml(isWebAddress(url)
                        ? QStringLiteral("<p>Lista zmian w nowej wersji:</p><p><a href=\"%1\">%2</a></p>"
                                         "<p>(otwiera się w przeglądarce)</p>")
                              .arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped(), Address.toHtmlEscaped())
                        : QStringLiteral("<p>Adres listy zmian nie jest adresem http(s): %1</p>").arg(Address.toHtmlEscaped()));
    }
    // Comes last, since the text and the panel's visibility both change the size needed.
    adjustSize();
}

void ShowUpdateWindow(const QString &Message, const QString &Address)
{
    TFUpdate window;
    window.SetNotice(Message, Address);
    window.exec();
}

// Returns true only after the user has closed the window, because exec blocks.
bool CheckNewVersion(bool ShowWhenEqual)
{
    const QString program = QCoreApplication::applicationFilePath();
    const auto notice = CompareProgramFiles(program, NewProgramFile(program), ShowWhenEqual, QString());
    if (!notice)
        return false;
    ShowUpdateWindow(notice->Message, notice->Address);
    return true;
}
