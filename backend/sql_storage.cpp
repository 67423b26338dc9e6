#include "sql_storage.h"

#include "names.h"

#include <algorithm>
#include <ctime>
#include <map>
#include <unordered_map>

namespace tamreen::backend {
namespace {

constexpr const char kMessageKey[] = "message_of_day";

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
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

// Students in the order given (id, name, half), then their counts in any order
// (student_id, skill, kind, value, time), into one StudentReport per student with its
// counts by skill. Reading the counts in the table's own order spares the database a
// sort of every count of the school.
std::vector<StudentReport> foldReport(SqlStatement &studentRows, SqlStatement &countRows)
{
    std::vector<StudentReport> students;
    std::unordered_map<int64_t, size_t> byId;
    while (studentRows.next()) {
        byId.emplace(studentRows.integer(0), students.size());
        students.push_back({studentRows.text(1), static_cast<int>(studentRows.integer(2)), {}, studentRows.integer(0)});
    }
    while (countRows.next()) {
        const auto it = byId.find(countRows.integer(0));
        if (it == byId.end())
            continue;
        auto &rows = students[it->second].counts;
        const int skill = static_cast<int>(countRows.integer(1));
        auto row = std::find_if(rows.begin(), rows.end(), [&](const CountRow &r) { return r.skill == skill; });
        if (row == rows.end())
            row = rows.insert(rows.end(), CountRow{skill, 0, 0, {}});
        (countRows.integer(2) == 0 ? row->correct : row->wrong) = static_cast<int>(countRows.integer(3));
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

NameClaim SqlStorage::claim(const AccountStatements &sql, const std::string &name, const std::string &passwordHash,
                            std::optional<int> half, bool mayUpdate)
{
    const std::string nfc = NormalizeName(name);
    const std::string skeleton = NameSkeleton(nfc);
    NameClaim claim = NameClaim::Taken;
    m_engine->run(SqlWork::Exclusive, [&](SqlConnection &c) {
        if (*sql.lock)
            c.execute(sql.lock);
        if (const auto found = findAccount(c, sql, name)) {
            if (!mayUpdate) {
                claim = NameClaim::Taken;
                return;
            }
            const auto q = c.prepare(sql.update);
            q->bind(passwordHash);
            if (half)
                q->bind(*half);
            q->bind(found->id).run();
            claim = NameClaim::Updated;
        } else if (exists(c, sql.skeletonTaken, skeleton)) {
            claim = NameClaim::LooksLike;
        } else {
            const auto q = c.prepare(sql.insert);
            q->bind(nfc).bind(passwordHash);
            if (half)
                q->bind(*half);
            q->bind(skeleton).run();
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
        result.fill(0);
        const auto q = c.prepare(m_sql.counts);
        q->bind(studentId).bind(static_cast<int64_t>(kind));
        while (q->next()) {
            const auto skill = q->integer(0);
            if (skill >= 0 && skill < kSkillCount)
                result[static_cast<size_t>(skill)] = static_cast<int>(q->integer(1));
        }
    });
    return result;
}

void SqlStorage::storeCount(int64_t studentId, CountKind kind, int skill, int value)
{
    m_engine->run(SqlWork::Grouped, [&](SqlConnection &c) {
        c.prepare(m_sql.storeCount)->bind(studentId).bind(static_cast<int64_t>(kind)).bind(skill).bind(value).run();
    });
}

bool SqlStorage::placeKnown(char role, int64_t account, const std::string &place, int64_t since)
{
    bool known = false;
    m_engine->run(SqlWork::Read, [&](SqlConnection &c) {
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
        student = found.empty() ? std::nullopt : std::optional(std::move(found.front()));
    });
    return student;
}

DatabaseContents SqlStorage::exportAll()
{
    DatabaseContents out;
    m_engine->run(SqlWork::Snapshot, [&](SqlConnection &c) {
        out = {};
        {
            const auto q = c.prepare(m_sql.exportStudents);
            while (q->next())
                out.students.push_back({q->text(0), q->text(1), static_cast<int>(q->integer(2))});
        }
        {
            const auto q = c.prepare(m_sql.exportTeachers);
            while (q->next())
                out.teachers.push_back({q->text(0), q->text(1)});
        }
        {
            const auto q = c.prepare(m_sql.exportCounts);
            while (q->next())
                out.counts.push_back({q->text(0), q->integer(1) == 0 ? CountKind::Correct : CountKind::Wrong,
                                      static_cast<int>(q->integer(2)), static_cast<int>(q->integer(3)), q->text(4)});
        }
        {
            const auto q = c.prepare(m_sql.exportSettings);
            while (q->next())
                out.settings.emplace_back(q->text(0), q->text(1));
        }
    });
    return out;
}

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
                if (already > 0 && !merge)
                    throw StorageError("the target database already holds " + std::to_string(already) +
                                       " students; nothing was copied (add --merge to add these to them)");
            }
            std::vector<std::string> clashes;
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
                for (size_t i = 0; i < clashes.size() && i < 10; ++i)
                    list += (i ? ", " : "") + clashes[i];
                if (clashes.size() > 10)
                    list += " and " + std::to_string(clashes.size() - 10) + " more";
                throw StorageError(std::to_string(clashes.size()) + " names are in both databases (" + list +
                                   "); nothing was copied: rename them in one of them first");
            }
            std::map<std::string, int64_t> ids;
            for (const auto &s : contents.students) {
                const auto q = c.prepare(m_sql.insertStudentReturningId);
                q->bind(s.name).bind(s.passwordHash).bind(s.half).bind(NameSkeleton(NormalizeName(s.name)));
                if (!q->next())
                    throw StorageError("the new student " + s.name + " got no id");
                ids[s.name] = q->integer(0);
                ++summary.students;
            }
            for (const auto &t : contents.teachers) {
                c.prepare(m_sql.teachers.insert)
                    ->bind(t.name)
                    .bind(t.passwordHash)
                    .bind(NameSkeleton(NormalizeName(t.name)))
                    .run();
                ++summary.teachers;
            }
            for (const auto &n : contents.counts) {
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
            for (const auto &[key, value] : contents.settings) {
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

} // namespace tamreen::backend
