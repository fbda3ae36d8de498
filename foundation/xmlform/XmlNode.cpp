#include "xmlform/XmlNode.h"

#include "core/Cp1250.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

std::unique_ptr<TXmlNode> readTree(QXmlStreamReader &reader)
{
    std::unique_ptr<TXmlNode> root;
    std::vector<TXmlNode *> open;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            auto node = std::make_unique<TXmlNode>(reader.name().toString());
            node->Line = int(reader.lineNumber());
            for (const QXmlStreamAttribute &a : reader.attributes())
                node->Attributes.append({a.qualifiedName().toString(), a.value().toString()});
            TXmlNode *raw = node.get();
            if (open.empty())
                root = std::move(node);
            else
                open.back()->AddChild(std::move(node));
            open.push_back(raw);
            break;
        }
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
    if (reader.hasError())
        throw EXmlFormError(QStringLiteral("Tekst nie jest poprawnym dokumentem XML (wiersz %1, kolumna %2): %3")
                                .arg(reader.lineNumber())
                                .arg(reader.columnNumber())
                                .arg(reader.errorString()));
    if (!root)
        throw EXmlFormError(QStringLiteral("Tekst nie zawiera żadnego elementu XML."));
    return root;
}

void writeNode(QXmlStreamWriter &writer, const TXmlNode &node)
{
    if (node.IsText) {
        writer.writeCharacters(node.Text);
        return;
    }
    writer.writeStartElement(node.Name);
    for (const auto &[name, value] : node.Attributes)
        writer.writeAttribute(name, value);
    for (const auto &child : node.Children)
        writeNode(writer, *child);
    writer.writeEndElement();
}

}   // namespace

std::unique_ptr<TXmlNode> TXmlNode::Parse(const QByteArray &bytes)
{
    // A declared encoding is the parser's business; otherwise UTF-8 when the
    // bytes are UTF-8, else the 8-bit text of the workstations.
    static const QRegularExpression declared(QStringLiteral("^\\s*<\\?xml[^>]*encoding\\s*="));
    if (!declared.match(QString::fromLatin1(bytes.left(200))).hasMatch()) {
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

void TXmlNode::AddChild(std::unique_ptr<TXmlNode> child) { Children.push_back(std::move(child)); }

std::unique_ptr<TXmlNode> TXmlNode::Clone() const
{
    auto copy = std::make_unique<TXmlNode>(Name);
    copy->Text = Text;
    copy->IsText = IsText;
    copy->Line = Line;
    copy->Attributes = Attributes;
    for (const auto &c : Children)
        copy->Children.push_back(c->Clone());
    return copy;
}

QString TXmlNode::ToXml() const
{
    QString text;
    QXmlStreamWriter writer(&text);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(2);
    writeNode(writer, *this);
    return text.trimmed();
}
