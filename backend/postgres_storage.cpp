#include "postgres_storage.h"

#include "postgres_engine.h"

namespace tamreen::backend {
namespace {

const SqlStatements kPostgresStatements{
    // A claim locks its table against other writers (other servers too) so two
    // look-alike names cannot both pass the check; accounts change seldom, and counts
    // live in another table.
    .students =
        {
            .lock = "LOCK TABLE students IN SHARE ROW EXCLUSIVE MODE",
            .find = "SELECT id, name, password_hash, half FROM students WHERE name = $1",
            .skeletonTaken = "SELECT 1 FROM students WHERE skeleton = $1 LIMIT 1",
            .update = "UPDATE students SET password_hash = $1, half = $2 WHERE id = $3",
            .insert = "INSERT INTO students (name, password_hash, half, skeleton) VALUES ($1, $2, $3, $4)",
            .clash = "SELECT 1 FROM students WHERE name = $1 OR skeleton = $2",
        },
    .teachers =
        {
            .lock = "LOCK TABLE teachers IN SHARE ROW EXCLUSIVE MODE",
            .find = "SELECT id, name, password_hash, 0 FROM teachers WHERE name = $1",
            .skeletonTaken = "SELECT 1 FROM teachers WHERE skeleton = $1 LIMIT 1",
            .update = "UPDATE teachers SET password_hash = $1 WHERE id = $2",
            .insert = "INSERT INTO teachers (name, password_hash, skeleton) VALUES ($1, $2, $3)",
            .clash = "SELECT 1 FROM teachers WHERE name = $1 OR skeleton = $2",
        },
    .insertStudentReturningId =
        "INSERT INTO students (name, password_hash, half, skeleton) VALUES ($1, $2, $3, $4) RETURNING id",

    .counts = "SELECT skill, value FROM counts WHERE student_id = $1 AND kind = $2",
    .storeCount = "INSERT INTO counts (student_id, kind, skill, value, updated_at) VALUES ($1, $2, $3, $4, now())"
                  " ON CONFLICT (student_id, kind, skill) DO UPDATE"
                  " SET value = excluded.value, updated_at = excluded.updated_at",

    .setting = "SELECT value FROM settings WHERE key = $1",
    .setSetting = "INSERT INTO settings (key, value) VALUES ($1, $2)"
                  " ON CONFLICT (key) DO UPDATE SET value = excluded.value",

    // Names in byte order, as SQLite orders them.
    .reportStudents = "SELECT id, name, half FROM students ORDER BY half, name COLLATE \"C\", id",
    .reportCounts = "SELECT student_id, skill, kind, value, extract(epoch FROM updated_at)::bigint FROM counts",
    .studentOfReport = "SELECT id, name, half FROM students WHERE id = $1",
    .countsOfStudent = "SELECT student_id, skill, kind, value, extract(epoch FROM updated_at)::bigint"
                       " FROM counts WHERE student_id = $1",

    .exportStudents = "SELECT name, password_hash, half FROM students ORDER BY id",
    .exportTeachers = "SELECT name, password_hash FROM teachers ORDER BY id",
    .exportCounts = "SELECT s.name, c.kind, c.skill, c.value,"
                    " coalesce(to_char(c.updated_at AT TIME ZONE 'UTC', 'YYYY-MM-DD HH24:MI:SS'), '')"
                    " FROM counts c JOIN students s ON s.id = c.student_id ORDER BY s.id, c.kind, c.skill",
    .exportSettings = "SELECT key, value FROM settings ORDER BY key",

    .studentCount = "SELECT count(*) FROM students",
    .lockAccounts = "LOCK TABLE students, teachers IN SHARE ROW EXCLUSIVE MODE",
    .importCount = "INSERT INTO counts (student_id, kind, skill, value, updated_at)"
                   " VALUES ($1, $2, $3, $4, $5::timestamp AT TIME ZONE 'UTC')",
    .importSetting = "INSERT INTO settings (key, value) VALUES ($1, $2)"
                     " ON CONFLICT (key) DO UPDATE SET value = excluded.value RETURNING key",
    .mergeSetting = "INSERT INTO settings (key, value) VALUES ($1, $2) ON CONFLICT (key) DO NOTHING RETURNING key",
    .placeKnown = "SELECT 1 FROM known_places WHERE role = $1 AND account = $2 AND place = $3 AND last_seen >= $4",
    .rememberPlace = "INSERT INTO known_places (role, account, place, last_seen) VALUES ($1, $2, $3, $4)"
                     " ON CONFLICT (role, account, place) DO UPDATE"
                     " SET last_seen = greatest(known_places.last_seen, excluded.last_seen)",
    .forgetPlaces = "DELETE FROM known_places WHERE role = $1 AND account = $2 AND last_seen < $3",
};

} // namespace

PostgresStorage::PostgresStorage(const std::string &uri)
    : SqlStorage(std::make_unique<PostgresEngine>(uri), kPostgresStatements)
{
}

} // namespace tamreen::backend
