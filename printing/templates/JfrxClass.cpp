/*
 * Builds the standard page footer inside a report template and keeps an in-memory list of the
 * station's printers. The footer is made by taking or creating two named items in a band,
 * overwriting their layout and text, and then sizing the band to fit. The printer list combines
 * what Qt reports with port names and addresses from the station settings, and is searched by
 * address or by name. The two halves share no state.
 */
#include "printing/templates/JfrxClass.h"

#include "report/Report.h"
#include "report/ReportTemplate.h"
#include "services/ReportFiles.h"
#include "settings/AppLanguagesPersist.h"
#include "settings/RegistryWin.h"

#include <QFileInfo>
#include <QPrinterInfo>

QString FindReportFile(const QString &FileName, bool ShowMissing, bool Register)
{
    return ResolveReportFile(FileName, ShowMissing, Register);
}

double GetUsableWidth(const TReportTemplate &Template) { return Template.UsableWidth() - 2.5; }

namespace {

// The returned reference points into the band's item list, so it holds only until that list next
// grows or shrinks. Callers finish with one item before taking another.
TReportItem &takeItem(TReportBand &band, TReportTemplate &t, const QString &name)
{
    if (TReportItem *own = band.FindItem(name))
        return *own;
    // An object of the name elsewhere in the report moves into the band.
    TReportBand *other = nullptr;
    if (TReportItem *found = t.FindItem(name, &other); found && other) {
        TReportItem copy = *found;
        // The copy is made first because erasing invalidates the found pointer; the pointer
        // difference gives the item's index in its old band.
        other->Items.erase(other->Items.begin() + (found - other->Items.data()));
        band.Items.push_back(std::move(copy));
        return band.Items.back();
    }
    TReportItem item;
    item.Name = name;
    band.Items.push_back(std::move(item));
    return band.Items.back();
}

}   // namespace

void BuildPageFooter(TReportTemplate &Template, TReportBand *Band, bool LocalPageEnum, const QString &Language,
                     double Top, double Width)
{
    TReportBand *band = Band ? Band : Template.FindBand(QStringLiteral("PageFooter1"));
    if (!band)
        return;
    // Zero or a negative width falls back to the usable width. With 187.5 mm the text gets 151.5
    // mm and the page cell starts at 152.5 mm, leaving a 1 mm gap between them.
    const double width = Width > 0 ? Width : GetUsableWidth(Template);
    const double cell = 35, height = 3.8;
    const double textWidth = width - cell - 1;

    TReportItem &text = takeItem(*band, Template, QStringLiteral("MFooterText"));
    text.Kind = TItemKind::Text;
    text.Rect = QRectF(0, Top, textWidth, height);
    text.Text = QStringLiteral("[FooterText]");
    text.Font = TReportFont{QStringLiteral("Arial"), 5, false, false, false};
    text.Align = Qt::AlignLeft | Qt::AlignBottom;
    text.WordWrap = false;
    text.Frame = fsTop;
    text.FrameWidth = 0.1;

    QString pages = Template.DoublePass ? QStringLiteral("Strona %s z %s") : QStringLiteral("Strona %s");
    const QStringList vars = Template.DoublePass
        ? (LocalPageEnum ? QStringList{QStringLiteral("[Page]"), QStringLiteral("[TotalPages]")}
                         : QStringList{QStringLiteral("[Page#]"), QStringLiteral("[TotalPages#]")})
        : QStringList{LocalPageEnum ? QStringLiteral("[Page#]") : QStringLiteral("[Page]")};
    // The page text in the report's language, through the translations of
    // the program's language service (Polish, or no translation: as it is).
    if (!Language.isEmpty() && Language.compare(QLatin1String("PL"), Qt::CaseInsensitive) != 0) {
        QString translated;
        // The text is looked up with its "%s" marks still in place, so the page variables must be
        // filled in afterwards. A blank answer keeps the Polish text.
        AppLanguages()->TranslateOrKey(pages, Language, translated, QString());
        if (!translated.trimmed().isEmpty())
            pages = translated;
    }
    // Each "%s" of the text takes the next page variable; a variable with
    // no place left is not printed.
    qsizetype at = 0;
    for (const QString &v : vars) {
        at = pages.indexOf(QLatin1String("%s"), at);
        if (at < 0)
            break;
        pages.replace(at, 2, v);
        // Searching resumes after the inserted variable. In "Strona %s z %s" the first mark is at
        // 7; "[Page#]" is 7 long, so the next search starts at 14.
        at += v.size();
    }
    TReportItem &cellItem = takeItem(*band, Template, QStringLiteral("MPageCell"));
    cellItem.Kind = TItemKind::Text;
    cellItem.Rect = QRectF(width - cell, Top, cell, height);
    cellItem.Text = pages;
    cellItem.Font = TReportFont{QStringLiteral("Tahoma"), 7, false, false, false};
    cellItem.Align = Qt::AlignRight | Qt::AlignBottom;
    cellItem.WordWrap = false;
    cellItem.Frame = fsNone;

    // The template's file name ([Report_Signature]) is no part of the page:
    // a footer built here before dropped it again, and a template that
    // wants it places it itself.
    const double bottom = cellItem.Rect.bottom();
    // Erasing can shift the items and leave cellItem referring to something else, which is why its
    // bottom edge is read beforehand.
    std::erase_if(band->Items, [](const TReportItem &item) { return item.Name == u"MReport_Signature"; });

    // Replaces whatever height the band had: with Top 0 it becomes 3.8 + 2 = 5.8 mm.
    band->Height = bottom + 2;
}

