#include "archive/archive_db.h"

#include "archive/archive_sql.h"
#include "common/cp1252.h"

Statement& Statement::BindAnsi(int index, std::string_view cp1252) {
    m->BindUtf8(index, Cp1252ToUtf8(cp1252));
    return *this;
}

void Statement::Run() {
    while (Step()) {
    }
    Reset();
}

std::string Statement::Ansi(int column) const {
    const std::string_view utf8 = m->Utf8(column);
    // Most texts are plain ASCII, the same bytes in both: a list of thousands of
    // customers reads them without decoding each character.
    for (const char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x80)
            return Utf8ToCp1252(utf8);
    return std::string(utf8);
}

std::string ArchiveDb::QueryText(std::string_view sql) {
    Statement statement = Prepare(sql);
    return statement.Step() ? std::string(statement.Utf8(0)) : std::string();
}

const ArchiveSql& ArchiveDb::Sql() const {
    return SqlOf(Engine());
}

ArchiveTransaction::ArchiveTransaction(ArchiveDb& db, Kind kind) : m_db(db) {
    switch (kind) {
    case Kind::Read:
        m_db.Exec(m_db.Sql().BeginRead);
        break;
    case Kind::Write:
        m_db.Exec(m_db.Sql().BeginWrite);
        break;
    }
}

ArchiveTransaction::~ArchiveTransaction() {
    if (!m_open)
        return;
    try {
        m_db.Exec("ROLLBACK");
    } catch (const std::exception&) {
        // A connection that is gone has rolled back on its own.
    }
}

void ArchiveTransaction::Commit() {
    m_db.Exec("COMMIT");
    m_open = false;
}

ArchiveSavepoint::ArchiveSavepoint(ArchiveDb& db) : m_db(db) {
    m_db.Exec("SAVEPOINT one_customer");
}

ArchiveSavepoint::~ArchiveSavepoint() {
    if (!m_open)
        return;
    try {
        m_db.Exec("ROLLBACK TO SAVEPOINT one_customer; RELEASE SAVEPOINT one_customer");
    } catch (const std::exception&) {
        // The transaction around it reports the failure.
    }
}

void ArchiveSavepoint::Release() {
    m_db.Exec("RELEASE SAVEPOINT one_customer");
    m_open = false;
}
