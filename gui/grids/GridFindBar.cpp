#include "grids/GridFindBar.h"

#include "grids/JDBGrid.h"
#include "search/SrchEdit.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

TGridFindBar::TGridFindBar(TGridList *grid)
    : QFrame(grid), m_grid(grid), m_label(new QLabel(QStringLiteral("Wypisz pierwsze znaki &szukanej sekwencji"), this)),
      m_edit(new QLineEdit(this)), m_search(new TSrchEdit(this))
{
    setObjectName(QStringLiteral("GridFindBar"));
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    m_edit->setObjectName(QStringLiteral("GridFindEdit"));
    // A plain edit fits the title row's height.
    m_edit->setFrame(false);
    m_edit->setMinimumWidth(fontMetrics().averageCharWidth() * 24);
    m_label->setBuddy(m_edit);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 0, 0);
    row->addWidget(m_label);
    row->addWidget(m_edit, 1);
    m_search->SetInterval(TSrchEdit::DefaultInterval);
    m_search->SetEditControl(m_edit);
    m_search->SetGridControl(grid);
    m_edit->installEventFilter(this);
    grid->installEventFilter(this);
    hide();
}

TGridFindBar::~TGridFindBar() = default;

const QString &TGridFindBar::FieldName() const { return m_search->SrchFieldName; }

void TGridFindBar::place()
{
    // Over the grid's title row, the grid's whole width: the rows stay in
    // sight.
    const int frame = m_grid->frameWidth();
    const QHeaderView *titles = m_grid->horizontalHeader();
    const int height = titles->isVisible() ? std::max(titles->height(), minimumSizeHint().height()) : sizeHint().height();
    setGeometry(frame, frame, std::max(m_grid->width() - 2 * frame, minimumSizeHint().width()), height);
}

void TGridFindBar::Start(const QString &fieldName, const QString &text)
{
    m_search->SetDataSource(m_grid->DataSource());
    m_search->SrchFieldName = fieldName;
    place();
    show();
    raise();
    // The focus moves inside the grid's window at once: the next key typed
    // comes here even before this call's event has been handled further.
    m_edit->setFocus(Qt::OtherFocusReason);
    m_search->SetSearchText(text);
    m_search->Search();
}

void TGridFindBar::Finish()
{
    if (!isVisible())
        return;
    m_search->SearchIfChanged();
    hide();
    m_grid->setFocus(Qt::OtherFocusReason);
}

void TGridFindBar::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::FontChange && isVisible())
        place();
}

bool TGridFindBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid) {
        if (event->type() == QEvent::Resize && isVisible())
            place();
        return QFrame::eventFilter(watched, event);
    }
    if (watched != m_edit)
        return QFrame::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            Finish();
            return true;
        default: break;
        }
    } else if (event->type() == QEvent::ShortcutOverride) {
        // Enter and Esc end the search here, before a dialog's default or
        // cancel button sees them.
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            event->accept();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        // A context menu of the edit keeps the search; anything else ends it.
        if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason && isVisible()) {
            m_search->SearchIfChanged();
            hide();
        }
    }
    return QFrame::eventFilter(watched, event);
}
