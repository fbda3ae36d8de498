// The print after a save of the edit copy's document: the kind's print mode
// and the questions decide whether it prints, and the printout goes through
// the printing area's trade documents' presenter (NewPresentRep) with the
// scenario, the document, the print mode and the options the settings make;
// without a presenter the user is told the printout is not available.

#include "EditCopyServerFixture.h"

#include "trade/editors/C_OpngE.h"
#include "trade/editors/D_OpngE.h"

#include "support/FakeServices.h"
#include "support/RecordingPresenter.h"

#include "connection/SqlWork.h"
#include "core/Exceptions.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "services/PresentRep.h"
#include "shells/ActivityLog.h"

namespace {

const QString PrintEwa = QStringLiteral("{00000000-0000-0000-0000-0000000000E8}");
const QString PrintBuyer = QStringLiteral("{00000000-0000-0000-0000-0000000000C9}");

class RecordingLog : public IActivityLog {
public:
    QStringList Entries;
    void LogAction(int Place, int Action, const QString &GUIDLink, const QString &Info, const QString &) override
    {
        Entries << QStringLiteral("%1/%2/%3/%4").arg(Place).arg(Action).arg(GUIDLink, Info.left(29));
    }
    void LogDataSetChanges(int, int, const QString &, TClientDataSet *, const QString &) override {}
};

class EditCopyPrint : public EditCopyServerSuite {
protected:
    // The documents' presenter is the fake while the test's installed is true.
    struct FakePresenters : IPresentReps {
        explicit FakePresenters(EditCopyPrint &Test) : test(Test) {}
        std::unique_ptr<IPresentRep> Make(const QString &Kind) override
        {
            if (!test.installed || Kind != PresentRepDocuments)
                return nullptr;
            return std::make_unique<RecordingPresenter>(test.calls, test.failures);
        }
        EditCopyPrint &test;
    };
    static void SetUpTestSuite()
    {
        EditCopyServerSuite::SetUpTestSuite();
        AdminConnection()->ExecuteDirect(
            QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('%1', 'ODBIORCA', 'Odbiorca')").arg(PrintBuyer));
    }
    void SetUp() override
    {
        st = LoggedOn(PrintEwa, QStringLiteral("ewa"));
        work = std::make_shared<TSqlWork>();
        work->SetConnectionIfSQL(st.conn.get());
        Services::Install<IConnectSupport>(work);
        log = std::make_shared<RecordingLog>();
        Services::Install<IActivityLog>(log);
        Services::Install<IPresentReps>(std::make_shared<FakePresenters>(*this));
        guid = NewGuid();
        st->ExecuteDirect(QStringLiteral("CALL Opng_E_init('INSERT', '%1', 'ewa', '', '')").arg(guid));
        st->ExecuteDirect(QStringLiteral("CALL Opng_E_init_set('', '%1', 1, -1, '', 4, '%2', -1, 1, 0, 0, 'ewa', '', '', 0, "
                                         "'', '', '')")
                              .arg(guid, PrintBuyer));
        module.Attach(st.conn.get());
        ASSERT_TRUE(module.Header->EditRecord(Variant(guid), TPersistentDataSetBrowseShell::saEdit));
        setAutomat(-1);
    }
    void TearDown() override
    {
        st->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Clear', '%1', '', '')").arg(guid));
        Services::Install<IPresentReps>(nullptr);
        Services::Install<IActivityLog>(nullptr);
        Services::Install<IConnectSupport>(nullptr);
        setAutomat(0);
    }
    static void setAutomat(int value)
    {
        AdminConnection()->ExecuteDirect(QStringLiteral("UPDATE operdoc SET PrintAutomat = %1 WHERE rodzaj = 1").arg(value));
    }

    FakeServicesScope services;
    Station st;
    std::shared_ptr<TSqlWork> work;
    std::shared_ptr<RecordingLog> log;
    std::vector<RecordedPresent> calls;
    int failures = 0;
    bool installed = true;
    QString guid;
    TDOpngE module;
};

// Asked and answered No: nothing printed, nothing logged; Yes: the
// presenter prints the document without the printer dialog, and the print
// is logged; mode 4 asks nothing and prints without any dialog.
TEST_F(EditCopyPrint, TheQuestionTheOptionsAndTheLog)
{
    EXPECT_FALSE(module.PrintDocument(2, 1));
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(log->Entries.isEmpty());
    EXPECT_EQ(services.Screen->Calls.filter(QStringLiteral("Czy chcesz teraz drukować dokument")).size(), 1);

    services.Screen->Answers.push_back(true);
    EXPECT_TRUE(module.PrintDocument(2, 1));
    ASSERT_EQ(calls.size(), size_t(1));
    EXPECT_EQ(calls[0].Scenario, QString());
    EXPECT_EQ(calls[0].Guid, guid);
    EXPECT_EQ(calls[0].Mode, pmPrint);
    EXPECT_EQ(calls[0].Variant, QString());
    EXPECT_EQ(calls[0].Params, QStringLiteral("aFirstPrint=1;PrintWithNoDialogs=1;"));
    EXPECT_EQ(log->Entries, QStringList{QStringLiteral("3/6/%1/Wydruk po wystawieniu. Data: ").arg(guid)});

    EXPECT_TRUE(module.PrintDocument(4, 1));
    ASSERT_EQ(calls.size(), size_t(2));
    EXPECT_EQ(calls[1].Variant, QStringLiteral("NoDialog"));
    EXPECT_EQ(services.Screen->Calls.filter(QStringLiteral("Czy chcesz teraz drukować dokument")).size(), 2);
    EXPECT_TRUE(services.Screen->Calls.filter(QStringLiteral("Wydruk niedostępny")).isEmpty());
}

// The kind's print mode 0 prints nothing; a scenario that fails is tried
// again with the presenter's own choice and no dialogs; without the
// printing area the user is told the printout is not available.
TEST_F(EditCopyPrint, TheKindsModeARetryAndNoPresenter)
{
    setAutomat(0);
    EXPECT_FALSE(module.PrintDocument(4, 1));
    EXPECT_TRUE(calls.empty());
    setAutomat(-1);

    failures = 1;
    EXPECT_TRUE(module.PrintDocument(4, 1));
    ASSERT_EQ(calls.size(), size_t(2));
    EXPECT_EQ(calls[1].Scenario, QString());
    EXPECT_EQ(calls[1].Params, QStringLiteral("PrintWithNoDialogs=1;aFirstPrint=1;PrintWithNoDialogs=1;"));

    installed = false;
    EXPECT_FALSE(module.PrintDocument(4, 1));
    EXPECT_EQ(calls.size(), size_t(2));
    EXPECT_EQ(services.Screen->Calls.filter(QStringLiteral("Wydruk niedostępny (QR)")).size(), 1);
}

}   // namespace
