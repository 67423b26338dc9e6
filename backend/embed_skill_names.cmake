# Writes a C++ source holding the two skill-name lists as byte arrays, so the server
# names skills exactly as the client's files do, wherever the binary is run from.
# Called with -DFIRST=... -DSECOND=... -DOUT=...
function(embed var file out)
  file(READ ${file} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  set(${out} "extern const char ${var}[] = {${bytes} '\\0'};\n" PARENT_SCOPE)
endfunction()
embed(kFirstHalfSkillNames ${FIRST} first)
embed(kSecondHalfSkillNames ${SECOND} second)
file(WRITE ${OUT}.tmp "// Generated from data/ by embed_skill_names.cmake.\nnamespace tamreen::backend {\n${first}${second}}\n")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.tmp)
