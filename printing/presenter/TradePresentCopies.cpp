// The trade presenter's copies, section labels and output preparation: how
// many copies of which section print, what each section is labelled
// ("ORYGINAŁ", "KOPIA", the duplicate's date, signatures), and where an
// export goes.
#include "printing/presenter/TradePresentRep.h"
#include "printing/presenter/TradePresentSql.h"

#include "printing/dialogs/E_OpngPrint.h"

#include "core/DateTime.h"
#include "services/ScreenApplication.h"
#include "services/SystemInfo.h"
#include "sorvan/DocumentKinds.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;
using namespace TradePresentSql;

namespace {

// Decides which sections of a document print, in how many copies, with which labels, and into
// which file. PrepareExportFileNames runs first: it reads the counterparty card, has
// ComputeSectionCopies settle the counts, resolves the output path, then writes copies and active
// flags into the Collector's items and asks the user where dialogs are allowed. Later
// DoCollectorEvent passes the sections to sectionLabels, which fills shared label fields, and
// copiesValue hands those fields to the report by name. The labels therefore belong to the section
// labelled last.
const QString tpcPrints = u"Wydruki"_s;
const QString tpcPrintsFV = u"Wydruki\\FV"_s;

// The equals sign is part of the prefix, so "V_MG" finds "V_MG=1" but not "V_MGX=1". The first
// match wins, and a missing entry looks the same as one with an empty value.
QString tpcParamOf(const QStringList &Params, const QString &Name)
{
    const QString prefix = Name + u'=';
    for (const QString &l : Params)
        if (l.startsWith(prefix, Qt::CaseInsensitive))
            return l.mid(prefix.size());
    return QString();
}

// The text test comes first so that an option holding a number or nothing is not taken for the
// marker. The comparison is case-sensitive.
bool tpcIsNoDialog(const Variant &V) { return V.IsText() && VarToStr(V) == u"NoDialog"; }

// Compares the whole name, so "COPY" does not cover "COPY2" and callers test for both.
bool tpcIsSection(const TFRCollectorItem &Item, const char *Name)
{
    return Item.Sekcja.compare(QLatin1String(Name), Qt::CaseInsensitive) == 0;
}

bool tpcIsWarehouseSection(const TFRCollectorItem &Item)
{
    return tpcParamOf(Item.Params, u"V_MG"_s) == u"1" || tpcIsSection(Item, "MAG");
}

// The kinds whose warehouse sections take the WZ count itself.
bool tpcTakesWZCopies(int Kind)
{
    static constexpr int kinds[] = {0, 1, 2, 10, 50, 62, 69, 80, 83};
    return std::ranges::find(kinds, Kind) != std::end(kinds);
}

}   // namespace

// --- The counterparty card ---------------------------------------------------

void TRSTZTMGPresentRep::ReadCounterpartyPrintSettings()
{
    // The defaults stand when there is no document, no buyer or no card. Resetting first keeps the
    // previous counterparty's settings from reaching the next document.
    CounterpartyCopies = -1;
    CounterpartyWZCopies = -1;
    PrintOverdue = false;
    WZForm = -1;
    DefaultBank = 0;
    CounterpartyEInvoice = false;
    if (GetObjectGUID().isEmpty())
        return;
    const QString buyer = VarToStr(HeaderValue(u"kontrGUID"_s));
    if (buyer.isEmpty())
        return;
    auto r = Rows(u"SELECT K.ilosc_kopii, K.ilosc_kopiiWZ, K.Druk_zaleglosci_na_FV, K.wysylacFVviaMail, "
                  "K.DomyslnyBank, K.WydrukWZpostac FROM kontrah K WHERE K.GUID = ?"_s,
                  {buyer});
    if (!r || r->RowCount() == 0)
        return;
    CounterpartyCopies = int(Number(r->Value(0, 0)));
    // Counts below 1 become 0, so once a card is read this field is never -1. ComputeSectionCopies
    // uses that to tell a card with -1 invoice copies from no card at all.
    CounterpartyWZCopies = Number(r->Value(0, 1)) >= 1 ? int(Number(r->Value(0, 1))) : 0;
    PrintOverdue = Number(r->Value(0, 2)) != 0;
    CounterpartyEInvoice = Number(r->Value(0, 3)) != 0;
    DefaultBank = int(Number(r->Value(0, 4)));
    WZForm = int(Number(r->Value(0, 5)));
}

