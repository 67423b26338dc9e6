// tamreen-server: the skills server of the tamreen practice program.

#include "account_rules.h"
#include "attempt_rules.h"
#include "credentials.h"
#include "database_location.h"
#include "known_places.h"
#include "migration.h"
#include "names.h"
#include "report.h"
#include "service.h"
#include "storage.h"
#include "utf8.h"
#include "web_server.h"

#include "common/text.h"

#include <sodium.h>

#include <fcntl.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace tamreen::backend;

namespace {

constexpr int kExitFailure = 1;
// Wrong usage has its own exit code, so a script can tell a mistyped command line from a command
// that failed while running.
constexpr int kExitUsage = 2;

const char kUsage[] =
    "usage:\n"
    "  tamreen-server serve --db FILE [--listen HOST:PORT] [--port-file FILE] [--fallback-free-port]\n"
    "                       [--forum-url URL] [--allow-anonymous-counts] [--access-log FILE]\n"
    "                       [--trusted-proxy ADDR]... [--workers N] [--max-connections N]\n"
    "                       [--max-connections-per-address N] [--max-header-bytes N]\n"
    "                       [--max-body-bytes N] [--idle-seconds N] [--header-seconds N]\n"
    "                       [--min-body-rate BYTES-PER-SECOND] [--signups-per-hour N]\n"
    "                       [--keep-attempts-days N]\n"
    "  tamreen-server add-student --db FILE --name NAME --half 1|2 [--class C [--school S]]\n"
    "                                                  (password: one line on stdin)\n"
    "  tamreen-server add-teacher --db FILE --name NAME [--school S] [--class C]... [--head]\n"
    "                                                  (password: one line on stdin)\n"
    "  tamreen-server class-code --db FILE --class C [--school S]\n"
    "  tamreen-server reset-counts --db FILE --name NAME [--skill N]\n"
    "  tamreen-server delete-student --db FILE --name NAME\n"
    "  tamreen-server prune-attempts --db FILE --days N\n"
    "  tamreen-server set-message --db FILE TEXT\n"
    "  tamreen-server report --db FILE [--csv]\n"
    "  tamreen-server demo --db FILE\n"
    "  tamreen-server migrate --from FILE --to URI [--merge] [--school S]\n"
    "FILE is an SQLite database; wherever it stands, a postgresql:// URI may stand instead\n"
    "(its password, if any, only in PGPASSWORD, PGPASSFILE or ~/.pgpass).\n"
    "  tamreen-server --version\n";

// Thrown for anything the caller can put right on the command line or standard input. It derives
// from runtime_error, so main must catch it before std::exception; otherwise the usage text and
// exit code 2 would be lost.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// --key value options, --flag switches and plain arguments, checked against what
// the command knows.
struct Arguments {
    // Options that may be given once, keyed without the leading "--".
    std::map<std::string, std::string> values;
    // Options that may be given several times; each list keeps the order of the command line.
    std::map<std::string, std::vector<std::string>> repeated;
    // A flag given twice is stored twice, which has() does not mind.
    std::vector<std::string> flags;
    std::vector<std::string> plain;

    bool has(const std::string &flag) const
    {
        for (const auto &f : flags)
            if (f == flag)
                return true;
        return false;
    }
    // Returns a copy, or nullopt when the option was not given; an option given with an empty
    // value comes back as an empty string.
    std::optional<std::string> value(const std::string &key) const
    {
        auto it = values.find(key);
        return it == values.end() ? std::nullopt : std::optional(it->second);
    }
    // Only a missing option is refused here. An empty value passes, so a caller that cannot use
    // one has to check for it.
    std::string required(const std::string &key) const
    {
        auto v = value(key);
        if (!v)
            throw UsageError("missing --" + key);
        return *v;
    }
};

// Sorts each argument by the lists of the calling command and throws UsageError on the first one
// that does not fit. A value is taken as it stands, even if it starts with "--": in "--name
// --half" the name is "--half".
Arguments parseArguments(int argc, char **argv, const std::vector<std::string> &valueKeys,
                         const std::vector<std::string> &flagKeys, size_t maxPlain,
                         const std::vector<std::string> &repeatableKeys = {})
{
    Arguments a;
    // argv[0] is the program and argv[1] the command, so the options start at 2.
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.starts_with("--")) {
            const std::string key = arg.substr(2);
            if (std::find(valueKeys.begin(), valueKeys.end(), key) != valueKeys.end()) {
                if (i + 1 >= argc)
                    throw UsageError(arg + " needs a value");
                if (a.values.count(key))
                    throw UsageError(arg + " given twice");
                // The increment steps over the value, so the loop does not read it again as an
                // argument of its own.
                a.values[key] = argv[++i];
            } else if (std::find(repeatableKeys.begin(), repeatableKeys.end(), key) != repeatableKeys.end()) {
                if (i + 1 >= argc)
                    throw UsageError(arg + " needs a value");
                a.repeated[key].push_back(argv[++i]);
            } else if (std::find(flagKeys.begin(), flagKeys.end(), key) != flagKeys.end()) {
                a.flags.push_back(key);
            } else {
                throw UsageError("unknown option " + arg);
            }
        } else {
            a.plain.push_back(arg);
        }
    }
    // The index is the first argument too many: with maxPlain 1 and the arguments "a b", plain[1]
    // is "b". The size test guarantees that it exists.
    if (a.plain.size() > maxPlain)
        throw UsageError("unexpected argument " + a.plain[maxPlain]);
    return a;
}

