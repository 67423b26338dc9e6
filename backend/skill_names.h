#pragma once

#include <string>

namespace tamreen::backend {

// The name of skill `skill` as the student's own half lists it (the same lists the
// client's record files are built from); a skill beyond the list gets a plain
// numbered name.
std::string SkillName(int half, int skill);

} // namespace tamreen::backend