// --- Copy counts -------------------------------------------------------------

bool TRSTZTMGPresentRep::ComputeSectionCopies()
{
    // Later steps override earlier ones: general settings, the card, the rules for group 1, the
    // card again, the user's answer, and finally the serial run. Needs
    // ReadCounterpartyPrintSettings before it. Returns false only when the user cancels the
    // question.
    const bool open = HeaderData() && HeaderData()->RowCount() > 0;
    const int kind = open ? int(Number(HeaderValue(u"rodzaj"_s))) : Rodzaj;
    static constexpr int correctionKinds[] = {3, 4, 7, 8, 25, 26};
    const bool correction = std::ranges::find(correctionKinds, kind) != std::end(correctionKinds);
    InvoiceCopies = Integer(correction ? u"Liczba kopii dok. FVKor"_s : u"Liczba kopii dok. FV"_s, 1, tpcPrints);
    // A setting of 0 or less does not clear the count; the value already in WarehouseCopies stays.
    if (const int wz = Integer(u"Liczba kopii dok. WZ"_s, 1, tpcPrints); wz > 0)
        WarehouseCopies = wz;
    const bool cardCounts = Switch(u"Uwzglednij_kopie_z_karty_kontrah_na_FV"_s, true, tpcPrints);
    const bool cardFound = CounterpartyCopies != -1 || CounterpartyWZCopies != -1;
    if (open && !VarToStr(HeaderValue(u"kontrGUID"_s)).isEmpty() && cardFound) {
        if (kind != 0 || Scenario == u"STZTMGZM_FV_DEFAULT"_s) {
            // With a setting of 1, a card count of 3 gives 3 copies, -1 gives none and 0 leaves
            // the 1.
            if (cardCounts) {
                // A card count of -1 means no copies at all.
                if (CounterpartyCopies > 0)
                    InvoiceCopies = CounterpartyCopies;
                else if (CounterpartyCopies == -1)
                    InvoiceCopies = 0;
                if (CounterpartyWZCopies > 0)
                    WarehouseCopies = CounterpartyWZCopies;
            }
        } else {
            // Kind 0 outside that scenario has its own setting, and the card's count is only its
            // default.
            InvoiceCopies = Integer(u"WydrukZS ilosc kopii"_s, CounterpartyCopies, tpcPrints);
        }
    }
    PrintWZ = Switch(u"Drukować WZ za FV"_s, true, tpcPrints);
    int cardCopies = CounterpartyCopies;
    if (DocumentKinds()->Group(kind) == 1) {
        // A document whose items are all services gets no warehouse copy. One with both counters
        // at 0 also passes as services only.
        const bool servicesOnly = open && Number(HeaderValue(u"ilepoz"_s)) == Number(HeaderValue(u"ilepozusl"_s));
        WarehouseCopies = servicesOnly ? 0 : Integer(u"OpTyp_ZT_ilosc_WZ"_s, 1, tpcPrintsFV);
        PrintWZ = WarehouseCopies > 0;
        // For group 1 the warehouse count stands in for the card's invoice count: with
        // OpTyp_ZT_ilosc_WZ at 2, the step below sets InvoiceCopies to 2 as well.
        cardCopies = WarehouseCopies;
    }
    if (cardCounts) {
        if (cardCopies > 0)
            InvoiceCopies = cardCopies;
        // A positive count on the card wins even when PrintWZ is off; the switch zeroes the
        // warehouse copies only for kinds 0 and 1 without such a count.
        if (CounterpartyWZCopies > 0)
            WarehouseCopies = CounterpartyWZCopies;
        else if (!PrintWZ && (kind == 0 || kind == 1))
            WarehouseCopies = 0;
    }
    const bool dialogs = PresentMode != pmPreview && !tpcIsNoDialog(OptionA) && !tpcIsNoDialog(OptionB)
                         && Param(u"PrintWithNoDialogs"_s) != u"1";
    if (dialogs) {
        if ((kind == 1 || kind == 3) && open && Number(HeaderValue(u"RodzajPlatnosci"_s)) == 0) {
            if (const int kp = Collector.IndexOfSection(u"KP"_s);
                kp >= 0 && Switch(u"Drukuj_KP_dla_FV_gotowkowych"_s, false, tpcPrints)) {
                // Both values are needed: PrepareExportFileNames later derives the active flag of
                // this section from its copies.
                Collector.Item(kp).Copies = 1;
                Collector.Item(kp).SetActive(true);
            }
        }
        // PrepareExportFileNames gets here only with SectionsFound set, so on that path this
        // question is skipped and the sections' own dialog serves instead.
        if (!SectionsFound && Param(u"NoSectionChoice"_s) != u"1") {
            int copies = InvoiceCopies, warehouse = WarehouseCopies;
            bool printCopies = InvoiceCopies > 0, printWarehouse = WarehouseCopies > 0;
            // Works on local copies, so cancelling leaves both counts as computed.
            if (!AskDocumentCopies(copies, warehouse, printCopies, printWarehouse))
                return false;
            // An unticked choice means 0 whatever number stands beside it.
            InvoiceCopies = printCopies ? copies : 0;
            WarehouseCopies = printWarehouse ? warehouse : 0;
        }
    }
    // Placed last so that the serial settings replace the card's counts and the user's answer
    // alike.
    if (SerialRun && Switch(u"Niestandardowa_kopie_dok_seryjnych"_s, false, tpcPrintsFV)) {
        InvoiceCopies = Integer(u"dok_seryjne_ilosc_kopii"_s, 0, tpcPrintsFV);
        WarehouseCopies = Integer(u"dok_seryjne_ilosc_WZ"_s, 0, tpcPrintsFV);
        NoOriginal = !Switch(u"dok_seryjne_drukuj_oryginal"_s, true, tpcPrintsFV);
    }
    return true;
}

