/*
 * Moves dataset rows to the clipboard and back. Copying visits each bookmarked record and builds
 * two lines from it, one escaped and one quoted, then hands the joined lines to
 * SetClipboardRowsText. Pasting reads only the escaped form, splits it at CR LF and appends one
 * record per non-empty line. Splitting on raw tabs and line breaks works because
 * EscapeClipboardValue leaves none inside a value, so a change to its escapes needs the matching
 * change in UnescapeClipboardValue.
 */
#include "controls/ClipboardRows.h"

#include "core/Cp1250.h"
#include "datasets/ControlsDisabled.h"
#include "db/DataSet.h"
#include "db/Field.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QScopeGuard>

const QString ClipboardRowsFormat = QStringLiteral("application/x-qt-windows-mime;value=\"CF_Kelt\"");

namespace {
const QString LineBreak = QStringLiteral("\r\n");

QString plainValue(const QString &value)
{
    if (!value.contains(u'\t') && !value.contains(u'\n') && !value.contains(u'\r') && !value.contains(u'"'))
        return value;
    QString quoted = value;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// A null field counts as not writable, so PasteRowText can pass on what Fields() gives without a
// check of its own.
bool writable(const TField *f)
{
    return f && !f->ReadOnly() && f->DataType() != ftAutoInc && f->AutoGenerateValue() != arAutoInc;
}
}   // namespace

QString EscapeClipboardValue(const QString &Value)
{
    QString out;
    out.reserve(Value.size());
    for (const QChar c : Value) {
        switch (c.unicode()) {
        case u'\\': out += QStringLiteral("\\\\"); break;
        case u'\t': out += QStringLiteral("\\t"); break;
        case u'\r': out += QStringLiteral("\\r"); break;
        case u'\n': out += QStringLiteral("\\n"); break;
        default:
            if (c.unicode() == 0 || Cp1250ByteOf(c.unicode()) < 0)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out;
}

QString UnescapeClipboardValue(QStringView Value)
{
    QString out;
    out.reserve(Value.size());
    for (qsizetype i = 0; i < Value.size(); ++i) {
        const QChar c = Value[i];
        // A lone backslash at the end of the value has nothing to escape and is kept.
        if (c != u'\\' || i + 1 == Value.size()) {
            out += c;
            continue;
        }
        const QChar e = Value[++i];
        switch (e.unicode()) {
        case u't': out += u'\t'; break;
        case u'r': out += u'\r'; break;
        case u'n': out += u'\n'; break;
        case u'u': {
            bool ok = false;
            const ushort code = Value.mid(i + 1, 4).toUShort(&ok, 16);
            if (ok && i + 4 < Value.size()) {
                out += QChar(code);
                i += 4;
            } else {
                out += QStringLiteral("\\u");
            }
            break;
        }
        default: out += e; break;   // "\\" and anything unknown: the character itself
        }
    }
    return out;
}

QString RowToClipboardText(TDataSet *DataSet)
{
    QString line;
    for (int i = 0; i < DataSet->FieldCount(); ++i) {
        if (const TField *f = DataSet->Fields()[i])
            line += EscapeClipboardValue(f->AsString());
        // The tab is written even for a null field, so that later values keep their column.
        line += u'\t';
    }
    return line;
}

QString RowToPlainText(TDataSet *DataSet)
{
    QString line;
    for (int i = 0; i < DataSet->FieldCount(); ++i) {
        if (const TField *f = DataSet->Fields()[i])
            line += plainValue(f->AsString());
        line += u'\t';
    }
    return line;
}

void PasteRowText(TDataSet *DataSet, const QString &Line)
{
    std::vector<QString> values(size_t(DataSet->FieldCount()));
    std::vector<bool> given(values.size(), false);
    QStringView rest(Line);
    for (size_t i = 0; i < values.size(); ++i) {
        const qsizetype tab = rest.indexOf(u'\t');
        // Text after the last tab is ignored, and the remaining fields count as not given.
        if (tab < 0)
            break;
        const QStringView text = rest.left(tab);
        rest = rest.mid(tab + 1);
        if (!text.isEmpty() && writable(DataSet->Fields()[int(i)])) {
            values[i] = UnescapeClipboardValue(text);
            given[i] = true;
        }
    }
    DataSet->Append();
    // If setting a value or Post throws, the half-filled record is cancelled while the dataset is
    // still inserting, and the error goes on to the caller.
    auto cancel = qScopeGuard([DataSet] {
        if (DataSet->State() == dsInsert)
            DataSet->Cancel();
    });
    for (size_t i = 0; i < values.size(); ++i) {
        TField *f = DataSet->Fields()[int(i)];
        if (!writable(f))
            continue;
        if (given[i])
            f->SetAsString(values[i]);
        else
            f->Clear();
    }
    DataSet->Post();
    cancel.dismiss();
}

void SetClipboardRowsText(const QString &RowsText, const QString &PlainText, int Mode)
{
    auto *data = new QMimeData;
    if (Mode == crmFormat || Mode == crmBoth) {
        QByteArray bytes = Cp1250Encode(RowsText);
        bytes.append('\0');
        data->setData(ClipboardRowsFormat, bytes);
    }
    if (Mode == crmPlainText || Mode == crmBoth)
        data->setText(PlainText);
    // The clipboard takes ownership of data.
    QGuiApplication::clipboard()->setMimeData(data);
}

QString ReadClipboardRowsText()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasFormat(ClipboardRowsFormat))
        return {};
    QByteArray bytes = data->data(ClipboardRowsFormat);
    // Cuts at the terminator, so bytes that follow it in the clipboard block are not decoded.
    const qsizetype end = bytes.indexOf('\0');
    if (end >= 0)
        bytes.truncate(end);
    return Cp1250Decode(bytes);
}

void CopyRowsToClipboard(TDataSet *DataSet, const std::vector<TBookmark> &Bookmarks)
{
    if (!DataSet)
        return;
    QStringList rows, plain;
    {
        const TControlsDisabled disabled(DataSet);
        const TBookmark here = DataSet->GetBookmark();
        // Declared after disabled, so it runs first on leaving the block: the cursor is back in
        // place before the controls are enabled.
        auto restore = qScopeGuard([DataSet, here] {
            if (DataSet->BookmarkValid(here))
                DataSet->GotoBookmark(here);
            else
                DataSet->First();
        });
        for (const TBookmark &b : Bookmarks) {
            DataSet->GotoBookmark(b);
            rows << RowToClipboardText(DataSet);
            plain << RowToPlainText(DataSet);
        }
    }
    SetClipboardRowsText(rows.join(LineBreak), plain.join(LineBreak), crmBoth);
}

void PasteRowsFromClipboard(TDataSet *DataSet)
{
    if (!DataSet)
        return;
    const QString text = ReadClipboardRowsText();
    if (text.isEmpty())
        return;
    for (const QString &line : text.split(LineBreak)) {
        if (!line.isEmpty())
            PasteRowText(DataSet, line);
    }
}
