/*
 * Holds the SQL texts for PostgreSQL and hands them, with a PostgresEngine made from the URI, to
 * SqlStorage; no statement is run here. The texts take their values by position and return columns
 * in a fixed order, so a text and the code that binds and reads it have to change together. Counts
 * are one row per student, kind and skill. Attempts are a log, and attempt_weeks and wrong_entries
 * are summaries of it that the teacher's tallies read. Many writes lean on ON CONFLICT, which
 * needs a matching unique key in the schema: without one PostgreSQL rejects the statement.
 */
#include "postgres_storage.h"

#include "postgres_engine.h"

namespace tamreen::backend {
namespace {

// Pasted after an IN by literal concatenation, hence the leading space. It occupies $1 to $3 in
// whatever statement contains it, so a statement's own values start at $4, as in studentInScope
// and scopeWeeks. With $1 = 1, $2 = 4 and $3 = 9 it yields the classes of school 4 plus the
// classes linked to teacher 9, whatever their school; with $1 = 0 the first half is false and just
// the links count. A student whose class_id is null matches no scope, since NULL IN (...) is not
// true, and so stays out of the scoped reports.
#define TAMREEN_PG_SCOPE                                                                                              \
    " (SELECT c.id FROM classes c WHERE ($1::int = 1 AND c.school_id = $2)"                                           \
    " OR c.id IN (SELECT tc.class_id FROM teacher_classes tc WHERE tc.teacher_id = $3))"

// importClass sets the name to itself on a conflict because DO NOTHING would return no id for a
// class that exists. setVerdictCount is a compare and swap: with $4 = 5 and $5 = 4 it updates a
// stored 4 and returns a row, but a stored 6 stays and no row comes back. A negative $2 in
// resetCounts means all skills. summarizeImportedAttempts skips students who already have summary
// rows, so nothing is added twice. It and rebuildAttemptSummaries hold several commands in one
// text, which PostgreSQL accepts just as a plain query without bound values.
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
            // A new student joins the default class (the first class of the first school).
            .insert = "INSERT INTO students (name, password_hash, half, skeleton, class_id) VALUES ($1, $2, $3, $4,"
                      " (SELECT min(id) FROM classes WHERE school_id = (SELECT min(id) FROM schools)))",
            .clash = "SELECT 1 FROM students WHERE name = $1 OR skeleton = $2",
            .afterInsert = "",
        },
    .teachers =
        {
            .lock = "LOCK TABLE teachers IN SHARE ROW EXCLUSIVE MODE",
            .find = "SELECT id, name, password_hash, 0 FROM teachers WHERE name = $1",
            .skeletonTaken = "SELECT 1 FROM teachers WHERE skeleton = $1 LIMIT 1",
            .update = "UPDATE teachers SET password_hash = $1 WHERE id = $2",
            // A new teacher is of the default school and teaches its default class,
            // until told otherwise.
            .insert = "INSERT INTO teachers (name, password_hash, skeleton, school_id)"
                      " VALUES ($1, $2, $3, (SELECT min(id) FROM schools))",
            .clash = "SELECT 1 FROM teachers WHERE name = $1 OR skeleton = $2",
            .afterInsert = "INSERT INTO teacher_classes (teacher_id, class_id)"
                           " SELECT t.id, (SELECT min(id) FROM classes WHERE school_id = (SELECT min(id) FROM schools))"
                           " FROM teachers t WHERE t.name = $1",
        },
    .insertStudentReturningId =
        "INSERT INTO students (name, password_hash, half, skeleton, class_id) VALUES ($1, $2, $3, $4, $5) RETURNING id",

    .counts = "SELECT skill, value FROM counts WHERE student_id = $1 AND kind = $2",
    .storeCount = "INSERT INTO counts (student_id, kind, skill, value, updated_at) VALUES ($1, $2, $3, $4, now())"
                  " ON CONFLICT (student_id, kind, skill) DO UPDATE"
                  " SET value = excluded.value, updated_at = excluded.updated_at",

    .setting = "SELECT value FROM settings WHERE key = $1",
    .setSetting = "INSERT INTO settings (key, value) VALUES ($1, $2)"
                  " ON CONFLICT (key) DO UPDATE SET value = excluded.value",

