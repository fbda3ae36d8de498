/*
 * Builds the persons window around the persons place's browse shell and passes its commands on to
 * that place, which does the editing. The constructor creates the controls first and binds the
 * shell near its end, because ShellChanged ties the contacts panel to the shell's dataset. The
 * shell's filter is the truth about the current view: the view choice, the caption and the grid
 * follow it. LoadViews copies the shell's counterparty list into the choice and remembers its
 * version, so that repeated calls cost little. Drops go through HandleDrop and DropFiles to a
 * popup whose entries call ImportVCard with the remembered file.
 */
#include "parties/registers/windows/FDBCHR.h"
#include "services/ScreenApplication.h"

#include "parties/persons/windows/EAntropometryczne.h"
#include "parties/registers/windows/FRDetalPim.h"

#include "parties/registers/windows/DBPlacesGrupyHR.h"
#include "parties/registers/windows/DBPlacesHR.h"
#include "parties/registers/windows/DBPlacesKontrahent.h"

#include "parties/persons/D_HR.h"
#include "parties/persons/PersonsLogging_p.h"
#include "parties/persons/ShellEHR.h"
#include "parties/persons/ShellHR.h"
#include "parties/persons/VCard.h"

#include "controls/SplitterInner.h"
#include "grids/F_GridList.h"
#include "grids/GridSearch.h"
#include "grids/JDBGrid.h"
#include "mainwin/PlaceDispatcher.h"
#include "search/JcxLookupComboBox.h"
#include "user/UprawnieniaList.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/ScreenCursor.h"
#include "services/ShellServices.h"
#include "shells/ShellViewsLookupDS.h"
#include "ui/AlignLayout.h"
#include "ui/Panel.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QAbstractListModel>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QProxyStyle>
#include <QToolBar>
#include <QUrl>
#include <QWheelEvent>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

// ApplySecureColumns looks these names up in the dataset and passes over a name it does not find.
// An entry therefore has to stay equal to the dataset's field name, or that column is no longer
// hidden.
const QStringList TFDBCHR::SecureColumns = {u"AZAM_Adres"_s, u"AZAM_kodpocztowy"_s, u"AZAM_miejscowosc"_s,
                                            u"AZAM_Ulica"_s};

namespace {

// The person's and the group's marks of the icon column.
QPixmap registerPersonPixmap(bool group)
{
    // A new QPixmap holds undefined pixels until it is filled; the transparent fill also lets the
    // cell's background show around the figure.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // One figure is 10 pixels wide from x: the head is 5 wide and starts at x + 2.5, which centres
    // it over the body.
    const auto figure = [&p](int x, const QColor &colour) {
        p.setBrush(colour);
        p.drawEllipse(QRectF(x + 2.5, 1, 5, 5));
        p.drawRoundedRect(QRectF(x, 7, 10, 8), 3, 3);
    };
    if (group) {
        // Order matters: the paler figure covers 6 to 16, then the darker one is painted over 0 to
        // 10 and so stands in front where they overlap (6 to 10).
        figure(6, QColor(0x70, 0x90, 0xc0));
        figure(0, QColor(0x30, 0x60, 0xa0));
    } else {
        // From 3 to 13, the middle of the 16 pixels.
        figure(3, QColor(0x30, 0x60, 0xa0));
    }
    return pixmap;
}

// The view choice: its counterparties are read at its first use (the
// drop-down, a key that moves or searches, the wheel), not when the window
// opens. At 100 000 counterparties the list is a statement of its own, and
// while the persons register still reads in the background any statement
// first waits for the register's last row; a user who only looks at the
// persons waits for neither.
class TViewChoiceCombo : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Runs before every use, not just the first, so the function set here has to be cheap when
    // there is nothing to do. It may be left empty.
    std::function<void()> BeforeUse;

