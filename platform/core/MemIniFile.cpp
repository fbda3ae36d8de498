/*
 * Keeps an ini file as a list of sections, each with its own list of entries, and searches both
 * lists from the front. The reading methods go through find and findEntry and add nothing.
 * WriteString and SetText go through findOrAdd and put, which use the entry already there or
 * append a new one.
 */
#include "core/MemIniFile.h"

// The pointer leads into m_sections, so it holds only until a section is added or removed.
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

TMemIniFile::TSection &TMemIniFile::findOrAdd(const QString &section)
{
    if (TSection *s = find(section))
        return *s;
    m_sections.append({section, {}});
    return m_sections.last();
}

const TMemIniFile::TEntry *TMemIniFile::findEntry(const TSection *section, const QString &ident)
{
    if (section)
        for (const TEntry &e : section->entries)
            if (e.name.compare(ident, Qt::CaseInsensitive) == 0)
                return &e;
    return nullptr;
}

void TMemIniFile::put(TSection &section, const QString &ident, const QString &value)
{
    if (const TEntry *e = findEntry(&section, ident))
        const_cast<TEntry *>(e)->value = value;
    else
        section.entries.append({ident, value});
}

QString TMemIniFile::ReadString(const QString &section, const QString &ident, const QString &def) const
{
    // A missing section gives a null pointer, which findEntry accepts. The default stands in only
    // for a missing name: an entry with an empty value returns that empty value.
    const TEntry *e = findEntry(find(section), ident);
    return e ? e->value : def;
}

void TMemIniFile::WriteString(const QString &section, const QString &ident, const QString &value)
{
    put(findOrAdd(section), ident, value);
}

bool TMemIniFile::SectionExists(const QString &section) const { return find(section) != nullptr; }

bool TMemIniFile::ValueExists(const QString &section, const QString &ident) const
{
    return findEntry(find(section), ident) != nullptr;
}

void TMemIniFile::EraseSection(const QString &section)
{
    for (qsizetype i = 0; i < m_sections.size(); ++i)
        if (m_sections.at(i).name.compare(section, Qt::CaseInsensitive) == 0) {
            // findOrAdd never adds a name twice, so the first match is the only one and the loop
            // can stop here.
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
    // Both CR LF and bare LF line ends are accepted.
    const QStringList lines = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // A section name that comes again leads back to the first section, so the entries of
            // both blocks end up together.
            current = &findOrAdd(line.mid(1, line.size() - 2).trimmed());
            continue;
        }
        // Values before the first section line belong nowhere and are dropped.
        if (!current)
            continue;
        const qsizetype eq = raw.indexOf(u'=');
        if (eq < 0)
            continue;
        // The name is trimmed but the value is not: " a = b" gives the name "a" and the value "
        // b". Only the first "=" divides, so a value may contain more of them. For a repeated name
        // the last value wins, at the place of the first.
        put(*current, raw.left(eq).trimmed(), raw.mid(eq + 1));
    }
}
