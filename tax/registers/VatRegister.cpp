/*
 * Shows one VAT register at a time and prepares its printouts, with the rows coming from the
 * server procedure erp_vat_tools. A set of filter items becomes a TVatRegisterFilter, whose Text
 * is the condition string that Statement puts into the call. OpenRegister keeps the register and
 * that string in m_register and m_filter; Refresh and PrintShell read them from there, so
 * documents, summary lines and prints share the same conditions. The shells build their statement
 * from their own fields, which is why these are set before a shell is opened.
 */
#include "tax/registers/VatRegister.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "core/DateTime.h"
#include "filters/FilterConteners.h"
#include "filters/FilterItem.h"

#include <QMap>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

// Joins the set conditions as key=value pairs with semicolons, in a fixed order, and leaves out
// the unset ones. Kinds 1 and 3 with warehouse 0 give "rodzaj=1,3;magazyn=0"; a filter with
// nothing set gives an empty text.
QString TVatRegisterFilter::Text() const
{
    QStringList parts;
    const auto date = [&parts](const char *key, const QDate &d) {
        if (d.isValid())
            parts << QString::fromLatin1(key) + u'=' + d.toString(u"yyyy-MM-dd"_s);
    };
    date("vat_od", VatFrom);
    date("vat_do", VatTo);
    date("wyst_od", IssuedFrom);
    date("wyst_do", IssuedTo);
    date("wpl_od", ReceivedFrom);
    date("wpl_do", ReceivedTo);
    if (!Counterparty.isEmpty())
        parts << u"kontr="_s + Counterparty;
    if (!Kinds.isEmpty()) {
        QStringList kinds;
        for (int k : Kinds)
            kinds << QString::number(k);
        parts << u"rodzaj="_s + kinds.join(u',');
    }
    // Zero is a real value here; only a negative number means no warehouse condition.
    if (Warehouse >= 0)
        parts << u"magazyn="_s + QString::number(Warehouse);
    if (!InternalNumber.isEmpty())
        parts << u"nrwewn="_s + InternalNumber;
    return parts.join(u';');
}

QStringList TVatRegisterFilter::Description() const
{
    QStringList lines;
    const auto range = [&lines](const QString &what, const QDate &from, const QDate &to) {
        if (!from.isValid() && !to.isValid())
            return;
        QString line = what + u':';
        if (from.isValid())
            line += u" od "_s + from.toString(u"yyyy-MM-dd"_s);
        if (to.isValid())
            line += u" do "_s + to.toString(u"yyyy-MM-dd"_s);
        lines << line;
    };
    range(u"Data VAT"_s, VatFrom, VatTo);
    range(u"Data wystawienia"_s, IssuedFrom, IssuedTo);
    range(u"Data wpływu"_s, ReceivedFrom, ReceivedTo);
    if (!Counterparty.isEmpty())
        lines << u"Wybrany kontrahent"_s;
    if (!Kinds.isEmpty()) {
        QStringList kinds;
        for (int k : Kinds)
            kinds << QString::number(k);
        lines << u"Rodzaje dokumentów: "_s + kinds.join(u", "_s);
    }
    if (Warehouse >= 0)
        lines << u"Magazyn: "_s + QString::number(Warehouse);
    if (!InternalNumber.isEmpty())
        lines << u"Nr wewnętrzny: "_s + InternalNumber;
    return lines;
}

// An invalid day leaves both ends invalid, which Text treats as no condition.
TVatRegisterFilter TVatRegisterFilter::Month(const QDate &day)
{
    TVatRegisterFilter f;
    f.VatFrom = QDate(day.year(), day.month(), 1);
    // Going to the first day of the next month and one day back finds the last day for every month
    // length: February gives the 28th or the 29th, and December passes through January of the next
    // year.
    f.VatTo = f.VatFrom.addMonths(1).addDays(-1);
    return f;
}

