#pragma once
// TShowStringsDlg: shows lines of text read-only, plain in a memo or, for
// "SQL", "HTML" and "PAS", with highlighting; "&Drukuj" prints them on the
// default printer (the caption in bold, an empty line, then the lines).

#include "dialogs/E_OkCancelDlg.h"

class QPlainTextEdit;
class TPanel;

class TShowStringsDlg : public TEOkCancelDlg {
    Q_OBJECT
public:
    explicit TShowStringsDlg(QWidget *owner = nullptr);

    void SetLines(const QStringList &lines);
    // "TXT" plain; "SQL", "HTML", "PAS" highlighted; any other kind plain.
    void SetText(const QString &text, const QString &kind);
    // The lines printed and shown.
    QStringList Lines() const;
    // Prints on the default printer; false (with a message) when there is none.
    bool PrintLines();

    TPanel *PanelMemo;
    QPlainTextEdit *Memo;
    // Made only for a highlighted kind.
    QPlainTextEdit *Editor = nullptr;
    TButton *ButtonPrint;
};
