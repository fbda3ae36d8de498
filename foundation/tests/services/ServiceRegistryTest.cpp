/*
 * Tests the registry that holds one shared service for each interface type, and the screen
 * functions built on it. Install replaces or removes a service, Get returns a plain pointer,
 * Shared returns a share, and a TInstalled object puts the earlier service back when its scope
 * ends. The registry is one for the whole program, so the tests clear the slots they fill by hand.
 * The screen tests run the same free functions first without an installed screen and then with a
 * scripted one.
 */
#include "services/ScreenApplication.h"
#include "services/ScriptedScreenApplication.h"
#include "services/ServiceRegistry.h"

#include <gtest/gtest.h>
#include <atomic>
#include <thread>
#include <vector>

namespace {

// Interfaces local to these tests, so no other code fills their slots. ISecond is not installed at
// all, which shows that a service for IFirst does not appear under another type.
struct IFirst {
    virtual ~IFirst() = default;
    virtual int Value() const = 0;
};
struct ISecond {
    virtual ~ISecond() = default;
};
struct TFirst : IFirst {
    explicit TFirst(int Value) : value(Value) {}
    int Value() const override { return value; }
    int value;
};
struct IWithDefault {
    virtual ~IWithDefault() = default;
};
// Counts its constructions. The counter is atomic because the test calls for the object from
// several threads.
struct TDefaultMade : IWithDefault {
    TDefaultMade() { ++made; }
    static inline std::atomic<int> made = 0;
};

TEST(ServiceRegistry, KeepsEachInterfaceApartAndAScopePutsTheEarlierServiceBack)
{
    EXPECT_EQ(Services::Get<IFirst>(), nullptr);
    const auto outer = std::make_shared<TFirst>(1);
    Services::Install<IFirst>(outer);
    EXPECT_EQ(Services::Get<IFirst>(), outer.get());
    EXPECT_EQ(Services::Get<ISecond>(), nullptr);
    {
        // Takes the slot over until the closing brace and keeps the earlier service for that time.
        const Services::TInstalled<IFirst> inner(std::make_shared<TFirst>(2));
        EXPECT_EQ(Services::Get<IFirst>()->Value(), 2);
        // A share of its own keeps the object alive. A pointer from Get would give no such hold
        // once the slot is emptied.
        const std::shared_ptr<IFirst> kept = Services::Shared<IFirst>();
        Services::Install<IFirst>(nullptr);
        EXPECT_EQ(Services::Get<IFirst>(), nullptr);
        EXPECT_EQ(kept->Value(), 2);   // a caller's share outlives the removal
    }
    // The slot had been emptied inside the scope, and the earlier service still came back.
    EXPECT_EQ(Services::Get<IFirst>(), outer.get());
    Services::Install<IFirst>(nullptr);
    // Only the test's own pointer is left, so neither the registry nor the finished scope holds a
    // share.
    EXPECT_EQ(outer.use_count(), 1);   // the registry let go of it
}

TEST(ServiceRegistry, BuiltInFormIsMadeOnceEvenWhenThreadsAskFirstAtOnceAndAgainAfterARemoval)
{
    // The inner function makes the built-in form and is used only when the slot is empty.
    const auto get = [] { return Services::Get<IWithDefault>([] { return std::make_shared<TDefaultMade>(); }); };
    std::vector<std::thread> threads;
    // Sized before the threads start. Each thread writes to its own element, so no lock is needed,
    // but the vector must not grow meanwhile.
    std::vector<IWithDefault *> seen(8);
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i, &get] { seen[i] = get(); });
    // All threads have to end before the results are read. They also hold references to local
    // variables.
    for (std::thread &t : threads)
        t.join();
    // One construction for eight calls, and the loop below checks that all of them got that same
    // object.
    EXPECT_EQ(TDefaultMade::made, 1);
    for (IWithDefault *s : seen)
        EXPECT_EQ(s, seen.front());

    const Services::TInstalled<IWithDefault> other(std::make_shared<IWithDefault>());
    EXPECT_NE(get(), seen.front());
    EXPECT_EQ(TDefaultMade::made, 1);   // an installed service is never replaced by the built-in form
    // Emptying the slot makes the next call build the default again, which raises the count from 1
    // to 2.
    Services::Install<IWithDefault>(nullptr);
    get();
    EXPECT_EQ(TDefaultMade::made, 2);
    Services::Install<IWithDefault>(nullptr);
}

struct IHooked {
    virtual ~IHooked() = default;
};
// Writes to the log when it is destroyed, so that the order of hooks and destruction can be read
// from one list. It keeps a reference, so the log must outlive the object.
struct THooked : IHooked {
    explicit THooked(std::vector<QString> &Log, QString Name) : log(Log), name(std::move(Name)) {}
    ~THooked() override { log.push_back(QStringLiteral("freed ") + name); }
    std::vector<QString> &log;
    QString name;
};

