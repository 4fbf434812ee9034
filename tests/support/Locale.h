#pragma once
// A test run under another C library locale, restored at the end of the
// scope. scripts/deps.sh generates de_DE.UTF-8 and fr_FR.UTF-8, the locales
// that write "1,5" for one and a half.
#include <clocale>
#include <string>

namespace korsec::test {

class ScopedLocale {
public:
    explicit ScopedLocale(const char* name) : previous_(std::setlocale(LC_ALL, nullptr))
    {
        ok_ = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~ScopedLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    // False when the locale is not installed; the test then skips.
    bool ok() const { return ok_; }

private:
    std::string previous_;
    bool ok_ = false;
};

// The decimal-comma locales the writers are tried under.
inline const char* const DECIMAL_COMMA_LOCALES[] = {"de_DE.UTF-8", "fr_FR.UTF-8"};

} // namespace korsec::test
