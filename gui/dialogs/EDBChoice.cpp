#include "dialogs/EDBChoice.h"

#include "controls/DataSetNavigator.h"
#include "grids/F_GridList.h"

#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "shells/ClientDataSetBrowseShell.h"
#include "shells/PersistentDataSetBrowseShell.h"
#include "ui/Button.h"

#include <QAction>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kindPrint = 1;
constexpr int kindPreview = 2;
constexpr int ScreenMargin = 5;
constexpr int StatusInterval = 100;

QAction *makeAction(QWidget *owner, const QString &text, const QKeySequence &keys)
{
    auto *action = new QAction(text, owner);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    owner->addAction(action);
    return action;
}

bool runChoice(TEDBChoice &dlg, const QString &caption, TPersistentDataSetShell *shell, int width, int height,
               const QIcon &graphic, TChoiceNeedGraphic needGraphic, const QString &initialText)
{
    dlg.InitialSearchText = initialText;
    return dlg.Execute(caption, shell, width, height, graphic, std::move(needGraphic));
}
}   // namespace

TEDBChoice::TEDBChoice(QWidget *owner) : TDialogForm(owner)
{
    setObjectName(QStringLiteral("EDBChoice"));
    SetPosition(poScreenCenter);
    FGL = new TFGridList(this);
    GL = FGL->GL;
    FGL->ReportOwner = this;

    auto *menu = new QMenuBar(this);
    QMenu *file = menu->addMenu(QStringLiteral("&Plik"));
    QMenu *edit = menu->addMenu(QStringLiteral("&Edycja"));
    QMenu *view = menu->addMenu(QStringLiteral("&Widok"));
    ActionPrint = makeAction(this, QStringLiteral("Drukuj"), QKeySequence(Qt::CTRL | Qt::Key_P));
    ActionPreview = makeAction(this, QStringLiteral("Podgląd wydruku"), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_P));
    ActionClose = makeAction(this, QStringLiteral("Zam&knij"), QKeySequence(Qt::ALT | Qt::Key_X));
    ActionDelete = makeAction(this, QStringLiteral("&Usuń"), QKeySequence(Qt::CTRL | Qt::Key_D));
    ActionShowBottomPanel =
        makeAction(this, QStringLiteral("Pokaż dolny panel"), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_D));
    ActionShowBottomPanel->setCheckable(true);
    ActionShowBottomPanel->setChecked(true);
    file->addAction(ActionPrint);
    file->addAction(ActionPreview);
    file->addSeparator();
    file->addAction(ActionClose);
    edit->addAction(ActionDelete);
    edit->addActions({FGL->ActionCheck, FGL->ActionUnCheck, FGL->ActionCheckAll, FGL->ActionUnCheckAll});
    view->addAction(ActionShowBottomPanel);
    view->addActions({FGL->ActionShowAggregates, FGL->ActionRecordWindow, FGL->ActionPulpit});
    SetDeleteAllowed(false);

    m_bottom = new QWidget(this);
    auto *buttons = new QHBoxLayout(m_bottom);
    buttons->setContentsMargins(0, 0, 0, 0);
    AddDataSetNavigator(m_bottom, buttons, [this] { return FGL->GetDataSet(); });
    buttons->addStretch();
    BtnOK = new TButton(QStringLiteral("OK"), mrOk, m_bottom);
    BtnOK->setDefault(true);
    EditButton = new TButton(QStringLiteral("Anuluj"), mrCancel, m_bottom);
    EditButton->SetCancel(true);
    buttons->addWidget(BtnOK);
    buttons->addWidget(EditButton);
    StatusBar = new QStatusBar(this);
    StatusBar->setSizeGripEnabled(false);
    StatusPosition = new QLabel(StatusBar);
    StatusBar->addWidget(StatusPosition, 1);

    auto *column = new QVBoxLayout(this);
    column->setMenuBar(menu);
    column->addWidget(FGL, 1);
    column->addWidget(m_bottom);
    column->addWidget(StatusBar);

    connect(ActionClose, &QAction::triggered, this, [this] { SetModalResult(mrCancel); });
    connect(ActionShowBottomPanel, &QAction::toggled, m_bottom, &QWidget::setVisible);
    connect(ActionPrint, &QAction::triggered, this, [this] { FGL->ExecuteDataReport(Caption(), kindPrint); });
    connect(ActionPreview, &QAction::triggered, this, [this] { FGL->ExecuteDataReport(Caption(), kindPreview); });
    connect(ActionDelete, &QAction::triggered, this, [this] {
        TDataSet *ds = FGL->GetDataSet();
        if (ds && ds->Active() && !ds->IsEmpty())
            ds->Delete();
    });
    // A double click or Enter on a row chooses it (the view reports both as
    // activated; the dialog leaves Enter in a grid to the grid).
    connect(GL, &QAbstractItemView::activated, this, [this] {
        if (!GL->HasOption(dgEditing))
            SetModalResult(mrOk);
    });
    // The position follows the current record while the dialog shows.
    auto *statusTimer = new QTimer(this);
    statusTimer->setInterval(StatusInterval);
    connect(statusTimer, &QTimer::timeout, this, [this] { updateStatus(); });
    statusTimer->start();
    GL->OnNeedGraphic = [this](TGridList *grid, int columnIndex, TAlignBmp &align, QPixmap &picture) {
        if (m_needGraphic)
            m_needGraphic(grid, columnIndex, align, picture);
        else if (columnIndex == 0 && !m_graphic.isNull())
            picture = m_graphic.pixmap(16, 16);
    };
    resize(fontMetrics().averageCharWidth() * 90, fontMetrics().height() * 26);
}

