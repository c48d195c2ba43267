#pragma once

#include <QMetaType>
#include <QString>

#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

namespace db {

// Exact decimal number for money and quantities: an integer count of units of
// 10^-scale. Up to 38 significant digits; arithmetic that would not fit throws
// std::overflow_error instead of losing a cent.
class Decimal
{
public:
    static constexpr int maxScale = 30;

    constexpr Decimal() = default;
    Decimal(long long value); // NOLINT: whole numbers convert implicitly

    // Parses "-1234.5678" (and "1234,5678"); no thousands separators, no exponent.
    static std::optional<Decimal> parse(std::string_view text);
    static std::optional<Decimal> parse(const QString &text);
    static Decimal fromUnits(__int128 units, int scale);

    __int128 units() const { return m_units.get(); }
    int scale() const { return m_scale; }
    bool isZero() const { return m_units.get() == 0; }
    bool isNegative() const { return m_units.get() < 0; }
    int sign() const { return isNegative() ? -1 : (isZero() ? 0 : 1); }

    // Rounds half away from zero to `scale` decimals (a larger scale pads with zeros).
    Decimal rounded(int scale) const;
    Decimal truncated(int scale) const;
    // Drops trailing zeros of the fraction.
    Decimal normalized() const;

    Decimal operator-() const;
    Decimal operator+(const Decimal &o) const;
    Decimal operator-(const Decimal &o) const;
    Decimal operator*(const Decimal &o) const;
    // Quotient rounded half away from zero to `scale` decimals; throws on division by zero.
    Decimal divided(const Decimal &by, int scale) const;
    Decimal &operator+=(const Decimal &o) { return *this = *this + o; }
    Decimal &operator-=(const Decimal &o) { return *this = *this - o; }

    std::strong_ordering operator<=>(const Decimal &o) const;
    bool operator==(const Decimal &o) const { return (*this <=> o) == 0; }

    // Plain text with a period, all decimals of the scale: "-1234.50".
    std::string toStdString() const;
    QString toString() const { return QString::fromStdString(toStdString()); }
    double toDouble() const;
    long long toLongLong() const; // truncates toward zero; throws when out of range

private:
    Decimal(__int128 units, int scale) : m_units(units), m_scale(scale) {}
    static void align(Decimal &a, Decimal &b);

    // Two 64-bit halves rather than one 128-bit integer: the 8-byte alignment
    // lets a Decimal live inside a QVariant without a heap allocation.
    struct Units
    {
        constexpr Units() = default;
        Units(__int128 v) { set(v); } // NOLINT
        __int128 get() const { return (__int128(hi) << 64) | __int128(lo); }
        void set(__int128 v)
        {
            lo = static_cast<unsigned long long>(v);
            hi = static_cast<long long>(v >> 64);
        }
        unsigned long long lo = 0;
        long long hi = 0;
    };
    Units m_units;
    int m_scale = 0;
};

} // namespace db

Q_DECLARE_METATYPE(db::Decimal)