    // Names in byte order, as SQLite orders them.
    .reportStudents = "SELECT s.id, s.name, s.half, coalesce(k.name, '') FROM students s"
                      " LEFT JOIN classes k ON k.id = s.class_id ORDER BY s.half, s.name COLLATE \"C\", s.id",
    .reportCounts = "SELECT student_id, skill, kind, value, extract(epoch FROM updated_at)::bigint FROM counts",
    .studentOfReport = "SELECT s.id, s.name, s.half, coalesce(k.name, '') FROM students s"
                       " LEFT JOIN classes k ON k.id = s.class_id WHERE s.id = $1",
    .countsOfStudent = "SELECT student_id, skill, kind, value, extract(epoch FROM updated_at)::bigint"
                       " FROM counts WHERE student_id = $1",

    .exportStudents = "SELECT s.name, s.password_hash, s.half, coalesce(h.name, ''), coalesce(k.name, '')"
                      " FROM students s LEFT JOIN classes k ON k.id = s.class_id"
                      " LEFT JOIN schools h ON h.id = k.school_id ORDER BY s.id",
    .exportTeachers = "SELECT t.id, t.name, t.password_hash, coalesce(h.name, ''), t.head::int FROM teachers t"
                      " LEFT JOIN schools h ON h.id = t.school_id ORDER BY t.id",
    .exportTeacherClasses = "SELECT tc.teacher_id, k.name FROM teacher_classes tc JOIN classes k ON k.id = tc.class_id"
                            " ORDER BY tc.teacher_id, k.id",
    .exportClasses = "SELECT h.name, k.name, k.code FROM classes k JOIN schools h ON h.id = k.school_id ORDER BY k.id",
    .exportCounts = "SELECT s.name, c.kind, c.skill, c.value,"
                    " coalesce(to_char(c.updated_at AT TIME ZONE 'UTC', 'YYYY-MM-DD HH24:MI:SS'), '')"
                    " FROM counts c JOIN students s ON s.id = c.student_id ORDER BY s.id, c.kind, c.skill",
    .exportAttempts = "SELECT s.name, a.skill, a.correct::int, to_char(a.at AT TIME ZONE 'UTC', 'YYYY-MM-DD HH24:MI:SS'),"
                      " coalesce(a.attempt_id, ''), a.exercise, a.entries, a.solution_seen"
                      " FROM attempts a JOIN students s ON s.id = a.student_id ORDER BY a.id",
    .exportSettings = "SELECT key, value FROM settings ORDER BY key",

    .studentCount = "SELECT count(*) FROM students",
    .lockAccounts = "LOCK TABLE students, teachers IN SHARE ROW EXCLUSIVE MODE",
    .importCount = "INSERT INTO counts (student_id, kind, skill, value, updated_at)"
                   " VALUES ($1, $2, $3, $4, $5::timestamp AT TIME ZONE 'UTC')",
    .importSetting = "INSERT INTO settings (key, value) VALUES ($1, $2)"
                     " ON CONFLICT (key) DO UPDATE SET value = excluded.value RETURNING key",
    .mergeSetting = "INSERT INTO settings (key, value) VALUES ($1, $2) ON CONFLICT (key) DO NOTHING RETURNING key",
    .importSchool = "SELECT h.id, (SELECT count(*) FROM students s JOIN classes k ON k.id = s.class_id"
                    " WHERE k.school_id = h.id) FROM schools h WHERE h.name = $1",
    .insertSchoolReturningId = "INSERT INTO schools (name) VALUES ($1) RETURNING id",
    .classCodeTaken = "SELECT 1 FROM classes WHERE code = $1",
    .importClass = "INSERT INTO classes (school_id, name, code) VALUES ($1, $2, $3)"
                   " ON CONFLICT (school_id, name) DO UPDATE SET name = excluded.name RETURNING id",
    .importTeacher = "INSERT INTO teachers (name, password_hash, skeleton, school_id, head) VALUES ($1, $2, $3, $4, $5)"
                     " RETURNING id",
    .importAttempt = "INSERT INTO attempts (student_id, skill, at, correct, attempt_id, exercise, entries, solution_seen)"
                     " VALUES ($1, $2, $3::timestamp AT TIME ZONE 'UTC', $4, $5, $6, $7, $8)",
    .summarizeImportedAttempts =
        "INSERT INTO attempt_weeks (student_id, skill, week, correct, answers)"
        " SELECT student_id, skill, date_trunc('week', at)::date, count(*) FILTER (WHERE correct), count(*)"
        " FROM attempts a WHERE NOT EXISTS (SELECT 1 FROM attempt_weeks w WHERE w.student_id = a.student_id)"
        " GROUP BY 1, 2, 3;"
        "INSERT INTO wrong_entries (student_id, skill, entries, last_at)"
        " SELECT student_id, skill, entries, max(at) FROM attempts a WHERE NOT correct AND entries <> ''"
        " AND NOT EXISTS (SELECT 1 FROM wrong_entries e WHERE e.student_id = a.student_id) GROUP BY 1, 2, 3;",
    .placeKnown = "SELECT 1 FROM known_places WHERE role = $1 AND account = $2 AND place = $3 AND last_seen >= $4",
    .rememberPlace = "INSERT INTO known_places (role, account, place, last_seen) VALUES ($1, $2, $3, $4)"
                     " ON CONFLICT (role, account, place) DO UPDATE"
                     " SET last_seen = greatest(known_places.last_seen, excluded.last_seen)",
    .forgetPlaces = "DELETE FROM known_places WHERE role = $1 AND account = $2 AND last_seen < $3",

