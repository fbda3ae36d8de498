#include "stored/ObjReaderWriter.h"
#include "stored/StoredLogging_p.h"

#include "core/Collection.h"
#include "core/Currency.h"
#include "stored/PropertyValueText_p.h"
#include "objects/VariantRoutines.h"

namespace {

const QString MsgWrite = QStringLiteral("Błąd odczytu z obiektu.");
const QString MsgRead = QStringLiteral("Błąd zapisu do obiektu.");
const QString ItemsElement = QStringLiteral("CollectionItems.");

// "<" and ">" are escaped by the document itself; pairs of blanks, which XML
// readers may fold, become "$32".
QString escapeValue(const QString &s)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s.at(i) == u' ' && i + 1 < s.size() && s.at(i + 1) == u' ') {
            out += QStringLiteral("$32");
            ++i;
        } else {
            out += s.at(i);
        }
    }
    return out;
}

QString unescapeValue(QString s)
{
    s.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    s.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    s.replace(QStringLiteral("$32"), QStringLiteral("  "));
    return s;
}

// The text directly inside the element (its text and CDATA children).
QString ownText(const QDomElement &e)
{
    QString text;
    for (QDomNode n = e.firstChild(); !n.isNull(); n = n.nextSibling())
        if (n.isText() || n.isCDATASection())
            text += n.toCharacterData().data();
    return text;
}

bool hasElements(const QDomElement &e) { return !e.firstChildElement().isNull(); }

IStoredObjectPersist *persistOf(TPersistent *obj) { return dynamic_cast<IStoredObjectPersist *>(obj); }

}   // namespace

// ---------------------------------------------------------------- base

TStoredContainerPersist::TStoredContainerPersist(TComponent *owner) : TVqInterfacedComponent(owner) {}

TStoredContainerPersist::~TStoredContainerPersist() { Value = Variant(); }

bool TStoredContainerPersist::WritePersist(IStoredObjectPersist *persist)
{
    if (!persist || !persist->GetObject())
        return false;
    return WriteObject(persist->GetObject());
}

bool TStoredContainerPersist::WriteObject(TPersistent *) { return false; }

bool TStoredContainerPersist::WriteComponent(TPersistent *obj) { return WriteObject(obj); }

bool TStoredContainerPersist::ReadPersist(IStoredObjectPersist *persist)
{
    if (!persist || !persist->GetObject())
        return false;
    return ReadObject(persist->GetObject());
}

bool TStoredContainerPersist::ReadObject(TPersistent *) { return false; }

bool TStoredContainerPersist::ReadComponent(TPersistent *obj) { return ReadObject(obj); }

void TStoredContainerPersist::GetValue(Variant &value) { value = Value; }

void TStoredContainerPersist::SetValue(const Variant &value) { Value = value; }

TObjectReaderWriter_::TObjectReaderWriter_(TComponent *owner) : TStoredContainerPersist(owner) {}

bool TObjectReaderWriter_::WriteObject(TPersistent *obj)
{
    SetRootObject(obj);
    WriteObjectText();
    return true;
}

bool TObjectReaderWriter_::ReadObject(TPersistent *obj)
{
    SetRootObject(obj);
    ReadObjectText();
    return true;
}

// ---------------------------------------------------------------- XML

TObjReaderWriter::TObjReaderWriter(TComponent *owner) : TObjectReaderWriter_(owner) {}

void TObjReaderWriter::WriteObjectText()
{
    try {
        m_doc = QDomDocument();
        QDomElement root = m_doc.createElement(QStringLiteral("FORM"));
        m_doc.appendChild(root);
        if (!RootObject)
            throw EObjectReaderWriterError(MsgWrite);
        QDomElement objElement = m_doc.createElement(RootObject->ClassName());
        root.appendChild(objElement);
        WriteProperties(objElement, RootObject);
        Value = Variant(m_doc.toString(1));
    } catch (const EObjectReaderWriterError &) {
        throw;
    } catch (...) {
        throw EObjectReaderWriterError(MsgWrite);
    }
}

