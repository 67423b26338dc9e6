/*
 * Supplies the SQLite wording of the storage's SQL and a separate reader that copies a whole
 * school file into memory. The constructor builds a SqliteEngine, which opens and upgrades the
 * file, and hands it to SqlStorage with the statement table; the engine then decides connection
 * and transaction for each unit of work. The reader goes round that engine: it opens the file
 * read-only, never upgrades it, and so picks its queries by the schema version found. Both rely on
 * values being bound, and columns read, strictly by position.
 */
#include "sqlite_storage.h"

#include "schema.h"
#include "sqlite_engine.h"

#include <map>

namespace tamreen::backend {
namespace {

// A subquery pasted into longer statements by joining adjacent string literals. It claims ?1 to
// ?3, so a statement using it numbers its own parameters from ?4 on, and the values must be bound
// in that numeric order. The two arms are joined by OR: with head 1, school 2, teacher 7 it yields
// all classes of school 2 plus any class teacher 7 teaches elsewhere; with head 0 only the second
// arm counts. A student whose class_id is NULL matches no scope.
#define TAMREEN_SQLITE_SCOPE                                                                                          \
    " (SELECT c.id FROM classes c WHERE (?1 = 1 AND c.school_id = ?2)"                                                \
    " OR c.id IN (SELECT tc.class_id FROM teacher_classes tc WHERE tc.teacher_id = ?3))"

// Column and parameter order are a contract with the caller; teachers' find selects a constant 0
// to keep the shape of the students' row. Texts holding several statements need execute(), as
// prepare() compiles just the first. Week keys must be computed alike wherever they are written:
// 'weekday 0' moves forward to Sunday, or stays on one, and '-6 days' goes back to Monday, so
// Wednesday the 15th gives the 19th, then the 13th. setVerdictCount overwrites only if the stored
// value still equals ?5; no returned row means it had changed. importClass's update to the same
// name makes RETURNING yield an existing id.
const SqlStatements kSqliteStatements{
    .students =
        {
            // BEGIN IMMEDIATE already keeps every other writer of the file out.
            .lock = "",
            .find = "SELECT id, name, password_hash, half FROM students WHERE name = ?",
            .skeletonTaken = "SELECT 1 FROM students WHERE skeleton = ? LIMIT 1",
            .update = "UPDATE students SET password_hash = ?, half = ? WHERE id = ?",
            // A new student joins the default class (the first class of the first school).
            .insert = "INSERT INTO students (name, password_hash, half, skeleton, class_id) VALUES (?, ?, ?, ?,"
                      " (SELECT min(id) FROM classes WHERE school_id = (SELECT min(id) FROM schools)))",
            .clash = "SELECT 1 FROM students WHERE name = ? OR skeleton = ?",
            .afterInsert = "",
        },
    .teachers =
        {
            .lock = "",
            .find = "SELECT id, name, password_hash, 0 FROM teachers WHERE name = ?",
            .skeletonTaken = "SELECT 1 FROM teachers WHERE skeleton = ? LIMIT 1",
            .update = "UPDATE teachers SET password_hash = ? WHERE id = ?",
            // A new teacher is of the default school and teaches its default class,
            // until told otherwise.
            .insert = "INSERT INTO teachers (name, password_hash, skeleton, school_id)"
                      " VALUES (?, ?, ?, (SELECT min(id) FROM schools))",
            .clash = "SELECT 1 FROM teachers WHERE name = ? OR skeleton = ?",
            .afterInsert = "INSERT INTO teacher_classes (teacher_id, class_id)"
                           " SELECT t.id, (SELECT min(id) FROM classes WHERE school_id = (SELECT min(id) FROM schools))"
                           " FROM teachers t WHERE t.name = ?",
        },
    .insertStudentReturningId =
        "INSERT INTO students (name, password_hash, half, skeleton, class_id) VALUES (?, ?, ?, ?, ?) RETURNING id",

    .counts = "SELECT skill, value FROM counts WHERE student_id = ? AND kind = ?",
    .storeCount = "INSERT INTO counts (student_id, kind, skill, value, updated_at)"
                  " VALUES (?, ?, ?, ?, strftime('%Y-%m-%d %H:%M:%S', 'now'))"
                  " ON CONFLICT (student_id, kind, skill) DO UPDATE"
                  " SET value = excluded.value, updated_at = excluded.updated_at",

    .setting = "SELECT value FROM settings WHERE key = ?",
    .setSetting = "INSERT INTO settings (key, value) VALUES (?, ?)"
                  " ON CONFLICT (key) DO UPDATE SET value = excluded.value",

    // Times are stored as UTC text; strftime('%s') reads them as UTC.
    .reportStudents = "SELECT s.id, s.name, s.half, coalesce(k.name, '') FROM students s"
                      " LEFT JOIN classes k ON k.id = s.class_id ORDER BY s.half, s.name, s.id",
    .reportCounts = "SELECT student_id, skill, kind, value, CAST(strftime('%s', updated_at) AS INTEGER) FROM counts",
    .studentOfReport = "SELECT s.id, s.name, s.half, coalesce(k.name, '') FROM students s"
                       " LEFT JOIN classes k ON k.id = s.class_id WHERE s.id = ?",
    .countsOfStudent = "SELECT student_id, skill, kind, value, CAST(strftime('%s', updated_at) AS INTEGER)"
                       " FROM counts WHERE student_id = ?",

    .exportStudents = "SELECT s.name, s.password_hash, s.half, coalesce(h.name, ''), coalesce(k.name, '')"
                      " FROM students s LEFT JOIN classes k ON k.id = s.class_id"
                      " LEFT JOIN schools h ON h.id = k.school_id ORDER BY s.id",
    .exportTeachers = "SELECT t.id, t.name, t.password_hash, coalesce(h.name, ''), t.head FROM teachers t"
                      " LEFT JOIN schools h ON h.id = t.school_id ORDER BY t.id",
    .exportTeacherClasses = "SELECT tc.teacher_id, k.name FROM teacher_classes tc JOIN classes k ON k.id = tc.class_id"
                            " ORDER BY tc.teacher_id, k.id",
    .exportClasses = "SELECT h.name, k.name, k.code FROM classes k JOIN schools h ON h.id = k.school_id ORDER BY k.id",
    .exportCounts = "SELECT s.name, c.kind, c.skill, c.value, coalesce(c.updated_at, '')"
                    " FROM counts c JOIN students s ON s.id = c.student_id ORDER BY s.id, c.kind, c.skill",
    .exportAttempts = "SELECT s.name, a.skill, a.correct, a.at, coalesce(a.attempt_id, ''), a.exercise, a.entries,"
                      " a.solution_seen FROM attempts a JOIN students s ON s.id = a.student_id ORDER BY a.id",
    .exportSettings = "SELECT key, value FROM settings ORDER BY key",

    .studentCount = "SELECT count(*) FROM students",
    .lockAccounts = "",
    .importCount = "INSERT INTO counts (student_id, kind, skill, value, updated_at) VALUES (?, ?, ?, ?, ?)",
    .importSetting = "INSERT INTO settings (key, value) VALUES (?, ?)"
                     " ON CONFLICT (key) DO UPDATE SET value = excluded.value RETURNING key",
    .mergeSetting = "INSERT INTO settings (key, value) VALUES (?, ?) ON CONFLICT (key) DO NOTHING RETURNING key",
    .importSchool = "SELECT h.id, (SELECT count(*) FROM students s JOIN classes k ON k.id = s.class_id"
                    " WHERE k.school_id = h.id) FROM schools h WHERE h.name = ?",
    .insertSchoolReturningId = "INSERT INTO schools (name) VALUES (?) RETURNING id",
    .classCodeTaken = "SELECT 1 FROM classes WHERE code = ?",
    .importClass = "INSERT INTO classes (school_id, name, code) VALUES (?, ?, ?)"
                   " ON CONFLICT (school_id, name) DO UPDATE SET name = excluded.name RETURNING id",
    .importTeacher = "INSERT INTO teachers (name, password_hash, skeleton, school_id, head) VALUES (?, ?, ?, ?, ?)"
                     " RETURNING id",
    .importAttempt = "INSERT INTO attempts (student_id, skill, at, correct, attempt_id, exercise, entries, solution_seen)"
                     " VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
    .summarizeImportedAttempts =
        "INSERT INTO attempt_weeks (student_id, skill, week, correct, answers)"
        " SELECT student_id, skill, date(at, 'localtime', 'weekday 0', '-6 days'), sum(correct), count(*)"
        " FROM attempts a WHERE NOT EXISTS (SELECT 1 FROM attempt_weeks w WHERE w.student_id = a.student_id)"
        " GROUP BY 1, 2, 3;"
        "INSERT INTO wrong_entries (student_id, skill, entries, last_at)"
        " SELECT student_id, skill, entries, max(at) FROM attempts a WHERE correct = 0 AND entries <> ''"
        " AND NOT EXISTS (SELECT 1 FROM wrong_entries e WHERE e.student_id = a.student_id) GROUP BY 1, 2, 3;",
    .placeKnown = "SELECT 1 FROM known_places WHERE role = ? AND account = ? AND place = ? AND last_seen >= ?",
    .rememberPlace = "INSERT INTO known_places (role, account, place, last_seen) VALUES (?, ?, ?, ?)"
                     " ON CONFLICT (role, account, place) DO UPDATE"
                     " SET last_seen = max(known_places.last_seen, excluded.last_seen)",
    .forgetPlaces = "DELETE FROM known_places WHERE role = ? AND account = ? AND last_seen < ?",

    // BEGIN IMMEDIATE keeps other writers out: the row needs no lock of its own.
    .verdictCount = "SELECT value FROM counts WHERE student_id = ? AND kind = ? AND skill = ?",
    .attemptKnown = "SELECT 1 FROM attempts WHERE student_id = ? AND attempt_id = ?",
    .setVerdictCount = "INSERT INTO counts (student_id, kind, skill, value, updated_at)"
                       " VALUES (?1, ?2, ?3, ?4, strftime('%Y-%m-%d %H:%M:%S', 'now'))"
                       " ON CONFLICT (student_id, kind, skill) DO UPDATE"
                       " SET value = excluded.value, updated_at = excluded.updated_at WHERE counts.value = ?5"
                       " RETURNING 1",
    .appendAttempt = "INSERT INTO attempts (student_id, skill, at, correct, attempt_id, exercise, entries, solution_seen)"
                     " VALUES (?1, ?2, strftime('%Y-%m-%d %H:%M:%S', 'now'), ?3, ?4, ?5, ?6, ?7)"
                     " ON CONFLICT (student_id, attempt_id) DO NOTHING",
    // Weeks begin on Monday, in the server's time zone.
    .addToWeek = "INSERT INTO attempt_weeks (student_id, skill, week, correct, answers)"
                 " VALUES (?, ?, date('now', 'localtime', 'weekday 0', '-6 days'), ?, 1)"
                 " ON CONFLICT (student_id, skill, week) DO UPDATE"
                 " SET correct = correct + excluded.correct, answers = answers + 1",
    .noteWrongEntry = "INSERT INTO wrong_entries (student_id, skill, entries, last_at)"
                      " VALUES (?, ?, ?, strftime('%Y-%m-%d %H:%M:%S', 'now'))"
                      " ON CONFLICT (student_id, skill, entries) DO UPDATE SET last_at = excluded.last_at",
    .recentVerdicts = "SELECT correct, solution_seen FROM attempts WHERE student_id = ? AND skill = ? ORDER BY at DESC, id DESC LIMIT ?",
    .resetCounts = "UPDATE counts SET value = 0, updated_at = strftime('%Y-%m-%d %H:%M:%S', 'now')"
                   " WHERE student_id = ?1 AND (?2 < 0 OR skill = ?2) AND value > 0 RETURNING 1",
    .deleteStudentAttempts = "DELETE FROM attempts WHERE student_id = ?",
    .deleteStudentWeeks = "DELETE FROM attempt_weeks WHERE student_id = ?",
    .deleteStudentWrongEntries = "DELETE FROM wrong_entries WHERE student_id = ?",
    .deleteStudentCounts = "DELETE FROM counts WHERE student_id = ?",
    .deleteStudentPlaces = "DELETE FROM known_places WHERE role = 's' AND account = ?",
    .deleteStudent = "DELETE FROM students WHERE id = ? RETURNING 1",
    .pruneAttempts = "DELETE FROM attempts WHERE id IN (SELECT id FROM attempts"
                     " WHERE at < strftime('%Y-%m-%d %H:%M:%S', 'now', '-' || ? || ' days') LIMIT ?) RETURNING 1",
    .pruneWeeks = "DELETE FROM attempt_weeks WHERE week < date('now', 'localtime', '-' || ? || ' days')",
    .pruneWrongEntries = "DELETE FROM wrong_entries WHERE last_at < strftime('%Y-%m-%d %H:%M:%S', 'now', '-' || ? || ' days')",

    .defaultSchool = "SELECT min(id) FROM schools",
    .insertSchool = "INSERT INTO schools (name) VALUES (?) ON CONFLICT (name) DO NOTHING",
    .schoolByName = "SELECT id FROM schools WHERE name = ?",
    .insertClass = "INSERT INTO classes (school_id, name, code) VALUES (?, ?, ?) ON CONFLICT (school_id, name) DO NOTHING",
    .classByName = "SELECT id FROM classes WHERE school_id = ? AND name = ?",
    .classesNamed = "SELECT id, school_id FROM classes WHERE name = ? ORDER BY id",
    .classCode = "SELECT code FROM classes WHERE id = ?",
    .classByCode = "SELECT id FROM classes WHERE code = ?",
    .defaultClass = "SELECT min(id) FROM classes WHERE school_id = (SELECT min(id) FROM schools)",
    .setStudentClass = "UPDATE students SET class_id = ? WHERE id = ?",
    .setTeacherPlace = "UPDATE teachers SET school_id = ?, head = ? WHERE id = ?",
    .clearTeacherClasses = "DELETE FROM teacher_classes WHERE teacher_id = ?",
    .addTeacherClass = "INSERT INTO teacher_classes (teacher_id, class_id) VALUES (?, ?) ON CONFLICT DO NOTHING",
    .teacherScope = "SELECT coalesce(school_id, 0), head FROM teachers WHERE id = ?",

    // The classes a teacher may see: a head the whole school, any other teacher the
    // classes taught (?1 head, ?2 school, ?3 teacher).
    .scopedReportStudents = "SELECT s.id, s.name, s.half, coalesce(k.name, '') FROM students s"
                            " LEFT JOIN classes k ON k.id = s.class_id WHERE s.class_id IN" TAMREEN_SQLITE_SCOPE
                            " ORDER BY s.half, s.name, s.id",
    .studentInScope = "SELECT 1 FROM students s WHERE s.id = ?4 AND s.class_id IN" TAMREEN_SQLITE_SCOPE,
    // Each skill's latest through the (student, skill, time) index.
    .studentAttempts = "SELECT a.skill, a.correct, CAST(strftime('%s', a.at) AS INTEGER), a.exercise, a.entries,"
                       " a.solution_seen FROM (SELECT DISTINCT skill FROM attempts WHERE student_id = ?1) k"
                       " JOIN attempts a ON a.id IN (SELECT id FROM attempts WHERE student_id = ?1 AND skill = k.skill"
                       "   ORDER BY at DESC, id DESC LIMIT ?2)"
                       " ORDER BY a.skill, a.at DESC, a.id DESC",
    .studentWeeks = "SELECT s.half, w.skill, w.week, w.correct, w.answers FROM attempt_weeks w"
                    " JOIN students s ON s.id = w.student_id"
                    " WHERE w.student_id = ?1 AND w.week >= date('now', 'localtime', '-' || ?2 || ' days')"
                    " ORDER BY w.skill, w.week",
    .scopeWeeks = "SELECT s.half, w.skill, w.week, sum(w.correct), sum(w.answers) FROM attempt_weeks w"
                  " JOIN students s ON s.id = w.student_id"
                  " WHERE w.week >= date('now', 'localtime', '-' || ?4 || ' days') AND s.class_id IN" TAMREEN_SQLITE_SCOPE
                  " GROUP BY s.half, w.skill, w.week ORDER BY s.half, w.skill, w.week",
    // One row per child, skill and entry: the count is of children.
    .scopeWrongEntries = "SELECT s.half, e.skill, e.entries, count(*) FROM wrong_entries e"
                         " JOIN students s ON s.id = e.student_id"
                         " WHERE e.last_at >= strftime('%Y-%m-%d %H:%M:%S', 'now', '-' || ?4 || ' days')"
                         " AND s.class_id IN" TAMREEN_SQLITE_SCOPE " GROUP BY s.half, e.skill, e.entries",
    .rebuildAttemptSummaries =
        "DELETE FROM attempt_weeks; DELETE FROM wrong_entries;"
        "INSERT INTO attempt_weeks (student_id, skill, week, correct, answers)"
        " SELECT student_id, skill, date(at, 'localtime', 'weekday 0', '-6 days'), sum(correct), count(*)"
        " FROM attempts GROUP BY 1, 2, 3;"
        "INSERT INTO wrong_entries (student_id, skill, entries, last_at)"
        " SELECT student_id, skill, entries, max(at) FROM attempts WHERE correct = 0 AND entries <> ''"
        " GROUP BY 1, 2, 3;",
};

} // namespace

// The engine is built while the base's arguments are evaluated, so a file that is refused, stays
// locked or cannot be opened throws StorageError before any SqlStorage exists. The table has
// static storage, so its texts keep their addresses for the life of the process; prepare() finds
// its cached statements by such addresses.
SqliteStorage::SqliteStorage(const std::string &fileName)
    : SqlStorage(std::make_unique<SqliteEngine>(fileName), kSqliteStatements)
{
}

// Texts come cut at kMaxSourceTextBytes, so the rules refuse a huge value without all
// of it in memory.
DatabaseContents ReadSqliteFile(const std::string &fileName)
{
    // Declared outside the blocks below so that it outlives every statement taken from it: a
    // statement's destructor resets a handle which the connection owns and finalizes when it
    // closes.
    const auto c = OpenSqliteFileToRead(fileName);
    // Rows refer to each other by name here, not by database id: a student carries the names of
    // class and school, an attempt or count the name of its student. It is returned only after
    // every query has succeeded; an exception discards what was gathered.
    DatabaseContents out;
    // One read transaction: one snapshot of the whole school.
    c->execute("BEGIN");
    // BEGIN stays outside the try, since a transaction that failed to start needs no rollback. A
    // plain BEGIN is deferred, so SQLite fixes the snapshot at the first read after it rather than
    // at BEGIN itself.
    try {
        // Read inside the transaction, so the version and the rows read by it belong to the same
        // state of the file, even if a server upgrades the schema meanwhile.
        const int version = ReadSchemaVersion(*c, SqlDialect::Sqlite, fileName);
        // Zero and negative results have to be turned away here: both would pass the upper limit
        // below and then be treated as the oldest layout, running the student query on tables that
        // are absent or foreign.
        if (version == 0)
            throw StorageError(fileName + " holds no school (no tables)");
        if (version < 0)
            throw StorageError(fileName + " holds tables of some other program");
        // Older versions are accepted and read in their own layout. Version 1 gives students,
        // counts and settings; version 4 adds teachers and the times of counts; version 5 adds
        // schools, classes and attempts.
        if (version > kSchemaVersion)
            throw StorageError(fileName + " has schema version " + std::to_string(version) +
                               "; this server knows 1 to " + std::to_string(kSchemaVersion));
        // From version 5 on, schools and classes (whose students and teachers keep
        // their places) and the item log.
        const bool places = version >= 5;
        {
            // Both queries return the same five columns, so one loop serves either layout; the
            // older one fills school and class with ''. The LEFT JOINs keep a student who has no
            // class, and coalesce makes the missing names '' as well. A change to the columns of
            // one query must be made in the other.
            const auto q = c->prepare(
                places ? "SELECT substr(s.name, 1, ?1), substr(s.password_hash, 1, ?1), s.half,"
                         " coalesce(substr(h.name, 1, ?1), ''), coalesce(substr(k.name, 1, ?1), '')"
                         " FROM students s LEFT JOIN classes k ON k.id = s.class_id"
                         " LEFT JOIN schools h ON h.id = k.school_id ORDER BY s.id"
                       : "SELECT substr(name, 1, ?1), substr(password_hash, 1, ?1), half, '', ''"
                         " FROM students ORDER BY id");
            // One bind is enough: ?1 is a single parameter however often the query repeats it.
            q->bind(kMaxSourceTextBytes);
            while (q->next())
                out.students.push_back(
                    {q->text(0), q->text(1), static_cast<int>(q->integer(2)), q->text(3), q->text(4)});
        }
        // Below version 2 no teachers table is queried and out.teachers stays empty.
        if (version >= 2) {
            // Maps a teacher's row id to an index in out.teachers, so that the class rows can find
            // their teacher. An index stays valid when push_back moves the vector's elements; a
            // pointer would not. Teachers with ids 3 and 8 get indexes 0 and 1, and a class row
            // for teacher 8 is added to out.teachers[1].
            std::map<int64_t, size_t> byId;
            const auto q = c->prepare(
                places ? "SELECT t.id, substr(t.name, 1, ?1), substr(t.password_hash, 1, ?1),"
                         " coalesce(substr(h.name, 1, ?1), ''), t.head FROM teachers t"
                         " LEFT JOIN schools h ON h.id = t.school_id ORDER BY t.id"
                       : "SELECT id, substr(name, 1, ?1), substr(password_hash, 1, ?1), '', 0 FROM teachers ORDER BY id");
            q->bind(kMaxSourceTextBytes);
            while (q->next()) {
                // Must come before the push_back: the size at this moment is the index the new
                // teacher is about to take.
                byId.emplace(q->integer(0), out.teachers.size());
                // The class list starts empty and is filled by the second query. The older
                // layout's constant 0 makes every teacher there an ordinary one, not a head.
                out.teachers.push_back({q->text(1), q->text(2), q->text(3), q->integer(4) == 1, {}});
            }
            if (places) {
                // A second query instead of a join above, which would repeat a teacher's row for
                // each class taught. A teacher without classes has no row here and keeps the empty
                // list. Ordering by class id gives each list a stable order.
                const auto k = c->prepare("SELECT tc.teacher_id, substr(k.name, 1, ?) FROM teacher_classes tc"
                                          " JOIN classes k ON k.id = tc.class_id ORDER BY tc.teacher_id, k.id");
                k->bind(kMaxSourceTextBytes);
                while (k->next())
                    if (const auto it = byId.find(k->integer(0)); it != byId.end())
                        out.teachers[it->second].classes.push_back(k->text(1));
            }
        }
        if (places) {
            {
                // The list is driven by classes, so a school with no class has no entry in
                // out.classes, though a teacher's record may still carry its name.
                const auto q = c->prepare("SELECT substr(h.name, 1, ?1), substr(k.name, 1, ?1), substr(k.code, 1, ?1)"
                                          " FROM classes k JOIN schools h ON h.id = k.school_id ORDER BY k.id");
                q->bind(kMaxSourceTextBytes);
                while (q->next())
                    out.classes.push_back({q->text(0), q->text(1), q->text(2)});
            }
            // The time is cut at 19 characters, the exact length of the stored form 'YYYY-MM-DD
            // HH:MM:SS'. A NULL attempt_id becomes '', and ordering by id keeps the order in which
            // the attempts were logged.
            const auto q = c->prepare("SELECT substr(s.name, 1, ?1), a.skill, a.correct, substr(a.at, 1, 19),"
                                      " coalesce(substr(a.attempt_id, 1, ?1), ''), substr(a.exercise, 1, ?1),"
                                      " substr(a.entries, 1, ?1), a.solution_seen"
                                      " FROM attempts a JOIN students s ON s.id = a.student_id ORDER BY a.id");
            q->bind(kMaxSourceTextBytes);
            while (q->next())
                out.attempts.push_back({q->text(0), static_cast<int>(q->integer(1)), q->integer(2) == 1, q->text(3),
                                        {q->text(4), q->text(5), q->text(6), static_cast<int>(q->integer(7))}});
        }
        {
            // Version 1 is read without updated_at, so its counts get '' as their time; a NULL
            // time in a later version comes out the same way. Both queries again share one column
            // order.
            const auto q = c->prepare(
                version >= 2 ? "SELECT substr(s.name, 1, ?), c.kind, c.skill, c.value, coalesce(substr(c.updated_at, 1, 19), '')"
                               " FROM counts c JOIN students s ON s.id = c.student_id ORDER BY s.id, c.kind, c.skill"
                             : "SELECT substr(s.name, 1, ?), c.kind, c.skill, c.value, ''"
                               " FROM counts c JOIN students s ON s.id = c.student_id ORDER BY s.id, c.kind, c.skill");
            q->bind(kMaxSourceTextBytes);
            // Kind 0 is Correct and every other number is taken as Wrong.
            while (q->next())
                out.counts.push_back({q->text(0), q->integer(1) == 0 ? CountKind::Correct : CountKind::Wrong,
                                      static_cast<int>(q->integer(2)), static_cast<int>(q->integer(3)), q->text(4)});
        }
        {
            // Settings whole: the message of the day is copied, not judged.
            const auto q = c->prepare("SELECT key, value FROM settings ORDER BY key");
            // No limit is bound for this query, so a long value arrives in full.
            while (q->next())
                out.settings.emplace_back(q->text(0), q->text(1));
        }
        // The statements above are already reset, as their blocks have ended. A failing COMMIT is
        // still inside the try and takes the rollback path.
        c->execute("COMMIT");
    } catch (...) {
        // The rollback can fail too, for instance when SQLite has already ended the transaction by
        // itself. That second error is swallowed so that it does not take the place of the first.
        try {
            c->execute("ROLLBACK");
        } catch (const StorageError &) {
        }
        // Rethrows the exception caught by the outer handler, with its type kept, whatever became
        // of the rollback.
        throw;
    }
    return out;
}

} // namespace tamreen::backend
