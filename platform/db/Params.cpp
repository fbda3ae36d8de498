#include "db/Params.h"

#include "db/SqlLexer.h"
#include "core/Exceptions.h"

#include <QStringList>

void TParam::SetValue(const Variant &v)
{
    m_value = v;
    if (m_dataType != ftUnknown)
        return;
    switch (v.Type()) {
    case varSmallint:
    case varShortInt:
    case varByte: m_dataType = ftSmallint; break;
    case varWord: m_dataType = ftWord; break;
    case varInteger:
    case varLongWord: m_dataType = ftInteger; break;
    case varInt64:
    case varUInt64: m_dataType = ftLargeint; break;
    case varSingle:
    case varDouble: m_dataType = ftFloat; break;
    case varCurrency: m_dataType = ftCurrency; break;
    case varFMTBcd: m_dataType = ftFMTBcd; break;
    case varDate: m_dataType = ftDateTime; break;
    case varBoolean: m_dataType = ftBoolean; break;
    case varString:
    case varOleStr:
    case varUString: m_dataType = ftString; break;
    default: break;
    }
}

void TParam::Assign(const TParam &other)
{
    m_name = other.m_name;
    m_dataType = other.m_dataType;
    m_paramType = other.m_paramType;
    m_value = other.m_value;
}

TParam &TParams::operator[](int index)
{
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("Indeks listy poza zakresem (%1)").arg(index));
    return *m_items[size_t(index)];
}

const TParam &TParams::operator[](int index) const { return const_cast<TParams *>(this)->operator[](index); }

TParam &TParams::CreateParam(TFieldType dataType, const QString &name, TParamType paramType)
{
    m_items.push_back(std::make_unique<TParam>(name, dataType, paramType));
    return *m_items.back();
}

TParam &TParams::AddParam(const TParam &param)
{
    m_items.push_back(param.Clone());
    return *m_items.back();
}

TParam &TParams::AddParam(std::unique_ptr<TParam> param)
{
    m_items.push_back(std::move(param));
    return *m_items.back();
}

void TParams::Assign(const TParams &other)
{
    if (&other == this)
        return;
    m_items.clear();
    for (const auto &p : other.m_items)
        m_items.push_back(p->Clone());
}

void TParams::ReparseSQL(const QString &sql)
{
    const TParams old(*this);
    ParseSQL(sql, true);
    AssignValues(old);
}

void TParams::AssignValues(const TParams &other)
{
    for (const auto &p : other.m_items)
        if (TParam *mine = FindParam(p->Name()))
            mine->Assign(*p);
}

TParam *TParams::FindParam(const QString &name)
{
    for (const auto &p : m_items)
        if (p->Name().compare(name, Qt::CaseInsensitive) == 0)
            return p.get();
    return nullptr;
}

const TParam *TParams::FindParam(const QString &name) const { return const_cast<TParams *>(this)->FindParam(name); }

TParam &TParams::ParamByName(const QString &name)
{
    if (TParam *p = FindParam(name))
        return *p;
    throw EDatabaseError(QStringLiteral("Nie znaleziono parametru '%1'").arg(name));
}

Variant TParams::ParamValue(const QString &name) const
{
    return const_cast<TParams *>(this)->ParamByName(name).Value();
}

void TParams::SetParamValue(const QString &name, const Variant &value) { ParamByName(name).SetValue(value); }

QString TParams::ParseSQL(const QString &sql, bool doCreate)
{
    QStringList names;
    const QString result = ParseSQLParams(sql, &names);
    if (doCreate) {
        Clear();
        for (const QString &n : names)
            if (!FindParam(n))
                CreateParam(ftUnknown, n, ptInput);
    }
    return result;
}

namespace {
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'.'; }
}   // namespace

QString BindSQLParamsByName(const QString &sql, const TParams &params, TParams &bound)
{
    QStringList names;
    const QString text = ParseSQLParams(sql, &names);
    for (const QString &n : names) {
        const TParam *p = params.FindParam(n);
        if (!p || p->Value().IsEmpty())
            throw EDatabaseError(QStringLiteral("Brak wartości parametru '%1'").arg(n));
        bound.AddParam(*p);
    }
    return text;
}

qsizetype SkipSQLQuoteOrComment(QStringView sql, qsizetype i)
{
    const TSqlLexeme l = TSqlLexer(sql, i).Next();
    switch (l.Kind) {
    case TSqlLexemeKind::Text:
    case TSqlLexemeKind::QuotedName:
    case TSqlLexemeKind::LineComment:
    case TSqlLexemeKind::BlockComment: return l.End();
    default: return i;
    }
}

QString ParseSQLParams(const QString &sql, QStringList *names)
{
    QString out;
    out.reserve(sql.size());
    const QStringView text(sql);
    const qsizetype n = text.size();
    TSqlLexer lexer(text);
    for (TSqlLexeme l = lexer.Next(); l.Kind != TSqlLexemeKind::End; l = lexer.Next()) {
        // Texts, names and comments are copied whole: a colon inside is no marker.
        if (!l.Is(text, u':')) {
            out += lexer.TextOf(l);
            continue;
        }
        const qsizetype i = l.Start;
        if (i + 1 < n && text[i + 1] == u':') {
            out += u':';
            lexer.SetPos(i + 2);
            continue;
        }
        qsizetype j = i + 1;
        while (j < n && isNameChar(text[j]))
            ++j;
        if (j > i + 1 && !text[i + 1].isDigit()) {
            if (names)
                names->append(sql.mid(i + 1, j - i - 1));
            out += u'?';
            lexer.SetPos(j);
            continue;
        }
        out += u':';
    }
    return out;
}