void TObjReaderWriter::WriteProperties(QDomElement &element, QObject *obj)
{
    IStoredObjectPersist *persist = persistOf(RootObject);
    const bool directlyUnderObject = element.parentNode() == m_doc.documentElement();
    for (const TPropInfo &info : GetPropList(obj->metaObject())) {
        const QString name = info.NameText();
        if (persist && !persist->WantProperty(name))
            continue;
        if (!IsStoredProp(obj, info))
            continue;
        QString text;
        switch (info.Kind) {
        case TPropKind::Strings: text = StringsToCommaText(info.Prop.read(obj).toStringList()); break;
        case TPropKind::Collection: {
            auto *coll = qobject_cast<TCollection *>(GetObjectProp(obj, info));
            if (!coll)
                continue;
            QDomElement collElement = m_doc.createElement(name);
            element.appendChild(collElement);
            WriteProperties(collElement, coll);
            if (coll->Count() > 0) {
                QDomElement items = m_doc.createElement(ItemsElement);
                collElement.appendChild(items);
                for (int i = 0; i < coll->Count(); ++i) {
                    TCollectionItem *item = coll->Items(i);
                    QDomElement itemElement = m_doc.createElement(item->ClassName());
                    items.appendChild(itemElement);
                    // Items whose properties all hold defaults are kept as
                    // empty elements, so that the collection keeps its count.
                    WriteProperties(itemElement, item);
                }
            }
            if (!directlyUnderObject && !hasElements(collElement))
                element.removeChild(collElement);
            continue;
        }
        case TPropKind::Persistent: {
            QObject *sub = GetObjectProp(obj, info);
            if (!sub)
                continue;
            QDomElement subElement = m_doc.createElement(name);
            element.appendChild(subElement);
            WriteProperties(subElement, sub);
            if (!directlyUnderObject && !hasElements(subElement))
                element.removeChild(subElement);
            continue;
        }
        case TPropKind::Integer:
        case TPropKind::Char:
        case TPropKind::Boolean:
        case TPropKind::Enumeration:
        case TPropKind::Set: {
            const qint64 ord = GetOrdProp(obj, info);
            qint64 def = 0;
            if (SkipDefaultValues && GetDefaultOrd(obj->metaObject(), info, def) && def == ord)
                continue;
            if (info.Kind == TPropKind::Integer)
                text = QString::number(ord);
            else if (info.Kind == TPropKind::Char)
                text = QString(QChar(char16_t(ord)));
            else if (info.Kind == TPropKind::Set)
                text = SetToNames(info, ord).join(u',');
            else
                text = GetEnumName(info, ord);
            break;
        }
        case TPropKind::Int64:
        case TPropKind::Float:
        case TPropKind::Single:
        case TPropKind::DateTime:
        case TPropKind::Currency:
        case TPropKind::String:
        case TPropKind::WideString:
        case TPropKind::Variant: text = ScalarPropertyText(obj, info); break;
        default:
            // Binary data, events and references have no XML form.
            continue;
        }
        if (SkipEmptyValues && text.isEmpty())
            continue;
        if (EscapeValues)
            text = escapeValue(text);
        QDomElement e = m_doc.createElement(name);
        if (!text.isEmpty())
            e.appendChild(m_doc.createTextNode(text));
        element.appendChild(e);
    }
}

void TObjReaderWriter::ReadObjectText()
{
    Skipped.clear();
    if (!RootObject || !Value.HasValue() || VarToStr(Value).isEmpty())
        return;
    try {
        m_doc = QDomDocument();
        if (!m_doc.setContent(VarToStr(Value)))
            throw EObjectReaderWriterError(MsgRead);
        const QDomElement objElement = m_doc.documentElement().firstChildElement(RootObject->ClassName());
        if (objElement.isNull())
            return;
        // Checked first, so that a text that does not fit changes nothing.
        readProperties(objElement, RootObject, QString(), false);
        ReadProperties(objElement, RootObject);
    } catch (const EObjectReaderWriterError &) {
        throw;
    } catch (...) {
        throw EObjectReaderWriterError(MsgRead);
    }
}

void TObjReaderWriter::ReadProperties(const QDomElement &element, QObject *obj)
{
    readProperties(element, obj, QString(), true);
}

void TObjReaderWriter::readProperties(const QDomElement &element, QObject *obj, const QString &path, bool apply)
{
    for (QDomElement c = element.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        TPropInfo info;
        if (!FindPropInfo(obj->metaObject(), c.tagName(), info) &&
            (WrapCollections || !FindPropInfo(obj->metaObject(), c.tagName() + u's', info)))
            continue;   // no such property: ignored
        const QString name = info.NameText();
        const QString propPath = path + name;
        const bool notFromProfile =
            ReadOptions.RespectNotFromProfile && IsNotFromProfile(obj->metaObject(), info.Name());
        if (notFromProfile || ReadOptions.SkipProperties.contains(name) ||
            ReadOptions.SkipProperties.contains(propPath)) {
            if (apply)
                Skipped.append(propPath);
            continue;
        }
        switch (info.Kind) {
        case TPropKind::Collection: {
            auto *coll = qobject_cast<TCollection *>(GetObjectProp(obj, info));
            if (!coll)
                continue;
            const QDomElement items = c.firstChildElement(ItemsElement);
            if (apply) {
                coll->BatchUpdate([&] {
                    coll->Clear();
                    int i = 0;
                    for (QDomElement it = items.firstChildElement(); !it.isNull(); it = it.nextSiblingElement(), ++i) {
                        TCollectionItem *item = coll->Add();
                        try {
                            readProperties(it, item, QStringLiteral("%1[%2].").arg(propPath).arg(i), true);
                        } catch (...) {
                            // A broken item is dropped and ends the items.
                            LogIgnoredError(lcStored(), QStringLiteral("Odczyt elementu %1[%2]").arg(propPath).arg(i));
                            delete item;
                            break;
                        }
                    }
                });
            } else {
                int i = 0;
                for (QDomElement it = items.firstChildElement(); !it.isNull(); it = it.nextSiblingElement(), ++i) {
                    std::unique_ptr<TCollectionItem> probe(coll->CreateItem());
                    try {
                        readProperties(it, probe.get(), QStringLiteral("%1[%2].").arg(propPath).arg(i), false);
                    } catch (...) {
                        break;
                    }
                }
            }
            readProperties(c, coll, propPath + u'.', apply);
            continue;
        }
        case TPropKind::Persistent:
            if (QObject *sub = GetObjectProp(obj, info))
                readProperties(c, sub, propPath + u'.', apply);
            continue;
        default: break;
        }
        if (!info.IsWritable())
            continue;
        const QString text = ownText(c);
        if (text.isEmpty())
            continue;   // an empty element leaves the property as it is
        setSimple(obj, info, text, apply);
    }
}