    // The list has to be complete before the base class opens it, since the popup takes its size
    // and its rows from the model at that moment.
    void showPopup() override
    {
        use();
        QComboBox::showPopup();
    }

protected:
    // Other keys, such as Tab or Escape, must not read the list: their text is empty or a control
    // character, which isPrint refuses. A letter starts the combo box's search by typing and the
    // space key opens it, so both count as a use.
    void keyPressEvent(QKeyEvent *e) override
    {
        static const int moves[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home,
                                    Qt::Key_End, Qt::Key_F4};
        if (std::find(std::begin(moves), std::end(moves), e->key()) != std::end(moves) ||
            (!e->text().isEmpty() && e->text().at(0).isPrint()))
            use();
        QComboBox::keyPressEvent(e);
    }
    void wheelEvent(QWheelEvent *e) override
    {
        // The wheel steps from the current row, so the full list and its current row are set
        // before the step is taken.
        use();
        QComboBox::wheelEvent(e);
    }

private:
    void use()
    {
        if (BeforeUse)
            BeforeUse();
    }
};

// The view choice drops down a list with a scroll bar, never the style's
// menu-like popup: that one measures the text of every item for its width
// (seconds at 100 000 counterparties) and grows to every item's height.
class TViewChoiceStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *answer = nullptr) const override
    {
        // 0 asks for the plain list popup; every other hint is left to the base style.
        return hint == SH_ComboBox_Popup ? 0 : QProxyStyle::styleHint(hint, option, widget, answer);
    }
};

// The views of the choice: the text shown and the view's value (the item
// data), replaced whole. At 100 000 counterparties adding them one by one to
// the combo box's own model took seconds; a model of two vectors takes one
// reset.
class TViewChoiceModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // Both lists must have the same length: data checks the row against m_texts alone and then
    // reads m_views at that row.
    void Assign(QStringList texts, QStringList views)
    {
        // A reset makes the old indexes invalid, so the caller has to choose the current row
        // again, as LoadViews does at its end.
        beginResetModel();
        m_texts = std::move(texts);
        m_views = std::move(views);
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // A flat list: an item has no children, so a valid parent has no rows.
        return parent.isValid() ? 0 : int(m_texts.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_texts.size())
            return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return m_texts[index.row()];
        // itemData and findData ask for Qt::UserRole unless told otherwise, so the view's value
        // has to be answered under this role.
        if (role == Qt::UserRole)
            return m_views[index.row()];
        return {};
    }

private:
    QStringList m_texts, m_views;
};

}   // namespace

