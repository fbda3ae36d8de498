/*
 * Turns XML bytes or text into a tree of owned nodes and back into text. Both Parse overloads end
 * in readTree, which gives back a finished tree or throws, so a caller gets no partial result.
 * ToXml first measures the tree with depthOf and then hands it to writeTree. These walks, like
 * Clone and the destructor, keep their own list of pending nodes on the heap. Raw pointers in such
 * lists are borrowed, since ownership runs from parent to child through Children.
 */
#include "xmlform/XmlNode.h"

#include "core/Cp1250.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

namespace {

std::unique_ptr<TXmlNode> readTree(QXmlStreamReader &reader)
{
    std::unique_ptr<TXmlNode> root;
    // The path from the root to the innermost element not yet closed. The pointers stay good while
    // Children vectors grow, because only the unique_ptrs move, not the nodes.
    std::vector<TXmlNode *> open;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            auto node = std::make_unique<TXmlNode>(reader.name().toString());
            node->Line = int(reader.lineNumber());
            for (const QXmlStreamAttribute &a : reader.attributes())
                node->Attributes.append({a.qualifiedName().toString(), a.value().toString()});
            // Taken before the move below, which leaves node empty.
            TXmlNode *raw = node.get();
            if (open.empty())
                root = std::move(node);
            else
                open.back()->AddChild(std::move(node));
            open.push_back(raw);
            break;
        }
        // Cannot run on an empty list: the reader reports an end tag only for a start tag it has
        // reported, and a mismatch becomes an error.
        case QXmlStreamReader::EndElement: open.pop_back(); break;
        case QXmlStreamReader::Characters:
            if (!open.empty() && !reader.isWhitespace()) {
                auto text = std::make_unique<TXmlNode>();
                text->IsText = true;
                text->Text = reader.text().toString();
                open.back()->AddChild(std::move(text));
            }
            break;
        default: break;
        }
    }
    // The loop also stops at a syntax error, so this must be asked before root is used; the throw
    // frees whatever was built.
    if (reader.hasError())
        throw EXmlFormError(QStringLiteral("Tekst nie jest poprawnym dokumentem XML (wiersz %1, kolumna %2): %3")
                                .arg(reader.lineNumber())
                                .arg(reader.columnNumber())
                                .arg(reader.errorString()));
    if (!root)
        throw EXmlFormError(QStringLiteral("Tekst nie zawiera żadnego elementu XML."));
    return root;
}

// Counts the root as level 1 and texts as a level of their own: an element a holding b, which
// holds a text, gives 3.
int depthOf(const TXmlNode &root)
{
    int deepest = 0;
    std::vector<std::pair<const TXmlNode *, int>> pending{{&root, 1}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        deepest = std::max(deepest, depth);
        for (const auto &child : node->Children)
            pending.emplace_back(child.get(), depth + 1);
    }
    return deepest;
}

// Writes the node and everything below it; a null node in the list of work
// closes the element opened before its children.
void writeTree(QXmlStreamWriter &writer, const TXmlNode &root)
{
    std::vector<const TXmlNode *> pending{&root};
    while (!pending.empty()) {
        const TXmlNode *node = pending.back();
        pending.pop_back();
        if (!node) {
            writer.writeEndElement();
            continue;
        }
        if (node->IsText) {
            writer.writeCharacters(node->Text);
            continue;
        }
        writer.writeStartElement(node->Name);
        for (const auto &[name, value] : node->Attributes)
            writer.writeAttribute(name, value);
        // The last entry pushed is the first taken, so the closing mark goes in before the
        // children and these go in reversed. For an element with children b and c the list becomes
        // null, c, b: b is written with all its content, then c, then the end tag.
        pending.push_back(nullptr);
        for (auto child = node->Children.rbegin(); child != node->Children.rend(); ++child)
            pending.push_back(child->get());
    }
}

}   // namespace

TXmlNode::~TXmlNode()
{
    std::vector<std::unique_ptr<TXmlNode>> pending = std::move(Children);
    while (!pending.empty()) {
        std::unique_ptr<TXmlNode> node = std::move(pending.back());
        pending.pop_back();
        // Emptying the node before it goes out of scope leaves its own destructor nothing to walk,
        // so destructors nest one level only.
        for (auto &child : node->Children)
            pending.push_back(std::move(child));
        node->Children.clear();
    }
}