// The card's form counts from 1 and the result from 0: for "WZ" a CardForm of 2 gives 1, which
// WarehouseFormTemplate maps to R_Mg_CE.fr3. A card value of 0 or -1 means no wish, and Setting
// applies.
int TRSTZTMGPresentRep::WarehouseForm(const QString &Letters, int Setting, int CardForm)
{
    if (Letters == u"WZ" && CardForm > 0)
        return CardForm - 1;
    return Setting;
}

// Values other than 0 and 1, negative ones included, get the general template.
QString TRSTZTMGPresentRep::WarehouseFormTemplate(int Form)
{
    return Form == 0 ? u"R_Mg_BC.fr3"_s : Form == 1 ? u"R_Mg_CE.fr3"_s : u"R_Mg.fr3"_s;
}

// --- Section labels ------------------------------------------------------------

void TRSTZTMGPresentRep::DoCollectorEvent(TFRCollectorItem &Item, int Stage)
{
    // The labels (and the overdue list the section's report is given) come
    // before the section's datasets are handed over.
    if (HeaderData() && HeaderData()->RowCount() > 0 && Scenario != u"STZTMGZM_ZESTZBIORSPISZNAT"_s
        && Scenario != u"TW_SZCZRAPTOWMAG"_s) {
        // The sheet counts the sections prepared, once each.
        if (Stage == rcsTemplate && (tpcIsSection(Item, "ORG") || tpcIsSection(Item, "COPY") || tpcIsSection(Item, "COPY2")))
            ++SheetNo;
        // Runs at each stage of a section, so its label work has to be repeatable. The sheet count
        // above and the overdue list inside are tied to rcsTemplate for that reason.
        sectionLabels(Item, Stage);
    }
    TRDocumentPresentRep::DoCollectorEvent(Item, Stage);
}

