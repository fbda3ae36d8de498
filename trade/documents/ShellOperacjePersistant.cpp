/*
 * Gives the document shell its parts, which describe the header, the counterparty, the goods with
 * their warehouses and the VAT table of the current document. The shell creates them in
 * AfterConstruction, hands itself to each through adopt and frees them in its destructor. A part
 * reads the document through m_dataSet, which is the shell's dataset or one given explicitly, and
 * chooses its texts by the document's kind. Refresh stores the captions, so it has to run again
 * after the document changes. The goods part also keeps an index of positions that finds repeated
 * goods.
 */
#include "trade/documents/ShellOperacjePersistant.h"

#include "trade/documents/DocumentDictionaries.h"
#include "trade/documents/ShellVatTable.h"

#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"

using namespace Qt::StringLiterals;

// ---------------------------------------------------------------- TPersistantSubOperacje

bool TPersistantSubOperacje::SetShell(TShellOperacjePersistant *Shell)
{
    m_shell = Shell;
    return BindDataSet();
}

TDataSet *TPersistantSubOperacje::GetDataSet() const { return m_shell ? m_shell->GetDataSet() : nullptr; }

// A null DataSet falls back on the shell's. The result is false when neither exists, and m_dataSet
// is then null, so code that reads it must check first.
bool TPersistantSubOperacje::BindDataSet(TDataSet *DataSet)
{
    m_dataSet = DataSet ? DataSet : GetDataSet();
    return m_dataSet != nullptr;
}

// Gives -1, not 0, when there is no dataset or no rodzaj column.
int TPersistantSubOperacje::RodzajOf(TDataSet *DataSet)
{
    TField *f = DataSet ? DataSet->FindField(u"rodzaj"_s) : nullptr;
    return f ? f->AsInteger() : -1;
}

// The number's column depends on the kind, so the kind is read first. A missing column gives an
// empty text.
QString TPersistantSubOperacje::DocumentNumberOf(TDataSet *DataSet)
{
    TField *f = DataSet ? DataSet->FindField(DocumentNumberFieldOfRodzaj(RodzajOf(DataSet))) : nullptr;
    return f ? f->AsString() : QString();
}

// An unknown kind leaves the part before the colon empty; a kind named FV with number 12 gives
// "FV:12".
QString TPersistantSubOperacje::DocumentNumberTextOf(TDataSet *DataSet)
{
    const TOperKind *k = OperKindOf(RodzajOf(DataSet));
    return (k ? k->nazwa : QString()) + u':' + DocumentNumberOf(DataSet);
}

// Has a side effect: with a shell set, m_dataSet goes back to the shell's dataset, even if another
// was bound explicitly. Without a shell the bound dataset stays.
int TPersistantSubOperacje::GetRodzaj()
{
    if (m_shell)
        BindDataSet();
    return RodzajOf(m_dataSet);
}

// ---------------------------------------------------------------- TSubOper_Operacje

void TSubOper_Operacje::Refresh()
{
    // Comes first because GetRodzaj also binds m_dataSet, which the document number below is read
    // from.
    const int kind = GetRodzaj();
    const TOperKind *k = OperKindOf(kind);
    if (!k) {
        m_caption.clear();
        return;
    }
    m_caption = QStringLiteral("Dok: %1 (%2)  %3  -  Nr: %4")
                    .arg(k->nazwa, KindGroups()[k->grupa].Name, k->opis, DocumentNumberOf(m_dataSet));
}

QString TSubOper_Operacje::GetIdText()
{
    // Keeps a dataset that is already bound and asks the shell only when there is none.
    BindDataSet(m_dataSet);
    if (!m_dataSet || m_dataSet->State() == dsInsert)
        return u"Id: ?"_s;
    TField *f = m_dataSet->FindField(u"Idn"_s);
    return QStringLiteral("Id: %1.").arg(f ? f->AsInteger() : 0);
}

