/*
 * Binds a line edit to one dataset field: the link's callbacks bring the field's text in through
 * showField and take the typed text out through writeField. Typed, pasted and dropped text ends in
 * textTyped, which puts the dataset into Edit and marks the link modified; from then on showField
 * leaves the text alone. The number flag and the validator describe the bound field, and showField
 * renews them when the field pointer changes. Input that does not fit goes to refuse, which reuses
 * one notice label and one timer.
 */
#include "records/DBEdit.h"

#include "core/Exceptions.h"
#include "db/DataSet.h"
#include "db/Field.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

// How long a notice stays when nothing else hides it.
constexpr int NoticeMilliseconds = 6000;

QString numberOnlyText(const QString &label)
{
    return QStringLiteral("W polu \"%1\" można wpisać tylko liczbę.").arg(label);
}

}   // namespace

TDBEdit::TDBEdit(QWidget *parent) : QLineEdit(parent)
{
    m_link.OnDataChange = [this] { showField(); };
    m_link.OnEditingChange = [this] { showField(); };
    m_link.OnUpdateData = [this] { writeField(); };
    // textEdited, unlike textChanged, is not emitted by setText, so showing a field's value does
    // not start an edit.
    connect(this, &QLineEdit::textEdited, this, &TDBEdit::textTyped);
    setMinimumWidth(fontMetrics().averageCharWidth() * 12);
    showField();
}

TDBEdit::~TDBEdit() = default;

