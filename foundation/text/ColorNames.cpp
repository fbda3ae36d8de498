/*
 * Translates colour numbers into names through one fixed table. ColorIdentifier scans the table,
 * and ColorDisplayName builds the text for the user on top of it, with answers of its own for "no
 * colour" and for numbers not in the table.
 */
#include "text/ColorNames.h"

#include <iterator>

namespace {

// One table entry. The number has blue in the high byte and red in the low one, so 0x0000FF is
// red. System colours have the top bit set and do not fit a positive int, which is why the table
// casts them.
struct NamedColor {
    int color;
    const char *name;
};

// The standard colours and the system colours (0xFF000000 + their index).
constexpr NamedColor namedColors[] = {
    {0x000000, "clBlack"},          {0x000080, "clMaroon"},         {0x008000, "clGreen"},
    {0x008080, "clOlive"},          {0x800000, "clNavy"},           {0x800080, "clPurple"},
    {0x808000, "clTeal"},           {0x808080, "clGray"},           {0xC0C0C0, "clSilver"},
    {0x0000FF, "clRed"},            {0x00FF00, "clLime"},           {0x00FFFF, "clYellow"},
    {0xFF0000, "clBlue"},           {0xFF00FF, "clFuchsia"},        {0xFFFF00, "clAqua"},
    {0xFFFFFF, "clWhite"},          {0xC0DCC0, "clMoneyGreen"},     {0xF0CAA6, "clSkyBlue"},
    {0xF0FBFF, "clCream"},          {0xA4A0A0, "clMedGray"},        {0x1FFFFFFF, "clNone"},
    {0x20000000, "clDefault"},      {int(0xFF000000), "clScrollBar"}, {int(0xFF000001), "clBackground"},
    {int(0xFF000002), "clActiveCaption"},   {int(0xFF000003), "clInactiveCaption"},
    {int(0xFF000004), "clMenu"},            {int(0xFF000005), "clWindow"},
    {int(0xFF000006), "clWindowFrame"},     {int(0xFF000007), "clMenuText"},
    {int(0xFF000008), "clWindowText"},      {int(0xFF000009), "clCaptionText"},
    {int(0xFF00000A), "clActiveBorder"},    {int(0xFF00000B), "clInactiveBorder"},
    {int(0xFF00000C), "clAppWorkSpace"},    {int(0xFF00000D), "clHighlight"},
    {int(0xFF00000E), "clHighlightText"},   {int(0xFF00000F), "clBtnFace"},
    {int(0xFF000010), "clBtnShadow"},       {int(0xFF000011), "clGrayText"},
    {int(0xFF000012), "clBtnText"},         {int(0xFF000013), "clInactiveCaptionText"},
    {int(0xFF000014), "clBtnHighlight"},    {int(0xFF000015), "cl3DDkShadow"},
    {int(0xFF000016), "cl3DLight"},         {int(0xFF000017), "clInfoText"},
    {int(0xFF000018), "clInfoBk"},
};

} // namespace

// A linear search that needs an exact match; near colours are not rounded to a named one.
QString ColorIdentifier(int color)
{
    for (const NamedColor &c : namedColors)
        if (c.color == color)
            return QString::fromLatin1(c.name);
    return {};
}

QString ColorDisplayName(int color)
{
    // Tested before the lookup: -1 is not in the table and would otherwise be shown as the number
    // FFFFFFFF.
    if (color == -1)
        return QStringLiteral("nieokreślony");
    QString text = ColorIdentifier(color);
    // The two leading blanks stand in for the "cl" of an identifier, so the same cut below serves
    // both cases. 0x123456 becomes "Kolor zdefin.:$00123456". The cast to uint makes a number with
    // the top bit set come out as plain digits, such as FF000019.
    if (text.isEmpty())
        text = QStringLiteral("  Kolor zdefin.:$%1").arg(QString::number(uint(color), 16).toUpper().rightJustified(8, QLatin1Char('0')));
    // "clRed" becomes "Red"; for a number this drops just the two blanks.
    return text.mid(2);
}
