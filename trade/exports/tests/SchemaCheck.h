#pragma once
// Validation of an XML text against an official schema of tax/schemas with
// libxml2, offline: the schemas' imports by crd.gov.pl addresses are
// mapped onto the folder's copies by its catalog, and the network is
// never asked.

#include <QString>
#include <QStringList>

#include <libxml/catalog.h>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <memory>

class TSchemaCheck {
public:
    // Form: a file of tax/schemas/forms, e.g. "schemat_FA(3)_v1-0E.xsd".
    explicit TSchemaCheck(const QString &Form)
    {
        static const bool catalog = [] {
            xmlInitializeCatalog();
            return xmlLoadCatalog(TARNIK_TAX_SCHEMAS_DIR "/catalog.xml") == 0;
        }();
        if (!catalog) {
            Errors << QStringLiteral("catalog not loaded");
            return;
        }
        const QByteArray path = QByteArray(TARNIK_TAX_SCHEMAS_DIR "/forms/") + Form.toUtf8();
        std::unique_ptr<xmlSchemaParserCtxt, decltype(&xmlSchemaFreeParserCtxt)> parser(
            xmlSchemaNewParserCtxt(path.constData()), xmlSchemaFreeParserCtxt);
        xmlSchemaSetParserStructuredErrors(parser.get(), &TSchemaCheck::collect, this);
        Schema.reset(xmlSchemaParse(parser.get()));
    }
    bool Loaded() const { return Schema != nullptr; }

    // The schema's and the parser's complaints about Xml; empty when valid.
    QStringList Check(const QByteArray &Xml)
    {
        Errors.clear();
        if (!Schema)
            return {QStringLiteral("schema not loaded")};
        std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
            xmlReadMemory(Xml.constData(), int(Xml.size()), "invoice.xml", nullptr, XML_PARSE_NONET),
            xmlFreeDoc);
        if (!doc)
            return {QStringLiteral("not well formed")};
        std::unique_ptr<xmlSchemaValidCtxt, decltype(&xmlSchemaFreeValidCtxt)> valid(xmlSchemaNewValidCtxt(Schema.get()),
                                                                                     xmlSchemaFreeValidCtxt);
        xmlSchemaSetValidStructuredErrors(valid.get(), &TSchemaCheck::collect, this);
        if (xmlSchemaValidateDoc(valid.get(), doc.get()) != 0 && Errors.isEmpty())
            Errors << QStringLiteral("invalid");
        return Errors;
    }

private:
    static void collect(void *Self, xmlErrorPtr Error)
    {
        static_cast<TSchemaCheck *>(Self)->Errors
            << QStringLiteral("%1: %2").arg(Error->line).arg(QString::fromUtf8(Error->message).trimmed());
    }
    struct SchemaFree {
        void operator()(xmlSchema *S) const { xmlSchemaFree(S); }
    };
    std::unique_ptr<xmlSchema, SchemaFree> Schema;
    QStringList Errors;
};