// The database of --db: a URI with a password is wrong usage, refused before anything
// is opened.
std::unique_ptr<Storage> openDatabase(const std::string &location)
{
    if (const auto problem = StorageLocationProblem(location); !problem.empty())
        throw UsageError(problem);
    return OpenStorage(location);
}

// One line from standard input, without echo when it is a terminal.
std::string readPassword()
{
    const bool terminal = isatty(STDIN_FILENO);
    // Holds the terminal's settings from before the prompt; filled and used only when standard
    // input is a terminal.
    termios saved{};
    if (terminal) {
        // The prompt goes to standard error, which keeps it out of the command's redirected
        // output.
        std::cerr << "password: " << std::flush;
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    // A last line without a newline still counts as read, so a password piped in without one is
    // accepted.
    const bool got = static_cast<bool>(std::getline(std::cin, line));
    if (terminal) {
        // Restored before the checks below, because a throw from them would otherwise leave the
        // user's shell without echo.
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::cerr << "\n";
    }
    // Only the end of input lands here. A line that is present but empty goes on as an empty
    // password, which checkedPassword refuses as too short.
    if (!got && line.empty())
        throw UsageError("no password on standard input");
    // getline removes only the newline, so a line with CRLF ending would keep its carriage return
    // as part of the password.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return tamreen::TrimSpaces(line);
}

std::string checkedName(const std::string &raw, bool teacher)
{
    // Checked in NFC; returned as typed, so that a name stored before names were
    // normalised is still the account it changes (the storage stores new ones in NFC).
    const std::string typed = tamreen::TrimSpaces(raw);
    const std::string name = NormalizeName(typed);
    switch (CheckName(name)) {
    case NameProblem::Missing: throw UsageError("the name is empty");
    case NameProblem::BadCharacters:
        throw UsageError("the name holds control, invisible, private-use or unassigned characters, "
                         "a symbol, a space other than the plain one, or is not UTF-8");
    case NameProblem::NoLetter: throw UsageError("the name holds no letter");
    case NameProblem::TooLong: throw UsageError("the name is longer than 40 letters");
    case NameProblem::TooManyMarks:
        throw UsageError("the name has more than two marks on one letter, or more than 60 characters with its marks");
    case NameProblem::None: break;
    }
    if (teacher && name.find(':') != std::string::npos)
        throw UsageError("a teacher's name cannot hold \":\" (the browser's sign-in uses it)");
    return typed;
}

// Returns the password unchanged, so the call can stand directly inside HashPassword. The 4 in the
// message must follow kMinPasswordCharacters.
std::string checkedPassword(const std::string &password)
{
    switch (CheckPassword(password)) {
    case PasswordProblem::BadCharacters: throw UsageError("the password holds control characters or is not UTF-8");
    case PasswordProblem::TooShort: throw UsageError("the password needs at least 4 characters");
    case PasswordProblem::None: break;
    }
    return password;
}

// The class named on the command line: by name within --school, or over all
// schools when the name is found in one only.
int64_t namedClass(Storage &storage, const std::string &className, const std::optional<std::string> &schoolName)
{
    if (schoolName) {
        const int64_t school = storage.school(*schoolName);
        for (const auto &[id, schoolId] : storage.findClasses(className))
            if (schoolId == school)
                return id;
        throw UsageError("the school " + *schoolName + " has no class " + className +
                         " (a teacher's add-teacher --class makes it)");
    }
    const auto found = storage.findClasses(className);
    if (found.empty())
        throw UsageError("there is no class " + className + " (a teacher's add-teacher --class makes it)");
    if (found.size() > 1)
        throw UsageError("several schools have a class " + className + ": add --school");
    return found.front().first;
}

int addStudent(int argc, char **argv)
{
    const auto a = parseArguments(argc, argv, {"db", "name", "half", "class", "school"}, {}, 0);
    const std::string db = a.required("db");
    const std::string name = checkedName(a.required("name"), false);
    const std::string half = a.required("half");
    if (half != "1" && half != "2")
        throw UsageError("--half must be 1 or 2");
    if (a.value("school") && !a.value("class"))
        throw UsageError("--school needs --class");
    auto storage = openDatabase(db);
    // The class is found before the password is read: a wrong name changes nothing.
    std::optional<int64_t> classId;
    if (auto c = a.value("class"))
        classId = namedClass(*storage, *c, a.value("school"));
    const std::string hash = HashPassword(checkedPassword(readPassword()));
    const NameClaim claim = storage->putStudent(name, hash, std::stoi(half));
    if (claim == NameClaim::LooksLike)
        throw UsageError("the name looks like the name of another student; choose another");
    if (classId)
        storage->setStudentClass(storage->findStudent(name)->id, *classId);
    std::cout << (claim == NameClaim::Created ? "added student " : "updated student ") << name << " (half " << half
              << ")";
    if (auto c = a.value("class"))
        std::cout << " in class " << *c;
    std::cout << "\n";
    return 0;
}

int addTeacher(int argc, char **argv)
{
    const auto a = parseArguments(argc, argv, {"db", "name", "school"}, {"head"}, 0, {"class"});
    const std::string db = a.required("db");
    const std::string name = checkedName(a.required("name"), true);
    std::vector<std::string> classNames;
    if (auto it = a.repeated.find("class"); it != a.repeated.end())
        classNames = it->second;
    for (const auto &c : classNames)
        if (c.empty() || !IsValidUtf8(c) || c.size() > 120)
            throw UsageError("a class needs a name (UTF-8, at most 120 bytes)");
    const auto schoolName = a.value("school");
    if (schoolName && (schoolName->empty() || !IsValidUtf8(*schoolName) || schoolName->size() > 200))
        throw UsageError("a school needs a name (UTF-8, at most 200 bytes)");
    if (schoolName && classNames.empty() && !a.has("head"))
        throw UsageError("--school needs --class (the classes taught) or --head (the whole school)");
    auto storage = openDatabase(db);
    const std::string hash = HashPassword(checkedPassword(readPassword()));
    const NameClaim claim = storage->putTeacher(name, hash);
    if (claim == NameClaim::LooksLike)
        throw UsageError("the name looks like the name of another teacher; choose another");
    std::cout << (claim == NameClaim::Created ? "added teacher " : "updated teacher ") << name << "\n";
    if (schoolName || !classNames.empty() || a.has("head")) {
        const int64_t school = storage->school(schoolName.value_or(""));
        std::vector<int64_t> classes;
        for (const auto &c : classNames)
            classes.push_back(storage->schoolClass(school, c));
        storage->setTeacherPlace(storage->findTeacher(name)->id, school, a.has("head"), classes);
        if (a.has("head"))
            std::cout << "  head of the school" << (schoolName ? " " + *schoolName : std::string()) << "\n";
        for (size_t i = 0; i < classes.size(); ++i)
            std::cout << "  class " << classNames[i] << ", sign-up code: " << storage->classCode(classes[i]) << "\n";
    }
    return 0;
}

int classCode(int argc, char **argv)
{
    const auto a = parseArguments(argc, argv, {"db", "class", "school"}, {}, 0);
    auto storage = openDatabase(a.required("db"));
    const int64_t id = namedClass(*storage, a.required("class"), a.value("school"));
    std::cout << storage->classCode(id) << "\n";
    return 0;
}

std::optional<StudentAccount> namedStudent(Storage &storage, const std::string &raw)
{
    const auto student = storage.findStudent(tamreen::TrimSpaces(raw));
    if (!student)
        throw UsageError("there is no student " + raw);
    return student;
}

// The only way a count goes down; each reset is written to standard error, the log
// of the commands.
int resetCounts(int argc, char **argv)
{
    const auto a = parseArguments(argc, argv, {"db", "name", "skill"}, {}, 0);
    auto storage = openDatabase(a.required("db"));
    const auto student = namedStudent(*storage, a.required("name"));
    int skill = -1;
    if (auto s = a.value("skill")) {
        if (s->empty() || s->size() > 3 || s->find_first_not_of("0123456789") != std::string::npos ||
            std::stoi(*s) >= kSkillCount)
            throw UsageError("--skill needs a skill number from 0 to 100");
        skill = std::stoi(*s);
    }
    const int lowered = storage->resetCounts(student->id, skill);
    std::cerr << "tamreen-server: reset-counts: student " << student->id << " (" << student->name << "), "
              << (skill < 0 ? std::string("every skill") : "skill " + std::to_string(skill)) << ": " << lowered
              << " counts set to 0" << std::endl;
    std::cout << "reset " << lowered << " counts of " << student->name << "\n";
    return 0;
}

int deleteStudent(int argc, char **argv)
{
    const auto a = parseArguments(argc, argv, {"db", "name"}, {}, 0);
    auto storage = openDatabase(a.required("db"));
    const auto student = namedStudent(*storage, a.required("name"));
    storage->deleteStudent(student->id);
    std::cerr << "tamreen-server: delete-student: student " << student->id << " with every count and attempt"
              << std::endl;
    std::cout << "deleted student " << student->name << "\n";
    return 0;
}

unsigned long numberOption(const Arguments &a, const std::string &key, unsigned long fallback, unsigned long low,
                           unsigned long high);

int pruneAttempts(int argc, char **argv)
{
    const auto a = parseArguments(argc, argv, {"db", "days"}, {}, 0);
    if (!a.value("days"))
        throw UsageError("missing --days");
    const int days = static_cast<int>(numberOption(a, "days", 400, 1, 100000));
    auto storage = openDatabase(a.required("db"));
    const std::atomic<bool> never{false};
    const int64_t gone = PruneOldAttempts(*storage, days, never);
    std::cout << "removed " << gone << " attempts older than " << days << " days\n";
    return 0;
}

int setMessage(int argc, char **argv)
{
    // One plain argument is allowed, so a message of several words has to be quoted. Two arguments
    // are refused by the parser, none by the test below.
    const auto a = parseArguments(argc, argv, {"db"}, {}, 1);
    const std::string db = a.required("db");
    if (a.plain.size() != 1)
        throw UsageError("set-message needs the text of the message");
    if (!IsValidUtf8(a.plain[0]))
        throw UsageError("the message is not UTF-8");
    // The temporary storage lives until the end of this statement, long enough for the call, and
    // is closed right after it.
    openDatabase(db)->setMessageOfDay(a.plain[0]);
    return 0;
}

int report(int argc, char **argv)
{
    const auto a = parseArguments(argc, argv, {"db"}, {"csv"}, 0);
    auto storage = openDatabase(a.required("db"));
    const auto students = storage->report();
    std::cout << (a.has("csv") ? ReportCsv(students) : ReportText(students)) << std::flush;
    return 0;
}

// Draws each character independently. randombytes_uniform gives every index below n the same
// chance, which a plain remainder would not. The alphabet must not be empty.
std::string randomText(const char *alphabet, size_t length)
{
    const size_t n = std::strlen(alphabet);
    std::string out;
    for (size_t i = 0; i < length; ++i)
        out += alphabet[randombytes_uniform(static_cast<uint32_t>(n))];
    return out;
}

// One row of the demo: role, half and password length are fixed in demo(), while name and password
// are filled in as it runs.
struct DemoAccount {
    const char *role; // the key of its name in the database's settings, and its line in the file
    int half;         // 0: a teacher
    size_t passwordLength;
    std::string name;
    std::string password;
};

// The demo passwords beside the database: "role name password" lines, readable by
// the owner only, so the same passwords work at every start (a remembered one too).
std::string demoPasswordsFile(const std::string &db) { return db + ".demo-passwords"; }

// Maps each role to its name and password. A file that cannot be opened gives an empty map, and an
// incomplete last line is dropped. Fields are split at white space, so neither names nor passwords
// may hold any; those made in demo() do not.
std::map<std::string, std::pair<std::string, std::string>> readDemoPasswords(const std::string &file)
{
    std::map<std::string, std::pair<std::string, std::string>> entries;
    std::ifstream in(file);
    std::string role, name, password;
    while (in >> role >> name >> password)
        entries[role] = {name, password};
    return entries;
}

// Writes all accounts to a temporary file, syncs it and renames it over the old one, so a reader
// finds either the old file or the complete new one.
void writeDemoPasswords(const std::string &file, const std::vector<DemoAccount> &accounts)
{
    std::string text;
    for (const auto &a : accounts)
        text += std::string(a.role) + " " + a.name + " " + a.password + "\n";
    const std::string temporary = file + ".tmp";
    // O_EXCL below refuses an existing file, so one left by an interrupted run has to go first.
    std::remove(temporary.c_str());
    // Made with mode 0600 from the start: the passwords are never readable by others.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        throw std::runtime_error("cannot write " + temporary + ": " + std::strerror(errno));
    // A short write counts as a failure, as does a failed fsync; in both cases the rename is not
    // tried and the old file stays.
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written || std::rename(temporary.c_str(), file.c_str()) != 0) {
        std::remove(temporary.c_str());
        throw std::runtime_error("cannot write " + file + ": " + std::strerror(errno));
    }
}

