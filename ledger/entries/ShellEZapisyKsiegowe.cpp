/*
 * Edits one posting: the zapisy lines that share one idnoper, held in a client data set, with
 * common header values kept in the shell and stamped onto the lines. OpenPosting checks the user's
 * right and loads the lines, and OpenDocumentPosting does so for a source document and proposes
 * header values. Field handlers keep kwota, WN, MA, stronaWN and rodzaj_fk in step, with
 * m_handling stopping them from triggering one another. DataSetBeforePost validates a line,
 * CanApplyChanges tests the balance, and DoApplyUpdates sends the whole posting to the server in
 * one call.
 */
#include "ledger/entries/ShellEZapisyKsiegowe.h"

#include "ledger/entries/ManualPosting.h"

#include "ledger/chart/M_FK.h"

#include "core/Exceptions.h"
#include "core/FormatFloat.h"
#include "core/DateTime.h"
#include "settings/RegKelt.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "objects/Guid.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "services/screen/ValueDialogs.h"
#include "shells/ActivityLog.h"
#include "user/c_User60.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopedValueRollback>

using namespace Qt::StringLiterals;

namespace {
// Gives null for a null data set or an absent column. The helpers below turn that into an empty or
// zero value on reading and into no action on writing, so a mistyped column name passes silently.
TField *field(TDataSet *ds, const QString &name) { return ds ? ds->FindField(name) : nullptr; }
QString text(TDataSet *ds, const QString &name)
{
    const TField *f = field(ds, name);
    return f ? f->AsString() : QString();
}
int integer(TDataSet *ds, const QString &name)
{
    const TField *f = field(ds, name);
    return f && !f->IsNull() ? f->AsInteger() : 0;
}
Currency money(TDataSet *ds, const QString &name)
{
    const TField *f = field(ds, name);
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}
QDate date(TDataSet *ds, const QString &name)
{
    const TField *f = field(ds, name);
    return f && !f->IsNull() ? DateTimeToQDate(f->AsDateTime()) : QDate();
}
void set(TDataSet *ds, const QString &name, const Variant &value)
{
    if (TField *f = field(ds, name))
        f->SetValue(value);
}
void setDate(TDataSet *ds, const QString &name, const QDate &d)
{
    if (TField *f = field(ds, name)) {
        // An invalid QDate clears the field, which is how stampLine removes a correction date.
        if (d.isValid())
            f->SetAsDateTime(QDateToDateTime(d));
        else
            f->Clear();
    }
}
void setMoney(TDataSet *ds, const QString &name, const Currency &c)
{
    if (TField *f = field(ds, name))
        f->SetAsCurrency(c);
}
// Reads a row by its index without moving the cursor, so sums can be taken while another line is
// current. Unlike the helpers above it needs a non-null data set.
Variant at(TDataSet *ds, int row, const QString &name)
{
    const TField *f = ds->FindField(name);
    return f ? ds->FieldValueAt(f, row) : Variant();
}
Currency cur(const Variant &v) { return v.HasValue() && !v.IsNull() ? v.ToCurrency() : Currency(); }
Currency abs(const Currency &c) { return c.Raw() < 0 ? -c : c; }
// The amount as the server reads it: digits, a dot, four decimals.
QString decimalText(const Currency &c)
{
    const int64_t raw = c.Raw();
    // Raw counts ten-thousandths. Adding one before negating and one after keeps the smallest
    // int64 from overflowing. Raw -12345 gives a = 12345 and the text "-1.2345"; raw 500 gives
    // "0.0500", thanks to the zero padding.
    const uint64_t a = raw < 0 ? uint64_t(-(raw + 1)) + 1 : uint64_t(raw);
    return QStringLiteral("%1%2.%3").arg(raw < 0 ? u"-"_s : QString()).arg(a / 10000).arg(a % 10000, 4, 10, QLatin1Char('0'));
}
// A line already being edited or inserted keeps its state, so this can be called before any write.
void edit(TDataSet *ds)
{
    if (ds->State() != dsEdit && ds->State() != dsInsert)
        ds->Edit();
}
}   // namespace

TShellEZapisyKsiegowe::TShellEZapisyKsiegowe(TSQLConnection *Connection, TM_FK *FiscalYears, TComponent *Owner)
    : TClientDataSetBrowseShell(Owner), m_conn(Connection), m_years(FiscalYears),
      m_cds(std::make_unique<TJSQLClientDataSet>())
{
    setObjectName(u"ShellEZapisyKsiegowe"_s);
    RestrictToKey = false;
    PlaceNumber = PlaceNumber2600;
    m_cds->SetName(u"cdsEDekretacje"_s);
    m_cds->SetSQLConnection(Connection);
    Setup(m_cds.get(), m_cds->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, u"Z"_s, u"GUID"_s);
}

TShellEZapisyKsiegowe::~TShellEZapisyKsiegowe() = default;

QString TShellEZapisyKsiegowe::ClosedDateMessage(const QDate &Closing)
{
    return u"BŁĄD EDYCJI !!!\r\rData dowodu musi zawierać się w aktualnie wybranym okresie obrachunkowym !\r"
           "(aktualna data zamknięcia to: %1)"_s.arg(Closing.isValid() ? Closing.toString(u"yyyy-MM-dd"_s) : u"(brak)"_s);
}

TClientDataSet *TShellEZapisyKsiegowe::Lines() const { return m_cds.get(); }

// The fiscal years may be null: the active year is then 0, no date counts as open and there is no
// closing date.
int TShellEZapisyKsiegowe::activeYear() const { return m_years ? m_years->GetActiveYear() : 0; }

bool TShellEZapisyKsiegowe::dateOpen(const QDate &Date) const { return m_years && m_years->IsDateOpen(Date); }

QDate TShellEZapisyKsiegowe::closingDate() const { return m_years ? m_years->ActiveYear().DataZamkniecia : QDate(); }

bool TShellEZapisyKsiegowe::EditRecord(const Variant &key, TRecordAction action)
{
    // Whatever is neither an insert nor a delete opens as an edit.
    return OpenPosting(VarToStr(key), action == saInsert ? ActionNew : action == saDelete ? ActionDelete : ActionEdit);
}