// The controls come first, then the commands and the drawing hooks, and last the shell. Without a
// place or its shell the window stays unbound, and the commands that need a shell test for it.
TFDBCHR::TFDBCHR(TDBPlacesHR *place, QWidget *owner) : TFDBChild(owner), m_place(place)
{
    setObjectName(u"FDBCHR"_s);
    SetSysId(PlaceSysId);
    EnableEditPresents();
    SetTitle(WindowCaption);

    // The view choice.
    // The view choice above the list, where it is always in sight.
    auto *panelWidok = new QWidget(PanelTop);
    panelWidok->setObjectName(u"PanelWidok"_s);
    LabelWidok = new QLabel(u"&Dotyczy kontrahentów:"_s, panelWidok);
    auto *viewChoice = new TViewChoiceCombo(panelWidok);
    // The one call that asks for the whole list whatever the view; Activated asks with false.
    viewChoice->BeforeUse = [this] { LoadViews(true); };
    // The combo box owns the model. LoadViews casts model() to this type without a check, so
    // another model must not be set here.
    viewChoice->setModel(new TViewChoiceModel(viewChoice));
    // The widget keeps a guarded pointer to its style, so the style may
    // be its child.
    auto *viewChoiceStyle = new TViewChoiceStyle();
    viewChoiceStyle->setParent(viewChoice);
    viewChoice->setStyle(viewChoiceStyle);
    // Every row is one line of text: the list does not lay out 100 000 rows
    // one by one.
    if (auto *list = qobject_cast<QListView *>(viewChoice->view()))
        list->setUniformItemSizes(true);
    ComboWidok = viewChoice;
    ComboWidok->setObjectName(u"ComboWidok"_s);
    ComboWidok->setMinimumContentsLength(40);
    // The width comes from the 40 characters set above. A policy that adjusts to the contents
    // would measure the text of every row.
    ComboWidok->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    LabelWidok->setBuddy(ComboWidok);
    auto *widokRow = new QHBoxLayout(panelWidok);
    widokRow->setContentsMargins(4, 2, 4, 2);
    widokRow->addWidget(LabelWidok);
    widokRow->addWidget(ComboWidok);
    widokRow->addStretch(1);
    SetControlAlign(panelWidok, alTop);
    // activated is sent for the user's choice alone; setCurrentIndex in LoadViews does not send
    // it, so filling the choice cannot change the filter.
    connect(ComboWidok, &QComboBox::activated, this, [this](int index) {
        const QString view = ComboWidok->itemData(index).toString();
        // With the module's view lookup at hand the choice goes through it, and an empty view is
        // passed as KontrahFilterAll. Otherwise the filter is set on the window's own shell.
        if (TDHR *hr = DHR(); hr && hr->ViewsLookupHR)
            hr->ViewsLookupHR->SetViewID(view.isEmpty() ? KontrahFilterAll : view);
        else if (auto *shell = dynamic_cast<TShellHR *>(Shell()))
            shell->SetKontrahFilter(view);
        // After the filter, because the caption is worked out from the shell's new state.
        UpdateViewCaption();
        GL->setFocus();
    });

    // The contacts of the current person below the list.
    PanelDetalPim = new QWidget(PanelTop);
    PanelDetalPim->setObjectName(u"FFRDPHR"_s);
    SplitterDetalPim = new TSplitterInner(PanelDetalPim);
    SplitterDetalPim->SetResizeStyle(rsLine);
    SplitterDetalPim->SetInner(true);
    SplitterDetalPim->SetDockPanel(PanelDetalPim);
    SetControlAlign(SplitterDetalPim, alTop);
    FRDetalPim = new TFRDetalPim(PanelDetalPim);
    FRDetalPim->setObjectName(u"FFRDetalPim1"_s);
    FRDetalPim->SetOwnerKind(u"O"_s);
    SetControlAlign(FRDetalPim, alClient);
    PanelDetalPim->resize(PanelDetalPim->width(), DetalPimHeight);
    SetControlAlign(PanelDetalPim, alBottom);
    SetDetailControl(PanelDetalPim);

    // Commands.
    const auto action = [this](const QString &text, const char *name) {
        auto *a = new QAction(text, this);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    ActionNowaGrupaKorespondencji = action(u"Nowa grupa korespondencji"_s, "ActionNowaGrupaKorespondencji");
    ActionNowaGrupaKorespondencji->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G));
    // A shortcut of this context works only while the focus is in a widget that holds the action,
    // hence the addAction on the window: an entry in a menu is not enough.
    ActionNowaGrupaKorespondencji->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(ActionNowaGrupaKorespondencji);
    ActionZaznaczZasob = action(u"Wprowadź jako zasób"_s, "ActionZaznaczZasob");
    ActionOdznaczZasob = action(u"Odznacz zasób"_s, "ActionOdznaczZasob");
    ActionDokumenty = action(u"Dokumenty załączone"_s, "ActionDokumenty");
    ActionDokumenty->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    ActionDokumenty->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(ActionDokumenty);
    ActionWymiaryOsoby = action(u"Wymiary osoby..."_s, "ActionWymiaryOsoby");
    ActionKontrahentOsoby = action(u"Kontrahent osoby..."_s, "ActionKontrahentOsoby");
    // A null key with pemNew asks for a new group. The list is read again only when the place
    // reports that the edit succeeded.
    connect(ActionNowaGrupaKorespondencji, &QAction::triggered, this, [this] {
        if (TDBPlacesGrupyHR *groups = PlaceGrupyHR(); groups && groups->GUI_Edit(Variant::Null(), pemNew, Variant(), 0))
            if (Shell())
                Shell()->Refresh(false);
    });
    // No planner is installed: the resource commands say so.
    for (QAction *a : {ActionZaznaczZasob, ActionOdznaczZasob})
        connect(a, &QAction::triggered, this, [] { ScreenInfo(PlannerMissingMessage); });
    connect(ActionDokumenty, &QAction::triggered, this,
            [] { ScreenInfo(TPlaceDispatcher::NotBuiltMessage(u"Dokumenty załączone"_s)); });
    connect(ActionWymiaryOsoby, &QAction::triggered, this, [this] {
        // The key is read when the command runs, not when the menu is built, so it belongs to the
        // row that is current then; an empty key ends the command.
        const QString key = Shell() ? VarToStr(Shell()->GetKeyValue()) : QString();
        if (key.isEmpty() || !m_place)
            return;
        QString name;
        m_place->GetKeyDisplayText(Variant(key), name);
        ExecuteAntropometryczne(key, name);
    });
    // The person's counterparty in the reduced counterparty card.
    connect(ActionKontrahentOsoby, &QAction::triggered, this, [this] {
        const QString key = Shell() ? VarToStr(Shell()->GetKeyValue()) : QString();
        if (!key.isEmpty() && m_place)
            m_place->GUI_EditPersonKontrah(key);
    });
    MenuDane->addActions({ActionNowaGrupaKorespondencji, ActionWymiaryOsoby, ActionKontrahentOsoby, ActionDokumenty});
    QMenu *persons = new QMenu(u"Osoby..."_s, this);
    persons->addAction(ActionDokumenty);
    QMenu *resources = new QMenu(u"Zasoby"_s, this);
    resources->addActions({ActionZaznaczZasob, ActionOdznaczZasob});
    FGL->PopupMenuGrid->addSeparator();
    FGL->PopupMenuGrid->addAction(ActionNowaGrupaKorespondencji);
    FGL->PopupMenuGrid->addAction(ActionWymiaryOsoby);
    FGL->PopupMenuGrid->addAction(ActionKontrahentOsoby);
    FGL->PopupMenuGrid->addMenu(persons);
    FGL->PopupMenuGrid->addMenu(resources);

    // The popup of a drop.
    PopupDrop = new QMenu(this);
    // The three entries read DroppedFile when they are triggered, so DropFiles has to set it
    // before the popup opens. The flag passed to ImportVCard tells a new person (true) from the
    // current one (false).
    ActionZapiszZalacznik = PopupDrop->addAction(u"Zapisz plik jako załącznik do osoby "_s);
    ActionImportVCFDoOsoby = PopupDrop->addAction(u"Import karty VCF do osoby"_s);
    ActionImportVCFNowaOsoba = PopupDrop->addAction(u"Import karty VCF jako nowa osoba"_s);
    connect(ActionZapiszZalacznik, &QAction::triggered, this, [this] { attachFiles({DroppedFile}); });
    connect(ActionImportVCFDoOsoby, &QAction::triggered, this, [this] { ImportVCard(DroppedFile, false); });
    connect(ActionImportVCFNowaOsoba, &QAction::triggered, this, [this] { ImportVCard(DroppedFile, true); });
    DropTargetEnabled = true;

    // Rows: groups bold with the group mark, persons invisible in HR grey.
    GL->OnGetCellParams = [](TGridList *grid, TField *, QColor &, QFont &font) {
        // In "rodzaj" 0 stands for a group and 1 for a person. FindField gives null where the
        // dataset lacks the column, and the row is then drawn plain.
        TField *kind = grid->DataSet() ? grid->DataSet()->FindField(u"rodzaj"_s) : nullptr;
        if (kind && kind->AsInteger() == 0)
            font.setBold(true);
    };
    GL->OnGetCellTextColor = [](TGridList *grid, TField *, QColor &text) {
        TField *hidden = grid->DataSet() ? grid->DataSet()->FindField(u"niewidoczna_w_HR"_s) : nullptr;
        if (hidden && hidden->AsInteger() != 0)
            text = QColor(Qt::gray);
    };
    GL->SetIndicators(IndicatorBit(ikIndicator) | IndicatorBit(ikPushPin));
    GL->OnNeedGraphicNoData = [](TGridList *grid, int kind, TAlignBmp &align, QPixmap &pixmap) {
        TField *rodzaj = grid->DataSet() ? grid->DataSet()->FindField(u"rodzaj"_s) : nullptr;
        // The hook is asked for other indicator kinds too; returning without a pixmap leaves those
        // alone.
        if (kind != ikPushPin || !rodzaj)
            return;
        // Static, so the two marks are painted once, at the first drawing, when the application
        // that a QPixmap needs already exists.
        static const QPixmap person = registerPersonPixmap(false), group = registerPersonPixmap(true);
        align = abCenter;
        pixmap = rodzaj->AsInteger() == 1 ? person : group;
    };
    // A layout brought in later can make columns visible again, so the hiding is repeated after
    // each change.
    FGL->OnLayoutChanged = [this](TFGridList *) { ApplySecureColumns(); };
    // The assignment below replaces the handler, so the earlier one is kept and called first; the
    // hiding of the secure columns then has the last word.
    auto opened = FGL->OnDataSetOpened;
    FGL->OnDataSetOpened = [this, opened](TFGridList *grid, TDataSet *dataSet) {
        if (opened)
            opened(grid, dataSet);
        ApplySecureColumns();
    };
    FGL->SetStoreKey(u"FDBCHR"_s, 0, false);

    if (m_place && m_place->ShellHR()) {
        SetShell(m_place->ShellHR());
        DS->SetDataSet(Shell()->GetDataSet());
        FGL->DS->SetDataSet(DS->DataSet());
    }
    setupSearch();
}

