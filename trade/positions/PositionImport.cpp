/*
 * Turns CSV or terminal text into positions of the open document. Both ways cut their lines with
 * splitCsvLine into rows whose column 0 is the symbol and column 1 the quantity, and both end in
 * TPositionsCsvImport::Import. That loop settles the goods and the quantity of a row before it
 * touches the dataset, so a refused row leaves no half-filled position. The terminal way takes its
 * separator and path as arguments, in the form TTerminalSettings::Read gives them.
 */
#include "trade/positions/PositionImport.h"

#include "trade/positions/PositionCommands.h"

#include "connection/ConnectSupport.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/ClientDataSet.h"
#include "db/Params.h"
#include "services/ScreenApplication.h"
#include "settings/RegistryWin.h"

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace {

// One line's fields; a field in double quotes keeps the separator and a
// doubled quote.
QStringList splitCsvLine(const QString &Line, QChar Separator)
{
    // A quote opens a quoted field only while the field is still empty, so X" OR "1" keeps its
    // quotes as plain characters. With ";" the line "a;""b""";c gives a;"b" and c.
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < Line.size(); ++i) {
        const QChar c = Line.at(i);
        if (quoted) {
            // The doubled quote is tested before the closing one; in the other order the first of
            // the pair would end the field.
            if (c == u'"' && i + 1 < Line.size() && Line.at(i + 1) == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"')
                quoted = false;
            else
                field += c;
        } else if (c == u'"' && field.isEmpty())
            quoted = true;
        else if (c == Separator) {
            fields += field;
            field.clear();
        } else
            field += c;
    }
    // The last field has no separator behind it, so "G1;" gives two fields, the second one empty.
    fields += field;
    return fields;
}

void setIfPresent(TDataSet *Po, const QString &Name, const QString &Value)
{
    // A dataset without the field is passed over, so the same import serves position tables with
    // different columns.
    if (TField *f = Po->FindField(Name))
        f->SetAsString(Value);
}

}   // namespace

std::vector<QStringList> TPositionsCsvImport::ParseCsv(const QString &Text, QChar Separator)
{
    std::vector<QStringList> rows;
    bool header = true;
    // Lines are cut before quotes are looked at, so a quoted field cannot run over a line break.
    for (QString line : Text.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        // True once, for the first line that is not blank: blank lines above the header do not use
        // it up.
        if (std::exchange(header, false))
            continue;
        rows.push_back(splitCsvLine(line, Separator));
    }
    return rows;
}

QString TPositionsCsvImport::ReadTextFile(const QString &FileName, bool &Ok)
{
    QFile file(FileName);
    // Ok is what tells an empty file from one that could not be opened, as both give an empty
    // text.
    Ok = file.open(QIODevice::ReadOnly);
    if (!Ok)
        return {};
    QByteArray data = file.readAll();
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    // Stateless makes a sequence cut off at the end of the data count as an error instead of being
    // held back for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder works when its result becomes a QString, so this must come before hasError is
    // asked.
    const QString text = utf8(data);
    if (!utf8.hasError())
        return text;
    QStringDecoder cp1250("windows-1250");
    return cp1250(data);
}

QString TPositionsCsvImport::GoodsOfSymbol(const QString &Symbol)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return {};
    // The symbol is a bound value: quotes or statement text in a file stay
    // part of the symbol looked for.
    TParams params;
    params.CreateParam(ftString, u"symbol"_s).SetValue(Symbol);
    const auto rows =
        work->OpenQueryOwned(u"SELECT symbol, GUID FROM TowrNg WHERE deleted = 0 AND symbol = :symbol LIMIT 1"_s, &params);
    // No connection, no result and no row all give the empty key, which Import reports as a symbol
    // not found.
    if (!rows || rows->IsEmpty())
        return {};
    return rows->FieldByName(u"GUID"_s)->AsString();
}

TPositionsImportResult TPositionsCsvImport::Import(TPositionCommands &Commands, const std::vector<QStringList> &Rows,
                                                   const std::function<void(int Row, int Count)> &Step)
{
    TPositionsImportResult result;
    TDataSet *po = Commands.Positions();
    if (!po || !po->Active())
        return result;
    // A record still being edited is stored first; otherwise an insert left open would pass the
    // dsInsert test below as the row's new position.
    if (po->State() == dsEdit || po->State() == dsInsert)
        po->Post();
    result.Rows = int(Rows.size());
    int n = 0;
    for (const QStringList &row : Rows) {
        ++n;
        if (Step)
            Step(n, result.Rows);
        // value() gives an empty string past the end of a row, so short rows need no check of
        // their size.
        const QString symbol = row.value(0).trimmed();
        const QString goods = symbol.isEmpty() ? QString() : GoodsOfSymbol(symbol);
        if (goods.isEmpty()) {
            result.Errors += NotFoundLine.arg(symbol);
            continue;
        }
        double quantity = 0;
        if (!ReadQuantity(row.value(1), quantity)) {
            // Both texts go in with one arg call, so a "%1" inside the symbol is not filled in by
            // the second.
            result.Errors += BadQuantityLine.arg(symbol, row.value(1));
            continue;
        }
        Commands.AppendGoods(goods);
        if (po->State() != dsInsert)
            continue;
        setIfPresent(po, u"towrsymb"_s, symbol);
        po->FieldByName(u"Ilosc"_s)->SetAsFloat(quantity);
        // An order's position names its warehouse; a document's takes the
        // header's warehouses.
        if (TField *w = po->FindField(u"idnmagazyn"_s); w && !row.value(2).trimmed().isEmpty())
            w->SetAsInteger(row.value(2).trimmed().toInt());
        // These are written even when the row has no such column, and then empty the field.
        setIfPresent(po, u"info"_s, row.value(3));
        setIfPresent(po, u"info4"_s, row.value(4));
        setIfPresent(po, u"uwagi"_s, row.value(5));
        po->Post();
        ++result.Added;
        result.Log += AddedLine.arg(symbol);
    }
    return result;
}