// Needs an open header, which the caller checks. It overwrites fields shared by the sections, and
// its order matters: OriginalText must be final before PrepareOverdueList reads it.
void TRSTZTMGPresentRep::sectionLabels(TFRCollectorItem &Item, int Stage)
{
    const auto text = [this](const char *name) { return VarToStr(HeaderValue(QString::fromLatin1(name))); };
    const int kind = int(Number(HeaderValue(u"rodzaj"_s)));
    const int group = DocumentKinds()->Group(kind);
    const int status = int(Number(HeaderValue(u"Status"_s)));
    const bool eInvoice = Number(HeaderValue(u"wysylacFVviaMail"_s)) == 1 || CounterpartyEInvoice;
    const bool eInvoiceByMail = Switch(u"Oryginal eFaktur tylko mailem"_s, false, tpcPrintsFV);
    const QString today = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    // Cleared first, since the branches below set it only under conditions and the previous
    // section's text would otherwise carry over.
    DuplicateText.clear();
    if (group == 2) {
        DocNumber = text("nrdokmag");
        if (status > 0 && Switch(u"Drukuj_DUPLIKAT_na_dok_magazynowych"_s, false, tpcPrints))
            DuplicateText = u"DUPLIKAT z dnia "_s + today;
    } else {
        const bool attach = Switch(u"DodajDoDokumentowPDFPoWydruku"_s, false, QString());
        Item.AddToDoc = attach && group == 0;
        if (attach)
            SetAddToDoc(group == 0);
        if (group == 0 && status > 0)
            DuplicateText = (LanguageFlag == 1 ? u"DUPLICATE from "_s : u"DUPLIKAT z dnia "_s) + today;
        // A document going out as a file or by mail through the server's sender carries no
        // duplicate note.
        if ((PresentMode == pmPDF || PresentMode == pmMail || RequestMode == pmMail)
            && Switch(u"SerwerMailSender"_s, false, QString()))
            DuplicateText.clear();
        if (eInvoice && eInvoiceByMail) {
            QString level;
            // A user right above level 0 removes the note as well, but only for e-invoices whose
            // original goes by mail.
            if (First(u"SELECT _sys_right_level('WylaczDuplikatDlaKopiiFakturWysylanych')"_s, {}, level)
                && level.toInt() > 0)
                DuplicateText.clear();
        }
    }
    const bool labels = Switch(u"Drukuj_oryginal_na_dokumentach"_s, true, tpcPrints);
    if (tpcIsSection(Item, "ORG")) {
        OriginalText = eInvoice && eInvoiceByMail ? QString() : u"ORYGINAŁ"_s;
        if (!labels)
            OriginalText.clear();
    } else if (tpcIsSection(Item, "COPY") || tpcIsSection(Item, "COPY2")) {
        // The e-invoice wording is limited to kind 1; other kinds keep "KOPIA" even when the
        // counterparty takes e-invoices.
        OriginalText = eInvoice && eInvoiceByMail && kind == 1 ? u"Kopia eFaktury"_s : u"KOPIA"_s;
        if (!labels)
            OriginalText.clear();
    }
    SignatureLeft = SignatureRight = u"Podpis osoby upoważnionej do wystawienia faktury"_s;
    // A single space replaces whatever label was chosen above. PrepareOverdueList then no longer
    // sees this section as an original.
    if (tpcParamOf(Item.Params, u"V_NoOriginal"_s) == u"1")
        OriginalText = u" "_s;
    NoVatTable = tpcParamOf(Item.Params, u"V_NoVatTable"_s) == u"1";
    // The title names the document the cash receipt belongs to: the receipt for kind 0, the WZ
    // with its warehouse number for kind 10, otherwise the invoice.
    const auto kpTitle = [&](int Kind) {
        return Kind == 0 ? u"Dok. KS KP (Kasa) - do Paragonu Nr: %1"_s.arg(text("nrdokfin"))
               : Kind == 10 ? u"Dok. KS KP (Kasa) - do WZ Nr: %1"_s.arg(text("nrdokmag"))
                            : u"Dok. KS KP (Kasa) - do FV Nr: %1"_s.arg(text("nrdokfin"));
    };
    if (!tpcIsWarehouseSection(Item)) {
        // The overdue list once per financial section, before its pages.
        if (Stage == rcsTemplate)
            PrepareOverdueList();
        DocNumber = text("nrdokfin");
        SignatureLeft = u"Podpis osoby upoważnionej do wystawienia faktury"_s;
        SignatureRight = u"Podpis osoby upoważnionej do otrzymania faktury"_s;
        if (tpcIsSection(Item, "KP"))
            SectionTitle = kpTitle(kind);
    } else {
        DocNumber = text("nrdokmag");
        SignatureLeft = u"wystawił"_s;
        SignatureRight = u"pobrał"_s;
        // A financial section prepared earlier may have left an overdue amount here; warehouse
        // pages must not show it.
        ViewOverdue = 0;
        OverdueAmount = 0.0;
        if (tpcIsSection(Item, "KP"))
            SectionTitle = kpTitle(1);
        // Comes after the label rules above and cancels them: a warehouse section prints neither
        // "ORYGINAŁ" nor "KOPIA".
        OriginalText.clear();
    }
}

