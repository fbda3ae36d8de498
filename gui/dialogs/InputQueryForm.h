#pragma once
// TInputQueryForm: the one-line input of InputQuery and InputBox: a prompt
// above an edit with OK and "Anuluj".

#include "ui/Button.h"
#include "ui/Form.h"

class QLabel;
class QLineEdit;

class TInputQueryForm : public TDialogForm {
    Q_OBJECT
public:
    TInputQueryForm(const QString &caption, const QString &prompt, const QString &value, QWidget *owner = nullptr);

    QLabel *Prompt;
    QLineEdit *Edit;
    TButton *ButtonOK;
    TButton *ButtonCancel;
};
