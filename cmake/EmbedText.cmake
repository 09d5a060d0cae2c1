# Writes OUTPUT, a C++ file defining `const char* const NAME` as the text of
# INPUT, byte for byte (a raw string literal, split so that no compiler
# meets one too long).
file(READ "${INPUT}" text)
string(LENGTH "${text}" length)
set(body "")
set(step 8000)
set(at 0)
while(at LESS length)
  string(SUBSTRING "${text}" ${at} ${step} piece)
  string(APPEND body "R\"embedded(${piece})embedded\"\n")
  math(EXPR at "${at} + ${step}")
endwhile()
if(body STREQUAL "")
  set(body "\"\"")
endif()
file(WRITE "${OUTPUT}.new" "// Generated from ${INPUT}; edit that file.\nnamespace ansireel {\nextern const char* const ${NAME};\nconst char* const ${NAME} =\n${body};\n}  // namespace ansireel\n")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
