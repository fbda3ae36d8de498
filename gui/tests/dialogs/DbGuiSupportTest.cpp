// The data framework's window services: the questions, database errors in
// words, the debug log and the locate object.

#include "dialogs/DbGuiSupport.h"

#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "services/ShellServices.h"
#include "support/ScriptedScreen.h"

#include <QRegularExpression>

using DbGuiSupportTest = ScriptedScreenTest;

TEST_F(DbGuiSupportTest, TheThreeQuestionsGoThroughTheScreenServiceOrAnswerYes)
{
    TDbGuiSupport support;
    // Scripted answers, used up in order, one for each question. Three different values show that
    // each question returns its own button unchanged.
    screen->Buttons = {idNo, idCancel, idYes};
    EXPECT_EQ(support.AskSaveChanges(), idNo);
    EXPECT_EQ(support.AskCancelChanges(), idCancel);
    EXPECT_EQ(support.AskConfirmOnServer(), idYes);
    // All three questions share these flags: yes, no and cancel, with the third button as the
    // default.
    const int flags = MessageKindFlags(mbkQuestionCancel) | mbfDefButton3;
    EXPECT_EQ(screen->Calls,
              (QStringList{QStringLiteral("MessageFlags%1:Dane uległy zmianie!|Czy chcesz zachować dokonane zmiany ?").arg(flags),
                           QStringLiteral("MessageFlags%1:Anulowanie dokonanych zmian!|Czy chcesz anulować dokonane zmiany ?").arg(flags),
                           QStringLiteral("MessageFlags%1:Dokonano modyfikacji danych!|Czy chcesz potwierdzić zmiany na serwerze ?").arg(flags)}));

    // Removes the screen service. With nobody to ask, each question answers yes instead of
    // failing, so the work goes on as if confirmed.
    Services::Install<TScreenApplication>(nullptr);
    EXPECT_EQ(support.AskSaveChanges(), idYes);
    EXPECT_EQ(support.AskCancelChanges(), idYes);
    EXPECT_EQ(support.AskConfirmOnServer(), idYes);
}

TEST_F(DbGuiSupportTest, DatabaseErrorsAreToldInWordsAndAbortSilently)
{
    // Only the low 16 bits of a code choose the text: 0x10000 + 9729 is 75265, yet it reads as
    // 9729, the duplicate key. A detail follows the text after \r, and the locked case shows "Inny
    // użytkownik" in its place when the detail is empty. An unknown code has no text of its own.
    struct Case {
        const char *name;
        int code;
        QString detail;
        QString text;
    } cases[] = {
        {"part number", 9733, QString(), QStringLiteral("Part number is invalid")},
        {"the low 16 bits", 0x10000 + 9729, QString(), QStringLiteral("Nie można potwierdzić zmian. Taki klucz już istnieje")},
        {"with a detail", 9732, QStringLiteral("NAZWA"), QStringLiteral("Proszę wprowadzić pozycję \rNAZWA")},
        {"locked", 10241, QString(),
         QStringLiteral("Pozycja jest aktualnie edytowana przez innego użytkownika.\rInny użytkownik")},
        {"unknown, no detail", 1234, QString(), QString()},
    };
    TDbGuiSupport support;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The recorded calls belong to the fixture and would pile up from case to case, breaking
        // the count of one below.
        screen->Calls.clear();
        // EAbort is thrown for every case, the unknown code included, after the message has been
        // shown. Callers can therefore rely on the call not returning normally.
        EXPECT_THROW(support.ShowDatabaseError(c.code, c.detail), EAbort);
        ASSERT_EQ(screen->Calls.size(), 1);
        // The message box of kind 4: the text, then the system's text for the code.
        EXPECT_TRUE(screen->Calls[0].startsWith(QStringLiteral("MessageBox4:") + c.text + u'|'))
            << screen->Calls[0].toStdString();
        // The added 1 is the "|" separator. For the unknown code the fixed part is
        // "MessageBox4:|", 13 characters, so the call must be longer than that.
        EXPECT_GT(screen->Calls[0].size(), QStringLiteral("MessageBox4:").size() + c.text.size() + 1)
            << "the system's text follows";
    }
}

