#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// A text field with a fixed capacity, as the records of the communicator and the
// archive have them: whatever is stored is cut to the capacity. Bytes, not characters.
template <std::size_t N> class FixedText {
public:
    static constexpr std::size_t Capacity = N;

    FixedText() = default;
    explicit FixedText(std::string_view text) { assign(text); }
    explicit FixedText(const char* text) { assign(text); }
    explicit FixedText(const std::string& text) { assign(text); }

    FixedText& operator=(std::string_view text) {
        assign(text);
        return *this;
    }
    FixedText& operator=(const char* text) { return *this = std::string_view(text); }
    FixedText& operator=(const std::string& text) { return *this = std::string_view(text); }

    const std::string& str() const { return m_text; }
    operator const std::string&() const { return m_text; }
    const char* c_str() const { return m_text.c_str(); }
    std::size_t size() const { return m_text.size(); }
    bool empty() const { return m_text.empty(); }

    friend bool operator==(const FixedText& a, const FixedText& b) = default;
    friend bool operator==(const FixedText& a, std::string_view b) { return a.m_text == b; }

private:
    // Built through a temporary: assigning in place trips GCC 12's -Wrestrict at -O3
    // (a known false positive on std::string::assign), and warnings are errors here.
    void assign(std::string_view text) { m_text = std::string(text.substr(0, N)); }
    std::string m_text;
};
