#pragma once
// TXmlNode: a small XML tree for the user-defined sheet definitions. Unlike
// QDomDocument it keeps the attributes of an element in the order they were
// read or set (the definitions are written attribute by attribute in a fixed
// order), it remembers the line of every element for error messages, and it
// looks names up with or without regard to case as the definitions need.
//
// A node is an element (a name, attributes, children) or a text. Reading
// keeps texts that are not blank only; comments and processing
// instructions are dropped.

#include "core/Exceptions.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>
#include <vector>

// A text that is not well-formed XML: the message names the line and the reason.
TARNIK_EXCEPTION(EXmlFormError, Exception)

class TXmlNode {
public:
    TXmlNode() = default;
    explicit TXmlNode(const QString &name) : Name(name) {}
    // Frees the tree below the node without recursion, so that a document
    // nested however deep cannot exhaust the stack.
    ~TXmlNode();
    TXmlNode(const TXmlNode &) = delete;
    TXmlNode &operator=(const TXmlNode &) = delete;

    // Parses a whole document; its document element. Bytes without an
    // encoding declaration that are not UTF-8 are read as Windows-1250 (the
    // workstations' 8-bit text). Raises EXmlFormError.
    static std::unique_ptr<TXmlNode> Parse(const QByteArray &bytes);
    static std::unique_ptr<TXmlNode> Parse(const QString &text);

    QString Name;
    QString Text;   // a text node's text
    bool IsText = false;
    int Line = 0;   // of the element's start tag; 0 for nodes made in memory
    QList<QPair<QString, QString>> Attributes;
    std::vector<std::unique_ptr<TXmlNode>> Children;

    // Attributes; names compared without regard to case.
    [[nodiscard]] bool HasAttribute(const QString &name) const;
    [[nodiscard]] QString Attribute(const QString &name) const;
    // Replaces the value of an attribute of that name, else appends one.
    void SetAttribute(const QString &name, const QString &value);

    // The first child element of that name; nullptr when none.
    [[nodiscard]] TXmlNode *FindChild(const QString &name, Qt::CaseSensitivity cs = Qt::CaseInsensitive) const;
    // The first child element; nullptr when none.
    [[nodiscard]] TXmlNode *FirstElement() const;
    TXmlNode *AddChild(const QString &name);
    void AddChild(std::unique_ptr<TXmlNode> child);
    // A copy of the node with all its content.
    [[nodiscard]] std::unique_ptr<TXmlNode> Clone() const;

    // The element as XML text, indented by two blanks, without a prolog. A
    // tree nested deeper than IndentedDepth levels is written without line
    // breaks and indentation, so that the text grows with the nodes and not
    // with the square of the depth. Clone and ToXml use no recursion.
    static constexpr int IndentedDepth = 64;
    [[nodiscard]] QString ToXml() const;
};
