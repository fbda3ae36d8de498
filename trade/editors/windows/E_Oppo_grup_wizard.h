#pragma once
// TEOppo_grup_wizard ("Grupowanie pozycji dokumentu"): the editor of one
// group of a document's positions. The server prepares the session's
// working rows (the head: symbol, name, quantity and unit of the grouped
// goods; the positions the group may take, its members ticked, the leading
// position first and fixed, a position of another VAT rate grey). The user
// names the head and ticks positions; "Zapisz" writes both into the working
// rows and applies them, any other close discards them. A refusal of the
// apply is shown and the wizard stays open with what the user typed.

#include "ui/Form.h"

#include <memory>
#include <vector>

class QAction;
class QDoubleSpinBox;
class QLineEdit;
class TClientDataSet;
class TDataSetChoiceBox;
class TDataSource;
class TGridList;
class TOppoGrupy;

class TEOppo_grup_wizard : public TDialogForm {
    Q_OBJECT
public:
    TEOppo_grup_wizard(const QString &DocumentGuid, const QString &Guid, bool IsDocument, QWidget *owner = nullptr);
    ~TEOppo_grup_wizard() override;

    // Prepares the working rows and reads them; raises the server's refusal.
    void Prepare();

    // True when the user pressed "Zapisz" and the group was applied. One
    // wizard at a time; it is freed on return in every case.
    static bool ExecuteOppoGrupWizard(const QString &DocumentGuid, const QString &Guid, bool IsDocument);

    QLineEdit *grp_TowrSymb, *grp_TowrNazwa;
    QDoubleSpinBox *grp_ilosc;
    TDataSetChoiceBox *grp_Jednostka;
    TGridList *GridPozycje;
    QAction *Actioncheck, *ActionUnCheck, *ActionCheckAll, *ActionUnCheckAll;

    [[nodiscard]] TClientDataSet *Head() const { return m_head.get(); }
    [[nodiscard]] TClientDataSet *Rows() const { return m_rows.get(); }
    // Whether the current row's tick may be changed by hand.
    [[nodiscard]] bool CurrentEditable() const;
    // Toggles the current row's tick when it may be changed.
    void ToggleCurrent();

protected:
    bool CloseQuery() override;
    // Space on the list toggles the current row.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void tagAction(int tag);
    void setCurrent(int value);
    void readHead();

    std::unique_ptr<TOppoGrupy> m_server;
    QString m_guid;
    bool m_applied = false;
    std::unique_ptr<TClientDataSet> m_head, m_rows;
    std::unique_ptr<TDataSource> m_source;
    // Per row in the list's order: its tick may be changed, it is drawn bold
    // (the leading position), it is grey (another VAT rate).
    std::vector<bool> m_bold, m_grey;
};
