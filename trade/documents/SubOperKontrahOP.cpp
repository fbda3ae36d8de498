/*
 * Carries a newly chosen counterparty from its card into the document header, or refuses it.
 * KontrGUIDChange is the entry point: it takes the running flag, binds the field's value into
 * CardSQL and hands the row to ApplyKontrahToHeader. That method checks blocked sales and then the
 * credit limits, and fills the header only if Accepted is still true afterwards. The running flag
 * is shared by the whole program, while Refused, Accepted and m_klasaRabatowa stay on the object
 * as the outcome. The helpers read absent card columns as empty or 0 and skip absent header
 * fields.
 */
#include "trade/documents/SubOperKontrahOP.h"

#include "trade/documents/DocumentSettings.h"
#include "trade/documents/INgPoCOM.h"
#include "trade/documents/KontrahLimits.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/ScreenApplication.h"

#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

// One flag for all instances: while it is set, a change started by a write to the header returns
// at once instead of reading the card again.
bool &subChangeRunning()
{
    static bool running = false;
    return running;
}

// Writes a header field where the header has it.
void putField(TDataSet *ds, const QString &name, const Variant &value)
{
    if (TField *f = ds->FindField(name))
        f->SetValue(value);
}

// Leaves an edit or insert already under way untouched, so values entered in it are kept.
void editHeader(TDataSet *ds)
{
    if (ds->State() != dsEdit && ds->State() != dsInsert)
        ds->Edit();
}

QString cardText(TDataSet *card, const QString &name)
{
    TField *f = card->FindField(name);
    return f ? f->AsString() : QString();
}

// A missing column and a null both give 0, so an absent Blokujsprzedaz counts as not blocked.
int cardInt(TDataSet *card, const QString &name)
{
    TField *f = card->FindField(name);
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

// Street, then the postal code with the town.
QString cardAddress(TDataSet *card)
{
    const QString street = cardText(card, u"Ulica"_s).trimmed();
    // The outer trim drops the separating space when either part is empty. "Polna 5", "00-001" and
    // "Warszawa" give "Polna 5, 00-001 Warszawa"; without a postal code the result is "Polna 5,
    // Warszawa".
    const QString town =
        (cardText(card, u"ZipCode"_s).trimmed() + u' ' + cardText(card, u"NazwaMiasta"_s).trimmed()).trimmed();
    if (street.isEmpty())
        return town;
    return town.isEmpty() ? street : street + u", "_s + town;
}

// The related-party flag "TP" in a ";"-separated list.
QString withRelatedFlag(QString flags, bool related)
{
    const QStringList parts = flags.split(u';', Qt::SkipEmptyParts);
    // Adding is idempotent: "A;B" becomes "A;B;TP", an empty list becomes "TP", and a list that
    // already has the entry comes back as it was.
    if (related)
        return parts.contains(u"TP"_s) ? flags : (flags.isEmpty() ? u"TP"_s : flags + u";TP"_s);
    flags.remove(u"TP;"_s);
    flags.remove(u"TP"_s);
    return flags;
}

}   // namespace

bool &KontrGUIDChangeRunning()
{
    static bool running = false;
    return running;
}

QString TSubOper_KontrahOP::CardSQL()
{
    // The LEFT JOIN keeps the card even if its payment method is not found; platne_pozniej is then
    // 1, because the condition is null. It is 0 only for a method of kind 0 or 2 with 0 days.
    // ApplyKontrahToHeader looks the columns up by name, so one dropped here would quietly read as
    // 0 or empty there.
    return u"SELECT k.idn, k.GUID, Ulica, ZipCode, NazwaMiasta, k.Nazwa, kredyt+kredyt_tymczasowy as kredyt, "
           "KlasaRabatowa, Symbol, nip, rabat, klasacenowa, PodzialNip, PlatnikGUID, Upowaznienie, Blokujsprzedaz, "
           "katcol0, katcol1, katcol2, katcol3, katcol4, TypSymbolow, odbierajacy, UwagiNaFV, k.uwagi, "
           "opis_dzialalnosci, spedycja, AkwizytorGUID, sposplat, reprezentant, kontofk, kontofk2, rodzaj2, "
           "k.SplitPayment, k.powiazany, lang_id, idn_tab_kurs, magazyn_akwizytora, k.ugrpGUID, k.numer_na_trasie, "
           "IF(p.rodzaj IN(0, 2) AND p.dni = 0, 0, 1) AS platne_pozniej, k.MK FROM kontrah k LEFT JOIN platnosc p "
           "ON k.sposplat = p.idn WHERE k.GUID = :guid"_s;
}

