/*
 * Reads tab-separated test cases for position amounts and VAT tables, writes calculation cases
 * back in the same layout, and runs a case through the database routine calc_mirror. The lists
 * moneyInputs and moneyOutputs fix the column order for reading, writing and the call alike, so a
 * case keeps its meaning on every path. LoadCalcMirror runs the script for the mirror and has to
 * come before MirrorResult on a connection that lacks the routine.
 */
#include "PositionCalcCases.h"

#include "core/Exceptions.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"

#include <QFile>
#include <QTextStream>
#include <utility>

using namespace Money;
using namespace Qt::StringLiterals;

namespace {

// The input columns after name and mode.
const QStringList inputNames{u"korekta"_s, u"foreign"_s, u"pc"_s, u"pw"_s, u"fee_on"_s, u"Q"_s,  u"C"_s,
                             u"W"_s,       u"R"_s,       u"CR"_s, u"NW"_s, u"N"_s,      u"V"_s,  u"VAT"_s,
                             u"G"_s,       u"GW"_s,      u"CB"_s, u"K"_s,  u"KN"_s,     u"CLO"_s, u"FEE"_s};
// These 11 names must stay in the order of moneyOutputs. Likewise the input names from Q on match
// the 16 entries of moneyInputs, after five flags and settings.
const QStringList outputNames{u"C"_s, u"R"_s, u"CR"_s, u"CNPL"_s, u"NW"_s, u"N"_s,
                              u"VAT"_s, u"G"_s, u"GW"_s, u"CB"_s, u"CWR"_s};

// Throws on text that is not an amount, so a damaged cell stops the run instead of passing as
// zero.
Currency money(const QString &text)
{
    Currency c;
    if (!FromFixedText(text, c))
        throw EConvertError(QStringLiteral("not an amount: ") + text);
    return c;
}

// The pointers lead into v itself, so they serve for reading and for filling, and are valid only
// while v exists.
std::vector<Currency *> moneyInputs(TCalcPosValues &v)
{
    return {&v.Ilosc,  &v.CenaNet, &v.WspolPlatnosc, &v.Rabat,      &v.CenaNetWalzRab, &v.WartNetWal, &v.WartNet,
            &v.Stawka, &v.WartVat, &v.WartBrt,       &v.WartBrtWal, &v.CenaBrt,        &v.Kurs,       &v.KosztNabycia,
            &v.WartClo, &v.OplataProduktowa};
}

std::vector<Currency *> moneyOutputs(TCalcPosValues &v)
{
    return {&v.CenaNet, &v.Rabat,   &v.CenaNetWalzRab, &v.CCenaNetPL, &v.WartNetWal, &v.WartNet,
            &v.WartVat, &v.WartBrt, &v.WartBrtWal,     &v.CenaBrt,    &v.CWartRabat};
}

}   // namespace

QString TradeCasesDir() { return QStringLiteral(TARNIK_TRADE_CASES_DIR); }

QString CalcCaseHeader()
{
    QStringList h{u"name"_s, u"mode"_s};
    h += inputNames;
    // The prefix is needed because names such as C and R occur among the inputs too.
    for (const QString &o : outputNames)
        h += u"out_"_s + o;
    return h.join(u'\t');
}

QString CalcResultText(const TCalcPosValues &v)
{
    // moneyOutputs needs an object it may change, so it works on a copy of the constant argument.
    TCalcPosValues copy = v;
    QStringList parts;
    for (Currency *c : moneyOutputs(copy))
        parts += ToFixed4(*c);
    return parts.join(u' ');
}

// The counterpart of ReadCalcCases: both must change together, or written lines can no longer be
// read.
QString CalcCaseLine(const TCalcCase &c)
{
    TCalcCase k = c;
    QStringList f{k.Name, QString::number(int(k.In.Mode)), QString::number(k.In.Korekta ? 1 : 0),
                  QString::number(k.In.ForeignCurrency ? 1 : 0), QString::number(k.Settings.CenyPrecision),
                  QString::number(k.Settings.CenyPrecisionWalutowe), QString::number(k.Settings.ProductFee ? 1 : 0)};
    for (Currency *m : moneyInputs(k.In))
        f += ToFixed4(*m);
    for (Currency *m : moneyOutputs(k.Out))
        f += ToFixed4(*m);
    return f.join(u'\t');
}

