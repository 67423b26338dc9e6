#pragma once

#include "storage.h"

#include <string>
#include <vector>

namespace tamreen::backend {

// What the sign-up form shows again after a refusal: never the passwords.
struct SignUpForm {
    std::string name;
    int half = 0; // 0: none chosen
    std::string classCode; // empty: the default class
    std::vector<std::string> errors;
};

// Every page is a whole UTF-8 document, Arabic and right to left, with its style
// inline and no script; every text from outside is HTML-escaped here.
std::string SignUpPage(const SignUpForm &form);
std::string SignedUpPage(const std::string &name, int half);
std::string ForumPage(const std::string &messageOfDay);

// The frame of every page: `style` is added to the common style sheet.
std::string HtmlDocument(const std::string &title, const std::string &body, const std::string &style = {});
// `text` HTML-escaped, and valid UTF-8 whatever arrived.
std::string HtmlText(const std::string &text);

} // namespace tamreen::backend
