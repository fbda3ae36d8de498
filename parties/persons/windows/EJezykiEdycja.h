#pragma once
// TEJezykiEdycja: the editor of one person's skills, rights and
// certificates ("Umiejętności, uprawnienia i certyfikaty"): the list of the
// person's rows and, for the current one, its description, the two dates
// and the extended description. New adds a row for a feature chosen from
// the persons' features (place 5014), which brings its class's date marks
// and captions. A date applies only where the feature's class has it: its
// caption is the class's description of the date, else "nie dotyczy" with
// the date disabled. Leaving the description or a date posts the row.

#include "bases/EData.h"

class QLabel;
class TDBEdit;
class TDBMemo;
class TGridList;
class TJDBDateEdit;

class TEJezykiEdycja : public TEData {
    Q_OBJECT
public:
    static inline const QString EditorCaption = QStringLiteral("Umiejętności, uprawnienia i certyfikaty");
    static inline const QString NotApplicable = QStringLiteral("nie dotyczy");

    explicit TEJezykiEdycja(QWidget *owner = nullptr);

    TGridList *GridRows;
    TDBEdit *EditOpis;
    QLabel *LabelData1, *LabelData2;
    TJDBDateEdit *EditData1, *EditData2;
    TDBMemo *MemoFullOpis;

    // The feature choice above; true when a row was added.
    bool AddSkill();
    void ExecuteNew() override;
    // The date labels and edits by the current row's class.
    void UpdateDates();

protected:
    void BeforeShowData() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