// A number containing ANUL in any case is replaced by the corrected document's number: "Anul 7"
// with "fv/12" gives "A/FV/12". Otherwise CorrectedNumber is ignored, and "fv/12" as Number gives
// "FV/12".
QString VatRegisterDocumentNumber(const QString &Number, const QString &CorrectedNumber)
{
    if (Number.contains(u"ANUL"_s, Qt::CaseInsensitive))
        return u"A/"_s + CorrectedNumber.toUpper();
    return Number.toUpper();
}

TShellRejestrVat2::TShellRejestrVat2(TComponent *owner) : TClientDataSetBrowseShell(owner)
{
    setObjectName(u"ShellRejestrVat2"_s);
}

QString TShellRejestrVat2::Statement(const QString &ActionKey, const QString &Register, const QString &Filter)
{
    // Every value goes as an escaped literal; the server reads the
    // conditions as values.
    const auto lit = [](const QString &text) {
        QString t = text;
        // Doubles backslashes and quotes so that neither can end the literal early: d'Or becomes
        // 'd''Or'.
        t.replace(u'\\', u"\\\\"_s).replace(u'\'', u"''"_s);
        return u'\'' + t + u'\'';
    };
    // The three values go into one arg call, which fills all the places in a single pass. With
    // chained calls a %2 inside a value would be taken for a place to fill.
    return u"CALL erp_vat_tools(%1, %2, %3, '', '', '')"_s.arg(lit(ActionKey), lit(Register), lit(Filter));
}

// Reads the three fields at the moment of the call, so a change to them shows only after the shell
// is opened or refreshed again.
void TShellRejestrVat2::GetDefaultSQL(QString &sql) { sql = Statement(ActionKey, RegisterId, FilterText); }

void TShellRejestrVat2::DataSetAfterOpen(TDataSet *dataSet)
{
    TClientDataSetBrowseShell::DataSetAfterOpen(dataSet);
    if (!dataSet)
        return;
    // The reading order: which document, when, whose, how much; then the
    // other dates and numbers.
    static const QList<QPair<const char *, const char *>> titles = {{"nrdokfin", "Nr dok.fin."},
                                                                    {"data_vat", "Data VAT"},
                                                                    {"Kontrahent", "Kontrahent"},
                                                                    {"Kontrahent_nip", "NIP kontrah."},
                                                                    {"Netto", "Netto"},
                                                                    {"Vat", "VAT"},
                                                                    {"Brutto", "Brutto"},
                                                                    {"bezodliczen", "Bez odliczeń"},
                                                                    {"vat_bez_odliczenia_paliwo", "VAT bez odl.paliwo"},
                                                                    {"vat_bez_odliczenia_pojazd", "VAT bez odl.pojazd"},
                                                                    {"datawystaw", "Data wystaw"},
                                                                    {"datasprzed", "Data sprzedaży"},
                                                                    {"nrkorekty", "Nr korekty"},
                                                                    {"nrwewn", "Nr wewn."},
                                                                    {"Kontrahent_Adres", "Adres kontrahenta"},
                                                                    {"datawplywu", "Data wpływu"},
                                                                    {"datarozliczenia", "Data rozliczenia"},
                                                                    {"Kontrahent_Symbol", "Symbol kontrah."},
                                                                    {"data_vat_Rok", "Rok"},
                                                                    {"data_vat_Ms", "Miesiąc"},
                                                                    {"data_vat_Kw", "Kwartał"},
                                                                    {"data_vat_Ty", "Tydzień w roku"},
                                                                    {"data_vat_DzienTy", "Dzień tyg."},
                                                                    {"nrdokumentu", "Nr dokumentu"}};
    // Everything is hidden first, so a column that is not named in the list of shown ones below
    // stays out of view at first.
    for (TField *f : dataSet->Fields())
        f->SetVisible(false);
    int index = 0;
    for (const auto &[name, title] : titles)
        if (TField *f = dataSet->FindField(QString::fromLatin1(name))) {
            f->SetDisplayLabel(QString::fromUtf8(title));
            f->SetIndex(index++);
        }
    // What the register shows at first: the number, dates, counterparty
    // and amounts; the rest is the column chooser's.
    for (const char *shown : {"nrdokfin", "nrkorekty", "nrwewn", "data_vat", "datawystaw", "datasprzed", "Kontrahent",
                              "Kontrahent_nip", "Kontrahent_Adres", "Netto", "Vat", "Brutto"})
        if (TField *f = dataSet->FindField(QString::fromLatin1(shown)))
            f->SetVisible(true);
    for (TField *f : dataSet->Fields()) {
        // The amount format would show the year in data_vat_Rok with digit grouping and two
        // decimals, so that prefix and three further names are left out.
        if (auto *number = qobject_cast<TNumericField *>(f); number && !f->FieldName().startsWith(u"data_vat_"_s) &&
            f->FieldName() != u"rodzaj"_s && f->FieldName() != u"RV_Id"_s && f->FieldName() != u"grupaoper"_s) {
            number->SetDisplayFormat(u"###,##0.00;-###,##0.00;"_s);
            number->SetDisplayWidth(14);
        }
        if (f->DataType() == ftString || f->DataType() == ftWideString)
            f->SetDisplayWidth(f->FieldName() == u"Kontrahent"_s || f->FieldName() == u"Kontrahent_Adres"_s ? 26
                                   : f->FieldName() == u"nrdokfin"_s                                        ? 16
                                                                                                            : 12);
        if (f->DataType() == ftDate || f->DataType() == ftDateTime)
            f->SetDisplayWidth(12);
    }
}