// Returning false leaves Value untouched, so the caller can look elsewhere for the name.
// V_KontaBankowe is worked out on request, and BankAccounts may open its bank choice at that
// moment.
bool TRSTZTMGPresentRep::copiesValue(const QString &Name, Variant &Value)
{
    if (Name == u"V_Oryginal")
        Value = OriginalText;
    else if (Name == u"V_Duplikat")
        Value = DuplicateText;
    else if (Name == u"V_NrDok")
        Value = DocNumber;
    else if (Name == u"V_Podpis_L")
        Value = SignatureLeft;
    else if (Name == u"V_Podpis_P")
        Value = SignatureRight;
    else if (Name == u"V_NoVatTable")
        Value = NoVatTable ? 1 : 0;
    else if (Name == u"V_NrKartki")
        Value = SheetNo;
    else if (Name == u"V_KontaBankowe")
        Value = BankAccounts();
    else if (Name == u"V_ViewZaleglosci")
        Value = ViewOverdue;
    else if (Name == u"V_KwotaZaleglosci")
        Value = OverdueAmount;
    else if (Name == u"V_TytulSekcji")
        Value = SectionTitle;
    else
        return false;
    return true;
}

// --- Output preparation --------------------------------------------------------

QString TRSTZTMGPresentRep::SafePathPart(const QString &Value)
{
    // Turns a value into one path part: "FV/12:3" becomes "FV_12_3".
    static const QRegularExpression unsafe(u"[\\\\/:*?\"<>|\\x00-\\x1f]"_s);
    QString v = Value;
    v.replace(unsafe, u"_"_s);
    v = v.trimmed();
    // The pattern also matches an empty string. So "", "." and ".." all become "_", and a value
    // can neither step up a folder nor leave an empty part.
    static const QRegularExpression dots(u"^\\.*$"_s);
    return dots.match(v).hasMatch() ? u"_"_s : v;
}

// An empty setting and the word "IREG" both mean the default folder under the program data. Macros
// are expanded last, so they work in a configured path too.
QString TRSTZTMGPresentRep::ExportRoot()
{
    QString root = Text(u"PrintOutputPath"_s, QString(), tpcPrints).trimmed();
    if (root.isEmpty() || root == u"IREG")
        root = QDir(ProgramDataFolder()).filePath(u"Wydruki"_s);
    return ExpandPathMacros(root);
}