// Accounts to try the program with: names and passwords made once per database and
// kept; a password changed since (add-student) is made anew.
int demo(int argc, char **argv)
{
    const auto a = parseArguments(argc, argv, {"db"}, {}, 0);
    const std::string db = a.required("db");
    auto storage = openDatabase(db);
    std::vector<DemoAccount> accounts{{"demo_first_half", 1, 8, {}, {}},
                                      {"demo_second_half", 2, 8, {}, {}},
                                      {"demo_teacher", 0, 10, {}, {}}};
    bool named = true;
    for (auto &account : accounts) {
        account.name = storage->setting(account.role).value_or("");
        named = named && !account.name.empty();
    }
    if (!named) {
        const std::string tag = randomText("0123456789", 4);
        accounts[0].name = "student1-" + tag;
        accounts[1].name = "student2-" + tag;
        accounts[2].name = "teacher-" + tag;
        for (const auto &account : accounts)
            storage->setSetting(account.role, account.name);
    }
    // Beside an SQLite file; a PostgreSQL demo gets new passwords on every run.
    const std::string file = IsPostgresLocation(db) ? std::string() : demoPasswordsFile(db);
    const auto kept = readDemoPasswords(file);
    bool changed = false;
    const char alphabet[] = "abcdefghjkmnpqrstuvwxyz23456789";
    for (auto &account : accounts) {
        auto entry = kept.find(account.role);
        if (entry != kept.end() && entry->second.first == account.name) {
            std::optional<std::string> hash;
            if (account.half == 0) {
                if (auto teacher = storage->findTeacher(account.name))
                    hash = teacher->passwordHash;
            } else if (auto student = storage->findStudent(account.name); student && student->half == account.half) {
                hash = student->passwordHash;
            }
            if (hash && VerifyPassword(*hash, entry->second.second)) {
                account.password = entry->second.second;
                continue;
            }
        }
        account.password = randomText(alphabet, account.passwordLength);
        if (account.half == 0)
            storage->putTeacher(account.name, HashPassword(account.password));
        else
            storage->putStudent(account.name, HashPassword(account.password), account.half);
        changed = true;
    }
    if (changed && !file.empty())
        writeDemoPasswords(file, accounts);
    if (storage->messageOfDay().empty())
        storage->setMessageOfDay("مرحبا بكم في تمرين");
    // One school with one class: its teacher teaches it and both students are in it.
    const int64_t schoolId = storage->school("");
    const int64_t classId = storage->defaultClass();
    for (const auto &account : accounts) {
        if (account.half == 0)
            storage->setTeacherPlace(storage->findTeacher(account.name)->id, schoolId, false,
                                     std::vector<int64_t>{classId});
        else
            storage->setStudentClass(storage->findStudent(account.name)->id, classId);
    }
    std::cout << "Demo accounts in " << db
              << (file.empty() ? std::string(" (new passwords on every run):\n") : " (passwords kept in " + file + "):\n")
              << "  first half   name: " << accounts[0].name << "   password: " << accounts[0].password << "\n"
              << "  second half  name: " << accounts[1].name << "   password: " << accounts[1].password << "\n"
              << "  teacher      name: " << accounts[2].name << "    password: " << accounts[2].password
              << "   (for report/ in a browser)\n"
              << "  one school, one class; its sign-up code: " << storage->classCode(classId) << "\n";
    return 0;
}

