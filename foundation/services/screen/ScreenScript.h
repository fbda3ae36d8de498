#pragma once
// TScreenScript: what the scripted forms of the screen service's roles share:
// the lines of what was shown, one per call ("Kind:texts"), in the order of
// the calls whatever the role, and the answers a test scripts for them.
// TScriptedScreenApplication (services/ScriptedScreenApplication.h) is one.

#include "core/Variant.h"
#include "services/screen/BusyWindow.h"

#include <QObject>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class TDataSet;
class TManualTimer;

struct TScreenScript {
    // What was shown, a line per call.
    QStringList Calls;
    // Answers to Ask in turn; No when none is left. The default-Yes flag of
    // each question is kept in QuestionDefaults.
    std::deque<bool> Answers;
    std::vector<bool> QuestionDefaults;
    // Buttons the message boxes answer in turn; idOK when none is left.
    std::deque<int> Buttons;
    // Texts confirmed by InputQuery and InputBox in turn; cancelled when none is left.
    std::deque<QString> Inputs;
    // Values the value and file dialogs answer in turn (a date as a date or a
    // number, a list as its lines in one text); a Null value or none left
    // cancels the dialog.
    std::deque<Variant> Values;
    // Moves the dataset to the chosen row and answers true; no choice without it.
    std::function<bool(TDataSet *)> ChooseRow;
    TDataSet *ChoiceDataSet = nullptr;
    // Exit codes RunAndWait answers in turn; -1 (not started) when none is left.
    std::deque<int> ExitCodes;
    // The busy window as the calls left it. The cancel button is "pressed"
    // when the position reaches CancelAtPosition (-1: never).
    struct TBusyState {
        bool Shown = false;
        QString Title, Text, Caption;
        int Minimum = 0, Maximum = 100, Step = 1, Position = 0;
        int Animation = BusyAnimationNone;
        bool Animating = false, ProgressVisible = false, CancelAllowed = false, Cancelled = false;
        int CancelAtPosition = -1;
    } BusyState;
    // The error context last set.
    QString ErrorProcess;
    QObject *ErrorModule = nullptr;
    int ProcessMessagesCount = 0;
    QString RegistryKey = QStringLiteral("Software\\Tarnik");
    QString IniFileName = QStringLiteral("tarnik.ini");
    // The timers made, in order (each lives while the code holds it); tests
    // fire them by hand.
    std::vector<std::weak_ptr<TManualTimer>> Timers;

    // The next scripted value; Null when cancelled.
    Variant NextValue()
    {
        if (Values.empty())
            return Variant::Null();
        Variant v = Values.front();
        Values.pop_front();
        return v;
    }
    // Puts the next scripted value, converted, into Target; a Null (or no
    // value left) is a cancelled dialog and leaves Target as it was.
    template <class T> bool TakeValue(T &Target, T (Variant::*Convert)() const)
    {
        const Variant v = NextValue();
        if (v.IsNull())
            return false;
        Target = (v.*Convert)();
        return true;
    }
    // The next of the answers in turn, else Otherwise.
    template <class T> static T Take(std::deque<T> &Answers, T Otherwise)
    {
        if (Answers.empty())
            return Otherwise;
        T a = std::move(Answers.front());
        Answers.pop_front();
        return a;
    }
};
