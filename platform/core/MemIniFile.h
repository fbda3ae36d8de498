#pragma once
// An ini file held in memory: sections of "name=value" lines, names compared
// without regard to case, order kept as written. Values are single lines.

#include <QList>
#include <QString>
#include <QStringList>

class TMemIniFile {
public:
    QString ReadString(const QString &section, const QString &ident, const QString &def) const;
    void WriteString(const QString &section, const QString &ident, const QString &value);
    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &ident) const;
    void EraseSection(const QString &section);
    void DeleteKey(const QString &section, const QString &ident);
    QStringList ReadSections() const;
    QStringList ReadSection(const QString &section) const;   // the names of its values
    void Clear() { m_sections.clear(); }

    // The whole file as text ("[Section]" lines, then "name=value" lines,
    // CR LF line ends) and back.
    QString GetText() const;
    void SetText(const QString &text);

private:
    struct TEntry {
        QString name;
        QString value;
    };
    struct TSection {
        QString name;
        QList<TEntry> entries;
    };
    TSection *find(const QString &section);
    const TSection *find(const QString &section) const;
    // The section, added at the end when there is none.
    TSection &findOrAdd(const QString &section);
    static const TEntry *findEntry(const TSection *section, const QString &ident);
    static void put(TSection &section, const QString &ident, const QString &value);

    QList<TSection> m_sections;
};