namespace {

// The caption of a label as a field's name: no mnemonic, no closing colon.
QString captionOf(const QLabel *label)
{
    QString text = label->text();
    // Removes an ampersand unless another follows it: "&Nazwa:" gives "Nazwa", and "A && B" gives
    // "A & B".
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    text = text.trimmed();
    while (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    // Trimmed a second time for a caption such as "Nazwa :", where a space stood before the colon.
    return text.trimmed();
}

}   // namespace

// A buddy that is a container counts only for the first TDBEdit found in it, so a second edit in
// the same row does not take that label. Labels with an empty caption are passed over. With no
// label the display label is used, and with no field the bare field name.
QString TDBEdit::FieldLabel() const
{
    // The label whose buddy is the edit, or the row that holds it first.
    if (QWidget *top = window())
        for (const QLabel *label : top->findChildren<QLabel *>()) {
            const QWidget *buddy = label->buddy();
            if (buddy && (buddy == this || (buddy->isAncestorOf(this) && buddy->findChild<TDBEdit *>() == this)))
                if (const QString text = captionOf(label); !text.isEmpty())
                    return text;
        }
    const TField *field = Field();
    return field ? field->DisplayLabel() : DataField();
}

QString TDBEdit::TooLongText(int length) const
{
    const TField *field = Field();
    // The smaller limit is reported: a field of 50 in an edit limited to 20 gives 20. Without a
    // sized field the edit's own limit stands.
    const int size = field && field->Size() > 0 ? std::min(field->Size(), maxLength()) : maxLength();
    return TStringField::TooLongText(FieldLabel(), size, length);
}

QLabel *TDBEdit::Notice() const { return m_notice && m_notice->isVisible() ? m_notice.data() : nullptr; }

void TDBEdit::fieldBound()
{
    const TField *field = Field();
    // Kept just to be compared with the current field in showField; nothing is read through it.
    m_bound = field;
    m_number = qobject_cast<const TNumericField *>(field) != nullptr;
    // A length the window set itself (a shorter one) stays.
    if (qobject_cast<const TStringField *>(field) && field->Size() > 0 && field->Size() < maxLength())
        setMaxLength(field->Size());
    if (!m_number) {
        // The number validator is not deleted here; it stays a child of the edit and is used again
        // when a number field is bound.
        setValidator(nullptr);
        return;
    }
    // Every part of both patterns is optional, so a half-typed number such as "-" or "12," passes
    // while the user is still typing. "-12,5" fits the second pattern but not the one for whole
    // numbers.
    const bool whole = qobject_cast<const TIntegerField *>(field) || qobject_cast<const TLargeintField *>(field);
    if (!m_numberValidator)
        m_numberValidator = new QRegularExpressionValidator(this);
    m_numberValidator->setRegularExpression(QRegularExpression(
        whole ? QStringLiteral("[-+]?[0-9]*") : QStringLiteral("[-+]?[0-9]*(,[0-9]*)?")));
    setValidator(m_numberValidator);
}

void TDBEdit::showField()
{
    TField *field = Field();
    if (field != m_bound)
        fieldBound();
    // Set before the check for typed text, so the read-only state follows the link even while that
    // text is kept.
    setReadOnly(!m_link.CanModify());
    // A text the user typed stays until it is written or dropped.
    if (m_link.Modified())
        return;
    const QSignalBlocker block(this);
    setText(field ? field->AsString() : QString());
}

// Runs after the edit already holds the new text. Each setText here is followed by
// setCursorPosition, because setText moves the cursor to the end and typing in the middle of a
// word would otherwise jump.
void TDBEdit::textTyped(const QString &text)
{
    if (m_upperCase && text != text.toUpper()) {
        const int at = cursorPosition();
        const QSignalBlocker block(this);
        setText(text.toUpper());
        setCursorPosition(at);
    }
    if (!Field())
        return;
    if (!m_link.Editing()) {
        // Read from the edit and not from the parameter, which still has the small letters if the
        // text was just turned into capitals.
        const QString typed = this->text();
        const int at = cursorPosition();
        // When the dataset refuses Edit, the link has not been marked for this text, so showField
        // can put the field's value back over it.
        if (!m_link.Edit()) {
            showField();
            return;
        }
        // Starting the edit showed the field again: the typed text stays.
        const QSignalBlocker block(this);
        setText(typed);
        setCursorPosition(at);
    }
    m_link.SetModified();
}

bool TDBEdit::accepts(const QString &text) const
{
    if (text.size() > maxLength())
        return false;
    if (const QValidator *v = validator()) {
        // validate takes its arguments by reference and may change them, so it works on a copy. An
        // Intermediate result is accepted; only Invalid refuses.
        QString probe = text;
        int at = int(probe.size());
        if (v->validate(probe, at) == QValidator::Invalid)
            return false;
    }
    return true;
}

void TDBEdit::refuse(const QString &message)
{
    if (!m_notice) {
        // As a tooltip window the label can reach beyond the dialog, and is therefore placed in
        // screen coordinates. The edit is its parent and deletes it.
        m_notice = new QLabel(this, Qt::ToolTip | Qt::FramelessWindowHint);
        m_notice->setObjectName(QStringLiteral("FieldNotice"));
        // Taking the activation would move the focus out of the edit, and focusOutEvent would hide
        // the notice at once.
        m_notice->setAttribute(Qt::WA_ShowWithoutActivating);
        m_notice->setForegroundRole(QPalette::ToolTipText);
        m_notice->setBackgroundRole(QPalette::ToolTipBase);
        m_notice->setAutoFillBackground(true);
        m_notice->setFrameStyle(QFrame::Box | QFrame::Plain);
        m_notice->setMargin(4);
        m_notice->setWordWrap(false);
        m_noticeTimer = new QTimer(this);
        m_noticeTimer->setSingleShot(true);
        connect(m_noticeTimer, &QTimer::timeout, this, &TDBEdit::hideNotice);
    }
    m_notice->setText(message);
    // Under the field, whole on the screen: a notice wider than the screen
    // is wrapped to its width, one that would pass its right edge moves left,
    // and one below its bottom stands above the field.
    // (Not adjustSize: it keeps a window within two thirds of the screen and
    // cut a long notice at the large font.)
    m_notice->setWordWrap(false);
    QSize size = m_notice->sizeHint();
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen *shown = screen()) {
        const QRect area = shown->availableGeometry();
        if (size.width() > area.width()) {
            m_notice->setWordWrap(true);
            size = QSize(area.width(), m_notice->heightForWidth(area.width()));
        }
        // QRect::right() is the last pixel inside, hence the + 1. On a screen from 0 to 1919 a
        // notice 300 wide starts at 1620 at most. The width was limited above, so the upper bound
        // of the clamp cannot fall below the lower one.
        at.setX(std::clamp(at.x(), area.left(), area.right() + 1 - size.width()));
        if (at.y() + size.height() > area.bottom() + 1)
            at.setY(std::max(area.top(), mapToGlobal(QPoint(0, 0)).y() - size.height()));
    }
    m_notice->resize(size);
    m_notice->move(at);
    m_notice->show();
    m_notice->raise();
    // Starting a running timer restarts it, so a second refusal is shown for the full time.
    m_noticeTimer->start(NoticeMilliseconds);
}

void TDBEdit::hideNotice()
{
    if (m_notice)
        m_notice->hide();
}

