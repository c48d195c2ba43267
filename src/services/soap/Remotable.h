#pragma once

// The runtime's picture of a data contract: a class derived from Remotable
// whose properties are described by a static table (TypeInfo). The serializer
// and the parser read and write the members through that table only, so the
// generated classes carry no XML code of their own.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace korva::soap {

struct TypeInfo;
struct EnumInfo;

// An exact decimal as written on the wire ("12.50"); never a double.
class Decimal
{
public:
    Decimal() = default;
    explicit Decimal(QString text);
    const QString &text() const { return m_text; }
    static bool isValid(const QString &text);

private:
    QString m_text = QStringLiteral("0");
};

// An xsd:dateTime kept as the text the other side understands.
class DateTime
{
public:
    DateTime() = default;
    explicit DateTime(QString text);
    const QString &text() const { return m_text; }
    static bool isValid(const QString &text);

private:
    QString m_text;
};

class Remotable
{
public:
    virtual ~Remotable() = default;
    virtual const TypeInfo &typeInfo() const = 0;

protected:
    Remotable() = default;
    Remotable(const Remotable &) = delete;
    Remotable &operator=(const Remotable &) = delete;
};

// An owned array of contracts: the owner frees each element exactly once.
class ObjectArrayBase
{
public:
    qsizetype size() const { return qsizetype(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }
    Remotable *item(qsizetype i) const { return m_items[size_t(i)].get(); }
    void appendItem(std::unique_ptr<Remotable> item) { m_items.push_back(std::move(item)); }
    void clear() { m_items.clear(); }

private:
    std::vector<std::unique_ptr<Remotable>> m_items;
};

template<class T>
class ObjectArray : public ObjectArrayBase
{
public:
    T *at(qsizetype i) const { return static_cast<T *>(item(i)); }
    T *append(std::unique_ptr<T> item)
    {
        T *raw = item.get();
        appendItem(std::move(item));
        return raw;
    }
    T *appendNew() { return append(std::make_unique<T>()); }
};

// How a member is held and written.
enum class Kind {
    Text,        // QString
    Int,         // qint32
    Long,        // qint64
    Short,       // qint16
    Byte,        // quint8
    Boolean,     // bool
    Enum,        // int: index of the member name in EnumInfo
    Decimal,     // std::unique_ptr<Decimal>
    DateTime,    // std::unique_ptr<DateTime>
    Bytes,       // QByteArray, written as base64
    Variant,     // QVariant (any simple value)
    Object,      // std::unique_ptr<Remotable>
    ObjectArray, // ObjectArrayBase
    TextArray,   // QStringList
    IntArray,    // QList<qint32>
};

struct PropertyInfo
{
    const char *name;     // C++ name
    const char *xmlName;  // element name on the wire
    Kind kind;
    const char *ns;       // element namespace; "" = unqualified
    bool optional;        // written only when its "specified" flag is set
    const TypeInfo *type = nullptr;   // Object, ObjectArray: the (item) type
    const EnumInfo *enumInfo = nullptr;
    const char *itemName = nullptr;   // arrays: the item element name
    const char *itemNs = nullptr;     // arrays: the item elements' namespace
    const char *arrayType = nullptr;  // arrays: the XML name of the array type
    void *(*field)(Remotable *) = nullptr;
    bool *(*specified)(Remotable *) = nullptr; // optional members only
    // Call messages hold their contract and array arguments by pointer
    // (the caller keeps them): field() then gives the address of that pointer.
    bool byReference = false;
};

struct TypeInfo
{
    const char *className;
    const char *xmlName;
    const char *ns;
    const TypeInfo *base;
    const PropertyInfo *properties; // every member, inherited ones first
    int propertyCount;
    std::unique_ptr<Remotable> (*create)();
    // An array type (ArrayOfX): no class of its own; itemKind/itemType say what it holds.
    bool isArray = false;
    Kind itemKind = Kind::Object;
    const TypeInfo *itemType = nullptr;
    const char *itemName = nullptr;
};

struct EnumInfo
{
    const char *xmlName;
    const char *ns;
    const char *const *members;
    int memberCount;
    int indexOf(QStringView name) const;
};

// Reading a member's storage through its descriptor.
template<class T>
T &storage(const PropertyInfo &p, Remotable *object)
{
    void *address = p.field(object);
    if (p.byReference)
        address = *static_cast<void **>(address);
    return *static_cast<T *>(address);
}

template<class T>
const T &storage(const PropertyInfo &p, const Remotable *object)
{
    return storage<T>(p, const_cast<Remotable *>(object));
}

} // namespace korva::soap