std::vector<TCalcCase> ReadCalcCases(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Exception(QStringLiteral("cannot read ") + fileName);
    QTextStream in(&file);
    std::vector<TCalcCase> cases;
    // 2 + 21 + 11 gives 34 columns. The size check below relies on it, and it keeps f[i++] within
    // the list.
    const qsizetype columns = 2 + inputNames.size() + outputNames.size();
    bool header = true;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // The first line that is neither empty nor a # line is taken as the header and dropped
        // without being compared.
        if (header) {
            header = false;
            continue;
        }
        const QStringList f = line.split(u'\t');
        if (f.size() != columns)
            throw Exception(QStringLiteral("bad line: ") + line);
        TCalcCase c;
        c.Name = f[0];
        c.In.Mode = TCalcMode(f[1].toInt());
        c.In.Korekta = f[2] == u"1";
        c.In.ForeignCurrency = f[3] == u"1";
        c.Settings.CenyPrecision = f[4].toInt();
        c.Settings.CenyPrecisionWalutowe = f[5].toInt();
        c.Settings.ProductFee = f[6] == u"1";
        // Columns 0 to 6 are used above; the input amounts take 7 to 22 and the expected results
        // 23 to 33.
        int i = 7;
        for (Currency *m : moneyInputs(c.In))
            *m = money(f[i++]);
        // Starting from the input gives fields without an output column, such as Ilosc and Kurs,
        // their input values in the result too.
        c.Out = c.In;
        for (Currency *m : moneyOutputs(c.Out))
            *m = money(f[i++]);
        cases.push_back(c);
    }
    return cases;
}

void LoadCalcMirror(TSQLConnection &conn)
{
    QFile file(TradeCasesDir() + u"/position_calc_mirror.sql"_s);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Exception(QStringLiteral("cannot read the mirror"));
    const QString text = QString::fromUtf8(file.readAll());
    // Statements are separated by a line holding just $$, so a routine body may contain
    // semicolons. Lines starting with -- are removed, and a piece with nothing left is not sent.
    for (const QString &statement : text.split(u"\n$$\n"_s)) {
        QStringList lines;
        for (const QString &l : statement.split(u'\n'))
            if (!l.startsWith(u"--"))
                lines += l;
        const QString sql = lines.join(u'\n').trimmed();
        if (!sql.isEmpty())
            conn.ExecuteDirect(sql);
    }
}

QString MirrorResult(TSQLConnection &conn, const TCalcCase &c)
{
    TCalcCase k = c;
    QStringList args{QString::number(int(k.In.Mode)), QString::number(k.In.Korekta ? 1 : 0),
                     QString::number(k.In.ForeignCurrency ? 1 : 0), QString::number(k.Settings.CenyPrecision),
                     QString::number(k.Settings.CenyPrecisionWalutowe), QString::number(k.Settings.ProductFee ? 1 : 0)};
    // The 16 amounts follow six flags and settings, which makes 22 arguments in the column order
    // of the case file without the name.
    for (Currency *m : moneyInputs(k.In))
        args += ToFixed4(*m);
    auto r = conn.ExecuteQuery(u"CALL calc_mirror("_s + args.join(u", "_s) + u")"_s);
    // An empty string means that the call gave no result set or no row.
    return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
}

std::vector<TVatCase> ReadVatCases()
{
    QFile file(TradeCasesDir() + u"/vat_table_cases.tsv"_s);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Exception(QStringLiteral("cannot read the VAT cases"));
    QTextStream in(&file);
    std::vector<TVatCase> cases;
    bool header = true;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // std::exchange returns the old value, which is true just once, so only the header line is
        // skipped.
        if (std::exchange(header, false))
            continue;
        const QStringList f = line.split(u'\t');
        if (f.size() != 7)
            throw Exception(QStringLiteral("bad line: ") + line);
        cases.push_back({f[0], f[1] == u"1", f[2].toInt(), f[3], f[4], f[5], f[6]});
    }
    return cases;
}
