#pragma once
// TEKlasyCech: the editor of a class of person features: its name and
// whether its features carry a first and a second date, each with the
// description the date is shown under. A date's description is editable only
// while its box is ticked. The class name takes the focus for a new class.

#include "bases/EData.h"

class QLabel;
class TDBEdit;
class TDBInstantCheckBox;

class TEKlasyCech : public TEData {
    Q_OBJECT
public:
    static inline const QString EditorCaption = QStringLiteral("Klasa cech");

    explicit TEKlasyCech(QWidget *owner = nullptr);

    TDBEdit *EditNazwa;
    TDBInstantCheckBox *CheckData1, *CheckData2, *CheckWeb;
    QLabel *LabelData1, *LabelData2;
    TDBEdit *EditData1, *EditData2;

    // Enables each date's label and edit by its box.
    void UpdateDateEdits();

protected:
    void AfterShowData() override;
};
