/*
 * Shows and edits single dataset fields in a label, a date or time editor, a masked time box and a
 * check box. Each holds a field link whose data-change callback shows the field; in the editors an
 * update callback writes the value back. User input first puts the dataset into edit, then marks
 * the link modified; leaving the control, or ticking the box, writes through UpdateRecordOnExit.
 * Starting an edit can show the field again, so typed input is saved before it or applied after
 * it. While a field is shown, signals are blocked or flagged, so that showing is not taken for
 * typing.
 */
#include "controls/JDBControls.h"

#include "controls/JDubleCalendar.h"
#include "core/Conversions.h"
#include "core/Exceptions.h"
#include "core/Format.h"
#include "core/FormatDateTime.h"
#include "core/Locale.h"
#include "db/DataSet.h"
#include "db/Field.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QSignalBlocker>

// ------------------------------------------------------------------ TDBTextEx

TDBTextEx::TDBTextEx(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    m_link.OnDataChange = [this] { dataChanged(); };
}

TDBTextEx::~TDBTextEx() = default;

void TDBTextEx::SetDataSource(TDataSource *source) { m_link.SetDataSource(source); }

void TDBTextEx::SetDataField(const QString &name) { m_link.SetFieldName(name); }

void TDBTextEx::SetFormatCaption(const QString &value)
{
    m_format = value;
    dataChanged();
}

void TDBTextEx::SetDrawLabel(bool on)
{
    m_drawLabel = on;
    updateGeometry();
    update();
}

void TDBTextEx::SetWidthLabel(int value)
{
    m_widthLabel = value;
    updateGeometry();
    update();
}

void TDBTextEx::SetDrawBorder(bool on)
{
    m_drawBorder = on;
    updateGeometry();
    update();
}

void TDBTextEx::SetTransparent(bool on)
{
    m_transparent = on;
    update();
}

void TDBTextEx::SetWordWrap(bool on)
{
    setWordWrap(on);
    update();
}

// The format is applied only when it holds %s: "Nr %s" turns 12 into "Nr 12", while a format
// without it leaves the display text as it is. No field gives an empty text whatever the format.
QString TDBTextEx::FieldText() const
{
    const TField *field = m_link.Field();
    if (!field)
        return QString();
    const QString display = field->DisplayText();
    if (!m_format.contains(QLatin1String("%s")))
        return display;
    try {
        return Format(m_format, {Variant(display)});
    } catch (const Exception &) {
        // A format with other specifiers than the one text: the text alone.
        return display;
    }
}

void TDBTextEx::dataChanged()
{
    const TField *field = m_link.Field();
    m_fieldLabel = field ? field->DisplayLabel() : QString();
    setText(FieldText());
    updateGeometry();
    update();
}

QRect TDBTextEx::valueRect() const
{
    QRect r = rect();
    if (m_drawLabel && m_widthLabel > 1)
        r.setLeft(r.left() + m_widthLabel + 1);
    if (m_drawBorder)
        r.adjust(2, 0, -2, 0);
    return r;
}

QSize TDBTextEx::sizeHint() const
{
    const QFontMetrics fm(font());
    int w = fm.horizontalAdvance(text()) + 6;
    if (m_drawLabel)
        w += std::max(m_widthLabel + 1, fm.horizontalAdvance(m_fieldLabel) + 4);
    return {w, fm.height() + 4};
}

QSize TDBTextEx::minimumSizeHint() const
{
    const QFontMetrics fm(font());
    int w = fm.averageCharWidth() * 4;
    if (m_drawLabel)
        w += std::max(m_widthLabel + 1, fm.horizontalAdvance(m_fieldLabel) + 4);
    return {w, fm.height() + 4};
}

