// tamreen-server: the skills server of the tamreen practice program.

#include "account_rules.h"
#include "credentials.h"
#include "report.h"
#include "service.h"
#include "storage.h"
#include "web_server.h"

#include "common/text.h"

#include <sodium.h>

#include <pthread.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace tamreen::backend;

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

const char kUsage[] =
    "usage:\n"
    "  tamreen-server serve --db FILE [--listen HOST:PORT] [--port-file FILE] [--fallback-free-port]\n"
    "                       [--forum-url URL] [--allow-anonymous-counts] [--access-log FILE]\n"
    "  tamreen-server add-student --db FILE --name NAME --half 1|2   (password: one line on stdin)\n"
    "  tamreen-server add-teacher --db FILE --name NAME              (password: one line on stdin)\n"
    "  tamreen-server set-message --db FILE TEXT\n"
    "  tamreen-server report --db FILE [--csv]\n"
    "  tamreen-server demo --db FILE\n"
    "  tamreen-server migrate --from FILE --to URI [--merge]\n"
    "FILE is an SQLite database; wherever it stands, a postgresql:// URI may stand instead\n"
    "(its password, if any, only in PGPASSWORD, PGPASSFILE or ~/.pgpass).\n";

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// --key value options, --flag switches and plain arguments, checked against what
// the command knows.
struct Arguments {
    std::map<std::string, std::string> values;
    std::vector<std::string> flags;
    std::vector<std::string> plain;

    bool has(const std::string &flag) const
    {
        for (const auto &f : flags)
            if (f == flag)
                return true;
        return false;
    }
    std::optional<std::string> value(const std::string &key) const
    {
        auto it = values.find(key);
        return it == values.end() ? std::nullopt : std::optional(it->second);
    }
    std::string required(const std::string &key) const
    {
        auto v = value(key);
        if (!v)
            throw UsageError("missing --" + key);
        return *v;
    }
};

Arguments parseArguments(int argc, char **argv, const std::vector<std::string> &valueKeys,
                         const std::vector<std::string> &flagKeys, size_t maxPlain)
{
    Arguments a;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.starts_with("--")) {
            const std::string key = arg.substr(2);
            if (std::find(valueKeys.begin(), valueKeys.end(), key) != valueKeys.end()) {
                if (i + 1 >= argc)
                    throw UsageError(arg + " needs a value");
                if (a.values.count(key))
                    throw UsageError(arg + " given twice");
                a.values[key] = argv[++i];
            } else if (std::find(flagKeys.begin(), flagKeys.end(), key) != flagKeys.end()) {
                a.flags.push_back(key);
            } else {
                throw UsageError("unknown option " + arg);
            }
        } else {
            a.plain.push_back(arg);
        }
    }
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
    termios saved{};
    if (terminal) {
        std::cerr << "password: " << std::flush;
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    const bool got = static_cast<bool>(std::getline(std::cin, line));
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::cerr << "\n";
    }
    if (!got && line.empty())
        throw UsageError("no password on standard input");
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return tamreen::TrimSpaces(line);
}

std::string checkedName(const std::string &raw, bool teacher)
{
    const std::string name = tamreen::TrimSpaces(raw);
    switch (CheckName(name)) {
    case NameProblem::Missing: throw UsageError("the name is empty");
    case NameProblem::BadCharacters: throw UsageError("the name holds control characters or is not UTF-8");
    case NameProblem::TooLong: throw UsageError("the name is longer than 40 characters");
    case NameProblem::None: break;
    }
    if (teacher && name.find(':') != std::string::npos)
        throw UsageError("a teacher's name cannot hold \":\" (the browser's sign-in uses it)");
    return name;
}

std::string checkedPassword(const std::string &password)
{
    switch (CheckPassword(password)) {
    case PasswordProblem::BadCharacters: throw UsageError("the password holds control characters or is not UTF-8");
    case PasswordProblem::TooShort: throw UsageError("the password needs at least 4 characters");
    case PasswordProblem::None: break;
    }
    return password;
}

int addStudent(int argc, char **argv)
{
    const auto a = parseArguments(argc, argv, {"db", "name", "half"}, {}, 0);
    const std::string db = a.required("db");
    const std::string name = checkedName(a.required("name"), false);
    const std::string half = a.required("half");
    if (half != "1" && half != "2")
        throw UsageError("--half must be 1 or 2");
    auto storage = openDatabase(db);
    const std::string hash = HashPassword(checkedPassword(readPassword()));
    const bool created = storage->putStudent(name, hash, std::stoi(half));
    std::cout << (created ? "added student " : "updated student ") << name << " (half " << half << ")\n";
    return 0;
}

int addTeacher(int argc, char **argv)
{
    const auto a = parseArguments(argc, argv, {"db", "name"}, {}, 0);
    const std::string db = a.required("db");
    const std::string name = checkedName(a.required("name"), true);
    auto storage = openDatabase(db);
    const std::string hash = HashPassword(checkedPassword(readPassword()));
    const bool created = storage->putTeacher(name, hash);
    std::cout << (created ? "added teacher " : "updated teacher ") << name << "\n";
    return 0;
}