TVatRegister::TVatRegister(TSQLConnection *connection)
    : m_connection(connection),
      m_cds(std::make_unique<TJSQLClientDataSet>()),
      m_lines(std::make_unique<TJSQLClientDataSet>()),
      m_shell(std::make_unique<TShellRejestrVat2>())
{
    m_cds->setObjectName(u"cds_RV_n"_s);
    m_cds->SetSQLConnection(connection);
    // The shell works on m_cds through plain pointers, so m_cds has to stay alive for as long as
    // the shell uses it. m_lines has no shell; Refresh sets its statement directly.
    m_shell->Setup(m_cds.get(), m_cds->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, u"n"_s, u"GUID"_s);
    m_lines->setObjectName(u"cds_RV_p"_s);
    m_lines->SetSQLConnection(connection);
}

TVatRegister::~TVatRegister() = default;

TClientDataSet *TVatRegister::Lines() const { return m_lines.get(); }

// Returns true only when the register has documents. False with Message filled means that no
// register was chosen, and false with Message untouched means that it opened without rows.
bool TVatRegister::OpenRegister(const QString &Register, const TVatRegisterFilter &Filter, QString *Message)
{
    m_shell->Close();
    m_lines->Close();
    if (Register.isEmpty() || Register == u"0"_s) {
        if (Message)
            *Message = u"Nie wybrano rejestru VAT"_s;
        return false;
    }
    m_register = Register;
    m_filter = Filter.Text();
    m_conditions = Filter;
    m_shell->RegisterId = m_register;
    m_shell->FilterText = m_filter;
    Refresh();
    return !m_cds->IsEmpty();
}

void TVatRegister::Refresh()
{
    m_shell->RefreshCycle(false);
    m_lines->Close();
    // The lines use the same register and conditions as the documents, so the two sets agree; the
    // set is closed first so that Open runs the new statement.
    m_lines->SetCommandText(TShellRejestrVat2::Statement(u"RV.print.select.p"_s, m_register, m_filter));
    m_lines->Open();
    static const QList<QPair<const char *, const char *>> titles = {{"IdnVarStr", "Opis"}, {"Vat_ShortName", "Stawka"},
                                                                    {"Netto", "Netto"},    {"Vat", "VAT"},
                                                                    {"Brutto", "Brutto"},  {"OperCount", "Ile Dok."}};
    for (TField *f : m_lines->Fields())
        f->SetVisible(false);
    for (const auto &[name, title] : titles)
        if (TField *f = m_lines->FindField(QString::fromLatin1(name))) {
            f->SetDisplayLabel(QString::fromUtf8(title));
            // string_view compares the characters; comparing two const char pointers would compare
            // addresses. Vat_ShortName and OperCount get titles but stay hidden.
            f->SetVisible(name != std::string_view("Vat_ShortName") && name != std::string_view("OperCount"));
        }
    // qobject_cast gives null for a null pointer as well as for a field of another type, so a
    // missing column is simply passed over.
    for (const char *amount : {"Netto", "Vat", "Brutto"})
        if (auto *n = qobject_cast<TNumericField *>(m_lines->FindField(QString::fromLatin1(amount)))) {
            n->SetDisplayFormat(u"###,##0.00;-###,##0.00;"_s);
            n->SetDisplayWidth(14);
        }
    if (TField *f = m_lines->FindField(u"IdnVarStr"_s))
        f->SetDisplayWidth(24);
}