// The dataset belongs to the place's browse and outlives the window. The contacts panel lets go of
// it here, before the child widgets are destroyed by the base class.
TFDBCHR::~TFDBCHR() { FRDetalPim->SetMaster(nullptr, QString()); }

// The contacts follow the "GUID" of the current person. The base class runs first, so that DS is
// looked at after its own change of shell; a null dataset detaches the panel.
void TFDBCHR::ShellChanged()
{
    TFDBChild::ShellChanged();
    FRDetalPim->SetMaster(DS ? DS->DataSet() : nullptr, u"GUID"_s);
}

// Two sources feed one search box: the incremental search walks the loaded rows by login, nick and
// name, while the similar search runs SimilarSearchSQL in a dataset of its own and so leaves the
// list as it is.
void TFDBCHR::setupSearch()
{
    TGridSearch *search = GL->GridSearch();
    TJcxLookupComboBox *combo = search->Combo();
    TSearchSimilarPersist *params = combo->Params();
    params->IncrementalKeyField = u"GUID"_s;
    params->IncrementalListFields = u"idnuser;nick;NazwiskoImie"_s;
    // The typed text reaches the server as a parameter, never as SQL text.
    auto *similar = new TJSQLClientDataSet(Components());
    similar->SetName(u"cdsSimilarHR"_s);
    if (IConnectSupport *work = ConnectSupport())
        similar->SetSQLConnection(work->GetConnection());
    similar->SetCommandText(SimilarSearchSQL);
    combo->SetSimilarSource(u"OsobaGUID"_s, u"ImionaNazwisko;AdrSearch"_s, QString(), similar);
    params->EventSearch = true;
    // Called with the typed text. A target of another type, or one without a connection, is left
    // untouched and no error is shown.
    params->OnSearch = [](TSearchSimilarPersist *, TClientDataSet *ds, const QString &text) {
        auto *list = dynamic_cast<TJSQLClientDataSet *>(ds);
        if (!list || !list->SQLConnection())
            return;
        // Closed first, then the parameters are built anew, so a search cannot run with the text
        // of the one before. The name "tekst" has to match :tekst in SimilarSearchSQL.
        list->Close();
        list->Params().Clear();
        list->Params().CreateParam(ftString, u"tekst"_s).SetAsString(text);
        list->Open();
    };
    search->SetSearchFieldName(u"GUID"_s);
    search->SetEnabledModes(TGridSearch::ModeClassicBit | TGridSearch::ModeIncrementalBit |
                            TGridSearch::ModeSimilarBit);
    search->SetSearchMode(gsmdFind);
}

