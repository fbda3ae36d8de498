#pragma once
// TFormaOtrzymaniaDokumentuLCB: "Forma otrzymania dok" of a document header,
// the choice of the header's statusEmail among the received-by (purchases)
// or sent-by (sales) statuses. The host loads the list for the header's
// group (LoadStatuses), shows the header's value (SetCurrentValue) and
// writes the chosen value (OnChosen).

#include <QWidget>

#include <functional>

class QLabel;
class TDataSetChoiceBox;

class TFormaOtrzymaniaDokumentuLCB : public QWidget {
    Q_OBJECT
public:
    explicit TFormaOtrzymaniaDokumentuLCB(QWidget *parent = nullptr);

    // The statuses of the group (purchases 1 and 4, else sales); an error
    // of reading is shown and leaves the list empty.
    void LoadStatuses(int Grupaoper);
    void SetCurrentValue(const QString &Value);
    // The chosen value, as the header keeps it.
    std::function<void(const QString &Value)> OnChosen;

    QLabel *Label;
    TDataSetChoiceBox *DBEFOD;
};
