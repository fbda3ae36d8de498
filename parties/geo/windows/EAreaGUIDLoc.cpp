/*
 * Edits one location of a counterparty together with its address, or the address alone when the
 * object table is kontrah. Init settles which address link the frame works on and keeps its key in
 * LinkGUID: an existing link, one chosen among several, or one it inserts; then it fills the
 * location fields. Apply writes the location row and the address before a single commit and then
 * sets m_applied. DropUnusedLink weighs that flag against LinkCreated, so it has to run after the
 * dialog has ended, which ExecuteAreaGUIDLoc ensures with a scope guard.
 */
#include "parties/geo/windows/EAreaGUIDLoc.h"

#include "parties/geo/C_Geo_Kelt.h"
#include "parties/geo/windows/FRgeo_kelt.h"

#include "parties/commaddr/PartiesLogging_p.h"

#include "connection/ConnectSupport.h"
#include "connection/WorkTransaction.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/DbGuiSupport.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QUuid>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Gives a key of 38 characters: 32 upper case hex digits, four hyphens and the two braces.
QString newGuid() { return QUuid::createUuid().toString(QUuid::WithBraces).toUpper(); }

}   // namespace

TEAreaGUIDLoc::TEAreaGUIDLoc(QWidget *owner) : TEOkCancelDlg(owner)
{
    setObjectName(u"EAreaGUIDLoc"_s);
    SetCaption(Caption);
    // The location beside its address, so the dialog stays low at a large font.
    auto *column = new QHBoxLayout(ContentArea());
    column->setContentsMargins(6, 4, 6, 0);
    PanelLocation = new QWidget(ContentArea());
    PanelLocation->setObjectName(u"PanelLocation"_s);
    auto *form = new QFormLayout(PanelLocation);
    form->setContentsMargins(0, 0, 0, 0);
    CBSymbol = new QComboBox(PanelLocation);
    CBSymbol->setObjectName(u"CBSymbol"_s);
    CBSymbol->setEditable(true);
    form->addRow(u"Symbol:"_s, CBSymbol);
    ENazwa = new QLineEdit(PanelLocation);
    ENazwa->setObjectName(u"ENazwa"_s);
    // The same limit as the cut in Apply, which is still needed there because a name built from
    // the symbol and the address does not pass through this field.
    ENazwa->setMaxLength(150);
    ENazwa->setMinimumWidth(ENazwa->fontMetrics().averageCharWidth() * 20);
    form->addRow(u"Nazwa:"_s, ENazwa);
    CBRewir = new QComboBox(PanelLocation);
    CBRewir->setObjectName(u"CBRewir"_s);
    form->addRow(u"Rewir:"_s, CBRewir);
    // The form made this label itself; it is fetched so that it can be hidden with its box, and
    // may be null if the cast fails.
    LRewir = qobject_cast<QLabel *>(form->labelForField(CBRewir));
    CBRewir->hide();
    if (LRewir)
        LRewir->hide();
    // The parameter rows start hidden, but openLists still fills the fields of an existing
    // location and Apply writes them back, so their values survive a save.
    for (int i = 0; i < 5; ++i) {
        EParams[i] = new QLineEdit(PanelLocation);
        EParams[i]->setObjectName(u"EParam%1"_s.arg(i + 1));
        form->addRow(u"Param.%1:"_s.arg(i + 1), EParams[i]);
        form->setRowVisible(EParams[i], false);
    }
    EInfo = new QLineEdit(PanelLocation);
    EInfo->setObjectName(u"EInfo"_s);
    EInfo->setMaxLength(255);
    form->addRow(u"Info.:"_s, EInfo);
    column->addWidget(PanelLocation, 0, Qt::AlignTop);
    FRAdres = new TFRgeo_kelt(ContentArea());
    FRAdres->setObjectName(u"FRAdres"_s);
    column->addWidget(FRAdres, 1);
    // Without GUI support the answer is false, which Init treats as a cancelled choice.
    ChooseAddress = [](const QString &caption, TDataSet *links) {
        IDbGuiSupport *gui = DbGuiSupport();
        return gui && gui->ChoiceFromDataSet(caption, links, 600, 800);
    };
}

TEAreaGUIDLoc::~TEAreaGUIDLoc() = default;

