/*
 * Turns contract objects into SOAP 1.1 messages and back using the type tables that each Remotable
 * exposes (TypeInfo, PropertyInfo, OperationInfo, InterfaceInfo), with no code per type. Writer
 * walks a contract's properties in table order and writes one element per property; in RPC/encoded
 * style it also adds xsi:type, xsi:nil and array attributes. Reader walks the incoming elements,
 * matches each one to a property by name and namespace, and fills the object. It throws
 * ProtocolError on malformed XML or a missing required part. writeEnvelope and readEnvelope add
 * the Envelope, the Body and the operation's wrapper element, and a SOAP Fault in the Body is
 * thrown as Fault. valueText and setValueText are the one conversion between simple fields and
 * their text.
 */
#include "Envelope.h"

#include "Errors.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <vector>

namespace korva::soap {

namespace {

// The type tables hold names and namespaces as UTF-8 C strings.
QString u8(const char *s) { return QString::fromUtf8(s); }

// Simple kinds are those that map to a single text value. formFields uses this to refuse
// contracts, arrays of contracts, and string or int arrays.
bool isSimple(Kind k)
{
    return k != Kind::Object && k != Kind::ObjectArray && k != Kind::TextArray
           && k != Kind::IntArray;
}

// Maps a property kind to the xsd type written as xsi:type. Enum and any other kind not listed
// fall back to xsd:string.
const char *xsdTypeOf(Kind k)
{
    switch (k) {
    case Kind::Text: return "xsd:string";
    case Kind::Int: return "xsd:int";
    case Kind::Long: return "xsd:long";
    case Kind::Short: return "xsd:short";
    case Kind::Byte: return "xsd:unsignedByte";
    case Kind::Boolean: return "xsd:boolean";
    case Kind::Decimal: return "xsd:decimal";
    case Kind::DateTime: return "xsd:dateTime";
    case Kind::Bytes: return "xsd:base64Binary";
    default: return "xsd:string";
    }
}

// A boolean is written as lowercase true/false, the xsd:boolean form. Any other variant type uses
// QVariant's own text.
QString variantText(const QVariant &v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return v.toString();
}

// Only four QVariant types get their own xsd type; any other variant type is sent as a string.
// Reader's Variant case reads back the same four suffixes.
const char *variantXsdType(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Bool: return "xsd:boolean";
    case QMetaType::Int: return "xsd:int";
    case QMetaType::LongLong: return "xsd:long";
    case QMetaType::Double: return "xsd:double";
    default: return "xsd:string";
    }
}

// Writes elements, declaring a default namespace only where it changes.
class Writer
{
public:
    // Auto-formatting is off, so no whitespace is added between elements.
    Writer(QByteArray *out, bool encoded) : w(out), encoded(encoded) { w.setAutoFormatting(false); }

    // defaults is a stack parallel to the open elements and holds each element's default
    // namespace. For example, with the wrapper in "urn:a", a child in "urn:a" writes no attribute,
    // while a child in "" writes xmlns="".
    void start(const QString &name, const QString &elementNs)
    {
        w.writeStartElement(name);
        // With nothing open yet, the empty namespace counts as current, so an element with no
        // namespace declares nothing.
        const QString &current = defaults.empty() ? empty : defaults.back();
        if (elementNs != current)
            w.writeAttribute(QStringLiteral("xmlns"), elementNs);
        // The namespace is pushed even when nothing was written, so end() can always pop one entry
        // per element.
        defaults.push_back(elementNs);
    }
    void end()
    {
        w.writeEndElement();
        // Every start() must be paired with end(), or later comparisons would use another
        // element's namespace.
        defaults.pop_back();
    }
    void typeAttr(const char *xsiType)
    {
        // In document/literal style no xsi:type is written; the xsi prefix is declared on the
        // Envelope only in encoded style.
        if (encoded)
            w.writeAttribute(QStringLiteral("xsi:type"), QLatin1StringView(xsiType));
    }
    // The xsi:type of a contract, its namespace bound to a prefix of its own.
    void contractTypeAttr(const TypeInfo &t)
    {
        if (!encoded)
            return;
        // The prefix is bound on the element just opened, so this must be called right after
        // start() and before any child is written.
        const QString prefix = prefixFor(u8(t.ns));
        w.writeAttribute(QStringLiteral("xsi:type"), prefix + u':' + u8(t.xmlName));
    }
    // An element names at most one type of its own: its namespace is bound
    // on that element to one prefix, so no declaration outlives its element.
    QString prefixFor(const QString &uri)
    {
        // Always the same prefix. A later binding on a child element of the same name shadows this
        // one, and each element calls this at most once.
        w.writeAttribute(QStringLiteral("xmlns:ns1"), uri);
        return QStringLiteral("ns1");
    }