// Copies a school's SQLite file into a (district's) database in one transaction. The
// file is only read; whatever in it breaks the rules of new accounts refuses the
// whole copy, with the list.
int migrate(int argc, char **argv)
{
    const auto a = parseArguments(argc, argv, {"from", "to", "school"}, {"merge"}, 0);
    const std::string from = a.required("from"), to = a.required("to");
    // A password in --from is refused as such, before anything else is said about it.
    if (const auto problem = DatabasePasswordProblem(from); !problem.empty())
        throw UsageError("--from: " + problem);
    if (IsPostgresLocation(from))
        throw UsageError("--from needs a school's SQLite file");
    if (!std::filesystem::is_regular_file(from))
        throw UsageError("--from " + from + ": no such database file");
    if (std::filesystem::file_size(from) == 0)
        throw UsageError("--from " + from + ": the file is empty, it holds no school");
    if (!IsPostgresLocation(to))
        throw UsageError("--to needs a postgresql:// URI");
    if (const auto problem = StorageLocationProblem(to); !problem.empty())
        throw UsageError("--to: " + problem);
    auto contents = ReadSqliteFile(from);
    if (const auto problems = ContentsProblems(contents); !problems.empty()) {
        std::cerr << "tamreen-server: " << from << " breaks the rules of accounts in " << problems.size()
                  << (problems.size() == 1 ? " place" : " places") << "; nothing was copied:\n";
        for (const auto &p : problems)
            std::cerr << "  " << p << "\n";
        return kExitFailure;
    }
    // --school names the source's school in the target, so that schools that were
    // each "the school" stay apart there.
    if (auto school = a.value("school")) {
        if (school->empty() || !IsValidUtf8(*school) || school->size() > 200)
            throw UsageError("--school needs a name (UTF-8, at most 200 bytes)");
        std::set<std::string> found;
        for (const auto &k : contents.classes)
            found.insert(k.school);
        if (found.size() > 1)
            throw UsageError("--from holds several schools; --school names one school only");
        for (auto &k : contents.classes)
            k.school = *school;
        for (auto &s : contents.students)
            s.school = *school;
        for (auto &t : contents.teachers)
            t.school = *school;
    }
    auto target = openDatabase(to);
    const auto copied = target->importAll(contents, a.has("merge"));
    std::cout << "copied " << copied.students << " students, " << copied.teachers << " teachers, " << copied.counts
              << " counts, " << copied.attempts << " attempts and " << copied.settings << " settings";
    if (copied.settingsKept)
        std::cout << " (" << copied.settingsKept << " settings kept as the target had them)";
    std::cout << "\n";
    return 0;
}