// Returns false with Aborted set when the right is too low or the correction date is cancelled.
// State left from the previous posting is reset first. PostingId has to be settled before the data
// set opens, because GetDefaultSQL selects by it.
bool TShellEZapisyKsiegowe::OpenPosting(const QString &Key, int Action, bool Correction)
{
    Aborted = false;
    AmountValues.clear();
    AmountCaptions.clear();
    SetSkipApply(false);
    if (m_years)
        m_years->ReloadYears();
    // The right's level for the action: 5 deletes, 2 enters, 3 edits (the
    // server tells own lines from others').
    const IUser *user = CurrentUser();
    // With no current user the level is 0, below each of the needed levels, so the action is
    // refused.
    const int level = user ? user->GetLevel(TLedgerLines::RightKey) : 0;
    const int needed = Action == ActionDelete ? 5 : Action == ActionNew ? 2 : 3;
    if (level < needed) {
        ShowRightDenied(needed, TLedgerLines::RightKey, QString());
        Aborted = true;
        return false;
    }
    // Provisional for an existing posting: loadHeaderFromLine replaces it with the flag of the
    // loaded line, if there is one.
    CorrectionMode = Correction;
    if (Action == ActionNew && Correction) {
        TDateTime d = QDateToDateTime(QDate::currentDate());
        if (!Screen().ValueDialogs().ExecuteEditDate(CorrectionDateCaption, d)) {
            Aborted = true;
            return false;
        }
        CorrectionDate = DateTimeToQDate(d);
    }
    Loading = false;
    UserId.clear();
    if (Action == ActionNew) {
        // A given key becomes the id of the new posting; OpenDocumentPosting passes the document's
        // GUID this way, which ties the posting to its document.
        PostingId = Key.isEmpty() ? NewGUIDString() : Key;
        DocumentDate = OperationDate = PostingDate = QDate::currentDate();
        DocumentNumber.clear();
        EvidenceKind.clear();
        Description.clear();
        AmountText = CurrencyAmountText = u"0,00"_s;
        CurrencyId = 1;
        Rate = 1.0;
    } else {
        PostingId = Key;
    }
    {
        // Set just while the lines are reopened. The block has to end before loadHeaderFromLine,
        // which returns at once while InternalInsert is true.
        const QScopedValueRollback internal(InternalInsert, true);
        TDataSet *ds = GetDataSet();
        if (ds->Active())
            ds->Close();
        // Runs for a new posting as well: the select then finds no lines under the id and leaves
        // an empty set ready for input.
        OpenIfClosed(false);
    }
    if (Action != ActionNew)
        loadHeaderFromLine();
    DoAfterRecordAction();
    return true;
}

// Reads the document's header, refuses groups that cannot be posted and drafts, then opens the
// posting for editing or as new, depending on whether it already has lines. The refusals come
// before OpenPosting, so they leave the current posting untouched.
bool TShellEZapisyKsiegowe::OpenDocumentPosting(const QString &Guid)
{
    if (!m_conn || Guid.isEmpty())
        return false;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(Guid);
    std::unique_ptr<TSQLResult> r;
    m_conn->Execute(TManualPosting::HeaderSQL(), &p, &r);
    if (!r || !r->RowCount()) {
        ScreenWarning(u"Nie znaleziono dokumentu do dekretacji."_s);
        return false;
    }
    // The header row by lower-case column names; dates as "yyyy-MM-dd", numbers with ".".
    TManualPosting::THeader h;
    for (int c = 0; c < r->ColumnCount(); ++c) {
        const Variant v = r->Value(0, c);
        QString text;
        if (v.Type() == varDate)
            text = DateTimeToQDate(v.ToDateTime()).toString(Qt::ISODate);
        else if (v.Type() == varDouble || v.Type() == varCurrency || v.Type() == varSingle)
            text = QString::number(v.ToDouble(), 'f', 4);
        else
            text = VarToStr(v);
        h.insert(r->Columns()[size_t(c)].Name.toLower(), text);
    }
    const int group = h.value(u"grupa"_s).toInt();
    if (!TManualPosting::Postable(group)) {
        ScreenWarning(TManualPosting::NotPostableText(h.value(u"rodzajsymbol"_s), h.value(u"rodzajopis"_s)));
        return false;
    }
    if (h.value(u"tymczasowa"_s).toInt() > 0) {
        ScreenWarning(TManualPosting::DraftText);
        return false;
    }
    const bool hasLines = h.value(u"linie"_s).toInt() > 0;
    if (!OpenPosting(Guid, hasLines ? ActionEdit : ActionNew))
        return false;
    // Has to follow OpenPosting, which clears both lists.
    TManualPosting::OfferedAmounts(group, h, AmountValues, AmountCaptions);
    // For groups 6 and 9 the amounts are taken from the header; the others start at "0,00".
    const bool cashBank = group == 6 || group == 9;
    AmountText = cashBank ? FormatFloat(u"#,##0.00"_s, h.value(u"ckwota"_s).toDouble()) : u"0,00"_s;
    CurrencyAmountText = cashBank ? FormatFloat(u"#,##0.00"_s, h.value(u"ckwotawal"_s).toDouble()) : u"0,00"_s;
    PayerGUID = h.value(u"platnikguid"_s);
    // An existing posting already has its header from its own line, so the proposals below must
    // not replace it.
    if (hasLines)
        return true;
    IRegKelt *reg = RegKelt();
    // A missing registry or an unset key counts as false.
    const auto setting = [reg](const QString &key) { return reg && reg->ReadBool(key, false, u"FK"_s); };
    const QDate issued = QDate::fromString(h.value(u"datawystaw"_s), Qt::ISODate);
    const QDate evidence = QDate::fromString(TManualPosting::NamedColumn(h, u"pole_daty_dowodu"_s), Qt::ISODate);
    const QDate operation = QDate::fromString(TManualPosting::NamedColumn(h, u"pole_daty_oper"_s), Qt::ISODate);
    // The first valid date wins: the evidence date, then the issue date, then today. The operation
    // date falls back to whichever was chosen here.
    DocumentDate = evidence.isValid() ? evidence : issued.isValid() ? issued : QDate::currentDate();
    OperationDate = operation.isValid() ? operation : DocumentDate;
    TManualPosting::TNumberSettings numbers;
    numbers.CashBankNumbers = setting(u"Dekr_reczna_Ustaw_NrDowodu_dla_KS_KB"_s);
    numbers.KindSymbol = setting(u"Dekretacja_Dodaj_rodzaj_operacji_do_numeru_dowodu"_s);
    numbers.CashReportNumber = setting(u"DekretacjaKasyNrRaportuDoNrDowodu"_s);
    DocumentNumber = TManualPosting::DocumentNumber(group, h.value(u"rodzajsymbol"_s), h, numbers).left(38);
    const QString pattern = reg ? reg->ReadString(u"Format opisu w dekretacji recznej"_s, TManualPosting::DefaultPattern,
                                                  u"Dekretacja reczna"_s)
                                : TManualPosting::DefaultPattern;
    Description = TManualPosting::Description(pattern, h).trimmed().left(250);
    EvidenceKind = h.value(u"rodzajdowodu"_s);
    // A missing, unreadable or zero currency becomes 1, and below a rate that is not positive
    // becomes 1.0.
    CurrencyId = qMax(1, h.value(u"waluta"_s).toInt());
    Rate = h.value(u"kurs"_s).toDouble() > 0 ? h.value(u"kurs"_s).toDouble() : 1.0;
    SourceKind = h.value(u"rodzaj"_s).toInt();
    return true;
}