int setMessage(int argc, char **argv)
{
    const auto a = parseArguments(argc, argv, {"db"}, {}, 1);
    const std::string db = a.required("db");
    if (a.plain.size() != 1)
        throw UsageError("set-message needs the text of the message");
    if (!IsValidUtf8(a.plain[0]))
        throw UsageError("the message is not UTF-8");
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

std::string randomText(const char *alphabet, size_t length)
{
    const size_t n = std::strlen(alphabet);
    std::string out;
    for (size_t i = 0; i < length; ++i)
        out += alphabet[randombytes_uniform(static_cast<uint32_t>(n))];
    return out;
}

// Accounts to try the program with. Names are made once per database and kept;
// passwords are new on every run and exist only on this terminal.
int demo(int argc, char **argv)
{
    const auto a = parseArguments(argc, argv, {"db"}, {}, 0);
    const std::string db = a.required("db");
    auto storage = openDatabase(db);
    std::string first = storage->setting("demo_first_half").value_or("");
    std::string second = storage->setting("demo_second_half").value_or("");
    std::string teacher = storage->setting("demo_teacher").value_or("");
    if (first.empty() || second.empty() || teacher.empty()) {
        const std::string tag = randomText("0123456789", 4);
        first = "student1-" + tag;
        second = "student2-" + tag;
        teacher = "teacher-" + tag;
        storage->setSetting("demo_first_half", first);
        storage->setSetting("demo_second_half", second);
        storage->setSetting("demo_teacher", teacher);
    }
    const char alphabet[] = "abcdefghjkmnpqrstuvwxyz23456789";
    const std::string p1 = randomText(alphabet, 8), p2 = randomText(alphabet, 8), p3 = randomText(alphabet, 10);
    storage->putStudent(first, HashPassword(p1), 1);
    storage->putStudent(second, HashPassword(p2), 2);
    storage->putTeacher(teacher, HashPassword(p3));
    if (storage->messageOfDay().empty())
        storage->setMessageOfDay("مرحبا بكم في تمرين");
    std::cout << "Demo accounts in " << db << " (new passwords on every run):\n"
              << "  first half   name: " << first << "   password: " << p1 << "\n"
              << "  second half  name: " << second << "   password: " << p2 << "\n"
              << "  teacher      name: " << teacher << "    password: " << p3 << "   (for report/ in a browser)\n";
    return 0;
}

// Copies a school's SQLite file into a (district's) database in one transaction.
int migrate(int argc, char **argv)
{
    const auto a = parseArguments(argc, argv, {"from", "to"}, {"merge"}, 0);
    const std::string from = a.required("from"), to = a.required("to");
    if (!IsPostgresLocation(from) && !std::filesystem::is_regular_file(from))
        throw UsageError("--from " + from + ": no such database file");
    if (!IsPostgresLocation(to))
        throw UsageError("--to needs a postgresql:// URI");
    if (from == to)
        throw UsageError("--from and --to name the same database");
    if (const auto problem = StorageLocationProblem(to); !problem.empty())
        throw UsageError("--to: " + problem);
    auto source = openDatabase(from);
    const auto contents = source->exportAll();
    auto target = openDatabase(to);
    const auto copied = target->importAll(contents, a.has("merge"));
    std::cout << "copied " << copied.students << " students, " << copied.teachers << " teachers, " << copied.counts
              << " counts and " << copied.settings << " settings";
    if (copied.settingsKept)
        std::cout << " (" << copied.settingsKept << " settings kept as the target had them)";
    std::cout << "\n";
    return 0;
}

// "127.0.0.1:8080", "[::1]:8080".
std::pair<std::string, int> parseListen(const std::string &text)
{
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0)
        throw UsageError("--listen needs HOST:PORT, for example 127.0.0.1:8080");
    std::string host = text.substr(0, colon);
    const std::string port = text.substr(colon + 1);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    if (host.empty() || port.empty() || port.size() > 5 ||
        port.find_first_not_of("0123456789") != std::string::npos || std::stoi(port) > 65535)
        throw UsageError("--listen needs HOST:PORT with a port from 0 to 65535");
    return {host, std::stoi(port)};
}

void writePortFile(const std::string &file, int port)
{
    const std::string temporary = file + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << port << "\n";
        if (!out.flush())
            throw std::runtime_error("cannot write " + temporary);
    }
    if (std::rename(temporary.c_str(), file.c_str()) != 0)
        throw std::runtime_error("cannot write " + file + ": " + std::strerror(errno));
}

int serve(int argc, char **argv)
{
    const auto a = parseArguments(argc, argv, {"db", "listen", "port-file", "forum-url", "access-log"},
                                  {"allow-anonymous-counts", "fallback-free-port"}, 0);
    const std::string db = a.required("db");
    const auto [host, port] = parseListen(a.value("listen").value_or("127.0.0.1:8080"));
    ServiceOptions options;
    options.allowAnonymousCounts = a.has("allow-anonymous-counts");
    options.forumUrl = a.value("forum-url").value_or("");
    if (!options.forumUrl.empty() &&
        ((!options.forumUrl.starts_with("http://") && !options.forumUrl.starts_with("https://")) ||
         options.forumUrl.find_first_of(" \t\r\n") != std::string::npos))
        throw UsageError("--forum-url must be an http:// or https:// address without spaces");

    std::FILE *log = stderr;
    if (auto file = a.value("access-log")) {
        log = std::fopen(file->c_str(), "a");
        if (!log)
            throw std::runtime_error("cannot open " + *file + ": " + std::strerror(errno));
    }

    auto storage = openDatabase(db);
    CredentialChecker checker;
    Service service(*storage, checker, options);

    // Signals are taken by one thread that stops the server; every other thread
    // (the server's pool is made later and inherits this) never sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    WebServer server(service, log);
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
    const bool ok = server.run();
    finished = true;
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
        if (command == "migrate")
            return migrate(argc, argv);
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