// "127.0.0.1:8080", "[::1]:8080".
std::pair<std::string, int> parseListen(const std::string &text)
{
    // The last colon separates the port, because an IPv6 host holds colons itself: "[::1]:8080"
    // splits into "[::1]" and "8080", and the host then loses its brackets.
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0)
        throw UsageError("--listen needs HOST:PORT, for example 127.0.0.1:8080");
    std::string host = text.substr(0, colon);
    const std::string port = text.substr(colon + 1);
    // The size test keeps a lone "[" or "]" out; "[]" becomes an empty host and is refused below.
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    // The length and digit tests come before std::stoi, which therefore cannot throw: the largest
    // text it sees is "99999", refused for being above 65535. Port 0 is allowed and lets the
    // system choose a free one.
    if (host.empty() || port.empty() || port.size() > 5 ||
        port.find_first_not_of("0123456789") != std::string::npos || std::stoi(port) > 65535)
        throw UsageError("--listen needs HOST:PORT with a port from 0 to 65535");
    return {host, std::stoi(port)};
}

// A program waiting for this file sees it only once it is complete, because the number is written
// under another name first.
void writePortFile(const std::string &file, int port)
{
    const std::string temporary = file + ".tmp";
    {
        // The inner block closes the stream before the rename.
        std::ofstream out(temporary, std::ios::trunc);
        out << port << "\n";
        // Catches a failed open as well as a failed write, since the stream keeps its error state.
        if (!out.flush())
            throw std::runtime_error("cannot write " + temporary);
    }
    if (std::rename(temporary.c_str(), file.c_str()) != 0)
        throw std::runtime_error("cannot write " + file + ": " + std::strerror(errno));
}

