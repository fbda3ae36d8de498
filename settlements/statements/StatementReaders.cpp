/*
 * Maps a configured reader name to one of two built-in readers, and holds the reader for delimited
 * text records. That reader goes through the file line by line: a header record sets the current
 * account, and the payments after it are tagged with that account until the next header.
 */
#include "settlements/statements/StatementReaders.h"

#include "settlements/statements/AccountNumber.h"
#include "settlements/statements/MT940Reader.h"
#include "settlements/statements/StatementRecords.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// The "01,"/"02," records as statement lines: the transfers of the own
// account that name a counterparty and bring money in.
class TTextRecordsReader : public IStatementReader {
public:
    [[nodiscard]] QString Name() const override { return u"TXT"_s; }
    [[nodiscard]] TStatementRead Read(const QByteArray &Content, const QString &OwnAccount) const override
    {
        TStatementRead out;
        QString own;
        const QStringList lines = TMT940Reader::Decode(Content).split(QRegularExpression(u"\r\n|\n|\r"_s));
        for (int i = 0; i < lines.size(); ++i) {
            const QString &line = lines.at(i);
            if (const QString h = TStatementRecords::ParseStatementHeaderRecord(line); !h.isEmpty()) {
                own = h;
                continue;
            }
            // Fresh for each line, because the parser writes to it only on failure and never
            // clears it.
            QString error;
            const TIncomingPayment p = TStatementRecords::ParseIncomingPaymentRecord(line, &error);
            if (!error.isEmpty())
                out.Errors << u"Wiersz %1: %2"_s.arg(i + 1).arg(error);
            // Errors are added before this test, so a bad record is reported whichever account it
            // stands under. Payments before any header have no account to compare and are kept.
            if (!p.Valid || (!OwnAccount.isEmpty() && !own.isEmpty() && own != OwnAccount))
                continue;
            TStatementLine l;
            l.KontrIdn = p.KontrIdn;
            l.DataPlatnosci = p.Data;
            l.Kwota = p.Kwota;
            l.Tytul = p.Tytul;
            l.KontrahNrKonta = p.Konto;
            l.Mc = p.Mc;
            l.Rok = p.Rok;
            l.OwnAccount = own;
            out.Lines.push_back(l);
        }
        return out;
    }
};

// "C:\Import\Bank_MT94x_BRE.DLL" becomes "bank_mt94x_bre.dll". The extension stays, so Find lists
// the names with it in full.
QString key(const QString &name)
{
    // A stored path names its reader by its last part, whichever separator.
    QString n = name.trimmed().toLower();
    n = n.section(u'/', -1).section(u'\\', -1);
    return n;
}

}   // namespace

const IStatementReader *TStatementReaders::Find(const QString &Name)
{
    // One shared instance of each reader lives until the program ends, so callers must not delete
    // the result. Sharing works because Read keeps its state in local variables.
    static const TMT940Reader mt940;
    static const TTextRecordsReader text;
    const QString n = key(Name);
    if (n == u"mt940"_s || n == u"mt942"_s || n == u"mt94x"_s || n == u"bank_mt94x_bre.dll"_s ||
        n == u"bank_mt94x.dll"_s)
        return &mt940;
    if (n == u"txt"_s || n == u"bank_txt.dll"_s)
        return &text;
    return nullptr;
}

bool TStatementReaders::MultiAccount(const QString &Name) { return key(Name) == u"bank_mt94x_bre.dll"_s; }

// Each name offered here has to be one that Find accepts.
QStringList TStatementReaders::Names() { return {u"MT940"_s, u"MT942"_s, u"TXT"_s}; }
