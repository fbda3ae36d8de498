#pragma once
// The framework's small data-aware controls. Each follows one field of its
// data source through a TFieldDataLink: a change made through the dataset
// shows at once; a value the user gives puts the dataset into Edit and
// reaches the field when the control is left (or when the record is posted);
// a value the field refuses keeps the control and its focus, with the
// field's message.
//
//  - TDBTextEx: a read-only label of a field's display text, passed through
//    a format, with the field's label at its left and a sunken frame.
//  - TJDBDateEdit: a date or a time of a field; "(brak)" for an empty one;
//    the date drops down the framework's calendar.
//  - TDBTimeEdit: the time of day of a field typed as "hh:nn" (or
//    "hh:nn:ss"), Up and Down stepping the part under the caret.
//  - TDBInstantCheckBox: a check box that writes its field and posts the
//    record at once; the field's texts for checked and unchecked may each
//    list several values separated by ";", the first is written.

#include "controls/FieldDataLink.h"

#include "core/DateTime.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <memory>

class TDataSource;
class TField;

class TDBTextEx : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(QString FormatCaption READ FormatCaption WRITE SetFormatCaption)
    Q_PROPERTY(bool DrawLabel READ DrawLabel WRITE SetDrawLabel)
    Q_PROPERTY(int WidthLabel READ WidthLabel WRITE SetWidthLabel)
    Q_PROPERTY(bool DrawBorder READ DrawBorder WRITE SetDrawBorder)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
public:
    explicit TDBTextEx(QWidget *parent = nullptr);
    ~TDBTextEx() override;

    // Not owned; forgotten when it is freed.
    void SetDataSource(TDataSource *source);
    TDataSource *DataSource() const { return m_link.DataSource(); }
    const QString &DataField() const { return m_link.FieldName(); }
    void SetDataField(const QString &name);
    TField *Field() const { return m_link.Field(); }

    // The shown text is this format with the display text for its "%s"; a
    // format without "%s" is not used.
    const QString &FormatCaption() const { return m_format; }
    void SetFormatCaption(const QString &value);
    bool DrawLabel() const { return m_drawLabel; }
    void SetDrawLabel(bool on);
    int WidthLabel() const { return m_widthLabel; }
    void SetWidthLabel(int value);
    bool DrawBorder() const { return m_drawBorder; }
    void SetDrawBorder(bool on);
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool on);
    void SetWordWrap(bool on);

    // The text shown for the field, and its display label as last seen.
    QString FieldText() const;
    const QString &FieldLabel() const { return m_fieldLabel; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void dataChanged();
    QRect valueRect() const;

    TFieldDataLink m_link;
    QString m_format = QStringLiteral("%s");
    QString m_fieldLabel;
    int m_widthLabel = 0;
    bool m_drawLabel = false;
    bool m_drawBorder = false;
    bool m_transparent = false;
};

// A TDBTextEx on a parent at a place and width, bound to a field, with its
// frame and its side label; owned by the parent.
TDBTextEx *CreateDBTextEx(QWidget *parent, int left, int top, int width, TDataSource *source,
                          const QString &fieldName);

class TJDBDateEdit : public QDateTimeEdit {
    Q_OBJECT
public:
    enum TDateTimeKind { dtkDate, dtkTime };

    explicit TJDBDateEdit(QWidget *parent = nullptr);
    ~TJDBDateEdit() override;

    void SetDataSource(TDataSource *source);
    TDataSource *DataSource() const { return m_link.DataSource(); }
    const QString &DataField() const { return m_link.FieldName(); }
    void SetDataField(const QString &name);
    TField *Field() const { return m_link.Field(); }
    // The control only shows the field.
    void SetReadOnly(bool on)
    {
        m_link.SetReadOnly(on);
        setReadOnly(on);
    }
    TDateTimeKind Kind() const { return m_kind; }
    void SetKind(TDateTimeKind kind);
    // The display format of a value; "yyyy-MM-dd" for a date, "HH:mm" for a time.
    void SetFormat(const QString &format);
    const QString &Format() const { return m_format; }

    // The value shown, 0 for none.
    TDateTime Value() const;
    void SetValue(TDateTime value);
    // The text shown for no value.
    static QString NoValueText() { return QStringLiteral("(brak)"); }

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void dataChanged();
    void userChanged();
    void updateData();
    void applyFormat();

    TFieldDataLink m_link;
    TDateTimeKind m_kind = dtkDate;
    QString m_format;
    bool m_showing = false;
};

class TDBTimeEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
public:
    explicit TDBTimeEdit(QWidget *parent = nullptr);
    ~TDBTimeEdit() override;

    void SetDataSource(TDataSource *source);
    TDataSource *DataSource() const { return m_link.DataSource(); }
    const QString &DataField() const { return m_link.FieldName(); }
    void SetDataField(const QString &name);
    TField *Field() const { return m_link.Field(); }
    // "hh:nn" or, with seconds, "hh:nn:ss".
    const QString &TimeFormat() const { return m_timeFormat; }
    void SetTimeFormat(const QString &format);
    // Starting to edit an empty (0) field puts the present moment into it.
    bool FillNow() const { return m_fillNow; }
    void SetFillNow(bool on) { m_fillNow = on; }

    // The mask of the time format ("09:99" or "09:99:99" with "_" blanks).
    QString TimeMask() const;
    // Sets a shown time; the edit counts as modified only when it changed.
    void SetTime(TDateTime time);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void dataChanged();
    void editingChanged();
    void updateData();
    void stepPart(int delta);
    bool startEdit();

    TFieldDataLink m_link;
    QString m_timeFormat = QStringLiteral("hh:nn");
    bool m_fillNow = true;
};

class TDBInstantCheckBox : public QCheckBox {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(QString ValueChecked READ ValueChecked WRITE SetValueChecked)
    Q_PROPERTY(QString ValueUnchecked READ ValueUnchecked WRITE SetValueUnchecked)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(bool AllowGrayed READ AllowGrayed WRITE SetAllowGrayed)
public:
    explicit TDBInstantCheckBox(const QString &text = {}, QWidget *parent = nullptr);
    ~TDBInstantCheckBox() override;

    void SetDataSource(TDataSource *source);
    TDataSource *DataSource() const { return m_link.DataSource(); }
    const QString &DataField() const { return m_link.FieldName(); }
    void SetDataField(const QString &name);
    TField *Field() const { return m_link.Field(); }
    bool ReadOnly() const { return m_link.ReadOnly(); }
    void SetReadOnly(bool on) { m_link.SetReadOnly(on); }
    bool AllowGrayed() const { return m_allowGrayed; }
    void SetAllowGrayed(bool on);
    // "True" and "False" until a form sets them ("1", "2", "1;T", ...).
    const QString &ValueChecked() const { return m_checked; }
    void SetValueChecked(const QString &values);
    const QString &ValueUnchecked() const { return m_unchecked; }
    void SetValueUnchecked(const QString &values);

    // The state a field's value shows.
    Qt::CheckState StateOfField() const;

protected:
    void nextCheckState() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void dataChanged();
    void updateData();

    TFieldDataLink m_link;
    QString m_checked = QStringLiteral("True");
    QString m_unchecked = QStringLiteral("False");
    bool m_allowGrayed = false;
};

// In an edit's text-change handler: when the caret stands right after the
// first character, that character becomes a capital; the caret and the
// selection stay.
void CapitalizeMaskEditStart(QLineEdit *edit);
