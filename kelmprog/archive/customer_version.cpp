#include "archive/customer_version.h"

#include "archive/archive_sql.h"

namespace {

// FNV-1a, 64 bits: stable across runs and machines, which a fingerprint kept in memory
// between a load and a store needs (no cryptographic strength is wanted here).
class Fnv1a {
public:
    void Add(std::string_view bytes) {
        for (const unsigned char c : bytes) {
            m_hash ^= c;
            m_hash *= 0x100000001b3ULL;
        }
    }
    void Mark(char c) { Add(std::string_view(&c, 1)); }
    std::uint64_t Value() const { return m_hash == 0 ? 1 : m_hash; }

private:
    std::uint64_t m_hash = 0xcbf29ce484222325ULL;
};

// Adds the rows of one table; false when the serial has none there.
bool AddRows(ArchiveDb& db, const ArchiveTableSpec& table, int serial, Fnv1a& hash) {
    Statement rows = db.Prepare(SelectAllColumnsSql(db.Sql(), table.Table));
    rows.BindInt(1, serial);
    bool any = false;
    while (rows.Step()) {
        any = true;
        hash.Mark('R');
        for (int c = 0; c < int(table.Columns.size()); ++c) {
            if (rows.IsNull(c)) {
                hash.Mark('N');
                continue;
            }
            // A value's length goes first, so "ab"+"c" and "a"+"bc" differ.
            const std::string_view value = rows.Utf8(c);
            hash.Add(std::to_string(value.size()) + ":");
            hash.Add(value);
        }
    }
    return any;
}

} // namespace

std::uint64_t CustomerVersion(ArchiveDb& db, int serial) {
    Fnv1a hash;
    for (const auto& table : ArchiveTables()) {
        if (table.Table == ArchiveTable::Clienti) {
            if (!AddRows(db, table, serial, hash))
                return 0;
            continue;
        }
        try {
            // A detail table that cannot be read counts as such (the load that reads it
            // says why); the savepoint lets a server go on after the failed statement.
            ArchiveSavepoint savepoint(db);
            AddRows(db, table, serial, hash);
            savepoint.Release();
        } catch (const ArchiveError&) {
            hash.Mark('X');
        }
        hash.Mark('T');
    }
    return hash.Value();
}