    void object(const TypeInfo &t, const Remotable &o);
    void member(const PropertyInfo &p, const Remotable &o);

    QXmlStreamWriter w;
    bool encoded;
    std::vector<QString> defaults;
    const QString empty;
};

// Properties are written in table order, which sets the element order in the message.
void Writer::object(const TypeInfo &t, const Remotable &o)
{
    for (int i = 0; i < t.propertyCount; ++i) {
        const PropertyInfo &p = t.properties[i];
        // An optional property whose specified flag is false is left out entirely, not written as
        // nil.
        if (p.optional && !*p.specified(const_cast<Remotable *>(&o)))
            continue;
        member(p, o);
    }
}

void Writer::member(const PropertyInfo &p, const Remotable &o)
{
    const QString name = u8(p.xmlName);
    const QString elementNs = u8(p.ns);
    switch (p.kind) {
    // byReference fields hold a plain pointer to a contract the caller owns. Other object fields
    // own their child through a unique_ptr.
    case Kind::Object: {
        // A call message holds the caller's contract itself, not an owner of it.
        const Remotable *child = p.byReference
                                     ? *static_cast<const Remotable *const *>(p.field(const_cast<Remotable *>(&o)))
                                     : storage<std::unique_ptr<Remotable>>(p, &o).get();
        // A null child is still written as an element, with xsi:nil="true" in encoded style, so
        // the element is present even though it has no value.
        if (!child) {
            // A required contract never assigned: an element with no content.
            start(name, elementNs);
            if (encoded)
                w.writeAttribute(QStringLiteral("xsi:nil"), QStringLiteral("true"));
            end();
            return;
        }
        // The element's xsi:type names the child's own typeInfo(), which may be a type derived
        // from the declared one.
        start(name, elementNs);
        contractTypeAttr(child->typeInfo());
        object(child->typeInfo(), *child);
        end();
        return;
    }
    case Kind::ObjectArray: {
        // In encoded style the array element carries soapenc:arrayType with its item type and
        // count. For 3 items of type Foo this is "ns1:Foo[3]", with ns1 bound on the array
        // element.
        const auto &items = storage<ObjectArrayBase>(p, &o);
        start(name, elementNs);
        if (encoded) {
            w.writeAttribute(QStringLiteral("xsi:type"), QStringLiteral("soapenc:Array"));
            const QString prefix = prefixFor(u8(p.type->ns));
            w.writeAttribute(QStringLiteral("soapenc:arrayType"),
                             QStringLiteral("%1:%2[%3]").arg(prefix, u8(p.type->xmlName)).arg(items.size()));
        }
        const QString itemName = u8(p.itemName);
        const QString itemNs = u8(p.itemNs);
        // Each item gets its own element and its own xsi:type from its actual type, bound on the
        // item element.
        for (qsizetype i = 0; i < items.size(); ++i) {
            const Remotable *item = items.item(i);
            start(itemName, itemNs);
            contractTypeAttr(item->typeInfo());
            object(item->typeInfo(), *item);
            end();
        }
        end();
        return;
    }
    case Kind::TextArray:
    case Kind::IntArray: {
        const bool text = p.kind == Kind::TextArray;
        start(name, elementNs);
        // The count is taken once, and each item is then read from the same storage by index.
        const qsizetype count = text ? storage<QStringList>(p, &o).size()
                                     : storage<QList<qint32>>(p, &o).size();
        if (encoded) {
            w.writeAttribute(QStringLiteral("xsi:type"), QStringLiteral("soapenc:Array"));
            // For example, four strings give soapenc:arrayType="xsd:string[4]".
            w.writeAttribute(QStringLiteral("soapenc:arrayType"),
                             QStringLiteral("%1[%2]").arg(text ? u"xsd:string" : u"xsd:int").arg(count));
        }
        const QString itemName = u8(p.itemName);
        const QString itemNs = u8(p.itemNs);
        for (qsizetype i = 0; i < count; ++i) {
            start(itemName, itemNs);
            typeAttr(text ? "xsd:string" : "xsd:int");
            w.writeCharacters(text ? storage<QStringList>(p, &o).at(i)
                                   : QString::number(storage<QList<qint32>>(p, &o).at(i)));
            end();
        }
        end();
        return;
    }
    case Kind::Decimal:
    case Kind::DateTime: {
        const bool isDecimal = p.kind == Kind::Decimal;
        // A Decimal or DateTime field with a null pointer counts as absent and is written as an
        // empty element, nil in encoded style.
        const bool present = isDecimal ? bool(storage<std::unique_ptr<Decimal>>(p, &o))
                                       : bool(storage<std::unique_ptr<DateTime>>(p, &o));
        start(name, elementNs);
        if (!present) {
            if (encoded)
                w.writeAttribute(QStringLiteral("xsi:nil"), QStringLiteral("true"));
        } else {
            typeAttr(xsdTypeOf(p.kind));
            w.writeCharacters(valueText(p, o));
        }
        end();
        return;
    }
    case Kind::Variant: {
        const auto &v = storage<QVariant>(p, &o);
        start(name, elementNs);
        // An invalid QVariant is the nil case. Otherwise the xsi:type follows the variant's own
        // type, as in variantXsdType.
        if (!v.isValid()) {
            if (encoded)
                w.writeAttribute(QStringLiteral("xsi:nil"), QStringLiteral("true"));
        } else {
            typeAttr(variantXsdType(v));
            w.writeCharacters(variantText(v));
        }
        end();
        return;
    }
    case Kind::Enum:
        start(name, elementNs);
        if (encoded) {
            // An enum's xsi:type names the enumeration's own XML type, with its namespace bound on
            // this element.
            const QString prefix = prefixFor(u8(p.enumInfo->ns));
            w.writeAttribute(QStringLiteral("xsi:type"), prefix + u':' + u8(p.enumInfo->xmlName));
        }
        // valueText gives the member's name, or empty text when the stored index is out of range.
        w.writeCharacters(valueText(p, o));
        end();
        return;
    default:
        start(name, elementNs);
        typeAttr(xsdTypeOf(p.kind));
        w.writeCharacters(valueText(p, o));
        end();
        return;
    }
}

QString wrapperName(const OperationInfo &op, MessagePart part)
{
    // The request wrapper is named after the operation and the response wrapper adds "Response",
    // for example GetX and GetXResponse.
    return part == MessagePart::Request ? u8(op.name) : u8(op.name) + QStringLiteral("Response");
}

// ---- reading ----

class Reader
{
public:
    // In encoded style element namespaces are not checked and any item element name is accepted.
    Reader(QXmlStreamReader &r, bool encoded) : r(r), encoded(encoded) {}

