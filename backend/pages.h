#pragma once

#include "storage.h"

#include <string>
#include <vector>

namespace tamreen::backend {

// What the sign-up form shows again after a refusal: never the passwords.
struct SignUpForm {
    std::string name;
    int half = 0; // 0: none chosen
    std::vector<std::string> errors;
};

// Every page is a whole UTF-8 document, Arabic and right to left, with its style
// inline and no script; every text from outside is HTML-escaped here.
std::string SignUpPage(const SignUpForm &form);
std::string SignedUpPage(const std::string &name, int half);
std::string ForumPage(const std::string &messageOfDay);
std::string ReportPage(const std::vector<StudentReport> &students);

} // namespace tamreen::backend