// ---------------------------------------------------------------- rights

bool TFDBCHR::CanAdd()
{
    // No user counts as no right. Level 1 is refused and level 2 passes; an administrator passes
    // at any level.
    const IUser *user = CurrentUser();
    if (user && (user->IsAdministrator() || user->GetLevel(RightKey) >= 2))
        return true;
    ScreenError(NewRefused.arg(RightKey));
    return false;
}

// Starts at level 4, so a user of level 2 or 3 can add a person but not change one.
bool TFDBCHR::CanEdit()
{
    const IUser *user = CurrentUser();
    if (user && (user->IsAdministrator() || user->GetLevel(RightKey) >= 4))
        return true;
    ScreenError(EditRefused.arg(RightKey));
    return false;
}

// Starts at level 5: level 4 edits but does not delete.
bool TFDBCHR::CanDelete()
{
    const IUser *user = CurrentUser();
    if (user && (user->IsAdministrator() || user->GetLevel(RightKey) >= 5))
        return true;
    ScreenError(DeleteRefused.arg(RightKey));
    return false;
}

void TFDBCHR::ExecuteNew()
{
    // The right is tested last: the refusal message appears only when the command could otherwise
    // run.
    if (!m_place || !Shell() || !Shell()->GetDataSet() || !CanAdd())
        return;
    m_place->GUI_Edit(Variant::Null(), pemNew, Variant(), 0);
}

