/*
 * Builds the modal form in which the subject and body of a message are edited. The caller fills
 * the two public fields before ShowModal and reads them back afterwards; the form itself sends and
 * stores nothing.
 */
#include "places/EMailSubjectBody.h"

#include "ui/Button.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TEMailSubjectBody::TEMailSubjectBody(QWidget *owner)
    : TDialogForm(owner), ESubject(new QLineEdit(this)), EBody(new QPlainTextEdit(this))
{
    setObjectName(u"EMailSubjectBody"_s);
    SetCaption(u"Nowa wiadomość"_s);
    SetPosition(poScreenCenter);
    ESubject->setObjectName(u"ESubject"_s);
    EBody->setObjectName(u"EBody"_s);
    ESubject->setMinimumWidth(ESubject->fontMetrics().averageCharWidth() * 50);
    auto *subject = new QLabel(u"&Temat:"_s, this);
    // The buddy lets the label's underlined letter, pressed with Alt, move the focus to the field.
    subject->setBuddy(ESubject);
    auto *body = new QLabel(u"T&reść:"_s, this);
    body->setBuddy(EBody);
    auto *ok = new TButton(u"Wyślij"_s, mrOk, this);
    ok->setDefault(true);
    auto *cancel = new TButton(u"Anuluj"_s, mrCancel, this);
    cancel->SetCancel(true);
    auto *fields = new QFormLayout;
    fields->addRow(subject, ESubject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *column = new QVBoxLayout(this);
    column->addLayout(fields);
    column->addWidget(body);
    // Stretch 1 gives the body the extra height when the window grows.
    column->addWidget(EBody, 1);
    column->addLayout(buttons);
    resize(560, 420);
}

void TEMailSubjectBody::showEvent(QShowEvent *event)
{
    TDialogForm::showEvent(event);
    // Set after the base class has handled the event, so typing starts in the subject.
    ESubject->setFocus();
}