// Puts one of the document's offered amounts on the current line. Writing WN or MA goes through
// that field's OnChange, so wnEntered or maEntered sets kwota, the side and the kind. An index out
// of range or a closed set gives false.
bool TShellEZapisyKsiegowe::OfferAmount(int Index, bool Wn)
{
    TDataSet *ds = GetDataSet();
    if (Index < 0 || Index >= AmountValues.size() || !ds || !ds->Active())
        return false;
    // In browse state an empty posting gets its first line, while otherwise the current line is
    // edited; a line already in edit or insert is used as it stands.
    if (ds->State() == dsBrowse) {
        if (ds->IsEmpty())
            ds->Append();
        else
            ds->Edit();
    }
    ds->FieldByName(Wn ? u"WN"_s : u"MA"_s)->SetAsCurrency(Currency::FromDouble(AmountValues[Index].toDouble()));
    return true;
}

// WN and MA are views of kwota and stronaWN: 80 with stronaWn = 0 reads as MA 80 and WN 0. The
// chart is joined on the line's own year, and a line whose account is not in it stays, with a null
// symbol_fmt.
void TShellEZapisyKsiegowe::GetDefaultSQL(QString &sql)
{
    // The id goes into the SQL as text, so the connection quotes it.
    const QString key = m_conn ? m_conn->QuotedString(PostingId) : u"''"_s;
    sql = u"SELECT Z.*, P.symbol_fmt, P.nazwa AS NazwaKonta, if(Z.stronaWn = 0, Z.kwota, 0) as MA, "
          "if(Z.stronaWn = 1, Z.kwota, 0) as WN "
          "FROM zapisy Z LEFT JOIN plankont P ON P.symbol = Z.konto AND P.Rok = Z.rok WHERE Z.idnoper = %1 ORDER BY Z.lp"_s
              .arg(key);
    SQLStage = ssNone;
}

void TShellEZapisyKsiegowe::DataSetAfterOpen(TDataSet *ds)
{
    TClientDataSetBrowseShell::DataSetAfterOpen(ds);
    for (TField *f : ds->Fields())
        f->SetReadOnly(false);
    // The grid's columns in this order; the others are hidden.
    const struct {
        const char *Name, *Label;
        int Width;
    } labels[] = {{"lp", "Lp", 4},          {"symbol_fmt", "Konto", 14}, {"WN", "WN", 16},       {"MA", "MA", 16},
                  {"opis", "Opis", 30},      {"rodzaj_fk", "Rodzaj", 6}, {"status", "Status", 14}, {"rok", "Rok", 5},
                  {"pozabilans", "Pozabil.", 4}};
    for (TField *f : ds->Fields())
        f->SetVisible(false);
    int position = 0;
    for (const auto &l : labels)
        if (TField *f = ds->FindField(QString::fromLatin1(l.Name))) {
            f->SetDisplayLabel(QString::fromUtf8(l.Label));
            f->SetDisplayWidth(l.Width);
            f->SetVisible(true);
            f->SetIndex(position++);
        }
    if (TField *f = ds->FindField(u"status"_s))
        f->OnGetText = [](TField *s, QString &t, bool) { t = TLedgerLines::EntryStatusText(s->AsInteger()); };
    if (TField *f = ds->FindField(u"rodzaj_fk"_s))
        f->OnGetText = [](TField *s, QString &t, bool) { t = TLedgerLines::KindSymbol(s->AsInteger()); };
    for (const char *amount : {"WN", "MA"})
        if (TField *f = ds->FindField(QString::fromLatin1(amount)))
            f->OnGetText = [](TField *s, QString &t, bool display) {
                const Currency c = s->IsNull() ? Currency() : s->AsCurrency();
                // A zero is blank in the grid but "0,00" when the text is fetched for editing.
                // 1234.5 shows as "1234,50", without a thousands separator.
                t = display && c.Raw() == 0 ? QString() : QString::number(c.ToDouble(), 'f', 2).replace(u'.', u',');
            };
    // These four handlers keep the line consistent while the user types. Code that writes the same
    // fields itself sets m_handling first and takes care of the related fields.
    if (TField *f = ds->FindField(u"WN"_s))
        f->OnChange = [this](TField *s) { wnEntered(s); };
    if (TField *f = ds->FindField(u"MA"_s))
        f->OnChange = [this](TField *s) { maEntered(s); };
    if (TField *f = ds->FindField(u"kwota"_s))
        f->OnChange = [this](TField *s) { amountChanged(s); };
    if (TField *f = ds->FindField(u"rodzaj_fk"_s))
        f->OnChange = [this](TField *s) { kindChanged(s); };
}

