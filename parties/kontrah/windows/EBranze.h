#pragma once
// TEBranze: the editor of one branch of a counterparty ("Branże"): the
// branch ("Branża", a path of the branch tree) and its share ("Procent").
// The branch is chosen, not typed: "&Branże" (focused when the editor shows)
// lists the nodes of tree 600 ("Lista branż") on the current one, and the
// chosen path is written into the row and posted. A share outside 0..100 or
// a branch left empty is refused before the save, with the editor kept open.

#include "bases/EData.h"

class QPushButton;
class TDBEdit;

class TEBranze : public TEData {
    Q_OBJECT
public:
    static inline const QString EditorCaption = QStringLiteral("Branże");
    static inline const QString ChoiceCaption = QStringLiteral("Lista branż");
    static constexpr int ChoiceWidth = 640;
    static constexpr int ChoiceHeight = 480;
    static inline const QString ChoiceSQL =
        QStringLiteral("select GUID, symbol, opis from TreeDict where id=600 order by symbol");
    static inline const QString NoBranchMessage = QStringLiteral("Wybierz branżę z listy branż.");
    static inline const QString ShareRangeMessage =
        QStringLiteral("Procent branży musi mieścić się w przedziale od 0 do 100.");

    explicit TEBranze(QWidget *owner = nullptr);

    TDBEdit *EditBranza;    // "treenode", read-only
    TDBEdit *EditProcent;   // "procent"
    QPushButton *ButtonBranze;

    // "&Branże": the branch list on the current branch; on OK the row takes
    // the chosen path and is posted. Whether a branch was chosen.
    bool ChooseBranch();

protected:
    void AfterShowData() override;
    // The checks above on the edited row, then the inherited save.
    bool ApplyUpdates() override;
};
