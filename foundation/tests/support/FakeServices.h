#pragma once
// Test stand-ins for the services the GUI framework and the shell install:
// a screen that records its boxes and answers from a script, an application
// support that records the end of the program instead of ending it, a user.

#include "base/ApplicationSupport.h"
#include "core/Exceptions.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <memory>

class FakeScreen : public IDBScreenApplication {
public:
    bool Question(const QString &Text, bool DefaultYes) override
    {
        Calls.append(QStringLiteral("Question:") + Text);
        QuestionDefaults.push_back(DefaultYes);
        if (Answers.empty())
            return false;
        const bool a = Answers.front();
        Answers.pop_front();
        return a;
    }
    void Warning(const QString &Text, const QString &) override { Calls.append(QStringLiteral("Warning:") + Text); }
    void ErrorMessage(const QString &Text, const QString &) override { Calls.append(QStringLiteral("Error:") + Text); }
    void ShowError(const QString &Text, const Exception *Error) override
    {
        Calls.append(QStringLiteral("ShowError:%1|%2").arg(Text, Error ? Error->Message() : QString()));
    }
    int MessageBox(const QString &Text, const QString &Detail, int Kind) override
    {
        Calls.append(QStringLiteral("MessageBox%1:%2|%3").arg(Kind).arg(Text, Detail));
        return idOK;
    }
    void ShowMessageText(const QString &Text) override { Calls.append(QStringLiteral("Message:") + Text); }
    bool InputQuery(const QString &Caption, const QString &Prompt, QString &Value) override
    {
        Calls.append(QStringLiteral("Input:%1|%2|%3").arg(Caption, Prompt, Value));
        if (Inputs.empty())
            return false;
        Value = Inputs.front();
        Inputs.pop_front();
        return true;
    }
    bool ExecuteDBChoiceEditable(const QString &Title, TDataSet *DataSet) override
    {
        Calls.append(QStringLiteral("Choice:") + Title);
        ChoiceDataSet = DataSet;
        return ChooseRow && ChooseRow(DataSet);
    }

    QStringList Calls;
    std::deque<QString> Inputs;   // confirmed inputs in turn; cancelled when empty
    // Moves the dataset to the chosen row and answers true; no choice without it.
    std::function<bool(TDataSet *)> ChooseRow;
    TDataSet *ChoiceDataSet = nullptr;
    std::deque<bool> Answers;   // answers to the questions, No when empty
    std::vector<bool> QuestionDefaults;
};

class FakeApplicationSupport : public TApplicationSupportClass {
public:
    void HaltProcess(int ExitCode) override { HaltCodes.push_back(ExitCode); }
    QString GetHostText(int Kind) override
    {
        return Kind == 2 ? QStringLiteral("IP: [10.0.0.7], alias:\"stacja7\"") : QString();
    }
    std::vector<int> HaltCodes;
};

class FakeUser : public IUser {
public:
    explicit FakeUser(QString login) : Login(std::move(login)) {}
    QString GetLogin() const override { return Login; }
    int GetLevel(const QString &) const override { return 5; }
    bool IsAdministrator() const override { return true; }
    QString Login;
};

// Installs the fakes for one test and puts the defaults back after it.
struct FakeServicesScope {
    FakeServicesScope() : Screen(std::make_shared<FakeScreen>()), Support(std::make_shared<FakeApplicationSupport>())
    {
        SetScreenApplication(Screen);
        SetApplicationSupport(Support);
    }
    ~FakeServicesScope()
    {
        SetScreenApplication(nullptr);
        SetApplicationSupport(nullptr);
        SetCurrentUser(nullptr);
    }
    std::shared_ptr<FakeScreen> Screen;
    std::shared_ptr<FakeApplicationSupport> Support;
};
