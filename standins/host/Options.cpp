/*
 * Turns the command line into an Options in one pass from left to right. An argument is a known
 * switch, an option that takes the next argument as its value, or the one input file. Anything
 * wrong throws at once, and --help does not end the pass, so a mistake after it still throws.
 */
#include "host/Options.h"

#include <charconv>
#include <stdexcept>

namespace {

std::string Utf8(std::wstring_view text) {
    return std::filesystem::path(text).string();
}

// Splits at the first equals sign, so A=B=C gives A the text B=C, and A= gives it an empty text.
// Digits alone make a number: 007 becomes 7, -1 stays text, and 4294967296 no longer fits and
// throws.
Setting ParseSetting(std::wstring_view text) {
    const size_t equals = text.find(L'=');
    if (equals == 0 || equals == text.npos) {
        throw std::runtime_error("--set needs NAME=VALUE, not \"" + Utf8(text) + '"');
    }
    const std::wstring name(text.substr(0, equals));
    const std::wstring value(text.substr(equals + 1));
    if (value.empty() || value.find_first_not_of(L"0123456789") != value.npos) {
        return {name, value};
    }

    const std::string digits = Utf8(value);
    uint32_t number = 0;
    if (std::from_chars(digits.data(), digits.data() + digits.size(), number).ec != std::errc{}) {
        throw std::runtime_error("--set: " + digits + " is too large for a DWORD");
    }
    return {name, number};
}

// Without this match /l would be taken for the input file, since it has no dash.
bool IsDiagnosticSwitch(std::wstring_view argument) {
    return argument == L"/l" || argument == L"/L" || argument == L"/ll" || argument == L"/LL";
}

}  // namespace

Options ParseOptions(std::span<wchar_t* const> arguments) {
    Options options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::wstring_view argument = arguments[i];
        // Advances the loop's own index, so the value is not read again as an argument. Whatever
        // follows is taken, even if it begins with a dash.
        const auto takeValue = [&] {
            if (++i == arguments.size()) {
                throw std::runtime_error(Utf8(argument) + " needs a value");
            }
            return std::wstring_view(arguments[i]);
        };

        if (argument == L"--help" || argument == L"-h") {
            options.help = true;
        } else if (argument == L"--no-window") {
            options.window = false;
        } else if (argument == L"--loop") {
            options.loop = true;
        } else if (argument == L"--out") {
            options.output = takeValue();
        } else if (argument == L"--host-id") {
            options.hostId = Utf8(takeValue());
        } else if (argument == L"--set") {
            options.settings.push_back(ParseSetting(takeValue()));
        } else if (IsDiagnosticSwitch(argument)) {
            // The plug-in reads these from the host's command line itself.
        } else if (argument.starts_with(L'-')) {
            throw std::runtime_error("unknown option " + Utf8(argument) + " (try --help)");
        } else if (options.input) {
            throw std::runtime_error("one file at a time: " + Utf8(argument) + " is the second");
        } else {
            options.input = argument;
        }
    }
    return options;
}