QString TSubOper_Operacje::GetRateText()
{
    // IsForeignCurrency is false without a dataset, so this test also guards the use of m_dataSet
    // below.
    if (!IsForeignCurrency() || CurrencyFieldName.isEmpty())
        return QString();
    TField *currency = m_dataSet->FindField(CurrencyFieldName);
    TField *rate = m_dataSet->FindField(u"kurs"_s);
    const QString format = IsExport() ? u"%1%2 (rate: %3)"_s : u"%1%2 (kurs: %3)"_s;
    return format.arg(QString(), currency ? currency->DisplayText() : QString(), rate ? rate->DisplayText() : QString());
}

bool TSubOper_Operacje::IsApplicable(TDataSet *) { return true; }

bool TSubOper_Operacje::IsForeignCurrency()
{
    if (!CanHaveCurrency() || !m_dataSet)
        return false;
    TField *f = m_dataSet->FindField(u"Waluta"_s);
    // Both 0 and 1 mean no foreign currency here; a value of 2 gives true.
    return f && f->AsInteger() != 0 && f->AsFloat() != 1.0;
}

// ---------------------------------------------------------------- TSubOper_Kontrah

QString TSubOper_Kontrah::RoleOfRodzaj(int Rodzaj)
{
    if (!HasKontrahentRodzaj(Rodzaj))
        return QString();
    // These kinds have a role of their own that wins over their group's, so this switch must stay
    // ahead of the one on groups.
    switch (Rodzaj) {
    case 10:
        return u"Odbiorca"_s;
    case 12: case 28: case 74:
        return u"Dostawca"_s;
    case 27: case 52: case 73:
        return u"Zamawiający"_s;
    default:
        break;
    }
    switch (GrupaOfRodzaj(Rodzaj)) {
    case kgST: case kgSI:
        return u"Nabywca"_s;
    case kgZT: case kgZP:
        return u"Sprzedający"_s;
    case kgKS: case kgBN:
        // Cash and bank groups have a role for these four kinds only: 20 and 36 pay in, 21 and 37
        // receive. Their other kinds get an empty role.
        if (Rodzaj == 20 || Rodzaj == 36)
            return u"Wpłacający"_s;
        if (Rodzaj == 21 || Rodzaj == 37)
            return u"Odbiorca"_s;
        return QString();
    default:
        return QString();
    }
}

void TSubOper_Kontrah::Refresh()
{
    const int kind = GetRodzaj();
    // The role is set and the old caption cleared before the early return, so a document without
    // counterparty data keeps its role but shows no caption of the previous one.
    m_role = RoleOfRodzaj(kind);
    m_caption.clear();
    TDataSet *k = CounterpartyDataSet();
    if (!HasKontrahentRodzaj(kind) || NameFieldName.isEmpty() || !k || !k->Active() || k->IsEmpty())
        return;
    TField *name = k->FindField(NameFieldName);
    // The symbol comes from the document and the name from the counterparty's dataset, giving for
    // a sale: Nabywca: (ABC) "Name".
    TField *symbol = m_dataSet->FindField(u"kontrsymbol"_s);
    m_caption = QStringLiteral("%1: (%2) \"%3\"")
                    .arg(m_role, symbol ? symbol->AsString() : QString(), name ? name->AsString() : QString());
}

bool TSubOper_Kontrah::IsApplicable(TDataSet *DataSet)
{
    const int kind = RodzajOf(DataSet);
    switch (GrupaOfRodzaj(kind)) {
    case kgST: case kgZT: case kgZP: case kgKS: case kgZM: case kgBN:
        return true;
    default:
        // Outside the groups above only the warehouse notes 10 and 12 have a counterparty part.
        return kind == 10 || kind == 12;
    }
}

// ---------------------------------------------------------------- TSubOper_Towary