    // The count's row is held until the commit, so that uploads of the same count
    // through several servers take turns.
    .verdictCount = "SELECT value FROM counts WHERE student_id = $1 AND kind = $2 AND skill = $3 FOR UPDATE",
    .attemptKnown = "SELECT 1 FROM attempts WHERE student_id = $1 AND attempt_id = $2",
    .setVerdictCount = "INSERT INTO counts (student_id, kind, skill, value, updated_at) VALUES ($1, $2, $3, $4, now())"
                       " ON CONFLICT (student_id, kind, skill) DO UPDATE"
                       " SET value = excluded.value, updated_at = excluded.updated_at WHERE counts.value = $5"
                       " RETURNING 1",
    .appendAttempt = "INSERT INTO attempts (student_id, skill, at, correct, attempt_id, exercise, entries, solution_seen)"
                     " VALUES ($1, $2, now(), $3, $4, $5, $6, $7) ON CONFLICT (student_id, attempt_id) DO NOTHING",
    // Weeks begin on Monday, in the session's time zone.
    .addToWeek = "INSERT INTO attempt_weeks (student_id, skill, week, correct, answers)"
                 " VALUES ($1, $2, date_trunc('week', now())::date, $3, 1)"
                 " ON CONFLICT (student_id, skill, week) DO UPDATE"
                 " SET correct = attempt_weeks.correct + excluded.correct, answers = attempt_weeks.answers + 1",
    .noteWrongEntry = "INSERT INTO wrong_entries (student_id, skill, entries, last_at) VALUES ($1, $2, $3, now())"
                      " ON CONFLICT (student_id, skill, entries) DO UPDATE SET last_at = excluded.last_at",
    .recentVerdicts = "SELECT correct::int, solution_seen FROM attempts WHERE student_id = $1 AND skill = $2"
                      " ORDER BY at DESC, id DESC LIMIT $3",
    .resetCounts = "UPDATE counts SET value = 0, updated_at = now()"
                   " WHERE student_id = $1 AND ($2::int < 0 OR skill = $2) AND value > 0 RETURNING 1",
    .deleteStudentAttempts = "DELETE FROM attempts WHERE student_id = $1",
    .deleteStudentWeeks = "DELETE FROM attempt_weeks WHERE student_id = $1",
    .deleteStudentWrongEntries = "DELETE FROM wrong_entries WHERE student_id = $1",
    .deleteStudentCounts = "DELETE FROM counts WHERE student_id = $1",
    .deleteStudentPlaces = "DELETE FROM known_places WHERE role = 's' AND account = $1",
    .deleteStudent = "DELETE FROM students WHERE id = $1 RETURNING 1",
    .pruneAttempts = "DELETE FROM attempts WHERE id IN (SELECT id FROM attempts"
                     " WHERE at < now() - make_interval(days => $1::int) LIMIT $2) RETURNING 1",
    .pruneWeeks = "DELETE FROM attempt_weeks WHERE week < (now() - make_interval(days => $1::int))::date",
    .pruneWrongEntries = "DELETE FROM wrong_entries WHERE last_at < now() - make_interval(days => $1::int)",