TEDBChoice::~TEDBChoice() = default;

TPersistentDataSetShell *TEDBChoice::GetShell() const { return FGL->Shell(); }

void TEDBChoice::SetShell(TPersistentDataSetShell *shell) { FGL->SetShell(shell); }

bool TEDBChoice::Execute(const QString &caption, TPersistentDataSetShell *shell, int width, int height,
                         const QIcon &graphic, TChoiceNeedGraphic needGraphic, TChoiceCellParams cellParams)
{
    SetShell(shell);
    SetCaption(caption);
    m_needGraphic = std::move(needGraphic);
    m_cellParams = std::move(cellParams);
    if (m_cellParams)
        GL->OnGetCellParams = m_cellParams;
    Prepare(width, height, graphic);
    return ShowModal() == mrOk;
}

void TEDBChoice::Prepare(int width, int height, const QIcon &graphic)
{
    m_graphic = graphic;
    if (!graphic.isNull())
        setWindowIcon(graphic);
    const QRect area = screen() ? screen()->availableGeometry() : QGuiApplication::primaryScreen()->availableGeometry();
    int w = this->width(), h = this->height();
    if (width == -1)
        w = area.width() - ScreenMargin;
    else if (width != 0)
        w = width;
    if (height == -1)
        h = area.height() - ScreenMargin;
    else if (height != 0)
        h = height;
    resize(w, h);
    TPersistentDataSetShell *shell = GetShell();
    if (CheckMarkMode && shell && !shell->CheckFieldName.isEmpty()) {
        FGL->UseChecks = true;
        FGL->SetAllowedIndicators(IndicatorBit(ikRowNumber) | IndicatorBit(ikIndicator) | IndicatorBit(ikCheck));
        FGL->SetIndicator(ikCheck, true);
        FGL->SetIndicator(ikRowNumber, true);
        FGL->SetShowChecks(true);
        GL->SetOption(dgIndicator, true);
    } else {
        GL->SetOption(dgIndicator, false);
    }
    FGL->SetSortOnTitleClick(true);
    FGL->SetIndicator(ikIndicator, false);
    if (auto *browse = dynamic_cast<TClientDataSetBrowseShell *>(shell); browse && !browse->AggLinks().isEmpty())
        GL->SetAggLinkFields(browse->AggLinks());
    const bool printing = shell && shell->AllowPrint;
    ActionPrint->setVisible(printing);
    ActionPreview->setVisible(printing);
    updateStatus();
}

void TEDBChoice::SetEditable(bool on)
{
    GL->SetOption(dgRowSelect, !on);
    GL->SetOption(dgEditing, on);
}

