/*
 * Keeps the SOAP runtime's look-up tables. registerUnit runs a unit's callback once and records
 * the unit name in m_currentUnit, so addType can key classes by "unit|className" while it runs.
 * Types and enumerations are keyed by "ns|xmlName", and the first registration of a key is kept.
 * Interfaces are kept in registration order and searched in that order. Look-ups return null when
 * nothing matches.
 */
#include "Registry.h"

#include <QRegularExpression>

namespace korva::soap {

Decimal::Decimal(QString text) : m_text(std::move(text)) {}

bool Decimal::isValid(const QString &text)
{
    // Accepts "12", "-3.", ".5" and "+0.25"; rejects "", "." and "1e3".
    static const QRegularExpression re(QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
    return re.match(text).hasMatch();
}

DateTime::DateTime(QString text) : m_text(std::move(text)) {}

bool DateTime::isValid(const QString &text)
{
    // Needs a year of at least four digits, whole seconds, an optional fraction and an optional
    // zone of Z or ±hh:mm.
    static const QRegularExpression re(QStringLiteral(
        "^-?[0-9]{4,}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}(\\.[0-9]+)?(Z|[+-][0-9]{2}:[0-9]{2})?$"));
    return re.match(text).hasMatch();
}

int EnumInfo::indexOf(QStringView name) const
{
    // Compares through a Latin-1 view of each member; returns the first match.
    for (int i = 0; i < memberCount; ++i)
        if (name == QLatin1StringView(members[i]))
            return i;
    return -1;
}

const OperationInfo *InterfaceInfo::operation(QStringView opName) const
{
    for (int i = 0; i < operationCount; ++i)
        if (opName == QLatin1StringView(operations[i].name))
            return &operations[i];
    return nullptr;
}

QString InterfaceInfo::soapActionFor(const OperationInfo &op) const
{
    // An empty pattern gives a null string, meaning no SOAPAction.
    if (!*soapAction)
        return {};
    QString action = QString::fromUtf8(soapAction);
    // Pattern "urn:x#%operationName%" with operation "Add" gives "urn:x#Add".
    action.replace(QStringLiteral("%operationName%"), QString::fromUtf8(op.name));
    return action;
}

bool Registry::registerUnit(const QString &unit, const std::function<void(Registry &)> &entries)
{
    // A repeated unit returns false without running its entries.
    if (m_units.contains(unit))
        return false;
    m_units << unit;
    m_currentUnit = unit;
    entries(*this);
    // Cleared afterwards, so a later addType outside registerUnit keys its class under an empty
    // unit.
    m_currentUnit.clear();
    return true;
}

void Registry::addInterface(const InterfaceInfo &i)
{
    // Keeps only the address, so the description must outlive the registry.
    m_interfaces << &i;
}

void Registry::addType(const TypeInfo &t)
{
    const QString key = QString::fromUtf8(t.ns) + u'|' + QString::fromUtf8(t.xmlName);
    // The same XML type may come from more than one unit (each service unit
    // keeps its own copies); the first registration answers look-ups by name.
    if (!m_types.contains(key))
        m_types.insert(key, &t);
    // Unlike m_types, a later class key in the same unit replaces the earlier one.
    m_classes.insert(m_currentUnit + u'|' + QString::fromUtf8(t.className), &t);
}

void Registry::addEnum(const EnumInfo &e)
{
    const QString key = QString::fromUtf8(e.ns) + u'|' + QString::fromUtf8(e.xmlName);
    if (!m_enums.contains(key))
        m_enums.insert(key, &e);
}

const InterfaceInfo *Registry::interface(const QString &name) const
{
    for (const InterfaceInfo *i : m_interfaces) {
        const QString unitName = QString::fromUtf8(i->unit) + u'.' + QString::fromUtf8(i->name);
        // Either the plain name or "Unit.Name" matches; the first in registration order wins.
        if (name == QLatin1StringView(i->name) || name == unitName)
            return i;
    }
    return nullptr;
}

const TypeInfo *Registry::type(const QString &ns, const QString &xmlName) const
{
    return m_types.value(ns + u'|' + xmlName);
}

const TypeInfo *Registry::typeByClass(const QString &unit, const QString &className) const
{
    return m_classes.value(unit + u'|' + className);
}

const EnumInfo *Registry::enumeration(const QString &ns, const QString &xmlName) const
{
    return m_enums.value(ns + u'|' + xmlName);
}

} // namespace korva::soap