namespace {
// The dot and the comma in the login are there to be dropped: the name built from it keeps only
// "jankowalskiadm".
struct DottedUser : IUser {
    QString GetLogin() const override { return QStringLiteral("jan.kowalski,adm"); }
    int GetLevel(const QString &) const override { return 5; }
    bool IsAdministrator() const override { return true; }
};
}   // namespace

TEST(DebugMiniModul, LinesCarryTheTimeAndTheNameWithTheLogin)
{
    // The user has to be installed before SetName, which is where the [login] part is filled in.
    // He is removed right afterwards, and the name still holds the login, so it is not looked up
    // again for later lines.
    Services::Install<IUser>(std::make_shared<DottedUser>());
    TDebugMiniModul log;
    log.SetName(QStringLiteral("import[login]"));
    Services::Install<IUser>(nullptr);
    EXPECT_EQ(log.GetName(), QStringLiteral("import_jankowalskiadm"));
    EXPECT_EQ(log.FileName(), QStringLiteral("import_jankowalskiadm"));
    log.AddLine(QStringLiteral("start"));
    // Adds the closing line with the time taken, which makes two lines in all.
    log.Finish();
    ASSERT_EQ(log.Lines().size(), 2);
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} \[import_jankowalskiadm\]: start$)"))
                    .match(log.Lines()[0])
                    .hasMatch())
        << log.Lines()[0].toStdString();
    // The hours and minutes are fixed at zero, so the test expects the log to be finished within a
    // minute.
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^Koniec! calosc wykonana w: 00:00:\d\d\.\d{3}$)"))
                    .match(log.Lines()[1])
                    .hasMatch())
        << log.Lines()[1].toStdString();
    log.Clear();
    EXPECT_TRUE(log.Lines().isEmpty());
}

TEST(DBLocateObject, FindsByValueAndAnswersFalseForASearchThatFails)
{
    TClientDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("NAZWA"), ftString, 20);
    ds.FieldDefs().Add(QStringLiteral("ILOSC"), ftInteger);
    ds.CreateDataSet();
    // ILOSC numbers the records 1 to 3, so it tells which one a search stopped at.
    ds.AppendRecord({QStringLiteral("Kowalski"), 1});
    ds.AppendRecord({QStringLiteral("Nowak"), 2});
    ds.AppendRecord({QStringLiteral("Nowakowski"), 3});
    // "Nowak" as a partial value fits records 2 and 3, and the first of them is found. A missing
    // field, or "abc" for an integer field, answers false and lets no exception out. Where nothing
    // is found, the 0 in the last column is not compared.
    struct Case {
        const char *name;
        QString field, value;
        bool exact, caseSensitive, found;
        int at;   // ILOSC of the record found
    } cases[] = {
        {"exact", QStringLiteral("NAZWA"), QStringLiteral("Nowakowski"), true, true, true, 3},
        {"partial", QStringLiteral("NAZWA"), QStringLiteral("Nowak"), false, true, true, 2},
        {"without case", QStringLiteral("NAZWA"), QStringLiteral("kowalski"), true, false, true, 1},
        {"with case", QStringLiteral("NAZWA"), QStringLiteral("kowalski"), true, true, false, 0},
        {"no such field", QStringLiteral("BRAK"), QStringLiteral("x"), true, true, false, 0},
        {"a value the field cannot hold", QStringLiteral("ILOSC"), QStringLiteral("abc"), true, true, false, 0},
    };
    TDBLocateObject locate;
    // Has to come before SetDataSet: a locate object without a dataset answers false.
    EXPECT_FALSE(locate.LocateValue(QStringLiteral("NAZWA"), QStringLiteral("Nowak"), true, true)) << "no dataset";
    locate.SetDataSet(&ds);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Puts every case at the same starting record, so a result cannot depend on where the
        // previous search stopped.
        ds.First();
        EXPECT_EQ(locate.LocateValue(c.field, c.value, c.exact, c.caseSensitive), c.found);
        if (c.found) {
            EXPECT_EQ(ds.FieldByName(QStringLiteral("ILOSC"))->AsInteger(), c.at);
        }
    }
}
