// Node 44019 "Jednolite pliki kontrolne" of the main window: refused in
// Polish to a user whose rights list lacks "JPK|Execute", and otherwise the
// control files' dialogue runs from it up to the server's answer; node 44005 runs
// the official forms' choice.

#include "tax/tests/TaxMainWindowFixture.h"
#include "trade/registers/tests/ServerRights.h"

#include "tax/forms/BusinessResults.h"
#include "tax/jpk/JpkStatement.h"

#include "mainwin/PlaceDispatcher.h"

#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// The program under a debugger: the dispatcher then offers node 44019 to
// a user object that keeps no rights list (the test's user).
class DebuggedSupport : public FakeApplicationSupport {
public:
    bool IsDebuggerPresent() override { return true; }
};

class JpkFromMainWindow : public TaxMainWindowFixture {
protected:
    void AdoptModules() override
    {
        LogProgramSession(u"{E}"_s, u"ewa"_s);
        GrantServerRight(*conn, Db().Name(), u"{E}"_s, u"JPK|Execute"_s, 1);
        ApplicationModules().Adopt(std::make_unique<TDBusinessResults>(), QStringLiteral("DBusinessResults"));
    }
    QTemporaryDir folder;
};

}   // namespace

TEST_F(JpkFromMainWindow, TheNodeRunsTheDialogueForAUserWithTheKey)
{
    // Without the key in the user's rights list: refused in words.
    window->AppCenter1()->DispatchSysId(44019);
    EXPECT_TRUE(services.Screen->Calls.join(u'\n').contains(TPlaceDispatcher::RightsMessage))
        << services.Screen->Calls.join(u'\n').toStdString();

    services.Screen->Calls.clear();
    const Services::TInstalled<IApplicationSupport> debugged(std::make_shared<DebuggedSupport>());
    conn->ExecuteDirect(u"INSERT INTO lata_obrachunkowe (idn, nazwa, databo, datazamkniecia, databz) VALUES "
                        "(2026, 'Rok 2026', '2026-01-01', '2026-12-31', '2026-12-31') ON DUPLICATE KEY UPDATE idn = idn"_s);
    services.Screen->ChooseRow = [](TDataSet *ds) {
        for (ds->First(); !ds->Eof(); ds->Next())
            if (ds->FindField(u"_mode"_s)->AsString() == u"JPK_KR")
                return true;
        return false;
    };
    services.Screen->Values = {Variant(0), Variant(QDateToDateTime(QDate(2026, 5, 4))), Variant(0)};
    window->AppCenter1()->DispatchSysId(44019);
    const QString calls = services.Screen->Calls.join(u'\n');
    EXPECT_TRUE(calls.contains(u"Wybór zestawienia:"_s)) << calls.toStdString();
    EXPECT_TRUE(calls.contains(u"RadioChoice:Zestawienie JPK_KR |za wskazany miesiąc;za wskazany okres"_s))
        << calls.toStdString();
    // The server's answer (a firm without its data makes no file) reached the user.
    EXPECT_TRUE(calls.contains(u"Message:W danych firmy brakuje: poprawny NIP (NIP)"_s))
        << calls.toStdString();

    // The official forms' nodes open the choice of the forms.
    services.Screen->Calls.clear();
    ASSERT_EQ(TPlaceDispatcher::PlaceActions().count(44005), 1u);
    TPlaceDispatcher::PlaceActions()[44005]();
    const QString forms = services.Screen->Calls.join(u'\n');
    EXPECT_TRUE(forms.contains(u"Brak dostępnych definicji formularzy."_s) || forms.contains(u"Wybór formularza"_s))
        << forms.toStdString();
}
