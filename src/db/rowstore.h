#pragma once

#include <libpq-fe.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace db {

// The rows of an open query, packed: for each row the end offsets of its
// values followed by the values' text, in large shared blocks. About the text
// size plus four bytes a value, whatever the number of rows.
class RowStore
{
public:
    void reset(int columns);
    int columns() const { return m_columns; }
    int rowCount() const { return int(m_rows.size()); }
    // Copies row `row` of a server result.
    void append(const PGresult *result, int row);
    // The text of a value and its length; nullptr for null.
    const char *value(int row, int column, int *length) const
    {
        const uint32_t *ends = m_rows[size_t(row)];
        const uint32_t end = ends[column];
        if (end & nullFlag)
            return nullptr;
        const uint32_t start = column == 0 ? 0 : (ends[column - 1] & ~nullFlag);
        *length = int(end - start);
        return reinterpret_cast<const char *>(ends + m_columns) + start;
    }

private:
    static constexpr uint32_t nullFlag = 0x80000000u;
    static constexpr size_t blockSize = 256 * 1024;
    char *allocate(size_t bytes);

    int m_columns = 0;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    size_t m_used = 0;
    size_t m_capacity = 0;
    std::vector<const uint32_t *> m_rows;
};

} // namespace db