bool TPositionsCsvImport::ReadQuantity(const QString &Text, double &Value)
{
    // Parted thousands need groups of exactly three digits: "1 234,50" matches, "12 34" does not.
    static const QRegularExpression written(
        u"^-?(?:[0-9]{1,3}(?:[ \u00A0\u202F][0-9]{3})+|[0-9]+)(?:[.,][0-9]{1,4})?$"_s);
    const QString t = Text.trimmed();
    if (!written.match(t).hasMatch())
        return false;
    QString plain = t;
    plain.remove(u' ').remove(QChar(0x00A0)).remove(QChar(0x202F)).replace(u',', u'.');
    bool ok = false;
    const double v = plain.toDouble(&ok);
    if (!ok)
        return false;
    Value = v;
    return true;
}

QString TTerminalSettings::ExchangeFolder()
{
    const QString folder = QFileInfo(StationSettingsFileName()).absoluteDir().filePath(u"wymiana"_s);
    QDir().mkpath(folder);
    return folder;
}

QString TTerminalSettings::SafeBaseName(const QString &Name)
{
    // Only the last part of a path: "..\..\x" or "/etc/x" name x here.
    QString base = Name.trimmed();
    // With one kind of slash the cut below works for both: "..\..\x" becomes "../../x" and gives
    // x, while "dir/" gives an empty part and so "a".
    base.replace(u'\\', u'/');
    base = base.section(u'/', -1);
    if (base.isEmpty() || base == u"."_s || base == u".."_s)
        return u"a"_s;
    return base;
}

TTerminalSettings TTerminalSettings::Read()
{
    TTerminalSettings s;
    IRegistryWin *reg = RegistryWin();
    s.Separator = reg ? reg->ReadString(HKEY_CURRENT_USER, ITerminalImport::SettingsKey, u"Separator"_s, QString(), false)
                      : QString();
    const QString name =
        reg ? reg->ReadString(HKEY_CURRENT_USER, ITerminalImport::SettingsKey, u"FileName"_s, u"a"_s, true) : u"a"_s;
    // filePath returns an absolute name unchanged, so the name must be cut to its last part before
    // it is joined.
    s.FilePath = QDir(ExchangeFolder()).filePath(SafeBaseName(name));
    return s;
}

std::vector<QStringList> TLocalTerminalImport::ParseTerminalLines(const QString &Text, const QString &Separator)
{
    // Just the first character of the setting separates fields.
    const QChar sep = Separator.isEmpty() ? u';' : Separator.at(0);
    std::vector<QStringList> rows;
    for (QString line : Text.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        QStringList f = splitCsvLine(line, sep);
        // "S1" and "G1," both become the symbol with "1"; without this the empty quantity would be
        // refused by ReadQuantity.
        if (f.size() < 2 || f.at(1).trimmed().isEmpty())
            f = QStringList{f.value(0), u"1"_s};
        rows.push_back(f);
    }
    return rows;
}

bool TLocalTerminalImport::Import(TPositionCommands &Commands, const QString &Separator, const QString &FilePath,
                                  TPositionsImportResult &Result, QString &Message)
{
    // A file of an earlier import is not read again.
    if (QFile::exists(FilePath))
        QFile::remove(FilePath);
    // The deletion comes before the question, so a file found after it was written in between. A
    // refusal returns false and leaves Message untouched, unlike a missing file.
    if (!ScreenQuestion(TransferPrompt.arg(QDir::toNativeSeparators(FilePath)), true))
        return false;
    bool ok = false;
    const QString text = TPositionsCsvImport::ReadTextFile(FilePath, ok);
    if (!ok) {
        Message = NoFileText.arg(QDir::toNativeSeparators(FilePath));
        return false;
    }
    Result = TPositionsCsvImport::Import(Commands, ParseTerminalLines(text, Separator));
    return true;
}

ITerminalImport *TerminalImport()
{
    return Services::Get<ITerminalImport>([] { return new TLocalTerminalImport; });
}
