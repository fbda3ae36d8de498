#pragma once
// TEMailContents: the editor of a mail template ("Treść maila"): the
// subject, the context (double click chooses another), the body and at its
// right the context's variables ("Lista zmiennych"); a double click on a
// variable adds it at the end of the body's line the caret stands in. A
// template without a context asks for one when the editor opens.

#include "bases/EData.h"

#include <functional>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class TDBEdit;

class TEMailContents : public TEData {
    Q_OBJECT
public:
    static inline const QString ContextCaption = QStringLiteral("Wybierz kontekst");
    explicit TEMailContents(QWidget *owner = nullptr);

    TDBEdit *EditSubject;
    QLabel *LabelContent;
    QPlainTextEdit *MemoBody;
    QListWidget *lb1;

    // The choice of a context ("Wybierz kontekst"); on OK the chosen one.
    // The framework's choice over the contexts by default.
    std::function<bool(QString &Context)> ChooseContext;

    // The variables of the record's context, a line each.
    void LoadVariables();
    // The line of the body the caret stands in gets " <variable> " at its end.
    void InsertVariable(const QString &Variable);
    // Lets the user choose the record's context; the variables follow.
    void ChangeContext();

protected:
    void BindData() override;
    void AfterShowData() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool chooseContextFromList(QString &Context);
    void showRecord();
    void storeBody();
    bool m_loading = false;
};
