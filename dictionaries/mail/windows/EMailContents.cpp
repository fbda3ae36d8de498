/*
 * Edits one mail template held by the data set behind DS. The subject is bound by a data-aware
 * edit, while the context label, the body and the list of variables are filled and stored by hand.
 * BindData loads them from the record through showRecord; typing in the body goes back to the
 * record through storeBody, and m_loading keeps a load from being taken for typing. A new context,
 * chosen by double click or asked for after opening, is written to the record, and the list of
 * variables is then rebuilt from it.
 */
#include "dictionaries/mail/windows/EMailContents.h"

#include "dictionaries/mail/windows/DBPlacesMailContents.h"

#include "records/DBEdit.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "services/DbGuiSupport.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTimer>

TEMailContents::TEMailContents(QWidget *owner) : TEData(owner)
{
    setObjectName(QStringLiteral("EMailContents"));
    SetCaption(QStringLiteral("Treść maila"));
    SetTitle(QStringLiteral("Treść maila"));
    EditSubject = new TDBEdit(TabGeneral);
    EditSubject->setObjectName(QStringLiteral("EditSubject"));
    EditSubject->SetDataSource(DS);
    EditSubject->SetDataField(QStringLiteral("subject"));
    LabelContent = new QLabel(TabGeneral);
    LabelContent->setObjectName(QStringLiteral("DBText1"));
    LabelContent->setCursor(Qt::PointingHandCursor);
    LabelContent->setToolTip(QStringLiteral("Kliknij dwukrotnie, aby wybrać kontekst"));
    // QLabel has no double-click signal, so the editor watches the label's events and eventFilter
    // picks the double click out.
    LabelContent->installEventFilter(this);
    MemoBody = new QPlainTextEdit(TabGeneral);
    MemoBody->setObjectName(QStringLiteral("MemoBody"));
    lb1 = new QListWidget(TabGeneral);
    lb1->setObjectName(QStringLiteral("lb1"));
    lb1->setToolTip(QStringLiteral("Lista zmiennych"));
    lb1->setMaximumWidth(lb1->fontMetrics().averageCharWidth() * 28);

    auto *grid = new QGridLayout(TabGeneral);
    auto *subjectLabel = new QLabel(QStringLiteral("&Temat:"), TabGeneral);
    subjectLabel->setBuddy(EditSubject);
    auto *bodyLabel = new QLabel(QStringLiteral("T&reść:"), TabGeneral);
    bodyLabel->setBuddy(MemoBody);
    auto *varsLabel = new QLabel(QStringLiteral("&Zmienne:"), TabGeneral);
    varsLabel->setBuddy(lb1);
    grid->addWidget(subjectLabel, 0, 0);
    grid->addWidget(EditSubject, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Kontekst:"), TabGeneral), 1, 0);
    grid->addWidget(LabelContent, 1, 1, 1, 2);
    grid->addWidget(bodyLabel, 2, 0, Qt::AlignTop);
    grid->addWidget(MemoBody, 2, 1, 2, 1);
    grid->addWidget(varsLabel, 2, 2);
    grid->addWidget(lb1, 3, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);

    connect(MemoBody, &QPlainTextEdit::textChanged, this, [this] { storeBody(); });
    connect(lb1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) { InsertVariable(item->text()); });
    resize(720, 480);
}

void TEMailContents::BindData()
{
    TEData::BindData();
    showRecord();
}

void TEMailContents::AfterShowData()
{
    TEData::AfterShowData();
    // Needs a record to judge by: without an active data set no context is asked for.
    PageControl->setCurrentIndex(0);
    TDataSet *ds = DS->DataSet();
    if (ds && ds->Active() && ds->FieldByName(QStringLiteral("content"))->AsString().isEmpty())
        QTimer::singleShot(0, this, [this] { ChangeContext(); });
}