void TObjReaderWriter::setSimple(QObject *obj, const TPropInfo &info, QString text, bool apply)
{
    auto fail = [] { throw EObjectReaderWriterError(MsgRead); };
    if (info.Kind == TPropKind::Variant) {
        Variant v;
        TaggedTextToVariant(Variant(EscapeValues ? unescapeValue(text) : text), v);
        if (apply)
            info.Prop.write(obj, QVariant::fromValue(v));
        return;
    }
    if (EscapeValues)
        text = unescapeValue(text);
    QVariant value;
    switch (info.Kind) {
    case TPropKind::Integer:
    case TPropKind::Char:
    case TPropKind::Boolean:
    case TPropKind::Enumeration:
    case TPropKind::Set: {
        qint64 ord = 0;
        bool ok = true;
        if (info.Kind == TPropKind::Integer)
            ord = text.trimmed().toLongLong(&ok);
        else if (info.Kind == TPropKind::Char)
            ord = text.at(0).unicode();
        else if (info.Kind == TPropKind::Set) {
            QStringList names;
            for (const QString &n : text.split(u',', Qt::SkipEmptyParts))
                names.append(n.trimmed());
            ok = NamesToSet(info, names, ord);
        } else
            ok = GetEnumValue(info, text.trimmed(), ord);
        if (!ok)
            fail();
        if (!apply) {
            // The setter's own rule (the type's range, a declared range).
            if (!OrdValueFits(info, ord))
                fail();
            return;
        }
        SetOrdProp(obj, info, ord);
        return;
    }
    case TPropKind::Int64: {
        bool ok = false;
        value = QVariant(text.trimmed().toLongLong(&ok));
        if (!ok)
            fail();
        break;
    }
    case TPropKind::DateTime: {
        Variant d;
        VariantToDoubleFlexible(Variant(text), d);
        value = QVariant(d.ToDouble());
        break;
    }
    case TPropKind::Float:
    case TPropKind::Single:
    case TPropKind::Currency: {
        bool ok = false;
        QString number = text.trimmed();
        number.replace(u',', u'.');
        const double d = number.toDouble(&ok);
        if (!ok)
            fail();
        if (info.Kind == TPropKind::Currency)
            value = QVariant::fromValue(Currency::FromDouble(d));
        else if (info.Kind == TPropKind::Single)
            value = QVariant(float(d));
        else
            value = QVariant(d);
        break;
    }
    case TPropKind::String:
    case TPropKind::WideString: value = QVariant(text); break;
    case TPropKind::Strings: value = QVariant(CommaTextToStrings(text)); break;
    default: return;
    }
    if (apply && !info.Prop.write(obj, value))
        fail();
}

IObjectReaderWriter *ObjectReaderWriter()
{
    static TObjReaderWriter global;
    return &global;
}

QString StringsToCommaText(const QStringList &list)
{
    QStringList parts;
    for (const QString &s : list) {
        bool quote = false;
        for (QChar ch : s)
            if (ch.unicode() <= 32 || ch == u'"' || ch == u',')
                quote = true;
        if (quote) {
            QString q = s;
            q.replace(u"\""_qs, u"\"\""_qs);
            parts.append(u'"' + q + u'"');
        } else {
            parts.append(s);
        }
    }
    return parts.join(u',');
}

QStringList CommaTextToStrings(const QString &text)
{
    QStringList list;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skipBlanks = [&] {
        while (i < n && text.at(i).unicode() <= 32)
            ++i;
    };
    skipBlanks();
    while (i < n) {
        QString item;
        if (text.at(i) == u'"') {
            ++i;
            while (i < n) {
                if (text.at(i) == u'"') {
                    if (i + 1 < n && text.at(i + 1) == u'"') {
                        item += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text.at(i++);
            }
        } else {
            while (i < n && text.at(i).unicode() > 32 && text.at(i) != u',')
                item += text.at(i++);
        }
        list.append(item);
        skipBlanks();
        if (i < n && text.at(i) == u',') {
            ++i;
            skipBlanks();
            if (i >= n)
                list.append(QString());
        }
    }
    return list;
}
