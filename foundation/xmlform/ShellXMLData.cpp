#include "xmlform/ShellXMLData.h"

#include "connection/ConnectSupport.h"
#include "core/Conversions.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"

#include <QRegularExpression>


TShellXMLDataPersist::TShellXMLDataPersist(TComponent *owner)
    : TClientDataSetBrowseShell(owner), m_cds(std::make_unique<TJSQLClientDataSet>())
{
    m_cds->SetName(QStringLiteral("cdsXMLData"));
    if (IConnectSupport *cs = ConnectSupport())
        m_cds->SetSQLConnection(cs->GetConnection());
    Setup(m_cds.get(), m_cds->GetSQLDataSet(), kkPlain, QStringLiteral("x"), QStringLiteral("id"));
}

TShellXMLDataPersist::~TShellXMLDataPersist() { Close(); }

void TShellXMLDataPersist::SetConnection(TSQLConnection *connection) { m_cds->SetSQLConnection(connection); }

QString TShellXMLDataPersist::ownerCondition(const QString &alias) const
{
    return QStringLiteral("%1Model = %2 AND %1IsDef = %3 AND %1Parent_GUID = %4")
        .arg(alias, ConnectionQuotedText(m_model), QString::number(m_isDef), ConnectionQuotedText(m_parentGUID));
}

// ---------------------------------------------------------------- TShellXMLData

TShellXMLData::TShellXMLData(TComponent *owner) : TShellXMLDataPersist(owner) {}

void TShellXMLData::GetDefaultSQL(QString &sql)
{
    sql = QStringLiteral("SELECT * FROM xml_form_values x WHERE %1 AND x.Ver = %2 ")
              .arg(ownerCondition(QStringLiteral("x.")), ConnectionQuotedText(m_ver));
}

void TShellXMLData::OpenVersion(const QString &version)
{
    Close();
    m_ver = version;
    OpenIfClosed(false);
}

void TShellXMLData::LastVersion()
{
    // The order of natural sort keys puts 10 above 9 and wer10 above wer9,
    // so the version found is the greatest one and a next version never
    // falls on a stored one.
    QString ver;
    if (ConnectSupport()->GetString(QStringLiteral("SELECT Ver FROM xml_form_values WHERE %1 "
                                                   "ORDER BY NATURAL_SORT_KEY(Ver) DESC, Ver DESC LIMIT 1 ")
                                        .arg(ownerCondition(QString())),
                                    QStringLiteral("Ver"), ver))
        m_ver = ver;
}

QString TShellXMLData::NextVersionText(const QString &version)
{
    const QString text = version.isEmpty() ? QStringLiteral("0") : version;
    static const QRegularExpression whole(QStringLiteral("^[0-9]+$"));
    if (whole.match(text).hasMatch()) {
        // Beyond the integers: the digits carried by hand.
        QString digits = text;
        int i = int(digits.size()) - 1;
        while (i >= 0 && digits[i] == u'9')
            digits[i--] = u'0';
        if (i < 0)
            digits.prepend(u'1');
        else
            digits[i] = QChar(digits[i].unicode() + 1);
        while (digits.size() > 1 && digits[0] == u'0')
            digits.remove(0, 1);
        return digits;
    }
    int start = int(text.size());
    while (start > 1 && text[start - 1].isDigit() && text[start - 1].unicode() < 128)
        --start;
    if (start == text.size())
        return text + u'1';
    return text.left(start) + NextVersionText(text.mid(start));
}

void TShellXMLData::NextVersion() { m_ver = NextVersionText(m_ver); }

void TShellXMLData::CloneVersion(const QString &sourceVersion)
{
    m_ver = sourceVersion;
    const QString oldVersion = m_ver;
    LastVersion();
    NextVersion();
    const QString newVersion = m_ver;
    ConnectSupport()->ExecSQL(QStringLiteral("CALL xml_form_values_tools('CLONE_VER', %1, %2, %3, %4, ''); ")
                                  .arg(ConnectionQuotedText(m_model), ConnectionQuotedText(m_parentGUID),
                                       ConnectionQuotedText(oldVersion), ConnectionQuotedText(newVersion)));
}

void TShellXMLData::DataSetNewRecord(TDataSet *dataSet)
{
    dataSet->FieldByName(QStringLiteral("Model"))->SetAsString(m_model);
    dataSet->FieldByName(QStringLiteral("IsDef"))->SetAsInteger(m_isDef);
    dataSet->FieldByName(QStringLiteral("Ver"))->SetAsString(m_ver);
    dataSet->FieldByName(QStringLiteral("Parent_GUID"))->SetAsString(m_parentGUID);
}

void TShellXMLData::DataSetBeforePost(TDataSet *dataSet)
{
    dataSet->FieldByName(QStringLiteral("Parent_GUID"))->SetAsString(m_parentGUID);
}

// ---------------------------------------------------------------- TShellXMLDataList

TShellXMLDataList::TShellXMLDataList(TComponent *owner) : TShellXMLDataPersist(owner) {}

void TShellXMLDataList::GetDefaultSQL(QString &sql)
{
    // One row per version; the name as "<document> wer.  <version>".
    sql = QStringLiteral("SELECT CONCAT(%1, ' ', x.Ver) As Name, x.* FROM xml_form_values x WHERE  %2 "
                         "AND x.id IN (SELECT MIN(v.id) FROM xml_form_values v WHERE %3 GROUP BY v.Ver) "
                         "ORDER BY NATURAL_SORT_KEY(x.Ver) ")
              .arg(ConnectionQuotedText(DocumentName + QStringLiteral(" wer. ")), ownerCondition(QStringLiteral("x.")),
                   ownerCondition(QStringLiteral("v.")));
}

void TShellXMLDataList::DataSetAfterOpen(TDataSet *dataSet)
{
    TShellXMLDataPersist::DataSetAfterOpen(dataSet);
    for (TField *field : dataSet->Fields()) {
        const bool isName = field->FieldName().compare(QStringLiteral("Name"), Qt::CaseInsensitive) == 0;
        field->SetVisible(isName);
        if (isName)
            field->SetDisplayLabel(QStringLiteral("Dokument"));
    }
}