    void object(const TypeInfo &t, Remotable &o, const QString &where);
    void member(const PropertyInfo &p, Remotable &o);
    bool accepts(const PropertyInfo &p, QStringView elementNs, QStringView parentNs) const
    {
        // In literal style an element is accepted in the property's own namespace or in its
        // parent's, which covers both qualified and unqualified schemas.
        return encoded || elementNs == QLatin1StringView(p.ns) || elementNs == parentNs;
    }
    QString text()
    {
        // readElementText leaves the reader on the element's end tag, and any XML error is thrown
        // right away.
        const QString t = r.readElementText();
        check();
        return t;
    }
    // The rest of the document must be well-formed too, even past our message.
    void finish()
    {
        // Reading to the end makes a malformed tail throw ProtocolError even after the message has
        // been filled.
        while (!r.atEnd())
            r.readNext();
        check();
    }
    void check()
    {
        if (r.hasError())
            throw ProtocolError(QStringLiteral("malformed XML at line %1: %2")
                                    .arg(r.lineNumber()).arg(r.errorString()));
    }
    bool isNil() const
    {
        // Only an xsi:nil value of exactly "true" is treated as nil.
        return r.attributes().value(QLatin1StringView(ns::xsi), QStringLiteral("nil")) == u"true";
    }
    void readItem(const TypeInfo &t, ObjectArrayBase &items)
    {
        // Each item is a new instance of the declared item type, filled and then handed to the
        // array.
        std::unique_ptr<Remotable> item = t.create();
        object(t, *item, u8(t.xmlName));
        items.appendItem(std::move(item));
    }