void TFDBCHR::ExecuteEdit()
{
    if (!m_place || !Shell() || !Shell()->GetDataSet() || Shell()->IsEmpty() || !CanEdit())
        return;
    m_place->GUI_Edit(Shell()->GetKeyValue(), pemEdit, Variant(), 0);
}

void TFDBCHR::ExecuteDelete()
{
    if (!m_place || !Shell() || !Shell()->GetDataSet() || Shell()->IsEmpty() || !CanDelete())
        return;
    // The shell's follow-up runs only after DeleteSelected reports success, not after a deletion
    // that was given up.
    if (DeleteSelected())
        Shell()->DoAfterRecordAction();
}

// It only hides and never shows a column again, so it can be called repeatedly: on a layout
// change, on opening the dataset and on activation. No user is treated as a user without the
// right, and any level above 0 is enough.
void TFDBCHR::ApplySecureColumns()
{
    const IUser *user = CurrentUser();
    const bool allowed = user && (user->IsAdministrator() || user->GetLevel(SecureDataRight) > 0);
    if (allowed)
        return;
    TDataSet *ds = DS ? DS->DataSet() : nullptr;
    if (!ds)
        return;
    for (const QString &name : SecureColumns)
        if (TField *f = ds->FindField(name))
            f->SetVisible(false);
}

// ---------------------------------------------------------------- views

