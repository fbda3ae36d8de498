#pragma once
// TERadioChoice: the dialog in which the user picks one option of a list
// ("Wybierz jedną z opcji..."), and the functions that run it over a list,
// over the lines of a text and over name=value lines.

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
    // options, never beyond the screen's height less 64. An option's hot
    // key is the character after "&"; "&&" shows one "&".
    void Setup(const QString &Caption, const QStringList &Options, int Index);

    QLabel *LCaption;
    QListWidget *LB;
    TButton *ButtonOK;
    TButton *ButtonCancel;
    TButton *ButtonHelp;

protected:
    // A typed character selects the last option whose hot key it is (case
    // ignored) and focuses the list; other keys go on as usual.
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool selectByHotKey(const QString &typed);
    QStringList m_hotKeys;
};

// The chosen index on OK, -1 on Cancel; Index takes the answer too.
int ExecuteRadioChoiceList(const QString &Caption, const QStringList &List, int &Index);
// The same over the lines of a text.
int ExecuteRadioChoice(const QString &Caption, const QString &Options, int &Index);
// The values of the name=value lines are shown (a line without "=" is a
// name with an empty value; an empty value shows as an empty row, so every
// line keeps its place); answers the chosen line's index and its name in
// Name, or -1 and "-1" on Cancel.
int ExecuteRadioChoiceName(const QString &Caption, const QString &NameValues, QString &Name);