    QXmlStreamReader &r;
    bool encoded;
};

void Reader::object(const TypeInfo &t, Remotable &o, const QString &where)
{
    // The namespace of the element whose children are read; accepts() uses it for unqualified
    // children.
    const QString parentNs = r.namespaceUri().toString();
    std::vector<bool> seen(size_t(t.propertyCount), false);
    // Children are matched in any order. A duplicate element is read again and overwrites the
    // earlier value.
    while (r.readNextStartElement()) {
        const QStringView localName = r.name();
        const QStringView elementNs = r.namespaceUri();
        int found = -1;
        for (int i = 0; i < t.propertyCount; ++i) {
            const PropertyInfo &p = t.properties[i];
            if (localName == QLatin1StringView(p.xmlName) && accepts(p, elementNs, parentNs)) {
                found = i;
                break;
            }
        }
        if (found < 0) {
            // Elements this side does not know are left alone, as the other
            // side may be a newer version of the service.
            r.skipCurrentElement();
            continue;
        }
        // seen records which properties appeared, including those that arrived as nil.
        seen[size_t(found)] = true;
        member(t.properties[found], o);
    }
    check();
    // Missing optional properties are allowed and keep their specified flag unchanged. A missing
    // required one fails, naming the element and the enclosing element.
    for (int i = 0; i < t.propertyCount; ++i)
        if (!seen[size_t(i)] && !t.properties[i].optional)
            throw ProtocolError(QStringLiteral("missing required element %1 in %2")
                                    .arg(u8(t.properties[i].xmlName), where));
}

void Reader::member(const PropertyInfo &p, Remotable &o)
{
    // The specified flag is set before the nil check, so a nil optional element still counts as
    // present.
    if (p.optional)
        *p.specified(&o) = true;
    // A nil element leaves the field with whatever value it held before.
    if (isNil()) {
        r.skipCurrentElement();
        return;
    }
    switch (p.kind) {
    case Kind::Object: {
        // A new child of the declared type replaces any child the field held before.
        std::unique_ptr<Remotable> child = p.type->create();
        object(*p.type, *child, u8(p.xmlName));
        storage<std::unique_ptr<Remotable>>(p, &o) = std::move(child);
        return;
    }
    case Kind::ObjectArray: {
        auto &items = storage<ObjectArrayBase>(p, &o);
        // Arrays are cleared first, so the result holds only the items in this element.
        items.clear();
        while (r.readNextStartElement()) {
            if (encoded || r.name() == QLatin1StringView(p.itemName))
                readItem(*p.type, items);
            else
                r.skipCurrentElement();
        }
        check();
        return;
    }
    case Kind::TextArray: {
        auto &items = storage<QStringList>(p, &o);
        items.clear();
        while (r.readNextStartElement()) {
            // In literal style, children not named like the item are skipped.
            if (encoded || r.name() == QLatin1StringView(p.itemName))
                items << text();
            else
                r.skipCurrentElement();
        }
        check();
        return;
    }
    case Kind::IntArray: {
        auto &items = storage<QList<qint32>>(p, &o);
        items.clear();
        while (r.readNextStartElement()) {
            if (!encoded && r.name() != QLatin1StringView(p.itemName)) {
                r.skipCurrentElement();
                continue;
            }
            bool ok = false;
            const QString t = text();
            // Surrounding whitespace is allowed. For example, " 7 " reads as 7, while "7a" throws
            // naming the property.
            const qint32 v = t.trimmed().toInt(&ok);
            if (!ok)
                throw ProtocolError(QStringLiteral("%1: \"%2\" is not an int").arg(u8(p.xmlName), t));
            items << v;
        }
        check();
        return;
    }
    case Kind::Variant: {
        // The value type comes from the suffix of xsi:type, whatever its prefix. For example,
        // "xs:long" reads as qint64, and a missing or unknown type keeps the text as a string.
        const QString type = r.attributes().value(QLatin1StringView(ns::xsi), QStringLiteral("type")).toString();
        const QString t = text();
        QVariant &v = storage<QVariant>(p, &o);
        if (type.endsWith(QStringLiteral(":int")))
            v = t.toInt();
        else if (type.endsWith(QStringLiteral(":long")))
            v = t.toLongLong();
        else if (type.endsWith(QStringLiteral(":boolean")))
            v = (t == QStringLiteral("true") || t == QStringLiteral("1"));
        else if (type.endsWith(QStringLiteral(":double")))
            v = t.toDouble();
        else
            v = t;
        return;
    }
    default:
        // Every other kind goes through setValueText, which also sets the specified flag.
        setValueText(p, o, text());
        return;
    }
}

QString faultText(QXmlStreamReader &r)
{
    // Gathers all text inside the current element, nested elements included, until its own end
    // tag.
    QString all;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isCharacters())
            all += r.text();
        else if (r.isEndElement())
            break;
        else if (r.isStartElement()) {
            // A nested element is consumed down to its matching end tag by counting depth, so the
            // outer loop next sees the detail's own end tag.
            QXmlStreamReader::TokenType t;
            int depth = 1;
            while (depth > 0 && !r.atEnd()) {
                t = r.readNext();
                if (t == QXmlStreamReader::StartElement)
                    ++depth;
                else if (t == QXmlStreamReader::EndElement)
                    --depth;
                else if (t == QXmlStreamReader::Characters)
                    all += r.text();
            }
        }
    }
    return all.trimmed();
}

