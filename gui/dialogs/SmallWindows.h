#pragma once
// Small windows of the grid and the screen service: the one-line editor
// placed over a grid cell, the HTML message and the SQL monitor.

#include "dialogs/E_OkCancelDlg.h"

#include <QTextBrowser>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTimer;
class TPanel;

// TECalcFieldEdit: a borderless one-line editor with its caption above it.
class TECalcFieldEdit : public TDialogForm {
    Q_OBJECT
public:
    explicit TECalcFieldEdit(QWidget *owner = nullptr);

    TPanel *PanelLablel;
    QLabel *LCaption;
    TPanel *PanelEdit;
    QLineEdit *EField;
    TButton *ButtonOK;
    TButton *ButtonCancel;
    bool SelectAll = false;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// True and the edited text on OK. The editor is 200 wide; with a rectangle
// (a cell's, on the screen) whose left is above 0 it stands at that left,
// its caption one line above the rectangle's top. SelectAll selects the
// text, else the caret stands at its end.
bool ExecuteCalcFieldEdit(const QString &Caption, const QRect &Rect, QString &Text, bool SelectAll);

// A text browser that never loads anything the text names (pictures, style
// sheets, frames, files or addresses) and never follows a link.
class TMessageHtmlBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit TMessageHtmlBrowser(QWidget *parent = nullptr);
    QVariant loadResource(int type, const QUrl &name) override;
    // The resources the text asked for, for the curious and for tests.
    QList<QUrl> Refused;
};

// TEShowMessageHTML: a message written in HTML above OK and Cancel.
class TEShowMessageHTML : public TEOkCancelDlg {
    Q_OBJECT
public:
    explicit TEShowMessageHTML(QWidget *owner = nullptr);
    // The page shown for a message: a head declaring windows-1250, a Polish
    // body holding the message; line feeds become blanks, carriage returns
    // "<br>".
    static QString PageText(const QString &Html);
    void SetMessage(const QString &Html);

    TMessageHtmlBrowser *HTMLSkladnikBox;
};

// True when closed with OK.
bool ExecuteShowMessageHTML(const QString &Html, const QString &Caption);

// TEShowSQLMonitor ("SQLMonitor"): the window exists with its controls; it
// shows nothing of its own.
class TEShowSQLMonitor : public TEOkCancelDlg {
    Q_OBJECT
public:
    explicit TEShowSQLMonitor(QWidget *owner = nullptr);

    QCheckBox *CheckBoxActive;
    QPlainTextEdit *RE;
    QTimer *Timer;
};
