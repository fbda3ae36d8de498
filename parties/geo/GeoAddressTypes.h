#pragma once
// The address types of an address row (AdrTyp): the codes of the chosen
// types, each followed by ";", after a leading ";" (";F;K;"); ";" when none
// is chosen. A type is present when ";" + code + ";" occurs in the text, so
// a bare code ("F") holds no type.

#include <QString>
#include <QStringList>

namespace GeoAddressTypes {

inline constexpr char16_t Delimiter = u';';
// The type of a counterparty's company address, written bare when a
// counterparty's address is saved with no type (see SaveAddress).
inline constexpr char16_t CompanyType = u'F';

inline bool HasType(const QString &types, const QString &code)
{
    return !code.isEmpty() && types.contains(QLatin1Char(';') + code + QLatin1Char(';'));
}

inline QString TypesText(const QStringList &codes)
{
    QString text(Delimiter);
    for (const QString &c : codes)
        text += c + Delimiter;
    return text;
}

}   // namespace GeoAddressTypes