[[noreturn]] void throwFault(QXmlStreamReader &r, int httpStatus)
{
    QString code, text, detail;
    // Reads the children of Fault in any order; elements other than faultcode, faultstring and
    // detail are skipped.
    while (r.readNextStartElement()) {
        if (r.name() == u"faultcode")
            code = r.readElementText().trimmed();
        else if (r.name() == u"faultstring")
            text = r.readElementText().trimmed();
        else if (r.name() == u"detail")
            detail = faultText(r);
        else
            r.skipCurrentElement();
    }
    // The HTTP status of the answer goes with the fault.
    throw Fault(code, text, detail, httpStatus);
}

// Moves the reader onto the first element of the Body; a fault there is thrown.
void enterBody(QXmlStreamReader &r, int httpStatus)
{
    // An XML error takes precedence over the given message, so broken input reports its line and
    // parser message.
    auto fail = [&r](const QString &what) {
        if (r.hasError())
            throw ProtocolError(QStringLiteral("malformed XML at line %1: %2")
                                    .arg(r.lineNumber()).arg(r.errorString()));
        throw ProtocolError(what);
    };
    if (!r.readNextStartElement())
        fail(QStringLiteral("the answer is empty or not XML"));
    // Only the SOAP 1.1 envelope namespace is accepted; any other root fails and names the root
    // found.
    if (r.name() != u"Envelope" || r.namespaceUri() != QLatin1StringView(ns::envelope))
        fail(QStringLiteral("the answer is not a SOAP 1.1 envelope: {%1}%2")
                 .arg(r.namespaceUri().toString(), r.name().toString()));
    bool body = false;
    // Elements before Body, such as a Header, are skipped.
    while (r.readNextStartElement()) {
        if (r.name() == u"Body" && r.namespaceUri() == QLatin1StringView(ns::envelope)) {
            body = true;
            break;
        }
        r.skipCurrentElement();
    }
    if (!body)
        fail(QStringLiteral("the envelope has no Body"));
    // On return the reader is positioned on the Body's first element, unless that element was a
    // Fault and was thrown instead.
    if (!r.readNextStartElement())
        fail(QStringLiteral("the envelope's Body is empty"));
    if (r.name() == u"Fault" && r.namespaceUri() == QLatin1StringView(ns::envelope))
        throwFault(r, httpStatus);
}

} // namespace

