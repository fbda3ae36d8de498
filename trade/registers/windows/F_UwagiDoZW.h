#pragma once
// TFUwagiDoZW ("Uwagi do zwrotów"): the remarks (" Uwagi:   ", a memo) and
// the reason (" Powód korekty   ", a list of the correction reasons'
// dictionary, also typed) of the corrections made for one customer return.
// AskReturnRemarks shows it modally: OK gives the memo's whole text and the
// reason's text, anything else gives false and leaves both unchanged.

#include "dialogs/E_OkCancelDlg.h"

#include <functional>

class QComboBox;
class QPlainTextEdit;

class TFUwagiDoZW : public TEOkCancelDlg {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Uwagi do zwrotów");

    explicit TFUwagiDoZW(QWidget *owner = nullptr);

    QPlainTextEdit *MemoUwagi;
    QComboBox *CBPowod;
};

// The dialog's road; tests may set their own.
std::function<bool(QString &Remarks, QString &Reason)> &AskReturnRemarksHook();
bool AskReturnRemarks(QString &Remarks, QString &Reason);
