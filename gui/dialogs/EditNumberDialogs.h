#pragma once
// The number dialogs: TEEditFloat (an amount or any fraction) and
// TEEditInteger (a whole number with an optional hint above it).

#include "dialogs/E_OkCancelDlg.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

class TEEditFloat : public TEOkCancelDlg {
    Q_OBJECT
public:
    explicit TEEditFloat(QWidget *owner = nullptr);
    // The number as "###########0.00" shows it.
    void SetValue(double value);
    // Valid after an accepted Execute.
    double Value() const { return m_value; }

    QLabel *PromptLabel;
    QLineEdit *ValueEdit;

    // The refusal of a text that is no number.
    static QString NotANumberText() { return QStringLiteral("Podana wartość nie jest liczbą."); }

protected:
    // OK is refused (with the message) while the text is no number.
    bool CloseQuery() override;
    void showEvent(QShowEvent *event) override;

private:
    double m_value = 0;
};

class TEEditInteger : public TDialogForm {
    Q_OBJECT
public:
    explicit TEEditInteger(QWidget *owner = nullptr);
    // The hint memo shows only for a hint that is not empty; the form is then
    // 145 high.
    void SetHint(const QString &hint);

    QPlainTextEdit *MHint;
    QSpinBox *eValue;
    TButton *ButtonOK;
    TButton *ButtonCancel;

    static constexpr int DesignHeight = 105;
    static constexpr int HintHeight = 145;

protected:
    void showEvent(QShowEvent *event) override;
};