bool TEAreaGUIDLoc::Init(const QString &KontrGUID_, const QString &LocGUID_, const QString &ObjTable_, bool IsNew_)
{
    KontrGUID = KontrGUID_;
    LocGUID = LocGUID_.isEmpty() ? newGuid() : LocGUID_;
    ObjTable = ObjTable_;
    IsNew = IsNew_;
    IsKontrah = ObjTable.compare(u"kontrah"_s, Qt::CaseInsensitive) == 0;
    // A fresh key is ready before the lookup, so the paths that need a new link can insert it at
    // once; finding an existing link replaces it.
    LinkGUID = newGuid();
    IConnectSupport *work = ConnectSupport();
    bool needLink = IsNew;
    if (!IsNew && work) {
        try {
            TParams p;
            p.CreateParam(ftString, u"o"_s).SetValue(LocGUID);
            p.CreateParam(ftString, u"t"_s).SetValue(ObjTable);
            auto links = work->OpenQueryOwned(
                u" SELECT guid, AdrTyp as Inf, Adres FROM geo_kelt_adr_link WHERE objguid= :o and objTable = :t "
                "Order by length(Adres)"_s,
                &p);
            // A missing result counts as no links and leads to a new one.
            const int count = links ? links->RecordCount() : 0;
            if (count == 0)
                needLink = true;
            else if (count == 1)
                LinkGUID = links->FieldByName(u"guid"_s)->AsString();
            else {
                links->FieldByName(u"guid"_s)->SetVisible(false);
                links->FieldByName(u"Inf"_s)->SetDisplayWidth(50);
                links->FieldByName(u"Adres"_s)->SetDisplayWidth(400);
                // Puts the cursor on the shortest address, the first in the query's order, before
                // the choice opens.
                links->First();
                // Leaves before any link is inserted, so LinkCreated is still false and there is
                // nothing to remove.
                if (!ChooseAddress || !ChooseAddress(ChoiceCaption, links.get()))
                    return false;
                // The choice is handed back as the dataset's current record, so the key is read
                // from wherever the cursor now stands.
                LinkGUID = links->FieldByName(u"guid"_s)->AsString();
            }
        } catch (const std::exception &e) {
            // The dialog goes on with a fresh link.
            qCWarning(lcParties) << "address links of the location:" << e.what();
            needLink = true;
        }
    }
    if (needLink) {
        // The link is inserted before the frame opens it. LinkCreated is set only after the insert
        // returned, so a failed insert is not followed by a removal.
        TShellAdrList::InsertLink(LinkGUID, LocGUID, ObjTable, TFRgeo_kelt::Domestic);
        LinkCreated = true;
    }
    FRAdres->OpenAddress(LinkGUID, needLink, true);
    FRAdres->PrepareEditing();
    PanelLocation->setVisible(!IsKontrah);
    if (!IsKontrah)
        openLists();
    return true;
}

void TEAreaGUIDLoc::openLists()
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return;
    auto kinds =
        work->OpenQueryOwned(u"CALL erp_area_nodes_tools('select.lokalizacje.podtypy', '', '', '', '', '');  "_s);
    CBSymbol->clear();
    if (kinds)
        for (kinds->First(); !kinds->Eof(); kinds->Next())
            CBSymbol->addItem(kinds->FieldByName(u"symbol"_s)->AsString());
    CBRewir->clear();
    // Entry 0 has an empty key and stands for no parent; Apply stores it as ALL.
    CBRewir->addItem(QString(), QString());
    if (auto rewiry = work->OpenQueryOwned(u"select * from v_rewiry"_s))
        for (rewiry->First(); !rewiry->Eof(); rewiry->Next())
            CBRewir->addItem(rewiry->FieldByName(u"SymbolNazwa"_s)->AsString(),
                             rewiry->FieldByName(u"GUID"_s)->AsString());
    // The default for a new location, and also for an existing one whose row is not found; a
    // stored symbol replaces it below. The box is editable, so the text need not be in the list.
    CBSymbol->setCurrentText(NewSymbol);
    if (IsNew)
        return;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(LocGUID);
    auto row = work->OpenQueryOwned(u"select * from erp_area_nodes where GUID = :g and deleted = 0 "_s, &p);
    if (!row || row->IsEmpty())
        return;
    CBSymbol->setCurrentText(row->FieldByName(u"Symbol"_s)->AsString());
    ENazwa->setText(row->FieldByName(u"Nazwa"_s)->AsString());
    for (int i = 0; i < 5; ++i)
        EParams[i]->setText(row->FieldByName(u"param%1"_s.arg(i + 1))->AsString());
    // The info column is optional in the result; without it the field stays as it is.
    if (TField *info = row->FindField(u"info"_s))
        EInfo->setText(info->AsString());
    // findData gives -1 for a parent that is not listed, and qMax turns that into entry 0. A
    // stored ALL that is not in the list therefore shows as empty and is saved as ALL again.
    CBRewir->setCurrentIndex(qMax(0, CBRewir->findData(row->FieldByName(u"ParentGUID"_s)->AsString())));
}

