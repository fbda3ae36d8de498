#pragma once
// TEMailSubjectBody ("Nowa wiadomość"): the subject and the body of a
// message, edited before it is sent.

#include "ui/Form.h"

class QLineEdit;
class QPlainTextEdit;

class TEMailSubjectBody : public TDialogForm {
    Q_OBJECT
public:
    explicit TEMailSubjectBody(QWidget *owner = nullptr);

    QLineEdit *ESubject;
    QPlainTextEdit *EBody;

protected:
    void showEvent(QShowEvent *event) override;
};