namespace {
QString warehouseName(int number)
{
    // Without registered dictionaries the name is empty and the captions show empty quotes.
    IDocumentDictionaries *dictionaries = DocumentDictionaries();
    return dictionaries ? dictionaries->WarehouseName(number) : QString();
}

int intOf(TDataSet *ds, const QString &field)
{
    TField *f = ds ? ds->FindField(field) : nullptr;
    return f ? f->AsInteger() : 0;
}
}   // namespace

// Returns the long caption and sets m_short, the short one, on the way. The order of the tests
// matters: orders first, then transfers, receipts and issues. A kind that fits none returns the
// present m_caption and leaves m_short as it was.
QString TSubOper_Towary::captionOf(TDataSet *ds, bool orderCaption91)
{
    const int kind = RodzajOf(ds);
    const int from = intOf(ds, FieldFrom), to = intOf(ds, FieldTo);
    const QString fromName = warehouseName(from), toName = warehouseName(to);
    const bool custOrder = kind == 27 || kind == 52 || kind == 73;
    // Kind 91 can be worded either way: as an order when orderCaption91 is set, otherwise as a
    // transfer further down. The first half therefore excludes it explicitly.
    if ((StockDirectionOfRodzaj(kind) == sdOrder && kind != 91) || (orderCaption91 && kind == 91)) {
        m_short = custOrder ? QStringLiteral("%1 ->").arg(to) : QStringLiteral("-> %1").arg(to);
        if (from != to && (custOrder || kind == 91)) {
            if (kind == 73)
                return QStringLiteral("Materiały i surowce z \"%1\", produkowany na \"%2\"").arg(fromName, toName);
            if (kind == 91)
                return QStringLiteral("Z magazynu \"%1\", wysyłany na \"%2\"").arg(fromName, toName);
            // For customer orders the warehouses swap sides: kind 27 with from 1 and to 2 is meant
            // for warehouse 1 and sent from 2, so its short form is "2 ->".
            return QStringLiteral("Na magazyn \"%1\", wysyłany z \"%2\"").arg(fromName, toName);
        }
        return QStringLiteral("Na magazyn \"%1\"").arg(fromName);
    }
    const int effect = StockEffectOfRodzaj(kind);
    if (effect == seTransfer || kind == 91) {
        m_short = QStringLiteral("%1 -> %2").arg(from).arg(to);
        return QStringLiteral("Z magazynu \"%1\" do magazynu \"%2\"").arg(fromName, toName);
    }
    if (effect == seReceipt) {
        m_short = QStringLiteral("-> %1").arg(to);
        return QStringLiteral("Do magazynu \"%1\"").arg(toName);
    }
    if (effect == seIssue) {
        m_short = QStringLiteral("%1 ->").arg(from);
        return QStringLiteral("Z magazynu \"%1\"").arg(fromName);
    }
    return m_caption;
}

void TSubOper_Towary::Refresh()
{
    BindDataSet(m_dataSet);
    m_caption = captionOf(m_dataSet, false);
}

// Joins what the last Refresh stored, for example: Do magazynu "A" (-> 2).
QString TSubOper_Towary::GetCaption() { return m_caption + u" ("_s + m_short + u')'; }

bool TSubOper_Towary::IsApplicable(TDataSet *DataSet) { return StockDirectionOf(DataSet) != sdNone; }

// Works on a temporary part, so no existing part's short caption is overwritten. Its own caption
// is empty, so a kind without a movement gives an empty text.
QString TSubOper_Towary::MovementCaptionOf(TDataSet *DataSet, const QString &From, const QString &To)
{
    TSubOper_Towary t;
    t.FieldFrom = From;
    t.FieldTo = To;
    return t.captionOf(DataSet, true);
}

// The guid must not be in the index yet; otherwise it would stay listed under its former goods as
// well. PositionPosted removes it first for this reason.
void TSubOper_Towary::addToIndex(const QString &guid, const QString &idnTowr)
{
    m_goodsOf.insert(guid, idnTowr);
    QSet<QString> &holders = m_positionsOf[idnTowr];
    holders.insert(guid);
    // m_repeated counts goods held by two or more positions, not the surplus positions. Goods 5 on
    // A and B make it 1, and a third position C leaves it at 1.
    if (holders.size() == 2)
        ++m_repeated;
}