// Fills a new line from the header values, then may propose the amount that completes the posting.
// With CompleteAmount off the line starts with zero amounts on the WN side.
void TShellEZapisyKsiegowe::DataSetNewRecord(TDataSet *ds)
{
    TClientDataSetBrowseShell::DataSetNewRecord(ds);
    const QScopedValueRollback internal(InternalInsert, true);
    // Without this guard the defaults below would run the handlers; writing rodzaj_fk, for one,
    // would enter kindChanged.
    const QScopedValueRollback handling(m_handling, true);
    // The posting's sums before the new line is counted in.
    const Currency sumWN = SumWN(), sumMA = SumMA();
    // Taken before the line gets its own lp: existing numbers 1, 2 and 5 give 6, and an empty
    // posting gives 1.
    const int maxLp = MaxLP();
    set(ds, u"GUID"_s, NewGUIDString());
    if (PostingId.isEmpty())
        PostingId = NewGUIDString();
    set(ds, u"Czy_Korekta"_s, CorrectionMode ? 1 : 0);
    if (CorrectionMode)
        setDate(ds, u"data_korekty"_s, CorrectionDate);
    set(ds, u"idnoper"_s, PostingId);
    setDate(ds, u"data_dowodu"_s, DocumentDate);
    setDate(ds, u"data_oper"_s, OperationDate);
    setDate(ds, u"data_ksiegowania"_s, PostingDate);
    set(ds, u"numer_dok"_s, DocumentNumber);
    set(ds, u"idnwaluty"_s, CurrencyId);
    set(ds, u"kurs_waluty"_s, qRound64(Rate * 10000) / 10000.0);
    set(ds, u"rodzaj_fk"_s, DefaultKind);
    set(ds, u"konto"_s, QString());
    set(ds, u"status"_s, esTemporary);
    set(ds, u"pozabilans"_s, 0);
    set(ds, u"nr_dekretu"_s, 0);
    set(ds, u"nr_pozycji"_s, 0);
    for (int i = 0; i < 10; ++i)
        set(ds, u"katcol%1"_s.arg(i), 0);
    setMoney(ds, u"kwota"_s, Currency());
    setMoney(ds, u"WN"_s, Currency());
    setMoney(ds, u"MA"_s, Currency());
    set(ds, u"stronaWN"_s, 1);
    set(ds, u"rok"_s, activeYear());
    if (CompleteAmount) {
        Currency wn, ma;
        TLedgerLines::CompletingAmount(sumWN, sumMA, wn, ma);
        // An amount on the MA side also has to switch stronaWN to 0. For WN the default of 1 set
        // above already fits.
        if (ma.Raw() != 0) {
            setMoney(ds, u"MA"_s, ma);
            setMoney(ds, u"kwota"_s, ma);
            set(ds, u"stronaWN"_s, 0);
        } else if (wn.Raw() != 0) {
            setMoney(ds, u"WN"_s, wn);
            setMoney(ds, u"kwota"_s, wn);
        }
        set(ds, u"rodzaj_fk"_s, TLedgerLines::KindForAmount(DefaultKind, money(ds, u"kwota"_s)));
    }
    set(ds, u"opis"_s, Description);
    set(ds, u"RodzajDowodu"_s, EvidenceKind);
    // A login of one character or none counts as not set and is replaced by the current user's
    // login.
    if (UserId.size() <= 1) {
        const IUser *user = CurrentUser();
        UserId = user ? user->GetLogin() : QString();
    }
    set(ds, u"uid"_s, UserId);
    set(ds, u"lp"_s, maxLp + 1);
}

// Typing in WN makes the line a WN line: MA is emptied, stronaWN becomes 1 and kwota takes the
// rounded amount. Entering 12.50 on a line with MA 30 leaves WN 12.50, MA 0 and kwota 12.50. A
// null or zero entry changes nothing, so clearing WN does not flip the side.
void TShellEZapisyKsiegowe::wnEntered(TField *Field)
{
    if (m_handling || Field->IsNull() || Field->AsCurrency().Raw() == 0)
        return;
    // The writes below touch WN, MA, kwota and rodzaj_fk, which all have handlers; the flag keeps
    // them from running in turn.
    const QScopedValueRollback handling(m_handling, true);
    TDataSet *ds = Field->DataSet();
    const Currency v = TLedgerLines::Round2(Field->AsCurrency());
    setMoney(ds, u"MA"_s, Currency());
    set(ds, u"stronaWN"_s, 1);
    setMoney(ds, u"kwota"_s, v);
    setMoney(ds, u"WN"_s, v);
    set(ds, u"rodzaj_fk"_s, TLedgerLines::KindForAmount(integer(ds, u"rodzaj_fk"_s), v));
}

// The mirror of wnEntered: WN is emptied and stronaWN becomes 0.
void TShellEZapisyKsiegowe::maEntered(TField *Field)
{
    if (m_handling || Field->IsNull() || Field->AsCurrency().Raw() == 0)
        return;
    const QScopedValueRollback handling(m_handling, true);
    TDataSet *ds = Field->DataSet();
    const Currency v = TLedgerLines::Round2(Field->AsCurrency());
    setMoney(ds, u"WN"_s, Currency());
    set(ds, u"stronaWN"_s, 0);
    setMoney(ds, u"kwota"_s, v);
    setMoney(ds, u"MA"_s, v);
    set(ds, u"rodzaj_fk"_s, TLedgerLines::KindForAmount(integer(ds, u"rodzaj_fk"_s), v));
}

// A direct change of kwota rederives the kind alone. WN and MA stay as they are, so code that
// writes kwota has to write the matching side column too.
void TShellEZapisyKsiegowe::amountChanged(TField *Field)
{
    if (m_handling || Loading)
        return;
    const QScopedValueRollback handling(m_handling, true);
    TDataSet *ds = Field->DataSet();
    set(ds, u"rodzaj_fk"_s, TLedgerLines::KindForAmount(integer(ds, u"rodzaj_fk"_s), money(ds, u"kwota"_s)));
}

// Gives the amount the sign its kind calls for: with kwota 50, a storno kind turns it into -50,
// and going back to another kind restores 50. Both kwota and the column of the line's side are
// rewritten.
void TShellEZapisyKsiegowe::kindChanged(TField *Field)
{
    if (m_handling || Loading)
        return;
    const QScopedValueRollback handling(m_handling, true);
    TDataSet *ds = Field->DataSet();
    const int kind = Field->AsInteger();
    // Remembered as the kind of the next new line, also when it is ekNone, which leaves the
    // amounts alone.
    DefaultKind = kind;
    const Currency a = TLedgerLines::Round2(abs(money(ds, u"kwota"_s)));
    const Currency shown = TLedgerLines::IsStorno(kind) ? -a : a;
    if (kind != ekNone) {
        setMoney(ds, u"kwota"_s, shown);
        setMoney(ds, integer(ds, u"stronaWN"_s) == 1 ? u"WN"_s : u"MA"_s, shown);
    }
}

