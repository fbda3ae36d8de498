#pragma once
// TEZmngSimpleEditDlg: "Uproszczona korekta danych", the four texts of an
// order's header corrected without opening the order (its delivery terms
// in its language and plain, its first two information texts). OK sends
// them to the server only when one changed; the server judges the right
// and the order's edit copy and logs the change.

#include "dialogs/E_OkCancelDlg.h"

#include "orders/register/OrderSimpleEdit.h"

class QPlainTextEdit;

class TEZmngSimpleEditDlg : public TEOkCancelDlg {
    Q_OBJECT
public:
    explicit TEZmngSimpleEditDlg(QWidget *owner = nullptr);

    // The texts shown, remembered as they came.
    void SetTexts(const QString &OrderGUID, const TOrderSimpleTexts &Texts);
    [[nodiscard]] TOrderSimpleTexts Texts() const;

    QPlainTextEdit *EWarunkiDostawy2, *EWarunkiDostawy, *EInfo1, *EInfo2;

protected:
    // The changed texts saved; a refusal keeps the dialog's answer false
    // and shows the server's text.
    bool ApplyResult() override;

private:
    QString m_guid;
    TOrderSimpleTexts m_shown;
};

// The dialog for the order; true when the order's texts were changed.
bool ExecuteZmngSimpleEdit(const QString &OrderGUID);