// A whole number from `low` to `high` for --key, or `fallback` when not given.
unsigned long numberOption(const Arguments &a, const std::string &key, unsigned long fallback, unsigned long low,
                           unsigned long high)
{
    const auto v = a.value(key);
    if (!v)
        return fallback;
    // The digit test must come first: std::stoul would accept "-1" and "12x" and throw on an empty
    // text. Ten digits at most fit a 64-bit unsigned long. The fallback returned above is not
    // checked against the range.
    if (v->empty() || v->size() > 10 || v->find_first_not_of("0123456789") != std::string::npos ||
        std::stoul(*v) < low || std::stoul(*v) > high)
        throw UsageError("--" + key + " needs a whole number from " + std::to_string(low) + " to " +
                         std::to_string(high));
    return std::stoul(*v);
}

WebServerOptions webOptions(const Arguments &a)
{
    WebServerOptions o;
    o.workers = static_cast<unsigned>(numberOption(a, "workers", o.workers, 1, 1024));
    // 0 until main knows the open-file limit, which the connections follow.
    o.maxConnections = static_cast<unsigned>(numberOption(a, "max-connections", 0, 1, 1000000));
    o.maxConnectionsPerAddress = static_cast<unsigned>(
        numberOption(a, "max-connections-per-address", o.maxConnectionsPerAddress, 0, 1000000));
    o.maxHeaderBytes = numberOption(a, "max-header-bytes", o.maxHeaderBytes, 1024, 1024 * 1024);
    o.maxBodyBytes = numberOption(a, "max-body-bytes", o.maxBodyBytes, 0, 64 * 1024 * 1024);
    o.idleSeconds = static_cast<unsigned>(numberOption(a, "idle-seconds", o.idleSeconds, 1, 3600));
    o.headerSeconds = static_cast<unsigned>(numberOption(a, "header-seconds", o.headerSeconds, 1, 3600));
    o.minBodyBytesPerSecond =
        static_cast<unsigned>(numberOption(a, "min-body-rate", o.minBodyBytesPerSecond, 1, 1024 * 1024 * 1024));
    if (auto it = a.repeated.find("trusted-proxy"); it != a.repeated.end())
        for (const auto &proxy : it->second) {
            if (CanonicalAddress(proxy).empty())
                throw UsageError("--trusted-proxy needs an IPv4 or IPv6 address, not " + proxy);
            o.trustedProxies.push_back(proxy);
        }
    return o;
}

