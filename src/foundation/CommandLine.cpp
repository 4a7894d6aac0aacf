#include "foundation/CommandLine.h"

namespace {

// Signed, so that the bytes from 0x80 up separate tokens too.
bool IsBlank(char character) {
    return static_cast<int8_t>(character) < '!';
}

const char* SkipToToken(const char* position) {
    for (;;) {
        if (*position != '\0' && IsBlank(*position)) {
            ++position;
        } else if (position[0] == '"' && position[1] == '"') {
            position += 2;
        } else {
            return position;
        }
    }
}

}  // namespace

const char* TmyParseToken(const char* position, TmyString& token) {
    std::string text;
    bool quoted = false;
    for (position = SkipToToken(position); *position != '\0' && (quoted || !IsBlank(*position)); ++position) {
        if (*position == '"') {
            quoted = !quoted;
        } else if (text.size() < kMaxTokenLength) {
            text += *position;
        }
    }
    token = text;
    return position;
}
