/*
 * Owners of a libpq result and a libpq connection that free it on destruction, through PQclear and
 * PQfinish.
 */
#pragma once

#include <libpq-fe.h>

#include <memory>

namespace db {

struct ResultDeleter
{
    void operator()(PGresult *r) const { PQclear(r); }
};

// Owns one PGresult; move-only.
using ResultPtr = std::unique_ptr<PGresult, ResultDeleter>;

struct ConnDeleter
{
    void operator()(PGconn *c) const { PQfinish(c); }
};

using ConnPtr = std::unique_ptr<PGconn, ConnDeleter>;

} // namespace db
