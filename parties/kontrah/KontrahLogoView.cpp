/*
 * Keeps one kontrah row with its logo open in a dataset and writes edits back through a browse
 * shell. A new key leads to Reload, which rebuilds the query; Save posts, applies and reloads
 * through the same path.
 */
#include "parties/kontrah/KontrahLogoView.h"

#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "shells/ClientDataSetBrowseShell.h"

TKontrahLogoView::TKontrahLogoView(QObject *parent) : QObject(parent)
{
    m_dataSet = new TJSQLClientDataSet(nullptr);
    m_dataSet->SetName(QStringLiteral("cdsLogo"));
    if (IConnectSupport *work = ConnectSupport())
        m_dataSet->SetSQLConnection(work->GetConnection());
    m_dataSet->VqProvider()->OnGetTableName = [](TComponent *, TDataSet *, QString &name) {
        name = QStringLiteral("kontrah");
    };
    m_dataSet->SetUpdateMode(upWhereKeyOnly);
    // The key field exists only once the dataset is open, so its key flag is set after each open;
    // upWhereKeyOnly relies on it.
    m_dataSet->AfterOpen = [](TDataSet *ds) {
        if (TField *key = ds->FindField(QStringLiteral("GUID")))
            key->SetProviderFlags(DefaultProviderFlags | pfInKey);
    };
    m_shell = new TClientDataSetBrowseShell(nullptr);
    m_shell->Setup(m_dataSet, m_dataSet->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("K"),
                   QStringLiteral("GUID"));
}

TKontrahLogoView::~TKontrahLogoView()
{
    delete m_shell;
    delete m_dataSet;
}

void TKontrahLogoView::SetCounterparty(const QString &GUID)
{
    // A new view holds an empty key, so setting an empty GUID first opens nothing.
    if (GUID == m_guid)
        return;
    m_guid = GUID;
    Reload();
}

void TKontrahLogoView::Reload()
{
    m_shell->Close();
    m_dataSet->SetCommandText(
        QStringLiteral("SELECT GUID, logo FROM kontrah WHERE GUID=%1 ").arg(ConnectionQuotedText(m_guid)));
    m_shell->Open();
    ++Reloads;
}

void TKontrahLogoView::Save()
{
    if (!m_dataSet->Active())
        return;
    // An edit still in progress is posted first, so that ChangeCount includes it.
    if (m_dataSet->State() != dsBrowse)
        m_dataSet->Post();
    if (m_dataSet->ChangeCount() == 0)
        return;
    m_shell->ApplyChanges(-1);
    Reload();
}
