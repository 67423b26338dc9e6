#include "pages.h"

#include "report.h"
#include "skill_names.h"
#include "texts.h"
#include "web_text.h"

#include <algorithm>

namespace tamreen::backend {
namespace {

using namespace texts;

// Escaped text that is valid UTF-8 whatever arrived.
std::string esc(const std::string &text)
{
    return HtmlEscape(SanitizeUtf8(text));
}

std::string document(const std::string &title, const std::string &body)
{
    return "<!DOCTYPE html>\n<html lang=\"ar\" dir=\"rtl\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
        esc(title) +
        "</title>\n<style>\n"
        "body{font-family:\"Noto Sans Arabic\",\"Noto Naskh Arabic\",\"DejaVu Sans\",Tahoma,sans-serif;"
        "margin:0;padding:1.5rem;background:#f4f6fb;color:#1b1f2a;line-height:1.6}\n"
        "main{max-width:44rem;margin:0 auto;background:#fff;border-radius:12px;padding:1.5rem 2rem;"
        "box-shadow:0 2px 10px rgba(0,0,0,.08)}\n"
        "main.wide{max-width:72rem}\n"
        "h1{font-size:1.6rem;margin:0 0 1rem;color:#1a3f8f}\n"
        "h2{font-size:1.25rem;margin:1.5rem 0 .5rem}\n"
        "label{display:block;font-weight:bold;margin-top:1rem}\n"
        ".hint{font-weight:normal;color:#5a6275;font-size:.9rem}\n"
        "input[type=text],input[type=password]{box-sizing:border-box;width:100%;font-size:1.1rem;"
        "padding:.5rem .6rem;margin-top:.3rem;border:1px solid #9aa3b5;border-radius:6px}\n"
        "fieldset{border:1px solid #9aa3b5;border-radius:6px;margin-top:1rem;padding:.5rem 1rem}\n"
        "fieldset label{display:inline;font-weight:normal;margin:0 0 0 1.5rem}\n"
        "legend{font-weight:bold}\n"
        "button{margin-top:1.5rem;font-size:1.15rem;padding:.6rem 2rem;border:0;border-radius:6px;"
        "background:#1a3f8f;color:#fff;cursor:pointer}\n"
        ".errors{background:#fdecea;border:1px solid #e0a09a;color:#8a1c12;border-radius:6px;"
        "padding:.5rem 1rem;margin:0 0 1rem}\n"
        ".errors ul{margin:0;padding-inline-start:1.2rem}\n"
        ".ok{background:#e8f5e9;border:1px solid #9ccc9f;border-radius:6px;padding:.5rem 1rem}\n"
        "table{border-collapse:collapse;width:100%;margin-bottom:1rem}\n"
        "th,td{border:1px solid #d0d5e0;padding:.3rem .5rem;text-align:start;vertical-align:middle}\n"
        "th{background:#eef1f8}\n"
        "td.n{font-variant-numeric:tabular-nums;text-align:center;white-space:nowrap}\n"
        "svg{display:block}\n"
        "</style>\n</head>\n<body>\n" +
        body + "</body>\n</html>\n";
}

std::string halfName(int half)
{
    return half == 2 ? kSecondHalf : kFirstHalf;
}

std::string bars(int correct, int wrong, int scale)
{
    constexpr int width = 200;
    const auto length = [&](int v) { return v <= 0 ? 0 : std::max(2, v * width / std::max(scale, 1)); };
    const int c = length(correct);
    const int w = length(wrong);
    // Bars grow from the right, as the page reads.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
        "\" height=\"26\" viewBox=\"0 0 " + std::to_string(width) + " 26\" role=\"img\" aria-label=\"" +
        std::string(kCorrectHeader) + " " + std::to_string(correct) + "، " + kWrongHeader + " " +
        std::to_string(wrong) + "\">" + "<rect x=\"0\" y=\"2\" width=\"" + std::to_string(width) +
        "\" height=\"22\" fill=\"#f6f7fa\"/>" + "<rect x=\"" + std::to_string(width - c) + "\" y=\"3\" width=\"" +
        std::to_string(c) + "\" height=\"9\" fill=\"#2e7d32\"/>" + "<rect x=\"" + std::to_string(width - w) +
        "\" y=\"14\" width=\"" + std::to_string(w) + "\" height=\"9\" fill=\"#c62828\"/></svg>";
}

} // namespace

std::string SignUpPage(const SignUpForm &form)
{
    std::string body = "<main>\n<h1>" + std::string(kSignUpTitle) + "</h1>\n";
    if (!form.errors.empty()) {
        body += "<div class=\"errors\" role=\"alert\"><ul>\n";
        for (const auto &e : form.errors)
            body += "<li>" + esc(e) + "</li>\n";
        body += "</ul></div>\n";
    }
    const auto checked = [&](int half) { return form.half == half ? " checked" : ""; };
    body += "<form method=\"post\" action=\"./\" accept-charset=\"UTF-8\" autocomplete=\"off\">\n"
            "<label for=\"name\">" + std::string(kNameLabel) + " <span class=\"hint\">(" + kNameHint +
        ")</span></label>\n"
        "<input type=\"text\" id=\"name\" name=\"name\" maxlength=\"40\" required value=\"" + esc(form.name) +
        "\">\n"
        "<label for=\"password\">" + kPasswordLabel + " <span class=\"hint\">(" + kPasswordHint +
        ")</span></label>\n"
        "<input type=\"password\" id=\"password\" name=\"password\" required>\n"
        "<label for=\"password2\">" + kPasswordAgainLabel + "</label>\n"
        "<input type=\"password\" id=\"password2\" name=\"password2\" required>\n"
        "<fieldset><legend>" + kHalfLabel + "</legend>\n"
        "<input type=\"radio\" id=\"half1\" name=\"half\" value=\"1\"" + checked(1) + "> <label for=\"half1\">" +
        kFirstHalf + "</label>\n"
        "<input type=\"radio\" id=\"half2\" name=\"half\" value=\"2\"" + checked(2) + "> <label for=\"half2\">" +
        kSecondHalf + "</label>\n"
        "</fieldset>\n"
        "<button type=\"submit\" id=\"create\">" + kCreateButton + "</button>\n"
        "</form>\n</main>\n";
    return document(kSignUpTitle, body);
}

std::string SignedUpPage(const std::string &name, int half)
{
    const std::string body = "<main>\n<h1>" + std::string(kSignedUpTitle) + "</h1>\n<div class=\"ok\" id=\"done\">\n<p>" +
        kNameLabel + ": <bdi id=\"done-name\">" + esc(name) + "</bdi></p>\n<p>" + kHalfLabel + ": " + halfName(half) +
        "</p>\n<p>" + kSignedUpText + "</p>\n</div>\n</main>\n";
    return document(kSignedUpTitle, body);
}

std::string ForumPage(const std::string &messageOfDay)
{
    const std::string body = "<main>\n<h1>" + std::string(kForumTitle) + "</h1>\n<p id=\"message\">" +
        esc(messageOfDay) + "</p>\n</main>\n";
    return document(kForumTitle, body);
}

std::string ReportPage(const std::vector<StudentReport> &students)
{
    int scale = 1;
    for (const auto &s : students)
        for (const auto &row : s.counts)
            scale = std::max({scale, row.correct, row.wrong});

    std::string body = "<main class=\"wide\">\n<h1>" + std::string(kReportTitle) + "</h1>\n<p><a href=\"report.csv\">" +
        kReportCsvLink + "</a></p>\n";
    if (students.empty())
        body += "<p>" + std::string(kReportNoStudents) + "</p>\n";
    for (const auto &s : students) {
        body += "<section>\n<h2><bdi>" + esc(s.name) + "</bdi> <span class=\"hint\">(" + halfName(s.half) +
            ")</span></h2>\n<table>\n<thead><tr><th>" + kSkillNumberHeader + "</th><th>" + kSkillHeader +
            "</th><th>" + kCorrectHeader + "</th><th>" + kWrongHeader + "</th><th>" + kChartHeader + "</th><th>" +
            kLastActivity + "</th></tr></thead>\n<tbody>\n";
        for (const auto &row : ReportRows(s)) {
            body += "<tr><td class=\"n\">" + std::to_string(row.skill) + "</td><td>" +
                esc(SkillName(s.half, row.skill)) + "</td><td class=\"n\">" + std::to_string(row.correct) +
                "</td><td class=\"n\">" + std::to_string(row.wrong) + "</td><td>" +
                bars(row.correct, row.wrong, scale) + "</td><td class=\"n\"><bdi>" + esc(row.updatedAt) +
                "</bdi></td></tr>\n";
        }
        body += "</tbody>\n</table>\n</section>\n";
    }
    body += "</main>\n";
    return document(kReportTitle, body);
}

} // namespace tamreen::backend
