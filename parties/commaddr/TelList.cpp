/*
 * Reads address lines of the form label=value and turns one into a TAddrInfo that can be dialled,
 * opened or kept in the call history. The getters go through GetEntry, and the kind comes from a
 * leading digit of the label or, without one, from AddressKindFromLabel. BuildAddrInfo uses the
 * same parts but first splits an owner off the label.
 */
#include "parties/commaddr/TelList.h"

namespace {
// The kinds' target prefixes; a telephone number is its own target and a
// mobile number has none.
QString targetPrefix(int kind)
{
    switch (kind) {
    case akFax: return QStringLiteral("FAX:");
    case akEmail: return QStringLiteral("SMTP:");
    case akWebPage: return QStringLiteral("http://");
    default: return {};
    }
}

bool isKindDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'0' + akWebPage; }
}   // namespace

bool TTelList::GetEntry(int Index, QString &Label, QString &Value) const
{
    Label.clear();
    Value.clear();
    if (Index < 0 || Index >= size())
        return false;
    const QString &line = at(Index);
    // The first "=" splits the line, so a value such as a web address may hold more of them.
    const qsizetype eq = line.indexOf(u'=');
    if (eq >= 0) {
        Label = line.left(eq);
        Value = line.mid(eq + 1);
    }
    return true;
}

QString TTelList::GetEntryValue(int Index) const
{
    QString label, value;
    GetEntry(Index, label, value);
    return value;
}

QString TTelList::GetEntryLabel(int Index) const
{
    QString label, value;
    GetEntry(Index, label, value);
    if (!label.isEmpty() && isKindDigit(label[0]))
        label.remove(0, 1);
    return label;
}

QString TTelList::GetEntryCaption(int Index) const
{
    QString label, value;
    GetEntry(Index, label, value);
    return label + QStringLiteral(": ") + value;
}

int TTelList::GetEntryKind(int Index) const
{
    QString label, value;
    GetEntry(Index, label, value);
    if (!label.isEmpty() && isKindDigit(label[0]))
        return label[0].unicode() - u'0';
    return AddressKindFromLabel(label);
}

int AddressKindFromLabel(const QString &Label)
{
    // The case change covers Ó, so "Telefon komórkowy" is a mobile number; "email" without the
    // hyphen matches no word and counts as a telephone.
    const QString l = Label.toUpper();
    if (l.contains(QStringLiteral("FAKS")))
        return akFax;
    if (l.contains(QStringLiteral("E-MAIL")))
        return akEmail;
    if (l.contains(QStringLiteral("WWW")))
        return akWebPage;
    if (l.contains(QStringLiteral("KOMÓRKOWY")))
        return akMobile;
    return akTelephone;
}

void BuildAddrInfo(const TTelList &List, int Index, const QString &Owner, TAddrInfo &Info)
{
    // Info is cleared first, so Owner must not refer to a string inside Info.
    Info = TAddrInfo();
    List.GetEntry(Index, Info.Label, Info.Value);
    Info.Owner = Owner;
    const qsizetype semicolon = Info.Label.indexOf(u';');
    if (semicolon >= 0) {
        Info.Owner = Info.Label.left(semicolon);
        Info.Label = Info.Label.mid(semicolon + 1);
    }
    // The kind digit marks the kind where the words do not tell it.
    if (!Info.Label.isEmpty() && isKindDigit(Info.Label[0]))
        Info.Kind = Info.Label[0].unicode() - u'0';
    else
        Info.Kind = AddressKindFromLabel(Info.Label);
    if (Info.Kind != akMobile)
        Info.Target = targetPrefix(Info.Kind) + Info.Value;
    const QString shownLabel =
        !Info.Label.isEmpty() && isKindDigit(Info.Label[0]) ? Info.Label.mid(1) : Info.Label;
    // With owner "Biuro" and the line "Faks=123", Target is "FAX:123", Caption "Biuro
    // Faks:FAX:123" and Entry "Biuro;Faks=123". Read back with no owner, that entry splits at the
    // ";" into the same parts, so the history can recognise a repeated entry.
    Info.Caption = Info.Owner + u' ' + shownLabel + u':' + Info.Target;
    Info.Entry = Info.Owner + u';' + Info.Label + u'=' + Info.Value;
}
