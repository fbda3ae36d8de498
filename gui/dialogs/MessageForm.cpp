/*
 * Builds and runs a message box with an icon, selectable plain text and a row of buttons.
 * FromFlags translates a flag word into icon, buttons, default and escape answer; callers can also
 * assemble a box through the setters. A click on an answer button, or reject, stores the id in
 * m_answer and ends the modal run, and Execute returns that id. Buttons have to be added before
 * SetDefaultButton, which searches those already present.
 */
#include "dialogs/MessageForm.h"

#include "services/ScreenApplication.h"
#include "ui/AlignLayout.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

TMessageForm::TMessageForm(QWidget *owner) : TDialogForm(owner)
{
    setObjectName(QStringLiteral("MessageForm"));
    SetPosition(poScreenCenter);
    SetStayOnTop(true);
    // The box takes the size of its content.
    m_content = new QWidget(this);
    // All content sits in one inner widget, so Execute can measure it apart from the form.
    auto *whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(m_content);
    auto *outer = new QVBoxLayout(m_content);
    auto *row = new QHBoxLayout;
    IconLabel = new QLabel(m_content);
    IconLabel->setObjectName(QStringLiteral("Image"));
    IconLabel->setAlignment(Qt::AlignTop);
    IconLabel->hide();
    TextLabel = new QLabel(m_content);
    TextLabel->setObjectName(QStringLiteral("Message"));
    TextLabel->setTextFormat(Qt::PlainText);
    TextLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(IconLabel);
    row->addWidget(TextLabel, 1);
    outer->addLayout(row);
    m_buttonRow = new QWidget(m_content);
    auto *buttons = new QHBoxLayout(m_buttonRow);
    buttons->setContentsMargins(0, 8, 0, 0);
    // Two stretches keep the buttons centred; each new button is inserted before the last one.
    buttons->addStretch();
    buttons->addStretch();
    outer->addWidget(m_buttonRow);
}

QString TMessageForm::ButtonCaption(int id)
{
    switch (id) {
    case idOK: return QStringLiteral("OK");
    case idCancel: return QStringLiteral("Anuluj");
    case idAbort: return QStringLiteral("&Przerwij");
    case idRetry: return QStringLiteral("&Ponów");
    case idIgnore: return QStringLiteral("&Ignoruj");
    case idYes: return QStringLiteral("&Tak");
    case idNo: return QStringLiteral("&Nie");
    default: return QString();
    }
}

std::unique_ptr<TMessageForm> TMessageForm::FromFlags(const QString &text, int flags, const QString &caption)
{
    auto box = std::make_unique<TMessageForm>();
    box->SetCaption(caption);
    box->SetText(text);
    switch (flags & mbfIconMask) {
    case mbfIconError: box->SetIcon(miError); break;
    case mbfIconQuestion: box->SetIcon(miQuestion); break;
    case mbfIconWarning: box->SetIcon(miWarning); break;
    case mbfIconInformation: box->SetIcon(miInformation); break;
    default: break;
    }
    QList<int> ids;
    switch (flags & mbfButtonsMask) {
    case mbfOKCancel: ids = {idOK, idCancel}; break;
    case mbfAbortRetryIgnore: ids = {idAbort, idRetry, idIgnore}; break;
    case mbfYesNoCancel: ids = {idYes, idNo, idCancel}; break;
    case mbfYesNo: ids = {idYes, idNo}; break;
    case mbfRetryCancel: ids = {idRetry, idCancel}; break;
    default: ids = {idOK}; break;
    }
    for (int id : ids)
        box->AddButton(ButtonCaption(id), id);
    // An index is taken only if that many buttons exist: mbfYesNo has two, so index 2 is never
    // used and ids[defaultAt] stays in range.
    const int defaultAt = (flags & mbfDefButton3) && ids.size() > 2 ? 2 : (flags & mbfDefButton2) && ids.size() > 1 ? 1 : 0;
    box->SetDefaultButton(ids[defaultAt]);
    // Escape answers Cancel if present, else No, else the only button. Abort, Retry, Ignore has
    // none of these and gets 0, which makes reject do nothing.
    box->SetEscapeButton(ids.contains(idCancel) ? idCancel : ids.contains(idNo) ? idNo : ids.size() == 1 ? ids[0] : 0);
    return box;
}

