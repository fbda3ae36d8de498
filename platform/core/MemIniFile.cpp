#include "MemIniFile.h"

TMemIniFile::TSection *TMemIniFile::find(const QString &section)
{
    for (TSection &s : m_sections)
        if (s.name.compare(section, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

const TMemIniFile::TSection *TMemIniFile::find(const QString &section) const
{
    return const_cast<TMemIniFile *>(this)->find(section);
}

QString TMemIniFile::ReadString(const QString &section, const QString &ident, const QString &def) const
{
    if (const TSection *s = find(section))
        for (const TEntry &e : s->entries)
            if (e.name.compare(ident, Qt::CaseInsensitive) == 0)
                return e.value;
    return def;
}

void TMemIniFile::WriteString(const QString &section, const QString &ident, const QString &value)
{
    TSection *s = find(section);
    if (!s) {
        m_sections.append({section, {}});
        s = &m_sections.last();
    }
    for (TEntry &e : s->entries) {
        if (e.name.compare(ident, Qt::CaseInsensitive) == 0) {
            e.value = value;
            return;
        }
    }
    s->entries.append({ident, value});
}

bool TMemIniFile::SectionExists(const QString &section) const
{
    return find(section) != nullptr;
}

bool TMemIniFile::ValueExists(const QString &section, const QString &ident) const
{
    if (const TSection *s = find(section))
        for (const TEntry &e : s->entries)
            if (e.name.compare(ident, Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

void TMemIniFile::EraseSection(const QString &section)
{
    for (qsizetype i = 0; i < m_sections.size(); ++i)
        if (m_sections.at(i).name.compare(section, Qt::CaseInsensitive) == 0) {
            m_sections.removeAt(i);
            return;
        }
}

void TMemIniFile::DeleteKey(const QString &section, const QString &ident)
{
    if (TSection *s = find(section))
        for (qsizetype i = 0; i < s->entries.size(); ++i)
            if (s->entries.at(i).name.compare(ident, Qt::CaseInsensitive) == 0) {
                s->entries.removeAt(i);
                return;
            }
}

QStringList TMemIniFile::ReadSections() const
{
    QStringList names;
    for (const TSection &s : m_sections)
        names.append(s.name);
    return names;
}

QStringList TMemIniFile::ReadSection(const QString &section) const
{
    QStringList names;
    if (const TSection *s = find(section))
        for (const TEntry &e : s->entries)
            names.append(e.name);
    return names;
}

QString TMemIniFile::GetText() const
{
    QString text;
    for (const TSection &s : m_sections) {
        text += u'[' + s.name + QStringLiteral("]\r\n");
        for (const TEntry &e : s.entries)
            text += e.name + u'=' + e.value + QStringLiteral("\r\n");
    }
    return text;
}

void TMemIniFile::SetText(const QString &text)
{
    m_sections.clear();
    TSection *current = nullptr;
    const QStringList lines = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            const QString name = line.mid(1, line.size() - 2).trimmed();
            current = find(name);
            if (!current) {
                m_sections.append({name, {}});
                current = &m_sections.last();
            }
            continue;
        }
        if (!current)
            continue;
        const qsizetype eq = raw.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString name = raw.left(eq).trimmed();
        const QString value = raw.mid(eq + 1);
        bool replaced = false;
        for (TEntry &e : current->entries)
            if (e.name.compare(name, Qt::CaseInsensitive) == 0) {
                e.value = value;
                replaced = true;
            }
        if (!replaced)
            current->entries.append({name, value});
    }
}