// Copies the header onto the current line and leaves it in edit state for the caller to post. Most
// header values overwrite the line's own, but the description and the user fill in just where the
// line has none.
void TShellEZapisyKsiegowe::stampLine(TDataSet *ds)
{
    // Fields accept values in edit or insert state, so this comes before the first write.
    edit(ds);
    set(ds, u"idnoper"_s, PostingId);
    setDate(ds, u"data_dowodu"_s, DocumentDate);
    setDate(ds, u"data_oper"_s, OperationDate);
    setDate(ds, u"data_ksiegowania"_s, PostingDate);
    set(ds, u"numer_dok"_s, DocumentNumber);
    set(ds, u"idnwaluty"_s, CurrencyId);
    set(ds, u"kurs_waluty"_s, qRound64(Rate * 10000) / 10000.0);
    // A line already flagged stays a correction when the posting is not in correction mode, and it
    // then keeps its own data_korekty. Lines that are not corrections have that date cleared.
    if (CorrectionMode || integer(ds, u"Czy_Korekta"_s) == 1) {
        set(ds, u"Czy_Korekta"_s, 1);
        if (CorrectionMode)
            setDate(ds, u"data_korekty"_s, CorrectionDate);
    } else {
        set(ds, u"Czy_Korekta"_s, 0);
        setDate(ds, u"data_korekty"_s, QDate());
    }
    // A line with its own text keeps it; the header's description is a default here.
    if (text(ds, u"opis"_s).isEmpty())
        set(ds, u"opis"_s, Description);
    set(ds, u"RodzajDowodu"_s, EvidenceKind);
    if (text(ds, u"uid"_s).isEmpty())
        set(ds, u"uid"_s, UserId);
}

// Checks the amount, then the account, stamps the header and judges the date last. The amount and
// account checks apply with the editor open; posts made without it are stamped and pass. Abort
// stops the post at the point of refusal.
void TShellEZapisyKsiegowe::DataSetBeforePost(TDataSet *ds)
{
    TClientDataSetBrowseShell::DataSetBeforePost(ds);
    // SkipApply is set when the posting belongs to another year; its lines then pass without
    // checks and without being stamped.
    if (EditorOpen && SkipApply())
        return;
    if (EditorOpen && !Loading) {
        // A line needs a kwota and an amount on one of the sides. appendCopy sets Loading, so its
        // copies skip this test.
        if (money(ds, u"kwota"_s).Raw() == 0 || (money(ds, u"WN"_s).Raw() == 0 && money(ds, u"MA"_s).Raw() == 0)) {
            ScreenError(ZeroAmountMessage);
            Abort();
        }
    }
    // An empty symbol_fmt means the account was not found in the chart, so a typed symbol alone is
    // not enough.
    if (EditorOpen && (text(ds, u"konto"_s).isEmpty() || text(ds, u"symbol_fmt"_s).isEmpty())) {
        ScreenError(NoAccountMessage);
        Abort();
    }
    // Comes before the date check because data_dowodu is read back from the line after the
    // header's date has been written to it.
    stampLine(ds);
    if (!m_years)
        return;
    const QDate d = date(ds, u"data_dowodu"_s);
    // A correction line keeps its own date; its correction date is open.
    if (m_years->IsDateInOpenRange(d) || CorrectionMode || integer(ds, u"Czy_Korekta"_s) == 1)
        return;
    if (!EditorOpen)
        return;   // the posting programs: the server judges the date
    if (!Loading)
        ScreenError(ClosedDateMessage(closingDate()));
    // In place of refusing a closed date outright, the user may turn the line into a correction.
    // Declining, cancelling the date or giving one that is not open aborts the post.
    if (!ScreenQuestion(CorrectionQuestion, false))
        Abort();
    TDateTime answer = QDateToDateTime(d);
    if (!Screen().ValueDialogs().ExecuteEditDate(CorrectionDateCaption, answer))
        Abort();
    const QDate correction = DateTimeToQDate(answer);
    if (!dateOpen(correction)) {
        ScreenError(WrongCorrectionMessage);
        Abort();
    }
    set(ds, u"Czy_Korekta"_s, 1);
    // The flag and date go on this line alone, and CorrectionMode is unchanged. stampLine later
    // recognises the line by its flag and keeps this date.
    setDate(ds, u"data_korekty"_s, correction);
}

void TShellEZapisyKsiegowe::DataSetAfterPost(TDataSet *ds)
{
    TClientDataSetBrowseShell::DataSetAfterPost(ds);
    const QString account = text(ds, u"konto"_s);
    if (!account.isEmpty())
        LastAccount = account;
}

// Takes the posting's header from the current line, which after opening is the one with the lowest
// lp. With no lines the header fields keep their values.
void TShellEZapisyKsiegowe::loadHeaderFromLine()
{
    TDataSet *ds = GetDataSet();
    if (InternalInsert || !ds || !ds->Active() || ds->IsEmpty())
        return;
    CorrectionMode = integer(ds, u"Czy_Korekta"_s) == 1;
    PostingId = text(ds, u"idnoper"_s);
    DocumentDate = date(ds, u"data_dowodu"_s);
    OperationDate = date(ds, u"data_oper"_s);
    PostingDate = date(ds, u"data_ksiegowania"_s);
    // A line without a correction date leaves the previous CorrectionDate, so later code still has
    // one to use.
    if (const QDate c = date(ds, u"data_korekty"_s); c.isValid())
        CorrectionDate = c;
    DocumentNumber = text(ds, u"numer_dok"_s);
    CurrencyId = integer(ds, u"idnwaluty"_s);
    Rate = field(ds, u"kurs_waluty"_s) ? field(ds, u"kurs_waluty"_s)->AsFloat() : 1.0;
    Description = text(ds, u"opis"_s);
    EvidenceKind = text(ds, u"RodzajDowodu"_s);
    UserId = text(ds, u"uid"_s);
}

