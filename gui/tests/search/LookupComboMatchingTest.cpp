// The similar search of the lookup combo on the real server: its own list
// filled by a statement keystroke after keystroke, and the row the typed text
// matches, with and without case, judged by the server over generated texts.

#include "search/JcxLookupComboBox.h"
#include "search/SimilarListDataSet.h"

#include "connection/SqlWork.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "support/DatabaseSuite.h"
#include "support/PolishTexts.h"

#include <QLineEdit>
#include <random>

namespace {

class LookupComboServer : public DatabaseSuite {
public:
    static void SetUpTestSuite()
    {
        DatabaseSuite::SetUpTestSuite();
        TSQLConnection c;
        c.SetParams(ConnectionParams());
        c.Open();
        texts = GeneratePolishTexts(1500, 4711);
        FillTextTable(c, QStringLiteral("teksty"), texts);
        c.ExecuteDirect("ALTER TABLE teksty ADD capitals VARCHAR(80) CHARACTER SET ascii COLLATE ascii_bin");
        markCapitals(c, QStringLiteral("teksty"), QStringLiteral("s"));
    }

protected:
    void SetUp() override
    {
        conn.SetParams(ConnectionParams());
        conn.Open();
        work = std::make_shared<TSqlWork>();
        work->SetConnectionIfSQL(&conn);
        Services::Install<IConnectSupport>(work);
    }
    void TearDown() override { Services::Install<IConnectSupport>(nullptr); }

    // The first row by id whose text begins with each prefix as the server
    // compares (-1: none). With case, the text's beginning must also have
    // capitals where the prefix has them, as the server's LOWER tells.
    std::vector<int> serverMatches(const QStringList &prefixes, bool caseSensitive)
    {
        conn.ExecuteDirect("CREATE OR REPLACE TEMPORARY TABLE prefiksy (k INT PRIMARY KEY, p VARCHAR(80), "
                           "capitals VARCHAR(80) CHARACTER SET ascii COLLATE ascii_bin) "
                           "CHARACTER SET cp1250 COLLATE cp1250_polish_ci");
        QStringList rows;
        for (int k = 0; k < prefixes.size(); ++k)
            rows << QStringLiteral("(%1, %2, '')").arg(k).arg(conn.QuotedString(AsServerHolds(prefixes[k])));
        conn.ExecuteDirect("INSERT INTO prefiksy VALUES " + rows.join(u','));
        markCapitals(QStringLiteral("prefiksy"), QStringLiteral("p"));
        const QString sameCase =
            caseSensitive ? QStringLiteral(" AND LEFT(t.capitals, CHAR_LENGTH(p.p)) = p.capitals") : QString();
        auto r = conn.ExecuteQuery(
            "SELECT p.k, (SELECT MIN(t.id) FROM teksty t WHERE t.s LIKE CONCAT(REPLACE(REPLACE(REPLACE(p.p, '\\\\', "
            "'\\\\\\\\'), '%', '\\\\%'), '_', '\\\\_'), '%')" +
            sameCase + ") FROM prefiksy p ORDER BY p.k");
        std::vector<int> out(size_t(prefixes.size()), -1);
        for (int i = 0; i < r->RowCount(); ++i)
            out[size_t(r->Value(i, 0).ToInt())] = r->Value(i, 1).IsNull() ? -1 : r->Value(i, 1).ToInt();
        return out;
    }

    // The column "capitals" of a table: per character of the text column, "A"
    // where the server's LOWER changes it (a capital), else "a".
    static void markCapitals(TSQLConnection &c, const QString &table, const QString &column)
    {
        c.ExecuteDirect(QStringLiteral("UPDATE %1 x SET capitals = (SELECT GROUP_CONCAT(IF(BINARY SUBSTRING(x.%2, "
                                       "q.seq, 1) <> BINARY LOWER(SUBSTRING(x.%2, q.seq, 1)), 'A', 'a') ORDER BY q.seq "
                                       "SEPARATOR '') FROM seq_1_to_80 q WHERE q.seq <= CHAR_LENGTH(x.%2))")
                            .arg(table, column));
    }
    void markCapitals(const QString &table, const QString &column) { markCapitals(conn, table, column); }

    TSQLConnection conn;
    std::shared_ptr<TSqlWork> work;
    static QStringList texts;
};
QStringList LookupComboServer::texts;

// Prefixes of the texts as typed: as they stand, in capitals, in small
// letters and with the first letter's case turned, and a few Polish ones.
// ("ß" in capitals is "SS".)
QStringList typedPrefixes()
{
    QStringList out = {"Łó", "łó", "ŁÓ", "łÓ", "Żó", "żÓ", "Mü", "MU", "mu", "Ść", "ść", "fv", "FV", "O'", "o'"};
    std::mt19937 rng(5);
    const QStringList texts = GeneratePolishTexts(1500, 4711);
    for (int k = 0; k < 90; ++k) {
        // What the connection can send: a character Windows-1250 lacks is "?".
        const QString text = AsServerHolds(texts[int(rng() % unsigned(texts.size()))]);
        const QString p = text.left(1 + int(rng() % 4));
        QString turned = p;
        if (!turned.isEmpty())
            turned[0] = turned[0].isUpper() ? turned[0].toLower() : turned[0].toUpper();
        out << p << p.toUpper() << p.toLower() << turned;
    }
    out.removeDuplicates();
    out.removeAll(QString());
    return out;
}

}   // namespace

