#include "decimal.h"

#include <stdexcept>
#include <string>

namespace db {

namespace {

using i128 = __int128;
constexpr int maxDigits = 38;

i128 pow10(int n)
{
    i128 r = 1;
    for (int i = 0; i < n; ++i)
        r *= 10;
    return r;
}

const i128 limit = pow10(maxDigits); // |units| must stay below 10^38

void check(i128 v)
{
    if (v >= limit || v <= -limit)
        throw std::overflow_error("valor numérico excede a precisão de 38 dígitos");
}

i128 scaleUp(i128 v, int by)
{
    for (int i = 0; i < by; ++i) {
        if (v >= limit / 10 || v <= -limit / 10)
            throw std::overflow_error("valor numérico excede a precisão de 38 dígitos");
        v *= 10;
    }
    return v;
}

// Division rounding half away from zero.
i128 divRound(i128 num, i128 den)
{
    // C++ division truncates toward zero, so the adjustment always moves away from zero. Example:
    // -7 / 2 gives q = -3 and r = -1; twice |r| equals |den| and the signs differ, so q becomes
    // -4, i.e. -3.5 rounds to -4.
    i128 q = num / den;
    i128 r = num % den;
    if (r != 0) {
        i128 ar = r < 0 ? -r : r;
        i128 ad = den < 0 ? -den : den;
        if (ar * 2 >= ad)
            q += ((num < 0) != (den < 0)) ? -1 : 1;
    }
    return q;
}

} // namespace

Decimal::Decimal(long long value) : m_units(__int128(value)), m_scale(0) {}

Decimal Decimal::fromUnits(__int128 units, int scale)
{
    if (scale < 0 || scale > maxScale)
        throw std::out_of_range("escala decimal inválida");
    check(units);
    return Decimal(units, scale);
}

std::optional<Decimal> Decimal::parse(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    bool neg = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        neg = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty())
        return std::nullopt;
    i128 units = 0;
    int scale = 0;
    int digits = 0;
    bool point = false;
    bool any = false;
    for (char c : s) {
        if (c == '.' || c == ',') {
            if (point)
                return std::nullopt;
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            return std::nullopt;
        any = true;
        // Fraction digits past maxScale are skipped without rounding, so the value is cut at 30
        // decimals.
        if (point && scale >= maxScale) {
            continue; // digits beyond the widest scale we keep are dropped
        }
        // Leading zeros don't count toward the 38 significant digits, so "000012" counts 2. The
        // check runs before the digit is appended, which keeps units below 10^38.
        if (digits > 0 || c != '0')
            ++digits;
        if (digits > maxDigits)
            return std::nullopt;
        units = units * 10 + (c - '0');
        if (point)
            ++scale;
    }
    if (!any)
        return std::nullopt;
    return Decimal(neg ? -units : units, scale);
}

std::optional<Decimal> Decimal::parse(const QString &text)
{
    const QByteArray latin = text.toLatin1();
    return parse(std::string_view(latin.constData(), size_t(latin.size())));
}

void Decimal::align(Decimal &a, Decimal &b)
{
    if (a.m_scale < b.m_scale) {
        a.m_units = scaleUp(a.m_units.get(), b.m_scale - a.m_scale);
        a.m_scale = b.m_scale;
    } else if (b.m_scale < a.m_scale) {
        b.m_units = scaleUp(b.m_units.get(), a.m_scale - b.m_scale);
        b.m_scale = a.m_scale;
    }
}

Decimal Decimal::rounded(int scale) const
{
    if (scale < 0 || scale > maxScale)
        throw std::out_of_range("escala decimal inválida");
    // Widening multiplies the units by a power of ten and can overflow, while narrowing divides
    // and cannot. Example: 12.345 (12345 at scale 3) to scale 2 divides by 10 with remainder 5, so
    // divRound gives 1235, i.e. 12.35.
    if (scale >= m_scale)
        return Decimal(scaleUp(m_units.get(), scale - m_scale), scale);
    return Decimal(divRound(m_units.get(), pow10(m_scale - scale)), scale);
}

Decimal Decimal::truncated(int scale) const
{
    if (scale >= m_scale)
        return rounded(scale);
    return Decimal(m_units.get() / pow10(m_scale - scale), scale);
}

Decimal Decimal::normalized() const
{
    Decimal r = *this;
    while (r.m_scale > 0 && r.m_units.get() % 10 == 0) {
        r.m_units = r.m_units.get() / 10;
        --r.m_scale;
    }
    return r;
}

Decimal Decimal::operator-() const { return Decimal(-m_units.get(), m_scale); }

Decimal Decimal::operator+(const Decimal &o) const
{
    Decimal a = *this, b = o;
    align(a, b);
    i128 r = a.m_units.get() + b.m_units.get();
    check(r);
    return Decimal(r, a.m_scale);
}

Decimal Decimal::operator-(const Decimal &o) const { return *this + (-o); }

Decimal Decimal::operator*(const Decimal &o) const
{
    // Normalizing first keeps the operands small, so 1.50 * 2.00 is checked as 15 * 2 and reaches
    // the limit later.
    Decimal a = normalized(), b = o.normalized();
    int scale = a.m_scale + b.m_scale;
    i128 x = a.m_units.get(), y = b.m_units.get();
    // Overflow check without wider integers: |x*y| < limit  <=>  |x| < limit / |y|.
    i128 ax = x < 0 ? -x : x, ay = y < 0 ? -y : y;
    if (ay != 0 && ax > (limit - 1) / ay)
        throw std::overflow_error("valor numérico excede a precisão de 38 dígitos");
    i128 r = x * y;
    // A product's scale is the sum of the operands' scales; past 30 it is rounded back, e.g. scale
    // 34 is divided by 10^4 with half-away-from-zero rounding.
    if (scale > maxScale) {
        r = divRound(r, pow10(scale - maxScale));
        scale = maxScale;
    }
    return Decimal(r, scale);
}

Decimal Decimal::divided(const Decimal &by, int scale) const
{
    if (by.isZero())
        throw std::domain_error("divisão por zero");
    if (scale < 0 || scale > maxScale)
        throw std::out_of_range("escala decimal inválida");
    // result units = this / by * 10^scale = (u1 * 10^(scale + s2 - s1)) / u2
    int shift = scale + by.m_scale - m_scale;
    i128 num = m_units.get(), den = by.m_units.get();
    if (shift >= 0)
        num = scaleUp(num, shift);
    else
        den = scaleUp(den, -shift);
    return Decimal(divRound(num, den), scale);
}

std::strong_ordering Decimal::operator<=>(const Decimal &o) const
{
    if (m_scale == o.m_scale)
        return m_units.get() <=> o.m_units.get();
    // Compare signs first so aligning never overflows needlessly.
    if (sign() != o.sign())
        return sign() <=> o.sign();
    Decimal a = normalized(), b = o.normalized();
    try {
        // Aligning can overflow when the scales differ widely; the double comparison then decides,
        // and it only ever answers less or greater.
        align(a, b);
    } catch (const std::overflow_error &) {
        return toDouble() < o.toDouble() ? std::strong_ordering::less : std::strong_ordering::greater;
    }
    return a.m_units.get() <=> b.m_units.get();
}

std::string Decimal::toStdString() const
{
    const i128 u = m_units.get();
    i128 v = u < 0 ? -u : u;
    std::string digits;
    do {
        digits.insert(digits.begin(), char('0' + int(v % 10)));
        v /= 10;
    } while (v != 0);
    // Example: units 5 at scale 3 give "5", which is padded to "0005" so one digit stays before
    // the point, and then becomes "0.005".
    if (int(digits.size()) <= m_scale)
        digits.insert(0, size_t(m_scale - int(digits.size()) + 1), '0');
    if (m_scale > 0)
        digits.insert(digits.size() - size_t(m_scale), 1, '.');
    if (u < 0)
        digits.insert(0, 1, '-');
    return digits;
}

double Decimal::toDouble() const { return std::stod(toStdString()); }

long long Decimal::toLongLong() const
{
    i128 v = m_units.get() / pow10(m_scale);
    if (v > i128(INT64_MAX) || v < i128(INT64_MIN))
        throw std::overflow_error("valor fora da faixa de um inteiro");
    return static_cast<long long>(v);
}

} // namespace db