// Returns an absolute or root-based path and also creates its folder. Placeholders match without
// regard to case.
QString TRSTZTMGPresentRep::ResolveOutputPath(const QString &Pattern)
{
    // The pattern's own separators make folders; a value filled in never
    // does.
    QString p = Pattern;
    // Must come before the values are filled in, so that only the pattern's own separators are
    // turned into folders.
    p.replace(u'\\', u'/');
    const auto fill = [&p](const QString &Name, const QString &Value) {
        p.replace(Name, SafePathPart(Value), Qt::CaseInsensitive);
    };
    const QString guid = GetObjectGUID();
    const bool open = HeaderData() && HeaderData()->RowCount() > 0;
    const auto text = [this](const char *name) { return VarToStr(HeaderValue(QString::fromLatin1(name))); };
    if (p.contains(u"[kontridn]"_s, Qt::CaseInsensitive)) {
        QString idn;
        // The document may be in opng or in zmng, so the second table is asked when the first has
        // no match. If neither has one, the empty text turns into "0".
        if (!First(u"SELECT k.idn FROM opng o JOIN kontrah k ON k.GUID = o.kontrGUID WHERE o.GUID = ?"_s, {guid}, idn))
            First(u"SELECT k.idn FROM zmng o JOIN kontrah k ON k.GUID = o.kontrGUID WHERE o.GUID = ?"_s, {guid}, idn);
        fill(u"[kontridn]"_s, QString::number(idn.toInt()));
    }
    if (p.contains(u"[kontrsymbol]"_s, Qt::CaseInsensitive)) {
        QString symbol;
        if (!First(u"SELECT k.symbol FROM opng o JOIN kontrah k ON k.GUID = o.kontrGUID WHERE o.GUID = ?"_s, {guid},
                   symbol))
            First(u"SELECT k.symbol FROM zmng o JOIN kontrah k ON k.GUID = o.kontrGUID WHERE o.GUID = ?"_s, {guid},
                  symbol);
        // A counterparty not found, or one without a symbol, gives "_" here through SafePathPart.
        fill(u"[kontrsymbol]"_s, symbol);
    }
    if (open) {
        QString number = text("nrdokfin");
        if (number.isEmpty())
            number = text("nrdokmag");
        // Dots become underscores before the general clean-up: "FV/12.24" ends up as "FV_12_24".
        number.replace(u'.', u'_');
        fill(u"[nrdokfin]"_s, number);
        fill(u"[nrzamw]"_s, number);
        fill(u"[idn]"_s, text("idn"));
        fill(u"[rodzaj]"_s, text("rodzaj"));
        const Variant issued = HeaderValue(u"datawystaw"_s);
        // A missing issue date gives an invalid QDate, and the placeholder is then filled with
        // "_".
        const QDate day = issued.HasValue() && !issued.IsNull() ? DateTimeToQDate(issued.ToDateTime()) : QDate();
        fill(u"[datawystaw]"_s, day.isValid() ? day.toString(u"yyyyMMdd"_s) : QString());
    }
    // "[data]" stays the issue date, which the documents' presenter fills.
    fill(u"[godz]"_s, QDateTime::currentDateTime().toString(u"HHmmss"_s));
    if (Switch(u"PDF_podkatalog_z_nr_magazynu"_s, false, tpcPrints) && open) {
        const QString warehouse = SafePathPart(text("domagazynu"));
        // SafePathPart answers "_" for an empty value, so that is tested along with "0" to avoid a
        // folder for no warehouse.
        if (!warehouse.isEmpty() && warehouse != u"0" && warehouse != u"_") {
            const QFileInfo f(p);
            // Puts the warehouse folder just above the file: "Docs/a.pdf" with warehouse 3 becomes
            // "Docs/3/a.pdf". A relative pattern stays relative, so the export root is still added
            // below.
            p = f.path() + u'/' + warehouse + u'/' + f.fileName();
        }
    }
    // A relative pattern goes under the export root.
    if (QDir::isRelativePath(p))
        p = QDir(ExportRoot()).filePath(p);
    p = QDir::cleanPath(p);
    QDir().mkpath(QFileInfo(p).path());
    return p;
}

