#pragma once

#include "storage.h"

#include <string>
#include <vector>

namespace tamreen::backend {

// What in a school's contents breaks the rules a new account must keep, one line
// each: every name against the name rules, names against each other (the same
// skeleton: look-alikes, or one name spelt decomposed and precomposed; students and
// teachers each among their own), teachers' names without ":", password hashes only
// in this server's own Argon2id form and size, counts of students that are there.
// Empty: the contents may be copied.
std::vector<std::string> ContentsProblems(const DatabaseContents &contents);

// Whether `hash` has the form and size of what HashPassword makes.
bool IsOwnPasswordHash(const std::string &hash);

} // namespace tamreen::backend