void TDBTextEx::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!m_transparent)
        p.fillRect(rect(), palette().color(backgroundRole()));
    // The side label grows to what its text needs at a large font.
    const QFontMetrics fm(font());
    // With a set width of 60 and a label text 80 wide the side label takes 84, and the value
    // starts at 85.
    const int labelWidth =
        m_drawLabel ? std::max(m_widthLabel, fm.horizontalAdvance(m_fieldLabel) + 4) : 0;
    QRect value = rect();
    if (m_drawLabel && labelWidth > 1)
        value.setLeft(labelWidth + 1);
    if (m_drawBorder)
        value.adjust(2, 0, -2, 0);
    int flags = int(alignment()) | Qt::TextExpandTabs;
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    p.setPen(palette().color(foregroundRole()));
    p.drawText(value, flags, text());
    if (m_drawBorder) {
        // The value was pulled in by 2 on each side for the border; the frame goes back out around
        // it, dark above and left, light below and right, which looks sunken.
        const QRect frame = value.adjusted(-2, 0, 1, -1);
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(frame.topLeft(), frame.topRight());
        p.drawLine(frame.topLeft(), frame.bottomLeft());
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(frame.bottomLeft(), frame.bottomRight());
        p.drawLine(frame.topRight(), frame.bottomRight());
    }
    // With a border value.left() already includes its 2, so 4 is taken off instead of 2 and the
    // label gets the same width either way.
    if (m_drawLabel && labelWidth > 1)
        p.drawText(QRect(0, 0, value.left() - (m_drawBorder ? 4 : 2), height()),
                   (flags & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft, m_fieldLabel);
}

TDBTextEx *CreateDBTextEx(QWidget *parent, int left, int top, int width, TDataSource *source,
                          const QString &fieldName)
{
    auto *label = new TDBTextEx(parent);
    // The height hint depends on the font alone, so it can be taken before the field is bound.
    label->setGeometry(left, top, width, label->sizeHint().height());
    label->SetDataSource(source);
    label->SetDataField(fieldName);
    label->SetDrawBorder(true);
    label->SetDrawLabel(true);
    return label;
}

// --------------------------------------------------------------- TJDBDateEdit

namespace {

// Day zero of TDateTime, which stands for "no value" here: as the editor's minimum it makes Qt
// show the special text instead of a date.
const QDateTime &noDateTime()
{
    static const QDateTime none(QDate(1899, 12, 30), QTime(0, 0));
    return none;
}

} // namespace

TJDBDateEdit::TJDBDateEdit(QWidget *parent) : QDateTimeEdit(parent)
{
    setMinimumDateTime(noDateTime());
    setSpecialValueText(NoValueText());
    InstallPopupCalendar(this);
    SetKind(dtkDate);
    m_link.OnDataChange = [this] { dataChanged(); };
    m_link.OnUpdateData = [this] { updateData(); };
    connect(this, &QDateTimeEdit::dateTimeChanged, this, &TJDBDateEdit::userChanged);
}

TJDBDateEdit::~TJDBDateEdit() = default;

void TJDBDateEdit::SetDataSource(TDataSource *source) { m_link.SetDataSource(source); }

void TJDBDateEdit::SetDataField(const QString &name) { m_link.SetFieldName(name); }

// Puts in the default format of the kind, so a format of one's own must be set after the kind.
void TJDBDateEdit::SetKind(TDateTimeKind kind)
{
    m_kind = kind;
    m_format = kind == dtkDate ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("HH:mm");
    setCalendarPopup(kind == dtkDate);
    applyFormat();
}

void TJDBDateEdit::SetFormat(const QString &format)
{
    m_format = format;
    applyFormat();
}

void TJDBDateEdit::applyFormat() { setDisplayFormat(m_format); }

TDateTime TJDBDateEdit::Value() const
{
    return dateTime() == noDateTime() ? 0 : QDateTimeToDateTime(dateTime());
}

void TJDBDateEdit::SetValue(TDateTime value)
{
    setDateTime(value == 0 ? noDateTime() : DateTimeToQDateTime(value));
}

// A zero date counts as empty, like null. m_showing keeps the dateTimeChanged signal that follows
// from being taken for typing.
void TJDBDateEdit::dataChanged()
{
    const QScopedValueRollback<bool> showing(m_showing, true);
    const TField *field = m_link.Field();
    const TDateTime value = field && !field->IsNull() ? field->AsDateTime() : 0;
    // A time is shown on the day after the minimum, because midnight on the minimum itself would
    // read as no value.
    if (value == 0)
        SetValue(0);
    else if (m_kind == dtkTime)
        setDateTime(QDateTime(noDateTime().date().addDays(1), DateTimeToQDateTime(value).time()));
    else
        setDateTime(DateTimeToQDateTime(value));
    setReadOnly(field && !m_link.CanModify());
}

void TJDBDateEdit::userChanged()
{
    if (m_showing || !m_link.Field())
        return;
    const QDateTime typed = dateTime();
    if (!m_link.Editing()) {
        if (!m_link.Edit()) {
            // The edit was refused, so the field's value replaces the typed one.
            dataChanged();
            return;
        }
        // Starting the edit showed the field again: the user's value stays.
        const QScopedValueRollback<bool> showing(m_showing, true);
        setDateTime(typed);
    }
    // Set after Edit, because a record notice reaching the link clears the flag.
    m_link.SetModified();
}

