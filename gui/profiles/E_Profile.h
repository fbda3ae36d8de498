#pragma once
// TEProfile: the template manager. It lists the templates (profiles) of one
// stored component of the user from the profiles store's cache, lets the
// user rename and delete his own, shows on request the profiles of every
// user, and returns the template chosen; a template of another user is first
// copied into the user's own profiles (a profile of the user with the same
// name gets the suffix "_old_<n>", so the copy keeps the name).
//
// Renames and deletes go to the user's row in the store's cache also while
// every user's profiles are shown, so they are saved with the store; a row
// of another user is never changed.

#include "dialogs/E_OkCancelDlg.h"

#include <QPointer>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class TClientDataSet;
class TDataSet;
class TDataSource;
class TDProfile;
class TGridList;

class TEProfile : public TEOkCancelDlg {
    Q_OBJECT
public:
    static const QString &DefaultProfileName();   // "<domyślny>"

    // mode 0 chooses a template, mode 1 only browses.
    TEProfile(TDProfile *store, int mode, const QString &userKey, int kind, const QString &idStored,
              QWidget *owner = nullptr);
    ~TEProfile() override;

    // Setup, the modal loop and what follows OK; true when closed with OK,
    // chosenIdn the key of the row chosen.
    bool Run(QString &chosenIdn);
    // The parts of Run for tests: setup, and the work after OK.
    void Setup();
    bool AfterOk(QString &chosenIdn);

    void SetShowAll(bool on);
    bool ShowAll() const;
    // The dataset shown (the filtered cache, or every user's profiles).
    TDataSet *Shown() const;
    TGridList *Grid() const { return m_grid; }
    QCheckBox *ShowAllBox() const { return m_showAll; }
    // Whether the current row may be renamed or deleted.
    bool CurrentRowEditable() const;
    // The rename with the name given (as after the prompt); false when refused.
    bool RenameCurrent(const QString &name);
    void DeleteCurrent();
    const QString &PersonGUID() const { return m_personGUID; }

    QAction *ActionRename, *ActionDelete;

private:
    void updateActions();
    bool copyTemplateRow(QString &newIdn);

    TDProfile *m_store;
    int m_mode;
    QString m_userKey;
    int m_kind;
    QString m_idStored;
    QString m_personGUID;
    std::unique_ptr<TDataSource> m_source;
    std::unique_ptr<TClientDataSet> m_others;   // cdsProfileObce
    TGridList *m_grid;
    QCheckBox *m_showAll;
    QLabel *m_status;
};

// Runs the template manager (installed as the store's hook).
bool ExecuteTemplateManager(TDProfile *store, bool choosing, const QString &userKey, int kind,
                            const QString &idStored, QString &chosenIdn);