bool TEAreaGUIDLoc::Apply()
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return false;
    TWorkTransaction transaction(*work);
    if (!IsKontrah) {
        QString name = ENazwa->text().trimmed();
        const QString symbol = CBSymbol->currentText().trimmed();
        if (name.isEmpty())
            name = symbol + u" - "_s + FRAdres->Caption;
        TParams p;
        // The statement uses question marks, so the eleven parameters must be created in the order
        // of its columns: key, counterparty, symbol, name, parent, the five params, info.
        p.CreateParam(ftString, u"g"_s).SetValue(LocGUID);
        p.CreateParam(ftString, u"k"_s).SetValue(KontrGUID);
        p.CreateParam(ftString, u"s"_s).SetValue(symbol.left(50));
        p.CreateParam(ftString, u"n"_s).SetValue(name.left(150));
        const QString parent = CBRewir->currentData().toString();
        p.CreateParam(ftString, u"p"_s).SetValue(parent.isEmpty() ? u"ALL"_s : parent);
        for (int i = 0; i < 5; ++i)
            p.CreateParam(ftString, u"p%1"_s.arg(i + 1)).SetValue(EParams[i]->text());
        p.CreateParam(ftString, u"i"_s).SetValue(EInfo->text());
        // One statement serves new and existing locations. When the key exists, only the listed
        // columns are updated; Type and KontrGUID keep their stored values.
        work->ExecuteWithParams(
            u"INSERT INTO erp_area_nodes (GUID, Type, KontrGUID, Symbol, Nazwa, ParentGUID, param1, param2, param3, "
            "param4, param5, info) VALUES (?, 'LOC', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
            "ON DUPLICATE KEY UPDATE Symbol = VALUES(Symbol), Nazwa = VALUES(Nazwa), ParentGUID = VALUES(ParentGUID), "
            "param1 = VALUES(param1), param2 = VALUES(param2), param3 = VALUES(param3), param4 = VALUES(param4), "
            "param5 = VALUES(param5), info = VALUES(info)"_s,
            &p);
    }
    FRAdres->SaveAddress();
    transaction.Commit();
    // Set only after the commit, so an exception on the way leaves it false and a link made for
    // the dialog is still removed.
    m_applied = true;
    return true;
}

bool TEAreaGUIDLoc::ApplyResult() { return Apply(); }

// Nothing is undone here, because removing the link is left to DropUnusedLink.
bool TEAreaGUIDLoc::CancelResult() { return true; }

void TEAreaGUIDLoc::AfterShowModal() {}

void TEAreaGUIDLoc::DropUnusedLink()
{
    // A link made for the dialog goes again unless the dialog was accepted.
    if (LinkCreated && !m_applied) {
        // Cleared before the attempt, so a second call does nothing even if the removal fails.
        LinkCreated = false;
        // This runs from a scope guard, whose destructor must not let an exception out, so a
        // failure is only logged.
        try {
            TShellAdrList::AfterLinkSaved(false, LinkGUID);
        } catch (const std::exception &e) {
            qCWarning(lcParties) << "unused address link:" << e.what();
        }
    }
}

bool ExecuteAreaGUIDLoc(const QString &KontrGUID, const QString &LocGUID, const QString &ObjTable, bool IsNew)
{
    TEAreaGUIDLoc dialog;
    // Declared after the dialog, so it runs before the dialog is destroyed, and before Init, so it
    // also covers a false return or an exception from there.
    const auto drop = qScopeGuard([&dialog] { dialog.DropUnusedLink(); });
    if (!dialog.Init(KontrGUID, LocGUID, ObjTable, IsNew))
        return false;
    return dialog.Execute();
}