void TMessageForm::SetText(const QString &text)
{
    // Line breaks of every kind the system writes.
    QString t = text;
    // The pair must be replaced first; otherwise "a\r\nb" would turn into two line breaks instead
    // of one.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    TextLabel->setText(t);
}

QString TMessageForm::Text() const { return TextLabel->text(); }

// miNone hides the label and returns before a pixmap is set; any other icon shows it again.
void TMessageForm::SetIcon(TIcon icon)
{
    QStyle::StandardPixmap sp = QStyle::SP_MessageBoxInformation;
    switch (icon) {
    case miNone: IconLabel->hide(); return;
    case miInformation: sp = QStyle::SP_MessageBoxInformation; break;
    case miQuestion: sp = QStyle::SP_MessageBoxQuestion; break;
    case miWarning: sp = QStyle::SP_MessageBoxWarning; break;
    case miError: sp = QStyle::SP_MessageBoxCritical; break;
    }
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    IconLabel->setPixmap(style()->standardIcon(sp, nullptr, this).pixmap(size, size));
    IconLabel->show();
}

QPushButton *TMessageForm::AddButton(const QString &caption, int id)
{
    auto *b = new QPushButton(caption, m_buttonRow);
    // The id is kept on the button so that SetDefaultButton can find it.
    b->setProperty("ButtonId", id);
    b->setAutoDefault(true);
    connect(b, &QPushButton::clicked, this, [this, id] {
        m_answer = id;
        SetModalResult(id);
    });
    auto *row = static_cast<QHBoxLayout *>(m_buttonRow->layout());
    // With only the stretches count() is 2, so the first button goes to index 1 and the second to
    // index 2, keeping the order of the calls.
    row->insertWidget(row->count() - 1, b);
    m_buttons.append(b);
    return b;
}

// A click runs the action without touching m_answer or the modal result, so the box stays open
// unless the action itself closes it.
QPushButton *TMessageForm::AddActionButton(const QString &caption, std::function<void()> action)
{
    auto *b = new QPushButton(caption, m_buttonRow);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [action] { action(); });
    auto *row = static_cast<QHBoxLayout *>(m_buttonRow->layout());
    row->insertWidget(row->count() - 1, b);
    m_buttons.append(b);
    return b;
}

void TMessageForm::SetDefaultButton(int id)
{
    for (QPushButton *b : std::as_const(m_buttons))
        if (b->property("ButtonId").toInt() == id) {
            b->setDefault(true);
            b->setFocus();
        }
}

// Focus is set again here because the window is only now shown and activated.
void TMessageForm::showEvent(QShowEvent *event)
{
    TDialogForm::showEvent(event);
    raise();
    activateWindow();
    for (QPushButton *b : std::as_const(m_buttons))
        if (b->isDefault())
            b->setFocus(Qt::ActiveWindowFocusReason);
}

void TMessageForm::reject()
{
    // Without an escape answer the request is ignored, and the user has to choose a button.
    if (!m_escapeId)
        return;
    m_answer = m_escapeId;
    SetModalResult(m_escapeId);
}

int TMessageForm::Execute()
{
    // This is the answer if the run ends without an answer button or reject; it also clears the
    // result of an earlier run.
    m_answer = idCancel;
    for (QPushButton *b : std::as_const(m_buttons))
        if (b->isDefault())
            b->setFocus();
    // Long lines wrap: the box is no wider than about 90 characters and never
    // wider than the screen, so no text is cut.
    TextLabel->setWordWrap(false);
    // The first measurement is made unwrapped, to learn the natural width of the longest line.
    m_content->adjustSize();
    QSize size = m_content->sizeHint();
    const QScreen *where = screen() ? screen() : QGuiApplication::primaryScreen();
    const int screenWidth = where ? where->availableGeometry().width() : size.width();
    // On a screen 1920 wide, with font height 16 and average character width 7, the cap is
    // min(1888, 630) = 630. Content 800 wide is wrapped to 630, while content 500 wide keeps its
    // size.
    const int cap = qMin(screenWidth - 2 * fontMetrics().height(), 90 * fontMetrics().averageCharWidth());
    if (size.width() > cap) {
        TextLabel->setWordWrap(true);
        size.setWidth(cap);
        // The hinted height belonged to unwrapped lines; wrapping needs more, so it is computed
        // again for the capped width.
        if (QLayout *layout = m_content->layout(); layout && layout->hasHeightForWidth())
            size.setHeight(layout->totalHeightForWidth(cap));
    }
    resize(size);
    ShowModal();
    return m_answer;
}
