/*
 * Builds the certificate from two rich-text files, one document header and the quantities summed
 * by equipment category. PrintGoodsListCertificate drives it all: it checks the files, reads the
 * document, asks for the inspection period, fills the macros and hands three variables to the
 * report. The helpers before it only shape dates, texts and lines. An early exit leaves nothing
 * printed.
 */
#include "trade/registers/windows/W_RTFTowrList.h"

#include "trade/registers/windows/OperacjeFixedPrint.h"
#include "trade/registers/windows/R_RTF.h"

#include "connection/ConnectSupport.h"
#include "core/DateTime.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "report/Report.h"
#include "services/ReportFiles.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The categories of the equipment and their labels on the certificate.
const std::pair<const char *, const char *> certCategoryLabels[] = {
    {"GP", "Gaśnice proszkowe (GP). . . . . szt.: "},
    {"AP", "Agregaty proszkowe  (AP). . . . szt.: "},
    {"GS", "Gaśnice śniegowe (GS) . . . . . szt.: "},
    {"AS", "Agregaty śniegowe (AS). . . . . szt.: "},
    {"GW", "Gaśnice płynowe (GW)  . . . . . szt.: "},
    {"AW", "Agregaty płynowe (AW) . . . . . szt.: "},
    {"IW", "Instalacja hydrantowa wewn.(IW) szt.: "},
    {"IZ", "Instalacja hydrantowa zewn.(IZ) szt.: "},
};

// 15 March 2024 gives "03.2024 r."; an invalid date gives an empty text, so the macro is replaced
// by nothing.
QString certMonthYear(const QDate &Date)
{
    return Date.isValid() ? Date.toString(u"MM.yyyy"_s) + u" r."_s : QString();
}

// The file with the macros put in, as HTML keeping its formatting (its
// text without unrtf); a file that cannot be read is told and counts as
// empty.
QString certFilledText(const QString &Path, const QString &Name, const QStringList &Macros)
{
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly)) {
        ScreenError(TWRTFTowrList::OpenFailed(Name));
        return QString();
    }
    // Latin-1 maps each byte to one character, so the file's own bytes, RTF control words
    // included, come through the reading unchanged.
    const QString filled = RRTF::ReplacePlaceholders(QString::fromLatin1(file.readAll()), Macros, false);
    return RRTF::RtfToPrintedHtml(filled.toLatin1());
}

}   // namespace

namespace TWRTFTowrList {

QString OpenFailed(const QString &FileName)
{
    return u"Otwarcie pliku źródłowego "_s + FileName + u" nie powiodło się"_s;
}

// Where the target month is shorter, Qt takes its last day: 31 August 2024 gives 28 February 2025
// for half a year, and 29 February 2024 gives 28 February 2025 for a year.
QDate NextInspection(const QDate &Issued, bool HalfYear)
{
    if (!Issued.isValid())
        return QDate();
    // A year on is the same day of the next year: counting the issue
    // year's days would move an inspection of 31 December of a leap year
    // into January.
    return HalfYear ? Issued.addMonths(6) : Issued.addYears(1);
}

QStringList CategoryLines(const std::vector<std::pair<QString, double>> &Sums)
{
    QStringList lines;
    // The codes in the table are distinct, so a sum yields at most one line. The comparison is
    // exact, including case. Format 'g' drops trailing zeros: 3.0 prints as 3 and 2.5 as 2.5.
    for (const auto &[category, quantity] : Sums)
        for (const auto &[code, label] : certCategoryLabels)
            if (category == QLatin1String(code))
                lines << QString::fromUtf8(label) + QString::number(quantity, 'g', 12);
    return lines;
}

bool PrintGoodsListCertificate(const QString &GUID, int Kind)
{
    // Both files are looked for before the database is read or the user is asked anything.
    const QString headerPath = ResolveReportFile(HeaderFile, true, false);
    if (!QFileInfo::exists(headerPath))
        return false;
    const QString footerPath = ResolveReportFile(FooterFile, true, false);
    if (!QFileInfo::exists(footerPath))
        return false;
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return false;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(Variant(GUID));
    std::unique_ptr<TClientDataSet> doc = work->OpenQueryOwned(
        u"SELECT KontrNazwa, datawystaw FROM opng WHERE GUID = :g AND deleted = 0"_s, &p);
    if (!doc || doc->IsEmpty()) {
        ScreenMessage(NoDocument);
        return false;
    }
    TField *issuedField = doc->FieldByName(u"datawystaw"_s);
    // A missing issue date does not stop the print: it stays an invalid date, and the dates in the
    // macros become empty.
    const QDate issued = issuedField->IsNull() ? QDate() : DateTimeToQDate(issuedField->AsDateTime());
    const QDate next = NextInspection(issued, ScreenQuestion(HalfYearQuestion, false));
    IRegKelt *store = RegKelt();
    const QString city = store ? store->ReadString(u"O_Miasto"_s, QString(), u"Owner"_s) : QString();
    // Each entry has the form macro=value, the form handed to ReplacePlaceholders. Without
    // settings the city is empty and the first value starts with the comma.
    const QStringList macros = {
        u"%%DATA_MIEJSCE%%="_s + city + u", "_s + (issued.isValid() ? issued.toString(u"yyyy-MM-dd"_s) : QString()) +
            u" "_s,
        u"%%NAZWA%%="_s + doc->FieldByName(u"KontrNazwa"_s)->AsString(),
        u"%%DATA_NASTEPNEGO_PRZEGLADU%%="_s + certMonthYear(next),
        u"%%DATA_KONTROLI%%="_s + certMonthYear(issued)};
    // A file that exists but cannot be opened gives an empty text here, and the certificate goes
    // on without that part.
    const QString header = certFilledText(headerPath, HeaderFile, macros);
    const QString footer = certFilledText(footerPath, FooterFile, macros);

    // The parameter set of the header query serves again, as both queries name the GUID :g. The
    // ordering by category code decides the order of the printed lines, since CategoryLines keeps
    // the order it is given. The eight codes must match those in certCategoryLabels: a code added
    // only here would be summed and then dropped.
    std::unique_ptr<TClientDataSet> sums = work->OpenQueryOwned(
        u"SELECT t.kategoria, SUM(o.ilosc) AS ilosc FROM oppo o JOIN TowrNg t ON t.GUID = o.IdnTowr "
        "WHERE t.kategoria IN ('AP', 'GS', 'GP', 'AS', 'GW', 'AW', 'IW', 'IZ') AND o.GUIDNg = :g AND o.deleted = 0 "
        "GROUP BY t.kategoria ORDER BY t.kategoria"_s,
        &p);
    std::vector<std::pair<QString, double>> rows;
    // A failed query is treated like a document without such equipment: the list stays empty and
    // the certificate is still produced.
    if (sums)
        for (sums->First(); !sums->Eof(); sums->Next())
            rows.emplace_back(sums->FieldByName(u"kategoria"_s)->AsString(),
                              sums->FieldByName(u"ilosc"_s)->AsFloat());

    TReport report;
    if (!OperacjeFixedPrint::LoadTemplate(report, Template))
        return false;
    report.Variables[u"Header"_s] = Variant(header);
    report.Variables[u"Footer"_s] = Variant(footer);
    // The lines travel as one text parted by line feeds, so the report gets a single variable
    // however many categories there are.
    report.Variables[u"Lista"_s] = Variant(CategoryLines(rows).join(u'\n'));
    return OperacjeFixedPrint::Output(report, Kind, 1, QApplication::activeWindow());
}

}   // namespace TWRTFTowrList
