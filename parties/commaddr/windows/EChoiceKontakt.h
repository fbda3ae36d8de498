#pragma once
// TEChoiceKontakt ("Wybierz nowy kontakt ..."): the contact editor's choice
// of a new contact's example. The list shows each example's kind image and
// description (`Descryption_Example`) in the order of `ID_Example`; a double
// click or OK takes the current example, which the caller reads from the
// dataset.

#include "dialogs/E_OkCancelDlg.h"

class QLabel;
class TDataSet;
class TDataSource;
class TGridList;

class TEChoiceKontakt : public TEOkCancelDlg {
    Q_OBJECT
public:
    static inline const QString ChooserCaption = QStringLiteral("Wybierz nowy kontakt ...");

    explicit TEChoiceKontakt(QWidget *owner = nullptr);
    ~TEChoiceKontakt() override;

    // Shows the examples (not owned) under the editor's header text; true
    // when one was taken, with the dataset on it.
    bool Choose(TDataSet *Examples, const QString &HeaderText);

    QLabel *Header;
    TGridList *List;

private:
    TDataSource *m_source;
};