// Writes the changed header to the loaded lines, posting them one by one, so DataSetBeforePost
// runs for them as well. It does nothing while the set is closed or Loading is true.
void TShellEZapisyKsiegowe::stampAll()
{
    TClientDataSet *ds = m_cds.get();
    if (!ds->Active() || Loading)
        return;
    // The walk moves the cursor, so the user's line is remembered and selected again at the end if
    // the bookmark is still valid.
    const TBookmark here = ds->GetBookmark();
    const QScopedValueRollback handling(m_handling, true);
    ds->First();
    while (!ds->Eof()) {
        if (DocumentDate.isValid())
            setDate(ds, u"data_dowodu"_s, DocumentDate), edit(ds);
        stampLine(ds);
        ds->Post();
        ds->Next();
    }
    if (ds->BookmarkValid(here))
        ds->GotoBookmark(here);
}

void TShellEZapisyKsiegowe::SetDocumentDate(const QDate &Date)
{
    DocumentDate = Date;
    stampAll();
}
void TShellEZapisyKsiegowe::SetOperationDate(const QDate &Date)
{
    OperationDate = Date;
    stampAll();
}
void TShellEZapisyKsiegowe::SetDocumentNumber(const QString &Number)
{
    DocumentNumber = Number;
    stampAll();
}
// Unlike the other setters this does not restamp the lines: their texts may differ, and the new
// one goes to new lines and to those with an empty opis.
void TShellEZapisyKsiegowe::SetDescription(const QString &Text) { Description = Text; }
void TShellEZapisyKsiegowe::SetEvidenceKind(const QString &Kind)
{
    EvidenceKind = Kind;
    stampAll();
}

// Collects kind, side, amount and off-balance flag from the rows and leaves the rules to
// TLedgerLines. A closed set gives a default balance.
TPostingBalance TShellEZapisyKsiegowe::ComputeBalance() const
{
    QList<TBalanceLine> lines;
    TClientDataSet *ds = m_cds.get();
    if (!ds->Active())
        return {};
    const int count = ds->RecordCount();
    for (int i = 0; i < count; ++i) {
        // Read at each row: the caller's position stays.
        TBalanceLine l;
        l.Kind = at(ds, i, u"rodzaj_fk"_s).ToInt();
        l.SideWN = at(ds, i, u"stronaWN"_s).ToInt() == 1;
        l.Amount = cur(at(ds, i, u"kwota"_s));
        l.OffBalance = at(ds, i, u"pozabilans"_s).ToInt() != 0;
        lines << l;
    }
    return TLedgerLines::ComputeBalance(lines);
}

// The result depends on Balanced alone; an opening imbalance brings a warning but does not make it
// false. With Report off nothing is shown.
bool TShellEZapisyKsiegowe::CheckBalance(bool Report) const
{
    const TPostingBalance b = ComputeBalance();
    if (Report && !b.Balanced())
        ScreenError(TLedgerLines::UnbalancedMessage);
    if (Report && b.OpeningUnbalanced())
        ScreenWarning(TLedgerLines::OpeningUnbalancedMessage);
    return b.Balanced();
}

// Adds the rows held by the client, including changes not yet sent. A closed set gives zero.
Currency TShellEZapisyKsiegowe::SumWN() const
{
    Currency s;
    TClientDataSet *ds = m_cds.get();
    for (int i = 0; ds->Active() && i < ds->RecordCount(); ++i)
        s = s + cur(at(ds, i, u"WN"_s));
    return s;
}

Currency TShellEZapisyKsiegowe::SumMA() const
{
    Currency s;
    TClientDataSet *ds = m_cds.get();
    for (int i = 0; ds->Active() && i < ds->RecordCount(); ++i)
        s = s + cur(at(ds, i, u"MA"_s));
    return s;
}

int TShellEZapisyKsiegowe::MaxLP() const
{
    // Starting from 0 makes the first line number 1 for callers that add one.
    int m = 0;
    TClientDataSet *ds = m_cds.get();
    for (int i = 0; ds->Active() && i < ds->RecordCount(); ++i)
        m = std::max(m, at(ds, i, u"lp"_s).ToInt());
    return m;
}

// Writes the symbol even when it is empty or unknown to the active year's chart. The formatted
// symbol and name are then emptied and pozabilans becomes 0, so values of the previous account do
// not linger, and DataSetBeforePost refuses the line in an open editor.
void TShellEZapisyKsiegowe::SetAccount(const QString &Symbol)
{
    TDataSet *ds = GetDataSet();
    edit(ds);
    set(ds, u"konto"_s, Symbol);
    QString fmt, name;
    int off = 0;
    if (m_conn && !Symbol.isEmpty()) {
        TParams p;
        p.CreateParam(ftString, u"s"_s).SetValue(Symbol);
        p.CreateParam(ftInteger, u"r"_s).SetValue(activeYear());
        std::unique_ptr<TSQLResult> r;
        m_conn->Execute(u"SELECT symbol_fmt, pozabilans, nazwa FROM plankont WHERE symbol = ? AND Rok = ?"_s, &p, &r);
        if (r && r->RowCount()) {
            fmt = VarToStr(r->Value(0, 0));
            off = VarToStr(r->Value(0, 1)).toInt();
            name = VarToStr(r->Value(0, 2));
        }
    }
    set(ds, u"symbol_fmt"_s, fmt);
    set(ds, u"NazwaKonta"_s, name);
    set(ds, u"pozabilans"_s, off);
}

// Takes the default categories of the line's account from the chart of the active year. An unknown
// account leaves the line as it was.
void TShellEZapisyKsiegowe::CategoriesFromAccount()
{
    TDataSet *ds = GetDataSet();
    const QString account = text(ds, u"konto"_s);
    if (!m_conn || account.isEmpty())
        return;
    TParams p;
    p.CreateParam(ftString, u"s"_s).SetValue(account);
    p.CreateParam(ftInteger, u"r"_s).SetValue(activeYear());
    std::unique_ptr<TSQLResult> r;
    m_conn->Execute(u"SELECT katcol0, katcol1, katcol2, katcol3, katcol4 FROM plankont WHERE symbol = ? AND Rok = ?"_s, &p, &r);
    if (!r || !r->RowCount())
        return;
    edit(ds);
    // The chart query supplies five categories, so katcol5 to katcol9 keep their values. A null
    // becomes 0.
    for (int i = 0; i < 5; ++i)
        set(ds, u"katcol%1"_s.arg(i), VarToStr(r->Value(0, i)).toInt());
}

