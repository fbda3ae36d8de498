/*
 * Gathers the rules behind the goods card and the goods list: building texts and barcodes,
 * checking photos, and changing or exporting many goods at once. Nothing is kept between calls.
 * Single values are read through one helper that binds its texts. Operations on many goods first
 * put the keys of the shell's rows into a session table, then call a server procedure that works
 * on it, and drop the table at the end whatever happens. Without a connection service the
 * functions that need one give an empty, zero, false or unchanged result.
 */
#include "goods/towary/TowaryCard.h"

#include "goods/towary/GoodsLogging_p.h"
#include "goods/towary/GoodsSettings.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "db/SqlResult.h"
#include "services/ShellServices.h"
#include "settings/RegistryWin.h"
#include "shells/PersistentDataSetBrowseShell.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QStringEncoder>

namespace {

// The first cell of a statement with bound texts; empty without a row.
QString firstValue(const QString &sql, const QStringList &values)
{
    // Values are bound by position to the question marks, all as text. A missing service, a
    // missing row and an empty cell all give the same empty text, so callers cannot tell them
    // apart.
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return {};
    TParams params;
    for (int i = 0; i < values.size(); ++i)
        params.CreateParam(ftString, QStringLiteral("p%1").arg(i)).SetValue(values[i]);
    std::unique_ptr<TSQLResult> r;
    work->ExecuteWithParams(sql, &params, &r);
    return r && r->RowCount() > 0 ? VarToStr(r->Value(0, 0)) : QString();
}

// The keys of the shell's rows to change in the session table t_towr.
bool fillKeysTable(TPersistentDataSetBrowseShell *shell, bool checkedOnly)
{
    // Without a check column every row is taken.
    QScopedValueRollback<QString> every(shell->CheckFieldName);
    // The cleared name is put back when the function ends, also on an exception, and by then the
    // key table has been built.
    if (!checkedOnly)
        shell->CheckFieldName.clear();
    return CreateCheckedTempTable(shell, TowaryMassTable, false, false);
}

// The result is the first cell of the procedure's answer as a number; no answer or a text that is
// not a number counts as 0.
int massCall(TPersistentDataSetBrowseShell *shell, bool checkedOnly, const QString &action, const QString &first,
             const QString &second)
{
    IConnectSupport *work = ConnectSupport();
    if (!shell || !work)
        return 0;
    // Set up before the table is filled, so the table is also dropped when the filling fails or
    // the call raises an error.
    const auto drop = qScopeGuard([shell] { DropCheckedTempTable(shell, TowaryMassTable); });
    if (!fillKeysTable(shell, checkedOnly))
        return 0;
    return firstValue(QStringLiteral("CALL zelto_towr_tool(?, ?, ?, '', '', '')"), {action, first, second}).toInt();
}

}   // namespace