// Writes one half of the date-time and keeps the field's other half: with 45000.75 stored, a
// picked day 45010 gives 45010.75, and in a time editor 06:00 gives 45000.25. An empty editor
// clears the whole field. The link calls this only with a field bound.
void TJDBDateEdit::updateData()
{
    TField *field = m_link.Field();
    const TDateTime value = Value();
    if (value == 0) {
        field->Clear();
        return;
    }
    const TDateTime current = field->IsNull() ? 0 : field->AsDateTime();
    if (m_kind == dtkTime)
        field->SetAsDateTime(DateOf(current) + TimeOf(value));
    else
        field->SetAsDateTime(DateOf(value) + TimeOf(current));
}

void TJDBDateEdit::focusOutEvent(QFocusEvent *event)
{
    QDateTimeEdit::focusOutEvent(event);
    UpdateRecordOnExit(m_link, this);
}

void TJDBDateEdit::keyPressEvent(QKeyEvent *event)
{
    // Escape is taken only while there is an unwritten value to drop; otherwise it passes on, for
    // instance to close a dialog.
    if (event->key() == Qt::Key_Escape && m_link.Modified()) {
        m_link.Reset();
        event->accept();
        return;
    }
    // Delete empties the value, as the other edits of the program do.
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier && m_link.Field()) {
        // The change goes through userChanged, which starts the edit, or shows the old value again
        // when the field may not change.
        setDateTime(noDateTime());
        event->accept();
        return;
    }
    QDateTimeEdit::keyPressEvent(event);
}

// ---------------------------------------------------------------- TDBTimeEdit

TDBTimeEdit::TDBTimeEdit(QWidget *parent) : QLineEdit(parent)
{
    // The box stays read-only until the dataset edits; the keys that start an edit are caught in
    // keyPressEvent.
    setReadOnly(true);
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00:00:00")) + 16);
    m_link.OnDataChange = [this] { dataChanged(); };
    m_link.OnEditingChange = [this] { editingChanged(); };
    m_link.OnUpdateData = [this] { updateData(); };
    // textEdited fires for typing only, not for setText, so showing a field does not mark it
    // modified; methods that set the text on the user's behalf mark the link themselves.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (m_link.Field())
            m_link.SetModified();
    });
    dataChanged();
}

TDBTimeEdit::~TDBTimeEdit() = default;

void TDBTimeEdit::SetDataSource(TDataSource *source) { m_link.SetDataSource(source); }

void TDBTimeEdit::SetDataField(const QString &name) { m_link.SetFieldName(name); }

void TDBTimeEdit::SetTimeFormat(const QString &format)
{
    m_timeFormat = format;
    dataChanged();
}

// Each 9 demands a digit, so a half-filled time fails hasAcceptableInput: a format with "ss" asks
// for six digits, "HH:mm" for four.
QString TDBTimeEdit::TimeMask() const
{
    return m_timeFormat.contains(QLatin1String("ss"), Qt::CaseInsensitive) ? QStringLiteral("99:99:99;_")
                                                                            : QStringLiteral("99:99;_");
}

// Marks the link modified only when the shown text changes. The mask is put in first, since an
// empty value is shown without one.
void TDBTimeEdit::SetTime(TDateTime time)
{
    if (inputMask().isEmpty())
        setInputMask(TimeMask());
    const QString shown = FormatDateTime(m_timeFormat, TimeOf(time));
    if (shown == text())
        return;
    setText(shown);
    if (m_link.Field())
        m_link.SetModified();
}

void TDBTimeEdit::dataChanged()
{
    const TField *field = m_link.Field();
    const QSignalBlocker block(this);
    if (field && !field->IsNull()) {
        setInputMask(TimeMask());
        setText(FormatDateTime(m_timeFormat, TimeOf(field->AsDateTime())));
    } else {
        // The mask goes before the no-value text is set, as it would filter that text down to
        // digits.
        setInputMask(QString());
        setText(TJDBDateEdit::NoValueText());
    }
    setReadOnly(!m_link.Editing());
}

