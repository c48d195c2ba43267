/*
 * Packs server result rows into large shared blocks. reset starts over for a new column count.
 * append measures a row's text, takes room from allocate, then writes the column end offsets
 * followed by the concatenated text.
 */
#include "rowstore.h"

#include <cstring>

namespace db {

void RowStore::reset(int columns)
{
    m_columns = columns;
    m_blocks.clear();
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_used = m_capacity = 0;
}

char *RowStore::allocate(size_t bytes)
{
    // Rounding keeps the next row's uint32_t offsets aligned; 13 bytes become 16.
    bytes = (bytes + 3) & ~size_t(3); // rows start on 4-byte boundaries
    if (m_used + bytes > m_capacity) {
        // A row bigger than a block gets a block of its own size; what was left of the old block
        // stays unused.
        const size_t size = std::max(blockSize, bytes);
        m_blocks.emplace_back(new char[size]);
        m_used = 0;
        m_capacity = size;
    }
    char *p = m_blocks.back().get() + m_used;
    m_used += bytes;
    return p;
}

void RowStore::append(const PGresult *result, int row)
{
    size_t text = 0;
    for (int c = 0; c < m_columns; ++c)
        text += size_t(PQgetlength(result, row, c));
    char *p = allocate(sizeof(uint32_t) * size_t(m_columns) + text);
    auto *ends = reinterpret_cast<uint32_t *>(p);
    char *data = p + sizeof(uint32_t) * size_t(m_columns);
    uint32_t at = 0;
    for (int c = 0; c < m_columns; ++c) {
        if (PQgetisnull(result, row, c)) {
            // A null keeps the previous end offset under the flag, so the next value's start still
            // masks out correctly.
            ends[c] = at | nullFlag;
            continue;
        }
        const int len = PQgetlength(result, row, c);
        std::memcpy(data + at, PQgetvalue(result, row, c), size_t(len));
        at += uint32_t(len);
        ends[c] = at;
    }
    m_rows.push_back(ends);
}

} // namespace db