std::unique_ptr<TXmlNode> TXmlNode::Parse(const QByteArray &bytes)
{
    // A declared encoding is the parser's business; otherwise UTF-8 when the
    // bytes are UTF-8, else the 8-bit text of the workstations.
    static const QRegularExpression declared(QStringLiteral("^\\s*<\\?xml[^>]*encoding\\s*="));
    // Latin-1 maps every byte to one character, so the start can be searched before the encoding
    // is known.
    if (!declared.match(QString::fromLatin1(bytes.left(200))).hasMatch()) {
        // Stateless makes a sequence cut off at the end count as an error instead of waiting for
        // more bytes. hasError has meaning only after decode.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8.decode(bytes);
        return Parse(utf8.hasError() ? Cp1250Decode(bytes) : text);
    }
    QXmlStreamReader reader(bytes);
    return readTree(reader);
}

std::unique_ptr<TXmlNode> TXmlNode::Parse(const QString &text)
{
    QXmlStreamReader reader(text);
    return readTree(reader);
}

bool TXmlNode::HasAttribute(const QString &name) const
{
    for (const auto &a : Attributes)
        if (a.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A missing attribute and an empty one both give an empty string; HasAttribute tells them apart.
QString TXmlNode::Attribute(const QString &name) const
{
    for (const auto &a : Attributes)
        if (a.first.compare(name, Qt::CaseInsensitive) == 0)
            return a.second;
    return {};
}

void TXmlNode::SetAttribute(const QString &name, const QString &value)
{
    for (auto &a : Attributes)
        if (a.first.compare(name, Qt::CaseInsensitive) == 0) {
            // Position and spelling of the name stay: setting "title" where "Title" exists changes
            // the value only.
            a.second = value;
            return;
        }
    Attributes.append({name, value});
}

TXmlNode *TXmlNode::FindChild(const QString &name, Qt::CaseSensitivity cs) const
{
    for (const auto &c : Children)
        if (!c->IsText && c->Name.compare(name, cs) == 0)
            return c.get();
    return nullptr;
}

TXmlNode *TXmlNode::FirstElement() const
{
    for (const auto &c : Children)
        if (!c->IsText)
            return c.get();
    return nullptr;
}

TXmlNode *TXmlNode::AddChild(const QString &name)
{
    Children.push_back(std::make_unique<TXmlNode>(name));
    return Children.back().get();
}

// The child must not be null: the searches dereference each entry, and writeTree takes null for an
// end tag.
void TXmlNode::AddChild(std::unique_ptr<TXmlNode> child) { Children.push_back(std::move(child)); }

std::unique_ptr<TXmlNode> TXmlNode::Clone() const
{
    const auto copyOf = [](const TXmlNode &node) {
        auto copy = std::make_unique<TXmlNode>(node.Name);
        copy->Text = node.Text;
        copy->IsText = node.IsText;
        copy->Line = node.Line;
        copy->Attributes = node.Attributes;
        return copy;
    };
    std::unique_ptr<TXmlNode> root = copyOf(*this);
    std::vector<std::pair<const TXmlNode *, TXmlNode *>> pending{{this, root.get()}};
    while (!pending.empty()) {
        const auto [source, target] = pending.back();
        pending.pop_back();
        for (const auto &child : source->Children) {
            // Children are appended in source order, so the copy keeps it although the pending
            // nodes are visited last first.
            target->Children.push_back(copyOf(*child));
            pending.emplace_back(child.get(), target->Children.back().get());
        }
    }
    return root;
}

QString TXmlNode::ToXml() const
{
    QString text;
    QXmlStreamWriter writer(&text);
    // Must be settled before writing starts. A depth of 64 is still indented, 65 is not.
    if (depthOf(*this) <= IndentedDepth) {
        writer.setAutoFormatting(true);
        writer.setAutoFormattingIndent(2);
    }
    writeTree(writer, *this);
    return text.trimmed();
}