int serve(int argc, char **argv)
{
    // No core file, and no ptrace by other processes of the same user: the memory
    // holds passwords while they are checked, and the key of the remembered pairs.
    prctl(PR_SET_DUMPABLE, 0);
    const auto a = parseArguments(argc, argv,
                                  {"db", "listen", "port-file", "forum-url", "access-log", "workers", "max-connections",
                                   "max-connections-per-address", "max-header-bytes", "max-body-bytes",
                                   "idle-seconds", "header-seconds", "min-body-rate", "signups-per-hour",
                                   "keep-attempts-days"},
                                  {"allow-anonymous-counts", "fallback-free-port"}, 0, {"trusted-proxy"});
    const std::string db = a.required("db");
    const auto [host, port] = parseListen(a.value("listen").value_or("127.0.0.1:8080"));
    ServiceOptions options;
    options.allowAnonymousCounts = a.has("allow-anonymous-counts");
    options.forumUrl = a.value("forum-url").value_or("");
    if (!options.forumUrl.empty() &&
        ((!options.forumUrl.starts_with("http://") && !options.forumUrl.starts_with("https://")) ||
         options.forumUrl.find_first_of(" \t\r\n") != std::string::npos))
        throw UsageError("--forum-url must be an http:// or https:// address without spaces");
    if (auto perHour = a.value("signups-per-hour")) {
        if (perHour->empty() || perHour->size() > 6 || perHour->find_first_not_of("0123456789") != std::string::npos)
            throw UsageError("--signups-per-hour needs a whole number from 0 to 999999");
        options.signUpsPerHour = std::stoi(*perHour);
    }
    const int keepDays = static_cast<int>(numberOption(a, "keep-attempts-days", 400, 1, 100000));
    WebServerOptions web = webOptions(a);
    // Every connection is a file; a server that may hold thousands takes all it is allowed.
    const unsigned long files = RaiseOpenFileLimit();
    const unsigned long allowed = files > kFilesKeptFree + 64 ? files - kFilesKeptFree : 64;
    if (web.maxConnections == 0) {
        web.maxConnections = static_cast<unsigned>(std::min(allowed, 1000000UL));
    } else if (web.maxConnections > allowed) {
        web.maxConnections = static_cast<unsigned>(allowed);
        std::cerr << "tamreen-server: only " << files << " open files allowed; at most " << web.maxConnections
                  << " connections\n";
    }

    std::FILE *log = stderr;
    if (auto file = a.value("access-log")) {
        log = std::fopen(file->c_str(), "a");
        if (!log)
            throw std::runtime_error("cannot open " + *file + ": " + std::strerror(errno));
    }

    auto storage = openDatabase(db);
    CredentialChecker checker;
    KnownPlaces places(*storage);
    checker.setPlaces(&places);
    Service service(*storage, checker, options);

    // Signals are taken by one thread that stops the server; every other thread
    // (the server's pool is made later and inherits this) never sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    WebServer server(service, log, web);
    int bound = server.bind(host, port);
    if (bound < 0 && port != 0 && a.has("fallback-free-port"))
        bound = server.bind(host, 0);
    if (bound < 0) {
        std::cerr << "tamreen-server: cannot listen on " << host << ":" << port << "\n";
        return kExitFailure;
    }
    if (auto file = a.value("port-file"))
        writePortFile(*file, bound);
    const std::string shownHost = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    std::cout << "tamreen-server: listening on http://" << shownHost << ":" << bound << "/" << std::endl;

    std::atomic<bool> finished{false};
    std::thread signalThread([&] {
        const timespec tick{0, 200 * 1000 * 1000};
        while (!finished) {
            const int sig = sigtimedwait(&stopSignals, nullptr, &tick);
            if (sig == SIGINT || sig == SIGTERM) {
                server.stop();
                return;
            }
        }
    });
    // Old attempts go in small batches, at start and then every hour, each batch a
    // short transaction of its own, so uploads never wait behind a long delete.
    std::mutex pruneMutex;
    std::condition_variable pruneWake;
    std::thread pruneThread([&] {
        std::unique_lock lock(pruneMutex);
        while (!finished) {
            lock.unlock();
            try {
                const int64_t gone = PruneOldAttempts(*storage, keepDays, finished);
                if (gone > 0)
                    std::cerr << "tamreen-server: removed " << gone << " attempts older than " << keepDays << " days"
                              << std::endl;
            } catch (const std::exception &e) {
                std::cerr << "tamreen-server: removing old attempts: " << e.what() << std::endl;
            }
            lock.lock();
            pruneWake.wait_for(lock, std::chrono::hours(1), [&] { return finished.load(); });
        }
    });
    const bool ok = server.run();
    {
        std::lock_guard lock(pruneMutex);
        finished = true;
    }
    pruneWake.notify_all();
    pruneThread.join();
    signalThread.join();
    std::cout << "tamreen-server: stopped" << std::endl;
    if (log != stderr)
        std::fclose(log);
    return ok ? 0 : kExitFailure;
}

} // namespace

