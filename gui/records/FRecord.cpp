#include "records/FRecord.h"

#include "controls/DataSetNavigator.h"
#include "db/DataSet.h"
#include "db/DataSource.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// Follows the data source for the position texts and the navigator.
class TFRecord::Link : public TDataLink {
public:
    explicit Link(TFRecord &window) : m_window(window) {}

protected:
    void ActiveChanged() override { m_window.updatePosition(); }
    void DataSetChanged() override { m_window.updatePosition(); }
    void DataSetScrolled(int) override { m_window.updatePosition(); }

private:
    TFRecord &m_window;
};

TFRecord::TFRecord(QWidget *owner) : TForm(owner, Qt::Tool), m_link(std::make_unique<Link>(*this))
{
    setObjectName(QStringLiteral("FRecord"));
    SetStayOnTop(true);
    m_panelInfo = new QWidget(this);
    m_grid = new TDBGridV(m_panelInfo);
    auto *infoLayout = new QVBoxLayout(m_panelInfo);
    infoLayout->setContentsMargins(0, 0, 0, 0);
    infoLayout->addWidget(m_grid);

    m_panelBtn = new QWidget(this);
    auto *ok = new QPushButton(QStringLiteral("OK"), m_panelBtn);
    auto *edit = new QPushButton(QStringLiteral("&Edytuj"), m_panelBtn);
    auto *btnLayout = new QHBoxLayout(m_panelBtn);
    btnLayout->addStretch();
    btnLayout->addWidget(ok);
    btnLayout->addWidget(edit);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    connect(edit, &QPushButton::clicked, this, [this] {
        if (OnEdit)
            OnEdit(this);
    });

    m_statusBar = new QWidget(this);
    m_stayOnTop = new QCheckBox(QStringLiteral("Zawsze na wierzchu"), m_statusBar);
    m_stayOnTop->setChecked(true);
    auto *status = new QHBoxLayout(m_statusBar);
    status->setContentsMargins(3, 2, 3, 2);
    status->addWidget(m_stayOnTop);
    AddDataSetNavigator(m_statusBar, status, [this] { return m_grid->DataSet(); });
    m_position = new QLabel(m_statusBar);
    status->addWidget(m_position, 1);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_panelInfo, 1);
    column->addWidget(m_panelBtn);
    column->addWidget(m_statusBar);

    auto action = [this](const QString &text, bool checkable = false) {
        auto *a = new QAction(text, this);
        a->setCheckable(checkable);
        addAction(a);
        return a;
    };
    ActionStayOnTop = action(QStringLiteral("Zawsze na wierzchu"), true);
    ActionStayOnTop->setChecked(true);
    ActionOnlyVignette = action(QStringLiteral("Pokaż tylko winietę"), true);
    ActionHideInvisible = action(QStringLiteral("Ukrywaj niewidoczne pola"), true);
    ActionEdit = action(QStringLiteral("Edytuj rekord"));
    ActionDisplayText = action(QStringLiteral("Wyświetlaj tekst pola"), true);
    ActionValueOnly = action(QStringLiteral("Wyświetlaj tylko wartość pola"), true);
    ActionCopy = action(QStringLiteral("Kopiuj do schowka"));
    ActionCopyValue = action(QStringLiteral("Kopiuj do schowka wartość jednego pola"));
    ActionClose = action(QStringLiteral("Zamknij"));
    ActionClose->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    ActionClose->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    auto *texts = new QActionGroup(this);
    texts->addAction(ActionDisplayText);
    texts->addAction(ActionValueOnly);
    ActionDisplayText->setChecked(true);
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_grid->addActions(actions());

    auto stayOnTop = [this](bool on) {
        const QSignalBlocker a(ActionStayOnTop), b(m_stayOnTop);
        ActionStayOnTop->setChecked(on);
        m_stayOnTop->setChecked(on);
        const bool shown = isVisible();
        SetStayOnTop(on);
        if (shown)
            show();
    };
    connect(ActionStayOnTop, &QAction::toggled, this, stayOnTop);
    connect(m_stayOnTop, &QCheckBox::toggled, this, stayOnTop);
    connect(ActionOnlyVignette, &QAction::toggled, this, [this] { relayout(); });
    connect(ActionHideInvisible, &QAction::toggled, m_grid, &TDBGridV::SetShowOnlyVisible);
    connect(ActionEdit, &QAction::triggered, edit, &QPushButton::click);
    connect(ActionDisplayText, &QAction::toggled, this, [this](bool on) { m_grid->SetUseDisplayText(on); });
    connect(ActionCopy, &QAction::triggered, this, [this] { m_grid->CopyAll(); });
    connect(ActionCopyValue, &QAction::triggered, this, [this] { m_grid->CopyCurrentValue(); });
    connect(ActionClose, &QAction::triggered, this, &QWidget::close);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this,
            [this] { ActionOnlyVignette->setChecked(!ActionOnlyVignette->isChecked()); });
    m_grid->setMouseTracking(true);
    resize(420, 360);
    relayout();
    updatePosition();
}

TFRecord::~TFRecord() { m_link->SetDataSource(nullptr); }

void TFRecord::SetDataSource(TDataSource *source)
{
    if (source == m_link->DataSource())
        return;
    m_grid->SetDataSource(source);
    m_link->SetDataSource(source);
    updatePosition();
}

void TFRecord::SetViewerMode(bool on)
{
    m_viewerMode = on;
    relayout();
}

void TFRecord::relayout()
{
    const bool vignette = ActionOnlyVignette->isChecked();
    m_panelBtn->setVisible(!m_viewerMode);
    ActionEdit->setVisible(!m_viewerMode);
    ActionOnlyVignette->setVisible(m_viewerMode);
    m_statusBar->setVisible(m_viewerMode && !vignette);
    const bool shown = isVisible();
    if (!m_viewerMode)
        setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    else if (vignette)
        setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool | Qt::FramelessWindowHint);
    else
        setWindowFlags(((windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool) & ~Qt::FramelessWindowHint);
    if (shown)
        show();
}

QString TFRecord::PositionText() const { return m_position->text(); }

void TFRecord::updatePosition()
{
    TDataSet *ds = m_grid->DataSet();
    const int number = ds && ds->Active() ? ds->RecNo() : 0;
    const int count = ds && ds->Active() ? ds->RecordCount() : 0;
    SetCaption(QStringLiteral("Podgląd rekordów ... %1:%2").arg(number).arg(count));
    m_grid->setToolTip(Caption());
    m_position->setText(QStringLiteral("Pozycja %1 z %2").arg(number).arg(count));
}

void ShowRecordWindow(TDataSource *source, QWidget *owner, QPointer<TFRecord> &window)
{
    if (window)
        return;
    window = CreateRecordWindow(source, owner);
    window->SetStayOnTop(true);
}

TFRecord *CreateRecordWindow(TDataSource *source, QWidget *owner)
{
    auto *window = new TFRecord(owner);
    window->SetViewerMode(true);
    window->SetDataSource(source);
    return window;
}