void TEDBChoice::SetDeleteAllowed(bool on, bool dropShortcut)
{
    ActionDelete->setVisible(on);
    ActionDelete->setEnabled(on);
    if (dropShortcut)
        ActionDelete->setShortcut(QKeySequence());
}

void TEDBChoice::showEvent(QShowEvent *event)
{
    TDialogForm::showEvent(event);
    GL->setFocus();
    GL->ReadSortState();
    GL->viewport()->update();
    QTimer::singleShot(0, this, [this] { startInitialSearch(); });
}

void TEDBChoice::startInitialSearch()
{
    QString text = InitialSearchText;
    InitialSearchText.clear();
    if (text == QStringLiteral("'"))
        text.clear();
    if (!text.isEmpty())
        GL->StartSearch(text);
}

void TEDBChoice::updateStatus()
{
    TDataSet *ds = FGL->GetDataSet();
    if (!ds || !ds->Active())
        StatusPosition->clear();
    else
        StatusPosition->setText(QStringLiteral("Pozycja %1 z %2").arg(std::max(ds->RecNo(), 0)).arg(ds->RecordCount()));
}

// ---------------------------------------------------------------- routines

bool ExecuteDBChoice(const QString &caption, TDataSet *dataSet, int width, int height, const QIcon &graphic,
                     TChoiceNeedGraphic needGraphic, const QString &initialText)
{
    TPersistentDataSetBrowseShell shell;
    shell.SetName(QStringLiteral("EDBChoice_ExecuteShell"));
    shell.AllowPrint = true;
    shell.AllowRecordActions = false;
    shell.SetDataSet(dataSet);
    return ExecuteDBChoiceShell(caption, &shell, width, height, graphic, std::move(needGraphic), initialText);
}

bool ExecuteDBChoiceShell(const QString &caption, TPersistentDataSetShell *shell, int width, int height,
                          const QIcon &graphic, TChoiceNeedGraphic needGraphic, const QString &initialText)
{
    TEDBChoice dlg;
    dlg.SetDeleteAllowed(false, true);
    return runChoice(dlg, caption, shell, width, height, graphic, std::move(needGraphic), initialText);
}

bool ExecuteDBChoiceChecked(const QString &caption, TPersistentDataSetShell *shell, int width, int height,
                            const QIcon &graphic, TChoiceNeedGraphic needGraphic, const QString &initialText)
{
    TEDBChoice dlg;
    dlg.CheckMarkMode = true;
    dlg.SetDeleteAllowed(false);
    return runChoice(dlg, caption, shell, width, height, graphic, std::move(needGraphic), initialText);
}

bool ExecuteDBChoiceEditable(const QString &caption, TPersistentDataSetShell *shell, int width, int height,
                             const QIcon &graphic, TChoiceNeedGraphic needGraphic, const QString &initialText)
{
    TEDBChoice dlg;
    dlg.SetEditable(true);
    dlg.SetDeleteAllowed(shell && shell->AllowRecordActions);
    return runChoice(dlg, caption, shell, width, height, graphic, std::move(needGraphic), initialText);
}

bool ExecuteDBChoiceEditFields(const QString &caption, TPersistentDataSetShell *shell, int width, int height,
                               const QString &editableFields, const QIcon &graphic, TChoiceNeedGraphic needGraphic,
                               const QString &initialText)
{
    TDataSet *ds = shell ? shell->GetDataSet() : nullptr;
    if (!ds || shell->CheckFieldName.isEmpty())
        return false;
    const auto writable = qScopeGuard([ds] {
        for (int i = 0; i < ds->FieldCount(); ++i)
            ds->Fields()[i]->SetReadOnly(false);
    });
    TEDBChoice dlg;
    dlg.CheckMarkMode = true;
    dlg.SetEditable(true);
    const QString editable = editableFields.toLower();
    for (int i = 0; i < ds->FieldCount(); ++i) {
        TField *f = ds->Fields()[i];
        f->SetReadOnly(!editable.contains(f->FieldName().toLower()));
    }
    if (TField *check = ds->FindField(shell->CheckFieldName)) {
        check->SetReadOnly(false);
        check->SetVisible(false);
    }
    dlg.SetDeleteAllowed(shell->AllowRecordActions);
    return runChoice(dlg, caption, shell, width, height, graphic, std::move(needGraphic), initialText);
}
