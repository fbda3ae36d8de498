// Scripts cut by SplitSQLScript and run statement by statement give what the
// server's own command-line client gives for the whole script: the same
// statements, so the same rows, and no error on either side.

#include "support/WorkFixture.h"
#include "core/Cp1250.h"
#include "db/SqlErrors.h"
#include "db/SqlResult.h"
#include "sql/SQLTokenizer.h"
#include "sql/ScriptTokenizer.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <memory>
#include <random>

namespace {

class ScriptSplitServer : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        client = QStandardPaths::findExecutable(QStringLiteral("mariadb"));
        if (client.isEmpty())
            GTEST_SKIP() << "the mariadb command-line client is not installed";
    }

    // The client's batch output for the whole script: each row's values
    // joined by tabs, a line per row; its error messages go to errors.
    QString clientOutput(const QString &script, QString &errors) const
    {
        QStringList args = {QStringLiteral("--no-defaults"),
                            QStringLiteral("--protocol=socket"),
                            QStringLiteral("--socket=") + TestDatabase::Socket(),
                            QStringLiteral("--user=") + TestDatabase::User(),
                            QStringLiteral("--default-character-set=utf8mb4"),
                            QStringLiteral("--batch"),
                            QStringLiteral("--raw"),
                            QStringLiteral("--skip-column-names"),
                            QStringLiteral("--force")};
        if (!TestDatabase::Password().isEmpty())
            args.append(QStringLiteral("--password=") + TestDatabase::Password());
        args.append(Db().Name());
        QProcess p;
        p.start(client, args);
        p.write(script.toUtf8());
        p.closeWriteChannel();
        p.waitForFinished(60000);
        errors = QString::fromUtf8(p.readAllStandardError());
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // The same output from the statements of SplitSQLScript, run one by one
    // in a session of their own, as the client's.
    QString ourOutput(const QString &script, QString &errors) const
    {
        TSQLConnection session;
        session.SetParams(conn->Params());
        session.Open();
        QString out;
        for (const TSQLScriptStatement &st : SplitSQLScript(script, sqldMySQL)) {
            try {
                const std::unique_ptr<TSQLResult> r = session.ExecuteQuery(st.Text);
                for (int i = 0; r && i < r->RowCount(); ++i) {
                    QStringList cells;
                    for (int c = 0; c < r->ColumnCount(); ++c)
                        cells.append(r->Raw(i, c) ? Cp1250Decode(*r->Raw(i, c)) : QStringLiteral("NULL"));
                    out += cells.join(u'\t') + u'\n';
                }
            } catch (const ESQLError &e) {
                errors += QStringLiteral("%1 in [%2]\n").arg(e.Message(), st.Text);
            }
        }
        return out;
    }

    QString client;
};

}   // namespace

TEST_F(ScriptSplitServer, GeneratedScriptsSplitAsTheClientSplitsThem)
{
    // Statements holding ";" in literals, back-quoted names and every comment
    // form, and comments holding quotes.
    const QStringList statements = {
        QStringLiteral("SELECT 'a;b' AS x"),
        QStringLiteral("SELECT \"c;\\\";d\""),
        QStringLiteral("SELECT `x;y` FROM (SELECT 1 AS `x;y`) q"),
        QStringLiteral("SELECT 1 -- ; not the end '\n + 1"),
        QStringLiteral("SELECT 2 # ; nor \"here\n * 3"),
        QStringLiteral("SELECT /* ; ` */ 4"),
        QStringLiteral("SELECT 5 /*! + 1 */"),
        QStringLiteral("SET @v = CONCAT('e;', 'f')"),
        QStringLiteral("SELECT @v"),
        QStringLiteral("SELECT 'g\\\\'"),
        QStringLiteral("SELECT 'line;\nbreak', 'h\\';'"),
        QStringLiteral("SELECT '--' AS d, '#' AS h, '/*' AS c"),
        QStringLiteral("SELECT 6 --\n- 1"),
        QStringLiteral("SELECT 'zażółć;'"),
        QStringLiteral("SELECT 9 -- stare; do usunięcia\nFROM DUAL WHERE 1 = 1"),
    };
    const QStringList separators = {
        QStringLiteral(";\n"),
        QStringLiteral(";"),
        QStringLiteral(" ;\t"),
        QStringLiteral(";\r\n-- a comment only; 'x\n"),
        QStringLiteral(";\n/* only a ; comment */\n"),
        QStringLiteral(";\n\t\n"),
        QStringLiteral(";;\n"),
        QStringLiteral(";\n# c;\n"),
        QStringLiteral(";\t-- trailing\n"),
    };
    const QStringList leads = {QString(), QStringLiteral("-- lead; x\n"), QStringLiteral("/* lead */\n"),
                               QStringLiteral("\t")};
    const QStringList ends = {QString(), QStringLiteral(";"), QStringLiteral(";\n-- end"), QStringLiteral(";\t"),
                              QStringLiteral("\n")};
    std::mt19937 rng(1131);
    auto pick = [&](const QStringList &l) { return l[qsizetype(rng() % l.size())]; };
    // The scripts run as one, each closed by a statement that marks its end
    // in the output (a client start costs more than the scripts).
    QStringList scripts;
    QString all;
    for (int i = 0; i < 100; ++i) {
        QString script = pick(leads);
        const int count = 2 + int(rng() % 6);
        for (int k = 0; k < count; ++k) {
            if (k > 0)
                script += pick(separators);
            script += pick(statements);
        }
        script += pick(ends);
        scripts.append(script);
        all += script + QStringLiteral("\n;\nSELECT 'koniec skryptu';\n");
    }
    QString clientErrors, ourErrors;
    const QStringList expected = clientOutput(all, clientErrors).split(QStringLiteral("koniec skryptu\n"));
    const QStringList got = ourOutput(all, ourErrors).split(QStringLiteral("koniec skryptu\n"));
    EXPECT_EQ(clientErrors, QString());
    EXPECT_EQ(ourErrors, QString());
    ASSERT_EQ(expected.size(), scripts.size() + 1);
    ASSERT_EQ(got.size(), expected.size());
    for (qsizetype i = 0; i < scripts.size(); ++i) {
        SCOPED_TRACE(scripts[i].toStdString());
        EXPECT_EQ(got[i], expected[i]);
    }
}
