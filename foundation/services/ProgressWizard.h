#pragma once
// The progress window of long operations: a title, a running list of steps,
// warnings and errors, a main and a secondary progress bar and an optional
// interrupt button; when the operation ends it turns into a report the user
// closes with OK. The operation runs on the main thread, updates the window
// between its steps (which keeps the window responsive) and polls
// GetCancelled:
//
//   IProgressWizard *progress = ProgressWizard();
//   progress->Start(true, true, QStringLiteral("Księgowanie"), QStringLiteral("Dokumenty z maja"));
//   progress->SetProgressMax(int(documents.size()));
//   for (...) {
//       if (progress->GetCancelled())
//           break;
//       ... one step ...
//       progress->StepBy(1);
//   }
//   progress->Finish();
//
// The window framework installs the factory and the shared window at
// start-up; without them ProgressWizard() is nullptr.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QObject;

// Kinds of the message lines; the second and later lines of a text take the kind plus 1.
enum TProgressLineKind : int { plkStep = 0, plkWarning = 10, plkError = 20 };

class IProgressWizard {
public:
    virtual ~IProgressWizard() = default;

    virtual bool GetProgressVisible() = 0;
    virtual void SetProgressVisible(bool Value) = 0;
    virtual int GetProgressMax() = 0;
    virtual int GetProgressPosition() = 0;
    virtual void SetProgressMax(int Value) = 0;
    virtual void SetProgressPosition(int Value) = 0;
    virtual bool GetSubProgressVisible() = 0;
    virtual void SetSubProgressVisible(bool Value) = 0;
    virtual int GetSubProgressMax() = 0;
    virtual int GetSubProgressPosition() = 0;
    virtual void SetSubProgressMax(int Value) = 0;
    virtual void SetSubProgressPosition(int Value) = 0;
    virtual QString GetTitle() = 0;
    virtual void SetTitle(const QString &Value) = 0;
    virtual QString GetProgressText() = 0;
    virtual void SetProgressText(const QString &Value) = 0;
    virtual QString GetSubProgressText() = 0;
    virtual void SetSubProgressText(const QString &Value) = 0;
    virtual bool GetCancelVisible() = 0;
    virtual void SetCancelVisible(bool Value) = 0;
    virtual bool GetCancelled() = 0;
    virtual void SetCancelled(bool Value) = 0;
    virtual bool GetVisible() = 0;
    // A widget shown instead of the message list (not owned); nullptr shows the list again.
    virtual QObject *GetEmbeddedControl() = 0;
    virtual void SetEmbeddedControl(QObject *Control) = 0;
    // Clears the lines and the error list, shows the window modelessly.
    virtual void Start(bool ProgressVisible, bool CancelVisible, const QString &Title, const QString &FirstStep) = 0;
    virtual void StartWithControl(bool ProgressVisible, bool CancelVisible, QObject *Control, const QString &Title,
                                  const QString &FirstStep) = 0;
    // Hides the window without a report.
    virtual bool Close() = 0;
    // The report (caption: the finished or the interrupted text), modal;
    // true when OK closed it. The others add the text as a line first and
    // show the matching icon.
    virtual bool Finish() = 0;
    virtual bool FinishInfo(const QString &Text) = 0;
    virtual bool FinishError(const QString &Text) = 0;
    virtual bool FinishWarning(const QString &Text) = 0;
    // Asks (Yes is the default; "Czy przerwać proces?" for an empty
    // question); the answer becomes the cancelled flag and is returned.
    virtual bool AskCancel(const QString &Question) = 0;
    // An empty text adds nothing.
    virtual void AddStep(const QString &Text) = 0;
    virtual void AddStepResetProgress(const QString &Text) = 0;
    // Also kept in the error list.
    virtual void AddError(const QString &Text) = 0;
    virtual void AddWarning(const QString &Text) = 0;
    // Inside a catch block the text and "Błąd: "<message>"", else the text; as an error.
    virtual void AddException(const QString &Text) = 0;
    virtual void StepBy(int Delta) = 0;
    virtual void SubStepBy(int Delta) = 0;
    virtual QString GetCancelledText() = 0;
    virtual QString GetFinishedText() = 0;
    virtual QString GetWaitText() = 0;
    virtual void SetCancelledText(const QString &Value) = 0;
    virtual void SetFinishedText(const QString &Value) = 0;
    virtual void SetWaitText(const QString &Value) = 0;
    virtual int GetAnimation() = 0;
    virtual void SetAnimation(int Kind) = 0;
    // Lines with their kinds, as the list holds them.
    virtual void AssignLines(const QStringList &Lines, const QList<int> &Kinds) = 0;
    virtual bool GetAnimationVisible() = 0;
    virtual bool GetImageVisible() = 0;
    virtual void SetAnimationVisible(bool Value) = 0;
    virtual void SetImageVisible(bool Value) = 0;
    virtual void SetImageIndex(int Index) = 0;
    virtual void ShowLog(const QString &Caption) = 0;
    virtual void ShowErrors(const QString &Caption) = 0;
    // Every error line added since the last Start.
    virtual QStringList ErrorList() = 0;
};

// Makes progress windows; the window framework installs it
// (Services::Install<IProgressWizards>), code without windows has none.
class IProgressWizards {
public:
    virtual ~IProgressWizards() = default;
    virtual std::unique_ptr<IProgressWizard> Make() = 0;
};
// A new window for an operation of one's own (the caller owns it); nullptr
// until the window framework installs its maker.
std::unique_ptr<IProgressWizard> NewProgressWizard();
// The shared window, made on first use; nullptr without a maker.
IProgressWizard *ProgressWizard();
// Frees the shared window (at the end of the program).
void ResetProgressWizard();