int main(int argc, char **argv)
{
    if (sodium_init() < 0) {
        std::cerr << "tamreen-server: libsodium cannot start\n";
        return kExitFailure;
    }
    const std::string command = argc > 1 ? argv[1] : "";
    try {
        if (command == "serve")
            return serve(argc, argv);
        if (command == "add-student")
            return addStudent(argc, argv);
        if (command == "add-teacher")
            return addTeacher(argc, argv);
        if (command == "set-message")
            return setMessage(argc, argv);
        if (command == "report")
            return report(argc, argv);
        if (command == "demo")
            return demo(argc, argv);
        if (command == "--version" || command == "version") {
            std::cout << "tamreen-server " TAMREEN_VERSION "\n";
            return 0;
        }
        if (command == "migrate")
            return migrate(argc, argv);
        if (command == "class-code")
            return classCode(argc, argv);
        if (command == "reset-counts")
            return resetCounts(argc, argv);
        if (command == "delete-student")
            return deleteStudent(argc, argv);
        if (command == "prune-attempts")
            return pruneAttempts(argc, argv);
        if (command == "help" || command == "--help" || command == "-h") {
            std::cout << kUsage;
            return 0;
        }
        throw UsageError(command.empty() ? "no command given" : "unknown command " + command);
    } catch (const UsageError &e) {
        std::cerr << "tamreen-server: " << e.what() << "\n" << kUsage;
        return kExitUsage;
    } catch (const std::exception &e) {
        std::cerr << "tamreen-server: " << e.what() << "\n";
        return kExitFailure;
    }
}
