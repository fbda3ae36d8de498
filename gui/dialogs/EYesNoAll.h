#pragma once
// TEYesNoAll: the question asked once per case of a repeated operation, with
// answers for this case ("&Tak", "&Nie") and for all remaining cases ("Tak
// na wszystkie", "Nie na wszystkie"). The caller keeps one dialog across the
// questions, presets Answer, calls Ask for each case and reads Answer after
// it; "Anuluj" (or Esc) leaves Answer as it was.
//
//   std::unique_ptr<TEYesNoAll> q = CreateYesNoAll(ynaYes | ynaNo | ynaYesToAll, caption, QString());
//   for (...) {
//       if (q->Answer != ynaAnswerYesToAll)
//           q->Ask(QStringLiteral("Usunąć %1?").arg(name));
//       ...
//   }

#include "ui/Form.h"

#include <functional>
#include <memory>

class QLabel;
class TButton;

// The buttons of the mask.
enum TYesNoAllButton : int { ynaYes = 1, ynaNo = 2, ynaYesToAll = 4, ynaNoToAll = 8 };
// The answers.
enum TYesNoAllAnswer : int { ynaAnswerYes = 0, ynaAnswerNo = 1, ynaAnswerYesToAll = 2, ynaAnswerNoToAll = 3 };

class TEYesNoAll : public TDialogForm {
    Q_OBJECT
public:
    explicit TEYesNoAll(QWidget *owner = nullptr);

    // Shows the dialog modally with the question; only the buttons of
    // ButtonMask show.
    void Ask(const QString &Question);

    // 0 yes, 1 no, 2 yes to all, 3 no to all; preset by the caller.
    int Answer = ynaAnswerYes;
    int ButtonMask = ynaYes | ynaNo | ynaYesToAll | ynaNoToAll;
    // Told the answer before the dialog closes.
    std::function<void(int answer)> OnAnswer;

    QLabel *InfoCaption;
    TButton *BtnYes;
    TButton *BtnNo;
    TButton *BtnYesToAll;
    TButton *BtnNoToAll;
    TButton *BtnCancel;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void answer(int value);
};

// A dialog with the mask, caption and first question set; the caller owns it.
std::unique_ptr<TEYesNoAll> CreateYesNoAll(int ButtonMask, const QString &Caption, const QString &Question);
