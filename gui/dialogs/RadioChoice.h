#pragma once
// TERadioChoice: the dialog in which the user picks one option of a list
// ("Wybierz jedną z opcji..."), and ExecuteRadioChoiceList, which runs it.

#include "ui/Form.h"

class QLabel;
class QListWidget;
class TButton;

class TERadioChoice : public TDialogForm {
    Q_OBJECT
public:
    explicit TERadioChoice(QWidget *owner = nullptr);

    // The caption above the list, the options and the selected one (the
    // first when Index lies outside the options). The height follows the
    // options, never beyond the screen's height less 64.
    void Setup(const QString &Caption, const QStringList &Options, int Index);

    QLabel *LCaption;
    QListWidget *LB;
    TButton *ButtonOK;
    TButton *ButtonCancel;
};

// The chosen index on OK, -1 on Cancel; Index takes the answer too.
int ExecuteRadioChoiceList(const QString &Caption, const QStringList &List, int &Index);
