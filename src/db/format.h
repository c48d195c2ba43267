#pragma once

#include "decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace db {

// Portuguese separators: 1.234,56
inline constexpr QChar decimalSeparator = u',';
inline constexpr QChar thousandsSeparator = u'.';

// Numbers shown through a display format of the "#,##0.00" family:
//   0 a digit always shown, # a digit shown when significant, . where the decimals
//   start, , anywhere = thousands separators, "text" or 'text' literal,
//   up to three sections "positive;negative;zero". Other characters are literal,
//   so "Total: ,0" shows "Total: 1.234". Rounds half away from zero.
QString formatNumber(const Decimal &value, const QString &format);
QString formatNumber(double value, const QString &format);

// Text of a number without a format: as many decimals as it has, decimal comma.
QString plainNumber(const Decimal &value);

// Reads a number as a person writing Portuguese means it: "1.234,56",
// "1234,56", "1.500" (fifteen hundred), "-3"; a lone dot that cannot group
// thousands is a decimal point ("1234.56"). None for what cannot be read
// without guessing ("1,234.56", "1.23.4") and for more digits than a number
// keeps (38 in all, 30 decimals).
std::optional<Decimal> parseUserNumber(const QString &text);

inline const QString dateFormat = QStringLiteral("dd/MM/yyyy");
inline const QString dateTimeFormat = QStringLiteral("dd/MM/yyyy HH:mm:ss");

// Date and date-time display formats use the module's letters (dd/mm/yyyy hh:nn:ss).
QString formatDate(const QDate &date, const QString &format = {});
QString formatDateTime(const QDateTime &dateTime, const QString &format = {});
QDate parseUserDate(const QString &text); // "dd/mm/yyyy"; invalid date when it is not one

} // namespace db