bool TSubOper_KontrahOP::KontrGUIDChange(TField *Sender, TDataSet *Header, bool WriteHeader)
{
    if (subChangeRunning() || !Sender)
        return false;
    subChangeRunning() = true;
    Refused = false;
    // The key is read before the card is applied, because a refusal for blocked sales clears the
    // sender.
    const QString key = Sender->AsString();
    // The guard releases the flag on every exit, also when an exception is thrown; a flag left set
    // would make every later change return false.
    auto done = qScopeGuard([&] {
        if (!Refused)
            KontrGUIDText = key;
        subChangeRunning() = false;
    });
    IConnectSupport *work = ConnectSupport();
    if (!work)
        throw EDatabaseError(u"Brak połączenia z bazą danych"_s);
    TParams p;
    p.CreateParam(ftString, u"guid"_s).SetValue(key);
    auto card = work->OpenQueryOwned(CardSQL(), &p);
    // A key without a card writes nothing and is no refusal, so the result is true.
    if (card && !card->IsEmpty())
        ApplyKontrahToHeader(card.get(), Sender, WriteHeader, Header);
    return !Refused;
}

void TSubOper_KontrahOP::ApplyKontrahToHeader(TDataSet *Card, TField *Sender, bool WriteHeader, TDataSet *Header)
{
    // Accepted starts afresh with each call, but Refused is reset only in KontrGUIDChange. A
    // caller coming here directly with Refused still true would skip the limit check.
    Accepted() = true;
    // Null when the shell is of another type; the symbol type is then not set and the limit check
    // counts as not interactive.
    auto *controller = qobject_cast<TINgPoCOM *>(m_shell);
    const int rodzaj = RodzajOf(Header);
    const int grupa = GrupaOfRodzaj(rodzaj);

    // Blocked sales refuse an issue: the field is cleared.
    if (StockDirectionOfRodzaj(rodzaj) == sdIssue && cardInt(Card, u"Blokujsprzedaz"_s) != 0) {
        ScreenMessage(BlockedText.arg(cardText(Card, u"Nazwa"_s), cardText(Card, u"Symbol"_s)));
        // The dataset must be in edit state before the field can be cleared, and the Post stores
        // the emptied field at once.
        editHeader(Header);
        Sender->Clear();
        Header->Post();
        Accepted() = false;
        Refused = true;
        WriteHeader = false;
    }

    // Limits are checked just for these kinds, and not once paragon_printed is non-zero; a header
    // without that field counts as not printed.
    static const QList<int> limitKinds = {0, 1, 2, 10, 50, 80};
    TField *paragon = Header->FindField(u"paragon_printed"_s);
    if (!Refused && CheckLimits() && limitKinds.contains(rodzaj) && (!paragon || paragon->AsInteger() == 0)) {
        const QString guid = cardText(Card, u"GUID"_s);
        if (!CheckKontrahLimitsGate(guid, QString(), Currency(), cardInt(Card, u"platne_pozniej"_s), false)) {
            Refused = true;
            // An exceeded limit always sets Refused, but Accepted falls only in an interactive
            // session or with RefuseOnLimit. A background or quiet run without it still fills the
            // header, while KontrGUIDChange returns false.
            const bool interactive = controller && !controller->Background && !controller->Quiet;
            if (interactive || RefuseOnLimit())
                Accepted() = false;
        }
        CheckZaliczki(guid);
    }

    const int upowaznienie = cardInt(Card, u"Upowaznienie"_s);
    m_klasaRabatowa = cardInt(Card, u"KlasaRabatowa"_s);
    // Otherwise the text stays empty, and writing it further down clears a value left by the
    // previous counterparty.
    const QString odbierajacy = upowaznienie == 0 && DocSettingBool(u"PrzenosOdbierajacegoZKartyKontrahenta"_s, false)
        ? cardText(Card, u"odbierajacy"_s)
        : QString();
    // A refused counterparty leaves the header as it was.
    if (!WriteHeader || !Accepted())
        return;

    editHeader(Header);
    putField(Header, u"kontridn"_s, cardInt(Card, u"idn"_s));
    putField(Header, u"kontrklasacenowa"_s, cardInt(Card, u"klasacenowa"_s));
    if (Header->FindField(u"Przeliczenie_B_N"_s) &&
        DocSettingBool(u"Przeliczenie_B_N_z_klasy_cen"_s, false, u"E_Sprzedaz"_s)) {
        TParams p;
        p.CreateParam(ftInteger, u"k"_s).SetValue(cardInt(Card, u"klasacenowa"_s));
        // Stays 0 if there is no connection to read the price class from.
        int gross = 0;
        if (IConnectSupport *work = ConnectSupport())
            work->GetInteger(u"SELECT czy_ceny_brt FROM klasycen WHERE idn = :k"_s, u"czy_ceny_brt"_s, gross, &p);
        putField(Header, u"Przeliczenie_B_N"_s, gross);
    }
    // Copied as a variant, since cardInt would lose the fraction of a discount such as 2.5.
    if (TField *rabat = Card->FindField(u"rabat"_s))
        putField(Header, u"kontrrabat"_s, rabat->AsVariant());
    putField(Header, u"idn_tab_kurs"_s, cardInt(Card, u"idn_tab_kurs"_s));
    // A card without a name leaves this whole group of header fields as it was.
    if (!cardText(Card, u"Nazwa"_s).isEmpty()) {
        putField(Header, u"kontrnazwa"_s, cardText(Card, u"Nazwa"_s));
        putField(Header, u"kontradres"_s, cardAddress(Card));
        putField(Header, u"kontrnip"_s, cardText(Card, u"nip"_s));
        putField(Header, u"kontrpodzialnip"_s, cardText(Card, u"PodzialNip"_s));
        putField(Header, u"kontrupowaznienie"_s, upowaznienie);
        putField(Header, u"spedycja"_s, cardText(Card, u"spedycja"_s));
    }
    putField(Header, u"odbierajacy"_s, odbierajacy);
    if (!cardText(Card, u"lang_id"_s).isEmpty())
        putField(Header, u"lang_id"_s, cardText(Card, u"lang_id"_s));
    if (controller)
        controller->SetTypSymbolow(cardInt(Card, u"TypSymbolow"_s));
    if (!cardText(Card, u"AkwizytorGUID"_s).isEmpty())
        putField(Header, u"AkwizytorGUID"_s, cardText(Card, u"AkwizytorGUID"_s));
    if (DocSettingBool(u"Przepisz_katcol_kontrah_do_opng"_s, true))
        for (int n = 0; n < 5; ++n)
            putField(Header, u"KatCol%1"_s.arg(n), cardInt(Card, u"katcol%1"_s.arg(n)));
    const bool purchase = grupa == kgZT || grupa == 4;
    // The setting matters for purchases alone; other documents take the card's payment method
    // regardless.
    if (!purchase || DocSettingBool(u"Zakup_inicjuj_sposob_platnosci_z_karty_kontrah"_s, true, u"Edit"_s))
        putField(Header, u"sposobplatn"_s, cardInt(Card, u"sposplat"_s));
    if ((grupa == kgST || purchase) && Card->FindField(u"SplitPayment"_s))
        putField(Header, u"split_payment"_s, cardInt(Card, u"SplitPayment"_s));
    putField(Header, u"PlatnikGUID"_s, cardText(Card, u"PlatnikGUID"_s));
    putField(Header, u"kontrsymbol"_s, cardText(Card, u"Symbol"_s));
    putField(Header, u"rodzaj2"_s, cardInt(Card, u"rodzaj2"_s));
    const int side = SettlementSideOfRodzaj(rodzaj);
    // The settlement side picks which card account goes into the header's single kontofk; a side
    // outside 1 to 8 leaves the field untouched.
    if (side == 3 || side == 4 || side == 6 || side == 8)
        putField(Header, u"kontofk"_s, cardText(Card, u"kontofk2"_s));
    else if (side == 1 || side == 2 || side == 5 || side == 7)
        putField(Header, u"kontofk"_s, cardText(Card, u"kontofk"_s));
    if (Card->FindField(u"MK"_s) && purchase) {
        TField *typ = Header->FindField(u"jpkTyp"_s);
        // Without MK only a jpkTyp of 1 is put back to 0, so any other value already in the header
        // survives the change.
        if (typ && cardInt(Card, u"MK"_s) != 0)
            typ->SetAsInteger(1);
        else if (typ && typ->AsInteger() == 1)
            typ->SetAsInteger(0);
    }
    if (TField *flags = Header->FindField(u"jpkflags"_s))
        flags->SetAsString(withRelatedFlag(flags->AsString(), cardInt(Card, u"powiazany"_s) != 0));
    if (DocSettingBool(u"przepisz_uwagi_kontrah_do_oper"_s, false)) {
        const QString own = DocSettingBool(u"przepisz_dodatkowe_uwagi_kontrah_do_oper"_s, true)
            ? cardText(Card, u"uwagi"_s)
            : QString();
        const QString onInvoice = cardText(Card, u"UwagiNaFV"_s);
        // The line break is added only between two non-empty texts: "A" and "B" give two lines,
        // "A" and an empty text give "A". If both are empty, the header's remark is cleared.
        putField(Header, u"uwagi"_s,
                 own.isEmpty() || onInvoice.isEmpty() ? own + onInvoice : own + u"\r\n"_s + onInvoice);
    }
    if (DocSettingBool(u"przepisz_ugrpGUID_z_kontrah"_s, false))
        putField(Header, u"ugrpGUID"_s, cardText(Card, u"ugrpGUID"_s));
}
