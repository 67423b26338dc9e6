#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 as names, passwords and pages need it. Overlong forms, surrogates and
// code points past U+10FFFF are invalid.
namespace tamreen::backend {

bool IsValidUtf8(std::string_view text);
// Invalid sequences become U+FFFD, so a page can show what was typed.
std::string SanitizeUtf8(std::string_view text);
// Characters, not bytes. Only meaningful for valid UTF-8.
size_t CodePointCount(std::string_view text);
// C0, DEL and C1 control characters. Only meaningful for valid UTF-8.
bool HasControlCharacters(std::string_view text);

} // namespace tamreen::backend
