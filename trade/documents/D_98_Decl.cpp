/*
 * Serves the operation kinds to the rest of the program: as tree lists, as filtered or cloned
 * operdoc rows, and as document numbers. The constructor brings the kinds in line with the server
 * when connected, then loads sort modes and document settings. A group number is both an index
 * into KindGroups and a bit in TGroupSet. Tree items carry their group or kind in Qt::UserRole,
 * which SelectKindItem and ItemNumber read back. Numbering runs from DrawInternalNumber through
 * FormatSampleNumber to NextNumber, while m_operdoc is opened only when a copy or clone first
 * needs it.
 */
#include "trade/documents/D_98_Decl.h"

#include "trade/documents/NumDokSupport.h"
#include "trade/documents/OPNGInfo.h"
#include "trade/documents/OperKinds.h"
#include "trade/documents/OperKindsSync.h"

#include "appmodules/ModuleClasses.h"
#include "connection/ConnectSupport.h"
#include "connection/WorkConnection.h"
#include "core/DateTime.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "core/Exceptions.h"
#include "settings/RegKelt.h"

#include <QDate>
#include <array>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

constexpr int ImageCount = 16;
// Pictures 0 to 14 belong to the groups of those numbers; the last one, 15, is shared by the
// kinds.
constexpr int KindImage = ImageCount - 1;
constexpr int SortSettingMaxLength = 43;

// A small badge per group: its two-letter code on a colour of its own.
QIcon groupBadge(int index)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Spreads the hues round the colour circle starting at 200: index 1 gives 22 + 200 = 222,
    // index 8 gives 180 + 200 = 380, which wraps to 20.
    const QColor colour = QColor::fromHsv((index * 360 / ImageCount + 200) % 360, 150, 200);
    p.setBrush(colour);
    p.setPen(colour.darker(140));
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    // The shared kind picture, and an index past the last group, get the letter R.
    const QString code = index < KindGroupCount && index != KindImage ? KindGroups()[size_t(index)].Code : u"R"_s;
    QFont font = p.font();
    font.setPixelSize(code.size() > 1 ? 7 : 10);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, code);
    return QIcon(pixmap);
}

int currentRow(QTreeWidget *view)
{
    QTreeWidgetItem *item = view->currentItem();
    return item ? view->indexOfTopLevelItem(item) : -1;
}

void selectRow(QTreeWidget *view, int row)
{
    if (view->topLevelItemCount() == 0)
        return;
    // A row out of range falls back to the first, which covers the -1 of currentRow as well as a
    // list that has become shorter.
    if (row < 0 || row >= view->topLevelItemCount())
        row = 0;
    QTreeWidgetItem *item = view->topLevelItem(row);
    view->setCurrentItem(item);
    item->setSelected(true);
    view->scrollToItem(item);
}

}   // namespace

// ------------------------------------------------------------------ TOpTypFiltr

TOpTypFiltr::TOpTypFiltr(TDataSet *DataSet_, TGroupSet Groups)
    : DataSet(DataSet_), RegisterGroups(Groups), GivenGroups(Groups)
{
}

void TOpTypFiltr::FilterRecord(TDataSet *Record, bool &Accept) const
{
    const int kind = Record->FieldByName(u"rodzaj"_s)->AsInteger();
    switch (Mode) {
    case fmAll: Accept = true; break;
    case fmGroups: {
        const int group = GrupaOfRodzaj(kind);
        // The range test must come before the shift, which is undefined for a negative count or
        // one of 32 and more. Group 3, for example, tests bit value 8.
        Accept = group >= 0 && group < 32 && (FilterGroups & (1u << group)) != 0;
        break;
    }
    default: Accept = kind == Kind; break;
    }
}

void KindGroupFilter(TDataSet *DataSet, TGroupSet Groups, bool &Accept)
{
    // A kind switched off by valid = 0 is refused whatever its group; TOpTypFiltr::FilterRecord
    // does not look at that field.
    if (DataSet->FieldByName(u"valid"_s)->AsInteger() == 0) {
        Accept = false;
        return;
    }
    const int group = GrupaOfRodzaj(DataSet->FieldByName(u"rodzaj"_s)->AsInteger());
    Accept = group >= 0 && group < 32 && (Groups & (1u << group)) != 0;
}

void KindGroupFilterOf(TDataSet *DataSet, const TOpTypFiltr *Filter, bool &Accept)
{
    // Without a filter object every record passes, those with valid = 0 included. With one, only
    // its RegisterGroups count, not its Mode or FilterGroups.
    if (!Filter) {
        Accept = true;
        return;
    }
    KindGroupFilter(DataSet, Filter->RegisterGroups, Accept);
}

// ------------------------------------------------------------------ TD98_Decl