TEST(ServiceRegistry, InstallHooksSeeTheNewServiceWhileTheEarlierOneStillLives)
{
    // Hooks stay for the program's life: the log they write must too.
    static std::vector<QString> log;
    Services::OnInstall<IHooked>([] {
        // An empty slot gives a null pointer, which dynamic_cast passes on as null; the hook then
        // logs "none".
        const auto *now = dynamic_cast<THooked *>(Services::Get<IHooked>());
        log.push_back(QStringLiteral("hook ") + (now ? now->name : QStringLiteral("none")));
    });
    Services::Install<IHooked>(std::make_shared<THooked>(log, QStringLiteral("A")));
    Services::Install<IHooked>(std::make_shared<THooked>(log, QStringLiteral("B")));
    {
        // Two hook calls come from this one line: "none" when the slot is emptied and "B" when the
        // scope ends. B is not freed in between, because the scope keeps it.
        const Services::TInstalled<IHooked> scoped(nullptr);
    }
    Services::Install<IHooked>(nullptr);
    // Replacing A logs "hook B" before "freed A", so a hook can still rely on the earlier service
    // while it switches over. The last removal keeps the same order for B.
    EXPECT_EQ(log, (std::vector<QString>{QStringLiteral("hook A"), QStringLiteral("hook B"), QStringLiteral("freed A"),
                                         QStringLiteral("hook none"), QStringLiteral("hook B"),
                                         QStringLiteral("hook none"), QStringLiteral("freed B")}));
}

TEST(ScreenService, WithoutAnInstalledScreenMessagesAreLoggedQuestionsTakeTheirPreselectedAnswerDialogsCancel)
{
    // Removes any installed screen, so the calls below reach the built-in form.
    Services::Install<TScreenApplication>(nullptr);
    EXPECT_TRUE(ScreenQuestion(QStringLiteral("Usunąć?"), true));
    EXPECT_FALSE(ScreenQuestion(QStringLiteral("Usunąć?"), false));
    // No user is there to ask: a question box takes yes as its answer, and the error box below
    // takes OK.
    EXPECT_EQ(ScreenMessageBox(QStringLiteral("Zapisać?"), QString(), mbkQuestionCancel), idYes);
    EXPECT_EQ(ScreenMessageBox(QStringLiteral("Błąd"), QString(), mbkError), idOK);
    ScreenMessage(QStringLiteral("Zapisano"));
    ScreenError(QStringLiteral("Nie zapisano"));
    ScreenErrorReport(QStringLiteral("Zapis"));
    QString text = QStringLiteral("bez zmian");
    // The dialog counts as cancelled, and the caller's text stays as it was.
    EXPECT_FALSE(Screen().ValueDialogs().InputQuery(QStringLiteral("Nazwa"), QStringLiteral("Podaj"), text));
    EXPECT_EQ(text, QStringLiteral("bez zmian"));
    // Both ways of asking for the screen lead to the same object.
    EXPECT_EQ(ScreenApplication(), &Screen());
}

TEST(ScreenService, TheFreeFunctionsGoThroughTheInstalledScreen)
{
    const auto screen = std::make_shared<TScriptedScreenApplication>();
    const Services::TInstalled<TScreenApplication> installed(screen);
    // The scripted answer is the opposite of the preselected one below, so a true result can only
    // have come from the installed screen.
    screen->Answers = {true};
    screen->Buttons = {idNo};
    EXPECT_TRUE(ScreenQuestion(QStringLiteral("Usunąć?"), false));
    EXPECT_EQ(ScreenMessageBox(QStringLiteral("Zapisać?"), QStringLiteral("Dokument"), mbkQuestion), idNo);
    ScreenMessage(QStringLiteral("Zapisano"));
    ScreenWarning(QStringLiteral("Uwaga"));
    ScreenError(QStringLiteral("Nie zapisano"), QStringLiteral("pomoc"));
    ScreenInfo(QStringLiteral("Informacja"));
    ScreenErrorReport(QStringLiteral("Zapis"));
    // One entry for each call, in the order of the calls. The second text of the message box is
    // recorded, while the one given to ScreenError is not part of its entry.
    EXPECT_EQ(screen->Calls, (QStringList{QStringLiteral("Question:Usunąć?"),
                                          QStringLiteral("MessageBox1:Zapisać?|Dokument"),
                                          QStringLiteral("Message:Zapisano"), QStringLiteral("Warning:Uwaga"),
                                          QStringLiteral("Error:Nie zapisano"), QStringLiteral("Info:Informacja"),
                                          QStringLiteral("ShowError:Zapis|")}));
}

}   // namespace