void TDBTimeEdit::editingChanged()
{
    setReadOnly(!m_link.Editing());
    TField *field = m_link.Field();
    if (!m_link.Editing() || !field)
        return;
    // An empty time either gets the current moment written into the field or just shows zero. The
    // shown zero is not marked modified, so a field nobody touches keeps its null.
    if (m_fillNow && (field->IsNull() || field->AsDateTime() == 0))
        field->SetAsDateTime(Now());
    else if (inputMask().isEmpty()) {
        const QSignalBlocker block(this);
        setInputMask(TimeMask());
        setText(FormatDateTime(m_timeFormat, 0));
    }
}

bool TDBTimeEdit::startEdit()
{
    if (!m_link.Field())
        return false;
    if (m_link.Editing())
        return true;
    // Starting the edit shows the field again; the caret stays where it was.
    const int at = cursorPosition();
    const bool editing = m_link.Edit();
    setCursorPosition(at);
    return editing;
}

void TDBTimeEdit::updateData()
{
    TField *field = m_link.Field();
    // A half-filled time is refused: the exception makes UpdateRecordOnExit keep the text, show
    // the message and bring the focus back.
    if (!hasAcceptableInput())
        throw EDatabaseError(QStringLiteral("Niepełna godzina \"%1\" w polu \"%2\".").arg(text(), field->DisplayLabel()));
    TDateTime time = 0;
    if (!TryStrToTime(text(), time))
        time = 0;
    // Only the time part is replaced: 45000.75 with 06:00 typed becomes 45000.25. A null field
    // gets day 0.
    const TDateTime day = field->IsNull() ? 0 : DateOf(field->AsDateTime());
    field->SetAsDateTime(day + time);
}

// Steps the part the caret is in and wraps without a carry: in "12:59" with the caret at 4, Up
// gives "12:00", and Down on hour 00 gives 23. Caret positions below 2 mean hours, below 5
// minutes, further ones seconds.
void TDBTimeEdit::stepPart(int delta)
{
    if (!startEdit())
        return;
    const int at = cursorPosition();
    int start = 6, max = 59;
    if (at < 2) {
        start = 0;
        max = 23;
    } else if (at < 5) {
        start = 3;
    }
    QString shown = text();
    // A text that lacks the chosen part is left alone, such as "12:59" with the caret at its end,
    // where seconds would start at 6.
    if (shown.size() < start + 2)
        return;
    bool ok = false;
    int v = shown.mid(start, 2).toInt(&ok);
    if (!ok)
        v = 0;
    if (delta > 0)
        v = v >= max ? 0 : v + 1;
    else
        v = v <= 0 ? max : v - 1;
    shown.replace(start, 2, QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')));
    setText(shown);
    // setText moves the caret to the end; with it put back, the next Up or Down steps the same
    // part.
    setCursorPosition(at);
    m_link.SetModified();
}

void TDBTimeEdit::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        stepPart(key == Qt::Key_Up ? 1 : -1);
        event->accept();
        return;
    }
    if (key == Qt::Key_Escape) {
        m_link.Reset();
        selectAll();
        event->accept();
        return;
    }
    if (!m_link.Field()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString typed = event->text();
    const bool control = mods & (Qt::ControlModifier | Qt::AltModifier);
    // These keys change the text, and a read-only box would ignore them, so the edit starts before
    // they are handed on.
    if (key == Qt::Key_Delete || (key == Qt::Key_Insert && mods == Qt::ShiftModifier) || key == Qt::Key_Backspace ||
        (control && (key == Qt::Key_V || key == Qt::Key_X))) {
        startEdit();
    } else if (!control && typed.size() == 1 && typed.at(0).isPrint()) {
        const QChar c = typed.at(0);
        // A refused character is swallowed before startEdit, so a stray letter does not put the
        // dataset into edit.
        if (!c.isDigit() && c != FormatSettings().DateSeparator) {
            QApplication::beep();
            event->accept();
            return;
        }
        startEdit();
    }
    QLineEdit::keyPressEvent(event);
}

void TDBTimeEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    UpdateRecordOnExit(m_link, this);
}

// --------------------------------------------------------- TDBInstantCheckBox

TDBInstantCheckBox::TDBInstantCheckBox(const QString &text, QWidget *parent) : QCheckBox(text, parent)
{
    m_link.OnDataChange = [this] { dataChanged(); };
    m_link.OnUpdateData = [this] { updateData(); };
}

TDBInstantCheckBox::~TDBInstantCheckBox() = default;

