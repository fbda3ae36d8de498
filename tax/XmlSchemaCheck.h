#pragma once
// TXmlSchemaCheck: validation of an XML text against one of the official
// schemas kept in the program's schema folder (tax/schemas: forms/ and the
// type files they import, mapped from their crd.gov.pl addresses by the
// folder's catalog), with libxml2 and never the network.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class TXmlSchemaCheck {
public:
    // Form: a file of the folder's forms/, e.g. "Schemat_JPK_V7M(3)_v1-0E.xsd".
    explicit TXmlSchemaCheck(const QString &Form);
    ~TXmlSchemaCheck();
    bool Loaded() const { return m_schema != nullptr; }
    // The parser's and the schema's complaints ("line: message"); empty when valid.
    QStringList Check(const QByteArray &Xml);

    // The schema folder: TARNIK_SCHEMAS_DIR when set, else "schemas" beside
    // the program, else the source tree's copy.
    static QString SchemasDir();
    // The form file of a JPK_V7 text by its namespace; empty for another text.
    static QString JpkV7FormOf(const QByteArray &Xml);

private:
    struct TImpl;
    void *m_schema = nullptr;
    QStringList m_errors;
    friend struct TImpl;
};
