/*
 * Builds the sign-up, confirmation and forum pages as strings and keeps no state between calls.
 * Each page function joins fixed texts and escaped outside values into a body, which HtmlDocument
 * then wraps in the head and the common style sheet. The frame escapes the title itself but
 * inserts the body as it is, so a value must go through esc while the body is being put together,
 * never afterwards.
 */
#include "pages.h"

#include "texts.h"
#include "utf8.h"
#include "web_text.h"

namespace tamreen::backend {

// Sanitizing comes first, so the escaper works on valid UTF-8. The result also lands inside
// double-quoted value attributes, so the escaping has to cover the double quote as well as the
// angle brackets and the ampersand.
std::string HtmlText(const std::string &text)
{
    return HtmlEscape(SanitizeUtf8(text));
}

// Only the title is escaped: body and style must arrive as finished HTML and CSS. The added style
// follows the common rules, so at equal specificity it wins over them.
std::string HtmlDocument(const std::string &title, const std::string &body, const std::string &style)
{
    return "<!DOCTYPE html>\n<html lang=\"ar\" dir=\"rtl\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
        HtmlText(title) +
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
        "svg{display:block}\n" +
        style + "</style>\n</head>\n<body>\n" +
        body + "</body>\n</html>\n";
}

namespace {

using namespace texts;

std::string esc(const std::string &text)
{
    return HtmlText(text);
}

std::string document(const std::string &title, const std::string &body)
{
    return HtmlDocument(title, body);
}

// Anything but 2 is named as the first half, even 0 for none chosen, so the caller must have
// checked the value before showing it.
std::string halfName(int half)
{
    return half == 2 ? kSecondHalf : kFirstHalf;
}

} // namespace

std::string SignUpPage(const SignUpForm &form)
{
    std::string body = "<main>\n<h1>" + std::string(kSignUpTitle) + "</h1>\n";
    // The box is left out altogether when there are no errors, as on the first visit.
    if (!form.errors.empty()) {
        body += "<div class=\"errors\" role=\"alert\"><ul>\n";
        for (const auto &e : form.errors)
            body += "<li>" + esc(e) + "</li>\n";
        body += "</ul></div>\n";
    }
    // Keeps the earlier choice after a refusal: with half 2 only the second button is checked, and
    // with 0 neither is.
    const auto checked = [&](int half) { return form.half == half ? " checked" : ""; };
    // The form posts to a relative address, so it works under whatever path the page is served
    // from. The maxlength and required attributes act only in the browser, so the receiver has to
    // check again; maxlength also counts UTF-16 units, so 60 Arabic letters arrive as 120 bytes of
    // UTF-8. The password inputs have no value attribute and come back empty after a refusal.
    body += "<form method=\"post\" action=\"./\" accept-charset=\"UTF-8\" autocomplete=\"off\">\n"
            "<label for=\"name\">" + std::string(kNameLabel) + " <span class=\"hint\">(" + kNameHint +
        ")</span></label>\n"
        "<input type=\"text\" id=\"name\" name=\"name\" maxlength=\"60\" required value=\"" + esc(form.name) +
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
        "<label for=\"code\">" + kClassCodeLabel + " <span class=\"hint\">(" + kClassCodeHint +
            ")</span></label>\n"
        "<input type=\"text\" id=\"code\" name=\"code\" maxlength=\"20\" dir=\"ltr\" autocomplete=\"off\" value=\"" +
            esc(form.classCode) + "\">\n"
        "<button type=\"submit\" id=\"create\">" + kCreateButton + "</button>\n"
        "</form>\n</main>\n";
    return document(kSignUpTitle, body);
}

std::string SignedUpPage(const std::string &name, int half)
{
    // The bdi element isolates the name's direction, so a Latin name does not reorder the colon
    // and label around it in the right-to-left line.
    const std::string body = "<main>\n<h1>" + std::string(kSignedUpTitle) + "</h1>\n<div class=\"ok\" id=\"done\">\n<p>" +
        kNameLabel + ": <bdi id=\"done-name\">" + esc(name) + "</bdi></p>\n<p>" + kHalfLabel + ": " + halfName(half) +
        "</p>\n<p>" + kSignedUpText + "</p>\n</div>\n</main>\n";
    return document(kSignedUpTitle, body);
}

std::string ForumPage(const std::string &messageOfDay)
{
    // The message is plain text: markup in it shows as typed, and its line breaks collapse into
    // spaces inside the paragraph.
    const std::string body = "<main>\n<h1>" + std::string(kForumTitle) + "</h1>\n<p id=\"message\">" +
        esc(messageOfDay) + "</p>\n</main>\n";
    return document(kForumTitle, body);
}

} // namespace tamreen::backend
