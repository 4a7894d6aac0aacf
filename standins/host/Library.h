// A DLL that the host cannot do without: what is missing throws std::runtime_error.
#pragma once

#include <filesystem>
#include <stdexcept>

#include "foundation/UniqueHandle.h"

// Loads a DLL on construction and looks up its functions by name; either failure throws, so
// callers need no test for null.
class Library {
public:
    explicit Library(const std::filesystem::path& path)
        : path_(std::filesystem::absolute(path).make_preferred()), module_(LoadLibraryW(path_.c_str())) {
        if (!module_) {
            throw std::runtime_error(path_.string() + ": cannot be loaded");
        }
    }

    template <class Function>
    Function Export(const char* name) const {
        const auto function = FindExport<Function>(module_.Get(), name);
        if (!function) {
            throw std::runtime_error(path_.string() + ": does not export " + name);
        }
        return function;
    }

private:
    // Must stay declared before module_, whose initialiser hands this absolute path, with
    // backslashes, to LoadLibraryW.
    std::filesystem::path path_;
    UniqueModule module_;
};