    .defaultSchool = "SELECT min(id) FROM schools",
    .insertSchool = "INSERT INTO schools (name) VALUES ($1) ON CONFLICT (name) DO NOTHING",
    .schoolByName = "SELECT id FROM schools WHERE name = $1",
    .insertClass = "INSERT INTO classes (school_id, name, code) VALUES ($1, $2, $3)"
                   " ON CONFLICT (school_id, name) DO NOTHING",
    .classByName = "SELECT id FROM classes WHERE school_id = $1 AND name = $2",
    .classesNamed = "SELECT id, school_id FROM classes WHERE name = $1 ORDER BY id",
    .classCode = "SELECT code FROM classes WHERE id = $1",
    .classByCode = "SELECT id FROM classes WHERE code = $1",
    .defaultClass = "SELECT min(id) FROM classes WHERE school_id = (SELECT min(id) FROM schools)",
    .setStudentClass = "UPDATE students SET class_id = $1 WHERE id = $2",
    .setTeacherPlace = "UPDATE teachers SET school_id = $1, head = $2 WHERE id = $3",
    .clearTeacherClasses = "DELETE FROM teacher_classes WHERE teacher_id = $1",
    .addTeacherClass = "INSERT INTO teacher_classes (teacher_id, class_id) VALUES ($1, $2) ON CONFLICT DO NOTHING",
    .teacherScope = "SELECT coalesce(school_id, 0), head::int FROM teachers WHERE id = $1",

    // The classes a teacher may see: a head the whole school, any other teacher the
    // classes taught ($1 head, $2 school, $3 teacher).
    .scopedReportStudents = "SELECT s.id, s.name, s.half, coalesce(k.name, '') FROM students s"
                            " LEFT JOIN classes k ON k.id = s.class_id WHERE s.class_id IN" TAMREEN_PG_SCOPE
                            " ORDER BY s.half, s.name COLLATE \"C\", s.id",
    .studentInScope = "SELECT 1 FROM students s WHERE s.id = $4 AND s.class_id IN" TAMREEN_PG_SCOPE,
    // Each skill's latest through the (student, skill, time) index.
    .studentAttempts = "SELECT a.skill, a.correct::int, extract(epoch FROM a.at)::bigint, a.exercise, a.entries,"
                       " a.solution_seen FROM (SELECT DISTINCT skill FROM attempts WHERE student_id = $1) k,"
                       " LATERAL (SELECT * FROM attempts x WHERE x.student_id = $1 AND x.skill = k.skill"
                       "   ORDER BY x.at DESC, x.id DESC LIMIT $2) a"
                       " ORDER BY a.skill, a.at DESC, a.id DESC",
    .studentWeeks = "SELECT s.half, w.skill, to_char(w.week, 'YYYY-MM-DD'), w.correct, w.answers"
                    " FROM attempt_weeks w JOIN students s ON s.id = w.student_id"
                    " WHERE w.student_id = $1 AND w.week >= (now() - make_interval(days => $2::int))::date"
                    " ORDER BY w.skill, w.week",
    .scopeWeeks = "SELECT s.half, w.skill, to_char(w.week, 'YYYY-MM-DD') k, sum(w.correct), sum(w.answers)"
                  " FROM attempt_weeks w JOIN students s ON s.id = w.student_id"
                  " WHERE w.week >= (now() - make_interval(days => $4::int))::date AND s.class_id IN" TAMREEN_PG_SCOPE
                  " GROUP BY s.half, w.skill, k ORDER BY s.half, w.skill, k",
    // One row per child, skill and entry: the count is of children.
    .scopeWrongEntries = "SELECT s.half, e.skill, e.entries, count(*) FROM wrong_entries e"
                         " JOIN students s ON s.id = e.student_id"
                         " WHERE e.last_at >= now() - make_interval(days => $4::int) AND s.class_id IN" TAMREEN_PG_SCOPE
                         " GROUP BY s.half, e.skill, e.entries",
    .rebuildAttemptSummaries =
        "DELETE FROM attempt_weeks; DELETE FROM wrong_entries;"
        "INSERT INTO attempt_weeks (student_id, skill, week, correct, answers)"
        " SELECT student_id, skill, date_trunc('week', at)::date, count(*) FILTER (WHERE correct), count(*)"
        " FROM attempts GROUP BY 1, 2, 3;"
        "INSERT INTO wrong_entries (student_id, skill, entries, last_at)"
        " SELECT student_id, skill, entries, max(at) FROM attempts WHERE NOT correct AND entries <> ''"
        " GROUP BY 1, 2, 3;",
};

} // namespace

// The engine is made before the base is constructed and its ownership moves into SqlStorage, so an
// exception while making it leaves no half-built storage behind. The statement table is a constant
// at namespace scope, not a temporary, so it is still there after this constructor returns. The
// engine and the table have to stay a pair: the $n placeholders, the ::int casts, LOCK TABLE and
// make_interval are PostgreSQL's.
PostgresStorage::PostgresStorage(const std::string &uri)
    : SqlStorage(std::make_unique<PostgresEngine>(uri), kPostgresStatements)
{
}

} // namespace tamreen::backend
