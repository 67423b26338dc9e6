#include "sqlite_storage.h"

#include "schema.h"
#include "sqlite_engine.h"

namespace tamreen::backend {
namespace {

const SqlStatements kSqliteStatements{
    .students =
        {
            // BEGIN IMMEDIATE already keeps every other writer of the file out.
            .lock = "",
            .find = "SELECT id, name, password_hash, half FROM students WHERE name = ?",
            .skeletonTaken = "SELECT 1 FROM students WHERE skeleton = ? LIMIT 1",
            .update = "UPDATE students SET password_hash = ?, half = ? WHERE id = ?",
            .insert = "INSERT INTO students (name, password_hash, half, skeleton) VALUES (?, ?, ?, ?)",
            .clash = "SELECT 1 FROM students WHERE name = ? OR skeleton = ?",
        },
    .teachers =
        {
            .lock = "",
            .find = "SELECT id, name, password_hash, 0 FROM teachers WHERE name = ?",
            .skeletonTaken = "SELECT 1 FROM teachers WHERE skeleton = ? LIMIT 1",
            .update = "UPDATE teachers SET password_hash = ? WHERE id = ?",
            .insert = "INSERT INTO teachers (name, password_hash, skeleton) VALUES (?, ?, ?)",
            .clash = "SELECT 1 FROM teachers WHERE name = ? OR skeleton = ?",
        },
    .insertStudentReturningId =
        "INSERT INTO students (name, password_hash, half, skeleton) VALUES (?, ?, ?, ?) RETURNING id",

    .counts = "SELECT skill, value FROM counts WHERE student_id = ? AND kind = ?",
    .storeCount = "INSERT INTO counts (student_id, kind, skill, value, updated_at)"
                  " VALUES (?, ?, ?, ?, strftime('%Y-%m-%d %H:%M:%S', 'now'))"
                  " ON CONFLICT (student_id, kind, skill) DO UPDATE"
                  " SET value = excluded.value, updated_at = excluded.updated_at",

    .setting = "SELECT value FROM settings WHERE key = ?",
    .setSetting = "INSERT INTO settings (key, value) VALUES (?, ?)"
                  " ON CONFLICT (key) DO UPDATE SET value = excluded.value",

    // Times are stored as UTC text; strftime('%s') reads them as UTC.
    .reportStudents = "SELECT id, name, half FROM students ORDER BY half, name, id",
    .reportCounts = "SELECT student_id, skill, kind, value, CAST(strftime('%s', updated_at) AS INTEGER) FROM counts",
    .studentOfReport = "SELECT id, name, half FROM students WHERE id = ?",
    .countsOfStudent = "SELECT student_id, skill, kind, value, CAST(strftime('%s', updated_at) AS INTEGER)"
                       " FROM counts WHERE student_id = ?",

    .exportStudents = "SELECT name, password_hash, half FROM students ORDER BY id",
    .exportTeachers = "SELECT name, password_hash FROM teachers ORDER BY id",
    .exportCounts = "SELECT s.name, c.kind, c.skill, c.value, coalesce(c.updated_at, '')"
                    " FROM counts c JOIN students s ON s.id = c.student_id ORDER BY s.id, c.kind, c.skill",
    .exportSettings = "SELECT key, value FROM settings ORDER BY key",

    .studentCount = "SELECT count(*) FROM students",
    .lockAccounts = "",
    .importCount = "INSERT INTO counts (student_id, kind, skill, value, updated_at) VALUES (?, ?, ?, ?, ?)",
    .importSetting = "INSERT INTO settings (key, value) VALUES (?, ?)"
                     " ON CONFLICT (key) DO UPDATE SET value = excluded.value RETURNING key",
    .mergeSetting = "INSERT INTO settings (key, value) VALUES (?, ?) ON CONFLICT (key) DO NOTHING RETURNING key",
    .placeKnown = "SELECT 1 FROM known_places WHERE role = ? AND account = ? AND place = ? AND last_seen >= ?",
    .rememberPlace = "INSERT INTO known_places (role, account, place, last_seen) VALUES (?, ?, ?, ?)"
                     " ON CONFLICT (role, account, place) DO UPDATE"
                     " SET last_seen = max(known_places.last_seen, excluded.last_seen)",
    .forgetPlaces = "DELETE FROM known_places WHERE role = ? AND account = ? AND last_seen < ?",
};

} // namespace

SqliteStorage::SqliteStorage(const std::string &fileName)
    : SqlStorage(std::make_unique<SqliteEngine>(fileName), kSqliteStatements)
{
}

// Texts come cut at kMaxSourceTextBytes, so the rules refuse a huge value without all
// of it in memory.
DatabaseContents ReadSqliteFile(const std::string &fileName)
{
    const auto c = OpenSqliteFileToRead(fileName);
    DatabaseContents out;
    // One read transaction: one snapshot of the whole school.
    c->execute("BEGIN");
    try {
        const int version = ReadSchemaVersion(*c, SqlDialect::Sqlite, fileName);
        if (version == 0)
            throw StorageError(fileName + " holds no school (no tables)");
        if (version < 0)
            throw StorageError(fileName + " holds tables of some other program");
        if (version > kSchemaVersion)
            throw StorageError(fileName + " has schema version " + std::to_string(version) +
                               "; this server knows 1 to " + std::to_string(kSchemaVersion));
        {
            const auto q = c->prepare("SELECT substr(name, 1, ?), substr(password_hash, 1, ?), half"
                                      " FROM students ORDER BY id");
            q->bind(kMaxSourceTextBytes).bind(kMaxSourceTextBytes);
            while (q->next())
                out.students.push_back({q->text(0), q->text(1), static_cast<int>(q->integer(2))});
        }
        if (version >= 2) {
            const auto q = c->prepare("SELECT substr(name, 1, ?), substr(password_hash, 1, ?) FROM teachers ORDER BY id");
            q->bind(kMaxSourceTextBytes).bind(kMaxSourceTextBytes);
            while (q->next())
                out.teachers.push_back({q->text(0), q->text(1)});
        }
        {
            const auto q = c->prepare(
                version >= 2 ? "SELECT substr(s.name, 1, ?), c.kind, c.skill, c.value, coalesce(substr(c.updated_at, 1, 19), '')"
                               " FROM counts c JOIN students s ON s.id = c.student_id ORDER BY s.id, c.kind, c.skill"
                             : "SELECT substr(s.name, 1, ?), c.kind, c.skill, c.value, ''"
                               " FROM counts c JOIN students s ON s.id = c.student_id ORDER BY s.id, c.kind, c.skill");
            q->bind(kMaxSourceTextBytes);
            while (q->next())
                out.counts.push_back({q->text(0), q->integer(1) == 0 ? CountKind::Correct : CountKind::Wrong,
                                      static_cast<int>(q->integer(2)), static_cast<int>(q->integer(3)), q->text(4)});
        }
        {
            // Settings whole: the message of the day is copied, not judged.
            const auto q = c->prepare("SELECT key, value FROM settings ORDER BY key");
            while (q->next())
                out.settings.emplace_back(q->text(0), q->text(1));
        }
        c->execute("COMMIT");
    } catch (...) {
        try {
            c->execute("ROLLBACK");
        } catch (const StorageError &) {
        }
        throw;
    }
    return out;
}

} // namespace tamreen::backend
