#pragma once
// TFProgressWizard: the progress window of long operations (IProgressWizard,
// services/ProgressWizard.h). It shows modelessly and stays on top while the
// operation runs; every update repaints it and lets it take the interrupt
// button's click (dialogs/GuardedEvents.h), so the operation sees
// GetCancelled within one step. A finish turns it into a modal report with
// OK, which can save the lines to a file; the same window serves the next
// operation.
//
// Esc while the operation runs presses "&Przerwij" when it shows and is
// otherwise ignored; the window has no close box.
//
// It is a persistent form at its control level (first-activation hook,
// bounds as an interface) that stays a dialog.

#include "bases/Window_DB.h"
#include "services/ProgressWizard.h"
#include "ui/Form.h"

#include <QPointer>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QProgressBar;
class QStatusBar;
class TButton;
class TControlBox;
class TJAnimate;
class TPanel;

// True when the program was started with "-linux": no animation plays.
bool NoAnimationMode();

class TFProgressWizard : public TDialogForm, public TPersistFormControl, public IProgressWizard {
    Q_OBJECT
public:
    explicit TFProgressWizard(QWidget *owner = nullptr);

    bool GetProgressVisible() override;
    void SetProgressVisible(bool Value) override;
    int GetProgressMax() override;
    int GetProgressPosition() override;
    void SetProgressMax(int Value) override;
    void SetProgressPosition(int Value) override;
    bool GetSubProgressVisible() override;
    void SetSubProgressVisible(bool Value) override;
    int GetSubProgressMax() override;
    int GetSubProgressPosition() override;
    void SetSubProgressMax(int Value) override;
    void SetSubProgressPosition(int Value) override;
    QString GetTitle() override;
    void SetTitle(const QString &Value) override;
    QString GetProgressText() override;
    void SetProgressText(const QString &Value) override;
    QString GetSubProgressText() override;
    void SetSubProgressText(const QString &Value) override;
    bool GetCancelVisible() override;
    void SetCancelVisible(bool Value) override;
    bool GetCancelled() override;
    void SetCancelled(bool Value) override { m_cancelled = Value; }
    bool GetVisible() override { return isVisible(); }
    QObject *GetEmbeddedControl() override;
    void SetEmbeddedControl(QObject *Control) override;
    void Start(bool ProgressVisible, bool CancelVisible, const QString &Title, const QString &FirstStep) override;
    void StartWithControl(bool ProgressVisible, bool CancelVisible, QObject *Control, const QString &Title,
                          const QString &FirstStep) override;
    bool Close() override;
    bool Finish() override { return finish(iconNone); }
    bool FinishInfo(const QString &Text) override;
    bool FinishError(const QString &Text) override;
    bool FinishWarning(const QString &Text) override;
    bool AskCancel(const QString &Question) override;
    void AddStep(const QString &Text) override { addLines(Text, plkStep); }
    void AddStepResetProgress(const QString &Text) override;
    void AddError(const QString &Text) override;
    void AddWarning(const QString &Text) override { addLines(Text, plkWarning); }
    void AddException(const QString &Text) override;
    void StepBy(int Delta) override;
    void SubStepBy(int Delta) override;
    QString GetCancelledText() override;
    QString GetFinishedText() override;
    QString GetWaitText() override;
    void SetCancelledText(const QString &Value) override { m_cancelledText = Value; }
    void SetFinishedText(const QString &Value) override { m_finishedText = Value; }
    void SetWaitText(const QString &Value) override { m_waitText = Value; }
    int GetAnimation() override { return m_animation; }
    void SetAnimation(int Kind) override;
    void AssignLines(const QStringList &Lines, const QList<int> &Kinds) override;
    bool GetAnimationVisible() override { return m_animationVisible; }
    bool GetImageVisible() override { return m_imageVisible; }
    void SetAnimationVisible(bool Value) override;
    void SetImageVisible(bool Value) override;
    void SetImageIndex(int Index) override;
    void ShowLog(const QString &Caption) override;
    void ShowErrors(const QString &Caption) override;
    QStringList ErrorList() override { return m_errors; }

    // The lines of the list and their kinds.
    QStringList Lines() const;
    QList<int> LineKinds() const;
    // Saves the lines to a file chosen through the screen service.
    void SaveStatement();

    TPanel *PanelTop;
    QLabel *LTitle;
    QLabel *IconLabel;
    TJAnimate *Animation;
    TPanel *PanelWizard;
    QListWidget *LB;
    TControlBox *PanelBottom;
    TButton *BtnCancel;
    TButton *BtnOK;
    TPanel *PanelPB;
    QLabel *LProgress;
    QProgressBar *PB;
    QStatusBar *StatusBar;
    TPanel *PanelSubPB;
    QLabel *LSubProgress;
    QProgressBar *PBSub;
    QAction *ActionSaveStatment;
    QAction *ActionClose;
    QMenu *PopupMenu;

    QWidget *FormWidget() override { return this; }

protected:
    bool CloseQuery() override;
    void reject() override;
    bool event(QEvent *event) override;

private:
    enum TIcon { iconNone = 0, iconInformation = 1, iconError = 2, iconWarning = 3 };
    bool finish(int icon);
    void addLines(const QString &Text, int Kind);
    // Repaints the window and lets it take its button's click.
    void refresh();
    void placeTitle();

    QString m_cancelledText, m_waitText, m_finishedText;
    bool m_cancelled = false;
    bool m_reporting = false;
    QPointer<QWidget> m_embedded;
    int m_animation = 0;
    bool m_imageVisible = true;
    bool m_animationVisible = false;
    QStringList m_errors;
};

// Installs the maker of progress windows (a new TFProgressWizard, owned by
// the caller) that NewProgressWizard() and ProgressWizard() use.
void InstallProgressWizards();
