#pragma once
// TFUpdate: the small window that tells the user about a newer program file
// (or that the running one is the newest) and, when the settings name the
// maker's version service, links its change log. The change log is not
// shown inside the window (there is no web view here): the link opens it in
// the user's browser, http(s) only.

#include <QDialog>

class QLabel;
class QPushButton;
class QTextBrowser;
class QWidget;

class TFUpdate : public QDialog {
    Q_OBJECT
public:
    explicit TFUpdate(QWidget *parent = nullptr);

    // The message, and the change-log address (shown only when it is longer
    // than four characters).
    void SetNotice(const QString &Message, const QString &Address);

    QLabel *MessageLabel;
    QWidget *BrowserPanel;
    QTextBrowser *WB;
    QPushButton *BtnClose, *BtnHelp, *BtnSwap;
};

// Shows the window modally with the message and the address.
void ShowUpdateWindow(const QString &Message, const QString &Address);
// Compares the running program's file with its copy in the "new" subfolder
// and shows the update window when one is newer, or, with ShowWhenEqual,
// when they are equal too; true when the window was shown.
bool CheckNewVersion(bool ShowWhenEqual);