void TDBInstantCheckBox::SetDataSource(TDataSource *source) { m_link.SetDataSource(source); }

void TDBInstantCheckBox::SetDataField(const QString &name) { m_link.SetFieldName(name); }

void TDBInstantCheckBox::SetAllowGrayed(bool on)
{
    m_allowGrayed = on;
    dataChanged();
}

void TDBInstantCheckBox::SetValueChecked(const QString &values)
{
    m_checked = values;
    dataChanged();
}

void TDBInstantCheckBox::SetValueUnchecked(const QString &values)
{
    m_unchecked = values;
    dataChanged();
}

// Text is compared without regard to case against lists parted by semicolons: with "T;Y" as
// checked values, "y" is checked. Null, and text in neither list, gives the grey state; no field
// gives unchecked.
Qt::CheckState TDBInstantCheckBox::StateOfField() const
{
    const TField *field = m_link.Field();
    if (!field)
        return Qt::Unchecked;
    if (field->IsNull())
        return Qt::PartiallyChecked;
    if (field->DataType() == ftBoolean)
        return field->AsBoolean() ? Qt::Checked : Qt::Unchecked;
    const QString text = field->Text();
    const auto listed = [&text](const QString &values) {
        const QStringList entries = values.split(QLatin1Char(';'));
        return std::any_of(entries.cbegin(), entries.cend(),
                           [&text](const QString &e) { return e.compare(text, Qt::CaseInsensitive) == 0; });
    };
    if (listed(m_checked))
        return Qt::Checked;
    if (listed(m_unchecked))
        return Qt::Unchecked;
    return Qt::PartiallyChecked;
}

void TDBInstantCheckBox::dataChanged()
{
    const QSignalBlocker block(this);
    const Qt::CheckState state = StateOfField();
    // The grey state is allowed while the field needs it, even when the user may not choose it.
    setTristate(m_allowGrayed || state == Qt::PartiallyChecked);
    setCheckState(state);
}

// Of a list only the first entry is written, "T" for "T;Y"; the grey state becomes null.
void TDBInstantCheckBox::updateData()
{
    TField *field = m_link.Field();
    const Qt::CheckState state = checkState();
    if (state == Qt::PartiallyChecked)
        field->Clear();
    else if (field->DataType() == ftBoolean)
        field->SetAsBoolean(state == Qt::Checked);
    else
        field->SetText((state == Qt::Checked ? m_checked : m_unchecked).section(QLatin1Char(';'), 0, 0));
}

void TDBInstantCheckBox::nextCheckState()
{
    if (!m_link.Field()) {
        QCheckBox::nextCheckState();
        return;
    }
    if (!m_link.Edit())
        return;
    // The state is read after Edit, which may have shown the field again. Without m_allowGrayed
    // the grey state goes to checked; with it the round is unchecked, checked, grey.
    Qt::CheckState next = checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked;
    if (m_allowGrayed)
        next = checkState() == Qt::Unchecked   ? Qt::Checked
               : checkState() == Qt::Checked ? Qt::PartiallyChecked
                                             : Qt::Unchecked;
    {
        // Signals are held back here; stateChanged is sent below, once the field has taken the
        // value.
        const QSignalBlocker block(this);
        setTristate(m_allowGrayed);
        setCheckState(next);
    }
    m_link.SetModified();
    // The field takes the state at once, not when the box is left.
    // A refused value keeps the box as ticked, with the message.
    if (UpdateRecordOnExit(m_link, this))
        emit stateChanged(int(next));
}

void TDBInstantCheckBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && m_link.Field()) {
        m_link.Reset();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Backspace && m_link.Field())
        m_link.Edit();
    QCheckBox::keyPressEvent(event);
}

// --------------------------------------------------------------------------

void CapitalizeMaskEditStart(QLineEdit *edit)
{
    if (!edit || edit->cursorPosition() != 1 || edit->text().isEmpty())
        return;
    const QString text = edit->text();
    const QString first = QLocale(QLocale::Polish).toUpper(text.left(1));
    if (first == text.left(1))
        return;
    const int selStart = edit->selectionStart();
    const int selLength = edit->selectionLength();
    // setText would announce a change and move the caret, so signals are blocked and the caret or
    // the selection noted above is put back.
    const QSignalBlocker block(edit);
    edit->setText(first + text.mid(1));
    if (selStart >= 0)
        edit->setSelection(selStart, selLength);
    else
        edit->setCursorPosition(1);
}