TEST_F(LookupComboServer, TheTypedTextMatchesTheRowTheServerMatchesWithAndWithoutCase)
{
    TJcxLookupComboBox box;
    box.SetSimilarSource(QStringLiteral("id"), QStringLiteral("s"),
                         QStringLiteral("SELECT id, s FROM teksty WHERE s LIKE '%s%%' ORDER BY id"), nullptr);
    box.BindList();
    box.Params()->MinLength = 1;
    const QStringList prefixes = typedPrefixes();
    for (const bool caseSensitive : {false, true}) {
        SCOPED_TRACE(caseSensitive ? "with case" : "without case");
        box.SetCaseSensitive(caseSensitive);
        const std::vector<int> want = serverMatches(prefixes, caseSensitive);
        int found = 0, wrong = 0;
        for (int k = 0; k < prefixes.size() && wrong < 20; ++k) {
            box.Params()->SetSearchText(prefixes[k]);
            box.Params()->SearchNow();
            TDataSet *list = box.Params()->GetListDataSet();
            const int got = box.currentIndex() < 0 ? -1 : list->FieldByName(QStringLiteral("id"))->AsInteger();
            found += got >= 0 ? 1 : 0;
            if (got != want[size_t(k)]) {
                ++wrong;
                ADD_FAILURE() << '"' << prefixes[k].toStdString() << "\": client " << got << ", server "
                              << want[size_t(k)];
            }
            // The edit shows the row's text with its rest selected.
            if (got >= 0) {
                EXPECT_EQ(box.lineEdit()->text(), list->FieldByName(QStringLiteral("s"))->AsString());
            }
        }
        // Case-turned prefixes find fewer rows with case, but still many.
        EXPECT_GT(found, prefixes.size() / 3);
    }
}

TEST_F(LookupComboServer, SwitchingCaseMatchesTheTypedTextAgain)
{
    TJcxLookupComboBox box;
    box.SetSimilarSource(QStringLiteral("id"), QStringLiteral("s"),
                         QStringLiteral("SELECT id, s FROM teksty WHERE s LIKE '%s%%' ORDER BY id"), nullptr);
    box.BindList();
    box.Params()->SetSearchText(QStringLiteral("łódź"));
    box.Params()->SearchNow();
    // The first row by id is "Łódź"; with case the later "łódź".
    EXPECT_EQ(box.lineEdit()->text(), QStringLiteral("Łódź"));
    const int statements = box.Params()->StatementsRun();
    box.SetCaseSensitive(true);
    EXPECT_EQ(box.lineEdit()->text(), QStringLiteral("łódź"));
    box.SetCaseSensitive(false);
    EXPECT_EQ(box.lineEdit()->text(), QStringLiteral("Łódź"));
    EXPECT_EQ(box.Params()->StatementsRun(), statements);

    // A text no row begins with in that case stays as typed.
    box.SetCaseSensitive(true);
    box.Params()->SetSearchText(QStringLiteral("łÓDŹ"));
    box.Params()->SearchNow();
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_EQ(box.lineEdit()->text(), QStringLiteral("łÓDŹ"));
}

TEST_F(LookupComboServer, KeystrokesKeepTheListsFieldsAndNeverResetTheDropDown)
{
    TJcxLookupComboBox box;
    box.SetSimilarSource(QStringLiteral("id"), QStringLiteral("s"),
                         QStringLiteral("SELECT id, s FROM teksty WHERE s LIKE '%s%%' ORDER BY id"), nullptr);
    box.BindList();
    box.Params()->MinLength = 1;
    auto *list = qobject_cast<TSimilarListDataSet *>(box.Params()->GetSimilarDataSet());
    ASSERT_NE(list, nullptr);
    int resets = 0;
    QObject::connect(box.model(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    auto count = [&](const QString &prefix) {
        auto r = conn.ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM teksty WHERE s LIKE %1")
                                       .arg(conn.QuotedString(prefix + u'%')));
        return r->Value(0, 0).ToInt();
    };

    box.Params()->SetSearchText(QStringLiteral("ko"));
    box.Params()->SearchNow();
    TField *field = list->FieldByName(QStringLiteral("s"));
    EXPECT_EQ(list->RecordCount(), count(QStringLiteral("ko")));
    resets = 0;
    for (const char *typed : {"kow", "k", "zzzzz", "ż"}) {
        SCOPED_TRACE(typed);
        box.Params()->SetSearchText(QString::fromUtf8(typed));
        box.Params()->SearchNow();
        EXPECT_EQ(list->RecordCount(), count(QString::fromUtf8(typed)));
        EXPECT_EQ(box.count(), list->RecordCount());
        EXPECT_EQ(list->FindField(QStringLiteral("s")), field);
    }
    EXPECT_EQ(list->Reloads(), 4);
    // The drop-down's rows change in place: its model is never reset.
    EXPECT_EQ(resets, 0);

    // Other columns: the list opens anew with their fields.
    box.Params()->SimilarStatementFormat =
        QStringLiteral("SELECT id, s, CHAR_LENGTH(s) AS n FROM teksty WHERE s LIKE '%s%%' ORDER BY id");
    box.Params()->SetSearchText(QStringLiteral("ko"));
    box.Params()->SearchNow();
    EXPECT_EQ(list->Reloads(), 4);
    ASSERT_NE(list->FindField(QStringLiteral("n")), nullptr);
    EXPECT_EQ(list->RecordCount(), count(QStringLiteral("ko")));

    // A statement the server refuses leaves the list closed and says why.
    box.Params()->SimilarStatementFormat = QStringLiteral("SELECT id, s FROM brak_tabeli WHERE s LIKE '%s%%'");
    box.Params()->SetSearchText(QStringLiteral("kow"));
    EXPECT_ANY_THROW(box.Params()->SearchNow());
    EXPECT_FALSE(list->Active());
}
