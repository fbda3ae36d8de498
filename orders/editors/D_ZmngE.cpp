/*
 * Holds one order's edit copy in client datasets for the header, the positions, the VAT rows and
 * the counterparty, and ties the first two to their server shells. OpenCopy hands the GUID to both
 * shells, opens the datasets except the counterparty's and attaches the handlers that work out
 * dependent fields; RefreshAll repeats it for the same GUID. Posted positions wait in their
 * dataset until SendAfterPost applies them, lets the server act on them and reads the copy back.
 */
#include "orders/editors/D_ZmngE.h"

#include "orders/editors/ZmngERules.h"

#include "trade/editors/EditCopyCall.h"

#include "appmodules/ModuleClasses.h"
#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "core/Exceptions.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"

#include <QLocale>
#include <QScopedValueRollback>

using namespace Qt::StringLiterals;

namespace {

TField *fieldOf(TDataSet *ds, const QString &name) { return ds ? ds->FindField(name) : nullptr; }

double floatOf(TDataSet *ds, const QString &name)
{
    // A missing dataset, a missing field and a null all read as 0.0, so the calculations below
    // need no checks of their own.
    TField *f = fieldOf(ds, name);
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

std::unique_ptr<TJSQLClientDataSet> dataSet()
{
    auto ds = std::make_unique<TJSQLClientDataSet>();
    if (IConnectSupport *w = ConnectSupport())
        ds->SetSQLConnection(w->GetConnection());
    return ds;
}

bool onlyFullPackages()
{
    IRegKelt *reg = RegKelt();
    // Without settings, or without the entry, part packages raise no warning.
    return reg && reg->ReadBool(u"TylkoPelneOpakowania"_s, false);
}

}   // namespace

TDZmngE::TDZmngE(TComponent *Owner)
    : TDataModule(Owner), m_header(dataSet()), m_positions(dataSet()), m_vat(dataSet()), m_kontrah(dataSet()),
      m_headerShell(std::make_unique<TShellZmngE>()), m_positionsShell(std::make_unique<TShlZmPoE>())
{
    setObjectName(u"DZmngE"_s);
    // A borrowed pointer: the module owns both shells, and the header's shell uses it to reopen
    // the positions in its own RefreshAll.
    m_headerShell->Positions = m_positionsShell.get();
    // The header shell over the header's dataset: its posts go to the server.
    m_headerShell->Setup(m_header.get(), m_header->GetSQLDataSet(), TPersistentDataSetShell::kkGenerated, u"n"_s,
                         u"GUID"_s);
    m_positionsShell->Setup(m_positions.get(), m_positions->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, u"p"_s,
                            u"GUID"_s);
    TimerPost.setInterval(500);
    // One start gives one sending; the timer is not started in this module's code, only stopped.
    TimerPost.setSingleShot(true);
    QObject::connect(&TimerPost, &QTimer::timeout, this, [this] { SendAfterPost(); });
    installRules();
}

TDZmngE::~TDZmngE() = default;

// These hooks sit on the datasets, which live as long as the module, so they are set once. The
// field handlers are set in OpenCopy, after each opening.
void TDZmngE::installRules()
{
    // The validator's marker before every post of the header and of a position.
    for (TJSQLClientDataSet *ds : {m_header.get(), m_positions.get()})
        ds->BeforePost = [](TDataSet *d) {
            // A dataset without ExtFlags posts its row unchanged.
            if (TField *f = d->FindField(u"ExtFlags"_s))
                f->SetAsString(TShellZmngE::WithValidatorMarker(f->AsString()));
        };
    // A post and a scroll stop the timer; the positions editor starts it when idle.
    m_positions->AfterPost = [this](TDataSet *) { TimerPost.stop(); };
    m_positions->AfterScroll = [this](TDataSet *) { TimerPost.stop(); };
}

void TDZmngE::OpenCopy(const QString &Guid)
{
    m_guid = Guid;
    m_headerShell->EditGuid = Guid;
    m_positionsShell->HeaderGuid = Guid;
    // The quoted GUID becomes part of the three command texts, which carry no parameters.
    const QString key = TEditCopyCall::Quoted(Guid);
    QString headerSql;
    m_headerShell->GetDefaultSQL(headerSql);
    m_header->Close();
    // The shell's text ends after the alias n, so the condition can simply be appended.
    m_header->SetCommandText(headerSql + u" WHERE n.GUID = "_s + key);
    m_header->Open();
    // The left joins keep a position that has no unit or VAT rate; its rate then counts as 0.
    // Example: cenanet 100, rabat 10 and a VALUE of 0.23 give CenaNetWalzRabZ 90.00 and cenabrt
    // 110.70.
    m_positions->Close();
    // The server's texts and figures of a position beside its columns: its
    // validation texts, the price after discount, what is left to realise,
    // the packages, the unit's and the VAT rate's names, the goods' price
    // with VAT.
    m_positions->SetCommandText(
        u"SELECT p.*, _varText(_ExtFlags('GET.Content', p.ExtFlags_Inf, 'Err', '', '')) AS c_valid_err, "
        "_varText(_ExtFlags('GET.Content', p.ExtFlags_Inf, 'War', '', '')) AS c_valid_msg, "
        "ROUND(p.cenanet * (1 - p.rabat / 100), 2) AS CenaNetWalzRabZ, "
        "ROUND(p.cenanet * (1 - p.rabat / 100) * (1 + IFNULL(v.`VALUE`, 0)), 2) AS cenabrt, "
        "(p.ilosc - p.zrealizowano) AS cIloscDoRealiz, "
        "_VarINT(CEIL(p.ilosc / IF(p.ilewopakowaniu = 0, 1, p.ilewopakowaniu))) AS IleOpakowan, "
        "_varText(IFNULL(j.Nazwa, '')) AS JednostkaStr, _varText(IFNULL(v.shortname, '')) AS VatStr "
        "FROM zmpo_e p LEFT JOIN Jednostki j ON j.idn = p.jednostka LEFT JOIN erp_vat v ON v.ID = p.idnvat "
        "WHERE p.idnng = "_s +
        key + u" ORDER BY p.lp, p.GUID"_s);
    m_positions->Open();
    m_vat->Close();
    // Vat_value comes along because the handler below needs the rate of the row being typed in.
    m_vat->SetCommandText(u"SELECT v.*, e.name AS Vat_name, e.shortname AS Vat_ShortName, e.`VALUE` AS Vat_value "
                          "FROM zmng_vat_e v LEFT JOIN erp_vat e ON e.ID = v.IdVat WHERE v.IdnOper = "_s + key);
    m_vat->Open();
    // A hand-typed amount of the VAT table.
    const struct {
        const char *Name;
        TZmngVatAmount Amount;
    } amounts[] = {{"Netto", TZmngVatAmount::Netto}, {"Brutto", TZmngVatAmount::Brutto},
                   {"NettoWal", TZmngVatAmount::NettoWal}, {"BruttoWal", TZmngVatAmount::BruttoWal}};
    // Runs after Open, when the fields can be found. The handler captures its own copy of the
    // amount's kind, since the local table is gone once OpenCopy returns.
    for (const auto &a : amounts)
        if (TField *f = m_vat->FindField(QString::fromLatin1(a.Name)))
            f->OnSetText = [this, amount = a.Amount](TField *sender, const QString &text) {
                TDataSet *ds = sender->DataSet();
                bool ok = false;
                // The Polish form is tried first, then the one with a point: "12,50" and "12.50"
                // both give 12.5. Text that is neither raises the error before any field changes.
                const double typed = QLocale(QLocale::Polish).toDouble(text, &ok);
                const double value = ok ? typed : text.toDouble(&ok);
                if (!ok)
                    throw EConvertError(u"'%1' nie jest poprawną liczbą"_s.arg(text));
                // The values are matched by position, so their order must follow the members of
                // TZmngVatRow.
                TZmngVatRow row{floatOf(ds, u"Vat_value"_s), floatOf(ds, u"Netto"_s),     floatOf(ds, u"Vat"_s),
                                floatOf(ds, u"Brutto"_s),    floatOf(ds, u"NettoWal"_s),  floatOf(ds, u"VatWal"_s),
                                floatOf(ds, u"BruttoWal"_s), int(floatOf(ds, u"Fixed"_s))};
                // Calculates on the local row only; on false the dataset is not even put into edit
                // state.
                if (!ApplyTypedVatAmount(row, amount, value, GetKurs()))
                    return;
                if (ds->State() != dsEdit && ds->State() != dsInsert)
                    ds->Edit();
                const std::pair<const char *, double> out[] = {{"Netto", row.Netto},       {"Vat", row.Vat},
                                                               {"Brutto", row.Brutto},     {"NettoWal", row.NettoWal},
                                                               {"VatWal", row.VatWal},     {"BruttoWal", row.BruttoWal},
                                                               {"Fixed", double(row.Fixed)}};
                // All seven values are written back, the typed one included, because this handler
                // takes the place of the field's own text setting.
                for (const auto &[name, v] : out)
                    if (TField *t = ds->FindField(QString::fromLatin1(name)))
                        t->SetAsFloat(v);
            };
    // Packages typed on a position, and the full-packages warning of its quantity.
    if (TField *f = m_positions->FindField(u"ilosc"_s))
        f->OnChange = [this](TField *sender) {
            // The setting is read at every change, so switching it works without reopening the
            // copy. The warning only informs; the quantity stays as typed.
            if (!m_headerShell->HeaderEditorOpen || !onlyFullPackages())
                return;
            const QString warning = FullPackagesWarning(sender->AsFloat(), floatOf(sender->DataSet(), u"ilewopakowaniu"_s));
            if (!warning.isEmpty())
                ScreenWarning(warning);
        };
    if (TField *f = m_positions->FindField(u"IleOpakowan"_s))
        f->OnSetText = [this](TField *sender, const QString &text) {
            if (m_packagesBusy)
                return;
            // The writes below can lead back into this handler, which then returns at once. The
            // guard restores the flag even when a write throws.
            QScopedValueRollback busy(m_packagesBusy, true);
            TDataSet *ds = sender->DataSet();
            const TZmngPackages p = PackagesTyped(text, floatOf(ds, u"ilewopakowaniu"_s));
            if (ds->State() != dsEdit && ds->State() != dsInsert)
                ds->Edit();
            // Both fields take their values from the same result, so the package count and the
            // quantity agree.
            sender->SetAsInteger(p.Packages);
            if (TField *q = ds->FindField(u"ilosc"_s))
                q->SetAsFloat(p.Ilosc);
        };
}

void TDZmngE::RefreshAll()
{
    // Does nothing before the first OpenCopy. Afterwards it goes through OpenCopy, so the field
    // handlers are attached again too.
    if (!m_guid.isEmpty())
        OpenCopy(m_guid);
}

double TDZmngE::GetKurs() const
{
    if (!m_header->Active() || m_header->IsEmpty())
        return 1.0;
    // A null, zero or negative rate counts as 1, like a closed or empty header: 4.25 stays 4.25, 0
    // becomes 1.
    const double k = floatOf(m_header.get(), u"kurs"_s);
    return k > 0 ? k : 1.0;
}

void TDZmngE::LoadKontrahInfo(const QString &KontrGuid)
{
    m_kontrah->Close();
    // Street, postal code and town are joined by spaces and cut to 70 characters. An unknown GUID
    // leaves the dataset open but empty.
    m_kontrah->SetCommandText(
        u"select K.odp_za_zam, K.GUID as kontrGUID, K.Nazwa as kontrnazwa, SUBSTRING(concat(K.ulica,' ',K.zipcode,' ',"
        "K.NazwaMiasta),1,70) As kontradres, K.nip as kontrnip, K.klasacenowa as kontrklasacenowa, K.rabat as "
        "kontrrabat FROM kontrah K WHERE K.GUID = "_s +
        TEditCopyCall::Quoted(KontrGuid));
    m_kontrah->Open();
}

bool TDZmngE::PositionsPending() const { return m_positions->Active() && m_positions->UpdatesPending(); }

bool TDZmngE::SendAfterPost()
{
    // Stopped first, so that a timeout still running does not send the same rows again.
    TimerPost.stop();
    // ApplyUpdates is called only when something is pending, and any answer but 0 counts as
    // failure. The copy is then read again and "PO.AfterPost" is not sent.
    if (m_positions->Active() && m_positions->UpdatesPending() && m_positions->ApplyUpdates(-1) != 0) {
        ScreenError(u"Pozycje zamówienia nie zostały wysłane na serwer."_s);
        RefreshAll();
        return false;
    }
    // Sent after the rows are applied, and also when nothing was pending. The copy is read again
    // whatever the answer, but the caller still hears of a refusal.
    const bool ok = TShellZmngE::Let(u"PO.AfterPost"_s, m_guid, QString(), QString());
    RefreshAll();
    return ok;
}

TDZmngE *DZmngE() { return ModuleReference<TDZmngE>(QStringLiteral("DZmngE")); }