// Returns false when the user declines or cancels, or when the base preparation fails. The order
// is essential: card, counts, path, base class, sections, and only then the adjustments for
// receipts and e-invoices.
bool TRSTZTMGPresentRep::PrepareExportFileNames()
{
    // Done before the early return as well, because the labels, the overdue list and the bank text
    // read these fields for documents that are not prepared here.
    ReadCounterpartyPrintSettings();
    // Only documents, warehouse operations and orders (and the cash kinds
    // 33 to 35) are prepared here.
    const bool open = HeaderData() && HeaderData()->RowCount() > 0;
    const int kind = open ? int(Number(HeaderValue(u"rodzaj"_s))) : Rodzaj;
    const int group = DocumentKinds()->Group(kind);
    const bool prepared = group == 0 || group == 1 || group == 2 || group == 7 || (kind >= 33 && kind <= 35);
    if (!SectionsFound || !prepared || Scenario == DriverScenario)
        return TRDocumentPresentRep::PrepareExportFileNames();
    if (!ComputeSectionCopies())
        return false;
    // The output path: a request's OutputPath with "NoDialog", else the
    // first option's text where the request names none.
    const bool noDialogOption = tpcIsNoDialog(OptionA) || tpcIsNoDialog(OptionB);
    if (OptionA.IsText() && !VarToStr(OptionA).isEmpty()) {
        if (tpcIsNoDialog(OptionA)) {
            if (HasParam(u"OutputPath"_s))
                OutputPath = Param(u"OutputPath"_s);
        } else if (!HasParam(u"OutputPath"_s)) {
            OutputPath = VarToStr(OptionA);
        }
    }
    // The marker word itself is not a path and must not be resolved into a folder.
    const bool exporting = !OutputPath.isEmpty() && OutputPath != u"NoDialog";
    if (exporting)
        OutputPath = ResolveOutputPath(OutputPath);
    // The base class runs once OutputPath is resolved and before the loop below, so the copies and
    // flags set there are the ones that stay.
    if (!TRDocumentPresentRep::PrepareExportFileNames())
        return false;
    // A section's Copies of -1 means unset. With this switch on, counts already given by the
    // sections are kept and only unset ones are filled.
    const bool onlyWhereUnset = Switch(u"Nadpisuj kopie tylko dla -1"_s, false, tpcPrints);
    const bool servicesOnWarehouse = Switch(u"Drukuj_pozycje_uslugowe_na_dok_magazynowych"_s, true, u"Wydruki\\Mg"_s);
    const bool servicesOnly = open && Number(HeaderValue(u"ilepoz"_s)) == Number(HeaderValue(u"ilepozusl"_s));
    const bool composite = open && Number(HeaderValue(u"fvrudowz"_s)) > 0;
    const bool dialogs = !ScenarioFixed && !noDialogOption && Param(u"PrintWithNoDialogs"_s) != u"1";
    for (int i = 0; i < Collector.Count(); ++i) {
        TFRCollectorItem &item = Collector.Item(i);
        if (exporting)
            item.SetFrxExportBaseName(OutputPath);
        if (tpcIsSection(item, "ORG")) {
            item.Params << u"V_DekretkaVisible=False"_s;
            if (NoOriginal)
                item.Copies = 0;
            // An original still at -1 is switched off here, but the loop over unset sections
            // further down gives it a count and switches it on again.
            item.SetActive(item.Copies > 0);
        }
        if (tpcIsSection(item, "COPY") || tpcIsSection(item, "COPY2")) {
            // Only COPY takes the computed count. COPY2 and the correction note scenario keep
            // their own, yet their active flag still follows InvoiceCopies.
            if (tpcIsSection(item, "COPY") && !IsCurrentScenario(u"STZTMGZM_NOTA_KOR"_s)
                && (!onlyWhereUnset || item.Copies == -1))
                item.Copies = InvoiceCopies;
            item.SetActive(InvoiceCopies > 0);
            item.Params << (AccountsOnInvoiceVisible ? u"V_DekretkaVisible=True"_s : u"V_DekretkaVisible=False"_s);
        }
        if (tpcIsWarehouseSection(item)) {
            item.Params << u"V_DekretkaVisible=False"_s;
            // Kinds outside the WZ list have their own setting, with the WZ count as its default.
            if (!onlyWhereUnset || item.Copies == -1)
                item.Copies = tpcTakesWZCopies(kind) ? WarehouseCopies
                                                  : Integer(u"Liczba kopii dok. magazynowych"_s, WarehouseCopies, tpcPrints);
            item.SetActive(WarehouseCopies > 0);
            // Comes after the count is set so that it has the last word: no warehouse section for
            // a services-only document when services are not printed there, nor for a header with
            // fvrudowz above 0.
            if ((!servicesOnWarehouse && servicesOnly) || composite) {
                item.SetActive(false);
                item.Copies = 0;
            }
        }
        if (tpcIsSection(item, "KP")) {
            SectionTitle.clear();
            item.SetActive(item.Copies > 0);
        }
        item.ShowDialogBeforePrint = dialogs && tpcParamOf(item.Params, u"NoPrintChoice"_s) != u"1";
    }
    // The question after a document was issued.
    if (open && Param(u"aAutomatic"_s) == u"2" && !Switch(u"Pytaj o wydruk powystawieniu FV old"_s, true, tpcPrintsFV)
        && Switch(u"Pytaj o wydruk powystawieniu FV"_s, true, tpcPrintsFV)) {
        // The question names the warehouse number if there is one, else the financial number.
        // Declining ends the whole preparation.
        const QString number = VarToStr(HeaderValue(u"nrdokmag"_s)).isEmpty() ? VarToStr(HeaderValue(u"nrdokfin"_s))
                                                                             : VarToStr(HeaderValue(u"nrdokmag"_s));
        if (!Screen().Messages().Ask(u"Czy chcesz teraz drukować dokument\r\"%1\""_s.arg(number), true))
            return false;
    }
    // The cash receipt (KP) of a cash invoice.
    if (open && Number(HeaderValue(u"RodzajPlatnosci"_s)) == 0 && kind == 1
        && Switch(u"Drukuj_KP_dla_FV_gotowkowych"_s, false, tpcPrints)) {
        if (const int kp = Collector.IndexOfSection(u"KP"_s); kp >= 0) {
            const bool serialOff = SerialRun && NoOriginal && Switch(u"Niestandardowa_kopie_dok_seryjnych"_s, false, tpcPrintsFV)
                                   && Switch(u"Drukuj_KP_w_dok_seryjnych"_s, false, tpcPrintsFV);
            Collector.Item(kp).Copies = serialOff ? 0 : 1;
            Collector.Item(kp).SetActive(!serialOff);
        }
    }
    // An e-invoice: its original goes only by mail.
    const bool eInvoice = open && (Number(HeaderValue(u"wysylacFVviaMail"_s)) == 1 || CounterpartyEInvoice);
    const bool eInvoiceByMail = Switch(u"Oryginal eFaktur tylko mailem"_s, false, tpcPrintsFV);
    const bool file = PresentMode == pmPDF || PresentMode == pmMail || RequestMode == pmMail;
    // Leaves a single original and switches the other sections off, overriding the counts set so
    // far.
    const auto originalOnly = [this] {
        for (int i = 0; i < Collector.Count(); ++i) {
            TFRCollectorItem &item = Collector.Item(i);
            const bool org = tpcIsSection(item, "ORG");
            item.Copies = org ? 1 : 0;
            item.SetActive(org);
        }
    };
    // With ORG at 1 and COPY at 2, a paper run prints just the two copies, while a PDF or mail run
    // holds just the original.
    if (eInvoice && eInvoiceByMail && kind == 1) {
        if (!file && !IsOrderObject(GetObjectGUID())) {
            NoOriginal = true;
            for (int i = 0; i < Collector.Count(); ++i)
                if (TFRCollectorItem &item = Collector.Item(i); tpcIsSection(item, "ORG")) {
                    item.Copies = 0;
                    item.SetActive(false);
                }
        } else if (file) {
            originalOnly();
        }
    }
    // The server's mail sender gets the original alone for all kinds, not only for e-invoices.
    if (file && Switch(u"SerwerMailSender"_s, false, QString()))
        originalOnly();
    if (eInvoice && eInvoiceByMail && file && kind == 1 && int(Number(HeaderValue(u"Status"_s))) == 3
        && !Screen().Messages().Ask(u"Czy na pewno wysłać duplikat e-faktury?"_s, true))
        return false;
    // Runs after the e-invoice rules, which leave 0 or 1 in the sections they touch, so only
    // sections still unset receive the general count.
    for (int i = 0; i < Collector.Count(); ++i)
        if (TFRCollectorItem &item = Collector.Item(i); item.Copies == -1) {
            item.Copies = Integer(u"Liczba kopii dok. FV"_s, 1, tpcPrints);
            item.SetActive(true);
        }
    // The sections' copies dialog: never in a preview, never in a serial
    // run's mail through the server's sender, never without dialogs.
    // Only a document's own sections (original, copies, warehouse, cash) are
    // offered for choice.
    bool documentSections = false;
    // Also guards the dialog condition below: when it is true the Collector has at least one item,
    // so reading Item(0) is valid.
    for (int i = 0; i < Collector.Count(); ++i)
        documentSections = documentSections || tpcIsSection(Collector.Item(i), "ORG")
                           || tpcIsSection(Collector.Item(i), "COPY") || tpcIsSection(Collector.Item(i), "COPY2")
                           || tpcIsWarehouseSection(Collector.Item(i)) || tpcIsSection(Collector.Item(i), "KP");
    if (PresentMode != pmPreview && documentSections
        && !(RequestMode == pmMail && Switch(u"SerwerMailSender"_s, false, QString()) && RequestTag == 777)
        && dialogs && tpcParamOf(Collector.Item(0).Params, u"NoPrintChoice"_s) != u"1"
        && Param(u"SimplePath"_s) != u"1" && !(SerialRun && Collector.SerialPrint)) {
        // The dialog works on the Collector itself, after the counts are final. Cancelling it
        // cancels the print, and the user is told so.
        if (!EditSectionCopies(Collector)) {
            ScreenInfo(u"Operacja wydruku została anulowana"_s);
            return false;
        }
    }
    return true;
}