void TSubOper_Towary::PositionDeleted(const QString &Guid)
{
    if (!m_indexBuilt)
        return;
    const auto it = m_goodsOf.constFind(Guid);
    if (it == m_goodsOf.constEnd())
        return;
    QSet<QString> &holders = m_positionsOf[*it];
    // Mirrors addToIndex and must look at the size before the removal: going from 3 holders to 2
    // the goods are still repeated, going from 2 to 1 they no longer are.
    if (holders.size() == 2)
        --m_repeated;
    holders.remove(Guid);
    if (holders.isEmpty())
        m_positionsOf.remove(*it);
    // Erased last, because the iterator supplies the goods' key used above.
    m_goodsOf.erase(it);
}

void TSubOper_Towary::PositionPosted(const QString &Guid, const QString &IdnTowr)
{
    // Before the index is built there is nothing to update, as CheckUniqueTowar reads the rows
    // itself when it first needs them.
    if (!m_indexBuilt)
        return;
    PositionDeleted(Guid);
    addToIndex(Guid, IdnTowr);
}

// Makes the next CheckUniqueTowar read the positions again. Needed when the rows change without
// PositionPosted or PositionDeleted being told.
void TSubOper_Towary::ResetGoodsIndex()
{
    m_indexBuilt = false;
    m_goodsOf.clear();
    m_positionsOf.clear();
    m_repeated = 0;
}

// Tells whether no goods appear on two positions, counting the record being edited with its new
// goods. Positions must not be null. Warn only adds the message; the result is the same without
// it.
bool TSubOper_Towary::CheckUniqueTowar(TDataSet *Positions, bool Warn)
{
    TField *guid = Positions->FieldByName(u"GUID"_s);
    TField *goods = Positions->FieldByName(u"idnTowr"_s);
    const bool editing = Positions->State() == dsEdit || Positions->State() == dsInsert;
    if (!m_indexBuilt) {
        // The stored rows, read through a clone so that the record being
        // edited counts with its stored value here and its new one below.
        TClientDataSet rows;
        TClientDataSet *source = qobject_cast<TClientDataSet *>(Positions);
        if (source) {
            rows.CloneCursor(source, true);
            TField *g = rows.FieldByName(u"GUID"_s);
            TField *t = rows.FieldByName(u"idnTowr"_s);
            for (rows.First(); !rows.Eof(); rows.Next())
                addToIndex(g->AsString(), t->AsString());
        } else if (!editing) {
            // This pass moves the dataset's own cursor, so the bookmark brings it back to the row
            // it stood on.
            const TBookmark here = Positions->GetBookmark();
            for (Positions->First(); !Positions->Eof(); Positions->Next())
                addToIndex(guid->AsString(), goods->AsString());
            if (here.IsValid())
                Positions->GotoBookmark(here);
        }
        // Set before the trial below, because PositionPosted and PositionDeleted do nothing while
        // it is false. The loops above call addToIndex directly for the same reason.
        m_indexBuilt = true;
    }
    bool unique = m_repeated == 0;
    if (editing) {
        // The edited record with its new goods, tried on the index and taken back.
        const QString key = guid->AsString();
        const auto was = m_goodsOf.constFind(key);
        const bool stored = was != m_goodsOf.constEnd();
        // Copied now, since PositionPosted erases the entry that the iterator points to.
        const QString old = stored ? *was : QString();
        // With A holding goods 5 and B holding 7, changing B to 5 raises m_repeated from 0 to 1
        // and the check fails. B is then put back to 7 and the count returns to 0, so a cancelled
        // edit leaves no trace.
        PositionPosted(key, goods->AsString());
        unique = m_repeated == 0;
        if (stored)
            PositionPosted(key, old);
        else
            PositionDeleted(key);
    }
    if (!unique && Warn)
        ScreenWarning(RepeatedGoodsMessage);
    return unique;
}