// Returns the one print shell closed and ready, with the register and conditions of the last
// accepted OpenRegister; opening it is left to the caller. The object belongs to TVatRegister and
// is used again, so the next call closes it and changes its ActionKey under whoever still holds
// the pointer.
TShellRejestrVat2 *TVatRegister::PrintShell(const QString &ActionKey)
{
    if (!m_printShell) {
        m_printCds = std::make_unique<TJSQLClientDataSet>();
        m_printCds->setObjectName(u"cds_RV_print"_s);
        m_printCds->SetSQLConnection(m_connection);
        m_printShell = std::make_unique<TShellRejestrVat2>();
        m_printShell->setObjectName(u"ShellRejestrVatPrint"_s);
        m_printShell->Setup(m_printCds.get(), m_printCds->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, u"np"_s,
                            u"GUID"_s);
    }
    m_printShell->Close();
    m_printShell->ActionKey = ActionKey;
    m_printShell->RegisterId = m_register;
    m_printShell->FilterText = m_filter;
    return m_printShell.get();
}

// Closes the sets but keeps m_register and m_filter, so Refresh can open the same register again.
void TVatRegister::Clear()
{
    if (m_printShell)
        m_printShell->Close();
    m_shell->Close();
    m_lines->Close();
    if (m_connection && m_connection->Connected())
        m_connection->ExecuteDirect(u"CALL erp_vat_tools('RV.print.clear', '', '', '', '', '')"_s);
}

// The order is that of the list, not of the codes: 110 comes after 114. Entries 48 and 111 differ
// only in code and title, while 112 also differs from them in the fifth value and the flag.
const QList<TVatRegisterPrint> &VatRegisterPrints()
{
    static const QList<TVatRegisterPrint> prints = {
        {0, u"Raport dokumentów w bieżącym widoku"_s, QString(), QString(), QString(), false},
        {48, u"Rejestr VAT (kolumnowy - standardowy - archiwalny (stawki z 2010))"_s, u"RV.select.print.columns"_s,
         u"RejestrVatStd"_s, QString(), true},
        {111, u"Rejestr VAT (kolumnowy - standardowy - stawki 2010 (VAT 22%) )"_s, u"RV.select.print.columns"_s,
         u"RejestrVatStd"_s, QString(), true},
        {112, u"Rejestr VAT (kolumnowy - standardowy - stawki 2011 (VAT 23%) )"_s, u"RV.select.print.columns"_s,
         u"RejestrVatStd"_s, u"23"_s, false},
        {113, u"Rejestr VAT (kolumnowy - uproszczony - stawki 2011)"_s, u"RV.select.print.columns"_s,
         u"RejestrVatPoz"_s, QString(), false},
        {114, u"Rejestr VAT (kolumnowy - uproszczony - stawki 2011 (VAT 5%)"_s, u"RV.select.print.columns"_s,
         u"RejestrVatPoz2"_s, QString(), false},
        {110, u"Rejestr VAT (wierszowy - wszystkie stawki (2011))"_s, u"RV.print.select.np"_s, u"RejestrVat"_s,
         QString(), false},
        {120, u"Rejestr VAT (wierszowy - wszystkie stawki + podl.odl. (2014))"_s, u"RV.print.select.np"_s,
         u"RejestrVatPodlOdl"_s, QString(), false},
        {121, u"Rejestr VAT (wierszowy - wszystkie stawki + podl.odl. (2014 nowy))"_s, u"RV.print.select.np"_s,
         u"RejestrVatPodlOdl2"_s, QString(), false}};
    return prints;
}

