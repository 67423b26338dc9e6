/*
 * Turns one HTTP request into one reply for the student program, the sign-up page, the forum
 * address and the teachers' report. handle sets the deadline and turns what is thrown into a
 * reply, route splits and decodes the address and picks a handler, and the handlers check their
 * values before they store or show anything. Where a password is needed, the account is looked up,
 * passed through the shared checker, and used only once the answer is Accepted. Requests share the
 * storage, the checker, the sign-up counter, the gate for school reports and the flag that keeps
 * one log line from repeating.
 */
#include "service.h"

#include "account_rules.h"
#include "attempt_rules.h"
#include "names.h"
#include "pages.h"
#include "report.h"
#include "report_page.h"
#include "texts.h"
#include "web_text.h"

#include "common/text.h"

#include <sodium.h>

#include <iostream>
#include <optional>

namespace tamreen::backend {
namespace {

using Params = std::vector<QueryParam>;
using Result = CredentialChecker::Result;
using Role = CredentialChecker::Role;

// Many refusals keep the default status: login and upload answer a wrong password with a text and
// status 200, so there the body and not the status tells the client what happened. The plain UTF-8
// content type is the one WebReply starts with.
WebReply text(std::string body, int status = 200)
{
    WebReply r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

// Each page of the service goes out through here, and its policy header is set nowhere else.
// Inline styles and forms back to this server work; a script, an image or an outside style sheet
// added to a page would stay blocked until the policy names it.
WebReply html(std::string body, int status = 200)
{
    WebReply r;
    r.status = status;
    r.contentType = "text/html; charset=utf-8";
    r.body = std::move(body);
    // Pages carry names typed by others: no script runs, nothing loads from elsewhere.
    r.headers.emplace_back("Content-Security-Policy",
                           "default-src 'none'; style-src 'unsafe-inline'; form-action 'self'; "
                           "frame-ancestors 'none'; base-uri 'none'");
    // Holds the browser to the declared type, so that it does not guess another one from the
    // content.
    r.headers.emplace_back("X-Content-Type-Options", "nosniff");
    return r;
}

// Past the request's deadline, or with the database out of reach: the program shows
// the text, and keeps the counts its screen has.
WebReply busy()
{
    WebReply r = text(texts::kServerBusy, 503);
    r.headers.emplace_back("Retry-After", "5");
    return r;
}

// A 301 may be remembered by browsers for a long time, so it is passed only for the two fixed
// slash corrections in route. The forum address comes from the options and can change, and goes
// out with the default 302.
WebReply redirect(const std::string &location, int status = 302)
{
    WebReply r = text({}, status);
    r.headers.emplace_back("Location", location);
    return r;
}

// For names, where stray spaces are forgiven. Numbers and ids are read with ParamValue directly,
// so a count sent as " 5" is not trimmed and countValue refuses it.
std::string param(const Params &params, std::string_view key)
{
    return TrimSpaces(ParamValue(params, key));
}

// A password value, trimmed, with the untrimmed copy wiped.
std::string secretParam(const Params &params, std::string_view key)
{
    std::string raw = ParamValue(params, key);
    std::string trimmed = TrimSpaces(raw);
    Wipe(raw);
    return trimmed;
}

// "0".."100" without leading zeros; -1 otherwise.
int skillNumber(const std::string &digits)
{
    // The length is limited before std::stoi, so the conversion cannot overflow. "7" gives 7 and
    // "100" gives 100; "07" fails on its leading zero, "101" on the range, and "1000" on its
    // length.
    if (digits.empty() || digits.size() > 3 || (digits.size() > 1 && digits[0] == '0'))
        return -1;
    for (const char c : digits)
        if (c < '0' || c > '9')
            return -1; // a value typed into an address ("E9", "1a"), never an error of ours
    const int n = std::stoi(digits);
    return n <= 100 ? n : -1;
}

// A whole number 0..32767 in plain decimal digits; -1 otherwise.
int countValue(const std::string &text)
{
    // Five digits are at most 99999, which fits an int, so std::stoi cannot throw here. The range
    // test then turns a value such as "40000" into -1. Leading zeros pass, unlike in skillNumber:
    // "00042" is 42.
    if (text.empty() || text.size() > 5)
        return -1;
    for (const char c : text)
        if (c < '0' || c > '9')
            return -1;
    const int n = std::stoi(text);
    return n <= kMaxCount ? n : -1;
}

// Says nothing about length, so a caller that converts the digits has to bound them itself: report
// takes at most 18, and upload hands them to skillNumber. Empty text is false, which keeps
// "/mx/up.php" from counting as an upload address.
bool allDigits(std::string_view s)
{
    if (s.empty())
        return false;
    for (const char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// A student's name and password from a request, checked. The account is looked up as
// typed (NFC first, then as it stands); the limits count the name in its NFC form.
struct StudentCheck {
    std::string name; // NFC
    std::optional<StudentAccount> student;
    // Starts as a refusal, so a check that was not carried through cannot read as a pass.
    Result result = Result::Refused;
};

StudentCheck checkStudent(Storage &storage, CredentialChecker &checker, const WebRequest &request,
                          const Params &params, std::string_view nameKey, bool fullCheck)
{
    const std::string typed = param(params, nameKey);
    // findStudent gets the name as typed because it tries both forms itself; handing it the NFC
    // form would miss an account stored under a name that was not normalised.
    StudentCheck c{NormalizeName(typed), storage.findStudent(typed)};
    const Secret password(secretParam(params, "password"));
    // An unknown name goes through the checker too, with no hash and id 0, instead of returning
    // early. Callers dereference the student after Accepted, so they rely on the checker never
    // accepting a name without a hash.
    c.result = checker.check(Role::Student, c.name, password.value,
                             c.student ? std::optional(c.student->passwordHash) : std::nullopt, fullCheck,
                             request.clientAddress, false, c.student ? c.student->id : 0);
    return c;
}

// What an upload (and the read of the last verdicts) answers a student who did not
// pass the check; nothing for one who did.
std::optional<WebReply> uploadRefusal(const StudentCheck &check)
{
    if (check.result == Result::Locked)
        return text(texts::kTooManyAttempts);
    if (check.result == Result::Busy)
        return text(texts::kServerBusy, 503);
    if (check.result != Result::Accepted)
        return text(texts::kWrongCredentials);
    return std::nullopt;
}

} // namespace

// m_signUps reads m_options and not the parameter, which has been moved from by then. This works
// because the class declares m_options before m_signUps, and members are built in the order of
// declaration. The storage and the checker are held by reference and must outlive the service.
Service::Service(Storage &storage, CredentialChecker &checker, ServiceOptions options)
    : m_storage(storage), m_checker(checker), m_options(std::move(options)),
      m_signUps(m_options.signUpsPerHour, std::chrono::hours(1), m_options.clock)
{
}

WebReply Service::handle(const WebRequest &request)
{
    // A request without a deadline gets kRequestTime from now. The scope object has to live until
    // the reply is made, since the later calls of RequestDeadlinePassed, here and in upload,
    // depend on it.
    const RequestDeadlineScope deadline(request.deadline != SteadyTime{} ? request.deadline
                                                                         : std::chrono::steady_clock::now() + kRequestTime);
    // Waited its time out in the queue for a worker: nothing is started for it.
    if (RequestDeadlinePassed())
        return busy();
    // The first matching clause wins, so StorageError stands before the general one; the other way
    // round, an unreachable database would be answered as a 500 and not as busy. upload and signUp
    // catch the errors of their own main write, and their other storage errors end here.
    try {
        return route(request);
    } catch (const StorageError &e) {
        // The database did not answer in time, or is out of reach for now.
        std::cerr << "tamreen-server: database: " << e.what() << std::endl;
        return busy();
    } catch (const std::exception &e) {
        std::cerr << "tamreen-server: error: " << e.what() << std::endl;
        return text(texts::kServerError, 500);
    }
}

namespace {

// The decoded values of a request, wiped when the request is answered: they hold
// the password in the clear.
struct WipedParams {
    // Handlers receive references to these values, so this object must stay alive in the caller
    // until the handler has returned. When parsing failed there is nothing to wipe.
    std::optional<std::vector<QueryParam>> params;
    ~WipedParams()
    {
        if (params)
            for (auto &p : *params)
                Wipe(p.value);
    }
};

} // namespace

WebReply Service::route(const WebRequest &request)
{
    // The target is split at the first raw question mark before anything is decoded, so an encoded
    // one (%3F) stays part of the path. Without a question mark q is npos, substr takes the whole
    // target as the path, and the query is empty.
    const size_t q = request.target.find('?');
    const auto decodedPath = PercentDecode(std::string_view(request.target).substr(0, q));
    WipedParams wiped{ParseQuery(q == std::string::npos ? std::string_view() : std::string_view(request.target).substr(q + 1))};
    const auto &params = wiped.params;
    if (!decodedPath || !params)
        return text("bad request: malformed percent-encoding", 400);
    const std::string &path = *decodedPath;

    const bool get = request.method == "GET" || request.method == "HEAD";
    // The one address that takes POST, so it is tested before the general refusal of other methods
    // below. signUp gets the whole request and parses the body itself, since a form's values are
    // not in the query.
    if (path == "/mx/signup/") {
        if (get || request.method == "POST")
            return signUp(request);
        return text("method not allowed", 405);
    }
    if (!get)
        return text("method not allowed", 405);

    if (path == "/aaxx/msg.php")
        return messageOfDay();
    if (path == "/mmxx/login.php")
        return login(request, *params);
    if (path == "/aaxx/p.php")
        return counts(request, CountKind::Correct, *params);
    if (path == "/aaxx/k.php")
        return counts(request, CountKind::Wrong, *params);
    if (path == "/aaxx/recent.php")
        return recentVerdicts(request, *params);
    if ((path.starts_with("/mx/up") || path.starts_with("/mx/kp")) && path.ends_with(".php")) {
        // Cuts the number out from between the six characters of the prefix and the four of
        // ".php": "/mx/up12.php" has 12 characters, so 12 - 6 - 4 leaves the two of "12". The
        // prefix and the ending cannot overlap, so the length is never negative. The letter at
        // index 4, u or k, chooses the kind. A number that is not all digits falls through to "not
        // found".
        const std::string number = path.substr(6, path.size() - 6 - 4);
        if (allDigits(number))
            return upload(request, path[4] == 'u' ? CountKind::Correct : CountKind::Wrong, number, *params);
    }
    if (path == "/mx/signup")
        return redirect("/mx/signup/", 301);
    if (path == "/vb/showthread.php")
        return forum();
    if (path == "/report/")
        return report(request, ReportAddress::Overview, *params);
    if (path == "/report/student")
        return report(request, ReportAddress::Student, *params);
    if (path == "/report")
        return redirect("/report/", 301);
    if (path == "/report.csv" || path == "/report/report.csv")
        return report(request, ReportAddress::Csv, *params);
    if (path == "/report/wide.csv")
        return report(request, ReportAddress::WideCsv, *params);
    return text("not found", 404);
}

WebReply Service::messageOfDay()
{
    return text(m_storage.messageOfDay());
}

WebReply Service::login(const WebRequest &request, const Params &params)
{
    // Asks for the full check, where counts, upload, recentVerdicts and report pass false.
    const StudentCheck check = checkStudent(m_storage, m_checker, request, params, "username", true);
    if (check.result == Result::Locked)
        return text(texts::kTooManyAttempts);
    if (check.result == Result::Busy)
        return text(texts::kServerBusy);
    if (check.result != Result::Accepted)
        return text(texts::kWrongCredentials);
    // The whole body of a good login is the student's half, "1" or "2" for an account made on the
    // sign-up page.
    return text(std::to_string(check.student->half));
}

WebReply Service::counts(const WebRequest &request, CountKind kind, const Params &params)
{
    std::optional<StudentAccount> student;
    // With this option the name alone is enough and the checker is not asked, so no failure is
    // counted. Either way an unknown student gets an empty body, which is no list of counts.
    if (m_options.allowAnonymousCounts) {
        student = m_storage.findStudent(param(params, "st_na"));
    } else {
        // "Busy" like the other addresses, so that a flood of wrong passwords here holds
        // no more workers than anywhere else: the program takes only a list of counts as
        // the counts, and keeps what its screen has for any other answer.
        StudentCheck check = checkStudent(m_storage, m_checker, request, params, "st_na", false);
        if (check.result == Result::Busy) {
            WebReply r = text(texts::kServerBusy, 503);
            r.headers.emplace_back("Retry-After", "5");
            return r;
        }
        if (check.result != Result::Accepted)
            return text({});
        student = std::move(check.student);
    }
    if (!student)
        return text({});
    const auto values = m_storage.counts(student->id, kind);
    std::string list;
    // The position in the list is the skill number, so skills without a count are sent as 0 and
    // not left out: counts of 3, 0 and 1 become "3---0---1".
    for (size_t i = 0; i < values.size(); ++i) {
        if (i)
            list += "---";
        list += std::to_string(values[i]);
    }
    return text(list);
}

WebReply Service::upload(const WebRequest &request, CountKind kind, const std::string &number, const Params &params)
{
    const StudentCheck check = checkStudent(m_storage, m_checker, request, params, "username", false);
    if (auto refused = uploadRefusal(check))
        return *refused;
    const StudentAccount &student = *check.student;
    // The password proved only the username, while st_na names the student the count is for. Both
    // are compared in NFC form, so the same name typed with composed and with combining letters
    // still matches.
    if (NormalizeName(param(params, "st_na")) != check.name)
        return text(texts::kOtherStudent);
    const int skill = skillNumber(number);
    if (skill < 0)
        return text(texts::kBadSkillNumber);
    const int value = countValue(ParamValue(params, "co0"));
    if (value < 0)
        return text(texts::kBadCount);
    // The attempt travels after the upload's own values; a malformed id is no id.
    VerdictUpload upload{student.id, kind, skill, value, {}};
    // Without a well-formed id the exercise and the entries are dropped, but the count is still
    // uploaded. The texts are cleaned and cut to their byte limits before they reach the storage.
    if (const std::string id = ParamValue(params, "aid"); IsAttemptId(id)) {
        upload.attempt.id = id;
        upload.attempt.exercise = CleanAttemptText(ParamValue(params, "ex"), kMaxExerciseBytes, false);
        upload.attempt.entries = CleanAttemptText(ParamValue(params, "en"), kMaxEntriesBytes, true);
    }
    // Read apart from the id, so it is kept for an attempt without one too. Only the exact texts
    // "1" and "2" count, and '2' - '0' gives 2; for anything else the field keeps its initial
    // value.
    if (const std::string seen = ParamValue(params, "sol"); seen == "1" || seen == "2")
        upload.attempt.solutionSeen = seen[0] - '0';
    VerdictOutcome outcome;
    try {
        // StorageGone is a kind of StorageError, so its clause must come first to get its own
        // answer and its single log line. Past the deadline the failure is reported as busy, like
        // any other late request.
        outcome = m_storage.storeVerdict(upload);
    } catch (const StorageGone &e) {
        storageGone(e);
        return text(texts::kStoreGone, 503);
    } catch (const StorageError &e) {
        std::cerr << "tamreen-server: upload not stored: " << e.what() << std::endl;
        if (RequestDeadlinePassed())
            return busy();
        return text(texts::kStoreFailed, 503);
    }
    // Refused is the one outcome that is not answered with "OK".
    if (outcome == VerdictOutcome::Refused) {
        // By id, never by name: the log is no place for a child's name.
        std::cerr << "tamreen-server: upload refused: student " << student.id << ", skill " << skill << ", "
                  << (kind == CountKind::Correct ? "correct" : "wrong") << " count " << value
                  << " is not the stored count plus one" << std::endl;
        return text(texts::kCountNotNext);
    }
    return text("OK");
}

WebReply Service::recentVerdicts(const WebRequest &request, const Params &params)
{
    // Checked exactly as an upload is.
    const StudentCheck check = checkStudent(m_storage, m_checker, request, params, "st_na", false);
    if (auto refused = uploadRefusal(check))
        return *refused;
    // The id comes from the account that passed the check and not from the request, so a student
    // can read only their own verdicts.
    const StudentAccount &student = *check.student;
    const int skill = skillNumber(ParamValue(params, "skill"));
    if (skill < 0)
        return text(texts::kBadSkillNumber);
    return text(RecentVerdictsText(m_storage.recentVerdicts(student.id, skill, kRecentVerdicts)));
}

void Service::storageGone(const StorageGone &e)
{
    // exchange sets the flag and returns its old value in one step, so of several workers that
    // fail at once only the first writes the line. Nothing in this class sets the flag back.
    if (!m_goneReported.exchange(true))
        std::cerr << "tamreen-server: " << e.what() << std::endl;
}

WebReply Service::signUp(const WebRequest &request)
{
    // GET and HEAD get the empty form. A POST goes from cheap to costly: the fields, the class
    // code, the name, the hourly limit, the hash, and last the write. Each refusal that returns
    // the form keeps the name, the half and the class code in it, but not the passwords.
    if (request.method != "POST")
        return html(SignUpPage({}));
    if (!request.contentType.starts_with("application/x-www-form-urlencoded"))
        return text("unsupported form encoding", 415);
    WipedParams wiped{ParseQuery(request.body, true)};
    const auto &fields = wiped.params;
    if (!fields)
        return text("bad request: malformed percent-encoding", 400);

    SignUpForm form;
    form.name = param(*fields, "name");
    const std::string name = NormalizeName(form.name);
    const Secret password(secretParam(*fields, "password"));
    const Secret again(secretParam(*fields, "password2"));
    const std::string half = ParamValue(*fields, "half");
    // Anything but "1" or "2" becomes 0, which is reported below as a missing half.
    form.half = half == "1" ? 1 : half == "2" ? 2 : 0;

    switch (CheckName(name)) {
    case NameProblem::Missing: form.errors.push_back(texts::kNameMissing); break;
    case NameProblem::BadCharacters: form.errors.push_back(texts::kNameBadCharacters); break;
    case NameProblem::NoLetter: form.errors.push_back(texts::kNameNoLetter); break;
    case NameProblem::TooLong: form.errors.push_back(texts::kNameTooLong); break;
    case NameProblem::TooManyMarks: form.errors.push_back(texts::kNameTooManyMarks); break;
    case NameProblem::None: break;
    }
    switch (CheckPassword(password.value)) {
    case PasswordProblem::BadCharacters: form.errors.push_back(texts::kPasswordBadCharacters); break;
    case PasswordProblem::TooShort: form.errors.push_back(texts::kPasswordTooShort); break;
    case PasswordProblem::None:
        if (password.value != again.value)
            form.errors.push_back(texts::kPasswordsDiffer);
    }
    if (form.half == 0)
        form.errors.push_back(texts::kHalfMissing);
    // A class code goes through the failure limits like a password, so that codes
    // cannot be guessed; no code is the default class, as before codes.
    form.classCode = TrimSpaces(ParamValue(*fields, "code"));
    std::optional<int64_t> classId;
    // Looked at only when the form has no other error, so a typing mistake elsewhere does not use
    // up a try at the code. A code over 20 characters is not looked up, yet still goes to the
    // checker as a wrong one.
    if (const std::string code = NormalizeClassCode(form.classCode); !code.empty() && form.errors.empty()) {
        classId = code.size() <= 20 ? m_storage.classByCode(code) : std::nullopt;
        const auto result = m_checker.checkClassCode(classId.has_value(), request.clientAddress);
        if (result == Result::Locked)
            form.errors.push_back(texts::kTooManyAttempts);
        else if (result != Result::Accepted)
            form.errors.push_back(texts::kClassCodeWrong);
    }
    // Spares the cost of a hash for a name that is plainly taken. It does not reserve the name:
    // two sign-ups can both pass here, and createStudent decides between them.
    if (form.errors.empty() && m_storage.findStudent(name))
        form.errors.push_back(texts::kNameTaken);
    if (!form.errors.empty())
        return html(SignUpPage(form), 422);

    // Only a sign-up that would make an account is counted, before its hash is paid.
    if (!m_signUps.take(request.clientAddress)) {
        form.errors.push_back(texts::kSignUpLimit);
        return html(SignUpPage(form), 429);
    }
    std::string hash;
    {
        // The inner braces end the ticket's life right after the hash, so a place in the hashing
        // queue is not held during the database write.
        auto ticket = m_checker.hashQueue().enter(PlaceOf(request.clientAddress));
        if (!ticket) {
            form.errors.push_back(texts::kServerBusy);
            return html(SignUpPage(form), 503);
        }
        hash = HashPassword(password.value);
    }
    NameClaim claim;
    try {
        claim = m_storage.createStudent(name, hash, form.half);
    } catch (const StorageError &e) {
        if (const auto *gone = dynamic_cast<const StorageGone *>(&e))
            storageGone(*gone);
        else
            std::cerr << "tamreen-server: sign-up not stored: " << e.what() << std::endl;
        form.errors.push_back(texts::kSignUpFailed);
        return html(SignUpPage(form), 503);
    }
    if (claim == NameClaim::Taken || claim == NameClaim::LooksLike) {
        form.errors.push_back(claim == NameClaim::Taken ? texts::kNameTaken : texts::kNameLooksLike);
        return html(SignUpPage(form), 422);
    }
    // The account already exists at this point, so a failure here is only logged and the visitor
    // still sees the page of a finished sign-up.
    if (classId) {
        try {
            if (const auto student = m_storage.findStudent(name))
                m_storage.setStudentClass(student->id, *classId);
        } catch (const StorageError &e) {
            std::cerr << "tamreen-server: the class of a new student not stored: " << e.what() << std::endl;
        }
    }
    return html(SignedUpPage(name, form.half));
}

WebReply Service::forum()
{
    if (!m_options.forumUrl.empty())
        return redirect(m_options.forumUrl);
    return html(ForumPage(m_storage.messageOfDay()));
}

WebReply Service::report(const WebRequest &request, ReportAddress address, const Params &params)
{
    const auto challenge = [] {
        WebReply r = text("a teacher's name and password are needed", 401);
        r.headers.emplace_back("WWW-Authenticate", "Basic realm=\"tamreen\", charset=\"UTF-8\"");
        return r;
    };
    constexpr std::string_view scheme = "Basic ";
    if (!request.authorization.starts_with(scheme))
        return challenge();
    const std::string encoded = TrimSpaces(request.authorization.substr(scheme.size()));
    // Base64 turns four characters into at most three bytes, so a buffer as long as the encoded
    // text is large enough. With no end pointer given, sodium also fails on text it could not read
    // to its end.
    std::string decoded(encoded.size(), '\0');
    size_t length = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char *>(decoded.data()), decoded.size(), encoded.data(),
                          encoded.size(), nullptr, &length, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
        return challenge();
    decoded.resize(length);
    // Split at the first colon, as Basic authentication defines it: a name cannot hold a colon but
    // a password can, so "a:b:c" is the name "a" with the password "b:c".
    const size_t colon = decoded.find(':');
    if (colon == std::string::npos)
        return challenge();
    const std::string typed = TrimSpaces(decoded.substr(0, colon));
    const std::string name = NormalizeName(typed);
    const Secret typedPassword(decoded.substr(colon + 1));
    Wipe(decoded);
    const Secret password(TrimSpaces(typedPassword.value));
    const auto teacher = m_storage.findTeacher(typed);
    const auto result = m_checker.check(Role::Teacher, name, password.value,
                                        teacher ? std::optional(teacher->passwordHash) : std::nullopt, false,
                                        request.clientAddress, false, teacher ? teacher->id : 0);
    // Answered without the challenge header, so the browser shows the text and does not ask for
    // the password again.
    if (result == Result::Locked)
        return text(texts::kTooManyAttempts, 429);
    if (result == Result::Busy) {
        WebReply r = text(texts::kServerBusy, 503);
        r.headers.emplace_back("Retry-After", "5");
        return r;
    }
    if (result != Result::Accepted)
        return challenge();

    // Only what this teacher may see; anything else is "not found", so that an id
    // tells nothing about another school's children.
    const TeacherScope scope = m_storage.teacherScope(teacher->id);
    if (address == ReportAddress::Student) {
        // Only the digits of an id that exists; anything else is no student.
        const std::string id = ParamValue(params, "id");
        std::optional<StudentReport> student;
        // Eighteen digits stay below the largest 64-bit value, so std::stoll cannot overflow.
        if (allDigits(id) && id.size() <= 18)
            student = m_storage.studentReport(scope, std::stoll(id));
        if (!student)
            return html(StudentNotFoundPage(), 404);
        StudentWork work;
        // studentAttempts takes no scope, so it may be called only after studentReport has found
        // this student within the teacher's scope.
        work.attempts = m_storage.studentAttempts(student->id, kAttemptsShown);
        work.weeks = m_storage.weeklyTallies(scope, student->id);
        return html(StudentReportPage(*student, work));
    }
    // The whole school's pages a few at a time; the rest wait their turn, or are
    // told "busy" past the deadline.
    const auto turn = m_reports.enter();
    if (!turn)
        return busy();
    const auto students = m_storage.report(scope);
    if (address == ReportAddress::Overview) {
        ClassWork work;
        // Student id 0 asks for the sums of the whole scope and not of one student.
        work.weeks = m_storage.weeklyTallies(scope, 0);
        work.wrongEntries = m_storage.frequentWrongEntries(scope, 3);
        return html(ReportOverviewPage(students, ParseReportSort(params), work));
    }
    WebReply r = text(address == ReportAddress::Csv ? ReportCsv(students) : WideReportCsv(students));
    r.contentType = "text/csv; charset=utf-8";
    r.headers.emplace_back("Content-Disposition", address == ReportAddress::Csv
                                                      ? "attachment; filename=\"report.csv\""
                                                      : "attachment; filename=\"report-wide.csv\"");
    return r;
}

} // namespace tamreen::backend
