#pragma once
// TEeDeklaracjeWizard: the declaration wizard window over TEDeclarationRun.
// Pages: "Opcje e-Deklaracji" (the action), "Wybór dokumentów" (the
// candidates with their marks; pop-up "Zaznacz" Ctrl+T, "Odznacz" Ctrl+U,
// "Zaznacz wszystkie" Ctrl+Shift+T, "Odznacz wszystkie" Ctrl+Shift+U),
// "Ustawienie katalogu docelowego." (only for the disk write) and
// "Informacje o przetwarzaniu e-Deklaracji" (the run's log and progress).
// For JPK_V7 (kind "jpkv7") the action list is the JPK road's and the
// test-gateway box shows where the setting "JPK_BramkaTestowa" is on.

#include "dialogs/E_WizardPersist.h"

#include "tax/declarations/EDeclarationRun.h"

#include <memory>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QProgressBar;
class QTextEdit;
class TClientDataSet;
class TDataSource;
class TGridList;

class TEeDeklaracjeWizard : public TEWizardPersist {
    Q_OBJECT
public:
    enum TPage : int { JvWP_Menu = 0, JvWP_CheckDoc = 1, JvWP_SaveDoc = 2, JvWP_CreateDoc = 3 };

    TEeDeklaracjeWizard(TEDeclKind Kind, const QString &KindText, QWidget *owner = nullptr);
    ~TEeDeklaracjeWizard() override;

    // The kind's launcher: creates, runs and frees the wizard; whether the
    // user finished it.
    static bool Run(TEDeclKind Kind, const QString &KindText, QWidget *owner = nullptr);

    TEDeclarationRun &RunState() { return m_run; }
    // The actions as offered now (caption, value), in order.
    QList<QPair<QString, QString>> Actions() const { return m_actions; }
    void ChooseAction(const QString &Value);

    QButtonGroup *RGOpcje;
    QCheckBox *CBTestowa;
    TGridList *GridCheckDoc;
    QLineEdit *EPath;
    QTextEdit *RECreate;
    QProgressBar *PBCreate;
    QAction *ActionCheck, *ActionUncheck, *ActionCheckAll, *ActionUncheckAll;

protected:
    bool InitWizard() override;
    bool NextButtonClick(int index) override;
    void ActivatePage() override;

private:
    void buildActions();
    void markCurrent(bool checked);
    void markAll(bool checked);
    void runAndFollow();

    TEDeclarationRun m_run;
    QList<QPair<QString, QString>> m_actions;
    std::unique_ptr<TClientDataSet> m_candidates;
    std::unique_ptr<TDataSource> m_source;
    QWidget *m_menuPage = nullptr;
};
