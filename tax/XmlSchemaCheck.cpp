/*
 * Compiles one form schema in the constructor, then validates XML texts against it as often as
 * Check is called. libxml2 reports problems through a callback that appends to m_errors, the list
 * the constructor and Check share. The catalog has to be loaded before the schema is parsed,
 * because the schema's imports are resolved through it. When loading fails, m_schema stays null
 * and Check answers with a single message.
 */
#include "tax/XmlSchemaCheck.h"

#include <QCoreApplication>
#include <QFile>
#include <QDir>
#include <QFileInfo>

#include <libxml/catalog.h>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

struct TXmlSchemaCheck::TImpl {
    // The context pointer is the TXmlSchemaCheck handed over at registration. libxml2 ends its
    // messages with a line break, hence the trimming.
    static void collect(void *self, xmlErrorPtr error)
    {
        static_cast<TXmlSchemaCheck *>(self)->m_errors
            << QStringLiteral("%1: %2").arg(error->line).arg(QString::fromUtf8(error->message).trimmed());
    }
};

QString TXmlSchemaCheck::SchemasDir()
{
    // The variable's folder is taken as given, while the folder beside the program counts only if
    // it holds a catalog.xml.
    const QString set = qEnvironmentVariable("TARNIK_SCHEMAS_DIR");
    if (!set.isEmpty())
        return set;
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/schemas");
    if (QFileInfo::exists(beside + QStringLiteral("/catalog.xml")))
        return beside;
    return QStringLiteral(TARNIK_TAX_SCHEMAS_DIR);
}

QString TXmlSchemaCheck::JpkV7FormOf(const QByteArray &Xml)
{
    // The namespace stands on the root element, so only the first 2000 bytes are searched, not a
    // whole register of invoices.
    const QByteArray head = Xml.left(2000);
    if (head.contains("http://crd.gov.pl/wzor/2025/12/19/14090/"))
        return QStringLiteral("Schemat_JPK_V7M(3)_v1-0E.xsd");
    if (head.contains("http://crd.gov.pl/wzor/2025/12/19/14089/"))
        return QStringLiteral("Schemat_JPK_V7K(3)_v1-0E.xsd");
    if (head.contains("http://crd.gov.pl/wzor/2021/12/27/11148/"))
        return QStringLiteral("Schemat_JPK_V7M(2)_v1-0.xsd");
    if (head.contains("http://crd.gov.pl/wzor/2021/12/27/11149/"))
        return QStringLiteral("Schemat_JPK_V7K(2)_v1-0E.xsd");
    return {};
}

TXmlSchemaCheck::TXmlSchemaCheck(const QString &Form)
{
    // Runs once per process: the folder found at the first construction decides the catalog, and a
    // failure is remembered for every later object.
    static const bool catalog = [] {
        xmlInitializeCatalog();
        return xmlLoadCatalog(QFile::encodeName(SchemasDir() + QStringLiteral("/catalog.xml")).constData()) == 0;
    }();
    // Form must be a bare file name; separators and ".." are refused so that the path stays inside
    // forms/.
    if (!catalog || Form.contains(u'/') || Form.contains(u'\\') || Form.contains(QStringLiteral(".."))) {
        m_errors << QStringLiteral("Nie wczytano katalogu schematów.");
        return;
    }
    const QByteArray path = QFile::encodeName(SchemasDir() + QStringLiteral("/forms/") + Form);
    std::unique_ptr<xmlSchemaParserCtxt, decltype(&xmlSchemaFreeParserCtxt)> parser(
        xmlSchemaNewParserCtxt(path.constData()), xmlSchemaFreeParserCtxt);
    if (!parser)
        return;
    xmlSchemaSetParserStructuredErrors(parser.get(), &TImpl::collect, this);
    m_schema = xmlSchemaParse(parser.get());
}

TXmlSchemaCheck::~TXmlSchemaCheck()
{
    if (m_schema)
        xmlSchemaFree(static_cast<xmlSchemaPtr>(m_schema));
}

QStringList TXmlSchemaCheck::Check(const QByteArray &Xml)
{
    m_errors.clear();
    if (!m_schema)
        return {QStringLiteral("Nie wczytano schematu.")};
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        xmlReadMemory(Xml.constData(), int(Xml.size()), "dokument.xml", nullptr, XML_PARSE_NONET), xmlFreeDoc);
    if (!doc)
        return m_errors.isEmpty() ? QStringList{QStringLiteral("Dokument nie jest poprawnym XML.")} : m_errors;
    std::unique_ptr<xmlSchemaValidCtxt, decltype(&xmlSchemaFreeValidCtxt)> valid(
        xmlSchemaNewValidCtxt(static_cast<xmlSchemaPtr>(m_schema)), xmlSchemaFreeValidCtxt);
    xmlSchemaSetValidStructuredErrors(valid.get(), &TImpl::collect, this);
    // A nonzero result covers internal failures as well as invalid documents. The general message
    // keeps the list from being empty, which a caller would read as valid.
    if (xmlSchemaValidateDoc(valid.get(), doc.get()) != 0 && m_errors.isEmpty())
        m_errors << QStringLiteral("Dokument jest niezgodny ze schematem.");
    return m_errors;
}
