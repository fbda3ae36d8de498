#pragma once
// TDBEdit: a one-line edit of a field of the current record of a data
// source (through a TFieldDataLink, as the other data-aware controls). It
// shows the field's text, puts the dataset into Edit when the user types,
// and writes the text into the field when the record is posted or the edit
// loses the focus.
//
// The edit takes only what its field can hold: a text field no more
// characters than its size, a number field only what can be a number (a
// point typed or pasted there becomes the decimal comma). A key
// or a paste the edit refuses leaves the text as it was and shows, under the
// edit, a notice naming the field by its label (the label beside the edit,
// else the field's display label); nothing has to be answered and the next
// accepted key hides it. A text the field still refuses when it is written
// (a date that is no date, a number that is only a sign) raises
// EDatabaseError naming the label; the record stays in Edit and the edit
// keeps the typed text.

#include "controls/FieldDataLink.h"

#include <QLineEdit>
#include <QPointer>

class QLabel;
class QRegularExpressionValidator;
class QTimer;
class TField;

class TDBEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TDBEdit(QWidget *parent = nullptr);
    ~TDBEdit() override;

    // Not owned.
    void SetDataSource(TDataSource *source) { m_link.SetDataSource(source); }
    TDataSource *DataSource() const { return m_link.DataSource(); }
    void SetDataField(const QString &name) { m_link.SetFieldName(name); }
    const QString &DataField() const { return m_link.FieldName(); }
    // The field, when the data source's dataset is open and has it.
    TField *Field() const { return m_link.Field(); }
    // The control only shows the field.
    void SetReadOnly(bool on)
    {
        m_link.SetReadOnly(on);
        showField();
    }
    // Typed letters become capitals.
    void SetUpperCase(bool on) { m_upperCase = on; }
    // Writes a changed text into the field (see the class comment).
    void UpdateRecord() { m_link.UpdateRecord(); }

    // The name the user knows the field by: the text of the label whose
    // buddy the edit is (without its accelerator and colon), else the
    // field's display label.
    QString FieldLabel() const;
    // The message of a text longer than the field holds.
    QString TooLongText(int length) const;
    // The notice of a refused key or paste while it is shown, else none
    // (owned by the edit).
    QLabel *Notice() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    // A text dropped with the mouse is checked as a paste is.
    void dropEvent(QDropEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void showField();
    void fieldBound();
    void textTyped(const QString &text);
    void writeField();
    // Pastes the clipboard's text unless the edit cannot take it whole.
    void pasteChecked();
    // Whether the text would be accepted in place of the current one.
    bool accepts(const QString &text) const;
    void refuse(const QString &message);
    void hideNotice();

    TFieldDataLink m_link;
    const TField *m_bound = nullptr;
    bool m_number = false;
    bool m_upperCase = false;
    QRegularExpressionValidator *m_numberValidator = nullptr;
    QPointer<QLabel> m_notice;
    QTimer *m_noticeTimer = nullptr;
};