void TEMailContents::showRecord()
{
    TDataSet *ds = DS->DataSet();
    const bool ready = ds && ds->Active();
    // setPlainText emits textChanged, which would run storeBody. A stored body with "\r\n" reads
    // back from the memo with "\n", so without the flag merely showing it would open an edit.
    const QScopedValueRollback<bool> loading(m_loading, true);
    LabelContent->setText(ready ? ds->FieldByName(QStringLiteral("content"))->AsString() : QString());
    MemoBody->setPlainText(ready ? ds->FieldByName(QStringLiteral("body"))->AsString() : QString());
    LoadVariables();
}

void TEMailContents::storeBody()
{
    TDataSet *ds = DS->DataSet();
    if (m_loading || !ds || !ds->Active())
        return;
    TField *body = ds->FieldByName(QStringLiteral("body"));
    // A text equal to the stored one returns before Edit, so the record is not marked as edited
    // for it.
    if (body->AsString() == MemoBody->toPlainText())
        return;
    // A field takes a value only while its record is being edited or inserted, so browsing goes
    // over to editing first.
    if (ds->State() != dsEdit && ds->State() != dsInsert)
        ds->Edit();
    body->SetAsString(MemoBody->toPlainText());
}

void TEMailContents::LoadVariables()
{
    lb1->clear();
    TDataSet *ds = DS->DataSet();
    if (ds && ds->Active())
        lb1->addItems(TDBPlacesMailContents::ContextVariables(ds->FieldByName(QStringLiteral("content"))->AsString()));
}

void TEMailContents::InsertVariable(const QString &Variable)
{
    if (Variable.isEmpty())
        return;
    // textCursor returns a copy; moving it does not move the memo's caret until setTextCursor
    // hands it back.
    QTextCursor cursor = MemoBody->textCursor();
    // With "[name]" an empty body becomes " [name] "; "Hello" with the caret after "He" becomes
    // "Hello [name] ", since the insertion goes to the end of the block.
    if (MemoBody->toPlainText().isEmpty()) {
        MemoBody->setPlainText(QStringLiteral(" ") + Variable + QStringLiteral(" "));
    } else {
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.insertText(QStringLiteral(" ") + Variable + QStringLiteral(" "));
        MemoBody->setTextCursor(cursor);
    }
}

bool TEMailContents::chooseContextFromList(QString &Context)
{
    IConnectSupport *work = ConnectSupport();
    IDbGuiSupport *support = DbGuiSupport();
    if (!work || !support)
        return false;
    std::unique_ptr<TClientDataSet> contexts = work->OpenQueryOwned(TDBPlacesMailContents::ContextsSQL);
    if (TField *f = contexts->FindField(QStringLiteral("displayvalue")))
        f->SetDisplayLabel(QStringLiteral("Kontekst"));
    // Puts the list on the record's present context before the choice; a context no longer listed
    // does not stop it.
    if (!Context.isEmpty())
        contexts->Locate(QStringLiteral("displayvalue"), Variant(Context));
    // An empty list counts as a cancel, and Context is not touched.
    if (contexts->IsEmpty() || !support->ChoiceFromDataSet(ContextCaption, contexts.get(), 320, 360))
        return false;
    Context = contexts->FieldByName(QStringLiteral("displayvalue"))->AsString();
    return true;
}

void TEMailContents::ChangeContext()
{
    TDataSet *ds = DS->DataSet();
    if (!ds || !ds->Active())
        return;
    // A local copy goes to the choice, so the record changes, and an edit opens, only after an OK.
    QString context = ds->FieldByName(QStringLiteral("content"))->AsString();
    // A cancelled choice leaves the context as it was.
    const bool chosen = ChooseContext ? ChooseContext(context) : chooseContextFromList(context);
    if (!chosen)
        return;
    if (ds->State() != dsEdit && ds->State() != dsInsert)
        ds->Edit();
    ds->FieldByName(QStringLiteral("content"))->SetAsString(context);
    // The label is not bound to the field, so it is set beside it.
    LabelContent->setText(context);
    LoadVariables();
}

bool TEMailContents::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == LabelContent && event->type() == QEvent::MouseButtonDblClick) {
        ChangeContext();
        return true;
    }
    return TEData::eventFilter(watched, event);
}
