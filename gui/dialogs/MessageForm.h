#pragma once
// TMessageForm: the message box of the program: an icon, the text and a row of
// buttons with Polish captions. It answers the identifier of the button that
// closed it (idOK, idYes, ...); Enter presses the default button, Esc the
// cancelling one (Cancel, else No, else a lone OK). A help button does its
// work and leaves the box open. The box is the user's to answer: it stays in
// front of the program's other windows and takes the focus when shown (the
// busy window steps aside for it, dialogs/COMProgress.h).

#include "ui/Form.h"

#include <functional>

class QLabel;
class QPushButton;

class TMessageForm : public TDialogForm {
    Q_OBJECT
public:
    enum TIcon { miNone, miInformation, miQuestion, miWarning, miError };

    explicit TMessageForm(QWidget *owner = nullptr);
    // A box of message-box flags: buttons, icon and the second or third
    // button as the default (mbfDefButton2, mbfDefButton3); the first button
    // is the default otherwise.
    static std::unique_ptr<TMessageForm> FromFlags(const QString &text, int flags, const QString &caption);

    void SetText(const QString &text);
    QString Text() const;
    void SetIcon(TIcon icon);
    // A closing button answering the identifier.
    QPushButton *AddButton(const QString &caption, int id);
    // A button that runs the action and leaves the box open.
    QPushButton *AddActionButton(const QString &caption, std::function<void()> action);
    void SetDefaultButton(int id);
    void SetEscapeButton(int id) { m_escapeId = id; }
    // Runs the box; the answer is the identifier of the closing button
    // (idCancel for the close box without a cancelling button).
    int Execute();

    QLabel *IconLabel;
    QLabel *TextLabel;

    // The Polish caption of a standard button.
    static QString ButtonCaption(int id);

protected:
    void reject() override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *m_content;
    QWidget *m_buttonRow;
    QList<QPushButton *> m_buttons;
    int m_answer = 0;
    int m_escapeId = 0;
};