// Searches by Code, since a code is not a position in the list, and gives nullptr for an unknown
// one. The pointer leads into the static list and stays valid until the program ends, so it must
// not be deleted.
const TVatRegisterPrint *VatRegisterPrint(int Code)
{
    for (const TVatRegisterPrint &p : VatRegisterPrints())
        if (p.Code == Code)
            return &p;
    return nullptr;
}

std::unique_ptr<TClientDataSet> VatRegistersList(TSQLConnection *connection)
{
    auto rows = std::make_unique<TJSQLClientDataSet>();
    rows->SetSQLConnection(connection);
    rows->SetCommandText(u"SELECT idn, symbol, nazwa FROM rejestry_vat WHERE status = 0 ORDER BY lp, idn"_s);
    rows->Open();
    if (TField *f = rows->FindField(u"idn"_s))
        f->SetDisplayLabel(u"Nr"_s);
    if (TField *f = rows->FindField(u"symbol"_s))
        f->SetDisplayLabel(u"Symbol"_s);
    if (TField *f = rows->FindField(u"nazwa"_s))
        f->SetDisplayLabel(u"Nazwa rejestru"_s), f->SetDisplayWidth(50);
    return rows;
}

// Translates the active filter items into register conditions; an absent or inactive item leaves
// its member at the default, and a null Filters leaves them all so.
TVatRegisterFilter VatRegisterFilterOf(TFilterConteners *Filters)
{
    TVatRegisterFilter f;
    if (!Filters)
        return f;
    const auto item = [Filters](const char *name) -> TFilterItem * {
        TFilterItem *i = Filters->Filters()->ItemByName(QString::fromLatin1(name));
        return i && i->Active() ? i : nullptr;
    };
    const auto dates = [&item](const char *name, QDate &from, QDate &to) {
        TFilterItem *i = item(name);
        if (!i)
            return;
        const auto day = [](const Variant &v) { return v.IsNull() ? QDate() : DateTimeToQDate(v.ToDateTime()); };
        // Equality sets both ends to the same day, ffLess only the upper and ffGreater only the
        // lower one; other flags are read as a range. A null value gives an invalid date, so that
        // end stays open.
        switch (i->Flag()) {
        case ffEqu: from = to = day(i->ValueDown()); break;
        case ffLess: to = day(i->ValueDown()); break;
        case ffGreater: from = day(i->ValueDown()); break;
        default: from = day(i->ValueDown()), to = day(i->ValueUp()); break;
        }
    };
    dates("data_vat", f.VatFrom, f.VatTo);
    dates("datawystaw", f.IssuedFrom, f.IssuedTo);
    dates("datawplywu", f.ReceivedFrom, f.ReceivedTo);
    if (TFilterItem *i = item("rodzaj")) {
        const QString values = i->Flag() == ffIN ? i->ValueAArrayStrIN() : VarToStr(i->ValueDown());
        // Takes every run of digits as a kind and drops quotes, commas and blanks: "'1', '12'"
        // gives 1 and 12.
        for (const QString &v : values.split(QRegularExpression(u"[^0-9]+"_s), Qt::SkipEmptyParts))
            f.Kinds << v.toInt();
    }
    if (TFilterItem *i = item("kontrGUID"))
        f.Counterparty = VarToStr(i->ValueDown()).trimmed();
    // A null value must not reach ToInt, since any result from 0 up would become a warehouse
    // condition in Text.
    if (TFilterItem *i = item("magazyn"); i && !i->ValueDown().IsNull())
        f.Warehouse = i->ValueDown().ToInt();
    return f;
}
