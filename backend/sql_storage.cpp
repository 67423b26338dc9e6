/*
 * Keeps accounts, counts, attempts, classes and settings in a database, with the rules in C++ and
 * the SQL text taken from the engine's statement set. Each method hands the engine a unit of work
 * that prepares statements, binds values in placeholder order and copies the rows out. The engine
 * may run a unit again after a rollback, so the work clears or overwrites its captured result at
 * the start and adds nothing to what an earlier run left. Units that check and then write run as
 * Exclusive, while storeVerdict is Grouped and guards its write by comparing the old count.
 */
#include "sql_storage.h"

#include "attempt_rules.h"
#include "names.h"

#include <algorithm>
#include <ctime>
#include <map>
#include <unordered_map>

namespace tamreen::backend {
namespace {

// The row of the settings table that messageOfDay reads and setMessageOfDay writes. Under another
// key a stored message would no longer be found, and messageOfDay would return an empty text.
constexpr const char kMessageKey[] = "message_of_day";
// What a school and a class without a name of their own are called in a copy: the
// names the schema gives the first of each.
constexpr const char kDefaultSchoolName[] = "المدرسة";
// importAll puts these in wherever a copy has an empty school or class. Were they to differ from
// the names in the schema, the import would make a second school beside the default one.
constexpr const char kDefaultClassName[] = "الصف";

// One shape for students and teachers, so the find statement of both must return id, name, hash
// and half in this order. findTeacher leaves the half out of its result.
struct FoundAccount {
    int64_t id;
    std::string name;
    std::string passwordHash;
    int half;
};

// The NFC form first, then the name as it stands (stored before names were normalised).
std::optional<FoundAccount> findAccount(SqlConnection &c, const AccountStatements &sql, const std::string &name)
{
    const std::string nfc = NormalizeName(name);
    // When the name is already in NFC both candidates are equal, and the loop stops before it asks
    // the same question twice. If both forms are stored, the normalised one wins.
    for (const std::string *candidate : {&nfc, &name}) {
        if (candidate == &name && name == nfc)
            break;
        const auto q = c.prepare(sql.find);
        q->bind(*candidate);
        if (q->next())
            return FoundAccount{q->integer(0), q->text(1), q->text(2), static_cast<int>(q->integer(3))};
    }
    return std::nullopt;
}

// Only whether a row comes back matters; its columns are not read.
bool exists(SqlConnection &c, const char *sql, const std::string &value)
{
    const auto q = c.prepare(sql);
    q->bind(value);
    return q->next();
}

// The server's own local time, as the report shows it.
std::string localTime(int64_t epochSeconds)
{
    const std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm tm{};
    // Writes into the tm on this thread's stack. Plain localtime shares one buffer between
    // threads, and reports can be made at the same time.
    localtime_r(&t, &tm);
    char buf[32];
    // Year first and every field of fixed width, 19 characters in all. foldReport relies on this
    // when it picks the later of two times by comparing them as text.
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

// Students in the order given (id, name, half, class name), then their counts in any order
// (student_id, skill, kind, value, time), into one StudentReport per student with its
// counts by skill. Reading the counts in the table's own order spares the database a
// sort of every count of the school.
std::vector<StudentReport> foldReport(SqlStatement &studentRows, SqlStatement &countRows)
{
    std::vector<StudentReport> students;
    std::unordered_map<int64_t, size_t> byId;
    while (studentRows.next()) {
        // Stores the index and not a pointer, because the vector may move its elements as it
        // grows. The students have to be read to their end before the first count, or counts would
        // find no owner.
        byId.emplace(studentRows.integer(0), students.size());
        students.push_back({studentRows.text(1), static_cast<int>(studentRows.integer(2)), {}, studentRows.integer(0),
                            studentRows.text(3)});
    }
    while (countRows.next()) {
        const auto it = byId.find(countRows.integer(0));
        // This is more than a precaution: the report of one teacher's scope reads the counts of
        // all students, and the counts of students outside the scope are dropped here.
        if (it == byId.end())
            continue;
        auto &rows = students[it->second].counts;
        const int skill = static_cast<int>(countRows.integer(1));
        // The correct and the wrong count of a skill arrive as separate rows and meet in one
        // CountRow. If skill 7 has 4 correct at 10:00 and 2 wrong at 10:05 on the same day, the
        // result is one row with 4, 2 and the time 10:05. A kind without a row stays 0.
        auto row = std::find_if(rows.begin(), rows.end(), [&](const CountRow &r) { return r.skill == skill; });
        if (row == rows.end())
            row = rows.insert(rows.end(), CountRow{skill, 0, 0, {}});
        (countRows.integer(2) == 0 ? row->correct : row->wrong) = static_cast<int>(countRows.integer(3));
        // A count whose time was never recorded is NULL and leaves the time as it is, empty if the
        // other kind has none either.
        if (!countRows.isNull(4)) {
            const std::string when = localTime(countRows.integer(4));
            if (when > row->updatedAt)
                row->updatedAt = when;
        }
    }
    for (auto &s : students)
        std::sort(s.counts.begin(), s.counts.end(), [](const CountRow &a, const CountRow &b) { return a.skill < b.skill; });
    return students;
}

} // namespace

SqlStorage::SqlStorage(std::unique_ptr<SqlEngine> engine, const SqlStatements &statements)
    : m_engine(std::move(engine)), m_sql(statements)
{
}

SqlStorage::~SqlStorage() = default;

std::optional<StudentAccount> SqlStorage::findStudent(const std::string &name)
{
    std::optional<StudentAccount> account;
    m_engine->run(SqlWork::Read, [&](SqlConnection &c) {
        // A second run after a broken connection must not keep the account the first one found.
        account.reset();
        if (const auto found = findAccount(c, m_sql.students, name))
            account = StudentAccount{found->id, found->name, found->passwordHash, found->half};
    });
    return account;
}

std::optional<TeacherAccount> SqlStorage::findTeacher(const std::string &name)
{
    std::optional<TeacherAccount> account;
    m_engine->run(SqlWork::Read, [&](SqlConnection &c) {
        account.reset();
        if (const auto found = findAccount(c, m_sql.teachers, name))
            account = TeacherAccount{found->id, found->name, found->passwordHash};
    });
    return account;
}

// Adds or updates an account for createStudent, putStudent and putTeacher. Looking for the name
// and writing it happen in one Exclusive unit, so two requests for the same name cannot both find
// it free.
NameClaim SqlStorage::claim(const AccountStatements &sql, const std::string &name, const std::string &passwordHash,
                            std::optional<int> half, bool mayUpdate)
{
    const std::string nfc = NormalizeName(name);
    const std::string skeleton = NameSkeleton(nfc);
    NameClaim claim = NameClaim::Taken;
    m_engine->run(SqlWork::Exclusive, [&](SqlConnection &c) {
        // The statement set holds an empty text where no lock needs to be taken. Where there is
        // one, it has to come before the search for the name.
        if (*sql.lock)
            c.execute(sql.lock);
        if (const auto found = findAccount(c, sql, name)) {
            if (!mayUpdate) {
                claim = NameClaim::Taken;
                return;
            }
            const auto q = c.prepare(sql.update);
            q->bind(passwordHash);
            // Students have a half and teachers do not, so this value is bound only where the
            // statement has a placeholder for it. The order is hash, half, id here and name, hash,
            // half, skeleton in the insert; a value left out or moved would shift the ones after
            // it.
            if (half)
                q->bind(*half);
            q->bind(found->id).run();
            // Reached only through putStudent and putTeacher. The stored name and its skeleton
            // stay as they were, even when the name was found in its older form.
            claim = NameClaim::Updated;
        } else if (exists(c, sql.skeletonTaken, skeleton)) {
            claim = NameClaim::LooksLike;
        } else {
            const auto q = c.prepare(sql.insert);
            // New accounts are stored under the NFC form, so findAccount finds them at its first
            // try.
            q->bind(nfc).bind(passwordHash);
            if (half)
                q->bind(*half);
            q->bind(skeleton).run();
            // Runs in the same unit, once the row exists, and finds the new account by the name
            // just inserted.
            if (*sql.afterInsert)
                c.prepare(sql.afterInsert)->bind(nfc).run();
            claim = NameClaim::Created;
        }
    });
    return claim;
}

NameClaim SqlStorage::createStudent(const std::string &name, const std::string &passwordHash, int half)
{
    return claim(m_sql.students, name, passwordHash, half, false);
}

NameClaim SqlStorage::putStudent(const std::string &name, const std::string &passwordHash, int half)
{
    // Unlike createStudent, this replaces the password and the half of a student who already
    // exists.
    return claim(m_sql.students, name, passwordHash, half, true);
}

NameClaim SqlStorage::putTeacher(const std::string &name, const std::string &passwordHash)
{
    return claim(m_sql.teachers, name, passwordHash, std::nullopt, true);
}

CountArray SqlStorage::counts(int64_t studentId, CountKind kind)
{
    CountArray result{};
    m_engine->run(SqlWork::Read, [&](SqlConnection &c) {
        // Skills without a row stay 0.
        result.fill(0);
        const auto q = c.prepare(m_sql.counts);
        q->bind(studentId).bind(static_cast<int64_t>(kind));
        while (q->next()) {
            const auto skill = q->integer(0);
            // A skill outside the array is passed over, since writing it would go beyond the
            // array's end.
            if (skill >= 0 && skill < kSkillCount)
                result[static_cast<size_t>(skill)] = static_cast<int>(q->integer(1));
        }
    });
    return result;
}

void SqlStorage::storeCount(int64_t studentId, CountKind kind, int skill, int value)
{
    // The engine may repeat this work, so the statement has to set the count to the value and not
    // add to it.
    m_engine->run(SqlWork::Grouped, [&](SqlConnection &c) {
        c.prepare(m_sql.storeCount)->bind(studentId).bind(static_cast<int64_t>(kind)).bind(skill).bind(value).run();
    });
}

bool SqlStorage::placeKnown(char role, int64_t account, const std::string &place, int64_t since)
{
    bool known = false;
    m_engine->run(SqlWork::Read, [&](SqlConnection &c) {
        // The role is made into a text of one letter, because a bare char would be promoted to int
        // and bound as its character code. rememberPlace has to bind it the same way for the two
        // to meet.
        known = c.prepare(m_sql.placeKnown)->bind(std::string(1, role)).bind(account).bind(place).bind(since).next();
    });
    return known;
}

void SqlStorage::rememberPlace(char role, int64_t account, const std::string &place, int64_t now,
                               int64_t forgetBefore)
{
    // Sets values whole: a second run after a broken connection changes nothing more.
    m_engine->run(SqlWork::Exclusive, [&](SqlConnection &c) {
        c.prepare(m_sql.rememberPlace)->bind(std::string(1, role)).bind(account).bind(place).bind(now).run();
        c.prepare(m_sql.forgetPlaces)->bind(std::string(1, role)).bind(account).bind(forgetBefore).run();
    });
}

std::string SqlStorage::messageOfDay()
{
    // A message that was never set and one set to an empty text look the same to the caller;
    // setting itself tells them apart.
    return setting(kMessageKey).value_or(std::string());
}

void SqlStorage::setMessageOfDay(const std::string &text)
{
    setSetting(kMessageKey, text);
}

std::optional<std::string> SqlStorage::setting(const std::string &key)
{
    std::optional<std::string> value;
    m_engine->run(SqlWork::Read, [&](SqlConnection &c) {
        const auto q = c.prepare(m_sql.setting);
        q->bind(key);
        value = q->next() ? std::optional(q->text(0)) : std::nullopt;
    });
    return value;
}

void SqlStorage::setSetting(const std::string &key, const std::string &value)
{
    m_engine->run(SqlWork::Write, [&](SqlConnection &c) { c.prepare(m_sql.setSetting)->bind(key).bind(value).run(); });
}

std::vector<StudentReport> SqlStorage::report()
{
    std::vector<StudentReport> students;
    // Both statements read one state of the database, so the counts belong to the same moment as
    // the list of students.
    m_engine->run(SqlWork::Snapshot, [&](SqlConnection &c) {
        const auto studentRows = c.prepare(m_sql.reportStudents);
        const auto countRows = c.prepare(m_sql.reportCounts);
        students = foldReport(*studentRows, *countRows);
    });
    return students;
}

std::optional<StudentReport> SqlStorage::studentReport(int64_t studentId)
{
    std::optional<StudentReport> student;
    m_engine->run(SqlWork::Snapshot, [&](SqlConnection &c) {
        const auto studentRows = c.prepare(m_sql.studentOfReport);
        studentRows->bind(studentId);
        const auto countRows = c.prepare(m_sql.countsOfStudent);
        countRows->bind(studentId);
        auto found = foldReport(*studentRows, *countRows);
        // An id without a student gives no rows and so no report. A student without counts still
        // gets one, with an empty list.
        student = found.empty() ? std::nullopt : std::optional(std::move(found.front()));
    });
    return student;
}

DatabaseContents SqlStorage::exportAll()
{
    DatabaseContents out;
    // One snapshot for all the tables: a count whose student had been added after the students
    // were read would make importAll refuse the whole copy.
    m_engine->run(SqlWork::Snapshot, [&](SqlConnection &c) {
        out = {};
        {
            const auto q = c.prepare(m_sql.exportStudents);
            while (q->next())
                out.students.push_back(
                    {q->text(0), q->text(1), static_cast<int>(q->integer(2)), q->text(3), q->text(4)});
        }
        {
            // Ids are used only to join teachers with their classes within this export. The copy
            // itself refers to students, classes and schools by name, because the target database
            // gives out ids of its own.
            std::unordered_map<int64_t, size_t> byId;
            const auto q = c.prepare(m_sql.exportTeachers);
            while (q->next()) {
                byId.emplace(q->integer(0), out.teachers.size());
                out.teachers.push_back({q->text(1), q->text(2), q->text(3), q->integer(4) == 1, {}});
            }
            const auto k = c.prepare(m_sql.exportTeacherClasses);
            while (k->next())
                if (const auto it = byId.find(k->integer(0)); it != byId.end())
                    out.teachers[it->second].classes.push_back(k->text(1));
        }
        {
            const auto q = c.prepare(m_sql.exportClasses);
            while (q->next())
                out.classes.push_back({q->text(0), q->text(1), q->text(2)});
        }
        {
            const auto q = c.prepare(m_sql.exportCounts);
            // In the counts 0 means correct, while in the attempts below 1 means correct. The two
            // columns must not be read alike.
            while (q->next())
                out.counts.push_back({q->text(0), q->integer(1) == 0 ? CountKind::Correct : CountKind::Wrong,
                                      static_cast<int>(q->integer(2)), static_cast<int>(q->integer(3)), q->text(4)});
        }
        {
            const auto q = c.prepare(m_sql.exportAttempts);
            while (q->next())
                out.attempts.push_back({q->text(0), static_cast<int>(q->integer(1)), q->integer(2) == 1, q->text(3),
                                        {q->text(4), q->text(5), q->text(6), static_cast<int>(q->integer(7))}});
        }
        {
            const auto q = c.prepare(m_sql.exportSettings);
            while (q->next())
                out.settings.emplace_back(q->text(0), q->text(1));
        }
    });
    return out;
}

// Copies a whole database into this one or changes nothing: each throw inside the work rolls back
// what was written before it. Accounts and schools are checked against the target, classes and
// students go in ahead of the rows that refer to them, and names are turned into the target's ids
// on the way.
ImportSummary SqlStorage::importAll(const DatabaseContents &contents, bool merge)
{
    ImportSummary summary;
    // Never run twice: whether a first COMMIT went through would be unknown, and a
    // second run would meet its own students.
    m_engine->run(
        SqlWork::Exclusive,
        [&](SqlConnection &c) {
            summary = {};
            // Nobody adds an account between the checks below and the copy.
            if (*m_sql.lockAccounts)
                c.execute(m_sql.lockAccounts);
            {
                const auto q = c.prepare(m_sql.studentCount);
                q->next();
                const int64_t already = q->integer(0);
                // Without merge, one student in the target is enough to stop before anything is
                // written.
                if (already > 0 && !merge)
                    throw StorageError("the target database already holds " + std::to_string(already) +
                                       " students; nothing was copied (add --merge to add these to them)");
            }
            std::vector<std::string> clashes;
            // Asked for the whole copy before the first insert, so the copy's own rows are not
            // taken for clashes. The name is bound as it stands in the copy, the skeleton is made
            // from its NFC form.
            const auto clash = [&](const AccountStatements &sql, const std::string &name) {
                const auto q = c.prepare(sql.clash);
                q->bind(name).bind(NameSkeleton(NormalizeName(name)));
                return q->next();
            };
            for (const auto &s : contents.students)
                if (clash(m_sql.students, s.name))
                    clashes.push_back("student " + s.name);
            for (const auto &t : contents.teachers)
                if (clash(m_sql.teachers, t.name))
                    clashes.push_back("teacher " + t.name);
            if (!clashes.empty()) {
                std::string list;
                // All clashes are collected first, so that they can be put right in one go, but
                // the message stays short: with 13 it names ten and ends with "and 3 more".
                for (size_t i = 0; i < clashes.size() && i < 10; ++i)
                    list += (i ? ", " : "") + clashes[i];
                if (clashes.size() > 10)
                    list += " and " + std::to_string(clashes.size() - 10) + " more";
                throw StorageError(std::to_string(clashes.size()) + " names are in both databases (" + list +
                                   "); nothing was copied: rename them in one of them first");
            }
            // Each school of the copy stays a school of its own: one already here with
            // students refuses the copy (two schools would become one), an empty one
            // (the default school of a new database) takes the copy's classes.
            std::map<std::string, int64_t> schoolIds;
            // Keyed by school and class together, since two schools may each have a class of the
            // same name.
            std::map<std::pair<std::string, std::string>, int64_t> classIds;
            std::vector<std::string> crowded;
            const auto schoolOf = [&](const std::string &name) -> int64_t {
                // The remembered id saves more than a query. The number of students is read at the
                // first meeting with a school, before the copy has put any into it; a second look
                // would count the copied students and take the school for a crowded one.
                if (const auto it = schoolIds.find(name); it != schoolIds.end())
                    return it->second;
                int64_t id;
                const auto found = c.prepare(m_sql.importSchool);
                found->bind(name);
                if (found->next()) {
                    id = found->integer(0);
                    if (found->integer(1) > 0)
                        crowded.push_back(name);
                } else {
                    const auto made = c.prepare(m_sql.insertSchoolReturningId);
                    made->bind(name);
                    if (!made->next())
                        throw StorageError("the new school " + name + " got no id");
                    id = made->integer(0);
                }
                return schoolIds[name] = id;
            };
            const auto classOf = [&](std::string school, std::string name, std::string code) -> int64_t {
                // The parameters are copies, so empty ones can be filled in here. This happens
                // before the key is made, so that an empty name and the written-out default name
                // lead to the same class.
                if (school.empty())
                    school = kDefaultSchoolName;
                if (name.empty())
                    name = kDefaultClassName;
                const auto key = std::make_pair(school, name);
                if (const auto it = classIds.find(key); it != classIds.end())
                    return it->second;
                const int64_t schoolId = schoolOf(school);
                // A class brings its code along unless the code is empty or already taken in the
                // target; then it gets a new one, so that a code leads to one class only.
                if (code.empty() || c.prepare(m_sql.classCodeTaken)->bind(code).next())
                    code = NewClassCode();
                const auto q = c.prepare(m_sql.importClass);
                q->bind(schoolId).bind(name).bind(code);
                if (!q->next())
                    throw StorageError("the class " + name + " got no id");
                return classIds[key] = q->integer(0);
            };
            // The classes go first because only this list carries their codes. A class first met
            // through a student below would be made with an empty code, and so get a new one.
            for (const auto &k : contents.classes)
                classOf(k.school, k.name, k.code);
            std::map<std::string, int64_t> ids;
            for (const auto &s : contents.students) {
                const int64_t classId = classOf(s.school, s.className, {});
                const auto q = c.prepare(m_sql.insertStudentReturningId);
                // The name is stored as the copy has it, not normalised; findAccount still finds
                // such a name at its second try. Only the skeleton is made from the NFC form.
                q->bind(s.name).bind(s.passwordHash).bind(s.half).bind(NameSkeleton(NormalizeName(s.name))).bind(classId);
                if (!q->next())
                    throw StorageError("the new student " + s.name + " got no id");
                // Counts and attempts name their student, and find the new id through this map.
                ids[s.name] = q->integer(0);
                ++summary.students;
            }
            // The list was filled while the classes and students looked up their schools. Students
            // are already inserted by now, but the throw rolls them back with everything else.
            if (!crowded.empty())
                throw StorageError("the target already has students in the school " + crowded.front() +
                                   "; nothing was copied (name this school apart with --school)");
            for (const auto &t : contents.teachers) {
                const std::string school = t.school.empty() ? std::string(kDefaultSchoolName) : t.school;
                const auto q = c.prepare(m_sql.importTeacher);
                q->bind(t.name)
                    .bind(t.passwordHash)
                    .bind(NameSkeleton(NormalizeName(t.name)))
                    .bind(schoolOf(school))
                    .bind(t.head ? 1 : 0);
                if (!q->next())
                    throw StorageError("the new teacher " + t.name + " got no id");
                const int64_t teacherId = q->integer(0);
                // A teacher's classes are looked up within the teacher's own school. One that the
                // copy does not list is made on the spot.
                for (const auto &k : t.classes)
                    c.prepare(m_sql.addTeacherClass)->bind(teacherId).bind(classOf(school, k, {})).run();
                ++summary.teachers;
            }
            for (const auto &n : contents.counts) {
                // A row whose student is not in the copy ends the import, since dropping it would
                // lose data without a word.
                const auto id = ids.find(n.student);
                if (id == ids.end())
                    throw StorageError("a count belongs to no student (" + n.student + ")");
                c.prepare(m_sql.importCount)
                    ->bind(id->second)
                    .bind(static_cast<int64_t>(n.kind))
                    .bind(n.skill)
                    .bind(n.value)
                    .bindNullIfEmpty(n.updatedAtUtc)
                    .run();
                ++summary.counts;
            }
            for (const auto &a : contents.attempts) {
                const auto id = ids.find(a.student);
                if (id == ids.end())
                    throw StorageError("an attempt belongs to no student (" + a.student + ")");
                c.prepare(m_sql.importAttempt)
                    ->bind(id->second)
                    .bind(a.skill)
                    .bind(a.atUtc)
                    .bind(a.correct ? 1 : 0)
                    .bindNullIfEmpty(a.details.id)
                    .bind(a.details.exercise)
                    .bind(a.details.entries)
                    .bind(a.details.solutionSeen)
                    .run();
                ++summary.attempts;
            }
            // The sums of the copied attempts, beside those already there.
            if (!contents.attempts.empty())
                c.execute(m_sql.summarizeImportedAttempts);
            for (const auto &[key, value] : contents.settings) {
                // A returned row means that the setting was written; no row means the target kept
                // its own value. The summary counts the two cases apart.
                const auto q = c.prepare(merge ? m_sql.mergeSetting : m_sql.importSetting);
                q->bind(key).bind(value);
                if (q->next())
                    ++summary.settings;
                else
                    ++summary.settingsKept;
                q->run();
            }
        },
        SqlRepeat::Never);
    return summary;
}

// --- The item log and the counts the server can trust ---

namespace {

// Binds what every scoped statement takes first: head, school, teacher.
SqlStatement &bindScope(SqlStatement &q, const TeacherScope &scope)
{
    // The statement is returned so that further values can be chained on. They take the
    // placeholders after these three: studentInScope has the student's id as its fourth value.
    return q.bind(scope.head ? 1 : 0).bind(scope.schoolId).bind(scope.teacherId);
}

// How often a count that another server changed between its read and its write is
// read again before the upload is given up as an error.
constexpr int kVerdictTries = 8;

} // namespace

VerdictOutcome SqlStorage::storeVerdict(const VerdictUpload &u)
{
    VerdictOutcome outcome = VerdictOutcome::Refused;
    // The count is stored under its kind, where 0 is correct, and the attempt under a flag, where
    // 1 is correct. Both are made here from the same value.
    const int64_t kind = static_cast<int64_t>(u.kind);
    const int correct = u.kind == CountKind::Correct ? 1 : 0;
    // Grouped: uploads arriving together share one commit. The count and its attempt
    // are written in the same unit, so neither stays without the other. A second run
    // (after a broken connection) meets its own first: the attempt id is known, or
    // the count is already the uploaded one, and nothing more changes.
    m_engine->run(SqlWork::Grouped, [&](SqlConnection &c) {
        for (int tries = 0;; ++tries) {
            // Rounds 0 to 7 may try; the next one throws and rolls the unit back. Service::upload
            // turns that into its answer for a failed store.
            if (tries == kVerdictTries)
                throw StorageError("the count of student " + std::to_string(u.studentId) +
                                   " kept changing under the upload");
            // Made anew in each round, so a retry judges only what it has just read. If no count
            // is stored yet, the initial count of the state stands.
            StoredVerdictState state;
            {
                const auto q = c.prepare(m_sql.verdictCount);
                q->bind(u.studentId).bind(kind).bind(u.skill);
                if (q->next())
                    state.count = static_cast<int>(q->integer(0));
            }
            // Read after the count's row is held: a retry of the same verdict through
            // another server waits for the first, then finds its attempt.
            if (!u.attempt.id.empty())
                state.attemptKnown = c.prepare(m_sql.attemptKnown)->bind(u.studentId).bind(u.attempt.id).next();
            const VerdictDecision d = DecideVerdict(u, state);
            outcome = d.outcome;
            // Every other outcome leaves before the first write, so a refused verdict changes
            // neither the count nor the attempts.
            if (d.outcome != VerdictOutcome::Stored)
                return;
            // Set only if nobody changed it since the read (another server, before its
            // row existed to be held): else read and judge again.
            if (!c.prepare(m_sql.setVerdictCount)
                     ->bind(u.studentId)
                     .bind(kind)
                     .bind(u.skill)
                     .bind(d.newCount)
                     .bind(state.count)
                     .next())
                continue;
            // The count alone changes then: no attempt, no week sum and no wrong entry is written.
            if (!d.keepAttempt)
                return;
            c.prepare(m_sql.appendAttempt)
                ->bind(u.studentId)
                .bind(u.skill)
                .bind(correct)
                .bindNullIfEmpty(u.attempt.id)
                .bind(u.attempt.exercise)
                .bind(u.attempt.entries)
                .bind(u.attempt.solutionSeen)
                .run();
            c.prepare(m_sql.addToWeek)->bind(u.studentId).bind(u.skill).bind(correct).run();
            // Only a wrong verdict with something entered is noted, since an empty entry would say
            // nothing about the mistake.
            if (!correct && !u.attempt.entries.empty())
                c.prepare(m_sql.noteWrongEntry)->bind(u.studentId).bind(u.skill).bind(u.attempt.entries).run();
            return;
        }
    });
    return outcome;
}

std::vector<RecentVerdict> SqlStorage::recentVerdicts(int64_t studentId, int skill, int limit)
{
    std::vector<RecentVerdict> out;
    m_engine->run(SqlWork::Read, [&](SqlConnection &c) {
        out.clear();
        const auto q = c.prepare(m_sql.recentVerdicts);
        q->bind(studentId).bind(skill).bind(limit);
        while (q->next())
            out.push_back({q->integer(0) == 1, static_cast<int>(q->integer(1))});
    });
    // Done once, after the unit has ended, so a repeated run cannot turn the list twice. Rows read
    // as c, b, a reach the caller as a, b, c.
    std::reverse(out.begin(), out.end());
    return out;
}

namespace {

// Counts what a statement returns, so the statements used with it have to give back one row for
// each row they change or delete. It also runs them to their end.
int rows(SqlStatement &q)
{
    int n = 0;
    while (q.next())
        ++n;
    return n;
}

} // namespace

int SqlStorage::resetCounts(int64_t studentId, int skill)
{
    int changed = 0;
    m_engine->run(SqlWork::Exclusive, [&](SqlConnection &c) {
        // The result is the number of count rows the statement gave back, 0 when there was nothing
        // to reset.
        changed = rows(c.prepare(m_sql.resetCounts)->bind(studentId).bind(skill));
    });
    return changed;
}

bool SqlStorage::deleteStudent(int64_t studentId)
{
    bool gone = false;
    // Said table by table, so that nothing of the child outlives them whatever the
    // engine's foreign keys do.
    m_engine->run(SqlWork::Exclusive, [&](SqlConnection &c) {
        for (const char *sql : {m_sql.deleteStudentAttempts, m_sql.deleteStudentWeeks, m_sql.deleteStudentWrongEntries,
                                m_sql.deleteStudentCounts, m_sql.deleteStudentPlaces})
            c.prepare(sql)->bind(studentId).run();
        // The student's own row goes last, after the rows that refer to it. Its deletion alone
        // decides the result, so an id without a student gives false.
        gone = rows(c.prepare(m_sql.deleteStudent)->bind(studentId)) > 0;
    });
    return gone;
}

// Meant to be called again until it returns less than limit. With a limit of 500, a result of 500
// says there may be more, and 120 says this was the last batch. If exactly 500 were left, the next
// call deletes none and does the final clearing.
int SqlStorage::pruneAttempts(int days, int limit)
{
    int gone = 0;
    // A short unit of its own: uploads wait at most for one small batch.
    m_engine->run(SqlWork::Exclusive, [&](SqlConnection &c) {
        gone = rows(c.prepare(m_sql.pruneAttempts)->bind(days).bind(limit));
        // The last batch: the week sums and wrong entries no page shows any more.
        if (gone < limit) {
            c.prepare(m_sql.pruneWeeks)->bind(days).run();
            c.prepare(m_sql.pruneWrongEntries)->bind(days).run();
        }
    });
    return gone;
}

// --- Schools and classes ---

namespace {

// 0 stands for "no such row", so callers must not use it as an id.
int64_t firstInteger(SqlConnection &c, const char *sql)
{
    const auto q = c.prepare(sql);
    return q->next() ? q->integer(0) : 0;
}

} // namespace

int64_t SqlStorage::school(const std::string &name)
{
    int64_t id = 0;
    // An empty name asks for the default school and only reads; 0 comes back if there is none.
    if (name.empty()) {
        m_engine->run(SqlWork::Read, [&](SqlConnection &c) { id = firstInteger(c, m_sql.defaultSchool); });
        return id;
    }
    m_engine->run(SqlWork::Exclusive, [&](SqlConnection &c) {
        // Adds the school and reads it back in one unit. The id comes from the second statement
        // and not from the insert, so it is right for a school that was there before as well.
        c.prepare(m_sql.insertSchool)->bind(name).run();
        const auto q = c.prepare(m_sql.schoolByName);
        q->bind(name);
        if (!q->next())
            throw StorageError("the school " + name + " was not made");
        id = q->integer(0);
    });
    return id;
}

int64_t SqlStorage::schoolClass(int64_t schoolId, const std::string &name)
{
    int64_t id = 0;
    // Drawn outside the unit, so a repeated run offers the same code again.
    const std::string code = NewClassCode();
    m_engine->run(SqlWork::Exclusive, [&](SqlConnection &c) {
        c.prepare(m_sql.insertClass)->bind(schoolId).bind(name).bind(code).run();
        const auto q = c.prepare(m_sql.classByName);
        q->bind(schoolId).bind(name);
        if (!q->next())
            throw StorageError("the class " + name + " was not made");
        id = q->integer(0);
    });
    return id;
}

// Classes of several schools can share a name, so all matches are returned and the caller has to
// choose. No match gives an empty list.
std::vector<std::pair<int64_t, int64_t>> SqlStorage::findClasses(const std::string &name)
{
    std::vector<std::pair<int64_t, int64_t>> out;
    m_engine->run(SqlWork::Read, [&](SqlConnection &c) {
        out.clear();
        const auto q = c.prepare(m_sql.classesNamed);
        q->bind(name);
        while (q->next())
            out.emplace_back(q->integer(0), q->integer(1));
    });
    return out;
}

std::string SqlStorage::classCode(int64_t classId)
{
    std::string code;
    m_engine->run(SqlWork::Read, [&](SqlConnection &c) {
        const auto q = c.prepare(m_sql.classCode);
        q->bind(classId);
        // An unknown class gives an empty code, which classByCode in turn takes for no class.
        code = q->next() ? q->text(0) : std::string();
    });
    return code;
}

std::optional<int64_t> SqlStorage::classByCode(const std::string &code)
{
    // An empty code is answered without asking the database. Any other has to come in the form it
    // is stored in; signUp normalises what was typed before it calls this.
    if (code.empty())
        return std::nullopt;
    std::optional<int64_t> id;
    m_engine->run(SqlWork::Read, [&](SqlConnection &c) {
        const auto q = c.prepare(m_sql.classByCode);
        q->bind(code);
        id = q->next() ? std::optional(q->integer(0)) : std::nullopt;
    });
    return id;
}

int64_t SqlStorage::defaultClass()
{
    int64_t id = 0;
    m_engine->run(SqlWork::Read, [&](SqlConnection &c) { id = firstInteger(c, m_sql.defaultClass); });
    return id;
}

void SqlStorage::setStudentClass(int64_t studentId, int64_t classId)
{
    m_engine->run(SqlWork::Write,
                  [&](SqlConnection &c) { c.prepare(m_sql.setStudentClass)->bind(classId).bind(studentId).run(); });
}

void SqlStorage::setTeacherPlace(int64_t teacherId, int64_t schoolId, bool head,
                                 const std::optional<std::vector<int64_t>> &classes)
{
    // Sets values whole: a second run changes nothing more.
    m_engine->run(SqlWork::Exclusive, [&](SqlConnection &c) {
        c.prepare(m_sql.setTeacherPlace)->bind(schoolId).bind(head ? 1 : 0).bind(teacherId).run();
        // No list and an empty list differ: without a list the teacher's classes stay as they are,
        // while an empty one takes them all away. The old classes go before the new ones are
        // added, all in one unit, so no reader meets a teacher halfway.
        if (!classes)
            return;
        c.prepare(m_sql.clearTeacherClasses)->bind(teacherId).run();
        for (const int64_t k : *classes)
            c.prepare(m_sql.addTeacherClass)->bind(teacherId).bind(k).run();
    });
}

TeacherScope SqlStorage::teacherScope(int64_t teacherId)
{
    TeacherScope scope{teacherId, 0, false};
    m_engine->run(SqlWork::Read, [&](SqlConnection &c) {
        // A teacher who is not found keeps this narrow scope: school 0 and not a head.
        scope = {teacherId, 0, false};
        const auto q = c.prepare(m_sql.teacherScope);
        q->bind(teacherId);
        if (q->next()) {
            scope.schoolId = q->integer(0);
            scope.head = q->integer(1) == 1;
        }
    });
    return scope;
}

// --- The report, scoped to what a teacher may see ---

std::vector<StudentReport> SqlStorage::report(const TeacherScope &scope)
{
    std::vector<StudentReport> students;
    m_engine->run(SqlWork::Snapshot, [&](SqlConnection &c) {
        const auto studentRows = c.prepare(m_sql.scopedReportStudents);
        bindScope(*studentRows, scope);
        // Only the students are limited to the scope. This statement reads all counts, and
        // foldReport drops those of students who are not in the first list.
        const auto countRows = c.prepare(m_sql.reportCounts);
        students = foldReport(*studentRows, *countRows);
    });
    return students;
}

std::optional<StudentReport> SqlStorage::studentReport(const TeacherScope &scope, int64_t studentId)
{
    std::optional<StudentReport> student;
    m_engine->run(SqlWork::Snapshot, [&](SqlConnection &c) {
        student.reset();
        // Asked before anything of the student is read, and in the same snapshot. A student
        // outside the scope and one who does not exist both end as no report, so the caller cannot
        // tell them apart.
        if (!bindScope(*c.prepare(m_sql.studentInScope), scope).bind(studentId).next())
            return;
        const auto studentRows = c.prepare(m_sql.studentOfReport);
        studentRows->bind(studentId);
        const auto countRows = c.prepare(m_sql.countsOfStudent);
        countRows->bind(studentId);
        auto found = foldReport(*studentRows, *countRows);
        if (!found.empty())
            student = std::move(found.front());
    });
    return student;
}

// Takes no scope, so the caller must already have made sure that the student may be shown. The
// second value bound is the most attempts wanted for each skill, not for the student as a whole.
std::vector<AttemptRow> SqlStorage::studentAttempts(int64_t studentId, int perSkill)
{
    std::vector<AttemptRow> out;
    m_engine->run(SqlWork::Read, [&](SqlConnection &c) {
        out.clear();
        const auto q = c.prepare(m_sql.studentAttempts);
        q->bind(studentId).bind(perSkill);
        while (q->next())
            out.push_back({static_cast<int>(q->integer(0)), q->integer(1) == 1, localTime(q->integer(2)), q->text(3),
                           q->text(4), static_cast<int>(q->integer(5))});
    });
    return out;
}

std::vector<WeekTally> SqlStorage::weeklyTallies(const TeacherScope &scope, int64_t studentId)
{
    std::vector<WeekTally> out;
    // One week more than kProgressWeeks: if that were 8, this would be 63 days, where
    // frequentWrongEntries looks back 56.
    const int days = kProgressWeeks * 7 + 7;
    m_engine->run(SqlWork::Read, [&](SqlConnection &c) {
        out.clear();
        std::unique_ptr<SqlStatement> q;
        // For one student the scope is not used, so the caller must have checked it, as
        // Service::report does through studentReport. An id of 0 or less means everyone in the
        // scope.
        if (studentId > 0) {
            q = c.prepare(m_sql.studentWeeks);
            q->bind(studentId).bind(days);
        } else {
            q = c.prepare(m_sql.scopeWeeks);
            bindScope(*q, scope).bind(days);
        }
        while (q->next())
            out.push_back({static_cast<int>(q->integer(0)), static_cast<int>(q->integer(1)), q->text(2),
                           static_cast<int>(q->integer(3)), static_cast<int>(q->integer(4))});
    });
    return out;
}

std::vector<FrequentWrongEntry> SqlStorage::frequentWrongEntries(const TeacherScope &scope, int perSkill)
{
    std::vector<FrequentWrongEntry> rows;
    m_engine->run(SqlWork::Read, [&](SqlConnection &c) {
        rows.clear();
        const auto q = c.prepare(m_sql.scopeWrongEntries);
        bindScope(*q, scope).bind(kProgressWeeks * 7);
        while (q->next())
            rows.push_back({static_cast<int>(q->integer(0)), static_cast<int>(q->integer(1)), q->text(2),
                            static_cast<int>(q->integer(3))});
    });
    // The database returns all entries in the window and the cut to perSkill is made here, after
    // the unit, on the rows of the last run.
    return TopWrongEntries(std::move(rows), perSkill);
}

void SqlStorage::rebuildAttemptSummaries()
{
    // The text may hold several statements. Exclusive keeps uploads out until all have run, as a
    // verdict stored between them could be missed or counted twice in the new sums.
    m_engine->run(SqlWork::Exclusive, [&](SqlConnection &c) { c.execute(m_sql.rebuildAttemptSummaries); });
}

} // namespace tamreen::backend
