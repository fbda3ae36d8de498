#pragma once
// TERadioChoiceDB: pick one row of a small dataset ("Wybierz jedną z
// opcji..."), shown with the chosen columns and no titles; on OK the
// dataset stays on the chosen row.

#include "ui/Form.h"

#include <memory>

class QLabel;
class TButton;
class TDataSet;
class TDataSource;
class TGridList;

class TERadioChoiceDB : public TDialogForm {
    Q_OBJECT
public:
    explicit TERadioChoiceDB(QWidget *owner = nullptr);
    ~TERadioChoiceDB() override;

    // Binds the dataset (not owned), shows " caption " above the grid and a
    // column for each name of the ";" list (empty names and blanks left out).
    void Prepare(const QString &caption, TDataSet *dataSet, const QString &fieldNames);

    QLabel *LCaption;
    TGridList *GL;
    TButton *ButtonOK;
    TButton *ButtonCancel;
    TButton *ButtonHelp;   // hidden

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<TDataSource> m_source;
};

// True on OK, the dataset then being on the chosen row.
bool ExecuteRadioChoiceDB(const QString &caption, TDataSet *dataSet, const QString &fieldNames);
