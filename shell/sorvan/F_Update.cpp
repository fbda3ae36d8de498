/*
 * Shows a modal notice with an optional panel that links to a list of changes. The constructor
 * builds the widgets with the panel hidden, SetNotice fills in the texts and decides whether the
 * panel appears, and ShowUpdateWindow runs both before it opens the window. The address is tested
 * by isWebAddress when the link is written and again when it is clicked.
 */
#include "sorvan/F_Update.h"

#include "sorvan/VersionCheck.h"

#include "base/ApplicationSupport.h"
#include "services/ScreenApplication.h"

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

// Members are initialised in the order the class declares them, so Panel1 must be declared before
// WB, which takes it as its parent.
TFUpdate::TFUpdate(QWidget *parent)
    : QDialog(parent),
      Label1(new QLabel(this)),
      Panel1(new QWidget(this)),
      WB(new QTextBrowser(Panel1)),
      BtnClose(new QPushButton(QStringLiteral("Zamknij"), this)),
      BtnHelp(new QPushButton(QStringLiteral("Pomoc"), this)),
      BtnSwap(new QPushButton(QStringLiteral("Podmień wersję"), this))
{
    setObjectName(QStringLiteral("FUpdate"));
    const QString title = ApplicationSupport() ? ApplicationSupport()->GetTitle() : QString();
    setWindowTitle((title.isEmpty() ? QStringLiteral("Tarnik") : title) + QStringLiteral(" Direct"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    WB->setObjectName(QStringLiteral("WB"));
    // Keeps the text browser from loading the target into itself; a click then does no more than
    // the handler below.
    WB->setOpenLinks(false);
    connect(WB, &QTextBrowser::anchorClicked, this, [](const QUrl &url) {
        if (isWebAddress(url))
            QDesktopServices::openUrl(url);
    });
    auto *panel = new QVBoxLayout(Panel1);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(WB);
    Panel1->hide();

    BtnClose->setDefault(true);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnHelp, &QPushButton::clicked, this, [] {
        // Without a screen service the button does nothing.
        if (IDBScreenApplication *screen = ScreenApplication())
            screen->ShowInfoOnlineHelp(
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
    column->addWidget(Label1);
    column->addWidget(Panel1, 1);
    column->addLayout(buttons);
    // Wide enough for a message line and an address at any font.
    setMinimumWidth(fontMetrics().averageCharWidth() * 64);
}

void TFUpdate::SetNotice(const QString &Message, const QString &Address)
{
    // The messages break lines with "\r".
    QString text = Message;
    // The replacement works in place, hence the copy of the constant argument.
    Label1->setText(text.replace(u'\r', u'\n'));
    const bool browser = UpdateWindowShowsBrowser(Address);
    // Without a browser the old HTML stays in WB, but hidden with its panel.
    Panel1->setVisible(browser);
    if (browser) {
        // Strict parsing rejects a malformed address, such as one with a blank in it, instead of
        // repairing it; it is then shown as plain text.
        const QUrl url(Address, QUrl::StrictMode);
        // Both texts are escaped so that "&", "<" or a quote in the address cannot break the
        // markup. They go in through one arg call because an encoded address may hold "%20", which
        // a second chained arg would take for a place marker.
        WB->setHtml(isWebAddress(url)
                        ? QStringLiteral("<p>Lista zmian w nowej wersji:</p><p><a href=\"%1\">%2</a></p>"
                                         "<p>(otwiera się w przeglądarce)</p>")
                              .arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped(), Address.toHtmlEscaped())
                        : QStringLiteral("<p>Adres listy zmian nie jest adresem http(s): %1</p>").arg(Address.toHtmlEscaped()));
    }
    // Has to follow the change of the panel's visibility, which alters the size the layout asks
    // for.
    adjustSize();
}

void ShowUpdateWindow(const QString &Message, const QString &Address)
{
    // The window lives on the stack: exec returns after it is closed, and it is destroyed with its
    // children here.
    TFUpdate window;
    window.SetNotice(Message, Address);
    window.exec();
}