TD98_Decl::TD98_Decl(TComponent *Owner) : TDataModule(Owner), m_operdoc(std::make_unique<TJSQLClientDataSet>())
{
    setObjectName(u"D98_Decl"_s);
    m_operdoc->setObjectName(u"cdsOperdoc"_s);
    m_operdoc->SetCommandText(u"SELECT * FROM operdoc order by grupa, rodzaj"_s);
    m_operdoc->OnNewRecord = &TD98_Decl::cdsOperdocNewRecord;
    // Without a connection (a window opened on its own in a test) there is
    // nothing to bring in line; the built-in kinds and default settings stay.
    if (ConnectSupport())
        SyncKinds();
    LoadSortModes();
    OPNGInfo().LoadDocumentSettings(RegKelt());
}

TD98_Decl::~TD98_Decl() = default;

int TD98_Decl::SyncKinds() { return SyncOperKinds(ConnectSupport(), skfDataModule); }

void TD98_Decl::LoadSortModes()
{
    IRegKelt *store = RegKelt();
    if (!store)
        return;
    std::array<int, 18> &modes = TNumDokSupport::PositionSortModes();
    // Bounded by both the number of groups and the size of the array, so a change to either cannot
    // run past the end.
    for (int group = 0; group < KindGroupCount && group < int(modes.size()); ++group) {
        // The cut applies to the whole key: the prefix takes 13 characters, leaving 30 for the
        // group's name. Code that writes these settings has to cut the same way for a long name to
        // be found.
        const QString key = (u"Sortowanie - "_s + KindGroups()[size_t(group)].Name).left(SortSettingMaxLength);
        // The mode already in the array is passed as the default.
        modes[size_t(group)] = store->ReadInteger(key, modes[size_t(group)], TOPNGInfo::SettingsPath);
    }
}

