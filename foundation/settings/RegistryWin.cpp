/*
 * Keeps string values in an ini file and reads them back as text or as typed values. Reads and
 * writes meet in readStationValue and writeStationValue: sectionName turns a root and key path
 * into a section, while encodeValue and decodeValue carry a text through a single ini line.
 * Nothing is cached between calls, so a write reads the file again under its lock before adding
 * its value. ReadRegistryValue tells a missing value from a stored one by the null text that
 * readStationValue returns for it.
 */
#include "settings/RegistryWin.h"
#include "settings/SettingsLogging_p.h"

#include "core/Conversions.h"
#include "core/MemIniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// Any root other than HKEY_LOCAL_MACHINE is named as the current user's.
QString rootName(TRegRootKey root)
{
    return root == HKEY_LOCAL_MACHINE ? QStringLiteral("HKEY_LOCAL_MACHINE") : QStringLiteral("HKEY_CURRENT_USER");
}

// The section of a key: the root's name and the path's parts, "\" between.
QString sectionName(TRegRootKey root, const QString &keyPath)
{
    // Empty parts are dropped, so "\Software\Tarnik" and "Software\Tarnik\" give the same section.
    QStringList parts = keyPath.split(u'\\', Qt::SkipEmptyParts);
    parts.prepend(rootName(root));
    return parts.join(u'\\');
}

// A value with a control character, a blank at either end or a leading
// quote is written quoted, with backslash escapes; others as they are.
QString encodeValue(const QString &value)
{
    // A leading quote forces quoting because decodeValue unescapes text that stands in quotes. A
    // backslash alone does not: C:\Temp is written as it is and read back without unescaping.
    bool plain = !value.startsWith(u'"') && value.trimmed().size() == value.size();
    for (QChar c : value)
        plain = plain && c.unicode() >= 0x20;
    if (plain)
        return value;
    QString out = QStringLiteral("\"");
    for (QChar c : value) {
        switch (c.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '"': out += QStringLiteral("\\\""); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        default:
            // Two hex digits are written, the width decodeValue reads back: character 0x1B becomes
            // \x1b.
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
            else
                out += c;
        }
    }
    return out + u'"';
}

QString decodeValue(const QString &text)
{
    if (text.size() < 2 || !text.startsWith(u'"') || !text.endsWith(u'"'))
        return text;
    QString out;
    for (qsizetype i = 1; i < text.size() - 1; ++i) {
        const QChar c = text[i];
        // A backslash right before the closing quote has nothing to escape and is kept as a
        // character.
        if (c != u'\\' || i + 1 >= text.size() - 1) {
            out += c;
            continue;
        }
        const QChar e = text[++i];
        switch (e.unicode()) {
        case 'n': out += u'\n'; break;
        case 'r': out += u'\r'; break;
        case 't': out += u'\t'; break;
        case 'x':
            out += QChar(text.mid(i + 1, 2).toUShort(nullptr, 16));
            i += 2;
            break;
        default: out += e;
        }
    }
    return out;
}

TMemIniFile readStationFile()
{
    TMemIniFile ini;
    QFile f(StationSettingsFileName());
    if (f.open(QIODevice::ReadOnly))
        ini.SetText(QString::fromUtf8(f.readAll()));
    return ini;
}

// The value text, or a null text when the key or the value is missing.
QString readStationValue(TRegRootKey root, const QString &keyPath, const QString &name)
{
    const TMemIniFile ini = readStationFile();
    const QString section = sectionName(root, keyPath);
    if (!ini.ValueExists(section, name))
        return QString();
    return decodeValue(ini.ReadString(section, name, QString()));
}