QByteArray writeEnvelope(const InterfaceInfo &iface, const OperationInfo &op, MessagePart part,
                         const Remotable &message)
{
    QByteArray out;
    out.reserve(1024);
    // RpcEncoded is the only style that writes encoded messages; any other interface style is
    // written as literal.
    const bool encoded = iface.style == Style::RpcEncoded;
    Writer wr(&out, encoded);
    wr.w.writeStartDocument();
    // The soap prefix is declared once on the Envelope; in encoded style so are soapenc, xsi and
    // xsd, the prefixes that the attributes written below use.
    wr.w.writeNamespace(QLatin1StringView(ns::envelope), QStringLiteral("soap"));
    wr.w.writeStartElement(QLatin1StringView(ns::envelope), QStringLiteral("Envelope"));
    if (encoded) {
        wr.w.writeNamespace(QLatin1StringView(ns::encoding), QStringLiteral("soapenc"));
        wr.w.writeNamespace(QLatin1StringView(ns::xsi), QStringLiteral("xsi"));
        wr.w.writeNamespace(QLatin1StringView(ns::xsd), QStringLiteral("xsd"));
    }
    wr.w.writeStartElement(QLatin1StringView(ns::envelope), QStringLiteral("Body"));
    const TypeInfo &t = message.typeInfo();
    if (encoded) {
        // The encoded wrapper takes the interface namespace through the ns0 prefix and does not
        // set a default namespace.
        wr.w.writeStartElement(QStringLiteral("ns0:") + wrapperName(op, part));
        wr.w.writeAttribute(QStringLiteral("xmlns:ns0"), u8(iface.ns));
        wr.w.writeAttribute(QLatin1StringView(ns::envelope), QStringLiteral("encodingStyle"),
                            QLatin1StringView(ns::encoding));
        // An empty default is pushed in place of start(), so children in no namespace write no
        // xmlns="" attribute. The later end() pops it.
        wr.defaults.push_back(QString());
        wr.object(t, message);
        wr.end();
    } else {
        // In literal style the wrapper sets the interface namespace as the default, and children
        // in the same namespace inherit it.
        wr.start(wrapperName(op, part), u8(iface.ns));
        wr.object(t, message);
        wr.end();
    }
    // These close Body and Envelope, in that order.
    wr.w.writeEndElement();
    wr.w.writeEndElement();
    wr.w.writeEndDocument();
    return out;
}

void readEnvelope(const InterfaceInfo &iface, const OperationInfo &op, MessagePart part,
                  const QByteArray &xml, Remotable &message, int httpStatus)
{
    QXmlStreamReader r(xml);
    // A Fault in the Body throws here, before the wrapper is checked.
    enterBody(r, httpStatus);
    const QString expected = wrapperName(op, part);
    // The wrapper must match both the expected name and the interface namespace.
    if (r.name() != expected || r.namespaceUri() != QLatin1StringView(iface.ns))
        throw ProtocolError(QStringLiteral("expected {%1}%2 in the Body, found {%3}%4")
                                .arg(u8(iface.ns), expected, r.namespaceUri().toString(),
                                     r.name().toString()));
    Reader reader(r, iface.style == Style::RpcEncoded);
    // An encoded response's result part is matched by position instead of by name.
    if (reader.encoded && part == MessagePart::Response && op.hasResult) {
        // In RPC the result is the first part whatever its element is called.
        const TypeInfo &t = message.typeInfo();
        std::vector<bool> seen(size_t(t.propertyCount), false);
        int next = 0;
        while (r.readNextStartElement()) {
            int found = -1;
            // The search starts at 1, so the result property can never match by name. If several
            // properties share a name, the last one wins.
            for (int i = 1; i < t.propertyCount; ++i)
                if (r.name() == QLatin1StringView(t.properties[i].xmlName))
                    found = i;
            // An element that matches no other part becomes the result only while nothing has been
            // read yet. For example, <return> first is the result, but the same element after
            // another part is skipped.
            if (found < 0 && next == 0)
                found = 0;
            // An unknown element, or a repeat of a part already read, is skipped.
            if (found < 0 || seen[size_t(found)]) {
                r.skipCurrentElement();
                continue;
            }
            next = 1;
            seen[size_t(found)] = true;
            reader.member(t.properties[found], message);
        }
        reader.check();
        // The same required-part check as Reader::object, naming the wrapper element.
        for (int i = 0; i < t.propertyCount; ++i)
            if (!seen[size_t(i)] && !t.properties[i].optional)
                throw ProtocolError(QStringLiteral("missing required element %1 in %2")
                                        .arg(u8(t.properties[i].xmlName), expected));
        reader.finish();
        return;
    }
    reader.object(message.typeInfo(), message, expected);
    reader.finish();
}

