#pragma once
#include "common/fixed_text.h"
#include "config/image_fields.h"

#include <nlohmann/json.hpp>

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// JSON forms of the image and the customer record: keys are the field names, texts
// UTF-8 (Windows-1252 inside), flags true/false, dates ISO 8601. Keys keep field order.
using Json = nlohmann::ordered_json;

// A local date and time as "YYYY-MM-DDTHH:MM:SS", with ".mmm" when it has milliseconds.
std::string FormatLocalDateTime(TDateTime value);
std::optional<TDateTime> ParseLocalDateTime(std::string_view text);
// An absolute moment in local time with its offset: "YYYY-MM-DDTHH:MM:SS[.f]+01:00".
// Reading also takes "Z" and no offset at all (local time).
std::string FormatMoment(std::chrono::system_clock::time_point moment);
std::optional<std::chrono::system_clock::time_point> ParseMoment(std::string_view text);

class JsonWriteVisitor {
public:
    explicit JsonWriteVisitor(Json& object) : m_object(object) {}
    void Text(const char* name, const std::string& text);
    template <std::size_t N> void Text(const char* name, const FixedText<N>& text) { Text(name, text.str()); }
    template <class T> void Flag(const char* name, const T& flag) { m_object[name] = flag != 0; }
    template <class T> void Number(const char* name, const T& value, long long, long long) {
        m_object[name] = value;
    }
    void Date(const char* name, TDateTime value) { m_object[name] = FormatLocalDateTime(value); }
    void Moment(const char* name, std::chrono::system_clock::time_point value) {
        m_object[name] = FormatMoment(value);
    }
    template <class R, std::size_t N> void Records(const char* name, const std::array<R, N>& list) {
        Json array = Json::array();
        for (const auto& record : list)
            array.push_back(ToJson(record));
        m_object[name] = std::move(array);
    }
    template <class R> void Record(const char* name, const R& record) { m_object[name] = ToJson(record); }

    template <class R> static Json ToJson(const R& record) {
        Json object = Json::object();
        JsonWriteVisitor visitor(object);
        VisitFields(visitor, record);
        return object;
    }

private:
    Json& m_object;
};

// What a reader reports: the field's path ("Uscite[2].Conferma") and what is wrong with it.
class JsonFieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads every field of a record from a JSON object; every key must be there, no other key
// may be, and each value must have the field's type and lie in its range. Throws
// JsonFieldError naming the field.
class JsonReadVisitor {
public:
    JsonReadVisitor(const Json& value, std::string path);
    void Text(const char* name, std::string& text) { text = ReadText(name, std::string::npos); }
    template <std::size_t N> void Text(const char* name, FixedText<N>& text) { text = ReadText(name, N); }
    template <class T> void Flag(const char* name, T& flag) { flag = T(ReadFlag(name)); }
    template <class T> void Number(const char* name, T& value, long long min, long long max) {
        value = static_cast<T>(ReadNumber(name, min, max));
    }
    void Date(const char* name, TDateTime& value);
    void Moment(const char* name, std::chrono::system_clock::time_point& value);
    template <class R, std::size_t N> void Records(const char* name, std::array<R, N>& list) {
        const Json& array = Field(name);
        if (!array.is_array())
            Fail(name, "expected an array");
        if (array.size() != N)
            Fail(name, "array of " + std::to_string(N) + " entries expected, found " +
                           std::to_string(array.size()));
        for (std::size_t i = 0; i < N; ++i)
            FromJson(array[i], PathOf(name) + "[" + std::to_string(i) + "]", list[i]);
    }
    template <class R> void Record(const char* name, R& record) {
        FromJson(Field(name), PathOf(name), record);
    }

    // Reads a whole record at `path` (empty for the top level).
    template <class R> static void FromJson(const Json& value, const std::string& path, R& record) {
        JsonReadVisitor visitor(value, path);
        VisitFields(visitor, record);
        visitor.Finish();
    }

private:
    const Json& m_object;
    std::string m_path;
    std::vector<std::string> m_known;

    const Json& Field(const char* name);
    std::string PathOf(const char* name) const;
    [[noreturn]] void Fail(const char* name, const std::string& what) const;
    std::string ReadText(const char* name, std::size_t capacity);
    bool ReadFlag(const char* name);
    long long ReadNumber(const char* name, long long min, long long max);
    void Finish() const;
};
