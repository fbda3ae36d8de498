/*
 * Edits the batch codes of one position as rows of a one-column table and hands them to the server
 * as one joined text. The constructor loads and splits the stored text into rows, and ApplyResult
 * collects the rows through Codes, joins them and saves them. The position GUID and the order flag
 * are fixed at construction, so loading and saving address the same position. A last empty row is
 * kept ready for input by SetCodes and by Enter.
 */
#include "trade/registers/windows/E_KodyPartiiDlg.h"

#include "trade/documents/OperacjeRejestr.h"

#include "services/ScreenApplication.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Mode is reduced to a flag here: its text is not kept, only whether it was empty.
TEKodyPartiiDlg::TEKodyPartiiDlg(const QString &PositionGuid, const QString &GoodsGuid, const QString &Mode,
                                 QWidget *owner)
    : TEOkCancelDlg(owner), m_guid(PositionGuid), m_towr(GoodsGuid), m_order(!Mode.isEmpty())
{
    setObjectName(u"EKodyPartiiDlg"_s);
    setWindowTitle(u"Kody partii"_s);
    auto *layout = new QVBoxLayout(ContentArea());
    layout->setContentsMargins(6, 6, 6, 6);
    GridKody = new QTableWidget(0, 1, ContentArea());
    GridKody->setObjectName(u"GridKody"_s);
    GridKody->setHorizontalHeaderLabels({u"Kod kreskowy"_s});
    GridKody->horizontalHeader()->setStretchLastSection(true);
    GridKody->setContextMenuPolicy(Qt::ActionsContextMenu);
    GridKody->installEventFilter(this);
    layout->addWidget(GridKody);
    ActionUsunKod = new QAction(u"Usuń kod"_s, this);
    ActionUsunKod->setObjectName(u"ActionUsunKod"_s);
    GridKody->addAction(ActionUsunKod);
    connect(ActionUsunKod, &QAction::triggered, this, [this] {
        // currentRow is -1 when no cell is current, and then nothing is removed.
        if (GridKody->rowCount() > 0 && GridKody->currentRow() >= 0)
            GridKody->removeRow(GridKody->currentRow());
    });
    SetDialogWidth(360);
    SetContentHeight(320);
    SetCodes(OperacjeRejestr::SplitBatchCodes(OperacjeRejestr::LoadBatchCodes(m_guid, m_order)));
}

QStringList TEKodyPartiiDlg::Codes() const
{
    QStringList codes;
    for (int row = 0; row < GridKody->rowCount(); ++row) {
        const QTableWidgetItem *item = GridKody->item(row, 0);
        // A cell without an item counts as an empty code, so the result has exactly one entry per
        // row.
        codes << (item ? item->text() : QString());
    }
    return codes;
}

// Replaces the whole list. With the codes A and B the table ends with three rows, and row 2, the
// empty one, is current.
void TEKodyPartiiDlg::SetCodes(const QStringList &codes)
{
    GridKody->setRowCount(0);
    for (const QString &code : codes) {
        const int row = GridKody->rowCount();
        GridKody->insertRow(row);
        GridKody->setItem(row, 0, new QTableWidgetItem(code));
    }
    AppendEmptyRow();
}

void TEKodyPartiiDlg::AppendEmptyRow()
{
    // Moving the current cell commits a code being typed.
    GridKody->setCurrentItem(nullptr);
    const int row = GridKody->rowCount();
    GridKody->insertRow(row);
    GridKody->setItem(row, 0, new QTableWidgetItem);
    GridKody->setCurrentCell(row, 0);
}

bool TEKodyPartiiDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == GridKody && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            AppendEmptyRow();
            // The key is consumed here, so neither the table nor the base class's filter acts on
            // the same Enter.
            return true;
        }
    }
    return TEOkCancelDlg::eventFilter(watched, event);
}

bool TEKodyPartiiDlg::ApplyResult()
{
    // A code still open in the cell's editor has to reach its item before Codes reads the rows.
    GridKody->setCurrentItem(nullptr);
    const QString text = OperacjeRejestr::JoinBatchCodes(Codes());
    // Answering No leaves the stored codes as they are: the method ends before m_saved is set and
    // before anything is sent.
    if (text.isEmpty() && !ScreenQuestion(EmptyQuestion, false))
        return true;
    m_saved = true;
    const QString msg = OperacjeRejestr::SaveBatchCodes(m_guid, m_towr, text, m_order);
    // An answer of at most one character is not shown. A longer one is shown, and the result is
    // true all the same.
    if (msg.size() > 1)
        ScreenError(msg);
    return true;
}

bool ExecuteKodyPartiiDlg(const QString &PositionGuid, const QString &GoodsGuid, const QString &Mode)
{
    TEKodyPartiiDlg dialog(PositionGuid, GoodsGuid, Mode);
    return dialog.Execute();
}