void throwIfFault(const QByteArray &xml, int httpStatus)
{
    QXmlStreamReader r(xml);
    // Only the Fault thrown by enterBody is meant to leave this function.
    try {
        enterBody(r, httpStatus);
    } catch (const ProtocolError &) {
        // Not an envelope at all: nothing to throw as a fault.
    }
}

QByteArray writeElement(const TypeInfo &type, const Remotable &object, const QString &name,
                        const QString &elementNs)
{
    QByteArray out;
    // A single element written in literal style, with no envelope and no XML declaration.
    Writer wr(&out, false);
    wr.start(name, elementNs);
    wr.object(type, object);
    wr.end();
    return out;
}

void readElement(const QByteArray &xml, const QString &name, const QString &elementNs,
                 Remotable &object)
{
    QXmlStreamReader r(xml);
    Reader reader(r, false);
    if (!r.readNextStartElement()) {
        reader.check();
        throw ProtocolError(QStringLiteral("the answer is empty or not XML"));
    }
    // The root must match both the name and the namespace; an empty namespace must match an
    // element that has none.
    if (r.name() != name || r.namespaceUri() != elementNs)
        throw ProtocolError(QStringLiteral("expected {%1}%2, found {%3}%4")
                                .arg(elementNs, name, r.namespaceUri().toString(), r.name().toString()));
    reader.object(object.typeInfo(), object, name);
    reader.finish();
}

QList<QPair<QString, QString>> formFields(const OperationInfo &op, const Remotable &request)
{
    QList<QPair<QString, QString>> fields;
    // Fields follow the operation's request table, not the object's own typeInfo(), one pair per
    // property in table order.
    const TypeInfo &t = *op.request;
    for (int i = 0; i < t.propertyCount; ++i) {
        const PropertyInfo &p = t.properties[i];
        // One non-simple property makes the whole call fail; no partial list is returned.
        if (!isSimple(p.kind))
            throw ProtocolError(QStringLiteral("%1 cannot go as a form field").arg(u8(p.xmlName)));
        fields.append({u8(p.xmlName), valueText(p, request)});
    }
    return fields;
}

void readBareAnswer(const InterfaceInfo &iface, const OperationInfo &op, const QByteArray &xml,
                    Remotable &response)
{
    // An operation with no result leaves the response untouched and does not read the answer.
    if (!op.hasResult)
        return;
    // The result is always the first property of the response table.
    const PropertyInfo &result = response.typeInfo().properties[0];
    QXmlStreamReader r(xml);
    Reader reader(r, false);
    if (!r.readNextStartElement()) {
        reader.check();
        throw ProtocolError(QStringLiteral("the answer is empty or not XML"));
    }
    QString rootName;
    // The expected root name depends on the result kind. For example, an Int result must arrive as
    // <int>, because the "xsd:" prefix is cut from xsdTypeOf's text.
    if (result.kind == Kind::Object)
        rootName = u8(result.type->xmlName);
    else if (result.arrayType)
        rootName = u8(result.arrayType);
    else
        rootName = u8(xsdTypeOf(result.kind)).mid(4);
    if (r.name() != rootName || r.namespaceUri() != QLatin1StringView(iface.ns))
        throw ProtocolError(QStringLiteral("expected {%1}%2, found {%3}%4")
                                .arg(u8(iface.ns), rootName, r.namespaceUri().toString(),
                                     r.name().toString()));
    // The root element itself is read as the result property, so its content is the value.
    reader.member(result, response);
    reader.finish();
}