// Builds the text the paste would give and inserts only if all of it is accepted; a plain paste
// would cut the text at the maximum length.
void TDBEdit::pasteChecked()
{
    if (isReadOnly())
        return;
    QString clip = QGuiApplication::clipboard()->text();
    // A number's decimal point is the comma, whichever the user gives.
    if (m_number)
        clip.replace(QLatin1Char('.'), QLatin1Char(','));
    QString result = text();
    // The clip replaces the selection: "abcdef" with "cd" selected and "X" on the clipboard is
    // checked as "abXef".
    const int from = hasSelectedText() ? selectionStart() : cursorPosition();
    result.replace(from, hasSelectedText() ? selectedText().size() : 0, clip);
    if (accepts(result)) {
        hideNotice();
        // insert replaces the selection too and emits textEdited, so textTyped starts the edit as
        // for a typed key.
        insert(clip);
        return;
    }
    refuse(m_number ? numberOnlyText(FieldLabel()) : TooLongText(int(result.size())));
}

void TDBEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        pasteChecked();
        event->accept();
        return;
    }
    if (m_number && event->text() == QStringLiteral(".")) {
        // The point of the numeric keypad types the decimal comma.
        QKeyEvent comma(event->type(), Qt::Key_Comma, event->modifiers(), QStringLiteral(","), event->isAutoRepeat());
        // The replacement key carries a comma, so the call goes one level deep. Its accepted state
        // is copied back, since the caller looks at the original event.
        keyPressEvent(&comma);
        event->setAccepted(comma.isAccepted());
        return;
    }
    const QString typed = event->text();
    // Arrows, Backspace and shortcuts are not typing, so a text they leave unchanged brings no
    // notice.
    const bool typing = !typed.isEmpty() && typed.at(0).isPrint() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const QString before = text();
    QLineEdit::keyPressEvent(event);
    if (!typing || isReadOnly() || !Field() || !m_link.CanModify())
        return;
    // Comparing the text before and after is how a refused key is noticed. With a limit of 10 and
    // ten characters present, one more key changes nothing and the notice names 11.
    if (text() != before) {
        hideNotice();
        return;
    }
    // The key was not taken: the field cannot hold what it would make.
    if (m_number)
        refuse(numberOnlyText(FieldLabel()));
    else if (before.size() + typed.size() > maxLength())
        refuse(TooLongText(int(before.size() + typed.size())));
}

void TDBEdit::dropEvent(QDropEvent *event)
{
    // A move of the edit's own selection keeps its length.
    const QMimeData *mime = event->mimeData();
    if (isReadOnly() || !mime || !mime->hasText() || event->source() == this) {
        QLineEdit::dropEvent(event);
        return;
    }
    QString dropped = mime->text();
    if (m_number)
        dropped.replace(QLatin1Char('.'), QLatin1Char(','));
    const int at = cursorPositionAt(event->position().toPoint());
    QString result = text();
    result.insert(at, dropped);
    if (!accepts(result)) {
        refuse(m_number ? numberOnlyText(FieldLabel()) : TooLongText(int(result.size())));
        event->ignore();
        return;
    }
    hideNotice();
    // The check above assumed a pure insertion at the drop point; a selection left in place would
    // be replaced by insert.
    deselect();
    setCursorPosition(at);
    insert(dropped);
    event->acceptProposedAction();
}

void TDBEdit::contextMenuEvent(QContextMenuEvent *event)
{
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    // Pasting from the menu is checked as Ctrl+V is.
    if (auto *paste = menu->findChild<QAction *>(QStringLiteral("edit-paste"))) {
        // Cuts the action's own connection to the edit, or the unchecked paste would run beside
        // pasteChecked.
        disconnect(paste, nullptr, this, nullptr);
        connect(paste, &QAction::triggered, this, &TDBEdit::pasteChecked);
    }
    menu->exec(event->globalPos());
}

void TDBEdit::writeField()
{
    TField *field = Field();
    const QString value = text();
    // Checked before the field is touched, so a text that is too long leaves the old value in it.
    // ColumnLength measures the text here, not the count of characters in the edit.
    if (qobject_cast<const TStringField *>(field) && field->Size() > 0 &&
        TStringField::ColumnLength(value) > field->Size())
        throw EDatabaseError(TooLongText(TStringField::ColumnLength(value)));
    try {
        field->SetAsString(value);
    } catch (const EConvertError &e) {
        throw EDatabaseError(QStringLiteral("Pole \"%1\": %2").arg(FieldLabel(), e.Message()));
    }
}

void TDBEdit::focusOutEvent(QFocusEvent *event)
{
    hideNotice();
    QLineEdit::focusOutEvent(event);
    // Last, so the base class has finished its own focus handling before the record is updated.
    UpdateRecordOnExit(m_link, this);
}

void TDBEdit::hideEvent(QHideEvent *event)
{
    // The notice is a window of its own and is not hidden together with the edit.
    hideNotice();
    QLineEdit::hideEvent(event);
}