// Uses at most the first six segments and skips empty ones, so no double spaces arise: "AbcPL*1",
// "" and "2%" give "Abc 2%".
QString TowarNameFromSegments(const QStringList &segments)
{
    QStringList parts;
    for (int i = 0; i < segments.size() && i < 6; ++i) {
        QString part = segments[i];
        if (i == 0) {
            const int at = part.indexOf(QStringLiteral("PL*"));
            // Cut only when something stands before the mark; a first segment that starts with
            // "PL*" stays whole.
            if (at >= 1)
                part = part.left(at);
        }
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(u' ');
}

// Returns either a code or a message. A number above 1 is the code itself; for 1 or less the
// server is asked first, and if it gives nothing, 1 still becomes "1" while 0 and below lead to
// BarcodeNotSavedMessage. The server is asked before the current code is looked at, so that call
// happens even when the answer is a refusal.
TTowarBarcodeResult TowarBarcode(int idn, const QString &currentCode, const std::function<QString()> &serverCode)
{
    QString code = idn > 1 ? QString::number(idn) : QString();
    if (idn <= 1) {
        // The server knows the card by its key once it is saved.
        code = serverCode ? serverCode() : QString();
        if (code.isEmpty() && idn > 0)
            code = QString::number(idn);
    }
    if (code.isEmpty())
        return {QString(), BarcodeNotSavedMessage};
    // A single character still counts as empty; the limit must match TowarBarcodeButtonVisible.
    if (currentCode.size() >= 2)
        return {QString(), BarcodeOnlyEmptyMessage};
    return {code, QString()};
}

// Has the form TowarBarcode needs for its server code; an empty result there means that the server
// gave none.
QString TowarServerBarcode(const QString &towarGUID)
{
    return firstValue(QStringLiteral("CALL zelto_towr_tool('BARCODE_CREATE', ?, '', '', '', '')"), {towarGUID});
}

bool TowarBarcodeButtonVisible(const QString &code) { return code.size() < 2; }

// Gives the count of the first table that has rows, not a sum: 3 in oppo and 5 in zmpo gives 3.
// Use it to learn whether the goods is in use.
int TowarPositionsCount(const QString &towarGUID)
{
    for (const char *table : {"oppo", "zmpo"}) {
        // A table name cannot be bound as a value, so it is put into the text from the fixed list
        // above.
        const int n = firstValue(QStringLiteral("select count(*) as ile from %1 where idntowr = ?").arg(QLatin1String(table)),
                                 {towarGUID})
                          .toInt();
        if (n > 0)
            return n;
    }
    return 0;
}

// An empty text means that the kind needs no warning.
QString TowarKindChangedMessage(int kind)
{
    const QString head = QStringLiteral("Uwaga: Karta towarowa zostaje zmieniona będzie\ntraktowana jako ");
    switch (kind) {
    case 1:
        return head + QStringLiteral("usługa!");
    case 2:
        return head + QStringLiteral("kaucja!");
    case 3:
        return head + QStringLiteral("bonus!");
    case 4:
        return head + QStringLiteral("opakowanie!");
    default:
        return {};
    }
}

// For example "1", "krt", "12" and "szt" give "1 krt=12 szt".
QString TowarConversionText(const QString &left, const QString &auxUnit, const QString &right,
                            const QString &basicUnit)
{
    return QStringLiteral("%1 %2=%3 %4").arg(left, auxUnit, right, basicUnit);
}

// For a weight of 0.4 and unit "szt" the second part reads "1kg = 2,50 szt". A weight of 0 leaves
// that part out, which also avoids dividing by zero.
QString TowarWeightText(double waga, const QString &basicUnit)
{
    QString text = QStringLiteral("kg za 1 ") + basicUnit;
    if (waga != 0) {
        // "###,##0.00####": grouped thousands, two to six decimals.
        QString number = QLocale(QLocale::Polish).toString(1.0 / waga, 'f', 6);
        const int comma = number.indexOf(u',');
        // Drops closing zeros but keeps two decimals: "2,500000" becomes "2,50", while "33,333333"
        // stays. The search relies on the comma as the Polish decimal sign.
        while (number.size() - comma - 1 > 2 && number.endsWith(u'0'))
            number.chop(1);
        text += QStringLiteral(" -  1kg = ") + number + u' ' + basicUnit;
    }
    return text;
}

// An empty address means that the text cannot be opened as a web page. Strict parsing does not
// repair mistakes, so a space inside the host makes the text invalid.
QUrl TowarWebAddress(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    QUrl address(trimmed, QUrl::StrictMode);
    // A bare host name parses without a scheme, so it is parsed again as an http address.
    if (address.scheme().isEmpty())
        address = QUrl(QStringLiteral("http://") + trimmed, QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    // Checked after the completion above, so typed and completed addresses meet the same rule:
    // http or https, with a host.
    if (!address.isValid() || (scheme != u"http" && scheme != u"https") || address.host().isEmpty())
        return {};
    return address;
}

// The server does the tagging and stores its result; the texts are then read back from the goods'
// row. Without a connection or a row the caller gets its own text back with an empty tag text.
TTowarSklad TagTowarSklad(const QString &towarGUID, const QString &sklad)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return {sklad, QString()};
    TParams params;
    // The question marks carry no names, so the order in which these three are created decides
    // which place each one fills.
    params.CreateParam(ftString, QStringLiteral("g")).SetValue(towarGUID);
    params.CreateParam(ftString, QStringLiteral("p")).SetValue(SkladTagParams);
    params.CreateParam(ftMemo, QStringLiteral("s")).SetValue(sklad);
    work->ExecuteWithParams(QStringLiteral("CALL C_Zelto_TowrNg_Skladniki('Alergeny->TowrNg', ?, '', '', ?, ?)"), &params);
    TParams key;
    key.CreateParam(ftString, QStringLiteral("g")).SetValue(towarGUID);
    std::unique_ptr<TSQLResult> r;
    work->ExecuteWithParams(QStringLiteral("select sklad, sklad_tag from TowrNg where guid = ?"), &key, &r);
    if (!r || r->RowCount() == 0)
        return {sklad, QString()};
    return {VarToStr(r->Value(0, 0)), VarToStr(r->Value(0, 1))};
}

// The text goes in as HTML, so tags inside it format the page.
QString TowarSkladHtml(const QString &skladTag)
{
    QString body = skladTag;
    // Line feeds become spaces and carriage returns become breaks, so a CR LF pair gives one break
    // and a lone line feed gives none.
    body.replace(u'\n', u' ');
    body.replace(QStringLiteral("\r"), QStringLiteral("<br>"));
    return QStringLiteral("<html><head><meta http-equiv=\"content-type\" content=\"text/html; "
                          "charset=windows-1250\"/></head><body lang=\"pl-PL\"><p>") +
           body + QStringLiteral("</p></body></html>");
}

int PhotoSizeLimit() { return ReadGoodsSettingInt(PhotoLimitKey, PhotoDefaultLimit, PhotoSettingsPath); }

// Judges by the name's ending alone, in any case; the content is not looked at.
bool IsPhotoFileName(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return suffix == u"jpg" || suffix == u"jpeg" || suffix == u"jpe";
}

// "BM" are the first two bytes of a Windows bitmap file.
bool IsBitmapPhoto(const QByteArray &photo) { return photo.startsWith("BM"); }

TPhotoFile ReadPhotoFile(const QString &fileName, int limit)
{
    if (!IsPhotoFileName(fileName))
        return {{}, PhotoNotJpgMessage, false};
    QFile file(fileName);
    if (!file.exists())
        return {};
    // The size is checked before opening, so a file that is too large is not loaded. A file of
    // exactly the limit passes.
    if (file.size() > limit)
        return {{}, PhotoTooLargeMessage.arg(limit), false};
    if (!file.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("Nie można odczytać pliku %1.").arg(fileName), false};
    return {file.readAll(), QString(), true};
}

// A setting that is blank or holds only spaces falls back to the default program.
QString PictureEditorProgram()
{
    IRegistryWin *registry = RegistryWin();
    const QString program =
        registry ? registry->ReadString(HKEY_CURRENT_USER, PictureEditorKey, PictureEditorValue, PictureEditorDefault, false)
                 : PictureEditorDefault;
    return program.trimmed().isEmpty() ? PictureEditorDefault : program.trimmed();
}

bool TowaryInStock(const QStringList &towarGUIDs)
{
    IConnectSupport *work = ConnectSupport();
    if (!work || towarGUIDs.isEmpty())
        return false;
    // Bound in groups, so a delete of many checked goods stays a few statements.
    constexpr int Group = 500;
    // For 1200 goods this makes up to three queries, of 500, 500 and 200 keys, and stops at the
    // first group with stock.
    for (int from = 0; from < towarGUIDs.size(); from += Group) {
        const QStringList part = towarGUIDs.mid(from, Group);
        QStringList marks;
        for (int i = 0; i < part.size(); ++i)
            marks << QStringLiteral("?");
        // Rounding to six decimals keeps tiny calculation remainders from counting as stock; a
        // negative quantity does count.
        const QString found = firstValue(
            QStringLiteral("SELECT 1 AS ile FROM TowrPo WHERE IdnTowr IN (%1) AND ROUND(ilosc, 6) <> 0 LIMIT 1")
                .arg(marks.join(u',')),
            part);
        if (!found.isEmpty())
            return true;
    }
    return false;
}

// 0 means no colour of its own, so pure black cannot be expressed. 0xFF8000 gives red 255, green
// 128 and blue 0.
QColor TowarRowColor(int kolor)
{
    if (kolor == 0)
        return {};
    // Stored as 0xRRGGBB (blue in the lowest byte).
    return QColor((kolor >> 16) & 0xFF, (kolor >> 8) & 0xFF, kolor & 0xFF);
}

// One style at a time: a sum such as 3 matches no case and leaves the font as it came.
void ApplyTowarRowStyle(int styl, QFont &font)
{
    switch (styl) {
    case 1:
        font.setBold(true);
        break;
    case 2:
        font.setItalic(true);
        break;
    case 4:
        font.setUnderline(true);
        break;
    case 8:
        font.setStrikeOut(true);
        break;
    default:
        break;
    }
}

// Without a logged user the answer is no; an administrator needs no level.
bool CanRunTowaryMassChanges()
{
    const IUser *user = CurrentUser();
    return user && (user->IsAdministrator() || user->GetLevel(TowaryMassRight) >= 1);
}

int TowaryMassAssign(TPersistentDataSetBrowseShell *shell, const QString &column, const QString &value,
                     bool checkedOnly)
{
    // Checked before the key table is made, so a refused column raises the error without touching
    // the server.
    if (!TowaryMassColumns.contains(column, Qt::CaseInsensitive))
        throw Exception(QStringLiteral("Tej kolumny nie można zmieniać zbiorczo."));
    return massCall(shell, checkedOnly, QStringLiteral("MASS_ASSIGN"), column, value);
}

int TowaryMassMinStock(TPersistentDataSetBrowseShell *shell, int magazyn, double value, bool checkedOnly)
{
    // The number is written with a point whatever the locale: 2.5 is sent as "2.500000".
    return massCall(shell, checkedOnly, QStringLiteral("MIN_STOCK_ASSIGN"), QString::number(magazyn),
                    QString::number(value, 'f', 6));
}

// Builds a definition line, then a heading for each feature with its values below: two rows of
// "Kolor" give "Kolor" once, followed by two lines of the form ";description;value;unit". No rows
// give no lines, not even the definition.
QStringList TowaryFeatureExportLines(TPersistentDataSetBrowseShell *shell)
{
    IConnectSupport *work = ConnectSupport();
    if (!shell || !work)
        return {};
    const auto drop = qScopeGuard([shell] { DropCheckedTempTable(shell, TowaryFeaturesTable); });
    if (!CreateCheckedTempTable(shell, TowaryFeaturesTable, true, false))
        return {};
    std::unique_ptr<TSQLResult> r;
    work->ExecuteWithParams(
        QStringLiteral("CALL pr_receptury_cechy_tools('select.for.t_FDBC_TowrNg', '', '', '', '', '')"), nullptr, &r);
    if (!r || r->RowCount() == 0)
        return {};
    const int defName = r->IndexOf(QStringLiteral("def_Nazwa")), name = r->IndexOf(QStringLiteral("nazwa")),
              opis = r->IndexOf(QStringLiteral("opis")), value = r->IndexOf(QStringLiteral("wartosc")),
              unit = r->IndexOf(QStringLiteral("JednostkaStr"));
    QStringList lines{VarToStr(r->Value(0, defName))};
    QString previous;
    for (int i = 0; i < r->RowCount(); ++i) {
        const QString feature = VarToStr(r->Value(i, name));
        // Compares with the row before only, so rows of one feature must come together; a name
        // that returns later gets a new heading. The test for the first row gives even an empty
        // first name its line.
        if (i == 0 || feature != previous)
            lines << feature;
        previous = feature;
        lines << u';' + VarToStr(r->Value(i, opis)) + u';' + VarToStr(r->Value(i, value)) + u';' +
                     VarToStr(r->Value(i, unit));
    }
    return lines;
}

// Replaces the file's earlier content. The text is encoded in full before the single write, and
// each line ends with CR LF, the last one too.
void WriteTowaryFeatureExport(const QString &fileName, const QStringList &lines)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Exception(QStringLiteral("Nie można zapisać pliku %1:\n%2").arg(fileName, file.errorString()));
    QStringEncoder cp1250("windows-1250");
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += QByteArray(cp1250(line)) + "\r\n";
    // The flush makes a failure in handing over buffered data, such as a full disk, show up here
    // as an exception instead of passing unnoticed when the file closes.
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw Exception(QStringLiteral("Nie można zapisać pliku %1:\n%2").arg(fileName, file.errorString()));
}
