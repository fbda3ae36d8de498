/*
 * Creates address rows and closes their editing through server procedures. InsertLink makes the
 * row under a key, the caller edits it, and AfterLinkSaved reports the outcome under that same
 * key. The edit shell at the end works on a dataset of its own.
 */
#include "parties/geo/C_Geo_Kelt.h"

#include "objects/Guid.h"
#include "connection/ConnectSupport.h"
#include "core/Format.h"
#include "datasets/TervoSQLClientDataSet.h"

TShellAdrList::TShellAdrList(TComponent *owner) : TClientDataSetBrowseShell(owner) {}

bool TShellAdrList::InsertLink(QString &linkKey, const QString &objectKey, const QString &objectTable,
                               const QString &country)
{
    // The new key goes back through the reference; the caller needs it for editing and for
    // AfterLinkSaved. A key passed in is kept.
    if (linkKey.isEmpty())
        linkKey = NewGUIDString();
    // One arg call fills all five markers in a single pass, so a percent sign inside a quoted
    // value is not taken for a marker.
    ConnectSupport()->ExecSQL(QStringLiteral(" CALL geo_kelt_adr_link_Insert('init', %1, %2, %3, %4, '', %5, '', '') ")
                                  .arg(ConnectionQuotedText(linkKey), ConnectionQuotedText(objectKey),
                                       ConnectionQuotedText(objectTable), QString::number(0),
                                       ConnectionQuotedText(country)));
    return true;
}

void TShellAdrList::AfterLinkSaved(bool saved, const QString &linkKey)
{
    ConnectSupport()->ExecSQL(QStringLiteral("CALL geo_kelt_adr_link_NEW('%1', %2, '', '', '', '');")
                                  .arg(saved ? QStringLiteral("After.OK") : QStringLiteral("After.Delete"),
                                       ConnectionQuotedText(linkKey)));
}

TShellAdrListPerist::TShellAdrListPerist(TComponent *owner) : TShellAdrList(owner) {}

const QString TShellE_geo_kelt_adr_link::Statement = QStringLiteral("SELECT gl.* FROM `geo_kelt_adr_link` gl;");

TShellE_geo_kelt_adr_link::TShellE_geo_kelt_adr_link(TComponent *owner)
    : TShellAdrListPerist(owner), m_cds(std::make_unique<TJSQLClientDataSet>())
{
    m_cds->SetName(QStringLiteral("cdsGeoKeltAdrLink"));
    if (IConnectSupport *cs = ConnectSupport())
        m_cds->SetSQLConnection(cs->GetConnection());
    Setup(m_cds.get(), m_cds->GetSQLDataSet(), kkGenerated, QStringLiteral("gl"), QStringLiteral("GUID"));
    BaseSQL = Statement;
}

// Closes while m_cds still exists: members are destroyed after this body, and the base class only
// after them.
TShellE_geo_kelt_adr_link::~TShellE_geo_kelt_adr_link() { Close(); }
