/*
 * Builds the error with the message converted to std::string as what(), and keeps the QString
 * fields for callers.
 */
#include "error.h"

namespace db {

Error::Error(QString message, QString sqlState, QString statement, QString detail)
    : std::runtime_error(message.toStdString())
    , m_message(std::move(message))
    , m_sqlState(std::move(sqlState))
    , m_statement(std::move(statement))
    , m_detail(std::move(detail))
{}

} // namespace db
