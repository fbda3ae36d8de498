/*
 * Turns one statement into the shell's rows. OpenData, reached from RefreshCycle or AutoOpen,
 * calls OpenSQL, which fetches the packet of DefaultSQL and hands it to the owned dataset.
 * GetDataSetSortCaption stands apart and only reads a dataset's sort.
 */
#include "shells/FlatCDSShell.h"

#include "connection/ConnectSupport.h"
#include "datasets/DBSortAgent.h"
#include "datasets/JClientDataSet.h"

TFlatCDSShell::TFlatCDSShell(TComponent *owner)
    : TClientDataSetBrowseShell(owner),
      m_flat(std::make_unique<TJClientDataSet>())
{
    m_flat->SetName(QStringLiteral("FlatCDSShell"));
    SetDataSet(m_flat.get());
}

TFlatCDSShell::~TFlatCDSShell()
{
    // The dataset goes before the base: it must forget the shell first.
    SetDataSet(nullptr);
    m_flat.reset();
}

void TFlatCDSShell::OpenData()
{
    if (!HasDataSet() || Aborted)
        return;
    OpenSQL();
    // OpenSQL here adds no comments to DefaultSQL, so IsSQLUnchanged finds no marker in this text
    // and RefreshCycle closes the dataset before it reads again.
    LastOpenedSQL = DefaultSQL;
    ClearChangeKeys();
}

void TFlatCDSShell::OpenSQL(const QString &)
{
    Variant packet;
    ConnectSupport()->GetDataPacket(DefaultSQL, packet);
    if (packet.HasValue())
        m_flat->SetData(packet);
    SQLStage = ssNone;
}

void GetDataSetSortCaption(TDataSet *dataSet, QString &text)
{
    text.clear();
    auto *browse = qobject_cast<TBrowseClientDataSet *>(dataSet);
    if (!browse)
        return;
    QString field;
    int direction = TDBSortAgent::sdNone;
    // A direction other than sdDescending is worded as ascending.
    if (browse->SortAgent().GetSortField(field, direction) && !field.isEmpty())
        text = TPersistentDataSetBrowseShell::SortCaptionText(browse, field, direction != TDBSortAgent::sdDescending);
}