void TFDBCHR::LoadViews(bool all)
{
    // Works in three steps: have the shell read its list if it is needed, refill the model if it
    // is out of date, then select the row of the shell's view.
    auto *shell = dynamic_cast<TShellHR *>(Shell());
    if (!shell)
        return;
    // An empty filter means the same as KontrahFilterAll, and the row is looked up by that value
    // below.
    const QString view = shell->KontrahFilter().isEmpty() ? KontrahFilterAll : shell->KontrahFilter();
    // A counterparty's view shows that counterparty: only the list has it.
    if (!shell->KontrahList() && (all || (view != KontrahFilterAll && view != KontrahFilterOwnFirm))) {
        const TScreenCursorPush wait;
        shell->BuildKontrahList();
    }
    TClientDataSet *list = shell->KontrahList();
    const bool full = list && list->Active();
    // A refill is due when the list is not there, when the shell has a newer version than the one
    // copied, or when the choice still holds just the two general views. Otherwise only the
    // current row is set, which keeps repeated wheel steps quick.
    if (!full || m_viewsVersion != shell->KontrahListVersion() || !m_viewsFull) {
        QStringList texts, views;
        if (full) {
            const TScreenCursorPush wait;
            // The fields are looked up once, before the loop, and not by name for every row.
            TField *guidField = list->FieldByName(u"GUID"_s);
            TField *symbolField = list->FieldByName(u"Symbol"_s);
            TField *nameField = list->FieldByName(u"Nazwa"_s);
            texts.reserve(list->RecordCount());
            views.reserve(list->RecordCount());
            for (list->First(); !list->Eof(); list->Next()) {
                const QString guid = guidField->AsString();
                const QString symbol = symbolField->AsString();
                // The list can hold the general views as rows of its own; these show their symbol
                // alone, without the dash and the name.
                const bool special = guid == KontrahFilterAll || guid == KontrahFilterOwnFirm;
                // A field's text shares the dataset's block of texts, and a
                // copy made by appending to it would take that block's whole
                // capacity (kilobytes a choice): the text is built anew.
                QString text;
                if (special) {
                    text = symbol.trimmed();
                } else {
                    const QString name = nameField->AsString();
                    // 3 is the length of the separator: the symbol "ABC" with the name "Firma"
                    // needs 3 + 3 + 5 = 11 characters, so the appends do not allocate again.
                    text.reserve(symbol.size() + 3 + name.size());
                    text.append(symbol).append(u" – "_s).append(name);
                }
                texts.append(std::move(text));
                views.append(guid);
            }
            list->First();
        } else {
            texts = QStringList{u"wszyscy"_s, u"z naszej firmy"_s};
            views = QStringList{KontrahFilterAll, KontrahFilterOwnFirm};
        }
        static_cast<TViewChoiceModel *>(ComboWidok->model())->Assign(std::move(texts), std::move(views));
        // Recorded together with the version: the next call compares both to decide whether this
        // copy still stands.
        m_viewsFull = full;
        m_viewsVersion = shell->KontrahListVersion();
    }
    // Row 0 also stands in for a view that is not in the list. With the two general views alone,
    // the own firm's filter gives row 1.
    const int index = ComboWidok->findData(view);
    ComboWidok->setCurrentIndex(index < 0 ? 0 : index);
}

void TFDBCHR::UpdateViewCaption()
{
    auto *shell = dynamic_cast<TShellHR *>(Shell());
    TDBPlacesKontrahent *kontrah = PlaceKontrahent();
    if (!shell || !kontrah)
        return;
    // KontrahGUID goes before the filter. If it is empty, a filter other than the two general
    // values is itself a counterparty's GUID and names the caption; with neither, the plain
    // caption is set.
    QString counterparty = shell->KontrahGUID;
    if (counterparty.isEmpty() && shell->KontrahFilter() != KontrahFilterAll &&
        shell->KontrahFilter() != KontrahFilterOwnFirm)
        counterparty = shell->KontrahFilter();
    if (counterparty.isEmpty()) {
        SetTitle(WindowCaption);
        return;
    }
    QString name;
    kontrah->GetKeyDisplayText(Variant(counterparty), name);
    SetTitle(FilteredCaption.arg(name));
}

// The browse is opened first, since the steps after it read the shell's state. LoadViews(false)
// keeps a mere activation from reading the counterparties while a general view is set, and the
// hiding comes last.
void TFDBCHR::Activated()
{
    TFDBChild::Activated();
    if (TPersistentDataSetBrowseShell *shell = Shell(); shell && !shell->IsActive())
        shell->OpenIfClosed(false);
    UpdateViewCaption();
    LoadViews(false);
    ApplySecureColumns();
}

// ---------------------------------------------------------------- drops

int TFDBCHR::HandleDrop(const QMimeData *dropped, Qt::DropAction, const QPoint &point)
{
    GL->DragOverScroll(point);
    QStringList files;
    // Addresses that are not local files are passed over; a drop made up only of those is treated
    // like one without files.
    if (dropped)
        for (const QUrl &url : dropped->urls())
            if (url.isLocalFile())
                files << url.toLocalFile();
    if (files.isEmpty()) {
        // Text without files: a card pasted as text is not read.
        ScreenQuestion(VCardQuestion, false);
        return 0;
    }
    DropFiles(files);
    return 1;
}

