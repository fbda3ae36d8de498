/*
 * Gives each test the same starting point: emptied report, number, audit and register tables, two
 * cash desks, one bank account and the rights to work with them. Two controllers, one in cash mode
 * and one in bank mode, share the one station connection, while the helpers build lines, save them
 * and return refusals as text to compare.
 */
#pragma once
// Cash desks, a bank account and a logged station of the program's role
// with the cash and bank rights, over the settlements' fixture; the cash
// and bank controller on that station.

#include "settlements/cash/KasaBankController.h"
#include "settlements/tests/SettlementFixture.h"

class CashBankFixture : public SettlementFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first: the database, the connections and the station used below
        // are its own.
        SettlementFixture::SetUp();
        auth = QStringLiteral("`%1_auth`").arg(Db().Name());
        exec(QStringLiteral("DELETE FROM %1._kasy_raporty").arg(auth));
        // Left-over numbers would shift the series; the tests expect a desk's first document to be
        // numbered 00001.
        exec(QStringLiteral("DELETE FROM numdok_taken WHERE Rodzaj IN (20, 21, 22)"));
        exec("DELETE FROM logpo");
        exec("DELETE FROM kasy");
        exec("DELETE FROM banki");
        exec("INSERT INTO kasy (idn, nazwakasy, symbol) VALUES (1, 'Kasa główna', 'KG'), (2, 'Kasa sklepu', 'KS')");
        exec("INSERT INTO banki (Idn, NazwaKonta, NazwaBanku, KontoFK) VALUES (1, 'Rachunek bieżący', 'Bank', '130')");
        GrantServerRight(*conn, Db().Name(), QStringLiteral("E"), QStringLiteral("opng|rodzaj|KS"), 5);
        GrantServerRight(*conn, Db().Name(), QStringLiteral("E"), QStringLiteral("opng|rodzaj|BN"), 5);
        GrantServerRight(*conn, Db().Name(), QStringLiteral("E"), QStringLiteral("KS_Zamkniecie_RK"), 1);
        // KP and KW are granted separately for each desk, so a test can withdraw one and keep the
        // others.
        for (const char *key : {"kasy|1|KP", "kasy|1|KW", "kasy|2|KP", "kasy|2|KW"})
            GrantServerRight(*conn, Db().Name(), QStringLiteral("E"), QString::fromLatin1(key), 1);
        cash = std::make_unique<TINgPoCOMKasaBank>(station.get(), true);
        bank = std::make_unique<TINgPoCOMKasaBank>(station.get(), false);
    }
    void TearDown() override
    {
        // The controllers were given the station's raw pointer, so they go before the base tears
        // the station down.
        cash.reset();
        bank.reset();
        SettlementFixture::TearDown();
    }
    static TKasaBankLine line(int rodzaj, const char *amount, const char *date = "2026-03-06", int desk = 1,
                              const char *report = "")
    {
        TKasaBankLine l;
        l.Rodzaj = rodzaj;
        l.NrKasy = desk;
        l.NrRaportu = QString::fromUtf8(report);
        l.DataWystaw = QDateToDateTime(QDate::fromString(QString::fromLatin1(date), Qt::ISODate));
        // The amount is text with a decimal point, such as "-12.5", and its sign is kept as typed.
        Currency::TryParse(QLatin1StringView(amount), u'.', l.Zaplacono);
        return l;
    }
    // Saves the lines through the controller; the refusal, empty when saved.
    QString save(TINgPoCOMKasaBank &c, std::vector<TKasaBankLine> &lines) { return c.Save(lines); }
    QString saveOne(TINgPoCOMKasaBank &c, TKasaBankLine &l)
    {
        std::vector<TKasaBankLine> lines{l};
        const QString r = c.Save(lines);
        // The set holds a copy, so what Save filled in, such as GUID, number and report, is copied
        // back for the caller's next checks.
        l = lines.front();
        return r;
    }
    // The first value as text, decoded from the connection's code page.
    QString textValue(const QString &sql)
    {
        auto r = conn->ExecuteQuery(sql);
        return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QStringLiteral("<none>");
    }
    QString stationError(const QString &sql)
    {
        // Runs on the station's connection, hence under its rights. An empty result means the
        // statement was accepted; otherwise it is the error's text.
        try {
            station->ExecuteDirect(sql);
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    }

    QString auth;
    std::unique_ptr<TINgPoCOMKasaBank> cash, bank;
};
