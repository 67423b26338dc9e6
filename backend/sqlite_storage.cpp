#include "sqlite_storage.h"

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
};

} // namespace

SqliteStorage::SqliteStorage(const std::string &fileName)
    : SqlStorage(std::make_unique<SqliteEngine>(fileName), kSqliteStatements)
{
}

} // namespace tamreen::backend
