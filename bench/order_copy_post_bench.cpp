// The round trip of a posted position on an order's edit copy: for orders of
// 10, 100 and 300 positions, each post sends the position, runs the server's
// recount (zmng_E_Let 'PO.AfterPost') and reads the positions back, as the
// client does; and the whole entry of 100 new positions (the server's new
// row, its values, the post, the reload). The baseline in the same run is
// the position's plain update and the same reload without the recount. The
// median and 95th-percentile time a post, the ratio to the baseline, and
// whether the goal (p95 under 50 ms at 300 positions) is met are printed.

#include "BenchDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

MYSQL *m = nullptr;

void run(const QByteArray &sql)
{
    if (mysql_real_query(m, sql.constData(), (unsigned long)sql.size()) != 0)
        qFatal("%s: %s", sql.constData(), mysql_error(m));
    do {
        if (MYSQL_RES *r = mysql_store_result(m))
            mysql_free_result(r);
    } while (mysql_next_result(m) == 0);
}

const QByteArray reload = "SELECT p.*, ROUND(p.cenanet*(1-p.rabat/100),2) AS CenaNetWalzRabZ, (p.ilosc - p.zrealizowano) "
                          "AS cIloscDoRealiz FROM zmpo_e p JOIN zmng_e n ON n.guid = p.idnNg WHERE p.idnNG = '{BZ}' AND "
                          "n.wersja = p.wersja";

struct TTimes {
    double P50 = 0, P95 = 0;
};

TTimes summary(std::vector<double> t)
{
    std::sort(t.begin(), t.end());
    return t.empty() ? TTimes{} : TTimes{t[t.size() / 2], t[std::min(t.size() - 1, t.size() * 95 / 100)]};
}

void order(int lines)
{
    run("CALL zmng_E_Let('Clear', '{BZ}', '', '')");
    run("DELETE FROM zmpo WHERE idnng = '{BZ}'");
    run("DELETE FROM zmng WHERE GUID = '{BZ}'");
    run("INSERT INTO zmng (GUID, rodzaj, nrzamw, datawystaw, terminrealizacji) VALUES ('{BZ}', 27, 'B/1', CURDATE(), "
        "CURDATE())");
    QByteArray sql = "INSERT INTO zmpo (GUID, idnng, idntowr, ilosc, cenanet, idnvat, kurs, lp, MagTyp) VALUES ";
    for (int i = 0; i < lines; ++i)
        sql += (i ? "," : "") + QByteArray("('{BL") + QByteArray::number(i) + "}', '{BZ}', '{G}', 1, 10, 15, 1, " +
               QByteArray::number(i + 1) + ", 2)";
    if (lines > 0)
        run(sql);
    run("CALL _ng_e_rec_init('EDIT', 'ZM', '{BZ}', '', '', '')");
}

}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TBenchDatabase::CreateWithLoader("order_copy_post_bench", {});
    m = TBenchDatabase::RawConnectOrFail();
    const QByteArray auth = "`" + TBenchDatabase::Name().toUtf8() + "_auth`";
    run("INSERT INTO " + auth + "._db_logons (session_key_sha, server_boot, connection_id, state, osobaGUID, login, "
        "last_seen) VALUES (SHA2(UUID(), 256), _sys_logon_boot(), CONNECTION_ID(), 'LOGGED', '{JAN}', 'jan', NOW())");
    run("INSERT INTO TowrNg (GUID, symbol, nazwa) VALUES ('{G}', 'G', 'G')");
    bool met = true;
    for (int lines : {10, 100, 300}) {
        order(lines);
        std::vector<double> posts, plain;
        for (int k = 0; k < 40; ++k) {
            const QByteArray row = "{BL" + QByteArray::number(k % lines) + "}";
            QElapsedTimer t;
            t.start();
            run("UPDATE zmpo_e SET ilosc = ilosc + 1 WHERE GUID = '" + row + "'");
            run("CALL zmng_E_Let('PO.AfterPost', '{BZ}', '', '')");
            run(reload);
            posts.push_back(double(t.nsecsElapsed()) / 1e6);
            t.restart();
            run("UPDATE zmpo_e SET ilosc = ilosc + 1 WHERE GUID = '" + row + "'");
            run(reload);
            plain.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        const TTimes p = summary(posts), b = summary(plain);
        std::printf("%3d positions: post p50 %6.2f ms p95 %6.2f ms; baseline p50 %6.2f ms; ratio %.1f\n", lines, p.P50,
                    p.P95, b.P50, b.P50 > 0 ? p.P50 / b.P50 : 0);
        if (lines == 300 && p.P95 >= 50)
            met = false;
    }
    order(0);
    QElapsedTimer total;
    total.start();
    for (int i = 0; i < 100; ++i) {
        run("SET @GUID = ''");
        run("CALL zmpo_E_Let_Insert('IdnTowr.E', @GUID, '{BZ}', '', '1', '0', '', '', '', '')");
        run("UPDATE zmpo_e SET idntowr = '{G}', cenanet = 5 WHERE GUID = @GUID");
        run("CALL zmng_E_Let('PO.AfterPost', '{BZ}', '', '')");
        run(reload);
    }
    std::printf("100 positions entered in %.0f ms\n", double(total.elapsed()));
    std::printf("goal (a post's p95 under 50 ms at 300 positions): %s\n", met ? "met" : "NOT met");
    mysql_close(m);
    TBenchDatabase::DropWithLoader();
    return 0;
}