QString valueText(const PropertyInfo &p, const Remotable &o)
{
    switch (p.kind) {
    case Kind::Text: return storage<QString>(p, &o);
    case Kind::Int: return QString::number(storage<qint32>(p, &o));
    case Kind::Long: return QString::number(storage<qint64>(p, &o));
    case Kind::Short: return QString::number(storage<qint16>(p, &o));
    case Kind::Byte: return QString::number(storage<quint8>(p, &o));
    case Kind::Boolean: return storage<bool>(p, &o) ? QStringLiteral("true") : QStringLiteral("false");
    case Kind::Enum: {
        const int i = storage<int>(p, &o);
        // An index outside the enumeration gives empty text instead of failing.
        return i >= 0 && i < p.enumInfo->memberCount ? u8(p.enumInfo->members[i]) : QString();
    }
    case Kind::Decimal: {
        const auto &d = storage<std::unique_ptr<Decimal>>(p, &o);
        return d ? d->text() : QString();
    }
    case Kind::DateTime: {
        const auto &d = storage<std::unique_ptr<DateTime>>(p, &o);
        return d ? d->text() : QString();
    }
    // Bytes are sent as base64 text.
    case Kind::Bytes: return QString::fromLatin1(storage<QByteArray>(p, &o).toBase64());
    case Kind::Variant: return variantText(storage<QVariant>(p, &o));
    default: return QString();
    }
}

void setValueText(const PropertyInfo &p, Remotable &o, const QString &raw)
{
    auto bad = [&p, &raw](const char *kind) {
        // The offending text is cut to 80 characters in the error message.
        return ProtocolError(QStringLiteral("%1: \"%2\" is not %3")
                                 .arg(u8(p.xmlName), raw.left(80), QLatin1StringView(kind)));
    };
    // Only Text keeps its whitespace. For example, " 42 " read into an Int gives 42.
    const QString t = p.kind == Kind::Text ? raw : raw.trimmed();
    bool ok = true;
    switch (p.kind) {
    case Kind::Text: storage<QString>(p, &o) = t; break;
    case Kind::Int: storage<qint32>(p, &o) = t.toInt(&ok); if (!ok) throw bad("an int"); break;
    case Kind::Long: storage<qint64>(p, &o) = t.toLongLong(&ok); if (!ok) throw bad("a long"); break;
    case Kind::Short: storage<qint16>(p, &o) = t.toShort(&ok); if (!ok) throw bad("a short"); break;
    // Text that parses as a 16-bit unsigned number but is above 255 is refused. For example, "300"
    // throws.
    case Kind::Byte: storage<quint8>(p, &o) = quint8(t.toUShort(&ok)); if (!ok || t.toUShort() > 255) throw bad("a byte"); break;
    case Kind::Boolean:
        // Only true/false and 1/0 are accepted, matched case by case.
        if (t == u"true" || t == u"1")
            storage<bool>(p, &o) = true;
        else if (t == u"false" || t == u"0")
            storage<bool>(p, &o) = false;
        else
            throw bad("a boolean");
        break;
    case Kind::Enum: {
        // The member is looked up by name. The field stores the member's index, the same index
        // that valueText writes back as a name.
        const int i = p.enumInfo->indexOf(t);
        if (i < 0)
            throw bad("a member of the enumeration");
        storage<int>(p, &o) = i;
        break;
    }
    case Kind::Decimal:
        if (!Decimal::isValid(t))
            throw bad("a decimal");
        storage<std::unique_ptr<Decimal>>(p, &o) = std::make_unique<Decimal>(t);
        break;
    case Kind::DateTime:
        if (!DateTime::isValid(t))
            throw bad("a dateTime");
        storage<std::unique_ptr<DateTime>>(p, &o) = std::make_unique<DateTime>(t);
        break;
    case Kind::Bytes: {
        // Decoding aborts on any invalid base64 character instead of skipping it.
        auto decoded = QByteArray::fromBase64Encoding(t.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            throw bad("base64");
        storage<QByteArray>(p, &o) = *decoded;
        break;
    }
    // A Variant read this way keeps the trimmed text as a string.
    case Kind::Variant: storage<QVariant>(p, &o) = t; break;
    default: throw bad("a simple value");
    }
    // The flag is set only after the value was stored, so a value that throws leaves it unchanged.
    if (p.optional)
        *p.specified(&o) = true;
}

} // namespace korva::soap