// Appends a copy of the current line. The values are gathered before Append, which moves to the
// new row. With KeepAmount set, Amount is ignored; otherwise it replaces kwota and the column of
// the line's side.
void TShellEZapisyKsiegowe::appendCopy(const Currency &Amount, bool KeepAmount)
{
    TClientDataSet *ds = m_cds.get();
    std::vector<std::pair<QString, Variant>> values;
    for (TField *f : ds->Fields()) {
        const QString n = f->FieldName();
        // These identify a single row, so the copy must not inherit them; GUID and lp get new
        // values below.
        if (n.compare(u"idn"_s, Qt::CaseInsensitive) == 0 || n.compare(u"GUID"_s, Qt::CaseInsensitive) == 0 ||
            n.compare(u"localtime"_s, Qt::CaseInsensitive) == 0 || n.compare(u"lp"_s, Qt::CaseInsensitive) == 0)
            continue;
        values.emplace_back(n, f->Value());
    }
    const int lp = MaxLP() + 1;
    const bool wn = integer(ds, u"stronaWN"_s) == 1;
    // Loading lifts the zero-amount check on the post, and m_handling keeps the copied values from
    // being recalculated by the handlers.
    const QScopedValueRollback loading(Loading, true);
    const QScopedValueRollback handling(m_handling, true);
    ds->Append();
    for (const auto &[name, value] : values)
        set(ds, name, value);
    set(ds, u"GUID"_s, NewGUIDString());
    set(ds, u"lp"_s, lp);
    if (!KeepAmount) {
        setMoney(ds, u"kwota"_s, Amount);
        setMoney(ds, wn ? u"WN"_s : u"MA"_s, Amount);
    }
    ds->Post();
}

void TShellEZapisyKsiegowe::CloneLine()
{
    TClientDataSet *ds = m_cds.get();
    if (!ds->Active() || ds->IsEmpty())
        return;
    // Finishes an edit in progress, so the copy is made from the final values.
    ds->CheckBrowseMode();
    appendCopy(Currency(), true);
}

// Appends Parts - 1 copies carrying the share and leaves the rest on the original line: with Parts
// = 3 two lines are added and the original is the third. One part or fewer changes nothing.
void TShellEZapisyKsiegowe::SplitLine(int Parts)
{
    TClientDataSet *ds = m_cds.get();
    if (!ds->Active() || ds->IsEmpty() || Parts <= 1)
        return;
    ds->CheckBrowseMode();
    const TBookmark line = ds->GetBookmark();
    // Kept aside because both the share and the rest are worked out from the amount before the
    // split.
    const Currency amount = money(ds, u"kwota"_s);
    const Currency share = TLedgerLines::SplitShare(amount, Parts);
    for (int i = 1; i < Parts; ++i) {
        // appendCopy copies the current row and ends on the new one, so each round has to return
        // to the original.
        ds->GotoBookmark(line);
        appendCopy(share, false);
    }
    ds->GotoBookmark(line);
    const QScopedValueRollback handling(m_handling, true);
    edit(ds);
    const Currency rest = TLedgerLines::SplitRest(amount, Parts);
    setMoney(ds, u"kwota"_s, rest);
    setMoney(ds, integer(ds, u"stronaWN"_s) == 1 ? u"WN"_s : u"MA"_s, rest);
    ds->Post();
}

// Divides the line in two without changing the total: if Share75 gives 150 of 200, the line keeps
// 50 and a copy gets 150. The copy takes its other fields from the reduced line.
void TShellEZapisyKsiegowe::SplitOff75()
{
    TClientDataSet *ds = m_cds.get();
    if (!ds->Active() || ds->IsEmpty())
        return;
    ds->CheckBrowseMode();
    const Currency amount = money(ds, u"kwota"_s);
    const Currency part = TLedgerLines::Share75(amount);
    {
        const QScopedValueRollback handling(m_handling, true);
        edit(ds);
        setMoney(ds, u"kwota"_s, amount - part);
        setMoney(ds, integer(ds, u"stronaWN"_s) == 1 ? u"WN"_s : u"MA"_s, amount - part);
        ds->Post();
    }
    appendCopy(part, false);
}

// Draws the next number from a server counter for the year and month of the document date, or of
// today if there is none, and stamps it on the lines through SetDocumentNumber. Without a
// connection it returns an empty text and the old number stays.
QString TShellEZapisyKsiegowe::NumberPosting()
{
    const QDate d = DocumentDate.isValid() ? DocumentDate : QDate::currentDate();
    if (!m_conn)
        return QString();
    TParams p;
    p.CreateParam(ftInteger, u"rok"_s).SetValue(d.year());
    p.CreateParam(ftInteger, u"m"_s).SetValue(d.month());
    m_conn->Execute(u"CALL erp_obj_counters_GetNumber('', @_Numer, 'nrwewn', 104, 0, '0', '0', '', ?, ?, 0)"_s, &p);
    // The procedure leaves its result in a session variable, so it has to be read on the same
    // connection as the call.
    auto r = m_conn->ExecuteQuery(u"select @_Numer as nr"_s);
    const int n = r && r->RowCount() ? VarToStr(r->Value(0, 0)).toInt() : 0;
    SetDocumentNumber(TLedgerLines::PostingNumber(d, n));
    return DocumentNumber;
}

// Works in two calls: the first asks the server whether to go on, the second generates. It reads
// what is stored on the server, so lines not yet applied do not take part.
void TShellEZapisyKsiegowe::Generate4xxFrom5xx(const QString &Posting, bool Ask)
{
    if (!m_conn)
        return;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(Posting);
    p.CreateParam(ftInteger, u"a"_s).SetValue(Ask ? 1 : 0);
    std::unique_ptr<TSQLResult> r;
    m_conn->Execute(u" call fk_automa4z5('CHECK', ?, ?, '', '') "_s, &p, &r);
    const int answer = r && r->RowCount() ? VarToStr(r->Value(0, 0)).toInt() : 0;
    // Answer 2 stops, 1 leaves the choice to the user, and anything else, including 0 for no
    // result row, generates without a question.
    if (answer == 2 || (answer == 1 && !ScreenQuestion(Ask4xxQuestion, true)))
        return;
    TParams g;
    g.CreateParam(ftString, u"g"_s).SetValue(Posting);
    std::unique_ptr<TSQLResult> made;
    m_conn->Execute(u" call fk_automa4z5('GENERUJ4z5', ?, '', '', '') "_s, &g, &made);
    const QString said = made && made->RowCount() ? VarToStr(made->Value(0, 0)) : QString();
    if (Ask && !said.isEmpty())
        ScreenInfo(said);
}