void writeStationValue(TRegRootKey root, const QString &keyPath, const QString &name, const QString &value)
{
    const QString fileName = StationSettingsFileName();
    if (!QDir().mkpath(QFileInfo(fileName).absolutePath())) {
        LogIgnoredError(lcSettings(), QStringLiteral("Folder ustawień stacji %1").arg(fileName));
        return;
    }
    QLockFile lock(fileName + QStringLiteral(".lock"));
    // The caller may wait here for up to five seconds.
    if (!lock.tryLock(5000)) {
        LogIgnoredError(lcSettings(), QStringLiteral("Blokada pliku ustawień stacji %1").arg(fileName));
        return;
    }
    // Read after the lock is taken: a copy read earlier could lack a value another program has
    // just written, and the rewrite would drop it. The lock is held until the function returns,
    // after the commit.
    TMemIniFile ini = readStationFile();
    ini.WriteString(sectionName(root, keyPath), name, encodeValue(value));
    // QSaveFile replaces the settings file at commit(), so a failed write leaves the former
    // contents in place.
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(ini.GetText().toUtf8()) < 0 || !f.commit())
        LogIgnoredError(lcSettings(), QStringLiteral("Zapis pliku ustawień stacji %1").arg(fileName));
}

double readFloat(QString text, bool &ok)
{
    text = text.trimmed().replace(u'.', u',');
    double v = 0;
    ok = TryStrToFloat(text, v);
    return v;
}

}   // namespace

QString StationSettingsFileName()
{
    // Qt derives this folder from the application's names, so they must be set before the first
    // read or write.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("station.ini"));
}

IRegistryWin *RegistryWin()
{
    return Services::Get<IRegistryWin>([] { return std::make_shared<TRegistryWin>(); });
}

QString TRegistryWin::ReadString(TRegRootKey RootKey, const QString &KeyPath, const QString &ValueName,
                                 const QString &Default, bool WriteDefault)
{
    QString result = readStationValue(RootKey, KeyPath, ValueName);
    // A stored empty value counts as missing here. Default is returned even when writing it fails,
    // since the write reports nothing back.
    if (WriteDefault && result.isEmpty())
        writeStationValue(RootKey, KeyPath, ValueName, Default);
    return result.isEmpty() ? Default : result;
}

void TRegistryWin::WriteString(TRegRootKey RootKey, const QString &KeyPath, const QString &ValueName,
                               const QString &Value)
{
    writeStationValue(RootKey, KeyPath, ValueName, Value);
}

void ReadIniSectionValues(const QStringList &Lines, const QString &Section, QStringList &Dest)
{
    TMemIniFile ini;
    // The text is parsed before Dest is cleared, so Lines and Dest may be the same list.
    ini.SetText(Lines.join(QStringLiteral("\r\n")));
    Dest.clear();
    for (const QString &name : ini.ReadSection(Section))
        Dest << name + u'=' + ini.ReadString(Section, name, QString());
}

Variant ReadRegistryValue(int Kind, const QString &KeyPath, const QString &Section, const QString &Ident,
                          const Variant &Default)
{
    // An empty Section or a leading backslash in KeyPath does no harm, because sectionName drops
    // empty parts.
    const QString text = readStationValue(HKEY_CURRENT_USER, KeyPath + u'\\' + Section, Ident);
    const bool missing = text.isNull();
    bool ok = !missing;
    switch (Kind) {
    case rvSmallint:
    case rvInteger:
    case rvBoolean: {
        // toInt sets ok for the whole text, so "12 szt" falls back to Default; for a missing value
        // ok stays false.
        const int v = missing ? 0 : text.trimmed().toInt(&ok);
        if (Kind == rvBoolean)
            return ok ? Variant(v != 0) : Variant(Default.ToBool());
        return ok ? Variant(v) : Variant(Default.ToInt());
    }
    case rvSingle:
    case rvDouble:
    case rvCurrency: {
        const double v = missing ? 0 : readFloat(text, ok);
        return ok ? Variant(v) : Variant(Default.ToDouble());
    }
    case rvDate:
    case rvDateTime: {
        TDateTime v = 0;
        // ok is tested first, so a missing value is not parsed and v is used only after a
        // successful conversion.
        ok = ok && (Kind == rvDate ? TryStrToDate(text.trimmed(), v) : TryStrToDateTime(text.trimmed(), v));
        return Variant::FromDateTime(ok ? v : Default.ToDateTime());
    }
    case rvString: return missing ? Variant(VarToStr(Default)) : Variant(text);
    default: return Variant();
    }
}

QString ReadRegistryString(const QString &KeyPath, const QString &Section, const QString &Ident, const QString &Default)
{
    return VarToStr(ReadRegistryValue(rvString, KeyPath, Section, Ident, Variant(Default)));
}