void TFDBCHR::DropFiles(const QStringList &Files)
{
    // The entries are hidden and the remembered file is cleared first, so nothing of an earlier
    // drop carries over.
    ActionZapiszZalacznik->setVisible(false);
    ActionImportVCFDoOsoby->setVisible(false);
    ActionImportVCFNowaOsoba->setVisible(false);
    DroppedFile.clear();
    // With several cards the last one wins: "a.vcf", "b.txt" and "c.VCF" leave c.VCF. The letter
    // case of the extension does not matter.
    for (const QString &file : Files)
        if (QFileInfo(file).suffix().toUpper() == u"VCF"_s)
            DroppedFile = file;
    if (!DroppedFile.isEmpty()) {
        ActionImportVCFDoOsoby->setVisible(true);
        ActionImportVCFNowaOsoba->setVisible(true);
        // popup returns at once and the import starts later from the chosen entry, which is why
        // the file is kept in a member. In a window that is not visible no menu opens, but the
        // file and the entries are set.
        if (isVisible())
            PopupDrop->popup(QCursor::pos());
        return;
    }
    // value(0) gives an empty text for an empty list, where an index would be out of range.
    DroppedFile = Files.value(0);
    attachFiles(Files);
}

void TFDBCHR::attachFiles(const QStringList &Files)
{
    Q_UNUSED(Files)
    activateWindow();
    GL->setFocus();
    // The documents of persons are kept by the documents module, which this
    // version does not hold yet.
    ScreenInfo(TPlaceDispatcher::NotBuiltMessage(u"Dokumenty załączone"_s));
}

// The card is read and confirmed before the edit shell is touched, so a bad file or a "no" leaves
// no edit open. From EditRecord on, a failure while filling or storing cancels the changes.
bool TFDBCHR::ImportVCard(const QString &FileName, bool AsNewPerson)
{
    TDHR *hr = DHR();
    TShellEHR *edit = hr ? hr->ShellEHR : nullptr;
    if (!edit || !Shell() || FileName.isEmpty())
        return false;
    // A new person needs the right to add. The current one needs the right to edit and a row to be
    // there; on an empty list no refusal is shown.
    if (AsNewPerson ? !CanAdd() : (Shell()->IsEmpty() || !CanEdit()))
        return false;
    TVCardRec card;
    QString reason;
    if (!LoadVCardFile(card, FileName, &reason)) {
        ScreenError(reason.isEmpty() ? NotVCardMessage : reason);
        return false;
    }
    if (!ScreenQuestion(ImportVCardQuestion + card.FormattedName, true))
        return false;
    // A null key goes with saInsert; the current row's key goes with saEdit.
    const Variant key = AsNewPerson ? Variant::Null() : Shell()->GetKeyValue();
    edit->EditRecord(key, AsNewPerson ? TPersistentDataSetBrowseShell::saInsert : TPersistentDataSetBrowseShell::saEdit);
    if (edit->Aborted)
        return false;
    // A new person's row is the one the edit shell has just added.
    TDataSet *row = edit->GetDataSet();
    try {
        VCardToPerson(card, row);
    } catch (const Exception &e) {
        // A value the person's fields cannot hold (a name longer than its
        // column): nothing is stored, the field is named.
        edit->CancelChanges();
        ScreenError(e.Message());
        return false;
    }
    // Anything but 0 counts as not stored. The changes are then dropped, so the edit shell does
    // not carry them into its next edit.
    if (edit->ApplyChanges(-1) != 0) {
        edit->CancelChanges();
        return false;
    }
    // Taken from the edit shell after saving, because for a new person the key passed in was null.
    const Variant saved = edit->GetKeyValue();
    if (m_place)
        m_place->RefreshKey(saved);
    ScreenInfo(VCardImportedMessage);
    return true;
}