// Sums the account's stored lines for the active year, WN as plus and MA as minus: WN 300 and MA
// 120 give 180. Edits not yet sent are not in it, and an account without lines gives zero.
Currency TShellEZapisyKsiegowe::AccountBalance(const QString &Symbol) const
{
    if (!m_conn)
        return {};
    TParams p;
    p.CreateParam(ftInteger, u"r"_s).SetValue(activeYear());
    p.CreateParam(ftString, u"s"_s).SetValue(Symbol);
    std::unique_ptr<TSQLResult> r;
    m_conn->Execute(u" select sum(if(StronaWn,kwota,-kwota)) as SaldoKonta from zapisy where rok = ? and konto = ? "_s, &p, &r);
    return r && r->RowCount() ? cur(r->Value(0, 0)) : Currency();
}

void TShellEZapisyKsiegowe::DoAfterRecordAction()
{
    TClientDataSetBrowseShell::DoAfterRecordAction();
    TDataSet *ds = GetDataSet();
    // Fixed at opening and sent with the lines by DoApplyUpdates, so a later change of the active
    // year does not move the posting.
    m_openedYear = activeYear();
    if (m_years && ds && ds->Active() && !ds->IsEmpty() && !field(ds, u"rok"_s)->IsNull() &&
        integer(ds, u"rok"_s) != m_openedYear) {
        // A posting of another year can be viewed, but SkipApply marks it so that its changes are
        // not treated as ones to save.
        SetSkipApply(true);
        ScreenWarning(OtherYearMessage);
    }
}

// Posts the line still being edited before the balance is taken, so its amount is counted.
bool TShellEZapisyKsiegowe::CanApplyChanges()
{
    TClientDataSet *ds = m_cds.get();
    if (ds->Active())
        ds->CheckBrowseMode();
    return CheckBalance(true);
}

// Turns the rows into a compact JSON array. WN and MA are left out, since stronaWN and kwota carry
// the same information. Amounts travel as decimal text, which avoids the rounding of binary
// floating point. A closed set gives "[]".
QString TShellEZapisyKsiegowe::linesJson() const
{
    QJsonArray lines;
    TClientDataSet *ds = m_cds.get();
    const auto dateText = [](const Variant &v) {
        // A missing date becomes a JSON null rather than an empty string.
        return v.IsNull() || !v.HasValue() ? QJsonValue() : QJsonValue(DateTimeToQDate(v.ToDateTime()).toString(u"yyyy-MM-dd"_s));
    };
    for (int i = 0; ds->Active() && i < ds->RecordCount(); ++i) {
        QJsonObject o;
        const auto v = [&](const char *name) { return at(ds, i, QString::fromLatin1(name)); };
        o[u"GUID"_s] = VarToStr(v("GUID"));
        o[u"lp"_s] = v("lp").ToInt();
        o[u"konto"_s] = VarToStr(v("konto"));
        o[u"stronaWN"_s] = v("stronaWN").ToInt();
        o[u"kwota"_s] = decimalText(cur(v("kwota")));
        o[u"opis"_s] = VarToStr(v("opis"));
        o[u"data_dowodu"_s] = dateText(v("data_dowodu"));
        o[u"data_oper"_s] = dateText(v("data_oper"));
        o[u"data_ksiegowania"_s] = dateText(v("data_ksiegowania"));
        o[u"data_korekty"_s] = dateText(v("data_korekty"));
        o[u"Czy_Korekta"_s] = v("Czy_Korekta").ToInt();
        o[u"numer_dok"_s] = VarToStr(v("numer_dok"));
        o[u"RodzajDowodu"_s] = VarToStr(v("RodzajDowodu"));
        o[u"idnwaluty"_s] = v("idnwaluty").ToInt();
        o[u"kurs_waluty"_s] = decimalText(cur(v("kurs_waluty")));
        o[u"rodzaj_fk"_s] = v("rodzaj_fk").ToInt();
        for (int k = 0; k < 10; ++k)
            o[u"katcol%1"_s.arg(k)] = at(ds, i, u"katcol%1"_s.arg(k)).ToInt();
        o[u"wzordekr"_s] = VarToStr(v("wzordekr"));
        o[u"Id_Obcy"_s] = VarToStr(v("Id_Obcy"));
        lines.append(o);
    }
    return QString::fromUtf8(QJsonDocument(lines).toJson(QJsonDocument::Compact));
}

// Returns 0 on success and 1 on failure. The full set of lines goes to the server, not just the
// changed ones; a posting whose lines were all deleted sends an empty array.
int TShellEZapisyKsiegowe::DoApplyUpdates(int)
{
    TClientDataSet *ds = m_cds.get();
    if (!m_conn || !ds->Active())
        return 1;
    ds->CheckBrowseMode();
    // Nothing changed counts as success, and the server is not called.
    if (!ds->UpdatesPending())
        return 0;
    const bool empty = ds->IsEmpty();
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(PostingId);
    p.CreateParam(ftInteger, u"r"_s).SetValue(m_openedYear);
    p.CreateParam(ftWideMemo, u"l"_s).SetValue(linesJson());
    try {
        std::unique_ptr<TSQLResult> r;
        m_conn->Execute(u"CALL fk_dekret_zapisz(?, ?, ?)"_s, &p, &r);
    } catch (const Exception &e) {
        ScreenError(e.Message());
        // The change log has not been merged at this point, so the edits stay pending and applying
        // can be tried again.
        return 1;
    }
    // Done after the server has accepted the lines; from here UpdatesPending no longer reports
    // them.
    ds->MergeChangeLog();
    // Sending no lines amounts to deleting the posting, so it is logged as such and the document
    // date is cleared.
    if (empty) {
        if (IActivityLog *log = ActivityLog())
            log->LogAction(PlaceNumber2600, 5, PostingId, DeletionLogText, QString());
        DocumentDate = QDate();
    }
    if (AfterApplyRefresh)
        AfterApplyRefresh(PostingId);
    return 0;
}