// ---------------------------------------------------------------- TSubOper_VAT_

bool TSubOper_VAT_::IsApplicable(TDataSet *DataSet) { return StockDirectionOf(DataSet) != sdNone; }

void TSubOper_VAT_::RecalcVatTable(bool Apply, bool FromCorrection, bool Run, bool RecountImports)
{
    const int kind = GetRodzaj();
    bool ask = Apply && (GrupaOfRodzaj(kind) == kgZT || kind == 75);
    if (RecountImports && (kind == 62 || kind == 81)) {
        TField *brutto = m_dataSet ? m_dataSet->FindField(u"Brutto"_s) : nullptr;
        // For kinds 62 and 81 a gross value already present is kept: with 100.00 and no Force the
        // table stays untouched. With Force, or a gross of zero, it is recounted with ask off.
        if (!Force && brutto && brutto->AsCurrency().Raw() != 0)
            return;
        ask = false;
    }
    if (Run && VatShell)
        VatShell->RecalcFromPositions(Apply, FromCorrection, ask);
}

void TSubOper_VAT_::ClearVatTable()
{
    if (VatShell)
        VatShell->ClearComputed();
}

void TSubOper_VAT_::BindDataSets(TDataSet *Header, TDataSet *Positions, TDataSet *Before, TDataSet *Corrected,
                                 TDataSet *Bylo)
{
    // A null Header makes this part fall back on the shell's dataset, while VatShell receives the
    // null as given.
    BindDataSet(Header);
    if (VatShell)
        VatShell->BindDataSets(Header, Positions, Before, Corrected, Bylo);
}

// ---------------------------------------------------------------- shells

TShellOperacjePersistant_::TShellOperacjePersistant_(TComponent *owner) : TDBAppShellModify(owner) {}

void TShellOperacjePersistant_::ResetInitialState()
{
    // The hook runs while the shell still has its former state, before the base class resets it.
    BeforeResetInitialState();
    TDBAppShellModify::ResetInitialState();
}

TShellOperacjePersistant::TShellOperacjePersistant(TComponent *owner) : TShellOperacjePersistant_(owner) {}

// The parts hold a pointer to this shell, so they are freed here, before its members and base
// class go.
TShellOperacjePersistant::~TShellOperacjePersistant() { FreeSubObjects(); }

// Kept out of the constructor, where a virtual call would not reach a derived class's override.
// The parts do not exist until this has run.
void TShellOperacjePersistant::AfterConstruction() { CreateSubObjects(); }

template <typename T>
void TShellOperacjePersistant::adopt(std::unique_ptr<T> &slot, std::unique_ptr<T> sub)
{
    // Destroys the part the slot held before. A null sub leaves the slot empty, so users of a part
    // must allow for its absence.
    slot = std::move(sub);
    if (slot) {
        // Initialize runs before the part knows its shell, so it cannot rely on the shell's
        // dataset. A false from SetShell is ignored, as GetRodzaj binds again at each call.
        slot->Initialize();
        slot->SetShell(this);
    }
}

// Each part is in its slot before the next one is created, so a later factory can find the earlier
// parts but not the reverse.
void TShellOperacjePersistant::CreateSubObjects()
{
    adopt(m_operacje, CreateSubOperacje());
    adopt(m_pozycje, CreateSubPozycje());
    adopt(m_kontrah, CreateSubKontrah());
    adopt(m_rozrachunki, CreateSubRozrachunki());
    adopt(m_towary, CreateSubTowary());
    adopt(m_vat, CreateSubVAT());
}

// Resetting an empty slot does nothing, so a second call is harmless. The positions part goes
// last, after the parts that may still refer to it.
void TShellOperacjePersistant::FreeSubObjects()
{
    m_kontrah.reset();
    m_operacje.reset();
    m_rozrachunki.reset();
    m_towary.reset();
    m_vat.reset();
    m_pozycje.reset();
}