QString GetReportSignature(const TReport &Report) { return QFileInfo(Report.FileName).fileName(); }

// Rebuilds the list from scratch, so printers added by hand are dropped and earlier indexes no
// longer apply. The empty port name passed on makes AddPrinter look the port up in the settings.
void TLocalPrinters::Refresh()
{
    m_items.clear();
    const QString def = QPrinterInfo::defaultPrinterName();
    for (const QPrinterInfo &info : QPrinterInfo::availablePrinters()) {
        const int i = AddPrinter(info.printerName(), QString(), QString());
        m_items[size_t(i)].Location = info.location();
        m_items[size_t(i)].Comment = info.description();
        m_items[size_t(i)].DriverName = info.makeAndModel();
        m_items[size_t(i)].IsDefault = info.printerName() == def;
    }
}

// The port has to be settled before the address, since its name is part of the address key.
// Without a settings service, an omitted port stays empty and no address is read. Duplicates are
// not checked; the result is the new entry's index.
int TLocalPrinters::AddPrinter(const QString &PrinterName, const QString &ServerName, const QString &PortName)
{
    TLocalPrinter p;
    p.PrinterName = PrinterName;
    p.ServerName = ServerName;
    IRegistryWin *settings = RegistryWin();
    p.PortName = PortName;
    if (p.PortName.isEmpty() && settings)
        p.PortName = settings->ReadString(HKEY_LOCAL_MACHINE, PrintersRegistryKey + PrinterName, QStringLiteral("Port"),
                                          PrinterName, false);
    if (settings && !p.PortName.isEmpty())
        p.IPAddress = settings->ReadString(HKEY_LOCAL_MACHINE, PortsRegistryKey + p.PortName,
                                           QStringLiteral("IPAddress"), QString(), false)
                          .trimmed();
    m_items.push_back(std::move(p));
    return int(m_items.size()) - 1;
}

int TLocalPrinters::IndexOfAddress(const QString &Address) const
{
    const QString a = Address.trimmed();
    // Printers without an address hold an empty string, so a blank search would otherwise match
    // one of them.
    if (a.isEmpty())
        return -1;
    for (int i = Count() - 1; i >= 0; --i)
        if (m_items[size_t(i)].IPAddress.compare(a, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Unlike the address search, this returns the first match; case is ignored, but spaces are not
// trimmed.
int TLocalPrinters::IndexOfName(const QString &PrinterName) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_items[size_t(i)].PrinterName.compare(PrinterName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The list starts empty and stays so until Refresh or AddPrinter is called on it.
TLocalPrinters &LocalPrinters()
{
    static TLocalPrinters printers;
    return printers;
}