const QList<QIcon> &TD98_Decl::Images()
{
    // Made once and kept to the end of the process: pictures must not be
    // freed after the application object is gone.
    static auto *images = new QList<QIcon>;
    // Pixmaps need a QGuiApplication. Without one the list stays empty and a later call tries
    // again, so callers compare their index with the size before taking a picture.
    if (images->isEmpty() && qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        for (int i = 0; i < ImageCount; ++i)
            *images << groupBadge(i);
    return *images;
}

void TD98_Decl::FillGroupList(QTreeWidget *View, TGroupSet Groups)
{
    View->setUpdatesEnabled(false);
    View->clear();
    const QList<QIcon> &images = Images();
    for (int group = 0; group < KindGroupCount; ++group) {
        if ((Groups & (1u << group)) == 0)
            continue;
        auto *item = new QTreeWidgetItem(View, QStringList{KindGroups()[size_t(group)].Name});
        // Row and group numbers differ once a group is skipped: with groups 0 and 2 wanted, row 1
        // carries 2.
        item->setData(0, Qt::UserRole, group);
        // Groups 16 and 17 have no picture of their own.
        if (group < KindImage && group < images.size())
            item->setIcon(0, images[group]);
    }
    View->setUpdatesEnabled(true);
}

void TD98_Decl::fillKinds(QTreeWidget *View, const std::function<bool(int)> &Wanted)
{
    // Read before clear() drops the current item. The position is kept, not the kind: after row 4
    // of a longer list, a new list of three rows selects row 0.
    const int previous = currentRow(View);
    View->setUpdatesEnabled(false);
    View->clear();
    const QList<QIcon> &images = Images();
    for (int kind = 0; kind < OperKindCount; ++kind) {
        const TOperKind &k = OperKinds()[size_t(kind)];
        if (!k.valid || !Wanted(kind))
            continue;
        auto *item = new QTreeWidgetItem(View, QStringList{k.opis, k.nazwa});
        item->setData(0, Qt::UserRole, kind);
        if (KindImage < images.size())
            item->setIcon(0, images[KindImage]);
    }
    View->setUpdatesEnabled(true);
    selectRow(View, previous);
}

void TD98_Decl::FillKindList(QTreeWidget *View, int Group)
{
    fillKinds(View, [Group](int kind) { return GrupaOfRodzaj(kind) == Group; });
}

void TD98_Decl::FillKindListOfSet(QTreeWidget *View, const TKindSet &Kinds)
{
    fillKinds(View, [&Kinds](int kind) { return Kinds.test(size_t(kind)); });
}

void TD98_Decl::SelectKindItem(QTreeWidget *View, int Kind)
{
    for (int row = 0; row < View->topLevelItemCount(); ++row)
        if (View->topLevelItem(row)->data(0, Qt::UserRole).toInt() == Kind) {
            selectRow(View, row);
            return;
        }
    // A kind that is not in the list selects the first row.
    selectRow(View, 0);
}

int TD98_Decl::ItemNumber(QTreeWidget *View)
{
    QTreeWidgetItem *item = View ? View->currentItem() : nullptr;
    // -1 stands for no view or no current item, as 0 can be a real group or kind.
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

int TD98_Decl::NextNumber(int Kind, int Warehouse, bool Lock, bool Internal)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        throw EDatabaseError(u"Brak połączenia z bazą danych"_s);
    TParams p;
    p.CreateParam(ftInteger, u"k"_s).SetValue(Kind);
    // A column name cannot be a bound parameter, so it is put into the text from these two
    // literals; the kind itself is bound.
    const QString column = Internal ? u"wspolna_wewn"_s : u"wspolna"_s;
    int shared = 0;
    work->GetInteger(u"SELECT %1 FROM operdoc WHERE rodzaj = :k"_s.arg(column), column, shared, &p);
    // A kind with a shared series uses the counter of warehouse 1 for every warehouse: warehouse 7
    // draws from 1 when the flag is set and from 7 when it is 0.
    return TNumDokSupport::DrawCounter(Internal ? u"numwewn"_s : u"numdok"_s, Kind, shared != 0 ? 1 : Warehouse, Lock);
}

void TD98_Decl::FormatSampleNumber(int &Counter, int Kind, int Warehouse, int, int Year, int Month, bool Lock,
                                   bool Internal, QString &Text)
{
    // Counter is output only; its incoming value is overwritten. The draw comes before the mask is
    // looked up, so a kind without an entry has drawn its counter too and goes on with an empty
    // mask.
    Counter = NextNumber(Kind, Warehouse, Lock, Internal);
    const TOperKind *k = OperKindOf(Kind);
    const QString mask = k ? (Internal ? k->mask_wewn : k->mask) : QString();
    TNumberMaskValues values;
    values.Magazyn = Warehouse;
    values.A = u"aaa"_s;
    Text = TNumDokSupport::ExpandMask(mask, Counter, Year, Month, values);
}

int TD98_Decl::DrawInternalNumber(TField *NumberField, const QString &Table, int Kind, int Warehouse, int Ignored,
                                  const QString &KeyField, bool Lock, bool)
{
    const int group = GrupaOfRodzaj(Kind);
    // Only these four groups are numbered here; any other returns -1 with no counter drawn.
    if (group != kgST && group != kgZT && group != kgZP && group != kgUM)
        return -1;
    // A document that already has its number must not use up another one, so this test precedes
    // the draw. The field's dataset is needed later for the key value.
    if (!NumberField || !NumberField->DataSet() || !NumberField->AsString().isEmpty())
        return -1;
    const QDate today = DateTimeToQDate(Date());
    int counter = -1;
    QString text;
    FormatSampleNumber(counter, Kind, Warehouse, Ignored, today.year(), today.month(), Lock, true, text);
    // The text goes to Table under the row's key; NumberField itself is not assigned here.
    TNumDokSupport::WriteNumberIfEmpty(Table, KeyField, NumberField->FieldName(),
                                       NumberField->DataSet()->FieldByName(KeyField)->AsString(), text);
    return counter;
}

void TD98_Decl::cdsOperdocNewRecord(TDataSet *DataSet)
{
    DataSet->FieldByName(u"DocFinPrintDupl"_s)->SetAsInteger(1);
    DataSet->FieldByName(u"DocMagPrintDupl"_s)->SetAsInteger(1);
}

void TD98_Decl::openOperdoc()
{
    if (m_operdoc->Active())
        return;
    // The connection is attached at first opening, since the module can be constructed without
    // one; a connection set earlier is kept.
    if (!m_operdoc->SQLConnection())
        m_operdoc->SetSQLConnection(WorkConnection());
    m_operdoc->Open();
}

void TD98_Decl::CopyOperdoc(TClientDataSet *DataSet, TGroupSet Groups)
{
    openOperdoc();
    DataSet->SetData(m_operdoc->Data());
    DataSet->Open();
    DataSet->First();
    while (!DataSet->Eof()) {
        bool accept = true;
        KindGroupFilter(DataSet, Groups, accept);
        // Delete leaves the cursor on the following row, so Next is called only for a kept one.
        // With rows A, B, C and B refused, Delete lands on C; a further Next would skip C
        // unchecked.
        if (accept)
            DataSet->Next();
        else
            DataSet->Delete();
    }
    DataSet->First();
}

void TD98_Decl::CloneOperdoc(TClientDataSet *DataSet)
{
    openOperdoc();
    // The clone has its own cursor over the rows of m_operdoc, unlike the separate data of
    // CopyOperdoc, so it is to be narrowed by a filter and not by deleting rows.
    DataSet->CloneCursor(m_operdoc.get(), true, false);
    DataSet->SetFiltered(true);
}

TD98_Decl *D98_Decl() { return ModuleReference<TD98_Decl>(u"D98_Decl"_s); }
